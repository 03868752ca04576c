// The sizable dock bar on real frames: rows stretched to the frame,
// splitters where the layout puts them, expansion, bars shown again, wraps,
// and the docked sizes written back to the bars.
#include "tests/toolkit/docking/DockingTestSupport.h"
#include "toolkit/docking/OXDockedBarReach.h"

namespace {

using SizeDockBarTest = DockingTest;

// Calls StretchRow() directly, without a layout pass, so the expected lengths follow from the
// row's own arithmetic. The 596 pixels are shared 300 to 100: 596 * 300 / 400 = 447 and 596 * 100
// / 400 = 149.
TEST_F(SizeDockBarTest, StretchRowSharesTheLengthInProportion)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    CRecordingSizeBar* pSecond = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(100, 100), TRUE);
    // Layout() has not run here, so the windows are given their docked lengths by hand before the
    // row is stretched.
    pFirst->SetWindowPos(nullptr, 0, 0, 300, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pSecond->SetWindowPos(nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int nFirst = Top()->FindBar(pFirst);
    // Asserted rather than expected: if the row were refused, the sizes checked below would say
    // nothing about the sharing.
    ASSERT_TRUE(Top()->StretchRow(nFirst, 600, Top()->m_arrBars));
    // 600 less the splitter between them plus two border overlaps: 596.
    EXPECT_EQ(pFirst->m_HorzDockSize, CSize(447, 100));
    EXPECT_EQ(pSecond->m_HorzDockSize, CSize(149, 100));
    // The stretch moves the window as well as writing the docked size; the two must agree.
    EXPECT_EQ(RectInParent(pFirst).Width(), 447);

    // A row squeezed below its splitters gives nothing rather than less.
    ASSERT_TRUE(Top()->StretchRow(nFirst, 0, Top()->m_arrBars));
    // With a length of 0, the splitter and the overlaps would leave 0 - 8 + 4 = -4 for the bars;
    // the lengths stop at 0.
    EXPECT_EQ(pFirst->m_HorzDockSize.cx, 0);
    EXPECT_EQ(pSecond->m_HorzDockSize.cx, 0);
    // Bars of no length: the first takes everything but the second's caption,
    // and nothing divides by 0.
    ASSERT_TRUE(Top()->StretchRow(nFirst, 600, Top()->m_arrBars));
    // This case depends on the squeeze above having left both lengths at 0, so there are no
    // proportions to share by. The two results still add up to 596.
    EXPECT_EQ(pFirst->m_HorzDockSize.cx, 596 - OX_MIN_DOCKED_LENGTH);
    EXPECT_EQ(pSecond->m_HorzDockSize.cx, OX_MIN_DOCKED_LENGTH);
}

// A row without a sizable bar is refused with FALSE, and so is a position that holds no bar at
// all.
TEST_F(SizeDockBarTest, RowOfFixedBarsIsNotStretched)
{
    AddFixedBar(AFX_IDW_DOCKBAR_TOP, CSize(120, 30));
    // m_arrBars starts with a null entry, so the first row's first bar is at index 1.
    const int nFirst = 1;
    EXPECT_FALSE(Top()->StretchRow(nFirst, 600, Top()->m_arrBars));
    CPtrArray empty;
    // A null entry marks the end of a row. An array holding just that gives a row of no bars,
    // which both StretchRow() and MeasureRow() must accept.
    empty.Add(nullptr);
    EXPECT_FALSE(Top()->StretchRow(0, 600, empty));
    EXPECT_EQ(Top()->MeasureRow(empty, 0).nBarCount, 0);
}

TEST_F(SizeDockBarTest, OneBarFillsItsSideWithASplitterTowardsTheClient)
{
    struct Case
    {
        UINT nDockID;
        BYTE splitterType;
        int nGrowth; // what the splitter adds to the dock bar's thickness
    };
    const Case cases[] = {
        {AFX_IDW_DOCKBAR_TOP, OX_SPLITTER_HORZ, 8},
        {AFX_IDW_DOCKBAR_BOTTOM, OX_SPLITTER_HORZ, 8},
        {AFX_IDW_DOCKBAR_LEFT, OX_SPLITTER_VERT, 7},
        {AFX_IDW_DOCKBAR_RIGHT, OX_SPLITTER_VERT, 8},
    };
    // The sides are tried one after another on the same frame, so each pass has to remove its bar
    // before the next begins.
    for (const Case& c : cases) {
        CRecordingSizeBar* pBar = AddBar(c.nDockID, CSize(150, 150));
        Layout();
        COXSizeDockBar* pDock = Dock(c.nDockID);
        // Must stop the test on failure, as the next line reads element 0.
        ASSERT_EQ(pDock->m_arrSplitters.GetSize(), 1) << c.nDockID;
        const COXSplitterRect* pSplitter = pDock->m_arrSplitters[0];
        EXPECT_EQ(pSplitter->m_type, c.splitterType);
        const CRect bar = RectInParent(pBar);
        const CRect split = pSplitter->m_rect;
        const BOOL bHorz = pDock->IsHorizontal();
        // The row is stretched along the whole side.
        CRect client;
        pDock->GetClientRect(&client);
        // The 4 pixels allow for the overlap of 2 at either end of the row.
        EXPECT_GE(bHorz ? bar.Width() : bar.Height(),
                  (bHorz ? client.Width() : client.Height()) - 4);
        EXPECT_EQ(bHorz ? split.Height() : split.Width(), OX_SPLITTER_SIZE);
        // Top and left: after the row; bottom and right: before it.
        switch (c.nDockID) {
        case AFX_IDW_DOCKBAR_TOP:
            // The splitter starts 2 pixels inside the bar's far edge, covering its border. On the
            // bottom and right sides it ends exactly at the bar's near edge, with no such overlap.
            EXPECT_EQ(split.top, bar.bottom - 2);
            break;
        case AFX_IDW_DOCKBAR_LEFT:
            EXPECT_EQ(split.left, bar.right - 2);
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            EXPECT_EQ(split.bottom, bar.top);
            break;
        default:
            EXPECT_EQ(split.right, bar.left);
            break;
        }
        // The thickness: the bar less its two border overlaps, the splitter
        // and the dock bar's own border of 2.
        const CRect dock = RectInParent(pDock);
        // For the top this is 150 - 4 + 8 + 2 = 156; for the left, where the splitter adds 7, it
        // is 155.
        EXPECT_EQ(bHorz ? dock.Height() : dock.Width(), 150 - 4 + c.nGrowth + 2) << c.nDockID;
        // The pane gets the rest of the client area.
        CRect overlap;
        // IntersectRect() returns FALSE when the rectangles share no area, which is the condition
        // wanted here; the overlap itself is not used.
        EXPECT_FALSE(overlap.IntersectRect(RectInParent(&m_pane), dock)) << c.nDockID;
        // Drops this side's bar and lays the frame out again, so that it does not count in the
        // sizes expected for the next side.
        m_bars.clear();
        Layout();
    }
}

TEST_F(SizeDockBarTest, RowSplittersLieBetweenTheRowsAndTheClientArea)
{
    struct Case
    {
        UINT nDockID;
        BOOL bBeforeEachRow; // else after each row
    };
    const Case cases[] = {{AFX_IDW_DOCKBAR_TOP, FALSE}, {AFX_IDW_DOCKBAR_BOTTOM, TRUE}};
    for (const Case& c : cases) {
        // Without the third argument each bar opens a row of its own; TRUE would put it beside the
        // one before.
        CRecordingSizeBar* pRows[2] = {AddBar(c.nDockID, CSize(300, 90)),
                                       AddBar(c.nDockID, CSize(300, 70))};
        Layout();
        COXSizeDockBar* pDock = Dock(c.nDockID);
        // The loop below reads m_arrSplitters[0] and [1] as the splitters of rows 0 and 1. That
        // needs both to exist, and the check for no vertical splitters keeps others from shifting
        // the indexes.
        ASSERT_EQ(SplitterCount(pDock, OX_SPLITTER_HORZ), 2) << c.nDockID;
        EXPECT_EQ(SplitterCount(pDock, OX_SPLITTER_VERT), 0);
        for (int i = 0; i < 2; ++i) {
            const CRect row = RectInParent(pRows[i]);
            const CRect split = pDock->m_arrSplitters[i]->m_rect;
            if (c.bBeforeEachRow)
                EXPECT_EQ(split.bottom, row.top) << i;
            else
                EXPECT_EQ(split.top, row.bottom - 2) << i;
            // Row splitters run the whole length of the dock bar's rows.
            EXPECT_GE(split.Width(), row.Width() - 4);
        }
        // The layout records where each bar lies for docking back there.
        EXPECT_EQ(pRows[1]->m_pDockContext->m_uMRUDockID, c.nDockID);
        // The remembered position is in screen coordinates, so it is compared with the window
        // rectangle and not with the one in the parent.
        CRect rectScreen;
        pRows[1]->GetWindowRect(&rectScreen);
        const CRect mru = pRows[1]->m_pDockContext->m_rectMRUDockPos;
        EXPECT_EQ(mru, rectScreen)
            << mru.left << "," << mru.top << "," << mru.right << "," << mru.bottom << " / "
            << rectScreen.left << "," << rectScreen.top << "," << rectScreen.right << ","
            << rectScreen.bottom;
        m_bars.clear();
        Layout();
    }
}

// A fixed bar between two sizable ones breaks the chain: of the three joints in this row, one has
// a splitter. The others let the bars overlap by their borders.
TEST_F(SizeDockBarTest, SizableNeighboursGetAnInRowSplitterAndFillTheRow)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    CFixedBar* pFixed = AddFixedBar(AFX_IDW_DOCKBAR_TOP, CSize(80, 30), TRUE);
    CRecordingSizeBar* pSecond = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(200, 120), TRUE);
    CRecordingSizeBar* pThird = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(200, 120), TRUE);
    Layout();
    // Only between the second and third, which are neighbours.
    EXPECT_EQ(SplitterCount(Top(), OX_SPLITTER_VERT), 1);
    EXPECT_EQ(SplitterCount(Top(), OX_SPLITTER_HORZ), 1);
    const CRect first = RectInParent(pFirst);
    const CRect fixed = RectInParent(pFixed);
    const CRect second = RectInParent(pSecond);
    const CRect third = RectInParent(pThird);
    // Without a splitter, neighbours overlap by 2 pixels.
    EXPECT_EQ(fixed.left, first.right - 2);
    EXPECT_EQ(second.left, fixed.right - 2);
    // With a splitter of 8 the gap is 8 - 2 = 6 pixels from the second bar's edge, since the
    // splitter covers that bar's border.
    EXPECT_EQ(third.left, second.right - 2 + OX_SPLITTER_SIZE);
    // Searches by type, so the test does not depend on the order in which row splitters and in-row
    // splitters are stored.
    for (int i = 0; i < static_cast<int>(Top()->m_arrSplitters.GetSize()); ++i) {
        const COXSplitterRect* pSplitter = Top()->m_arrSplitters[i];
        if (pSplitter->m_type != OX_SPLITTER_VERT)
            continue;
        EXPECT_EQ(pSplitter->m_rect.left, second.right - 2);
        EXPECT_EQ(pSplitter->m_rect.right, third.left);
        // m_nPos is the index in m_arrBars of the bar after the splitter, not of the one before
        // it.
        EXPECT_EQ(pSplitter->m_nPos, static_cast<UINT>(Top()->FindBar(pThird)));
    }
    // The row fills the frame's width; every sizable bar takes the row's thickness.
    EXPECT_NEAR(third.right, 1000, 4);
    // This bar asked for a thickness of 100 and is raised to 120, the largest in the row.
    EXPECT_EQ(pFirst->m_HorzDockSize.cy, 120);
    EXPECT_EQ(first.Height(), 120);
}

TEST_F(SizeDockBarTest, ResizingTheFrameWritesTheNewSharesBack)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 100));
    CRecordingSizeBar* pSecond = AddBar(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 100), TRUE);
    Layout();
    // The sum is kept rather than each length, because the layout has already stretched both bars
    // from 300 to fill the row.
    const int nBefore = pFirst->m_HorzDockSize.cx + pSecond->m_HorzDockSize.cx;
    CRect window;
    m_pFrame->GetWindowRect(&window);
    m_pFrame->SetWindowPos(nullptr, 0, 0, window.Width() - 200, window.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
    // The splitter and the overlaps keep their size, so the bars bear the whole 200 pixels between
    // them.
    EXPECT_EQ(pFirst->m_HorzDockSize.cx + pSecond->m_HorzDockSize.cx, nBefore - 200);
    // The bars started equal and stay so, give or take a pixel when the length does not divide
    // evenly.
    EXPECT_NEAR(pFirst->m_HorzDockSize.cx, pSecond->m_HorzDockSize.cx, 1);
    EXPECT_EQ(RectInParent(pSecond).Width(), pSecond->m_HorzDockSize.cx);
    EXPECT_EQ(Bottom()->m_nLastLayoutWidth, 800);
}

TEST_F(SizeDockBarTest, ExpandingTakesTheRowAndCollapsingRestoresEverySize)
{
    // On the left side a row runs downwards, so lengths are the cy of m_VertDockSize and
    // thicknesses its cx.
    CRecordingSizeBar* pBars[3] = {
        AddBar(AFX_IDW_DOCKBAR_LEFT, CSize(200, 150)),
        AddBar(AFX_IDW_DOCKBAR_LEFT, CSize(200, 150), TRUE),
        AddBar(AFX_IDW_DOCKBAR_LEFT, CSize(200, 150), TRUE),
    };
    Layout();
    // Taken after Layout(), which stretches the row to the frame; the 150 asked for is not what
    // collapsing must bring back.
    CSize before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = pBars[i]->m_VertDockSize;
    Left()->ExpandBar(pBars[1], TRUE);
    EXPECT_TRUE(pBars[1]->IsExpanded());
    EXPECT_EQ(pBars[0]->m_VertDockSize.cy, OX_COLLAPSED_BAR_LENGTH);
    EXPECT_EQ(pBars[2]->m_VertDockSize.cy, OX_COLLAPSED_BAR_LENGTH);
    // Expansion keeps the row's total length: the expanded bar gets what the two others give up
    // beyond their collapsed length.
    EXPECT_EQ(pBars[1]->m_VertDockSize.cy,
              before[0].cy + before[1].cy + before[2].cy - 2 * OX_COLLAPSED_BAR_LENGTH);
    EXPECT_EQ(Length(Left(), pBars[0]), OX_COLLAPSED_BAR_LENGTH);

    // Expanding another while one is expanded keeps the sizes saved first.
    Left()->ExpandBar(pBars[2], TRUE);
    // Collapsing the third bar must restore the sizes from before the second was expanded. Had the
    // second call saved sizes anew, the first bar would come back at its collapsed length.
    Left()->ExpandBar(pBars[2], FALSE);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pBars[i]->m_VertDockSize, before[i]) << i;
        EXPECT_FALSE(pBars[i]->IsExpanded());
    }
}

TEST_F(SizeDockBarTest, BarShownAgainGetsItsRoomBack)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    CRecordingSizeBar* pSecond = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100), TRUE);
    Layout();
    // Two equal bars share the row, so this is about half of it and twice this is the room both
    // must fill again later.
    const int nShared = Length(Top(), pFirst);
    pSecond->ShowBar(FALSE);
    Layout();
    // A hidden bar is noted in m_arrHiddenBars while it is away, and the entry must go once it is
    // shown again.
    EXPECT_EQ(Top()->m_arrHiddenBars.GetSize(), 1);
    // The frame is about 1000 wide, so 900 separates a bar alone in the row from one that shares
    // it at about 500.
    EXPECT_GT(Length(Top(), pFirst), 900); // alone, it takes the row
    EXPECT_EQ(SplitterCount(Top(), OX_SPLITTER_VERT), 0);

    pSecond->ShowBar(TRUE);
    Layout();
    EXPECT_EQ(Top()->m_arrHiddenBars.GetSize(), 0);
    EXPECT_EQ(SplitterCount(Top(), OX_SPLITTER_VERT), 1);
    EXPECT_LT(Length(Top(), pFirst), 900);
    EXPECT_GT(Length(Top(), pSecond), 0);
    EXPECT_NEAR(Length(Top(), pFirst) + Length(Top(), pSecond), 2 * nShared, 4);
    EXPECT_NEAR(RectInParent(pSecond).right, 1000, 4);
}

TEST_F(SizeDockBarTest, BarWithoutRoomWrapsToARowOfItsOwn)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    CRecordingSizeBar* pSecond = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100), TRUE);
    Layout();
    // A bar squeezed to nothing starts a new row at the next layout.
    pSecond->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
    const int nFirst = Top()->FindBar(pFirst);
    const int nSecond = Top()->FindBar(pSecond);
    // A null entry now separates the bars, which moves the second from index nFirst + 1 to nFirst
    // + 2.
    EXPECT_EQ(Top()->m_arrBars[nFirst + 1], nullptr);
    EXPECT_EQ(nSecond, nFirst + 2);
    const CRect first = RectInParent(pFirst);
    const CRect second = RectInParent(pSecond);
    EXPECT_GT(second.top, first.top);
    // The first bar of a row starts 2 pixels outside the dock bar, so its border is hidden there.
    EXPECT_EQ(second.left, -2);
    EXPECT_GT(second.Width(), 0);
    // Each row is a row of its own now, with a splitter between them.
    EXPECT_EQ(SplitterCount(Top(), OX_SPLITTER_VERT), 0);
    EXPECT_EQ(SplitterCount(Top(), OX_SPLITTER_HORZ), 2);
}

// FindRowOfRect() answers with the index just after the row's last bar, where the row ends, and
// not with the index of its first bar.
TEST_F(SizeDockBarTest, RowsAreFoundFromScreenRectangles)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    CRecordingSizeBar* pSecond = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100), TRUE);
    CRecordingSizeBar* pLower = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 80));
    Layout();
    CRect rect;
    pFirst->GetWindowRect(&rect);
    EXPECT_EQ(Top()->FindRowOfRect(rect), Top()->FindBar(pSecond) + 1);
    EXPECT_EQ(Top()->CountOtherBarsInRow(pFirst, rect), 1);
    pLower->GetWindowRect(&rect);
    EXPECT_EQ(Top()->FindRowOfRect(rect), Top()->FindBar(pLower) + 1);
    EXPECT_EQ(Top()->CountOtherBarsInRow(pLower, rect), 0);
    // 400 pixels is well beyond the lower row's thickness of 80. Such a rectangle gives the size
    // of the array, the place where a new row would be added.
    rect.OffsetRect(0, 400); // beyond the last row
    EXPECT_EQ(Top()->FindRowOfRect(rect), static_cast<int>(Top()->m_arrBars.GetSize()));
    EXPECT_EQ(Top()->CountOtherBarsInRow(pLower, rect), 0);

    EXPECT_EQ(Top()->GetFirstBar(), pFirst);
    // Counts the sizable bars of the bar's own row, itself included; the lower bar is left out.
    EXPECT_EQ(Top()->CountSizeBars(pFirst), 2);
    EXPECT_EQ(Top()->GetOtherSizeBar(pFirst), pSecond);
    EXPECT_EQ(Top()->CountAlignedBars(pFirst), 2); // the lower row starts at the same x
    EXPECT_EQ(Left()->GetFirstBar(), nullptr);
}

TEST_F(SizeDockBarTest, MakeRoomForBarShrinksTheOthersOfItsRow)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    CRecordingSizeBar* pSecond = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100), TRUE);
    Layout();
    const int nRow = Length(Top(), pFirst) + Length(Top(), pSecond);
    CRecordingSizeBar* pNew = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(200, 100), TRUE);
    // The newcomer has not been laid out, so its window gets its length by hand before room is
    // made for it.
    pNew->SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Top()->MakeRoomForBar(pNew);
    // The others give up the newcomer's length and one splitter.
    const int nGiven = 200 + OX_SPLITTER_SIZE;
    // The two bars lose 200 + 8 = 208 pixels together; the 6 allow for borders and rounding.
    EXPECT_NEAR(pFirst->m_HorzDockSize.cx + pSecond->m_HorzDockSize.cx, nRow - nGiven, 6);
}

TEST_F(SizeDockBarTest, LayoutSignatureFollowsTheVisibleArrangement)
{
    const int nEmpty = Right()->GetLayoutSignature();
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_RIGHT, CSize(150, 300));
    AddBar(AFX_IDW_DOCKBAR_RIGHT, CSize(150, 300), TRUE);
    Layout();
    const int nTwo = Right()->GetLayoutSignature();
    EXPECT_NE(nTwo, nEmpty);
    // The low byte of the signature holds the number of visible bars, so hiding one takes it from
    // 2 to 1.
    EXPECT_EQ(nTwo & 0xFF, 2);
    pBar->ShowBar(FALSE);
    EXPECT_EQ(Right()->GetLayoutSignature() & 0xFF, 1);
    EXPECT_NE(Right()->GetLayoutSignature(), nTwo);
    // Many rows double the key past any int without going wrong.
    for (int i = 0; i < 40; ++i)
        Right()->m_arrBars.Add(nullptr);
    (void)Right()->GetLayoutSignature();
    // The 40 null entries add rows but no bars, so the count in the low byte is still 1. Doubling
    // 40 times would pass the 31 bits of a positive int.
    EXPECT_EQ(Right()->GetLayoutSignature() & 0xFF, 1);
}

// The tab control exists and is visible even without tabbed docking. It takes no room because its
// height is 0, not because it is hidden.
TEST_F(SizeDockBarTest, TabStripStaysEmptyWithoutTabbedDocking)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    Layout();
    // The checks below call into this window, so the test stops if it was not created.
    ASSERT_NE(Top()->m_wndTabCtrl.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Top()->m_wndTabCtrl.GetDlgCtrlID(), static_cast<int>(OX_DOCKBAR_TABCTRL_ID));
    const DWORD dwChildVisible = WS_CHILD | WS_VISIBLE;
    EXPECT_EQ(Top()->m_wndTabCtrl.GetStyle() & dwChildVisible, dwChildVisible);
    EXPECT_NE(Top()->m_wndTabCtrl.GetStyle() & TCS_BOTTOM, 0u);
    EXPECT_EQ(Top()->GetTabStripHeight(), 0);
    EXPECT_EQ(Top()->m_wndTabCtrl.IndexOfBar(pBar), -1);
    EXPECT_EQ(RectInParent(&Top()->m_wndTabCtrl).Height(), 0);
}

} // namespace
