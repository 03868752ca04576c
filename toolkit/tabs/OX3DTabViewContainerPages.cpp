// The pages of the tab view container: inserting, creating, finding and
// deleting them, the control ids of view pages, and the drag-over switch.
#include "toolkit/tabs/OX3DTabViewContainer.h"

namespace {

// A context for a new view that follows the given one, when it is a view.
BOOL BuildContextFrom(CWnd* pPage, CCreateContext& context)
{
    auto* pView = dynamic_cast<CView*>(pPage);
    if (pView == nullptr)
        return FALSE;
    context.m_pLastView = pView;
    context.m_pCurrentDoc = pView->GetDocument();
    if (context.m_pCurrentDoc != nullptr)
        context.m_pNewDocTemplate = context.m_pCurrentDoc->GetDocTemplate();
    return TRUE;
}

} // namespace

int COX3DTabViewContainer::GetPageCount() const
{
    if (m_hWnd == nullptr)
        return 0;
    const int nCount = GetItemCount() - (m_bFillerTab ? 1 : 0);
    return nCount > 0 ? nCount : 0;
}

CWnd* COX3DTabViewContainer::GetPage(int nIndex) const
{
    if (!IsValidPage(nIndex))
        return nullptr;
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    if (!GetItem(nIndex, &item))
        return nullptr;
    return reinterpret_cast<CWnd*>(item.lParam);
}

BOOL COX3DTabViewContainer::FindPage(HWND hWndPage, int* pnIndex) const
{
    const int nCount = GetPageCount();
    for (int i = 0; i < nCount; ++i) {
        CWnd* pPage = GetPage(i);
        if (pPage != nullptr && pPage->m_hWnd == hWndPage && hWndPage != nullptr) {
            if (pnIndex != nullptr)
                *pnIndex = i;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL COX3DTabViewContainer::InsertPage(int nIndex, CWnd* pPage, LPCTSTR pszTitle, int nImage,
                                       DWORD dwExStyle, BOOL bActivate)
{
    if (nIndex < 0 || nIndex > GetPageCount() || pPage == nullptr ||
        !::IsWindow(pPage->GetSafeHwnd()))
        return FALSE;
    pPage->SetParent(this);
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = const_cast<LPSTR>(pszTitle != nullptr ? pszTitle : "");
    item.iImage = nImage;
    item.lParam = reinterpret_cast<LPARAM>(pPage);
    if (InsertItem(nIndex, &item) != nIndex)
        return FALSE;
    // Every page from the insertion point on has moved up by one.
    if (m_nActivePage >= nIndex)
        ++m_nActivePage;
    if (dwExStyle != 0)
        pPage->ModifyStyleEx(0, dwExStyle, SWP_FRAMECHANGED);
    pPage->ModifyStyle(0, WS_TABSTOP);
    if (bActivate)
        SetActivePage(nIndex);
    else
        pPage->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL COX3DTabViewContainer::AddViewPage(int nIndex, CRuntimeClass* pViewClass,
                                        CCreateContext* pContext, LPCTSTR pszTitle, int nImage,
                                        DWORD dwExStyle, BOOL bActivate)
{
    if (nIndex < 0 || nIndex > GetPageCount() || pViewClass == nullptr)
        return FALSE;
    CCreateContext context;
    if (pContext == nullptr && BuildContextFrom(GetActivePageWnd(), context)) {
        context.m_pNewViewClass = pViewClass;
        pContext = &context;
    }
    CObject* pObject = pViewClass->CreateObject();
    auto* pPage = dynamic_cast<CWnd*>(pObject);
    if (pPage == nullptr) {
        delete pObject;
        return FALSE;
    }
    const UINT nID = GetNextPageId();
    // A view whose window fails to be created deletes itself.
    if (!pPage->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID,
                       pContext)) {
        ReleasePageId(nID);
        return FALSE;
    }
    if (!InsertPage(nIndex, pPage, pszTitle, nImage, dwExStyle, bActivate)) {
        ReleasePageId(nID);
        pPage->DestroyWindow();
        return FALSE;
    }
    if (dynamic_cast<CView*>(pPage) != nullptr)
        pPage->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

BOOL COX3DTabViewContainer::DeletePage(int nIndex, BOOL bDestroy)
{
    if (!IsValidPage(nIndex))
        return FALSE;
    CWnd* pPage = GetPage(nIndex);
    if (nIndex == m_nActivePage) {
        const int nCount = GetPageCount();
        SetActivePage(nIndex + 1 < nCount ? nIndex + 1 : (nCount > 1 ? 0 : -1));
    }
    if (bDestroy && pPage != nullptr && ::IsWindow(pPage->GetSafeHwnd())) {
        ReleasePageId(static_cast<UINT>(pPage->GetDlgCtrlID()));
        m_bDestroyingPage = TRUE;
        pPage->DestroyWindow();
        m_bDestroyingPage = FALSE;
    }
    DeleteItem(nIndex);
    // The pages after the deleted one have moved down by one.
    if (m_nActivePage > nIndex)
        --m_nActivePage;
    return TRUE;
}

BOOL COX3DTabViewContainer::DeletePage(CWnd* pPage, BOOL bDestroy)
{
    int nIndex = -1;
    if (pPage == nullptr || !FindPage(pPage->GetSafeHwnd(), &nIndex))
        return FALSE;
    return DeletePage(nIndex, bDestroy);
}

void COX3DTabViewContainer::OnParentNotify(UINT message, LPARAM lParam)
{
    // A page destroyed by someone else loses its tab, so that no tab keeps
    // the pointer of a window object that may be gone.
    int nIndex = -1;
    if (LOWORD(message) == WM_DESTROY && !m_bDestroyingPage &&
        FindPage(reinterpret_cast<HWND>(lParam), &nIndex))
        DeletePage(nIndex, FALSE);
    Default();
}

UINT COX3DTabViewContainer::GetNextPageId()
{
    if (m_pageIds.size() == 1)
        return m_pageIds.front()++;
    const UINT nID = m_pageIds.back();
    m_pageIds.pop_back();
    return nID;
}

void COX3DTabViewContainer::ReleasePageId(UINT nID)
{
    if (nID != 0)
        m_pageIds.push_back(nID);
}

CTabCtrl* COX3DTabViewDropTarget::GetStrip(CWnd* pWnd) const
{
    return dynamic_cast<COX3DTabViewContainer*>(pWnd);
}

// The page under the tab is shown.
BOOL COX3DTabViewDropTarget::ActivateTab(CTabCtrl* pStrip, int nTab)
{
    auto* pContainer = static_cast<COX3DTabViewContainer*>(pStrip);
    if (nTab >= pContainer->GetPageCount())
        return FALSE;
    pContainer->SetActivePage(nTab);
    return TRUE;
}
