/*
 * Runs the file system actor against real files and folders. Each test gets its own empty folder,
 * puts files there with direct system calls, hands the actor paths made by At, and checks both the
 * returned HRESULT and the output arguments. Outputs often start with a wrong value, so that a
 * call which leaves them unwritten is noticed. A path ending in a separator stands for a folder
 * and any other for a file, and many results depend on that difference. The actor is one global
 * object, and the current folder belongs to the whole process, so a test that changes it has to
 * put it back.
 */
#include "toolkit/paths/OXUNCStandardActor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Copy answers with this when the target exists and overwriting is off; Move reports the same
// situation with kResultAlreadyExists.
constexpr HRESULT kResultFileExists = static_cast<HRESULT>(0x80070050);

// A fresh folder under the system's temporary folder, removed afterwards.
class UNCActorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char base[MAX_PATH];
        ASSERT_NE(0u, ::GetTempPathA(MAX_PATH, base));
        // The process id keeps test programs running at the same time apart. Tests within one
        // process use the same name in turn, so each relies on TearDown having removed the folder
        // before.
        m_folder = CString(base) + "qv-paths-" + CString(std::to_string(::GetCurrentProcessId()));
        ::CreateDirectoryA(m_folder, nullptr);
        // The separator lets At append a name directly and makes COXUNCPath read m_folder as a
        // folder instead of a file.
        m_folder += "\\";
    }
    void TearDown() override
    {
        std::error_code error;
        // A read-only file can block its own removal, so attributes are reset before the tree is
        // deleted. This also cleans up after a test that stopped before it could do so.
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(m_folder.GetString(), error)) {
            ::SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::filesystem::remove_all(m_folder.GetString(), error);
    }

    // Joins plain text, so a separator at the end of the name is kept and marks the result as a
    // folder.
    CString At(const char* name) const { return m_folder + name; }

    void WriteFile(const char* name, const std::string& contents) const
    {
        // CREATE_ALWAYS empties a file that is already there. The member has the name of the
        // system call, which is why the call below needs its leading colons.
        HANDLE file = ::CreateFileA(At(name), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        ::WriteFile(file, contents.data(), DWORD(contents.size()), &written, nullptr);
        ::CloseHandle(file);
    }

    // Any attributes count as existing, so this is true for folders as well, unlike the actor's
    // Exists.
    bool FileExists(const char* name) const
    {
        return ::GetFileAttributesA(At(name)) != INVALID_FILE_ATTRIBUTES;
    }

    COXUNCStandardActor& actor = g_UNCStandardActor;
    CString m_folder;
};

TEST_F(UNCActorTest, ExistsTellsFilesFromFolders)
{
    WriteFile("f.txt", "x");
    ::CreateDirectoryA(At("sub"), nullptr);
    // "sub" is a folder on the disk, yet without its separator it is looked up as a file and not
    // found.
    struct Case
    {
        const char* name;
        HRESULT result;
        BOOL exists;
    } const cases[] = {
        {"f.txt", S_OK, TRUE},
        {"sub\\", S_OK, TRUE},
        {"sub", kResultFileNotFound, FALSE},
        {"missing.txt", kResultFileNotFound, FALSE},
        {"missing\\", kResultFileNotFound, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected answer, so the check fails if Exists does not
        // write it.
        BOOL exists = !c.exists;
        EXPECT_EQ(c.result, actor.Exists(COXUNCPath(At(c.name)), exists));
        EXPECT_EQ(c.exists, exists);
    }
}

TEST_F(UNCActorTest, CreateMakesMissingLevelsAndAnEmptyFile)
{
    ::CreateDirectoryA(At("a"), nullptr);
    // Only "a" exists at this point; "b" and "c" are made on the way to the file.
    EXPECT_EQ(S_OK, actor.Create(COXUNCPath(At("a\\b\\c\\new.txt"))));
    ULONGLONG size = 99;
    EXPECT_EQ(S_OK, actor.GetSize(COXUNCPath(At("a\\b\\c\\new.txt")), size));
    EXPECT_EQ(0u, size);
    // The folder is already there from the call above, and creating it again still counts as
    // success.
    EXPECT_EQ(S_OK, actor.Create(COXUNCPath(At("a\\b\\"))));
    EXPECT_EQ(S_OK, actor.Create(COXUNCPath(At("a\\b\\d/e\\"))));
    EXPECT_TRUE(FileExists("a\\b\\d\\e"));
}

TEST_F(UNCActorTest, CreateTempFileNamesANewFileInTheFolder)
{
    COXUNCPath result("stale");
    ASSERT_EQ(S_OK, actor.CreateTempFile(COXUNCPath(m_folder), "qvt", result));
    EXPECT_STREQ("qvt", result.GetFile().Left(3));
    COXUNCPath folder(m_folder);
    EXPECT_EQ(0, result.GetDirectory().CompareNoCase(folder.GetDirectory()));
    BOOL exists = FALSE;
    EXPECT_EQ(S_OK, actor.Exists(result, exists));
    EXPECT_TRUE(exists);
    // After a failure the result is emptied, so the name from the successful call above cannot be
    // mistaken for a new one.
    EXPECT_NE(S_OK, actor.CreateTempFile(COXUNCPath(At("missing\\")), "qvt", result));
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(UNCActorTest, CopyFillsTheTargetAndHonoursOverwrite)
{
    WriteFile("src.txt", "abc");
    ::CreateDirectoryA(At("backup"), nullptr);
    // The target names only a folder, so the file name is taken from the source and the copy
    // becomes backup\src.txt.
    EXPECT_EQ(S_OK, actor.Copy(COXUNCPath(At("src.txt")), COXUNCPath(At("backup\\")), FALSE));
    EXPECT_TRUE(FileExists("backup\\src.txt"));
    EXPECT_EQ(kResultFileExists,
              actor.Copy(COXUNCPath(At("src.txt")), COXUNCPath(At("backup\\")), FALSE));
    EXPECT_EQ(S_OK, actor.Copy(COXUNCPath(At("src.txt")), COXUNCPath(At("backup\\")), TRUE));
    EXPECT_EQ(kResultFileNotFound,
              actor.Copy(COXUNCPath(At("none.txt")), COXUNCPath(At("other.txt")), TRUE));
}

TEST_F(UNCActorTest, MoveRenamesAndReplaces)
{
    WriteFile("a.txt", "a");
    WriteFile("b.txt", "bb");
    EXPECT_EQ(kResultAlreadyExists,
              actor.Move(COXUNCPath(At("a.txt")), COXUNCPath(At("b.txt")), 0));
    EXPECT_EQ(S_OK, actor.Move(COXUNCPath(At("a.txt")), COXUNCPath(At("b.txt")),
                               MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(FileExists("a.txt"));
    ULONGLONG size = 0;
    EXPECT_EQ(S_OK, actor.GetSize(COXUNCPath(At("b.txt")), size));
    // One byte is the content of a.txt; the replaced b.txt had two.
    EXPECT_EQ(1u, size);
}

// Reaches the path taken on systems that lack MoveFileEx.
class FallbackActor : public COXUNCStandardActor
{
public:
    using COXUNCStandardActor::MoveWithoutMoveFileEx;
};

TEST_F(UNCActorTest, MoveFallbackWithoutMoveFileEx)
{
    FallbackActor fallback;
    WriteFile("Same.txt", "s");
    // The two names differ only in case and mean the same file, so the move must succeed without
    // deleting the target first, which would lose the source.
    EXPECT_EQ(S_OK, fallback.MoveWithoutMoveFileEx(COXUNCPath(At("Same.txt")),
                                                   COXUNCPath(At("SAME.TXT")), 0));
    EXPECT_TRUE(FileExists("Same.txt"));

    // Asking to replace is no error when there is nothing to replace.
    EXPECT_EQ(S_OK,
              fallback.MoveWithoutMoveFileEx(COXUNCPath(At("Same.txt")), COXUNCPath(At("new.txt")),
                                             MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(FileExists("new.txt"));
    EXPECT_EQ(S_OK,
              fallback.MoveWithoutMoveFileEx(COXUNCPath(At("new.txt")),
                                             COXUNCPath(At("copied.txt")), MOVEFILE_COPY_ALLOWED));
    EXPECT_FALSE(FileExists("new.txt"));
    EXPECT_TRUE(FileExists("copied.txt"));
    // A flag the fallback cannot honour is refused instead of being ignored.
    EXPECT_EQ(kResultNotImplemented,
              fallback.MoveWithoutMoveFileEx(COXUNCPath(At("copied.txt")), COXUNCPath(At("x.txt")),
                                             MOVEFILE_WRITE_THROUGH));
}

TEST_F(UNCActorTest, DeleteOfAReadOnlyFileNeedsForce)
{
    WriteFile("ro.txt", "r");
    ASSERT_EQ(S_OK, actor.SetAttributes(COXUNCPath(At("ro.txt")), FILE_ATTRIBUTE_READONLY));
    DWORD attributes = 0;
    EXPECT_EQ(S_OK, actor.GetAttributes(COXUNCPath(At("ro.txt")), attributes));
    // Tests the single bit, since the system may report other attributes beside it.
    EXPECT_NE(0u, attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(kResultAccessDenied, actor.Delete(COXUNCPath(At("ro.txt")), FALSE));
    EXPECT_TRUE(FileExists("ro.txt"));
    EXPECT_EQ(S_OK, actor.Delete(COXUNCPath(At("ro.txt")), TRUE));
    EXPECT_FALSE(FileExists("ro.txt"));
    // Force gets past the read-only attribute but does not turn a missing file into a success.
    EXPECT_EQ(kResultFileNotFound, actor.Delete(COXUNCPath(At("ro.txt")), TRUE));
    ::CreateDirectoryA(At("dir"), nullptr);
    EXPECT_EQ(S_OK, actor.Delete(COXUNCPath(At("dir\\")), FALSE));
    EXPECT_FALSE(FileExists("dir"));
    attributes = 0;
    EXPECT_EQ(kResultFileNotFound, actor.GetAttributes(COXUNCPath(At("ro.txt")), attributes));
    // A failed query gives the system's own error value and not 0, which could pass for a file
    // without attributes.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, attributes);
}

TEST_F(UNCActorTest, FolderFamilyNamesFolders)
{
    using Query = HRESULT (COXUNCStandardActor::*)(COXUNCPath&);
    // The five queries share one signature, so a single loop can call them through member pointers
    // and hold them to the same rules.
    const Query queries[] = {
        &COXUNCStandardActor::GetCurrentDir, &COXUNCStandardActor::GetWindowsDir,
        &COXUNCStandardActor::GetSystemDir, &COXUNCStandardActor::GetApplicationDir,
        &COXUNCStandardActor::GetTempDir};
    for (Query query : queries) {
        // Starts with a file part, which each query must clear for the result to name a folder.
        COXUNCPath folder("stale.txt");
        ASSERT_EQ(S_OK, (actor.*query)(folder));
        EXPECT_STREQ("", folder.File());
        EXPECT_STREQ("\\", folder.GetFull().Right(1));
        BOOL exists = FALSE;
        EXPECT_EQ(S_OK, actor.Exists(folder, exists));
        EXPECT_TRUE(exists);
    }
}

TEST_F(UNCActorTest, CurrentFolderRoundTrip)
{
    COXUNCPath before;
    ASSERT_EQ(S_OK, actor.GetCurrentDir(before));
    // Only the folder part is used; ignored.txt does not exist.
    EXPECT_EQ(S_OK, actor.SetCurrentDir(COXUNCPath(At("ignored.txt"))));
    COXUNCPath now;
    EXPECT_EQ(S_OK, actor.GetCurrentDir(now));
    EXPECT_EQ(0, now.GetFull().CompareNoCase(m_folder));
    COXUNCPath relative("rel.txt");
    EXPECT_TRUE(relative.ExpandFullPath());
    EXPECT_EQ(0, relative.Full().CompareNoCase(At("rel.txt")));
    // The old folder must be current again before TearDown, because Windows does not remove a
    // folder that is a process's current one.
    EXPECT_EQ(S_OK, actor.SetCurrentDir(before));
    EXPECT_NE(S_OK, actor.SetCurrentDir(COXUNCPath(At("missing\\"))));
}

TEST_F(UNCActorTest, SizesAboveFourGigabytesAndTheAllOnesLowPart)
{
    WriteFile("big.bin", "");
    // The first size has a low half of all ones, which equals the system's failure value for a
    // file size. The second needs the high half: 0x100000005 cut to 32 bits would read as 5. The
    // last shrinks the file, so the compressed size below is compared with 7.
    const ULONGLONG sizes[] = {0xFFFFFFFFull, 0x100000005ull, 7};
    for (ULONGLONG expected : sizes) {
        SCOPED_TRACE(expected);
        ASSERT_EQ(S_OK, actor.SetSize(COXUNCPath(At("big.bin")), expected));
        ULONGLONG size = 0;
        EXPECT_EQ(S_OK, actor.GetSize(COXUNCPath(At("big.bin")), size));
        EXPECT_EQ(expected, size);
    }
    ULONGLONG compressed = 0;
    EXPECT_EQ(S_OK, actor.GetCompressedSize(COXUNCPath(At("big.bin")), compressed));
    EXPECT_EQ(7u, compressed);
    ULONGLONG size = 1;
    EXPECT_EQ(kResultFileNotFound, actor.GetSize(COXUNCPath(At("none.bin")), size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(kResultFileNotFound, actor.SetSize(COXUNCPath(At("none.bin")), 5));
}

TEST_F(UNCActorTest, ShortAndLongForms)
{
    ::CreateDirectoryA(At("A Long Folder Name"), nullptr);
    WriteFile("A Long Folder Name\\Another Long File.text", "x");
    COXUNCPath shortForm;
    ASSERT_EQ(S_OK, actor.GetShortPath(COXUNCPath(At("A Long Folder Name\\Another Long File.text")),
                                       shortForm));
    // A volume may have no short names and give the long form back, so only a non-empty result is
    // required.
    EXPECT_FALSE(shortForm.IsEmpty());
    COXUNCPath longForm;
    ASSERT_EQ(S_OK, actor.GetLongPath(shortForm, longForm));
    // 19 characters are the 18 of the folder name and its separator.
    EXPECT_STREQ("A Long Folder Name\\", longForm.GetDirectory().Right(19));
    EXPECT_STREQ("Another Long File.text", longForm.GetFile());
    // Names typed in another case come back in the case stored on the disk.
    EXPECT_EQ(S_OK, actor.GetLongPath(COXUNCPath(At("a long folder name\\ANOTHER LONG FILE.TEXT")),
                                      longForm));
    EXPECT_STREQ("Another Long File.text", longForm.GetFile());
    EXPECT_NE(S_OK, actor.GetLongPath(COXUNCPath(At("A Long Folder Name\\")), longForm));
    EXPECT_TRUE(longForm.IsEmpty());
    EXPECT_NE(S_OK, actor.GetLongPath(COXUNCPath(At("none\\x.txt")), longForm));
    EXPECT_TRUE(longForm.IsEmpty());
}

TEST_F(UNCActorTest, DriveListMatchesTheDriveMask)
{
    CString expected;
    const DWORD mask = ::GetLogicalDrives();
    for (int drive = 0; drive < 26; ++drive) {
        // Bit 0 of the mask stands for A. With bits 2 and 3 set the list is "C:\|D:\": the bar
        // goes before every entry but the first.
        if ((mask & (1u << drive)) != 0) {
            expected += expected.IsEmpty() ? "" : "|";
            expected += CString(char('A' + drive)) + ":\\";
        }
    }
    CString list("stale");
    ASSERT_EQ(S_OK, actor.GetLogicalDriveList(list));
    EXPECT_STREQ(expected, list);
}

TEST_F(UNCActorTest, DriveQuestions)
{
    ULONGLONG total = 0, free = 0;
    // x.txt is never created; the question concerns the drive, so the file need not exist.
    EXPECT_EQ(S_OK, actor.GetTotalDiskSpace(COXUNCPath(At("x.txt")), total));
    EXPECT_EQ(S_OK, actor.GetFreeDiskSpace(COXUNCPath(At("x.txt")), free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);

    UINT kind = 0;
    EXPECT_EQ(S_OK, actor.GetDriveKind(COXUNCPath(m_folder), kind));
    // The two lowest values mean an unknown kind and a missing root, so anything above them is a
    // real drive.
    EXPECT_GT(kind, UINT(DRIVE_NO_ROOT_DIR));

    const DWORD mask = ::GetLogicalDrives();
    int missing = 25;
    // Walks down from Z and stops at the first letter whose bit is clear.
    while (missing > 2 && (mask & (1u << missing)) != 0) {
        --missing;
    }
    const CString absent = CString(char('A' + missing)) + ":\\x.txt";
    EXPECT_EQ(kResultPathNotFound, actor.GetDriveKind(COXUNCPath(absent), kind));
    EXPECT_EQ(UINT(DRIVE_NO_ROOT_DIR), kind);
    EXPECT_NE(S_OK, actor.GetTotalDiskSpace(COXUNCPath(absent), total));
    EXPECT_EQ(0u, total);

    CString name("stale"), fileSystem;
    DWORD serial = 0, longest = 0, flags = 0;
    EXPECT_EQ(S_OK,
              actor.GetVolumeInfo(COXUNCPath(m_folder), name, serial, longest, flags, fileSystem));
    EXPECT_FALSE(fileSystem.IsEmpty());
    EXPECT_GT(longest, 0u);
}

TEST_F(UNCActorTest, CompressionWhereTheFileSystemHasIt)
{
    WriteFile("c.bin", "data");
    USHORT format = 99;
    const HRESULT hr = actor.GetCompression(COXUNCPath(At("c.bin")), format);
    // Compression depends on the volume that holds the temporary folder. These three answers mean
    // it is not offered there; the format must still have been set to 0, and the test is skipped,
    // not failed.
    if (hr == HRESULT_FROM_WIN32(ERROR_INVALID_FUNCTION) ||
        hr == HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED) || hr == kResultNotImplemented) {
        EXPECT_EQ(0, format);
        GTEST_SKIP() << "this file system has no compression (FSCTL_GET_COMPRESSION answers "
                     << std::hex << hr << ")";
    }
    ASSERT_EQ(S_OK, hr);
    ASSERT_EQ(S_OK, actor.SetCompression(COXUNCPath(At("c.bin")), COMPRESSION_FORMAT_DEFAULT));
    EXPECT_EQ(S_OK, actor.GetCompression(COXUNCPath(At("c.bin")), format));
    // The default request lets the system pick the method, so the value read back need not equal
    // the one set; it must only differ from none.
    EXPECT_NE(COMPRESSION_FORMAT_NONE, format);
}

TEST_F(UNCActorTest, TimesSetAndReadBack)
{
    WriteFile("t.txt", "t");
    const CTime write(2020, 3, 4, 5, 6, 8);
    const CTime access(2021, 7, 8, 9, 10, 12);
    // A time of 0 leaves that stamp as it is, so the creation time read back below is the file's
    // own and not 0.
    ASSERT_EQ(S_OK, actor.SetTimes(COXUNCPath(At("t.txt")), CTime(0), access, write));
    CTime creation, readAccess, readWrite;
    ASSERT_EQ(S_OK, actor.GetTimes(COXUNCPath(At("t.txt")), creation, readAccess, readWrite));
    EXPECT_EQ(write.GetTime(), readWrite.GetTime());
    EXPECT_EQ(access.GetTime(), readAccess.GetTime());
    EXPECT_NE(0, creation.GetTime());

    ::CreateDirectoryA(At("d"), nullptr);
    EXPECT_EQ(S_OK, actor.SetTimes(COXUNCPath(At("d\\")), CTime(0), CTime(0), write));
    ASSERT_EQ(S_OK, actor.GetTimes(COXUNCPath(At("d\\")), creation, readAccess, readWrite));
    EXPECT_EQ(write.GetTime(), readWrite.GetTime());

    EXPECT_EQ(kResultFileNotFound,
              actor.GetTimes(COXUNCPath(At("none.txt")), creation, readAccess, readWrite));
    EXPECT_EQ(0, creation.GetTime());
}

TEST_F(UNCActorTest, SearchListsTheFolder)
{
    WriteFile("one.txt", "1");
    WriteFile("two.txt", "2");
    WriteFile("three.bin", "3");
    HANDLE find = nullptr;
    WIN32_FIND_DATAA data;
    ASSERT_EQ(S_OK, actor.FindFirst(COXUNCPath(At("*.txt")), find, data));
    // FindFirst already delivers the first match, so it is stored before the loop asks for the
    // next. A set is used because the order of the entries is not fixed.
    std::set<std::string> names{data.cFileName};
    while (actor.FindNext(find, data) == S_OK) {
        names.insert(data.cFileName);
    }
    // The search handle stays open after the last match and has to be released by this call.
    EXPECT_EQ(S_OK, actor.EndFind(find));
    EXPECT_EQ((std::set<std::string>{"one.txt", "two.txt"}), names);
    EXPECT_EQ(kResultFileNotFound, actor.FindFirst(COXUNCPath(At("*.none")), find, data));
    // A search that finds nothing leaves a null handle, so there is nothing to end.
    EXPECT_EQ(nullptr, find);
}

} // namespace
