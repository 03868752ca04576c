// COXDockbarSkinXP: the flat "Office XP" look of the dock-bar part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXDockbarSkin.h"

class COXSkinXP;

class COXDockbarSkinXP : public COXDockbarSkin
{
public:
    explicit COXDockbarSkinXP(COXSkinXP* pSkin);

    void DrawCaption(CDC* pDC, CControlBar* pBar) override;
    void DrawCloseButton(CDC* pDC, CControlBar* pBar) override;
    void DrawExpandButton(CDC* pDC, CControlBar* pBar) override;
    void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CControlBar* pBar) override;
    void DrawSplitter(CDC* pDC, COXSplitterRect* pSplitter, CDockBar* pDockBar) override;
    void OnNcPaintDockBar(CDockBar* pDockBar) override;
    void EraseDockBarBackground(CDC* pDC, CDockBar* pDockBar) override;
    void CalcClientRect(CDC* pDC, CRect& rectWindow, CControlBar* pBar) override;
    void UpdateCaptionButtons(CControlBar* pBar) override;
    COLORREF GetBorderColor() override;

protected:
    // The dock bar's non-client area, into a window context that is already
    // clipped to it; rectWindow is the window rectangle at the origin.
    virtual void PaintDockBarNonClient(CDC* pDC, const CRect& rectWindow, CDockBar* pDockBar);
    // A caption button: the skin's flat button on the button rectangle grown
    // by 1 at left and top and 2 at right and bottom.
    void DrawSkinCaptionButton(CDC* pDC, CControlBar* pBar, const CRect& rectButton, UINT nGlyph,
                               BOOL bShade, BOOL bLighten, COLORREF clrBackground);
    // The middle line of a splitter, one pixel thick.
    static CRect GetSplitterLine(const CRect& rectSplitter, BYTE type);

    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
    CFont m_fontCaption;
};
