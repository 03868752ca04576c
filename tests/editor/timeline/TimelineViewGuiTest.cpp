// The timeline view on a real window: tracks built from a task's commands,
// the red period of a digital output on the screen, the warning for variable
// indexes, an empty task, the scroll position across page switches, the
// zoom cursors, and drawing a curve with the mouse.
#include "tests/editor/timeline/TimelineGuiSupport.h"

#include "document/Command.h"
#include "document/Task.h"
#include "editor/WavFile.h"
#include "tests/support/frameworksample/RecordingApp.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct TrackCase
{
    const char* name;
    std::vector<CommandLine> lines;
    std::vector<std::string> tracks;
};

TEST_F(TimelineGuiTest, CommandsMakeOneNamedTrackPerResource)
{
    const TrackCase cases[] = {
        {"a range gives a track per resource",
         {{"00:00:00:01", "ON DMXOUTPUT:1-3"}},
         {"DMXOUTPUT:1", "DMXOUTPUT:2", "DMXOUTPUT:3"}},
        {"a resource keeps its track",
         {{"00:00:00:01", "ON DIGOUTPUT:1"},
          {"00:00:01:00", "START VIDSOURCE:2"},
          {"00:00:02:00", "OFF DIGOUTPUT:1"}},
         {"DIGOUTPUT:1", "VIDSOURCE:2"}},
        {"the first jump ends the timeline",
         {{"00:00:00:01", "ON DIGOUTPUT:1"},
          {"00:00:00:02", "ON DIGOUTPUT:2"},
          {"00:00:00:03", "OFF DIGOUTPUT:1"},
          {"00:00:00:04", "GOTO 00:00:00:01"},
          {"00:00:00:05", "ON DIGOUTPUT:3"}},
         {"DIGOUTPUT:1", "DIGOUTPUT:2"}},
        {"other commands and resources make none",
         {{"00:00:00:01", "SET VAR:1 5"}, {"00:00:00:02", "ON DIGINPUT:1"}, {"00:00:00:03", ""}},
         {}},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowTask(NewTask(c.lines));
        EXPECT_EQ(TrackNames(), c.tracks);
    }
    EXPECT_TRUE(TestApp().TakeMessages().empty());
}

TEST_F(TimelineGuiTest, TrackColoursFollowTheResourceType)
{
    ShowTask(NewTask({{"00:00:00:01", "ON DIGOUTPUT:1"},
                      {"00:00:00:02", "ON VIDSOURCE:1"},
                      {"00:00:00:03", "ON AUDOUTPUT:1"}}));
    ASSERT_EQ(m_pView->GetTrackCount(), 3);
    EXPECT_EQ(m_pView->GetTrack(0)->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(m_pView->GetTrack(1)->GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(m_pView->GetTrack(2)->GetColor(), RGB(255, 255, 255));
}

// ON at one second and OFF at two: red from the one frame's x to the other's.
TEST_F(TimelineGuiTest, OnAndOffDrawARedPeriodOnTheScreen)
{
    ShowTask(NewTask({{"00:00:01:00", "ON DIGOUTPUT:1"}, {"00:00:02:00", "OFF DIGOUTPUT:1"}}));
    ASSERT_EQ(m_pView->GetTrackCount(), 1);
    const CTimelineScale& scale = m_pView->GetScale();
    EXPECT_EQ(scale.m_nStartFrame, 30);
    EXPECT_EQ(scale.m_nEndFrame, 60);
    const CTimelineTrack* pTrack = m_pView->GetTrack(0);
    const int y = pTrack->GetDisplayRect(pTrack->GetDataRect()).CenterPoint().y;
    const int xOn = scale.FrameToX(30);
    const int xOff = scale.FrameToX(60);
    ASSERT_LT(xOn + 10, xOff);
    for (int x : {xOn, xOn + 1, (xOn + xOff) / 2, xOff - 1})
        EXPECT_EQ(ScreenPixel(CPoint(x, y)), kRed) << "x " << x;
    for (int x : {xOff + 1, xOff + 20})
        EXPECT_NE(ScreenPixel(CPoint(x, y)), kRed) << "x " << x;
    EXPECT_NE(ScreenPixel(CPoint(50, y)), kRed) << "the name box";
}

// The warning goes to the Output bar once, never as a box from inside the
// update, however often the task is built again.
TEST_F(TimelineGuiTest, AVariableIndexIsReportedOnceAndLeftOut)
{
    CTask* pTask =
        NewTask({{"00:00:00:01", "ON DIGOUTPUT:VAR:1"}, {"00:00:00:02", "ON DIGOUTPUT:2"}});
    ShowTask(pTask);
    EXPECT_EQ(TrackNames(), std::vector<std::string>{"DIGOUTPUT:2"});
    pTask->AppendCommand()->Command.SetText("OFF DIGOUTPUT:2");
    m_pDoc->UpdateAllViews(nullptr, kHintSelection);
    ASSERT_TRUE(WaitPainted());
    EXPECT_EQ(m_pView->GetTrack(0)->GetEventCount(), 2) << "the change was built";
    EXPECT_TRUE(TestApp().TakeMessages().empty()) << "no message box";
    EXPECT_EQ(m_status.m_outputLines,
              std::vector<std::string>{"Warning: DIGOUTPUT:VAR:1 uses variable indexing. "
                                       "This is not currently supported by the Timeline view"});
}

TEST_F(TimelineGuiTest, AnEmptyTaskShowsAnEmptyView)
{
    ShowTask(NewTask({{"00:00:01:00", "ON DIGOUTPUT:1"}}));
    ASSERT_EQ(m_pView->GetTrackCount(), 1);
    ShowTask(NewTask({}));
    EXPECT_EQ(m_pView->GetTrackCount(), 0);
    EXPECT_EQ(m_pView->GetScale().m_nStartFrame, 0);
    EXPECT_EQ(m_pView->GetScale().m_nEndFrame, 0);
    CRect client;
    m_pView->GetClientRect(&client);
    EXPECT_EQ(ScreenPixel(client.CenterPoint()), kBlack);
    EXPECT_EQ(ScreenPixel(CPoint(20, 20)), kBlack) << "no track is left drawn";
}

TEST_F(TimelineGuiTest, SwitchingPagesKeepsTheScrollPosition)
{
    ShowTask(NewTask({{"00:00:00:01", "ON DMXOUTPUT:1-20"}}));
    ASSERT_EQ(m_pView->GetTrackCount(), 20);
    // A click on the lower part of the vertical bar pages down.
    CRect window;
    m_pView->GetWindowRect(&window);
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    MovePointerTo(CPoint(window.right - 2 - cxBar / 2, window.bottom - 2 - cyBar - 3 * cyBar));
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetScrollPos(SB_VERT) > 0; }));
    ASSERT_TRUE(WaitPainted());
    const int nPos = m_pView->GetScrollPos(SB_VERT);
    EXPECT_EQ(m_pView->GetScale().m_nVertPos, nPos);
    const CTimelineTrack* pFirst = m_pView->GetTrack(0);
    EXPECT_EQ(pFirst->GetDisplayRect(pFirst->GetTrackRect()).top, 3 - nPos);

    ClickTab(0);
    ASSERT_TRUE(PumpUntil([&] { return !m_pView->IsWindowVisible(); }));
    ClickTab(1);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsWindowVisible() != FALSE; }));
    ASSERT_TRUE(WaitPainted());
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), nPos);
    EXPECT_EQ(m_pView->GetScale().m_nVertPos, nPos);
    EXPECT_EQ(pFirst->GetDisplayRect(pFirst->GetTrackRect()).top, 3 - nPos);
}

// A list whose text before its first colon holds commas grows with the
// square of its length; the view parses every line of the task it shows, so
// opening it on such a line (9.6 KB) hung the program and took gigabytes.
TEST_F(TimelineGuiTest, ALineOfHugeListsLeavesTheViewResponsive)
{
    const std::string run(3200, ',');
    const std::string line = "\",,:,;" + run + "SCREEN:" + run + "\"" + run + ";";
    CTask* pTask = NewTask({{"00:00:00:01", "ON DIGOUTPUT:1"},
                            {"00:00:00:02", line},
                            {"00:00:01:00", "OFF DIGOUTPUT:1"}});
    ClickTab(0);
    ASSERT_TRUE(PumpUntil([&] { return !m_pView->IsWindowVisible(); }));
    ASSERT_TRUE(m_pDoc->SetCurrentTask(0, pTask));
    ClickTab(1);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsWindowVisible() != FALSE; }));
    ASSERT_TRUE(WaitPainted());
    EXPECT_EQ(TrackNames(), std::vector<std::string>{"DIGOUTPUT:1"});
    // The program still answers the user at once.
    ClickTab(0);
    EXPECT_TRUE(PumpUntil([&] { return !m_pView->IsWindowVisible(); }));
}

// In zoom mode a click zooms in, and with Shift held the cursor turns to
// the zoom-out one and a click zooms out.
TEST_F(TimelineGuiTest, ZoomModeClicksAndTheShiftCursor)
{
    ShowTask(NewTask({{"00:00:00:01", "ON DIGOUTPUT:1"}, {"00:01:00:00", "OFF DIGOUTPUT:1"}}));
    const CTimelineScale& scale = m_pView->GetScale();
    ASSERT_EQ(scale.m_nUnit, CTimelineScale::kUnitSeconds);
    const int nFitBlock = scale.m_nBlockSize;
    ASSERT_LT(nFitBlock, 15);
    m_pView->SendMessage(WM_COMMAND, ID_TIMELINE_ZOOM_MODE);
    EXPECT_EQ(m_pView->GetMode(), CTimelineView::kModeZoomIn);
    m_pView->SetFocus();
    const CPoint inside = ToScreen(CPoint(300, 300));
    MovePointerTo(inside);
    HCURSOR hZoomIn = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_TIMELINE_ZOOM_IN));
    HCURSOR hZoomOut =
        ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_TIMELINE_ZOOM_OUT));
    ASSERT_NE(hZoomIn, nullptr) << "the program's own cursor";
    EXPECT_TRUE(PumpUntil([&] { return ::GetCursor() == hZoomIn; }));

    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return scale.m_nBlockSize == nFitBlock * 2; }));
    EXPECT_EQ(scale.m_nZoomFactor, 2);

    SendKey(VK_SHIFT, true);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetMode() == CTimelineView::kModeZoomOut; }));
    EXPECT_EQ(::GetCursor(), hZoomOut);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return scale.m_nBlockSize == nFitBlock; }));
    SendKey(VK_SHIFT, false);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetMode() == CTimelineView::kModeZoomIn; }));
    EXPECT_EQ(::GetCursor(), hZoomIn);
}

class TimelineCurveTest : public TimelineGuiTest
{
protected:
    // A 20-frame curve on an analogue output, its file not written yet.
    void ShowCurveTask()
    {
        m_path = m_folder + "\\level.wav";
        ShowTask(NewTask({{"00:00:00:01", "ON ANAOUTPUT:1 \"" + m_path + "\""},
                          {"00:00:00:21", "OFF ANAOUTPUT:1"}}));
        ASSERT_EQ(m_pView->GetTrackCount(), 1);
        ASSERT_TRUE(CWavFile::FindCached(m_pDoc->WaveFiles, m_path.c_str(), m_pCurve));
        ASSERT_TRUE(m_pCurve->IsLoaded());
        m_pTrack = m_pView->GetTrack(0);
        ASSERT_EQ(m_pTrack->GetPeriods().size(), 1u);
        ASSERT_EQ(m_pTrack->GetPeriods()[0].pWavFile, m_pCurve);
    }
    // The client point of the curve's data point at a sample.
    CPoint PointOfSample(int nSample) const
    {
        const auto& points = m_pTrack->GetDataPoints();
        return CPoint(points[nSample + 1].x, points[nSample + 1].y);
    }

    std::string m_path;
    CWavFile* m_pCurve = nullptr;
    CTimelineTrack* m_pTrack = nullptr;
};

TEST_F(TimelineCurveTest, DraggingADataPointDrawsTheCurveAndAnUpdateEndsTheDrag)
{
    ShowCurveTask();
    m_pView->SendMessage(WM_COMMAND, ID_TIMELINE_EDIT_DATA_POINTS);
    ASSERT_TRUE(m_pView->IsDataPointMode());
    ASSERT_TRUE(WaitPainted());
    const CPoint point = PointOfSample(9);
    MovePointerTo(ToScreen(point));
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetHoveredDataPoint().nIndex != -1; }));
    EXPECT_EQ(m_pView->GetMode(), CTimelineView::kModeEditPoints);
    EXPECT_EQ(m_pView->GetHoveredDataPoint().nSample, 9);
    EXPECT_EQ(m_status.m_texts.back(), "Wav Edit Frame = 9");

    MouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == m_pView->GetSafeHwnd(); }));
    const CRect data = m_pTrack->GetDisplayRect(m_pTrack->GetDataRect());
    MovePointerTo(ToScreen(CPoint(point.x, data.top - 4)));
    ASSERT_TRUE(PumpUntil([&] { return m_pCurve->GetSample(9) == 255; }));
    EXPECT_TRUE(m_pCurve->IsModified());
    EXPECT_EQ(m_pView->GetEditToolTip().GetValue(), 255);
    EXPECT_TRUE(m_pView->GetEditToolTip().IsWindowVisible());

    // An update that changes the task rebuilds the tracks the drag points
    // into: it ends the drag.
    CTask* pTask = m_pDoc->GetCurrentTask(0);
    CCommand* pCommand = pTask->AppendCommand();
    pCommand->Time.SetText("00:00:00:22");
    pCommand->Command.SetText("SET VAR:1 5");
    m_pDoc->UpdateAllViews(nullptr, kHintSelection);
    EXPECT_NE(::GetCapture(), m_pView->GetSafeHwnd());
    EXPECT_EQ(m_pView->GetMode(), CTimelineView::kModeNormal);
    EXPECT_EQ(m_pView->GetHoveredDataPoint().nIndex, -1);
    MovePointerTo(ToScreen(CPoint(point.x, data.bottom)));
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitPainted());
    EXPECT_EQ(m_pCurve->GetSample(9), 255) << "moves after the update change nothing";
    EXPECT_EQ(m_pView->GetTrackCount(), 1);
}

// "Save As Wave File" from the context menu writes only what the dialog confirmed.
TEST_F(TimelineCurveTest, SaveAsWritesOnlyAConfirmedName)
{
    ShowCurveTask();
    m_pCurve->SetSample(3, 200, 8);
    static std::string s_answer;
    static int s_asked = 0;
    s_asked = 0;
    CWavFile::SaveAsDialog previous = CWavFile::SetSaveAsDialog([](const CString&, CString& path) {
        ++s_asked;
        path = s_answer.c_str();
        return s_answer.empty() ? FALSE : TRUE;
    });
    const std::string target = m_folder + "\\copy.wav";
    // Two places, so that the second right click is no double click.
    const std::pair<std::string, int> rounds[] = {{std::string(), 5}, {target, 12}};
    for (const auto& [answer, nSample] : rounds) {
        s_answer = answer;
        const int nAskedBefore = s_asked;
        std::vector<UINT> states;
        WhenMenuOpens([&](HMENU hMenu) {
            for (UINT id : {ID_TIMELINE_SAVE_WAVE, ID_TIMELINE_SAVE_WAVE_AS,
                            ID_TIMELINE_RELOAD_WAVE, ID_EDIT_COPY})
                states.push_back(::GetMenuState(hMenu, id, MF_BYCOMMAND) & MF_GRAYED);
            SendKey('A', true);
            SendKey('A', false);
        });
        MovePointerTo(ToScreen(PointOfSample(nSample)));
        // The button is let go once the menu has done its work: a release
        // outside the new menu would close it at once.
        MouseButton(MOUSEEVENTF_RIGHTDOWN);
        ASSERT_TRUE(PumpUntil([&] { return s_asked == nAskedBefore + 1; }));
        MouseButton(MOUSEEVENTF_RIGHTUP);
        EXPECT_EQ(m_pView->GetRightClickWavFile(), m_pCurve);
        // Save and Reload need changes; Save As a loaded curve; Copy a range.
        const std::vector<UINT> expected = {0, 0, 0, MF_GRAYED};
        EXPECT_EQ(states, expected);
        if (answer.empty()) {
            EXPECT_EQ(::GetFileAttributesA(m_path.c_str()), INVALID_FILE_ATTRIBUTES);
            EXPECT_TRUE(m_pCurve->IsModified()) << "a cancelled dialog saves nothing";
        }
    }
    CWavFile::SetSaveAsDialog(previous);
    const std::vector<std::string> messages = TestApp().TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Note that the file is saved with the new name, but not automatically "
                           "changed in the script");
    EXPECT_EQ(::GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES, true);
    EXPECT_EQ(m_pCurve->GetFileName(), target.c_str());
    EXPECT_FALSE(m_pCurve->IsModified());
}

} // namespace
