// The group list's mouse handling: pressed, selected and hot items, and the
// scroll buttons with their timer.
#include "toolkit/shortcutbar/OXSHBListCtrl.h"

#include "toolkit/shortcutbar/OXShortcutBar.h"

namespace {

constexpr UINT kDefaultScrollDelay = 200;
constexpr UINT kDefaultAutoScrollDelay = 400;

// HitTest reports one code at a time, so equality is enough here. The blank parts of an item do
// not count.
BOOL IsOnIconOrLabel(UINT nFlags)
{
    return nFlags == LVHT_ONITEMICON || nFlags == LVHT_ONITEMLABEL;
}

} // namespace

// A press on a scroll button starts scrolling and goes no further. A press on an item makes it the
// pressed item and, unless dragging is disabled, a drag candidate; selection waits for
// OnLButtonUp.
void COXSHBListCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (CWnd* pParent = GetParent())
        pParent->ShowWindow(SW_SHOW);
    UINT nHitFlags = 0;
    const int nItem = HitTest(point, &nHitFlags);
    if (nHitFlags == static_cast<UINT>(kHitScrollUp) ||
        nHitFlags == static_cast<UINT>(kHitScrollDown)) {
        StartScrolling(nHitFlags == static_cast<UINT>(kHitScrollUp));
        return;
    }
    if (nItem < 0)
        return;
    if ((GetBarStyle() & SHBS_DISABLEDRAGITEM) == 0) {
        m_nDragCandidate = nItem;
        m_ptButtonDown = point;
        CRect rectItem;
        GetItemRect(nItem, &rectItem, static_cast<UINT>(-1));
        // The hot spot is the press position within the item: a press at (30, 75) on an item whose
        // corner is at (0, 60) gives (30, 15).
        m_ptDragHotSpot =
            (GetBarStyle() & SHBS_DRAWITEMDRAGIMAGE) ? point - rectItem.TopLeft() : CPoint(0, 0);
    }
    // SetPressedItem hands back the previous item, so both can be redrawn. RedrawItem simply
    // returns FALSE for an index of -1.
    const int nOld = SetPressedItem(nItem);
    RedrawItem(nOld);
    RedrawItem(nItem);
}

void COXSHBListCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    m_nDragCandidate = -1;
    // A release that ends scrolling must not select the item that may now lie under the pointer.
    if (IsScrolling()) {
        StopScrolling();
        return;
    }
    UINT nHitFlags = 0;
    const int nItem = HitTest(point, &nHitFlags);
    // Releasing over a different item than the pressed one selects nothing.
    if (nItem >= 0 && nItem == m_nPressedItem)
        SetSelectedItem(nItem);
    // DrawItemFrame also asks whether the mouse button is down, so this redraw shows a hot item
    // released.
    RedrawItem(m_nPressedItem);
}

void COXSHBListCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // The editor owns the mouse while a label or a header caption is edited.
    if (m_nEditedItem >= 0 || (m_pShortcutBar != nullptr && m_pShortcutBar->GetEditedGroup() != 0))
        return;
    TrackDragCandidate(nFlags, point);
    if (GetBarStyle() & SHBS_AUTOSCROLL)
        AutoScrollAt(point);
    // No mouse moves arrive once the pointer has left the window, so a timer keeps checking the
    // position. The flag avoids restarting it on each move.
    if (!m_bTrackTimerRunning) {
        SetTimer(kTrackTimer, kTrackDelay);
        m_bTrackTimerRunning = TRUE;
    }
    CheckMousePos();
}

LRESULT COXSHBListCtrl::OnCheckMousePos(WPARAM, LPARAM)
{
    CheckMousePos();
    return 0;
}

// Sets the hot item from the real cursor position. It runs on mouse moves and on the message
// posted by the tracking timer, and it stops that timer once the pointer has left.
void COXSHBListCtrl::CheckMousePos()
{
    if (!::IsWindow(m_hWnd) || m_bDragOver)
        return;
    CPoint point;
    ::GetCursorPos(&point);
    // WindowFromPoint also catches another window lying over the list, which a test against the
    // client rectangle alone would miss.
    const BOOL bOverList = ::WindowFromPoint(point) == m_hWnd && ::IsWindowEnabled(m_hWnd);
    ScreenToClient(&point);
    CRect rectClient;
    GetClientRect(&rectClient);
    if (bOverList && rectClient.PtInRect(point)) {
        m_bMouseInside = TRUE;
        UINT nHitFlags = 0;
        const int nItem = HitTest(point, &nHitFlags);
        SetHotItem(IsOnIconOrLabel(nHitFlags) ? nItem : -1);
        return;
    }
    // While the left button is held outside the list, the hot item and the timer stay as they are,
    // so a later tick can finish the work after the release.
    if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0)
        return;
    m_bMouseInside = FALSE;
    KillTimer(kTrackTimer);
    m_bTrackTimerRunning = FALSE;
    SetHotItem(-1);
}

// Hovering starts a scroll when none is running. Leaving the buttons stops a scroll only if
// hovering started it; one started by a press is left to OnLButtonUp or the timer.
void COXSHBListCtrl::AutoScrollAt(CPoint point)
{
    UINT nHitFlags = 0;
    HitTest(point, &nHitFlags);
    const BOOL bOnUp = nHitFlags == static_cast<UINT>(kHitScrollUp);
    const BOOL bOnDown = nHitFlags == static_cast<UINT>(kHitScrollDown);
    if ((bOnUp || bOnDown) && !IsScrolling())
        StartScrolling(bOnUp, TRUE);
    else if (!bOnUp && !bOnDown && m_bAutoScroll)
        StopScrolling();
}

void COXSHBListCtrl::StartScrolling(BOOL bUp, BOOL bByHover)
{
    // Ending the previous scroll first kills its timer and clears both direction flags, so just
    // one direction is ever set below.
    StopScrolling();
    const int nOldPressed = SetPressedItem(-1);
    RedrawItem(nOldPressed);
    m_bScrollingUp = bUp;
    m_bScrollingDown = !bUp;
    InvalidateRect(bUp ? &m_rectScrollUp : &m_rectScrollDown);
    // The first step is taken at once, and the timer repeats it. The direction flags must be set
    // by now because ScrollStep reads them.
    ScrollStep();
    m_bAutoScroll = bByHover;
    // These defaults serve a list without a bar; otherwise the bar's own delays replace them.
    UINT nDelay = bByHover ? kDefaultAutoScrollDelay : kDefaultScrollDelay;
    if (m_pShortcutBar != nullptr)
        nDelay = bByHover ? m_pShortcutBar->GetAutoScrollDelay() : m_pShortcutBar->GetScrollDelay();
    SetTimer(kScrollTimer, nDelay);
}

void COXSHBListCtrl::StopScrolling()
{
    if (!IsScrolling())
        return;
    KillTimer(kScrollTimer);
    m_bScrollingUp = m_bScrollingDown = FALSE;
    m_bAutoScroll = FALSE;
    // Repaints everything, which also draws the button in its released state.
    Invalidate();
}

// Moves by one item, bringing an item's top edge to the top of the usable area. Scroll limits the
// distance, so a step near the end may be shorter.
void COXSHBListCtrl::ScrollStep()
{
    const int nTop = GetTopIndex();
    const int nCount = GetItemCount();
    if (nCount == 0)
        return;
    // Item rectangles do not move with scrolling, so the top of the view is converted to their
    // coordinates by adding the origin.
    const int nVisibleTop = GetUsableRect().top + m_ptOrigin.y;
    if (m_bScrollingUp) {
        // No top item means that all items lie above the view, so scrolling up goes back to the
        // last one.
        int nTarget = nTop < 0 ? nCount - 1 : nTop;
        // A top item that is cut off is aligned first. With its top at 100 and the view's at 120,
        // the step is -20; once aligned, the next step goes to the item before it.
        if (nTop >= 0 && m_itemRects[nTop].top >= nVisibleTop)
            nTarget = nTop - 1;
        if (nTarget >= 0)
            Scroll(CSize(0, m_itemRects[nTarget].top - nVisibleTop));
    } else if (m_bScrollingDown && nTop >= 0) {
        if (nTop + 1 < nCount)
            Scroll(CSize(0, m_itemRects[nTop + 1].top - nVisibleTop));
        else
            Scroll(CSize(0, m_itemRects[nTop].bottom - (GetUsableRect().bottom + m_ptOrigin.y)));
    }
}

void COXSHBListCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTrackTimer) {
        // Posted rather than called directly, so the check runs as a message of its own.
        PostMessage(SHBM_CHECKMOUSEPOS);
        return;
    }
    if (nIDEvent != kScrollTimer)
        return;
    const CRect& rectButton = m_bScrollingUp ? m_rectScrollUp : m_rectScrollDown;
    // Scrolling ends by itself once its button is gone, so the timer never
    // outlives the room there is to scroll.
    if (!IsScrolling() || rectButton.IsRectEmpty()) {
        StopScrolling();
        return;
    }
    // Sliding off the button only pauses a pressed scroll: the timer keeps running, and stepping
    // resumes when the pointer returns.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // During a drag the direction alone counts.
    if (m_bDragOver || rectButton.PtInRect(point))
        ScrollStep();
}
