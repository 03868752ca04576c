#include "editor/TreeViewCA.h"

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
    return item != nullptr && (GetTreeCtrl().GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED);
}

void CTreeViewCA::SetSelected(HTREEITEM item, BOOL selected)
{
    if (item != nullptr)
        GetTreeCtrl().SetItemState(item, selected ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

HTREEITEM CTreeViewCA::GetFirstSelectedItem() const
{
    HTREEITEM item = GetTreeCtrl().GetRootItem();
    while (item != nullptr && !IsSelected(item))
        item = GetNextPreOrderItem(item);
    return item;
}

HTREEITEM CTreeViewCA::GetNextSelectedItem(HTREEITEM item) const
{
    do
        item = GetNextPreOrderItem(item);
    while (item != nullptr && !IsSelected(item));
    return item;
}

UINT CTreeViewCA::GetSelectedCount() const
{
    UINT count = 0;
    for (HTREEITEM item = GetFirstSelectedItem(); item != nullptr; item = GetNextSelectedItem(item))
        ++count;
    return count;
}

void CTreeViewCA::ClearSelection()
{
    for (HTREEITEM item = GetTreeCtrl().GetRootItem(); item != nullptr;
         item = GetNextPreOrderItem(item))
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
    for (item = tree.GetNextVisibleItem(item); item != nullptr;
         item = tree.GetNextVisibleItem(item))
        SetSelected(item, FALSE);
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
    const CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM walk = tree.GetNextVisibleItem(item); walk != nullptr;
         walk = tree.GetNextVisibleItem(walk)) {
        if (walk == other)
            return TRUE;
    }
    return FALSE;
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
