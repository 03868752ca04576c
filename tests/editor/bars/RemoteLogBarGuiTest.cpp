// The Log bar in a real frame: the composed lines, the log file's bytes,
// scrolling, lines from a worker thread that reach the list only through the
// UI thread, Save Now's file, the profile flags and the missing context menu.
#include "tests/editor/bars/BarsTestSupport.h"

#include "editor/LoggingOptionsDlg.h"
#include "editor/res/Resource.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <algorithm>
#include <thread>

namespace {

using LogBarTest = BarsTest;

struct LineCase
{
    const char* name;
    BOOL dateTime;
    BOOL verbose;
    const char* source;
    const char* text;
    BOOL network;
    // Null when the line is dropped.
    const char* expected;
};

// The date prefix comes from the fixture's fixed clock, 2026-3-7 9:05:02, with day and time padded
// to two digits. The network flag adds "Network: " when verbose logging is on and drops the line
// when it is off, whatever the date flag says. An empty text still gives the source and its
// separator.
constexpr LineCase kLineCases[] = {
    {"plain", FALSE, FALSE, "HVX", "Logged in as Administrator", FALSE,
     "HVX - Logged in as Administrator"},
    {"dated", TRUE, FALSE, "HVX", "Logged in as Administrator", FALSE,
     "[March 07, 2026 - 09:05:02] HVX - Logged in as Administrator"},
    {"network shown", FALSE, TRUE, "Dyrnet", "Sent Utilize Message", TRUE,
     "Dyrnet - Network: Sent Utilize Message"},
    {"network dated", TRUE, TRUE, "Dyrnet", "Event -6", TRUE,
     "[March 07, 2026 - 09:05:02] Dyrnet - Network: Event -6"},
    {"network dropped", TRUE, FALSE, "Dyrnet", "Sent Utilize Message", TRUE, nullptr},
    {"empty text", FALSE, FALSE, "Quivane", "", FALSE, "Quivane - "},
};

TEST_F(LogBarTest, LinesAreComposedFromFlagsSourceAndText)
{
    ScopedTempFolder folder;
    m_pLogBar->SetContinuousLog(TRUE);
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty list and no file, because the bar appends to a file it finds.
        // The relative file name resolves to the temporary folder, which is the current directory
        // while folder lives.
        m_pLogBar->ClearLog();
        ::DeleteFileA(kLogFileName);
        m_pLogBar->SetLogDateTime(c.dateTime);
        m_pLogBar->SetVerboseNetwork(c.verbose);
        m_pLogBar->AddLine(c.source, c.text, c.network);
        if (c.expected == nullptr) {
            // A dropped line must reach neither place; ReadFile returns an empty string for a
            // missing file too, so it does not matter whether one was created.
            EXPECT_TRUE(LogLines().empty());
            EXPECT_EQ(folder.ReadFile(kLogFileName), "");
            continue;
        }
        EXPECT_EQ(LogLines(), std::vector<std::string>{c.expected});
        EXPECT_EQ(folder.ReadFile(kLogFileName), std::string(c.expected) + "\r\n");
    }
}

TEST_F(LogBarTest, ContinuousLogAppendsToAnExistingFileAndOffWritesNothing)
{
    ScopedTempFolder folder;
    m_pLogBar->AddLine("Quivane", "not mirrored", FALSE);
    EXPECT_EQ(::GetFileAttributesA(kLogFileName), INVALID_FILE_ATTRIBUTES);

    folder.WriteFile(kLogFileName, "earlier session\r\n");
    m_pLogBar->SetContinuousLog(TRUE);
    m_pLogBar->AddLine("Quivane", "Synchronizing with HVX...", FALSE);
    m_pLogBar->AddLine("HVX", "Logged in as Administrator", FALSE);
    EXPECT_EQ(folder.ReadFile(kLogFileName), "earlier session\r\n"
                                             "Quivane - Synchronizing with HVX...\r\n"
                                             "HVX - Logged in as Administrator\r\n");
    // The list takes lines whether or not they are mirrored to disk, so it holds three while the
    // file gained two.
    EXPECT_EQ(LogLines().size(), 3u);
}

TEST_F(LogBarTest, AFileThatCannotBeOpenedAddsAFailureLineAndKeepsLogging)
{
    ScopedTempFolder folder;
    // A folder of the log file's name cannot be opened as a file.
    ASSERT_TRUE(::CreateDirectoryA(kLogFileName, nullptr));
    m_pLogBar->SetContinuousLog(TRUE);
    m_pLogBar->SetLogDateTime(TRUE);
    m_pLogBar->AddLine("Quivane", "first", FALSE);
    // The failure is noticed while "first" is being added, so its line comes before the one that
    // caused it. It gets the same date prefix, and the line itself is still listed.
    const std::vector<std::string> expected = {
        "[March 07, 2026 - 09:05:02] Quivane - Could not write to log file.  Exception 5",
        "[March 07, 2026 - 09:05:02] Quivane - first",
    };
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(LogBarTest, ScrollingKeepsTheNewestLineInViewOrLeavesTheViewAlone)
{
    for (int i = 0; i < 100; ++i)
        m_pLogBar->AddLine("Quivane", CString("line ") + CString(std::to_string(i).c_str()), FALSE);
    CListBox& list = m_pLogBar->m_ListBox;
    CRect client;
    CRect last;
    list.GetClientRect(&client);
    list.GetItemRect(99, &last);
    // Shows that 100 lines overflow the list; if they all fitted, the check on the last line's
    // position would prove nothing.
    EXPECT_GT(list.GetTopIndex(), 0);
    EXPECT_LE(last.bottom, client.bottom); // the newest line is in view

    m_pLogBar->SetScrolling(FALSE);
    // Sets a view and a selection away from both ends, so that any scrolling or selecting done by
    // the 20 further lines would show.
    list.SetTopIndex(5);
    list.SetCurSel(7);
    for (int i = 0; i < 20; ++i)
        m_pLogBar->AddLine("Quivane", "more", FALSE);
    EXPECT_EQ(list.GetTopIndex(), 5);
    EXPECT_EQ(list.GetCurSel(), 7); // adding never moves the selection
    EXPECT_EQ(list.GetCount(), 120);
}

// Turning scrolling off holds the view still for ordinary lines only. The view starts at index 0
// and a single added line, which fails to reach the file, must move it.
TEST_F(LogBarTest, FailureLineIsBroughtIntoViewEvenWithScrollingOff)
{
    ScopedTempFolder folder;
    for (int i = 0; i < 60; ++i)
        m_pLogBar->AddLine("Quivane", "filler", FALSE);
    m_pLogBar->SetScrolling(FALSE);
    m_pLogBar->m_ListBox.SetTopIndex(0);
    ASSERT_TRUE(::CreateDirectoryA(kLogFileName, nullptr));
    m_pLogBar->SetContinuousLog(TRUE);
    m_pLogBar->AddLine("Quivane", "after", FALSE);
    EXPECT_GT(m_pLogBar->m_ListBox.GetTopIndex(), 0);
}

// Counts the private messages waiting for the window and dispatches them.
int TakeQueuedMessages(HWND hWnd)
{
    int count = 0;
    MSG msg;
    // The range starts at WM_USER, so WM_TIMER, which lies below it, is left in the queue. The
    // Log's timer therefore cannot bring lines in during the count.
    while (::PeekMessageA(&msg, hWnd, WM_USER, 0x7FFF, PM_REMOVE)) {
        ++count;
        ::DispatchMessageA(&msg);
    }
    return count;
}

TEST_F(LogBarTest, WorkerLinesWaitForTheUIThreadInOrder)
{
    ScopedTempFolder folder;
    m_pLogBar->SetContinuousLog(TRUE);
    constexpr int kWorkerLines = 500;
    // A worker that touched the list would wait for this thread until the timeout.
    ASSERT_TRUE(RunOnBlockedWorker([this] {
        for (int i = 0; i < kWorkerLines; ++i)
            m_pLogBar->AddLine("HVX", CString(std::to_string(i).c_str()), FALSE);
    }));
    // The worker has finished, but its lines are still queued: RunOnBlockedWorker pumps only when
    // the worker is late, so nothing has moved them into the list yet.
    EXPECT_EQ(m_pLogBar->m_ListBox.GetCount(), 0);
    // Every line reached the file on the worker's own thread.
    const std::string file = folder.ReadFile(kLogFileName);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), kWorkerLines);

    // A UI line comes after the worker's lines that were logged before it.
    m_pLogBar->AddLine("Quivane", "from the UI", FALSE);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kWorkerLines + 1));
    for (int i = 0; i < kWorkerLines; ++i)
        ASSERT_EQ(lines[i], "HVX - " + std::to_string(i));
    EXPECT_EQ(lines.back(), "Quivane - from the UI");
    // The batch left the newest line in view.
    CRect client;
    CRect last;
    m_pLogBar->m_ListBox.GetClientRect(&client);
    // Items count from 0, so among 501 lines the index kWorkerLines is the newest one.
    m_pLogBar->m_ListBox.GetItemRect(kWorkerLines, &last);
    EXPECT_LE(last.bottom, client.bottom);
    EXPECT_GT(m_pLogBar->m_ListBox.GetTopIndex(), 0);
}

// The first worker line posts a message and the other 299 only join the queue; dispatching that
// one message lists all 300. This keeps a busy worker from flooding the UI thread's message queue.
TEST_F(LogBarTest, ABusyWorkerPostsOneMessageForManyLines)
{
    std::thread worker([this] {
        for (int i = 0; i < 300; ++i)
            m_pLogBar->AddLine("Dyrnet", "line", FALSE);
    });
    // Joining blocks the UI thread without pumping, so all 300 lines are queued before the first
    // message is taken.
    worker.join();
    EXPECT_EQ(TakeQueuedMessages(m_pLogBar->m_hWnd), 1);
    EXPECT_EQ(m_pLogBar->m_ListBox.GetCount(), 300);

    // While lines keep coming, a later worker line posts nothing: posted
    // messages are taken before input, so the Log's timer brings it in.
    std::thread second([this] { m_pLogBar->AddLine("Dyrnet", "again", FALSE); });
    second.join();
    EXPECT_EQ(TakeQueuedMessages(m_pLogBar->m_hWnd), 0);
    EXPECT_TRUE(quivane::test::PumpUntil([this] { return m_pLogBar->m_ListBox.GetCount() == 301; }))
        << m_pLogBar->m_ListBox.GetCount();
}

// The worker's line is still queued when the log is cleared, and the message posted for it is
// still waiting. PumpPending delivers that message, which must then find nothing to add. The last
// line shows that logging goes on after a clear.
TEST_F(LogBarTest, ClearLogDropsListedAndQueuedLines)
{
    m_pLogBar->AddLine("Quivane", "listed", FALSE);
    std::thread worker([this] { m_pLogBar->AddLine("HVX", "queued", FALSE); });
    worker.join();
    m_pLogBar->ClearLog();
    PumpPending();
    EXPECT_TRUE(LogLines().empty());
    m_pLogBar->AddLine("Quivane", "after", FALSE);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Quivane - after"});
}

// Saving works from the listed lines and does not need continuous logging, which is never turned
// on here. The old content is longer than the new, so a save that overwrote without truncating
// would leave a tail behind. A directory of the same name makes the save return FALSE.
TEST_F(LogBarTest, SaveLinesReplacesTheFileWithEveryLine)
{
    ScopedTempFolder folder;
    folder.WriteFile(kLogFileName, "old content that is longer than the new one\r\n");
    m_pLogBar->AddLine("Quivane", "one", FALSE);
    m_pLogBar->AddLine("HVX", "two", FALSE);
    EXPECT_TRUE(m_pLogBar->SaveLines(kLogFileName));
    EXPECT_EQ(folder.ReadFile(kLogFileName), "Quivane - one\r\nHVX - two\r\n");

    ::DeleteFileA(kLogFileName);
    ASSERT_TRUE(::CreateDirectoryA(kLogFileName, nullptr));
    EXPECT_FALSE(m_pLogBar->SaveLines(kLogFileName));
}

// The dialog is given only the frame as its parent, so it has to find the log bar by itself.
// BM_CLICK is sent, not posted, so the handler has finished before the file is read.
TEST_F(LogBarTest, SaveNowWritesTheActiveLogBarOrSaysItCouldNot)
{
    ScopedTempFolder folder;
    folder.WriteFile(kLogFileName, "stale\r\n");
    m_pLogBar->AddLine("Quivane", "File Exported Successfully!", FALSE);
    CLoggingOptionsDlg dialog;
    ASSERT_TRUE(dialog.Create(IDD_LOGGING_OPTIONS, m_pFrame));
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_STREQ(caption, "Logging Options");
    const HWND hSaveNow = ::GetDlgItem(dialog.m_hWnd, IDC_LOGGING_SAVE_NOW);
    ASSERT_NE(hSaveNow, nullptr);
    ::SendMessageA(hSaveNow, BM_CLICK, 0, 0);
    EXPECT_EQ(folder.ReadFile(kLogFileName), "Quivane - File Exported Successfully!\r\n");
    EXPECT_TRUE(TestApp().TakeMessages().empty());

    ::DeleteFileA(kLogFileName);
    ASSERT_TRUE(::CreateDirectoryA(kLogFileName, nullptr));
    ::SendMessageA(hSaveNow, BM_CLICK, 0, 0);
    // The application records message boxes instead of showing them, so the failed save does not
    // stop the test at a dialog. The text must begin with the fixed words and contain the file
    // name followed by a quote and a full stop; the folder in between is left open.
    const std::vector<std::string> messages = TestApp().TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Could not open \"", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(std::string(kLogFileName) + "\"."), std::string::npos)
        << messages[0];
    dialog.DestroyWindow();
}

// One profile entry with the getter that reports it. In each row the default is the opposite of
// the expected value, so a flag that ReadSettings failed to read would be caught.
struct FlagCase
{
    const char* entry;
    BOOL (CRemoteLogBar::*get)() const;
    BOOL byDefault;
    DWORD stored;
    BOOL expected;
};

TEST_F(LogBarTest, ReadSettingsTakesTheFlagsFromTheProfile)
{
    // The date flag is stored as 7 and must still compare equal to TRUE, so a nonzero value has to
    // be turned into 1 and not passed through.
    const FlagCase cases[] = {
        {"ContinuouslyLogToDisk", &CRemoteLogBar::GetContinuousLog, FALSE, 1, TRUE},
        {"LogHeartbeats", &CRemoteLogBar::GetLogHeartbeats, FALSE, 1, TRUE},
        {"LogDateTime", &CRemoteLogBar::GetLogDateTime, FALSE, 7, TRUE},
        {"LogVerboseNetwork", &CRemoteLogBar::GetVerboseNetwork, FALSE, 1, TRUE},
        {"LogScrolling", &CRemoteLogBar::GetScrolling, TRUE, 0, FALSE},
    };
    const char* kSection = "Settings\\ControlBars\\Log";
    // A null entry name deletes the whole section, so the first read finds nothing stored and must
    // fall back to the defaults.
    AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr); // the defaults first
    m_pLogBar->ReadSettings();
    for (const FlagCase& c : cases)
        EXPECT_EQ((m_pLogBar.get()->*c.get)(), c.byDefault) << c.entry;
    for (const FlagCase& c : cases)
        AfxGetApp()->WriteProfileInt(kSection, c.entry, static_cast<int>(c.stored));
    m_pLogBar->ReadSettings();
    for (const FlagCase& c : cases)
        EXPECT_EQ((m_pLogBar.get()->*c.get)(), c.expected) << c.entry;
    // The profile outlives the test; removing the section again keeps the stored flags from
    // reaching bars that read their settings later.
    AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
}

} // namespace
