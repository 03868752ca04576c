// COXMiniFrameSkinXP: the flat "Office XP" look of the floating-frame part; it asks its
// skin for every colour. The "Office 2003" skin uses it too, with its own
// colours. It paints the border, the caption band, the title and a flat
// close button with hover and pressed looks.
#pragma once

#include "toolkit/skins/OXMiniFrameSkin.h"

class COXSkinXP;

class COXMiniFrameSkinXP : public COXMiniFrameSkin
{
public:
    explicit COXMiniFrameSkinXP(COXSkinXP* pSkin);

    // A border in the floating border colour with rounded inner corners
    // around a band of the floating frame colour, then the caption.
    void OnNcPaint(CMiniDockFrameWnd* pFrame) override;
    // Paints nothing: the part paints the whole non-client area itself.
    BOOL OnNcActivate(BOOL bActive, CMiniDockFrameWnd* pFrame) override;
    void DrawFrameCaption(CMiniDockFrameWnd* pFrame) override;
    // TRUE for a frame with a system menu (the button is drawn) and for one
    // whose system menu is empty (there is no button to draw).
    BOOL UpdateCloseButton(CMiniDockFrameWnd* pFrame) override;

    // The caption band in window coordinates: inside the 2-pixel border and
    // 1 more pixel at left, top and right, ending 2 pixels above the client area.
    static CRect GetFrameCaptionRect(CWnd* pFrame);

protected:
    // The operations above, drawn into pDC laid out as the frame's window
    // device context.
    void PaintNonClient(CDC* pDC, CWnd* pFrame);
    void PaintFrameCaption(CDC* pDC, CWnd* pFrame);
    BOOL PaintCloseButton(CDC* pDC, CWnd* pFrame);

    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
    // The caption title's font.
    CFont m_fontCaption;
};
