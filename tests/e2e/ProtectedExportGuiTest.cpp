// Tools | Export all tasks to text in the real quivane.exe, on a show that
// holds one hidden task whose passphrase nobody entered: the text file names
// the task and says its commands are protected, and holds none of them,
// while the show's other task is written in full.
#include "tests/e2e/RemoteProgram.h"

#include "bench/build/ShowDocument.h"
#include "document/Digest.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr DWORD kWaitMs = 15000;
constexpr UINT kExportTextCommand = 32853;
constexpr int kLogListId = 1026;
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr char kExportedLog[] = "File Exported Successfully!";
// The hidden task's commands, and what the open task holds.
constexpr char kHiddenLines[][24] = {"ON DIGOUTPUT:7", "GOTO secretcue"};
constexpr char kOpenLine[] = "ON DIGOUTPUT:1";

std::string TestFolder()
{
    return quivane::e2e::TestFolder("QuivaneProtectedExport");
}

// The show as a designer left it: "Open" in clear, "Guarded" hidden behind a
// passphrase, saved the way the program saves.
void WriteShow(const std::string& path)
{
    GeneratedTask open;
    open.Name = "Open";
    open.Commands.push_back({"00:00:00:01", kOpenLine, FALSE});
    GeneratedTask guarded;
    guarded.Name = "Guarded";
    guarded.Commands.push_back({"00:00:00:01", kHiddenLines[0], FALSE});
    guarded.Commands.push_back({"00:00:00:02", kHiddenLines[1], FALSE});
    CQuivaneDoc show;
    show.m_bAutoDelete = FALSE;
    LoadGeneratedShow(show, {open, guarded});
    CTask* task = show.GetNextTask(show.GetFirstTask());
    task->Access = TaskAccess::ReadWrite;
    task->PassphraseDigest = CDigest::OfPassphrase("opensesame");
    ASSERT_TRUE(show.WriteSourceXml(path.c_str()));
}

class ProtectedExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearProfile();
        ::DeleteFileA(TextPath().c_str());
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath()));
        ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + ShowPath() + "\""))
            << m_program.Error();
    }

    void TearDown() override
    {
        m_program.End();
        ClearProfile();
    }

    static std::string ShowPath() { return TestFolder() + "protected.qvs"; }
    static std::string TextPath() { return TestFolder() + "protected.txt"; }

    // The main window once it shows the show's frame.
    HWND ShowFrame() const
    {
        for (HWND top : m_program.TopWindows()) {
            const auto clients = Descendants(top, "MDIClient");
            if (clients.empty())
                continue;
            return reinterpret_cast<HWND>(Send(clients.front(), WM_MDIGETACTIVE, 0, 0));
        }
        return nullptr;
    }

    HWND MainWindow() const
    {
        return ShowFrame() != nullptr ? ::GetAncestor(ShowFrame(), GA_ROOT) : nullptr;
    }

    bool HasLogLine(const std::string& part) const
    {
        HWND list = DescendantById(ShowFrame(), kLogListId);
        if (list == nullptr)
            return false;
        for (const std::string& line : ListBoxLines(list))
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    RemoteProgram m_program;
};

TEST_F(ProtectedExport, ALockedHiddenTaskIsExportedAsItsNameAndTheNotice)
{
    ASSERT_TRUE(gui::PumpUntil([this] { return ShowFrame() != nullptr; }, kWaitMs))
        << "the show never opened";
    ::PostMessageA(MainWindow(), WM_COMMAND, kExportTextCommand, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(gui::PumpUntil(
        [&] { return (dialog = m_program.TopWindow("#32770", "Export to Text File")) != nullptr; },
        kWaitMs))
        << "Export all tasks to text opens no file dialog";
    for (int id : {kFileNameCombo, kFileNameEdit})
        if (HWND field = ::GetDlgItem(dialog, id))
            ::SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(TextPath().c_str()));
    ::PostMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(gui::PumpUntil([this] { return HasLogLine(kExportedLog); }, kWaitMs))
        << "the export never reported success";

    const std::string text = FileBytes(TextPath());
    EXPECT_NE(text.find("Guarded"), std::string::npos) << text;
    EXPECT_NE(text.find(kHiddenCommandsNotice), std::string::npos) << text;
    for (const char* line : kHiddenLines)
        EXPECT_EQ(text.find(line), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("00:00:00:01  ") + kOpenLine), std::string::npos) << text;
}

} // namespace
