// CUnlockDlg: "Unlock Task", opened by the command list on a locked task.
// After IDOK the caller tests m_Passphrase against the task
// (CQuivaneDoc::CheckTaskPassphrase); the text is wiped when the dialog
// object goes, or earlier with WipePassphrase.
#pragma once

#include "editor/PassphraseEdit.h"
#include "framework/dialogs/Dialog.h"

class CUnlockDlg : public CDialog
{
public:
    explicit CUnlockDlg(CWnd* pParent = nullptr);
    ~CUnlockDlg() override;

    // Puts the keyboard focus into the passphrase edit.
    BOOL OnInitDialog() override;
    // m_Passphrase takes the edit's text; the edit itself is wiped. A
    // passphrase that kept a character out is refused, saying why, and the
    // dialog stays open.
    void OnOK() override;
    void OnCancel() override;
    void WipePassphrase();

    CPassphraseEdit m_PassphraseEdit;
    CString m_Passphrase;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
