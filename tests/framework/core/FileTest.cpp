/*
 * Runs CFile against real files: reading, seeking, truncation, creation flags, error causes,
 * renaming and use beneath a CArchive. The fixture gives each test a folder of its own and deletes
 * it afterwards, so file names can repeat between tests. Open reports a failure through its result
 * and an exception object, whereas the constructor and Remove raise it.
 */
#include "framework/core/File.h"
#include "framework/core/Archive.h"

#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random number keeps tests that run at the same time, or folders left by an aborted
        // run, from sharing files.
        m_folder = std::filesystem::temp_directory_path() /
                   ("quivane-file-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder);
    }
    // The locals of the test body are destroyed before this runs, so their files no longer stand
    // in the way of the deletion.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    CString PathOf(const char* name) const { return CString((m_folder / name).string().c_str()); }

    std::filesystem::path m_folder;
};

TEST_F(FileTest, WriteSeekReadAndTruncate)
{
    CFile file;
    ASSERT_TRUE(file.Open(PathOf("data.bin"), CFile::modeCreate | CFile::modeReadWrite));
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    // Four bytes back from the end of ten is position 6, and Seek returns that new position.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    // The zeros matter: Read fills four of the eight bytes and adds no terminator, so the fifth
    // byte ends the string.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 4u);
    EXPECT_STREQ(buffer, "6789");
    // At the end of the file Read returns 0 instead of raising.
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_STREQ(file.GetFileName(), "data.bin");
    EXPECT_STREQ(file.GetFilePath(), PathOf("data.bin"));
    file.Close();
    // Close resets the handle, which is how a closed file can be told from an open one.
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    EXPECT_EQ(std::filesystem::file_size(m_folder / "data.bin"), 3u);
}

TEST_F(FileTest, CreationFlagsDecideWhetherContentSurvives)
{
    struct Case
    {
        UINT flags;
        ULONGLONG lengthAfterOpen;
    };
    for (const Case& c : {Case{CFile::modeCreate | CFile::modeWrite, 0},
                          Case{CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, 5},
                          Case{CFile::modeWrite, 5}}) {
        {
            // The inner block closes the seed before the file is opened again. Truncating here
            // restores the five bytes for each case, whatever the case before did.
            CFile seed(PathOf("keep.txt"), CFile::modeCreate | CFile::modeWrite);
            seed.Write("hello", 5);
        }
        CFile file(PathOf("keep.txt"), c.flags);
        EXPECT_EQ(file.GetLength(), c.lengthAfterOpen) << std::hex << c.flags;
    }
}

TEST_F(FileTest, FailuresNameTheirCause)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(PathOf("missing.txt"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_STREQ(error.m_strFileName, PathOf("missing.txt"));
    // An empty name counts as a bad path, not as a missing file, and the reused exception object
    // must take on the new cause.
    EXPECT_FALSE(file.Open("", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CFileException),
                                         [&] { CFile(PathOf("missing.txt"), CFile::modeRead); }));
    EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CFileException),
                                         [&] { CFile::Remove(PathOf("missing.txt")); }));
}

TEST_F(FileTest, RenameAndRemoveWorkOnClosedFiles)
{
    {
        // The unnamed CFile is destroyed at the end of the statement, so the file is closed before
        // it is renamed.
        CFile(PathOf("a.txt"), CFile::modeCreate | CFile::modeWrite);
    }
    CFile::Rename(PathOf("a.txt"), PathOf("b.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "a.txt"));
    CFile::Remove(PathOf("b.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "b.txt"));
}

TEST_F(FileTest, AnArchiveOnADiskFileRoundTrips)
{
    {
        CFile file(PathOf("archive.bin"), CFile::modeCreate | CFile::modeWrite);
        // The 128-byte buffer is smaller than many of the strings, which run up to 299 characters,
        // so values cross buffer boundaries. Lengths of 0 occur too, at 0, 300, 600 and 900.
        CArchive ar(&file, CArchive::store, 128);
        for (int i = 0; i < 1000; ++i)
            ar << i << CString('x', i % 300);
        // The archive has to be closed while the file is still open, since buffered data is
        // written out through it.
        ar.Close();
    }
    CFile file(PathOf("archive.bin"), CFile::modeRead);
    CArchive ar(&file, CArchive::load, 128);
    for (int i = 0; i < 1000; ++i) {
        int number = -1;
        CString text;
        ar >> number >> text;
        ASSERT_EQ(number, i);
        ASSERT_EQ(text.GetLength(), i % 300);
    }
    BYTE extra = 0;
    // Nothing may be left after the last record, and a raw Read there returns 0.
    EXPECT_EQ(ar.Read(&extra, 1), 0u);
}

#ifdef _WIN32
TEST_F(FileTest, AnExclusiveOpenRefusesASecondOpenWithASharingViolation)
{
    // This handle stays open until the test ends, so the second open meets a file that is still
    // held.
    CFile first(PathOf("shared.txt"), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CFile second;
    CFileException error;
    EXPECT_FALSE(second.Open(PathOf("shared.txt"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
}
#endif

} // namespace
