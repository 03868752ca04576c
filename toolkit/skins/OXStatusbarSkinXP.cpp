#include "toolkit/skins/OXStatusbarSkinXP.h"

COXStatusbarSkinXP::COXStatusbarSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}
