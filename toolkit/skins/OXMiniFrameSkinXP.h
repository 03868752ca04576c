// COXMiniFrameSkinXP: the flat "Office XP" look of the floating-frame part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXMiniFrameSkin.h"

class COXSkinXP;

class COXMiniFrameSkinXP : public COXMiniFrameSkin
{
public:
    explicit COXMiniFrameSkinXP(COXSkinXP* pSkin);

protected:
    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
