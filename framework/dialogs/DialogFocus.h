// Keeping a dialog's keyboard focus alive. A control that is disabled or
// hidden while it holds the focus leaves the dialog with no focus at all:
// Tab, Enter, Esc and the mnemonics then reach nothing, and a modal dialog
// waits for the mouse. Every place that disables a control of a dialog passes
// the focus on first, through AfxEnableControl, or, where the system disables
// it (a property sheet's Apply), keeps a CDialogFocusKeeper across the call.
#pragma once

#include <windows.h>

// Enables or disables a control; a control disabled while it holds the focus
// first passes it to its dialog's default button, or else to the next tab stop.
void AfxEnableControl(HWND hControl, BOOL bEnable);

// Passes the focus on from a control that holds it (or held it and has just
// been disabled or hidden, leaving no focus): to its dialog's default button
// when that can take it, else to the next tab stop after the control.
void AfxPassFocusOn(HWND hControl);

// Notes the control of the dialog that holds the focus; when it has lost it on
// the way (disabled or hidden meanwhile), the focus is passed on.
class CDialogFocusKeeper
{
public:
    explicit CDialogFocusKeeper(HWND hDialog);
    ~CDialogFocusKeeper();
    CDialogFocusKeeper(const CDialogFocusKeeper&) = delete;
    CDialogFocusKeeper& operator=(const CDialogFocusKeeper&) = delete;

private:
    HWND m_hDialog;
    HWND m_hFocus = nullptr;
};
