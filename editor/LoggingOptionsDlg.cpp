#include "editor/LoggingOptionsDlg.h"

#include "editor/RemoteLogBar.h"
#include "editor/res/Resource.h"
#include "framework/dialogs/DataExchange.h"
#include "framework/io/StdioFile.h"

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

void CLoggingOptionsDlg::OnSaveNow()
{
    BOOL saved = FALSE;
    if (CRemoteLogBar* pLogBar = GetActiveLogBar()) {
        saved = pLogBar->SaveLines(kLogFileName);
    } else {
        // Without a show there are no lines: the file is still made anew.
        CStdioFile file;
        saved = file.Open(kLogFileName, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    }
    if (!saved)
        AfxMessageBox(kSaveNowFailedMessage);
}

CRemoteLogBar* CLoggingOptionsDlg::GetActiveLogBar()
{
    auto* pMainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pMainFrame == nullptr)
        return nullptr;
    return CRemoteLogBar::FromFrame(pMainFrame->GetActiveFrame());
}
