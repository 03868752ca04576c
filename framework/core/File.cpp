/*
 * Implements CFile on the system's file handles, with helpers that wait for files held by other
 * programs and notice changes on disk. CFile operations call small System functions that return an
 * error code, and ThrowOsError turns a nonzero code into a CFileException; Open reports by its
 * return value and Abort drops the error. On Windows the WhenReleased helpers repeat a step while
 * the file is held and tell the installed notice, while elsewhere a replace is a plain rename. A
 * stamp from ReadFileStamp is kept by the caller and later given to FileChangedSince.
 */
#include "framework/core/File.h"
#include "framework/core/HeldFile.h"

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The system side of CFile: one small function per operation, each returning
// 0 on success or the system's error code.
#ifdef _WIN32
LONG LastError()
{
    return static_cast<LONG>(::GetLastError());
}

// The low two bits are one number, not separate flags, so they are masked and compared as a whole.
// Anything but modeWrite and modeReadWrite opens for reading.
DWORD AccessOf(UINT nOpenFlags)
{
    switch (nOpenFlags & 3) {
    case CFile::modeWrite:
        return GENERIC_WRITE;
    case CFile::modeReadWrite:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return GENERIC_READ;
    }
}

// Windows wants to know what others may do, so the sense turns round: denying writers leaves
// FILE_SHARE_READ. A value not listed shares both ways.
DWORD ShareOf(UINT nOpenFlags)
{
    switch (nOpenFlags & 0x70) {
    case CFile::shareExclusive:
        return 0;
    case CFile::shareDenyWrite:
        return FILE_SHARE_READ;
    case CFile::shareDenyRead:
        return FILE_SHARE_WRITE;
    default:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    }
}

// modeNoTruncate counts only together with modeCreate: both keep an existing file's contents,
// modeCreate alone empties it, and without modeCreate the file must exist.
DWORD CreationOf(UINT nOpenFlags)
{
    if ((nOpenFlags & CFile::modeCreate) == 0)
        return OPEN_EXISTING;
    return (nOpenFlags & CFile::modeNoTruncate) != 0 ? OPEN_ALWAYS : CREATE_ALWAYS;
}

LONG SystemOpen(LPCTSTR name, UINT nOpenFlags, HANDLE& hFile)
{
    // The structure is there for its last field, which makes the handle inheritable by child
    // processes unless modeNoInherit is set.
    SECURITY_ATTRIBUTES security = {sizeof(security), nullptr,
                                    (nOpenFlags & CFile::modeNoInherit) == 0};
    const DWORD attributes =
        FILE_ATTRIBUTE_NORMAL |
        ((nOpenFlags & CFile::osWriteThrough) != 0 ? FILE_FLAG_WRITE_THROUGH : 0);
    hFile = ::CreateFileA(name, AccessOf(nOpenFlags), ShareOf(nOpenFlags), &security,
                          CreationOf(nOpenFlags), attributes, nullptr);
    return hFile == INVALID_HANDLE_VALUE ? LastError() : 0;
}

// At the end of the file the read succeeds with done at 0, so that is not an error.
LONG SystemRead(HANDLE hFile, void* buffer, UINT count, UINT& done)
{
    DWORD read = 0;
    const BOOL ok = ::ReadFile(hFile, buffer, count, &read, nullptr);
    done = read;
    return ok ? 0 : LastError();
}

LONG SystemWrite(HANDLE hFile, const void* buffer, UINT count, UINT& done)
{
    DWORD written = 0;
    const BOOL ok = ::WriteFile(hFile, buffer, count, &written, nullptr);
    done = written;
    return ok ? 0 : LastError();
}

// The origin goes to Windows unchanged, so CFile's begin, current and end have to equal
// FILE_BEGIN, FILE_CURRENT and FILE_END.
LONG SystemSeek(HANDLE hFile, LONGLONG offset, UINT from, ULONGLONG& position)
{
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER result{};
    if (!::SetFilePointerEx(hFile, distance, &result, from))
        return LastError();
    position = static_cast<ULONGLONG>(result.QuadPart);
    return 0;
}

LONG SystemLength(HANDLE hFile, ULONGLONG& length)
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(hFile, &size))
        return LastError();
    length = static_cast<ULONGLONG>(size.QuadPart);
    return 0;
}

// Cuts or extends the file at the current position, so SetLength seeks before calling it.
LONG SystemTruncate(HANDLE hFile)
{
    return ::SetEndOfFile(hFile) ? 0 : LastError();
}

LONG SystemFlush(HANDLE hFile)
{
    return ::FlushFileBuffers(hFile) ? 0 : LastError();
}

LONG SystemClose(HANDLE hFile)
{
    return ::CloseHandle(hFile) ? 0 : LastError();
}

LONG SystemRename(LPCTSTR oldName, LPCTSTR newName)
{
    return ::MoveFileA(oldName, newName) ? 0 : LastError();
}

LONG SystemRemove(LPCTSTR name)
{
    return ::DeleteFileA(name) ? 0 : LastError();
}
#else
// In this build a HANDLE carries the descriptor's number in its pointer value; it points to
// nothing and must not be dereferenced.
int Descriptor(HANDLE hFile)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(hFile));
}

// Follows the Windows rules for access and creation. The share bits have no effect in this build.
LONG SystemOpen(LPCTSTR name, UINT nOpenFlags, HANDLE& hFile)
{
    int flags = O_RDONLY;
    if ((nOpenFlags & 3) == CFile::modeWrite)
        flags = O_WRONLY;
    else if ((nOpenFlags & 3) == CFile::modeReadWrite)
        flags = O_RDWR;
    if ((nOpenFlags & CFile::modeCreate) != 0)
        flags |= O_CREAT | ((nOpenFlags & CFile::modeNoTruncate) != 0 ? 0 : O_TRUNC);
    if ((nOpenFlags & CFile::modeNoInherit) != 0)
        flags |= O_CLOEXEC;
    if ((nOpenFlags & CFile::osWriteThrough) != 0)
        flags |= O_SYNC;
    // The process's umask narrows the 0666 for a new file. On failure hFile receives -1, which
    // CFile::Open discards.
    const int fd = ::open(name, flags, 0666);
    hFile = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(fd));
    return fd < 0 ? errno : 0;
}

LONG SystemRead(HANDLE hFile, void* buffer, UINT count, UINT& done)
{
    const ssize_t read = ::read(Descriptor(hFile), buffer, count);
    done = read > 0 ? static_cast<UINT>(read) : 0;
    return read < 0 ? errno : 0;
}

// A partial write counts as success with a smaller done; CFile::Write sends the rest.
LONG SystemWrite(HANDLE hFile, const void* buffer, UINT count, UINT& done)
{
    const ssize_t written = ::write(Descriptor(hFile), buffer, count);
    done = written > 0 ? static_cast<UINT>(written) : 0;
    return written < 0 ? errno : 0;
}

LONG SystemSeek(HANDLE hFile, LONGLONG offset, UINT from, ULONGLONG& position)
{
    // Indexed by the origin, which must therefore be 0, 1 or 2; CFile::Seek rejects larger values
    // before they get here.
    const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    const off_t result = ::lseek(Descriptor(hFile), offset, whence[from]);
    if (result < 0)
        return errno;
    position = static_cast<ULONGLONG>(result);
    return 0;
}

LONG SystemLength(HANDLE hFile, ULONGLONG& length)
{
    struct stat status
    {
    };
    if (::fstat(Descriptor(hFile), &status) != 0)
        return errno;
    length = static_cast<ULONGLONG>(status.st_size);
    return 0;
}

LONG SystemTruncate(HANDLE hFile)
{
    // ftruncate wants a length where Windows uses the file pointer, so the position is fetched to
    // give both builds the same behaviour.
    const off_t position = ::lseek(Descriptor(hFile), 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(Descriptor(hFile), position) != 0)
        return errno;
    return 0;
}

LONG SystemFlush(HANDLE hFile)
{
    return ::fsync(Descriptor(hFile)) != 0 ? errno : 0;
}

LONG SystemClose(HANDLE hFile)
{
    return ::close(Descriptor(hFile)) != 0 ? errno : 0;
}

LONG SystemRename(LPCTSTR oldName, LPCTSTR newName)
{
    return std::rename(oldName, newName) != 0 ? errno : 0;
}

LONG SystemRemove(LPCTSTR name)
{
    return ::unlink(name) != 0 ? errno : 0;
}
#endif

} // namespace

#ifdef _WIN32
namespace {

constexpr DWORD kHeldFileRetryMilliseconds = 50;

// A file that another program has open: the system says sharing or lock
// violation, or, for a replace, access denied. Access is denied for good to
// a read-only file or a folder, and to a file the user may not delete; a
// file that opens for deletion now was let go since the step failed, so the
// step is tried again.
bool IsHeldError(DWORD error, LPCTSTR path)
{
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return true;
    if (error != ERROR_ACCESS_DENIED || path == nullptr)
        return false;
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;
    // The probe shares everything and asks only for deletion, so a sharing violation here means
    // that some open handle does not share deletion.
    HANDLE probe =
        ::CreateFileA(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return true;
    }
    // A second access denied comes from permissions, which waiting would not change.
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// The notice is not owned here. A wait in progress keeps the pointer it loaded, so the object must
// live until that wait has ended, even after being replaced.
std::atomic<FileWaitNotice*> g_fileWaitNotice{nullptr};

// Tells the installed notice that a wait began, once, and that it ended when
// the scope does; the last error survives the telling.
class ToldWait
{
public:
    ~ToldWait()
    {
        if (m_notice == nullptr)
            return;
        // WaitEnds may make system calls that overwrite the last error, which callers of the
        // WhenReleased helpers still want to read.
        const DWORD error = ::GetLastError();
        m_notice->WaitEnds();
        ::SetLastError(error);
    }
    void Begin(LPCTSTR path)
    {
        // WhenReleased calls this on each retry; the flag lets only the first through.
        if (m_begun)
            return;
        m_begun = true;
        // Loaded once, so the beginning and the end reach the same notice even if another is
        // installed in between.
        m_notice = g_fileWaitNotice.load();
        if (m_notice != nullptr)
            m_notice->WaitBegins(path);
    }

private:
    bool m_begun = false;
    FileWaitNotice* m_notice = nullptr;
};

// Runs the step again while the file at heldPath is held, for up to the
// wait; the last error is the step's own.
template <typename Step> BOOL WhenReleased(LPCTSTR heldPath, const Step& step)
{
    const DWORD start = ::GetTickCount();
    // Declared outside the loop so that one wait spans all retries. Its destructor runs after the
    // last error has been set below.
    ToldWait told;
    for (;;) {
        if (step())
            return TRUE;
        const DWORD error = ::GetLastError();
        const bool held = IsHeldError(error, heldPath);
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // gives 0x20, or 32 ms. The test follows a failed step, so the step runs at least once.
        if (!held || ::GetTickCount() - start >= kHeldFileWaitMilliseconds) {
            // A replace says access denied for a file held open: the reason is the hold.
            ::SetLastError(held ? ERROR_SHARING_VIOLATION : error);
            return FALSE;
        }
        // Reached only after a failure that will be retried, so a file that is free at once causes
        // no notice.
        told.Begin(heldPath);
        ::Sleep(kHeldFileRetryMilliseconds);
    }
}

ULONGLONG Combine(DWORD high, DWORD low)
{
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 4294967298.
    return (static_cast<ULONGLONG>(high) << 32) | low;
}

// A read-only target is never written over, whatever the file system lets
// a rename do (Wine's replaces one).
bool RefuseReadOnlyTarget(LPCTSTR target)
{
    // A missing target is not refused, since the operation may be about to create it.
    const DWORD attributes = ::GetFileAttributesA(target);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0)
        return false;
    ::SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

} // namespace

// Returns the previous notice so that the caller can put it back; null turns telling off.
FileWaitNotice* SetFileWaitNotice(FileWaitNotice* notice)
{
    return g_fileWaitNotice.exchange(notice);
}

HANDLE OpenFileWhenReleased(LPCTSTR path, DWORD access, DWORD share, DWORD creation,
                            DWORD attributes)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    // Only opening to write or delete is refused for a read-only file; reading one goes ahead.
    if ((access & (GENERIC_WRITE | DELETE)) != 0 && RefuseReadOnlyTarget(path))
        return file;
    // The result can be ignored, because file holds INVALID_HANDLE_VALUE exactly when the last
    // attempt failed. On success the caller owns the handle.
    WhenReleased(path, [&] {
        file = ::CreateFileA(path, access, share, nullptr, creation, attributes, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    return file;
}

// The wait is tied to the target, but a sharing violation on the source is retried too, since
// IsHeldError accepts that code before it looks at the path.
BOOL CopyFileWhenReleased(LPCTSTR source, LPCTSTR target)
{
    if (RefuseReadOnlyTarget(target))
        return FALSE;
    return WhenReleased(target, [&] { return ::CopyFileA(source, target, FALSE) != FALSE; });
}

BOOL ReplaceFileWhenReleased(LPCTSTR source, LPCTSTR target)
{
    if (RefuseReadOnlyTarget(target))
        return FALSE;
    return WhenReleased(target, [&] {
        // Write-through makes the call return only once the move has reached the disk.
        return ::MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
               FALSE;
    });
}

// Needs no read-only check of its own: Windows denies the deletion, and IsHeldError sees the
// attribute and ends the wait at once.
BOOL DeleteFileWhenReleased(LPCTSTR path)
{
    return WhenReleased(path, [&] { return ::DeleteFileA(path) != FALSE; });
}

// Recorded is set even when the file is missing, which tells "looked and found nothing" from
// "never looked".
FileStamp ReadFileStamp(LPCTSTR path)
{
    FileStamp stamp;
    stamp.Recorded = true;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path == nullptr || !::GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return stamp;
    stamp.Exists = true;
    stamp.LastWrite =
        Combine(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
    stamp.Size = Combine(data.nFileSizeHigh, data.nFileSizeLow);
    return stamp;
}
#else
// An open target does not block a rename here, so there is nothing to wait for; the reason for a
// failure is in errno.
BOOL ReplaceFileWhenReleased(LPCTSTR source, LPCTSTR target)
{
    return std::rename(source, target) == 0;
}

FileStamp ReadFileStamp(LPCTSTR path)
{
    FileStamp stamp;
    stamp.Recorded = true;
    struct stat status
    {
    };
    if (path == nullptr || ::stat(path, &status) != 0)
        return stamp;
    stamp.Exists = true;
    // Nanoseconds in one number: 2 s and 5 ns give 2000000005. Windows stamps count in another
    // unit, so the two builds' values cannot be compared.
    stamp.LastWrite = static_cast<ULONGLONG>(status.st_mtim.tv_sec) * 1000000000ull +
                      static_cast<ULONGLONG>(status.st_mtim.tv_nsec);
    stamp.Size = static_cast<ULONGLONG>(status.st_size);
    return stamp;
}
#endif

// A stamp never taken and a file that is gone now both answer false, so true always means there is
// a file to look at again.
bool FileChangedSince(const FileStamp& recorded, LPCTSTR path)
{
    if (!recorded.Recorded)
        return false;
    const FileStamp now = ReadFileStamp(path);
    return now.Exists && !(now == recorded);
}

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// Wraps a handle the caller keeps: the destructor leaves it open, though an explicit Close or
// Abort does close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

// Delegating first completes the object, so the destructor runs if this body throws; it finds
// hFileNull and does nothing.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, lpszFileName);
}

CFile::~CFile()
{
    // Uses Abort because Close can throw, which a destructor must not do.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // An object that is already open is refused too, as a second open would lose the first handle.
    // All three cases report badPath.
    if (m_hFile != hFileNull || lpszFileName == nullptr || *lpszFileName == '\0') {
        if (pError != nullptr)
            *pError = CFileException(CFileException::badPath, -1, lpszFileName);
        return FALSE;
    }
    // Opened into a local, so a failure leaves the object closed and its members unchanged.
    HANDLE hFile = hFileNull;
    const LONG error = SystemOpen(lpszFileName, nOpenFlags, hFile);
    if (error != 0) {
        if (pError != nullptr)
            *pError =
                CFileException(CFileException::OsErrorToException(error), error, lpszFileName);
        return FALSE;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    m_strFileName = lpszFileName;
    return TRUE;
}

void CFile::Close()
{
    LONG error = 0;
    if (m_hFile != hFileNull)
        error = SystemClose(m_hFile);
    // The object is reset before the error is thrown, so neither the destructor nor a second Close
    // closes the same handle twice. The name stays for the exception.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CFileException::ThrowOsError(error, m_strFileName);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        SystemClose(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

// May return fewer bytes than asked, and 0 at the end of the file. A zero count is answered before
// the null check, so a null buffer is fine with it.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    UINT done = 0;
    CFileException::ThrowOsError(SystemRead(m_hFile, lpBuf, nCount, done), m_strFileName);
    return done;
}

// A short write means the disk is full; the file is never left half-reported.
void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    const BYTE* bytes = static_cast<const BYTE*>(lpBuf);
    // Continues after a partial write: if 6 of 10 bytes are taken, the pointer moves on by 6 and
    // the next round asks for 4.
    while (nCount > 0) {
        UINT done = 0;
        CFileException::ThrowOsError(SystemWrite(m_hFile, bytes, nCount, done), m_strFileName);
        // Without this exit a write that takes nothing and reports no error would loop for ever.
        if (done == 0)
            AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
        bytes += done;
        nCount -= done;
    }
}

void CFile::Flush()
{
    if (m_hFile != hFileNull)
        CFileException::ThrowOsError(SystemFlush(m_hFile), m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Guards the origin table in SystemSeek, which has three entries.
    if (nFrom > end)
        AfxThrowInvalidArgException();
    ULONGLONG position = 0;
    CFileException::ThrowOsError(SystemSeek(m_hFile, lOff, nFrom, position), m_strFileName);
    return position;
}

ULONGLONG CFile::GetPosition() const
{
    ULONGLONG position = 0;
    // Moving by 0 from the current place changes nothing and returns the position.
    CFileException::ThrowOsError(SystemSeek(m_hFile, 0, current, position), m_strFileName);
    return position;
}

ULONGLONG CFile::GetLength() const
{
    ULONGLONG length = 0;
    CFileException::ThrowOsError(SystemLength(m_hFile, length), m_strFileName);
    return length;
}

// Shortens or lengthens the file and leaves the position at its new end, so a caller that needs
// the old position must save it.
void CFile::SetLength(ULONGLONG dwNewLen)
{
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    CFileException::ThrowOsError(SystemTruncate(m_hFile), m_strFileName);
}

CString CFile::GetFileName() const
{
    // The later of the two separators wins. "data/in.txt" gives 4, so the name starts at 5; with
    // no separator the result is -1 and the whole name is returned.
    const int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(slash + 1);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // An error is reported under the old name, even if the new one caused it.
    CFileException::ThrowOsError(SystemRename(lpszOldName, lpszNewName), lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    CFileException::ThrowOsError(SystemRemove(lpszFileName), lpszFileName);
}
