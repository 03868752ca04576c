// Tables of command lines for compilation tests: each row is a line and
// either the words its operand record holds or the exact rejection message.
//
//   compile_test::ExpectRows({
//       {"STOP var:1", {"var:1"}},                          // stored under STOP
//       {"STOP", {}, "Missing Resource"},                   // rejected
//       {"STOP param:1", {"param:1"}, "", OperandType::Var}, // a caller passes var:x
//   });
//   compile_test::ExpectLines({Accepts("WAIT 30", CommandOpcode::Wait, {"30"})});
//
// Row tables find the opcode from the line's first word in a table typed here
// independently of the language tables; line cases name it on each row.
#pragma once

#include "tests/compiler/support/CompileFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace compile_test {

// The opcodes the row tables' commands are stored under.
namespace opcodes {
inline constexpr DWORD kOn = 0x80000002;
inline constexpr DWORD kOff = 0x80000003;
inline constexpr DWORD kGoto = 0x80000005;
inline constexpr DWORD kEnd = 0x80000006;
inline constexpr DWORD kStart = 0x80000008;
inline constexpr DWORD kStop = 0x80000009;
inline constexpr DWORD kPause = 0x8000000A;
inline constexpr DWORD kSet = 0x8000000B;
inline constexpr DWORD kTrigger = 0x8000000D;
inline constexpr DWORD kRemoveTriggers = 0x8000000E;
inline constexpr DWORD kIf = 0x8000000F;
inline constexpr DWORD kTableGoto = 0x80000010;
inline constexpr DWORD kQueue = 0x80000013;
inline constexpr DWORD kWrite = 0x80000039;
inline constexpr DWORD kClose = 0x8000003A;
inline constexpr DWORD kRead = 0x80000043;
inline constexpr DWORD kCall = 0x80000044;
} // namespace opcodes

// The operand words one command record holds at most.
inline constexpr int kWordCapacity = 512;

// "\"word\" - complaint": the shape of most messages.
inline std::string Quoted(const std::string& word, const std::string& complaint)
{
    return "\"" + word + "\" - " + complaint;
}

// The shared parameter message, for the word written.
inline std::string ParamTypeMessage(const std::string& word)
{
    return Quoted(word, "one or more calling tasks provides invalid type for this parameter");
}

// The message for the first operand that no longer fits the record.
inline std::string BufferFullMessage(const std::string& word)
{
    return Quoted(word, "Too many operand words for one command (512 max)");
}

// A line of the prefix followed by count copies of " wordN" (N from 1).
inline std::string LineWithOperands(const std::string& prefix, const char* word, int count)
{
    std::string line = prefix;
    for (int i = 1; i <= count; ++i)
        line += std::string(" ") + word + std::to_string(i);
    return line;
}

// One part of an expected record: an operand written as text (the words the
// classifier gives it alone) or a word typed out by hand.
struct Piece
{
    Piece(const char* text) : Text(text) {}
    Piece(std::string text) : Text(std::move(text)) {}

    std::string Text;
    bool IsBare = false;
    DWORD Bare = 0;
};

inline Piece BareWord(DWORD word)
{
    Piece piece("");
    piece.IsBare = true;
    piece.Bare = word;
    return piece;
}

inline WordList Expand(const std::vector<Piece>& pieces)
{
    WordList words;
    for (const Piece& piece : pieces) {
        if (piece.IsBare) {
            words.push_back(piece.Bare);
            continue;
        }
        const WordList operand = OperandWords({piece.Text.c_str()});
        words.insert(words.end(), operand.begin(), operand.end());
    }
    return words;
}

// Checks one compiled line: a rejected line leaves exactly the message and
// stores nothing, an accepted one stores exactly this opcode and these words.
inline void ExpectOutcome(const CompileOutcome& out, const std::string& message, DWORD opcode,
                          const WordList& words)
{
    if (!message.empty()) {
        EXPECT_EQ(out.Result, 2) << out;
        EXPECT_EQ(out.Message, message);
        EXPECT_FALSE(out.Stored) << "a rejected command stored a record: " << out;
        return;
    }
    EXPECT_EQ(out.Result, 0) << out;
    ASSERT_TRUE(out.Stored) << out;
    EXPECT_EQ(out.Opcode, opcode) << out;
    EXPECT_EQ(out.Words, words) << out;
}

struct KeywordOpcode
{
    const char* Word;
    DWORD Opcode;
};

// The keywords the row tables compile.
inline constexpr KeywordOpcode kRowKeywords[] = {
    {"ON", opcodes::kOn},
    {"OFF", opcodes::kOff},
    {"START", opcodes::kStart},
    {"STOP", opcodes::kStop},
    {"PAUSE", opcodes::kPause},
    {"SET", opcodes::kSet},
    {"FORMATVAR", 0x8000000C},
    {"TRIGGER", opcodes::kTrigger},
    {"REMOVETRIGGERS", opcodes::kRemoveTriggers},
    {"IF", opcodes::kIf},
    {"TABLEGOTO", opcodes::kTableGoto},
    {"OPEN", 0x80000011},
    {"QUEUE", opcodes::kQueue},
    {"ADDVAR", 0x8000001D},
    {"SUBTRACTVAR", 0x8000001E},
    {"MULTIPLYVAR", 0x8000001F},
    {"DIVIDEVAR", 0x80000020},
    {"MODVAR", 0x80000021},
    {"ORVAR", 0x80000022},
    {"ANDVAR", 0x80000023},
    {"SHIFTLVAR", 0x80000024},
    {"SHIFTRVAR", 0x80000025},
    {"NOTVAR", 0x80000026},
    {"DISPLAY", 0x8000002C},
    {"RECORD", 0x80000031},
    {"RAMP", 0x80000034},
    {"PULSE", 0x80000035},
    {"WRITE", opcodes::kWrite},
    {"CLOSE", opcodes::kClose},
    {"DELETE", 0x8000003B},
    {"READ", opcodes::kRead},
    {"CALL", opcodes::kCall},
    {"CLEAR", 0x80000045},
    {"RIGHTTEXT", 0x80000046},
    {"LEFTTEXT", 0x80000047},
    {"MIDTEXT", 0x80000048},
    {"FIND", 0x80000049},
    {"PARSEVAR", 0x8000004A},
    {"SPLIT", 0x80000053},
    {"INSERT", 0x80000055},
    {"ADD", 0x80000056},
};

// The opcode of the line's first word, compared without case.
inline DWORD OpcodeOfLine(const std::string& line)
{
    std::string first = line.substr(0, line.find(' '));
    for (char& ch : first)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const KeywordOpcode& keyword : kRowKeywords) {
        if (first == keyword.Word)
            return keyword.Opcode;
    }
    ADD_FAILURE() << "no opcode known for " << line;
    return 0;
}

struct CaseRow
{
    // A row with at most one calling command (None: no caller).
    CaseRow(std::string line, std::vector<Piece> words, std::string message = {},
            OperandType callerPasses = OperandType::None)
        : CaseRow(std::move(line), std::move(words), std::move(message), std::vector<OperandType>{})
    {
        if (callerPasses != OperandType::None)
            Callers.push_back(callerPasses);
    }

    CaseRow(std::string line, std::vector<Piece> words, std::string message,
            std::vector<OperandType> callers)
        : Line(std::move(line)), Words(std::move(words)), Message(std::move(message)),
          Callers(std::move(callers))
    {
    }

    std::string Line;
    // The record's words when the line is accepted.
    std::vector<Piece> Words;
    // The message when the line is rejected; empty when it is accepted.
    std::string Message;
    // What the calling commands pass as param:1 of the task, one each.
    std::vector<OperandType> Callers;
};

// Compiles the row into a fresh image: an accepted line is stored under its
// keyword's opcode.
inline void ExpectRow(const CaseRow& row)
{
    SCOPED_TRACE(row.Line);
    CompileFixture f;
    for (OperandType type : row.Callers)
        f.AddCaller(0, 0, type);
    const CompileOutcome out = f.Compile(row.Line.c_str());
    const DWORD opcode = row.Message.empty() ? OpcodeOfLine(row.Line) : 0;
    ExpectOutcome(out, row.Message, opcode, Expand(row.Words));
}

inline void ExpectRows(const std::vector<CaseRow>& rows)
{
    for (const CaseRow& row : rows)
        ExpectRow(row);
}

// A line case: the line and either the record it stores (opcode and the
// operands whose words it holds, in order) or the message it is rejected with.
struct LineCase
{
    const char* Line;
    // The rejection message; nullptr when the line is accepted.
    const char* Message;
    CommandOpcode Opcode;
    // The parts of the record, in order.
    std::vector<Piece> Operands;
};

inline LineCase Accepts(const char* line, CommandOpcode opcode,
                        std::initializer_list<Piece> operands = {})
{
    return {line, nullptr, opcode, operands};
}

inline LineCase Rejects(const char* line, const char* message)
{
    return {line, message, CommandOpcode::NotKeyword, {}};
}

inline std::ostream& operator<<(std::ostream& out, const LineCase& c)
{
    return out << c.Line;
}

// Compiles the line into the given slot of the fixture and checks the outcome.
inline void ExpectLine(CompileFixture& f, const LineCase& c, int command = 0)
{
    SCOPED_TRACE(c.Line);
    const CompileOutcome out = f.Compile(c.Line, 0, command);
    ExpectOutcome(out, c.Message != nullptr ? c.Message : "", static_cast<DWORD>(c.Opcode),
                  Expand(c.Operands));
}

// Compiles each case into a fresh image.
inline void ExpectLines(const std::vector<LineCase>& cases)
{
    for (const LineCase& c : cases) {
        CompileFixture f;
        ExpectLine(f, c);
    }
}

} // namespace compile_test
