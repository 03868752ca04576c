// Writing the ".qvd" file: every failure is reported, an earlier file
// survives a failed or refused write, and a failed write can be retried.
#include "ImageTestSupport.h"

#include "compiler/ShowCompiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using namespace image_test;
namespace fs = std::filesystem;

// A compiler whose file errors are collected instead of shown.
struct Build
{
    // The member initialisers have already created the compiler when this body runs. The handler
    // keeps the address of this object, so a Build has to stay where it was constructed; moving it
    // would leave the handler writing to the old one.
    Build()
    {
        compiler->SetFileErrorHandler(
            [this](const CString& text) { errors.push_back(text.Str()); });
    }
    // Opens the image for path with a name record that sets it apart from other builds.
    void Begin(const fs::path& path, const char* value)
    {
        // BeginImage comes first because it starts a bare image, to which the header word and the
        // name record are then added.
        compiler->BeginImage(path.string().c_str());
        compiler->SetImageHeaderValue(kShowImageFormatWord);
        compiler->AddNameEntry("show", value);
    }

    std::unique_ptr<CShowCompiler> compiler = std::make_unique<CShowCompiler>();
    std::vector<std::string> errors;
};

// A read-only file, a missing folder and a folder in the file's place all lead to this same text.
std::string OpenFailedText(const fs::path& path)
{
    return "Could not open the compiled show '" + path.string() + "' for writing.";
}

// An earlier build's file at path, and its bytes.
Bytes WriteEarlierFile(const fs::path& path)
{
    Build earlier;
    earlier.Begin(path, "earlier build");
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    EXPECT_TRUE(earlier.compiler->FinishImage());
    return ReadFileBytes(path);
}

TEST(ShowImageFile, ReadOnlyTargetIsReportedAndKept)
{
    TempFolder folder;
    const fs::path path = folder / "show.qvd";
    const Bytes earlier = WriteEarlierFile(path);
    SetReadOnly(path, true);

    Build build;
    build.Begin(path, "new build");
    EXPECT_FALSE(build.compiler->FinishImage());
    // Comparing the whole list checks the text and also that the failure was reported just once.
    EXPECT_EQ(build.errors, std::vector<std::string>{OpenFailedText(path)});
    EXPECT_EQ(ReadFileBytes(path), earlier);
    // The write must not leave its temporary file beside the target after a failure.
    EXPECT_FALSE(fs::exists(folder / "show.qvd.tmp"));

    // The image stays open and unchanged, so the write can be tried again.
    ASSERT_TRUE(build.compiler->GetImage().IsOpen());
    SetReadOnly(path, false);
    EXPECT_TRUE(build.compiler->FinishImage());
    // The image's bytes can still be read after FinishImage has closed it, so the file can be
    // compared with them.
    EXPECT_EQ(ReadFileBytes(path), ImageBytes(*build.compiler));
}

TEST(ShowImageFile, UnwritableTargetsAreReported)
{
    TempFolder folder;
    fs::create_directories(folder / "folder.qvd");
    const fs::path targets[] = {
        folder / "missing" / "show.qvd",
        folder / "folder.qvd",
    };
    for (const fs::path& target : targets) {
        // A new Build for each target keeps the error list down to that target's own message.
        Build build;
        build.Begin(target, "value");
        EXPECT_FALSE(build.compiler->FinishImage()) << target;
        EXPECT_EQ(build.errors, std::vector<std::string>{OpenFailedText(target)});
        EXPECT_TRUE(build.compiler->GetImage().IsOpen());
    }
    EXPECT_TRUE(fs::is_directory(folder / "folder.qvd"));
    // The one entry left is folder.qvd itself: the absent folder was not created on the way, and
    // no temporary file stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(ShowImageFile, OverflowWritesNothing)
{
    TempFolder folder;
    const fs::path path = folder / "show.qvd";
    const Bytes earlier = WriteEarlierFile(path);

    Build build;
    build.Begin(path, "too large");
    const std::string longest(kMaxNameEntryLength, 'x');
    // Each of these records takes 540 bytes, a 24-byte block header and 516 bytes of record, so
    // the 2,048,000 bytes are used up after fewer than 3,800 rounds. The limit of 5000 only ends
    // the loop if the image never reports being full.
    for (int i = 0; i < 5000 && !build.compiler->IsImageFull(); ++i)
        build.compiler->AddNameEntry(longest.c_str(), longest.c_str());
    ASSERT_TRUE(build.compiler->IsImageFull());
    EXPECT_STREQ(build.compiler->GetMessageText(), kShowImageFullMessage);

    EXPECT_FALSE(build.compiler->FinishImage());
    EXPECT_FALSE(build.compiler->FinishImage()) << "the image is given up, not retried";
    EXPECT_TRUE(build.errors.empty()) << "the build reports the overflow, not a file error";
    EXPECT_EQ(ReadFileBytes(path), earlier);
    EXPECT_FALSE(fs::exists(folder / "show.qvd.tmp"));
}

TEST(ShowImageFile, ClosedImageWritesNothing)
{
    TempFolder folder;
    Build build;
    // First case: no image was ever begun. Both calls fail without reporting a file error, because
    // no write was attempted.
    EXPECT_FALSE(build.compiler->FinishImage());
    EXPECT_FALSE(build.compiler->WriteImageFile());

    build.Begin(folder / "show.qvd", "value");
    ASSERT_TRUE(build.compiler->FinishImage());
    // Second case: the image was finished and thereby closed. The file is removed first so that a
    // stray second write would show up as a new file.
    fs::remove(folder / "show.qvd");
    EXPECT_FALSE(build.compiler->WriteImageFile());
    EXPECT_FALSE(fs::exists(folder / "show.qvd"));
    EXPECT_TRUE(build.errors.empty());
}

// The full image, 2,048,000 bytes, is written whole.
TEST(ShowImageFile, LargestImageIsWrittenWhole)
{
    TempFolder folder;
    Build build;
    build.compiler->BeginImage((folder / "largest.qvd").string().c_str());
    int task = -1;
    // The header and first blocks take 108 bytes, a task record 12 and each command slot 8. That
    // gives (2,048,000 - 120) / 8 = 255,985 slots, and 120 + 8 * 255,985 is exactly the capacity,
    // so one slot more would not fit.
    ASSERT_EQ(build.compiler->AddTaskEntry((kShowImageCapacity - 108 - 12) / 8, &task), 0);
    ASSERT_TRUE(build.compiler->FinishImage());
    const Bytes written = ReadFileBytes(folder / "largest.qvd");
    EXPECT_EQ(written.size(), kShowImageCapacity);
    EXPECT_EQ(written, ImageBytes(*build.compiler));
}

#ifndef _WIN32
// A file size limit makes the write itself fail part way: the host is the
// one place where that can be arranged without a full disk.
TEST(ShowImageFile, FailedWriteIsReportedAndKeepsTheEarlierFile)
{
    TempFolder folder;
    const fs::path path = folder / "show.qvd";
    // The earlier file has to be written before the limit is set, or it would be cut short as
    // well.
    const Bytes earlier = WriteEarlierFile(path);

    Build build;
    build.Begin(path, "new build");
    const std::string longest(kMaxNameEntryLength, 'x');
    // Twenty records of 540 bytes bring the image to nearly 11,000 bytes, well above the limit of
    // 4096 set below, so the write is sure to run into it.
    for (int i = 0; i < 20; ++i)
        build.compiler->AddNameEntry(longest.c_str(), longest.c_str());

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error that the compiler can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
    // limit, which the restore below depends on.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked later, so that the limit and the signal handler are restored
    // before any expectation runs. The limit applies to the whole process and would also hit other
    // files written by the test run.
    const bool written = build.compiler->FinishImage();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(build.errors, std::vector<std::string>{"Could not write the compiled show '" +
                                                     path.string() + "'."});
    EXPECT_EQ(ReadFileBytes(path), earlier);
    EXPECT_FALSE(fs::exists(folder / "show.qvd.tmp"));
}
#endif

} // namespace
