// A first session with the editor, as a user works it: the real quivane.exe
// runs as a process of its own on the test's display, with the program's
// profile in the registry cleared first, and the test drives it with real
// keys and clicks (and messages posted into its controls), then reads back
// what the program shows, the clipboard, the Log and Output bars and the
// saved file. The steps run in order; after a failed step the rest are
// skipped, and the failed one leaves a screenshot (the failing step's name)
// under the build folder.
#include <winsock2.h>

#include "tests/e2e/RemoteProgram.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/support/standin/StandinControl.h"
#include "tests/support/standin/StandinFrameParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr DWORD kWaitMs = 15000;
constexpr int kLogListId = 1026;
constexpr int kOutputListId = 1007;
constexpr int kStatusConnectionPane = 1;
constexpr int kStatusAddressPane = 2;
constexpr UINT kCheckSyntaxCommand = 32894;
constexpr UINT kProtectionCommand = 32906;
constexpr UINT kConnectCommand = 32838;
constexpr UINT kSynchronizeCommand = 32888;
constexpr UINT kNetworkOptionsCommand = 32925;
constexpr int kServerPortField = 1061;
constexpr int kLoginPasswordField = 1050;
constexpr DWORD kSynchronizeWaitMs = 60000;
// The Log's last line of a check, written once its build has ended.
constexpr char kSyntaxCheckFailedLine[] = "**** Syntax check failed, see output ****";
constexpr char kSyntaxCheckSucceededLine[] = "**** Syntax check succeeded****";
constexpr int kReadWriteButton = 1054;
constexpr int kNewPassphraseField = 1055;
constexpr int kRepeatPassphraseField = 1056;
constexpr int kUnlockPassphraseField = 1060;

// The program's own profile, as a first start finds it: nothing but a blank
// show at start-up and a window placement that fits the test's screen.
void PrepareProfile()
{
    ClearProfile();
    WriteProfileDword("Settings\\General", "CreateBlankShowAtStartup", 1);
    WriteProfileDword("Settings\\Window", "Show", SW_SHOWNORMAL);
    WriteProfileDword("Settings\\Window", "Left", 20);
    WriteProfileDword("Settings\\Window", "Top", 20);
    WriteProfileDword("Settings\\Window", "Right", 1180);
    WriteProfileDword("Settings\\Window", "Bottom", 940);
}

std::string TestFolder()
{
    return quivane::e2e::TestFolder("QuivaneFirstSession");
}

bool Wait(const std::function<bool()>& condition, DWORD timeoutMs = kWaitMs)
{
    return gui::PumpUntil(condition, timeoutMs);
}

class FirstSession : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        PrepareProfile();
        const std::string folder = TestFolder();
        for (const char* name : {"first.qvs", "first.qvd", "first.qvs.bak"})
            ::DeleteFileA((folder + name).c_str());
        s_program = new RemoteProgram;
    }

    static void TearDownTestSuite()
    {
        delete s_program;
        s_program = nullptr;
        delete s_server;
        s_server = nullptr;
        ClearProfile();
    }

    void SetUp() override
    {
        if (!s_failedStep.empty())
            GTEST_SKIP() << "the session stopped at the step " << s_failedStep;
    }

    void TearDown() override
    {
        if (!HasFailure())
            return;
        s_failedStep = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::printf("First session failed at the step %s\n", s_failedStep.c_str());
        if (s_program == nullptr)
            return;
        for (HWND top : Program().TopWindows())
            std::printf("%s", DescribeWindows(top).c_str());
    }

    static RemoteProgram& Program() { return *s_program; }

    // The editor's main window: the visible top-level window holding the
    // client of the show windows.
    static HWND MainWindow()
    {
        if (s_program == nullptr)
            return nullptr;
        for (HWND top = ::GetTopWindow(nullptr); top != nullptr;
             top = ::GetWindow(top, GW_HWNDNEXT)) {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(top, &pid);
            if (pid == Program().ProcessId() && ::IsWindowVisible(top) &&
                !Descendants(top, "MDIClient").empty())
                return top;
        }
        return nullptr;
    }

    static HWND MdiClient()
    {
        const auto clients = Descendants(MainWindow(), "MDIClient");
        return clients.empty() ? nullptr : clients.front();
    }

    // The active show's frame.
    static HWND ShowFrame()
    {
        HWND client = MdiClient();
        return client != nullptr ? reinterpret_cast<HWND>(Send(client, WM_MDIGETACTIVE, 0, 0))
                                 : nullptr;
    }

    static HWND VisibleDescendant(HWND parent, const std::string& className)
    {
        for (HWND hwnd : Descendants(parent, className))
            if (::IsWindowVisible(hwnd))
                return hwnd;
        return nullptr;
    }

    static HWND TaskTree() { return VisibleDescendant(ShowFrame(), "SysTreeView32"); }

    static std::string StatusPane(int pane)
    {
        HWND bar = VisibleDescendant(MainWindow(), "msctls_statusbar32");
        if (bar == nullptr)
            return {};
        return Program().TextByPointer(bar, SB_GETTEXTA, static_cast<WPARAM>(pane));
    }

    static std::vector<std::string> LogLines()
    {
        HWND list = DescendantById(ShowFrame(), kLogListId);
        return list != nullptr ? ListBoxLines(list) : std::vector<std::string>{};
    }

    static std::vector<std::string> OutputLines()
    {
        HWND list = DescendantById(ShowFrame(), kOutputListId);
        return list != nullptr ? Program().ListViewTexts(list) : std::vector<std::string>{};
    }

    // The tree as text: one line an item, indented two blanks a level.
    static std::string TreeText()
    {
        std::string text;
        for (const TreeItem& item : Program().TreeItems(TaskTree()))
            text += std::string(static_cast<size_t>(item.depth) * 2, ' ') + item.text + "\n";
        return text;
    }

    static const TreeItem* FindItem(const std::vector<TreeItem>& items, const std::string& text)
    {
        for (const TreeItem& item : items)
            if (item.text == text)
                return &item;
        return nullptr;
    }

    // Clicks the middle of a tree item's label; false when there is none.
    static bool ClickTreeItem(const std::string& text, std::initializer_list<WORD> modifiers = {})
    {
        const auto items = Program().TreeItems(TaskTree());
        const TreeItem* item = FindItem(items, text);
        if (item == nullptr)
            return false;
        const RECT rect = Program().TreeItemRect(TaskTree(), item->handle);
        for (WORD vk : modifiers)
            gui::SendKey(vk, true);
        gui::ClickAt(TaskTree(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        for (WORD vk : modifiers)
            gui::SendKey(vk, false);
        return true;
    }

    // The first command list of the active show (the visible owner-drawn
    // list box).
    static HWND CommandList()
    {
        for (HWND list : Descendants(ShowFrame(), "ListBox"))
            if (::IsWindowVisible(list) &&
                (::GetWindowLongA(list, GWL_STYLE) & LBS_OWNERDRAWVARIABLE))
                return list;
        return nullptr;
    }

    static int CommandRowCount()
    {
        return static_cast<int>(::SendMessageA(CommandList(), LB_GETCOUNT, 0, 0));
    }

    static RECT CommandRowRect(int row)
    {
        RECT rect = {};
        ::SendMessageA(CommandList(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    // A point of a command row: x from the row's left, y from its top.
    static void ClickCommandRow(int row, int x, std::initializer_list<WORD> modifiers = {})
    {
        const RECT rect = CommandRowRect(row);
        for (WORD vk : modifiers)
            gui::SendKey(vk, true);
        gui::ClickAt(CommandList(), POINT{rect.left + x, rect.top + kRowMiddle});
        for (WORD vk : modifiers)
            gui::SendKey(vk, false);
    }

    static HWND CellEditor() { return DescendantById(CommandList(), kCellEditorId); }
    static bool Editing()
    {
        HWND editor = CellEditor();
        return editor != nullptr && ::IsWindowVisible(editor);
    }
    // The keyboard focus of the program's UI thread is in the cell editor:
    // what is typed from now on reaches it.
    static bool EditorFocused()
    {
        HWND editor = CellEditor();
        if (editor == nullptr)
            return false;
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(editor, nullptr), &info) &&
               (info.hwndFocus == editor || ::IsChild(editor, info.hwndFocus));
    }
    // An editor that opens is waited for until it also has the focus, as a
    // user waits for the caret before typing.
    static bool WaitEditing(bool editing)
    {
        return Wait([editing] { return Editing() == editing && (!editing || EditorFocused()); });
    }

    // The commands of the active task as the clipboard gets them: every row
    // highlighted (click on the first, Shift+click on the last), then Ctrl+C.
    static std::string CopiedCommands()
    {
        const int last = CommandRowCount() - 2; // the add row is the last row
        if (last < 0)
            return {};
        return HighlightRows(0, last) ? CopyToClipboard() : "(no highlight: " + ListState() + ")";
    }

    // The command list's highlight, caret and mouse capture, for failure messages.
    static std::string ListState()
    {
        HWND list = CommandList();
        std::string state = "highlighted";
        for (int row = 0; row < CommandRowCount(); ++row)
            if (::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0)
                state += " " + std::to_string(row);
        state += ", caret " + std::to_string(::SendMessageA(list, LB_GETCARETINDEX, 0, 0));
        state += CaptureOf(list) == list ? ", the list holds the mouse" : "";
        return state;
    }

    static bool RowsHighlighted(int first, int last)
    {
        HWND list = CommandList();
        if (::SendMessageA(list, LB_GETSELCOUNT, 0, 0) != last - first + 1)
            return false;
        for (int row = first; row <= last; ++row)
            if (::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(row), 0) <= 0)
                return false;
        return true;
    }

    // A click on the first row's selection bar, a Shift+click on the last's,
    // each waited for until the list has taken all of it (its caret on the
    // row, the mouse released), so that no click is sent while another is on
    // its way. The clicks go into the list as messages carrying their keys:
    // a click made with SendInput lands where the pointer is when the program
    // takes it, and the program's X11 driver turns the echo of an earlier
    // warp of this test's pointer into a move of its own, so a click aimed
    // at one row could land on the row an earlier click was aimed at.
    static bool HighlightRows(int first, int last)
    {
        PostSelectionBarClick(first, 0);
        if (!Wait([first] { return ClickTaken(first) && RowsHighlighted(first, first); }))
            return false;
        if (first != last)
            PostSelectionBarClick(last, MK_SHIFT);
        return Wait([first, last] { return ClickTaken(last) && RowsHighlighted(first, last); });
    }

    // The messages the system gives the list for a click: the mouse
    // activation first, which makes it the frame's active view with the
    // keyboard focus, then the button down and up.
    static void PostSelectionBarClick(int row, WPARAM keys)
    {
        HWND list = CommandList();
        const RECT rect = CommandRowRect(row);
        const LPARAM at = MAKELPARAM(rect.left + kSelectionBarX, rect.top + kRowMiddle);
        Send(list, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(MainWindow()),
             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        ::PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        ::PostMessageA(list, WM_LBUTTONUP, keys, at);
    }

    // The command list has taken a click on the row: its caret is there and
    // the button is up again (the list gives up the mouse on the release).
    static bool ClickTaken(int row)
    {
        HWND list = CommandList();
        return ::SendMessageA(list, LB_GETCARETINDEX, 0, 0) == row && CaptureOf(list) != list;
    }

    // Ctrl+C into the program, and the clipboard's text once it came. The
    // wait never opens the clipboard: a copy that found it open would fail.
    static std::string CopyToClipboard()
    {
        ClearClipboard();
        gui::TapKey('C', {VK_CONTROL});
        if (!Wait([] { return ::IsClipboardFormatAvailable(CF_TEXT) != FALSE; }))
            return {};
        return gui::ClipboardText();
    }

    static void ClearClipboard()
    {
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }

    // Types a text into a cell: a click on it (a second click opens the
    // editor on a current cell; typing opens it on the text typed), Enter.
    static bool TypeIntoCell(int row, int x, const std::string& text)
    {
        ClickCommandRow(row, x);
        if (Editing())
            gui::TapKey(VK_ESCAPE);
        gui::TypeText(text);
        if (!WaitEditing(true))
            return false;
        gui::TapKey(VK_RETURN);
        return WaitEditing(false);
    }

    // Clicks the button of a command on the toolbar of that caption.
    static bool ClickToolbarButton(const std::string& caption, UINT command)
    {
        for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32")) {
            if (WindowText(bar) != caption || !::IsWindowVisible(bar))
                continue;
            const LRESULT index = ::SendMessageA(bar, TB_COMMANDTOINDEX, command, 0);
            if (index < 0)
                return false;
            RECT rect = {};
            Program().SendWithStruct(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), &rect,
                                     sizeof rect);
            gui::ClickAt(bar, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
            return true;
        }
        return false;
    }

    static bool HasOutputLine(const std::function<bool(const std::string&)>& match)
    {
        for (const std::string& line : OutputLines())
            if (match(line))
                return true;
        return false;
    }

    static std::string EditorText() { return ControlText(CellEditor()); }

    // A dialog of the program whose caption or message holds the text.
    static HWND WaitDialog(const std::string& containing)
    {
        HWND found = nullptr;
        Wait([&] {
            found = Program().TopWindow("#32770", containing);
            return found != nullptr;
        });
        return found;
    }

    // Presses a dialog's button: the click is posted to the button, which
    // takes it wherever the dialog has moved to meanwhile.
    static void PressButton(HWND dialog, int id)
    {
        ::PostMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    }

    // The text of a message box, which it answers with OK.
    static std::string AnswerMessageBox(const std::string& containing, int button = IDOK)
    {
        HWND box = WaitDialog(containing);
        if (box == nullptr)
            return {};
        const std::string text = ControlText(::GetDlgItem(box, 0xFFFF));
        PressButton(box, button);
        Wait([box] { return !::IsWindow(box); });
        return text;
    }

    // The pixels the screen shows in a part of a window's client area, row by row.
    static std::vector<RGBQUAD> ScreenPixels(HWND hwnd, RECT part)
    {
        ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&part), 2);
        return gui::ScreenPixels(part);
    }

    // The dark pixels (text) the screen shows in a part of a window's client area.
    static int DarkPixels(HWND hwnd, RECT part)
    {
        constexpr int kDark = 80;
        const auto pixels = ScreenPixels(hwnd, part);
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](const RGBQUAD& p) {
            return p.rgbRed < kDark && p.rgbGreen < kDark && p.rgbBlue < kDark;
        }));
    }

    // Text in the first row's time cell: the commands are shown.
    static bool FirstRowShown()
    {
        const RECT row = CommandRowRect(0);
        return DarkPixels(CommandList(),
                          RECT{row.left + 69, row.top + 8, row.left + 150, row.top + 22}) > 0;
    }

    static void ClickCommandViewTab(HWND tabs)
    {
        RECT tab = {};
        Program().SendWithStruct(tabs, TCM_GETITEMRECT, 0, &tab, sizeof tab);
        gui::ClickAt(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    }

    static bool HasLogLine(const std::string& part)
    {
        for (const std::string& line : LogLines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    static bool WaitLogLine(const std::string& part, DWORD timeoutMs = kWaitMs)
    {
        return Wait([&] { return HasLogLine(part); }, timeoutMs);
    }

    static std::string LogText() { return ::testing::PrintToString(LogLines()); }

    // The window that holds the mouse capture in the program's UI thread.
    static HWND CaptureOf(HWND window)
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
        return info.hwndCapture;
    }

    // Presses on one point of the tree, moves to the other in steps and
    // releases there once the tree has taken the drag (holds the mouse). The
    // press and the release carry their points, so a late move of the
    // program's own cannot put them elsewhere.
    static bool DragTreeItem(POINT from, POINT to)
    {
        constexpr int kSteps = 8;
        HWND tree = TaskTree();
        ::ClientToScreen(tree, &from);
        ::ClientToScreen(tree, &to);
        gui::MoveMouseTo(from);
        gui::SendMouseAt(from, MOUSEEVENTF_LEFTDOWN);
        for (int step = 1; step <= kSteps; ++step)
            gui::MoveMouseTo(POINT{from.x + (to.x - from.x) * step / kSteps,
                                   from.y + (to.y - from.y) * step / kSteps});
        const bool dragging = Wait([tree] { return CaptureOf(tree) == tree; });
        // One more move over the target, now that the drag follows the pointer.
        gui::MoveMouseTo(POINT{to.x + 1, to.y});
        gui::MoveMouseTo(to);
        gui::SendMouseAt(to, MOUSEEVENTF_LEFTUP);
        return dragging;
    }

    static std::string ShowPath() { return TestFolder() + "first.qvs"; }

    // Types a path into a file dialog's name field and presses its OK button.
    static void EnterFileName(HWND dialog, const std::string& path)
    {
        constexpr int kFileNameCombo = 0x47C;
        constexpr int kFileNameEdit = 0x480;
        for (int id : {kFileNameCombo, kFileNameEdit})
            if (HWND field = ::GetDlgItem(dialog, id))
                SetControlText(field, path.c_str());
        PressButton(dialog, IDOK);
    }

    static void SetControlText(HWND control, const char* text)
    {
        ::SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }

    static constexpr int kCellEditorId = 101;
    static constexpr UINT kHeldProbeMs = 200;
    static constexpr int kRowMiddle = 15;
    static constexpr int kSelectionBarX = 47;
    static constexpr int kTimeCellX = 100;
    static constexpr int kCommandCellX = 200;
    static constexpr int kCollapseBoxX = 34;

    static inline RemoteProgram* s_program = nullptr;
    static inline standin::CStandinControl* s_server = nullptr;
    static inline std::string s_failedStep;
};

// --- The steps, in the order a user takes them -------------------------------

TEST_F(FirstSession, StartsWithABlankShowAndTheSplashCloses)
{
    ASSERT_TRUE(Program().Start(QUIVANE_PROGRAM_EXE)) << Program().Error();
    HWND splash = nullptr;
    ASSERT_TRUE(Wait([&] {
        for (HWND top : Program().TopWindows())
            if (Descendants(top, "MDIClient").empty() && ClassName(top) != "tooltips_class32")
                splash = top;
        return splash != nullptr;
    })) << "no splash";
    RECT rect = {};
    ::GetClientRect(splash, &rect);
    gui::ClickAt(splash, POINT{rect.right / 2, rect.bottom / 2});
    ASSERT_TRUE(Wait([] { return MainWindow() != nullptr && ShowFrame() != nullptr; }))
        << "the main window with a blank show did not come";
    EXPECT_TRUE(Wait([&] { return !::IsWindow(splash); })) << "the splash stays";
    EXPECT_TRUE(Wait([] { return StatusPane(kStatusConnectionPane) == "Disconnected"; }))
        << StatusPane(kStatusConnectionPane);
    EXPECT_TRUE(Wait([] { return StatusPane(kStatusAddressPane) == "127.0.0.1:5501"; }))
        << StatusPane(kStatusAddressPane);
    EXPECT_TRUE(Wait([] { return TreeText() == "Administrator\n  Click to add a task\n"; }))
        << TreeText();

    // The show's window, maximized as its maximize button does it, gives
    // the command list its room.
    ::PostMessageA(ShowFrame(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(Wait([] { return ::IsZoomed(ShowFrame()) != FALSE; }));
}

TEST_F(FirstSession, AddsTheIntroTaskAndItsCommands)
{
    ASSERT_TRUE(ClickTreeItem("Click to add a task"));
    ASSERT_TRUE(Wait([] { return VisibleDescendant(TaskTree(), "Edit") != nullptr; }))
        << "the add item's label does not open";
    gui::TypeText("Intro");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Intro\n  Click to add a task\n";
    })) << TreeText();
    ASSERT_TRUE(ClickTreeItem("Intro"));
    ASSERT_TRUE(Wait([] { return CommandList() != nullptr && CommandRowCount() == 1; }))
        << "the new task's command list shows its add row";

    // The add row opens the editor on a new command.
    ClickCommandRow(0, kCommandCellX);
    ASSERT_TRUE(WaitEditing(true)) << "the add row opens no editor";
    gui::TypeText("ON DIGOUTPUT:1");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    ASSERT_TRUE(TypeIntoCell(0, kTimeCellX, "1:00"));

    // Ctrl+Enter in the command's editor commits it and edits a new command below.
    ClickCommandRow(0, kCommandCellX);
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(true));
    gui::TapKey(VK_RETURN, {VK_CONTROL});
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 3 && Editing() && EditorFocused(); }))
        << "Ctrl+Enter gives no new command";
    gui::TypeText("OFF DIGOUTPUT:1");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    ASSERT_TRUE(TypeIntoCell(1, kTimeCellX, "2:00"));
    EXPECT_EQ(CopiedCommands(), "00:00:01:00\tON DIGOUTPUT:1\r\n00:00:02:00\tOFF DIGOUTPUT:1\r\n");

    // A label above the two, by Ins on the first row; collapsed it hides them.
    ClickCommandRow(0, kCommandCellX);
    gui::TapKey(VK_INSERT);
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; })) << "Ins adds no command";
    ASSERT_TRUE(TypeIntoCell(0, kCommandCellX, "label Loop"));
    ClickCommandRow(0, kCollapseBoxX);
    EXPECT_TRUE(Wait([] { return CommandRowCount() == 2; }))
        << "collapsed: the label and the add row";
    ClickCommandRow(0, kCollapseBoxX);
    EXPECT_TRUE(Wait([] { return CommandRowCount() == 4; })) << "expanded again";
    EXPECT_EQ(CopiedCommands(), "00:00:00:01\tlabel Loop\r\n00:00:01:00\tON DIGOUTPUT:1\r\n"
                                "00:00:02:00\tOFF DIGOUTPUT:1\r\n");
}

// A click and a Shift+click that the program takes only after both were
// made and the Shift key is up again, as a busy machine delivers them: the
// Shift+click still extends from the first click's row, and the copy holds
// the range.
TEST_F(FirstSession, AClickAndAShiftClickTakenLateHighlightTheRange)
{
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    const RECT first = CommandRowRect(0);
    const RECT last = CommandRowRect(2);
    HWND list = CommandList();
    ASSERT_TRUE(Program().Pause());
    DWORD_PTR answer = 0;
    ASSERT_FALSE(::SendMessageTimeoutA(list, WM_NULL, 0, 0, SMTO_NORMAL, kHeldProbeMs, &answer))
        << "the program still answers: it is not held";
    gui::ClickAt(list, POINT{first.left + kSelectionBarX, first.top + kRowMiddle});
    gui::SendKey(VK_SHIFT, true);
    gui::ClickAt(list, POINT{last.left + kSelectionBarX, last.top + kRowMiddle});
    gui::SendKey(VK_SHIFT, false);
    Program().Resume();
    ASSERT_TRUE(Wait([] { return ClickTaken(2) && RowsHighlighted(0, 2); }))
        << ::SendMessageA(CommandList(), LB_GETSELCOUNT, 0, 0) << " rows highlighted";
    EXPECT_EQ(CopyToClipboard(), "00:00:00:01\tlabel Loop\r\n00:00:01:00\tON DIGOUTPUT:1\r\n"
                                 "00:00:02:00\tOFF DIGOUTPUT:1\r\n");
}

TEST_F(FirstSession, AddsOutroByInsAndPastesTwoCommandsOfIntroIntoIt)
{
    ASSERT_TRUE(ClickTreeItem("Intro"));
    gui::TapKey(VK_INSERT);
    ASSERT_TRUE(Wait([] { return VisibleDescendant(TaskTree(), "Edit") != nullptr; }))
        << "Ins opens no new task's label";
    gui::TypeText("Outro");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Intro\n  Click to add a task\n";
    })) << TreeText();

    ASSERT_TRUE(ClickTreeItem("Intro"));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    ASSERT_TRUE(HighlightRows(1, 2));
    const std::string copied = "00:00:01:00\tON DIGOUTPUT:1\r\n00:00:02:00\tOFF DIGOUTPUT:1\r\n";
    ASSERT_EQ(CopyToClipboard(), copied);
    const auto formats = gui::ClipboardFormatNames();
    EXPECT_NE(std::find(formats.begin(), formats.end(), "CF_QVCMDS"), formats.end())
        << "the commands' own format is on the clipboard too";

    ASSERT_TRUE(ClickTreeItem("Outro"));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 2; })) << "Outro starts with one command";
    ClickCommandRow(0, kCommandCellX);
    gui::TapKey('V', {VK_CONTROL});
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; })) << "the paste adds two commands";
    const std::string outro = CopiedCommands();
    EXPECT_NE(outro.find(copied), std::string::npos) << outro;
}

TEST_F(FirstSession, CheckSyntaxShowsTheErrorWhoseLineOpensTheCell)
{
    ASSERT_TRUE(ClickTreeItem("Outro"));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    ASSERT_TRUE(TypeIntoCell(2, kCommandCellX, "ON FOO:1"));
    ASSERT_TRUE(ClickToolbarButton("Build", kCheckSyntaxCommand)) << "no Check Syntax button";
    const auto isError = [](const std::string& line) {
        return line.find("[Task \"Outro\", Command 3]") != std::string::npos;
    };
    ASSERT_TRUE(Wait([&] { return HasOutputLine(isError); }))
        << ::testing::PrintToString(OutputLines());
    // The check has ended only when the Log says how it went: until then the
    // button is its Cancel, and a click on it would stop the check instead of
    // starting the next one.
    ASSERT_TRUE(WaitLogLine(kSyntaxCheckFailedLine)) << LogText();

    // A click on the error's line opens the editor on the faulty cell.
    HWND output = DescendantById(ShowFrame(), kOutputListId);
    const auto lines = OutputLines();
    const int row =
        static_cast<int>(std::find_if(lines.begin(), lines.end(), isError) - lines.begin());
    const RECT rect = Program().ListViewItemRect(output, row);
    gui::ClickAt(output, POINT{rect.left + 40, (rect.top + rect.bottom) / 2});
    ASSERT_TRUE(Wait([] { return Editing() && EditorText() == "ON FOO:1" && EditorFocused(); }))
        << EditorText();

    gui::TapKey(VK_HOME);
    gui::TapKey(VK_END, {VK_SHIFT});
    gui::TypeText("ON DIGOUTPUT:1");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    ASSERT_TRUE(ClickToolbarButton("Build", kCheckSyntaxCommand));
    EXPECT_TRUE(Wait([] {
        return HasOutputLine([](const std::string& line) {
            return line.find("no errors found in the syntax") != std::string::npos;
        });
    })) << ::testing::PrintToString(OutputLines());
    EXPECT_TRUE(WaitLogLine(kSyntaxCheckSucceededLine)) << LogText();
    EXPECT_EQ(CopiedCommands(), "00:00:01:00\tON DIGOUTPUT:1\r\n00:00:02:00\tOFF DIGOUTPUT:1\r\n"
                                "00:00:00:01\tON DIGOUTPUT:1\r\n");
}

TEST_F(FirstSession, ReplaceAllInAllTasksCountsEveryOccurrence)
{
    ASSERT_TRUE(ClickTreeItem("Intro"));
    ClickCommandRow(1, kCommandCellX);
    gui::TapKey('R', {VK_CONTROL, VK_SHIFT});
    HWND dialog = WaitDialog("Replace");
    ASSERT_NE(dialog, nullptr) << "Ctrl+Shift+R opens no replace dialog";
    constexpr int kFindField = 0x480;
    constexpr int kReplaceField = 0x481;
    constexpr int kReplaceAllButton = 0x401;
    ::SendMessageA(::GetDlgItem(dialog, kFindField), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>("DIGOUTPUT:1"));
    ::SendMessageA(::GetDlgItem(dialog, kReplaceField), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>("DIGOUTPUT:2"));
    PressButton(dialog, kReplaceAllButton);
    // Two in Intro, three in Outro.
    EXPECT_EQ(AnswerMessageBox("Replaced"), "Replaced 5 occurences.");
    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(Wait([dialog] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }));

    ASSERT_TRUE(ClickTreeItem("Intro"));
    EXPECT_EQ(CopiedCommands(), "00:00:00:01\tlabel Loop\r\n00:00:01:00\tON DIGOUTPUT:2\r\n"
                                "00:00:02:00\tOFF DIGOUTPUT:2\r\n");
    ASSERT_TRUE(ClickTreeItem("Outro"));
    EXPECT_EQ(CopiedCommands(), "00:00:01:00\tON DIGOUTPUT:2\r\n00:00:02:00\tOFF DIGOUTPUT:2\r\n"
                                "00:00:00:01\tON DIGOUTPUT:2\r\n");
}

TEST_F(FirstSession, CopiesPastesIndentsUnindentsAndDragsTasks)
{
    ASSERT_TRUE(ClickTreeItem("Intro"));
    EXPECT_EQ(CopyToClipboard(), "Intro\r\n");
    gui::TapKey('V', {VK_CONTROL});
    // The copy lands before the selected task.
    ASSERT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Intro\n  Intro\n  Click to add a task\n";
    })) << TreeText();

    // The copy gets a name of its own (Space opens its label).
    const auto items = Program().TreeItems(TaskTree());
    const RECT copy = Program().TreeItemRect(TaskTree(), items[2].handle);
    gui::ClickAt(TaskTree(), POINT{(copy.left + copy.right) / 2, (copy.top + copy.bottom) / 2});
    gui::TapKey(VK_SPACE);
    ASSERT_TRUE(Wait([] { return VisibleDescendant(TaskTree(), "Edit") != nullptr; }));
    gui::TapKey(VK_HOME);
    gui::TapKey(VK_END, {VK_SHIFT});
    gui::TypeText("Encore");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Encore\n  Intro\n  Click to add a task\n";
    })) << TreeText();

    gui::TapKey(VK_TAB, {VK_CONTROL});
    EXPECT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n    Encore\n  Intro\n  Click to add a task\n";
    })) << "Ctrl+Tab indents\n"
        << TreeText();
    gui::TapKey(VK_TAB, {VK_CONTROL, VK_SHIFT});
    EXPECT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Encore\n  Intro\n  Click to add a task\n";
    })) << "Ctrl+Shift+Tab unindents\n"
        << TreeText();

    // Dropped on Intro, Encore lands after it.
    const auto now = Program().TreeItems(TaskTree());
    const RECT from = Program().TreeItemRect(TaskTree(), FindItem(now, "Encore")->handle);
    const RECT to = Program().TreeItemRect(TaskTree(), FindItem(now, "Intro")->handle);
    ASSERT_TRUE(DragTreeItem(POINT{(from.left + from.right) / 2, (from.top + from.bottom) / 2},
                             POINT{(to.left + to.right) / 2, (to.top + to.bottom) / 2}))
        << "the drag never started";
    EXPECT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Intro\n  Encore\n  Click to add a task\n";
    })) << "the drag moves Encore after Intro\n"
        << TreeText();
}

TEST_F(FirstSession, ProtectsOutroAndUnlocksItWithTheRightPassphraseOnly)
{
    ASSERT_TRUE(ClickTreeItem("Outro"));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    ::PostMessageA(MainWindow(), WM_COMMAND, kProtectionCommand, 0);
    HWND dialog = WaitDialog("Change Task Protection");
    ASSERT_NE(dialog, nullptr);
    PressButton(dialog, kReadWriteButton);
    SetControlText(::GetDlgItem(dialog, kNewPassphraseField), "opensesame");
    SetControlText(::GetDlgItem(dialog, kRepeatPassphraseField), "opensesame");
    PressButton(dialog, IDOK);
    ASSERT_TRUE(Wait([dialog] { return !::IsWindow(dialog); }));
    // The commands are hidden behind the notice, a text across the middle.
    EXPECT_TRUE(Wait([] {
        RECT client = {};
        ::GetClientRect(CommandList(), &client);
        const int middle = client.bottom / 2;
        return !FirstRowShown() &&
               DarkPixels(CommandList(), RECT{0, middle - 40, client.right, middle + 40}) > 0;
    })) << "no notice";

    struct Attempt
    {
        const char* passphrase;
        bool shown;
    };
    for (const Attempt& attempt : {Attempt{"guess", false}, Attempt{"opensesame", true}}) {
        SCOPED_TRACE(attempt.passphrase);
        RECT client = {};
        ::GetClientRect(CommandList(), &client);
        gui::ClickAt(CommandList(), POINT{client.right / 2, client.bottom / 2});
        HWND unlock = WaitDialog("Unlock Task");
        ASSERT_NE(unlock, nullptr) << "a click on the notice offers no unlock";
        SetControlText(::GetDlgItem(unlock, kUnlockPassphraseField), attempt.passphrase);
        PressButton(unlock, IDOK);
        if (!attempt.shown) {
            EXPECT_EQ(AnswerMessageBox("Invalid passphrase"), "Invalid passphrase.");
        }
        EXPECT_TRUE(Wait([&] { return FirstRowShown() == attempt.shown; }));
    }
}

TEST_F(FirstSession, TheTimelineShowsTheOnSegmentOfTheDigitalOutput)
{
    ASSERT_TRUE(ClickTreeItem("Intro"));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    HWND commands = CommandList();
    RECT area = {};
    ::GetClientRect(commands, &area);
    HWND tabs = nullptr;
    for (HWND each : Descendants(ShowFrame(), "SysTabControl32"))
        if (::IsWindowVisible(each) && Program().TabText(each, 1) == "Timeline View")
            tabs = each;
    ASSERT_NE(tabs, nullptr) << "no Timeline View tab";
    RECT tab = {};
    Program().SendWithStruct(tabs, TCM_GETITEMRECT, 1, &tab, sizeof tab);
    gui::ClickAt(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    ASSERT_TRUE(Wait([commands] { return !::IsWindowVisible(commands); }))
        << "the command list stays";

    // The DIGOUTPUT:2 track: a red block from 1:00 to 2:00, so red
    // columns in a part of the width only.
    int firstRed = -1;
    int lastRed = -1;
    const bool drawn = Wait([&] {
        const auto pixels = ScreenPixels(commands, area);
        firstRed = lastRed = -1;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const RGBQUAD& p = pixels[i];
            if (p.rgbRed > 200 && p.rgbGreen < 60 && p.rgbBlue < 60) {
                const int x = static_cast<int>(i % static_cast<size_t>(area.right));
                firstRed = firstRed < 0 ? x : std::min(firstRed, x);
                lastRed = std::max(lastRed, x);
            }
        }
        return firstRed >= 0;
    });
    EXPECT_TRUE(drawn) << "no red on-segment";
    EXPECT_GT(firstRed, 0);
    EXPECT_LT(lastRed, area.right - 1) << "the segment ends before the axis does";

    ClickCommandViewTab(tabs);
    EXPECT_TRUE(Wait([commands] { return ::IsWindowVisible(commands) != FALSE; }));
}

TEST_F(FirstSession, ConnectsSynchronizesStartsATaskAndDisconnects)
{
    s_server = new standin::CStandinControl;
    ASSERT_TRUE(s_server->Start()) << s_server->Error();
    ASSERT_TRUE(s_server->Ok("acks on"));

    // The show's server port, on the Network page of the options.
    ASSERT_TRUE(ClickToolbarButton("Build", kNetworkOptionsCommand)) << "no Network button";
    HWND options = WaitDialog("Options");
    ASSERT_NE(options, nullptr) << "the Network button opens no options";
    HWND port = DescendantById(options, kServerPortField);
    ASSERT_NE(port, nullptr) << DescribeWindows(options);
    SetControlText(port, std::to_string(s_server->DataPort()).c_str());
    PressButton(options, IDOK);
    ASSERT_TRUE(Wait([options] { return !::IsWindow(options); }));
    const std::string address = "127.0.0.1:" + std::to_string(s_server->DataPort());
    EXPECT_TRUE(Wait([&] { return StatusPane(kStatusAddressPane) == address; }))
        << StatusPane(kStatusAddressPane);

    ASSERT_TRUE(ClickToolbarButton("Build", kConnectCommand));
    HWND login = WaitDialog("Connecting to HVX at 127.0.0.1");
    ASSERT_NE(login, nullptr) << "Connect asks for no login";
    SetControlText(::GetDlgItem(login, kLoginPasswordField), "secret");
    PressButton(login, IDOK);
    ASSERT_TRUE(WaitLogLine("HVX - Logged in as Administrator")) << LogText();
    EXPECT_TRUE(Wait([] { return StatusPane(kStatusConnectionPane) == "Logged in"; }))
        << StatusPane(kStatusConnectionPane);

    // The new show is saved first: Synchronize asks where.
    ASSERT_TRUE(ClickToolbarButton("Build", kSynchronizeCommand));
    HWND saveAs = WaitDialog("Save As");
    ASSERT_NE(saveAs, nullptr) << "Synchronize of a new show asks for no name";
    EnterFileName(saveAs, ShowPath());
    ASSERT_TRUE(Wait([saveAs] { return !::IsWindow(saveAs); }));
    ASSERT_TRUE(WaitLogLine("Quivane - Synchronization Complete", kSynchronizeWaitMs)) << LogText();
    // The stand-in got the compiled show whole and byte for byte: its length,
    // its byte sum, and the hash of the image against the compiled file.
    const std::string compiled = FileBytes(TestFolder() + "first.qvd");
    ASSERT_FALSE(compiled.empty()) << "no compiled show beside the saved one";
    const std::string upload = s_server->Command("last-upload");
    EXPECT_NE(upload.find(" " + std::to_string(compiled.size()) + " checksum-ok"),
              std::string::npos)
        << upload;
    char compiledHash[24] = {};
    std::snprintf(compiledHash, sizeof compiledHash, "OK %016llx",
                  static_cast<unsigned long long>(standin::Fnv1a64(
                      reinterpret_cast<const std::uint8_t*>(compiled.data()), compiled.size())));
    EXPECT_EQ(s_server->Command("last-upload-hash"), compiledHash);
    EXPECT_TRUE(WaitLogLine("Utilizing")) << LogText();

    ASSERT_TRUE(ClickTreeItem("Intro"));
    gui::TapKey(VK_F9);
    EXPECT_TRUE(WaitLogLine("Task Intro started")) << LogText();

    ASSERT_TRUE(ClickToolbarButton("Build", kConnectCommand));
    EXPECT_TRUE(WaitLogLine("HVX - Connection Closed by User")) << LogText();
    EXPECT_TRUE(Wait([] { return StatusPane(kStatusConnectionPane) == "Disconnected"; }))
        << StatusPane(kStatusConnectionPane);
}

TEST_F(FirstSession, TheSavedShowClosesWithoutAQuestionReopensAndAsksOnceEdited)
{
    const std::string saved = FileBytes(ShowPath());
    EXPECT_NE(saved.find("<Task Name=\"Intro\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("OFF DIGOUTPUT:2"), std::string::npos) << saved;

    ::PostMessageA(ShowFrame(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(Wait([] { return ShowFrame() == nullptr || Program().TopWindow("#32770"); }));
    ASSERT_EQ(Program().TopWindow("#32770"), nullptr) << "a saved show closes without a question";

    gui::TapKey('O', {VK_CONTROL});
    HWND open = WaitDialog("Open");
    ASSERT_NE(open, nullptr) << "Ctrl+O opens no Open dialog";
    EnterFileName(open, ShowPath());
    ASSERT_TRUE(Wait([] { return ShowFrame() != nullptr && TaskTree() != nullptr; }));
    ::PostMessageA(ShowFrame(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Intro\n  Encore\n  Click to add a task\n";
    })) << TreeText();
    ASSERT_TRUE(ClickTreeItem("Intro"));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    EXPECT_EQ(CopiedCommands(), "00:00:00:01\tlabel Loop\r\n00:00:01:00\tON DIGOUTPUT:2\r\n"
                                "00:00:02:00\tOFF DIGOUTPUT:2\r\n");

    ASSERT_TRUE(TypeIntoCell(1, kTimeCellX, "3:00"));
    ::PostMessageA(ShowFrame(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(AnswerMessageBox("Save changes", IDNO), "Save changes to first.qvs?");
    EXPECT_TRUE(Wait([] { return ShowFrame() == nullptr; })) << "No closes the show";
    EXPECT_EQ(FileBytes(ShowPath()), saved) << "the file is as saved";
}

} // namespace
