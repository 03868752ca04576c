// A show closed while its upload waits on a show server that has stopped
// reading, in the real quivane.exe. The program connects to the stand-in
// server and logs in, the server stops reading, and the show (an image of
// about 2 MB) is synchronized until more has been sent than the socket can
// buffer (the system lets a loopback socket buffer megabytes): of the last
// upload, a part at least waits in the program, which the socket no longer
// takes. A moment into that upload, File | Close (chosen with the keyboard)
// must end the show within seconds, and from the first Synchronize to the
// next show opened the main window must answer a message quickly: a wait of
// the UI thread that never ended would freeze the program. File | Exit then
// ends the program cleanly. The last upload is made by the build's thread
// (the show was changed, so Synchronize builds it first) or by the session's
// worker (the show was built already).
#include <winsock2.h>

#include "bench/build/ShowDocument.h"
#include "document/QuivaneDoc.h"
#include "tests/e2e/EditorSteps.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/support/standin/StandinControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr UINT kSynchronizeCommand = 32888;
constexpr char kMenuClass[] = "#32768";
// The server's receive buffer: its window then takes little of an upload.
constexpr int kServerReceiveBuffer = 8192;
// Where the system keeps the most a TCP socket may buffer for sending, and
// the usual value when it cannot be read.
constexpr char kSendBufferLimitFile[] = "Z:\\proc\\sys\\net\\ipv4\\tcp_wmem";
constexpr std::size_t kUsualSendBufferLimit = 4u << 20;
// Room for the server's own receive buffer, which may be larger than asked.
constexpr std::size_t kReceiveSideRoom = 1u << 20;
// Opening, saving and building the big show on a loaded machine.
constexpr DWORD kSynchronizeWaitMs = 120000;
// Far above a close on a loaded machine, far below a close that waits for
// bytes the server will never take.
constexpr DWORD kCloseLimitMs = 15000;
// The longest the main window may take to answer from the moment the last
// upload stalls until the next show is open.
constexpr double kAnswerLimitMs = 2000;
// The longest it may take at any moment: each Synchronize saves the big show
// on the UI thread, which took up to 5 s with a busy loop on every core; a
// wait that never ends takes the probe's whole give-up time.
constexpr double kFrozenLimitMs = 15000;
// A probe that is not answered in this time is counted as this long.
constexpr UINT kProbeGiveUpMs = 20000;
constexpr DWORD kProbeIntervalMs = 5;
// The type word of an upload message, as the stand-in shows a frame's head.
constexpr char kUploadHead[] = "00100000";

// The Log lines that mark the synchronizes' steps.
constexpr char kUploadHandedOverLine[] = "- synchronizing now...";
constexpr char kUploadCompleteLine[] = "Synchronization Complete";
constexpr char kQuestion[] = "Save changes to ";

// The steps in which the main window must answer quickly.
constexpr char kStalledStep[] = "the last upload stalled";
constexpr char kCloseStep[] = "the close";
constexpr char kNextShowStep[] = "opening the next show";

struct Case
{
    const char* name;
    // The show is changed before the last Synchronize, which then builds it
    // and uploads it on the build's thread.
    bool buildsBeforeLastUpload;
};

void PrintTo(const Case& test, std::ostream* out)
{
    *out << test.name;
}

std::string TestFolder()
{
    return quivane::e2e::TestFolder("QuivaneStalledUploadClose");
}

// The build benchmark's show (about 1,000 tasks and 35,000 commands, an
// image just under the server's limit), set to reach the server on the
// given port.
void WriteBigShow(const std::string& path, unsigned short port)
{
    CQuivaneDoc show;
    show.m_bAutoDelete = FALSE;
    LoadGeneratedShow(show, GenerateShow(RealisticShowSize()));
    show.DyrnetPort = std::to_string(port).c_str();
    ASSERT_TRUE(show.WriteSourceXml(path.c_str()));
    ASSERT_TRUE(DropStoredLayout(path));
}

void WriteSmallShow(const std::string& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<QuivaneSourceFile version=\"2.21\">\r\n<Show>\r\n<Tasks>\r\n"
            "<Task Name=\"Next\" Expanded=\"false\" Access=\"Any\">\r\n<Commands>\r\n"
            "<Command>\r\n<TimeString><![CDATA[00:00:01:00]]></TimeString>\r\n"
            "<CommandString><![CDATA[ON DIGOUTPUT:1]]></CommandString>\r\n</Command>\r\n"
            "</Commands>\r\n</Task>\r\n</Tasks>\r\n</Show>\r\n</QuivaneSourceFile>\r\n";
    ASSERT_TRUE(file.good());
}

// The most the system lets a TCP socket buffer for sending (the last of the
// three numbers of tcp_wmem).
std::size_t SendBufferLimit()
{
    std::istringstream numbers(FileBytes(kSendBufferLimitFile));
    std::size_t least = 0;
    std::size_t usual = 0;
    std::size_t most = 0;
    if (numbers >> least >> usual >> most)
        return most;
    return kUsualSendBufferLimit;
}

double MillisecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now = {};
    LARGE_INTEGER frequency = {};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now()
{
    LARGE_INTEGER now = {};
    ::QueryPerformanceCounter(&now);
    return now;
}

// Asks a window for an answer (WM_NULL, as the system does to find a hung
// program) over and over from a thread of its own, and keeps the longest
// time an answer took in each step that the test names as it goes.
class AnswerProbe
{
public:
    explicit AnswerProbe(HWND window)
        : m_window(window), m_stop(::CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          m_thread([this] { Run(); })
    {
    }
    ~AnswerProbe() { Stop(); }
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;

    void Stop()
    {
        if (!m_thread.joinable())
            return;
        ::SetEvent(m_stop);
        m_thread.join();
        ::CloseHandle(m_stop);
    }

    // The answers asked for from now on belong to this step.
    void Step(const std::string& name)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_steps.push_back({name, 0});
    }

    // The longest answer of the named step, or of all when none is named; a
    // question still unanswered counts with the time it has waited so far.
    double LongestMs(const std::string& step = {}) const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        double longest = 0;
        for (std::size_t i = 0; i < m_steps.size(); ++i)
            if (step.empty() || m_steps[i].name == step)
                longest = std::max(longest, LongestOf(i));
        return longest;
    }

    std::string Summary() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::ostringstream text;
        text << m_probes << " probes, " << m_unanswered << " unanswered";
        if (m_asking)
            text << ", one waiting " << static_cast<int>(MillisecondsSince(m_askedAt))
                 << " ms so far";
        text << "; longest answer by step:";
        for (std::size_t i = 0; i < m_steps.size(); ++i)
            text << " " << m_steps[i].name << " " << static_cast<int>(LongestOf(i)) << " ms;";
        return text.str();
    }

private:
    struct StepAnswers
    {
        std::string name;
        double longestMs;
    };

    void Run()
    {
        do {
            const std::size_t step = Ask();
            DWORD_PTR result = 0;
            const bool answered = ::SendMessageTimeoutA(m_window, WM_NULL, 0, 0, SMTO_NORMAL,
                                                        kProbeGiveUpMs, &result) != 0;
            Record(answered, step);
        } while (::WaitForSingleObject(m_stop, kProbeIntervalMs) == WAIT_TIMEOUT);
    }

    // Notes the question about to be asked; the step it belongs to.
    std::size_t Ask()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_asking = true;
        m_askedAt = Now();
        m_askedIn = m_steps.size() - 1;
        return m_askedIn;
    }

    double LongestOf(std::size_t step) const
    {
        const double waiting = m_asking && m_askedIn == step ? MillisecondsSince(m_askedAt) : 0;
        return std::max(m_steps[step].longestMs, waiting);
    }

    void Record(bool answered, std::size_t step)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        double ms = MillisecondsSince(m_askedAt);
        m_asking = false;
        ++m_probes;
        if (!answered) {
            ++m_unanswered;
            ms = std::max(ms, static_cast<double>(kProbeGiveUpMs));
        }
        m_steps[step].longestMs = std::max(m_steps[step].longestMs, ms);
    }

    HWND m_window;
    HANDLE m_stop;
    mutable std::mutex m_mutex;
    std::vector<StepAnswers> m_steps{{"start", 0}};
    bool m_asking = false;
    LARGE_INTEGER m_askedAt = {};
    std::size_t m_askedIn = 0;
    int m_probes = 0;
    int m_unanswered = 0;
    std::thread m_thread;
};

class StalledUploadClose : public ::testing::TestWithParam<Case>, protected EditorSteps
{
protected:
    void SetUp() override
    {
        ClearProfile();
        WriteTestWindowPlacement();
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        ASSERT_TRUE(m_server.Ok("rcvbuf " + std::to_string(kServerReceiveBuffer)));
        ::DeleteFileA(CompiledPath().c_str());
        ASSERT_NO_FATAL_FAILURE(WriteBigShow(BigShowPath(), m_server.DataPort()));
        ASSERT_NO_FATAL_FAILURE(WriteSmallShow(SmallShowPath()));
        s_program = &m_program;
        ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + BigShowPath() + "\""))
            << m_program.Error();
        ASSERT_TRUE(Wait([] { return TaskTree() != nullptr; }, kSynchronizeWaitMs))
            << "the show never opened";
    }

    void TearDown() override
    {
        m_probe.reset();
        if (HasFailure())
            for (HWND top : m_program.TopWindows())
                std::printf("%s", DescribeWindows(top).c_str());
        m_program.End();
        s_program = nullptr;
        m_server.Stop();
        ClearProfile();
    }

    static std::string BigShowPath() { return TestFolder() + "big.qvs"; }
    static std::string CompiledPath() { return TestFolder() + "big.qvd"; }
    static std::string SmallShowPath() { return TestFolder() + "next.qvs"; }

    static int ShowCount()
    {
        int count = 0;
        for (HWND child = ::GetWindow(MdiClient(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            count += ::IsWindowVisible(child) ? 1 : 0;
        return count;
    }

    static int LogCount(const std::string& part)
    {
        const auto lines = LogLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.find(part) != std::string::npos;
        }));
    }





    // Chooses an item of the File menu with the keyboard: Alt+F, as one
    // chord (it follows a show, a dialog or the menu closing), then its
    // underlined letter once the menu is open.
    static bool ChooseFromFileMenu(char letter)
    {
        if (!Wait([] { return ::GetForegroundWindow() == MainWindow(); }))
            return false;
        TapChord('F', {VK_MENU});
        if (!Wait([] { return Program().TopWindow(kMenuClass) != nullptr; }))
            return false;
        gui::TapKey(static_cast<WORD>(letter));
        return true;
    }

    // A task added before the first one, as a user adds it (Ins in the tree,
    // a name, Enter): the show is changed, so the next Synchronize saves and
    // builds it.
    void ChangeShow(const std::string& name)
    {
        Step("adding the task " + name);
        HWND tree = TaskTree();
        const auto root = reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        const auto first = reinterpret_cast<HTREEITEM>(
            Send(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
        ASSERT_NE(first, nullptr) << "the tree shows no task";
        const RECT rect = Program().TreeItemRect(tree, first);
        gui::ClickAt(tree, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        ASSERT_TRUE(Wait([tree, first] {
            return Send(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) == reinterpret_cast<LRESULT>(first);
        })) << "the click selects no task";
        gui::TapKey(VK_INSERT);
        ASSERT_TRUE(Wait([tree] { return VisibleDescendant(tree, "Edit") != nullptr; }))
            << "Ins opens no new task's label";
        TypeWhilePaused(name);
        gui::TapKey(VK_RETURN);
        ASSERT_TRUE(Wait([tree] { return VisibleDescendant(tree, "Edit") == nullptr; }));
        ASSERT_TRUE(Wait([] { return SaveEnabled(); })) << "the new task changes nothing";
    }

    // A Synchronize that runs to its end although the server does not read:
    // the upload never waits for its bytes to leave the program.
    void SynchronizeToTheEnd(int completed)
    {
        Step("synchronize " + std::to_string(completed));
        ASSERT_TRUE(ClickToolbarButton("Build", kSynchronizeCommand)) << "no Synchronize button";
        ASSERT_TRUE(Wait([completed] { return LogCount(kUploadCompleteLine) == completed; },
                         kSynchronizeWaitMs))
            << "synchronize " << completed << " does not end: " << LogText() << "; " << Answers();
        Step("synchronize " + std::to_string(completed) + " ending");
        ASSERT_TRUE(Wait([] { return SynchronizeEnded(); }))
            << "the synchronize never ends; " << Answers();
    }

    void Step(const std::string& name)
    {
        if (m_probe)
            m_probe->Step(name);
    }

    std::string Answers() const { return m_probe ? m_probe->Summary() : std::string(); }

    // The uploads that reached the server whole.
    int UploadsReceived()
    {
        const standin::CStandinControl::Counts counts = m_server.FrameCounts();
        int uploads = 0;
        for (std::size_t i = 0; counts.valid && i < counts.frames; ++i)
            uploads += m_server.Frame(i).head.rfind(kUploadHead, 0) == 0 ? 1 : 0;
        return uploads;
    }

    standin::CStandinControl m_server;
    RemoteProgram m_program;
    std::unique_ptr<AnswerProbe> m_probe;
};

TEST_P(StalledUploadClose, TheShowClosesInTimeAndTheProgramAnswersThroughout)
{
    const Case& test = GetParam();
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    ASSERT_TRUE(m_server.Ok("stop-reading"));

    m_probe = std::make_unique<AnswerProbe>(MainWindow());
    AnswerProbe& probe = *m_probe;
    // The first Synchronize builds the show; its image gives the number of
    // uploads after which the socket takes no more.
    ASSERT_NO_FATAL_FAILURE(SynchronizeToTheEnd(1));
    const std::size_t image = FileBytes(CompiledPath()).size();
    ASSERT_GT(image, 0u) << "no compiled show beside the saved one";
    const int uploads = static_cast<int>((SendBufferLimit() + kReceiveSideRoom) / image) + 1;
    for (int done = 1; done < uploads - 1; ++done) {
        ASSERT_NO_FATAL_FAILURE(ChangeShow("Again" + std::to_string(done)));
        ASSERT_NO_FATAL_FAILURE(SynchronizeToTheEnd(done + 1));
    }
    if (test.buildsBeforeLastUpload) {
        ASSERT_NO_FATAL_FAILURE(ChangeShow("Last"));
    }
    // The last upload: once its message has gone to the connection, the
    // upload waits before its utilize message, and the close comes then.
    Step("the last synchronize");
    ASSERT_TRUE(ClickToolbarButton("Build", kSynchronizeCommand));
    ASSERT_TRUE(
        Wait([uploads] { return LogCount(kUploadHandedOverLine) == uploads; }, kSynchronizeWaitMs))
        << LogText() << "; " << Answers();
    Step(kStalledStep);
    ASSERT_EQ(LogCount(kUploadCompleteLine), uploads - 1) << "the upload ended before the close";

    HWND show = ShowFrame();
    Step(kCloseStep);
    const LARGE_INTEGER closeStart = Now();
    ASSERT_TRUE(ChooseFromFileMenu('C')) << "the File menu does not open";
    // A question, if one comes, is answered No.
    const bool closed = Wait(
        [show] {
            if (HWND question = Program().TopWindow("#32770", kQuestion))
                PressButton(question, IDNO);
            return !::IsWindow(show);
        },
        kCloseLimitMs);
    const double closeMs = MillisecondsSince(closeStart);
    ASSERT_TRUE(closed) << "the show is still open " << closeMs << " ms after File | Close; "
                        << probe.Summary();
    ASSERT_EQ(ShowCount(), 0);

    // The program goes on: it opens another show (Ctrl+O, as one chord: the
    // menu and the show have just closed).
    Step(kNextShowStep);
    TapChord('O', {VK_CONTROL});
    HWND open = WaitDialog("Open");
    ASSERT_NE(open, nullptr) << "Ctrl+O opens no Open dialog";
    EnterFileName(open, SmallShowPath());
    ASSERT_TRUE(Wait([] { return ShowCount() == 1 && TaskTree() != nullptr; }))
        << "the next show does not open";
    ASSERT_TRUE(Wait([] { return FindItem(Program().TreeItems(TaskTree()), "Next") != nullptr; }))
        << TreeText();
    probe.Stop();
    std::printf("%d uploads of %zu bytes; File | Close took %.0f ms; %s\n", uploads, image, closeMs,
                probe.Summary().c_str());
    for (const char* step : {kStalledStep, kCloseStep, kNextShowStep})
        EXPECT_LT(probe.LongestMs(step), kAnswerLimitMs) << step << "; " << probe.Summary();
    EXPECT_LT(probe.LongestMs(), kFrozenLimitMs) << probe.Summary();

    // The last upload was still held back when the show closed: reading
    // again, the server gets what the socket held, never every upload.
    ASSERT_TRUE(m_server.Ok("resume-reading"));
    EXPECT_EQ(m_server.Command("wait-disconnected 15000").rfind("OK", 0), 0u)
        << "the connection outlived the show";
    const int received = UploadsReceived();
    std::printf("the server got %d uploads whole and %llu bytes in all\n", received,
                static_cast<unsigned long long>(m_server.FrameCounts().bytes));
    EXPECT_LT(received, uploads)
        << "every upload reached the server: the program went on sending after the show "
           "closed, or the socket took them all and nothing was held back";

    ASSERT_TRUE(ChooseFromFileMenu('X')) << "the File menu does not open";
    ASSERT_TRUE(Wait([this] { return !m_program.Running(); }, kCloseLimitMs))
        << "File | Exit does not end the program";
    EXPECT_EQ(m_program.ExitCode(), 0u);
}

const Case kCases[] = {
    {"TheLastUploadComesFromABuild", true},
    {"TheLastUploadIsOfTheShowBuiltBefore", false},
};

INSTANTIATE_TEST_SUITE_P(Uploads, StalledUploadClose, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
