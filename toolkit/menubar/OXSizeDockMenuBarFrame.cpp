#include "toolkit/menubar/OXSizeDockMenuBarFrame.h"

#include "framework/windows/MDIChildWnd.h"
#include "toolkit/docking/OXDockingMessages.h"
#include "toolkit/menubar/OXMenuDockBar.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// What the activation of a child answers when the child left kept it.
constexpr LRESULT kSwitchRefused = -1;

struct DockSide
{
    DWORD dwAlign;
    DWORD dwBarStyle;
    UINT nID;
};

// The sides in the order they are created.
constexpr DockSide kDockSides[] = {
    {CBRS_ALIGN_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, AFX_IDW_DOCKBAR_RIGHT},
};

// The procedure each subclassed MDI client had before, by the client's
// handle: the client reaches it even after its frame has gone from the frame
// map (its own WM_DESTROY and WM_NCDESTROY come after the frame's).
std::map<HWND, WNDPROC>& SavedClientProcs()
{
    static std::map<HWND, WNDPROC> procs;
    return procs;
}

} // namespace

COXSizeDockMenuBarFrame::COXSizeDockMenuBarFrame(DWORD dwDockStyle,
                                                 CRuntimeClass* pFloatingFrameClass)
    : m_dwDockStyle(dwDockStyle)
{
    if (!m_bIsFrameWnd)
        AfxThrowNotSupportedException();
    m_pFloatingFrameClass = pFloatingFrameClass;
}

COXSizeDockMenuBarFrame::~COXSizeDockMenuBarFrame() = default;

void COXSizeDockMenuBarFrame::EnableDocking(DWORD dwDockStyle)
{
    CFrameWnd::m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
    if (m_pFloatingFrameClass == nullptr)
        m_pFloatingFrameClass = RUNTIME_CLASS(COXSizableMiniDockFrameWnd);
    for (const DockSide& side : kDockSides) {
        if ((dwDockStyle & side.dwAlign) == 0 || GetControlBar(side.nID) != nullptr)
            continue;
        auto* pDock = new COXMenuDockBar;
        pDock->m_bAutoDelete = TRUE;
        const DWORD dwStyle =
            side.dwBarStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        if (!pDock->Create(this, dwStyle, side.nID)) {
            delete pDock;
            AfxThrowResourceException();
        }
    }
}

BOOL COXSizeDockMenuBarFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // The frame still carries its menu here: the MDI client takes its Window popup.
    const BOOL bCreated = COXMenuBarFrame::OnCreateClient(lpcs, pContext);
    Register();
    if (bCreated && m_bIsMDIFrameWnd)
        SubclassMDIClient();
    return bCreated;
}

LRESULT COXSizeDockMenuBarFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = COXMenuBarFrame::WindowProc(message, wParam, lParam);
        if (lResult == -1 || m_menuBar.m_hWnd == nullptr)
            return lResult;
        if (m_bIsMDIFrameWnd)
            SendMessage(WM_IDLEUPDATECMDUI);
        m_menuBar.EnableDocking(m_dwDockStyle, TRUE);
        if (m_dwDockStyle != 0) {
            EnableDocking(m_dwDockStyle);
            const CRect rectStart(0, 0, 0, 0);
            DockControlBar(&m_menuBar, static_cast<UINT>(0), &rectStart);
            if (auto* pDock = dynamic_cast<COXMenuDockBar*>(m_menuBar.m_pDockBar))
                pDock->MoveToFirstRow(&m_menuBar);
            // Docking shows the bar; without a menu it waits hidden for one.
            if (m_menuBar.GetMenu() == nullptr)
                ShowControlBar(&m_menuBar, FALSE, FALSE);
        }
        return lResult;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == ID_CONTEXT_HELP) {
            OnContextHelp();
            return 0;
        }
        break;
    case WM_INITMENU:
        if (m_menuBar.m_hWnd != nullptr)
            wParam = reinterpret_cast<WPARAM>(m_menuBar.GetMenu());
        break;
    case WM_OXQUERYTABDOCKING:
        return m_nFrameQueryValue;
    case WM_IDLEUPDATECMDUI:
        CheckMDIClientSubclass();
        break;
    default:
        break;
    }
    return COXMenuBarFrame::WindowProc(message, wParam, lParam);
}

// ---- Context help -------------------------------------------------------------------

namespace {

BOOL IsButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        return TRUE;
    default:
        return FALSE;
    }
}

// A mouse message taken while the help capture held it names the frame:
// the window under the pointer gets it, in its own client coordinates.
void AimAtWindowUnderPointer(MSG& msg)
{
    HWND hWnd = ::WindowFromPoint(msg.pt);
    if (hWnd == nullptr || hWnd == msg.hwnd ||
        ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId())
        return;
    msg.hwnd = hWnd;
    if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)
        return; // non-client messages carry screen coordinates
    POINT ptClient = msg.pt;
    ::ScreenToClient(hWnd, &ptClient);
    msg.lParam = MAKELPARAM(ptClient.x, ptClient.y);
}

} // namespace

void COXSizeDockMenuBarFrame::OnContextHelp()
{
    CFrameWnd::OnContextHelp();
}

BOOL COXSizeDockMenuBarFrame::ProcessHelpMsg(MSG& msg, DWORD* pContext)
{
    if (m_menuBar.m_hWnd == nullptr)
        return CFrameWnd::ProcessHelpMsg(msg, pContext);
    // The bar opens a popup from a message it posts to itself; the popup's
    // loop takes the capture, which help mode takes back once it is closed.
    if (msg.hwnd == m_menuBar.m_hWnd && msg.message == WM_OXMENUBAR_TRACKPOPUP) {
        DispatchToMenuBar(msg);
        return TRUE;
    }
    if (!IsHelpMouseMessage(msg.message))
        return CFrameWnd::ProcessHelpMsg(msg, pContext);
    const BOOL bOverBar = ::WindowFromPoint(msg.pt) == m_menuBar.m_hWnd;
    if (m_menuBar.IsPopupOpen() || (bOverBar && IsButtonDown(msg.message))) {
        DispatchToMenuBar(msg);
        return TRUE;
    }
    if (bOverBar) {
        RemoveHelpMessage(msg);
        ::SetCursor(GetHelpCursor());
        return TRUE;
    }
    return CFrameWnd::ProcessHelpMsg(msg, pContext);
}

void COXSizeDockMenuBarFrame::DispatchToMenuBar(MSG& msg)
{
    const HWND hWndFrame = m_hWnd;
    const BOOL bMouse = IsHelpMouseMessage(msg.message);
    if (bMouse && ::GetCapture() == hWndFrame)
        ::ReleaseCapture();
    if (RemoveHelpMessage(msg)) {
        if (bMouse)
            AimAtWindowUnderPointer(msg);
        DispatchHelpMessage(msg);
    }
    // The dispatch may have destroyed the frame: it is looked up before it is touched.
    if (::IsWindow(hWndFrame) && CWnd::FromHandlePermanent(hWndFrame) == this && m_bHelpMode)
        SetHelpCapture();
}

// ---- The MDI client ------------------------------------------------------------------

void COXSizeDockMenuBarFrame::SubclassMDIClient()
{
    if (!m_bIsMDIFrameWnd || m_hWndMDIClient == nullptr)
        return;
    auto pfnCurrent = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWndMDIClient, GWLP_WNDPROC));
    // Saving our own procedure as the one to call would make it call itself.
    if (pfnCurrent != MDIClientSubclassProc) {
        m_pfnOldMDIClientProc = pfnCurrent;
        SavedClientProcs()[m_hWndMDIClient] = pfnCurrent;
        ::SetWindowLongPtrA(m_hWndMDIClient, GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(MDIClientSubclassProc));
    }
    m_bMDIClientAnswered = TRUE;
}

void COXSizeDockMenuBarFrame::CheckMDIClientSubclass()
{
    if (!m_bIsMDIFrameWnd || m_hWndMDIClient == nullptr)
        return;
    m_bMDIClientAnswered = FALSE;
    ::SendMessageA(m_hWndMDIClient, WM_NULL, 0, 0);
    if (m_bMDIClientAnswered)
        return;
    SubclassMDIClient();
    if (::GetMenu(m_hWnd) != nullptr)
        SetMenu(nullptr);
}

LRESULT CALLBACK COXSizeDockMenuBarFrame::MDIClientSubclassProc(HWND hWnd, UINT message,
                                                                WPARAM wParam, LPARAM lParam)
{
    try {
        auto* pFrame = dynamic_cast<COXSizeDockMenuBarFrame*>(FindFrame(::GetParent(hWnd)));
        LRESULT lResult = 0;
        if (pFrame != nullptr && pFrame->m_hWnd != nullptr) {
            lResult = pFrame->MDIClientWindowProc(hWnd, message, wParam, lParam);
        } else {
            const auto it = SavedClientProcs().find(hWnd);
            lResult = it != SavedClientProcs().end()
                          ? ::CallWindowProcA(it->second, hWnd, message, wParam, lParam)
                          : ::DefWindowProcA(hWnd, message, wParam, lParam);
        }
        if (message == WM_NCDESTROY)
            SavedClientProcs().erase(hWnd);
        return lResult;
    } catch (...) {
        // A window procedure never lets an exception through.
        return 0;
    }
}

LRESULT COXSizeDockMenuBarFrame::MDIClientWindowProc(HWND hWnd, UINT message, WPARAM wParam,
                                                     LPARAM lParam)
{
    switch (message) {
    case WM_NULL:
        m_bMDIClientAnswered = TRUE;
        break;
    case WM_MDICREATE:
    case WM_MDIDESTROY:
        if (m_menuBar.m_hWnd != nullptr)
            m_menuBar.PostMessage(WM_IDLEUPDATECMDUI);
        break;
    case WM_MDIACTIVATE:
        if (m_menuBar.m_hWnd != nullptr)
            m_menuBar.PostMessage(WM_IDLEUPDATECMDUI);
        return ActivateMDIChild(hWnd, reinterpret_cast<HWND>(wParam));
    case WM_MDINEXT: {
        HWND hFrom =
            wParam != 0 ? reinterpret_cast<HWND>(wParam)
                        : reinterpret_cast<HWND>(CallOldMDIClientProc(hWnd, WM_MDIGETACTIVE, 0, 0));
        HWND hNext = NextMDIChild(hWnd, hFrom, lParam != 0);
        if (hNext == nullptr || ActivateMDIChild(hWnd, hNext) == kSwitchRefused)
            return 0;
        // The child left behind goes to the end of the order, so that the
        // next step reaches every other child first.
        if (lParam == 0 && ::IsWindow(hFrom))
            ::SetWindowPos(hFrom, HWND_BOTTOM, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    case WM_MDISETMENU:
        if (wParam != 0 && m_menuBar.m_hWnd != nullptr)
            m_menuBar.SetMenu(reinterpret_cast<HMENU>(wParam));
        // The frame keeps no menu of its own; the client fills the bar's Window popup.
        wParam = 0;
        if (m_menuBar.GetWindowMenu() != nullptr)
            lParam = reinterpret_cast<LPARAM>(m_menuBar.GetWindowMenu());
        break;
    default:
        break;
    }
    return CallOldMDIClientProc(hWnd, message, wParam, lParam);
}

LRESULT COXSizeDockMenuBarFrame::CallOldMDIClientProc(HWND hWnd, UINT message, WPARAM wParam,
                                                      LPARAM lParam)
{
    if (m_pfnOldMDIClientProc == nullptr)
        return 0;
    return ::CallWindowProcA(m_pfnOldMDIClientProc, hWnd, message, wParam, lParam);
}

// The system's client restores a maximized child before it maximizes the
// next one, with the restored child's drawing turned off and never drawn
// again; with no other child to go to, Ctrl+F6 only restored the one there
// was. The next child is made active here and maximized when the one before
// it was, and the client and every child are drawn again.
LRESULT COXSizeDockMenuBarFrame::ActivateMDIChild(HWND hClient, HWND hChild)
{
    BOOL bMaximized = FALSE;
    auto hActive = reinterpret_cast<HWND>(
        CallOldMDIClientProc(hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
    if (hChild == nullptr || hChild == hActive || !::IsWindow(hChild))
        return 0;
    // The child left ends its edit first; one refused keeps it where it is,
    // its message shown once, before anything of the switch is drawn.
    auto* pActive = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hActive));
    if (pActive != nullptr && !pActive->EndEditsToLeave())
        return kSwitchRefused;
    const LRESULT lResult =
        CallOldMDIClientProc(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hChild), 0);
    if (bMaximized && ::IsWindow(hChild) && !::IsZoomed(hChild) && ::IsWindowVisible(hChild))
        CallOldMDIClientProc(hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hChild), 0);
    ::RedrawWindow(hClient, nullptr, nullptr,
                   RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    return lResult;
}

HWND COXSizeDockMenuBarFrame::NextMDIChild(HWND hClient, HWND hFrom, BOOL bPrevious)
{
    // Only the client's own children that a user can switch to: shown,
    // enabled MDI children.
    std::vector<HWND> children;
    for (HWND hWnd = ::GetWindow(hClient, GW_CHILD); hWnd != nullptr;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        const bool switchable = pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) &&
                                ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd);
        if (switchable || hWnd == hFrom)
            children.push_back(hWnd);
    }
    const auto from = std::find(children.begin(), children.end(), hFrom);
    if (children.size() < 2 || from == children.end())
        return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(children.size());
    const std::ptrdiff_t step = bPrevious ? count - 1 : 1;
    return children[static_cast<std::size_t>(((from - children.begin()) + step) % count)];
}
