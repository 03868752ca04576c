#include "framework/windows/ModalState.h"

#include "framework/app/WinApp.h"
#include "framework/windows/Wnd.h"

#include <utility>
#include <vector>

namespace {

struct ModalState
{
    // The window a modal window disabled, which began the state.
    HWND hOwner = nullptr;
    // The program's windows the state disabled with it.
    std::vector<HWND> disabled;
    // The state is enabling or disabling windows itself.
    bool changing = false;
};

thread_local ModalState t_state;

// The program's main window when the window is one of its own: the main
// window itself or a top-level window it owns, however deep.
HWND ProgramRootOf(HWND hWnd)
{
    CWnd* pMain = AfxGetMainWnd();
    HWND hMain = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
    if (hMain == nullptr || (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        return nullptr;
    return ::GetAncestor(hWnd, GA_ROOTOWNER) == hMain ? hMain : nullptr;
}

struct Collection
{
    HWND hRoot;
    HWND hExcept;
    std::vector<HWND> windows;
};

// The shown, enabled windows of the program other than the disabled owner;
// always-on-top ones (tips) are left alone.
BOOL CALLBACK CollectProgramWindow(HWND hWnd, LPARAM lParam)
{
    auto& collection = *reinterpret_cast<Collection*>(lParam);
    if (hWnd != collection.hExcept && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) &&
        (::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0 &&
        ::GetAncestor(hWnd, GA_ROOTOWNER) == collection.hRoot)
        collection.windows.push_back(hWnd);
    return TRUE;
}

void EnableAll(const std::vector<HWND>& windows, BOOL bEnable)
{
    t_state.changing = true;
    for (HWND hWnd : windows)
        if (::IsWindow(hWnd))
            ::EnableWindow(hWnd, bEnable);
    t_state.changing = false;
}

void Begin(HWND hOwner, HWND hRoot)
{
    Collection collection{hRoot, hOwner, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectProgramWindow,
                        reinterpret_cast<LPARAM>(&collection));
    t_state.hOwner = hOwner;
    t_state.disabled = collection.windows;
    EnableAll(t_state.disabled, FALSE);
}

void End()
{
    const std::vector<HWND> disabled = std::move(t_state.disabled);
    t_state = ModalState{};
    EnableAll(disabled, TRUE);
}

} // namespace

void AfxNoticeWindowEnabled(HWND hWnd, BOOL bEnabled)
{
    if (t_state.changing)
        return;
    if (!bEnabled && t_state.hOwner == nullptr) {
        if (HWND hRoot = ProgramRootOf(hWnd))
            Begin(hWnd, hRoot);
    } else if (bEnabled && hWnd == t_state.hOwner) {
        End();
    }
}

void AfxNoticeWindowGone(HWND hWnd)
{
    if (hWnd == t_state.hOwner && !t_state.changing)
        End();
}

BOOL AfxIsBehindModalWindow(HWND hWnd)
{
    HWND hRoot = hWnd != nullptr ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
    return hRoot != nullptr && !::IsWindowEnabled(hRoot);
}
