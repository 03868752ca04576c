// The task tree of a long show while it runs: the stand-in show server sends
// task states for the tasks shown in the command panes, and the tree keeps
// the place, the selection and the expanded items the user gave it; a real
// change to the tasks rebuilds it in the same place.
#include <winsock2.h>

#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "document/Task.h"
#include "tests/editor/tasktree/TaskTreeOnServer.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kShowTasks = 320;
// 0-based pre-order positions, which are also the ids the server names them by.
constexpr int kSelectedPosition = 210;
constexpr int kOtherPosition = 5;
constexpr int kStatesEach = 50;
constexpr DWORD kWaitMs = 15000;

// Counts the task-state updates that reach the show's views.
class CStateUpdateCounter : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        if (hint == kHintTaskState)
            ++m_updates;
    }
    int m_updates = 0;
};

// What the user sees of the tree: the first row's task and its row among the
// visible items, the selected tasks, the expanded tasks.
struct TreeLook
{
    const CTask* FirstVisible = nullptr;
    int FirstVisibleRow = -1;
    std::vector<const CTask*> Selected;
    std::set<const CTask*> Expanded;

    bool operator==(const TreeLook&) const = default;
};

class TaskStateTest : public TaskTreeOnServerTest
{
protected:
    void SetUp() override
    {
        TaskTreeOnServerTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Show().AddView(&m_counter);
        LoadShow();
    }

    void TearDown() override
    {
        Show().RemoveView(&m_counter);
        TaskTreeOnServerTest::TearDown();
    }

    // The generated show of acts with their scenes, every act expanded but
    // the first, as the show file stores it.
    void LoadShow()
    {
        ShowSize size;
        size.Tasks = kShowTasks;
        size.Commands = kShowTasks * 3;
        size.Aliases = 10;
        size.FileNameLength = 12;
        LoadGeneratedShow(Show(), GenerateShow(size));
        bool firstParent = true;
        for (CTask* task = Show().GetFirstTask(); task != nullptr;
             task = Show().GetNextTask(task)) {
            const bool parent = task->FirstChild != nullptr;
            task->Expanded = parent && !firstParent;
            firstParent = firstParent && !parent;
        }
        Rebuild();
    }

    CTask* TaskAt(int position)
    {
        CTask* task = Show().GetFirstTask();
        for (int i = 0; i < position && task != nullptr; ++i)
            task = Show().GetNextTask(task);
        return task;
    }

    CRect LabelOf(const CTask* task)
    {
        CRect label;
        Tree().GetTreeCtrl().GetItemRect(Tree().FindTaskItem(task), &label, TRUE);
        return label;
    }

    // The user scrolls the task into view and clicks it.
    void ScrollToAndSelect(CTask* task)
    {
        HTREEITEM item = Tree().FindTaskItem(task);
        ASSERT_TRUE(item != nullptr);
        Tree().GetTreeCtrl().EnsureVisible(item);
        PumpUntilIdle();
        quivane::test::ClickAt(Tree().m_hWnd, LabelOf(task).CenterPoint());
        ASSERT_TRUE(PumpUntil([&] {
            return Tree().GetSelectedCount() == 1 && Tree().GetFirstSelectedItem() == item &&
                   Show().GetCurrentTask(0) == task;
        }));
    }

    TreeLook Look()
    {
        TreeLook look;
        const CTreeCtrl& tree = Tree().GetTreeCtrl();
        HTREEITEM first = tree.GetFirstVisibleItem();
        look.FirstVisible = Tree().GetItemTask(first);
        look.FirstVisibleRow = 0;
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr && item != first;
             item = tree.GetNextVisibleItem(item))
            ++look.FirstVisibleRow;
        for (HTREEITEM item = Tree().GetFirstSelectedItem(); item != nullptr;
             item = Tree().GetNextSelectedItem(item))
            look.Selected.push_back(Tree().GetItemTask(item));
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr;
             item = Tree().GetNextPreOrderItem(item)) {
            if ((tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0)
                look.Expanded.insert(Tree().GetItemTask(item));
        }
        return look;
    }

    bool InView(const CTask* task)
    {
        CRect row;
        CRect client;
        Tree().GetClientRect(&client);
        return Tree().GetTreeCtrl().GetItemRect(Tree().FindTaskItem(task), &row, FALSE) &&
               row.top >= client.top && row.bottom <= client.bottom;
    }

    // Pixels of the running mark's colour that the screen shows right of the label.
    int RunningMarkPixels(const CTask* task)
    {
        const CRect label = LabelOf(task);
        CRect area(label.right, label.top, label.right + 2 * label.Height(), label.bottom);
        Tree().ClientToScreen(&area);
        int count = 0;
        for (const RGBQUAD& pixel : quivane::test::ScreenPixels(area))
            count += RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue) == kRunningMarkColor;
        return count;
    }

    CStateUpdateCounter m_counter;
};

// The user selects a task far down, F9 starts it, and the server reports its
// state and that of a task no pane shows fifty times each: the tree stays
// where it was, the second command pane is left alone and the selected task
// shows its running mark.
TEST_F(TaskStateTest, ServerStatesLeaveTheTreeAsTheUserSetItAndDrawTheRunningMark)
{
    ASSERT_TRUE(Connect()) << "no login";
    ASSERT_TRUE(m_server.Ok("acks on"));
    CTask* selected = TaskAt(kSelectedPosition);
    CTask* other = TaskAt(kOtherPosition);
    ASSERT_NE(nullptr, selected);
    ASSERT_NE(nullptr, selected->Parent) << "the task sits under an act";
    ScrollToAndSelect(selected);
    ASSERT_FALSE(HasFatalFailure());
    const TreeLook before = Look();
    ASSERT_GT(before.FirstVisibleRow, 150) << "the tree is scrolled far down";
    ASSERT_TRUE(InView(selected));
    const int hiddenPanes = m_pFrame->m_hiddenPanes;

    PressKey(VK_F9);
    const std::string started = "HVX - Task " + selected->Name.Str() + " started";
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const std::string& line : m_host.m_lines)
                if (line == started)
                    return true;
            return false;
        },
        kWaitMs));

    int lastState = 0;
    for (int i = 0; i < kStatesEach; ++i) {
        lastState = i % 7;
        ASSERT_TRUE(m_server.Ok("send-task-state " + std::to_string(kSelectedPosition) + " " +
                                std::to_string(lastState)));
        ASSERT_TRUE(m_server.Ok("send-task-state " + std::to_string(kOtherPosition) + " " +
                                std::to_string(kStatesEach - i)));
    }
    EXPECT_TRUE(PumpUntil([&] { return m_counter.m_updates == kStatesEach; }, kWaitMs))
        << m_counter.m_updates << " of the states reached the views";
    EXPECT_EQ(lastState, selected->ServerState);
    EXPECT_TRUE(selected->Running);
    EXPECT_EQ(kNoServerState, other->ServerState) << "no pane shows the other task";

    EXPECT_TRUE(before == Look()) << "first visible row " << Look().FirstVisibleRow << ", was "
                                  << before.FirstVisibleRow;
    EXPECT_EQ(hiddenPanes, m_pFrame->m_hiddenPanes) << "the second command pane was hidden";
    EXPECT_EQ(selected, Show().GetCurrentTask(0));
    EXPECT_TRUE(PumpUntil([&] { return RunningMarkPixels(selected) > 4; }))
        << "the running mark is not on the screen";
}

// A real change to the tasks rebuilds the tree: the first visible task, the
// items the user expanded or collapsed and the selection in view stay.
TEST_F(TaskStateTest, ARebuildKeepsTheFirstVisibleTaskTheExpandedItemsAndTheSelection)
{
    // The user collapses the second act with the keypad's minus key.
    CTask* secondAct = nullptr;
    for (CTask* task = Show().GetFirstTask(); task != nullptr && secondAct == nullptr;
         task = task->NextSibling)
        if (task->FirstChild != nullptr && task->Expanded)
            secondAct = task;
    ASSERT_NE(nullptr, secondAct);
    ScrollToAndSelect(secondAct);
    ASSERT_FALSE(HasFatalFailure());
    PressKey(VK_SUBTRACT);
    ASSERT_TRUE(PumpUntil([&] {
        return (Tree().GetTreeCtrl().GetItemState(Tree().FindTaskItem(secondAct), TVIS_EXPANDED) &
                TVIS_EXPANDED) == 0;
    }));

    CTask* selected = TaskAt(kSelectedPosition);
    ScrollToAndSelect(selected);
    ASSERT_FALSE(HasFatalFailure());
    const TreeLook before = Look();
    ASSERT_GT(before.FirstVisibleRow, 100) << "the tree is scrolled far down";

    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a task added at the end",
         [&] { AddTask(Show(), nullptr, Show().GetLastTopLevelTask(), "Encore"); }},
        {"a task above the view deleted",
         [&] { ASSERT_TRUE(Show().DeleteTaskSubtree(TaskAt(kOtherPosition))); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        Rebuild();
        const TreeLook after = Look();
        EXPECT_EQ(before.FirstVisible, after.FirstVisible);
        EXPECT_EQ(before.Selected, after.Selected);
        EXPECT_EQ(before.Expanded, after.Expanded);
        EXPECT_TRUE(InView(selected));
    }
}

} // namespace
