/*
 * Keeps a fixed number of file paths, newest first, saves them in the application's profile and
 * shows them as numbered menu items. Filled slots come first and empty ones after them; saving and
 * menu building both stop at the first empty slot. ReadList and WriteList share one entry format
 * numbered from 1 and need the application object to exist. UpdateMenu replaces the original menu
 * item with one shortened name per path.
 */
#include "framework/app/RecentFileList.h"

#include "framework/app/CmdUI.h"
#include "framework/app/WinApp.h"
#include "framework/windows/Menu.h"

#include <windows.h>

namespace {

CString FullPath(LPCTSTR lpszPathName)
{
    char full[MAX_PATH] = {};
    LPSTR filePart = nullptr;
    // On a buffer that is too small the call returns the size it needs, so a length of MAX_PATH or
    // more means failure too, and the path is kept as given.
    const DWORD length = ::GetFullPathNameA(lpszPathName, MAX_PATH, full, &filePart);
    if (length == 0 || length >= MAX_PATH)
        return CString(lpszPathName);
    return CString(full);
}

// "&1 " to "&9 ", then "1&0 ", then plain numbers.
CString MenuNumber(int nItem)
{
    CString number;
    if (nItem < 10)
        number.Format("&%d ", nItem);
    else if (nItem == 10)
        number = "1&0 ";
    else
        number.Format("%d ", nItem);
    return number;
}

// The longest entry the menu shows: a longer path is shortened as the
// system's recent lists do, so the menu stays narrower than the screen.
constexpr int kLongestShownPath = 30;
constexpr char kLeftOut[] = "...";

// "C:\...\folder\name.qvs": the root and as many of the last parts as fit;
// a name that alone is too long keeps its start.
CString ShortenedPath(const CString& path)
{
    if (path.GetLength() <= kLongestShownPath)
        return path;
    const int rootEnd = path.Find('\\');
    const CString root = rootEnd >= 0 ? path.Left(rootEnd + 1) : CString();
    const int nameStart = path.ReverseFind('\\') + 1;
    const CString name = path.Mid(nameStart);
    if (name.GetLength() > kLongestShownPath)
        return name.Left(kLongestShownPath - static_cast<int>(sizeof kLeftOut - 1)) + kLeftOut;
    CString tail = name;
    // Puts folders in front of the name, last one first, while root, "...\" (the 4) and tail fit
    // in 30. For "C:\Projects\Reports\Quarter\name.qvs", "Quarter\" gives 3 + 4 + 16 = 23 and
    // stays; "Reports\" would give 31 and ends the loop.
    for (int end = nameStart - 1; end > rootEnd;) {
        const int start = path.Left(end).ReverseFind('\\');
        const CString longer = path.Mid(start + 1, end - start) + tail;
        if (start < rootEnd || root.GetLength() + 4 + longer.GetLength() > kLongestShownPath)
            break;
        tail = longer;
        end = start;
    }
    const CString shortened = root + kLeftOut + "\\" + tail;
    // With the root "C:\", a name of 24 to 30 characters leaves no room for the prefix and is
    // shown alone.
    return shortened.GetLength() <= kLongestShownPath ? shortened : name;
}

} // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat,
                                 int nSize)
    : m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nSize(nSize)
{
    m_arrNames.SetSize(nSize);
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    const CString path = FullPath(lpszPathName);
    int nIndex = 0;
    // The last slot is not compared: whether it matches or not, its content is overwritten. Adding
    // B to A, B, C stops at 1 and gives B, A, C; adding D stops at 2 and drops C.
    while (nIndex < m_nSize - 1 && m_arrNames[nIndex].CompareNoCase(path) != 0)
        ++nIndex;
    for (; nIndex > 0; --nIndex)
        m_arrNames[nIndex] = m_arrNames[nIndex - 1];
    if (m_nSize > 0)
        m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    // Closing the gap keeps the empty slots at the end.
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat.GetString(), i + 1);
        m_arrNames[i] = app->GetProfileString(m_strSectionName, entry, "");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (app->m_pszRegistryKey == nullptr)
        return;
    // The section is written anew, so entries beyond the list do not linger.
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize && !m_arrNames[i].IsEmpty(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat.GetString(), i + 1);
        app->WriteProfileString(m_strSectionName, entry, m_arrNames[i]);
    }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir) const
{
    // The index must lie within the list; an empty slot leaves strName untouched.
    const CString& path = m_arrNames[nIndex];
    if (path.IsEmpty())
        return FALSE;
    const int slash = path.ReverseFind('\\');
    const CString folder = slash >= 0 ? path.Left(slash) : CString();
    strName = ShortenedPath(folder.CompareNoCase(lpszCurDir) == 0 ? path.Mid(slash + 1) : path);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The text must be read before the item is first deleted below; it comes back when the list is
    // empty.
    if (m_strOriginal.IsEmpty() && pMenu != nullptr)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == nullptr)
        return;
    // Covers the whole ID range, since an earlier update may have added more items than there are
    // names now. It must run before the insertions, which advance m_nID.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(pCmdUI->m_nID + i, MF_BYCOMMAND);
    char curDir[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, curDir);
    for (int i = 0; i < m_nSize; ++i) {
        CString name;
        if (!GetDisplayName(name, i, curDir))
            break;
        name.Replace("&", "&&"); // no mnemonic inside a file name
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++,
                          MenuNumber(static_cast<int>(m_nStart) + i + 1) + name);
    }
    // The caller goes on after the last item added.
    pCmdUI->m_nIndex--;
    // Deleting and inserting changed the item count.
    pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    // This path does not call Enable, so the flag is set directly.
    pCmdUI->m_bEnableChanged = TRUE;
}
