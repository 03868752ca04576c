// COXStatusbarSkin: the part that paints a skinned status bar.
#pragma once

#include "framework/Framework.h"

// What the status-bar part needs of a skinned status bar beyond the
// framework's status bar. The skinned status bar implements it; the part
// reaches it with dynamic_cast. A bar that does not implement it gets the
// framework's pane layout, its pane texts in the button-text colour and no
// pane bitmaps.
class COXStatusBarSkinHost
{
public:
    virtual ~COXStatusBarSkinHost() = default;

    // Lays out the panes and sets flagged pane texts again (the skinned bar
    // also places its progress controls).
    virtual void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText) = 0;
    // Draws one pane; itemID, hDC and rcItem are set.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) = 0;
    virtual BOOL HasPaneBitmap(int nIndex) const = 0;
    virtual void DrawPaneBitmap(CDC* pDC, int nIndex, UINT nStyle) = 0;

protected:
    COXStatusBarSkinHost() = default;
};

class COXStatusbarSkin
{
public:
    virtual ~COXStatusbarSkin() = default;
    COXStatusbarSkin(const COXStatusbarSkin&) = delete;
    COXStatusbarSkin& operator=(const COXStatusbarSkin&) = delete;

    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws.

    // Paints the bar; called from the bar's WM_PAINT.
    virtual void OnPaint(CStatusBar* /*pBar*/) {}
    // The background and every pane's text.
    virtual void FillBackground(CDC* /*pDC*/, CStatusBar* /*pBar*/) {}
    virtual void DrawPaneBorders(CDC* /*pDC*/, CStatusBar* /*pBar*/) {}
    virtual void DrawSizeGrip(CDC* /*pDC*/, CStatusBar* /*pBar*/) {}

protected:
    COXStatusbarSkin() = default;

    // The bar's own layout step: the skinned bar's, else the framework's.
    static void UpdateAllPanes(CStatusBar* pBar, BOOL bUpdateRects, BOOL bUpdateText);
    // One pane's text through the skinned bar's DrawItem, else in the
    // button-text colour 2 pixels from its left edge, centred vertically.
    static void DrawPaneItem(CStatusBar* pBar, LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Every pane that is not disabled and has a bitmap gets it drawn.
    static void DrawPaneBitmaps(CDC* pDC, CStatusBar* pBar);
    // The pane's rectangle as the parts frame it: the last pane is taken as
    // wide as its width plus the 6 pixels the bar adds to every pane.
    static CRect GetSkinPaneRect(CStatusBar* pBar, int nIndex);
};
