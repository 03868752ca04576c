#include "serverlink/HVXSession.h"

#include <cstdlib>
#include <string>

#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "framework/threads/SingleLock.h"
#include "framework/threads/WinThread.h"
#include "serverlink/HVXLoginPrompt.h"
#include "serverlink/ReceiveThread.h"

namespace {

constexpr char kLoggingIn[] = "Logging in...";
constexpr char kCouldNotLogIn[] = "Could not log in!";
constexpr char kClosedByServer[] = "Connection Closed by HVX";
constexpr char kClosedByUser[] = "Connection Closed by User";
constexpr char kLoginDenied[] = "Logged Denied - Invalid Username/Password";
constexpr char kLoggedIn[] = "Logged in as Administrator";
constexpr char kConnectFailed[] = "Error connecting to HVX - ";
constexpr char kUtilizeFailed[] = "UTILIZE: SendServer()\nLast Error:";
constexpr char kUtilizeSent[] = "Sent Utilize Message";
constexpr char kEventSummary[] = "Message [Type 0x%x] [BufferLen %d]";
constexpr int kTypeWordSize = 4;

// The port text as a number; 0, which the transport refuses with its own
// line, for anything but 1 to 5 decimal digits.
int ParsePortText(const CString& text)
{
    constexpr int kMostPortDigits = 5;
    const int length = text.GetLength();
    if (length == 0 || length > kMostPortDigits)
        return 0;
    int port = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        port = port * 10 + (text[i] - '0');
    }
    return port;
}

// The sessions by document, for the receive thread that starts before the
// document holds its session.
CCriticalSection g_sessionsLock;
std::map<const CQuivaneDoc*, CHVXSession*> g_sessions;

} // namespace

CHVXSession::CHVXSession(CQuivaneDoc& document)
    : m_document(document), m_connection(std::make_unique<HVXConnection>())
{
    m_connection->loginReplyUnwrap = 1;
    m_connection->SetUiCallback([this] { m_document.UpdateAllViews(nullptr, kHintTaskState); });
    CSingleLock lock(&g_sessionsLock, TRUE);
    g_sessions[&document] = this;
}

CHVXSession::~CHVXSession()
{
    EndRequests();
    {
        CSingleLock lock(&g_sessionsLock, TRUE);
        g_sessions.erase(&m_document);
    }
    m_connection->SetUiCallback(nullptr);
    m_connection.reset();
}

CHVXSession* CHVXSession::Of(CQuivaneDoc& document)
{
    return dynamic_cast<CHVXSession*>(document.Session.get());
}

HANDLE CHVXSession::EventOf(const CQuivaneDoc* document)
{
    CSingleLock lock(&g_sessionsLock, TRUE);
    const auto found = g_sessions.find(document);
    return found == g_sessions.end() ? nullptr
                                     : found->second->m_connection->GetEvent(kHVXClientConnection);
}

void CHVXSession::Log(LPCTSTR source, const CString& text, BOOL network)
{
    m_document.AddLogLine(source, text, network);
}

int CHVXSession::ConnectToServer()
{
    HVXLoginPrompt* prompt = HVXLoginPrompt::Current();
    CString user = m_document.UserName;
    CString password;
    if (prompt == nullptr || !prompt->Ask(m_document, user, password))
        return 1;
    m_document.UserName = user;
    m_document.Password = password;
    const int port = ParsePortText(m_document.DyrnetPort);
    if (!m_connection->Connect(port, m_document.DyrnetIPAddress)) {
        Log(kQuivaneLogSource, CString(kConnectFailed) + m_connection->GetLastErrorText());
        return 1;
    }
    m_document.SessionAddress = m_document.ConfiguredServerAddress();
    m_document.Connected = FALSE;
    m_document.LoggedIn = FALSE;
    m_document.ConnectRequested = TRUE;
    return 1;
}

void CHVXSession::DisconnectFromServer()
{
    CancelUpload();
    CloseConnection();
}

// An upload running is not canceled here: it finds the connection gone at
// its next step and ends as failed.
void CHVXSession::CloseConnection()
{
    m_document.Connected = FALSE;
    m_document.LoggedIn = FALSE;
    m_document.LoginPending = FALSE;
    m_document.ConnectRequested = FALSE;
    m_connection->Close();
    ForgetTaskStates();
    Log(kHVXLogSource, kClosedByUser);
}

// A server the program no longer hears runs nothing that the views may show.
void CHVXSession::ForgetTaskStates()
{
    {
        CSingleLock tasksLock(&m_document.CurrentTasksLock, TRUE);
        for (CTask* task : m_document.CurrentTasks) {
            if (task == nullptr)
                continue;
            task->ServerState = kHVXNoTaskState;
            task->Running = FALSE;
        }
    }
    // The views belong to the UI thread, and a disconnect may run on the receive thread.
    m_connection->PostUiCallback();
}

int CHVXSession::Utilize(const CString& fileName)
{
    const HVXBytes message = BuildUtilizeMessage(
        std::string_view(fileName, static_cast<std::size_t>(fileName.GetLength())));
    if (!m_connection->SendServer(message)) {
        Log(kQuivaneLogSource, CString(kUtilizeFailed) + m_connection->GetLastErrorText());
        return 0;
    }
    Log(kDyrnetLogSource, kUtilizeSent, TRUE);
    return 1;
}

void CHVXSession::OnServerEvent(int)
{
    BYTE* buffer = m_document.ReceiveBuffer.get();
    if (buffer == nullptr)
        return;
    int length = kReceiveBufferSize;
    int code = DYRNET_EVENT_NONE;
    if (!m_connection->ReceiveMessage(buffer, length, code))
        return;
    // A connect that failed logs its one line, as when Init refuses at once.
    if (code == DYRNET_EVENT_CONNECT_FAILED) {
        OnConnectFailed();
        return;
    }
    switch (code) {
    case DYRNET_EVENT_CONNECTED:
        OnConnected();
        break;
    case DYRNET_EVENT_CLOSED:
        OnClosed();
        break;
    case HVX_LOGIN_REPLY_CODE:
        OnLoginReply(buffer);
        break;
    case DYRNET_BINARY:
        if (length < kTypeWordSize)
            return;
        if (m_document.LoggedIn)
            OnServerMessage(buffer, length);
        break;
    default:
        break;
    }
    CString summary;
    summary.Format(kEventSummary, static_cast<unsigned>(code), length);
    Log(kDyrnetLogSource, summary, TRUE);
}

void CHVXSession::OnConnected()
{
    m_document.Connected = TRUE;
    m_document.LoggedIn = FALSE;
    m_document.ConnectRequested = FALSE;
    Log(kHVXLogSource, kLoggingIn);
    if (!m_connection->SendLogin(kHVXLoginKind, m_document.UserName, m_document.Password)) {
        Log(kHVXLogSource, kCouldNotLogIn);
        DisconnectFromServer();
        return;
    }
    m_document.LoginPending = TRUE;
}

void CHVXSession::OnConnectFailed()
{
    const CString reason = m_connection->GetLastErrorText();
    m_connection->Close();
    m_document.Connected = FALSE;
    m_document.LoggedIn = FALSE;
    m_document.ConnectRequested = FALSE;
    ForgetTaskStates();
    Log(kQuivaneLogSource, CString(kConnectFailed) + reason);
}

void CHVXSession::OnClosed()
{
    Log(kHVXLogSource, kClosedByServer);
    // The user canceled nothing: an upload running ends as failed.
    CloseConnection();
}

// ReceiveMessage hands out a login reply only with its result byte.
void CHVXSession::OnLoginReply(const BYTE* reply)
{
    m_document.LoginPending = FALSE;
    if (reply[0] == 0) {
        m_document.LoggedIn = FALSE;
        Log(kHVXLogSource, kLoginDenied);
        DisconnectFromServer();
        return;
    }
    m_document.LoggedIn = TRUE;
    Log(kHVXLogSource, kLoggedIn);
    m_connection->SendServer(BuildMsgA003());
    m_connection->SendServer(BuildMsgE000());
}

void CHVXSession::OnServerMessage(const BYTE* message, int length)
{
    const auto size = static_cast<std::size_t>(length);
    switch (HVXReadWord(message)) {
    case HVX_LOG_TEXT: {
        std::string text;
        if (ReadLogText(message, size, text))
            Log(kHVXLogSource, CString(text.c_str()));
        break;
    }
    case HVX_TASK_STATE: {
        int taskId = 0;
        int state = kHVXNoTaskState;
        if (ReadTaskState(message, size, taskId, state))
            ApplyTaskState(taskId, state);
        break;
    }
    default:
        // HVX_STATUS goes to the Log bar, which takes nothing from it.
        break;
    }
}

void CHVXSession::ApplyTaskState(int taskId, int state)
{
    int updates = 0;
    {
        CSingleLock tasksLock(&m_document.CurrentTasksLock, TRUE);
        // A state read just before a disconnect is not applied after it.
        if (!m_document.LoggedIn)
            return;
        CSingleLock idsLock(&m_monitorLock, TRUE);
        for (CTask* task : m_document.CurrentTasks) {
            if (task == nullptr)
                continue;
            const auto found = m_monitorIds.find(task);
            if (found == m_monitorIds.end() || found->second != taskId)
                continue;
            task->ServerState = state;
            task->Running = state != kHVXNoTaskState;
            ++updates;
        }
    }
    // The views belong to the UI thread: the connection's window runs the update there.
    for (int i = 0; i < updates; ++i)
        m_connection->PostUiCallback();
}

int CHVXSession::PositionOf(const CTask* task) const
{
    int position = 0;
    for (CTask* each = m_document.GetFirstTask(); each != nullptr;
         each = m_document.GetNextTask(each), ++position) {
        if (each == task)
            return position;
    }
    return -1;
}

int CHVXSession::RequestTaskMonitor(const CString&, CTask* task, BOOL)
{
    const int position = PositionOf(task);
    // Read before the ids' lock: the receive thread takes the two the other way round.
    const CTask* shown[] = {m_document.GetCurrentTask(0), m_document.GetCurrentTask(1)};
    CSingleLock lock(&m_monitorLock, TRUE);
    for (auto it = m_monitorIds.begin(); it != m_monitorIds.end();) {
        const bool current = it->first == shown[0] || it->first == shown[1];
        it = current ? std::next(it) : m_monitorIds.erase(it);
    }
    if (position >= 0)
        m_monitorIds[task] = position;
    return 0;
}

std::unique_ptr<DocumentSession> MakeHVXSession(CQuivaneDoc& document)
{
    auto session = std::make_unique<CHVXSession>(document);
    document.QuitEvent.ResetEvent();
    document.ReceiveThread.reset(AfxBeginThread(ReceiveThreadProc, &document));
    return session;
}

void InstallHVXSessions()
{
    InstallDocumentSessionFactory(&MakeHVXSession);
}

HVXUploadOutcome CHVXSession::RunUpload(const HVXUploadPauses& pauses)
{
    // A cancel left from an earlier upload or disconnect must not end this
    // one before it starts; the build that calls this has checked its own.
    m_uploadCancel.ResetEvent();
    return RunCancellableUpload(pauses);
}

HVXUploadOutcome CHVXSession::RunCancellableUpload(const HVXUploadPauses& pauses)
{
    ++m_uploadsRunning;
    HVXUploadPauses cancellable = pauses;
    cancellable.cancelEvent = m_uploadCancel;
    HVXUploadOutcome outcome = HVXUploadOutcome::Failed;
    try {
        outcome = HVXUploadShow(m_document, cancellable);
    } catch (...) {
        m_document.AddLogLine(kQuivaneLogSource, kUploadFailedLine);
    }
    --m_uploadsRunning;
    return outcome;
}

BOOL CHVXSession::StartUpload(const HVXUploadPauses& pauses, UploadFinished finished)
{
    ReleaseEndedUploadThread();
    if (m_uploadThread || m_uploadsRunning > 0)
        return FALSE;
    // A cancel meant for an earlier upload does not stop this one.
    m_uploadCancel.ResetEvent();
    m_threadPauses = pauses;
    m_threadFinished = std::move(finished);
    // Counted before the thread runs, so the upload shows as running at once.
    ++m_uploadsRunning;
    CWinThread* thread = AfxBeginThread(UploadThreadProc, this);
    if (thread == nullptr) {
        --m_uploadsRunning;
        return FALSE;
    }
    m_uploadThread.reset(thread);
    return TRUE;
}

UINT CHVXSession::UploadThreadProc(LPVOID parameter)
{
    auto* session = static_cast<CHVXSession*>(parameter);
    const HVXUploadOutcome outcome = session->RunCancellableUpload(session->m_threadPauses);
    --session->m_uploadsRunning;
    if (session->m_threadFinished) {
        try {
            session->m_threadFinished(outcome);
        } catch (...) {
            // The report of the end is all that is lost.
        }
    }
    return 0;
}

BOOL CHVXSession::IsUploading() const
{
    return m_uploadsRunning > 0;
}

void CHVXSession::CancelUpload()
{
    m_uploadCancel.SetEvent();
}

// The worker has sent all and only reports its end: the show's counted wait
// keeps a close of the show, and a build, from starting inside it. A worker
// that a wait further out holds is left to that wait.
void CHVXSession::WaitForEndingUpload()
{
    if (m_document.IsWaitingForWorker())
        return;
    ReleaseEndedUploadThread();
    if (!m_uploadThread || m_uploadsRunning > 0)
        return;
    if (m_document.WaitForWorker(*m_uploadThread, kCancelCompileTimeout, ShowWorker::Upload) ==
        WAIT_OBJECT_0)
        m_uploadThread.reset();
}

// The worker's pauses end on the cancel at once; a send in progress is
// let finish, so the wait is for as long as the worker needs. It is the
// show's counted wait: no close of the show, and no build, starts inside it.
void CHVXSession::EndRequests()
{
    CancelUpload();
    if (!m_uploadThread)
        return;
    m_document.WaitForWorker(*m_uploadThread, INFINITE, ShowWorker::Upload);
    m_uploadThread.reset();
}

void CHVXSession::ReleaseEndedUploadThread()
{
    if (m_uploadThread && ::WaitForSingleObject(*m_uploadThread, 0) != WAIT_TIMEOUT &&
        !m_document.IsWaitingForWorker())
        m_uploadThread.reset();
}
