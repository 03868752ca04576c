// The child frame's small windows on their own: the caption splitter (one
// view per cell, hiding a row, refusing drags, caption bars), the view
// header's fonts and colours, the off-screen drawing context and the
// Available Commands rows as drawn.
#include "tests/editor/childframe/ChildFrameTestSupport.h"

#include "editor/CaptionSplitterWnd.h"
#include "editor/MemoryDC.h"
#include "editor/ViewHeader.h"

// A view that draws nothing, to fill the splitter's cells.
class CPlainPaneView : public CView
{
    // CreateView builds the view from its runtime class alone, which needs dynamic creation.
    DECLARE_DYNCREATE(CPlainPaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainPaneView, CView)

namespace {

// A colour the pane does not show by itself; the memory context test asserts this before drawing.
constexpr COLORREF kMarker = RGB(200, 30, 40);

// A top-level frame with a two-row caption splitter of plain views.
class SplitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Splitter", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(40, 40, 440, 440)));
        AfxGetApp()->m_pMainWnd = m_pFrame;
        ASSERT_TRUE(m_splitter.CreateStatic(m_pFrame, 2, 1));
        for (int row = 0; row < 2; ++row)
            ASSERT_TRUE(m_splitter.CreateView(row, 0, RUNTIME_CLASS(CPlainPaneView),
                                              CSize(100, 150), nullptr));
        // Every cell must have its view before the first layout, because the splitter expects a
        // window in each pane.
        m_pFrame->RecalcLayout();
        // Fixed last, since the frame's layout may resize the splitter. The tests' mouse points
        // and row heights rely on this size of 380 by 340.
        m_splitter.MoveWindow(0, 0, 380, 340);
        m_pFrame->SetForegroundWindow();
        PumpBriefly(50);
    }
    void TearDown() override
    {
        SaveFailureScreenshot(m_pFrame->GetSafeHwnd());
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
        PumpBriefly(20);
    }
    int RowHeight(int row) const
    {
        // GetRowInfo fills both values; the minimum is not needed here.
        int current = 0;
        int minimum = 0;
        m_splitter.GetRowInfo(row, current, minimum);
        return current;
    }

    CFrameWnd* m_pFrame = nullptr;
    CCaptionSplitterWnd m_splitter;
};

} // namespace

TEST_F(SplitterTest, EachCellTakesOneViewEvenAfterItsRowIsHidden)
{
    EXPECT_FALSE(
        m_splitter.CreateView(0, 0, RUNTIME_CLASS(CPlainPaneView), CSize(10, 10), nullptr));
    m_splitter.HideRow(1);
    // The hidden row keeps its view, so its cell still counts as taken although the row is no
    // longer shown.
    EXPECT_FALSE(
        m_splitter.CreateView(1, 0, RUNTIME_CLASS(CPlainPaneView), CSize(10, 10), nullptr));
}

TEST_F(SplitterTest, HidingTheActiveRowMovesTheActivePaneAndClosesTheGap)
{
    auto* pTop = dynamic_cast<CView*>(m_splitter.GetPane(0, 0));
    auto* pBottom = dynamic_cast<CView*>(m_splitter.GetPane(1, 0));
    ASSERT_NE(pBottom, nullptr);
    // The bottom view has to be active first, or the check that hiding its row activates the top
    // one would prove nothing.
    m_pFrame->SetActiveView(pBottom);

    m_splitter.HideRow(1);
    EXPECT_EQ(m_pFrame->GetActiveView(), pTop);
    EXPECT_EQ(m_splitter.GetRowCount(), 1);
    EXPECT_FALSE(pBottom->IsWindowVisible());
    EXPECT_EQ(m_splitter.GetPane(0, 0), pTop);
    CRect client;
    CRect pane;
    m_splitter.GetClientRect(&client);
    pTop->GetWindowRect(&pane);
    // Equal heights mean that neither the split bar nor the hidden row leaves any space behind.
    EXPECT_EQ(pane.Height(), client.Height());
}

TEST_F(SplitterTest, SplitBarsFollowTheMouseOnlyWhileResizingIsOn)
{
    struct DragCase
    {
        BOOL bCaptionMode;
        BOOL bResizing;
        bool bMoves;
    };
    // All four combinations are tried: the resizing flag alone decides whether the bar moves, and
    // caption mode makes no difference.
    const DragCase cases[] = {
        {FALSE, TRUE, true},
        {FALSE, FALSE, false},
        {TRUE, TRUE, true},
        {TRUE, FALSE, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "caption " << c.bCaptionMode << " resizing " << c.bResizing);
        m_splitter.SetCaptionMode(c.bCaptionMode);
        m_splitter.SetCaptionFlag(c.bResizing);
        // Each case starts again from a height of 150, as a case that moved the bar leaves the row
        // at 190. The minimum of 0 keeps the row from being held back by a limit.
        m_splitter.SetRowInfo(0, 150, 0);
        m_splitter.RecalcLayout();
        m_splitter.UpdateWindow();
        const int before = RowHeight(0);
        // The bar begins where row 0 ends. It is 20 pixels high with captions and 7 without, so
        // the press lands near its middle: at 160 or 153 for a row of 150.
        const int barMiddle = before + (c.bCaptionMode ? 10 : 3);
        PostDrag(m_splitter, CPoint(150, barMiddle), CPoint(150, barMiddle + 40));
        EXPECT_EQ(RowHeight(0), c.bMoves ? before + 40 : before);
    }
}

TEST_F(SplitterTest, CaptionBarIsTwentyPixelsOfGrey)
{
    m_splitter.SetCaptionMode(TRUE);
    m_splitter.RecalcLayout();
    m_splitter.RedrawWindow();
    const int top = RowHeight(0);
    CRect client;
    m_splitter.GetClientRect(&client);
    // Left of the grip, right of the title, above the etched lines.
    EXPECT_EQ(PixelAt(m_splitter, CPoint(client.right - 30, top + 2)), RGB(208, 208, 208));
    // The caption rectangle is 8 pixels taller than the bar itself, 28 in all.
    EXPECT_EQ(m_splitter.GetCaptionRect().Height(), 20 + 8);
    m_splitter.SetCaptionMode(FALSE);
    m_splitter.RecalcLayout();
    // Without captions the second pane starts 7 pixels below row 0. Its window rectangle is in
    // screen coordinates and must be converted before it can be compared with a row height.
    EXPECT_EQ(RowHeight(0) + 7, [&] {
        CRect pane;
        m_splitter.GetPane(1, 0)->GetWindowRect(&pane);
        m_splitter.ScreenToClient(&pane);
        return static_cast<int>(pane.top);
    }());
}

TEST_F(SplitterTest, HeaderFontFollowsItsHeightAndItsColourItsState)
{
    // The header is created in the same corner of the frame, so a visible splitter could cover the
    // pixels read below.
    m_splitter.ShowWindow(SW_HIDE);
    CViewHeader header;
    ASSERT_TRUE(header.Create(m_pFrame, CRect(0, 0, 200, 15), 0x300));
    header.SetLabel("Tasks");
    LOGFONTA lf = {};
    header.GetCurrentFont().GetObject(sizeof(lf), &lf);
    // A negative height asks for the character height without internal leading, here 11 pixels in
    // a strip of 15.
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, "Verdana");

    struct StateCase
    {
        BOOL bActive;
        COLORREF background;
        LONG weight;
    };
    const StateCase cases[] = {{TRUE, RGB(255, 255, 255), 700}, {FALSE, RGB(230, 230, 230), 500}};
    for (const StateCase& c : cases) {
        header.SetActive(c.bActive);
        // The point lies at the far right of the strip, 200 pixels wide, clear of the short label.
        EXPECT_EQ(PixelAt(header, CPoint(198, 1)), c.background);
        header.GetCurrentFont().GetObject(sizeof(lf), &lf);
        EXPECT_EQ(lf.lfWeight, c.weight);
    }
}

// Whatever the strip's height (the frame's 15 pixels, or a taller row a show
// stored, up to the largest one it takes), the label shows whole: its
// descenders and brackets too, in either state.
TEST_F(SplitterTest, HeaderShowsItsWholeLabelAtEveryHeight)
{
    using quivane::test::TextInk;
    m_splitter.ShowWindow(SW_HIDE);
    // Short enough for the largest font to fit the strip's width unabridged.
    const char kLabel[] = "[Jgpqy]";
    const int width = 360;
    for (const int height : {15, 24, kHeaderRowMaximum}) {
        for (const BOOL bActive : {TRUE, FALSE}) {
            SCOPED_TRACE(testing::Message() << height << " pixels, active " << bActive);
            CViewHeader header;
            ASSERT_TRUE(header.Create(m_pFrame, CRect(0, 0, width, height), 0x300));
            header.SetActive(bActive);
            header.SetLabel(kLabel);
            CRect screen;
            header.GetWindowRect(&screen);
            // The top right corner holds no text, so its colour can tell ink from background in
            // both measurements.
            const COLORREF background = PixelAt(header, CPoint(width - 1, 0));
            // The reference is the same label in the header's own font, measured whole, so a
            // clipped label in the strip yields fewer ink pixels.
            const TextInk whole = quivane::test::WholeTextInk(
                kLabel, static_cast<HFONT>(header.GetCurrentFont().GetSafeHandle()), background);
            TextInk shown;
            // The screen may lag behind the window's painting, so it is read again until the ink
            // matches. On a timeout the last reading stays in shown for the checks below.
            PumpUntil([&] {
                shown =
                    quivane::test::InkOf(quivane::test::ScreenPixels(screen), width, background);
                return shown.pixels == whole.pixels;
            });
            EXPECT_EQ(shown.pixels, whole.pixels);
            EXPECT_EQ(shown.Rows(), whole.Rows());
            // The next header is created at the same place, so this one must be gone first.
            header.DestroyWindow();
        }
    }
}

TEST_F(SplitterTest, MemoryContextReachesTheScreenOnlyWhenItEnds)
{
    CWnd& target = *m_splitter.GetPane(0, 0);
    struct TargetCase
    {
        BOOL bPrinting;
        bool bShownWhileDrawing;
    };
    const TargetCase cases[] = {{FALSE, false}, {TRUE, true}};
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.bPrinting);
        // Repainting wipes the marker left by the previous case, which would otherwise pass for a
        // new drawing.
        target.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const COLORREF before = PixelAt(target, CPoint(10, 10));
        ASSERT_NE(before, kMarker);
        {
            // The inner block sets the order: dc is destroyed first and copies its bitmap to the
            // screen while client still exists.
            CClientDC client(&target);
            // A printing target is drawn on directly, without a bitmap, so the marker shows before
            // dc ends.
            client.m_bPrinting = c.bPrinting;
            CRect area(5, 5, 30, 30);
            CMemoryDC dc(&client, &area);
            EXPECT_EQ(dc.IsOffScreen(), !c.bPrinting);
            dc.FillSolidRect(CRect(5, 5, 30, 30), kMarker);
            EXPECT_EQ(PixelAt(target, CPoint(10, 10)) == kMarker, c.bShownWhileDrawing);
        }
        EXPECT_EQ(PixelAt(target, CPoint(10, 10)), kMarker);
        // The point 40,40 lies outside the area from 5 to 30, so it shows that nothing beyond the
        // rectangle was copied.
        EXPECT_NE(PixelAt(target, CPoint(40, 40)), kMarker);
    }
}

TEST_F(ChildFrameTest, SelectedAvailableCommandRowIsDrawnOnGrey)
{
    CChildFrame* pFrame = FrameOf(OpenNewShow());
    ASSERT_NE(pFrame, nullptr);
    CListCtrl& list = pFrame->m_wndAvailableCommandsBar.m_List;
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.RedrawWindow();
    CRect selected;
    CRect plain;
    ASSERT_TRUE(list.GetItemRect(1, &selected, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(3, &plain, LVIR_BOUNDS));
    // Both background points are 4 pixels in from the row's lower left corner; only the selected
    // state differs between rows 1 and 3.
    EXPECT_EQ(PixelAt(list, CPoint(selected.left + 4, selected.bottom - 4)), RGB(127, 127, 127));
    EXPECT_EQ(PixelAt(list, CPoint(plain.left + 4, plain.bottom - 4)), RGB(255, 255, 255));
    // The top pixel line of an unselected row is a light grey rule, not the white background.
    EXPECT_EQ(PixelAt(list, CPoint(plain.left + 40, plain.top)), RGB(192, 192, 192));
}

TEST_F(SplitterTest, MemoryContextTakesTheTargetsMappingAtItsRectangle)
{
    CClientDC client(m_splitter.GetPane(0, 0));
    // The mode must be set before the extents, because GDI ignores extents in the fixed mapping
    // modes.
    client.SetMapMode(MM_ANISOTROPIC);
    client.SetWindowExt(200, 100);
    // These extents give 2 device pixels per unit across and 3 down, so a mapping that was not
    // carried over would show.
    client.SetViewportExt(400, 300);
    const CRect area(12, 7, 60, 50);
    CMemoryDC dc(&client, &area);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetWindowExt(), CSize(200, 100));
    EXPECT_EQ(dc.GetViewportExt(), CSize(400, 300));
    // With its origin at the rectangle's corner, drawing at 12,7 lands in the bitmap's first pixel
    // and not 24 pixels across and 21 down, while callers keep using the target's coordinates.
    EXPECT_EQ(dc.GetWindowOrg(), area.TopLeft());
    EXPECT_EQ(dc.GetTargetRect(), area);
}
