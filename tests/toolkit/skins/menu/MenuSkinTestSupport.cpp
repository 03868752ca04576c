/*
 * Helper code for the menu skin tests. A fake host registers itself with the toolkit on
 * construction and deregisters on destruction, so skin code that asks for the host gets fixed
 * column widths. Solid-colour image lists give icons whose pixels are known in advance. The canvas
 * functions then scan a rectangle pixel by pixel, taking its right and bottom edges as exclusive,
 * and report a mismatch, a count or a horizontal extent.
 */
#include "tests/toolkit/skins/menu/MenuSkinTestSupport.h"

#include <gtest/gtest.h>

CFakeMenuHost::CFakeMenuHost()
{
    m_columns.nImageColumn = 16;
    m_columns.nLabel = 60;
    m_columns.nShortcut = 30;
    m_columns.nTextHeight = 13;
    OXSetMenuSkinHost(this);
}

CFakeMenuHost::~CFakeMenuHost()
{
    OXSetMenuSkinHost(nullptr);
}

COXBitmapMenu* CFakeMenuHost::Menu()
{
    // The address of this static is a unique, non-null value that stays the same for the whole
    // run. No menu object lies behind it, so it must not be dereferenced.
    static int s_token;
    return reinterpret_cast<COXBitmapMenu*>(&s_token);
}

CSolidImages::CSolidImages(std::initializer_list<COLORREF> colors)
{
    m_list.Create(kSize, kSize, ILC_COLOR24 | ILC_MASK, static_cast<int>(colors.size()), 0);
    HDC hScreen = ::GetDC(nullptr);
    for (COLORREF color : colors) {
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kSize, kSize);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        // The previous object is kept so that the bitmap can be selected out again before the
        // image list reads it and before it is deleted.
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        HBRUSH hBrush = ::CreateSolidBrush(color);
        RECT rect = {0, 0, kSize, kSize};
        ::FillRect(hDC, &rect, hBrush);
        ::DeleteObject(hBrush);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        // Magenta marks the transparent pixels; the squares have none.
        ::ImageList_AddMasked(m_list.GetSafeHandle(), hBitmap, RGB(255, 0, 255));
        ::DeleteObject(hBitmap);
    }
    ::ReleaseDC(nullptr, hScreen);
}

CSolidImages::~CSolidImages()
{
    m_list.DeleteImageList();
}

std::string Hex(COLORREF c)
{
    char text[16];
    // A COLORREF holds red in its lowest byte, so the digits read blue, green, red: RGB(1, 2, 3)
    // gives 030201.
    wsprintfA(text, "%06lX", static_cast<unsigned long>(c));
    return text;
}

::testing::AssertionResult AllPixels(const CPixelCanvas& canvas, const CRect& rect,
                                     COLORREF expected)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (canvas.Pixel(x, y) != expected) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << Hex(canvas.Pixel(x, y))
                       << ", expected " << Hex(expected);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

int CountPixels(const CPixelCanvas& canvas, const CRect& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            count += canvas.Pixel(x, y) == color ? 1 : 0;
    }
    return count;
}

std::pair<int, int> ColumnSpan(const CPixelCanvas& canvas, const CRect& rect, COLORREF color)
{
    int left = -1;
    int right = -1;
    for (int x = rect.left; x < rect.right; ++x) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            // One match settles a column. Columns run left to right, so the first hit fixes left
            // and the latest hit is the rightmost so far.
            if (canvas.Pixel(x, y) == color) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    return {left, right};
}
