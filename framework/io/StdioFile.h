// CStdioFile: a CFile read and written through the C runtime's buffered
// stream, in text mode ("\r\n" on disk, "\n" in memory) unless typeBinary is given.
#pragma once

#include "framework/core/File.h"

#include <cstdio>

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    void Abort() override;

    // One line without its line end; false at the end of the file.
    virtual BOOL ReadString(CString& rString);
    // Up to nMax - 1 characters of one line, its "\n" kept; nullptr at the end.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    virtual void WriteString(LPCTSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;

    FILE* m_pStream = nullptr;

private:
    FILE* OpenStream(UINT nOpenFlags);
    void CheckStream() const;
    [[noreturn]] void ThrowError(int cause) const;
};
