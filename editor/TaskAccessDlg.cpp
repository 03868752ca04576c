/*
 * Runs the dialog that changes a task's protection level and passphrase. A radio click goes
 * through ChooseAccess, which records the level and enables the edits it needs, while m_Access
 * keeps the task's current level. OnOK reads the edits, has CheckPassphrases judge them, and
 * either calls Refuse and stays open or stores the new digest and level. Typed passphrases are
 * wiped on each of these ways out.
 */
#include "editor/TaskAccessDlg.h"

#include "document/Digest.h"
#include "editor/Passphrase.h"
#include "editor/res/Resource.h"
#include "framework/dialogs/DataExchange.h"
#include "framework/dialogs/DialogFocus.h"

namespace {

struct AccessChoice
{
    TaskAccess Access;
    int RadioId;
};

constexpr AccessChoice kAccessChoices[] = {
    {TaskAccess::Any, IDC_ACCESS_ANY},
    {TaskAccess::ReadOnly, IDC_ACCESS_READ_ONLY},
    {TaskAccess::ReadWrite, IDC_ACCESS_READ_WRITE},
};

// Compares numeric values, so each level must stay numbered above Any to count as protected.
bool IsProtected(TaskAccess access)
{
    return static_cast<int>(access) > static_cast<int>(TaskAccess::Any);
}

// Returns 0 for a level outside the table; OnInitDialog then checks no radio button.
int RadioOf(TaskAccess access)
{
    for (const AccessChoice& choice : kAccessChoices) {
        if (choice.Access == access)
            return choice.RadioId;
    }
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CTaskAccessDlg, CDialog)
ON_BN_CLICKED(IDC_ACCESS_ANY, OnAccessAny)
ON_BN_CLICKED(IDC_ACCESS_READ_ONLY, OnAccessReadOnly)
ON_BN_CLICKED(IDC_ACCESS_READ_WRITE, OnAccessReadWrite)
END_MESSAGE_MAP()

CTaskAccessDlg::CTaskAccessDlg(CWnd* pParent) : CDialog(IDD_TASK_ACCESS, pParent) {}

CTaskAccessDlg::~CTaskAccessDlg()
{
    WipePassphrase(m_NewPassphrase);
}

// Only the controls are bound here; the passphrases are never exchanged into members this way, and
// OnOK reads them itself.
void CTaskAccessDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_OLD_PASSPHRASE, m_OldPassphraseEdit);
    DDX_Control(pDX, IDC_NEW_PASSPHRASE, m_NewPassphraseEdit);
    DDX_Control(pDX, IDC_REPEAT_PASSPHRASE, m_RepeatPassphraseEdit);
    DDX_Control(pDX, IDC_REPEAT_PASSPHRASE_LABEL, m_RepeatLabel);
    DDX_Control(pDX, IDC_NEW_PASSPHRASE_LABEL, m_NewLabel);
    DDX_Control(pDX, IDC_OLD_PASSPHRASE_LABEL, m_OldLabel);
}

BOOL CTaskAccessDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    const int radio = RadioOf(m_Access);
    if (radio != 0)
        ::CheckRadioButton(m_hWnd, IDC_ACCESS_ANY, IDC_ACCESS_READ_WRITE, radio);
    if (!IsProtected(m_Access))
        EnablePassphrases(FALSE, FALSE);
    // Pressing OK without touching a radio button thus keeps the current level.
    m_ChosenAccess = m_Access;
    for (CPassphraseEdit* edit : {&m_OldPassphraseEdit, &m_NewPassphraseEdit, &m_RepeatPassphraseEdit})
        edit->Watch();
    return TRUE;
}

void CTaskAccessDlg::OnAccessAny()
{
    ChooseAccess(TaskAccess::Any);
}

void CTaskAccessDlg::OnAccessReadOnly()
{
    ChooseAccess(TaskAccess::ReadOnly);
}

void CTaskAccessDlg::OnAccessReadWrite()
{
    ChooseAccess(TaskAccess::ReadWrite);
}

// The old edit depends on the task as it was opened, the new pair on the level just picked. An
// unprotected task without a digest going to ReadOnly enables only the new pair; a ReadOnly task
// going to Any enables only the old edit.
void CTaskAccessDlg::ChooseAccess(TaskAccess access)
{
    m_ChosenAccess = access;
    const BOOL old = !(m_TaskDigest.IsEmpty() && !IsProtected(m_Access));
    EnablePassphrases(old, IsProtected(access));
}

void CTaskAccessDlg::EnablePassphrases(BOOL old, BOOL fresh)
{
    AfxEnableControl(m_OldPassphraseEdit.m_hWnd, old);
    AfxEnableControl(m_OldLabel.m_hWnd, old);
    AfxEnableControl(m_NewPassphraseEdit.m_hWnd, fresh);
    AfxEnableControl(m_NewLabel.m_hWnd, fresh);
    AfxEnableControl(m_RepeatPassphraseEdit.m_hWnd, fresh);
    AfxEnableControl(m_RepeatLabel.m_hWnd, fresh);
}

// OnOK must fill m_NewPassphrase first, as it is compared here. Difference is tested before
// emptiness: "abc" against an empty repeat is told as a mismatch, two empty edits as too short.
// The refusals are static, so the returned pointer outlives the call.
const CTaskAccessDlg::Refusal* CTaskAccessDlg::CheckPassphrases(const CString& old,
                                                                const CString& repeat) const
{
    static constexpr Refusal kUnkept{kPassphraseCharactersMessage, kPassphraseCharactersCaption,
                                     nullptr};
    static constexpr Refusal kNewDiffer{kNewPassphrasesDifferMessage, kNewPassphrasesCaption,
                                        &CTaskAccessDlg::m_NewPassphraseEdit};
    static constexpr Refusal kNewEmpty{kNewPassphraseEmptyMessage, kNewPassphrasesCaption,
                                       &CTaskAccessDlg::m_NewPassphraseEdit};
    static constexpr Refusal kOldWrong{kOldPassphraseWrongMessage, kOldPassphraseCaption,
                                       &CTaskAccessDlg::m_OldPassphraseEdit};
    // What an edit holds is not what was typed: nothing else can be checked.
    if (const_cast<CTaskAccessDlg*>(this)->EditWithUnkeptCharacter() != nullptr)
        return &kUnkept;
    if (IsProtected(m_ChosenAccess) && m_NewPassphrase.Str() != repeat.Str())
        return &kNewDiffer;
    if (IsProtected(m_ChosenAccess) && m_NewPassphrase.IsEmpty())
        return &kNewEmpty;
    // Tested whatever the new level is, so lowering a task to Any also takes its old passphrase.
    if (IsProtected(m_Access) && CDigest::OfPassphrase(old) != m_TaskDigest)
        return &kOldWrong;
    return nullptr;
}

void CTaskAccessDlg::OnOK()
{
    CString old = ReadPassphraseEdit(m_OldPassphraseEdit);
    CString repeat = ReadPassphraseEdit(m_RepeatPassphraseEdit);
    m_NewPassphrase = ReadPassphraseEdit(m_NewPassphraseEdit);
    const Refusal* refusal = CheckPassphrases(old, repeat);
    // Both copies go before Refuse can open a message box, which may stay up for long.
    WipePassphrase(old);
    WipePassphrase(repeat);
    // A task open to everyone keeps no passphrase: whatever a disabled edit
    // still holds from an earlier choice is not taken.
    if (refusal != nullptr || !IsProtected(m_ChosenAccess))
        WipePassphrase(m_NewPassphrase);
    if (refusal != nullptr) {
        Refuse(*refusal);
        return;
    }
    m_NewDigest = CDigest::OfPassphrase(m_NewPassphrase);
    WipePassphrase(m_NewPassphrase);
    // Written only after every check has passed, so a refusal or Cancel leaves the caller's level
    // as it was.
    m_Access = m_ChosenAccess;
    WipeEdits();
    EndDialog(IDOK);
}

void CTaskAccessDlg::OnCancel()
{
    // Done while the edit controls still exist, before the base class ends the dialog.
    WipeEdits();
    CDialog::OnCancel();
}

CPassphraseEdit* CTaskAccessDlg::EditWithUnkeptCharacter()
{
    for (CPassphraseEdit* edit : {&m_OldPassphraseEdit, &m_NewPassphraseEdit, &m_RepeatPassphraseEdit})
        if (edit->HoldsUnkeptCharacter())
            return edit;
    return nullptr;
}

// The focus goes where the passphrase is typed again: the box's OK leaves it
// on the button or radio it came from otherwise.
void CTaskAccessDlg::Refuse(const Refusal& refusal)
{
    // Looked up before WipeEdits empties the very edits this search examines.
    CPassphraseEdit* edit =
        refusal.Edit != nullptr ? &(this->*refusal.Edit) : EditWithUnkeptCharacter();
    ::MessageBoxA(m_hWnd, refusal.Text, refusal.Caption, MB_OK);
    WipeEdits();
    // The edit found by the search may be one the chosen level has disabled, and a disabled window
    // cannot take the focus.
    if (edit != nullptr && edit->IsWindowEnabled())
        GotoDlgCtrl(edit);
}

void CTaskAccessDlg::WipeEdits()
{
    m_OldPassphraseEdit.Wipe();
    m_NewPassphraseEdit.Wipe();
    m_RepeatPassphraseEdit.Wipe();
}
