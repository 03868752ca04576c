// The button frame window over a menu-bar button: where it stands, and the
// three lines that the current skin's menu part paints around the button on
// the sides that do not face the popup.
#include "toolkit/menus/OXBitmapMenuPopupWnd.h"
#include "toolkit/skins/OXSkin2003.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kButtonIds[] = {101, 102};

class BitmapMenuPopupWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "bar parent", WS_POPUP | WS_VISIBLE, 100, 100,
                                      400, 200, nullptr, nullptr));
        ASSERT_TRUE(m_bar.CreateEx(&m_parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        ASSERT_TRUE(m_bar.SetButtons(kButtonIds, 2));
        m_bar.SetSizes(CSize(60, 24), CSize(16, 15));
        m_bar.MoveWindow(0, 0, 400, 30);
        // GetItemRect answers in the bar's client coordinates, while the frame is created from a
        // screen rectangle, so the result is converted.
        m_bar.GetItemRect(0, m_rectButton);
        m_bar.ClientToScreen(m_rectButton);
    }

    // The frame window's own pixel, as its surface shows it after a paint.
    static COLORREF Pixel(CWnd& wnd, int x, int y)
    {
        // The repaint is forced through at once; otherwise the pixel could be read before a
        // pending WM_PAINT has run.
        wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC hDC = ::GetWindowDC(wnd.GetSafeHwnd());
        const COLORREF color = ::GetPixel(hDC, x, y);
        ::ReleaseDC(wnd.GetSafeHwnd(), hDC);
        return color;
    }

    // Members are destroyed in reverse order, so the bar goes before its parent and the
    // application object goes last.
    COXSkinnedApp m_app;
    CWnd m_parent;
    CToolBar m_bar;
    CRect m_rectButton;
};

TEST_F(BitmapMenuPopupWndTest, StandsOverTheButtonWithRoomForItsShadow)
{
    COXBitmapMenuPopupWnd frame(&m_bar, 0, OX_POPUP_BELOW);
    ASSERT_TRUE(frame.Create(m_rectButton));
    CRect rect;
    frame.GetWindowRect(rect);
    // The frame starts one pixel below the button's top, ends one above its bottom, then grows by
    // 4 to the right and downwards. A button 60 wide and 24 high gives a window of 64 by 26.
    EXPECT_EQ(rect, CRect(m_rectButton.left, m_rectButton.top + 1, m_rectButton.right + 4,
                          m_rectButton.bottom - 1 + 4));
    EXPECT_TRUE(frame.IsWindowVisible());
    EXPECT_NE(frame.GetExStyle() & WS_EX_TRANSPARENT, 0u);
    EXPECT_EQ(frame.GetFramedBar(), &m_bar);
    EXPECT_EQ(frame.GetFramedButton(), 0);
    EXPECT_EQ(frame.GetPopupSide(), OX_POPUP_BELOW);
}

TEST_F(BitmapMenuPopupWndTest, FlatLinesLeaveTheSideTowardThePopupOpen)
{
    ASSERT_TRUE(m_app.SetCurrentSkin("Office XP"));
    const COLORREF line = ::GetSysColor(COLOR_BTNSHADOW);
    struct Case
    {
        UINT nSide;
        bool left, top, right, bottom;
    };
    // The one false entry in each row is the side the popup lies on: a popup below leaves out the
    // bottom line.
    const Case cases[] = {
        {OX_POPUP_BELOW, true, true, true, false},
        {OX_POPUP_ABOVE, true, false, true, true},
        {OX_POPUP_RIGHT, true, true, false, true},
        {OX_POPUP_LEFT, false, true, true, true},
    };
    for (const Case& c : cases) {
        COXBitmapMenuPopupWnd frame(&m_bar, 0, c.nSide);
        ASSERT_TRUE(frame.Create(m_rectButton));
        CRect client;
        frame.GetClientRect(client);
        // Without the 4 shadow pixels, w - 1 and h - 1 are the last column and row of the frame
        // itself, where the right and bottom lines run.
        const int w = client.Width() - 4;
        const int h = client.Height() - 4;
        // Comparing two booleans checks both directions: a line painted on the open side fails
        // just as a missing one does.
        EXPECT_EQ(Pixel(frame, 0, h / 2) == line, c.left) << c.nSide;
        EXPECT_EQ(Pixel(frame, w / 2, 0) == line, c.top) << c.nSide;
        EXPECT_EQ(Pixel(frame, w - 1, h / 2) == line, c.right) << c.nSide;
        EXPECT_EQ(Pixel(frame, w / 2, h - 1) == line, c.bottom) << c.nSide;
    }
}

TEST_F(BitmapMenuPopupWndTest, Office2003FillsTheButtonWithTheMenuGradient)
{
    ASSERT_TRUE(m_app.SetCurrentSkin("Office 2003"));
    auto* pSkin = dynamic_cast<COXSkin2003*>(m_app.GetCurrentSkin());
    ASSERT_NE(pSkin, nullptr);
    ASSERT_TRUE(m_bar.SetButtonText(0, "File"));
    // The rectangle is read again so that the frame is built from the button's bounds after the
    // label was set.
    m_bar.GetItemRect(0, m_rectButton);
    m_bar.ClientToScreen(m_rectButton);
    COXBitmapMenuPopupWnd frame(&m_bar, 0, OX_POPUP_BELOW);
    ASSERT_TRUE(frame.Create(m_rectButton));
    CRect client;
    frame.GetClientRect(client);
    const int w = client.Width() - 4;
    const int h = client.Height() - 4;
    EXPECT_EQ(Pixel(frame, 0, 5), pSkin->GetMenuBorderColor());
    EXPECT_EQ(Pixel(frame, w / 2, 0), pSkin->GetMenuBorderColor());
    // The gradient runs down the button: the same colour across a row, and
    // the button's text on it.
    const COLORREF face = Pixel(frame, 2, 1);
    EXPECT_NE(face, pSkin->GetMenuBorderColor());
    EXPECT_EQ(Pixel(frame, w - 3, 1), face);
    int nText = 0;
    HDC hDC = ::GetWindowDC(frame.GetSafeHwnd());
    // Only pixels of exactly the text colour count, and the scan keeps inside the border. One
    // match is enough, so the exact glyph shapes do not matter.
    for (int y = 2; y < h - 1; ++y) {
        for (int x = 2; x < w - 2; ++x)
            nText += ::GetPixel(hDC, x, y) == ::GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
    }
    ::ReleaseDC(frame.GetSafeHwnd(), hDC);
    EXPECT_GT(nText, 0);
}

TEST_F(BitmapMenuPopupWndTest, WithoutASkinTheWindowPaintsNothing)
{
    EXPECT_FALSE(m_app.SetCurrentSkin("no such skin"));
    COXBitmapMenuPopupWnd frame(&m_bar, 0, OX_POPUP_BELOW);
    ASSERT_TRUE(frame.Create(m_rectButton));
    // UpdateWindow sends WM_PAINT at once if an update region exists. Even a handler that paints
    // nothing must validate that region, or WM_PAINT would keep coming.
    frame.UpdateWindow();
    // Nothing is left to paint.
    EXPECT_FALSE(::GetUpdateRect(frame.GetSafeHwnd(), nullptr, FALSE));
}

} // namespace
