// The document's build: the commands Compile, Check Syntax, Synchronize and
// Cancel Compile, the compile thread, and the aliases (docs/build.md).
//
// A build compiles a snapshot of the show taken on the UI thread when it
// starts; the compile thread never reads the task tree. It reaches the Output
// and Log bars and the upload through the document's host.
#include "document/QuivaneDoc.h"

#include "compiler/BuildPipeline.h"
#include "compiler/Precompiler.h"
#include "document/Command.h"
#include "document/Task.h"
#include "framework/app/PumpingWait.h"
#include "framework/app/WinApp.h"
#include "framework/core/Exception.h"
#include "framework/core/Time.h"
#include "framework/threads/SingleLock.h"
#include "language/WhiteSpace.h"
#include "language/WordSplitter.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <vector>

namespace {

constexpr char kSynchronizingMessage[] = "Synchronizing with HVX...";
// From its first step a synchronize's status says that it runs, not how the
// last one ended.
constexpr char kSynchronizingStatus[] = "Synchronizing with HVX...";
constexpr char kSkippingSyntaxCheck[] = "Skipping syntax check - syntax already verified";
constexpr char kSynchronizationCanceledLog[] = "Synchronization canceled";
constexpr char kSynchronizationCanceledStatus[] = "Synchronization check canceled";
constexpr char kSyntaxCheckCanceled[] = "Syntax check canceled";
constexpr char kSyntaxCheckSucceededLog[] = "**** Syntax check succeeded****";
constexpr char kSyntaxCheckSucceededStatus[] = "Syntax check succeeded";
constexpr char kSynchronizationAbortedLog[] =
    "**** Syntax check failed, see output (synchronization aborted)****";
constexpr char kSynchronizationAbortedStatus[] = "Syntax check failed -- synchronization aborted";
constexpr char kSyntaxCheckFailedLog[] = "**** Syntax check failed, see output ****";
constexpr char kSyntaxCheckFailedStatus[] = "Syntax check failed";
// The syntax is right, but the compiled show file could not be written (the
// Output names the file and the reason).
constexpr char kNotWrittenLog[] =
    "**** Syntax check succeeded, but the compiled show could not be written, see output ****";
constexpr char kNotWrittenStatus[] = "Compiled show not written";
constexpr char kNotWrittenSynchronizeLog[] =
    "**** The compiled show could not be written, see output (synchronization aborted)****";
constexpr char kNotWrittenSynchronizeStatus[] =
    "Compiled show not written -- synchronization aborted";

// What the Log and the status bar say at the end of a build that did not
// succeed, by command.
struct BuildEndTexts
{
    const char* Log;
    const char* Status;
};

BuildEndTexts FailedBuildTexts(BuildOutcome outcome, BOOL synchronize)
{
    const bool notWritten = outcome == BuildOutcome::NotWritten;
    if (synchronize)
        return notWritten
                   ? BuildEndTexts{kNotWrittenSynchronizeLog, kNotWrittenSynchronizeStatus}
                   : BuildEndTexts{kSynchronizationAbortedLog, kSynchronizationAbortedStatus};
    return notWritten ? BuildEndTexts{kNotWrittenLog, kNotWrittenStatus}
                      : BuildEndTexts{kSyntaxCheckFailedLog, kSyntaxCheckFailedStatus};
}

bool Succeeded(BuildOutcome outcome)
{
    return outcome != BuildOutcome::Failed && outcome != BuildOutcome::NotWritten;
}
// A build asked for while the thread of the last one has not ended (it may
// still be uploading, or finishing a cancel).
constexpr char kPreviousBuildRunning[] =
    "The previous build has not ended yet; start the next one when it has.";
constexpr char kCompileThreadNotStarted[] = "The build could not be started: no thread is left.";
// A build asked for while a synchronize's upload of the show runs on the
// session's worker: that synchronize ends the upload, not this build.
constexpr char kUploadRunning[] =
    "The show is being sent to the server; start the build when it has been sent.";
// "%s" is what the exception said.
constexpr char kBuildStoppedFormat[] = "The build stopped on an unexpected error: %s";
constexpr char kUnknownError[] = "unknown error";
// A build whose show was edited while it ran keeps none of its results.
constexpr char kShowChangedDuringBuild[] =
    "The show was changed during the syntax check; it will be checked again before it is sent.";
// An edit between a synchronize's check and its upload took the compiled show.
constexpr char kShowChangedBeforeUpload[] =
    "The show was changed before it was sent; it will be checked again.";
// Check Syntax reports what it checked, but the show is no longer that.
constexpr char kSyntaxCheckOutOfDateStatus[] = "Syntax check out of date -- the show was changed";
// A synchronize checks a show that changed during its check once more; what
// changes during that check as well is not sent.
constexpr int kSynchronizeRecheckLimit = 1;
constexpr char kShowKeptChangingLog[] =
    "Synchronization Failed - the show kept changing during its syntax checks; the show was not "
    "uploaded";
constexpr char kShowKeptChangingStatus[] = "Synchronization failed -- the show kept changing";
constexpr char kCheckNotStartedLog[] =
    "Synchronization Failed - the show could not be checked; the show was not uploaded";
constexpr char kRecheckNotStartedLog[] =
    "Synchronization Failed - the show could not be checked again; the show was not uploaded";
constexpr char kSynchronizationFailedStatus[] = "Synchronization failed";
// A build command asked for while the UI thread waits for a worker of the
// show, or while the show closes, starts nothing.
constexpr char kBuildRefusedDuringWaitStatus[] =
    "Quivane is waiting for the show's build to end; ask again in a few seconds.";
constexpr char kBuildRefusedWhileClosingStatus[] = "The show is closing; no build was started.";
// Cancel Compile asked for while the UI thread waits: the build sees it
// without a wait of its own.
constexpr char kCancelRecordedStatus[] = "Cancel Compile: the build stops as soon as it can.";
constexpr char kCancelAtStartStatus[] =
    "Cancel Compile: the build that was about to start is canceled as it starts.";

// Each request to check a show again has a ticket of its own, unique in the
// process, so a request left in the queue reaches no other show.
std::atomic<std::uint64_t> g_lastRecheckTicket{0};

// The document's Output and Log bars, through its host. A message about a
// command of a task that was hidden when the build started keeps its place
// and icon, but its text (which may quote the command) gives way to the
// hidden notice; so does one about a command into which precompilation
// expanded an alias of a hidden task's line. A line names its task by the
// serial the snapshot took.
class DocumentBuildReporter : public BuildReporter
{
public:
    DocumentBuildReporter(CQuivaneDoc& document, const BuildSnapshot& snapshot)
        : m_document(document)
    {
        for (const SnapshotTask& task : snapshot.Tasks)
            m_tasks.emplace(task.Source, &task);
    }

    void ClearOutput() override { m_document.Host().ClearOutputMessages(m_document); }
    void AddOutput(const CString& text, BuildMessageIcon icon, CTask* task, int row, int column,
                   const CString& detail) override
    {
        const SnapshotTask* hidden = HiddenCommandTask(task, row);
        if (hidden == nullptr) {
            m_document.Host().AddOutputMessage(m_document, text, static_cast<OutputIcon>(icon),
                                               SerialOf(task), row, column, detail);
            return;
        }
        m_document.Host().AddOutputMessage(m_document, HiddenCommandText(hidden->Name, row),
                                           static_cast<OutputIcon>(icon), SerialOf(task), row,
                                           column, CString());
    }
    void AddLog(const CString& source, const CString& text) override
    {
        m_document.AddLogLine(source, text, FALSE);
    }
    // A step line keeps its indentation.
    void AddCommandLog(const CString& source, const CString& text, CTask* task, int row) override
    {
        const SnapshotTask* hidden = HiddenCommandTask(task, row);
        if (hidden == nullptr) {
            AddLog(source, text);
            return;
        }
        const std::size_t indent = std::min(text.Str().find_first_not_of(' '), text.Str().size());
        AddLog(source,
               CString(text.Str().substr(0, indent)) + HiddenCommandText(hidden->Name, row));
    }
    void ImageOpened() override { m_document.FreeCompiledCopy(); }

private:
    std::uint64_t SerialOf(const CTask* task) const
    {
        const auto found = m_tasks.find(task);
        return found != m_tasks.end() ? found->second->SourceSerial : 0;
    }

    // The task of the command at the row when what is said of that command
    // may not be shown; null when it may.
    const SnapshotTask* HiddenCommandTask(CTask* task, int row) const
    {
        const auto found = row >= 0 ? m_tasks.find(task) : m_tasks.end();
        if (found == m_tasks.end())
            return nullptr;
        const SnapshotTask& copy = *found->second;
        const auto position = static_cast<std::size_t>(row);
        const bool quotesHidden =
            position < copy.Commands.size() && copy.Commands[position].QuotesHiddenText;
        return copy.CommandsHidden || quotesHidden ? &copy : nullptr;
    }

    // "[Task "name", Command n]:  " and the hidden notice.
    static CString HiddenCommandText(const CString& taskName, int row)
    {
        CString text =
            BuildText::kCommandLocationPrefix + taskName + BuildText::kCommandLocationMiddle;
        text.AppendFormat("%d", row + 1);
        return text + BuildText::kCommandLocationSuffix + kHiddenCommandsNotice;
    }

    CQuivaneDoc& m_document;
    // The snapshot's tasks, which the build goes on writing (on the thread
    // that reports) while the reporter reads them.
    std::unordered_map<const CTask*, const SnapshotTask*> m_tasks;
};

// The hourglass while the UI thread waits, when there is an application.
class BuildWaitCursor
{
public:
    BuildWaitCursor() : m_app(AfxGetApp())
    {
        if (m_app != nullptr)
            m_app->DoWaitCursor(1);
    }
    ~BuildWaitCursor()
    {
        if (m_app != nullptr)
            m_app->DoWaitCursor(-1);
    }
    BuildWaitCursor(const BuildWaitCursor&) = delete;
    BuildWaitCursor& operator=(const BuildWaitCursor&) = delete;

private:
    CWinApp* m_app;
};

// What the exception being handled says; call it inside a catch block.
CString CurrentExceptionText()
{
    try {
        throw;
    } catch (CException* e) {
        const CString text = e->GetErrorMessage();
        e->Delete();
        return text.IsEmpty() ? CString(kUnknownError) : text;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return kUnknownError;
    }
}

int ReadDetailLevel()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? static_cast<int>(app->GetProfileInt(kSyntaxCheckDetailLevelSection,
                                                                kSyntaxCheckDetailLevelEntry, 0))
                          : 0;
}

} // namespace

UINT CompileThreadProc(LPVOID document)
{
    static_cast<CQuivaneDoc*>(document)->RunCompileThread();
    return 0;
}

void CQuivaneDoc::OnCompile()
{
    const BuildAhead ahead(*this);
    if (RefuseBuildCommand())
        return;
    // The build reads the show: text still in an editor is built too.
    if (!Host().EndCellEdit(*this))
        return;
    StartCompileThread();
}

void CQuivaneDoc::OnCheckSyntax()
{
    const BuildAhead ahead(*this);
    if (RefuseBuildCommand())
        return;
    if (!Host().EndCellEdit(*this))
        return;
    if (Compiling)
        StopCompileThread();
    else
        StartCompileThread();
}

void CQuivaneDoc::OnCancelCompile()
{
    if (IsWaitingForWorker())
        RecordCancelDuringWait();
    else
        StopCompileThread();
}

// A wait of the UI thread is out, so nothing may wait here: a build that
// runs (or uploads) is told to stop, and one that the waiting command is
// about to start starts canceled (StartCompileThread).
void CQuivaneDoc::RecordCancelDuringWait()
{
    if (Session && IsCompileThreadRunning())
        Session->CancelUpload();
    if (Compiling) {
        CancelCompile = TRUE;
        SetStatusText(kCancelRecordedStatus);
    } else if (BuildsAhead > 0) {
        CancelAtStart = TRUE;
        SetStatusText(kCancelAtStartStatus);
    } else {
        CancelQueuedRecheck();
    }
}

CQuivaneDoc::BuildAhead::BuildAhead(CQuivaneDoc& document) : m_document(document)
{
    if (m_document.BuildsAhead++ == 0)
        m_document.CancelAtStart = FALSE;
}

// A cancel that no build took goes with the command it was meant for.
CQuivaneDoc::BuildAhead::~BuildAhead()
{
    if (--m_document.BuildsAhead == 0)
        m_document.CancelAtStart = FALSE;
}

// A command dispatched inside a wait of the UI thread for one of the show's
// workers would wait on, and then close, the handle that wait holds; one
// dispatched during a close's question would build, or save, a show about to
// go. (Cancel Compile is never refused: see RecordCancelDuringWait.)
BOOL CQuivaneDoc::RefuseBuildCommand()
{
    return RefuseDuringWaitOrClose(kBuildRefusedDuringWaitStatus, kBuildRefusedWhileClosingStatus);
}

// A second Synchronize while one is pending cancels it; an unchanged show
// that was built successfully is uploaded without a new build.
void CQuivaneDoc::OnSynchronize()
{
    const BuildAhead ahead(*this);
    if (RefuseBuildCommand())
        return;
    // Synchronize while the upload runs cancels it, as it cancels the build.
    if (Session && Session->IsUploading()) {
        Session->CancelUpload();
        return;
    }
    if (!Host().EndCellEdit(*this))
        return;
    AddLogLine(kEditorLogSource, kSynchronizingMessage);
    SetStatusText(kSynchronizingStatus);
    SaveForSynchronize();
    if (SynchronizePending) {
        // A build that has not ended within the wait still reports itself
        // as a cancelled synchronize when it ends; a check asked for again
        // and not yet started is taken back.
        if (!Compiling)
            CancelQueuedRecheck();
        else if (StopCompileThread())
            SynchronizePending = FALSE;
        return;
    }
    // A build that has ended but still reports its result is waited for
    // here, while no synchronize is pending: once one is, its thread could
    // be the synchronize's own upload, which no start waits for. So is an
    // upload's worker that has sent all and only reports its end, which
    // would refuse the next upload.
    if (!Compiling && IsCompileThreadRunning())
        WaitForFinishingBuild();
    if (Session)
        Session->WaitForEndingUpload();
    SynchronizePending = TRUE;
    SynchronizeRechecks = 0;
    QueuedRecheck = 0;
    DWORD compiledLength = 0;
    {
        CSingleLock lock(&CompiledCopyLock, TRUE);
        compiledLength = CompiledLength;
        SynchronizedChanges = CompiledCopyChanges;
    }
    if (compiledLength == 0) {
        CheckForSynchronize();
        return;
    }
    // A cancel asked for during the wait above is for this synchronize.
    if (CancelAtStart.exchange(FALSE)) {
        EndCanceledSynchronize();
        return;
    }
    AddLogLine(kEditorLogSource, kSkippingSyntaxCheck);
    UploadHeldCopy();
}

// An upload started on the session's worker ends the synchronize there
// (EndSynchronizeUpload): it stays pending until then.
void CQuivaneDoc::UploadHeldCopy()
{
    const UploadOutcome upload = Host().UploadShow(this);
    if (upload != UploadOutcome::Started)
        EndSynchronizeUpload(upload);
}

// A check that cannot start ends the synchronize with a line that says
// nothing was sent.
void CQuivaneDoc::CheckForSynchronize()
{
    Host().EndCellEdit(*this);
    if (Compiling)
        StopCompileThread();
    else if (!StartCompileThread())
        EndUnsentSynchronize(kCheckNotStartedLog, kSynchronizationFailedStatus);
}

// Synchronize ends an open edit itself before it saves; a check that starts
// again saves what was committed and leaves an editor the user opened since
// alone: what it still holds reaches the show later, as a change made after
// the upload began.
void CQuivaneDoc::SaveForSynchronize()
{
    SaveCommittedShow(TRUE);
}

BuildSnapshot CQuivaneDoc::TakeBuildSnapshot() const
{
    BuildSnapshot snapshot;
    snapshot.ShowChanges = ShowChanges.load();
    snapshot.Title = GetTitle();
    snapshot.PathName = GetPathName();
    snapshot.DetailLevel = ReadDetailLevel();
    if (IsNeverSavedPath(snapshot.PathName)) {
        CSingleLock lock(&CompiledCopyLock, TRUE);
        snapshot.CompiledFileName = TemporaryCompiledFile;
    }
    for (CTask* task = FirstTask; task != nullptr; task = GetNextTask(task)) {
        SnapshotTask& copy = snapshot.Tasks.emplace_back();
        copy.Source = task;
        copy.SourceSerial = task->Serial;
        copy.Name = task->Name;
        copy.CommandsHidden = task->AreCommandsHidden() != FALSE;
        copy.Protected = task->IsProtected() != FALSE;
        copy.Commands.resize(static_cast<size_t>(task->GetCommandCount()));
        for (int i = 0; i < task->GetCommandCount(); ++i) {
            CCommand* command = task->GetCommandAt(i);
            SnapshotCommand& target = copy.Commands[static_cast<size_t>(i)];
            target.Source = command;
            target.TimeText = command->Time.OriginalText;
            target.CommandText = command->Command.OriginalText;
            target.Remarked = command->Remarked;
        }
    }
    return snapshot;
}

// The snapshot is taken here, on the UI thread, before the thread starts.
BOOL CQuivaneDoc::StartCompileThread()
{
    if (Compiling)
        return FALSE;
    if (Session && Session->IsUploading() && !IsCompileThreadRunning()) {
        AddLogLine(kEditorLogSource, kUploadRunning);
        return FALSE;
    }
    if (IsCompileThreadRunning() && !WaitForFinishingBuild()) {
        AddLogLine(kEditorLogSource, kPreviousBuildRunning);
        return FALSE;
    }
    ReleaseEndedCompileThread();
    // An ended thread that a wait further out still holds is that wait's.
    if (CompileThread) {
        AddLogLine(kEditorLogSource, kPreviousBuildRunning);
        return FALSE;
    }
    PendingBuild = std::make_unique<BuildSnapshot>(TakeBuildSnapshot());
    // A Cancel Compile asked for while this build was waited for stops it at once.
    CancelCompile = CancelAtStart.exchange(FALSE);
    Compiling = TRUE;
    CWinThread* thread = AfxBeginThread(CompileThreadProc, this);
    if (thread == nullptr) {
        Compiling = FALSE;
        PendingBuild.reset();
        AddLogLine(kEditorLogSource, kCompileThreadNotStarted);
        return FALSE;
    }
    CompileThread.reset(thread);
    return TRUE;
}

// The wait keeps dispatching messages: the build's Output and Log lines
// reach the bars by sent messages, which a blocked UI thread would never
// answer. A thread that has not ended in time keeps the cancel request and
// stays owned here, so no new build can start beside it.
BOOL CQuivaneDoc::IsSynchronizing() const
{
    return SynchronizePending || (Session && Session->IsUploading());
}

BOOL CQuivaneDoc::StopCompileThread()
{
    // The synchronize's upload runs at the end of the build's thread.
    if (Session && IsCompileThreadRunning())
        Session->CancelUpload();
    if (!Compiling) {
        CancelQueuedRecheck();
        ReleaseEndedCompileThread();
        return TRUE;
    }
    CancelCompile = TRUE;
    if (!CompileThread)
        return TRUE;
    // A wait further out holds the thread's handle: the thread is left to it.
    if (IsWaitingForWorker())
        return FALSE;
    BuildWaitCursor wait;
    if (WaitForWorker(*CompileThread, kCancelCompileTimeout, ShowWorker::Build) != WAIT_OBJECT_0)
        return FALSE;
    CompileThread.reset();
    CancelCompile = FALSE;
    return TRUE;
}

// A build that has ended its work but not yet its thread is only reporting
// its result: a build asked for right after it waits for that, so a click on
// Check Syntax just after the last one ended is not refused. A thread that
// still uploads a synchronize is not waited for.
BOOL CQuivaneDoc::WaitForFinishingBuild()
{
    if (Compiling || SynchronizePending || !CompileThread || IsWaitingForWorker())
        return FALSE;
    BuildWaitCursor wait;
    if (WaitForWorker(*CompileThread, kCancelCompileTimeout, ShowWorker::Build) != WAIT_OBJECT_0)
        return FALSE;
    CompileThread.reset();
    return TRUE;
}

BOOL CQuivaneDoc::IsCompileThreadRunning() const
{
    return CompileThread && ::WaitForSingleObject(*CompileThread, 0) == WAIT_TIMEOUT;
}

// Never while the UI thread waits for a worker of the show: that wait may be
// for this thread, and its handle is not released under it.
void CQuivaneDoc::ReleaseEndedCompileThread()
{
    if (CompileThread && !IsCompileThreadRunning() && !IsWaitingForWorker())
        CompileThread.reset();
}

BOOL CQuivaneDoc::IsSyntaxVerified()
{
    return !IsModified() && CheckTime.load() > ChangeTime.load();
}

// Whatever happens in the build, it ends through FinishCompile, so Compiling
// never stays set and an exception never leaves the thread.
void CQuivaneDoc::RunCompileThread()
{
    std::unique_ptr<BuildSnapshot> snapshot = std::move(PendingBuild);
    const std::uint64_t snapshotChanges = snapshot ? snapshot->ShowChanges : ShowChanges.load();
    BuildOutcome outcome = BuildOutcome::Failed;
    try {
        if (snapshot)
            outcome = RunBuild(*snapshot);
    } catch (...) {
        ReportBuildFailure(CurrentExceptionText());
        outcome = BuildOutcome::Failed;
    }
    try {
        FinishCompile(outcome, snapshotChanges);
    } catch (...) {
        Compiling = FALSE;
        QueuedRecheck = 0;
        SynchronizePending = FALSE;
        ReportBuildFailure(CurrentExceptionText());
    }
}

BuildOutcome CQuivaneDoc::RunBuild(BuildSnapshot& snapshot)
{
    DocumentBuildReporter reporter(*this, snapshot);
    CBuildPipeline pipeline(snapshot, Compiler, reporter, CancelCompile);
    const BuildOutcome outcome = pipeline.Run();
    if (IsNeverSavedPath(snapshot.PathName)) {
        CSingleLock lock(&CompiledCopyLock, TRUE);
        TemporaryCompiledFile = pipeline.GetFileName();
    }
    TakeBuildResults(pipeline, outcome, snapshot.ShowChanges);
    return outcome;
}

// The results stand for the show as the snapshot held it. After an edit
// since then they are dropped: the show stays not compiled, so File/Save
// writes no compiled file and a Synchronize builds again, and the file this
// build wrote goes too (no save writes one while a build runs). FinishCompile
// says so.
void CQuivaneDoc::TakeBuildResults(const CBuildPipeline& pipeline, BuildOutcome outcome,
                                   std::uint64_t snapshotChanges)
{
    bool current = true;
    if (pipeline.IsPrecompiled())
        current = TakeBuildAliases(pipeline.GetAliases(), snapshotChanges) != FALSE;
    if (current && outcome == BuildOutcome::Succeeded)
        current = StoreBuildCopy(pipeline.GetCompiledCopy(), snapshotChanges) != FALSE;
    if (current && ShowChanges.load() == snapshotChanges)
        return;
    if (outcome != BuildOutcome::Cancelled)
        ::DeleteFileA(pipeline.GetFileName());
}

// The count is compared under the lock that every change of the aliases
// takes, so an alias edited meanwhile is never overwritten.
BOOL CQuivaneDoc::TakeBuildAliases(const CAliasList& aliases, std::uint64_t snapshotChanges)
{
    CSingleLock lock(&AliasesLock, TRUE);
    if (ShowChanges.load() != snapshotChanges)
        return FALSE;
    ReplaceAliases(aliases);
    Precompiled = TRUE;
    return TRUE;
}

// An edit counts its change before it drops the copy under the same lock,
// so the copy stored here is either seen as stale or dropped by that edit.
BOOL CQuivaneDoc::StoreBuildCopy(const std::vector<BYTE>& copy, std::uint64_t snapshotChanges)
{
    std::unique_ptr<BYTE[]> bytes;
    if (!copy.empty()) {
        bytes.reset(new BYTE[copy.size()]);
        std::memcpy(bytes.get(), copy.data(), copy.size());
    }
    CSingleLock lock(&CompiledCopyLock, TRUE);
    if (ShowChanges.load() != snapshotChanges)
        return FALSE;
    CompiledCopy = std::move(bytes);
    CompiledLength = CompiledCopy ? static_cast<DWORD>(copy.size()) : 0;
    CompiledCopyChanges = snapshotChanges;
    return TRUE;
}

// The report itself goes through the host, which may be what failed: a
// second failure is dropped rather than let out of the thread.
void CQuivaneDoc::ReportBuildFailure(const CString& reason)
{
    try {
        CString text;
        text.Format(kBuildStoppedFormat, reason);
        Host().AddOutputMessage(*this, text, OutputIcon::Error, 0, -1, 0, CString());
    } catch (...) {
        CurrentExceptionText();
    }
}

// A cancelled build writes no compiled show file: a partial image would
// replace the last complete one. A build of a show that was changed while
// it ran checked a show that no longer is: it is not reported as the show's
// state, nor sent. A synchronize is over before its last line says so: a
// Synchronize asked for once the user can read that line is a new one.
void CQuivaneDoc::FinishCompile(BuildOutcome outcome, std::uint64_t snapshotChanges)
{
    const BOOL success = Succeeded(outcome);
    Compiling = FALSE;
    if (!success)
        FreeCompiledCopy();
    const BOOL stale = !CancelCompile && ShowChanges.load() != snapshotChanges;
    if (stale)
        AddLogLine(kEditorLogSource, kShowChangedDuringBuild);
    if (CancelCompile) {
        const BOOL synchronize = SynchronizePending.exchange(FALSE);
        AddLogLine(kEditorLogSource,
                   synchronize ? kSynchronizationCanceledLog : kSyntaxCheckCanceled);
        SetStatusText(synchronize ? kSynchronizationCanceledStatus : kSyntaxCheckCanceled);
    } else if (SynchronizePending) {
        // It ends the synchronize, or leaves it pending for the check again.
        FinishSynchronize(outcome, stale, snapshotChanges);
    } else {
        FinishSyntaxCheck(outcome, stale);
    }
}

// Check Syntax reports what it checked; the status gives a stale result out
// as out of date, and only a current success counts as the show verified.
void CQuivaneDoc::FinishSyntaxCheck(BuildOutcome outcome, BOOL stale)
{
    const BOOL success = Succeeded(outcome);
    const BuildEndTexts failed = FailedBuildTexts(outcome, FALSE);
    ::MessageBeep(success ? MB_OK : MB_ICONEXCLAMATION);
    AddLogLine(kEditorLogSource, success ? kSyntaxCheckSucceededLog : failed.Log);
    if (stale) {
        SetStatusText(kSyntaxCheckOutOfDateStatus);
        return;
    }
    SetStatusText(success ? kSyntaxCheckSucceededStatus : failed.Status);
    if (success)
        CheckTime = CTime::GetCurrentTime().GetTime();
}

// A synchronize sends only the show checked as it is: a check that went
// stale is neither reported nor sent but made again, and so is one whose
// compiled show an edit took before the upload could.
void CQuivaneDoc::FinishSynchronize(BuildOutcome outcome, BOOL stale, std::uint64_t snapshotChanges)
{
    if (stale) {
        RecheckOrGiveUp();
        return;
    }
    if (!Succeeded(outcome)) {
        const BuildEndTexts failed = FailedBuildTexts(outcome, TRUE);
        SynchronizePending = FALSE;
        ::MessageBeep(MB_ICONEXCLAMATION);
        AddLogLine(kEditorLogSource, failed.Log);
        SetStatusText(failed.Status);
        return;
    }
    ::MessageBeep(MB_OK);
    AddLogLine(kEditorLogSource, kSyntaxCheckSucceededLog);
    CheckTime = CTime::GetCurrentTime().GetTime();
    SynchronizedChanges = snapshotChanges;
    UploadCheckedShow();
}

// On the build's thread, which runs the upload in place.
void CQuivaneDoc::UploadCheckedShow()
{
    EndSynchronizeUpload(Host().UploadShow(this));
}

// The upload takes the compiled copy at the last moment before its first
// byte, under the lock that every edit drops the copy under
// (MarkModified): an upload that found none after a change of the show was
// overtaken by an edit, whatever step the synchronize was at (the show
// stop, the pause), and the show is checked again and sent, with no line
// that says the upload failed. An edit after the first byte leaves the
// upload alone and its own line says so (HVXUploadShow).
void CQuivaneDoc::EndSynchronizeUpload(UploadOutcome upload)
{
    if (upload == UploadOutcome::NothingCompiled &&
        ShowChanges.load() != SynchronizedChanges.load()) {
        AddLogLine(kEditorLogSource, kShowChangedBeforeUpload);
        RecheckOrGiveUp();
        return;
    }
    EndSynchronizeWithUpload(upload);
}

// The upload's own line ends the synchronize's Log, or, for an upload that
// sent nothing and said nothing, the line said here. The status tells what
// the upload did, as the Log does; an upload still running on a worker
// tells it itself when it ends. The synchronize is over before either, so a
// Synchronize asked for on seeing them waits for this thread and runs.
void CQuivaneDoc::EndSynchronizeWithUpload(UploadOutcome upload)
{
    SynchronizePending = FALSE;
    if (const char* line = UploadOutcomeLineToLog(upload))
        AddLogLine(kEditorLogSource, line);
    if (upload != UploadOutcome::Started)
        SetStatusText(SynchronizeStatusText(upload));
}

// Only the UI thread may take the snapshot of the next check: the request
// goes there through the host, and this thread ends. The synchronize stays
// pending meanwhile, so Synchronize still cancels it.
void CQuivaneDoc::RecheckOrGiveUp()
{
    if (SynchronizeRechecks.load() >= kSynchronizeRecheckLimit) {
        EndUnsentSynchronize(kShowKeptChangingLog, kShowKeptChangingStatus);
        return;
    }
    ++SynchronizeRechecks;
    const std::uint64_t ticket = ++g_lastRecheckTicket;
    QueuedRecheck = ticket;
    QueueRecheck(ticket);
}

// A request that cannot be queued ends the synchronize, unless something
// has taken it back meanwhile.
void CQuivaneDoc::QueueRecheck(std::uint64_t ticket)
{
    if (Host().QueueSynchronizeRecheck(*this, ticket))
        return;
    std::uint64_t queued = ticket;
    if (QueuedRecheck.compare_exchange_strong(queued, 0))
        EndUnsentSynchronize(kRecheckNotStartedLog, kSynchronizationFailedStatus);
}

// The thread of the check that went stale ends right after it asked, and no
// build starts beside it: it is waited for, as a build asked for just after
// another waits. Synchronize, Cancel Compile or a close meanwhile take the
// request back. So does a request that arrives while the UI thread waits,
// further out, for one of the show's workers: a build started there would
// run on a show about to go, or replace the thread that wait holds. One
// that arrives while a close asks its questions waits for the answer: only
// a close that goes on takes it back (RequeueDeferredRecheck).
BOOL CQuivaneDoc::RecheckForSynchronize(std::uint64_t ticket)
{
    if (ticket == 0 || QueuedRecheck.load() != ticket)
        return FALSE;
    const BuildAhead ahead(*this);
    if (IsWaitingForWorker()) {
        CancelQueuedRecheck();
        return TRUE;
    }
    if (IsClosing()) {
        DeferredRecheck = ticket;
        return TRUE;
    }
    if (IsCompileThreadRunning() && !Compiling) {
        BuildWaitCursor wait;
        WaitForWorker(*CompileThread, kCancelCompileTimeout, ShowWorker::Build);
    }
    ReleaseEndedCompileThread();
    std::uint64_t queued = ticket;
    if (!QueuedRecheck.compare_exchange_strong(queued, 0) || !SynchronizePending)
        return TRUE;
    // The edit that made the check stale reaches the file too, as it does
    // the server; a show never saved is not asked for a file again.
    if (!IsNeverSavedPath(GetPathName()))
        SaveForSynchronize();
    if (!StartCompileThread())
        EndUnsentSynchronize(kRecheckNotStartedLog, kSynchronizationFailedStatus);
    return TRUE;
}

// A failure to ask ends the synchronize; nothing may leave the close step
// that calls this.
void CQuivaneDoc::RequeueDeferredRecheck()
{
    const std::uint64_t ticket = DeferredRecheck;
    DeferredRecheck = 0;
    if (ticket == 0 || QueuedRecheck.load() != ticket)
        return;
    try {
        QueueRecheck(ticket);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
        // The synchronize is left pending; Synchronize still cancels it.
    }
}

// A check asked for again and not yet started ends the synchronize as a
// cancel of its build does.
void CQuivaneDoc::CancelQueuedRecheck()
{
    if (QueuedRecheck.exchange(0) == 0)
        return;
    EndCanceledSynchronize();
}

// Over before its line, as EndSynchronizeWithUpload is.
void CQuivaneDoc::EndCanceledSynchronize()
{
    SynchronizePending = FALSE;
    AddLogLine(kEditorLogSource, kSynchronizationCanceledLog);
    SetStatusText(kSynchronizationCanceledStatus);
}

// Over before its line, as EndSynchronizeWithUpload is.
void CQuivaneDoc::EndUnsentSynchronize(const char* log, const char* status)
{
    SynchronizePending = FALSE;
    ::MessageBeep(MB_ICONEXCLAMATION);
    AddLogLine(kEditorLogSource, log);
    SetStatusText(status);
}

BOOL CQuivaneDoc::LookupAlias(const CString& name, CString& root) const
{
    const CString wanted = CAliasList::WithoutBrackets(name);
    CSingleLock lock(&AliasesLock, TRUE);
    for (POSITION pos = Aliases.GetHeadPosition(); pos != nullptr;) {
        const CAliasEntry& alias = Aliases.GetNext(pos);
        if (alias.Name.CompareNoCase(wanted) == 0) {
            root = alias.Root;
            return TRUE;
        }
    }
    root.Empty();
    return FALSE;
}

BOOL CQuivaneDoc::SetAlias(const CString& name, const CString& root)
{
    CSingleLock lock(&AliasesLock, TRUE);
    CString existing;
    if (name.FindOneOf("[]") >= 0 || LookupAlias(name, existing))
        return FALSE;
    Aliases.AddTail(CAliasEntry{name, root});
    ++ShowChanges;
    return TRUE;
}

BOOL CQuivaneDoc::AddAliasFromLine(const CString& line, BOOL fromProtectedTask)
{
    CString name;
    CString root;
    if (!CAliasList::ParseAliasLine(line, name, root))
        return FALSE;
    CSingleLock lock(&AliasesLock, TRUE);
    CString existing;
    if (LookupAlias(name, existing))
        return FALSE;
    Aliases.AddTail(CAliasEntry{name, root, fromProtectedTask ? TRUE : FALSE});
    ++ShowChanges;
    return TRUE;
}

// No two aliases share a name in any case, so the one found ignoring case is
// the line's, whether the editor or a build entered it. A name that another
// line of the show still defines keeps an alias: that line's.
void CQuivaneDoc::RemoveAliasFromLine(const CString& line)
{
    CString name;
    if (!CAliasList::RemovedAliasName(line, name))
        return;
    CSingleLock lock(&AliasesLock, TRUE);
    for (POSITION pos = Aliases.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (Aliases.GetNext(pos).Name.CompareNoCase(name) == 0) {
            Aliases.RemoveAt(at);
            ++ShowChanges;
            break;
        }
    }
    for (CTask* task = FirstTask; task != nullptr; task = GetNextTask(task)) {
        for (int i = 0; i < task->GetCommandCount(); ++i) {
            const CCommand* command = task->GetCommandAt(i);
            CString defined;
            CString root;
            if (!command->Remarked && CAliasList::MayDefine(command->Command.OriginalText, name) &&
                CAliasList::ParseAliasLine(command->Command.OriginalText, defined, root) &&
                defined.CompareNoCase(name) == 0) {
                AddAliasFromLine(command->Command.OriginalText, task->IsProtected());
                return;
            }
        }
    }
}

void CQuivaneDoc::ChangeAliasLine(const CTask& task, const CString& before, const CString& after)
{
    if (before != after && CAliasList::StartsAliasLine(before))
        RemoveAliasFromLine(before);
    if (CAliasList::StartsAliasLine(after))
        AddAliasFromLine(after, task.IsProtected());
}

// A deleted task's alias lines take their aliases with them. The subtree has
// left the show already, so the walk from its unlinked top stays inside it.
void CQuivaneDoc::RemoveAliasesOfSubtree(const CTask* subtree)
{
    std::vector<CString> lines;
    for (const CTask* task = subtree; task != nullptr; task = GetNextTask(task))
        for (int i = 0; i < task->GetCommandCount(); ++i)
            if (CAliasList::StartsAliasLine(task->GetCommandAt(i)->Command.OriginalText))
                lines.push_back(task->GetCommandAt(i)->Command.OriginalText);
    for (const CString& line : lines)
        RemoveAliasFromLine(line);
}

// A line's alias name by either rule: as precompilation reads an alias line
// (its second word) and as the cell editor commits one (the text after
// "alias " up to the next blank).
CAliasList CQuivaneDoc::ProtectedLineAliasNames() const
{
    CAliasList names;
    for (CTask* task = FirstTask; task != nullptr; task = GetNextTask(task)) {
        if (!task->IsProtected())
            continue;
        for (int i = 0; i < task->GetCommandCount(); ++i) {
            const CString& line = task->GetCommandAt(i)->Command.OriginalText;
            const std::vector<CString> words = SplitCommandLine(TrimmedText(line));
            if (words.size() >= 2 && TrimmedText(words[0]).CompareNoCase("alias") == 0)
                names.Append(TrimmedText(words[1]), CString());
            CString name;
            CString root;
            if (CAliasList::ParseAliasLine(line, name, root))
                names.Append(name, CString());
        }
    }
    return names;
}

BOOL CQuivaneDoc::IsAliasStoredInClear(const CAliasEntry& alias,
                                       const CAliasList& protectedNames) const
{
    return !alias.Protected && protectedNames.Find(alias.Name) == nullptr;
}

CAliasList CQuivaneDoc::CopyAliases() const
{
    CAliasList copy;
    CSingleLock lock(&AliasesLock, TRUE);
    for (POSITION pos = Aliases.GetHeadPosition(); pos != nullptr;) {
        const CAliasEntry& alias = Aliases.GetNext(pos);
        copy.Append(alias.Name, alias.Root, AliasOrigin{nullptr, -1, alias.Protected != FALSE});
    }
    return copy;
}

void CQuivaneDoc::ReplaceAliases(const CAliasList& aliases)
{
    CSingleLock lock(&AliasesLock, TRUE);
    Aliases.RemoveAll();
    for (int i = 0; i < aliases.GetCount(); ++i) {
        const CAliasList::Entry& alias = aliases.GetAt(i);
        Aliases.AddTail(CAliasEntry{alias.Name, alias.Root, alias.Origin.Protected ? TRUE : FALSE});
    }
}

// Works on a snapshot like a build, so that it never touches what a running
// build compiles; the task arguments go to the compiler only when no build
// thread is using it.
void CQuivaneDoc::PrecompileCommands()
{
    BuildSnapshot snapshot = TakeBuildSnapshot();
    CAliasList aliases = CopyAliases();
    std::atomic<BOOL> cancel{FALSE};
    DocumentBuildReporter reporter(*this, snapshot);
    std::vector<TaskArgRecord> records;
    CachingTokenizer tokenizer;
    const bool completed =
        CPrecompiler(aliases, cancel, reporter, tokenizer).Run(snapshot, records);
    ReplaceAliases(aliases);
    if (!completed)
        return;
    if (!Compiling && !IsCompileThreadRunning()) {
        Compiler.ClearTaskArgRecords();
        for (const TaskArgRecord& record : records)
            Compiler.AddTaskArgRecord(record);
    }
    Precompiled = TRUE;
}
