// COXMiniFrameSkinClassic: the system 3D look of the floating-frame part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXMiniFrameSkin.h"

class COXMiniFrameSkinClassic : public COXMiniFrameSkin
{
public:
    COXMiniFrameSkinClassic();
};
