/*
 * Turns signals on a document's connection event into handled server events until the quit event
 * is signalled.
 */
#include "serverlink/ReceiveThread.h"

#include "document/QuivaneDoc.h"
#include "serverlink/HVXConnection.h"
#include "serverlink/HVXSession.h"

UINT ReceiveThreadProc(LPVOID parameter)
{
    auto* document = static_cast<CQuivaneDoc*>(parameter);
    const HANDLE connectionEvent = CHVXSession::EventOf(document);
    const HANDLE quit = document->QuitEvent;
    // Quit comes first because the wait reports the lowest signalled index, so quitting wins when
    // both are signalled.
    const HANDLE handles[] = {quit, connectionEvent};
    const DWORD count = connectionEvent != nullptr ? 2 : 1;
    for (;;) {
        const DWORD woken = ::WaitForMultipleObjects(count, handles, FALSE, INFINITE);
        if (woken != WAIT_OBJECT_0 + 1)
            return 0;
        document->OnServerEvent(kHVXClientConnection);
    }
}
