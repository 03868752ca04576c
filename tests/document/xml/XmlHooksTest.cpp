// The three element hooks of the parser: by default they change nothing; a parser that answers
// them reads a lenient dialect (implied end tags, dropped elements, skipped end tags).
#include "XmlTestSupport.h"

#include "document/xml/OXXmlParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using XmlTestSupport::CheckParents;
using XmlTestSupport::DumpChildren;
using XmlTestSupport::ErrorRecorder;

namespace {

// Records every question and answers as a lenient reader would: an "li" ends at the next "li"
// and at the end tag of its list or the end of the text, "script" elements are dropped, and a
// stray "br" end tag is skipped.
class LenientParser : public COXXmlParser
{
public:
    std::vector<std::string> Asked;

protected:
    int ClosesElement(const char* elementName, const char* otherName, int startTag) override
    {
        Asked.push_back(std::string("closes ") + elementName + " " +
                        (otherName != nullptr ? otherName : "(end)") +
                        (startTag ? " start" : " end"));
        return std::strcmp(elementName, "li") == 0 &&
               (otherName == nullptr || std::strcmp(otherName, "li") == 0 ||
                (!startTag && std::strcmp(otherName, "ul") == 0));
    }
    int RejectElement(COXXmlElement* element, int empty) override
    {
        Asked.push_back(std::string("reject ") + element->Text.GetString() +
                        (empty ? " empty" : ""));
        return std::strcmp(element->Text.GetString(), "script") == 0;
    }
    int IgnoreEndTag(const char* name) override
    {
        Asked.push_back(std::string("ignore ") + name);
        return std::strcmp(name, "br") == 0;
    }
};

// The base class answers 0 and asks nothing of a well-formed text that changes its result.
class CountingParser : public COXXmlParser
{
public:
    int Questions = 0;

protected:
    int ClosesElement(const char* elementName, const char* otherName, int startTag) override
    {
        ++Questions;
        return COXXmlParser::ClosesElement(elementName, otherName, startTag);
    }
    int RejectElement(COXXmlElement* element, int empty) override
    {
        ++Questions;
        return COXXmlParser::RejectElement(element, empty);
    }
    int IgnoreEndTag(const char* name) override
    {
        ++Questions;
        return COXXmlParser::IgnoreEndTag(name);
    }
};

TEST(XmlHooks, BaseAnswersChangeNothing)
{
    const struct
    {
        const char* Text;
        int Result;
        const char* Tree;
        const char* Reports;
    } cases[] = {
        {"<a><b x='1'/><c>t</c></a>", 1, "a[b(x:s'1') c[T't']]", ""},
        {"<a><b></a>", 0, "", "107 Expecting end tag 'b'. Found end tag 'a' instead.\n"},
        {"<a><b>", 0, "", "107 Missing end tag 'b'.\n"},
        {"</x><a/>", 1, "a", "201 Unexpected end tag 'x'.\n"},
    };
    for (const auto& c : cases) {
        CountingParser parser;
        ErrorRecorder errors(parser);
        EXPECT_EQ(parser.ParseBuffer(c.Text), c.Result) << c.Text;
        EXPECT_EQ(DumpChildren(parser.Root), c.Tree) << c.Text;
        EXPECT_EQ(errors.Summary(), c.Reports) << c.Text;
        EXPECT_GT(parser.Questions, 0) << c.Text;
    }
}

TEST(XmlHooks, HooksAreAskedWhereElementsStartAndEnd)
{
    LenientParser parser;
    ASSERT_NE(parser.ParseBuffer("<ul><li/></ul>"), 0);
    const std::vector<std::string> expected = {"reject ul", "closes ul li start", "reject li empty",
                                               "ignore ul"};
    EXPECT_EQ(parser.Asked, expected);
}

TEST(XmlHooks, AnsweringHooksReadALenientDialect)
{
    const struct
    {
        const char* Name;
        const char* Text;
        const char* Tree;
    } cases[] = {
        {"StartTagEndsTheElement", "<ul><li>one<li>two</ul>", "ul[li[T'one'] li[T'two']]"},
        {"EndTagOfTheParentEndsIt", "<ul><li>one</ul><p/>", "ul[li[T'one']] p"},
        {"EndOfTextEndsIt", "<li>one", "li[T'one']"},
        {"RejectedElementGoesWithItsContent", "<a><script>x<b/></script><c/></a>", "a[c]"},
        {"SkippedEndTag", "<a>x</br>y</a>", "a[T'x' T'y']"},
        {"NestedImpliedEndsReachTheRightLevel", "<ul><li><ul><li>a</ul><li>b</ul>",
         "ul[li[ul[li[T'a']]] li[T'b']]"},
    };
    for (const auto& c : cases) {
        LenientParser parser;
        ErrorRecorder errors(parser);
        EXPECT_NE(parser.ParseBuffer(c.Text), 0) << c.Name << "\n" << errors.Summary();
        EXPECT_EQ(DumpChildren(parser.Root), c.Tree) << c.Name;
        EXPECT_EQ(CheckParents(parser.Root), "") << c.Name;
    }
}

TEST(XmlHooks, ImpliedEndAtTheTopLevelIsStillAnUnexpectedEndTag)
{
    LenientParser parser;
    ErrorRecorder errors(parser);
    EXPECT_NE(parser.ParseBuffer("<li>a</ul><b/>"), 0);
    EXPECT_EQ(DumpChildren(parser.Root), "li[T'a'] b");
    EXPECT_EQ(errors.Summary(), "201 Unexpected end tag 'ul'.\n");
}

} // namespace
