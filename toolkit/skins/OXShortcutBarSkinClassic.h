// COXShortcutBarSkinClassic: the system 3D look of the shortcut-bar part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXShortcutBarSkin.h"

class COXShortcutBarSkinClassic : public COXShortcutBarSkin
{
public:
    COXShortcutBarSkinClassic();
};
