// COXMenuSkin2003: the "Office 2003" look of the menu part, the XP part with
// the 2003 skin's gradients and theme colours.
#pragma once

#include "toolkit/skins/OXMenuSkinXP.h"

class COXSkin2003;

class COXMenuSkin2003 : public COXMenuSkinXP
{
public:
    explicit COXMenuSkin2003(COXSkin2003* pSkin);

    void DrawBackground(CDC* pDC, UINT nState, COXImageInfo* pImageInfo, const CRect& rectItem,
                        const CRect& rectImage, COXBitmapMenu* pMenu) override;
    void DrawImage(CDC* pDC, UINT nState, COXImageInfo* pImageInfo, const CRect& rectImage,
                   COXBitmapMenu* pMenu) override;
    void DrawSeparator(CDC* pDC, const CRect& rectItem, COXBitmapMenu* pMenu) override;
    void OnPaintPopupWnd(CWnd* pButtonFrameWnd) override;
    void FillImageBand(CDC* pDC, const CRect& rect) override;
    void DrawPopupGap(CDC* pDC, const CRect& rect) override;
    // The 2003 shadow beside the button is left as the screen showed it.
    void FillShadowGap(CDC* pDC, const CRect& rect) override;

protected:
    // The 2003 skin behind m_pSkin, for its gradient operations.
    COXSkin2003* GetSkin2003() const { return m_pSkin2003; }

private:
    // The image band of an item: a left-to-right menu gradient from 2 pixels
    // left of the item, darker for a rarely used item.
    void FillItemBand(CDC* pDC, const CRect& rectItem, UINT nState, COXBitmapMenu* pMenu);
    // The framed menu-bar button's face: a menu gradient under its image and text.
    static void FillFramedButton(COXMenuSkinXP* pPart, CDC* pDC, CWnd* pButtonFrameWnd);

    COXSkin2003* m_pSkin2003;
};
