// TRIGGER and IF: command line to record or message.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

namespace {

using compile_test::BareWord;
using compile_test::ParamTypeMessage;
using compile_test::opcodes::kEnd;
using compile_test::opcodes::kGoto;
using compile_test::opcodes::kStart;
using T = OperandType;

// The parts are left operand, operator, right value, task and then parameters for the task.
// TRIGGER var:1 var:2 task:2 has enough words for an expression, so it fails at the operator and
// not as missing. Every parameter after the task is judged, so a trailing START rejects the line.
TEST(ConditionCases, TriggerExpressionAndTask)
{
    compile_test::ExpectRows({
        {"TRIGGER var:1 > 3 task:2 5 \"x\"", {"var:1", ">", "3", "task:2", "5", "\"x\""}},
        {"TRIGGER system.hour >= 7 task:2", {"system.hour", ">=", "7", "task:2"}},
        {"TRIGGER var:1 in var:2 task:2", {"var:1", "in", "var:2", "task:2"}},
        {"TRIGGER", {}, "Missing Valid Trigger Expression, Task, and Params"},
        {"TRIGGER var:1", {}, "Missing Valid Trigger Expression"},
        {"TRIGGER var:1 ==", {}, "Missing Valid Trigger Expression"},
        {"TRIGGER var:1 var:2 task:2", {}, "\"var:2\" - Invalid Equate"},
        {"TRIGGER ?? == 1 task:2", {}, "\"??\" - Invalid Resource"},
        {"TRIGGER start == 1 task:2", {}, "\"start\" - Invalid Resource"},
        {"TRIGGER var:1 > 3", {}, "Missing Task and Params"},
        {"TRIGGER var:1 > 3 var:2", {}, "\"var:2\" - Invalid Task"},
        {"TRIGGER var:1 > 3 ??", {}, "\"??\" - Invalid Task"},
        {"TRIGGER var:1 > 3 task:2 START", {}, "\"START\" - Invalid Parameter"},
        {"TRIGGER var:1 > 3 task:2 ??", {}, "\"??\" - Invalid Parameter"},
    });
}

// An event property is a complete expression by itself: the compiler adds == 1, and the record has
// the same shape as a written comparison. The word after the property must therefore be the task,
// which is why a written == is reported as an invalid task.
TEST(ConditionCases, TriggerEventProperties)
{
    compile_test::ExpectRows({
        {"TRIGGER serport:1.inbufferchanged task:2",
         {"serport:1.inbufferchanged", "==", "1", "task:2"}},
        {"TRIGGER midioutput:1.outbufferchanged task:2 7",
         {"midioutput:1.outbufferchanged", "==", "1", "task:2", "7"}},
        {"TRIGGER var:4.changed task:2", {"var:4.changed", "==", "1", "task:2"}},
        {"TRIGGER hysprocessor:1.fulfilled task:2",
         {"hysprocessor:1.fulfilled", "==", "1", "task:2"}},
        {"TRIGGER serport:1.inbufferchanged", {}, "Missing Task and Params"},
        {"TRIGGER serport:1.inbufferchanged == 1 task:2", {}, "\"==\" - Invalid Task"},
        // Any other property is compared as written.
        {"TRIGGER serport:1.inbuffercount > 4 task:2",
         {"serport:1.inbuffercount", ">", "4", "task:2"}},
    });
}

// Names for states and errors, and ON and OFF, are stored as integers, so the record is the same
// as if the number had been written. Case does not matter. IF and TRIGGER know different error
// names: ERRORMISSINGFILE is 1 under IF but refused by TRIGGER, and ERRORFILENOTFOUND is the
// reverse.
TEST(ConditionCases, NamedRightValues)
{
    compile_test::ExpectRows({
        {"IF var:1 == statusconnected END", {"var:1", "==", "4", BareWord(kEnd)}},
        {"IF var:1 == StatusStopped END", {"var:1", "==", "0", BareWord(kEnd)}},
        {"IF var:1 == STATUSPAUSED END", {"var:1", "==", "2", BareWord(kEnd)}},
        {"IF var:1 == ERRORNONE END", {"var:1", "==", "0", BareWord(kEnd)}},
        {"IF var:1 == errormissingfile END", {"var:1", "==", "1", BareWord(kEnd)}},
        {"IF var:1 == ERRORNOTQUEUED END", {"var:1", "==", "2", BareWord(kEnd)}},
        {"IF var:1 == ERRORABNORMALTERMINATION END", {"var:1", "==", "32", BareWord(kEnd)}},
        {"IF var:1 == ERRORFILENOTFOUND END", {}, "\"ERRORFILENOTFOUND\" - Invalid Resource"},
        {"TRIGGER var:1 == ERRORFILENOTFOUND task:2", {"var:1", "==", "1", "task:2"}},
        {"TRIGGER var:1 == ERRORMISSINGFILE task:2", {}, "\"ERRORMISSINGFILE\" - Invalid Resource"},
        {"TRIGGER var:1 != StatusStarted task:2", {"var:1", "!=", "1", "task:2"}},
        {"IF var:1 == ON END", {"var:1", "==", "1", BareWord(kEnd)}},
        {"IF var:1 == off END", {"var:1", "==", "0", BareWord(kEnd)}},
        {"TRIGGER diginput:2 == on task:2", {"diginput:2", "==", "1", "task:2"}},
        // Any other keyword carries only the words of the operand before it.
        {"IF var:1 == STOP END", {}, "\"STOP\" - Invalid Resource"},
        {"TRIGGER var:1 == start task:2", {}, "\"start\" - Invalid Resource"},
        {"IF var:1 == ?? END", {}, "\"??\" - Invalid Resource"},
        // Left operand and right value take a PARAM without a test.
        {"IF param:1 == param:2 END", {"param:1", "==", "param:2", BareWord(kEnd)}},
    });
}

// After the expression comes an action, stored as one bare opcode word ahead of its operands. A
// task without an action word means START, so both spellings give the same record. A label must be
// an integer, and 0xFFFFFFFF is refused. END needs no operand, yet a keyword or unclassified word
// after it still rejects the line.
TEST(ConditionCases, IfExpressionAndActions)
{
    // A missing action and a missing operand of an action have separate messages: == 5 alone lacks
    // the action, == 5 START lacks the task and == 5 GOTO lacks the label.
    compile_test::ExpectRows({
        {"IF", {}, "Missing Valid Expression"},
        {"IF var:1", {}, "Missing Valid Expression"},
        {"IF var:1 ==", {}, "Missing Valid Expression"},
        {"IF var:1 var:2 END", {}, "\"var:2\" - Invalid Equate"},
        {"IF ?? == 1 END", {}, "\"??\" - Invalid Resource"},
        {"IF var:1 == 5", {}, "Missing Action"},
        {"IF var:1 in 5 END", {"var:1", "in", "5", BareWord(kEnd)}},
        {"IF var:1 == 5 END", {"var:1", "==", "5", BareWord(kEnd)}},
        {"IF var:1 == 5 task:3 var:2 7",
         {"var:1", "==", "5", BareWord(kStart), "task:3", "var:2", "7"}},
        {"IF var:1 == 5 START task:3 var:2 7",
         {"var:1", "==", "5", BareWord(kStart), "task:3", "var:2", "7"}},
        {"IF var:1 == 5 START", {}, "Missing Task"},
        {"IF var:1 == 5 START var:2", {}, "\"var:2\" - Invalid Task"},
        {"IF var:1 == 5 GOTO 2", {"var:1", "==", "5", BareWord(kGoto), "2"}},
        {"IF var:1 == 5 GOTO", {}, "Missing Label"},
        {"IF var:1 == 5 GOTO 0xFFFFFFFF", {}, "\"0xFFFFFFFF\" - Invalid Label"},
        {"IF var:1 == 5 GOTO 2.5", {}, "\"2.5\" - Invalid Label"},
        {"IF var:1 == 5 GOTO \"two\"", {}, "\"two\" - Invalid Label"},
        {"IF var:1 == 5 STOP", {}, "\"STOP\" - Invalid Command; must be Goto, Start, or End"},
        {"IF var:1 == 5 var:2", {}, "\"var:2\" - Invalid Command; must be Goto, Start, or End"},
        {"IF var:1 == 5 ??", {}, "\"??\" - Invalid Command; must be Goto, Start, or End"},
        {"IF var:1 > 3 END START", {}, "\"START\" - Invalid Resource"},
        {"IF var:1 > 3 END ??", {}, "\"??\" - Invalid Resource"},
        // IF has no event form: the task stands where the operator belongs.
        {"IF serport:1.inbufferchanged task:2", {}, "\"task:2\" - Invalid Equate"},
    });
}

// A PARAM is judged where a task or label belongs but not among the parameters passed on to the
// task, where it needs no caller. A task position takes a caller's Task or Param, a label position
// an Integer. Directly after an IF expression a PARAM counts as a task with START implied.
TEST(ConditionCases, ParametersAtTaskAndLabelPositions)
{
    compile_test::ExpectRows({
        {"TRIGGER var:1 == 1 param:1", {"var:1", "==", "1", "param:1"}, "", T::Task},
        {"TRIGGER var:1 == 1 param:1", {}, ParamTypeMessage("param:1"), T::Var},
        {"TRIGGER var:1 == 1 task:2 param:1", {"var:1", "==", "1", "task:2", "param:1"}},
        {"IF var:1 == 5 param:1", {"var:1", "==", "5", BareWord(kStart), "param:1"}, "", T::Task},
        {"IF var:1 == 5 param:1", {}, ParamTypeMessage("param:1"), T::String},
        {"IF var:1 == 5 START param:1",
         {"var:1", "==", "5", BareWord(kStart), "param:1"},
         "",
         T::Param},
        {"IF var:1 == 5 START param:1", {}, ParamTypeMessage("param:1")},
        {"IF var:1 == 5 GOTO param:1",
         {"var:1", "==", "5", BareWord(kGoto), "param:1"},
         "",
         T::Integer},
        {"IF var:1 == 5 GOTO param:1", {}, ParamTypeMessage("param:1"), T::String},
    });
}

TEST(ConditionCases, ActionWordNeverOverrunsTheWordBuffer)
{
    // A string of 2020 bytes is 507 words; with "==" and 5 the expression
    // fills the buffer, so END's bare word is the first word refused.
    const std::string left(2020, 'x');
    // The expression takes 507 words for the string, 2 for the operator and 3 for the integer,
    // exactly 512.
    const std::string line = "IF \"" + left + "\" == 5 END";
    compile_test::CompileFixture f;
    const auto out = f.Compile(line.c_str());
    EXPECT_EQ(out.Result, 2) << out;
    // The refused word is an action and not an operand, but the message still names it as typed.
    EXPECT_EQ(out.Message, compile_test::BufferFullMessage("END"));
    EXPECT_FALSE(out.Stored);

    // Four bytes fewer save one word: 506 + 2 + 3 leaves room for END as word 512.
    const std::string fits = "IF \"" + std::string(2016, 'x') + "\" == 5 END";
    // The same fixture is used again, so this also shows that a rejected line does not stop a
    // later one from compiling.
    const auto accepted = f.Compile(fits.c_str());
    EXPECT_EQ(accepted.Result, 0) << accepted;
    // The limit is inclusive: a record may fill the buffer to its last word.
    EXPECT_EQ(accepted.Words.size(), size_t(compile_test::kWordCapacity));
}

} // namespace
