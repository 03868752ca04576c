// COXMenuBar: opening and chaining the popups, the keyboard mode and the
// keys that the frame's keyboard hook hands to the bar.
#include "toolkit/menubar/OXMenuBar.h"

#include "toolkit/menus/OXBitmapMenu.h"
#include "toolkit/menus/OXMenuOrganizerLink.h"

namespace {

// The menu-select flags of a bar button and of the system-menu stop.
constexpr UINT kButtonSelectFlags = MF_POPUP | MF_HILITE;

BOOL IsPopupId(UINT nID)
{
    return nID == static_cast<UINT>(-1) || nID == 0xFFFF;
}

// Watches the popup's modal loop for a quit request while the popup is
// tracked: the popup closes, and the request goes back to the queue for the
// application's loop once the popup has returned, whether or not the menu
// loop kept it.
class CQuitWatch
{
public:
    CQuitWatch()
    {
        s_bQuit = FALSE;
        m_hHook = ::SetWindowsHookExA(WH_GETMESSAGE, Hook, nullptr, ::GetCurrentThreadId());
    }
    ~CQuitWatch()
    {
        if (m_hHook != nullptr)
            ::UnhookWindowsHookEx(m_hHook);
    }
    CQuitWatch(const CQuitWatch&) = delete;
    CQuitWatch& operator=(const CQuitWatch&) = delete;

    // Posts the quit again; TRUE when one was seen.
    static BOOL Repost()
    {
        if (!s_bQuit)
            return FALSE;
        s_bQuit = FALSE;
        ::PostQuitMessage(s_nExitCode);
        return TRUE;
    }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        auto* pMsg = reinterpret_cast<MSG*>(lParam);
        if (nCode == HC_ACTION && pMsg->message == WM_QUIT) {
            s_bQuit = TRUE;
            s_nExitCode = static_cast<int>(pMsg->wParam);
            ::EndMenu();
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    HHOOK m_hHook = nullptr;
    static inline BOOL s_bQuit = FALSE;
    static inline int s_nExitCode = 0;
};

} // namespace

// ---- Helpers ---------------------------------------------------------------------

HWND COXMenuBar::FrameHwnd() const
{
    return m_pFrameWnd != nullptr ? m_pFrameWnd->GetSafeHwnd() : nullptr;
}

void COXMenuBar::SendToFrame(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (HWND hFrame = FrameHwnd(); hFrame != nullptr && ::IsWindow(hFrame))
        ::SendMessageA(hFrame, message, wParam, lParam);
}

void COXMenuBar::SendMenuSelect(int nIndex) const
{
    const LPARAM lMenu = reinterpret_cast<LPARAM>(m_hMenu);
    if (nIndex < 0 || nIndex >= GetItemCount())
        SendToFrame(WM_MENUSELECT, MAKEWPARAM(0, MF_SYSMENU), lMenu);
    else
        SendToFrame(WM_MENUSELECT, MAKEWPARAM(nIndex, kButtonSelectFlags), lMenu);
}

BOOL COXMenuBar::IsCommandItem(int nIndex) const
{
    return m_hMenu != nullptr && !IsPopupId(::GetMenuItemID(m_hMenu, nIndex));
}

HMENU COXMenuBar::GetPopupFor(int nIndex) const
{
    if (nIndex == GetItemCount()) {
        if (IsInCustomizeMode())
            return nullptr;
        HWND hChild = GetMaximizedMDIChild();
        return hChild != nullptr ? ::GetSystemMenu(hChild, FALSE) : nullptr;
    }
    if (IsItemDisabled(nIndex))
        return nullptr;
    return ::GetSubMenu(m_hMenu, nIndex);
}

void COXMenuBar::PressButton(int nIndex, BOOL bPress)
{
    if (nIndex >= 0 && nIndex < GetItemCount())
        DefWindowProc(TB_PRESSBUTTON, static_cast<WPARAM>(nIndex + 1), MAKELPARAM(bPress, 0));
}

int COXMenuBar::GetHotItem() const
{
    return m_hWnd != nullptr ? static_cast<int>(::SendMessageA(m_hWnd, TB_GETHOTITEM, 0, 0)) : -1;
}

// ---- Opening a popup -------------------------------------------------------------------

BOOL COXMenuBar::OnMenuDropDown(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const int nIndex = reinterpret_cast<NMTOOLBARA*>(pNotify)->iItem - 1;
    if (nIndex == m_nClosedByClick) {
        m_nClosedByClick = -1;
        return TRUE;
    }
    if (m_hMenu == nullptr || nIndex < 0 || nIndex >= GetItemCount())
        return TRUE;
    const UINT nID = ::GetMenuItemID(m_hMenu, nIndex);
    if (IsPopupId(nID)) {
        PostMessage(WM_OXMENUBAR_TRACKPOPUP, static_cast<WPARAM>(nIndex));
        return TRUE;
    }
    if (nID == 0 || IsInCustomizeMode())
        return TRUE;
    // A command on the bar runs at once and never shows as open. No popup
    // closes, so the button's next click runs it again.
    EndTracking();
    m_nActiveItem = nIndex;
    m_nClosedByClick = -1;
    m_nNextItem = -1;
    PressButton(nIndex, TRUE);
    SendToFrame(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    EndTracking();
    return TRUE;
}

void COXMenuBar::OnTrackPopupMessage(int nIndex)
{
    // Only further requests of the same kind are taken from the queue; a quit
    // request that a filtered peek hands out goes back for the main loop.
    MSG msg;
    while (
        ::PeekMessageA(&msg, m_hWnd, WM_OXMENUBAR_TRACKPOPUP, WM_OXMENUBAR_TRACKPOPUP, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        nIndex = static_cast<int>(msg.wParam);
    }
    if (static_cast<WPARAM>(nIndex) == OX_MENUBAR_RESTORED_CHILD_MENU)
        ShowRestoredChildSystemMenu();
    else
        TrackPopup(nIndex);
}

void COXMenuBar::TrackPopup(int nIndex)
{
    if (IsInCustomizeMode())
        SaveChangedMenu();
    const int nCount = ItemCountOrZero();
    const BOOL bOutside = m_hMenu == nullptr || nIndex < 0 || nIndex > nCount ||
                          (nIndex == nCount && !IsMDIIconShown());
    if (bOutside || (nIndex < nCount && IsCommandItem(nIndex))) {
        if (!bOutside && m_bKeyboardMode) {
            const UINT nID = ::GetMenuItemID(m_hMenu, nIndex);
            LeaveKeyboardMode(TRUE);
            SendToFrame(WM_EXITMENULOOP, 0, 0);
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
        }
        m_nNextItem = -1;
        EndTracking();
        return;
    }
    const BOOL bWasOpen = m_nActiveItem >= 0;
    const BOOL bWasKeyboardMode = m_bKeyboardMode;
    LeaveKeyboardMode(TRUE);
    HMENU hPopup = GetPopupFor(nIndex);
    if (hPopup == nullptr && !IsInCustomizeMode()) {
        if (bWasKeyboardMode)
            SendToFrame(WM_EXITMENULOOP, 0, 0);
        m_nNextItem = -1;
        EndTracking();
        return;
    }
    if (!bWasKeyboardMode) {
        if (!bWasOpen) {
            SendToFrame(WM_ENTERMENULOOP, 0, 0);
            SendToFrame(WM_INITMENU, reinterpret_cast<WPARAM>(m_hMenu), 0);
        }
        SendMenuSelect(nIndex);
    }
    OpenPopup(nIndex, hPopup);
}

void COXMenuBar::OpenPopup(int nIndex, HMENU hPopup)
{
    CRect rectButton;
    GetButtonRect(nIndex, rectButton);
    ClientToScreen(&rectButton);
    COXBitmapMenu* pBitmapMenu = PrepareBitmapMenu(nIndex, hPopup);
    CPoint point(rectButton.left, rectButton.bottom);
    UINT nFlags = 0;
    UINT nSide = 0;
    COXBitmapMenu::CalcPopupPlacement(CMenu::FromHandle(hPopup), rectButton, m_dwStyle, &point,
                                      &nFlags, &nSide);
    EndTracking();
    m_nActiveItem = nIndex;
    m_nNextItem = -1;
    if (IsInCustomizeMode()) {
        ShowCustomizePopup(hPopup, nFlags, point);
        m_nClosedByClick = -1;
        EndTracking();
        return;
    }
    PressButton(nIndex, TRUE);
    BOOL bQuit = FALSE;
    HWND hBar = m_hWnd;
    {
        CQuitWatch watch;
        ShowPopup(nIndex, hPopup, pBitmapMenu, point, nFlags, rectButton);
        bQuit = CQuitWatch::Repost();
    }
    // A message dispatched while the popup was up may have closed the frame,
    // and this bar went with it.
    if (!::IsWindow(hBar))
        return;
    if (bQuit) {
        // The application is ending: no further popup opens.
        m_nNextItem = -1;
        m_bReturnToKeyboardMode = FALSE;
        EndTracking();
        return;
    }
    if (m_nNextItem != -1) {
        PostMessage(WM_OXMENUBAR_TRACKPOPUP, static_cast<WPARAM>(m_nNextItem));
        return;
    }
    if (IsClosedByPressOn(rectButton))
        m_nClosedByClick = nIndex;
    EndTracking();
}

BOOL COXMenuBar::IsClosedByPressOn(const CRect& rectButton) const
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    if (!rectButton.PtInRect(ptCursor))
        return FALSE;
    // A popup closed by a key or an item while the pointer merely rests on
    // its button leaves the button's next click alone. The press that closed
    // it is either still held or still waiting in the bar's queue.
    MSG msg;
    return ::GetAsyncKeyState(VK_LBUTTON) < 0 ||
           ::PeekMessageA(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_NOREMOVE);
}

COXBitmapMenu* COXMenuBar::PrepareBitmapMenu(int nIndex, HMENU hPopup)
{
    if (nIndex == GetItemCount())
        return nullptr; // the child's system menu stays the system's
    COXMenuOrganizerLink* pOrganizer = COXMenuOrganizerLink::FindForMainWindow();
    if (pOrganizer == nullptr)
        return nullptr;
    auto* pMenu = dynamic_cast<COXBitmapMenu*>(CMenu::FromHandlePermanent(hPopup));
    if (pMenu != nullptr) {
        pOrganizer->PrepareMenu(pMenu, FALSE);
        return pMenu;
    }
    return pOrganizer->WrapPopup(hPopup);
}

void COXMenuBar::ShowPopup(int nIndex, HMENU hPopup, COXBitmapMenu* pBitmapMenu, CPoint point,
                           UINT nFlags, const CRect& rectButton)
{
    if (nIndex == GetItemCount()) {
        ShowChildSystemMenu(hPopup, point, nFlags);
        return;
    }
    if (pBitmapMenu != nullptr) {
        const UINT nCommand = pBitmapMenu->TrackPopup(this, m_pFrameWnd, nullptr);
        if (nCommand == COXBitmapMenu::kExpansionId)
            m_nNextItem = nIndex; // the same popup again, with every item
        if (nCommand != 0)
            ::PostMessageA(FrameHwnd(), WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
        return;
    }
    ::TrackPopupMenu(hPopup, nFlags | TPM_LEFTBUTTON, point.x, point.y, 0, FrameHwnd(),
                     &rectButton);
}

void COXMenuBar::ShowChildSystemMenu(HMENU hPopup, CPoint point, UINT nFlags)
{
    HWND hChild = GetMaximizedMDIChild();
    if (hChild == nullptr)
        return;
    // The system sets a system menu's items from the state of the window
    // that tracks it, and sends its commands there: the child tracks its own
    // (tracked by the frame, Restore was grey and Maximize maximized the
    // frame). The frame still counts the popup as open, so that the arrow
    // keys leave it for the bar's other popups.
    SendToFrame(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(0, TRUE));
    const auto nCommand = static_cast<UINT>(::TrackPopupMenu(
        hPopup, nFlags | TPM_LEFTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, hChild, nullptr));
    SendToFrame(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(0, MF_SYSMENU));
    if (nCommand != 0 && ::IsWindow(hChild))
        ::PostMessageA(hChild, WM_SYSCOMMAND, nCommand, 0);
}

void COXMenuBar::EndTracking()
{
    if (m_nActiveItem < 0)
        return;
    const int nClosed = m_nActiveItem;
    PressButton(nClosed, FALSE);
    m_nActiveItem = -1;
    if (m_nNextItem == -1 && !m_bReturnToKeyboardMode)
        SendToFrame(WM_EXITMENULOOP, 0, 0);
    if (m_bReturnToKeyboardMode) {
        SetKeyboardMode(TRUE, nClosed);
        m_nClosedByClick = -1;
    }
    m_bReturnToKeyboardMode = FALSE;
}

void COXMenuBar::SwitchPopup(int nTarget)
{
    if (nTarget == m_nActiveItem)
        return;
    if (nTarget < GetItemCount() && IsCommandItem(nTarget))
        return;
    // Closing the tracked popup directly: a click posted to its window could
    // land on one of its items and run it.
    m_nNextItem = nTarget;
    ::EndMenu();
}

// ---- Keyboard mode ---------------------------------------------------------------------

BOOL COXMenuBar::SetKeyboardMode(BOOL bOn, int nIndex)
{
    if (nIndex == GetItemCount())
        nIndex = -1;
    if (!bOn) {
        LeaveKeyboardMode(TRUE);
        return TRUE;
    }
    if (IsPopupOpen())
        return FALSE;
    if (m_bKeyboardMode) {
        DefWindowProc(TB_SETHOTITEM, static_cast<WPARAM>(nIndex), 0);
        return TRUE;
    }
    m_bKeyboardMode = TRUE;
    HWND hFocus = ::GetFocus();
    if (hFocus != m_hWnd)
        s_hWndOldFocus = hFocus;
    ::SetFocus(m_hWnd);
    DefWindowProc(TB_SETHOTITEM, static_cast<WPARAM>(nIndex), 0);
    if (!m_bReturnToKeyboardMode) {
        SendToFrame(WM_ENTERMENULOOP, 0, 0);
        SendToFrame(WM_INITMENU, reinterpret_cast<WPARAM>(m_hMenu), 0);
        SendToFrame(WM_MENUSELECT, MAKEWPARAM(nIndex, kButtonSelectFlags),
                    reinterpret_cast<LPARAM>(m_hMenu));
    }
    return TRUE;
}

void COXMenuBar::LeaveKeyboardMode(BOOL bRestoreFocus)
{
    if (!m_bKeyboardMode)
        return;
    m_bKeyboardMode = FALSE;
    HWND hOldFocus = s_hWndOldFocus;
    s_hWndOldFocus = nullptr;
    if (m_hWnd != nullptr)
        DefWindowProc(TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
    if (!bRestoreFocus)
        return;
    // A window that went meanwhile leaves no window with the focus.
    ::SetFocus(hOldFocus != nullptr && ::IsWindow(hOldFocus) ? hOldFocus : nullptr);
}

// ---- Keys ----------------------------------------------------------------------------------

BOOL COXMenuBar::HandleMenuKey(UINT nChar)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->SendMessage(WM_KEYDOWN, nChar, 1) != 0)
        return TRUE;
    if (nChar == 0) {
        if (m_bKeyboardMode) {
            LeaveKeyboardMode(TRUE);
            SendToFrame(WM_EXITMENULOOP, 0, 0);
        } else {
            const int nHot = GetHotItem();
            SetKeyboardMode(TRUE, nHot >= 0 ? nHot : 0);
        }
        return TRUE;
    }
    if (nChar == VK_ESCAPE && m_bKeyboardMode) {
        LeaveKeyboardMode(TRUE);
        SendToFrame(WM_EXITMENULOOP, 0, 0);
        return TRUE;
    }
    if (GetItemCount() == 0)
        return FALSE;
    switch (nChar) {
    case VK_RETURN:
        return m_bKeyboardMode && OpenHot();
    case VK_ESCAPE:
        if (IsPopupOpen())
            m_bReturnToKeyboardMode = TRUE;
        return FALSE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return HandleArrowKey(nChar);
    default:
        return HandleMnemonicKey(nChar);
    }
}

BOOL COXMenuBar::OpenHot()
{
    // Opened from the bar's own queue: a popup's modal loop never runs inside
    // the keyboard hook that delivered the key.
    const int nHot = GetHotItem();
    PostMessage(WM_OXMENUBAR_TRACKPOPUP, static_cast<WPARAM>(nHot >= 0 ? nHot : GetItemCount()));
    return TRUE;
}

BOOL COXMenuBar::HandleArrowKey(UINT nChar)
{
    const BOOL bHorz = IsHorizontal() || (m_dwStyle & CBRS_ORIENT_ANY) == 0;
    const BOOL bAlong =
        bHorz ? (nChar == VK_LEFT || nChar == VK_RIGHT) : (nChar == VK_UP || nChar == VK_DOWN);
    const BOOL bBackward = nChar == VK_LEFT || nChar == VK_UP;
    if (!bAlong)
        return m_bKeyboardMode && OpenHot();
    if (m_bKeyboardMode) {
        const int nHot = bBackward ? GetPrevItem(GetHotItem()) : GetNextItem(GetHotItem());
        DefWindowProc(TB_SETHOTITEM, static_cast<WPARAM>(nHot < GetItemCount() ? nHot : -1), 0);
        if (bHorz || nChar == VK_UP)
            SendMenuSelect(nHot);
        return TRUE;
    }
    if (!bHorz || !IsPopupOpen())
        return FALSE;
    SwitchPopup(bBackward ? GetPrevItem(m_nActiveItem) : GetNextItem(m_nActiveItem));
    return TRUE;
}

BOOL COXMenuBar::HandleMnemonicKey(UINT nChar)
{
    if (IsPopupOpen() || ::GetKeyState(VK_CONTROL) < 0 || nChar > 0xFF)
        return FALSE;
    if (nChar == VK_OEM_MINUS || nChar == VK_SUBTRACT)
        return OpenActiveChildSystemMenu();
    const auto it = m_mapMnemonics.find(static_cast<TCHAR>(nChar));
    if (it == m_mapMnemonics.end())
        return FALSE;
    PostMessage(WM_OXMENUBAR_TRACKPOPUP, static_cast<WPARAM>(it->second));
    return TRUE;
}

BOOL COXMenuBar::IsSystemMenuStop() const
{
    return IsMDIIconShown() && GetMaximizedMDIChild() != nullptr;
}

int COXMenuBar::VisibleStop(int nIndex) const
{
    const int nCount = GetItemCount();
    if (nIndex >= nCount)
        return nIndex;
    CRect rectButton;
    CRect rectClient;
    GetItemRect(nIndex, rectButton);
    GetClientRect(&rectClient);
    if (rectButton.left <= rectClient.right)
        return nIndex;
    return IsSystemMenuStop() ? nCount : 0;
}

int COXMenuBar::GetNextItem(int nIndex) const
{
    const int nCount = GetItemCount();
    const BOOL bIcon = IsSystemMenuStop();
    const int nStops = nCount + (bIcon ? 1 : 0);
    if (nStops == 0)
        return -1;
    if (nIndex < 0 || nIndex >= nStops)
        nIndex = bIcon ? nCount : 0;
    return VisibleStop((nIndex + 1) % nStops);
}

int COXMenuBar::GetPrevItem(int nIndex) const
{
    const int nCount = GetItemCount();
    const BOOL bIcon = IsSystemMenuStop();
    const int nStops = nCount + (bIcon ? 1 : 0);
    if (nStops == 0)
        return -1;
    if (nIndex < 0 || nIndex >= nStops)
        nIndex = bIcon ? nCount : 0;
    return VisibleStop((nIndex + nStops - 1) % nStops);
}
