// CFileDialog: the system's Open and Save As dialogs.
#pragma once

#include "framework/core/String.h"
#include "framework/dialogs/CommonDialog.h"

#include <commdlg.h>

#include <vector>

class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: "Name|*.ext|Name|*.ext||" pairs of description and pattern.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                         LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // IDOK with the chosen file, IDCANCEL when the user cancelled or the
    // dialog failed. A name longer than a file's path may be, or one the
    // system refused, is said in a message, and IDCANCEL returned.
    INT_PTR DoModal() override;

    CString GetPathName() const { return CString(m_fileName.data()); }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The folder of the chosen file, without the closing backslash.
    CString GetFolderPath() const;

    OPENFILENAMEA m_ofn = {};

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter; // the filter with its separators turned into zeros
    CString m_strDefExt;
    // Room for any path the system allows, so a long name typed into the
    // dialog comes back to be refused rather than overrunning the buffer.
    std::vector<char> m_fileName;

private:
    // The message for a dialog that ended without a file, or for a chosen
    // path too long for the program's files; empty for a plain cancel.
    CString RefusalText(BOOL confirmed) const;
};
