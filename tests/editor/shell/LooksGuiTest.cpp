// What a user meets in the editor's menus, dialogs and bars: the program's own
// application object starts once, with a blank show, and the tests read back
// the Edit menu and the task tree's context menu, the show's window menu,
// where the dialogs open, the tab strip after Save As and the Build toolbar
// after a connect to the stand-in show server.
#include <winsock2.h>

#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/ChildFrame.h"
#include "editor/EditorDocumentHost.h"
#include "editor/LeftView.h"
#include "editor/MainFrame.h"
#include "editor/OptionsPropertySheet.h"
#include "editor/QuivaneApp.h"
#include "editor/RemoteLogBar.h"
#include "editor/SplashWnd.h"
#include "editor/res/Resource.h"
#include "tests/editor/dialogs/ModalScript.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/support/standin/StandinControl.h"
#include "toolkit/docking/OXMDIChildWndSizeDock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

CQuivaneApp theApp;

namespace {

namespace gui = quivane::test;
using gui::PumpUntil;

constexpr DWORD kWaitMs = 15000;
constexpr char kProfileKey[] = "Software\\Morvath Inc.\\Quivane";
// A dialog counts as centred when its centre is this close to its owner's.
constexpr int kCentreTolerance = 3;
// The main frame sits off the screen's centre, so that a dialog centred on
// the screen or left in its corner is told from one centred on the frame.
const CRect kFramePlace(220, 90, 220 + 780, 90 + 580);

void WriteProfileDword(const char* section, const char* entry, DWORD value)
{
    HKEY key = nullptr;
    const std::string path = std::string(kProfileKey) + "\\" + section;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                               KEY_WRITE, nullptr, &key, nullptr));
    ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
}

CMainFrame& Frame()
{
    return *theApp.m_pMainFrame;
}

void SendCommand(UINT id)
{
    Frame().SendMessage(WM_COMMAND, id, 0);
}

CString TestFolder()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const CString folder = CString(temp) + "QuivaneLooksTest\\";
    ::CreateDirectoryA(folder, nullptr);
    return folder;
}

// Types a path into a file dialog's name field and presses its OK button.
void EnterFileName(HWND dialog, const CString& path)
{
    constexpr int kFileNameCombo = 0x47C;
    constexpr int kFileNameEdit = 0x480;
    for (int id : {kFileNameCombo, kFileNameEdit})
        if (::GetDlgItem(dialog, id) != nullptr)
            ::SetDlgItemTextA(dialog, id, path);
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
}

// What an item shows, as the frame's command route gives it to a menu.
class RecordedItem : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        enabled = on;
    }
    void SetCheck(int) override {}
    BOOL enabled = FALSE;
};

bool MenuItemEnabled(CCmdTarget& target, UINT id)
{
    RecordedItem item;
    item.m_nID = id;
    item.DoUpdate(&target, TRUE);
    return item.enabled != FALSE;
}

void EmptyClipboard()
{
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

int CountTasks(const CQuivaneDoc& show)
{
    int count = 0;
    for (CTask* task = show.GetFirstTask(); task != nullptr; task = show.GetNextTask(task))
        ++count;
    return count;
}

bool g_applicationStarted = false;

// The program starts once with a blank show; its frame sits at a known place.
class LooksTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (s_initialised)
            return;
        s_initialised = true;
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        WriteProfileDword("Settings\\General", "CreateBlankShowAtStartup", 1);
        AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
        s_started = theApp.InitInstance();
        g_applicationStarted = true;
        if (s_started && CSplashWnd::s_pSplash != nullptr)
            theApp.CloseSplash();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_started) << "start-up failed";
        Frame().ShowWindow(SW_SHOWNORMAL);
        Frame().MoveWindow(&kFramePlace);
        ::SetForegroundWindow(Frame().m_hWnd);
        if (Show() == nullptr)
            SendCommand(ID_FILE_NEW);
        ASSERT_NE(nullptr, Show());
        gui::PumpUntilQuiet();
    }

    void TearDown() override
    {
        if (!HasFailure())
            return;
        ::CreateDirectoryA(gui::ScreenshotFolder().c_str(), nullptr);
        const std::string path = gui::ScreenshotFolder() + "\\LooksTest." +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 ".bmp";
        gui::SaveWindowScreenshot(nullptr, path);
    }

    static CQuivaneDoc* Show() { return Frame().GetActiveShow(); }

    static CChildFrame* ShowFrame() { return dynamic_cast<CChildFrame*>(Frame().MDIGetActive()); }

    static CLeftView* Tree()
    {
        CQuivaneDoc* show = Show();
        for (POSITION pos = show->GetFirstViewPosition(); pos != nullptr;)
            if (auto* tree = dynamic_cast<CLeftView*>(show->GetNextView(pos)))
                return tree;
        return nullptr;
    }

    // A click on the label of an item of the task tree (right: the context
    // menu's button).
    static void ClickItem(HTREEITEM item, bool right = false)
    {
        CRect label;
        Tree()->GetTreeCtrl().EnsureVisible(item);
        Tree()->GetTreeCtrl().GetItemRect(item, &label, TRUE);
        gui::ClickAt(Tree()->m_hWnd, label.CenterPoint(), right);
    }

    static bool s_initialised;
    static bool s_started;
};

bool LooksTest::s_initialised = false;
bool LooksTest::s_started = false;

// The Edit menu and the task tree's context menu enable the same items for
// the same selection: the root "Administrator" has no task to cut, copy,
// delete or give a new name, and takes only tasks to paste; a task item
// takes all of them, and Edit | Rename opens its label as Space does.
TEST_F(LooksTest, TheEditMenuAndTheTreesContextMenuFollowOneRule)
{
    CQuivaneDoc* show = Show();
    CTask* alpha = show->InsertTask(nullptr, nullptr);
    alpha->Name = "Alpha";
    show->UpdateAllViews(nullptr);
    CLeftView* tree = Tree();
    ASSERT_NE(nullptr, tree);
    const HTREEITEM alphaItem = tree->FindTaskItem(alpha);
    const HTREEITEM rootItem = tree->GetRootTaskItem();
    ASSERT_TRUE(alphaItem != nullptr && rootItem != nullptr);

    const UINT ids[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, ID_EDIT_RENAME};
    const char* names[] = {"Cut", "Copy", "Paste", "Delete", "Rename"};
    struct Case
    {
        const char* name;
        bool root;
        bool tasksOnClipboard;
        bool expected[5]; // in the order of ids
    } cases[] = {
        {"a task, empty clipboard", false, false, {true, true, false, true, true}},
        {"a task, tasks on the clipboard", false, true, {true, true, true, true, true}},
        {"the root, empty clipboard", true, false, {false, false, false, false, false}},
        {"the root, tasks on the clipboard", true, true, {false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyClipboard();
        if (c.tasksOnClipboard) {
            ClickItem(alphaItem);
            ASSERT_TRUE(PumpUntil([&] { return tree->GetFirstSelectedItem() == alphaItem; }));
            SendCommand(ID_EDIT_COPY);
        }
        const HTREEITEM item = c.root ? rootItem : alphaItem;
        ClickItem(item);
        ASSERT_TRUE(PumpUntil([&] {
            return tree->GetFirstSelectedItem() == item &&
                   ShowFrame()->GetActiveView() == static_cast<CView*>(tree);
        }));
        for (size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(c.expected[i], MenuItemEnabled(Frame(), ids[i])) << "Edit | " << names[i];

        // The context menu of the same item, read while it is open.
        std::vector<UINT> states;
        gui::MenuWatch watch([&](HWND popup) {
            HMENU menu = reinterpret_cast<HMENU>(::SendMessageA(popup, MN_GETHMENU, 0, 0));
            for (UINT id : ids)
                states.push_back(::GetMenuState(menu, id, MF_BYCOMMAND));
            return true;
        });
        ClickItem(item, true);
        ASSERT_TRUE(PumpUntil([&] { return watch.Done(); })) << "no context menu";
        ASSERT_EQ(std::size(ids), states.size());
        for (size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(c.expected[i], (states[i] & MF_GRAYED) == 0) << "context " << names[i];
    }

    // The root asks nothing: neither Delete nor its key has a task to delete.
    EmptyClipboard();
    ClickItem(rootItem);
    ASSERT_TRUE(PumpUntil([&] { return tree->GetFirstSelectedItem() == rootItem; }));
    const int tasks = CountTasks(*show);
    // Each way in is watched on its own: a question is answered and counted.
    const std::function<void()> deletes[] = {[] { SendCommand(ID_EDIT_DELETE); },
                                             [] {
                                                 gui::TapKey(VK_DELETE);
                                                 gui::PumpUntilQuiet();
                                             }};
    for (const auto& remove : deletes) {
        gui::DialogAnswerer question(IDCANCEL);
        remove();
        EXPECT_FALSE(question.Seen()) << question.Text();
    }
    EXPECT_EQ(tasks, CountTasks(*show));

    // Tasks pasted on the root go first among the top-level tasks.
    ClickItem(alphaItem);
    ASSERT_TRUE(PumpUntil([&] { return tree->GetFirstSelectedItem() == alphaItem; }));
    SendCommand(ID_EDIT_COPY);
    ClickItem(rootItem);
    ASSERT_TRUE(PumpUntil([&] { return tree->GetFirstSelectedItem() == rootItem; }));
    SendCommand(ID_EDIT_PASTE);
    EXPECT_EQ(tasks + 1, CountTasks(*show));

    // Edit | Rename on a task opens its label for typing.
    ClickItem(tree->FindTaskItem(alpha));
    ASSERT_TRUE(
        PumpUntil([&] { return tree->GetFirstSelectedItem() == tree->FindTaskItem(alpha); }));
    SendCommand(ID_EDIT_RENAME);
    EXPECT_TRUE(PumpUntil([&] { return tree->GetTreeCtrl().GetEditControl() != nullptr; }))
        << "Edit | Rename opened no label editor";
    tree->GetTreeCtrl().SendMessage(TVM_ENDEDITLABELNOW, TRUE);
    gui::PumpUntilQuiet();
    EXPECT_STREQ("Alpha", alpha->Name);
}

// The main frame cannot dock a show: "Dock window" in the show's window
// menu is grey, and its command is disabled on the command route too.
TEST_F(LooksTest, DockWindowIsGreyWhereTheFrameCannotDock)
{
    CChildFrame* showFrame = ShowFrame();
    ASSERT_NE(nullptr, showFrame);
    HMENU system = ::GetSystemMenu(showFrame->m_hWnd, FALSE);
    ASSERT_NE(nullptr, system);
    const UINT state = ::GetMenuState(system, g_nDockMdiChildMsg, MF_BYCOMMAND);
    ASSERT_NE(UINT(-1), state) << "the window menu has no Dock window item";
    EXPECT_NE(0u, state & MF_GRAYED);
    EXPECT_FALSE(MenuItemEnabled(*showFrame, g_nDockMdiChildMsg));
}

// Every modal dialog opens centred on the main window, the window it
// belongs to: the framework's own dialogs, the Options sheet and the
// system's file dialogs alike.
TEST_F(LooksTest, DialogsOpenCentredOnTheMainWindow)
{
    CQuivaneDoc* show = Show();
    CTask* task = show->InsertTask(nullptr, nullptr);
    task->Name = "Guarded";
    show->UpdateAllViews(nullptr);
    ClickItem(Tree()->FindTaskItem(task));
    ASSERT_TRUE(PumpUntil([&] { return show->GetCurrentTask(0) == task; }));

    struct Case
    {
        UINT command;
        const char* caption;
    } cases[] = {
        {ID_APP_ABOUT, "About Quivane"},
        {ID_TOOLS_OPTIONS, kOptionsSheetCaption},
        {ID_PROTECTION, "Change Task Protection"},
        {ID_LOCAL_MEDIA_STORAGE, "Local Media Storage Location"},
        {ID_CONNECT, "Connecting to HVX at 127.0.0.1"},
        {ID_FILE_OPEN, "Open File"},
        {ID_FILE_SAVE_AS, "Save As"},
    };
    CRect frame;
    Frame().GetWindowRect(&frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CRect shown;
        HWND owner = nullptr;
        CModalScript script(c.caption, [&](HWND dialog) {
            ::GetWindowRect(dialog, &shown);
            owner = ::GetWindow(dialog, GW_OWNER);
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        SendCommand(c.command);
        ASSERT_TRUE(script.Acted()) << "the dialog did not open";
        EXPECT_EQ(Frame().m_hWnd, owner) << "owned by the main window";
        EXPECT_NEAR(frame.CenterPoint().x, shown.CenterPoint().x, kCentreTolerance)
            << "the dialog spans x " << shown.left << " to " << shown.right << ", the frame "
            << frame.left << " to " << frame.right;
        EXPECT_NEAR(frame.CenterPoint().y, shown.CenterPoint().y, kCentreTolerance)
            << "the dialog spans y " << shown.top << " to " << shown.bottom << ", the frame "
            << frame.top << " to " << frame.bottom;
    }
}

// After Save As to a shorter name the tab shows the new name alone: its
// pixels are those of the strip drawn afresh, with no tail of the old name.
TEST_F(LooksTest, TheTabShowsOnlyTheNewNameAfterSaveAsToAShorterOne)
{
    COXTabWorkspace& tabs = Frame().m_TabHost.GetTabWorkspace();
    ASSERT_TRUE(PumpUntil([&] { return tabs.GetTabCount() >= 1; }, kWaitMs));
    // The pointer away from the strip: a hot tab is drawn otherwise.
    CRect client;
    ::GetClientRect(Frame().m_hWndMDIClient, &client);
    CPoint away = client.CenterPoint();
    ::ClientToScreen(Frame().m_hWndMDIClient, &away);
    gui::MoveMouseTo(away);

    const CString folder = TestFolder();
    const auto tabText = [&] {
        char text[MAX_PATH] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        tabs.GetItem(tabs.GetCurSel(), &item);
        return std::string(text);
    };
    // The tab takes each name (the title may leave out the extension).
    for (const char* stem : {"AQuiteLongShowNameForTheTab", "v"}) {
        const CString path = folder + stem + ".qvs";
        ::DeleteFileA(path);
        CModalScript saveAs("Save As", [&](HWND dialog) { EnterFileName(dialog, path); });
        SendCommand(ID_FILE_SAVE_AS);
        ASSERT_TRUE(saveAs.Acted() && !saveAs.Forced()) << "the Save As dialog";
        const std::string wanted = stem;
        ASSERT_TRUE(PumpUntil(
            [&] {
                const std::string text = tabText();
                return text == wanted || text == wanted + ".qvs";
            },
            kWaitMs))
            << tabText();
    }
    gui::PumpUntilQuiet();
    CRect strip;
    tabs.GetWindowRect(&strip);
    const std::vector<RGBQUAD> shown = gui::ScreenPixels(strip);
    tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    gui::PumpUntilQuiet();
    const std::vector<RGBQUAD> afresh = gui::ScreenPixels(strip);
    ASSERT_EQ(afresh.size(), shown.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        differing += std::memcmp(&shown[i], &afresh[i], sizeof(RGBQUAD)) != 0 ? 1 : 0;
    EXPECT_EQ(0u, differing) << "pixels of the strip that a fresh drawing changes";
    ::DeleteFileA(folder + "AQuiteLongShowNameForTheTab.qvs");
    ::DeleteFileA(folder + "v.qvs");
}

// Against the stand-in show server: once Connect has become Disconnect the
// Build toolbar is laid out again and its last button, Log Scrolling, is
// whole; that button shows whether the log scrolls.
TEST_F(LooksTest, TheBuildToolbarKeepsItsLastButtonWholeAndShowsLogScrolling)
{
    standin::CStandinControl server;
    ASSERT_TRUE(server.Start()) << server.Error();
    CQuivaneDoc* show = Show();
    show->DyrnetPort.Format("%u", unsigned(server.DataPort()));
    COXCoolToolBar& bar = Frame().m_wndBuildToolBar;
    Frame().ShowControlBar(&bar, TRUE, FALSE);
    const int last = bar.GetCount() - 1;
    ASSERT_EQ(ID_LOG_SCROLLING, bar.GetItemID(last));

    CModalScript login("Connecting to HVX at 127.0.0.1", [](HWND dialog) {
        ::SetDlgItemTextA(dialog, IDC_LOGIN_PASSWORD, "secret");
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    SendCommand(ID_CONNECT);
    ASSERT_TRUE(login.Acted() && !login.Forced());
    ASSERT_TRUE(
        PumpUntil([&] { return bar.GetButtonText(kConnectButton) == " Disconnect"; }, kWaitMs));
    gui::PumpUntilQuiet();
    CRect button;
    bar.GetItemRect(last, &button);
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_LE(button.right, client.right)
        << "Log Scrolling is cut: the bar is " << client.Width() << " pixels wide, the button "
        << "reaches " << button.right;
    CRect frameClient;
    Frame().GetClientRect(&frameClient);
    CRect onFrame = button;
    bar.ClientToScreen(&onFrame);
    Frame().ScreenToClient(&onFrame);
    EXPECT_LE(onFrame.right, frameClient.right) << "the button lies past the frame";

    // Pressed while the log scrolls, raised while it does not.
    CRemoteLogBar* log = CEditorDocumentHost::LogBarOf(*show);
    ASSERT_NE(nullptr, log);
    for (int round = 0; round < 2; ++round) {
        SendCommand(ID_LOG_SCROLLING);
        const BOOL scrolling = log->GetScrolling();
        EXPECT_TRUE(PumpUntil(
            [&] {
                return (bar.GetToolBarCtrl().SendMessage(TB_ISBUTTONCHECKED, ID_LOG_SCROLLING) !=
                        0) == (scrolling != FALSE);
            },
            kWaitMs))
            << "the button does not show scrolling " << (scrolling ? "on" : "off");
    }

    show->DisconnectFromServer();
    PumpUntil([show] { return !show->Connected && !show->ConnectRequested; }, kWaitMs);
    server.Stop();
}

class LooksEnvironment : public ::testing::Environment
{
    void TearDown() override
    {
        for (POSITION pos = theApp.m_pDocManager != nullptr
                                ? theApp.m_pDocManager->GetFirstDocTemplatePosition()
                                : nullptr;
             pos != nullptr;) {
            CDocTemplate* docTemplate = theApp.m_pDocManager->GetNextDocTemplate(pos);
            for (POSITION doc = docTemplate->GetFirstDocPosition(); doc != nullptr;)
                docTemplate->GetNextDoc(doc)->SetModifiedFlag(FALSE);
        }
        if (theApp.m_pMainWnd != nullptr)
            theApp.m_pMainWnd->DestroyWindow();
        if (g_applicationStarted)
            theApp.ExitInstance();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    }
};

const bool g_registered = [] {
    ::testing::AddGlobalTestEnvironment(new LooksEnvironment);
    return true;
}();

} // namespace
