// The framework's message box and its diagnostic line. Both may be called from
// any thread: a box asked for by a worker thread is shown by that thread
// without an owner window, so it never waits on the UI thread.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType = 0, UINT nIDHelp = 0);
// The text of a string resource.
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = static_cast<UINT>(-1));

// The text as a box shows it: a run without a space longer than a box line
// (a long path) is broken after its backslashes, or where it must, so the
// box is no wider than the screen. Nothing is dropped.
CString FittingBoxText(LPCTSTR text);

// Reports the exception being handled (call it inside a catch block) through
// the message box, and frees a framework exception. Every window procedure,
// hook and timer callback of the framework ends in it instead of letting the
// exception unwind through Windows.
void AfxReportCurrentException();

// Runs fn and returns its result; an exception is reported and `failed` is
// returned instead. For hook and callback procedures written outside the
// framework.
template <class Fn, class Result> Result AfxCallGuarded(Fn&& fn, Result failed) noexcept
{
    try {
        return fn();
    } catch (...) {
        AfxReportCurrentException();
        return failed;
    }
}

// printf-style diagnostic line for a debugger (OutputDebugString); any
// thread may write one.
void AfxTrace(LPCTSTR lpszFormat, ...);
