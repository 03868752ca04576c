// COXDockbarSkinXP: the flat "Office XP" look of the dock-bar part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXDockbarSkin.h"

class COXSkinXP;

class COXDockbarSkinXP : public COXDockbarSkin
{
public:
    explicit COXDockbarSkinXP(COXSkinXP* pSkin);

protected:
    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
