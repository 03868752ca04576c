#pragma once

#include "document/xml/OXXmlAttribute.h"
#include "document/xml/OXXmlNode.h"

#include <vector>

// An element with its child nodes and attributes, both in document order. The element owns
// them and deletes them with itself.
class COXXmlElement : public COXXmlNode
{
public:
    COXXmlElement() : COXXmlNode(TypeElement) {}
    ~COXXmlElement() override;

    // Follows a path of names separated by backslashes, each selecting the first child element
    // of that name; a name that matches no child leaves the search where it is. The element of
    // the last name, or null when it matched nothing or the path is empty.
    COXXmlElement* FindElement(const char* path, bool caseSensitive);
    // The first attribute of that name, or null.
    COXXmlAttribute* FindAttribute(const char* name, bool caseSensitive);
    // Deletes every child node and attribute.
    void RemoveAll();

    std::vector<COXXmlNode*> Children;
    std::vector<COXXmlAttribute*> Attributes;

private:
    COXXmlElement* FindChildElement(const char* name, bool caseSensitive);
};
