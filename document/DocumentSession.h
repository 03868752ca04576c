// DocumentSession: the show-server session of one document, which the server
// link supplies. It owns the connection; the document owns the receive
// thread's quit event, thread object and receive buffer, and ends the thread
// before it deletes the session. Without a session factory, or when the
// factory makes none, the document works without a server session.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <memory>

class CQuivaneDoc;
class CTask;

class DocumentSession
{
public:
    // Closes and frees the connection; runs after the receive thread has ended.
    virtual ~DocumentSession() = default;

    // Asks for the login and opens the connection; 1.
    virtual int ConnectToServer() = 0;
    // Ends the session; from the UI or the receive thread.
    virtual void DisconnectFromServer() = 0;
    // Sends the utilize message for the compiled file; 1, or 0 when it could not be sent.
    virtual int Utilize(const CString& fileName) = 0;
    // Takes and handles one event of the connection; on the receive thread only.
    virtual void OnServerEvent(int slot) = 0;
    // Would ask the server to report the task's state; sends nothing by default.
    virtual int RequestTaskMonitor(const CString& name, CTask* task, BOOL monitor);
    // An upload of the compiled copy is under way.
    virtual BOOL IsUploading() const { return FALSE; }
    // Asks a running upload to stop before its next send; from any thread.
    virtual void CancelUpload() {}
    // Waits, no longer than a cancelled build is waited for, for a worker
    // whose upload has ended but which still reports its end, so that the
    // next upload can start; on the UI thread, outside any wait for a worker.
    virtual void WaitForEndingUpload() {}
    // Cancels a running upload and waits for the session's own workers to
    // end; on the UI thread, before the show's frames go.
    virtual void EndRequests() {}
};

// Makes the session of a new document: its connection, with the login-reply
// unwrapping on, and the receive thread, stored in the document's
// ReceiveThread after its QuitEvent was reset. Null when no connection can
// be made. Called from the document's constructor, whose other fields are set.
using DocumentSessionFactory = std::unique_ptr<DocumentSession> (*)(CQuivaneDoc& document);

// Installs the factory for the documents made from then on (null: none) and
// returns the one it replaces. Done at start-up, before the first document.
DocumentSessionFactory InstallDocumentSessionFactory(DocumentSessionFactory factory);
// The installed factory, or null.
DocumentSessionFactory CurrentDocumentSessionFactory();
