#include "toolkit/skins/OXShortcutBarSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

COXShortcutBarSkin2003::COXShortcutBarSkin2003(COXSkin2003* pSkin)
    : COXShortcutBarSkinXP(pSkin), m_pSkin2003(pSkin)
{
}
