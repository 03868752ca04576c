// COXStatusbarSkinClassic: the system 3D look of the status-bar part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXStatusbarSkin.h"

class COXStatusbarSkinClassic : public COXStatusbarSkin
{
public:
    COXStatusbarSkinClassic();

    // The common control paints panes and texts; the part adds the pane
    // bitmaps.
    void OnPaint(CStatusBar* pBar) override;
};
