/*
 * Does colour arithmetic one channel at a time in int or float, then brings each result back into
 * a byte through ClampChannel. The float functions go through TruncateChannel first, which drops
 * the fraction. The two face colours are read from the system at each call, so they follow a
 * change of the system colours.
 */
#include "toolkit/skins/OXSkinColors.h"

#include <algorithm>

namespace {

constexpr int kDarkFaceOffset = -8;
constexpr int kLightFaceRed = 17;
constexpr int kLightFaceGreen = 12;
constexpr int kLightFaceBlue = 16;

BYTE ClampChannel(int value)
{
    // The clamp must come before the cast: 250 + 17 = 267 gives 255 here, while a bare cast would
    // wrap to 11.
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

// Float to channel: truncated toward zero, then limited to 0..255.
BYTE TruncateChannel(float value)
{
    return ClampChannel(static_cast<int>(value));
}

} // namespace

COLORREF BlendColors(COLORREF c0, COLORREF c1, COLORREF c2, float w0, float w1, float w2)
{
    const auto mix = [&](BYTE a, BYTE b, BYTE c) {
        // With weights 0.7, 0.3 and 0, channels 255, 0 and 0 give about 178.5, cut to 178.
        return TruncateChannel(a * w0 + b * w1 + c * w2);
    };
    return RGB(mix(GetRValue(c0), GetRValue(c1), GetRValue(c2)),
               mix(GetGValue(c0), GetGValue(c1), GetGValue(c2)),
               mix(GetBValue(c0), GetBValue(c1), GetBValue(c2)));
}

COLORREF AdjustColor(COLORREF c, int dRed, int dGreen, int dBlue)
{
    return RGB(ClampChannel(GetRValue(c) + dRed), ClampChannel(GetGValue(c) + dGreen),
               ClampChannel(GetBValue(c) + dBlue));
}

COLORREF ScaleColor(COLORREF c, float fRed, float fGreen, float fBlue)
{
    return RGB(TruncateChannel(GetRValue(c) * fRed), TruncateChannel(GetGValue(c) * fGreen),
               TruncateChannel(GetBValue(c) * fBlue));
}

COLORREF GetDarkFaceColor()
{
    return AdjustColor(::GetSysColor(COLOR_BTNFACE), kDarkFaceOffset);
}

COLORREF GetLightFaceColor()
{
    return AdjustColor(::GetSysColor(COLOR_BTNFACE), kLightFaceRed, kLightFaceGreen,
                       kLightFaceBlue);
}
