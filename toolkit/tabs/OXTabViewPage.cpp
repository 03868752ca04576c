/*
 * Holds the parts of the page template that do not depend on its base class: sorting pages into
 * kinds, running a container's synchronisation and picking the messages that call for one.
 */
#include "toolkit/tabs/OXTabViewPage.h"

#include <cstring>

namespace {

BOOL g_bPageSyncing = FALSE;

// The framework classes of each kind, found by name along the class chain
// so that a page needs no class that this build does not have.
constexpr const char* kEditClasses[] = {"CEdit", "CEditView", "CListBox"};
constexpr const char* kRichEditClasses[] = {"CRichEditCtrl", "CRichEditView"};
constexpr const char* kTreeClasses[] = {"CTreeCtrl", "CTreeView"};
constexpr const char* kListClasses[] = {"CListCtrl", "CListView"};

template <size_t N> BOOL IsKindOfAny(const CRuntimeClass* pClass, const char* const (&names)[N])
{
    // The walk goes from the class up through its bases, so a class derived from a listed one
    // matches too; a null class matches nothing.
    for (const CRuntimeClass* p = pClass; p != nullptr; p = p->m_pBaseClass) {
        for (const char* pszName : names) {
            if (std::strcmp(p->m_lpszClassName, pszName) == 0)
                return TRUE;
        }
    }
    return FALSE;
}

} // namespace

COXTabViewPageKind OXClassifyTabViewPage(const CRuntimeClass* pClass)
{
    COXTabViewPageKind kind;
    kind.bEditPage = IsKindOfAny(pClass, kEditClasses);
    kind.bRichEdit = IsKindOfAny(pClass, kRichEditClasses);
    kind.bTree = IsKindOfAny(pClass, kTreeClasses);
    kind.bList = IsKindOfAny(pClass, kListClasses);
    kind.bControlPage = kind.bEditPage || kind.bRichEdit || kind.bTree || kind.bList;
    return kind;
}

BOOL OXIsTabViewPageSyncing()
{
    return g_bPageSyncing;
}

void OXSyncPageContainer(COXScrollPageContainer* pContainer, BOOL bEditPage)
{
    // Showing a bar during the copy resizes the page. While the flag is set, the page's size
    // handler returns at once instead of starting another synchronisation; edit pages run without
    // that guard.
    const BOOL bHoldFlag = !bEditPage;
    if (bHoldFlag)
        g_bPageSyncing = TRUE;
    pContainer->SyncScrollBars(FALSE);
    pContainer->SyncScrollBars(TRUE);
    if (bHoldFlag)
        g_bPageSyncing = FALSE;
}

BOOL OXIsPageSyncTrigger(UINT message)
{
    return message == WM_SYSCOMMAND || message == WM_SHOWWINDOW ||
           (message >= WM_KEYDOWN && message <= 0x0108) ||
           (message >= WM_LBUTTONDOWN && message <= WM_MOUSEWHEEL);
}

int OXGetScrollBarPos(CScrollBar* pBar)
{
    // A missing bar reads as 0, so comparing positions before and after sizing shows no change.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return 0;
    return ::GetScrollPos(pBar->m_hWnd, SB_CTL);
}
