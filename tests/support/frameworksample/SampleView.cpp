/*
 * Paints the document's colour and text, keeps a record of the updates it receives, and answers
 * routed commands as "view" through the shared log.
 */
#include "tests/support/frameworksample/SampleView.h"

#include "framework/gdi/DC.h"
#include "tests/support/frameworksample/RoutingLog.h"
#include "tests/support/frameworksample/SampleDoc.h"
#include "tests/support/frameworksample/SampleIds.h"

IMPLEMENT_DYNCREATE(CSampleView, CView)

BEGIN_MESSAGE_MAP(CSampleView, CView)
ON_COMMAND_EX(ID_SAMPLE_ROUTE, OnRoute)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_ROUTE, OnUpdateRoute)
END_MESSAGE_MAP()

CSampleDoc* CSampleView::GetDocument() const
{
    // Unchecked cast: the view must be attached to a CSampleDoc, as the application's template
    // pairs them.
    return static_cast<CSampleDoc*>(m_pDocument);
}

void CSampleView::OnDraw(CDC* pDC)
{
    CRect client;
    // The clip box limits the fill to the area being repainted.
    pDC->GetClipBox(&client);
    pDC->FillSolidRect(&client, GetDocument()->m_color);
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(2, 2, GetDocument()->GetText());
}

void CSampleView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The hint is stored as a bare pointer, with no ownership taken.
    m_updates.emplace_back(lHint, pHint);
    CView::OnUpdate(pSender, lHint, pHint);
}

BOOL CSampleView::OnRoute(UINT)
{
    return TheRoutingLog().Command("view");
}

void CSampleView::OnUpdateRoute(CCmdUI* pCmdUI)
{
    TheRoutingLog().Update("view", pCmdUI);
}
