// Faults that generated inputs found in the front end, each replayed from its
// input under tests/data/language.
#include "framework/core/CodePage.h"
#include "language/Literals.h"
#include "language/ParsedCommand.h"
#include "language/WhiteSpace.h"
#include "language/WordSplitter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadInput(const char* name)
{
    std::ifstream file(std::string(QUIVANE_TEST_DATA "/language/") + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string ReadFuzzInput(const char* name)
{
    std::ifstream file(std::string(QUIVANE_TEST_DATA "/fuzz/line/") + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> WordsOf(const std::string& line)
{
    CParsedCommand command;
    command.SetText(line.c_str());
    std::vector<std::string> words;
    for (POSITION pos = command.Entries.GetHeadPosition(); pos != nullptr;)
        words.push_back(command.Entries.GetNext(pos).Text.Str());
    return words;
}

// A percentage below zero came out negative, and far enough below it the
// conversion to int was undefined.
TEST(FuzzRegression, PercentagesBelowZeroScaleToZero)
{
    const std::string input = ReadInput("percentage-below-range.txt");
    EXPECT_EQ(ScalePercentage(input.c_str()), 0);
    for (const char* word : {"-50%", "-1", "-99999999999999999999%", "-0%"})
        EXPECT_EQ(ScalePercentage(word), 0) << word;
}

// A lone lead byte before the closing quote took the quote as its trail byte,
// so the quote ended up in the string's operand words.
TEST(FuzzRegression, AQuoteAfterALoneLeadByteNeverReachesTheOperand)
{
    struct Case
    {
        std::string line;
        int entries;
        std::string text;
    } const cases[] = {
        {"SET VAR:1.TEXT " + ReadInput("string-lone-lead-byte.txt"), 3, "\x8F"},
        {ReadInput("string-ellipsis-cp1252.txt"), 3, "Wait\x85"},
        {"SET VAR:1.TEXT \"\x8F\" \"b\"", 4, "b"},
    };
    CodePage::SelectForTesting(932);
    for (const Case& c : cases) {
        CParsedCommand command;
        command.SetText(c.line.c_str());
        ASSERT_EQ(command.Entries.GetCount(), c.entries) << c.line;
        const CParsedToken& token = command.Entries.GetTail().Token;
        EXPECT_EQ(token.Type, OperandType::String) << c.line;
        EXPECT_EQ(token.StringValue.Str(), c.text) << c.line;
        // The length word counts the bytes of the text alone.
        ASSERT_GE(token.EncodedWords.GetSize(), 2);
        EXPECT_EQ(token.EncodedWords[1], c.text.size()) << c.line;
    }
    CodePage::SelectForTesting(0);
}

// Every list word of a line rebuilt the rest of the line, so long lines of
// lists took quadratic time; the words must stay exactly as they were.
TEST(FuzzRegression, ALongLineOfListsSplitsIntoEveryListWord)
{
    const std::vector<std::string> words = WordsOf(ReadInput("semicolon-lists.txt"));
    constexpr int kLists = 1009;
    constexpr int kPerList = 6;
    ASSERT_EQ(words.size(), std::size_t{1 + kLists * kPerList});
    EXPECT_EQ(words[0], "START");
    for (std::size_t i = 1; i < words.size(); ++i)
        EXPECT_EQ(words[i], "VIDOUTPUT:" + std::to_string(i)) << i;
}

// A list word used to be replaced wherever its text recurred later in the
// line, even inside a longer word; each list is now expanded where it stands.
TEST(FuzzRegression, AListWordExpandsOnlyWhereItStands)
{
    struct Case
    {
        const char* line;
        std::vector<std::string> words;
    } const cases[] = {
        {"STOP OUTPUT:1,2; VIDOUTPUT:1,2;",
         {"STOP", "OUTPUT:1", "OUTPUT:2", "VIDOUTPUT:1", "VIDOUTPUT:2"}},
        {"START VIDOUTPUT:1,2; VIDOUTPUT:1,2; 5",
         {"START", "VIDOUTPUT:1", "VIDOUTPUT:2", "VIDOUTPUT:1", "VIDOUTPUT:2", "5"}},
        {"START VIDOUTPUT:1,2;VIDOUTPUT:3 5",
         {"START", "VIDOUTPUT:1", "VIDOUTPUT:2", "VIDOUTPUT:3", "5"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordsOf(c.line), c.words) << c.line;
}

// A list whose text before its first colon held commas repeated that text at
// every comma, and a string around it joined the copies into one word: a
// 1.2 KB line gave hundreds of megabytes of words. A list that would grow the
// line past the splitter's room now stays as typed.
TEST(FuzzRegression, ListsExpandWithinTheSplittersRoom)
{
    const std::string run(3200, ',');
    const std::string lines[] = {
        ReadFuzzInput("list-prefix-with-commas.txt"),
        ReadFuzzInput("list-prefix-of-commas.txt"),
        "\",,:,;" + run + "SCREEN:" + run + "\"" + run + ";",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 20));
        bool cut = false;
        std::size_t bytes = 0;
        for (const CString& word : SplitCommandLine(line.c_str(), &cut))
            bytes += word.Str().size();
        EXPECT_TRUE(cut);
        EXPECT_LE(bytes, line.size() + WordSplitting::kListExpansionRoom);
        CParsedCommand command;
        command.SetText(line.c_str());
        EXPECT_LE(command.Entries.GetCount(), static_cast<int>(line.size()));
    }
}

// Lists within the room expand as before, up to its last byte; the rest of a
// line after a list is split in place.
TEST(FuzzRegression, ListsWithinTheRoomStillExpand)
{
    std::string large = "START VIDOUTPUT:1";
    const int commas = static_cast<int>(WordSplitting::kListExpansionRoom / 10);
    for (int i = 0; i < commas; ++i)
        large += ",1";
    const struct
    {
        std::string line;
        std::size_t words;
        std::string last;
        bool cut;
    } cases[] = {
        {"START VIDOUTPUT:1,2,3; AUDOUTPUT:4,5;", 6, "AUDOUTPUT:5", false},
        {"A;B;C;D", 4, "D", false},
        {"X:1,2;Y:3,4;Z", 5, "Z", false},
        {large + ";", static_cast<std::size_t>(commas) + 2, "VIDOUTPUT:1", false},
        {large + ",1; END", 3, "END", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        bool cut = true;
        const std::vector<CString> words = SplitCommandLine(c.line.c_str(), &cut);
        EXPECT_EQ(cut, c.cut);
        ASSERT_EQ(words.size(), c.words);
        EXPECT_EQ(TrimmedText(words.back()).Str(), c.last);
    }
}

} // namespace
