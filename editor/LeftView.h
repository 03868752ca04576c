// CLeftView: the task tree of a show, the upper pane of the child frame's
// task splitter and the document template's first view. One root item
// "Administrator", under it one item per task (item data: the CTask) in the
// show's tree order, and last "Click to add a task". Tasks are inserted,
// renamed, deleted, indented, dragged, copied, pasted, protected, started and
// stopped here; the single selected task is the task of command pane 0.
//
// Every change of the tree goes through the show document and the task
// clipboard (CTaskClipboard): deletes and moves are all or nothing, so a
// locked task refuses the whole operation with the protection message.
// The frames around the view are reached through editor/TaskTreeHost.h.
#pragma once

#include "editor/ClipboardText.h"
#include "editor/TreeViewCA.h"

#include <functional>
#include <vector>

class CCmdUI;
class CQuivaneDoc;
class CTask;
class TaskTreeFrame;
class TaskTreeMainFrame;
struct TaskClipboardItem;

inline constexpr char kRootItemText[] = "Administrator";
inline constexpr char kAddTaskItemText[] = "Click to add a task";
inline constexpr char kCommandsHeaderText[] = "Commands";
inline constexpr char kCommandsForTaskFormat[] = "Commands for task:%d [%s]";
// How thick the line under a drag's drop target is drawn.
inline constexpr int kInsertLineThickness = 2;
// Posted to the view: a refused name opens in its editor again.
inline constexpr UINT kReopenLabelEditMessage = WM_APP + 0x110;
inline constexpr char kDeleteConfirmCaption[] = "Are You Sure?";
inline constexpr char kDeleteOneConfirmText[] =
    "This Task and its children will be permanently deleted.\n  Press OK to delete.";
inline constexpr char kDeleteManyConfirmText[] =
    "These Tasks and their children will be permanently deleted.\n  Press OK to delete.";
inline constexpr char kTaskProtectedCaption[] = "Task Protected";
inline constexpr char kTaskProtectedText[] =
    "This task is protected.\nPlease remove protection prior to deletion.";
inline constexpr char kTasksProtectedCaption[] = "Task(s) Protected";
inline constexpr char kTasksProtectedText[] =
    "One or more of these tasks are protected.\nPlease remove protection prior to deletion.";

// The rename window that a Ctrl release opens: timer id and period.
inline constexpr UINT_PTR kRenameTimerId = 1000;
inline constexpr UINT kRenameTimerPeriod = 1000;
// The view's own tree styles, added to those of every view.
inline constexpr DWORD kTaskTreeStyles =
    TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;

// Colours of the drawn items.
inline constexpr COLORREF kAddItemTextColor = RGB(192, 192, 192);
inline constexpr COLORREF kRootItemColor = RGB(127, 0, 0);
inline constexpr COLORREF kSelectedFocusedColor = RGB(127, 127, 127);
inline constexpr COLORREF kSelectedUnfocusedColor = RGB(208, 208, 208);
inline constexpr COLORREF kRunningMarkColor = RGB(0, 192, 0);

class CLeftView : public CTreeViewCA
{
    DECLARE_DYNCREATE(CLeftView)
public:
    CLeftView();
    ~CLeftView() override;

    CQuivaneDoc* GetDocument() const;

    // Deletes every item and inserts them again from the document; a single
    // selected task stays selected, the first visible task stays first and a
    // selection that was in view stays in view.
    void RebuildTree();
    // Makes the task's item the only selected item and shows its commands.
    void SelectTaskItem(const CTask* task);
    // Copies each task item's expanded state into its task's Expanded flag.
    void StoreExpandedStates();
    // Ends an open label edit as Enter does: its text names the task (or
    // adds one, typed into the add item). FALSE when the name is refused:
    // the editor stays open with it for correction.
    BOOL EndLabelEdit();
    // A label is being edited and holds text other than the item's.
    BOOL HoldsTypedLabel();
    BOOL IsAncestorSelected(HTREEITEM item) const;
    BOOL IsDescendantSelected(HTREEITEM item) const;

    // The tree's commands, also reached through the menus and keys.
    void OnEditInsert();
    void OnInsertChildTask();
    void OnEditRename();
    void OnEditDelete();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnIndentTasks();
    void OnUnindentTasks();
    void OnSelectAll();
    void OnNextPane();
    void OnStartTasks();
    void OnStopTasks();
    void OnProtection();
    void OnExportTasks();
    void OnImportTasks();

    // Deletes the selected tasks with their subtrees, all or none: a locked
    // task among them leaves the show unchanged after the protection message.
    void DeleteSelectedTasks(BOOL prompt);
    // Pastes the clipboard's tasks at item (mode -1: the "PasteTasks"
    // option); commands on the clipboard go to the command list.
    void PasteTasks(HTREEITEM item, int mode);
    // Says why a copy, cut or paste of tasks could not be done.
    void ReportClipboardFailure(ClipboardStatus status, const char* action);
    // Starts or stops the selected tasks: through the main frame when it
    // offers it, else by SendStartStopSelectedTasks.
    void StartStopSelectedTasks(BOOL start);
    // One start or stop request per selected task, in pre-order; without a
    // connection each one logs why it was not sent.
    void SendStartStopSelectedTasks(BOOL start);

    // The item of a task, or null; the task of an item, or null.
    HTREEITEM FindTaskItem(const CTask* task) const;
    CTask* GetItemTask(HTREEITEM item) const;
    HTREEITEM GetRootTaskItem() const { return m_hRootItem; }
    // The "Click to add a task" item: no task, no next sibling, under the root.
    BOOL IsAddItem(HTREEITEM item) const;
    BOOL IsDragging() const { return m_bDragging; }
    BOOL IsDropAllowed() const { return m_bDropAllowed; }
    HTREEITEM GetDropTarget() const { return m_hDropTarget; }
    CTask* GetClickedTask() const { return m_pClickedTask; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnSelectionChanged() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    // Notifications of the tree control, reflected to the view.
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    CString TypedLabelText(const NMTVDISPINFOA& info);
    void RefuseLabel(HTREEITEM item, const CString& typed, const CString& message);
    LRESULT OnReopenLabelEdit(WPARAM wParam, LPARAM lParam);
    HTREEITEM RefusedItem() const;
    void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnIgnoredNotify(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSetFocus(CWnd* pOldWnd);
    void OnPaint();
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);

    void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnUpdateRename(CCmdUI* pCmdUI);
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnUpdateConnected(CCmdUI* pCmdUI);
    void OnUpdateExportTasks(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    TaskTreeFrame* GetTreeFrame() const;
    TaskTreeMainFrame* GetTreeMainFrame() const;
    void SetCommandsHeader(const CString& text);
    void HideSecondCommandPane();
    void SetRenameEnabled(BOOL enabled);
    // The rules shared by the Edit menu and the context menu. The root and
    // the add item hold no task: nothing is cut, copied, deleted or renamed
    // there, and only tasks are pasted (first among the top-level tasks).
    BOOL HasSelectedTask() const;
    BOOL HasSingleSelectedTask() const;
    BOOL CanCutOrCopy() const;
    BOOL CanPaste() const;
    BOOL CanRename() const;
    // The selection change: current task of pane 0 and the commands header.
    void RunSelectionChange();
    // The 1-based pre-order position of the task in the show.
    int TaskPosition(const CTask* task) const;
    HTREEITEM InsertTaskItem(const CTask* task, HTREEITEM parent, HTREEITEM after);
    // Inserts the document's tasks under the root item; returns the items
    // of the tasks stored expanded.
    std::vector<HTREEITEM> InsertTaskItems();
    void ExpandTaskItems(const std::vector<HTREEITEM>& expanded);
    HTREEITEM ItemToReselect(const CTask* remembered) const;
    // Where the tree is scrolled: the task of its first visible item and that
    // item's row among the visible items, taken before a rebuild and given
    // back after it.
    struct ScrollPlace
    {
        const CTask* FirstVisible = nullptr;
        int FirstVisibleRow = 0;
        BOOL SelectionInView = FALSE;
    };
    ScrollPlace RememberScrollPlace() const;
    void RestoreScrollPlace(const ScrollPlace& place, HTREEITEM selected, BOOL newSelection);
    HTREEITEM VisibleItemAt(int row) const;
    // Every ancestor of the item is expanded.
    BOOL IsItemShown(HTREEITEM item) const;
    // The item's row lies wholly inside the client area.
    BOOL IsItemInView(HTREEITEM item) const;
    // Repaints the rows that can show a running mark; a server state changes nothing else.
    void RedrawRunningMarks();
    // A new "New Task" item and task with one empty command, then its label edit.
    void StartNewTask(CTask* task, HTREEITEM parent, HTREEITEM after);
    std::vector<TaskClipboardItem> SelectedClipboardItems() const;
    // The selected tasks in tree order, without those under a selected task.
    std::vector<const CTask*> SelectedTopTasks() const;
    std::vector<TaskClipboardItem> ClipboardItemsOf(const std::vector<HTREEITEM>& items) const;
    void ShowProtectionMessage(UINT selectedCount);
    // Runs a change of the show's tasks with the tree's selection changes held
    // back. A view that fails to show the change leaves the tree built again
    // from the show (its items may still hold deleted tasks), and the failure
    // goes on to be reported.
    ClipboardStatus ChangeTasks(const std::function<ClipboardStatus()>& change);
    // Moves (or copies) the items' tasks to target through the clipboard.
    void MoveItems(const std::vector<HTREEITEM>& items, HTREEITEM target, int mode, BOOL copy);
    void OnMouseButtonDown(UINT nFlags, CPoint point);
    void SelectAddItem(HTREEITEM item);
    BOOL OpenContextMenu(HTREEITEM item, CPoint screenPoint);
    void ShowContextMenu(HTREEITEM item, CPoint screenPoint);

    // Drawing (LeftViewDraw.cpp).
    LRESULT DrawItemPrepaint(NMTVCUSTOMDRAW& draw);
    void DrawRootItem(NMTVCUSTOMDRAW& draw);
    void DrawSelectedTask(NMTVCUSTOMDRAW& draw);
    void DrawInsertLine(HDC dc);
    void SetInsertLine(HTREEITEM item);
    void InvalidateInsertLine();

    // Dragging (LeftViewDrag.cpp).
    void BeginTaskDrag();
    void TrackDrag(CPoint point);
    void AllowDropOn(HTREEITEM item);
    void RefuseDrop();
    BOOL IsDragged(HTREEITEM item) const;
    void EndDrag(BOOL drop, UINT nFlags);
    void CreateDragImage();
    void DestroyDragImage();

    HTREEITEM m_hRootItem = nullptr;
    BOOL m_bLabelEditing = FALSE;
    HTREEITEM m_hEditedItem = nullptr;
    // Set while a refused name's message is up.
    BOOL m_bEndingLabelEdit = FALSE;
    // A refused name opens in its item's editor again: the item's task (none
    // for the add item) and the name.
    BOOL m_bReopenPending = FALSE;
    CTask* m_pRefusedTask = nullptr;
    CString m_strRefusedLabel;
    BOOL m_bRebuilding = FALSE;
    // The tree is built first by the initial update: an update before it (the
    // open's own, the show not yet shown) would build it twice.
    BOOL m_bInitialUpdateDone = FALSE;
    BOOL m_bRenameWindowOpen = FALSE;
    HTREEITEM m_hLastReleasedItem = nullptr;
    BOOL m_bDeleting = FALSE;
    CTask* m_pClickedTask = nullptr;
    HTREEITEM m_hClickedItem = nullptr;

    HTREEITEM m_hDropTarget = nullptr;
    BOOL m_bDragging = FALSE;
    std::vector<HTREEITEM> m_DraggedItems;
    CWnd* m_pWndUnderCursor = nullptr;
    CPoint m_ptCursor;
    BOOL m_bDropAllowed = FALSE;
    HIMAGELIST m_hDragImage = nullptr;

    // The press that a drag may start from: a left press on a task label.
    BOOL m_bPressedOnTask = FALSE;
    CPoint m_ptPress;
    // The selection change is running; the updates it causes do not start it again.
    BOOL m_bInSelectionChange = FALSE;
};
