// The document's selection operations and their hints, its current tasks,
// MarkModified, the status text and its seams to the session and the build.
#include "DocumentTestSupport.h"
#include "document/Command.h"
#include "framework/threads/WinThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Selection = FixtureDocument;
using CurrentTasks = FixtureDocument;
using Modification = FixtureDocument;

// The hints are compared as whole lists, so a test fails on a repeated hint as well as on a
// missing or wrong one.
const std::vector<LPARAM> kNoHints;
const std::vector<LPARAM> kOneSelectionHint = {kHintSelection};

TEST_F(Selection, RowsAndColumnsChangeOnlyForTasksInTheTree)
{
    struct Case
    {
        bool column;
        int value;
        bool update;
        bool inTree;
        int expected; // both start at 1
        std::vector<LPARAM> hints;
    };
    // Columns -1 and 3 are accepted and 4 is refused; a refused value leaves the old one and sends
    // no hint, even when an update is asked for.
    const Case cases[] = {
        {false, 5, true, true, 5, kOneSelectionHint},  {false, 5, false, true, 5, kNoHints},
        {false, 5, true, false, 1, kNoHints},          {true, 3, true, true, 3, kOneSelectionHint},
        {true, -1, true, true, -1, kOneSelectionHint}, {true, 4, true, true, 1, kNoHints},
        {true, 2, true, false, 1, kNoHints},
    };
    for (const Case& c : cases) {
        // Rebuilding replaces the tree and clears the view's hints, so task pointers have to be
        // fetched after it and not kept from one case to the next.
        Rebuild();
        CTask foreign;
        CTask* task = c.inTree ? Task("E") : &foreign;
        task->SelectedRow = 1;
        task->SelectedColumn = 1;
        if (c.column)
            Document->SetSelectedColumn(task, c.value, c.update);
        else
            Document->SetSelectedRow(task, c.value, c.update);
        EXPECT_EQ(c.column ? task->SelectedColumn : task->SelectedRow, c.expected)
            << c.column << " " << c.value;
        EXPECT_EQ(View.Hints, c.hints) << c.column << " " << c.value;
    }
}

TEST_F(Selection, GettersAnswerZeroForTasksOutsideTheTree)
{
    CTask foreign;
    // Values other than zero show that the zeros below do not come from the task. Zero is the
    // answer for a task outside the tree or for null, while a task in the tree with nothing
    // selected answers -1.
    foreign.SelectedRow = 7;
    foreign.SelectedColumn = 2;
    EXPECT_EQ(Document->GetSelectedRow(&foreign), 0);
    EXPECT_EQ(Document->GetSelectedColumn(&foreign), 0);
    EXPECT_EQ(Document->GetSelectedRow(nullptr), 0);
    EXPECT_EQ(Document->GetSelectedRow(Task("G")), -1);
    EXPECT_EQ(Document->GetSelectedColumn(Task("G")), -1);
    EXPECT_FALSE(Task("G")->Selected) << "tasks start unselected";
}

TEST_F(Selection, SelectAllCommandsActsOnlyForIndexMinusOne)
{
    struct Case
    {
        int index;
        bool update;
        bool selectedAfter;
        std::vector<LPARAM> hints;
    };
    const Case cases[] = {
        {-1, true, true, kOneSelectionHint},
        {-1, false, true, kNoHints},
        {3, true, false, kOneSelectionHint}, // selects nothing, still refreshes
    };
    for (const Case& c : cases) {
        Rebuild();
        CTask* task = Task("C");
        // New commands start unselected and sit at 0 to 2, so in the case with index 3 the
        // expected false means that the call left them alone.
        for (int i = 0; i < 3; ++i)
            task->AppendCommand();
        Document->SelectAllCommands(task, c.index, 0, TRUE, c.update);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(task->GetCommandAt(i)->Selected != FALSE, c.selectedAfter) << c.index;
        EXPECT_EQ(View.Hints, c.hints) << c.index;
    }
    CTask foreign;
    foreign.AppendCommand();
    View.Hints.clear();
    // A task outside the tree gets no refresh either, unlike index 3 for a task of the tree, which
    // still sends its hint.
    Document->SelectAllCommands(&foreign, -1, 0, TRUE, TRUE);
    EXPECT_FALSE(foreign.GetCommandAt(0)->Selected);
    EXPECT_EQ(View.Hints, kNoHints);
}

TEST_F(Selection, SelectCommandMakesItsPositionTheSelectedRow)
{
    CTask* task = Task("B");
    task->AppendCommand();
    CCommand* second = task->AppendCommand();
    Document->SelectCommand(task, second, TRUE);
    // The row is the command's 0-based position in its task, so the second command gives 1.
    EXPECT_EQ(task->SelectedRow, 1);
    EXPECT_EQ(View.Hints, kOneSelectionHint);

    CCommand* elsewhere = Task("D")->AppendCommand();
    // Neither a command of another task nor null sends a hint, although an update is asked for.
    // The call after them moves the row to 0 without an update, so the list still holds only the
    // first hint.
    Document->SelectCommand(task, elsewhere, TRUE);
    Document->SelectCommand(task, nullptr, TRUE);
    Document->SelectCommand(task, task->GetCommandAt(0), FALSE);
    EXPECT_EQ(task->SelectedRow, 0);
    EXPECT_EQ(View.Hints, kOneSelectionHint);
}

TEST_F(CurrentTasks, SetCurrentTaskTakesTasksOfTheTreeForTwoPanes)
{
    CTask foreign;
    EXPECT_TRUE(Document->SetCurrentTask(0, Task("B")));
    EXPECT_TRUE(Document->SetCurrentTask(0, Task("B"))) << "unchanged: no hint";
    EXPECT_TRUE(Document->SetCurrentTask(1, nullptr)) << "already empty: no hint";
    EXPECT_FALSE(Document->SetCurrentTask(2, Task("C")));
    EXPECT_FALSE(Document->SetCurrentTask(-1, Task("C")));
    EXPECT_FALSE(Document->SetCurrentTask(1, &foreign));
    EXPECT_TRUE(Document->SetCurrentTask(1, Task("G")));
    // Only the two calls that change a pane send a hint. Setting what a pane already shows
    // succeeds quietly, and a bad pane or a task outside the tree is refused quietly.
    EXPECT_EQ(View.Hints, (std::vector<LPARAM>{kHintCurrentTask, kHintCurrentTask}));
    EXPECT_EQ(Document->GetCurrentTask(0), Task("B"));
    EXPECT_EQ(Document->GetCurrentTask(1), Task("G"));
    EXPECT_EQ(Document->GetCurrentTask(2), nullptr);
    EXPECT_EQ(Document->GetCurrentTask(-1), nullptr);
}

TEST_F(CurrentTasks, ATaskThatStopsBeingShownLosesItsServerState)
{
    CTask* b = Task("B");
    CTask* c = Task("C");
    ASSERT_TRUE(Document->SetCurrentTask(0, b));
    // The same task is put in both panes so that leaving one of them is not yet the end of its
    // being shown.
    ASSERT_TRUE(Document->SetCurrentTask(1, b));
    // The state is set by hand after the panes, so that the checks below show which pane change
    // clears it.
    b->ServerState = 4;
    b->Running = TRUE;

    ASSERT_TRUE(Document->SetCurrentTask(0, c));
    EXPECT_EQ(b->GetState(), 4) << "still shown, and monitored, in pane 1";
    ASSERT_TRUE(Document->SetCurrentTask(1, nullptr));
    // The reset belongs to the moment the last pane lets go of the task: the state goes back to -1
    // and the running mark is cleared.
    EXPECT_EQ(b->GetState(), -1);
    EXPECT_FALSE(b->Running);
}

TEST_F(Modification, MarkModifiedDropsTheCompiledCopyOnlyWhenAsked)
{
    struct Case
    {
        BOOL modified;
        BOOL drop;
        bool copyKept;
    };
    const Case cases[] = {{TRUE, TRUE, false}, {TRUE, FALSE, true}, {FALSE, FALSE, true}};
    for (const Case& c : cases) {
        const BYTE image[] = {9, 8, 7, 6};
        // The copy is set anew for each case because the first case drops it.
        Document->SetCompiledCopy(image, sizeof(image));
        // Starting from the opposite flag makes each case a real change, so the check cannot pass
        // on a value left by the case before.
        Document->SetModifiedFlag(!c.modified);
        // Cleared last, so that the list holds only what MarkModified itself tells the frame.
        Host.FrameModified.clear();

        Document->MarkModified(c.modified, c.drop);
        EXPECT_EQ(Document->IsModified(), c.modified);
        EXPECT_EQ(Host.FrameModified, std::vector<BOOL>{c.modified}) << "the frame is told";
        // Length and pointer go together: a dropped copy leaves zero and null, a kept one leaves
        // both untouched.
        EXPECT_EQ(Document->CompiledLength, c.copyKept ? sizeof(image) : 0u);
        EXPECT_EQ(Document->CompiledCopy != nullptr, c.copyKept);
    }
}

// A frame that fails to show the mark leaves the change marked all the same:
// the close still asks, and no compiled copy of the show before it is sent.
TEST_F(Modification, AFrameThatFailsToShowTheMarkLeavesTheChangeMarked)
{
    const BYTE image[] = {9, 8, 7, 6};
    Document->SetCompiledCopy(image, sizeof(image));
    Document->SetModifiedFlag(FALSE);
    // The counter is compared with its earlier value, so the test asks for exactly one more change
    // whatever the setup has already counted.
    const std::uint64_t changes = Document->ShowChanges.load();
    Host.FrameFails = true;
    // The host's exception reaches the caller. The flag, the dropped copy and the change count
    // checked below must therefore all be in place by the time it leaves MarkModified.
    EXPECT_THROW(Document->MarkModified(TRUE, TRUE), std::runtime_error);
    Host.FrameFails = false;
    EXPECT_TRUE(Document->IsModified());
    EXPECT_EQ(Document->CompiledLength, 0u);
    EXPECT_EQ(Document->ShowChanges.load(), changes + 1);
}

TEST_F(Modification, StatusTextKeepsTheLastNonEmptyText)
{
    EXPECT_STREQ(Document->GetStatusText(), "Ready");
    Document->SetStatusText("Syntax check succeeded");
    // An empty text does not replace the stored one but shows it again, which is why the host
    // receives the same text twice.
    Document->SetStatusText("");
    EXPECT_STREQ(Document->GetStatusText(), "Syntax check succeeded");
    EXPECT_EQ(Host.StatusTexts,
              (std::vector<std::string>{"Syntax check succeeded", "Syntax check succeeded"}));
}

// Checks every text shown, from whichever thread shows it.
class StatusCheckingHost : public DocumentHost
{
public:
    explicit StatusCheckingHost(std::vector<std::string> valid) : m_valid(std::move(valid)) {}
    void ShowStatusText(CQuivaneDoc&, const CString& text) override
    {
        // Built with the length, so that a zero byte in a mixed text cannot hide the characters
        // after it from the comparison.
        const std::string shown(text.GetString(), static_cast<size_t>(text.GetLength()));
        if (std::find(m_valid.begin(), m_valid.end(), shown) == m_valid.end())
            ++Torn;
    }
    // Atomic because the two workers and the main thread can all count here; the list of valid
    // texts is const and needs no lock.
    std::atomic<int> Torn{0};

private:
    const std::vector<std::string> m_valid;
};

// The compile thread and the upload worker end with a status text while the
// UI thread shows the text at every idle update: no thread ever sees a text
// that is half of one and half of another, or one whose buffer was freed.
TEST(StatusText, WorkersSetItWhileTheUiThreadShowsIt)
{
    constexpr int kRounds = 20000;
    // Of different lengths, so that an assignment may move the text as well
    // as overwrite it.
    const std::string build(90, 'b');
    const std::string upload(400, 'u');
    StatusCheckingHost host({kReadyStatusText, build, upload});
    DocumentHost::Install(&host);
    {
        // The document lives in this inner block so that it is gone before the host is uninstalled
        // and goes out of scope.
        CQuivaneDoc document;
        std::atomic<int> running{2};
        auto worker = [&](const std::string& text) {
            const CString status(text.c_str());
            // Each worker switches between its long text and the 5 characters of "Ready", so the
            // stored text keeps changing length under the reader.
            for (int i = 0; i < kRounds; ++i)
                document.SetStatusText(i % 2 == 0 ? status : CString(kReadyStatusText));
            // This is what ends the main thread's loop: it runs until both workers have counted
            // themselves out.
            --running;
        };
        std::thread compile(worker, build);
        std::thread uploader(worker, upload);
        // An empty text only shows what is stored, so the main thread acts as a pure reader
        // against the two writers.
        while (running > 0)
            document.SetStatusText(CString());
        // Both threads use the document and the counter by reference, so they must be joined
        // before the block ends. Destroying a std::thread that is still joinable would also
        // terminate the program.
        compile.join();
        uploader.join();
    }
    DocumentHost::Install(nullptr);
    EXPECT_EQ(host.Torn.load(), 0);
}

TEST(NewDocument, StartsWithTheDefaultsOfANewShow)
{
    CQuivaneDoc document;
    EXPECT_EQ(document.Version, 0.0);
    EXPECT_STREQ(document.DyrnetIPAddress, "127.0.0.1");
    EXPECT_STREQ(document.DyrnetPort, "5501");
    EXPECT_STREQ(document.GetStatusText(), "Ready");
    EXPECT_FALSE(document.Connected || document.LoggedIn || document.Compiling);
    EXPECT_EQ(document.CompiledLength, 0u);
    EXPECT_NE(document.ReceiveBuffer, nullptr);
    EXPECT_EQ(document.Session, nullptr) << "no server link installed";
    // Without a session the call returns 1 and needs no server.
    EXPECT_EQ(document.ConnectToServer(), 1);
    EXPECT_STREQ(document.GetRuntimeClass()->m_lpszClassName, "CQuivaneDoc");
}

// A session whose receive thread waits for the document's quit event.
class WaitingSession : public DocumentSession
{
public:
    // Static, so that the list outlives the session whose deletion it records. It has no lock: the
    // receive thread adds its entry only after the quit event, while the document's destructor
    // waits for it.
    static inline std::vector<std::string> Events;

    ~WaitingSession() override { Events.push_back("session deleted"); }
    int ConnectToServer() override { return Events.push_back("connect"), 1; }
    void DisconnectFromServer() override {}
    int Utilize(const CString&) override { return 1; }
    void OnServerEvent(int) override {}

    static UINT ReceiveThreadProc(LPVOID parameter)
    {
        auto* document = static_cast<CQuivaneDoc*>(parameter);
        ::WaitForSingleObject(document->QuitEvent, INFINITE);
        Events.push_back("thread ended");
        return 0;
    }
    static std::unique_ptr<DocumentSession> Make(CQuivaneDoc& document)
    {
        // The event is reset before the thread starts. If it were still signalled, the wait would
        // return at once and "thread ended" could come before "connect".
        document.QuitEvent.ResetEvent();
        // This runs inside the document's constructor, so the thread receives a document that is
        // not finished yet; it uses nothing of it but the quit event.
        document.ReceiveThread.reset(AfxBeginThread(ReceiveThreadProc, &document));
        return std::make_unique<WaitingSession>();
    }
};

TEST(DocumentSessionSeam, TheReceiveThreadEndsBeforeTheSessionGoes)
{
    WaitingSession::Events.clear();
    InstallDocumentSessionFactory(&WaitingSession::Make);
    auto document = std::make_unique<CQuivaneDoc>();
    // The factory is taken away as soon as it has served this document, so documents made by later
    // tests get no session from it.
    InstallDocumentSessionFactory(nullptr);
    ASSERT_NE(document->ReceiveThread, nullptr);
    EXPECT_EQ(document->ConnectToServer(), 1);
    document.reset();
    // The order is the point: a session deleted before its thread has ended would leave the thread
    // working with a freed object.
    EXPECT_EQ(WaitingSession::Events,
              (std::vector<std::string>{"connect", "thread ended", "session deleted"}));
}

TEST(BuildSeam, ARunningBuildIsCancelledAndJoinedBeforeTheTasksGo)
{
    // Static because a lambda used as a thread procedure cannot capture. 0 means the thread has
    // not run, 1 that it saw tasks while building, 2 that they were still there after the cancel,
    // and -1 that they were gone.
    static std::atomic<int> tasksSeen{0};
    auto build = [](LPVOID parameter) -> UINT {
        auto* document = static_cast<CQuivaneDoc*>(parameter);
        while (!document->CancelCompile) {
            tasksSeen = document->FirstTask != nullptr ? 1 : 0;
            ::Sleep(1);
        }
        // If the document removed its tasks before waiting for the build, this last look could
        // find none and store -1. A cancel that arrives before the first pass of the loop still
        // ends here, so the result does not depend on timing.
        tasksSeen = document->FirstTask != nullptr ? 2 : -1;
        return 0;
    };
    auto document = std::make_unique<CQuivaneDoc>();
    // The document needs a task before the build starts, since FirstTask would otherwise be null
    // from the beginning.
    document->InsertTask(nullptr, nullptr);
    document->CompileThread.reset(AfxBeginThread(build, document.get()));
    document.reset();
    EXPECT_EQ(tasksSeen, 2) << "the build saw the tasks until it was told to stop";
}

} // namespace
