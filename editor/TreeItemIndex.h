// TreeItemIndex: the items of a tree control as the control holds them (the
// place of each, its item data and its selected state), kept beside the
// control so that the selection and the item holding some data are answered
// without asking the control item by item. Under Wine every message about an
// item costs time in proportion to the number of items, so a walk over the
// items grows with the square of the tree: a key in a tree of 50,000 tasks
// took seconds.
//
// Pre-order is a rank per item: ranks grow in pre-order with room between
// them, so an item inserted anywhere takes a rank between its neighbours and
// the others keep theirs. The index is told every change by CTreeViewCA,
// which sees every message its control receives.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class TreeItemIndex
{
public:
    TreeItemIndex();

    void Clear();
    // The item placed as the control places it: under parent (null for the
    // top level) after `after`, an item or TVI_FIRST or TVI_LAST. FALSE, and
    // nothing held, for a place the index cannot follow (TVI_SORT, a parent
    // or a sibling it does not hold, an item it already holds).
    BOOL Insert(HTREEITEM item, HTREEITEM parent, HTREEITEM after);
    // The item and every item under it.
    void Remove(HTREEITEM item);
    void SetData(HTREEITEM item, DWORD_PTR data);
    void SetSelected(HTREEITEM item, BOOL selected);

    BOOL Contains(HTREEITEM item) const;
    BOOL IsSelected(HTREEITEM item) const;
    UINT GetSelectedCount() const;
    // The selected items in pre-order.
    HTREEITEM GetFirstSelected() const;
    // The first selected item after item in pre-order; null after an item
    // that is not held.
    HTREEITEM GetNextSelected(HTREEITEM item) const;
    std::vector<HTREEITEM> GetSelectedItems() const;
    // The first item in pre-order whose item data is data, or null.
    HTREEITEM FindData(DWORD_PTR data) const;
    // Null for a top-level item and for an item that is not held.
    HTREEITEM GetParent(HTREEITEM item) const;
    // TRUE when both are held and item comes first in pre-order.
    BOOL IsBefore(HTREEITEM item, HTREEITEM other) const;

private:
    using Rank = std::uint64_t;
    struct Node
    {
        HTREEITEM Parent = nullptr;
        HTREEITEM FirstChild = nullptr;
        HTREEITEM LastChild = nullptr;
        HTREEITEM PrevSibling = nullptr;
        HTREEITEM NextSibling = nullptr;
        Rank Order = 0;
        DWORD_PTR Data = 0;
    };

    const Node* Find(HTREEITEM item) const;
    // The item that comes right before a new item at that place in pre-order
    // (null: the new item comes first); FALSE for a place it cannot follow.
    BOOL FindPredecessor(HTREEITEM parent, HTREEITEM after, HTREEITEM& predecessor) const;
    HTREEITEM LastInSubtree(HTREEITEM item) const;
    Rank RankAfter(HTREEITEM predecessor);
    void Renumber();
    void Link(HTREEITEM item, HTREEITEM parent, HTREEITEM predecessorSibling);
    void Unlink(HTREEITEM item);
    void Forget(HTREEITEM item);
    void ForgetData(HTREEITEM item, DWORD_PTR data);

    // The top level hangs under the node of the null item, which has rank 0.
    std::unordered_map<HTREEITEM, Node> m_Nodes;
    std::map<Rank, HTREEITEM> m_ItemsInOrder;
    std::map<Rank, HTREEITEM> m_SelectedInOrder;
    std::unordered_multimap<DWORD_PTR, HTREEITEM> m_ItemsByData;
};
