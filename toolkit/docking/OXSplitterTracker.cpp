/*
 * Drags a splitter strip with CRectTracker's own loop. TrackHitTest records the starting rectangle
 * and starts the loop; during it AdjustRect confines the proposed rectangle and can freeze one
 * axis, and DrawTrackerRect moves the drag frame. A limit has to be set before the drag starts to
 * hold from its first move.
 */
#include "toolkit/docking/OXSplitterTracker.h"

#include <algorithm>

namespace {

struct HitHandle
{
    int nHitTest;
    int nHandle;
};

constexpr HitHandle kHitHandles[] = {
    {HTLEFT, CRectTracker::hitLeft},
    {HTRIGHT, CRectTracker::hitRight},
    {HTTOP, CRectTracker::hitTop},
    {HTTOPLEFT, CRectTracker::hitTopLeft},
    {HTTOPRIGHT, CRectTracker::hitTopRight},
    {HTBOTTOM, CRectTracker::hitBottom},
    {HTBOTTOMLEFT, CRectTracker::hitBottomLeft},
    {HTBOTTOMRIGHT, CRectTracker::hitBottomRight},
};

// Thickness of the splitter's drag frame.
constexpr SIZE kFrameSize = {2, 2};

} // namespace

// Codes outside the table, such as HTCAPTION, move the whole rectangle.
int COXSplitterTracker::HandleFromHitTest(int nHitTest)
{
    for (const HitHandle& entry : kHitHandles)
        if (entry.nHitTest == nHitTest)
            return entry.nHandle;
    return hitMiddle;
}

BOOL COXSplitterTracker::TrackHitTest(int nHitTest, CWnd* pWnd, CPoint point, CWnd* pWndClipTo,
                                      BOOL bAllowInvert)
{
    m_rectStart = m_rect;
    m_bAllowInvert = bAllowInvert;
    // An empty last rectangle of zero thickness gives the first draw nothing to erase.
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    return TrackHandle(HandleFromHitTest(nHitTest), pWnd, point, pWndClipTo);
}

void COXSplitterTracker::AdjustRect(int nHandle, LPRECT lpRect)
{
    CRect rect(lpRect);
    // A limit that leaves no room still holds: the strip cannot move then.
    if (m_bLimited || !m_rectLimit.IsRectEmpty()) {
        if (nHandle == hitMiddle) {
            const CSize size = m_rectStart.Size();
            // A limit narrower than the strip pins it to the limit's start.
            const LONG left =
                (std::max)(m_rectLimit.left, (std::min)(rect.left, m_rectLimit.right));
            // With a limit from 50 to 200, a top of 195 becomes 190; if the bottom were 55, the
            // outer max would still give 50.
            const LONG top =
                (std::max)(m_rectLimit.top,
                           (std::min)(rect.top, m_rectLimit.bottom -
                                                    static_cast<LONG>(OX_TRACKER_BOTTOM_MARGIN)));
            rect = CRect(CPoint(left, top), size);
        } else {
            rect &= m_rectLimit;
        }
    }
    *lpRect = rect;
    CRectTracker::AdjustRect(nHandle, lpRect);
    // Comes last, so neither the limit nor the base can shift the fixed sides: a strip starting at
    // top 0 and dragged to top 30 returns to 0.
    if ((m_nStyle & OX_TRACKER_HORZ_ONLY) != 0) {
        lpRect->top = m_rectStart.top;
        lpRect->bottom = m_rectStart.bottom;
    }
    if ((m_nStyle & OX_TRACKER_VERT_ONLY) != 0) {
        lpRect->left = m_rectStart.left;
        lpRect->right = m_rectStart.right;
    }
}

void COXSplitterTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    CRect rect = *lpRect;
    rect.NormalizeRect();
    if (pWndClipTo != nullptr && pWnd != nullptr)
        pWnd->MapWindowPoints(pWndClipTo, &rect);
    // Zero thickness at the final erase makes DrawDragRect only remove the last frame.
    const CSize size = m_bFinalErase ? CSize(0, 0) : CSize(kFrameSize);
    // An erase on the way to the next position only remembers; the next
    // draw moves the frame from there.
    if (m_bFinalErase || !m_bErase)
        pDC->DrawDragRect(&rect, size, &m_rectLast, m_sizeLast);
    m_rectLast = rect;
    m_sizeLast = size;
}
