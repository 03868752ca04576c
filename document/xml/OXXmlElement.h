#pragma once

#include "document/xml/OXXmlAttribute.h"
#include "document/xml/OXXmlNode.h"

#include <memory_resource>
#include <vector>

// An element with its child nodes and attributes, both in document order. The element owns
// them and deletes them with itself.
class COXXmlElement : public COXXmlNode
{
public:
    COXXmlElement() : COXXmlNode(TypeElement) {}
    // An element whose child and attribute arrays take their memory from memory.
    explicit COXXmlElement(std::pmr::memory_resource* memory)
        : COXXmlNode(TypeElement), Children(memory), Attributes(memory)
    {
    }
    ~COXXmlElement() override;

    // Follows a path of names separated by backslashes, each selecting the first child element
    // of that name; a name that matches no child leaves the search where it is. The element of
    // the last name, or null when it matched nothing or the path is empty.
    COXXmlElement* FindElement(const char* path, bool caseSensitive);
    // The first attribute of that name, or null.
    COXXmlAttribute* FindAttribute(const char* name, bool caseSensitive);
    // Deletes every child node and attribute.
    void RemoveAll();

    std::pmr::vector<COXXmlNode*> Children;
    std::pmr::vector<COXXmlAttribute*> Attributes;

private:
    COXXmlElement* FindChildElement(const char* name, bool caseSensitive);
};
