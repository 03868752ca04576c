/*
 * Checks CString operation by operation, mostly with tables of input and expected result, so an
 * edge case is added as a row. The first tests cover ranges, searches, edits, formatting, buffer
 * access and copies used by several threads. DoubleByteStringTest then runs its cases once in
 * single-byte mode and once under code page 932, where a byte that looks like a letter or a
 * backslash may be the second half of a character.
 */
#include "framework/core/String.h"
#include "framework/core/CodePage.h"
#include "framework/core/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Runs a statement that must raise CInvalidArgException, and frees it.
#define EXPECT_INVALID_ARG(statement)                                                              \
    do {                                                                                           \
        bool raised = false;                                                                       \
        try {                                                                                      \
            statement;                                                                             \
        } catch (CException * e) {                                                                 \
            raised = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));                             \
            e->Delete();                                                                           \
        }                                                                                          \
        EXPECT_TRUE(raised) << #statement;                                                         \
    } while (false)

TEST(StringTest, ExtractionClampsEveryRange)
{
    enum Op
    {
        Left,
        Right,
        MidFrom,
        MidCount
    };
    struct Case
    {
        // For Left and Right, first is the number of characters wanted; for Mid it is the start
        // index. Only MidCount uses count.
        Op op;
        int first;
        int count;
        const char* expected;
    };
    // A negative start becomes 0 without shortening the count: Mid(-2, 3) gives "abc", not "a". A
    // count past the end stops at the end, so Mid(4, 99) gives "ef".
    const Case cases[] = {
        {Left, 3, 0, "abc"},     {Left, 0, 0, ""},         {Left, -4, 0, ""},
        {Left, 99, 0, "abcdef"}, {Right, 2, 0, "ef"},      {Right, 99, 0, "abcdef"},
        {Right, -1, 0, ""},      {MidFrom, 2, 0, "cdef"},  {MidFrom, -3, 0, "abcdef"},
        {MidFrom, 6, 0, ""},     {MidFrom, 99, 0, ""},     {MidCount, 1, 2, "bc"},
        {MidCount, 4, 99, "ef"}, {MidCount, -2, 3, "abc"}, {MidCount, 2, -5, ""},
        {MidCount, 6, 1, ""},
    };
    const CString text("abcdef");
    for (const Case& c : cases) {
        CString result;
        switch (c.op) {
        case Left:
            result = text.Left(c.first);
            break;
        case Right:
            result = text.Right(c.first);
            break;
        case MidFrom:
            result = text.Mid(c.first);
            break;
        case MidCount:
            result = text.Mid(c.first, c.count);
            break;
        }
        EXPECT_STREQ(result, c.expected)
            << "op " << c.op << " (" << c.first << ", " << c.count << ")";
    }
}

TEST(StringTest, GetAtReadsTheTerminatorAndRaisesBeyondIt)
{
    const CString text("ab");
    EXPECT_EQ(text.GetAt(1), 'b');
    EXPECT_EQ(text.GetAt(2), '\0');
    EXPECT_EQ(text[2], '\0');
    EXPECT_EQ(text[std::size_t{0}], 'a');
    EXPECT_INVALID_ARG(text.GetAt(3));
    EXPECT_INVALID_ARG(text.GetAt(-1));
    EXPECT_INVALID_ARG(text[-1]);
    CString writable("ab");
    // Writing is stricter than reading: index 2 may be read as the terminator, but SetAt refuses
    // to replace it.
    EXPECT_INVALID_ARG(writable.SetAt(2, 'x'));
}

TEST(StringTest, SearchesHonourTheirStartAndReturnMinusOneWhenNothingMatches)
{
    struct Case
    {
        const char* text;
        const char* needle;
        int start;
        int expected;
    };
    // A negative start counts as 0. An empty needle matches at the start itself, so start 2 gives
    // 2, but a start of 6, the length, finds nothing even then.
    const Case cases[] = {
        {"abcabc", "b", 0, 1},   {"abcabc", "b", 1, 1},  {"abcabc", "b", 2, 4},
        {"abcabc", "bc", 5, -1}, {"abcabc", "c", 6, -1}, {"abcabc", "c", 99, -1},
        {"abcabc", "a", -5, 0},  {"abcabc", "", 2, 2},   {"abcabc", "", 6, -1},
        {"abcabc", "cab", 0, 2}, {"", "a", 0, -1},
    };
    for (const Case& c : cases) {
        const CString text(c.text);
        EXPECT_EQ(text.Find(c.needle, c.start), c.expected)
            << '"' << c.text << "\".Find(\"" << c.needle << "\", " << c.start << ")";
        // One-character needles also go through the char overload, which must follow the same
        // start rules.
        if (std::string(c.needle).size() == 1) {
            EXPECT_EQ(text.Find(c.needle[0], c.start), c.expected) << "char form of " << c.needle;
        }
    }
    const CString text("a.b.c");
    EXPECT_EQ(text.ReverseFind('.'), 3);
    EXPECT_EQ(text.ReverseFind('x'), -1);
    // The result is the first position in the text that holds a member of the set: the dot at 1
    // comes before the c at 4.
    EXPECT_EQ(text.FindOneOf("xc."), 1);
    EXPECT_EQ(text.FindOneOf("xyz"), -1);
    EXPECT_STREQ(CString("123abc").SpanIncluding("0123456789"), "123");
    EXPECT_STREQ(CString("abc;def").SpanExcluding(";,"), "abc");
}

TEST(StringTest, EditingOperationsReturnCountsAndClampTheirIndexes)
{
    CString text("a-b-c");
    EXPECT_EQ(text.Replace('-', '+'), 2);
    EXPECT_STREQ(text, "a+b+c");
    EXPECT_EQ(text.Replace("+", "--"), 2);
    EXPECT_STREQ(text, "a--b--c");
    // An empty search text matches nowhere, so the count is 0 and the text stays as it was.
    EXPECT_EQ(text.Replace("", "x"), 0);
    EXPECT_EQ(text.Replace("--", ""), 2);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(text.Remove('b'), 1);
    EXPECT_STREQ(text, "ac");
    // Insert returns the new length. Index 99 appends and -1 goes to the front, so "ac" becomes
    // "abc", "abcde" and ">abcde".
    EXPECT_EQ(text.Insert(1, 'b'), 3);
    EXPECT_EQ(text.Insert(99, "de"), 5);
    EXPECT_EQ(text.Insert(-1, ">"), 6);
    EXPECT_STREQ(text, ">abcde");
    // Delete also returns the new length: dropping ">" leaves 5, cutting from index 3 leaves
    // "abc", and an index past the end changes nothing.
    EXPECT_EQ(text.Delete(0), 5);
    EXPECT_EQ(text.Delete(3, 99), 3);
    EXPECT_EQ(text.Delete(99, 1), 3);
    EXPECT_STREQ(text, "abc");
    EXPECT_STREQ(CString("aXbX").MakeReverse(), "XbXa");
}

TEST(StringTest, TrimmingRemovesWhiteSpaceOrTheGivenCharacters)
{
    struct Case
    {
        const char* text;
        const char* targets; // nullptr: white space
        const char* left;
        const char* right;
    };
    // The targets form a set, not a prefix or suffix: "+-" strips "-+" from the left of "-+a+-"
    // although the order differs. White space inside the text stays.
    const Case cases[] = {
        {" \t\r\n x y \n", nullptr, "x y \n", " \t\r\n x y"},
        {"", nullptr, "", ""},
        {"   ", nullptr, "", ""},
        {"xxaxx", "x", "axx", "xxa"},
        {"-+a+-", "+-", "a+-", "-+a"},
    };
    for (const Case& c : cases) {
        // Trimming edits the string in place, so each side starts from its own copy.
        CString left(c.text);
        CString right(c.text);
        if (c.targets == nullptr) {
            left.TrimLeft();
            right.TrimRight();
        } else {
            left.TrimLeft(c.targets);
            right.TrimRight(c.targets);
        }
        EXPECT_STREQ(left, c.left) << '"' << c.text << '"';
        EXPECT_STREQ(right, c.right) << '"' << c.text << '"';
    }
    EXPECT_STREQ(CString("..a..").TrimLeft('.'), "a..");
    EXPECT_STREQ(CString("..a..").TrimRight('.'), "..a");
    EXPECT_STREQ(CString("  a  ").Trim(), "a");
}

TEST(StringTest, CaseFoldingAndComparisonsTreatOnlyAsciiLetters)
{
    EXPECT_STREQ(CString("aB1z\xE9").MakeUpper(), "AB1Z\xE9");
    EXPECT_STREQ(CString("Ab1Z\xC9").MakeLower(), "ab1z\xC9");
    // Compare is held to exactly -1, 0 or 1, while CompareNoCase is mostly checked by sign alone.
    EXPECT_EQ(CString("abc").Compare("abd"), -1);
    EXPECT_EQ(CString("abd").Compare("abc"), 1);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_EQ(CString("\x80").Compare("a"), 1) << "bytes compare unsigned";
    EXPECT_EQ(CString("SET").CompareNoCase("set"), 0);
    EXPECT_LT(CString("SET").CompareNoCase("setx"), 0);
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
    // '[' is 0x5B, between 'Z' (0x5A) and 'a' (0x61). Folding to upper case would compare it with
    // 'A' (0x41) and turn the sign around.
    EXPECT_LT(CString("[").CompareNoCase("a"), 0) << "letters fold to lower case";
}

TEST(StringTest, ComparisonOperatorsAndConcatenationWorkInEveryCombination)
{
    const CString a("ab");
    const CString b("cd");
    // Literals stand on both sides because a member function of CString cannot serve an expression
    // whose left operand is a plain pointer.
    EXPECT_TRUE(a == "ab" && "ab" == a && a == CString("ab"));
    EXPECT_TRUE(a != "x" && "x" != a && a != b);
    EXPECT_TRUE(a < b && a < "b" && "a" < a);
    EXPECT_TRUE(b > a && b > "c" && "d" > b);
    EXPECT_TRUE(a <= "ab" && "ab" <= a && a >= "ab" && "ab" >= a);
    EXPECT_STREQ(a + b, "abcd");
    EXPECT_STREQ(a + "x", "abx");
    EXPECT_STREQ("x" + a, "xab");
    EXPECT_STREQ(a + 'x', "abx");
    EXPECT_STREQ('x' + a, "xab");
    CString c(a);
    c += b;
    c += "e";
    c += 'f';
    EXPECT_STREQ(c, "abcdef");
    EXPECT_STREQ(a, "ab") << "a copy is independent";
}

TEST(StringTest, FormatHasPrintfSemanticsAndTakesCStringsAsText)
{
    CString text;
    // "%5.2f" rounds to 3.14 and pads it to five characters with one space in front; "%-3s" pads
    // "ab" on the right.
    text.Format("%d|%5.2f|%-3s|%c|%x|%%", -12, 3.14159, "ab", 'z', 255u);
    EXPECT_STREQ(text, "-12| 3.14|ab |z|ff|%");
    const CString name("Show");
    // Both arguments are CString objects passed without a cast, and the temporary lives until the
    // call has finished.
    text.Format("\"%s\" - %s", name, CString("Unsupported Command"));
    EXPECT_STREQ(text, "\"Show\" - Unsupported Command");
    // The 10000 characters and two angle brackets make 10002, so the result may not be cut to a
    // small fixed buffer.
    const std::string longText(10000, 'q');
    text.Format("<%s>", longText.c_str());
    EXPECT_EQ(text.GetLength(), 10002);
    text.AppendFormat("%d", 7);
    EXPECT_EQ(text.Right(2), ">7");
    text.Format("no arguments");
    EXPECT_STREQ(text, "no arguments");
}

TEST(StringTest, BufferAccessKeepsTheTextUpToTheLengthGiven)
{
    CString text("abc");
    // A request for 10 characters leaves room for the terminator as well, hence the size of 11
    // below. ReleaseBuffer without an argument then takes the length from the terminator.
    char* buffer = text.GetBuffer(10);
    std::snprintf(buffer, 11, "%s", "filled in");
    text.ReleaseBuffer();
    EXPECT_STREQ(text, "filled in");
    // Asking for 0 characters does not shorten the text, so "filled in" is still there to be
    // changed, and ReleaseBuffer(4) cuts it to "Fill".
    text.GetBuffer(0)[0] = 'F';
    text.ReleaseBuffer(4);
    EXPECT_STREQ(text, "Fill");
    EXPECT_EQ(text.GetLength(), 4);
}

TEST(StringTest, CopiesHandedToOtherThreadsStayIndependent)
{
    const CString shared("shared text that is long enough to live on the heap");
    std::vector<std::thread> threads;
    std::vector<CString> results(8);
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Each thread only reads the shared string and writes its own slot of results, which has
        // its full size before the first thread starts, so no lock is needed. MakeUpper on the
        // copy must not show through in the source.
        threads.emplace_back([&shared, &results, i] {
            for (int n = 0; n < 1000; ++n) {
                CString copy(shared);
                copy.MakeUpper();
                results[i] = copy;
            }
        });
    }
    // The results may be read only after every thread has ended, and a std::thread that is still
    // joinable ends the program when destroyed.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_STREQ(shared, "shared text that is long enough to live on the heap");
    for (const CString& result : results)
        EXPECT_STREQ(result, "SHARED TEXT THAT IS LONG ENOUGH TO LIVE ON THE HEAP");
}

// Code page 932: 0x83 0x5C is one character whose second byte is '\', 0x83 0x41
// and 0x82 0x61 end in 'A' and 'a'. No search, trim or fold may split them.
class DoubleByteStringTest : public ::testing::TestWithParam<UINT>
{
protected:
    void SetUp() override { CodePage::SelectForTesting(GetParam()); }
    // Puts 0 back so that tests running later do not inherit code page 932.
    void TearDown() override { CodePage::SelectForTesting(0); }
    bool DoubleByte() const { return GetParam() != 0; }
};

TEST_P(DoubleByteStringTest, SearchesNeverMatchInsideACharacter)
{
    struct Case
    {
        const char* text;
        char ch;
        int doubleByte;
        int singleByte;
    };
    // Indexes count bytes in both modes. In 83 5C 5C the backslash at 1 is the second half of a
    // character, so code page 932 finds the one at 2 and single-byte mode the one at 1.
    const Case cases[] = {
        {"\x83\x5C", '\\', -1, 1},
        {"\x83\x5C\\", '\\', 2, 1},
        {"x\x83\x41", 'A', -1, 2},
        {"\x83\x41\x41", 'A', 2, 1},
    };
    for (const Case& c : cases) {
        const int expected = DoubleByte() ? c.doubleByte : c.singleByte;
        EXPECT_EQ(CString(c.text).Find(c.ch), expected) << c.text;
        EXPECT_EQ(CString(c.text).Find(CString(c.ch)), expected) << c.text;
        EXPECT_EQ(CString(c.text).FindOneOf(CString(c.ch)), expected) << c.text;
    }
    // The bytes are 83 5C 7A 83 5C: both backslashes are trail bytes under 932, while byte by byte
    // the last one is at 4.
    EXPECT_EQ(CString("\x83\x5Cz\x83\x5C").ReverseFind('\\'), DoubleByte() ? -1 : 4);
    // In 83 5C 5C 83 5C 5C the start at 3 is a lead byte, so 932 skips the trail byte at 4 and
    // finds 5. The next check starts at 2, a real backslash in both modes.
    EXPECT_EQ(CString("\x83\x5C\\\x83\x5C\\").Find('\\', 3), DoubleByte() ? 5 : 4);
    EXPECT_EQ(CString("\x83\x5C\\\x83\x5C\\").Find("\\", 2), 2);
    EXPECT_EQ(CString("ab\x83\x5C").Find("\x83\x5C"), 2);
}

TEST_P(DoubleByteStringTest, TrimmingKeepsTrailBytesThatLookLikeTargets)
{
    struct Case
    {
        const char* text;
        const char* targets;
        const char* doubleByte;
        const char* singleByte;
    };
    // In the second row, 83 5C 5C 5C, both real backslashes go and the character stays. Byte by
    // byte, its trail byte goes too and a lone 0x83 is left.
    const Case cases[] = {
        {"\x83\x5C", "\\", "\x83\x5C", "\x83"},
        {"\x83\x5C\\\\", "\\", "\x83\x5C", "\x83"},
        {"\x83\x41 A", "A ", "\x83\x41", "\x83"},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        text.TrimRight(c.targets);
        EXPECT_STREQ(text, DoubleByte() ? c.doubleByte : c.singleByte) << c.text;
    }
    CString left("\\\x83\x5C");
    left.TrimLeft('\\');
    EXPECT_STREQ(left, "\x83\x5C");
}

TEST_P(DoubleByteStringTest, CaseFoldingAndEditsLeaveDoubleByteCharactersAlone)
{
    EXPECT_STREQ(CString("a\x82\x61").MakeUpper(), DoubleByte() ? "A\x82\x61" : "A\x82\x41");
    EXPECT_STREQ(CString("A\x83\x41").MakeLower(), DoubleByte() ? "a\x83\x41" : "a\x83\x61");
    // Under 932 the trail bytes are compared unfolded, and 0x41 is below 0x61. In single-byte mode
    // both fold to 0x61 and are equal.
    EXPECT_EQ(CString("\x83\x41").CompareNoCase("\x83\x61"), DoubleByte() ? -1 : 0);
    EXPECT_EQ(CString("Set\x83\x41").CompareNoCase("sET\x83\x41"), 0);
    CString replaced("\x83\x5C\\");
    EXPECT_EQ(replaced.Replace('\\', '/'), DoubleByte() ? 1 : 2);
    CString removed("\x83\x5C\\");
    EXPECT_EQ(removed.Remove('\\'), DoubleByte() ? 1 : 2);
    // Reversal keeps lead and trail byte in order under 932. The literals are split because a hex
    // escape swallows every hex digit after it, so an "a" written directly behind \x83 or \x5C
    // would become part of the escape.
    EXPECT_STREQ(CString("a\x83\x5C").MakeReverse(), DoubleByte() ? "\x83\x5C"
                                                                    "a"
                                                                  : "\x5C\x83"
                                                                    "a");
    EXPECT_STREQ(CString("\x83\x5C"
                         "12")
                     .SpanIncluding("\x83\x5C"
                                    "1"),
                 "\x83\x5C"
                 "1");
}

TEST_P(DoubleByteStringTest, ALeadByteAtTheEndCountsAsOneCharacter)
{
    // The lead byte has no partner here; taking two bytes for the character would run into the
    // terminator.
    CString text("ab\x83");
    EXPECT_EQ(text.Find('\x83'), 2);
    text.TrimRight("\x83");
    EXPECT_STREQ(text, "ab");
}

INSTANTIATE_TEST_SUITE_P(CodePages, DoubleByteStringTest, ::testing::Values(0u, 932u),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                             // Names the two runs SingleByte and CodePage932, since test names may
                             // hold only letters, digits and underscores.
                             return info.param == 0 ? std::string("SingleByte")
                                                    : "CodePage" + std::to_string(info.param);
                         });

} // namespace
