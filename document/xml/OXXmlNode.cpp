/*
 * Tells whether a node's parent is an element, and destroys nodes according to where their memory
 * came from.
 */
#include "document/xml/OXXmlNode.h"

#include "document/xml/OXXmlElement.h"

COXXmlElement* COXXmlNode::GetParentElement() const
{
    return Parent != nullptr && Parent->Type == TypeElement ? Parent : nullptr;
}

void DestroyXmlNode(COXXmlNode* node)
{
    if (node == nullptr)
        return;
    // The destructor is virtual, so both branches also clean up the derived class.
    if (node->FromArena)
        node->~COXXmlNode();
    else
        delete node;
}
