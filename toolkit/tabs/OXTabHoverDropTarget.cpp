/*
 * Hit-tests the strip during a drag and activates a newly entered tab, while refusing every drop.
 */
#include "toolkit/tabs/OXTabHoverDropTarget.h"

DROPEFFECT COXTabHoverDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject,
                                              DWORD dwKeyState, CPoint point)
{
    m_nHoveredTab = -1;
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT COXTabHoverDropTarget::OnDragOver(CWnd* pWnd, COleDataObject*, DWORD, CPoint point)
{
    CTabCtrl* pStrip = GetStrip(pWnd);
    if (pStrip == nullptr)
        return DROPEFFECT_NONE;
    TCHITTESTINFO hit = {};
    hit.pt = point;
    const int nTab = pStrip->HitTest(&hit);
    // A tab is remembered only if its activation succeeds, so a refused one is tried again on the
    // next move.
    if (nTab >= 0 && nTab != m_nHoveredTab && ActivateTab(pStrip, nTab))
        m_nHoveredTab = nTab;
    return DROPEFFECT_NONE;
}

void COXTabHoverDropTarget::OnDragLeave(CWnd*)
{
    m_nHoveredTab = -1;
}
