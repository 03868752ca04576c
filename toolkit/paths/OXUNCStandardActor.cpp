/*
 * Carries out file-system operations on split paths through the ANSI Win32 calls and turns their
 * outcomes into HRESULTs. Paths mostly arrive by value, so a method may rewrite their parts and
 * pass the rebuilt text to the system without touching the caller's object. Small templates hold
 * the recurring protocols: asking for a length and then the text, and telling a genuine size from
 * an error. Volume queries first cut the path to its root. A listing is a sequence the caller
 * drives: FindFirst yields a handle, FindNext advances it and EndFind releases it.
 */
#include "toolkit/paths/OXUNCStandardActor.h"

#include "framework/core/Exception.h"

#include <io.h>
#include <time.h>

#include <vector>

IMPLEMENT_DYNAMIC(COXUNCStandardActor, CObject)

COXUNCStandardActor g_UNCStandardActor;

namespace {

// Buffers of the calls that take a fixed size.
constexpr DWORD kPathBufferLength = MAX_PATH;
constexpr DWORD kVolumeNameLength = 256;
constexpr DWORD kNormalAttribute = FILE_ATTRIBUTE_NORMAL;
constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
// Serves both as the cut-off in ToTime and as the base that tm_year counts from in ToFileTime, so
// another cut-off needs a constant of its own.
constexpr int kFirstTimeYear = 1900;
constexpr DWORD kMoveCopyAllowed = MOVEFILE_COPY_ALLOWED;
constexpr DWORD kMoveReplace = MOVEFILE_REPLACE_EXISTING;

// The HRESULT of the last failed system call. A call that failed without an
// error code still failed, so it never turns into success.
HRESULT LastError()
{
    // The code belongs to the thread and later system calls may overwrite it, so read it before
    // doing anything else after a failure.
    const DWORD code = ::GetLastError();
    if (code == 0) {
        return kResultUnspecifiedFailure;
    }
    // A code with its top bit set already has the form of a failed HRESULT and passes through
    // unchanged.
    if (static_cast<HRESULT>(code) < 0) {
        return static_cast<HRESULT>(code);
    }
    // Puts the Win32 code into the low word of a failure: access denied, code 5, becomes
    // 0x80070005.
    return static_cast<HRESULT>((code & 0xFFFF) | 0x80070000);
}

// Wraps a system call directly. Temporary strings in the call's arguments live until the whole
// expression ends, so their release cannot disturb the error code read here.
HRESULT ResultOf(BOOL succeeded)
{
    return succeeded ? S_OK : LastError();
}

// Judges by the text alone and never asks the disk: a path counts as a folder when its file part
// is empty. The reference is not const because File() is the writable accessor.
bool NamesFolder(COXUNCPath& path)
{
    return path.File().IsEmpty();
}

// A 64-bit size from a call that answers its low part with 0xFFFFFFFF for
// both failure and a genuine value.
template <class Call> HRESULT QuerySize(Call call, ULONGLONG& size)
{
    // The error code is cleared before the call because a successful call need not reset it. A
    // file of 0x1FFFFFFFF bytes gives low 0xFFFFFFFF and high 1 with no error, and is then
    // accepted as a real size.
    DWORD high = 0;
    ::SetLastError(NO_ERROR);
    const DWORD low = call(&high);
    if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) {
        return LastError();
    }
    // The high part is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 0 give 4294967296.
    size = (static_cast<ULONGLONG>(high) << 32) | low;
    return S_OK;
}

// Asks a (buffer length, buffer) call for its length, then for the text.
template <class Call> HRESULT QueryText(Call call, CString& text)
{
    // The first answer counts the terminating zero, the second does not. For "C:\Temp" the calls
    // answer 8 and then 7, with a buffer of 9.
    const DWORD needed = call(0, nullptr);
    if (needed == 0) {
        return LastError();
    }
    std::vector<char> buffer(needed + 1, '\0');
    const DWORD length = call(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) {
        return LastError();
    }
    // The text can grow between the two calls, for instance when another thread changes the
    // current folder. The call then answers the size it needs, and the buffer holds no usable
    // text.
    if (length >= buffer.size()) {
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    }
    text = CString(buffer.data(), static_cast<int>(length));
    return S_OK;
}

// The folder family: the result names the folder, with an empty file part.
template <class Call> HRESULT QueryFolder(Call call, COXUNCPath& result)
{
    result.Empty();
    CString text;
    const HRESULT hr = QueryText(call, text);
    if (FAILED(hr)) {
        return hr;
    }
    const char last = text.IsEmpty() ? '\0' : text[text.GetLength() - 1];
    // Without the closing separator the last folder would be taken for a file name. "C:\Windows"
    // gains one, while a root such as "C:\" already has it.
    if (last != '\\' && last != '/') {
        text += '\\';
    }
    result = text;
    return S_OK;
}

// Opens an existing item, a folder with backup semantics.
HANDLE OpenItem(COXUNCPath& path, const CString& name, DWORD access, DWORD share)
{
    // The system hands out a handle to a folder only with this flag. The path decides between
    // folder and file, because the name passed beside it may already have lost its trailing
    // separator. The caller owns the handle and must check it for INVALID_HANDLE_VALUE.
    const DWORD flags = NamesFolder(path) ? FILE_FLAG_BACKUP_SEMANTICS : kNormalAttribute;
    return ::CreateFileA(name, access, share, nullptr, OPEN_EXISTING, flags, nullptr);
}

// Closes the handle on every way out of an operation.
class HandleCloser
{
public:
    explicit HandleCloser(HANDLE handle) : m_handle(handle) {}
    // A copy would close the same handle a second time.
    HandleCloser(const HandleCloser&) = delete;
    HandleCloser& operator=(const HandleCloser&) = delete;
    // Runs after the return value has been computed, so closing cannot overwrite an error code
    // that the return expression still has to read.
    ~HandleCloser()
    {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
        }
    }

private:
    HANDLE m_handle;
};

// A file time as a local time value; before 1900 it counts as none.
CTime ToTime(const FILETIME& fileTime)
{
    FILETIME local;
    SYSTEMTIME parts;
    // A stamp the system cannot convert raises an exception instead of giving a result, so callers
    // must hold no unguarded handle at this point.
    if (!::FileTimeToLocalFileTime(&fileTime, &local) || !::FileTimeToSystemTime(&local, &parts)) {
        AfxThrowInvalidArgException();
    }
    if (parts.wYear < kFirstTimeYear) {
        // Zero is the mark for "no time" that GetTimes and SetTimes test for; a stamp from 1601
        // ends up here.
        return CTime(0);
    }
    return CTime(parts.wYear, parts.wMonth, parts.wDay, parts.wHour, parts.wMinute, parts.wSecond);
}

// A time value as a file time; false when it has no local broken-down form.
bool ToFileTime(CTime time, FILETIME& fileTime)
{
    const __time64_t value = time.GetTime();
    struct tm parts = {};
    if (_localtime64_s(&parts, &value) != 0) {
        return false;
    }
    SYSTEMTIME system = {};
    // The C structure counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 means
    // January 2024. Milliseconds stay zero from the initialisation above.
    system.wYear = static_cast<WORD>(parts.tm_year + kFirstTimeYear);
    system.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    system.wDay = static_cast<WORD>(parts.tm_mday);
    system.wHour = static_cast<WORD>(parts.tm_hour);
    system.wMinute = static_cast<WORD>(parts.tm_min);
    system.wSecond = static_cast<WORD>(parts.tm_sec);
    FILETIME local;
    return ::SystemTimeToFileTime(&system, &local) && ::LocalFileTimeToFileTime(&local, &fileTime);
}

// Total and free bytes of the drive of root; GetDiskFreeSpaceEx where the
// system has it, since the older call caps its counts on large drives.
BOOL GetDiskSpace(LPCTSTR root, ULONGLONG& total, ULONGLONG& free)
{
    using DiskFreeSpaceEx =
        BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    // The function is looked up at run time, so the program still loads on a system without it.
    // The module handle carries no extra reference and must not be freed.
    HMODULE kernel = ::GetModuleHandleA("KERNEL32.DLL");
    auto extended = kernel == nullptr ? nullptr
                                      : reinterpret_cast<DiskFreeSpaceEx>(reinterpret_cast<void*>(
                                            ::GetProcAddress(kernel, "GetDiskFreeSpaceExA")));
    if (extended != nullptr) {
        // The first count is what the calling user may still use under a quota. It is dropped, and
        // the free space of the whole volume is reported.
        ULARGE_INTEGER available, totalBytes, freeBytes;
        if (!extended(root, &available, &totalBytes, &freeBytes)) {
            return FALSE;
        }
        total = totalBytes.QuadPart;
        free = freeBytes.QuadPart;
        return TRUE;
    }
    DWORD sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
    if (!::GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters,
                             &totalClusters)) {
        return FALSE;
    }
    // Widening before the multiplication keeps the byte counts from wrapping at 32 bits: 8 sectors
    // of 512 bytes make 4096, and 2000000 such clusters make 8192000000 bytes.
    const ULONGLONG clusterBytes = ULONGLONG(sectorsPerCluster) * bytesPerSector;
    total = totalClusters * clusterBytes;
    free = freeClusters * clusterBytes;
    return TRUE;
}

// Missing parts of a target come from the source: 'D:\backup\' receives the
// source's file name.
void FillTarget(COXUNCPath& source, COXUNCPath& target)
{
    // An empty target stays empty, because Move passes it on as a null pointer.
    if (target.IsEmpty()) {
        return;
    }
    // Server and share are taken over as a pair, and only when both are missing, so a target's own
    // share is never joined to the source's server.
    if (target.Server().IsEmpty() && target.Share().IsEmpty()) {
        target.Server() = source.Server();
        target.Share() = source.Share();
    }
    // A target that is only a file name takes the source's folder, which makes a move a rename in
    // place.
    if (target.Directory().IsEmpty()) {
        target.Directory() = source.Directory();
    }
    if (target.File().IsEmpty()) {
        target.File() = source.File();
    }
}

// The next '\\' or '/' at or after start (multibyte-aware), -1 when none.
int FindSeparator(const CString& text, int start)
{
    // Either kind of separator may come first: in "a/b\c" from 0 the backslash is at 3 and the
    // slash at 1, so the result is 1.
    const int back = text.Find('\\', start);
    const int forward = text.Find('/', start);
    if (back < 0 || forward < 0) {
        return back < 0 ? forward : back;
    }
    return back < forward ? back : forward;
}

// The pointer borrows the string's buffer, so the string must outlive its use.
LPCTSTR OrNull(const CString& text)
{
    return text.IsEmpty() ? nullptr : static_cast<LPCTSTR>(text);
}

} // namespace

// Resolves the text against the process's current folder. An empty path counts as success and
// stays empty, and on failure the path keeps its old value.
HRESULT COXUNCStandardActor::GetFullPath(COXUNCPath& path)
{
    const CString text = path.Full();
    if (text.IsEmpty()) {
        return S_OK;
    }
    CString absolute;
    const HRESULT hr =
        QueryText([&](DWORD length,
                      LPSTR buffer) { return ::GetFullPathNameA(text, length, buffer, nullptr); },
                  absolute);
    if (SUCCEEDED(hr)) {
        path = absolute;
    }
    return hr;
}

HRESULT COXUNCStandardActor::Exists(COXUNCPath path, BOOL& bExists)
{
    bExists = FALSE;
    // A folder is probed with mode 0, which asks only for existence. Any failure of the probe is
    // reported as not found.
    if (NamesFolder(path)) {
        if (_access(path.Full(), 0) != 0) {
            return kResultFileNotFound;
        }
        bExists = TRUE;
        return S_OK;
    }
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA(path.Full(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    ::FindClose(find);
    // The path names a file, so a folder of the same name does not count as a match.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return kResultFileNotFound;
    }
    bExists = TRUE;
    return S_OK;
}

HRESULT COXUNCStandardActor::Create(COXUNCPath path)
{
    // Both parts are copied first because the loop below overwrites the directory, and the file
    // part must be empty while folders are created.
    const CString directory = path.Directory();
    const CString file = path.File();
    path.File().Empty();
    HRESULT hr = S_OK;
    // Starting at 1 skips a leading separator. For "\a\b\" the separators at 2 and 4 give "\a" and
    // then "\a\b", so parents exist before their children. A level is created only if a separator
    // follows it.
    for (int i = FindSeparator(directory, 1); i >= 0 && SUCCEEDED(hr);
         i = FindSeparator(directory, i + 1)) {
        path.Directory() = directory.Left(i);
        hr = ResultOf(::CreateDirectoryA(path.Full(), nullptr));
        // Levels that already exist are expected and must not stop the walk.
        if (hr == kResultAlreadyExists) {
            hr = S_OK;
        }
    }
    path.Directory() = directory;
    if (file.IsEmpty() || FAILED(hr)) {
        return hr;
    }
    path.File() = file;
    // CREATE_ALWAYS empties a file that is already there, so calling this for an existing file
    // discards its content.
    HANDLE handle = ::CreateFileA(path.Full(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                  CREATE_ALWAYS, kNormalAttribute, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    ::CloseHandle(handle);
    return hr;
}

HRESULT COXUNCStandardActor::CreateTempFile(COXUNCPath folder, LPCTSTR pszPrefix,
                                            COXUNCPath& result)
{
    result.Empty();
    char name[kPathBufferLength] = {};
    // With the number 0 the system picks an unused name and also creates the empty file, so the
    // result names an existing file that someone has to delete later.
    if (::GetTempFileNameA(folder.GetItemPath(), pszPrefix, 0, name) == 0) {
        return LastError();
    }
    result = name;
    return S_OK;
}

HRESULT COXUNCStandardActor::Copy(COXUNCPath source, COXUNCPath target, BOOL bOverwrite)
{
    // Copying "C:\docs\a.txt" to "D:\backup\" thus writes "D:\backup\a.txt".
    FillTarget(source, target);
    // The system's last argument means "fail if the target exists", hence the negation.
    return ResultOf(::CopyFileA(source.GetItemPath(), target.GetItemPath(), !bOverwrite));
}

HRESULT COXUNCStandardActor::Move(COXUNCPath source, COXUNCPath target, DWORD dwFlags)
{
    FillTarget(source, target);
    const CString targetItem = target.GetItemPath();
    // A null target is meaningful to the system together with the delay-until-reboot flag: the
    // source is then deleted at the next start.
    const HRESULT hr = ResultOf(::MoveFileExA(source.GetItemPath(), OrNull(targetItem), dwFlags));
    // Some systems export MoveFileEx only as a stub that reports this error. The target is already
    // filled in, so the fallback receives complete paths.
    if (hr == kResultNotImplemented) {
        return MoveWithoutMoveFileEx(source, target, dwFlags);
    }
    return hr;
}

HRESULT COXUNCStandardActor::MoveWithoutMoveFileEx(COXUNCPath source, COXUNCPath target,
                                                   DWORD dwFlags)
{
    // Both paths are made absolute and compared in lower case with one kind of separator, so
    // different spellings of one file match. This check must come before the replace branch, which
    // deletes the target and would otherwise destroy the source.
    source.ExpandFullPath();
    target.ExpandFullPath();
    if (source.GetNormalizedPath(TRUE) == target.GetNormalizedPath(TRUE)) {
        return S_OK;
    }
    const CString sourceItem = source.GetItemPath();
    const CString targetItem = target.GetItemPath();
    // The flags are compared as one whole value, so a combination with any further flag falls
    // through to "not implemented".
    switch (dwFlags) {
    case 0:
        return ResultOf(::MoveFileA(sourceItem, targetItem));
    case kMoveReplace:
    case kMoveReplace | kMoveCopyAllowed:
        // A target that is not there yet is no reason to refuse the move.
        if (!targetItem.IsEmpty() && !::DeleteFileA(targetItem) &&
            ::GetLastError() != ERROR_FILE_NOT_FOUND) {
            return LastError();
        }
        return ResultOf(::MoveFileA(sourceItem, targetItem));
    case kMoveCopyAllowed:
        // Replacing was not requested, so the copy fails on an existing target. The source is
        // deleted only once the copy has succeeded.
        if (!::CopyFileA(sourceItem, targetItem, TRUE)) {
            return LastError();
        }
        return ResultOf(::DeleteFileA(sourceItem));
    default:
        return kResultNotImplemented;
    }
}

HRESULT COXUNCStandardActor::Delete(COXUNCPath path, BOOL bForce)
{
    // The system removes only empty folders, and bForce has no influence on this branch.
    if (NamesFolder(path)) {
        return ResultOf(::RemoveDirectoryA(path.Full()));
    }
    const CString name = path.Full();
    const HRESULT hr = ResultOf(::DeleteFileA(name));
    // Only a refusal for lack of access is worth a second try, and only when forced: a read-only
    // attribute causes it and can be removed. Other errors go back as they are.
    if (hr != kResultAccessDenied || !bForce) {
        return hr;
    }
    if (!::SetFileAttributesA(name, kNormalAttribute)) {
        return LastError();
    }
    return ResultOf(::DeleteFileA(name));
}

HRESULT COXUNCStandardActor::GetCurrentDir(COXUNCPath& result)
{
    // The small functions passed to QueryFolder even out the argument order: some system calls
    // take the length first, others the buffer.
    return QueryFolder(
        [](DWORD length, LPSTR buffer) { return ::GetCurrentDirectoryA(length, buffer); }, result);
}

HRESULT COXUNCStandardActor::SetCurrentDir(COXUNCPath path)
{
    // A path to a file selects the folder that holds it. The change applies to the whole process,
    // so it also alters how GetFullPath resolves relative paths.
    path.File().Empty();
    return ResultOf(::SetCurrentDirectoryA(path.Full()));
}

HRESULT COXUNCStandardActor::GetWindowsDir(COXUNCPath& result)
{
    return QueryFolder(
        [](DWORD length, LPSTR buffer) { return ::GetWindowsDirectoryA(buffer, length); }, result);
}

HRESULT COXUNCStandardActor::GetSystemDir(COXUNCPath& result)
{
    return QueryFolder(
        [](DWORD length, LPSTR buffer) { return ::GetSystemDirectoryA(buffer, length); }, result);
}

HRESULT COXUNCStandardActor::GetApplicationDir(COXUNCPath& result)
{
    result.Empty();
    char name[kPathBufferLength] = {};
    // A null module stands for the program's executable. A name that does not fit is cut and the
    // answer equals the buffer length, which the check further down detects.
    const DWORD length = ::GetModuleFileNameA(nullptr, name, kPathBufferLength);
    if (length == 0) {
        return LastError();
    }
    // A cut-off name would point somewhere else.
    if (length >= kPathBufferLength) {
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    }
    result = name;
    result.File().Empty();
    return S_OK;
}

HRESULT COXUNCStandardActor::GetTempDir(COXUNCPath& result)
{
    return QueryFolder([](DWORD length, LPSTR buffer) { return ::GetTempPathA(length, buffer); },
                       result);
}

HRESULT COXUNCStandardActor::GetSize(COXUNCPath path, ULONGLONG& size)
{
    size = 0;
    // Asking for no read or write access is enough to query the size.
    HANDLE handle = ::CreateFileA(path.Full(), 0, kShareReadWrite, nullptr, OPEN_EXISTING,
                                  kNormalAttribute, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    HandleCloser closer(handle);
    return QuerySize([&](DWORD* high) { return ::GetFileSize(handle, high); }, size);
}

HRESULT COXUNCStandardActor::GetCompressedSize(COXUNCPath path, ULONGLONG& size)
{
    size = 0;
    const CString name = path.Full();
    return QuerySize([&](DWORD* high) { return ::GetCompressedFileSizeA(name, high); }, size);
}

HRESULT COXUNCStandardActor::SetSize(COXUNCPath path, ULONGLONG size)
{
    HANDLE handle = ::CreateFileA(path.Full(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, kNormalAttribute, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    HandleCloser closer(handle);
    // The offset travels in two halves: 4294967297 becomes high 1 and low 1. The call also writes
    // the new high half back here.
    LONG high = static_cast<LONG>(size >> 32);
    ::SetLastError(NO_ERROR);
    // The returned low half can equal the error value for a valid position, so the error code
    // cleared above decides, as in QuerySize.
    if (::SetFilePointer(handle, static_cast<LONG>(size & 0xFFFFFFFF), &high, FILE_BEGIN) ==
            INVALID_SET_FILE_POINTER &&
        ::GetLastError() != NO_ERROR) {
        return LastError();
    }
    // The file ends at the pointer just set, so the same call shortens or lengthens it.
    return ResultOf(::SetEndOfFile(handle));
}

HRESULT COXUNCStandardActor::GetShortPath(COXUNCPath path, COXUNCPath& result)
{
    result.Empty();
    const CString name = path.Full();
    CString shortName;
    const HRESULT hr = QueryText(
        [&](DWORD length, LPSTR buffer) { return ::GetShortPathNameA(name, buffer, length); },
        shortName);
    if (SUCCEEDED(hr)) {
        result = shortName;
    }
    return hr;
}

HRESULT COXUNCStandardActor::GetLongPath(COXUNCPath path, COXUNCPath& result)
{
    result.Empty();
    result = path;
    result.File().Empty();
    const CString directory = path.Directory();
    CString longDirectory;
    // The loop starts behind a leading separator, so it has to be carried over here or the result
    // would become relative.
    if (!directory.IsEmpty() && (directory[0] == '\\' || directory[0] == '/')) {
        longDirectory = CString(directory[0]);
    }
    HRESULT hr = S_OK;
    WIN32_FIND_DATAA data;
    for (int i = FindSeparator(directory, 1); i >= 0; i = FindSeparator(directory, i + 1)) {
        // Looks up a growing prefix of the original directory, while the long names collect
        // separately. For "\PROGRA~1\APP\" the first lookup uses "\PROGRA~1" and may add "Program
        // Files". The item path is used because the search rejects a trailing separator.
        result.Directory() = directory.Left(i + 1);
        HANDLE find = ::FindFirstFileA(result.GetItemPath(), &data);
        if (find == INVALID_HANDLE_VALUE) {
            hr = LastError();
            break;
        }
        ::FindClose(find);
        longDirectory += CString(data.cFileName) + path.GetSlash();
    }
    if (SUCCEEDED(hr)) {
        result.Directory() = longDirectory;
        result.File() = path.File();
        HANDLE find = ::FindFirstFileA(path.Full(), &data);
        if (find == INVALID_HANDLE_VALUE) {
            hr = LastError();
        } else {
            ::FindClose(find);
            result.File() = data.cFileName;
        }
    }
    // A failed lookup at any level empties the result, so callers never see a half-converted path.
    if (FAILED(hr)) {
        result.Empty();
    }
    return hr;
}

HRESULT COXUNCStandardActor::GetLogicalDriveList(CString& drives)
{
    drives.Empty();
    const DWORD needed = ::GetLogicalDriveStringsA(0, nullptr);
    if (needed == 0) {
        return LastError();
    }
    // The roots arrive as zero-terminated strings closed by an empty one. The spare zeroed byte
    // guarantees that the loop below finds its end.
    std::vector<char> buffer(needed + 1, '\0');
    const DWORD length = ::GetLogicalDriveStringsA(needed, buffer.data());
    // An answer above the size asked for means the list grew between the calls.
    if (length == 0 || length > needed) {
        return length == 0 ? LastError() : HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    }
    for (const char* root = buffer.data(); *root != '\0'; root += strlen(root) + 1) {
        if (!drives.IsEmpty()) {
            drives += '|';
        }
        drives += root;
    }
    return S_OK;
}

HRESULT COXUNCStandardActor::GetTotalDiskSpace(COXUNCPath path, ULONGLONG& size)
{
    size = 0;
    ULONGLONG total = 0, free = 0;
    if (!GetDiskSpace(path.GetRoot().Full(), total, free)) {
        return LastError();
    }
    size = total;
    return S_OK;
}

HRESULT COXUNCStandardActor::GetFreeDiskSpace(COXUNCPath path, ULONGLONG& size)
{
    size = 0;
    ULONGLONG total = 0, free = 0;
    if (!GetDiskSpace(path.GetRoot().Full(), total, free)) {
        return LastError();
    }
    size = free;
    return S_OK;
}

HRESULT COXUNCStandardActor::GetDriveKind(COXUNCPath path, UINT& kind)
{
    // This call returns its verdict as the value itself and sets no error code, so the two failing
    // kinds are mapped by hand. The kind is handed out even then.
    kind = ::GetDriveTypeA(path.GetRoot().Full());
    switch (kind) {
    case DRIVE_UNKNOWN:
        return kResultInvalidDrive;
    case DRIVE_NO_ROOT_DIR:
        return kResultPathNotFound;
    default:
        return S_OK;
    }
}

HRESULT COXUNCStandardActor::GetVolumeInfo(COXUNCPath path, CString& name, DWORD& serialNumber,
                                           DWORD& maxComponentLength, DWORD& flags,
                                           CString& fileSystem)
{
    name.Empty();
    fileSystem.Empty();
    // These three are passed straight to the system call, whereas both texts go through local
    // buffers and are assigned only on success.
    serialNumber = maxComponentLength = flags = 0;
    char volume[kVolumeNameLength] = {};
    char system[kVolumeNameLength] = {};
    if (!::GetVolumeInformationA(path.GetRoot().Full(), volume, kVolumeNameLength, &serialNumber,
                                 &maxComponentLength, &flags, system, kVolumeNameLength)) {
        return LastError();
    }
    name = volume;
    fileSystem = system;
    return S_OK;
}

HRESULT COXUNCStandardActor::SetVolumeName(COXUNCPath path, LPCTSTR pszName)
{
    return ResultOf(::SetVolumeLabelA(path.GetRoot().Full(), pszName));
}

HRESULT COXUNCStandardActor::GetAttributes(COXUNCPath path, DWORD& attributes)
{
    // On failure the output holds INVALID_FILE_ATTRIBUTES, which has all bits set, so check the
    // result before testing single attributes.
    attributes = ::GetFileAttributesA(path.GetItemPath());
    return attributes == INVALID_FILE_ATTRIBUTES ? LastError() : S_OK;
}

HRESULT COXUNCStandardActor::SetAttributes(COXUNCPath path, DWORD attributes)
{
    // The value replaces the whole set. To change one attribute, read the set with GetAttributes,
    // alter it and write it back.
    return ResultOf(::SetFileAttributesA(path.GetItemPath(), attributes));
}

HRESULT COXUNCStandardActor::GetCompression(COXUNCPath path, USHORT& format)
{
    format = 0;
    HANDLE handle = OpenItem(path, path.GetItemPath(), GENERIC_READ, kShareReadWrite);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    HandleCloser closer(handle);
    // The call requires this count when it is given no overlapped structure, even though it is not
    // used afterwards.
    DWORD returned = 0;
    return ResultOf(::DeviceIoControl(handle, FSCTL_GET_COMPRESSION, nullptr, 0, &format,
                                      sizeof(format), &returned, nullptr));
}

HRESULT COXUNCStandardActor::SetCompression(COXUNCPath path, USHORT format)
{
    // Changing the compression state needs write access to the item.
    HANDLE handle =
        OpenItem(path, path.GetItemPath(), GENERIC_READ | GENERIC_WRITE, kShareReadWrite);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    HandleCloser closer(handle);
    DWORD returned = 0;
    return ResultOf(::DeviceIoControl(handle, FSCTL_SET_COMPRESSION, &format, sizeof(format),
                                      nullptr, 0, &returned, nullptr));
}

HRESULT COXUNCStandardActor::GetTimes(COXUNCPath path, CTime& creation, CTime& lastAccess,
                                      CTime& lastWrite)
{
    creation = lastAccess = lastWrite = CTime(0);
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA(path.GetItemPath(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    ::FindClose(find);
    // These conversions may throw, which is harmless to the search handle because it was closed
    // before.
    creation = ToTime(data.ftCreationTime);
    lastAccess = ToTime(data.ftLastAccessTime);
    lastWrite = ToTime(data.ftLastWriteTime);
    // File systems need not record creation or access times; the last write time then stands in.
    // If that is missing too, all three stay zero.
    if (creation.GetTime() == 0) {
        creation = lastWrite;
    }
    if (lastAccess.GetTime() == 0) {
        lastAccess = lastWrite;
    }
    return S_OK;
}

HRESULT COXUNCStandardActor::SetTimes(COXUNCPath path, CTime creation, CTime lastAccess,
                                      CTime lastWrite)
{
    HANDLE handle =
        OpenItem(path, path.GetItemPath(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    HandleCloser closer(handle);
    FILETIME times[3];
    const CTime values[3] = {creation, lastAccess, lastWrite};
    // A null pointer tells the system to leave that time as it is. A zero value, or one that
    // cannot be converted, keeps its pointer null, so a caller can change the last write time
    // alone.
    const FILETIME* pointers[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (values[i].GetTime() != 0 && ToFileTime(values[i], times[i])) {
            pointers[i] = &times[i];
        }
    }
    return ResultOf(::SetFileTime(handle, pointers[0], pointers[1], pointers[2]));
}

HRESULT COXUNCStandardActor::FindFirst(COXUNCPath path, HANDLE& hFind, WIN32_FIND_DATAA& findData)
{
    // The file part may hold a pattern, as in "C:\docs\*" to list a folder. On success the first
    // match is already in findData, and the caller owns the handle until EndFind.
    hFind = ::FindFirstFileA(path.GetItemPath(), &findData);
    if (hFind == INVALID_HANDLE_VALUE) {
        // Failure is handed out as null instead of INVALID_HANDLE_VALUE, so callers test for null.
        hFind = nullptr;
        return LastError();
    }
    return S_OK;
}

HRESULT COXUNCStandardActor::FindNext(HANDLE hFind, WIN32_FIND_DATAA& findData)
{
    // The end of the listing also arrives as a failure, 0x80070012 for "no more files", which
    // callers must tell apart from real errors.
    return ResultOf(::FindNextFileA(hFind, &findData));
}

HRESULT COXUNCStandardActor::EndFind(HANDLE hFind)
{
    // Search handles need FindClose, not CloseHandle, so HandleCloser cannot be used for them.
    return ResultOf(::FindClose(hFind));
}
