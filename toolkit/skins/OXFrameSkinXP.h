// COXFrameSkinXP: the flat "Office XP" look of the frame part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXFrameSkin.h"

class COXSkinXP;

class COXFrameSkinXP : public COXFrameSkin
{
public:
    explicit COXFrameSkinXP(COXSkinXP* pSkin);

protected:
    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
