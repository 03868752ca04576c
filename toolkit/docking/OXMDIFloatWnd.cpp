/*
 * Hosts a floating control bar in an MDI child window whose client area is filled by a dock bar of
 * its own. The MDI frame calls CreateForBar, docks the bar into m_wndDockBar, then calls FitToBar
 * and RecalcLayout. From then on size flows both ways: FitToBar turns the bar's m_FloatSize into a
 * window size, and OnSize turns the client size back into m_FloatSize. OnWindowPosChanged likewise
 * records the position for the next float.
 */
#include "toolkit/docking/OXMDIFloatWnd.h"

#include "toolkit/docking/OXSizeControlBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(COXMDIFloatWnd, COXMDIChildWndSizeDock)

BEGIN_MESSAGE_MAP(COXMDIFloatWnd, COXMDIChildWndSizeDock)
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_SHOWWINDOW()
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// What the client size is grown by to give a bar's float size: the borders
// that the bar does not show while floating (as in the floating frame).
CSize BorderGrowth(const CControlBar* pBar)
{
    const DWORD style = pBar->GetBarStyle();
    const int cx = 2 * AFX_CX_BORDER;
    const int cy = 2 * AFX_CY_BORDER;
    // With the framework's one-pixel border, a bar with all four border styles gives 4 by 4, and
    // one with only a top border gives 0 by 2.
    return CSize(((style & CBRS_BORDER_LEFT) ? cx : 0) + ((style & CBRS_BORDER_RIGHT) ? cx : 0),
                 ((style & CBRS_BORDER_TOP) ? cy : 0) + ((style & CBRS_BORDER_BOTTOM) ? cy : 0));
}

COXSizeControlBar* AsSizeBar(CControlBar* pBar)
{
    // The result is null both for no bar and for a bar that is not sizable, so callers need a
    // single test.
    return dynamic_cast<COXSizeControlBar*>(pBar);
}

} // namespace

COXMDIFloatWnd::COXMDIFloatWnd() : m_wndDockBar(TRUE) {}

BOOL COXMDIFloatWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!COXMDIChildWndSizeDock::PreCreateWindow(cs))
        return FALSE;
    // The base runs first, so a client edge that it adds is taken off as well.
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return TRUE;
}

BOOL COXMDIFloatWnd::CreateForBar(CMDIFrameWnd* pFrame, DWORD dwStyle)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Creation already sends size messages. The flag makes RecalcLayout return until the dock bar
    // exists.
    m_bInCreate = TRUE;
    // The float window holds a bar, not a document: it offers no "Dock
    // window", so it is created as a plain MDI child. A failed creation has
    // deleted this object.
    if (!CMDIChildWnd::Create(lpszClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW,
                              rectDefault, pFrame, nullptr))
        return FALSE;
    // The floating dock bar knows two layouts: a left or right style gives CBRS_ALIGN_LEFT,
    // anything else CBRS_ALIGN_TOP.
    const DWORD dwAlign = (dwStyle & CBRS_ORIENT_VERT) != 0 ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    m_wndDockBar.m_pDockSite = pFrame;
    if (!m_wndDockBar.Create(this, dwAlign | (dwStyle & CBRS_FLOAT_MULTI) | WS_CHILD | WS_VISIBLE,
                             AFX_IDW_DOCKBAR_FLOAT)) {
        m_bInCreate = FALSE;
        DestroyWindow();
        return FALSE;
    }
    m_bInCreate = FALSE;
    return TRUE;
}

CControlBar* COXMDIFloatWnd::GetSingleBar() const
{
    if (m_wndDockBar.m_hWnd == nullptr || m_wndDockBar.GetDockedCount() != 1)
        return nullptr;
    // Entry 0 of a dock bar's array is the null that opens the first row, so the search starts at
    // 1. Placeholders of bars that have left come back as null and are passed over.
    for (int i = 1; i < static_cast<int>(m_wndDockBar.m_arrBars.GetSize()); ++i)
        if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar(i))
            return pBar;
    return nullptr;
}

void COXMDIFloatWnd::FitToBar()
{
    COXSizeControlBar* pBar = AsSizeBar(GetSingleBar());
    if (pBar == nullptr || IsIconic() || IsZoomed())
        return;
    const CSize growth = BorderGrowth(pBar);
    // A float size of 200 by 100 with growth 4 by 4 asks for a client area of 196 by 96. The floor
    // of 1 keeps a tiny float size from giving an empty or negative rectangle.
    CRect rect(0, 0, (std::max)(1L, pBar->m_FloatSize.cx - growth.cx),
               (std::max)(1L, pBar->m_FloatSize.cy - growth.cy));
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    // The resize comes back through OnSize, which adds the same growth again (196 + 4 = 200), so
    // the float size does not drift.
    SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void COXMDIFloatWnd::RecalcLayout(BOOL)
{
    // The SetWindowPos calls below can lead back here through size messages; m_bInRecalcLayout
    // stops that recursion.
    if (m_bInCreate || m_bInRecalcLayout || m_wndDockBar.m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // The floating dock bar and a single bar fill the client area.
    CRect client;
    GetClientRect(&client);
    m_wndDockBar.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    CControlBar* pBar = GetSingleBar();
    if (pBar != nullptr)
        pBar->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    // The layout has just been done, so a pending idle-time request for it is dropped.
    m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
    m_bInRecalcLayout = FALSE;
    CString text;
    // The dock bar's own text wins; a single bar's text stands in when that is empty. With several
    // bars and no dock bar text the title becomes empty.
    m_wndDockBar.GetWindowText(text);
    if (text.IsEmpty() && pBar != nullptr)
        pBar->GetWindowText(text);
    CString current;
    GetWindowText(current);
    if (current != text)
        SetWindowText(text);
}

void COXMDIFloatWnd::OnSize(UINT nType, int cx, int cy)
{
    Default();
    // A minimized or empty window has no size worth keeping as the float size.
    if (nType == SIZE_MINIMIZED || (cx == 0 && cy == 0))
        return;
    COXSizeControlBar* pBar = AsSizeBar(GetSingleBar());
    // A maximized size is not stored, so the bar keeps its earlier float size, but the contents
    // are still laid out.
    if (pBar != nullptr && pBar->IsVisible() && nType != SIZE_MAXIMIZED) {
        const CSize growth = BorderGrowth(pBar);
        pBar->m_FloatSize = CSize(cx + growth.cx, cy + growth.cy);
    }
    RecalcLayout();
}

void COXMDIFloatWnd::OnWindowPosChanged(WINDOWPOS* pPos)
{
    Default();
    CControlBar* pBar = GetSingleBar();
    if (pBar == nullptr || pBar->m_pDockContext == nullptr || IsIconic())
        return;
    CRect rect;
    GetWindowRect(&rect);
    // This is the window's corner in screen coordinates, not MDI client ones. Minimized windows
    // were turned away above, so an icon's place is not remembered.
    pBar->m_pDockContext->m_ptMRUFloatPos = rect.TopLeft();
    (void)pPos;
}

void COXMDIFloatWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    Default();
    if (bShow)
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    (void)nStatus;
}

void COXMDIFloatWnd::OnClose()
{
    CControlBar* pBar = GetSingleBar();
    COXSizeControlBar* pSizeBar = AsSizeBar(pBar);
    if (pSizeBar != nullptr && (pSizeBar->m_nToolkitStyle & OX_SIZEBAR_DESTROYONCLOSE) != 0) {
        // Read before DestroyWindow, because a bar that deletes itself may be gone afterwards.
        // From there on only locals are used, since this object goes with its window too.
        const BOOL bBarDeletesItself = pSizeBar->m_bAutoDelete;
        m_bClosing = TRUE;
        DestroyWindow();
        if (!bBarDeletesItself)
            delete pSizeBar;
        return;
    }
    if (pBar != nullptr) {
        // Any other bar is hidden as by its Hide command; the window follows.
        if (CFrameWnd* pSite = pBar->m_pDockSite)
            pSite->ShowControlBar(pBar, FALSE, FALSE);
        ShowWindow(SW_HIDE);
        if (CWnd* pClient = GetParent())
            pClient->SendMessage(WM_MDINEXT, 0, 0);
        return;
    }
    // Reached when the dock bar holds no bar or several.
    m_bClosing = TRUE;
    DestroyWindow();
}
