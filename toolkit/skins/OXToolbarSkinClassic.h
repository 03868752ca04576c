// COXToolbarSkinClassic: the system 3D look of the toolbar part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXToolbarSkin.h"

class COXToolbarSkinClassic : public COXToolbarSkin
{
public:
    COXToolbarSkinClassic();
};
