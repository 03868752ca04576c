// CTaskClipboard: the task tree's copy, cut and paste of tasks through the
// clipboard, as a list of names for other programs and as the XML text
// "CF_QVTASKS" that a paste reads back. The same copy, delete and paste carry
// the tree's drag and drop, indent and unindent (MoveTasks). The tree view
// supplies its selected items, the target task and the paste mode; the tree
// items themselves stay the view's.
#pragma once

#include "document/Task.h"
#include "editor/ClipboardText.h"
#include "editor/CommandClipboard.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <vector>

class COXXmlElement;
class CQuivaneDoc;

inline constexpr char kTaskClipboardFormatName[] = "CF_QVTASKS";
// Paste modes ("PasteTasks" in editor/RegistrySettings.h holds the one of
// Edit/Paste); any other value places the tasks after the target's first child.
inline constexpr int kPasteTasksFromSettings = -1;
inline constexpr int kPasteTasksBefore = 0;
inline constexpr int kPasteTasksAfter = 1;
inline constexpr int kPasteTasksAsLastChild = 2;

// One selected tree item: its label and its task (null for the root and the
// add item).
struct TaskClipboardItem
{
    CString Label;
    const CTask* Task = nullptr;
};

// One task as the clipboard carries it, texts in clear, with its children.
struct ClipboardTask
{
    CString Name;
    TaskAccess Access = TaskAccess::Any;
    // The passphrase digest that a protected task's texts or key carried.
    CString PassphraseDigest;
    std::vector<ClipboardCommand> Commands;
    std::vector<ClipboardTask> Children;
};

class CTaskClipboard
{
public:
    // The registered format "CF_QVTASKS"; 0 when it cannot be registered.
    static UINT GetFormat();

    // The tasks a copy writes as top-level blocks: the selected tasks in the
    // items' order, leaving out those inside the subtree of another selected
    // task (they travel with it), repeats and items without a task.
    static std::vector<const CTask*> TopLevelTasks(const std::vector<TaskClipboardItem>& items);
    // CF_TEXT: every item's label followed by CR LF.
    static CString BuildNamesText(const std::vector<TaskClipboardItem>& items);
    // "CF_QVTASKS": the XML text of the tasks with their subtrees. Walks
    // without recursion, so a tree of any depth is written.
    static CString BuildXml(const std::vector<const CTask*>& tasks);

    // Copy: the names and, when every item has a task, "CF_QVTASKS", in one
    // opening. CannotOpen when the clipboard cannot be opened or emptied,
    // Refused when it did not take every text (it is then left empty).
    static ClipboardStatus Copy(HWND owner, const std::vector<TaskClipboardItem>& items);
    // TRUE when no task of the items' subtrees is locked (protected and not
    // unlocked): only then may they be deleted.
    static BOOL CanDelete(const std::vector<const CTask*>& tasks);
    // Deletes the tasks with their subtrees, all or none: Locked (nothing
    // deleted) when any task in them is locked. Marks the show modified.
    static ClipboardStatus DeleteTasks(CQuivaneDoc& document,
                                       const std::vector<const CTask*>& tasks);
    // Cut: the copy, then the delete. A locked task leaves every task in
    // place with their copy on the clipboard (Locked).
    static ClipboardStatus Cut(HWND owner, CQuivaneDoc& document,
                               const std::vector<TaskClipboardItem>& items);

    // Reads "CF_QVTASKS" text completely; on any failure tasks is empty.
    static ClipboardStatus ParseXml(const char* text, std::vector<ClipboardTask>& tasks);
    // "Settings\General" "PasteTasks" of the application (0 without one).
    static int ReadPasteMode();
    // Creates the tasks at the place the mode gives relative to target (null:
    // the top of the show), in clipboard order; target is expanded. All or
    // nothing; null when there was nothing to create or target is not in the
    // show. Result: the last task created.
    static CTask* InsertTasks(CQuivaneDoc& document, CTask* target, int mode,
                              const std::vector<ClipboardTask>& tasks);
    // Paste: only "CF_QVCMDS" on the clipboard gives Commands (the tree hands
    // the paste to the command list). Otherwise the whole text is read and
    // checked before the show is touched; Done makes the last pasted task the
    // only Selected one and updates the views with hint 0. Mode -1 reads
    // "PasteTasks". Tasks that would nest past kMaxTaskTreeDepth are refused
    // with a message (Reported). Every status but Done leaves the show unchanged.
    static ClipboardStatus Paste(HWND owner, CQuivaneDoc& document, CTask* target, int mode,
                                 CTask** lastPasted = nullptr,
                                 std::size_t maxBytes = kMaxClipboardTextBytes);
    // Drag and drop (mode 1 or 2), indent (2) and unindent (1): copy, paste
    // at target, then delete the originals; the show is marked first and the
    // views are updated last. A locked task, or a target inside the moved tasks,
    // refuses the move before anything changes (Locked, Malformed), and so
    // does a place that would nest tasks past kMaxTaskTreeDepth (Reported,
    // after a message, as for a paste); the
    // clipboard then holds the copy. copyOnly (Ctrl held) keeps the originals.
    static ClipboardStatus MoveTasks(HWND owner, CQuivaneDoc& document,
                                     const std::vector<TaskClipboardItem>& items, CTask* target,
                                     int mode, BOOL copyOnly, CTask** lastPasted = nullptr);

private:
    static BOOL ReadTaskElement(COXXmlElement& element, ClipboardTask& task);
    static BOOL DecodeProtectedTexts(COXXmlElement& element, ClipboardTask& task);
    static BOOL ReadTaskCommands(COXXmlElement& element, ClipboardTask& task);
    static BOOL ReadChildTasks(COXXmlElement& element, ClipboardTask& task);
    static void FillTask(CQuivaneDoc& document, CTask& task, const ClipboardTask& source);
    static BOOL RefuseTooDeep(CQuivaneDoc& document, CTask* target, int mode,
                              const std::vector<ClipboardTask>& tasks);
    static ClipboardStatus InsertAndSelect(CQuivaneDoc& document, CTask* target, int mode,
                                           const std::vector<ClipboardTask>& tasks,
                                           CTask** lastPasted);
};
