// One range line of about 200 KB in the real quivane.exe: a task whose second
// command pads its resource word with 200,000 brackets before a range of
// 4,096 numbers. Its Timeline View page is drawn at once, the program keeps
// answering, its memory hardly grows, and the Output bar names the line that
// forms no track.
#include "tests/e2e/EditorSteps.h"

#include "bench/build/ShowDocument.h"
#include "document/QuivaneDoc.h"

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace quivane::e2e;

constexpr int kPadding = 200000;
// A build bounded by its events stores a few MB; the unbounded one took
// more than 1.5 GB.
constexpr SIZE_T kMostMemoryGrowth = 64u << 20;
// The unbounded build held the UI thread for a minute; a loaded test machine
// may keep an idle program from answering for a moment.
constexpr UINT kAnswerMs = 5000;
constexpr BYTE kWhiteLevel = 240;
constexpr BYTE kBlackLevel = 16;
constexpr char kTaskName[] = "Padded";
constexpr char kNotice[] = "Timeline View: resource names longer than 256 characters are not "
                           "drawn; the first is DMXOUTPUT[[[";
constexpr char kNoticePlace[] = "(task \"Padded\", command 2)";

std::string PaddedRangeLine()
{
    return "ON DMXOUTPUT" + std::string(kPadding, '[') + ":1-4096";
}

// The show with the padded line between the two lines of a track that is
// drawn, stored without a window layout so that the program's own applies.
void WriteShow(const std::string& path)
{
    GeneratedTask task;
    task.Name = kTaskName;
    task.Commands.push_back({"00:00:01:00", "ON DMXOUTPUT:1", FALSE});
    task.Commands.push_back({"00:00:01:00", PaddedRangeLine().c_str(), FALSE});
    task.Commands.push_back({"00:00:02:00", "OFF DMXOUTPUT:1", FALSE});
    CQuivaneDoc show;
    show.m_bAutoDelete = FALSE;
    LoadGeneratedShow(show, {task});
    ASSERT_TRUE(show.WriteSourceXml(path.c_str()));
    ASSERT_TRUE(DropStoredLayout(path));
}

class TimelineLongLine : public ::testing::Test, protected EditorSteps
{
protected:
    void SetUp() override
    {
        ClearProfile();
        WriteTestWindowPlacement();
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath()));
        s_program = &m_program;
        ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + ShowPath() + "\""))
            << m_program.Error();
        ASSERT_TRUE(Wait([] { return TaskTree() != nullptr; })) << "the show never opened";
        m_process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE,
                                  m_program.ProcessId());
        ASSERT_NE(m_process, nullptr);
    }

    void TearDown() override
    {
        if (m_process != nullptr)
            ::CloseHandle(m_process);
        m_program.End();
        s_program = nullptr;
        ClearProfile();
    }

    static std::string ShowPath() { return TestFolder("QuivaneTimelineLongLine") + "padded.qvs"; }

    PROCESS_MEMORY_COUNTERS Memory() const
    {
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof counters;
        ::GetProcessMemoryInfo(m_process, &counters, sizeof counters);
        return counters;
    }

    // The program's UI thread takes a message (it is not inside a build).
    static bool Answers()
    {
        DWORD_PTR result = 0;
        return ::SendMessageTimeoutA(MainWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs,
                                     &result) != 0;
    }

    // The timeline's black background over most of the area, and the white
    // period of the DMXOUTPUT:1 track in it (the command list is white).
    static bool TimelineShown(HWND hwnd, RECT area)
    {
        const auto pixels = ScreenPixels(hwnd, area);
        const auto level = [](const RGBQUAD& p) {
            return std::min({p.rgbRed, p.rgbGreen, p.rgbBlue});
        };
        const auto black = std::count_if(pixels.begin(), pixels.end(), [&](const RGBQUAD& p) {
            return std::max({p.rgbRed, p.rgbGreen, p.rgbBlue}) < kBlackLevel;
        });
        const bool white = std::any_of(pixels.begin(), pixels.end(),
                                       [&](const RGBQUAD& p) { return level(p) > kWhiteLevel; });
        return white && static_cast<size_t>(black) * 2 > pixels.size();
    }

    RemoteProgram m_program;
    HANDLE m_process = nullptr;
};

TEST_F(TimelineLongLine, APaddedRangeLineIsNamedAndTheRestOfItsTaskDrawnAtOnce)
{
    ASSERT_TRUE(ClickTreeItem(kTaskName));
    ASSERT_TRUE(Wait([] { return CommandRowCount() == 4; }));
    HWND commands = CommandList();
    RECT area = {};
    ::GetClientRect(commands, &area);
    HWND tabs = TimelineTabs();
    ASSERT_NE(tabs, nullptr) << "no Timeline View tab";
    const PROCESS_MEMORY_COUNTERS before = Memory();

    ClickViewTab(tabs, 1);
    EXPECT_TRUE(Wait([&] { return !::IsWindowVisible(commands) && TimelineShown(commands, area); }))
        << "the Timeline View page is not drawn";
    EXPECT_TRUE(Answers()) << "the program does not answer";
    const auto isNotice = [](const std::string& line) {
        return line.rfind(kNotice, 0) == 0 && line.find(kNoticePlace) != std::string::npos;
    };
    EXPECT_TRUE(Wait([&] { return HasOutputLine(isNotice); }))
        << ::testing::PrintToString(OutputLines());

    const PROCESS_MEMORY_COUNTERS after = Memory();
    EXPECT_LT(after.PeakWorkingSetSize - before.WorkingSetSize, kMostMemoryGrowth)
        << "working set " << before.WorkingSetSize << " before, peak " << after.PeakWorkingSetSize;
    EXPECT_LT(after.PeakPagefileUsage - before.PagefileUsage, kMostMemoryGrowth)
        << "private bytes " << before.PagefileUsage << " before, peak " << after.PeakPagefileUsage;
}

} // namespace
