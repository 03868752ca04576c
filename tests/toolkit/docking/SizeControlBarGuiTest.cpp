// The sizable bar on real frames: its sizes, its size reports, its caption
// buttons, its context commands, the skin part calls of its non-client area
// and the process-wide hook and auto-delete list.
#include "tests/toolkit/docking/DockingTestSupport.h"
#include "toolkit/docking/OXDockedBarReach.h"

namespace {

using SizeBarTest = DockingTest;

// CreateBar is called without a rectangle here, so the bar has to choose both its size and its
// place. The default of 500 x 150 serves for floating and horizontal docking, and is turned to 150
// x 500 for vertical docking.
TEST_F(SizeBarTest, DefaultRectangleTakesTheParentsLowerRightCorner)
{
    COXSizeControlBar bar;
    ASSERT_TRUE(bar.CreateBar(m_pFrame, "Output", 4001, WS_CHILD | CBRS_TOP | CBRS_GRIPPER));
    EXPECT_EQ(bar.m_FloatSize, CSize(500, 150));
    EXPECT_EQ(bar.m_HorzDockSize, CSize(500, 150));
    EXPECT_EQ(bar.m_VertDockSize, CSize(150, 500));
    // The bar ends at the parent's corner (1000, 600), which puts its left edge at 1000 - 500 =
    // 500 and its top at 600 - 150 = 450.
    EXPECT_EQ(RectInParent(&bar), CRect(500, 450, 1000, 600));
    EXPECT_NE(bar.GetStyle() & WS_CLIPCHILDREN, 0u);
    EXPECT_EQ(bar.GetBarStyle(), static_cast<DWORD>(CBRS_TOP | CBRS_GRIPPER));
    CString text;
    bar.GetWindowText(text);
    EXPECT_STREQ(text, "Output");
}

// CalcFixedLayout chooses among three stored sizes: the second argument picks the horizontal or
// vertical one while the bar is docked, and a floating bar answers with its floating size whatever
// that argument says. The three sizes differ in both dimensions, so a mix-up between them shows.
TEST_F(SizeBarTest, FixedLayoutReportsTheSizeOfTheCurrentPlace)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120));
    pBar->m_FloatSize = CSize(310, 210);
    pBar->m_HorzDockSize = CSize(320, 220);
    pBar->m_VertDockSize = CSize(130, 230);
    EXPECT_EQ(pBar->CalcFixedLayout(FALSE, TRUE), CSize(320, 220));
    EXPECT_EQ(pBar->CalcFixedLayout(TRUE, FALSE), CSize(130, 230));
    // Sizes read back from a damaged show are never reported smaller than
    // the caption, so the bar can still be seen and grabbed.
    pBar->m_VertDockSize = CSize(-40, 90);
    // Each dimension is limited on its own. The width of -40 is raised to the minimum thickness,
    // while the height of 90 is kept.
    EXPECT_EQ(pBar->CalcFixedLayout(FALSE, FALSE), CSize(OX_MIN_DOCKED_THICKNESS, 90));
    pBar->m_HorzDockSize = CSize(0, 0);
    // For a horizontal bar the width is the length and the height the thickness, so the two
    // minimums swap places compared with a vertical bar.
    EXPECT_EQ(pBar->CalcFixedLayout(FALSE, TRUE),
              CSize(OX_MIN_DOCKED_LENGTH, OX_MIN_DOCKED_THICKNESS));

    m_pFrame->FloatControlBar(pBar, CPoint(100, 100));
    EXPECT_EQ(pBar->CalcFixedLayout(FALSE, TRUE), CSize(310, 210));
    EXPECT_EQ(pBar->CalcFixedLayout(FALSE, FALSE), CSize(310, 210));
}

TEST_F(SizeBarTest, SizeReportsTellWhatChanged)
{
    CRecordingSizeBar bar;
    ASSERT_TRUE(bar.CreateBar(m_pFrame, "Log", 4002, WS_CHILD | CBRS_TOP, CRect(0, 0, 200, 100)));
    bar.SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_FALSE(bar.m_reports.empty());
    // The first report has no earlier one to compare with, so it names the floating state as
    // changed along with the size.
    EXPECT_EQ(bar.m_reports[0].nChanges, OX_BARCHANGE_SIZE | OX_BARCHANGE_FLOATING);
    EXPECT_EQ(bar.m_reports[0].cx, 200);
    EXPECT_TRUE(bar.m_reports[0].bFloating); // no dock bar yet

    bar.m_reports.clear();
    bar.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(bar.m_reports.empty()); // a move alone reports nothing

    bar.SetWindowPos(nullptr, 0, 0, 250, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(bar.m_reports.size(), 1u);
    // The bar was floating in the previous report too, so now the size flag stands alone.
    EXPECT_EQ(bar.m_reports[0].nChanges, OX_BARCHANGE_SIZE);
    EXPECT_EQ(bar.m_reports[0].cx, 250);

    bar.EnableDocking(CBRS_ALIGN_ANY);
    bar.m_reports.clear();
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    Layout();
    ASSERT_FALSE(bar.m_reports.empty());
    // Docking turns the floating state from true to false, and the first report after it must say
    // so. Layout may cause further reports, which is why the final state is read from the last
    // one.
    EXPECT_NE(bar.m_reports[0].nChanges & OX_BARCHANGE_FLOATING, 0u);
    EXPECT_FALSE(bar.m_reports.back().bFloating);
}

// Presses the left button at a client point and releases it at another.
void Click(CWnd* pWnd, CPoint down, CPoint up)
{
    // SendMessage runs the handlers directly, so neither the real pointer nor hit testing plays a
    // part. The move comes before the release because a button is disarmed by moving off it, not
    // by the release itself.
    pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    pWnd->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(up.x, up.y));
    pWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

// Pressing arms the button and takes the capture; what the release does depends on whether the
// button is still armed. The test first cancels a press by moving away, then completes one.
TEST_F(SizeBarTest, CloseButtonHidesOnlyWhenReleasedOnIt)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_LEFT, CSize(200, 300));
    Layout();
    const CPoint close = WindowToClient(pBar, pBar->GetCloseButtonRect());
    ASSERT_FALSE(pBar->GetCloseButtonRect().IsRectEmpty());
    // A docked bar's caption is client area, so the clicks arrive there.
    CRect window;
    pBar->GetWindowRect(&window);
    // WM_NCHITTEST carries screen coordinates, unlike the button messages, so the point is taken
    // from the window rectangle.
    EXPECT_EQ(pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 6, window.top + 6)),
              HTCLIENT);

    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(close.x, close.y));
    EXPECT_EQ(pBar->GetPressedCaptionButton(), OX_CAPTIONBUTTON_CLOSE);
    // With the capture the bar keeps receiving moves and the release even when the pointer has
    // left it.
    EXPECT_EQ(CWnd::GetCapture(), pBar);
    const CPoint away(close.x + 60, close.y + 60);
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(away.x, away.y));
    EXPECT_EQ(pBar->GetPressedCaptionButton(), -1); // moving off disarms it
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(away.x, away.y));
    Layout();
    EXPECT_TRUE(pBar->IsBarVisible());
    // A cancelled click has to give the capture back too, or the bar would go on swallowing mouse
    // input meant for other windows.
    EXPECT_NE(CWnd::GetCapture(), pBar);

    Click(pBar, close, close);
    Layout();
    EXPECT_FALSE(pBar->IsBarVisible());
    EXPECT_EQ(pBar->GetPressedCaptionButton(), -1);
}

// A double click on the caption floats a docked bar, and one on the floating bar docks it again.
// The bar must return to the right dock bar it came from, not just to some side.
TEST_F(SizeBarTest, DoubleClickFloatsAndDocksAgain)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_RIGHT, CSize(150, 300));
    Layout();
    const CPoint caption = WindowToClient(pBar, pBar->GetCaptionRect());
    pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(caption.x, caption.y));
    PumpPending();
    ASSERT_TRUE(pBar->IsFloating());
    // A floating bar's frame handles its own hit tests.
    CRect window;
    pBar->GetWindowRect(&window);
    // The expected value is whatever the system's default procedure answers for the same point, so
    // the test does not depend on a particular hit code.
    EXPECT_EQ(pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 1, window.top + 1)),
              ::DefWindowProcA(pBar->m_hWnd, WM_NCHITTEST, 0,
                               MAKELPARAM(window.left + 1, window.top + 1)));
    pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    PumpPending();
    EXPECT_FALSE(pBar->IsFloating());
    EXPECT_EQ(pBar->m_pDockBar, Right());
}

// A main window that switches tabbed docking on.
class CTabDockingFrame : public CFrameWnd
{
protected:
    LRESULT OnQueryTabDocking(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTabDockingFrame, CFrameWnd)
ON_MESSAGE(WM_OXQUERYTABDOCKING, OnQueryTabDocking)
END_MESSAGE_MAP()

TEST_F(SizeBarTest, TabDockingDragStartsAfterFourPixels)
{
    auto* pMain = new CTabDockingFrame; // deletes itself with its window
    ASSERT_TRUE(pMain->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
    // The bar itself is added to the fixture's frame. Only the application's main window is
    // swapped, which is enough for the answer of CTabDockingFrame to count.
    TestApp().m_pMainWnd = pMain;
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120));
    Layout();
    const CPoint start = WindowToClient(pBar, pBar->GetCaptionRect());
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    EXPECT_TRUE(pBar->m_bDragPending);
    // Three pixels right and three up make about 4.2 pixels on the diagonal, yet no drag starts:
    // the four pixels are measured along each axis separately.
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 3, start.y - 3));
    EXPECT_FALSE(pBar->m_bDragging);
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 4, start.y));
    // Reaching four pixels on one axis turns the pending drag into a real one, so the two flags
    // are not set together.
    EXPECT_TRUE(pBar->m_bDragging);
    EXPECT_FALSE(pBar->m_bDragPending);
    EXPECT_EQ(CWnd::GetCapture(), pBar);
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 40, start.y + 300));
    // The bar already floats during the move, before the button is released, once the pointer is
    // 300 pixels below the start.
    EXPECT_TRUE(pBar->IsFloating());
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x + 40, start.y + 300));
    EXPECT_FALSE(pBar->m_bDragging);
    EXPECT_NE(CWnd::GetCapture(), pBar);
    // The fixture's frame is made the main window again before pMain goes, because MFC posts a
    // quit message when the application's main window is destroyed.
    TestApp().m_pMainWnd = m_pFrame;
    pMain->DestroyWindow();
}

// Expanding gives a bar the space of its neighbours in the row, so a bar on its own has nothing to
// gain and its button must stay dead.
TEST_F(SizeBarTest, ExpandButtonNeedsAnotherBarInTheRow)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120));
    Layout();
    EXPECT_FALSE(pBar->CanExpand());
    const CPoint expand = WindowToClient(pBar, pBar->GetExpandButtonRect());
    Click(pBar, expand, expand);
    EXPECT_FALSE(pBar->IsExpanded());
    // The refused click must not leave the capture behind either.
    EXPECT_NE(CWnd::GetCapture(), pBar);

    CRecordingSizeBar* pOther = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120), TRUE);
    Layout();
    EXPECT_TRUE(pBar->CanExpand());
    // The neighbour's length is noted before expanding, since collapsing it overwrites
    // m_HorzDockSize and the second click has to bring this value back.
    const int nBefore = pOther->m_HorzDockSize.cx;
    Click(pBar, WindowToClient(pBar, pBar->GetExpandButtonRect()),
          WindowToClient(pBar, pBar->GetExpandButtonRect()));
    EXPECT_TRUE(pBar->IsExpanded());
    EXPECT_EQ(pOther->m_HorzDockSize.cx, OX_COLLAPSED_BAR_LENGTH);
    // The button's place is read again for the second click, as the layout has changed since the
    // first.
    Click(pBar, WindowToClient(pBar, pBar->GetExpandButtonRect()),
          WindowToClient(pBar, pBar->GetExpandButtonRect()));
    EXPECT_FALSE(pBar->IsExpanded());
    EXPECT_EQ(pOther->m_HorzDockSize.cx, nBefore);
}

// The command is a toggle. The first call clears the alignment bits and the second must restore
// the bottom and left sides chosen here, not all four, so the bar has to remember its former
// style.
TEST_F(SizeBarTest, AllowDockingTwiceRestoresTheDockStyle)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 120));
    pBar->EnableDocking(CBRS_ALIGN_BOTTOM | CBRS_ALIGN_LEFT);
    Layout();
    pBar->SendMessage(WM_COMMAND, ID_OXSIZEBAR_ALLOWDOCKING, 0);
    EXPECT_EQ(pBar->m_dwDockStyle & CBRS_ALIGN_ANY, 0u);
    EXPECT_TRUE(pBar->IsFloating()); // a docked bar floats when docking stops
    pBar->SendMessage(WM_COMMAND, ID_OXSIZEBAR_ALLOWDOCKING, 0);
    EXPECT_EQ(pBar->m_dwDockStyle & CBRS_ALIGN_ANY,
              static_cast<DWORD>(CBRS_ALIGN_BOTTOM | CBRS_ALIGN_LEFT));
}

// One menu entry, copied out so that it can still be compared after the menu is destroyed.
struct MenuItem
{
    UINT nID;
    std::string text;
    bool bChecked;
};

// Reads the entries by position, so the order of the commands is compared as well as their
// content.
std::vector<MenuItem> ReadMenu(HMENU hMenu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        // Room for 63 characters and the terminator; a longer text would be cut and then fail the
        // comparison.
        char text[64] = {};
        ::GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        const UINT state = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        // For an entry that opens a submenu, GetMenuItemID returns -1, which arrives here as the
        // largest UINT.
        items.push_back({::GetMenuItemID(hMenu, i), text, (state & MF_CHECKED) != 0});
    }
    return items;
}

TEST_F(SizeBarTest, ContextMenuListsTheDockingCommands)
{
    struct Case
    {
        UINT nStyle;
        BOOL bDisableDocking;
        std::vector<MenuItem> expected;
    };
    // Switching docking off removes the check mark but leaves the entry in the menu, so docking
    // can be switched on again. The MDI entry appears only with its style, ahead of the other two.
    const Case cases[] = {
        {OX_SIZEBAR_CONTEXTMENU,
         FALSE,
         {{ID_OXSIZEBAR_ALLOWDOCKING, "Allow docking", true}, {ID_OXSIZEBAR_HIDE, "Hide", false}}},
        {OX_SIZEBAR_CONTEXTMENU,
         TRUE,
         {{ID_OXSIZEBAR_ALLOWDOCKING, "Allow docking", false}, {ID_OXSIZEBAR_HIDE, "Hide", false}}},
        {OX_SIZEBAR_CONTEXTMENU | OX_SIZEBAR_FLOATASMDI,
         FALSE,
         {{ID_OXSIZEBAR_FLOATASMDI, "Float as MDI Window", false},
          {ID_OXSIZEBAR_ALLOWDOCKING, "Allow docking", true},
          {ID_OXSIZEBAR_HIDE, "Hide", false}}},
    };
    for (const Case& c : cases) {
        CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120), FALSE, c.nStyle);
        if (c.bDisableDocking)
            pBar->SendMessage(WM_COMMAND, ID_OXSIZEBAR_ALLOWDOCKING, 0);
        const HMENU hMenu = ::CreatePopupMenu();
        // The caller creates the menu and destroys it; the bar just appends its commands and
        // answers 1.
        EXPECT_EQ(pBar->SendMessage(WM_OXAPPENDBARMENU, 0, reinterpret_cast<LPARAM>(hMenu)), 1);
        const std::vector<MenuItem> items = ReadMenu(hMenu);
        ::DestroyMenu(hMenu);
        // This has to be an ASSERT: the loop below indexes both lists by the same number, and a
        // shorter expected list would be read past its end.
        ASSERT_EQ(items.size(), c.expected.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].nID, c.expected[i].nID);
            EXPECT_EQ(items[i].text, c.expected[i].text);
            EXPECT_EQ(items[i].bChecked, c.expected[i].bChecked) << items[i].text;
        }
    }
}

TEST_F(SizeBarTest, HideCommandHidesTheBar)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120));
    Layout();
    pBar->SendMessage(WM_COMMAND, ID_OXSIZEBAR_HIDE, 0);
    EXPECT_FALSE(pBar->IsBarVisible());
    // Hiding leaves the bar's window in existence, so ShowBar can bring it back without creating
    // it again.
    pBar->ShowBar(TRUE);
    Layout();
    EXPECT_TRUE(pBar->IsBarVisible());
}

// SetDragOffset carries the relative place of the press over to the floating width: 0.5 of 400
// gives 200. The result is then held between 5 and the width less 20, so 0.99 of 400, which is
// 396, becomes 380. For a width of 12 the right limit would be -8, and the left limit of 5 wins.
TEST_F(SizeBarTest, DragOffsetKeepsTheCursorInsideTheFloatingFrame)
{
    CRecordingSizeBar* pTop = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    CRecordingSizeBar* pLeft = AddBar(AFX_IDW_DOCKBAR_LEFT, CSize(100, 300));
    Layout();
    struct Case
    {
        CRecordingSizeBar* pBar;
        int nFloatWidth;
        double fraction; // where along the caption the press is
        int nExpectedX;
    };
    const Case cases[] = {
        {pTop, 400, 0.5, 200},  // the caption runs up the left edge
        {pTop, 400, 0.0, 5},    // pressed at the bottom: the left limit
        {pTop, 400, 1.0, 380},  // at the top: the right limit
        {pLeft, 400, 0.5, 200}, // the caption runs along the top
        {pLeft, 400, 0.99, 380},
        {pLeft, 12, 0.5, 5}, // too narrow for both limits: the left one holds
    };
    for (const Case& c : cases) {
        // Only the floating width is varied, as the horizontal offset is scaled to it.
        c.pBar->m_FloatSize.cx = c.nFloatWidth;
        CRect rect;
        c.pBar->GetWindowRect(&rect);
        c.pBar->ScreenToClient(&rect);
        const BOOL bTop = c.pBar == pTop;
        const int x =
            bTop ? rect.left + 2 : rect.left + static_cast<int>(rect.Width() * c.fraction);
        // The caption of a bar docked at the top is read from the bottom upwards, so the fraction
        // is taken off the lower edge: 0.0 is the bottom and 1.0 the top.
        const int y =
            bTop ? rect.bottom - static_cast<int>(rect.Height() * c.fraction) : rect.top + 2;
        c.pBar->SetDragOffset(x, y);
        // The tolerance of 2 takes up what is lost when the press point is cut to whole pixels and
        // scaled up again.
        EXPECT_NEAR(c.pBar->m_nDragOffsetX, c.nExpectedX, 2) << c.nFloatWidth << " " << c.fraction;
        EXPECT_EQ(c.pBar->m_nDragOffsetY, 10);
    }
    // A bar squeezed to nothing divides by nothing.
    pLeft->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pLeft->m_FloatSize.cx = 400;
    pLeft->SetDragOffset(0, 0);
    // With no length to relate the press to, the offset falls back to the left limit.
    EXPECT_EQ(pLeft->m_nDragOffsetX, 5);
}

// A bar counts as active while it or a window inside it has the focus. SetActive moves the focus
// itself; when the focus moves by other means, the state catches up once messages are pumped and
// the idle update runs.
TEST_F(SizeBarTest, ActiveStateFollowsTheFocus)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 120));
    CRecordingSizeBar* pSecond = AddBar(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 120), TRUE);
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                              pSecond->m_hWnd, nullptr));
    Layout();
    // The keyboard focus goes with the active window, so the frame is activated before the focus
    // is checked.
    m_pFrame->SetActiveWindow();

    pFirst->SetActive(TRUE, TRUE);
    EXPECT_TRUE(pFirst->IsActive());
    EXPECT_EQ(::GetFocus(), pFirst->m_hWnd);

    pSecond->SetActive(TRUE, TRUE);
    const HWND hFocus = ::GetFocus();
    // The bar may pass the focus on to a child, and the edit control is there to receive it, so
    // both outcomes are accepted.
    EXPECT_TRUE(hFocus == pSecond->m_hWnd || ::IsChild(pSecond->m_hWnd, hFocus));
    EXPECT_TRUE(pSecond->IsActive());
    EXPECT_FALSE(pFirst->IsActive());

    m_pane.SetFocus();
    PumpPending();
    EXPECT_FALSE(pSecond->IsActive()); // the idle update follows the focus
    edit.SetFocus();
    PumpPending();
    // The focus is in the edit control, not the bar's own window, and the bar must still count as
    // active.
    EXPECT_TRUE(pSecond->IsActive());
    edit.DestroyWindow();
}

// Each style flag must remove exactly its own drawing step: a bar without a caption still draws
// both buttons, and a bar without one button still draws the caption and the other button.
TEST_F(SizeBarTest, NonClientPaintGoesThroughTheSkinsDockbarPart)
{
    struct Case
    {
        UINT nStyle;
        int nCaptions;
        int nCloseButtons;
        int nExpandButtons;
    };
    const Case cases[] = {
        {0, 1, 1, 1},
        {OX_SIZEBAR_NOCAPTION, 0, 1, 1},
        {OX_SIZEBAR_NOCLOSEBUTTON, 1, 0, 1},
        {OX_SIZEBAR_NOEXPANDBUTTON, 1, 1, 0},
    };
    auto* pSkin = new CRecordingSkin; // the application owns it
    TestApp().AddSkin(pSkin);
    ASSERT_TRUE(TestApp().SetCurrentSkin("Recording"));
    for (const Case& c : cases) {
        CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120), FALSE, c.nStyle);
        Layout();
        EXPECT_GT(pSkin->Part()->Count("CalcClientRect"), 0);
        // Layout has already caused calls to the part, so the record is emptied and the counts
        // below belong to the single WM_NCPAINT sent next.
        pSkin->Part()->m_calls.clear();
        // A wParam of 1 asks for the whole non-client area, where a region handle would limit it.
        pBar->SendMessage(WM_NCPAINT, 1, 0);
        EXPECT_EQ(pSkin->Part()->Count("DrawNonClientArea"), 1);
        EXPECT_EQ(pSkin->Part()->Count("UpdateCaptionButtons"), 1);
        EXPECT_EQ(pSkin->Part()->Count("DrawCaption"), c.nCaptions);
        EXPECT_EQ(pSkin->Part()->Count("DrawCloseButton"), c.nCloseButtons);
        EXPECT_EQ(pSkin->Part()->Count("DrawExpandButton"), c.nExpandButtons);
    }
    // The dock bar paints its splitters and background through the same part.
    pSkin->Part()->m_calls.clear();
    Top()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(pSkin->Part()->Count("DrawSplitter"),
              static_cast<int>(Top()->m_arrSplitters.GetSize()));
    EXPECT_GE(pSkin->Part()->Count("EraseDockBarBackground"), 1);
    // The skin is set on the application, not on the fixture, so the test selects a different one
    // again before it ends.
    TestApp().SetCurrentSkin("Office XP");
}

TEST_F(SizeBarTest, MouseHookLivesWithTheBars)
{
    {
        // The bar lives in a block of its own, so its destructor has run by the time the hook is
        // checked for the second time.
        COXSizeControlBar bar;
        ASSERT_TRUE(bar.CreateBar(m_pFrame, "Bar", 4003, WS_CHILD, CRect(0, 0, 50, 50)));
        EXPECT_NE(g_hSizeBarMouseHook, nullptr);
    }
    EXPECT_EQ(g_hSizeBarMouseHook, nullptr);
}

// The hover hook serves every bar: another bar going leaves it in place, and
// the pointer leaving a bar still redraws its caption buttons without hover.
TEST_F(SizeBarTest, MouseHookStaysUntilTheLastBarGoes)
{
    CRecordingSizeBar* pKept = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 120));
    Layout();
    {
        // Creating and destroying a second bar must lower the count of users by one, not remove
        // the hook that pKept still needs.
        COXSizeControlBar other;
        ASSERT_TRUE(other.CreateBar(m_pFrame, "Other", 4005, WS_CHILD, CRect(0, 0, 50, 50)));
    }
    EXPECT_NE(g_hSizeBarMouseHook, nullptr);
    CRect rectBar;
    pKept->GetWindowRect(&rectBar);
    // The real pointer has to move here, as a mouse hook does not see messages that are merely
    // sent to a window.
    quivane::test::MoveMouseTo(rectBar.CenterPoint());
    // Hover needs the bar to be the topmost window under the pointer; if something else covers it,
    // the test stops here instead of failing later for an unclear reason.
    ASSERT_TRUE(quivane::test::PumpUntil(
        [&] { return ::WindowFromPoint(rectBar.CenterPoint()) == pKept->m_hWnd; }));
    quivane::test::PumpUntilQuiet();
    // The count is reset only after the queue has gone quiet, so drawing caused by the pointer's
    // arrival cannot pass for the redraw on leaving.
    pKept->m_nCloseButtonDraws = 0;
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);
    m_pFrame->ClientToScreen(&rectClient);
    // The lower right corner of the client area is far from a bar docked at the top, so the
    // pointer surely leaves it.
    quivane::test::MoveMouseTo(CPoint(rectClient.right - 10, rectClient.bottom - 10));
    EXPECT_TRUE(quivane::test::PumpUntil([&] { return pKept->m_nCloseButtonDraws > 0; }));
}

// A bar whose window refuses to be created once the sizable bar's own
// creation has run.
class CRefusedSizeBar : public COXSizeControlBar
{
protected:
    // The base class runs first, so whatever it sets up at creation is in place when -1 makes
    // Windows destroy the new window and the creation fail.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        COXSizeControlBar::OnCreate(lpcs);
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefusedSizeBar, COXSizeControlBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

// A bar whose creation failed holds no share of the hook: the hook stays
// while another bar lives and goes with it.
TEST_F(SizeBarTest, ABarThatFailsToBeCreatedHoldsNoShareOfTheMouseHook)
{
    // The checks below only mean something if no bar from elsewhere holds the hook at the start.
    ASSERT_EQ(g_hSizeBarMouseHook, nullptr);
    {
        COXSizeControlBar kept;
        ASSERT_TRUE(kept.CreateBar(m_pFrame, "Kept", 4005, WS_CHILD, CRect(0, 0, 50, 50)));
        {
            // The refused bar is destroyed while the kept one lives. If it gave back a share
            // twice, the hook would be gone right after this block; if it never gave it back, the
            // hook would outlive both bars.
            CRefusedSizeBar refused;
            EXPECT_FALSE(
                refused.CreateBar(m_pFrame, "Refused", 4006, WS_CHILD, CRect(0, 0, 50, 50)));
        }
        EXPECT_NE(g_hSizeBarMouseHook, nullptr) << "removed while a bar lives";
    }
    EXPECT_EQ(g_hSizeBarMouseHook, nullptr) << "kept for a bar that never was";
}

// Bars with the auto-delete style enter the list in their constructor, before they have a window,
// and are deleted through it. The test therefore must not delete them itself.
TEST_F(SizeBarTest, AutoDeleteBarsGoWithTheirFrame)
{
    auto* pBar = new COXSizeControlBar(OX_SIZEBAR_AUTODELETE);
    auto* pUncreated = new COXSizeControlBar(OX_SIZEBAR_AUTODELETE);
    ASSERT_NE(g_pAutoDeleteBars, nullptr);
    // Both bars are counted although neither has been created yet.
    EXPECT_EQ(g_pAutoDeleteBars->GetSize(), 2);
    ASSERT_TRUE(pBar->CreateBar(m_pFrame, "Auto", 4004, WS_CHILD, CRect(0, 0, 50, 50)));
    // The handle is copied because pBar is deleted by the call below and can no longer be asked
    // for it.
    const HWND hBar = pBar->m_hWnd;
    COXSizeControlBar::DestroyAutoDeleteBars(m_pFrame);
    EXPECT_FALSE(::IsWindow(hBar));
    // Both are deleted (one had no window at all) and the list goes with them.
    EXPECT_EQ(g_pAutoDeleteBars, nullptr);
    (void)pUncreated;
}

} // namespace
