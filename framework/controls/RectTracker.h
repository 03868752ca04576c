// CRectTracker: a rectangle that the user moves or resizes with the mouse.
// TrackHandle runs a modal loop with the mouse captured on the tracked
// window, moving one handle (or the whole rectangle) until the button is
// released (TRUE) or the drag is cancelled by Esc, the right button or a lost
// capture (FALSE, m_rect restored). Derived trackers adjust the rectangle on
// every move (AdjustRect) and draw it their own way (DrawTrackerRect).
#pragma once

#include "framework/gdi/Point.h"
#include "framework/gdi/Rect.h"
#include "framework/gdi/Size.h"

class CDC;
class CWnd;

class CRectTracker
{
public:
    enum StyleFlags
    {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit
    {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker() = default;
    CRectTracker(LPCRECT lpSrcRect, UINT nStyle) : m_rect(*lpSrcRect), m_nStyle(nStyle) {}
    virtual ~CRectTracker() = default;
    CRectTracker(const CRectTracker&) = delete;
    CRectTracker& operator=(const CRectTracker&) = delete;

    // Draws the rectangle being tracked; bErase-only calls (m_bErase) undo
    // the previous drawing.
    virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    // Called after every move with the rectangle the mouse asks for.
    virtual void AdjustRect(int nHandle, LPRECT lpRect);
    virtual void OnChangedRect(const CRect& rectOld);

    // In pWnd's client coordinates.
    CRect m_rect;
    UINT m_nStyle = 0;
    // Smallest size a resize may leave.
    CSize m_sizeMin{0, 0};

protected:
    // Tracks nHandle from client point (of pWnd) until release or cancel.
    BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);
    // The rectangle for the mouse at pt (pWnd client) while nHandle moves.
    CRect RectForPoint(int nHandle, const CRect& rectStart, CPoint ptStart, CPoint pt) const;

    BOOL m_bAllowInvert = FALSE;
    // Set while DrawTrackerRect is asked only to erase the last drawing.
    BOOL m_bErase = FALSE;
    // Set for the erase that ends the tracking.
    BOOL m_bFinalErase = FALSE;

private:
    void Redraw(const CRect& rectOld, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd, BOOL bDrawNew);
};
