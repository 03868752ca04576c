/*
 * Ties window handles to C++ objects through a handle map kept per thread, and wraps the Win32
 * window calls around the handle in m_hWnd. A window joins its object either in CreateEx, which
 * brackets CreateWindowExA with a creation hook, or in SubclassWindow, which attaches an existing
 * window and routes its messages to AfxWndProc. Attached objects are permanent in the map; other
 * handles get temporary wrappers from FromHandle. Layout runs through RepositionBars, which passes
 * one shared AFX_SIZEPARENTPARAMS from bar to bar, while AfxRepositionWindow adds the moves to its
 * deferred batch.
 */
#include "framework/windows/Wnd.h"

#include "framework/app/HandleMap.h"
#include "framework/app/WinApp.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/Font.h"
#include "framework/gdi/Rgn.h"
#include "framework/threads/ThreadState.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/Menu.h"
#include "framework/windows/WndInternal.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
// These objects carry placement codes for SetWindowPos, not real windows, so the destructor's
// IsWindow test leaves them alone.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// Sets the handle directly instead of through Attach, so the wrapper is not entered as permanent
// and FromHandlePermanent does not report it.
CObject* MakeTemporaryWnd(void* handle)
{
    CWnd* pWnd = new CWnd;
    pWnd->m_hWnd = static_cast<HWND>(handle);
    return pWnd;
}

// Clears the handle first, so that the wrapper's destructor finds no window to take down.
void ReleaseTemporaryWnd(CObject* object)
{
    static_cast<CWnd*>(object)->m_hWnd = nullptr;
}

// This thread's map; a type of its own keeps it apart from the other maps.
struct ThreadWindowMap : CHandleMap
{
    ThreadWindowMap() : CHandleMap(MakeTemporaryWnd, ReleaseTemporaryWnd) {}
};

} // namespace

// The map belongs to the calling thread: an object attached on one thread is not found by a lookup
// on another.
CHandleMap& AfxWindowMap()
{
    return AfxThreadState<ThreadWindowMap>();
}

CWnd::~CWnd()
{
    // An object that still owns a live window takes it down with it, so the
    // window never outlives the object that handles its messages.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) {
        // The derived part of the object is already gone here, so virtual calls made while the
        // window goes down reach CWnd's versions and not a derived PostNcDestroy.
        DestroyWindow();
        // If the handle is still set, the map may still point at this object; detaching keeps
        // later lookups from finding a dead one.
        if (m_hWnd != nullptr)
            Detach();
    }
}

// May return a temporary wrapper, so the pointer should not be kept beyond the current message;
// DeleteTempMap clears those out.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    return static_cast<CWnd*>(AfxWindowMap().FromHandle(hWnd));
}

// Creates no wrapper: null means that no object on this thread is attached to the window. The tree
// walks below use it to tell framework windows from plain ones.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd != nullptr ? static_cast<CWnd*>(AfxWindowMap().LookupPermanent(hWnd)) : nullptr;
}

void CWnd::DeleteTempMap()
{
    AfxWindowMap().DeleteTemp();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr)
        return FALSE;
    m_hWnd = hWndNew;
    AfxWindowMap().SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // The entry is removed only when it names this object. A temporary wrapper, or an object whose
    // window was since attached to another, leaves the other's entry in place.
    if (hWnd != nullptr && AfxWindowMap().LookupPermanent(hWnd) == this)
        AfxWindowMap().RemoveHandle(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

// The object is attached before the procedure is swapped, so the first message to reach AfxWndProc
// already finds it in the map. PreSubclassWindow runs in between, with m_hWnd valid but messages
// still going to the old procedure.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // A window that already runs AfxWndProc has no foreign procedure to save; storing AfxWndProc
    // as its own predecessor would make the chain lead back to itself.
    if (oldProc != AfxWndProc)
        m_pfnSuper = oldProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// The old procedure goes back while m_hWnd is still set, since Detach clears it. With no saved
// procedure, the window is only detached.
HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// Turns the rectangle's corners into position and size: (10, 20, 110, 70) becomes x 10, y 20,
// width 100, height 50. WS_CHILD is forced because Win32 reads the menu argument as a control ID
// only for child windows.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

// Unlike Create, this leaves the style as given. Without WS_CHILD, Win32 takes the nID value for a
// menu handle, so it should then be 0.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // The override may change any field before the window is made. On refusal PostNcDestroy still
    // runs, so an object that deletes itself there is gone when this returns FALSE.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The hook must be in place before the call, because CreateWindowExA sends messages such as
    // WM_NCCREATE and WM_CREATE before it returns the handle.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window that never came to exist had no last message to clean up after.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Answers from the local handle, not m_hWnd: an override of PostNcDestroy may have deleted the
    // object by now.
    return hWnd != nullptr;
}

// Runs before the window exists, so an override can work only on cs, not on m_hWnd. A class name
// the caller gave is kept.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

// No member is touched after the call, since the object may delete itself while its window is
// being destroyed.
BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

// Grows a client rectangle in place to the window rectangle that surrounds it, from the current
// styles. A menu bar is not counted, and adjustBorder leaves the sunken client edge out too.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

BOOL CWnd::IsFrameWnd() const
{
    return FALSE;
}

CFrameWnd* CWnd::GetFrameOfHeldPane() const
{
    return nullptr;
}

// Treats each visible, enabled direct child as a tool. A point outside the client area gives null
// and one on bare client area gives the window itself; both mean no tool.
INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (hWndChild == nullptr || hWndChild == m_hWnd)
        return -1;
    // The child's handle serves as the tool's identity, and the callback text makes the tip ask
    // for its wording only when it is needed.
    if (pTI != nullptr) {
        pTI->uFlags |= TTF_IDISHWND;
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    // A child whose ID is -1, as is common for static labels, therefore reads as no tool to
    // FilterToolTipMessage.
    return ::GetDlgCtrlID(hWndChild);
}

// Takes a snapshot, topmost child first, so handlers that destroy or restack windows cannot derail
// a walk over the result. Check each handle with AfxIsStillChildOf before use, as it may have gone
// stale.
std::vector<HWND> AfxChildWindows(HWND hWndParent)
{
    std::vector<HWND> children;
    for (HWND hWndChild = ::GetTopWindow(hWndParent); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
        children.push_back(hWndChild);
    return children;
}

bool AfxIsStillChildOf(HWND hWndChild, HWND hWndParent)
{
    return ::IsWindow(hWndChild) && ::GetParent(hWndChild) == hWndParent;
}

namespace {

void SendToDescendants(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                       BOOL bOnlyPerm)
{
    for (HWND hWndChild : AfxChildWindows(hWndParent)) {
        if (!AfxIsStillChildOf(hWndChild, hWndParent))
            continue;
        // With bOnlyPerm the object's procedure is called directly and plain windows are passed
        // over; otherwise each child gets the message through SendMessage.
        if (!bOnlyPerm)
            ::SendMessageA(hWndChild, message, wParam, lParam);
        else if (CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild))
            AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        // Descends even below a child that was passed over, since framework windows may sit inside
        // it. If the message destroyed the child, its list is empty and the descent ends.
        if (bDeep)
            SendToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// Searches depth first: a match nested inside the first child wins over a match on the second
// child itself.
HWND FindDescendant(HWND hWndParent, int nID, BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(hWndParent); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hWndChild) == nID &&
            (!bOnlyPerm || CWnd::FromHandlePermanent(hWndChild) != nullptr))
            return hWndChild;
        if (HWND hWndFound = FindDescendant(hWndChild, nID, bOnlyPerm))
            return hWndFound;
    }
    return nullptr;
}

} // namespace

// Needs a live window: GetTopWindow reads a null handle as the desktop, and the walk would then
// start among other programs' windows.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// Bits are removed before others are added, so a bit in both masks ends up set: style 6, remove 4,
// add 1 gives 3. FALSE means the style was already as asked.
BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(dwNewStyle));
    // The zero position and size are ignored because of the NOMOVE and NOSIZE flags. The call
    // serves to apply nFlags, such as SWP_FRAMECHANGED, without which a changed border may not
    // show.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// WS_EX_TOPMOST does not take effect by this route; it needs SetWindowPos with wndTopMost or
// wndNoTopMost.
BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_EXSTYLE));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, GWL_EXSTYLE, static_cast<LONG>(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

int CWnd::SetDlgCtrlID(int nID)
{
    return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID));
}

// Returns the previous parent, perhaps as a temporary wrapper. A null argument makes the desktop
// the parent; WS_CHILD and WS_POPUP are not changed to suit, so the caller must do that.
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(
        ::SetParent(m_hWnd, pWndNewParent != nullptr ? pWndNewParent->m_hWnd : nullptr));
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    ::SetWindowLongPtrA(
        m_hWnd, GWLP_HWNDPARENT,
        reinterpret_cast<LONG_PTR>(pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr));
}

// Starts above this window, so a frame does not find itself. GetParent gives the owner for an
// owned popup, so a dialog can find its owner's frame. Only permanent objects count, as a
// temporary wrapper is never a CFrameWnd.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* pFrame = IsFrameWnd() ? const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(this))
                                     : GetParentFrame();
    while (pFrame != nullptr) {
        CFrameWnd* pParent = pFrame->GetParentFrame();
        if (pParent == nullptr)
            break;
        pFrame = pParent;
    }
    return pFrame;
}

// GA_ROOT follows parents but not owners, so an owned dialog is its own answer here, whereas
// GetTopLevelFrame climbs on to the owner's frame.
CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return FromHandle(FindDescendant(m_hWnd, nID, bOnlyPerm));
}

// Asks for one character more than the reported length to hold the terminator, then trims at it: a
// text of 5 takes a buffer of 6. The trim also matters because the reported length may exceed the
// real one.
void CWnd::GetWindowText(CString& rString) const
{
    const int length = ::GetWindowTextLengthA(m_hWnd);
    LPTSTR buffer = rString.GetBufferSetLength(length + 1);
    ::GetWindowTextA(m_hWnd, buffer, length + 1);
    rString.ReleaseBuffer(-1);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    const int length = hWndItem != nullptr ? ::GetWindowTextLengthA(hWndItem) : 0;
    LPTSTR buffer = rString.GetBufferSetLength(length + 1);
    // Terminates the buffer first, so a missing control yields an empty string and 0.
    buffer[0] = '\0';
    if (hWndItem != nullptr)
        ::GetWindowTextA(hWndItem, buffer, length + 1);
    rString.ReleaseBuffer(-1);
    return rString.GetLength();
}

// The window does not take over the font: the CFont must outlive its use here. Null selects the
// system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT,
                reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->GetSafeHandle() : nullptr),
                bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

// Both corners go in one call of two points, which Win32 treats as a rectangle, so left and right
// stay in order in a mirrored window.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo != nullptr ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    MapWindowPoints(pwndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A null pWndInsertAfter equals HWND_TOP, so it raises the window unless nFlags has SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x,
                          y, cx, cy, nFlags);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    WINDOWPLACEMENT placement = *lpwndpl;
    placement.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &placement);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    HWND hWndCenter =
        pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A child is centred in its parent, whatever alternate owner was passed.
    if ((GetStyle() & WS_CHILD) != 0)
        hWndCenter = ::GetParent(m_hWnd);
    CRect rectArea;
    // A hidden or minimized window is no useful place to centre over, so the primary monitor's
    // work area stands in.
    if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter)) {
        ::GetWindowRect(hWndCenter, &rectArea);
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rectArea, 0);
    }
    CRect rect;
    GetWindowRect(&rect);
    // In an area 1000 wide starting at 0, a window 400 wide goes to x 300. In an area of 300 it
    // gets -50, which the work area check below corrects for a top-level window.
    int x = rectArea.left + (rectArea.Width() - rect.Width()) / 2;
    int y = rectArea.top + (rectArea.Height() - rect.Height()) / 2;
    if ((GetStyle() & WS_CHILD) == 0) {
        // A top-level window stays on the monitor it is centred over: its
        // caption must remain within reach.
        const POINT onWorkArea = AfxOriginOnWorkArea({x, y}, rect.Size(), rectArea);
        x = onWorkArea.x;
        y = onWorkArea.y;
    }
    POINT origin = {x, y};
    // The sums are in screen coordinates, but SetWindowPos places a child in its parent's client
    // coordinates.
    if ((GetStyle() & WS_CHILD) != 0 && hWndCenter != nullptr)
        ::ScreenToClient(hWndCenter, &origin);
    ::SetWindowPos(m_hWnd, nullptr, origin.x, origin.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(*pRgn) : nullptr, bErase);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate,
                          prgnUpdate != nullptr ? static_cast<HRGN>(*prgnUpdate) : nullptr, flags);
}

// The device context must go back through ReleaseDC on this same window; the wrapper itself may be
// temporary.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // Win32 returns the thumb position, for which 0 is a valid value, so it is not passed on as
    // success or failure.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

// With bRevert TRUE, Win32 restores the default menu and returns a null handle, so there is no
// menu to use from that call.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
}

// Returning -1 stops the creation and 0 lets it go on, unlike OnNcCreate, where FALSE stops it.
int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}

BOOL CWnd::OnNcCreate(LPCREATESTRUCT)
{
    return static_cast<BOOL>(Default());
}

// Each bar in the ID range is sent the same layout in turn and takes its share of layout.rect;
// what remains goes to the window nIDLeftOver. Child z-order thus decides which bar is served
// first.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags,
                          LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch)
{
    const UINT mode = nFlags & ~static_cast<UINT>(reposNoPosLeftOver);
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // A query gets no deferred batch, which marks the pass as measuring only. The 8 is just a
    // starting size; the batch grows as needed.
    layout.hDWP = mode != reposQuery ? ::BeginDeferWindowPos(8) : nullptr;
    HWND hWndLeftOver = nullptr;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        // Tested before the range, so the left-over window is not laid out as a bar even if its ID
        // falls inside it.
        if (nID == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nID >= nIDFirst && nID <= nIDLast && FromHandlePermanent(hWndChild) != nullptr)
            ::SendMessageA(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (mode == reposQuery) {
        if (bStretch)
            ::CopyRect(lpRectParam, &layout.rect);
        else
            ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        return;
    }
    if (nIDLeftOver != 0 && hWndLeftOver != nullptr) {
        // Here lpRectParam holds margins, not a rectangle: (0, 30, 800, 600) with margins of 2
        // becomes (2, 32, 798, 598).
        if (mode == reposExtra && lpRectParam != nullptr) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        if ((nFlags & reposNoPosLeftOver) == 0) {
            FromHandle(hWndLeftOver)->CalcWindowRect(&layout.rect);
            AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
        }
    }
    // Applies the collected moves together. The handle is null after a query or a failed deferral,
    // and then there is nothing to end.
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    HWND hWndParent = ::GetParent(hWnd);
    RECT rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rectOld), 2);
    // Compared in the parent's coordinates, as lpRect is given in them. A window already in place
    // is skipped, which spares it a needless move.
    if (::EqualRect(&rectOld, lpRect))
        return;
    const int cx = lpRect->right - lpRect->left;
    const int cy = lpRect->bottom - lpRect->top;
    // DeferWindowPos may return a different handle, so it must be stored back for the next window.
    // If it returns null, later windows in the layout are moved at once.
    if (lpLayout != nullptr && lpLayout->hDWP != nullptr)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                          cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
    else
        ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, cx, cy,
                       SWP_NOACTIVATE | SWP_NOZORDER);
}

POINT AfxOriginOnWorkArea(POINT origin, SIZE size, const RECT& nearRect)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoA(::MonitorFromRect(&nearRect, MONITOR_DEFAULTTONEAREST), &monitor))
        return origin;
    const RECT& work = monitor.rcWork;
    // The right and bottom limits apply first, so left and top win when the window is too large.
    // On a work area from 0 to 1920, a window 400 wide at 1700 moves to 1520; one 2000 wide at 100
    // gets -80, then 0.
    return POINT{std::max<LONG>(work.left, std::min<LONG>(origin.x, work.right - size.cx)),
                 std::max<LONG>(work.top, std::min<LONG>(origin.y, work.bottom - size.cy))};
}
