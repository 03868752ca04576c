// The skinned status bar on screen: coloured pane texts drawn by the bar in
// every skin, the stretch panes' shares of the free width, style changes,
// double clicks on panes and the skin part asked at every paint.
#include "tests/toolkit/toolbars/ToolbarsTestIds.h"
#include "tests/toolkit/toolbars/ToolbarsTestSupport.h"

namespace {

// Exercises COXStatusBar as a child of the test frame and reads the outcome back from the native
// control's messages, from the bar's getters or from pixels on screen. The fixture makes a bar of
// two panes; tests change panes, set a fixed bar width where geometry matters, and repaint before
// they look at pixels. SetIndicators must come before the pane setters, since it starts the pane
// data anew.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kBarHeight = 24;

class StatusBarTest : public ToolbarsTest
{
protected:
    void SetUp() override
    {
        ToolbarsTest::SetUp();
        ASSERT_TRUE(m_bar.Create(m_pFrame));
        const UINT ids[] = {ID_SEPARATOR, IDS_TEST_INDICATOR};
        ASSERT_TRUE(m_bar.SetIndicators(ids, 2));
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        // The bar is a child of the frame and also a member of the fixture, so its window is ended
        // here, before the base class cleans up.
        m_bar.DestroyWindow();
        ToolbarsTest::TearDown();
    }

    // Gives the bar a width of its own, away from the frame's layout.
    void SetBarWidth(int cx)
    {
        m_bar.SetWindowPos(nullptr, 0, 0, cx, kBarHeight,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    std::vector<int> Edges()
    {
        // Receives the right edges of the panes in client coordinates. Eight slots are more than
        // the two or three panes made here, so the returned count stays within the array.
        int edges[8] = {};
        const auto n =
            static_cast<int>(m_bar.SendMessage(SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)));
        return std::vector<int>(edges, edges + n);
    }
    int Borders(int nIndex)
    {
        // The control fills in the horizontal border, the vertical border and the gap between
        // panes, in that order.
        int borders[3] = {};
        m_bar.SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        return borders[nIndex];
    }
    // The leftmost column of the pane that shows red, -1 when none does.
    int FirstRedColumn(int nIndex)
    {
        CRect rect;
        m_bar.GetItemRect(nIndex, &rect);
        // Goes column by column, so the first hit is the leftmost. The match is exact: blended
        // pixels at the edge of a glyph do not count as red.
        for (int x = rect.left; x < rect.right; ++x)
            for (int y = rect.top; y < rect.bottom; ++y)
                if (ClientPixel(&m_bar, CPoint(x, y)) == kRed)
                    return x - rect.left;
        return -1;
    }

    COXStatusBar m_bar;
};

} // namespace

TEST_F(StatusBarTest, ColouredTextIsDrawnByTheBarInEverySkin)
{
    const COLORREF clrButtonText = ::GetSysColor(COLOR_BTNTEXT);
    // The system's button text colour leaves the pane to the control, while another colour turns
    // on SBT_OWNERDRAW. The test goes through both directions of that switch.
    ASSERT_TRUE(m_bar.SetPaneText(1, "MMMM", clrButtonText));
    EXPECT_EQ(m_bar.GetPaneStyle(1) & SBT_OWNERDRAW, 0u);
    ASSERT_TRUE(m_bar.SetPaneText(1, "MMMM", kRed));
    EXPECT_NE(m_bar.GetPaneStyle(1) & SBT_OWNERDRAW, 0u);
    EXPECT_EQ(m_bar.GetPaneTextColor(1), kRed);
    for (LPCTSTR lpszSkin : {"Classic", "Office XP", "Office 2003"}) {
        UseSkin(lpszSkin);
        Repaint(&m_bar);
        const int nColumn = FirstRedColumn(1);
        EXPECT_GE(nColumn, 2) << lpszSkin;
        EXPECT_LT(nColumn, 6) << lpszSkin;
    }
    UseSkin("Classic");
    ASSERT_TRUE(m_bar.SetPaneText(1, "MMMM", clrButtonText));
    EXPECT_EQ(m_bar.GetPaneStyle(1) & SBT_OWNERDRAW, 0u);
    Repaint(&m_bar);
    EXPECT_EQ(FirstRedColumn(1), -1);
    EXPECT_EQ(std::string(m_bar.GetPaneText(1)), "MMMM");
}

TEST_F(StatusBarTest, StretchPanesShareTheFreeWidthInOrder)
{
    constexpr int kPaneWidth = 10;
    constexpr int kExtra = 6;
    m_bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, kPaneWidth);
    m_bar.SetPaneInfo(1, IDS_TEST_INDICATOR, SBPS_STRETCH, kPaneWidth);
    const int cxBetween = Borders(2);
    // Free width = width + between - 2 * (pane width + 6 + between) = 101.
    SetBarWidth(101 - cxBetween + 2 * (kPaneWidth + kExtra + cxBetween));
    const std::vector<int> edges = Edges();
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0] - Borders(0), kPaneWidth + kExtra + 50);
    EXPECT_EQ(edges[1] - edges[0] - cxBetween, kPaneWidth + kExtra + 51);
}

TEST_F(StatusBarTest, OnlyAStretchChangeRelaysOutThePanes)
{
    SetBarWidth(400);
    const std::vector<int> before = Edges();
    // A border style does not affect the widths, so the edges must stay exactly as they are.
    // Removing the stretch shrinks pane 0, and restoring it must bring back the same edges.
    m_bar.SetPaneStyle(1, m_bar.GetPaneStyle(1) | SBPS_NOBORDERS);
    EXPECT_EQ(Edges(), before);
    m_bar.SetPaneStyle(0, m_bar.GetPaneStyle(0) & ~SBPS_STRETCH);
    EXPECT_LT(Edges()[0], before[0]);
    m_bar.SetPaneStyle(0, m_bar.GetPaneStyle(0) | SBPS_STRETCH);
    EXPECT_EQ(Edges(), before);
}

TEST_F(StatusBarTest, DoubleClickOnAPaneTellsTheParentItsId)
{
    // A narrow first pane without stretch leaves the right part of the bar empty, so the click at
    // x = 390 hits no pane and must add no entry to the frame's list.
    m_bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NORMAL, 20);
    SetBarWidth(400);
    CRect rect;
    m_bar.GetItemRect(1, &rect);
    const CPoint ptPane = rect.CenterPoint();
    m_bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(ptPane.x, ptPane.y));
    m_bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(390, ptPane.y));
    EXPECT_EQ(m_pFrame->m_doubleClicks, (std::vector<UINT>{IDS_TEST_INDICATOR}));
}

TEST_F(StatusBarTest, EveryPaintAsksTheCurrentSkinForItsPart)
{
    CRecordingStatusbarSkin* pPart = Recording().Statusbar();
    UseSkin("Recording");
    // Reset after the switch of skin, so that paints caused by the switch itself are not counted.
    pPart->m_nPaints = 0;
    Repaint(&m_bar);
    EXPECT_GT(pPart->m_nPaints, 0);
    EXPECT_EQ(pPart->m_pLastBar, &m_bar);
    UseSkin("Classic");
    pPart->m_nPaints = 0;
    Repaint(&m_bar);
    EXPECT_EQ(pPart->m_nPaints, 0);
}

TEST_F(StatusBarTest, PaneTablesFollowTheIndicatorsAndRefuseOtherIndices)
{
    EXPECT_FALSE(m_bar.SetPaneText(2, "x", kRed));
    m_bar.SetPaneTipText(1, "Tip");
    EXPECT_EQ(std::string(m_bar.GetPaneTipText(1)), "Tip");
    bool bThrown = false;
    // An index past the last pane makes SetPaneText return FALSE but makes SetPaneCursor throw.
    // MFC exceptions come as pointers and have to be released with Delete.
    try {
        m_bar.SetPaneCursor(2, nullptr);
    } catch (CException* pException) {
        bThrown = true;
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
    // New indicators start every pane afresh.
    m_bar.SetPaneText(1, "x", kRed);
    const UINT ids[] = {ID_SEPARATOR, IDS_TEST_INDICATOR, IDS_TEST_INDICATOR};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 3));
    EXPECT_EQ(m_bar.GetPaneTextColor(1), ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(std::string(m_bar.GetPaneTipText(1)), "");
}

TEST_F(StatusBarTest, PaneBitmapsFollowTheirAlignmentAndKeepTransparentPixels)
{
    constexpr int kSide = 8;
    constexpr COLORREF kSilver = RGB(192, 192, 192);
    // Red with a transparent first column.
    auto MakeBitmap = [] {
        HDC hScreen = ::GetDC(nullptr);
        // Made from the screen's context because a new memory context holds a monochrome bitmap,
        // and one compatible with that could not hold red. The bitmap is deselected before it is
        // returned, since it cannot be selected into two contexts at once.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kSide, kSide);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        CDC* pDC = CDC::FromHandle(hDC);
        pDC->FillSolidRect(0, 0, kSide, kSide, kRed);
        pDC->FillSolidRect(0, 0, 1, kSide, kSilver);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::ReleaseDC(nullptr, hScreen);
        return hBitmap;
    };
    struct Case
    {
        int nAlign;
        std::vector<int> redColumns;   // from the pane's left edge; negative from its right
        std::vector<int> otherColumns; // not red
    };
    // Aligned left, the bitmap covers columns 0 to 7: 0 is transparent, 1 to 7 are red and 8 is
    // already outside. Aligned right it covers -8 to -1, with -8 transparent. Stretched over about
    // 80 pixels, the transparent column grows to about 10, so 20 is red and 0 is not.
    const Case cases[] = {
        {OXPBA_LEFT, {1, 7}, {0, 8, -3}},
        {OXPBA_RIGHT, {-1, -7}, {-8, 3}},
        {OXPBA_LEFT_CROPPED, {1, 7}, {0, 8}},
        {OXPBA_STRETCH, {20, -2}, {0}},
    };
    m_bar.SetPaneInfo(1, IDS_TEST_INDICATOR, SBPS_NORMAL, 80);
    SetBarWidth(400);
    for (const Case& c : cases) {
        m_bar.SetPaneBitmap(1, MakeBitmap(), c.nAlign, kSilver);
        ASSERT_TRUE(m_bar.HasPaneBitmap(1));
        Repaint(&m_bar);
        CRect rect;
        ASSERT_TRUE(m_bar.GetPaneRect(1, &rect));
        const int y = rect.CenterPoint().y;
        // The right edge of a rectangle is exclusive, so -1 means the last column inside the pane.
        auto Column = [&rect](int x) { return x >= 0 ? rect.left + x : rect.right + x; };
        for (int x : c.redColumns)
            EXPECT_EQ(ClientPixel(&m_bar, CPoint(Column(x), y)), kRed) << c.nAlign << " at " << x;
        for (int x : c.otherColumns)
            EXPECT_NE(ClientPixel(&m_bar, CPoint(Column(x), y)), kRed) << c.nAlign << " at " << x;
    }
    // A disabled pane shows no bitmap.
    m_bar.SetPaneBitmap(1, MakeBitmap(), OXPBA_LEFT, kSilver);
    m_bar.SetPaneStyle(1, SBPS_DISABLED);
    Repaint(&m_bar);
    CRect rect;
    m_bar.GetPaneRect(1, &rect);
    EXPECT_NE(ClientPixel(&m_bar, CPoint(rect.left + 4, rect.CenterPoint().y)), kRed);
    m_bar.SetPaneBitmap(1, nullptr);
    EXPECT_FALSE(m_bar.HasPaneBitmap(1));
}

TEST_F(StatusBarTest, ProgressControlsFollowTheirPanes)
{
    m_bar.SetPaneInfo(1, IDS_TEST_INDICATOR, SBPS_NORMAL, 120);
    SetBarWidth(400);
    ASSERT_TRUE(m_bar.SetPaneProgress(1, TRUE));
    HWND hProgress = m_bar.GetPaneProgress(1);
    ASSERT_NE(hProgress, nullptr);
    EXPECT_EQ(::GetParent(hProgress), m_bar.m_hWnd);
    auto PlacedIn = [&](int nIndex) {
        CRect rectPane;
        CRect rectControl;
        m_bar.GetItemRect(nIndex, &rectPane);
        ::GetWindowRect(hProgress, &rectControl);
        m_bar.ScreenToClient(&rectControl);
        CRect rectBoth;
        // The intersection equals the control's rectangle exactly when the control lies wholly
        // inside the pane.
        rectBoth.IntersectRect(&rectPane, &rectControl);
        // Inside the pane, past the room left for the percentage.
        return rectBoth == rectControl && rectControl.left > rectPane.left + 10;
    };
    EXPECT_TRUE(PlacedIn(1));
    // The stretch pane widens: the progress pane and its control move right.
    CRect rectBefore;
    ::GetWindowRect(hProgress, &rectBefore);
    // Pane 0 still stretches and takes up the whole gain from 400 to 600, so the control must move
    // by exactly 200.
    SetBarWidth(600);
    CRect rectAfter;
    ::GetWindowRect(hProgress, &rectAfter);
    EXPECT_EQ(rectAfter.left - rectBefore.left, 200);
    EXPECT_TRUE(PlacedIn(1));

    m_bar.SetPaneProgressPos(1, 40);
    // Asks the control itself, so that the bar's stored position and the text "40%" are not the
    // only evidence.
    EXPECT_EQ(::SendMessageA(hProgress, PBM_GETPOS, 0, 0), 40);
    EXPECT_EQ(std::string(m_bar.GetPaneText(1)), "40%");
}
