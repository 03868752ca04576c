#include "toolkit/skins/OXToolbarSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

COXToolbarSkin2003::COXToolbarSkin2003(COXSkin2003* pSkin)
    : COXToolbarSkinXP(pSkin), m_pSkin2003(pSkin)
{
}
