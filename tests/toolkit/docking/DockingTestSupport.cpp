#include "tests/toolkit/docking/DockingTestSupport.h"

#include <algorithm>

namespace {

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 600;

struct DockSide
{
    UINT nID;
    DWORD dwStyle;
};

constexpr DockSide kSides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT},
};

} // namespace

void Pump()
{
    // Bounded, so that a window posting to itself cannot hang a test.
    constexpr int kMaxMessages = 10000;
    MSG msg;
    for (int i = 0; i < kMaxMessages && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    TestApp().OnIdle(0);
}

void SendMouse(DWORD dwButtonFlags, CPoint ptScreen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = ptScreen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = ptScreen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = dwButtonFlags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof(input));
}

BOOL WaitUntilShownAt(HWND hWnd, CPoint ptScreen)
{
    constexpr int kTries = 25;
    constexpr DWORD kWaitMs = 20;
    for (int i = 0; i < kTries; ++i) {
        Pump();
        if (::WindowFromPoint(ptScreen) == hWnd)
            return TRUE;
        ::Sleep(kWaitMs);
    }
    return FALSE;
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
    static COXSkinnedApp app;
    return app;
}

void DockingTest::SetUp()
{
    TestApp();
    m_pFrame = NewFrame();
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW, CRect(20, 20, 900, 700)));
    CRect window;
    CRect client;
    m_pFrame->GetWindowRect(&window);
    m_pFrame->GetClientRect(&client);
    m_pFrame->SetWindowPos(nullptr, 0, 0, kClientWidth + window.Width() - client.Width(),
                           kClientHeight + window.Height() - client.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(
        m_pane.CreateEx(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_pFrame->m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST))));
    for (const DockSide& side : kSides) {
        auto* pDock = new COXSizeDockBar;
        pDock->m_bAutoDelete = TRUE;
        ASSERT_TRUE(pDock->Create(
            m_pFrame, side.dwStyle | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, side.nID));
    }
    m_pFrame->m_dwDockStyle |= CBRS_ALIGN_ANY;
    m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    TestApp().m_pMainWnd = m_pFrame;
    m_pFrame->ShowWindow(SW_SHOWNA);
    Layout();
}

void DockingTest::TearDown()
{
    m_bars.clear();
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    TestApp().m_pMainWnd = nullptr;
    Pump();
}

COXSizeDockBar* DockingTest::Dock(UINT nID) const
{
    return dynamic_cast<COXSizeDockBar*>(m_pFrame->GetControlBar(nID));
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
