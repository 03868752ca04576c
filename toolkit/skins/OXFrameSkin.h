// COXFrameSkin: border operations for a window frame (skin slot 9); no
// control of the program asks a skin for this part.
#pragma once

#include "framework/Framework.h"

class COXFrameSkin
{
public:
    virtual ~COXFrameSkin() = default;
    COXFrameSkin(const COXFrameSkin&) = delete;
    COXFrameSkin& operator=(const COXFrameSkin&) = delete;

    // Draws the window's border in its window device context.
    virtual void DrawFrame(CWnd* /*pWnd*/) {}
    // Grows the rectangle by the border the part draws; returns it.
    virtual LPRECT InflateFrameRect(LPRECT lpRect, CWnd* /*pWnd*/) { return lpRect; }
    virtual COLORREF GetFaceColor() { return ::GetSysColor(COLOR_BTNFACE); }
    virtual COLORREF GetBorderColor() { return ::GetSysColor(COLOR_BTNSHADOW); }

protected:
    COXFrameSkin() = default;
};
