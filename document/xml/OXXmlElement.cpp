/*
 * Finds an element's children and attributes by name and destroys them. A path search chains
 * single-level searches, each starting from the last element matched. Returned pointers stay owned
 * by the element and dangle after RemoveAll.
 */
#include "document/xml/OXXmlElement.h"

#include "document/xml/OXXmlString.h"

#include <cstring>

COXXmlElement::~COXXmlElement()
{
    // The arrays hold raw pointers, so their own destructors would leave the nodes undestroyed.
    RemoveAll();
}

COXXmlElement* COXXmlElement::FindElement(const char* path, bool caseSensitive)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    // A single name, the common case, needs no copy.
    if (std::strchr(path, '\\') == nullptr)
        return FindChildElement(path, caseSensitive);
    COXXmlElement* current = this;
    COXXmlElement* matched = nullptr;
    COXXmlString part;
    for (const char* start = path;; ++start) {
        const char* end = std::strchr(start, '\\');
        const std::size_t length =
            end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start);
        part.Assign(start, static_cast<std::int32_t>(length));
        matched = current->FindChildElement(part.GetString(), caseSensitive);
        // For "a\x\b" with no x under a, current stays at a and b is sought there.
        if (matched != nullptr)
            current = matched;
        if (end == nullptr)
            return matched;
        // The loop's increment then steps over the backslash.
        start = end;
    }
}

COXXmlAttribute* COXXmlElement::FindAttribute(const char* name, bool caseSensitive)
{
    for (COXXmlAttribute* attribute : Attributes) {
        if (attribute->Text.Compare(name, caseSensitive) == 0)
            return attribute;
    }
    return nullptr;
}

void COXXmlElement::RemoveAll()
{
    for (COXXmlNode* child : Children)
        DestroyXmlNode(child);
    Children.clear();
    for (COXXmlAttribute* attribute : Attributes)
        DestroyXmlNode(attribute);
    Attributes.clear();
}

COXXmlElement* COXXmlElement::FindChildElement(const char* name, bool caseSensitive)
{
    for (COXXmlNode* child : Children) {
        // The type test keeps a text node whose content equals the name from being cast to an
        // element.
        if (child->Type == TypeElement && child->Text.Compare(name, caseSensitive) == 0)
            return static_cast<COXXmlElement*>(child);
    }
    return nullptr;
}
