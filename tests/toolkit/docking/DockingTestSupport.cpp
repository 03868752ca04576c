/*
 * Sets up the application, frame and bars that the docking tests share, and measures the layout
 * that results. SetUp makes the application before the frame and lays the empty frame out once;
 * the bars then join through AddBar or AddFixedBar, which return a raw pointer while m_bars keeps
 * the ownership. The measuring helpers read the real windows, so a test lays the frame out after
 * adding bars and before it measures.
 */
#include "tests/toolkit/docking/DockingTestSupport.h"

#include <algorithm>

void SendMouse(DWORD dwButtonFlags, CPoint ptScreen)
{
    quivane::test::SendMouseAt(ptScreen, dwButtonFlags);
}

BOOL WaitUntilShownAt(HWND hWnd, CPoint ptScreen)
{
    constexpr DWORD kShownWithinMs = 500;
    return quivane::test::PumpUntil([&] { return ::WindowFromPoint(ptScreen) == hWnd; },
                                    kShownWithinMs);
}

int CRecordingDockbarSkin::Count(const std::string& name) const
{
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), name));
}

CRecordingSkin::CRecordingSkin()
{
    m_strName = "Recording";
    m_pDockbarSkin = new CRecordingDockbarSkin;
}

COXSkinnedApp& TestApp()
{
    // Built on the first call and shared by every test after it, so a skin that one test makes
    // current stays so for the next.
    static COXSkinnedApp app;
    return app;
}

void DockingTest::SetUp()
{
    TestApp();
    m_pFrame = NewFrame();
    ASSERT_TRUE(m_frame.Create(m_pFrame, "Docking", &m_pane));
    m_pFrame->ShowWindow(SW_SHOWNA);
    Layout();
}

void DockingTest::TearDown()
{
    // The bars go first, while the frame they are docked in still has its window.
    m_bars.clear();
    m_frame.Destroy();
    m_pFrame = nullptr;
}

COXSizeDockBar* DockingTest::Dock(UINT nID) const
{
    return m_frame.Dock(nID);
}

CRecordingSizeBar* DockingTest::AddBar(UINT nDockID, CSize size, BOOL bSameRow, UINT nStyle)
{
    auto pBar = std::make_unique<CRecordingSizeBar>(nStyle);
    CRecordingSizeBar* p = pBar.get();
    EXPECT_TRUE(p->CreateBar(m_pFrame, "Bar", m_nNextID++, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                             CRect(0, 0, size.cx, size.cy)));
    p->EnableDocking(CBRS_ALIGN_ANY);
    // The docked sizes on every side start as the given size.
    p->m_HorzDockSize = size;
    p->m_VertDockSize = size;
    m_bars.push_back(std::move(pBar));
    if (bSameRow) {
        // DockControlBar would open a new row, so the bar is appended to the dock bar directly and
        // shown here.
        Dock(nDockID)->AppendBar(p, FALSE);
        p->ShowWindow(SW_SHOWNA);
    } else {
        m_pFrame->DockControlBar(p, nDockID);
    }
    return p;
}

CFixedBar* DockingTest::AddFixedBar(UINT nDockID, CSize size, BOOL bSameRow)
{
    auto pBar = std::make_unique<CFixedBar>(size);
    CFixedBar* p = pBar.get();
    EXPECT_TRUE(p->Create(nullptr, "Fixed", WS_CHILD | WS_VISIBLE, CRect(0, 0, size.cx, size.cy),
                          m_pFrame, m_nNextID++));
    p->EnableDocking(CBRS_ALIGN_ANY);
    m_bars.push_back(std::move(pBar));
    if (bSameRow) {
        Dock(nDockID)->AppendBar(p, FALSE);
        p->ShowWindow(SW_SHOWNA);
    } else {
        m_pFrame->DockControlBar(p, nDockID);
    }
    return p;
}

CRect DockingTest::RectInParent(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    pWnd->GetParent()->ScreenToClient(&rect);
    return rect;
}

CPoint DockingTest::WindowToClient(CWnd* pWnd, const CRect& rectWindow)
{
    CRect window;
    pWnd->GetWindowRect(&window);
    // rectWindow counts from the window's corner: with the window at (100, 50), a centre of (10,
    // 8) is the screen point (110, 58).
    CPoint point = rectWindow.CenterPoint();
    point.Offset(window.left, window.top);
    pWnd->ScreenToClient(&point);
    return point;
}

int DockingTest::Length(COXSizeDockBar* pDock, CWnd* pBar)
{
    const CRect rect = RectInParent(pBar);
    return pDock->IsHorizontal() ? rect.Width() : rect.Height();
}

int DockingTest::SplitterCount(COXSizeDockBar* pDock, BYTE type) const
{
    int nCount = 0;
    for (int i = 0; i < static_cast<int>(pDock->m_arrSplitters.GetSize()); ++i)
        nCount += pDock->m_arrSplitters[i]->m_type == type ? 1 : 0;
    return nCount;
}
