#include "editor/CommandTabContainer.h"

#include "document/QuivaneDoc.h"

IMPLEMENT_DYNAMIC(CCommandTabContainer, COX3DTabViewContainer)

BOOL CCommandTabContainer::SetActivePage(int nIndex)
{
    if (nIndex != GetActivePage()) {
        CFrameWnd* pFrame = GetParentFrame();
        CDocument* pDocument = pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
        if (pDocument != nullptr)
            pDocument->UpdateAllViews(nullptr, kHintCommandPage, nullptr);
    }
    return COX3DTabViewContainer::SetActivePage(nIndex);
}
