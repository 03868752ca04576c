/*
 * Answers which menu skin host is in force, keeps the saved-pixel records of open popup windows
 * and builds the two-colour dither brush. The installed host is one plain global pointer with no
 * lock and no ownership, and a change takes effect at the next OXGetMenuSkinHost call. Popup
 * records are looked up by window handle in a linear search from the newest one, and a handle
 * without a record yields null or FALSE.
 */
#include "toolkit/skins/OXMenuSkinHost.h"

#include <algorithm>

namespace {

COXMenuSkinHost* g_pInstalledHost = nullptr;

// The checkerboard pattern: rows alternate 01010101 and 10101010.
constexpr BYTE kDitherEvenRow = 0x55;
constexpr BYTE kDitherOddRow = 0xAA;
constexpr int kDitherSize = 8;
// A row of a 1-bit DIB is padded to a whole DWORD.
constexpr int kDitherRowBytes = 4;

RGBQUAD Quad(COLORREF c)
{
    return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

} // namespace

CSize COXMenuItemImage::GetSize() const
{
    int cx = 0;
    int cy = 0;
    if (hImageList == nullptr || !::ImageList_GetIconSize(hImageList, &cx, &cy))
        return CSize(0, 0);
    return CSize(cx, cy);
}

COXMenuPopupRecord& COXMenuPopupRecords::Add(HWND hWnd)
{
    m_records.push_front(COXMenuPopupRecord{hWnd, {}});
    return m_records.front();
}

COXMenuPopupRecord* COXMenuPopupRecords::Find(HWND hWnd)
{
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [hWnd](const COXMenuPopupRecord& r) { return r.hWnd == hWnd; });
    return it == m_records.end() ? nullptr : &*it;
}

BOOL COXMenuPopupRecords::Remove(HWND hWnd)
{
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [hWnd](const COXMenuPopupRecord& r) { return r.hWnd == hWnd; });
    if (it == m_records.end())
        return FALSE;
    m_records.erase(it);
    return TRUE;
}

COXMenuPopupRecord* COXMenuPopupRecords::GetFirst()
{
    return m_records.empty() ? nullptr : &m_records.front();
}

COXMenuSkinHost* OXGetMenuSkinHost()
{
    // Built on the first call and kept until the program ends, so callers get a usable host even
    // when none is installed and need no null check.
    static COXMenuSkinHost s_defaultHost;
    return g_pInstalledHost != nullptr ? g_pInstalledHost : &s_defaultHost;
}

void OXSetMenuSkinHost(COXMenuSkinHost* pHost)
{
    g_pInstalledHost = pHost;
}

HBRUSH OXCreateDitherBrush(COLORREF clrFirst, COLORREF clrSecond)
{
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
        BYTE bits[kDitherSize * kDitherRowBytes];
    } dib = {};
    dib.header.biSize = sizeof(dib.header);
    dib.header.biWidth = kDitherSize;
    dib.header.biHeight = kDitherSize;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 1;
    dib.header.biCompression = BI_RGB;
    dib.header.biClrUsed = 2;
    dib.colors[0] = Quad(clrFirst);
    dib.colors[1] = Quad(clrSecond);
    // The first byte of each 4-byte row carries the pixels; the padding stays zero. A 0 bit picks
    // colors[0], so row 0 (0x55) starts with clrFirst and row 1 (0xAA) with clrSecond.
    for (int row = 0; row < kDitherSize; ++row)
        dib.bits[row * kDitherRowBytes] = row % 2 == 0 ? kDitherEvenRow : kDitherOddRow;
    return ::CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
}
