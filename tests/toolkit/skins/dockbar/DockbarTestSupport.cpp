/*
 * Builds the window tree the dock-bar tests draw on and gives them helpers that count pixels.
 * SetUp creates a frame, then two dock bars as its children, then the sizable bars inside those,
 * so each step needs the window made before it. TearDown destroys the frame, and its child windows
 * go with it.
 */
#include "tests/toolkit/skins/dockbar/DockbarTestSupport.h"

namespace {

CWinApp theApp;

} // namespace

std::string Hex(COLORREF c)
{
    // A COLORREF holds red in its lowest byte, so RGB(1, 2, 3) prints as 030201.
    char text[16];
    wsprintfA(text, "%06lX", static_cast<unsigned long>(c));
    return text;
}

int CountPixels(const CPixelCanvas& canvas, const CRect& area, COLORREF clr)
{
    int count = 0;
    // Right and bottom are exclusive, as usual for a CRect; an empty area counts 0.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += canvas.Pixel(x, y) == clr ? 1 : 0;
    return count;
}

int CountDifferent(const CPixelCanvas& a, const CPixelCanvas& b, const CRect& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
    return count;
}

BOOL CTestSizeBar::CreateIn(CDockBar* pDockBar, const CRect& rect, LPCTSTR lpszTitle)
{
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW));
    if (!CreateEx(0, cls, lpszTitle, WS_CHILD | WS_VISIBLE, rect, pDockBar, 100))
        return FALSE;
    // The alignment bits come from the dock bar, so the same class docks at the top or at the
    // left.
    SetBarStyle((pDockBar->GetBarStyle() & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY);
    m_pDockBar = pDockBar;
    pDockBar->m_arrBars.Add(this);
    return TRUE;
}

void DockbarPartTest::SetUp()
{
    m_pFrame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    ASSERT_TRUE(
        m_topDock.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP));
    m_topDock.MoveWindow(0, 0, 780, 124);
    ASSERT_TRUE(
        m_leftDock.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT));
    m_leftDock.MoveWindow(0, 130, 204, 400);
    // Docked bars overlap their dock bar's edge by its border, as the
    // framework lays them out.
    ASSERT_TRUE(m_topBar.CreateIn(&m_topDock, CRect(-2, -2, 198, 118), "Output"));
    ASSERT_TRUE(m_leftBar.CreateIn(&m_leftDock, CRect(-2, -2, 198, 118), "Log"));
    ASSERT_TRUE(m_lowerLeftBar.CreateIn(&m_leftDock, CRect(-2, 124, 198, 244), "Commands"));
}

void DockbarPartTest::TearDown()
{
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
}
