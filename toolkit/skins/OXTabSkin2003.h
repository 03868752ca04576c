// COXTabSkin2003: the "Office 2003" look of the tab part, the XP part with
// the 2003 skin's gradients and theme colours.
#pragma once

#include "toolkit/skins/OXTabSkinXP.h"

class COXSkin2003;

class COXTabSkin2003 : public COXTabSkinXP
{
public:
    explicit COXTabSkin2003(COXSkin2003* pSkin);

    // Gradient tabs: the selected one between the caption gradient's light
    // colour and the dock colour, the others along the toolbar gradient.
    void DrawTabItem(LPDRAWITEMSTRUCT lpDrawItemStruct, CWnd* pTabCtrl) override;
    // The skin's dock background.
    void FillTabBackground(CDC* pDC, const CRect& rect, CWnd* pTabCtrl) override;

protected:
    // The toolbar gradient, light at the page's far side.
    void FillTabBand(CDC* pDC, const CRect& rectBand, BOOL bBottom) override;
    // The strip of the tab control behind the spin, so that the arrows sit
    // on the same band as the tabs.
    void FillSpinBackground(CDC* pDC, const CRect& rectClient, CWnd* pSpinCtrl) override;
    // A filled bar in the frame border colour.
    void DrawTabSeparator(CDC* pDC, const CRect& rectItem) override;

    // The 2003 skin behind m_pSkin, for its gradient operations.
    COXSkin2003* GetSkin2003() const { return m_pSkin2003; }

private:
    COXSkin2003* m_pSkin2003;
};
