// The requests the editor sends a logged-in show server: the upload of a
// compiled show (with the show stop before it and the utilize message after
// it), starting and stopping a task, and executing one command. They report
// progress and failures as the document's log lines and wait for no answer.
// The main frame resolves the document (the active one) and calls these.
#pragma once

// Windows Sockets must come before the rest of the Windows headers.
#include <winsock2.h>

#include "framework/core/String.h"

#include <windows.h>

class CQuivaneDoc;

// The server needs time to stop the show and to store the upload.
struct HVXUploadPauses
{
    DWORD afterShowStop = 2000;
    DWORD afterUpload = 3000;
};

// Uploads the document's compiled copy; nothing, and no line, unless the
// document is connected and holds a compiled copy.
void HVXUploadShow(CQuivaneDoc& document, const HVXUploadPauses& pauses = {});
// Null document: nothing. Not connected: the not-connected line.
void HVXStartStopTask(CQuivaneDoc* document, const CString& taskName, BOOL start);
void HVXExecuteCommand(CQuivaneDoc* document, const CString& taskName, int commandIndex);
