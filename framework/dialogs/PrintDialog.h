// CPrintDialog: the system's print dialog. GetDefaults asks for the default
// printer without showing anything; it fails (CommDlgExtendedError gives
// PDERR_NODEFAULTPRN) when no printer is installed.
#pragma once

#include "framework/core/String.h"
#include "framework/dialogs/CommonDialog.h"

#include <commdlg.h>

class CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    INT_PTR DoModal() override;
    BOOL GetDefaults();
    // The printer context of the last successful call, which the caller
    // deletes (DeleteDC); NULL when there is none.
    HDC GetPrinterDC() const { return m_pd.hDC; }
    CString GetDeviceName() const;
    int GetCopies() const { return m_pd.nCopies; }

    PRINTDLGA m_pd;

private:
    void FreeDevices();
};
