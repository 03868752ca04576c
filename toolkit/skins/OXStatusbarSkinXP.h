// COXStatusbarSkinXP: the flat "Office XP" look of the status-bar part; it asks its
// skin for every colour. It paints the whole bar itself: background, pane
// texts, keyboard-lock indicators, pane frames, size grip and pane bitmaps.
#pragma once

#include "toolkit/skins/OXStatusbarSkin.h"

class COXSkinXP;

class COXStatusbarSkinXP : public COXStatusbarSkin
{
public:
    explicit COXStatusbarSkinXP(COXSkinXP* pSkin);

    void OnPaint(CStatusBar* pBar) override;
    // The bar's background, then every pane: the keyboard-lock panes greyed
    // while their key is off, the others drawn by the bar.
    void FillBackground(CDC* pDC, CStatusBar* pBar) override;
    void DrawPaneBorders(CDC* pDC, CStatusBar* pBar) override;
    // Nothing when the bar's frame cannot be sized (no sizing border, or
    // maximized).
    void DrawSizeGrip(CDC* pDC, CStatusBar* pBar) override;

protected:
    // The background of the client rectangle: the button face.
    virtual void FillBarBackground(CDC* pDC, const CRect& rectClient);
    // A frame around the pane in the light face colour.
    virtual void DrawPaneBorder(CDC* pDC, const CRect& rectPane);
    // Diagonal ridges every 4 pixels in the grip square.
    virtual void DrawGrip(CDC* pDC, const CRect& rectGrip);
    // A keyboard-lock pane: its text centred, in the disabled text colour
    // while the key is off.
    void DrawIndicatorPane(CDC* pDC, const CRect& rectPane, CStatusBar* pBar, int nIndex, BOOL bOn);

    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
