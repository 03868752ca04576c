// Tool tips of the toolkit's bars under the resting pointer: a cool toolbar's
// buttons while its style asks for tips, and the status bar's panes and the
// progress controls in them.
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/toolkit/toolbars/ToolbarsTestIds.h"
#include "tests/toolkit/toolbars/ToolbarsTestSupport.h"

#include <functional>
#include <string>

namespace {

// How long a tip that is not wanted gets to appear anyway: several times the
// tip window's own pause before it shows.
constexpr DWORD kNoTipWaitMs = 2000;

std::string VisibleTipText()
{
    HWND hTip = CWnd::GetThreadToolTip();
    if (hTip == nullptr || !::IsWindowVisible(hTip))
        return {};
    char text[512] = {};
    ::GetWindowTextA(hTip, text, sizeof text);
    return text;
}

// The tip of IDS_TEST_LONG_TIP: 120 characters, more than a tip request's
// own buffer holds.
const std::string kLongTip = "Opens the show file that the operator picks from the list of recent "
                             "shows, and then loads its cues into every open view.";

// Asks the window for a tool's text the way a tooltip control does, on the
// ANSI or the wide path.
std::string AskAnsi(CWnd* pWnd, UINT_PTR nID)
{
    NMTTDISPINFOA info{};
    info.hdr.code = TTN_NEEDTEXTA;
    info.hdr.hwndFrom = pWnd->m_hWnd; // stands for the tooltip window
    info.hdr.idFrom = nID;
    pWnd->SendMessage(WM_NOTIFY, nID, reinterpret_cast<LPARAM>(&info));
    return info.lpszText != nullptr ? info.lpszText : "";
}

std::string AskWide(CWnd* pWnd, UINT_PTR nID)
{
    NMTTDISPINFOW info{};
    info.hdr.code = TTN_NEEDTEXTW;
    info.hdr.hwndFrom = pWnd->m_hWnd;
    info.hdr.idFrom = nID;
    pWnd->SendMessage(WM_NOTIFY, nID, reinterpret_cast<LPARAM>(&info));
    const std::wstring text = info.lpszText != nullptr ? info.lpszText : L"";
    return std::string(text.begin(), text.end()); // the texts are plain ASCII
}

class ToolTipsTest : public ToolbarsTest
{
protected:
    void SetUp() override
    {
        ToolbarsTest::SetUp();
        m_pFrame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }

    // A status bar on the frame with tips on: a plain first pane and an
    // indicator, each with a tip text of its own.
    void CreateTipBar(COXStatusBar& bar)
    {
        ASSERT_TRUE(bar.Create(m_pFrame));
        const UINT ids[] = {ID_SEPARATOR, IDS_TEST_INDICATOR};
        ASSERT_TRUE(bar.SetIndicators(ids, 2));
        bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS);
        m_pFrame->RecalcLayout();
        bar.SetPaneTipText(0, "The status line");
        bar.SetPaneTipText(1, "How far the upload is");
    }

    // Rests the pointer on the client point of the window, coming from
    // outside every tool.
    void RestOn(CWnd* pWnd, CPoint point)
    {
        CRect frame;
        m_pFrame->GetWindowRect(&frame);
        quivane::test::MoveMouseTo(CPoint(frame.right + 40, frame.bottom + 40));
        ASSERT_TRUE(quivane::test::PumpUntil([] { return CWnd::GetThreadToolTipHit() == -1; }));
        pWnd->ClientToScreen(&point);
        quivane::test::MoveMouseTo(point);
        quivane::test::PumpUntilQuiet();
    }
};

} // namespace

TEST_F(ToolTipsTest, SetBarStyleSwitchesTheButtonTips)
{
    CTestCoolBar* pBar = AddBar("BB");
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_COMMAND | TBIF_BYINDEX;
    info.idCommand = IDS_TEST_PROMPT_AND_TIP;
    pBar->SendMessage(TB_SETBUTTONINFOA, 0, reinterpret_cast<LPARAM>(&info));
    CRect button;
    pBar->GetItemRect(0, &button);
    const DWORD dwStyle = pBar->GetBarStyle() & ~(CBRS_TOOLTIPS | CBRS_FLYBY);
    const struct
    {
        DWORD dwStyle;
        const char* pszTip; // null: no tip
    } cases[] = {
        {dwStyle | CBRS_TOOLTIPS, "Open"},
        {dwStyle, nullptr},
        {dwStyle | CBRS_TOOLTIPS, "Open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwStyle);
        pBar->SetBarStyle(c.dwStyle);
        EXPECT_EQ(pBar->GetBarStyle(), c.dwStyle);
        RestOn(pBar, button.CenterPoint());
        if (c.pszTip != nullptr) {
            EXPECT_TRUE(quivane::test::PumpUntil([&] { return VisibleTipText() == c.pszTip; }))
                << VisibleTipText();
            EXPECT_EQ(CWnd::GetThreadToolTipHit(), static_cast<INT_PTR>(IDS_TEST_PROMPT_AND_TIP));
        } else {
            EXPECT_EQ(CWnd::GetThreadToolTipHit(), -1) << "the bar offers no tool";
            EXPECT_FALSE(
                quivane::test::PumpUntil([] { return !VisibleTipText().empty(); }, kNoTipWaitMs))
                << VisibleTipText();
        }
    }
}

TEST_F(ToolTipsTest, StatusBarPanesAndTheirProgressControlsShowThePanesTips)
{
    COXStatusBar bar;
    CreateTipBar(bar);
    ASSERT_TRUE(bar.SetPaneProgress(1));
    HWND hProgress = bar.GetPaneProgress(1);
    ASSERT_NE(hProgress, nullptr);
    CRect pane0;
    bar.GetItemRect(0, &pane0);
    CRect progress;
    ::GetWindowRect(hProgress, &progress);
    bar.ScreenToClient(&progress);
    const struct
    {
        CPoint point;
        INT_PTR nTool; // the pane's id, or the pane count plus the control's id
        const char* pszTip;
    } cases[] = {
        {pane0.CenterPoint(), ID_SEPARATOR, "The status line"},
        {progress.CenterPoint(), 2 + 1, "How far the upload is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTip);
        RestOn(&bar, c.point);
        EXPECT_TRUE(quivane::test::PumpUntil([&] { return VisibleTipText() == c.pszTip; }))
            << VisibleTipText();
        EXPECT_EQ(CWnd::GetThreadToolTipHit(), c.nTool);
    }
    bar.DestroyWindow();
}

// A button held while the pointer reaches a pane keeps its tip away; a click
// made before, anywhere on the desktop, does not.
TEST_F(ToolTipsTest, OnlyAHeldButtonKeepsThePaneTipAway)
{
    COXStatusBar bar;
    CreateTipBar(bar);
    CRect pane0;
    bar.GetItemRect(0, &pane0);
    CRect client;
    m_pFrame->GetClientRect(&client);
    const CPoint elsewhere = client.CenterPoint();

    quivane::test::ClickAt(m_pFrame->m_hWnd, elsewhere);
    quivane::test::PumpUntilQuiet();
    RestOn(&bar, pane0.CenterPoint());
    EXPECT_TRUE(quivane::test::PumpUntil([] { return VisibleTipText() == "The status line"; }))
        << "after a click elsewhere: " << VisibleTipText();
    EXPECT_EQ(CWnd::GetThreadToolTipHit(), static_cast<INT_PTR>(ID_SEPARATOR));

    CPoint from = elsewhere;
    m_pFrame->ClientToScreen(&from);
    quivane::test::SendMouseAt(from, MOUSEEVENTF_LEFTDOWN);
    // Not an assertion: the button is let go below whatever happens.
    EXPECT_TRUE(quivane::test::PumpUntil([] { return CWnd::GetThreadToolTipHit() == -1; }));
    CPoint held = pane0.CenterPoint();
    bar.ClientToScreen(&held);
    quivane::test::MoveMouseTo(held);
    quivane::test::PumpUntilQuiet();
    EXPECT_EQ(CWnd::GetThreadToolTipHit(), -1) << "the button is held";
    quivane::test::SendMouseAt(held, MOUSEEVENTF_LEFTUP);
    quivane::test::PumpUntilQuiet();
    bar.DestroyWindow();
}

// A tip longer than the request's buffer comes whole on both paths, from
// the frame (a button's tip from its string) and from the status bar (a
// pane's tip), and the tip window shows it whole.
TEST_F(ToolTipsTest, LongTipsComeWholeOnBothPaths)
{
    COXStatusBar bar;
    CreateTipBar(bar);
    bar.SetPaneTipText(0, kLongTip.c_str());
    const struct
    {
        const char* name;
        CWnd* pWnd;
        UINT_PTR nTool;
    } askers[] = {
        {"frame", m_pFrame, IDS_TEST_LONG_TIP},
        {"status bar", &bar, ID_SEPARATOR},
    };
    for (const auto& asker : askers) {
        SCOPED_TRACE(asker.name);
        EXPECT_EQ(AskAnsi(asker.pWnd, asker.nTool), kLongTip);
        EXPECT_EQ(AskWide(asker.pWnd, asker.nTool), kLongTip);
    }

    CTestCoolBar* pBar = AddBar("B");
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_COMMAND | TBIF_BYINDEX;
    info.idCommand = IDS_TEST_LONG_TIP;
    pBar->SendMessage(TB_SETBUTTONINFOA, 0, reinterpret_cast<LPARAM>(&info));
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS);
    CRect button;
    pBar->GetItemRect(0, &button);
    CRect pane0;
    bar.GetItemRect(0, &pane0);
    const struct
    {
        const char* name;
        CWnd* pWnd;
        CPoint point;
    } shown[] = {
        {"button", pBar, button.CenterPoint()},
        {"pane", &bar, pane0.CenterPoint()},
    };
    for (const auto& tool : shown) {
        SCOPED_TRACE(tool.name);
        RestOn(tool.pWnd, tool.point);
        EXPECT_TRUE(quivane::test::PumpUntil([] { return VisibleTipText() == kLongTip; }))
            << VisibleTipText();
    }
    bar.DestroyWindow();
}

// The prompt a bar shows in the frame's status line while the pointer rests
// on its button ends when the bar goes or turns its tips off; the frame
// otherwise keeps it as its current prompt and never refreshes the line.
TEST_F(ToolTipsTest, TheFlyByPromptEndsWithItsWindow)
{
    const struct
    {
        const char* name;
        std::function<void(CTestCoolBar*)> end;
    } cases[] = {
        {"destroyed", [](CTestCoolBar* pBar) { pBar->DestroyWindow(); }},
        {"tips off", [](CTestCoolBar* pBar) { pBar->EnableToolTips(FALSE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestCoolBar* pBar = AddBar("B");
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_COMMAND | TBIF_BYINDEX;
        info.idCommand = IDS_TEST_PROMPT_AND_TIP;
        pBar->SendMessage(TB_SETBUTTONINFOA, 0, reinterpret_cast<LPARAM>(&info));
        pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_FLYBY);
        CRect button;
        pBar->GetItemRect(0, &button);
        RestOn(pBar, button.CenterPoint());
        ASSERT_TRUE(quivane::test::PumpUntil(
            [&] { return m_pFrame->GetFlyByPrompt() == IDS_TEST_PROMPT_AND_TIP; }));
        c.end(pBar);
        EXPECT_EQ(m_pFrame->GetFlyByPrompt(), 0u);
        if (pBar->m_hWnd != nullptr)
            pBar->DestroyWindow();
        m_pFrame->RecalcLayout();
    }
}
