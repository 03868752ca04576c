// CScrollView: a view larger than its window. It keeps a total size, a page
// and a line step, sets its scroll bars from them (or the bars that
// GetScrollBarCtrl lends it in their place) and moves its contents when a
// bar is used. Sizes are in device units (the MM_TEXT mapping).
#pragma once

#include "framework/docview/View.h"

class CScrollBar;

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    // A page or line size of zero takes the default: a tenth of the total
    // size, and a tenth of the page.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = CSize(0, 0),
                        const SIZE& sizeLine = CSize(0, 0));
    CPoint GetScrollPosition() const;
    CSize GetTotalSize() const { return m_sizeTotal; }

    // A scroll-bar control that stands in for the view's own bar, or null.
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;
    // nScrollCode holds the horizontal bar's code in its low byte and the
    // vertical bar's in its high byte; 0xFF leaves that bar alone. nPos is
    // the thumb position of SB_THUMBTRACK and SB_THUMBPOSITION. FALSE when
    // nothing would move.
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    // Moves the contents by the amount, kept within the scroll ranges.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
    CScrollView() = default;

    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    BOOL IsOwnBar(int nBar, CScrollBar* pScrollBar) const;
    int BarPosition(int nBar) const;
    int TrackPosition(int nBar) const;
    void SetBarPosition(int nBar, int nPos);
    // The largest position of a bar: the total size less the client size.
    int ScrollLimit(int nBar) const;
    int PositionAfter(UINT nCode, int nBar, UINT nThumb) const;
    void UpdateBars();

    CSize m_sizeTotal{0, 0};
    CSize m_sizePage{0, 0};
    CSize m_sizeLine{0, 0};
    BOOL m_bUpdatingBars = FALSE;
};
