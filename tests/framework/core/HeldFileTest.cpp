// The one way a save opens, copies and replaces a file another program may
// hold: a hold that ends within the wait is waited out, one that is kept
// fails with the sharing violation, and a read-only file fails for good.
#include "framework/core/HeldFile.h"

#include "tests/support/files/FileHolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

using quivane::test::FileHolder;

constexpr DWORD kShortHoldMilliseconds = 300;
constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

class HeldFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char temporary[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temporary);
        m_folder = std::string(temporary) + "qvheld-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
        Write(Target(), "old");
        Write(Source(), "new");
    }
    void TearDown() override
    {
        for (const std::string& path : {Target(), Source()}) {
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileA(path.c_str());
        }
        ::RemoveDirectoryA(m_folder.c_str());
    }

    std::string Target() const { return m_folder + "\\target.qvs"; }
    std::string Source() const { return m_folder + "\\source.tmp"; }

    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::string m_folder;
};

// Each step of a save on the target: the check and the write open it, the
// backup copies it, the replace puts the new file in its place.
struct Step
{
    const char* name;
    std::function<BOOL(const std::string& source, const std::string& target)> run;
    // What the target holds after the step succeeded.
    const char* after;
};

std::vector<Step> Steps()
{
    return {
        {"open for reading",
         [](const std::string&, const std::string& target) {
             HANDLE file = OpenFileWhenReleased(target.c_str(), GENERIC_READ, 0, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL);
             if (file == INVALID_HANDLE_VALUE)
                 return FALSE;
             ::CloseHandle(file);
             return TRUE;
         },
         "old"},
        {"copy over",
         [](const std::string& source, const std::string& target) {
             return CopyFileWhenReleased(source.c_str(), target.c_str());
         },
         "new"},
        {"replace",
         [](const std::string& source, const std::string& target) {
             return ReplaceFileWhenReleased(source.c_str(), target.c_str());
         },
         "new"},
    };
}

TEST_F(HeldFile, AHoldThatEndsWithinTheWaitIsWaitedOutByEveryStep)
{
    for (const DWORD share : {DWORD{0}, kShareReadWrite}) {
        for (const Step& step : Steps()) {
            SCOPED_TRACE(std::string(step.name) + (share == 0 ? ", held alone" : ", held shared"));
            Write(Target(), "old");
            Write(Source(), "new");
            FileHolder reader(Target(), share);
            ASSERT_TRUE(reader.IsHeld());
            reader.LetGoAfter(kShortHoldMilliseconds);
            EXPECT_TRUE(step.run(Source(), Target())) << ::GetLastError();
            EXPECT_EQ(Read(Target()), step.after);
        }
    }
}

TEST_F(HeldFile, AHoldThatIsKeptFailsEveryStepWithTheSharingViolation)
{
    for (const Step& step : Steps()) {
        SCOPED_TRACE(step.name);
        FileHolder reader(Target(), 0);
        ASSERT_TRUE(reader.IsHeld());
        EXPECT_FALSE(step.run(Source(), Target()));
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        Write(Source(), "new");
    }
    EXPECT_EQ(Read(Target()), "old");
}

// A reader that opens the file and lets it go again and again until it is
// stopped, as an indexer or a scanner reading file after file does.
class ComingAndGoingReader
{
public:
    explicit ComingAndGoingReader(const std::string& path)
        : m_thread([this, path] {
              while (!m_stop) {
                  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, kShareReadWrite, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                  if (file != INVALID_HANDLE_VALUE)
                      ::CloseHandle(file);
              }
          })
    {
    }
    ~ComingAndGoingReader()
    {
        m_stop = true;
        m_thread.join();
    }
    ComingAndGoingReader(const ComingAndGoingReader&) = delete;
    ComingAndGoingReader& operator=(const ComingAndGoingReader&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A reader that lets go between its reads never fails a step, though it may
// have let go by the time the step asks why it failed. Each step meets the
// reader many times over, so that both a hold and a hold that ended before
// the step asked why it failed are met on every run.
TEST_F(HeldFile, AReaderThatComesAndGoesNeverFailsAStep)
{
    constexpr int kRounds = 100;
    for (const Step& step : Steps()) {
        SCOPED_TRACE(step.name);
        ComingAndGoingReader reader(Target());
        int failed = 0;
        for (int round = 0; round < kRounds; ++round) {
            Write(Source(), "new");
            if (!step.run(Source(), Target())) {
                ADD_FAILURE() << "round " << round << ": error " << ::GetLastError();
                if (++failed == 3)
                    break;
            }
        }
        EXPECT_EQ(Read(Target()), step.after);
    }
}

// Nothing lets go of a read-only file: the steps that write it fail with
// access denied, and the file stays as it was.
TEST_F(HeldFile, AReadOnlyTargetFailsForGood)
{
    ASSERT_TRUE(::SetFileAttributesA(Target().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CopyFileWhenReleased(Source().c_str(), Target().c_str()));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(ReplaceFileWhenReleased(Source().c_str(), Target().c_str()));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(OpenFileWhenReleased(Target().c_str(), GENERIC_WRITE, kShareReadWrite, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Read(Target()), "old");
}

// A stamp taken at a read sees a write by anyone else, of another size or
// of the same size (one character changed), and nothing else.
TEST_F(HeldFile, AStampSeesAChangeMadeSinceItWasTaken)
{
    for (const char* change : {"odd", "changed by another program"}) {
        SCOPED_TRACE(change);
        Write(Target(), "old");
        const FileStamp read = ReadFileStamp(Target().c_str());
        EXPECT_FALSE(FileChangedSince(read, Target().c_str()));
        Write(Target(), change);
        EXPECT_TRUE(FileChangedSince(read, Target().c_str()));
    }
    const FileStamp read = ReadFileStamp(Target().c_str());
    EXPECT_FALSE(FileChangedSince(FileStamp{}, Target().c_str())) << "nothing was read";
    ASSERT_TRUE(::DeleteFileA(Target().c_str())) << ::GetLastError();
    EXPECT_FALSE(FileChangedSince(read, Target().c_str())) << "a file that is gone loses nothing";
}

} // namespace
