// Tables of SET, WRITE and READ lines: each row is a line and either the
// operands its record holds (written as text, each compared by the words the
// classifier gives it) or the exact rejection message.
#pragma once

#include "tests/compiler/support/CompileFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace setwrite_test {

using compile_test::WordList;

// Opcodes typed here independently of the language tables.
inline constexpr DWORD kSet = 0x8000000B;
inline constexpr DWORD kWrite = 0x80000039;
inline constexpr DWORD kRead = 0x80000043;

struct Row
{
    Row(std::string line, std::vector<std::string> operands, std::string message = {},
        OperandType callerPasses = OperandType::None)
        : Line(std::move(line)), Operands(std::move(operands)), Message(std::move(message)),
          CallerPasses(callerPasses)
    {
    }

    std::string Line;
    // The operands of the record when the line is accepted; empty for a
    // record without words.
    std::vector<std::string> Operands;
    // The message when the line is rejected; empty when it is accepted.
    std::string Message;
    // What the one calling command passes as param:1 of the task (None: no caller).
    OperandType CallerPasses;
};

// "\"word\" - complaint": the shape of most messages.
inline std::string Quoted(const std::string& word, const std::string& complaint)
{
    return "\"" + word + "\" - " + complaint;
}

inline std::string ParamTypeMessage(const std::string& word)
{
    return Quoted(word, "one or more calling tasks provides invalid type for this parameter");
}

inline WordList Expand(const std::vector<std::string>& operands)
{
    WordList words;
    for (const std::string& operand : operands) {
        const WordList one = compile_test::OperandWords({operand.c_str()});
        words.insert(words.end(), one.begin(), one.end());
    }
    return words;
}

inline DWORD OpcodeOfLine(const std::string& line)
{
    std::string first = line.substr(0, line.find(' '));
    for (char& ch : first)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (first == "SET")
        return kSet;
    if (first == "WRITE")
        return kWrite;
    if (first == "READ")
        return kRead;
    ADD_FAILURE() << "no opcode known for " << line;
    return 0;
}

// Compiles each row into a fresh image: an accepted line is stored under its
// keyword's opcode with exactly the expected words, a rejected one stores
// nothing and leaves exactly the expected message.
inline void ExpectRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Line);
        compile_test::CompileFixture f;
        if (row.CallerPasses != OperandType::None)
            f.AddCaller(0, 0, row.CallerPasses);
        const compile_test::CompileOutcome out = f.Compile(row.Line.c_str());
        if (!row.Message.empty()) {
            EXPECT_EQ(out.Result, 2) << out;
            EXPECT_EQ(out.Message, row.Message);
            EXPECT_FALSE(out.Stored);
            continue;
        }
        EXPECT_EQ(out.Result, 0) << out;
        EXPECT_TRUE(out.Stored) << out;
        EXPECT_EQ(out.Opcode, OpcodeOfLine(row.Line)) << out;
        EXPECT_EQ(out.Words, Expand(row.Operands)) << out;
    }
}

} // namespace setwrite_test
