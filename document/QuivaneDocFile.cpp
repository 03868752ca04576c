// The document's file commands: open, File/Save with its backup, File/Save
// As, the save questions of a close, task export and import, and the local
// media folder (docs/file-commands.md).
//
// No failure loses the show or marks it saved: the writer replaces a file
// only once the new one is complete, and the show is marked unmodified only
// after a write that succeeded.
#include "document/QuivaneDoc.h"

#include "compiler/BuildPipeline.h"
#include "compiler/ShowImage.h"
#include "document/FileCommands.h"
#include "document/IncomingFile.h"
#include "document/SourceFileReader.h"
#include "document/SourceFileWriter.h"
#include "document/Task.h"
#include "document/xml/OXXmlParser.h"
#include "framework/app/WinApp.h"
#include "framework/core/HeldFile.h"
#include "framework/core/Time.h"
#include "framework/threads/SingleLock.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

CString ReadProfileText(const char* section, const char* entry)
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetProfileString(section, entry, "") : CString();
}

void WriteProfileText(const char* section, const char* entry, const CString& value)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(section, entry, value);
}

// The compiled show beside a source no longer matches it; a missing one is
// no error. The system's reason when it stays.
DWORD DeleteCompiledShowFile(const CString& sourcePath, bool waitForReaders = true)
{
    const CString compiled = CompiledShowFileName(sourcePath);
    if (waitForReaders ? DeleteFileWhenReleased(compiled) : ::DeleteFileA(compiled) != FALSE)
        return ERROR_SUCCESS;
    const DWORD error = ::GetLastError();
    return IsMissingFileError(error) ? ERROR_SUCCESS : error;
}

// A compiled copy that the show still holds is its current compile (an edit
// drops it), and a Synchronize uploads it without a new build: the file
// beside the source is then written again from it rather than deleted, so it
// is what the server runs. Without one, or when it cannot be written, the
// file goes as before; the reason when it stays.
DWORD KeepCurrentCompiledShowFile(CQuivaneDoc& document, const CString& sourcePath,
                                  bool waitForReaders)
{
    std::vector<BYTE> copy;
    if (!document.IsCompiling()) {
        CSingleLock lock(&document.CompiledCopyLock, TRUE);
        if (document.CompiledCopy != nullptr && document.CompiledLength > 0)
            copy.assign(document.CompiledCopy.get(),
                        document.CompiledCopy.get() + document.CompiledLength);
    }
    if (!copy.empty() && ShowImage::WriteBytesToFile(CompiledShowFileName(sourcePath), copy.data(),
                                                     static_cast<DWORD>(copy.size())) ==
                             ShowImage::WriteResult::Written)
        return ERROR_SUCCESS;
    return DeleteCompiledShowFile(sourcePath, waitForReaders);
}

BOOL SaveBackup(const CString& path)
{
    return CopyFileWhenReleased(path, path + kBackupSuffix);
}

// Closes a handle at the end of a scope.
class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE handle) : m_handle(handle) {}
    ~ScopedHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    BOOL IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Both readers open the file for themselves alone, so the probe does too: a
// file that another program keeps open cannot be read by either. One that
// is let go within the wait is read as any other.
BOOL ProbeForReading(const CString& path, DWORD& error)
{
    ScopedHandle file(
        OpenFileWhenReleased(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    error = file.IsValid() ? ERROR_SUCCESS : ::GetLastError();
    return file.IsValid();
}

// A read-only file, or one that another program keeps open without letting
// it be written or replaced, cannot be saved over: the save says so before
// it writes anything.
BOOL ProbeForReplacing(const CString& path, DWORD& error)
{
    ScopedHandle file(OpenFileWhenReleased(path, GENERIC_WRITE | DELETE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    error = file.IsValid() ? ERROR_SUCCESS : ::GetLastError();
    return file.IsValid();
}

// A file that is there but cannot be opened; a missing one is written anew.
BOOL IsUnwritable(const SourceFileCheck& check)
{
    return check.Kind == SourceFileKind::Unopenable && !IsMissingFileError(check.Error);
}

} // namespace

// The file's bytes, up to the largest show image and one more: whole is FALSE
// when the file is longer.
std::string ReadFileStart(const CString& path, bool& whole)
{
    std::string bytes;
    whole = false;
    ScopedHandle file(
        OpenFileWhenReleased(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    if (!file.IsValid())
        return bytes;
    bytes.resize(kShowImageCapacity + 1);
    DWORD read = 0;
    if (!::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        read = 0;
    bytes.resize(read);
    whole = read <= kShowImageCapacity;
    return bytes;
}

// A file that did not parse is told apart by its first bytes: empty, blank,
// a compiled show or UTF-16 text is said so; otherwise XML that is damaged,
// or no XML at all (for the outdated binary reader).
void RecogniseUnparsed(const CString& path, SourceFileCheck& check)
{
    bool whole = false;
    const std::string bytes = ReadFileStart(path, whole);
    const FileContentKind kind = RecogniseFileContent(bytes, whole);
    if (kind != FileContentKind::Other) {
        check.Kind = SourceFileKind::NotASource;
        check.Cause = NotASourceText(kind, path);
    } else {
        check.Kind = StartsLikeXml(bytes.data(), bytes.size()) ? SourceFileKind::DamagedXml
                                                               : SourceFileKind::NotXml;
    }
}

// A file that fails to parse is probed once more: one that another program
// took hold of meanwhile could not be opened, and is no outdated source.
SourceFileCheck CheckSourceFile(const CString& path)
{
    SourceFileCheck check;
    if (!ProbeForReading(path, check.Error))
        return check;
    check.Parsed = ParseSourceFile(path, check.ParseError);
    if (check.Parsed)
        check.Kind = SourceFileKind::Xml;
    else if (ProbeForReading(path, check.Error))
        RecogniseUnparsed(path, check);
    return check;
}

BOOL IsMissingFileError(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

CString CannotOpenFileText(const CString& path, DWORD error)
{
    char reason[512] = {};
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                         0, reason, sizeof(reason), nullptr);
    CString said = length > 0 ? CString(reason, static_cast<int>(length)) : CString();
    said.TrimRight();
    if (said.IsEmpty())
        said.Format("System error %lu.", static_cast<unsigned long>(error));
    CString text;
    text.Format(kCannotOpenFileFormat, path.GetString(), said.GetString());
    if (IsUnreachableName(path, error))
        text += CString("\n\n") + kUnreachableNameNote;
    return text;
}

CString FolderOfPath(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    return slash >= 0 ? path.Left(slash) : CString();
}

CString ProposedSaveAsName(const CString& title)
{
    const int extensionLength = static_cast<int>(sizeof(kSourceFileExtension)) - 1;
    CString ending = title.Right(extensionLength);
    ending.MakeLower();
    return ending == kSourceFileExtension ? title : title + kSourceFileExtension;
}

CString ShowNameOfTitle(const CString& title)
{
    const int separator = title.Find(kTitlePartSeparator);
    return separator > 0 ? title.Left(separator) : title;
}

std::unique_ptr<SourceFileOperations> CQuivaneDoc::CreateFileOperations()
{
    return std::make_unique<DiskFileOperations>();
}

int CQuivaneDoc::ShowFileMessageBox(const CString& text, const char* caption, UINT type)
{
    return Host().ShowMessageBox(*this, text, caption, type);
}

BOOL CQuivaneDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    DeleteContents();
    BOOL loaded = FALSE;
    {
        FileWaitCursor wait;
        loaded = LoadSourceFile(lpszPathName);
        UpdateAllViews(nullptr, kHintSelection);
    }
    FreeCompiledCopy();
    return loaded;
}

BOOL CQuivaneDoc::LoadSourceFile(const CString& path)
{
    CacheFrames();
    MarkModified(FALSE, FALSE);
    SourceFolder = FolderOfPath(path);
    // Taken before the read: a change made during it is asked about too.
    SourceStamp = ReadFileStamp(path);
    if (!ReadShowFile(path))
        return FALSE;
    MarkModified(FALSE, FALSE);
    CheckTime = kLoadedCheckTime;
    ChangeTime = kLoadedChangeTime;
    ApplyStoredLayout();
    return TRUE;
}

// Every way a show comes in (File/Open, the command line, the recent files)
// ends here: one message naming the file and the cause when it fails.
BOOL CQuivaneDoc::ReadShowFile(const CString& path)
{
    DeleteAllTasks();
    CTask* first = nullptr;
    BOOL deriveAliases = FALSE;
    IncomingFileFailure failure;
    const BOOL read = ReadTaskFile(path, first, deriveAliases, failure);
    if (!read) {
        DeleteTaskChain(first);
        ShowFileMessageBox(failure.Text(), kFileErrorCaption, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    FirstTask = first;
    TasksRelinked();
    // The file stores no alias of a protected task's line: it is found again there.
    if (deriveAliases || ProtectedLineAliasNames().GetCount() > 0)
        PrecompileCommands();
    NoteUnshowableNames(path, FirstTask);
    return TRUE;
}

BOOL CQuivaneDoc::ReportUnopenableSource(const CString& path, DWORD error)
{
    ShowFileMessageBox(CannotOpenFileText(path, error), kFileErrorCaption, MB_OK | MB_ICONSTOP);
    return FALSE;
}

// The one door of the open and the import: reads the file's tasks into a
// tree of their own, or says in failure why not; what a failed read left at
// first is the caller's.
BOOL CQuivaneDoc::ReadTaskFile(const CString& path, CTask*& first, BOOL& deriveAliases,
                               IncomingFileFailure& failure)
{
    first = nullptr;
    deriveAliases = FALSE;
    const SourceFileCheck check = CheckSourceFile(path);
    switch (check.Kind) {
    case SourceFileKind::Unopenable:
        failure.Cause = CannotOpenFileText(path, check.Error);
        return FALSE;
    case SourceFileKind::NotASource:
        failure.Cause = check.Cause;
        return FALSE;
    case SourceFileKind::DamagedXml:
        failure = DamagedXmlFailure(path, check.ParseError);
        return FALSE;
    case SourceFileKind::NotXml:
        return ReadBinaryTaskFile(path, first, failure);
    case SourceFileKind::Xml:
        break;
    }
    CSourceFileReader reader(*this, first);
    const BOOL read = reader.Read(*check.Parsed);
    deriveAliases = reader.DerivesAliases();
    if (!read)
        failure = ReaderFailure("", path, reader.Failure());
    return read;
}

// The parser's message names the place; a file that parses but is no show's
// has none.
IncomingFileFailure CQuivaneDoc::DamagedXmlFailure(const CString& path, const CString& parseError)
{
    if (parseError.IsEmpty()) {
        IncomingFileFailure failure;
        failure.Cause.Format(kNotAShowDocumentFormat, path.GetString());
        return failure;
    }
    return ReaderFailure(kCannotParseMessage, path, parseError);
}

// A file that the outdated reader does not take either is said to be neither
// kind of source: its word offsets mean nothing to the user.
BOOL CQuivaneDoc::ReadBinaryTaskFile(const CString& path, CTask*& first,
                                     IncomingFileFailure& failure)
{
    CString reason;
    switch (ReadBinarySourceTasks(path, first, reason)) {
    case BinarySourceResult::Read:
        return TRUE;
    case BinarySourceResult::CannotOpen:
        failure.Lead = kBinarySourceOpenMessage;
        failure.Cause.Format("\"%s\"", path.GetString());
        return FALSE;
    default:
        failure.Cause.Format(kUnrecognisedFileFormat, path.GetString());
        return FALSE;
    }
}

// The note goes once per file, naming one such name as it is shown.
void CQuivaneDoc::NoteUnshowableNames(const CString& path, const CTask* first)
{
    const CTask* named =
        ::FindTask(first, [](const CTask* task) { return IsUtf8BeyondAscii(task->Name.Str()); });
    if (named == nullptr)
        return;
    CString note;
    note.Format(kUtf8NamesFormat, path.GetString(), named->Name.GetString());
    ShowFileMessageBox(note, kQuivaneCaption, MB_OK | MB_ICONINFORMATION);
}

// A dock state without sizes, or sizes without a dock state, are not applied.
void CQuivaneDoc::ApplyStoredLayout()
{
    if (DockState && FrameDockSizesValid) {
        for (int pass = 0; pass < kDockLayoutPasses; ++pass)
            Host().ApplyDockLayout(*this, *DockState, FrameDockSizes);
    }
    if (SplitterSizesValid)
        Host().ApplySplitterSizes(*this, SplitterSizes);
    if (FrameWndPlacementValid)
        Host().ApplyFrameWindowPlacement(*this, FrameWndPlacement);
}

std::vector<const CTask*> SiblingChain(const CTask* first)
{
    std::vector<const CTask*> chain;
    for (const CTask* task = first; task != nullptr; task = task->NextSibling)
        chain.push_back(task);
    return chain;
}

int TaskTreeDepth(const CTask* first)
{
    return TaskTreeDepth(SiblingChain(first));
}

int TaskTreeDepth(const std::vector<const CTask*>& tops)
{
    int deepest = 0;
    std::vector<std::pair<const CTask*, int>> pending;
    for (const CTask* task : tops)
        pending.emplace_back(task, 1);
    while (!pending.empty()) {
        const auto [task, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const CTask* child = task->FirstChild; child != nullptr; child = child->NextSibling)
            pending.emplace_back(child, depth + 1);
    }
    return deepest;
}

int TaskLevel(const CTask* task)
{
    int level = 0;
    for (; task != nullptr; task = task->Parent)
        level += 1;
    return level;
}

CString TasksTooDeepText(int depth)
{
    CString message;
    if (depth > kMaxTaskTreeDepth)
        message.Format(kTasksTooDeepFormat, depth, kMaxTaskTreeDepth);
    return message;
}

// A tree deeper than a show file can hold would not read back: the save is
// refused, saying why. Any failure is reported under the caption.
BOOL CQuivaneDoc::WriteShowFile(const CString& path, const std::vector<const CTask*>& tops,
                                const char* caption)
{
    const int depth = TaskTreeDepth(tops);
    if (depth > kMaxTaskTreeDepth) {
        CString message;
        message.Format(kTaskTreeTooDeepFormat, depth, kMaxTaskTreeDepth);
        ShowFileMessageBox(message, caption, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    std::unique_ptr<SourceFileOperations> operations = CreateFileOperations();
    DWORD error = ERROR_SUCCESS;
    {
        FileWaitCursor wait;
        if (!WriteSourceXml(path, *operations, tops))
            error = ::GetLastError();
    }
    return error == ERROR_SUCCESS || ReportUnwrittenFile(path, error, caption);
}

// The show was saved, but a compiled show beside it that could be neither
// rewritten nor removed no longer matches it: said, as a stale image is what
// a user might upload by hand.
void CQuivaneDoc::ReportStaleCompiledShow(const CString& sourcePath, DWORD error)
{
    if (error == ERROR_SUCCESS)
        return;
    const CString compiled = CompiledShowFileName(sourcePath);
    CString text;
    text.Format(kStaleCompiledShowFormat, compiled.GetString());
    ShowFileMessageBox(text + "\n\n" + CannotOpenFileText(compiled, error), kFileErrorCaption,
                       MB_OK | MB_ICONEXCLAMATION);
}

// Every file the show writes fails the same way: its path and the system's
// reason, whichever command wrote it.
BOOL CQuivaneDoc::ReportUnwrittenFile(const CString& path, DWORD error, const char* caption)
{
    ShowFileMessageBox(CannotOpenFileText(path, error), caption, MB_OK | MB_ICONSTOP);
    return FALSE;
}

void CQuivaneDoc::OnFileSave()
{
    SaveShow();
}

// A refused name stops Save As before its dialog, as it stops Save.
void CQuivaneDoc::OnFileSaveAs()
{
    if (Host().EndCellEdit(*this))
        SaveShowAs();
}

// A file that went missing since it was opened is written again at its path;
// one that another program holds is waited for a moment, then reported, and
// the show stays modified. A file changed since the show read it is written
// over only when the user says so.
BOOL CQuivaneDoc::SaveShow()
{
    return Host().EndCellEdit(*this) && SaveCommittedShow();
}

// The show as committed, an open editor left as it is. When a build follows
// (a synchronize), the compiled show beside the file is the build's to
// write: it is not waited for, and one that stays is not reported, as the
// build says whether it could write it (the upload itself may hold it).
BOOL CQuivaneDoc::SaveCommittedShow(BOOL bBuildFollows)
{
    const CString path = GetPathName();
    if (IsNeverSavedPath(path))
        return SaveShowAs();
    if (!ConfirmOverwriteOfChangedSource(path))
        return FALSE;
    BOOL backedUp = FALSE;
    SourceFileCheck check;
    {
        FileWaitCursor wait;
        check = CheckSourceFile(path);
        // Only the kind matters here: the tree goes before the show is written.
        check.Parsed.reset();
        if (check.Kind != SourceFileKind::Unopenable && !ProbeForReplacing(path, check.Error))
            check.Kind = SourceFileKind::Unopenable;
        // An outdated source is never written over, so it gets no backup:
        // a Save As cancelled after the note leaves nothing beside it.
        if (!IsUnwritable(check) && check.Kind != SourceFileKind::NotXml)
            backedUp = SaveBackup(path);
    }
    if (IsUnwritable(check))
        return ReportUnopenableSource(path, check.Error);
    if (check.Kind == SourceFileKind::NotXml)
        return SaveOutdatedSourceAs(path);
    if (!backedUp)
        ShowFileMessageBox(kBackupFailedMessage, kQuivaneCaption, MB_OK);
    if (!WriteShowFile(path, SiblingChain(FirstTask), kFileErrorCaption))
        return FALSE;
    SourceStamp = ReadFileStamp(path);
    DWORD compiledError = ERROR_SUCCESS;
    {
        FileWaitCursor wait;
        compiledError = KeepCurrentCompiledShowFile(*this, path, !bBuildFollows);
    }
    MarkModified(FALSE, FALSE);
    if (!bBuildFollows)
        ReportStaleCompiledShow(path, compiledError);
    return TRUE;
}

BOOL CQuivaneDoc::ConfirmOverwriteOfChangedSource(const CString& path)
{
    if (!FileChangedSince(SourceStamp, path))
        return TRUE;
    CString question;
    question.Format(kSourceChangedFormat, path.GetString());
    return ShowFileMessageBox(question, kQuivaneCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The outdated file itself is never overwritten: the show goes to a new
// source file, and the compiled show of the old one is dropped once it has.
BOOL CQuivaneDoc::SaveOutdatedSourceAs(const CString& path)
{
    ShowFileMessageBox(kOutdatedFormatMessage, kQuivaneCaption, MB_OK);
    if (!SaveShowAs())
        return FALSE;
    ReportStaleCompiledShow(path, DeleteCompiledShowFile(path));
    return TRUE;
}

// Nothing changes until the chosen file is written: a cancelled dialog or a
// failed write leaves the path, the title, the folder and the modified mark.
BOOL CQuivaneDoc::SaveShowAs()
{
    const SaveAsDialogRequest request = MakeSaveAsRequest();
    CString chosen;
    if (!Host().AskSaveAsPath(*this, request, chosen) || chosen.IsEmpty())
        return FALSE;
    if (!WriteShowFile(chosen, SiblingChain(FirstTask), kFileErrorCaption))
        return FALSE;
    SourceFolder = FolderOfPath(chosen);
    SourceStamp = ReadFileStamp(chosen);
    SetPathName(chosen);
    MarkModified(FALSE, FALSE);
    ReportStaleCompiledShow(GetPathName(), DeleteCompiledShowFile(GetPathName()));
    WriteProfileText(kDirectoriesSection, kInitialSaveAsDirectoryEntry, SourceFolder);
    // The next Synchronize builds the show under its new name.
    ChangeTime = CTime::GetCurrentTime().GetTime();
    return TRUE;
}

SaveAsDialogRequest CQuivaneDoc::MakeSaveAsRequest()
{
    SaveAsDialogRequest request;
    request.DefaultExtension = kSaveAsDefaultExtension;
    request.FileName = ProposedSaveAsName(GetTitle());
    request.Filter = kSaveAsFilter;
    request.Flags = kSaveAsFlags;
    request.InitialFolder = SourceFolder;
    if (request.InitialFolder.IsEmpty())
        request.InitialFolder = ReadProfileText(kDirectoriesSection, kInitialSaveAsDirectoryEntry);
    if (request.InitialFolder.IsEmpty())
        request.InitialFolder = Host().GetDocumentsFolder(*this);
    return request;
}

// A second close is refused while one is under way: while the UI thread
// waits for a worker of the show (the waiting function still uses the show),
// while the first close's question is on screen (the question is the answer),
// and while the first ends the show (it deletes the show once its waits are
// over). A refusal asks nothing and keeps the answers already given.
BOOL CQuivaneDoc::SaveModified()
{
    if (RefuseSecondClose())
        return FALSE;
    return AskCloseQuestions();
}

BOOL CQuivaneDoc::RefuseSecondClose()
{
    if (IsWaitingForWorker()) {
        RefuseCloseDuringWait();
        return TRUE;
    }
    return CloseQuestionsAsked > 0 || EndsForClose > 0;
}

// The wave curves are asked about first; the show's question comes even
// when a curve could not be saved, and either failure stops the close. An
// answer that is neither Yes nor No (Escape, the box's close) cancels it at
// once. No is only remembered: the marks go when the show really closes, so
// a close that something later cancels leaves them as they were.
BOOL CQuivaneDoc::AskCloseQuestions()
{
    const CloseStep closing(*this);
    const CountedScope<int> asking(CloseQuestionsAsked);
    CloseAnswered = FALSE;
    // Text still in an in-place editor is the user's change like any other:
    // committed here, it is asked about, and Escape keeps it in the show. A
    // refused edit stops the close, its editor open for correction.
    if (!Host().EndCellEdit(*this))
        return FALSE;
    const CloseQuestionsOutcome curves = AskAboutWaveCurves();
    if (curves == CloseQuestionsOutcome::Cancelled)
        return FALSE;
    BOOL closes = curves == CloseQuestionsOutcome::Answered;
    if (IsModified()) {
        const CString question =
            kSaveChangesPrefix + ShowNameOfTitle(GetTitle()) + kSaveChangesSuffix;
        const int answer =
            ShowFileMessageBox(question, kQuivaneCaption, MB_YESNO | MB_ICONEXCLAMATION);
        if (answer != IDYES && answer != IDNO)
            return FALSE;
        if (answer == IDYES)
            closes = SaveShow() && closes;
    }
    CloseAnswered = closes;
    return closes;
}

// A close already under way (its answers given, or its questions still to
// come) carries on once the wait is over; any other is the user's to ask
// again then. Neither drops an answer given before.
void CQuivaneDoc::RefuseCloseDuringWait()
{
    SetStatusText(IsClosing() ? kClosesOnceBuildEndsStatus : kCloseRefusedWhileBuildEndsStatus);
}

CQuivaneDoc::CloseStep::CloseStep(CQuivaneDoc& document) : m_document(document)
{
    ++m_document.CloseSteps;
}

// A check again that waited for the close's answers goes back to the queue
// once the close has gone as far as it goes: a close that went on has taken
// it back by then, and one that stopped lets the synchronize go on.
CQuivaneDoc::CloseStep::~CloseStep()
{
    if (--m_document.CloseSteps == 0)
        m_document.RequeueDeferredRecheck();
}

BOOL CQuivaneDoc::SaveModifiedWaveFiles()
{
    return AskAboutWaveCurves() == CloseQuestionsOutcome::Answered;
}

CQuivaneDoc::CloseQuestionsOutcome CQuivaneDoc::AskAboutWaveCurves()
{
    CloseQuestionsOutcome outcome = CloseQuestionsOutcome::Answered;
    for (POSITION pos = WaveFiles.GetStartPosition(); pos != nullptr;) {
        CString name;
        CObject* curve = nullptr;
        WaveFiles.GetNextAssoc(pos, name, curve);
        if (curve == nullptr || !Host().IsWaveCurveModified(*curve))
            continue;
        const CString question =
            kSaveChangesPrefix + Host().GetWaveCurveFileName(*curve) + kSaveChangesSuffix;
        const int answer =
            ShowFileMessageBox(question, kQuivaneCaption, MB_YESNO | MB_ICONEXCLAMATION);
        if (answer != IDYES && answer != IDNO)
            return CloseQuestionsOutcome::Cancelled;
        if (answer == IDYES && !Host().SaveWaveCurve(*this, *curve))
            outcome = CloseQuestionsOutcome::SaveFailed;
    }
    return outcome;
}

void CQuivaneDoc::ForgetCloseAnswers()
{
    CloseAnswered = FALSE;
}

// What was answered No is dropped now that the show closes.
void CQuivaneDoc::DropUnsavedChanges()
{
    for (POSITION pos = WaveFiles.GetStartPosition(); pos != nullptr;) {
        CString name;
        CObject* curve = nullptr;
        WaveFiles.GetNextAssoc(pos, name, curve);
        if (curve != nullptr && Host().IsWaveCurveModified(*curve))
            Host().SetWaveCurveUnmodified(*curve);
    }
    if (IsModified())
        MarkModified(FALSE, FALSE);
}

// A close whose questions were cancelled, or whose save failed, leaves the
// show open and modified. The questions asked just before for this close
// (the frame's, File/Close's, Exit's) are not asked again. Once its last view
// is gone there is nothing left to show it in, and the close goes on.
void CQuivaneDoc::OnCloseDocument()
{
    if (!RefuseSecondClose() && EndForClose())
        CDocument::OnCloseDocument();
}

// Everything of the close before the show is deleted; FALSE when it stays
// open. The show counts as closing throughout, waits included.
BOOL CQuivaneDoc::EndForClose()
{
    const CloseStep closing(*this);
    const CountedScope<int> ending(EndsForClose);
    StopCompileThread();
    const BOOL answered = CloseAnswered || AskCloseQuestions();
    CloseAnswered = FALSE;
    if (!answered && GetFirstViewPosition() != nullptr)
        return FALSE;
    // A check again that waited for this close's own questions goes with it.
    CancelQueuedRecheck();
    DropUnsavedChanges();
    FreeCompiledCopy();
    EndWorkers();
    return TRUE;
}

// The export writes from the task itself: the show's tree is never relinked,
// so a view or a build looking at it meanwhile sees it whole.
BOOL CQuivaneDoc::ExportTasks(const std::vector<const CTask*>& tasks, const CString& path)
{
    if (tasks.empty())
        return FALSE;
    for (const CTask* task : tasks)
        if (!ContainsTask(task))
            return FALSE;
    return WriteShowFile(path, tasks, kExchangeErrorCaption);
}

namespace {

// The text file has the system's line ends.
std::string WithLineEnds(const std::string& text)
{
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r'))
            converted += '\r';
        converted += text[at];
    }
    return converted;
}

} // namespace

// The text goes through the save's own safe write: a read-only or held
// file is refused, and a failure leaves the file as it was.
BOOL CQuivaneDoc::ExportTasksAsText(const CString& path)
{
    const std::string text = WithLineEnds(FormatTasksAsText());
    std::unique_ptr<SourceFileOperations> operations = CreateFileOperations();
    DWORD error = ERROR_SUCCESS;
    {
        FileWaitCursor wait;
        if (!WriteThroughTemporaryFile(
                *operations, path, [&] { return operations->Write(text.data(), text.size()); },
                [](const CString&) { return TRUE; }))
            error = ::GetLastError();
    }
    return error == ERROR_SUCCESS || ReportUnwrittenFile(path, error, kExchangeErrorCaption);
}

// The import stops the build and relinks the tree: inside a wait of the UI
// thread for a worker of the show it would take that wait's thread from
// under it, and during a close it would change a show about to go.
BOOL CQuivaneDoc::RefuseTaskImport()
{
    return RefuseDuringWaitOrClose(kImportRefusedDuringWaitStatus,
                                   kImportRefusedWhileClosingStatus);
}

BOOL CQuivaneDoc::RefuseDuringWaitOrClose(const char* duringWait, const char* whileClosing)
{
    if (!IsWaitingForWorker() && !IsClosing())
        return FALSE;
    SetStatusText(IsClosing() ? whileClosing : duringWait);
    return TRUE;
}

void CQuivaneDoc::LinkImportedTasks(CTask* parent, CTask* first)
{
    if (first == nullptr)
        return;
    TasksRelinked();
    CTask* last = first;
    for (CTask* task = first; task != nullptr; task = task->NextSibling) {
        task->Parent = parent;
        last = task;
    }
    CTask*& head = parent != nullptr ? parent->FirstChild : FirstTask;
    last->NextSibling = head;
    if (head != nullptr)
        head->PrevSibling = last;
    first->PrevSibling = nullptr;
    head = first;
}

// The folder is one of the show's stored options, so a change of it is
// marked: the close then asks before it is lost.
void CQuivaneDoc::OnLocalMediaStorage()
{
    CString folder = LocalMediaStorage;
    if (!Host().AskLocalMediaStorage(*this, folder) || folder == LocalMediaStorage)
        return;
    LocalMediaStorage = folder;
    MarkModified(TRUE, FALSE);
}
