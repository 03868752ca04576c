#include "toolkit/menubar/OXMenuBarFrame.h"

std::map<HWND, COXMenuBarFrame*> COXMenuBarFrame::s_mapFrames;
HHOOK COXMenuBarFrame::s_hMouseHook = nullptr;
HHOOK COXMenuBarFrame::s_hKeyboardHook = nullptr;
BOOL COXMenuBarFrame::s_bAltAlone = FALSE;
CPoint COXMenuBarFrame::s_ptLastHookMouse(-1, -1);

namespace {

// The command of the expansion entry that shows every item of a popup.
constexpr UINT kExpansionCommand = 0xFF56;
// Key flags of the keyboard hook.
constexpr LPARAM kKeyUpFlag = 0x80000000;
constexpr LPARAM kRepeatFlag = 0x40000000;

} // namespace

COXMenuBarFrame::COXMenuBarFrame()
{
    m_bIsFrameWnd = IsKindOf(RUNTIME_CLASS(CFrameWnd));
    m_bIsMDIFrameWnd = IsKindOf(RUNTIME_CLASS(CMDIFrameWnd));
}

COXMenuBarFrame::~COXMenuBarFrame()
{
    // A frame deleted without its WM_DESTROY must not stay reachable by the hooks.
    for (auto it = s_mapFrames.begin(); it != s_mapFrames.end();) {
        if (it->second == this)
            it = s_mapFrames.erase(it);
        else
            ++it;
    }
}

COXMenuBarFrame* COXMenuBarFrame::FindFrame(HWND hWnd)
{
    const auto it = s_mapFrames.find(hWnd);
    return it != s_mapFrames.end() ? it->second : nullptr;
}

// ---- The menu ---------------------------------------------------------------------

BOOL COXMenuBarFrame::CreateMenuBar(HMENU hMenu, CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (hMenu == nullptr)
        dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    if (!m_menuBar.Create(pParentWnd, dwStyle, nID) || !m_menuBar.SetMenu(hMenu))
        return FALSE;
    if (m_bIsFrameWnd)
        m_hMenuDefault = hMenu;
    return TRUE;
}

CMenu* COXMenuBarFrame::GetMenu() const
{
    if (m_menuBar.m_hWnd != nullptr)
        return CMenu::FromHandle(m_menuBar.GetMenu());
    return CWnd::GetMenu();
}

BOOL COXMenuBarFrame::SetMenu(CMenu* pMenu)
{
    if (m_menuBar.m_hWnd != nullptr)
        return m_menuBar.SetMenu(pMenu != nullptr ? pMenu->m_hMenu : nullptr);
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

void COXMenuBarFrame::DrawMenuBar()
{
    if (m_menuBar.m_hWnd != nullptr)
        m_menuBar.RebuildButtons(TRUE);
    else
        ::DrawMenuBar(m_hWnd);
}

BOOL COXMenuBarFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                CCreateContext* pContext)
{
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    if (m_menuBar.m_hWnd != nullptr)
        m_hMenuDefault = m_menuBar.GetMenu();
    return TRUE;
}

void COXMenuBarFrame::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (m_bIsMDIFrameWnd) {
        CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
        return;
    }
    if (hMenuAlt == nullptr) {
        if (CDocument* pDocument = GetActiveDocument())
            hMenuAlt = pDocument->GetDefaultMenu();
        if (hMenuAlt == nullptr)
            hMenuAlt = m_hMenuDefault;
    }
    SetMenu(CMenu::FromHandle(hMenuAlt));
}

// ---- Layout ---------------------------------------------------------------------------

void COXMenuBarFrame::RecalcLayout(BOOL bNotify)
{
    CMDIFrameWnd::RecalcLayout(bNotify);
    CheckMenuBarLength();
}

void COXMenuBarFrame::CheckMenuBarLength()
{
    if (m_menuBar.m_hWnd == nullptr || m_menuBar.IsFloating() || m_menuBar.m_pDockBar == nullptr ||
        m_bInRecalcLayout)
        return;
    const BOOL bHorz = (m_menuBar.GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
    if (GetControlBar(bHorz ? AFX_IDW_DOCKBAR_TOP : AFX_IDW_DOCKBAR_LEFT) == nullptr ||
        GetControlBar(bHorz ? AFX_IDW_DOCKBAR_BOTTOM : AFX_IDW_DOCKBAR_RIGHT) == nullptr)
        return;
    CRect rectBar;
    m_menuBar.GetWindowRect(&rectBar);
    const int nLength = bHorz ? rectBar.Width() : rectBar.Height();
    // The length the bar takes once the dock bars have their final sizes;
    // the bar wraps to it in one more layout.
    if (nLength != m_menuBar.CalcAvailableLength(bHorz))
        CMDIFrameWnd::RecalcLayout(TRUE);
}

// ---- Window messages --------------------------------------------------------------------

LRESULT COXMenuBarFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreateMenuBarFrame(wParam, lParam);
    case WM_DESTROY:
        OnDestroyMenuBarFrame();
        break;
    case WM_COMMAND:
        // A submenu's expansion re-opens that submenu inside the open popup;
        // only the outermost popup is opened again by the bar.
        if (LOWORD(wParam) == kExpansionCommand && HIWORD(wParam) == 0 &&
            m_arrOpenPopups.size() <= 1)
            m_menuBar.SetNextItemToOpen(m_menuBar.GetActiveItem());
        break;
    case WM_INITMENUPOPUP:
        m_bSelectedItemHasSubmenu = FALSE;
        m_arrOpenPopups.push_back(reinterpret_cast<HMENU>(wParam));
        if (HIWORD(lParam) == 0 && m_menuBar.m_hWnd != nullptr)
            lParam = MAKELPARAM(m_menuBar.GetActiveItem(), HIWORD(lParam));
        break;
    case WM_UNINITMENUPOPUP: {
        // A popup that closed is no longer open, whoever closed it.
        auto hMenu = reinterpret_cast<HMENU>(wParam);
        for (auto it = m_arrOpenPopups.rbegin(); it != m_arrOpenPopups.rend(); ++it) {
            if (*it == hMenu) {
                m_arrOpenPopups.erase(std::next(it).base());
                break;
            }
        }
        break;
    }
    case WM_MENUSELECT:
        OnMenuSelectTracked(wParam, lParam);
        break;
    case WM_EXITMENULOOP:
        if (wParam == 0)
            m_arrOpenPopups.clear();
        break;
    case WM_OXMENUCHANGED:
        if (m_menuBar.m_hWnd != nullptr && m_menuBar.GetMenu() != nullptr)
            m_menuBar.MarkMenuModified(m_menuBar.GetMenu());
        return 0;
    default:
        break;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT COXMenuBarFrame::OnCreateMenuBarFrame(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CMDIFrameWnd::WindowProc(WM_CREATE, wParam, lParam);
    if (lResult == -1)
        return lResult;
    Register();
    if (m_menuBar.m_hWnd != nullptr)
        m_menuBar.DestroyWindow();
    HMENU hMenu = ::GetMenu(m_hWnd);
    m_hMenuOriginal = hMenu != nullptr && ::IsMenu(hMenu) ? hMenu : nullptr;
    if (m_hMenuOriginal != nullptr)
        SetMenu(nullptr);
    CWinApp* pApp = AfxGetApp();
    if (!m_bIsMDIFrameWnd && ::GetParent(m_hWnd) == nullptr && pApp != nullptr &&
        pApp->m_pMainWnd == nullptr)
        pApp->m_pMainWnd = this;
    if (CreateMenuBar(m_hMenuOriginal, this, kMenuBarStyle, OX_MENUBAR_ID)) {
        const DWORD dwThread = ::GetCurrentThreadId();
        if (s_hMouseHook == nullptr)
            s_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, MenuBarMouseHookProc, nullptr, dwThread);
        if (s_hKeyboardHook == nullptr)
            s_hKeyboardHook =
                ::SetWindowsHookExA(WH_KEYBOARD, MenuBarKeyboardHookProc, nullptr, dwThread);
    }
    return lResult;
}

void COXMenuBarFrame::OnDestroyMenuBarFrame()
{
    s_mapFrames.erase(m_hWnd);
    if (m_menuBar.m_hWnd != nullptr) {
        m_menuBar.GetCustomization()->SetCustomizeMode(FALSE);
        m_menuBar.DestroyWindow();
    }
    if (!s_mapFrames.empty())
        return;
    if (s_hMouseHook != nullptr)
        ::UnhookWindowsHookEx(s_hMouseHook);
    if (s_hKeyboardHook != nullptr)
        ::UnhookWindowsHookEx(s_hKeyboardHook);
    s_hMouseHook = nullptr;
    s_hKeyboardHook = nullptr;
}

void COXMenuBarFrame::OnMenuSelectTracked(WPARAM wParam, LPARAM lParam)
{
    const UINT nFlags = HIWORD(wParam);
    auto hMenu = reinterpret_cast<HMENU>(lParam);
    const BOOL bClosed = nFlags == 0xFFFF && hMenu == nullptr;
    m_bSelectedItemHasSubmenu = (nFlags & MF_POPUP) != 0 && !bClosed;
    if (bClosed || (nFlags & MF_HILITE) == 0)
        return;
    // The submenus below the menu that now shows a highlighted item are closed.
    while (!m_arrOpenPopups.empty() && m_arrOpenPopups.back() != hMenu)
        m_arrOpenPopups.pop_back();
}

// ---- Hooks ------------------------------------------------------------------------------

LRESULT CALLBACK COXMenuBarFrame::MenuBarMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode < 0)
        return ::CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
    try {
        auto* pMouse = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
        HWND hUnder = ::WindowFromPoint(pMouse->pt);
        HWND hTop = hUnder != nullptr ? ::GetAncestor(hUnder, GA_ROOT) : nullptr;
        COXMenuBarFrame* pFrame = FindFrame(hTop);
        if (pFrame != nullptr && pFrame->HandleMenuBarMouse(nCode, wParam, pMouse))
            return 0;
    } catch (...) {
        // A hook never lets an exception through; the message goes on unchanged.
    }
    return ::CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}

LRESULT CALLBACK COXMenuBarFrame::MenuBarKeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode < 0)
        return ::CallNextHookEx(s_hKeyboardHook, nCode, wParam, lParam);
    // A popup's modal loop may look at a key (HC_NOREMOVE), act on it, and
    // only then remove it (HC_ACTION). While popups are open the key is taken
    // at its first sight, and its later removal is left alone, so that the bar
    // and the popup never both act on it.
    static WPARAM s_nSeenKey = 0;
    static LPARAM s_lSeenFlags = 0;
    try {
        HWND hFocus = ::GetFocus();
        HWND hTop = hFocus != nullptr ? ::GetAncestor(hFocus, GA_ROOT) : ::GetDesktopWindow();
        COXMenuBarFrame* pFrame = FindFrame(hTop);
        if (pFrame != nullptr && nCode == HC_NOREMOVE && !pFrame->m_arrOpenPopups.empty()) {
            s_nSeenKey = wParam;
            s_lSeenFlags = lParam;
            if (pFrame->HandleMenuBarKey(HC_ACTION, wParam, lParam))
                return 1;
        } else if (nCode == HC_ACTION && wParam == s_nSeenKey && lParam == s_lSeenFlags &&
                   s_lSeenFlags != 0) {
            s_nSeenKey = 0;
            s_lSeenFlags = 0;
        } else if (pFrame != nullptr && pFrame->HandleMenuBarKey(nCode, wParam, lParam)) {
            return 1;
        }
    } catch (...) {
        // A hook never lets an exception through; the key goes on unchanged.
    }
    return ::CallNextHookEx(s_hKeyboardHook, nCode, wParam, lParam);
}

BOOL COXMenuBarFrame::HandleMenuBarMouse(int nCode, WPARAM wParam, MOUSEHOOKSTRUCT* pMouse)
{
    if (m_hWnd == nullptr || m_menuBar.m_hWnd == nullptr || m_menuBar.IsInCustomizeMode() ||
        nCode != HC_ACTION || !m_menuBar.IsPopupOpen() || pMouse->hwnd == m_menuBar.m_hWnd ||
        (wParam != WM_MOUSEMOVE && wParam != WM_LBUTTONDOWN))
        return FALSE;
    const CPoint point(pMouse->pt);
    CRect rectBar;
    m_menuBar.GetWindowRect(&rectBar);
    if (!rectBar.PtInRect(point) || ::WindowFromPoint(point) != m_menuBar.m_hWnd)
        return FALSE;
    const int nHit = m_menuBar.HitTestMDIButtons(point, 1);
    const int nCount = m_menuBar.GetItemCount();
    const BOOL bOnItem = nHit >= 0 || nHit == OX_MDIBUTTON_ICON;
    const int nTarget = nHit == OX_MDIBUTTON_ICON ? nCount : nHit;
    BOOL bResult = FALSE;
    if (wParam == WM_MOUSEMOVE) {
        if (point != s_ptLastHookMouse && bOnItem && nTarget != m_menuBar.GetActiveItem()) {
            m_menuBar.SwitchPopup(nTarget);
            bResult = TRUE;
        }
    } else if (bOnItem) {
        m_menuBar.SetClosedByClick(nTarget);
    }
    s_ptLastHookMouse = point;
    return bResult;
}

BOOL COXMenuBarFrame::HandleMenuBarKey(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode != HC_ACTION || m_menuBar.m_hWnd == nullptr || !IsWindowEnabled() ||
        ::GetActiveWindow() != m_hWnd)
        return FALSE;
    const auto nKey = static_cast<UINT>(wParam);
    if (m_arrOpenPopups.empty()) {
        // A menu whose popups the frame does not see (a context menu that
        // a view tracks) keeps every key while it is open: its loop ends it
        // on Alt, and Alt+F4 then closes the window. Taken here, that Alt
        // left the menu open, and the menu's loop dropped the F4 after it.
        if (IsOtherMenuOpen())
            return FALSE;
        return HandleKeyWithoutPopup(nKey, lParam);
    }
    if ((lParam & kKeyUpFlag) != 0)
        return FALSE;
    return HandleKeyInPopup(nKey);
}

BOOL COXMenuBarFrame::IsOtherMenuOpen()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) &&
           (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
}

BOOL COXMenuBarFrame::HandleKeyWithoutPopup(UINT nKey, LPARAM lParam)
{
    const BOOL bKeyUp = (lParam & kKeyUpFlag) != 0;
    if (nKey == VK_MENU) {
        if (!bKeyUp) {
            if ((lParam & kRepeatFlag) != 0)
                return FALSE;
            s_bAltAlone = TRUE;
            return TRUE;
        }
        if (!s_bAltAlone)
            return FALSE;
        m_menuBar.HandleMenuKey(0);
        s_bAltAlone = FALSE;
        return TRUE;
    }
    if (::GetKeyState(VK_MENU) >= 0 && !m_menuBar.IsInKeyboardMode())
        return FALSE;
    s_bAltAlone = FALSE;
    // Alt+F4 still closes the frame.
    if (bKeyUp || nKey == VK_F4 || ::GetKeyState(VK_F4) < 0)
        return FALSE;
    return m_menuBar.HandleMenuKey(nKey);
}

BOOL COXMenuBarFrame::HandleKeyInPopup(UINT nKey)
{
    switch (nKey) {
    case VK_LEFT:
        // Inside a submenu Left closes that submenu only.
        return m_arrOpenPopups.size() == 1 && m_menuBar.HandleMenuKey(VK_LEFT);
    case VK_RIGHT:
        return !m_bSelectedItemHasSubmenu && m_menuBar.HandleMenuKey(VK_RIGHT);
    case VK_ESCAPE:
        return m_arrOpenPopups.size() == 1 && m_menuBar.HandleMenuKey(VK_ESCAPE);
    default:
        return FALSE;
    }
}
