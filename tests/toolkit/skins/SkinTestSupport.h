// Helpers of the skin tests: a 32-bit memory bitmap to draw into and read
// back, and a 2003 skin that can lose its run-time loaded libraries.
#pragma once

#include "toolkit/skins/OXSkin2003.h"

#include <windows.h>

// A top-down 32-bit DIB selected into a memory context; every pixel starts
// as the fill colour.
class CPixelCanvas
{
public:
    CPixelCanvas(int nWidth, int nHeight, COLORREF clrFill);
    ~CPixelCanvas();
    CPixelCanvas(const CPixelCanvas&) = delete;
    CPixelCanvas& operator=(const CPixelCanvas&) = delete;

    CDC* GetDC() { return &m_dc; }
    COLORREF Pixel(int x, int y) const;

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
    int m_nWidth;
};

// A 2003 skin whose libraries can be dropped, as on a system without them.
class CTestSkin2003 : public COXSkin2003
{
public:
    void DropUxTheme();
    void DropMsimg32();
    BOOL HasGradientFill() const { return m_pfnGradientFill != nullptr; }
};

// The theme's colour of an index, read straight from the system library;
// false when no theme is active.
bool ReadThemeSysColor(int nIndex, COLORREF* pColor);
