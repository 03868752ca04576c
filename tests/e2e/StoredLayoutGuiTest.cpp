// A show's window layout as the real quivane.exe stores it and brings it
// back: the user moves the bottom bars' edge, the edge between the Log and
// Output bars and the edge between the task tree and the command list with
// the mouse, saves, closes the show and opens it again (File | Open, and a
// new start with the show on the command line). Each bar and the tree come
// back within a few pixels of where they were saved; a show without a
// stored layout opens in the default one.
#include "tests/e2e/ProgramOnShow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr UINT kFileOpenCommand = 57601;
constexpr UINT kFileCloseCommand = 57602;
constexpr UINT kFileSaveCommand = 57603;
// How far a restored edge may lie from where it was saved.
constexpr int kTolerance = 4;
// A new frame lays out its default bars from its first size, which differs a
// little when another show's window is open.
constexpr int kDefaultTolerance = 10;
// How far the test moves each edge, well beyond the tolerance.
constexpr int kBottomEdgeMove = 120;
constexpr int kBarEdgeMove = 80;
constexpr int kTreeEdgeMove = 90;

const char* const kBars[] = {"Log", "Output", "Available Commands"};

std::string Folder()
{
    return TestFolder("QuivaneStoredLayout");
}

void WriteShow(const std::string& path)
{
    WriteShowFile(path, "<Tasks>\r\n" + TaskWithCommand("Intro", "00:00:00:01", "ON DIGOUTPUT:1") +
                            "</Tasks>\r\n");
}

// Where the bars and the task tree lie in the show's frame.
using Layout = std::map<std::string, RECT>;

std::string Describe(const Layout& layout)
{
    std::ostringstream text;
    for (const auto& [name, r] : layout)
        text << name << " (" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom
             << ") ";
    return text.str();
}

bool Near(const Layout& a, const Layout& b, int tolerance = kTolerance)
{
    if (a.size() != b.size())
        return false;
    for (const auto& [name, r] : a) {
        const auto other = b.find(name);
        if (other == b.end())
            return false;
        const RECT& s = other->second;
        if (std::abs(r.left - s.left) > tolerance || std::abs(r.top - s.top) > tolerance ||
            std::abs(r.right - s.right) > tolerance || std::abs(r.bottom - s.bottom) > tolerance)
            return false;
    }
    return true;
}

class StoredLayout : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShow(FirstPath()));
        ASSERT_NO_FATAL_FAILURE(WriteShow(SecondPath()));
        ASSERT_NO_FATAL_FAILURE(StartOn(FirstPath()));
    }

    static std::string FirstPath() { return Folder() + "first.qvs"; }
    static std::string SecondPath() { return Folder() + "second.qvs"; }

    void StartOn(const std::string& path)
    {
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(path));
        ASSERT_TRUE(WaitLayoutSettled());
    }

    static HWND Bar(const std::string& title)
    {
        for (HWND hwnd : Descendants(ShowFrame()))
            if (WindowText(hwnd) == title && ::IsWindowVisible(hwnd))
                return hwnd;
        return nullptr;
    }

    // A window's rectangle in the show frame's client coordinates.
    static RECT InFrame(HWND hwnd)
    {
        RECT rect = {};
        ::GetWindowRect(hwnd, &rect);
        ::MapWindowPoints(nullptr, ShowFrame(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    static Layout CurrentLayout()
    {
        Layout layout;
        for (const char* title : kBars)
            if (HWND bar = Bar(title))
                layout[title] = InFrame(bar);
        if (HWND tree = TaskTree())
            layout["task tree"] = InFrame(tree);
        return layout;
    }

    // The layout stays the same over a few reads: the frame has shown itself
    // and laid out its bars.
    static bool WaitLayoutSettled()
    {
        Layout last;
        int same = 0;
        return Wait([&] {
            const Layout now = CurrentLayout();
            same = now.size() == 4 && Near(now, last) ? same + 1 : 0;
            last = now;
            if (same < 3)
                ::Sleep(50);
            return same >= 3;
        });
    }

    // Drags from one point of the show frame's client area to another with
    // the real mouse.
    static void DragInFrame(POINT from, POINT to)
    {
        gui::DragFromTo(ShowFrame(), from, to);
        WaitLayoutSettled();
    }

    void Command(UINT id) { ::PostMessageA(MainWindow(), WM_COMMAND, id, 0); }

    // Changes the show, saves it and waits for the save to end before the
    // file is looked at.
    void SaveEditedShow()
    {
        ASSERT_NO_FATAL_FAILURE(AddTaskWithAddItem("Edited"));
        ASSERT_TRUE(Wait([] { return SaveEnabled(); })) << "the edit did not mark the show";
        Command(kFileSaveCommand);
        ASSERT_TRUE(Wait([] { return !SaveEnabled(); })) << "the save did not end";
    }

    void OpenWithFileOpen(const std::string& path)
    {
        Command(kFileOpenCommand);
        HWND dialog = WaitDialog("Open");
        ASSERT_NE(dialog, nullptr) << "File | Open shows no dialog";
        EnterFileName(dialog, path);
        ASSERT_TRUE(Wait([&] {
            return ShowFrame() != nullptr &&
                   WindowText(ShowFrame()).find(path.substr(path.rfind('\\') + 1)) !=
                       std::string::npos &&
                   TaskTree() != nullptr;
        })) << path
            << " did not open";
        ASSERT_TRUE(WaitLayoutSettled());
    }
};

TEST_F(StoredLayout, BarsAndTreeComeBackWhereTheyWereSavedAfterOpenAndRestart)
{
    const Layout initial = CurrentLayout();
    ASSERT_EQ(initial.size(), 4u) << Describe(initial);
    const RECT log = initial.at("Log");
    const RECT tree = initial.at("task tree");

    // The edge above the bottom bars, the edge between the Log and Output
    // bars, and the edge right of the task tree.
    DragInFrame(POINT{log.left + 60, log.top - 4},
                POINT{log.left + 60, log.top - 4 - kBottomEdgeMove});
    const RECT raisedLog = CurrentLayout().at("Log");
    DragInFrame(POINT{raisedLog.right + 4, (raisedLog.top + raisedLog.bottom) / 2},
                POINT{raisedLog.right + 4 + kBarEdgeMove, (raisedLog.top + raisedLog.bottom) / 2});
    DragInFrame(POINT{tree.right + 4, (tree.top + tree.bottom) / 2},
                POINT{tree.right + 4 + kTreeEdgeMove, (tree.top + tree.bottom) / 2});
    const Layout saved = CurrentLayout();
    ASSERT_GT(saved.at("Log").bottom - saved.at("Log").top,
              log.bottom - log.top + kBottomEdgeMove / 2)
        << "the bottom bars were not raised: " << Describe(saved);
    ASSERT_GT(saved.at("Log").right, log.right + kBarEdgeMove / 2)
        << "the Log bar was not widened: " << Describe(saved);
    ASSERT_GT(saved.at("task tree").right, tree.right + kTreeEdgeMove / 2)
        << "the tree was not widened: " << Describe(saved);

    ASSERT_NO_FATAL_FAILURE(SaveEditedShow());
    ASSERT_NE(FileBytes(FirstPath()).find("FrameDockSizes"), std::string::npos)
        << "the show was not saved with its layout";
    Command(kFileCloseCommand);
    ASSERT_TRUE(Wait([] { return ShowFrame() == nullptr; })) << "the show did not close";

    ASSERT_NO_FATAL_FAILURE(OpenWithFileOpen(FirstPath()));
    Layout reopened = CurrentLayout();
    EXPECT_TRUE(Near(reopened, saved))
        << "File | Open: " << Describe(reopened) << "\nsaved: " << Describe(saved);

    // A second show without a stored layout keeps the default one.
    ASSERT_NO_FATAL_FAILURE(OpenWithFileOpen(SecondPath()));
    const Layout plain = CurrentLayout();
    EXPECT_TRUE(Near(plain, initial, kDefaultTolerance))
        << "without a stored layout: " << Describe(plain) << "\ndefault: " << Describe(initial);

    m_program.End();
    ASSERT_NO_FATAL_FAILURE(StartOn(FirstPath()));
    reopened = CurrentLayout();
    EXPECT_TRUE(Near(reopened, saved))
        << "command line: " << Describe(reopened) << "\nsaved: " << Describe(saved);
}

// A show saved as a window of its own, not maximized, comes back so on a new
// start with it on the command line, at the place it was saved at.
TEST_F(StoredLayout, AShowSavedRestoredComesBackRestoredWhereItWas)
{
    ASSERT_TRUE(SetMaximized(false)) << "the show could not be restored";
    ASSERT_TRUE(WaitLayoutSettled());
    const auto placeInMain = [] {
        RECT rect = {};
        ::GetWindowRect(ShowFrame(), &rect);
        ::MapWindowPoints(nullptr, ::GetParent(ShowFrame()), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const RECT saved = placeInMain();
    ASSERT_NO_FATAL_FAILURE(SaveEditedShow());
    ASSERT_NE(FileBytes(FirstPath()).find("FrameWndPlacement"), std::string::npos)
        << "the show was not saved with its placement";

    m_program.End();
    ASSERT_NO_FATAL_FAILURE(StartOn(FirstPath()));
    EXPECT_FALSE(ShowMaximized()) << "the show saved restored opens maximized";
    const RECT reopened = placeInMain();
    EXPECT_TRUE(std::abs(reopened.left - saved.left) <= kTolerance &&
                std::abs(reopened.top - saved.top) <= kTolerance &&
                std::abs(reopened.right - saved.right) <= kTolerance &&
                std::abs(reopened.bottom - saved.bottom) <= kTolerance)
        << "saved at (" << saved.left << "," << saved.top << ")-(" << saved.right << ","
        << saved.bottom << "), opened at (" << reopened.left << "," << reopened.top << ")-("
        << reopened.right << "," << reopened.bottom << ")";
}

} // namespace
