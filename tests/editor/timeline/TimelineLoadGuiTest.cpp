// The timeline under load: a whole DMX universe as one range, a range far
// past what a view draws, and a running show whose task-state updates arrive
// while a curve file cannot be read.
// Windows Sockets must come before the rest of the Windows headers.
#include "tests/support/standin/StandinControl.h"

#include "tests/editor/timeline/TimelineGuiSupport.h"

#include "document/Command.h"
#include "document/Task.h"
#include "serverlink/HVXLoginPrompt.h"
#include "serverlink/HVXSession.h"
#include "tests/support/frameworksample/RecordingApp.h"
#include "tests/toolkit/docking/ObjectCounts.h"

#include <fstream>

namespace {

// Drawing objects a shown timeline may add to the process, whatever its
// number of tracks: the shared pens, brushes and fonts and a paint's bitmap.
constexpr int kMostAddedGdiObjects = 64;
constexpr int kUniverse = 512;
constexpr int kTaskStateUpdates = 200;
constexpr int kServerTaskStates = 50;
constexpr DWORD kServerWaitMs = 10000;
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::string TrackName(int nNumber)
{
    return "DMXOUTPUT:" + std::to_string(nNumber);
}

// Windows of this thread that are dialogs (message boxes among them).
int CountDialogs()
{
    struct Counter
    {
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            char name[16] = {};
            ::GetClassNameA(hWnd, name, sizeof(name));
            if (std::string(name) == "#32770")
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        }
    };
    int nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &Counter::Visit, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

TEST_F(TimelineGuiTest, AWholeUniverseIsBuiltOnlyForTheShownPageWithSharedDrawingObjects)
{
    ShowPage(0);
    const int nGdiBefore = guiprobe::CountGdiObjects();
    CTask* pTask =
        NewTask({{"00:00:01:00", "ON DMXOUTPUT:1-512"}, {"00:00:02:00", "OFF DMXOUTPUT:1-512"}});
    ASSERT_TRUE(m_pDoc->SetCurrentTask(0, pTask));
    for (int i = 0; i < kTaskStateUpdates; ++i)
        m_pDoc->UpdateAllViews(nullptr, kHintTaskState);
    EXPECT_EQ(m_pView->GetTrackCount(), 0) << "the Command View is shown";

    ShowPage(1);
    ASSERT_TRUE(WaitPainted());
    const std::vector<std::string> names = TrackNames();
    ASSERT_EQ(names.size(), static_cast<size_t>(kUniverse));
    for (int i = 0; i < kUniverse; ++i)
        ASSERT_EQ(names[i], TrackName(i + 1));
    EXPECT_LE(guiprobe::CountGdiObjects() - nGdiBefore, kMostAddedGdiObjects);

    const CTimelineTrack* pFirst = m_pView->GetTrack(0);
    for (int i = 0; i < kTaskStateUpdates; ++i)
        m_pDoc->UpdateAllViews(nullptr, kHintTaskState);
    ASSERT_TRUE(WaitPainted());
    EXPECT_EQ(m_pView->GetTrack(0), pFirst) << "task states build no track";

    // The last track is drawn once it is scrolled into view: a white period
    // from one second to two.
    m_pView->SendMessage(WM_VSCROLL, SB_BOTTOM);
    ASSERT_TRUE(WaitPainted());
    const CTimelineTrack* pLast = m_pView->GetTrack(kUniverse - 1);
    ASSERT_EQ(pLast->GetPeriods().size(), 1u);
    const CRect period = pLast->GetPeriods()[0].rect;
    EXPECT_EQ(ScreenPixel(period.CenterPoint()), kWhite);
    EXPECT_LE(guiprobe::CountGdiObjects() - nGdiBefore, kMostAddedGdiObjects);
    EXPECT_TRUE(m_status.m_outputLines.empty());
}

TEST_F(TimelineGuiTest, ARangePastTheBoundShowsItsFirstTracksAndSaysSo)
{
    ShowTask(NewTask({{"00:00:00:01", "ON DMXOUTPUT:1-65536"},
                      {"00:00:01:00", "OFF DMXOUTPUT:1-65536"},
                      {"00:00:01:00", "ON DIGOUTPUT:1"}}));
    ASSERT_EQ(m_pView->GetTrackCount(), kMaxTimelineTracks);
    EXPECT_EQ(TrackNames().back(), TrackName(kMaxTimelineTracks));
    EXPECT_EQ(m_pView->GetTrack(kMaxTimelineTracks - 1)->GetEventCount(), 2);
    EXPECT_EQ(m_status.m_outputLines,
              std::vector<std::string>{"Timeline View: only the first 4096 tracks are drawn; "
                                       "the rest of DMXOUTPUT:1-65536 (task \"New Task\", "
                                       "command 1) are not drawn"});
    EXPECT_TRUE(TestApp().TakeMessages().empty());
}

int CountEvents(const CTimelineView& view)
{
    int nEvents = 0;
    for (int i = 0; i < view.GetTrackCount(); ++i)
        nEvents += view.GetTrack(i)->GetEventCount();
    return nEvents;
}

// Every number of a range line is an event: many long range lines (a
// generated or damaged show) are bounded as a whole, not only per line. The
// axis still reaches the last line, and the Output bar says once what was
// left out.
TEST_F(TimelineGuiTest, ManyRangeLinesAreBoundedByTheEventsOfTheWholeBuild)
{
    struct Case
    {
        const char* range;
        int nLines;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"DMXOUTPUT:1-4096",
         40,
         {"Timeline View: only the first 65536 events are drawn; from DMXOUTPUT:1-4096 (task "
          "\"New Task\", command 17) on, the task is not drawn"}},
        {"DMXOUTPUT:1-65536",
         20,
         {"Timeline View: only the first 4096 tracks are drawn; the rest of DMXOUTPUT:1-65536 "
          "(task \"New Task\", command 1) are not drawn",
          "Timeline View: only the first 65536 events are drawn; from DMXOUTPUT:1-65536 (task "
          "\"New Task\", command 17) on, the task is not drawn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        std::vector<std::string> times;
        for (int i = 0; i < c.nLines; ++i)
            times.push_back("00:00:" + std::to_string(10 + i) + ":00");
        std::vector<CommandLine> lines;
        for (int i = 0; i < c.nLines; ++i)
            lines.emplace_back(times[i].c_str(),
                               std::string(i % 2 == 0 ? "ON " : "OFF ") + c.range);
        m_status.m_outputLines.clear();
        ShowTask(NewTask(lines));
        EXPECT_EQ(m_pView->GetTrackCount(), kMaxTimelineTracks);
        EXPECT_EQ(CountEvents(*m_pView), kMaxTimelineEvents);
        EXPECT_EQ(m_pView->GetScale().m_nEndFrame, (10 + c.nLines - 1) * 30)
            << "the axis reaches the last line";
        EXPECT_EQ(m_status.m_outputLines, c.notices);
    }
    EXPECT_TRUE(TestApp().TakeMessages().empty());
}

int EventsOf(const CTimelineView& view, const std::string& name)
{
    for (int i = 0; i < view.GetTrackCount(); ++i) {
        if (name == view.GetTrack(i)->GetName().GetString())
            return view.GetTrack(i)->GetEventCount();
    }
    return -1;
}

// Once every track is made, a range line of numbers without a track adds
// nothing, and a generated show of many such lines must not keep each build
// looking up every number of every line: refused numbers spend the build's
// budget as events do, without being looked up one by one. Numbers that have
// a track still take their events, and the Output bar names the command at
// which the budget was spent. Each later line here costs 4,096, so the budget
// is spent after the sixteenth line.
TEST_F(TimelineGuiTest, RangeLinesPastTheTracksBoundSpendTheBudgetWithoutLookingUpEachNumber)
{
    constexpr int kLaterLines = 200;
    struct Case
    {
        std::vector<std::string> firstLines;
        std::string later;   // every later line
        std::string checked; // a track and its events once the build ends
        int nCheckedEvents;
        int nEvents;
        std::string tracksNotice; // the place of the first refused number
        int nStopRow;             // where the budget was spent
    };
    const Case cases[] = {
        {{"ON DMXOUTPUT:1-4096"},
         "ON DMXOUTPUT:5001-9096",
         "DMXOUTPUT:4096",
         1,
         4096,
         "DMXOUTPUT:5001-9096 (task \"New Task\", command 2)",
         16},
        // The numbers 4001 to 4096 have tracks: lines 2 to 16 add theirs.
        {{"ON DMXOUTPUT:1-4096"},
         "OFF DMXOUTPUT:4001-8096",
         "DMXOUTPUT:4001",
         16,
         4096 + 15 * 96,
         "DMXOUTPUT:4001-8096 (task \"New Task\", command 2)",
         16},
        // A track a single name made is found by a range's number too.
        {{"ON DMXOUTPUT:1-4095", "ON DIGOUTPUT:7"},
         "OFF DIGOUTPUT:1-4096",
         "DIGOUTPUT:7",
         16,
         4096 + 15,
         "DIGOUTPUT:1-4096 (task \"New Task\", command 3)",
         17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later);
        std::vector<CommandLine> lines;
        for (const std::string& first : c.firstLines)
            lines.emplace_back("00:00:01:00", first);
        for (int i = 0; i < kLaterLines; ++i)
            lines.emplace_back("00:00:02:00", c.later);
        m_status.m_outputLines.clear();
        m_status.m_outputRows.clear();
        ShowTask(NewTask(lines));
        EXPECT_EQ(m_pView->GetTrackCount(), kMaxTimelineTracks);
        EXPECT_EQ(EventsOf(*m_pView, c.checked), c.nCheckedEvents);
        EXPECT_EQ(CountEvents(*m_pView), c.nEvents);
        EXPECT_LE(m_pView->GetNamesExamined(), kMaxTimelineEvents);
        EXPECT_EQ(m_pView->GetScale().m_nEndFrame, 2 * 30) << "the axis reaches the last line";
        const std::string stop = c.later.substr(c.later.find(' ') + 1) +
                                 " (task \"New Task\", command " + std::to_string(c.nStopRow + 1) +
                                 ")";
        EXPECT_EQ(m_status.m_outputLines,
                  (std::vector<std::string>{
                      "Timeline View: only the first 4096 tracks are drawn; the rest of " +
                          c.tracksNotice + " are not drawn",
                      "Timeline View: only the first 65536 events are drawn; from " + stop +
                          " on, the task is not drawn"}));
        const int nFirstRefusedRow = static_cast<int>(c.firstLines.size());
        EXPECT_EQ(m_status.m_outputRows, (std::vector<int>{nFirstRefusedRow, c.nStopRow}))
            << "a click on a notice leads to its command";
    }
    EXPECT_TRUE(TestApp().TakeMessages().empty());
}

// A resource word or curve file name past its bound (a damaged or generated
// line: padding is part of a word's text) must not become thousands of huge
// names, each stored, indexed and measured: it forms no track, or names no
// curve, and the Output bar names the first such line. The lines around it
// are drawn as before, and a word at the bound still forms its tracks.
TEST_F(TimelineGuiTest, AWordPastItsBoundFormsNoTrackAndTheOutputBarNamesItsLine)
{
    const std::string longRange = "DMXOUTPUT" + std::string(2000, '[') + ":1-4096";
    const std::string longSingle = "DIGOUTPUT" + std::string(300, ']') + ":3";
    const std::string atBound = "DMXOUTPUT" + std::string(kMaxTimelineNameLength - 13, '[') +
                                ":7-8"; // 9 + 243 + 4 characters
    const std::string longFile = "C:\\" + std::string(kMaxCurveFileNameLength, 'w') + ".wav";
    const auto quoted = [](const std::string& operand) { return operand.substr(0, 64) + "..."; };
    const std::string namesNotice =
        "Timeline View: resource names longer than 256 characters are not drawn; the first is ";
    struct Case
    {
        std::string line; // between "ON DMXOUTPUT:1" and "OFF DMXOUTPUT:1"
        std::vector<std::string> names;
        std::string notice; // empty when none
    };
    const Case cases[] = {
        {"ON " + longRange,
         {"DMXOUTPUT:1"},
         namesNotice + quoted(longRange) + " (task \"New Task\", command 2)"},
        {"ON " + longSingle,
         {"DMXOUTPUT:1"},
         namesNotice + quoted(longSingle) + " (task \"New Task\", command 2)"},
        {"ON " + atBound,
         {"DMXOUTPUT:1", atBound.substr(0, atBound.size() - 3) + "7",
          atBound.substr(0, atBound.size() - 3) + "8"},
         ""},
        {"ON ANAOUTPUT:1-2 \"" + longFile + "\"",
         {"DMXOUTPUT:1", "ANAOUTPUT:1", "ANAOUTPUT:2"},
         "Timeline View: curve file names longer than 259 characters are not read; the first is " +
             quoted(longFile) + " (task \"New Task\", command 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 80));
        m_status.m_outputLines.clear();
        m_status.m_outputRows.clear();
        ShowTask(NewTask({{"00:00:01:00", "ON DMXOUTPUT:1"},
                          {"00:00:01:00", c.line},
                          {"00:00:02:00", "OFF DMXOUTPUT:1"}}));
        EXPECT_EQ(TrackNames(), c.names);
        EXPECT_EQ(EventsOf(*m_pView, "DMXOUTPUT:1"), 2) << "the lines around it are drawn";
        for (int i = 0; i < m_pView->GetTrackCount(); ++i)
            EXPECT_TRUE(m_pView->GetTrack(i)->GetEvent(0).m_strFileName.IsEmpty());
        const auto notices =
            c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice};
        EXPECT_EQ(m_status.m_outputLines, notices);
        EXPECT_EQ(m_status.m_outputRows,
                  c.notice.empty() ? std::vector<int>{} : std::vector<int>{1})
            << "a click on the notice leads to its command";
    }
    EXPECT_TRUE(TestApp().TakeMessages().empty());
}

// A timeline view whose shown task cannot be had while it is told to fail:
// its build throws, as a build that runs out of memory does.
class CFailingTimelineView : public CTimelineView
{
    DECLARE_DYNCREATE(CFailingTimelineView)
public:
    bool m_bFail = false;

protected:
    CTask* GetShownTask() const override
    {
        if (m_bFail)
            AfxThrowMemoryException();
        return CTimelineView::GetShownTask();
    }
};

IMPLEMENT_DYNCREATE(CFailingTimelineView, CTimelineView)

class TimelineFailureTest : public TimelineGuiTest
{
protected:
    void SetUp() override
    {
        m_pViewClass = RUNTIME_CLASS(CFailingTimelineView);
        TimelineGuiTest::SetUp();
    }
    CFailingTimelineView& View() { return *static_cast<CFailingTimelineView*>(m_pView); }
};

// A build that throws (reported by the window's procedure) leaves the view
// building again at the next change, instead of taking every later build for
// one that re-enters the failed build.
TEST_F(TimelineFailureTest, AfterABuildThatThrowsTheNextChangeIsBuilt)
{
    CTask* pFirst = NewTask({{"00:00:00:01", "ON DIGOUTPUT:1"}});
    CTask* pSecond = NewTask({{"00:00:00:01", "ON DIGOUTPUT:2"}});
    ShowPage(0);
    ASSERT_TRUE(m_pDoc->SetCurrentTask(0, pFirst));
    View().m_bFail = true;
    m_pView->SendMessage(WM_SHOWWINDOW, TRUE, 0);
    View().m_bFail = false;
    EXPECT_FALSE(TestApp().TakeMessages().empty()) << "the failure was reported";

    ShowPage(1);
    ASSERT_TRUE(m_pDoc->SetCurrentTask(0, pSecond));
    EXPECT_TRUE(WaitPainted());
    EXPECT_EQ(TrackNames(), std::vector<std::string>{"DIGOUTPUT:2"});
}

// Answers the login with fixed credentials.
class FixedPrompt : public HVXLoginPrompt
{
public:
    bool Ask(CQuivaneDoc&, CString& user, CString& password) override
    {
        user = "admin";
        password = "secret";
        return true;
    }
};

// The fixture's show has a session with the stand-in show server.
class TimelineServerTest : public TimelineGuiTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_pPreviousPrompt = HVXLoginPrompt::Install(&m_prompt);
        InstallHVXSessions();
        TimelineGuiTest::SetUp();
        InstallDocumentSessionFactory(nullptr);
        m_pDoc->DyrnetPort.Format("%u", unsigned(m_server.DataPort()));
    }
    void TearDown() override
    {
        if (m_pDoc != nullptr)
            m_pDoc->DisconnectFromServer();
        TimelineGuiTest::TearDown();
        HVXLoginPrompt::Install(m_pPreviousPrompt);
    }

    // The task's number as the server knows it: its place in the show.
    int ServerTaskId(const CTask* pTask) const
    {
        int nId = 0;
        for (CTask* p = m_pDoc->GetFirstTask(); p != nullptr; p = m_pDoc->GetNextTask(p), ++nId) {
            if (p == pTask)
                return nId;
        }
        return -1;
    }

    void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << bytes;
    }

    standin::CStandinControl m_server;
    FixedPrompt m_prompt;
    HVXLoginPrompt* m_pPreviousPrompt = nullptr;
};

// A curve that cannot be read is reported once, while the show's task
// states keep arriving, and again only once its file changed.
TEST_F(TimelineServerTest, AnUnreadableCurveIsReportedOnceWhileTheShowRuns)
{
    const std::string path = m_folder + "\\broken.wav";
    WriteFile(path, "not a wave file");
    CTask* pTask = NewTask({{"00:00:00:01", "ON ANAOUTPUT:1 \"" + path + "\""},
                            {"00:00:01:00", "OFF ANAOUTPUT:1"},
                            {"00:00:01:00", "ON DIGOUTPUT:1"}});
    ShowTask(pTask);
    ASSERT_EQ(TrackNames(), (std::vector<std::string>{"ANAOUTPUT:1", "DIGOUTPUT:1"}));
    ASSERT_EQ(m_status.m_outputLines.size(), 1u);
    EXPECT_EQ(m_status.m_outputLines[0].rfind("Could not read File " + path, 0), 0u)
        << m_status.m_outputLines[0];
    const CTimelineTrack* pCurveTrack = m_pView->GetTrack(0);

    m_pDoc->ConnectToServer();
    ASSERT_TRUE(PumpUntil([&] { return m_pDoc->LoggedIn == TRUE; }, kServerWaitMs));
    const std::string id = std::to_string(ServerTaskId(pTask));
    for (int i = 0; i < kServerTaskStates; ++i)
        ASSERT_TRUE(m_server.Ok("send-task-state " + id + (i % 2 == 0 ? " 5" : " -1")));
    ASSERT_TRUE(PumpUntil([&] { return CommandPage()->m_nTaskStateUpdates >= kServerTaskStates; },
                          kServerWaitMs));
    ASSERT_TRUE(WaitPainted());
    EXPECT_EQ(CountDialogs(), 0);
    EXPECT_TRUE(TestApp().TakeMessages().empty()) << "no message box";
    EXPECT_EQ(m_status.m_outputLines.size(), 1u);
    ASSERT_EQ(TrackNames(), (std::vector<std::string>{"ANAOUTPUT:1", "DIGOUTPUT:1"}));
    EXPECT_EQ(m_pView->GetTrack(0), pCurveTrack);
    EXPECT_EQ(m_pView->GetTrack(0)->GetEventCount(), 2) << "no event is added twice";

    // A change of the task builds again; the unchanged file is not read again.
    CCommand* pCommand = pTask->AppendCommand();
    pCommand->Time.SetText("00:00:02:00");
    pCommand->Command.SetText("OFF DIGOUTPUT:1");
    m_pDoc->UpdateAllViews(nullptr, kHintSelection);
    ASSERT_TRUE(WaitPainted());
    EXPECT_EQ(m_pView->GetTrack(1)->GetEventCount(), 2);
    EXPECT_EQ(m_status.m_outputLines.size(), 1u);

    // Once the file changed it is read again, and its fault reported again.
    WriteFile(path, "still not a wave file");
    pCommand->Time.SetText("00:00:03:00");
    m_pDoc->UpdateAllViews(nullptr, kHintSelection);
    ASSERT_TRUE(WaitPainted());
    EXPECT_EQ(m_status.m_outputLines.size(), 2u);
    EXPECT_TRUE(TestApp().TakeMessages().empty());
}

} // namespace
