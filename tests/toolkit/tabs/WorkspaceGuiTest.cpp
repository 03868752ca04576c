// The MDI tab workspace on a real MDI frame: one tab per child with its
// title and icon, renames within a refresh, mouse clicks and double clicks
// on the tabs, children closed and hidden, the client placed in the strip,
// the host beside another subclass of the client, and no objects left
// behind by many children opened and closed.
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/toolkit/docking/ObjectCounts.h"
#include "tests/toolkit/tabs/TabsTestSupport.h"
#include "toolkit/docking/OXMDIChildWndSizeDock.h"
#include "toolkit/docking/OXSizeControlBar.h"
#include "toolkit/tabs/OXMDIClientTabHost.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A refresh runs every 500 ms: twice that is the most a change may take.
constexpr DWORD kOneRefreshMs = 1000;
// The default limit, four refresh periods, for waits that do not check how quickly a change shows.
constexpr DWORD kWaitMs = 2000;

class CWorkspaceDocument : public CDocument
{
};

// The frame creates this view from its runtime class through a create context, which is why it has
// to be dynamically creatable.
class CWorkspaceView : public CView
{
    DECLARE_DYNCREATE(CWorkspaceView)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CWorkspaceView, CView)

class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        m_pFrame = new CMDIFrameWnd; // deletes itself with its window
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "Workspace", WS_OVERLAPPEDWINDOW, CRect(10, 10, 810, 610)));
        TestApp().m_pMainWnd = m_pFrame;
        m_pFrame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        // Created unattached; a test that needs the host attaches it itself, with its own tab
        // styles.
        m_pHost = std::make_unique<COXMDIClientTabHost>();
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        TestApp().m_pMainWnd = nullptr;
        // Destroying the main window can leave WM_QUIT in the queue; Pump drops it before the next
        // test starts to wait.
        Pump();
        // The host goes last, so that messages sent while the frame and its client are destroyed
        // still find a living object.
        m_pHost.reset();
    }

    COXTabWorkspace& Strip() { return m_pHost->GetTabWorkspace(); }
    bool Wait(const std::function<bool()>& condition, DWORD dwMs = kWaitMs)
    {
        return quivane::test::PumpUntil(condition, dwMs);
    }
    bool WaitForTabs(int nCount)
    {
        // Waits for exactly this count, so it serves for tabs that come as well as for tabs that
        // go, down to 0.
        return Wait([&] { return Strip().GetTabCount() == nCount; });
    }
    // Gives null when the window cannot be created. The child is visible and becomes the active
    // one, which the tests rely on when they check the selection.
    CMDIChildWnd* NewChild(LPCTSTR lpszTitle, HICON hIcon = nullptr)
    {
        auto* pChild = new CMDIChildWnd; // deletes itself with its window
        if (!pChild->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                            CFrameWnd::rectDefault, m_pFrame))
            return nullptr;
        if (hIcon != nullptr)
            pChild->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
        return pChild;
    }
    // The text as the control holds it, with any doubled '&' still doubled.
    std::string TabText(int nTab) { return static_cast<LPCSTR>(Strip().GetItemText(nTab)); }
    int TabImage(int nTab)
    {
        TCITEMA item = {};
        item.mask = TCIF_IMAGE;
        Strip().GetItem(nTab, &item);
        return item.iImage;
    }
    // Item rectangles are in the strip's client coordinates, while mouse input and WindowFromPoint
    // want screen points.
    CPoint TabCentreOnScreen(int nTab)
    {
        CRect rect;
        Strip().GetItemRect(nTab, &rect);
        Strip().ClientToScreen(&rect);
        return rect.CenterPoint();
    }
    // Sends real mouse input, which goes to whatever window is on top at the point. All events go
    // out in one SendInput call, so no other input gets between the presses of a double click.
    static void Click(CPoint ptScreen, int nClicks)
    {
        std::vector<INPUT> inputs;
        const auto add = [&](DWORD dwFlags) {
            INPUT input = {};
            input.type = INPUT_MOUSE;
            // Absolute mouse coordinates run from 0 to 65535 across the primary screen. At a width
            // of 1920, x = 960 gives 960 * 65535 / 1919 = 32784, and the last pixel, 1919, gives
            // 65535.
            input.mi.dx = ptScreen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
            input.mi.dy = ptScreen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
            input.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
            inputs.push_back(input);
        };
        // A plain move first, so the pointer is over the target before the button goes down; two
        // clicks make five events.
        add(0);
        for (int i = 0; i < nClicks; ++i) {
            add(MOUSEEVENTF_LEFTDOWN);
            add(MOUSEEVENTF_LEFTUP);
        }
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }
    // Null when no child is active; the maximized state is written only if the caller passes a
    // place for it.
    HWND Active(BOOL* pbMaximized = nullptr)
    {
        CMDIChildWnd* pChild = m_pFrame->MDIGetActive(pbMaximized);
        return pChild != nullptr ? pChild->m_hWnd : nullptr;
    }

    CMDIFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<COXMDIClientTabHost> m_pHost;
};

TEST_F(WorkspaceTest, ThreeChildrenGiveThreeTabsInTheirOrderWithTitlesAndIcons)
{
    ASSERT_TRUE(m_pHost->Attach(m_pFrame, TCS_HOTTRACK));
    // Three different icons, so that each tab needs an image of its own and the image count below
    // must be 3.
    const HICON icons[] = {::LoadIconA(nullptr, IDI_APPLICATION), ::LoadIconA(nullptr, IDI_WARNING),
                           ::LoadIconA(nullptr, IDI_ERROR)};
    const char* titles[] = {"Alpha", "Beta", "Gamma & Delta"};
    std::vector<CMDIChildWnd*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(NewChild(titles[i], icons[i]));
        ASSERT_NE(children.back(), nullptr);
        // Each new child gets its tab at the end within a refresh.
        ASSERT_TRUE(WaitForTabs(i + 1));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Strip().GetTabWindow(i)->m_hWnd, children[i]->m_hWnd);
        // A tab made from a title takes the text as read.
        EXPECT_EQ(TabText(i), titles[i]);
        const int nImage = TabImage(i);
        ASSERT_GE(nImage, 0);
        ASSERT_LT(nImage, static_cast<int>(Strip().m_arrImage.size()));
        // The tab's image index also indexes m_arrImage, so the icon found there has to be the
        // child's own.
        EXPECT_EQ(Strip().m_arrImage[static_cast<size_t>(nImage)],
                  COXTabWorkspace::GetChildIcon(children[i]->m_hWnd));
    }
    EXPECT_EQ(Strip().GetImageList().GetImageCount(), 3);
    // The child created last is active, so its tab is the selected one.
    EXPECT_EQ(Strip().GetCurSel(), 2);

    // The client lies in the strip, below the tabs.
    CRect strip;
    Strip().GetWindowRect(&strip);
    CRect client;
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, &client);
    CRect tab;
    Strip().GetItemRect(0, &tab);
    Strip().ClientToScreen(&tab);
    CRect inside;
    // The intersection equals the client only if the client lies wholly inside the strip.
    EXPECT_TRUE(inside.IntersectRect(&strip, &client) && inside == client)
        << "strip " << strip.left << "," << strip.top << " client " << client.left << ","
        << client.top;
    EXPECT_GE(client.top, tab.bottom);
    EXPECT_EQ(Strip().GetDlgCtrlID(), static_cast<int>(OX_TABWORKSPACE_ID));
}

TEST_F(WorkspaceTest, RenamedChildShowsItsNewTitleWithinOneRefresh)
{
    ASSERT_TRUE(m_pHost->Attach(m_pFrame));
    CMDIChildWnd* pChild = NewChild("Show");
    // Makes the renamed child inactive, so the new title has to reach a tab that is not selected.
    NewChild("Other");
    ASSERT_TRUE(WaitForTabs(2));
    pChild->SetWindowText("Show & Tell");
    // A changed title is set with '&' doubled, so it shows literally.
    EXPECT_TRUE(Wait([&] { return TabText(0) == "Show && Tell"; }, kOneRefreshMs));
    // The stored title keeps the single '&'; only the text given to the control is doubled.
    EXPECT_EQ(Strip().GetTabItem(0).strTitle, CString("Show & Tell"));
}

TEST_F(WorkspaceTest, ClickActivatesAndDoubleClickMaximizesAndRestores)
{
    ASSERT_TRUE(m_pHost->Attach(m_pFrame));
    CMDIChildWnd* pFirst = NewChild("First");
    CMDIChildWnd* pSecond = NewChild("Second");
    ASSERT_TRUE(WaitForTabs(2));
    // The second child starts out active, so a click on tab 0 has to change something.
    ASSERT_EQ(Active(), pSecond->m_hWnd);
    // The clicks are real input, so the tab must be the topmost thing at its point or they would
    // land in another window.
    ASSERT_TRUE(Wait([&] { return ::WindowFromPoint(TabCentreOnScreen(0)) == Strip().m_hWnd; }))
        << "the strip is not on the screen";

    Click(TabCentreOnScreen(0), 1);
    EXPECT_TRUE(Wait([&] { return Active() == pFirst->m_hWnd; }));
    EXPECT_EQ(Strip().GetCurSel(), 0);

    BOOL bMaximized = FALSE;
    Click(TabCentreOnScreen(0), 2);
    // Active() runs first and fills bMaximized, and && evaluates from left to right, so the flag
    // read after it is fresh.
    EXPECT_TRUE(Wait([&] { return Active(&bMaximized) == pFirst->m_hWnd && bMaximized; }));
    // After a double click the next press starts a new pair.
    Click(TabCentreOnScreen(0), 2);
    EXPECT_TRUE(Wait([&] { return Active(&bMaximized) == pFirst->m_hWnd && !bMaximized; }));
}

TEST_F(WorkspaceTest, ClosedAndHiddenChildrenLoseTheirTabs)
{
    ASSERT_TRUE(m_pHost->Attach(m_pFrame));
    CMDIChildWnd* pFirst = NewChild("First");
    CMDIChildWnd* pSecond = NewChild("Second");
    NewChild("Third");
    ASSERT_TRUE(WaitForTabs(3));

    // Destroys the middle child, so the check covers both the loss of its tab and the closing up
    // of the ones around it.
    pSecond->MDIDestroy();
    EXPECT_TRUE(WaitForTabs(2));
    EXPECT_EQ(TabText(0), "First");
    EXPECT_EQ(TabText(1), "Third");

    // Hiding takes the tab away; shown again, the child's tab is the last.
    pFirst->ShowWindow(SW_HIDE);
    EXPECT_TRUE(Wait([&] { return Strip().GetTabCount() == 1 && TabText(0) == "Third"; }));
    pFirst->ShowWindow(SW_SHOW);
    // The child made first now stands at index 1, behind "Third": the order is that of appearance,
    // not of creation.
    EXPECT_TRUE(Wait([&] { return Strip().GetTabCount() == 2 && TabText(1) == "First"; }));
}

TEST_F(WorkspaceTest, StripWithNoTabsPaintsItsBackgroundOverStalePixels)
{
    // Attached, an empty strip lies under the client; on its own it shows.
    CSkinSelection skin("Office XP");
    // A strip of its own, without the host. It leaves scope before TearDown destroys the frame
    // that is its parent.
    COXTabWorkspace strip;
    ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE | TCS_HOTTRACK, CRect(0, 0, 300, 60), m_pFrame,
                             OX_TABWORKSPACE_ID + 1));
    // Raised above its siblings, since the MDI client would otherwise cover it and its pixels
    // could not be read.
    strip.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Finishes the pending first paint now, so that it cannot run later and hide the red fill.
    strip.UpdateWindow();
    // A repaint that erases nothing, as when the strip is only uncovered.
    CRect rect;
    strip.GetClientRect(&rect);
    {
        CClientDC dc(&strip);
        dc.FillSolidRect(&rect, RGB(255, 0, 0));
    }
    // Without RDW_ERASE no background erase is asked for, so the painting itself has to replace
    // the red.
    strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(&strip);
    EXPECT_EQ(dc.GetPixel(rect.CenterPoint()), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dc.GetPixel(CPoint(rect.left + 2, rect.top + 2)), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(WorkspaceTest, AttachRefusesAClientThatHasAWindowObject)
{
    CWnd other;
    // Gives the client handle a permanent window object, the condition under which Attach must
    // refuse.
    ASSERT_TRUE(other.SubclassWindow(m_pFrame->m_hWndMDIClient));
    EXPECT_FALSE(m_pHost->Attach(m_pFrame));
    EXPECT_FALSE(m_pHost->IsAttached());
    // A refused Attach must not leave a strip window behind.
    EXPECT_EQ(Strip().m_hWnd, nullptr);
    // Lets go of the client, so the same host can attach to it next; the earlier refusal must not
    // have spoiled it.
    other.UnsubclassWindow();

    ASSERT_TRUE(m_pHost->Attach(m_pFrame));
    // While attached, a second Attach is refused, and after Detach a second Detach is too.
    EXPECT_FALSE(m_pHost->Attach(m_pFrame));
    EXPECT_TRUE(m_pHost->Detach());
    EXPECT_EQ(CWnd::FromHandlePermanent(m_pFrame->m_hWndMDIClient), nullptr);
    EXPECT_FALSE(m_pHost->Detach());
}

// A procedure put on the client before the host, as the menu bar frame
// does: it must still see what the host does not handle.
WNDPROC g_pfnPreviousClientProc = nullptr;
// Globals, because a window procedure is a plain function with no object to keep its state in; the
// test resets the counter itself.
int g_nNullProbes = 0;

// Counts the probes and passes every message on, probes included, so the MDI client keeps working
// underneath.
LRESULT CALLBACK RecordingClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NULL)
        ++g_nNullProbes;
    return ::CallWindowProcA(g_pfnPreviousClientProc, hWnd, message, wParam, lParam);
}

TEST_F(WorkspaceTest, EarlierSubclassOfTheClientStillGetsItsMessages)
{
    const HWND hClient = m_pFrame->m_hWndMDIClient;
    g_nNullProbes = 0;
    // The call returns the procedure it replaces, which the recorder needs for passing messages
    // on.
    g_pfnPreviousClientProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        hClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingClientProc)));
    ASSERT_TRUE(m_pHost->Attach(m_pFrame));
    ::SendMessageA(hClient, WM_NULL, 0, 0);
    // Exactly one: the host neither swallows the message nor delivers it twice.
    EXPECT_EQ(g_nNullProbes, 1);
    // Creating an MDI child also runs through the client's procedures, so this shows that the
    // whole chain still does its work.
    CMDIChildWnd* pChild = NewChild("Through");
    EXPECT_TRUE(WaitForTabs(1));
    EXPECT_EQ(Active(), pChild->m_hWnd);
    ASSERT_TRUE(m_pHost->Detach());
    // Detach must put back the procedure it found at Attach, which is the recorder and not the MDI
    // client's own.
    EXPECT_EQ(::GetWindowLongPtrA(hClient, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&RecordingClientProc));
}

TEST_F(WorkspaceTest, ManyChildrenOpenedAndClosedLeaveNoObjectsBehind)
{
    ASSERT_TRUE(m_pHost->Attach(m_pFrame));
    // One full life of a child frame with document, view and docked bar. An ASSERT in here leaves
    // only the lambda, not the test.
    const auto cycle = [&] {
        auto* pDocument = new CWorkspaceDocument; // goes with its last view
        pDocument->SetTitle("Show");
        auto* pChild = new COXMDIChildWndSizeDock;
        CCreateContext context;
        // With document and view class in the context, Create also makes the view and ties it to
        // the document.
        context.m_pCurrentDoc = pDocument;
        context.m_pNewViewClass = RUNTIME_CLASS(CWorkspaceView);
        ASSERT_TRUE(pChild->Create(nullptr, "Show", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CFrameWnd::rectDefault, m_pFrame, &context));
        pChild->EnableSizeDocking(CBRS_ALIGN_ANY);
        pChild->InitialUpdateFrame(pDocument, TRUE);
        // A local object: its window goes with the child's window below, before the bar itself
        // leaves scope.
        COXSizeControlBar bar(OX_SIZEBAR_CONTEXTMENU);
        ASSERT_TRUE(bar.CreateBar(pChild, "Log", AFX_IDW_CONTROLBAR_FIRST + 40,
                                  WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(0, 0, 200, 100)));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        pChild->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
        pChild->RecalcLayout();
        ASSERT_TRUE(WaitForTabs(1));
        // The handle is kept because the child object deletes itself with its window, after which
        // pChild must not be used.
        const HWND hChild = pChild->m_hWnd;
        ::SendMessageA(hChild, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_FALSE(::IsWindow(hChild));
        ASSERT_TRUE(WaitForTabs(0));
        TestApp().OnIdle(1); // frees the temporary window objects
    };
    // Warm-up rounds, so that objects created once and then kept are already part of the first
    // count.
    for (int i = 0; i < 5; ++i)
        cycle();
    const guiprobe::ObjectCounts before = guiprobe::TakeObjectCounts();
    for (int i = 0; i < 200; ++i) {
        cycle();
        // Stops after a failed round, since the ones after it would start from a broken state.
        if (HasFatalFailure())
            return;
    }
    const guiprobe::ObjectCounts after = guiprobe::TakeObjectCounts();
    // The counts must match exactly; a single window, menu or GDI object lost per round would show
    // as 200 more.
    EXPECT_EQ(after.nWindows, before.nWindows);
    EXPECT_EQ(after.nMenus, before.nMenus);
    EXPECT_EQ(after.nGdiObjects, before.nGdiObjects);
}

} // namespace
