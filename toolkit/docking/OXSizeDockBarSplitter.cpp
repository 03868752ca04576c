// The mouse side of the sizable dock bar's splitters: the split cursor and
// the drag that moves length between the bars of a row or changes a row's
// thickness, written back into the bars' docked sizes.
#include "toolkit/docking/OXDockedBarReach.h"
#include "toolkit/docking/OXSizeControlBar.h"
#include "toolkit/docking/OXSizeDockBar.h"
#include "toolkit/docking/OXSplitterTracker.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The framework's split-bar cursors, when the program carries them.
constexpr UINT AFX_IDC_HSPLITBAR = 30980;
constexpr UINT AFX_IDC_VSPLITBAR = 30981;
// The splitter's strip is tracked this much shorter at both ends.
constexpr int kSplitterEndInset = 2;
// Asked of the bars when an in-row splitter's reach is measured: more than
// any row holds.
constexpr int kAllTheLength = 16000;

CControlBar* BarAt(const CPtrArray& arrBars, int nPos)
{
    void* p = arrBars[nPos];
    return reinterpret_cast<std::uintptr_t>(p) >= 0x10000 ? static_cast<CControlBar*>(p) : nullptr;
}

BOOL IsVisibleBar(const CControlBar* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsVisible();
}

HCURSOR LoadSplitCursor(UINT nID, LPCSTR idSystem)
{
    HCURSOR hCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID));
    return hCursor != nullptr ? hCursor : ::LoadCursorA(nullptr, idSystem);
}

} // namespace

COXSplitterRect* COXSizeDockBar::HitTestSplitter(CPoint point) const
{
    for (int i = static_cast<int>(m_arrSplitters.GetSize()) - 1; i >= 0; --i)
        if (m_arrSplitters[i]->m_rect.PtInRect(point))
            return m_arrSplitters[i];
    return nullptr;
}

void COXSizeDockBar::SetSplitterCursor(CPoint point)
{
    const COXSplitterRect* pSplitter = HitTestSplitter(point);
    HCURSOR hCursor = nullptr;
    if (pSplitter == nullptr) {
        hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    } else if (pSplitter->m_type == OX_SPLITTER_VERT) {
        if (m_hcurSplitHorz == nullptr)
            m_hcurSplitHorz = LoadSplitCursor(AFX_IDC_HSPLITBAR, IDC_SIZEWE);
        hCursor = m_hcurSplitHorz;
    } else {
        if (m_hcurSplitVert == nullptr)
            m_hcurSplitVert = LoadSplitCursor(AFX_IDC_VSPLITBAR, IDC_SIZENS);
        hCursor = m_hcurSplitVert;
    }
    ::SetCursor(hCursor);
}

BOOL COXSizeDockBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT)
{
    // The mouse move over the dock bar has set the cursor already.
    if (pWnd == this && nHitTest == HTCLIENT)
        return TRUE;
    return static_cast<BOOL>(Default());
}

void COXSizeDockBar::OnMouseMove(UINT, CPoint point)
{
    SetSplitterCursor(point);
    Default();
}

void COXSizeDockBar::OnLButtonDown(UINT, CPoint point)
{
    if (m_pCurrentSplitter != nullptr)
        return;
    m_pCurrentSplitter = HitTestSplitter(point);
    if (m_pCurrentSplitter != nullptr)
        TrackSplitter(point);
    m_pCurrentSplitter = nullptr;
}

BOOL COXSizeDockBar::IsRowSplitter(const COXSplitterRect& splitter) const
{
    return (splitter.m_type == OX_SPLITTER_HORZ) == IsHorizontal();
}

int COXSizeDockBar::TakeFromBar(int nPos, int nRemaining, BOOL bApply, int* pnCount)
{
    auto* pBar = dynamic_cast<COXSizeControlBar*>(BarAt(m_arrBars, nPos));
    if (!IsVisibleBar(pBar) || !IsSizableBar(pBar))
        return nRemaining;
    ++*pnCount;
    LONG& nLength = IsHorizontal() ? DockedSize(pBar).cx : DockedSize(pBar).cy;
    // A bar keeps its caption: it gives only what it has beyond that.
    const int nHas = (std::max)(0, static_cast<int>(nLength) - OX_MIN_DOCKED_LENGTH);
    if (nRemaining < 0) {
        if (bApply)
            nLength = (std::max)(0, static_cast<int>(nLength)) - nRemaining;
        return 0;
    }
    const int nGiven = (std::min)(nHas, nRemaining);
    if (bApply)
        nLength -= nGiven;
    return nRemaining - nGiven;
}

int COXSizeDockBar::TakeFromBarsAfter(int nFirst, int nAmount, BOOL bApply, int* pnCount)
{
    int nCount = 0;
    int nRemaining = nAmount;
    int nFarEdge = INT_MIN;
    const int nSize = static_cast<int>(m_arrBars.GetSize());
    for (int i = (std::max)(nFirst, 0); i < nSize && m_arrBars[i] != nullptr; ++i) {
        CControlBar* pBar = BarAt(m_arrBars, i);
        if (!IsVisibleBar(pBar))
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        ScreenToClient(&rect);
        nFarEdge = IsHorizontal() ? rect.right : rect.bottom;
        nRemaining = TakeFromBar(i, nRemaining, bApply, &nCount);
        if (nRemaining == 0)
            break;
    }
    // The room left after the row's last bar gives the rest it can.
    if (nRemaining > 0 && nFarEdge != INT_MIN) {
        const int nEnd = IsHorizontal() ? m_nLastLayoutWidth : m_nLastLayoutHeight;
        nRemaining -= (std::min)(nRemaining, (std::max)(0, nEnd - nFarEdge));
    }
    if (pnCount != nullptr)
        *pnCount = nCount;
    return nAmount - nRemaining;
}

int COXSizeDockBar::TakeFromBarsBefore(int nLast, int nAmount, BOOL bApply, int* pnCount)
{
    int nCount = 0;
    int nRemaining = nAmount;
    const int nSize = static_cast<int>(m_arrBars.GetSize());
    for (int i = (std::min)(nLast, nSize - 1); i > 0 && m_arrBars[i] != nullptr; --i) {
        nRemaining = TakeFromBar(i, nRemaining, bApply, &nCount);
        if (nRemaining == 0)
            break;
    }
    if (pnCount != nullptr)
        *pnCount = nCount;
    return nAmount - nRemaining;
}

void COXSizeDockBar::LimitRowSplitter(const COXSplitterRect& splitter, int nRowFirst,
                                      CRect& rectLimit) const
{
    const COXRowInfo row = MeasureRow(nRowFirst);
    const int t = row.nThickness;
    // The row keeps its fixed bars and its sizable bars' captions.
    const int f = (std::max)(row.nFixedThickness, OX_MIN_DOCKED_THICKNESS);
    const int mw = row.nMinTrackWidth;
    const int mh = row.nMinTrackHeight;
    const int s = splitter.m_type == OX_SPLITTER_VERT ? splitter.m_rect.left : splitter.m_rect.top;
    // The tracker keeps a moved strip's top its margin above the limit's
    // bottom, so a limit on the top edge is set that much lower.
    const int margin = OX_TRACKER_BOTTOM_MARGIN;
    if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
        rectLimit.bottom = (std::min)(static_cast<int>(rectLimit.bottom), s + t - f + margin);
        if (mh > 0)
            rectLimit.bottom = (std::min)(static_cast<int>(rectLimit.bottom), s + t - mh + margin);
    } else if (m_dwStyle & CBRS_ALIGN_RIGHT) {
        rectLimit.right = (std::min)(static_cast<int>(rectLimit.right), s + t - f);
        if (mw > 0)
            rectLimit.right = (std::min)(static_cast<int>(rectLimit.right), s + t - mw);
    } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
        rectLimit.left = (std::max)(static_cast<int>(rectLimit.left), s - t + f);
        if (mw > 0)
            rectLimit.left = (std::max)(static_cast<int>(rectLimit.left), s + mw - t);
    } else {
        rectLimit.top = (std::max)(static_cast<int>(rectLimit.top), s - t + f);
        if (mh > 0)
            rectLimit.top = (std::max)(static_cast<int>(rectLimit.top), s + mh - t);
    }
}

void COXSizeDockBar::LimitInRowSplitter(const COXSplitterRect& splitter, CRect& rectLimit)
{
    const int nPos = static_cast<int>(splitter.m_nPos);
    int nAfter = 0;
    int nBefore = 0;
    int a = TakeFromBarsAfter(nPos, kAllTheLength, FALSE, &nAfter);
    int b = TakeFromBarsBefore(nPos - 1, kAllTheLength, FALSE, &nBefore);
    // A splitter with a sizable bar on one side only cannot move.
    if (nAfter + nBefore < 2) {
        a = 0;
        b = 0;
    }
    if (IsHorizontal()) {
        const int s = splitter.m_rect.left;
        rectLimit.left = (std::max)(static_cast<int>(rectLimit.left), s - b);
        rectLimit.right = (std::min)(static_cast<int>(rectLimit.right), s + a);
    } else {
        const int s = splitter.m_rect.top;
        rectLimit.top = (std::max)(static_cast<int>(rectLimit.top), s - b);
        rectLimit.bottom =
            (std::min)(static_cast<int>(rectLimit.bottom), s + a + OX_TRACKER_BOTTOM_MARGIN);
    }
}

void COXSizeDockBar::ApplyRowSplitter(int nRowFirst, int nDelta)
{
    const COXRowInfo row = MeasureRow(nRowFirst);
    // Dragging away from the frame's edge thickens a top or left row.
    if (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT))
        nDelta = -nDelta;
    const int nThickness =
        (std::max)({row.nFixedThickness, OX_MIN_DOCKED_THICKNESS, row.nThickness - nDelta});
    const int nSize = static_cast<int>(m_arrBars.GetSize());
    for (int i = nRowFirst; i < nSize && m_arrBars[i] != nullptr; ++i) {
        auto* pBar = dynamic_cast<COXSizeControlBar*>(BarAt(m_arrBars, i));
        if (!IsVisibleBar(pBar) || !IsSizableBar(pBar))
            continue;
        if (IsHorizontal())
            pBar->m_HorzDockSize.cy = nThickness;
        else
            pBar->m_VertDockSize.cx = nThickness;
    }
}

void COXSizeDockBar::ApplyInRowSplitter(int nPos, int nDelta)
{
    if (nDelta > 0) {
        const int nTaken = TakeFromBarsAfter(nPos, nDelta, TRUE);
        TakeFromBarsBefore(nPos - 1, -nTaken, TRUE);
    } else {
        const int nTaken = TakeFromBarsBefore(nPos - 1, -nDelta, TRUE);
        TakeFromBarsAfter(nPos, -nTaken, TRUE);
    }
}

void COXSizeDockBar::TrackSplitter(CPoint point)
{
    if (m_pCurrentSplitter == nullptr || m_pDockSite == nullptr || m_arrBars.GetSize() == 0)
        return;
    // A layout during the drag rebuilds the splitter list: keep a copy.
    const int nLastEntry = static_cast<int>(m_arrBars.GetSize()) - 1;
    COXSplitterRect splitter(m_pCurrentSplitter->m_type, m_pCurrentSplitter->m_rect,
                             (std::min)(m_pCurrentSplitter->m_nPos, static_cast<UINT>(nLastEntry)));
    const BOOL bVert = splitter.m_type == OX_SPLITTER_VERT;
    CRect rect = splitter.m_rect;
    if (bVert)
        rect.DeflateRect(0, kSplitterEndInset);
    else
        rect.DeflateRect(kSplitterEndInset, 0);
    rect &= CRect(0, 0, m_nLastLayoutWidth, m_nLastLayoutHeight);
    // The limits are worked out from where the tracked strip starts.
    splitter.m_rect = rect;
    CRect limit;
    m_pDockSite->GetClientRect(&limit);
    m_pDockSite->MapWindowPoints(this, &limit);
    const BOOL bRow = IsRowSplitter(splitter);
    int nRowFirst = static_cast<int>(splitter.m_nPos);
    if (bRow) {
        // A top or left row's splitter follows it; a bottom or right one's precedes it.
        if ((m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0 && nRowFirst < nLastEntry)
            nRowFirst = (std::max)(0, nRowFirst - 1);
        nRowFirst = GetRowStart(nRowFirst);
        LimitRowSplitter(splitter, nRowFirst, limit);
    } else {
        LimitInRowSplitter(splitter, limit);
    }
    COXSplitterTracker tracker(rect, bVert ? OX_TRACKER_HORZ_ONLY : OX_TRACKER_VERT_ONLY);
    tracker.SetLimit(limit);
    if (!tracker.TrackHitTest(HTCLIENT, this, point, m_pDockSite, FALSE))
        return;
    const int nDelta = bVert ? tracker.m_rect.left - rect.left : tracker.m_rect.top - rect.top;
    if (nDelta == 0)
        return;
    if (bRow)
        ApplyRowSplitter(nRowFirst, nDelta);
    else
        ApplyInRowSplitter(static_cast<int>(splitter.m_nPos), nDelta);
    Invalidate();
    m_pDockSite->RecalcLayout();
}
