/*
 * Paints spin arrows through the skin and repaints them when the pointer leaves. Each control
 * joins a shared mouse hook in PreSubclassWindow and leaves it in OnDestroy; the count of users
 * decides when the hook is removed. The hook remembers the last window under the pointer and, on a
 * change, sends the old spin control a mouse move, which makes it invalidate itself.
 */
#include "toolkit/tabs/OXSkinnedSpinCtrl.h"

#include "toolkit/skins/OXSkinnedApp.h"
#include "toolkit/skins/OXTabSkinClassic.h"

namespace {

// Process-wide: the hook, the window the last mouse move was for, and how
// many spin windows use the hook. Only the UI thread touches them.
HHOOK g_hMouseHook = nullptr;
HWND g_hWndLastMouse = nullptr;
int g_nHookUsers = 0;

DWORD HookThreadId()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_nThreadID != 0)
        return pApp->m_nThreadID;
    return ::GetCurrentThreadId();
}

void InstallHook()
{
    // No module handle is needed, because the hook serves a thread of this process and its
    // procedure lives here.
    if (g_hMouseHook == nullptr)
        g_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, COXSkinnedSpinCtrl::MouseHookProc, nullptr,
                                           HookThreadId());
}

void RemoveHook()
{
    if (g_hMouseHook != nullptr)
        ::UnhookWindowsHookEx(g_hMouseHook);
    g_hMouseHook = nullptr;
    g_hWndLastMouse = nullptr;
}

BOOL IsSpinWindow(HWND hWnd)
{
    // Only the permanent handle map is asked, so the handle of a window already gone yields no
    // object and gets no message.
    return hWnd != nullptr &&
           dynamic_cast<COXSkinnedSpinCtrl*>(CWnd::FromHandlePermanent(hWnd)) != nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(COXSkinnedSpinCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(COXSkinnedSpinCtrl, CSpinButtonCtrl)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

COXSkinnedSpinCtrl::~COXSkinnedSpinCtrl()
{
    // Destroyed here, while this class's message map still applies; in the base destructor
    // OnDestroy would no longer run and the hook count would stay too high.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    delete m_pClassicTabSkin;
}

COXTabSkin* COXSkinnedSpinCtrl::GetTabSkin()
{
    return OXGetSkinPart<COXTabSkin, COXTabSkinClassic>(&COXSkin::GetTabSkin, m_pClassicTabSkin);
}

HHOOK COXSkinnedSpinCtrl::GetMouseHook()
{
    return g_hMouseHook;
}

void COXSkinnedSpinCtrl::PreSubclassWindow()
{
    InstallHook();
    // The flag makes each control count once, matching the single decrement in OnDestroy.
    if (!m_bCountedForHook) {
        m_bCountedForHook = TRUE;
        ++g_nHookUsers;
    }
    CSpinButtonCtrl::PreSubclassWindow();
}

LRESULT CALLBACK COXSkinnedSpinCtrl::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE)) {
        const auto* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        const HWND hWndNow = pInfo != nullptr ? pInfo->hwnd : nullptr;
        // The spin control the pointer has just left repaints without hover.
        if (hWndNow != g_hWndLastMouse && IsSpinWindow(g_hWndLastMouse))
            ::SendMessageA(g_hWndLastMouse, WM_MOUSEMOVE, 0, 0);
        g_hWndLastMouse = hWndNow;
    }
    return ::CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
}

void COXSkinnedSpinCtrl::OnPaint()
{
    GetTabSkin()->DrawSpinButton(this);
}

void COXSkinnedSpinCtrl::OnMouseMove(UINT, CPoint)
{
    Invalidate(TRUE);
    Default();
}

BOOL COXSkinnedSpinCtrl::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids flicker; painting is left to the skin.
    return TRUE;
}

void COXSkinnedSpinCtrl::OnDestroy()
{
    // The hook stays while another spin control still needs it, so that
    // one leaves no hover look behind.
    if (m_bCountedForHook) {
        m_bCountedForHook = FALSE;
        // With two controls, the first to go lowers the count to 1 and the hook stays; the second
        // brings it to 0 and removes it.
        if (--g_nHookUsers <= 0) {
            g_nHookUsers = 0;
            RemoveHook();
        }
    }
    if (g_hWndLastMouse == m_hWnd)
        g_hWndLastMouse = nullptr;
    Default();
}
