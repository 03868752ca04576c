// Table-driven line tests: a command line, and either the record it stores
// (opcode and the operands whose words it holds, in order) or the message it
// is rejected with.
#pragma once

#include "tests/compiler/support/CompileFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

namespace compile_test {

struct LineCase
{
    const char* Line;
    // The rejection message; nullptr when the line is accepted.
    const char* Message;
    CommandOpcode Opcode;
    // Texts whose lone-operand words the record holds, in order.
    std::vector<const char*> Operands;
};

inline LineCase Accepts(const char* line, CommandOpcode opcode,
                        std::initializer_list<const char*> operands = {})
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

inline WordList OperandWords(const std::vector<const char*>& texts)
{
    WordList words;
    for (const char* text : texts) {
        const WordList one = OperandWords({text});
        words.insert(words.end(), one.begin(), one.end());
    }
    return words;
}

// Compiles the line into a fresh slot of the fixture and checks the outcome.
inline void ExpectLine(CompileFixture& f, const LineCase& c, int command = 0)
{
    SCOPED_TRACE(c.Line);
    const CompileOutcome out = f.Compile(c.Line, 0, command);
    if (c.Message != nullptr) {
        EXPECT_EQ(out.Result, 2) << out;
        EXPECT_EQ(out.Message, c.Message);
        EXPECT_FALSE(out.Stored) << "a rejected command stored a record";
        return;
    }
    EXPECT_EQ(out.Result, 0) << out;
    ASSERT_TRUE(out.Stored) << out;
    EXPECT_EQ(out.Opcode, static_cast<DWORD>(c.Opcode));
    EXPECT_EQ(out.Words, OperandWords(c.Operands));
}

} // namespace compile_test
