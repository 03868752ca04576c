// File | Save (Ctrl+S) in the real quivane.exe while another program reads
// the show's file, sharing it for reading and writing as a viewer or a copy
// does: a reader that lets go after 300 ms is waited for and the show is
// saved; one that keeps the file fails the save with a message saying why,
// and the file and the changed show stay as they were.
#include "tests/e2e/ProgramOnShow.h"
#include "tests/support/files/FileHolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr DWORD kShortHoldMilliseconds = 300;

std::string ShowPath()
{
    return TestFolder("QuivaneSaveWithReader") + "held.qvs";
}

class SaveWithReader : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShowFile(
            ShowPath(), "<Tasks>\r\n" + TaskWithoutCommands("Intro") + "</Tasks>\r\n"));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
    }
};

TEST_F(SaveWithReader, AReaderThatLetsGoIsWaitedForAndOneThatKeepsTheFileIsReported)
{
    struct Case
    {
        const char* reader;
        bool letsGo;
        const char* task;
    };
    const Case cases[] = {
        {"lets go after 300 ms", true, "Waited"},
        {"keeps the file", false, "Kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        ASSERT_NO_FATAL_FAILURE(AddTaskWithAddItem(c.task));
        ASSERT_TRUE(Wait([] { return SaveEnabled(); })) << "the new task did not mark the show";
        const std::string before = FileBytes(ShowPath());
        std::string message;
        {
            gui::FileHolder reader(ShowPath(), FILE_SHARE_READ | FILE_SHARE_WRITE);
            ASSERT_TRUE(reader.IsHeld());
            if (c.letsGo)
                reader.LetGoAfter(kShortHoldMilliseconds);
            TapChord('S', {VK_CONTROL});
            if (!c.letsGo)
                message = AnswerMessageBox("Could not open");
        }
        if (c.letsGo) {
            EXPECT_TRUE(Wait([] { return !SaveEnabled(); })) << "the show was not saved";
            EXPECT_NE(FileBytes(ShowPath()).find(c.task), std::string::npos);
        } else {
            EXPECT_NE(message.find("held.qvs"), std::string::npos) << message;
            EXPECT_NE(message.find("haring violation"), std::string::npos) << message;
            EXPECT_TRUE(SaveEnabled()) << "the show that was not saved is no longer marked";
            EXPECT_EQ(FileBytes(ShowPath()), before);
        }
    }
}

} // namespace
