// COXShortcutBarSkinXP: the flat "Office XP" look of the shortcut-bar part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXShortcutBarSkin.h"

class COXSkinXP;

class COXShortcutBarSkinXP : public COXShortcutBarSkin
{
public:
    explicit COXShortcutBarSkinXP(COXSkinXP* pSkin);

protected:
    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
