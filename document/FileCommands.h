// What the show document's file commands show and store: their message
// texts and captions, the files beside a source file, the Save As dialog's
// request, and the check that tells a source file that cannot be opened from
// one that is not XML (docs/file-commands.md).
#pragma once

#include "framework/app/WinApp.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <windows.h>

#include <commdlg.h>

#include <memory>
#include <vector>

class COXXmlParser;
class CWnd;

// Captions of the file commands' message boxes.
inline constexpr char kFileErrorCaption[] = "Unknown File Error"; // open, save, save as
inline constexpr char kExchangeErrorCaption[] = "Error";          // export, import
inline constexpr char kQuivaneCaption[] = "Quivane";              // questions, notes

// The deepest task a show file can hold: each task level nests one element,
// and its commands and their texts three more under the root, "Show" and
// "Tasks", within the XML parser's nesting cap.
inline constexpr int kMaxTaskTreeDepth = 994;
inline constexpr char kTaskTreeTooDeepFormat[] =
    "The show was not saved: its task tree is nested %d levels deep, and a show file holds at "
    "most %d levels. Move the deepest tasks up and save again.";
class CTask;
// first and the siblings after it, in order.
std::vector<const CTask*> SiblingChain(const CTask* first);
// Levels of the task tree from first and its siblings: 1 for tasks without children.
int TaskTreeDepth(const CTask* first);
// Levels of the subtrees of tops: 1 for tasks without children.
int TaskTreeDepth(const std::vector<const CTask*>& tops);
// The level a task stands at: 1 for a top-level task, 0 for none (the top of the show).
int TaskLevel(const CTask* task);
// An indent, paste or import is refused before it nests tasks past kMaxTaskTreeDepth.
inline constexpr char kTasksTooDeepFormat[] =
    "The tasks were not placed there: they would nest the task tree %d levels deep, and a show "
    "file holds at most %d levels.";
// kTasksTooDeepFormat filled in for depth, or empty when depth is within the cap.
CString TasksTooDeepText(int depth);
// "%s" is the compiled show's path; the reason it stayed follows.
inline constexpr char kStaleCompiledShowFormat[] =
    "The show was saved, but the compiled show \"%s\" beside it could not be replaced or "
    "removed: it is out of date. Do not upload it; check the syntax again to write it anew.";
inline constexpr char kBackupFailedMessage[] = "Failed to save backup file";
inline constexpr char kOutdatedFormatMessage[] =
    "This file was previously stored in an outdated pre-release binary format.  Press OK to "
    "convert to the text-based format used by the release version of Quivane.\n\nNOTE: This "
    "process will NOT automatically overwrite your binary file, it will prompt you to save the "
    "converted file to a new name if you desire.";
inline constexpr char kImportFailedMessage[] = "Could not read import file.";
// An import whose file stores other options than the show: "%s" is the path,
// then one kImportOptionLineFormat line per option.
inline constexpr char kImportOptionsQuestionFormat[] =
    "\"%s\" stores other show options than this show:\n\n%s\n"
    "Yes: take the file's options (the next Synchronize uses the file's server).\n"
    "No: keep this show's options. The tasks are imported either way.";
// The option, this show's value, the file's.
inline constexpr char kImportOptionLineFormat[] = "%s: this show %s, the file %s\n";
// The end message's lines, one group after another.
inline constexpr char kImportOptionsChangedLead[] = "Options taken from the file:\n";
inline constexpr char kImportOptionChangeFormat[] = "%s changed from %s to %s.\n";
inline constexpr char kImportRepeatedTasksLead[] =
    "The show already had tasks of these names, and now holds each twice: ";
inline constexpr char kImportRepeatedAliasesLead[] =
    "The show already had these aliases, and keeps its own definitions of them: ";
// "%s" is the path, then the first name as the program shows it.
inline constexpr char kUtf8NamesFormat[] =
    "\"%s\" holds task names written in UTF-8, such as \"%s\" as shown here. Quivane shows "
    "names in the system's code page, so these look garbled; they are kept exactly as they are "
    "when the show is saved.";

// The hourglass while a file is worked on, when there is an application.
class FileWaitCursor
{
public:
    FileWaitCursor() : m_app(AfxGetApp())
    {
        if (m_app != nullptr)
            m_app->DoWaitCursor(1);
    }
    ~FileWaitCursor()
    {
        if (m_app != nullptr)
            m_app->DoWaitCursor(-1);
    }
    FileWaitCursor(const FileWaitCursor&) = delete;
    FileWaitCursor& operator=(const FileWaitCursor&) = delete;

private:
    CWinApp* m_app;
};
// The save question is "Save changes to " + name + "?".
inline constexpr char kSaveChangesPrefix[] = "Save changes to ";
inline constexpr char kSaveChangesSuffix[] = "?";
// The status of a close asked for while the UI thread waits for the show's
// build to end: the close under way goes on after the wait; another waits
// for the user to ask again.
inline constexpr char kClosesOnceBuildEndsStatus[] = "The show closes once its build has ended.";
inline constexpr char kCloseRefusedWhileBuildEndsStatus[] =
    "The show cannot close while its build is ending; close it again in a few seconds.";
// A title "Show - Rehearsal" names the show "Show" in the save question.
inline constexpr char kTitlePartSeparator[] = " - ";
// "%s" is the path, then what the system says about it.
inline constexpr char kCannotOpenFileFormat[] = "Could not open \"%s\".\n\n%s";
// File/Save of a show whose file another program (or another copy of
// Quivane) wrote since the show read it; "%s" is the path.
inline constexpr char kSourceChangedFormat[] =
    "\"%s\" was changed by another program since this show read it.\n\n"
    "Yes: overwrite it with this show.\nNo: keep the file as it is and save nothing (Save As "
    "keeps both).";
// Tasks are relinked by an import only once no build is running.
// Import Tasks asked for while the UI thread waits for a worker of the show,
// or while the show closes, imports nothing.
inline constexpr char kImportRefusedDuringWaitStatus[] =
    "Quivane is waiting for the show's build to end; import the tasks again in a few seconds.";
inline constexpr char kImportRefusedWhileClosingStatus[] =
    "The show is closing; no tasks were imported.";
inline constexpr char kImportWhileBuildingMessage[] =
    "The build could not be stopped, so no tasks were imported. Import them when the build has "
    "ended.";

// Show/Local Media Storage... of the child frame's menu.
inline constexpr UINT kLocalMediaStorageCommand = 32908;

// Files beside a source file.
inline constexpr char kBackupSuffix[] = ".bak";
inline constexpr char kSourceFileExtension[] = ".qvs";

// The Save As dialog.
inline constexpr char kSaveAsDefaultExtension[] = "qvs";
inline constexpr char kSaveAsFilter[] = "Quivane Source File (*.qvs)|*.qvs||";
inline constexpr DWORD kSaveAsFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING;
// The folder of the last Save As, where the next show never saved starts.
inline constexpr char kDirectoriesSection[] = "Settings\\Directories";
inline constexpr char kInitialSaveAsDirectoryEntry[] = "InitialSaveAsDirectory";

// Loading applies the stored dock state this many times in a row: each pass
// lets the bars settle into the sizes the next one gives them.
inline constexpr int kDockLayoutPasses = 4;
// A loaded show counts as not yet checked: CheckTime before ChangeTime.
inline constexpr LONGLONG kLoadedCheckTime = 1;
inline constexpr LONGLONG kLoadedChangeTime = 2;

// What the Save As dialog is asked to show.
struct SaveAsDialogRequest
{
    CString DefaultExtension;
    CString FileName;
    // "Name|*.ext||" pairs of description and pattern.
    CString Filter;
    DWORD Flags = 0;
    CString InitialFolder;
};

// The system's Save As dialog for the request, owned by owner. TRUE with the
// chosen path; FALSE when the user cancelled. The editor's host calls it.
BOOL RunSaveAsFileDialog(const SaveAsDialogRequest& request, CWnd* owner, CString& path);

enum class SourceFileKind
{
    Unopenable, // missing, locked by another program, no access
    Xml,        // a ".qvs" source file
    NotXml,     // anything else: the outdated binary format, or damage
    DamagedXml, // starts like XML but does not parse: never an outdated source
    NotASource, // recognised as something else: empty, blanks, a compiled show, UTF-16
};

struct SourceFileCheck
{
    SourceFileKind Kind = SourceFileKind::Unopenable;
    // The system's error code when the file cannot be opened.
    DWORD Error = 0;
    // For DamagedXml: the parser's message, with its line and column.
    CString ParseError;
    // For NotASource: what the file is, naming it.
    CString Cause;
    // For Xml: the parse that recognised the file, whose tree the reader takes
    // instead of parsing the file a second time.
    std::shared_ptr<COXXmlParser> Parsed;
};

// Opens the file for reading as the readers do (for themselves alone), then
// recognises it; a file that cannot be opened is never taken for one that is
// not XML.
SourceFileCheck CheckSourceFile(const CString& path);
BOOL IsMissingFileError(DWORD error);
// kCannotOpenFileFormat filled in for the path and the error.
CString CannotOpenFileText(const CString& path, DWORD error);

// The folder of a path, without its last backslash; empty without one.
CString FolderOfPath(const CString& path);
// The title with ".qvs" appended unless it already ends so (any letter case).
CString ProposedSaveAsName(const CString& title);
// The name the save question gives the show: the title up to its first
// " - " when that part is not empty, else the whole title.
CString ShowNameOfTitle(const CString& title);
