#include "toolkit/skins/OXDockbarSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

COXDockbarSkin2003::COXDockbarSkin2003(COXSkin2003* pSkin)
    : COXDockbarSkinXP(pSkin), m_pSkin2003(pSkin)
{
}
