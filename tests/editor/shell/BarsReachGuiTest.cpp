// Every bar of the editor can always be got back: a row of docked bars
// dragged, squeezed or restored to nothing keeps its captions and its
// splitter on the screen, and a toolbar moves by its gripper. The program's
// own application object starts once with a blank show; each case opens a
// show of its own and drives it with real mouse input.
#include <winsock2.h>

#include "document/QuivaneDoc.h"
#include "editor/ChildFrame.h"
#include "editor/MainFrame.h"
#include "editor/QuivaneApp.h"
#include "editor/res/Resource.h"
#include "tests/editor/shell/ApplicationOnce.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "toolkit/docking/OXDockedBarReach.h"
#include "toolkit/docking/OXSizeDockBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

CQuivaneApp theApp;

namespace {

namespace gui = quivane::test;
using namespace quivane::test::shell;
using gui::PumpUntil;

constexpr DWORD kWaitMs = 15000;
const CRect kFramePlace(120, 60, 120 + 900, 60 + 680);
// The pointer moves in this many steps between a press and its release.
constexpr int kDragSteps = 8;

CMainFrame& Frame()
{
    return *theApp.m_pMainFrame;
}

CRect ScreenRect(const CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

// A press, a drag in steps and a release, all queued before the program
// runs, as a quick hand does: a modal drag loop takes them from the queue.
void QueueDrag(CPoint from, CPoint to)
{
    gui::MoveMouseTo(from);
    gui::PumpUntilQuiet(200);
    gui::SendMouseAt(from, MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= kDragSteps; ++step)
        gui::SendMouseAt(CPoint(from.x + (to.x - from.x) * step / kDragSteps,
                                from.y + (to.y - from.y) * step / kDragSteps),
                         0);
    gui::SendMouseAt(to, MOUSEEVENTF_LEFTUP);
    gui::PumpUntilQuiet(500);
}

class BarsReachTest : public ApplicationOnceTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_started) << "start-up failed";
        PlaceFrame(kFramePlace);
        gui::PumpUntilQuiet();
    }

    void TearDown() override
    {
        if (HasFailure())
            SaveScreenshotOfFailure("BarsReachTest");
    }

    // A show of the case's own, with its bars where a new show puts them.
    static CChildFrame* OpenFreshShow()
    {
        CloseShows();
        Frame().SendMessage(WM_COMMAND, ID_FILE_NEW);
        gui::PumpUntilQuiet();
        auto* show = dynamic_cast<CChildFrame*>(Frame().MDIGetActive());
        if (show != nullptr && !show->IsZoomed())
            show->MDIMaximize();
        gui::PumpUntilQuiet();
        return show;
    }

    static void CloseShows()
    {
        while (CMDIChildWnd* child = Frame().MDIGetActive()) {
            if (CDocument* doc = child->GetActiveDocument())
                doc->SetModifiedFlag(FALSE);
            child->SendMessage(WM_CLOSE);
            gui::PumpUntilQuiet(200);
            if (Frame().MDIGetActive() == child)
                break;
        }
    }

    // Extent of a docked bar along its row and across it.
    static int Length(const COXSizeControlBar& bar)
    {
        const CRect rect = ScreenRect(bar);
        return IsInHorizontalRow(bar) ? rect.Width() : rect.Height();
    }
    static int Thickness(const COXSizeControlBar& bar)
    {
        const CRect rect = ScreenRect(bar);
        return IsInHorizontalRow(bar) ? rect.Height() : rect.Width();
    }
    static bool IsInHorizontalRow(const COXSizeControlBar& bar)
    {
        return bar.m_pDockBar != nullptr && (bar.m_pDockBar->GetBarStyle() & CBRS_ORIENT_HORZ);
    }

    // The bar can be seen and grabbed: shown, no thinner than its caption's
    // buttons, and its caption strip is what lies under the pointer there.
    static ::testing::AssertionResult Reachable(const COXSizeControlBar& bar, int nMinLength)
    {
        if (!bar.IsWindowVisible())
            return ::testing::AssertionFailure() << "the bar is hidden";
        if (Thickness(bar) < OX_MIN_DOCKED_THICKNESS || Length(bar) < nMinLength)
            return ::testing::AssertionFailure()
                   << "the bar is " << Length(bar) << " long and " << Thickness(bar) << " thick";
        const CRect rect = ScreenRect(bar);
        const CPoint caption = IsInHorizontalRow(bar) ? CPoint(rect.left + 6, rect.CenterPoint().y)
                                                      : CPoint(rect.CenterPoint().x, rect.top + 6);
        if (::WindowFromPoint(caption) != bar.m_hWnd)
            return ::testing::AssertionFailure() << "the caption is covered or off the screen";
        return ::testing::AssertionSuccess();
    }
};

// The splitter before a row of bars dragged to the frame's edge leaves the
// row as thick as its captions, and the splitter can be dragged back.
TEST_F(BarsReachTest, ARowDraggedToTheFramesEdgeKeepsItsCaptionsAndItsSplitter)
{
    enum class Row
    {
        Bottom,
        Right
    };
    const struct
    {
        const char* name;
        Row row;
    } cases[] = {
        {"the Log and Output row to the bottom edge", Row::Bottom},
        {"the Available Commands column to the right edge", Row::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CChildFrame* show = OpenFreshShow();
        ASSERT_NE(nullptr, show);
        COXSizeControlBar& bar = c.row == Row::Bottom
                                     ? static_cast<COXSizeControlBar&>(show->m_wndLogBar)
                                     : show->m_wndAvailableCommandsBar;
        ASSERT_TRUE(Reachable(bar, OX_MIN_DOCKED_LENGTH)) << "before the drag";
        const CRect frame = ScreenRect(Frame());
        CRect rect = ScreenRect(bar);
        // The splitter lies between the row and the show's views.
        const CPoint splitter =
            c.row == Row::Bottom ? CPoint(rect.CenterPoint().x, rect.top - OX_SPLITTER_SIZE / 2)
                                 : CPoint(rect.left - OX_SPLITTER_SIZE / 2, rect.CenterPoint().y);
        ASSERT_EQ(bar.m_pDockBar->m_hWnd, ::WindowFromPoint(splitter)) << "no splitter there";
        // Let go on the frame's own edge, as far as the pointer goes inside it.
        const CPoint edge = c.row == Row::Bottom ? CPoint(splitter.x, frame.bottom - 2)
                                                 : CPoint(frame.right - 2, splitter.y);
        QueueDrag(splitter, edge);
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_TRUE(Reachable(bar, OX_MIN_DOCKED_LENGTH)) << "after the drag to the edge";

        // Grabbed again, the splitter gives the row its room back.
        rect = ScreenRect(bar);
        const int thin = Thickness(bar);
        const CPoint again = c.row == Row::Bottom
                                 ? CPoint(rect.CenterPoint().x, rect.top - OX_SPLITTER_SIZE / 2)
                                 : CPoint(rect.left - OX_SPLITTER_SIZE / 2, rect.CenterPoint().y);
        if (::WindowFromPoint(again) != bar.m_pDockBar->m_hWnd) {
            ADD_FAILURE() << "the splitter cannot be grabbed";
            continue;
        }
        constexpr int kBack = 150;
        QueueDrag(again, c.row == Row::Bottom ? again - CSize(0, kBack) : again - CSize(kBack, 0));
        EXPECT_TRUE(PumpUntil([&] { return Thickness(bar) >= thin + kBack - 2; }, kWaitMs))
            << "the row is " << Thickness(bar) << " thick after the splitter came back from "
            << thin;
    }
    CloseShows();
}

// A bar docked onto a column that holds another leaves that one a usable
// length, wherever over it the bar is dropped.
TEST_F(BarsReachTest, ABarDockedOverAnotherLeavesItAUsableLength)
{
    const struct
    {
        const char* name;
        // Where over Available Commands the pointer lets go, in tenths of its
        // width and of its height.
        int tenthsAcross;
        int tenthsDown;
        // The Output bar comes floating in a frame as tall as the show's
        // window, rather than from its place below the views.
        bool tallFloating;
    } cases[] = {
        {"docked, dropped over its left part", 1, 5, false},
        {"docked, dropped over its middle", 5, 5, false},
        {"docked, dropped over its right edge", 9, 5, false},
        {"docked, dropped low over its right edge", 9, 9, false},
        {"floating tall, dropped over its middle", 5, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CChildFrame* show = OpenFreshShow();
        ASSERT_NE(nullptr, show);
        COutputBar& output = show->m_wndOutputBar;
        CAvailableCommandsBar& commands = show->m_wndAvailableCommandsBar;
        const CRect over = ScreenRect(commands);
        CPoint grip;
        if (c.tallFloating) {
            const CRect frame = ScreenRect(*show);
            show->FloatControlBar(&output, CPoint(frame.left + 40, frame.top + 10));
            gui::PumpUntilQuiet();
            CFrameWnd* floating = output.GetParentFrame();
            ASSERT_NE(floating, show);
            floating->MoveWindow(frame.left + 40, frame.top + 10, 300, frame.Height() - 20);
            gui::PumpUntilQuiet();
            // The floating frame's caption.
            const CRect from = ScreenRect(*floating);
            grip = CPoint(from.left + 60, from.top + ::GetSystemMetrics(SM_CYSMCAPTION) / 2 + 2);
            ASSERT_EQ(floating->m_hWnd, ::WindowFromPoint(grip));
        } else {
            // The Output bar's caption runs down its left edge, below its buttons.
            const CRect from = ScreenRect(output);
            grip = CPoint(from.left + 8, from.top + from.Height() * 3 / 4);
            ASSERT_EQ(output.m_hWnd, ::WindowFromPoint(grip));
        }
        const CPoint drop(over.left + over.Width() * c.tenthsAcross / 10,
                          over.top + 4 + (over.Height() - 8) * c.tenthsDown / 10);
        QueueDrag(grip, drop);
        if (output.m_pDockBar == nullptr || commands.m_pDockBar != output.m_pDockBar) {
            ADD_FAILURE() << "the Output bar did not dock with Available Commands";
            continue;
        }
        EXPECT_TRUE(Reachable(commands, OX_USABLE_DOCKED_LENGTH)) << "Available Commands";
        EXPECT_TRUE(Reachable(output, OX_USABLE_DOCKED_LENGTH)) << "Output";
    }
    CloseShows();
}

// A bar that comes into the column as long as the whole column, as one that
// was last docked alone there does, leaves the bar already there a usable
// length instead of squeezing it to nothing.
TEST_F(BarsReachTest, ABarComingWithTheWholeColumnLeavesTheOtherAUsableLength)
{
    const struct
    {
        const char* name;
        int percentOfColumn;
    } cases[] = {
        {"the whole column", 100},
        {"all but a hairline", 97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CChildFrame* show = OpenFreshShow();
        ASSERT_NE(nullptr, show);
        COutputBar& output = show->m_wndOutputBar;
        CAvailableCommandsBar& commands = show->m_wndAvailableCommandsBar;
        auto* column = dynamic_cast<COXSizeDockBar*>(commands.m_pDockBar);
        ASSERT_NE(nullptr, column);
        const CRect over = ScreenRect(commands);
        const int brought = over.Height() * c.percentOfColumn / 100;
        output.m_VertDockSize = CSize(over.Width(), brought);
        const CRect place(over.left, over.CenterPoint().y, over.right,
                          over.CenterPoint().y + brought);
        show->DockControlBar(&output, column, &place);
        output.SetWindowPos(nullptr, 0, 0, over.Width(), brought,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_EQ(column, output.m_pDockBar);
        column->MakeRoomForBar(&output);
        show->RecalcLayout();
        gui::PumpUntilQuiet();
        EXPECT_TRUE(Reachable(commands, OX_USABLE_DOCKED_LENGTH)) << "Available Commands";
        EXPECT_TRUE(Reachable(output, OX_USABLE_DOCKED_LENGTH)) << "Output";
    }
    CloseShows();
}

// A bar whose stored sizes leave it no room, as a file or the registry may,
// still shows its caption, and hiding and showing it from View gives it a
// usable size.
TEST_F(BarsReachTest, ABarRestoredWithNoRoomComesBackFromTheViewMenu)
{
    const struct
    {
        const char* name;
        UINT viewCommand;
        bool right;
    } cases[] = {
        {"Available Commands", ID_VIEW_AVAILABLE_COMMANDS, true},
        {"Log", ID_VIEW_LOG, false},
        {"Output", ID_VIEW_OUTPUT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CChildFrame* show = OpenFreshShow();
        ASSERT_NE(nullptr, show);
        COXSizeControlBar& bar =
            c.right ? static_cast<COXSizeControlBar&>(show->m_wndAvailableCommandsBar)
            : c.viewCommand == ID_VIEW_LOG ? static_cast<COXSizeControlBar&>(show->m_wndLogBar)
                                           : static_cast<COXSizeControlBar&>(show->m_wndOutputBar);
        bar.m_HorzDockSize = CSize(0, 0);
        bar.m_VertDockSize = CSize(0, 0);
        show->RecalcLayout();
        gui::PumpUntilQuiet();
        EXPECT_TRUE(Reachable(bar, OX_MIN_DOCKED_LENGTH)) << "as restored";

        for (int i = 0; i < 2; ++i) {
            Frame().SendMessage(WM_COMMAND, c.viewCommand);
            gui::PumpUntilQuiet();
        }
        EXPECT_TRUE(Reachable(bar, OX_USABLE_DOCKED_LENGTH)) << "hidden and shown from View";
    }
    CloseShows();
}

// Pressing a toolbar's gripper and dragging moves the bar: dropped over the
// client area it floats there.
TEST_F(BarsReachTest, AToolbarMovesByItsGripper)
{
    const struct
    {
        const char* name;
        CControlBar& bar;
    } cases[] = {
        {"Main", Frame().m_wndMainToolBar},
        {"Build", Frame().m_wndBuildToolBar},
    };
    OpenFreshShow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame().ShowControlBar(&c.bar, TRUE, FALSE);
        Frame().DockControlBar(&c.bar, AFX_IDW_DOCKBAR_TOP);
        Frame().RecalcLayout();
        gui::PumpUntilQuiet();
        ASSERT_FALSE(c.bar.IsFloating());
        const CRect rect = ScreenRect(c.bar);
        // The gripper's dots lie at the bar's leading edge, before its client area.
        const CPoint gripper(rect.left + 3, rect.CenterPoint().y);
        CRect client;
        c.bar.GetClientRect(&client);
        c.bar.ClientToScreen(&client);
        ASSERT_LT(gripper.x, client.left) << "the point is not on the gripper";
        ASSERT_EQ(c.bar.m_hWnd, ::WindowFromPoint(gripper));
        const CPoint drop = ScreenRect(Frame()).CenterPoint();
        QueueDrag(gripper, drop);
        EXPECT_TRUE(PumpUntil([&] { return c.bar.IsFloating() != FALSE; }, 2000))
            << "the bar did not move";
        EXPECT_EQ(nullptr, ::GetCapture());
        if (c.bar.IsFloating()) {
            const CRect floated = ScreenRect(*c.bar.GetParentFrame());
            EXPECT_TRUE(floated.PtInRect(drop)) << "the bar floats away from the pointer";
        }
        Frame().DockControlBar(&c.bar, AFX_IDW_DOCKBAR_TOP);
        gui::PumpUntilQuiet();
    }
    CloseShows();
}

class BarsReachEnvironment : public ::testing::Environment
{
    void TearDown() override
    {
        for (POSITION pos = theApp.m_pDocManager != nullptr
                                ? theApp.m_pDocManager->GetFirstDocTemplatePosition()
                                : nullptr;
             pos != nullptr;) {
            CDocTemplate* docTemplate = theApp.m_pDocManager->GetNextDocTemplate(pos);
            for (POSITION doc = docTemplate->GetFirstDocPosition(); doc != nullptr;)
                docTemplate->GetNextDoc(doc)->SetModifiedFlag(FALSE);
        }
        if (theApp.m_pMainWnd != nullptr)
            theApp.m_pMainWnd->DestroyWindow();
        if (ApplicationOnceTest::StartTried())
            theApp.ExitInstance();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    }
};

const bool g_registered = [] {
    ::testing::AddGlobalTestEnvironment(new BarsReachEnvironment);
    return true;
}();

} // namespace
