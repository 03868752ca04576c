// The skinned tab and spin controls: which part paints them, the spin
// member attached to the tab control's own scroll arrows, and the shared
// mouse hook that takes the hover look away.
#include "tests/toolkit/tabs/TabsTestSupport.h"
#include "toolkit/skins/OXTabSkin2003.h"
#include "toolkit/skins/OXTabSkinClassic.h"
#include "toolkit/tabs/OXSkinnedTabCtrl.h"

#include <cstring>
#include <memory>

namespace {

constexpr UINT kTabId = 7;

// A spin control that counts the mouse moves it receives.
class CCountingSpin : public COXSkinnedSpinCtrl
{
public:
    int m_nMouseMoves = 0;
    // The moves the hook sends: no keys, no point.
    int m_nLeaveMoves = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEMOVE) {
            ++m_nMouseMoves;
            if (wParam == 0 && lParam == 0)
                ++m_nLeaveMoves;
        }
        return COXSkinnedSpinCtrl::WindowProc(message, wParam, lParam);
    }
};

// Moves the pointer to a screen point as input from the mouse and lets the
// moves arrive; false when the cursor cannot be moved here.
bool MoveCursor(CPoint pt)
{
    constexpr int kAbsoluteRange = 65535;
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = pt.x * kAbsoluteRange / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = pt.y * kAbsoluteRange / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
    for (int i = 0; i < 5; ++i) {
        ::Sleep(20);
        Pump();
    }
    POINT now = {};
    ::GetCursorPos(&now);
    return now.x == pt.x && now.y == pt.y;
}

// Pumps until the condition holds, for at most a second: the server's
// pointer events reach the program a little later.
template <class TCondition> bool PumpUntil(TCondition condition)
{
    for (int i = 0; i < 50 && !condition(); ++i) {
        ::Sleep(20);
        Pump();
    }
    return condition();
}

class SkinnedTabTest : public TabsTest
{
protected:
    // A single-line tab control too narrow for its tabs, so that the
    // common control adds its scroll arrows.
    void CreateCrowdedTab()
    {
        ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), m_pFrame, kTabId));
        for (int i = 0; i < 8; ++i) {
            CString strText;
            strText.Format("Tab number %d", i);
            tab.InsertItem(i, strText);
        }
    }
    HWND FindArrows() const
    {
        for (HWND h = ::GetWindow(tab.m_hWnd, GW_CHILD); h != nullptr;
             h = ::GetWindow(h, GW_HWNDNEXT)) {
            char szClass[64] = {};
            ::GetClassNameA(h, szClass, sizeof(szClass));
            if (std::strcmp(szClass, "msctls_updown32") == 0)
                return h;
        }
        return nullptr;
    }

    COXSkinnedTabCtrl tab;
};

TEST_F(SkinnedTabTest, PaintAsksTheCurrentSkinsPartEveryTime)
{
    CSkinSelection skin("Recording");
    CRecordingTabSkin* pPart = RecordingPart();
    ASSERT_NE(pPart, nullptr);
    CreateCrowdedTab();
    tab.UpdateWindow();
    EXPECT_EQ(pPart->Count("DrawTabControl", &tab), 1);
    tab.RedrawWindow();
    EXPECT_EQ(pPart->Count("DrawTabControl", &tab), 2);
    EXPECT_EQ(tab.GetTabSkin(), pPart);
}

TEST_F(SkinnedTabTest, WithoutASkinTheControlsKeepTheirOwnClassicParts)
{
    CSkinSelection skin("No such skin");
    ASSERT_EQ(OXGetCurrentSkin(), nullptr);
    COXSkinnedSpinCtrl spin;
    ASSERT_TRUE(
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(250, 10, 290, 30), m_pFrame, 8));
    CreateCrowdedTab();
    COXTabSkin* pTabPart = tab.GetTabSkin();
    EXPECT_NE(dynamic_cast<COXTabSkinClassic*>(pTabPart), nullptr);
    tab.RedrawWindow();
    EXPECT_EQ(tab.GetTabSkin(), pTabPart) << "the same part is kept";
    COXTabSkin* pSpinPart = spin.GetTabSkin();
    EXPECT_NE(dynamic_cast<COXTabSkinClassic*>(pSpinPart), nullptr);
    EXPECT_NE(pSpinPart, pTabPart) << "each control owns its own part";
    EXPECT_TRUE(::IsWindow(spin.m_hWnd)) << "classic painting leaves the control working";
}

TEST_F(SkinnedTabTest, SkinnedPaintAttachesTheSpinMemberToTheScrollArrows)
{
    CSkinSelection skin("Office 2003");
    CreateCrowdedTab();
    const HWND hArrows = FindArrows();
    if (hArrows == nullptr)
        GTEST_SKIP() << "the tab control shows no scroll arrows here";
    EXPECT_EQ(tab.GetSpinCtrl()->m_hWnd, nullptr);
    tab.RedrawWindow();
    EXPECT_EQ(tab.GetSpinCtrl()->m_hWnd, hArrows);
    EXPECT_EQ(CWnd::FromHandlePermanent(hArrows), tab.GetSpinCtrl());
    EXPECT_NE(COXSkinnedSpinCtrl::GetMouseHook(), nullptr);
    // The arrows keep working as the tab control's scroll arrows.
    CRect rectBefore;
    tab.GetItemRect(2, &rectBefore);
    ::SendMessageA(tab.m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1),
                   reinterpret_cast<LPARAM>(hArrows));
    CRect rectAfter;
    tab.GetItemRect(2, &rectAfter);
    EXPECT_LT(rectAfter.left, rectBefore.left) << "the strip scrolled";
}

TEST_F(SkinnedTabTest, ClassicPaintLeavesTheArrowsAlone)
{
    CSkinSelection skin("Classic");
    CreateCrowdedTab();
    tab.RedrawWindow();
    EXPECT_EQ(tab.GetSpinCtrl()->m_hWnd, nullptr);
}

TEST_F(SkinnedTabTest, SpinPaintAsksThePartWithTheSpin)
{
    CSkinSelection skin("Recording");
    COXSkinnedSpinCtrl spin;
    ASSERT_TRUE(
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(250, 10, 290, 30), m_pFrame, 8));
    spin.RedrawWindow();
    EXPECT_GE(RecordingPart()->Count("DrawSpinButton", &spin), 1);
    // The background is never erased: the part paints all of it.
    HDC hDC = ::GetDC(spin.m_hWnd);
    EXPECT_EQ(spin.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC)), 1);
    ::ReleaseDC(spin.m_hWnd, hDC);
}

// The hook sends the spin control that the pointer left one mouse move, so
// it repaints without its hover look; a move within it sends nothing.
TEST_F(SkinnedTabTest, LeavingASpinControlSendsItOneMouseMove)
{
    CCountingSpin spin;
    ASSERT_TRUE(
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(250, 10, 290, 30), m_pFrame, 8));
    MOUSEHOOKSTRUCT over = {};
    over.hwnd = spin.m_hWnd;
    MOUSEHOOKSTRUCT elsewhere = {};
    elsewhere.hwnd = m_pFrame->m_hWnd;
    auto move = [](MOUSEHOOKSTRUCT& info, WPARAM message) {
        COXSkinnedSpinCtrl::MouseHookProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&info));
    };
    move(over, WM_MOUSEMOVE);
    move(over, WM_MOUSEMOVE);
    EXPECT_EQ(spin.m_nMouseMoves, 0);
    move(elsewhere, WM_NCMOUSEMOVE);
    EXPECT_EQ(spin.m_nMouseMoves, 1);
    move(elsewhere, WM_MOUSEMOVE);
    EXPECT_EQ(spin.m_nMouseMoves, 1) << "only the move that leaves counts";
    move(over, WM_LBUTTONDOWN);
    move(elsewhere, WM_MOUSEMOVE);
    EXPECT_EQ(spin.m_nMouseMoves, 1) << "button messages are not moves";
}

TEST_F(SkinnedTabTest, ThePointerLeavingASpinControlTakesItsHoverAway)
{
    CCountingSpin spin;
    ASSERT_TRUE(
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(250, 10, 290, 30), m_pFrame, 8));
    CPoint ptSpin(20, 10);
    spin.ClientToScreen(&ptSpin);
    CPoint ptFrame(300, 300);
    m_pFrame->ClientToScreen(&ptFrame);
    if (!MoveCursor(ptFrame) || !MoveCursor(ptSpin) ||
        !PumpUntil([&] { return spin.m_nMouseMoves > 0; }))
        GTEST_SKIP() << "the pointer cannot be moved over the control here";
    EXPECT_EQ(spin.m_nLeaveMoves, 0);
    MoveCursor(ptFrame);
    EXPECT_TRUE(PumpUntil([&] { return spin.m_nLeaveMoves > 0; }));
    MoveCursor(ptFrame + CPoint(5, 5));
    EXPECT_EQ(spin.m_nLeaveMoves, 1) << "only the move that leaves counts";
}

// The hook stays while any spin control lives, so the one left keeps losing
// its hover look; it goes with the last one.
TEST_F(SkinnedTabTest, TheMouseHookLastsAsLongAsASpinControl)
{
    ASSERT_EQ(COXSkinnedSpinCtrl::GetMouseHook(), nullptr);
    auto first = std::make_unique<COXSkinnedSpinCtrl>();
    CCountingSpin second;
    ASSERT_TRUE(
        first->Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(250, 10, 290, 30), m_pFrame, 8));
    ASSERT_TRUE(
        second.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(300, 10, 340, 30), m_pFrame, 9));
    const HHOOK hHook = COXSkinnedSpinCtrl::GetMouseHook();
    ASSERT_NE(hHook, nullptr);
    first.reset();
    EXPECT_EQ(COXSkinnedSpinCtrl::GetMouseHook(), hHook);
    second.DestroyWindow();
    EXPECT_EQ(COXSkinnedSpinCtrl::GetMouseHook(), nullptr);
}

TEST_F(SkinnedTabTest, DestroyingTheTabControlTakesItsSpinAlong)
{
    CSkinSelection skin("Office 2003");
    {
        COXSkinnedTabCtrl crowded;
        ASSERT_TRUE(
            crowded.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), m_pFrame, kTabId));
        for (int i = 0; i < 8; ++i)
            crowded.InsertItem(i, "A long tab text");
        crowded.RedrawWindow();
        if (crowded.GetSpinCtrl()->m_hWnd == nullptr)
            GTEST_SKIP() << "the tab control shows no scroll arrows here";
    }
    EXPECT_EQ(COXSkinnedSpinCtrl::GetMouseHook(), nullptr);
}

} // namespace
