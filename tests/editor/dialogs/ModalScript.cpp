#include "tests/editor/dialogs/ModalScript.h"

namespace {

constexpr UINT kTickMs = 10;
// Posted input needs a few passes of the loop; two seconds is far beyond it.
constexpr int kTicksBeforeForcedCancel = 200;

// The dialog of this thread with that caption, or null.
HWND FindThreadDialog(const char* caption)
{
    HWND hWnd = ::FindWindowA("#32770", caption);
    if (hWnd == nullptr || ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId())
        return nullptr;
    return hWnd;
}

} // namespace

CModalScript* CModalScript::s_current = nullptr;

CModalScript::CModalScript(const char* caption, std::function<void(HWND)> act)
    : m_caption(caption), m_act(std::move(act))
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
    if (s_current != nullptr)
        s_current->Tick();
}

void CModalScript::Tick()
{
    HWND hDialog = FindThreadDialog(m_caption);
    if (hDialog == nullptr || !::IsWindowVisible(hDialog))
        return;
    if (!m_acted) {
        m_acted = true;
        m_act(hDialog);
        return;
    }
    if (++m_ticksSinceAct == kTicksBeforeForcedCancel) {
        m_forced = true;
        ::PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}
