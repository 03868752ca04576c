/*
 * Puts the main frame on the command route: both handlers report "main frame" to the shared log,
 * which decides whether the command or update ends here.
 */
#include "tests/support/frameworksample/SampleMainFrame.h"

#include "tests/support/frameworksample/RoutingLog.h"
#include "tests/support/frameworksample/SampleIds.h"

IMPLEMENT_DYNCREATE(CSampleMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CSampleMainFrame, CMDIFrameWnd)
ON_COMMAND_EX(ID_SAMPLE_ROUTE, OnRoute)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_ROUTE, OnUpdateRoute)
END_MESSAGE_MAP()

BOOL CSampleMainFrame::OnRoute(UINT)
{
    return TheRoutingLog().Command("main frame");
}

void CSampleMainFrame::OnUpdateRoute(CCmdUI* pCmdUI)
{
    TheRoutingLog().Update("main frame", pCmdUI);
}
