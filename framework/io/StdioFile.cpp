/*
 * Lays a C runtime stream over a handle that CFile has opened, and sends text, block transfers and
 * positioning through that stream's buffer. Reading, writing and seeking need a successful Open
 * first and otherwise throw invalidFile, while Flush and Close accept a file without a stream.
 * Once the stream exists it owns the handle, so whatever closes the stream must also clear the
 * base class's handle fields. Failed reads and writes surface as file exceptions built from errno.
 */
#include "framework/io/StdioFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// Only the two access bits and typeBinary matter here, because CFile::Open has already applied the
// sharing and creation flags. Any access value other than write or read-write becomes read-only.
int DescriptorFlags(UINT nOpenFlags)
{
    const int type = (nOpenFlags & CFile::typeBinary) != 0 ? _O_BINARY : _O_TEXT;
    switch (nOpenFlags & 3) {
    case CFile::modeWrite:
        return type | _O_WRONLY;
    case CFile::modeReadWrite:
        return type | _O_RDWR;
    default:
        return type | _O_RDONLY;
    }
}

// Must agree with DescriptorFlags on access and on text or binary, since both describe the same
// descriptor.
const char* StreamMode(UINT nOpenFlags)
{
    const bool binary = (nOpenFlags & CFile::typeBinary) != 0;
    switch (nOpenFlags & 3) {
    case CFile::modeWrite:
        return binary ? "wb" : "wt";
    case CFile::modeReadWrite:
        return binary ? "r+b" : "r+t";
    default:
        return binary ? "rb" : "rt";
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, lpszFileName);
}

CStdioFile::~CStdioFile()
{
    // Abort rather than Close, because Close can throw and an exception must not leave a
    // destructor. A caller who needs to know that the last buffered bytes were written calls Close
    // first.
    if (m_pStream != nullptr)
        Abort();
}

// The file is opened like any CFile, so sharing and creation behave the same;
// the stream is then laid over its handle and owns it from then on.
BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // A second Open on an object that already has a stream is refused before CFile::Open runs, and
    // leaves pError untouched.
    if (m_pStream != nullptr || !CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    m_pStream = OpenStream(nOpenFlags);
    if (m_pStream != nullptr)
        return TRUE;
    if (pError != nullptr)
        *pError = CFileException(CFileException::tooManyOpenFiles, errno, lpszFileName);
    return FALSE;
}

FILE* CStdioFile::OpenStream(UINT nOpenFlags)
{
    const int fd =
        _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), DescriptorFlags(nOpenFlags));
    if (fd < 0) {
        // Without a descriptor the handle still belongs to the base class, so the base class gives
        // it up.
        CFile::Abort();
        return nullptr;
    }
    FILE* stream = _fdopen(fd, StreamMode(nOpenFlags));
    if (stream == nullptr) {
        _close(fd); // closes the handle as well
        // The base class must forget the closed handle, or it could later close a value the system
        // has given to another object.
        m_hFile = hFileNull;
        m_bCloseOnDelete = FALSE;
    }
    return stream;
}

void CStdioFile::Close()
{
    if (m_pStream == nullptr) {
        CFile::Close();
        return;
    }
    // fclose writes out what is still buffered, so a failed write may show only here. The fields
    // are cleared before the throw: the stream is gone either way, and the destructor must not
    // close it twice.
    const int result = std::fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (result != 0)
        ThrowError(CFileException::diskFull);
}

void CStdioFile::Abort()
{
    if (m_pStream != nullptr)
        std::fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

void CStdioFile::CheckStream() const
{
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
}

void CStdioFile::ThrowError(int cause) const
{
    AfxThrowFileException(cause, errno, m_strFileName);
}

// Joins chunks of up to 255 characters until one ends in a newline. A line of 600 characters takes
// three fgets calls, giving 255, 255 and 90 plus the newline, which is dropped.
BOOL CStdioFile::ReadString(CString& rString)
{
    CheckStream();
    rString.Empty();
    char chunk[256];
    bool any = false;
    while (std::fgets(chunk, sizeof(chunk), m_pStream) != nullptr) {
        any = true;
        const std::size_t length = std::strlen(chunk);
        if (length > 0 && chunk[length - 1] == '\n') {
            rString += CString(chunk, static_cast<int>(length - 1));
            return TRUE;
        }
        rString += chunk;
    }
    if (std::ferror(m_pStream))
        ThrowError(CFileException::hardIO);
    // A last line without a newline still counts as a line, and an empty line gives TRUE with an
    // empty string.
    return any;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    CheckStream();
    // fgets takes its size as an int, so a larger count would turn negative, and a count of zero
    // leaves no room for the terminator.
    if (lpsz == nullptr || nMax == 0 || nMax > 0x7FFFFFFF)
        AfxThrowInvalidArgException();
    if (std::fgets(lpsz, static_cast<int>(nMax), m_pStream) != nullptr)
        return lpsz;
    // fgets leaves the buffer unchanged at the end of the file, so it is terminated here.
    lpsz[0] = '\0';
    if (std::ferror(m_pStream))
        ThrowError(CFileException::hardIO);
    return nullptr;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    CheckStream();
    if (lpsz == nullptr)
        AfxThrowInvalidArgException();
    if (std::fputs(lpsz, m_pStream) < 0)
        ThrowError(CFileException::diskFull);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    CheckStream();
    if (nCount == 0)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    const std::size_t read = std::fread(lpBuf, 1, nCount, m_pStream);
    if (read == 0 && std::ferror(m_pStream))
        ThrowError(CFileException::hardIO);
    return static_cast<UINT>(read);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    CheckStream();
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    // fwrite counts the caller's bytes, so the "\r" added in text mode does not disturb the
    // comparison.
    if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        ThrowError(CFileException::diskFull);
}

void CStdioFile::Flush()
{
    if (m_pStream != nullptr && std::fflush(m_pStream) != 0)
        ThrowError(CFileException::diskFull);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    CheckStream();
    const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // nFrom is also the index into origins, so it is checked before the lookup.
    if (nFrom > end)
        AfxThrowInvalidArgException();
    if (_fseeki64(m_pStream, lOff, origins[nFrom]) != 0)
        ThrowError(CFileException::badSeek);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    CheckStream();
    const __int64 position = _ftelli64(m_pStream);
    if (position < 0)
        ThrowError(CFileException::badSeek);
    return static_cast<ULONGLONG>(position);
}

// Written data may still sit in the stream's buffer; it counts.
ULONGLONG CStdioFile::GetLength() const
{
    CheckStream();
    // With 10 bytes written to an empty binary file and still buffered, the handle alone would
    // report 0; after the flush it reports 10.
    if (std::fflush(m_pStream) != 0)
        ThrowError(CFileException::diskFull);
    return CFile::GetLength();
}
