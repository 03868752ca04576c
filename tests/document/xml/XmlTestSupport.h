#pragma once

#include "document/xml/OXXmlParser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace XmlTestSupport {

struct ErrorReport
{
    std::int32_t Code;
    std::string Message;
    std::int32_t Line;
    std::int32_t Column;
};

// Collects every report of a parser through its error handler.
class ErrorRecorder
{
public:
    explicit ErrorRecorder(COXXmlParser& parser);
    std::vector<ErrorReport> Reports;
    // "code message" of every report, one per line.
    std::string Summary() const;

private:
    static int Record(std::int32_t code, const char* message, std::int32_t line,
                      std::int32_t column, void* context);
};

// A compact text of the tree under an element: an element is its name, then its attributes in
// parentheses (name:s'text' or name:i<number>), then its children in brackets; other nodes are a
// letter and their text in quotes: D CDATA, T text, C comment, M markup, P processing
// instruction. Siblings are separated by one space.
std::string DumpChildren(const COXXmlElement& element);

// Checks that every node's parent is the element that holds it; "" when it is so.
std::string CheckParents(const COXXmlElement& element);

} // namespace XmlTestSupport
