/*
 * Paints docked bars with system colours and system frame controls, without asking a skin.
 * UpdateCaptionButtons runs the inherited small-caption layout, and the drawing methods take the
 * caption and button rectangles, the active state and the pressed button from the bar's host, so
 * the layout must come before painting. CalcClientRect sets aside the room in the window that the
 * caption occupies. The two caption fonts are created once in the constructor and live as long as
 * the part.
 */
#include "toolkit/skins/OXDockbarSkinClassic.h"

#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSplitterRect.h"

namespace {

constexpr int kClassicButtonGap = 2;
// Font sizes are in tenths of a point, as CreatePointFont expects: 100 is 10 points and 80 is 8.
constexpr int kCaptionPointSize = 100;
constexpr int kSmallCaptionPointSize = 80;
constexpr char kCaptionFace[] = "Arial";
constexpr int kCaptionStrip = 16;
constexpr int kCaptionInset = 2;
constexpr int kTextFarMargin = 6;
// Two raised lines 3 pixels thick whose tops are 4 pixels apart.
constexpr int kGripLineThickness = 3;
constexpr int kGripLineSpacing = 4;
// Both lines with the one-pixel gap between them, 4 + 3 = 7. DrawCaption asks for a gripper this
// thick and fills it exactly.
constexpr int kGripperThickness = kGripLineSpacing + kGripLineThickness;

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

} // namespace

COXDockbarSkinClassic::COXDockbarSkinClassic()
{
    m_nButtonGap = kClassicButtonGap;
    m_fontCaption.CreatePointFont(kCaptionPointSize, kCaptionFace);
    m_fontSmallCaption.CreatePointFont(kSmallCaptionPointSize, kCaptionFace);
}

void COXDockbarSkinClassic::UpdateCaptionButtons(CControlBar* pBar)
{
    LayoutSmallCaption(pBar, *GetCaptionMetric());
}

void COXDockbarSkinClassic::CalcClientRect(CDC* /*pDC*/, CRect& rectWindow, CControlBar* pBar)
{
    ReserveCaptionStrip(rectWindow, pBar, kCaptionStrip);
}

void COXDockbarSkinClassic::DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CControlBar* pBar)
{
    // DrawBorders shrinks the rectangle it is given to the inside of the borders, so it works on a
    // copy and the fill below leaves the borders intact.
    CRect rect = rectWindow;
    pBar->DrawBorders(pDC, rect);
    if (rect.Width() > 0 && rect.Height() > 0)
        pDC->FillSolidRect(rect, Sys(COLOR_BTNFACE));
}

// Has two forms. A title bar is a solid fill with the small font and no gripper; otherwise the
// caption colour goes into the text itself, and a gripper fills the room the text leaves.
void COXDockbarSkinClassic::DrawCaption(CDC* pDC, CControlBar* pBar)
{
    if (!HasDockedCaption(pBar))
        return;
    const COXDockbarSkinHost* pHost = GetHost(pBar);
    const BOOL bActive = pHost->IsActive();
    const BOOL bTitleBar = (GetSizeBarStyle(pBar) & OX_SIZEBAR_TITLEBAR) != 0;
    CRect rectCaption = pHost->GetCaptionRect();
    COLORREF clrText = 0;
    CFont* pFont = nullptr;
    if (bTitleBar) {
        pDC->FillSolidRect(rectCaption, Sys(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        clrText = Sys(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
        pFont = &m_fontSmallCaption;
    } else {
        rectCaption.DeflateRect(kCaptionInset, kCaptionInset);
        clrText = Sys(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        pFont = &m_fontCaption;
    }
    // The returned end of the text is where GetStripGripper starts to look for room, so the text
    // has to be drawn before the gripper.
    const int nTextEnd = DrawStripText(pDC, rectCaption, pBar, pFont, clrText, 0, kTextFarMargin);
    if (bTitleBar)
        return;
    const BOOL bHorizontalDock = IsHorizontalDock(pBar);
    CRect rectGripper =
        GetStripGripper(rectCaption, bHorizontalDock, nTextEnd, 0, kGripperThickness);
    // Long text can use up the strip; the gripper is then left out.
    if (rectGripper.IsRectEmpty())
        return;
    const COLORREF clrLight = Sys(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = Sys(COLOR_BTNSHADOW);
    // With a gripper from x = 10 to 17 in a horizontal dock, the lines cover 10 to 13 and 14 to
    // 17. Light at the top left and shadow at the bottom right make them look raised.
    CRect rectLine = rectGripper;
    if (bHorizontalDock)
        rectLine.right = rectLine.left + kGripLineThickness;
    else
        rectLine.bottom = rectLine.top + kGripLineThickness;
    pDC->Draw3dRect(rectLine, clrLight, clrShadow);
    rectLine.OffsetRect(bHorizontalDock ? kGripLineSpacing : 0,
                        bHorizontalDock ? 0 : kGripLineSpacing);
    pDC->Draw3dRect(rectLine, clrLight, clrShadow);
}

void COXDockbarSkinClassic::DrawFrameButton(CDC* pDC, const CRect& rectButton, UINT nState)
{
    const int cx = rectButton.Width();
    const int cy = rectButton.Height();
    COXOffscreenBitmap offscreen(pDC, cx, cy);
    // Without the bitmap the button is skipped rather than drawn directly.
    if (!offscreen.IsValid())
        return;
    // The bitmap has its own origin, so the button is drawn at (0, 0) and only the copy uses its
    // place on the bar.
    CRect rectLocal(0, 0, cx, cy);
    offscreen.GetDC()->DrawFrameControl(rectLocal, DFC_CAPTION, nState);
    pDC->BitBlt(rectButton.left, rectButton.top, cx, cy, offscreen.GetDC(), 0, 0, SRCCOPY);
}

void COXDockbarSkinClassic::DrawCloseButton(CDC* pDC, CControlBar* pBar)
{
    if (!HasDockedCaption(pBar) || (GetSizeBarStyle(pBar) & OX_SIZEBAR_NOCLOSEBUTTON) != 0)
        return;
    const COXDockbarSkinHost* pHost = GetHost(pBar);
    UINT nState = DFCS_CAPTIONCLOSE;
    if (pHost->GetPressedCaptionButton() == OX_CAPTIONBUTTON_CLOSE)
        nState |= DFCS_PUSHED;
    DrawFrameButton(pDC, pHost->GetCloseButtonRect(), nState);
}

void COXDockbarSkinClassic::DrawExpandButton(CDC* pDC, CControlBar* pBar)
{
    if (!HasDockedCaption(pBar) || (GetSizeBarStyle(pBar) & OX_SIZEBAR_NOEXPANDBUTTON) != 0)
        return;
    COXDockbarSkinHost* pHost = GetHost(pBar);
    // The glyph codes exclude each other, so one is chosen; the inactive and pushed bits are then
    // added to it and may both be set.
    UINT nState = pHost->IsExpanded() ? DFCS_CAPTIONMIN : DFCS_CAPTIONMAX;
    if (!pHost->CanExpand())
        nState |= DFCS_INACTIVE;
    if (pHost->GetPressedCaptionButton() == OX_CAPTIONBUTTON_EXPAND)
        nState |= DFCS_PUSHED;
    DrawFrameButton(pDC, pHost->GetExpandButtonRect(), nState);
}

void COXDockbarSkinClassic::DrawSplitter(CDC* pDC, COXSplitterRect* pSplitter,
                                         CDockBar* /*pDockBar*/)
{
    if (pDC == nullptr || pSplitter == nullptr)
        return;
    const CRect rect = GetSplitterRect(pSplitter);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // Face, highlight, then shadow and frame: a raised bar between two bars.
    const struct
    {
        // Distance from the near edge, or back from the far edge when bFromEnd is set. The far
        // edge is exclusive, so 1 means the last pixel.
        int nOffset;
        BOOL bFromEnd;
        int nColor;
    } lines[] = {{1, FALSE, COLOR_BTNFACE},
                 {2, FALSE, COLOR_BTNHIGHLIGHT},
                 {1, TRUE, COLOR_WINDOWFRAME},
                 {2, TRUE, COLOR_BTNSHADOW}};
    const BOOL bVertical = pSplitter->m_type == OX_SPLITTER_VERT;
    // The order counts on narrow splitters. From 100 to 105 the lines fall on 101, 102, 104 and
    // 103; from 100 to 104 the shadow lands on 102 and replaces the highlight.
    for (const auto& line : lines) {
        if (bVertical) {
            const int x = line.bFromEnd ? rect.right - line.nOffset : rect.left + line.nOffset;
            pDC->FillSolidRect(x, rect.top, 1, rect.Height(), Sys(line.nColor));
        } else {
            const int y = line.bFromEnd ? rect.bottom - line.nOffset : rect.top + line.nOffset;
            pDC->FillSolidRect(rect.left, y, rect.Width(), 1, Sys(line.nColor));
        }
    }
}

void COXDockbarSkinClassic::OnNcPaintDockBar(CDockBar* pDockBar)
{
    // The system paints the frame itself; a region value of 1 stands for the whole non-client
    // area.
    if (pDockBar != nullptr && pDockBar->GetSafeHwnd() != nullptr)
        pDockBar->DefWindowProc(WM_NCPAINT, 1, 0);
}

void COXDockbarSkinClassic::EraseDockBarBackground(CDC* pDC, CDockBar* pDockBar)
{
    CRect rectClient;
    pDockBar->GetClientRect(&rectClient);
    pDC->FillSolidRect(rectClient, Sys(COLOR_BTNFACE));
}
