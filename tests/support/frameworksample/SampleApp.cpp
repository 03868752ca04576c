/*
 * Starts the sample program and ends the command route: InitInstance() registers the document
 * template, then loads and shows the main frame. The route handlers pass the name "application" to
 * the shared log, whose answer decides whether the command or update stops here.
 */
#include "tests/support/frameworksample/SampleApp.h"

#include "framework/docview/MultiDocTemplate.h"
#include "tests/support/frameworksample/RoutingLog.h"
#include "tests/support/frameworksample/SampleChildFrame.h"
#include "tests/support/frameworksample/SampleDoc.h"
#include "tests/support/frameworksample/SampleIds.h"
#include "tests/support/frameworksample/SampleMainFrame.h"
#include "tests/support/frameworksample/SampleView.h"

BEGIN_MESSAGE_MAP(CSampleApp, CRecordingApp)
ON_COMMAND_EX(ID_SAMPLE_ROUTE, OnRoute)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_ROUTE, OnUpdateRoute)
END_MESSAGE_MAP()

BOOL CSampleApp::InitInstance()
{
    // Guards against a second InitInstance() on the same object, which would otherwise register
    // the template twice.
    if (m_pTemplate == nullptr) {
        m_pTemplate =
            new CMultiDocTemplate(IDR_SAMPLE_DOC, RUNTIME_CLASS(CSampleDoc),
                                  RUNTIME_CLASS(CSampleChildFrame), RUNTIME_CLASS(CSampleView));
        AddDocTemplate(m_pTemplate);
    }
    auto* pMainFrame = new CSampleMainFrame;
    if (!pMainFrame->LoadFrame(IDR_SAMPLE_MAIN))
        return FALSE;
    // Set only after LoadFrame() succeeds, so a failed start leaves m_pMainWnd as it was.
    m_pMainWnd = pMainFrame;
    pMainFrame->ShowWindow(SW_SHOWNORMAL);
    pMainFrame->UpdateWindow();
    return TRUE;
}

BOOL CSampleApp::OnRoute(UINT)
{
    return TheRoutingLog().Command("application");
}

void CSampleApp::OnUpdateRoute(CCmdUI* pCmdUI)
{
    TheRoutingLog().Update("application", pCmdUI);
}
