// COXDockbarSkinClassic: the system 3D look of the dock-bar part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXDockbarSkin.h"

class COXDockbarSkinClassic : public COXDockbarSkin
{
public:
    COXDockbarSkinClassic();
};
