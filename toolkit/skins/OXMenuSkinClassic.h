// COXMenuSkinClassic: the system 3D look of the menu part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXMenuSkin.h"

class COXMenuSkinClassic : public COXMenuSkin
{
public:
    COXMenuSkinClassic();
};
