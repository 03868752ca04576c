// "Change Task Protection" on its real template: the level shown, which
// passphrase fields are open for each choice, and what OK accepts, refuses
// (with which message box) and hands back to the task tree.
#include "document/Digest.h"
#include "editor/TaskAccessDlg.h"
#include "editor/res/Resource.h"
#include "framework/Framework.h"
#include "tests/editor/dialogs/ModalScript.h"
#include "tests/editor/protection/MessageBoxAnswer.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// SetUp lends this object the main window and TearDown takes it back. The parameterized test also
// requires TakeMessages to come back empty, so a refusal must show up as a real message box and
// not here.
CRecordingApp theApp;

constexpr char kCaption[] = "Change Task Protection";
// The mixed case matters: one refused case types the same words with a small c, which shows that
// the comparison is case-sensitive.
constexpr char kStoredPassphrase[] = "Curtain up 8pm";

// Works for the dialog itself (its caption) and for its controls (label or edit text) alike.
std::string TextOf(HWND hWnd)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return std::string(text);
}

std::string DigestOf(const char* passphrase)
{
    return std::string(CDigest::OfPassphrase(passphrase));
}

// Which of old, new and repeat (edits and their labels alike) are enabled.
struct Enabled
{
    bool Old;
    bool New;
    bool Repeat;
    bool operator==(const Enabled&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the three flags by name
// when a comparison fails, in place of raw bytes.
void PrintTo(const Enabled& e, std::ostream* os)
{
    *os << "{old " << e.Old << ", new " << e.New << ", repeat " << e.Repeat << "}";
}

Enabled EnabledIn(HWND hDialog)
{
    // An edit and its label that disagree are reported as a failure here, naming the edit; the
    // edit's state is then returned, so the test goes on.
    auto both = [hDialog](int edit, int label) {
        const bool editOn = ::IsWindowEnabled(::GetDlgItem(hDialog, edit)) != FALSE;
        const bool labelOn = ::IsWindowEnabled(::GetDlgItem(hDialog, label)) != FALSE;
        EXPECT_EQ(editOn, labelOn) << "edit " << edit << " and its label differ";
        return editOn;
    };
    return {both(IDC_OLD_PASSPHRASE, IDC_OLD_PASSPHRASE_LABEL),
            both(IDC_NEW_PASSPHRASE, IDC_NEW_PASSPHRASE_LABEL),
            both(IDC_REPEAT_PASSPHRASE, IDC_REPEAT_PASSPHRASE_LABEL)};
}

// Gives the first checked radio button in level order, or 0 when none is checked.
int CheckedRadio(HWND hDialog)
{
    for (int id : {IDC_ACCESS_ANY, IDC_ACCESS_READ_ONLY, IDC_ACCESS_READ_WRITE}) {
        if (::IsDlgButtonChecked(hDialog, id) == BST_CHECKED)
            return id;
    }
    return 0;
}

class TaskAccessDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on the
        // main window.
        ASSERT_TRUE(m_mainWnd.CreateEx(0, nullptr, "Quivane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                       40, 600, 400, nullptr, nullptr));
        theApp.m_pMainWnd = &m_mainWnd;
    }
    void TearDown() override
    {
        // Cleared before the window is destroyed, so that theApp does not point at a dead main
        // window while the remaining messages are pumped.
        theApp.m_pMainWnd = nullptr;
        m_mainWnd.DestroyWindow();
        PumpUntilIdle();
    }

    CWnd m_mainWnd;
};

// The dialog is created modeless here, so its controls can be inspected directly, without a modal
// loop or a script.
TEST_F(TaskAccessDialogTest, TemplateHasTheLevelsAndThreeHiddenPassphraseFields)
{
    CTaskAccessDlg dialog;
    // Checked before Create: the level a fresh dialog object holds when its caller sets none.
    EXPECT_EQ(TaskAccess::Any, dialog.m_Access);
    ASSERT_TRUE(dialog.Create(IDD_TASK_ACCESS));
    EXPECT_EQ(kCaption, TextOf(dialog.m_hWnd));

    const struct
    {
        int id;
        const char* text;
    } texts[] = {
        {IDC_ACCESS_ANY, "&Any user can view or edit this task"},
        {IDC_ACCESS_READ_ONLY, "Any user can &view this task, only authorized users may edit it"},
        {IDC_ACCESS_READ_WRITE, "&Only authorized users may view and edit this task"},
        {IDC_OLD_PASSPHRASE_LABEL, "O&ld Passphrase:"},
        {IDC_NEW_PASSPHRASE_LABEL, "&New Passphrase:"},
        {IDC_REPEAT_PASSPHRASE_LABEL, "&Repeat New Passphrase:"},
        {IDOK, "OK"},
        {IDCANCEL, "Cancel"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(t.text, TextOf(::GetDlgItem(dialog.m_hWnd, t.id))) << t.id;
    for (int id : {IDC_ACCESS_ANY, IDC_ACCESS_READ_ONLY, IDC_ACCESS_READ_WRITE}) {
        const LONG style = ::GetWindowLongA(::GetDlgItem(dialog.m_hWnd, id), GWL_STYLE);
        // The button type is a number in the low bits of the style, not a flag, so it is masked
        // out and compared whole.
        EXPECT_EQ(BS_AUTORADIOBUTTON, style & BS_TYPEMASK) << id;
    }
    for (int id : {IDC_OLD_PASSPHRASE, IDC_NEW_PASSPHRASE, IDC_REPEAT_PASSPHRASE}) {
        const LONG style = ::GetWindowLongA(::GetDlgItem(dialog.m_hWnd, id), GWL_STYLE);
        EXPECT_NE(0, style & ES_PASSWORD) << id;
        EXPECT_NE(0, style & ES_AUTOHSCROLL) << id;
    }
    // The default button's id comes in the low word and DC_HASDEFID in the high word; together
    // they show that Enter means OK.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)), dialog.GetDefID());

    // The size is given in dialog units, which MapDialogRect turns into pixels using the dialog's
    // font. The comparison therefore holds whatever the font's pixel size is.
    CRect units(0, 0, 261, 132);
    dialog.MapDialogRect(&units);
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(units.Width(), client.Width());
    EXPECT_EQ(units.Height(), client.Height());
    dialog.DestroyWindow();
}

// A level to choose with its radio button; 0 chooses none.
struct ProtectionCase
{
    const char* name;
    TaskAccess initial;
    const char* storedPassphrase; // null: the task has no digest
    int radio;
    Enabled enabledAtStart;
    Enabled enabledAfterChoice;
    // Typed, in this order, into the enabled edits; a later choice of radio
    // (afterRadio) follows the typing.
    const char* oldText;
    const char* newText;
    const char* repeatText;
    int afterRadio;
    // The message box that refuses OK; none: OK ends the dialog.
    const char* refusalCaption;
    const char* refusalText;
    // Read only when OK is accepted; after a refusal the test compares with initial instead.
    TaskAccess expectedAccess;
    // Null in the refusing cases, where it is not read. An accepting case needs a string, because
    // the test passes it to DigestOf.
    const char* expectedPassphrase; // its digest is the new digest
};

void PrintTo(const ProtectionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fields expected open: none for a task that starts at Any, the new pair when there is no old
// passphrase to prove, and the old field alone when a protected task is being opened to all.
constexpr Enabled kNone{false, false, false};
constexpr Enabled kAll{true, true, true};
constexpr Enabled kOnlyNew{false, true, true};
constexpr Enabled kOnlyOld{true, false, false};

// In OpeningAProtectedTaskTakesItsPassphrase, for example, a ReadOnly task starts with all three
// fields open, choosing IDC_ACCESS_ANY leaves just the old one, and the stored passphrase typed
// there makes OK return TaskAccess::Any. Cases with radio 0 keep the level, so their two Enabled
// columns are equal. MismatchIsToldBeforeAWrongOldPassphrase has both faults at once and so fixes
// the order of the checks.
const ProtectionCase kProtectionCases[] = {
    {"ProtectingAnOpenTaskTakesNoOldPassphrase", TaskAccess::Any, nullptr, IDC_ACCESS_READ_ONLY,
     kNone, kOnlyNew, "", "gala night", "gala night", 0, nullptr, nullptr, TaskAccess::ReadOnly,
     "gala night"},
    {"ReadWriteFromOpen", TaskAccess::Any, nullptr, IDC_ACCESS_READ_WRITE, kNone, kOnlyNew, "", "x",
     "x", 0, nullptr, nullptr, TaskAccess::ReadWrite, "x"},
    {"DifferentNewPassphrasesAreRefused", TaskAccess::Any, nullptr, IDC_ACCESS_READ_WRITE, kNone,
     kOnlyNew, "", "gala night", "Gala night", 0, kNewPassphrasesCaption,
     kNewPassphrasesDifferMessage, TaskAccess::Any, nullptr},
    {"EmptyNewPassphraseIsRefused", TaskAccess::Any, nullptr, IDC_ACCESS_READ_ONLY, kNone, kOnlyNew,
     "", "", "", 0, kNewPassphrasesCaption, kNewPassphraseEmptyMessage, TaskAccess::Any, nullptr},
    {"OpeningAProtectedTaskTakesItsPassphrase", TaskAccess::ReadOnly, kStoredPassphrase,
     IDC_ACCESS_ANY, kAll, kOnlyOld, kStoredPassphrase, "", "", 0, nullptr, nullptr,
     TaskAccess::Any, ""},
    {"OpeningWithAWrongPassphraseIsRefused", TaskAccess::ReadWrite, kStoredPassphrase,
     IDC_ACCESS_ANY, kAll, kOnlyOld, "curtain up 8pm", "", "", 0, kOldPassphraseCaption,
     kOldPassphraseWrongMessage, TaskAccess::ReadWrite, nullptr},
    {"NewPassphraseForAProtectedTask", TaskAccess::ReadWrite, kStoredPassphrase,
     IDC_ACCESS_READ_ONLY, kAll, kAll, kStoredPassphrase, "encore", "encore", 0, nullptr, nullptr,
     TaskAccess::ReadOnly, "encore"},
    {"KeepingTheLevelStillTakesTheOldPassphrase", TaskAccess::ReadOnly, kStoredPassphrase, 0, kAll,
     kAll, "wrong", "encore", "encore", 0, kOldPassphraseCaption, kOldPassphraseWrongMessage,
     TaskAccess::ReadOnly, nullptr},
    {"MismatchIsToldBeforeAWrongOldPassphrase", TaskAccess::ReadOnly, kStoredPassphrase, 0, kAll,
     kAll, "wrong", "one", "two", 0, kNewPassphrasesCaption, kNewPassphrasesDifferMessage,
     TaskAccess::ReadOnly, nullptr},
    // The new passphrase typed for a level given up is not kept.
    {"BackToOpenDropsATypedNewPassphrase", TaskAccess::Any, nullptr, IDC_ACCESS_READ_ONLY, kNone,
     kOnlyNew, "", "typed then dropped", "typed then dropped", IDC_ACCESS_ANY, nullptr, nullptr,
     TaskAccess::Any, ""},
    // A digest left from an earlier protection opens the old field again.
    {"OpenTaskWithADigestOffersTheOldField", TaskAccess::Any, "", IDC_ACCESS_READ_ONLY, kNone, kAll,
     "anything", "new", "new", 0, nullptr, nullptr, TaskAccess::ReadOnly, "new"},
};

// A class of its own, so that the table's parameter applies to these cases only, while the plain
// TEST_F tests share the same window setup and run once each.
class TaskAccessCaseTest : public TaskAccessDialogTest,
                           public ::testing::WithParamInterface<ProtectionCase>
{
};

// BM_CLICK is sent, not posted, so the dialog's handler has finished when this returns. For an OK
// that is refused, that includes the whole life of the message box.
void Click(HWND hDialog, int id)
{
    ::SendMessageA(::GetDlgItem(hDialog, id), BM_CLICK, 0, 0);
}

// SetDlgItemTextA would fill a disabled edit too; the check keeps the script to what a user could
// type.
void Type(HWND hDialog, int id, const char* text)
{
    if (::IsWindowEnabled(::GetDlgItem(hDialog, id)))
        ::SetDlgItemTextA(hDialog, id, text);
}

TEST_P(TaskAccessCaseTest, OkAcceptsOrRefusesThePassphrases)
{
    const ProtectionCase& c = GetParam();
    CTaskAccessDlg dialog;
    dialog.m_Access = c.initial;
    if (c.storedPassphrase != nullptr)
        dialog.m_TaskDigest = CDigest::OfPassphrase(c.storedPassphrase);

    // Must exist before DoModal: the script's click on OK does not return until the refusal box is
    // closed, and the timer of this object is what closes it.
    CMessageBoxAnswer boxes({kNewPassphrasesCaption, kOldPassphraseCaption});
    // CheckedRadio gives 0 for no choice, so -1 stands apart as "the script never looked".
    int radioAtStart = -1;
    Enabled atStart{}, afterChoice{};
    bool openAfterOk = false;
    std::string editsAfterOk;
    // Runs while DoModal is blocked. What it sees is copied into the locals above, because the
    // dialog's window is gone by the time the checks below run.
    CModalScript script(kCaption, [&](HWND hDialog) {
        radioAtStart = CheckedRadio(hDialog);
        atStart = EnabledIn(hDialog);
        if (c.radio != 0)
            Click(hDialog, c.radio);
        afterChoice = EnabledIn(hDialog);
        Type(hDialog, IDC_OLD_PASSPHRASE, c.oldText);
        Type(hDialog, IDC_NEW_PASSPHRASE, c.newText);
        Type(hDialog, IDC_REPEAT_PASSPHRASE, c.repeatText);
        // Clicked after the typing, so the new passphrase is already in the edits when the level
        // is given up.
        if (c.afterRadio != 0)
            Click(hDialog, c.afterRadio);
        Click(hDialog, IDOK);
        // OK has run: the window is still there until the loop ends.
        openAfterOk = ::IsWindowVisible(hDialog) != FALSE;
        // The three texts are joined, so the result is empty only if each edit is.
        for (int id : {IDC_OLD_PASSPHRASE, IDC_NEW_PASSPHRASE, IDC_REPEAT_PASSPHRASE})
            editsAfterOk += TextOf(::GetDlgItem(hDialog, id));
        // A refused dialog would keep DoModal waiting; Cancel ends it, which is why the refusing
        // cases expect IDCANCEL below.
        if (openAfterOk)
            Click(hDialog, IDCANCEL);
    });
    const INT_PTR result = dialog.DoModal();

    // Fatal, because without the script the locals still hold their initial values and the
    // comparisons below would mean nothing.
    ASSERT_TRUE(script.Acted());
    EXPECT_FALSE(script.Forced());
    // The radio checked at the start follows from the initial level alone, so the table has no
    // column for it.
    const int expectedRadio = c.initial == TaskAccess::Any        ? IDC_ACCESS_ANY
                              : c.initial == TaskAccess::ReadOnly ? IDC_ACCESS_READ_ONLY
                                                                  : IDC_ACCESS_READ_WRITE;
    EXPECT_EQ(expectedRadio, radioAtStart);
    EXPECT_EQ(c.enabledAtStart, atStart);
    EXPECT_EQ(c.enabledAfterChoice, afterChoice);
    // Whether accepted or refused, no passphrase is left in the edits.
    EXPECT_EQ("", editsAfterOk);
    // The typed text must not stay in the dialog object either; only its digest is handed back.
    EXPECT_TRUE(dialog.m_NewPassphrase.IsEmpty());

    const std::vector<CMessageBoxAnswer::Box> answered = boxes.Take();
    if (c.refusalCaption == nullptr) {
        EXPECT_EQ(IDOK, result);
        EXPECT_FALSE(openAfterOk);
        EXPECT_TRUE(answered.empty());
        EXPECT_EQ(c.expectedAccess, dialog.m_Access);
        // Digests are compared, not texts. For BackToOpenDropsATypedNewPassphrase this also shows
        // that the dropped text did not reach the result.
        EXPECT_EQ(DigestOf(c.expectedPassphrase), std::string(dialog.m_NewDigest));
    } else {
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_TRUE(openAfterOk);
        // The whole list is compared, so a second box, or the right box with another text, fails
        // as well.
        const std::vector<CMessageBoxAnswer::Box> expected = {{c.refusalCaption, c.refusalText}};
        EXPECT_EQ(expected, answered);
        // The level picked before the refusal must not leak out:
        // OpeningWithAWrongPassphraseIsRefused clicks IDC_ACCESS_ANY, yet m_Access is still
        // ReadWrite.
        EXPECT_EQ(c.initial, dialog.m_Access);
    }
    EXPECT_TRUE(theApp.TakeMessages().empty());
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TaskAccessCaseTest, ::testing::ValuesIn(kProtectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two attempts in one modal run: the first OK is refused and its box answered, then all three
// edits are filled again, since a refusal empties them. The second attempt's Enter is posted
// rather than sent, because the modal loop turns the key into the default button's command only
// when it takes the message from the queue.
TEST_F(TaskAccessDialogTest, ARefusedPassphraseCanBeRetypedInTheSameDialog)
{
    CTaskAccessDlg dialog;
    dialog.m_Access = TaskAccess::ReadWrite;
    dialog.m_TaskDigest = CDigest::OfPassphrase(kStoredPassphrase);
    CMessageBoxAnswer boxes({kNewPassphrasesCaption, kOldPassphraseCaption});
    CModalScript script(kCaption, [&](HWND hDialog) {
        ::SetDlgItemTextA(hDialog, IDC_OLD_PASSPHRASE, "not it");
        ::SetDlgItemTextA(hDialog, IDC_NEW_PASSPHRASE, "encore");
        ::SetDlgItemTextA(hDialog, IDC_REPEAT_PASSPHRASE, "encore");
        Click(hDialog, IDOK);
        ::SetDlgItemTextA(hDialog, IDC_OLD_PASSPHRASE, kStoredPassphrase);
        ::SetDlgItemTextA(hDialog, IDC_NEW_PASSPHRASE, "encore");
        ::SetDlgItemTextA(hDialog, IDC_REPEAT_PASSPHRASE, "encore");
        // Enter in an edit is OK.
        ::PostMessageA(::GetDlgItem(hDialog, IDC_REPEAT_PASSPHRASE), WM_KEYDOWN, VK_RETURN, 1);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_FALSE(script.Forced());
    // No radio button was clicked, so the level stays ReadWrite and only the passphrase changes.
    EXPECT_EQ(TaskAccess::ReadWrite, dialog.m_Access);
    EXPECT_EQ(DigestOf("encore"), std::string(dialog.m_NewDigest));
    // One box for the first attempt and none for the second.
    EXPECT_EQ(1u, boxes.Take().size());
}

// A choice that closes the passphrase field holding the focus (the level
// told to the dialog while the user types, as a radio's notice does) passes
// the focus on to OK: the dialog never holds no focus, and Enter still
// reaches it.
TEST_F(TaskAccessDialogTest, AClosedPassphraseFieldPassesTheFocusOn)
{
    CTaskAccessDlg dialog;
    dialog.m_Access = TaskAccess::Any;
    int focusedId = -1;
    CModalScript script(kCaption, [&](HWND hDialog) {
        // A task at Any starts with all passphrase fields disabled, so a protected level is chosen
        // first to open the field that will take the focus. The way back is not done with Click,
        // since BM_CLICK would move the focus to the radio button; checking the button and sending
        // its notice by hand leaves the focus in the field that is about to close.
        Click(hDialog, IDC_ACCESS_READ_WRITE);
        HWND field = ::GetDlgItem(hDialog, IDC_NEW_PASSPHRASE);
        ::SetFocus(field);
        ::CheckRadioButton(hDialog, IDC_ACCESS_ANY, IDC_ACCESS_READ_WRITE, IDC_ACCESS_ANY);
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDC_ACCESS_ANY, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDC_ACCESS_ANY)));
        // Read before the dialog closes; 0 stands for no focus at all, which the check below would
        // report.
        focusedId = ::GetFocus() != nullptr ? ::GetDlgCtrlID(::GetFocus()) : 0;
        ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(IDOK, focusedId) << "the focus is on control " << focusedId;
}

// The entries would be accepted by OK: the stored passphrase and two equal new ones. So only the
// way of closing, here the window's close command, can keep the results unchanged.
TEST_F(TaskAccessDialogTest, CancelLeavesTheResultsAsTheyWere)
{
    CTaskAccessDlg dialog;
    dialog.m_Access = TaskAccess::ReadOnly;
    dialog.m_TaskDigest = CDigest::OfPassphrase(kStoredPassphrase);
    CModalScript script(kCaption, [&](HWND hDialog) {
        Click(hDialog, IDC_ACCESS_READ_WRITE);
        ::SetDlgItemTextA(hDialog, IDC_OLD_PASSPHRASE, kStoredPassphrase);
        ::SetDlgItemTextA(hDialog, IDC_NEW_PASSPHRASE, "encore");
        ::SetDlgItemTextA(hDialog, IDC_REPEAT_PASSPHRASE, "encore");
        ::PostMessageA(hDialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(script.Forced());
    EXPECT_EQ(TaskAccess::ReadOnly, dialog.m_Access);
    // Still empty, which shows that no digest was handed back, not even that of the passphrase
    // typed.
    EXPECT_TRUE(dialog.m_NewDigest.IsEmpty());
}

} // namespace
