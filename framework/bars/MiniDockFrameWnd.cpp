#include "framework/bars/MiniDockFrameWnd.h"

#include "framework/app/MessageMap.h"
#include "framework/app/StandardIds.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
ON_WM_CLOSE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kMiniFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// The frame is named after its first shown bar, so that floating bars can be
// told apart.
void NameAfterFirstBar(CMiniDockFrameWnd& frame)
{
    CDockBar& dock = frame.m_wndDockBar;
    if (dock.m_hWnd == nullptr)
        return;
    CString title;
    for (int i = 1; i < static_cast<int>(dock.m_arrBars.GetSize()) && title.IsEmpty(); ++i)
        if (CControlBar* pBar = dock.GetDockedControlBar(i); pBar != nullptr && pBar->IsVisible())
            pBar->GetWindowText(title);
    CString current;
    frame.GetWindowText(current);
    if (current != title)
        frame.SetWindowText(title);
}

} // namespace

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

BOOL CMiniDockFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Only a top-level window keeps its owned windows above it: a floating
    // frame of a child frame's bar belongs to that frame's top-level window,
    // and the child frame destroys it when it goes (CFrameWnd::OnDestroy).
    HWND hOwner = pParent != nullptr ? ::GetAncestor(pParent->m_hWnd, GA_ROOT) : nullptr;
    if (!CreateEx(WS_EX_TOOLWINDOW, cls, nullptr, kMiniFrameStyle, 0, 0, 0, 0, hOwner, nullptr))
        return FALSE;
    CFrameWnd* pSite = nullptr;
    if (pParent != nullptr)
        pSite =
            pParent->IsFrameWnd() ? static_cast<CFrameWnd*>(pParent) : pParent->GetParentFrame();
    m_wndDockBar.m_pDockSite = pSite;
    const DWORD barStyle = (dwBarStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI)) | WS_VISIBLE;
    if (!m_wndDockBar.Create(this, barStyle, AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_wndDockBar.m_hWnd == nullptr || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    m_wndDockBar.m_rectLayout.SetRectEmpty();
    m_wndDockBar.m_bLayoutQuery = FALSE;
    const CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    CRect rect(0, 0, (std::max)(size.cx, 1L), (std::max)(size.cy, 1L));
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndDockBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
    m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing a floating frame hides its bars; an empty frame is destroyed.
    if (m_wndDockBar.GetDockedCount() == 0) {
        DestroyWindow();
        return;
    }
    for (int i = 1; i < static_cast<int>(m_wndDockBar.m_arrBars.GetSize()); ++i)
        if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar(i))
            pBar->ShowWindow(SW_HIDE);
    ShowWindow(SW_HIDE);
}

LRESULT CMiniDockFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    if ((m_nIdleFlags & idleLayout) != 0)
        RecalcLayout();
    NameAfterFirstBar(*this);
    // A frame whose bars are all hidden is hidden with them.
    if (m_wndDockBar.m_hWnd != nullptr && m_wndDockBar.GetDockedVisibleCount() == 0 &&
        IsWindowVisible())
        ShowWindow(SW_HIDE);
    m_nIdleFlags = 0;
    (void)wParam;
    (void)lParam;
    return 0;
}
