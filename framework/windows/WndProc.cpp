// The message side of CWnd: the creation hook, the window procedure with its
// exception guard, message-map dispatch, reflection to child controls, timer
// callbacks, the modal loop and dialog-control updates.
#include "framework/windows/Wnd.h"

#include "framework/app/CmdUI.h"
#include "framework/app/MessageBox.h"
#include "framework/app/WinApp.h"
#include "framework/dialogs/DataExchange.h"
#include "framework/threads/ThreadState.h"
#include "framework/windows/FrameRouting.h"
#include "framework/windows/Menu.h"
#include "framework/windows/ModalState.h"
#include "framework/windows/WndInternal.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Per-thread window state: the message being handled (for Default) and the
// object the creation hook attaches to the next window.
struct ThreadWindowState
{
    // AfxCallWndProc fills this before a message is handled and puts the previous value back
    // afterwards, so a message sent from inside a handler does not disturb the outer one.
    MSG lastMsg = {};
    // Null means that no object is waiting: the hook clears it on attaching, and
    // AfxUnhookWindowCreate reads that null as success.
    CWnd* pWndInit = nullptr;
    HHOOK hHookCbt = nullptr;
    // Counts the AfxHookWindowCreate calls not yet undone. The hook is installed when it leaves 0
    // and removed when it returns to 0.
    int hookDepth = 0;
    // The key orders by window first and timer id second, which keeps one window's timers side by
    // side; ForgetTimerCallbacks depends on that.
    std::map<std::pair<HWND, UINT_PTR>, TIMERPROC> timerCallbacks;
};

ThreadWindowState& State()
{
    return AfxThreadState<ThreadWindowState>();
}

// The IME's own windows are created by the system, never for an armed object.
bool IsImeWindow(HWND hWnd, const CREATESTRUCTA* lpcs)
{
    if ((::GetClassLongPtrA(hWnd, GCL_STYLE) & CS_IME) != 0)
        return true;
    // Eight bytes are enough: a longer class name is cut to seven characters, which can never
    // compare equal to "ime".
    char className[8] = {};
    // lpszClass may hold a class atom instead of a string pointer. A value up to 0xFFFF is an atom
    // and must not be read as an address.
    if (reinterpret_cast<ULONG_PTR>(lpcs->lpszClass) > 0xFFFF)
        ::lstrcpynA(className, lpcs->lpszClass, sizeof(className));
    else
        ::GlobalGetAtomNameA(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(lpcs->lpszClass)),
                             className, sizeof(className));
    return ::lstrcmpiA(className, "ime") == 0;
}

// What a message returns when its handler raised: creation fails, and a paint
// is marked done so that it does not raise again at once.
LRESULT ResultAfterException(HWND hWnd, UINT nMsg)
{
    switch (nMsg) {
    case WM_CREATE:
        return -1;
    case WM_NCCREATE:
        return FALSE;
    case WM_PAINT:
        ::ValidateRect(hWnd, nullptr);
        return 0;
    default:
        return 0;
    }
}

// The system calls this for every timer that SetTimer armed with a callback, and the window and
// timer id lead back to the real callback. A WM_TIMER already queued when KillTimer ran finds no
// entry and is dropped.
VOID CALLBACK AfxTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime)
{
    auto& callbacks = State().timerCallbacks;
    auto found = callbacks.find({hWnd, nIDEvent});
    if (found == callbacks.end())
        return;
    // The pointer is copied out first because the callback may kill its own timer, which erases
    // the map entry.
    TIMERPROC callback = found->second;
    try {
        callback(hWnd, nMsg, nIDEvent, dwTime);
    } catch (...) {
        AfxReportCurrentException();
    }
}

void ForgetTimerCallbacks(HWND hWnd)
{
    auto& callbacks = State().timerCallbacks;
    // Id 0 is the lowest possible, so lower_bound lands on the window's first timer. The walk
    // stops at the first entry of another window, and erase supplies the next valid iterator.
    for (auto it = callbacks.lower_bound({hWnd, 0});
         it != callbacks.end() && it->first.first == hWnd;)
        it = callbacks.erase(it);
}

// Records the enabled state instead of changing any item.
class CTestCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // An update handler may also set a check mark or a text. These do nothing, because OnCommand
    // only wants to know whether the command is enabled.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}

    // Starts as TRUE, so a command without an update handler, or with one that never calls Enable,
    // counts as enabled.
    BOOL m_bEnabled = TRUE;
};

// The popup holding an item with this id, searched recursively.
HMENU FindPopupWithItem(HMENU hMenu, UINT nID)
{
    // IsMenu rejects a remembered popup that has since been destroyed, and whatever GetMenu
    // returns for a child window, where its result is undefined.
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return nullptr;
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        // Depth first: the result is the popup that directly holds the item, not the root. An
        // entry that opens a submenu is searched but is never itself compared with nID.
        if (HMENU hSubMenu = ::GetSubMenu(hMenu, i)) {
            if (HMENU hFound = FindPopupWithItem(hSubMenu, nID))
                return hFound;
        } else if (::GetMenuItemID(hMenu, i) == nID) {
            return hMenu;
        }
    }
    return nullptr;
}

// The menu object whose owner-drawn item is being measured: first the popup
// being shown, then the window's own menu.
CMenu* FindMenuForItem(HWND hWnd, UINT nID)
{
    // A popup that holds the item but has no permanent CMenu does not end the search; the window's
    // own menu is still tried.
    for (HMENU hRoot : {AfxGetTrackingMenu(), ::GetMenu(hWnd)}) {
        if (HMENU hMenu = FindPopupWithItem(hRoot, nID)) {
            if (CMenu* pMenu = CMenu::FromHandlePermanent(hMenu))
                return pMenu;
        }
    }
    return nullptr;
}

} // namespace

void AfxHookWindowCreate(CWnd* pWnd)
{
    ThreadWindowState& state = State();
    // Only the outermost call installs the hook. Nested calls share it and just replace the armed
    // object.
    if (state.hookDepth++ == 0)
        state.hHookCbt =
            ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    state.pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    ThreadWindowState& state = State();
    // Must be read before the next line clears the pointer. If creation failed before the hook
    // ran, the object is still armed here and the answer is FALSE. Clearing it keeps a later,
    // unrelated window from being attached to it.
    const BOOL attached = state.pWndInit == nullptr;
    state.pWndInit = nullptr;
    if (state.hookDepth > 0 && --state.hookDepth == 0 && state.hHookCbt != nullptr) {
        ::UnhookWindowsHookEx(state.hHookCbt);
        state.hHookCbt = nullptr;
    }
    return attached;
}

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadWindowState& state = State();
    if (code == HCBT_CREATEWND && state.pWndInit != nullptr) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        const auto* pCbt = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        // An IME window passes without using up the armed object, which goes on waiting for the
        // window it was meant for.
        if (!IsImeWindow(hWnd, pCbt->lpcs)) {
            CWnd* pWnd = state.pWndInit;
            // Disarmed before attaching, so that windows created from here on, such as children
            // made in a WM_CREATE handler, are not attached to the same object.
            state.pWndInit = nullptr;
            try {
                pWnd->AttachFromHook(hWnd);
            } catch (...) {
                AfxReportCurrentException();
            }
        }
    }
    return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);
}

// PreSubclassWindow runs with the handle already attached but before AfxWndProc is installed, so
// messages it sends to the window still reach the class's own procedure.
void CWnd::AttachFromHook(HWND hWnd)
{
    Attach(hWnd);
    PreSubclassWindow();
    WNDPROC oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // If the class already uses AfxWndProc, m_pfnSuper stays null. Storing it would make
    // DefWindowProc call AfxWndProc again for the same message, without end.
    if (oldProc != AfxWndProc)
        m_pfnSuper = oldProc;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Only the permanent map is asked, so no temporary object is made for a message. A window
    // whose object is gone falls through to the system's default handling.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Each message starts a command route of its own: one dispatched while a
    // command's handler waits or runs a modal loop would otherwise inherit
    // that command's route, and the main frame would pass over the show
    // it came from.
    const CPushRoutingFrame freshRoute(nullptr);
    // These notices come before the object sees the message, so they are given even if its handler
    // throws or never calls the default procedure.
    if (nMsg == WM_ENABLE)
        AfxNoticeWindowEnabled(hWnd, static_cast<BOOL>(wParam));
    else if (nMsg == WM_NCDESTROY)
        AfxNoticeWindowGone(hWnd);
    ThreadWindowState& state = State();
    // Needed for nesting: if a WM_SIZE handler sends another message and then calls Default, the
    // restored copy makes Default pass on WM_SIZE and not the inner message. Time and position are
    // left at zero, so GetCurrentMessage does not supply them.
    const MSG saved = state.lastMsg;
    state.lastMsg = {hWnd, nMsg, wParam, lParam, 0, {0, 0}};
    LRESULT result = 0;
    try {
        result = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (...) {
        // Settled before the report. For WM_PAINT this validates the window, so if the report runs
        // a message loop, the same paint does not come round and raise again.
        result = ResultAfterException(hWnd, nMsg);
        AfxReportCurrentException();
    }
    state.lastMsg = saved;
    // Done here and not in a WM_NCDESTROY handler, so it happens even when that handler throws or
    // skips Default. The handler may have detached or deleted the object, so the map is compared
    // with the pointer before the pointer is used.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->CleanUpAfterLastMessage();
    return result;
}

void CWnd::CleanUpAfterLastMessage()
{
    // The end of the main window ends the program's message loop.
    CWinApp* pApp = AfxGetApp();
    // PostQuitMessage acts on the calling thread's queue, so the quit is posted only when the main
    // window ends on the application's own thread.
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        if (::GetCurrentThreadId() == pApp->m_nThreadID)
            ::PostQuitMessage(0);
    }
    // This and the next steps need m_hWnd, so they must come before Detach.
    ForgetTimerCallbacks(m_hWnd);
    CancelToolTips(m_hWnd);
    // The class procedure is put back only while AfxWndProc is still the outermost one. If other
    // code has subclassed the window since, writing here would cut that code out of the chain.
    if (m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == AfxWndProc)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    // Must stay the last step: an override may delete the object, and neither this method nor
    // AfxCallWndProc touches it afterwards.
    PostNcDestroy();
}

const MSG* CWnd::GetCurrentMessage()
{
    // The pointer leads to the thread's single slot, which changes with each message dispatched.
    // Copy the contents if they must outlast the next call that can send one.
    return &State().lastMsg;
}

LRESULT CWnd::Default()
{
    // Replays the stored parameters. A handler that changes its own arguments does not change what
    // the default procedure receives; for that it must call DefWindowProc itself.
    const MSG& msg = State().lastMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT lResult = 0;
        const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        // A WM_NOTIFY without a header or sender goes straight to the default procedure. OnNotify
        // relies on this check and reads the header without testing it.
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    // A zero high word means an ordinary popup and not the window menu. It is remembered because
    // WM_MEASUREITEM names no menu, and FindMenuForItem starts its search here.
    if (message == WM_INITMENUPOPUP && HIWORD(lParam) == 0)
        AfxSetTrackingMenu(reinterpret_cast<HMENU>(wParam));
    // The child's own object is asked before this window's map. When it takes the message, the
    // parent's handler does not run.
    if (ReflectFirst(message, wParam, lParam, pResult))
        return TRUE;
    AFX_MSGCALL call = {wParam, lParam, 0, nullptr};
    UINT mapMessage = message;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // Every WM_CTLCOLORxxx reaches the map as WM_CTLCOLOR with its kind.
        mapMessage = WM_CTLCOLOR;
        // The kind is the distance from the first message of the range: WM_CTLCOLORSTATIC, 0x0138,
        // less WM_CTLCOLORMSGBOX, 0x0132, gives 6, which is CTLCOLOR_STATIC.
        call.nID = message - WM_CTLCOLORMSGBOX;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(mapMessage);
    if (entry == nullptr)
        return FALSE;
    *pResult = entry->pfn(this, call);
    return TRUE;
}

namespace {

// The child control's object gets the notification first; TRUE when it took it.
BOOL ReflectTo(HWND hWndParent, HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
               LRESULT* pResult)
{
    // A null child is normal, for example when a window's own scroll bar sends WM_HSCROLL.
    // Refusing the window itself keeps it from getting its own message back as a reflection.
    if (hWndChild == nullptr || hWndChild == hWndParent)
        return FALSE;
    CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
    return pChild != nullptr && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

} // namespace

BOOL CWnd::ReflectFirst(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM: {
        auto* pDraw = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (pDraw->CtlType == ODT_MENU) {
            // For a menu item, hwndItem carries the menu handle and not a window. Without a
            // permanent CMenu the answer is FALSE, which leaves the item to the window's own
            // WM_DRAWITEM handler.
            CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(pDraw->hwndItem));
            if (pMenu == nullptr)
                return FALSE;
            pMenu->DrawItem(pDraw);
            *pResult = TRUE;
            return TRUE;
        }
        return ReflectTo(m_hWnd, pDraw->hwndItem, message, wParam, lParam, pResult);
    }
    case WM_MEASUREITEM: {
        auto* pMeasure = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (pMeasure->CtlType == ODT_MENU) {
            CMenu* pMenu = FindMenuForItem(m_hWnd, pMeasure->itemID);
            if (pMenu == nullptr)
                return FALSE;
            pMenu->MeasureItem(pMeasure);
            *pResult = TRUE;
            return TRUE;
        }
        // The structure holds no window handle for the control, only its id, so the child is
        // looked up by that id.
        return ReflectTo(m_hWnd, ::GetDlgItem(m_hWnd, static_cast<int>(pMeasure->CtlID)), message,
                         wParam, lParam, pResult);
    }
    case WM_COMPAREITEM:
        return ReflectTo(m_hWnd, reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem, message,
                         wParam, lParam, pResult);
    case WM_DELETEITEM:
        return ReflectTo(m_hWnd, reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem, message,
                         wParam, lParam, pResult);
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return ReflectTo(m_hWnd, reinterpret_cast<HWND>(lParam), message, wParam, lParam, pResult);
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return ReflectTo(m_hWnd, reinterpret_cast<HWND>(lParam), message, wParam, lParam,
                             pResult);
        return FALSE;
    }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    // A null control handle means a menu item or an accelerator. Only these pass the enabled test
    // below; a notification from a control does not.
    if (hWndCtrl == nullptr) {
        if (nID == 0)
            return FALSE;
        // A disabled command is not carried out, not even from an accelerator.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        // An accelerator arrives with 1 in the high word and a menu item with 0. Using CN_COMMAND
        // for both leads them to the same map entry.
        nCode = CN_COMMAND;
    } else {
        // The result pointer is null here, so an override of OnChildNotify must allow for that;
        // ReflectChildNotify substitutes a local of its own.
        if (ReflectTo(m_hWnd, hWndCtrl, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    if (ReflectTo(m_hWnd, hWndCtrl, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndCtrl));
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // The code and the message share one value: low word the notification code, high word
    // WM_NOTIFY. NM_CLICK, which is -2, becomes 0xFFFE, and with WM_NOTIFY, 0x004E, the value is
    // 0x004EFFFE.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (pResult == nullptr)
        pResult = &lResult;
    // Adding WM_REFLECT_BASE looks the message up under a separate number in the control's own
    // map, so a control can tell its own notifications from those its children send it.
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
        // The qualified call searches only this object's map and bypasses any OnCmdMsg override
        // that would route the command further. The id is 0 because the control is handling its
        // own notification.
        if (CCmdTarget::OnCmdMsg(
                0, static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)),
                nullptr, nullptr)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify = {pResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(
            0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
            nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // The map handler receives one pointer to the control, its device context and the
            // colour kind. The structure is a local, so the pointer must not be kept after the
            // call.
            AFX_CTLCOLOR ctl = {reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                                message - WM_CTLCOLORMSGBOX};
            const BOOL handled = CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0,
                                                reinterpret_cast<LPARAM>(&ctl), pResult);
            // A reflected handler that gives no brush leaves the parent to answer.
            return handled && *pResult != 0;
        }
        return FALSE;
    }
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd != nullptr && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Useful only while the parent is handling the message, because the thread's current message
    // is then the one the parent received about this child.
    const MSG& msg = State().lastMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // The stop window is still offered the message, since it is compared only after its turn. If
    // it is not on the way up, the walk runs until GetParent returns null. A thread message with
    // no window is offered to nobody.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    auto& callbacks = State().timerCallbacks;
    if (lpfnTimer == nullptr) {
        // Drops a callback left from an earlier timer with the same id, since WM_TIMER now goes to
        // the window's message map.
        callbacks.erase({m_hWnd, nIDEvent});
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, nullptr);
    }
    // The map belongs to the calling thread, so this must be called on the window's own thread,
    // where AfxTimerProc will look the callback up.
    callbacks[{m_hWnd, nIDEvent}] = lpfnTimer;
    const UINT_PTR result = ::SetTimer(m_hWnd, nIDEvent, nElapse, AfxTimerProc);
    if (result == 0)
        callbacks.erase({m_hWnd, nIDEvent});
    return result;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    State().timerCallbacks.erase({m_hWnd, nIDEvent});
    return ::KillTimer(m_hWnd, nIDEvent);
}

int CWnd::RunModalLoop(DWORD)
{
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    // Kept in a local because a dispatched message may destroy the window and detach the object,
    // which would leave m_hWnd useless for the IsWindow test. The object itself must outlive the
    // loop, since its flags are still read.
    HWND hWnd = m_hWnd;
    HWND hWndParent = ::GetParent(hWnd);
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    CWinApp* pApp = AfxGetApp();
    while ((m_nFlags & WF_CONTINUEMODAL) != 0 && ::IsWindow(hWnd)) {
        // Idle work runs only while the queue is empty. The parent hears WM_ENTERIDLE once per
        // idle period, and the window gets WM_KICKIDLE with counts 0, 1, 2 and so on until it
        // answers 0. The loop then blocks in GetMessageA.
        while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (hWndParent != nullptr && lIdleCount == 0)
                ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX,
                               reinterpret_cast<LPARAM>(hWnd));
            if (!::SendMessageA(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            // The program is ending: the loop gives the quit back to the main loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_nModalResult = -1;
            break;
        }
        try {
            if (pApp == nullptr || !pApp->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        } catch (...) {
            AfxReportCurrentException();
        }
        // Only a message that IsIdleMessage accepts starts a new idle period at count 0; after any
        // other, the loop goes back to waiting.
        if (pApp == nullptr || pApp->IsIdleMessage(&msg)) {
            bIdle = TRUE;
            lIdleCount = 0;
        }
    }
    m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
        m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
        // The loop may be blocked in GetMessageA and would not see the cleared flag until a
        // message arrived. This empty one wakes it.
        PostMessage(WM_NULL);
    }
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        // Only CUserException means failed validation and becomes FALSE; other exceptions go on to
        // the caller.
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The failing field has already told the user and taken the focus.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    // One object stands in for each child in turn: its handle is set directly, without entering
    // the handle map.
    CWnd wndTemp(nullptr);
    for (HWND hWndChild : AfxChildWindows(m_hWnd)) {
        if (!AfxIsStillChildOf(hWndChild, m_hWnd))
            continue;
        wndTemp.m_hWnd = hWndChild;
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        state.m_pOther = &wndTemp;
        // A control's own reflected update handler comes first.
        CWnd* pChild = FromHandlePermanent(hWndChild);
        if (pChild != nullptr &&
            pChild->CCmdTarget::OnCmdMsg(
                0, static_cast<int>(MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND)), &state,
                nullptr))
            continue;
        // This window's own map is tried before pTarget, which is reached only through DoUpdate
        // below.
        if (CCmdTarget::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // Only push buttons are disabled for want of a handler.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable) {
            // The low four bits hold the button type: a style of 0x50010009 gives 9,
            // BS_AUTORADIOBUTTON. The type means something only for buttons, so WM_GETDLGCODE is
            // tested as well; an edit control fails that test and is left enabled.
            const UINT style = static_cast<UINT>(wndTemp.GetStyle() & 0x0F);
            if ((wndTemp.SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) == 0 ||
                style == BS_AUTOCHECKBOX || style == BS_AUTO3STATE || style == BS_GROUPBOX ||
                style == BS_AUTORADIOBUTTON)
                bDisable = FALSE;
        }
        state.DoUpdate(pTarget, bDisable);
    }
    // Cleared so that the temporary object does not go out of scope holding the handle of a child
    // it does not own.
    wndTemp.m_hWnd = nullptr;
}

namespace {

// Held across both the search and the registration, so two threads asking for the same attributes
// get one class and one name.
std::mutex g_classNamesLock;

// Registered names, kept for the program's life so the pointers stay valid.
std::deque<std::string>& ClassNames()
{
    // A deque does not move its elements when one is added at the end, so c_str pointers handed
    // out earlier stay valid. A vector could move short strings and break them.
    static std::deque<std::string> names;
    return names;
}

} // namespace

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    char name[96];
    // The name spells out every attribute, so equal requests give equal names. With 16-digit
    // pointers and an 8-digit style it takes 79 characters and a terminator, within the 96
    // available.
    wsprintfA(name, "Qv:%p:%x:%p:%p:%p", static_cast<void*>(hInstance), nClassStyle,
              static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
              static_cast<void*>(hIcon));
    std::lock_guard<std::mutex> lock(g_classNamesLock);
    for (const std::string& known : ClassNames()) {
        if (known == name)
            return known.c_str();
    }
    WNDCLASSA wndClass = {};
    wndClass.style = nClassStyle;
    // Not AfxWndProc: the creation hook subclasses the window later and keeps this procedure as
    // m_pfnSuper for unhandled messages.
    wndClass.lpfnWndProc = ::DefWindowProcA;
    wndClass.hInstance = hInstance;
    wndClass.hCursor = hCursor;
    wndClass.hbrBackground = hbrBackground;
    wndClass.hIcon = hIcon;
    wndClass.lpszClassName = name;
    // A failed registration adds no name to the list, so the next request with these attributes
    // tries again.
    if (!AfxRegisterClass(&wndClass))
        return nullptr;
    ClassNames().push_back(name);
    return ClassNames().back().c_str();
}

BOOL AfxRegisterClass(WNDCLASSA* lpWndClass)
{
    WNDCLASSA existing;
    // A class already registered under this name counts as success, and its attributes are not
    // compared with the ones asked for.
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}
