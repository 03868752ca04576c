#include "toolkit/skins/OXTabSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

COXTabSkin2003::COXTabSkin2003(COXSkin2003* pSkin) : COXTabSkinXP(pSkin), m_pSkin2003(pSkin) {}
