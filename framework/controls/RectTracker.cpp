/*
 * Runs the mouse drag of a rectangle as a modal loop. TrackHandle captures the mouse, and each
 * mouse message goes through RectForPoint and AdjustRect to give a new m_rect. The outline is
 * drawn by inverting pixels, so Redraw has to repeat the last drawn rectangle exactly to remove it
 * before drawing the next one. A cancelled drag puts the starting rectangle back.
 */
#include "framework/controls/RectTracker.h"

#include "framework/app/PumpingWait.h"
#include "framework/gdi/DC.h"
#include "framework/windows/Wnd.h"

#include <algorithm>

namespace {

// A corner handle moves two edges and a side handle one; hitMiddle moves all four, which shifts
// the rectangle without resizing it.
struct HandleEdges
{
    // Which edges follow the mouse for the handle.
    bool left;
    bool top;
    bool right;
    bool bottom;
};

// Indexed by TrackerHit (0..8).
constexpr HandleEdges kHandleEdges[] = {
    {true, true, false, false},  {false, true, true, false},  {false, false, true, true},
    {true, false, false, true},  {false, true, false, false}, {false, false, true, false},
    {false, false, false, true}, {true, false, false, false}, {true, true, true, true},
};

// Returns the mouse position in pWnd's client coordinates. The casts to short keep the sign: with
// the mouse captured, a point 5 pixels left of the window arrives as 0xFFFB and has to become -5,
// not 65531.
CPoint MessagePoint(const MSG& msg, CWnd* pWnd)
{
    // Mouse messages may come to another window than the captured one.
    POINT pt = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    if (msg.hwnd != pWnd->m_hWnd)
        ::MapWindowPoints(msg.hwnd, pWnd->m_hWnd, &pt, 1);
    return CPoint(pt.x, pt.y);
}

// Inverts a border cx wide and cy high, so a second identical call restores the pixels. The side
// strips leave out the corners, which would otherwise be inverted twice: for a height of 10 and cy
// of 1 they start 1 below the top and are 8 high.
void InvertFrame(HDC hDC, const CRect& rect, int cx, int cy)
{
    if (rect.IsRectEmpty() || (cx == 0 && cy == 0))
        return;
    ::PatBlt(hDC, rect.left, rect.top, rect.Width(), cy, DSTINVERT);
    ::PatBlt(hDC, rect.left, rect.bottom - cy, rect.Width(), cy, DSTINVERT);
    ::PatBlt(hDC, rect.left, rect.top + cy, cx, rect.Height() - 2 * cy, DSTINVERT);
    ::PatBlt(hDC, rect.right - cx, rect.top + cy, cx, rect.Height() - 2 * cy, DSTINVERT);
}

} // namespace

void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    CRect rect = *lpRect;
    rect.NormalizeRect();
    if (pWndClipTo != nullptr && pWnd != nullptr)
        pWnd->MapWindowPoints(pWndClipTo, &rect);
    InvertFrame(pDC->GetSafeHdc(), rect, 1, 1);
}

void CRectTracker::AdjustRect(int, LPRECT lpRect)
{
    // A resize never leaves less than the minimum size.
    CRect rect(lpRect);
    if (rect.Width() < m_sizeMin.cx)
        lpRect->right = lpRect->left + m_sizeMin.cx;
    if (rect.Height() < m_sizeMin.cy)
        lpRect->bottom = lpRect->top + m_sizeMin.cy;
}

void CRectTracker::OnChangedRect(const CRect&) {}

CRect CRectTracker::RectForPoint(int nHandle, const CRect& rectStart, CPoint ptStart,
                                 CPoint pt) const
{
    // nHandle indexes the table unchecked; TrackHandle has already limited it to 0..8.
    const HandleEdges& edges = kHandleEdges[nHandle];
    const int dx = pt.x - ptStart.x;
    const int dy = pt.y - ptStart.y;
    // Works from the rectangle at the start of the drag, not the previous one, so clamping in one
    // move does not build up in the next.
    CRect rect = rectStart;
    rect.left += edges.left ? dx : 0;
    rect.right += edges.right ? dx : 0;
    rect.top += edges.top ? dy : 0;
    rect.bottom += edges.bottom ? dy : 0;
    // Stops edges from crossing. With left 10, right 50 and a drag of the right edge by -50, right
    // becomes 0 and is raised to 10, giving zero width. A whole move keeps its size and needs no
    // clamp.
    if (!m_bAllowInvert && nHandle != hitMiddle) {
        rect.right = (std::max)(rect.right, rect.left);
        rect.bottom = (std::max)(rect.bottom, rect.top);
    }
    return rect;
}

void CRectTracker::Redraw(const CRect& rectOld, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd,
                          BOOL bDrawNew)
{
    // The flag is set only around the erasing call, so an overriding DrawTrackerRect can tell it
    // from a fresh drawing.
    m_bErase = TRUE;
    DrawTrackerRect(&rectOld, pWndClipTo, pDC, pWnd);
    m_bErase = FALSE;
    if (bDrawNew)
        DrawTrackerRect(&m_rect, pWndClipTo, pDC, pWnd);
}

BOOL CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo)
{
    // Refuses to start while a window of this thread already holds the capture.
    if (nHandle < hitTopLeft || nHandle > hitMiddle || pWnd == nullptr || ::GetCapture() != nullptr)
        return FALSE;
    const CRect rectStart = m_rect;
    pWnd->SetCapture();
    if (::GetCapture() != pWnd->m_hWnd)
        return FALSE;
    HWND hDrawWnd = pWndClipTo != nullptr ? pWndClipTo->m_hWnd : pWnd->m_hWnd;
    HDC hDC = ::GetDCEx(hDrawWnd, nullptr, DCX_CACHE);
    CDC* pDC = CDC::FromHandle(hDC);
    m_bFinalErase = FALSE;
    m_bErase = FALSE;
    DrawTrackerRect(&m_rect, pWndClipTo, pDC, pWnd);
    // Remembers what is on screen: the button release changes m_rect without drawing it.
    CRect rectDrawn = m_rect;
    BOOL bErased = FALSE;
    // Runs its body once only. A second inversion would bring the outline back, and the DC is
    // released after the explicit call below.
    auto erase = [&] {
        if (bErased)
            return;
        m_bFinalErase = TRUE;
        Redraw(rectDrawn, pWndClipTo, pDC, pWnd, FALSE);
        m_bFinalErase = FALSE;
        bErased = TRUE;
    };
    const CTrackingOutline outline(erase);
    BOOL bResult = FALSE;
    for (BOOL bDone = FALSE; !bDone;) {
        MSG msg;
        if (!AfxGetTrackingMessage(pWnd->m_hWnd, &msg))
            break;
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            const CRect rectOld = m_rect;
            m_rect = RectForPoint(nHandle, rectStart, point, MessagePoint(msg, pWnd));
            AdjustRect(nHandle, &m_rect);
            bDone = msg.message == WM_LBUTTONUP;
            bResult = bDone;
            // The release takes the final rectangle without a redraw or an OnChangedRect call.
            if (!bDone && rectOld != m_rect) {
                Redraw(rectDrawn, pWndClipTo, pDC, pWnd, TRUE);
                rectDrawn = m_rect;
                OnChangedRect(rectOld);
            }
            break;
        }
        case WM_KEYDOWN:
            // Other keys are dropped here and do not reach a window during the drag.
            bDone = msg.wParam == VK_ESCAPE;
            break;
        case WM_RBUTTONDOWN:
            bDone = TRUE;
            break;
        default:
            ::DispatchMessageA(&msg);
            break;
        }
    }
    erase();
    ::ReleaseDC(hDrawWnd, hDC);
    // The capture may have gone to another window by now, which must keep it.
    if (::GetCapture() == pWnd->m_hWnd)
        ::ReleaseCapture();
    if (!bResult)
        m_rect = rectStart;
    return bResult;
}
