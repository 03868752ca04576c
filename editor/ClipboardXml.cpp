/*
 * Looks up child elements, texts and attributes in a parsed XML tree; elements come back as
 * pointers into that tree and must not be used after it is gone.
 */
#include "editor/ClipboardXml.h"

#include "document/SourceFileReader.h"
#include "document/xml/OXXmlParser.h"

namespace ClipboardXml {

COXXmlElement* ChildElement(COXXmlElement& parent, const char* name)
{
    for (COXXmlElement* child : ChildElements(parent)) {
        if (child->Text.Compare(name, false) == 0)
            return child;
    }
    return nullptr;
}

std::vector<COXXmlElement*> ChildElements(COXXmlElement& parent)
{
    std::vector<COXXmlElement*> elements;
    for (COXXmlNode* node : parent.Children) {
        // Children mixes node kinds, so the cast is valid only after this test.
        if (node->Type == COXXmlNode::TypeElement)
            elements.push_back(static_cast<COXXmlElement*>(node));
    }
    return elements;
}

CString Text(const COXXmlElement& element)
{
    return CSourceFileReader::ElementText(&element);
}

BOOL AttributeText(COXXmlElement& element, const char* name, CString& value)
{
    const COXXmlAttribute* attribute = element.FindAttribute(name, false);
    // An attribute whose value is not a string counts as absent, and value keeps what it held
    // before.
    if (attribute == nullptr || attribute->ValueKind != COXXmlAttribute::KindString)
        return FALSE;
    value = attribute->StringValue.GetString();
    return TRUE;
}

BOOL IsTrueText(COXXmlElement& element, const char* name)
{
    CString value;
    return AttributeText(element, name, value) && value.CompareNoCase("true") == 0;
}

} // namespace ClipboardXml
