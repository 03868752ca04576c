// The sizable drag and the floating frame on real frames: bars floated and
// docked back by mouse messages, the drag cancelled, Ctrl, the floating
// frame's size written back, its system menu, close and skinned painting.
#include "tests/toolkit/docking/DockingTestSupport.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/OXSizeDockContext.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The point comes by value, so the caller's copy stays in screen coordinates. A point left of or
// above the client area turns negative; the cast keeps its low 16 bits, so -5 travels as 0xFFFB
// and is -5 again when the receiver reads that half as signed.
LPARAM ClientLParam(CWnd* pWnd, CPoint ptScreen)
{
    pWnd->ScreenToClient(&ptScreen);
    return MAKELPARAM(static_cast<WORD>(ptScreen.x), static_cast<WORD>(ptScreen.y));
}

class FloatingTest : public DockingTest
{
protected:
    void SetUp() override
    {
        DockingTest::SetUp();
        // The frame exists only after the base SetUp. Set here, before a test drags anything, the
        // class is the one FloatByDrag's cast expects.
        m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(COXSizableMiniDockFrameWnd);
    }

    static CRect ScreenRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        return rect;
    }
    CRect ClientOnScreen() const
    {
        CRect rect;
        m_pFrame->GetClientRect(&rect);
        m_pFrame->ClientToScreen(&rect);
        return rect;
    }
    // Queues what the mouse and keyboard do during the drag, in order; the
    // drag's own loop takes them. Points are on the screen.
    struct Step
    {
        UINT message;
        CPoint pt; // mouse messages
        WPARAM key = 0;
    };
    // Posts instead of sending, so that the messages wait until the drag loop fetches them. Points
    // are converted while queuing, so they all refer to the place where pBar lies before the drag
    // starts.
    static void Queue(CWnd* pBar, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            const bool bMouse = step.message >= WM_MOUSEFIRST && step.message <= WM_MOUSELAST;
            pBar->PostMessage(step.message, bMouse ? MK_LBUTTON : step.key,
                              bMouse ? ClientLParam(pBar, step.pt) : 0);
        }
    }
    // Presses the docked bar at ptGrab, then runs the queued steps.
    static void DragDocked(CControlBar* pBar, CPoint ptGrab, const std::vector<Step>& steps)
    {
        // The steps must be in the queue before the press: the sent press runs the drag loop
        // inside the call, and without a queued release or cancel that loop would have nothing to
        // end it.
        Queue(pBar, steps);
        pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientLParam(pBar, ptGrab));
        PumpPending();
    }
    // Moves the bar's top-left corner to ptTarget by a drag from ptGrab.
    static std::vector<Step> MoveCornerTo(CControlBar* pBar, CPoint ptGrab, CPoint ptTarget)
    {
        const CRect bar = ScreenRect(pBar);
        // The pointer keeps its offset from the bar's corner. With the bar at (100, 100), a grab
        // at (130, 130) and a target of (450, 350), the button is released at (480, 380).
        const CPoint pt(ptGrab.x + ptTarget.x - bar.left, ptGrab.y + ptTarget.y - bar.top);
        return {{WM_MOUSEMOVE, pt}, {WM_LBUTTONUP, pt}};
    }
    // Reads the window as it lies now, so the layout has to be done first.
    static CPoint Grab(CControlBar* pBar) { return ScreenRect(pBar).TopLeft() + CPoint(30, 30); }
    // Floats a docked bar by dragging it to the middle of the client area.
    COXSizableMiniDockFrameWnd* FloatByDrag(CControlBar* pBar)
    {
        const CRect client = ClientOnScreen();
        DragDocked(pBar, Grab(pBar),
                   MoveCornerTo(pBar, Grab(pBar), client.TopLeft() + CPoint(350, 250)));
        // Null when the bar did not end up in a sizable frame, for instance when it is still
        // docked and its parent frame is m_pFrame; callers check before they go on.
        return dynamic_cast<COXSizableMiniDockFrameWnd*>(pBar->GetParentFrame());
    }
};

TEST_F(FloatingTest, DraggedIntoTheClientAreaTheBarFloatsInASizableFrame)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    Layout();
    COXSizableMiniDockFrameWnd* pFloat = FloatByDrag(pBar);
    ASSERT_NE(pFloat, nullptr);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(pFloat->m_nFrameKind, OX_MINIFRAME_SIZABLE);
    EXPECT_NE(pFloat->GetStyle() & WS_THICKFRAME, 0u);
    // Either MFC style would defeat the thick frame: the first forbids sizing, the second turns a
    // drag on an edge into a move.
    EXPECT_EQ(pFloat->GetStyle() & (MFS_4THICKFRAME | MFS_MOVEFRAME), 0u);
    // Move, Size and Hide remain; Close reads "&Hide".
    HMENU hMenu = ::GetSystemMenu(pFloat->m_hWnd, FALSE);
    // GetMenuState answers -1 for a command that the menu does not hold.
    for (UINT nGone : {SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE, SC_TASKLIST})
        EXPECT_EQ(::GetMenuState(hMenu, nGone, MF_BYCOMMAND), static_cast<UINT>(-1)) << nGone;
    for (UINT nKept : {SC_MOVE, SC_SIZE, SC_CLOSE})
        EXPECT_NE(::GetMenuState(hMenu, nKept, MF_BYCOMMAND), static_cast<UINT>(-1)) << nKept;
    // Wine adds an item of its own after them; the three come first, unseparated.
    ASSERT_GE(::GetMenuItemCount(hMenu), 3);
    EXPECT_EQ(::GetMenuItemID(hMenu, 0), static_cast<UINT>(SC_MOVE));
    EXPECT_EQ(::GetMenuItemID(hMenu, 1), static_cast<UINT>(SC_SIZE));
    EXPECT_EQ(::GetMenuItemID(hMenu, 2), static_cast<UINT>(SC_CLOSE));
    char text[32] = {};
    ::GetMenuStringA(hMenu, SC_CLOSE, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Hide");
    // MFC floats the bar at this remembered point when it is next undocked by a toggle, so the
    // drop has to leave the frame's corner there.
    EXPECT_EQ(pBar->m_pDockContext->m_ptMRUFloatPos, ScreenRect(pFloat).TopLeft());
}

TEST_F(FloatingTest, RealMouseFloatsTheBarAndItsCaptionDocksItBack)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    Layout();
    m_pFrame->SetForegroundWindow();
    const CPoint grab = Grab(pBar);
    // Real input goes to whichever window the screen shows at the point. With the bar covered, the
    // press would reach another window, so the test is skipped and does not fail.
    if (!WaitUntilShownAt(pBar->m_hWnd, grab))
        GTEST_SKIP() << "the screen does not show the frame where it lies";
    const CPoint drop = grab + CPoint(250, 250);
    SendMouse(MOUSEEVENTF_LEFTDOWN, grab);
    SendMouse(0, grab + CPoint(100, 100));
    SendMouse(MOUSEEVENTF_LEFTUP, drop);
    // Real input arrives in its own time, so the state is polled up to ten times with pauses of 20
    // ms, and the loop ends early once the bar floats.
    for (int i = 0; i < 10 && !pBar->IsFloating(); ++i) {
        PumpPending();
        ::Sleep(20);
    }
    ASSERT_TRUE(pBar->IsFloating());
    EXPECT_EQ(::GetCapture(), nullptr);
    auto* pFloat = dynamic_cast<COXSizableMiniDockFrameWnd*>(pBar->GetParentFrame());
    ASSERT_NE(pFloat, nullptr);

    // Its caption, dragged up to the top dock bar, docks it again.
    const CRect window = ScreenRect(pFloat);
    const CPoint caption(window.left + 20, window.top + 8);
    if (!WaitUntilShownAt(pFloat->m_hWnd, caption))
        GTEST_SKIP() << "the floating frame is not shown where it lies";
    // The bar's corner, not the frame's, is meant to land at (100, 2) in the client area, so the
    // caption point moves by the distance between the two. With the client area at (0, 0) and the
    // bar at (250, 300), that is (-150, -298).
    const CPoint target =
        caption + (ClientOnScreen().TopLeft() + CPoint(100, 2) - ScreenRect(pBar).TopLeft());
    SendMouse(MOUSEEVENTF_LEFTDOWN, caption);
    SendMouse(0, caption + CPoint(0, -50));
    SendMouse(MOUSEEVENTF_LEFTUP, target);
    for (int i = 0; i < 10 && pBar->IsFloating(); ++i) {
        PumpPending();
        ::Sleep(20);
    }
    EXPECT_EQ(pBar->m_pDockBar, Top());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Status texts that the frame is asked to show, in order (0: the idle text).
std::vector<std::string> g_statusTexts;

// Sees each message sent within the thread before its window procedure does. WM_SETMESSAGESTRING
// brings either a text in lParam or a string ID in wParam; the ID is stored as decimal digits so
// that both kinds fit one list. The text is copied, so the list does not depend on the sender's
// buffer.
LRESULT CALLBACK RecordStatusTexts(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMsg->message == WM_SETMESSAGESTRING)
        g_statusTexts.push_back(pMsg->lParam != 0 ? reinterpret_cast<LPCSTR>(pMsg->lParam)
                                                  : std::to_string(pMsg->wParam));
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(FloatingTest, StatusBarTellsHowToPreventDockingDuringTheDrag)
{
    struct Case
    {
        DWORD dwDockStyle;
        std::vector<std::string> expected;
    };
    const std::string idle = std::to_string(AFX_IDS_IDLEMESSAGE);
    // Both drags end with the idle text; the hint is expected before it only for the bar that may
    // dock on every side.
    const Case cases[] = {
        {CBRS_ALIGN_ANY, {"Press Ctrl to prevent docking", idle}},
        {CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM, {idle}},
    };
    for (const Case& c : cases) {
        CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
        pBar->EnableDocking(c.dwDockStyle);
        Layout();
        g_statusTexts.clear();
        // Hooked after the layout and for this thread only, so that the list holds the texts of
        // the drag and not those of creating the bar.
        HHOOK hHook =
            ::SetWindowsHookExA(WH_CALLWNDPROC, RecordStatusTexts, nullptr, ::GetCurrentThreadId());
        const CPoint grab = Grab(pBar);
        // Queue uses the point for mouse messages alone; in the Esc step it merely fills the place
        // before the key.
        DragDocked(pBar, grab,
                   {{WM_MOUSEMOVE, grab + CPoint(5, 300)}, {WM_KEYDOWN, grab, VK_ESCAPE}});
        ::UnhookWindowsHookEx(hHook);
        EXPECT_EQ(g_statusTexts, c.expected) << c.dwDockStyle;
    }
}

TEST_F(FloatingTest, PressAndReleaseWithoutMovingChangesNothing)
{
    struct Case
    {
        const char* name;
        UINT end; // after a move away, or alone
        bool bMoveAway;
    };
    const Case cases[] = {
        {"click", {WM_LBUTTONUP}, false},
        {"Esc", {WM_KEYDOWN}, true},
        {"right button", {WM_RBUTTONDOWN}, true},
    };
    for (const Case& c : cases) {
        CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
        Layout();
        const CSize horz = pBar->m_HorzDockSize;
        const CPoint grab = Grab(pBar);
        std::vector<Step> steps;
        // The click is released where it was pressed. The other two cases first move 300 pixels
        // away, so that the cancel has something to undo.
        if (c.bMoveAway)
            steps.push_back({WM_MOUSEMOVE, grab + CPoint(300, 300)});
        // Only the key needs a value of its own, since Queue gives mouse messages MK_LBUTTON.
        steps.push_back({c.end, grab, c.end == WM_KEYDOWN ? WPARAM(VK_ESCAPE) : 0});
        DragDocked(pBar, grab, steps);
        EXPECT_FALSE(pBar->IsFloating()) << c.name;
        EXPECT_EQ(pBar->m_pDockBar, Top()) << c.name;
        EXPECT_EQ(pBar->m_HorzDockSize, horz) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        // The cancelled loop leaves no release behind to end a later drag.
        PumpPending();
    }
}

TEST_F(FloatingTest, CtrlHeldFloatsAndReleasingItDocksAgain)
{
    struct Case
    {
        std::vector<UINT> keys;
        bool bFloats;
    };
    // Ctrl held until the drop floats the bar; pressed and let go again, or never pressed, it
    // leaves the bar free to dock.
    const Case cases[] = {{{WM_KEYDOWN}, true}, {{WM_KEYDOWN, WM_KEYUP}, false}, {{}, false}};
    for (const Case& c : cases) {
        CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 100));
        Layout();
        const CPoint grab = Grab(pBar);
        std::vector<Step> steps;
        // The keys go in before the move, so the state of Ctrl is settled when the pointer reaches
        // the dock bar.
        for (UINT key : c.keys)
            steps.push_back({key, CPoint(), VK_CONTROL});
        // Up to the top dock bar.
        for (const Step& step :
             MoveCornerTo(pBar, grab, ClientOnScreen().TopLeft() + CPoint(100, 2)))
            steps.push_back(step);
        DragDocked(pBar, grab, steps);
        EXPECT_EQ(pBar->IsFloating() != FALSE, c.bFloats) << c.keys.size();
        if (!c.bFloats) {
            EXPECT_EQ(pBar->m_pDockBar, Top()) << c.keys.size();
        }
        // Whatever the case did, the bar goes back to the bottom, so the next drag finds no bar in
        // the top dock bar.
        m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_BOTTOM);
        PumpPending();
    }
}

TEST_F(FloatingTest, ResizingTheFloatingFrameStoresTheFloatSize)
{
    struct Case
    {
        DWORD dwBorders;
        CSize floatSize;
    };
    // Each border adds 2 pixels along its axis to a client area of 300 x 200. All four make it 304
    // x 204, none leaves it as it is, and left with bottom gives 302 x 202.
    const Case cases[] = {
        {CBRS_BORDER_ANY, CSize(304, 204)},
        {0, CSize(300, 200)},
        {CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM, CSize(302, 202)},
    };
    for (const Case& c : cases) {
        CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
        // All border bits are cleared first; borders the bar was created with would otherwise add
        // to those of the case and change the expected size.
        pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_BORDER_ANY) | c.dwBorders);
        Layout();
        COXSizableMiniDockFrameWnd* pFloat = FloatByDrag(pBar);
        ASSERT_NE(pFloat, nullptr);
        quivane::test::SetClientSize(pFloat->m_hWnd, 300, 200);
        PumpPending();
        EXPECT_EQ(pBar->m_FloatSize, c.floatSize) << c.dwBorders;
        // Written back, the size lays out to the same frame: no growth.
        pFloat->RecalcLayout();
        PumpPending();
        CRect client;
        pFloat->GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(300, 200)) << c.dwBorders;
        EXPECT_EQ(ScreenRect(pBar).Size(), CSize(300, 200)) << c.dwBorders;
        EXPECT_EQ(pBar->m_FloatSize, c.floatSize) << c.dwBorders;
        // The next case floats its bar at the same place, so this one is hidden first.
        m_pFrame->ShowControlBar(pBar, FALSE, FALSE);
        PumpPending();
    }
}

TEST_F(FloatingTest, CaptionDragDocksTheBarBackWithTheShownSize)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    Layout();
    COXSizableMiniDockFrameWnd* pFloat = FloatByDrag(pBar);
    ASSERT_NE(pFloat, nullptr);
    // The handle is kept because the frame goes away when its bar docks, after which pFloat must
    // not be used.
    const HWND hFloat = pFloat->m_hWnd;
    const CRect window = ScreenRect(pFloat);
    const CPoint grab(window.left + 20, window.top + 8);
    // The press goes to the frame, but the steps are posted to the bar, in its client coordinates.
    // The grab lies in the caption above the bar, and MoveCornerTo keeps that offset too, so it is
    // still the bar's corner that lands on the target.
    Queue(pBar, MoveCornerTo(pBar, grab, ClientOnScreen().TopLeft() + CPoint(100, 2)));
    // A non-client message carries screen coordinates, so the point is not converted.
    pFloat->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(grab.x, grab.y));
    PumpPending();
    ASSERT_FALSE(pBar->IsFloating());
    EXPECT_EQ(pBar->m_pDockBar, Top());
    EXPECT_EQ(::GetCapture(), nullptr);
    // The dropped rectangle spanned the inner width; the row is stretched to it.
    EXPECT_EQ(pBar->m_HorzDockSize.cy, 100);
    // The bar started 300 wide in a client area of 1000, so a width above 900 can only come from
    // the stretching; the rest leaves room for borders.
    EXPECT_GT(pBar->m_HorzDockSize.cx, 900);
    EXPECT_FALSE(::IsWindow(hFloat));
}

TEST_F(FloatingTest, ABarFromTheLeftKeepsItsHorizontalHeightAtTheBottom)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_LEFT, CSize(150, 300));
    // AddBar made both docked sizes 150 x 300. A horizontal height of 120 differs from that, so
    // the check can tell which of the two sizes the drop used.
    pBar->m_HorzDockSize = CSize(300, 120);
    Layout();
    const CPoint grab = Grab(pBar);
    const CRect client = ClientOnScreen();
    DragDocked(pBar, grab, MoveCornerTo(pBar, grab, CPoint(client.left + 300, client.bottom - 60)));
    ASSERT_EQ(pBar->m_pDockBar, Bottom());
    EXPECT_EQ(pBar->m_HorzDockSize.cy, 120);
}

TEST_F(FloatingTest, DroppingIntoARowWithABarShowsHalfTheRow)
{
    CRecordingSizeBar* pFirst = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 100));
    Layout();
    const CPoint grab = Grab(pBar);
    const CRect first = ScreenRect(pFirst);
    // Five pixels below the top of the first bar, the corner falls inside its row.
    DragDocked(pBar, grab, MoveCornerTo(pBar, grab, CPoint(first.left + 500, first.top + 5)));
    auto* pContext = static_cast<COXSizeDockContext*>(pBar->m_pDockContext);
    // The context keeps its rectangles after the drag, so the last outline can still be read. A
    // candidate 1000 pixels wide, for example, has to give a dock rectangle of 500.
    EXPECT_EQ(pContext->m_rectDock.Width(), pContext->m_rectHorzCandidate.Width() / 2);
    ASSERT_EQ(pBar->m_pDockBar, Top());
    // Being in the top dock bar would also be true of a new row; equal row starts show that the
    // two bars share one.
    EXPECT_EQ(Top()->GetRowStart(Top()->FindBar(pBar)), Top()->GetRowStart(Top()->FindBar(pFirst)));
}

TEST_F(FloatingTest, ClosingTheFrameHidesTheBarOrDeletesIt)
{
    // Hidden: the bar stays for the frame to show again.
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    Layout();
    COXSizableMiniDockFrameWnd* pFloat = FloatByDrag(pBar);
    ASSERT_NE(pFloat, nullptr);
    pFloat->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    PumpPending();
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_FALSE(pFloat->IsWindowVisible());
    // The frame was only hidden, so it must not stay marked as closing.
    EXPECT_FALSE(pFloat->m_bClosing);

    // Style 0x01: the frame and the bar both go.
    static bool s_bDeleted = false;
    // A local class cannot reach the automatic variables of its function, hence the static flag
    // for the destructor to set.
    struct CDeletedBar : CRecordingSizeBar
    {
        CDeletedBar() : CRecordingSizeBar(OX_SIZEBAR_DESTROYONCLOSE) {}
        ~CDeletedBar() override { s_bDeleted = true; }
    };
    // Made with plain new and kept out of m_bars, because closing the frame deletes this bar and
    // m_bars would delete it a second time.
    auto* pDoomed = new CDeletedBar;
    ASSERT_TRUE(pDoomed->CreateBar(m_pFrame, "Doomed", m_nNextID++,
                                   WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 300, 100)));
    pDoomed->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pDoomed, AFX_IDW_DOCKBAR_TOP);
    Layout();
    COXSizableMiniDockFrameWnd* pDoomedFrame = FloatByDrag(pDoomed);
    ASSERT_NE(pDoomedFrame, nullptr);
    char text[32] = {};
    ::GetMenuStringA(::GetSystemMenu(pDoomedFrame->m_hWnd, FALSE), SC_CLOSE, text, sizeof(text),
                     MF_BYCOMMAND);
    // Close destroys here, so the menu must not promise to hide.
    EXPECT_STRNE(text, "&Hide");
    const HWND hDoomedFrame = pDoomedFrame->m_hWnd;
    pDoomedFrame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    PumpPending();
    EXPECT_FALSE(::IsWindow(hDoomedFrame));
    EXPECT_TRUE(s_bDeleted);
}

// A floating frame whose window refuses to be created once the sizable
// frame's own creation has run (it deletes itself).
class CRefusedMiniFrame : public COXSizableMiniDockFrameWnd
{
protected:
    // The base handler runs in full first, so whatever it acquires has to be given back. The -1
    // then makes the system destroy the window and Create return FALSE.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        COXSizableMiniDockFrameWnd::OnCreate(lpcs);
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};

// MFC finds message handlers through these maps. Without the entry WM_CREATE would go straight to
// the base handler and nothing would refuse the creation.
BEGIN_MESSAGE_MAP(CRefusedMiniFrame, COXSizableMiniDockFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// A floating frame whose creation failed holds no share of the hover hook.
TEST_F(FloatingTest, AFrameThatFailsToBeCreatedHoldsNoShareOfTheHoverHook)
{
    // The hook has to be free at the start, or the same check after the failed creation would
    // prove nothing.
    ASSERT_EQ(g_hMiniFrameMouseHook, nullptr);
    auto* pRefused = new CRefusedMiniFrame;
    EXPECT_FALSE(pRefused->Create(m_pFrame, CBRS_ALIGN_TOP));
    EXPECT_EQ(g_hMiniFrameMouseHook, nullptr);
}

TEST_F(FloatingTest, SizingBordersShowTheirCursors)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    Layout();
    COXSizableMiniDockFrameWnd* pFloat = FloatByDrag(pBar);
    ASSERT_NE(pFloat, nullptr);
    struct Case
    {
        UINT nHitTest;
        LPCSTR idCursor;
    };
    // Opposite borders and corners share a cursor, while the caption stands for a part that does
    // not size and keeps the arrow.
    const Case cases[] = {
        {HTTOP, IDC_SIZENS},          {HTBOTTOM, IDC_SIZENS},    {HTTOPRIGHT, IDC_SIZENESW},
        {HTBOTTOMLEFT, IDC_SIZENESW}, {HTTOPLEFT, IDC_SIZENWSE}, {HTBOTTOMRIGHT, IDC_SIZENWSE},
        {HTLEFT, IDC_SIZEWE},         {HTRIGHT, IDC_SIZEWE},     {HTCAPTION, IDC_ARROW},
    };
    for (const Case& c : cases) {
        // The low word names the part hit and the high word the mouse message, so each border is
        // tried without moving the real pointer.
        EXPECT_TRUE(pFloat->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pFloat->m_hWnd),
                                        MAKELPARAM(c.nHitTest, WM_MOUSEMOVE)));
        // System cursors are shared: loading one again returns the same handle, so comparing
        // handles is enough.
        EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, c.idCursor)) << c.nHitTest;
    }
}

namespace {

// What a sizing border of the floating frame shows while the frame's help
// loop runs: looked at from a timer inside the loop, which then ends it.
HWND g_hFloatForHelp = nullptr;
HCURSOR g_hcurInHelpMode = nullptr;
BOOL g_bHelpModeSeen = FALSE;

// A timer without a window passes no data of its own, so the globals bring the frame's handle in
// and take the findings out. The timer is stopped at once, which makes this a single look.
void CALLBACK LookAtCursorInHelpMode(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(nullptr, nIDEvent);
    // Null when the handle has no permanent MFC object; the mode then counts as not seen.
    CWnd* pFloat = CWnd::FromHandlePermanent(g_hFloatForHelp);
    CFrameWnd* pTop = pFloat != nullptr ? pFloat->GetTopLevelFrame() : nullptr;
    g_bHelpModeSeen = pTop != nullptr && pTop->m_bHelpMode;
    ::SendMessageA(g_hFloatForHelp, WM_SETCURSOR, reinterpret_cast<WPARAM>(g_hFloatForHelp),
                   MAKELPARAM(HTLEFT, WM_MOUSEMOVE));
    // Read straight after the sent message, before the loop can handle another one that changes
    // the cursor.
    g_hcurInHelpMode = ::GetCursor();
    // Posted, so that the help loop fetches the key itself. It is what ends the loop and lets the
    // test's SendMessage return.
    if (pTop != nullptr)
        pTop->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
}

} // namespace

TEST_F(FloatingTest, InHelpModeTheFloatingFrameShowsTheHelpCursor)
{
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    Layout();
    COXSizableMiniDockFrameWnd* pFloat = FloatByDrag(pBar);
    ASSERT_NE(pFloat, nullptr);
    g_hFloatForHelp = pFloat->m_hWnd;
    // Both findings are reset before the timer starts, so that values of an earlier run cannot
    // pass for new ones.
    g_hcurInHelpMode = nullptr;
    g_bHelpModeSeen = FALSE;
    ::SetTimer(nullptr, 0, 10, LookAtCursorInHelpMode);
    // Sent: the help loop runs, and the timer looks and ends it, before the call returns.
    m_pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_TRUE(g_bHelpModeSeen);
    EXPECT_EQ(g_hcurInHelpMode, CFrameWnd::GetHelpCursor());
    // Leaving the mode must also clear the frame's flag and give the mouse capture back.
    EXPECT_FALSE(m_pFrame->m_bHelpMode);
    EXPECT_NE(::GetCapture(), m_pFrame->m_hWnd);
    // Out of help mode the border shows its sizing cursor again.
    pFloat->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pFloat->m_hWnd),
                        MAKELPARAM(HTLEFT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_SIZEWE));
}

// The mini-frame part that writes down what it is asked to do.
class CRecordingMiniFrameSkin : public COXMiniFrameSkin
{
public:
    void OnNcPaint(CMiniDockFrameWnd*) override { m_calls.push_back("OnNcPaint"); }
    BOOL OnNcActivate(BOOL, CMiniDockFrameWnd*) override
    {
        m_calls.push_back("OnNcActivate");
        return TRUE;
    }
    void DrawFrameCaption(CMiniDockFrameWnd*) override { m_calls.push_back("DrawFrameCaption"); }
    BOOL UpdateCloseButton(CMiniDockFrameWnd*) override
    {
        m_calls.push_back("UpdateCloseButton");
        return FALSE;
    }
    std::vector<std::string> m_calls;
};

class CMiniFrameRecordingSkin : public COXSkin
{
public:
    CMiniFrameRecordingSkin()
    {
        m_strName = "MiniFrameRecording";
        m_pMiniFrameSkin = new CRecordingMiniFrameSkin;
    }
    // The cast holds because the constructor puts this very type into m_pMiniFrameSkin.
    CRecordingMiniFrameSkin* Part()
    {
        return static_cast<CRecordingMiniFrameSkin*>(m_pMiniFrameSkin);
    }
};

TEST_F(FloatingTest, TheFramePaintsThroughTheSkinsMiniFramePart)
{
    // Static, so that a repeated run in the same process uses the skin already added and does not
    // add a second one of the same name.
    static CMiniFrameRecordingSkin* s_pSkin = nullptr;
    if (s_pSkin == nullptr) {
        s_pSkin = new CMiniFrameRecordingSkin; // the application owns it
        TestApp().AddSkin(s_pSkin);
    }
    ASSERT_TRUE(TestApp().SetCurrentSkin("MiniFrameRecording"));
    CRecordingSizeBar* pBar = AddBar(AFX_IDW_DOCKBAR_TOP, CSize(300, 100));
    Layout();
    COXSizableMiniDockFrameWnd* pFloat = FloatByDrag(pBar);
    ASSERT_NE(pFloat, nullptr);
    EXPECT_EQ(pFloat->GetMiniFrameSkin(), s_pSkin->Part());
    struct Case
    {
        UINT message;
        WPARAM wParam;
        const char* call;
    };
    // An unassigned system command: the part draws, the system does nothing.
    constexpr WPARAM kNoCommand = 0xF1F0;
    const Case cases[] = {
        {WM_NCPAINT, 1, "OnNcPaint"},
        {WM_NCACTIVATE, TRUE, "OnNcActivate"},
        {WM_NCMOUSEMOVE, HTCAPTION, "UpdateCloseButton"},
        {WM_SYSCOMMAND, kNoCommand, "DrawFrameCaption"},
    };
    for (const Case& c : cases) {
        // Emptied for each message, so that calls made while floating or by an earlier case do not
        // count.
        s_pSkin->Part()->m_calls.clear();
        pFloat->SendMessage(c.message, c.wParam, 0);
        // Only the presence of the call is checked, as one message may lead to several.
        EXPECT_NE(
            std::find(s_pSkin->Part()->m_calls.begin(), s_pSkin->Part()->m_calls.end(), c.call),
            s_pSkin->Part()->m_calls.end())
            << c.call;
    }
    // The application outlives the test, so the usual skin is made current again for the tests
    // that follow. The same frame must then stop returning the recording part, which shows that it
    // does not hold on to the one it had.
    TestApp().SetCurrentSkin("Office XP");
    EXPECT_NE(pFloat->GetMiniFrameSkin(), s_pSkin->Part());
}

} // namespace
