#include "editor/TreeViewCA.h"

#include <algorithm>
#include <iterator>
#include <vector>

IMPLEMENT_DYNCREATE(CTreeViewCA, CTreeView)

BEGIN_MESSAGE_MAP(CTreeViewCA, CTreeView)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// The first key that clears the selection: space and everything above it.
constexpr UINT kFirstPrintableKey = 32;

BOOL IsKeyHeld(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The messages after which the control's caret is where it was: its
// questions, the writes of an item's place, data or state, and painting.
// After any other the caret is looked at again.
constexpr UINT kMessagesKeepingCaret[] = {
    TVM_GETITEMA,    TVM_GETITEMW,        TVM_GETNEXTITEM, TVM_GETITEMSTATE,   TVM_GETITEMRECT,
    TVM_GETCOUNT,    TVM_GETVISIBLECOUNT, TVM_HITTEST,     TVM_GETEDITCONTROL, TVM_INSERTITEMA,
    TVM_INSERTITEMW, TVM_SETITEMA,        TVM_SETITEMW,    TVM_SETINSERTMARK,  WM_PAINT,
    WM_ERASEBKGND,   WM_NCPAINT,          WM_NCHITTEST,    WM_SETCURSOR,
};

BOOL KeepsCaret(UINT message)
{
    return std::find(std::begin(kMessagesKeepingCaret), std::end(kMessagesKeepingCaret), message) !=
           std::end(kMessagesKeepingCaret);
}

BOOL IsWholeTree(LPARAM item)
{
    return item == 0 || reinterpret_cast<HTREEITEM>(item) == TVI_ROOT;
}

} // namespace

HTREEITEM CTreeViewCA::GetNextPreOrderItem(HTREEITEM item) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    if (HTREEITEM child = tree.GetChildItem(item))
        return child;
    for (; item != nullptr; item = tree.GetParentItem(item)) {
        if (HTREEITEM next = tree.GetNextSiblingItem(item))
            return next;
    }
    return nullptr;
}

BOOL CTreeViewCA::IsSelected(HTREEITEM item) const
{
    return Index().IsSelected(item);
}

void CTreeViewCA::SetSelected(HTREEITEM item, BOOL selected)
{
    if (item != nullptr)
        GetTreeCtrl().SetItemState(item, selected ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

HTREEITEM CTreeViewCA::GetFirstSelectedItem() const
{
    return Index().GetFirstSelected();
}

// The control's walk from no item starts at its first item.
HTREEITEM CTreeViewCA::GetNextSelectedItem(HTREEITEM item) const
{
    return item == nullptr ? Index().GetFirstSelected() : Index().GetNextSelected(item);
}

UINT CTreeViewCA::GetSelectedCount() const
{
    return Index().GetSelectedCount();
}

HTREEITEM CTreeViewCA::FindItemByData(DWORD_PTR data) const
{
    return Index().FindData(data);
}

void CTreeViewCA::ClearSelection()
{
    for (HTREEITEM item : Index().GetSelectedItems())
        SetSelected(item, FALSE);
}

BOOL CTreeViewCA::IsInSubtree(HTREEITEM ancestor, HTREEITEM item) const
{
    if (ancestor == nullptr || item == nullptr)
        return FALSE;
    for (HTREEITEM up = GetTreeCtrl().GetParentItem(item); up != nullptr;
         up = GetTreeCtrl().GetParentItem(up)) {
        if (up == ancestor)
            return TRUE;
    }
    return FALSE;
}

void CTreeViewCA::MoveCaret(HTREEITEM item)
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM previous = tree.GetSelectedItem();
    const BOOL previousSelected = IsSelected(previous);
    const BOOL itemSelected = IsSelected(item);
    m_bMovingCaret = TRUE;
    tree.SelectItem(item);
    m_bMovingCaret = FALSE;
    // The control moves its own single selection with the caret: undo that.
    if (previous != nullptr && previous != item)
        SetSelected(previous, previousSelected);
    SetSelected(item, itemSelected);
}

void CTreeViewCA::SelectRange(HTREEITEM first, HTREEITEM last)
{
    HTREEITEM metEnd = nullptr;
    for (HTREEITEM item = GetFirstSelectedItem(); item != nullptr;
         item = GetNextSelectedItem(item)) {
        if (item == first || item == last) {
            metEnd = item;
            break;
        }
        SetSelected(item, FALSE);
    }
    MoveCaret(last);
    SetSelected(last, TRUE);
    if (metEnd == nullptr)
        return;
    SelectVisibleRange(metEnd, metEnd == first ? last : first);
}

void CTreeViewCA::SelectVisibleRange(HTREEITEM from, HTREEITEM to)
{
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = from;
    for (; item != nullptr; item = tree.GetNextVisibleItem(item)) {
        SetSelected(item, TRUE);
        if (item == to)
            break;
    }
    if (item == nullptr)
        return;
    // Only a selected item can change: those met after `to` are cleared.
    for (HTREEITEM selected : Index().GetSelectedItems()) {
        if (IsMetByVisibleWalk(to, selected))
            SetSelected(selected, FALSE);
    }
}

void CTreeViewCA::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_UP || nChar == VK_DOWN) {
        MoveUpOrDown(nChar == VK_UP, IsKeyHeld(VK_SHIFT));
        OnSelectionChanged();
        return;
    }
    if (nChar >= kFirstPrintableKey) {
        m_hAnchor = nullptr;
        ClearSelection();
    }
    CTreeView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTreeViewCA::MoveUpOrDown(BOOL up, BOOL shift)
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM caret = tree.GetSelectedItem();
    HTREEITEM firstRoot = tree.GetRootItem();
    if (!shift)
        ClearSelection();
    if (m_hAnchor == nullptr)
        m_hAnchor = caret;
    if (caret == nullptr) {
        MoveCaret(firstRoot);
        return;
    }
    HTREEITEM next = up ? tree.GetPrevVisibleItem(caret) : tree.GetNextVisibleItem(caret);
    if (next == nullptr)
        next = caret;
    if (shift && next == firstRoot) {
        // The root item never joins a range of tasks.
        SetSelected(caret, TRUE);
        return;
    }
    if (next != firstRoot)
        MoveCaret(next);
    if (!shift) {
        m_hAnchor = next;
        SelectRange(next, next);
        return;
    }
    // The range runs from the anchor through the new caret, either way.
    ClearSelection();
    HTREEITEM anchor = m_hAnchor != nullptr ? m_hAnchor : caret;
    if (IsVisiblyBefore(next, anchor))
        SelectVisibleRange(next, anchor);
    else
        SelectVisibleRange(anchor, next);
}

BOOL CTreeViewCA::IsVisiblyBefore(HTREEITEM item, HTREEITEM other) const
{
    return IsMetByVisibleWalk(item, other);
}

// The control's next visible item goes into the children of an expanded
// item only, and otherwise on to the next sibling of the item or of its
// nearest parent that has one, whether that parent is expanded or not.
BOOL CTreeViewCA::IsMetByVisibleWalk(HTREEITEM from, HTREEITEM item) const
{
    const TreeItemIndex& index = Index();
    if (!index.IsBefore(from, item))
        return FALSE;
    std::vector<HTREEITEM> parentsOfFrom;
    for (HTREEITEM up = index.GetParent(from); up != nullptr; up = index.GetParent(up))
        parentsOfFrom.push_back(up);
    for (HTREEITEM up = index.GetParent(item); up != nullptr; up = index.GetParent(up)) {
        if (std::find(parentsOfFrom.begin(), parentsOfFrom.end(), up) != parentsOfFrom.end())
            return TRUE;
        if (!IsExpanded(up))
            return FALSE;
    }
    return TRUE;
}

BOOL CTreeViewCA::IsExpanded(HTREEITEM item) const
{
    return (GetTreeCtrl().GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

void CTreeViewCA::OnLButtonDown(UINT nFlags, CPoint point)
{
    std::vector<HTREEITEM> kept;
    if (nFlags & MK_CONTROL) {
        for (HTREEITEM item = GetFirstSelectedItem(); item != nullptr;
             item = GetNextSelectedItem(item))
            kept.push_back(item);
    }
    HTREEITEM hit = GetTreeCtrl().HitTest(point);
    if (hit != nullptr) {
        MoveCaret(hit);
        SetSelected(hit, TRUE);
    }
    for (HTREEITEM item : kept)
        SetSelected(item, TRUE);
}

void CTreeViewCA::OnLButtonUp(UINT nFlags, CPoint point)
{
    Default();
    if (nFlags & MK_CONTROL)
        return;
    HTREEITEM hit = GetTreeCtrl().HitTest(point);
    if (hit == nullptr)
        return;
    ClearSelection();
    MoveCaret(hit);
    SetSelected(hit, TRUE);
}

// --- The index's door -----------------------------------------------------------

const TreeItemIndex& CTreeViewCA::Index() const
{
    if (m_bIndexStale)
        RebuildIndex();
    return m_ItemIndex;
}

void CTreeViewCA::RebuildIndex() const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    m_ItemIndex.Clear();
    for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = GetNextPreOrderItem(item)) {
        m_ItemIndex.Insert(item, tree.GetParentItem(item), TVI_LAST);
        m_ItemIndex.SetData(item, tree.GetItemData(item));
        m_ItemIndex.SetSelected(item, tree.GetItemState(item, TVIS_SELECTED) != 0);
    }
    m_hKnownCaret = tree.GetSelectedItem();
    m_bIndexStale = FALSE;
}

// Every message to the control comes here, from the message map's default
// and from Default() alike: the index follows what the control does with it.
LRESULT CTreeViewCA::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    FollowBeforeControl(message, lParam);
    const LRESULT result = CTreeView::DefWindowProc(message, wParam, lParam);
    FollowAfterControl(message, wParam, lParam, result);
    return result;
}

// Deleted items are forgotten first: the control's notifications during
// the delete must find only the items that stay.
void CTreeViewCA::FollowBeforeControl(UINT message, LPARAM lParam)
{
    if (message == TVM_DELETEITEM && IsWholeTree(lParam)) {
        m_ItemIndex.Clear();
        m_bIndexStale = FALSE;
    } else if (message == TVM_DELETEITEM && !m_bIndexStale) {
        m_ItemIndex.Remove(reinterpret_cast<HTREEITEM>(lParam));
    }
}

void CTreeViewCA::FollowAfterControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT result)
{
    if (m_bIndexStale)
        return;
    switch (message) {
    case TVM_INSERTITEMA:
    case TVM_INSERTITEMW: {
        const auto* insert = reinterpret_cast<const TVINSERTSTRUCTA*>(lParam);
        auto* item = reinterpret_cast<HTREEITEM>(result);
        if (item == nullptr)
            break;
        if (!m_ItemIndex.Insert(item, insert->hParent, insert->hInsertAfter)) {
            m_bIndexStale = TRUE;
            return;
        }
        TVITEMA written = insert->item;
        written.hItem = item;
        FollowItemChange(written);
        break;
    }
    case TVM_SETITEMA:
    case TVM_SETITEMW:
        if (result != 0)
            FollowItemChange(*reinterpret_cast<const TVITEMA*>(lParam));
        break;
    case TVM_SORTCHILDREN:
    case TVM_SORTCHILDRENCB:
        m_bIndexStale = TRUE;
        return;
    case TVM_EXPAND:
        // Collapsing with a reset deletes the children without a delete message.
        if ((wParam & TVE_COLLAPSERESET) != 0) {
            m_bIndexStale = TRUE;
            return;
        }
        break;
    case WM_NCDESTROY:
        m_ItemIndex.Clear();
        m_hKnownCaret = nullptr;
        return;
    default:
        break;
    }
    if (!KeepsCaret(message))
        FollowCaret();
}

void CTreeViewCA::FollowItemChange(const TVITEMA& item)
{
    if ((item.mask & TVIF_PARAM) != 0)
        m_ItemIndex.SetData(item.hItem, static_cast<DWORD_PTR>(item.lParam));
    if ((item.mask & TVIF_STATE) != 0 && (item.stateMask & TVIS_SELECTED) != 0)
        m_ItemIndex.SetSelected(item.hItem, (item.state & TVIS_SELECTED) != 0);
}

// The control moves its own selected state with its caret, by a key or a
// click it handles, a collapse over the caret or a delete of it, and says so
// for some of these only: the two items are read back from it.
void CTreeViewCA::FollowCaret()
{
    if (m_bIndexStale)
        return;
    HTREEITEM caret = GetTreeCtrl().GetSelectedItem();
    if (caret == m_hKnownCaret)
        return;
    ReadBackSelected(m_hKnownCaret);
    ReadBackSelected(caret);
    m_hKnownCaret = caret;
}

void CTreeViewCA::ReadBackSelected(HTREEITEM item)
{
    if (m_ItemIndex.Contains(item))
        m_ItemIndex.SetSelected(item, GetTreeCtrl().GetItemState(item, TVIS_SELECTED) != 0);
}

// The handlers of the control's notifications ask about the selection: the
// caret the control moved before notifying is followed first. A paint moves
// nothing.
BOOL CTreeViewCA::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code != NM_CUSTOMDRAW)
        FollowCaret();
    return CTreeView::OnChildNotify(message, wParam, lParam, pResult);
}
