/*
 * Takes the frame's face and border colours from the 2003 skin; the drawing itself is inherited.
 */
#include "toolkit/skins/OXFrameSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

COXFrameSkin2003::COXFrameSkin2003(COXSkin2003* pSkin) : COXFrameSkinXP(pSkin), m_pSkin2003(pSkin)
{
}

COLORREF COXFrameSkin2003::GetFaceColor()
{
    return m_pSkin2003->GetDockBackgroundColor();
}

COLORREF COXFrameSkin2003::GetBorderColor()
{
    return m_pSkin2003->GetFrameBorderColor();
}
