// Copy, Cut and Paste of the list with real keys: the exact clipboard texts,
// a clipboard another program holds, where pasted commands land, thousands of
// rows at once, what the user is told when it cannot be done, paste into an
// open editor, and F9 sending the command's position to the show server.
#include "tests/editor/commandlist/CommandListTestSupport.h"

#include "bench/build/ShowGenerator.h"
#include "editor/CommandClipboard.h"
#include "serverlink/HVXLoginPrompt.h"
#include "serverlink/HVXSession.h"
#include "tests/support/frameworksample/RecordingApp.h"
#include "tests/support/process/ProcessStart.h"
#include "tests/support/standin/StandinControl.h"

#include <algorithm>
#include <memory>

namespace {

// Holds the clipboard open from another process for its lifetime.
class ClipboardHeldElsewhere
{
public:
    // The two named events already exist when this body runs, because member initializers come
    // first. The holder only opens them by name and gives up if they are missing.
    ClipboardHeldElsewhere()
    {
        // The path gets a drive letter and backslashes, so /build/holder.exe becomes
        // "Z:\build\holder.exe"; the quotes keep a path with spaces in one argument. The event
        // names contain no slash, so replacing over the whole command leaves them alone.
        std::string command = std::string("\"Z:") + QUIVANE_CLIPBOARD_HOLDER_EXE +
                              "\" QuivaneClipboardHolderOpened QuivaneClipboardHolderRelease";
        std::replace(command.begin(), command.end(), '/', '\\');
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        // True only once the holder has signalled that it has the clipboard open. A holder that
        // fails to open it exits without signalling, and the wait then runs out.
        Started = testsupport::StartProcess(nullptr, command, FALSE, startup, m_process) &&
                  ::WaitForSingleObject(m_opened, kWaitMs) == WAIT_OBJECT_0;
    }
    // Waits for the holder to exit after releasing it, so the clipboard is free again when the
    // destructor returns. Tests use the clipboard straight afterwards and depend on this.
    ~ClipboardHeldElsewhere()
    {
        ::SetEvent(m_release);
        // The process information starts zeroed, so a failed start leaves null handles, which are
        // skipped here and below.
        if (m_process.hProcess != nullptr)
            ::WaitForSingleObject(m_process.hProcess, kWaitMs);
        for (HANDLE handle : {m_process.hProcess, m_process.hThread, m_opened, m_release})
            if (handle != nullptr)
                ::CloseHandle(handle);
    }
    // A copy would signal and close the same handles a second time.
    ClipboardHeldElsewhere(const ClipboardHeldElsewhere&) = delete;
    ClipboardHeldElsewhere& operator=(const ClipboardHeldElsewhere&) = delete;
    bool Started = false;

private:
    // Both events are manual-reset and start unsignalled: once set they stay set, so it does not
    // matter whether the other side is already waiting.
    HANDLE m_opened = ::CreateEventA(nullptr, TRUE, FALSE, "QuivaneClipboardHolderOpened");
    HANDLE m_release = ::CreateEventA(nullptr, TRUE, FALSE, "QuivaneClipboardHolderRelease");
    PROCESS_INFORMATION m_process{};
};

// Counts the rows the list draws while it lives: the work a long paste or
// delete makes the list do, whatever the machine's speed.
class RowDrawCounter
{
public:
    // The hook covers the calling thread only, so the counter must be made on the thread that owns
    // the list. The callback receives no object, hence the static state: one counter of this class
    // at a time.
    explicit RowDrawCounter(HWND list)
    {
        s_list = list;
        // Reset before the hook goes in, since the static count still holds the total of an
        // earlier counter.
        s_draws = 0;
        m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Count, nullptr, ::GetCurrentThreadId());
    }
    ~RowDrawCounter() { ::UnhookWindowsHookEx(m_hook); }
    RowDrawCounter(const RowDrawCounter&) = delete;
    RowDrawCounter& operator=(const RowDrawCounter&) = delete;
    int Draws() const { return s_draws; }

private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam)
    {
        // WM_DRAWITEM goes to the owner of a control and not to the control itself, so the list is
        // recognised by hwndItem. The message is tested first because lParam points to a
        // DRAWITEMSTRUCT for that message only.
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_DRAWITEM &&
            reinterpret_cast<const DRAWITEMSTRUCT*>(message->lParam)->hwndItem == s_list)
            ++s_draws;
        // Passing the call on keeps other hooks working; a test may have this counter and the
        // scroll range counter alive together.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_list = nullptr;
    static inline int s_draws = 0;
    HHOOK m_hook = nullptr;
};

// Counts the changes of the list's vertical scroll range seen by the messages
// sent to it while it lives. A list that removes rows with its redraw on sets
// and draws its scroll bar again for every row, which the count shows (each
// removal is a message); with its redraw off the range holds until the end.
// Rows drawn cannot show this: the list draws no row when one is removed.
class ScrollRangeChangeCounter
{
public:
    // The present range is taken as the baseline before the hook starts, so the first message does
    // not count as a change. s_list must be set first, because ScrollMaximum reads it.
    explicit ScrollRangeChangeCounter(HWND list)
    {
        s_list = list;
        s_changes = 0;
        s_lastMaximum = ScrollMaximum();
        m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Count, nullptr, ::GetCurrentThreadId());
    }
    ~ScrollRangeChangeCounter() { ::UnhookWindowsHookEx(m_hook); }
    ScrollRangeChangeCounter(const ScrollRangeChangeCounter&) = delete;
    ScrollRangeChangeCounter& operator=(const ScrollRangeChangeCounter&) = delete;
    int Changes() const { return s_changes; }

private:
    static int ScrollMaximum()
    {
        // Zeroed, so a list without scroll information yields a maximum of 0.
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE;
        ::GetScrollInfo(s_list, SB_VERT, &info);
        return info.nMax;
    }
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The hook runs before the window handles the message, so a change made by one message is
        // noticed at the next one sent to the list.
        if (code == HC_ACTION && message->hwnd == s_list) {
            const int maximum = ScrollMaximum();
            if (maximum != s_lastMaximum)
                ++s_changes;
            // Each step is compared with the one before and not with the start: a maximum going
            // 50, 49, 48 counts as two changes.
            s_lastMaximum = maximum;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_list = nullptr;
    static inline int s_changes = 0;
    static inline int s_lastMaximum = 0;
    HHOOK m_hook = nullptr;
};

// Commands as a show's designers write them: labels, jumps, long media file names, remarks.
std::vector<std::string> GeneratedLines(int count, std::vector<bool>& remarked)
{
    std::vector<std::string> lines;
    // The flags run parallel to the lines: remarked[i] belongs to lines[i], so anything the caller
    // left in it would shift them.
    remarked.clear();
    for (const GeneratedTask& task : GenerateShow(RealisticShowSize())) {
        for (const GeneratedCommand& command : task.Commands) {
            // Checked before adding, so both vectors stop at exactly count entries. If the
            // generated show is shorter, fewer come back, and the caller checks the size.
            if (static_cast<int>(lines.size()) == count)
                return lines;
            lines.push_back(command.Time.Str() + "|" + command.Text.Str());
            remarked.push_back(command.Remarked != FALSE);
        }
    }
    return lines;
}

// A click on the row's selection bar, with Shift held when asked.
void ClickRowBar(CCommandView& view, int row, bool shift)
{
    // The row must be on screen to be clicked. It is scrolled to with up to two rows above it, and
    // max keeps the index from going negative for rows 0 and 1.
    view.GetListBox().SetTopIndex(std::max(0, row - 2));
    PumpUntilQuiet();
    RECT item;
    view.GetListBox().GetItemRect(row, &item);
    CCommandRow* data = view.GetRow(row);
    // Layout works out the row's areas from its present rectangle, so it must follow the scrolling
    // and come before SelectionBar is read.
    data->Layout(item);
    const RECT& bar = data->SelectionBar;
    if (shift)
        HoldKey(VK_SHIFT, true);
    // With Shift down the click extends the highlight from the row clicked before, so two clicks
    // cover thousands of rows.
    ClickAt(view.GetSafeHwnd(), {(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2});
    if (shift)
        HoldKey(VK_SHIFT, false);
    PumpUntilQuiet();
}

std::vector<int> HighlightedRowsOf(CCommandView& view)
{
    // GetSelCount gives LB_ERR, which is -1, for a list without multiple selection; max turns that
    // into an empty result instead of a huge size.
    const int count = view.GetListBox().GetSelCount();
    std::vector<int> rows(static_cast<std::size_t>(std::max(0, count)));
    if (count > 0)
        view.GetListBox().SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(count),
                                      reinterpret_cast<LPARAM>(rows.data()));
    return rows;
}

// Measures work by counting drawn rows and scroll range changes instead of time, so the limits
// hold on a slow machine too. Each round copies from one task, pastes into the other and removes
// the pasted rows again.
TEST_F(CommandListTest, ThousandsOfRowsAreCopiedPastedAndDeletedWholeWithLittleListWork)
{
    constexpr int kSourceRows = 3000;
    constexpr int kTargetRows = 30;
    // A few screens of rows: the list shows about 20 at a time.
    constexpr int kFewDraws = 100;
    // Once when the rows are gone, whatever their number.
    constexpr int kFewScrollRangeChanges = 5;
    std::vector<bool> remarked;
    const std::vector<std::string> source = GeneratedLines(kSourceRows, remarked);
    ASSERT_EQ(static_cast<int>(source.size()), kSourceRows);
    CTask* from = ShowTask(source, "Source");
    // A line carries only time and text, so the remark flags are set on the commands directly.
    for (int i = 0; i < kSourceRows; ++i)
        from->GetCommandAt(i)->Remarked = remarked[static_cast<std::size_t>(i)];
    const std::vector<std::string> target(kTargetRows, "00:00:01:00|SET VAR:1 1");
    CTask* to = ShowTask(target, "Target");

    // 2,993 rows were reported as pasting nothing: the paste took 20 s then.
    // The pasted rows go again by Delete or by Cut.
    const struct
    {
        int rows;
        WORD key;
        bool control;
    } cases[] = {{2993, VK_DELETE, false}, {kSourceRows, 'X', true}};
    // Both rounds share the two tasks, so the second depends on the first leaving the target as it
    // found it.
    for (const auto& c : cases) {
        const int rows = c.rows;
        SCOPED_TRACE(rows);
        ShowExistingTask(from);
        ClickRowBar(View(), 0, false);
        // Rows count from 0: for 2993 rows the second click goes to row 2992.
        ClickRowBar(View(), rows - 1, true);
        ASSERT_EQ(static_cast<int>(HighlightedRowsOf(View()).size()), rows);
        PressKey('C', true);
        ASSERT_TRUE(m_host.messages.empty()) << m_host.messages.front();

        ShowExistingTask(to);
        // Makes row 0 current, so the paste goes in front of the target's own lines.
        ClickRowBar(View(), 0, false);
        // Created after the click, so drawing caused by switching tasks and scrolling is not
        // counted.
        RowDrawCounter pasteWork(View().GetSafeHwnd());
        PressKey('V', true);
        EXPECT_LT(pasteWork.Draws(), kFewDraws);
        // The pasted lines come first and the target's 30 follow, 3023 lines in the first round.
        std::vector<std::string> expected(source.begin(), source.begin() + rows);
        expected.insert(expected.end(), target.begin(), target.end());
        ASSERT_EQ(Lines(), expected);
        for (int i = 0; i < rows; ++i)
            ASSERT_EQ(to->GetCommandAt(i)->Remarked != FALSE, remarked[static_cast<std::size_t>(i)])
                << i;
        // The paste must leave exactly its own rows, 0 to rows - 1, highlighted. The Delete or Cut
        // below acts on that highlight without selecting anything itself.
        std::vector<int> pastedRows(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i)
            pastedRows[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(HighlightedRowsOf(View()), pastedRows);
        EXPECT_EQ(to->SelectedRow, 0);
        EXPECT_TRUE(m_pDoc->IsModified());

        // Starts after the paste, so only the removal counts. A range adjusted for each removed
        // row would give thousands of changes against a limit of 5.
        ScrollRangeChangeCounter removalWork(View().GetSafeHwnd());
        PressKey(c.key, c.control);
        EXPECT_LT(removalWork.Changes(), kFewScrollRangeChanges);
        EXPECT_EQ(Lines(), target);
        // The list has one row more than the task has commands, so 30 commands make 31 rows.
        EXPECT_EQ(RowCount(), kTargetRows + 1);
        EXPECT_TRUE(m_host.messages.empty());
    }
}

// Each refusal must produce exactly one message and leave lines and rows untouched. The held paste
// has readable commands on the clipboard, so only the holder can be the reason it fails.
TEST_F(CommandListTest, ACopyCutOrPasteThatCannotBeDoneSaysWhyAndKeepsEveryRow)
{
    const std::string commands =
        "<Commands>\r\n<Command>\r\n<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
        "<CommandString><![CDATA[START VIDEO:1]]></CommandString>\r\n</Command>\r\n"
        "</Commands>\r\n";
    const std::string cannotOpen =
        "the clipboard could not be opened. Another program may be using it; try again.|";
    const struct
    {
        const char* what;
        // Empty means that the test puts nothing on the clipboard for this case.
        std::string clipboard; // "CF_QVCMDS" text put there first
        bool held;             // another program holds the clipboard open
        char key;
        std::string message;
    } cases[] = {
        {"copy, clipboard held", "", true, 'C', "The commands could not be copied: " + cannotOpen},
        {"cut, clipboard held", "", true, 'X', "The commands could not be cut: " + cannotOpen},
        {"paste, clipboard held", commands, true, 'V',
         "The commands could not be pasted: " + cannotOpen},
        {"paste of malformed commands", "<Commands><Command>", false, 'V',
         "The commands could not be pasted: the clipboard holds no commands that Quivane can "
         "read.|"},
        {"paste of no commands", "<Tasks></Tasks>", false, 'V',
         "The commands could not be pasted: the clipboard holds no commands that Quivane can "
         "read.|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines{"00:00:00:01|SET A", "00:00:01:00|SET B"};
        ShowTask(lines);
        // Must come before the holder starts: once another process has the clipboard open, the
        // test could not put its text there.
        if (!c.clipboard.empty())
            PutClipboardText(CCommandClipboard::GetFormat(), c.clipboard);
        // Lives for one round only. Its destructor frees the clipboard, so that the next case can
        // fill it.
        std::unique_ptr<ClipboardHeldElsewhere> holder;
        if (c.held) {
            holder = std::make_unique<ClipboardHeldElsewhere>();
            ASSERT_TRUE(holder->Started);
        }
        Highlight({0, 1});
        FocusList();
        // Drops what setting up the round may have reported, so the comparison sees the key press
        // alone.
        m_host.messages.clear();
        PressKey(static_cast<WORD>(c.key), true);
        EXPECT_EQ(m_host.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(Lines(), lines);
        // Two commands and the extra row at the end.
        EXPECT_EQ(RowCount(), 3);
    }
}

TEST_F(CommandListTest, CopyOfTwoRowsGivesTheTextAndTheCommandFormat)
{
    ShowTask({"00:00:00:01|START VIDEO:1", "00:00:01:00|STOP VIDEO:1", "00:00:02:00|SET X"});
    // Plain text has no place for the remark, while the command format writes it as an attribute.
    // The third command is not highlighted and must appear in neither.
    Task().GetCommandAt(1)->Remarked = TRUE;
    Highlight({0, 1});
    FocusList();
    PressKey('C', true);
    EXPECT_EQ(ReadClipboard(CF_TEXT),
              "00:00:00:01\tSTART VIDEO:1\r\n00:00:01:00\tSTOP VIDEO:1\r\n");
    EXPECT_EQ(ReadClipboard(CCommandClipboard::GetFormat()),
              "<Commands>\r\n"
              "<Command>\r\n"
              "<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
              "<CommandString><![CDATA[START VIDEO:1]]></CommandString>\r\n"
              "</Command>\r\n"
              "<Command Remarked=\"true\">\r\n"
              "<TimeString><![CDATA[00:00:01:00]]></TimeString>\r\n"
              "<CommandString><![CDATA[STOP VIDEO:1]]></CommandString>\r\n"
              "</Command>\r\n"
              "</Commands>\r\n");
}

TEST_F(CommandListTest, CutWhileAnotherProgramHoldsTheClipboardDeletesNothing)
{
    ShowTask({"00:00:00:01|START VIDEO:1", "00:00:01:00|STOP VIDEO:1"});
    {
        // The inner scope ends the hold: after the closing brace the clipboard is free and the
        // same key must work.
        ClipboardHeldElsewhere holder;
        ASSERT_TRUE(holder.Started);
        Highlight({0, 1});
        FocusList();
        PressKey('X', true);
        EXPECT_EQ(Task().GetCommandCount(), 2);
        EXPECT_EQ(RowCount(), 3);
    }

    // The rows are not highlighted again, so this also shows that the failed Cut kept the
    // highlight.
    PressKey('X', true);
    EXPECT_EQ(Task().GetCommandCount(), 0) << "with the clipboard free, Cut takes both";
    // With no commands left, only the extra row at the end remains.
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(CommandListTest, PastedCommandsLandAtTheCurrentRowHighlighted)
{
    // With current row 2, "1|C", mode 0 inserts in front of it and mode 1 behind it.
    const struct
    {
        int pasteMode;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"1|A", "1|B", "00:00:00:01|START VIDEO:1", "00:00:01:00|STOP VIDEO:1", "1|C"}},
        {1, {"1|A", "1|B", "1|C", "00:00:00:01|START VIDEO:1", "00:00:01:00|STOP VIDEO:1"}},
    };
    // The attribute says "TRUE" here although Copy writes "true"; the paste must accept this
    // spelling as well.
    const std::string clipboard =
        "<Commands>\r\n<Command>\r\n<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
        "<CommandString><![CDATA[START VIDEO:1]]></CommandString>\r\n</Command>\r\n"
        "<Command Remarked=\"TRUE\">\r\n<TimeString><![CDATA[00:00:01:00]]></TimeString>\r\n"
        "<CommandString><![CDATA[STOP VIDEO:1]]></CommandString>\r\n</Command>\r\n"
        "</Commands>\r\n";
    // Comes before the profile write, so the setting goes under the tests' own registry key.
    TestApp().SetRegistryKey("Quivane Command List Tests");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasteMode);
        ASSERT_TRUE(TestApp().WriteProfileInt("Settings\\General", "PasteCommands", c.pasteMode));
        ShowTask({"1|A", "1|B", "1|C"});
        PutClipboardText(CCommandClipboard::GetFormat(), clipboard);
        SetCurrentCell(2, kCommandColumn);
        FocusList();
        PressKey('V', true);
        EXPECT_EQ(Lines(), c.lines);
        // The index of the first pasted command: 2 when it takes the place of "1|C", 3 when it
        // follows it. The current row, the remark and the highlight are all checked against it.
        const int first = c.pasteMode == 0 ? 2 : 3;
        EXPECT_EQ(Task().SelectedRow, first);
        // Only the second command on the clipboard is remarked, hence first + 1.
        EXPECT_TRUE(Task().GetCommandAt(first + 1)->Remarked);
        std::vector<int> highlighted(2);
        ASSERT_EQ(View().GetListBox().SendMessage(LB_GETSELITEMS, 2,
                                                  reinterpret_cast<LPARAM>(highlighted.data())),
                  2);
        EXPECT_EQ(highlighted, (std::vector<int>{first, first + 1}));
    }
    // Other tests paste in front of the current row without setting the mode, so a 1 left behind
    // would change their results.
    TestApp().WriteProfileInt("Settings\\General", "PasteCommands", 0);
}

// An open editor takes the key for itself: the text goes into the cell and no command is inserted.
TEST_F(CommandListTest, PasteWithAnOpenEditorAndOnlyTextPutsTheTextIntoTheCell)
{
    ShowTask({"00:00:00:01|SET"});
    // The leading space matters, since the text is joined to "SET" as it is.
    PutClipboardText(CF_TEXT, " VAR:1");
    SetCurrentCell(0, kCommandColumn);
    FocusList();
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(true));
    // Moves the caret behind "SET" and drops any selection, so the paste appends instead of
    // replacing the cell's text.
    PressKey(VK_END);
    PressKey('V', true);
    // Return closes the editor and stores the text; before that the task still has the old line.
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"00:00:00:01|SET VAR:1"}));
}

// Answers the login with fixed credentials.
class FixedPrompt : public HVXLoginPrompt
{
public:
    // Returning true counts as a login the user confirmed, so connecting never waits for input.
    bool Ask(CQuivaneDoc&, CString& user, CString& password) override
    {
        user = "admin";
        password = "secret";
        return true;
    }
};

class RecordingLogHost : public DocumentHost
{
public:
    void AddLogLine(CQuivaneDoc&, const CString& source, const CString& text, BOOL) override
    {
        lines.push_back(std::string(source) + " - " + std::string(text));
    }
    std::vector<std::string> lines;
};

// The fixture's show is made with a session to the stand-in show server.
class CommandListServerTest : public CommandListTest
{
protected:
    // The order matters: prompt, log host and sessions must be installed before the base SetUp
    // makes the show, because the show gets its session there.
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_pPreviousPrompt = HVXLoginPrompt::Install(&m_prompt);
        m_pPreviousDocumentHost = DocumentHost::Install(&m_logHost);
        InstallHVXSessions();
        CommandListTest::SetUp();
        // The factory is needed only while the fixture's show is made.
        InstallDocumentSessionFactory(nullptr);
        m_pDoc->DyrnetPort.Format("%u", unsigned(m_server.DataPort()));
    }
    void TearDown() override
    {
        // Disconnects while the server, the prompt and the log host are all still in place. The
        // show may be missing if SetUp stopped at the server, hence the test for null.
        if (m_pDoc != nullptr)
            m_pDoc->DisconnectFromServer();
        CommandListTest::TearDown();
        // Put back after the base TearDown, so log lines written while it runs still reach
        // m_logHost, and before that member is destroyed.
        DocumentHost::Install(m_pPreviousDocumentHost);
        HVXLoginPrompt::Install(m_pPreviousPrompt);
    }

    standin::CStandinControl m_server;
    FixedPrompt m_prompt;
    RecordingLogHost m_logHost;
    HVXLoginPrompt* m_pPreviousPrompt = nullptr;
    DocumentHost* m_pPreviousDocumentHost = nullptr;
};

// List rows and command positions differ once a label is collapsed; the server must be sent the
// position in the task.
TEST_F(CommandListServerTest, F9SendsThePositionOfTheCommandBelowACollapsedLabel)
{
    ShowTask({"00:00:00:01|label Start", "00:00:00:02|SET A", "00:00:00:03|SET B",
              "00:00:01:00|label Next", "00:00:01:01|START VIDEO:1"},
             "Show");
    // Collapses "label Start", which hides SET A and SET B up to the next label. The flag is set
    // on the task directly, so the view has to be told to update its rows.
    CCommandClipboard::SetLabelCollapsed(Task(), *Task().GetCommandAt(0), TRUE);
    View().UpdateLabelVisibility();
    PumpUntilQuiet();
    // Five commands less two hidden ones, plus the extra row at the end.
    ASSERT_EQ(RowCount(), 4);
    m_pDoc->ConnectToServer();
    // The login finishes through messages, so they must be pumped while waiting.
    ASSERT_TRUE(PumpUntil([&] { return m_pDoc->LoggedIn == TRUE; }, 10000));
    // Three frames arrive before the key is pressed, so the one F9 causes is the fourth, read
    // below with index 3.
    ASSERT_TRUE(m_server.Ok("wait-frames 3 10000"));

    // The current cell is the list's third row: the task's fifth command.
    SetCurrentCell(4, kCommandColumn);
    // SetCurrentCell takes the position in the task, 4, while the list row is 2: the two labels
    // are rows 0 and 1.
    ASSERT_EQ(View().GetSelectedListRow(), 2);
    FocusList();
    PressKey(VK_F9);
    ASSERT_TRUE(m_server.Ok("wait-frames 4 10000"));
    // The second part is "Show" in ASCII and the last is 4 as a little-endian 32-bit number.
    // Sending the list row by mistake would give 02000000.
    EXPECT_EQ(m_server.Frame(3).head, "01b0000004"
                                      "53686f77"
                                      "04000000")
        << "execute, task \"Show\", command position 4";
}

} // namespace
