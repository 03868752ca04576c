// COXTabSkinClassic: the system 3D look of the tab part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXTabSkin.h"

class COXTabSkinClassic : public COXTabSkin
{
public:
    COXTabSkinClassic();
};
