// COXFrameSkinClassic: the system 3D look of the frame part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXFrameSkin.h"

class COXFrameSkinClassic : public COXFrameSkin
{
public:
    COXFrameSkinClassic();
};
