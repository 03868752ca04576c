/*
 * Keeps one show's task tree and the state around it: selection, current tasks, status text,
 * compiled copy and the shutdown of the worker threads. Tasks are linked by parent, child and
 * sibling pointers, and each relinking invalidates an index that ContainsTask and FindTask rebuild
 * on their next use. Most operations ask ContainsTask before they follow a task pointer, then
 * change the links, then refresh the views. State that worker threads share has its own lock, held
 * briefly and released before a window is called. Workers must have ended before the tasks,
 * buffers and session they use are freed.
 */
#include "document/QuivaneDoc.h"

#include "document/Command.h"
#include "document/Digest.h"
#include "document/FileCommands.h"
#include "document/Task.h"
#include "framework/app/PumpingWait.h"
#include "framework/app/WinApp.h"
#include "framework/docview/View.h"
#include "framework/threads/SingleLock.h"
#include "framework/windows/FrameWnd.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CQuivaneDoc, CDocument)

BEGIN_MESSAGE_MAP(CQuivaneDoc, CDocument)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(kLocalMediaStorageCommand, OnLocalMediaStorage)
ON_COMMAND(kCompileCommand, OnCompile)
ON_COMMAND(kCheckSyntaxCommand, OnCheckSyntax)
ON_COMMAND(kSynchronizeCommand, OnSynchronize)
ON_COMMAND(kCancelCompileCommand, OnCancelCompile)
END_MESSAGE_MAP()

namespace {

constexpr char kNetworkSection[] = "Settings\\Network";
constexpr char kMonitorSelectedTasksEntry[] = "MonitorSelectedTasksWhenOnline";
// SetSelectedColumn accepts columns up to the label column.
constexpr int kLastCommandColumn = 3;

// The last task in pre-order of the subtree at task.
CTask* LastInSubtree(CTask* task)
{
    // Goes down one level at a time, moving to the last sibling on each. If A has the children B
    // and C, and C has the child D, the result is D. A task without children is its own last task,
    // and null gives null.
    while (task != nullptr && task->FirstChild != nullptr) {
        task = task->FirstChild;
        while (task->NextSibling != nullptr)
            task = task->NextSibling;
    }
    return task;
}

BOOL IsInSubtree(const CTask* task, const CTask* subtree)
{
    // Climbs the Parent links, so the subtree's root counts as part of it, and a null task, such
    // as an empty pane's slot, gives FALSE.
    for (; task != nullptr; task = task->Parent) {
        if (task == subtree)
            return TRUE;
    }
    return FALSE;
}

BOOL MonitorSelectedTasksWhenOnline()
{
    CWinApp* app = AfxGetApp();
    // Without an application object, or without the entry in the profile, monitoring counts as
    // off.
    return app != nullptr &&
           app->GetProfileInt(kNetworkSection, kMonitorSelectedTasksEntry, 0) != 0;
}

} // namespace

// The receive buffer exists before the session starts the receive thread,
// which takes its messages into it.
CQuivaneDoc::CQuivaneDoc() : ReceiveBuffer(AllocateZeroedBytes(kReceiveBufferSize))
{
    StartSession();
}

CQuivaneDoc::~CQuivaneDoc()
{
    // The session goes last, as EndWorkers still calls it to end its requests.
    EndWorkers();
    DeleteAllTasks();
    DeleteWaveFiles();
    Session.reset();
}

// The workers write to the show's bars: they end before its frames go. An
// upload is cancelled first, as it may run on the compile thread.
void CQuivaneDoc::EndWorkers()
{
    if (Session)
        Session->EndRequests();
    EndCompileThread();
    EndReceiveThread();
}

void CQuivaneDoc::StartSession()
{
    // Without an installed factory Session stays null, which is why its users test it first.
    if (DocumentSessionFactory factory = CurrentDocumentSessionFactory())
        Session = factory(*this);
}

// The thread may still use the connection, the buffer and the document: if
// it does not end in time, that is reported and the wait goes on, since
// freeing them under it would crash it later.
void CQuivaneDoc::EndReceiveThread()
{
    // Once the thread has been released a further call does nothing, so EndWorkers may run before
    // the destructor runs it again.
    if (!ReceiveThread)
        return;
    QuitEvent.SetEvent();
    if (WaitForWorker(*ReceiveThread, kReceiveThreadQuitTimeout, ShowWorker::ServerLink) ==
        WAIT_TIMEOUT) {
        AddLogLine(kEditorLogSource, kReceiveThreadStuckMessage);
        // Only the first wait has a limit, 60000 ms; this one returns when the thread has ended,
        // so the reset below never releases a running thread.
        WaitForWorker(*ReceiveThread, INFINITE, ShowWorker::ServerLink);
    }
    ReceiveThread.reset();
}

const char* WorkerWaitNotice(ShowWorker worker, BOOL closing)
{
    struct Notice
    {
        ShowWorker worker;
        const char* waiting;
        const char* closing;
    };
    static constexpr Notice kNotices[] = {
        {ShowWorker::Build, "Waiting for the show's build to end...",
         "Closing the show: waiting for its build to end..."},
        {ShowWorker::Upload, "Waiting for the show's upload to end...",
         "Closing the show: waiting for its upload to end..."},
        {ShowWorker::ServerLink, "Waiting for the show's server link to close...",
         "Closing the show: waiting for its server link to close..."},
    };
    for (const Notice& notice : kNotices)
        if (notice.worker == worker)
            return closing ? notice.closing : notice.waiting;
    // A worker with no entry in the table gets the first notice, so the result is never null.
    return kNotices[0].waiting;
}

namespace {

// The wait's own handle on a worker, closed however the wait ends. When none
// can be made (the process is out of handles or memory) the wait uses the
// worker's handle itself, which nothing releases while a wait of the show is
// out: a failed copy must never read as a worker that has ended.
class WorkerWaitHandle
{
public:
    explicit WorkerWaitHandle(HANDLE worker) : m_worker(worker)
    {
        const HANDLE process = ::GetCurrentProcess();
        // SYNCHRONIZE is the only right a wait needs. Setting m_own to null on failure makes Get
        // fall back to the worker's handle and keeps the destructor from closing a handle it does
        // not own.
        if (!::DuplicateHandle(process, worker, process, &m_own, SYNCHRONIZE, FALSE, 0))
            m_own = nullptr;
    }
    ~WorkerWaitHandle()
    {
        if (m_own != nullptr)
            ::CloseHandle(m_own);
    }
    WorkerWaitHandle(const WorkerWaitHandle&) = delete;
    WorkerWaitHandle& operator=(const WorkerWaitHandle&) = delete;

    HANDLE Get() const { return m_own != nullptr ? m_own : m_worker; }

private:
    HANDLE m_worker;
    HANDLE m_own = nullptr;
};

} // namespace

DWORD CQuivaneDoc::WaitForWorker(HANDLE worker, DWORD milliseconds, ShowWorker what)
{
    // Declared first and so destroyed last: the show counts as waiting until the handle is closed
    // and the status text is restored. It is a count and not a flag because messages are
    // dispatched during the wait, and one of them may start another wait.
    const CountedScope<std::atomic<int>> waiting(WorkerWaits);
    const WorkerWaitHandle own(worker);
    const CString before = GetStatusText();
    // The lambda below writes to this string through a reference, so it must outlive the wait. It
    // stays empty when the wait ends before the notice is due at 500 ms.
    CString notice;
    AfxWaitOptions options;
    options.Modal = TRUE;
    options.NoticeAfter = kWaitNoticeDelay;
    options.Notice = [&] {
        notice = WorkerWaitNotice(what, IsClosing());
        SetStatusText(notice);
    };
    const DWORD result = AfxPumpingWait(own.Get(), milliseconds, options);
    // The notice goes with the wait, unless something has said more since.
    if (!notice.IsEmpty() && GetStatusText() == notice)
        SetStatusText(before);
    return result;
}

// A build still running reads the tasks that are about to be deleted.
void CQuivaneDoc::EndCompileThread()
{
    if (!CompileThread)
        return;
    // The request has to come before the wait, which has no time limit and would otherwise last as
    // long as the whole build.
    CancelCompile = TRUE;
    WaitForWorker(*CompileThread, INFINITE, ShowWorker::Build);
    CompileThread.reset();
}

void CQuivaneDoc::DeleteWaveFiles()
{
    for (POSITION pos = WaveFiles.GetStartPosition(); pos != nullptr;) {
        CString name;
        CObject* curve = nullptr;
        // GetNextAssoc moves pos on before the curve is deleted. The map itself only holds
        // pointers, so RemoveAll afterwards discards entries whose objects are already gone.
        WaveFiles.GetNextAssoc(pos, name, curve);
        delete curve;
    }
    WaveFiles.RemoveAll();
}

BOOL CQuivaneDoc::IsModified()
{
    return m_bModified;
}

void CQuivaneDoc::SetModifiedFlag(BOOL bModified)
{
    // Sets the flag alone. The change count, the compiled copy, the close answers and the frame's
    // title are handled by MarkModified, which calls this.
    m_bModified = bModified;
}

void CQuivaneDoc::DeleteContents()
{
    DeleteAllTasks();
    CDocument::DeleteContents();
}

BOOL CQuivaneDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    CacheFrames();
    MarkModified(FALSE, FALSE);
    return TRUE;
}

void CQuivaneDoc::CacheFrames()
{
    POSITION pos = GetFirstViewPosition();
    // Without a view both frames become null, so frames cached earlier are not kept.
    ChildFrame = pos != nullptr ? GetNextView(pos)->GetParentFrame() : nullptr;
    MainFrame = ChildFrame != nullptr ? ChildFrame->GetParentFrame() : nullptr;
}

// The show's own state comes first: the frame's title is a window call,
// which may fail, and must not leave a change unmarked.
void CQuivaneDoc::MarkModified(BOOL modified, BOOL dropCompiledCopy)
{
    // A change made after the close questions were answered needs its own.
    if (modified)
        CloseAnswered = FALSE;
    if (dropCompiledCopy) {
        // Counted before the copy goes, so that a build ending meanwhile
        // either sees the change or has its copy dropped here.
        ++ShowChanges;
        FreeCompiledCopy();
    }
    SetModifiedFlag(modified);
    Host().SetFrameModified(*this, modified);
}

CTask* CQuivaneDoc::GetLastTopLevelTask() const
{
    CTask* task = FirstTask;
    while (task != nullptr && task->NextSibling != nullptr)
        task = task->NextSibling;
    return task;
}

CTask* CQuivaneDoc::GetLastTask() const
{
    return LastInSubtree(GetLastTopLevelTask());
}

CTask* CQuivaneDoc::GetNextTask(const CTask* task) const
{
    // Null means the start, and null is also the result after the last task, so a loop must stop
    // at null instead of passing it back in.
    if (task == nullptr)
        return FirstTask;
    if (task->FirstChild != nullptr)
        return task->FirstChild;
    // With no child to enter, climbs until some ancestor has a next sibling. For A with the
    // children B and C, followed by D, the order is A, B, C, D: from C the climb reaches A and
    // takes its sibling D.
    for (; task != nullptr; task = task->Parent) {
        if (task->NextSibling != nullptr)
            return task->NextSibling;
    }
    return nullptr;
}

CTask* CQuivaneDoc::GetPrevTask(const CTask* task) const
{
    if (task == nullptr)
        return FirstTask;
    // Mirrors GetNextTask: in the tree A with children B and C, then D, the predecessor of D is C,
    // the last task under A, and that of B is its parent A. The first top-level task has neither
    // and gives null.
    if (task->PrevSibling != nullptr)
        return LastInSubtree(task->PrevSibling);
    return task->Parent;
}

CString CQuivaneDoc::ConfiguredServerAddress() const
{
    return DyrnetIPAddress + ":" + DyrnetPort;
}

BOOL CQuivaneDoc::HasSession() const
{
    // Any one of the three flags is enough, so a connect that is still under way already counts,
    // provided its address has been recorded.
    const BOOL open = ConnectRequested.load() || Connected.load() || LoggedIn.load();
    return open && !SessionAddress.IsEmpty();
}

CString CQuivaneDoc::ShownServerAddress() const
{
    return HasSession() ? SessionAddress : ConfiguredServerAddress();
}

BOOL CQuivaneDoc::ContainsTask(const CTask* task) const
{
    if (task == nullptr)
        return FALSE;
    if (!TaskIndexValid)
        RebuildTaskIndex();
    return TasksByAddress.count(task) != 0;
}

CTask* CQuivaneDoc::FindTask(std::uint64_t serial) const
{
    if (!TaskIndexValid)
        RebuildTaskIndex();
    const auto found = TasksBySerial.find(serial);
    return found != TasksBySerial.end() ? found->second : nullptr;
}

void CQuivaneDoc::RebuildTaskIndex() const
{
    TasksByAddress.clear();
    TasksBySerial.clear();
    for (CTask* task = FirstTask; task != nullptr; task = GetNextTask(task)) {
        TasksByAddress.emplace(task, task);
        TasksBySerial.emplace(task->Serial, task);
    }
    // Set only after both maps are full, so an insertion that throws leaves the index marked
    // invalid. Several relinkings in a row cost a single rebuild, at the next lookup.
    TaskIndexValid = true;
}

int CQuivaneDoc::FindTaskIndex(const CString& name) const
{
    int index = 0;
    for (const CTask* task = FirstTask; task != nullptr; task = GetNextTask(task), ++index) {
        if (task->Name == name)
            return index;
    }
    // The same value as for a match on the first task; a caller that must tell them apart has to
    // compare the name.
    return 0;
}

CTask* CQuivaneDoc::InsertTask(CTask* parent, CTask* after)
{
    // When both are given, after wins and parent is ignored, since the new task takes its parent
    // from after. With both null there is nothing to check and the task becomes the first at top
    // level.
    CTask* anchor = after != nullptr ? after : parent;
    if (anchor != nullptr && !ContainsTask(anchor))
        return nullptr;
    // The task is allocated before the show is marked, so a failed allocation changes nothing, and
    // the pointer owns it until marking has succeeded. Only then is it released to the tree.
    auto created = std::make_unique<CTask>();
    MarkModified(TRUE, TRUE);
    CTask* task = created.release();
    if (after != nullptr)
        LinkAfter(task, after);
    else if (parent != nullptr)
        LinkAsFirstChild(task, parent);
    else
        LinkAsFirstTopLevel(task);
    return task;
}

void CQuivaneDoc::LinkAfter(CTask* task, CTask* after)
{
    TasksRelinked();
    task->PrevSibling = after;
    // The old successor is read before after's link is overwritten. Putting B between A and C sets
    // B's links to A and C, then C's back link, then A's forward link. No first-task pointer
    // changes, as something always precedes B.
    task->NextSibling = after->NextSibling;
    if (task->NextSibling != nullptr)
        task->NextSibling->PrevSibling = task;
    after->NextSibling = task;
    task->Parent = after->Parent;
}

void CQuivaneDoc::LinkAsFirstChild(CTask* task, CTask* parent)
{
    TasksRelinked();
    // The former first child becomes the new task's next sibling; it must be read before
    // FirstChild is replaced, or the other children would be lost.
    task->NextSibling = parent->FirstChild;
    if (task->NextSibling != nullptr)
        task->NextSibling->PrevSibling = task;
    task->Parent = parent;
    task->PrevSibling = nullptr;
    parent->FirstChild = task;
}

void CQuivaneDoc::LinkAsFirstTopLevel(CTask* task)
{
    TasksRelinked();
    task->NextSibling = FirstTask;
    if (task->NextSibling != nullptr)
        task->NextSibling->PrevSibling = task;
    task->Parent = nullptr;
    task->PrevSibling = nullptr;
    FirstTask = task;
}

BOOL CQuivaneDoc::DeleteTaskSubtree(CTask* task)
{
    if (!ContainsTask(task))
        return FALSE;
    // The panes let go of the subtree before it is deleted, as the receive thread reads them.
    // Unlinking comes before the alias removal because a removed name may pass to another line
    // still in the show, and the lines of this subtree must no longer count.
    ClearCurrentTasksIn(task);
    Unlink(task);
    RemoveAliasesOfSubtree(task);
    delete task;
    return TRUE;
}

void CQuivaneDoc::Unlink(CTask* task)
{
    TasksRelinked();
    CTask* next = task->NextSibling;
    // Exactly one pointer leads to the task: the previous sibling's, the parent's for a first
    // child, or FirstTask. The children are left attached, so the whole subtree moves out with its
    // root.
    if (task->PrevSibling != nullptr)
        task->PrevSibling->NextSibling = next;
    else if (task->Parent != nullptr)
        task->Parent->FirstChild = next;
    else
        FirstTask = next;
    if (next != nullptr)
        next->PrevSibling = task->PrevSibling;
    task->Parent = nullptr;
    task->PrevSibling = nullptr;
    task->NextSibling = nullptr;
}

void CQuivaneDoc::ClearCurrentTasksIn(const CTask* subtree)
{
    CSingleLock lock(&CurrentTasksLock, TRUE);
    // The loop variable is a reference, so the assignment clears the slot itself. Both panes may
    // show tasks of the same subtree.
    for (CTask*& current : CurrentTasks) {
        if (IsInSubtree(current, subtree))
            current = nullptr;
    }
}

// Top-level tasks go from the last to the first; each deletes its own subtree.
void CQuivaneDoc::DeleteAllTasks()
{
    {
        CSingleLock lock(&CurrentTasksLock, TRUE);
        for (CTask*& current : CurrentTasks)
            current = nullptr;
    }
    CTask* last = nullptr;
    for (CTask* task = FirstTask; task != nullptr; task = task->NextSibling) {
        // Rewrites the back links on the way to the end, so the loop below can run from the last
        // task to the first without searching again.
        task->PrevSibling = last;
        last = task;
    }
    // The tree is already empty when the first task is deleted, so a lookup made meanwhile finds
    // no task that is about to go.
    FirstTask = nullptr;
    TasksRelinked();
    while (last != nullptr) {
        CTask* previous = last->PrevSibling;
        // Cuts the link to the task being deleted, so the remaining chain never points at freed
        // memory.
        if (previous != nullptr)
            previous->NextSibling = nullptr;
        delete last;
        last = previous;
    }
}

CTask* CQuivaneDoc::GetCurrentTask(int pane) const
{
    if (pane < 0 || pane >= kCommandPaneCount)
        return nullptr;
    CSingleLock lock(&CurrentTasksLock, TRUE);
    return CurrentTasks[pane];
}

// A task that leaves a pane but stays in the other is still monitored, and
// keeps its state.
BOOL CQuivaneDoc::SetCurrentTask(int pane, CTask* task)
{
    if (pane < 0 || pane >= kCommandPaneCount || (task != nullptr && !ContainsTask(task)))
        return FALSE;
    BOOL changed = FALSE;
    {
        CSingleLock lock(&CurrentTasksLock, TRUE);
        CTask* previous = CurrentTasks[pane];
        changed = previous != task;
        CurrentTasks[pane] = task;
        // 1 - pane names the other pane, which holds only while there are exactly two. The state
        // is reset under the lock because the receive thread sets it under the same lock.
        if (changed && previous != nullptr && previous != CurrentTasks[1 - pane]) {
            previous->ServerState = kNoServerState;
            previous->Running = FALSE;
        }
    }
    // Done after the lock is released, since refreshing the views calls windows.
    if (changed)
        UpdateAllViews(nullptr, kHintCurrentTask);
    const BOOL monitor = MonitorSelectedTasksWhenOnline();
    // The requests go out for both panes even when nothing changed, so calling this again with the
    // same task applies a changed monitoring setting.
    for (int i = 0; i < kCommandPaneCount; ++i) {
        if (CTask* current = GetCurrentTask(i))
            RequestTaskMonitor(current->Name, current, monitor);
    }
    return TRUE;
}

int CQuivaneDoc::RequestTaskMonitor(const CString& name, CTask* task, BOOL monitor)
{
    // Without a session the result is 0, unlike ConnectToServer and Utilize, which give 1.
    return Session ? Session->RequestTaskMonitor(name, task, monitor) : 0;
}

void CQuivaneDoc::UpdateIf(BOOL update, LPARAM hint)
{
    if (update)
        UpdateAllViews(nullptr, hint);
}

void CQuivaneDoc::SetSelectedRow(CTask* task, int row, BOOL update)
{
    if (!ContainsTask(task))
        return;
    task->SelectedRow = row;
    UpdateIf(update, kHintSelection);
}

void CQuivaneDoc::SetSelectedColumn(CTask* task, int column, BOOL update)
{
    // Column 3 is still accepted and 4 is ignored; -1 passes, as it stands for no column.
    if (!ContainsTask(task) || column > kLastCommandColumn)
        return;
    task->SelectedColumn = column;
    UpdateIf(update, kHintSelection);
}

int CQuivaneDoc::GetSelectedRow(const CTask* task) const
{
    return ContainsTask(task) ? task->SelectedRow : 0;
}

int CQuivaneDoc::GetSelectedColumn(const CTask* task) const
{
    return ContainsTask(task) ? task->SelectedColumn : 0;
}

void CQuivaneDoc::SelectAllCommands(CTask* task, int index, int, BOOL selected, BOOL update)
{
    if (!ContainsTask(task))
        return;
    if (index == kNoSelection) {
        for (CCommand* command = task->GetNextCommand(nullptr); command != nullptr;
             command = task->GetNextCommand(command))
            command->Selected = selected;
    }
    UpdateIf(update, kHintSelection);
}

void CQuivaneDoc::SelectCommand(CTask* task, CCommand* command, BOOL update)
{
    int position = 0;
    // A command that belongs to another task has no position here, so the selected row stays as it
    // was.
    if (!ContainsTask(task) || command == nullptr || !task->IndexOfCommand(command, position))
        return;
    task->SelectedRow = position;
    UpdateIf(update, kHintSelection);
}

BOOL CQuivaneDoc::CheckTaskPassphrase(const CTask* task, const CString& text) const
{
    // FALSE covers a task without protection as well as a wrong passphrase. The task is read
    // without a look at the tree, so the pointer must be valid.
    if (task == nullptr || task->Access == TaskAccess::Any)
        return FALSE;
    return CDigest::OfPassphrase(text) == task->PassphraseDigest;
}

// The text is copied under the lock and shown outside it: showing it may
// call a window, and a worker's assignment must never free the buffer that
// another thread is copying.
void CQuivaneDoc::SetStatusText(const CString& text)
{
    CString shown;
    {
        CSingleLock lock(&StatusTextLock, TRUE);
        // An empty text keeps the stored one and merely shows it again.
        if (!text.IsEmpty())
            StatusText = text;
        shown = StatusText;
    }
    Host().ShowStatusText(*this, shown);
}

CString CQuivaneDoc::GetStatusText() const
{
    CSingleLock lock(&StatusTextLock, TRUE);
    // The returned string is built before the lock is released, so no other thread can replace
    // StatusText halfway through.
    return StatusText;
}

void CQuivaneDoc::AddLogLine(const CString& source, const CString& text, BOOL network)
{
    Host().AddLogLine(*this, source, text, network);
}

void CQuivaneDoc::SetCompiledCopy(const BYTE* data, DWORD length)
{
    std::unique_ptr<BYTE[]> copy;
    if (data != nullptr && length > 0) {
        // Allocated and filled before the lock is taken, so other threads wait only for the
        // exchange of pointers. Null data or a zero length leaves the copy empty, which is how
        // FreeCompiledCopy drops the image.
        copy.reset(new BYTE[length]);
        std::memcpy(copy.get(), data, length);
    }
    CSingleLock lock(&CompiledCopyLock, TRUE);
    // The previous image is freed here, under the lock, so a reader that holds the lock never
    // loses its bytes. Length and change count follow in the same locked step and always match the
    // copy.
    CompiledCopy = std::move(copy);
    CompiledLength = CompiledCopy ? length : 0;
    CompiledCopyChanges = ShowChanges.load();
}

void CQuivaneDoc::FreeCompiledCopy()
{
    SetCompiledCopy(nullptr, 0);
}

int CQuivaneDoc::ConnectToServer()
{
    return Session ? Session->ConnectToServer() : 1;
}

void CQuivaneDoc::DisconnectFromServer()
{
    if (Session)
        Session->DisconnectFromServer();
}

int CQuivaneDoc::Utilize(const CString& fileName)
{
    return Session ? Session->Utilize(fileName) : 1;
}

void CQuivaneDoc::OnServerEvent(int slot)
{
    if (Session)
        Session->OnServerEvent(slot);
}
