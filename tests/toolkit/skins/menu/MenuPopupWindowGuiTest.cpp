// The skinned popup-menu window procedure of the flat menu parts, driven
// through a real popup window: popup records, the room for the shadow, the
// painted frame, image band, border and shadow (printed into a memory bitmap
// and read back from the window), the opening toward the menu-bar button, and
// a popup menu of the system opened through a copy of its window class.
#include "tests/toolkit/skins/menu/MenuSkinTestSupport.h"
#include "toolkit/skins/OXMenuSkin2003.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr char kPopupClass[] = "QuivaneTestMenuPopup";

COXMenuSkinXP* g_pPart = nullptr;

LRESULT CALLBACK PopupProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return g_pPart->MenuWindowProc(::DefWindowProcA, hWnd, nMsg, wParam, lParam);
}

COLORREF Grey(int level)
{
    return RGB(level, level, level);
}

class MenuPopupWindowTest : public ::testing::Test
{
protected:
    // The popup stands at (100, 100) and is sized 120 x 90 by the system.
    static constexpr int kX = 100, kY = 100, kWidth = 120, kHeight = 90;

    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PopupProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = kPopupClass;
        ::RegisterClassA(&wc);
        Use(m_skins.xp.GetMenuSkin());
    }
    void TearDown() override
    {
        if (::IsWindow(m_hPopup))
            ::DestroyWindow(m_hPopup);
        g_pPart = nullptr;
    }
    void Use(COXMenuSkin* pPart) { g_pPart = dynamic_cast<COXMenuSkinXP*>(pPart); }

    // Creates the popup and sizes it as the system's menu code does.
    void OpenPopup()
    {
        m_hPopup = ::CreateWindowExA(WS_EX_TOOLWINDOW, kPopupClass, "", WS_POPUP, 0, 0, 10, 10,
                                     nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hPopup, nullptr);
        ::SetWindowPos(m_hPopup, nullptr, kX, kY, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The screen under the shadow as a white desktop, saved as on a first paint.
    void SaveWhiteScreen()
    {
        COXMenuPopupRecord* pRecord = m_host.m_records.Find(m_hPopup);
        ASSERT_NE(pRecord, nullptr);
        pRecord->savedPixels.assign(4 * (kHeight + 4) + kWidth * 4, kWhite);
    }
    // What the popup paints of itself for the menu animation.
    void Print(CPixelCanvas& canvas)
    {
        ::SendMessageA(m_hPopup, WM_PRINT, reinterpret_cast<WPARAM>(canvas.GetDC()->GetSafeHdc()),
                       PRF_NONCLIENT | PRF_CLIENT);
    }

    CFakeMenuHost m_host;
    CMenuSkins m_skins;
    HWND m_hPopup = nullptr;
};

TEST_F(MenuPopupWindowTest, PopupIsRecordedGrownForTheShadowAndForgottenOnDestroy)
{
    m_host.m_bTracking = TRUE;
    OpenPopup();
    ASSERT_NE(m_host.m_records.GetFirst(), nullptr);
    EXPECT_EQ(m_host.m_records.GetFirst()->hWnd, m_hPopup);
    CRect rect;
    ::GetWindowRect(m_hPopup, rect);
    EXPECT_EQ(rect, CRect(kX, kY, kX + kWidth + 4, kY + kHeight + 4));
    CPoint position;
    ASSERT_TRUE(g_pPart->GetPopupPosition(m_hPopup, position));
    EXPECT_EQ(position, CPoint(kX, kY));
    EXPECT_EQ(::SendMessageA(m_hPopup, WM_ERASEBKGND, 0, 0), 0);

    // A move alone keeps the size.
    ::SetWindowPos(m_hPopup, nullptr, kX + 5, kY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::GetWindowRect(m_hPopup, rect);
    EXPECT_EQ(rect.Size(), CSize(kWidth + 4, kHeight + 4));

    ::DestroyWindow(m_hPopup);
    EXPECT_EQ(m_host.m_records.GetCount(), 0);
}

TEST_F(MenuPopupWindowTest, WithoutATrackedBitmapMenuThePopupIsLeftAlone)
{
    OpenPopup();
    CRect rect;
    ::GetWindowRect(m_hPopup, rect);
    EXPECT_EQ(rect.Size(), CSize(kWidth, kHeight));
    EXPECT_EQ(m_host.m_records.GetCount(), 0);
}

TEST_F(MenuPopupWindowTest, PrintPaintsFrameBandBorderAndAShadowThatDoesNotDarkenItself)
{
    m_host.m_bTracking = TRUE;
    OpenPopup();
    SaveWhiteScreen();
    COXSkinXP& xp = m_skins.xp;
    for (int round = 0; round < 2; ++round) {
        CPixelCanvas canvas(kWidth + 4, kHeight + 4, RGB(1, 2, 3));
        Print(canvas);
        EXPECT_EQ(Hex(canvas.Pixel(0, 0)), Hex(xp.GetMenuBorderColor()));
        EXPECT_EQ(Hex(canvas.Pixel(kWidth - 1, 50)), Hex(xp.GetMenuBorderColor()));
        EXPECT_EQ(Hex(canvas.Pixel(50, kHeight - 1)), Hex(xp.GetMenuBorderColor()));
        EXPECT_EQ(Hex(canvas.Pixel(1, 1)), Hex(xp.GetMenuBackgroundColor()));
        // The band spans column + m1 + 8 = 27 pixels, from y = 2 to H - 8.
        EXPECT_EQ(Hex(canvas.Pixel(1, 50)), Hex(xp.GetToolbarBackgroundColor()));
        EXPECT_EQ(Hex(canvas.Pixel(kWidth - 2, 50)), Hex(xp.GetMenuBackgroundColor()));
        EXPECT_EQ(canvas.Pixel(kWidth + 3, 50), Grey(240)) << round;
        EXPECT_EQ(canvas.Pixel(kWidth, 50), Grey(195)) << round;
        EXPECT_EQ(canvas.Pixel(kWidth + 3, 1), kWhite);
        EXPECT_EQ(canvas.Pixel(50, kHeight + 3), Grey(240));
        EXPECT_EQ(canvas.Pixel(1, kHeight + 3), kWhite);
    }
}

TEST_F(MenuPopupWindowTest, BorderOpensTowardTheMenuBarButton)
{
    m_host.m_bTracking = TRUE;
    // The popup dropped from a button whose bottom touches the popup's top.
    m_host.m_rectExclude = CRect(kX + 10, kY - 20, kX + 50, kY);
    OpenPopup();
    SaveWhiteScreen();
    CPixelCanvas flat(kWidth + 4, kHeight + 4, RGB(1, 2, 3));
    Print(flat);
    EXPECT_EQ(Hex(flat.Pixel(20, 0)), Hex(m_skins.xp.GetToolbarBackgroundColor()));
    EXPECT_EQ(Hex(flat.Pixel(48, 0)), Hex(m_skins.xp.GetToolbarBackgroundColor()));
    EXPECT_EQ(Hex(flat.Pixel(10, 0)), Hex(m_skins.xp.GetMenuBorderColor()));
    EXPECT_EQ(Hex(flat.Pixel(49, 0)), Hex(m_skins.xp.GetMenuBorderColor()));

    // The 2003 opening is a menu gradient from above the button down to the border.
    ::DestroyWindow(m_hPopup);
    Use(m_skins.office2003.GetMenuSkin());
    OpenPopup();
    SaveWhiteScreen();
    CPixelCanvas office(kWidth + 4, kHeight + 4, RGB(1, 2, 3));
    Print(office);
    CPixelCanvas reference(kWidth + 4, 30, RGB(1, 2, 3));
    m_skins.office2003.GradientFill2(reference.GetDC(), CRect(11, 0, 49, 22),
                                     m_skins.office2003.GetMenuGradientLight(),
                                     m_skins.office2003.GetExpansionGradientDark(), TRUE);
    EXPECT_EQ(Hex(office.Pixel(20, 0)), Hex(reference.Pixel(20, 21)));
    EXPECT_EQ(Hex(office.Pixel(10, 0)), Hex(m_skins.office2003.GetMenuBorderColor()));
}

TEST_F(MenuPopupWindowTest, ShadowOverTheButtonBelowIsAGapWithBorders)
{
    m_host.m_bTracking = TRUE;
    // The popup opened above its button: the bottom shadow lies over the button.
    m_host.m_rectExclude = CRect(kX + 10, kY + kHeight, kX + 50, kY + kHeight + 20);
    OpenPopup();
    SaveWhiteScreen();
    CPixelCanvas canvas(kWidth + 4, kHeight + 4, RGB(1, 2, 3));
    Print(canvas);
    const COLORREF toolbar = m_skins.xp.GetToolbarBackgroundColor();
    const COLORREF border = m_skins.xp.GetMenuBorderColor();
    EXPECT_EQ(Hex(canvas.Pixel(30, kHeight + 2)), Hex(toolbar));
    EXPECT_EQ(Hex(canvas.Pixel(10, kHeight + 2)), Hex(border));
    EXPECT_EQ(Hex(canvas.Pixel(49, kHeight + 2)), Hex(border));
    EXPECT_EQ(canvas.Pixel(60, kHeight + 3), Grey(240));
    // The popup's bottom border opens over the button.
    EXPECT_EQ(Hex(canvas.Pixel(30, kHeight - 1)), Hex(toolbar));
    EXPECT_EQ(Hex(canvas.Pixel(5, kHeight - 1)), Hex(border));

    // 2003 fills nothing beside the button: the undarkened screen stays
    // outside the opening, whose gradient covers the rest.
    ::DestroyWindow(m_hPopup);
    Use(m_skins.office2003.GetMenuSkin());
    OpenPopup();
    SaveWhiteScreen();
    CPixelCanvas office(kWidth + 4, kHeight + 4, RGB(1, 2, 3));
    Print(office);
    COXSkin2003& skin = m_skins.office2003;
    CPixelCanvas reference(kWidth + 4, 30, RGB(1, 2, 3));
    skin.GradientFill2(reference.GetDC(), CRect(11, 0, 49, 22), skin.GetMenuGradientLight(),
                       skin.GetExpansionGradientDark(), TRUE);
    EXPECT_EQ(Hex(office.Pixel(30, kHeight + 3)), Hex(reference.Pixel(30, 4)));
    EXPECT_EQ(Hex(office.Pixel(10, kHeight + 3)), Hex(skin.GetMenuBorderColor()));
    EXPECT_EQ(office.Pixel(60, kHeight + 3), Grey(240));
}

TEST_F(MenuPopupWindowTest, NonClientPaintShowsInTheWindow)
{
    m_host.m_bTracking = TRUE;
    OpenPopup();
    ::ShowWindow(m_hPopup, SW_SHOWNOACTIVATE);
    ::RedrawWindow(m_hPopup, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    // What the window shows, read back through its own window context.
    HDC hWindowDC = ::GetWindowDC(m_hPopup);
    const COLORREF corner = ::GetPixel(hWindowDC, 0, 0);
    const COLORREF band = ::GetPixel(hWindowDC, 1, 50);
    ::ReleaseDC(m_hPopup, hWindowDC);
    if (corner == CLR_INVALID)
        GTEST_SKIP() << "this display does not give its pixels back";
    EXPECT_EQ(Hex(corner), Hex(m_skins.xp.GetMenuBorderColor()));
    EXPECT_EQ(Hex(band), Hex(m_skins.xp.GetToolbarBackgroundColor()));
    // The screen under the shadow was saved at the first paint.
    const COXMenuPopupRecord* pRecord = m_host.m_records.Find(m_hPopup);
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->savedPixels.size(), static_cast<size_t>(4 * (kHeight + 4) + kWidth * 4));
}

} // namespace

TEST_F(MenuPopupWindowTest, PlainNonClientPaintFillsFramesAndBandsTheWindow)
{
    m_host.m_bTracking = TRUE;
    OpenPopup();
    ::ShowWindow(m_hPopup, SW_SHOWNOACTIVATE);
    ::UpdateWindow(m_hPopup);
    g_pPart->DrawPopupNonClient(CWnd::FromHandle(m_hPopup));
    HDC hWindowDC = ::GetWindowDC(m_hPopup);
    // The band spans column + m1 + 7 = 26 pixels, from y = 2 to H - 4.
    EXPECT_EQ(Hex(::GetPixel(hWindowDC, 0, 0)), Hex(::GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(Hex(::GetPixel(hWindowDC, 1, 1)), Hex(m_skins.xp.GetMenuBackgroundColor()));
    EXPECT_EQ(Hex(::GetPixel(hWindowDC, 25, 30)), Hex(m_skins.xp.GetToolbarBackgroundColor()));
    EXPECT_EQ(Hex(::GetPixel(hWindowDC, 26, 30)), Hex(m_skins.xp.GetMenuBackgroundColor()));
    ::ReleaseDC(m_hPopup, hWindowDC);
}

// ---- A real popup menu through the copied system menu class ------------------

WNDPROC g_pfnSystemMenuProc = nullptr;
HWND g_hTrackedPopup = nullptr;
CRect g_rectTracked;
int g_nRecordsWhileOpen = 0;
CFakeMenuHost* g_pTrackingHost = nullptr;

LRESULT CALLBACK SkinnedMenuProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return g_pPart->MenuWindowProc(g_pfnSystemMenuProc, hWnd, nMsg, wParam, lParam);
}

LRESULT CALLBACK OwnerProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_MEASUREITEM) {
        auto* pMeasure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        pMeasure->itemWidth = 120;
        pMeasure->itemHeight = 22;
        return TRUE;
    }
    if (nMsg == WM_DRAWITEM) {
        auto* pDraw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        CDC dc;
        dc.Attach(pDraw->hDC);
        g_pPart->DrawBackground(&dc, pDraw->itemState, nullptr, pDraw->rcItem, CRect(), nullptr);
        dc.Detach();
        return TRUE;
    }
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

void CALLBACK InspectOpenMenu(HWND hOwner, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(hOwner, nId);
    g_hTrackedPopup = ::FindWindowA("#32768", nullptr);
    if (g_hTrackedPopup != nullptr) {
        ::GetWindowRect(g_hTrackedPopup, g_rectTracked);
    }
    g_nRecordsWhileOpen = g_pTrackingHost->m_records.GetCount();
    ::EndMenu();
}

// Opens a popup menu of two owner-drawn items at (200, 200) through the
// copied system menu class and looks at its window while it is open.
void TrackTestMenu(CFakeMenuHost& host)
{
    WNDCLASSA ownerClass = {};
    ownerClass.lpfnWndProc = OwnerProc;
    ownerClass.hInstance = ::GetModuleHandleA(nullptr);
    ownerClass.lpszClassName = "QuivaneTestMenuOwner";
    ::RegisterClassA(&ownerClass);
    HWND hOwner =
        ::CreateWindowExA(0, ownerClass.lpszClassName, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                          50, 50, 300, 200, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hOwner, nullptr);
    ::SetForegroundWindow(hOwner);
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_OWNERDRAW, 1, nullptr);
    ::AppendMenuA(hMenu, MF_OWNERDRAW, 2, nullptr);

    g_hTrackedPopup = nullptr;
    g_pTrackingHost = &host;
    ::SetTimer(hOwner, 1, 300, InspectOpenMenu);
    ::TrackPopupMenu(hMenu, TPM_RETURNCMD, 200, 200, 0, hOwner, nullptr);
    ::DestroyMenu(hMenu);
    ::DestroyWindow(hOwner);
}

TEST_F(MenuPopupWindowTest, SystemPopupMenuIsRecordedAndGrownByThePart)
{
    WNDCLASSA menuClass = {};
    if (!::GetClassInfoA(nullptr, "#32768", &menuClass))
        GTEST_SKIP() << "no system menu class to copy";
    g_pfnSystemMenuProc = menuClass.lpfnWndProc;
    menuClass.lpfnWndProc = SkinnedMenuProc;
    menuClass.hInstance = ::GetModuleHandleA(nullptr);
    menuClass.style = (menuClass.style & ~CS_DROPSHADOW) | CS_SAVEBITS;
    menuClass.lpszClassName = "#32768";
    ::RegisterClassA(&menuClass);

    // Without a tracked bitmap menu the popup keeps the system's size.
    TrackTestMenu(m_host);
    ASSERT_NE(g_hTrackedPopup, nullptr) << "the menu did not open";
    const CRect plain = g_rectTracked;
    EXPECT_EQ(g_nRecordsWhileOpen, 0);

    m_host.m_bTracking = TRUE;
    TrackTestMenu(m_host);
    ::UnregisterClassA("#32768", ::GetModuleHandleA(nullptr));
    ASSERT_NE(g_hTrackedPopup, nullptr) << "the menu did not open";
    EXPECT_EQ(g_nRecordsWhileOpen, 1);
    EXPECT_EQ(m_host.m_records.GetCount(), 0);
    EXPECT_EQ(g_rectTracked.TopLeft(), plain.TopLeft());
    EXPECT_EQ(g_rectTracked.Size(), CSize(plain.Width() + 4, plain.Height() + 4));
}
