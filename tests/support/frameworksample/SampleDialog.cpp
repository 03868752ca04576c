/*
 * Runs a one-field dialog that can fill itself in and press its own OK, so a modal call ends
 * without a user.
 */
#include "tests/support/frameworksample/SampleDialog.h"

#include "framework/app/WinApp.h"
#include "framework/dialogs/DataExchange.h"
#include "tests/support/frameworksample/SampleIds.h"

CSampleDialog::CSampleDialog(CWnd* pParentWnd) : CDialog(IDD_SAMPLE_DIALOG, pParentWnd) {}

BOOL CSampleDialog::OnInitDialog()
{
    // Runs first, as its data exchange would overwrite the typed text.
    CDialog::OnInitDialog();
    if (CWnd* pMainWnd = AfxGetMainWnd())
        m_bParentDisabledWhileUp = !pMainWnd->IsWindowEnabled();
    if (!m_strTypeThenOK.IsEmpty()) {
        SetDlgItemText(IDC_SAMPLE_NAME, m_strTypeThenOK);
        // Posted, so OK is handled only after initialisation has returned.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDOK)));
    }
    return TRUE;
}

void CSampleDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_SAMPLE_NAME, m_strName);
}
