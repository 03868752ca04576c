// The mouse side of a sizable bar: its caption buttons, double click to
// float or dock, and the drag of tabbed docking.
#include "toolkit/docking/OXSizeControlBar.h"

#include "toolkit/docking/OXSizeDockBar.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Movement that turns a press on the caption into a drag.
constexpr int kDragThreshold = 4;
// Height of the cursor below the floating frame's top while dragging a docked bar.
constexpr int kDockedDragOffsetY = 10;
// The cursor stays this far inside the floating frame's left and right ends.
constexpr int kDragOffsetMinX = 5;
constexpr int kDragOffsetRightMargin = 20;

} // namespace

void COXSizeControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pDockBar == nullptr || (m_dwStyle & CBRS_FLOATING) != 0) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    m_nTrackedButton = -1;
    const CPoint ptWindow = ClientToWindowPoint(point);
    if (GetCloseButtonRect().PtInRect(ptWindow)) {
        SetCapture();
        m_nTrackedButton = OX_CAPTIONBUTTON_CLOSE;
        RedrawCaptionButtons();
    } else if (GetExpandButtonRect().PtInRect(ptWindow)) {
        if (CanExpand()) {
            SetCapture();
            m_nTrackedButton = OX_CAPTIONBUTTON_EXPAND;
            RedrawCaptionButtons();
        }
    } else if (IsTabDockingOn()) {
        m_ptDragStart = point;
        m_bDragPending = TRUE;
    } else {
        CControlBar::OnLButtonDown(nFlags, point);
    }
}

void COXSizeControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragPending && (nFlags & MK_LBUTTON) != 0 &&
        (std::abs(point.x - m_ptDragStart.x) >= kDragThreshold ||
         std::abs(point.y - m_ptDragStart.y) >= kDragThreshold)) {
        m_bDragPending = FALSE;
        SetDragOffset(point.x, point.y);
        m_bDragging = TRUE;
        SetCapture();
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
        return;
    }
    if (m_bDragging) {
        ContinueTabDockingDrag(point);
        return;
    }
    if (GetCapture() == this && m_nTrackedButton != -1)
        TrackCaptionButton(point);
    else
        Default();
    RedrawCaptionButtons();
}

void COXSizeControlBar::TrackCaptionButton(CPoint point)
{
    // Moving off a button disarms it.
    const CPoint ptWindow = ClientToWindowPoint(point);
    if (GetCloseButtonRect().PtInRect(ptWindow))
        m_nTrackedButton = OX_CAPTIONBUTTON_CLOSE;
    else if (GetExpandButtonRect().PtInRect(ptWindow) && CanExpand())
        m_nTrackedButton = OX_CAPTIONBUTTON_EXPAND;
    else
        m_nTrackedButton = -1;
}

void COXSizeControlBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    m_bDragPending = FALSE;
    if (m_bDragging) {
        m_bDragging = FALSE;
        ::ReleaseCapture();
        return;
    }
    const int nTracked = m_nTrackedButton;
    m_nTrackedButton = -1;
    RedrawCaptionButtons();
    if (GetCapture() != this) {
        Default();
        return;
    }
    ::ReleaseCapture();
    const CPoint ptWindow = ClientToWindowPoint(point);
    if (nTracked == OX_CAPTIONBUTTON_CLOSE && GetCloseButtonRect().PtInRect(ptWindow)) {
        ShowBar(FALSE);
    } else if (nTracked == OX_CAPTIONBUTTON_EXPAND && GetExpandButtonRect().PtInRect(ptWindow)) {
        if (COXSizeDockBar* pDockBar = GetSizeDockBar())
            pDockBar->ExpandBar(this, !m_bExpanded);
    }
}

// A drag or a pressed caption button ends without its release (a modal
// dialog or a wait took the mouse): the bar stays where it is.
void COXSizeControlBar::OnCancelMode()
{
    m_bDragPending = FALSE;
    m_bDragging = FALSE;
    if (m_nTrackedButton != -1) {
        m_nTrackedButton = -1;
        RedrawCaptionButtons();
    }
    Default();
}

void COXSizeControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pDockBar != nullptr && m_pDockContext != nullptr && OnToolHitTest(point, nullptr) == -1) {
        // A bar that leaves its place must not leave its tab behind.
        if (IsTabDockingOn())
            if (COXSizeDockBar* pDockBar = GetSizeDockBar())
                pDockBar->m_wndTabCtrl.RemoveBar(this);
        m_pDockContext->ToggleDocking();
        return;
    }
    CControlBar::OnLButtonDblClk(nFlags, point);
}

BOOL COXSizeControlBar::IsTabDockingOn() const
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr && pMain->SendMessage(WM_OXQUERYTABDOCKING, 0, 0) != 0;
}

void COXSizeControlBar::ContinueTabDockingDrag(CPoint point)
{
    ClientToScreen(&point);
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || !pMain->IsFrameWnd()) {
        m_bDragging = FALSE;
        ::ReleaseCapture();
        return;
    }
    // Paint what the drag uncovered before the bar moves again.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_bDragging = FALSE;
            ::ReleaseCapture();
            return;
        }
        ::DispatchMessageA(&msg);
    }
    CFrameWnd* pFrame = GetDockSiteFrame();
    if (pFrame == nullptr)
        return;
    if (m_pDockContext != nullptr && ::GetKeyState(VK_CONTROL) >= 0) {
        if (COXSizeDockBar* pTarget = COXSizeDockBar::HitTestTabTarget(point.x, point.y, this)) {
            CRect rect;
            GetWindowRect(&rect);
            rect.MoveToXY(point);
            pTarget->DockIntoTabGroup(this, &rect);
            // Docking reparents the bar; the drag keeps the mouse.
            SetCapture();
            return;
        }
    }
    // Floating takes the bar out of its tab group.
    if (COXSizeDockBar* pDockBar = GetSizeDockBar())
        pDockBar->m_wndTabCtrl.RemoveBar(this);
    const CPoint ptFloat = m_pDockContext != nullptr
                               ? CPoint(point.x - m_nDragOffsetX, point.y - m_nDragOffsetY)
                               : point;
    pFrame->FloatControlBar(this, ptFloat, CBRS_ALIGN_TOP);
    // Floating reparents the bar; the drag keeps the mouse.
    SetCapture();
}

void COXSizeControlBar::SetDragOffset(int x, int y)
{
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    const int nFloatWidth = m_FloatSize.cx;
    const BOOL bDocked = m_pDockBar != nullptr && (m_dwStyle & CBRS_FLOATING) == 0;
    double fraction = 0.0;
    if (bDocked && (m_dwStyle & CBRS_ORIENT_HORZ) != 0) {
        // The caption strip runs down the bar's left edge.
        if (rect.Height() > 0)
            fraction = static_cast<double>(rect.bottom - y) / rect.Height();
        m_nDragOffsetY = kDockedDragOffsetY;
    } else {
        if (rect.Width() > 0)
            fraction = static_cast<double>(x - rect.left) / rect.Width();
        m_nDragOffsetY = bDocked ? kDockedDragOffsetY : y - rect.top;
    }
    const int nOffsetX = static_cast<int>(nFloatWidth * fraction);
    // A float width under 25 pixels leaves no room between the limits: the
    // lower one wins.
    m_nDragOffsetX =
        (std::max)(kDragOffsetMinX, (std::min)(nOffsetX, nFloatWidth - kDragOffsetRightMargin));
}
