/*
 * Takes the export and import of tasks from the choice of a file to the closing message. Each
 * command builds a dialog request, hands it to the chooser and calls the document with the path
 * only when the chooser returned TRUE. Once the chooser has run, the views are refreshed whether
 * or not the command succeeded, and a success is announced. Import also records the show's tasks
 * beforehand, because its end message finds the new ones by comparison.
 */
#include "editor/TaskExchange.h"

#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/RegistrySettings.h"
#include "framework/app/WinApp.h"
#include "framework/dialogs/FileDialog.h"

#include <windows.h>

#include <commdlg.h>

#include <set>

namespace {

constexpr DWORD kExportFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr DWORD kImportFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST;

// An empty string counts as unset, so a missing application object and a blank entry both lead to
// the host's documents folder.
CString InitialFolder(CQuivaneDoc& document, const RegistryText& entry)
{
    CWinApp* app = AfxGetApp();
    const CString folder =
        app != nullptr ? app->GetProfileString(entry.Section, entry.Entry, entry.Default) : "";
    return folder.IsEmpty() ? document.Host().GetDocumentsFolder(document) : folder;
}

void Announce(CQuivaneDoc& document, const CString& text, const char* caption)
{
    document.Host().ShowMessageBox(document, text, caption, MB_OK | MB_ICONINFORMATION);
}

// The pointers serve only as identities for a later membership test; they are not followed through
// the set.
std::set<const CTask*> TasksOf(const CQuivaneDoc& document)
{
    std::set<const CTask*> tasks;
    for (CTask* task = document.GetFirstTask(); task != nullptr; task = document.GetNextTask(task))
        tasks.insert(task);
    return tasks;
}

// The headline, or that nothing came when the file held no task, then each
// note of the import (options taken, names the show already had) as a
// paragraph of its own, and the imported names a build would refuse.
CString ImportEndMessage(const CQuivaneDoc& document, const std::set<const CTask*>& before)
{
    CString message =
        document.ImportedTaskCount > 0 ? kTasksImportedMessage : kNoTasksImportedMessage;
    for (const CString& note : document.ImportNotes)
        message += "\n\n" + note;
    CString names;
    for (CTask* task = document.GetFirstTask(); task != nullptr;
         task = document.GetNextTask(task)) {
        // Tasks the show already had are skipped even when their names are too long. A name
        // exactly at the limit passes; a longer one is listed by its first 40 bytes and "...".
        if (before.count(task) != 0 || task->Name.GetLength() <= kMaxTaskNameBytes)
            continue;
        names += "\n" + task->Name.Left(kShownNameBytes) + "...";
    }
    if (!names.IsEmpty())
        message += kImportedNamesTooLongMessage + names;
    return message;
}

} // namespace

TaskFileDialogRequest CTaskExchange::MakeExportRequest(CQuivaneDoc& document)
{
    TaskFileDialogRequest request;
    request.Title = kExportTasksTitle;
    request.Filter = kTaskFileFilter;
    request.Flags = kExportFlags;
    request.InitialFolder = InitialFolder(document, registry::kInitialExportDirectory);
    request.FileName = kExportFileName;
    return request;
}

TaskFileDialogRequest CTaskExchange::MakeImportRequest(CQuivaneDoc& document)
{
    TaskFileDialogRequest request;
    request.Open = TRUE;
    request.Title = kImportTasksTitle;
    request.Filter = kTaskFileFilter;
    request.Flags = kImportFlags;
    request.InitialFolder = InitialFolder(document, registry::kInitialImportDirectory);
    return request;
}

BOOL CTaskExchange::RunFileDialog(const TaskFileDialogRequest& request, CWnd* owner, CString& path)
{
    // The dialog structure receives bare pointers into the request's strings, so the request must
    // stay alive and unchanged until DoModal returns. path is written only after IDOK.
    CFileDialog dialog(request.Open, nullptr,
                       request.FileName.IsEmpty() ? nullptr : request.FileName.GetString(),
                       request.Flags, request.Filter, owner);
    dialog.m_ofn.lpstrTitle = request.Title.GetString();
    if (!request.InitialFolder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = request.InitialFolder.GetString();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}

BOOL CTaskExchange::ExportTasks(CQuivaneDoc& document, const std::vector<const CTask*>& selected,
                                CWnd* owner, TaskFileChooser chooser)
{
    if (selected.empty())
        return FALSE;
    // A single pointer that is not in this show refuses the whole export, before any dialog
    // appears.
    for (const CTask* task : selected)
        if (!document.ContainsTask(task))
            return FALSE;
    CString path;
    const BOOL exported = chooser(MakeExportRequest(document), owner, path) &&
                          document.ExportTasks(selected, path);
    document.UpdateAllViews(nullptr, kHintSelection);
    if (exported)
        Announce(document, kTasksExportedMessage, kExportTasksTitle);
    return exported;
}

BOOL CTaskExchange::ImportTasks(CQuivaneDoc& document, CTask* clickedTask, CWnd* owner,
                                TaskFileChooser chooser)
{
    // Asked before the dialog, so that nobody picks a file for an import that is then refused.
    if (document.RefuseTaskImport())
        return FALSE;
    CTask* parent = document.ContainsTask(clickedTask) ? clickedTask : nullptr;
    CString path;
    // Must be taken before the import: a later snapshot would hold the new tasks too, and none of
    // their long names would be reported.
    const std::set<const CTask*> before = TasksOf(document);
    const BOOL imported =
        chooser(MakeImportRequest(document), owner, path) && document.ImportTasks(parent, path);
    document.UpdateAllViews(nullptr, kHintSelection);
    if (imported)
        Announce(document, ImportEndMessage(document, before), kImportTasksTitle);
    return imported;
}
