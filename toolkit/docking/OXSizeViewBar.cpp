/*
 * Lends the pane window of an MDI child frame to a control bar and takes it back. DockChild
 * creates the bar and its wrapper if the bar has no window yet, hides the child frame and hands
 * its pane to the wrapper; UndockChild and the destroy handlers run the other way. The pane must
 * leave the wrapper before the wrapper's window goes, since Windows destroys children with their
 * parent. Meanwhile the wrapper passes mouse presses and activation to the bar, which has the MDI
 * frame activate the docked child.
 */
#include "toolkit/docking/OXSizeViewBar.h"

#include "toolkit/docking/OXMDIChildWndSizeDock.h"
#include "toolkit/docking/OXMDIFrameWndSizeDock.h"

IMPLEMENT_DYNAMIC(COXSizeViewBar, COXSizeControlBar)

BEGIN_MESSAGE_MAP(COXSizeViewBar, COXSizeControlBar)
ON_MESSAGE(WM_OXACTIVATEDOCKEDCHILD, OnActivateDockedChild)
ON_MESSAGE(WM_OXAPPENDBARMENU, OnAppendBarMenu)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(COXMDIChildDockWrapper, CWnd)
ON_WM_NCHITTEST()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_MOUSEACTIVATE()
ON_WM_NCACTIVATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS.
constexpr UINT kWrapperClassStyle = 11;
// Where a press in the wrapper comes from, for WM_OXACTIVATEDOCKEDCHILD.
constexpr LPARAM kFromWrapper = 2;
// With this lParam OnActivateDockedChild only stores the active state and repaints; it does not
// activate the child.
constexpr LPARAM kRepaintCaption = 1;

BOOL RegisterWrapperClass()
{
    WNDCLASSA wndClass = {};
    HINSTANCE hInstance = AfxGetInstanceHandle();
    if (::GetClassInfoA(hInstance, OX_MDICHILD_DOCKWRAPPER_CLASS, &wndClass))
        return TRUE;
    wndClass.style = kWrapperClassStyle;
    wndClass.lpfnWndProc = ::DefWindowProcA;
    wndClass.hInstance = hInstance;
    wndClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wndClass.lpszClassName = OX_MDICHILD_DOCKWRAPPER_CLASS;
    return ::RegisterClassA(&wndClass) != 0;
}

// Yields null for a null child and for an MDI frame of another class, so callers need only one
// test before using the docking calls.
COXMDIFrameWndSizeDock* DockingFrameOf(COXMDIChildWndSizeDock* pChild)
{
    CMDIFrameWnd* pFrame = pChild != nullptr ? pChild->GetMDIFrame() : nullptr;
    return pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(COXMDIFrameWndSizeDock))
               ? static_cast<COXMDIFrameWndSizeDock*>(pFrame)
               : nullptr;
}

} // namespace

// ---- The wrapper ------------------------------------------------------------

BOOL COXMDIChildDockWrapper::CreateWrapper(COXSizeViewBar* pBar)
{
    if (!RegisterWrapperClass())
        return FALSE;
    m_pBar = pBar;
    m_bDestroyed = FALSE;
    CRect rect;
    pBar->GetClientRect(&rect);
    return CreateEx(0, OX_MDICHILD_DOCKWRAPPER_CLASS, nullptr, WS_CHILD | WS_VISIBLE, rect, pBar,
                    0);
}

void COXMDIChildDockWrapper::Hold(CWnd* pWnd)
{
    m_pHeldWnd = pWnd;
    if (pWnd == nullptr || m_hWnd == nullptr)
        return;
    // The parent changes first because MoveWindow takes coordinates relative to the parent;
    // SW_SHOWNA then shows the pane without activating it.
    pWnd->SetParent(this);
    CRect rect;
    GetClientRect(&rect);
    pWnd->MoveWindow(&rect);
    pWnd->ShowWindow(SW_SHOWNA);
}

// Forgets the pane before re-parenting it, so a later OnSize no longer moves it. The pointer is
// returned even when a window is missing and no re-parenting took place.
CWnd* COXMDIChildDockWrapper::Release(CWnd* pNewParent)
{
    CWnd* pWnd = m_pHeldWnd;
    m_pHeldWnd = nullptr;
    if (pWnd != nullptr && pWnd->m_hWnd != nullptr && pNewParent != nullptr &&
        pNewParent->m_hWnd != nullptr)
        pWnd->SetParent(pNewParent);
    return pWnd;
}

CFrameWnd* COXMDIChildDockWrapper::GetFrameOfHeldPane() const
{
    if (m_pHeldWnd == nullptr || m_pBar == nullptr || m_pBar->m_pChildFrame == nullptr ||
        m_pBar->m_pChildFrame->m_hWnd == nullptr)
        return nullptr;
    return m_pBar->m_pChildFrame;
}

BOOL COXMDIChildDockWrapper::IsChildActive() const
{
    if (m_pBar == nullptr || m_pBar->m_pChildFrame == nullptr)
        return FALSE;
    return m_pBar->m_pChildFrame->GetActiveMDIChild() == m_pBar->m_pChildFrame;
}

// A caption hit would arrive as a non-client press, which has no handler here; as a client hit it
// reaches the button handlers that forward to the bar.
LRESULT COXMDIChildDockWrapper::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CWnd::OnNcHitTest(point);
    return hit == HTCAPTION ? HTCLIENT : hit;
}

void COXMDIChildDockWrapper::ForwardToBar(UINT message, UINT nFlags, CPoint point)
{
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr)
        return;
    ClientToScreen(&point);
    m_pBar->ScreenToClient(&point);
    m_pBar->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

void COXMDIChildDockWrapper::OnLButtonDown(UINT nFlags, CPoint point)
{
    ForwardToBar(WM_LBUTTONDOWN, nFlags, point);
}

void COXMDIChildDockWrapper::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    ForwardToBar(WM_LBUTTONDBLCLK, nFlags, point);
}

void COXMDIChildDockWrapper::OnRButtonDown(UINT nFlags, CPoint point)
{
    ForwardToBar(WM_RBUTTONDOWN, nFlags, point);
}

void COXMDIChildDockWrapper::OnMButtonDown(UINT nFlags, CPoint point)
{
    ForwardToBar(WM_MBUTTONDOWN, nFlags, point);
}

int COXMDIChildDockWrapper::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // kFromWrapper differs from kRepaintCaption, so this makes the bar activate the docked child
    // as well as repaint. The base's answer on activation is returned unchanged.
    if (m_pBar != nullptr && m_pBar->m_hWnd != nullptr)
        m_pBar->SendMessage(WM_OXACTIVATEDOCKEDCHILD, TRUE, kFromWrapper);
    return nResult;
}

BOOL COXMDIChildDockWrapper::OnNcActivate(BOOL bActive)
{
    // Only the active child's wrapper looks active.
    if (bActive && !IsChildActive())
        bActive = FALSE;
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

void COXMDIChildDockWrapper::OnClose()
{
    // The child frame decides: its document may refuse.
    if (m_pBar != nullptr && m_pBar->m_pChildFrame != nullptr &&
        m_pBar->m_pChildFrame->m_hWnd != nullptr)
        m_pBar->m_pChildFrame->SendMessage(WM_CLOSE);
}

void COXMDIChildDockWrapper::OnDestroy()
{
    // A window still held goes back to its child frame rather than with us.
    if (m_pHeldWnd != nullptr && m_pBar != nullptr && m_pBar->m_pChildFrame != nullptr)
        Release(m_pBar->m_pChildFrame);
    m_pHeldWnd = nullptr;
    m_bDestroyed = TRUE;
    CWnd::OnDestroy();
}

void COXMDIChildDockWrapper::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pHeldWnd != nullptr && m_pHeldWnd->m_hWnd != nullptr)
        m_pHeldWnd->MoveWindow(0, 0, cx, cy);
}

// ---- The view bar -----------------------------------------------------------

COXSizeViewBar::COXSizeViewBar(UINT nToolkitStyle) : COXSizeControlBar(nToolkitStyle) {}

BOOL COXSizeViewBar::DockChild(COXMDIChildWndSizeDock* pChild)
{
    COXMDIFrameWndSizeDock* pFrame = DockingFrameOf(pChild);
    if (pFrame == nullptr)
        return FALSE;
    m_pChildFrame = pChild;
    CString strTitle;
    pChild->GetWindowText(strTitle);
    if (m_hWnd == nullptr) {
        // OnDestroy leaves this set; when the bar is created again it must be cleared, or
        // UndockChild would not hide the bar.
        m_bDestroying = FALSE;
        if (!CreateBar(pFrame, strTitle, OX_VIEWBAR_ID,
                       WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
            return FALSE;
        if (!m_wndWrapper.CreateWrapper(this)) {
            // A bar kept without its wrapper would pass the window test on the next call, and the
            // wrapper would not be created.
            DestroyWindow();
            return FALSE;
        }
    } else {
        SetWindowText(strTitle);
    }
    EnableDocking(pChild->m_dwDockStyle);
    // A bar that is floating stays where it is. The cast selects the overload taking a dock bar
    // id; a plain 0 could also mean a null CDockBar pointer.
    if (!IsFloating())
        pFrame->DockControlBar(this, static_cast<UINT>(0));
    pFrame->ShowControlBar(this, TRUE, FALSE);
    pChild->ShowWindow(SW_HIDE);
    HWND hPane = ::GetDlgItem(pChild->m_hWnd, AFX_IDW_PANE_FIRST);
    m_pChildView = hPane != nullptr ? CWnd::FromHandle(hPane) : nullptr;
    m_wndWrapper.Hold(m_pChildView);
    FitWrapper();
    return TRUE;
}

// Does nothing once the child's window is gone. The bar is hidden unless it is being destroyed.
// With bShow false the child frame is neither shown nor activated, as OnDestroy needs.
// m_pChildFrame stays set afterwards, so it alone does not tell that a child is docked.
void COXSizeViewBar::UndockChild(bool bShow)
{
    COXMDIChildWndSizeDock* pChild = m_pChildFrame;
    if (pChild == nullptr || pChild->m_hWnd == nullptr)
        return;
    m_wndWrapper.Release(pChild);
    m_pChildView = nullptr;
    if (COXMDIFrameWndSizeDock* pFrame = DockingFrameOf(pChild))
        pFrame->ForgetDockedChild(pChild);
    if (m_hWnd != nullptr && !m_bDestroying) {
        if (CFrameWnd* pSite = GetDockSiteFrame())
            pSite->ShowControlBar(this, FALSE, FALSE);
        else
            ShowWindow(SW_HIDE);
    }
    // The pane returns with the size it had in the bar, so the child frame has to lay it out
    // afresh.
    pChild->RecalcLayout();
    if (!bShow)
        return;
    pChild->ShowWindow(SW_SHOW);
    if (COXMDIFrameWndSizeDock* pFrame = DockingFrameOf(pChild))
        pFrame->ActivateChild(pChild);
}

INT_PTR COXSizeViewBar::OnToolHitTest(CPoint, TOOLINFO*) const
{
    return -1;
}

void COXSizeViewBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The held window's own controls are updated by the idle pass that
    // reaches every descendant; the bar follows the focus.
    COXSizeControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

void COXSizeViewBar::OnBarSizeChanged(int cx, int cy, BOOL bFloating, UINT nChanges)
{
    COXSizeControlBar::OnBarSizeChanged(cx, cy, bFloating, nChanges);
    FitWrapper();
}

void COXSizeViewBar::FitWrapper()
{
    if (m_hWnd == nullptr || m_wndWrapper.m_hWnd == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    m_wndWrapper.MoveWindow(&rect);
    // Moving the wrapper sends it WM_SIZE only when its size changes; the pane is placed here too,
    // so it fits even when the wrapper did not change.
    if (m_pChildView != nullptr && m_pChildView->m_hWnd != nullptr)
        m_pChildView->MoveWindow(0, 0, rect.Width(), rect.Height());
}

LRESULT COXSizeViewBar::OnActivateDockedChild(WPARAM wParam, LPARAM lParam)
{
    const BOOL bActivate = wParam != 0;
    // Sent with TRUE and 2 by the wrapper, this activates the child and then repaints; with TRUE
    // and 1 it skips to the repaint, as it does when the child is not docked.
    if (bActivate && lParam != kRepaintCaption && m_pChildFrame != nullptr &&
        m_pChildFrame->IsDocked()) {
        if (COXMDIFrameWndSizeDock* pFrame = DockingFrameOf(m_pChildFrame))
            pFrame->ActivateChild(m_pChildFrame);
    }
    m_bActive = bActivate;
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    return 0;
}

LRESULT COXSizeViewBar::OnAppendBarMenu(WPARAM, LPARAM lParam)
{
    if (m_pChildFrame != nullptr)
        m_pChildFrame->AppendDockMenuItem(reinterpret_cast<HMENU>(lParam));
    return 1;
}

void COXSizeViewBar::OnDestroy()
{
    // Set before UndockChild, which would otherwise hide a bar that is already on its way out. The
    // docked state is read before m_bDocked is cleared, since bHeldChild still decides on the
    // close below.
    m_bDestroying = TRUE;
    COXMDIChildWndSizeDock* pChild = m_pChildFrame;
    const BOOL bHeldChild = pChild != nullptr && pChild->IsDocked();
    if (bHeldChild) {
        pChild->m_bDocked = FALSE;
        UndockChild(false);
    }
    // The child's WM_CLOSE below is posted rather than sent, so it is handled after this
    // destruction has unwound.
    COXSizeControlBar::OnDestroy();
    // Closing the bar closes the child it held, unless that is under way.
    if (bHeldChild && pChild->m_hWnd != nullptr && !pChild->IsClosing())
        pChild->PostMessage(WM_CLOSE);
}
