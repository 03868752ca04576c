// COXStatusbarSkin: the part that paints a skinned status bar.
#pragma once

#include "framework/Framework.h"

class COXStatusBar;

class COXStatusbarSkin
{
public:
    virtual ~COXStatusbarSkin() = default;
    COXStatusbarSkin(const COXStatusbarSkin&) = delete;
    COXStatusbarSkin& operator=(const COXStatusbarSkin&) = delete;

    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws.
    virtual void OnPaint(COXStatusBar* /*pBar*/) {}
    virtual void FillBackground(CDC* /*pDC*/, COXStatusBar* /*pBar*/) {}
    virtual void DrawPaneBorders(CDC* /*pDC*/, COXStatusBar* /*pBar*/) {}
    virtual void DrawSizeGrip(CDC* /*pDC*/, COXStatusBar* /*pBar*/) {}

protected:
    COXStatusbarSkin() = default;
};
