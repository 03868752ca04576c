// CHVXSession: the show-server session of one document. It owns the
// document's HVXConnection, handles every event the receive thread takes from
// it (login, log text, task states, close) and keeps the document's session
// flags. The server link installs it for every new document with
// InstallHVXSessions.
#pragma once

// Windows Sockets must come before the rest of the Windows headers.
#include <winsock2.h>

#include "document/DocumentSession.h"
#include "framework/threads/CriticalSection.h"
#include "framework/threads/Event.h"
#include "framework/threads/WinThread.h"
#include "serverlink/HVXConnection.h"
#include "serverlink/HVXRequests.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>

class CQuivaneDoc;
class CTask;

// Log sources and texts of the session.
inline constexpr char kHVXLogSource[] = "HVX";
inline constexpr char kDyrnetLogSource[] = "Dyrnet";
inline constexpr char kQuivaneLogSource[] = "Quivane";

class CHVXSession : public DocumentSession
{
public:
    explicit CHVXSession(CQuivaneDoc& document);
    // The receive thread has ended: closes and frees the connection.
    ~CHVXSession() override;
    CHVXSession(const CHVXSession&) = delete;
    CHVXSession& operator=(const CHVXSession&) = delete;

    int ConnectToServer() override;
    void DisconnectFromServer() override;
    int Utilize(const CString& fileName) override;
    void OnServerEvent(int slot) override;
    // Sends nothing; remembers the task's id (its position in the show) so
    // that task states the server reports reach it.
    int RequestTaskMonitor(const CString& name, CTask* task, BOOL monitor) override;

    HVXConnection& Connection() { return *m_connection; }

    // The upload of the compiled copy, cancelled by CancelUpload, by a
    // disconnect and by EndRequests. RunUpload runs it on the calling
    // worker; StartUpload on a worker of the session (FALSE, and nothing
    // done, while an upload runs), calling finished there at its end. Each
    // starts with the cancel of an earlier upload cleared.
    using UploadFinished = std::function<void(HVXUploadOutcome)>;
    HVXUploadOutcome RunUpload(const HVXUploadPauses& pauses);
    BOOL StartUpload(const HVXUploadPauses& pauses, UploadFinished finished);
    BOOL IsUploading() const override;
    void CancelUpload() override;
    void WaitForEndingUpload() override;
    void EndRequests() override;

    // The session of a document, or null when it has none of this kind.
    static CHVXSession* Of(CQuivaneDoc& document);
    // The event the receive thread waits on for the document; null when the
    // document has no session.
    static HANDLE EventOf(const CQuivaneDoc* document);

private:
    void OnConnected();
    void OnConnectFailed();
    void OnClosed();
    void CloseConnection();
    void OnLoginReply(const BYTE* reply);
    void OnServerMessage(const BYTE* message, int length);
    void ApplyTaskState(int taskId, int state);
    // Every task's state is unknown again, and the views are told.
    void ForgetTaskStates();
    int PositionOf(const CTask* task) const;
    void Log(LPCTSTR source, const CString& text, BOOL network = FALSE);

    static UINT UploadThreadProc(LPVOID session);
    HVXUploadOutcome RunCancellableUpload(const HVXUploadPauses& pauses);
    // Never while the UI thread waits for a worker of the show: that wait may
    // be for this thread, and its handle is not released under it.
    void ReleaseEndedUploadThread();

    CQuivaneDoc& m_document;
    std::unique_ptr<HVXConnection> m_connection;
    // Manual-reset: stays signalled until the next upload starts.
    CEvent m_uploadCancel{FALSE, TRUE};
    std::atomic<int> m_uploadsRunning{0};
    std::unique_ptr<CWinThread> m_uploadThread;
    HVXUploadPauses m_threadPauses;
    UploadFinished m_threadFinished;
    // Task ids by task, written on the UI thread, read on the receive thread.
    CCriticalSection m_monitorLock;
    std::map<const CTask*, int> m_monitorIds;
};

// The session factory of the documents: a connection with the login-reply
// unwrapping on, and the receive thread started.
std::unique_ptr<DocumentSession> MakeHVXSession(CQuivaneDoc& document);
// Installs MakeHVXSession for the documents made from now on.
void InstallHVXSessions();
