// "Unlock Task" on its real template: the focus starts in the passphrase
// edit, OK hands the typed text to the caller (which checks it against the
// task) and leaves none of it in the edit.
#include "document/Digest.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/UnlockDlg.h"
#include "editor/res/Resource.h"
#include "framework/Framework.h"
#include "tests/editor/dialogs/ModalScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The dialog is exercised in two ways: created modeless to read its template, and run with DoModal
// while a CModalScript acts on it. The script must exist before DoModal, which returns only once
// the dialog has closed. The fixture's Unlock records what the script saw in m_focusAtStart and
// m_typed, and the cases check these afterwards. The dialog only collects text; the passphrase is
// judged by the show's CheckTaskPassphrase.
constexpr char kCaption[] = "Unlock Task";
constexpr char kPrompt[] =
    "To unlock this task for editing for the duration of this session, enter the &passphrase:";

std::string TextOf(HWND hWnd)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return std::string(text);
}

// The text of the dialog's only static control.
std::string PromptOf(HWND hDialog)
{
    for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char className[32] = {};
        ::GetClassNameA(hChild, className, static_cast<int>(sizeof(className)));
        // Window class names ignore case, so the comparison does too.
        if (::lstrcmpiA(className, "Static") == 0)
            return TextOf(hChild);
    }
    return {};
}

TEST(UnlockDialogTest, TemplateAsksForThePassphraseInAPasswordEdit)
{
    CUnlockDlg dialog;
    EXPECT_TRUE(dialog.m_Passphrase.IsEmpty());
    ASSERT_TRUE(dialog.Create(IDD_UNLOCK_TASK));
    EXPECT_EQ(kCaption, TextOf(dialog.m_hWnd));
    EXPECT_EQ(kPrompt, PromptOf(dialog.m_hWnd));
    HWND hEdit = ::GetDlgItem(dialog.m_hWnd, IDC_UNLOCK_PASSPHRASE);
    // Equal handles show that the member control is attached to the template's edit.
    ASSERT_EQ(hEdit, dialog.m_PassphraseEdit.m_hWnd);
    const LONG style = ::GetWindowLongA(hEdit, GWL_STYLE);
    EXPECT_NE(0, style & ES_PASSWORD);
    EXPECT_NE(0, style & ES_AUTOHSCROLL);
    EXPECT_EQ("OK", TextOf(::GetDlgItem(dialog.m_hWnd, IDOK)));
    EXPECT_EQ("Cancel", TextOf(::GetDlgItem(dialog.m_hWnd, IDCANCEL)));
    // The low word is the default button's id and the high word the DC_HASDEFID flag, so this
    // checks that Enter means OK.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)), dialog.GetDefID());
    // The size is in dialog units; MapDialogRect turns it into pixels for the dialog's own font,
    // so the check doesn't depend on the font's size.
    CRect units(0, 0, 237, 69);
    dialog.MapDialogRect(&units);
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(units.Width(), client.Width());
    EXPECT_EQ(units.Height(), client.Height());
    dialog.DestroyWindow();
}

// A show with one task protected by "Curtain up".
class UnlockTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_task = m_show.InsertTask(nullptr, nullptr);
        ASSERT_NE(nullptr, m_task);
        m_task->Access = TaskAccess::ReadOnly;
        m_task->PassphraseDigest = CDigest::OfPassphrase("Curtain up");
    }

    // Runs the dialog, typing text and finishing with Enter (or Escape).
    INT_PTR Unlock(CUnlockDlg& dialog, const char* text, bool enter)
    {
        CModalScript script(kCaption, [&](HWND hDialog) {
            m_focusAtStart = ::GetFocus() == ::GetDlgItem(hDialog, IDC_UNLOCK_PASSPHRASE);
            HWND hEdit = ::GetDlgItem(hDialog, IDC_UNLOCK_PASSPHRASE);
            // Each character is sent, so the edit has handled it before the next; the cast keeps
            // bytes above 127 from being sign-extended.
            for (const char* c = text; *c != '\0'; ++c)
                ::SendMessageA(hEdit, WM_CHAR, static_cast<unsigned char>(*c), 1);
            // Read before the closing key, since OK empties the edit. That key is posted because
            // the modal loop turns Enter and Escape into commands only for queued messages.
            m_typed = TextOf(hEdit);
            ::PostMessageA(hEdit, WM_KEYDOWN, enter ? VK_RETURN : VK_ESCAPE, 1);
        });
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(script.Acted());
        EXPECT_FALSE(script.Forced());
        return result;
    }

    CQuivaneDoc m_show;
    CTask* m_task = nullptr;
    bool m_focusAtStart = false;
    std::string m_typed;
};

TEST_F(UnlockTaskTest, EnterHandsTheTypedPassphraseToTheCaller)
{
    const struct
    {
        const char* typed;
        BOOL unlocks;
    } cases[] = {{"Curtain up", TRUE}, {"curtain up", FALSE}, {"", FALSE}};
    for (const auto& c : cases) {
        CUnlockDlg dialog;
        // A wrong or empty passphrase also ends with IDOK; "curtain up" fails only in the check
        // below, by the case of one letter.
        EXPECT_EQ(IDOK, Unlock(dialog, c.typed, true)) << c.typed;
        EXPECT_TRUE(m_focusAtStart) << c.typed;
        EXPECT_EQ(c.typed, m_typed);
        EXPECT_EQ(c.typed, std::string(dialog.m_Passphrase));
        EXPECT_EQ(c.unlocks, m_show.CheckTaskPassphrase(m_task, dialog.m_Passphrase)) << c.typed;
        dialog.WipePassphrase();
        EXPECT_TRUE(dialog.m_Passphrase.IsEmpty());
    }
}

TEST_F(UnlockTaskTest, EscapeCancelsWithoutAPassphrase)
{
    CUnlockDlg dialog;
    EXPECT_EQ(IDCANCEL, Unlock(dialog, "Curtain up", false));
    EXPECT_TRUE(dialog.m_Passphrase.IsEmpty());
}

TEST_F(UnlockTaskTest, OkLeavesNothingTypedInTheEdit)
{
    CUnlockDlg dialog;
    // A value the edit never holds, so a script that didn't run can't pass for an emptied edit.
    std::string editAfterOk = "not run";
    CModalScript script(kCaption, [&](HWND hDialog) {
        ::SetDlgItemTextA(hDialog, IDC_UNLOCK_PASSPHRASE, "Curtain up");
        ::SendMessageA(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
        // The click was sent, so OK has been handled, yet the window still exists until DoModal
        // unwinds.
        editAfterOk = TextOf(::GetDlgItem(hDialog, IDC_UNLOCK_PASSPHRASE));
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("", editAfterOk);
    EXPECT_EQ("Curtain up", std::string(dialog.m_Passphrase));
}

} // namespace
