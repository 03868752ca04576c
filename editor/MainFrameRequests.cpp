// The main frame's show-server requests: the upload of a compiled show and
// starting and stopping tasks and executing a command on the active show.
#include "editor/MainFrame.h"

#include "document/QuivaneDoc.h"
#include "editor/LeftView.h"
#include "editor/QuivaneApp.h"
#include "editor/UploadToHVXDlg.h"
#include "serverlink/HVXSession.h"

#include <cstdint>

namespace {

constexpr char kSynchronizeButtonText[] = " Synchronize";

} // namespace

// The upload never blocks the UI thread, which pumps the connection's
// socket: started there it runs on the session's worker; on the build's
// thread it runs in place, as the last step of the build. Either way its
// pauses end on a cancel, and its end resets the Build button by a post.
HVXUploadOutcome CMainFrame::UploadShow(CQuivaneDoc* pDocument)
{
    CQuivaneDoc* show = pDocument != nullptr ? pDocument : GetActiveShow();
    CHVXSession* session = show != nullptr ? CHVXSession::Of(*show) : nullptr;
    if (session == nullptr)
        return HVXUploadOutcome::NotStarted;
    // The progress window is made and dropped, never shown.
    CUploadToHVXDlg progress;
    const HWND frame = m_hWnd;
    auto resetButton = [frame] {
        auto* text = new CString(kSynchronizeButtonText);
        if (!::PostMessageA(frame, kPostBuildButtonTextMessage, kSynchronizeButton,
                            reinterpret_cast<LPARAM>(text)))
            delete text;
    };
    if (IsOnUiThread()) {
        // The show outlives the worker: it ends the session's requests first.
        // The synchronize ends with the upload, or checks the show again
        // when an edit took the copy, as after a build.
        auto finished = [show, resetButton](HVXUploadOutcome outcome) {
            show->EndSynchronizeUpload(outcome);
            resetButton();
        };
        return session->StartUpload(m_UploadPauses, finished) ? HVXUploadOutcome::Started
                                                              : HVXUploadOutcome::NotStarted;
    }
    const HVXUploadOutcome outcome = session->RunUpload(m_UploadPauses);
    resetButton();
    return outcome;
}

// The request names no show: the ticket is unique, and only the show that
// holds it acts, so a show closed meanwhile is never reached.
BOOL CMainFrame::QueueSynchronizeRecheck(std::uint64_t ticket)
{
    const HWND frame = GetSafeHwnd();
    return frame != nullptr &&
           ::PostMessageA(frame, kSynchronizeRecheckMessage, static_cast<WPARAM>(ticket), 0);
}

LRESULT CMainFrame::OnSynchronizeRecheck(WPARAM wParam, LPARAM)
{
    const auto ticket = static_cast<std::uint64_t>(wParam);
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return 0;
    // The show that takes the request starts a build, which may dispatch
    // messages: the list of shows is walked no further.
    for (CQuivaneDoc* show : OpenShowsOf(*app))
        if (show->RecheckForSynchronize(ticket))
            break;
    return 0;
}

void CMainFrame::StartStopTask(const CString& taskName, BOOL start)
{
    HVXStartStopTask(GetActiveShow(), taskName, start);
}

// The selection is the active show's task tree's, whichever of its views
// has the focus.
void CMainFrame::StartStopSelectedTasks(BOOL start)
{
    CQuivaneDoc* show = GetActiveShow();
    if (show == nullptr)
        return;
    for (POSITION pos = show->GetFirstViewPosition(); pos != nullptr;) {
        if (auto* tree = dynamic_cast<CLeftView*>(show->GetNextView(pos))) {
            tree->SendStartStopSelectedTasks(start);
            return;
        }
    }
}

void CMainFrame::ExecuteCommand(const CString& taskName, int commandIndex)
{
    HVXExecuteCommand(GetActiveShow(), taskName, commandIndex);
}
