/*
 * Runs the passphrase prompt: the edit is bound and watched at start-up, and OK either refuses its
 * text and keeps the dialog open, or moves the text into m_Passphrase and closes. Cancel wipes the
 * edit and leaves m_Passphrase alone.
 */
#include "editor/UnlockDlg.h"

#include "editor/Passphrase.h"
#include "editor/res/Resource.h"
#include "framework/dialogs/DataExchange.h"

CUnlockDlg::CUnlockDlg(CWnd* pParent) : CDialog(IDD_UNLOCK_TASK, pParent) {}

CUnlockDlg::~CUnlockDlg()
{
    WipePassphrase();
}

void CUnlockDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_UNLOCK_PASSPHRASE, m_PassphraseEdit);
}

BOOL CUnlockDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    // The base call has run DoDataExchange, which attaches the edit, so Watch has a control to
    // work on.
    m_PassphraseEdit.Watch();
    GotoDlgCtrl(&m_PassphraseEdit);
    // The focus is set: the dialog manager must not move it.
    return FALSE;
}

void CUnlockDlg::OnOK()
{
    ::WipePassphrase(m_Passphrase);
    if (m_PassphraseEdit.HoldsUnkeptCharacter()) {
        ::MessageBoxA(m_hWnd, kPassphraseCharactersMessage, kPassphraseCharactersCaption, MB_OK);
        m_PassphraseEdit.Wipe();
        GotoDlgCtrl(&m_PassphraseEdit);
        return;
    }
    m_Passphrase = ReadPassphraseEdit(m_PassphraseEdit);
    m_PassphraseEdit.Wipe();
    EndDialog(IDOK);
}

void CUnlockDlg::OnCancel()
{
    m_PassphraseEdit.Wipe();
    CDialog::OnCancel();
}

void CUnlockDlg::WipePassphrase()
{
    ::WipePassphrase(m_Passphrase);
}
