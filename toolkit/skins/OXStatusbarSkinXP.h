// COXStatusbarSkinXP: the flat "Office XP" look of the status-bar part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXStatusbarSkin.h"

class COXSkinXP;

class COXStatusbarSkinXP : public COXStatusbarSkin
{
public:
    explicit COXStatusbarSkinXP(COXSkinXP* pSkin);

protected:
    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
