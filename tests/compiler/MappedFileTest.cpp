// The mapped file: reading a file back, growing in read-write mode, and
// holding nothing open after a failure or a close.
#include "ImageTestSupport.h"

#include "compiler/MappedFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

using namespace image_test;
namespace fs = std::filesystem;

// Byte i is 7 * i + 1 modulo 256: 1, 8, 15 and so on, with byte 36 being 253 and byte 37 wrapping
// to 4. As 7 is odd, the pattern repeats only after 256 bytes, so data read from a slightly wrong
// offset does not compare equal.
Bytes Sample(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + 1);
    return bytes;
}

// True when nobody else holds the file: it opens without sharing.
bool IsFree(const fs::path& path)
{
    // Share mode 0 makes the open fail while another handle to the file exists. OPEN_EXISTING
    // keeps the probe from creating a file, so a missing file also counts as not free.
    const HANDLE file = ::CreateFileA(path.string().c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

TEST(MappedFile, ReadsAWholeFileBack)
{
    // The folder is declared before the mapped file and so is destroyed after it. The mapping has
    // to be gone by then, or Windows would refuse to delete the file.
    TempFolder folder;
    const fs::path path = folder / "show.qvd";
    WriteFileBytes(path, Sample(5000));

    CMappedFile file;
    EXPECT_EQ(file.GetPointer(0), nullptr);
    EXPECT_EQ(file.GetSize(), 0u);
    ASSERT_TRUE(file.Open(path.string().c_str(), TRUE));
    EXPECT_EQ(file.GetSize(), 5000u);
    const BYTE* first = file.GetPointer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Bytes(first, first + 5000), Sample(5000));
    EXPECT_EQ(file.GetPointer(4999), first + 4999);
    EXPECT_FALSE(IsFree(path)) << "the file is held without sharing";

    // A second Open on an open object must fail without touching the current mapping, which the
    // unchanged pointer on the next line confirms.
    EXPECT_FALSE(file.Open(path.string().c_str(), FALSE)) << "already open";
    EXPECT_EQ(file.GetPointer(0), first);
    file.Close();
    EXPECT_EQ(file.GetPointer(0), nullptr);
    EXPECT_TRUE(IsFree(path));
    // Closing twice is allowed, so callers need not track whether the file is still open.
    file.Close();
}

// A failed open holds nothing: the next build can still replace the file.
TEST(MappedFile, FailedOpenHoldsNothing)
{
    TempFolder folder;
    const fs::path empty = folder / "empty.qvd";
    WriteFileBytes(empty, {});
    const fs::path held = folder / "held.qvd";
    WriteFileBytes(held, Sample(16));
    // Share mode 0 again: as long as this handle lives, the mapped file cannot open held.qvd.
    const HANDLE holder = ::CreateFileA(held.string().c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    const fs::path failing[] = {folder / "missing.qvd", empty, held};
    for (const fs::path& path : failing) {
        CMappedFile file;
        EXPECT_FALSE(file.Open(path.string().c_str(), TRUE)) << path;
        EXPECT_EQ(file.GetPointer(0), nullptr);
        EXPECT_EQ(file.GetSize(), 0u);
        // The second try uses read-write mode. It must fail too, so this mode neither creates a
        // missing file nor accepts an empty one.
        EXPECT_FALSE(file.Open(path.string().c_str(), FALSE)) << path;
    }
    ::CloseHandle(holder);
    EXPECT_TRUE(IsFree(empty));
    // Windows does not delete a file that is held open without delete sharing, so a successful
    // removal is further proof that no handle was left behind.
    EXPECT_TRUE(fs::remove(empty));

    CMappedFile file;
    ASSERT_FALSE(file.Open((folder / "missing.qvd").string().c_str(), FALSE));
    EXPECT_TRUE(file.Open(held.string().c_str(), TRUE)) << "a failed open leaves the object usable";
}

TEST(MappedFile, ReadWriteModeGrowsTheFile)
{
    // The inner block below ends the mapped file's life before the bytes are read back from disk.
    TempFolder folder;
    const fs::path path = folder / "grow.bin";
    WriteFileBytes(path, Sample(64));
    {
        CMappedFile file;
        ASSERT_TRUE(file.Open(path.string().c_str(), FALSE));
        BYTE* last = file.GetPointer(60); // offset + 4 == size: mapped anew, no growth
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(file.GetSize(), 64u);
        EXPECT_EQ(last[3], Sample(64)[63]);

        // A pointer is good for a whole 4-byte word, so the file grows to offset + 4: asking for
        // 64 gives 68 bytes, and reserving 100000 below gives 100004.
        BYTE* grown = file.GetPointer(64);
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(file.GetSize(), 68u);
        std::memcpy(grown, "QVD!", 4);

        BYTE* distant = file.Reserve(100000);
        ASSERT_NE(distant, nullptr);
        EXPECT_EQ(file.GetSize(), 100004u);
        EXPECT_EQ(distant[0], 0);
        distant[3] = 0x5A;
        // The start is fetched again instead of reusing an older pointer, since growth may move
        // the view. The original 64 bytes must have survived both growths.
        EXPECT_EQ(Bytes(file.GetPointer(0), file.GetPointer(0) + 64), Sample(64));
    }
    const Bytes written = ReadFileBytes(path);
    ASSERT_EQ(written.size(), 100004u);
    EXPECT_EQ(std::string(written.begin() + 64, written.begin() + 68), "QVD!");
    EXPECT_EQ(written[100003], 0x5A);
    EXPECT_EQ(written[70000], 0);
    EXPECT_TRUE(IsFree(path)) << "the destructor closes";
}

TEST(MappedFile, ReadOnlyModeNeverGrows)
{
    TempFolder folder;
    const fs::path path = folder / "fixed.bin";
    WriteFileBytes(path, Sample(32));
    CMappedFile file;
    ASSERT_TRUE(file.Open(path.string().c_str(), TRUE));
    const BYTE* first = file.GetPointer(0);
    // Offset 32 is one past the last byte, yet the result is not null. In read-only mode a pointer
    // alone does not prove that there is data behind it; the offset has to be compared with
    // GetSize.
    EXPECT_EQ(file.GetPointer(32), first + 32);
    EXPECT_EQ(file.GetSize(), 32u);
    file.Close();
    EXPECT_EQ(fs::file_size(path), 32u);
}

} // namespace
