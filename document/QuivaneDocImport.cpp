// File/Import/Tasks from QVS file: the file is read into a tree of its own
// and linked only when the whole of it was read. Nothing of the show changes
// that the user is not told of: the file's server and other options are
// taken only when the user says so, and the end message names what changed
// and what the show already had (docs/file-commands.md).
#include "document/QuivaneDoc.h"

#include "document/FileCommands.h"
#include "document/IncomingFile.h"
#include "document/Task.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The show's stored options as a source file holds them. The layout ones go
// with them so that an import never replaces the show's own: the file's
// layout is not applied at an import, and a later open would show it.
struct ShowOptionValues
{
    CString LocalMediaStorage;
    CString DyrnetIPAddress;
    CString DyrnetPort;
    std::vector<CString> AddressList;
    std::unique_ptr<CObject> DockState;
    int FrameDockSizes[kFrameDockSizeCount] = {};
    BOOL FrameDockSizesValid = FALSE;
    int SplitterSizes[kSplitterSizeCount] = {};
    BOOL SplitterSizesValid = FALSE;
    WINDOWPLACEMENT FrameWndPlacement = {};
    BOOL FrameWndPlacementValid = FALSE;
    double Version = 0.0;
};

namespace {

// The options an import asks about, as the question and the end message name them.
struct AskedOption
{
    const char* Label;
    CString (*Value)(const ShowOptionValues& values);
};

CString JoinedAddressList(const ShowOptionValues& values)
{
    CString joined;
    for (const CString& address : values.AddressList)
        joined += (joined.IsEmpty() ? "" : ", ") + address;
    return joined;
}

const AskedOption kAskedOptions[] = {
    {"Server address", [](const ShowOptionValues& v) { return v.DyrnetIPAddress; }},
    {"Server port", [](const ShowOptionValues& v) { return v.DyrnetPort; }},
    {"Recent server addresses", JoinedAddressList},
    {"Local media storage", [](const ShowOptionValues& v) { return v.LocalMediaStorage; }},
};

CString Shown(const CString& value)
{
    return value.IsEmpty() ? CString("(none)") : "\"" + value + "\"";
}

// Moves the show's options out, leaving the defaults a file's options are read over.
ShowOptionValues TakeOptions(CQuivaneDoc& document)
{
    ShowOptionValues values;
    values.LocalMediaStorage = document.LocalMediaStorage;
    values.DyrnetIPAddress = document.DyrnetIPAddress;
    values.DyrnetPort = document.DyrnetPort;
    for (POSITION pos = document.DyrnetIPAddressMRU.GetHeadPosition(); pos != nullptr;)
        values.AddressList.push_back(document.DyrnetIPAddressMRU.GetNext(pos));
    document.DyrnetIPAddressMRU.RemoveAll();
    values.DockState = std::move(document.DockState);
    std::copy(std::begin(document.FrameDockSizes), std::end(document.FrameDockSizes),
              values.FrameDockSizes);
    values.FrameDockSizesValid = document.FrameDockSizesValid;
    std::copy(std::begin(document.SplitterSizes), std::end(document.SplitterSizes),
              values.SplitterSizes);
    values.SplitterSizesValid = document.SplitterSizesValid;
    values.FrameWndPlacement = document.FrameWndPlacement;
    values.FrameWndPlacementValid = document.FrameWndPlacementValid;
    values.Version = document.Version;
    return values;
}

void PutAskedOptions(CQuivaneDoc& document, const ShowOptionValues& values)
{
    document.LocalMediaStorage = values.LocalMediaStorage;
    document.DyrnetIPAddress = values.DyrnetIPAddress;
    document.DyrnetPort = values.DyrnetPort;
    document.DyrnetIPAddressMRU.RemoveAll();
    for (const CString& address : values.AddressList)
        document.DyrnetIPAddressMRU.AddTail(address);
}

// Everything back as the show had it: the asked options and the layout.
void PutOptions(CQuivaneDoc& document, ShowOptionValues& values)
{
    PutAskedOptions(document, values);
    document.DockState = std::move(values.DockState);
    std::copy(std::begin(values.FrameDockSizes), std::end(values.FrameDockSizes),
              document.FrameDockSizes);
    document.FrameDockSizesValid = values.FrameDockSizesValid;
    std::copy(std::begin(values.SplitterSizes), std::end(values.SplitterSizes),
              document.SplitterSizes);
    document.SplitterSizesValid = values.SplitterSizesValid;
    document.FrameWndPlacement = values.FrameWndPlacement;
    document.FrameWndPlacementValid = values.FrameWndPlacementValid;
    document.Version = values.Version;
}

// One line per asked option that differs: label, then the two values in the
// form the format gives ("%s: %s ... %s").
CString DifferingOptions(const ShowOptionValues& show, const ShowOptionValues& file,
                         const char* format)
{
    CString lines;
    for (const AskedOption& option : kAskedOptions) {
        const CString ours = option.Value(show);
        const CString theirs = option.Value(file);
        if (ours == theirs)
            continue;
        CString line;
        line.Format(format, option.Label, Shown(ours).GetString(), Shown(theirs).GetString());
        lines += line;
    }
    return lines;
}

// The first task in pre-order from first (and its siblings) whose name a show
// file could not store.
const CTask* FirstUnstorableTask(const CTask* first)
{
    return FindTask(first, [](const CTask* task) { return !IsStorableTaskName(task->Name); });
}

std::set<std::string> TaskNames(const CTask* first)
{
    std::set<std::string> names;
    FindTask(first, [&names](const CTask* task) {
        names.insert(task->Name.Str());
        return false;
    });
    return names;
}

// Names quoted and joined by commas, in the order given.
CString QuotedList(const std::vector<CString>& names)
{
    CString list;
    for (const CString& name : names)
        list += (list.IsEmpty() ? "\"" : ", \"") + name + "\"";
    return list;
}

} // namespace

BOOL CQuivaneDoc::ImportTasks(CTask* parent, const CString& path)
{
    if (RefuseTaskImport())
        return FALSE;
    if (parent != nullptr && !ContainsTask(parent))
        return FALSE;
    if (!StopCompileThread()) {
        ShowFileMessageBox(kImportWhileBuildingMessage, kExchangeErrorCaption, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    ImportedTaskCount = 0;
    ImportNotes.clear();
    const CAliasList showAliases = CopyAliases();
    ShowOptionValues show = TakeOptions(*this);
    CTask* first = nullptr;
    BOOL deriveAliases = FALSE;
    const BOOL read = ReadImportFile(path, first, deriveAliases);
    // The file's options are only looked at: the show keeps its own until
    // the user takes the file's.
    ShowOptionValues file = TakeOptions(*this);
    const CAliasList fileAliases = CopyAliases();
    PutOptions(*this, show);
    ReplaceAliases(showAliases);
    if (!read || !AcceptImportedTasks(parent, first)) {
        DeleteTaskChain(first);
        return FALSE;
    }
    TakeImportedOptions(show, file, path);
    NoteRepeatedNames(first, fileAliases);
    // Marked before the tasks are linked: the precompile reports through the
    // host, and a report that fails must not leave the import unmarked.
    MarkModified(TRUE, TRUE);
    for (const CTask* task = first; task != nullptr; task = task->NextSibling)
        ++ImportedTaskCount;
    AddMissingAliases(fileAliases);
    LinkImportedTasks(parent, first);
    // A file stores no alias of a protected task's line: it is found again there.
    if (deriveAliases || ProtectedLineAliasNames().GetCount() > 0)
        PrecompileCommands();
    NoteUnshowableNames(path, first);
    return TRUE;
}

// The file's aliases are read over an empty list, so those the show already
// has are seen with the file's roots.
BOOL CQuivaneDoc::ReadImportFile(const CString& path, CTask*& first, BOOL& deriveAliases)
{
    ReplaceAliases(CAliasList());
    IncomingFileFailure failure;
    BOOL read = FALSE;
    {
        FileWaitCursor wait;
        read = ReadTaskFile(path, first, deriveAliases, failure);
    }
    if (!read)
        ShowFileMessageBox(failure.Text(kImportFailedMessage), kExchangeErrorCaption,
                           MB_OK | MB_ICONSTOP);
    return read;
}

// An import that would leave the show unsavable is refused with its reason.
BOOL CQuivaneDoc::AcceptImportedTasks(CTask* parent, CTask* first)
{
    if (const CTask* unstorable = FirstUnstorableTask(first)) {
        CString message;
        message.Format(kUnstorableTaskNameMessage, unstorable->Name.GetString());
        ShowFileMessageBox(message, kExchangeErrorCaption, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    const CString tooDeep = TasksTooDeepText(TaskLevel(parent) + TaskTreeDepth(first));
    if (!tooDeep.IsEmpty()) {
        ShowFileMessageBox(tooDeep, kExchangeErrorCaption, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

// Another server in the file would make the next Synchronize talk to it:
// asked, and what changed is named in the end message.
void CQuivaneDoc::TakeImportedOptions(const ShowOptionValues& show, const ShowOptionValues& file,
                                      const CString& path)
{
    const CString differing = DifferingOptions(show, file, kImportOptionLineFormat);
    if (differing.IsEmpty())
        return;
    CString question;
    question.Format(kImportOptionsQuestionFormat, path.GetString(), differing.GetString());
    if (ShowFileMessageBox(question, kQuivaneCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    PutAskedOptions(*this, file);
    ImportNotes.push_back(kImportOptionsChangedLead +
                          DifferingOptions(show, file, kImportOptionChangeFormat));
}

// Task names and aliases the show already had are named: the show then
// holds two tasks of one name, and the show's own alias definitions stand.
void CQuivaneDoc::NoteRepeatedNames(const CTask* first, const CAliasList& fileAliases)
{
    const std::set<std::string> showNames = TaskNames(FirstTask);
    std::vector<CString> repeated;
    for (const std::string& name : TaskNames(first))
        if (showNames.count(name) != 0)
            repeated.emplace_back(name.c_str());
    if (!repeated.empty())
        ImportNotes.push_back(kImportRepeatedTasksLead + QuotedList(repeated) + ".");
    std::vector<CString> aliases;
    for (int i = 0; i < fileAliases.GetCount(); ++i) {
        CString root;
        if (LookupAlias(fileAliases.GetAt(i).Name, root))
            aliases.push_back(fileAliases.GetAt(i).Name);
    }
    if (!aliases.empty())
        ImportNotes.push_back(kImportRepeatedAliasesLead + QuotedList(aliases) + ".");
}

void CQuivaneDoc::AddMissingAliases(const CAliasList& fileAliases)
{
    for (int i = 0; i < fileAliases.GetCount(); ++i) {
        const CAliasList::Entry& alias = fileAliases.GetAt(i);
        SetAlias(alias.Name, alias.Root);
    }
}
