// ReceiveThreadProc: the body of a document's receive thread. It waits for
// the connection's event or the document's quit event; each wake-up of the
// connection handles one event through CQuivaneDoc::OnServerEvent, and the
// quit event ends the thread with 0.
#pragma once

// Windows Sockets must come before the rest of the Windows headers.
#include <winsock2.h>

#include <windows.h>

UINT ReceiveThreadProc(LPVOID document);
