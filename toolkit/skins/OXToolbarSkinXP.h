// COXToolbarSkinXP: the flat "Office XP" look of the toolbar part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXToolbarSkin.h"

class COXSkinXP;

class COXToolbarSkinXP : public COXToolbarSkin
{
public:
    explicit COXToolbarSkinXP(COXSkinXP* pSkin);

protected:
    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
