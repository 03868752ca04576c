// CFrameWnd: context help (Shift+F1). The top-level frame holds the mouse
// and shows the help cursor; the next left click names a window, whose help
// context the application's help shows once the frame has left help mode.
#include "framework/app/WinApp.h"
#include "framework/windows/FrameWnd.h"

namespace {

// The framework's own window ids (bars, panes) name no control of their own:
// a click there gets its frame's help.
constexpr UINT kFirstFrameworkWindowId = 0xE000;

// Help mode's state for as long as the loop runs; leaving it, on any path,
// gives the mouse back and puts the previous cursor back. The frame may have
// been destroyed by a message the loop dispatched, so it is looked up by its
// handle before it is touched.
class CHelpModeScope
{
public:
    explicit CHelpModeScope(CFrameWnd* pFrame)
        : m_pFrame(pFrame), m_hWnd(pFrame->m_hWnd), m_hcurRestore(::GetCursor())
    {
        pFrame->m_bHelpMode = TRUE;
    }
    ~CHelpModeScope() { Leave(); }
    CHelpModeScope(const CHelpModeScope&) = delete;
    CHelpModeScope& operator=(const CHelpModeScope&) = delete;

    BOOL IsFrameAlive() const
    {
        return ::IsWindow(m_hWnd) && CWnd::FromHandlePermanent(m_hWnd) == m_pFrame;
    }
    BOOL HasCapture() const { return ::GetCapture() == m_hWnd; }
    void Leave()
    {
        if (m_bLeft)
            return;
        m_bLeft = TRUE;
        if (IsFrameAlive())
            m_pFrame->m_bHelpMode = FALSE;
        if (HasCapture())
            ::ReleaseCapture();
        ::SetCursor(m_hcurRestore);
    }

private:
    CFrameWnd* m_pFrame;
    HWND m_hWnd;
    HCURSOR m_hcurRestore;
    BOOL m_bLeft = FALSE;
};

BOOL IsLeftButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
           message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK;
}

BOOL IsRightButtonDown(UINT message)
{
    return message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK ||
           message == WM_NCRBUTTONDOWN || message == WM_NCRBUTTONDBLCLK;
}

BOOL IsWindowOfThisThread(HWND hWnd)
{
    return hWnd != nullptr && ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId();
}

DWORD HitTestUpwards(HWND hWnd, POINT ptScreen)
{
    for (; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        POINT ptClient = ptScreen;
        ::ScreenToClient(hWnd, &ptClient);
        const auto context = static_cast<DWORD>(
            ::SendMessageA(hWnd, WM_HELPHITTEST, 0, MAKELPARAM(ptClient.x, ptClient.y)));
        if (context != 0)
            return context;
        if ((::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return 0;
}

DWORD ControlContextUpwards(HWND hWnd)
{
    for (; hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) != 0;
         hWnd = ::GetParent(hWnd)) {
        const auto nID = static_cast<UINT>(::GetDlgCtrlID(hWnd));
        if (nID != 0 && nID < kFirstFrameworkWindowId)
            return HID_BASE_CONTROL + nID;
    }
    return 0;
}

DWORD FrameContextUpwards(HWND hWnd)
{
    for (; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->IsFrameWnd() && static_cast<CFrameWnd*>(pWnd)->m_nIDHelp != 0)
            return HID_BASE_RESOURCE + static_cast<CFrameWnd*>(pWnd)->m_nIDHelp;
    }
    return 0;
}

} // namespace

HCURSOR CFrameWnd::GetHelpCursor()
{
    return ::LoadCursorA(nullptr, IDC_HELP);
}

BOOL CFrameWnd::IsHelpMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

BOOL CFrameWnd::SetHelpCapture()
{
    if (!::IsWindowVisible(m_hWnd) || !::IsWindowEnabled(m_hWnd))
        return FALSE;
    if (::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
    ::SetCursor(GetHelpCursor());
    return ::GetCapture() == m_hWnd;
}

DWORD CFrameWnd::GetHelpContextAt(POINT ptScreen) const
{
    HWND hWnd = ::WindowFromPoint(ptScreen);
    // Another program's windows know nothing of the framework's messages.
    if (!IsWindowOfThisThread(hWnd))
        return 0;
    if (const DWORD context = HitTestUpwards(hWnd, ptScreen))
        return context;
    if (const DWORD context = ControlContextUpwards(hWnd))
        return context;
    if (const DWORD context = FrameContextUpwards(hWnd))
        return context;
    return m_nIDHelp != 0 ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}

BOOL CFrameWnd::RemoveHelpMessage(MSG& msg)
{
    if (!::PeekMessageA(&msg, nullptr, msg.message, msg.message, PM_REMOVE))
        return FALSE;
    if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return FALSE;
    }
    return TRUE;
}

void CFrameWnd::DispatchHelpMessage(MSG& msg)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->PreTranslateMessage(&msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

BOOL CFrameWnd::ProcessHelpMsg(MSG& msg, DWORD* pContext)
{
    if (!RemoveHelpMessage(msg))
        return TRUE;
    if (IsHelpMouseMessage(msg.message)) {
        if (IsLeftButtonDown(msg.message)) {
            *pContext = GetHelpContextAt(msg.pt);
            return FALSE;
        }
        if (IsRightButtonDown(msg.message))
            return FALSE;
        // Moves and releases only keep the help cursor up.
        ::SetCursor(GetHelpCursor());
        return TRUE;
    }
    if (msg.message == WM_EXITHELPMODE)
        return FALSE;
    if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE)
        return FALSE;
    DispatchHelpMessage(msg);
    return TRUE;
}

void CFrameWnd::OnContextHelp()
{
    // Help mode belongs to the top-level frame, whichever frame the command reached.
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop != nullptr && pTop != this) {
        pTop->OnContextHelp();
        return;
    }
    if (m_bHelpMode)
        return; // no nesting
    CHelpModeScope scope(this);
    if (!SetHelpCapture())
        return;
    DWORD dwContext = 0;
    BOOL bQuit = FALSE;
    int nExitCode = 0;
    while (scope.IsFrameAlive() && scope.HasCapture()) {
        MSG msg;
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Sent messages wake the wait too: a lost capture ends the loop.
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            bQuit = TRUE;
            nExitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (!ProcessHelpMsg(msg, &dwContext))
            break;
    }
    const BOOL bAlive = scope.IsFrameAlive();
    scope.Leave();
    if (bQuit) {
        // The application's loop ends on it.
        ::PostQuitMessage(nExitCode);
        return;
    }
    CWinApp* pApp = AfxGetApp();
    if (bAlive && dwContext != 0 && pApp != nullptr)
        pApp->WinHelp(dwContext, HELP_CONTEXT);
}
