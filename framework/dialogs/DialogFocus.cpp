/*
 * Keeps the keyboard focus usable in a dialog when the control that has it is disabled or hidden.
 * AfxEnableControl moves the focus before disabling, AfxPassFocusOn also handles a focus already
 * lost, and CDialogFocusKeeper remembers the focused control and checks it again on destruction.
 * All of them end in GiveFocusToHeir, which tries the default button, then the next tab stop, then
 * the dialog itself.
 */
#include "framework/dialogs/DialogFocus.h"

namespace {

constexpr char kDialogClass[] = "#32770";

bool IsDialogWindow(HWND hWnd)
{
    char className[16] = {};
    return hWnd != nullptr && ::GetClassNameA(hWnd, className, sizeof className) > 0 &&
           ::lstrcmpA(className, kDialogClass) == 0;
}

// The dialog the control belongs to: the outermost dialog above it (a
// property sheet rather than its page), else its parent.
HWND DialogOf(HWND hControl)
{
    HWND hDialog = nullptr;
    for (HWND hWnd = ::GetParent(hControl); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (IsDialogWindow(hWnd))
            hDialog = hWnd;
        // The walk ends at a top-level window, after testing it, because GetParent would go on to
        // its owner, which may be another dialog.
        if ((::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return hDialog != nullptr ? hDialog : ::GetParent(hControl);
}

bool CanTakeFocus(HWND hWnd, HWND hLeaving)
{
    return hWnd != nullptr && hWnd != hLeaving && ::IsWindowEnabled(hWnd) &&
           ::IsWindowVisible(hWnd);
}

HWND FocusHeir(HWND hDialog, HWND hLeaving)
{
    const LRESULT defId = ::SendMessageA(hDialog, DM_GETDEFID, 0, 0);
    if (HIWORD(defId) == DC_HASDEFID) {
        HWND hDefault = ::GetDlgItem(hDialog, LOWORD(defId));
        if (CanTakeFocus(hDefault, hLeaving))
            return hDefault;
    }
    // The search can come back to the leaving control when there is no other tab stop;
    // CanTakeFocus refuses it.
    HWND hNext = ::GetNextDlgTabItem(hDialog, hLeaving, FALSE);
    return CanTakeFocus(hNext, hLeaving) ? hNext : nullptr;
}

void GiveFocusToHeir(HWND hLeaving)
{
    HWND hDialog = DialogOf(hLeaving);
    if (hDialog == nullptr)
        return;
    HWND hHeir = FocusHeir(hDialog, hLeaving);
    if (hHeir == nullptr)
        hHeir = hDialog;
    // A dialog moves its default button's look along with the focus.
    if (IsDialogWindow(hDialog) && hHeir != hDialog)
        ::SendMessageA(hDialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hHeir), TRUE);
    else
        ::SetFocus(hHeir);
}

bool HoldsFocus(HWND hWnd)
{
    HWND hFocus = ::GetFocus();
    // The focus may be in a descendant, such as the edit box inside a combo box.
    return hFocus != nullptr && (hFocus == hWnd || ::IsChild(hWnd, hFocus));
}

} // namespace

void AfxEnableControl(HWND hControl, BOOL bEnable)
{
    if (hControl == nullptr)
        return;
    if (!bEnable)
        AfxPassFocusOn(hControl);
    ::EnableWindow(hControl, bEnable);
}

void AfxPassFocusOn(HWND hControl)
{
    if (hControl == nullptr || !::IsWindow(hControl))
        return;
    // Windows may already have dropped the focus when the control was disabled or hidden.
    const bool lost =
        ::GetFocus() == nullptr && (!::IsWindowEnabled(hControl) || !::IsWindowVisible(hControl));
    if (HoldsFocus(hControl) || lost)
        GiveFocusToHeir(hControl);
}

CDialogFocusKeeper::CDialogFocusKeeper(HWND hDialog) : m_hDialog(hDialog)
{
    HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && ::IsChild(hDialog, hFocus))
        m_hFocus = hFocus;
}

CDialogFocusKeeper::~CDialogFocusKeeper()
{
    if (m_hFocus == nullptr || !::IsWindow(m_hDialog) || !::IsWindow(m_hFocus))
        return;
    HWND hFocus = ::GetFocus();
    const bool gone = !::IsWindowEnabled(m_hFocus) || !::IsWindowVisible(m_hFocus);
    // A focus that has meanwhile moved to another window is left there.
    if (gone && (hFocus == nullptr || hFocus == m_hFocus))
        GiveFocusToHeir(m_hFocus);
}
