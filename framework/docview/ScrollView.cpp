/*
 * Keeps a view's scroll position in its scroll bars rather than in a member, and turns bar
 * messages into movements of the contents. A bar message goes to OnScroll, where PositionAfter
 * works out a target for each bar, and then to OnScrollBy, which clamps it and moves both the
 * pixels and the bars. UpdateBars sets ranges and page sizes again when the sizes or the window
 * change. OnPaint reads the position back from the bars and shifts the drawing origin by it.
 */
#include "framework/docview/ScrollView.h"

#include "framework/controls/ScrollBar.h"
#include "framework/gdi/DC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The code in a byte of OnScroll's code that leaves a bar alone.
constexpr UINT kNoScrollCode = 0xFF;

// Picks the component for a bar, so that the position arithmetic is written once for both
// directions.
int Along(const CSize& size, int nBar)
{
    return nBar == SB_HORZ ? size.cx : size.cy;
}

} // namespace

void CScrollView::SetScrollSizes(int /*nMapMode*/, SIZE sizeTotal, const SIZE& sizePage,
                                 const SIZE& sizeLine)
{
    m_sizeTotal = CSize(std::max<LONG>(sizeTotal.cx, 0), std::max<LONG>(sizeTotal.cy, 0));
    m_sizePage = sizePage;
    if (m_sizePage.cx == 0)
        m_sizePage.cx = m_sizeTotal.cx / 10;
    if (m_sizePage.cy == 0)
        m_sizePage.cy = m_sizeTotal.cy / 10;
    m_sizeLine = sizeLine;
    if (m_sizeLine.cx == 0)
        m_sizeLine.cx = std::max<LONG>(m_sizePage.cx / 10, 1);
    if (m_sizeLine.cy == 0)
        m_sizeLine.cy = std::max<LONG>(m_sizePage.cy / 10, 1);
    // Before the window exists the sizes are only stored, and the OnSize that comes with the
    // window applies them.
    if (m_hWnd != nullptr)
        UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(BarPosition(SB_HORZ), BarPosition(SB_VERT));
}

CScrollBar* CScrollView::GetScrollBarCtrl(int /*nBar*/) const
{
    return nullptr;
}

int CScrollView::BarPosition(int nBar) const
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    return pBar != nullptr ? ::GetScrollPos(pBar->GetSafeHwnd(), SB_CTL)
                           : ::GetScrollPos(m_hWnd, nBar);
}

// Returns -1 when the bar cannot be queried, which PositionAfter takes as a sign to use the
// message's own value.
int CScrollView::TrackPosition(int nBar) const
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    if (!(pBar != nullptr ? ::GetScrollInfo(pBar->GetSafeHwnd(), SB_CTL, &info)
                          : ::GetScrollInfo(m_hWnd, nBar, &info)))
        return -1;
    return info.nTrackPos;
}

void CScrollView::SetBarPosition(int nBar, int nPos)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        ::SetScrollPos(pBar->GetSafeHwnd(), SB_CTL, nPos, TRUE);
    else
        ::SetScrollPos(m_hWnd, nBar, nPos, TRUE);
}

int CScrollView::ScrollLimit(int nBar) const
{
    CRect rectClient;
    ::GetClientRect(m_hWnd, rectClient);
    // Zero when the contents fit in the window, which also keeps the bounds given to std::clamp in
    // OnScrollBy in order.
    return std::max(Along(m_sizeTotal, nBar) - Along(rectClient.Size(), nBar), 0);
}

// Gives the position a code asks for without clamping it, as OnScrollBy does that. A code with no
// case here, such as SB_ENDSCROLL, yields the present position and so no movement.
int CScrollView::PositionAfter(UINT nCode, int nBar, UINT nThumb) const
{
    const int nPos = BarPosition(nBar);
    switch (nCode) {
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return ScrollLimit(nBar);
    case SB_LINEUP:
        return nPos - Along(m_sizeLine, nBar);
    case SB_LINEDOWN:
        return nPos + Along(m_sizeLine, nBar);
    case SB_PAGEUP:
        return nPos - Along(m_sizePage, nBar);
    case SB_PAGEDOWN:
        return nPos + Along(m_sizePage, nBar);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The message carries 16 bits of the position; the bar keeps all 32.
        const int nTrack = TrackPosition(nBar);
        // The 32-bit position counts only if its low 16 bits match the message. At 70000 the
        // message carries 4464, and 70000 & 0xFFFF is 4464, so 70000 is used.
        return nTrack >= 0 && (nTrack & 0xFFFF) == static_cast<int>(nThumb)
                   ? nTrack
                   : static_cast<int>(nThumb);
    }
    default:
        return nPos;
    }
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    const UINT nHorzCode = LOBYTE(nScrollCode);
    const UINT nVertCode = HIBYTE(nScrollCode);
    const CPoint ptFrom = GetScrollPosition();
    CSize sizeScroll(0, 0);
    if (nHorzCode != kNoScrollCode)
        sizeScroll.cx = PositionAfter(nHorzCode, SB_HORZ, nPos) - ptFrom.x;
    if (nVertCode != kNoScrollCode)
        sizeScroll.cy = PositionAfter(nVertCode, SB_VERT, nPos) - ptFrom.y;
    return OnScrollBy(sizeScroll, bDoScroll);
}

// With bDoScroll FALSE nothing changes and the result tells whether a move is possible.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const CPoint ptFrom = GetScrollPosition();
    const int x = std::clamp<int>(ptFrom.x + sizeScroll.cx, 0, ScrollLimit(SB_HORZ));
    const int y = std::clamp<int>(ptFrom.y + sizeScroll.cy, 0, ScrollLimit(SB_VERT));
    if (x == ptFrom.x && y == ptFrom.y)
        return FALSE;
    if (bDoScroll) {
        // The pixels shift by old minus new: going from 100 to 120 moves them up by 20.
        ScrollWindow(ptFrom.x - x, ptFrom.y - y);
        SetBarPosition(SB_HORZ, x);
        SetBarPosition(SB_VERT, y);
    }
    return TRUE;
}

BOOL CScrollView::IsOwnBar(int nBar, CScrollBar* pScrollBar) const
{
    // A scroll-bar control that is not the one standing in for this view's
    // bar belongs to someone else.
    CScrollBar* pOwn = GetScrollBarCtrl(nBar);
    const HWND hFrom = pScrollBar != nullptr ? pScrollBar->GetSafeHwnd() : nullptr;
    // Two nulls match as well: that is a message from the window's own bar when no control stands
    // in for it.
    return hFrom == (pOwn != nullptr ? pOwn->GetSafeHwnd() : nullptr);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (IsOwnBar(SB_HORZ, pScrollBar))
        OnScroll(MAKEWORD(nSBCode, kNoScrollCode), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (IsOwnBar(SB_VERT, pScrollBar))
        OnScroll(MAKEWORD(kNoScrollCode, nSBCode), nPos);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar of the view's own sizes the view again.
    if (m_bUpdatingBars)
        return;
    m_bUpdatingBars = TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    for (const int nBar : {SB_HORZ, SB_VERT}) {
        const int nPos = std::min(BarPosition(nBar), ScrollLimit(nBar));
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        // With a total of 500 and a client size of 200, nMax is 499 and nPage 200, so the thumb
        // stops at 499 - 200 + 1 = 300, the same value as ScrollLimit.
        info.nMax = std::max(Along(m_sizeTotal, nBar) - 1, 0);
        info.nPage = static_cast<UINT>(std::max(Along(rectClient.Size(), nBar), 0));
        info.nPos = nPos;
        if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
            ::SetScrollInfo(pBar->GetSafeHwnd(), SB_CTL, &info, TRUE);
        else
            ::SetScrollInfo(m_hWnd, nBar, &info, TRUE);
    }
    m_bUpdatingBars = FALSE;
    // The position may have been lowered to a new limit without any pixels being moved, so
    // everything is repainted.
    Invalidate();
}

void CScrollView::OnPaint()
{
    CPaintDC dc(this);
    const CPoint ptScroll = GetScrollPosition();
    // At position 120 the origin lies at -120, so OnDraw can use document coordinates and row 120
    // lands on the window's top row.
    dc.SetViewportOrg(-ptScroll.x, -ptScroll.y);
    OnDraw(&dc);
}
