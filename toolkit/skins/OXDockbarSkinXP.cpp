/*
 * Paints docked bars flat, mixing system colours with border, gripper, separator and dock
 * background colours from the skin. UpdateCaptionButtons runs the inherited layout, and the
 * caption and button methods then paint the rectangles kept by the bar's host. For the dock bar,
 * OnNcPaintDockBar prepares a clipped window context and leaves the fill to the virtual
 * PaintDockBarNonClient, so a derived look replaces just the fill. The skin is held by pointer and
 * is asked while painting, so it must outlive this part.
 */
#include "toolkit/skins/OXDockbarSkinXP.h"

#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSkinXP.h"
#include "toolkit/skins/OXSplitterRect.h"

namespace {

constexpr int kXPButtonGap = 3;
constexpr int kCaptionPointSize = 85;
constexpr char kCaptionFace[] = "Tahoma";
constexpr int kCaptionStrip = 16;
constexpr int kTextFarMargin = 6;
constexpr int kTitleBarIndent = 4;
constexpr int kTitleBarGrow = 3;
// Four one-pixel lines, 2 pixels apart.
constexpr int kGripLines = 4;
constexpr int kGripLineSpacing = 2;
// Four lines and the three gaps between them, 3 * 2 + 1 = 7 pixels.
constexpr int kGripperThickness = (kGripLines - 1) * kGripLineSpacing + 1;

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

} // namespace

COXDockbarSkinXP::COXDockbarSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin)
{
    m_nButtonGap = kXPButtonGap;
    LOGFONT logFont = {};
    // CreatePointFontIndirect reads the height in tenths of a point, so 85 is 8.5 points.
    logFont.lfHeight = kCaptionPointSize;
    logFont.lfWeight = FW_BOLD;
    logFont.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynA(logFont.lfFaceName, kCaptionFace, LF_FACESIZE);
    m_fontCaption.CreatePointFontIndirect(&logFont);
}

COLORREF COXDockbarSkinXP::GetBorderColor()
{
    return m_pSkin->GetFrameBorderColor();
}

void COXDockbarSkinXP::UpdateCaptionButtons(CControlBar* pBar)
{
    LayoutSmallCaption(pBar, *GetCaptionMetric());
}

void COXDockbarSkinXP::CalcClientRect(CDC* /*pDC*/, CRect& rectWindow, CControlBar* pBar)
{
    ReserveCaptionStrip(rectWindow, pBar, kCaptionStrip);
}

void COXDockbarSkinXP::DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CControlBar* /*pBar*/)
{
    pDC->FillSolidRect(rectWindow, Sys(COLOR_BTNFACE));
}

// With the title bar style the caption is a solid fill and text; otherwise it is text followed by
// a gripper in the remaining room.
void COXDockbarSkinXP::DrawCaption(CDC* pDC, CControlBar* pBar)
{
    if (!HasDockedCaption(pBar))
        return;
    const COXDockbarSkinHost* pHost = GetHost(pBar);
    const BOOL bHorizontalDock = IsHorizontalDock(pBar);
    const BOOL bTitleBar = (GetSizeBarStyle(pBar) & OX_SIZEBAR_TITLEBAR) != 0;
    CRect rectCaption = pHost->GetCaptionRect();
    if (bTitleBar) {
        // The title bar takes in the buttons.
        CRect rectFill = rectCaption;
        // A union ignores empty rectangles, so a button the bar lacks does not stretch the fill.
        rectFill |= pHost->GetCloseButtonRect();
        rectFill |= pHost->GetExpandButtonRect();
        rectFill.InflateRect(kTitleBarGrow, kTitleBarGrow);
        // Takes back part of the growth. In a vertical dock a union of (10, 10, 200, 26) grows to
        // (7, 7, 203, 29) and ends as (9, 7, 202, 28).
        rectFill.DeflateRect(bHorizontalDock ? 1 : 2, 0, 1, 1);
        pDC->FillSolidRect(rectFill, Sys(COLOR_INACTIVECAPTION));
        // The text is laid out in the caption rectangle, not in the larger fill that also lies
        // under the buttons.
        DrawStripText(pDC, rectCaption, pBar, &m_fontCaption, Sys(COLOR_CAPTIONTEXT),
                      kTitleBarIndent, kTextFarMargin);
        return;
    }
    if (bHorizontalDock)
        rectCaption.DeflateRect(0, 2);
    else
        rectCaption.DeflateRect(4, 2);
    const int nTextEnd = DrawStripText(pDC, rectCaption, pBar, &m_fontCaption,
                                       Sys(COLOR_WINDOWTEXT), 0, kTextFarMargin);
    const CRect rectGripper =
        GetStripGripper(rectCaption, bHorizontalDock, nTextEnd, 1, kGripperThickness);
    if (rectGripper.IsRectEmpty())
        return;
    const COLORREF clrGripper = m_pSkin->GetGripperColor();
    // Lines fall at offsets 0, 2, 4 and 6, which uses the gripper's 7 pixels exactly.
    for (int i = 0; i < kGripLines; ++i) {
        const int nOffset = i * kGripLineSpacing;
        if (bHorizontalDock)
            pDC->FillSolidRect(rectGripper.left + nOffset, rectGripper.top, 1, rectGripper.Height(),
                               clrGripper);
        else
            pDC->FillSolidRect(rectGripper.left, rectGripper.top + nOffset, rectGripper.Width(), 1,
                               clrGripper);
    }
}

void COXDockbarSkinXP::DrawSkinCaptionButton(CDC* pDC, CControlBar* pBar, const CRect& rectButton,
                                             UINT nGlyph, BOOL bShade, BOOL bLighten,
                                             COLORREF clrBackground)
{
    // Must come before the growth, which would turn an empty rectangle at the origin into a 3 x 3
    // button.
    if (rectButton.IsRectEmpty())
        return;
    CRect rect = rectButton;
    rect.InflateRect(1, 1, 2, 2);
    m_pSkin->DrawCaptionButton(pDC, rect, nGlyph, bShade, bLighten, clrBackground, pBar);
}

void COXDockbarSkinXP::DrawCloseButton(CDC* pDC, CControlBar* pBar)
{
    if (!HasDockedCaption(pBar) || (GetSizeBarStyle(pBar) & OX_SIZEBAR_NOCLOSEBUTTON) != 0)
        return;
    const BOOL bTitleBar = (GetSizeBarStyle(pBar) & OX_SIZEBAR_TITLEBAR) != 0;
    // The background has to match what lies under the button: the title bar fill from DrawCaption,
    // or the button face from DrawNonClientArea.
    DrawSkinCaptionButton(pDC, pBar, GetHost(pBar)->GetCloseButtonRect(), DFCS_CAPTIONCLOSE, FALSE,
                          bTitleBar, Sys(bTitleBar ? COLOR_INACTIVECAPTION : COLOR_BTNFACE));
}

void COXDockbarSkinXP::DrawExpandButton(CDC* pDC, CControlBar* pBar)
{
    if (!HasDockedCaption(pBar) || (GetSizeBarStyle(pBar) & OX_SIZEBAR_NOEXPANDBUTTON) != 0)
        return;
    COXDockbarSkinHost* pHost = GetHost(pBar);
    const BOOL bTitleBar = (GetSizeBarStyle(pBar) & OX_SIZEBAR_TITLEBAR) != 0;
    // A bar that cannot expand still shows the button, with bShade set.
    DrawSkinCaptionButton(pDC, pBar, pHost->GetExpandButtonRect(),
                          pHost->IsExpanded() ? DFCS_CAPTIONMIN : DFCS_CAPTIONMAX,
                          !pHost->CanExpand(), bTitleBar,
                          Sys(bTitleBar ? COLOR_INACTIVECAPTION : COLOR_BTNFACE));
}

// Any type other than OX_SPLITTER_VERT gives a horizontal line. A vertical splitter from 100 to
// 105 has its line at (100 + 105) / 2 = 102, ending at 103.
CRect COXDockbarSkinXP::GetSplitterLine(const CRect& rectSplitter, BYTE type)
{
    if (type == OX_SPLITTER_VERT) {
        const int x = (rectSplitter.left + rectSplitter.right) / 2;
        return CRect(x, rectSplitter.top, x + 1, rectSplitter.bottom);
    }
    const int y = (rectSplitter.top + rectSplitter.bottom) / 2;
    return CRect(rectSplitter.left, y, rectSplitter.right, y + 1);
}

void COXDockbarSkinXP::DrawSplitter(CDC* pDC, COXSplitterRect* pSplitter, CDockBar* /*pDockBar*/)
{
    if (pDC == nullptr || pSplitter == nullptr)
        return;
    const CRect rect = GetSplitterRect(pSplitter);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    pDC->FillSolidRect(rect, Sys(COLOR_BTNFACE));
    // Drawn second, over the fill that covers the whole splitter.
    pDC->FillSolidRect(GetSplitterLine(rect, pSplitter->m_type), m_pSkin->GetSeparatorColor());
}

void COXDockbarSkinXP::OnNcPaintDockBar(CDockBar* pDockBar)
{
    if (pDockBar == nullptr || pDockBar->GetSafeHwnd() == nullptr)
        return;
    CWindowDC dc(pDockBar);
    CRect rectWindow;
    pDockBar->GetWindowRect(&rectWindow);
    CRect rectClient;
    pDockBar->GetClientRect(&rectClient);
    pDockBar->ClientToScreen(&rectClient);
    // Moves the client area into window coordinates and needs the window's screen position, so it
    // must precede the next line, which resets that to the origin. A window at (100, 50) with its
    // client area at (102, 52) gives a client area at (2, 2).
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    COXSavedDC saved(&dc);
    // Cuts the client area out of the clipping, so PaintDockBarNonClient can fill the full window
    // rectangle without touching the bars inside.
    dc.ExcludeClipRect(rectClient);
    PaintDockBarNonClient(&dc, rectWindow, pDockBar);
}

void COXDockbarSkinXP::PaintDockBarNonClient(CDC* pDC, const CRect& rectWindow,
                                             CDockBar* /*pDockBar*/)
{
    pDC->FillSolidRect(rectWindow, m_pSkin->GetDockBackgroundColor());
}

void COXDockbarSkinXP::EraseDockBarBackground(CDC* pDC, CDockBar* pDockBar)
{
    CRect rectClient;
    pDockBar->GetClientRect(&rectClient);
    pDC->FillSolidRect(rectClient, Sys(COLOR_BTNFACE));
}
