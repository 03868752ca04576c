// CQuivaneDoc: the document of one open show. It owns the task tree, the
// aliases, the show's options, the wave curves, the compiler with the last
// compiled image, the build state and the show-server session. Views and
// frames change the task tree only through its operations, which keep the
// links consistent and refresh the views with an update hint.
//
// The windows above the document are reached through DocumentHost, the
// server link through DocumentSession; a document made with neither installed
// works alone, as the tests make it.
#pragma once

#include "compiler/AliasList.h"
#include "compiler/BuildSnapshot.h"
#include "compiler/ShowCompiler.h"
#include "document/AliasEntry.h"
#include "document/DocumentHost.h"
#include "document/DocumentSession.h"
#include "framework/core/HeldFile.h"
#include "framework/core/List.h"
#include "framework/core/Map.h"
#include "framework/core/ZeroedBytes.h"
#include "framework/docview/Document.h"
#include "framework/threads/CriticalSection.h"
#include "framework/threads/Event.h"
#include "framework/threads/WinThread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CBuildPipeline;
class COXXmlParser;
class SourceFileOperations;
class CCommand;
class CFrameWnd;
class CTask;
class ListingPrinter;
class ListingProgress;
enum class ListingOutcome : int;
enum class BuildOutcome;
struct SaveAsDialogRequest;
struct IncomingFileFailure;
struct ShowOptionValues;

// What reading a binary source's tasks came to.
enum class BinarySourceResult
{
    Read,
    CannotOpen, // missing, empty, locked: the file could not be mapped
    NotASource, // the file is no well-formed binary source
};

// The hints that UpdateAllViews hands the views.
inline constexpr LPARAM kHintSelection = 0;   // a selection, selected cell or unlock state
inline constexpr LPARAM kHintCurrentTask = 1; // the current task of a command pane
inline constexpr LPARAM kHintGoToCell = 3;    // go to a cell; the found text is the hint object
inline constexpr LPARAM kHintCommandPage = 4; // the command page or a pane's visibility
inline constexpr LPARAM kHintTaskState = 8;   // a task's server state

// The two command panes, each showing one current task.
inline constexpr int kCommandPaneCount = 2;
inline constexpr int kFrameDockSizeCount = 12;
inline constexpr int kSplitterSizeCount = 4;
inline constexpr int kReceiveBufferSize = 524288;
inline constexpr char kDefaultServerAddress[] = "127.0.0.1";
inline constexpr char kDefaultServerPort[] = "5501";
inline constexpr char kReadyStatusText[] = "Ready";
// How long the document waits for its receive thread before it says so.
inline constexpr DWORD kReceiveThreadQuitTimeout = 60000;
inline constexpr char kReceiveThreadStuckMessage[] = "Could not quit Dyrnet Thread";
inline constexpr char kEditorLogSource[] = "Quivane";
// A wait of the UI thread for a worker of the show that lasts longer than
// this says in the status bar what it waits for.
inline constexpr DWORD kWaitNoticeDelay = 500;
inline constexpr char kBinarySourceOpenMessage[] = "Could not open source file!";

// The build's commands.
inline constexpr UINT kCompileCommand = 140;
inline constexpr UINT kCheckSyntaxCommand = 32894;
inline constexpr UINT kSynchronizeCommand = 32888;
inline constexpr UINT kCancelCompileCommand = 32873;
// How long Cancel Compile waits for the build to end before it gives the
// user the window back (the build goes on ending by itself).
inline constexpr DWORD kCancelCompileTimeout = 3000;
// The profile value that makes a build log each of its steps.
inline constexpr char kSyntaxCheckDetailLevelSection[] = "Settings\\General";
inline constexpr char kSyntaxCheckDetailLevelEntry[] = "SyntaxCheckDetailLevel";

// The workers of a show that the UI thread waits for.
enum class ShowWorker
{
    Build,
    Upload,
    ServerLink,
};
// The status-bar notice of a long wait for the worker; closing: the wait is
// a part of the show's close.
const char* WorkerWaitNotice(ShowWorker worker, BOOL closing);

// The procedure of a document's compile thread; the parameter is the document.
UINT CompileThreadProc(LPVOID document);

class CQuivaneDoc : public CDocument
{
    DECLARE_DYNCREATE(CQuivaneDoc)
public:
    CQuivaneDoc();
    // Ends the receive and compile threads before anything they use is freed.
    ~CQuivaneDoc() override;
    CQuivaneDoc(const CQuivaneDoc&) = delete;
    CQuivaneDoc& operator=(const CQuivaneDoc&) = delete;

    // The framework's document.
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    // Empties the show and loads the file (LoadSourceFile); the compiled copy goes.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Stops the build and asks about unsaved changes; a save that was
    // cancelled or failed keeps the show open while it still has a view.
    // Refused, as SaveModified refuses, while another close is under way.
    void OnCloseDocument() override;
    // The save questions, wave curves first: TRUE when the close may go on
    // (every Yes saved; what was answered No is dropped only when the show
    // closes). FALSE when a save failed or a question was answered neither
    // Yes nor No (Escape, the box's close), and, without asking, while
    // another close of the show is under way or the UI thread waits for a
    // worker of the show (WaitForWorker): the waiting function or that close
    // still uses the show, which a second close would delete under it. That
    // refusal keeps the answers already given; during a wait the status
    // says why.
    BOOL SaveModified() override;
    // Waits for a worker of the show to end, dispatching messages, as
    // AfxPumpingWait does; the show refuses to close meanwhile. The wait is
    // modal for the user: the program's windows take no keys or clicks
    // until it ends, and one longer than kWaitNoticeDelay says in the status
    // bar what it waits for. It waits on a handle of its own, so a release
    // of the worker's handle meanwhile cannot change what it waits on.
    DWORD WaitForWorker(HANDLE worker, DWORD milliseconds, ShowWorker what);
    // The UI thread is inside WaitForWorker for this show; any thread may ask.
    BOOL IsWaitingForWorker() const { return WorkerWaits.load() > 0; }
    // A close of the show is asking its questions or closing it; any thread
    // may ask.
    BOOL IsClosing() const { return CloseSteps.load() > 0; }
    // The answers SaveModified gave hold for no close any more: a close of
    // several shows that stopped at a later one calls this for the others.
    void ForgetCloseAnswers();
    // Every change goes through here: (TRUE, TRUE) for a change of the tasks
    // and commands, which drops the compiled copy; (TRUE, FALSE) for a change
    // that leaves it valid; (FALSE, FALSE) after a load or a save.
    virtual void MarkModified(BOOL modified, BOOL dropCompiledCopy);
    // ChildFrame = the frame of the first view, MainFrame = its parent frame.
    void CacheFrames();

    // The task tree. A task is in the tree when it is reachable from
    // FirstTask; operations ignore a task that is not, and a null one.
    CTask* GetFirstTask() const { return FirstTask; }
    CTask* GetLastTopLevelTask() const;
    // The last task in pre-order.
    CTask* GetLastTask() const;
    // Pre-order successor and predecessor; null gives FirstTask.
    CTask* GetNextTask(const CTask* task) const;
    CTask* GetPrevTask(const CTask* task) const;
    // Constant time: the tree's tasks are indexed by address and serial,
    // the index built again after the tree changes. The address is only
    // compared, never followed, so any pointer may be asked about.
    BOOL ContainsTask(const CTask* task) const;
    // The task of the tree with the serial; null when it is no longer there.
    CTask* FindTask(std::uint64_t serial) const;
    // Pre-order position of the first task named exactly name; 0 when none.
    int FindTaskIndex(const CString& name) const;
    // A new "New Task" right after `after` (under its parent), else as the
    // first child of parent, else as the first top-level task. Null and no
    // change when the task it is to be linked to is not in the tree.
    CTask* InsertTask(CTask* parent, CTask* after);
    // Unlinks the task and deletes it with its subtree; current-task slots
    // that pointed into it become null. FALSE for null or a task not in the
    // tree. The aliases that its alias lines defined go too. Neither marks the
    // show modified nor updates the views: the caller does.
    BOOL DeleteTaskSubtree(CTask* task);
    void DeleteAllTasks();

    // The current tasks of the command panes, also the tasks the server monitors.
    CTask* GetCurrentTask(int pane) const;
    // FALSE for another pane or a task not in the tree. The task that stops
    // being shown in any pane loses its server state; hint 1 when the pane changed.
    BOOL SetCurrentTask(int pane, CTask* task);
    int RequestTaskMonitor(const CString& name, CTask* task, BOOL monitor);

    // Selection. Setters change only tasks in the tree and, with update,
    // send hint 0; getters give 0 for a task not in the tree.
    void SetSelectedRow(CTask* task, int row, BOOL update);
    // Columns above 3 are ignored; -1 means none.
    void SetSelectedColumn(CTask* task, int column, BOOL update);
    int GetSelectedRow(const CTask* task) const;
    int GetSelectedColumn(const CTask* task) const;
    // Index -1 sets Selected of every command of the task; other indexes
    // change nothing, but update still refreshes the views.
    void SelectAllCommands(CTask* task, int index, int unused, BOOL selected, BOOL update);
    // The command's position becomes the task's selected row.
    void SelectCommand(CTask* task, CCommand* command, BOOL update);

    // TRUE when the task is protected and the text's digest is its digest.
    BOOL CheckTaskPassphrase(const CTask* task, const CString& text) const;
    // Stores a non-empty text as the status text and shows the status text.
    // From any thread: the build and the upload end with a status text.
    void SetStatusText(const CString& text);
    CString GetStatusText() const;
    void AddLogLine(const CString& source, const CString& text, BOOL network = FALSE);
    DocumentHost& Host() const { return DocumentHost::Current(); }

    // The compiled copy, shared with the compile thread: change it only
    // through these, and read it elsewhere than on the compile thread under
    // CompiledCopyLock.
    void SetCompiledCopy(const BYTE* data, DWORD length);
    void FreeCompiledCopy();

    // The server session; without one, nothing happens and the results are 1.
    int ConnectToServer();
    void DisconnectFromServer();
    int Utilize(const CString& fileName);
    void OnServerEvent(int slot);

    // The build (docs/build.md), on the UI thread unless said otherwise.
    // Compile: starts a build.
    void OnCompile();
    // Check Syntax: stops the running build, or starts one.
    void OnCheckSyntax();
    // Synchronize: saves, then builds and uploads, or uploads the unchanged
    // show's compiled copy at once.
    void OnSynchronize();
    // Cancel Compile: stops the build and waits for it, as StopCompileThread
    // does; asked for while the UI thread waits, it is recorded without a
    // wait (the build sees it, now or as it starts) and the status says so.
    void OnCancelCompile();
    // Takes a snapshot of the show and starts the compile thread on it. FALSE
    // while a build runs or the thread of the last one has not ended yet.
    BOOL StartCompileThread();
    // Asks the running build to stop and waits, dispatching messages, up to
    // kCancelCompileTimeout for its thread to end. FALSE when it has not ended
    // yet: the request stays, and the thread is released once it has ended.
    BOOL StopCompileThread();
    int IsCompiling() const { return Compiling; }
    // A synchronize is under way: its build, or the upload after it.
    BOOL IsSynchronizing() const;
    // Ends the upload, compile and receive threads; the show's frames may
    // go once it returns.
    void EndWorkers();
    // The show is unchanged since a build succeeded.
    BOOL IsSyntaxVerified();
    // Ends a build whose snapshot held the count of changes snapshotChanges:
    // the Log lines, the status text and, for a synchronize that succeeded on
    // the show as it still is, the upload; for a synchronize whose show
    // changed meanwhile, the request to check it again (once). On the compile
    // thread only.
    void FinishCompile(BuildOutcome outcome, std::uint64_t snapshotChanges);
    // The end of a synchronize's upload, on the thread that ran it (the
    // build's, or the upload's worker): an upload that found the compiled
    // copy taken by an edit has the show saved, checked again and sent
    // (once); any other outcome ends the synchronize with its line.
    void EndSynchronizeUpload(UploadOutcome upload);
    // On the UI thread: the check again that a synchronize asked for under
    // ticket (QueueSynchronizeRecheck). FALSE when the show holds no such
    // request; a request cancelled meanwhile, or one that arrives while the
    // show is closing or the UI thread waits for one of its workers, is taken
    // back without a build (the synchronize ends cancelled).
    BOOL RecheckForSynchronize(std::uint64_t ticket);
    // What a build compiles: the tasks in pre-order with their commands' texts
    // as typed, the title, the path and the detail level.
    BuildSnapshot TakeBuildSnapshot() const;

    // The aliases (docs/build.md). Names compare ignoring ASCII case; "[" and
    // "]" are removed from the name looked for. A build replaces the list,
    // so read and write Aliases under AliasesLock.
    BOOL LookupAlias(const CString& name, CString& root) const;
    BOOL SetAlias(const CString& name, const CString& root);
    // The cell editor's commit of an alias line, and of a line that replaces
    // or deletes one. An alias that a protected task's line defines is marked
    // so: the show file never stores it in clear.
    BOOL AddAliasFromLine(const CString& line, BOOL fromProtectedTask = FALSE);
    // Removes the alias of the line's name (names compare ignoring case), and
    // gives the name the alias of the first other line of the show that
    // still defines it: call it once the line has changed or left the show.
    void RemoveAliasFromLine(const CString& line);
    // A command line of the task changed from before to after (the command
    // already holds after): the old line's alias goes with it, the new line's
    // alias comes. The cell editor and Find and Replace go through here.
    void ChangeAliasLine(const CTask& task, const CString& before, const CString& after);
    // Derives the aliases from the show's alias lines, expands the aliases of
    // the other lines and collects the task arguments, on the UI thread (the
    // source file's reader and writer). It reads no cancel request of a build.
    void PrecompileCommands();
    // The names that alias lines of protected tasks define (their roots are
    // left empty): the show file stores no alias of these names, nor any
    // marked Protected, since those tasks' texts leave memory only scrambled.
    CAliasList ProtectedLineAliasNames() const;
    BOOL IsAliasStoredInClear(const CAliasEntry& alias, const CAliasList& protectedNames) const;

    // The ".qvs" source file (docs/source-file.md). The save goes through a
    // temporary file in the same folder and replaces the file only once the
    // new one is complete and reads back; FALSE leaves the file untouched.
    BOOL WriteSourceXml(const CString& path);
    BOOL WriteSourceXml(const CString& path, SourceFileOperations& operations);
    // Reads the file into a new tree in FirstTask; the caller owns the old one.
    BOOL ReadSourceXml(const CString& path);
    // The same from the file's parse when there is one (null: the file is parsed).
    BOOL ReadSourceXml(const CString& path, COXXmlParser* parsed);

    // Reads a source file in the outdated binary layout and links its tasks
    // after those the show holds. 1 on success; 0 when the file cannot be
    // opened (after the message kBinarySourceOpenMessage) or is no
    // well-formed source (the show unchanged, failure says why, no message).
    int ReadBinarySource(const CString& path, CString* failure = nullptr);

    // The file commands (docs/file-commands.md), on the UI thread; their
    // messages and dialogs go through the host.
    // Reads the show at path into the show (emptied first) and applies the
    // layout it stored; FALSE after the messages saying why.
    BOOL LoadSourceFile(const CString& path);
    // File/Save and File/Save As. SaveShow and SaveShowAs tell whether the
    // show was saved: a cancelled dialog or a failed write leaves it modified.
    void OnFileSave();
    void OnFileSaveAs();
    BOOL SaveShow();
    BOOL SaveShowAs();
    // Save without ending an open edit: what was committed is written. A
    // build that follows writes the compiled show itself.
    BOOL SaveCommittedShow(BOOL bBuildFollows = FALSE);
    // Asks about every modified wave curve; FALSE when saving one failed or
    // a question was cancelled.
    BOOL SaveModifiedWaveFiles();
    // Writes tasks, in order, each with its subtree, as the top-level tasks
    // of a source file; the show's tree is not touched. The caller leaves
    // out a task whose ancestor is given. FALSE for none, for a task not in
    // the show, or after a message.
    BOOL ExportTasks(const std::vector<const CTask*>& tasks, const CString& path);
    // Every task as formatted text (FormatTasksAsText) into the file; a
    // failure is reported naming the file and the reason.
    BOOL ExportTasksAsText(const CString& path);
    // Links every top-level task of the file, in order, as the first
    // children of parent, or before the first top-level task for null; a
    // running build is stopped first. Refused (RefuseTaskImport) during a
    // wait for a worker of the show and during a close. FALSE (after a message, or for a
    // parent not in the show) leaves the tree as it was.
    BOOL ImportTasks(CTask* parent, const CString& path);
    // What the last import that succeeded brought: its count of top-level
    // tasks and the notes its end message gives, one a line group (options
    // changed, names and aliases the show already had), in that order.
    int ImportedTaskCount = 0;
    std::vector<CString> ImportNotes;
    // TRUE, with the reason in the status, while an import may not start:
    // the UI thread waits for a worker of the show, or the show closes.
    BOOL RefuseTaskImport();
    // Show/Local Media Storage: the dialog, then the folder typed.
    void OnLocalMediaStorage();
    // The writer for a source file: the top-level tasks are tops, each with
    // its subtree.
    BOOL WriteSourceXml(const CString& path, SourceFileOperations& operations,
                        const std::vector<const CTask*>& tops);
    // Reads a binary source's tasks into a tree of their own at first.
    BinarySourceResult ReadBinarySourceTasks(const CString& path, CTask*& first, CString& failure);

    // File/Print: the print dialog, then the task listing through the
    // printer the editor installed (docs/binary-source-and-print.md).
    void OnFilePrint();
    // Prints every task, each on a new page, through printer, watched by
    // progress when there is one (document/TaskListing.h).
    ListingOutcome PrintTaskListing(ListingPrinter& printer, ListingProgress* progress = nullptr);
    // Every task in tree order as the plain text of Tools | Export: a rule,
    // the task's name, then one line per command (time, two blanks, command).
    std::string FormatTasksAsText() const;
    // The print under the host's progress window, and its failure message.
    void PrintWatched(ListingPrinter& printer, void* deviceContext);

    // Server receive thread: ended by the destructor through QuitEvent.
    std::unique_ptr<CWinThread> ReceiveThread;
    CEvent QuitEvent{FALSE, FALSE};
    std::unique_ptr<DocumentSession> Session;
    ZeroedBytes ReceiveBuffer;
    // Session state, written by the session from the UI and receive threads.
    std::atomic<BOOL> Connected{FALSE};
    std::atomic<BOOL> ConnectRequested{FALSE};
    std::atomic<BOOL> LoginPending{FALSE};
    std::atomic<BOOL> LoggedIn{FALSE};
    std::atomic<BOOL> SynchronizePending{FALSE};

    CFrameWnd* MainFrame = nullptr;
    CFrameWnd* ChildFrame = nullptr;
    // The child frame's layout as the source file holds it.
    std::unique_ptr<CObject> DockState;
    int FrameDockSizes[kFrameDockSizeCount] = {};
    BOOL FrameDockSizesValid = FALSE;
    int SplitterSizes[kSplitterSizeCount] = {};
    BOOL SplitterSizesValid = FALSE;
    WINDOWPLACEMENT FrameWndPlacement = {};
    BOOL FrameWndPlacementValid = FALSE;

    CTask* FirstTask = nullptr;
    // Whatever links or unlinks tasks calls this; the index follows lazily.
    void TasksRelinked() { TaskIndexValid = false; }
    // The task of command pane 0 and of pane 1. The receive thread reads
    // them to set the tasks' server state: it and every writer hold
    // CurrentTasksLock meanwhile, and never while calling a window.
    CTask* CurrentTasks[kCommandPaneCount] = {};
    mutable CCriticalSection CurrentTasksLock;
    CList<CAliasEntry> Aliases;
    mutable CCriticalSection AliasesLock;
    // Precompilation has run to its end on this show; set by a build too.
    std::atomic<BOOL> Precompiled{FALSE};

    std::unique_ptr<CWinThread> CompileThread;
    CString LocalMediaStorage;
    CStringList DyrnetIPAddressMRU;
    CString DyrnetPort = kDefaultServerPort;
    CString DyrnetIPAddress = kDefaultServerAddress;
    // "address:port" of the session the last Connect opened (UI thread): a
    // server changed in the options meanwhile is used from the next Connect.
    CString SessionAddress;
    // What the status panes name: the open session's server while there is
    // one (a connect asked for included), else the server the next Connect uses.
    CString ShownServerAddress() const;
    // A Connect opened a session that has not been closed since.
    BOOL HasSession() const;
    // The server the next Connect uses, as "address:port".
    CString ConfiguredServerAddress() const;
    // The source file's folder, without the last backslash.
    CString SourceFolder;
    // The source file as this show last read or wrote it: File/Save asks
    // before it writes over a change made since by another program.
    FileStamp SourceStamp;

    // Build state, shared with the compile thread.
    std::atomic<BOOL> Compiling{FALSE};
    std::atomic<BOOL> CancelCompile{FALSE};
    CShowCompiler Compiler;
    std::atomic<LONGLONG> CheckTime{0};
    std::atomic<LONGLONG> ChangeTime{0};
    std::unique_ptr<BYTE[]> CompiledCopy;
    DWORD CompiledLength = 0;
    // The count of changes of the show that the compiled copy stands for,
    // kept with it under CompiledCopyLock: an upload that took the copy sees
    // by it whether the show changed while its bytes went out.
    std::uint64_t CompiledCopyChanges = 0;
    mutable CCriticalSection CompiledCopyLock;
    // Counts the changes of the tasks, commands and aliases. A build takes
    // its count into its snapshot; its compiled copy and aliases are kept
    // only when the count has not moved since.
    std::atomic<std::uint64_t> ShowChanges{0};

    // Wave curves by file name; owned, deleted with the show.
    CMapStringToOb WaveFiles;
    CString UserName;
    CString Password;
    // The version of the source file last read; 0 until one is read.
    double Version = 0.0;

protected:
    DECLARE_MESSAGE_MAP()

    // Synchronize saves the show first (File/Save).
    virtual void SaveForSynchronize();
    // The file system that saves and exports write through.
    virtual std::unique_ptr<SourceFileOperations> CreateFileOperations();

private:
    // How the questions of a close went.
    enum class CloseQuestionsOutcome
    {
        Answered,
        SaveFailed,
        Cancelled,
    };
    CloseQuestionsOutcome AskAboutWaveCurves();
    void DropUnsavedChanges();
    // SaveModified's answers let the close go on; the close that follows
    // (OnCloseDocument) does not ask again.
    BOOL CloseAnswered = FALSE;
    // Counts the UI thread's stay in a scope: one more while it lasts.
    template <typename Count> class CountedScope
    {
    public:
        explicit CountedScope(Count& count) : m_count(count) { ++m_count; }
        ~CountedScope() { --m_count; }
        CountedScope(const CountedScope&) = delete;
        CountedScope& operator=(const CountedScope&) = delete;

    private:
        Count& m_count;
    };
    // How many waits of WaitForWorker the UI thread is inside.
    std::atomic<int> WorkerWaits{0};
    // How many steps of a close (its questions, its end) the UI thread is
    // inside; CloseStep counts one. Any thread may read it.
    std::atomic<int> CloseSteps{0};
    class CloseStep
    {
    public:
        explicit CloseStep(CQuivaneDoc& document);
        ~CloseStep();
        CloseStep(const CloseStep&) = delete;
        CloseStep& operator=(const CloseStep&) = delete;

    private:
        CQuivaneDoc& m_document;
    };
    // The UI thread is inside a close's questions, and inside its end.
    int CloseQuestionsAsked = 0;
    int EndsForClose = 0;
    // TRUE, having said why where there is something to say, when a close
    // may not start now.
    BOOL RefuseSecondClose();
    void RefuseCloseDuringWait();
    BOOL AskCloseQuestions();
    BOOL EndForClose();
    // The ticket of a synchronize's check again that arrived while a close
    // asked its questions, 0 for none; on the UI thread only.
    std::uint64_t DeferredRecheck = 0;
    void RequeueDeferredRecheck();

    void StartSession();
    void EndReceiveThread();
    void EndCompileThread();
    friend UINT CompileThreadProc(LPVOID document);
    void RunCompileThread();
    BuildOutcome RunBuild(BuildSnapshot& snapshot);
    void TakeBuildResults(const CBuildPipeline& pipeline, BuildOutcome outcome,
                          std::uint64_t snapshotChanges);
    BOOL StoreBuildCopy(const std::vector<BYTE>& copy, std::uint64_t snapshotChanges);
    BOOL TakeBuildAliases(const CAliasList& aliases, std::uint64_t snapshotChanges);
    void ReportBuildFailure(const CString& reason);
    void FinishSyntaxCheck(BuildOutcome outcome, BOOL stale);
    void CheckForSynchronize();
    void FinishSynchronize(BuildOutcome outcome, BOOL stale, std::uint64_t snapshotChanges);
    void UploadCheckedShow();
    void UploadHeldCopy();
    void EndSynchronizeWithUpload(UploadOutcome upload);
    // TRUE, with the reason in the status, when a build command may start
    // nothing now.
    BOOL RefuseBuildCommand();
    // TRUE, with the text that fits in the status, while the UI thread waits
    // for a worker of the show or a close of it is under way.
    BOOL RefuseDuringWaitOrClose(const char* duringWait, const char* whileClosing);
    void RecordCancelDuringWait();
    // The UI thread is inside a build command that may yet start a build
    // (BuildAhead counts one); a Cancel Compile asked for during its wait
    // sets CancelAtStart, which the build it starts takes as its cancel.
    int BuildsAhead = 0;
    std::atomic<BOOL> CancelAtStart{FALSE};
    class BuildAhead
    {
    public:
        explicit BuildAhead(CQuivaneDoc& document);
        ~BuildAhead();
        BuildAhead(const BuildAhead&) = delete;
        BuildAhead& operator=(const BuildAhead&) = delete;

    private:
        CQuivaneDoc& m_document;
    };
    void RecheckOrGiveUp();
    void QueueRecheck(std::uint64_t ticket);
    void CancelQueuedRecheck();
    void EndCanceledSynchronize();
    void EndUnsentSynchronize(const char* log, const char* status);
    BOOL IsCompileThreadRunning() const;
    BOOL WaitForFinishingBuild();
    void ReleaseEndedCompileThread();
    CAliasList CopyAliases() const;
    void ReplaceAliases(const CAliasList& aliases);
    void RemoveAliasesOfSubtree(const CTask* subtree);

    // The snapshot the next compile thread takes over; set on the UI thread
    // before the thread starts.
    std::unique_ptr<BuildSnapshot> PendingBuild;
    // The ticket of the synchronize's request to check the show again, 0
    // for none: the compile thread sets it, the UI thread takes it up or
    // back. Rechecks counts the checks made again for this synchronize.
    std::atomic<std::uint64_t> QueuedRecheck{0};
    std::atomic<int> SynchronizeRechecks{0};
    // The count of changes of the show that the synchronize's upload sends:
    // the checked snapshot's, or the held copy's.
    std::atomic<std::uint64_t> SynchronizedChanges{0};
    // The temporary file that builds of a show never saved write, kept so
    // that every build of the show writes the same one. The compile thread
    // sets it while the UI thread may take a snapshot: under CompiledCopyLock.
    CString TemporaryCompiledFile;
    // Shared by the UI thread, the compile thread and the upload worker.
    CString StatusText = kReadyStatusText;
    mutable CCriticalSection StatusTextLock;
    void DeleteWaveFiles();
    BOOL ReadShowFile(const CString& path);
    BOOL ReadTaskFile(const CString& path, CTask*& first, BOOL& deriveAliases,
                      IncomingFileFailure& failure);
    BOOL ReadBinaryTaskFile(const CString& path, CTask*& first, IncomingFileFailure& failure);
    static IncomingFileFailure DamagedXmlFailure(const CString& path, const CString& parseError);
    // Says once, naming the file, that names read from it are UTF-8, which
    // the program shows garbled.
    void NoteUnshowableNames(const CString& path, const CTask* first);
    BOOL ReadImportFile(const CString& path, CTask*& first, BOOL& deriveAliases);
    BOOL AcceptImportedTasks(CTask* parent, CTask* first);
    void TakeImportedOptions(const ShowOptionValues& show, const ShowOptionValues& file,
                             const CString& path);
    void NoteRepeatedNames(const CTask* first, const CAliasList& fileAliases);
    void AddMissingAliases(const CAliasList& fileAliases);
    void ApplyStoredLayout();
    BOOL WriteShowFile(const CString& path, const std::vector<const CTask*>& tops,
                       const char* caption);
    BOOL ReportUnwrittenFile(const CString& path, DWORD error, const char* caption);
    void ReportStaleCompiledShow(const CString& sourcePath, DWORD error);
    BOOL SaveOutdatedSourceAs(const CString& path);
    BOOL ReportUnopenableSource(const CString& path, DWORD error);
    // TRUE when the file is as the show last read or wrote it, or the user
    // chose to write over the change made since.
    BOOL ConfirmOverwriteOfChangedSource(const CString& path);
    void LinkImportedTasks(CTask* parent, CTask* first);
    SaveAsDialogRequest MakeSaveAsRequest();
    int ShowFileMessageBox(const CString& text, const char* caption, UINT type);
    void LinkAfter(CTask* task, CTask* after);
    void LinkAsFirstChild(CTask* task, CTask* parent);
    void LinkAsFirstTopLevel(CTask* task);
    void Unlink(CTask* task);
    void RebuildTaskIndex() const;

    // The index behind ContainsTask and FindTask, used on the UI thread as
    // the tree is.
    mutable std::unordered_map<const CTask*, CTask*> TasksByAddress;
    mutable std::unordered_map<std::uint64_t, CTask*> TasksBySerial;
    mutable bool TaskIndexValid = false;
    void ClearCurrentTasksIn(const CTask* subtree);
    void UpdateIf(BOOL update, LPARAM hint);
};
