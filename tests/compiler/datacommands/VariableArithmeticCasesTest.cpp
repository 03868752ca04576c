// ADDVAR to SHIFTRVAR and NOTVAR: command line to record or message.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using compile_test::BareWord;
using compile_test::ParamTypeMessage;
using T = OperandType;

// The loops below run their checks over this list, so a command added here is covered by them at
// once. NOTVAR is not in it because it takes a single operand and follows different rules for its
// target.
const char* const kTwoOperandCommands[] = {
    "ADDVAR", "SUBTRACTVAR", "MULTIPLYVAR", "DIVIDEVAR", "MODVAR",
    "ORVAR",  "ANDVAR",      "SHIFTLVAR",   "SHIFTRVAR",
};

// The target must be a var, lvar or gvar, apart from the system variable and PARAM cases tested
// below. The operand is far freer: numbers, strings, times, system variables and other resources
// pass. The word high is stored as the integer 1, whereas ON is a keyword and is refused.
TEST(VariableArithmeticCases, TargetAndOperand)
{
    // The first row fixes the actual numbers: two words for var:1, whose number is stored less
    // one, and three for the integer 5. The other rows name operands by their text.
    compile_test::ExpectRows({
        // var:1 then the integer 5, written out.
        {"ADDVAR var:1 5",
         {BareWord(0x00000009), BareWord(0), BareWord(0x00200001), BareWord(5), BareWord(0)}},
        {"subtractvar lvar:2 2.5", {"lvar:2", "2.5"}},
        {"MULTIPLYVAR gvar:3 \"x\"", {"gvar:3", "\"x\""}},
        {"DIVIDEVAR var:1 00:00:01:00", {"var:1", "00:00:01:00"}},
        {"MODVAR var:1 system.hour", {"var:1", "system.hour"}},
        {"ORVAR var:1 anaoutput:2", {"var:1", "anaoutput:2"}},
        // The operand is any classified operand; a PARAM there is not judged.
        {"ANDVAR var:1 param:1", {"var:1", "param:1"}},
        {"SHIFTLVAR var:1 var:2", {"var:1", "var:2"}},
        {"SHIFTRVAR var:1 high", {"var:1", "1"}},
        // Operands after the second give no words.
        {"ADDVAR var:1 2 3", {"var:1", "2"}},
        {"ADDVAR var:1 2 START", {"var:1", "2"}},
        {"ADDVAR", {}, "Missing Variable and Operand"},
        {"ADDVAR var:1", {}, "Missing Operand"},
        {"ADDVAR var:1 ON", {}, "\"ON\" - Invalid Operand"},
        {"SHIFTRVAR var:1 ??", {}, "\"??\" - Invalid Operand"},
        {"ADDVAR 5 var:1", {}, "\"5\" - Invalid Variable or Param"},
        {"ADDVAR anaoutput:1 1", {}, "\"anaoutput:1\" - Invalid Variable or Param"},
        {"ADDVAR START 1", {}, "\"START\" - Invalid Variable or Param"},
        {"ADDVAR nothing 1", {}, "\"nothing\" - Invalid Variable or Param"},
    });
}

// A system variable as target passes two tests: it must be system.mediapath, and the command must
// add or subtract. SHIFTLVAR system.year fails both and gets the message about the variable, so
// that test decides first.
TEST(VariableArithmeticCases, MediaPathOnlyByAddingOrSubtracting)
{
    // In the first row var:3 ends in 0x00020000, which is its number less one in the upper 16
    // bits.
    compile_test::ExpectRows({
        {"SUBTRACTVAR system.mediapath var:3",
         {BareWord(0x00000010), BareWord(0x00130000), BareWord(0x00000009), BareWord(0x00020000)}},
        {"ADDVAR system.mediapath \"\\clips\"", {"system.mediapath", "\"\\clips\""}},
        {"MULTIPLYVAR system.mediapath 2",
         {},
         "\"system.mediapath\" - Invalid Operand on system.mediapath:  Only AddVar and "
         "SubtractVar supported"},
        {"ADDVAR system.hour 1",
         {},
         "\"system.hour\" - Invalid System Variable: Only system.mediapath supported"},
        {"SHIFTLVAR system.year 1",
         {},
         "\"system.year\" - Invalid System Variable: Only system.mediapath supported"},
    });
    // Of the nine commands, the seven that neither add nor subtract must give the same refusal.
    for (const char* command : kTwoOperandCommands) {
        // The names are plain character pointers, so they are wrapped in std::string to compare
        // text instead of addresses.
        if (std::string(command) == "ADDVAR" || std::string(command) == "SUBTRACTVAR")
            continue;
        compile_test::ExpectRow(
            {std::string(command) + " system.mediapath 1",
             {},
             "\"system.mediapath\" - Invalid Operand on system.mediapath:  Only "
             "AddVar and SubtractVar supported"});
    }
}

TEST(VariableArithmeticCases, ParamTarget)
{
    // A PARAM target is judged by its callers alone: a caller's system
    // variable passes under every command, without the media-path rule.
    for (const char* command : kTwoOperandCommands)
        compile_test::ExpectRow(
            {std::string(command) + " param:1 2", {"param:1", "2"}, "", {T::SystemVariable}});
    // At least one caller must pass a listed type, so a task with no caller fails. This differs
    // from the operand position, where ANDVAR var:1 param:1 passes without any caller.
    compile_test::ExpectRows({
        {"ADDVAR param:1 2", {"param:1", "2"}, "", {T::LVar}},
        {"ADDVAR param:1 2", {"param:1", "2"}, "", {T::Param}},
        // One caller with a listed type suffices.
        {"ADDVAR param:1 2", {"param:1", "2"}, "", {T::Integer, T::GVar}},
        {"ADDVAR param:1 2", {}, ParamTypeMessage("param:1"), {T::Integer}},
        {"ADDVAR param:1 2", {}, ParamTypeMessage("param:1")},
    });
}

// NOTVAR changes its one variable in place and needs no operand; a second variable on the line
// adds no words. Its messages are its own, and even system.mediapath is refused, both written out
// and through a PARAM.
TEST(VariableArithmeticCases, NotVar)
{
    compile_test::ExpectRows({
        {"NOTVAR var:1", {"var:1"}},
        {"notvar lvar:2", {"lvar:2"}},
        {"NOTVAR gvar:3", {"gvar:3"}},
        {"NOTVAR var:1 var:2", {"var:1"}},
        {"NOTVAR", {}, "Missing Variable"},
        {"NOTVAR anaoutput:1", {}, "\"anaoutput:1\" - Invalid Variable"},
        {"NOTVAR system.mediapath", {}, "\"system.mediapath\" - Invalid Variable"},
        {"NOTVAR 5", {}, "\"5\" - Invalid Variable"},
        {"NOTVAR END", {}, "\"END\" - Invalid Variable"},
        {"NOTVAR param:1", {"param:1"}, "", {T::GVar}},
        // Unlike the two-operand commands, NOTVAR takes no system variable.
        {"NOTVAR param:1", {}, ParamTypeMessage("param:1"), {T::SystemVariable}},
        {"NOTVAR param:1", {}, ParamTypeMessage("param:1")},
    });
}

} // namespace
