// CALL, REMOVETRIGGERS and TABLEGOTO: command line to record or message.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

namespace {

using compile_test::ParamTypeMessage;
using T = OperandType;

TEST(TaskFlowCases, Call)
{
    compile_test::ExpectRows({
        {"CALL task:2 5 \"x\" var:1", {"task:2", "5", "\"x\"", "var:1"}},
        {"CALL task:2", {"task:2"}},
        {"CALL", {}, "Missing Resource(s)"},
        {"CALL var:1", {}, "\"var:1\" - Invalid Task"},
        {"CALL ??", {}, "\"??\" - Invalid Task"},
        {"CALL task:2 5 start", {}, "\"start\" - Invalid Resource"},
        {"CALL task:2 ??", {}, "\"??\" - Invalid Resource"},
        {"CALL param:1 5", {"param:1", "5"}, "", T::Task},
        {"CALL param:1 5", {}, ParamTypeMessage("param:1"), T::Var},
        {"CALL param:1", {}, ParamTypeMessage("param:1")},
    });
}

// The whole-program form stores the single word 1, whether "all" is written or left out. With a
// task given, later operands are dropped: var:1 does not reach the record.
TEST(TaskFlowCases, RemoveTriggers)
{
    compile_test::ExpectRows({
        {"REMOVETRIGGERS", {"1"}},
        {"REMOVETRIGGERS all", {"1"}},
        {"REMOVETRIGGERS ALL", {"1"}},
        {"REMOVETRIGGERS task:3 var:1", {"task:3"}},
        {"REMOVETRIGGERS var:1", {}, "\"var:1\" - Invalid Task"},
        {"REMOVETRIGGERS ??", {}, "\"??\" - Invalid Task"},
        {"REMOVETRIGGERS stop", {}, "\"stop\" - Invalid Task"},
        {"REMOVETRIGGERS param:1", {"param:1"}, "", T::Task},
        {"REMOVETRIGGERS param:1", {}, ParamTypeMessage("param:1"), T::Var},
    });
}

TEST(TaskFlowCases, RemoveTriggersOfAllTasksSharesOneRecord)
{
    // The three lines go through one fixture because the test compares records within one compiled
    // image.
    compile_test::CompileFixture f;
    const auto bare = f.Compile("REMOVETRIGGERS", 0, 0);
    const auto all = f.Compile("REMOVETRIGGERS all", 0, 1);
    const auto capitals = f.Compile("REMOVETRIGGERS ALL", 0, 2);
    // Checked first, since equal record values would prove nothing if the commands had been
    // refused.
    ASSERT_TRUE(bare.Stored && all.Stored && capitals.Stored);
    EXPECT_EQ(all.Record, bare.Record);
    EXPECT_EQ(capitals.Record, bare.Record);
}

// Just the variable is stored. The label or number after it is accepted and left out of the words.
TEST(TaskFlowCases, TableGoto)
{
    compile_test::ExpectRows({
        {"TABLEGOTO var:1 label", {"var:1"}},
        {"TABLEGOTO lvar:2 7", {"lvar:2"}},
        {"TABLEGOTO gvar:3", {"gvar:3"}},
        {"TABLEGOTO", {}, "Missing Variable"},
        {"TABLEGOTO 5", {}, "\"5\" - Invalid Variable"},
        {"TABLEGOTO ??", {}, "\"??\" - Invalid Variable"},
        {"TABLEGOTO param:1", {"param:1"}, "", T::LVar},
        {"TABLEGOTO param:1", {}, ParamTypeMessage("param:1"), T::Integer},
    });
}

TEST(TaskFlowCases, CallArgumentsNeverOverrunTheWordBuffer)
{
    // The task's two words and 255 variables fill the buffer; the next is refused.
    compile_test::CompileFixture f;
    const auto full =
        f.Compile(compile_test::LineWithOperands("CALL task:1", "var:", 255).c_str(), 0, 0);
    EXPECT_EQ(full.Result, 0) << full;
    // One more variable would need words 513 and 514, so the command is refused whole and the
    // message names var:256.
    const auto over =
        f.Compile(compile_test::LineWithOperands("CALL task:1", "var:", 256).c_str(), 0, 1);
    EXPECT_EQ(over.Result, 2) << over;
    EXPECT_EQ(over.Message, compile_test::BufferFullMessage("var:256"));
    EXPECT_FALSE(over.Stored);
}

} // namespace
