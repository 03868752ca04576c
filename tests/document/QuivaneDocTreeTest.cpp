// The document's task tree: walks, search, insertion and deletion.
#include "DocumentTestSupport.h"
#include "document/Command.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using TaskTree = FixtureDocument;

// A null task becomes the text "null", so the tables below can hold plain strings for both tasks
// and missing ones, and a failed expectation prints a name instead of an address.
std::string NameOf(const CTask* task)
{
    return task != nullptr ? task->Name.GetString() : "null";
}

TEST_F(TaskTree, PreOrderWalksGoBothWays)
{
    // The fixture is A ( B ( D E ) C ) F ( G ). Forward from E the walk climbs to B and takes its
    // sibling C. Backward from C it lands on E, the last task in B's subtree, and not on the
    // sibling B itself.
    const std::map<std::string, std::pair<std::string, std::string>> steps = {
        // task: {next, previous}
        {"A", {"B", "null"}}, {"B", {"D", "A"}}, {"D", {"E", "B"}},    {"E", {"C", "D"}},
        {"C", {"F", "E"}},    {"F", {"G", "C"}}, {"G", {"null", "F"}},
    };
    for (const auto& [name, expected] : steps) {
        EXPECT_EQ(NameOf(Document->GetNextTask(Task(name.c_str()))), expected.first) << name;
        EXPECT_EQ(NameOf(Document->GetPrevTask(Task(name.c_str()))), expected.second) << name;
    }
    // With null as the start, both directions answer with the first task; the backward walk does
    // not begin at the last one.
    EXPECT_EQ(NameOf(Document->GetNextTask(nullptr)), "A");
    EXPECT_EQ(NameOf(Document->GetPrevTask(nullptr)), "A");
    // G is last in pre-order although it is a child, while the last top-level task is its parent
    // F.
    EXPECT_EQ(NameOf(Document->GetLastTask()), "G");
    EXPECT_EQ(NameOf(Document->GetLastTopLevelTask()), "F");
}

TEST(EmptyShow, WalksFindNothing)
{
    CQuivaneDoc document;
    EXPECT_EQ(document.GetNextTask(nullptr), nullptr);
    EXPECT_EQ(document.GetPrevTask(nullptr), nullptr);
    EXPECT_EQ(document.GetLastTask(), nullptr);
    EXPECT_EQ(document.GetLastTopLevelTask(), nullptr);
    EXPECT_FALSE(document.ContainsTask(nullptr));
    // An empty show gives 0 as well, so a result of 0 alone does not tell a caller that the name
    // was found.
    EXPECT_EQ(document.FindTaskIndex("New Task"), 0);
}

TEST_F(TaskTree, FindTaskIndexCountsInPreOrder)
{
    // The names now run A B D E D F G. The search for "D" has to give 2, the earlier of positions
    // 2 and 4.
    Task("C")->Name = "D"; // a second "D", later in pre-order
    struct Case
    {
        const char* name;
        int index;
    };
    const Case cases[] = {
        {"A", 0},       {"B", 1}, {"D", 2}, {"E", 3},
        {"G", 6},       {"d", 0}, // case counts: no match, the same 0 as a match on the first task
        {"missing", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Document->FindTaskIndex(c.name), c.index) << c.name;
}

TEST_F(TaskTree, ContainsOnlyTasksOfTheTree)
{
    for (CTask* task : Tasks)
        EXPECT_TRUE(Document->ContainsTask(task)) << NameOf(task);
    // A default-constructed task has no links into the tree, so membership has to be decided by
    // the task's identity.
    CTask foreign;
    EXPECT_FALSE(Document->ContainsTask(&foreign));
    EXPECT_FALSE(Document->ContainsTask(nullptr));
}

TEST_F(TaskTree, InsertLinksTheNewTaskInPlace)
{
    struct Case
    {
        const char* parent; // fixture name, "" for null, "?" for a task outside the tree
        const char* after;
        const char* order; // the new task is N
    };
    // The task to insert after outranks the parent: F with B puts N behind B's whole subtree, as a
    // child of A. With a parent alone N becomes its first child, and with neither it becomes the
    // first top-level task. Inserting after F or after G reads the same in pre-order, once at top
    // level and once below F.
    const Case cases[] = {
        {"", "", "N A B D E C F G"},  {"B", "", "A B N D E C F G"},  {"D", "", "A B D N E C F G"},
        {"", "E", "A B D E N C F G"}, {"F", "B", "A B D E N C F G"}, {"", "F", "A B D E C F G N"},
        {"", "G", "A B D E C F G N"}, {"?", "", "A B D E C F G"},    {"", "?", "A B D E C F G"},
    };
    for (const Case& c : cases) {
        // Earlier cases leave their N in the tree, so each case starts from a new fixture. The
        // names are resolved after this, when Task finds the tasks of the new tree.
        Rebuild();
        CTask foreign;
        // The empty name is tested first, then "?", and only the remaining names reach the
        // fixture's lookup.
        auto resolve = [&](const char* name) {
            return *name == '\0' ? nullptr : *name == '?' ? &foreign : Task(name);
        };
        // A compiled copy and a cleared modified flag are set up before the insertion, so that
        // what it does to either can be seen afterwards.
        const BYTE image[] = {1, 2, 3};
        Document->SetCompiledCopy(image, sizeof(image));
        Document->SetModifiedFlag(FALSE);

        CTask* inserted = Document->InsertTask(resolve(c.parent), resolve(c.after));
        const bool refused = *c.parent == '?' || *c.after == '?';
        ASSERT_EQ(inserted == nullptr, refused) << c.parent << "/" << c.after;
        if (inserted != nullptr) {
            EXPECT_STREQ(inserted->Name, "New Task");
            EXPECT_EQ(inserted->FirstChild, nullptr);
            inserted->Name = "N";
        }
        EXPECT_EQ(Names(), c.order) << c.parent << "/" << c.after;
        EXPECT_EQ(LinkFaults(Document->FirstTask), "") << c.parent << "/" << c.after;
        // An accepted insertion marks the show modified and drops the compiled copy, its length
        // and its pointer together. A refused one leaves all three as they were.
        EXPECT_EQ(Document->IsModified() != FALSE, !refused);
        EXPECT_EQ(Document->CompiledLength == 0, !refused);
        EXPECT_EQ(Document->CompiledCopy == nullptr, !refused);
    }
}

TEST(EmptyShow, EachInsertWithoutPlaceBecomesTheFirstTask)
{
    CQuivaneDoc document;
    // With null for both places the new task goes in front of what is there, so the second
    // insertion pushes the first task back to second place.
    CTask* first = document.InsertTask(nullptr, nullptr);
    EXPECT_EQ(document.FirstTask, first);
    CTask* second = document.InsertTask(nullptr, nullptr);
    EXPECT_EQ(document.FirstTask, second);
    EXPECT_EQ(second->NextSibling, first);
    EXPECT_EQ(first->PrevSibling, second);
    EXPECT_EQ(LinkFaults(document.FirstTask), "");
}

TEST_F(TaskTree, DeleteSubtreeUnlinksAndClearsTheCurrentTasksInIt)
{
    struct Case
    {
        const char* task; // "" null, "?" a task outside the tree
        bool deleted;
        const char* order;
        const char* pane0; // current tasks afterwards; both start as D and F
        const char* pane1;
    };
    // A current task is cleared if it is the deleted task or lies below it. Deleting A takes D
    // along and empties pane 0, while deleting G leaves pane 1 on its parent F.
    const Case cases[] = {
        {"B", true, "A C F G", "null", "F"},     {"A", true, "F G", "null", "F"},
        {"D", true, "A B E C F G", "null", "F"}, {"E", true, "A B D C F G", "D", "F"},
        {"F", true, "A B D E C", "D", "null"},   {"G", true, "A B D E C F", "D", "F"},
        {"?", false, "A B D E C F G", "D", "F"}, {"", false, "A B D E C F G", "D", "F"},
    };
    for (const Case& c : cases) {
        Rebuild();
        ASSERT_TRUE(Document->SetCurrentTask(0, Task("D")));
        ASSERT_TRUE(Document->SetCurrentTask(1, Task("F")));
        // Cleared only after the current tasks are set, so the check at the end of the case sees
        // the effect of the deletion alone.
        Document->SetModifiedFlag(FALSE);
        // A lone task looks like a first top-level task: it must not become FirstTask.
        CTask foreign;
        CTask* task = *c.task == '\0' ? nullptr : *c.task == '?' ? &foreign : Task(c.task);

        EXPECT_EQ(Document->DeleteTaskSubtree(task) != FALSE, c.deleted) << c.task;
        EXPECT_EQ(Names(), c.order) << c.task;
        EXPECT_EQ(LinkFaults(Document->FirstTask), "") << c.task;
        EXPECT_EQ(NameOf(Document->GetCurrentTask(0)), c.pane0) << c.task;
        EXPECT_EQ(NameOf(Document->GetCurrentTask(1)), c.pane1) << c.task;
        EXPECT_FALSE(Document->IsModified()) << "the caller marks the show modified";
    }
}

TEST_F(TaskTree, DeletingEverythingClearsTheCurrentTasks)
{
    ASSERT_TRUE(Document->SetCurrentTask(0, Task("G")));
    Document->DeleteAllTasks();
    EXPECT_EQ(Document->FirstTask, nullptr);
    EXPECT_EQ(Document->GetCurrentTask(0), nullptr);
    // The document stays usable after the deletion: the next insertion starts a new tree.
    EXPECT_EQ(Document->InsertTask(nullptr, nullptr), Document->FirstTask);
}

// Links a chain of depth tasks below parent, as a reader would; returns the deepest.
CTask* LinkChain(CTask* parent, int depth)
{
    for (int i = 0; i < depth; ++i) {
        CTask* child = new CTask;
        child->Parent = parent;
        // This overwrites FirstChild, so the starting task must have no children, or they would be
        // lost. The tests pass the leaves E and G. The new tasks belong to the tree and go with
        // its deletion.
        parent->FirstChild = child;
        parent = child;
    }
    return parent;
}

TEST_F(TaskTree, DeepSubtreesAreDeletedWithoutExhaustingTheStack)
{
    constexpr int kDepth = 300000;
    // The current task is the deepest one of the chain, so clearing it below B has to work across
    // the full depth as well.
    EXPECT_TRUE(Document->SetCurrentTask(1, LinkChain(Task("E"), kDepth)));
    EXPECT_TRUE(Document->DeleteTaskSubtree(Task("B")));
    EXPECT_EQ(Names(), "A C F G");
    EXPECT_EQ(Document->GetCurrentTask(1), nullptr);

    // The same depth again for the other way of deleting, which takes the whole tree instead of
    // one subtree.
    LinkChain(Task("G"), kDepth);
    Document->DeleteAllTasks();
    EXPECT_EQ(Document->FirstTask, nullptr);
}

} // namespace
