// Tables of command lines for the data command cases: each row is a line and
// either the words its operand record holds or the exact rejection message,
// with what the calling tasks pass for param:1 of the compiled task.
#pragma once

#include "tests/compiler/support/CompileFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace data_test {

using compile_test::WordList;

// One part of an expected record: an operand written as text (the words the
// classifier gives it alone) or a word typed out by hand.
struct Piece
{
    Piece(const char* text) : Text(text) {}
    const char* Text = nullptr;
    DWORD Bare = 0;
};

inline Piece Word(DWORD word)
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
inline std::string ParamTypeMessage(const std::string& word)
{
    return "\"" + word + "\" - one or more calling tasks provides invalid type for this parameter";
}

struct Row
{
    Row(const char* line, std::vector<Piece> words, std::string message = {},
        std::vector<OperandType> callers = {})
        : Line(line), Words(std::move(words)), Message(std::move(message)),
          Callers(std::move(callers))
    {
    }

    const char* Line;
    // The record's words when the line is accepted.
    std::vector<Piece> Words;
    // The message when the line is rejected; empty when it is accepted.
    std::string Message;
    // What the calling commands pass as param:1 of the task, one each.
    std::vector<OperandType> Callers;
};

// The opcodes these commands are stored under, typed here independently of
// the language tables.
inline DWORD OpcodeOfLine(const std::string& line)
{
    struct Keyword
    {
        const char* Word;
        DWORD Opcode;
    };
    static const Keyword keywords[] = {
        {"FORMATVAR", 0x8000000C},   {"OPEN", 0x80000011},        {"ADDVAR", 0x8000001D},
        {"SUBTRACTVAR", 0x8000001E}, {"MULTIPLYVAR", 0x8000001F}, {"DIVIDEVAR", 0x80000020},
        {"MODVAR", 0x80000021},      {"ORVAR", 0x80000022},       {"ANDVAR", 0x80000023},
        {"SHIFTLVAR", 0x80000024},   {"SHIFTRVAR", 0x80000025},   {"NOTVAR", 0x80000026},
        {"DISPLAY", 0x8000002C},     {"RECORD", 0x80000031},      {"RAMP", 0x80000034},
        {"PULSE", 0x80000035},       {"DELETE", 0x8000003B},      {"CLEAR", 0x80000045},
        {"RIGHTTEXT", 0x80000046},   {"LEFTTEXT", 0x80000047},    {"MIDTEXT", 0x80000048},
        {"FIND", 0x80000049},        {"PARSEVAR", 0x8000004A},    {"SPLIT", 0x80000053},
        {"INSERT", 0x80000055},      {"ADD", 0x80000056},
    };
    std::string first = line.substr(0, line.find(' '));
    for (char& ch : first)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const Keyword& keyword : keywords) {
        if (first == keyword.Word)
            return keyword.Opcode;
    }
    ADD_FAILURE() << "no opcode known for " << line;
    return 0;
}

// Compiles one line into a fresh image and checks the outcome: an accepted
// line is stored under its keyword's opcode, a rejected one stores nothing.
inline void ExpectRow(const std::string& line, const Row& row)
{
    SCOPED_TRACE(line);
    compile_test::CompileFixture f;
    for (OperandType type : row.Callers)
        f.AddCaller(0, 0, type);
    const compile_test::CompileOutcome out = f.Compile(line.c_str());
    if (!row.Message.empty()) {
        EXPECT_EQ(out.Result, 2) << out;
        EXPECT_EQ(out.Message, row.Message);
        EXPECT_FALSE(out.Stored) << out;
        return;
    }
    EXPECT_EQ(out.Result, 0) << out;
    EXPECT_EQ(out.Opcode, OpcodeOfLine(line)) << out;
    EXPECT_EQ(out.Words, Expand(row.Words)) << out;
}

inline void ExpectRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows)
        ExpectRow(row.Line, row);
}

// A line of the prefix followed by count copies of "word N" (N from 1).
inline std::string LineWithOperands(const std::string& prefix, const char* word, int count)
{
    std::string line = prefix;
    for (int i = 1; i <= count; ++i)
        line += std::string(" ") + word + std::to_string(i);
    return line;
}

inline std::string BufferFullMessage(const std::string& word)
{
    return "\"" + word + "\" - Too many operand words for one command (512 max)";
}

} // namespace data_test
