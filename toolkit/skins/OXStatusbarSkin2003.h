// COXStatusbarSkin2003: the "Office 2003" look of the status-bar part, the XP part with
// the 2003 skin's gradients and theme colours.
#pragma once

#include "toolkit/skins/OXStatusbarSkinXP.h"

class COXSkin2003;

class COXStatusbarSkin2003 : public COXStatusbarSkinXP
{
public:
    explicit COXStatusbarSkin2003(COXSkin2003* pSkin);

protected:
    // Three bands: a separator-to-light gradient along the top 3 rows, light
    // rows, and a light-to-dark gradient along the bottom 5 rows.
    void FillBarBackground(CDC* pDC, const CRect& rectClient) override;
    // An etched separator at the pane's right edge.
    void DrawPaneBorder(CDC* pDC, const CRect& rectPane) override;
    // Six raised dots in a triangle.
    void DrawGrip(CDC* pDC, const CRect& rectGrip) override;

    // The 2003 skin behind m_pSkin, for its gradient operations.
    COXSkin2003* GetSkin2003() const { return m_pSkin2003; }

private:
    COXSkin2003* m_pSkin2003;
};
