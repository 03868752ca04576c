// The compiler object's working buffers keep to their sizes.
#include "compiler/ShowCompiler.h"

#include "framework/core/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(ShowCompilerBuffers, WordBufferRefusesWordsBeyondItsSize)
{
    auto compiler = std::make_unique<CShowCompiler>();
    // Fills the buffer up to its last two free places.
    for (int i = 0; i < kCompilerWordCapacity - 2; ++i)
        ASSERT_TRUE(compiler->AppendWord(static_cast<DWORD>(i)));

    CDWordArray three;
    three.Add(1);
    three.Add(2);
    three.Add(3);
    // Three words do not fit into two places. None of them may be taken, as the first two alone
    // would leave a cut operand in the record.
    EXPECT_FALSE(compiler->AppendWords(three)) << "all or nothing";
    EXPECT_EQ(compiler->GetWordCount(), kCompilerWordCapacity - 2);
    // Dropping the third word leaves 1 and 2, which fill the buffer exactly, so the last place
    // holds 2.
    three.RemoveAt(2);
    EXPECT_TRUE(compiler->AppendWords(three));
    EXPECT_FALSE(compiler->AppendWord(99));
    EXPECT_EQ(compiler->GetWordCount(), kCompilerWordCapacity);
    EXPECT_EQ(compiler->GetWords()[kCompilerWordCapacity - 1], 2u);

    // After a record is stored the count is a byte count, which no further
    // word or record may be taken from until the buffer is cleared.
    compiler->BeginImage("show.qvd");
    // An image has to be open before a record can be added. A result above 0 is the record's
    // offset, and 0 means failure.
    EXPECT_GT(compiler->FindOrAddOperandRecord(0x80000001), 0);
    EXPECT_EQ(compiler->GetWordCount(), 4 * kCompilerWordCapacity);
    EXPECT_FALSE(compiler->AppendWord(1));
    // The same opcode that succeeded above now fails, because the count no longer stands for
    // words. ClearWords has to come before each new command.
    EXPECT_EQ(compiler->FindOrAddOperandRecord(0x80000001), 0);
    compiler->ClearWords();
    EXPECT_TRUE(compiler->AppendWord(1));
}

TEST(ShowCompilerBuffers, TaskArgTableGrowsBeyondItsFirstSize)
{
    auto compiler = std::make_unique<CShowCompiler>();
    TaskArgRecord record;
    record.ArgumentType = OperandType::Integer;
    // The bound is inclusive on purpose: it adds one record more than the first size, with indexes
    // from 0 to kTaskArgRecordCapacity.
    for (int i = 0; i <= kTaskArgRecordCapacity; ++i) {
        record.ParameterIndex = i;
        ASSERT_TRUE(compiler->AddTaskArgRecord(record));
    }
    EXPECT_EQ(compiler->GetTaskArgRecordCount(), kTaskArgRecordCapacity + 1);
    EXPECT_EQ(compiler->GetTaskArgRecord(kTaskArgRecordCapacity).ParameterIndex,
              kTaskArgRecordCapacity);
    // Only the last record has this parameter index, so the lookup must reach the part of the
    // table that was added by growing.
    EXPECT_EQ(compiler->IsArgOfType(0, kTaskArgRecordCapacity, {OperandType::Integer}), 1);

    compiler->ClearTaskArgRecords();
    EXPECT_EQ(compiler->GetTaskArgRecordCount(), 0);
    // The exception is thrown as a pointer, so the handler catches a pointer and releases it with
    // Delete. Falling through to ADD_FAILURE means that nothing was thrown.
    try {
        compiler->GetTaskArgRecord(0);
        ADD_FAILURE() << "a record beyond the count was read";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

TEST(ShowCompilerBuffers, MessagesAreCutToTheBuffer)
{
    auto compiler = std::make_unique<CShowCompiler>();
    EXPECT_STREQ(compiler->GetMessageText(), "");
    EXPECT_STREQ(compiler->GetDetailText(), "");

    compiler->FormatMessageText("\"%s\" - Invalid Time", CString("START vidsource:1"));
    EXPECT_STREQ(compiler->GetMessageText(), "\"START vidsource:1\" - Invalid Time");

    // The text alone is 100 characters longer than the buffer. What remains is
    // kCompilerMessageSize - 1 characters, as the last place belongs to the terminator, and the
    // cut is made at the end, so the opening quote survives.
    const std::string huge(kCompilerMessageSize + 100, 'w');
    compiler->FormatMessageText("\"%s\" - Unsupported Command", huge.c_str());
    const std::string message = compiler->GetMessageText();
    EXPECT_EQ(message.size(), size_t(kCompilerMessageSize - 1));
    EXPECT_EQ(message.substr(0, 2), "\"w");
}

} // namespace
