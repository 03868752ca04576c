// A show named on the command line that cannot be opened: its box names the
// file and the cause, and after OK the user has the program, with no show,
// rather than losing it at start.
#include "tests/e2e/ProgramOnShow.h"

#include <fstream>
#include <string>

namespace quivane::e2e {
namespace {

struct UnopenableShow
{
    const char* name;
    const char* file;
    std::string content; // written as it stands; empty with no file at all
    bool exists;
    const char* cause; // a part of the box's text
};

class CommandLineShow : public ProgramOnShow, public ::testing::WithParamInterface<UnopenableShow>
{
};

TEST_P(CommandLineShow, ThatCannotBeOpenedIsReportedAndTheProgramStays)
{
    const UnopenableShow& show = GetParam();
    const std::string path = TestFolder("QuivaneCommandLineShow") + show.file;
    ::DeleteFileA(WindowsPath(path).c_str());
    if (show.exists) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << show.content;
        ASSERT_TRUE(file.good());
    }
    ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + path + "\"")) << m_program.Error();
    const std::string text = AnswerMessageBox(show.file);
    EXPECT_NE(text.find(show.cause), std::string::npos) << text;
    EXPECT_TRUE(Wait([] { return MainWindow() != nullptr && ::IsWindowVisible(MainWindow()); }))
        << "the program ended after the box";
    EXPECT_TRUE(m_program.Running());
    EXPECT_EQ(nullptr, TaskTree()) << "a show opened";
}

const UnopenableShow kShows[] = {
    {"Missing", "missing.qvs", "", false, "missing.qvs"},
    {"Empty", "empty.qvs", "", true, "empty.qvs"},
    {"Binary", "picture.qvs", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true,
     "picture.qvs"},
};

INSTANTIATE_TEST_SUITE_P(Files, CommandLineShow, ::testing::ValuesIn(kShows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quivane::e2e
