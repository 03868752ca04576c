#include "editor/CommandTabContainer.h"

#include "document/QuivaneDoc.h"

IMPLEMENT_DYNAMIC(CCommandTabContainer, COX3DTabViewContainer)

BOOL CCommandTabContainer::SetActivePage(int nIndex)
{
    if (nIndex != GetActivePage()) {
        CFrameWnd* pFrame = GetParentFrame();
        CDocument* pDocument = pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
        // The other page shows the show as committed: an open edit ends
        // first, and a refused one keeps this page.
        auto* pShow = dynamic_cast<CQuivaneDoc*>(pDocument);
        if (pShow != nullptr && !pShow->Host().EndCellEdit(*pShow))
            return FALSE;
        if (pDocument != nullptr)
            pDocument->UpdateAllViews(nullptr, kHintCommandPage, nullptr);
    }
    return COX3DTabViewContainer::SetActivePage(nIndex);
}
