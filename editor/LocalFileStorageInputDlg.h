// CLocalFileStorageInputDlg: the "Local Media Storage Location" dialog of
// Show/Local Media Storage...: one edit field for the folder of the show's
// local media. The caller sets m_Path before DoModal and reads it back when
// the dialog ends with IDOK; the text is kept as typed, never checked.
#pragma once

#include "framework/controls/Edit.h"
#include "framework/dialogs/Dialog.h"

class CLocalFileStorageInputDlg : public CDialog
{
public:
    explicit CLocalFileStorageInputDlg(CWnd* pParent = nullptr);

    // Shows m_Path in the edit.
    BOOL OnInitDialog() override;
    // m_Path takes the edit's text, then the dialog ends with IDOK.
    void OnOK() override;

    // The whole command: runs the dialog over folder and, on OK only, stores
    // the text back (an empty text included). TRUE when folder was stored.
    static BOOL EditFolder(CString& folder, CWnd* pParent = nullptr);

    CEdit m_PathEdit;
    CString m_Path;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
