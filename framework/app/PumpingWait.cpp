#include "framework/app/PumpingWait.h"

#include "framework/app/MessageBox.h"
#include "framework/app/WinApp.h"

#include <optional>

namespace {

void Dispatch(MSG& msg)
{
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

// One wait as it goes: its handles, its deadline and a WM_QUIT taken meanwhile.
class CPumpingWait
{
public:
    CPumpingWait(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds)
        : m_nCount(nCount), m_pHandles(pHandles), m_dwMilliseconds(dwMilliseconds),
          m_deadline(::GetTickCount64() + dwMilliseconds)
    {
    }

    DWORD Run();
    // The quit is the caller's loop's to end on, once the wait is over.
    void PassOnQuit() const
    {
        if (m_quit)
            ::PostQuitMessage(m_exitCode);
    }

private:
    DWORD Remaining() const;
    DWORD WaitForWakeUp() const;
    std::optional<DWORD> Pump();
    std::optional<DWORD> Ended() const;
    bool DispatchOne();

    DWORD m_nCount;
    const HANDLE* m_pHandles;
    DWORD m_dwMilliseconds;
    ULONGLONG m_deadline;
    bool m_quit = false;
    int m_exitCode = 0;
};

DWORD CPumpingWait::Run()
{
    for (;;) {
        const DWORD result = WaitForWakeUp();
        if (result != WAIT_OBJECT_0 + m_nCount)
            return result;
        if (const std::optional<DWORD> ended = Pump())
            return *ended;
    }
}

DWORD CPumpingWait::Remaining() const
{
    if (m_dwMilliseconds == INFINITE)
        return INFINITE;
    const ULONGLONG now = ::GetTickCount64();
    return now >= m_deadline ? 0 : static_cast<DWORD>(m_deadline - now);
}

// After WM_QUIT the rest of the queue waits for the caller; only sent
// messages are still answered.
DWORD CPumpingWait::WaitForWakeUp() const
{
    return ::MsgWaitForMultipleObjectsEx(m_nCount, m_pHandles, Remaining(),
                                         m_quit ? QS_SENDMESSAGE : QS_ALLINPUT,
                                         m_quit ? 0 : MWMO_INPUTAVAILABLE);
}

// Handles the queue one message at a time and looks at the handles and the
// deadline after each: a timer slower than its period, or a worker posting
// faster than this thread handles, keeps the queue from ever being empty.
std::optional<DWORD> CPumpingWait::Pump()
{
    if (m_quit) {
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        return Ended();
    }
    while (DispatchOne()) {
        if (const std::optional<DWORD> ended = Ended())
            return ended;
    }
    return Ended();
}

// What the wait returns once it is over (a signalled handle first, then the
// deadline), or nothing while it goes on.
std::optional<DWORD> CPumpingWait::Ended() const
{
    if (m_nCount > 0) {
        const DWORD polled = ::WaitForMultipleObjects(m_nCount, m_pHandles, FALSE, 0);
        if (polled != WAIT_TIMEOUT)
            return polled;
    }
    if (Remaining() == 0)
        return WAIT_TIMEOUT;
    return std::nullopt;
}

// False when the queue is empty, or on WM_QUIT, which ends the dispatching.
bool CPumpingWait::DispatchOne()
{
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (msg.message == WM_QUIT) {
        m_quit = true;
        m_exitCode = static_cast<int>(msg.wParam);
        return false;
    }
    Dispatch(msg);
    return true;
}

} // namespace

DWORD AfxPumpingWaitMultiple(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds)
{
    CPumpingWait wait(nCount, pHandles, dwMilliseconds);
    const DWORD result = wait.Run();
    wait.PassOnQuit();
    return result;
}

DWORD AfxPumpingWait(HANDLE hObject, DWORD dwMilliseconds)
{
    return AfxPumpingWaitMultiple(1, &hObject, dwMilliseconds);
}
