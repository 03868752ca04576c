// CTaskAccessDlg: "Change Task Protection", the task tree's Protection...
// The caller sets m_Access to the task's level and m_TaskDigest to its
// passphrase digest; after IDOK, m_Access is the level chosen and m_NewDigest
// the digest of the new passphrase (of the empty text for level Any).
// Changing a protected task takes its old passphrase; a new level above Any
// takes a non-empty new passphrase typed twice alike.
#pragma once

#include "document/Task.h"
#include "editor/PassphraseEdit.h"
#include "framework/controls/Edit.h"
#include "framework/controls/Static.h"
#include "framework/dialogs/Dialog.h"

inline constexpr char kNewPassphrasesCaption[] = "New Passphrases Do Not Match";
inline constexpr char kNewPassphrasesDifferMessage[] =
    "The two new passphrases do not match, please re-enter the new passphrase.";
inline constexpr char kNewPassphraseEmptyMessage[] =
    "The new passphrase must have a minimum length of 1 character, please re-enter the new "
    "passphrase.";
inline constexpr char kOldPassphraseCaption[] = "Old Passphrase Does Not Match";
inline constexpr char kOldPassphraseWrongMessage[] =
    "The old passphrase does not match, please re-enter the old passphrase.";

class CTaskAccessDlg : public CDialog
{
public:
    explicit CTaskAccessDlg(CWnd* pParent = nullptr);
    // The typed passphrases never outlive the dialog.
    ~CTaskAccessDlg() override;

    // Selects the task's level; for Any the passphrase edits are disabled.
    BOOL OnInitDialog() override;
    // Checks the passphrases as the class comment says; a refusal is told
    // in a message box, empties the three edits and keeps the dialog open.
    void OnOK() override;
    void OnCancel() override;

    CPassphraseEdit m_OldPassphraseEdit;
    CPassphraseEdit m_NewPassphraseEdit;
    CPassphraseEdit m_RepeatPassphraseEdit;
    CStatic m_RepeatLabel;
    CStatic m_NewLabel;
    CStatic m_OldLabel;
    TaskAccess m_Access = TaskAccess::Any;
    TaskAccess m_ChosenAccess = TaskAccess::Any;
    CString m_TaskDigest;
    CString m_NewDigest;
    // Held only while OK checks it; empty otherwise.
    CString m_NewPassphrase;

protected:
    // What OK refuses with: the message box's text and caption, and the
    // edit that takes the focus after it (null: the first one refused).
    struct Refusal
    {
        const char* Text;
        const char* Caption;
        CPassphraseEdit CTaskAccessDlg::*Edit;
    };

    void DoDataExchange(CDataExchange* pDX) override;
    // The first refusal the passphrases earn, in the order they are told; null
    // when OK may end the dialog.
    const Refusal* CheckPassphrases(const CString& old, const CString& repeat) const;
    void OnAccessAny();
    void OnAccessReadOnly();
    void OnAccessReadWrite();
    void ChooseAccess(TaskAccess access);
    void EnablePassphrases(BOOL old, BOOL fresh);
    // The first edit that kept a character out, or null.
    CPassphraseEdit* EditWithUnkeptCharacter();
    // The message box of a refusal, then the three edits emptied and the
    // focus in the passphrase edit to type again.
    void Refuse(const Refusal& refusal);
    void WipeEdits();

    DECLARE_MESSAGE_MAP()
};
