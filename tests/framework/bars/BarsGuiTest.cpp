// Control bars on real windows: a frame's toolbar and status bar laid out,
// docking to every side and floating, the dock state through an archive, a
// static splitter's sizes, and idle updates of toolbar buttons.
#include "framework/Framework.h"
#include "framework/bars/Bars.h"
#include "tests/support/frameworksample/RecordingApp.h"
#include "tests/support/frameworksample/SampleIds.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

CRecordingApp theApp;

constexpr UINT kSecondToolBarId = AFX_IDW_CONTROLBAR_FIRST + 4;
constexpr UINT kCheckedCommand = 32810;

// A frame with a plain child as its pane and a few update handlers.
class CBarsFrame : public CFrameWnd
{
public:
    BOOL CreateFrame()
    {
        if (!Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(40, 40, 680, 520)))
            return FALSE;
        return m_pane.CreateEx(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)));
    }

    CRect PaneRect() const
    {
        CRect rect;
        m_pane.GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }

    CWnd m_pane;
    int m_newCount = 0;
    BOOL m_routeEnabled = FALSE;
    // While set, a system Close is counted and leaves the frame open.
    BOOL m_bCountCloses = FALSE;
    int m_closeCount = 0;

protected:
    void OnFileNew() { ++m_newCount; }
    void OnSysCommand(UINT nID, LPARAM)
    {
        if (m_bCountCloses && (nID & 0xFFF0) == SC_CLOSE) {
            ++m_closeCount;
            return;
        }
        Default();
    }
    void OnRoute() {}
    void OnUpdateRoute(CCmdUI* pCmdUI) { pCmdUI->Enable(m_routeEnabled); }
    void OnChecked() {}
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarsFrame, CFrameWnd)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_SAMPLE_ROUTE, OnRoute)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_ROUTE, OnUpdateRoute)
ON_COMMAND(kCheckedCommand, OnChecked)
ON_UPDATE_COMMAND_UI(kCheckedCommand, OnUpdateChecked)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

class BarsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CBarsFrame; // deletes itself with its window
        ASSERT_TRUE(m_pFrame->CreateFrame());
        m_pFrame->ShowWindow(SW_SHOWNA);
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_hFrame()))
            m_pFrame->DestroyWindow();
        PumpUntilIdle();
    }
    HWND m_hFrame() const { return m_pFrame->m_hWnd; }

    CRect ClientRect() const
    {
        CRect rect;
        m_pFrame->GetClientRect(&rect);
        return rect;
    }
    CRect RectInFrame(const CWnd& wnd) const
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    }
    void CreateToolBar(CToolBar& bar, UINT nID = AFX_IDW_TOOLBAR)
    {
        ASSERT_TRUE(bar.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                 CRect(0, 0, 0, 0), nID));
        ASSERT_TRUE(bar.LoadToolBar(IDB_SAMPLE_TOOLBAR));
    }
    // A toolbar docked at the top and then floated in a frame of its own;
    // that frame's window.
    void CreateFloatingToolBar(CToolBar& bar, HWND& hFloat)
    {
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_NO_FATAL_FAILURE(CreateToolBar(bar));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->FloatControlBar(&bar, CPoint(200, 220));
        ASSERT_TRUE(bar.IsFloating());
        hFloat = bar.m_pDockBar->GetParent()->m_hWnd;
    }

    CBarsFrame* m_pFrame = nullptr;
};

TEST_F(BarsTest, ToolBarAndStatusBarTakeTheirSidesAndThePaneTheRest)
{
    CToolBar toolBar;
    CreateToolBar(toolBar);
    CStatusBar statusBar;
    ASSERT_TRUE(statusBar.Create(m_pFrame));
    const UINT indicators[] = {ID_SEPARATOR, ID_SAMPLE_ROUTE};
    ASSERT_TRUE(statusBar.SetIndicators(indicators, 2));
    m_pFrame->RecalcLayout();

    const CRect client = ClientRect();
    const CRect tool = RectInFrame(toolBar);
    const CRect status = RectInFrame(statusBar);
    const CRect pane = m_pFrame->PaneRect();
    EXPECT_EQ(tool.top, 0);
    EXPECT_EQ(tool.Width(), client.Width());
    EXPECT_GT(tool.Height(), 15); // at least the button images
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_GT(status.Height(), 0);
    EXPECT_EQ(pane.top, tool.bottom);
    EXPECT_EQ(pane.bottom, status.top);
    EXPECT_EQ(pane.Width(), client.Width());

    // The toolbar resource: new, a separator, route.
    EXPECT_EQ(toolBar.GetCount(), 3);
    EXPECT_EQ(toolBar.GetItemID(0), static_cast<UINT>(ID_FILE_NEW));
    EXPECT_EQ(toolBar.GetItemID(1), 0u);
    EXPECT_EQ(toolBar.CommandToIndex(ID_SAMPLE_ROUTE), 2);
    EXPECT_EQ(toolBar.CommandToIndex(12345), -1);
    EXPECT_NE(toolBar.GetButtonStyle(1) & TBBS_SEPARATOR, 0u);
    UINT id = 0, style = 0;
    int image = -1;
    toolBar.GetButtonInfo(2, id, style, image);
    EXPECT_EQ(id, static_cast<UINT>(ID_SAMPLE_ROUTE));
    EXPECT_EQ(image, 1); // separators take no image
    EXPECT_EQ(style & TBBS_DISABLED, 0u);
    toolBar.SetButtonStyle(2, TBBS_BUTTON | TBBS_DISABLED);
    EXPECT_FALSE(toolBar.GetToolBarCtrl().IsButtonEnabled(ID_SAMPLE_ROUTE));
    EXPECT_FALSE(toolBar.LoadToolBar(4242)); // no such resource
    EXPECT_EQ(toolBar.GetCount(), 3);

    // Panes: the indicator's string is its text; the message pane follows the frame.
    EXPECT_EQ(statusBar.CommandToIndex(ID_SAMPLE_ROUTE), 1);
    EXPECT_EQ(statusBar.GetItemID(1), static_cast<UINT>(ID_SAMPLE_ROUTE));
    EXPECT_EQ(statusBar.GetPaneText(1), CString("Routes a command\nRoute"));
    m_pFrame->SetMessageText("Working");
    EXPECT_EQ(statusBar.GetPaneText(0), CString("Working"));
    EXPECT_TRUE(statusBar.SetPaneText(1, "Line 3"));
    EXPECT_EQ(statusBar.GetPaneText(1), CString("Line 3"));
    statusBar.SetPaneInfo(1, ID_SAMPLE_ROUTE, SBPS_NORMAL, 80);
    int width = 0;
    statusBar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(style, SBPS_NORMAL);
    CRect item;
    statusBar.GetItemRect(1, &item);
    EXPECT_GE(item.Width(), 80);
    EXPECT_FALSE(statusBar.SetPaneText(5, "out of range"));
    statusBar.GetItemRect(-1, &item);
    EXPECT_TRUE(item.IsRectEmpty());
}

struct SideCase
{
    UINT dockBarId;
    DWORD align;
};

TEST_F(BarsTest, BarDocksToEachSideFloatsAndTogglesBack)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar toolBar;
    CreateToolBar(toolBar);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    const SideCase cases[] = {
        {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
        {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
        {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
    };
    for (const SideCase& side : cases) {
        SCOPED_TRACE(side.dockBarId);
        m_pFrame->DockControlBar(&toolBar, side.dockBarId);
        m_pFrame->RecalcLayout();
        ASSERT_NE(toolBar.m_pDockBar, nullptr);
        EXPECT_EQ(static_cast<UINT>(toolBar.m_pDockBar->GetDlgCtrlID()), side.dockBarId);
        EXPECT_EQ(toolBar.GetBarStyle() & CBRS_ALIGN_ANY, side.align);
        EXPECT_FALSE(toolBar.IsFloating());
        const CRect client = ClientRect();
        const CRect bar = RectInFrame(toolBar);
        const CRect pane = m_pFrame->PaneRect();
        switch (side.align) {
        case CBRS_ALIGN_TOP:
            EXPECT_EQ(bar.top, client.top);
            EXPECT_EQ(pane.top, bar.bottom);
            break;
        case CBRS_ALIGN_BOTTOM:
            EXPECT_EQ(bar.bottom, client.bottom);
            EXPECT_EQ(pane.bottom, bar.top);
            break;
        case CBRS_ALIGN_LEFT:
            EXPECT_EQ(bar.left, client.left);
            EXPECT_EQ(pane.left, bar.right);
            break;
        default:
            EXPECT_EQ(bar.right, client.right);
            EXPECT_EQ(pane.right, bar.left);
            break;
        }
        // Along a left or right side the buttons stand in a column.
        if (side.align & CBRS_ORIENT_VERT)
            EXPECT_GT(bar.Height(), bar.Width());
        else
            EXPECT_GT(bar.Width(), bar.Height());
        // Only the bar's own dock bar holds it.
        for (const SideCase& other : cases) {
            auto* pDock = static_cast<CDockBar*>(m_pFrame->GetControlBar(other.dockBarId));
            ASSERT_NE(pDock, nullptr);
            EXPECT_EQ(pDock->FindBar(&toolBar) > 0, other.dockBarId == side.dockBarId);
        }
    }

    m_pFrame->FloatControlBar(&toolBar, CPoint(200, 220));
    ASSERT_TRUE(toolBar.IsFloating());
    CWnd* pFloat = toolBar.m_pDockBar->GetParent();
    ASSERT_TRUE(pFloat->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_TRUE(pFloat->IsWindowVisible());
    CRect floatRect;
    pFloat->GetWindowRect(&floatRect);
    EXPECT_EQ(floatRect.TopLeft(), CPoint(200, 220));
    EXPECT_EQ(m_pFrame->PaneRect(), ClientRect()); // no side keeps room for it
    const HWND hFloat = pFloat->m_hWnd;

    // Back to the side it came from; the empty floating frame goes away.
    toolBar.m_pDockContext->ToggleDocking();
    PumpUntilIdle();
    EXPECT_FALSE(toolBar.IsFloating());
    EXPECT_EQ(static_cast<UINT>(toolBar.m_pDockBar->GetDlgCtrlID()),
              static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_FALSE(::IsWindow(hFloat));

    // A bar that may not dock to a side stays where it is.
    toolBar.EnableDocking(CBRS_ALIGN_TOP);
    m_pFrame->DockControlBar(&toolBar, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(static_cast<UINT>(toolBar.m_pDockBar->GetDlgCtrlID()),
              static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
}

TEST_F(BarsTest, FloatedBarDocksBackToItsOwnRow)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar first;
    CreateToolBar(first);
    first.EnableDocking(CBRS_ALIGN_ANY);
    CToolBar second;
    CreateToolBar(second, kSecondToolBarId);
    second.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&first, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->DockControlBar(&second, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    auto* pTop = static_cast<CDockBar*>(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    ASSERT_NE(pTop, nullptr);
    ASSERT_EQ(pTop->FindBar(&first), 1);
    const int secondPos = pTop->FindBar(&second);
    EXPECT_GT(secondPos, 1);

    m_pFrame->FloatControlBar(&first, CPoint(150, 150));
    EXPECT_EQ(pTop->GetDockedCount(), 1);
    m_pFrame->DockControlBar(&first, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(pTop->FindBar(&first), 1);
    EXPECT_EQ(pTop->FindBar(&second), secondPos);
    PumpUntilIdle();
    m_pFrame->RecalcLayout();
    EXPECT_LT(RectInFrame(first).top, RectInFrame(second).top);
}

TEST_F(BarsTest, DraggingADockedBarIntoTheClientAreaFloatsIt)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar toolBar;
    CreateToolBar(toolBar);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&toolBar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    PumpUntilIdle();

    // The drag reads the mouse from the queue: a move to the middle, a release.
    const CRect client = ClientRect();
    CPoint middle(client.Width() / 2, client.Height() / 2);
    m_pFrame->ClientToScreen(&middle);
    CPoint inBar = middle;
    toolBar.ScreenToClient(&inBar);
    const LPARAM where = MAKELPARAM(inBar.x, inBar.y);
    toolBar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, where);
    toolBar.PostMessage(WM_LBUTTONUP, 0, where);
    CRect barRect;
    toolBar.GetWindowRect(&barRect);
    toolBar.m_pDockContext->StartDrag(barRect.TopLeft());

    EXPECT_TRUE(toolBar.IsFloating());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Dock state written to and read from an archive over a memory file.
std::vector<BYTE> StoreState(const CDockState& state)
{
    CMemFile file(4096);
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&state);
        ar.Close();
    }
    const auto length = static_cast<std::size_t>(file.GetLength());
    BYTE* pData = file.Detach();
    std::vector<BYTE> bytes(pData, pData + length);
    std::free(pData);
    return bytes;
}

CDockState* LoadState(std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CDockState));
    ar.Close();
    return static_cast<CDockState*>(pObject);
}

TEST_F(BarsTest, DockStateRoundTripsThroughAnArchiveAndDamageIsRefused)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar first;
    CreateToolBar(first);
    first.EnableDocking(CBRS_ALIGN_ANY);
    CToolBar second;
    CreateToolBar(second, kSecondToolBarId);
    second.EnableDocking(CBRS_ALIGN_ANY);
    CStatusBar statusBar;
    ASSERT_TRUE(statusBar.Create(m_pFrame));

    m_pFrame->DockControlBar(&first, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->FloatControlBar(&second, CPoint(300, 260));
    m_pFrame->ShowControlBar(&statusBar, FALSE, FALSE);
    CDockState saved;
    m_pFrame->GetDockState(saved);
    const std::vector<BYTE> bytes = StoreState(saved);

    // Move everything elsewhere, then apply what was stored.
    m_pFrame->DockControlBar(&first, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->DockControlBar(&second, AFX_IDW_DOCKBAR_BOTTOM);
    m_pFrame->ShowControlBar(&statusBar, TRUE, FALSE);
    PumpUntilIdle();
    CDockState* pLoaded = LoadState(bytes);
    ASSERT_NE(pLoaded, nullptr);
    m_pFrame->SetDockState(*pLoaded);
    delete pLoaded;
    PumpUntilIdle();

    EXPECT_EQ(static_cast<UINT>(first.m_pDockBar->GetDlgCtrlID()),
              static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
    ASSERT_TRUE(second.IsFloating());
    CRect floatRect;
    second.m_pDockBar->GetParent()->GetWindowRect(&floatRect);
    EXPECT_EQ(floatRect.TopLeft(), CPoint(300, 260));
    EXPECT_FALSE(statusBar.IsVisible());

    // Damaged copies: cut short, a bar count far too large, a bad version.
    struct Damage
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<Damage> damaged;
    damaged.push_back(
        {"truncated",
         std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2))});
    std::vector<BYTE> tooMany = bytes;
    // The state's own data follows the class record; find its version word.
    const std::string className = "CDockState";
    auto it = std::search(tooMany.begin(), tooMany.end(), className.begin(), className.end());
    ASSERT_NE(it, tooMany.end());
    const auto body = static_cast<std::size_t>(it - tooMany.begin()) + className.size();
    tooMany[body + 2 + 3] = 0x7F; // the count's top byte
    damaged.push_back({"count", tooMany});
    std::vector<BYTE> badVersion = bytes;
    badVersion[body] = 9;
    damaged.push_back({"version", badVersion});

    for (const Damage& damage : damaged) {
        SCOPED_TRACE(damage.what);
        CDockState* pState = nullptr;
        BOOL bRefused = FALSE;
        try {
            pState = LoadState(damage.bytes);
        } catch (CException* e) {
            bRefused = e->IsKindOf(RUNTIME_CLASS(CArchiveException));
            e->Delete();
        }
        EXPECT_TRUE(bRefused);
        EXPECT_EQ(pState, nullptr);
        delete pState;
    }
    // The frame kept its layout, and a state read into an existing object
    // keeps that object's contents when the read fails.
    EXPECT_EQ(static_cast<UINT>(first.m_pDockBar->GetDlgCtrlID()),
              static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
    const int count = saved.GetCount();
    CMemFile file(tooMany.data(), static_cast<UINT>(body + 8));
    {
        CArchive ar(&file, CArchive::load);
        try {
            saved.Serialize(ar);
            ADD_FAILURE() << "a short state was read";
        } catch (CException* e) {
            e->Delete();
        }
    }
    EXPECT_EQ(saved.GetCount(), count);
}

TEST_F(BarsTest, BarStateKeptInTheProfile)
{
    theApp.SetRegistryKey("Quivane Bars Tests");
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar toolBar;
    CreateToolBar(toolBar);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&toolBar, AFX_IDW_DOCKBAR_RIGHT);
    m_pFrame->SaveBarState("BarsTest");
    m_pFrame->DockControlBar(&toolBar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->LoadBarState("BarsTest");
    EXPECT_EQ(static_cast<UINT>(toolBar.m_pDockBar->GetDlgCtrlID()),
              static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
    // A profile without a state changes nothing.
    m_pFrame->LoadBarState("BarsTestNothingStored");
    EXPECT_EQ(static_cast<UINT>(toolBar.m_pDockBar->GetDlgCtrlID()),
              static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
    theApp.SetRegistryKey(static_cast<LPCTSTR>(nullptr));
}

TEST_F(BarsTest, IdleUpdatesReachToolBarButtonsAndClicksReachTheFrame)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar toolBar;
    CreateToolBar(toolBar);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&toolBar, AFX_IDW_DOCKBAR_TOP);
    const UINT buttons[] = {ID_FILE_NEW, 0, ID_SAMPLE_ROUTE, kCheckedCommand, ID_SAMPLE_UNHANDLED};
    ASSERT_TRUE(toolBar.SetButtons(buttons, 5));
    CToolBarCtrl& ctrl = toolBar.GetToolBarCtrl();

    PumpUntilIdle();
    EXPECT_TRUE(ctrl.IsButtonEnabled(ID_FILE_NEW));
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_SAMPLE_ROUTE));
    EXPECT_TRUE(ctrl.IsButtonChecked(kCheckedCommand));
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_SAMPLE_UNHANDLED)); // no handler at all

    m_pFrame->m_routeEnabled = TRUE;
    PumpUntilIdle();
    EXPECT_TRUE(ctrl.IsButtonEnabled(ID_SAMPLE_ROUTE));

    // The button's click goes to the dock bar, which hands it to the frame.
    toolBar.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, BN_CLICKED),
                                     reinterpret_cast<LPARAM>(toolBar.m_hWnd));
    EXPECT_EQ(m_pFrame->m_newCount, 1);

    // A floating bar is updated as well.
    m_pFrame->m_routeEnabled = FALSE;
    m_pFrame->FloatControlBar(&toolBar, CPoint(100, 100));
    PumpUntilIdle();
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_SAMPLE_ROUTE));
}

class CPaneView : public CView
{
    DECLARE_DYNCREATE(CPaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaneView, CView)

TEST_F(BarsTest, StaticSplitterSizesAreSetAndReadBack)
{
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(m_pFrame, 2, 2));
    CCreateContext context;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            ASSERT_TRUE(
                splitter.CreateView(row, col, RUNTIME_CLASS(CPaneView), CSize(150, 100), &context));
    EXPECT_FALSE(splitter.CreateView(1, 1, RUNTIME_CLASS(CPaneView), CSize(10, 10), &context));
    EXPECT_FALSE(splitter.CreateView(2, 0, RUNTIME_CLASS(CPaneView), CSize(10, 10), &context));
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 2);
    splitter.MoveWindow(0, 0, 500, 400);

    splitter.SetColumnInfo(0, 120, 10);
    splitter.SetRowInfo(0, 90, 10);
    splitter.RecalcLayout();
    int cur = 0, min = 0;
    splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 120);
    EXPECT_EQ(min, 10);
    splitter.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 90);
    int lastWidth = 0, lastHeight = 0;
    splitter.GetColumnInfo(1, lastWidth, min);
    splitter.GetRowInfo(1, lastHeight, min);
    EXPECT_GT(lastWidth, 300); // the last column and row take the rest
    EXPECT_GT(lastHeight, 250);

    CWnd* pPane = splitter.GetPane(1, 1);
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->GetDlgCtrlID(), splitter.IdFromRowCol(1, 1));
    CRect rect;
    pPane->GetWindowRect(&rect);
    splitter.ScreenToClient(&rect);
    EXPECT_GT(rect.left, 120);
    EXPECT_GT(rect.top, 90);
    EXPECT_EQ(rect.Width(), lastWidth);
    EXPECT_EQ(rect.right, 500);
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);

    // A pane that would fall below its minimum gets no room and is hidden.
    splitter.SetColumnInfo(0, 5, 10);
    splitter.RecalcLayout();
    splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 0);
    EXPECT_FALSE(splitter.GetPane(0, 0)->IsWindowVisible());

    // Dragging the vertical split bar moves space to the left column.
    splitter.SetColumnInfo(0, 120, 10);
    splitter.RecalcLayout();
    const int barX = 120 + 2;
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(barX, 50));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(barX + 60, 50));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(barX + 60, 50));
    splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 180);
    splitter.DestroyWindow();
}

// Alt+F4 is the frame's own key, taken before any window of it sees the key:
// a tree view (which keeps WM_SYSKEYDOWN to itself under Wine) and a bar
// floating in a frame of its own both close the frame, once. The key is left
// alone without Alt, while the frame is disabled (a modal window closes
// itself) and, for a first press, in a top-level window that is not a frame;
// a repeat in the frame or a window it owns is taken and closes nothing.
TEST_F(BarsTest, AltF4InAnyWindowOfTheFrameClosesTheFrameOnce)
{
    m_pFrame->m_bCountCloses = TRUE;
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    CWnd tree;
    ASSERT_TRUE(tree.CreateEx(0, WC_TREEVIEWA, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10,
                              200, 200, m_hFrame(), nullptr));
    m_pFrame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hFrame());
    tree.SetFocus();
    ASSERT_TRUE(quivane::test::PumpUntil([&] { return ::GetFocus() == tree.m_hWnd; }));

    quivane::test::TapKey(VK_F4, {VK_MENU});
    EXPECT_TRUE(quivane::test::PumpUntil([this] { return m_pFrame->m_closeCount > 0; }))
        << "Alt+F4 in the tree view";
    quivane::test::PumpUntilQuiet();
    EXPECT_EQ(m_pFrame->m_closeCount, 1);

    // A floating bar: its floating frame is a part of the frame.
    CToolBar toolBar;
    HWND hFloat = nullptr;
    ASSERT_NO_FATAL_FAILURE(CreateFloatingToolBar(toolBar, hFloat));
    EXPECT_EQ(CFrameWnd::GetCloseKeyTarget(toolBar.m_hWnd), m_hFrame());
    ::SetForegroundWindow(hFloat);
    toolBar.SetFocus();
    ASSERT_TRUE(quivane::test::PumpUntil([&] { return ::GetFocus() == toolBar.m_hWnd; }));
    quivane::test::TapKey(VK_F4, {VK_MENU});
    EXPECT_TRUE(quivane::test::PumpUntil([this] { return m_pFrame->m_closeCount > 1; }))
        << "Alt+F4 in the floating bar";
    quivane::test::PumpUntilQuiet();
    EXPECT_EQ(m_pFrame->m_closeCount, 2);
    EXPECT_TRUE(::IsWindowVisible(hFloat)) << "the floating frame was closed instead";

    // Keys the frame leaves to the window that has them.
    constexpr LPARAM kAltDown = static_cast<LPARAM>(KF_ALTDOWN) << 16;
    constexpr LPARAM kRepeat = static_cast<LPARAM>(KF_REPEAT) << 16;
    const auto taken = [this](HWND hwnd, UINT message, LPARAM lParam) {
        MSG msg = {hwnd, message, VK_F4, lParam, 0, {}};
        return m_pFrame->PreTranslateMessage(&msg) != FALSE;
    };
    EXPECT_FALSE(taken(tree.m_hWnd, WM_KEYDOWN, 0)) << "F4 alone";
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, "STATIC", nullptr, WS_POPUP, 0, 0, 10, 10, m_hFrame(), nullptr));
    EXPECT_EQ(CFrameWnd::GetCloseKeyTarget(popup.m_hWnd), popup.m_hWnd);
    EXPECT_FALSE(taken(popup.m_hWnd, WM_SYSKEYDOWN, kAltDown)) << "a window of its own";
    m_pFrame->EnableWindow(FALSE);
    EXPECT_FALSE(taken(tree.m_hWnd, WM_SYSKEYDOWN, kAltDown)) << "a disabled frame";
    EXPECT_FALSE(taken(popup.m_hWnd, WM_SYSKEYDOWN, kAltDown | kRepeat))
        << "a repeat in a modal window";
    m_pFrame->EnableWindow(TRUE);
    EXPECT_TRUE(taken(tree.m_hWnd, WM_SYSKEYDOWN, kAltDown | kRepeat)) << "a repeat";
    EXPECT_TRUE(taken(popup.m_hWnd, WM_SYSKEYDOWN, kAltDown | kRepeat))
        << "a repeat in a window of its own";
    EXPECT_TRUE(taken(tree.m_hWnd, WM_SYSKEYDOWN, kAltDown));
    quivane::test::PumpUntilQuiet();
    EXPECT_EQ(m_pFrame->m_closeCount, 3);
    popup.DestroyWindow();
    tree.DestroyWindow();
}

// Where the keyboard focus is while Alt+F4 is held down.
enum class HeldIn
{
    Edit,        // an edit box of the frame (it leaves the key to the default handling)
    FloatingBar, // a toolbar floating in a frame of its own
    OwnedPopup,  // a window of its own that the frame owns, as a modeless box is
};

struct HeldCase
{
    const char* name;
    HeldIn place;
    int frameCloses;  // the frame's system Close, counted
    bool popupCloses; // the popup closes itself, as the first press asks
};

void PrintTo(const HeldCase& held, std::ostream* out)
{
    *out << held.name;
}

// The Alt+F4 key-downs this thread has taken: the first press and the
// keyboard's repeats of it.
struct AltF4Downs
{
    int presses = 0;
    int repeats = 0;
};
AltF4Downs g_altF4Downs;

LRESULT CALLBACK CountAltF4Downs(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_SYSKEYDOWN &&
        msg->wParam == VK_F4 && (HIWORD(msg->lParam) & KF_ALTDOWN) != 0)
        ++((HIWORD(msg->lParam) & KF_REPEAT) != 0 ? g_altF4Downs.repeats : g_altF4Downs.presses);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class HeldAltF4Test : public BarsTest, public ::testing::WithParamInterface<HeldCase>
{
protected:
    static constexpr int kRepeats = 3;

    // The key as the keyboard gives it while it is held: one press, then
    // repeats of its key-down, all in the queue before any is taken.
    static void HoldAltF4()
    {
        quivane::test::SendKey(VK_MENU, true);
        for (int down = 0; down <= kRepeats; ++down)
            quivane::test::SendKey(VK_F4, true);
        quivane::test::SendKey(VK_F4, false);
        quivane::test::SendKey(VK_MENU, false);
    }
};

// A held Alt+F4 closes once: the frame when it is pressed in a window of the
// frame or of a bar floating from it, or else the window of its own that it
// is pressed in (one the frame owns), and nothing else. The repeats close
// nothing more, whichever window has the focus when they come.
TEST_P(HeldAltF4Test, ClosesOnce)
{
    const HeldCase& held = GetParam();
    m_pFrame->m_bCountCloses = TRUE;
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200,
                              24, m_hFrame(), nullptr));
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, "EDIT", nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                               500, 300, 200, 80, m_hFrame(), nullptr));
    const HWND hPopup = popup.m_hWnd;
    CToolBar toolBar;
    HWND hFloat = nullptr;
    ASSERT_NO_FATAL_FAILURE(CreateFloatingToolBar(toolBar, hFloat));
    m_pFrame->ShowWindow(SW_SHOW);

    CWnd* const focus[] = {&edit, &toolBar, &popup};
    const HWND hFocus = focus[static_cast<int>(held.place)]->m_hWnd;
    ::SetForegroundWindow(::GetAncestor(hFocus, GA_ROOT));
    ::SetFocus(hFocus);
    ASSERT_TRUE(quivane::test::PumpUntil([&] { return ::GetFocus() == hFocus; }));
    quivane::test::PumpUntilQuiet();

    g_altF4Downs = {};
    HHOOK hook =
        ::SetWindowsHookExA(WH_GETMESSAGE, CountAltF4Downs, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    HoldAltF4();
    const bool taken = quivane::test::PumpUntil(
        [] { return g_altF4Downs.presses + g_altF4Downs.repeats == 1 + kRepeats; });
    quivane::test::PumpUntilQuiet();
    ::UnhookWindowsHookEx(hook);
    ASSERT_TRUE(taken) << g_altF4Downs.presses << " presses, " << g_altF4Downs.repeats
                       << " repeats";
    EXPECT_EQ(g_altF4Downs.presses, 1);

    EXPECT_EQ(m_pFrame->m_closeCount, held.frameCloses);
    EXPECT_TRUE(::IsWindowVisible(hFloat)) << "the floating bar's frame was closed";
    EXPECT_EQ(::IsWindow(hPopup) == FALSE, held.popupCloses);
    if (::IsWindow(hPopup))
        popup.DestroyWindow();
    edit.DestroyWindow();
}

const HeldCase kHeldCases[] = {
    {"Edit", HeldIn::Edit, 1, false},
    {"FloatingBar", HeldIn::FloatingBar, 1, false},
    {"OwnedPopup", HeldIn::OwnedPopup, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Places, HeldAltF4Test, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
