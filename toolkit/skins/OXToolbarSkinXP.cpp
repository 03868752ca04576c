#include "toolkit/skins/OXToolbarSkinXP.h"

COXToolbarSkinXP::COXToolbarSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}
