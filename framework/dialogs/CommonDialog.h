// CCommonDialog: the base of the wrappers over the system's common dialogs.
#pragma once

#include "framework/dialogs/Dialog.h"

class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

protected:
    // The owner a common dialog is shown over: the given window's top-level
    // window, else the main window.
    HWND GetOwnerWindow() const;
};
