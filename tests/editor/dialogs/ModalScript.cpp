/*
 * Drives a modal dialog from timer ticks that the dialog's own message loop dispatches. Each tick
 * reaches the live script through s_current, so only one script may exist at a time. The first
 * tick that finds the dialog visible runs the action; later ticks measure how long it has stood
 * and, past the limit, close one box at a time, innermost first.
 */
#include "tests/editor/dialogs/ModalScript.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr UINT kTickMs = 10;

// The dialog of this thread with that caption, or null.
HWND FindThreadDialog(const char* caption)
{
    HWND hWnd = ::FindWindowA("#32770", caption);
    if (hWnd == nullptr || ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId())
        return nullptr;
    return hWnd;
}

struct OwnedSearch
{
    HWND owner;
    HWND found;
};

BOOL CALLBACK MatchOwnedBox(HWND hWnd, LPARAM param)
{
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    char className[16] = {};
    ::GetClassNameA(hWnd, className, static_cast<int>(sizeof(className)));
    if (::GetWindow(hWnd, GW_OWNER) != search->owner || !::IsWindowVisible(hWnd) ||
        ::lstrcmpA(className, "#32770") != 0)
        return TRUE;
    search->found = hWnd;
    return FALSE;
}

// The box in front of a dialog: the last of the boxes it opened (and they
// opened), or the dialog itself when it opened none.
HWND FrontBoxOf(HWND hDialog)
{
    // With a dialog that opened "Refusal", the first pass moves to "Refusal" and the second finds
    // nothing it owns, so "Refusal" is returned.
    for (;;) {
        OwnedSearch search{hDialog, nullptr};
        ::EnumThreadWindows(::GetCurrentThreadId(), MatchOwnedBox,
                            reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr)
            return hDialog;
        hDialog = search.found;
    }
}

} // namespace

CModalScript* CModalScript::s_current = nullptr;

CModalScript::CModalScript(const char* caption, std::function<void(HWND)> act, DWORD standLimitMs)
    : m_caption(caption), m_act(std::move(act)), m_standLimitMs(standLimitMs)
{
    s_current = this;
    m_timer = ::SetTimer(nullptr, 0, kTickMs, OnTimer);
}

CModalScript::~CModalScript()
{
    ::KillTimer(nullptr, m_timer);
    s_current = nullptr;
}

void CALLBACK CModalScript::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // KillTimer leaves ticks already queued, so one may still arrive after the script is gone.
    if (s_current != nullptr)
        s_current->Tick();
}

void CModalScript::Tick()
{
    HWND hDialog = FindThreadDialog(m_caption);
    if (hDialog == nullptr || !::IsWindowVisible(hDialog))
        return;
    if (hDialog != m_dialog) {
        m_dialog = hDialog;
        m_shownAt = ::GetTickCount64();
    }
    if (!m_acted) {
        // Set before the call because an action that opens a message box runs a nested loop, whose
        // ticks re-enter here and must go on to the limit check.
        m_acted = true;
        m_act(hDialog);
        return;
    }
    if (::GetTickCount64() - m_shownAt >= m_standLimitMs)
        CloseFrontBox(hDialog);
}

// The failure is raised before the box closes, so that its screenshot shows it.
void CModalScript::CloseFrontBox(HWND hDialog)
{
    // Windows can reuse a handle, so a dead entry could make a new box look already closed.
    std::erase_if(m_closed, [](HWND hBox) { return !::IsWindow(hBox); });
    HWND hBox = FrontBoxOf(hDialog);
    if (std::find(m_closed.begin(), m_closed.end(), hBox) != m_closed.end())
        return;
    m_closed.push_back(hBox);
    m_forced = true;
    ADD_FAILURE() << "The dialog \"" << m_caption << "\" stayed up for " << m_standLimitMs
                  << " ms after the script acted; closed " << quivane::test::DescribeBox(hBox);
    quivane::test::CloseBox(hBox);
}
