/*
 * Paints the placeholder panes in the system window colour and records, for the command pane, the
 * latest update hint and go-to text.
 */
#include "editor/StandInViews.h"

#include "document/QuivaneDoc.h"

IMPLEMENT_DYNAMIC(CStandInGoToHint, CObject)
IMPLEMENT_DYNCREATE(CStandInTaskView, CView)
IMPLEMENT_DYNCREATE(CStandInCommandView, CView)
IMPLEMENT_DYNCREATE(CStandInTimelineView, CView)

namespace {

void FillWithWindowColour(CView& view, CDC* pDC)
{
    CRect client;
    view.GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
}

} // namespace

void CStandInTaskView::OnDraw(CDC* pDC)
{
    FillWithWindowColour(*this, pDC);
}

void CStandInCommandView::OnDraw(CDC* pDC)
{
    FillWithWindowColour(*this, pDC);
}

// Each go-to update is counted, even when its hint object is null or of another type; the stored
// text is then emptied, so no earlier request's text lingers.
void CStandInCommandView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    m_nLastHint = lHint;
    if (lHint == kHintGoToCell) {
        ++m_nGoToUpdates;
        const auto* pText = dynamic_cast<const CStandInGoToHint*>(pHint);
        m_strLastGoToText = pText != nullptr ? pText->Text : CString();
    }
    CView::OnUpdate(pSender, lHint, pHint);
}

void CStandInTimelineView::OnDraw(CDC* pDC)
{
    FillWithWindowColour(*this, pDC);
}
