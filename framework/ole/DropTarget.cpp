/*
 * Receives OLE's drag calls for one registered window and turns them into the overridable OnDrag
 * and OnDrop methods. XDropTarget checks the arguments, attaches the data on entry, and calls Over
 * or Drop through AfxCallGuarded. Over asks OnDragScroll first and goes on to OnDragEnter or
 * OnDragOver only when no scrolling is under way. Between calls m_nScrollCode remembers the scroll
 * direction, with kNoScroll for none, and m_dataObject keeps the data until the drag leaves or
 * drops.
 */
#include "framework/ole/DropTarget.h"

#include "framework/app/MessageBox.h"
#include "framework/docview/View.h"
#include "framework/windows/Wnd.h"

namespace {

constexpr DROPEFFECT kNoEffect = DROPEFFECT_NONE;
// Fills the byte of a scroll bar that is not to move, since 0 is already a real code (SB_LINELEFT
// and SB_LINEUP).
constexpr UINT kNoBarCode = 0xFF;

int ScrollMetric(const char* pszKey, int nDefault)
{
    return static_cast<int>(::GetProfileIntA("windows", pszKey, nDefault));
}

// The scroll codes for a point in the inset: horizontal in the low byte,
// vertical in the high byte.
UINT ScrollCodeAt(const CRect& rectInside, CPoint point)
{
    // A point left of the inset but level with it gives 0 in the low byte and 0xFF in the high
    // one, so 0xFF00. In the bottom right corner both bytes are 1, giving 0x0101, and the view
    // scrolls both ways.
    UINT nHorz = kNoBarCode;
    UINT nVert = kNoBarCode;
    if (point.x < rectInside.left)
        nHorz = SB_LINELEFT;
    else if (point.x >= rectInside.right)
        nHorz = SB_LINERIGHT;
    if (point.y < rectInside.top)
        nVert = SB_LINEUP;
    else if (point.y >= rectInside.bottom)
        nVert = SB_LINEDOWN;
    return MAKEWORD(nHorz, nVert);
}

BOOL ScrollView(CWnd* pWnd, UINT nScrollCode, BOOL bDoScroll)
{
    // The cast relies on OnDragScroll, which has checked that the window is a CView before passing
    // this function to AutoScroll. With bDoScroll FALSE the call serves to ask whether scrolling
    // that way is possible.
    return static_cast<CView*>(pWnd)->OnScroll(nScrollCode, 0, bDoScroll);
}

} // namespace

// The three settings are shared by all drop targets and hold an "unread" marker until the first
// automatic scroll.
int COleDropTarget::nScrollInset = kScrollInsetUnread;
UINT COleDropTarget::nScrollDelay = kScrollTimeUnread;
UINT COleDropTarget::nScrollInterval = kScrollTimeUnread;

void COleDropTarget::LoadScrollSettings()
{
    // Each value is read only while it still holds its marker, so one that the program has set
    // beforehand is kept.
    if (nScrollInset == kScrollInsetUnread)
        nScrollInset = ScrollMetric("DragScrollInset", DD_DEFSCROLLINSET);
    if (nScrollDelay == kScrollTimeUnread)
        nScrollDelay = static_cast<UINT>(ScrollMetric("DragScrollDelay", DD_DEFSCROLLDELAY));
    if (nScrollInterval == kScrollTimeUnread)
        nScrollInterval =
            static_cast<UINT>(ScrollMetric("DragScrollInterval", DD_DEFSCROLLINTERVAL));
}

COleDropTarget::COleDropTarget() : m_xDropTarget(this) {}

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    // One object serves one window, so an earlier registration is given up first, even if the new
    // one then fails.
    Revoke();
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, &m_xDropTarget)))
        return FALSE;
    // Stored only after success, so that Revoke never acts on a window this object did not
    // register.
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // Makes repeated calls harmless, such as the destructor's after an explicit Revoke.
    if (m_hWnd == nullptr)
        return;
    ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
    m_nScrollCode = kNoScroll;
    m_dataObject.Release();
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    // The value -1 means "not handled" and makes Drop fall back to OnDrop.
    return static_cast<DROPEFFECT>(-1);
}

void COleDropTarget::OnDragLeave(CWnd*) {}

// Returns an effect with the DROPEFFECT_SCROLL bit only while scrolling is under way; without that
// bit, Over goes on to the ordinary drag methods. Windows other than a CView do not scroll by
// default.
DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        return DROPEFFECT_NONE;
    const DROPEFFECT effect = static_cast<CView*>(pWnd)->OnDragScroll(dwKeyState, point);
    // Exactly DROPEFFECT_SCROLL is the view's way of asking for the standard scrolling; any other
    // answer ends a running scroll and is passed on.
    if (effect != DROPEFFECT_SCROLL) {
        StopAutoScroll(pWnd, dwKeyState, point);
        return effect;
    }
    return AutoScroll(pWnd, dwKeyState, point, ScrollView);
}

// Runs once per drag call and performs at most one scroll step, so the pace depends on the ticks
// kept in the members between calls.
DROPEFFECT COleDropTarget::AutoScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point,
                                      ScrollStep pfnScroll)
{
    LoadScrollSettings();
    CRect rectClient;
    pWnd->GetClientRect(&rectClient);
    CRect rectInside = rectClient;
    rectInside.DeflateRect(nScrollInset, nScrollInset);
    UINT nScrollCode = kNoScroll;
    // Only the band between the client edge and the inset scrolls. In a client area 200 wide with
    // an inset of 11, that is x from 0 to 10 on the left and from 189 to 199 on the right.
    if (rectClient.PtInRect(point) && !rectInside.PtInRect(point))
        nScrollCode = ScrollCodeAt(rectInside, point);
    // At the end of its range the window stops scrolling that way.
    if (nScrollCode != kNoScroll && !pfnScroll(pWnd, nScrollCode, FALSE))
        nScrollCode = kNoScroll;
    if (nScrollCode == kNoScroll) {
        StopAutoScroll(pWnd, dwKeyState, point);
        return DROPEFFECT_NONE;
    }
    // The window's own feedback (an insert mark) would scroll with it.
    if (m_nScrollCode == kNoScroll)
        OnDragLeave(pWnd);
    const DWORD dwTick = ::GetTickCount();
    // A new direction, or a first entry into the band, starts the longer wait again, so that
    // merely crossing the edge does not scroll.
    if (nScrollCode != m_nScrollCode) {
        m_dwScrollTick = dwTick;
        m_nScrollWait = nScrollDelay;
        m_nScrollCode = nScrollCode;
    }
    // The unsigned difference stays right when the tick count wraps round to zero. With a wait of
    // 50 set at tick 1000, the first step comes on a call at tick 1051 or later, and the interval
    // then applies.
    if (dwTick - m_dwScrollTick > m_nScrollWait) {
        pfnScroll(pWnd, nScrollCode, TRUE);
        m_dwScrollTick = dwTick;
        m_nScrollWait = nScrollInterval;
    }
    return ScrollEffect(dwKeyState);
}

// The counterpart of the OnDragLeave that AutoScroll sends when scrolling starts: the window gets
// OnDragEnter again and can restore its feedback. The effect returned is not used, since the
// caller goes on to work out its own.
void COleDropTarget::StopAutoScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    if (m_nScrollCode == kNoScroll)
        return;
    // Cleared before the call, so that scrolling already counts as ended while OnDragEnter runs.
    m_nScrollCode = kNoScroll;
    OnDragEnter(pWnd, &m_dataObject, dwKeyState, point);
}

DROPEFFECT COleDropTarget::ScrollEffect(DWORD dwKeyState)
{
    // Both keys together must be tested first, or Ctrl and Shift would be taken for a copy.
    if ((dwKeyState & (MK_CONTROL | MK_SHIFT)) == (MK_CONTROL | MK_SHIFT))
        return DROPEFFECT_SCROLL | DROPEFFECT_LINK;
    if ((dwKeyState & MK_CONTROL) != 0)
        return DROPEFFECT_SCROLL | DROPEFFECT_COPY;
    return DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
}

CWnd* COleDropTarget::TargetWindow() const
{
    return CWnd::FromHandle(m_hWnd);
}

CPoint COleDropTarget::ClientPoint(POINTL pt) const
{
    // OLE passes screen coordinates, while the OnDrag methods and the scroll band work in client
    // coordinates.
    POINT point{pt.x, pt.y};
    ::ScreenToClient(m_hWnd, &point);
    return CPoint(point.x, point.y);
}

DROPEFFECT COleDropTarget::Over(DWORD dwKeyState, POINTL pt, DWORD dwAllowed, BOOL bEnter)
{
    CWnd* pWnd = TargetWindow();
    const CPoint point = ClientPoint(pt);
    DROPEFFECT effect = OnDragScroll(pWnd, dwKeyState, point);
    // While scrolling, the window gets neither OnDragEnter nor OnDragOver, so it draws no mark on
    // moving content.
    if ((effect & DROPEFFECT_SCROLL) == 0) {
        effect = bEnter ? OnDragEnter(pWnd, &m_dataObject, dwKeyState, point)
                        : OnDragOver(pWnd, &m_dataObject, dwKeyState, point);
    }
    // The scroll bit passes even though the source may not list it. If only DROPEFFECT_COPY (1) is
    // allowed, a move (2) with the scroll bit comes back as the scroll bit alone.
    return effect & (dwAllowed | DROPEFFECT_SCROLL);
}

DROPEFFECT COleDropTarget::Drop(IDataObject* pData, DWORD dwKeyState, POINTL pt, DWORD dwAllowed)
{
    CWnd* pWnd = TargetWindow();
    const CPoint point = ClientPoint(pt);
    m_dataObject.Release();
    // pData belongs to the caller, so a reference is added for m_dataObject, whose Release later
    // gives it back.
    pData->AddRef();
    m_dataObject.Attach(pData, TRUE);
    // The last answer of OnDragOver is what the user saw: the drop uses it.
    DROPEFFECT effect = OnDragOver(pWnd, &m_dataObject, dwKeyState, point) & dwAllowed;
    // Called even when effect is DROPEFFECT_NONE, unlike OnDrop, which needs an effect to carry
    // out.
    const DROPEFFECT handled = OnDropEx(pWnd, &m_dataObject, effect, dwAllowed, point);
    // A handled drop may report another effect than the one proposed, but still only one the
    // source allows.
    if (handled != static_cast<DROPEFFECT>(-1))
        effect = handled & dwAllowed;
    else if (effect == DROPEFFECT_NONE || !OnDrop(pWnd, &m_dataObject, effect, point))
        effect = DROPEFFECT_NONE;
    m_dataObject.Release();
    return effect;
}

HRESULT COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *ppv = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDropTarget::XDropTarget::DragEnter(IDataObject* pData, DWORD dwKeyState, POINTL pt,
                                               DWORD* pdwEffect)
{
    if (pData == nullptr || pdwEffect == nullptr)
        return E_INVALIDARG;
    // The parameter carries the allowed effects in and the chosen one out, so the input is saved
    // before it is overwritten.
    DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    // State left from an earlier drag would make AutoScroll skip its first OnDragLeave, or
    // StopAutoScroll send an extra OnDragEnter.
    m_pOwner->m_nScrollCode = kNoScroll;
    m_pOwner->m_dataObject.Release();
    pData->AddRef();
    m_pOwner->m_dataObject.Attach(pData, TRUE);
    *pdwEffect =
        AfxCallGuarded([&] { return m_pOwner->Over(dwKeyState, pt, dwAllowed, TRUE); }, kNoEffect);
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragOver(DWORD dwKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    *pdwEffect =
        AfxCallGuarded([&] { return m_pOwner->Over(dwKeyState, pt, dwAllowed, FALSE); }, kNoEffect);
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragLeave()
{
    // Reset directly rather than through StopAutoScroll, which would send OnDragEnter to a window
    // the drag is just leaving.
    m_pOwner->m_nScrollCode = kNoScroll;
    AfxCallGuarded(
        [&] {
            m_pOwner->OnDragLeave(m_pOwner->TargetWindow());
            return true;
        },
        false);
    // Released after OnDragLeave, so the data stays attached while the handler runs.
    m_pOwner->m_dataObject.Release();
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::Drop(IDataObject* pData, DWORD dwKeyState, POINTL pt,
                                          DWORD* pdwEffect)
{
    if (pData == nullptr || pdwEffect == nullptr)
        return E_INVALIDARG;
    DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    // Ends any scrolling without an OnDragEnter; Drop calls OnDragOver itself to settle the
    // effect.
    m_pOwner->m_nScrollCode = kNoScroll;
    *pdwEffect =
        AfxCallGuarded([&] { return m_pOwner->Drop(pData, dwKeyState, pt, dwAllowed); }, kNoEffect);
    return S_OK;
}
