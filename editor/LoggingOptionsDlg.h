// CLoggingOptionsDlg: "Logging Options", three check boxes for the Log bar's
// flags and Save Now, which writes the active show's Log bar into the log
// file. The main frame keeps one for its life; the Options sheet's Network
// page carries the same options.
#pragma once

#include "framework/dialogs/Dialog.h"

class CRemoteLogBar;

class CLoggingOptionsDlg : public CDialog
{
public:
    explicit CLoggingOptionsDlg(CWnd* pParent = nullptr);

    // Creates the log file anew with every line of the active show's Log bar.
    void OnSaveNow();

    BOOL m_bLogDateTime = FALSE;
    BOOL m_bLogHeartbeats = FALSE;
    BOOL m_bContinuousLog = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The Log bar of the main window's active frame, or null.
    virtual CRemoteLogBar* GetActiveLogBar();

    DECLARE_MESSAGE_MAP()
};
