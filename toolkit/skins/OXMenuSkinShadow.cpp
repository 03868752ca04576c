/*
 * Computes and paints a drop shadow by multiplying screen pixels with a factor that depends on
 * their place in two strips, one along the right edge of a window and one along the bottom. Factor
 * holds the geometry; Capture reads the strips into one flat vector, and Draw reads that vector
 * back in the same order, so both must agree on strip order and row layout. Capture has to run
 * while the screen still shows what lies under the window. DrawFromScreen does both steps at once
 * for callers that keep no pixels.
 */
#include "toolkit/skins/OXMenuSkinShadow.h"

#include "toolkit/skins/OXMenuSkin.h"

namespace OXMenuShadow {

namespace {

// The darkest factor of the outermost line, and how much darker each line
// toward the window gets.
constexpr int kBaseFactor = 240;
constexpr int kBaseStep = 15;
// The fade-in near the start of a strip and the corner at its end.
constexpr int kFadeFactor = 243;
constexpr int kFadeStep = 12;
constexpr int kCornerFactor = 252;
constexpr int kCornerStep = 3;

int BaseFactor(int nLine)
{
    // Falls from 240 on the outermost line to 195 on the innermost (240 - 15 * 3).
    return kBaseFactor - kBaseStep * nLine;
}

// nLine counts from the outer edge (0) inward; nStep from the strip's start.
int FadeFactor(int nLine, int nStep)
{
    return (kFadeFactor - kFadeStep * nLine) + (kStripWidth - 1 - nStep) * (3 + 3 * nLine);
}

int CornerFactor(int nLine, int nStep)
{
    return (kCornerFactor - kCornerStep * nLine) - nStep * (3 + 3 * nLine);
}

int RightStripFactor(const CRect& r, int nSideCode, int x, int y)
{
    const int c = r.right - 1 - x;
    // The corner is tested before the strip's start, so on a very short window it wins over the
    // unshadowed rows.
    if (y >= r.bottom - kStripWidth)
        return nSideCode == kSideBelow ? kNotShadow : CornerFactor(c, r.bottom - 1 - y);
    // With the popup above, the strip has full strength from its top row instead of four plain
    // rows and a four-row fade.
    if (nSideCode == kSideAbove)
        return BaseFactor(c);
    if (y < r.top + kStripWidth)
        return kUnshadowed;
    if (y < r.top + 2 * kStripWidth)
        return FadeFactor(c, y - r.top - kStripWidth);
    return BaseFactor(c);
}

int BottomStripFactor(const CRect& r, int nSideCode, int x, int y)
{
    const int nLine = r.bottom - 1 - y;
    if (nSideCode == kSideLeft)
        return BaseFactor(nLine);
    if (x < r.left + kStripWidth)
        return kUnshadowed;
    if (x < r.left + 2 * kStripWidth)
        return FadeFactor(nLine, x - r.left - kStripWidth);
    return BaseFactor(nLine);
}

// The two strips of a window: the right one over the full height, the
// bottom one from the left edge to the right strip.
CRect RightStrip(const CRect& r)
{
    return CRect(r.right - kStripWidth, r.top, r.right, r.bottom);
}

CRect BottomStrip(const CRect& r)
{
    return CRect(r.left, r.bottom - kStripWidth, r.right - kStripWidth, r.bottom);
}

size_t PixelCount(const CRect& r)
{
    // The strips do not overlap: a 100x60 window has 4 * 60 = 240 right pixels and 96 * 4 = 384
    // bottom pixels, 624 in all.
    return static_cast<size_t>(RightStrip(r).Width()) * RightStrip(r).Height() +
           static_cast<size_t>(BottomStrip(r).Width()) * BottomStrip(r).Height();
}

BOOL HasStrips(const CRect& r)
{
    return r.Width() >= kStripWidth && r.Height() >= kStripWidth;
}

COLORREF Darken(COLORREF c, int nFactor)
{
    // MulDiv rounds to the nearest value: a channel of 200 at factor 240 becomes 188, and factor
    // 255 leaves it unchanged.
    return RGB(::MulDiv(GetRValue(c), nFactor, 255), ::MulDiv(GetGValue(c), nFactor, 255),
               ::MulDiv(GetBValue(c), nFactor, 255));
}

// A top-down 32-bit bitmap in a memory context, to move strip pixels in one
// transfer instead of one call per pixel.
class CStripBitmap
{
public:
    CStripBitmap(CDC* pDC, int nWidth, int nHeight) : m_nWidth(nWidth)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = nWidth;
        // A negative height makes row 0 the top row, which Get and Set rely on; 32-bit rows need
        // no padding, so the stride is the width.
        info.bmiHeader.biHeight = -nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<DWORD*>(pBits);
        // m_hOld is set once both the bitmap and the context exist, which is why IsValid tests it
        // alone.
        if (m_hBitmap != nullptr && m_dc.CreateCompatibleDC(pDC))
            m_hOld = m_dc.SelectObject(m_hBitmap);
    }
    ~CStripBitmap()
    {
        // GDI does not delete a bitmap that is still selected, so the old one goes back in first.
        if (m_hOld != nullptr)
            m_dc.SelectObject(m_hOld);
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
    }
    CStripBitmap(const CStripBitmap&) = delete;
    CStripBitmap& operator=(const CStripBitmap&) = delete;

    BOOL IsValid() const { return m_hOld != nullptr; }
    CDC* GetDC() { return &m_dc; }
    COLORREF Get(int x, int y) const
    {
        // The bitmap holds blue in the low byte while a COLORREF holds red there, so red and blue
        // change places here and in Set.
        const DWORD bgrx = m_pBits[y * m_nWidth + x];
        return RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF);
    }
    void Set(int x, int y, COLORREF c)
    {
        m_pBits[y * m_nWidth + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
    int m_nWidth;
};

void CaptureStrip(CDC* pScreenDC, const CRect& strip, std::vector<COLORREF>& pixels)
{
    CStripBitmap bitmap(pScreenDC, strip.Width(), strip.Height());
    // Adds nothing on failure; Capture notices the missing pixels by the total count.
    if (!bitmap.IsValid())
        return;
    // GDI may batch this transfer, so the flush after it must come before the bits are read
    // through the pointer.
    bitmap.GetDC()->BitBlt(0, 0, strip.Width(), strip.Height(), pScreenDC, strip.left, strip.top,
                           SRCCOPY);
    ::GdiFlush();
    for (int y = 0; y < strip.Height(); ++y) {
        for (int x = 0; x < strip.Width(); ++x)
            pixels.push_back(bitmap.Get(x, y));
    }
}

// Draws one strip from its captured pixels (starting at nFirst), only the
// rows (or columns) of the strip that the side code shades.
void DrawStrip(CDC* pWindowDC, const CRect& rectWindow, int nSideCode, const CRect& strip,
               const COLORREF* pPixels, const CRect& rectUndarkened)
{
    CStripBitmap bitmap(pWindowDC, strip.Width(), strip.Height());
    if (!bitmap.IsValid())
        return;
    CRect rectDrawn(0, 0, 0, 0);
    for (int y = 0; y < strip.Height(); ++y) {
        for (int x = 0; x < strip.Width(); ++x) {
            const CPoint point(strip.left + x, strip.top + y);
            int nFactor = Factor(rectWindow, nSideCode, point.x, point.y);
            // The pixels skipped here fill a whole strip or the last four rows of the right one.
            // What remains is a rectangle, so rectDrawn holds no pixel that was left unset.
            if (nFactor == kNotShadow)
                continue;
            if (rectUndarkened.PtInRect(point))
                nFactor = kUnshadowed;
            bitmap.Set(x, y, Darken(pPixels[y * strip.Width() + x], nFactor));
            CRect rectPixel(x, y, x + 1, y + 1);
            rectDrawn.UnionRect(rectDrawn, rectPixel);
        }
    }
    ::GdiFlush();
    if (rectDrawn.IsRectEmpty())
        return;
    // The window's corner is subtracted because the target context starts there, while the strip
    // is in screen coordinates.
    pWindowDC->BitBlt(strip.left - rectWindow.left + rectDrawn.left,
                      strip.top - rectWindow.top + rectDrawn.top, rectDrawn.Width(),
                      rectDrawn.Height(), bitmap.GetDC(), rectDrawn.left, rectDrawn.top, SRCCOPY);
}

} // namespace

int SideCodeOfPopupSide(UINT nPopupSide)
{
    switch (nPopupSide) {
    case OX_POPUP_BELOW:
        return kSideBelow;
    case OX_POPUP_RIGHT:
        return kSideRight;
    case OX_POPUP_LEFT:
        return kSideLeft;
    case OX_POPUP_ABOVE:
        return kSideAbove;
    default:
        return kSideNone;
    }
}

int Factor(const CRect& rectWindow, int nSideCode, int x, int y)
{
    if (!HasStrips(rectWindow) || !rectWindow.PtInRect(CPoint(x, y)))
        return kNotShadow;
    // The right strip includes the corner, so with the popup on the right the corner goes too and
    // the bottom strip stops short of it.
    if (RightStrip(rectWindow).PtInRect(CPoint(x, y)))
        return nSideCode == kSideRight ? kNotShadow : RightStripFactor(rectWindow, nSideCode, x, y);
    if (BottomStrip(rectWindow).PtInRect(CPoint(x, y)))
        return nSideCode == kSideBelow ? kNotShadow
                                       : BottomStripFactor(rectWindow, nSideCode, x, y);
    return kNotShadow;
}

void Capture(CDC* pScreenDC, const CRect& rectWindow, std::vector<COLORREF>& pixels)
{
    pixels.clear();
    if (!HasStrips(rectWindow))
        return;
    pixels.reserve(PixelCount(rectWindow));
    CaptureStrip(pScreenDC, RightStrip(rectWindow), pixels);
    CaptureStrip(pScreenDC, BottomStrip(rectWindow), pixels);
    // All or nothing: one failed strip would shift the offsets that Draw uses, so a partial result
    // is dropped.
    if (pixels.size() != PixelCount(rectWindow))
        pixels.clear();
}

void Draw(CDC* pWindowDC, const CRect& rectWindow, int nSideCode,
          const std::vector<COLORREF>& pixels, const CRect& rectUndarkened)
{
    if (!HasStrips(rectWindow) || pixels.size() != PixelCount(rectWindow))
        return;
    const CRect right = RightStrip(rectWindow);
    const CRect bottom = BottomStrip(rectWindow);
    DrawStrip(pWindowDC, rectWindow, nSideCode, right, pixels.data(), rectUndarkened);
    // Empty when the window is exactly four pixels wide, since the right strip then covers it all.
    if (!bottom.IsRectEmpty()) {
        DrawStrip(pWindowDC, rectWindow, nSideCode, bottom,
                  pixels.data() + static_cast<size_t>(right.Width()) * right.Height(),
                  rectUndarkened);
    }
}

void DrawFromScreen(CDC* pWindowDC, const CRect& rectScreen, int nSideCode)
{
    HDC hScreenDC = ::GetDC(nullptr);
    if (hScreenDC == nullptr)
        return;
    std::vector<COLORREF> pixels;
    {
        CDC screenDC;
        screenDC.Attach(hScreenDC);
        Capture(&screenDC, rectScreen, pixels);
        // The screen context is released, not deleted, so the wrapper must let go of it before its
        // destructor runs.
        screenDC.Detach();
    }
    ::ReleaseDC(nullptr, hScreenDC);
    Draw(pWindowDC, rectScreen, nSideCode, pixels, CRect(0, 0, 0, 0));
}

} // namespace OXMenuShadow
