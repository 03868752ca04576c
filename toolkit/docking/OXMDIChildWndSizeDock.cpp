#include "toolkit/docking/OXMDIChildWndSizeDock.h"

#include "toolkit/docking/OXMDIFrameWndSizeDock.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/OXSizeDockBar.h"

IMPLEMENT_DYNCREATE(COXMDIChildWndSizeDock, CMDIChildWnd)

// The id is known only once the process has registered the message, so the
// command is matched in OnCmdMsg and OnSysCommand rather than in the map.
const UINT g_nDockMdiChildMsg = ::RegisterWindowMessageA(OX_DOCK_MDICHILD_MESSAGE);

BEGIN_MESSAGE_MAP(COXMDIChildWndSizeDock, CMDIChildWnd)
ON_WM_SYSCOMMAND()
ON_WM_CLOSE()
ON_WM_PARENTNOTIFY()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_STYLECHANGED()
ON_WM_CONTEXTMENU()
ON_WM_NCRBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr char kDockWindowFallback[] = "Dock window";

// One side of the child frame: its dock bar's id and bar style.
struct SizeDockSide
{
    DWORD dwAlign;
    UINT nID;
    DWORD dwBarStyle;
};

// Top, bottom, left, right: the order in which the dock bars are created,
// which is the order in which they take their room from the frame.
constexpr SizeDockSide kSizeDockSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, 0x2800},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, 0x8200},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, 0x1400},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, 0x4100},
};

CString LoadDockItemText()
{
    char buffer[128] = {};
    if (::LoadStringA(::GetModuleHandleA(nullptr), IDS_OX_DOCKWINDOW, buffer, sizeof(buffer)) > 0)
        return CString(buffer);
    return CString(kDockWindowFallback);
}

COXMDIFrameWndSizeDock* AsSizeDockFrame(CMDIFrameWnd* pFrame)
{
    return pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(COXMDIFrameWndSizeDock))
               ? static_cast<COXMDIFrameWndSizeDock*>(pFrame)
               : nullptr;
}

} // namespace

COXMDIChildWndSizeDock::COXMDIChildWndSizeDock()
    : m_viewBar(OX_VIEWBAR_STYLE), m_strDockItemText(LoadDockItemText())
{
}

void COXMDIChildWndSizeDock::EnableSizeDocking(DWORD dwDockStyle)
{
    m_pFloatingFrameClass = RUNTIME_CLASS(COXSizableMiniDockFrameWnd);
    for (const SizeDockSide& side : kSizeDockSides) {
        if ((dwDockStyle & side.dwAlign) == 0 || GetControlBar(side.nID) != nullptr)
            continue;
        auto* pDock = new COXSizeDockBar;
        pDock->m_bAutoDelete = TRUE;
        if (!pDock->Create(
                this, side.dwBarStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                side.nID)) {
            delete pDock;
            AfxThrowResourceException();
        }
        m_dwDockStyle |= side.dwAlign;
    }
}

BOOL COXMDIChildWndSizeDock::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                                    const RECT& rect, CMDIFrameWnd* pParentWnd,
                                    CCreateContext* pContext)
{
    if (!CMDIChildWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, pContext))
        return FALSE;
    // The framework activated the new child in the MDI client; a docking
    // frame also takes it as its active child.
    if ((dwStyle & WS_VISIBLE) != 0)
        if (COXMDIFrameWndSizeDock* pFrame = AsSizeDockFrame(GetMDIFrame()))
            pFrame->ActivateChild(this);
    if (HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE))
        AppendDockSysMenuItem(CMenu::FromHandle(hSysMenu));
    return TRUE;
}

// Only a docking MDI frame can take the child: elsewhere the item is grey.
void COXMDIChildWndSizeDock::AppendDockMenuItem(HMENU hMenu)
{
    if (hMenu == nullptr)
        return;
    const UINT state =
        (m_bDocked ? MF_CHECKED : MF_UNCHECKED) | (IsFrameSizeDock() ? MF_ENABLED : MF_GRAYED);
    ::AppendMenuA(hMenu, MF_STRING | state, g_nDockMdiChildMsg, m_strDockItemText);
}

void COXMDIChildWndSizeDock::AppendDockSysMenuItem(CMenu* pMenu)
{
    if (pMenu == nullptr || pMenu->m_hMenu == nullptr)
        return;
    ::AppendMenuA(pMenu->m_hMenu, MF_SEPARATOR, 0, nullptr);
    AppendDockMenuItem(pMenu->m_hMenu);
}

BOOL COXMDIChildWndSizeDock::IsFrameSizeDock() const
{
    return AsSizeDockFrame(GetMDIFrame()) != nullptr;
}

CMDIChildWnd* COXMDIChildWndSizeDock::GetActiveMDIChild(BOOL* pbMaximized) const
{
    if (pbMaximized != nullptr)
        *pbMaximized = FALSE;
    if (m_hWnd == nullptr)
        return nullptr;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (COXMDIFrameWndSizeDock* pDockFrame = AsSizeDockFrame(pFrame))
        return pDockFrame->GetActiveChild(pbMaximized);
    return pFrame != nullptr ? pFrame->MDIGetActive(pbMaximized) : nullptr;
}

void COXMDIChildWndSizeDock::ActivateInFrame()
{
    if (COXMDIFrameWndSizeDock* pFrame = AsSizeDockFrame(GetMDIFrame()))
        pFrame->ActivateChild(this);
    else
        MDIActivate();
}

void COXMDIChildWndSizeDock::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr) {
        CFrameWnd::ActivateFrame(nCmdShow);
        return;
    }
    if (m_bDocked) {
        // A docked child shows itself through its view bar: its own window
        // stays hidden and only the activation is its.
        ActivateInFrame();
        return;
    }
    const BOOL bVisibleThen = (GetStyle() & WS_VISIBLE) != 0;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActiveThen = GetActiveMDIChild(&bMaximized);
    if (nCmdShow == -1) {
        const DWORD dwStyle = GetStyle();
        if (bMaximized || (dwStyle & WS_MAXIMIZE) != 0)
            nCmdShow = SW_SHOWMAXIMIZED;
        else if ((dwStyle & WS_MINIMIZE) != 0)
            nCmdShow = SW_SHOWMINIMIZED;
    }
    CFrameWnd::ActivateFrame(nCmdShow);
    const BOOL bVisibleNow = (GetStyle() & WS_VISIBLE) != 0;
    if (bVisibleThen && !bVisibleNow && pActiveThen == this) {
        // A hidden child must not stay active: the next one takes over, or
        // this one looks inactive when there is no other.
        ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDINEXT, reinterpret_cast<WPARAM>(m_hWnd), 0);
        if (GetActiveMDIChild() == this)
            OnMDIActivate(FALSE, nullptr, this);
    } else if (!bVisibleThen && bVisibleNow) {
        ActivateInFrame();
    }
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

BOOL COXMDIChildWndSizeDock::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    m_bClosing = TRUE;
    if (m_viewBar.m_hWnd != nullptr && !m_viewBar.m_bDestroying)
        m_viewBar.DestroyWindow();
    CMDIFrameWnd* pFrame = GetMDIFrame();
    HWND hWndFrame = pFrame != nullptr ? pFrame->m_hWnd : nullptr;
    LONG style = 0;
    if (hWndFrame != nullptr) {
        style = ::GetWindowLongA(hWndFrame, GWL_STYLE);
        ::SetWindowLongA(hWndFrame, GWL_STYLE, style & ~static_cast<LONG>(FWS_ADDTOTITLE));
        // The frame must not keep a view that goes with this child.
        pFrame->SetActiveView(nullptr, FALSE);
    }
    MDIDestroy();
    if (hWndFrame != nullptr && ::IsWindow(hWndFrame)) {
        ::SetWindowLongA(hWndFrame, GWL_STYLE, style);
        pFrame->OnUpdateFrameTitle(TRUE);
    }
    return TRUE;
}

BOOL COXMDIChildWndSizeDock::PreTranslateMessage(MSG* pMsg)
{
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

void COXMDIChildWndSizeDock::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    if (m_bDocked && m_viewBar.m_hWnd != nullptr) {
        CString text;
        GetWindowText(text);
        m_viewBar.SetWindowText(text);
    }
}

BOOL COXMDIChildWndSizeDock::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                      AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == g_nDockMdiChildMsg) {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->Enable(IsFrameSizeDock());
            pCmdUI->SetCheck(m_bDocked ? 1 : 0);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            if (pHandlerInfo == nullptr)
                OnDockWindowCommand();
            else
                pHandlerInfo->pTarget = this;
            return TRUE;
        }
    }
    return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL COXMDIChildWndSizeDock::SetDocked(BOOL bDock)
{
    COXMDIFrameWndSizeDock* pFrame = AsSizeDockFrame(GetMDIFrame());
    if (pFrame == nullptr)
        return FALSE;
    if ((m_bDocked != FALSE) == (bDock != FALSE))
        return TRUE;
    if (bDock) {
        if (!m_viewBar.DockChild(this))
            return FALSE;
        m_bDocked = TRUE;
        pFrame->ActivateChild(this);
    } else {
        m_bDocked = FALSE;
        m_viewBar.UndockChild(true);
    }
    if (HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE))
        ::CheckMenuItem(hSysMenu, g_nDockMdiChildMsg,
                        MF_BYCOMMAND | (m_bDocked ? MF_CHECKED : MF_UNCHECKED));
    pFrame->RecalcLayout();
    return TRUE;
}

void COXMDIChildWndSizeDock::OnDockWindowCommand()
{
    SetDocked(!m_bDocked);
}

void COXMDIChildWndSizeDock::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (nID == g_nDockMdiChildMsg) {
        OnDockWindowCommand();
        return;
    }
    CMDIChildWnd::OnSysCommand(nID, lParam);
}

void COXMDIChildWndSizeDock::OnClose()
{
    Close(TRUE);
}

void COXMDIChildWndSizeDock::CloseAgreed()
{
    Close(FALSE);
}

// The flag turns away a close that arrives while this one runs (a question's
// message loop may deliver one). A close that leaves the window in place,
// refused or declined at any step on its way, lets the next one run.
void COXMDIChildWndSizeDock::Close(BOOL bAsk)
{
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    const HWND hWnd = m_hWnd;
    CDocument* pDocument = bAsk ? GetActiveDocument() : nullptr;
    if (pDocument == nullptr || pDocument->CanCloseFrame(this))
        CloseWithoutAsking();
    // This object goes with its window: only one still there is touched.
    if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
        m_bClosing = FALSE;
}

void COXMDIChildWndSizeDock::CloseWithoutAsking()
{
    CDocument* pDocument = GetActiveDocument();
    if (pDocument == nullptr || !pDocument->m_bAutoDelete) {
        DestroyWindow();
        return;
    }
    // A docked child's views sit in its view bar, yet they are this frame's.
    if (pDocument->IsShownByAnotherFrame(this)) {
        pDocument->PreCloseFrame(this);
        DestroyWindow();
        return;
    }
    pDocument->OnCloseDocument();
}

void COXMDIChildWndSizeDock::OnParentNotify(UINT message, LPARAM lParam)
{
    CMDIChildWnd::OnParentNotify(message, lParam);
    if (LOWORD(message) != WM_DESTROY)
        return;
    CWnd* pWnd = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        return;
    // Neither frame may keep a view whose window is going.
    SetActiveView(nullptr, FALSE);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->SetActiveView(nullptr, FALSE);
}

LRESULT COXMDIChildWndSizeDock::OnSetText(WPARAM wParam, LPARAM lParam)
{
    if (m_bDocked && m_viewBar.m_hWnd != nullptr)
        m_viewBar.SetWindowText(reinterpret_cast<LPCSTR>(lParam));
    return DefWindowProc(WM_SETTEXT, wParam, lParam);
}

void COXMDIChildWndSizeDock::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CMDIChildWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    // A docked child frame stays hidden: its pane lives in the view bar.
    if (m_bDocked && nStyleType == GWL_STYLE && (lpStyleStruct->styleNew & WS_VISIBLE) != 0)
        ::SetWindowLongA(m_hWnd, GWL_STYLE,
                         static_cast<LONG>(lpStyleStruct->styleNew & ~WS_VISIBLE));
}

void COXMDIChildWndSizeDock::TrackDockMenu(CPoint point)
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return;
    AppendDockMenuItem(hMenu);
    ::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(hMenu);
}

void COXMDIChildWndSizeDock::OnContextMenu(CWnd*, CPoint point)
{
    // From the keys (Shift+F10, the Menu key) the menu opens at the window itself.
    if (point.x == -1 && point.y == -1) {
        point = CPoint(0, 0);
        ClientToScreen(&point);
    }
    TrackDockMenu(point);
}

void COXMDIChildWndSizeDock::OnNcRButtonDown(UINT nHitTest, CPoint point)
{
    CMDIChildWnd::OnNcRButtonDown(nHitTest, point);
    if (nHitTest == HTCAPTION && (GetStyle() & WS_SYSMENU) == 0)
        TrackDockMenu(point);
}

void COXMDIChildWndSizeDock::OnDestroy()
{
    // However the window goes, the docking frame must not keep it as its
    // active child.
    if (COXMDIFrameWndSizeDock* pFrame = AsSizeDockFrame(GetMDIFrame()))
        pFrame->ForgetDockedChild(this);
    CMDIChildWnd::OnDestroy();
}
