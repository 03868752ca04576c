// The dock bar's side of tab groups: finding the dock bar a dragged bar
// lands on, and docking a bar there, into the group or beside it.
#include "toolkit/docking/OXSizeDockBar.h"

#include "toolkit/docking/OXSizeControlBar.h"
#include "toolkit/skins/OXSkin.h"

#include <algorithm>
#include <cstdint>

namespace {

// The frame's dock bars in the order a drop target is looked for.
constexpr UINT kTargetOrder[] = {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_TOP,
                                 AFX_IDW_DOCKBAR_BOTTOM};
// How far around a dock bar a drop still finds it on the second search.
constexpr int kTargetMargin = 20;
// The insert point lies this far before the dropped rectangle's left edge.
constexpr int kInsertPointLead = 5;
// Past a menu bar, the insert point goes this far into the next row.
constexpr int kMenuBarStep = 2;
// A coordinate this close before the dock bar's edge snaps to just before it.
constexpr int kSnapNear = 3;
constexpr int kSnapFar = 11;
// Neighbouring docked bars overlap by their doubled border.
constexpr int kBorder2 = 2 * AFX_CX_BORDER;

BOOL IsCoolToolBar(const CControlBar* pBar)
{
    return pBar != nullptr && OXIsKindOfClassNamed(pBar, "COXCoolToolBar");
}

BOOL IsMenuBar(const CControlBar* pBar)
{
    return pBar != nullptr && OXIsKindOfClassNamed(pBar, "COXMenuBar");
}

int SnapToEdge(int nValue)
{
    return (nValue >= -kSnapFar && nValue <= -kSnapNear) ? -kBorder2 : nValue;
}

} // namespace

BOOL COXSizeDockBar::SuitsTabTarget(CControlBar* pBar) const
{
    // Sizable bars and cool toolbars never share a dock bar this way, and a
    // bar only lands on a side it may dock to.
    if ((pBar->m_dwDockStyle & m_dwStyle & CBRS_ALIGN_ANY) == 0)
        return FALSE;
    if (IsCoolToolBar(pBar))
        return GetOtherSizeBar(pBar) == nullptr;
    return GetOtherCoolToolBar(pBar) == nullptr;
}

COXSizeDockBar* COXSizeDockBar::FindTabTarget(CFrameWnd* pFrame, CPoint point, CControlBar* pBar,
                                              int nMargin)
{
    for (UINT nID : kTargetOrder) {
        auto* pDock = dynamic_cast<COXSizeDockBar*>(pFrame->GetControlBar(nID));
        if (pDock == nullptr || pDock->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        pDock->GetWindowRect(&rect);
        if (nMargin > 0) {
            rect.InflateRect(nMargin, nMargin);
            // The corners below the side bars belong to the bottom tabs.
            if (!pDock->IsHorizontal())
                rect.bottom -= OX_DOCKBAR_TABSTRIP_HEIGHT;
        }
        if (!rect.PtInRect(point) || !pDock->SuitsTabTarget(pBar))
            continue;
        if (pDock->m_wndTabCtrl.GetSafeHwnd() == nullptr ||
            pDock->m_wndTabCtrl.GetItemCount() == 0 ||
            pDock->m_wndTabCtrl.HitTestTab(point.x, point.y, pBar) != -1)
            return pDock;
    }
    return nullptr;
}

COXSizeDockBar* COXSizeDockBar::HitTestTabTarget(int x, int y, CControlBar* pBar)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pBar == nullptr || pMain == nullptr || !pMain->IsFrameWnd())
        return nullptr;
    auto* pFrame = static_cast<CFrameWnd*>(pMain);
    if (COXSizeDockBar* pDock = FindTabTarget(pFrame, CPoint(x, y), pBar, 0))
        return pDock;
    return FindTabTarget(pFrame, CPoint(x, y), pBar, kTargetMargin);
}

BOOL COXSizeDockBar::JoinTabGroup(CControlBar* pBar, LPCRECT lpRect)
{
    if (lpRect == nullptr || !IsSizableBar(pBar))
        return FALSE;
    const int nTab = m_wndTabCtrl.HitTestTab(lpRect->left, lpRect->top, pBar);
    const int nCurrent = m_wndTabCtrl.IndexOfBar(pBar);
    if (nTab < 0) {
        if (nCurrent >= 0)
            m_wndTabCtrl.RemoveBar(pBar);
        return FALSE;
    }
    if (nCurrent >= 0) {
        m_wndTabCtrl.MoveTab(nCurrent, nTab, lpRect->left, lpRect->top);
        return FALSE;
    }
    // Shown once the bar has moved in.
    return m_wndTabCtrl.InsertBar(pBar, nTab, FALSE);
}

void COXSizeDockBar::TakeBarStyle(CControlBar* pBar)
{
    if (m_bFloating) {
        if ((pBar->m_dwDockStyle & CBRS_FLOAT_MULTI) != 0)
            m_dwStyle |= CBRS_FLOAT_MULTI;
        constexpr DWORD kSizeBits = CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC;
        m_dwStyle = (m_dwStyle & ~kSizeBits) | (pBar->GetBarStyle() & kSizeBits);
        if ((m_dwStyle & CBRS_FLOAT_MULTI) == 0) {
            CString text;
            pBar->GetWindowText(text);
            SetWindowText(text);
        }
    }
    DWORD dwStyle = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    dwStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
    if (m_bFloating)
        dwStyle |= CBRS_FLOATING;
    pBar->SetBarStyle(dwStyle);
}

CPoint COXSizeDockBar::TabDropInsertPoint(CControlBar* pBar, const CRect& rect) const
{
    CPoint point(rect.left - kInsertPointLead, rect.top);
    // A menu bar keeps a row to itself: a drop on its row goes below (or
    // beside) it.
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        CControlBar* pOther = GetDockedControlBar(i);
        if (pOther == nullptr || pOther == pBar || pOther->GetSafeHwnd() == nullptr)
            continue;
        if (!IsMenuBar(pOther) && !IsMenuBar(pBar))
            continue;
        CRect other;
        pOther->GetWindowRect(&other);
        ScreenToClient(&other);
        if (IsHorizontal() && point.y >= other.top && point.y < other.bottom) {
            point.y = other.bottom + kMenuBarStep;
            break;
        }
        if (!IsHorizontal() && point.x >= other.left && point.x < other.right) {
            point.x = other.right + kMenuBarStep;
            break;
        }
    }
    return CPoint(SnapToEdge(point.x), SnapToEdge(point.y));
}

CRect COXSizeDockBar::TabDropPlacement(CControlBar* pBar, const CRect& rect, BOOL bFromOther,
                                       BOOL bJoined) const
{
    const BOOL bHorz = IsHorizontal();
    CRect current;
    pBar->GetWindowRect(&current);
    ScreenToClient(&current);
    auto* pSizeBar = dynamic_cast<COXSizeControlBar*>(pBar);
    const BOOL bSizable = IsSizableBar(pBar);
    // A sizable bar new to this dock bar is as thick as it was wide floating.
    const BOOL bFloatThickness = bSizable && bFromOther && !bJoined && pSizeBar != nullptr;
    CRect place;
    if (bHorz) {
        const int nHeight = bFloatThickness ? pSizeBar->m_FloatSize.cx : current.Height();
        place = CRect(CPoint(rect.left, current.top), CSize(rect.Width(), nHeight));
    } else {
        const int nWidth = bFloatThickness ? pSizeBar->m_FloatSize.cx : current.Width();
        place = CRect(CPoint(current.left, rect.top), CSize(nWidth, rect.Height()));
    }
    // The row's start limit: past every bar of the row that begins no later
    // than the drop.
    int nLimit = bHorz ? -kBorder2 : 0;
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        CControlBar* pOther = GetDockedControlBar(i);
        if (pOther == nullptr || pOther == pBar || !pOther->IsVisible())
            continue;
        CRect other;
        pOther->GetWindowRect(&other);
        ScreenToClient(&other);
        if ((bHorz ? other.top : other.left) != (bHorz ? place.top : place.left))
            continue;
        if ((bHorz ? other.left : other.top) > (bHorz ? rect.left : rect.top))
            break;
        const int nGap = (bSizable && IsSizableBar(pOther)) ? OX_SPLITTER_SIZE : 0;
        nLimit = (bHorz ? other.right : other.bottom) - kBorder2 + nGap;
    }
    CRect client;
    GetClientRect(&client);
    const int nEnd = bHorz ? client.right : client.bottom - GetTabStripHeight();
    const int nLength = bHorz ? place.Width() : place.Height();
    int nStart = bHorz ? place.left : place.top;
    if (bSizable || nStart < nLimit)
        nStart = nLimit;
    else if (nStart + nLength > nEnd)
        nStart = (std::max)(nLimit, nEnd - nLength);
    if (bHorz)
        place.MoveToX(nStart);
    else
        place.MoveToY(nStart);
    return place;
}

void COXSizeDockBar::DockIntoTabGroup(CControlBar* pBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    CDockBar* pOld = pBar->m_pDockBar;
    auto* pOldSize = dynamic_cast<COXSizeDockBar*>(pOld);
    if (pOldSize != nullptr && pOldSize != this && pOldSize->m_wndTabCtrl.IndexOfBar(pBar) >= 0)
        pOldSize->m_wndTabCtrl.RemoveBar(pBar);
    const BOOL bJoined = JoinTabGroup(pBar, lpRect);
    CRect window;
    pBar->GetWindowRect(&window);
    if (pOld == this && FindBar(pBar) > 0 && (lpRect == nullptr || window == CRect(lpRect))) {
        if (bJoined)
            m_wndTabCtrl.ShowSelectedBar();
        return;
    }
    TakeBarStyle(pBar);
    const BOOL bHidden = pOld != this && pBar->IsVisible();
    if (bHidden)
        pBar->ShowWindow(SW_HIDE);
    if (pBar->GetParent() != this)
        pBar->SetParent(this);
    int nNewPos = -1;
    if (lpRect != nullptr) {
        CRect rect(lpRect);
        ScreenToClient(&rect);
        const CPoint ptInsert = TabDropInsertPoint(pBar, rect);
        CRect rectInsert(ptInsert, CSize(1, 1));
        ClientToScreen(&rectInsert);
        nNewPos = GetDockedCount() > 0 ? InsertPosition(&rectInsert) : -1;
        const CRect place = TabDropPlacement(pBar, rect, pOld != this, bJoined);
        if (nNewPos < 0 || nNewPos >= static_cast<int>(m_arrBars.GetSize())) {
            nNewPos = static_cast<int>(m_arrBars.GetSize());
            m_arrBars.Add(pBar);
            m_arrBars.Add(nullptr);
        } else {
            m_arrBars.InsertAt(nNewPos, pBar);
        }
        pBar->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    } else {
        nNewPos = static_cast<int>(m_arrBars.GetSize());
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        pBar->SetWindowPos(nullptr, -kBorder2, -kBorder2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    LeaveOldDockBar(pBar, pOld, nNewPos);
    pBar->m_pDockBar = this;
    if (pBar->m_pDockSite == nullptr)
        pBar->m_pDockSite = GetDockingFrame();
    if (bHidden)
        pBar->ShowWindow(SW_SHOWNA);
    if (bJoined)
        m_wndTabCtrl.ShowSelectedBar();
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->DelayRecalcLayout();
}

void COXSizeDockBar::LeaveOldDockBar(CControlBar* pBar, CDockBar* pOld, int nNewPos)
{
    if (pOld == this) {
        RemoveControlBar(pBar, nNewPos);
    } else if (pOld != nullptr && ::IsWindow(pOld->m_hWnd)) {
        // A docked bar that floats leaves a placeholder, so that it docks
        // back where it was.
        pOld->RemoveControlBar(pBar, -1, (m_bFloating && !pOld->m_bFloating) ? 1 : 0);
    }
    // The bar is back: a placeholder kept for it here has served.
    const auto nID = static_cast<std::uintptr_t>(static_cast<UINT>(pBar->GetDlgCtrlID()));
    const int nPlaceholder = FindBar(reinterpret_cast<CControlBar*>(nID));
    if (nPlaceholder > 0)
        RemoveEntry(nPlaceholder);
}
