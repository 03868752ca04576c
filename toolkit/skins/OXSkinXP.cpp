/*
 * Derives the colours of a flat look from the system colours and paints caption buttons with them.
 * The constructor hands each part a pointer to the skin, through which the part can ask for
 * colours. DrawCaptionButtonWith builds a button in layers: it works out the hot and pressed
 * state, paints a face into a bitmap, lays the system caption glyph over it with OXTransparentCopy
 * and copies the result to the target in one step. Colour methods that use one another call
 * virtually, so an override in a derived skin carries through.
 */
#include "toolkit/skins/OXSkinXP.h"

#include "toolkit/skins/OXDockbarSkinXP.h"
#include "toolkit/skins/OXFrameSkinXP.h"
#include "toolkit/skins/OXMenuSkinXP.h"
#include "toolkit/skins/OXMiniFrameSkinXP.h"
#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXShortcutBarSkinXP.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXStatusbarSkinXP.h"
#include "toolkit/skins/OXTabSkinXP.h"
#include "toolkit/skins/OXToolbarSkinXP.h"

namespace {

constexpr int kSeparatorLighten = 38;
constexpr int kGripperLighten = 32;
constexpr int kFloatingBorderDarken = -9;
// The caption glyph is drawn this much larger on every side, so that the
// glyph's own border falls outside the button.
constexpr int kGlyphOverhang = 2;
constexpr int kShadeLighten = 64;
constexpr int kShadeDarken = -96;

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

COLORREF InvertColor(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// The plain face used by DrawCaptionButton. The rectangle is moved to the origin because pDC is
// the button's own bitmap; the skin and the window are accepted only to match FillButtonFace.
void FillWithBackground(COXSkinXP*, CDC* pDC, const CRect& rectButton, COLORREF clrBackground,
                        CWnd*)
{
    pDC->FillSolidRect(CRect(0, 0, rectButton.Width(), rectButton.Height()), clrBackground);
}

} // namespace

void OXTransparentCopy(CDC* pDestDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC,
                       COLORREF clrTransparent)
{
    CDC maskDC;
    maskDC.CreateCompatibleDC(pDestDC);
    CBitmap mask;
    mask.CreateBitmap(nWidth, nHeight, 1, 1, nullptr);
    CBitmap* pOldMask = maskDC.SelectObject(&mask);
    // The mask is white where the source shows the transparent colour.
    const COLORREF oldBack = pSrcDC->SetBkColor(clrTransparent);
    // Copying colour to monochrome sets a pixel to white where it equals the source's background
    // colour exactly and to black elsewhere, which is why that colour was set to clrTransparent
    // first.
    maskDC.BitBlt(0, 0, nWidth, nHeight, pSrcDC, 0, 0, SRCCOPY);
    pSrcDC->SetBkColor(oldBack);
    // When the monochrome mask is copied to a colour target, its white pixels take the background
    // colour and its black ones the text colour. White and black make the AND below keep or clear
    // whole pixels.
    const COLORREF oldDestBack = pDestDC->SetBkColor(RGB(255, 255, 255));
    const COLORREF oldDestText = pDestDC->SetTextColor(RGB(0, 0, 0));
    // For a target pixel D and a source pixel S the first XOR gives D^S. Where the mask is white
    // the AND keeps it and the last XOR returns D; where it is black the AND gives 0 and the last
    // XOR leaves S.
    pDestDC->BitBlt(x, y, nWidth, nHeight, pSrcDC, 0, 0, SRCINVERT);
    pDestDC->BitBlt(x, y, nWidth, nHeight, &maskDC, 0, 0, SRCAND);
    pDestDC->BitBlt(x, y, nWidth, nHeight, pSrcDC, 0, 0, SRCINVERT);
    pDestDC->SetBkColor(oldDestBack);
    pDestDC->SetTextColor(oldDestText);
    // The mask has to leave the device context before its destructor runs, since GDI does not
    // delete a bitmap that is still selected.
    maskDC.SelectObject(pOldMask);
}

COXSkinXP::COXSkinXP()
{
    m_strName = "Office XP";
    m_pToolbarSkin = new COXToolbarSkinXP(this);
    m_pMenuSkin = new COXMenuSkinXP(this);
    m_pToolbarSkin2 = new COXToolbarSkinXP(this);
    m_pDockbarSkin = new COXDockbarSkinXP(this);
    m_pTabSkin = new COXTabSkinXP(this);
    m_pShortcutBarSkin = new COXShortcutBarSkinXP(this);
    m_pMiniFrameSkin = new COXMiniFrameSkinXP(this);
    m_pStatusbarSkin = new COXStatusbarSkinXP(this);
    m_pFrameSkin = new COXFrameSkinXP(this);
}

// Sets neither the name nor a slot, so a derived skin does not first allocate the XP parts and
// then have to replace them.
COXSkinXP::COXSkinXP(NoParts) {}

COLORREF COXSkinXP::GetHotBackgroundColor()
{
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_HIGHLIGHT), 0.7f, 0.3f);
}

COLORREF COXSkinXP::GetCheckedBackgroundColor()
{
    // The weights add up to 1, so three equal colours would come out unchanged apart from
    // truncation.
    return BlendColors(Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW), Sys(COLOR_HIGHLIGHT), 0.42f, 0.48f,
                       0.1f);
}

COLORREF COXSkinXP::GetPressedBackgroundColor()
{
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_HIGHLIGHT), 0.5f, 0.5f);
}

COLORREF COXSkinXP::GetHotBorderColor()
{
    return Sys(COLOR_HIGHLIGHT);
}

COLORREF COXSkinXP::GetMenuBackgroundColor()
{
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.86f, 0.14f);
}

COLORREF COXSkinXP::GetMenuBorderColor()
{
    return Sys(COLOR_BTNSHADOW);
}

COLORREF COXSkinXP::GetToolbarBackgroundColor()
{
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.16f, 0.84f);
}

COLORREF COXSkinXP::GetDockBackgroundColor()
{
    return Sys(COLOR_BTNFACE);
}

COLORREF COXSkinXP::GetInactiveTabTextColor()
{
    // The uneven offsets darken blue the most: a grey of 128, 128, 128 becomes 120, 116, 106.
    return AdjustColor(Sys(COLOR_GRAYTEXT), -8, -12, -22);
}

COLORREF COXSkinXP::GetSeparatorColor()
{
    return AdjustColor(Sys(COLOR_BTNSHADOW), kSeparatorLighten);
}

COLORREF COXSkinXP::GetFrameBorderColor()
{
    return Sys(COLOR_BTNSHADOW);
}

COLORREF COXSkinXP::GetGripperColor()
{
    return AdjustColor(Sys(COLOR_BTNSHADOW), kGripperLighten);
}

COLORREF COXSkinXP::GetFloatingCaptionColor()
{
    return Sys(COLOR_BTNSHADOW);
}

COLORREF COXSkinXP::GetCaptionTextColor()
{
    return Sys(COLOR_CAPTIONTEXT);
}

COLORREF COXSkinXP::GetFloatingBorderColor()
{
    return AdjustColor(Sys(COLOR_BTNSHADOW), kFloatingBorderDarken);
}

COLORREF COXSkinXP::GetFloatingFrameColor()
{
    // Follows the toolbar background, so a skin that overrides that colour changes the floating
    // frame with it.
    return GetToolbarBackgroundColor();
}

COLORREF COXSkinXP::GetDisabledTextColor()
{
    return Sys(COLOR_GRAYTEXT);
}

COLORREF COXSkinXP::GetMenuDisabledTextColor()
{
    return GetSeparatorColor();
}

void COXSkinXP::DrawCaptionButton(CDC* pDC, const CRect& rectButton, UINT nGlyph, BOOL bShade,
                                  BOOL bLighten, COLORREF clrBackground, CWnd* pWnd)
{
    DrawCaptionButtonWith(pDC, rectButton, nGlyph, bShade, bLighten, clrBackground, pWnd,
                          FillWithBackground);
}

void COXSkinXP::DrawCaptionButtonWith(CDC* pDC, const CRect& rectButton, UINT nGlyph, BOOL bShade,
                                      BOOL bLighten, COLORREF clrBackground, CWnd* pWnd,
                                      FillButtonFace pfnFillFace)
{
    const int cx = rectButton.Width();
    const int cy = rectButton.Height();
    if (pDC == nullptr || cx <= 0 || cy <= 0)
        return;
    COLORREF clrShade = clrBackground;
    if (bShade) {
        // A background channel of 192 becomes 255 when lightened (256 is clamped) and 96 when
        // darkened. bLighten is used up here; left set, it would also invert the glyph further
        // down.
        clrShade = AdjustColor(clrBackground, bLighten ? kShadeLighten : kShadeDarken);
        bLighten = FALSE;
    }

    // Where the mouse is, relative to the window's top-left corner.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // rectButton is in window coordinates, so the cursor must be brought into them before the hit
    // test. Without a window the cursor stays in screen coordinates.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        CRect rectWindow;
        pWnd->GetWindowRect(&rectWindow);
        ptCursor.Offset(-rectWindow.left, -rectWindow.top);
    }
    const BOOL bHot = rectButton.PtInRect(ptCursor);
    // GetCapture reports a capture by whichever window of this thread holds it, not just pWnd.
    const BOOL bPressed = bHot && ::GetCapture() != nullptr;

    COXOffscreenBitmap button(pDC, cx, cy);
    const CRect rectLocal(0, 0, cx, cy);
    // A shaded button gets the plain face even under the mouse, because the shading step at the
    // end looks for pixels of clrBackground.
    if ((bPressed || bHot) && !bShade) {
        CPen pen(PS_SOLID, 1, GetHotBorderColor());
        CBrush brush(bPressed ? GetPressedBackgroundColor() : GetHotBackgroundColor());
        CPen* pOldPen = button.GetDC()->SelectObject(&pen);
        CBrush* pOldBrush = button.GetDC()->SelectObject(&brush);
        button.GetDC()->Rectangle(rectLocal);
        // The old pen and brush go back before the local ones are destroyed at the end of the
        // block.
        button.GetDC()->SelectObject(pOldPen);
        button.GetDC()->SelectObject(pOldBrush);
    } else {
        // The painter gets the button's place in the window, not the local rectangle, so that a
        // face can depend on where the button lies.
        pfnFillFace(this, button.GetDC(), rectButton, clrBackground, pWnd);
    }

    COXOffscreenBitmap glyph(pDC, cx, cy);
    // The bitmap starts out in the button-face colour, which then serves as the transparent
    // colour: pixels still equal to it after the glyph is drawn let the face show through.
    COLORREF clrGlyphBack = ::GetSysColor(COLOR_BTNFACE);
    glyph.GetDC()->FillSolidRect(rectLocal, clrGlyphBack);
    CRect rectGlyph = rectLocal;
    rectGlyph.InflateRect(kGlyphOverhang, kGlyphOverhang);
    glyph.GetDC()->DrawFrameControl(rectGlyph, DFC_CAPTION, nGlyph | DFCS_FLAT);
    // Inverting turns a black glyph white for the pressed or lightened look. The transparent
    // colour has to be inverted along with the bitmap, or the copy would no longer recognise the
    // background: 212, 208, 200 becomes 43, 47, 55.
    if (bPressed || (bLighten && !bHot)) {
        glyph.GetDC()->PatBlt(0, 0, cx, cy, DSTINVERT);
        clrGlyphBack = InvertColor(clrGlyphBack);
    }
    OXTransparentCopy(button.GetDC(), 0, 0, cx, cy, glyph.GetDC(), clrGlyphBack);

    // The finished button is copied over a bitmap filled with clrShade, with clrBackground
    // transparent. Pixels of exactly that colour turn into the shade, and the glyph's other pixels
    // stay as drawn.
    if (bShade) {
        COXOffscreenBitmap shaded(pDC, cx, cy);
        shaded.GetDC()->FillSolidRect(rectLocal, clrShade);
        OXTransparentCopy(shaded.GetDC(), 0, 0, cx, cy, button.GetDC(), clrBackground);
        pDC->BitBlt(rectButton.left, rectButton.top, cx, cy, shaded.GetDC(), 0, 0, SRCCOPY);
    } else {
        pDC->BitBlt(rectButton.left, rectButton.top, cx, cy, button.GetDC(), 0, 0, SRCCOPY);
    }
}
