/*
 * Runs an MDI frame in which the active child may be one that is docked in a bar and so unknown as
 * active to the MDI client. m_pDockedActiveChild holds that child and takes precedence;
 * GetActiveChild is the one place that decides, and command routing, title, menu and new-window
 * handling build on it. ActivateChild changes the choice and SyncActivation then brings captions,
 * view bars, active view and title into line. The frame also floats bars, either in MDI child
 * windows or in mini frames, and undocks its children before it closes.
 */
#include "toolkit/docking/OXMDIFrameWndSizeDock.h"

#include "framework/windows/FrameRouting.h"
#include "toolkit/docking/OXMDIChildWndSizeDock.h"
#include "toolkit/docking/OXMDIFloatWnd.h"
#include "toolkit/docking/OXSizeControlBar.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(COXMDIFrameWndSizeDock, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(COXMDIFrameWndSizeDock, CMDIFrameWnd)
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_ACTIVATE()
ON_MESSAGE(WM_OXQUERYTABDOCKING, OnQueryTabDocking)
ON_COMMAND(ID_VIEW_STATUS_BAR, OnViewStatusBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateViewStatusBar)
ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

namespace {

// The framework's "Command failed." message.
constexpr UINT AFX_IDP_COMMAND_FAILURE = 61705;
constexpr char kCommandFailedFallback[] = "Command failed.";
// Menu commands from here on are system commands of a maximized child.
constexpr UINT kFirstSystemCommand = 0xF000;

// COXMDIFloatWnd derives from the docking child, so float windows pass this test too.
COXMDIChildWndSizeDock* AsSizeDockChild(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(COXMDIChildWndSizeDock))
               ? static_cast<COXMDIChildWndSizeDock*>(pWnd)
               : nullptr;
}

// The permanent objects of the MDI client's children, first to last.
std::vector<CWnd*> MDIChildren(HWND hWndMDIClient)
{
    // The list is gathered before callers act on it, because undocking or messaging a child can
    // change the order of the client's windows. The pointers are borrowed.
    std::vector<CWnd*> children;
    for (HWND h = ::GetWindow(hWndMDIClient, GW_CHILD); h != nullptr;
         h = ::GetWindow(h, GW_HWNDNEXT))
        if (CWnd* pWnd = CWnd::FromHandlePermanent(h))
            children.push_back(pWnd);
    return children;
}

} // namespace

CMDIChildWnd* COXMDIFrameWndSizeDock::GetActiveChild(BOOL* pbMaximized)
{
    if (m_pDockedActiveChild != nullptr && m_pDockedActiveChild->m_hWnd != nullptr) {
        if (pbMaximized != nullptr)
            *pbMaximized = FALSE;
        return m_pDockedActiveChild;
    }
    // A remembered child without a window is dropped here, and the MDI client's choice counts
    // again.
    m_pDockedActiveChild = nullptr;
    return MDIGetActive(pbMaximized);
}

BOOL COXMDIFrameWndSizeDock::IsActiveChildMaximized()
{
    // The result is FALSE for a docked active child as well as for an ordinary one that is not
    // maximized.
    BOOL bMaximized = FALSE;
    GetActiveChild(&bMaximized);
    return bMaximized;
}

void COXMDIFrameWndSizeDock::ActivateChild(CMDIChildWnd* pChild)
{
    if (pChild == nullptr || pChild->m_hWnd == nullptr)
        return;
    COXMDIChildWndSizeDock* pDockChild = AsSizeDockChild(pChild);
    if (pDockChild != nullptr && pDockChild->IsDocked()) {
        // The MDI client is not told: a docked child's own window stays hidden, so its activation
        // exists only in this pointer.
        m_pDockedActiveChild = pDockChild;
    } else {
        // Cleared before MDIActivate, because handlers that run during the activation may call
        // GetActiveChild and would still be given the docked child.
        m_pDockedActiveChild = nullptr;
        MDIActivate(pChild);
    }
    SyncActivation();
}

void COXMDIFrameWndSizeDock::SyncActivation()
{
    CMDIChildWnd* pActive = GetActiveChild();
    for (CWnd* pWnd : MDIChildren(m_hWndMDIClient)) {
        COXMDIChildWndSizeDock* pChild = AsSizeDockChild(pWnd);
        if (pChild == nullptr)
            continue;
        const BOOL bActive = pChild == pActive;
        // The MDI client knows nothing of a docked active child, so the captions are set here: one
        // child at most is drawn active, the others inactive.
        pChild->SendMessage(WM_NCACTIVATE, bActive);
        if (pChild->IsDocked() && pChild->m_viewBar.m_hWnd != nullptr)
            pChild->m_viewBar.SendMessage(WM_OXACTIVATEDOCKEDCHILD, bActive, 1);
    }
    // Only a docked child's view is the frame's own: an ordinary child keeps
    // its view itself, and the frame must not hold a view it does not see go.
    CView* pView =
        m_pDockedActiveChild != nullptr ? m_pDockedActiveChild->GetActiveView() : nullptr;
    // Without a docked active child this passes null, which also clears a view left from an
    // earlier one.
    SetActiveView(pView, FALSE);
    OnUpdateFrameTitle(TRUE);
}

void COXMDIFrameWndSizeDock::ForgetDockedChild(COXMDIChildWndSizeDock* pChild)
{
    // Children report here from their OnDestroy, whether active or not; only the remembered one
    // changes anything. Its view goes along with it, so the frame keeps no pointer to either.
    if (pChild == nullptr || m_pDockedActiveChild != pChild)
        return;
    m_pDockedActiveChild = nullptr;
    SetActiveView(nullptr, FALSE);
}

void COXMDIFrameWndSizeDock::FloatBarInMDIChild(CControlBar* pBar, int x, int y, DWORD dwStyle,
                                                BOOL bShow)
{
    // x and y arrive in screen coordinates, while an MDI child is placed in those of the MDI
    // client.
    CPoint point(x, y);
    ::ScreenToClient(m_hWndMDIClient, &point);
    CRect client;
    ::GetClientRect(m_hWndMDIClient, &client);
    CRect barClient;
    pBar->GetClientRect(&barClient);
    // Keeps the bar's area inside the client: with a client 800 wide and a bar 200 wide, x = 700
    // becomes 600. A bar 900 wide gives -100, which the outer max turns into 0, so the left edge
    // stays in view.
    point.x = (std::max)(0L, (std::min)(point.x, client.right - barClient.Width()));
    point.y = (std::max)(0L, (std::min)(point.y, client.bottom - barClient.Height()));

    COXMDIFloatWnd* pFloat = nullptr;
    // A bar already alone in an MDI float window with the same CBRS_FLOAT_MULTI setting is just
    // moved. In every other case it gets a new window.
    if (pBar->IsFloating() && pBar->m_pDockBar->GetDockedCount() == 1) {
        CWnd* pParent = pBar->m_pDockBar->GetParent();
        if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(COXMDIFloatWnd)) &&
            (pBar->m_pDockBar->GetBarStyle() & CBRS_FLOAT_MULTI) == (dwStyle & CBRS_FLOAT_MULTI))
            pFloat = static_cast<COXMDIFloatWnd*>(pParent);
    }
    if (pFloat != nullptr) {
        pFloat->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        pFloat = new COXMDIFloatWnd;
        if (!pFloat->CreateForBar(this, dwStyle))
            AfxThrowResourceException(); // the window object has deleted itself
        pFloat->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A bar that has not been docked before has no site yet; it gets this frame before it is
        // docked.
        if (pBar->m_pDockSite == nullptr)
            pBar->m_pDockSite = this;
        pFloat->m_wndDockBar.DockControlBar(pBar);
        // The bar is shown before FitToBar, since OnSize stores a float size only for a visible
        // bar.
        pBar->ShowWindow(SW_SHOWNA);
        pFloat->FitToBar();
        // Called outright, because FitToBar sends no size message when the window already has the
        // right size.
        pFloat->RecalcLayout();
        if (bShow)
            pFloat->ShowWindow(SW_SHOWNA);
    }
    // The bar may have left a dock bar of this frame, whose room is given back here.
    RecalcLayout();
    ::SendMessageA(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

void COXMDIFrameWndSizeDock::FloatBarInMiniFrame(CControlBar* pBar, int x, int y, DWORD dwStyle)
{
    CMiniDockFrameWnd* pFrame = CreateFloatingFrame(dwStyle);
    if (pFrame == nullptr)
        AfxThrowResourceException();
    // The mini frame opens at the top left corner of the frame that holds the bar now. That has to
    // be read before DockControlBar, which moves the bar to another parent.
    CRect rect;
    if (CFrameWnd* pParentFrame = pBar->GetParentFrame())
        pParentFrame->GetWindowRect(&rect);
    pFrame->SetWindowPos(nullptr, rect.left, rect.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (pBar->m_pDockSite == nullptr)
        pBar->m_pDockSite = this;
    pFrame->m_wndDockBar.DockControlBar(pBar);
    // Laid out while still hidden, so that the frame appears at its final size.
    pFrame->RecalcLayout();
    pFrame->ShowWindow(SW_SHOWNA);
    (void)x;
    (void)y;
}

BOOL COXMDIFrameWndSizeDock::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                      AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CMDIChildWnd* pActive = GetActiveChild();
    // The active child gets the command first. It is passed over when it is itself the current
    // routing frame, as the command then came from it and would go round in circles.
    if (pActive != nullptr && pActive != CPushRoutingFrame::Current()) {
        CPushRoutingFrame push(this);
        if (pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    // The call goes to CFrameWnd and skips CMDIFrameWnd, whose routing would offer the command to
    // the MDI client's active child, which may not be the active one while another is docked.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL COXMDIFrameWndSizeDock::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A maximized child's system menu sits in the frame's menu: its commands
    // go to the system's MDI processing.
    if (lParam == 0 && HIWORD(wParam) == 0 && LOWORD(wParam) >= kFirstSystemCommand) {
        // A control's notification has its handle in lParam and an accelerator has 1 in the high
        // word, so neither comes here. SC_CLOSE (0xF060) from the menu does.
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

LRESULT COXMDIFrameWndSizeDock::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The MDI frame procedure would add a maximized child's name that is not
    // the active one while a docked child is.
    if (message == WM_SETTEXT && m_pDockedActiveChild != nullptr)
        return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    return CMDIFrameWnd::DefWindowProc(message, wParam, lParam);
}

void COXMDIFrameWndSizeDock::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // A child clears FWS_ADDTOTITLE on this frame while it is being destroyed, which makes this
    // return at once; it then restores the style and asks for one update.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = bAddToTitle ? GetActiveChild(&bMaximized) : nullptr;
    // A maximized child's name is left out because the MDI frame procedure adds it to the title
    // itself. The document's title comes first, then the child's own, and otherwise the frame's
    // title stands alone.
    const bool bShown = pActive != nullptr && !bMaximized;
    CDocument* pDocument = bShown ? pActive->GetActiveDocument() : nullptr;
    if (pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else if (bShown && !pActive->GetTitle().IsEmpty())
        UpdateFrameTitleForDocument(pActive->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void COXMDIFrameWndSizeDock::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (m_pDockedActiveChild != nullptr && m_pDockedActiveChild->m_hWnd != nullptr) {
        // The docked child sets the menu as if it had just been activated; the base would go by
        // the MDI client's active child instead.
        m_pDockedActiveChild->OnUpdateFrameMenu(TRUE, m_pDockedActiveChild, hMenuAlt);
        return;
    }
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
}

CFrameWnd* COXMDIFrameWndSizeDock::GetActiveFrame()
{
    CMDIChildWnd* pActive = GetActiveChild();
    // Callers get this frame itself when no child is active, so the result is not null.
    return pActive != nullptr ? static_cast<CFrameWnd*>(pActive) : this;
}

BOOL COXMDIFrameWndSizeDock::DestroyWindow()
{
    // The view is let go before the windows are destroyed, while its pointer is still good.
    SetActiveView(nullptr, FALSE);
    return CMDIFrameWnd::DestroyWindow();
}

void COXMDIFrameWndSizeDock::OnDestroy()
{
    // The bars are dealt with first, while the frame still has its state. Both pointers are
    // cleared before the base runs, so that nothing called from there can reach a bar or child
    // through them.
    COXSizeControlBar::DestroyAutoDeleteBars(this);
    m_pDockedActiveChild = nullptr;
    m_pActiveBar = nullptr;
    CFrameWnd::OnDestroy();
}

void COXMDIFrameWndSizeDock::OnClose()
{
    // Docked children go back into the MDI client before the documents are
    // asked, so that each is closed as the child frame it is.
    for (CWnd* pWnd : MDIChildren(m_hWndMDIClient))
        if (COXMDIChildWndSizeDock* pChild = AsSizeDockChild(pWnd); pChild && pChild->IsDocked())
            pChild->SetDocked(FALSE);
    // The base asks the documents. If one refuses, the frame stays open and the children remain
    // undocked, as nothing here docks them again.
    CFrameWnd::OnClose();
}

void COXMDIFrameWndSizeDock::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // The active bar follows the frame's activation, by mouse click or otherwise. A minimized
    // frame leaves it as it is.
    if (m_pActiveBar != nullptr && m_pActiveBar->m_hWnd != nullptr && !bMinimized)
        m_pActiveBar->SetActive(nState != WA_INACTIVE, FALSE);
}

LRESULT COXMDIFrameWndSizeDock::OnQueryTabDocking(WPARAM, LPARAM)
{
    return m_bTabbedDocking;
}

void COXMDIFrameWndSizeDock::OnViewStatusBar()
{
    CControlBar* pBar = GetControlBar(ID_VIEW_STATUS_BAR);
    if (pBar == nullptr)
        return;
    const BOOL bShow = (pBar->GetStyle() & WS_VISIBLE) == 0;
    // Fetched before the bar is hidden, since hiding may take it out of its float window and the
    // test below needs the window it was in.
    CWnd* pFloatFrame = pBar->IsFloating() ? pBar->m_pDockBar->GetParent() : nullptr;
    ShowControlBar(pBar, bShow, FALSE);
    // A sizable bar that floated in the active MDI float window has taken it
    // away: the next child becomes active.
    if (!bShow && dynamic_cast<COXSizeControlBar*>(pBar) != nullptr && pFloatFrame != nullptr &&
        pFloatFrame->IsKindOf(RUNTIME_CLASS(COXMDIFloatWnd)) && pFloatFrame == GetActiveChild())
        MDINext();
}

void COXMDIFrameWndSizeDock::OnUpdateViewStatusBar(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(ID_VIEW_STATUS_BAR);
    // Without a status bar the item is greyed and unchecked.
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0);
}

void COXMDIFrameWndSizeDock::OnWindowNew()
{
    // Starting from GetActiveChild lets a docked child's document get a second window too. A
    // missing child, document or template leaves pFrame null, and so does a failed creation; all
    // end in the same message.
    CMDIChildWnd* pActive = GetActiveChild();
    CDocument* pDocument = pActive != nullptr ? pActive->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDocument != nullptr ? pDocument->GetDocTemplate() : nullptr;
    CFrameWnd* pFrame =
        pTemplate != nullptr ? pTemplate->CreateNewFrame(pDocument, pActive) : nullptr;
    if (pFrame == nullptr) {
        CString message;
        if (!message.LoadString(AFX_IDP_COMMAND_FAILURE))
            message = kCommandFailedFallback;
        AfxMessageBox(message);
        return;
    }
    // pTemplate cannot be null here, because a frame was made from it. The views get their first
    // update only now, when the frame is complete.
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}
