// COXDockBarTabCtrl: the tab strip at the bottom of a sizable dock bar that
// switches between bars sharing one place. Each tab's text is its bar's
// window text and its item data the bar; only the selected tab's bar shows.
#pragma once

#include "framework/Framework.h"
#include "toolkit/tabs/OXSkinnedTabCtrl.h"

class COXSizeDockBar;

// Depth of the band at the bottom of a dock bar in which a dragged bar
// lands on the tabs.
constexpr int OX_DOCKBAR_TABBAND_HEIGHT = 48;
// Space around each tab's label.
constexpr int OX_DOCKBAR_TAB_PADDING_X = 12;
constexpr int OX_DOCKBAR_TAB_PADDING_Y = 4;
// The tabs' font.
constexpr int OX_DOCKBAR_TAB_FONT_POINTS = 8;
constexpr const char* OX_DOCKBAR_TAB_FONT_FACE = "MS Sans Serif";
// Movement over a tab that starts dragging its bar out.
constexpr int OX_DOCKBAR_TAB_DRAG_START = 4;

class COXDockBarTabCtrl : public COXSkinnedTabCtrl
{
public:
    explicit COXDockBarTabCtrl(COXSizeDockBar* pDockBar) : m_pDockBar(pDockBar) {}

    // The tab whose item data is pBar, -1 when none.
    int IndexOfBar(CControlBar* pBar) const;
    // The bar of tab nIndex, NULL when there is no such tab.
    CControlBar* GetBar(int nIndex) const;
    // For a screen point: -1 outside the dock bar's tab band, else the tab
    // under the point, 0 when it lies on none.
    int HitTestTab(int x, int y, CControlBar* pBar) const;
    // Gives pBar a tab at nIndex (and every other sizable bar of the dock bar
    // one at 0) and selects it; FALSE when there is no other bar to share with.
    BOOL InsertBar(CControlBar* pBar, int nIndex, BOOL bSelect);
    // Takes pBar's tab away; a group left with one bar dissolves.
    void RemoveBar(CControlBar* pBar);
    // Moves tab nFrom to nTo once the screen point has crossed the middle of
    // tab nTo in the direction of the move; TRUE when it moved.
    BOOL MoveTab(int nFrom, int nTo, int x, int y);
    // Shows the selected tab's bar and hides the others of the group.
    void ShowSelectedBar();
    // Places the control in its dock bar's bottom strip (no room without tabs).
    void PlaceInDockBar();

    CFont m_font;
    CControlBar* m_pLastShownBar = nullptr;
    COXSizeDockBar* m_pDockBar;
    CPoint m_ptLastPress{0, 0};

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnSelChange(NMHDR* pNotify, LRESULT* pResult);

    // The bar shown before the selected one, for its docked width.
    CControlBar* GetPreviousShownBar(CControlBar* pSelected) const;
    void FitSelectedBar(CControlBar* pSelected);
    void AddTab(int nIndex, CControlBar* pBar);

    DECLARE_MESSAGE_MAP()
};
