// The build's tokeniser must give every line exactly the entries that
// CParsedCommand gives it, whatever lines it has seen before: the compile
// takes its parse over as the language's own.
#include "compiler/CachingTokenizer.h"

#include "bench/build/ShowGenerator.h"
#include "framework/core/CodePage.h"
#include "language/WhiteSpace.h"
#include "tests/compiler/support/CompileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every field of an entry, as one text, so a difference shows where it is.
std::string Describe(const CParsedEntry& entry)
{
    const CParsedToken& t = entry.Token;
    std::string text = std::to_string(static_cast<int>(entry.Kind)) + "|" + entry.Text.Str() + "|" +
                       std::to_string(static_cast<unsigned>(entry.Opcode)) + "|" +
                       std::to_string(static_cast<int>(t.Type)) + "|" + t.Text.Str() + "|" +
                       t.StringValue.Str() + "|";
    const int numbers[] = {t.IndexIsVariable,
                           t.Index,
                           t.EndIndexIsVariable,
                           t.EndIndex,
                           t.HasRange,
                           t.Value,
                           t.DecimalMantissa,
                           t.DecimalDigits,
                           t.HasProperty,
                           static_cast<int>(t.PropertyId),
                           t.PropertyIndex,
                           t.PropertyEndIndex,
                           t.PropertyIndexIsVariable,
                           t.PropertyEndIndexIsVariable,
                           t.HasPropertyIndex,
                           t.HasPropertyRange,
                           static_cast<int>(t.Words.GetSize())};
    for (const int number : numbers)
        text += std::to_string(number) + ",";
    for (INT_PTR i = 0; i < t.EncodedWords.GetSize(); ++i)
        text += " " + std::to_string(t.EncodedWords[i]);
    return text;
}

std::vector<std::string> Describe(const CParsedCommand& command)
{
    std::vector<std::string> lines = {command.Text.Str(), command.OriginalText.Str(),
                                      command.CompileText.Str()};
    for (POSITION pos = command.Entries.GetHeadPosition(); pos != nullptr;)
        lines.push_back(Describe(command.Entries.GetNext(pos)));
    return lines;
}

std::vector<std::string> AsTheLanguageParses(const CString& line)
{
    CParsedCommand command;
    command.SetText(line);
    return Describe(command);
}

// Lines that take the splitter's every path: blanks, tabs, comments, lists,
// commas, strings, parentheses, keywords after the first word, operands of
// every kind, words that classify as nothing, and a keyword after an operand
// (which carries that operand's token).
const char* const kLines[] = {
    "",
    "   ",
    "START vidsource:3",
    "  START   vidsource:3  ",
    "START\tvidsource:3",
    "SET var:1 5 // five",
    "// a remark",
    "//",
    "IF var:1 = 1 GOTO end",
    "ON digoutput:1,2,3;",
    "ON digoutput:1, 2, 3",
    "ON digoutput:1,2;OFF digoutput:3",
    "SET screen:1.text \"hello   world\"",
    "SET screen:1.text \"a\" \"b c\" d",
    "QUEUE vidsource:1 \"media/cue.mpg\" (loop)",
    "WAIT (5)",
    "RAMP anaoutput:2 128 00:00:05:00",
    "SET var:2 0x1F",
    "SET var:2 12.5",
    "SET var:2 50%",
    "SET var:2 1:30",
    "WAIT system.year",
    "SET var:[var:1] 3",
    "SET [door] 1",
    "START task:2 5 \"x\" param:1",
    "task:3 15 gvar:2 lvar:4",
    "unknown words here",
    "vidsource:1 START vidsource:2 STOP nothing",
    "SET vidoutput:1.brightness 50",
    "SET vidoutput:1-3 on",
    "\"unterminated string",
    "SET x \"http://example\" y",
    // Lines whose only special characters are quotes, which are cut in place.
    "\"first\" word",
    "\"first word\" second",
    "SET screen:1.text \"a  b\"   \"c\"  d",
    "SET screen:1.text  \"  spaced  \"",
    "SET screen:1.text \"open   to the end",
    "SET screen:1.text a\"b c\" d",
    "SET screen:1.text \"\" \"x\"",
    "SET screen:1.text \"a\"b\" c",
    "SET screen:1.text \" \" d",
    "WRITE serport:1 \"x\" \"y z\" \"",
};

TEST(CachingTokenizer, GivesTheEntriesOfTheLanguage)
{
    CachingTokenizer tokenizer;
    CParsedCommand command;
    // Twice forward and once backward: the second and third passes take
    // every word from what the first remembered, after other lines.
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < std::size(kLines); ++i) {
            const char* line = kLines[pass < 2 ? i : std::size(kLines) - 1 - i];
            tokenizer.SetText(command, line);
            EXPECT_EQ(Describe(command), AsTheLanguageParses(line)) << "[" << line << "]";
        }
    }
}

// Alias expansion changes Text and tokenises again.
TEST(CachingTokenizer, TokenizesAChangedText)
{
    CachingTokenizer tokenizer;
    CParsedCommand cached;
    CParsedCommand plain;
    tokenizer.SetText(cached, "START door");
    plain.SetText("START door");
    for (const char* text : {"START vidsource:4  ", "  SET var:1 \"a  b\" var:2", ""}) {
        cached.Text = text;
        plain.Text = text;
        tokenizer.Tokenize(cached);
        plain.Tokenize();
        EXPECT_EQ(Describe(cached), Describe(plain)) << text;
    }
}

TEST(CachingTokenizer, GivesTheEntriesOfEveryLineOfABigShow)
{
    ShowSize size;
    size.Tasks = 200;
    size.Commands = 8000;
    size.Aliases = 60;
    CachingTokenizer tokenizer;
    CParsedCommand command;
    int lines = 0;
    for (const GeneratedTask& task : GenerateShow(size)) {
        for (const GeneratedCommand& line : task.Commands) {
            tokenizer.SetText(command, line.Text);
            ASSERT_EQ(Describe(command), AsTheLanguageParses(line.Text)) << line.Text.Str();
            lines += 1;
        }
    }
    EXPECT_EQ(lines, 8000);
}

// The build compiles a line from the tokeniser's records of its words, read in
// place; the outcome must be that of compiling the line as typed: the result,
// the message, and the record's opcode and words. The lines take the paths
// where a case hands the line on, puts an entry back or appends the words a
// keyword carries.
TEST(CachingTokenizer, CompilingTheWordsIsCompilingTheLine)
{
    std::vector<std::string> lines(std::begin(kLines), std::end(kLines));
    for (const char* line : {
             "ADDCHILD screen:1 window screen:2 \"win.bmp\" 0 0 640 480 1 0",
             "ADDCHILD screen:1 window var:2 0 0",
             "QUEUE vidsource:1 \"clip.mpg\" loop",
             "QUEUE vidsource:1 \"clip.mpg\" nothing",
             "WRITE serport:1 \"hello\"",
             "WRITE var:1 \"hello\"",
             "WRITE display:1.row:2 5 \"hi\"",
             "START vidsource:1 \"media.mpg\" vidoutput:2",
             "START vidsource:1 vidoutput:2",
             "IF var:1 == statusconnected END",
             "IF var:1 = 1 GOTO 3 ELSE",
             "TRIGGER var:1 > 3 task:2 5 \"x\"",
             "CALL task:2 var:1 START",
             "task:2 var:2 unknown",
             "SET screen:1.text \"a\" SET",
             "RAMP anaoutput:1 128 00:00:02:00 END",
             "NONE",
         })
        lines.emplace_back(line);
    ShowSize size;
    size.Tasks = 40;
    size.Commands = 1500;
    size.Aliases = 20;
    for (const GeneratedTask& task : GenerateShow(size)) {
        for (const GeneratedCommand& line : task.Commands)
            lines.push_back(line.Text.Str());
    }

    compile_test::CompileFixture asTyped;
    compile_test::CompileFixture fromWords;
    CachingTokenizer tokenizer;
    CachingTokenizer::WordEntries words;
    for (const std::string& line : lines) {
        const compile_test::CompileOutcome expected = asTyped.Compile(line.c_str());
        tokenizer.Split(TrimmedText(CString(line.c_str())), words);
        const compile_test::CompileOutcome got = fromWords.CompileWords(line.c_str(), words);
        SCOPED_TRACE(line);
        EXPECT_EQ(got.Result, expected.Result);
        EXPECT_EQ(got.Message, expected.Message);
        EXPECT_EQ(got.Stored, expected.Stored);
        EXPECT_EQ(got.Record, expected.Record) << "the same records, shared alike";
        EXPECT_EQ(got.Opcode, expected.Opcode);
        EXPECT_EQ(got.Words, expected.Words);
    }
}

// In a double-byte code page a trail byte may have the value of a blank's
// neighbours in the splitter's table; the words must still be whole characters.
TEST(CachingTokenizer, DoubleByteLines)
{
    CodePage::SelectForTesting(932);
    CachingTokenizer tokenizer;
    CParsedCommand command;
    for (const char* line : {"SET screen:1.text \"\x95\\ \x95[\"", "\x95[door \x95] 1",
                             "START \x82\xa0 vidsource:1"}) {
        tokenizer.SetText(command, line);
        EXPECT_EQ(Describe(command), AsTheLanguageParses(line)) << line;
    }
    CodePage::SelectForTesting(0);
}

} // namespace
