/*
 * Checks how a path text is split into server, share, directory and file, and how the full text is
 * put together again after a part is written. Most tests run tables of cases through one object
 * per row: the text goes in through the constructor or an assignment, the Get methods read the
 * parts, and the writable parts make Full build the text anew. The URL flag changes both the split
 * and the separators. The last fixture switches the process to a double-byte code page and must
 * switch it back, since that choice outlives a test.
 */
#include "toolkit/paths/OXUNCPath.h"

#include "framework/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

// One text with its URL flag and the parts expected from it. The full text differs from the input
// where blanks at the ends or characters not allowed in a path are dropped.
struct SplitCase
{
    const char* text;
    BOOL url;
    const char* server;
    const char* share;
    const char* directory;
    const char* file;
    const char* full;
};

// A separator after the share counts as the directory, so "\\srv\share" has none and
// "\\srv\share\" has "\". With the URL flag the first segment is the server and there is no share:
// "host/page" gives "host", "/" and "page", while without the flag "dir\file" has no server.
const SplitCase kSplitCases[] = {
    {R"(\\srv\share\a\b.txt)", FALSE, R"(\\srv)", R"(\share)", R"(\a\)", "b.txt",
     R"(\\srv\share\a\b.txt)"},
    {R"(\\srv)", FALSE, R"(\\srv)", "", "", "", R"(\\srv)"},
    {R"(\\srv\share)", FALSE, R"(\\srv)", R"(\share)", "", "", R"(\\srv\share)"},
    {R"(\\srv\share\)", FALSE, R"(\\srv)", R"(\share)", R"(\)", "", R"(\\srv\share\)"},
    {R"(\\srv\share\file)", FALSE, R"(\\srv)", R"(\share)", R"(\)", "file", R"(\\srv\share\file)"},
    {"//srv/share/a/b.txt", FALSE, "//srv", "/share", "/a/", "b.txt", "//srv/share/a/b.txt"},
    {R"(\\srv/share\a/b\c.txt)", FALSE, R"(\\srv)", "/share", R"(\a/b\)", "c.txt",
     R"(\\srv/share\a/b\c.txt)"},
    {R"(C:\dir\file.ext)", FALSE, "C:", "", R"(\dir\)", "file.ext", R"(C:\dir\file.ext)"},
    {"C:file", FALSE, "C:", "", "", "file", "C:file"},
    {R"(C:\)", FALSE, "C:", "", R"(\)", "", R"(C:\)"},
    {R"(C:dir\x)", FALSE, "C:", "", R"(dir\)", "x", R"(C:dir\x)"},
    {R"(dir\file)", FALSE, "", "", R"(dir\)", "file", R"(dir\file)"},
    {"file.txt", FALSE, "", "", "", "file.txt", "file.txt"},
    {R"(..\up\.\x)", FALSE, "", "", R"(..\up\.\)", "x", R"(..\up\.\x)"},
    {"", FALSE, "", "", "", "", ""},
    {"host/path/page", TRUE, "host", "", "/path/", "page", "host/path/page"},
    {"host", TRUE, "host", "", "", "", "host"},
    {"host/page", TRUE, "host", "", "/", "page", "host/page"},
    {"C:/a/b.txt", TRUE, "C:", "", "/a/", "b.txt", "C:/a/b.txt"},
    {R"(  a<b>|"c.txt  )", FALSE, "", "", "", "abc.txt", "abc.txt"},
};

TEST(UNCPathTest, SplitsTextsIntoPartsAndRebuildsThem)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.text);
        COXUNCPath path(c.text, c.url);
        EXPECT_STREQ(c.server, path.GetServer());
        EXPECT_STREQ(c.share, path.GetShare());
        EXPECT_STREQ(c.directory, path.GetDirectory());
        EXPECT_STREQ(c.file, path.GetFile());
        // Going through the writable parts forces a rebuild from them.
        path.File() = path.GetFile();
        EXPECT_STREQ(c.full, path.Full());
    }
}

TEST(UNCPathTest, LocalPartsAreCutTo255Characters)
{
    const CString longName(std::string(300, 'n'));
    const CString longExtension(std::string(300, 'e'));
    COXUNCPath path("C:\\" + longName + "\\" + longName + "." + longExtension);
    // Cut to 255 characters, then given back its trailing separator.
    EXPECT_EQ(256, path.GetDirectory().GetLength());
    // The name and the extension are limited separately, each to 255. The extension's share
    // includes its dot, so it keeps the dot and 254 letters.
    EXPECT_EQ(255 + 255, path.GetFile().GetLength());
    CString extension;
    path.GetExtension(extension, TRUE);
    EXPECT_EQ(255, extension.GetLength());
}

struct BuildCase
{
    BOOL url;
    const char* server;
    const char* share;
    const char* directory;
    const char* file;
    const char* full;
};

// Missing separators are added between parts, but none is put between a drive and a directory
// written without one: "C:" and "dir" stay the drive-relative "C:dir\x". With the URL flag the
// directory and file get forward slashes, while server and share keep backslashes.
const BuildCase kBuildCases[] = {
    {FALSE, "srv", "sh", "a", "b.txt", R"(\\srv\sh\a\b.txt)"},
    {TRUE, "srv", "sh", "a", "b.txt", R"(\\srv\sh/a/b.txt)"},
    {FALSE, R"(\srv)", R"(\sh)", "", "", R"(\\srv\sh)"},
    {FALSE, "C:", "", "dir", "x", R"(C:dir\x)"},
    {FALSE, "C:", "", R"(\dir)", "x", R"(C:\dir\x)"},
    {FALSE, "", "", "dir", "x", R"(dir\x)"},
    {FALSE, "", "share", "d", "", R"(\share\d\)"},
    {FALSE, "C:", "", R"(\dir\)", R"(sub\)", R"(C:\dir\sub\)"},
    {FALSE, "srv", "sh", "", R"(sub\)", R"(\\srv\sh\sub\)"},
    {FALSE, "C:", "", "<d>", "|f\"", R"(C:d\f)"},
};

TEST(UNCPathTest, BuildsTheFullTextFromWrittenParts)
{
    for (const BuildCase& c : kBuildCases) {
        SCOPED_TRACE(c.full);
        COXUNCPath path(nullptr, c.url);
        path.Server() = c.server;
        path.Share() = c.share;
        path.Directory() = c.directory;
        path.File() = c.file;
        EXPECT_STREQ(c.full, path.Full());
    }
}

TEST(UNCPathTest, FileEndingInASeparatorMovesIntoTheDirectory)
{
    COXUNCPath path(R"(C:\dir\)");
    path.File() = R"(sub\)";
    // Only the file part was written, yet reading the directory must already show the move, so the
    // parts are settled on any such read and not just in Full.
    EXPECT_STREQ(R"(\dir\sub\)", path.Directory());
    EXPECT_STREQ("", path.File());
}

struct ExtensionCase
{
    const char* text;
    const char* withoutDot;
    const char* withDot;
};

// The extension starts at the last dot of the file part; a dot in a folder name, as in
// "c:\a.b\name", does not count. A final dot gives "." with the dot and nothing without it.
const ExtensionCase kExtensionCases[] = {
    {"archive.tar.gz", "gz", ".gz"},       {R"(c:\a.b\name)", "", ""},
    {R"(c:\dir\SONG.WAV)", "WAV", ".WAV"}, {"name.", "", "."},
    {".hidden", "hidden", ".hidden"},      {"", "", ""},
};

TEST(UNCPathTest, ExtensionComesFromTheFilePartOnly)
{
    for (const ExtensionCase& c : kExtensionCases) {
        SCOPED_TRACE(c.text);
        COXUNCPath path;
        path = c.text;
        // The old content shows that the result is overwritten even when there is no extension.
        CString extension("stale");
        path.GetExtension(extension, FALSE);
        EXPECT_STREQ(c.withoutDot, extension);
        path.GetExtension(extension, TRUE);
        EXPECT_STREQ(c.withDot, extension);
    }
}

struct ItemCase
{
    const char* text;
    const char* item;
};

// "C:\" keeps its separator because "C:" alone would mean the current folder of that drive instead
// of its root.
const ItemCase kItemCases[] = {
    {R"(\\srv\sh\a\)", R"(\\srv\sh\a)"},
    {R"(\\srv\sh\a\b.txt)", R"(\\srv\sh\a\b.txt)"},
    {R"(C:\)", R"(C:\)"},
    {R"(C:\dir\sub\)", R"(C:\dir\sub)"},
    {R"(dir\)", "dir"},
};

TEST(UNCPathTest, ItemPathDropsOnlyAFolderTrailingSeparator)
{
    for (const ItemCase& c : kItemCases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.item, COXUNCPath(c.text).GetItemPath());
    }
}

TEST(UNCPathTest, GettersLeaveTheObjectUntouched)
{
    const COXUNCPath path(R"(C:\a\b.txt)");
    COXUNCPath copy(path);
    EXPECT_STREQ("b.txt", copy.GetFile());
    copy.File() = "c.txt";
    EXPECT_STREQ(R"(C:\a\b.txt)", path.GetFull());
    EXPECT_STREQ(R"(C:\a\c.txt)", copy.GetFull());
}

TEST(UNCPathTest, AssignmentKeepsTheUrlFlagAndResetsTheParts)
{
    COXUNCPath path("host/a/b", TRUE);
    // This written part is still pending when the next assignment comes; it must be dropped, or
    // "c" would turn up in the new path.
    path.File() = "c";
    path = "other/x/y";
    EXPECT_TRUE(path.IsURL());
    EXPECT_STREQ("other", path.GetServer());
    EXPECT_STREQ("other/x/y", path.Full());
    // Assigning an object to itself must not clear the text before it has been read.
    path = path;
    EXPECT_STREQ("other/x/y", path.Full());
}

TEST(UNCPathTest, EmptyAndNormalizedForms)
{
    COXUNCPath path(R"(C:\Dir/Sub\File.TXT)");
    EXPECT_STREQ(R"(c:\dir\sub\file.txt)", path.GetNormalizedPath(TRUE));
    EXPECT_STREQ(R"(C:\Dir\Sub\File.TXT)", path.GetNormalizedPath(FALSE));
    EXPECT_STREQ("C:/Dir/Sub/File.TXT", COXUNCPath(path.GetFull(), TRUE).GetNormalizedPath(FALSE));
    EXPECT_FALSE(path.IsEmpty());
    path.Empty();
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_STREQ("", path.Full());
    EXPECT_STREQ("", path.Server());
}

TEST(UNCPathTest, StaticTextOperations)
{
    CString text(R"(a\b/c)");
    COXUNCPath::ToForwardSlashes(text);
    EXPECT_STREQ("a/b/c", text);
    COXUNCPath::ToBackSlashes(text);
    EXPECT_STREQ(R"(a\b\c)", text);
    // Blanks are trimmed at the ends, and the quote, angle brackets and bar are removed. The
    // wildcards * and ? stay, so a search pattern survives as a path.
    text = " \t<x*?|y>\"\n";
    COXUNCPath::RemoveInvalidChars(text);
    EXPECT_STREQ("x*?y", text);
}

TEST(UNCPathTest, ExpandAndRootUseTheSystemsAbsoluteForm)
{
    COXUNCPath path(R"(C:\dir\..\x.txt)");
    EXPECT_TRUE(path.ExpandFullPath());
    EXPECT_EQ(0, path.GetLastResult());
    EXPECT_STREQ(R"(C:\x.txt)", path.Full());
    EXPECT_STREQ(R"(C:\)", COXUNCPath(R"(C:\dir\x.txt)").GetRoot().Full());
    EXPECT_STREQ(R"(\\srv\share\)", COXUNCPath(R"(\\srv\share\a\b.txt)").GetRoot().Full());
}

} // namespace

namespace {

// In code page 932, 0x95 0x5C is one character whose second byte equals '\'.
class UNCPathDoubleByteTest : public ::testing::Test
{
protected:
    // The code page is state shared by the whole process, so TearDown calls this again with 0 to
    // keep 932 from reaching later tests.
    void SetUp() override { CodePage::SelectForTesting(932); }
    void TearDown() override { CodePage::SelectForTesting(0); }
};

TEST_F(UNCPathDoubleByteTest, TrailBytesAreNeverSeparators)
{
    // Read byte by byte, the 0x5C inside the character would end the directory there and leave
    // only ".txt" as the file.
    COXUNCPath path("C:\\a\\\x95\x5C.txt");
    EXPECT_STREQ("\\a\\", path.GetDirectory());
    EXPECT_STREQ("\x95\x5C.txt", path.GetFile());

    COXUNCPath built("C:\\");
    // The directory's last byte equals a backslash but belongs to a character, so a real separator
    // still has to be added. GetItemPath then removes just that one and leaves the character
    // whole.
    built.Directory() = "\\\x95\x5C";
    EXPECT_STREQ("C:\\\x95\x5C\\", built.Full());
    EXPECT_STREQ("C:\\\x95\x5C", built.GetItemPath());
}

} // namespace
