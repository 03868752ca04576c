// COXSkinXP: the "Office XP" skin, a flat look whose colours are blends of the
// system colours, computed afresh at every call so that a change of the system
// colours shows at the next paint.
#pragma once

#include "toolkit/skins/OXSkin.h"

class COXSkinXP : virtual public COXSkin
{
public:
    COXSkinXP();

    virtual COLORREF GetHotBackgroundColor();
    virtual COLORREF GetCheckedBackgroundColor();
    virtual COLORREF GetPressedBackgroundColor();
    virtual COLORREF GetHotBorderColor();
    virtual COLORREF GetMenuBackgroundColor();
    virtual COLORREF GetMenuBorderColor();
    virtual COLORREF GetToolbarBackgroundColor();
    virtual COLORREF GetDockBackgroundColor();
    virtual COLORREF GetInactiveTabTextColor();
    virtual COLORREF GetSeparatorColor();
    virtual COLORREF GetFrameBorderColor();
    virtual COLORREF GetGripperColor();
    virtual COLORREF GetFloatingCaptionColor();
    virtual COLORREF GetCaptionTextColor();
    virtual COLORREF GetFloatingBorderColor();
    virtual COLORREF GetFloatingFrameColor();
    virtual COLORREF GetDisabledTextColor();
    virtual COLORREF GetMenuDisabledTextColor();
    // Paints a flat caption-style button (nGlyph: DFCS_CAPTIONCLOSE,
    // DFCS_CAPTIONMIN or DFCS_CAPTIONRESTORE) at rectButton, a rectangle in
    // pWnd's window coordinates, with its hot and pressed looks taken from the
    // cursor and the mouse capture.
    virtual void DrawCaptionButton(CDC* pDC, const CRect& rectButton, UINT nGlyph, BOOL bShade,
                                   BOOL bLighten, COLORREF clrBackground, CWnd* pWnd);

protected:
    // For a derived skin that fills the nine slots with its own parts.
    struct NoParts
    {
    };
    explicit COXSkinXP(NoParts);

    // The caption button's face where it is neither hot nor pressed, in the
    // button bitmap (origin at the button's top-left).
    using FillButtonFace = void (*)(COXSkinXP* pSkin, CDC* pDC, const CRect& rectButton,
                                    COLORREF clrBackground, CWnd* pWnd);
    void DrawCaptionButtonWith(CDC* pDC, const CRect& rectButton, UINT nGlyph, BOOL bShade,
                               BOOL bLighten, COLORREF clrBackground, CWnd* pWnd,
                               FillButtonFace pfnFillFace);
};

// Copies a bitmap onto a device context, leaving the pixels of the
// transparent colour unchanged (monochrome mask, then XOR, AND, XOR).
void OXTransparentCopy(CDC* pDestDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC,
                       COLORREF clrTransparent);
