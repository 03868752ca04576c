// The tab view container in a frame: pages inserted, created, activated and
// deleted; the page rectangle and the filler tab; the control ids of view
// pages; tab clicks, hit tests, the drag-over switch and the border.
#include "tests/toolkit/tabs/TabsTestSupport.h"
#include "toolkit/tabs/OX3DTabViewContainer.h"

namespace {

constexpr UINT kContainerId = 100;
// The style the editor's child frame gives its container.
constexpr DWORD kEditorStyle = WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | TCS_HOTTRACK | TCS_BOTTOM;

// The container member has no window until a test creates one, so every test starts with a create
// call. A test that picks its own skin does so before that call, which lets the first layout
// already use it.
class TabViewContainerTest : public TabsTest
{
protected:
    // The helpers that assert return void, because a failing ASSERT_TRUE returns from the function
    // it stands in.
    void CreateContainer(const CRect& rect = CRect(0, 0, 600, 400), DWORD dwStyle = kEditorStyle)
    {
        // The tab control's class name is what makes dwStyle count; created with a null class
        // name, the container takes its default style instead.
        ASSERT_TRUE(
            container.Create(WC_TABCONTROLA, nullptr, dwStyle, rect, m_pFrame, kContainerId));
    }
    // Appends n static pages "Page 0" ... and activates the last one.
    void AppendStaticPages(int n)
    {
        // Each append activates its page, so after n = 3 the active page is index 2 and the other
        // two are hidden.
        for (int i = 0; i < n; ++i) {
            CString strTitle;
            strTitle.Format("Page %d", i);
            ASSERT_TRUE(container.AppendPage(NewStaticPage(strTitle), strTitle));
        }
    }
    // The visible pages, by index.
    std::vector<int> VisiblePages() const
    {
        // IsWindowVisible also needs every ancestor to be visible, so the list is meaningful only
        // while the frame and the container are shown.
        std::vector<int> visible;
        // GetPageCount leaves the filler tab out, so each index here has a page behind it.
        for (int i = 0; i < container.GetPageCount(); ++i) {
            if (container.GetPage(i)->IsWindowVisible())
                visible.push_back(i);
        }
        return visible;
    }
    // The page rectangle as the control and the margins make it, before the
    // skin's part widens it.
    CRect ExpectedPageRect()
    {
        CRect rect;
        container.GetClientRect(&rect);
        // FALSE turns the window rectangle into the display area beside the tabs. The margins then
        // take 1 pixel from the left, top and right and 2 from the bottom: (4, 4, 596, 376)
        // becomes (5, 5, 595, 374).
        container.AdjustRect(FALSE, &rect);
        rect.DeflateRect(1, 1, 1, 2);
        return rect;
    }

    COX3DTabViewContainer container;
};

TEST_F(TabViewContainerTest, TheEditorsTwoPagesShowOneAtATime)
{
    CreateContainer();
    CWnd* pCommands = NewStaticPage("commands");
    CWnd* pTimeline = NewStaticPage("timeline");
    ASSERT_TRUE(container.AppendPage(pCommands, "Command View", -1, WS_EX_CLIENTEDGE, TRUE));
    ASSERT_TRUE(container.AppendPage(pTimeline, "Timeline View", 0, WS_EX_CLIENTEDGE, TRUE));
    EXPECT_EQ(container.GetItemText(0), "Command View");
    EXPECT_EQ(container.GetItemText(1), "Timeline View");
    EXPECT_EQ(container.GetPage(0), pCommands);
    EXPECT_EQ(container.GetPage(1), pTimeline);
    // An index past either end gives null, so callers can probe without checking the count first.
    EXPECT_EQ(container.GetPage(2), nullptr);
    EXPECT_EQ(container.GetPage(-1), nullptr);
    EXPECT_EQ(container.GetActivePage(), 1);
    EXPECT_EQ(container.GetCurSel(), 1);
    // The braces make a list that holds the value 1, meaning page 1 alone is visible; parentheses
    // would make a list of one zero.
    EXPECT_EQ(VisiblePages(), std::vector<int>{1});
    EXPECT_EQ(pCommands->GetParent(), &container);
    EXPECT_NE(pTimeline->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    // WS_TABSTOP on the page and WS_EX_CONTROLPARENT on the container work together: dialog
    // keyboard navigation enters a container's children only when the container has the latter.
    EXPECT_NE(pTimeline->GetStyle() & WS_TABSTOP, 0u);
    EXPECT_NE(container.GetExStyle() & WS_EX_CONTROLPARENT, 0u);

    ASSERT_TRUE(container.SetActivePage(0));
    EXPECT_EQ(VisiblePages(), std::vector<int>{0});
    EXPECT_EQ(container.GetCurSel(), 0);
    int nIndex = -1;
    // The search goes by window handle and finds hidden pages too: page 0 is the shown one at this
    // point.
    EXPECT_TRUE(container.FindPage(pTimeline->m_hWnd, &nIndex));
    EXPECT_EQ(nIndex, 1);
    // Failure is told by the return value; what nIndex holds afterwards is not part of the check.
    EXPECT_FALSE(container.FindPage(m_pFrame->m_hWnd, &nIndex));
}

TEST_F(TabViewContainerTest, InsertionChecksItsIndexAndKeepsTheActivePage)
{
    CreateContainer();
    AppendStaticPages(2);
    // The window is remembered rather than its index, since an insertion in front shifts the
    // index.
    CWnd* pActive = container.GetActivePageWnd();
    // With two pages, index 2 is the append position, so 3 is the first index that must be
    // refused.
    EXPECT_FALSE(container.InsertPage(3, NewStaticPage("x"), "x"));
    EXPECT_FALSE(container.InsertPage(-1, NewStaticPage("x"), "x"));
    EXPECT_FALSE(container.InsertPage(0, nullptr, "x"));
    // A CWnd object without a window is refused just as a null pointer is.
    CWnd noWindow;
    EXPECT_FALSE(container.InsertPage(0, &noWindow, "x"));
    // None of the refused calls may leave a tab or a page record behind.
    EXPECT_EQ(container.GetPageCount(), 2);

    // Inserted in front, not activated: the active page stays the shown one.
    CWnd* pFront = NewStaticPage("front");
    ASSERT_TRUE(container.InsertPage(0, pFront, "Front", -1, 0, FALSE));
    EXPECT_EQ(container.GetActivePageWnd(), pActive);
    // The active page was index 1 and the new page in front pushes it to 2. The page index and the
    // control's selection must move together, or the highlighted tab would not match the shown
    // page.
    EXPECT_EQ(container.GetActivePage(), 2);
    EXPECT_EQ(container.GetCurSel(), 2);
    EXPECT_FALSE(pFront->IsWindowVisible()) << "a page that is not active is hidden";
    EXPECT_EQ(VisiblePages(), std::vector<int>{2});
}

TEST_F(TabViewContainerTest, ThePageFillsTheDisplayAreaWidenedByTheSkin)
{
    CreateContainer();
    AppendStaticPages(2);
    // "Office XP" widens the sides without tabs (left, top, right) by 4.
    CRect expected = ExpectedPageRect();
    // The tabs are at the bottom, so that side stays. Together with the margins, a display area of
    // (4, 4, 596, 376) ends as a page of (1, 1, 599, 374).
    expected.InflateRect(4, 4, 4, 0);
    EXPECT_EQ(container.GetPageRect(), expected);
    // The stored rectangle and the page window's real position must agree; a layout that computed
    // the one without moving the other would fail here.
    EXPECT_EQ(RectInParent(container.GetActivePageWnd()), expected);
    CRect rectPage;
    EXPECT_TRUE(container.GetContainerPageRect(rectPage));
    EXPECT_EQ(rectPage, expected);

    container.MoveWindow(0, 0, 500, 300);
    // Computed afresh from the new client size; MoveWindow has already sent the size message when
    // it returns, so the page has been laid out by now.
    expected = ExpectedPageRect();
    expected.InflateRect(4, 4, 4, 0);
    EXPECT_EQ(RectInParent(container.GetActivePageWnd()), expected) << "follows the size";
}

TEST_F(TabViewContainerTest, TheSkinsPartIsAskedWithMargin4)
{
    // Selected before the container exists, so that the layouts made while pages are added are
    // recorded too.
    CSkinSelection skin("Recording");
    CreateContainer();
    AppendStaticPages(2);
    // At least one call is asked for, not an exact number, because how often the layout runs is no
    // promise. The margin, however, must be 4 in every call.
    EXPECT_GE(RecordingPart()->Count("AdjustPageRect", &container), 1);
    for (const PartCall& call : RecordingPart()->m_calls) {
        if (call.strName == "AdjustPageRect") {
            EXPECT_EQ(call.nMargin, 4);
        }
    }
    // No widening by 4 is expected here: the recording part leaves the rectangle as it receives
    // it.
    EXPECT_EQ(RectInParent(container.GetActivePageWnd()), ExpectedPageRect());
    container.RedrawWindow();
    EXPECT_GE(RecordingPart()->Count("DrawTabControl", &container), 1);
}

// One page whose tab leaves less than 50 pixels beside it gets the whole
// window and an empty filler tab; the filler goes once the tab fits, and
// further layouts leave the choice as it is.
TEST_F(TabViewContainerTest, ASingleWideTabGetsAFillerTab)
{
    // With the recording part the page rectangle is not widened, so the plain margins can be
    // checked as numbers below.
    CSkinSelection skin("Recording");
    CreateContainer(CRect(0, 0, 600, 300));
    ASSERT_TRUE(container.AppendPage(NewStaticPage("p"), "A rather long page title"));
    CRect rectTab;
    container.GetItemRect(0, &rectTab);
    // Leaves 40 pixels beside the tab, under the limit of 50: a tab 150 wide gives a window 190
    // wide.
    const int nNarrow = rectTab.Width() + 40;
    container.MoveWindow(0, 0, nNarrow, 300);
    EXPECT_TRUE(container.HasFillerTab());
    // The item count includes the filler and the page count does not, so code that walks pages
    // must not use the item count.
    EXPECT_EQ(container.GetItemCount(), 2);
    EXPECT_EQ(container.GetPageCount(), 1);
    EXPECT_EQ(container.GetItemText(1), "");
    // The tab strip is not subtracted, just the margins: 1 on the left, top and right, and 300 - 2
    // = 298 at the bottom.
    EXPECT_EQ(RectInParent(container.GetActivePageWnd()), CRect(1, 1, nNarrow - 1, 298));
    container.RecalcPageRect();
    container.RecalcPageRect();
    EXPECT_TRUE(container.HasFillerTab()) << "stable from one layout to the next";

    // A page appended now goes before the filler, which then goes.
    CWnd* pSecond = NewStaticPage("second");
    ASSERT_TRUE(container.AppendPage(pSecond, "Second"));
    // Index 1 was the filler's. The new page must take that place, since a page behind the filler
    // would have a tab index different from its page index.
    EXPECT_EQ(container.GetPage(1), pSecond);
    EXPECT_FALSE(container.HasFillerTab());
    // Still two tabs, but now both belong to pages.
    EXPECT_EQ(container.GetItemCount(), 2);
    // Back to a single page, so that the resize below depends on the width alone.
    ASSERT_TRUE(container.DeletePage(1, TRUE));

    container.MoveWindow(0, 0, 600, 300);
    EXPECT_FALSE(container.HasFillerTab());
    EXPECT_EQ(container.GetItemCount(), 1);
    EXPECT_EQ(RectInParent(container.GetActivePageWnd()), ExpectedPageRect());
}

// nActive and nDelete count before the deletion, nActiveAfter counts after it. In {3, 1, 1, 1, 2}
// the active index stays 1, yet the page found there is the one that was at 2.
struct DeleteCase
{
    int nPages;
    int nActive;
    int nDelete;
    int nActiveAfter;    // index, -1 none
    int nActiveOriginal; // the original index of the page then active, -1 none
};

class DeletePageTest : public TabViewContainerTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeletePageTest, TheActivePageFollowsTheDeletion)
{
    const DeleteCase& c = GetParam();
    CreateContainer();
    AppendStaticPages(c.nPages);
    // Taken before the deletion, so that an original index can still be turned into its page once
    // the others have moved.
    std::vector<CWnd*> pages;
    for (int i = 0; i < c.nPages; ++i)
        pages.push_back(container.GetPage(i));
    ASSERT_TRUE(container.SetActivePage(c.nActive));
    // The handle is copied first, because the page object may no longer be usable once its window
    // is destroyed.
    const HWND hDeleted = pages[static_cast<size_t>(c.nDelete)]->m_hWnd;

    ASSERT_TRUE(container.DeletePage(c.nDelete, TRUE));
    EXPECT_FALSE(::IsWindow(hDeleted));
    EXPECT_EQ(container.GetPageCount(), c.nPages - 1);
    EXPECT_EQ(container.GetActivePage(), c.nActiveAfter);
    EXPECT_EQ(container.GetCurSel(), c.nActiveAfter);
    if (c.nActiveOriginal >= 0) {
        EXPECT_EQ(container.GetActivePageWnd(), pages[static_cast<size_t>(c.nActiveOriginal)]);
        // The selection, the active page and the visible page are three separate states; a page
        // that became active but was not shown would be caught here.
        EXPECT_EQ(VisiblePages(), std::vector<int>{c.nActiveAfter});
    } else {
        EXPECT_EQ(container.GetActivePageWnd(), nullptr);
    }
}

// Deleting the active page shows the one that takes over its index; if none follows, the first
// page is shown, not the left neighbour. Deleting an inactive page keeps the shown page, whose
// index drops by one only if the deleted page was in front of it.
INSTANTIATE_TEST_SUITE_P(Cases, DeletePageTest,
                         ::testing::Values(DeleteCase{3, 2, 2, 0, 0},   // last: back to the first
                                           DeleteCase{3, 1, 1, 1, 2},   // the next one moves down
                                           DeleteCase{1, 0, 0, -1, -1}, // the only page: none
                                           DeleteCase{3, 2, 0, 1, 2},   // before the active one
                                           DeleteCase{3, 0, 2, 0, 0})); // after the active one

TEST_F(TabViewContainerTest, DeletingLeavesOutsideIndicesAndKeepsUndestroyedPages)
{
    CreateContainer();
    AppendStaticPages(2);
    EXPECT_FALSE(container.DeletePage(2, TRUE));
    EXPECT_FALSE(container.DeletePage(-1, TRUE));
    // The overload that takes a window refuses one that is not among the pages, and so does not
    // destroy the frame.
    EXPECT_FALSE(container.DeletePage(m_pFrame, TRUE));
    CWnd* pKept = container.GetPage(0);
    // FALSE takes the page out of the container but leaves its window alive for the caller.
    ASSERT_TRUE(container.DeletePage(pKept, FALSE));
    EXPECT_TRUE(::IsWindow(pKept->m_hWnd));
    EXPECT_EQ(container.GetPageCount(), 1);
}

TEST_F(TabViewContainerTest, AnOutsideIndexLeavesNoActivePage)
{
    CreateContainer();
    AppendStaticPages(2);
    // A failing call still has an effect: it hides the shown page and leaves none active. Callers
    // that want to keep the page must check the index first.
    EXPECT_FALSE(container.SetActivePage(5));
    EXPECT_EQ(container.GetActivePage(), -1);
    EXPECT_EQ(container.GetActivePageWnd(), nullptr);
    EXPECT_TRUE(VisiblePages().empty());
    EXPECT_TRUE(container.SetActivePage(0));
    EXPECT_EQ(VisiblePages(), std::vector<int>{0});
}

TEST_F(TabViewContainerTest, APageDestroyedElsewhereLosesItsTab)
{
    CreateContainer();
    AppendStaticPages(3);
    // The last page appended is the active one, so the first destruction hits an inactive page and
    // the second the active one.
    CWnd* pLast = container.GetPage(2);
    // The window is destroyed directly, without DeletePage; the container has to drop the tab and
    // the page record by itself, or it would keep a page whose window is gone.
    container.GetPage(0)->DestroyWindow();
    EXPECT_EQ(container.GetPageCount(), 2);
    EXPECT_EQ(container.GetItemText(0), "Page 1");
    EXPECT_EQ(container.GetActivePageWnd(), pLast);
    pLast->DestroyWindow();
    EXPECT_EQ(container.GetPageCount(), 1);
    // The destroyed page was active and last, so the rule of DeletePage applies here too: back to
    // the first page.
    EXPECT_EQ(container.GetActivePage(), 0);
    EXPECT_EQ(container.GetItemText(0), "Page 1");
}

TEST_F(TabViewContainerTest, ViewPagesTakeTheirIdsFromThePool)
{
    CreateContainer();
    CCreateContext context;
    ASSERT_TRUE(container.AppendViewPage(RUNTIME_CLASS(CTestView), &context, "One"));
    ASSERT_TRUE(container.AppendViewPage(RUNTIME_CLASS(CTestView), &context, "Two"));
    EXPECT_EQ(container.GetPage(0)->GetDlgCtrlID(), 1);
    EXPECT_EQ(container.GetPage(1)->GetDlgCtrlID(), 2);
    // Frees id 1 and moves "Two" to index 0. "Three" then takes id 1 at index 1, and "Four" takes
    // id 3 at index 2, as 2 is still in use.
    ASSERT_TRUE(container.DeletePage(0, TRUE));
    ASSERT_TRUE(container.AppendViewPage(RUNTIME_CLASS(CTestView), nullptr, "Three"));
    ASSERT_TRUE(container.AppendViewPage(RUNTIME_CLASS(CTestView), nullptr, "Four"));
    EXPECT_EQ(container.GetPage(1)->GetDlgCtrlID(), 1) << "the freed id comes back";
    EXPECT_EQ(container.GetPage(2)->GetDlgCtrlID(), 3) << "then the counter goes on";
}

TEST_F(TabViewContainerTest, AViewPageIsUpdatedAndBecomesTheActiveView)
{
    CreateContainer();
    ASSERT_TRUE(container.AppendViewPage(RUNTIME_CLASS(CTestView), nullptr, "View"));
    auto* pView = dynamic_cast<CTestView*>(container.GetPage(0));
    ASSERT_NE(pView, nullptr);
    // Exactly one initial update: none would leave the view without its first setup, and a second
    // would repeat it.
    EXPECT_EQ(pView->m_nInitialUpdates, 1);
    EXPECT_EQ(pView->GetParent(), &container);
    EXPECT_EQ(m_pFrame->GetActiveView(), pView);
    // A page that is no view clears the frame's active view.
    ASSERT_TRUE(container.AppendPage(NewStaticPage("s"), "Static"));
    EXPECT_EQ(m_pFrame->GetActiveView(), nullptr);
    ASSERT_TRUE(container.SetActivePage(0));
    EXPECT_EQ(m_pFrame->GetActiveView(), pView);
    // The view is not the frame's active view by chance: it was made so just above, so this
    // deletion would leave a dangling pointer if the frame were not told.
    ASSERT_TRUE(container.DeletePage(0, TRUE));
    EXPECT_EQ(m_pFrame->GetActiveView(), nullptr) << "no pointer to the destroyed view is kept";
}

TEST_F(TabViewContainerTest, APageHoldingViewsGivesTheFrameItsShownView)
{
    CreateContainer();
    ASSERT_TRUE(container.AppendViewPage(RUNTIME_CLASS(CTestView), nullptr, "View"));
    CWnd* pHolder = NewStaticPage("holder");
    CCreateContext context;
    // Created with new, as a CView deletes itself when its window is destroyed.
    auto* pHidden = new CTestView;
    auto* pShown = new CTestView;
    // Created without WS_VISIBLE, so the holder has two views and just one of them is a right
    // answer.
    ASSERT_TRUE(
        pHidden->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), pHolder, 1, &context));
    ASSERT_TRUE(pShown->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), pHolder,
                               2, &context));
    ASSERT_TRUE(container.AppendPage(pHolder, "Holder"));
    ASSERT_TRUE(container.SetActivePage(1));
    EXPECT_EQ(m_pFrame->GetActiveView(), pShown) << "the shown view inside the page";
    ASSERT_TRUE(container.SetActivePage(0));
    EXPECT_EQ(m_pFrame->GetActiveView(), container.GetPage(0));
}

TEST_F(TabViewContainerTest, AddViewPageRefusesBadArgumentsAndCreatesNothing)
{
    CreateContainer();
    // An empty container accepts index 0 alone.
    EXPECT_FALSE(container.AddViewPage(1, RUNTIME_CLASS(CTestView), nullptr, "x"));
    EXPECT_FALSE(container.AddViewPage(0, nullptr, nullptr, "x"));
    // CObject has a runtime class but is no window, so the class must be checked before an object
    // is created from it.
    EXPECT_FALSE(container.AddViewPage(0, RUNTIME_CLASS(CObject), nullptr, "x"));
    EXPECT_EQ(container.GetPageCount(), 0);
    // Looks for a child window directly, since a view created and then not inserted would not show
    // in the page count.
    EXPECT_EQ(::GetWindow(container.m_hWnd, GW_CHILD), nullptr);
    // The id is taken only after the arguments are accepted; otherwise a refused call would leave
    // a gap in the numbering.
    EXPECT_EQ(container.GetNextPageId(), 1u) << "no id was used up";
}

TEST_F(TabViewContainerTest, DestroyingTheContainerDestroysEveryPage)
{
    CreateContainer();
    AppendStaticPages(3);
    // Handles are kept instead of page pointers, since they can still be tested after the windows
    // are gone.
    std::vector<HWND> handles;
    for (int i = 0; i < 3; ++i)
        handles.push_back(container.GetPage(i)->m_hWnd);
    container.DestroyWindow();
    for (HWND h : handles)
        EXPECT_FALSE(::IsWindow(h));
}

TEST_F(TabViewContainerTest, AClickOnATabShowsItsPage)
{
    CreateContainer(CRect(0, 0, 600, 400), WS_CHILD | WS_VISIBLE | TCS_BOTTOM);
    AppendStaticPages(3);
    ASSERT_TRUE(container.SetActivePage(0));
    CRect rectTab;
    ASSERT_TRUE(container.GetItemRect(2, &rectTab));
    TCHITTESTINFO hit = {};
    // GetItemRect answers in client coordinates, which both HitTest and the mouse messages below
    // expect, so no conversion is needed.
    hit.pt = rectTab.CenterPoint();
    EXPECT_EQ(container.HitTest(&hit), 2);
    const LPARAM lPoint = MAKELPARAM(hit.pt.x, hit.pt.y);
    // Sent straight to the control, so the real pointer stays where it is and the page has changed
    // when the calls return.
    container.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    container.SendMessage(WM_LBUTTONUP, 0, lPoint);
    EXPECT_EQ(container.GetActivePage(), 2);
    EXPECT_EQ(VisiblePages(), std::vector<int>{2});
}

TEST_F(TabViewContainerTest, TheFocusFollowsTheShownPage)
{
    CreateContainer();
    CWnd* pFirst = NewEditPage();
    CWnd* pSecond = NewEditPage();
    ASSERT_TRUE(container.AppendPage(pFirst, "First"));
    // Not activated, so "First" is still the shown page when the container receives the focus.
    ASSERT_TRUE(container.AppendPage(pSecond, "Second", -1, 0, FALSE));
    m_pFrame->SetActiveWindow();
    container.SetFocus();
    EXPECT_EQ(::GetFocus(), pFirst->m_hWnd) << "the container hands its focus to the page";
    ASSERT_TRUE(container.SetActivePage(1));
    // The focus was inside the page being hidden, so it has to move along; otherwise typing would
    // go to an invisible window.
    EXPECT_EQ(::GetFocus(), pSecond->m_hWnd);
}

TEST_F(TabViewContainerTest, DraggingOverATabShowsItsPage)
{
    CreateContainer();
    AppendStaticPages(3);
    ASSERT_TRUE(container.SetActivePage(0));
    CRect rectTab;
    ASSERT_TRUE(container.GetItemRect(1, &rectTab));
    COX3DTabViewDropTarget target;
    // The answer is DROPEFFECT_NONE although the page is switched: hovering serves to open a page,
    // not to drop on the tab.
    EXPECT_EQ(target.OnDragEnter(&container, nullptr, 0, rectTab.CenterPoint()), DROPEFFECT_NONE);
    EXPECT_EQ(container.GetActivePage(), 1);
    EXPECT_EQ(target.GetHoveredTab(), 1);
    // Over the same tab nothing changes, even when another page is shown meanwhile.
    ASSERT_TRUE(container.SetActivePage(2));
    // The target remembers tab 1 as hovered and switches only when the hovered tab changes, so
    // page 2 stays.
    target.OnDragOver(&container, nullptr, 0, rectTab.CenterPoint());
    EXPECT_EQ(container.GetActivePage(), 2);
    // Leaving resets the remembered tab to -1, which makes the next move over tab 1 count as new
    // and switch again.
    target.OnDragLeave(&container);
    EXPECT_EQ(target.GetHoveredTab(), -1);
    target.OnDragOver(&container, nullptr, 0, rectTab.CenterPoint());
    EXPECT_EQ(container.GetActivePage(), 1);
    // Over the page area no tab is hit.
    target.OnDragOver(&container, nullptr, 0, container.GetPageRect().CenterPoint());
    EXPECT_EQ(container.GetActivePage(), 1);
}

TEST_F(TabViewContainerTest, ACreatedContainerWithAnyOtherClassGetsTheDefaultStyle)
{
    ASSERT_TRUE(container.Create(nullptr, "Pages", WS_CHILD, CRect(0, 0, 300, 200), m_pFrame,
                                 kContainerId));
    // Compared through a mask, so further bits in the control's style do not matter. TCS_BUTTONS
    // lies outside the mask and needs its own check.
    EXPECT_EQ(container.GetStyle() & 0x50008242u, 0x50008242u) << "the given style is not used";
    EXPECT_EQ(container.GetStyle() & TCS_BUTTONS, 0u);
    CString strText;
    container.GetWindowText(strText);
    EXPECT_EQ(strText, "Pages");
    char szClass[32] = {};
    ::GetClassNameA(container.m_hWnd, szClass, sizeof(szClass));
    EXPECT_STREQ(szClass, "SysTabControl32");
    // WM_GETFONT returns null for a control that was given no font, so this shows that the
    // container sets one while it is created.
    EXPECT_EQ(container.SendMessage(WM_GETFONT),
              reinterpret_cast<LRESULT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

TEST_F(TabViewContainerTest, AClientEdgeIsDrawnAsA3DFrame)
{
    CreateContainer(CRect(0, 0, 300, 200));
    // SWP_FRAMECHANGED makes the window work out its border again; without it the client area
    // would keep its old size.
    container.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    AppendStaticPages(1);
    CRect rectClient;
    container.GetClientRect(&rectClient);
    // An unchanged width of 300 means there is no border to paint, and the pixels below would be
    // client pixels.
    if (rectClient.Width() == 300)
        GTEST_SKIP() << "this tab control keeps no room for a client edge";
    // RDW_FRAME includes the border in the repaint and RDW_UPDATENOW finishes it before the pixels
    // are read.
    container.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    // A window DC counts from the window's corner, border included: column 0 is the left edge, 299
    // the right edge of 300, and 298 the one inside it. Row 100 is halfway down, clear of the
    // corners.
    HDC hDC = ::GetWindowDC(container.m_hWnd);
    const COLORREF clrTopLeft = ::GetPixel(hDC, 0, 100);
    const COLORREF clrBottomRight = ::GetPixel(hDC, 299, 100);
    const COLORREF clrInner = ::GetPixel(hDC, 298, 100);
    ::ReleaseDC(container.m_hWnd, hDC);
    EXPECT_EQ(clrTopLeft, ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(clrBottomRight, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(clrInner, ::GetSysColor(COLOR_BTNFACE)) << "the whole border is filled";
}

} // namespace
