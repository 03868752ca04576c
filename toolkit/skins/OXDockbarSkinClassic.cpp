#include "toolkit/skins/OXDockbarSkinClassic.h"

COXDockbarSkinClassic::COXDockbarSkinClassic()
{
    m_nButtonGap = 2;
}
