// The tab view page: how a page classifies itself, the timer of control
// pages, and the scroll-bar protocol with and without a marked container.
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/toolkit/tabs/TabsTestSupport.h"
#include "toolkit/tabs/OX3DTabViewContainer.h"
#include "toolkit/tabs/OXTabViewPage.h"

namespace {

class CTimelineLikeView : public COXTabViewPage<CView>
{
public:
    void OnDraw(CDC*) override {}
};

using CListPage = COXTabViewPage<CListCtrl>;
using CListBoxPage = COXTabViewPage<CListBox>;
using CTreePage = COXTabViewPage<CTreeCtrl>;
using CEditPage = COXTabViewPage<CEdit>;

// A container that marks itself for the protocol, with one record per page.
class CMarkedContainer : public COXScrollPageContainer
{
public:
    BOOL CreateMarked(CWnd* pParent)
    {
        if (!CreateEx(0, nullptr, "marked", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), pParent,
                      50))
            return FALSE;
        MarkAsScrollPageContainer();
        m_scrollHorz.Create(SBS_HORZ | WS_CHILD, CRect(0, 280, 380, 300), this, 1);
        m_scrollVert.Create(SBS_VERT | WS_CHILD, CRect(380, 0, 400, 280), this, 2);
        return TRUE;
    }
    void AddPage(CWnd* pPage, BOOL bActive)
    {
        COXScrollPageRecord record;
        record.pPage = pPage;
        m_pages.push_back(record);
        if (bActive)
            m_nActivePage = static_cast<int>(m_pages.size()) - 1;
    }
    DWORD m_dwShownBars = 0xFFFFFFFF;
    void ShowScrollBars(DWORD dwBars) override
    {
        m_dwShownBars = dwBars;
        COXScrollPageContainer::ShowScrollBars(dwBars);
    }

protected:
    // What its bars report goes to the active page, whose bars they are; its
    // Page Up and Page Down keys scroll the page the same way, without
    // naming a bar.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_nActivePage < 0)
            return COXScrollPageContainer::WindowProc(message, wParam, lParam);
        CWnd* pPage = m_pages[static_cast<size_t>(m_nActivePage)].pPage;
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            return pPage->SendMessage(message, wParam, lParam);
        if (message == WM_KEYDOWN && (wParam == VK_NEXT || wParam == VK_PRIOR))
            return pPage->SendMessage(WM_VSCROLL, wParam == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0);
        return COXScrollPageContainer::WindowProc(message, wParam, lParam);
    }
};

constexpr int kBandHeight = 100;
constexpr COLORREF kEvenBand = RGB(200, 40, 40);
constexpr COLORREF kOddBand = RGB(40, 40, 200);

// A scroll view drawing bands of kBandHeight in two colours down its length.
class CBandsPage : public COXTabViewPage<CScrollView>
{
public:
    void OnDraw(CDC* pDC) override
    {
        const CSize total = GetTotalSize();
        for (int y = 0; y < total.cy; y += kBandHeight)
            pDC->FillSolidRect(0, y, total.cx, kBandHeight,
                               (y / kBandHeight) % 2 == 0 ? kEvenBand : kOddBand);
    }
};

struct KindCase
{
    const char* pszName;
    const CRuntimeClass* pClass;
    BOOL bControl;
    BOOL bEdit;
};

TEST(TabViewPageKind, PagesClassifyThemselvesByTheirBaseClass)
{
    const KindCase cases[] = {
        {"view", RUNTIME_CLASS(CView), FALSE, FALSE},
        {"list control", RUNTIME_CLASS(CListCtrl), TRUE, FALSE},
        {"list view", RUNTIME_CLASS(CListView), TRUE, FALSE},
        {"tree control", RUNTIME_CLASS(CTreeCtrl), TRUE, FALSE},
        {"tree view", RUNTIME_CLASS(CTreeView), TRUE, FALSE},
        {"list box", RUNTIME_CLASS(CListBox), TRUE, TRUE},
        {"edit", RUNTIME_CLASS(CEdit), TRUE, TRUE},
        {"plain window", RUNTIME_CLASS(CWnd), FALSE, FALSE},
    };
    for (const KindCase& c : cases) {
        const COXTabViewPageKind kind = OXClassifyTabViewPage(c.pClass);
        EXPECT_EQ(kind.bControlPage, c.bControl) << c.pszName;
        EXPECT_EQ(kind.bEditPage, c.bEdit) << c.pszName;
    }
}

class TabViewPageTest : public TabsTest
{
protected:
    template <class TPage> BOOL CreatePage(TPage& page, CWnd* pParent, DWORD dwStyle = 0)
    {
        return page.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(0, 0, 200, 150), pParent, 10);
    }
};

// Only control pages run the synchronisation timer, so the editor's
// timeline view never does.
TEST_F(TabViewPageTest, OnlyControlPagesStartTheirTimer)
{
    CTimelineLikeView* pView = new CTimelineLikeView; // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150),
                              m_pFrame, 11, nullptr));
    EXPECT_FALSE(pView->IsControlPage());
    EXPECT_EQ(pView->GetSyncTimerId(), kNoTabViewPageTimer);

    CListPage list;
    ASSERT_TRUE(CreatePage(list, m_pFrame, LVS_REPORT));
    EXPECT_TRUE(list.IsControlPage());
    EXPECT_FALSE(list.IsEditPage());
    EXPECT_EQ(list.GetSyncTimerId(), kTabViewPageTimerId);
    list.DestroyWindow();
    EXPECT_EQ(list.GetSyncTimerId(), kNoTabViewPageTimer) << "the timer goes with the window";

    CListBoxPage listBox;
    ASSERT_TRUE(CreatePage(listBox, m_pFrame));
    EXPECT_TRUE(listBox.IsEditPage());
    EXPECT_EQ(listBox.GetSyncTimerId(), kTabViewPageTimerId);
}

// The tab view container does not mark itself, so its pages keep their own
// scroll bars and every message takes the page's own way.
TEST_F(TabViewPageTest, InTheTabViewContainerAPageKeepsItsOwnBars)
{
    COX3DTabViewContainer container;
    ASSERT_TRUE(container.Create(WC_TABCONTROLA, nullptr, WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, 400, 300), m_pFrame, 20));
    auto* pView = new CTimelineLikeView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                              &container, 11, nullptr));
    ASSERT_TRUE(container.AppendPage(pView, "Timeline View", 0, WS_EX_CLIENTEDGE));
    EXPECT_EQ(COXScrollPageContainer::FromPage(pView, FALSE), nullptr);
    EXPECT_EQ(pView->GetScrollBarCtrl(SB_VERT), nullptr);
    EXPECT_EQ(pView->SendMessage(WM_TIMER, kTabViewPageTimerId), 0);
    // A size change reaches the view as usual.
    container.MoveWindow(0, 0, 300, 200);
    EXPECT_EQ(RectInParent(pView), container.GetPageRect());
}

TEST_F(TabViewPageTest, AMarkedContainerLendsItsBarsToItsActivePage)
{
    CMarkedContainer container;
    ASSERT_TRUE(container.CreateMarked(m_pFrame));
    CListPage active;
    CListPage other;
    ASSERT_TRUE(CreatePage(active, &container, LVS_REPORT));
    ASSERT_TRUE(CreatePage(other, &container, LVS_REPORT | WS_VSCROLL));
    container.AddPage(&other, FALSE);
    container.AddPage(&active, TRUE);

    EXPECT_EQ(COXScrollPageContainer::FromPage(&active, TRUE), &container);
    EXPECT_EQ(COXScrollPageContainer::FromPage(&other, TRUE), nullptr) << "not the active page";
    EXPECT_EQ(COXScrollPageContainer::FromPage(&other, FALSE), &container);
    EXPECT_EQ(active.GetScrollBarCtrl(SB_VERT), container.GetVertScrollBar());
    EXPECT_EQ(active.GetScrollBarCtrl(SB_HORZ), container.GetHorzScrollBar());
    int nIndex = -1;
    EXPECT_TRUE(container.FindPage(active.m_hWnd, &nIndex));
    EXPECT_EQ(nIndex, 1);
}

TEST_F(TabViewPageTest, TheMarkerAloneMakesNoContainer)
{
    CWnd impostor;
    ASSERT_TRUE(impostor.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100),
                                  m_pFrame, 30));
    ::SetWindowLongPtrA(impostor.m_hWnd, GWLP_USERDATA, kScrollPageContainerMarker);
    CListPage page;
    ASSERT_TRUE(CreatePage(page, &impostor, LVS_REPORT));
    EXPECT_EQ(COXScrollPageContainer::FromPage(&page, FALSE), nullptr);
    EXPECT_EQ(page.GetScrollBarCtrl(SB_VERT), nullptr);
}

// A page that is no control page hides the container's bars while it sizes
// and then lets the container decide from its scroll ranges.
TEST_F(TabViewPageTest, SizingAPlainPageDecidesTheContainersBars)
{
    CMarkedContainer container;
    ASSERT_TRUE(container.CreateMarked(m_pFrame));
    auto* pView = new CTimelineLikeView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150),
                              &container, 11, nullptr));
    container.AddPage(pView, TRUE);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 999, 100, 0, 0};
    pView->SetScrollInfo(SB_VERT, &info, FALSE);
    pView->MoveWindow(0, 0, 220, 160);
    EXPECT_EQ(container.m_dwShownBars, static_cast<DWORD>(WS_VSCROLL));
    EXPECT_TRUE(container.GetVertScrollBar()->IsWindowVisible());
    EXPECT_FALSE(container.GetHorzScrollBar()->IsWindowVisible());
    EXPECT_EQ(pView->GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u)
        << "the page's own bars are hidden";
}

// A control page's scroll state is copied into the container's bar.
TEST_F(TabViewPageTest, TheTimerCopiesTheScrollStateIntoTheContainer)
{
    CMarkedContainer container;
    ASSERT_TRUE(container.CreateMarked(m_pFrame));
    CTreePage tree;
    ASSERT_TRUE(CreatePage(tree, &container));
    container.AddPage(&tree, TRUE);
    for (int i = 0; i < 40; ++i)
        tree.InsertItem("item");
    container.UpdateScrollBarStates();
    tree.SendMessage(WM_TIMER, kTabViewPageTimerId);
    SCROLLINFO page = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    tree.ShowScrollBar(SB_VERT, TRUE);
    tree.GetScrollInfo(SB_VERT, &page, SIF_ALL);
    tree.ShowScrollBar(SB_VERT, FALSE);
    SCROLLINFO bar = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(container.GetVertScrollBar()->m_hWnd, SB_CTL, &bar);
    EXPECT_EQ(bar.nMax, page.nMax);
    EXPECT_EQ(bar.nPage, page.nPage);
    EXPECT_GT(bar.nMax, 0);
}

} // namespace

// A scroll view page uses its container's bars: clicks on the container's
// vertical bar scroll the view by its line and page, the bar's thumb follows
// and the view paints what lies at the new position.
TEST_F(TabViewPageTest, AScrollViewPageScrollsByItsContainersBars)
{
    CMarkedContainer container;
    ASSERT_TRUE(container.CreateMarked(m_pFrame));
    auto* pView = new CBandsPage; // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150),
                              &container, 11, nullptr));
    container.AddPage(pView, TRUE);
    ASSERT_EQ(pView->GetScrollBarCtrl(SB_VERT), container.GetVertScrollBar());
    pView->SetScrollSizes(MM_TEXT, CSize(200, 2000), CSize(0, kBandHeight), CSize(0, 20));
    container.ShowScrollBars(WS_VSCROLL);
    CScrollBar* pBar = container.GetVertScrollBar();
    CRect rectBar;
    pBar->GetClientRect(rectBar);
    const int x = rectBar.CenterPoint().x;
    const int nArrow = ::GetSystemMetrics(SM_CYVSCROLL);
    const struct
    {
        const char* name;
        CPoint ptClick; // in the bar's client coordinates
        int nExpected;  // the view's vertical position afterwards
    } steps[] = {
        {"down arrow", CPoint(x, rectBar.bottom - nArrow / 2), 20},
        {"below the thumb", CPoint(x, rectBar.bottom - nArrow * 2), 20 + kBandHeight},
        {"up arrow", CPoint(x, nArrow / 2), kBandHeight},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        quivane::test::ClickAt(pBar->m_hWnd, step.ptClick);
        EXPECT_TRUE(quivane::test::PumpUntil(
            [&] { return pView->GetScrollPosition().y == step.nExpected; }));
        EXPECT_EQ(pView->GetScrollPosition().y, step.nExpected);
        EXPECT_EQ(pBar->GetScrollPos(), step.nExpected);
    }
    // At 100 the view's top row is the second band's first.
    pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    {
        CClientDC dc(pView);
        EXPECT_EQ(dc.GetPixel(10, 0), kOddBand);
        EXPECT_EQ(dc.GetPixel(10, kBandHeight - 1), kOddBand);
        EXPECT_EQ(dc.GetPixel(10, kBandHeight), kEvenBand);
    }
    // A scroll code that names no bar (the container's Page Down key) moves
    // the view all the same: the page scrolls by the code whoever sent it.
    container.SetFocus();
    quivane::test::TapKey(VK_NEXT);
    EXPECT_TRUE(
        quivane::test::PumpUntil([&] { return pView->GetScrollPosition().y == 2 * kBandHeight; }));
    EXPECT_EQ(pView->GetScrollPosition().y, 2 * kBandHeight);
    EXPECT_EQ(pBar->GetScrollPos(), 2 * kBandHeight);
}
