#include "toolkit/skins/OXTabSkinXP.h"

COXTabSkinXP::COXTabSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}
