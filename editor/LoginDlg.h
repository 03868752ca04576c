// CLoginDlg: "Connecting to HVX at <address>", the user name and password
// that Connect logs in with. CLoginPrompt shows it as the show-server
// session's login prompt and keeps the user name in the settings.
#pragma once

#include "framework/Framework.h"
#include "serverlink/HVXLoginPrompt.h"

inline constexpr char kLoginTitlePrefix[] = "Connecting to HVX at ";
inline constexpr char kLoginNameSection[] = "Settings\\Network";
inline constexpr char kLoginNameEntry[] = "HVXLoginName";
inline constexpr char kDefaultLoginName[] = "admin";
// The login dialog's refusal of a name and password the server cannot be sent.
inline constexpr char kLoginTooLongFormat[] =
    "The user name and password together may have at most %d characters.";

class CLoginDlg : public CDialog
{
public:
    CLoginDlg(const CString& address, const CString& user, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CString m_strAddress;
    CString m_strUser;
    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CLoginPrompt : public HVXLoginPrompt
{
public:
    bool Ask(CQuivaneDoc& document, CString& user, CString& password) override;
};
