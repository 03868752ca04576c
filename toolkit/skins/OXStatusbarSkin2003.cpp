#include "toolkit/skins/OXStatusbarSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

#include <algorithm>

namespace {

constexpr int kTopBandHeight = 3;
constexpr int kBottomBandHeight = 5;
// The separator leaves 2 pixels free at the top and bottom of the pane.
constexpr int kSeparatorInset = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The grip's dots: 2 by 2 pixels, 4 apart, the first 7 pixels into the square.
constexpr int kDotSize = 2;
constexpr int kDotStep = 4;
constexpr int kDotOffset = 7;
constexpr int kDotRows = 3;

} // namespace

COXStatusbarSkin2003::COXStatusbarSkin2003(COXSkin2003* pSkin)
    : COXStatusbarSkinXP(pSkin), m_pSkin2003(pSkin)
{
}

void COXStatusbarSkin2003::FillBarBackground(CDC* pDC, const CRect& rectClient)
{
    COXSkin2003* pSkin = GetSkin2003();
    const COLORREF clrLight = pSkin->GetStatusGradientLight();
    // On a bar lower than the three bands the top band goes first and the
    // bottom band takes what is left; no band reaches outside the bar.
    const int nTop = rectClient.top;
    const int nBottom = rectClient.bottom;
    const int nTopEnd = std::min(nTop + kTopBandHeight, nBottom);
    const int nBottomStart = std::max(nBottom - kBottomBandHeight, nTopEnd);
    const CRect rectTop(rectClient.left, nTop, rectClient.right, nTopEnd);
    const CRect rectMiddle(rectClient.left, nTopEnd, rectClient.right, nBottomStart);
    const CRect rectBottom(rectClient.left, nBottomStart, rectClient.right, nBottom);
    pSkin->GradientFill2(pDC, rectTop, pSkin->GetStatusSeparatorColor(), clrLight, TRUE);
    if (!rectMiddle.IsRectEmpty())
        pDC->FillSolidRect(&rectMiddle, clrLight);
    pSkin->GradientFill2(pDC, rectBottom, clrLight, pSkin->GetStatusGradientDark(), TRUE);
}

void COXStatusbarSkin2003::DrawPaneBorder(CDC* pDC, const CRect& rectPane)
{
    CRect rect(rectPane.right, rectPane.top + kSeparatorInset, rectPane.right + 1,
               rectPane.bottom - kSeparatorInset);
    if (rect.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rect, m_pSkin->GetSeparatorColor());
    rect.OffsetRect(1, 1);
    pDC->FillSolidRect(&rect, kWhite);
}

void COXStatusbarSkin2003::DrawGrip(CDC* pDC, const CRect& rectGrip)
{
    const COLORREF clrLight = ::GetSysColor(COLOR_WINDOW);
    const COLORREF clrDot = m_pSkin->GetGripperColor();
    for (int row = 0; row < kDotRows; ++row) {
        for (int column = 0; column < kDotRows; ++column) {
            if (row + column < kDotRows - 1)
                continue;
            const int x = rectGrip.left + kDotOffset + kDotStep * column;
            const int y = rectGrip.top + kDotOffset + kDotStep * row;
            pDC->FillSolidRect(x, y, kDotSize, kDotSize, clrLight);
            pDC->FillSolidRect(x - 1, y - 1, kDotSize, kDotSize, clrDot);
        }
    }
}
