/*
 * Counts the pixels of one exact colour by scanning a rectangle, and prints rectangles as {left,
 * top, right, bottom} for test messages.
 */
#include "tests/toolkit/skins/tabstatus/TabStatusFixtures.h"

int CountPixels(const CPixelCanvas& canvas, const CRect& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            count += canvas.Pixel(x, y) == color ? 1 : 0;
    }
    return count;
}

void PrintTo(const CRect& rect, std::ostream* pStream)
{
    *pStream << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
             << "}";
}
