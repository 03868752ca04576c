// A task's command list with its index map, and the deletion of subtrees.
#include "document/Task.h"
#include "TaskTreeSupport.h"
#include "document/Command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A task with the commands "c0", "c1", "c2" (their command texts as typed).
std::unique_ptr<CTask> TaskWithThreeCommands()
{
    auto task = std::make_unique<CTask>();
    // The cast matters: '0' + i is an int, and only as a char is it appended as the digit.
    for (int i = 0; i < 3; ++i)
        task->AppendCommand()->Command.SetText(CString("c") + char('0' + i));
    return task;
}

std::string Labels(const CTask& task)
{
    std::string labels;
    for (int i = 0; i < task.GetCommandCount(); ++i) {
        const CString& text = task.GetCommandAt(i)->Command.OriginalText;
        // An inserted command starts with an empty text and is shown as "new". An appended one
        // starts as "None", so it needs a text of its own to be told apart in these lists.
        labels += (labels.empty() ? "" : " ") + std::string(text.IsEmpty() ? "new" : text);
    }
    return labels;
}

// Every way of walking the list agrees with Commands: the index map, the
// next and previous steps, the positions and the owner.
void ExpectConsistent(const CTask& task)
{
    // Equal counts, together with a right entry for each command in the loop, leave no room for a
    // stale entry of a removed command.
    ASSERT_EQ(task.CommandIndex.GetCount(), task.GetCommandCount());
    // Null asks for the first command. After that each step starts from the result of the step
    // before, so the walk is tested as a chain and not only step by step.
    const CCommand* walked = nullptr;
    for (int i = 0; i < task.GetCommandCount(); ++i) {
        const CCommand* command = task.GetCommandAt(i);
        // No command has position -1, so a lookup that fails cannot pass the comparison by
        // accident.
        int mapped = -1;
        EXPECT_TRUE(task.CommandIndex.Lookup(command, mapped));
        EXPECT_EQ(mapped, i);
        EXPECT_EQ(command->Task, &task);
        walked = task.GetNextCommand(walked);
        EXPECT_EQ(walked, command) << "next step " << i;
        // For the first command GetCommandAt(-1) gives null, which is also the right answer for
        // the step back from it.
        EXPECT_EQ(task.GetPrevCommand(command), task.GetCommandAt(i - 1)) << "prev step " << i;
    }
    // Here walked is the last command, or still null for an empty task; in both cases nothing may
    // follow.
    EXPECT_EQ(task.GetNextCommand(walked), nullptr);
}

TEST(TaskCommands, NewCommandsCarryTheirCreatorsTexts)
{
    CTask task;
    // The two ways of creating a command start it with different texts: appending gives "0" and
    // "None", inserting gives "00:00:00:01" and an empty command.
    const CCommand* appended = task.AppendCommand();
    EXPECT_STREQ(appended->Time.OriginalText, "0");
    EXPECT_STREQ(appended->Command.OriginalText, "None");
    EXPECT_TRUE(appended->Visible);
    EXPECT_FALSE(appended->Remarked || appended->Selected || appended->ExpandedDetails ||
                 appended->CollapsedLabel);

    const CCommand* inserted = task.InsertCommandAfter(nullptr);
    EXPECT_STREQ(inserted->Time.OriginalText, "00:00:00:01");
    EXPECT_STREQ(inserted->Command.OriginalText, "");
    EXPECT_EQ(task.GetCommandAt(0), inserted);
    ExpectConsistent(task);
}

// A command keeps its texts as typed, trimmed as the tokeniser takes them.
TEST(TaskCommands, TextsAreKeptTrimmed)
{
    // The constructor keeps the blanks around the text and SetText removes them, including tabs
    // and line ends. The double blank inside the quotes and the trailing note stay.
    CCommandText text("  as constructed ");
    EXPECT_STREQ(text.OriginalText, "  as constructed ");
    EXPECT_STREQ(text.SetText(" \tSET VAR:1 \"a  b\" // note \r\n").OriginalText,
                 "SET VAR:1 \"a  b\" // note");
}

TEST(TaskCommands, InsertAfterPutsTheCommandInPlace)
{
    struct Case
    {
        int after; // position of the command to insert after; -1 null, 9 a foreign command
        const char* order;
    };
    const Case cases[] = {
        {-1, "new c0 c1 c2"}, {0, "c0 new c1 c2"}, {1, "c0 c1 new c2"},
        {2, "c0 c1 c2 new"},  {9, "c0 c1 c2"},
    };
    for (const Case& c : cases) {
        auto task = TaskWithThreeCommands();
        CTask other;
        // Position -1 needs no branch of its own, because GetCommandAt answers it with null, and
        // null means the front of the list.
        const CCommand* after = c.after == 9 ? other.AppendCommand() : task->GetCommandAt(c.after);
        const CCommand* inserted = task->InsertCommandAfter(after);
        // A command of another task is refused with null and the list stays as it was; it is not
        // treated like the null that inserts at the front.
        EXPECT_EQ(inserted == nullptr, c.after == 9) << c.after;
        EXPECT_EQ(Labels(*task), c.order) << c.after;
        ExpectConsistent(*task);
    }
}

TEST(TaskCommands, RemoveTakesOnlyItsOwnCommands)
{
    struct Case
    {
        int position; // -1 null, 9 a foreign command
        bool removed;
        const char* order;
    };
    // Removing c0 moves c1 to position 0 and c2 to position 1, so the index map has to be
    // renumbered behind the gap. ExpectConsistent checks this after each case.
    const Case cases[] = {
        {-1, false, "c0 c1 c2"}, {9, false, "c0 c1 c2"}, {0, true, "c1 c2"},
        {1, true, "c0 c2"},      {2, true, "c0 c1"},
    };
    for (const Case& c : cases) {
        auto task = TaskWithThreeCommands();
        CTask other;
        CCommand* command =
            c.position == 9 ? other.AppendCommand() : task->GetCommandAt(c.position);
        EXPECT_EQ(task->RemoveCommand(command) != FALSE, c.removed) << c.position;
        EXPECT_EQ(Labels(*task), c.order) << c.position;
        ExpectConsistent(*task);
    }
}

TEST(TaskCommands, NavigationStopsAtTheEndsAndAtForeignCommands)
{
    CTask empty;
    EXPECT_EQ(empty.GetNextCommand(nullptr), nullptr);
    EXPECT_EQ(empty.GetLastCommand(), nullptr);

    auto task = TaskWithThreeCommands();
    CTask other;
    const CCommand* foreign = other.AppendCommand();
    // 42 is no position in a list of three, so a failed search that wrote to it would show.
    int position = 42;
    EXPECT_EQ(task->GetCommandAt(-1), nullptr);
    EXPECT_EQ(task->GetCommandAt(3), nullptr);
    EXPECT_EQ(task->GetNextCommand(task->GetLastCommand()), nullptr);
    EXPECT_EQ(task->GetPrevCommand(task->GetCommandAt(0)), nullptr);
    EXPECT_EQ(task->GetNextCommand(foreign), nullptr);
    EXPECT_EQ(task->GetPrevCommand(foreign), nullptr);
    // Null is not symmetric: the step forward from null gives the first command, the step back
    // from null gives nothing.
    EXPECT_EQ(task->GetPrevCommand(nullptr), nullptr);
    EXPECT_FALSE(task->IndexOfCommand(foreign, position));
    EXPECT_EQ(position, 42) << "a failed search leaves the position alone";
    EXPECT_FALSE(task->ContainsCommand(nullptr));
    EXPECT_TRUE(task->IndexOfCommand(task->GetLastCommand(), position));
    EXPECT_EQ(position, 2);
}

TEST(TaskCommands, EditsKeepTheIndexMapRightThroughASequence)
{
    // The list goes from c0 c1 c2 to c0 c1 new c2, then c1 new c2, new c1 new c2, new c1 new, and
    // at last new c1 new end. Each edit works on the positions left by the one before, so an error
    // in the map would carry on to the final check.
    auto task = TaskWithThreeCommands();
    task->InsertCommandAfter(task->GetCommandAt(1));
    task->RemoveCommand(task->GetCommandAt(0));
    task->InsertCommandAfter(nullptr);
    task->RemoveCommand(task->GetLastCommand());
    task->AppendCommand()->Command.SetText("end");
    EXPECT_EQ(Labels(*task), "new c1 new end");
    ExpectConsistent(*task);

    task->RemoveAllCommands();
    EXPECT_EQ(task->GetCommandCount(), 0);
    EXPECT_TRUE(task->CommandIndex.IsEmpty());
}

TEST(TaskSubtree, DeletingAVeryDeepTreeDoesNotExhaustTheStack)
{
    // A chain this deep overflowed the stack when every level was one call deeper.
    constexpr int kDepth = 300000;
    // Only the root has an owner here. The tasks below hang on FirstChild alone, so the root's
    // destructor has to free them.
    auto root = std::make_unique<CTask>();
    CTask* parent = root.get();
    for (int i = 0; i < kDepth; ++i) {
        CTask* child = new CTask;
        child->Parent = parent;
        parent->FirstChild = child;
        // With a command in each task, the deletion has a command list to free at each level too.
        child->AppendCommand();
        parent = child;
    }
    root.reset();
    SUCCEED();
}

TEST(TaskSubtree, DeletingAWideAndDeepTreeFreesEveryTask)
{
    // Under the sanitizers of the host build a missed or doubled deletion shows here.
    std::vector<OutlineLine> outline;
    // The depths run 0 to 6 and start over, which gives 29 top-level tasks, each with a chain
    // below it. The last chain stops at depth 3, because 200 is 28 times 7 plus 4.
    for (int i = 0; i < 200; ++i)
        outline.push_back({i % 7, "t"});
    std::vector<CTask*> tasks;
    auto root = std::make_unique<CTask>();
    root->FirstChild = BuildOutline(outline, tasks);
    // BuildOutline leaves Parent null at its top level. These tasks now hang below root, so their
    // Parent must say so before the deletion relies on the links.
    for (CTask* task = root->FirstChild; task != nullptr; task = task->NextSibling)
        task->Parent = root.get();
    root.reset();
    SUCCEED();
}

} // namespace
