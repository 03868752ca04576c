// CTreeViewCA: a tree view that keeps a multiple selection in the items'
// TVIS_SELECTED state bits, apart from the control's single caret item. The
// walks over the selection go in pre-order over every item, expanded or not;
// Shift with Up and Down extends the selection from an anchor item. The task
// tree (CLeftView) derives from it and replaces its mouse handling.
//
// The selection and the item of some item data are answered from an index
// of the control's items (TreeItemIndex) rather than by asking the control
// about every item. Its one door is DefWindowProc, which every message to
// the control passes: each insert, delete and item change is written into
// the index there, and after anything that can move the control's caret the
// two items whose state the control changes on its own are read back. A
// notification the control sends meanwhile reaches the view's handlers
// before that: OnChildNotify reads the caret back first, the same way.
#pragma once

#include "editor/TreeItemIndex.h"
#include "framework/controls/TreeView.h"

class CTreeViewCA : public CTreeView
{
    DECLARE_DYNCREATE(CTreeViewCA)
public:
    CTreeViewCA() = default;

    // The selected items in pre-order over all items, the root item included.
    HTREEITEM GetFirstSelectedItem() const;
    HTREEITEM GetNextSelectedItem(HTREEITEM item) const;
    UINT GetSelectedCount() const;
    BOOL IsSelected(HTREEITEM item) const;
    void SetSelected(HTREEITEM item, BOOL selected);
    // Pre-order successor over all items: first child, next sibling, or the
    // next sibling of the nearest ancestor that has one.
    HTREEITEM GetNextPreOrderItem(HTREEITEM item) const;
    // The first item in pre-order whose item data is data, or null.
    HTREEITEM FindItemByData(DWORD_PTR data) const;

    // Clears the selected items met in pre-order before either end, makes
    // last the caret and selected, and, when an end was met selected, marks
    // the visible items from it through the other end selected and clears
    // the visible items after that. With first == last: a single selection.
    void SelectRange(HTREEITEM first, HTREEITEM last);
    void ClearSelection();
    // TRUE when item lies below ancestor.
    BOOL IsInSubtree(HTREEITEM ancestor, HTREEITEM item) const;

    // Up and Down move the caret; with Shift the selection becomes the
    // visible items from the anchor through the new caret. A printable key
    // clears the selection before the control's own processing.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    // Makes item the control's caret without the control's own selection
    // rules: both items keep the selected state they had. The control's
    // TVN_SELCHANGED meanwhile finds IsMovingCaret TRUE.
    void MoveCaret(HTREEITEM item);
    BOOL IsMovingCaret() const { return m_bMovingCaret; }
    // The anchor of Shift ranges goes with the items it could point into.
    void ForgetAnchor() { m_hAnchor = nullptr; }
    // Called when the keyboard changed the selection, once it is complete.
    virtual void OnSelectionChanged() {}

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    HTREEITEM m_hAnchor = nullptr;

private:
    void MoveUpOrDown(BOOL up, BOOL shift);
    // Selects the visible items from through to and clears the visible
    // items after it.
    void SelectVisibleRange(HTREEITEM from, HTREEITEM to);
    BOOL IsVisiblyBefore(HTREEITEM item, HTREEITEM other) const;
    // TRUE when the control's walk of visible items from `from` meets item:
    // item comes later in pre-order and every parent of it, up to one that
    // is also a parent of `from`, is expanded.
    BOOL IsMetByVisibleWalk(HTREEITEM from, HTREEITEM item) const;
    BOOL IsExpanded(HTREEITEM item) const;

    // The index, built again by a walk of the control when the door met a
    // change it could not follow (a sort).
    const TreeItemIndex& Index() const;
    void RebuildIndex() const;
    void FollowBeforeControl(UINT message, LPARAM lParam);
    void FollowAfterControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT result);
    void FollowItemChange(const TVITEMA& item);
    void FollowCaret();
    void ReadBackSelected(HTREEITEM item);

    BOOL m_bMovingCaret = FALSE;
    mutable TreeItemIndex m_ItemIndex;
    mutable BOOL m_bIndexStale = FALSE;
    // The caret as the index last saw it.
    mutable HTREEITEM m_hKnownCaret = nullptr;

    DECLARE_MESSAGE_MAP()
};
