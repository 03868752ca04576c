// COXTabSkinXP: the flat "Office XP" look of the tab part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXTabSkin.h"

class COXSkinXP;

class COXTabSkinXP : public COXTabSkin
{
public:
    explicit COXTabSkinXP(COXSkinXP* pSkin);

protected:
    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
