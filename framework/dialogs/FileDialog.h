// CFileDialog: the system's Open and Save As dialogs.
#pragma once

#include "framework/core/String.h"
#include "framework/dialogs/CommonDialog.h"

#include <commdlg.h>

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
    // dialog failed.
    INT_PTR DoModal() override;

    CString GetPathName() const { return CString(m_szFileName); }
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
    char m_szFileName[MAX_PATH] = {};
    char m_szFileTitle[MAX_PATH] = {};
};
