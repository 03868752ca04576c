#include "framework/app/PumpingWait.h"

#include "framework/app/MessageBox.h"
#include "framework/app/WinApp.h"

namespace {

// Dispatches what is queued; returns false (with the exit code) on WM_QUIT.
bool DispatchQueued(int* exitCode)
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            *exitCode = static_cast<int>(msg.wParam);
            return false;
        }
        try {
            CWinApp* app = AfxGetApp();
            if (app == nullptr || !app->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        } catch (...) {
            AfxReportCurrentException();
        }
    }
    return true;
}

DWORD Remaining(ULONGLONG deadline, DWORD dwMilliseconds)
{
    if (dwMilliseconds == INFINITE)
        return INFINITE;
    const ULONGLONG now = ::GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

} // namespace

DWORD AfxPumpingWaitMultiple(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds)
{
    const ULONGLONG deadline = ::GetTickCount64() + dwMilliseconds;
    bool quit = false;
    int exitCode = 0;
    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        // After WM_QUIT the rest of the queue waits for the caller; only sent
        // messages are still answered.
        result = ::MsgWaitForMultipleObjectsEx(
            nCount, pHandles, Remaining(deadline, dwMilliseconds),
            quit ? QS_SENDMESSAGE : QS_ALLINPUT, quit ? 0 : MWMO_INPUTAVAILABLE);
        if (result != WAIT_OBJECT_0 + nCount)
            break;
        if (quit) {
            MSG msg;
            ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        } else if (!DispatchQueued(&exitCode)) {
            quit = true;
        }
        if (Remaining(deadline, dwMilliseconds) == 0) {
            result = ::WaitForMultipleObjects(nCount, pHandles, FALSE, 0);
            break;
        }
    }
    if (quit)
        ::PostQuitMessage(exitCode);
    return result;
}

DWORD AfxPumpingWait(HANDLE hObject, DWORD dwMilliseconds)
{
    return AfxPumpingWaitMultiple(1, &hObject, dwMilliseconds);
}
