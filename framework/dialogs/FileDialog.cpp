#include "framework/dialogs/FileDialog.h"

#include "framework/app/MessageBox.h"
#include "framework/app/WinApp.h"

#include <cderr.h>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {

// The longest path the system allows, and the longest the program's files
// may have (the terminator not counted).
constexpr DWORD kLongestSystemPath = 32767;
constexpr int kLongestFilePath = MAX_PATH - 1;
// A path in a message keeps its two ends: the box stays on the screen.
constexpr int kShownPathEnds = 40;

constexpr char kPathTooLongFormat[] =
    "The path is %d characters long; a file's path may hold at most %d.\n\n%s\n\nChoose a "
    "shorter folder or file name.";
// The buffer then holds the size it would need, not the name.
constexpr char kNameTooLongText[] =
    "The file name is longer than any path may be. Choose a shorter folder or file name.";
constexpr char kInvalidNameFormat[] = "\"%s\" is not a valid file name.";
constexpr char kDialogFailedFormat[] = "The file dialog could not be shown (error 0x%04lX).";

CString ShortenedPath(const CString& path)
{
    if (path.GetLength() <= 2 * kShownPathEnds + 3)
        return path;
    return path.Left(kShownPathEnds) + "..." + path.Right(kShownPathEnds);
}

CString PathTooLongText(const CString& path)
{
    CString text;
    text.Format(kPathTooLongFormat, path.GetLength(), kLongestFilePath,
                ShortenedPath(path).GetString());
    return text;
}

constexpr char kGuardedProcProperty[] = "QuivaneFileDialogProc";
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;

CString TypedFileName(HWND dialog)
{
    for (const int id : {kFileNameCombo, kFileNameEdit}) {
        if (HWND field = ::GetDlgItem(dialog, id)) {
            CString text;
            CWnd::FromHandle(field)->GetWindowText(text);
            return text;
        }
    }
    return CString();
}

// The system's dialog takes a name longer than a path may be without a word,
// and may overrun buffers of its own with it: OK (the button or Enter) is
// refused with a message before the dialog sees such a name.
LRESULT CALLBACK LongNameGuard(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto previous = reinterpret_cast<WNDPROC>(::GetPropA(dialog, kGuardedProcProperty));
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        const CString typed = TypedFileName(dialog);
        if (typed.GetLength() > kLongestFilePath) {
            ::MessageBoxA(dialog, FittingBoxText(PathTooLongText(typed)), AfxGetAppName(),
                          MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        ::RemovePropA(dialog, kGuardedProcProperty);
    }
    return ::CallWindowProcA(previous, dialog, message, wParam, lParam);
}

void GuardAgainstLongNames(HWND dialog)
{
    const LONG_PTR previous = ::GetWindowLongPtrA(dialog, GWLP_WNDPROC);
    ::SetPropA(dialog, kGuardedProcProperty, reinterpret_cast<HANDLE>(previous));
    ::SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LongNameGuard));
}

// The system places its file dialog where it likes (under Wine, the screen's
// corner): once the dialog is laid out it is centred on its owner, and its
// OK guarded.
UINT_PTR CALLBACK DialogHook(HWND hChild, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        if (HWND hDialog = ::GetParent(hChild)) {
            GuardAgainstLongNames(hDialog);
            if (::GetWindow(hDialog, GW_OWNER) != nullptr)
                CWnd::FromHandle(hDialog)->CenterWindow();
        }
    }
    return 0;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    m_fileName.assign(kLongestSystemPath + 1, '\0');
    if (lpszFileName != nullptr)
        ::lstrcpynA(m_fileName.data(), lpszFileName, static_cast<int>(m_fileName.size()));
    if (lpszFilter != nullptr) {
        // The system wants each part ended by a zero and the list by two.
        m_strFilter = lpszFilter;
        m_strFilter += '|';
        m_strFilter.Replace('|', '\0');
    }
    if (lpszDefExt != nullptr)
        m_strDefExt = lpszDefExt;
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_fileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = GetOwnerWindow();
    m_ofn.hInstance = nullptr;
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : m_strFilter.GetString();
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    if ((m_ofn.Flags & OFN_ENABLEHOOK) == 0) {
        m_ofn.Flags |= OFN_ENABLEHOOK;
        m_ofn.lpfnHook = DialogHook;
    }
    const BOOL confirmed =
        m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    const CString refusal = RefusalText(confirmed);
    if (!refusal.IsEmpty()) {
        ::MessageBoxA(m_ofn.hwndOwner, FittingBoxText(refusal), AfxGetAppName(),
                      MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    return confirmed ? IDOK : IDCANCEL;
}

// The system says why a dialog ended without a file: nothing for a cancel.
CString CFileDialog::RefusalText(BOOL confirmed) const
{
    const CString path = GetPathName();
    if (confirmed)
        return path.GetLength() > kLongestFilePath ? PathTooLongText(path) : CString();
    const DWORD error = ::CommDlgExtendedError();
    CString text;
    if (error == FNERR_BUFFERTOOSMALL)
        text = kNameTooLongText;
    else if (error == FNERR_INVALIDFILENAME)
        text.Format(kInvalidNameFormat, ShortenedPath(path).GetString());
    else if (error != 0)
        text.Format(kDialogFailedFormat, static_cast<unsigned long>(error));
    return text;
}

CString CFileDialog::GetFileName() const
{
    const CString path = GetPathName();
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
    const CString path = GetPathName();
    const int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}
