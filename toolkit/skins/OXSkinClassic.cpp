/*
 * Fills the nine part slots inherited from COXSkin with the classic drawing parts, which are built
 * without arguments because they get no pointer back to the skin; the toolbar part is created
 * twice, so that the two toolbar slots never share one object.
 */
#include "toolkit/skins/OXSkinClassic.h"

#include "toolkit/skins/OXDockbarSkinClassic.h"
#include "toolkit/skins/OXFrameSkinClassic.h"
#include "toolkit/skins/OXMenuSkinClassic.h"
#include "toolkit/skins/OXMiniFrameSkinClassic.h"
#include "toolkit/skins/OXShortcutBarSkinClassic.h"
#include "toolkit/skins/OXStatusbarSkinClassic.h"
#include "toolkit/skins/OXTabSkinClassic.h"
#include "toolkit/skins/OXToolbarSkinClassic.h"

COXSkinClassic::COXSkinClassic()
{
    m_strName = "Classic";
    m_pToolbarSkin = new COXToolbarSkinClassic;
    m_pMenuSkin = new COXMenuSkinClassic;
    m_pToolbarSkin2 = new COXToolbarSkinClassic;
    m_pDockbarSkin = new COXDockbarSkinClassic;
    m_pTabSkin = new COXTabSkinClassic;
    m_pShortcutBarSkin = new COXShortcutBarSkinClassic;
    m_pMiniFrameSkin = new COXMiniFrameSkinClassic;
    m_pStatusbarSkin = new COXStatusbarSkinClassic;
    m_pFrameSkin = new COXFrameSkinClassic;
}
