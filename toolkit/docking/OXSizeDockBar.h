// COXSizeDockBar: the dock bar on each side of a frame that docks sizable
// bars. It lays its bars out in rows like the framework dock bar, stretches
// the sizable bars of each row to fill it in proportion to their lengths,
// puts 8-pixel splitters between neighbouring sizable bars and between a row
// of them and the client area, lets one sizable bar take its whole row
// (ExpandBar), and keeps a tab strip at its bottom while bars share a place.
#pragma once

#include "framework/Framework.h"
#include "toolkit/docking/OXDockBarTabCtrl.h"
#include "toolkit/skins/OXSplitterRect.h"

class COXDockbarSkin;
class COXDockbarSkinClassic;
class COXSizeControlBar;

// What MeasureRow finds over the visible bars of one row. Length runs along
// the row, thickness across it.
struct COXRowInfo
{
    int nSizableLength = 0;
    // The other bars' length plus a splitter for every sizable bar that
    // directly follows a sizable bar.
    int nOtherLength = 0;
    int nThickness = 0;
    int nFixedThickness = 0;
    int nSizableCount = 0;
    int nBarCount = 0;
    int nTotalLength = 0;
    int nMinTrackHeight = 0;
    int nMinTrackWidth = 0;
};

// Width of a splitter strip.
constexpr int OX_SPLITTER_SIZE = 8;
// Length a collapsed bar keeps next to an expanded one: its caption.
constexpr int OX_COLLAPSED_BAR_LENGTH = 21;
// Height of the tab strip while bars share a place.
constexpr int OX_DOCKBAR_TABSTRIP_HEIGHT = 28;
// Id of the dock bar's tab control.
constexpr UINT OX_DOCKBAR_TABCTRL_ID = 3000;

class COXSizeDockBar : public CDockBar
{
    DECLARE_DYNAMIC(COXSizeDockBar)
public:
    COXSizeDockBar();
    ~COXSizeDockBar() override;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    CControlBar* GetFirstBar() const;
    int CountSizeBars(CControlBar* pBar) const;
    COXSizeControlBar* GetOtherSizeBar(CControlBar* pBar) const;
    CControlBar* GetOtherCoolToolBar(CControlBar* pBar) const;
    // Other bars (with windows) in the row that the screen rectangle's centre
    // falls in; 0 beyond the last row.
    int CountOtherBarsInRow(CControlBar* pBar, const CRect& rect) const;
    // pBar and the other visible sizable bars lined up with it.
    int CountAlignedBars(CControlBar* pBar) const;
    void ExpandBar(COXSizeControlBar* pBar, BOOL bExpand);
    // Shrinks the other bars of pBar's row to leave room for it.
    void MakeRoomForBar(CControlBar* pBar);
    int GetTabStripHeight() const;
    // A key of the current arrangement of visible bars and rows.
    int GetLayoutSignature() const;

    // The row of arrBars that starts at nFirst.
    COXRowInfo MeasureRow(const CPtrArray& arrBars, int nFirst) const;
    COXRowInfo MeasureRow(int nFirst) const { return MeasureRow(m_arrBars, nFirst); }
    // Shares nLength among the sizable bars of the row of arrBars that starts
    // at nFirst, in proportion to their lengths; FALSE when it has none.
    BOOL StretchRow(int nFirst, int nLength, const CPtrArray& arrBars);
    void StretchAllRows(int nLength);
    // The index after the last visible bar of the row holding the screen
    // rectangle's centre (0 when that row shows none); the array's size
    // beyond the last row.
    int FindRowOfRect(int l, int t, int r, int b) const;
    int FindRowOfRect(const CRect& rect) const
    {
        return FindRowOfRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    // The first entry of the row holding index nPos.
    int GetRowStart(int nPos) const;

    // The splitter whose rectangle holds the client point (the last one
    // first), NULL when none.
    COXSplitterRect* HitTestSplitter(CPoint point) const;
    // The split cursor over a splitter, the arrow elsewhere.
    void SetSplitterCursor(CPoint point);
    // The modal drag of the current splitter from client point.
    void TrackSplitter(CPoint point);
    // How much length the visible sizable bars from nFirst to the row end
    // (then the free room after them) can give, taken when bApply is set. A
    // negative amount is given to the first of them. pnCount receives the
    // number of visible sizable bars passed.
    int TakeFromBarsAfter(int nFirst, int nAmount, BOOL bApply, int* pnCount = nullptr);
    // The same walking back from nLast to the row start (no free room).
    int TakeFromBarsBefore(int nLast, int nAmount, BOOL bApply, int* pnCount = nullptr);

    // The dock bar of the main frame that a bar dragged to the screen point
    // would join or dock into, looked for on the left, right, top and bottom
    // and then again 20 pixels around each; NULL when none.
    static COXSizeDockBar* HitTestTabTarget(int x, int y, CControlBar* pBar);
    // Docks pBar here: into the tab group when the screen rectangle's corner
    // lies on the tabs, else at the rectangle (a new last row without one).
    void DockIntoTabGroup(CControlBar* pBar, LPCRECT lpRect);

    // The dock-bar part: the current skin's, else the dock bar's own classic one.
    COXDockbarSkin* GetDockbarSkin();
    // A sizable bar that shares rows (not a sizable toolbar).
    static BOOL IsSizableBar(const CControlBar* pBar);
    // The bar's extent along (bAlong) or across the rows of this dock bar.
    int GetBarExtent(CControlBar* pBar, BOOL bAlong) const;
    // The bar's docked size on this dock bar's side.
    CSize& DockedSize(COXSizeControlBar* pBar) const;

    CTypedPtrArray<CPtrArray, COXSplitterRect*> m_arrSplitters;
    COXSplitterRect* m_pCurrentSplitter = nullptr;
    HCURSOR m_hcurSplitVert = nullptr;
    HCURSOR m_hcurSplitHorz = nullptr;
    int m_nLastLayoutWidth = 65535;
    int m_nLastLayoutHeight = 65535;
    int m_nLastLayoutSignature = 0;
    CPtrArray m_arrHiddenBars;
    COXDockBarTabCtrl m_wndTabCtrl;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnNcPaint();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);

    // A splitter that changes its row's thickness (not one inside a row).
    BOOL IsRowSplitter(const COXSplitterRect& splitter) const;
    // Gives one visible sizable bar's length (signed amount) or takes up to
    // it; returns what is still wanted.
    int TakeFromBar(int nPos, int nRemaining, BOOL bApply, int* pnCount);
    // The limits of a row splitter's drag, from the row it sizes.
    void LimitRowSplitter(const COXSplitterRect& splitter, int nRowFirst, CRect& rectLimit) const;
    void LimitInRowSplitter(const COXSplitterRect& splitter, CRect& rectLimit);
    void ApplyRowSplitter(int nRowFirst, int nDelta);
    void ApplyInRowSplitter(int nPos, int nDelta);

    void DeleteSplitters();
    // Stretches the bars of each row that stayed visible so that bars shown
    // again find their room.
    void MakeRoomForReappearedBars();
    void RememberHiddenBars();
    // The frame's client area left between the top and bottom dock bars.
    CSize GetMaximumSize() const;

    // Whether pBar may land here: allowed on this side, and not a sizable
    // bar among cool toolbars or the other way round.
    BOOL SuitsTabTarget(CControlBar* pBar) const;
    static COXSizeDockBar* FindTabTarget(CFrameWnd* pFrame, CPoint point, CControlBar* pBar,
                                         int nMargin);
    // Puts pBar into, moves it within or takes it out of the tab group as
    // the screen rectangle's corner says; TRUE when it joined.
    BOOL JoinTabGroup(CControlBar* pBar, LPCRECT lpRect);
    // The bar's side, borders and floating bit from this dock bar (and this
    // floating dock bar's size bits and title from the bar).
    void TakeBarStyle(CControlBar* pBar);
    // Where in the bar array a drop at the client rectangle goes, as a point.
    CPoint TabDropInsertPoint(CControlBar* pBar, const CRect& rect) const;
    // The bar's client rectangle after a drop at the client rectangle.
    CRect TabDropPlacement(CControlBar* pBar, const CRect& rect, BOOL bFromOther,
                           BOOL bJoined) const;
    void LeaveOldDockBar(CControlBar* pBar, CDockBar* pOld, int nNewPos);

    COXDockbarSkinClassic* m_pDefaultDockbarSkin = nullptr;

    friend class COXSizeDockBarLayout;

    DECLARE_MESSAGE_MAP()
};
