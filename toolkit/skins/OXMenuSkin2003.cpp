#include "toolkit/skins/OXMenuSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

COXMenuSkin2003::COXMenuSkin2003(COXSkin2003* pSkin) : COXMenuSkinXP(pSkin), m_pSkin2003(pSkin) {}
