// A first session with the editor, as a user works it: the real quivane.exe
// runs as a process of its own on the test's display, with the program's
// profile in the registry cleared first, and the test drives it with real
// keys and clicks (and messages posted into its controls), then reads back
// what the program shows, the clipboard, the Log and Output bars and the
// saved file. The steps run in order; after a failed step the rest are
// skipped, and the failed one leaves a screenshot (the failing step's name)
// under the build folder.
#include <winsock2.h>

#include "tests/e2e/EditorSteps.h"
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

// These pane numbers go to StatusPane: pane 1 is read for "Disconnected" and "Logged in", pane 2
// for the server's address and port.
constexpr int kStatusConnectionPane = 1;
constexpr int kStatusAddressPane = 2;
// These ids have to match the program's own. Protection is posted to the main window as
// WM_COMMAND, while the other four name the button to click on the Build toolbar.
constexpr UINT kCheckSyntaxCommand = 32894;
constexpr UINT kProtectionCommand = 32906;
constexpr UINT kConnectCommand = 32838;
constexpr UINT kSynchronizeCommand = 32888;
constexpr UINT kNetworkOptionsCommand = 32925;
// The port field is searched for among all descendants of the options dialog, because it sits on a
// page inside it. The login password and the passphrase fields are fetched with GetDlgItem, so
// they must be direct children of their dialogs.
constexpr int kServerPortField = 1061;
constexpr int kLoginPasswordField = 1050;
// Only the wait for the "Synchronization Complete" line uses this limit, since saving, compiling
// and uploading the show all come before that line.
constexpr DWORD kSynchronizeWaitMs = 60000;
// The Log's last line of a check, written once its build has ended.
constexpr char kSyntaxCheckFailedLine[] = "**** Syntax check failed, see output ****";
// The closing asterisks follow the last word without a space here, unlike in the failure line.
// That difference belongs to the text looked for.
constexpr char kSyntaxCheckSucceededLine[] = "**** Syntax check succeeded****";
constexpr int kReadWriteButton = 1054;
constexpr int kNewPassphraseField = 1055;
constexpr int kRepeatPassphraseField = 1056;
constexpr int kUnlockPassphraseField = 1060;

// The program's own profile, as a first start finds it: nothing but a blank
// show at start-up and a window placement that fits the test's screen.
void PrepareProfile()
{
    // Clearing comes first; done after the two writes it would wipe them again.
    ClearProfile();
    WriteProfileDword("Settings\\General", "CreateBlankShowAtStartup", 1);
    WriteTestWindowPlacement();
}

// This function hides the helper of the same name, so the helper has to be called by its qualified
// name. Callers append a file name directly, so the path must end with a separator.
std::string TestFolder()
{
    return quivane::e2e::TestFolder("QuivaneFirstSession");
}

class FirstSession : public ::testing::Test, protected EditorSteps
{
protected:
    // Runs once, before the first step. The profile has to be ready before the program starts, but
    // the start itself is left to the first step, so that a failure there is reported and stops
    // the session like any other.
    static void SetUpTestSuite()
    {
        PrepareProfile();
        const std::string folder = TestFolder();
        // Later steps read first.qvs and first.qvd back, and a copy left by an earlier run could
        // pass for a new one. On a first run the deletes simply fail, which does not matter.
        for (const char* name : {"first.qvs", "first.qvd", "first.qvs.bak"})
            ::DeleteFileA((folder + name).c_str());
        s_program = new RemoteProgram;
    }

    // The server pointer is still null when the session stopped before the connecting step, and
    // deleting null does nothing. The profile is cleared last, so that what the program stored
    // during the session goes too.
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
        // A skip in SetUp keeps the test's body from running. It does not count as a failure, so
        // TearDown leaves the name of the step that really failed in place.
        if (!s_failedStep.empty())
            GTEST_SKIP() << "the session stopped at the step " << s_failedStep;
    }

    void TearDown() override
    {
        // HasFailure is true after a failed EXPECT as well as a failed ASSERT. A step with a
        // failed EXPECT therefore still runs to its end, but the steps after it are skipped.
        if (!HasFailure())
            return;
        s_failedStep = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::printf("First session failed at the step %s\n", s_failedStep.c_str());
        if (s_program == nullptr)
            return;
        // The windows are described now, while they still show the state in which the step failed.
        for (HWND top : Program().TopWindows())
            std::printf("%s", DescribeWindows(top).c_str());
    }

    static std::string ShowPath() { return TestFolder() + "first.qvs"; }

    static inline standin::CStandinControl* s_server = nullptr;
    static inline std::string s_failedStep;
};

// --- The steps, in the order a user takes them -------------------------------

TEST_F(FirstSession, StartsWithABlankShowAndTheSplashCloses)
{
    ASSERT_TRUE(Program().Start(QUIVANE_PROGRAM_EXE)) << Program().Error();
    HWND splash = nullptr;
    ASSERT_TRUE(Wait([&] {
        // The splash is told from the main window by having no MDIClient inside it, and from a
        // tooltip by its class. The variable is assigned on each pass, so it holds the latest
        // match.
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
    // The maximize command is posted, so it may not have been handled yet when the call returns.
    // Rows measured before the window has its final size would be clicked in the wrong place.
    EXPECT_TRUE(Wait([] { return ::IsZoomed(ShowFrame()) != FALSE; }));
}

// Leaves Intro with a label and two commands, which together with the add row make four rows.
// Later steps wait for that count before they touch the list.
TEST_F(FirstSession, AddsTheIntroTaskAndItsCommands)
{
    ASSERT_TRUE(ClickTreeItem("Click to add a task"));
    // The label's editor is an Edit window inside the tree. Keys typed before it is there would go
    // to the tree itself.
    ASSERT_TRUE(Wait([] { return VisibleDescendant(TaskTree(), "Edit") != nullptr; }))
        << "the add item's label does not open";
    TypeWhilePaused("Intro");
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
    TypeWhilePaused("ON DIGOUTPUT:1");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    // The short form typed here is read back in full: "1:00" is copied as 00:00:01:00.
    ASSERT_TRUE(TypeIntoCell(0, kTimeCellX, "1:00"));

    // Ctrl+Enter in the command's editor commits it and edits a new command below.
    ClickCommandRow(0, kCommandCellX);
    // On the add row the click alone opened the editor; on an existing command it takes Enter
    // after the click.
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(true));
    TapChord(VK_RETURN, {VK_CONTROL});
    // Three rows are the first command, the new one and the add row. The focus is checked too,
    // because the text that follows is typed with real keys and goes wherever the focus is.
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 3 && Editing() && EditorFocused(); }))
        << "Ctrl+Enter gives no new command";
    TypeWhilePaused("OFF DIGOUTPUT:1");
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
    // No time was typed for the label, so it shows the 00:00:00:01 that it was given when
    // inserted.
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
    // The rectangles and the list's handle are fetched before the program is held, since a held
    // program cannot answer questions about its rows.
    const RECT first = CommandRowRect(0);
    const RECT last = CommandRowRect(2);
    HWND list = CommandList();
    ASSERT_TRUE(Program().Pause());
    DWORD_PTR answer = 0;
    // The probe is meant to time out. An answer would mean the program is still running and could
    // take the two clicks one by one as they are made, and the step would then not test late
    // delivery at all.
    ASSERT_FALSE(::SendMessageTimeoutA(list, WM_NULL, 0, 0, SMTO_NORMAL, kHeldProbeMs, &answer))
        << "the program still answers: it is not held";
    gui::ClickAt(list, POINT{first.left + kSelectionBarX, first.top + kRowMiddle});
    gui::SendKey(VK_SHIFT, true);
    gui::ClickAt(list, POINT{last.left + kSelectionBarX, last.top + kRowMiddle});
    // Shift goes up before the program resumes. Code that asks for the key's present state would
    // find it up; only the state that belongs to the click's own message still has it down.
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
    TypeWhilePaused("Outro");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Intro\n  Click to add a task\n";
    })) << TreeText();

    ASSERT_TRUE(ClickTreeItem("Intro"));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    // Rows count from 0 and the label is row 0, so rows 1 and 2 are the ON and OFF commands.
    ASSERT_TRUE(HighlightRows(1, 2));
    const std::string copied = "00:00:01:00\tON DIGOUTPUT:1\r\n00:00:02:00\tOFF DIGOUTPUT:1\r\n";
    ASSERT_EQ(CopyToClipboard(), copied);
    const auto formats = gui::ClipboardFormatNames();
    EXPECT_NE(std::find(formats.begin(), formats.end(), "CF_QVCMDS"), formats.end())
        << "the commands' own format is on the clipboard too";

    ASSERT_TRUE(ClickTreeItem("Outro"));
    // The two rows are Outro's own first command and the add row; pasting two commands makes them
    // four.
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 2; })) << "Outro starts with one command";
    ClickCommandRow(0, kCommandCellX);
    TapChord('V', {VK_CONTROL});
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; })) << "the paste adds two commands";
    const std::string outro = CopiedCommands();
    // Outro also holds the command it started with, so the text is searched rather than compared
    // whole: the two pasted lines have to stand together in it, in their order.
    EXPECT_NE(outro.find(copied), std::string::npos) << outro;
}

TEST_F(FirstSession, CheckSyntaxShowsTheErrorWhoseLineOpensTheCell)
{
    ASSERT_TRUE(ClickTreeItem("Outro"));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    // Row 2 is Outro's own starting command, which the paste pushed below the two new ones. Rows
    // count from 0 here and from 1 in the error text, which therefore says Command 3.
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
    // The place of the error in these lines is used as its row number in the list control, so the
    // lines must come one for each row and in the list's order.
    const auto lines = OutputLines();
    const int row =
        static_cast<int>(std::find_if(lines.begin(), lines.end(), isError) - lines.begin());
    const RECT rect = Program().ListViewItemRect(output, row);
    gui::ClickAt(output, POINT{rect.left + 40, (rect.top + rect.bottom) / 2});
    ASSERT_TRUE(Wait([] { return Editing() && EditorText() == "ON FOO:1" && EditorFocused(); }))
        << EditorText();

    // Home and then Shift+End select the whole text, so that typing replaces the faulty command
    // instead of adding to it.
    gui::TapKey(VK_HOME);
    TapChord(VK_END, {VK_SHIFT});
    TypeWhilePaused("ON DIGOUTPUT:1");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    ASSERT_TRUE(ClickToolbarButton("Build", kCheckSyntaxCommand));
    EXPECT_TRUE(Wait([] {
        return HasOutputLine([](const std::string& line) {
            return line.find("no errors found in the syntax") != std::string::npos;
        });
    })) << ::testing::PrintToString(OutputLines());
    EXPECT_TRUE(WaitLogLine(kSyntaxCheckSucceededLine)) << LogText();
    // Only the text of the third command was replaced; its time is still the one it started with.
    EXPECT_EQ(CopiedCommands(), "00:00:01:00\tON DIGOUTPUT:1\r\n00:00:02:00\tOFF DIGOUTPUT:1\r\n"
                                "00:00:00:01\tON DIGOUTPUT:1\r\n");
}

TEST_F(FirstSession, ReplaceAllInAllTasksCountsEveryOccurrence)
{
    ASSERT_TRUE(ClickTreeItem("Intro"));
    ClickCommandRow(1, kCommandCellX);
    TapChord('R', {VK_CONTROL, VK_SHIFT});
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
    // A dialog that is merely hidden counts as closed too. It has to be out of the way before the
    // tree is clicked again.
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
    TapChord('V', {VK_CONTROL});
    // The copy lands before the selected task.
    ASSERT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Intro\n  Intro\n  Click to add a task\n";
    })) << TreeText();

    // The copy gets a name of its own (Space opens its label).
    const auto items = Program().TreeItems(TaskTree());
    // Two tasks are now called Intro, so the copy is found by its place: 0 is Administrator, 1 is
    // Outro, 2 the copy and 3 the original.
    const RECT copy = Program().TreeItemRect(TaskTree(), items[2].handle);
    gui::ClickAt(TaskTree(), POINT{(copy.left + copy.right) / 2, (copy.top + copy.bottom) / 2});
    gui::TapKey(VK_SPACE);
    ASSERT_TRUE(Wait([] { return VisibleDescendant(TaskTree(), "Edit") != nullptr; }));
    gui::TapKey(VK_HOME);
    TapChord(VK_END, {VK_SHIFT});
    TypeWhilePaused("Encore");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Encore\n  Intro\n  Click to add a task\n";
    })) << TreeText();

    // Encore is still the selected task after its renaming, so this chord and the next act on it
    // without another click.
    TapChord(VK_TAB, {VK_CONTROL});
    EXPECT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n    Encore\n  Intro\n  Click to add a task\n";
    })) << "Ctrl+Tab indents\n"
        << TreeText();
    TapChord(VK_TAB, {VK_CONTROL, VK_SHIFT});
    EXPECT_TRUE(Wait([] {
        return TreeText() == "Administrator\n  Outro\n  Encore\n  Intro\n  Click to add a task\n";
    })) << "Ctrl+Shift+Tab unindents\n"
        << TreeText();

    // Dropped on Intro, Encore lands after it.
    const auto now = Program().TreeItems(TaskTree());
    // The items and their rectangles are read again here, as indenting and unindenting have moved
    // Encore since the last reading.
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
    // The command is posted because a send would not return before its handler does, and with a
    // modal dialog that is after the dialog has closed. The test has to be free to fill it in.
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
        // A missing first row alone could also mean an empty list, so there must be dark pixels as
        // well, in a band of 80 pixels round the middle. In a list 400 pixels high that is from
        // 160 to 240.
        return !FirstRowShown() &&
               DarkPixels(CommandList(), RECT{0, middle - 40, client.right, middle + 40}) > 0;
    })) << "no notice";

    struct Attempt
    {
        const char* passphrase;
        bool shown;
    };
    // The wrong passphrase has to come first: once the right one has unlocked the task, there is
    // no notice left to click for a second attempt.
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
            // Only the wrong passphrase brings a message box, and it has to be answered before the
            // notice can be clicked again.
            EXPECT_EQ(AnswerMessageBox("Invalid passphrase"), "Invalid passphrase.");
        }
        EXPECT_TRUE(Wait([&] { return FirstRowShown() == attempt.shown; }));
    }
}

TEST_F(FirstSession, TheTimelineShowsTheOnSegmentOfTheDigitalOutput)
{
    ASSERT_TRUE(ClickTreeItem("Intro"));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    // The handle and the area are kept from before the switch. The list is then hidden, but the
    // timeline is drawn in its place, so the pixels are still read through the list's area.
    HWND commands = CommandList();
    RECT area = {};
    ::GetClientRect(commands, &area);
    HWND tabs = nullptr;
    // The show's window can hold other tab controls, so the right one is known by being visible
    // and having "Timeline View" as its second tab.
    for (HWND each : Descendants(ShowFrame(), "SysTabControl32"))
        if (::IsWindowVisible(each) && Program().TabText(each, 1) == "Timeline View")
            tabs = each;
    ASSERT_NE(tabs, nullptr) << "no Timeline View tab";
    RECT tab = {};
    // Windows does not carry the struct behind a tab control's message from one process to
    // another, so the rectangle is fetched through SendWithStruct.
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
        // Each try starts afresh, so that columns found in a half-drawn picture do not stay in the
        // result.
        firstRed = lastRed = -1;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const RGBQUAD& p = pixels[i];
            if (p.rgbRed > 200 && p.rgbGreen < 60 && p.rgbBlue < 60) {
                // The pixels run row by row, so the remainder by the width is the column: in a
                // picture 600 wide, pixel 1250 is column 50 of row 2.
                const int x = static_cast<int>(i % static_cast<size_t>(area.right));
                firstRed = firstRed < 0 ? x : std::min(firstRed, x);
                lastRed = std::max(lastRed, x);
            }
        }
        return firstRed >= 0;
    });
    EXPECT_TRUE(drawn) << "no red on-segment";
    // Red touching either edge would mean a block without a start or an end in view. With no red
    // at all firstRed stays -1 and this check fails as well.
    EXPECT_GT(firstRed, 0);
    EXPECT_LT(lastRed, area.right - 1) << "the segment ends before the axis does";

    // The later steps work in the command list, so the view is switched back before this step
    // ends.
    ClickCommandViewTab(tabs);
    EXPECT_TRUE(Wait([commands] { return ::IsWindowVisible(commands) != FALSE; }));
}

TEST_F(FirstSession, ConnectsSynchronizesStartsATaskAndDisconnects)
{
    // The server is held in the static member from the start, so the suite's teardown deletes it
    // even if one of the checks below ends the step early.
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
    // The space before the size keeps it from matching the end of a longer number: " 512
    // checksum-ok" is not found in "1512 checksum-ok".
    EXPECT_NE(upload.find(" " + std::to_string(compiled.size()) + " checksum-ok"),
              std::string::npos)
        << upload;
    // The text needs 20 bytes: three for "OK ", sixteen hexadecimal digits and the closing zero.
    // The format pads with zeros, so a hash with a small value still has all sixteen digits.
    char compiledHash[24] = {};
    std::snprintf(compiledHash, sizeof compiledHash, "OK %016llx",
                  static_cast<unsigned long long>(standin::Fnv1a64(
                      reinterpret_cast<const std::uint8_t*>(compiled.data()), compiled.size())));
    EXPECT_EQ(s_server->Command("last-upload-hash"), compiledHash);
    EXPECT_TRUE(WaitLogLine("Utilizing")) << LogText();

    ASSERT_TRUE(ClickTreeItem("Intro"));
    gui::TapKey(VK_F9);
    EXPECT_TRUE(WaitLogLine("Task Intro started")) << LogText();

    // The same button that connected now disconnects, because the program is logged in.
    ASSERT_TRUE(ClickToolbarButton("Build", kConnectCommand));
    EXPECT_TRUE(WaitLogLine("HVX - Connection Closed by User")) << LogText();
    EXPECT_TRUE(Wait([] { return StatusPane(kStatusConnectionPane) == "Disconnected"; }))
        << StatusPane(kStatusConnectionPane);
}

TEST_F(FirstSession, TheSavedShowClosesWithoutAQuestionReopensAndAsksOnceEdited)
{
    // The bytes are kept to the end of the step, where the file must still equal them.
    const std::string saved = FileBytes(ShowPath());
    EXPECT_NE(saved.find("<Task Name=\"Intro\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("OFF DIGOUTPUT:2"), std::string::npos) << saved;

    ::PostMessageA(ShowFrame(), WM_SYSCOMMAND, SC_CLOSE, 0);
    // The wait ends on either outcome, so an unwanted question is noticed at once instead of after
    // the full time. The next line then tells which of the two it was.
    ASSERT_TRUE(Wait([] { return ShowFrame() == nullptr || Program().TopWindow("#32770"); }));
    ASSERT_EQ(Program().TopWindow("#32770"), nullptr) << "a saved show closes without a question";

    TapChord('O', {VK_CONTROL});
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

    // One changed time is enough to make the show count as edited, so that closing it has to ask.
    ASSERT_TRUE(TypeIntoCell(1, kTimeCellX, "3:00"));
    ::PostMessageA(ShowFrame(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(AnswerMessageBox("Save changes", IDNO), "Save changes to first.qvs?");
    EXPECT_TRUE(Wait([] { return ShowFrame() == nullptr; })) << "No closes the show";
    // Answering No must drop the 3:00 typed above, so the file is compared byte for byte with what
    // was read at the start.
    EXPECT_EQ(FileBytes(ShowPath()), saved) << "the file is as saved";
}

} // namespace
