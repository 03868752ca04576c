// The editor's shell as a user meets it: the program's own application
// object starts once for the whole program (splash, main frame, bars, a
// blank show), then the tests drive it with real input and commands, and
// connect, synchronize and disconnect against the stand-in show server.
#include <winsock2.h>

#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/ChildFrame.h"
#include "editor/CommandRow.h"
#include "editor/EditorDocumentHost.h"
#include "editor/LeftView.h"
#include "editor/MainFrame.h"
#include "editor/QuivaneApp.h"
#include "editor/SplashWnd.h"
#include "editor/res/Resource.h"
#include "framework/threads/SingleLock.h"
#include "serverlink/HVXSession.h"
#include "tests/editor/dialogs/ModalScript.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/support/process/ProcessStart.h"
#include "tests/support/standin/StandinControl.h"
#include "tests/support/standin/StandinFrameParser.h"
#include "tests/support/standin/UnansweredListener.h"
#include "toolkit/docking/OXSizeDockBar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

CQuivaneApp theApp;

namespace {

constexpr DWORD kWaitMs = 15000;
constexpr char kProfileKey[] = "Software\\Morvath Inc.\\Quivane";

using quivane::test::DialogAnswerer;
using quivane::test::PumpUntil;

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

std::vector<std::string> LogLines()
{
    // The active show's lines are on its own frame's Log bar.
    std::vector<std::string> lines;
    CQuivaneDoc* show = Frame().GetActiveShow();
    CRemoteLogBar* bar = show != nullptr ? CEditorDocumentHost::LogBarOf(*show) : nullptr;
    CListBox& list = (bar != nullptr ? bar : Frame().GetLogBar())->m_ListBox;
    CString text;
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetText(i, text);
        lines.emplace_back(text.GetString());
    }
    return lines;
}

bool HasLogLine(const std::string& line)
{
    for (const std::string& each : LogLines())
        if (each == line)
            return true;
    return false;
}

// The Log bar's lines, one a line, for a failure's message.
std::string LogText()
{
    std::string text;
    for (const std::string& line : LogLines())
        text += line + "\n";
    return text;
}

bool WaitForLogLine(const std::string& line, DWORD timeoutMs = kWaitMs)
{
    return PumpUntil([&] { return HasLogLine(line); }, timeoutMs);
}

void SendCommand(UINT id)
{
    Frame().SendMessage(WM_COMMAND, id, 0);
}

CString PaneText(int pane)
{
    char text[256] = {};
    Frame().m_wndStatusBar.SendMessage(SB_GETTEXTA, static_cast<WPARAM>(pane),
                                       reinterpret_cast<LPARAM>(text));
    return text;
}

// A folder of the test's own under the temporary folder, with its backslash.
CString TestFolder()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const CString folder = CString(temp) + "QuivaneShellTest\\";
    ::CreateDirectoryA(folder, nullptr);
    return folder;
}

int CountTasks(const CQuivaneDoc& show)
{
    int count = 0;
    for (CTask* task = show.GetFirstTask(); task != nullptr; task = show.GetNextTask(task))
        ++count;
    return count;
}

int OpenShowCount()
{
    return theApp.m_pDocManager->GetOpenDocumentCount();
}

CString ProfileText(const char* section, const char* entry)
{
    return theApp.GetProfileString(section, entry, "");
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

// The test's shows are scratch: their edits are dropped, as a user who
// answers No, so that a close asks nothing about them.
void DropUnsavedEdits()
{
    for (POSITION pos = theApp.m_pDocManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* docTemplate = theApp.m_pDocManager->GetNextDocTemplate(pos);
        for (POSITION doc = docTemplate->GetFirstDocPosition(); doc != nullptr;)
            docTemplate->GetNextDoc(doc)->SetModifiedFlag(FALSE);
    }
}

// Set once InitInstance has run: the end of the run then runs ExitInstance.
bool g_applicationStarted = false;

// The program starts once, as Windows would start it, with a blank show
// asked for and a stored placement that lies off every monitor.
class ShellTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Every fixture below derives from this one: the program starts once.
        if (s_initialised)
            return;
        s_initialised = true;
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        WriteProfileDword("Settings\\General", "CreateBlankShowAtStartup", 1);
        WriteProfileDword("Settings\\Window", "Show", SW_SHOWNORMAL);
        WriteProfileDword("Settings\\Window", "Left", static_cast<DWORD>(-9000));
        WriteProfileDword("Settings\\Window", "Top", static_cast<DWORD>(-9000));
        WriteProfileDword("Settings\\Window", "Right", static_cast<DWORD>(-8200));
        WriteProfileDword("Settings\\Window", "Bottom", static_cast<DWORD>(-8400));
        AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
        s_started = theApp.InitInstance();
        g_applicationStarted = true;
    }

    void SetUp() override { ASSERT_TRUE(s_started) << "start-up failed"; }

    CQuivaneDoc* Show() { return Frame().GetActiveShow(); }

    static bool s_initialised;
    static bool s_started;
};

bool ShellTest::s_initialised = false;
bool ShellTest::s_started = false;

TEST_F(ShellTest, StartupShowsTheSplashAndAClickShowsTheFrameWithItsBarsAndOneShow)
{
    CSplashWnd* splash = CSplashWnd::s_pSplash;
    ASSERT_NE(nullptr, splash);
    EXPECT_FALSE(Frame().IsWindowVisible()) << "the frame waits for the splash";
    CRect rect;
    splash->GetWindowRect(&rect);
    EXPECT_EQ(kSplashWidth, rect.Width());
    EXPECT_EQ(kSplashHeight, rect.Height());
    EXPECT_STREQ("Version 2", splash->GetVersionText());
    EXPECT_STREQ("Build 2.0.17.1", splash->GetBuildText());
    EXPECT_STREQ("25. Nov 2010", splash->GetDateText());
    EXPECT_EQ(theApp.m_eHelpType, CWinApp::afxHTMLHelp) << "context help goes to HTML Help";

    quivane::test::ClickAt(splash->m_hWnd, CPoint(rect.Width() / 2, rect.Height() / 2));
    ASSERT_TRUE(PumpUntil([] { return CSplashWnd::s_pSplash == nullptr; }, kWaitMs));
    ASSERT_TRUE(PumpUntil([] { return Frame().IsWindowVisible() != FALSE; }, kWaitMs));

    EXPECT_TRUE(Frame().m_wndMainToolBar.IsWindowVisible());
    EXPECT_TRUE(Frame().m_wndBuildToolBar.IsWindowVisible());
    const char* texts[] = {" Connect", " Check Syntax", " Synchronize", " Network"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(texts[i], Frame().m_wndBuildToolBar.GetButtonText(i)) << i;
    CRect main;
    CRect build;
    Frame().m_wndMainToolBar.GetWindowRect(&main);
    Frame().m_wndBuildToolBar.GetWindowRect(&build);
    EXPECT_EQ(main.top, build.top) << "the Build toolbar shares the Main toolbar's row";
    EXPECT_GT(build.left, main.CenterPoint().x) << "right of the Main toolbar";
    EXPECT_GT(build.right, main.right);

    ASSERT_NE(nullptr, Show());
    EXPECT_EQ(1, theApp.m_pDocManager->GetOpenDocumentCount());
    // The show's own frame, with the task tree and the command list; a click
    // into the list shows its caption active, the program's list host at work.
    auto* showFrame = dynamic_cast<CChildFrame*>(Frame().MDIGetActive());
    ASSERT_NE(nullptr, showFrame);
    ASSERT_NE(nullptr, showFrame->GetTaskView());
    CCommandView* commands = showFrame->GetCommandView();
    ASSERT_NE(nullptr, commands);
    // In a frame this small the Available Commands bar leaves the list no room.
    Frame().MDIMaximize(showFrame);
    showFrame->m_wndAvailableCommandsBar.ShowBar(FALSE);
    showFrame->RecalcLayout();
    ASSERT_TRUE(PumpUntil(
        [&] {
            CRect list;
            commands->GetClientRect(&list);
            return list.Width() > 60 && list.Height() > 20;
        },
        kWaitMs));
    showFrame->ActivateTasksHeader();
    quivane::test::ClickAt(commands->GetSafeHwnd(), POINT{40, 8});
    EXPECT_TRUE(
        PumpUntil([&] { return showFrame->m_wndCommandsHeader.IsActive() != FALSE; }, kWaitMs))
        << "a click into the command list";
    EXPECT_FALSE(showFrame->m_wndTasksHeader.IsActive());
    COXMenuBar* menuBar = Frame().GetMenuBar();
    ASSERT_NE(nullptr, menuBar);
    EXPECT_TRUE(menuBar->IsWindowVisible());
    EXPECT_EQ(nullptr, ::GetMenu(Frame().m_hWnd)) << "the menu lives in the menu bar";
    std::vector<std::string> menus;
    for (int i = 0; i < ::GetMenuItemCount(menuBar->GetMenu()); ++i) {
        char text[64] = {};
        ::GetMenuStringA(menuBar->GetMenu(), static_cast<UINT>(i), text, sizeof text,
                         MF_BYPOSITION);
        menus.emplace_back(text);
    }
    EXPECT_EQ((std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "&Show", "&Window",
                                        "&Help"}),
              menus)
        << "the menu of an open show";
    EXPECT_TRUE(
        PumpUntil([] { return Frame().m_TabHost.GetTabWorkspace().GetTabCount() == 1; }, kWaitMs))
        << "one tab for the one show";
    EXPECT_TRUE(PumpUntil([] { return PaneText(1) == "Disconnected"; }, kWaitMs));
    EXPECT_STREQ("127.0.0.1:5501", PaneText(2));
    // The show's own frame carries its Log bar; the main frame's stays hidden.
    EXPECT_FALSE(Frame().GetLogBar()->IsWindowVisible());
    EXPECT_NE(nullptr, CEditorDocumentHost::LogBarOf(*Frame().GetActiveShow()));
    EXPECT_TRUE(CEditorDocumentHost::LogBarOf(*Frame().GetActiveShow())->IsWindowVisible());
    EXPECT_TRUE(Frame().m_wndStatusBar.IsWindowVisible());

    // The stored corner lay off every monitor: the frame came back into a work area.
    Frame().GetWindowRect(&rect);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(
        ::GetMonitorInfoA(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &info));
    EXPECT_TRUE(CRect(info.rcWork).PtInRect(rect.TopLeft()));
}

TEST_F(ShellTest, TheSplashClosesOnItsTimerAndKeepsItsTextsBounded)
{
    theApp.ShowSplash();
    CSplashWnd* splash = CSplashWnd::s_pSplash;
    ASSERT_NE(nullptr, splash);
    const std::string longText(200, 'x');
    splash->SetDateText(longText.c_str());
    EXPECT_EQ(std::string(kSplashTextCapacity - 1, 'x'), splash->GetDateText());
    splash->SetDateText(nullptr);
    EXPECT_STREQ("", splash->GetDateText());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([] { return CSplashWnd::s_pSplash == nullptr; }, 3 * kSplashTimeout));
    EXPECT_GE(std::chrono::steady_clock::now() - started,
              std::chrono::milliseconds(kSplashTimeout - 500));
}

// Alt+F4 on the splash while the program starts ends it as its timer would:
// the hidden main frame comes up, and the program is never left without a
// window.
TEST_F(ShellTest, ClosingTheSplashWithAltF4ShowsTheMainFrame)
{
    Frame().ShowWindow(SW_HIDE);
    theApp.ShowSplash();
    CSplashWnd* splash = CSplashWnd::s_pSplash;
    ASSERT_NE(nullptr, splash);
    const HWND splashWindow = splash->m_hWnd;
    ::SetForegroundWindow(splashWindow);
    ::SetFocus(splashWindow);
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == splashWindow; }, kWaitMs));
    quivane::test::TapKey(VK_F4, {VK_MENU});
    EXPECT_TRUE(PumpUntil([] { return Frame().IsWindowVisible() != FALSE; }, kWaitMs))
        << "the main frame after the splash was closed";
    EXPECT_FALSE(::IsWindow(splashWindow));
    EXPECT_EQ(nullptr, CSplashWnd::s_pSplash);
    Frame().ShowWindow(SW_SHOW);
}

// No help file ships: F1 and Help | Help Topics say so, naming the file that
// was looked for, instead of showing nothing.
TEST_F(ShellTest, HelpWithoutAHelpFileNamesTheMissingFile)
{
    const CString helpFile = theApp.GetHelpFilePath();
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(helpFile));
    const std::function<void()> asks[] = {
        [] { Frame().PostMessage(WM_COMMAND, ID_HELP_FINDER, 0); },
        [] {
            ::SetForegroundWindow(Frame().m_hWnd);
            Frame().SetFocus();
            quivane::test::TapKey(VK_F1);
        },
    };
    for (const auto& ask : asks) {
        SCOPED_TRACE(&ask == &asks[0] ? "Help Topics" : "F1");
        DialogAnswerer message(IDOK, "help file");
        ask();
        ASSERT_TRUE(message.WaitSeen()) << "a message about the missing help file";
        EXPECT_NE(std::string::npos, message.Text().find(helpFile.GetString())) << message.Text();
        message.Stop();
    }
}

TEST_F(ShellTest, ClampingMovesOnlyACornerOutsideTheWorkArea)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(
        ::GetMonitorInfoA(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &info));
    const CRect work(info.rcWork);
    const struct
    {
        CRect stored;
        CPoint expectedTopLeft;
    } cases[] = {
        {CRect(work.left + 10, work.top + 20, work.left + 410, work.top + 320),
         CPoint(work.left + 10, work.top + 20)},
        {CRect(-9000, -9000, -8200, -8400), work.TopLeft()},
        {CRect(work.right + 5000, work.top, work.right + 5600, work.top + 300), work.TopLeft()},
    };
    for (const auto& c : cases) {
        CRect rect = c.stored;
        ASSERT_TRUE(CMainFrame::ClampToWorkArea(rect));
        if (c.stored.left > work.right) {
            // The nearest monitor may be another one; the corner lies in some work area.
            MONITORINFO nearest = {};
            nearest.cbSize = sizeof(nearest);
            ::GetMonitorInfoA(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST),
                              &nearest);
            EXPECT_TRUE(CRect(nearest.rcWork).PtInRect(rect.TopLeft()));
        } else {
            EXPECT_EQ(c.expectedTopLeft, rect.TopLeft());
        }
        EXPECT_EQ(c.stored.Size(), rect.Size()) << "the size is kept";
    }
}

// A show saved through Save As, changed, closed with either answer to the
// question, and opened again through File/Open: the file holds what the
// answer kept, and File/Open remembers the folder.
TEST_F(ShellTest, SaveAsTheCloseQuestionAndFileOpenGoThroughTheirDialogs)
{
    const CString folder = TestFolder();
    const struct
    {
        int answer;
        const char* file;
        int tasksWhenOpenedAgain;
    } cases[] = {{IDYES, "Kept.qvs", 3}, {IDNO, "Dropped.qvs", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CString path = folder + c.file;
        ::DeleteFileA(path);
        SendCommand(ID_FILE_NEW);
        CQuivaneDoc* show = Show();
        ASSERT_NE(nullptr, show);
        show->InsertTask(nullptr, nullptr);
        show->InsertTask(nullptr, show->GetFirstTask());

        CModalScript saveAs("Save As", [&](HWND dialog) { EnterFileName(dialog, path); });
        SendCommand(ID_FILE_SAVE_AS);
        ASSERT_TRUE(saveAs.Acted() && !saveAs.Forced()) << "the Save As dialog";
        EXPECT_EQ(0, path.CompareNoCase(show->GetPathName())) << show->GetPathName().GetString();
        EXPECT_FALSE(show->IsModified());
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path));

        show->InsertTask(nullptr, nullptr);
        ASSERT_TRUE(show->IsModified());
        const int openBefore = OpenShowCount();
        DialogAnswerer question(c.answer, "Save changes to ");
        SendCommand(ID_FILE_CLOSE);
        EXPECT_TRUE(question.WaitSeen()) << "closing a changed show asks first";
        question.Stop();
        EXPECT_EQ(openBefore - 1, OpenShowCount());

        CModalScript open("Open File", [&](HWND dialog) { EnterFileName(dialog, path); });
        SendCommand(ID_FILE_OPEN);
        ASSERT_TRUE(open.Acted() && !open.Forced()) << "the File/Open dialog";
        ASSERT_EQ(openBefore, OpenShowCount());
        CQuivaneDoc* reopened = Show();
        ASSERT_NE(nullptr, reopened);
        EXPECT_EQ(0, path.CompareNoCase(reopened->GetPathName()));
        EXPECT_EQ(c.tasksWhenOpenedAgain, CountTasks(*reopened));
        EXPECT_EQ(0,
                  folder.Left(folder.GetLength() - 1)
                      .CompareNoCase(ProfileText("Settings\\Directories", "InitialOpenDirectory")))
            << "the next File/Open starts in the show's folder";
        SendCommand(ID_FILE_CLOSE);
        EXPECT_EQ(openBefore - 1, OpenShowCount()) << "an unchanged show closes without a question";
        ::DeleteFileA(path);
    }
}

// A show opened from a drive root leaves the root, not the bare drive, as
// the folder where the next File/Open starts.
TEST_F(ShellTest, AShowOpenedFromADriveRootRemembersTheRoot)
{
    const CString path = "C:\\QuivaneShellRoot.qvs";
    ::DeleteFileA(path);
    SendCommand(ID_FILE_NEW);
    ASSERT_NE(nullptr, Show());
    CModalScript saveAs("Save As", [&](HWND dialog) { EnterFileName(dialog, path); });
    SendCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(saveAs.Acted() && !saveAs.Forced()) << "the Save As dialog";
    SendCommand(ID_FILE_CLOSE);
    CModalScript open("Open File", [&](HWND dialog) { EnterFileName(dialog, path); });
    SendCommand(ID_FILE_OPEN);
    ASSERT_TRUE(open.Acted() && !open.Forced()) << "the File/Open dialog";
    ASSERT_NE(nullptr, Show());
    EXPECT_EQ(0, path.CompareNoCase(Show()->GetPathName()));
    EXPECT_STREQ("C:\\", ProfileText("Settings\\Directories", "InitialOpenDirectory"));
    SendCommand(ID_FILE_CLOSE);
    ::DeleteFileA(path);
}

// The folder that the next File/Open starts in: a drive root keeps its
// backslash, since "C:" alone is the drive's current folder.
TEST(FileOpenFolderTest, TheFolderOfAShowPathKeepsADriveRoot)
{
    const struct
    {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\Gala.qvs", "C:\\"},
        {"d:\\Gala.qvs", "d:\\"},
        {"C:\\Shows\\Gala.qvs", "C:\\Shows"},
        {"C:\\Shows\\2026\\Gala.qvs", "C:\\Shows\\2026"},
        {"\\\\server\\shows\\Gala.qvs", "\\\\server\\shows"},
        {"Gala.qvs", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.folder, CQuivaneApp::FolderOfShowPath(c.path)) << c.path;
}

// The "Personal" value is read only as a string, always terminated and cut
// to the buffer; anything else gives "C:\".
DWORD ProfileDword(const char* section, const char* entry, DWORD fallback)
{
    return static_cast<DWORD>(theApp.GetProfileInt(section, entry, static_cast<int>(fallback)));
}

// What an item of the View menu shows, as the frame's command route gives it.
class RecordedItem : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        enabled = on;
    }
    void SetCheck(int check) override { checked = check; }
    BOOL enabled = FALSE;
    int checked = -1;
};

RecordedItem ViewItem(UINT id)
{
    RecordedItem item;
    item.m_nID = id;
    item.DoUpdate(&Frame(), TRUE);
    return item;
}

std::string TipText()
{
    char text[128] = {};
    if (HWND tip = CWnd::GetThreadToolTip())
        ::GetWindowTextA(tip, text, sizeof text);
    return text;
}

bool TipVisible()
{
    HWND tip = CWnd::GetThreadToolTip();
    return tip != nullptr && ::IsWindowVisible(tip);
}

// The bars of the main frame as a user meets them: tips and prompts under the
// resting pointer, and the View menu's items that show and hide them.
class ShellBarsTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (CSplashWnd::s_pSplash != nullptr)
            theApp.CloseSplash();
        Frame().ShowWindow(SW_SHOWNORMAL);
        Frame().MoveWindow(20, 20, 900, 640);
        Frame().ShowControlBar(&Frame().m_wndMainToolBar, TRUE, FALSE);
        Frame().ShowControlBar(&Frame().m_wndBuildToolBar, TRUE, FALSE);
        Frame().ShowControlBar(&Frame().m_wndStatusBar, TRUE, FALSE);
        ::SetForegroundWindow(Frame().m_hWnd);
        quivane::test::PumpUntilQuiet();
    }

    void TearDown() override
    {
        if (!HasFailure())
            return;
        ::CreateDirectoryA(quivane::test::ScreenshotFolder().c_str(), nullptr);
        const std::string path = quivane::test::ScreenshotFolder() + "\\ShellBarsTest." +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 ".bmp";
        quivane::test::SaveWindowScreenshot(nullptr, path);
    }

    // The centre of a Build toolbar button on the screen.
    static CPoint BuildButtonCentre(int index)
    {
        CRect rect;
        Frame().m_wndBuildToolBar.GetItemRect(index, &rect);
        CPoint centre = rect.CenterPoint();
        Frame().m_wndBuildToolBar.ClientToScreen(&centre);
        return centre;
    }

    static CPoint ClientCentre()
    {
        CRect rect;
        ::GetClientRect(Frame().m_hWndMDIClient, &rect);
        CPoint centre = rect.CenterPoint();
        ::ClientToScreen(Frame().m_hWndMDIClient, &centre);
        return centre;
    }
};

TEST_F(ShellBarsTest, ThePointerRestingOnCheckSyntaxShowsItsTipAndItsPromptUntilItLeaves)
{
    quivane::test::MoveMouseTo(ClientCentre());
    quivane::test::PumpUntilQuiet();
    const CPoint button = BuildButtonCentre(kCheckSyntaxButton);
    ASSERT_EQ(Frame().m_wndBuildToolBar.m_hWnd, ::WindowFromPoint(button))
        << "the button is not on the screen";
    quivane::test::MoveMouseTo(button);
    constexpr char kPrompt[] = "Check the syntax of every command of the show";
    EXPECT_TRUE(PumpUntil([&] { return PaneText(0) == kPrompt; }, kWaitMs)) << PaneText(0);
    ASSERT_TRUE(PumpUntil([] { return TipVisible() && TipText() == "Check Syntax"; }, kWaitMs))
        << "tip \"" << TipText() << "\"";
    CRect tip;
    ::GetWindowRect(CWnd::GetThreadToolTip(), &tip);
    EXPECT_FALSE(tip.IsRectEmpty());
    EXPECT_STREQ(kPrompt, PaneText(0))
        << "the prompt stays while the pointer rests, idle updates and all";

    quivane::test::MoveMouseTo(ClientCentre());
    EXPECT_TRUE(PumpUntil([] { return PaneText(0) == "Ready"; }, kWaitMs)) << PaneText(0);
    EXPECT_TRUE(PumpUntil([] { return !TipVisible(); }, kWaitMs));
}

// The Toolbars items act on the main frame's bars. Status Bar sits with the
// show's own bars under Control Bars and, as the framework routes it, acts
// on the active show's status bar (the main frame's while no show is open).
TEST_F(ShellBarsTest, TheViewMenuShowsAndHidesTheBarsWithTheirCheckMarks)
{
    auto* showFrame = dynamic_cast<CChildFrame*>(Frame().MDIGetActive());
    ASSERT_NE(nullptr, showFrame);
    const struct
    {
        UINT command;
        CControlBar* bar;
        CFrameWnd* frame; // whose layout gives the bar's room back
    } cases[] = {
        {ID_VIEW_TOOLBAR, &Frame().m_wndMainToolBar, &Frame()},
        {ID_VIEW_BUILD_TOOLBAR, &Frame().m_wndBuildToolBar, &Frame()},
        {ID_VIEW_STATUS_BAR, &showFrame->m_wndStatusBar, showFrame},
    };
    // Hiding both toolbars gives their row back to the shows.
    CRect withToolbars;
    ::GetWindowRect(Frame().m_hWndMDIClient, &withToolbars);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        RecordedItem item = ViewItem(c.command);
        EXPECT_TRUE(item.enabled);
        EXPECT_EQ(1, item.checked) << "the bar is visible";
        CWnd* pane = c.frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        CRect before;
        if (pane != nullptr)
            pane->GetWindowRect(&before);

        SendCommand(c.command);
        EXPECT_FALSE(c.bar->IsWindowVisible());
        EXPECT_EQ(0, ViewItem(c.command).checked);
        if (c.command == ID_VIEW_STATUS_BAR && pane != nullptr) {
            CRect hidden;
            pane->GetWindowRect(&hidden);
            EXPECT_GT(hidden.bottom, before.bottom) << "the show's panes take the bar's room";
        }
        if (c.command == ID_VIEW_BUILD_TOOLBAR) {
            CRect without;
            ::GetWindowRect(Frame().m_hWndMDIClient, &without);
            EXPECT_LT(without.top, withToolbars.top) << "the toolbars' row is given back";
            SendCommand(ID_VIEW_TOOLBAR);
        }

        SendCommand(c.command);
        EXPECT_TRUE(c.bar->IsWindowVisible());
        EXPECT_EQ(1, ViewItem(c.command).checked);
        if (c.command == ID_VIEW_TOOLBAR)
            SendCommand(ID_VIEW_TOOLBAR);
    }
    EXPECT_EQ(1u, ProfileDword("Settings\\Toolbars\\Build", "Show", 2))
        << "the Build toolbar's item stores what it shows";
    CRect again;
    ::GetWindowRect(Frame().m_hWndMDIClient, &again);
    EXPECT_EQ(withToolbars, again) << "the layout comes back";
}

// View | Toolbars | Standard acts on the Main toolbar and stores what it
// shows, whatever the order of the frame's bars and whatever window id the
// system left on the bar: under load the MDI client's window list gave the
// Main toolbar an id of its own numbering, and the item then hid the Build
// toolbar, which a restart brought back swapped.
TEST_F(ShellBarsTest, TheStandardItemActsOnTheMainToolbarWhateverItsIdOrPlace)
{
    CMainFrame& frame = Frame();
    CPtrList& bars = frame.m_listControlBars;
    const int createdId = frame.m_wndMainToolBar.GetDlgCtrlID();
    const struct
    {
        const char* name;
        bool buildFirst; // the Build toolbar ahead of the Main one among the frame's bars
        int mainId;      // the Main toolbar's window id
    } cases[] = {
        {"as created", false, createdId},
        {"Build first among the bars", true, createdId},
        {"Main renumbered", false, AFX_IDM_FIRST_MDICHILD + 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.buildFirst) {
            bars.RemoveAt(bars.Find(&frame.m_wndBuildToolBar));
            bars.AddHead(&frame.m_wndBuildToolBar);
        }
        frame.m_wndMainToolBar.SetDlgCtrlID(c.mainId);
        for (const bool shown : {false, true}) {
            SendCommand(ID_VIEW_TOOLBAR);
            EXPECT_EQ(shown, frame.m_wndMainToolBar.IsWindowVisible() != FALSE);
            EXPECT_TRUE(frame.m_wndBuildToolBar.IsWindowVisible()) << "the Build toolbar stays";
            EXPECT_EQ(shown ? 1 : 0, ViewItem(ID_VIEW_TOOLBAR).checked);
            EXPECT_EQ(shown ? 1u : 0u, ProfileDword("Settings\\Toolbars\\Main", "Show", 2));
        }
        frame.m_wndMainToolBar.SetDlgCtrlID(createdId);
        if (c.buildFirst) {
            bars.RemoveAt(bars.Find(&frame.m_wndBuildToolBar));
            bars.AddTail(&frame.m_wndBuildToolBar);
        }
    }
}

TEST(DocumentsFolderTest, OnlyAStringIsTakenAndItIsBounded)
{
    constexpr char kRoot[] = "Software\\QuivaneShellTest";
    const struct
    {
        DWORD type;
        std::string bytes; // as stored, terminator included or not
        DWORD capacity;
        const char* expected;
    } cases[] = {
        {REG_SZ, std::string("D:\\Shows\0", 9), 256, "D:\\Shows"},
        {REG_SZ, "D:\\Unterminated", 256, "D:\\Unterminated"},
        {REG_EXPAND_SZ, std::string("E:\\Docs\0", 8), 256, "E:\\Docs"},
        {REG_SZ, std::string("D:\\A long folder name\0", 22), 8, "D:\\A lo"},
        {REG_DWORD, std::string("\1\0\0\0", 4), 256, "C:\\"},
        {REG_BINARY, "D:\\Binary", 256, "C:\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
        HKEY root = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0,
                                                   KEY_ALL_ACCESS, nullptr, &root, nullptr));
        HKEY folders = nullptr;
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegCreateKeyExA(root,
                                    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell "
                                    "Folders",
                                    0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &folders, nullptr));
        ::RegSetValueExA(folders, "Personal", 0, c.type,
                         reinterpret_cast<const BYTE*>(c.bytes.data()),
                         static_cast<DWORD>(c.bytes.size()));
        ::RegCloseKey(folders);
        EXPECT_STREQ(c.expected, CQuivaneApp::ReadDocumentsFolder(root, c.capacity));
        ::RegCloseKey(root);
    }
    HKEY empty = nullptr;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &empty, nullptr));
    EXPECT_STREQ("C:\\", CQuivaneApp::ReadDocumentsFolder(empty)) << "a missing level";
    ::RegCloseKey(empty);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
}

// The main frame's log commands work on the active show's own Log bar: log
// scrolling flips its flag and says which way it went, Clear Log empties it.
TEST_F(ShellTest, LogScrollingAndClearLogWorkOnTheActiveShowsLog)
{
    if (Show() == nullptr)
        SendCommand(ID_FILE_NEW);
    CQuivaneDoc* show = Show();
    ASSERT_NE(nullptr, show);
    CRemoteLogBar* bar = CEditorDocumentHost::LogBarOf(*show);
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(Frame().GetLogBar(), bar) << "the show's frame has a Log bar of its own";
    const BOOL scrolling = bar->GetScrolling();
    for (BOOL expected : {BOOL(!scrolling), scrolling}) {
        SendCommand(ID_LOG_SCROLLING);
        EXPECT_EQ(expected, bar->GetScrolling());
        const char* said = expected ? "Quivane - Log Scrolling Temporarily Enabled."
                                    : "Quivane - Log Scrolling Temporarily Disabled.";
        EXPECT_TRUE(PumpUntil(
            [&] {
                const auto lines = LogLines();
                return !lines.empty() && lines.back().rfind(said, 0) == 0;
            },
            kWaitMs))
            << LogText();
    }
    ASSERT_FALSE(LogLines().empty());
    SendCommand(ID_CLEAR_LOG);
    EXPECT_TRUE(PumpUntil([] { return LogLines().empty(); }, kWaitMs)) << LogText();
    show->AddLogLine(kEditorLogSource, "after the clear");
    EXPECT_TRUE(WaitForLogLine("Quivane - after the clear")) << LogText();
    EXPECT_EQ(1u, LogLines().size()) << LogText();
}

// Against the stand-in show server, on the blank show.
class ServerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The toolbar's buttons follow the show only while the frame is up,
        // which a run of these tests alone would otherwise start behind the
        // splash.
        if (CSplashWnd::s_pSplash != nullptr)
            theApp.CloseSplash();
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        if (Show() == nullptr)
            SendCommand(ID_FILE_NEW);
        ASSERT_NE(nullptr, Show());
        Show()->DyrnetPort.Format("%u", unsigned(m_server.DataPort()));
        Frame().m_UploadPauses = {100, 100};
    }
    // A connect still waiting for its answer is given up too: left alone, its
    // socket and time-out would outlive the server and reach the next test.
    void TearDown() override
    {
        CQuivaneDoc* show = Show();
        if (show != nullptr && (show->Connected || show->ConnectRequested)) {
            show->DisconnectFromServer();
            PumpUntil([show] { return !show->Connected && !show->ConnectRequested; }, kWaitMs);
        }
        m_server.Stop();
    }

    // Connect through the login dialog, typing the password.
    bool Connect()
    {
        CModalScript login("Connecting to HVX at 127.0.0.1", [](HWND dialog) {
            ::SetDlgItemTextA(dialog, IDC_LOGIN_PASSWORD, "secret");
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        SendCommand(ID_CONNECT);
        return login.Acted() && !login.Forced();
    }

    standin::CStandinControl m_server;
};

TEST_F(ServerTest, AnAcceptedLoginLogsInAndTheButtonOffersDisconnect)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged in as Administrator"));
    EXPECT_TRUE(HasLogLine("HVX - Logging in..."));
    const std::string login = m_server.Command("last-login");
    EXPECT_NE(std::string::npos, login.find("61646d696e")) << login; // "admin"
    EXPECT_TRUE(PumpUntil(
        [] { return Frame().m_wndBuildToolBar.GetButtonText(kConnectButton) == " Disconnect"; },
        kWaitMs));
    EXPECT_TRUE(PumpUntil([] { return PaneText(1) == "Logged in"; }, kWaitMs));

    SendCommand(ID_CONNECT);
    ASSERT_TRUE(WaitForLogLine("HVX - Connection Closed by User"));
    EXPECT_TRUE(PumpUntil(
        [] { return Frame().m_wndBuildToolBar.GetButtonText(kConnectButton) == " Connect"; },
        kWaitMs));
}

TEST_F(ServerTest, ARefusedLoginIsLoggedAndLeavesTheShowDisconnected)
{
    ASSERT_TRUE(m_server.Ok("login refuse"));
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged Denied - Invalid Username/Password"));
    EXPECT_TRUE(PumpUntil([this] { return !Show()->Connected; }, kWaitMs));
    EXPECT_FALSE(Show()->LoggedIn);
}

TEST_F(ServerTest, SynchronizeCompilesAndUploadsTheImageByteForByte)
{
    const CString path = TestFolder() + "ShellSync.qvs";
    ::DeleteFileA(path);
    Show()->InsertTask(nullptr, nullptr);
    CModalScript saveAs("Save As", [&](HWND dialog) { EnterFileName(dialog, path); });
    SendCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(saveAs.Acted() && !saveAs.Forced());
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged in as Administrator"));

    // Pauses long enough for the button's idle update to see the upload.
    Frame().m_UploadPauses = {1000, 1000};
    SendCommand(ID_SYNCHRONIZE);
    EXPECT_TRUE(PumpUntil(
        [] { return Frame().m_wndBuildToolBar.GetButtonText(kSynchronizeButton) == " Cancel"; },
        kWaitMs))
        << "Synchronize offers Cancel while it runs";
    ASSERT_TRUE(WaitForLogLine("Quivane - Synchronization Complete", 30000)) << LogText();
    EXPECT_FALSE(::InSendMessage());
    DWORD length = 0;
    {
        CSingleLock lock(&Show()->CompiledCopyLock, TRUE);
        length = Show()->CompiledLength;
    }
    ASSERT_GT(length, 0u);
    char expected[128];
    std::snprintf(expected, sizeof expected, " %lu checksum-ok",
                  static_cast<unsigned long>(length));
    const std::string upload = m_server.Command("last-upload");
    EXPECT_NE(std::string::npos, upload.find(expected)) << upload;
    EXPECT_TRUE(PumpUntil(
        [] {
            return Frame().m_wndBuildToolBar.GetButtonText(kSynchronizeButton) == " Synchronize";
        },
        kWaitMs));
    ::DeleteFileA(path);
    ::DeleteFileA(TestFolder() + "ShellSync.qvd");
    ::DeleteFileA(path + ".bak");
}

// Against a server that never answers the handshake the windows go on
// answering: a message sent to the main frame from another thread just after
// the login is answered within its second. Disconnect gives the connect up at
// once; left alone it fails after its time-out with the Windows Sockets error.
TEST_F(ServerTest, AConnectThatIsNeverAnsweredLeavesTheWindowsAnswering)
{
    standin::CUnansweredListener unanswered;
    ASSERT_TRUE(unanswered.Ready());
    Show()->DyrnetPort.Format("%u", unsigned(unanswered.Port()));
    // The toolbars follow the show once the splash has made way for the main frame.
    ASSERT_TRUE(PumpUntil([] { return Frame().IsWindowVisible() != FALSE; }, kWaitMs));
    const HWND frame = Frame().m_hWnd;
    std::atomic<int> answered{-1};
    std::thread sender;
    CModalScript login("Connecting to HVX at 127.0.0.1", [&](HWND dialog) {
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        sender = std::thread([frame, &answered] {
            DWORD_PTR result = 0;
            answered = ::SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
        });
    });
    SendCommand(ID_CONNECT);
    ASSERT_TRUE(login.Acted() && !login.Forced());
    EXPECT_TRUE(Show()->ConnectRequested) << "the handshake still waits";
    ASSERT_TRUE(PumpUntil([&] { return answered != -1; }, kWaitMs));
    sender.join();
    EXPECT_EQ(1, answered.load()) << "the main frame answered within 1 s";
    EXPECT_TRUE(PumpUntil(
        [] { return Frame().m_wndBuildToolBar.GetButtonText(kConnectButton) == " Disconnect"; },
        kWaitMs))
        << "the pending connect can be given up";

    SendCommand(ID_CONNECT);
    EXPECT_FALSE(Show()->ConnectRequested);
    EXPECT_TRUE(WaitForLogLine("HVX - Connection Closed by User", 1000));

    ASSERT_TRUE(Connect());
    EXPECT_TRUE(WaitForLogLine("Quivane - Error connecting to HVX - Could not Connect: Failure to "
                               "connect Client Send socket in Init() Winsock: 10060",
                               Dyrnet::kConnectTimeout + 5000))
        << LogText();
    EXPECT_TRUE(PumpUntil(
        [] { return Frame().m_wndBuildToolBar.GetButtonText(kConnectButton) == " Connect"; },
        kWaitMs));
    EXPECT_FALSE(Show()->Connected);
}

// Check Syntax, then Synchronize: the save before the upload keeps the
// compiled show beside the source, and it is the image the server received.
TEST_F(ServerTest, AfterCheckSyntaxAndSynchronizeTheCompiledShowIsWhatTheServerGot)
{
    const CString path = TestFolder() + "ShellQvd.qvs";
    const CString compiled = TestFolder() + "ShellQvd.qvd";
    ::DeleteFileA(path);
    ::DeleteFileA(compiled);
    Show()->InsertTask(nullptr, nullptr);
    CModalScript saveAs("Save As", [&](HWND dialog) { EnterFileName(dialog, path); });
    SendCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(saveAs.Acted() && !saveAs.Forced());
    SendCommand(ID_CHECK_SYNTAX);
    ASSERT_TRUE(WaitForLogLine("Quivane - **** Syntax check succeeded****", 30000)) << LogText();
    ASSERT_TRUE(PumpUntil([this] { return !Show()->IsCompiling(); }, kWaitMs));
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged in as Administrator"));
    ASSERT_TRUE(m_server.Ok("wait-frames 3 10000"));
    ASSERT_TRUE(m_server.Ok("reset"));

    SendCommand(ID_SYNCHRONIZE);
    ASSERT_TRUE(WaitForLogLine("Quivane - Skipping syntax check - syntax already verified"));
    ASSERT_TRUE(WaitForLogLine("Quivane - Synchronization Complete", 30000)) << LogText();
    EXPECT_TRUE(PumpUntil([] { return PaneText(0) == "Synchronization complete"; }, kWaitMs));
    ASSERT_TRUE(m_server.Ok("wait-frames 3 10000"));

    std::ifstream file(compiled.GetString(), std::ios::binary);
    ASSERT_TRUE(file.good()) << "the compiled show is still beside the show";
    const std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    HVXBytes expected;
    ASSERT_TRUE(BuildUploadMessage("ShellQvd.qvd", image.data(), image.size(), expected));
    const standin::CStandinControl::FrameInfo upload = m_server.Frame(1);
    EXPECT_EQ(upload.length, expected.size());
    EXPECT_EQ(upload.hash, standin::Fnv1a64(expected.data(), expected.size()))
        << "the upload carries the file's bytes";
    file.close();
    ::DeleteFileA(path);
    ::DeleteFileA(compiled);
    ::DeleteFileA(path + ".bak");
}

// The Log's first line of a build, and the line a synchronize's check that
// succeeded says just before its upload.
constexpr char kCheckStartLine[] = "Checking Syntax for ";
constexpr char kCheckSucceededLine[] = "**** Syntax check succeeded****";

// The editor's own host, except that a line of each of the first builds
// (their first, unless another is named) holds the compile thread until the
// test lets it go on: the build surely runs while the test edits the show.
// The lines held are the build's own, never the receive thread's.
class BuildHoldingHost : public CEditorDocumentHost
{
public:
    explicit BuildHoldingHost(int builds = 1, const char* heldAt = kCheckStartLine)
        : m_uiThread(::GetCurrentThreadId()), m_heldAt(heldAt), m_toHold(builds),
          m_held(::CreateSemaphoreA(nullptr, 0, builds, nullptr)),
          m_released(::CreateSemaphoreA(nullptr, 0, builds, nullptr))
    {
    }
    ~BuildHoldingHost() override
    {
        ReleaseAll();
        ::CloseHandle(m_held);
        ::CloseHandle(m_released);
    }
    BuildHoldingHost(const BuildHoldingHost&) = delete;
    BuildHoldingHost& operator=(const BuildHoldingHost&) = delete;

    void AddLogLine(CQuivaneDoc& document, const CString& source, const CString& text,
                    BOOL network) override
    {
        if (::GetCurrentThreadId() != m_uiThread && text.Find(m_heldAt) == 0 &&
            m_toHold.fetch_sub(1) > 0) {
            ::ReleaseSemaphore(m_held, 1, nullptr);
            ::WaitForSingleObject(m_released, 4 * kWaitMs);
        }
        CEditorDocumentHost::AddLogLine(document, source, text, network);
    }
    // The next build is held.
    bool WaitHeld()
    {
        return PumpUntil([this] { return ::WaitForSingleObject(m_held, 0) == WAIT_OBJECT_0; },
                         kWaitMs);
    }
    // The same, from a thread that does not dispatch the UI thread's messages.
    bool WaitHeldWithoutPumping()
    {
        return ::WaitForSingleObject(m_held, 4 * kWaitMs) == WAIT_OBJECT_0;
    }
    // The build held lets go.
    void Release() { ::ReleaseSemaphore(m_released, 1, nullptr); }
    // No build is held any more, now or later.
    void ReleaseAll()
    {
        m_toHold = 0;
        while (::ReleaseSemaphore(m_released, 1, nullptr))
            ;
    }

private:
    const DWORD m_uiThread;
    const char* const m_heldAt;
    std::atomic<int> m_toHold;
    HANDLE m_held;
    HANDLE m_released;
};

std::vector<std::uint8_t> ReadWholeFile(const CString& path)
{
    std::ifstream file(path.GetString(), std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
}

// A command changed while Check Syntax runs, then File/Save and Synchronize,
// the save made after the build and during it: the build's compiled show,
// made from the show before the change, is neither written beside the saved
// show nor sent; Synchronize builds the show as changed and the server
// receives that image.
TEST_F(ServerTest, ACommandChangedDuringABuildIsWhatSynchronizeSends)
{
    const CString path = TestFolder() + "ShellEdit.qvs";
    const CString compiled = TestFolder() + "ShellEdit.qvd";
    ::DeleteFileA(path);
    ::DeleteFileA(compiled);
    CTask* task = Show()->InsertTask(nullptr, nullptr);
    CCommand* command = task->AppendCommand();
    command->Time.SetText("00:00:00:01");
    command->Command.SetText("WAIT 1");
    CModalScript saveAs("Save As", [&](HWND dialog) { EnterFileName(dialog, path); });
    SendCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(saveAs.Acted() && !saveAs.Forced());
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged in as Administrator"));
    SendCommand(ID_CHECK_SYNTAX);
    ASSERT_TRUE(WaitForLogLine("Quivane - **** Syntax check succeeded****", 30000)) << LogText();
    ASSERT_TRUE(PumpUntil([this] { return !Show()->IsCompiling(); }, kWaitMs));
    std::vector<std::vector<std::uint8_t>> images = {ReadWholeFile(compiled)};
    ASSERT_FALSE(images.back().empty());

    struct Case
    {
        const char* line;
        bool saveDuringTheBuild;
    };
    for (const Case& c : {Case{"WAIT 2", false}, Case{"WAIT 3", true}}) {
        SCOPED_TRACE(c.line);
        SendCommand(ID_CLEAR_LOG);
        {
            BuildHoldingHost holding;
            DocumentHost* const editorHost = DocumentHost::Install(&holding);
            SendCommand(ID_CHECK_SYNTAX);
            const bool held = holding.WaitHeld();
            // As the command list commits a cell.
            command->Command.SetText(c.line);
            Show()->MarkModified(TRUE, TRUE);
            if (c.saveDuringTheBuild)
                SendCommand(ID_FILE_SAVE);
            holding.Release();
            const bool ended = PumpUntil(
                [this] {
                    return !Show()->IsCompiling() &&
                           HasLogLine("Quivane - **** Syntax check succeeded****");
                },
                30000);
            PumpUntil([this] { return !Show()->IsSynchronizing(); }, kWaitMs);
            DocumentHost::Install(editorHost);
            ASSERT_TRUE(held) << "the build was held";
            ASSERT_TRUE(ended) << LogText();
            EXPECT_TRUE(PumpUntil(
                [] { return PaneText(0) == "Syntax check out of date -- the show was changed"; },
                kWaitMs))
                << "the check of the show before the change is not its state: "
                << PaneText(0).GetString();
        }
        if (!c.saveDuringTheBuild)
            SendCommand(ID_FILE_SAVE);
        EXPECT_FALSE(Show()->IsModified());
        EXPECT_EQ(::GetFileAttributesA(compiled), INVALID_FILE_ATTRIBUTES)
            << "no compiled show older than the saved show lies beside it";

        ASSERT_TRUE(m_server.Ok("reset"));
        SendCommand(ID_CLEAR_LOG);
        SendCommand(ID_SYNCHRONIZE);
        ASSERT_TRUE(WaitForLogLine("Quivane - Synchronization Complete", 30000)) << LogText();
        EXPECT_FALSE(HasLogLine("Quivane - Skipping syntax check - syntax already verified"));
        ASSERT_TRUE(m_server.Ok("wait-frames 3 10000"));
        const std::vector<std::uint8_t> image = ReadWholeFile(compiled);
        ASSERT_FALSE(image.empty());
        for (const std::vector<std::uint8_t>& earlier : images)
            EXPECT_NE(image, earlier) << "the image of the changed show";
        images.push_back(image);
        HVXBytes expected;
        ASSERT_TRUE(BuildUploadMessage("ShellEdit.qvd", image.data(), image.size(), expected));
        const standin::CStandinControl::FrameInfo upload = m_server.Frame(1);
        EXPECT_EQ(upload.length, expected.size());
        EXPECT_EQ(upload.hash, standin::Fnv1a64(expected.data(), expected.size()))
            << "the server received the image of the changed show";
        ASSERT_TRUE(PumpUntil([this] { return !Show()->IsSynchronizing(); }, kWaitMs));
    }
    ::DeleteFileA(path);
    ::DeleteFileA(compiled);
    ::DeleteFileA(path + ".bak");
}

// The show's task tree, or null.
CLeftView* TreeOf(CQuivaneDoc& show)
{
    CLeftView* tree = nullptr;
    for (POSITION pos = show.GetFirstViewPosition(); pos != nullptr && tree == nullptr;)
        tree = dynamic_cast<CLeftView*>(show.GetNextView(pos));
    return tree;
}

// Makes the task the one that the show's command list shows, as the user
// does: a click on it in the task tree, in a frame with room for its rows.
// The list, or null.
CCommandView* ShowInCommandList(CQuivaneDoc& show, CTask* task)
{
    if (CSplashWnd::s_pSplash != nullptr)
        theApp.CloseSplash();
    Frame().ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(Frame().m_hWnd);
    auto* showFrame = dynamic_cast<CChildFrame*>(Frame().MDIGetActive());
    CLeftView* tree = TreeOf(show);
    if (showFrame == nullptr || showFrame->GetCommandView() == nullptr || tree == nullptr)
        return nullptr;
    Frame().MDIMaximize(showFrame);
    showFrame->m_wndAvailableCommandsBar.ShowBar(FALSE);
    showFrame->RecalcLayout();
    HTREEITEM item = tree->FindTaskItem(task);
    if (item == nullptr)
        return nullptr;
    tree->GetTreeCtrl().EnsureVisible(item);
    quivane::test::PumpUntilQuiet();
    CRect label;
    tree->GetTreeCtrl().GetItemRect(item, &label, TRUE);
    quivane::test::ClickAt(tree->m_hWnd, label.CenterPoint());
    CCommandView* list = showFrame->GetCommandView();
    const bool shown = PumpUntil(
        [&] {
            CRect client;
            list->GetClientRect(&client);
            return show.GetCurrentTask(0) == task && client.Height() > 40 &&
                   list->GetListBox().GetCount() >= task->GetCommandCount();
        },
        kWaitMs);
    return shown ? list : nullptr;
}

// Retypes the command of the task's row as the user does: the cell made the
// list's current one, Enter opens its editor, the text is typed over what it
// held and Enter commits it.
bool RetypeCommand(CQuivaneDoc& show, CTask* task, int row, const char* text)
{
    CCommandView* list = ShowInCommandList(show, task);
    if (list == nullptr)
        return false;
    show.SetSelectedRow(task, row, FALSE);
    show.SetSelectedColumn(task, kCommandColumn, TRUE);
    ::SetForegroundWindow(Frame().m_hWnd);
    list->SetFocus();
    quivane::test::PumpUntilQuiet();
    quivane::test::TapKey(VK_RETURN);
    if (!PumpUntil([&] { return list->IsEditing() != FALSE; }, kWaitMs))
        return false;
    quivane::test::TapKey(VK_HOME);
    quivane::test::TapKey(VK_END, {VK_SHIFT});
    quivane::test::TypeText(text);
    quivane::test::TapKey(VK_RETURN);
    return PumpUntil(
        [&] { return !list->IsEditing() && task->GetCommandAt(row)->Command.OriginalText == text; },
        kWaitMs);
}

// The Log's lines that begin with the text.
std::vector<std::size_t> LogLinesStartingWith(const std::string& text)
{
    std::vector<std::size_t> found;
    const std::vector<std::string> lines = LogLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(text, 0) == 0)
            found.push_back(i);
    return found;
}

// A saved show of one task with one command, for a synchronize against the
// stand-in; its ".qvd" is removed with it.
class SynchronizeTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (HasFatalFailure())
            return;
        ::DeleteFileA(m_path);
        ::DeleteFileA(m_compiled);
        m_task = Show()->InsertTask(nullptr, nullptr);
        CCommand* command = m_task->AppendCommand();
        command->Time.SetText("00:00:00:01");
        command->Command.SetText("WAIT 1");
        m_task->Name = "Resync";
        Show()->UpdateAllViews(nullptr);
        CModalScript saveAs("Save As", [this](HWND dialog) { EnterFileName(dialog, m_path); });
        SendCommand(ID_FILE_SAVE_AS);
        ASSERT_TRUE(saveAs.Acted() && !saveAs.Forced());
    }
    void TearDown() override
    {
        ServerTest::TearDown();
        ::DeleteFileA(m_path);
        ::DeleteFileA(m_compiled);
        ::DeleteFileA(m_path + ".bak");
    }

    bool LogIn()
    {
        return Show()->LoggedIn ||
               (Connect() && WaitForLogLine("HVX - Logged in as Administrator"));
    }
    // The image a build of the show as it is now writes.
    std::vector<std::uint8_t> FreshImage()
    {
        SendCommand(ID_CLEAR_LOG);
        SendCommand(ID_CHECK_SYNTAX);
        if (!WaitForLogLine("Quivane - **** Syntax check succeeded****", 30000) ||
            !PumpUntil([this] { return !Show()->IsCompiling(); }, kWaitMs))
            return {};
        return ReadWholeFile(m_compiled);
    }

    const CString m_path = TestFolder() + "ShellResync.qvs";
    const CString m_compiled = TestFolder() + "ShellResync.qvd";
    CTask* m_task = nullptr;
};

// What reaches the server when the show, or the connection, changes while
// Synchronize checks the show, or between its check and its upload. A check
// of a show changed meanwhile is made again on the show as changed, once: it
// claims no success, and a show still changing during the second check is
// not sent. Whatever reaches the server, the Log says so in one line, its
// last about the synchronize, and the status too.
TEST_F(SynchronizeTest, WhatReachesTheServerWhenTheShowOrTheConnectionChangesDuringTheCheck)
{
    const auto edit = [this](const char* line) {
        return [this, line] { return RetypeCommand(*Show(), m_task, 0, line); };
    };
    const auto serverCloses = [this] {
        return m_server.Ok("close") && PumpUntil([this] { return !Show()->Connected; }, kWaitMs);
    };
    struct Case
    {
        const char* name;
        const char* before; // the command as the synchronize saves and checks it
        const char* heldAt; // the Log line of a check at which it is held
        std::vector<std::function<bool()>> duringChecks; // one for each check, held meanwhile
        std::size_t checks;
        std::size_t successes; // the checks that report their success
        const char* said;      // the Log's line about what reached the server
        const char* status;
        bool compiled; // the show keeps a compiled copy
        bool qvdKept;  // the ".qvd" of the show as saved stays beside it
    };
    const Case cases[] = {
        {"edited during the check",
         "WAIT 11",
         kCheckStartLine,
         {edit("WAIT 12")},
         2,
         1,
         "Quivane - Synchronization Complete",
         "Synchronization complete",
         true,
         true},
        {"edited during the check and during the check made again",
         "WAIT 21",
         kCheckStartLine,
         {edit("WAIT 22"), edit("WAIT 23")},
         2,
         0,
         "Quivane - Synchronization Failed - the show kept changing during its syntax checks; "
         "the show was not uploaded",
         "Synchronization failed -- the show kept changing",
         false,
         false},
        {"edited between the check and the upload",
         "WAIT 51",
         kCheckSucceededLine,
         {edit("WAIT 52")},
         2,
         2,
         "Quivane - Synchronization Complete",
         "Synchronization complete",
         true,
         true},
        {"the connection went and the show was edited between the check and the upload",
         "WAIT 61",
         kCheckSucceededLine,
         {[&] { return serverCloses() && edit("WAIT 62")(); }},
         1,
         1,
         "Quivane - Synchronization Failed - not connected to an HVX; the show was not uploaded",
         "Synchronization failed",
         false,
         true},
        // Last: the show is left as saved.
        {"the connection went during the check",
         "WAIT 31",
         kCheckStartLine,
         {serverCloses},
         1,
         1,
         "Quivane - Synchronization Failed - not connected to an HVX; the show was not uploaded",
         "Synchronization failed",
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LogIn());
        ASSERT_TRUE(RetypeCommand(*Show(), m_task, 0, c.before));
        ASSERT_TRUE(m_server.Ok("reset"));
        SendCommand(ID_CLEAR_LOG);
        {
            BuildHoldingHost holding(static_cast<int>(c.duringChecks.size()), c.heldAt);
            DocumentHost* const editorHost = DocumentHost::Install(&holding);
            SendCommand(ID_SYNCHRONIZE);
            bool done = true;
            for (const auto& during : c.duringChecks) {
                done = done && holding.WaitHeld() && during();
                holding.Release();
            }
            const bool ended = PumpUntil(
                [this] { return !Show()->IsSynchronizing() && !Show()->IsCompiling(); }, 30000);
            DocumentHost::Install(editorHost);
            ASSERT_TRUE(ended) << LogText();
            EXPECT_TRUE(done) << "each check was held while the show or connection changed";
        }
        // The line that ends the synchronize: the lines before it are all there.
        EXPECT_TRUE(WaitForLogLine(c.said)) << LogText();
        const std::vector<std::size_t> checks =
            LogLinesStartingWith("Quivane - Checking Syntax for ");
        const std::vector<std::size_t> successes =
            LogLinesStartingWith("Quivane - **** Syntax check succeeded****");
        EXPECT_EQ(c.checks, checks.size()) << LogText();
        EXPECT_EQ(c.successes, successes.size()) << LogText();
        if (!successes.empty() && !checks.empty()) {
            EXPECT_GT(successes.back(), checks.back())
                << "a check that went stale says nothing of success\n"
                << LogText();
        }
        const std::vector<std::size_t> outcomes =
            LogLinesStartingWith("Quivane - Synchronization ");
        EXPECT_EQ(1u, outcomes.size()) << "one line says what reached the server\n" << LogText();
        EXPECT_TRUE(PumpUntil([&] { return PaneText(0) == c.status; }, kWaitMs))
            << PaneText(0).GetString();
        EXPECT_TRUE(PumpUntil(
            [] {
                return Frame().m_wndBuildToolBar.GetButtonText(kSynchronizeButton) ==
                       " Synchronize";
            },
            kWaitMs));
        DWORD compiledLength = 0;
        {
            CSingleLock lock(&Show()->CompiledCopyLock, TRUE);
            compiledLength = Show()->CompiledLength;
        }
        EXPECT_EQ(c.compiled, compiledLength > 0);
        EXPECT_EQ(c.qvdKept, ::GetFileAttributesA(m_compiled) != INVALID_FILE_ATTRIBUTES)
            << "no compiled show of an older show is kept";
        if (std::string(c.said) != "Quivane - Synchronization Complete") {
            EXPECT_EQ("OK none", m_server.Command("last-upload")) << "nothing was sent";
            continue;
        }
        const bool sent = m_server.Ok("wait-frames 3 10000");
        EXPECT_TRUE(sent) << "the show was sent";
        if (!sent)
            continue;
        const std::vector<std::uint8_t> image = FreshImage();
        ASSERT_FALSE(image.empty()) << LogText();
        HVXBytes expected;
        ASSERT_TRUE(BuildUploadMessage("ShellResync.qvd", image.data(), image.size(), expected));
        const standin::CStandinControl::FrameInfo upload = m_server.Frame(1);
        EXPECT_EQ(upload.length, expected.size());
        EXPECT_EQ(upload.hash, standin::Fnv1a64(expected.data(), expected.size()))
            << "the server received the image of the show as edited";
    }
}

// A synchronize whose check went stale waits for its check again while the
// request for it is on its way to the UI thread: Synchronize pressed then
// takes it back, and so does closing the show; the request, when it comes
// (for the close, while its question is up), starts no build.
TEST_F(SynchronizeTest, ACheckAgainThatIsTakenBackStartsNoBuild)
{
    const struct
    {
        const char* name;
        const char* edit;
        bool closeTheShow; // else Synchronize is pressed again
    } cases[] = {{"Synchronize again", "WAIT 41", false}, {"the show closed", "WAIT 42", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LogIn());
        ASSERT_TRUE(m_server.Ok("reset"));
        SendCommand(ID_CLEAR_LOG);
        CQuivaneDoc* show = Show();
        bool waitsToCheckAgain = false;
        bool builtDuringTheQuestion = false;
        {
            // A build the request started would be held, so still running
            // when the question is answered.
            BuildHoldingHost holding(2);
            DocumentHost* const editorHost = DocumentHost::Install(&holding);
            SendCommand(ID_SYNCHRONIZE);
            const bool edited = holding.WaitHeld() && RetypeCommand(*show, m_task, 0, c.edit);
            holding.Release();
            // Without dispatching messages, so that the request to check the
            // show again stays in the queue.
            const bool ended = show->CompileThread &&
                               ::WaitForSingleObject(*show->CompileThread, 30000) == WAIT_OBJECT_0;
            waitsToCheckAgain = show->IsSynchronizing() && !show->IsCompiling();
            if (c.closeTheShow) {
                const int open = OpenShowCount();
                CModalScript no("Quivane", [&](HWND box) {
                    quivane::test::PumpUntilQuiet();
                    builtDuringTheQuestion = show->IsCompiling() != FALSE;
                    holding.ReleaseAll();
                    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
                });
                SendCommand(ID_FILE_CLOSE);
                EXPECT_TRUE(no.Acted() && !no.Forced());
                EXPECT_EQ(open - 1, OpenShowCount());
            } else {
                SendCommand(ID_SYNCHRONIZE);
            }
            quivane::test::PumpUntilQuiet();
            DocumentHost::Install(editorHost);
            ASSERT_TRUE(edited) << LogText();
            ASSERT_TRUE(ended);
        }
        EXPECT_TRUE(waitsToCheckAgain) << "the synchronize waited to check the show again";
        if (c.closeTheShow) {
            EXPECT_FALSE(builtDuringTheQuestion) << "no build starts on a show being closed";
            EXPECT_TRUE(Show() == nullptr || !Show()->IsCompiling()) << "no build was started";
            continue;
        }
        EXPECT_FALSE(show->IsSynchronizing());
        EXPECT_FALSE(show->IsCompiling());
        // The cancel's line comes last: the lines before it are all there.
        EXPECT_TRUE(WaitForLogLine("Quivane - Synchronization canceled")) << LogText();
        EXPECT_EQ(1u, LogLinesStartingWith("Quivane - Checking Syntax for ").size())
            << "the show was not checked again\n"
            << LogText();
        EXPECT_FALSE(HasLogLine("Quivane - **** Syntax check succeeded****")) << LogText();
        EXPECT_TRUE(
            PumpUntil([] { return PaneText(0) == "Synchronization check canceled"; }, kWaitMs))
            << PaneText(0).GetString();
        EXPECT_EQ("OK none", m_server.Command("last-upload")) << "nothing was sent";
    }
}

// The upload's pauses are far longer than the wait for the cancel: a
// disconnect that waited a pause out instead of breaking it would fail here,
// whatever the machine's speed.
TEST_F(ServerTest, DisconnectDuringAnUploadCancelsItWithoutWaitingOutItsPauses)
{
    constexpr DWORD kLongPauseMs = 4 * kWaitMs;
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged in as Administrator"));
    const BYTE image[] = {1, 2, 3, 4};
    Show()->SetCompiledCopy(image, sizeof image);
    const HVXUploadPauses usualPauses = Frame().m_UploadPauses;
    Frame().m_UploadPauses = {kLongPauseMs, kLongPauseMs};
    ASSERT_TRUE(m_server.Ok("reset"));
    Frame().UploadShow(Show());
    ASSERT_TRUE(WaitForLogLine("Dyrnet - Stopping show for pending file transfer."));
    EXPECT_TRUE(Show()->IsSynchronizing());

    CModalScript question("Quivane", [](HWND box) { ::PostMessageA(box, WM_COMMAND, IDYES, 0); });
    SendCommand(ID_CONNECT);
    EXPECT_TRUE(question.Acted()) << "disconnecting during a synchronize asks first";
    ASSERT_TRUE(PumpUntil([this] { return !Show()->IsSynchronizing(); }, kWaitMs));
    EXPECT_TRUE(WaitForLogLine("Quivane - Synchronization canceled"));
    EXPECT_TRUE(PumpUntil([] { return PaneText(0) == "Synchronization canceled"; }, kWaitMs))
        << "the status says so too";
    EXPECT_EQ("OK none", m_server.Command("last-upload")) << "nothing after the show stop";
    Frame().m_UploadPauses = usualPauses;
}

// A show named on the command line, in a second run of this program that
// starts the application with it: the environment variable tells that run
// where it is, and the filter picks its one test.
constexpr char kChildVariable[] = "QUIVANE_SHELL_COMMAND_LINE_SHOW";
constexpr char kCommandLineShow[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<QuivaneSourceFile version=\"2.21\"><Show><Tasks>\r\n"
    "<Task Name=\"Opening\" Expanded=\"true\" Access=\"Any\"><Commands><Command>"
    "<TimeString><![CDATA[00:00:00:01]]></TimeString>"
    "<CommandString><![CDATA[Wait 5]]></CommandString></Command></Commands></Task>\r\n"
    "<Task Name=\"Finale\" Expanded=\"true\" Access=\"Any\"><Commands></Commands></Task>\r\n"
    "</Tasks></Show></QuivaneSourceFile>\r\n";
constexpr DWORD kChildRunMs = 120000;

// Runs this program again with the tests the filter picks, the variable set
// to the value and the argument (if any) on its command line; the run's exit code
// (STILL_ACTIVE when it did not end in time, and was ended).
DWORD RunSecondRun(const char* filter, const char* variable, const CString& value,
                   const CString& argument)
{
    char program[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    CString commandLine;
    commandLine.Format("\"%s\"", program);
    if (!argument.IsEmpty())
        commandLine.AppendFormat(" \"%s\"", argument.GetString());
    ::SetEnvironmentVariableA(variable, value);
    ::SetEnvironmentVariableA("GTEST_FILTER", filter);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    const bool started =
        testsupport::StartProcess(nullptr, commandLine.GetString(), TRUE, startup, process);
    ::SetEnvironmentVariableA(variable, nullptr);
    ::SetEnvironmentVariableA("GTEST_FILTER", nullptr);
    if (!started)
        return STILL_ACTIVE;
    PumpUntil([&] { return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
              kChildRunMs);
    DWORD exitCode = STILL_ACTIVE;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    if (exitCode == STILL_ACTIVE)
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return exitCode;
}

// Starts the application as Windows would, with a blank show asked for.
void StartSecondRunApplication()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    WriteProfileDword("Settings\\General", "CreateBlankShowAtStartup", 1);
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, ::GetCommandLineA(), SW_SHOWNORMAL);
    g_applicationStarted = true;
}

TEST(CommandLineTest, AShowNamedOnTheCommandLineOpensWithItsTasks)
{
    const CString path = TestFolder() + "CommandLine.qvs";
    {
        std::ofstream file(path.GetString(), std::ios::binary);
        file << kCommandLineShow;
    }
    EXPECT_EQ(0u, RunSecondRun("CommandLineRunTest.*", kChildVariable, path, path))
        << "the run with the show on its command line failed (its output is above)";
    ::DeleteFileA(path);
}

// Runs only as the second run above, with the show on its command line; a
// blank show is asked for too, and must not come.
TEST(CommandLineRunTest, TheNamedShowOpensIntoTheHiddenFrame)
{
    char path[MAX_PATH] = {};
    if (::GetEnvironmentVariableA(kChildVariable, path, MAX_PATH) == 0)
        GTEST_SKIP() << "runs as a second run of CommandLineTest";
    StartSecondRunApplication();
    ASSERT_TRUE(theApp.InitInstance());
    EXPECT_FALSE(Frame().IsWindowVisible()) << "the frame waits for the splash";
    ASSERT_EQ(1, OpenShowCount()) << "only the named show";
    CQuivaneDoc* show = Frame().GetActiveShow();
    ASSERT_NE(nullptr, show);
    EXPECT_EQ(0, CString(path).CompareNoCase(show->GetPathName()));
    std::vector<std::string> names;
    for (CTask* task = show->GetFirstTask(); task != nullptr; task = show->GetNextTask(task))
        names.emplace_back(task->Name.GetString());
    EXPECT_EQ((std::vector<std::string>{"Opening", "Finale"}), names);
    ASSERT_NE(nullptr, show->GetFirstTask());
    EXPECT_EQ(1, show->GetFirstTask()->GetCommandCount());
    theApp.CloseSplash();
    EXPECT_TRUE(Frame().IsWindowVisible());
}

// A held build: the first thing a build does, clearing its Output bar, waits
// on the build's thread until the build is cancelled, so a test can close
// the frame while it runs.
class HeldBuildHost : public CEditorDocumentHost
{
public:
    void ClearOutputMessages(CQuivaneDoc& document) override
    {
        constexpr DWORD kHoldLimitMs = 30000;
        if (::GetCurrentThreadId() != m_uiThread) {
            m_held = true;
            const DWORD start = ::GetTickCount();
            while (!document.CancelCompile && ::GetTickCount() - start < kHoldLimitMs)
                ::Sleep(10);
        }
        CEditorDocumentHost::ClearOutputMessages(document);
    }
    bool Held() const { return m_held; }

private:
    const DWORD m_uiThread = ::GetCurrentThreadId();
    std::atomic<bool> m_held{false};
};

// Start Tasks sends the task tree's selection: the user clicks a task, and
// the stand-in answers its start.
TEST_F(ServerTest, StartTasksStartsTheTasksSelectedInTheTree)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged in as Administrator"));
    ASSERT_TRUE(m_server.Ok("acks on"));
    CTask* task = Show()->InsertTask(nullptr, nullptr);
    ASSERT_NE(nullptr, task);
    task->Name = "Opening";
    Show()->UpdateAllViews(nullptr);
    CLeftView* tree = TreeOf(*Show());
    ASSERT_NE(nullptr, tree) << "the show's frame holds no task tree";
    HTREEITEM item = tree->FindTaskItem(task);
    ASSERT_TRUE(item != nullptr);
    CRect label;
    tree->GetTreeCtrl().GetItemRect(item, &label, TRUE);
    quivane::test::ClickAt(tree->m_hWnd, label.CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return tree->GetFirstSelectedItem() == item; }, kWaitMs));
    SendCommand(ID_START_TASKS);
    EXPECT_TRUE(WaitForLogLine("HVX - Task Opening started")) << LogText();
}

// Polls, from a thread other than the UI thread, until the condition holds
// or the time runs out.
bool PollUntil(const std::function<bool()>& condition)
{
    constexpr DWORD kPollMs = 10;
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > kWaitMs)
            return false;
        ::Sleep(kPollMs);
    }
    return true;
}

class CloseDuringWaitTest : public ShellTest
{
};

// File | Close on the show while its upload's worker is held at its last
// line (the show is not connected: the worker says so, and is held there).
// The user acts, from a thread of its own, while the close waits for that
// worker; then the worker goes on and the close ends. False when the close
// never got to wait.
bool CloseWhileItsUploadIsHeld(CQuivaneDoc* show, const std::function<void()>& user)
{
    BuildHoldingHost holding(1, "Synchronization Failed - not connected");
    DocumentHost* const editorHost = DocumentHost::Install(&holding);
    bool held = false;
    std::atomic<bool> userDone{false};
    if (Frame().UploadShow(show) == UploadOutcome::Started) {
        std::thread thread([&] {
            held = holding.WaitHeldWithoutPumping() &&
                   PollUntil([show] { return show->IsClosing() && show->IsWaitingForWorker(); });
            if (held)
                user();
            holding.ReleaseAll();
            userDone = true;
        });
        SendCommand(ID_FILE_CLOSE);
        PumpUntil([&] { return userDone.load(); }, 4 * kWaitMs);
        thread.join();
        quivane::test::PumpUntilQuiet();
    }
    DocumentHost::Install(editorHost);
    return held;
}

// A close or an exit asked for while the UI thread waits for a show's build
// to end, the build held meanwhile: the close already under way goes on once
// the wait is over, with the No it was given; anything else is refused, and
// the status bar says why and when to ask again. No question comes twice.
TEST_F(CloseDuringWaitTest, WhatACloseAskedForWhileTheUiThreadWaitsForABuildDoes)
{
    enum class Request
    {
        CloseBox,
        Exit,
    };
    const struct
    {
        const char* name;
        UINT waitingCommand; // File | Close, answered No, or Cancel Compile
        Request duringTheWait;
        const char* status;
        bool closes;
    } cases[] = {
        {"the close box while File | Close waits", ID_FILE_CLOSE, Request::CloseBox,
         "The show closes once its build has ended.", true},
        {"Exit while File | Close waits", ID_FILE_CLOSE, Request::Exit,
         "Quivane cannot exit while a show's build is ending; exit again in a few seconds.", true},
        {"the close box while Cancel Compile waits", kCancelCompileCommand, Request::CloseBox,
         "The show cannot close while its build is ending; close it again in a few seconds.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (Show() == nullptr)
            SendCommand(ID_FILE_NEW);
        CQuivaneDoc* show = Show();
        ASSERT_NE(nullptr, show);
        show->InsertTask(nullptr, nullptr);
        show->MarkModified(TRUE, TRUE);
        const HWND showFrame = Frame().MDIGetActive()->m_hWnd;
        const int open = OpenShowCount();
        const bool asksFirst = c.waitingCommand == ID_FILE_CLOSE;
        std::unique_ptr<DialogAnswerer> no;
        std::unique_ptr<DialogAnswerer> askedAgain;
        // Answered Cancel, should the exit get as far as asking about the build.
        DialogAnswerer stopBuild(IDCANCEL, "must stop compiling");
        bool waited = false;
        CString status;
        std::atomic<bool> userDone{false};
        {
            BuildHoldingHost holding;
            DocumentHost* const editorHost = DocumentHost::Install(&holding);
            SendCommand(ID_CHECK_SYNTAX);
            const bool held = holding.WaitHeld();
            if (asksFirst)
                no = std::make_unique<DialogAnswerer>(IDNO, "Save changes to ");
            // The user, while the UI thread waits: the click, then the build let go.
            std::thread user([&] {
                waited = PollUntil([show] { return show->IsWaitingForWorker() != FALSE; });
                if (waited) {
                    askedAgain = std::make_unique<DialogAnswerer>(IDCANCEL, "Save changes to ");
                    if (c.duringTheWait == Request::CloseBox)
                        ::SendMessageA(showFrame, WM_SYSCOMMAND, SC_CLOSE, 0);
                    else
                        ::SendMessageA(Frame().m_hWnd, WM_COMMAND, ID_APP_EXIT, 0);
                    status = PaneText(0);
                }
                holding.ReleaseAll();
                userDone = true;
            });
            SendCommand(c.waitingCommand);
            // The user's messages to the windows are answered until it is done.
            PumpUntil([&] { return userDone.load(); }, 2 * kWaitMs);
            user.join();
            quivane::test::PumpUntilQuiet();
            DocumentHost::Install(editorHost);
            ASSERT_TRUE(held) << "the build was held";
        }
        EXPECT_TRUE(waited) << "the UI thread waited for the build";
        EXPECT_EQ(std::string(c.status), status.GetString());
        EXPECT_FALSE(stopBuild.Seen()) << "the exit went as far as the build's question";
        EXPECT_NE(nullptr, theApp.m_pMainWnd) << "the program goes on";
        if (asksFirst) {
            EXPECT_TRUE(no->Seen());
        }
        if (askedAgain) {
            askedAgain->Stop();
            EXPECT_FALSE(askedAgain->Seen()) << "the question came again: " << askedAgain->Text();
        }
        if (c.closes) {
            EXPECT_EQ(open - 1, OpenShowCount()) << "the close under way was carried out";
            continue;
        }
        EXPECT_EQ(open, OpenShowCount());
        EXPECT_FALSE(show->IsCompiling());
        // Once the wait is over, the close asked again closes the show.
        DialogAnswerer again(IDNO, "Save changes to ");
        SendCommand(ID_FILE_CLOSE);
        EXPECT_TRUE(again.Seen());
        EXPECT_EQ(open - 1, OpenShowCount());
    }
}

// The upload's worker, held at its last line, while File | Close waits for
// it: a second close, or an exit, that arrives meanwhile as a message (the
// close box's system command, File | Exit) is refused with the reason in the
// status bar; the close under way goes on once the worker has ended. The
// show closes once, the program goes on, and nothing is asked. (Keys and
// clicks reach no window during the wait at all: see the test below.)
TEST_F(CloseDuringWaitTest, ASecondCloseAskedForWhileTheCloseWaitsForTheUploadIsRefused)
{
    enum class Request
    {
        CloseBox,
        Exit,
    };
    const struct
    {
        const char* name;
        Request request;
        const char* status;
    } cases[] = {
        {"the close box", Request::CloseBox, "The show closes once its build has ended."},
        {"File | Exit", Request::Exit,
         "Quivane cannot exit while a show's build is ending; exit again in a few seconds."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendCommand(ID_FILE_NEW);
        CQuivaneDoc* show = Show();
        ASSERT_NE(nullptr, show);
        const BYTE image[] = {1, 2, 3, 4};
        show->SetCompiledCopy(image, sizeof image);
        show->MarkModified(FALSE, FALSE);
        const HWND showFrame = Frame().MDIGetActive()->m_hWnd;
        ::SetForegroundWindow(Frame().m_hWnd);
        ::SetFocus(showFrame);
        const int open = OpenShowCount();
        DialogAnswerer asked(IDCANCEL);
        CString status;
        const bool held = CloseWhileItsUploadIsHeld(show, [&] {
            DWORD_PTR result = 0;
            if (c.request == Request::CloseBox)
                ::SendMessageTimeoutA(showFrame, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL, kWaitMs,
                                      &result);
            else
                ::SendMessageTimeoutA(Frame().m_hWnd, WM_COMMAND, ID_APP_EXIT, 0, SMTO_NORMAL,
                                      kWaitMs, &result);
            PollUntil([&] { return PaneText(0) == c.status; });
            status = PaneText(0);
        });
        ASSERT_TRUE(held) << "the upload was held while the show closed";
        EXPECT_EQ(std::string(c.status), status.GetString());
        EXPECT_NE(nullptr, theApp.m_pMainWnd) << "the program goes on";
        EXPECT_EQ(open - 1, OpenShowCount()) << "the show closed once";
        EXPECT_FALSE(::IsWindow(showFrame));
        asked.Stop();
        EXPECT_FALSE(asked.Seen()) << "nothing is asked: " << asked.Text();
    }
}

// A hook of the given kind on the UI thread for as long as the object lives;
// Derived::See is called with each of the hook's calls.
template <typename Derived, int kKind> class UiThreadHook
{
public:
    UiThreadHook()
    {
        s_self = static_cast<Derived*>(this);
        m_hook = ::SetWindowsHookExA(kKind, Hook, nullptr, ::GetCurrentThreadId());
    }
    ~UiThreadHook()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_self = nullptr;
    }
    UiThreadHook(const UiThreadHook&) = delete;
    UiThreadHook& operator=(const UiThreadHook&) = delete;

    bool Installed() const { return m_hook != nullptr; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (s_self != nullptr)
            s_self->See(code, wParam, lParam);
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline Derived* s_self = nullptr;
    HHOOK m_hook = nullptr;
};

// Counts, on the UI thread, the keys and clicks that no window took: while
// the UI thread waits for a worker, its windows take none, as under a modal
// dialog, and every one the user gives is skipped.
class SkippedInput : public UiThreadHook<SkippedInput, WH_CBT>
{
public:
    std::atomic<int> Keys{0};
    std::atomic<int> Clicks{0};

    void See(int code, WPARAM wParam, LPARAM)
    {
        if (code == HCBT_KEYSKIPPED)
            ++Keys;
        const bool button = wParam != WM_MOUSEMOVE && wParam != WM_NCMOUSEMOVE;
        if (code == HCBT_CLICKSKIPPED && button)
            ++Clicks;
    }
};

// The screen point of the window's close box, found as the window's own hit
// test finds it; on the UI thread.
std::optional<POINT> CloseBoxOf(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    for (int y = rect.top; y < rect.top + 40; ++y)
        for (int x = rect.right - 1; x > rect.right - 80; --x)
            if (::SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
                return POINT{x, y};
    return std::nullopt;
}

bool PopupMenuShown()
{
    const HWND menu = ::FindWindowA("#32768", nullptr);
    return menu != nullptr && ::IsWindowVisible(menu);
}

// While a close waits for the show's upload to end, the program's windows
// take no keys or clicks, as under a modal dialog: a key typed into the
// command list, a right-click on a task (where Import Tasks is) and a click
// on the frame's close box reach no window and change nothing. The status
// bar says what the close waits for; once the upload has ended the show
// closes, once, and the program goes on.
TEST_F(CloseDuringWaitTest, WhileACloseWaitsTheProgramTakesNoKeysOrClicks)
{
    SendCommand(ID_FILE_NEW);
    CQuivaneDoc* show = Show();
    ASSERT_NE(nullptr, show);
    CTask* task = show->InsertTask(nullptr, nullptr);
    CCommand* command = task->AppendCommand();
    command->Time.SetText("00:00:00:01");
    command->Command.SetText("WAIT 1");
    show->UpdateAllViews(nullptr);
    CCommandView* list = ShowInCommandList(*show, task);
    ASSERT_NE(nullptr, list);
    CLeftView* tree = TreeOf(*show);
    ASSERT_NE(nullptr, tree);
    CRect label;
    tree->GetTreeCtrl().GetItemRect(tree->FindTaskItem(task), &label, TRUE);
    CPoint taskPoint = label.CenterPoint();
    tree->ClientToScreen(&taskPoint);
    const std::optional<POINT> closeBox = CloseBoxOf(Frame().m_hWnd);
    ASSERT_TRUE(closeBox.has_value()) << "the frame's close box was not found";
    show->SetSelectedRow(task, 0, FALSE);
    show->SetSelectedColumn(task, kCommandColumn, TRUE);
    const BYTE image[] = {1, 2, 3, 4};
    show->SetCompiledCopy(image, sizeof image);
    show->MarkModified(FALSE, FALSE);
    ::SetForegroundWindow(Frame().m_hWnd);
    list->SetFocus();
    quivane::test::PumpUntilQuiet();
    const HWND showFrame = Frame().MDIGetActive()->m_hWnd;
    const int open = OpenShowCount();
    SkippedInput skipped;
    ASSERT_TRUE(skipped.Installed());
    DialogAnswerer asked(IDCANCEL);
    bool typed = false;
    bool menuShown = false;
    bool closeRefused = false;
    CString status;
    const bool held = CloseWhileItsUploadIsHeld(show, [&] {
        quivane::test::TypeText("x");
        PollUntil([&] { return skipped.Keys >= 2 || list->IsEditing(); });
        typed = list->IsEditing() != FALSE;
        // Ctrl+F4: Ctrl down, F4 down and up, Ctrl up.
        quivane::test::TapKey(VK_F4, {VK_CONTROL});
        PollUntil([&] { return skipped.Keys >= 6 || PaneText(0).Find("closes once") >= 0; });
        closeRefused = PaneText(0).Find("closes once") >= 0;
        quivane::test::MoveMouseTo(taskPoint);
        quivane::test::SendMouseAt(taskPoint, MOUSEEVENTF_RIGHTDOWN);
        quivane::test::SendMouseAt(taskPoint, MOUSEEVENTF_RIGHTUP);
        PollUntil([&] { return skipped.Clicks >= 2 || PopupMenuShown(); });
        menuShown = PopupMenuShown();
        if (menuShown)
            quivane::test::TapKey(VK_ESCAPE);
        quivane::test::MoveMouseTo(*closeBox);
        quivane::test::SendMouseAt(*closeBox, MOUSEEVENTF_LEFTDOWN);
        quivane::test::SendMouseAt(*closeBox, MOUSEEVENTF_LEFTUP);
        PollUntil([&] { return skipped.Clicks >= 4 || PaneText(0).Find("cannot exit") >= 0; });
        closeRefused = closeRefused || PaneText(0).Find("cannot exit") >= 0;
        PollUntil([&] { return PaneText(0) == WorkerWaitNotice(ShowWorker::Upload, TRUE); });
        status = PaneText(0);
    });
    ASSERT_TRUE(held) << "the upload was held while the show closed";
    EXPECT_FALSE(typed) << "the key opened the command's editor";
    EXPECT_FALSE(menuShown) << "the right-click opened the task menu";
    EXPECT_FALSE(closeRefused) << "Ctrl+F4 or the close box reached a frame";
    EXPECT_EQ(std::string(WorkerWaitNotice(ShowWorker::Upload, TRUE)), status.GetString());
    EXPECT_NE(nullptr, theApp.m_pMainWnd) << "the program goes on";
    EXPECT_EQ(open - 1, OpenShowCount()) << "the show closed once";
    EXPECT_FALSE(::IsWindow(showFrame));
    asked.Stop();
    EXPECT_FALSE(asked.Seen()) << "nothing is asked: " << asked.Text();
    EXPECT_NE(PaneText(0), CString(WorkerWaitNotice(ShowWorker::Upload, TRUE)))
        << "the notice went with the wait";
}

// A user's mouse as a list of steps: a move, or a button going down or up
// where the pointer is then.
struct MouseStep
{
    POINT at;
    DWORD buttons; // 0: a move only
};

void SendSteps(const std::vector<MouseStep>& steps)
{
    for (const MouseStep& step : steps) {
        quivane::test::MoveMouseTo(step.at);
        if (step.buttons != 0)
            quivane::test::SendMouseAt(step.at, step.buttons);
    }
}

std::vector<MouseStep> ClickSteps(POINT at)
{
    return {{at, MOUSEEVENTF_LEFTDOWN}, {at, MOUSEEVENTF_LEFTUP}};
}

// What the thread's input is doing (who holds the mouse, a menu, a move);
// any thread may ask. All empty when it cannot be read.
GUITHREADINFO GuiInfoOf(DWORD thread)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(thread, &info))
        info = GUITHREADINFO{};
    return info;
}

// The UI thread holds the mouse or tracks a menu.
bool InMouseMode(DWORD uiThread)
{
    constexpr DWORD kMenuModes = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE;
    const GUITHREADINFO info = GuiInfoOf(uiThread);
    return info.hwndCapture != nullptr || (info.flags & kMenuModes) != 0;
}

// A point of the bar's own window that the bar takes as a press on itself
// (its gripper), from its bottom left corner on: the caption buttons lie
// at the other end.
std::optional<POINT> GripperOf(CWnd& bar)
{
    CRect rect;
    bar.GetWindowRect(&rect);
    for (int y = rect.bottom - 4; y > rect.top; y -= 2)
        for (int x = rect.left + 2; x < rect.left + 40; x += 2)
            if (::WindowFromPoint(POINT{x, y}) == bar.m_hWnd &&
                bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLIENT)
                return POINT{x, y};
    return std::nullopt;
}

// A point in a gap between the buttons of a docked toolbar (a separator),
// where a press moves the bar.
std::optional<POINT> ToolbarGapOf(CWnd& bar)
{
    const int count = static_cast<int>(bar.SendMessage(TB_BUTTONCOUNT));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        CRect rect;
        if (!bar.SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)) ||
            (button.fsStyle & TBSTYLE_SEP) == 0 ||
            !bar.SendMessage(TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect)))
            continue;
        CPoint point = rect.CenterPoint();
        bar.ClientToScreen(&point);
        if (::WindowFromPoint(point) == bar.m_hWnd)
            return POINT{point.x, point.y};
    }
    return std::nullopt;
}

// A point of the window's caption, as the window's own hit test finds it.
std::optional<POINT> CaptionOf(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    for (int y = rect.top; y < rect.top + 40; y += 2)
        for (int x = rect.left + 100; x < rect.right - 100; x += 10)
            if (::WindowFromPoint(POINT{x, y}) == window &&
                ::SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCAPTION)
                return POINT{x, y};
    return std::nullopt;
}

// What the user is in the middle of with the mouse when the UI thread
// begins to wait for a worker of the show ends as the wait begins, as under
// a modal dialog: the button let go during the wait is lost, and the click
// that comes after the wait must not finish the drag, the resize, the bar's
// move or the menu that the wait interrupted.
class ModeDuringWaitTest : public ShellBarsTest
{
protected:
    void SetUp() override
    {
        ShellBarsTest::SetUp();
        SendCommand(ID_FILE_NEW);
        m_show = Show();
        ASSERT_NE(nullptr, m_show);
        // A (with its child A1), B, C.
        CTask* a = m_show->InsertTask(nullptr, nullptr);
        a->Name = "A";
        m_show->InsertTask(a, nullptr)->Name = "A1";
        a->Expanded = TRUE;
        CTask* b = m_show->InsertTask(nullptr, a);
        b->Name = "B";
        m_show->InsertTask(nullptr, b)->Name = "C";
        m_show->UpdateAllViews(nullptr);
        ASSERT_NE(nullptr, ShowInCommandList(*m_show, a));
        m_tree = TreeOf(*m_show);
        m_frame = dynamic_cast<CChildFrame*>(Frame().MDIGetActive());
        ASSERT_TRUE(m_tree != nullptr && m_frame != nullptr);
        m_path = TestFolder() + "ModeDuringWait.qvs";
        ASSERT_TRUE(m_show->OnSaveDocument(m_path));
        m_saved = ReadWholeFile(m_path);
        quivane::test::PumpUntilQuiet();
    }

    void TearDown() override
    {
        ShellBarsTest::TearDown();
        if (m_show != nullptr) {
            m_show->MarkModified(FALSE, FALSE);
            SendCommand(ID_FILE_CLOSE);
            quivane::test::PumpUntilQuiet();
        }
        ::DeleteFileA(m_path);
        ::DeleteFileA(m_path + ".bak");
    }

    CPoint TaskPoint(const char* name) const
    {
        for (CTask* task = m_show->GetFirstTask(); task != nullptr;
             task = m_show->GetNextTask(task)) {
            if (task->Name != name)
                continue;
            CRect label;
            m_tree->GetTreeCtrl().GetItemRect(m_tree->FindTaskItem(task), &label, TRUE);
            CPoint point = label.CenterPoint();
            m_tree->ClientToScreen(&point);
            return point;
        }
        ADD_FAILURE() << "no task " << name;
        return CPoint();
    }

    // The show's tasks, its bars' places and sizes: what a finished drag,
    // move, resize or menu item would change.
    std::string Snapshot() const
    {
        std::string text;
        for (CTask* task = m_show->GetFirstTask(); task != nullptr;
             task = m_show->GetNextTask(task))
            text += std::string(task->Name.GetString()) + " ";
        text += m_show->IsModified() ? "(changed)" : "(unchanged)";
        CRect frame;
        Frame().GetWindowRect(&frame);
        text += "\nframe at " + std::to_string(frame.left) + "," + std::to_string(frame.top) + " " +
                std::to_string(frame.Width()) + "x" + std::to_string(frame.Height());
        const COXCoolToolBar& toolbar = Frame().m_wndMainToolBar;
        CRect toolbarRect;
        toolbar.GetWindowRect(&toolbarRect);
        text += "\nmain toolbar " + std::to_string(toolbar.IsFloating()) + " at " +
                std::to_string(toolbarRect.left) + "," + std::to_string(toolbarRect.top);
        for (const COXSizeControlBar* bar :
             {static_cast<COXSizeControlBar*>(&m_frame->m_wndOutputBar),
              static_cast<COXSizeControlBar*>(&m_frame->m_wndLogBar)}) {
            CRect rect;
            bar->GetWindowRect(&rect);
            text += "\nbar " + std::to_string(bar->IsFloating()) + " at " +
                    std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                    std::to_string(rect.Width()) + "x" + std::to_string(rect.Height()) +
                    " docked " + std::to_string(bar->m_HorzDockSize.cx) + "x" +
                    std::to_string(bar->m_HorzDockSize.cy);
        }
        return text;
    }

    CQuivaneDoc* m_show = nullptr;
    CLeftView* m_tree = nullptr;
    CChildFrame* m_frame = nullptr;
    CString m_path;
    std::vector<std::uint8_t> m_saved;
};

// One thing the user does with the mouse: the steps that begin it, when it
// is under way (asked from the user's thread), the steps given during the
// wait (all of them dropped), and the click given after it.
struct MouseMode
{
    const char* name;
    std::function<std::vector<MouseStep>()> begin;
    std::function<bool()> underWay;
    std::function<std::vector<MouseStep>()> duringWait;
    std::function<std::vector<MouseStep>()> after;
};

TEST_F(ModeDuringWaitTest, WhatTheMouseWasDoingWhenAWaitBeganEndsAndTheNextClickChangesNothing)
{
    const DWORD uiThread = ::GetCurrentThreadId();
    // Where things are on the screen, found again for each case.
    CPoint a, b, c, grip, split, middle, caption, gap;
    HWND log = m_frame->m_wndLogBar.m_hWnd;
    HWND dockBar = nullptr;
    auto locate = [&] {
        a = TaskPoint("A");
        b = TaskPoint("B");
        c = TaskPoint("C");
        const std::optional<POINT> gripper = GripperOf(m_frame->m_wndLogBar);
        const std::optional<POINT> title = CaptionOf(Frame().m_hWnd);
        const std::optional<POINT> toolbarGap = ToolbarGapOf(Frame().m_wndMainToolBar);
        auto* dock = dynamic_cast<COXSizeDockBar*>(m_frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
        const COXSplitterRect* between = nullptr;
        for (int i = 0; dock != nullptr && i < dock->m_arrSplitters.GetSize(); ++i)
            if (dock->m_arrSplitters[i]->m_type == OX_SPLITTER_VERT)
                between = dock->m_arrSplitters[i];
        if (!gripper || !title || !toolbarGap || between == nullptr)
            return false;
        grip = *gripper;
        gap = *toolbarGap;
        caption = *title;
        split = between->m_rect.CenterPoint();
        dock->ClientToScreen(&split);
        dockBar = dock->m_hWnd;
        CRect client;
        ::GetWindowRect(Frame().m_hWndMDIClient, &client);
        middle = client.CenterPoint();
        return true;
    };
    auto captured = [uiThread](HWND window) { return GuiInfoOf(uiThread).hwndCapture == window; };
    auto movingOrSizing = [uiThread] { return (GuiInfoOf(uiThread).flags & GUI_INMOVESIZE) != 0; };
    std::optional<POINT> firstItem;
    const std::vector<MouseMode> modes = {
        {"a drag of task A over task B, and a click on task C",
         [&] {
             return std::vector<MouseStep>{
                 {a, MOUSEEVENTF_LEFTDOWN}, {a + CPoint(0, 4), 0}, {a + CPoint(0, 10), 0}, {b, 0}};
         },
         [&] { return m_tree->IsDragging() != FALSE; },
         [&] {
             return std::vector<MouseStep>{{b, MOUSEEVENTF_LEFTUP}};
         },
         [&] { return ClickSteps(c); }},
        {"a move of the Log bar, and a click in the middle of the frame",
         [&] {
             return std::vector<MouseStep>{{grip, MOUSEEVENTF_LEFTDOWN},
                                           {grip + CPoint(10, -20), 0},
                                           {grip + CPoint(40, -200), 0}};
         },
         [&] { return captured(log); },
         [&] {
             return std::vector<MouseStep>{{grip + CPoint(40, -200), MOUSEEVENTF_LEFTUP}};
         },
         [&] { return ClickSteps(middle); }},
        {"a resize between the Output and the Log bar, and a click beside it",
         [&] {
             return std::vector<MouseStep>{{split, MOUSEEVENTF_LEFTDOWN},
                                           {split + CPoint(20, 0), 0},
                                           {split + CPoint(40, 0), 0}};
         },
         [&] { return captured(dockBar); },
         [&] {
             return std::vector<MouseStep>{{split + CPoint(40, 0), MOUSEEVENTF_LEFTUP}};
         },
         [&] { return ClickSteps(split + CPoint(120, 0)); }},
        {"a move of the frame by its caption, and a click on task C",
         [&] {
             return std::vector<MouseStep>{{caption, MOUSEEVENTF_LEFTDOWN},
                                           {caption + CPoint(10, 10), 0},
                                           {caption + CPoint(40, 30), 0}};
         },
         movingOrSizing,
         [&] {
             return std::vector<MouseStep>{{caption + CPoint(40, 30), MOUSEEVENTF_LEFTUP}};
         },
         [&] { return ClickSteps(c); }},
        {"the task menu of task B, and a click on its first item (Cut)",
         [&] {
             return std::vector<MouseStep>{{b, MOUSEEVENTF_RIGHTDOWN}, {b, MOUSEEVENTF_RIGHTUP}};
         },
         [&] {
             const HWND menu = ::FindWindowA("#32768", nullptr);
             RECT rect;
             if (menu == nullptr || !::IsWindowVisible(menu) || !::GetWindowRect(menu, &rect))
                 return false;
             firstItem = POINT{rect.left + 20, rect.top + 10};
             return true;
         },
         [&] { return ClickSteps(*firstItem); }, [&] { return ClickSteps(*firstItem); }},
        {"a move of the main toolbar from a gap between its buttons, and a click in the "
         "middle of the frame",
         [&] {
             return std::vector<MouseStep>{{gap, MOUSEEVENTF_LEFTDOWN},
                                           {gap + CPoint(10, 20), 0},
                                           {gap + CPoint(40, 200), 0}};
         },
         [&] { return captured(Frame().m_wndMainToolBar.m_hWnd); },
         [&] {
             return std::vector<MouseStep>{{gap + CPoint(40, 200), MOUSEEVENTF_LEFTUP}};
         },
         [&] { return ClickSteps(middle); }},
    };
    for (const MouseMode& mode : modes) {
        SCOPED_TRACE(mode.name);
        // Each case begins from the same frame, whatever the last one left.
        Frame().MoveWindow(20, 20, 900, 640);
        quivane::test::PumpUntilQuiet();
        ASSERT_TRUE(locate()) << "the Log bar's gripper, the frame's caption, a gap of the main "
                                 "toolbar or the splitter between the Output and the Log bar was "
                                 "not found";
        const std::vector<MouseStep> begin = mode.begin();
        const std::string before = Snapshot();
        BuildHoldingHost holding;
        DocumentHost* const editorHost = DocumentHost::Install(&holding);
        SendCommand(ID_CHECK_SYNTAX);
        const bool held = holding.WaitHeld();
        SkippedInput skipped;
        DialogAnswerer asked(IDCANCEL);
        bool underWay = false;
        bool waited = false;
        bool droppedInWait = false;
        bool endedWithTheWait = false;
        std::atomic<bool> userDone{false};
        std::thread user([&] {
            SendSteps(begin);
            underWay = PollUntil(mode.underWay);
            if (underWay) {
                ::PostMessageA(Frame().m_hWnd, WM_COMMAND, kCancelCompileCommand, 0);
                waited = PollUntil([&] { return m_show->IsWaitingForWorker() != FALSE; });
                const std::vector<MouseStep> during = mode.duringWait();
                const int clicks = static_cast<int>(during.size());
                SendSteps(during);
                droppedInWait = PollUntil([&] { return skipped.Clicks >= clicks; }) &&
                                m_show->IsWaitingForWorker();
            }
            holding.ReleaseAll();
            PollUntil([&] { return !m_show->IsWaitingForWorker() && !m_show->IsCompiling(); });
            endedWithTheWait = PollUntil([&] { return !InMouseMode(uiThread); });
            if (underWay)
                SendSteps(mode.after());
            // What outlived the wait ends here, so that the next case begins
            // from rest.
            if (!endedWithTheWait)
                quivane::test::TapKey(VK_ESCAPE);
            userDone = true;
        });
        PumpUntil([&] { return userDone.load(); }, 8 * kWaitMs);
        user.join();
        quivane::test::PumpUntilQuiet();
        DocumentHost::Install(editorHost);
        if (PopupMenuShown())
            quivane::test::TapKey(VK_ESCAPE);
        quivane::test::PumpUntilQuiet();
        asked.Stop();
        ASSERT_TRUE(held) << "the build was held";
        ASSERT_TRUE(underWay) << "the mouse's work did not begin";
        EXPECT_TRUE(waited) << "Cancel Compile did not wait for the build";
        EXPECT_TRUE(droppedInWait) << "the steps during the wait reached a window";
        EXPECT_TRUE(endedWithTheWait) << "the mouse's work outlived the wait";
        EXPECT_FALSE(m_tree->IsDragging());
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_EQ(before, Snapshot()) << "the click after the wait finished it";
        EXPECT_FALSE(asked.Seen()) << asked.Text();
        ASSERT_TRUE(m_show->OnSaveDocument(m_path));
        EXPECT_EQ(m_saved, ReadWholeFile(m_path)) << "the saved show changed";
    }
}

// Counts the pointer's leave notices that the UI thread takes from its queue.
class LeaveNotices : public UiThreadHook<LeaveNotices, WH_GETMESSAGE>
{
public:
    std::atomic<int> Taken{0};

    void See(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_MOUSELEAVE)
            ++Taken;
    }
};

// The leave notice that a toolbar asked for is no input of the user's: a
// button the pointer rested on when a wait began, and left during it, is
// not drawn hot after the wait.
TEST_F(ModeDuringWaitTest, AToolbarButtonThePointerLeftDuringAWaitIsNotLeftHot)
{
    CWnd& bar = Frame().m_wndMainToolBar;
    CRect item;
    bar.SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    CPoint button = item.CenterPoint();
    bar.ClientToScreen(&button);
    ASSERT_EQ(bar.m_hWnd, ::WindowFromPoint(button)) << "the button is not on the screen";
    quivane::test::MoveMouseTo(ClientCentre());
    quivane::test::MoveMouseTo(button);
    ASSERT_TRUE(PumpUntil([&] { return bar.SendMessage(TB_GETHOTITEM) == 0; }, kWaitMs))
        << "the button under the pointer is not hot";
    BuildHoldingHost holding;
    DocumentHost* const editorHost = DocumentHost::Install(&holding);
    SendCommand(ID_CHECK_SYNTAX);
    const bool held = holding.WaitHeld();
    LeaveNotices leaves;
    bool waited = false;
    bool leftInWait = false;
    std::atomic<bool> userDone{false};
    std::thread user([&] {
        ::PostMessageA(Frame().m_hWnd, WM_COMMAND, kCancelCompileCommand, 0);
        waited = PollUntil([&] { return m_show->IsWaitingForWorker() != FALSE; });
        quivane::test::MoveMouseTo(ClientCentre());
        leftInWait = PollUntil([&] { return leaves.Taken > 0; }) && m_show->IsWaitingForWorker();
        holding.ReleaseAll();
        userDone = true;
    });
    PumpUntil([&] { return userDone.load(); }, 4 * kWaitMs);
    user.join();
    PumpUntil([&] { return !m_show->IsWaitingForWorker() && !m_show->IsCompiling(); }, kWaitMs);
    quivane::test::PumpUntilQuiet();
    DocumentHost::Install(editorHost);
    ASSERT_TRUE(held) << "the build was held";
    EXPECT_TRUE(waited) << "Cancel Compile did not wait for the build";
    EXPECT_TRUE(leftInWait) << "no leave notice came during the wait";
    EXPECT_EQ(-1, bar.SendMessage(TB_GETHOTITEM)) << "the button stayed hot";
}

// Counts the messages the UI thread dispatches to a window of its own.
class MarkerWindow
{
public:
    static constexpr UINT kMarker = WM_APP + 76;

    MarkerWindow()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassA(&windowClass);
        m_hWnd = ::CreateWindowA(kClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~MarkerWindow() { ::DestroyWindow(m_hWnd); }
    MarkerWindow(const MarkerWindow&) = delete;
    MarkerWindow& operator=(const MarkerWindow&) = delete;

    void Post() const { ::PostMessageA(m_hWnd, kMarker, 0, 0); }
    int Dispatched() const { return m_dispatched; }

private:
    static constexpr char kClassName[] = "QuivaneTestMarkerWindow";

    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kMarker) {
            auto* self = reinterpret_cast<MarkerWindow*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
            if (self != nullptr)
                ++self->m_dispatched;
            return 0;
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }

    HWND m_hWnd = nullptr;
    std::atomic<int> m_dispatched{0};
};

// Holds the build as BuildHoldingHost does, and keeps a handle of its
// worker, so that its end can be awaited without the UI thread.
class WorkerHoldingHost : public BuildHoldingHost
{
public:
    ~WorkerHoldingHost() override
    {
        if (m_worker != nullptr)
            ::CloseHandle(m_worker);
    }

    void AddLogLine(CQuivaneDoc& document, const CString& source, const CString& text,
                    BOOL network) override
    {
        if (::GetCurrentThreadId() != m_uiThread && m_worker == nullptr)
            m_worker = ::OpenThread(SYNCHRONIZE, FALSE, ::GetCurrentThreadId());
        BuildHoldingHost::AddLogLine(document, source, text, network);
    }

    bool WorkerEnded() const
    {
        return m_worker != nullptr && ::WaitForSingleObject(m_worker, 4 * kWaitMs) == WAIT_OBJECT_0;
    }

private:
    const DWORD m_uiThread = ::GetCurrentThreadId();
    std::atomic<HANDLE> m_worker{nullptr};
};

// A drag whose loop takes the thread's messages itself (a toolbar moved
// from a gap between its buttons, the splitter between two docked bars)
// loses the mouse as a wait begins. What is posted to the UI thread while it
// is held as the wait ends (the Log's flush, a status text, the worker's
// own last messages) is all dispatched once it goes on: the loop took the
// first of them, saw the mouse gone and left without dispatching it.
TEST_F(ModeDuringWaitTest, MessagesPostedAsAWaitEndsADragAreAllDispatched)
{
    constexpr int kMarkers = 5;
    const DWORD uiThread = ::GetCurrentThreadId();
    CWnd& toolbar = Frame().m_wndMainToolBar;
    struct Drag
    {
        const char* name;
        std::function<std::optional<POINT>()> from;
        std::function<HWND()> holder;
    };
    auto splitter = [&]() -> std::optional<POINT> {
        auto* dock = dynamic_cast<COXSizeDockBar*>(m_frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
        for (int i = 0; dock != nullptr && i < dock->m_arrSplitters.GetSize(); ++i)
            if (dock->m_arrSplitters[i]->m_type == OX_SPLITTER_VERT) {
                CPoint point = dock->m_arrSplitters[i]->m_rect.CenterPoint();
                dock->ClientToScreen(&point);
                return POINT{point.x, point.y};
            }
        return std::nullopt;
    };
    const Drag drags[] = {
        {"the main toolbar moved from a gap between its buttons",
         [&] { return ToolbarGapOf(toolbar); }, [&] { return toolbar.m_hWnd; }},
        {"the splitter between the Output and the Log bar", splitter,
         [&] { return m_frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM)->m_hWnd; }},
    };
    HANDLE ui = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, uiThread);
    ASSERT_NE(nullptr, ui);
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.name);
        Frame().MoveWindow(20, 20, 900, 640);
        quivane::test::PumpUntilQuiet();
        const std::optional<POINT> from = drag.from();
        ASSERT_TRUE(from.has_value()) << "the place to drag from was not found";
        const HWND holder = drag.holder();
        const POINT to{from->x + 40, from->y + 60};
        WorkerHoldingHost holding;
        DocumentHost* const editorHost = DocumentHost::Install(&holding);
        SendCommand(ID_CHECK_SYNTAX);
        const bool held = holding.WaitHeld();
        MarkerWindow markers;
        bool underWay = false;
        bool waited = false;
        bool workerEnded = false;
        std::atomic<bool> userDone{false};
        std::thread user([&] {
            SendSteps({{*from, MOUSEEVENTF_LEFTDOWN}, {{from->x + 10, from->y + 10}, 0}, {to, 0}});
            underWay = PollUntil([&] { return GuiInfoOf(uiThread).hwndCapture == holder; });
            if (underWay) {
                ::PostMessageA(Frame().m_hWnd, WM_COMMAND, kCancelCompileCommand, 0);
                waited = PollUntil([&] { return m_show->IsWaitingForWorker() != FALSE; });
                // The UI thread is held while messages are posted to it and
                // the worker ends: they wait in its queue as the wait ends.
                const bool suspended = ::SuspendThread(ui) != static_cast<DWORD>(-1);
                for (int i = 0; i < kMarkers; ++i)
                    markers.Post();
                holding.ReleaseAll();
                workerEnded = holding.WorkerEnded();
                if (suspended)
                    ::ResumeThread(ui);
            }
            holding.ReleaseAll();
            SendSteps({{to, MOUSEEVENTF_LEFTUP}});
            userDone = true;
        });
        PumpUntil([&] { return userDone.load(); }, 8 * kWaitMs);
        user.join();
        PumpUntil([&] { return !m_show->IsWaitingForWorker() && !m_show->IsCompiling(); }, kWaitMs);
        PumpUntil([&] { return markers.Dispatched() == kMarkers; }, kWaitMs);
        quivane::test::PumpUntilQuiet();
        DocumentHost::Install(editorHost);
        ASSERT_TRUE(held) << "the build was held";
        ASSERT_TRUE(underWay) << "the drag did not begin";
        EXPECT_TRUE(waited) << "Cancel Compile did not wait for the build";
        EXPECT_TRUE(workerEnded) << "the build did not end while the UI thread was held";
        EXPECT_EQ(kMarkers, markers.Dispatched()) << "a message posted as the wait ended was lost";
        EXPECT_EQ(nullptr, ::GetCapture());
    }
    ::CloseHandle(ui);
}

// The menus of the UI thread's windows, visible now (any thread may ask).
int VisibleMenusOf(DWORD thread)
{
    int count = 0;
    ::EnumThreadWindows(
        thread,
        [](HWND hWnd, LPARAM lParam) {
            char name[16] = {};
            if (::IsWindowVisible(hWnd) && ::GetClassNameA(hWnd, name, sizeof name) > 0 &&
                std::string(name) == "#32768")
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// The task menu open when a wait begins leaves the screen as the wait
// begins, not when it ends: it takes no click or key during the wait, and
// drawn, it would look as if it did. None comes back after the wait.
TEST_F(ModeDuringWaitTest, AMenuAWaitEndsLeavesTheScreenAsTheWaitBegins)
{
    const DWORD uiThread = ::GetCurrentThreadId();
    const CPoint b = TaskPoint("B");
    BuildHoldingHost holding;
    DocumentHost* const editorHost = DocumentHost::Install(&holding);
    SendCommand(ID_CHECK_SYNTAX);
    const bool held = holding.WaitHeld();
    bool menuShown = false;
    bool waited = false;
    bool goneInWait = false;
    int shownLateInWait = -1;
    bool goneAfter = false;
    std::atomic<bool> userDone{false};
    std::thread user([&] {
        SendSteps({{b, MOUSEEVENTF_RIGHTDOWN}, {b, MOUSEEVENTF_RIGHTUP}});
        menuShown = PollUntil([&] { return VisibleMenusOf(uiThread) > 0; });
        if (menuShown) {
            ::PostMessageA(Frame().m_hWnd, WM_COMMAND, kCancelCompileCommand, 0);
            waited = PollUntil([&] { return m_show->IsWaitingForWorker() != FALSE; });
            goneInWait = PollUntil([&] { return VisibleMenusOf(uiThread) == 0; }) &&
                         m_show->IsWaitingForWorker();
            // Later in the wait, once it says what it waits for.
            PollUntil([&] { return PaneText(0) == WorkerWaitNotice(ShowWorker::Build, FALSE); });
            shownLateInWait = VisibleMenusOf(uiThread);
        }
        holding.ReleaseAll();
        PollUntil([&] { return !m_show->IsWaitingForWorker() && !m_show->IsCompiling(); });
        goneAfter =
            PollUntil([&] { return !InMouseMode(uiThread); }) && VisibleMenusOf(uiThread) == 0;
        if (!goneAfter)
            quivane::test::TapKey(VK_ESCAPE);
        userDone = true;
    });
    PumpUntil([&] { return userDone.load(); }, 8 * kWaitMs);
    user.join();
    quivane::test::PumpUntilQuiet();
    DocumentHost::Install(editorHost);
    ASSERT_TRUE(held) << "the build was held";
    ASSERT_TRUE(menuShown) << "the task menu did not open";
    EXPECT_TRUE(waited) << "Cancel Compile did not wait for the build";
    EXPECT_TRUE(goneInWait) << "the menu stayed on the screen during the wait";
    EXPECT_EQ(0, shownLateInWait) << "a menu came back during the wait";
    EXPECT_TRUE(goneAfter) << "a menu outlived the wait";
}

// Holds the upload's worker where it shows its end in the status bar, once:
// the upload has ended, but its worker has not.
class UploadEndHoldingHost : public CEditorDocumentHost
{
public:
    UploadEndHoldingHost()
        : m_held(::CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          m_released(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~UploadEndHoldingHost() override
    {
        Release();
        ::CloseHandle(m_held);
        ::CloseHandle(m_released);
    }
    UploadEndHoldingHost(const UploadEndHoldingHost&) = delete;
    UploadEndHoldingHost& operator=(const UploadEndHoldingHost&) = delete;

    void ShowStatusText(CQuivaneDoc& document, const CString& text) override
    {
        if (::GetCurrentThreadId() != m_uiThread && !m_holding.exchange(true)) {
            ::SetEvent(m_held);
            ::WaitForSingleObject(m_released, 4 * kWaitMs);
        }
        CEditorDocumentHost::ShowStatusText(document, text);
    }
    bool WaitHeld()
    {
        return PumpUntil([this] { return ::WaitForSingleObject(m_held, 0) == WAIT_OBJECT_0; },
                         kWaitMs);
    }
    void Release() { ::SetEvent(m_released); }

private:
    const DWORD m_uiThread = ::GetCurrentThreadId();
    std::atomic<bool> m_holding{false};
    HANDLE m_held;
    HANDLE m_released;
};

// A synchronize of a show already checked whose upload cannot start (the
// last upload's worker has not ended yet) ends in the one line that says so.
TEST_F(SynchronizeTest, ASynchronizeWhoseUploadCannotStartEndsInOneLineThatSaysSo)
{
    constexpr char kNotStartedLine[] = "Quivane - Synchronization Failed - the upload could not "
                                       "be started; the show was not uploaded";
    ASSERT_TRUE(LogIn());
    ASSERT_FALSE(FreshImage().empty()) << LogText();
    ASSERT_TRUE(m_server.Ok("reset"));
    {
        UploadEndHoldingHost holding;
        DocumentHost* const editorHost = DocumentHost::Install(&holding);
        SendCommand(ID_SYNCHRONIZE);
        const bool firstEnded =
            WaitForLogLine("Quivane - Synchronization Complete") && holding.WaitHeld();
        SendCommand(ID_CLEAR_LOG);
        SendCommand(ID_SYNCHRONIZE);
        WaitForLogLine(kNotStartedLine);
        const std::vector<std::string> log = LogLines();
        const CString status = PaneText(0);
        holding.Release();
        PumpUntil([this] { return !Show()->IsSynchronizing(); }, kWaitMs);
        quivane::test::PumpUntilQuiet();
        DocumentHost::Install(editorHost);
        ASSERT_TRUE(firstEnded) << LogText();
        EXPECT_EQ((std::vector<std::string>{
                      "Quivane - Synchronizing with HVX...",
                      "Quivane - Skipping syntax check - syntax already verified",
                      kNotStartedLine}),
                  log);
        EXPECT_STREQ("Synchronization failed", status.GetString());
    }
}

// Synchronize clicked twice at once while the last check still reports: the
// first waits for that report, and the second, dispatched inside that wait,
// starts nothing and says why. One synchronize runs, and ends in one line.
TEST_F(SynchronizeTest, ASynchronizeAskedForTwiceWhileACheckReportsRunsOnce)
{
    constexpr char kRefused[] =
        "Quivane is waiting for the show's build to end; ask again in a few seconds.";
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(m_server.Ok("reset"));
    SendCommand(ID_CLEAR_LOG);
    CQuivaneDoc* show = Show();
    CString status;
    std::atomic<bool> userDone{false};
    {
        BuildHoldingHost holding(1, kCheckSucceededLine);
        DocumentHost* const editorHost = DocumentHost::Install(&holding);
        SendCommand(ID_CHECK_SYNTAX);
        ASSERT_TRUE(holding.WaitHeld());
        Frame().PostMessage(WM_COMMAND, ID_SYNCHRONIZE, 0);
        Frame().PostMessage(WM_COMMAND, ID_SYNCHRONIZE, 0);
        std::thread user([&] {
            if (PollUntil([show] { return show->IsWaitingForWorker() != FALSE; })) {
                PollUntil([&] { return PaneText(0) == kRefused; });
                status = PaneText(0);
            }
            holding.ReleaseAll();
            userDone = true;
        });
        PumpUntil([&] { return userDone.load(); }, 4 * kWaitMs);
        user.join();
        const bool ended = PumpUntil(
            [show] { return !show->IsSynchronizing() && !show->IsCompiling(); }, 30000);
        quivane::test::PumpUntilQuiet();
        DocumentHost::Install(editorHost);
        ASSERT_TRUE(ended) << LogText();
    }
    EXPECT_EQ(std::string(kRefused), status.GetString()) << "the second said why it did nothing";
    EXPECT_TRUE(WaitForLogLine("Quivane - Synchronization Complete")) << LogText();
    EXPECT_EQ(1u, LogLinesStartingWith("Quivane - Synchronizing with HVX...").size())
        << LogText();
    EXPECT_EQ(1u, LogLinesStartingWith("Quivane - Synchronization ").size()) << LogText();
    EXPECT_TRUE(m_server.Ok("wait-frames 3 10000")) << "the show was sent";
}

// A synchronize whose check went stale has its check again asked for while
// File | Close asks "Save changes?"; the close answered Cancel leaves the
// show open, and the synchronize goes on: the show is checked again and sent.
TEST_F(SynchronizeTest, ACloseAnsweredCancelLetsTheSynchronizeCheckAgain)
{
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(m_server.Ok("reset"));
    SendCommand(ID_CLEAR_LOG);
    CQuivaneDoc* show = Show();
    const int open = OpenShowCount();
    bool checkAgainWaited = false;
    {
        BuildHoldingHost holding(1);
        DocumentHost* const editorHost = DocumentHost::Install(&holding);
        SendCommand(ID_SYNCHRONIZE);
        const bool edited = holding.WaitHeld() && RetypeCommand(*show, m_task, 0, "WAIT 71");
        holding.Release();
        // Without dispatching messages: the request to check again stays queued.
        const bool ended = show->CompileThread &&
                           ::WaitForSingleObject(*show->CompileThread, 30000) == WAIT_OBJECT_0;
        CModalScript cancel("Quivane", [&](HWND box) {
            quivane::test::PumpUntilQuiet();
            checkAgainWaited = show->IsSynchronizing() && !show->IsCompiling();
            ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        SendCommand(ID_FILE_CLOSE);
        EXPECT_TRUE(cancel.Acted() && !cancel.Forced());
        const bool synchronized = PumpUntil(
            [show] { return !show->IsSynchronizing() && !show->IsCompiling(); }, 30000);
        quivane::test::PumpUntilQuiet();
        DocumentHost::Install(editorHost);
        ASSERT_TRUE(edited) << LogText();
        ASSERT_TRUE(ended);
        ASSERT_TRUE(synchronized) << LogText();
    }
    EXPECT_EQ(open, OpenShowCount()) << "Cancel keeps the show open";
    EXPECT_TRUE(checkAgainWaited) << "the check again waited for the answer";
    EXPECT_TRUE(WaitForLogLine("Quivane - Synchronization Complete")) << LogText();
    EXPECT_EQ(2u, LogLinesStartingWith("Quivane - Checking Syntax for ").size()) << LogText();
    EXPECT_EQ(1u, LogLinesStartingWith("Quivane - Synchronization ").size()) << LogText();
    EXPECT_TRUE(m_server.Ok("wait-frames 3 10000")) << "the show as edited was sent";
}

constexpr char kExitRunVariable[] = "QUIVANE_SHELL_EXIT_RUN";

// File | Exit waits, as it closes the show, for the show's last build to
// end; File | Exit asked for again meanwhile is told that the exit goes on.
TEST(ExitTest, AnExitAskedForWhileTheExitWaitsForABuildSaysTheExitGoesOn)
{
    EXPECT_EQ(0u, RunSecondRun("ExitRunTest.*", kExitRunVariable, "1", ""))
        << "the run that exits failed (its output is above)";
}

// Runs only as the second run above: it ends its program.
TEST(ExitRunTest, TheExitGoesOnAndSaysSo)
{
    char value[8] = {};
    if (::GetEnvironmentVariableA(kExitRunVariable, value, sizeof value) == 0)
        GTEST_SKIP() << "runs as a second run of ExitTest";
    StartSecondRunApplication();
    ASSERT_TRUE(theApp.InitInstance());
    theApp.CloseSplash();
    CQuivaneDoc* show = Frame().GetActiveShow();
    ASSERT_NE(nullptr, show);
    const HWND frame = Frame().m_hWnd;
    CString status;
    bool waited = false;
    // The build is held where it reports its success: it has ended its work,
    // so the exit asks nothing about it, but not its thread.
    BuildHoldingHost holding(1, kCheckSucceededLine);
    DocumentHost* const editorHost = DocumentHost::Install(&holding);
    SendCommand(ID_CHECK_SYNTAX);
    ASSERT_TRUE(holding.WaitHeld());
    std::thread user([&] {
        waited = PollUntil([show] { return show->IsWaitingForWorker() != FALSE; });
        if (waited) {
            DWORD_PTR result = 0;
            ::SendMessageTimeoutA(frame, WM_COMMAND, ID_APP_EXIT, 0, SMTO_NORMAL, kWaitMs,
                                  &result);
            status = PaneText(0);
        }
        holding.ReleaseAll();
    });
    ::SendMessageA(frame, WM_COMMAND, ID_APP_EXIT, 0);
    user.join();
    DocumentHost::Install(editorHost);
    EXPECT_TRUE(waited) << "the exit waited for the build";
    EXPECT_STREQ("Quivane exits once the build has ended.", status.GetString());
    EXPECT_FALSE(::IsWindow(frame)) << "the exit went on";
}

// Ends the program: it runs last.
class ShellClosingTest : public ShellTest
{
};

// Closing during a build asks first; Cancel keeps the frame, the build and
// the stored placement; OK stops the build and closes, storing the
// placement and toolbars, which a frame made afterwards takes up again.
TEST_F(ShellClosingTest, ClosingDuringABuildAsksAndThePlacementComesBack)
{
    static HeldBuildHost host;
    DocumentHost::Install(&host);
    if (Show() == nullptr)
        SendCommand(ID_FILE_NEW);
    CQuivaneDoc* show = Show();
    ASSERT_NE(nullptr, show);
    Frame().ShowWindow(SW_SHOWNORMAL);
    Frame().MoveWindow(40, 50, 700, 520);
    // The user hides the Main toolbar; the Build toolbar stays.
    Frame().ShowControlBar(&Frame().m_wndBuildToolBar, TRUE, FALSE);
    if (Frame().m_wndMainToolBar.IsWindowVisible())
        SendCommand(ID_VIEW_TOOLBAR);
    SendCommand(ID_CHECK_SYNTAX);
    ASSERT_TRUE(PumpUntil([] { return host.Held(); }, kWaitMs)) << "the build did not start";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kProfileKey) + "\\Settings\\Window").c_str());

    {
        DialogAnswerer keep(IDCANCEL, "must stop compiling");
        Frame().SendMessage(WM_CLOSE);
        EXPECT_TRUE(keep.Seen()) << keep.Text();
    }
    ASSERT_NE(nullptr, theApp.m_pMainFrame);
    EXPECT_TRUE(Frame().IsWindowVisible());
    EXPECT_TRUE(show->IsCompiling()) << "Cancel leaves the build running";
    EXPECT_EQ(DWORD(-1), ProfileDword("Settings\\Window", "Show", DWORD(-1)))
        << "nothing is stored when the frame stays";

    DropUnsavedEdits();
    const HWND frame = Frame().m_hWnd;
    {
        DialogAnswerer stop(IDOK, "must stop compiling");
        Frame().SendMessage(WM_CLOSE);
        EXPECT_TRUE(stop.Seen());
    }
    EXPECT_FALSE(::IsWindow(frame)) << "the frame closes once the build has stopped";
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    EXPECT_EQ(DWORD(SW_SHOWNORMAL), ProfileDword("Settings\\Window", "Show", DWORD(-1)));
    const CRect stored(int(ProfileDword("Settings\\Window", "Left", 0)),
                       int(ProfileDword("Settings\\Window", "Top", 0)),
                       int(ProfileDword("Settings\\Window", "Right", 0)),
                       int(ProfileDword("Settings\\Window", "Bottom", 0)));
    EXPECT_EQ(CRect(40, 50, 740, 570), stored);
    EXPECT_EQ(0u, ProfileDword("Settings\\Toolbars\\Main", "Show", 2));
    EXPECT_EQ(1u, ProfileDword("Settings\\Toolbars\\Build", "Show", 2));

    auto* again = new CMainFrame;
    ASSERT_TRUE(again->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    CRect expected = stored;
    ASSERT_TRUE(CMainFrame::ClampToWorkArea(expected));
    CRect rect;
    again->GetWindowRect(&rect);
    EXPECT_EQ(expected, rect) << "the stored placement comes back";
    EXPECT_EQ(0u, again->m_wndMainToolBar.GetStyle() & WS_VISIBLE)
        << "the Main toolbar hidden at exit stays hidden";
    EXPECT_NE(0u, again->m_wndBuildToolBar.GetStyle() & WS_VISIBLE);
    again->DestroyWindow();
}

// Ends the program after the last test as its own run ends it: the frame
// closes as File | Exit closes it, then ExitInstance, which ends Windows
// Sockets with any socket still open; then the profile. A run of some of the
// tests leaves the frame open on shows it edited: their edits are dropped
// first, since a frame destroyed outright would have each show ask, with
// nobody there to answer, whether to save it.
class ShellEnvironment : public ::testing::Environment
{
    void TearDown() override
    {
        if (theApp.m_pMainWnd != nullptr)
            CloseFrameAsExitDoes();
        if (g_applicationStarted)
            theApp.ExitInstance();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    }

    // A box the exit still shows is a fault of the run: it is answered No and
    // named, and the frame goes all the same, so the run ends.
    static void CloseFrameAsExitDoes()
    {
        DropUnsavedEdits();
        DialogAnswerer unexpected(IDNO);
        theApp.m_pMainWnd->SendMessage(WM_CLOSE);
        EXPECT_EQ(nullptr, theApp.m_pMainWnd) << "the exit left the frame open";
        if (theApp.m_pMainWnd != nullptr)
            theApp.m_pMainWnd->DestroyWindow();
        unexpected.Stop();
        EXPECT_FALSE(unexpected.Seen()) << "the exit asked: " << unexpected.Text();
    }
};

const bool g_registered = [] {
    ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
    return true;
}();

} // namespace
