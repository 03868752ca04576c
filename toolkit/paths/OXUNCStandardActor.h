// COXUNCStandardActor: carries out file-system actions on path values through
// the Windows API. It holds no state; one global instance serves every path.
// Each operation returns an HRESULT (0 on success, the system's error code
// otherwise) and never shows a message. The operations are virtual so that an
// actor for another kind of storage can stand behind the same path type.
#pragma once

#include "framework/core/Object.h"
#include "framework/core/Time.h"
#include "toolkit/paths/OXUNCPath.h"

#include <windows.h>

// Results the actor gives where it decides a failure itself.
constexpr HRESULT kResultFileNotFound = static_cast<HRESULT>(0x80070002);
constexpr HRESULT kResultPathNotFound = static_cast<HRESULT>(0x80070003);
constexpr HRESULT kResultAccessDenied = static_cast<HRESULT>(0x80070005);
constexpr HRESULT kResultInvalidDrive = static_cast<HRESULT>(0x8007000F);
constexpr HRESULT kResultNotImplemented = static_cast<HRESULT>(0x80070078);
constexpr HRESULT kResultAlreadyExists = static_cast<HRESULT>(0x800700B7);
// A system call that failed without leaving an error code.
constexpr HRESULT kResultUnspecifiedFailure = static_cast<HRESULT>(0x80004005);

class COXUNCStandardActor : public CObject
{
    DECLARE_DYNAMIC(COXUNCStandardActor)
public:
    COXUNCStandardActor() = default;
    ~COXUNCStandardActor() override = default;

    // Replaces the path's full text by its absolute form.
    virtual HRESULT GetFullPath(COXUNCPath& path);
    virtual HRESULT Exists(COXUNCPath path, BOOL& bExists);
    // Creates every missing folder level, then an empty file when one is named.
    virtual HRESULT Create(COXUNCPath path);
    virtual HRESULT CreateTempFile(COXUNCPath folder, LPCTSTR pszPrefix, COXUNCPath& result);
    // Copy and Move fill the target's missing parts from the source.
    virtual HRESULT Copy(COXUNCPath source, COXUNCPath target, BOOL bOverwrite);
    virtual HRESULT Move(COXUNCPath source, COXUNCPath target, DWORD dwFlags);
    virtual HRESULT Delete(COXUNCPath path, BOOL bForce);
    virtual HRESULT GetCurrentDir(COXUNCPath& result);
    virtual HRESULT SetCurrentDir(COXUNCPath path);
    virtual HRESULT GetWindowsDir(COXUNCPath& result);
    virtual HRESULT GetSystemDir(COXUNCPath& result);
    virtual HRESULT GetApplicationDir(COXUNCPath& result);
    virtual HRESULT GetTempDir(COXUNCPath& result);
    virtual HRESULT GetSize(COXUNCPath path, ULONGLONG& size);
    virtual HRESULT GetCompressedSize(COXUNCPath path, ULONGLONG& size);
    virtual HRESULT SetSize(COXUNCPath path, ULONGLONG size);
    virtual HRESULT GetShortPath(COXUNCPath path, COXUNCPath& result);
    // The stored spelling of every folder level and of the file.
    virtual HRESULT GetLongPath(COXUNCPath path, COXUNCPath& result);
    // The drive roots joined by '|': "A:\|C:\|D:\".
    virtual HRESULT GetLogicalDriveList(CString& drives);
    virtual HRESULT GetTotalDiskSpace(COXUNCPath path, ULONGLONG& size);
    virtual HRESULT GetFreeDiskSpace(COXUNCPath path, ULONGLONG& size);
    virtual HRESULT GetDriveKind(COXUNCPath path, UINT& kind);
    virtual HRESULT GetVolumeInfo(COXUNCPath path, CString& name, DWORD& serialNumber,
                                  DWORD& maxComponentLength, DWORD& flags, CString& fileSystem);
    virtual HRESULT SetVolumeName(COXUNCPath path, LPCTSTR pszName);
    virtual HRESULT GetAttributes(COXUNCPath path, DWORD& attributes);
    virtual HRESULT SetAttributes(COXUNCPath path, DWORD attributes);
    virtual HRESULT GetCompression(COXUNCPath path, USHORT& format);
    virtual HRESULT SetCompression(COXUNCPath path, USHORT format);
    virtual HRESULT GetTimes(COXUNCPath path, CTime& creation, CTime& lastAccess, CTime& lastWrite);
    // A time of 0 leaves that time of the item unchanged.
    virtual HRESULT SetTimes(COXUNCPath path, CTime creation, CTime lastAccess, CTime lastWrite);
    // The caller ends a search it started with EndFind.
    virtual HRESULT FindFirst(COXUNCPath path, HANDLE& hFind, WIN32_FIND_DATAA& findData);
    virtual HRESULT FindNext(HANDLE hFind, WIN32_FIND_DATAA& findData);
    virtual HRESULT EndFind(HANDLE hFind);

protected:
    // Move for systems whose MoveFileEx is missing.
    HRESULT MoveWithoutMoveFileEx(COXUNCPath source, COXUNCPath target, DWORD dwFlags);
};

extern COXUNCStandardActor g_UNCStandardActor;
