/*
 * Asks for a user name and password, starting from the name last confirmed with OK. Ask runs the
 * dialog, whose exchange moves both texts and refuses a pair that is too long; only the name is
 * stored for the next time.
 */
#include "editor/LoginDlg.h"

#include "document/QuivaneDoc.h"
#include "editor/res/Resource.h"
#include "framework/app/WinApp.h"
#include "framework/dialogs/DataExchange.h"
#include "serverlink/HVXMessages.h"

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
    // The login message has room for this much: anything longer could never log in.
    const auto length = static_cast<std::size_t>(m_strUser.GetLength() + m_strPassword.GetLength());
    // The limit applies to the sum of both lengths, and only when leaving with OK, so an overlong
    // stored name can still be shown and shortened.
    if (pDX->m_bSaveAndValidate && length > kHVXLongestCredentials) {
        pDX->PrepareEditCtrl(IDC_LOGIN_USER);
        CString prompt;
        prompt.Format(kLoginTooLongFormat, static_cast<int>(kHVXLongestCredentials));
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        // Fail throws, which keeps the dialog open for another try.
        pDX->Fail();
    }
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
    // Stored before any login result is known; Cancel returns earlier and leaves the setting and
    // both outputs unchanged.
    if (app != nullptr)
        app->WriteProfileString(kLoginNameSection, kLoginNameEntry, user);
    return true;
}
