/*
 * Paints the border, caption, title and close button of a floating frame into its window device
 * context. A full repaint fills the frame first and then calls the caption painter, which ends
 * with the close button. The other two drawing entry points join that chain further down, so a
 * hover change can redraw just the button. Positions are in window coordinates, and the frame's
 * colours are read from the skin at each paint, so the skin must be alive whenever this part
 * draws.
 */
#include "toolkit/skins/OXMiniFrameSkinXP.h"

#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSkinXP.h"

namespace {

// "Tahoma BOLD" at 8.5 points (in tenths of a point).
constexpr int kCaptionFontSize = 85;
constexpr char kCaptionFontFace[] = "Tahoma BOLD";
constexpr int kBorderWidth = 2;
// The caption lies 1 pixel inside the border and ends this far above the
// client area.
constexpr int kCaptionInset = 1;
constexpr int kCaptionGap = 2;
constexpr int kTitleIndent = 3;
// The close button's cross starts this far inside the button's square.
constexpr int kGlyphInset = 4;

// The client area in window coordinates.
CRect GetClientInWindow(CWnd* pFrame, const CRect& rectWindowOnScreen)
{
    // The client rectangle goes to the screen first and then loses the window's origin: a window
    // at 100, 50 whose client area starts at 103, 70 gives left 3 and top 20.
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    pFrame->ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindowOnScreen.left, -rectWindowOnScreen.top);
    return rectClient;
}

BOOL HasSystemMenuItems(CWnd* pFrame)
{
    // FALSE fetches the current menu; TRUE would reset it to the system default.
    HMENU hMenu = ::GetSystemMenu(pFrame->GetSafeHwnd(), FALSE);
    return hMenu != nullptr && ::GetMenuItemCount(hMenu) > 0;
}

// An X two pixels thick in the square of side h.
void DrawCloseGlyph(CDC* pDC, int h, COLORREF clrGlyph)
{
    CPen pen(PS_SOLID, 1, clrGlyph);
    HGDIOBJ hOldPen = pDC->SelectObject(pen.GetSafeHandle());
    // For h = 15 the corners lie at 4 and 10. LineTo() leaves out its end point, so each stroke
    // aims one pixel further to reach row 10.
    CRect g(kGlyphInset, kGlyphInset, h - kGlyphInset - 1, h - kGlyphInset - 1);
    for (int i = 0; i < 2; ++i) {
        pDC->MoveTo(g.left, g.top);
        pDC->LineTo(g.right + 1, g.bottom + 1);
        pDC->MoveTo(g.right, g.top);
        pDC->LineTo(g.left - 1, g.bottom + 1);
        g.OffsetRect(1, 0);
    }
    pDC->SelectObject(hOldPen);
}

BOOL IsLive(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

} // namespace

COXMiniFrameSkinXP::COXMiniFrameSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin)
{
    m_fontCaption.CreatePointFont(kCaptionFontSize, kCaptionFontFace);
}

CRect COXMiniFrameSkinXP::GetFrameCaptionRect(CWnd* pFrame)
{
    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    const CRect rectClient = GetClientInWindow(pFrame, rectWindow);
    // With a window 200 pixels wide and a client area starting at y = 20, the band runs from 3, 3
    // to 197, 18. If the client area starts at y = 5 or higher up, the result is empty and the
    // caption painter draws nothing.
    constexpr int kInset = kBorderWidth + kCaptionInset;
    return CRect(kInset, kInset, rectWindow.Width() - kInset, rectClient.top - kCaptionGap);
}

void COXMiniFrameSkinXP::OnNcPaint(CMiniDockFrameWnd* pFrame)
{
    if (!IsLive(pFrame))
        return;
    CWindowDC dc(pFrame);
    PaintNonClient(&dc, pFrame);
}

BOOL COXMiniFrameSkinXP::OnNcActivate(BOOL /*bActive*/, CMiniDockFrameWnd* /*pFrame*/)
{
    // Default handling would draw the system's own caption over this look, so it is not called.
    // TRUE lets the change of activation go ahead; FALSE would hold back a deactivation.
    return TRUE;
}

void COXMiniFrameSkinXP::DrawFrameCaption(CMiniDockFrameWnd* pFrame)
{
    if (!IsLive(pFrame))
        return;
    CWindowDC dc(pFrame);
    PaintFrameCaption(&dc, pFrame);
}

BOOL COXMiniFrameSkinXP::UpdateCloseButton(CMiniDockFrameWnd* pFrame)
{
    if (!IsLive(pFrame))
        return FALSE;
    CWindowDC dc(pFrame);
    return PaintCloseButton(&dc, pFrame);
}

void COXMiniFrameSkinXP::PaintNonClient(CDC* pDC, CWnd* pFrame)
{
    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    const CRect rectClient = GetClientInWindow(pFrame, rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    const int nSaved = pDC->SaveDC();
    // The fills below cover the whole window rectangle, so the client area is clipped out to keep
    // its contents.
    pDC->ExcludeClipRect(&rectClient);
    const COLORREF clrBorder = m_pSkin->GetFloatingBorderColor();
    pDC->FillSolidRect(&rectWindow, clrBorder);
    rectWindow.DeflateRect(kBorderWidth, kBorderWidth);
    if (!rectWindow.IsRectEmpty()) {
        pDC->FillSolidRect(&rectWindow, m_pSkin->GetFloatingFrameColor());
        // Border-coloured inner corners make the frame look rounded.
        pDC->SetPixel(rectWindow.left, rectWindow.top, clrBorder);
        pDC->SetPixel(rectWindow.right - 1, rectWindow.top, clrBorder);
        pDC->SetPixel(rectWindow.right - 1, rectWindow.bottom - 1, clrBorder);
        pDC->SetPixel(rectWindow.left, rectWindow.bottom - 1, clrBorder);
    }
    // The clipping ends here, and the caption comes last because the fills above also cover its
    // band.
    pDC->RestoreDC(nSaved);
    PaintFrameCaption(pDC, pFrame);
}

void COXMiniFrameSkinXP::PaintFrameCaption(CDC* pDC, CWnd* pFrame)
{
    const CRect rectCaption = GetFrameCaptionRect(pFrame);
    if (rectCaption.IsRectEmpty())
        return;
    const COLORREF clrCaption = m_pSkin->GetFloatingCaptionColor();
    pDC->FillSolidRect(&rectCaption, clrCaption);

    CString strTitle;
    pFrame->GetWindowText(strTitle);
    CRect rectTitle = rectCaption;
    rectTitle.DeflateRect(kTitleIndent, 0);
    HGDIOBJ hOldFont = pDC->SelectObject(m_fontCaption.GetSafeHandle());
    const COLORREF clrOldText = pDC->SetTextColor(m_pSkin->GetCaptionTextColor());
    const COLORREF clrOldBk = pDC->SetBkColor(clrCaption);
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    pDC->DrawText(strTitle, &rectTitle, DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(clrOldBk);
    pDC->SetTextColor(clrOldText);
    pDC->SelectObject(hOldFont);

    // Drawn after the title, so that the button covers the end of a long one.
    PaintCloseButton(pDC, pFrame);
}

BOOL COXMiniFrameSkinXP::PaintCloseButton(CDC* pDC, CWnd* pFrame)
{
    if (!HasSystemMenuItems(pFrame))
        return TRUE;
    const CRect rectCaption = GetFrameCaptionRect(pFrame);
    const int h = rectCaption.Height();
    // The button is a square as high as the caption, so a caption narrower than its height has no
    // room for it.
    if (h <= 0 || rectCaption.Width() < h)
        return TRUE;
    const CRect rectButton(rectCaption.right - h, rectCaption.top, rectCaption.right,
                           rectCaption.bottom);

    // The cursor in window coordinates, those of the caption.
    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ptCursor.Offset(-rectWindow.left, -rectWindow.top);
    const CRect rectHot(rectButton.left, rectButton.top, rectButton.right - 1,
                        rectButton.bottom - 1);
    const BOOL bHot = rectHot.PtInRect(ptCursor);
    // GetKeyState() is negative while the key is down. The pressed look also needs the cursor over
    // the button, so dragging off it brings back the normal look at the next call.
    const BOOL bPressed = bHot && ::GetKeyState(VK_LBUTTON) < 0;

    // The button is composed off screen and copied in one step, so the user never sees the bare
    // background between two looks.
    COXOffscreenBitmap button(pDC, h, h);
    COLORREF clrGlyph = m_pSkin->GetCaptionTextColor();
    if (bHot) {
        clrGlyph = ::GetSysColor(bPressed ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
        CBrush brush(bPressed ? m_pSkin->GetPressedBackgroundColor()
                              : m_pSkin->GetHotBackgroundColor());
        CPen pen(PS_SOLID, 1, m_pSkin->GetHotBorderColor());
        HGDIOBJ hOldBrush = button.GetDC()->SelectObject(brush.GetSafeHandle());
        HGDIOBJ hOldPen = button.GetDC()->SelectObject(pen.GetSafeHandle());
        button.GetDC()->Rectangle(0, 0, h, h);
        // Both objects must leave the context before the end of this block destroys them.
        button.GetDC()->SelectObject(hOldPen);
        button.GetDC()->SelectObject(hOldBrush);
    } else {
        button.GetDC()->FillSolidRect(0, 0, h, h, m_pSkin->GetFloatingCaptionColor());
    }
    DrawCloseGlyph(button.GetDC(), h, clrGlyph);
    pDC->BitBlt(rectButton.left, rectButton.top, h, h, button.GetDC(), 0, 0, SRCCOPY);
    return TRUE;
}
