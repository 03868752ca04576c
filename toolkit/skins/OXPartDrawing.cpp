/*
 * Holds drawing and measuring helpers for the skin parts, together with queries about the system
 * they run on. The drawing helpers work on a context that belongs to the caller; the line and
 * drag-frame helpers put back the pen or brush they replaced. Upward text is first shortened by
 * the same fitting routine that serves level text, then drawn with a rotated copy of the font. The
 * common controls version is kept after the first query, while the arrow width is measured anew on
 * each call.
 */
#include "toolkit/skins/OXPartDrawing.h"

#include "toolkit/skins/OXSkinXP.h"

#include <shlwapi.h>

#include <algorithm>
#include <atomic>

namespace {

constexpr int kDotSpacing = 4;
constexpr int kUpwardEscapement = 900;
constexpr char kEllipsis[] = "...";
constexpr DWORD kComCtlFallbackVersion = 0x40000;
constexpr DWORD kWindows9xBit = 0x80000000;

// An 8 x 8 pattern of alternate pixels, the halftone of a drag rectangle.
HBRUSH CreateHalftoneBrush()
{
    WORD bits[8];
    // Bitmap rows are aligned to 16 bits, hence one WORD per row. Even rows hold 0x5555 and odd
    // rows 0xAAAA, which shifts the pattern by one pixel.
    for (int i = 0; i < 8; ++i)
        bits[i] = static_cast<WORD>(0x5555 << (i & 1));
    HBITMAP hPattern = ::CreateBitmap(8, 8, 1, 1, bits);
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted at once.
    HBRUSH hBrush = ::CreatePatternBrush(hPattern);
    ::DeleteObject(hPattern);
    return hBrush;
}

DWORD ReadComCtlVersion()
{
    HMODULE hLoaded = nullptr;
    HMODULE hModule = ::GetModuleHandleA("comctl32.dll");
    // hLoaded is set only when this function loads the library itself, so the release at the end
    // never drops a reference that it did not take.
    if (hModule == nullptr)
        hModule = hLoaded = ::LoadLibraryA("comctl32.dll");
    if (hModule == nullptr)
        return kComCtlFallbackVersion;
    DWORD version = kComCtlFallbackVersion;
    auto pfnGetVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(::GetProcAddress(hModule, "DllGetVersion")));
    DLLVERSIONINFO info = {};
    info.cbSize = sizeof(info);
    // The major version goes in the high word and the minor in the low word: 5.82 becomes 0x50052.
    // Versions can thus be compared as plain numbers.
    if (pfnGetVersion != nullptr && SUCCEEDED(pfnGetVersion(&info)))
        version = (info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF);
    if (hLoaded != nullptr)
        ::FreeLibrary(hLoaded);
    return version;
}

} // namespace

COXOffscreenBitmap::COXOffscreenBitmap(CDC* pTargetDC, int nWidth, int nHeight)
{
    // On any early return no bitmap is selected, and the later drawing calls have no pixels to
    // work on.
    if (pTargetDC == nullptr || nWidth <= 0 || nHeight <= 0)
        return;
    if (!m_dc.CreateCompatibleDC(pTargetDC))
        return;
    if (!m_bitmap.CreateCompatibleBitmap(pTargetDC, nWidth, nHeight))
        return;
    m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
}

COXOffscreenBitmap::~COXOffscreenBitmap()
{
    // GDI does not delete a bitmap that is still selected, so the old one goes back before the
    // members are destroyed.
    if (m_pOldBitmap != nullptr)
        m_dc.SelectObject(m_pOldBitmap);
}

void OXDrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOldPen);
}

void OXDrawDotGripper(CDC* pDC, const CRect& rect, BOOL bStacked, COXSkinXP* pSkin)
{
    if (pDC == nullptr || pSkin == nullptr)
        return;
    const COLORREF clrDark = pSkin->GetGripperColor();
    const COLORREF clrLight = ::GetSysColor(COLOR_WINDOW);
    if (bStacked) {
        // The marks repeat every 4 pixels, with two dark rows followed by a light edge one pixel
        // to the right.
        for (int y = rect.top; y <= rect.bottom; y += kDotSpacing) {
            OXDrawLine(pDC, rect.left, y, rect.right, y, clrDark);
            OXDrawLine(pDC, rect.left, y + 1, rect.right, y + 1, clrDark);
            OXDrawLine(pDC, rect.left + 1, y + 2, rect.right + 1, y + 1, clrLight);
            OXDrawLine(pDC, rect.left + 1, y + 2, rect.right + 1, y + 2, clrLight);
        }
        return;
    }
    for (int x = rect.left; x <= rect.right; x += kDotSpacing) {
        OXDrawLine(pDC, x, rect.top, x, rect.bottom, clrDark);
        OXDrawLine(pDC, x + 1, rect.top, x + 1, rect.bottom, clrDark);
        OXDrawLine(pDC, x + 2, rect.top + 1, x + 1, rect.bottom + 1, clrLight);
        OXDrawLine(pDC, x + 2, rect.top + 1, x + 2, rect.bottom + 1, clrLight);
    }
}

void OXDrawDragFrame(CDC* pDC, const CRect& rect, int nThickness)
{
    if (pDC == nullptr || rect.IsRectEmpty() || nThickness <= 0)
        return;
    HBRUSH hBrush = CreateHalftoneBrush();
    HGDIOBJ hOldBrush = pDC->SelectObject(hBrush);
    const int cx = rect.Width();
    const int cy = rect.Height();
    const int t = std::min(nThickness, std::min(cx, cy) / 2 + 1);
    // PATINVERT combines the brush with the pixels by exclusive or, so a second call with the same
    // rectangle and thickness erases the frame.
    pDC->PatBlt(rect.left, rect.top, cx, t, PATINVERT);
    pDC->PatBlt(rect.left, rect.bottom - t, cx, t, PATINVERT);
    if (cy > 2 * t) {
        // The side bands start below the top band and stop above the bottom one, since a corner
        // inverted twice would vanish. In a frame 50 pixels high with t = 4 they are 42 high.
        pDC->PatBlt(rect.left, rect.top + t, t, cy - 2 * t, PATINVERT);
        pDC->PatBlt(rect.right - t, rect.top + t, t, cy - 2 * t, PATINVERT);
    }
    pDC->SelectObject(hOldBrush);
    ::DeleteObject(hBrush);
}

CString OXFitText(CDC* pDC, const CString& strText, int nMaxWidth)
{
    if (nMaxWidth <= 0)
        return CString();
    if (pDC->GetTextExtent(strText).cx <= nMaxWidth)
        return strText;
    const int cxEllipsis = pDC->GetTextExtent(kEllipsis, 3).cx;
    // The longest beginning of the text that still leaves room for "...".
    int nFit = strText.GetLength();
    // With a limit of 50 and an ellipsis 9 wide, characters are dropped until the beginning
    // measures 41 or less. At nFit = 0 only the ellipsis is left, and the test below rejects it if
    // it is too wide by itself.
    while (nFit > 0 && pDC->GetTextExtent(strText, nFit).cx + cxEllipsis > nMaxWidth)
        --nFit;
    if (nFit == 0 && cxEllipsis > nMaxWidth)
        return CString();
    return strText.Left(nFit) + kEllipsis;
}

void OXDrawUpwardText(CDC* pDC, const CString& strText, CFont* pFont, int x, int yStart,
                      int nMaxLength)
{
    if (pDC == nullptr || pFont == nullptr || pFont->GetSafeHandle() == nullptr ||
        strText.IsEmpty())
        return;
    LOGFONT logFont = {};
    pFont->GetLogFont(&logFont);
    COXSavedDC saved(pDC);
    // Measured in the upright font: the rotated one has the same advances.
    pDC->SelectObject(pFont);
    const CString strShown = OXFitText(pDC, strText, nMaxLength);
    if (strShown.IsEmpty())
        return;
    // Escapement and orientation are in tenths of a degree, so 900 turns the text by 90 degrees to
    // run upward from yStart.
    logFont.lfEscapement = kUpwardEscapement;
    logFont.lfOrientation = kUpwardEscapement;
    // Declared after saved, this font is destroyed before it, so it cannot rely on saved to
    // deselect it in time.
    CFont upward;
    if (!upward.CreateFontIndirect(&logFont))
        return;
    pDC->SelectObject(&upward);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(x, yStart, strShown);
    // The rotated font is deselected before it is freed.
    pDC->SelectObject(pFont);
}

DWORD OXGetComCtlVersion()
{
    static std::atomic<DWORD> s_version{0};
    DWORD version = s_version.load();
    // Zero means not read yet. Threads that arrive together may each read the version, but they
    // store the same value.
    if (version == 0) {
        version = ReadComCtlVersion();
        s_version.store(version);
    }
    return version;
}

BOOL OXIsWindows9x()
{
    return (::GetVersion() & kWindows9xBit) != 0;
}

int OXMeasureDropDownArrowWidth()
{
    LOGFONT logFont = {};
    // A positive height asks for the cell height, so the arrow is scaled to the system's menu
    // check mark.
    logFont.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = SYMBOL_CHARSET;
    ::lstrcpynA(logFont.lfFaceName, "Marlett", LF_FACESIZE);
    HFONT hFont = ::CreateFontIndirectA(&logFont);
    HDC hScreen = ::GetDC(nullptr);
    HGDIOBJ hOldFont = ::SelectObject(hScreen, hFont);
    int nWidth = 0;
    // A failed measurement gives a width of 0, so callers must be ready for that value.
    if (!::GetCharWidthA(hScreen, '6', '6', &nWidth))
        nWidth = 0;
    ::SelectObject(hScreen, hOldFont);
    ::ReleaseDC(nullptr, hScreen);
    ::DeleteObject(hFont);
    return nWidth;
}
