#include "toolkit/skins/OXFrameSkinXP.h"

COXFrameSkinXP::COXFrameSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}
