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
#include "serverlink/HVXConnection.h"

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

    // The session of a document, or null when it has none of this kind.
    static CHVXSession* Of(CQuivaneDoc& document);
    // The event the receive thread waits on for the document; null when the
    // document has no session.
    static HANDLE EventOf(const CQuivaneDoc* document);

private:
    void OnConnected();
    void OnClosed();
    void OnLoginReply(const BYTE* reply);
    void OnServerMessage(const BYTE* message, int length);
    void ApplyTaskState(int taskId, int state);
    int PositionOf(const CTask* task) const;
    void Log(LPCTSTR source, const CString& text, BOOL network = FALSE);

    CQuivaneDoc& m_document;
    std::unique_ptr<HVXConnection> m_connection;
    // Task ids by task, written on the UI thread, read on the receive thread.
    CCriticalSection m_monitorLock;
    std::map<const CTask*, int> m_monitorIds;
};

// The session factory of the documents: a connection with the login-reply
// unwrapping on, and the receive thread started.
std::unique_ptr<DocumentSession> MakeHVXSession(CQuivaneDoc& document);
// Installs MakeHVXSession for the documents made from now on.
void InstallHVXSessions();
