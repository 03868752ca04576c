// COXSplitterTracker: the rectangle tracker of a dock-bar splitter drag. It
// moves the splitter's strip across its own direction only and keeps it
// within a limit rectangle worked out from the sizes of the bars around it.
#pragma once

#include "framework/Framework.h"

// Tracker styles: the rectangle keeps its starting top and bottom (moves
// only left and right), or its starting left and right (only up and down).
constexpr UINT OX_TRACKER_HORZ_ONLY = 0x100;
constexpr UINT OX_TRACKER_VERT_ONLY = 0x200;
// A moved rectangle's top stays this far above the limit's bottom.
constexpr int OX_TRACKER_BOTTOM_MARGIN = 10;

class COXSplitterTracker : public CRectTracker
{
public:
    COXSplitterTracker(const CRect& rect, UINT nStyle) : CRectTracker(&rect, nStyle) {}

    // Maps a window hit-test code to a handle and tracks it from point;
    // FALSE when cancelled.
    BOOL TrackHitTest(int nHitTest, CWnd* pWnd, CPoint point, CWnd* pWndClipTo = nullptr,
                      BOOL bAllowInvert = FALSE);
    // The handle that a window hit-test code moves.
    static int HandleFromHitTest(int nHitTest);

    void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) override;
    void AdjustRect(int nHandle, LPRECT lpRect) override;

    // Confines the strip from now on, even to a single position.
    void SetLimit(const CRect& rect)
    {
        m_rectLimit = rect;
        m_bLimited = TRUE;
    }

    // With m_bLimited clear, or empty when not set through SetLimit: no limit.
    CRect m_rectLimit;
    BOOL m_bLimited = FALSE;
    CRect m_rectStart;

protected:
    CRect m_rectLast;
    CSize m_sizeLast{0, 0};
};
