// The command compilation frame: slot lookup, time checks, the dispatch, the
// word buffer's bound and what is stored on success and on rejection.
#include "compiler/CommandDispatch.h"
#include "language/Vocabulary.h"
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace compile_test;
using Op = CommandOpcode;

// A call of CompileCommand on a fixture with one task of 8 slots.
struct FrameCase
{
    int Task;
    int Command;
    const char* Time;
    const char* Line;
    const char* Message; // nullptr when accepted
};

// The checks run in order: task index, command index, time, then the line. An empty line is
// accepted when slot and time are good, yet a bad time refuses it first, and task 3 with a bad
// time and a bare GOTO reports only the task.
TEST(CommandFrame, SlotAndTimeAreCheckedBeforeTheLine)
{
    // Valid indices are task 0 and commands 0 to 7, so 8 is the first slot past the end. These
    // messages quote the whole line, trailing blanks included. The time 0 counts as zero frames,
    // not as an invalid time.
    const std::vector<FrameCase> cases = {
        {1, 0, "00:00:00:01", "END", "\"END\" - Invalid Task index"},
        {-1, 0, "00:00:00:01", "END", "\"END\" - Invalid Task index"},
        {0, 8, "00:00:00:01", "END", "\"END\" - Invalid Command index"},
        {0, -1, "00:00:00:01", "END", "\"END\" - Invalid Command index"},
        {0, 0, "00:00:00:00", "END", "\"END\" - Command times of 00:00:00:00 not allowed"},
        {0, 0, "0", "END  ", "\"END  \" - Command times of 00:00:00:00 not allowed"},
        {0, 0, "00:0x:00:01", "END", "\"END\" - Invalid Time"},
        {0, 0, "", "GOTO", "\"GOTO\" - Invalid Time"},
        {0, 0, "00:00:00:00", "", "\"\" - Command times of 00:00:00:00 not allowed"},
        {0, 0, "junk", "", "\"\" - Invalid Time"},
        // The slot and the time come before the case, whose message would differ.
        {3, 0, "junk", "GOTO", "\"GOTO\" - Invalid Task index"},
        {0, 0, "junk", "GOTO", "\"GOTO\" - Invalid Time"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Line << " at " << c.Time);
        CompileFixture f;
        const CompileOutcome out = f.Compile(c.Line, c.Task, c.Command, c.Time);
        EXPECT_EQ(out.Result, 2) << out;
        EXPECT_EQ(out.Message, c.Message);
        EXPECT_FALSE(out.Stored);
    }
}

// A second has 30 frames, so 00:00:01:00 is stored as 30 - 1 = 29 and an hour as 3600 * 30 - 1 =
// 107999. The first allowed time, 00:00:00:01, becomes 0, which leaves no stored form for a time
// of zero frames.
TEST(CommandFrame, StoredTimeIsFramesMinusOne)
{
    CompileFixture f;
    EXPECT_EQ(f.Compile("END", 0, 0, "00:00:00:01").Time, 0u);
    EXPECT_EQ(f.Compile("END", 0, 1, "00:00:01:00").Time, 29u);
    EXPECT_EQ(f.Compile("END", 0, 2, "01:00:00:00").Time, 108000u - 1);
}

// A line of blanks counts as empty. Result 0 therefore does not prove that a record exists; Stored
// tells the two apart.
TEST(CommandFrame, EmptyLineIsAcceptedAndStoresNothing)
{
    CompileFixture f;
    const CompileOutcome out = f.Compile("   ");
    EXPECT_EQ(out.Result, 0) << out;
    EXPECT_FALSE(out.Stored);
    EXPECT_EQ(out.Time, 0u) << "the slot keeps its zero words";
}

TEST(CommandFrame, NoImageMeansNoTask)
{
    auto compiler = std::make_unique<CShowCompiler>();
    EXPECT_EQ(compiler->CompileCommand(0, 0, "00:00:00:01", "END"), 2);
    EXPECT_STREQ(compiler->GetMessageText(), "\"END\" - Invalid Task index");
}

TEST(CommandFrame, TaskIndexCountsAlongTheChain)
{
    // Tasks 0, 1 and 2 have 2, 3 and 1 slots. Command 2 exists in task 1 alone, so finding it
    // proves that the index is resolved against the right task.
    CompileFixture f({2, 3, 1});
    const CompileOutcome out = f.Compile("GOTO 7", 1, 2, "00:00:00:05");
    EXPECT_EQ(out.Result, 0) << out;
    EXPECT_EQ(out.Time, 4u);
    EXPECT_EQ(out.Words, OperandWords({"7"}));
    EXPECT_EQ(f.Compile("END", 2, 1).Message, "\"END\" - Invalid Command index");
    EXPECT_EQ(f.Compile("END", 3, 0).Message, "\"END\" - Invalid Task index");
    // Nothing else was touched: the other slots still hold zero words.
    for (int task = 0; task < 3; ++task) {
        for (int command = 0; command < 2; ++command) {
            if (task == 1 && command == 2)
                continue;
            CompileOutcome other;
            DWORD slot = 0;
            // Asserted, because slot is used as an offset below. Of the slots tried here only
            // command 1 of task 2 does not exist, as that task has a single slot.
            ASSERT_EQ(f.Compiler().GetImage().FindCommandSlot(task, command, slot),
                      task == 2 && command == 1 ? ShowImage::SlotResult::NoSuchCommand
                                                : ShowImage::SlotResult::Found);
            if (task == 2 && command == 1)
                continue;
            EXPECT_EQ(ImageWord(f.Compiler().GetImage(), slot + 4), 0u)
                << "task " << task << " command " << command;
        }
    }
}

// Task blocks are linked by offset: the word at block + 4 leads to the next block and the byte at
// block + 8 holds its table type. A block of another type stops the walk with its own message, but
// only when the walk gets that far.
TEST(CommandFrame, BlockOfAnotherTableInTheTaskChain)
{
    CompileFixture f({1, 1});
    const ShowImage& image = f.Compiler().GetImage();
    // The second task's block follows the first block (36) of the chain.
    const DWORD second = ImageWord(image, 36 + 4);
    // Without a second block the link would be 0, and the write below would change byte 8 of the
    // image instead.
    ASSERT_NE(second, 0u);
    BYTE* type = f.Compiler().ImageByteAt(static_cast<int>(second + 8));
    type[0] = 3;
    EXPECT_EQ(f.Compile("END", 0, 0).Result, 0) << "the first task lies before the bad block";
    const CompileOutcome out = f.Compile("END", 1, 0);
    EXPECT_EQ(out.Result, 2);
    EXPECT_EQ(out.Message, "\"END\" - Invalid construct table type while traversing file");
}

// The block is found, but its record offset, at 36 + 20 = 56, is unusable. The compiler has to
// notice this before following it, and reports it like a missing task.
TEST(CommandFrame, TaskRecordOutsideTheImageIsNoTask)
{
    CompileFixture f({1});
    // The first block's record field points past the end of the image.
    BYTE* record = f.Compiler().ImageByteAt(36 + 20);
    // Byte 2 of a little-endian word counts in units of 65536, so 0x7F there makes the offset at
    // least 127 * 65536 = 8323072.
    record[2] = 0x7F;
    const CompileOutcome out = f.Compile("END");
    EXPECT_EQ(out.Result, 2);
    EXPECT_EQ(out.Message, "\"END\" - Invalid Task index");
}

// Accepts without an operand list expects no operand words. Whatever follows the keyword is
// dropped, even the name after ALIAS or LABEL, and // compiles to the same opcode as NONE.
TEST(CommandFrame, CommandsWithoutOperandsStoreNoWords)
{
    const std::vector<LineCase> cases = {
        Accepts("NONE", Op::None),
        Accepts("//", Op::None),
        Accepts("none whatever 5 var:1", Op::None),
        Accepts("END", Op::End),
        Accepts("ALIAS foo var:1", Op::Alias),
        Accepts("LABEL top", Op::Label),
        Accepts("REBOOT now", Op::Reboot),
        Accepts("SHUTDOWN", Op::Shutdown),
        Accepts("NOTIFYHALCYRATRIGGERS 1 2", Op::NotifyHalcyraTriggers),
    };
    ExpectLines(cases);
}

// Records are shared by content after parsing, so lower case and the surplus 9 make no difference
// while another label number does. The time is kept in the slot and not in the record: 00:00:02:00
// gives 60 - 1 = 59 for the second slot.
TEST(CommandFrame, EqualCommandsShareOneRecord)
{
    CompileFixture f;
    const CompileOutcome first = f.Compile("GOTO 3", 0, 0);
    const CompileOutcome second = f.Compile("goto 3 9", 0, 1, "00:00:02:00");
    const CompileOutcome other = f.Compile("GOTO 4", 0, 2);
    ASSERT_TRUE(first.Stored && second.Stored && other.Stored);
    EXPECT_EQ(first.Record, second.Record);
    EXPECT_NE(first.Record, other.Record);
    EXPECT_EQ(second.Time, 59u);
}

// WAIT refuses a time operand, so this line gets past the slot check and fails only in its
// operands. The unchanged length shows that no partial record is left behind.
TEST(CommandFrame, RejectedCommandLeavesTheImageAsItWas)
{
    CompileFixture f;
    const DWORD length = f.Compiler().GetImage().GetLength();
    const CompileOutcome out = f.Compile("WAIT 00:00:01:00");
    EXPECT_EQ(out.Result, 2);
    EXPECT_FALSE(out.Stored);
    EXPECT_EQ(f.Compiler().GetImage().GetLength(), length);
}

TEST(CommandFrame, FullImageRejectsTheCommand)
{
    // One task record that leaves 8 bytes: too few for the smallest operand record.
    CompileFixture f({255984});
    // END has no operand words and still needs a record, so it fails for lack of room. The image
    // counts as full only after that failed attempt, not while 8 bytes are left.
    ASSERT_FALSE(f.Compiler().IsImageFull());
    const CompileOutcome out = f.Compile("END");
    EXPECT_EQ(out.Result, 2);
    EXPECT_EQ(out.Message, kShowImageFullMessage);
    EXPECT_FALSE(out.Stored);
    EXPECT_TRUE(f.Compiler().IsImageFull());
}

// A string literal of length characters: 2 + length / 4 words.
std::string StringLiteral(size_t length)
{
    return "\"" + std::string(length, 's') + "\"";
}

// A string of 2040 characters takes 2 + 2040 / 4 = 512 words, which fills the buffer exactly and
// must still be accepted.
TEST(CommandFrame, WordBufferHoldsFiveHundredTwelveWords)
{
    const std::string fits = "GPITEST " + StringLiteral(2040);
    ASSERT_EQ(OperandWords({StringLiteral(2040).c_str()}).size(), size_t(kCompilerWordCapacity));
    CompileFixture f;
    const CompileOutcome out = f.Compile(fits.c_str());
    EXPECT_EQ(out.Result, 0) << out.Message;
    EXPECT_EQ(out.Words.size(), size_t(kCompilerWordCapacity));
}

// Whether the operands come through GPITEST, RETURN or a task call, the overflow gives the same
// message, which quotes the operand that did not fit.
TEST(CommandFrame, OperandsBeyondTheWordBufferRejectTheCommand)
{
    const std::string tooLong = StringLiteral(2041);
    const std::string suffix = " - Too many operand words for one command (512 max)";
    const std::string message = "\"" + std::string(2041, 's') + "\"" + suffix;
    const std::string gpitest = "GPITEST " + tooLong;
    const std::string returned = "RETURN " + tooLong;
    const std::string call = "task:1 5 " + tooLong;
    // 3 words of var:1 and 511 of the string: the buffer is full one word early.
    const std::string second = "GPITEST var:1 " + StringLiteral(2036);
    // The string would fit alone. It fails because var:1 already took part of the buffer, and the
    // message quotes the string and not var:1.
    const std::string secondMessage = "\"" + std::string(2036, 's') + "\"" + suffix;
    std::string manyArguments = "task:1";
    // Every argument is the same word, so the expected message does not depend on which of the 200
    // overflows.
    for (int i = 0; i < 200; ++i)
        manyArguments += " 5";
    const std::string manyMessage = "\"5\"" + suffix;
    const std::vector<LineCase> cases = {
        Rejects(gpitest.c_str(), message.c_str()),
        Rejects(returned.c_str(), message.c_str()),
        Rejects(call.c_str(), message.c_str()),
        Rejects(second.c_str(), secondMessage.c_str()),
        Rejects(manyArguments.c_str(), manyMessage.c_str()),
    };
    ExpectLines(cases);
}

// An overlong message is cut to the buffer size less one, leaving room for the terminating zero,
// and keeps its beginning.
TEST(CommandFrame, MessagesAreBoundedByTheBuffer)
{
    const std::string hugeWord(kCompilerMessageSize + 500, 'w');
    CompileFixture f;
    CompileOutcome out = f.Compile(hugeWord.c_str());
    EXPECT_EQ(out.Result, 2);
    ASSERT_EQ(out.Message.size(), size_t(kCompilerMessageSize - 1));
    EXPECT_EQ(out.Message.substr(0, 4), "\"www");

    out = f.Compile(("END " + hugeWord).c_str(), 0, 0, "bad time");
    EXPECT_EQ(out.Result, 2);
    EXPECT_EQ(out.Message.size(), size_t(kCompilerMessageSize - 1));
    EXPECT_EQ(out.Message.substr(0, 5), "\"END ");

    out = f.Compile("GOTO x");
    EXPECT_EQ(out.Message, "\"x\" - Invalid Label") << "the next message replaces it whole";
}

// The word has to reach the message as data. Taken as a format, %s and %n would make the formatter
// use arguments that were never passed.
TEST(CommandFrame, PercentInTheOffendingWordIsNotAFormat)
{
    CompileFixture f;
    EXPECT_EQ(f.Compile("%s%n%d 1").Message, "\"%s%n%d\" - Unsupported Command");
}

// Every keyword reaches a case of its own; only SYSTEM and words that are
// no keyword go to the task call.
TEST(CommandDispatch, EveryKeywordIsRouted)
{
    // The list is kept by hand, so a keyword added to the vocabulary is covered only once it is
    // entered here.
    const char* const keywords[] = {"NONE",
                                    "//",
                                    "ON",
                                    "OFF",
                                    "GOTO",
                                    "END",
                                    "ALIAS",
                                    "START",
                                    "STOP",
                                    "PAUSE",
                                    "SET",
                                    "FORMATVAR",
                                    "TRIGGER",
                                    "REMOVETRIGGERS",
                                    "IF",
                                    "TABLEGOTO",
                                    "OPEN",
                                    "LABEL",
                                    "QUEUE",
                                    "ADDVAR",
                                    "SUBTRACTVAR",
                                    "MULTIPLYVAR",
                                    "DIVIDEVAR",
                                    "MODVAR",
                                    "ORVAR",
                                    "ANDVAR",
                                    "SHIFTLVAR",
                                    "SHIFTRVAR",
                                    "NOTVAR",
                                    "DISPLAY",
                                    "RECORD",
                                    "RAMP",
                                    "PULSE",
                                    "WRITE",
                                    "CLOSE",
                                    "DELETE",
                                    "MUTE",
                                    "UNMUTE",
                                    "READ",
                                    "CALL",
                                    "CLEAR",
                                    "RIGHTTEXT",
                                    "LEFTTEXT",
                                    "MIDTEXT",
                                    "FIND",
                                    "PARSEVAR",
                                    "REBOOT",
                                    "MAKEUPPERCASE",
                                    "MAKELOWERCASE",
                                    "WAIT",
                                    "SHUTDOWN",
                                    "NOTIFYHALCYRATRIGGERS",
                                    "ADDCHILD",
                                    "SPLIT",
                                    "GPITEST",
                                    "INSERT",
                                    "ADD",
                                    "BACKUPVARS",
                                    "RESTOREVARS",
                                    "RETURN"};
    for (const char* keyword : keywords) {
        const CommandOpcode opcode = Vocabulary::FindCommandKeyword(keyword);
        // FindCommandCase sends NotKeyword to the task call, so this check tells a word the
        // vocabulary does not know from a keyword without a case.
        ASSERT_NE(opcode, CommandOpcode::NotKeyword) << keyword;
        EXPECT_NE(FindCommandCase(opcode), &CommandCases::CompileTaskCallCase) << keyword;
    }
    EXPECT_EQ(FindCommandCase(CommandOpcode::System), &CommandCases::CompileTaskCallCase);
    EXPECT_EQ(FindCommandCase(CommandOpcode::NotKeyword), &CommandCases::CompileTaskCallCase);
    EXPECT_EQ(FindCommandCase(CommandOpcode::PortSend), &CommandCases::CompileTaskCallCase);
    EXPECT_EQ(FindCommandCase(static_cast<CommandOpcode>(0x8000005A)),
              &CommandCases::CompileTaskCallCase);
}

} // namespace
