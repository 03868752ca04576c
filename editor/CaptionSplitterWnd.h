// CCaptionSplitterWnd: a static splitter that can hide a row for good, can
// turn its split bars into 20-pixel caption bars titled "Available
// Commands", can refuse resizing, and creates at most one view per cell.
#pragma once

#include "framework/Framework.h"

class CCaptionSplitterWnd : public CSplitterWnd
{
    DECLARE_DYNAMIC(CCaptionSplitterWnd)
public:
    CCaptionSplitterWnd();

    // FALSE makes the split bars ignore the mouse.
    void SetCaptionFlag(BOOL bResizing) { m_bResizing = bResizing; }
    BOOL GetCaptionFlag() const { return m_bResizing; }
    // 1: split bars are caption bars; 0: the splitter's own metrics.
    void SetCaptionMode(BOOL bCaptionMode);
    BOOL GetCaptionMode() const { return m_bCaptionMode; }
    // Hides the row's panes and closes the gap; the row never shows again.
    void HideRow(int row);
    // FALSE when the cell already had a view.
    BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                    CCreateContext* pContext) override;
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;

    // The caption bar as last drawn, its bottom extended: presses count only there.
    const CRect& GetCaptionRect() const { return m_rectCaption; }

    static constexpr int kMaxCells = 2;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    void MoveActivePaneOffRow(int row);
    void DrawCaption(CDC* pDC, const CRect& rect);

    struct SplitterMetrics
    {
        int cxSplitter;
        int cySplitter;
        int cxBorderShare;
        int cyBorderShare;
        int cxSplitterGap;
        int cySplitterGap;
    };
    SplitterMetrics CurrentMetrics() const;
    void ApplyMetrics(const SplitterMetrics& metrics);

    BOOL m_bCaptionMode = FALSE;
    CRect m_rectCaption;
    BOOL m_bCaptionTracking = FALSE;
    SplitterMetrics m_savedMetrics;
    BOOL m_bResizing = TRUE;
    CWnd* m_pCreatedViews[kMaxCells][kMaxCells] = {};

    DECLARE_MESSAGE_MAP()
};
