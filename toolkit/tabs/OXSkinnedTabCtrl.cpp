#include "toolkit/tabs/OXSkinnedTabCtrl.h"

#include "toolkit/skins/OXSkinnedApp.h"
#include "toolkit/skins/OXTabSkinClassic.h"

IMPLEMENT_DYNAMIC(COXSkinnedTabCtrl, CTabCtrl)

BEGIN_MESSAGE_MAP(COXSkinnedTabCtrl, CTabCtrl)
ON_WM_PAINT()
END_MESSAGE_MAP()

COXSkinnedTabCtrl::~COXSkinnedTabCtrl()
{
    // The tab window goes first, so the part can no longer reach the spin
    // member or the classic part while they are taken down.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    if (m_spin.m_hWnd != nullptr && ::IsWindow(m_spin.m_hWnd))
        m_spin.DestroyWindow();
    delete m_pClassicTabSkin;
    m_pClassicTabSkin = nullptr;
}

COXTabSkin* COXSkinnedTabCtrl::GetTabSkin()
{
    return OXGetSkinPart<COXTabSkin, COXTabSkinClassic>(&COXSkin::GetTabSkin, m_pClassicTabSkin);
}

void COXSkinnedTabCtrl::OnPaint()
{
    GetTabSkin()->DrawTabControl(this);
}
