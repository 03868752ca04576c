/*
 * Holds the geometry and GDI work behind menu items. Layout functions turn an item rectangle and
 * the menu's column widths into image, text and shortcut rectangles; the drawing functions then
 * paint into them. Text passes through one clipped DrawState helper, after the label and shortcut
 * are split at the tab. Two small holder classes tie GDI objects to scopes, so the order of their
 * declarations decides that an object is deselected before it is deleted.
 */
#include "toolkit/skins/OXMenuSkinDrawing.h"

#include <iterator>

namespace OXMenuDrawing {

namespace {

// Black and white serve both as the dither colours of the drag frame and as the exact bit values
// that the mask blit relies on.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Shape of an image: the pattern where the mask is black, the destination
// where it is white ((D xor P) and S) xor P.
constexpr DWORD kRopPatternWhereMaskBlack = 0x00B8074A;
constexpr int kDragFrameSize = 2;
constexpr int kInsertMarkInset = 2;
constexpr int kMarlettWeight = 400;

// Selects a GDI object for the lifetime of the holder and restores the one
// it replaced. Declare it after the object it selects, so that the object is
// deselected before it is deleted.
class CSelected
{
public:
    CSelected(CDC* pDC, HGDIOBJ hObject) : m_hDC(pDC->GetSafeHdc())
    {
        m_hOld = ::SelectObject(m_hDC, hObject);
    }
    ~CSelected() { ::SelectObject(m_hDC, m_hOld); }
    // A copy would restore the old object a second time, at a moment when something else may be
    // selected.
    CSelected(const CSelected&) = delete;
    CSelected& operator=(const CSelected&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// Deletes a GDI object that the drawing made for itself.
class COwnedGdi
{
public:
    // Takes ownership of the handle. Null is accepted and later skipped, so callers can wrap a
    // creation call first and test Get() afterwards.
    explicit COwnedGdi(HGDIOBJ hObject) : m_hObject(hObject) {}
    ~COwnedGdi()
    {
        if (m_hObject != nullptr)
            ::DeleteObject(m_hObject);
    }
    COwnedGdi(const COwnedGdi&) = delete;
    COwnedGdi& operator=(const COwnedGdi&) = delete;
    HGDIOBJ Get() const { return m_hObject; }

private:
    HGDIOBJ m_hObject;
};

// One text drawn through DrawState, clipped to its rectangle.
void DrawStateText(CDC* pDC, const CString& strText, const CRect& rectClip, int x, int y,
                   UINT nFlags)
{
    if (strText.IsEmpty() || rectClip.IsRectEmpty())
        return;
    // IntersectClipRect can only narrow the clipping, so the saved DC state is what brings the
    // caller's region back.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rectClip);
    ::DrawStateA(pDC->GetSafeHdc(), nullptr, nullptr,
                 reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strText)),
                 static_cast<WPARAM>(strText.GetLength()), x, y, rectClip.right - x,
                 rectClip.Height(), nFlags);
    pDC->RestoreDC(nSaved);
}

} // namespace

void SplitItemText(const CString& strText, CString& strLabel, CString& strShortcut)
{
    // Only the first tab splits: "Open\tCtrl+O\tX" gives "Open" and "Ctrl+O\tX". The outputs must
    // not be the input string itself, as it is read again after the label is assigned.
    const int nTab = strText.Find(kShortcutSeparator);
    if (nTab < 0) {
        strLabel = strText;
        strShortcut.Empty();
        return;
    }
    strLabel = strText.Left(nTab);
    strShortcut = strText.Mid(nTab + 1);
}

void CalcTextRects(const int* pDimensions, const COXMenuColumns& columns, const CRect& rectItem,
                   CRect& rectText, CRect& rectShortcut)
{
    // A 20-pixel item with 16-pixel text gets an inset of 2 at top and bottom. Text taller than
    // the item makes the inset negative, and the rectangles then reach past the item.
    const int nVerticalInset = (rectItem.Height() - columns.nTextHeight) / 2;
    rectText.left = rectItem.left + pDimensions[COXMenuSkin::kImageGapLeft] + columns.nImageColumn +
                    pDimensions[COXMenuSkin::kImageGapRight];
    rectText.right = rectText.left + columns.nLabel;
    rectText.top = rectItem.top + nVerticalInset;
    rectText.bottom = rectItem.bottom - nVerticalInset;

    rectShortcut.right = rectItem.right - pDimensions[COXMenuSkin::kShortcutGapRight];
    rectShortcut.left = rectShortcut.right - columns.nShortcut;
    rectShortcut.top = rectText.top;
    rectShortcut.bottom = rectText.bottom;
    // If the label ends at 100 and the shortcut starts at 140, the shortcut moves 20 to the left
    // and starts at 120. If the two overlap, the sign flips and it moves right by half the
    // overlap.
    rectShortcut.OffsetRect(-(rectShortcut.left - rectText.right) / 2, 0);
}

CRect PlaceImage(const COXMenuItemImage& image, const CRect& rectItem, int nLeftGap)
{
    const CSize size = image.GetSize();
    // A 16-pixel image in a 22-pixel item starts 3 pixels below the item's top.
    const CPoint topLeft(rectItem.left + nLeftGap,
                         rectItem.top + (rectItem.Height() - size.cy) / 2);
    return CRect(topLeft, size);
}

void DrawItemText(CDC* pDC, const CString& strText, const CRect& rectText,
                  const CRect& rectShortcut, COLORREF clrText, UINT nStateFlags)
{
    CString strLabel;
    CString strShortcut;
    SplitItemText(strText, strLabel, strShortcut);

    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The label is drawn as prefix text, where "&" marks the mnemonic; the shortcut below is drawn
    // as plain text, where "&" has no such meaning.
    DrawStateText(pDC, strLabel, rectText, rectText.left, rectText.top,
                  DST_PREFIXTEXT | nStateFlags);
    if (!strShortcut.IsEmpty()) {
        CRect rectMeasured(0, 0, 0, 0);
        // DT_CALCRECT only measures and draws nothing. The width is needed because DrawState has
        // no right alignment.
        pDC->DrawText(strShortcut, rectMeasured, DT_CALCRECT | DT_SINGLELINE);
        // With a right edge of 200 and a measured width of 40 the text starts at 160. A shortcut
        // wider than its rectangle starts left of it and loses its beginning to the clipping.
        DrawStateText(pDC, strShortcut, rectShortcut, rectShortcut.right - rectMeasured.Width(),
                      rectShortcut.top, DST_TEXT | nStateFlags);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
}

void DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bBefore)
{
    const int left = rect.left + kInsertMarkInset;
    const int right = rect.right - kInsertMarkInset;
    const int edge = bBefore ? rect.top : rect.bottom;
    const int top = edge - 2;
    const int bottom = edge + 1;
    // With the edge at 20, the long strokes run at y = 19 and 20, and the ends flare out to 18 and
    // 21. The first point is repeated at the end because Polyline does not close a figure.
    const POINT points[] = {
        {left, top},     {left + 1, top + 1},     {right - 1, top + 1},   {right, top},
        {right, bottom}, {right - 1, bottom - 1}, {left + 1, bottom - 1}, {left, bottom},
        {left, top}};
    pDC->Polyline(points, static_cast<int>(std::size(points)));
}

void DrawMarlettGlyph(CDC* pDC, const CRect& rect, LPCSTR pszGlyph, COLORREF clrGlyph)
{
    LOGFONTA logFont = {};
    logFont.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK);
    logFont.lfWeight = kMarlettWeight;
    // The symbol character set makes the font mapper choose a symbol font, in which the character
    // codes stand for glyphs.
    logFont.lfCharSet = SYMBOL_CHARSET;
    lstrcpynA(logFont.lfFaceName, "Marlett", LF_FACESIZE);
    COwnedGdi font(::CreateFontIndirectA(&logFont));
    // Without the font, the glyph's code would show up as a digit in the current font, so nothing
    // is drawn.
    if (font.Get() == nullptr)
        return;
    CSelected selected(pDC, font.Get());
    const COLORREF clrOldText = pDC->SetTextColor(clrGlyph);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectGlyph(rect);
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    pDC->DrawText(pszGlyph, -1, rectGlyph, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
}

BOOL ShowsImage(const COXMenuItemImage& image, UINT nState)
{
    if (!image.HasImage())
        return FALSE;
    return !image.bCheckMark || (nState & ODS_CHECKED) != 0;
}

int ImageIndexFor(const COXMenuItemImage& image, UINT nState)
{
    // Only selection counts here, so a selected disabled item gets its hot index as well.
    // kNoHotImage marks an image without a hot version.
    if ((nState & ODS_SELECTED) != 0 && image.nHotIndex != COXMenuItemImage::kNoHotImage)
        return image.nHotIndex;
    return image.nIndex;
}

void DrawImageState(CDC* pDC, const COXMenuItemImage& image, int nIndex, CPoint point,
                    UINT nStateFlags, HBRUSH hBrush)
{
    // ImageList_GetIcon creates a new icon for the caller, which is why it is destroyed after
    // drawing.
    HICON hIcon = ::ImageList_GetIcon(image.hImageList, nIndex, ILD_NORMAL);
    if (hIcon == nullptr)
        return;
    ::DrawStateA(pDC->GetSafeHdc(), hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, point.x,
                 point.y, 0, 0, DST_ICON | nStateFlags);
    ::DestroyIcon(hIcon);
}

void DrawImageShape(CDC* pDC, const COXMenuItemImage& image, int nIndex, CPoint point,
                    COLORREF clrShape)
{
    const CSize size = image.GetSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    CDC maskDC;
    if (!maskDC.CreateCompatibleDC(pDC))
        return;
    // One bit per pixel is essential: only a monochrome source is translated through the text and
    // background colours in the blit below.
    COwnedGdi mask(::CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    if (mask.Get() == nullptr)
        return;
    {
        CSelected selectedMask(&maskDC, mask.Get());
        // The bitmap was created without initial bits, so its contents are undefined until this
        // fill.
        maskDC.PatBlt(0, 0, size.cx, size.cy, WHITENESS);
        ::ImageList_Draw(image.hImageList, nIndex, maskDC.GetSafeHdc(), 0, 0, ILD_MASK);

        COwnedGdi brush(::CreateSolidBrush(clrShape));
        CSelected selectedBrush(pDC, brush.Get());
        // In a blit from monochrome to colour, 0 bits take the text colour and 1 bits the
        // background colour. With other colours set in the caller's DC, the raster operation would
        // no longer see pure black and white.
        const COLORREF clrOldText = pDC->SetTextColor(kBlack);
        const COLORREF clrOldBk = pDC->SetBkColor(kWhite);
        // For a black mask pixel, ((D xor P) and 0) xor P leaves P, the brush colour. For a white
        // one, (D xor P) xor P leaves D, the untouched destination.
        pDC->BitBlt(point.x, point.y, size.cx, size.cy, &maskDC, 0, 0, kRopPatternWhereMaskBlack);
        pDC->SetBkColor(clrOldBk);
        pDC->SetTextColor(clrOldText);
    }
}

void DrawFilledRect(CDC* pDC, const CRect& rect, COLORREF clrBorder, COLORREF clrFill)
{
    COwnedGdi pen(::CreatePen(PS_SOLID, 1, clrBorder));
    COwnedGdi brush(::CreateSolidBrush(clrFill));
    CSelected selectedPen(pDC, pen.Get());
    CSelected selectedBrush(pDC, brush.Get());
    // Rectangle leaves out the right and bottom edges, so a rectangle from 0 to 10 paints pixels 0
    // to 9, outline included.
    pDC->Rectangle(rect);
}

void FrameSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // FrameRect takes its brush as an argument, so nothing has to be selected into the DC.
    COwnedGdi brush(::CreateSolidBrush(clr));
    ::FrameRect(pDC->GetSafeHdc(), rect, static_cast<HBRUSH>(brush.Get()));
}

void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr)
{
    COwnedGdi pen(::CreatePen(PS_SOLID, 1, clr));
    CSelected selected(pDC, pen.Get());
    // The DC's current position is moved and not put back.
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

void DrawDragFrame(CDC* pDC, const CRect& rect)
{
    // Inverting through the pattern a second time at the same place restores the pixels, so the
    // same call can both show and remove the frame.
    COwnedGdi brush(OXCreateDitherBrush(kBlack, kWhite));
    if (brush.Get() == nullptr)
        return;
    const int w = rect.Width();
    const int h = rect.Height();
    const int s = kDragFrameSize;
    // A frame too small for two borders is not drawn: its strips would overlap
    // and invert each other back.
    if (w < 2 * s || h < 2 * s)
        return;
    CSelected selected(pDC, brush.Get());
    pDC->PatBlt(rect.left, rect.top, w, s, PATINVERT);
    pDC->PatBlt(rect.left, rect.bottom - s, w, s, PATINVERT);
    // The side strips leave out the corners, which would otherwise be inverted twice and vanish. A
    // 20 by 10 frame gets two strips of 20 by 2 and two of 2 by 6.
    pDC->PatBlt(rect.left, rect.top + s, s, h - 2 * s, PATINVERT);
    pDC->PatBlt(rect.right - s, rect.top + s, s, h - 2 * s, PATINVERT);
}

} // namespace OXMenuDrawing
