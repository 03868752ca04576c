// The find/replace dialog reporting through its registered message, and the
// print dialog's silent default-printer query.
#include "framework/Framework.h"
#include "tests/framework/controls/ControlsTestIds.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <cderr.h>

#include <string>
#include <vector>

namespace {

// The application object of this test program (ControlsGuiTest.cpp).
CRecordingApp& App()
{
    return *static_cast<CRecordingApp*>(AfxGetApp());
}

// The owner of the find dialog: records each report it receives.
class CFindOwnerWnd : public CWnd
{
public:
    BOOL CreateOwner()
    {
        return CreateEx(0, nullptr, "Find owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 300,
                        200, nullptr, nullptr);
    }

    struct Report
    {
        CFindReplaceDialog* pNotifier;
        std::string findText;
        BOOL findNext;
        BOOL matchCase;
        BOOL terminating;
    };
    std::vector<Report> reports;

protected:
    LRESULT OnFindReplace(WPARAM, LPARAM lParam)
    {
        CFindReplaceDialog* pDialog = CFindReplaceDialog::GetNotifier(lParam);
        reports.push_back(Report{pDialog, std::string(pDialog->GetFindString()),
                                 pDialog->FindNext(), pDialog->MatchCase(),
                                 pDialog->IsTerminating()});
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

const UINT g_findMessage = CFindReplaceDialog::GetFindReplaceMessage();

BEGIN_MESSAGE_MAP(CFindOwnerWnd, CWnd)
ON_REGISTERED_MESSAGE(g_findMessage, OnFindReplace)
END_MESSAGE_MAP()

constexpr int kFindWhatEdit = 0x480;   // edt1 of the system's find template
constexpr int kMatchCaseCheck = 0x411; // chx2

TEST(FindReplaceDialogTest, ReportsFindNextAndTermination)
{
    EXPECT_EQ(::RegisterWindowMessageA("commdlg_FindReplace"), g_findMessage);
    CFindOwnerWnd owner;
    ASSERT_TRUE(owner.CreateOwner());
    auto* pDialog = new CFindReplaceDialog;
    ASSERT_TRUE(pDialog->Create(TRUE, "LOAD", nullptr, FR_DOWN, &owner));
    const HWND hDialog = pDialog->m_hWnd;
    EXPECT_EQ(pDialog, CWnd::FromHandlePermanent(hDialog));

    char shown[64] = {};
    ::GetDlgItemTextA(hDialog, kFindWhatEdit, shown, sizeof(shown));
    EXPECT_STREQ("LOAD", shown);
    ::SetDlgItemTextA(hDialog, kFindWhatEdit, "PLAY");
    ::CheckDlgButton(hDialog, kMatchCaseCheck, BST_CHECKED);
    ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
    ASSERT_EQ(1u, owner.reports.size());
    EXPECT_EQ(pDialog, owner.reports[0].pNotifier);
    EXPECT_EQ("PLAY", owner.reports[0].findText);
    EXPECT_TRUE(owner.reports[0].findNext);
    EXPECT_TRUE(owner.reports[0].matchCase);
    EXPECT_FALSE(owner.reports[0].terminating);

    // Closing reports the end and destroys the window; the object deletes itself.
    ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDCANCEL)));
    PumpUntilIdle();
    ASSERT_EQ(2u, owner.reports.size());
    EXPECT_TRUE(owner.reports[1].terminating);
    EXPECT_FALSE(::IsWindow(hDialog));
    owner.DestroyWindow();
}

TEST(PrintDialogTest, DefaultPrinterQueryIsSilent)
{
    CPrintDialog dialog(FALSE);
    if (dialog.GetDefaults()) {
        // A machine with a printer: the device is named and a context made.
        EXPECT_FALSE(dialog.GetDeviceName().IsEmpty());
        EXPECT_NE(nullptr, dialog.GetPrinterDC());
        ::DeleteDC(dialog.GetPrinterDC());
        return;
    }
    EXPECT_EQ(static_cast<DWORD>(PDERR_NODEFAULTPRN), ::CommDlgExtendedError());
    EXPECT_EQ(nullptr, dialog.GetPrinterDC());
    EXPECT_TRUE(dialog.GetDeviceName().IsEmpty());
}

// A page that records the sheet's calls; the network page takes its port
// with data exchange and refuses to be left with a port out of range.
class CRecordingPage : public CPropertyPage
{
public:
    CRecordingPage(UINT nIDTemplate, std::string name, std::vector<std::string>& log)
        : CPropertyPage(nIDTemplate), m_name(std::move(name)), m_log(log)
    {
    }

    int port = 5501;
    // Buttons pressed once the sheet is showing, as the user would.
    std::vector<int> pressOnFirstActivation;

    BOOL OnSetActive() override
    {
        m_log.push_back(m_name + " active");
        for (int button : pressOnFirstActivation)
            ::PostMessageA(::GetParent(m_hWnd), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        pressOnFirstActivation.clear();
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        m_log.push_back(m_name + " kill");
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        m_log.push_back(m_name + " apply");
        return CPropertyPage::OnApply();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (::GetDlgItem(m_hWnd, IDC_TEST_PORT_EDIT) == nullptr)
            return;
        DDX_Text(pDX, IDC_TEST_PORT_EDIT, port);
        DDV_MinMaxInt(pDX, port, 1, 65535);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(PropertySheetTest, OpensOnTheChosenPageAndAppliesOnOk)
{
    std::vector<std::string> log;
    CRecordingPage general(IDD_TEST_GENERAL_PAGE, "general", log);
    CRecordingPage network(IDD_TEST_NETWORK_PAGE, "network", log);
    network.pressOnFirstActivation = {PSBTN_OK};
    network.port = 6000;
    CPropertySheet sheet("Quivane Options");
    sheet.AddPage(&general);
    sheet.AddPage(&network);
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_TRUE(sheet.SetActivePage(&network));
    EXPECT_FALSE(sheet.SetActivePage(5));

    EXPECT_EQ(IDOK, sheet.DoModal());
    // Only the page that was shown is created, taken back and applied.
    EXPECT_EQ((std::vector<std::string>{"network active", "network kill", "network apply"}), log);
    EXPECT_EQ(6000, network.port);
    EXPECT_EQ(nullptr, sheet.m_hWnd);
}

TEST(PropertySheetTest, InvalidFieldKeepsThePageUntilCancel)
{
    std::vector<std::string> log;
    CRecordingPage network(IDD_TEST_NETWORK_PAGE, "network", log);
    network.port = 99999;
    network.pressOnFirstActivation = {PSBTN_OK, PSBTN_CANCEL};
    CPropertySheet sheet("Quivane Options");
    sheet.AddPage(&network);
    App().TakeMessages();

    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    // OK was refused by the field's check: nothing was applied.
    EXPECT_EQ((std::vector<std::string>{"network active", "network kill"}), log);
    EXPECT_EQ(1u, App().TakeMessages().size());
}

} // namespace

namespace {

// A dialog whose edit is enabled by its command update, as a bar's controls
// are at idle time.
class CUpdatedDialog : public CDialog
{
public:
    BOOL m_bPortEnabled = TRUE;

protected:
    void OnUpdatePort(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bPortEnabled); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdatedDialog, CDialog)
ON_UPDATE_COMMAND_UI(IDC_TEST_PORT_EDIT, OnUpdatePort)
END_MESSAGE_MAP()

// A control that its update disables while it holds the focus passes the
// focus to the dialog's default button first: without it the dialog holds no
// focus, and Tab, Enter and Esc reach nothing.
TEST(DialogFocusTest, AControlItsUpdateDisablesPassesTheFocusToTheDefaultButton)
{
    CUpdatedDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST_FOCUS_DIALOG));
    dialog.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(dialog.m_hWnd);
    HWND edit = ::GetDlgItem(dialog.m_hWnd, IDC_TEST_PORT_EDIT);
    ::SetFocus(edit);
    ASSERT_EQ(edit, ::GetFocus());

    dialog.m_bPortEnabled = FALSE;
    dialog.UpdateDialogControls(&dialog, FALSE);
    EXPECT_FALSE(::IsWindowEnabled(edit));
    EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, IDOK), ::GetFocus());
    dialog.DestroyWindow();
}

} // namespace
