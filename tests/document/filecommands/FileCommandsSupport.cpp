/*
 * Lets file commands run against real files in a scratch folder while every question they would
 * ask the user is answered from a script. The fixture installs its host before it creates a
 * document, so boxes, dialogs and layout calls land in the host, which answers them and notes most
 * of them as text in one ordered event list. A document's writes go through file operations that
 * can be told to fail at one chosen step. Helpers build a small show, describe its tree as a
 * string and lock a file against other opens.
 */
#include "FileCommandsSupport.h"

#include "document/Command.h"
#include "document/Task.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <windows.h>

namespace {

// The application of the tests: its profile is a registry key of their own,
// and a framework message box (which no file command should show) is recorded.
class FileCommandsApp : public CRecordingApp
{
public:
    FileCommandsApp() { SetRegistryKey("Quivane File Command Tests"); }
};

FileCommandsApp g_app;

// The type also carries icon bits, so it is masked first: MB_YESNO | MB_ICONQUESTION is 0x24, and
// 0x24 & 0x0F leaves 4, "yes/no".
std::string ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
        return "yes/no";
    case MB_OK:
        return "ok";
    default:
        return "other";
    }
}

std::string IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
        return "stop";
    case MB_ICONEXCLAMATION:
        return "exclamation";
    case MB_ICONQUESTION:
        return "question";
    case MB_ICONINFORMATION:
        return "information";
    case 0:
        return "none";
    default:
        return "other";
    }
}

// Works on a folder that doesn't exist too: the search fails and the last two calls do nothing, so
// SetUp can call it unconditionally.
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Following these entries would recurse into the same folder or climb into its parent.
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            // DeleteFileA refuses read-only files, which a test may leave behind. The directory
            // test below still works, as it reads the attributes found earlier.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        // The search handle is closed before the folder is removed, since an open one can keep the
        // directory in place.
        FindClose(search);
    }
    SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(folder.c_str());
}

void AddTaskWithCommands(CQuivaneDoc& document, CTask* parent, const char* name,
                         std::vector<std::pair<const char*, const char*>> commands)
{
    CTask* task = AddTask(document, parent, name);
    for (const auto& [time, text] : commands)
        AddCommand(*task, time, text);
}

} // namespace

// The step is compared first, so a chosen failure returns FALSE without touching the disk; Write,
// Flush and Replace do the same.
BOOL FailingFileOperations::Open(const CString& path)
{
    return m_step != FailingStep::Open && DiskFileOperations::Open(path);
}

BOOL FailingFileOperations::Write(const char* data, std::size_t length)
{
    return m_step != FailingStep::Write && DiskFileOperations::Write(data, length);
}

BOOL FailingFileOperations::Flush()
{
    return m_step != FailingStep::Flush && DiskFileOperations::Flush();
}

BOOL FailingFileOperations::Close()
{
    // Unlike the other steps, the real close runs even when failure is chosen; otherwise the file
    // would stay open and block later deletion.
    const BOOL closed = DiskFileOperations::Close();
    return m_step != FailingStep::Close && closed;
}

BOOL FailingFileOperations::Replace(const CString& source, const CString& target)
{
    return m_step != FailingStep::Replace && DiskFileOperations::Replace(source, target);
}

std::unique_ptr<SourceFileOperations> TestDocument::CreateFileOperations()
{
    return std::make_unique<FailingFileOperations>(FailAt);
}

// Tells whether the command's handler stands in the document's own message map. Passing handler
// info makes OnCmdMsg report the handler instead of running it. Entries are compared by address,
// so a handler inherited from a base class map gives FALSE even for the same command.
BOOL TestDocument::RoutesHere(UINT command)
{
    AFX_CMDHANDLERINFO handler = {};
    if (!OnCmdMsg(command, CN_COMMAND, nullptr, &handler) || handler.pTarget != this)
        return FALSE;
    for (const AFX_MSGMAP_ENTRY* entry = GetThisMessageMap()->lpEntries; entry->pfn != nullptr;
         ++entry) {
        if (entry == handler.pEntry)
            return TRUE;
    }
    return FALSE;
}

// Scripted answers are used up in order. Once they run out, a yes/no box gets IDNO and any other
// box IDOK.
int FileCommandHost::ShowMessageBox(CQuivaneDoc&, const CString& text, const CString& caption,
                                    UINT type)
{
    Events.push_back(Box(caption, ButtonsOf(type).c_str(), IconOf(type).c_str(), text.Str()));
    if (!Answers.empty()) {
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

void FileCommandHost::ShowFileMessage(CQuivaneDoc& document, const CString& text)
{
    LayoutHost::ShowFileMessage(document, text);
    Events.push_back("reader: " + text.Str());
}

// An empty queue and an empty entry both mean cancel, leaving path alone, but the entry uses up a
// turn: with {none, "a"} the first call cancels and the second returns "a".
BOOL FileCommandHost::AskSaveAsPath(CQuivaneDoc&, const SaveAsDialogRequest& request, CString& path)
{
    Events.push_back("save as");
    SaveAsRequests.push_back(request);
    if (SaveAsAnswers.empty() || !SaveAsAnswers.front()) {
        if (!SaveAsAnswers.empty())
            SaveAsAnswers.pop_front();
        return FALSE;
    }
    path = SaveAsAnswers.front()->c_str();
    SaveAsAnswers.pop_front();
    return TRUE;
}

CString FileCommandHost::GetDocumentsFolder(CQuivaneDoc&)
{
    return DocumentsFolder;
}

BOOL FileCommandHost::AskLocalMediaStorage(CQuivaneDoc&, CString& folder)
{
    Events.push_back("local media");
    // Kept before folder is overwritten, so a test can check what was offered. The answer isn't
    // consumed and serves later calls too.
    LocalMediaShown = folder.Str();
    if (!LocalMediaAnswer)
        return FALSE;
    folder = LocalMediaAnswer->c_str();
    return TRUE;
}

BOOL FileCommandHost::EndCellEdit(CQuivaneDoc&)
{
    ++CellEditsEnded;
    return !RefusesCellEdit;
}

// The cast here and in the three methods below is unchecked, so tests must put only TestWaveCurve
// objects in the document.
BOOL FileCommandHost::IsWaveCurveModified(CObject& curve)
{
    return static_cast<TestWaveCurve&>(curve).Modified;
}

CString FileCommandHost::GetWaveCurveFileName(CObject& curve)
{
    return static_cast<TestWaveCurve&>(curve).FileName;
}

BOOL FileCommandHost::SaveWaveCurve(CQuivaneDoc&, CObject& curve)
{
    auto& wave = static_cast<TestWaveCurve&>(curve);
    // Counts attempts, failed ones included; a failed save leaves the curve modified.
    ++wave.Saves;
    if (wave.SaveSucceeds)
        wave.Modified = FALSE;
    return wave.SaveSucceeds;
}

void FileCommandHost::SetWaveCurveUnmodified(CObject& curve)
{
    static_cast<TestWaveCurve&>(curve).Modified = FALSE;
}

void FileCommandHost::ApplyDockLayout(CQuivaneDoc&, const CObject& dockState, const int* sizes)
{
    // A state of another type is logged as -1 bars. Only the first and last sizes are logged, so
    // the array needs at least twelve.
    const auto* state = dynamic_cast<const TestDockState*>(&dockState);
    Events.push_back("dock layout " + std::to_string(state != nullptr ? state->Bars : -1) + " " +
                     std::to_string(sizes[0]) + ".." + std::to_string(sizes[11]));
}

void FileCommandHost::ApplySplitterSizes(CQuivaneDoc&, const int* sizes)
{
    Events.push_back("splitter " + std::to_string(sizes[0]) + "," + std::to_string(sizes[1]) + "," +
                     std::to_string(sizes[2]) + "," + std::to_string(sizes[3]));
}

void FileCommandHost::ApplyFrameWindowPlacement(CQuivaneDoc&, const WINDOWPLACEMENT& placement)
{
    Events.push_back("placement " + std::to_string(placement.rcNormalPosition.left) + "," +
                     std::to_string(placement.rcNormalPosition.top));
}

// Swapping empties the list, so each call returns only what happened since the previous one.
std::vector<std::string> FileCommandHost::TakeEvents()
{
    std::vector<std::string> events;
    events.swap(Events);
    return events;
}

// Box("Show", "ok", "stop", "Disk full") gives "[Show|ok|stop] Disk full", the same form
// ShowMessageBox records.
std::string Box(const char* caption, const char* buttons, const char* icon, const std::string& text)
{
    return std::string("[") + caption + "|" + buttons + "|" + icon + "] " + text;
}

std::string ErrorBox(const char* caption, const std::string& text)
{
    return Box(caption, "ok", "stop", text);
}

void FileCommandsFixture::SetUp()
{
    DocumentHost::Install(&Host);
    g_app.TakeMessages();
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterized tests have slashes in their names, which would act as path separators:
    // "Saves/All-Works/0" becomes "Saves-All-Works-0".
    for (char& c : name)
        if (c == '/')
            c = '-';
    Folder =
        std::string(temporary) + "qvfile-" + std::to_string(GetCurrentProcessId()) + "-" + name;
    RemoveTree(Folder);
    CreateDirectoryA(Folder.c_str(), nullptr);
    // The profile outlives the process, so a folder remembered by an earlier test is cleared.
    AfxGetApp()->WriteProfileString(kDirectoriesSection, kInitialSaveAsDirectoryEntry, "");
    Document = NewDocument();
}

void FileCommandsFixture::TearDown()
{
    // The document goes first, while the host is still installed, and any box its destruction
    // raises is still caught by the check below.
    Document.reset();
    RemoveTree(Folder);
    EXPECT_TRUE(g_app.TakeMessages().empty()) << "a framework message box was shown";
    DocumentHost::Install(nullptr);
}

std::unique_ptr<TestDocument> FileCommandsFixture::NewDocument() const
{
    auto document = std::make_unique<TestDocument>();
    // The unique_ptr owns the document; with auto-delete on, closing it would delete it a second
    // time.
    document->m_bAutoDelete = FALSE;
    return document;
}

CString FileCommandsFixture::PathOf(const std::string& name) const
{
    return CString((Folder + "\\" + name).c_str());
}

void FileCommandsFixture::FillShow(CQuivaneDoc& document) const
{
    AddTaskWithCommands(document, nullptr, "A", {{"00:00:00:01", "START VIDEO:1"}});
    // Expects an empty document, where the first task is the A just added.
    CTask* a = document.FirstTask;
    AddTaskWithCommands(document, a, "A1", {{"00:00:01:00", "STOP VIDEO:1"}});
    AddTaskWithCommands(document, a, "A2", {});
    AddTaskWithCommands(document, nullptr, "B", {{"00:00:02:00", "SET VAR:1 = 2"}});
    AddTaskWithCommands(document, nullptr, "C", {});
    document.LocalMediaStorage = "D:\\Media";
}

// One dot per level of depth: A followed by its child A1 reads "A .A1".
std::string FileCommandsFixture::Outline(const CQuivaneDoc& document)
{
    std::string outline;
    for (const CTask* task = document.FirstTask; task != nullptr;
         task = document.GetNextTask(task)) {
        int depth = 0;
        for (const CTask* up = task->Parent; up != nullptr; up = up->Parent)
            ++depth;
        if (!outline.empty())
            outline += " ";
        outline += std::string(static_cast<std::size_t>(depth), '.') + task->Name.Str();
    }
    return outline;
}

// Gives the document the path, folder and stamp of an opened file without reading its contents.
// The stamp comes from the disk now, so write the file first.
void FileCommandsFixture::OpenAt(CQuivaneDoc& document, const CString& path) const
{
    document.SetPathName(path, FALSE);
    document.SourceFolder = FolderOfPath(path);
    document.SourceStamp = ReadFileStamp(path);
    document.MarkModified(FALSE, FALSE);
}

FixtureTask BinaryTask(const char* name, std::vector<FixtureTask> children,
                       std::vector<FixtureCommand> commands)
{
    FixtureTask task;
    task.Name = name;
    task.Children = std::move(children);
    task.Commands = std::move(commands);
    return task;
}

// True for folders as well as files.
BOOL FileExists(const CString& path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Share mode 0 makes other opens fail while this one lives. The file must exist and not be open
// elsewhere in conflict, so check IsHeld before relying on the lock.
ExclusiveLock::ExclusiveLock(const CString& path)
    : m_handle(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

ExclusiveLock::~ExclusiveLock()
{
    if (IsHeld())
        CloseHandle(m_handle);
}

bool ExclusiveLock::IsHeld() const
{
    return m_handle != INVALID_HANDLE_VALUE;
}
