// Floating bars and toolbars in the real program, worked with the mouse:
// two and three floating bars stay on screen over the main window whatever
// is clicked in the show, and a floating toolbar dragged to an edge of the
// main window docks there.
#include "tests/e2e/ProgramOnShow.h"

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quivane::e2e {
namespace {

namespace gui = quivane::test;

constexpr int kShowWait = 5000;

std::string ShowPath()
{
    return TestFolder("QuivaneFloatingBars") + "floating.qvs";
}

// All but one pixel in fifty alike: an empty list is as white as the command
// list under it, so the bar's frame around it must count.
constexpr int kOneDifferentPixelIn = 50;

RECT ScreenRectOf(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

// What the screen shows of a window once two looks in a row agree.
std::vector<RGBQUAD> SettledPixels(HWND window)
{
    std::vector<RGBQUAD> last;
    Wait([&] {
        std::vector<RGBQUAD> now = quivane::test::ScreenPixels(ScreenRectOf(window));
        const bool settled = !now.empty() && now.size() == last.size() &&
                             std::memcmp(now.data(), last.data(), now.size() * sizeof now[0]) == 0;
        last = std::move(now);
        return settled;
    });
    return last;
}

POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class FloatingBars : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShowFile(
            ShowPath(), "<Tasks>\r\n" + TaskWithCommand("Intro", "00:00:01:00", "ON DIGOUTPUT:1") +
                            "</Tasks>\r\n"));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
        ASSERT_TRUE(ClickTreeItem("Intro"));
        ASSERT_TRUE(Wait([] { return CommandRowCount() >= 2; })) << "the task's commands";
    }
};

// What a click in the show aims at, taken as a user does with the mouse.
enum class Target
{
    Tree,
    CommandText, // a double-click, then Esc for the editor it opens
    Timeline,
    Bar, // the first floating bar's list
};

struct StackingCase
{
    const char* name;
    std::vector<int> bars; // the lists of the bars floated, in order
};

void PrintTo(const StackingCase& c, std::ostream* os)
{
    *os << c.name;
}

class FloatingBarsStacking : public FloatingBars, public ::testing::WithParamInterface<StackingCase>
{
protected:
    static void Click(Target target, HWND firstBarList)
    {
        switch (target) {
        case Target::Tree:
            ClickTreeItem("Intro");
            return;
        case Target::CommandText: {
            const RECT row = CommandRowRect(0);
            gui::DoubleClickAt(CommandList(),
                               POINT{row.left + kCommandCellX, row.top + kRowMiddle});
            if (WaitEditing(true))
                gui::TapKey(VK_ESCAPE);
            WaitEditing(false);
            return;
        }
        case Target::Timeline: {
            HWND tabs = VisibleDescendant(ShowFrame(), "SysTabControl32");
            RECT tab = {};
            Program().SendWithStruct(tabs, TCM_GETITEMRECT, 1, &tab, sizeof tab);
            gui::ClickAt(tabs, CentreOf(tab));
            Wait([tabs] { return Send(tabs, TCM_GETCURSEL, 0, 0) == 1; });
            // The top of the page, which no floating bar covers.
            RECT page = {};
            ::GetClientRect(ShowFrame(), &page);
            gui::ClickAt(ShowFrame(), POINT{page.right / 2, 60});
            ClickCommandViewTab(tabs);
            Wait([tabs] { return Send(tabs, TCM_GETCURSEL, 0, 0) == 0; });
            return;
        }
        case Target::Bar: {
            RECT client = {};
            ::GetClientRect(firstBarList, &client);
            gui::ClickAt(firstBarList, CentreOf(client));
            return;
        }
        }
    }
};

// Every floating bar stays shown on the screen over the main window, each
// click after the other, and stays a shown bar (View keeps its tick).
TEST_P(FloatingBarsStacking, EachBarStaysOverTheMainWindowWhateverIsClicked)
{
    const RECT main = ScreenRectOf(MainWindow());
    struct Floated
    {
        int list;
        HWND frame;
        std::vector<RGBQUAD> shown;
    };
    std::vector<Floated> floated;
    // The bar in its floating frame, below the frame's caption.
    const auto barOf = [](const Floated& each) {
        return ::GetParent(DescendantById(each.frame, each.list));
    };
    for (size_t i = 0; i < GetParam().bars.size(); ++i) {
        const int list = GetParam().bars[i];
        // Side by side over the command list, none over another.
        const int n = static_cast<int>(i);
        const POINT place{main.left + 280 + 260 * (n % 2), main.top + 230 + 200 * (n / 2)};
        HWND frame = FloatBarTo(list, place);
        ASSERT_NE(nullptr, frame) << "bar " << i << " did not float";
        floated.push_back({list, frame, {}});
    }
    // What each bar shows once clicked (its list then draws a scroll bar, and
    // the row under the click is selected), taken while it is in front: the
    // bar just clicked. The picture is taken once the program has taken the
    // click (its list has the focus): before that, two looks in a row can
    // agree on the bar as it was, and the row the click selects would later
    // read as a bar no longer shown.
    for (Floated& each : floated) {
        HWND list = DescendantById(each.frame, each.list);
        RECT client = {};
        ::GetClientRect(list, &client);
        gui::ClickAt(list, CentreOf(client));
        ASSERT_TRUE(Wait([list] { return FocusIn(list); })) << "the click on the bar not taken";
        ::RedrawWindow(barOf(each), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        each.shown = SettledPixels(barOf(each));
    }
    const struct
    {
        const char* name;
        Target target;
    } clicks[] = {
        {"the tree", Target::Tree},         {"a command's text, twice", Target::CommandText},
        {"the timeline", Target::Timeline}, {"a bar", Target::Bar},
        {"the tree again", Target::Tree},   {"a command's text again", Target::CommandText},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        Click(click.target, DescendantById(floated.front().frame, floated.front().list));
        for (const Floated& each : floated) {
            SCOPED_TRACE(WindowText(each.frame));
            HWND bar = barOf(each);
            EXPECT_TRUE(Wait(
                [&] {
                    return gui::MostlySame(each.shown, gui::ScreenPixels(ScreenRectOf(bar)),
                                           kOneDifferentPixelIn);
                },
                kShowWait))
                << "the screen does not show the floating bar";
            EXPECT_TRUE(::IsWindowVisible(each.frame) && ::IsWindowVisible(bar))
                << "the bar is no longer shown (View would lose its tick)";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, FloatingBarsStacking,
    ::testing::Values(StackingCase{"LogAndOutput", {kLogListId, kOutputListId}},
                      StackingCase{"LogOutputAndCommands",
                                   {kLogListId, kOutputListId, kAvailableCommandsListId}}),
    [](const auto& info) { return std::string(info.param.name); });

// The dock bars of the frame, by the edge they hold.
constexpr int kDockTop = 0xE81B;
constexpr int kDockLeft = 0xE81C;
constexpr int kDockRight = 0xE81D;
constexpr int kDockBottom = 0xE81E;

enum class Edge
{
    Top,
    Bottom,
    Left,
    Right,
};

struct DockCase
{
    const char* name;
    const char* toolbar; // its caption
    Edge edge;
    int dockBar;
};

void PrintTo(const DockCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToolbarDocking : public FloatingBars, public ::testing::WithParamInterface<DockCase>
{
protected:
    static HWND Toolbar(const std::string& caption)
    {
        for (HWND top : Program().TopWindows())
            for (HWND bar : Descendants(top, "ToolbarWindow32"))
                if (WindowText(bar) == caption && ::IsWindowVisible(bar))
                    return bar;
        return nullptr;
    }

    // A point of the floating frame's caption, found by its hit test.
    static bool CaptionPoint(HWND frame, POINT& point)
    {
        const RECT rect = ScreenRectOf(frame);
        point = POINT{(rect.left + rect.right) / 2, rect.top};
        while (point.y < rect.bottom &&
               Send(frame, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) != HTCAPTION)
            ++point.y;
        point.y += 3;
        return point.y < rect.bottom;
    }

    // Where the pointer lets go for each edge: just inside the main window's
    // client area, where the bars of that edge dock.
    static POINT DropPoint(Edge edge)
    {
        RECT client = {};
        ::GetClientRect(MainWindow(), &client);
        ::MapWindowPoints(MainWindow(), nullptr, reinterpret_cast<POINT*>(&client), 2);
        const POINT middle = CentreOf(client);
        switch (edge) {
        case Edge::Top:
            return POINT{middle.x, client.top + 8};
        case Edge::Bottom:
            return POINT{middle.x, client.bottom - 30};
        case Edge::Left:
            return POINT{client.left + 6, middle.y};
        case Edge::Right:
            return POINT{client.right - 6, middle.y};
        }
        return middle;
    }
};

// The toolbar is floated by its gripper, then dragged by its caption to an
// edge: it docks there, whole on the screen.
TEST_P(ToolbarDocking, AFloatingToolbarDraggedToAnEdgeDocksThere)
{
    const DockCase& c = GetParam();
    HWND toolbar = Toolbar(c.toolbar);
    ASSERT_NE(nullptr, toolbar) << "no toolbar " << c.toolbar;
    const RECT docked = ScreenRectOf(toolbar);
    const RECT main = ScreenRectOf(MainWindow());
    gui::DragOnScreen(POINT{docked.left + 3, (docked.top + docked.bottom) / 2}, CentreOf(main));
    ASSERT_TRUE(Wait([&] {
        toolbar = Toolbar(c.toolbar);
        return toolbar != nullptr && ::GetAncestor(toolbar, GA_ROOT) != MainWindow();
    })) << "the toolbar did not float";
    HWND frame = ::GetAncestor(toolbar, GA_ROOT);
    POINT caption = {};
    ASSERT_TRUE(CaptionPoint(frame, caption)) << "the floating toolbar has no caption";

    gui::DragOnScreen(caption, DropPoint(c.edge));
    EXPECT_TRUE(Wait([&] {
        toolbar = Toolbar(c.toolbar);
        return toolbar != nullptr && ::GetDlgCtrlID(::GetParent(toolbar)) == c.dockBar;
    })) << "the toolbar did not dock at that edge";
    const RECT rect = ScreenRectOf(toolbar);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= screenWidth &&
                rect.bottom <= screenHeight)
        << "the toolbar lies off the screen: " << rect.left << "," << rect.top << " " << rect.right
        << "," << rect.bottom;
}

INSTANTIATE_TEST_SUITE_P(Edges, ToolbarDocking,
                         ::testing::Values(DockCase{"BuildTop", "Build", Edge::Top, kDockTop},
                                           DockCase{"BuildBottom", "Build", Edge::Bottom,
                                                    kDockBottom},
                                           DockCase{"BuildLeft", "Build", Edge::Left, kDockLeft},
                                           DockCase{"BuildRight", "Build", Edge::Right, kDockRight},
                                           DockCase{"MainLeft", "Main", Edge::Left, kDockLeft}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quivane::e2e
