// The tool tip window without a screen: its tools and hit tests, the text it
// asks of its owner, the split of extended texts, fonts, and the size and
// place of a tip.
#include "toolkit/menus/OXToolTipWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The owner of the tools: answers TTN_NEEDTEXT the way a test sets up.
class COwnerWnd : public CWnd
{
public:
    // Selects how the owner hands its text back: through a pointer in lpszText, in the structure's
    // own szText buffer, or in that buffer with no terminating null.
    enum class Answer
    {
        Pointer,
        Inline,
        InlineUnterminated,
    };

    BOOL CreateHidden()
    {
        return CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr);
    }

    Answer m_answer = Answer::Pointer;
    UINT m_nLastCode = 0;
    UINT_PTR m_nLastIdFrom = 0;
    WPARAM m_nLastToolId = 0;

protected:
    // Takes each WM_NOTIFY as a request for tip text and fills in the answer; other messages go on
    // to CWnd. The structure is read without a look at its code first, so the code is recorded for
    // the test to check.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        m_nLastCode = pInfo->hdr.code;
        m_nLastIdFrom = pInfo->hdr.idFrom;
        m_nLastToolId = wParam;
        switch (m_answer) {
        case Answer::Pointer:
            pInfo->lpszText = const_cast<LPSTR>("From the owner");
            break;
        case Answer::Inline:
            lstrcpyA(pInfo->szText, "Inline text");
            break;
        case Answer::InlineUnterminated:
            // szText holds 80 characters and all of them become 'x', so only the size of the array
            // tells a reader where to stop.
            memset(pInfo->szText, 'x', sizeof(pInfo->szText));
            break;
        }
        return 0;
    }
};

class ToolTipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The child and the tip need the owner's window, so it is created first. A failed ASSERT
        // here keeps the test body from running on missing windows.
        ASSERT_TRUE(m_owner.CreateHidden());
        ASSERT_TRUE(m_child.CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE,
                                     CRect(50, 50, 150, 100), &m_owner, 77));
        ASSERT_TRUE(m_tip.Create(&m_owner));
    }

    // Members are destroyed in reverse order, so the tip and the child go before the owner they
    // were created with.
    COwnerWnd m_owner;
    CWnd m_child;
    COXToolTipWnd m_tip;
};

TEST(ToolTipSubString, PartsOfATextSplitAtASeparator)
{
    struct Case
    {
        const char* text;
        int n;
        const char* expected;
    };
    // Parts count from 0. An index past the last part, a negative one and a part with nothing in
    // it give an empty text, and a text without a separator is its own part 0.
    const Case cases[] = {
        {"a|b|c", 0, "a"}, {"a|b|c", 1, "b"}, {"a|b|c", 2, "c"}, {"a|b|c", 3, ""}, {"a||c", 1, ""},
        {"abc", 0, "abc"}, {"abc", 1, ""},    {"", 0, ""},       {"a|b", -1, ""},  {"|b", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(COXToolTipWnd::GetSubString(c.text, c.n, '|'), c.expected)
            << c.text << " " << c.n;
    }
}

TEST_F(ToolTipTest, ToolsAreFoundByWindowAndIdAndHitTestsGoIntoChildren)
{
    // Each rectangle is in the client coordinates of the tool's own window, which is why the
    // child's tool also starts at (0, 0) although the child sits at (50, 50) in the owner.
    ASSERT_TRUE(m_tip.AddTool(&m_owner, 1, CRect(0, 0, 40, 40), "Owner tool"));
    ASSERT_TRUE(m_tip.AddTool(&m_child, 2, CRect(0, 0, 100, 50), "Child tool"));
    EXPECT_FALSE(m_tip.AddTool(nullptr, 3, CRect(0, 0, 1, 1), "no window"));

    COXToolTipTool* pOwnerTool = m_tip.FindTool(&m_owner, 1);
    ASSERT_NE(pOwnerTool, nullptr);
    EXPECT_EQ(pOwnerTool->strText, "Owner tool");
    EXPECT_EQ(m_tip.FindTool(&m_owner, 2), nullptr);
    // Registering the same window and id again replaces the tool.
    ASSERT_TRUE(m_tip.AddTool(&m_owner, 1, CRect(0, 0, 40, 40), "Renamed"));
    EXPECT_EQ(m_tip.FindTool(&m_owner, 1), pOwnerTool);
    EXPECT_EQ(pOwnerTool->strText, "Renamed");

    OXTOOLINFO info = {};
    ASSERT_TRUE(m_tip.HitTest(m_owner.GetSafeHwnd(), 10, 10, &info));
    EXPECT_EQ(info.uId, 1u);
    EXPECT_EQ(info.hwnd, m_owner.GetSafeHwnd());
    EXPECT_EQ(info.cbSize, sizeof(OXTOOLINFO));
    // (60, 60) of the owner is (10, 10) of the child, inside the child's tool.
    ASSERT_TRUE(m_tip.HitTest(m_owner.GetSafeHwnd(), 60, 60, &info));
    EXPECT_EQ(info.uId, 2u);
    EXPECT_EQ(info.hwnd, m_child.GetSafeHwnd());
    // (300, 250) lies outside the owner's 40 by 40 tool and outside the child, which ends at (150,
    // 100). The caller may pass null when it needs only the yes or no.
    EXPECT_FALSE(m_tip.HitTest(m_owner.GetSafeHwnd(), 300, 250, nullptr));
}

TEST_F(ToolTipTest, CallbackToolsAskTheOwnerForTheirText)
{
    // LPSTR_TEXTCALLBACKA is a marker value in place of a pointer, so it has to be recognised
    // before anything reads it as text.
    ASSERT_TRUE(m_tip.AddTool(&m_child, 9, CRect(0, 0, 100, 50), LPSTR_TEXTCALLBACKA));
    COXToolTipTool* pTool = m_tip.FindTool(&m_child, 9);
    ASSERT_NE(pTool, nullptr);

    EXPECT_EQ(m_tip.GetToolText(pTool), "From the owner");
    EXPECT_EQ(m_owner.m_nLastCode, static_cast<UINT>(TTN_NEEDTEXTA));
    // The notification carries two different ids: idFrom is the child window's control id, 77 from
    // SetUp, while wParam is the id the tool was added with, 9.
    EXPECT_EQ(m_owner.m_nLastIdFrom, 77u);
    EXPECT_EQ(m_owner.m_nLastToolId, 9u);

    m_owner.m_answer = COwnerWnd::Answer::Inline;
    EXPECT_EQ(m_tip.GetToolText(pTool), "Inline text");

    // An inline buffer filled to its end is cut there, not read past.
    m_owner.m_answer = COwnerWnd::Answer::InlineUnterminated;
    EXPECT_EQ(m_tip.GetToolText(pTool), CString(std::string(79, 'x').c_str()));
}

TEST_F(ToolTipTest, ExtendedTextShowsItsFirstPartWithRoomForTheMarker)
{
    ASSERT_TRUE(m_tip.AddTool(&m_owner, 1, CRect(0, 0, 40, 40), "Plain"));
    ASSERT_TRUE(m_tip.AddTool(&m_owner, 2, CRect(0, 0, 40, 40), "First\rSecond"));
    EXPECT_EQ(m_tip.GetToolText(m_tip.FindTool(&m_owner, 1)), "Plain");
    EXPECT_FALSE(m_tip.HasExtendedText());
    // The text is split at the carriage return and two spaces follow the first part, which widens
    // the tip for the marker. HasExtendedText speaks of the text fetched last, so each check must
    // directly follow its GetToolText call.
    EXPECT_EQ(m_tip.GetToolText(m_tip.FindTool(&m_owner, 2)), "First  ");
    EXPECT_TRUE(m_tip.HasExtendedText());
    EXPECT_EQ(m_tip.GetToolText(nullptr), "");
}

TEST_F(ToolTipTest, TextRectIsTheWidestLineOrTheToolWidthPlusMargins)
{
    CClientDC dc(&m_tip);
    // A new device context starts with the system font. The tip's own font must be selected before
    // measuring, or the expected width would not match what CalcTextRect finds.
    HGDIOBJ hOld = dc.SelectObject(reinterpret_cast<HGDIOBJ>(m_tip.SendMessage(WM_GETFONT)));
    const CSize wide = dc.GetTextExtent("a much longer second line");
    TEXTMETRICA metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(hOld);

    // A width of 0 sets no limit, so only the newline breaks the text and the longer second line
    // decides the width.
    const CRect rect = m_tip.CalcTextRect("short\na much longer second line", 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    // Margins: 2 left + 3 right, 2 top + 3 bottom.
    EXPECT_EQ(rect.Width(), wide.cx + 5);
    EXPECT_GE(rect.Height(), 2 * metrics.tmHeight + 5);

    // A maximum width wraps the words onto more lines.
    const CRect narrow = m_tip.CalcTextRect("one two three four five six seven", 40);
    // The limit of 40 applies to the text alone; the 5 pixels of side margins come on top, which
    // gives 45.
    EXPECT_LE(narrow.Width(), 45);
    EXPECT_GE(narrow.Height(), 3 * metrics.tmHeight + 5);
}

TEST_F(ToolTipTest, FontIsTheStatusFontUntilAnotherIsSet)
{
    EXPECT_TRUE(m_tip.IsDefaultFont());
    EXPECT_FALSE(m_tip.SetFont(nullptr));

    LOGFONT status = m_tip.GetLogFont();
    LOGFONT other = status;
    other.lfHeight = status.lfHeight - 7;
    lstrcpyA(other.lfFaceName, "Courier New");
    EXPECT_TRUE(m_tip.SetFont(&other));
    EXPECT_FALSE(m_tip.IsDefaultFont());
    // Setting a description equal to the status font makes the tip default again, so the state
    // follows from the font itself and not from whether SetFont was ever called.
    EXPECT_TRUE(m_tip.SetFont(&status));
    EXPECT_TRUE(m_tip.IsDefaultFont());

    // WM_SETFONT takes the font's description; WM_GETFONT gives the tip's font.
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&other));
    m_tip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    EXPECT_FALSE(m_tip.IsDefaultFont());
    EXPECT_STREQ(m_tip.GetLogFont().lfFaceName, "Courier New");
    HFONT hTipFont = reinterpret_cast<HFONT>(m_tip.SendMessage(WM_GETFONT));
    ASSERT_NE(hTipFont, nullptr);
    LOGFONT got = {};
    ::GetObjectA(hTipFont, sizeof(got), &got);
    EXPECT_EQ(got.lfHeight, other.lfHeight);
    // A handle that is no font gives the status font back.
    m_tip.SendMessage(WM_SETFONT, 0, TRUE);
    EXPECT_TRUE(m_tip.IsDefaultFont());
}

TEST_F(ToolTipTest, TipStaysOnItsMonitorAndGoesAboveTheToolAtTheBottom)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(
        ::GetMonitorInfoA(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &monitor));
    const CRect screen(monitor.rcMonitor);
    // The owner has no border, so its client area starts at (100, 300) and the tool added below
    // covers y 300 to 340 on the screen.
    m_owner.SetWindowPos(nullptr, 100, 300, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_tip.AddTool(&m_owner, 1, CRect(0, 0, 40, 40), "tip"));
    OXTOOLINFO info = {};
    ASSERT_TRUE(m_tip.HitTest(m_owner.GetSafeHwnd(), 5, 5, &info));
    const CRect text(0, 0, 100, 30);

    const CRect inside = m_tip.CalcTipPosition(CPoint(200, 200), &info, text);
    EXPECT_EQ(inside, CRect(200, 200, 300, 230));
    // Starting 10 pixels before the right edge, a tip 100 wide would pass it by 90, so it moves
    // left until its right side meets the edge.
    const CRect right = m_tip.CalcTipPosition(CPoint(screen.right - 10, 200), &info, text);
    EXPECT_EQ(right, CRect(screen.right - 100, 200, screen.right, 230));
    const CRect left = m_tip.CalcTipPosition(CPoint(screen.left - 50, 200), &info, text);
    EXPECT_EQ(left.left, screen.left);
    // From 10 pixels above the bottom a tip 30 high does not fit. It then ends at the tool's top,
    // 300, and so starts at 270, while x stays at 150.
    const CRect bottom = m_tip.CalcTipPosition(CPoint(150, screen.bottom - 10), &info, text);
    EXPECT_EQ(bottom, CRect(150, 300 - 30, 250, 300));
}

} // namespace
