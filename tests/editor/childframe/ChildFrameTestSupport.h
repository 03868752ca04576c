// Fixtures of the child frame tests: an MDI main frame that keeps the
// active show's modified copy, the editor's child-frame host installed, and
// shows opened through a document template as the editor opens them. Real
// input goes through SendInput; waits are conditions with a time limit; a
// failed test leaves a screenshot (the shared GUI test support).
#pragma once

#include "document/QuivaneDoc.h"
#include "editor/ChildFrame.h"
#include "framework/Framework.h"
#include "tests/editor/childframe/ChildFrameTestHost.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class CRecordingApp;

CRecordingApp& TestApp();

using quivane::test::PumpUntil;
// Pumps for a short while; for checks that something does NOT happen.
void PumpBriefly(DWORD durationMs = 300);

// Real mouse input at a point of the window's client area.
void ClickAt(CWnd& wnd, CPoint client, bool right = false);
// Before a failed test's windows go: a picture of them in the screenshot folder.
void SaveFailureScreenshot(HWND hWnd);
// A real left-button drag between two client points of the window.
void DragFromTo(CWnd& wnd, CPoint from, CPoint to);
// The same drag as messages posted into the window: press, moves, release.
void PostDrag(CWnd& wnd, CPoint from, CPoint to);
// A left click posted into the window at a client point.
void PostClickAt(CWnd& wnd, CPoint client);
// The pixel on screen at a client point of the window.
COLORREF PixelAt(CWnd& wnd, CPoint client);

class CTestMainFrame : public CMDIFrameWnd, public SaveEnabledTarget
{
public:
    void SetSaveEnabled(BOOL bEnabled) override { m_bSaveEnabled = bEnabled; }
    BOOL m_bSaveEnabled = FALSE;
};

// A check and text probe for a command's update handler.
class CCommandStateProbe : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetText(LPCTSTR lpszText) override { m_strText = lpszText; }
    int m_nCheck = -1;
    BOOL m_bEnabled = TRUE;
    CString m_strText;
};

class ChildFrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new show in a new child frame, made active; null on failure.
    CQuivaneDoc* OpenNewShow();
    // The show at path in a new child frame.
    CQuivaneDoc* OpenShow(const char* path);
    void CloseShow(CQuivaneDoc* pShow);
    static CChildFrame* FrameOf(CQuivaneDoc* pShow);
    // The command's check state as its update handler sets it.
    static CCommandStateProbe QueryCommand(CCmdTarget& target, UINT nID);

    CTestMainFrame* m_pMainFrame = nullptr;
    std::unique_ptr<CMultiDocTemplate> m_pTemplate;
    ChildFrameTestHost m_host;
    DocumentHost* m_pPreviousHost = nullptr;
};

// A folder of its own for the files a test writes.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    CString File(const char* name) const { return m_path + "\\" + name; }

private:
    CString m_path;
};
