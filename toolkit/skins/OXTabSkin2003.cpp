/*
 * Recolours the XP tab part with the 2003 skin's gradients, while the base class keeps the
 * measuring, the composing and the text. Base painting reaches these overrides through virtual
 * calls, and FillSpinBackground goes back into the base's DrawBandAndEdge, which fills the band
 * with FillTabBand from here, so tabs and arrows share one band.
 */
#include "toolkit/skins/OXTabSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

namespace {

// The separator leaves this much of the tab's height free at each end.
constexpr int kSeparatorInset = 3;

} // namespace

// The base constructor already asks the skin for a colour, so pSkin must be non-null and usable by
// then.
COXTabSkin2003::COXTabSkin2003(COXSkin2003* pSkin) : COXTabSkinXP(pSkin), m_pSkin2003(pSkin) {}

void COXTabSkin2003::DrawTabItem(LPDRAWITEMSTRUCT lpDrawItemStruct, CWnd* pTabCtrl)
{
    if (lpDrawItemStruct == nullptr || pTabCtrl == nullptr)
        return;
    COXSkin2003* pSkin = GetSkin2003();
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rect(lpDrawItemStruct->rcItem);
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    // The selected tab runs from the dock colour at the page to the caption
    // gradient's light colour; the others along the toolbar gradient, light
    // at the page.
    const COLORREF clrDock =
        pSkin->HasTheme() ? pSkin->GetDockGradientLight() : ::GetSysColor(COLOR_BTNFACE);
    const COLORREF clrPageSide = bSelected ? clrDock : pSkin->GetToolbarGradientLight();
    const COLORREF clrFarSide =
        bSelected ? pSkin->GetCaptionGradientLight() : pSkin->GetToolbarGradientDark();
    // With tabs at the bottom the page lies above them, so the page-side colour comes first;
    // otherwise it comes last.
    if (HasTabsAtBottom(pTabCtrl))
        pSkin->GradientFill2(pDC, rect, clrPageSide, clrFarSide, TRUE);
    else
        pSkin->GradientFill2(pDC, rect, clrFarSide, clrPageSide, TRUE);
    const COLORREF clrText =
        bSelected ? ::GetSysColor(COLOR_BTNTEXT) : pSkin->GetInactiveTabTextColor();
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    // Transparent, since an opaque text background would cover the gradient.
    DrawTabContent(lpDrawItemStruct, pTabCtrl, TRANSPARENT);
    pDC->SetTextColor(clrOldText);
}

void COXTabSkin2003::FillTabBackground(CDC* pDC, const CRect& rect, CWnd* /*pTabCtrl*/)
{
    pDC->FillSolidRect(&rect, m_pSkin->GetDockBackgroundColor());
}

void COXTabSkin2003::FillTabBand(CDC* pDC, const CRect& rectBand, BOOL bBottom)
{
    COXSkin2003* pSkin = GetSkin2003();
    const COLORREF clrLight = pSkin->GetToolbarGradientLight();
    const COLORREF clrDark = pSkin->GetToolbarGradientDark();
    if (bBottom)
        pSkin->GradientFill2(pDC, rectBand, clrLight, clrDark, TRUE);
    else
        pSkin->GradientFill2(pDC, rectBand, clrDark, clrLight, TRUE);
}

void COXTabSkin2003::FillSpinBackground(CDC* pDC, const CRect& rectClient, CWnd* pSpinCtrl)
{
    HWND hParent = ::GetParent(pSpinCtrl->GetSafeHwnd());
    CWnd* pTabCtrl = hParent != nullptr ? CWnd::FromHandle(hParent) : nullptr;
    FillTabBackground(pDC, rectClient, pTabCtrl);
    if (pTabCtrl == nullptr)
        return;
    // The tab control's client origin in the spin's client coordinates.
    POINT ptOrigin = {0, 0};
    ::MapWindowPoints(hParent, pSpinCtrl->GetSafeHwnd(), &ptOrigin, 1);
    // For a spin at (200, 2) in the tab control the origin maps to (-200, -2), which shifts the
    // band so that the spin shows its own piece of it.
    DrawBandAndEdge(pDC, pTabCtrl, CPoint(ptOrigin));
}

void COXTabSkin2003::DrawTabSeparator(CDC* pDC, const CRect& rectItem)
{
    // One pixel wide. A tab 20 high gets a bar of 14; a height of 6 or less leaves an empty
    // rectangle and no bar.
    const CRect rect(rectItem.right - 1, rectItem.top + kSeparatorInset, rectItem.right,
                     rectItem.bottom - kSeparatorInset);
    if (!rect.IsRectEmpty())
        pDC->FillSolidRect(&rect, m_pSkin->GetFrameBorderColor());
}
