#include "document/xml/OXXmlNode.h"

#include "document/xml/OXXmlElement.h"

COXXmlElement* COXXmlNode::GetParentElement() const
{
    return Parent != nullptr && Parent->Type == TypeElement ? Parent : nullptr;
}
