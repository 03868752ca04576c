/*
 * Lets the user edit one folder path in a modal dialog; the data exchange only binds the edit
 * control, and the text is copied by hand, in at start and out on OK.
 */
#include "editor/LocalFileStorageInputDlg.h"

#include "editor/res/Resource.h"
#include "framework/dialogs/DataExchange.h"

CLocalFileStorageInputDlg::CLocalFileStorageInputDlg(CWnd* pParent)
    : CDialog(IDD_LOCAL_MEDIA_STORAGE, pParent)
{
}

void CLocalFileStorageInputDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_LOCAL_MEDIA_STORAGE_PATH, m_PathEdit);
}

BOOL CLocalFileStorageInputDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    // Needs the edit already bound, which the base call's initial exchange does.
    m_PathEdit.SetWindowText(m_Path);
    return TRUE;
}

void CLocalFileStorageInputDlg::OnOK()
{
    m_PathEdit.GetWindowText(m_Path);
    EndDialog(IDOK);
}

BOOL CLocalFileStorageInputDlg::EditFolder(CString& folder, CWnd* pParent)
{
    CLocalFileStorageInputDlg dialog(pParent);
    dialog.m_Path = folder;
    // Cancel, and a dialog that could not be shown (-1), leave the folder alone.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    folder = dialog.m_Path;
    return TRUE;
}
