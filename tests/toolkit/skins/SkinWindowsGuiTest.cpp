// Selecting a skin restyles the open windows: the main window's tree and the
// floating bar frames it owns are resized, reframed and redrawn. And the
// flat caption button, drawn with and without the mouse over it.
#include "tests/toolkit/skins/SkinTestSupport.h"
#include "toolkit/skins/OXCaptionGradientHost.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every window message the refresh sends, in order.
struct Received
{
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// One log serves all recording windows, which keeps the order between them; Count picks out one
// window by its handle. It outlives the single test, so SkinRefresh clears it.
std::vector<Received> g_received;

class CRecordingWnd : public CWnd
{
public:
    BOOL CreateTop(LPCTSTR lpszTitle, DWORD dwStyle, HWND hOwner)
    {
        return CreateEx(0, nullptr, lpszTitle, dwStyle, 50, 50, 300, 200, hOwner, nullptr);
    }
    BOOL CreateChild(CWnd* pParent, UINT nID, DWORD dwExtraStyle = 0)
    {
        return CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE | dwExtraStyle,
                        CRect(5, 5, 105, 65), pParent, nID);
    }
    int Count(UINT message) const
    {
        int count = 0;
        for (const Received& r : g_received)
            count += r.hWnd == m_hWnd && r.message == message ? 1 : 0;
        return count;
    }

protected:
    // Logs the message before CWnd handles it, so a message that sets off further ones stands
    // ahead of them in the log.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE || message == WM_NCCALCSIZE)
            g_received.push_back({m_hWnd, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Stands for the floating frame of a bar: the skins know it by its class name.
class COXSizableMiniDockFrameWnd : public CRecordingWnd
{
    DECLARE_DYNAMIC(COXSizableMiniDockFrameWnd)
};
// CWnd is named as the base because CRecordingWnd declares no runtime class of its own; the
// runtime class chain skips it.
IMPLEMENT_DYNAMIC(COXSizableMiniDockFrameWnd, CWnd)

// Stands for the menu bar, known by its class name too.
class COXMenuBar : public CRecordingWnd
{
    DECLARE_DYNAMIC(COXMenuBar)
};
IMPLEMENT_DYNAMIC(COXMenuBar, CWnd)

// A docking bar with a caption gradient.
class CCaptionBar : public CRecordingWnd, public COXCaptionGradientHost
{
public:
    void GetCaptionGradient(CRect& rectCaption, BOOL& bHorizontalDock) const override
    {
        rectCaption = m_rectCaption;
        bHorizontalDock = m_bHorizontal;
    }
    // The caption is larger than kButton, so the button covers just a section of the gradient, and
    // a gradient started at the button's own edge would give other colours.
    CRect m_rectCaption{0, 0, 120, 30};
    BOOL m_bHorizontal = FALSE;
};

// Builds a window for each case the refresh has to tell apart: a nested tree under main, a child
// marked maximized, a floating frame owned by main with a child of its own, a floating frame
// without an owner, and an owned popup of another class. app is declared first, so it exists
// before the window objects and outlives them.
class SkinRefresh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_received.clear();
        ASSERT_TRUE(main.CreateTop("main", WS_OVERLAPPEDWINDOW, nullptr));
        ASSERT_TRUE(child.CreateChild(&main, 1));
        ASSERT_TRUE(grandchild.CreateChild(&child, 2));
        // The style bit is set by hand below, so the window counts as maximized without having
        // been resized.
        ASSERT_TRUE(maximized.CreateChild(&main, 3));
        ::SetWindowLongA(maximized.m_hWnd, GWL_STYLE,
                         ::GetWindowLongA(maximized.m_hWnd, GWL_STYLE) | WS_MAXIMIZE);
        ASSERT_TRUE(floating.CreateTop("floating", WS_POPUP | WS_CAPTION, main.m_hWnd));
        ASSERT_TRUE(floatingChild.CreateChild(&floating, 4));
        ASSERT_TRUE(strangerFrame.CreateTop("stranger", WS_POPUP | WS_CAPTION, nullptr));
        ASSERT_TRUE(ownedPopup.CreateTop("owned", WS_POPUP | WS_CAPTION, main.m_hWnd));
        // Creation itself sends size messages; dropping them leaves the log to the refresh.
        g_received.clear();
    }
    void TearDown() override
    {
        // MFC posts a quit message when the application's main window is destroyed, so the link is
        // cut first. Owned windows go before main, since destroying an owner also destroys the
        // windows it owns.
        app.m_pMainWnd = nullptr;
        for (CWnd* pWnd : {static_cast<CWnd*>(&ownedPopup), static_cast<CWnd*>(&strangerFrame),
                           static_cast<CWnd*>(&floating), static_cast<CWnd*>(&main)})
            pWnd->DestroyWindow();
    }

    COXSkinnedApp app;
    CRecordingWnd main;
    CRecordingWnd child;
    CRecordingWnd grandchild;
    CRecordingWnd maximized;
    COXSizableMiniDockFrameWnd floating;
    CRecordingWnd floatingChild;
    COXSizableMiniDockFrameWnd strangerFrame;
    CRecordingWnd ownedPopup;
};

TEST_F(SkinRefresh, WithoutAMainWindowNothingIsSent)
{
    EXPECT_TRUE(app.SetCurrentSkin("Office 2003"));
    EXPECT_TRUE(g_received.empty());
}

TEST_F(SkinRefresh, SelectionRestylesTheMainTreeAndOwnedFloatingFrames)
{
    app.m_pMainWnd = &main;
    ASSERT_TRUE(app.SetCurrentSkin("Office 2003"));

    for (CRecordingWnd* pWnd : std::initializer_list<CRecordingWnd*>{&main, &child, &grandchild,
                                                                     &floating, &floatingChild}) {
        // Exactly one WM_SIZE is expected from the refresh, but WM_NCCALCSIZE may arrive more than
        // once because the system sends it too, hence the lower bound.
        EXPECT_EQ(pWnd->Count(WM_SIZE), 1) << pWnd->m_hWnd;
        EXPECT_GE(pWnd->Count(WM_NCCALCSIZE), 1) << pWnd->m_hWnd;
    }
    // A maximized window keeps its size but is reframed.
    EXPECT_EQ(maximized.Count(WM_SIZE), 0);
    EXPECT_GE(maximized.Count(WM_NCCALCSIZE), 1);
    // Floating frames of other windows, and owned windows that are no
    // floating frames, are left alone.
    EXPECT_TRUE(strangerFrame.Count(WM_SIZE) == 0 && strangerFrame.Count(WM_NCCALCSIZE) == 0);
    EXPECT_TRUE(ownedPopup.Count(WM_SIZE) == 0 && ownedPopup.Count(WM_NCCALCSIZE) == 0);

    // The size carries the client size with SIZE_RESTORED; floating frames
    // come first, then the main window and its children in window order.
    std::vector<HWND> sized;
    for (const Received& r : g_received) {
        if (r.message != WM_SIZE)
            continue;
        sized.push_back(r.hWnd);
        RECT client = {};
        ::GetClientRect(r.hWnd, &client);
        EXPECT_EQ(r.wParam, static_cast<WPARAM>(SIZE_RESTORED));
        // Width goes in the low word, height in the high word: child, 100 by 60 without a border,
        // gets 0x003C0064.
        EXPECT_EQ(r.lParam, MAKELPARAM(client.right, client.bottom));
    }
    // The order is depth first, so grandchild follows child directly. maximized is absent because
    // it gets no WM_SIZE.
    const std::vector<HWND> order = {floating.m_hWnd, floatingChild.m_hWnd, main.m_hWnd,
                                     child.m_hWnd, grandchild.m_hWnd};
    EXPECT_EQ(sized, order);
}

TEST_F(SkinRefresh, UnknownSkinRefreshesNothing)
{
    app.m_pMainWnd = &main;
    // The current skin changes from Office XP to none here, yet a failed selection sends nothing
    // to the windows.
    EXPECT_FALSE(app.SetCurrentSkin("Office 2007"));
    EXPECT_TRUE(g_received.empty());
    EXPECT_EQ(app.GetCurrentSkin(), nullptr);
}

// ---- The caption button ------------------------------------------------------

constexpr COLORREF kBackground = RGB(10, 200, 30);
// 16 by 16 pixels; right and bottom are exclusive, so the last pixel inside is (25, 25).
const CRect kButton(10, 10, 26, 26);

class CaptionButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateTop("caption", WS_POPUP | WS_VISIBLE, nullptr));
        // A popup without border or caption has its client area at the window's corner, so the
        // button starts at screen position (210, 210) and its centre is (218, 218), which
        // MoveCursorOverButton aims at.
        window.SetWindowPos(nullptr, 200, 200, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
        MoveCursorAway();
    }
    void TearDown() override { window.DestroyWindow(); }

    void MoveCursorAway() { ::SetCursorPos(5, 5); }
    // Puts the cursor over the button; false when the cursor cannot be moved.
    bool MoveCursorOverButton()
    {
        ::SetCursorPos(200 + kButton.left + 8, 200 + kButton.top + 8);
        // Reading the position back finds out whether the move took effect; the hot test skips
        // itself where it did not.
        POINT pt = {};
        ::GetCursorPos(&pt);
        return pt.x == 200 + kButton.left + 8 && pt.y == 200 + kButton.top + 8;
    }
    static int CountPixels(CPixelCanvas& canvas, COLORREF color)
    {
        int count = 0;
        for (int y = kButton.top; y < kButton.bottom; ++y) {
            for (int x = kButton.left; x < kButton.right; ++x)
                count += canvas.Pixel(x, y) == color ? 1 : 0;
        }
        return count;
    }

    COXSkinnedApp app;
    CCaptionBar window;
};

TEST_F(CaptionButton, IdleButtonShowsTheGlyphOnTheBackground)
{
    auto* pSkin = dynamic_cast<COXSkinXP*>(app.FindSkin("Office XP"));
    CPixelCanvas canvas(40, 40, RGB(1, 2, 3));
    pSkin->DrawCaptionButton(canvas.GetDC(), kButton, DFCS_CAPTIONCLOSE, FALSE, FALSE, kBackground,
                             &window);
    // Only the button rectangle is painted; its border pixels are background.
    EXPECT_EQ(canvas.Pixel(9, 9), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(26, 26), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(kButton.left, kButton.top), kBackground);
    EXPECT_EQ(canvas.Pixel(kButton.right - 1, kButton.bottom - 1), kBackground);
    // Of 256 pixels more than 128 must be background and at least one must not, which shows a
    // glyph without fixing its shape.
    const int background = CountPixels(canvas, kBackground);
    EXPECT_GT(background, kButton.Width() * kButton.Height() / 2);
    EXPECT_LT(background, kButton.Width() * kButton.Height()) << "no glyph drawn";
}

TEST_F(CaptionButton, ShadedButtonUsesTheShadeInsteadOfTheBackground)
{
    auto* pSkin = dynamic_cast<COXSkinXP*>(app.FindSkin("Office XP"));
    CPixelCanvas canvas(40, 40, RGB(1, 2, 3));
    pSkin->DrawCaptionButton(canvas.GetDC(), kButton, DFCS_CAPTIONMIN, TRUE, FALSE, kBackground,
                             &window);
    // The expected dark shade lies 96 below the background in each channel, held at 0: 10 gives 0,
    // 200 gives 104, 30 gives 0. The light shade further down lies 64 above, held at 255: 74, then
    // 255 instead of 264, and 94.
    EXPECT_EQ(canvas.Pixel(kButton.left, kButton.top), RGB(0, 104, 0));
    CPixelCanvas light(40, 40, RGB(1, 2, 3));
    pSkin->DrawCaptionButton(light.GetDC(), kButton, DFCS_CAPTIONMIN, TRUE, TRUE, kBackground,
                             &window);
    EXPECT_EQ(light.Pixel(kButton.left, kButton.top), RGB(74, 255, 94));
}

TEST_F(CaptionButton, HotButtonIsFramedAndFilled)
{
    if (!MoveCursorOverButton())
        GTEST_SKIP() << "the cursor cannot be moved here";
    for (LPCTSTR name : {"Office XP", "Office 2003"}) {
        auto* pSkin = dynamic_cast<COXSkinXP*>(app.FindSkin(name));
        CPixelCanvas canvas(40, 40, RGB(1, 2, 3));
        pSkin->DrawCaptionButton(canvas.GetDC(), kButton, DFCS_CAPTIONCLOSE, FALSE, FALSE,
                                 kBackground, &window);
        EXPECT_EQ(canvas.Pixel(kButton.left, kButton.top), pSkin->GetHotBorderColor()) << name;
        EXPECT_EQ(canvas.Pixel(kButton.right - 1, kButton.bottom - 1), pSkin->GetHotBorderColor())
            << name;
        // More than 16 pixels, one row's worth, must carry the fill; the frame and the glyph may
        // take the rest.
        EXPECT_GT(CountPixels(canvas, pSkin->GetHotBackgroundColor()), kButton.Width()) << name;
    }
    MoveCursorAway();
}

TEST_F(CaptionButton, Office2003ContinuesTheCaptionGradientBehindTheButton)
{
    auto* pSkin = dynamic_cast<COXSkin2003*>(app.FindSkin("Office 2003"));
    for (BOOL bHorizontal : {FALSE, TRUE}) {
        window.m_bHorizontal = bHorizontal;
        CPixelCanvas canvas(40, 40, RGB(1, 2, 3));
        pSkin->DrawCaptionButton(canvas.GetDC(), kButton, DFCS_CAPTIONCLOSE, FALSE, FALSE,
                                 kBackground, &window);
        // Holds the whole caption gradient as the expected picture, with the direction argument
        // opposite to the docking flag. The two corners compared next differ in both x and y, so
        // they can reveal a wrong direction or origin in either round.
        CPixelCanvas reference(200, 40, RGB(1, 2, 3));
        pSkin->GradientFill2(reference.GetDC(), window.m_rectCaption,
                             pSkin->GetCaptionGradientLight(), pSkin->GetCaptionGradientDark(),
                             !bHorizontal);
        for (const POINT& pt :
             {POINT{kButton.left, kButton.top}, POINT{kButton.right - 1, kButton.bottom - 1}}) {
            EXPECT_EQ(canvas.Pixel(pt.x, pt.y), reference.Pixel(pt.x, pt.y))
                << bHorizontal << " " << pt.x << "," << pt.y;
        }
        EXPECT_EQ(CountPixels(canvas, kBackground), 0);
    }
}

TEST_F(CaptionButton, Office2003MenuBarButtonShowsTheDockStrip)
{
    // This window is no COXCaptionGradientHost, so it offers no caption gradient to continue.
    COXMenuBar menuBar;
    ASSERT_TRUE(menuBar.CreateTop("menu bar", WS_POPUP | WS_VISIBLE, nullptr));
    menuBar.SetWindowPos(nullptr, 240, 260, 150, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    auto* pSkin = dynamic_cast<COXSkin2003*>(app.FindSkin("Office 2003"));
    CPixelCanvas canvas(40, 40, RGB(1, 2, 3));
    pSkin->DrawCaptionButton(canvas.GetDC(), kButton, DFCS_CAPTIONCLOSE, FALSE, FALSE, kBackground,
                             &menuBar);
    CPixelCanvas reference(40, 40, RGB(1, 2, 3));
    // The reference is drawn for the same window and read at the same canvas coordinates, so the
    // corner pixels can be compared directly.
    pSkin->FillDockStrip(reference.GetDC(), &menuBar, FALSE, CPoint(0, 0));
    EXPECT_EQ(canvas.Pixel(kButton.left, kButton.top), reference.Pixel(kButton.left, kButton.top));
    EXPECT_EQ(CountPixels(canvas, kBackground), 0);
    // The fixture does not know this local window, so the test destroys it itself.
    menuBar.DestroyWindow();
}

} // namespace
