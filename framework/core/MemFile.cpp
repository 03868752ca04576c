/*
 * Keeps a file's bytes in one memory block and tracks its room, length and position. Read copies
 * from the position up to the length. Write and SetLength first ask GrowFile for room when the
 * block is too small, then update the length. m_bAutoDelete records who owns the block; Attach,
 * Detach and GrowFile change it together with the pointer, so FreeBuffer never frees a caller's
 * buffer.
 */
#include "framework/core/MemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    FreeBuffer();
}

// Keeps m_nGrowBytes, so a growable file can be written again from empty after Close or Abort.
void CMemFile::FreeBuffer()
{
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

// An attached buffer counts as full of data (nGrowBytes 0) or as empty room
// to write into; it is never freed by the file.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    FreeBuffer();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer != nullptr ? nBufferSize : 0;
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    // With a null pointer and this flag set, the next GrowFile calls realloc on null, which acts
    // as malloc.
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError)
{
    if (pError != nullptr)
        *pError = CFileException(CFileException::genericException);
    return FALSE;
}

void CMemFile::Close()
{
    FreeBuffer();
}

void CMemFile::Abort()
{
    FreeBuffer();
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Seek may leave the position past the end; returning here also keeps the unsigned subtraction
    // below from wrapping.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    const UINT count = static_cast<UINT>(std::min<ULONGLONG>(nCount, m_nFileSize - m_nPosition));
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, count);
    m_nPosition += count;
    return count;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    const ULONGLONG end = m_nPosition + nCount;
    if (end > m_nBufferSize)
        GrowFile(end);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const ULONGLONG bases[] = {0, m_nPosition, m_nFileSize};
    if (nFrom > end)
        AfxThrowInvalidArgException();
    const LONGLONG target = static_cast<LONGLONG>(bases[nFrom]) + lOff;
    // Only a target before the start fails. One beyond the end is accepted, and no memory is taken
    // until Write needs it.
    if (target < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPosition = static_cast<ULONGLONG>(target);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > m_nBufferSize)
        GrowFile(dwNewLen);
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
    m_nFileSize = dwNewLen;
    m_nPosition = std::min(m_nPosition, dwNewLen);
}

// Grows in whole steps of m_nGrowBytes. A file on a fixed buffer (nGrowBytes
// 0) cannot grow; a caller's buffer that may grow is copied into one of our
// own, since it was not necessarily allocated with malloc.
void CMemFile::GrowFile(ULONGLONG dwNewLen)
{
    if (m_nGrowBytes == 0 || dwNewLen > 0xFFFFFFFFull)
        AfxThrowMemoryException();
    // Rounds up: for 1500 bytes and a step of 1024, (1500 + 1023) / 1024 gives 2 steps, so 2048
    // bytes.
    const ULONGLONG steps = (dwNewLen + m_nGrowBytes - 1) / m_nGrowBytes;
    const ULONGLONG newSize = steps * m_nGrowBytes;
    void* grown = m_bAutoDelete ? std::realloc(m_lpBuffer, static_cast<std::size_t>(newSize))
                                : std::malloc(static_cast<std::size_t>(newSize));
    // No member has changed yet, and a failed realloc keeps the old block, so the file still holds
    // its data after the exception.
    if (grown == nullptr)
        AfxThrowMemoryException();
    if (!m_bAutoDelete && m_nBufferSize > 0)
        std::memcpy(grown, m_lpBuffer, static_cast<std::size_t>(m_nBufferSize));
    m_bAutoDelete = TRUE;
    m_lpBuffer = static_cast<BYTE*>(grown);
    std::memset(m_lpBuffer + m_nBufferSize, 0, static_cast<std::size_t>(newSize - m_nBufferSize));
    m_nBufferSize = newSize;
}
