// Drag scrolling under real OLE drags: the left button is pressed with real
// input and the system's drag loop runs; the drop source plays the user,
// moving the pointer into a window's scroll inset and letting go once what
// the test waits for has happened (each wait a condition with a time limit).
// Every window logs the drag messages and its scroll steps with their times,
// and the log is read after the drop: the first step comes after the scroll
// delay, the next ones at the interval, the steps stop at the end of the
// range, and a leave and an enter frame the scrolling.
#include "tests/support/gui/GuiTestSupport.h"
#include "toolkit/menus/OXCommandDragData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Longer than the drag loop's polling, so that a step per poll would show.
constexpr UINT kDelay = 400;
constexpr UINT kInterval = 150;
// GetTickCount may be read a tick apart by the target and by the window.
constexpr DWORD kTickSlack = 16;
constexpr DWORD kDragLimitMs = 20000;
constexpr int kItems = 14;
constexpr int kItemHeight = 16;
constexpr int kVisibleItems = 6;
constexpr UINT kStep = 0x10000; // a scroll step in the log (no window message)

struct Event
{
    UINT nMessage;
    DWORD dwTick;
    CPoint point; // for the drag messages
};

// The log and the answers that every target window shares: it asks to be
// scrolled, takes a drop as a copy, and notes what happened when.
class CDragLog
{
public:
    std::vector<Event> events;

    // Answers a drag message; FALSE for any other message.
    BOOL Answer(UINT message, LPARAM lParam, LRESULT& lResult)
    {
        if (message < WM_OXDRAGENTER || message > WM_OXDROPEX)
            return FALSE;
        auto* pRecord = reinterpret_cast<COXDragDropTargetRecord*>(lParam);
        events.push_back({message, ::GetTickCount(), pRecord->point});
        switch (message) {
        case WM_OXDRAGSCROLL:
            pRecord->result = static_cast<LRESULT>(DROPEFFECT_SCROLL);
            break;
        case WM_OXDRAGENTER:
        case WM_OXDRAGOVER:
            pRecord->result = DROPEFFECT_COPY;
            break;
        case WM_OXDROP:
            pRecord->result = TRUE;
            break;
        default:
            return FALSE; // leave and drop-ex: the framework's default
        }
        lResult = 1;
        return TRUE;
    }
    void Step() { events.push_back({kStep, ::GetTickCount(), CPoint(0, 0)}); }
    int Count(UINT nMessage, size_t nFrom = 0) const
    {
        int nCount = 0;
        for (size_t i = nFrom; i < events.size(); ++i)
            nCount += events[i].nMessage == nMessage ? 1 : 0;
        return nCount;
    }
    // Index just after the last event of the kind; 0 when none.
    size_t AfterLast(UINT nMessage) const
    {
        size_t nAfter = events.size();
        while (nAfter > 0 && events[nAfter - 1].nMessage != nMessage)
            --nAfter;
        return nAfter;
    }
    // Index of the first event of the kind at or after nFrom; the size when none.
    size_t Find(UINT nMessage, size_t nFrom = 0) const
    {
        while (nFrom < events.size() && events[nFrom].nMessage != nMessage)
            ++nFrom;
        return nFrom;
    }
};

// A list box that logs: the system's own control scrolls itself by its bars.
class CLoggingListBox : public CListBox
{
public:
    CDragLog log;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT lResult = 0;
        if (log.Answer(message, lParam, lResult))
            return lResult;
        if (message == WM_VSCROLL || message == WM_HSCROLL)
            log.Step();
        return CListBox::WindowProc(message, wParam, lParam);
    }
};

// A view with a vertical scroll range that moves a line per step, as a
// scroll view does; it tells whether its OnDragScroll was asked.
class CLoggingView : public CView
{
public:
    CDragLog log;
    int nDragScrollAsks = 0;

    void OnDraw(CDC*) override {}
    DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point) override
    {
        ++nDragScrollAsks;
        return CView::OnDragScroll(dwKeyState, point);
    }
    BOOL OnScroll(UINT nScrollCode, UINT, BOOL bDoScroll) override
    {
        const UINT nVert = HIBYTE(nScrollCode);
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        GetScrollInfo(SB_VERT, &info);
        const int nLast = info.nMax - static_cast<int>(info.nPage) + 1;
        int nPos = info.nPos;
        if (nVert == SB_LINEUP)
            nPos = std::max(info.nMin, nPos - 1);
        else if (nVert == SB_LINEDOWN)
            nPos = std::min(nLast, nPos + 1);
        if (nPos == info.nPos)
            return FALSE;
        if (bDoScroll) {
            log.Step();
            SetScrollPos(SB_VERT, nPos);
        }
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT lResult = 0;
        if (log.Answer(message, lParam, lResult))
            return lResult;
        return CView::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {} // owned by the test
};

// The user: each poll of the drag loop, the next step's action runs once its
// condition holds; the button's release ends the drag as a drop. A drag that
// outlives its time limit is cancelled.
class CScriptedUser : public COleDropSource
{
public:
    struct Step
    {
        std::function<bool()> condition;
        std::function<void()> action;
    };
    std::vector<Step> steps;
    size_t nDone = 0;
    bool bTimedOut = false;

    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override
    {
        if (::GetTickCount() - m_dwStart > kDragLimitMs) {
            bTimedOut = true;
            return DRAGDROP_S_CANCEL;
        }
        if (nDone < steps.size() && steps[nDone].condition()) {
            steps[nDone].action();
            ++nDone;
        }
        return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    }

private:
    DWORD m_dwStart = ::GetTickCount();
};

// The window the user presses the button over: as a program does, it starts
// the drag from its button-down message.
class CDragStartWnd : public CWnd
{
public:
    std::function<void()> startDrag;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN && startDrag) {
            const auto drag = std::move(startDrag);
            startDrag = nullptr;
            drag();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

enum class Edge
{
    Top,
    Bottom,
    Right
};

class DragScrollGuiTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    void SetUp() override
    {
        m_nDelay = COleDropTarget::nScrollDelay;
        m_nInterval = COleDropTarget::nScrollInterval;
        COleDropTarget::nScrollDelay = kDelay;
        COleDropTarget::nScrollInterval = kInterval;
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "Drag scroll",
                                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 400, 300,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        quivane::test::SendMouseAt(Screen(&m_host, CPoint(5, 5)), MOUSEEVENTF_LEFTUP);
        m_target.Revoke();
        m_host.DestroyWindow();
        quivane::test::PumpPending();
        COleDropTarget::nScrollDelay = m_nDelay;
        COleDropTarget::nScrollInterval = m_nInterval;
    }

    static CPoint Screen(CWnd* pWnd, CPoint client)
    {
        pWnd->ClientToScreen(&client);
        return client;
    }
    static CPoint NearEdge(CWnd* pWnd, Edge edge)
    {
        CRect rect;
        pWnd->GetClientRect(&rect);
        const CPoint center = rect.CenterPoint();
        switch (edge) {
        case Edge::Top:
            return CPoint(center.x, 3);
        case Edge::Bottom:
            return CPoint(center.x, rect.bottom - 3);
        case Edge::Right:
            return CPoint(rect.right - 3, center.y);
        }
        return center;
    }
    static int Bar(Edge edge) { return edge == Edge::Right ? SB_HORZ : SB_VERT; }
    // The position at the end of the range the edge scrolls towards.
    static int RangeEnd(CWnd* pWnd, Edge edge)
    {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(pWnd->m_hWnd, Bar(edge), &info);
        if (edge == Edge::Top)
            return info.nMin;
        return info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0);
    }

    CListBox* AddListBox(Edge edge)
    {
        const DWORD dwStyle =
            edge == Edge::Right ? LBS_MULTICOLUMN | WS_HSCROLL : WS_VSCROLL | LBS_NOINTEGRALHEIGHT;
        auto* pList = new CLoggingListBox;
        m_pListBox.reset(pList);
        EXPECT_TRUE(pList->Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | dwStyle,
                                  CRect(20, 20, 380, 20 + kVisibleItems * kItemHeight), &m_host,
                                  101));
        pList->SendMessage(LB_SETITEMHEIGHT, 0, kItemHeight);
        if (edge == Edge::Right)
            pList->SendMessage(LB_SETCOLUMNWIDTH, 120, 0);
        for (int i = 0; i < kItems * (edge == Edge::Right ? 4 : 1); ++i)
            pList->AddString(("Item " + std::to_string(i)).c_str());
        if (edge == Edge::Top)
            pList->SetTopIndex(kItems - 1);
        m_pLog = &pList->log;
        return pList;
    }

    CLoggingView* AddView()
    {
        m_pView = std::make_unique<CLoggingView>();
        EXPECT_TRUE(m_pView->Create(nullptr, "view", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                                    CRect(20, 20, 380, 200), &m_host, 102, nullptr));
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 15, 10, 0, 0};
        m_pView->SetScrollInfo(SB_VERT, &info);
        m_pLog = &m_pView->log;
        return m_pView.get();
    }

    // Presses the button over the host, runs a real drag that moves into
    // the window and on to the edge, and drops there once the scrolling has
    // ended; the drag's effect.
    DROPEFFECT DragToTheEdge(CWnd* pWnd, Edge edge)
    {
        EXPECT_TRUE(m_target.Register(pWnd));
        m_host.UpdateWindow();
        quivane::test::PumpPending();
        const int nEnd = RangeEnd(pWnd, edge);
        CScriptedUser user;
        CDragLog& log = *m_pLog;
        const CPoint ptInside = Screen(pWnd, CPoint(40, 40));
        const CPoint ptEdge = Screen(pWnd, NearEdge(pWnd, edge));
        // Rests at the edge until the window is at the end of its range and
        // back to an ordinary drag: entered again after its last step, and
        // polled a few times since.
        const auto backToOrdinary = [&] {
            const size_t nEnter = log.Find(WM_OXDRAGENTER, log.AfterLast(kStep));
            return pWnd->GetScrollPos(Bar(edge)) == nEnd && nEnter < log.events.size() &&
                   log.Count(WM_OXDRAGOVER, nEnter) >= 3;
        };
        user.steps = {
            {[] { return true; }, [&] { quivane::test::SendMouseAt(ptInside, 0); }},
            {[&] { return log.Count(WM_OXDRAGOVER) >= 2; },
             [&] { quivane::test::SendMouseAt(ptEdge, 0); }},
            {backToOrdinary, [&] { quivane::test::SendMouseAt(ptEdge, MOUSEEVENTF_LEFTUP); }},
        };
        bool bDragged = false;
        DROPEFFECT effect = DROPEFFECT_NONE;
        m_host.startDrag = [&] {
            COleDataSource* pData = PackCommandData("Open", 1, 100, 0, nullptr);
            effect = pData->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &user);
            delete pData;
            bDragged = true;
        };
        quivane::test::SendMouseAt(Screen(&m_host, CPoint(5, 5)), MOUSEEVENTF_LEFTDOWN);
        EXPECT_TRUE(quivane::test::PumpUntil([&] { return bDragged; }, kDragLimitMs + 1000));
        EXPECT_FALSE(user.bTimedOut) << "steps done: " << user.nDone;
        EXPECT_EQ(user.nDone, user.steps.size());
        return effect;
    }

    // What the log must show of a drag that scrolled the window from its
    // first step to the end of its range.
    void ExpectScrolledToTheEnd(CWnd* pWnd, Edge edge, int nSteps)
    {
        const std::vector<Event>& events = m_pLog->events;
        CRect rectInside;
        pWnd->GetClientRect(&rectInside);
        rectInside.DeflateRect(COleDropTarget::nScrollInset, COleDropTarget::nScrollInset);
        size_t nFirstAsk = 0; // the first scroll question in the inset
        while (nFirstAsk < events.size() && (events[nFirstAsk].nMessage != WM_OXDRAGSCROLL ||
                                             rectInside.PtInRect(events[nFirstAsk].point)))
            ++nFirstAsk;
        ASSERT_LT(nFirstAsk, events.size()) << "the drag never reached the edge";
        const size_t nFirstStep = m_pLog->Find(kStep);
        ASSERT_LT(nFirstStep, events.size()) << "the window never scrolled";
        EXPECT_EQ(m_pLog->Count(kStep), nSteps);
        EXPECT_EQ(pWnd->GetScrollPos(Bar(edge)), RangeEnd(pWnd, edge));

        // The feedback is dropped before the contents move.
        const size_t nLeave = m_pLog->Find(WM_OXDRAGLEAVE, nFirstAsk);
        EXPECT_LT(nLeave, nFirstStep);
        // The delay, then the interval: lower bounds only.
        EXPECT_GE(events[nFirstStep].dwTick - events[nFirstAsk].dwTick, kDelay);
        DWORD dwLastStep = events[nFirstStep].dwTick;
        for (size_t i = nFirstStep + 1; i < events.size(); ++i) {
            if (events[i].nMessage != kStep)
                continue;
            EXPECT_GE(events[i].dwTick - dwLastStep + kTickSlack, kInterval) << "step " << i;
            dwLastStep = events[i].dwTick;
        }
        // Stopped at the end: entered again, and no step after that.
        const size_t nEnterAgain = m_pLog->Find(WM_OXDRAGENTER, m_pLog->AfterLast(kStep));
        ASSERT_LT(nEnterAgain, events.size());
        EXPECT_GE(m_pLog->Count(WM_OXDRAGOVER, nEnterAgain), 3);
        EXPECT_LT(m_pLog->Find(WM_OXDROP, nEnterAgain), events.size());
    }

    CDragStartWnd m_host;
    std::unique_ptr<CLoggingListBox> m_pListBox;
    std::unique_ptr<CLoggingView> m_pView;
    CDragLog* m_pLog = nullptr;
    COXDragDropTarget m_target;
    UINT m_nDelay = 0;
    UINT m_nInterval = 0;
};

TEST_F(DragScrollGuiTest, WindowScrollsByItsBarsAfterTheDelayToTheEndOfItsRange)
{
    struct Case
    {
        const char* name;
        Edge edge;
    };
    const Case cases[] = {{"down", Edge::Bottom}, {"up", Edge::Top}, {"right", Edge::Right}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListBox* pList = AddListBox(c.edge);
        const int nSteps = std::abs(RangeEnd(pList, c.edge) - pList->GetScrollPos(Bar(c.edge)));
        ASSERT_GE(nSteps, 3) << "the list must have room to scroll";
        EXPECT_EQ(DragToTheEdge(pList, c.edge), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
        ExpectScrolledToTheEnd(pList, c.edge, nSteps);
        m_target.Revoke();
        pList->DestroyWindow();
    }
}

TEST_F(DragScrollGuiTest, ViewScrollsThroughItsOnDragScroll)
{
    CLoggingView* pView = AddView();
    const int nSteps = RangeEnd(pView, Edge::Bottom);
    EXPECT_EQ(DragToTheEdge(pView, Edge::Bottom), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    ExpectScrolledToTheEnd(pView, Edge::Bottom, nSteps);
    EXPECT_GT(pView->nDragScrollAsks, nSteps);
}

} // namespace
