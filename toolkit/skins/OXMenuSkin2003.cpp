/*
 * Paints popup menu items and the framed menu-bar button in the gradients and theme colours of the
 * 2003 skin. A normal item gets a flat background and then a gradient band under its image column;
 * a selected, enabled item gets one bordered rectangle instead. Separators reuse the same band.
 * For the button, the popup's frame painting hands a static function to the base class, which
 * calls it back with the part to draw for.
 */
#include "toolkit/skins/OXMenuSkin2003.h"

#include "toolkit/skins/OXMenuSkinDrawing.h"
#include "toolkit/skins/OXSkin2003.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXToolbarSkinXP.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// The band starts this far left of the item, under the popup's border.
constexpr int kBandOverhang = 2;
// The 2003 popup's band reaches this much further down.
constexpr int kPopupBandGrowth = 2;
// A rarely used item's band is darkened to 93 percent.
constexpr float kHiddenBandShare = 0.93f;

BOOL Has(UINT nState, UINT nBit)
{
    return (nState & nBit) != 0;
}

// Weights the colour by 0.93 and black by the remaining 0.07, so a channel of 200 comes out near
// 186.
COLORREF DarkenForHidden(COLORREF c)
{
    return BlendColors(c, kBlack, kHiddenBandShare, 1.0f - kHiddenBandShare);
}

} // namespace

// The base class and the typed member get the same pointer, so the gradient calls here need no
// cast. The class does not delete the skin, which must outlive it.
COXMenuSkin2003::COXMenuSkin2003(COXSkin2003* pSkin) : COXMenuSkinXP(pSkin), m_pSkin2003(pSkin) {}

void COXMenuSkin2003::FillItemBand(CDC* pDC, const CRect& rectItem, UINT nState,
                                   COXBitmapMenu* pMenu)
{
    COLORREF clrLight = m_pSkin2003->GetMenuGradientLight();
    COLORREF clrDark = m_pSkin2003->GetMenuGradientDark();
    if (Has(nState, OXODS_HIDDEN)) {
        clrLight = DarkenForHidden(clrLight);
        clrDark = DarkenForHidden(clrDark);
    }
    // An item starting at x = 2 gets a band from x = 0. The right edge comes from the base class,
    // so the band follows the menu's image column.
    const CRect rectBand(rectItem.left - kBandOverhang, rectItem.top,
                         ImageBandRight(rectItem, pMenu), rectItem.bottom);
    m_pSkin2003->GradientFill2(pDC, rectBand, clrLight, clrDark, FALSE);
}

void COXMenuSkin2003::DrawBackground(CDC* pDC, UINT nState, COXImageInfo* /*pImageInfo*/,
                                     const CRect& rectItem, const CRect& /*rectImage*/,
                                     COXBitmapMenu* pMenu)
{
    // A selected but disabled item fails this test and is painted like an unselected one. The
    // early return leaves out the band, so the highlight spans the whole item.
    if (Has(nState, ODS_SELECTED) && !Has(nState, ODS_DISABLED)) {
        OXMenuDrawing::DrawFilledRect(pDC, rectItem, m_pSkin2003->GetHotBorderColor(),
                                      m_pSkin2003->GetHotBackgroundColor());
        return;
    }
    // The flat fill covers the whole item, so it has to come before the band; in the other order
    // it would wipe the band out.
    pDC->FillSolidRect(rectItem, m_pSkin2003->GetMenuBackgroundColor());
    FillItemBand(pDC, rectItem, nState, pMenu);
}

void COXMenuSkin2003::DrawImage(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                const CRect& rectImage, COXBitmapMenu* /*pMenu*/)
{
    DrawItemImage(pDC, nState, pImageInfo, rectImage, FALSE);
}

void COXMenuSkin2003::DrawSeparator(CDC* pDC, const CRect& rectItem, COXBitmapMenu* pMenu)
{
    pDC->FillSolidRect(rectItem, m_pSkin2003->GetMenuBackgroundColor());
    // State 0 carries no hidden bit, so a separator's band keeps its normal colours even between
    // rarely used items.
    FillItemBand(pDC, rectItem, 0, pMenu);
    const int y = (rectItem.top + rectItem.bottom) / 2;
    OXMenuDrawing::DrawLine(pDC, SeparatorLeft(rectItem, pMenu), y, rectItem.right, y,
                            m_pSkin2003->GetSeparatorColor());
}

void COXMenuSkin2003::FillImageBand(CDC* pDC, const CRect& rect)
{
    CRect rectBand(rect);
    rectBand.bottom += kPopupBandGrowth;
    m_pSkin2003->GradientFill2(pDC, rectBand, m_pSkin2003->GetMenuGradientLight(),
                               m_pSkin2003->GetMenuGradientDark(), FALSE);
}

// Uses the same two colours and the same direction flag as FillFramedButton, so the gap matches
// the button's face. Change the two together.
void COXMenuSkin2003::DrawPopupGap(CDC* pDC, const CRect& rect)
{
    m_pSkin2003->GradientFill2(pDC, rect, m_pSkin2003->GetMenuGradientLight(),
                               m_pSkin2003->GetExpansionGradientDark(), TRUE);
}

void COXMenuSkin2003::FillShadowGap(CDC* /*pDC*/, const CRect& /*rect*/) {}

void COXMenuSkin2003::OnPaintPopupWnd(CWnd* pButtonFrameWnd)
{
    PaintButtonFrameWnd(pButtonFrameWnd, m_pSkin2003->GetMenuBorderColor(), &FillFramedButton);
}

void COXMenuSkin2003::FillFramedButton(COXMenuSkinXP* pPart, CDC* pDC, CWnd* pButtonFrameWnd)
{
    // The cast holds because OnPaintPopupWnd passes this function on behalf of a COXMenuSkin2003;
    // it must not be handed out for another kind of part.
    auto* pThis = static_cast<COXMenuSkin2003*>(pPart);
    const CRect rectButton = FramedButtonRect(pButtonFrameWnd);
    if (rectButton.IsRectEmpty())
        return;
    COXSkin2003* pSkin = pThis->m_pSkin2003;
    // The gradient is painted before the lookups below, so the button still gets its face when its
    // bar or the toolbar part can't be found.
    pSkin->GradientFill2(pDC, rectButton, pSkin->GetMenuGradientLight(),
                         pSkin->GetExpansionGradientDark(), TRUE);

    // The button's image and text over the gradient, as the toolbar part
    // draws them, without the button's own face.
    auto* pFrame = dynamic_cast<COXMenuButtonFrameHost*>(pButtonFrameWnd);
    auto* pToolbarPart = dynamic_cast<COXToolbarSkinXP*>(pSkin->GetToolbarSkin());
    CToolBar* pBar = pFrame != nullptr ? pFrame->GetFramedBar() : nullptr;
    TBBUTTON button = {};
    // A non-null bar implies a non-null frame, so the frame can be used in the message.
    // TB_GETBUTTON returns zero when it fails, and the button then stays a bare gradient.
    if (pToolbarPart == nullptr || pBar == nullptr ||
        !::SendMessageA(pBar->GetSafeHwnd(), TB_GETBUTTON,
                        static_cast<WPARAM>(pFrame->GetFramedButton()),
                        reinterpret_cast<LPARAM>(&button)))
        return;
    pToolbarPart->DrawButton(pDC, button, rectButton, pBar, FALSE);
}
