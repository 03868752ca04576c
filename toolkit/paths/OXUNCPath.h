// COXUNCPath: a file-system path that can be read and changed as one text or
// as four parts (server, share, directory, file). Both forms are caches of one
// value; a flag for each says which is current, and the other is rebuilt on
// demand. UNC, drive, relative and slash-separated URL-style texts split.
#pragma once

#include "framework/core/String.h"

#include <windows.h>

class COXUNCStandardActor;

class COXUNCPath
{
public:
    explicit COXUNCPath(LPCTSTR pszPath = nullptr, BOOL bURL = FALSE);
    COXUNCPath(const COXUNCPath& other);
    COXUNCPath& operator=(const COXUNCPath& other);
    COXUNCPath& operator=(LPCTSTR pszPath);
    virtual ~COXUNCPath();

    // The whole path, rebuilt from the parts when they were changed.
    CString& Full();
    // Writable parts: a change made through the reference shows in Full().
    CString& Server();
    CString& Share();
    CString& Directory();
    CString& File();

    CString GetFull() const;
    CString GetServer() const;
    CString GetShare() const;
    CString GetDirectory() const;
    CString GetFile() const;
    // The text after the file part's last dot; empty when it holds none.
    void GetExtension(CString& strExtension, BOOL bWithDot) const;
    // The path without the trailing separator of a folder, as system calls
    // that name an existing item want it.
    CString GetItemPath() const;
    // Every separator turned into the own one, for comparing two paths.
    CString GetNormalizedPath(BOOL bMakeLower) const;
    BOOL IsEmpty() const;
    void Empty();
    char GetSlash() const { return m_bURL ? '/' : '\\'; }
    BOOL IsURL() const { return m_bURL; }
    HRESULT GetLastResult() const { return m_hrLastResult; }

    // Makes the full text absolute through the actor.
    BOOL ExpandFullPath();
    // The expanded path cut to its root folder: "C:\" or "\\srv\share\".
    COXUNCPath GetRoot() const;

    static void ToForwardSlashes(CString& text);
    static void ToBackSlashes(CString& text);
    // Removes every '<', '>', '|' and '"', then trims white space.
    static void RemoveInvalidChars(CString& text);

private:
    void SplitFull();
    void SplitUNC(const CString& text);
    void SplitURL(const CString& text);
    void SplitLocal(const CString& text);
    void SplitDirectoryAndFile(const CString& text, int separator);
    void NormalizeParts();
    void NormalizeServer();
    void AddLeadingSeparator();
    void BuildFull();
    void CopyFrom(const COXUNCPath& other);

    CString m_strFull;
    BOOL m_bFullValid;
    CString m_strServer;
    CString m_strShare;
    CString m_strDirectory;
    CString m_strFile;
    BOOL m_bPartsValid;
    BOOL m_bURL;
    HRESULT m_hrLastResult;
    COXUNCStandardActor* m_pActor;
};
