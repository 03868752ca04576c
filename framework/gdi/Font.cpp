/*
 * Creates fonts and hands each new handle to Attach, so the CFont becomes its owner and a null
 * handle comes back as FALSE. A font is made either straight from the full list of system
 * parameters or from a size in tenths of a point. The second way fills a LOGFONT, converts its
 * height to logical units of the device context, and ends in CreateFontIndirect.
 */
#include "framework/gdi/Font.h"

#include "framework/gdi/DC.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

namespace {

// Tenths of a point per inch.
constexpr int kDecipointsPerInch = 720;

} // namespace

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                       LPCTSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont = {};
    // Zero would select ANSI_CHARSET, so the default character set is asked for explicitly.
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    ::lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    HDC hDC = pDC != nullptr ? pDC->m_hDC : ::GetDC(nullptr);
    // The height in tenths of a point becomes device pixels.
    LOGFONT logFont = *lpLogFont;
    POINT pt = {0,
                ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, kDecipointsPerInch)};
    ::DPtoLP(hDC, &pt, 1);
    // DPtoLP shifts by the origin as well as scaling, so the converted origin is subtracted to
    // leave a pure length.
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    // A negative height means character height, without internal leading. A height of 120 at 96
    // dots per inch gives 96 * 120 / 720 = 16, so -16 when logical units are pixels.
    logFont.lfHeight = -std::abs(pt.y - ptOrg.y);
    // Only the screen context obtained here is released; the caller's stays untouched.
    if (pDC == nullptr)
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&logFont);
}
