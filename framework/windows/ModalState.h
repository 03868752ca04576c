// The program's modal state. A modal window (a dialog, a message box, a
// common dialog, a property sheet) disables the window it is owned by, and
// only that one; the program's other top-level windows (the main window,
// floating bars, the Find dialog) would still take clicks and keys under it.
// Every framework window reports here when it is enabled, disabled or
// destroyed: once one of the main window's windows is disabled, the others
// are disabled with it, and enabled again when it is, so every route to a
// modal window gets the same block without asking for it.
#pragma once

#include <windows.h>

// A top-level window of the thread was enabled or disabled (WM_ENABLE).
void AfxNoticeWindowEnabled(HWND hWnd, BOOL bEnabled);
// A window is going (WM_NCDESTROY): a modal state it began ends with it.
void AfxNoticeWindowGone(HWND hWnd);

// Whether the window stands behind a modal window of the program: its
// top-level window is disabled while a dialog or box is up. A close or an
// exit that reaches such a window (one queued before the dialog came, run by
// the dialog's own loop) waits for the dialog to end, as a click would.
BOOL AfxIsBehindModalWindow(HWND hWnd);
