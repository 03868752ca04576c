// Tool tips and fly-by prompts. Each thread has one tip window; the
// application's loop shows every mouse message to FilterToolTipMessage, which
// asks the nearest window that wants tips for the tool under the pointer
// (OnToolHitTest), puts that one tool into the tip window and relays the
// pointer to it, so the tip appears after the usual pause and asks the tool's
// window for its text by callback (TTN_NEEDTEXTA or TTN_NEEDTEXTW).
#include "framework/windows/Wnd.h"

#include "framework/threads/ThreadState.h"

#include <string>

namespace {

struct ToolTipState
{
    HWND tip = nullptr;        // the thread's tip window
    HWND hitWnd = nullptr;     // the window whose hit test named the current tool
    INT_PTR hit = -1;          // the current tool, -1 for none
    BOOL toolAdded = FALSE;    // the current tool is in the tip window
    TTTOOLINFOA tool = {};     // as it was added
    HWND flyByWnd = nullptr;   // the window that shows a fly-by prompt
    HWND trackedWnd = nullptr; // the window that reports the pointer leaving
};

struct ToolTipThread
{
    ToolTipState state;
    // The text of the last tip answered on this thread; the tip copies it as
    // the request returns.
    std::string tipText;
    std::wstring tipTextWide;
};

ToolTipThread& ThreadToolTips()
{
    return AfxThreadState<ToolTipThread>();
}

// The tip is a popup of its own, not a framework window: it outlives any one
// owner and goes with the thread.
HWND ThreadTipWindow()
{
    ToolTipState& state = ThreadToolTips().state;
    if (state.tip != nullptr && ::IsWindow(state.tip))
        return state.tip;
    static const BOOL bInit = [] {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&icc);
    }();
    (void)bInit;
    state.tip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                  WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    if (state.tip != nullptr)
        ::SendMessageA(state.tip, TTM_ACTIVATE, TRUE, 0);
    return state.tip;
}

BOOL IsButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsToolMessage(UINT message)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
        return TRUE;
    default:
        return IsButtonDown(message);
    }
}

// The nearest window from hWnd up that wants tips or prompts.
CWnd* ToolOwnerOf(HWND hWnd)
{
    for (; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->GetToolTipModes() != 0)
            return pWnd;
        if ((::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return nullptr;
}

void RemoveCurrentTool()
{
    ToolTipState& state = ThreadToolTips().state;
    if (state.toolAdded && state.tip != nullptr && ::IsWindow(state.tip))
        ::SendMessageA(state.tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&state.tool));
    state.toolAdded = FALSE;
}

void EndFlyBy()
{
    ToolTipState& state = ThreadToolTips().state;
    const HWND hWnd = state.flyByWnd;
    state.flyByWnd = nullptr;
    if (CWnd* pWnd = hWnd != nullptr ? CWnd::FromHandlePermanent(hWnd) : nullptr)
        pWnd->ShowFlyByPrompt(0);
}

// Makes the tool named by pOwner's hit test (or none) the current one.
void ChangeTool(CWnd* pOwner, INT_PTR hit, TTTOOLINFOA& info)
{
    ToolTipState& state = ThreadToolTips().state;
    RemoveCurrentTool();
    const UINT modes = pOwner != nullptr ? pOwner->GetToolTipModes() : 0;
    if ((modes & CWnd::toolTipFlyBy) == 0 || state.flyByWnd != pOwner->m_hWnd)
        EndFlyBy();
    state.hitWnd = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
    state.hit = pOwner != nullptr ? hit : -1;
    if (pOwner == nullptr)
        return;
    if ((modes & CWnd::toolTipShow) != 0 && info.lpszText != nullptr) {
        info.cbSize = sizeof(info);
        if (info.hwnd == nullptr)
            info.hwnd = pOwner->m_hWnd;
        HWND tip = ThreadTipWindow();
        state.toolAdded = tip != nullptr && ::SendMessageA(tip, TTM_ADDTOOLA, 0,
                                                           reinterpret_cast<LPARAM>(&info)) != 0;
        state.tool = info;
    }
    if ((modes & CWnd::toolTipFlyBy) != 0) {
        state.flyByWnd = pOwner->m_hWnd;
        pOwner->ShowFlyByPrompt(static_cast<UINT>(hit));
    }
}

// The tip window matches the pointer against its tool in the tool's own
// window: the message goes to it as a client message at the same place.
void RelayToTip(const MSG* pMsg)
{
    ToolTipState& state = ThreadToolTips().state;
    if (!state.toolAdded)
        return;
    MSG relay = *pMsg;
    relay.hwnd = (state.tool.uFlags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(state.tool.uId)
                                                         : state.tool.hwnd;
    POINT point = pMsg->pt;
    ::ScreenToClient(relay.hwnd, &point);
    relay.lParam = MAKELPARAM(point.x, point.y);
    if (pMsg->message == WM_NCMOUSEMOVE)
        relay.message = WM_MOUSEMOVE;
    else if (pMsg->message == WM_NCLBUTTONDOWN)
        relay.message = WM_LBUTTONDOWN;
    else if (pMsg->message == WM_NCRBUTTONDOWN)
        relay.message = WM_RBUTTONDOWN;
    else if (pMsg->message == WM_NCMBUTTONDOWN)
        relay.message = WM_MBUTTONDOWN;
    ::SendMessageA(state.tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}

// Asks for WM_MOUSELEAVE, so the tool ends when the pointer leaves the
// program's windows altogether.
void TrackLeaving(HWND hWnd)
{
    ToolTipState& state = ThreadToolTips().state;
    if (state.trackedWnd == hWnd)
        return;
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, hWnd, 0};
    if (::TrackMouseEvent(&track))
        state.trackedWnd = hWnd;
}

} // namespace

void CWnd::EnableToolTips(BOOL bEnable)
{
    if (bEnable)
        m_nFlags |= WF_TOOLTIPS;
    else
        m_nFlags &= ~static_cast<UINT>(WF_TOOLTIPS);
    if (!bEnable && m_hWnd != nullptr)
        CancelToolTips(m_hWnd);
}

UINT CWnd::GetToolTipModes() const
{
    return IsToolTipsEnabled() ? toolTipShow : 0;
}

void CWnd::ShowFlyByPrompt(UINT) {}

void CWnd::FilterToolTipMessage(const MSG* pMsg)
{
    if (pMsg == nullptr || !IsToolMessage(pMsg->message))
        return;
    ToolTipState& state = ThreadToolTips().state;
    if (pMsg->message == WM_MOUSELEAVE) {
        if (pMsg->hwnd == state.trackedWnd) {
            state.trackedWnd = nullptr;
            TTTOOLINFOA none = {};
            ChangeTool(nullptr, -1, none);
        }
        return;
    }
    CWnd* pOwner = ToolOwnerOf(pMsg->hwnd);
    TTTOOLINFOA info = {};
    info.cbSize = sizeof(info);
    INT_PTR hit = -1;
    if (pOwner != nullptr) {
        POINT point = pMsg->pt;
        ::ScreenToClient(pOwner->m_hWnd, &point);
        hit = pOwner->OnToolHitTest(point, &info);
    }
    if (hit == -1)
        pOwner = nullptr;
    if (pOwner == nullptr && state.hitWnd == nullptr)
        return;
    if (pOwner == nullptr || pOwner->m_hWnd != state.hitWnd || hit != state.hit)
        ChangeTool(pOwner, hit, info);
    if (pOwner == nullptr)
        return;
    TrackLeaving(pMsg->hwnd);
    RelayToTip(pMsg);
}

HWND CWnd::GetThreadToolTip()
{
    return ThreadToolTips().state.tip;
}

INT_PTR CWnd::GetThreadToolTipHit()
{
    return ThreadToolTips().state.hit;
}

void CWnd::CancelToolTips(HWND hWnd)
{
    ToolTipState& state = ThreadToolTips().state;
    if (state.trackedWnd == hWnd)
        state.trackedWnd = nullptr;
    // The window's prompt is ended while the window can still end it, or
    // its frame keeps tracking a prompt nobody shows.
    if (state.flyByWnd == hWnd)
        EndFlyBy();
    if (state.hitWnd != hWnd && state.tool.hwnd != hWnd)
        return;
    RemoveCurrentTool();
    EndFlyBy();
    state.hitWnd = nullptr;
    state.hit = -1;
}

void CWnd::SetToolTipText(NMHDR* pHeader, LPCTSTR lpszText)
{
    ToolTipThread& thread = ThreadToolTips();
    std::string& text = thread.tipText;
    text = lpszText != nullptr ? lpszText : "";
    if (pHeader->code == TTN_NEEDTEXTA) {
        reinterpret_cast<NMTTDISPINFOA*>(pHeader)->lpszText = text.data();
        return;
    }
    std::wstring& textWide = thread.tipTextWide;
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    textWide.assign(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, textWide.data(), length);
    reinterpret_cast<NMTTDISPINFOW*>(pHeader)->lpszText = textWide.data();
}
