/*
 * Tests what COXXmlParser makes of whole documents: the tree, the reports on the way and the
 * failures. Two tables drive the bulk of it: a well-formed case compares a text dump of the tree
 * and the list of reports, a malformed one the last report. An ErrorRecorder attached before
 * ParseBuffer gathers the reports. ParseBuffer gives 0 on failure and another value on success,
 * and a report alone does not mean failure. Further tests cover null input, the state after a
 * failure, lenient end tags, error texts and how reports reach the caller.
 */
#include "XmlTestSupport.h"

#include "document/xml/OXXmlParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using XmlTestSupport::DumpChildren;
using XmlTestSupport::ErrorRecorder;

namespace {

// In Tree an element is its bare name, with attributes in parentheses and children in square
// brackets, separated by spaces. Attribute values carry s for a string and i for an integer. Other
// nodes are a letter and their quoted text: T for text, D for CDATA, C for comments, P for
// processing instructions and M for other markup. So "a(x:i1)[b T'y']" is an element a with the
// integer attribute x = 1, a child b and the text y.
struct WellFormedCase
{
    // Becomes part of the test's name, so it must be unique in its table and made of letters,
    // digits and underscores.
    const char* Name;
    // Handed over with c_str(), so a 0 byte would end the document early.
    std::string Text;
    std::string Tree;
    // Reports that the parse makes on its way without failing, "code message" per line.
    std::string Reports;
};

// Some results need working out. A character reference keeps its low 8 bits, so number 321 gives
// 321 - 256 = 65, the letter A. An entity's value includes its quotes, so a declaration of who as
// "Bob" puts the quotes into the text as well. References in attribute values stay as written,
// while a CR LF there or in CDATA becomes one line feed. A DOCTYPE node drops the opening bracket
// and the declarations of its subset but keeps the closing bracket, as in "DOCTYPE show ]".
const WellFormedCase kWellFormed[] = {
    {"Empty", "", "", ""},
    {"WhiteSpaceOnly", " \t\r\n \n ", "", ""},
    {"EmptyElementInElement", "<a><b/></a>", "a[b]", ""},
    {"EndTagInOtherLetterCase", "<Task></TASK>", "Task", ""},
    {"EndTagBeforeAnyStartTagIsSkipped", "</x><a/>", "a", "201 Unexpected end tag 'x'.\n"},
    {"AttributeKinds", "<a p=\"x&amp;y\" q=5 r='z'/>", "a(p:s'x&amp;y' q:i5 r:s'z')", ""},
    {"SignedIntegers", "<a n=-12 m=+7 z=- />", "a(n:i-12 m:i7 z:i0)", ""},
    {"IntegersBeyond32BitsAreHeldAtTheLimit", "<a n=99999999999 m=-99999999999/>",
     "a(n:i2147483647 m:i-2147483648)", ""},
    {"QuotedValuesAreTakenAsWritten", "<a v=\"<&>'\" w='\"'/>", "a(v:s'<&>'' w:s'\"')", ""},
    {"LineBreaksInValuesBecomeLineFeeds", "<a v=\"1\r\n2\r3\n4\"/>", "a(v:s'1\n2\n3\n4')", ""},
    {"NameCharacters", "<ns:a-b_1 x:y-z_2=1/>", "ns:a-b_1(x:y-z_2:i1)", ""},
    {"WhiteSpaceInsideTags", "< a  x = \"1\" ></ a >", "a(x:s'1')", ""},
    {"TextEntitiesAndTrimming", "<a>  &lt;&gt;&amp;&AMP;&Quot;&apos;&#65;&#x42;&#X43;  </a>",
     "a[T'<>&&\"'ABC']", ""},
    {"CharacterReferenceKeepsLow8Bits", "<a>&#321;&#x141;</a>", "a[T'AA']", ""},
    {"CharacterReferenceZeroAddsNothing", "<a>x&#0;y</a>", "a[T'xy']", ""},
    {"TextMayBeginWithEqualsOrQuote", "<a>=b</a><c>\"d\"</c><e>'f'</e>",
     "a[T'=b'] c[T'\"d\"'] e[T''f'']", ""},
    {"TextHoldsGreaterThanSlashAndDash", "<a>1 > 0</a><b>/x</b><c>-y</c>",
     "a[T'1 > 0'] b[T'/x'] c[T'-y']", ""},
    {"MixedContent", "<a> x <b/> y </a>", "a[T'x' b T'y']", ""},
    {"TopLevelText", "hello <a/> there", "T'hello' a T'there'", ""},
    {"HighBytesAreNeitherSpaceNorTrimmed", "<a>\xA0\xE9t\xE9\xA0</a>", "a[T'\xA0\xE9t\xE9\xA0']",
     ""},
    {"CDataKeepsEverything", "<a><![CDATA[ x & <y> ]] ]]></a>", "a[D' x & <y> ]] ']", ""},
    {"CDataLineBreaks", "<a><![CDATA[1\r\n2\r3\n]]></a>", "a[D'1\n2\n3\n']", ""},
    {"EmptyCData", "<a><![CDATA[]]></a>", "a[D'']", ""},
    {"CDataIsCaseSensitive", "<a><![cdata[x]></a>", "a[M'[cdata[x]']", ""},
    {"CommentProcessingInstructionAndMarkup",
     "<?xml version=\"1.0\"?><!-- c > d --><!ELEMENT x><a/>",
     "P'xml version=\"1.0\"' C' c > d ' M'ELEMENT x' a", ""},
    {"CommentStartWithoutDashesIsMarkup", "<!-x><a/>", "M'-x' a", ""},
    {"DocumentTypeDeclaresEntities",
     "<!DOCTYPE show [<!ENTITY who \"Bob\"> <!entity w2 \t X >]><a>&who;&W2;</a>",
     "M'DOCTYPE show ]' a[T'\"Bob\"X']", ""},
    {"DocumentTypeWithoutSubset", "<!DOCTYPE show SYSTEM \"x.dtd\"><a/>",
     "M'DOCTYPE show SYSTEM \"x.dtd\"' a", ""},
    // A quoted literal of the declaration may hold ">" and "[": neither ends it.
    {"DocumentTypeLiteralHoldsTagEnd", "<!DOCTYPE show SYSTEM \"x><b/>\"><a/>",
     "M'DOCTYPE show SYSTEM \"x><b/>\"' a", ""},
    {"DocumentTypeLiteralHoldsBracket", "<!DOCTYPE s PUBLIC 'p[' \"[y\"><a><b/></a>",
     "M'DOCTYPE s PUBLIC 'p[' \"[y\"' a[b]", ""},
    {"EntityValueHoldsTagEnd", "<!DOCTYPE d [<!ENTITY e 'x>y'><!ENTITY f \"]\">]><a>&e;&f;</a>",
     "M'DOCTYPE d ]' a[T''x>y'\"]\"']", ""},
    // Content may begin with ">", "/>" or "-->": it is text, as in any XML.
    {"TextStartsWithTagEnd", "<a>> 5</a>", "a[T'> 5']", ""},
    {"TextStartsWithEmptyElementEnd", "<a> /> x</a><b>--></b>", "a[T'/> x'] b[T'-->']", ""},
    {"ShortOrOtherDeclarationsAddNoEntity",
     "<!DOCTYPE d [<!ENTITY ><!ELEMENT y z><!-- e -->]><a>&y;</a>", "M'DOCTYPE d ]' a[T'&y;']",
     "108 Bad character entity '&y;' encountered.\n"},
    // A quote in a comment or processing instruction of the subset opens no
    // literal, and a ">" or "]" in them ends nothing: they end at their own
    // terminator and declare nothing.
    {"SubsetCommentOrInstructionWithALoneQuote",
     "<!DOCTYPE d [<!-- it's --><?pi say \"hi ?><!ENTITY e 'x'><!-- a > b ] ' -->"
     "<?q ] > ' ?>]><a>&e;</a>",
     "M'DOCTYPE d ]' a[T''x'']", ""},
    {"SubsetCommentMayNotDeclare", "<!DOCTYPE d [<!-- <!ENTITY e 'x'> -->]><a>&e;</a>",
     "M'DOCTYPE d ]' a[T'&e;']", "108 Bad character entity '&e;' encountered.\n"},
    {"EntityWithoutValue", "<!DOCTYPE d [<!ENTITY empty>]><a>[&empty;]</a>",
     "M'DOCTYPE d ]' a[T'[]']", ""},
    {"EntityValuesAreNotExpandedAgain",
     "<!DOCTYPE l [<!ENTITY lol lol><!ENTITY lol2 &lol;&lol;>]><a>&lol2;</a>",
     "M'DOCTYPE l ]' a[T'&lol;&lol;']", ""},
    {"MissingSemicolonKeepsReference", "<a>x &amp y&lt</a>", "a[T'x &amp y&lt']",
     "108 Missing ';' on character entity '&amp'.\n"
     "108 Missing ';' on character entity '&lt'.\n"},
    {"UnknownEntitiesKeepReference", "<a>&nope;&#;&#x;&#12a;&#xG;</a>",
     "a[T'&nope;&#;&#x;&#12a;&#xG;']",
     "108 Bad character entity '&nope;' encountered.\n"
     "108 Bad character entity '&#;' encountered.\n"
     "108 Bad character entity '&#x;' encountered.\n"
     "108 Bad character entity '&#12a;' encountered.\n"
     "108 Bad character entity '&#xG;' encountered.\n"},
    {"SourceFileShape",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
     "<QuivaneSourceFile version=\"2.21\">\r\n"
     "   <Show>\r\n"
     "      <Options>\r\n"
     "         <Option Name=\"DyrnetPort\"><![CDATA[5501]]></Option>\r\n"
     "      </Options>\r\n"
     "      <Aliases>\r\n"
     "      </Aliases>\r\n"
     "      <Tasks>\r\n"
     "         <Task Name=\"Main\" Expanded=\"true\" Access=\"Any\">\r\n"
     "            <Commands>\r\n"
     "               <Command Remarked=\"true\">\r\n"
     "                  <TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
     "                  <CommandString><![CDATA[START VIDEO:1]]></CommandString>\r\n"
     "               </Command>\r\n"
     "            </Commands>\r\n"
     "         </Task>\r\n"
     "      </Tasks>\r\n"
     "   </Show>\r\n"
     "</QuivaneSourceFile>\r\n",
     "P'xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"' "
     "QuivaneSourceFile(version:s'2.21')[Show[Options[Option(Name:s'DyrnetPort')[D'5501']] "
     "Aliases Tasks[Task(Name:s'Main' Expanded:s'true' Access:s'Any')[Commands[Command("
     "Remarked:s'true')[TimeString[D'00:00:00:01'] CommandString[D'START VIDEO:1']]]]]]]",
     ""},
};

class WellFormedDocument : public testing::TestWithParam<WellFormedCase>
{
};

TEST_P(WellFormedDocument, GivesTree)
{
    const WellFormedCase& c = GetParam();
    COXXmlParser parser;
    // Must be attached before the parse, and is declared after parser so that it is destroyed
    // first.
    ErrorRecorder recorder(parser);
    ASSERT_NE(parser.ParseBuffer(c.Text.c_str()), 0) << recorder.Summary();
    EXPECT_EQ(DumpChildren(parser.Root), c.Tree);
    // Compared as a whole, so a case with empty Reports also requires that the parser reported
    // nothing.
    EXPECT_EQ(recorder.Summary(), c.Reports);
    // An empty result means that no wrong Parent link was found.
    EXPECT_EQ(XmlTestSupport::CheckParents(parser.Root), "");
    EXPECT_STREQ(parser.Root.Text.GetString(), "[Root]");
    EXPECT_EQ(parser.Root.Parent, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, WellFormedDocument, testing::ValuesIn(kWellFormed),
                         [](const auto& info) { return std::string(info.param.Name); });

// The inputs that the fuzzing campaign found these faults with, as kept for the replay.
TEST(XmlParser, FuzzRegressionFilesGiveTheXmlTree)
{
    const struct
    {
        const char* File;
        std::string Tree;
    } cases[] = {
        {"doctype-literal-tag-end.xml",
         "P'xml version=\"1.0\"' M'DOCTYPE show SYSTEM \"x><b/>\"' a"},
        {"doctype-literal-bracket.xml",
         "P'xml version=\"1.0\"' M'DOCTYPE show PUBLIC \"-//[x\" \"y.dtd\"' a[b]"},
        {"text-starting-with-tag-end.xml", "a[T'> 5']"},
    };
    for (const auto& c : cases) {
        // Binary mode keeps carriage returns from being converted on platforms that do so, since
        // the parser handles line breaks itself.
        std::ifstream file(std::string(QUIVANE_TEST_DATA "/fuzz/xml/") + c.File, std::ios::binary);
        // The braces matter: with parentheses this would declare a function instead of a string.
        const std::string text{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
        // A file that cannot be opened also reads as empty, and an empty document parses without
        // error, so this check names the real cause.
        ASSERT_FALSE(text.empty()) << c.File;
        COXXmlParser parser;
        ErrorRecorder recorder(parser);
        ASSERT_NE(parser.ParseBuffer(text.c_str()), 0) << c.File << ": " << recorder.Summary();
        EXPECT_EQ(DumpChildren(parser.Root), c.Tree) << c.File;
    }
}

// Code and Message describe the last report of the failing parse, with names and characters
// already filled in.
struct MalformedCase
{
    const char* Name;
    std::string Text;
    std::int32_t Code;
    std::string Message;
    // Where reading stopped; 0 when the case does not check it.
    std::int32_t Line = 0;
    // For "<a>" this is 4, the place after the last character, where the end tag was missed.
    std::int32_t Column = 0;
};

// In an attribute the code depends on where the input stops: "<a x" ends inside the name and gives
// 102, "<a x " ends before the next token and gives 104, and "<a x>" has a token of the wrong type
// and gives 106. An illegal character in a name gives 105, a start tag that does not close
// properly 110, and a missing or different end tag 107. In the last case the failure in c stays
// the last report, so the enclosing b and a add none after it.
const MalformedCase kMalformed[] = {
    {"UnterminatedElement", "<a>", 107, "Missing end tag 'a'.", 1, 4},
    {"TextEndsInsideElement", "<a>\r\ntext", 107, "Missing end tag 'a'.", 2, 4},
    {"MismatchedEndTag", "<a>\r\n<b>\r\n</a>", 107,
     "Expecting end tag 'b'. Found end tag 'a' instead.", 3, 4},
    {"OtherEndTag", "<a></b>", 107, "Expecting end tag 'a'. Found end tag 'b' instead."},
    {"LoneLessThan", "<", 102, "Unexpected end of buffer while searching for tag name."},
    {"NoTagName", "<>", 106, "Expecting tag name - none found."},
    {"EndInTagName", "<a", 102, "Unexpected end of buffer while parsing name."},
    {"IllegalNameCharacter", "<a$>", 105, "Illegal character ($) encountered while parsing name.",
     1, 3},
    {"HighByteInName", "<a\xE9>", 105, "Illegal character (\xE9) encountered while parsing name."},
    {"AttributeWithoutEquals", "<a x>", 106,
     "Unexpected token while parsing attribute (element a, name x)."},
    {"EndInAttributeName", "<a x", 102, "Unexpected end of buffer while parsing name."},
    {"EndBeforeEquals", "<a x ", 104, "Error while parsing attribute (element a, name x)."},
    {"EndBeforeValue", "<a x=", 104, "Error while parsing attribute (element a, name x)."},
    {"NoValue", "<a x=>", 106, "Unexpected token while parsing attribute (element a, name x)."},
    {"UnterminatedString", "<a x=\"abc>", 102, "Unexpected end of buffer while parsing string."},
    {"UnterminatedApostropheString", "<a x='abc\">", 102,
     "Unexpected end of buffer while parsing string."},
    {"EndAfterInteger", "<a x=12", 102, "Unexpected end of buffer while parsing integer."},
    {"EndAfterAttribute", "<a x=1 ", 102,
     "Unexpected end of buffer while parsing attributes of 'a'."},
    {"StartTagEndsInCommentEnd", "<a x=1 -->", 110, "Closing bracket for start tag 'a' not found."},
    {"EqualsWithoutName", "<a =1>", 110, "Closing bracket for start tag 'a' not found."},
    {"EndTagAtEnd", "</", 104, "Unexpected end of buffer while parsing endtag."},
    {"EndTagWithoutName", "<a></>", 106, "Missing end tag name."},
    {"EndInEndTagName", "<a></a", 102, "Unexpected end of buffer while parsing name."},
    {"EndTagWithAttribute", "<a></a b>", 104, "Missing end bracket while parsing end tag 'a'."},
    {"EndTagWithoutBracket", "<a></a ", 104, "Missing end bracket while parsing end tag 'a'."},
    {"UnterminatedCData", "<a><![CDATA[abc]]", 102, "Unexpected end of buffer while parsing CDATA."},
    {"UnterminatedDocumentTypeLiteral", "<!DOCTYPE x SYSTEM \"a><b/>", 102,
     "Unexpected end of buffer while parsing DOCTYPE entry."},
    {"UnterminatedDocumentType", "<!DOCTYPE x", 102,
     "Unexpected end of buffer while parsing DOCTYPE entry."},
    {"UnterminatedDocumentTypeSubset", "<!DOCTYPE x [<!ENTITY a b>", 102,
     "Unexpected end of buffer while parsing DOCTYPE entry."},
    {"UnterminatedEntityDeclaration", "<!DOCTYPE x [<!ENTITY a b", 102,
     "Unexpected end of buffer while parsing DOCTYPE entry."},
    {"UnterminatedSubsetComment", "<!DOCTYPE x [<!-- it's ]><a/>", 102,
     "Unexpected end of buffer while parsing DOCTYPE entry."},
    {"UnterminatedSubsetInstruction", "<!DOCTYPE x [<?pi ]><a/>", 102,
     "Unexpected end of buffer while parsing DOCTYPE entry."},
    {"UnterminatedMarkup", "<!ELEMENT x", 102, "Unexpected end of buffer while parsing markup."},
    {"UnterminatedProcessingInstruction", "<?xml ?", 102,
     "Unexpected end of buffer while parsing processing instruction."},
    {"UnterminatedComment", "<!-- x --", 102, "Unexpected end of buffer while parsing comment."},
    {"FailureInsideNestedElement", "<a><b><c x=></c></b></a>", 106,
     "Unexpected token while parsing attribute (element c, name x)."},
};

class MalformedDocument : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedDocument, FailsWithError)
{
    const MalformedCase& c = GetParam();
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    EXPECT_EQ(parser.ParseBuffer(c.Text.c_str()), 0);
    // back() needs at least one report, so an empty list must end the test here.
    ASSERT_FALSE(recorder.Reports.empty());
    const XmlTestSupport::ErrorReport& last = recorder.Reports.back();
    EXPECT_EQ(last.Code, c.Code);
    EXPECT_EQ(last.Message, c.Message);
    // Lines count from 1, which leaves 0 free to mean that the case gives no position.
    if (c.Line != 0) {
        EXPECT_EQ(last.Line, c.Line);
        EXPECT_EQ(last.Column, c.Column);
    }
    // Nodes left behind by a failed parse must still be linked to the right parents.
    EXPECT_EQ(XmlTestSupport::CheckParents(parser.Root), "");
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedDocument, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(XmlParser, NullBufferFailsAtOnce)
{
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    ASSERT_NE(parser.ParseBuffer("<kept/>"), 0);
    EXPECT_EQ(parser.ParseBuffer(nullptr), 0);
    // The first parse succeeds without a report, so the single one found here belongs to the null
    // buffer.
    ASSERT_EQ(recorder.Reports.size(), 1u);
    EXPECT_EQ(recorder.Reports[0].Code, 101);
    EXPECT_EQ(recorder.Reports[0].Message, "NULL buffer supplied.");
}

TEST(XmlParser, NodesBeforeFailureStayAttachedUntilNextParse)
{
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    // a and the comment were complete when the end tag of b was found missing, so they stay under
    // Root. b is not attached, and its child c goes with it.
    EXPECT_EQ(parser.ParseBuffer("<a/><!-- c --><b><c/>"), 0);
    EXPECT_EQ(DumpChildren(parser.Root), "a C' c '");
    ASSERT_NE(parser.ParseBuffer("<d/>"), 0);
    EXPECT_EQ(DumpChildren(parser.Root), "d");
}

TEST(XmlParser, LenientEndTagsSkipMismatchedOnes)
{
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    // Must be set before the parse. Inside b, the end tag of a is now reported and passed over,
    // the next tag closes b and the last one closes a. With the default setting the same mismatch
    // makes ParseBuffer fail, as the case MismatchedEndTag shows.
    parser.StrictEndTags = 0;
    ASSERT_NE(parser.ParseBuffer("<a><b></a></b></a>"), 0);
    EXPECT_EQ(DumpChildren(parser.Root), "a[b]");
    EXPECT_EQ(recorder.Summary(), "107 Expecting end tag 'b'. Found end tag 'a' instead.\n");
}

// GetErrorText gives one general text per code, separate from the message of a report: for 101 the
// report says "NULL buffer supplied." and the text here is "NULL buffer passed in". Codes outside
// the list, such as 0, 111 and -1, share a fallback text instead of giving null.
TEST(XmlParser, ErrorTexts)
{
    const struct
    {
        std::int32_t Code;
        const char* Text;
    } cases[] = {
        {101, "NULL buffer passed in"},
        {102, "Unexpected end of buffer"},
        {103, "Out of memory"},
        {104, "Unable to retrieve a token"},
        {105, "Illegal characters encountered in token"},
        {106, "Unexpected token type"},
        {107, "Missing end tag"},
        {108, "Bad entity string"},
        {109, "Bad integer value"},
        {110, "Missing end bracket in tag"},
        {201, "Unexpected end tag"},
        {0, "Unknown Error"},
        {111, "Unknown Error"},
        {-1, "Unknown Error"},
    };
    COXXmlParser parser;
    for (const auto& c : cases)
        EXPECT_STREQ(parser.GetErrorText(c.Code), c.Text) << c.Code;
}

// Without a handler, reports go to the parser's own OnError.
class RecordingParser : public COXXmlParser
{
public:
    // The latest report as code and message. It is a copy, so it can be read after OnError has
    // returned.
    std::string Last;

protected:
    // Takes the same arguments in the same order as a function set in ErrorHandler, with the
    // context last.
    int OnError(std::int32_t code, const char* message, std::int32_t, std::int32_t, void*) override
    {
        Last = std::to_string(code) + " " + message;
        return 0;
    }
};

TEST(XmlParser, ReportsGoToOnErrorWithoutHandler)
{
    RecordingParser parser;
    EXPECT_EQ(parser.ParseBuffer("<a>"), 0);
    EXPECT_EQ(parser.Last, "107 Missing end tag 'a'.");
}

TEST(XmlParser, ErrorContextReachesHandler)
{
    COXXmlParser parser;
    int calls = 0;
    parser.ErrorContext = &calls;
    // The handler captures nothing, so the counter reaches it through ErrorContext alone and must
    // outlive the parse.
    parser.ErrorHandler = [](std::int32_t, const char*, std::int32_t, std::int32_t, void* context) {
        ++*static_cast<int*>(context);
        return 0;
    };
    EXPECT_EQ(parser.ParseBuffer("<a>"), 0);
    EXPECT_EQ(calls, 1);
}

TEST(XmlParser, LineAndColumnCountLineBreaksOfEveryForm)
{
    // CR LF, a lone CR and a lone LF each end one line.
    const struct
    {
        const char* Text;
        std::int32_t Line;
        std::int32_t Column;
    } cases[] = {
        {"<a$", 1, 3},     {"\r\n<a$", 2, 2},          {"\r<a$", 2, 2},
        {"\n\n<a$", 3, 2}, {"<x>\r\n\r\n  <a$", 3, 4},
    };
    for (const auto& c : cases) {
        COXXmlParser parser;
        ErrorRecorder recorder(parser);
        EXPECT_EQ(parser.ParseBuffer(c.Text), 0);
        // The element x, still open in the last case, adds no report of its own to the one about
        // the bad character.
        ASSERT_EQ(recorder.Reports.size(), 1u) << c.Text;
        EXPECT_EQ(recorder.Reports[0].Line, c.Line) << c.Text;
        EXPECT_EQ(recorder.Reports[0].Column, c.Column) << c.Text;
    }
}

} // namespace
