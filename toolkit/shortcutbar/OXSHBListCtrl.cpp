/*
 * Runs an item list that works either by itself or as the content of one group of a shortcut bar.
 * m_pShortcutBar decides which: when it is set, styles, view, colours and notifications go through
 * the bar, otherwise through the list's own window and its owner or parent. WindowProc tries
 * AnswerListMessage for queries, geometry and colours, then AnswerItemChange for changes of the
 * items, and leaves the rest to the base control. Pressed, selected, hot and edited items are kept
 * as indices, -1 for none, so insertions and deletions must shift them.
 */
#include "toolkit/shortcutbar/OXSHBListCtrl.h"

#include "toolkit/shortcutbar/OXShortcutBar.h"
#include "toolkit/skins/OXShortcutBarSkin.h"

#include <memory>

namespace {

// The window styles a list alone reads its style bits from.
struct StyleBit
{
    DWORD dwWindowStyle;
    BOOL bExtended;
    DWORD dwBarStyle;
};
// A list with LVS_EDITLABELS and LVS_EX_INFOTIP, for example, reports SHBS_EDITITEMS |
// SHBS_INFOTIP. bExtended tells which of the two style words is tested.
constexpr StyleBit kStyleBits[] = {
    {LVS_EDITLABELS, FALSE, SHBS_EDITITEMS}, {LVS_SHOWSELALWAYS, FALSE, SHBS_SHOWACTIVEALWAYS},
    {LVS_NOSCROLL, FALSE, SHBS_NOSCROLL},    {LVS_EX_UNDERLINEHOT, TRUE, SHBS_UNDERLINEHOTITEM},
    {LVS_EX_INFOTIP, TRUE, SHBS_INFOTIP},
};

} // namespace

IMPLEMENT_DYNCREATE(COXSHBListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(COXSHBListCtrl, CListCtrl)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_MESSAGE(SHBM_SETSHBGROUP, OnSetShortcutBarGroup)
ON_MESSAGE(SHBM_GROUPINFOCHANGED, OnGroupInfoChanged)
ON_MESSAGE(SHBM_SHBINFOCHANGED, OnShortcutBarInfoChanged)
ON_MESSAGE(SHBM_CHECKMOUSEPOS, OnCheckMousePos)
ON_MESSAGE(SHBM_POPULATECONTEXTMENU, OnPopulateContextMenu)
ON_MESSAGE(SHBM_DOITEMDRAG, OnDoItemDrag)
ON_MESSAGE(WM_OXDRAGENTER, OnOXDragEnter)
ON_MESSAGE(WM_OXDRAGOVER, OnOXDragOver)
ON_MESSAGE(WM_OXDRAGLEAVE, OnOXDragLeave)
ON_MESSAGE(WM_OXDROP, OnOXDrop)
END_MESSAGE_MAP()

COXSHBListCtrl::COXSHBListCtrl() = default;

COXSHBListCtrl::~COXSHBListCtrl()
{
    // Destroying the window here lets OnDestroy run while the object's members still exist.
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    delete m_pDragImage;
}

BOOL COXSHBListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // PreSubclassWindow sees this flag and leaves the editor, tooltips and drop target to the code
    // below, so that they are set up once.
    m_bCreating = TRUE;
    const BOOL bCreated = CListCtrl::Create(dwStyle, rect, pParentWnd, nID);
    m_bCreating = FALSE;
    if (!bCreated || !CreateEditControl())
        return FALSE;
    EnableToolTips();
    RegisterDropTarget();
    return TRUE;
}

void COXSHBListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // The list lays out its own single column; it starts in the large-icon
    // view whatever view bits it was created with.
    ::SetWindowLongA(m_hWnd, GWL_STYLE,
                     static_cast<LONG>(::GetWindowLongA(m_hWnd, GWL_STYLE) & ~LVS_TYPEMASK));
    // A window that was attached to the object, not made by Create, gets its set-up here.
    if (!m_bCreating && CreateEditControl()) {
        EnableToolTips();
        RegisterDropTarget();
    }
}

DWORD COXSHBListCtrl::GetBarStyle() const
{
    if (m_pShortcutBar != nullptr)
        return m_pShortcutBar->GetBarStyle();
    if (!::IsWindow(m_hWnd))
        return 0;
    const DWORD dwStyle = GetStyle();
    const DWORD dwExStyle = GetExtendedStyle();
    DWORD dwBarStyle = 0;
    for (const StyleBit& bit : kStyleBits) {
        if ((bit.bExtended ? dwExStyle : dwStyle) & bit.dwWindowStyle)
            dwBarStyle |= bit.dwBarStyle;
    }
    return dwBarStyle;
}

int COXSHBListCtrl::GetView() const
{
    if (m_pShortcutBar != nullptr)
        return m_pShortcutBar->GetGroupView(m_hGroup);
    // LVS_LIST (3) contains the bit of LVS_SMALLICON (2) and thus counts as small icons too.
    return ::IsWindow(m_hWnd) && (GetStyle() & LVS_SMALLICON) ? SHB_SMALLICON : SHB_LARGEICON;
}

COLORREF COXSHBListCtrl::GetGroupBkColor()
{
    if (m_pShortcutBar != nullptr)
        return m_pShortcutBar->GetGroupBkColor(m_hGroup);
    // Asks the base control directly; a sent message would pass through this class's WindowProc
    // first.
    return static_cast<COLORREF>(CListCtrl::WindowProc(LVM_GETBKCOLOR, 0, 0));
}

COLORREF COXSHBListCtrl::GetGroupTextColor()
{
    if (m_pShortcutBar != nullptr)
        return m_pShortcutBar->GetGroupTextColor(m_hGroup);
    return static_cast<COLORREF>(CListCtrl::WindowProc(LVM_GETTEXTCOLOR, 0, 0));
}

// The result is the receiver's answer, and the methods that set the pressed, selected or hot item
// take anything but 0 as a refusal. Without a window or a receiver the answer is 0, so the change
// goes ahead.
LRESULT COXSHBListCtrl::SendSHBNotification(UINT nCode, int nItem, LPARAM lParam)
{
    NMSHORTCUTBAR record{};
    record.hdr.code = nCode;
    record.hGroup = m_hGroup;
    record.nItem = nItem;
    record.lParam = lParam;
    if (m_pShortcutBar != nullptr)
        return m_pShortcutBar->ForwardNotification(&record);
    if (!::IsWindow(m_hWnd))
        return 0;
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    HWND hReceiver = ::GetWindow(m_hWnd, GW_OWNER);
    if (hReceiver == nullptr)
        hReceiver = ::GetParent(m_hWnd);
    if (hReceiver == nullptr)
        return 0;
    return ::SendMessageA(hReceiver, WM_NOTIFY, record.hdr.idFrom,
                          reinterpret_cast<LPARAM>(&record));
}

// The receiver is asked before the change and can refuse it, also when nItem is -1 to clear the
// item. The former index comes back either way, so the result does not tell a caller whether the
// change took place.
int COXSHBListCtrl::SetPressedItem(int nItem)
{
    const int nOld = m_nPressedItem;
    if (nItem == nOld || SendSHBNotification(SHBN_ACTIVATEITEM, nItem) != 0)
        return nOld;
    m_nPressedItem = nItem;
    return nOld;
}

int COXSHBListCtrl::SetSelectedItem(int nItem)
{
    const int nOld = m_nSelectedItem;
    if (nItem == nOld || SendSHBNotification(SHBN_SELECTITEM, nItem) != 0)
        return nOld;
    m_nSelectedItem = nItem;
    RedrawItem(nOld);
    RedrawItem(nItem);
    return nOld;
}

int COXSHBListCtrl::SetHotItem(int nItem)
{
    const int nOld = m_nHotItem;
    if (nItem == nOld || SendSHBNotification(SHBN_HOTITEM, nItem) != 0)
        return nOld;
    m_nLastHotItem = nOld;
    m_nHotItem = nItem;
    RedrawItem(nOld);
    RedrawItem(nItem);
    return nOld;
}

// Ties the list to the bar that is its parent, with lParam as the group's handle. Under a parent
// of another kind the message is ignored and the list goes on by itself.
LRESULT COXSHBListCtrl::OnSetShortcutBarGroup(WPARAM, LPARAM lParam)
{
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    auto* pBar = dynamic_cast<COXShortcutBar*>(pParent);
    if (pBar == nullptr)
        return 0;
    m_pShortcutBar = pBar;
    m_hGroup = static_cast<HSHBGROUP>(lParam);
    Relayout();
    return 0;
}

LRESULT COXSHBListCtrl::OnGroupInfoChanged(WPARAM, LPARAM lParam)
{
    // Another view places the items differently, so the old scroll position loses its meaning; a
    // changed descriptor alone keeps it.
    if (lParam & SHBIF_VIEW)
        m_ptOrigin = CPoint(0, 0);
    if (lParam & (SHBIF_VIEW | SHBIF_DESCRIPTOR))
        Relayout();
    return 0;
}

LRESULT COXSHBListCtrl::OnShortcutBarInfoChanged(WPARAM, LPARAM lParam)
{
    if (lParam & (SHBIF_SCROLLBUTTONS | SHBIF_REDRAW))
        CalculateScrollRects();
    if (lParam & SHBIF_REDRAW)
        Invalidate();
    return 0;
}

LRESULT COXSHBListCtrl::OnPopulateContextMenu(WPARAM, LPARAM lParam)
{
    auto* pRecord = reinterpret_cast<SHBContextMenu*>(lParam);
    // The record must be meant for this bar and this group, and item editing must be allowed; the
    // commands are then added just for a point on an item's icon or label.
    if (pRecord == nullptr || pRecord->pMenu == nullptr || m_pShortcutBar == nullptr ||
        pRecord->pShortcutBar != m_pShortcutBar || pRecord->hGroup != m_hGroup ||
        (GetBarStyle() & SHBS_EDITITEMS) == 0)
        return 0;
    CPoint point = pRecord->point;
    ScreenToClient(&point);
    UINT nFlags = 0;
    if (HitTest(point, &nFlags) < 0 || (nFlags != LVHT_ONITEMICON && nFlags != LVHT_ONITEMLABEL))
        return 0;
    CMenu* pMenu = pRecord->pMenu;
    if (pMenu->GetMenuItemCount() > 0)
        pMenu->AppendMenu(MF_SEPARATOR);
    pMenu->AppendMenu(MF_STRING, ID_SHB_RENAMEITEM, SHBLoadMenuText(ID_SHB_RENAMEITEM));
    pMenu->AppendMenu(MF_STRING, ID_SHB_REMOVEITEM, SHBLoadMenuText(ID_SHB_REMOVEITEM));
    return 0;
}

void COXSHBListCtrl::Relayout()
{
    CalculateBoundRects();
    if (::IsWindow(m_hWnd))
        Invalidate();
}

void COXSHBListCtrl::RelayoutItems()
{
    CalculateBoundRects();
    // While something is dragged over the list the drop's end repaints it,
    // so an insertion does not flash under the insert mark.
    if (::IsWindow(m_hWnd) && !m_bDragOver)
        Invalidate();
}

LRESULT COXSHBListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // A handler that returns TRUE has set lResult, and the search ends there. AnswerItemChange
    // calls the base control itself where the change has to be carried out.
    if (AnswerListMessage(message, wParam, lParam, &lResult) ||
        AnswerItemChange(message, wParam, lParam, &lResult))
        return lResult;
    return CListCtrl::WindowProc(message, wParam, lParam);
}

// FALSE hands the message on. The colour messages are answered just inside a bar, where the group
// holds the colours; in a list by itself the base control keeps them.
BOOL COXSHBListCtrl::AnswerListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const BOOL bInBar = m_pShortcutBar != nullptr;
    switch (message) {
    case LVM_EDITLABELA:
    case LVM_EDITLABELW: {
        COXSHBEdit* pEdit = EditLabel(static_cast<int>(wParam));
        *pResult = reinterpret_cast<LRESULT>(pEdit != nullptr ? pEdit->GetSafeHwnd() : nullptr);
        return TRUE;
    }
    case LVM_GETEDITCONTROL:
        *pResult = reinterpret_cast<LRESULT>(m_nEditedItem >= 0 ? m_edit.GetSafeHwnd() : nullptr);
        return TRUE;
    case WM_NOTIFY: {
        // WM_NOTIFY can come from other windows as well, so code and sender are tested before
        // lParam is read as the larger NMSHBEDIT.
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        if (pHeader == nullptr || pHeader->code != SHBEN_FINISHEDIT ||
            pHeader->hwndFrom != m_edit.GetSafeHwnd())
            return FALSE;
        OnLabelEditEnded(reinterpret_cast<NMSHBEDIT*>(lParam)->bOK);
        *pResult = 0;
        return TRUE;
    }
    case LVM_GETHOTITEM:
        *pResult = m_nHotItem;
        return TRUE;
    case LVM_SETHOTITEM:
        *pResult = SetHotItem(static_cast<int>(wParam));
        return TRUE;
    case LVM_GETORIGIN:
        if (lParam == 0)
            return FALSE;
        *reinterpret_cast<POINT*>(lParam) = m_ptOrigin;
        *pResult = TRUE;
        return TRUE;
    case LVM_GETCOUNTPERPAGE:
        *pResult = GetCountPerPage();
        return TRUE;
    case LVM_GETVIEWRECT:
        if (lParam == 0)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = GetViewRect();
        *pResult = TRUE;
        return TRUE;
    // On entry the rectangle's left field holds the LVIR_ code of the part asked for; it is read
    // as an argument before GetItemRect can overwrite the rectangle.
    case LVM_GETITEMRECT:
        *pResult =
            lParam != 0 && GetItemRect(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam),
                                       static_cast<UINT>(reinterpret_cast<RECT*>(lParam)->left));
        return TRUE;
    case LVM_GETITEMPOSITION: {
        CRect rect;
        *pResult = lParam != 0 && GetItemRect(static_cast<int>(wParam), &rect, LVIR_BOUNDS);
        if (*pResult)
            *reinterpret_cast<POINT*>(lParam) = rect.TopLeft();
        return TRUE;
    }
    case LVM_HITTEST: {
        auto* pInfo = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (pInfo == nullptr)
            return FALSE;
        UINT nFlags = 0;
        pInfo->iItem = HitTest(pInfo->pt, &nFlags);
        pInfo->flags = nFlags;
        *pResult = pInfo->iItem;
        return TRUE;
    }
    case LVM_GETTOPINDEX:
        *pResult = GetTopIndex();
        return TRUE;
    case LVM_CREATEDRAGIMAGE: {
        // The caller owns the handle; the wrapper is only the list's.
        std::unique_ptr<CImageList> pImage(CreateDragImage(static_cast<int>(wParam)));
        *pResult = pImage != nullptr ? reinterpret_cast<LRESULT>(pImage->Detach()) : 0;
        CRect rectBounds;
        if (*pResult != 0 && lParam != 0 &&
            GetItemRect(static_cast<int>(wParam), &rectBounds, LVIR_BOUNDS))
            *reinterpret_cast<POINT*>(lParam) = rectBounds.TopLeft();
        return TRUE;
    }
    case LVM_SCROLL:
        *pResult = Scroll(CSize(static_cast<int>(wParam), static_cast<int>(lParam)));
        return TRUE;
    case LVM_ENSUREVISIBLE:
        *pResult = EnsureVisible(static_cast<int>(wParam), static_cast<BOOL>(lParam));
        return TRUE;
    // Both ends are included: 2 to 4 redraws three items.
    case LVM_REDRAWITEMS:
        for (int nItem = static_cast<int>(wParam); nItem <= static_cast<int>(lParam); nItem++)
            RedrawItem(nItem);
        *pResult = TRUE;
        return TRUE;
    case LVM_UPDATE:
        *pResult = RedrawItem(static_cast<int>(wParam));
        return TRUE;
    // Just the search by position is answered here, since this list places its items itself;
    // searches by text or data go to the base control.
    case LVM_FINDITEMA: {
        auto* pFind = reinterpret_cast<LVFINDINFOA*>(lParam);
        if (pFind == nullptr || (pFind->flags & LVFI_NEARESTXY) == 0)
            return FALSE;
        *pResult = FindNearestItem(static_cast<int>(wParam), pFind->pt, pFind->vkDirection,
                                   (pFind->flags & LVFI_WRAP) != 0);
        return TRUE;
    }
    case LVM_GETBKCOLOR:
    case LVM_GETTEXTBKCOLOR:
        if (!bInBar)
            return FALSE;
        *pResult = GetGroupBkColor();
        return TRUE;
    case LVM_GETTEXTCOLOR:
        if (!bInBar)
            return FALSE;
        *pResult = GetGroupTextColor();
        return TRUE;
    case LVM_SETBKCOLOR:
        if (!bInBar)
            return FALSE;
        *pResult = m_pShortcutBar->SetGroupBkColor(m_hGroup, static_cast<COLORREF>(lParam));
        return TRUE;
    case LVM_SETTEXTCOLOR:
        if (!bInBar)
            return FALSE;
        *pResult = m_pShortcutBar->SetGroupTextColor(m_hGroup, static_cast<COLORREF>(lParam));
        return TRUE;
    // In a bar the text background is the group's background, as LVM_GETTEXTBKCOLOR shows, so the
    // request reports success and stores nothing.
    case LVM_SETTEXTBKCOLOR:
        if (!bInBar)
            return FALSE;
        *pResult = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL COXSHBListCtrl::AnswerItemChange(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW: {
        *pResult = CListCtrl::WindowProc(message, wParam, lParam);
        // The indices are shifted before the notification, so its receiver finds them up to date.
        // The notification gives the index asked for, not the one assigned: an insertion at 99
        // into three items lands at 3 but is reported as 99.
        if (*pResult >= 0) {
            OnItemInserted(static_cast<int>(*pResult));
            const int nRequested = lParam != 0 ? reinterpret_cast<LVITEMA*>(lParam)->iItem : -1;
            SendSHBNotification(SHBN_INSERTITEM, nRequested, lParam);
        }
        return TRUE;
    }
    case LVM_DELETEITEM:
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= GetItemCount()) {
            *pResult = FALSE;
            return TRUE;
        }
        // Sent while the item still exists, so the receiver can read it. The indices are shifted
        // after the base control has reported success.
        SendSHBNotification(SHBN_DELETEITEM, static_cast<int>(wParam));
        *pResult = CListCtrl::WindowProc(message, wParam, lParam);
        if (*pResult)
            OnItemDeleted(static_cast<int>(wParam));
        return TRUE;
    case LVM_DELETEALLITEMS:
        SendSHBNotification(SHBN_DELETEALLITEMS, -1);
        *pResult = CListCtrl::WindowProc(message, wParam, lParam);
        m_ptOrigin = CPoint(0, 0);
        m_nPressedItem = m_nSelectedItem = m_nHotItem = m_nLastHotItem = -1;
        // The index is cleared before FinishEdit, because the notification it sends leads back to
        // OnLabelEditEnded, which should find no edited item by then.
        if (m_nEditedItem >= 0) {
            m_nEditedItem = -1;
            if (m_edit.IsEditing())
                m_edit.FinishEdit(FALSE);
        }
        Relayout();
        return TRUE;
    case LVM_SORTITEMS:
        // After sorting, these indices would name other items, so both are dropped without asking
        // the receiver.
        m_nPressedItem = m_nSelectedItem = -1;
        [[fallthrough]];
    case LVM_SETITEMA:
    case LVM_SETITEMW:
    case LVM_SETITEMTEXTA:
    case LVM_SETITEMTEXTW:
        *pResult = CListCtrl::WindowProc(message, wParam, lParam);
        Relayout();
        return TRUE;
    default:
        return FALSE;
    }
}

namespace {

// Moves an index that follows a removed or inserted item; an index on a
// removed item becomes -1.
int ShiftIndex(int nIndex, int nChanged, BOOL bInserted)
{
    // An index of 3 becomes 4 after an insertion at 1 or at 3 itself, 2 after a deletion at 1 and
    // -1 after a deletion at 3; a change at 5 leaves it alone.
    if (nIndex < 0 || nIndex < nChanged)
        return nIndex;
    if (bInserted)
        return nIndex + 1;
    return nIndex == nChanged ? -1 : nIndex - 1;
}

} // namespace

void COXSHBListCtrl::OnItemInserted(int nItem)
{
    // The edited index moves along too, so a rename in progress stays with its item.
    for (int* pIndex :
         {&m_nPressedItem, &m_nSelectedItem, &m_nHotItem, &m_nLastHotItem, &m_nEditedItem})
        *pIndex = ShiftIndex(*pIndex, nItem, TRUE);
    RelayoutItems();
}

// Whether the edited item is the one removed has to be noted before the shift, which turns its
// index into -1.
void COXSHBListCtrl::OnItemDeleted(int nItem)
{
    // The hot items follow the same rule as the pressed and selected ones,
    // so none of them is left naming an item that moved or went away.
    const BOOL bEditedGone = m_nEditedItem >= 0 && m_nEditedItem == nItem;
    for (int* pIndex :
         {&m_nPressedItem, &m_nSelectedItem, &m_nHotItem, &m_nLastHotItem, &m_nEditedItem})
        *pIndex = ShiftIndex(*pIndex, nItem, FALSE);
    // An edit of a deleted item has nothing left to rename.
    if (bEditedGone && m_edit.IsEditing())
        m_edit.FinishEdit(FALSE);
    // The rectangles are brought up to date before the top index is asked for, and once more by
    // RelayoutItems, because the origin may change in between.
    CalculateBoundRects();
    // When the items left no longer reach the top of the view, the view
    // returns to the origin.
    if (m_ptOrigin.y != 0 && GetTopIndex() < 0)
        m_ptOrigin = CPoint(0, 0);
    RelayoutItems();
}

// The clean-up comes before the base class's handler, while the window handle is still valid for
// the timers, the drop target and the message queue.
void COXSHBListCtrl::OnDestroy()
{
    KillTimer(kScrollTimer);
    KillTimer(kTrackTimer);
    m_bTrackTimerRunning = FALSE;
    m_bScrollingUp = m_bScrollingDown = FALSE;
    if (m_pRegisteredTarget != nullptr) {
        m_pRegisteredTarget->Revoke();
        m_pRegisteredTarget = nullptr;
    }
    // A drag posted but not yet run owns its data; nobody else frees it.
    MSG msg{};
    while (::PeekMessageA(&msg, m_hWnd, SHBM_DOITEMDRAG, SHBM_DOITEMDRAG, PM_REMOVE))
        delete reinterpret_cast<COleDataSource*>(msg.lParam);
    m_nDragItem = -1;
    CListCtrl::OnDestroy();
}

void COXSHBListCtrl::OnSize(UINT nType, int cx, int cy)
{
    CListCtrl::OnSize(nType, cx, cy);
    // Each change of size lays the items out again, after the base class has handled it.
    Relayout();
}
