// Hostile and broken input: deep nesting, long names, entity bombs, unterminated constructs,
// files that cannot be read whole. Every input that once misbehaved stays in kRegressions.

#include "XmlTestSupport.h"

#include "document/xml/OXXmlParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using XmlTestSupport::DumpChildren;
using XmlTestSupport::ErrorRecorder;

namespace {

// The count must not be negative, because the cast would turn it into a huge size to reserve.
std::string Repeat(const std::string& text, int count)
{
    std::string result;
    result.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// A depth of 2 gives "<a><a></a></a>".
std::string Nested(int depth)
{
    return Repeat("<a>", depth) + Repeat("</a>", depth);
}

// A document that declares an entity of valueLength characters and refers to it count times.
std::string EntityBomb(int valueLength, int count)
{
    // EntityBomb(3, 2) gives "<!DOCTYPE bomb [<!ENTITY b xxx>]><a>&b;&b;</a>": the input grows
    // with the sum of the two numbers, its expansion with their product.
    return "<!DOCTYPE bomb [<!ENTITY b " + std::string(static_cast<std::size_t>(valueLength), 'x') +
           ">]><a>" + Repeat("&b;", count) + "</a>";
}

// One input with its expected outcome. Success and a report do not exclude each other: code 108
// appears both in parses that go on and in ones that fail.
struct RegressionCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    std::string Text;
    bool Succeeds;
    // The code of the last report; 0 for none.
    std::int32_t LastCode;
};

// Several rows come in pairs around a limit. Nesting passes at kMaxNestingDepth and fails one
// level deeper, though an empty element may still sit inside the deepest one. Entities that expand
// to 1000 * 1000 = 1 million characters pass, while 65536 * 100000, about 6.5 billion, must be
// stopped.
const RegressionCase kRegressions[] = {
    {"NestingAtTheLimit", Nested(COXXmlParser::kMaxNestingDepth), true, 0},
    {"NestingBeyondTheLimit", Nested(COXXmlParser::kMaxNestingDepth + 1), false, 106},
    {"UnclosedNestingFarBeyondTheLimit", Repeat("<a>", 200000), false, 106},
    {"EmptyElementsBeyondTheLimitNest", Repeat("<a>", 1000) + "<b/>" + Repeat("</a>", 1000), true,
     0},
    {"QuadraticEntityBomb", EntityBomb(65536, 100000), false, 108},
    {"EntityExpansionWithinBudget", EntityBomb(1000, 1000), true, 0},
    {"BillionLaughsDoesNotExpandValues",
     "<!DOCTYPE l [<!ENTITY l0 ha>" +
         [] {
             // Each entity refers ten times to the one before, so l9 fully expanded would hold
             // "ha" a billion times. Its own value is just ten references of 4 characters, 40 in
             // all, which is why the row expects success without a report.
             std::string declarations;
             for (int i = 1; i < 10; ++i)
                 declarations += "<!ENTITY l" + std::to_string(i) + " " +
                                 Repeat("&l" + std::to_string(i - 1) + ";", 10) + ">";
             return declarations;
         }() +
         "]><a>&l9;&l9;</a>",
     true, 0},
    {"ManyEntityDeclarations",
     "<!DOCTYPE d [" +
         [] {
             // Comparing each new name with all earlier ones would take about 5 billion
             // comparisons here, so this row also shows whether declaring stays cheap.
             std::string declarations;
             for (int i = 0; i < 100000; ++i)
                 declarations += "<!ENTITY e" + std::to_string(i) + " v>";
             return declarations;
         }() +
         "]><a>&e99999;</a>",
     true, 0},
    {"LongEntityNameWithoutSemicolon", "<a>&" + std::string(100000, 'n') + " </a>", true, 108},
    {"UnterminatedCDataAtEndOfLongText", "<a><![CDATA[" + std::string(100000, ']'), false, 102},
    {"UnterminatedCommentOfDashes", "<!--" + std::string(100001, '-'), false, 102},
    {"CarriageReturnAtEndOfText", "<a>\r", false, 107},
    {"LoneAmpersandAtEnd", "<a>&", false, 107},
    {"DocumentTypeClosedOnlyByBracket", "<!DOCTYPE [<!ENTITY a b>]", false, 102},
    {"DocumentTypeWithNestedBrackets", "<!DOCTYPE d [[<!ENTITY a b>]]><x>&a;</x>", true, 0},
    {"EntityDeclarationWithoutName", "<!DOCTYPE d [<!ENTITY  v>]><x>&;</x>", true, 0},
    {"HighBytesEverywhere", "<a b='\xFF'>\xFF\x80&\xFF;<![CDATA[\xFE]]></a>", true, 108},
    {"HugeCharacterReference", "<a>&#99999999999999999999999999999;&#xFFFFFFFFFFFFFFFFFFFF41;</a>",
     true, 0},
    {"IntegerOfManyDigits", "<a n=" + std::string(100000, '9') + "/>", true, 0},
};

class Regression : public testing::TestWithParam<RegressionCase>
{
};

TEST_P(Regression, EndsCleanly)
{
    const RegressionCase& c = GetParam();
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    // ParseBuffer gets no length, so a row's text must not contain a zero byte; the file tests
    // cover that case.
    EXPECT_EQ(parser.ParseBuffer(c.Text.c_str()) != 0, c.Succeeds);
    // Only the last report is compared, since a parse may report something and still go on.
    const std::int32_t lastCode = recorder.Reports.empty() ? 0 : recorder.Reports.back().Code;
    EXPECT_EQ(lastCode, c.LastCode) << recorder.Summary().substr(0, 300);
    // The size includes the terminator, so a message has to be strictly shorter.
    for (const XmlTestSupport::ErrorReport& report : recorder.Reports)
        EXPECT_LT(report.Message.size(), static_cast<std::size_t>(COXXmlParser::kMessageSize));
    // The tree must be consistent after a failed parse too.
    EXPECT_EQ(XmlTestSupport::CheckParents(parser.Root), "");
}

INSTANTIATE_TEST_SUITE_P(Table, Regression, testing::ValuesIn(kRegressions),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(XmlLimits, NestingTooDeepNamesTheElement)
{
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    // The element "deep" opens at level 1001 and fails there, so its missing end tag adds no
    // second report.
    const std::string text = Repeat("<a>", 1000) + "<deep>" + Repeat("</a>", 1000);
    EXPECT_EQ(parser.ParseBuffer(text.c_str()), 0);
    ASSERT_EQ(recorder.Reports.size(), 1u);
    EXPECT_EQ(recorder.Reports[0].Message, "Element 'deep' is nested more than 1000 levels deep.");
}

TEST(XmlLimits, LongNamesInMessagesAreCut)
{
    const std::string open(600, 'o');
    const std::string close(600, 'c');
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    const std::string text = "<" + open + "></" + close + ">";
    EXPECT_EQ(parser.ParseBuffer(text.c_str()), 0);
    ASSERT_EQ(recorder.Reports.size(), 1u);
    const std::string expected = "Expecting end tag '" + open + "'. Found end tag '";
    // The cut leaves room for the terminator. The expected text stops before the second name, at
    // 19 + 600 + 18 = 637 characters, so this comparison holds only while kMessageSize is at most
    // 638.
    EXPECT_EQ(recorder.Reports[0].Message, expected.substr(0, COXXmlParser::kMessageSize - 1));
}

TEST(XmlLimits, EntityBombFailsWithBudgetMessage)
{
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    const std::string text = EntityBomb(65536, 100000);
    EXPECT_EQ(parser.ParseBuffer(text.c_str()), 0);
    ASSERT_FALSE(recorder.Reports.empty());
    EXPECT_EQ(recorder.Reports.back().Message, "Entity expansion limit exceeded at '&b;'.");
    // The failed element is not attached; the document type before it is.
    EXPECT_EQ(DumpChildren(parser.Root), "M'DOCTYPE bomb ]'");
}

TEST(XmlLimits, EntityValuesOutliveTheTextThatDeclaredThem)
{
    COXXmlParser parser;
    {
        // This string is destroyed before the second parse, so the parser has to keep its own copy
        // of the value.
        const std::string declaration = "<!DOCTYPE d [<!ENTITY e value>]>";
        ASSERT_NE(parser.ParseBuffer(declaration.c_str()), 0);
    }
    const std::string use = "<a>&e;</a>";
    ASSERT_NE(parser.ParseBuffer(use.c_str()), 0);
    // The second parse starts a new tree, without the earlier document type, yet still knows the
    // entity declared there.
    EXPECT_EQ(DumpChildren(parser.Root), "a[T'value']");
}

// Random edits of small documents: every parse ends, every failure is reported, and the tree
// that remains is consistent.
TEST(XmlLimits, MutatedDocumentsEndCleanly)
{
    const std::string seeds[] = {
        "<?xml version=\"1.0\"?>\r\n<Q v=\"2.21\"><S><O N='x'><![CDATA[a&b]]></O>"
        "<T Name=\"t\" n=5><C>&lt;&#65;&#x42;</C></T></S></Q>",
        "<!DOCTYPE d [<!ENTITY e val><!-- c -->]><a>&e;&E;<!-- x --><?p q?><b/></a>",
    };
    // Mostly markup characters, to hit the places where the parser changes state. The index below
    // leaves out the terminator, since an inserted zero byte would end the text early.
    const char alphabet[] = "<>/!?-[]&;#='\"\r\n xA1\x80\xFF";
    // The fixed seed makes each run produce the same texts, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 4000; ++round) {
        std::string text = seeds[round % 2];
        const int edits = 1 + static_cast<int>(random() % 4);
        // The check for an empty text also protects the remainder by text.size() below from a
        // division by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % (sizeof alphabet - 1)];
            switch (random() % 4) {
            case 0:
                text[at] = c;
                break;
            case 1:
                text.insert(at, 1, c);
                break;
            case 2:
                text.erase(at, 1 + random() % 8);
                break;
            default:
                // Repeats up to 15 characters in place, which can double a tag or a delimiter.
                text.insert(at, text.substr(at, random() % 16));
                break;
            }
        }
        COXXmlParser parser;
        ErrorRecorder recorder(parser);
        const int result = parser.ParseBuffer(text.c_str());
        ASSERT_TRUE(result != 0 || !recorder.Reports.empty()) << text;
        ASSERT_EQ(XmlTestSupport::CheckParents(parser.Root), "") << text;
    }
}

// ---- Files ----

class XmlFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder carries the test's name, so different tests running at the same time do not
        // delete each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("quivane-xml-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        std::error_code ignored;
        // With an error code passed in, a failed removal neither throws nor fails the test.
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Write(const char* name, const std::string& content)
    {
        const std::filesystem::path path = folder / name;
        // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the
        // end of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::filesystem::path folder;
};

TEST_F(XmlFile, ParsesLikeTheSameText)
{
    const std::string text = "<?xml version=\"1.0\"?>\r\n<QuivaneSourceFile version=\"2.21\">\r\n"
                             "   <Show><Tasks><Task Name=\"A\"/></Tasks></Show>\r\n"
                             "</QuivaneSourceFile>\r\n";
    COXXmlParser fromFile;
    COXXmlParser fromText;
    ASSERT_NE(fromFile.ParseFile(Write("show.qvs", text).c_str()), 0);
    ASSERT_NE(fromText.ParseBuffer(text.c_str()), 0);
    EXPECT_EQ(DumpChildren(fromFile.Root), DumpChildren(fromText.Root));
    // The path is in lower case while the document is not; passing false makes the search ignore
    // case.
    EXPECT_NE(fromFile.Root.FindElement("quivanesourcefile\\show\\tasks\\task", false), nullptr);
}

TEST_F(XmlFile, EmptyFileIsAnEmptyDocument)
{
    COXXmlParser parser;
    EXPECT_NE(parser.ParseFile(Write("empty.qvs", "").c_str()), 0);
    EXPECT_TRUE(parser.Root.Children.empty());
}

TEST_F(XmlFile, FileThatCannotBeOpenedGivesZero)
{
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    EXPECT_EQ(parser.ParseFile((folder / "missing.qvs").string().c_str()), 0);
    // A folder exists but cannot be read as a file, and must give 0 like a missing one.
    EXPECT_EQ(parser.ParseFile(folder.string().c_str()), 0);
    EXPECT_EQ(parser.ParseFile(nullptr), 0);
}

TEST_F(XmlFile, NulByteFailsInsteadOfEndingTheText)
{
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    // The explicit length of 12 is needed, as the string would otherwise end at the zero byte: 8
    // characters, the zero, then 3 more. The reported offset 8 therefore counts from 0.
    const std::string path = Write("zero-byte.qvs", std::string("<a>x</a>\0<b>", 12));
    EXPECT_EQ(parser.ParseFile(path.c_str()), 0);
    ASSERT_EQ(recorder.Reports.size(), 1u);
    EXPECT_EQ(recorder.Reports[0].Code, 105);
    EXPECT_EQ(recorder.Reports[0].Message,
              "Illegal character (NUL) encountered at offset 8 of the file.");
}

TEST_F(XmlFile, FileTooLargeToReadGivesZero)
{
    const std::filesystem::path path = folder / "huge.qvs";
    {
        // A sparse file: only its last byte is written.
        std::ofstream file(path, std::ios::binary);
        // Writing one byte at kMaxFileSize + 1 makes the file kMaxFileSize + 2 bytes long, the
        // 1073741826 in the message below. The enclosing block closes the file before it is
        // parsed.
        file.seekp(COXXmlParser::kMaxFileSize + 1);
        file.put('x');
        ASSERT_TRUE(file.good());
    }
    COXXmlParser parser;
    ErrorRecorder recorder(parser);
    EXPECT_EQ(parser.ParseFile(path.string().c_str()), 0);
    ASSERT_EQ(recorder.Reports.size(), 1u);
    EXPECT_EQ(recorder.Reports[0].Code, 103);
    EXPECT_EQ(recorder.Reports[0].Message,
              "Out of memory: the file of 1073741826 bytes is too large to read.");
}

} // namespace
