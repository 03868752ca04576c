// COXFrameSkinXP: the flat "Office XP" look of the frame part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXFrameSkin.h"

class COXSkinXP;

class COXFrameSkinXP : public COXFrameSkin
{
public:
    explicit COXFrameSkinXP(COXSkinXP* pSkin);

    // A one-pixel frame around the window in the skin's frame border colour.
    void DrawFrame(CWnd* pWnd) override;
    // One pixel on every side, the frame DrawFrame draws.
    LPRECT InflateFrameRect(LPRECT lpRect, CWnd* pWnd) override;

protected:
    // DrawFrame into pDC laid out as the window's window device context.
    void PaintFrame(CDC* pDC, CWnd* pWnd);

    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
