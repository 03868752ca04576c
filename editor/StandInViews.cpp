#include "editor/StandInViews.h"

IMPLEMENT_DYNCREATE(CStandInTimelineView, CView)

void CStandInTimelineView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
}
