/*
 * Paints toolbars with gradients taken from the 2003 skin, and refines the XP part through its
 * overridable steps. The bar's window is painted in two places, DrawNonClientArea for the border
 * zone and FillBarBackground for the client area; both use the same two colours and the same
 * direction, and both leave a menu bar on the dock strip. Button faces come from a table of looks
 * whose colour names GetLookColor turns into skin colours. The part's own gradients pass through
 * FillGradient, which picks the drawing method for the system.
 */
#include "toolkit/skins/OXToolbarSkin2003.h"

#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSkin2003.h"

namespace {

// A separator's line keeps this far from the ends of its rectangle.
constexpr int kSeparatorInset = 4;
constexpr COLORREF kEtchColor = RGB(255, 255, 255);

} // namespace

// The same skin is handed to the XP part and kept here under its 2003 type. It must outlive this
// part, which reads its colours while drawing.
COXToolbarSkin2003::COXToolbarSkin2003(COXSkin2003* pSkin)
    : COXToolbarSkinXP(pSkin), m_pSkin2003(pSkin)
{
}

BOOL COXToolbarSkin2003::DrawsGradientsLineByLine() const
{
    return OXIsWindows9x();
}

void COXToolbarSkin2003::FillGradient(CDC* pDC, const CRect& rect, COLORREF clrStart,
                                      COLORREF clrEnd, BOOL bVertical)
{
    if (DrawsGradientsLineByLine())
        COXSkin2003::DrawGradientLines(pDC, rect, clrStart, clrEnd, bVertical);
    else
        m_pSkin2003->GradientFill2(pDC, rect, clrStart, clrEnd, bVertical);
}

// The insets place the dots; the final step fixes the thickness at 2 pixels, whatever the
// rectangle's size. With a dock context, a horizontal bar's gripper of (0,0)-(10,26) becomes
// (3,6)-(9,21), then (5,6)-(9,19), and ends as (5,6)-(7,19).
void COXToolbarSkin2003::DrawGripper(CDC* pDC, const CRect& rectGripper, CToolBar* pBar)
{
    if (IsFloating(pBar))
        return;
    const BOOL bDockContext = pBar->m_pDockContext != nullptr;
    CRect rect = rectGripper;
    if (IsHorizontal(pBar)) {
        rect.DeflateRect(2, 6, 2, 5);
        rect.OffsetRect(1, 0);
        if (bDockContext) {
            rect.left += 2;
            rect.bottom -= 2;
        } else if (pBar->GetBarStyle() & CBRS_BORDER_BOTTOM) {
            rect.top -= 2;
            rect.bottom -= 2;
        }
        rect.right = rect.left + 2;
        OXDrawDotGripper(pDC, rect, TRUE, m_pSkin2003);
        return;
    }
    rect.DeflateRect(3, 4, 7, 4);
    rect.OffsetRect(0, 1);
    if (bDockContext)
        rect.left += 2;
    else
        rect.right += 2;
    // On a vertical bar the gripper is a lying strip: (0,0)-(26,10) with a dock context ends as
    // (5,5)-(19,7).
    rect.bottom = rect.top + 2;
    OXDrawDotGripper(pDC, rect, FALSE, m_pSkin2003);
}

void COXToolbarSkin2003::DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CToolBar* pBar)
{
    // The strip or dock colour goes down first over the whole rectangle, because the 2-pixel rim
    // and the four corners of the gradient area keep showing it.
    if (pBar->m_pDockBar == nullptr)
        pDC->FillSolidRect(rectWindow, m_pSkin2003->GetDockBackgroundColor());
    else
        m_pSkin2003->FillDockStrip(pDC, pBar, FALSE, CPoint(-rectWindow.left, -rectWindow.top));
    if (IsMenuBar(pBar))
        return;
    CRect rect = rectWindow;
    rect.DeflateRect(2, 2);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The corners keep the strip's pixels, which rounds the bar.
    const CPoint corners[] = {{rect.left, rect.top},
                              {rect.right - 1, rect.top},
                              {rect.left, rect.bottom - 1},
                              {rect.right - 1, rect.bottom - 1}};
    // Read before the gradient covers them. GetPixel gives CLR_INVALID for a point outside the
    // clip region, and such a corner is not written back.
    COLORREF saved[4];
    for (int i = 0; i < 4; ++i)
        saved[i] = pDC->GetPixel(corners[i]);
    // A horizontal bar runs from light at the top to dark at the bottom, a vertical one across its
    // width. FillBarBackground must use the same direction and colours.
    FillGradient(pDC, rect, m_pSkin2003->GetToolbarGradientLight(),
                 m_pSkin2003->GetToolbarGradientDark(), IsHorizontal(pBar));
    for (int i = 0; i < 4; ++i) {
        if (saved[i] != CLR_INVALID)
            pDC->SetPixel(corners[i], saved[i]);
    }
}

void COXToolbarSkin2003::DrawSeparator(CDC* pDC, const CRect& rectSeparator, CToolBar* /*pBar*/)
{
    CRect line = GetSeparatorLine(rectSeparator);
    if (line.Width() >= line.Height())
        line.DeflateRect(kSeparatorInset, 0);
    else
        line.DeflateRect(0, kSeparatorInset);
    // A separator too short for its insets draws nothing.
    if (line.Width() <= 0 || line.Height() <= 0)
        return;
    pDC->FillSolidRect(line, m_pSkin2003->GetSeparatorColor());
    // The white copy lies one pixel right and down of the first line, which gives the etched look;
    // it is drawn second and so wins where the two overlap.
    line.OffsetRect(1, 1);
    pDC->FillSolidRect(line, kEtchColor);
}

void COXToolbarSkin2003::FillBarBackground(CDC* pDC, CToolBar* pBar)
{
    if (IsMenuBar(pBar)) {
        m_pSkin2003->FillDockStrip(pDC, pBar, TRUE, CPoint(0, 0));
        return;
    }
    // The gradient spans the whole window, so that it continues the one of
    // the non-client area.
    CRect rect;
    // In client coordinates the window's left and top are zero or negative when the bar has a
    // border zone, so the gradient starts outside the client area.
    pBar->GetWindowRect(&rect);
    pBar->ScreenToClient(&rect);
    FillGradient(pDC, rect, m_pSkin2003->GetToolbarGradientLight(),
                 m_pSkin2003->GetToolbarGradientDark(), IsHorizontal(pBar));
}

// The rows must stay in the order of ButtonCase, since the value is used as an index without a
// range check. The two pressed rows name the dark colour first, so their gradient runs opposite to
// the checked and hot ones. The table is static, so the returned reference stays valid.
const COXToolbarSkinXP::ButtonLook& COXToolbarSkin2003::GetButtonLook(ButtonCase nCase) const
{
    using LC = LookColor;
    // Indexed by ButtonCase.
    static const ButtonLook kLooks[] = {
        {Face::None, LC::None, LC::None, LC::None, false, true, false, LC::ButtonText},
        {Face::Frame, LC::HotBorder, LC::PressedGradientDark, LC::PressedGradientLight, false, true,
         false, LC::HighlightText},
        {Face::Frame, LC::HotBorder, LC::PressedGradientDark, LC::PressedGradientLight, false, true,
         false, LC::HighlightText},
        {Face::Frame, LC::HotBorder, LC::CheckedGradientLight, LC::CheckedGradientDark, false,
         false, false, LC::ButtonText},
        {Face::Frame, LC::HotBorder, LC::HotGradientLight, LC::HotGradientDark, false, true, false,
         LC::ButtonText},
        {Face::None, LC::None, LC::None, LC::None, false, true, false, LC::ButtonText},
        {Face::None, LC::None, LC::None, LC::None, false, false, true, LC::DisabledText},
        {Face::None, LC::None, LC::None, LC::None, false, false, false, LC::ButtonText},
    };
    return kLooks[static_cast<int>(nCase)];
}

COLORREF COXToolbarSkin2003::GetLookColor(LookColor color) const
{
    switch (color) {
    case LookColor::HotGradientLight:
        return m_pSkin2003->GetHotGradientLight();
    case LookColor::HotGradientDark:
        return m_pSkin2003->GetHotGradientDark();
    case LookColor::CheckedGradientLight:
        return m_pSkin2003->GetCheckedGradientLight();
    case LookColor::CheckedGradientDark:
        return m_pSkin2003->GetCheckedGradientDark();
    case LookColor::PressedGradientLight:
        return m_pSkin2003->GetPressedGradientLight();
    case LookColor::PressedGradientDark:
        return m_pSkin2003->GetPressedGradientDark();
    default:
        // Colours that are not gradients, such as borders and texts, keep the XP part's answer.
        return COXToolbarSkinXP::GetLookColor(color);
    }
}

void COXToolbarSkin2003::FillButtonFace(CDC* pDC, const CRect& rect, COLORREF clrStart,
                                        COLORREF clrEnd)
{
    FillGradient(pDC, rect, clrStart, clrEnd, TRUE);
}

COLORREF COXToolbarSkin2003::GetHostedRingColor() const
{
    return m_pSkin2003->GetToolbarGradientDark();
}

void COXToolbarSkin2003::FillHostedButton(CDC* pDC, const CRect& rect, HostedFace face)
{
    switch (face) {
    case HostedFace::Hot:
        FillGradient(pDC, rect, m_pSkin2003->GetHotGradientLight(),
                     m_pSkin2003->GetHotGradientDark(), TRUE);
        return;
    // Dark comes first here too, matching the pressed rows of GetButtonLook.
    case HostedFace::Dropped:
        FillGradient(pDC, rect, m_pSkin2003->GetPressedGradientDark(),
                     m_pSkin2003->GetPressedGradientLight(), TRUE);
        return;
    case HostedFace::Normal:
        FillGradient(pDC, rect, m_pSkin2003->GetToolbarGradientLight(),
                     m_pSkin2003->GetToolbarGradientDark(), TRUE);
        return;
    }
}
