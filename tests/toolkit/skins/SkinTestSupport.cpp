/*
 * Draws into a bitmap whose pixels the process can read directly, so that tests can compare exact
 * colours. The canvas constructor fixes the layout that Pixel relies on: 32 bits per pixel, top
 * row first. The remaining code releases libraries held by the 2003 skin and reads a system colour
 * through functions looked up at run time.
 */
#include "tests/toolkit/skins/SkinTestSupport.h"

CPixelCanvas::CPixelCanvas(int nWidth, int nHeight, COLORREF clrFill) : m_nWidth(nWidth)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    // A negative height puts the top row first, so Pixel can index with y * m_nWidth + x.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    m_pBits = static_cast<DWORD*>(pBits);
    m_dc.CreateCompatibleDC(nullptr);
    m_hOld = m_dc.SelectObject(m_hBitmap);
    m_dc.FillSolidRect(0, 0, nWidth, nHeight, clrFill);
    ::GdiFlush();
}

CPixelCanvas::~CPixelCanvas()
{
    m_dc.SelectObject(m_hOld);
    ::DeleteObject(m_hBitmap);
}

COLORREF CPixelCanvas::Pixel(int x, int y) const
{
    ::GdiFlush();
    const DWORD bgrx = m_pBits[y * m_nWidth + x];
    // The bitmap keeps red in bits 16 to 23, COLORREF in bits 0 to 7: 0x000AC81E becomes RGB(10,
    // 200, 30).
    return RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF);
}

void CTestSkin2003::DropUxTheme()
{
    if (m_uxTheme.m_hModule != nullptr)
        ::FreeLibrary(m_uxTheme.m_hModule);
    m_uxTheme.m_hModule = nullptr;
}

void CTestSkin2003::DropMsimg32()
{
    if (m_hMsimg32 != nullptr)
        ::FreeLibrary(m_hMsimg32);
    m_hMsimg32 = nullptr;
    // This pointer leads into the library just freed and must go with it; HasGradientFill then
    // reports false.
    m_pfnGradientFill = nullptr;
}

bool ReadThemeSysColor(int nIndex, COLORREF* pColor)
{
    HMODULE hModule = ::LoadLibraryA("UxTheme.dll");
    if (hModule == nullptr)
        return false;
    using OpenProc = HANDLE(WINAPI*)(HWND, LPCWSTR);
    using ColorProc = COLORREF(WINAPI*)(HANDLE, int);
    using CloseProc = HRESULT(WINAPI*)(HANDLE);
    auto open = reinterpret_cast<OpenProc>(
        reinterpret_cast<void*>(::GetProcAddress(hModule, "OpenThemeData")));
    auto color = reinterpret_cast<ColorProc>(
        reinterpret_cast<void*>(::GetProcAddress(hModule, "GetThemeSysColor")));
    auto close = reinterpret_cast<CloseProc>(
        reinterpret_cast<void*>(::GetProcAddress(hModule, "CloseThemeData")));
    bool found = false;
    if (open != nullptr && color != nullptr && close != nullptr) {
        if (HANDLE hTheme = open(nullptr, L"button")) {
            *pColor = color(hTheme, nIndex);
            close(hTheme);
            found = true;
        }
    }
    ::FreeLibrary(hModule);
    return found;
}
