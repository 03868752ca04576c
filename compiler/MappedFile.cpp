/*
 * Keeps a file handle, its mapping object and a view of the whole file together, and hands out
 * addresses inside that view. Open acquires the three in that order, and Release gives back
 * whichever are held, also after a partial failure. In read-write mode GetPointer may replace the
 * mapping and view through Grow while the file handle stays open. A non-null m_view marks the
 * object as open.
 */
#include "compiler/MappedFile.h"

#include <windows.h>

namespace {

// Zeros appended per write while a file grows.
constexpr DWORD kGrowthChunk = 65536;

} // namespace

CMappedFile::~CMappedFile()
{
    Close();
}

BOOL CMappedFile::Open(const char* path, BOOL readOnly)
{
    if (m_view != nullptr)
        return FALSE;
    m_readOnly = readOnly ? 1 : 0;
    m_desiredAccess = readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    m_protection = readOnly ? PAGE_READONLY : PAGE_READWRITE;
    m_viewAccess = readOnly ? FILE_MAP_READ : FILE_MAP_WRITE;
    m_file = ::CreateFileA(path, m_desiredAccess, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (m_file == INVALID_HANDLE_VALUE) {
        // Release tests the handle against null, and INVALID_HANDLE_VALUE is not null, so it would
        // otherwise reach CloseHandle.
        m_file = nullptr;
        Release();
        return FALSE;
    }
    // A half-open object would keep the file locked for the next build.
    if (!MapWholeFile()) {
        Release();
        return FALSE;
    }
    return TRUE;
}

BOOL CMappedFile::MapWholeFile()
{
    // Zero sizes take the file's current length, so Grow has to extend the file before it maps
    // again.
    m_mapping = ::CreateFileMappingA(m_file, nullptr, m_protection, 0, 0, nullptr);
    if (m_mapping == nullptr)
        return FALSE;
    m_view = static_cast<BYTE*>(::MapViewOfFile(m_mapping, m_viewAccess, 0, 0, 0));
    return m_view != nullptr;
}

BYTE* CMappedFile::GetPointer(unsigned offset)
{
    if (m_view == nullptr)
        return nullptr;
    if (!m_readOnly) {
        const ULONGLONG needed = ULONGLONG(offset) + 4;
        // Offset 0xFFFFFFFC would need 0x100000000 bytes, more than 32 bits hold. Unlike a failed
        // growth, this refusal leaves the object open.
        if (needed > 0xFFFFFFFFull)
            return nullptr;
        // In a file of 100 bytes, offset 95 needs 99 and keeps the view, offset 96 needs 100 and
        // maps anew without writing, and offset 97 needs 101 and appends one zero.
        if (needed >= GetSize() && !Grow(static_cast<unsigned>(needed))) {
            Release();
            return nullptr;
        }
    }
    return m_view + offset;
}

BYTE* CMappedFile::Reserve(unsigned offset)
{
    // The view is read again after GetPointer returns, because growth may have moved it.
    return GetPointer(offset) != nullptr ? m_view + offset : nullptr;
}

// Unmaps, appends zeros up to newSize and maps the whole file again.
BOOL CMappedFile::Grow(unsigned newSize)
{
    const unsigned size = GetSize();
    ::UnmapViewOfFile(m_view);
    // Cleared at once, so that the Release after a failed growth does not unmap the old view a
    // second time.
    m_view = nullptr;
    ::CloseHandle(m_mapping);
    m_mapping = nullptr;
    if (newSize > size) {
        static const BYTE zeros[kGrowthChunk] = {};
        if (::SetFilePointer(m_file, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER)
            return FALSE;
        // Growing by 70000 bytes writes 65536 and then 4464; a short write counts as failure.
        for (unsigned left = newSize - size; left != 0;) {
            const DWORD chunk = left < kGrowthChunk ? left : kGrowthChunk;
            DWORD written = 0;
            if (!::WriteFile(m_file, zeros, chunk, &written, nullptr) || written != chunk)
                return FALSE;
            left -= chunk;
        }
    }
    return MapWholeFile();
}

unsigned CMappedFile::GetSize() const
{
    if (m_file == nullptr)
        return 0;
    const DWORD size = ::GetFileSize(m_file, nullptr);
    return size == INVALID_FILE_SIZE ? 0 : size;
}

void CMappedFile::Close()
{
    // Flushing needs the view, so it comes before Release; the failure paths call Release directly
    // and do not flush.
    if (m_view != nullptr)
        ::FlushViewOfFile(m_view, GetSize());
    Release();
}

// Frees whatever is held, in reverse order of opening, and leaves the object closed.
void CMappedFile::Release()
{
    if (m_view != nullptr)
        ::UnmapViewOfFile(m_view);
    if (m_mapping != nullptr)
        ::CloseHandle(m_mapping);
    if (m_file != nullptr)
        ::CloseHandle(m_file);
    m_view = nullptr;
    m_mapping = nullptr;
    m_file = nullptr;
    m_readOnly = 1;
}
