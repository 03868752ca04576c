// Tables of command lines for the flow command cases: each row is a line and
// either the words its operand record holds or the exact rejection message.
#pragma once

#include "tests/compiler/support/CompileFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace flow_test {

using compile_test::WordList;

// The opcodes a record of these commands is stored under, typed here
// independently of the language tables.
inline constexpr DWORD kOn = 0x80000002;
inline constexpr DWORD kOff = 0x80000003;
inline constexpr DWORD kGoto = 0x80000005;
inline constexpr DWORD kEnd = 0x80000006;
inline constexpr DWORD kStart = 0x80000008;
inline constexpr DWORD kStop = 0x80000009;
inline constexpr DWORD kPause = 0x8000000A;
inline constexpr DWORD kTrigger = 0x8000000D;
inline constexpr DWORD kRemoveTriggers = 0x8000000E;
inline constexpr DWORD kIf = 0x8000000F;
inline constexpr DWORD kTableGoto = 0x80000010;
inline constexpr DWORD kQueue = 0x80000013;
inline constexpr DWORD kClose = 0x8000003A;
inline constexpr DWORD kCall = 0x80000044;

// One part of an expected record: an operand written as text (its classifier
// words) or a bare word such as the action opcode of IF.
struct Piece
{
    Piece(const char* text) : Text(text) {}
    const char* Text = nullptr;
    DWORD Bare = 0;
};

inline Piece BareWord(DWORD word)
{
    Piece piece(nullptr);
    piece.Bare = word;
    return piece;
}

inline WordList Expand(const std::vector<Piece>& pieces)
{
    WordList words;
    for (const Piece& piece : pieces) {
        if (piece.Text == nullptr) {
            words.push_back(piece.Bare);
            continue;
        }
        const WordList operand = compile_test::OperandWords({piece.Text});
        words.insert(words.end(), operand.begin(), operand.end());
    }
    return words;
}

// The shared parameter message, for the word written.
inline std::string ParamTypeMessage(const char* word)
{
    return std::string("\"") + word +
           "\" - one or more calling tasks provides invalid type for this parameter";
}

struct CaseRow
{
    CaseRow(const char* line, std::vector<Piece> words, std::string message = {},
            OperandType callerPasses = OperandType::None)
        : Line(line), Words(std::move(words)), Message(std::move(message)),
          CallerPasses(callerPasses)
    {
    }

    const char* Line;
    // The record's words when the line is accepted.
    std::vector<Piece> Words;
    // The message when the line is rejected; empty when it is accepted.
    std::string Message;
    // What the one calling command passes as param:1 of the task (None: no caller).
    OperandType CallerPasses;
};

// The opcode of the line's first word, compared without case.
inline DWORD OpcodeOfLine(const char* line)
{
    struct Keyword
    {
        const char* Word;
        DWORD Opcode;
    };
    static const Keyword keywords[] = {
        {"ON", kOn},
        {"OFF", kOff},
        {"START", kStart},
        {"STOP", kStop},
        {"PAUSE", kPause},
        {"CLOSE", kClose},
        {"TRIGGER", kTrigger},
        {"IF", kIf},
        {"CALL", kCall},
        {"QUEUE", kQueue},
        {"TABLEGOTO", kTableGoto},
        {"REMOVETRIGGERS", kRemoveTriggers},
    };
    const std::string text(line);
    std::string first = text.substr(0, text.find(' '));
    for (char& ch : first)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const Keyword& keyword : keywords) {
        if (first == keyword.Word)
            return keyword.Opcode;
    }
    ADD_FAILURE() << "no opcode known for " << line;
    return 0;
}

// Compiles each row into a fresh image and checks the outcome: an accepted
// line is stored under its keyword's opcode, a rejected one stores nothing.
inline void ExpectRows(const std::vector<CaseRow>& rows)
{
    for (const CaseRow& row : rows) {
        SCOPED_TRACE(row.Line);
        compile_test::CompileFixture f;
        if (row.CallerPasses != OperandType::None)
            f.AddCaller(0, 0, row.CallerPasses);
        const compile_test::CompileOutcome out = f.Compile(row.Line);
        if (!row.Message.empty()) {
            EXPECT_EQ(out.Result, 2) << out;
            EXPECT_EQ(out.Message, row.Message);
            EXPECT_FALSE(out.Stored);
            continue;
        }
        EXPECT_EQ(out.Result, 0) << out;
        EXPECT_EQ(out.Opcode, OpcodeOfLine(row.Line)) << out;
        EXPECT_EQ(out.Words, Expand(row.Words)) << out;
    }
}

// A line of the keyword followed by count copies of "var:N" (N from 1).
inline std::string LineWithVariables(const char* prefix, int count)
{
    std::string line = prefix;
    for (int i = 1; i <= count; ++i)
        line += " var:" + std::to_string(i);
    return line;
}

// The words of a full buffer and of one operand more.
inline constexpr int kWordCapacity = 512;
inline std::string BufferFullMessage(const char* word)
{
    return std::string("\"") + word + "\" - Too many operand words for one command (512 max)";
}

} // namespace flow_test
