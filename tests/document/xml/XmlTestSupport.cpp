/*
 * Turns parser results into plain strings that a test can compare. ErrorRecorder hooks itself into
 * a parser and gathers its reports, while DumpChildren and DumpNode call each other to write a
 * tree depth first. CheckParents walks the same tree for wrong back links and stops at the first
 * one.
 */
#include "XmlTestSupport.h"

#include <map>

namespace XmlTestSupport {

ErrorRecorder::ErrorRecorder(COXXmlParser& parser)
{
    // The parser gets a raw pointer to this recorder, so the recorder must stay alive and at the
    // same address for as long as the parser can report.
    parser.ErrorHandler = &ErrorRecorder::Record;
    parser.ErrorContext = this;
}

int ErrorRecorder::Record(std::int32_t code, const char* message, std::int32_t line,
                          std::int32_t column, void* context)
{
    // The message is copied into a std::string, so a report does not depend on the caller's buffer
    // afterwards.
    static_cast<ErrorRecorder*>(context)->Reports.push_back({code, message, line, column});
    return 0;
}

std::string ErrorRecorder::Summary() const
{
    std::string text;
    for (const ErrorReport& report : Reports)
        text += std::to_string(report.Code) + " " + report.Message + "\n";
    return text;
}

namespace {

const std::map<std::int32_t, const char*> kNodeLetters = {
    {COXXmlNode::TypeCData, "D"},
    {COXXmlNode::TypeComment, "C"},
    {COXXmlNode::TypeMarkup, "M"},
    {COXXmlNode::TypeText, "T"},
    {COXXmlNode::TypeProcessingInstruction, "P"},
};

std::string DumpAttribute(const COXXmlAttribute& attribute)
{
    std::string text = std::string(attribute.Text.GetString()) + ":";
    if (attribute.ValueKind == COXXmlAttribute::KindInteger)
        return text + "i" + std::to_string(attribute.IntValue);
    if (attribute.ValueKind == COXXmlAttribute::KindString)
        return text + "s'" + attribute.StringValue.GetString() + "'";
    return text + "none";
}

// An element a with integer attribute x of 5 and a text child hi gives a(x:i5)[T'hi']; without
// attributes or children the brackets are left out too.
std::string DumpNode(const COXXmlNode& node)
{
    if (node.Type != COXXmlNode::TypeElement) {
        const auto letter = kNodeLetters.find(node.Type);
        // A type missing from the table shows as ? instead of dereferencing end().
        const std::string prefix = letter != kNodeLetters.end() ? letter->second : "?";
        return prefix + "'" + node.Text.GetString() + "'";
    }
    const auto& element = static_cast<const COXXmlElement&>(node);
    std::string text = element.Text.GetString();
    if (!element.Attributes.empty()) {
        text += "(";
        for (std::size_t i = 0; i < element.Attributes.size(); ++i)
            text += (i > 0 ? " " : "") + DumpAttribute(*element.Attributes[i]);
        text += ")";
    }
    if (!element.Children.empty())
        text += "[" + DumpChildren(element) + "]";
    return text;
}

} // namespace

std::string DumpChildren(const COXXmlElement& element)
{
    std::string text;
    for (std::size_t i = 0; i < element.Children.size(); ++i)
        text += (i > 0 ? " " : "") + DumpNode(*element.Children[i]);
    return text;
}

// The parent of the element passed in is not checked, only the links below it.
std::string CheckParents(const COXXmlElement& element)
{
    for (const COXXmlAttribute* attribute : element.Attributes) {
        if (attribute->Parent != &element)
            return std::string("attribute ") + attribute->Text.GetString();
    }
    for (const COXXmlNode* child : element.Children) {
        if (child->Parent != &element)
            return std::string("child ") + child->Text.GetString();
        if (child->Type == COXXmlNode::TypeElement) {
            std::string fault = CheckParents(static_cast<const COXXmlElement&>(*child));
            if (!fault.empty())
                return fault;
        }
    }
    return "";
}

} // namespace XmlTestSupport
