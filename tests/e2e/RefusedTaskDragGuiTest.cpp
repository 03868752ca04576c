// A drag of a task in the real quivane.exe's task tree that ends without a
// move (released outside the tree, so the drop is refused): the line that
// showed where the task would land goes with the drag, and the tree looks as
// it did before it.
#include "tests/e2e/ProgramOnShow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

std::string ShowPath()
{
    return TestFolder("QuivaneRefusedTaskDrag") + "tasks.qvs";
}

void WriteShow(const std::string& path)
{
    std::string tasks = "<Tasks>\r\n";
    for (const char* name : {"Intro", "Middle", "Outro"})
        tasks += TaskWithoutCommands(name);
    WriteShowFile(path, tasks + "</Tasks>\r\n");
}

bool SamePixels(const std::vector<RGBQUAD>& a, const std::vector<RGBQUAD>& b)
{
    if (a.size() != b.size() || a.empty())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].rgbRed != b[i].rgbRed || a[i].rgbGreen != b[i].rgbGreen ||
            a[i].rgbBlue != b[i].rgbBlue)
            return false;
    return true;
}

class RefusedTaskDrag : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath()));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
    }

    RECT ItemRect(const std::string& text)
    {
        const TreeItem* item = nullptr;
        const auto items = m_program.TreeItems(TaskTree());
        item = FindItem(items, text);
        return item != nullptr ? m_program.TreeItemRect(TaskTree(), item->handle) : RECT{};
    }

    // What the screen shows of the tree, once two looks in a row agree.
    static std::vector<RGBQUAD> SettledTreePixels()
    {
        RECT client = {};
        ::GetClientRect(TaskTree(), &client);
        std::vector<RGBQUAD> last;
        std::vector<RGBQUAD> now;
        Wait([&] {
            now = ScreenPixels(TaskTree(), client);
            const bool same = SamePixels(now, last);
            last = now;
            return same;
        });
        return now;
    }

    // Presses on one point of the tree, moves in steps to the second (where
    // the drag shows its line, once the tree holds the mouse) and on to the
    // third, and releases there. Points in the tree's client coordinates.
    static bool DragThrough(POINT from, POINT over, POINT to,
                            const std::function<void()>& whileOver)
    {
        constexpr int kSteps = 8;
        HWND tree = TaskTree();
        for (POINT* point : {&from, &over, &to})
            ::ClientToScreen(tree, point);
        gui::MoveMouseTo(from);
        gui::SendMouseAt(from, MOUSEEVENTF_LEFTDOWN);
        for (int step = 1; step <= kSteps; ++step)
            gui::MoveMouseTo(POINT{from.x + (over.x - from.x) * step / kSteps,
                                   from.y + (over.y - from.y) * step / kSteps});
        const bool dragging = Wait([tree] { return CaptureOf(tree) == tree; });
        gui::MoveMouseTo(POINT{over.x + 1, over.y});
        gui::MoveMouseTo(over);
        whileOver();
        for (int step = 1; step <= kSteps; ++step)
            gui::MoveMouseTo(POINT{over.x + (to.x - over.x) * step / kSteps,
                                   over.y + (to.y - over.y) * step / kSteps});
        gui::SendMouseAt(to, MOUSEEVENTF_LEFTUP);
        return dragging;
    }
};

TEST_F(RefusedTaskDrag, TheInsertLineGoesWithADragReleasedOutsideTheTree)
{
    ASSERT_TRUE(ClickTreeItem("Intro"));
    ASSERT_TRUE(Wait([] { return TreeText().find("Intro") != std::string::npos; }));
    const std::vector<RGBQUAD> before = SettledTreePixels();

    const RECT intro = ItemRect("Intro");
    const RECT outro = ItemRect("Outro");
    RECT client = {};
    ::GetClientRect(TaskTree(), &client);
    // Over Outro first, where the line shows, then out of the tree.
    const POINT from{(intro.left + intro.right) / 2, (intro.top + intro.bottom) / 2};
    const POINT over{(outro.left + outro.right) / 2, (outro.top + outro.bottom) / 2};
    // The line shows below Outro, right of its label, while the drag is there.
    const RECT below{outro.right + 4, outro.bottom - 2, client.right - 2, outro.bottom + 2};
    const auto belowBefore = ScreenPixels(TaskTree(), below);
    bool lineShown = false;
    ASSERT_TRUE(DragThrough(from, over, POINT{client.right + 120, over.y}, [&] {
        lineShown = Wait([&] { return !SamePixels(ScreenPixels(TaskTree(), below), belowBefore); });
    }));
    EXPECT_TRUE(lineShown) << "no line showed where the task would land";
    ASSERT_TRUE(Wait([] { return CaptureOf(TaskTree()) != TaskTree(); })) << "the drag did not end";

    std::vector<RGBQUAD> after;
    EXPECT_TRUE(Wait([&] {
        after = ScreenPixels(TaskTree(), client);
        return SamePixels(after, before);
    })) << "the tree still shows something of the drag";
    EXPECT_EQ(TreeText(), "Administrator\n  Intro\n  Middle\n  Outro\n  Click to add a task\n");
}

} // namespace
