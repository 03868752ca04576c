/*
 * Exercises CMemFile in the three ways it can hold memory: a buffer it grows by itself, a caller's
 * buffer of fixed size, and a caller's buffer attached with a growth step. The tests read, write
 * and seek, then compare length, position and bytes, and RaisesFrameworkException catches and
 * frees the exceptions they provoke.
 */
#include "framework/core/MemFile.h"

#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

TEST(MemFileTest, WritesGrowTheFileAndReadsStopAtItsEnd)
{
    CMemFile file(4);
    file.Write("hello", 5);
    EXPECT_EQ(file.GetLength(), 5u);
    // Position 8 lies past the length of 5, so the write ends at 9 and bytes 5 to 7 form the gap.
    file.Seek(8, CFile::begin);
    file.Write("!", 1);
    EXPECT_EQ(file.GetLength(), 9u);
    file.SeekToBegin();
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 9u);
    EXPECT_EQ(std::memcmp(buffer, "hello\0\0\0!", 9), 0) << "a gap reads as zeros";
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_EQ(file.Seek(-2, CFile::end), 7u);
    EXPECT_EQ(file.Seek(1, CFile::current), 8u);
    // From position 8, moving back 10 would land at -2, before the start.
    EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CFileException),
                                         [&] { file.Seek(-10, CFile::current); }));
    file.SetLength(2);
    EXPECT_EQ(file.GetPosition(), 2u);
    EXPECT_EQ(file.GetLength(), 2u);
}

TEST(MemFileTest, AFixedBufferIsReadAsItIsAndNeverOverrun)
{
    BYTE data[4] = {1, 2, 3, 4};
    CMemFile file(data, sizeof(data));
    BYTE read[8] = {};
    EXPECT_EQ(file.Read(read, sizeof(read)), 4u);
    EXPECT_EQ(read[3], 4);
    file.SeekToBegin();
    file.Write("\x09", 1);
    EXPECT_EQ(data[0], 9);
    file.SeekToEnd();
    EXPECT_TRUE(
        RaisesFrameworkException(RUNTIME_CLASS(CMemoryException), [&] { file.Write("x", 1); }));
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST(MemFileTest, AnAttachedGrowableBufferIsCopiedBeforeItGrows)
{
    BYTE data[2] = {'a', 'b'};
    // Three bytes do not fit in two, so the growth step of 16 lets the file move to memory of its
    // own.
    CMemFile file(data, sizeof(data), 16);
    file.Write("xyz", 3);
    EXPECT_EQ(data[0], 'a') << "the caller's buffer is not written past or reallocated";
    // Detach hands the memory to the caller, who must free it, and leaves the file empty.
    BYTE* detached = file.Detach();
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(std::memcmp(detached, "xyz", 3), 0);
    std::free(detached);
    EXPECT_EQ(file.GetLength(), 0u);
}

} // namespace
