// A small show image for command compilation tests: tasks with empty command
// slots, one line compiled at a time, and what the frame stored for it.
//
//   compile_test::CompileFixture f;          // one task with 8 slots
//   auto out = f.Compile("WAIT 30");          // task 0, command 0, 00:00:00:01
//   EXPECT_EQ(out.Result, 0);
//   EXPECT_EQ(out.Words, compile_test::OperandWords({"30"}));
//   f.AddCaller(0, 0, OperandType::Var);      // a command passes var:x as param:1 of task 0
//
// Tests in other folders include it as "tests/compiler/support/CompileFixture.h".
#pragma once

#include "compiler/ShowCompiler.h"
#include "language/ParsedCommand.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace compile_test {

using WordList = std::vector<DWORD>;

// The outcome of one CompileCommand call and what it left in the image.
struct CompileOutcome
{
    int Result = -1;
    // The message buffer after the call (only meaningful when Result is 2).
    std::string Message;
    // Whether the command's slot names an operand record.
    bool Stored = false;
    // The slot's words: frames - 1 and the record's offset.
    DWORD Time = 0;
    DWORD Record = 0;
    // The record's opcode and operand words.
    DWORD Opcode = 0;
    WordList Words;
};

inline std::ostream& operator<<(std::ostream& out, const CompileOutcome& outcome)
{
    out << "result " << outcome.Result << ", message \"" << outcome.Message << "\", ";
    if (!outcome.Stored)
        return out << "nothing stored";
    out << "opcode 0x" << std::hex << outcome.Opcode << ", words {";
    for (DWORD word : outcome.Words)
        out << " 0x" << word;
    return out << std::dec << " }";
}

// The words the classifier gives each text as a lone operand, concatenated:
// what a record holds when a case appends these operands in this order.
inline WordList OperandWords(std::initializer_list<const char*> texts)
{
    WordList words;
    for (const char* text : texts) {
        CParsedCommand parsed;
        parsed.SetText(text);
        EXPECT_EQ(parsed.Entries.GetCount(), 1) << "\"" << text << "\" is not one word";
        if (parsed.Entries.IsEmpty())
            continue;
        const CDWordArray& encoded = parsed.Entries.GetHead().Token.EncodedWords;
        for (INT_PTR i = 0; i < encoded.GetSize(); ++i)
            words.push_back(encoded.GetAt(i));
    }
    return words;
}

inline DWORD ImageWord(const ShowImage& image, DWORD offset)
{
    const BYTE* at = image.GetData() + offset;
    return at[0] | (DWORD(at[1]) << 8) | (DWORD(at[2]) << 16) | (DWORD(at[3]) << 24);
}

class CompileFixture
{
public:
    static constexpr int kDefaultSlots = 8;

    // One task with kDefaultSlots command slots.
    CompileFixture() : CompileFixture({kDefaultSlots}) {}
    // One task per entry, each with that many command slots.
    explicit CompileFixture(std::initializer_list<unsigned> slotsPerTask)
        : m_compiler(std::make_unique<CShowCompiler>())
    {
        m_compiler->BeginImage("compile-test.qvd");
        m_compiler->SetImageHeaderValue(kShowImageFormatWord);
        for (unsigned slots : slotsPerTask) {
            int index = -1;
            EXPECT_EQ(m_compiler->AddTaskEntry(slots, &index), 0);
        }
    }

    CShowCompiler& Compiler() { return *m_compiler; }

    // Compiles line into the slot and reads back what was stored there.
    CompileOutcome Compile(const char* line, int task = 0, int command = 0,
                           const char* time = "00:00:00:01")
    {
        CompileOutcome outcome;
        outcome.Result = m_compiler->CompileCommand(task, command, time, line);
        outcome.Message = m_compiler->GetMessageText();
        ReadSlot(task, command, outcome);
        return outcome;
    }

    // Compile for a line given as the build tokeniser's records of its words.
    CompileOutcome CompileWords(const char* line, std::span<const CParsedEntry* const> words,
                                int task = 0, int command = 0, const char* time = "00:00:00:01")
    {
        CompileOutcome outcome;
        outcome.Result = m_compiler->CompileWords(task, command, time, line, words);
        outcome.Message = m_compiler->GetMessageText();
        ReadSlot(task, command, outcome);
        return outcome;
    }

    // Records that a command of callingTask passes an argument of type as the
    // 0-based parameterIndex-th parameter of calledTask.
    void AddCaller(int calledTask, int parameterIndex, OperandType type)
    {
        TaskArgRecord record;
        record.CalledTask = calledTask;
        record.ParameterIndex = parameterIndex;
        record.ArgumentType = type;
        EXPECT_TRUE(m_compiler->AddTaskArgRecord(record));
    }

private:
    void ReadSlot(int task, int command, CompileOutcome& outcome) const
    {
        const ShowImage& image = m_compiler->GetImage();
        DWORD slot = 0;
        if (image.FindCommandSlot(task, command, slot) != ShowImage::SlotResult::Found)
            return;
        outcome.Time = ImageWord(image, slot);
        outcome.Record = ImageWord(image, slot + 4);
        if (outcome.Record == 0)
            return;
        outcome.Stored = true;
        outcome.Opcode = ImageWord(image, outcome.Record + 4);
        const DWORD length = ImageWord(image, outcome.Record + 8);
        for (DWORD i = 0; i < length / 4; ++i)
            outcome.Words.push_back(ImageWord(image, outcome.Record + 12 + 4 * i));
    }

    std::unique_ptr<CShowCompiler> m_compiler;
};

} // namespace compile_test
