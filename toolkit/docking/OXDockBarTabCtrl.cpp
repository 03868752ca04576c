/*
 * Runs the tab strip that lets several docked bars share one place. A tab's item data is the
 * pointer to its bar, and lookups go through it, so no separate list has to be kept in step.
 * InsertBar forms or extends a group and RemoveBar shrinks or dissolves it; both select a tab by
 * code, which sends no TCN_SELCHANGE, and so show and hide bars themselves. A user's click arrives
 * through OnSelChange instead. Dragging from a tab hands the mouse to the bar.
 */
#include "toolkit/docking/OXDockBarTabCtrl.h"

#include "toolkit/docking/OXSizeControlBar.h"
#include "toolkit/docking/OXSizeDockBar.h"

#include <cstdlib>
#include <string>

BEGIN_MESSAGE_MAP(COXDockBarTabCtrl, COXSkinnedTabCtrl)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

namespace {

// A bar in the left dock bar stops short of its right edge, one in the right
// dock bar short of its left edge, so that the dock bar's border shows.
constexpr int kLeftDockRightGap = 3;
constexpr int kRightDockLeftGap = 4;
// A bar in a left or right group is this much taller than the room it fills.
constexpr int kVertGroupExtraHeight = 5;

std::string WindowText(CWnd* pWnd)
{
    CString text;
    pWnd->GetWindowText(text);
    return std::string(static_cast<LPCTSTR>(text));
}

} // namespace

int COXDockBarTabCtrl::IndexOfBar(CControlBar* pBar) const
{
    if (m_hWnd == nullptr)
        return -1;
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i)
        if (GetBar(i) == pBar)
            return i;
    return -1;
}

CControlBar* COXDockBarTabCtrl::GetBar(int nIndex) const
{
    // Bad indices give NULL, so callers can pass the -1 of GetCurSel or HitTest straight in.
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetItemCount())
        return nullptr;
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    if (!GetItem(nIndex, &item))
        return nullptr;
    return reinterpret_cast<CControlBar*>(item.lParam);
}

int COXDockBarTabCtrl::HitTestTab(int x, int y, CControlBar* /*pBar*/) const
{
    if (m_hWnd == nullptr || m_pDockBar == nullptr || m_pDockBar->GetSafeHwnd() == nullptr)
        return -1;
    CRect band;
    m_pDockBar->GetWindowRect(&band);
    // These are screen coordinates. With the dock bar's bottom at 600 the band starts at 552, and
    // PtInRect leaves out 600 itself.
    band.top = band.bottom - OX_DOCKBAR_TABBAND_HEIGHT;
    if (!band.PtInRect(CPoint(x, y)))
        return -1;
    TCHITTESTINFO info = {};
    info.pt = CPoint(x, y);
    ScreenToClient(&info.pt);
    const int nTab = HitTest(&info);
    return nTab >= 0 ? nTab : 0;
}

void COXDockBarTabCtrl::AddTab(int nIndex, CControlBar* pBar)
{
    std::string text = WindowText(pBar);
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text.data();
    item.lParam = reinterpret_cast<LPARAM>(pBar);
    InsertItem(nIndex, &item);
}

BOOL COXDockBarTabCtrl::InsertBar(CControlBar* pBar, int nIndex, BOOL bSelect)
{
    if (m_hWnd == nullptr || m_pDockBar == nullptr || pBar == nullptr)
        return FALSE;
    const CPtrArray& arrBars = m_pDockBar->m_arrBars;
    BOOL bOthers = FALSE;
    for (int i = 0; i < static_cast<int>(arrBars.GetSize()); ++i) {
        CControlBar* pOther = m_pDockBar->GetDockedControlBar(i);
        // Bars the user has hidden stay out of the group: joining it would
        // show them again with their tab.
        if (pOther == nullptr || pOther == pBar || !COXSizeDockBar::IsSizableBar(pOther) ||
            (!pOther->IsVisible() && IndexOfBar(pOther) < 0))
            continue;
        bOthers = TRUE;
        // Other bars go in at the front: with A and B visible and untabbed, A is added, then B
        // before it, and pBar with index -1 comes last, giving B, A, pBar. Doing this first lets
        // nIndex refer to the full group.
        if (IndexOfBar(pOther) < 0)
            AddTab(0, pOther);
    }
    if (!bOthers)
        return FALSE;
    if (IndexOfBar(pBar) < 0) {
        const int nCount = GetItemCount();
        AddTab(nIndex < 0 || nIndex > nCount ? nCount : nIndex, pBar);
    }
    SetCurSel(IndexOfBar(pBar));
    PlaceInDockBar();
    if (bSelect) {
        ShowSelectedBar();
    } else {
        CFrameWnd* pFrame = m_pDockBar->GetDockingFrame();
        for (int i = 0; i < GetItemCount(); ++i)
            if (CControlBar* pOther = GetBar(i); pOther != pBar && pFrame != nullptr)
                pFrame->ShowControlBar(pOther, FALSE, TRUE);
    }
    return TRUE;
}

void COXDockBarTabCtrl::RemoveBar(CControlBar* pBar)
{
    if (m_hWnd == nullptr || GetItemCount() == 0)
        return;
    const int nIndex = IndexOfBar(pBar);
    if (nIndex < 0)
        return;
    DeleteItem(nIndex);
    if (m_pLastShownBar == pBar)
        m_pLastShownBar = nullptr;
    const int nLeft = GetItemCount();
    if (nLeft == 1) {
        // A group of one is no group: the last bar loses its tab and shows.
        CControlBar* pLast = GetBar(0);
        // The bar was read above because the item data goes with the tab.
        DeleteItem(0);
        m_pLastShownBar = nullptr;
        if (CFrameWnd* pFrame = m_pDockBar->GetDockingFrame();
            pFrame != nullptr && pLast != nullptr)
            pFrame->ShowControlBar(pLast, TRUE, TRUE);
    } else if (nLeft >= 2) {
        // The left neighbour takes over: without tab 2 the selection goes to 1, without tab 0 to
        // the new first tab.
        SetCurSel(nIndex > 0 ? nIndex - 1 : 0);
        ShowSelectedBar();
    }
    PlaceInDockBar();
}

BOOL COXDockBarTabCtrl::MoveTab(int nFrom, int nTo, int x, int /*y*/)
{
    const int nCount = m_hWnd != nullptr ? GetItemCount() : 0;
    if (nFrom == nTo || nFrom < 0 || nTo < 0 || nFrom >= nCount || nTo >= nCount)
        return FALSE;
    CRect rectTarget;
    if (!GetItemRect(nTo, &rectTarget))
        return FALSE;
    ClientToScreen(&rectTarget);
    const int nMiddle = rectTarget.CenterPoint().x;
    // For a target from 100 to 160 on the screen the middle is 130: a move right needs x of 131 or
    // more, a move left 129 or less. Without this, tabs of unequal width could swap back and forth
    // under a nearly still pointer.
    if ((nFrom < nTo && x <= nMiddle) || (nFrom > nTo && x >= nMiddle))
        return FALSE;
    CControlBar* pBar = GetBar(nFrom);
    DeleteItem(nFrom);
    // With the tab already taken out, nTo is the final position in both directions: A B C moved
    // from 0 to 2 becomes B C, then B C A.
    AddTab(nTo, pBar);
    SetCurSel(nTo);
    return TRUE;
}

CControlBar* COXDockBarTabCtrl::GetPreviousShownBar(CControlBar* pSelected) const
{
    // The remembered bar counts while it still has a tab; the pointer itself is not followed
    // before that is known.
    if (m_pLastShownBar != nullptr && m_pLastShownBar != pSelected &&
        IndexOfBar(m_pLastShownBar) >= 0)
        return m_pLastShownBar;
    // The first time, the bar the group formed around is the one on screen.
    for (int i = 0; i < GetItemCount(); ++i)
        if (CControlBar* pBar = GetBar(i); pBar != pSelected && pBar->IsVisible())
            return pBar;
    return nullptr;
}

void COXDockBarTabCtrl::FitSelectedBar(CControlBar* pSelected)
{
    auto* pSizeBar = dynamic_cast<COXSizeControlBar*>(pSelected);
    if (pSizeBar == nullptr)
        return;
    if (m_pDockBar->IsHorizontal()) {
        // In a horizontal dock bar the selected bar takes over the width of the one it replaces,
        // so switching tabs keeps the size of the shared place.
        if (auto* pPrevious = dynamic_cast<COXSizeControlBar*>(GetPreviousShownBar(pSelected)))
            pSizeBar->m_HorzDockSize.cx = pPrevious->m_HorzDockSize.cx;
        return;
    }
    CRect rect;
    m_pDockBar->GetClientRect(&rect);
    rect.bottom -= m_pDockBar->GetTabStripHeight();
    if ((m_pDockBar->GetBarStyle() & CBRS_ALIGN_LEFT) != 0)
        rect.right -= kLeftDockRightGap;
    else
        rect.left += kRightDockLeftGap;
    if (pSizeBar->GetParent() == m_pDockBar)
        pSizeBar->MoveWindow(&rect);
    // In a left dock bar of 200 by 300 with a strip 24 high, the window becomes 197 by 276 and the
    // stored size 197 by 281.
    pSizeBar->m_VertDockSize = CSize(rect.Width(), rect.Height() + kVertGroupExtraHeight);
}

void COXDockBarTabCtrl::ShowSelectedBar()
{
    if (m_hWnd == nullptr || m_pDockBar == nullptr)
        return;
    CControlBar* pSelected = GetBar(GetCurSel());
    // Must come before m_pLastShownBar changes and before the bars are switched, since the fitting
    // looks for the bar shown until now.
    if (pSelected != nullptr)
        FitSelectedBar(pSelected);
    CFrameWnd* pFrame = m_pDockBar->GetDockingFrame();
    for (int i = 0; i < GetItemCount(); ++i) {
        CControlBar* pBar = GetBar(i);
        // Bars already in the right state are skipped. With no tab selected pSelected is NULL, and
        // the visible bars of the group are hidden.
        if (pBar == nullptr || pBar->IsVisible() == (pBar == pSelected))
            continue;
        if (pFrame != nullptr)
            pFrame->ShowControlBar(pBar, pBar == pSelected, TRUE);
        else
            pBar->ShowWindow(pBar == pSelected ? SW_SHOWNA : SW_HIDE);
    }
    if (pSelected != nullptr)
        m_pLastShownBar = pSelected;
}

void COXDockBarTabCtrl::PlaceInDockBar()
{
    if (m_hWnd == nullptr || m_pDockBar == nullptr || m_pDockBar->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    m_pDockBar->GetClientRect(&client);
    const int nHeight = m_pDockBar->GetTabStripHeight();
    MoveWindow(client.left, client.bottom - nHeight, client.Width(), nHeight);
    if (CFrameWnd* pFrame = m_pDockBar->GetDockingFrame())
        pFrame->DelayRecalcLayout();
}

// ---- Messages --------------------------------------------------------------------

int COXDockBarTabCtrl::OnCreate(LPCREATESTRUCT /*lpcs*/)
{
    if (static_cast<int>(Default()) == -1)
        return -1;
    // CreatePointFont takes tenths of a point, so 8 points are passed as 80. The control uses the
    // font's handle without copying it, so m_font has to stay alive with the window.
    if (m_font.GetSafeHandle() == nullptr)
        m_font.CreatePointFont(OX_DOCKBAR_TAB_FONT_POINTS * 10, OX_DOCKBAR_TAB_FONT_FACE);
    if (m_font.GetSafeHandle() != nullptr)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)), FALSE);
    SetPadding(CSize(OX_DOCKBAR_TAB_PADDING_X, OX_DOCKBAR_TAB_PADDING_Y));
    return 0;
}

void COXDockBarTabCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_ptLastPress = point;
    Default();
}

void COXDockBarTabCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // Either axis is enough: from a press at (50, 10), the point (53, 12) does not start a drag
    // and (54, 10) does.
    const BOOL bMovedFar = std::abs(point.x - m_ptLastPress.x) >= OX_DOCKBAR_TAB_DRAG_START ||
                           std::abs(point.y - m_ptLastPress.y) >= OX_DOCKBAR_TAB_DRAG_START;
    if ((nFlags & MK_LBUTTON) == 0 || !bMovedFar) {
        Default();
        return;
    }
    TCHITTESTINFO info = {};
    info.pt = point;
    // Only sizable bars ever get a tab, so only they are dragged out here.
    auto* pBar = dynamic_cast<COXSizeControlBar*>(GetBar(HitTest(&info)));
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) {
        Default();
        return;
    }
    // Puts the bar into the state of a drag already under way; with the capture moved, further
    // mouse messages go to the bar and not to this control.
    pBar->SetDragOffset(0, 0);
    pBar->m_bDragPending = FALSE;
    pBar->m_bDragging = TRUE;
    pBar->SetCapture();
    ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
}

void COXDockBarTabCtrl::OnSelChange(NMHDR* /*pNotify*/, LRESULT* pResult)
{
    ShowSelectedBar();
    *pResult = 0;
}
