/*
 * Checks the message text of the exception classes, the throw helpers, the mapping from system
 * error codes to file causes, and what a failed new raises. Messages are read from exceptions
 * built directly on the stack, while the throwing paths run inside RaisesFrameworkException. The
 * error codes and the allocation test depend on the platform.
 */
#include "framework/core/Exception.h"

#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace {

TEST(ExceptionTest, MessagesNameTheFileAndAreCutToTheBuffer)
{
    const CFileException notFound(CFileException::fileNotFound, 2, "C:\\shows\\a.qvs");
    EXPECT_STREQ(notFound.GetErrorMessage(), "C:\\shows\\a.qvs was not found.");
    char small[8];
    // Filling the buffer with x means that a missing terminator cannot pass as a zero that was
    // already there.
    std::memset(small, 'x', sizeof(small));
    EXPECT_TRUE(notFound.GetErrorMessage(small, sizeof(small)));
    // Eight bytes hold seven characters and the terminator, so the text is cut after the w.
    EXPECT_STREQ(small, "C:\\show");
    EXPECT_FALSE(notFound.GetErrorMessage(nullptr, 10));

    const CArchiveException badClass(CArchiveException::badClass, "state");
    EXPECT_STREQ(badClass.GetErrorMessage(), "state contains an unexpected object.");
    // A cause outside the known ones falls back to the general message, and a missing file name is
    // replaced by wording of its own.
    const CArchiveException unknown(99);
    EXPECT_STREQ(unknown.GetErrorMessage(),
                 "An unexpected error occurred while accessing an unnamed file.");
    EXPECT_STREQ(CMemoryException().GetErrorMessage(), "Out of memory.");
    EXPECT_STREQ(CException().GetErrorMessage(), "");
}

TEST(ExceptionTest, ThrowHelpersRaisePointersOfTheirKind)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*raise)();
        const CRuntimeClass* kind;
    };
    const Case cases[] = {
        {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {"argument", [] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {"file", [] { AfxThrowFileException(CFileException::diskFull); },
         RUNTIME_CLASS(CFileException)},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::endOfFile); },
         RUNTIME_CLASS(CArchiveException)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(RaisesFrameworkException(c.kind, c.raise)) << c.what;
        // The same exception must also be recognised by its base class, as a handler for
        // CException expects.
        EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CException), c.raise)) << c.what;
    }
}

TEST(ExceptionTest, OperatingSystemErrorsMapToCauses)
{
#ifdef _WIN32
    const LONG notFound = 2;   // ERROR_FILE_NOT_FOUND
    const LONG diskFull = 112; // ERROR_DISK_FULL
#else
    const LONG notFound = ENOENT;
    const LONG diskFull = ENOSPC;
#endif
    EXPECT_EQ(CFileException::OsErrorToException(notFound), CFileException::fileNotFound);
    EXPECT_EQ(CFileException::OsErrorToException(diskFull), CFileException::diskFull);
    // A code without a mapping must still give a cause, the generic one.
    EXPECT_EQ(CFileException::OsErrorToException(123456), CFileException::genericException);
}

TEST(ExceptionTest, FailedNewRaisesTheMemoryException)
{
#ifdef _WIN32
    // The size is 2 to the power of 60 bytes, more than a process can be given. Being volatile, it
    // is read at run time, so the compiler cannot judge the allocation beforehand.
    volatile std::size_t huge = std::size_t{1} << 60;
    EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CMemoryException), [&] {
        char* block = new char[huge];
        // Keeps the compiler from eliding the allocation.
        asm volatile("" : : "r"(block) : "memory");
        delete[] block;
    }));
#else
    GTEST_SKIP() << "the sanitizer's allocator reports huge allocations itself";
#endif
}

} // namespace
