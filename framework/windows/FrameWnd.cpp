#include "framework/windows/FrameWnd.h"
#include "framework/windows/ModalState.h"

#include "framework/app/CmdUI.h"
#include "framework/app/WinApp.h"
#include "framework/bars/ControlBar.h"
#include "framework/bars/DockBar.h"
#include "framework/docview/CreateContext.h"
#include "framework/docview/Document.h"
#include "framework/docview/View.h"
#include "framework/windows/FrameRouting.h"
#include "framework/windows/Menu.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

thread_local CFrameWnd* t_pRoutingFrame = nullptr;

// First system command: menu items from here on belong to the system menu.
constexpr UINT kFirstSystemCommand = 0xF000;
// Frames owned by frames that Alt+F4 follows up to the frame it closes: a
// floating bar's frame is owned by its dock site's top-level frame.
constexpr int kMaxOwnedFrameDepth = 4;

// Floating frames are owned by the top-level window, not by the frame whose
// bars they hold: the ones holding the frame's bars go with it. They are
// gathered first, since the frame's list loses each bar as its window goes.
void DestroyFloatingFramesOf(CFrameWnd& frame)
{
    std::vector<HWND> floating;
    for (POSITION pos = frame.m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CControlBar*>(frame.m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd == nullptr || !pBar->IsFloating())
            continue;
        const HWND hFloating = ::GetParent(pBar->m_pDockBar->m_hWnd);
        if (hFloating != frame.m_hWnd &&
            std::find(floating.begin(), floating.end(), hFloating) == floating.end())
            floating.push_back(hFloating);
    }
    for (HWND hFloating : floating)
        if (::IsWindow(hFloating))
            ::DestroyWindow(hFloating);
}

// This thread's top-level windows, in the order the system stacks them (top
// first): the owner and the visible windows it owns; always-on-top ones
// (tips, menus) look after themselves.
struct OwnStacking
{
    HWND owner;
    std::vector<HWND> owned; // top first
    bool covered = false;    // one of them lies under the owner
    bool ownerSeen = false;
};

BOOL CALLBACK CollectOwnedWindow(HWND hWnd, LPARAM lParam)
{
    auto& stacking = *reinterpret_cast<OwnStacking*>(lParam);
    if (hWnd == stacking.owner) {
        stacking.ownerSeen = true;
    } else if (::GetWindow(hWnd, GW_OWNER) == stacking.owner && ::IsWindowVisible(hWnd) &&
               (::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
        stacking.owned.push_back(hWnd);
        stacking.covered = stacking.covered || stacking.ownerSeen;
    }
    return TRUE;
}

// Wine lets a top-level window cover the windows it owns (floating bars, the
// Find dialog) when it is clicked, activated or even when the focus moves in
// it, where Windows keeps them above it. When one is covered they all go
// back over it, each to the very top in turn, the lowest first, so that they
// keep their order: Wine shows a change of stacking on the screen only for a
// window that becomes the topmost one, and one put just above its owner
// below another stays under it on the screen (docs/framework-windows.md).
// Only this thread's own windows are looked at, never the whole desktop's,
// and only while the owner or a window it owns is active (in front).
void KeepOwnedWindowsAbove(HWND hOwner)
{
    const HWND hActive = ::GetActiveWindow();
    if (hActive == nullptr || ::GetAncestor(hActive, GA_ROOTOWNER) != hOwner)
        return;
    OwnStacking stacking{hOwner, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectOwnedWindow,
                        reinterpret_cast<LPARAM>(&stacking));
    if (!stacking.covered)
        return;
    for (auto it = stacking.owned.rbegin(); it != stacking.owned.rend(); ++it)
        ::SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void SetWindowTextIfChanged(HWND hWnd, const CString& text)
{
    char current[256] = {};
    const int length = ::GetWindowTextA(hWnd, current, sizeof(current));
    if (length != text.GetLength() || text.Compare(current) != 0)
        ::SetWindowTextA(hWnd, text);
}

} // namespace

CPushRoutingFrame::CPushRoutingFrame(CFrameWnd* pNewFrame) : m_pOldFrame(t_pRoutingFrame)
{
    t_pRoutingFrame = pNewFrame;
}

CPushRoutingFrame::~CPushRoutingFrame()
{
    t_pRoutingFrame = m_pOldFrame;
}

CFrameWnd* CPushRoutingFrame::Current()
{
    return t_pRoutingFrame;
}

BOOL CFrameWnd::IsFrameWnd() const
{
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if ((cs.style & FWS_ADDTOTITLE) != 0)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

LPCTSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    if (hIcon == nullptr)
        return nullptr;
    CREATESTRUCTA cs = {};
    cs.style = static_cast<LONG>(dwDefaultStyle);
    PreCreateWindow(cs);
    WNDCLASSA wndClass;
    if (cs.lpszClass == nullptr ||
        !::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &wndClass) ||
        wndClass.hIcon == hIcon)
        return nullptr;
    return AfxRegisterWndClass(wndClass.style, wndClass.hCursor, wndClass.hbrBackground, hIcon);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString full;
    if (full.LoadString(nIDResource)) {
        const int newline = full.Find('\n');
        m_strTitle = newline < 0 ? full : full.Left(newline);
    }
    const CString title = m_strTitle;
    if (!Create(GetIconWndClass(dwDefaultStyle, nIDResource), title, dwDefaultStyle, rectDefault,
                pParentWnd, MAKEINTRESOURCEA(nIDResource), 0, pContext))
        return FALSE; // the frame has deleted itself
    m_hMenuDefault = ::GetMenu(m_hWnd);
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext)
{
    // A missing menu resource leaves the frame without a menu.
    HMENU hMenu =
        lpszMenuName != nullptr ? ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName) : nullptr;
    m_strTitle = lpszWindowName != nullptr ? lpszWindowName : "";
    const bool defaultRect = rect.left == CW_USEDEFAULT;
    const int cx = defaultRect ? CW_USEDEFAULT : rect.right - rect.left;
    const int cy = defaultRect ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx, cy,
                  pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, hMenu, pContext)) {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    auto* pView = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (pView == nullptr)
        return nullptr;
    // A view that fails to create deletes itself (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                       nID, pContext))
        return nullptr;
    // The view's own sunken edge replaces the frame's.
    if ((pView->GetExStyle() & WS_EX_CLIENTEDGE) != 0)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // A frame in a minimized window has no room to lay out in: its bars and
    // panes keep their places, and the layout stays asked for until the
    // window is restored (a restore resizes the main window only).
    if (m_bInRecalcLayout)
        return;
    if (m_hWnd != nullptr && ::IsIconic(::GetAncestor(m_hWnd, GA_ROOT))) {
        m_nIdleFlags |= idleLayout;
        return;
    }
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = nullptr;
    if (pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // The old view's deactivation may have chosen another view already.
    if (m_pViewActive != nullptr)
        return;
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE &&
        nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE)
        ::BringWindowToTop(::GetLastActivePopup(m_hWnd));
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    if (GetActiveView() == nullptr) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != nullptr)
            pView->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString document;
    if (lpszDocName != nullptr) {
        document = lpszDocName;
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            document += number;
        }
    }
    CString text;
    if (document.IsEmpty())
        text = m_strTitle;
    else if ((GetStyle() & FWS_PREFIXTITLE) != 0)
        text = document + " - " + m_strTitle;
    else
        text = m_strTitle + " - " + document;
    SetWindowTextIfChanged(m_hWnd, text);
}

void CFrameWnd::DelayUpdateFrameTitle()
{
    m_nIdleFlags |= idleTitle;
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (hMenuAlt == nullptr) {
        if (CDocument* pDoc = GetActiveDocument())
            hMenuAlt = pDoc->GetDefaultMenu();
        if (hMenuAlt == nullptr)
            hMenuAlt = m_hMenuDefault;
    }
    ::SetMenu(m_hWnd, hMenuAlt);
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    HACCEL hAccelTable = m_hAccelTable;
    if (CDocument* pDoc = GetActiveDocument()) {
        if (HACCEL hAccelDoc = pDoc->GetDefaultAccelerator())
            hAccelTable = hAccelDoc;
    }
    return hAccelTable;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    if (CWnd* pMessageBar = GetMessageBar()) {
        pMessageBar->SetWindowText(lpszText);
        pMessageBar->UpdateWindow();
    }
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString message;
    GetMessageString(nID, message);
    SetMessageText(message);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    if (!rMessage.LoadString(nID)) {
        rMessage.Empty();
        return;
    }
    const int newline = rMessage.Find('\n');
    if (newline >= 0)
        rMessage = rMessage.Left(newline);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::ShowFlyByPrompt(UINT nID)
{
    if (nID == m_nIDTracking)
        return;
    m_nIDTracking = nID;
    SetMessageText(nID != 0 ? nID : static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // The tool is a command id, or a child window standing for its control id.
    UINT_PTR nID = pNMHDR->idFrom;
    const UINT flags = pNMHDR->code == TTN_NEEDTEXTA
                           ? reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags
                           : reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags;
    if (flags & TTF_IDISHWND)
        nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    CString tip;
    if (nID != 0 && tip.LoadString(static_cast<UINT>(nID))) {
        const int newline = tip.Find('\n');
        tip = newline >= 0 ? tip.Mid(newline + 1) : CString();
    }
    SetToolTipText(pNMHDR, tip);
    *pResult = 0;
    return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (TranslateCloseKey(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel != nullptr && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

HWND CFrameWnd::GetCloseKeyTarget(HWND hWnd)
{
    HWND hRoot = hWnd != nullptr ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
    // A frame owned by another frame (a floating bar's) is a part of its owner.
    for (int depth = 0; hRoot != nullptr && depth < kMaxOwnedFrameDepth; ++depth) {
        CWnd* pRoot = FromHandlePermanent(hRoot);
        HWND hOwner = ::GetWindow(hRoot, GW_OWNER);
        if (pRoot == nullptr || !pRoot->IsFrameWnd() || hOwner == nullptr)
            break;
        CWnd* pOwner = FromHandlePermanent(::GetAncestor(hOwner, GA_ROOT));
        if (pOwner == nullptr || !pOwner->IsFrameWnd())
            break;
        hRoot = pOwner->m_hWnd;
    }
    return hRoot;
}

BOOL CFrameWnd::IsOwnTopLevelWindow(HWND hWnd) const
{
    HWND hRoot = hWnd != nullptr ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
    for (int depth = 0; hRoot != nullptr && depth <= kMaxOwnedFrameDepth; ++depth) {
        if (hRoot == m_hWnd)
            return TRUE;
        HWND hOwner = ::GetWindow(hRoot, GW_OWNER);
        hRoot = hOwner != nullptr ? ::GetAncestor(hOwner, GA_ROOT) : nullptr;
    }
    return FALSE;
}

// The main window and the shows' windows take no close while a dialog or box
// is up over them: one that reaches them anyway (queued before the dialog
// came, and run by the dialog's own loop) would close the program or a show
// under the dialog. Whichever frame class handles the close, it passes here.
// A floating frame is a window of its own and closes as it always does.
BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CLOSE && IsBehindModalWindow()) {
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CFrameWnd::IsBehindModalWindow() const
{
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hMain = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    return hMain != nullptr && ::GetAncestor(m_hWnd, GA_ROOT) == hMain &&
           AfxIsBehindModalWindow(hMain);
}

BOOL CFrameWnd::TranslateCloseKey(MSG* pMsg)
{
    const WORD flags = HIWORD(pMsg->lParam);
    if (pMsg->message != WM_SYSKEYDOWN || pMsg->wParam != VK_F4 || (flags & KF_ALTDOWN) == 0)
        return FALSE;
    // A disabled frame is behind a modal window, which closes itself.
    if ((GetStyle() & WS_CHILD) != 0 || !IsWindowEnabled())
        return FALSE;
    // A repeat (the key held down) closes nothing: the first press has
    // closed what it closes, and the default handling of whichever window
    // has the focus by then would close that window's top-level window too.
    if ((flags & KF_REPEAT) != 0)
        return IsOwnTopLevelWindow(pMsg->hwnd);
    // A window elsewhere (a dialog, the splash) closes itself.
    if (GetCloseKeyTarget(pMsg->hwnd) != m_hWnd ||
        (::GetClassLongPtrA(m_hWnd, GCL_STYLE) & CS_NOCLOSE) != 0)
        return FALSE;
    PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The route: the active view (and its document), this frame, then the
    // parent frame unless that is where the route came from, and last the
    // application.
    CFrameWnd* const pCaller = CPushRoutingFrame::Current();
    CPushRoutingFrame push(this);
    CView* pView = GetActiveView();
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CFrameWnd* pParent = GetParentFrame())
        return pParent != pCaller && pParent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::PostNcDestroy()
{
    // Frames live on the heap and go with their window.
    delete this;
}

void CFrameWnd::OnClose()
{
    // Only the active document is asked; another frame on it lets this one go.
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        if (pDocument == nullptr && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents may have taken the main window already.
        if (pApp->m_pMainWnd == nullptr) {
            ::PostQuitMessage(0);
            return;
        }
    }
    if (pDocument != nullptr && pDocument->m_bAutoDelete) {
        if (!pDocument->IsShownByAnotherFrame(this)) {
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // A shared document menu belongs to its template: put the frame's own back
    // so that only that one goes with the window.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    DestroyFloatingFramesOf(*this);
    CWnd::OnDestroy();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup item follows the state of its popup's first command.
            state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (state.m_pSubMenu == nullptr ||
                (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < kFirstSystemCommand);
        }
        // An update handler may have added or removed items (the recent files).
        const UINT nCount = static_cast<UINT>(pMenu->GetMenuItemCount());
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= state.m_nIndexMax - nCount;
            while (state.m_nIndex < nCount &&
                   pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::ShowFloatingFrames(BOOL bShow)
{
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd == nullptr || !pBar->IsFloating())
            continue;
        const HWND hFloating = ::GetParent(pBar->m_pDockBar->m_hWnd);
        if (hFloating == m_hWnd)
            continue;
        if (!bShow)
            ::ShowWindow(hFloating, SW_HIDE);
        else if ((pBar->GetStyle() & WS_VISIBLE) != 0)
            ::ShowWindow(hFloating, SW_SHOWNA);
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        SetMessageText(AFX_IDS_IDLEMESSAGE); // the menu closed
        return;
    }
    if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)) != 0 || nItemID >= kFirstSystemCommand)
        SetMessageText("");
    else
        SetMessageText(nItemID);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0)
        SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
    else if (wParam != 0)
        SetMessageText(static_cast<UINT>(wParam));
    return 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if ((m_nIdleFlags & idleMenu) != 0) {
        m_nIdleFlags &= ~static_cast<UINT>(idleMenu);
        OnUpdateFrameMenu(nullptr);
    }
    if ((m_nIdleFlags & idleTitle) != 0)
        OnUpdateFrameTitle(TRUE);
    const UINT flags = m_nIdleFlags;
    m_nIdleFlags = 0;
    if ((flags & idleLayout) != 0) {
        RecalcLayout((flags & idleNotify) != 0);
        UpdateWindow();
    }
    if ((GetStyle() & WS_CHILD) == 0)
        KeepOwnedWindowsAbove(m_hWnd);
    return 0;
}
