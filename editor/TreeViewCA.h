// CTreeViewCA: a tree view that keeps a multiple selection in the items'
// TVIS_SELECTED state bits, apart from the control's single caret item. The
// walks over the selection go in pre-order over every item, expanded or not;
// Shift with Up and Down extends the selection from an anchor item. The task
// tree (CLeftView) derives from it and replaces its mouse handling.
#pragma once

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

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    HTREEITEM m_hAnchor = nullptr;

private:
    void MoveUpOrDown(BOOL up, BOOL shift);
    // Selects the visible items from through to and clears the visible
    // items after it.
    void SelectVisibleRange(HTREEITEM from, HTREEITEM to);
    BOOL IsVisiblyBefore(HTREEITEM item, HTREEITEM other) const;

    BOOL m_bMovingCaret = FALSE;

    DECLARE_MESSAGE_MAP()
};
