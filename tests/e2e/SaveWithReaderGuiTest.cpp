// File | Save (Ctrl+S) in the real quivane.exe while another program reads
// the show's file, sharing it for reading and writing as a viewer or a copy
// does: a reader that lets go after 300 ms is waited for and the show is
// saved; one that keeps the file fails the save with a message saying why,
// and the file and the changed show stay as they were. The Open and Import
// dialogs refuse a path longer than a file's path may be, with a message,
// and keep the program and the show.
#include "tests/e2e/ProgramOnShow.h"
#include "tests/support/files/FileHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The dialogs that read a file, given a path of 300 characters: the program says the
// path is too long, or the dialog itself refuses the name, and the program
// and the changed show are still there afterwards.
TEST_F(SaveWithReader, EveryFileDialogRefusesAPathTooLongAndKeepsTheProgramAndTheShow)
{
    constexpr UINT kOpenCommand = 0xE101;
    constexpr UINT kImportTasksCommand = 147;
    struct Case
    {
        const char* dialog;
        UINT command;
    };
    const Case cases[] = {
        {"Open", kOpenCommand},
        {"Import", kImportTasksCommand},
    };
    ASSERT_TRUE(ClickTreeItem("Intro"));
    ASSERT_NO_FATAL_FAILURE(AddTaskWithAddItem("Unsaved"));
    ASSERT_TRUE(Wait([] { return SaveEnabled(); }));
    std::string longPath = TestFolder("QuivaneSaveWithReader");
    longPath += std::string(300 - longPath.size() - 4, 'n') + ".qvs";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_TRUE(ClickTreeItem("Unsaved"));
        const auto before = Program().TopWindows();
        ::PostMessageA(MainWindow(), WM_COMMAND, c.command, 0);
        HWND dialog = nullptr;
        ASSERT_TRUE(Wait([&] {
            for (HWND top : Program().TopWindows())
                if (std::find(before.begin(), before.end(), top) == before.end() &&
                    ClassName(top) == "#32770" && ::IsWindowVisible(top))
                    dialog = top;
            return dialog != nullptr;
        })) << "no file dialog";
        EnterFileName(dialog, longPath);
        // The system's own box ("file not found", "name not valid") or ours.
        HWND box = nullptr;
        ASSERT_TRUE(Wait([&] {
            for (HWND top : Program().TopWindows())
                if (top != dialog && ClassName(top) == "#32770" && ::IsWindowVisible(top) &&
                    ::GetDlgItem(top, 0xFFFF) != nullptr)
                    box = top;
            return box != nullptr;
        })) << "the long path was taken without a word";
        const std::string said = ControlText(::GetDlgItem(box, 0xFFFF));
        EXPECT_FALSE(said.empty());
        PressButton(box, IDOK);
        ASSERT_TRUE(Wait([box] { return !::IsWindow(box); }));
        if (::IsWindow(dialog)) {
            PressButton(dialog, IDCANCEL);
            ASSERT_TRUE(Wait([dialog] { return !::IsWindow(dialog); }));
        }
        ASSERT_NE(MainWindow(), nullptr) << "the program ended after: " << said;
        EXPECT_TRUE(SaveEnabled()) << "the changed show is gone";
        EXPECT_NE(TreeText().find("Unsaved"), std::string::npos);
    }
}

} // namespace
