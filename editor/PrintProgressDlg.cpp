#include "editor/PrintProgressDlg.h"

#include "editor/res/Resource.h"

#include <cstdio>

namespace {

// Messages are pumped at most this often; Cancel answers well within a second.
constexpr std::uint64_t kPumpIntervalMilliseconds = 50;

// The print that the device's abort procedure asks; one print runs at a time.
CPrintProgressDlg* g_printing = nullptr;

BOOL IsInputMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

} // namespace

CPrintProgressDlg::CPrintProgressDlg(CWnd* owner, HDC printer)
    : CDialog(IDD_PRINT_PROGRESS, owner), m_owner(owner)
{
    Create(IDD_PRINT_PROGRESS, owner);
    if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr)
        m_ownerWasEnabled = !m_owner->EnableWindow(FALSE);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    g_printing = this;
    ::SetAbortProc(printer, AbortProcedure);
}

CPrintProgressDlg::~CPrintProgressDlg()
{
    g_printing = nullptr;
    if (RestoreStatus)
        RestoreStatus();
    // The owner is enabled before the window goes, so that it, and not some
    // other program, is activated next.
    if (m_ownerWasEnabled)
        m_owner->EnableWindow(TRUE);
    DestroyWindow();
}

BOOL CPrintProgressDlg::ContinuePrinting(int page, int pageCount)
{
    const std::uint64_t now = ::GetTickCount64();
    if (now - m_lastPump >= kPumpIntervalMilliseconds) {
        m_lastPump = now;
        ShowPage(page, pageCount);
        PumpMessages();
    }
    return !m_cancelled;
}

void CPrintProgressDlg::OnCancel()
{
    // A modeless window is not ended here: the print ends, then destroys it.
    m_cancelled = TRUE;
    SetDlgItemText(IDC_PRINT_PROGRESS_TEXT, kPrintCancellingText);
    if (CWnd* button = GetDlgItem(IDCANCEL))
        button->EnableWindow(FALSE);
}

BOOL CALLBACK CPrintProgressDlg::AbortProcedure(HDC, int)
{
    if (g_printing == nullptr)
        return TRUE;
    g_printing->PumpMessages();
    return !g_printing->m_cancelled;
}

void CPrintProgressDlg::ShowPage(int page, int pageCount)
{
    if (m_cancelled || (page == m_shownPage && pageCount == m_shownPageCount))
        return;
    m_shownPage = page;
    m_shownPageCount = pageCount;
    char text[64];
    if (pageCount > 0)
        std::snprintf(text, sizeof text, kPrintProgressFormat, page, pageCount);
    else
        std::snprintf(text, sizeof text, kPrintCountingFormat, page);
    SetDlgItemText(IDC_PRINT_PROGRESS_TEXT, text);
    if (ShowStatus)
        ShowStatus(text);
}

void CPrintProgressDlg::PumpMessages()
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The loop that waits for it gets it back once the print has ended.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            m_cancelled = TRUE;
            return;
        }
        if (IsInputMessage(message.message) && !IsOwnWindow(message.hwnd))
            continue;
        if (::IsDialogMessageA(m_hWnd, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    ShowCursorForPoint();
}

BOOL CPrintProgressDlg::IsOwnWindow(HWND window) const
{
    return window == m_hWnd || ::IsChild(m_hWnd, window);
}

void CPrintProgressDlg::ShowCursorForPoint() const
{
    // The wait cursor over the program that waits; an arrow over Cancel.
    POINT point = {};
    ::GetCursorPos(&point);
    const BOOL overThis = IsOwnWindow(::WindowFromPoint(point));
    ::SetCursor(::LoadCursorA(nullptr, overThis ? IDC_ARROW : IDC_WAIT));
}
