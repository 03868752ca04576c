/*
 * Puts the document's child frame on the command route: both handlers report "child frame" to the
 * shared log, and its answer says whether the route stops here or goes on.
 */
#include "tests/support/frameworksample/SampleChildFrame.h"

#include "tests/support/frameworksample/RoutingLog.h"
#include "tests/support/frameworksample/SampleIds.h"

IMPLEMENT_DYNCREATE(CSampleChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CSampleChildFrame, CMDIChildWnd)
ON_COMMAND_EX(ID_SAMPLE_ROUTE, OnRoute)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_ROUTE, OnUpdateRoute)
END_MESSAGE_MAP()

BOOL CSampleChildFrame::OnRoute(UINT)
{
    return TheRoutingLog().Command("child frame");
}

void CSampleChildFrame::OnUpdateRoute(CCmdUI* pCmdUI)
{
    TheRoutingLog().Update("child frame", pCmdUI);
}
