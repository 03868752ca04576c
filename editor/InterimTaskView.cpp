/*
 * Shows the document's tasks as a tree of names. Each update empties the control and walks the
 * tasks again from the document's first one, children through FirstChild and siblings through
 * NextSibling. The items are given text alone, so a selection is reported by name and no item
 * leads back to its task.
 */
#include "editor/InterimTaskView.h"

#include "document/QuivaneDoc.h"
#include "document/Task.h"

IMPLEMENT_DYNCREATE(CInterimTaskView, CTreeView)

CQuivaneDoc* CInterimTaskView::GetShow() const
{
    CDocument* document = GetDocument();
    return document != nullptr && document->IsKindOf(RUNTIME_CLASS(CQuivaneDoc))
               ? static_cast<CQuivaneDoc*>(document)
               : nullptr;
}

int CInterimTaskView::CountTaskItems() const
{
    return static_cast<int>(GetTreeCtrl().GetCount());
}

std::vector<CString> CInterimTaskView::GetSelectedTaskNames() const
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    if (item == nullptr)
        return {};
    return {tree.GetItemText(item)};
}

BOOL CInterimTaskView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS;
    return CTreeView::PreCreateWindow(cs);
}

// Every hint rebuilds the names: the list holds nothing else.
void CInterimTaskView::OnUpdate(CView*, LPARAM, CObject*)
{
    CTreeCtrl& tree = GetTreeCtrl();
    tree.SetRedraw(FALSE);
    tree.DeleteAllItems();
    // Without a CQuivaneDoc the tree stays empty.
    if (CQuivaneDoc* show = GetShow())
        InsertTasks(show->GetFirstTask(), TVI_ROOT);
    tree.SetRedraw(TRUE);
}

void CInterimTaskView::InsertTasks(CTask* first, HTREEITEM parent)
{
    CTreeCtrl& tree = GetTreeCtrl();
    for (CTask* task = first; task != nullptr; task = task->NextSibling) {
        HTREEITEM item = tree.InsertItem(task->Name, parent, TVI_LAST);
        InsertTasks(task->FirstChild, item);
        // Comes after the children are inserted, since the control does not expand an item that
        // has none.
        if (task->Expanded)
            tree.Expand(item, TVE_EXPAND);
    }
}
