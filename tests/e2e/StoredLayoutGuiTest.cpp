// A show's window layout as the real quivane.exe stores it and brings it
// back: the user moves the bottom bars' edge, the edge between the Log and
// Output bars and the edge between the task tree and the command list with
// the mouse, saves, closes the show and opens it again (File | Open, and a
// new start with the show on the command line). Each bar and the tree come
// back within a few pixels of where they were saved; a show without a
// stored layout opens in the default one. A layout that does not fit the
// window it opens in (saved in a larger one, damaged, placed on a larger
// screen) opens with every part usable.
#include "document/xml/BlobText.h"
#include "tests/e2e/ProgramOnShow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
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
            // A floating bar is not in the frame.
            const size_t docked = FloatingFrameOf(kAvailableCommandsListId) != nullptr ? 3 : 4;
            same = now.size() == docked && Near(now, last) ? same + 1 : 0;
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

    // What a user needs of every part of the show: the task tree, the command
    // list and each bar shown with room for their captions and a few rows, all
    // inside the show's window. Empty when everything is so.
    static std::string UnusableParts(bool availableCommandsFloating = false)
    {
        constexpr int kLeastPaneWidth = 100;
        constexpr int kLeastCommandWidth = 150;
        constexpr int kLeastPaneHeight = 60;
        constexpr int kLeastBarExtent = 60;
        // Docked bars overlap the frame's edge by their border.
        constexpr int kEdgeSlack = 4;
        RECT client = {};
        ::GetClientRect(ShowFrame(), &client);
        std::ostringstream problems;
        const auto check = [&](const std::string& name, HWND hwnd, int width, int height) {
            if (hwnd == nullptr || !::IsWindowVisible(hwnd)) {
                problems << name << " not shown; ";
                return;
            }
            RECT r = {};
            ::GetWindowRect(hwnd, &r);
            ::MapWindowPoints(nullptr, ShowFrame(), reinterpret_cast<POINT*>(&r), 2);
            if (r.right - r.left < width || r.bottom - r.top < height ||
                r.left < client.left - kEdgeSlack || r.top < client.top - kEdgeSlack ||
                r.right > client.right + kEdgeSlack || r.bottom > client.bottom + kEdgeSlack)
                problems << name << " at (" << r.left << "," << r.top << ")-(" << r.right << ","
                         << r.bottom << ") in (" << client.right << "," << client.bottom << "); ";
        };
        check("the task tree", TaskTree(), kLeastPaneWidth, kLeastPaneHeight);
        check("the command list", CommandList(), kLeastCommandWidth, kLeastPaneHeight);
        for (const char* title : kBars) {
            if (availableCommandsFloating && std::string(title) == "Available Commands")
                continue;
            HWND bar = nullptr;
            for (HWND hwnd : Descendants(ShowFrame()))
                if (WindowText(hwnd) == title)
                    bar = hwnd;
            check(title, bar, kLeastBarExtent, kLeastBarExtent);
        }
        return problems.str();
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

// ---- A stored layout that does not fit the window it opens in ----------------------------

// The option's text in a saved show, replaced: the file as the user's hand
// or another screen left it.
std::string WithOption(std::string file, const std::string& name, const std::string& value)
{
    const std::string head = "<Option Name=\"" + name + "\"><![CDATA[";
    const size_t start = file.find(head);
    if (start == std::string::npos)
        return file;
    const size_t end = file.find("]]>", start);
    return file.replace(start + head.size(), end - start - head.size(), value);
}

// The text a show file keeps a window placement in.
std::string PlacementText(const RECT& normal, UINT showCmd)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    placement.showCmd = showCmd;
    placement.rcNormalPosition = normal;
    char text[256] = {};
    EncodeBlobText(reinterpret_cast<const unsigned char*>(&placement),
                   static_cast<std::int32_t>(sizeof placement), text, sizeof text);
    std::string escaped;
    for (const char c : std::string(text)) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string Repeat(const std::string& value, int count)
{
    std::string text = value;
    for (int i = 1; i < count; ++i)
        text += "," + value;
    return text;
}

// A show saved in a larger window (its bottom bars raised to 727 pixels, as
// on a maximized big screen), one whose sizes are nothing, negative or huge,
// and one whose window was placed on a larger screen: opened by File | Open
// and by a new start with the show on the command line, each shows every
// part usable; sizes that can be nobody's give the default layout.
TEST_F(StoredLayout, ALayoutThatDoesNotFitOpensUsableByEveryRoute)
{
    const Layout defaults = CurrentLayout();
    ASSERT_EQ(defaults.size(), 4u) << Describe(defaults);
    ASSERT_NO_FATAL_FAILURE(SaveEditedShow());
    const std::string saved = FileBytes(FirstPath());
    ASSERT_NE(saved.find("FrameWndPlacement"), std::string::npos)
        << "the show was not saved with its layout";
    Command(kFileCloseCommand);
    ASSERT_TRUE(Wait([] { return ShowFrame() == nullptr; })) << "the show did not close";

    struct Case
    {
        const char* name;
        std::string dockSizes;
        std::string splitterSizes;
        std::string placement;
        bool nonsense;
        bool restoreAfter = false;
    } cases[] = {
        {"saved in a larger window", "634,727,100,220,900,727,100,220,300,200,420,900",
         "15,134,250,769", "", false, true},
        {"sizes 0", Repeat("0", 12), Repeat("0", 4), "", true},
        {"sizes -500", Repeat("-500", 12), Repeat("-500", 4), "", true},
        {"sizes 2,000,000,000", Repeat("2000000000", 12), Repeat("2000000000", 4), "", true},
        {"placed on a larger screen", "", "",
         PlacementText(RECT{2400, 1600, 5200, 3700}, SW_SHOWNORMAL), false},
        {"placed with no width", "", "", PlacementText(RECT{300, 200, -200, 600}, SW_SHOWNORMAL),
         false},
    };
    struct Route
    {
        const char* name;
        std::function<void()> open;
    } routes[] = {
        {"File | Open", [this] { OpenWithFileOpen(FirstPath()); }},
        {"command line",
         [this] {
             m_program.End();
             StartOn(FirstPath());
         }},
    };
    for (const Case& c : cases) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(c.name) + ", " + route.name);
            std::string file = saved;
            if (!c.dockSizes.empty())
                file = WithOption(file, "FrameDockSizes", c.dockSizes);
            if (!c.splitterSizes.empty())
                file = WithOption(file, "SplitterSizes", c.splitterSizes);
            if (!c.placement.empty())
                file = WithOption(file, "FrameWndPlacement", c.placement);
            {
                std::ofstream out(FirstPath(), std::ios::binary | std::ios::trunc);
                out << file;
            }
            ASSERT_NO_FATAL_FAILURE(route.open());
            const std::string problems = UnusableParts();
            EXPECT_TRUE(problems.empty()) << problems;
            if (c.nonsense) {
                EXPECT_TRUE(Near(CurrentLayout(), defaults, kDefaultTolerance))
                    << "opened: " << Describe(CurrentLayout())
                    << "\ndefault: " << Describe(defaults);
            }
            // The show restored into a window of its own keeps every part usable too.
            if (c.restoreAfter) {
                ASSERT_TRUE(SetMaximized(false)) << "the show could not be restored";
                ASSERT_TRUE(WaitLayoutSettled());
                const std::string restored = UnusableParts();
                EXPECT_TRUE(restored.empty()) << "restored: " << restored;
            }
            if (HasFailure())
                gui::SaveWindowScreenshot(nullptr, gui::ScreenshotFolder() + "/stored-layout-" +
                                                       std::to_string(&c - cases) + ".bmp");
            Command(kFileCloseCommand);
            ASSERT_TRUE(Wait([] { return ShowFrame() == nullptr; })) << "the show did not close";
        }
    }
}

// ---- Floating bars and a minimized main window ------------------------------------------

// The work area of the screen the test runs on.
RECT WorkArea()
{
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Why a floating frame cannot be reached: its caption (the top rows of the
// frame) off the work area, or the frame too small for a caption and a row.
std::string UnreachableFrame(HWND frame)
{
    constexpr int kCaptionReach = 16;
    constexpr int kLeastFloatingExtent = 40;
    if (frame == nullptr || !::IsWindowVisible(frame))
        return "the floating bar is not shown";
    RECT r = {};
    ::GetWindowRect(frame, &r);
    const RECT work = WorkArea();
    if (r.left < work.left || r.top < work.top || r.left + kLeastFloatingExtent > work.right ||
        r.top + kCaptionReach > work.bottom || r.right - r.left < kLeastFloatingExtent ||
        r.bottom - r.top < kLeastFloatingExtent) {
        std::ostringstream text;
        text << "the floating bar at (" << r.left << "," << r.top << ")-(" << r.right << ","
             << r.bottom << ") on a work area of (" << work.right << "," << work.bottom << ")";
        return text.str();
    }
    return {};
}

// The main window minimized and restored as its caption buttons do.
void MinimizeAndRestore(HWND main)
{
    ::PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(Wait([main] { return ::IsIconic(main) != FALSE; })) << "not minimized";
    ::PostMessageA(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(Wait([main] { return ::IsIconic(main) == FALSE; })) << "not restored";
}

// A layout arrives in a show by one route (a minimize and restore of the
// main window, a save and an open, an open in a smaller main window),
// holding what the user arranged (the default,
// with Available Commands docked at the right, or that bar floating):
// afterwards every bar and pane is usable, the floating bar can be reached,
// the command list draws its rows, and what is saved and opened again is
// what the user arranged.
TEST_F(StoredLayout, EveryBarStaysUsableHoweverTheLayoutArrives)
{
    const RECT work = WorkArea();
    // A place on a screen larger than this one, as a show file carries it.
    const POINT beyondScreen{work.right + 460, work.bottom + 290};
    const POINT onScreen{work.left + 300, work.top + 200};
    const RECT mainPlace = WindowRect(MainWindow());
    constexpr SIZE kSmallMain{560, 420};
    struct Case
    {
        const char* name;
        std::optional<POINT> floatAt; // the Available Commands bar floated there
        bool minimize;                // the main window minimized and restored before the save
        bool fromLargerScreen;        // the floating bar was saved beyond this screen
        bool smallWindow;             // opened again in a smaller main window
    } cases[] = {
        {"default, minimized and restored", std::nullopt, true, false, false},
        {"floating bar, minimized and restored", onScreen, true, false, false},
        {"floating bar saved on a larger screen", beyondScreen, false, true, false},
        {"default, opened in a smaller window", std::nullopt, false, false, true},
        {"floating bar, opened in a smaller window", onScreen, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.floatAt) {
            ASSERT_NE(FloatBarTo(kAvailableCommandsListId, *c.floatAt), nullptr)
                << "the bar did not float";
        }
        ASSERT_TRUE(WaitLayoutSettled());
        const Layout arranged = CurrentLayout();
        const RECT floating = WindowRect(FloatingFrameOf(kAvailableCommandsListId));
        const auto sameAsArranged = [&](const char* when) {
            EXPECT_TRUE(Near(CurrentLayout(), arranged))
                << when << ": " << Describe(CurrentLayout()) << "\narranged: " << Describe(arranged);
            if (c.floatAt && !c.fromLargerScreen) {
                const RECT now = WindowRect(FloatingFrameOf(kAvailableCommandsListId));
                EXPECT_TRUE(std::abs(now.left - floating.left) <= kTolerance &&
                            std::abs(now.top - floating.top) <= kTolerance)
                    << when << ": the floating bar moved to " << now.left << "," << now.top;
            }
        };
        if (c.minimize) {
            ASSERT_NO_FATAL_FAILURE(MinimizeAndRestore(MainWindow()));
            ASSERT_TRUE(WaitLayoutSettled());
            sameAsArranged("restored");
        }
        ASSERT_NO_FATAL_FAILURE(SaveEditedShow());
        Command(kFileCloseCommand);
        ASSERT_TRUE(Wait([] { return ShowFrame() == nullptr; })) << "the show did not close";
        if (c.smallWindow)
            ::SetWindowPos(MainWindow(), nullptr, 0, 0, kSmallMain.cx, kSmallMain.cy,
                           SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_NO_FATAL_FAILURE(OpenWithFileOpen(FirstPath()));
        if (c.smallWindow) {
            const std::string problems = UnusableParts(c.floatAt.has_value());
            EXPECT_TRUE(problems.empty()) << problems;
            ASSERT_TRUE(ClickTreeItem("Intro"));
            ASSERT_TRUE(Wait([] { return CommandRowCount() >= 1; })) << "the task's commands";
            EXPECT_TRUE(Wait([] { return FirstRowShown(); })) << "the command list draws no rows";
        } else {
            sameAsArranged("opened again");
        }
        if (c.floatAt) {
            const std::string unreachable =
                UnreachableFrame(FloatingFrameOf(kAvailableCommandsListId));
            EXPECT_TRUE(unreachable.empty()) << unreachable;
        }
        if (HasFailure())
            gui::SaveWindowScreenshot(nullptr, gui::ScreenshotFolder() + "/stored-layout-arrival-" +
                                                   std::to_string(&c - cases) + ".bmp");
        // The next case starts from a show without a stored layout.
        Command(kFileCloseCommand);
        ASSERT_TRUE(Wait([] { return ShowFrame() == nullptr; })) << "the show did not close";
        ::SetWindowPos(MainWindow(), nullptr, 0, 0, mainPlace.right - mainPlace.left,
                       mainPlace.bottom - mainPlace.top, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_NO_FATAL_FAILURE(WriteShow(FirstPath()));
        ASSERT_NO_FATAL_FAILURE(OpenWithFileOpen(FirstPath()));
    }
}

} // namespace
