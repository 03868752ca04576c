// The requests the editor sends a logged-in show server: the upload of a
// compiled show (with the show stop before it and the utilize message after
// it), starting and stopping a task, and executing one command. They report
// progress and failures as the document's log lines and wait for no answer.
// The main frame resolves the document (the active one) and calls these.
#pragma once

// Windows Sockets must come before the rest of the Windows headers.
#include <winsock2.h>

#include "document/DocumentHost.h"
#include "framework/core/String.h"

#include <windows.h>

class CQuivaneDoc;

// The server needs time to stop the show and to store the upload. The pauses
// end early when the cancel event (manual-reset, may be null) is signalled.
struct HVXUploadPauses
{
    DWORD afterShowStop = 2000;
    DWORD afterUpload = 3000;
    HANDLE cancelEvent = nullptr;
};

// Every outcome but NothingCompiled logs a line that says what reached the
// server; Failed sends no utilize message; HVXUploadShow never gives Started.
using HVXUploadOutcome = UploadOutcome;

inline constexpr char kUploadFailedLine[] = "Synchronization Failed - the show was not uploaded";
inline constexpr char kUploadNotConnectedLine[] =
    "Synchronization Failed - not connected to an HVX; the show was not uploaded";
inline constexpr char kUploadCanceledLine[] = "Synchronization canceled";
// The show was changed after the upload's first byte: the edit is kept, and
// the show stays changed, but the server has the show without it.
inline constexpr char kUploadOlderShowLine[] =
    "Synchronization Complete - the server has the show as it was when its upload began; the "
    "changes made since were not sent";
inline constexpr char kUploadConnectionLostLine[] =
    "Synchronization Failed - the connection to the server was lost; the show was not uploaded";
inline constexpr char kUploadConnectionLostSentLine[] =
    "Synchronization Failed - the connection to the server was lost; the show may not have been "
    "uploaded";

// Uploads the document's compiled copy: show stop, pause, upload, pause,
// utilize. Not connected sends nothing and says so; no compiled copy, at the
// start or when the copy is taken right before the upload's first byte,
// sends nothing more and leaves the saying to the caller (NothingCompiled).
// A show changed after the copy was taken ends as CompletedOlderShow.
// A send that fails, or a connection that went, ends it before the next send
// as Failed with a line that says the connection was lost (and whether the
// show's bytes had gone out); only the cancel event (what the user asked
// for) ends it as Canceled with the cancel line.
HVXUploadOutcome HVXUploadShow(CQuivaneDoc& document, const HVXUploadPauses& pauses = {});
// Null document: nothing. Not connected: the not-connected line.
void HVXStartStopTask(CQuivaneDoc* document, const CString& taskName, BOOL start);
void HVXExecuteCommand(CQuivaneDoc* document, const CString& taskName, int commandIndex);
