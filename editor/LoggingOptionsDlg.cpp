#include "editor/LoggingOptionsDlg.h"

#include "document/FileCommands.h"
#include "document/SourceFileWriter.h"
#include "editor/RemoteLogBar.h"
#include "editor/res/Resource.h"
#include "framework/app/MessageBox.h"
#include "framework/dialogs/DataExchange.h"

namespace {

// The message names the file where it is, not as the program calls it.
CString FullPathOf(const char* name)
{
    char full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameA(name, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? CString(full) : CString(name);
}

} // namespace

BEGIN_MESSAGE_MAP(CLoggingOptionsDlg, CDialog)
ON_BN_CLICKED(IDC_LOGGING_SAVE_NOW, OnSaveNow)
END_MESSAGE_MAP()

CLoggingOptionsDlg::CLoggingOptionsDlg(CWnd* pParent) : CDialog(IDD_LOGGING_OPTIONS, pParent) {}

void CLoggingOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_LOGGING_DATE_TIME, m_bLogDateTime);
    DDX_Check(pDX, IDC_LOGGING_HEARTBEATS, m_bLogHeartbeats);
    DDX_Check(pDX, IDC_LOGGING_CONTINUOUS, m_bContinuousLog);
}

// Without a show there are no lines: the file is still made anew. A
// failure names the file and the system's reason, as every save does.
void CLoggingOptionsDlg::OnSaveNow()
{
    BOOL saved = FALSE;
    if (CRemoteLogBar* pLogBar = GetActiveLogBar()) {
        saved = pLogBar->SaveLines(kLogFileName);
    } else {
        DiskFileOperations operations;
        saved = WriteThroughTemporaryFile(
            operations, kLogFileName, [] { return TRUE; }, [](const CString&) { return TRUE; });
    }
    if (saved)
        return;
    const DWORD error = ::GetLastError();
    AfxMessageBox(CannotOpenFileText(FullPathOf(kLogFileName), error), MB_OK | MB_ICONSTOP);
}

CRemoteLogBar* CLoggingOptionsDlg::GetActiveLogBar()
{
    auto* pMainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pMainFrame == nullptr)
        return nullptr;
    return CRemoteLogBar::FromFrame(pMainFrame->GetActiveFrame());
}
