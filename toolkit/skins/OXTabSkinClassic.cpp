/*
 * Hands the tabs, the arrows and the MDI client's border to the window's own processing of the
 * current message through Default, and draws just the workspace edge itself.
 */
#include "toolkit/skins/OXTabSkinClassic.h"

COXTabSkinClassic::COXTabSkinClassic() {}

void COXTabSkinClassic::DrawTabControl(CWnd* pTabCtrl)
{
    // The cast also yields null for a null pointer, so no separate test is needed.
    if (dynamic_cast<COXSkinnedTabHost*>(pTabCtrl) != nullptr)
        pTabCtrl->Default();
}

void COXTabSkinClassic::DrawSpinButton(CWnd* pSpinCtrl)
{
    if (pSpinCtrl != nullptr)
        pSpinCtrl->Default();
}

void COXTabSkinClassic::DrawWorkspaceNonClient(CDC* pDC, const CRect& rectWindow,
                                               COXTabWorkspace* /*pWorkspace*/)
{
    if (pDC != nullptr)
        pDC->Draw3dRect(&rectWindow, ::GetSysColor(COLOR_BTNSHADOW),
                        ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

void COXTabSkinClassic::DrawMDIClientNonClient(CWnd* pTabHost)
{
    if (pTabHost != nullptr)
        pTabHost->Default();
}
