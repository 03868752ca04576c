// Colour arithmetic shared by the skins and their part drawers. Every channel
// stays within 0..255: sums are limited to 255 and differences to 0.
#pragma once

#include <windows.h>

// Per channel trunc(c0*w0 + c1*w1 + c2*w2), limited to 255. The weights need
// not add up to 1; a black colour with a weight leaves that share dark.
COLORREF BlendColors(COLORREF c0, COLORREF c1, COLORREF c2, float w0, float w1, float w2);
inline COLORREF BlendColors(COLORREF c0, COLORREF c1, float w0, float w1)
{
    return BlendColors(c0, c1, RGB(0, 0, 0), w0, w1, 0.0f);
}

// Adds signed offsets per channel, clamped to 0..255.
COLORREF AdjustColor(COLORREF c, int dRed, int dGreen, int dBlue);
inline COLORREF AdjustColor(COLORREF c, int d)
{
    return AdjustColor(c, d, d, d);
}

// Multiplies each channel by its factor, truncated and limited to 255.
COLORREF ScaleColor(COLORREF c, float fRed, float fGreen, float fBlue);

// The button face 8 darker on every channel (the XP menu's dark band).
COLORREF GetDarkFaceColor();
// The button face plus 17 red, 12 green, 16 blue (the XP status-bar frames).
COLORREF GetLightFaceColor();
