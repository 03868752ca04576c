// CSplitterWnd: a grid of panes (views) with split bars between them. A
// static splitter has a fixed number of rows and columns; each row and column
// has an ideal and a minimum size, the last one takes what is left, and the
// user drags the split bars to move space between neighbours.
#pragma once

#include "framework/gdi/Rect.h"
#include "framework/windows/Wnd.h"

#include <vector>

class CCreateContext;
class CDC;

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();

    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols,
                              DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_PANE_FIRST);
    // Creates the view of one cell; FALSE when the cell is outside the grid,
    // already has a pane or the view cannot be created.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    // Places the panes after the current sizes (the last row and column fill).
    virtual void RecalcLayout();

    enum ESplitType
    {
        splitBox,
        splitBar,
        splitIntersection,
        splitBorder
    };
    // Draws one part; with no pDC only invalidates it.
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);

    struct CRowColInfo
    {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };

protected:
    // What the point is over: a vertical bar after column n is 100 + n, a
    // horizontal bar after row n is 200 + n; -1 elsewhere.
    int HitTest(CPoint pt) const;
    void TrackTo(CPoint pt);
    // Start of a row or column in client coordinates.
    int RowStart(int row) const;
    int ColumnStart(int col) const;
    static void LayoutRowCol(std::vector<CRowColInfo>& info, int nMax, int nSize, int nGap);

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    int m_nMaxRows = 0;
    int m_nMaxCols = 0;
    int m_nRows = 0;
    int m_nCols = 0;
    int m_cxSplitter = 7;    // width of a vertical split bar
    int m_cySplitter = 7;    // height of a horizontal split bar
    int m_cxBorderShare = 0; // split-bar border shared with the panes
    int m_cyBorderShare = 0;
    int m_cxSplitterGap = 7; // room between two panes
    int m_cySplitterGap = 7;
    int m_cxBorder = 0; // room around the grid
    int m_cyBorder = 0;
    std::vector<CRowColInfo> m_pRowInfo;
    std::vector<CRowColInfo> m_pColInfo;
    BOOL m_bTracking = FALSE;
    int m_htTrack = -1;
    int m_nTrackOffset = 0;

    DECLARE_MESSAGE_MAP()
};
