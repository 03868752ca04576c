/*
 * Creates, activates, titles and destroys the document windows held by an MDI client. LoadFrame
 * gathers menu, accelerators and title and passes control to Create, which has the client make the
 * window through WM_MDICREATE; OnCreate then unpacks the creation context carried by that message.
 * When the client switches children, OnMDIActivate updates the view, captions, menu and floating
 * bars in turn. GetMDIFrame looks the frame up through the window parents at each call, so its
 * answer depends on where the child sits at that moment. Destruction also goes through the client,
 * which keeps its own list of children.
 */
#include "framework/windows/MDIChildWnd.h"

#include "framework/app/WinApp.h"
#include "framework/docview/CreateContext.h"
#include "framework/docview/Document.h"
#include "framework/docview/MultiDocTemplate.h"
#include "framework/docview/View.h"
#include "framework/windows/MDIFrameWnd.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {

bool IsMDIClient(HWND hWnd)
{
    // The name sought has nine characters, so sixteen bytes hold it with its terminator; a longer
    // class name is cut short and cannot match.
    char className[16] = {};
    return hWnd != nullptr && ::GetClassNameA(hWnd, className, sizeof(className)) > 0 &&
           ::lstrcmpiA(className, "MDICLIENT") == 0;
}

// The client that numbers the child: its parent, or the main MDI frame's
// client when the child has been moved out of it.
HWND MDIClientOf(HWND hWndChild)
{
    // For a popup window GetParent gives the owner, so the result is tested by class before it is
    // taken for a client.
    HWND hWndParent = ::GetParent(hWndChild);
    if (IsMDIClient(hWndParent))
        return hWndParent;
    CWnd* pMainWnd = AfxGetMainWnd();
    // With no MDI main frame there is no client to name, and the null result makes MDIDestroy
    // destroy the window directly.
    if (pMainWnd == nullptr || !pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    return static_cast<CMDIFrameWnd*>(pMainWnd)->m_hWndMDIClient;
}

} // namespace

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_MDIACTIVATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CDocTemplate* pTemplate = pContext != nullptr ? pContext->m_pNewDocTemplate : nullptr;
    // Only a CMultiDocTemplate supplies the shared menu and accelerators. Any other template, or
    // no context, clears both handles.
    if (pTemplate != nullptr && pTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
        auto* pMultiTemplate = static_cast<CMultiDocTemplate*>(pTemplate);
        SetHandles(pMultiTemplate->m_hMenuShared, pMultiTemplate->m_hAccelTable);
    } else {
        SetHandles(nullptr, nullptr);
    }
    // The child is titled with the document-name part of the resource string.
    CString title;
    CString full;
    if (full.LoadString(nIDResource)) {
        // For "Show\nPlan\nFiles", first is 4 and second is 9, so Mid(5, 4) yields "Plan". A
        // string with no newline leaves the title empty; with just one, everything after it is the
        // title.
        const int first = full.Find('\n');
        if (first >= 0) {
            const int second = full.Find('\n', first + 1);
            title = second < 0 ? full.Mid(first + 1) : full.Mid(first + 1, second - first - 1);
        }
    }
    CWnd* pMainWnd = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    // A parent that is not an MDI frame becomes null here, and Create then looks for the main
    // window itself.
    CMDIFrameWnd* pMDIFrame = pMainWnd != nullptr && pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                                  ? static_cast<CMDIFrameWnd*>(pMainWnd)
                                  : nullptr;
    return Create(GetIconWndClass(dwDefaultStyle | WS_CHILD, nIDResource), title,
                  dwDefaultStyle | WS_CHILD, rectDefault, pMDIFrame, pContext);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == nullptr) {
        CWnd* pMainWnd = AfxGetMainWnd();
        if (pMainWnd == nullptr || !pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
            // No window exists on this path, so no WM_NCDESTROY will come to run the final
            // cleanup; it is called by hand.
            PostNcDestroy();
            return FALSE;
        }
        pParentWnd = static_cast<CMDIFrameWnd*>(pMainWnd);
    }
    // The client must have its proper size first, because the system derives a child's default
    // position and size from it.
    pParentWnd->RecalcLayout();
    CREATESTRUCTA cs = {};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    // CW_USEDEFAULT in the left edge marks the whole rectangle as default, so the size must carry
    // the marker too and not a difference of edges. Otherwise left 10 and right 410 give a width
    // of 400.
    const bool defaultRect = rect.left == CW_USEDEFAULT;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = defaultRect ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = defaultRect ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    // An override may change cs, and the changes count because mcs is filled from it afterwards.
    // Just the fields copied below take effect: a different parent or extended style is not passed
    // on.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = cs.lpszName != nullptr ? cs.lpszName : "";
    // Children are always created hidden and shown below, once they exist.
    MDICREATESTRUCTA mcs = {};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // cs.style keeps the bits removed here, and the showing step below reads them from there.
    mcs.style = static_cast<DWORD>(cs.style) & ~static_cast<DWORD>(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = reinterpret_cast<LPARAM>(cs.lpCreateParams);
    // The hook binds the next window created on this thread to this object, so no other window may
    // be created between here and the WM_MDICREATE message.
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0,
                                                      reinterpret_cast<LPARAM>(&mcs)));
    // FALSE means the hook was never used: no window reached this object, so its cleanup has to be
    // run by hand.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == nullptr)
        return FALSE;
    if ((cs.style & WS_VISIBLE) != 0) {
        ::BringWindowToTop(hWnd);
        // Minimized is tested first, so a style holding both bits opens the child as an icon.
        if ((cs.style & WS_MINIMIZE) != 0)
            ShowWindow(SW_SHOWMINIMIZED);
        else if ((cs.style & WS_MAXIMIZE) != 0)
            ShowWindow(SW_SHOWMAXIMIZED);
        else
            ShowWindow(SW_SHOWNORMAL);
        pParentWnd->MDIActivate(this);
        ::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // For a window made by WM_MDICREATE, lpCreateParams points to the MDICREATESTRUCT; the context
    // that Create passed is in its lParam.
    const auto* lpmcs = static_cast<const MDICREATESTRUCTA*>(lpCreateStruct->lpCreateParams);
    auto* pContext = lpmcs != nullptr ? reinterpret_cast<CCreateContext*>(lpmcs->lParam) : nullptr;
    return OnCreateHelper(lpCreateStruct, pContext);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The frame's caption must not flicker through the child's end.
    CMDIFrameWnd* pFrameWnd = GetMDIFrame();
    // Handle and style are kept in locals because nothing after MDIDestroy may rely on this object
    // or on its place in the client.
    HWND hWndFrame = pFrameWnd != nullptr ? pFrameWnd->m_hWnd : nullptr;
    LONG style = 0;
    if (hWndFrame != nullptr) {
        // Without FWS_ADDTOTITLE the frame's OnUpdateFrameTitle returns at once, so the activation
        // changes during the destroy leave the caption alone.
        style = ::GetWindowLongA(hWndFrame, GWL_STYLE);
        ::SetWindowLongA(hWndFrame, GWL_STYLE, style & ~static_cast<LONG>(FWS_ADDTOTITLE));
    }
    MDIDestroy();
    // The frame itself may have gone meanwhile. If not, its style comes back before the title
    // call, which would otherwise do nothing.
    if (hWndFrame != nullptr && ::IsWindow(hWndFrame)) {
        ::SetWindowLongA(hWndFrame, GWL_STYLE, style);
        pFrameWnd->OnUpdateFrameTitle(TRUE);
    }
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // Noted before the base class shows the window, so that the test below can tell a child that
    // has just appeared from one already visible.
    const BOOL bVisibleThen = (GetStyle() & WS_VISIBLE) != 0;
    CMDIFrameWnd* pFrameWnd = GetMDIFrame();
    if (nCmdShow == -1) {
        // A new child takes the maximized state of the one active before it.
        BOOL bMaximized = FALSE;
        pFrameWnd->MDIGetActive(&bMaximized);
        const DWORD dwStyle = GetStyle();
        // A maximized active child wins over this child's own minimized style. If no case applies,
        // -1 goes on to the base class unchanged.
        if (bMaximized || (dwStyle & WS_MAXIMIZE) != 0)
            nCmdShow = SW_SHOWMAXIMIZED;
        else if ((dwStyle & WS_MINIMIZE) != 0)
            nCmdShow = SW_SHOWMINIMIZED;
    }
    CFrameWnd::ActivateFrame(nCmdShow);
    if (!bVisibleThen && (GetStyle() & WS_VISIBLE) != 0)
        MDIActivate();
    ::SendMessageA(pFrameWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // This calls CWnd and passes over CFrameWnd, because accelerators are translated below with
    // the MDI frame as target. The resulting command reaches the frame, whose OnCmdMsg offers it
    // to the active child first.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // A child has no menu: its keys are translated for the MDI frame.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        CMDIFrameWnd* pFrame = GetMDIFrame();
        return hAccel != nullptr && pFrame != nullptr &&
               ::TranslateAcceleratorA(pFrame->m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
    // The system names a maximized child in the main frame's caption itself,
    // after the frame's own text, and recomposes that caption as the child is
    // maximized or restored: the frame's text follows every size change of
    // the active child, however it came (Ctrl+F6, Cascade, Tile), so that the
    // show is named once.
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED) {
        CMDIFrameWnd* pFrame = GetMDIFrame();
        // Tiling also resizes children in the background; those must not touch the frame's
        // caption.
        if (pFrame != nullptr && pFrame->MDIGetActive() == this)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
    return result;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    // The main frame has been updated by now in either case; this test concerns the child's own
    // caption alone.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0 || !bAddToTitle)
        return;
    CDocument* pDocument = GetActiveDocument();
    CString text = pDocument != nullptr ? pDocument->GetTitle() : m_strTitle;
    // A document titled "Plan" in window 2 becomes "Plan:2"; a number of zero adds nothing.
    if (m_nWindow > 0) {
        CString number;
        number.Format(":%d", m_nWindow);
        text += number;
    }
    CString current;
    GetWindowText(current);
    // Setting an unchanged caption would only repaint it.
    if (current != text)
        SetWindowText(text);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr)
        return;
    // The menu is chosen in order: the caller's, the document's default (on activation only), then
    // the shared one.
    if (hMenuAlt == nullptr && bActivate) {
        if (CDocument* pDoc = GetActiveDocument())
            hMenuAlt = pDoc->GetDefaultMenu();
    }
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuShared;
    // When the user goes from child A to child B, A arrives here with bActivate FALSE and B as
    // pActivateWnd and sends just the refresh, as B's own activation puts its menu up. If no menu
    // was found, the refresh is sent as well.
    if (hMenuAlt != nullptr && bActivate) {
        ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuAlt),
                       reinterpret_cast<LPARAM>(pFrame->GetWindowMenuPopup(hMenuAlt)));
    } else if (hMenuAlt != nullptr && !bActivate && pActivateWnd == nullptr) {
        // The last child is going: the frame's own menu comes back.
        ::SendMessageA(
            pFrame->m_hWndMDIClient, WM_MDISETMENU,
            reinterpret_cast<WPARAM>(pFrame->m_hMenuDefault),
            reinterpret_cast<LPARAM>(pFrame->GetWindowMenuPopup(pFrame->m_hMenuDefault)));
    } else {
        ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    CView* pActiveView = GetActiveView();
    if (!bActivate && pActiveView != nullptr)
        pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
    // FALSE results only when this child goes and none follows, which leaves the frame's caption
    // without a child name.
    OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The view is activated only while the main frame is the active window, so a switch made in
    // the background does not activate it.
    if (bActivate && pActiveView != nullptr && pFrame != nullptr &&
        pFrame->m_hWnd == ::GetActiveWindow())
        pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    // WM_MDISETMENU changes the menu without repainting the bar.
    if (pFrame != nullptr)
        pFrame->DrawMenuBar();
    ShowFloatingFrames(bActivate && !IsIconic());
}

// A child's floating bars are seen only while it is active and not an icon:
// a minimized child keeps them hidden even when it is the active one.
void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (nType == SIZE_MINIMIZED)
        ShowFloatingFrames(FALSE);
    else if (pFrame != nullptr && pFrame->MDIGetActive() == this)
        ShowFloatingFrames(TRUE);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Two steps up: the child's parent is the client, and the client's parent is the frame. A
    // child moved elsewhere may get null, so callers test the result.
    HWND hWndMDIClient = ::GetParent(m_hWnd);
    CWnd* pWnd = FromHandlePermanent(::GetParent(hWndMDIClient));
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    return static_cast<CMDIFrameWnd*>(pWnd);
}

void CMDIChildWnd::MDIDestroy()
{
    HWND hWndClient = MDIClientOf(m_hWnd);
    if (hWndClient == nullptr) {
        ::DestroyWindow(m_hWnd);
        return;
    }
    // The client keeps a child destroyed outside it in its window list and
    // later numbers whatever window takes that handle again (a toolbar was
    // found with a Window-menu id): the child goes back in first.
    if (::GetParent(m_hWnd) != hWndClient) {
        // Hidden before the move, so that the child is not seen inside the client on its way out.
        ShowWindow(SW_HIDE);
        ::SetParent(m_hWnd, hWndClient);
    }
    ::SendMessageA(hWndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// This and the two methods below send to the immediate parent, so they need the child to be inside
// its client. The send is synchronous: the client has dealt with the request on return.
void CMDIChildWnd::MDIActivate()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// The former handles are overwritten, not destroyed; freeing them is left to whoever loaded them.
void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel)
{
    m_hMenuShared = hMenu;
    m_hAccelTable = hAccel;
}
