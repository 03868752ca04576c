#include "editor/LoginDlg.h"

#include "document/QuivaneDoc.h"
#include "editor/res/Resource.h"
#include "framework/app/WinApp.h"

CLoginDlg::CLoginDlg(const CString& address, const CString& user, CWnd* pParent)
    : CDialog(IDD_LOGIN, pParent), m_strAddress(address), m_strUser(user)
{
}

BOOL CLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(CString(kLoginTitlePrefix) + m_strAddress);
    return TRUE;
}

void CLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOGIN_USER, m_strUser);
    DDX_Text(pDX, IDC_LOGIN_PASSWORD, m_strPassword);
}

bool CLoginPrompt::Ask(CQuivaneDoc& document, CString& user, CString& password)
{
    CWinApp* app = AfxGetApp();
    const CString stored =
        app != nullptr
            ? app->GetProfileString(kLoginNameSection, kLoginNameEntry, kDefaultLoginName)
            : CString(kDefaultLoginName);
    CLoginDlg dialog(document.DyrnetIPAddress, stored, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return false;
    user = dialog.m_strUser;
    password = dialog.m_strPassword;
    if (app != nullptr)
        app->WriteProfileString(kLoginNameSection, kLoginNameEntry, user);
    return true;
}
