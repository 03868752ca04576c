// File/Export and File/Import of tasks: the file dialogs in front of the
// document's ExportTasks and ImportTasks, and their success messages. The
// task tree calls them with its clicked task; the file itself is written and
// read by the document (docs/file-commands.md).
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <vector>

class CQuivaneDoc;
class CTask;
class CWnd;

inline constexpr UINT kExportTasksCommand = 146; // File / Export / Selected Tasks to QVS file...
inline constexpr UINT kImportTasksCommand = 147; // File / Import / Tasks from QVS file...

inline constexpr char kExportTasksTitle[] = "Export Tasks";
inline constexpr char kImportTasksTitle[] = "Import Tasks";
inline constexpr char kTaskFileFilter[] =
    "Quivane Source Files (*.qvs)|*.qvs|All Files (*.*)|*.*||";
inline constexpr char kExportFileName[] = "Export.qvs";
inline constexpr char kTasksExportedMessage[] = "Tasks Exported Successfully!";
inline constexpr char kTasksImportedMessage[] = "Tasks Imported Successfully!";
inline constexpr char kNoTasksImportedMessage[] =
    "No tasks were imported: the file holds no tasks.";
// Added to the import's end message, one line per imported name too long for a build.
inline constexpr char kImportedNamesTooLongMessage[] =
    "\n\nA build cannot take these names (at most 255 bytes); rename the tasks:";
// How much of each such name the message shows.
inline constexpr int kShownNameBytes = 40;

// What the export or import dialog is asked to show.
struct TaskFileDialogRequest
{
    BOOL Open = FALSE; // an open-file dialog (import), else a save-file dialog
    CString Title;
    CString Filter;
    DWORD Flags = 0;
    CString InitialFolder;
    CString FileName;
};

// Shows the dialog; TRUE with the chosen path, FALSE when cancelled.
using TaskFileChooser = BOOL (*)(const TaskFileDialogRequest& request, CWnd* owner, CString& path);

class CTaskExchange
{
public:
    // The requests, starting in "Settings\Directories" "InitialExportDirectory"
    // (or "InitialImportDirectory"), else the documents folder.
    static TaskFileDialogRequest MakeExportRequest(CQuivaneDoc& document);
    static TaskFileDialogRequest MakeImportRequest(CQuivaneDoc& document);
    // The system's file dialog for the request.
    static BOOL RunFileDialog(const TaskFileDialogRequest& request, CWnd* owner, CString& path);

    // Export: the dialog, then the document's export of the selected tasks
    // (those under a selected task left out), each with its subtree; the
    // views are refreshed either way and a success is announced. Without a
    // selected task of the show there is nothing to export: FALSE, no dialog.
    static BOOL ExportTasks(CQuivaneDoc& document, const std::vector<const CTask*>& selected,
                            CWnd* owner, TaskFileChooser chooser = RunFileDialog);
    // Import: the dialog, then the document's import under the clicked task
    // (the top of the show for null or a task no longer in it).
    static BOOL ImportTasks(CQuivaneDoc& document, CTask* clickedTask, CWnd* owner,
                            TaskFileChooser chooser = RunFileDialog);
};
