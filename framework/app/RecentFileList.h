// CRecentFileList: the most recently used files, kept in the registry profile
// and shown in place of the File menu's first recent-file item.
#pragma once

#include "framework/core/Array.h"
#include "framework/core/String.h"

class CCmdUI;

class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[nIndex]; }

    // Puts the file (as a full path) first; a name already listed moves up.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // Replaces the menu's recent-file items with the current list.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    // The text of an entry for the menu: the file name alone when it lies in
    // the current folder, else the whole path. FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir) const;

protected:
    CStringArray m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    CString m_strOriginal; // the menu text shown while the list is empty
    UINT m_nStart;
    int m_nSize;
};
