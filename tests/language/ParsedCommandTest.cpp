// Tokenising whole command lines: the entries a line gives, with their kinds,
// words, opcodes and operand words.
#include "language/ParsedCommand.h"
#include "framework/core/CodePage.h"
#include "language/WordSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kNotKeyword = 0x80000000;
constexpr EntryKind K = EntryKind::Keyword;
constexpr EntryKind O = EntryKind::Operand;
constexpr EntryKind U = EntryKind::Unclassified;

// One expected entry. For keyword and unclassified entries, type is 0 and
// words are those of the operand before them on the line, which they carry.
struct ExpectedEntry
{
    EntryKind kind;
    const char* text;
    std::uint32_t opcode;
    int type;
    std::vector<DWORD> words;
};

struct LineCase
{
    const char* line;
    std::vector<ExpectedEntry> entries;
};

const std::vector<DWORD> kNoWords;
const std::vector<DWORD> kInteger0 = {0x00200001, 0, 0};
const std::vector<DWORD> kInteger1 = {0x00200001, 1, 0};
const std::vector<DWORD> kInteger5 = {0x00200001, 5, 0};
const std::vector<DWORD> kVar1 = {0x00000009, 0x00000000};

const LineCase kLines[] = {
    {"", {}},
    {"   \t ", {}},
    {"// comment", {{K, "//", 0x80000001, 0, kNoWords}, {U, "comment", kNotKeyword, 0, kNoWords}}},
    {"//comment", {{U, "//comment", kNotKeyword, 0, kNoWords}}},
    {"//", {{K, "//", 0x80000001, 0, kNoWords}}},
    {"None", {{K, "None", 0x80000001, 0, kNoWords}}},
    {"SET VAR:1 5 // note",
     {{K, "SET", 0x8000000B, 0, kNoWords},
      {O, "VAR:1", kNotKeyword, 9, kVar1},
      {O, "5", kNotKeyword, 1, kInteger5}}},
    // "//" inside a string is cut like any other: the closing quote is lost.
    {"SET VAR:1.TEXT \"see http://example\"",
     {{K, "SET", 0x8000000B, 0, kNoWords},
      {O, "VAR:1.TEXT", kNotKeyword, 9, {0x00400009, 94, 0}},
      {O, "see http:", kNotKeyword, 3, {0x00300003, 9, 0x20656573, 0x70747468, 0x3A}}}},
    // Blanks after commas go, so a comma list stays one word where it is not last.
    {"SET A, B,  C 1",
     {{K, "SET", 0x8000000B, 0, kNoWords},
      {U, "A,B,C", kNotKeyword, 0, kNoWords},
      {O, "1", kNotKeyword, 1, kInteger1}}},
    {"SET X 1,2",
     {{K, "SET", 0x8000000B, 0, kNoWords},
      {U, "X", kNotKeyword, 0, kNoWords},
      {U, "1 2", kNotKeyword, 0, kNoWords}}},
    {"START VIDOUTPUT:1,2,3;",
     {{K, "START", 0x80000008, 0, kNoWords},
      {O, "VIDOUTPUT:1", kNotKeyword, 47, {0x0000002F, 0x00000000}},
      {O, "VIDOUTPUT:2", kNotKeyword, 47, {0x0000002F, 0x00010000}},
      {O, "VIDOUTPUT:3", kNotKeyword, 47, {0x0000002F, 0x00020000}}}},
    {"START VIDOUTPUT:1, 2;",
     {{K, "START", 0x80000008, 0, kNoWords},
      {O, "VIDOUTPUT:1", kNotKeyword, 47, {0x0000002F, 0x00000000}},
      {O, "VIDOUTPUT:2", kNotKeyword, 47, {0x0000002F, 0x00010000}}}},
    {"STOP AUDOUTPUT:1,2; VIDOUTPUT:4",
     {{K, "STOP", 0x80000009, 0, kNoWords},
      {O, "AUDOUTPUT:1", kNotKeyword, 46, {0x0000002E, 0x00000000}},
      {O, "AUDOUTPUT:2", kNotKeyword, 46, {0x0000002E, 0x00010000}},
      {O, "VIDOUTPUT:4", kNotKeyword, 47, {0x0000002F, 0x00030000}}}},
    {"SET 1,2;",
     {{K, "SET", 0x8000000B, 0, kNoWords},
      {O, "1", kNotKeyword, 1, kInteger1},
      {O, "2", kNotKeyword, 1, {0x00200001, 2, 0}}}},
    {"SET (VAR:1) 5",
     {{K, "SET", 0x8000000B, 0, kNoWords},
      {O, "VAR:1", kNotKeyword, 9, kVar1},
      {O, "5", kNotKeyword, 1, kInteger5}}},
    {"SET VAR:1.TEXT \"(a)\"",
     {{K, "SET", 0x8000000B, 0, kNoWords},
      {O, "VAR:1.TEXT", kNotKeyword, 9, {0x00400009, 94, 0}},
      {O, "(a)", kNotKeyword, 3, {0x00300003, 3, 0x00296128}}}},
    // A re-joined string keeps the blanks between its words.
    {"SET VAR:1.TEXT \"a  b\"",
     {{K, "SET", 0x8000000B, 0, kNoWords},
      {O, "VAR:1.TEXT", kNotKeyword, 9, {0x00400009, 94, 0}},
      {O, "a  b", kNotKeyword, 3, {0x00300003, 4, 0x62202061}}}},
    // Two blanks before a string used to leave it split at its first blank.
    {"SET VAR:1.TEXT  \"a b\"",
     {{K, "SET", 0x8000000B, 0, kNoWords},
      {O, "VAR:1.TEXT", kNotKeyword, 9, {0x00400009, 94, 0}},
      {O, "a b", kNotKeyword, 3, {0x00300003, 3, 0x00622061}}}},
    // The first word of a line is never joined with what follows it.
    {"\"a b\"",
     {{O, "a", kNotKeyword, 3, {0x00300003, 1, 0x61}},
      {U, "b\"", kNotKeyword, 0, {0x00300003, 1, 0x61}}}},
    {"START () VIDOUTPUT:1",
     {{K, "START", 0x80000008, 0, kNoWords},
      {O, "VIDOUTPUT:1", kNotKeyword, 47, {0x0000002F, 0x00000000}}}},
    {"CMD ;", {{U, "CMD", kNotKeyword, 0, kNoWords}, {O, "", kNotKeyword, 1, kInteger0}}},
    // Every word is tried as a keyword, and carries the operand before it.
    {"IF VAR:1 == 1 GOTO L",
     {{K, "IF", 0x8000000F, 0, kNoWords},
      {O, "VAR:1", kNotKeyword, 9, kVar1},
      {O, "==", kNotKeyword, 23, {0x00000017, 0}},
      {O, "1", kNotKeyword, 1, kInteger1},
      {K, "GOTO", 0x80000005, 0, kInteger1},
      {U, "L", kNotKeyword, 0, kInteger1}}},
    {"display display:2",
     {{K, "display", 0x8000002C, 0, kNoWords},
      {O, "display:2", kNotKeyword, 38, {0x00000026, 0x00010000}}}},
    {"SET ??", {{K, "SET", 0x8000000B, 0, kNoWords}, {U, "??", kNotKeyword, 0, kNoWords}}},
    {"start vidoutput:2 on",
     {{K, "start", 0x80000008, 0, kNoWords},
      {O, "vidoutput:2", kNotKeyword, 47, {0x0000002F, 0x00010000}},
      {K, "on", 0x80000002, 0, {0x0000002F, 0x00010000}}}},
    // A time operand's text is normalised; the line's own texts are not.
    {"WAIT 1:2:3",
     {{K, "WAIT", 0x8000004F, 0, kNoWords},
      {O, "00:01:02:03", kNotKeyword, 19, {0x00200013, 0x00010203, 0}}}},
    {"task:2 5 system.hour",
     {{O, "task:2", kNotKeyword, 4, {0x00000004, 0x00010000}},
      {O, "5", kNotKeyword, 1, kInteger5},
      {O, "system.hour", kNotKeyword, 16, {0x00000010, 0x00040000}}}},
    {"ADDCHILD screen:1 window screen:2",
     {{K, "ADDCHILD", 0x80000052, 0, kNoWords},
      {O, "screen:1", kNotKeyword, 15, {0x0000000F, 0x00000000}},
      {U, "window", kNotKeyword, 0, {0x0000000F, 0x00000000}},
      {O, "screen:2", kNotKeyword, 15, {0x0000000F, 0x00010000}}}},
};

std::vector<DWORD> WordsOf(const CParsedToken& token)
{
    return std::vector<DWORD>(token.EncodedWords.begin(), token.EncodedWords.end());
}

void ExpectEntries(const CParsedCommand& command, const LineCase& c)
{
    SCOPED_TRACE(std::string("line: ") + c.line);
    ASSERT_EQ(command.Entries.GetCount(), static_cast<INT_PTR>(c.entries.size()));
    POSITION position = command.Entries.GetHeadPosition();
    for (const ExpectedEntry& expected : c.entries) {
        const CParsedEntry& entry = command.Entries.GetNext(position);
        SCOPED_TRACE(std::string("entry: ") + expected.text);
        EXPECT_EQ(entry.Kind, expected.kind);
        EXPECT_EQ(entry.Text, CString(expected.text));
        EXPECT_EQ(static_cast<std::uint32_t>(entry.Opcode), expected.opcode);
        EXPECT_EQ(static_cast<int>(entry.Token.Type), expected.type);
        EXPECT_EQ(WordsOf(entry.Token), expected.words);
    }
}

TEST(ParsedCommand, EveryLineOfTheTableGivesItsEntries)
{
    for (const LineCase& c : kLines) {
        CParsedCommand command;
        command.SetText(c.line);
        ExpectEntries(command, c);
    }
}

TEST(ParsedCommand, SetTextTrimsAndKeepsTheTextAsTyped)
{
    CParsedCommand command;
    command.CompileText = "label \"x\"";
    command.SetText("  WAIT 1:2:3 // soon\t");
    EXPECT_EQ(command.OriginalText, CString("WAIT 1:2:3 // soon"));
    EXPECT_EQ(command.Text, CString("WAIT 1:2:3 // soon"));
    EXPECT_TRUE(command.CompileText.IsEmpty());
    EXPECT_EQ(command.Entries.GetCount(), 2);
}

TEST(ParsedCommand, ConstructionFromTextDoesNotParse)
{
    const CParsedCommand command(" SET VAR:1 5 ");
    EXPECT_EQ(command.OriginalText, CString(" SET VAR:1 5 "));
    EXPECT_TRUE(command.Text.IsEmpty());
    EXPECT_TRUE(command.CompileText.IsEmpty());
    EXPECT_TRUE(command.Entries.IsEmpty());
}

// Precompilation rewrites Text and tokenises again; the old entries go.
TEST(ParsedCommand, TokenizeRebuildsEntriesFromText)
{
    CParsedCommand command;
    command.SetText("SET VAR:1 5");
    command.Text = "  START VIDOUTPUT:2  ";
    command.Tokenize();
    EXPECT_EQ(command.Text, CString("START VIDOUTPUT:2"));
    EXPECT_EQ(command.OriginalText, CString("SET VAR:1 5"));
    ExpectEntries(command, {"START VIDOUTPUT:2",
                            {{K, "START", 0x80000008, 0, kNoWords},
                             {O, "VIDOUTPUT:2", kNotKeyword, 47, {0x0000002F, 0x00010000}}}});
}

// The compiler consumes a line front to back, each head removed as a copy.
TEST(ParsedCommand, EntriesAreConsumedFromTheHead)
{
    CParsedCommand command;
    command.SetText("MUTE vidoutput:1 video");
    const CParsedEntry keyword = command.Entries.RemoveHead();
    EXPECT_EQ(keyword.Opcode, CommandOpcode::Mute);
    const CParsedEntry operand = command.Entries.RemoveHead();
    EXPECT_EQ(operand.Token.Type, OperandType::VidOutput);
    EXPECT_TRUE(operand.TextEquals("vidoutput:1"));
    EXPECT_FALSE(operand.TextEquals("VIDOUTPUT:1"));
    EXPECT_EQ(command.Entries.GetCount(), 1);
    EXPECT_EQ(command.Entries.GetHead().Text, CString("video"));
}

// Words are cut at blanks and bytes below 0x40 only, which are never the
// trail byte of a double-byte character; a string keeps such characters whole.
TEST(ParsedCommand, DoubleByteTextsStayWhole)
{
    CodePage::SelectForTesting(932);
    CParsedCommand command;
    command.SetText("SET VAR:1.TEXT \"\x83]\x83[ \x82\xA0\"");
    ASSERT_EQ(command.Entries.GetCount(), 3);
    const CParsedEntry& text = command.Entries.GetTail();
    EXPECT_EQ(text.Token.Type, OperandType::String);
    EXPECT_EQ(text.Text, CString("\x83]\x83[ \x82\xA0"));
    CodePage::SelectForTesting(0);
}

// The tokenisers cut a line that needs no more than its comment cut off, its
// blanks and its strings into views of it: the words must be the splitter's.
TEST(WordSplitting, SimpleLinesGiveTheSplittersWords)
{
    const struct
    {
        const char* line;
        bool simple;
    } cases[] = {
        {"START vidsource:3", true},
        {"START   vidsource:3", true},
        {"// wait for the cue", true},
        {"//", true},
        {"//comment", true},
        {"SET var:1 5 // five", true},
        {"SET var:1 5   //", true},
        {"SET var:1 5//five", true},
        {"SET var:1 1/2 a/b", true},
        {"SET var:1 1/2 // c/d", true},
        {"SET x \"a // b\" c", true},
        {"SET x \"a  b\"  // \"c\"", true},
        {"// \"quoted\" remark", true},
        {"\"s\" // t", true},
        {"SET x \"http://example\" y", true},
        {"SET x \"open // to the end", true},
        {"x/ /y", true},
        {"ON a:1,2 // list", false},
        {"WAIT (5) // p", false},
        {"SET x\t1 // tab", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> viewed;
        std::vector<std::string_view> parts;
        const bool simple = WordSplitting::ForEachSimpleLineWord(
            c.line, parts, [&](std::string_view word) { viewed.emplace_back(word); });
        EXPECT_EQ(simple, c.simple);
        if (!simple)
            continue;
        std::vector<std::string> split;
        for (const CString& word : SplitCommandLine(c.line))
            split.push_back(word.Str());
        EXPECT_EQ(viewed, split);
    }
}

// Tokenising never fails, whatever the line holds.
TEST(ParsedCommand, HostileLinesStillTokenise)
{
    const std::string lines[] = {
        std::string(5000, ';'),
        std::string(5000, ','),
        std::string(2000, '"'),
        "A:" + std::string(300, ',') + ";",
        std::string(1000, '(') + std::string(1000, ')'),
        "SET " + std::string(10000, 'x'),
    };
    for (const std::string& line : lines) {
        CParsedCommand command;
        command.SetText(line.c_str());
        EXPECT_GE(command.Entries.GetCount(), 0);
    }
}

} // namespace
