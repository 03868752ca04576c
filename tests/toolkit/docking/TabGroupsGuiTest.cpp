// Tab groups on real frames whose main window switches tabbed docking on:
// bars dragged onto a dock bar's tabs, tabs selected, dragged out and
// reordered, where a drag lands, and the old drag paths with it off.
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/toolkit/docking/DockingTestSupport.h"
#include "toolkit/docking/OXDockingMessages.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"
#include "toolkit/toolbars/OXCoolToolBar.h"

#include <string>
#include <vector>

namespace {

using quivane::test::PumpUntil;

// A main window whose answer to the tabbed-docking question the test sets.
class CTabAnswerFrame : public CFrameWnd
{
public:
    LRESULT m_lAnswer = 1;

protected:
    LRESULT OnQueryTabDocking(WPARAM, LPARAM) { return m_lAnswer; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTabAnswerFrame, CFrameWnd)
ON_MESSAGE(WM_OXQUERYTABDOCKING, OnQueryTabDocking)
END_MESSAGE_MAP()

CRect ScreenRect(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect;
}

LPARAM ClientLParam(CWnd* pWnd, CPoint ptScreen)
{
    pWnd->ScreenToClient(&ptScreen);
    return MAKELPARAM(static_cast<WORD>(ptScreen.x), static_cast<WORD>(ptScreen.y));
}

class TabGroupTest : public DockingTest
{
protected:
    CFrameWnd* NewFrame() override { return m_pAnswerFrame = new CTabAnswerFrame; }

    void SetUp() override
    {
        DockingTest::SetUp();
        m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(COXSizableMiniDockFrameWnd);
        m_pA = Named(AddBar(AFX_IDW_DOCKBAR_LEFT, CSize(200, 300)), "Alpha");
        m_pB = Named(AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120)), "Beta");
        Layout();
    }

    static CRecordingSizeBar* Named(CRecordingSizeBar* pBar, const char* pszName)
    {
        pBar->SetWindowText(pszName);
        return pBar;
    }
    COXDockBarTabCtrl& Tabs(COXSizeDockBar* pDock) const { return pDock->m_wndTabCtrl; }
    // A screen point in the dock bar's tab band, clear of its tabs' ends.
    static CPoint BandPoint(COXSizeDockBar* pDock)
    {
        const CRect rect = ScreenRect(pDock);
        return CPoint(rect.left + rect.Width() - 10, rect.bottom - 20);
    }
    // Drops pBar with its corner on the screen point, as a drag step does.
    static void DropAt(COXSizeDockBar* pDock, CControlBar* pBar, CPoint ptScreen)
    {
        CRect rect = ScreenRect(pBar);
        rect.MoveToXY(ptScreen);
        pDock->DockIntoTabGroup(pBar, &rect);
        PumpPending();
    }
    std::vector<std::string> TabTexts(COXSizeDockBar* pDock) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Tabs(pDock).GetItemCount(); ++i) {
            char text[64] = {};
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof(text);
            Tabs(pDock).GetItem(i, &item);
            texts.emplace_back(text);
        }
        return texts;
    }
    CPoint TabCentre(COXSizeDockBar* pDock, int nTab) const
    {
        CRect rect;
        Tabs(pDock).GetItemRect(nTab, &rect);
        Tabs(pDock).ClientToScreen(&rect);
        return rect.CenterPoint();
    }
    // The press that starts a bar's own drag: on its caption.
    static CPoint CaptionPoint(COXSizeControlBar* pBar)
    {
        return ScreenRect(pBar).TopLeft() + pBar->GetCaptionRect().CenterPoint();
    }

    CTabAnswerFrame* m_pAnswerFrame = nullptr;
    CRecordingSizeBar* m_pA = nullptr;
    CRecordingSizeBar* m_pB = nullptr;
};

TEST_F(TabGroupTest, DraggingABarOntoTheTabBandFormsAGroup)
{
    const CPoint ptStart = CaptionPoint(m_pB);
    ASSERT_TRUE(WaitUntilShownAt(m_pB->m_hWnd, ptStart));
    const CPoint ptTarget = BandPoint(Left());
    SendMouse(MOUSEEVENTF_LEFTDOWN, ptStart);
    ASSERT_TRUE(PumpUntil([&] { return m_pB->m_bDragPending != FALSE; }));
    SendMouse(0, ptStart + CPoint(6, 6));
    ASSERT_TRUE(PumpUntil([&] { return m_pB->m_bDragging != FALSE; }));
    SendMouse(0, ptTarget);
    EXPECT_TRUE(PumpUntil([&] { return Tabs(Left()).GetItemCount() == 2; }));
    SendMouse(MOUSEEVENTF_LEFTUP, ptTarget);
    EXPECT_TRUE(PumpUntil([&] { return !m_pB->m_bDragging; }));
    Layout();

    EXPECT_EQ(m_pB->m_pDockBar, Left());
    EXPECT_FALSE(m_pB->IsFloating());
    EXPECT_EQ(TabTexts(Left()), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_EQ(Tabs(Left()).GetCurSel(), Tabs(Left()).IndexOfBar(m_pB));
    EXPECT_TRUE(m_pB->IsVisible());
    EXPECT_FALSE(m_pA->IsVisible());
    // The strip takes the dock bar's bottom 28 pixels, and the bar stays above it.
    const CRect strip = ScreenRect(&Tabs(Left()));
    EXPECT_EQ(strip.Height(), OX_DOCKBAR_TABSTRIP_HEIGHT);
    EXPECT_EQ(strip.bottom, ScreenRect(Left()).bottom);
    EXPECT_LE(ScreenRect(m_pB).bottom, strip.top);
    EXPECT_EQ(Top()->GetDockedCount(), 0);
}

TEST_F(TabGroupTest, SelectingATabShowsItsBarAndHidesTheOthers)
{
    DropAt(Left(), m_pB, BandPoint(Left()));
    ASSERT_EQ(Tabs(Left()).GetItemCount(), 2);
    ASSERT_TRUE(WaitUntilShownAt(Tabs(Left()).m_hWnd, TabCentre(Left(), 1)));
    for (CRecordingSizeBar* pBar : {m_pA, m_pB}) {
        const int nTab = Tabs(Left()).IndexOfBar(pBar);
        CRecordingSizeBar* pOther = pBar == m_pA ? m_pB : m_pA;
        CPoint ptTab = TabCentre(Left(), nTab);
        Tabs(Left()).ScreenToClient(&ptTab);
        quivane::test::ClickAt(Tabs(Left()).m_hWnd, ptTab);
        EXPECT_TRUE(PumpUntil([&] { return pBar->IsVisible() && !pOther->IsVisible(); }))
            << "tab " << nTab;
        EXPECT_EQ(Tabs(Left()).m_pLastShownBar, pBar);
    }
}

TEST_F(TabGroupTest, DraggingATabOutTakesItsBarOutOfTheGroup)
{
    CRecordingSizeBar* pC = Named(AddBar(AFX_IDW_DOCKBAR_RIGHT, CSize(200, 300)), "Gamma");
    Layout();
    DropAt(Left(), m_pB, BandPoint(Left()));
    DropAt(Left(), pC, BandPoint(Left()));
    ASSERT_EQ(Tabs(Left()).GetItemCount(), 3);
    const CPoint ptFree = ScreenRect(m_pFrame).CenterPoint() + CPoint(150, -100);

    // Out of a group of three: the tab before it is selected and shown.
    for (CRecordingSizeBar* pBar : {pC, m_pB}) {
        const int nTab = Tabs(Left()).IndexOfBar(pBar);
        const CPoint ptPress = TabCentre(Left(), nTab);
        Tabs(Left()).SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientLParam(&Tabs(Left()), ptPress));
        Tabs(Left()).SendMessage(WM_MOUSEMOVE, MK_LBUTTON,
                                 ClientLParam(&Tabs(Left()), ptPress + CPoint(3, -3)));
        EXPECT_FALSE(pBar->m_bDragging) << "3 pixels start no drag";
        Tabs(Left()).SendMessage(WM_MOUSEMOVE, MK_LBUTTON,
                                 ClientLParam(&Tabs(Left()), ptPress + CPoint(0, -4)));
        ASSERT_TRUE(pBar->m_bDragging) << "4 pixels do";
        EXPECT_EQ(CWnd::GetCapture(), pBar);
        pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ClientLParam(pBar, ptFree));
        pBar->SendMessage(WM_LBUTTONUP, 0, ClientLParam(pBar, ptFree));
        PumpPending();
        EXPECT_TRUE(pBar->IsFloating());
        EXPECT_EQ(Tabs(Left()).IndexOfBar(pBar), -1);
        EXPECT_NE(CWnd::GetCapture(), pBar);
        if (pBar == pC) {
            ASSERT_EQ(Tabs(Left()).GetItemCount(), 2);
            EXPECT_EQ(Tabs(Left()).GetCurSel(), nTab > 0 ? nTab - 1 : 0);
            CControlBar* pShown = Tabs(Left()).GetBar(Tabs(Left()).GetCurSel());
            EXPECT_TRUE(pShown->IsVisible());
        }
    }
    // A group of one dissolves: no tabs, no strip, the last bar shown.
    EXPECT_EQ(Tabs(Left()).GetItemCount(), 0);
    EXPECT_EQ(Left()->GetTabStripHeight(), 0);
    EXPECT_TRUE(m_pA->IsVisible());
}

TEST_F(TabGroupTest, DoubleClickFloatsAGroupedBarWithoutLeavingItsTab)
{
    DropAt(Left(), m_pB, BandPoint(Left()));
    ASSERT_EQ(Tabs(Left()).GetItemCount(), 2);
    ASSERT_TRUE(m_pB->IsVisible());
    const CPoint ptCaption = CaptionPoint(m_pB);
    ASSERT_TRUE(WaitUntilShownAt(m_pB->m_hWnd, ptCaption));
    CPoint ptClient = ptCaption;
    m_pB->ScreenToClient(&ptClient);

    quivane::test::DoubleClickAt(m_pB->m_hWnd, ptClient);
    ASSERT_TRUE(PumpUntil([&] { return m_pB->IsFloating() != FALSE; }));
    PumpPending();
    EXPECT_EQ(Tabs(Left()).IndexOfBar(m_pB), -1);
    // A group of one dissolves, and its last bar stays shown.
    EXPECT_EQ(Tabs(Left()).GetItemCount(), 0);
    EXPECT_TRUE(m_pA->IsVisible());
    EXPECT_TRUE(m_pB->IsVisible());
}

TEST_F(TabGroupTest, MoveTabWaitsForTheMiddleOfTheTargetTab)
{
    CRecordingSizeBar* pC = Named(AddBar(AFX_IDW_DOCKBAR_RIGHT, CSize(200, 300)), "Gamma");
    Layout();
    DropAt(Left(), m_pB, BandPoint(Left()));
    DropAt(Left(), pC, BandPoint(Left()));
    Layout();
    // A drop off the tabs goes first.
    ASSERT_EQ(TabTexts(Left()), (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
    struct Case
    {
        int nFrom;
        int nTo;
        int nPastMiddle; // x relative to the middle of tab nTo
        BOOL bMoves;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {0, 2, 0, FALSE, {"Gamma", "Beta", "Alpha"}},   // forward, on the middle
        {0, 2, 1, TRUE, {"Beta", "Alpha", "Gamma"}},    // forward, past it
        {2, 0, 0, FALSE, {"Beta", "Alpha", "Gamma"}},   // back, on the middle
        {2, 0, -1, TRUE, {"Gamma", "Beta", "Alpha"}},   // back, past it
        {1, 1, -50, FALSE, {"Gamma", "Beta", "Alpha"}}, // onto itself
        {0, 3, 500, FALSE, {"Gamma", "Beta", "Alpha"}}, // no such tab
    };
    for (const Case& c : cases) {
        CPoint pt = c.nTo < Tabs(Left()).GetItemCount() ? TabCentre(Left(), c.nTo) : CPoint(0, 0);
        EXPECT_EQ(Tabs(Left()).MoveTab(c.nFrom, c.nTo, pt.x + c.nPastMiddle, pt.y), c.bMoves)
            << c.nFrom << " to " << c.nTo << " at " << c.nPastMiddle;
        EXPECT_EQ(TabTexts(Left()), c.after) << c.nFrom << " to " << c.nTo;
        if (c.bMoves) {
            EXPECT_EQ(Tabs(Left()).GetCurSel(), c.nTo);
        }
    }
    // The bars moved with their texts.
    for (int i = 0; i < Tabs(Left()).GetItemCount(); ++i) {
        CString text;
        Tabs(Left()).GetBar(i)->GetWindowText(text);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(text)), TabTexts(Left())[i]);
    }
}

// Where a drag lands: the first pass tries each dock bar's own rectangle in
// the order left, right, top, bottom; the second grows them by 20 pixels
// (the side bars without their bottom 28).
TEST_F(TabGroupTest, TabTargetSearchOrderAndMargin)
{
    // The right dock bar holds a bar; the bottom one stays empty.
    AddBar(AFX_IDW_DOCKBAR_RIGHT, CSize(150, 300));
    CRecordingSizeBar* pDragged = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120), TRUE);
    Layout();
    const CRect left = ScreenRect(Left());
    const CRect right = ScreenRect(Right());
    const CRect top = ScreenRect(Top());
    const CRect bottom = ScreenRect(Bottom());
    ASSERT_LE(bottom.Height(), 2);
    ASSERT_GT(left.Width(), 0);
    const int yMiddle = left.CenterPoint().y;
    struct Case
    {
        const char* pszWhere;
        CPoint pt;
        COXSizeDockBar* pExpected;
    };
    const Case cases[] = {
        {"in the left dock bar", left.CenterPoint(), Left()},
        {"in the right dock bar", right.CenterPoint(), Right()},
        {"in the top dock bar", top.CenterPoint(), Top()},
        {"10 px right of the left dock bar", CPoint(left.right + 10, yMiddle), Left()},
        {"10 px left of the right dock bar", CPoint(right.left - 10, yMiddle), Right()},
        {"19 px right of the left dock bar", CPoint(left.right + 19, yMiddle), Left()},
        {"21 px right of the left dock bar", CPoint(left.right + 21, yMiddle), nullptr},
        // Beside the left dock bar's bottom corner the empty bottom dock bar wins.
        {"beside the left bar's bottom corner", CPoint(left.right + 10, left.bottom - 4), Bottom()},
        {"10 px above the client bottom, centre", CPoint(bottom.CenterPoint().x, bottom.top - 10),
         Bottom()},
        {"the middle of the client area", CPoint((left.right + right.left) / 2, yMiddle), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(COXSizeDockBar::HitTestTabTarget(c.pt.x, c.pt.y, pDragged), c.pExpected)
            << c.pszWhere;

    // With tabs, a dock bar takes drops only on its tab band.
    DropAt(Left(), m_pB, BandPoint(Left()));
    ASSERT_GT(Tabs(Left()).GetItemCount(), 0);
    const CRect grouped = ScreenRect(Left());
    const Case tabbed[] = {
        {"on the band", BandPoint(Left()), Left()},
        {"above the band", CPoint(grouped.CenterPoint().x, grouped.bottom - 60), nullptr},
        {"beside the bar, above its band", CPoint(grouped.right + 10, grouped.bottom - 60),
         nullptr},
    };
    for (const Case& c : tabbed)
        EXPECT_EQ(COXSizeDockBar::HitTestTabTarget(c.pt.x, c.pt.y, pDragged), c.pExpected)
            << c.pszWhere;

    // A bar only lands on a side it may dock to.
    pDragged->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(
        COXSizeDockBar::HitTestTabTarget(right.CenterPoint().x, right.CenterPoint().y, pDragged),
        nullptr);
    EXPECT_EQ(COXSizeDockBar::HitTestTabTarget(top.CenterPoint().x, top.CenterPoint().y, pDragged),
              Top());
}

TEST_F(TabGroupTest, SizableBarsAndCoolToolbarsDoNotShareADockBar)
{
    COXCoolToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                 CRect(0, 0, 0, 0), AFX_IDW_CONTROLBAR_FIRST + 5));
    TBBUTTON buttons[2] = {};
    buttons[0].idCommand = 100;
    buttons[0].fsState = TBSTATE_ENABLED;
    buttons[1].idCommand = 101;
    buttons[1].fsState = TBSTATE_ENABLED;
    toolbar.SendMessage(TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&toolbar, AFX_IDW_DOCKBAR_BOTTOM);
    Layout();
    const CPoint ptLeft = ScreenRect(Left()).CenterPoint();
    const CPoint ptTop = ScreenRect(Top()).CenterPoint();
    const CPoint ptBottom = ScreenRect(Bottom()).CenterPoint();
    // A sizable bar skips the toolbar's dock bar, the toolbar the sizable bars'.
    EXPECT_EQ(COXSizeDockBar::HitTestTabTarget(ptBottom.x, ptBottom.y, m_pA), nullptr);
    EXPECT_EQ(COXSizeDockBar::HitTestTabTarget(ptLeft.x, ptLeft.y, &toolbar), nullptr);
    EXPECT_EQ(COXSizeDockBar::HitTestTabTarget(ptTop.x, ptTop.y, &toolbar), nullptr);
    EXPECT_EQ(COXSizeDockBar::HitTestTabTarget(ptBottom.x, ptBottom.y, &toolbar), Bottom());
    toolbar.DestroyWindow();
    PumpPending();
}

TEST_F(TabGroupTest, HidingABarOfTheGroupAndShowingItAgain)
{
    DropAt(Left(), m_pB, BandPoint(Left()));
    ASSERT_EQ(Tabs(Left()).GetItemCount(), 2);
    const int nTab = Tabs(Left()).IndexOfBar(m_pB);
    m_pB->ShowBar(FALSE);
    PumpPending();
    // The group of one dissolved: the other bar is back on screen.
    EXPECT_FALSE(m_pB->IsVisible());
    EXPECT_TRUE(m_pA->IsVisible());
    EXPECT_EQ(Tabs(Left()).GetItemCount(), 0);
    EXPECT_EQ(m_pB->m_nSavedTabIndex, nTab);

    m_pB->ShowBar(TRUE);
    PumpPending();
    EXPECT_EQ(Tabs(Left()).GetItemCount(), 2);
    EXPECT_EQ(Tabs(Left()).IndexOfBar(m_pB), nTab);
    EXPECT_TRUE(m_pB->IsVisible());
    EXPECT_FALSE(m_pA->IsVisible());
    // Showing the hidden bar of a group selects its tab.
    m_pA->ShowBar(TRUE);
    PumpPending();
    EXPECT_TRUE(m_pA->IsVisible());
    EXPECT_FALSE(m_pB->IsVisible());
    EXPECT_EQ(Tabs(Left()).GetBar(Tabs(Left()).GetCurSel()), m_pA);
}

TEST_F(TabGroupTest, DroppingBesideTheTabsDocksWithoutAGroup)
{
    // Above the band of a dock bar without tabs: the bar docks there, beside.
    const CRect left = ScreenRect(Left());
    DropAt(Left(), m_pB, CPoint(left.left + 10, left.top + 10));
    Layout();
    EXPECT_EQ(m_pB->m_pDockBar, Left());
    EXPECT_EQ(Tabs(Left()).GetItemCount(), 0);
    EXPECT_TRUE(m_pA->IsVisible());
    EXPECT_TRUE(m_pB->IsVisible());
    EXPECT_EQ(Top()->GetDockedCount(), 0);
    EXPECT_EQ(Left()->GetDockedCount(), 2);
    // Alone in the dock bar, a bar forms no group even on the band.
    DropAt(Right(), m_pB, BandPoint(Right()));
    EXPECT_EQ(m_pB->m_pDockBar, Right());
    EXPECT_EQ(Tabs(Right()).GetItemCount(), 0);
    EXPECT_EQ(Left()->GetDockedCount(), 1);
}

TEST_F(TabGroupTest, CoolToolbarDragJoinsTheTargetUnlessCtrlIsHeld)
{
    COXCoolToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                 CRect(0, 0, 0, 0), AFX_IDW_CONTROLBAR_FIRST + 5));
    TBBUTTON buttons[3] = {};
    buttons[0].idCommand = 100;
    buttons[0].fsState = TBSTATE_ENABLED;
    buttons[1].fsStyle = TBSTYLE_SEP;
    buttons[1].iBitmap = 8;
    buttons[2].idCommand = 101;
    buttons[2].fsState = TBSTATE_ENABLED;
    toolbar.SendMessage(TB_ADDBUTTONSA, 3, reinterpret_cast<LPARAM>(buttons));
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&toolbar, AFX_IDW_DOCKBAR_BOTTOM);
    Layout();
    CRect separator;
    toolbar.SendMessage(TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&separator));
    toolbar.ClientToScreen(&separator);
    const CPoint ptPress = separator.CenterPoint();
    // Just inside the margin of the empty right dock bar... which holds
    // no sizable bar, so the toolbar may land there.
    const CRect right = ScreenRect(Right());
    const CPoint ptRight(right.left - 10, right.CenterPoint().y);
    ASSERT_TRUE(WaitUntilShownAt(toolbar.m_hWnd, ptPress));

    SendMouse(MOUSEEVENTF_LEFTDOWN, ptPress);
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == toolbar.m_hWnd; }));
    SendMouse(0, ptRight);
    EXPECT_TRUE(PumpUntil([&] { return toolbar.m_pDockBar == Right(); }));
    EXPECT_FALSE(toolbar.IsFloating());
    EXPECT_EQ(::GetCapture(), toolbar.m_hWnd) << "the move goes on after joining";

    // Ctrl floats the bar wherever it is.
    quivane::test::SendKey(VK_CONTROL, true);
    SendMouse(0, ptRight + CPoint(-5, 0));
    EXPECT_TRUE(PumpUntil([&] { return toolbar.IsFloating() != FALSE; }));
    quivane::test::SendKey(VK_CONTROL, false);
    SendMouse(MOUSEEVENTF_LEFTUP, ptRight + CPoint(-5, 0));
    EXPECT_TRUE(PumpUntil([&] { return ::GetCapture() != toolbar.m_hWnd; }));
    toolbar.DestroyWindow();
    PumpPending();
}

TEST_F(TabGroupTest, WithTabbedDockingOffTheFrameworkDragRuns)
{
    m_pAnswerFrame->m_lAnswer = 0;
    const CPoint ptGrab = CaptionPoint(m_pB);
    // Over the left dock bar's band: a drag with tabbed docking on would join
    // the group there; this one floats the bar where the framework drag puts it.
    const CPoint ptBand = BandPoint(Left());
    const CPoint ptFree = ScreenRect(m_pFrame).CenterPoint() + CPoint(150, 0);
    // The dock context's own loop takes the queued moves.
    m_pB->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, ClientLParam(m_pB, ptBand));
    m_pB->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, ClientLParam(m_pB, ptFree));
    m_pB->PostMessage(WM_LBUTTONUP, 0, ClientLParam(m_pB, ptFree));
    m_pB->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientLParam(m_pB, ptGrab));
    EXPECT_FALSE(m_pB->m_bDragPending);
    EXPECT_FALSE(m_pB->m_bDragging);
    PumpPending();
    EXPECT_TRUE(m_pB->IsFloating());
    EXPECT_EQ(Tabs(Left()).GetItemCount(), 0);
    EXPECT_EQ(Left()->GetTabStripHeight(), 0);
    EXPECT_TRUE(m_pA->IsVisible());
    EXPECT_TRUE(m_pB->IsVisible());
}

} // namespace
