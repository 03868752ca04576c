/*
 * Lays out and paints the captions, buttons and splitters of docked bars, and the dock bar's own
 * background, with colours and gradients from the skin. UpdateCaptionButtons computes the caption
 * and button rectangles and hands them to the bar's host; the drawing methods read them back, so
 * the layout has to be current before they run. Dock bar painting is split between the non-client
 * and client areas, which pass FillDockStrip their own offsets into one strip.
 */
#include "toolkit/skins/OXDockbarSkin2003.h"

#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSkin2003.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXSplitterRect.h"

namespace {

// CalcClientRect reserves this strip and UpdateCaptionButtons lays the caption out in it, so both
// must use the same value.
constexpr int kCaptionStrip = 24;
constexpr int kStripInset = 2;
// A caption button's glyph area inside its 24 x 24 square.
constexpr int kGlyphInsetLeftTop = 7;
constexpr int kGlyphInsetRightBottom = 6;
// Equals the button size once DrawSkinCaptionButton has grown the 11-pixel glyph area, 11 + 1 + 2
// = 14, so the two buttons touch without overlapping.
constexpr int kExpandButtonShift = 14;
// The band that separates a caption from the bar before it.
constexpr int kSeparatingBand = 2;
constexpr int kTextShiftAlong = 13;
constexpr int kTextShiftAcross = 2;
constexpr int kUpwardTextLeft = 6;
constexpr int kUpwardTextBelowCaption = 2;
constexpr int kSplitterLighten = 38;

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

} // namespace

// The same skin is held twice: the base class sees a COXSkinXP, while m_pSkin2003 keeps the type
// with the gradient operations.
COXDockbarSkin2003::COXDockbarSkin2003(COXSkin2003* pSkin)
    : COXDockbarSkinXP(pSkin), m_pSkin2003(pSkin)
{
}

BOOL COXDockbarSkin2003::DrawsGradientsLineByLine() const
{
    return OXIsWindows9x();
}

// The caption is a strip at the left end in a horizontal dock and across the top otherwise. In a
// vertical dock a 200 x 100 bar gets the caption (0, 2, 200, 26), the close button (183, 9, 194,
// 20) and the expand button (169, 9, 180, 20).
void COXDockbarSkin2003::UpdateCaptionButtons(CControlBar* pBar)
{
    COXDockbarSkinHost* pHost = GetHost(pBar);
    if (pHost == nullptr)
        return;
    const BOOL bHorizontalDock = IsHorizontalDock(pBar);
    CRect rectCaption = GetWindowRectAtOrigin(pBar);
    if (bHorizontalDock)
        rectCaption.DeflateRect(kStripInset, 0);
    else
        rectCaption.DeflateRect(0, kStripInset);
    CRect rectClose(0, 0, 0, 0);
    CRect rectExpand(0, 0, 0, 0);
    if (HasDockedCaption(pBar)) {
        CRect rectSquare;
        if (bHorizontalDock) {
            rectCaption.right = rectCaption.left + kCaptionStrip;
            rectSquare.SetRect(rectCaption.left, rectCaption.top, rectCaption.right,
                               rectCaption.top + kCaptionStrip);
        } else {
            rectCaption.bottom = rectCaption.top + kCaptionStrip;
            rectSquare.SetRect(rectCaption.right - kCaptionStrip, rectCaption.top,
                               rectCaption.right, rectCaption.bottom);
        }
        rectSquare.DeflateRect(kGlyphInsetLeftTop, kGlyphInsetLeftTop, kGlyphInsetRightBottom,
                               kGlyphInsetRightBottom);
        const DWORD dwStyle = GetSizeBarStyle(pBar);
        const BOOL bClose = (dwStyle & OX_SIZEBAR_NOCLOSEBUTTON) == 0;
        if (bClose)
            rectClose = rectSquare;
        if ((dwStyle & OX_SIZEBAR_NOEXPANDBUTTON) == 0) {
            // Without a close button the expand button takes its place; with one it moves away
            // from the corner, down or to the left.
            rectExpand = rectSquare;
            if (bClose)
                rectExpand.OffsetRect(bHorizontalDock ? 0 : -kExpandButtonShift,
                                      bHorizontalDock ? kExpandButtonShift : 0);
        }
    }
    // Runs without a docked caption too: the button rectangles are then empty, and rectCaption is
    // the whole inset window rectangle, which DrawCaption does not paint.
    pHost->SetCaptionLayout(rectCaption, rectClose, rectExpand);
}

void COXDockbarSkin2003::CalcClientRect(CDC* /*pDC*/, CRect& rectWindow, CControlBar* pBar)
{
    ReserveCaptionStrip(rectWindow, pBar, kCaptionStrip);
}

void COXDockbarSkin2003::DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CControlBar* /*pBar*/)
{
    pDC->FillSolidRect(rectWindow, m_pSkin2003->GetDockBackgroundColor());
}

// Compares in screen coordinates. If the dock bar starts at x = 100, a bar at 98 is first and one
// at 300 is not. Without a dock bar or a window the answer is TRUE, so DrawCaption omits the
// separating band.
BOOL COXDockbarSkin2003::IsAtDockBarStart(CControlBar* pBar)
{
    CDockBar* pDockBar = pBar->m_pDockBar;
    if (pDockBar == nullptr || pDockBar->GetSafeHwnd() == nullptr || pBar->GetSafeHwnd() == nullptr)
        return TRUE;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    CRect rectDock;
    pDockBar->GetClientRect(&rectDock);
    pDockBar->ClientToScreen(&rectDock);
    // Docked bars overlap the dock bar's edge by their border.
    return IsHorizontalDock(pBar) ? rectBar.left <= rectDock.left : rectBar.top <= rectDock.top;
}

void COXDockbarSkin2003::DrawCaption(CDC* pDC, CControlBar* pBar)
{
    if (!HasDockedCaption(pBar))
        return;
    const COXDockbarSkinHost* pHost = GetHost(pBar);
    const BOOL bHorizontalDock = IsHorizontalDock(pBar);
    const CRect rectCaption = pHost->GetCaptionRect();
    if (rectCaption.Width() <= 0 || rectCaption.Height() <= 0)
        return;
    const COLORREF clrLight = m_pSkin2003->GetCaptionGradientLight();
    const COLORREF clrDark = m_pSkin2003->GetCaptionGradientDark();
    if (DrawsGradientsLineByLine())
        COXSkin2003::DrawGradientLines(pDC, rectCaption, clrLight, clrDark, !bHorizontalDock);
    else
        m_pSkin2003->GradientFill2(pDC, rectCaption, clrLight, clrDark, !bHorizontalDock);
    // Painted after the gradient, which would otherwise cover the band.
    if (!IsAtDockBarStart(pBar)) {
        const COLORREF clrBand = m_pSkin2003->GetDockBackgroundColor();
        if (bHorizontalDock)
            pDC->FillSolidRect(rectCaption.left, rectCaption.top, kSeparatingBand,
                               rectCaption.Height(), clrBand);
        else
            pDC->FillSolidRect(rectCaption.left, rectCaption.top, rectCaption.Width(),
                               kSeparatingBand, clrBand);
    }
    // Two pixels thick, at the end where the text starts. The caption (0, 2, 200, 26) of a
    // vertical dock gives (3, 8, 5, 20), clear of text that starts at 13; in a horizontal dock the
    // gripper lies along the bottom.
    CRect rectGripper = rectCaption;
    if (bHorizontalDock) {
        rectGripper.DeflateRect(5, 5);
        rectGripper.top = rectGripper.bottom - 2;
    } else {
        rectGripper.DeflateRect(3, 6);
        rectGripper.right = rectGripper.left + 2;
    }
    OXDrawDotGripper(pDC, rectGripper, !bHorizontalDock, m_pSkin2003);
    DrawCaptionText(pDC, pBar, rectCaption);
}

void COXDockbarSkin2003::DrawCaptionText(CDC* pDC, CControlBar* pBar, const CRect& rectCaption)
{
    const CString strText = GetCaptionText(pBar);
    if (strText.IsEmpty())
        return;
    const COXDockbarSkinHost* pHost = GetHost(pBar);
    // The expand button is further from the corner than the close button, so it is the limit when
    // present. With neither button the rectangle is empty and the text may run to the caption's
    // end.
    const BOOL bNoExpand = (GetSizeBarStyle(pBar) & OX_SIZEBAR_NOEXPANDBUTTON) != 0;
    // The button nearest to the text limits it.
    const CRect& rectNearest =
        bNoExpand ? pHost->GetCloseButtonRect() : pHost->GetExpandButtonRect();
    COXSavedDC saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    if (IsHorizontalDock(pBar)) {
        // Selected first so that GetTextMetrics measures the caption font.
        pDC->SelectObject(&m_fontCaption);
        TEXTMETRIC metrics = {};
        pDC->GetTextMetrics(&metrics);
        const int nTop = rectNearest.IsRectEmpty() ? 0 : rectNearest.bottom + 1;
        // The text runs from the bottom up. With the caption's bottom at 100, a font height of 14
        // and a button ending at 32, it starts at 88 and has 88 - 33 = 55 pixels.
        const int nStart = rectCaption.bottom + kUpwardTextBelowCaption - metrics.tmHeight;
        OXDrawUpwardText(pDC, strText, &m_fontCaption, kUpwardTextLeft, nStart, nStart - nTop);
        return;
    }
    CRect rectText = rectCaption;
    rectText.OffsetRect(kTextShiftAlong, kTextShiftAcross);
    // Set after the shift, which moved the right edge as well. A button at 169 ends the text at
    // 168.
    rectText.right = rectNearest.IsRectEmpty() ? rectCaption.right : rectNearest.left - 1;
    if (rectText.Width() <= 0)
        return;
    pDC->SelectObject(&m_fontCaption);
    pDC->DrawText(strText, rectText, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

void COXDockbarSkin2003::DrawCloseButton(CDC* pDC, CControlBar* pBar)
{
    if (!HasDockedCaption(pBar) || (GetSizeBarStyle(pBar) & OX_SIZEBAR_NOCLOSEBUTTON) != 0)
        return;
    // The 2003 button paints the caption gradient behind itself.
    DrawSkinCaptionButton(pDC, pBar, GetHost(pBar)->GetCloseButtonRect(), DFCS_CAPTIONCLOSE, FALSE,
                          FALSE, Sys(COLOR_BTNFACE));
}

void COXDockbarSkin2003::DrawExpandButton(CDC* pDC, CControlBar* pBar)
{
    if (!HasDockedCaption(pBar) || (GetSizeBarStyle(pBar) & OX_SIZEBAR_NOEXPANDBUTTON) != 0)
        return;
    COXDockbarSkinHost* pHost = GetHost(pBar);
    DrawSkinCaptionButton(pDC, pBar, pHost->GetExpandButtonRect(),
                          pHost->IsExpanded() ? DFCS_CAPTIONMIN : DFCS_CAPTIONMAX,
                          !pHost->CanExpand(), FALSE, Sys(COLOR_BTNFACE));
}

void COXDockbarSkin2003::DrawSplitter(CDC* pDC, COXSplitterRect* pSplitter, CDockBar* /*pDockBar*/)
{
    if (pDC == nullptr || pSplitter == nullptr)
        return;
    const CRect rect = GetSplitterRect(pSplitter);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    pDC->FillSolidRect(rect, m_pSkin2003->GetDockBackgroundColor());
    const COLORREF clrLine = m_pSkin2003->HasTheme()
                                 ? m_pSkin2003->GetSplitterColor()
                                 : AdjustColor(Sys(COLOR_BTNSHADOW), kSplitterLighten);
    pDC->FillSolidRect(GetSplitterLine(rect, pSplitter->m_type), clrLine);
}

void COXDockbarSkin2003::PaintDockBarNonClient(CDC* pDC, const CRect& rectWindow,
                                               CDockBar* pDockBar)
{
    // Only the strip needs an offset. OnNcPaintDockBar passes a rectangle at the origin, so the
    // offset is (0, 0) here.
    if (HoldsSizableBar(pDockBar))
        pDC->FillSolidRect(rectWindow, m_pSkin2003->GetDockBackgroundColor());
    else
        m_pSkin2003->FillDockStrip(pDC, pDockBar, FALSE, CPoint(-rectWindow.left, -rectWindow.top));
}

void COXDockbarSkin2003::EraseDockBarBackground(CDC* pDC, CDockBar* pDockBar)
{
    // The strip is laid out in window coordinates; the client area starts
    // at its own offset inside the window.
    CRect rectWindow;
    pDockBar->GetWindowRect(&rectWindow);
    CPoint ptClient(0, 0);
    pDockBar->ClientToScreen(&ptClient);
    // A window at (100, 50) whose client area starts at (102, 52) gives the offset (2, 2), so this
    // fill continues the one in the non-client area.
    m_pSkin2003->FillDockStrip(pDC, pDockBar, FALSE,
                               CPoint(ptClient.x - rectWindow.left, ptClient.y - rectWindow.top));
}
