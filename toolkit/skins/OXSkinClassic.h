// COXSkinClassic: the "Classic" skin, the system 3D look.
#pragma once

#include "toolkit/skins/OXSkin.h"

class COXSkinClassic : public COXSkin
{
public:
    COXSkinClassic();
};
