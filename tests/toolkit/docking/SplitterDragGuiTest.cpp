// The sizable dock bar's splitters under the mouse: cursors, drags between
// the bars of a row and between a row and the client area, their limits,
// Esc, and the sizes written back to the bars.
#include "tests/toolkit/docking/DockingTestSupport.h"
#include "toolkit/docking/OXDockedBarReach.h"
#include "toolkit/docking/OXSplitterTracker.h"

#include <algorithm>

namespace {

class SplitterDragTest : public DockingTest
{
protected:
    static const COXSplitterRect* FindSplitter(COXSizeDockBar* pDock, BYTE type, int nIndex = 0)
    {
        for (int i = 0; i < static_cast<int>(pDock->m_arrSplitters.GetSize()); ++i)
            if (pDock->m_arrSplitters[i]->m_type == type && nIndex-- == 0)
                return pDock->m_arrSplitters[i];
        return nullptr;
    }
    // Presses the splitter's middle, moves by delta and ends with endMessage
    // (WM_LBUTTONUP, or WM_KEYDOWN for Esc). The drag's loop takes the queued
    // messages.
    static void Drag(COXSizeDockBar* pDock, const COXSplitterRect* pSplitter, CSize delta,
                     UINT endMessage = WM_LBUTTONUP)
    {
        const CPoint start = pSplitter->m_rect.CenterPoint();
        const CPoint end = start + delta;
        pDock->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
        if (endMessage == WM_KEYDOWN)
            pDock->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        else
            pDock->PostMessage(endMessage, 0, MAKELPARAM(end.x, end.y));
        pDock->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
        PumpPending();
    }
};

TEST_F(SplitterDragTest, CursorFollowsTheSplitterUnderTheMouse)
{
    AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100), TRUE);
    Layout();
    const COXSplitterRect* pInRow = FindSplitter(Top(), OX_SPLITTER_VERT);
    const COXSplitterRect* pRow = FindSplitter(Top(), OX_SPLITTER_HORZ);
    ASSERT_NE(pInRow, nullptr);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(Top()->HitTestSplitter(pInRow->m_rect.CenterPoint()), pInRow);
    struct Case
    {
        CPoint point;
        LPCSTR idCursor;
    };
    const Case cases[] = {
        {pInRow->m_rect.CenterPoint(), IDC_SIZEWE},
        {pRow->m_rect.CenterPoint(), IDC_SIZENS},
        {CPoint(-50, -50), IDC_ARROW},
    };
    for (const Case& c : cases) {
        Top()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.point.x, c.point.y));
        EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, c.idCursor)) << c.point.x;
    }
    // The dock bar keeps the cursor it set for its client area.
    EXPECT_TRUE(Top()->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(Top()->m_hWnd),
                                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
}

TEST_F(SplitterDragTest, InRowSplitterMovesLengthBetweenItsNeighbours)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    CRecordingSizeBar* pSecond = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100), TRUE);
    Layout();
    struct Case
    {
        int dx;
        UINT end;
        int expectedChange; // of the first bar; the second changes the other way
    };
    const Case cases[] = {{40, WM_LBUTTONUP, 40}, {-90, WM_LBUTTONUP, -90}, {60, WM_KEYDOWN, 0}};
    for (const Case& c : cases) {
        const LONG first = pFirst->m_HorzDockSize.cx;
        const LONG second = pSecond->m_HorzDockSize.cx;
        const COXSplitterRect* pSplitter = FindSplitter(Top(), OX_SPLITTER_VERT);
        ASSERT_NE(pSplitter, nullptr);
        Drag(Top(), pSplitter, CSize(c.dx, 0), c.end);
        EXPECT_EQ(pFirst->m_HorzDockSize.cx, first + c.expectedChange) << c.dx;
        EXPECT_EQ(pSecond->m_HorzDockSize.cx, second - c.expectedChange) << c.dx;
        EXPECT_EQ(pFirst->m_HorzDockSize.cy, 100) << c.dx;
        EXPECT_EQ(Length(Top(), pFirst), first + c.expectedChange) << c.dx;
        EXPECT_EQ(::GetCapture(), nullptr) << c.dx;
        EXPECT_EQ(Top()->m_pCurrentSplitter, nullptr) << c.dx;
    }
}

TEST(SplitterTrackerTest, MovesStayWithinTheLimitAlongOneDirection)
{
    // A vertical strip (moves left and right) from x = 100 with room from
    // 0 to 180 (what a bar of 100 before it and of 80 after it can give).
    struct Case
    {
        UINT nStyle;
        CRect limit;
        CRect asked;
        CRect expected;
    };
    const CRect start(100, 10, 108, 90);
    const Case cases[] = {
        {OX_TRACKER_HORZ_ONLY, CRect(0, 0, 180, 600), CRect(-400, 30, -392, 110),
         CRect(0, 10, 8, 90)},
        {OX_TRACKER_HORZ_ONLY, CRect(0, 0, 180, 600), CRect(400, 10, 408, 90),
         CRect(180, 10, 188, 90)},
        {OX_TRACKER_HORZ_ONLY, CRect(0, 0, 180, 600), CRect(140, 10, 148, 90),
         CRect(140, 10, 148, 90)},
        // No room: the strip stays, rather than the limit lapsing.
        {OX_TRACKER_HORZ_ONLY, CRect(100, 0, 100, 600), CRect(300, 10, 308, 90), start},
        // A horizontal strip (up and down): its top stays the margin above the bottom.
        {OX_TRACKER_VERT_ONLY, CRect(0, 0, 600, 200), CRect(150, 400, 158, 480),
         CRect(100, 190, 108, 270)},
    };
    for (const Case& c : cases) {
        COXSplitterTracker tracker(start, c.nStyle);
        tracker.m_rectStart = start;
        tracker.SetLimit(c.limit);
        CRect rect = c.asked;
        tracker.AdjustRect(CRectTracker::hitMiddle, &rect);
        EXPECT_EQ(rect, c.expected) << c.asked.left << "," << c.asked.top;
    }
    EXPECT_EQ(COXSplitterTracker::HandleFromHitTest(HTBOTTOMRIGHT), CRectTracker::hitBottomRight);
    EXPECT_EQ(COXSplitterTracker::HandleFromHitTest(HTCLIENT), CRectTracker::hitMiddle);
}

TEST_F(SplitterDragTest, GivingSpaceWalksTheBarsAfterTheSplitter)
{
    // Three bars of 100, 50 and 200 after the splitter give 120, each keeping
    // its caption: 21, 21 and 188, and the bar before it gains 120.
    CRecordingSizeBar* pBefore = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(200, 100));
    CRecordingSizeBar* pA = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(100, 100), TRUE);
    CRecordingSizeBar* pB = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(50, 100), TRUE);
    CRecordingSizeBar* pC = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(200, 100), TRUE);
    Layout();
    pBefore->m_HorzDockSize.cx = 200;
    pA->m_HorzDockSize.cx = 100;
    pB->m_HorzDockSize.cx = 50;
    pC->m_HorzDockSize.cx = 200;
    const int nPos = Top()->FindBar(pA);
    int nCount = 0;
    EXPECT_EQ(Top()->TakeFromBarsAfter(nPos, 120, TRUE, &nCount), 120);
    // The first two give only down to their captions, so the walk reaches the third.
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(Top()->TakeFromBarsBefore(nPos - 1, -120, TRUE), -120);
    EXPECT_EQ(pA->m_HorzDockSize.cx, OX_MIN_DOCKED_LENGTH);
    EXPECT_EQ(pB->m_HorzDockSize.cx, OX_MIN_DOCKED_LENGTH);
    EXPECT_EQ(pC->m_HorzDockSize.cx, 350 - 120 - 2 * OX_MIN_DOCKED_LENGTH);
    EXPECT_EQ(pBefore->m_HorzDockSize.cx, 320);
    // More than the row holds: every bar gives all but its caption.
    EXPECT_EQ(Top()->TakeFromBarsBefore(Top()->FindBar(pC), 16000, TRUE),
              550 - 4 * OX_MIN_DOCKED_LENGTH);
    for (CRecordingSizeBar* pBar : {pBefore, pA, pB, pC})
        EXPECT_EQ(pBar->m_HorzDockSize.cx, OX_MIN_DOCKED_LENGTH);
}

TEST_F(SplitterDragTest, RowSplitterChangesTheThicknessOfTheRow)
{
    struct Case
    {
        UINT nDockID;
        CSize delta;        // the drag
        int fixedThickness; // of a non-sizable bar in the row, 0 for none
        int change;         // of the row's sizable bars' thickness, before the floor
        UINT end;
    };
    const Case cases[] = {
        {AFX_IDW_DOCKBAR_TOP, CSize(0, 30), 0, 30, WM_LBUTTONUP},
        {AFX_IDW_DOCKBAR_TOP, CSize(0, -30), 0, -30, WM_LBUTTONUP},
        {AFX_IDW_DOCKBAR_BOTTOM, CSize(0, 30), 0, -30, WM_LBUTTONUP},
        {AFX_IDW_DOCKBAR_BOTTOM, CSize(0, 30), 80, -30, WM_LBUTTONUP},
        {AFX_IDW_DOCKBAR_LEFT, CSize(30, 0), 0, 30, WM_LBUTTONUP},
        {AFX_IDW_DOCKBAR_LEFT, CSize(-60, 0), 70, -60, WM_LBUTTONUP},
        {AFX_IDW_DOCKBAR_RIGHT, CSize(60, 0), 70, -60, WM_LBUTTONUP},
        {AFX_IDW_DOCKBAR_RIGHT, CSize(-30, 0), 0, 30, WM_LBUTTONUP},
        {AFX_IDW_DOCKBAR_TOP, CSize(0, 30), 0, 0, WM_KEYDOWN},
    };
    for (const Case& c : cases) {
        CRecordingSizeBar* pFirst = AddBar(c.nDockID, CSize(100, 100));
        CRecordingSizeBar* pSecond = AddBar(c.nDockID, CSize(100, 100), TRUE);
        CFixedBar* pFixed = nullptr;
        if (c.fixedThickness > 0)
            pFixed = AddFixedBar(c.nDockID, CSize(c.fixedThickness, c.fixedThickness), TRUE);
        Layout();
        COXSizeDockBar* pDock = Dock(c.nDockID);
        auto thickness = [pDock](CRecordingSizeBar* pBar) {
            return static_cast<int>(pDock->IsHorizontal() ? pBar->m_HorzDockSize.cy
                                                          : pBar->m_VertDockSize.cx);
        };
        // Never thinner than the row's other bars as they lie in it.
        const int floor = pFixed != nullptr ? pDock->GetBarExtent(pFixed, FALSE) : 0;
        const int expected = (std::max)(floor, thickness(pFirst) + c.change);
        const BYTE rowType = pDock->IsHorizontal() ? OX_SPLITTER_HORZ : OX_SPLITTER_VERT;
        const COXSplitterRect* pSplitter = FindSplitter(pDock, rowType);
        ASSERT_NE(pSplitter, nullptr) << c.nDockID;
        Drag(pDock, pSplitter, c.delta, c.end);
        for (CRecordingSizeBar* pBar : {pFirst, pSecond})
            EXPECT_EQ(thickness(pBar), expected) << c.nDockID << " " << c.delta.cx << c.delta.cy;
        EXPECT_EQ(::GetCapture(), nullptr);
        // Out of the way of the next case.
        for (CControlBar* pBar :
             {static_cast<CControlBar*>(pFirst), static_cast<CControlBar*>(pSecond),
              static_cast<CControlBar*>(pFixed)})
            if (pBar != nullptr)
                m_pFrame->ShowControlBar(pBar, FALSE, FALSE);
        Layout();
    }
}

TEST_F(SplitterDragTest, RealMouseDragsTheRowSplitter)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    Layout();
    m_pFrame->SetForegroundWindow();
    PumpPending();
    const COXSplitterRect* pSplitter = FindSplitter(Top(), OX_SPLITTER_HORZ);
    ASSERT_NE(pSplitter, nullptr);
    CPoint start = pSplitter->m_rect.CenterPoint();
    Top()->ClientToScreen(&start);
    if (!WaitUntilShownAt(Top()->m_hWnd, start))
        GTEST_SKIP() << "the screen does not show the frame where it lies";
    SendMouse(MOUSEEVENTF_LEFTDOWN, start);
    SendMouse(0, start + CPoint(0, 20));
    SendMouse(0, start + CPoint(0, 40));
    SendMouse(MOUSEEVENTF_LEFTUP, start + CPoint(0, 40));
    // The press starts the drag, whose loop takes the rest.
    for (int i = 0; i < 20; ++i) {
        PumpPending();
        ::Sleep(20);
    }
    EXPECT_EQ(pBar->m_HorzDockSize.cy, 140);
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace
