#include "framework/app/PumpingWait.h"

#include "framework/app/MessageBox.h"
#include "framework/app/WinApp.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// The innermost input block of the thread, for its hooks, which get no
// pointer of their own.
thread_local CUserInputBlock* t_pInputBlock = nullptr;

// Keys, buttons, the wheel and the pointer's moves. The hover and leave
// notices that a window asked for are not the user's actions: a bar whose
// hot button the pointer left during a wait must still hear of it.
bool IsUserInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

GUITHREADINFO ThreadGuiInfo()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &info))
        info.flags = 0;
    return info;
}

void ShowWaitCursor()
{
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
}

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

// The innermost outline of a tracking loop of the thread.
thread_local CTrackingOutline* t_pOutline = nullptr;

// One wait as it goes: its handles, its deadline and a WM_QUIT taken meanwhile.
class CPumpingWait
{
public:
    CPumpingWait(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds,
                 const AfxWaitOptions& options)
        : m_nCount(nCount), m_pHandles(pHandles), m_dwMilliseconds(dwMilliseconds),
          m_deadline(::GetTickCount64() + dwMilliseconds), m_options(options),
          m_noticeAt(options.NoticeAfter == INFINITE || !options.Notice
                         ? ULLONG_MAX
                         : ::GetTickCount64() + options.NoticeAfter)
    {
        if (options.Modal)
            m_inputBlock.emplace();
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
    DWORD UntilWakeUp() const;
    DWORD WaitForWakeUp() const;
    void NoticeWhenDue();
    std::optional<DWORD> Pump();
    std::optional<DWORD> Ended() const;
    bool DispatchOne();

    DWORD m_nCount;
    const HANDLE* m_pHandles;
    DWORD m_dwMilliseconds;
    ULONGLONG m_deadline;
    bool m_quit = false;
    int m_exitCode = 0;
    const AfxWaitOptions& m_options;
    ULONGLONG m_noticeAt;
    std::optional<CUserInputBlock> m_inputBlock;
};

DWORD CPumpingWait::Run()
{
    for (;;) {
        const DWORD result = WaitForWakeUp();
        if (result == WAIT_TIMEOUT && Remaining() != 0) {
            NoticeWhenDue();
            continue;
        }
        if (result != WAIT_OBJECT_0 + m_nCount)
            return result;
        if (const std::optional<DWORD> ended = Pump())
            return *ended;
    }
}

// The wait wakes up for its deadline or its notice, whichever comes first.
DWORD CPumpingWait::UntilWakeUp() const
{
    const DWORD remaining = Remaining();
    if (m_noticeAt == ULLONG_MAX)
        return remaining;
    const ULONGLONG now = ::GetTickCount64();
    const DWORD untilNotice = now >= m_noticeAt ? 0 : static_cast<DWORD>(m_noticeAt - now);
    return std::min(remaining, untilNotice);
}

void CPumpingWait::NoticeWhenDue()
{
    if (m_noticeAt == ULLONG_MAX || ::GetTickCount64() < m_noticeAt)
        return;
    m_noticeAt = ULLONG_MAX;
    try {
        m_options.Notice();
    } catch (...) {
        AfxReportCurrentException();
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
    return ::MsgWaitForMultipleObjectsEx(m_nCount, m_pHandles, UntilWakeUp(),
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
        NoticeWhenDue();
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
    // Input posted rather than typed (or queued before the block began)
    // goes where the typed input goes.
    if (m_inputBlock && m_inputBlock->Blocks(msg))
        return true;
    Dispatch(msg);
    return true;
}

} // namespace

DWORD AfxPumpingWaitMultiple(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds,
                             const AfxWaitOptions& options)
{
    CPumpingWait wait(nCount, pHandles, dwMilliseconds, options);
    const DWORD result = wait.Run();
    wait.PassOnQuit();
    return result;
}

DWORD AfxPumpingWait(HANDLE hObject, DWORD dwMilliseconds, const AfxWaitOptions& options)
{
    return AfxPumpingWaitMultiple(1, &hObject, dwMilliseconds, options);
}

BOOL AfxGetTrackingMessage(HWND hWnd, MSG* pMsg)
{
    if (::GetCapture() != hWnd)
        return FALSE;
    if (!::GetMessageA(pMsg, nullptr, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(pMsg->wParam));
        return FALSE;
    }
    if (::GetCapture() == hWnd)
        return TRUE;
    // A message sent to the thread while it waited for this one began a wait.
    Dispatch(*pMsg);
    return FALSE;
}

CTrackingOutline::CTrackingOutline(std::function<void()> erase)
    : m_erase(std::move(erase)), m_pOuter(t_pOutline)
{
    t_pOutline = this;
}

CTrackingOutline::~CTrackingOutline()
{
    t_pOutline = m_pOuter;
}

void CTrackingOutline::EraseCurrent()
{
    if (t_pOutline == nullptr || !t_pOutline->m_erase)
        return;
    try {
        t_pOutline->m_erase();
    } catch (...) {
        AfxReportCurrentException();
    }
}

// The hooks see typed input before the window under the mouse is activated
// or asked for its cursor, so a blocked window is not even brought to the
// front by a click.
CUserInputBlock::CUserInputBlock() : m_pOuter(t_pInputBlock)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(this));
    std::sort(m_windows.begin(), m_windows.end());
    CancelModes();
    t_pInputBlock = this;
    m_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, MouseHook, nullptr, ::GetCurrentThreadId());
    m_hKeyboardHook =
        ::SetWindowsHookExA(WH_KEYBOARD, KeyboardHook, nullptr, ::GetCurrentThreadId());
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
}

CUserInputBlock::~CUserInputBlock()
{
    if (m_hKeyboardHook != nullptr)
        ::UnhookWindowsHookEx(m_hKeyboardHook);
    if (m_hMouseHook != nullptr)
        ::UnhookWindowsHookEx(m_hMouseHook);
    t_pInputBlock = m_pOuter;
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
    // A tracking loop that the wait ran inside waits for its next message
    // before it sees that it lost the mouse: this one wakes it at once.
    if (m_hCancelled != nullptr)
        ::PostMessageA(m_hCancelled, WM_NULL, 0, 0);
    EndMoveOrSize();
}

// The system's loop that moves or sizes a window by its frame ends on a
// release or a key, not on a lost mouse. The release was dropped during the
// wait, so the loop is told Esc, as the user would, once the wait is over
// and the loop is the next to take a message: the window goes back to where
// it was. The loop was under way when the block began and lies under it, so
// it is under way still, whatever the thread's flags say now: a capture
// change during the wait (a message box disabling the frame) clears them.
// Posted during a wait further out, the key is dropped there, and that
// wait's end tells it again.
void CUserInputBlock::EndMoveOrSize() const
{
    if (m_hMoveSize != nullptr && ::IsWindow(m_hMoveSize))
        ::PostMessageA(m_hMoveSize, WM_KEYDOWN, VK_ESCAPE, 0);
}

// As a modal dialog does to its owner: a blocked window that holds the mouse
// (a drag, a resize, a bar being moved) is told to cancel its mode and loses
// the mouse, and a menu of a blocked window is ended. The release of the
// button would be dropped during the wait, and the click after it would
// otherwise finish what was left half done.
void CUserInputBlock::CancelModes()
{
    const GUITHREADINFO info = ThreadGuiInfo();
    constexpr DWORD kMenuModes = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE;
    if ((info.flags & kMenuModes) != 0 &&
        (info.hwndMenuOwner == nullptr || IsBlocked(info.hwndMenuOwner))) {
        // The menu's loop lies under the wait and ends only after it.
        ::EndMenu();
        HideMenus();
    }
    // A window moved or sized by its frame keeps the mouse until the wait
    // ends (EndMoveOrSize).
    if ((info.flags & GUI_INMOVESIZE) != 0) {
        if (IsBlocked(info.hwndMoveSize))
            m_hMoveSize = info.hwndMoveSize;
        return;
    }
    const HWND hCapture = ::GetCapture();
    if (hCapture == nullptr || !IsBlocked(hCapture))
        return;
    ::SendMessageA(hCapture, WM_CANCELMODE, 0, 0);
    if (::GetCapture() == hCapture)
        ::ReleaseCapture();
    m_hCancelled = hCapture;
    CTrackingOutline::EraseCurrent();
}

// The windows of the thread's open menus leave the screen as the wait
// begins; the menu's loop destroys them once it runs again.
void CUserInputBlock::HideMenus()
{
    ::EnumThreadWindows(::GetCurrentThreadId(), HideMenuWindow, 0);
}

BOOL CALLBACK CUserInputBlock::HideMenuWindow(HWND hWnd, LPARAM)
{
    constexpr char kMenuClass[] = "#32768";
    char name[sizeof kMenuClass + 1] = {};
    if (::IsWindowVisible(hWnd) && ::GetClassNameA(hWnd, name, sizeof name) > 0 &&
        std::strcmp(name, kMenuClass) == 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

BOOL CALLBACK CUserInputBlock::CollectWindow(HWND hWnd, LPARAM lParam)
{
    reinterpret_cast<CUserInputBlock*>(lParam)->m_windows.push_back(hWnd);
    return TRUE;
}

BOOL CUserInputBlock::IsBlocked(HWND hWnd) const
{
    if (hWnd == nullptr)
        return FALSE;
    const HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    return std::binary_search(m_windows.begin(), m_windows.end(), hRoot != nullptr ? hRoot : hWnd);
}

BOOL CUserInputBlock::Blocks(const MSG& msg) const
{
    return IsUserInput(msg.message) && IsBlocked(msg.hwnd);
}

LRESULT CALLBACK CUserInputBlock::MouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    if (nCode >= 0 && t_pInputBlock != nullptr && t_pInputBlock->IsBlocked(mouse->hwnd)) {
        ShowWaitCursor();
        return 1;
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Keys go to the window with the focus, or to the active window when none has it.
LRESULT CALLBACK CUserInputBlock::KeyboardHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    HWND hTarget = ::GetFocus();
    if (hTarget == nullptr)
        hTarget = ::GetActiveWindow();
    if (nCode >= 0 && t_pInputBlock != nullptr && t_pInputBlock->IsBlocked(hTarget))
        return 1;
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
