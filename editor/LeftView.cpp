// The start and stop requests bring Winsock 2, which must come before <windows.h>.
#include <winsock2.h>

#include "editor/LeftView.h"

#include "document/FileCommands.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/TaskAccessDlg.h"
#include "editor/TaskClipboard.h"
#include "editor/TaskExchange.h"
#include "editor/TaskTreeHost.h"
#include "editor/res/Resource.h"
#include "framework/app/CmdUI.h"
#include "framework/app/StandardIds.h"
#include "framework/app/WinApp.h"
#include "framework/controls/Edit.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/Menu.h"
#include "serverlink/HVXRequests.h"

IMPLEMENT_DYNCREATE(CLeftView, CTreeViewCA)

BEGIN_MESSAGE_MAP(CLeftView, CTreeViewCA)
ON_COMMAND(ID_EDIT_INSERT, OnEditInsert)
ON_COMMAND(ID_INSERT_KEY, OnInsertChildTask)
ON_COMMAND(ID_EDIT_DELETE, OnEditDelete)
ON_COMMAND(ID_EDIT_CLEAR, OnEditDelete)
ON_COMMAND(ID_EDIT_RENAME, OnEditRename)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_INDENT_TASKS, OnIndentTasks)
ON_COMMAND(ID_UNINDENT_TASKS, OnUnindentTasks)
ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
ON_COMMAND(ID_TAB_KEY, OnNextPane)
ON_COMMAND(ID_START_TASKS, OnStartTasks)
ON_COMMAND(ID_STOP_TASKS, OnStopTasks)
ON_COMMAND(ID_PROTECTION, OnProtection)
ON_COMMAND(ID_EXPORT_TASKS, OnExportTasks)
ON_COMMAND(ID_IMPORT_TASKS, OnImportTasks)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedsSelection)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedsSelection)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_RENAME, OnUpdateRename)
ON_UPDATE_COMMAND_UI(ID_START_TASKS, OnUpdateConnected)
ON_UPDATE_COMMAND_UI(ID_STOP_TASKS, OnUpdateConnected)
ON_UPDATE_COMMAND_UI(ID_EXPORT_TASKS, OnUpdateExportTasks)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITA, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(TVN_ENDLABELEDITA, OnEndLabelEdit)
ON_NOTIFY_REFLECT(NM_RCLICK, OnRightClick)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDoubleClick)
ON_NOTIFY_REFLECT(TVN_DELETEITEMA, OnIgnoredNotify)
ON_NOTIFY_REFLECT(NM_SETFOCUS, OnIgnoredNotify)
ON_NOTIFY_REFLECT(TVN_BEGINDRAGA, OnBeginDrag)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, OnItemExpanded)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
// A quick second press is a press like any other: it selects and may start a drag.
AFX_MOUSE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDown)
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_CONTEXTMENU()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_SETFOCUS()
ON_WM_PAINT()
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
ON_MESSAGE(kReopenLabelEditMessage, OnReopenLabelEdit)
END_MESSAGE_MAP()

namespace {

// The registered task and command formats, looked up without opening the
// clipboard.
BOOL ClipboardHoldsTasks()
{
    const UINT tasks = CTaskClipboard::GetFormat();
    return tasks != 0 && ::IsClipboardFormatAvailable(tasks);
}

BOOL ClipboardHoldsCommands()
{
    const UINT commands = ::RegisterClipboardFormatA(kCommandClipboardFormatName);
    return commands != 0 && ::IsClipboardFormatAvailable(commands);
}

// The entries of the context menu, by command id in menu resource 145.
enum ContextMenuEntry : UINT
{
    kMenuCut = ID_EDIT_CUT,
    kMenuCopy = ID_EDIT_COPY,
    kMenuPaste = ID_EDIT_PASTE,
    kMenuDelete = ID_EDIT_DELETE,
    kMenuRename = ID_EDIT_RENAME,
    kMenuIndent = ID_INDENT_TASKS,
    kMenuUnindent = ID_UNINDENT_TASKS,
    kMenuStart = ID_START_TASKS,
    kMenuStop = ID_STOP_TASKS,
    kMenuProtection = ID_PROTECTION,
};

UINT EnabledIf(BOOL enabled)
{
    return MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
}

} // namespace

CLeftView::CLeftView() = default;

CLeftView::~CLeftView()
{
    if (m_hDragImage != nullptr)
        ::ImageList_Destroy(m_hDragImage);
}

CQuivaneDoc* CLeftView::GetDocument() const
{
    return static_cast<CQuivaneDoc*>(m_pDocument);
}

BOOL CLeftView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= kTaskTreeStyles;
    return CTreeViewCA::PreCreateWindow(cs);
}

TaskTreeFrame* CLeftView::GetTreeFrame() const
{
    return dynamic_cast<TaskTreeFrame*>(GetParentFrame());
}

TaskTreeMainFrame* CLeftView::GetTreeMainFrame() const
{
    return dynamic_cast<TaskTreeMainFrame*>(AfxGetMainWnd());
}

void CLeftView::SetCommandsHeader(const CString& text)
{
    if (TaskTreeFrame* frame = GetTreeFrame())
        frame->SetCommandsHeaderText(text);
}

void CLeftView::HideSecondCommandPane()
{
    if (TaskTreeFrame* frame = GetTreeFrame())
        frame->HideSecondCommandPane();
}

// Only the active tree's selection counts: Edit/Rename acts on the active view.
void CLeftView::SetRenameEnabled(BOOL enabled)
{
    CFrameWnd* frame = GetParentFrame();
    const BOOL active = frame != nullptr && frame->GetActiveView() == this;
    if (TaskTreeMainFrame* mainFrame = GetTreeMainFrame())
        mainFrame->SetRenameEnabled(enabled && active);
}

BOOL CLeftView::HasSelectedTask() const
{
    for (HTREEITEM item = GetFirstSelectedItem(); item != nullptr;
         item = GetNextSelectedItem(item)) {
        if (GetItemTask(item) != nullptr)
            return TRUE;
    }
    return FALSE;
}

BOOL CLeftView::HasSingleSelectedTask() const
{
    return GetSelectedCount() == 1 && GetItemTask(GetFirstSelectedItem()) != nullptr;
}

BOOL CLeftView::CanCutOrCopy() const
{
    return m_bLabelEditing || HasSelectedTask();
}

// Commands pasted from the tree go to the selected task's command list.
BOOL CLeftView::CanPaste() const
{
    return m_bLabelEditing || ClipboardHoldsTasks() ||
           (ClipboardHoldsCommands() && HasSingleSelectedTask());
}

BOOL CLeftView::CanRename() const
{
    return !m_bLabelEditing && HasSingleSelectedTask();
}

CTask* CLeftView::GetItemTask(HTREEITEM item) const
{
    if (item == nullptr)
        return nullptr;
    return reinterpret_cast<CTask*>(GetTreeCtrl().GetItemData(item));
}

BOOL CLeftView::IsAddItem(HTREEITEM item) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    return item != nullptr && m_hRootItem != nullptr && GetItemTask(item) == nullptr &&
           tree.GetNextSiblingItem(item) == nullptr && tree.GetParentItem(item) == m_hRootItem;
}

HTREEITEM CLeftView::FindTaskItem(const CTask* task) const
{
    if (task == nullptr)
        return nullptr;
    return FindItemByData(reinterpret_cast<DWORD_PTR>(task));
}

int CLeftView::TaskPosition(const CTask* task) const
{
    int position = 1;
    for (const CTask* walk = GetDocument()->GetFirstTask(); walk != nullptr;
         walk = GetDocument()->GetNextTask(walk), ++position) {
        if (walk == task)
            return position;
    }
    return 0;
}

// --- Rebuilding -----------------------------------------------------------

// The task and the selected state go in with the insert itself: under Wine
// every further message about an item costs time in proportion to the
// number of items, so a message more per item makes a rebuild grow with the
// square of the show.
HTREEITEM CLeftView::InsertTaskItem(const CTask* task, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    insert.item.pszText =
        const_cast<char*>(task != nullptr ? task->Name.GetString() : kAddTaskItemText);
    insert.item.lParam = reinterpret_cast<LPARAM>(task);
    insert.item.stateMask = TVIS_SELECTED;
    insert.item.state = task != nullptr && task->Selected ? TVIS_SELECTED : 0;
    return GetTreeCtrl().InsertItem(&insert);
}

std::vector<HTREEITEM> CLeftView::InsertTaskItems()
{
    // The tasks in pre-order; each goes last under its parent's item, so the
    // item of the task's parent is always the one inserted for it before.
    std::vector<HTREEITEM> expanded;
    std::vector<std::pair<const CTask*, HTREEITEM>> parents;
    CQuivaneDoc* document = GetDocument();
    for (const CTask* task = document->GetFirstTask(); task != nullptr;
         task = document->GetNextTask(task)) {
        while (!parents.empty() && parents.back().first != task->Parent)
            parents.pop_back();
        HTREEITEM parent = parents.empty() ? m_hRootItem : parents.back().second;
        HTREEITEM item = InsertTaskItem(task, parent, TVI_LAST);
        if (task->Expanded)
            expanded.push_back(item);
        parents.emplace_back(task, item);
    }
    return expanded;
}

// Done while the root item is still collapsed: the control then has no rows
// to lay out again for each item expanded.
void CLeftView::ExpandTaskItems(const std::vector<HTREEITEM>& expanded)
{
    CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM item : expanded)
        tree.Expand(item, TVE_EXPAND);
}

HTREEITEM CLeftView::ItemToReselect(const CTask* remembered) const
{
    if (HTREEITEM item = FindTaskItem(remembered))
        return item;
    // A paste marks the task it placed last.
    for (HTREEITEM item = GetFirstSelectedItem(); item != nullptr;
         item = GetNextSelectedItem(item)) {
        if (GetItemTask(item) != nullptr)
            return item;
    }
    return GetTreeCtrl().GetChildItem(m_hRootItem);
}

CLeftView::ScrollPlace CLeftView::RememberScrollPlace() const
{
    ScrollPlace place;
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM first = tree.GetFirstVisibleItem();
    if (first == nullptr)
        return place;
    for (HTREEITEM item = tree.GetRootItem(); item != nullptr && item != first;
         item = tree.GetNextVisibleItem(item))
        ++place.FirstVisibleRow;
    // The items still hold the tasks of before the change: a deleted one is not looked into.
    const CTask* task = GetItemTask(first);
    if (task != nullptr && GetDocument()->ContainsTask(task))
        place.FirstVisible = task;
    HTREEITEM selected = tree.GetSelectedItem();
    place.SelectionInView = selected != nullptr && IsSelected(selected) && IsItemInView(selected);
    return place;
}

HTREEITEM CLeftView::VisibleItemAt(int row) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetRootItem();
    for (; item != nullptr && row > 0; --row) {
        HTREEITEM next = tree.GetNextVisibleItem(item);
        if (next == nullptr)
            break;
        item = next;
    }
    return item;
}

BOOL CLeftView::IsItemShown(HTREEITEM item) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM up = tree.GetParentItem(item); up != nullptr; up = tree.GetParentItem(up)) {
        if ((tree.GetItemState(up, TVIS_EXPANDED) & TVIS_EXPANDED) == 0)
            return FALSE;
    }
    return item != nullptr;
}

BOOL CLeftView::IsItemInView(HTREEITEM item) const
{
    CRect row;
    CRect client;
    if (item == nullptr || !IsItemShown(item) || !GetTreeCtrl().GetItemRect(item, &row, FALSE))
        return FALSE;
    GetClientRect(&client);
    return row.top >= client.top && row.bottom <= client.bottom;
}

void CLeftView::RestoreScrollPlace(const ScrollPlace& place, HTREEITEM selected, BOOL newSelection)
{
    CTreeCtrl& tree = GetTreeCtrl();
    // Making a hidden item first would expand its parents: the row is kept instead.
    HTREEITEM first = FindTaskItem(place.FirstVisible);
    if (first == nullptr || !IsItemShown(first))
        first = VisibleItemAt(place.FirstVisibleRow);
    if (first != nullptr)
        tree.SelectSetFirstVisible(first);
    if (selected != nullptr && (place.SelectionInView || newSelection) && !IsItemInView(selected))
        tree.EnsureVisible(selected);
}

void CLeftView::RebuildTree()
{
    CTreeCtrl& tree = GetTreeCtrl();
    CQuivaneDoc* document = GetDocument();
    if (document == nullptr)
        return;
    SetRedraw(FALSE);
    m_bRebuilding = TRUE;
    const CTask* remembered = nullptr;
    if (GetSelectedCount() == 1 && tree.GetSelectedItem() != nullptr)
        remembered = GetItemTask(tree.GetSelectedItem());
    if (remembered != nullptr && !document->ContainsTask(remembered))
        remembered = nullptr;
    if (!document->ContainsTask(m_pClickedTask))
        m_pClickedTask = nullptr;
    const ScrollPlace place = RememberScrollPlace();

    ForgetAnchor();
    m_hClickedItem = m_hLastReleasedItem = m_hDropTarget = nullptr;
    tree.DeleteAllItems();
    m_hRootItem = InsertTaskItem(nullptr, TVI_ROOT, TVI_LAST);
    tree.SetItemText(m_hRootItem, kRootItemText);
    const std::vector<HTREEITEM> expanded = InsertTaskItems();
    InsertTaskItem(nullptr, m_hRootItem, TVI_LAST);
    ExpandTaskItems(expanded);
    tree.Expand(m_hRootItem, TVE_EXPAND);
    HTREEITEM reselect = ItemToReselect(remembered);
    if (reselect != nullptr)
        SelectRange(reselect, reselect);
    RunSelectionChange();
    m_bRebuilding = FALSE;
    SetRedraw(TRUE);
    RestoreScrollPlace(place, reselect, GetItemTask(reselect) != remembered);
    Invalidate();
}

void CLeftView::SelectTaskItem(const CTask* task)
{
    HTREEITEM item = FindTaskItem(task);
    if (item == nullptr)
        return;
    SelectRange(item, item);
    GetTreeCtrl().EnsureVisible(item);
    RunSelectionChange();
}

void CLeftView::StoreExpandedStates()
{
    const CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = GetNextPreOrderItem(item)) {
        if (CTask* task = GetItemTask(item))
            task->Expanded = (tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }
}

BOOL CLeftView::IsAncestorSelected(HTREEITEM item) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM up = tree.GetParentItem(item); up != nullptr && up != m_hRootItem;
         up = tree.GetParentItem(up)) {
        if (IsSelected(up))
            return TRUE;
    }
    return FALSE;
}

BOOL CLeftView::IsDescendantSelected(HTREEITEM item) const
{
    for (HTREEITEM selected = GetFirstSelectedItem(); selected != nullptr;
         selected = GetNextSelectedItem(selected)) {
        if (IsInSubtree(item, selected))
            return TRUE;
    }
    return FALSE;
}

void CLeftView::OnInitialUpdate()
{
    m_bInitialUpdateDone = TRUE;
    CTreeViewCA::OnInitialUpdate(); // rebuilds through OnUpdate
    CTreeCtrl& tree = GetTreeCtrl();
    MoveCaret(m_hRootItem);
    CQuivaneDoc* document = GetDocument();
    CTask* first = GetItemTask(tree.GetNextVisibleItem(m_hRootItem));
    document->SetCurrentTask(0, first);
    document->SetCurrentTask(1, first);
    if (first != nullptr) {
        CString header;
        header.Format(kCommandsForTaskFormat, TaskPosition(first), first->Name.GetString());
        SetCommandsHeader(header);
    }
    SetFocus();
    if (CWnd* mainWnd = AfxGetMainWnd())
        mainWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CLeftView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    constexpr LPARAM kSelectBit = 1;
    constexpr LPARAM kKeepBit = 4;
    // A running show sends states continually: they change what the running
    // marks show, never the tasks, the selection or the scroll.
    if (lHint == kHintTaskState) {
        RedrawRunningMarks();
        return;
    }
    if ((lHint & kKeepBit) != 0)
        return;
    if ((lHint & kSelectBit) != 0) {
        SelectTaskItem(GetDocument()->GetCurrentTask(0));
        return;
    }
    if (!m_bInitialUpdateDone)
        return;
    // A rebuild would end the label being typed: redraw only meanwhile.
    if (m_bLabelEditing)
        Invalidate();
    else
        RebuildTree();
}

void CLeftView::RedrawRunningMarks()
{
    // Only a selected task's row shows the mark, and only rows in view need paint.
    CTreeCtrl& tree = GetTreeCtrl();
    const UINT rows = tree.GetVisibleCount() + 1;
    HTREEITEM item = tree.GetFirstVisibleItem();
    for (UINT row = 0; item != nullptr && row < rows; ++row, item = tree.GetNextVisibleItem(item)) {
        CRect rect;
        if (IsSelected(item) && GetItemTask(item) != nullptr &&
            tree.GetItemRect(item, &rect, FALSE))
            InvalidateRect(&rect, TRUE);
    }
}

// The user's expanding and collapsing is kept in the task, so a rebuild
// expands the same items (and a save stores what the tree shows).
void CLeftView::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
    if (m_bRebuilding)
        return;
    if (CTask* task = GetItemTask(info->itemNew.hItem))
        task->Expanded =
            (GetTreeCtrl().GetItemState(info->itemNew.hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// --- Selection ------------------------------------------------------------

void CLeftView::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (!IsMovingCaret() && !m_bRebuilding)
        RunSelectionChange();
}

void CLeftView::OnSelectionChanged()
{
    RunSelectionChange();
}

// Edit/Rename works on the tree that is the active view: another view
// leaves the main frame's flag cleared.
void CLeftView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CTreeViewCA::OnActivateView(bActivate, pActivateView, pDeactiveView);
    SetRenameEnabled(bActivate && HasSingleSelectedTask());
}

void CLeftView::RunSelectionChange()
{
    if (m_bDeleting || m_bInSelectionChange || GetDocument() == nullptr)
        return;
    m_bInSelectionChange = TRUE;
    CQuivaneDoc* document = GetDocument();
    if (m_bLabelEditing) {
        CEdit* edit = GetTreeCtrl().GetEditControl();
        if (edit != nullptr && CWnd::GetFocus() == edit)
            SetFocus();
    }
    HTREEITEM first = GetFirstSelectedItem();
    const UINT count = GetSelectedCount();
    if (first != nullptr && first != m_hRootItem && count != 1) {
        document->SetCurrentTask(0, nullptr);
        document->SetCurrentTask(1, nullptr);
    }
    if (first == nullptr || first == m_hRootItem || count != 1) {
        SetCommandsHeader(kCommandsHeaderText);
        HideSecondCommandPane();
        SetRenameEnabled(FALSE);
    } else if (CTask* task = GetItemTask(first)) {
        SetRenameEnabled(TRUE);
        document->SetCurrentTask(0, task);
        CString header;
        header.Format(kCommandsForTaskFormat, TaskPosition(task), task->Name.GetString());
        SetCommandsHeader(header);
        document->SetCurrentTask(1, nullptr);
        HideSecondCommandPane();
    } else if (!m_bDragging && !m_bRebuilding && IsAddItem(first)) {
        SetRenameEnabled(FALSE);
        GetTreeCtrl().SetItemText(first, "");
        GetTreeCtrl().EditLabel(first);
    }
    m_bInSelectionChange = FALSE;
}

// --- Label editing ----------------------------------------------------------

// Ctrl+A in the label editor selects its text, as in any edit box, rather
// than every task (which would end the edit).
BOOL CLeftView::PreTranslateMessage(MSG* pMsg)
{
    CEdit* edit = m_bLabelEditing ? GetTreeCtrl().GetEditControl() : nullptr;
    if (edit != nullptr && pMsg->message == WM_KEYDOWN && pMsg->hwnd == edit->m_hWnd &&
        pMsg->wParam == 'A' && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0) {
        edit->SetSel(0, -1);
        return TRUE;
    }
    return CTreeViewCA::PreTranslateMessage(pMsg);
}

void CLeftView::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTVDISPINFOA*>(pNMHDR);
    if (info->item.hItem == m_hRootItem) {
        m_bLabelEditing = FALSE;
        *pResult = 1;
        return;
    }
    m_bLabelEditing = TRUE;
    m_hEditedItem = info->item.hItem;
    // The control would cut a longer name without a word; the rename refuses
    // it with a message instead.
    if (CEdit* edit = GetTreeCtrl().GetEditControl())
        edit->SendMessage(EM_SETLIMITTEXT, 0, 0);
    *pResult = 0;
}

// The text the user typed, read from the editor itself: the notification
// carries at most what the control's buffer holds.
CString CLeftView::TypedLabelText(const NMTVDISPINFOA& info)
{
    if (info.item.pszText == nullptr)
        return CString();
    CString text = info.item.pszText;
    if (CEdit* edit = GetTreeCtrl().GetEditControl())
        edit->GetWindowText(text);
    return text;
}

void CLeftView::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The refusal's message takes the focus from the label editor, whose
    // loss of focus ends the edit a second time: that second end is the same
    // edit, already answered.
    if (m_bEndingLabelEdit)
        return;
    auto* info = reinterpret_cast<NMTVDISPINFOA*>(pNMHDR);
    const CString typed = TypedLabelText(*info);
    // A name left as the task has it changes nothing, so it is never refused:
    // an imported name may be one a rename could not give.
    const CTask* named = GetItemTask(info->item.hItem);
    const BOOL unchanged = named != nullptr && named->Name == typed;
    const CString refusal = typed.IsEmpty() || unchanged ? CString() : TaskNameRefusal(typed);
    if (!refusal.IsEmpty()) {
        RefuseLabel(info->item.hItem, typed, refusal);
        return;
    }
    HTREEITEM item = info->item.hItem;
    CTreeCtrl& tree = GetTreeCtrl();
    CQuivaneDoc* document = GetDocument();
    const BOOL cancelled = typed.IsEmpty();
    const BOOL addItem = IsAddItem(item);
    CTask* task = GetItemTask(item);
    if (!cancelled) {
        if (task == nullptr && addItem) {
            task = document->InsertTask(nullptr, document->GetLastTopLevelTask());
            tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(task));
            InsertTaskItem(nullptr, m_hRootItem, TVI_LAST);
        }
        // A label left as it was changes nothing: ending every open edit
        // before a close or a save must not mark an unchanged show.
        if (task != nullptr && task->Name != typed) {
            task->Name = typed;
            tree.SetItemText(item, typed);
            document->MarkModified(TRUE, TRUE);
        }
    } else if (addItem && tree.GetChildItem(item) == nullptr) {
        tree.SetItemText(item, kAddTaskItemText);
    }
    m_bLabelEditing = FALSE;
    m_hEditedItem = nullptr;
    // The add item given up (Esc, or a name refused) leaves the tree on the
    // task the command list still shows: the place the user came from.
    if (task == nullptr)
        task = GetDocument()->GetCurrentTask(0);
    if (FindTaskItem(task) != nullptr)
        SelectTaskItem(task);
    else
        MoveCaret(m_hRootItem);
}

// The task keeps the name it had; the message comes once, and the editor
// opens again with the typed text for correction, once the control has
// finished ending this edit.
void CLeftView::RefuseLabel(HTREEITEM item, const CString& typed, const CString& message)
{
    m_bEndingLabelEdit = TRUE;
    ::MessageBoxA(m_hWnd, message, kQuivaneCaption, MB_OK | MB_ICONSTOP);
    m_bEndingLabelEdit = FALSE;
    m_hEditedItem = nullptr;
    m_bReopenPending = TRUE;
    m_pRefusedTask = GetItemTask(item);
    m_strRefusedLabel = typed;
    PostMessage(kReopenLabelEditMessage);
}

// The item of the refused edit, found again: the tree may have been rebuilt meanwhile.
HTREEITEM CLeftView::RefusedItem() const
{
    if (m_pRefusedTask != nullptr)
        return GetDocument()->ContainsTask(m_pRefusedTask) ? FindTaskItem(m_pRefusedTask) : nullptr;
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM last = nullptr;
    for (HTREEITEM item = tree.GetChildItem(m_hRootItem); item != nullptr;
         item = tree.GetNextSiblingItem(item))
        last = item;
    return IsAddItem(last) ? last : nullptr;
}

LRESULT CLeftView::OnReopenLabelEdit(WPARAM, LPARAM)
{
    if (!m_bReopenPending)
        return 0;
    HTREEITEM item = RefusedItem();
    m_bReopenPending = FALSE;
    m_bLabelEditing = FALSE;
    if (item == nullptr)
        return 0;
    CTreeCtrl& tree = GetTreeCtrl();
    if (IsAddItem(item))
        tree.SetItemText(item, "");
    CEdit* edit = tree.EditLabel(item);
    if (edit == nullptr)
        return 0;
    edit->SetWindowText(m_strRefusedLabel);
    edit->SetSel(0, -1);
    return 0;
}

BOOL CLeftView::EndLabelEdit()
{
    if (m_bLabelEditing && !m_bReopenPending)
        GetTreeCtrl().EndEditLabelNow(FALSE);
    // A refused name keeps its editor open (or about to open again).
    return !m_bLabelEditing && !m_bReopenPending;
}

BOOL CLeftView::HoldsTypedLabel()
{
    CTreeCtrl& tree = GetTreeCtrl();
    CEdit* edit = m_bLabelEditing ? tree.GetEditControl() : nullptr;
    if (edit == nullptr || m_hEditedItem == nullptr)
        return FALSE;
    CString text;
    edit->GetWindowText(text);
    return text != tree.GetItemText(m_hEditedItem);
}

void CLeftView::OnEditRename()
{
    HTREEITEM item = GetFirstSelectedItem();
    if (item != nullptr && GetTreeCtrl().GetItemText(item) != kAddTaskItemText)
        GetTreeCtrl().EditLabel(item);
}

// --- Inserting ----------------------------------------------------------------

void CLeftView::StartNewTask(CTask* task, HTREEITEM parent, HTREEITEM after)
{
    if (task == nullptr)
        return;
    task->InsertCommandAfter(nullptr);
    HTREEITEM item = InsertTaskItem(task, parent, after);
    if (parent != m_hRootItem)
        GetTreeCtrl().Expand(parent, TVE_EXPAND);
    SelectRange(item, item);
    GetDocument()->MarkModified(TRUE, TRUE);
    RunSelectionChange();
    GetTreeCtrl().EditLabel(item);
}

void CLeftView::OnEditInsert()
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM caret = tree.GetSelectedItem();
    if (m_bLabelEditing || caret == nullptr)
        return;
    CQuivaneDoc* document = GetDocument();
    HTREEITEM previous = tree.GetPrevSiblingItem(caret);
    HTREEITEM parent = tree.GetParentItem(caret);
    if (parent == nullptr) {
        StartNewTask(document->InsertTask(nullptr, nullptr), m_hRootItem, TVI_FIRST);
        return;
    }
    CTask* task = nullptr;
    if (CTask* previousTask = GetItemTask(previous))
        task = document->InsertTask(previousTask->Parent, previousTask);
    else
        task = document->InsertTask(GetItemTask(parent), nullptr);
    StartNewTask(task, parent, previous != nullptr ? previous : TVI_FIRST);
}

void CLeftView::OnInsertChildTask()
{
    HTREEITEM caret = GetTreeCtrl().GetSelectedItem();
    CTask* parent = GetItemTask(caret);
    if (m_bLabelEditing || caret == nullptr)
        return;
    // Only a task item can hold children; the root's children are top-level tasks.
    if (parent == nullptr && caret != m_hRootItem)
        return;
    StartNewTask(GetDocument()->InsertTask(parent, nullptr), caret, TVI_FIRST);
}

// --- Deleting, clipboard and moves ------------------------------------------

std::vector<TaskClipboardItem>
CLeftView::ClipboardItemsOf(const std::vector<HTREEITEM>& items) const
{
    std::vector<TaskClipboardItem> result;
    for (HTREEITEM item : items)
        result.push_back({GetTreeCtrl().GetItemText(item), GetItemTask(item)});
    return result;
}

std::vector<TaskClipboardItem> CLeftView::SelectedClipboardItems() const
{
    std::vector<HTREEITEM> items;
    for (HTREEITEM item = GetFirstSelectedItem(); item != nullptr; item = GetNextSelectedItem(item))
        items.push_back(item);
    return ClipboardItemsOf(items);
}

std::vector<const CTask*> CLeftView::SelectedTopTasks() const
{
    return CTaskClipboard::TopLevelTasks(SelectedClipboardItems());
}

void CLeftView::ShowProtectionMessage(UINT selectedCount)
{
    if (selectedCount <= 1)
        ::MessageBoxA(m_hWnd, kTaskProtectedText, kTaskProtectedCaption, MB_OK | MB_ICONSTOP);
    else
        ::MessageBoxA(m_hWnd, kTasksProtectedText, kTasksProtectedCaption, MB_OK | MB_ICONSTOP);
}

ClipboardStatus CLeftView::ChangeTasks(const std::function<ClipboardStatus()>& change)
{
    m_bDeleting = TRUE;
    try {
        const ClipboardStatus status = change();
        m_bDeleting = FALSE;
        return status;
    } catch (...) {
        m_bDeleting = FALSE;
        RebuildTree();
        throw;
    }
}

void CLeftView::DeleteSelectedTasks(BOOL prompt)
{
    HTREEITEM first = GetFirstSelectedItem();
    // The root and the add item are not deleted: nothing to ask about.
    if (first == nullptr || !HasSelectedTask())
        return;
    const UINT count = GetSelectedCount();
    if (prompt && ::MessageBoxA(m_hWnd, count == 1 ? kDeleteOneConfirmText : kDeleteManyConfirmText,
                                kDeleteConfirmCaption, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    const std::vector<const CTask*> tasks = SelectedTopTasks();
    if (!CTaskClipboard::CanDelete(tasks)) {
        ShowProtectionMessage(count);
        return;
    }
    if (tasks.empty())
        return;
    ChangeTasks([&] {
        // The item before the first selected one takes over the selection.
        CTreeCtrl& tree = GetTreeCtrl();
        HTREEITEM neighbour = tree.GetPrevVisibleItem(first);
        if (neighbour == nullptr)
            neighbour = tree.GetNextVisibleItem(first);
        if (GetItemTask(neighbour) != nullptr)
            SelectRange(neighbour, neighbour);
        else
            ClearSelection();
        CQuivaneDoc* document = GetDocument();
        document->SetCurrentTask(0, GetItemTask(neighbour));
        document->SetCurrentTask(1, nullptr);
        return CTaskClipboard::DeleteTasks(*document, tasks);
    });
    RunSelectionChange();
}

void CLeftView::OnEditDelete()
{
    DeleteSelectedTasks(TRUE);
}

void CLeftView::OnEditCopy()
{
    if (m_bLabelEditing) {
        if (CEdit* edit = GetTreeCtrl().GetEditControl())
            edit->SendMessage(WM_COPY);
        return;
    }
    ReportClipboardFailure(CTaskClipboard::Copy(m_hWnd, SelectedClipboardItems()), "copied");
}

void CLeftView::ReportClipboardFailure(ClipboardStatus status, const char* action)
{
    const CString text = ClipboardFailureText(status, action, "tasks");
    if (!text.IsEmpty())
        GetDocument()->Host().ShowMessageBox(*GetDocument(), text, kQuivaneCaption,
                                             MB_OK | MB_ICONSTOP);
}

void CLeftView::OnEditCut()
{
    if (m_bLabelEditing) {
        if (CEdit* edit = GetTreeCtrl().GetEditControl())
            edit->SendMessage(WM_CUT);
        return;
    }
    const UINT count = GetSelectedCount();
    const ClipboardStatus status = ChangeTasks(
        [&] { return CTaskClipboard::Cut(m_hWnd, *GetDocument(), SelectedClipboardItems()); });
    if (status == ClipboardStatus::Locked)
        ShowProtectionMessage(count);
    else
        ReportClipboardFailure(status, "cut");
    RunSelectionChange();
}

void CLeftView::OnEditPaste()
{
    if (m_bLabelEditing) {
        if (CEdit* edit = GetTreeCtrl().GetEditControl())
            edit->SendMessage(WM_PASTE);
        return;
    }
    PasteTasks(GetFirstSelectedItem(), kPasteTasksFromSettings);
}

void CLeftView::PasteTasks(HTREEITEM item, int mode)
{
    CTask* lastPasted = nullptr;
    const ClipboardStatus status =
        CTaskClipboard::Paste(m_hWnd, *GetDocument(), GetItemTask(item), mode, &lastPasted);
    if (status == ClipboardStatus::Commands) {
        if (TaskTreeFrame* frame = GetTreeFrame())
            frame->PasteCommands();
    } else if (status == ClipboardStatus::Done) {
        SelectTaskItem(lastPasted);
    } else {
        ReportClipboardFailure(status, "pasted");
    }
}

void CLeftView::MoveItems(const std::vector<HTREEITEM>& items, HTREEITEM target, int mode,
                          BOOL copy)
{
    const UINT count = static_cast<UINT>(items.size());
    CTask* lastPasted = nullptr;
    SetRedraw(FALSE);
    const ClipboardStatus status = ChangeTasks([&] {
        return CTaskClipboard::MoveTasks(m_hWnd, *GetDocument(), ClipboardItemsOf(items),
                                         GetItemTask(target), mode, copy, &lastPasted);
    });
    SetRedraw(TRUE);
    Invalidate();
    if (status == ClipboardStatus::Locked)
        ShowProtectionMessage(count);
    else if (status == ClipboardStatus::Done)
        SelectTaskItem(lastPasted);
}

void CLeftView::OnIndentTasks()
{
    HTREEITEM item = GetFirstSelectedItem();
    if (GetSelectedCount() != 1 || GetItemTask(item) == nullptr)
        return;
    HTREEITEM sibling = GetTreeCtrl().GetPrevSiblingItem(item);
    if (GetItemTask(sibling) != nullptr)
        MoveItems({item}, sibling, kPasteTasksAsLastChild, FALSE);
}

void CLeftView::OnUnindentTasks()
{
    HTREEITEM item = GetFirstSelectedItem();
    if (GetSelectedCount() != 1 || GetItemTask(item) == nullptr)
        return;
    HTREEITEM parent = GetTreeCtrl().GetParentItem(item);
    if (parent != nullptr && parent != m_hRootItem)
        MoveItems({item}, parent, kPasteTasksAfter, FALSE);
}

void CLeftView::OnSelectAll()
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM first = tree.GetChildItem(m_hRootItem);
    if (first == nullptr)
        return;
    MoveCaret(first);
    ClearSelection();
    for (HTREEITEM item = first; item != nullptr; item = tree.GetNextSiblingItem(item))
        SetSelected(item, GetItemTask(item) != nullptr);
    RunSelectionChange();
}

void CLeftView::OnNextPane()
{
    // The frame knows which of its panes are shown: the document's second
    // view is the hidden Available Commands view, where no key leads out.
    if (GetItemTask(GetFirstSelectedItem()) == nullptr)
        return;
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, ID_NEXT_PANE);
}

// --- Start and stop -----------------------------------------------------------

void CLeftView::StartStopSelectedTasks(BOOL start)
{
    if (TaskTreeMainFrame* mainFrame = GetTreeMainFrame())
        mainFrame->StartStopSelectedTasks(start);
    else
        SendStartStopSelectedTasks(start);
}

void CLeftView::SendStartStopSelectedTasks(BOOL start)
{
    for (HTREEITEM item = GetFirstSelectedItem(); item != nullptr;
         item = GetNextSelectedItem(item)) {
        if (const CTask* task = GetItemTask(item))
            HVXStartStopTask(GetDocument(), task->Name, start);
    }
}

void CLeftView::OnStartTasks()
{
    StartStopSelectedTasks(TRUE);
}

void CLeftView::OnStopTasks()
{
    StartStopSelectedTasks(FALSE);
}

// --- Protection, export and import ------------------------------------------

void CLeftView::OnProtection()
{
    CQuivaneDoc* document = GetDocument();
    CTask* task = document->GetCurrentTask(0);
    if (task == nullptr)
        return;
    CTaskAccessDlg dialog(this);
    dialog.m_Access = task->Access;
    dialog.m_TaskDigest = task->PassphraseDigest;
    if (dialog.DoModal() != IDOK || !document->ContainsTask(task))
        return;
    // An unprotected task keeps no digest.
    const CString digest = dialog.m_Access == TaskAccess::Any ? CString() : dialog.m_NewDigest;
    if (dialog.m_Access == task->Access && digest == task->PassphraseDigest)
        return;
    task->Access = dialog.m_Access;
    task->PassphraseDigest = digest;
    task->Unlocked = FALSE;
    document->MarkModified(TRUE, FALSE);
    document->UpdateAllViews(nullptr, kHintSelection);
}

void CLeftView::OnExportTasks()
{
    // The tasks are written as the user sees them, an open edit included.
    if (!GetDocument()->Host().EndCellEdit(*GetDocument()))
        return;
    CTaskExchange::ExportTasks(*GetDocument(), SelectedTopTasks(), AfxGetMainWnd());
    RebuildTree();
}

void CLeftView::OnImportTasks()
{
    CTaskExchange::ImportTasks(*GetDocument(), m_pClickedTask, AfxGetMainWnd());
    RebuildTree();
}

// --- Command states -----------------------------------------------------------

void CLeftView::OnUpdateNeedsSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanCutOrCopy());
}

void CLeftView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelectedTask());
}

void CLeftView::OnUpdateRename(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanRename());
}

void CLeftView::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanPaste());
}

void CLeftView::OnUpdateConnected(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument()->Connected.load());
}

void CLeftView::OnUpdateExportTasks(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelectedTask());
}

// --- Keys, mouse, timer and focus -----------------------------------------------

void CLeftView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
        return;
    case VK_DELETE:
        DeleteSelectedTasks(TRUE);
        return;
    case VK_INSERT:
        OnEditInsert();
        return;
    case VK_RETURN:
    case VK_SPACE:
        // On "Click to add a task" both keys add a task, as a click there does.
        if (IsAddItem(GetTreeCtrl().GetSelectedItem()))
            OnEditInsert();
        else if (nChar == VK_SPACE)
            OnEditRename();
        return;
    case VK_F9:
        StartStopSelectedTasks(TRUE);
        return;
    default: {
        // A key that moves the caret chooses its item as a press does:
        // Import files under the task the user last chose, either way.
        const HTREEITEM before = GetTreeCtrl().GetSelectedItem();
        CTreeViewCA::OnKeyDown(nChar, nRepCnt, nFlags);
        const HTREEITEM caret = GetTreeCtrl().GetSelectedItem();
        if (caret != nullptr && caret != before) {
            m_hClickedItem = caret;
            m_pClickedTask = GetItemTask(caret);
        }
    }
    }
}

void CLeftView::OnMouseButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    UINT flags = 0;
    HTREEITEM item = GetTreeCtrl().HitTest(point, &flags);
    if (item == nullptr || (flags & TVHT_ONITEMLABEL) == 0)
        return;
    CTask* task = GetItemTask(item);
    const BOOL control = (nFlags & MK_CONTROL) != 0;
    if (task == nullptr) {
        if (!control)
            SelectAddItem(item);
        return;
    }
    if (nFlags & MK_SHIFT) {
        HTREEITEM selected = GetFirstSelectedItem();
        CTreeCtrl& tree = GetTreeCtrl();
        if (GetSelectedCount() == 1 && tree.GetParentItem(selected) == tree.GetParentItem(item)) {
            BOOL forward = FALSE;
            for (HTREEITEM walk = selected; walk != nullptr; walk = tree.GetNextSiblingItem(walk))
                forward = forward || walk == item;
            HTREEITEM from = forward ? selected : item;
            HTREEITEM to = forward ? item : selected;
            for (HTREEITEM walk = from; walk != nullptr; walk = tree.GetNextSiblingItem(walk)) {
                SetSelected(walk, TRUE);
                if (walk == to)
                    break;
            }
            MoveCaret(item);
        }
    } else if (control) {
        if (!IsAncestorSelected(item) && !IsDescendantSelected(item))
            SetSelected(item, !IsSelected(item));
    } else {
        ForgetAnchor();
        SelectRange(item, item);
    }
    RunSelectionChange();
    m_hClickedItem = item;
    m_pClickedTask = task;
}

// The add item is selected alone: tasks selected with Ctrl would stay
// selected beside it, and a selection of several items opens no label. The
// control's own caret move then opens the add item's label; a caret already
// on it moves nowhere, so the selection change is run here.
void CLeftView::SelectAddItem(HTREEITEM item)
{
    ClearSelection();
    if (GetTreeCtrl().GetSelectedItem() != item) {
        GetTreeCtrl().SelectItem(item);
        return;
    }
    SetSelected(item, TRUE);
    RunSelectionChange();
}

void CLeftView::OnLButtonDown(UINT nFlags, CPoint point)
{
    OnMouseButtonDown(nFlags, point);
    UINT flags = 0;
    HTREEITEM item = GetTreeCtrl().HitTest(point, &flags);
    m_bPressedOnTask = GetItemTask(item) != nullptr && (flags & TVHT_ONITEMLABEL) != 0;
    m_ptPress = point;
}

void CLeftView::OnRButtonDown(UINT nFlags, CPoint point)
{
    OnMouseButtonDown(nFlags, point);
    Default();
}

void CLeftView::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPressedOnTask = FALSE;
    if (m_bDragging) {
        // The drop goes where the button went up: on a busy machine the last
        // move taken may be one from before the pointer got there.
        TrackDrag(point);
        EndDrag(TRUE, nFlags);
        return;
    }
    CTreeCtrl& tree = GetTreeCtrl();
    UINT flags = 0;
    HTREEITEM item = tree.HitTest(point, &flags);
    constexpr UINT kOnRow = TVHT_ONITEM | TVHT_ONITEMBUTTON | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT;
    if (item == nullptr || (flags & kOnRow) == 0)
        return;
    if (flags & TVHT_ONITEMBUTTON) {
        tree.Expand(item, TVE_TOGGLE);
        return;
    }
    if ((nFlags & MK_CONTROL) == 0) {
        m_hLastReleasedItem = item;
        return;
    }
    if (m_bRenameWindowOpen && GetSelectedCount() == 1) {
        if (item == m_hLastReleasedItem && IsSelected(item))
            tree.EditLabel(item);
        m_bRenameWindowOpen = FALSE;
        KillTimer(kRenameTimerId);
    } else if (GetSelectedCount() == 1) {
        m_bRenameWindowOpen = TRUE;
        SetTimer(kRenameTimerId, kRenameTimerPeriod);
    }
    m_hLastReleasedItem = item;
}

void CLeftView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRenameTimerId) {
        CTreeViewCA::OnTimer(nIDEvent);
        return;
    }
    m_bRenameWindowOpen = FALSE;
    KillTimer(kRenameTimerId);
}

void CLeftView::OnSetFocus(CWnd* pOldWnd)
{
    if (TaskTreeFrame* frame = GetTreeFrame())
        frame->ActivateTasksHeader();
    CTreeViewCA::OnSetFocus(pOldWnd);
}

void CLeftView::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 1;
}

void CLeftView::OnIgnoredNotify(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

// --- Context menu ---------------------------------------------------------------

void CLeftView::OnRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint screen;
    ::GetCursorPos(&screen);
    CPoint client = screen;
    ScreenToClient(&client);
    HTREEITEM item = GetTreeCtrl().HitTest(client);
    *pResult = OpenContextMenu(item, screen);
}

// Shift+F10 and the Menu key: the menu of the item with the caret, under its
// text. A right click was answered by OnRightClick, before the control sends this.
void CLeftView::OnContextMenu(CWnd*, CPoint point)
{
    if (point.x != -1 || point.y != -1)
        return;
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    if (item == nullptr)
        return;
    // Brought into view first: a selected item scrolled away, or under a
    // folded parent, has no rectangle until it is shown.
    tree.EnsureVisible(item);
    CRect text;
    if (!tree.GetItemRect(item, &text, TRUE))
        return;
    CPoint screen(text.left, text.bottom);
    ClientToScreen(&screen);
    OpenContextMenu(item, screen);
}

// One menu for the mouse and the keys: none over several selected items or
// over no item.
BOOL CLeftView::OpenContextMenu(HTREEITEM item, CPoint screenPoint)
{
    if (GetSelectedCount() > 1 || item == nullptr)
        return FALSE;
    ShowContextMenu(item, screenPoint);
    return TRUE;
}

void CLeftView::ShowContextMenu(HTREEITEM item, CPoint screenPoint)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_TASK_TREE_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    const BOOL root = item == m_hRootItem;
    CQuivaneDoc* document = GetDocument();
    TaskTreeMainFrame* mainFrame = GetTreeMainFrame();
    const BOOL connected = document->Connected.load();
    popup->EnableMenuItem(kMenuCut, EnabledIf(CanCutOrCopy()));
    popup->EnableMenuItem(kMenuCopy, EnabledIf(CanCutOrCopy()));
    popup->EnableMenuItem(kMenuPaste, EnabledIf(CanPaste()));
    popup->EnableMenuItem(kMenuDelete, EnabledIf(HasSelectedTask()));
    if (root) {
        popup->EnableMenuItem(kMenuRename,
                              EnabledIf(mainFrame != nullptr && mainFrame->IsRenameEnabled()));
        for (UINT id : {kMenuStart, kMenuStop, kMenuIndent, kMenuUnindent, kMenuProtection})
            popup->EnableMenuItem(id, EnabledIf(FALSE));
    } else {
        CTreeCtrl& tree = GetTreeCtrl();
        HTREEITEM parent = tree.GetParentItem(item);
        popup->EnableMenuItem(kMenuRename, EnabledIf(CanRename()));
        popup->EnableMenuItem(kMenuStart, EnabledIf(connected));
        popup->EnableMenuItem(kMenuStop, EnabledIf(connected));
        popup->EnableMenuItem(kMenuProtection, EnabledIf(document->GetCurrentTask(0) != nullptr));
        popup->EnableMenuItem(kMenuIndent, EnabledIf(tree.GetPrevSiblingItem(item) != nullptr));
        popup->EnableMenuItem(kMenuUnindent, EnabledIf(parent != nullptr && parent != m_hRootItem));
    }
    m_hClickedItem = item;
    m_pClickedTask = GetItemTask(item);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, this);
}
