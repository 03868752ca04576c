// COXToolbarSkin2003: the "Office 2003" look of the toolbar part, the XP part with
// the 2003 skin's gradients and theme colours: dotted grippers, etched
// separators, gradient bars and button faces, and bars in a dock bar drawn
// over the dock strip.
#pragma once

#include "toolkit/skins/OXToolbarSkinXP.h"

class COXSkin2003;

class COXToolbarSkin2003 : public COXToolbarSkinXP
{
public:
    explicit COXToolbarSkin2003(COXSkin2003* pSkin);

    void DrawGripper(CDC* pDC, const CRect& rectGripper, CToolBar* pBar) override;
    void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CToolBar* pBar) override;
    void DrawSeparator(CDC* pDC, const CRect& rectSeparator, CToolBar* pBar) override;
    void FillBarBackground(CDC* pDC, CToolBar* pBar) override;
    // The gradient of the bar shows through a button's face.
    void FillButtonBackground(CDC* /*pDC*/, const CRect& /*rect*/) override {}

protected:
    // The 2003 skin behind m_pSkin, for its gradient operations.
    COXSkin2003* GetSkin2003() const { return m_pSkin2003; }

    const ButtonLook& GetButtonLook(ButtonCase nCase) const override;
    COLORREF GetLookColor(LookColor color) const override;
    // A top-to-bottom gradient from the start to the end colour.
    void FillButtonFace(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrEnd) override;
    COLORREF GetHostedRingColor() const override;
    void FillHostedButton(CDC* pDC, const CRect& rect, HostedFace face) override;

    // TRUE where the system gradient is not to be trusted (Windows 95, 98
    // and Me): the part's own gradients are then drawn line by line.
    virtual BOOL DrawsGradientsLineByLine() const;
    void FillGradient(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrEnd,
                      BOOL bVertical);

private:
    COXSkin2003* m_pSkin2003;
};
