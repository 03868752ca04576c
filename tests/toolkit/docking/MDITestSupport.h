// Fixtures of the docking MDI tests: an MDI frame (plain or docking) of
// 1000 x 700 pixels as the application's main window, documents that count
// themselves and may refuse to close, a view, and child frames made the way
// a document template makes them.
#pragma once

#include "tests/support/gui/GuiTestSupport.h"
#include "tests/toolkit/docking/DockingTestSupport.h"
#include "toolkit/docking/OXMDIChildWndSizeDock.h"
#include "toolkit/docking/OXMDIFrameWndSizeDock.h"

#include <functional>
#include <memory>
#include <vector>

class CMDITestDocument : public CDocument
{
public:
    CMDITestDocument() { ++s_nLive; }
    ~CMDITestDocument() override { --s_nLive; }
    BOOL CanCloseFrame(CFrameWnd* pFrame) override
    {
        return m_bRefuseClose ? FALSE : CDocument::CanCloseFrame(pFrame);
    }
    // With m_bDeclineClose, the next close stops on its way after the frame
    // agreed, as a close whose save question was cancelled there does: every
    // frame stays. Meanwhile its frame is told to close again, as a message
    // loop inside a close may tell it.
    void OnCloseDocument() override
    {
        ++m_nCloseDocumentCalls;
        if (!m_bDeclineClose) {
            CDocument::OnCloseDocument();
            return;
        }
        m_bDeclineClose = FALSE;
        POSITION pos = GetFirstViewPosition();
        if (CFrameWnd* pFrame = pos != nullptr ? GetNextView(pos)->GetParentFrame() : nullptr)
            pFrame->SendMessage(WM_CLOSE);
    }
    BOOL m_bRefuseClose = FALSE;
    BOOL m_bDeclineClose = FALSE;
    int m_nCloseDocumentCalls = 0;
    static int s_nLive;
};

class CMDITestView : public CView
{
    DECLARE_DYNCREATE(CMDITestView)
public:
    void OnDraw(CDC*) override {}
};

class MDITest : public ::testing::Test
{
protected:
    void SetUp() override { CreateFrame(new CMDIFrameWnd); }
    void TearDown() override;

    // Makes pFrame (which deletes itself with its window) the main window.
    void CreateFrame(CMDIFrameWnd* pFrame);
    // Sizable dock bars on the frame's four sides.
    void AddFrameDockBars();
    // A visible child frame with sizable docking; with a document it shows
    // a view of it and has had its first update.
    COXMDIChildWndSizeDock* NewChild(LPCTSTR lpszTitle, CDocument* pDocument = nullptr,
                                     DWORD dwExtraStyle = 0);
    // A sizable bar docked in the frame's bottom dock bar.
    COXSizeControlBar* AddBar(CFrameWnd* pFrame, LPCTSTR lpszTitle, UINT nToolkitStyle = 0);
    // Dispatches what is waiting until the condition holds (2 s at most).
    bool WaitFor(const std::function<bool()>& condition);

    CMDIFrameWnd* m_pFrame = nullptr;
    std::vector<std::unique_ptr<COXSizeControlBar>> m_bars;
    UINT m_nNextBarID = AFX_IDW_CONTROLBAR_FIRST + 32;
};
