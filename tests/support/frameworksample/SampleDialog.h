// The sample's dialog: one name field, exchanged with m_strName.
#pragma once

#include "framework/dialogs/Dialog.h"

class CSampleDialog : public CDialog
{
public:
    explicit CSampleDialog(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

    CString m_strName;
    // Typed into the field once the dialog is up, then OK is pressed.
    CString m_strTypeThenOK;
    BOOL m_bParentDisabledWhileUp = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
