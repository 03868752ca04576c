// The 4-pixel drop shadow of the skinned popup menus and of the button frame
// window: the right and bottom strips of a window darken what the screen
// shows under them, fading in near the corner where the window begins.
#pragma once

#include "framework/Framework.h"

#include <vector>

namespace OXMenuShadow {

// Width of each strip.
constexpr int kStripWidth = 4;
// The factor of a pixel that is copied from the screen unchanged.
constexpr int kUnshadowed = 255;
// The factor of a pixel that the shadow leaves alone.
constexpr int kNotShadow = -1;

// Which side of the window faces its popup (or its button) and so has no
// shadow start: none, below, right, left, above.
enum SideCode
{
    kSideNone = 0,
    kSideBelow = 1,
    kSideRight = 2,
    kSideLeft = 3,
    kSideAbove = 4,
};

// The side code of a button frame window's OX_POPUP_* flag (0 for none).
int SideCodeOfPopupSide(UINT nPopupSide);

// The factor (0..255) by which the shadow multiplies the screen pixel at
// (x, y) of a window at rectWindow, kUnshadowed where it copies the pixel as
// it is, kNotShadow outside the strips the side code leaves.
int Factor(const CRect& rectWindow, int nSideCode, int x, int y);

// Reads the screen pixels under the strips of a window (rectWindow in the
// coordinates of pScreenDC): the right strip row by row, then the bottom strip.
void Capture(CDC* pScreenDC, const CRect& rectWindow, std::vector<COLORREF>& pixels);
// Draws the shadow from captured pixels into the window's device context,
// whose origin is the window's top-left corner. Pixels inside rectUndarkened
// (same coordinates as rectWindow) are copied unchanged. Nothing is drawn
// when the pixels do not match the window's size.
void Draw(CDC* pWindowDC, const CRect& rectWindow, int nSideCode,
          const std::vector<COLORREF>& pixels, const CRect& rectUndarkened);
// Capture from the screen and Draw at once.
void DrawFromScreen(CDC* pWindowDC, const CRect& rectScreen, int nSideCode);

} // namespace OXMenuShadow
