// Waiting of the UI thread for a worker thread or an event. The wait keeps
// dispatching the thread's messages, so a worker that sends a message to a
// window of the UI thread meanwhile cannot deadlock against it.
#pragma once

#include <windows.h>

// Waits until one of the handles is signalled or the time is up, however busy
// the thread's queue is meanwhile. Returns WAIT_OBJECT_0 + index, WAIT_TIMEOUT
// or WAIT_FAILED. A WM_QUIT seen while waiting is posted again once the wait
// ends.
DWORD AfxPumpingWaitMultiple(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds);
DWORD AfxPumpingWait(HANDLE hObject, DWORD dwMilliseconds);
