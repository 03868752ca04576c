// The session and requests of a document against the stand-in show server on
// 127.0.0.1. The connection's window lives on the test thread, so every wait
// pumps its messages; the receive thread handles the events meanwhile.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include <mutex>
#include <string>
#include <vector>

#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "framework/docview/View.h"
#include "serverlink/HVXLoginPrompt.h"
#include "serverlink/HVXRequests.h"
#include "serverlink/HVXSession.h"
#include "tests/serverlink/session/SessionOnStandin.h"
#include "tests/support/standin/StandinControl.h"
#include "tests/support/standin/UnansweredListener.h"

namespace {

constexpr int kWaitMilliseconds = 10000;

struct LogLine
{
    std::string source;
    std::string text;
    bool network;
};

// Records the documents' log lines and status, from any thread. An upload
// asked for on the UI thread runs on the session's worker, whose end is
// reported as the main frame reports it; OnUploadEnded then runs there.
class RecordingHost : public DocumentHost
{
public:
    void AddLogLine(CQuivaneDoc&, const CString& source, const CString& text, BOOL network) override
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_lines.push_back({LPCTSTR(source), LPCTSTR(text), network != FALSE});
        }
        if (OnLine)
            OnLine(LPCTSTR(text));
    }
    void ShowStatusText(CQuivaneDoc&, const CString& text) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_status = LPCTSTR(text);
    }
    UploadOutcome UploadShow(CQuivaneDoc* document) override
    {
        CHVXSession* session = CHVXSession::Of(*document);
        auto finished = [this, document](HVXUploadOutcome outcome) {
            document->EndSynchronizeUpload(outcome);
            if (OnUploadEnded)
                OnUploadEnded();
        };
        return session != nullptr && session->StartUpload(Pauses, finished)
                   ? UploadOutcome::Started
                   : UploadOutcome::NotStarted;
    }
    std::string Status()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_status;
    }
    std::vector<LogLine> Lines()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_lines;
    }
    // The texts of the lines that are not network lines.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const LogLine& line : Lines())
            if (!line.network)
                texts.push_back(line.source + " - " + line.text);
        return texts;
    }
    bool Has(const std::string& sourceAndText)
    {
        for (const std::string& text : Texts())
            if (text == sourceAndText)
                return true;
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.clear();
    }

    int Count(const std::string& sourceAndText)
    {
        const std::vector<std::string> texts = Texts();
        return int(std::count(texts.begin(), texts.end(), sourceAndText));
    }

    HVXUploadPauses Pauses;
    std::function<void()> OnUploadEnded;
    // Called with each line's text on the thread that logs it, as it is logged.
    std::function<void(const std::string&)> OnLine;

private:
    std::mutex m_mutex;
    std::vector<LogLine> m_lines;
    std::string m_status;
};

class FixedPrompt : public HVXLoginPrompt
{
public:
    bool Ask(CQuivaneDoc&, CString& user, CString& password) override
    {
        ++asked;
        user = this->user.c_str();
        password = this->password.c_str();
        return answer;
    }
    bool answer = true;
    int asked = 0;
    std::string user = "admin";
    std::string password = "secret";
};

// Counts the task-state updates and the thread they arrive on.
class HintView : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        if (hint == kHintTaskState) {
            ++taskStateHints;
            onUiThread = onUiThread && ::GetCurrentThreadId() == uiThread;
        }
    }
    DWORD uiThread = ::GetCurrentThreadId();
    int taskStateHints = 0;
    bool onUiThread = true;
};

std::string Hex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

class SessionTest : public standin::SessionOnStandin<RecordingHost, FixedPrompt>
{
protected:
    void TearDown() override
    {
        if (m_document && m_view.GetDocument() != nullptr)
            m_document->RemoveView(&m_view);
        SessionOnStandin::TearDown();
    }

    bool WaitForLine(const std::string& sourceAndText)
    {
        return standin::PumpMessagesUntil([&] { return m_host.Has(sourceAndText); },
                                          kWaitMilliseconds);
    }
    // Logged in, and the two messages that the login sends after its log line
    // have reached the server (the login frame, A003, E000): what a test sends
    // next follows them.
    bool LogIn()
    {
        m_document->ConnectToServer();
        return WaitForLine("HVX - Logged in as Administrator") && m_document->LoggedIn &&
               WaitFrames(3);
    }
    std::string FrameHead(std::size_t index) { return m_server.Frame(index).head; }
    bool WaitFrames(int count)
    {
        return m_server.Ok("wait-frames " + std::to_string(count) + " 10000");
    }

    HintView m_view;
};

TEST_F(SessionTest, AnAcceptedLoginLogsInAndAnnouncesTheEditor)
{
    ASSERT_NE(CHVXSession::Of(*m_document), nullptr);
    ASSERT_TRUE(LogIn());
    EXPECT_TRUE(m_document->Connected);
    EXPECT_EQ(m_document->UserName, "admin");
    EXPECT_EQ(m_server.Command("last-login"), "OK 10 " + Hex("admin") + " " + Hex("secret"));
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_EQ(FrameHead(1), "03a0000002000000000000001100000001000000") << "HVX_MSG_A003";
    EXPECT_EQ(FrameHead(2), "00e00000") << "HVX_MSG_E000";
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{"HVX - Logging in...",
                                                        "HVX - Logged in as Administrator"}));
    bool summary = false;
    for (const LogLine& line : m_host.Lines())
        summary =
            summary || (line.network && line.text == "Message [Type 0xffffffeb] [BufferLen 1]");
    EXPECT_TRUE(summary) << "the login reply's summary is a network line";
}

TEST_F(SessionTest, LoginsThatFailEndTheSession)
{
    const struct
    {
        const char* name;
        const char* serverAnswer;
        std::string user;
        std::string password;
        const char* reason;
    } cases[] = {
        {"refused", "login refuse", "admin", "wrong",
         "HVX - Logged Denied - Invalid Username/Password"},
        {"128 bytes of credentials", "login accept", std::string(64, 'u'), std::string(64, 'p'),
         "HVX - Could not log in!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.Clear();
        ASSERT_TRUE(m_server.Ok(c.serverAnswer));
        m_prompt.user = c.user;
        m_prompt.password = c.password;
        m_document->ConnectToServer();
        ASSERT_TRUE(WaitForLine("HVX - Connection Closed by User"));
        EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{"HVX - Logging in...", c.reason,
                                                            "HVX - Connection Closed by User"}));
        EXPECT_FALSE(m_document->Connected);
        EXPECT_FALSE(m_document->LoggedIn);
        EXPECT_TRUE(m_server.Ok("wait-disconnected 10000"));
    }
}

TEST_F(SessionTest, ACancelledOrFailedConnectLeavesTheSessionDisconnected)
{
    m_prompt.answer = false;
    EXPECT_EQ(m_document->ConnectToServer(), 1);
    EXPECT_EQ(m_prompt.asked, 1);
    EXPECT_TRUE(m_host.Lines().empty());

    m_prompt.answer = true;
    m_document->DyrnetPort = "none";
    EXPECT_EQ(m_document->ConnectToServer(), 1);
    const std::vector<std::string> texts = m_host.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(
        texts[0].rfind("Quivane - Error connecting to HVX - Could not Connect: Invalid port", 0),
        0u)
        << texts[0];
    EXPECT_FALSE(m_document->Connected);
}

// The connect returns at once; a server that never answers ends in the
// connect-failure line after the time-out, unless Disconnect gives it up
// first, which logs only the disconnect.
TEST_F(SessionTest, AConnectToAServerThatNeverAnswersEndsInTimeOrOnDisconnect)
{
    standin::CUnansweredListener unanswered;
    ASSERT_TRUE(unanswered.Ready());
    m_document->DyrnetPort.Format("%u", unsigned(unanswered.Port()));
    const struct
    {
        const char* name;
        bool disconnect;
        std::vector<std::string> lines;
    } cases[] = {
        {"timed out",
         false,
         {"Quivane - Error connecting to HVX - Could not Connect: Failure to connect Client Send "
          "socket in Init() Winsock: 10060"}},
        {"disconnected", true, {"HVX - Connection Closed by User"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.Clear();
        EXPECT_EQ(m_document->ConnectToServer(), 1);
        EXPECT_TRUE(m_document->ConnectRequested);
        EXPECT_FALSE(m_document->Connected);
        if (c.disconnect) {
            standin::PumpMessagesFor(300);
            m_document->DisconnectFromServer();
        }
        EXPECT_TRUE(standin::PumpMessagesUntil([&] { return !m_document->ConnectRequested; },
                                               int(Dyrnet::kConnectTimeout) + 5000));
        // Long enough for a time-out that should not come.
        standin::PumpMessagesFor(c.disconnect ? int(Dyrnet::kConnectTimeout) + 500 : 200);
        EXPECT_EQ(m_host.Texts(), c.lines);
        EXPECT_TRUE(m_host.Lines().size() == c.lines.size()) << "no network lines either";
        EXPECT_FALSE(m_document->Connected);
    }
}

TEST_F(SessionTest, TheServerClosingIsSeenByTheSession)
{
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(m_server.Ok("close"));
    ASSERT_TRUE(WaitForLine("HVX - Connection Closed by User"));
    const std::vector<std::string> texts = m_host.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "HVX - Connection Closed by HVX");
    EXPECT_FALSE(m_document->Connected);
    EXPECT_FALSE(m_document->LoggedIn);
}

TEST_F(SessionTest, LogTextReachesTheDocumentOnlyOnceLoggedIn)
{
    ASSERT_TRUE(m_server.Ok("login never"));
    m_document->ConnectToServer();
    ASSERT_TRUE(WaitForLine("HVX - Logging in..."));
    ASSERT_TRUE(m_server.Ok("send-log too early"));
    ASSERT_TRUE(standin::PumpMessagesUntil(
        [&] {
            for (const LogLine& line : m_host.Lines())
                if (line.network && line.text == "Message [Type 0xfffffffe] [BufferLen 14]")
                    return true;
            return false;
        },
        kWaitMilliseconds))
        << "the early message is summarised";
    EXPECT_FALSE(m_host.Has("HVX - too early"));

    ASSERT_TRUE(m_server.Ok("send-login-reply 1"));
    ASSERT_TRUE(WaitForLine("HVX - Logged in as Administrator"));
    ASSERT_TRUE(m_server.Ok("send-log Show started"));
    ASSERT_TRUE(m_server.Ok("send-log-count 0 ignored"));
    ASSERT_TRUE(m_server.Ok("send-log-count 200 cut short"));
    ASSERT_TRUE(WaitForLine("HVX - cut short")) << "a count past the message is cut at its end";
    EXPECT_TRUE(m_host.Has("HVX - Show started"));
    EXPECT_TRUE(m_host.Has("HVX - ")) << "count 0 gives an empty line";
}

TEST_F(SessionTest, TaskStatesReachTheMonitoredTasksAndTheViewsOnTheUiThread)
{
    CTask* first = m_document->InsertTask(nullptr, nullptr);
    CTask* second = m_document->InsertTask(nullptr, first);
    CTask* unshown = m_document->InsertTask(nullptr, second);
    m_document->AddView(&m_view);
    ASSERT_TRUE(m_document->SetCurrentTask(0, second));
    ASSERT_TRUE(LogIn());

    ASSERT_TRUE(m_server.Ok("send-task-state 2 5")) << "the unshown task: no effect";
    ASSERT_TRUE(m_server.Ok("send-task-state 1 5"));
    ASSERT_TRUE(
        standin::PumpMessagesUntil([&] { return m_view.taskStateHints == 1; }, kWaitMilliseconds));
    EXPECT_EQ(second->ServerState, 5);
    EXPECT_TRUE(second->Running);
    EXPECT_EQ(unshown->ServerState, kNoServerState);
    EXPECT_TRUE(m_view.onUiThread);

    ASSERT_TRUE(m_server.Ok("send-task-state 1 -1"));
    ASSERT_TRUE(
        standin::PumpMessagesUntil([&] { return m_view.taskStateHints == 2; }, kWaitMilliseconds));
    EXPECT_EQ(second->ServerState, kNoServerState);
    EXPECT_FALSE(second->Running);
    EXPECT_EQ(first->ServerState, kNoServerState);
}

// The id is the task's position from 0 in the show, one byte on the wire:
// positions past 127 reach their tasks too.
TEST_F(SessionTest, TaskStatesReachTasksBeyondTheFirst128)
{
    CTask* previous = nullptr;
    std::vector<CTask*> tasks;
    for (int i = 0; i < 300; ++i)
        tasks.push_back(previous = m_document->InsertTask(nullptr, previous));
    m_document->AddView(&m_view);
    ASSERT_TRUE(LogIn());
    int hints = 0;
    for (int position : {199, 255}) {
        SCOPED_TRACE(position);
        CTask* task = tasks[std::size_t(position)];
        ASSERT_TRUE(m_document->SetCurrentTask(0, task));
        ASSERT_TRUE(m_server.Ok("send-task-state " + std::to_string(position) + " 3"));
        ASSERT_TRUE(standin::PumpMessagesUntil([&] { return m_view.taskStateHints == hints + 1; },
                                               kWaitMilliseconds));
        ++hints;
        EXPECT_TRUE(task->Running);
        EXPECT_EQ(task->ServerState, 3);
    }
}

TEST_F(SessionTest, StartStopAndExecuteSendTheirMessagesWhenConnected)
{
    HVXStartStopTask(m_document.get(), "Intro", TRUE);
    HVXStartStopTask(m_document.get(), "Intro", FALSE);
    HVXExecuteCommand(m_document.get(), "Intro", 3);
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{
                                  "Dyrnet - Cannot start task unless connected to an HVX.",
                                  "Dyrnet - Cannot stop task unless connected to an HVX.",
                                  "Dyrnet - Cannot execute command unless connected to an HVX."}));

    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(m_server.Ok("acks on"));
    m_host.Clear();
    HVXStartStopTask(m_document.get(), "Intro", TRUE);
    HVXStartStopTask(m_document.get(), "Intro", FALSE);
    HVXExecuteCommand(m_document.get(), "Intro", 3);
    ASSERT_TRUE(WaitFrames(6));
    EXPECT_EQ(FrameHead(3), "00b000000105" + Hex("Intro"));
    EXPECT_EQ(FrameHead(4), "00b000000005" + Hex("Intro"));
    EXPECT_EQ(FrameHead(5), "01b0000005" + Hex("Intro") + "03000000");
    ASSERT_TRUE(WaitForLine("HVX - Executed Intro line 3")) << "the server's answers come back";
    EXPECT_TRUE(m_host.Has("HVX - Task Intro started"));
    EXPECT_TRUE(m_host.Has("HVX - Task Intro stopped"));
}

TEST_F(SessionTest, TheUploadCarriesTheImageIntactBetweenShowStopAndUtilize)
{
    std::vector<BYTE> image(300000);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<BYTE>(0xF0 + i % 17); // the frame markers among them
    m_document->m_strPathName = "C:\\Shows\\My.Gala.qvs";
    const HVXUploadPauses noPauses{0, 0};

    // Not connected is said, with the reason; no compiled show is left to
    // the caller, which may check the show again instead.
    m_host.Clear();
    EXPECT_EQ(HVXUploadOutcome::NothingToSend, HVXUploadShow(*m_document, noPauses));
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{
                                  "Quivane - Synchronization Failed - not connected to an HVX; "
                                  "the show was not uploaded"}));
    ASSERT_TRUE(LogIn());
    m_host.Clear();
    EXPECT_EQ(HVXUploadOutcome::NothingCompiled, HVXUploadShow(*m_document, noPauses));
    EXPECT_TRUE(m_host.Texts().empty());

    m_document->SetCompiledCopy(image.data(), DWORD(image.size()));
    m_host.Clear();
    HVXUploadShow(*m_document, noPauses);
    ASSERT_TRUE(WaitFrames(6));
    EXPECT_EQ(FrameHead(3), "ff0f000000000000");
    EXPECT_EQ(m_server.Frame(4).length, 16 + 11 + image.size());
    EXPECT_EQ(FrameHead(5), "002000000b000000" + Hex("My.Gala.qvd"));
    EXPECT_EQ(m_server.Command("last-upload"),
              "OK " + Hex("My.Gala.qvd") + " " + std::to_string(image.size()) + " checksum-ok");

    std::uint32_t sum = 0;
    for (BYTE byte : image)
        sum += byte;
    CString progress;
    progress.Format("Dyrnet - Length %8.8X Checksum %8.8X - synchronizing now...",
                    unsigned(image.size()), sum);
    EXPECT_EQ(m_host.Texts(),
              (std::vector<std::string>{"Dyrnet - Stopping show for pending file transfer.",
                                        LPCTSTR(progress), "Quivane - Synchronization Complete"}));
    bool utilizeLine = false;
    for (const LogLine& line : m_host.Lines())
        utilizeLine = utilizeLine || (line.network && line.text == "Sent Utilize Message");
    EXPECT_TRUE(utilizeLine);
}

TEST_F(SessionTest, RequestsOnAClosedConnectionReportTheirFailures)
{
    ASSERT_TRUE(LogIn());
    const std::vector<BYTE> image = {1, 2, 3};
    m_document->SetCompiledCopy(image.data(), DWORD(image.size()));
    // The flag still says connected, as when the server goes just as a request starts.
    m_document->Session->DisconnectFromServer();
    m_document->Connected = TRUE;
    m_host.Clear();
    HVXUploadShow(*m_document, HVXUploadPauses{0, 0});
    HVXStartStopTask(m_document.get(), "Intro", TRUE);
    const std::vector<std::string> texts = m_host.Texts();
    auto starts = [&](std::size_t i, const std::string& prefix) {
        return i < texts.size() && texts[i].rfind(prefix, 0) == 0;
    };
    EXPECT_TRUE(
        starts(1, "Quivane - SHOW STOP CALL: SendServer()\nLast Error:Interface not opened"));
    // A failed send ends the upload: no upload, no utilize, no claim of success.
    EXPECT_TRUE(starts(2, "Quivane - Synchronization Failed - the connection to the server was "
                          "lost; the show was not uploaded"));
    EXPECT_TRUE(starts(3, "Dyrnet - STARTTASK: SendServer()\nLast Error:Interface not opened"));
    EXPECT_EQ(texts.size(), 4u);
    m_document->Connected = FALSE;
}

// Only a cancel ends the upload as canceled; a connection that went ends it
// as failed.
TEST_F(SessionTest, ACancelOrALostConnectionStopsTheUploadBeforeItsNextSend)
{
    ASSERT_TRUE(LogIn());
    const std::vector<BYTE> image = {1, 2, 3};
    m_document->SetCompiledCopy(image.data(), DWORD(image.size()));
    HANDLE cancel = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const struct
    {
        const char* name;
        bool cancel; // the cancel event is set during the first pause
        DWORD pause; // each of the two pauses
        HVXUploadOutcome outcome;
        const char* line;
    } cases[] = {
        {"cancelled", true, 5000, HVXUploadOutcome::Canceled, "Quivane - Synchronization canceled"},
        {"connection gone", false, 300, HVXUploadOutcome::Failed,
         "Quivane - Synchronization Failed - the connection to the server was lost; "
         "the show was not uploaded"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::ResetEvent(cancel);
        m_document->Connected = TRUE;
        m_host.Clear();
        std::thread other([&] {
            ::Sleep(50);
            if (c.cancel)
                ::SetEvent(cancel);
            else
                m_document->Connected = FALSE;
        });
        const DWORD started = ::GetTickCount();
        EXPECT_EQ(c.outcome, HVXUploadShow(*m_document, HVXUploadPauses{c.pause, c.pause, cancel}));
        other.join();
        EXPECT_LT(::GetTickCount() - started, 1000u) << "the pause ends on the cancel";
        EXPECT_EQ(m_host.Texts(),
                  (std::vector<std::string>{"Dyrnet - Stopping show for pending file transfer.",
                                            c.line}));
    }
    m_document->Connected = TRUE;
    ::CloseHandle(cancel);
}

// An edit (the document's MarkModified, the one door of every change of the
// tasks and commands) made on the upload's own thread as it logs a line of
// the synchronize of the held copy: made before the upload's first byte (as
// the show stops, and so during the pause), it takes the compiled copy, no
// byte of the older show is sent and the synchronize asks to check the show
// again (no UI thread takes that request here, so it ends saying that the
// show was not uploaded); made once the upload's bytes are out, it leaves
// them, the upload ends, and its line says which show the server has.
TEST_F(SessionTest, AnEditDuringTheUploadIsSentOrSaidNeverDroppedUnderComplete)
{
    ASSERT_TRUE(LogIn());
    const std::vector<BYTE> image = {1, 2, 3};
    const struct
    {
        const char* name;
        const char* editedAt; // a part of the line at which the edit is made
        std::vector<std::string> lastLines;
        int uploads;
        const char* status;
    } cases[] = {
        {"as the show stops",
         "Stopping show for pending file transfer.",
         {"Quivane - The show was changed before it was sent; it will be checked again.",
          "Quivane - Synchronization Failed - the show could not be checked again; the show was "
          "not uploaded"},
         0,
         "Synchronization failed"},
        {"once the upload's bytes are out",
         "- synchronizing now...",
         {"Quivane - Synchronization Complete - the server has the show as it was when its "
          "upload began; the changes made since were not sent"},
         1,
         "Synchronization complete -- the server has the show as it was when its upload began"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_document->SetCompiledCopy(image.data(), DWORD(image.size()));
        ASSERT_TRUE(m_server.Ok("reset"));
        m_host.Clear();
        m_host.Pauses = HVXUploadPauses{0, 0};
        std::atomic<bool> edited{false};
        m_host.OnLine = [&](const std::string& text) {
            if (text.find(c.editedAt) != std::string::npos && !edited.exchange(true))
                m_document->MarkModified(TRUE, TRUE);
        };
        m_document->OnSynchronize();
        ASSERT_TRUE(standin::PumpMessagesUntil([&] { return !m_document->IsSynchronizing(); },
                                               kWaitMilliseconds));
        m_host.OnLine = nullptr;
        EXPECT_TRUE(edited);
        const std::vector<std::string> texts = m_host.Texts();
        ASSERT_GE(texts.size(), c.lastLines.size());
        EXPECT_EQ(
            std::vector<std::string>(texts.end() - std::ptrdiff_t(c.lastLines.size()), texts.end()),
            c.lastLines);
        EXPECT_EQ(m_host.Status(), c.status);
        EXPECT_TRUE(m_document->IsModified()) << "the edit is kept";
        ASSERT_TRUE(WaitFrames(c.uploads == 0 ? 1 : 3)); // the show stop, the upload, utilize
        int uploads = 0;
        const standin::CStandinControl::Counts counts = m_server.FrameCounts();
        for (std::size_t i = 0; counts.valid && i < counts.frames; ++i)
            uploads += FrameHead(i).rfind("00100000", 0) == 0 ? 1 : 0;
        EXPECT_EQ(c.uploads, uploads) << "the upload of the show as it was before the edit";
    }
}

// The synchronize of the held copy stays pending while its upload runs on
// the session's worker, so that it can check the show again: a Compile
// asked for meanwhile starts no build, whose end would pass for that
// synchronize's check and upload the show a second time beside the first.
TEST_F(SessionTest, ACompileWhileTheHeldCopyIsUploadedStartsNoBuild)
{
    ASSERT_TRUE(LogIn());
    const std::vector<BYTE> image = {1, 2, 3};
    m_document->SetCompiledCopy(image.data(), DWORD(image.size()));
    m_host.Clear();
    m_host.Pauses = HVXUploadPauses{5000, 0};
    m_document->OnSynchronize();
    ASSERT_TRUE(WaitForLine("Dyrnet - Stopping show for pending file transfer."));
    m_document->OnCompile();
    EXPECT_FALSE(m_document->IsCompiling());
    EXPECT_TRUE(m_host.Has("Quivane - The show is being sent to the server; start the build when "
                           "it has been sent."));
    m_document->OnSynchronize(); // cancels the upload
    ASSERT_TRUE(standin::PumpMessagesUntil([&] { return !m_document->IsSynchronizing(); },
                                           kWaitMilliseconds));
    EXPECT_EQ(m_host.Texts().back(), "Quivane - Synchronization canceled");
}

// A disconnect or a cancelled upload leaves the session's cancel set: the
// next upload, in place on a build's thread or on the session's worker,
// still runs to its end.
TEST_F(SessionTest, ACancelLeftFromEarlierDoesNotEndTheNextUpload)
{
    ASSERT_TRUE(LogIn());
    const std::vector<BYTE> image = {1, 2, 3};
    m_document->SetCompiledCopy(image.data(), DWORD(image.size()));
    CHVXSession* session = CHVXSession::Of(*m_document);
    ASSERT_NE(session, nullptr);

    session->CancelUpload();
    EXPECT_EQ(HVXUploadOutcome::Completed, session->RunUpload(HVXUploadPauses{0, 0}));

    session->CancelUpload();
    std::atomic<int> outcome{-1};
    ASSERT_TRUE(session->StartUpload(HVXUploadPauses{0, 0},
                                     [&](HVXUploadOutcome end) { outcome = int(end); }));
    ASSERT_TRUE(standin::PumpMessagesUntil([&] { return outcome != -1; }, kWaitMilliseconds));
    EXPECT_EQ(int(HVXUploadOutcome::Completed), outcome.load());
}

// A Synchronize while the upload on the session's worker still sends
// cancels it. One asked for once the upload has ended, while its worker is
// held just after reporting that end, waits for the worker and uploads the
// show again; it is not refused as an upload that could not start.
TEST_F(SessionTest, ASecondSynchronizeCancelsAnUploadStillSendingAndElseUploadsAgain)
{
    static HANDLE s_releaseOnTimer = nullptr;
    ASSERT_TRUE(LogIn());
    const std::vector<BYTE> image = {1, 2, 3};
    m_document->SetCompiledCopy(image.data(), DWORD(image.size()));
    const std::string synchronizing = "Quivane - Synchronizing with HVX...";
    const std::string skipping = "Quivane - Skipping syntax check - syntax already verified";
    const std::string stopping = "Dyrnet - Stopping show for pending file transfer.";
    // The image's length and the sum of its bytes.
    const std::string sending = "Dyrnet - Length 00000003 Checksum 00000006 - synchronizing now...";
    const std::string uploaded = "Quivane - Synchronization Complete";
    const struct
    {
        const char* name;
        bool stillSending; // else held just after the worker reported its end
        DWORD pause;       // after the show stop
        std::vector<std::string> log;
        const char* status;
    } cases[] = {
        {"the upload still sends",
         true,
         5000,
         {synchronizing, skipping, stopping, "Quivane - Synchronization canceled"},
         "Synchronization canceled"},
        {"the upload's worker reports its end",
         false,
         0,
         {synchronizing, skipping, stopping, sending, uploaded, synchronizing, skipping, stopping,
          sending, uploaded},
         "Synchronization complete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.Clear();
        m_host.Pauses = HVXUploadPauses{c.pause, 0};
        HANDLE held = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        HANDLE release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        std::atomic<bool> holding{false};
        m_host.OnUploadEnded = [&] {
            if (c.stillSending || holding.exchange(true))
                return;
            ::SetEvent(held);
            ::WaitForSingleObject(release, kWaitMilliseconds);
        };
        m_document->OnSynchronize();
        if (c.stillSending) {
            ASSERT_TRUE(WaitForLine(stopping));
        } else {
            ASSERT_TRUE(standin::PumpMessagesUntil(
                [&] { return ::WaitForSingleObject(held, 0) == WAIT_OBJECT_0; },
                kWaitMilliseconds));
        }
        // Fires only when the UI thread next dispatches: inside the second
        // synchronize's wait for the worker, if it waits.
        s_releaseOnTimer = release;
        const UINT_PTR timer = ::SetTimer(
            nullptr, 0, 1, [](HWND, UINT, UINT_PTR, DWORD) { ::SetEvent(s_releaseOnTimer); });

        m_document->OnSynchronize();
        ::SetEvent(release); // the worker never outlives the test
        const std::string last = c.log.back();
        const int ends = int(std::count(c.log.begin(), c.log.end(), last));
        EXPECT_TRUE(standin::PumpMessagesUntil(
            [&] { return m_host.Count(last) >= ends && !m_document->IsSynchronizing(); },
            kWaitMilliseconds));
        ::KillTimer(nullptr, timer);
        m_document->Session->EndRequests();
        EXPECT_EQ(m_host.Texts(), c.log);
        EXPECT_EQ(m_host.Status(), c.status);
        m_host.OnUploadEnded = nullptr;
        ::CloseHandle(held);
        ::CloseHandle(release);
    }
}

// ReceiveMessage on a bare connection: what reaches the handler, frame by frame.
TEST(HVXConnectionReceive, LoginRepliesAreUnwrappedOnlyWhenAskedAndShortFramesDropped)
{
    standin::CStandinControl server;
    ASSERT_TRUE(server.Start()) << server.Error();
    HVXConnection link;
    ASSERT_TRUE(link.Connect(server.DataPort(), "127.0.0.1")) << LPCTSTR(link.GetLastErrorText());
    const struct
    {
        BYTE unwrap;
        const char* payload;
        bool handedOut;
        int code;
        int length;
    } cases[] = {
        {0, "ebffffff01", true, DYRNET_BINARY, 5},
        {1, "ebffffff01aa", true, HVX_LOGIN_REPLY_CODE, 2},
        {1, "ebffffff", false, 0, 0},
        {1, "010203", false, 0, 0},
        {1, "01000000", true, DYRNET_BINARY, 4},
    };
    BYTE buffer[64];
    int length = sizeof buffer;
    int code = 0;
    ASSERT_TRUE(standin::PumpMessagesUntil(
        [&] { return (length = sizeof buffer, link.ReceiveMessage(buffer, length, code)); },
        kWaitMilliseconds));
    ASSERT_EQ(code, DYRNET_EVENT_CONNECTED);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        link.loginReplyUnwrap = c.unwrap;
        ASSERT_TRUE(server.Ok(std::string("send-binary ") + c.payload));
        // A marker frame behind each case shows when the case's frame was taken.
        ASSERT_TRUE(server.Ok("send-binary 7f000000"));
        std::vector<std::pair<int, int>> taken;
        ASSERT_TRUE(standin::PumpMessagesUntil(
            [&] {
                length = sizeof buffer;
                if (!link.ReceiveMessage(buffer, length, code))
                    return false;
                if (length == 4 && HVXReadWord(buffer) == 0x7f)
                    return true;
                taken.emplace_back(code, length);
                return false;
            },
            kWaitMilliseconds));
        if (!c.handedOut) {
            EXPECT_TRUE(taken.empty());
            continue;
        }
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].first, c.code);
        EXPECT_EQ(taken[0].second, c.length);
    }
}

} // namespace
