// Fixture of the timeline view's GUI tests: a show document with tasks, and a
// frame standing in for the show's frame, with a tab container whose pages
// are a plain "Command View" and the timeline view made through a creation
// context, as the show's frame makes them. Input is real (SendInput), waits
// are conditions with a time limit, and a failing test leaves a screenshot
// (the shared GUI test support installs that).
#pragma once

#include "document/DocumentHost.h"
#include "document/QuivaneDoc.h"
#include "editor/TimelineView.h"
#include "framework/Framework.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "toolkit/tabs/OX3DTabViewContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CRecordingApp;
CRecordingApp& TestApp();

using quivane::test::PumpUntil;
using quivane::test::SendKey;

// Moves the pointer to exactly that pixel and waits until it is there: the
// curve's data points are hit within two or three pixels.
void MovePointerTo(CPoint ptScreen);
void MouseButton(DWORD dwFlags);
// Runs the action on the popup menu as soon as one is open (from a timer
// that the menu's own loop dispatches), once.
void WhenMenuOpens(const std::function<void(HMENU hMenu)>& action);

// The page beside the timeline; it counts the task-state updates it gets.
class CCommandPageView : public CView
{
    DECLARE_DYNCREATE(CCommandPageView)
public:
    void OnDraw(CDC* pDC) override;
    int m_nTaskStateUpdates = 0;

protected:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
};

// Records the status texts the views show and the lines they add to the
// Output bar.
class CStatusRecorder : public DocumentHost
{
public:
    void ShowStatusText(CQuivaneDoc&, const CString& text) override
    {
        m_texts.emplace_back(text.GetString());
    }
    void AddOutputMessage(CQuivaneDoc&, const CString& text, OutputIcon, std::uint64_t, int nRow,
                          int, const CString&) override
    {
        m_outputLines.emplace_back(text.GetString());
        m_outputRows.push_back(nRow);
    }
    std::vector<std::string> m_texts;
    std::vector<std::string> m_outputLines;
    std::vector<int> m_outputRows; // the command row of each line, -1 for none
};

using CommandLine = std::pair<const char*, std::string>; // time text, command text

class TimelineGuiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A task of the document holding the lines, not yet shown.
    CTask* NewTask(const std::vector<CommandLine>& lines);
    // Makes the task the current task of pane 0 and waits for the drawing.
    void ShowTask(CTask* pTask);
    bool WaitPainted();
    std::vector<std::string> TrackNames() const;
    // The screen's pixel at a point of the view's client area.
    COLORREF ScreenPixel(CPoint ptClient) const;
    CPoint ToScreen(CPoint ptClient) const;
    void ClickTab(int nIndex);
    // Shows a page of the tab container with a click on its tab.
    void ShowPage(int nIndex);
    CCommandPageView* CommandPage() const;

    // The class of the timeline page; a fixture may set a class derived from
    // the view's before SetUp.
    CRuntimeClass* m_pViewClass = RUNTIME_CLASS(CTimelineView);
    CQuivaneDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    COX3DTabViewContainer* m_pTabs = nullptr;
    CTimelineView* m_pView = nullptr;
    CStatusRecorder m_status;
    DocumentHost* m_pPreviousHost = nullptr;
    std::string m_folder; // a temporary folder for curve files
};
