// Every window the editor shows can be got back, and the keyboard's focus
// too: the program's own application object starts once, several shows are
// opened, and the tests use the mouse and keys as a user does, then read the
// windows' owners, their stacking, the focus and the captions.
#include <winsock2.h>

#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/ChildFrame.h"
#include "editor/CommandView.h"
#include "editor/LeftView.h"
#include "editor/MainFrame.h"
#include "editor/QuivaneApp.h"
#include "editor/TimelineView.h"
#include "editor/res/Resource.h"
#include "framework/bars/MiniDockFrameWnd.h"
#include "tests/editor/shell/ApplicationOnce.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "toolkit/menubar/OXMenuBar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

CQuivaneApp theApp;

namespace {

namespace gui = quivane::test;
using namespace quivane::test::shell;
using gui::PumpUntil;

constexpr DWORD kWaitMs = 5000;
const CRect kFramePlace(40, 30, 40 + 900, 30 + 660);
constexpr int kShowCount = 3;

CMainFrame& Frame()
{
    return *theApp.m_pMainFrame;
}

void SendCommand(UINT id)
{
    Frame().SendMessage(WM_COMMAND, id, 0);
}

CChildFrame* ActiveShowFrame()
{
    return dynamic_cast<CChildFrame*>(Frame().MDIGetActive());
}

std::vector<CChildFrame*> ShowFrames()
{
    std::vector<CChildFrame*> frames;
    for (HWND child = ::GetWindow(Frame().m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (auto* frame = dynamic_cast<CChildFrame*>(CWnd::FromHandlePermanent(child)))
            frames.push_back(frame);
    return frames;
}

std::string TextOf(HWND window)
{
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// True when upper is drawn over lower: it comes first among the top-level
// windows, in the order the system stacks them.
bool StackedAbove(HWND upper, HWND lower)
{
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper)
            return true;
        if (window == lower)
            return false;
    }
    return false;
}

// The visible top-level windows of this thread whose class is the system's
// dialog class and whose caption starts with the text.
std::vector<HWND> DialogsCaptioned(const std::string& caption)
{
    std::vector<HWND> found;
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        char className[64] = {};
        ::GetClassNameA(window, className, sizeof className);
        if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId() &&
            ::IsWindowVisible(window) && std::string(className) == "#32770" &&
            TextOf(window).rfind(caption, 0) == 0)
            found.push_back(window);
    }
    return found;
}

CPoint ScreenCentreOf(HWND window)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    return rect.CenterPoint();
}

// The check mark the View menu would show for the command.
class RecordedTick : public CCmdUI
{
public:
    void Enable(BOOL) override {}
    void SetCheck(int check) override { checked = check; }
    int checked = -1;
};

int ViewTick(CCmdTarget& target, UINT id)
{
    RecordedTick item;
    item.m_nID = id;
    item.DoUpdate(&target, TRUE);
    return item.checked;
}

// A click at a point of the screen, wherever the point lies.
void ClickScreen(CPoint point)
{
    HWND under = ::WindowFromPoint(point);
    ::ScreenToClient(under, &point);
    gui::ClickAt(under, point);
    gui::PumpUntilQuiet();
}

// Each show's title and state, the active one marked, for failure messages.
std::string ShowStates()
{
    std::string states;
    for (CChildFrame* frame : ShowFrames())
        states += "\"" + TextOf(frame->m_hWnd) + "\"" +
                  (frame->IsZoomed() ? " maximized" : frame->IsIconic() ? " minimized" : " restored") +
                  (frame == Frame().MDIGetActive() ? " (active)" : "") + "; ";
    return states;
}

// The program starts once with a blank show; each test opens the shows it
// needs, maximized as the program opens them, with the frame at a known place.
class WithinReachTest : public ApplicationOnceTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_started) << "start-up failed";
        PlaceFrame(kFramePlace);
        while (static_cast<int>(ShowFrames().size()) < kShowCount)
            SendCommand(ID_FILE_NEW);
        gui::PumpUntilQuiet();
        ASSERT_NE(nullptr, ActiveShowFrame());
        // Every test starts from the active show maximized, as the program
        // opens it, whatever the test before left.
        if (!ActiveShowFrame()->IsZoomed()) {
            std::printf("The test before left the active show restored: %s\n", ShowStates().c_str());
            Frame().MDIMaximize(ActiveShowFrame());
            ASSERT_TRUE(PumpUntil([] { return ActiveShowFrame()->IsZoomed() != FALSE; }));
        }
    }

    void TearDown() override
    {
        if (HasFailure())
            SaveScreenshotOfFailure("WithinReachTest");
        for (CChildFrame* frame : ShowFrames())
            if (CDocument* show = frame->GetActiveDocument())
                show->SetModifiedFlag(FALSE);
    }

    static CLeftView* TreeOf(CChildFrame& frame)
    {
        return dynamic_cast<CLeftView*>(frame.GetTaskView());
    }

    // A task in the active show, clicked in its tree: the tree has the focus.
    static CTask* ClickNewTask(const char* name)
    {
        CChildFrame* frame = ActiveShowFrame();
        auto* show = dynamic_cast<CQuivaneDoc*>(frame->GetActiveDocument());
        CTask* task = show->InsertTask(nullptr, nullptr);
        task->Name = name;
        show->UpdateAllViews(nullptr);
        CLeftView* tree = TreeOf(*frame);
        const HTREEITEM item = tree->FindTaskItem(task);
        CRect label;
        tree->GetTreeCtrl().EnsureVisible(item);
        tree->GetTreeCtrl().GetItemRect(item, &label, TRUE);
        gui::ClickAt(tree->m_hWnd, label.CenterPoint());
        EXPECT_TRUE(PumpUntil([&] {
            return tree->GetFirstSelectedItem() == item && ::GetFocus() == tree->m_hWnd;
        })) << "the click did not select the task";
        return task;
    }

    // A window's class and the class of its parent, for failure messages.
    static std::string Describe(HWND window)
    {
        char name[64] = {};
        char parent[64] = {};
        ::GetClassNameA(window, name, sizeof name);
        ::GetClassNameA(::GetParent(window), parent, sizeof parent);
        return std::string(name) + " in " + parent;
    }

    // The lists of the Output and Log bars that are shown.
    static std::vector<HWND> BarLists(CChildFrame& frame)
    {
        std::vector<HWND> lists;
        for (HWND list : {frame.m_wndOutputBar.m_List.m_hWnd, frame.m_wndLogBar.m_ListBox.m_hWnd})
            if (list != nullptr && ::IsWindowVisible(list))
                lists.push_back(list);
        return lists;
    }

    static size_t ShownBarLists(CChildFrame& frame) { return BarLists(frame).size(); }

    // The panes in the order the next pane walks them: the tree, the views
    // of the page shown, the bars' lists.
    static std::vector<HWND> ShownPanes(CChildFrame& frame)
    {
        std::vector<HWND> panes{TreeOf(frame)->m_hWnd};
        if (frame.m_wndTabContainer.GetActivePage() == 0) {
            for (int row = 0; row < 2; ++row)
                if (CWnd* list = frame.m_wndCommandSplitter.GetPane(row, 0);
                    list != nullptr && list->IsWindowVisible())
                    panes.push_back(list->m_hWnd);
        } else {
            panes.push_back(frame.m_wndTabContainer.GetPage(1)->m_hWnd);
        }
        for (HWND list : BarLists(frame))
            panes.push_back(list);
        return panes;
    }

    static void ClickTab(CChildFrame& frame)
    {
        COXTabWorkspace& tabs = Frame().m_TabHost.GetTabWorkspace();
        const int tab = tabs.FindTabByWindow(frame.m_hWnd);
        ASSERT_GE(tab, 0);
        CRect rect;
        tabs.GetItemRect(tab, &rect);
        gui::ClickAt(tabs.m_hWnd, rect.CenterPoint());
        ASSERT_TRUE(PumpUntil([&] { return ActiveShowFrame() == &frame; }))
            << "the tab did not activate its show";
        gui::PumpUntilQuiet();
    }
};

// A show's floating bar belongs to the main window: it is owned by it and
// stays over it whatever the user does in it, and it still goes with its
// show's frame when that show closes.
TEST_F(WithinReachTest, AFloatingBarOfAShowStaysOverTheMainWindow)
{
    struct Case
    {
        const char* name;
        std::function<void(CChildFrame& floating, CChildFrame& other)> act;
    } cases[] = {
        {"a click in the main window",
         [](CChildFrame& floating, CChildFrame&) {
             ClickScreen(ScreenCentreOf(floating.GetTaskView()->m_hWnd));
         }},
        {"another show's tab, then its own",
         [](CChildFrame& floating, CChildFrame& other) {
             ClickTab(other);
             ClickTab(floating);
         }},
        {"another show closed",
         [](CChildFrame& floating, CChildFrame& other) {
             ClickTab(other);
             other.GetActiveDocument()->SetModifiedFlag(FALSE);
             // File | Close: a Ctrl chord sent into this process can lose its
             // Ctrl to Wine's modifier resynchronisation on a focus change.
             SendCommand(ID_FILE_CLOSE);
             ASSERT_TRUE(PumpUntil([&] { return ShowFrames().size() < kShowCount; }))
                 << "File | Close closed no show";
             ClickTab(floating);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (static_cast<int>(ShowFrames().size()) < kShowCount)
            SendCommand(ID_FILE_NEW);
        gui::PumpUntilQuiet();
        CChildFrame& floating = *ActiveShowFrame();
        CChildFrame* other = nullptr;
        for (CChildFrame* frame : ShowFrames())
            if (frame != &floating)
                other = frame;
        ASSERT_NE(nullptr, other);
        CRemoteLogBar& log = *floating.GetShowLogBar();
        if (!log.IsBarVisible())
            floating.SendMessage(WM_COMMAND, ID_VIEW_LOG);
        floating.FloatControlBar(&log, CPoint(kFramePlace.left + 300, kFramePlace.top + 250));
        ASSERT_TRUE(PumpUntil([&] { return log.IsFloating() && log.IsWindowVisible(); }));
        const HWND floatFrame = log.GetParentFrame()->m_hWnd;
        EXPECT_EQ(Frame().m_hWnd, ::GetWindow(floatFrame, GW_OWNER))
            << "the floating frame is owned by another window";

        c.act(floating, *other);

        EXPECT_TRUE(::IsWindowVisible(floatFrame)) << "the floating bar went away";
        EXPECT_TRUE(StackedAbove(floatFrame, Frame().m_hWnd))
            << "the floating bar is under the main window";
        floating.DockControlBar(&log, AFX_IDW_DOCKBAR_BOTTOM);
        gui::PumpUntilQuiet();
    }

    // The floating bar still closes with its show.
    CChildFrame& floating = *ActiveShowFrame();
    CRemoteLogBar& log = *floating.GetShowLogBar();
    floating.FloatControlBar(&log, CPoint(kFramePlace.left + 300, kFramePlace.top + 250));
    ASSERT_TRUE(PumpUntil([&] { return log.IsFloating() && log.IsWindowVisible(); }));
    const HWND floatFrame = log.GetParentFrame()->m_hWnd;
    floating.GetActiveDocument()->SetModifiedFlag(FALSE);
    SendCommand(ID_FILE_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(floatFrame); }))
        << "the floating bar outlived its show";
}

// Two and three floating bars of a show, each clicked among the show's panes
// and the bars themselves: every bar stays over the main window, on screen as
// well as in the system's order, and View keeps its tick.
TEST_F(WithinReachTest, SeveralFloatingBarsStayOverTheMainWindowWhateverIsClicked)
{
    CChildFrame& show = *ActiveShowFrame();
    struct Bar
    {
        CControlBar* bar;
        UINT view;
    };
    const Bar output{show.GetShowOutputBar(), ID_VIEW_OUTPUT};
    const Bar log{show.GetShowLogBar(), ID_VIEW_LOG};
    const Bar commands{&show.m_wndAvailableCommandsBar, ID_VIEW_AVAILABLE_COMMANDS};
    const std::vector<std::vector<Bar>> sets = {{output, log}, {output, log, commands}};
    CTask* task = ClickNewTask("Clicked");
    CCommand* command = task->AppendCommand();
    command->Time.SetText("00:00:00:01");
    command->Command.SetText("WAIT 1");
    show.GetActiveDocument()->UpdateAllViews(nullptr);
    struct Click
    {
        const char* name;
        std::function<void(const std::vector<Bar>&)> act;
    } clicks[] = {
        {"the tree", [&](const auto&) { ClickScreen(ScreenCentreOf(TreeOf(show)->m_hWnd)); }},
        {"a command's text, twice",
         [&](const auto&) {
             CListBox& list = show.GetCommandView()->GetListBox();
             CRect row;
             list.GetItemRect(0, &row);
             gui::DoubleClickAt(list.m_hWnd, CPoint(row.right - 40, row.CenterPoint().y));
             gui::PumpUntilQuiet();
             gui::TapKey(VK_ESCAPE);
             gui::PumpUntilQuiet();
         }},
        {"the timeline",
         [&](const auto&) {
             show.m_wndTabContainer.SetActivePage(1);
             gui::PumpUntilQuiet();
             ClickScreen(ScreenCentreOf(show.m_wndTabContainer.GetPage(1)->m_hWnd));
             show.m_wndTabContainer.SetActivePage(0);
         }},
        {"a bar", [&](const auto& bars) { ClickScreen(ScreenCentreOf(bars.front().bar->m_hWnd)); }},
        {"the tree again", [&](const auto&) { ClickScreen(ScreenCentreOf(TreeOf(show)->m_hWnd)); }},
    };
    for (const auto& bars : sets) {
        SCOPED_TRACE(std::to_string(bars.size()) + " floating bars");
        std::vector<std::vector<RGBQUAD>> shown;
        for (size_t i = 0; i < bars.size(); ++i) {
            CControlBar& bar = *bars[i].bar;
            show.ShowControlBar(&bar, TRUE, FALSE);
            show.FloatControlBar(&bar, CPoint(kFramePlace.left + 60 + 270 * static_cast<int>(i),
                                              kFramePlace.top + 380));
            ASSERT_TRUE(PumpUntil([&] { return bar.IsFloating() && bar.IsWindowVisible(); }));
            bar.GetParentFrame()->SetWindowPos(nullptr, 0, 0, 250, 200,
                                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        gui::PumpUntilQuiet();
        // The bar's whole window, its edges too: an empty list is as white as
        // the command list that lies under it.
        const auto barOnScreen = [](const Bar& each) {
            RECT rect = {};
            ::GetWindowRect(each.bar->m_hWnd, &rect);
            return gui::ScreenPixels(rect);
        };
        for (const Bar& each : bars)
            shown.push_back(barOnScreen(each));
        for (const Click& click : clicks) {
            SCOPED_TRACE(click.name);
            click.act(bars);
            gui::PumpUntilQuiet();
            for (size_t i = 0; i < bars.size(); ++i) {
                const HWND frame = bars[i].bar->GetParentFrame()->m_hWnd;
                SCOPED_TRACE(TextOf(frame));
                EXPECT_TRUE(::IsWindowVisible(frame)) << "the floating bar went away";
                EXPECT_TRUE(StackedAbove(frame, Frame().m_hWnd))
                    << "the floating bar is under the main window";
                EXPECT_TRUE(PumpUntil([&] {
                    // All but one pixel in fifty alike: a focus rectangle may come and go.
                    return gui::MostlySame(shown[i], barOnScreen(bars[i]), 50);
                })) << "the screen does not show the floating bar";
                EXPECT_EQ(1, ViewTick(show, bars[i].view)) << "View lost its tick";
            }
        }
        for (const Bar& each : bars)
            show.DockControlBar(each.bar, each.view == ID_VIEW_AVAILABLE_COMMANDS
                                              ? AFX_IDW_DOCKBAR_RIGHT
                                              : AFX_IDW_DOCKBAR_BOTTOM);
        gui::PumpUntilQuiet();
    }
}

// A show's floating bar is seen only while its show is active, as its docked
// bars are: another show brought in front by its tab or by Ctrl+F6 hides it,
// its own brings it back over the main window; Ctrl+F4 closes the show and
// the floating bar with it.
TEST_F(WithinReachTest, AShowsFloatingBarIsSeenOnlyWhileItsShowIsActive)
{
    CChildFrame& show = *ActiveShowFrame();
    CChildFrame* other = nullptr;
    for (CChildFrame* frame : ShowFrames())
        if (frame != &show)
            other = frame;
    ASSERT_NE(nullptr, other);
    CControlBar& output = *show.GetShowOutputBar();
    show.ShowControlBar(&output, TRUE, FALSE);
    show.FloatControlBar(&output, CPoint(kFramePlace.left + 300, kFramePlace.top + 250));
    ASSERT_TRUE(PumpUntil([&] { return output.IsFloating() && output.IsWindowVisible(); }));
    const HWND floatFrame = output.GetParentFrame()->m_hWnd;
    const auto nextShowUntil = [](CChildFrame* wanted) {
        for (int i = 0; i < kShowCount && ActiveShowFrame() != wanted; ++i) {
            gui::TapKey(VK_F6, {VK_CONTROL});
            PumpUntil([&] { return ActiveShowFrame() == wanted; }, 1000);
        }
        ASSERT_EQ(wanted, ActiveShowFrame()) << "Ctrl+F6 did not reach the show";
    };
    struct Case
    {
        const char* name;
        std::function<void()> away;
        std::function<void()> back;
    } cases[] = {
        {"tabs", [&] { ClickTab(*other); }, [&] { ClickTab(show); }},
        {"Ctrl+F6",
         [&] {
             ClickScreen(ScreenCentreOf(TreeOf(show)->m_hWnd));
             gui::TapKey(VK_F6, {VK_CONTROL});
             ASSERT_TRUE(PumpUntil([&] { return ActiveShowFrame() != &show; }))
                 << "Ctrl+F6 did not change the show";
         },
         [&] { nextShowUntil(&show); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.away();
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(floatFrame); }))
            << "another show's floating bar stays on screen";
        EXPECT_TRUE(output.IsVisible()) << "the bar was hidden, not only its frame";
        c.back();
        EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(floatFrame) != FALSE; }))
            << "the show's floating bar did not come back";
        EXPECT_TRUE(PumpUntil([&] { return StackedAbove(floatFrame, Frame().m_hWnd); }))
            << "the floating bar came back under the main window";
    }

    show.GetActiveDocument()->SetModifiedFlag(FALSE);
    ClickScreen(ScreenCentreOf(TreeOf(show)->m_hWnd));
    gui::TapKey(VK_F4, {VK_CONTROL});
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(floatFrame); }))
        << "the floating bar outlived its show closed by Ctrl+F4";
}

// A floating toolbar stays where it is when its caption is clicked, and a
// double-click on its caption docks it back, as a floating sizable bar does.
TEST_F(WithinReachTest, AFloatingToolbarStaysPutOnACaptionClickAndDocksOnADoubleClick)
{
    const struct
    {
        const char* name;
        CControlBar& bar;
    } cases[] = {
        {"Main", Frame().m_wndMainToolBar},
        {"Build", Frame().m_wndBuildToolBar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame().ShowControlBar(&c.bar, TRUE, FALSE);
        Frame().DockControlBar(&c.bar, AFX_IDW_DOCKBAR_TOP);
        Frame().RecalcLayout();
        Frame().FloatControlBar(&c.bar, CPoint(kFramePlace.left + 200, kFramePlace.top + 300));
        ASSERT_TRUE(PumpUntil([&] { return c.bar.IsFloating() && c.bar.IsWindowVisible(); }));
        CFrameWnd* floating = c.bar.GetParentFrame();
        CRect before;
        floating->GetWindowRect(&before);
        CPoint caption(before.CenterPoint().x, before.top);
        while (caption.y < before.bottom &&
               floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)) !=
                   HTCAPTION)
            ++caption.y;
        caption.y += 3;
        ASSERT_LT(caption.y, before.bottom) << "no caption";

        ClickScreen(caption);
        CRect after;
        floating->GetWindowRect(&after);
        EXPECT_EQ(before, after) << "a click on the caption moved the toolbar";

        CPoint client = caption;
        floating->ScreenToClient(&client);
        gui::DoubleClickAt(floating->m_hWnd, client);
        EXPECT_TRUE(PumpUntil([&] { return !c.bar.IsFloating(); }))
            << "a double-click on the caption did not dock the toolbar";
        Frame().DockControlBar(&c.bar, AFX_IDW_DOCKBAR_TOP);
        gui::PumpUntilQuiet();
    }
}

// The Find dialog is owned by the main window and stays over it after a
// click in it; Ctrl+F with Find open brings that dialog up, and no second.
TEST_F(WithinReachTest, FindStaysOverTheMainWindowAndCtrlFBringsItBack)
{
    struct Case
    {
        const char* name;
        WORD key;
        std::initializer_list<WORD> modifiers;
        const char* caption;
    } cases[] = {
        {"Find", 'F', {VK_CONTROL}, "Find in this task"},
        {"Replace", 'R', {VK_CONTROL}, "Replace in this task"},
        {"Find in all tasks", 'F', {VK_CONTROL, VK_SHIFT}, "Find in all tasks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickNewTask("Sought");
        CLeftView* tree = TreeOf(*ActiveShowFrame());
        gui::TapKey(c.key, c.modifiers);
        ASSERT_TRUE(PumpUntil([&] { return DialogsCaptioned(c.caption).size() == 1; }))
            << "no dialog opened";
        const HWND dialog = DialogsCaptioned(c.caption).front();
        EXPECT_EQ(Frame().m_hWnd, ::GetWindow(dialog, GW_OWNER));

        ClickScreen(ScreenCentreOf(tree->m_hWnd));
        EXPECT_TRUE(::IsWindowVisible(dialog));
        EXPECT_TRUE(StackedAbove(dialog, Frame().m_hWnd)) << "the dialog is under the main window";

        gui::TapKey(c.key, c.modifiers);
        gui::PumpUntilQuiet();
        const std::vector<HWND> open = DialogsCaptioned(c.caption);
        EXPECT_EQ(1u, open.size()) << "a second dialog opened";
        EXPECT_TRUE(::IsWindow(dialog)) << "the open dialog was closed";
        EXPECT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == dialog; }))
            << "the key did not bring the dialog up";
        for (HWND each : open)
            ::SendMessageA(each, WM_COMMAND, IDCANCEL, 0);
        gui::PumpUntilQuiet();
    }
}

// Wine's own stacking, shown with a plain popup the main window owns: a
// click that activates the main window puts it over that popup, where
// Windows keeps an owned window above its owner. The popup is looked at
// before the program's idle time runs, then after: the frame's idle update
// puts it back above.
TEST_F(WithinReachTest, APlainWindowOwnedByTheMainWindowIsBackAboveItAfterAClick)
{
    const HWND popup = ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "Owned", WS_POPUP | WS_CAPTION,
                                         kFramePlace.left + 500, kFramePlace.top + 300, 200, 120,
                                         Frame().m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, popup);
    ::ShowWindow(popup, SW_SHOW);
    ::SetActiveWindow(popup);
    gui::PumpUntilQuiet();
    ASSERT_TRUE(StackedAbove(popup, Frame().m_hWnd));

    // The click is taken with the system's own dispatch only, no idle time.
    CWnd* tree = ActiveShowFrame()->GetTaskView();
    CRect client;
    tree->GetClientRect(&client);
    gui::ClickAt(tree->m_hWnd, client.CenterPoint());
    const DWORD until = ::GetTickCount() + 500;
    MSG msg;
    while (static_cast<LONG>(::GetTickCount() - until) < 0)
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    const bool coveredBySystem = !StackedAbove(popup, Frame().m_hWnd);
    std::printf("After the click, before idle time, the owned popup is %s the main window\n",
                coveredBySystem ? "under" : "over");

    gui::PumpUntilQuiet();
    EXPECT_TRUE(PumpUntil([&] { return StackedAbove(popup, Frame().m_hWnd); }))
        << "the owned window stays under the main window";
    ::DestroyWindow(popup);
}

// The panes a keyboard user moves among, in the order the next pane (Tab in
// the tree, F6) walks them: the tree, the command lists shown or the timeline
// while its page is up, then the lists of the shown Output and Log bars. The
// hidden second command list never takes the focus; with both lists shown
// (a new show before its first task is selected) the previous pane is told
// apart from the next.
// A pane that is a view and takes the focus is its show's active view too,
// so that the menus' commands go to the pane the user sees focused.
void ExpectActiveViewIfView(CChildFrame& frame, HWND pane)
{
    if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(pane))) {
        EXPECT_EQ(view, frame.GetActiveView()) << "the focused pane is not the active view";
    }
}

TEST_F(WithinReachTest, NextAndPreviousPaneMoveAmongTheShownPanesOnly)
{
    struct Key
    {
        WORD key;
        std::initializer_list<WORD> modifiers;
        const char* name;
        int step;
    };
    const Key keys[] = {{VK_TAB, {}, "Tab", 1},
                        {VK_TAB, {VK_SHIFT}, "Shift+Tab", -1},
                        {VK_F6, {}, "F6", 1},
                        {VK_F6, {VK_SHIFT}, "Shift+F6", -1}};
    enum class Shown
    {
        OneList,
        Timeline,
        BothLists
    };
    struct Case
    {
        const char* name;
        Shown shown;
    } cases[] = {{"the command list shown", Shown::OneList},
                 {"the timeline shown", Shown::Timeline},
                 {"both command lists shown", Shown::BothLists}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shown == Shown::BothLists)
            SendCommand(ID_FILE_NEW);
        CChildFrame& frame = *ActiveShowFrame();
        CLeftView* tree = TreeOf(frame);
        if (c.shown == Shown::OneList)
            ClickNewTask("Walked");
        if (c.shown == Shown::Timeline) {
            frame.m_wndTabContainer.SetActivePage(1);
            ClickNewTask("Walked again");
        }
        const std::vector<HWND> order = ShownPanes(frame);
        ASSERT_EQ(order.size(), (c.shown == Shown::BothLists ? 3u : 2u) + ShownBarLists(frame));
        const auto count = static_cast<int>(order.size());
        for (const Key& key : keys) {
            SCOPED_TRACE(key.name);
            // The tree's Tab leads nowhere while no task is selected.
            if (c.shown == Shown::BothLists && key.key == VK_TAB && key.step > 0)
                continue;
            ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == tree->m_hWnd; }));
            gui::TapKey(key.key, key.modifiers);
            const HWND expected = order[static_cast<size_t>((key.step + count) % count)];
            EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == expected; }))
                << "the focus went to " << Describe(::GetFocus()) << ", not " << Describe(expected);
            ExpectActiveViewIfView(frame, expected);
            // Back to the tree the other way round.
            gui::TapKey(VK_F6, key.step > 0 ? std::initializer_list<WORD>{VK_SHIFT}
                                            : std::initializer_list<WORD>{});
            EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == tree->m_hWnd; }))
                << "no key brought the focus back to the tree";
        }
        // The whole round each way.
        for (const int step : {1, -1}) {
            SCOPED_TRACE(step > 0 ? "F6 all round" : "Shift+F6 all round");
            for (int walked = 1; walked <= count; ++walked) {
                gui::TapKey(VK_F6, step > 0 ? std::initializer_list<WORD>{}
                                            : std::initializer_list<WORD>{VK_SHIFT});
                const HWND expected = order[static_cast<size_t>((walked * step + count) % count)];
                EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == expected; }))
                    << "pane " << walked << ": the focus went to " << ::GetFocus();
                ExpectActiveViewIfView(frame, expected);
            }
        }
        // Arrows still move in the tree.
        ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == tree->m_hWnd; }));
        if (c.shown == Shown::BothLists) {
            frame.GetActiveDocument()->SetModifiedFlag(FALSE);
            SendCommand(ID_FILE_CLOSE);
        } else {
            const HTREEITEM before = tree->GetFirstSelectedItem();
            gui::TapKey(VK_UP);
            EXPECT_TRUE(PumpUntil([&] { return tree->GetFirstSelectedItem() != before; }))
                << "the arrows no longer move in the tree";
        }
        if (c.shown == Shown::Timeline)
            frame.m_wndTabContainer.SetActivePage(0);
        gui::PumpUntilQuiet();
    }
}

// Every floating frame is named after its bar: the show's bars and the main
// window's toolbars alike.
TEST_F(WithinReachTest, AFloatingFrameIsNamedAfterItsBar)
{
    CChildFrame& show = *ActiveShowFrame();
    struct Case
    {
        CFrameWnd* site;
        CControlBar* bar;
        const char* name;
    } cases[] = {
        {&show, show.GetShowLogBar(), "Log"},
        {&show, show.GetShowOutputBar(), "Output"},
        {&show, &show.m_wndAvailableCommandsBar, "Available Commands"},
        {&Frame(), &Frame().m_wndMainToolBar, "Main"},
        {&Frame(), &Frame().m_wndBuildToolBar, "Build"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.site->ShowControlBar(c.bar, TRUE, FALSE);
        c.site->FloatControlBar(c.bar, CPoint(kFramePlace.left + 200, kFramePlace.top + 200));
        ASSERT_TRUE(PumpUntil([&] { return c.bar->IsFloating() && c.bar->IsWindowVisible(); }));
        const HWND floatFrame = c.bar->GetParentFrame()->m_hWnd;
        EXPECT_TRUE(PumpUntil([&] { return TextOf(floatFrame) == c.name; }))
            << "the floating frame is titled \"" << TextOf(floatFrame) << "\"";
        c.site->DockControlBar(c.bar);
        gui::PumpUntilQuiet();
    }
}

// The main window's caption names the active show once, whether the show is
// maximized (the system adds it in brackets) or not, after each way a user
// changes the active show or its size.
TEST_F(WithinReachTest, TheMainCaptionNamesTheActiveShowOnce)
{
    const auto restoreButton = [] {
        COXMenuBar& bar = *Frame().GetMenuBar();
        CRect window;
        bar.GetWindowRect(&window);
        ASSERT_TRUE(PumpUntil([] { return Frame().MDIGetActive()->IsZoomed(); }))
            << "the active show is not maximized: " << ShowStates();
        ClickScreen(window.TopLeft() + bar.GetRestoreButtonRect().CenterPoint());
        ASSERT_TRUE(PumpUntil([] { return !Frame().MDIGetActive()->IsZoomed(); }))
            << "the restore button did not restore the show";
    };
    const auto maximizeBox = [] {
        CMDIChildWnd* child = Frame().MDIGetActive();
        CRect window;
        child->GetWindowRect(&window);
        const int y =
            window.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = window.right - 1; x > window.left; --x)
            if (child->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTMAXBUTTON) {
                ClickScreen(CPoint(x - 2, y));
                break;
            }
        ASSERT_TRUE(PumpUntil([&] { return child->IsZoomed() != FALSE; }))
            << "the maximize box did not maximize the show";
    };
    // The Window menu opened with Alt+W and its item chosen with its letter.
    const auto windowMenu = [](char item) {
        return [item] {
            bool chosen = false;
            gui::MenuWatch watch([&](HWND) {
                if (!chosen)
                    gui::TapKey(static_cast<WORD>(item));
                chosen = true;
                return false;
            });
            gui::TapKey('W', {VK_MENU});
            ASSERT_TRUE(PumpUntil([&] {
                return chosen && ::FindWindowA("#32768", nullptr) == nullptr;
            })) << "the Window menu did not open and close";
            gui::PumpUntilQuiet();
        };
    };
    // The next show comes up as the one before it was: maximized stays maximized.
    const auto nextShow = [] {
        CMDIChildWnd* before = Frame().MDIGetActive();
        const BOOL zoomed = before->IsZoomed();
        gui::TapKey(VK_F6, {VK_CONTROL});
        ASSERT_TRUE(PumpUntil([&] { return Frame().MDIGetActive() != before; }))
            << "Ctrl+F6 did not change the active show";
        gui::PumpUntilQuiet();
        EXPECT_EQ(zoomed, Frame().MDIGetActive()->IsZoomed())
            << "Ctrl+F6 changed the show's state: " << ShowStates();
    };
    struct Case
    {
        const char* name;
        std::vector<std::function<void()>> steps;
    } cases[] = {
        {"Ctrl+F6", {nextShow}},
        {"Ctrl+F6 twice", {nextShow, nextShow}},
        {"restore, then maximize", {restoreButton, maximizeBox}},
        {"restore, then Cascade", {restoreButton, windowMenu('C')}},
        {"Tile, then maximize", {windowMenu('T'), maximizeBox}},
        {"Cascade, then Ctrl+F6", {windowMenu('C'), nextShow}},
        {"maximize, then Ctrl+F6", {maximizeBox, nextShow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& step : c.steps)
            step();
        gui::PumpUntilQuiet();
        CMDIChildWnd* active = Frame().MDIGetActive();
        ASSERT_NE(nullptr, active);
        const std::string show = TextOf(active->m_hWnd);
        const std::string expected =
            active->IsZoomed() ? "Morvath Quivane - [" + show + "]" : "Morvath Quivane - " + show;
        EXPECT_TRUE(PumpUntil([&] { return TextOf(Frame().m_hWnd) == expected; }))
            << "the caption is \"" << TextOf(Frame().m_hWnd) << "\", not \"" << expected << "\"";
    }
}

} // namespace
