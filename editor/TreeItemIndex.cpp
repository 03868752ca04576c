/*
 * Holds a tree as nodes linked to parent, children and siblings, beside maps from rank to item for
 * all items and for the selected ones, and a multimap from item data to item. Insert finds the
 * pre-order predecessor of the new place, takes a rank just above it, then links the node in.
 * Selection queries are then lookups by rank, with no walk of the tree. A change of rank, data or
 * membership has to reach every map that holds the item, or the answers drift apart.
 */
#include "editor/TreeItemIndex.h"

namespace {

// The room left after each item appended: items inserted between two
// neighbours halve it, so 32 of them fit at one place before a renumbering.
constexpr std::uint64_t kRankGap = std::uint64_t{1} << 32;

// The control's own names for its top level.
HTREEITEM TopLevelAsNull(HTREEITEM parent)
{
    return parent == TVI_ROOT ? nullptr : parent;
}

} // namespace

TreeItemIndex::TreeItemIndex()
{
    Clear();
}

void TreeItemIndex::Clear()
{
    m_Nodes.clear();
    // Without this node FindPredecessor would refuse every top-level item, because it looks up the
    // parent first, even a null one.
    m_Nodes.emplace(nullptr, Node{});
    m_ItemsInOrder.clear();
    m_SelectedInOrder.clear();
    m_ItemsByData.clear();
}

const TreeItemIndex::Node* TreeItemIndex::Find(HTREEITEM item) const
{
    const auto found = m_Nodes.find(item);
    return found != m_Nodes.end() ? &found->second : nullptr;
}

BOOL TreeItemIndex::Contains(HTREEITEM item) const
{
    // The null item has a node but is no item of the tree, so Remove, SetData and SetSelected
    // leave the top level's node alone.
    return item != nullptr && Find(item) != nullptr;
}

HTREEITEM TreeItemIndex::LastInSubtree(HTREEITEM item) const
{
    for (const Node* node = Find(item); node != nullptr && node->LastChild != nullptr;
         node = Find(item))
        item = node->LastChild;
    return item;
}

BOOL TreeItemIndex::FindPredecessor(HTREEITEM parent, HTREEITEM after, HTREEITEM& predecessor) const
{
    const Node* parentNode = Find(parent);
    if (parentNode == nullptr)
        return FALSE;
    if (after == TVI_FIRST || (after == TVI_LAST && parentNode->LastChild == nullptr)) {
        predecessor = parent;
        return TRUE;
    }
    if (after == TVI_LAST) {
        predecessor = LastInSubtree(parentNode->LastChild);
        return TRUE;
    }
    const Node* sibling = Contains(after) ? Find(after) : nullptr;
    // TVI_SORT and null end here too: neither is a held item, so the place is refused.
    if (sibling == nullptr || sibling->Parent != parent)
        return FALSE;
    // A new sibling follows the whole subtree of `after`: if A holds B and B holds C, an item
    // inserted after A has C as its predecessor, not A.
    predecessor = LastInSubtree(after);
    return TRUE;
}

BOOL TreeItemIndex::Insert(HTREEITEM item, HTREEITEM parent, HTREEITEM after)
{
    parent = TopLevelAsNull(parent);
    HTREEITEM predecessor = nullptr;
    if (item == nullptr || Contains(item) || !FindPredecessor(parent, after, predecessor))
        return FALSE;
    // The rank is taken before the node exists, since RankAfter may renumber and that changes only
    // the items already in the maps.
    const Rank order = RankAfter(predecessor);
    const Node& parentNode = m_Nodes.at(parent);
    HTREEITEM previousSibling = after == TVI_FIRST  ? nullptr
                                : after == TVI_LAST ? parentNode.LastChild
                                                    : after;
    Node node;
    node.Order = order;
    m_Nodes.emplace(item, node);
    Link(item, parent, previousSibling);
    m_ItemsInOrder.emplace(order, item);
    // New items start with data 0 and are entered under it, so that SetData finds an old entry to
    // replace.
    m_ItemsByData.emplace(0, item);
    return TRUE;
}

TreeItemIndex::Rank TreeItemIndex::RankAfter(HTREEITEM predecessor)
{
    for (;;) {
        // Read again on each pass, because Renumber moves the predecessor's rank too. With
        // neighbours at 100 and 101 there is no whole number between them; after renumbering they
        // lie kRankGap apart and the second pass succeeds.
        const Rank lower = m_Nodes.at(predecessor).Order;
        const auto next = m_ItemsInOrder.upper_bound(lower);
        const Rank upper = next != m_ItemsInOrder.end() ? next->first : lower + 2 * kRankGap;
        if (upper - lower >= 2)
            return lower + (upper - lower) / 2;
        Renumber();
    }
}

// Spreads the ranks out again once an insert finds no room; the order stays.
void TreeItemIndex::Renumber()
{
    std::map<Rank, HTREEITEM> items;
    std::map<Rank, HTREEITEM> selected;
    Rank order = 0;
    for (const auto& [oldOrder, item] : m_ItemsInOrder) {
        order += kRankGap;
        m_Nodes.at(item).Order = order;
        items.emplace_hint(items.end(), order, item);
        // Selection is keyed by rank, so it is looked up under the old rank and stored under the
        // new one.
        if (m_SelectedInOrder.count(oldOrder) != 0)
            selected.emplace_hint(selected.end(), order, item);
    }
    m_ItemsInOrder.swap(items);
    m_SelectedInOrder.swap(selected);
}

void TreeItemIndex::Link(HTREEITEM item, HTREEITEM parent, HTREEITEM previousSibling)
{
    Node& node = m_Nodes.at(item);
    Node& parentNode = m_Nodes.at(parent);
    node.Parent = parent;
    node.PrevSibling = previousSibling;
    // Read before the previous sibling is relinked: to put B between A and C, B takes C from A's
    // NextSibling, which is then overwritten with B.
    node.NextSibling = previousSibling != nullptr ? m_Nodes.at(previousSibling).NextSibling
                                                  : parentNode.FirstChild;
    if (previousSibling != nullptr)
        m_Nodes.at(previousSibling).NextSibling = item;
    else
        parentNode.FirstChild = item;
    if (node.NextSibling != nullptr)
        m_Nodes.at(node.NextSibling).PrevSibling = item;
    else
        parentNode.LastChild = item;
}

void TreeItemIndex::Unlink(HTREEITEM item)
{
    const Node& node = m_Nodes.at(item);
    Node& parentNode = m_Nodes.at(node.Parent);
    if (node.PrevSibling != nullptr)
        m_Nodes.at(node.PrevSibling).NextSibling = node.NextSibling;
    else
        parentNode.FirstChild = node.NextSibling;
    if (node.NextSibling != nullptr)
        m_Nodes.at(node.NextSibling).PrevSibling = node.PrevSibling;
    else
        parentNode.LastChild = node.PrevSibling;
}

void TreeItemIndex::Remove(HTREEITEM item)
{
    if (!Contains(item))
        return;
    // Only the top of the removed subtree is unlinked; the links inside it go with their nodes.
    Unlink(item);
    std::vector<HTREEITEM> pending{item};
    while (!pending.empty()) {
        HTREEITEM next = pending.back();
        pending.pop_back();
        // The children are collected while the item and its child nodes are still held, as Forget
        // erases the links this loop follows. The explicit stack keeps a deep tree from using up
        // the call stack.
        for (HTREEITEM child = m_Nodes.at(next).FirstChild; child != nullptr;
             child = m_Nodes.at(child).NextSibling)
            pending.push_back(child);
        Forget(next);
    }
}

void TreeItemIndex::Forget(HTREEITEM item)
{
    const Node& node = m_Nodes.at(item);
    m_ItemsInOrder.erase(node.Order);
    m_SelectedInOrder.erase(node.Order);
    ForgetData(item, node.Data);
    // Erased last, because `node` refers into this map.
    m_Nodes.erase(item);
}

// Items may share data, so only the entry of this very item is erased. The search takes time in
// proportion to the items holding the same data.
void TreeItemIndex::ForgetData(HTREEITEM item, DWORD_PTR data)
{
    const auto [first, last] = m_ItemsByData.equal_range(data);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second == item) {
            m_ItemsByData.erase(entry);
            return;
        }
    }
}

void TreeItemIndex::SetData(HTREEITEM item, DWORD_PTR data)
{
    if (!Contains(item))
        return;
    Node& node = m_Nodes.at(item);
    ForgetData(item, node.Data);
    node.Data = data;
    m_ItemsByData.emplace(data, item);
}

void TreeItemIndex::SetSelected(HTREEITEM item, BOOL selected)
{
    if (!Contains(item))
        return;
    const Rank order = m_Nodes.at(item).Order;
    if (selected)
        m_SelectedInOrder.emplace(order, item);
    else
        m_SelectedInOrder.erase(order);
}

BOOL TreeItemIndex::IsSelected(HTREEITEM item) const
{
    const Node* node = Contains(item) ? Find(item) : nullptr;
    return node != nullptr && m_SelectedInOrder.count(node->Order) != 0;
}

UINT TreeItemIndex::GetSelectedCount() const
{
    return static_cast<UINT>(m_SelectedInOrder.size());
}

HTREEITEM TreeItemIndex::GetFirstSelected() const
{
    return m_SelectedInOrder.empty() ? nullptr : m_SelectedInOrder.begin()->second;
}

HTREEITEM TreeItemIndex::GetNextSelected(HTREEITEM item) const
{
    if (!Contains(item))
        return nullptr;
    // The search goes by rank, so `item` itself need not be selected: a caller may deselect an
    // item and still continue from it.
    const auto next = m_SelectedInOrder.upper_bound(Find(item)->Order);
    return next != m_SelectedInOrder.end() ? next->second : nullptr;
}

// Returns a copy, so a caller can change the selection while going through the items.
std::vector<HTREEITEM> TreeItemIndex::GetSelectedItems() const
{
    std::vector<HTREEITEM> items;
    items.reserve(m_SelectedInOrder.size());
    for (const auto& entry : m_SelectedInOrder)
        items.push_back(entry.second);
    return items;
}

HTREEITEM TreeItemIndex::FindData(DWORD_PTR data) const
{
    HTREEITEM first = nullptr;
    const auto [begin, end] = m_ItemsByData.equal_range(data);
    for (auto entry = begin; entry != end; ++entry) {
        // Entries with equal data come in no useful order, so the lowest rank is searched for
        // among them.
        if (first == nullptr || IsBefore(entry->second, first))
            first = entry->second;
    }
    return first;
}

HTREEITEM TreeItemIndex::GetParent(HTREEITEM item) const
{
    return Contains(item) ? Find(item)->Parent : nullptr;
}

// Strict: an item is not before itself, and a parent is before everything under it.
BOOL TreeItemIndex::IsBefore(HTREEITEM item, HTREEITEM other) const
{
    return Contains(item) && Contains(other) && Find(item)->Order < Find(other)->Order;
}
