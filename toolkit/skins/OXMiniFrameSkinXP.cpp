#include "toolkit/skins/OXMiniFrameSkinXP.h"

COXMiniFrameSkinXP::COXMiniFrameSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}
