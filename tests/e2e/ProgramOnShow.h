// What the end-to-end tests that drive the real program on a show of their
// own have in common: the show file they write, and a fixture that starts
// the program on it with a clean profile and ends it, describing its windows
// when a check failed.
#pragma once

#include "tests/e2e/EditorSteps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace quivane::e2e {

inline constexpr char kShowFileHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<QuivaneSourceFile version=\"2.21\">\r\n<Show>\r\n";
inline constexpr char kShowFileTail[] = "</Show>\r\n</QuivaneSourceFile>\r\n";

// A task element, folded, open to anyone, without commands.
inline std::string TaskWithoutCommands(const std::string& name)
{
    return "<Task Name=\"" + name + "\" Expanded=\"false\" Access=\"Any\">\r\n" +
           "<Commands>\r\n</Commands>\r\n</Task>\r\n";
}

// A task element, folded, open to anyone, holding the commands (time, line).
inline std::string
TaskWithCommands(const std::string& name,
                 const std::vector<std::pair<std::string, std::string>>& commands)
{
    std::string task =
        "<Task Name=\"" + name + "\" Expanded=\"false\" Access=\"Any\">\r\n" + "<Commands>\r\n";
    for (const auto& [time, command] : commands)
        task += "<Command>\r\n<TimeString><![CDATA[" + time + "]]></TimeString>\r\n" +
                "<CommandString><![CDATA[" + command + "]]></CommandString>\r\n</Command>\r\n";
    return task + "</Commands>\r\n</Task>\r\n";
}

// A task element, folded, open to anyone, holding one command.
inline std::string TaskWithCommand(const std::string& name, const std::string& time,
                                   const std::string& command)
{
    return TaskWithCommands(name, {{time, command}});
}

// Writes a show file whose <Show> element holds `body` (its tasks, and its
// options if any).
inline void WriteShowFile(const std::string& path, const std::string& body)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << kShowFileHead << body << kShowFileTail;
    ASSERT_TRUE(file.good());
}

class ProgramOnShow : public ::testing::Test, protected EditorSteps
{
protected:
    // No settings or layout left by an earlier run, and the main window's
    // place fixed, before the program starts.
    void SetUp() override
    {
        ClearProfile();
        WriteTestWindowPlacement();
        s_program = &m_program;
    }

    void TearDown() override
    {
        if (HasFailure())
            for (HWND top : m_program.TopWindows())
                std::printf("%s", DescribeWindows(top).c_str());
        m_program.End();
        s_program = nullptr;
        ClearProfile();
    }

    // Starts the program on the show and waits for its task tree and main window.
    void StartProgramOn(const std::string& path)
    {
        ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + path + "\"")) << m_program.Error();
        ASSERT_TRUE(Wait([] { return TaskTree() != nullptr && MainWindow() != nullptr; }))
            << "the show never opened";
    }

    RemoteProgram m_program;
};

} // namespace quivane::e2e
