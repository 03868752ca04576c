// Context help on the menu-bar frame: ID_CONTEXT_HELP takes the mouse and
// shows the help cursor; the menu bar still opens its popups, after which
// help mode goes on; Escape, a right click or a quit request end it without
// help; a left click on a window ends it and asks the application's help
// (HTML Help, which it selected) once, for that window's context. Leaving
// always gives the mouse back.
#include "tests/toolkit/menubar/MenuBarTestSupport.h"

namespace {

constexpr UINT kProbeId = 1234;
constexpr DWORD kProbeContext = 0x4242;
constexpr UINT kFrameHelpId = 128;

// A child of the frame that answers WM_HELPHITTEST with its context (0: it
// does not answer) and counts the presses that reach it.
class CHelpProbe : public CWnd
{
public:
    explicit CHelpProbe(DWORD dwContext) : m_dwContext(dwContext) {}
    int m_nPresses = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HELPHITTEST)
            return static_cast<LRESULT>(m_dwContext);
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
            ++m_nPresses;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    DWORD m_dwContext;
};

BOOL IsPopupMenuShown()
{
    HWND hPopup = ::FindWindowA("#32768", nullptr);
    return hPopup != nullptr && ::IsWindowVisible(hPopup);
}

class MenuBarHelpTest : public MenuBarTest
{
protected:
    void SetUp() override
    {
        MenuBarTest::SetUp();
        TestApp().m_helpCalls.clear();
    }
    bool InHelpMode() const { return m_pFrame->m_bHelpMode && ::GetCapture() == m_pFrame->m_hWnd; }
    // Help mode is over: the flag, the capture and the cursor.
    void ExpectHelpModeLeft() const
    {
        EXPECT_FALSE(m_pFrame->m_bHelpMode);
        EXPECT_NE(::GetCapture(), m_pFrame->m_hWnd);
        EXPECT_NE(::GetCursor(), CFrameWnd::GetHelpCursor());
    }
};

} // namespace

TEST_F(MenuBarHelpTest, TheBarOpensItsPopupInHelpModeAndEscapeLeavesIt)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    bool bHelpCursor = false;
    bool bHelpModeWithPopup = false;
    bool bCaptureBack = false;
    CScript script({
        {[this] { return InHelpMode(); },
         [&] {
             bHelpCursor = ::GetCursor() == CFrameWnd::GetHelpCursor();
             ClickAt(ButtonCentre(0));
         }},
        {[this] { return Bar().GetActiveItem() == 0 && IsPopupMenuShown(); },
         [&] {
             bHelpModeWithPopup = m_pFrame->m_bHelpMode != FALSE;
             ::EndMenu();
         }},
        {[this] { return !Bar().IsPopupOpen() && InHelpMode(); },
         [&] {
             bCaptureBack = ::GetCursor() == CFrameWnd::GetHelpCursor();
             PressKey(VK_ESCAPE);
         }},
    });
    m_pFrame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
    EXPECT_TRUE(PumpUntil([this] { return !m_pFrame->m_bHelpMode; }));
    EXPECT_TRUE(bHelpCursor);
    EXPECT_TRUE(bHelpModeWithPopup);
    EXPECT_TRUE(bCaptureBack);
    ExpectHelpModeLeft();
    EXPECT_TRUE(TestApp().m_helpCalls.empty());
    // The popup's press went to the bar only: no command ran.
    EXPECT_TRUE(m_pFrame->m_handled.empty());
}

TEST_F(MenuBarHelpTest, AClickOnAWindowLeavesHelpModeAndAsksItsHelpOnce)
{
    struct Case
    {
        const char* name;
        DWORD dwAnswer; // the window's WM_HELPHITTEST answer
        UINT nID;       // the window's id
        bool bRight;
        std::vector<DWORD_PTR> expected;
    };
    const Case cases[] = {
        {"answered", kProbeContext, kProbeId, false, {kProbeContext}},
        {"control id", 0, kProbeId, false, {HID_BASE_CONTROL + kProbeId}},
        // A framework pane names no control: the frame's own help.
        {"frame", 0, AFX_IDW_PANE_FIRST + 1, false, {HID_BASE_RESOURCE + kFrameHelpId}},
        {"right click", kProbeContext, kProbeId, true, {}},
    };
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    m_pFrame->m_nIDHelp = kFrameHelpId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp().m_helpCalls.clear();
        CHelpProbe probe(c.dwAnswer);
        ASSERT_TRUE(probe.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "Probe",
                                   WS_CHILD | WS_VISIBLE, CRect(200, 150, 400, 300), m_pFrame,
                                   c.nID));
        probe.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        CRect rectProbe;
        probe.GetWindowRect(&rectProbe);
        const CPoint ptClick = rectProbe.CenterPoint();
        CScript script(
            {{[this] { return InHelpMode(); },
              [&] {
                  SendMouse(0, ptClick);
                  SendMouse(c.bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, ptClick);
                  SendMouse(c.bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, ptClick);
              }}});
        m_pFrame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
        EXPECT_TRUE(script.Run());
        EXPECT_TRUE(PumpUntil([this] { return !m_pFrame->m_bHelpMode; }));
        ExpectHelpModeLeft();
        std::vector<DWORD_PTR> contexts;
        for (const CTestApp::HelpCall& call : TestApp().m_helpCalls) {
            contexts.push_back(call.dwData);
            EXPECT_EQ(call.nCmd, static_cast<UINT>(HH_HELP_CONTEXT));
        }
        EXPECT_EQ(contexts, c.expected);
        // Help mode took the press: the window never saw it.
        EXPECT_EQ(probe.m_nPresses, 0);
        probe.DestroyWindow();
        Pump();
    }
}

TEST_F(MenuBarHelpTest, AQuitRequestEndsHelpModeAndReachesTheApplicationsLoop)
{
    constexpr int kExitCode = 7;
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    CScript script({{[this] { return InHelpMode(); }, [] { ::PostQuitMessage(kExitCode); }}});
    // Sent, so that the loop has ended when the call returns and the quit is
    // still waiting for the application's loop.
    m_pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_TRUE(script.Done());
    ExpectHelpModeLeft();
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(kExitCode));
    EXPECT_TRUE(TestApp().m_helpCalls.empty());
}
