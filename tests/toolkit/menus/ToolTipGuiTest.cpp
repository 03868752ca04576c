// The tool tip window under a real pointer: the initial delay, the display
// time, moving to another tool, unfolding an extended text by a click, and
// what a tip paints.
#include "toolkit/menus/OXToolTipWnd.h"

#include <gtest/gtest.h>

namespace {

class ToolTipGuiTest : public ::testing::Test
{
protected:
    // The owner's client area starts at (100, 100) on the screen.
    static constexpr int kLeft = 100, kTop = 100;

    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400,
                                     300, nullptr, nullptr));
        ASSERT_TRUE(m_tip.Create(&m_owner));
        ASSERT_TRUE(m_tip.AddTool(&m_owner, 1, CRect(10, 10, 110, 60), "First tool"));
        ASSERT_TRUE(m_tip.AddTool(&m_owner, 2, CRect(200, 10, 300, 60), "Second\rMore about it"));
    }

    // Moves the pointer to a point of the owner and relays the move to the tip.
    bool PointAt(int x, int y)
    {
        const POINT point = {kLeft + x, kTop + y};
        ::SetCursorPos(point.x, point.y);
        POINT cursor = {0, 0};
        ::GetCursorPos(&cursor);
        if (cursor.x != point.x || cursor.y != point.y)
            return false;
        MSG msg = {};
        msg.hwnd = m_owner.GetSafeHwnd();
        msg.message = WM_MOUSEMOVE;
        msg.pt = point;
        m_tip.RelayEvent(&msg);
        return true;
    }
    void Tick(UINT_PTR nTimer) { m_tip.SendMessage(WM_TIMER, nTimer); }
    CRect TipRect() const
    {
        CRect rect;
        m_tip.GetWindowRect(rect);
        return rect;
    }
    COLORREF TipPixel(int x, int y)
    {
        m_tip.UpdateWindow();
        HDC hDC = ::GetWindowDC(m_tip.GetSafeHwnd());
        const COLORREF color = ::GetPixel(hDC, x, y);
        ::ReleaseDC(m_tip.GetSafeHwnd(), hDC);
        return color;
    }
    int BlackPixels(const CRect& rect)
    {
        m_tip.UpdateWindow();
        HDC hDC = ::GetWindowDC(m_tip.GetSafeHwnd());
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += ::GetPixel(hDC, x, y) == RGB(0, 0, 0) ? 1 : 0;
        }
        ::ReleaseDC(m_tip.GetSafeHwnd(), hDC);
        return count;
    }

    CWnd m_owner;
    COXToolTipWnd m_tip;
};

TEST_F(ToolTipGuiTest, TipShowsBelowThePointerAfterTheDelayAndHidesAfterTheDisplayTime)
{
    if (!PointAt(50, 30))
        GTEST_SKIP() << "the pointer cannot be moved on this display";
    ASSERT_EQ(m_tip.GetCurrentTool(), m_tip.FindTool(&m_owner, 1));
    EXPECT_FALSE(m_tip.IsWindowVisible());

    Tick(COXToolTipWnd::kInitialTimer);
    ASSERT_TRUE(m_tip.IsWindowVisible());
    EXPECT_EQ(TipRect().TopLeft(), CPoint(kLeft + 50, kTop + 30 + 20));
    EXPECT_EQ(TipRect().Size(), m_tip.CalcTextRect("First tool", 0).Size());

    // Checked every 500 ms: still there after 4500 ms, gone at 5000 ms.
    for (int i = 0; i < 9; ++i)
        Tick(COXToolTipWnd::kCheckTimer);
    EXPECT_TRUE(m_tip.IsWindowVisible());
    Tick(COXToolTipWnd::kCheckTimer);
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_TRUE(m_tip.IsHidden());
    // A hidden tip is not shown again by a late initial delay.
    Tick(COXToolTipWnd::kInitialTimer);
    EXPECT_FALSE(m_tip.IsWindowVisible());
}

TEST_F(ToolTipGuiTest, PointerOnAnotherToolEndsTheTipAndOnTheTipKeepsIt)
{
    if (!PointAt(50, 30))
        GTEST_SKIP() << "the pointer cannot be moved on this display";
    Tick(COXToolTipWnd::kInitialTimer);
    ASSERT_TRUE(m_tip.IsWindowVisible());

    // Over the tip itself (no tool there) the tip stays.
    const CRect tip = TipRect();
    ::SetCursorPos(tip.left + 2, tip.top + 2);
    Tick(COXToolTipWnd::kCheckTimer);
    EXPECT_TRUE(m_tip.IsWindowVisible());

    ::SetCursorPos(kLeft + 250, kTop + 30);
    Tick(COXToolTipWnd::kCheckTimer);
    EXPECT_FALSE(m_tip.IsWindowVisible());
}

TEST_F(ToolTipGuiTest, InitialDelayShowsNothingWhenThePointerLeftTheTool)
{
    if (!PointAt(50, 30))
        GTEST_SKIP() << "the pointer cannot be moved on this display";
    ::SetCursorPos(kLeft + 150, kTop + 200);
    Tick(COXToolTipWnd::kInitialTimer);
    EXPECT_FALSE(m_tip.IsWindowVisible());
}

TEST_F(ToolTipGuiTest, ClickUnfoldsAndFoldsTheExtendedText)
{
    if (!PointAt(250, 30))
        GTEST_SKIP() << "the pointer cannot be moved on this display";
    Tick(COXToolTipWnd::kInitialTimer);
    ASSERT_TRUE(m_tip.IsWindowVisible());
    COXToolTipTool* pTool = m_tip.GetCurrentTool();
    EXPECT_EQ(m_tip.GetToolText(pTool), "Second  ");
    const CRect folded = TipRect();

    // Folded: the frame is black, the face the info colour, and the marker
    // sits in the two spaces after the text.
    EXPECT_EQ(TipPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(TipPixel(1, 1), ::GetSysColor(COLOR_INFOBK));
    EXPECT_GT(BlackPixels(CRect(folded.Width() - 12, 1, folded.Width() - 1, folded.Height() - 1)),
              0);

    m_tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(m_tip.IsExpanded());
    EXPECT_EQ(m_tip.GetToolText(pTool), "  More about it");
    const CRect unfolded = TipRect();
    EXPECT_EQ(unfolded.TopLeft(), folded.TopLeft());
    EXPECT_GT(unfolded.Width(), folded.Width());
    // Unfolded, the marker leads the text.
    EXPECT_GT(BlackPixels(CRect(1, 1, 10, unfolded.Height() - 1)), 0);

    m_tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_FALSE(m_tip.IsExpanded());
    EXPECT_EQ(TipRect(), folded);
}

TEST_F(ToolTipGuiTest, ToolColoursPaintTheTip)
{
    ASSERT_TRUE(m_tip.AddTool(&m_owner, 1, CRect(10, 10, 110, 60), "Coloured", 0, RGB(255, 255, 0),
                              RGB(0, 0, 128)));
    if (!PointAt(50, 30))
        GTEST_SKIP() << "the pointer cannot be moved on this display";
    Tick(COXToolTipWnd::kInitialTimer);
    ASSERT_TRUE(m_tip.IsWindowVisible());
    EXPECT_EQ(TipPixel(1, 1), RGB(0, 0, 128));
    EXPECT_EQ(TipPixel(0, 0), RGB(0, 0, 0));
    // The mouse never activates the tip.
    EXPECT_EQ(m_tip.SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
}

} // namespace
