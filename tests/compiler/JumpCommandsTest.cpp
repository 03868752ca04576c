// GOTO, RETURN, the pass-through commands and the task call: command line to
// result, message and record words.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace compile_test;
using Op = CommandOpcode;

// Only the first word after GOTO becomes the operand: "GOTO 3 4" stores the same words as "GOTO
// 3". It has to be a plain number, so a resource, a decimal, a time and a quoted "3" are each
// turned down, with the word quoted back as it was typed. Zero is a valid label, while -1 is
// refused like FFFFFFFFh because both are the same 32-bit value.
TEST(JumpCommands, Goto)
{
    ExpectLines({
        Rejects("GOTO", "Missing Label String"),
        Accepts("GOTO 3", Op::Goto, {"3"}),
        Accepts("goto 3 4", Op::Goto, {"3"}),
        Accepts("GOTO 0", Op::Goto, {"0"}),
        Rejects("GOTO var:1", "\"var:1\" - Invalid Label"),
        Rejects("GOTO 2.5", "\"2.5\" - Invalid Label"),
        Rejects("GOTO 00:00:01:00", "\"00:00:01:00\" - Invalid Label"),
        Rejects("GOTO \"3\"", "\"3\" - Invalid Label"),
        // The number that marks no label at all.
        Rejects("GOTO FFFFFFFFh", "\"FFFFFFFFh\" - Invalid Label"),
        Rejects("GOTO -1", "\"-1\" - Invalid Label"),
        // A keyword or an unclassified word carries the operand before it.
        Rejects("GOTO START", "\"START\" - Invalid Label"),
        Rejects("GOTO somewhere", "\"somewhere\" - Invalid Label"),
    });
}

// RETURN takes exactly one operand, and the number of words is judged before their kind. That is
// why "RETURN var:1 START" reports too many parameters, although START alone would have been
// reported as an invalid resource.
TEST(JumpCommands, Return)
{
    ExpectLines({
        Accepts("RETURN var:1", Op::Return, {"var:1"}),
        Accepts("RETURN 5", Op::Return, {"5"}),
        Accepts("RETURN \"done\"", Op::Return, {"\"done\""}),
        Rejects("RETURN", "Return: Missing resource to return"),
        Rejects("RETURN var:1 var:2", "Return: Too many parameters (one max)"),
        Rejects("RETURN var:1 START", "Return: Too many parameters (one max)"),
        Rejects("RETURN nothing", "\"nothing\" - Invalid resource to return"),
        Rejects("RETURN STOP", "\"STOP\" - Invalid resource to return"),
    });
}

// An empty operand list is valid here and stores a record without words. One bad word rejects the
// whole line, even when the operands before it are good, and no record may be stored for it.
TEST(JumpCommands, PassThroughCommandsAppendEveryOperand)
{
    ExpectLines({
        Accepts("BACKUPVARS", Op::BackupVars),
        Accepts("BACKUPVARS var:1 lvar:2 anaoutput:3", Op::BackupVars,
                {"var:1", "lvar:2", "anaoutput:3"}),
        Accepts("RESTOREVARS var:1 lvar:2 anaoutput:3", Op::RestoreVars,
                {"var:1", "lvar:2", "anaoutput:3"}),
        Accepts("RESTOREVARS", Op::RestoreVars),
        Accepts("GPITEST diginput:4 5 \"x\"", Op::GpiTest, {"diginput:4", "5", "\"x\""}),
        Accepts("GPITEST", Op::GpiTest),
        // A word that is no operand would repeat var:1's words.
        Rejects("BACKUPVARS var:1 nothing", "\"nothing\" - Invalid Resource"),
        Rejects("GPITEST var:1 END", "\"END\" - Invalid Resource"),
    });
}

// The task reference stands where a command name would, and it is also the first operand of the
// stored record, with the arguments behind it in typed order. Other leading words, such as a
// variable or SYSTEM, start no call.
TEST(JumpCommands, TaskCall)
{
    ExpectLines({
        Accepts("task:2", Op::Call, {"task:2"}),
        Accepts("task:2 5 var:1 \"text\"", Op::Call, {"task:2", "5", "var:1", "\"text\""}),
        Rejects("task:2 5 START", "\"START\" - Invalid Resource"),
        Rejects("task:2 5 nothing", "\"nothing\" - Invalid Resource"),
        Rejects("FOO 1", "\"FOO\" - Unsupported Command"),
        Rejects("var:1 2", "\"var:1\" - Unsupported Command"),
        Rejects("SYSTEM", "\"SYSTEM\" - Unsupported Command"),
        Rejects("system task:2", "\"system\" - Unsupported Command"),
    });
}

TEST(JumpCommands, HandOffsStoreUnderTheirOwnOpcodes)
{
    CompileFixture f;
    // Both lines carry the same operands and go to different commands, 0 and 1, so that only the
    // opcode can set their records apart.
    const auto mute = f.Compile("MUTE vidoutput:1 video", 0, 0);
    const auto unmute = f.Compile("UNMUTE vidoutput:1 video", 0, 1);
    ASSERT_TRUE(mute.Stored && unmute.Stored) << mute << " / " << unmute;
    EXPECT_EQ(mute.Opcode, 0x8000003Cu);
    EXPECT_EQ(unmute.Opcode, 0x8000003Du);
    // Equal words with unequal record offsets show that the opcode takes part in the search for a
    // shared record. If words alone decided, UNMUTE would get the record of MUTE and run as the
    // wrong command.
    EXPECT_EQ(mute.Words, unmute.Words);
    EXPECT_NE(mute.Record, unmute.Record) << "records of different opcodes are not shared";
}

} // namespace
