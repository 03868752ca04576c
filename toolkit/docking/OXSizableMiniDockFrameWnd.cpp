/*
 * Wraps floating control bars in a popup frame whose behaviour depends on the bar it holds.
 * TrimSystemMenu settles that once a bar is present, and the mouse handlers branch on the result.
 * For a sizable bar the size runs both ways: OnSize stores the client size plus border growth in
 * m_FloatSize, and RecalcLayout turns m_FloatSize back into a window size, so both must use
 * GetBorderGrowth. When a view bar holds a docked child, activation, closing and the dock command
 * are passed on to that child. The frames share one mouse hook, kept alive by a count of their
 * windows.
 */
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"

#include "toolkit/docking/OXDockingMessages.h"
#include "toolkit/docking/OXMDIChildWndSizeDock.h"
#include "toolkit/docking/OXSizeControlBar.h"
#include "toolkit/docking/OXSizeViewBar.h"
#include "toolkit/skins/OXMiniFrameSkinClassic.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(COXSizableMiniDockFrameWnd, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(COXSizableMiniDockFrameWnd, CMiniDockFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONUP()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_NCRBUTTONDOWN()
ON_WM_NCMOUSEMOVE()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
ON_WM_SYSCOMMAND()
ON_WM_MOUSEACTIVATE()
ON_WM_SETCURSOR()
ON_WM_PARENTNOTIFY()
ON_WM_ACTIVATE()
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

HHOOK g_hMiniFrameMouseHook = nullptr;
// May hold any window the hooked thread gets mouse moves for, not just a floating frame, so
// MiniFrameFromHandle filters it before use.
HWND g_hMiniFrameHoverWnd = nullptr;

namespace {

// Styles of the sizable floating frame: the system's thick frame instead of
// the mini frame's drawn ones.
constexpr DWORD kAddedStyle = WS_THICKFRAME | MFS_THICKFRAME;
// Both bits go at creation, but TrimSystemMenu may set one of them again once it finds that the
// bar is not a sizable one.
constexpr DWORD kRemovedStyle = MFS_4THICKFRAME | MFS_MOVEFRAME;
// Width of the system-menu box kept clear when the menu opens below it.
constexpr int kSysMenuBoxWidth = 12;
// Floating frames alive; the hover hook lives as long as any of them.
int g_nMiniFrames = 0;

struct HitCursor
{
    UINT nHitTest;
    LPCSTR idCursor;
};

// A hit code that is missing here gets the arrow in OnSetCursor.
const HitCursor kSizingCursors[] = {
    {HTTOP, IDC_SIZENS},          {HTBOTTOM, IDC_SIZENS},    {HTTOPRIGHT, IDC_SIZENESW},
    {HTBOTTOMLEFT, IDC_SIZENESW}, {HTTOPLEFT, IDC_SIZENWSE}, {HTBOTTOMRIGHT, IDC_SIZENWSE},
    {HTLEFT, IDC_SIZEWE},         {HTRIGHT, IDC_SIZEWE},
};

// Taken out of the standard menu, these leave Move, Size, Close and a separator.
constexpr UINT kRemovedCommands[] = {SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE, SC_TASKLIST};
// What a view bar is told when its floating frame is activated: activate the
// docked child, not only repaint the caption.
constexpr LPARAM kActivateFromFloatingFrame = 3;

// Relies on the Windows border codes being consecutive, from HTLEFT (10) to HTBOTTOMRIGHT (17).
// HTCAPTION (2) and HTCLOSE (20) fall outside.
BOOL IsSizingBorder(UINT nHitTest)
{
    return nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT;
}

// Reads only the permanent handle map, so no temporary wrapper is created. A window without a
// permanent object, or with one of another class, gives null.
COXSizableMiniDockFrameWnd* MiniFrameFromHandle(HWND hWnd)
{
    return dynamic_cast<COXSizableMiniDockFrameWnd*>(CWnd::FromHandlePermanent(hWnd));
}

LRESULT CALLBACK MiniFrameMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    try {
        // Other hook codes, such as HC_NOREMOVE for a message that was only peeked at, are passed
        // on without touching the hover state.
        if (nCode == HC_ACTION && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE)) {
            HWND hUnder = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->hwnd;
            if (hUnder != g_hMiniFrameHoverWnd) {
                // The frame the mouse left loses its hot close button.
                if (auto* pOld = MiniFrameFromHandle(g_hMiniFrameHoverWnd))
                    pOld->GetMiniFrameSkin()->UpdateCloseButton(pOld);
                // Stored even when it is no floating frame, so further moves within the same
                // window end at the comparison above.
                g_hMiniFrameHoverWnd = hUnder;
            }
        }
    } catch (...) {
        // The hover look is cosmetic; the mouse message goes on regardless.
    }
    return ::CallNextHookEx(g_hMiniFrameMouseHook, nCode, wParam, lParam);
}

CString HideText()
{
    // A missing resource and an empty one are treated alike; the ampersand in the fallback makes H
    // the menu key.
    CString text;
    if (!text.LoadStringResource(AFX_IDS_HIDE) || text.IsEmpty())
        text = "&Hide";
    return text;
}

} // namespace

COXSizableMiniDockFrameWnd::COXSizableMiniDockFrameWnd() = default;

COXSizableMiniDockFrameWnd::~COXSizableMiniDockFrameWnd()
{
    // Owned by this frame, and possibly still null, which delete accepts.
    delete m_pDefaultMiniFrameSkin;
}

BOOL COXSizableMiniDockFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // No bar is known yet at this point, so each frame starts out with the thick border, and
    // TrimSystemMenu takes it away where it does not fit.
    cs.style = (cs.style & ~kRemovedStyle) | kAddedStyle;
    return CMiniDockFrameWnd::PreCreateWindow(cs);
}

CControlBar* COXSizableMiniDockFrameWnd::GetFirstBar() const
{
    // MFC keeps a null row marker at index 0 of a dock bar's array, so an empty dock bar has one
    // entry and the first bar sits at index 1.
    if (m_wndDockBar.m_arrBars.GetSize() < 2)
        return nullptr;
    return m_wndDockBar.GetDockedControlBar(1);
}

BOOL COXSizableMiniDockFrameWnd::IsSingleBarFrame() const
{
    // Tests the style and counts nothing, so an empty frame can pass too; callers that need a bar
    // must check GetFirstBar as well.
    return (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) == 0;
}

COXSizeControlBar* COXSizableMiniDockFrameWnd::GetSizableBar() const
{
    // Null for a frame of several bars even if the first is sizable, which sends RecalcLayout,
    // OnSize and OnClose down their general paths.
    return IsSingleBarFrame() ? dynamic_cast<COXSizeControlBar*>(GetFirstBar()) : nullptr;
}

COXSizeViewBar* COXSizableMiniDockFrameWnd::GetViewBar() const
{
    // Unlike GetSizableBar this does not ask for a single-bar frame, so a view bar at index 1 is
    // found in a frame of several bars as well.
    return dynamic_cast<COXSizeViewBar*>(GetFirstBar());
}

COXMDIChildWndSizeDock* COXSizableMiniDockFrameWnd::GetDockedChild() const
{
    COXSizeViewBar* pViewBar = GetViewBar();
    COXMDIChildWndSizeDock* pChild = pViewBar != nullptr ? pViewBar->m_pChildFrame : nullptr;
    // A child whose window is gone or that is no longer docked counts as none, so callers may send
    // messages to the result without testing its window.
    return pChild != nullptr && pChild->m_hWnd != nullptr && pChild->IsDocked() ? pChild : nullptr;
}

CWnd* COXSizableMiniDockFrameWnd::GetViewBarChildFrame() const
{
    return GetDockedChild();
}

CWnd* COXSizableMiniDockFrameWnd::GetActiveMDIChild() const
{
    COXMDIChildWndSizeDock* pChild = GetDockedChild();
    return pChild != nullptr ? pChild->GetActiveMDIChild() : nullptr;
}

COXMiniFrameSkin* COXSizableMiniDockFrameWnd::GetMiniFrameSkin()
{
    return OXGetSkinPart<COXMiniFrameSkin, COXMiniFrameSkinClassic>(&COXSkin::GetMiniFrameSkin,
                                                                    m_pDefaultMiniFrameSkin);
}

int COXSizableMiniDockFrameWnd::TrimSystemMenu()
{
    // A settled kind is not looked at again, whatever happens to the bar, until OnCreate resets it
    // for a new window.
    if (m_nFrameKind != OX_MINIFRAME_UNDECIDED)
        return m_nFrameKind;
    CControlBar* pBar = GetFirstBar();
    // An empty frame cannot tell yet what it will hold.
    if (pBar == nullptr)
        return OX_MINIFRAME_PLAIN;
    // Stored before menu and styles change, so a nested call caused by those changes returns at
    // the test above.
    m_nFrameKind = OX_MINIFRAME_PLAIN;
    if (auto* pSizeBar = GetSizableBar()) {
        m_nFrameKind = OX_MINIFRAME_SIZABLE;
        ::GetSystemMenu(m_hWnd, TRUE);
        // The TRUE call dropped any private copy of the menu; this one makes a fresh copy, so the
        // edits below affect this window alone.
        HMENU hMenu = ::GetSystemMenu(m_hWnd, FALSE);
        for (UINT nCommand : kRemovedCommands)
            ::DeleteMenu(hMenu, nCommand, MF_BYCOMMAND);
        // Runs downwards so that a deletion does not shift items still to be visited. In Move,
        // Size, separator, Close the separator is index 2; removing it moves Close, already
        // visited, from 3 to 2.
        for (int i = ::GetMenuItemCount(hMenu) - 1; i >= 0; --i)
            if ((::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0)
                ::DeleteMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        // Only the text changes. The item keeps SC_CLOSE, so choosing it still arrives as an
        // ordinary close request.
        if ((pSizeBar->m_nToolkitStyle & OX_SIZEBAR_DESTROYONCLOSE) == 0)
            ::ModifyMenuA(hMenu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, HideText());
    } else if (IsSingleBarFrame() && (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC) != 0) {
        // A dynamic bar derives its height from its width, so it is not sized freely in both
        // directions; MFC uses this bit to rule out diagonal sizing.
        ModifyStyle(0, MFS_4THICKFRAME);
    } else {
        // SWP_FRAMECHANGED makes Windows work out the client area again; without it the old sizing
        // border would still be reserved.
        ModifyStyle(WS_THICKFRAME, MFS_MOVEFRAME, SWP_FRAMECHANGED);
    }
    return m_nFrameKind;
}

CSize COXSizableMiniDockFrameWnd::GetBorderGrowth(const CControlBar* pBar) const
{
    // Each bordered side adds two border units. With left, right and top set and a unit of 1 pixel
    // the result is 4 by 2.
    const DWORD style = pBar->GetBarStyle();
    const int cxBorder2 = 2 * AFX_CX_BORDER;
    const int cyBorder2 = 2 * AFX_CY_BORDER;
    return CSize(((style & CBRS_BORDER_LEFT) ? cxBorder2 : 0) +
                     ((style & CBRS_BORDER_RIGHT) ? cxBorder2 : 0),
                 ((style & CBRS_BORDER_TOP) ? cyBorder2 : 0) +
                     ((style & CBRS_BORDER_BOTTOM) ? cyBorder2 : 0));
}

void COXSizableMiniDockFrameWnd::RecalcLayout(BOOL bNotify)
{
    COXSizeControlBar* pBar = GetSizableBar();
    // A hidden bar, or a dock bar without a window, leaves nothing to stretch, so the base class
    // does the layout.
    if (pBar == nullptr || m_wndDockBar.m_hWnd == nullptr || !pBar->IsVisible()) {
        CMiniDockFrameWnd::RecalcLayout(bNotify);
        return;
    }
    // SetWindowPos below sends WM_SIZE, and OnSize calls back into this method; the flag ends that
    // inner call.
    if (m_bInRecalcLayout)
        return;
    // The client area is the float size less the borders the bar does not
    // show while floating, so that a resize written back as the float size
    // lays out to the same frame rather than growing it.
    m_bInRecalcLayout = TRUE;
    const CSize growth = GetBorderGrowth(pBar);
    // Keeps the client at least 1 by 1. A float width of 3 with a growth of 4 would otherwise ask
    // for -1.
    const CSize wanted((std::max)(1L, pBar->m_FloatSize.cx - growth.cx),
                       (std::max)(1L, pBar->m_FloatSize.cy - growth.cy));
    CRect client;
    GetClientRect(&client);
    if (client.Size() != wanted && !IsIconic()) {
        // m_FloatSize describes the client side, while SetWindowPos takes outer sizes, so borders
        // and caption are added first.
        CRect rect(CPoint(0, 0), wanted);
        ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Read again because Windows may not grant the size asked for, and the bars have to fill
        // the area that really exists.
        GetClientRect(&client);
    }
    m_wndDockBar.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    // The layout is done, so the pending idle flags are cleared to keep idle processing from
    // repeating it.
    m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
    m_bInRecalcLayout = FALSE;
}

int COXSizableMiniDockFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMiniDockFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    m_bClosing = FALSE;
    m_nFrameKind = OX_MINIFRAME_UNDECIDED;
    ++g_nMiniFrames;
    // Set only after the base class has succeeded, so a window that failed before this point is
    // not taken off a count it never joined.
    m_bCountedWindow = TRUE;
    // If the hook cannot be installed the handle stays null and the next frame created tries
    // again; only the hover look is missing until then.
    if (g_hMiniFrameMouseHook == nullptr) {
        CWinApp* pApp = AfxGetApp();
        // Aims at the application's main thread, or at the calling thread when there is no
        // application object or it has no thread id yet.
        const DWORD dwThread =
            pApp != nullptr && pApp->m_nThreadID != 0 ? pApp->m_nThreadID : ::GetCurrentThreadId();
        g_hMiniFrameMouseHook =
            ::SetWindowsHookExA(WH_MOUSE, MiniFrameMouseHook, nullptr, dwThread);
    }
    return 0;
}

void COXSizableMiniDockFrameWnd::ForgetCountedWindow()
{
    // The hook serves every floating frame; the last one to go removes it. A
    // window is forgotten once, at WM_DESTROY or, for a creation that failed
    // (which may bring no WM_DESTROY), at WM_NCDESTROY.
    if (!m_bCountedWindow)
        return;
    m_bCountedWindow = FALSE;
    if (--g_nMiniFrames <= 0) {
        g_nMiniFrames = 0;
        if (g_hMiniFrameMouseHook != nullptr)
            ::UnhookWindowsHookEx(g_hMiniFrameMouseHook);
        g_hMiniFrameMouseHook = nullptr;
    }
}

void COXSizableMiniDockFrameWnd::PostNcDestroy()
{
    // Must precede the base call, which in MFC deletes the frame object.
    ForgetCountedWindow();
    CMiniDockFrameWnd::PostNcDestroy();
}

void COXSizableMiniDockFrameWnd::OnDestroy()
{
    ForgetCountedWindow();
    // Windows may give the handle value to another window later, so the hook must not keep
    // comparing against it.
    if (g_hMiniFrameHoverWnd == m_hWnd)
        g_hMiniFrameHoverWnd = nullptr;
    CMiniDockFrameWnd::OnDestroy();
}

void COXSizableMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    Default();
    // A minimized or empty client area must not be stored, or the bar would lose the float size
    // the user gave it.
    if (nType == SIZE_MINIMIZED || (cx == 0 && cy == 0))
        return;
    COXSizeControlBar* pBar = GetSizableBar();
    if (pBar != nullptr && pBar->IsVisible()) {
        const CSize growth = GetBorderGrowth(pBar);
        // A client of 200 by 100 with all four borders at 1 pixel is stored as 204 by 104.
        // RecalcLayout subtracts the 4 again, finds 200 by 100 and leaves the window alone.
        pBar->m_FloatSize = CSize(cx + growth.cx, cy + growth.cy);
    }
    RecalcLayout();
}

void COXSizableMiniDockFrameWnd::OnClose()
{
    // Drops a second WM_CLOSE that arrives while the first is still being handled, for instance
    // while the document asks about saving.
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    COXSizeControlBar* pBar = GetSizableBar();
    if (pBar != nullptr && (pBar->m_nToolkitStyle & OX_SIZEBAR_DESTROYONCLOSE) != 0) {
        // The frame goes with its window (and this object with it); the bar
        // object is deleted here unless it deletes itself.
        const BOOL bBarDeletesItself = pBar->m_bAutoDelete;
        // m_bAutoDelete was read beforehand because the bar may be gone after this call. No member
        // of the frame may be used from here on, so this path does not reset m_bClosing.
        DestroyWindow();
        if (!bBarDeletesItself)
            delete pBar;
        return;
    }
    COXSizeViewBar* pViewBar = GetViewBar();
    COXMDIChildWndSizeDock* pChild = GetDockedChild();
    // pChild was reached through the view bar, so a child that is not null means pViewBar is not
    // null either.
    if (pChild != nullptr && pViewBar->m_hWnd != nullptr && !pChild->IsClosing()) {
        CloseDockedChild(pViewBar);
        m_bClosing = FALSE;
        return;
    }
    CMiniDockFrameWnd::OnClose();
    // The base class hides the bars and keeps the window, so the flag is cleared for the next
    // close after the frame is shown again.
    m_bClosing = FALSE;
}

void COXSizableMiniDockFrameWnd::CloseDockedChild(COXSizeViewBar* pViewBar)
{
    // The document is asked once, here: a refusal leaves the child floating
    // as it was, and the child then closes without a second question.
    COXMDIChildWndSizeDock* pChild = pViewBar->m_pChildFrame;
    CDocument* pDocument = pChild->GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(pChild))
        return;
    // The bar goes back to its dock site before the child closes, so that
    // this frame empties and goes.
    if (CFrameWnd* pSite = pViewBar->m_pDockSite)
        pSite->ShowControlBar(pViewBar, FALSE, FALSE);
    // Already hidden at this point, the bar does not show up at the dock site on its way back.
    if (pViewBar->m_pDockContext != nullptr)
        pViewBar->m_pDockContext->ToggleDocking();
    pChild->CloseAgreed();
}

BOOL COXSizableMiniDockFrameWnd::HasSystemMenuItems() const
{
    HMENU hMenu = ::GetSystemMenu(m_hWnd, FALSE);
    // GetMenuItemCount gives -1 on failure, which counts as no items.
    return hMenu != nullptr && ::GetMenuItemCount(hMenu) > 0;
}

void COXSizableMiniDockFrameWnd::TrackSystemMenu(CPoint point, const RECT* pExclude)
{
    HMENU hMenu = ::GetSystemMenu(m_hWnd, FALSE);
    if (hMenu == nullptr)
        return;
    // With an exclude rectangle the popup opens beside that area instead of over it; without one
    // no parameters are passed at all.
    TPMPARAMS params = {sizeof(TPMPARAMS), {}};
    if (pExclude != nullptr)
        params.rcExclude = *pExclude;
    // TPM_RETURNCMD hands back the chosen id, or 0 when the menu is dismissed. The id is then sent
    // as WM_SYSCOMMAND, since a popup would by itself deliver it as WM_COMMAND.
    const UINT nCommand = static_cast<UINT>(
        ::TrackPopupMenuEx(hMenu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y,
                           m_hWnd, pExclude != nullptr ? &params : nullptr));
    if (nCommand != 0)
        SendMessage(WM_SYSCOMMAND, nCommand);
}

void COXSizableMiniDockFrameWnd::BringTopParentToForeground()
{
    // In MFC this climbs through owners as well as parents, so from a floating frame it reaches
    // the main window.
    if (CWnd* pTop = GetTopLevelParent(); pTop != nullptr && pTop->GetSafeHwnd() != nullptr)
        pTop->SetForegroundWindow();
}

void COXSizableMiniDockFrameWnd::StartCaptionDrag(CPoint point)
{
    CControlBar* pBar = GetFirstBar();
    if (pBar == nullptr)
        return;
    CWnd* pMain = AfxGetMainWnd();
    // Asked by message, so a main window that does not know the message answers 0 and the ordinary
    // dock-context drag is used.
    const BOOL bTabDocking = pMain != nullptr && pMain->GetSafeHwnd() != nullptr &&
                             pMain->SendMessage(WM_OXQUERYTABDOCKING) != 0;
    auto* pSizeBar = dynamic_cast<COXSizeControlBar*>(pBar);
    if (bTabDocking && pSizeBar != nullptr) {
        // The bar's own drag carries on from here (tab docking).
        CPoint ptClient = point;
        pSizeBar->ScreenToClient(&ptClient);
        // The offset is in the bar's client coordinates. The caption lies above the bar, so y is
        // normally negative: a press at screen y 100 over a bar starting at 120 gives -20.
        pSizeBar->SetDragOffset(ptClient.x, ptClient.y);
        // With the capture the bar receives the following moves and the release, although the
        // press hit this frame.
        pSizeBar->SetCapture();
        pSizeBar->m_bDragging = TRUE;
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
        return;
    }
    if (pBar->m_pDockContext != nullptr)
        pBar->m_pDockContext->StartDrag(point);
}

void COXSizableMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A press may come before anything else has settled the kind, and the branches below depend on
    // it.
    const int nKind = TrimSystemMenu();
    if (nKind == OX_MINIFRAME_SIZABLE && IsSizingBorder(nHitTest)) {
        BringTopParentToForeground();
        // Windows runs its own sizing loop inside this call and returns when the button is
        // released; the new sizes arrive through OnSize.
        Default();
    } else if (nKind == OX_MINIFRAME_SIZABLE && nHitTest == HTSYSMENU) {
        CRect window;
        CRect client;
        GetWindowRect(&window);
        GetClientRect(&client);
        ClientToScreen(&client);
        // Covers the menu box from the window's top to the client's top. For a window at (100, 50)
        // with its client starting at y 70 it is (100, 50) to (112, 70).
        const CRect exclude(window.left, window.top, window.left + kSysMenuBoxWidth, client.top);
        TrackSystemMenu(client.TopLeft(), &exclude);
    } else if (nHitTest == HTCLOSE && GetMiniFrameSkin()->UpdateCloseButton(this)) {
        // The release on the button closes; an empty menu has no button.
        if (!HasSystemMenuItems())
            StartCaptionDrag(point);
    } else if (nHitTest == HTCAPTION) {
        BringTopParentToForeground();
        // A frame of several bars is moved as a plain window, while a single bar is dragged by the
        // docking code so that it can dock.
        if (!IsSingleBarFrame())
            Default();
        else
            StartCaptionDrag(point);
    } else if (IsSizingBorder(nHitTest)) {
        BringTopParentToForeground();
        // Frames that are not sizable leave resizing to the dock context, which lets the bar
        // choose among the layouts it supports.
        if (CControlBar* pBar = GetFirstBar(); pBar != nullptr && pBar->m_pDockContext != nullptr)
            pBar->m_pDockContext->StartResize(static_cast<int>(nHitTest), point);
    } else {
        Default();
    }
}

void COXSizableMiniDockFrameWnd::OnNcLButtonUp(UINT nHitTest, CPoint)
{
    // Goes out as a system command, so the button and the menu's Close item share one path through
    // OnSysCommand to OnClose.
    if (nHitTest == HTCLOSE && HasSystemMenuItems())
        SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    else
        Default();
}

void COXSizableMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint)
{
    // A double-click on the caption docks the bar back where it was, whatever
    // kind of bar it is.
    CControlBar* pBar = GetFirstBar();
    if (nHitTest == HTCAPTION && IsSingleBarFrame() && pBar != nullptr &&
        pBar->m_pDockContext != nullptr) {
        // Docking the only bar back empties this frame, so nothing of it is used afterwards.
        pBar->m_pDockContext->ToggleDocking();
        return;
    }
    Default();
}

void COXSizableMiniDockFrameWnd::OnNcRButtonDown(UINT, CPoint point)
{
    TrackSystemMenu(point, nullptr);
}

void COXSizableMiniDockFrameWnd::OnNcMouseMove(UINT, CPoint)
{
    // Shows the button's hot look while the mouse is on the frame. Once it enters another window
    // no more of these messages come, and the hook clears the look.
    GetMiniFrameSkin()->UpdateCloseButton(this);
    Default();
}

void COXSizableMiniDockFrameWnd::OnNcPaint()
{
    // Default is not called, as it would paint the system's caption over the skin's.
    GetMiniFrameSkin()->OnNcPaint(this);
}

BOOL COXSizableMiniDockFrameWnd::OnNcActivate(BOOL bActive)
{
    // The skin's answer goes straight back to Windows, which takes FALSE on deactivation as a
    // refusal.
    return GetMiniFrameSkin()->OnNcActivate(bActive, this);
}

void COXSizableMiniDockFrameWnd::OnSysCommand(UINT nID, LPARAM)
{
    GetMiniFrameSkin()->DrawFrameCaption(this);
    // The dock item in this frame's menu concerns the child, so the command is handed over and
    // Default is skipped; without a docked child it is handled like the rest.
    if (nID == g_nDockMdiChildMsg) {
        if (COXMDIChildWndSizeDock* pChild = GetDockedChild()) {
            pChild->SendMessage(WM_SYSCOMMAND, g_nDockMdiChildMsg);
            return;
        }
    }
    Default();
}

void COXSizableMiniDockFrameWnd::ActivateDockedChild(BOOL bActive)
{
    if (COXSizeViewBar* pViewBar = GetViewBar(); pViewBar != nullptr && pViewBar->m_hWnd != nullptr)
        pViewBar->SendMessage(WM_OXACTIVATEDOCKEDCHILD, bActive ? TRUE : FALSE,
                              kActivateFromFloatingFrame);
}

int COXSizableMiniDockFrameWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    // Arrives ahead of the button message when an inactive frame is clicked, so the child is
    // active before the click itself is handled.
    ActivateDockedChild(TRUE);
    TrimSystemMenu();
    return static_cast<int>(Default());
}

void COXSizableMiniDockFrameWnd::OnParentNotify(UINT message, LPARAM)
{
    Default();
    // The low word tells which event a descendant reports. Clicks inside the bar's children do not
    // reach this frame as button messages, so this is how they activate the docked child.
    const UINT nEvent = LOWORD(message);
    if (nEvent == WM_LBUTTONDOWN || nEvent == WM_RBUTTONDOWN || nEvent == WM_MBUTTONDOWN)
        ActivateDockedChild(TRUE);
}

void COXSizableMiniDockFrameWnd::OnActivate(UINT nState, CWnd*, BOOL)
{
    Default();
    // WA_ACTIVE and WA_CLICKACTIVE both count as active.
    ActivateDockedChild(nState != WA_INACTIVE);
}

void COXSizableMiniDockFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CMiniDockFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // The system menu is also tracked by hand as a plain popup.
    if (pPopupMenu == nullptr ||
        (!bSysMenu && pPopupMenu->m_hMenu != ::GetSystemMenu(m_hWnd, FALSE)))
        return;
    COXMDIChildWndSizeDock* pChild = GetDockedChild();
    if (pChild == nullptr)
        return;
    // The result -1 means the item is not in the menu yet. It is appended once, and later openings
    // only set its check mark, so it does not pile up.
    if (::GetMenuState(pPopupMenu->m_hMenu, g_nDockMdiChildMsg, MF_BYCOMMAND) ==
        static_cast<UINT>(-1))
        pChild->AppendDockSysMenuItem(pPopupMenu);
    else
        ::CheckMenuItem(pPopupMenu->m_hMenu, g_nDockMdiChildMsg, MF_BYCOMMAND | MF_CHECKED);
}

BOOL COXSizableMiniDockFrameWnd::OnSetCursor(CWnd*, UINT nHitTest, UINT)
{
    // In context help the whole application shows the help cursor.
    CFrameWnd* pTopFrame = GetTopLevelFrame();
    if (pTopFrame != nullptr && pTopFrame->m_bHelpMode) {
        ::SetCursor(GetHelpCursor());
        return TRUE;
    }
    LPCSTR idCursor = IDC_ARROW;
    for (const HitCursor& entry : kSizingCursors)
        if (entry.nHitTest == nHitTest)
            idCursor = entry.idCursor;
    ::SetCursor(::LoadCursorA(nullptr, idCursor));
    // TRUE stops further handling, so the default procedure does not replace the cursor just set.
    return TRUE;
}
