// The one way a save opens, copies and replaces a file that another program
// may hold for a moment (a viewer, a scanner, a copy), shared by every safe
// save (shows, show images, wave curves), and the stamp by which a save sees
// that a file it read was changed since.
#pragma once

#include "framework/core/Types.h"

// How long a step waits for another program to let go of its file.
inline constexpr DWORD kHeldFileWaitMilliseconds = 2000;

// Told when a step starts to wait for another program to let go of a file,
// and when that wait ends, on the thread that waits: the application shows
// the wait cursor and names the file in the status bar, whichever command
// wrote it. A wait that never starts (the file is free, or refused for good)
// tells nothing.
class FileWaitNotice
{
public:
    virtual ~FileWaitNotice() = default;
    virtual void WaitBegins(LPCTSTR path) = 0;
    virtual void WaitEnds() = 0;
};
// The notice every later wait tells (nullptr: none); the previous one is returned.
FileWaitNotice* SetFileWaitNotice(FileWaitNotice* notice);

// (Windows only) CreateFileA that waits out a sharing or lock violation for a while; a file
// that cannot be opened for good (missing, read-only, no access) fails at
// once. INVALID_HANDLE_VALUE with the last error set on failure.
HANDLE OpenFileWhenReleased(LPCTSTR path, DWORD access, DWORD share, DWORD creation,
                            DWORD attributes);
// Copies source over target, waiting for either the same way.
BOOL CopyFileWhenReleased(LPCTSTR source, LPCTSTR target);
// Replaces target with source in one step, waiting for a target that is held
// the same way; FALSE, with the last error set, when it cannot be replaced.
BOOL ReplaceFileWhenReleased(LPCTSTR source, LPCTSTR target);

// Deletes the file, waiting for one that is held the same way; a read-only
// file fails at once.
BOOL DeleteFileWhenReleased(LPCTSTR path);

// What a file looked like when it was last read or written: a save compares
// it with the file's stamp now and asks before it writes over a change.
struct FileStamp
{
    bool Recorded = false;
    bool Exists = false;
    ULONGLONG LastWrite = 0;
    ULONGLONG Size = 0;

    bool operator==(const FileStamp&) const = default;
};

// The file's stamp now (Recorded, and Exists when the file is there).
FileStamp ReadFileStamp(LPCTSTR path);
// True when a recorded stamp no longer matches the file that is there now:
// another show, another copy of the program or another program wrote it
// since. A file that is gone has nothing to lose and counts as unchanged.
bool FileChangedSince(const FileStamp& recorded, LPCTSTR path);
