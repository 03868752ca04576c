// COXMenuBar: the maximized MDI child's icon at the start of the bar, its
// minimize, restore and close buttons at the end, their hit tests and mouse
// handling, and the bar's mouse hook that clears the buttons' hover look.
#include "toolkit/menubar/OXMenuBar.h"

namespace {

// Time a hung child gets to answer for its icon.
constexpr UINT kIconQueryTimeoutMs = 1000;
// Room between the last button and the MDI buttons.
constexpr int kMDIButtonsGap = 6;

// Returns null both when the window has no such icon and when it hangs or fails to answer in time,
// so the caller simply moves on to its next candidate.
HICON QueryIcon(HWND hWnd, WPARAM nType)
{
    DWORD_PTR nResult = 0;
    if (!::SendMessageTimeoutA(hWnd, WM_GETICON, nType, 0, SMTO_ABORTIFHUNG, kIconQueryTimeoutMs,
                               &nResult))
        return nullptr;
    return reinterpret_cast<HICON>(nResult);
}

// The icon a maximized child shows on the bar. Every candidate is shared
// (class, window or system icon): the bar never destroys it.
HICON ChildIcon(HWND hChild)
{
    // The class icons come first because reading them sends no message to the child. Only a child
    // whose class has neither icon is asked, and only then can a slow child hold up the bar.
    auto hIcon = reinterpret_cast<HICON>(::GetClassLongPtrA(hChild, GCLP_HICONSM));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrA(hChild, GCLP_HICON));
    if (hIcon == nullptr)
        hIcon = QueryIcon(hChild, ICON_SMALL);
    if (hIcon == nullptr)
        hIcon = QueryIcon(hChild, ICON_BIG);
    if (hIcon == nullptr)
        hIcon = ::LoadIconA(nullptr, IDI_WINLOGO);
    return hIcon;
}

} // namespace

// The answer is fetched from the MDI client on each call and never cached, so code that runs after
// a delay must call again. Null covers a frame that is not MDI, a missing client window, no active
// child and an active child that is not maximized.
HWND COXMenuBar::GetMaximizedMDIChild() const
{
    if (m_pFrameWnd == nullptr || !m_pFrameWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    HWND hClient = static_cast<CMDIFrameWnd*>(m_pFrameWnd)->m_hWndMDIClient;
    if (hClient == nullptr || !::IsWindow(hClient))
        return nullptr;
    BOOL bMaximized = FALSE;
    auto hChild = reinterpret_cast<HWND>(
        ::SendMessageA(hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
    return hChild != nullptr && bMaximized ? hChild : nullptr;
}

// Without a maximized child the icon becomes null. An unchanged handle ends the call early, which
// spares the frame a new layout.
void COXMenuBar::UpdateMDIIcon(BOOL bRedraw)
{
    HWND hChild = GetMaximizedMDIChild();
    HICON hIcon = hChild != nullptr ? ChildIcon(hChild) : nullptr;
    if (hIcon == GetBarIcon())
        return;
    SetBarIcon(hIcon);
    if (!bRedraw || m_hWnd == nullptr)
        return;
    // The icon and the buttons live in the non-client area, which changes size.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
}

// Lays the buttons out from the end of the bar backwards, in coordinates relative to the window's
// top left corner, and returns the length to keep free there. With no buttons it returns 0 and
// leaves the rectangles empty, and an empty rectangle matches no point in the hit test.
int COXMenuBar::CalcMDIButtonRects()
{
    m_rectCloseButton.SetRectEmpty();
    m_rectRestoreButton.SetRectEmpty();
    m_rectMinimizeButton.SetRectEmpty();
    HWND hChild = GetMaximizedMDIChild();
    if (!IsMDIIconShown() || hChild == nullptr || m_hWnd == nullptr)
        return 0;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    const int nWidth = rectWindow.Width();
    const int nHeight = rectWindow.Height();
    // A bar whose style has no orientation bits is laid out as horizontal, whatever IsHorizontal()
    // says.
    const BOOL bHorz = IsHorizontal() || (m_dwStyle & CBRS_ORIENT_ANY) == 0;
    const int nThickness = bHorz ? nHeight : nWidth;
    const int nSize = nThickness < kMDIButtonSize ? nThickness : kMDIButtonSize;
    // An odd remainder rounds up: a bar 5 pixels thicker than the button size gets a margin of 3.
    // A thinner bar shrinks the buttons to its own thickness and has no margin.
    const int nMargin = nThickness >= kMDIButtonSize ? (nThickness - kMDIButtonSize + 1) / 2 : 0;
    if (bHorz)
        m_rectCloseButton.SetRect(nWidth - nSize - 2, nMargin + 2, nWidth - 4, nMargin + nSize - 2);
    else
        m_rectCloseButton.SetRect(nMargin + 2, nHeight - nSize - 2, nMargin + nSize - 2,
                                  nHeight - 4);
    // For a horizontal bar 300 wide and nSize 16, close spans 282 to 296, restore 266 to 280 and
    // minimize 252 to 266. The total is 18 + 32 + 6 = 56, so the reserved part begins at 244.
    int nReserved = nSize + 2;
    const auto dwChildStyle = static_cast<DWORD>(::GetWindowLongA(hChild, GWL_STYLE));
    // Either style bit brings both buttons; a child with neither gets the close button alone.
    if ((dwChildStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0) {
        m_rectRestoreButton = m_rectCloseButton;
        m_rectRestoreButton.OffsetRect(bHorz ? -nSize : 0, bHorz ? 0 : -nSize);
        m_rectMinimizeButton = m_rectRestoreButton;
        m_rectMinimizeButton.OffsetRect(bHorz ? -(nSize - 2) : 0, bHorz ? 0 : -(nSize - 2));
        nReserved += 2 * nSize;
    }
    return nReserved + kMDIButtonsGap;
}

void COXMenuBar::GetMDIButtonRects(CRect& rectClose, CRect& rectRestore, CRect& rectMinimize) const
{
    rectClose = m_rectCloseButton;
    rectRestore = m_rectRestoreButton;
    rectMinimize = m_rectMinimizeButton;
}

void COXMenuBar::DrawMDIButtons(CDC* pDC)
{
    GetToolbarSkin()->DrawMDIButtons(pDC, this);
}

// Takes client coordinates in mode 0, screen coordinates in mode 1 and window-relative ones in any
// other mode. Returns an OX_MDIBUTTON code, the index of a menu item, or -1.
int COXMenuBar::HitTestMDIButtons(CPoint point, int nMode) const
{
    if (m_hWnd == nullptr)
        return -1;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CPoint ptWindow = point;
    if (nMode == 0)
        ClientToScreen(&ptWindow);
    // Mode 0 passes through both steps, client to screen and then screen to window. With the
    // window at (100, 50), the screen point (110, 55) becomes (10, 5).
    if (nMode == 0 || nMode == 1)
        ptWindow -= rectWindow.TopLeft();
    if (IsMDIIconShown() && GetBarIconRect().PtInRect(ptWindow))
        return OX_MDIBUTTON_ICON;
    const struct
    {
        const CRect& rect;
        int nCode;
    } buttons[] = {{m_rectCloseButton, OX_MDIBUTTON_CLOSE},
                   {m_rectRestoreButton, OX_MDIBUTTON_RESTORE},
                   {m_rectMinimizeButton, OX_MDIBUTTON_MINIMIZE}};
    for (const auto& button : buttons) {
        if (button.rect.PtInRect(ptWindow))
            return button.nCode;
    }
    // Item rectangles are in client coordinates, so the point is converted back. The client check
    // keeps an item that reaches past the visible area from being hit there.
    CPoint ptClient = ptWindow + rectWindow.TopLeft();
    ScreenToClient(&ptClient);
    CRect rectClient;
    GetClientRect(&rectClient);
    if (!rectClient.PtInRect(ptClient))
        return -1;
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        CRect rectButton;
        GetItemRect(i, rectButton);
        if (rectButton.PtInRect(ptClient))
            return i;
    }
    return -1;
}

// The index one past the last item stands for the child's icon. Its rectangle is returned in
// client coordinates like the others, so it can have negative values.
void COXMenuBar::GetButtonRect(int nIndex, LPRECT lpRect) const
{
    if (nIndex != GetItemCount()) {
        GetItemRect(nIndex, lpRect);
        return;
    }
    CRect rectWindow;
    CRect rectClient;
    GetWindowRect(&rectWindow);
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    CRect rectIcon = GetBarIconRect();
    // With the window's left edge at 100, the client area's at 120 and the icon at 4, the result
    // is 4 + 100 - 120 = -16.
    rectIcon.OffsetRect(rectWindow.left - rectClient.left, rectWindow.top - rectClient.top);
    *lpRect = rectIcon;
}

void COXMenuBar::RedrawMDIButtons()
{
    // A wParam of 1 asks for the whole non-client area. Sending instead of posting paints the new
    // state before the call returns.
    if (m_hWnd != nullptr && IsMDIIconShown())
        SendMessage(WM_NCPAINT, 1, 0);
}

// ---- Mouse on the icon and the buttons ---------------------------------------------

BOOL COXMenuBar::OnBarNcLButtonDown(CPoint ptScreen)
{
    if (!IsMDIIconShown())
        return FALSE;
    const int nHit = HitTestMDIButtons(ptScreen, 1);
    if (nHit == OX_MDIBUTTON_ICON) {
        // Posted, so that the popup's modal loop does not run inside the handling of the button
        // press.
        PostMessage(WM_OXMENUBAR_TRACKPOPUP, static_cast<WPARAM>(GetItemCount()));
        return TRUE;
    }
    // The range test relies on the restore code lying between the close and minimize codes.
    if (nHit < OX_MDIBUTTON_CLOSE || nHit > OX_MDIBUTTON_MINIMIZE)
        return FALSE;
    // The buttons lie outside the client area; capture brings the following moves and the release
    // to the bar as client mouse messages, wherever the pointer goes.
    SetCapture();
    // The pressed value stays until the press ends, while the state value follows whether the
    // pointer is still on that button.
    m_nMDIButtonPressed = nHit;
    m_nMDIButtonState = nHit;
    RedrawMDIButtons();
    return TRUE;
}

BOOL COXMenuBar::OnBarNcLButtonDblClk(CPoint ptScreen)
{
    HWND hChild = GetMaximizedMDIChild();
    if (hChild == nullptr || HitTestMDIButtons(ptScreen, 1) != OX_MDIBUTTON_ICON)
        return FALSE;
    ::PostMessageA(hChild, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}

// Once a press has begun, its release is consumed even when it lands elsewhere and runs nothing.
BOOL COXMenuBar::OnBarLButtonUp(CPoint point)
{
    if (m_nMDIButtonPressed == -1)
        return FALSE;
    // Copied first, because CancelMDIButtonPress resets the member. The press is cleared before
    // the capture is released, so a capture-change message finds none pending.
    const int nPressed = m_nMDIButtonPressed;
    CancelMDIButtonPress();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Looked up again, since the child may have been closed or restored while the button was down.
    HWND hChild = GetMaximizedMDIChild();
    if (hChild != nullptr && HitTestMDIButtons(point, 0) == nPressed) {
        const WPARAM nCommand = nPressed == OX_MDIBUTTON_CLOSE     ? SC_CLOSE
                                : nPressed == OX_MDIBUTTON_RESTORE ? SC_RESTORE
                                                                   : SC_MINIMIZE;
        ::PostMessageA(hChild, WM_SYSCOMMAND, nCommand, 0);
    }
    return TRUE;
}

// Ends a press without running its command. It leaves the mouse capture alone, which is the
// caller's to release.
void COXMenuBar::CancelMDIButtonPress()
{
    if (m_nMDIButtonPressed == -1)
        return;
    m_nMDIButtonPressed = -1;
    m_nMDIButtonState = -1;
    RedrawMDIButtons();
}

void COXMenuBar::OnBarMouseMove(CPoint point)
{
    if (!IsMDIIconShown())
        return;
    RedrawMDIButtons();
    if (m_nMDIButtonPressed == -1 || ::GetCapture() != m_hWnd)
        return;
    // Moving off the pressed button shows it released; only a release on it acts.
    const int nState =
        HitTestMDIButtons(point, 0) == m_nMDIButtonPressed ? m_nMDIButtonPressed : -1;
    if (nState == m_nMDIButtonState)
        return;
    m_nMDIButtonState = nState;
    RedrawMDIButtons();
}

LRESULT CALLBACK COXMenuBar::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode >= 0 && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE)) {
        try {
            HWND hWnd = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->hwnd;
            if (hWnd != s_hLastHookWnd) {
                // The permanent map holds only windows with a living CWnd object, so a bar that
                // has gone, or a window of another kind, gives null here.
                auto* pLast = dynamic_cast<COXMenuBar*>(CWnd::FromHandlePermanent(s_hLastHookWnd));
                if (pLast != nullptr && pLast->m_pFrameWnd != nullptr &&
                    pLast->m_pFrameWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
                    pLast->RedrawMDIButtons();
                // Stored after the redraw, so that if the redraw throws, the next move tries
                // again.
                s_hLastHookWnd = hWnd;
            }
        } catch (...) {
            // A hook never lets an exception through; the hover look waits for the next move.
        }
    }
    return ::CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}

// Returns FALSE when no child is active, which HandleMnemonicKey passes on as a key not handled. A
// maximized child's menu opens from the bar's icon, any other active child's through the special
// value.
BOOL COXMenuBar::OpenActiveChildSystemMenu()
{
    if (m_pFrameWnd == nullptr || !m_pFrameWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return FALSE;
    // Opened from the bar's own queue, never inside the keyboard hook.
    if (IsSystemMenuStop()) {
        PostMessage(WM_OXMENUBAR_TRACKPOPUP, static_cast<WPARAM>(GetItemCount()));
        return TRUE;
    }
    if (static_cast<CMDIFrameWnd*>(m_pFrameWnd)->MDIGetActive() == nullptr)
        return FALSE;
    PostMessage(WM_OXMENUBAR_TRACKPOPUP, OX_MENUBAR_RESTORED_CHILD_MENU);
    return TRUE;
}

// The system's keyboard route to a system menu passes over child windows to
// the frame's own; an MDI child's is tracked here, below its caption's icon.
void COXMenuBar::ShowRestoredChildSystemMenu()
{
    if (m_pFrameWnd == nullptr || !m_pFrameWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return;
    CMDIChildWnd* pChild = static_cast<CMDIFrameWnd*>(m_pFrameWnd)->MDIGetActive();
    // The request was posted, so by now the child may have closed or been maximized.
    if (pChild == nullptr || pChild->IsZoomed())
        return;
    HWND hChild = pChild->GetSafeHwnd();
    HMENU hMenu = ::GetSystemMenu(hChild, FALSE);
    if (hMenu == nullptr)
        return;
    CRect rectClient;
    pChild->GetClientRect(&rectClient);
    pChild->ClientToScreen(&rectClient);
    // TPM_RETURNCMD hands the choice back as the result, 0 if the menu was dismissed. The menu
    // loop dispatches messages, so the child can be destroyed meanwhile; from here on only its
    // handle is used, after a check.
    const auto nCommand = static_cast<UINT>(
        ::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD,
                         rectClient.left, rectClient.top, 0, hChild, nullptr));
    if (nCommand != 0 && ::IsWindow(hChild))
        ::PostMessageA(hChild, WM_SYSCOMMAND, nCommand, 0);
}
