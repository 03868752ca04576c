#include "toolkit/skins/OXShortcutBarSkinXP.h"

COXShortcutBarSkinXP::COXShortcutBarSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}
