// COXMenuSkinXP: the flat "Office XP" look of the menu part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXMenuSkin.h"

class COXSkinXP;

class COXMenuSkinXP : public COXMenuSkin
{
public:
    explicit COXMenuSkinXP(COXSkinXP* pSkin);

protected:
    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
