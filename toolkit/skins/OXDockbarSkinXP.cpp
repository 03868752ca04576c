#include "toolkit/skins/OXDockbarSkinXP.h"

COXDockbarSkinXP::COXDockbarSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin)
{
    m_nButtonGap = 3;
}
