// The local media storage dialog on its real template: what it shows, and
// what typing, the buttons and the keys leave in the show's folder text.
#include "editor/LocalFileStorageInputDlg.h"
#include "editor/res/Resource.h"
#include "framework/Framework.h"
#include "tests/editor/dialogs/ModalScript.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

CRecordingApp theApp;

constexpr char kCaption[] = "Local Media Storage Location";

std::string TextOf(HWND hWnd)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return std::string(text);
}

// The main window that a dialog constructed without a parent is owned by,
// as the show's command constructs it.
class LocalMediaStorageDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Visible and enabled from the start, so a test can tell when a modal dialog disables it.
        ASSERT_TRUE(m_mainWnd.CreateEx(0, nullptr, "Quivane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                       40, 600, 400, nullptr, nullptr));
        theApp.m_pMainWnd = &m_mainWnd;
    }
    void TearDown() override
    {
        // Cleared before the window is destroyed, so the application does not keep pointing at a
        // dead window.
        theApp.m_pMainWnd = nullptr;
        m_mainWnd.DestroyWindow();
        PumpUntilIdle();
    }

    CWnd m_mainWnd;
};

TEST_F(LocalMediaStorageDialogTest, TemplateShowsThePathInAnAutoScrollingEdit)
{
    CLocalFileStorageInputDlg dialog;
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_TRUE(dialog.m_Path.IsEmpty());
    // Set before Create, since the edit is filled from the field while the dialog is being set up.
    dialog.m_Path = "D:\\Show Media";
    ASSERT_TRUE(dialog.Create(IDD_LOCAL_MEDIA_STORAGE));

    EXPECT_EQ(kCaption, TextOf(dialog.m_hWnd));
    HWND hEdit = ::GetDlgItem(dialog.m_hWnd, IDC_LOCAL_MEDIA_STORAGE_PATH);
    ASSERT_NE(nullptr, hEdit);
    // The member must be attached to the template's own control, not to a second edit.
    EXPECT_EQ(hEdit, dialog.m_PathEdit.m_hWnd);
    // Without this style, typing would stop at the edit's right border.
    EXPECT_NE(0, ::GetWindowLongA(hEdit, GWL_STYLE) & ES_AUTOHSCROLL);
    EXPECT_EQ("D:\\Show Media", TextOf(hEdit));

    HWND hOk = ::GetDlgItem(dialog.m_hWnd, IDOK);
    HWND hCancel = ::GetDlgItem(dialog.m_hWnd, IDCANCEL);
    ASSERT_NE(nullptr, hOk);
    ASSERT_NE(nullptr, hCancel);
    EXPECT_EQ("OK", TextOf(hOk));
    EXPECT_EQ("Cancel", TextOf(hCancel));
    // The reply holds a marker in the high word and the default button's identifier in the low
    // word, so this proves that Enter means OK.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)), dialog.GetDefID());
}

// Ways to leave the dialog. OkButton and EnterKey accept the text; the other three cancel.
enum class Finish
{
    OkButton,
    CancelButton,
    EnterKey,
    EscapeKey,
    CloseBox,
};

struct EditCase
{
    const char* name;
    std::string stored; // the show's option before the command
    // An empty string differs from null: it clears the edit.
    const char* typed;  // replaces the edit's whole text; null: left as shown
    Finish finish;
    BOOL expectStored;    // EditFolder's result
    std::string expected; // the option afterwards
};

// Replaces the edit's text the way typing does, then finishes as the case says.
void TypeAndFinish(HWND hDialog, const char* typed, Finish finish)
{
    HWND hEdit = ::GetDlgItem(hDialog, IDC_LOCAL_MEDIA_STORAGE_PATH);
    // The selection is sent and takes effect at once; the rest is posted and handled in order by
    // the dialog's loop. For "F:\Clips" that is one backspace, which deletes the old text, then
    // eight characters.
    if (typed != nullptr) {
        ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
        ::PostMessageA(hEdit, WM_CHAR, VK_BACK, 1);
        for (const char* c = typed; *c != '\0'; ++c)
            ::PostMessageA(hEdit, WM_CHAR, static_cast<unsigned char>(*c), 1);
    }
    // Posted, so each finish queues behind the typed characters and the caller returns before the
    // dialog closes.
    switch (finish) {
    case Finish::OkButton:
        ::PostMessageA(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
        break;
    case Finish::CancelButton:
        ::PostMessageA(::GetDlgItem(hDialog, IDCANCEL), BM_CLICK, 0, 0);
        break;
    // Goes to the edit rather than the button, so the dialog's own key handling has to turn it
    // into OK.
    case Finish::EnterKey:
        ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 1);
        break;
    case Finish::EscapeKey:
        ::PostMessageA(hEdit, WM_KEYDOWN, VK_ESCAPE, 1);
        break;
    case Finish::CloseBox:
        ::PostMessageA(hDialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
}

// Names the case in failure reports instead of dumping its bytes.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string LongPath()
{
    // Longer than the text an edit lets the user type by default.
    std::string path = "\\\\media-server\\shows";
    // Starts at 20 characters and adds 16 a turn, so 2499 turns end at 40004, above the 32767 an
    // edit accepts from typing by default.
    while (path.size() < 40000)
        path += "\\gala-night-2026";
    return path;
}

// The names become test names, so they must be unique and hold only letters, digits or
// underscores. The literals with \xE9 are split because a hex escape takes in every hex digit
// after it, and the "d" of "dias" is one.
const EditCase kEditCases[] = {
    {"OkStoresTheTypedPath", "D:\\Show Media", "E:\\Media\\Gala", Finish::OkButton, TRUE,
     "E:\\Media\\Gala"},
    {"EnterIsOk", "D:\\Show Media", "F:\\Clips", Finish::EnterKey, TRUE, "F:\\Clips"},
    {"EmptyPathIsStoredEmpty", "D:\\Show Media", "", Finish::OkButton, TRUE, ""},
    {"PathIsStoredAsTypedUnchecked", "", "  \\\\no-such-host\\share\\ ", Finish::OkButton, TRUE,
     "  \\\\no-such-host\\share\\ "},
    {"OkWithoutTypingKeepsThePath",
     "D:\\M\xE9"
     "dias",
     nullptr, Finish::OkButton, TRUE,
     "D:\\M\xE9"
     "dias"},
    {"LongStoredPathSurvivesOk", LongPath(), nullptr, Finish::OkButton, TRUE, LongPath()},
    {"CancelAfterEditingChangesNothing", "D:\\Show Media", "E:\\Other", Finish::CancelButton, FALSE,
     "D:\\Show Media"},
    {"EscapeIsCancel", "D:\\Show Media", "E:\\Other", Finish::EscapeKey, FALSE, "D:\\Show Media"},
    {"CloseBoxIsCancel", "D:\\Show Media", "E:\\Other", Finish::CloseBox, FALSE, "D:\\Show Media"},
};

class LocalMediaStorageEditTest : public LocalMediaStorageDialogTest,
                                  public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(LocalMediaStorageEditTest, OnlyOkStoresTheEditsText)
{
    const EditCase& c = GetParam();
    std::string shown;
    // Starts as TRUE so that the check below fails unless the script really saw the window
    // disabled.
    BOOL mainEnabledWhileUp = TRUE;
    HWND owner = nullptr;
    // Must exist before EditFolder is called, because that call does not return until the dialog
    // is closed. The values are captured inside the callback since they can only be seen while the
    // dialog is up.
    CModalScript script(kCaption, [&](HWND hDialog) {
        shown = TextOf(::GetDlgItem(hDialog, IDC_LOCAL_MEDIA_STORAGE_PATH));
        mainEnabledWhileUp = m_mainWnd.IsWindowEnabled();
        owner = ::GetWindow(hDialog, GW_OWNER);
        TypeAndFinish(hDialog, c.typed, c.finish);
    });

    // EditFolder works on this string in place, so a cancelled case must find it equal to what was
    // stored.
    CString folder(c.stored.c_str());
    EXPECT_EQ(c.expectStored, CLocalFileStorageInputDlg::EditFolder(folder));

    // Stops here if the callback never ran, as the captured values would then mean nothing.
    ASSERT_TRUE(script.Acted());
    EXPECT_FALSE(script.Forced());
    EXPECT_EQ(c.stored, shown);
    EXPECT_EQ(c.expected, std::string(folder));
    EXPECT_EQ(m_mainWnd.m_hWnd, owner);
    // A modal dialog disables its owner while it is up and must enable it again on closing.
    EXPECT_FALSE(mainEnabledWhileUp);
    EXPECT_TRUE(m_mainWnd.IsWindowEnabled());
    // "#32770" is the system's window class for dialogs; finding none with this caption shows that
    // the dialog is gone.
    EXPECT_EQ(nullptr, ::FindWindowA("#32770", kCaption));
    EXPECT_TRUE(theApp.TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalMediaStorageEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalMediaStorageDialogTest, DoModalHandsTheTypedPathBackInTheField)
{
    // Passes its parent explicitly, unlike the cases above, and goes through DoModal without
    // EditFolder.
    CLocalFileStorageInputDlg dialog(&m_mainWnd);
    dialog.m_Path = "D:\\Show Media";
    CModalScript script(
        kCaption, [](HWND hDialog) { TypeAndFinish(hDialog, "E:\\Media", Finish::OkButton); });
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The text has to be copied to the field before the window goes, since the edit can no longer
    // be read afterwards.
    EXPECT_STREQ("E:\\Media", dialog.m_Path);
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

} // namespace
