#include "toolkit/skins/OXFrameSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

COXFrameSkin2003::COXFrameSkin2003(COXSkin2003* pSkin) : COXFrameSkinXP(pSkin), m_pSkin2003(pSkin)
{
}
