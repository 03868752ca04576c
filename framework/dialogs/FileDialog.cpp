#include "framework/dialogs/FileDialog.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {

// The system places its file dialog where it likes (under Wine, the screen's
// corner): once the dialog is laid out it is centred on its owner.
UINT_PTR CALLBACK CentringHook(HWND hChild, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE)
        if (HWND hDialog = ::GetParent(hChild))
            CWnd::FromHandle(hDialog)->CenterWindow();
    return 0;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    if (lpszFileName != nullptr)
        ::lstrcpynA(m_szFileName, lpszFileName, MAX_PATH);
    if (lpszFilter != nullptr) {
        // The system wants each part ended by a zero and the list by two.
        m_strFilter = lpszFilter;
        m_strFilter += '|';
        m_strFilter.Replace('|', '\0');
    }
    if (lpszDefExt != nullptr)
        m_strDefExt = lpszDefExt;
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = GetOwnerWindow();
    m_ofn.hInstance = nullptr;
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : m_strFilter.GetString();
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    if ((m_ofn.Flags & OFN_ENABLEHOOK) == 0 && m_ofn.hwndOwner != nullptr) {
        m_ofn.Flags |= OFN_ENABLEHOOK;
        m_ofn.lpfnHook = CentringHook;
    }
    const BOOL confirmed =
        m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return confirmed ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    const CString path(m_szFileName);
    return path.Mid(path.ReverseFind('\\') + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    const CString path(m_szFileName);
    const int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}
