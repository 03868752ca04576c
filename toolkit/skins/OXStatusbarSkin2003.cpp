#include "toolkit/skins/OXStatusbarSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

COXStatusbarSkin2003::COXStatusbarSkin2003(COXSkin2003* pSkin)
    : COXStatusbarSkinXP(pSkin), m_pSkin2003(pSkin)
{
}
