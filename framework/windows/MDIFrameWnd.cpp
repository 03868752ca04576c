/*
 * Runs the main window of a multiple-document program around a system MDI client, known here by
 * its raw handle, to which the window commands are sent as WM_MDI messages. OnCreateClient finds
 * the Window popup and has CreateClient make that client; until then MDIGetActive answers null.
 * The active child is asked of the client each time and not stored. It comes before the frame both
 * for keys, in PreTranslateMessage, and for commands, in OnCmdMsg. Messages left unhandled end in
 * the system's frame procedure.
 */
#include "framework/windows/MDIFrameWnd.h"

#include "framework/app/CmdUI.h"
#include "framework/app/WinApp.h"
#include "framework/docview/Document.h"
#include "framework/windows/FrameRouting.h"
#include "framework/windows/MDIChildWnd.h"
#include "framework/windows/Menu.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

namespace {

constexpr char kMDIClientClass[] = "MDICLIENT";

} // namespace

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The MDI client covers the frame: no background, no client edge.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // The frame still carries its menu here: its Window popup gets the list.
    HMENU hWindowMenu = GetWindowMenuPopup(::GetMenu(m_hWnd));
    // The object from FromHandle may be a temporary one; it has to last just for this call, which
    // reads its handle.
    return CreateClient(lpcs, hWindowMenu != nullptr ? CMenu::FromHandle(hWindowMenu) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    // MDIS_ALLCHILDSTYLES lets a child have whatever window styles it asks for; without it the
    // client restricts them.
    DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    const DWORD scrollStyles =
        static_cast<DWORD>(lpCreateStruct->style) & (WS_HSCROLL | WS_VSCROLL);
    if (scrollStyles != 0) {
        // The frame's scroll bars belong to the client.
        dwStyle |= scrollStyles;
        // SWP_FRAMECHANGED makes the system work out the frame's borders again without the scroll
        // bars.
        ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0, SWP_NOREDRAW | SWP_FRAMECHANGED);
    }
    CLIENTCREATESTRUCT ccs = {};
    ccs.hWindowMenu = pWindowMenu != nullptr ? pWindowMenu->m_hMenu : nullptr;
    // The client numbers its children upward from this id, the second getting the next value, so
    // no command of the program may use ids in that range.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // A zero size is enough here, as the frame's layout later sizes the pane with this id.
    m_hWndMDIClient =
        ::CreateWindowExA(WS_EX_CLIENTEDGE, kMDIClientClass, nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                          AfxGetInstanceHandle(), &ccs);
    if (m_hWndMDIClient == nullptr)
        return FALSE;
    ::BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == nullptr || !::IsMenu(hMenuBar))
        return nullptr;
    // The search runs from the right, so if two popups hold Window commands the rightmost is
    // returned. Only direct items are looked at, not those of nested popups.
    for (int item = ::GetMenuItemCount(hMenuBar) - 1; item >= 0; --item) {
        HMENU hPopup = ::GetSubMenu(hMenuBar, item);
        if (hPopup == nullptr)
            continue;
        const int count = ::GetMenuItemCount(hPopup);
        for (int i = 0; i < count; ++i) {
            const UINT nID = ::GetMenuItemID(hPopup, i);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hPopup;
        }
    }
    return nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Cleared first, so the caller has a defined value even when there is no client to ask.
    if (pbMaximized != nullptr)
        *pbMaximized = FALSE;
    if (m_hWndMDIClient == nullptr)
        return nullptr;
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    CWnd* pWnd = FromHandlePermanent(hWnd);
    // Null also results when the active window has no CMDIChildWnd object attached, so it does not
    // prove that the client is empty.
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        return nullptr;
    return static_cast<CMDIChildWnd*>(pWnd);
}

// The window must not be null, as its handle is read directly; the same holds for MDIMaximize and
// MDIRestore.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd),
                   0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

// The zero parameters mean starting from the active child and going forward to the next one.
void CMDIFrameWnd::MDINext()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    // A null menu leaves the present one in place. The bar is not redrawn here, so the caller
    // follows with DrawMenuBar.
    const LRESULT previous = ::SendMessageA(
        m_hWndMDIClient, WM_MDISETMENU,
        reinterpret_cast<WPARAM>(pFrameMenu != nullptr ? pFrameMenu->m_hMenu : nullptr),
        reinterpret_cast<LPARAM>(pWindowMenu != nullptr ? pWindowMenu->m_hMenu : nullptr));
    // This may be a temporary object, so callers should not store the pointer.
    return CMenu::FromHandle(reinterpret_cast<HMENU>(previous));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    return pActiveChild != nullptr ? static_cast<CFrameWnd*>(pActiveChild) : this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // CMDIChildWnd::DestroyWindow clears this bit for a while to keep the caption still.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    // A maximized child's name is added by the system's own frame caption.
    CMDIChildWnd* pActiveChild = bAddToTitle ? MDIGetActive() : nullptr;
    // With a restored child "Plan" its title is passed on below; once it is maximized null is
    // passed, or the name would appear twice.
    const bool childShown =
        pActiveChild != nullptr && (pActiveChild->GetStyle() & WS_MAXIMIZE) == 0;
    CDocument* pDocument = childShown ? pActiveChild->GetActiveDocument() : nullptr;
    if (pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else if (childShown && !pActiveChild->GetTitle().IsEmpty())
        UpdateFrameTitleForDocument(pActiveChild->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (CMDIChildWnd* pActiveWnd = MDIGetActive()) {
        // The child is named as the activated window, so it takes its activation branch and picks
        // a menu if hMenuAlt is null.
        pActiveWnd->OnUpdateFrameMenu(TRUE, pActiveWnd, hMenuAlt);
        return;
    }
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuDefault;
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuAlt), 0);
    DrawMenuBar();
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The active frame, as a derived frame may redirect it, sees keys first.
    CFrameWnd* pActiveFrame = GetActiveFrame();
    // Without a child GetActiveFrame returns this frame, and the test against this prevents
    // endless recursion.
    if (pActiveFrame != nullptr && pActiveFrame != this && pActiveFrame->PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // The frame's own accelerators come after the child's, so a key defined in both tables acts as
    // the child's.
    if (CFrameWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Ctrl+F4, Ctrl+F6 and the child's system menu keys.
    return (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) &&
           m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view, document and frame) comes before this frame,
    // unless the route came up from that child.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    // If the child is the current routing frame it has already had its turn, and asking it again
    // would send the command round in a loop.
    if (pActiveChild != nullptr && pActiveChild != CPushRoutingFrame::Current()) {
        // Marks this frame as the source of the route while the child looks for a handler.
        CPushRoutingFrame push(this);
        if (pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system procedure also activates the child picked from the Window menu's list, so
    // unhandled commands with child ids must get here.
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        return TRUE;
    default:
        // FALSE lets the command go on to other handlers.
        return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}
