/*
 * Raises, describes and frees the framework's exceptions. System error codes are mapped to causes
 * by OsErrorToException, the AfxThrow helpers throw a pointer, and the catcher reads the text and
 * then calls Delete. File and archive texts go from a cause table through CauseMessage to
 * CopyMessage, which cuts them to the caller's buffer. Memory failure has its own path: a handler
 * installed during static initialization throws one shared object that Delete leaves alone.
 */
#include "framework/core/Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

// Allocation failures share one exception object: there may be no memory for another.
CMemoryException g_outOfMemory(FALSE);

// As the new-handler this runs inside operator new, which would call it again and again if it
// returned; throwing ends that loop. The shared object is defined above the installation, so it is
// constructed before the handler can throw it.
[[noreturn]] void ThrowOutOfMemory()
{
    throw &g_outOfMemory;
}

// A failed `new` raises the framework's memory exception; installed before main.
const bool g_newHandlerInstalled = (std::set_new_handler(ThrowOutOfMemory), true);

// Pairs a cause with a format that holds at most one %s, the place for the file or archive name.
struct CauseText
{
    int cause;
    const char* text;
};

// Row order matters in one place: genericException must stay at index 1, where CauseMessage finds
// its fallback. The same holds for the archive table.
constexpr CauseText kFileCauseTexts[] = {
    {CFileException::none, "No error occurred."},
    {CFileException::genericException, "An unexpected error occurred while accessing %s."},
    {CFileException::fileNotFound, "%s was not found."},
    {CFileException::badPath, "%s contains an invalid path."},
    {CFileException::tooManyOpenFiles,
     "%s could not be opened because there are too many open files."},
    {CFileException::accessDenied, "Access to %s was denied."},
    {CFileException::invalidFile, "An invalid file handle was associated with %s."},
    {CFileException::removeCurrentDir,
     "%s could not be removed because it is the current directory."},
    {CFileException::directoryFull, "%s could not be created because the directory is full."},
    {CFileException::badSeek, "Seek failed on %s."},
    {CFileException::hardIO, "A hardware I/O error was reported while accessing %s."},
    {CFileException::sharingViolation, "A sharing violation occurred while accessing %s."},
    {CFileException::lockViolation, "A locking violation occurred while accessing %s."},
    {CFileException::diskFull, "Disk full while accessing %s."},
    {CFileException::endOfFile, "An attempt was made to access %s past its end."},
};

constexpr CauseText kArchiveCauseTexts[] = {
    {CArchiveException::none, "No error occurred."},
    {CArchiveException::genericException, "An unexpected error occurred while accessing %s."},
    {CArchiveException::readOnly, "An attempt was made to write to the reading archive %s."},
    {CArchiveException::endOfFile, "An unexpected end of data was reached while reading %s."},
    {CArchiveException::writeOnly, "An attempt was made to read from the writing archive %s."},
    {CArchiveException::badIndex, "%s has an invalid format."},
    {CArchiveException::badClass, "%s contains an unexpected object."},
    {CArchiveException::badSchema, "%s contains an unsupported version of an object."},
};

template <std::size_t N>
CString CauseMessage(const CauseText (&table)[N], int cause, const CString& name)
{
    const auto found =
        std::find_if(std::begin(table), std::end(table),
                     [cause](const CauseText& entry) { return entry.cause == cause; });
    // A cause without a row, such as 99, takes the generic text at index 1 instead of failing.
    const char* text = found != std::end(table) ? found->text : table[1].text;
    CString message;
    // An empty name still gives a full sentence: diskFull becomes "Disk full while accessing an
    // unnamed file."
    message.Format(text, name.IsEmpty() ? "an unnamed file" : name.GetString());
    return message;
}

#ifdef _WIN32
// Windows error codes (winerror.h) and the causes they stand for.
constexpr struct
{
    LONG error;
    int cause;
} kOsErrorCauses[] = {
    {2, CFileException::fileNotFound},      {3, CFileException::badPath},
    {4, CFileException::tooManyOpenFiles},  {5, CFileException::accessDenied},
    {6, CFileException::invalidFile},       {15, CFileException::badPath},
    {16, CFileException::removeCurrentDir}, {18, CFileException::directoryFull},
    {19, CFileException::accessDenied},     {25, CFileException::badSeek},
    {29, CFileException::hardIO},           {30, CFileException::hardIO},
    {32, CFileException::sharingViolation}, {33, CFileException::lockViolation},
    {38, CFileException::endOfFile},        {39, CFileException::diskFull},
    {53, CFileException::badPath},          {80, CFileException::accessDenied},
    {82, CFileException::directoryFull},    {112, CFileException::diskFull},
    {123, CFileException::badPath},         {161, CFileException::badPath},
    {183, CFileException::accessDenied},    {206, CFileException::badPath},
};
#else
// Has the same name and fields as the Windows table, so OsErrorToException compiles against
// either. Several codes share one cause (EACCES, EPERM and EROFS all become accessDenied), which
// is why the exception keeps the system's code beside the cause.
constexpr struct
{
    LONG error;
    int cause;
} kOsErrorCauses[] = {
    {ENOENT, CFileException::fileNotFound},
    {ENOTDIR, CFileException::badPath},
    {ENAMETOOLONG, CFileException::badPath},
    {EMFILE, CFileException::tooManyOpenFiles},
    {ENFILE, CFileException::tooManyOpenFiles},
    {EACCES, CFileException::accessDenied},
    {EPERM, CFileException::accessDenied},
    {EROFS, CFileException::accessDenied},
    {EEXIST, CFileException::accessDenied},
    {EISDIR, CFileException::accessDenied},
    {EBADF, CFileException::invalidFile},
    {EBUSY, CFileException::sharingViolation},
    {ESPIPE, CFileException::badSeek},
    {EINVAL, CFileException::badSeek},
    {EIO, CFileException::hardIO},
    {ENOSPC, CFileException::diskFull},
    {EFBIG, CFileException::diskFull},
};
#endif

} // namespace

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

void CException::Delete()
{
    // The shared memory exception is built with FALSE and survives this call. Heap exceptions are
    // gone afterwards, so the caller must not touch the pointer again.
    if (m_bAutoDelete)
        delete this;
}

// Last step of the GetErrorMessage overrides. It returns FALSE only when there is no buffer to
// fill; a text that had to be cut still counts as success.
BOOL CException::CopyMessage(const CString& message, LPTSTR lpszError, UINT nMaxError)
{
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    // One byte is kept for the terminator: "Out of memory." has 14 characters, so an 8-byte buffer
    // gets the first 7 and a zero. The check above keeps nMaxError - 1 from wrapping round when
    // the size is 0.
    const std::size_t count = std::min<std::size_t>(message.GetLength(), nMaxError - 1);
    std::memcpy(lpszError, message.GetString(), count);
    lpszError[count] = '\0';
    return TRUE;
}

// The base class has no text of its own, but it still clears both outputs, so a caller that
// ignores the FALSE reads an empty string and not leftover bytes.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError > 0)
        lpszError[0] = '\0';
    return FALSE;
}

// Calls the virtual overload, so a derived class supplies its own text here without overriding
// this one. Texts longer than 511 bytes are cut.
CString CException::GetErrorMessage() const
{
    char buffer[512];
    if (!GetErrorMessage(buffer, sizeof(buffer)))
        return CString();
    return CString(buffer);
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return CopyMessage("Out of memory.", lpszError, nMaxError);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                           PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return CopyMessage("Invalid argument.", lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                             PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return CopyMessage("Unsupported operation was attempted.", lpszError, nMaxError);
}

// The text depends on the cause and the name alone; the system's error code is not in it and has
// to be read from m_lOsError.
BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return CopyMessage(CauseMessage(kFileCauseTexts, m_cause, m_strFileName), lpszError, nMaxError);
}

// The first matching row wins, and an unlisted code becomes genericException. Zero is not listed
// either, so callers must sort out success first, as ThrowOsError does.
int CFileException::OsErrorToException(LONG lOsError)
{
    for (const auto& entry : kOsErrorCauses) {
        if (entry.error == lOsError)
            return entry.cause;
    }
    return genericException;
}

// Lets a caller wrap a system call's result directly: 0 returns normally, any other value leaves
// by exception with both the mapped cause and the raw code.
void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// Cause numbers mean different things in the two classes: 3 is endOfFile here but badPath in
// CFileException, so each must look in its own table.
BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return CopyMessage(CauseMessage(kArchiveCauseTexts, m_cause, m_strFileName), lpszError,
                       nMaxError);
}

// Throws the same shared object as a failed new, so raising it needs no allocation by the
// framework.
void AfxThrowMemoryException()
{
    (void)g_newHandlerInstalled;
    ThrowOutOfMemory();
}

// Like the helpers below, it creates the exception on the heap with automatic deletion on, so the
// catcher's Delete frees it.
void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

// Callers that have no system code leave lOsError at -1, which keeps it apart from 0, the value
// for success.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
