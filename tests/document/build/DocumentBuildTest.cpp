// The document's build commands end to end on the compile thread, without
// windows: what reaches the Output and Log bars, the status and the upload,
// the compiled copy and the ".qvd" file; cancels, refused second builds, a
// show too big for its image and a build that throws.
#include "DocumentBuildSupport.h"

#include "compiler/BuildPipeline.h"
#include "document/Command.h"
#include "document/FileCommands.h"
#include "document/Task.h"
#include "framework/threads/SingleLock.h"
#include "tests/compiler/build/BuildTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace document_build_test {
namespace {

using build_test::FileExists;
using build_test::ReadFileBytes;
using build_test::TemporaryFolder;

std::vector<GeneratedTask> SmallShow(bool withError)
{
    std::vector<std::string> main = {"LABEL Top", "WAIT Delay", "Helper Short", "GOTO top"};
    if (withError)
        main.push_back("GOTO nowhere");
    return TasksOf({{"Setup", {"ALIAS Delay var:3", "ALIAS Short 15"}},
                    {"Main", main},
                    {"Helper", {"WAIT param:1", "RETURN param:1"}}});
}

// The big show with one rejected line in a task near its middle: the moment
// its error reaches the Output bar, the build is well under way.
std::vector<GeneratedTask> BigShowWithAnErrorHalfway()
{
    std::vector<GeneratedTask> show = GenerateShow(RealisticShowSize());
    GeneratedTask& middle = show[show.size() / 2];
    middle.Commands.insert(middle.Commands.begin(), {"00:00:00:01", "GOTO nowhere", FALSE});
    return show;
}

std::vector<std::string> AliasesOf(const CQuivaneDoc& document)
{
    std::vector<std::string> aliases;
    for (POSITION pos = document.Aliases.GetHeadPosition(); pos != nullptr;) {
        const CAliasEntry& alias = document.Aliases.GetNext(pos);
        aliases.push_back(alias.Name.Str() + "=" + alias.Root.Str());
    }
    return aliases;
}

std::vector<std::string> TaskNames(const CQuivaneDoc& document)
{
    std::vector<std::string> names;
    for (CTask* task = document.GetFirstTask(); task != nullptr; task = document.GetNextTask(task))
        names.push_back(task->Name.Str());
    return names;
}

class DocumentBuild : public DocumentFixture
{
protected:
    // The show saved as show.qvs in a folder of the test's own.
    void LoadSaved(const std::vector<GeneratedTask>& show)
    {
        Load(show);
        Document->m_strPathName = Folder.File("show.qvs").c_str();
        Compiled = Folder.File("show.qvd");
        Document->MarkModified(FALSE, FALSE);
    }
    void Build()
    {
        Document->OnCheckSyntax();
        ASSERT_TRUE(WaitForBuildThread(*Document));
        EXPECT_FALSE(Document->IsCompiling());
    }
    std::vector<BYTE> CompiledCopy() const
    {
        CSingleLock lock(&Document->CompiledCopyLock, TRUE);
        const BYTE* data = Document->CompiledCopy.get();
        return std::vector<BYTE>(data, data + Document->CompiledLength);
    }

    // Checks the show (whose check fails) and holds the check's thread at
    // its failure line until release is set: the build's work is done, its
    // thread has not ended. True once the thread is held there.
    bool CheckAndHoldItsReport(Signal& release)
    {
        m_reportReached = std::make_unique<Signal>();
        m_bReportHeld = false;
        Host.OnLog = [this, held = m_reportReached.get(), &release] {
            if (Host.LastLog().find("Syntax check failed") == std::string::npos ||
                m_bReportHeld.exchange(true))
                return;
            held->Set();
            release.Wait();
        };
        Document->OnCheckSyntax();
        return m_reportReached->WaitPumping();
    }

    TemporaryFolder Folder;
    std::string Compiled;
    // Set once the check's thread is held at its report; it lives as long as
    // the fixture, which the thread never outlives.
    std::unique_ptr<Signal> m_reportReached;
    std::atomic<bool> m_bReportHeld{false};
};

TEST_F(DocumentBuild, CheckSyntaxOfAShowWithARejectedCommand)
{
    LoadSaved(SmallShow(true));
    Build();

    EXPECT_EQ(Host.Output(), std::vector<std::string>{
                                 "2|[Task \"Main\", Command 5]:  \"nowhere\" - Invalid Label|4|2"});
    CTask* main = Document->GetNextTask(Document->GetFirstTask());
    EXPECT_EQ(Host.OutputTaskSerials(), std::vector<std::uint64_t>{main->Serial});
    EXPECT_EQ(Host.Log(),
              (std::vector<std::string>{"Quivane|Checking Syntax for \"Show\"...",
                                        "Quivane|\"Show\" errors were found in the syntax!",
                                        "Quivane|**** Syntax check failed, see output ****"}));
    EXPECT_EQ(Host.LastStatus(), "Syntax check failed");
    EXPECT_EQ(Document->GetStatusText().Str(), "Syntax check failed");
    EXPECT_TRUE(CompiledCopy().empty());
    EXPECT_EQ(Host.CellEditsEnded.load(), 1);

    // The file holds exactly what a build of the document's snapshot lays out.
    BuildSnapshot snapshot = Document->TakeBuildSnapshot();
    auto compiler = std::make_unique<CShowCompiler>();
    build_test::CapturingReporter reporter;
    std::atomic<BOOL> cancel{FALSE};
    snapshot.PathName = Folder.File("again.qvs").c_str();
    Folder.File("again.qvd");
    CBuildPipeline(snapshot, *compiler, reporter, cancel).Run();
    std::vector<BYTE> file;
    std::vector<BYTE> again;
    ASSERT_TRUE(ReadFileBytes(Compiled, file));
    ASSERT_TRUE(ReadFileBytes(CompiledShowFileName(snapshot.PathName).Str(), again));
    EXPECT_EQ(file, again);
}

TEST_F(DocumentBuild, ASuccessfulBuildKeepsTheFileAsTheCompiledCopy)
{
    LoadSaved(SmallShow(false));
    Build();

    EXPECT_EQ(Host.Output(),
              std::vector<std::string>{"0|\"Show\" - no errors found in the syntax|-1|0"});
    EXPECT_EQ(Host.Log(),
              (std::vector<std::string>{"Quivane|Checking Syntax for \"Show\"...",
                                        "Quivane|\"Show\" no errors found in the syntax",
                                        "Quivane|**** Syntax check succeeded****"}));
    EXPECT_EQ(Host.LastStatus(), "Syntax check succeeded");
    std::vector<BYTE> file;
    ASSERT_TRUE(ReadFileBytes(Compiled, file));
    EXPECT_EQ(CompiledCopy(), file);
    EXPECT_TRUE(Document->IsSyntaxVerified());
    EXPECT_TRUE(Document->Precompiled.load());
    EXPECT_EQ(AliasesOf(*Document),
              (std::vector<std::string>{"setup=task:1", "main=task:2", "helper=task:3",
                                        "delay=var:3", "short=15"}));
    EXPECT_TRUE(Host.Uploads().empty());

    // A change drops the copy; a failed build never brings an old one back.
    Document->GetFirstTask()->AppendCommand()->Command.SetText("GOTO nowhere");
    Document->MarkModified(TRUE, TRUE);
    EXPECT_FALSE(Document->IsSyntaxVerified());
    Build();
    EXPECT_TRUE(CompiledCopy().empty());
    EXPECT_EQ(Host.LastStatus(), "Syntax check failed");
}

// A show never saved compiles into a temporary file; every build of it
// writes the same one instead of leaving a new file behind each time.
TEST_F(DocumentBuild, BuildsOfAShowNeverSavedReuseOneTemporaryFile)
{
    Load(SmallShow(false));
    Build();
    const std::string first = Document->Compiler.GetImage().GetFileName().Str();
    Build();
    const std::string second = Document->Compiler.GetImage().GetFileName().Str();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("\\Quivane"), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.size() - 4), ".qvd");
    EXPECT_TRUE(FileExists(first));
    EXPECT_EQ(Host.LastStatus(), "Syntax check succeeded");
    std::remove(first.c_str());
}

// The build compiles the show as it stood when it started, while the task
// tree changes under it: the thread is held at its first line until a
// command has been changed and a task deleted.
TEST_F(DocumentBuild, TheBuildCompilesTheShowAsItWasWhenItStarted)
{
    LoadSaved(SmallShow(false));
    BuildHold hold(Host.OnLog);
    Document->OnCheckSyntax();
    ASSERT_TRUE(hold.WaitStarted());
    CTask* main = Document->GetNextTask(Document->GetFirstTask());
    main->GetCommandAt(1)->Command.SetText("GOTO nowhere");
    Document->DeleteTaskSubtree(Document->GetLastTask());
    hold.Release();
    ASSERT_TRUE(WaitForBuildThread(*Document));
    Host.OnLog = nullptr;
    EXPECT_EQ(Host.LastStatus(), "Syntax check succeeded");
    EXPECT_EQ(Host.Output(),
              std::vector<std::string>{"0|\"Show\" - no errors found in the syntax|-1|0"});
}

// An edit made while a build runs leaves the show not compiled: the build
// keeps neither its copy nor its aliases, removes the file it wrote, says
// so, and the next Synchronize builds the show as edited. A change that
// leaves the compiled show valid keeps them.
TEST_F(DocumentBuild, AnEditDuringABuildLeavesTheShowNotCompiled)
{
    constexpr char kAliasLine[] = "ALIAS Long 30";
    struct Case
    {
        const char* what;
        std::function<void(CQuivaneDoc&)> edit;
        bool compiled;
    };
    const Case cases[] = {
        {"a command",
         [](CQuivaneDoc& show) {
             show.GetNextTask(show.GetFirstTask())->GetCommandAt(1)->Command.SetText("WAIT 5");
             show.MarkModified(TRUE, TRUE);
         },
         false},
        // As the cell editor commits an alias line: the alias, then the mark.
        {"an alias line",
         [&](CQuivaneDoc& show) {
             CCommand* line = show.GetFirstTask()->AppendCommand();
             line->Time.SetText("00:00:00:09");
             line->Command.SetText(kAliasLine);
             show.AddAliasFromLine(kAliasLine);
             show.MarkModified(TRUE, TRUE);
         },
         false},
        {"the server settings", [](CQuivaneDoc& show) { show.MarkModified(TRUE, FALSE); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document->DeleteAllTasks();
        LoadSaved(SmallShow(false));
        Build();
        const std::vector<BYTE> unedited = CompiledCopy();
        ASSERT_FALSE(unedited.empty());
        std::remove(Compiled.c_str());
        Host.ClearLog();
        BuildHold hold(Host.OnLog);
        Document->OnCheckSyntax();
        ASSERT_TRUE(hold.WaitStarted());
        c.edit(*Document);
        hold.Release();
        ASSERT_TRUE(WaitForBuildThread(*Document));
        Host.OnLog = nullptr;

        EXPECT_EQ(CompiledCopy().empty(), !c.compiled);
        EXPECT_EQ(FileExists(Compiled), c.compiled) << "no file of the show before the edit";
        const std::vector<std::string> log = Host.Log();
        EXPECT_EQ(std::count(log.begin(), log.end(),
                             "Quivane|The show was changed during the syntax check; it will be "
                             "checked again before it is sent."),
                  c.compiled ? 0 : 1);
        const std::vector<std::string> aliases = AliasesOf(*Document);
        EXPECT_EQ(std::count(aliases.begin(), aliases.end(), "Long= 30"),
                  std::string(c.what) == "an alias line" ? 1 : 0)
            << "an alias entered during the build is kept";
        Document->MarkModified(FALSE, FALSE);
        if (c.compiled)
            continue;

        // The next Synchronize builds the show as it is now, and uploads that.
        Document->OnSynchronize();
        ASSERT_TRUE(WaitForBuildThread(*Document));
        std::vector<BYTE> file;
        ASSERT_TRUE(ReadFileBytes(Compiled, file));
        EXPECT_EQ(CompiledCopy(), file);
        EXPECT_FALSE(file.empty());
        EXPECT_NE(file, unedited) << "the image of the show as edited";
        EXPECT_EQ(Host.LastStatus(), "Synchronization complete");
        EXPECT_EQ(Host.LastLog(), "Quivane|**** Syntax check succeeded****");
    }
}

TEST_F(DocumentBuild, ACancelDuringABigBuildEndsItPromptly)
{
    struct Way
    {
        const char* name;
        void (CQuivaneDoc::*command)();
    } const ways[] = {{"Cancel Compile", &CQuivaneDoc::OnCancelCompile},
                      {"Check Syntax", &CQuivaneDoc::OnCheckSyntax}};
    const std::vector<GeneratedTask> show = BigShowWithAnErrorHalfway();
    for (const Way& way : ways) {
        TearDown();
        SetUp();
        LoadSaved(show);
        Signal halfway;
        Host.OnOutput = HoldAtFirstErrorUntilCancelled(*Document, halfway);
        Document->OnCheckSyntax();
        ASSERT_TRUE(halfway.WaitPumping()) << way.name;
        (Document.get()->*way.command)();

        EXPECT_FALSE(Document->CompileThread) << way.name << ": ended within the wait";
        EXPECT_FALSE(Document->IsCompiling()) << way.name;
        EXPECT_FALSE(Document->CancelCompile.load()) << way.name;
        EXPECT_EQ(Host.LastLog(), "Quivane|Syntax check canceled") << way.name;
        EXPECT_EQ(Host.LastStatus(), "Syntax check canceled") << way.name;
        for (const std::string& line : Host.Output())
            EXPECT_NE(line.substr(0, 2), "0|") << way.name << ": stopped before the end";
        EXPECT_FALSE(FileExists(Compiled)) << way.name << ": a partial image is never written";
    }
}

TEST_F(DocumentBuild, ASecondBuildWhileOneRunsIsRefused)
{
    LoadSaved(BigShowWithAnErrorHalfway());
    Signal halfway;
    Host.OnOutput = HoldAtFirstErrorUntilCancelled(*Document, halfway);
    ASSERT_TRUE(Document->StartCompileThread());
    ASSERT_TRUE(halfway.WaitPumping());
    const CWinThread* running = Document->CompileThread.get();
    EXPECT_FALSE(Document->StartCompileThread());
    Document->OnCompile();
    EXPECT_EQ(Document->CompileThread.get(), running);
    EXPECT_TRUE(Document->IsCompiling());
    EXPECT_TRUE(Document->StopCompileThread());
}

// The build's lines reach the bars by messages sent to the UI thread. While
// Cancel Compile waits for the thread, it goes on answering them, so the
// build can end (its last lines are sent too) and the wait ends with it.
TEST_F(DocumentBuild, ACancelAnswersTheBuildsSentMessagesWhileItWaits)
{
    LoadSaved(BigShowWithAnErrorHalfway());
    MessageWindow window;
    std::atomic<int> answered{0};
    window.OnMessage = [&] { answered += 1; };
    Signal halfway;
    Host.OnLog = [&] { window.SendFromAnyThread(); };
    Host.OnOutput = HoldAtFirstErrorUntilCancelled(*Document, halfway);
    Document->OnCheckSyntax();
    ASSERT_TRUE(halfway.WaitPumping());

    EXPECT_TRUE(Document->StopCompileThread());
    EXPECT_FALSE(Document->CompileThread) << "ended within the wait";
    EXPECT_EQ(Host.LastLog(), "Quivane|Syntax check canceled");
    EXPECT_EQ(answered.load(), 2) << "the first line and the cancel line";
    Host.OnLog = nullptr;
}

// While Cancel Compile waits for the build's thread it dispatches messages,
// so the user can ask the show to close meanwhile: the close is refused,
// since the waiting function still uses the show a close would delete. Once
// the wait is over, the show closes.
TEST_F(DocumentBuild, AShowRefusesToCloseWhileTheUiThreadWaitsForItsBuild)
{
    LoadSaved(SmallShow(false));
    BuildHold hold(Host.OnLog);
    Document->OnCheckSyntax();
    ASSERT_TRUE(hold.WaitStarted());
    MessageWindow window;
    BOOL closedDuringTheWait = TRUE;
    window.OnMessage = [&] {
        closedDuringTheWait = Document->SaveModified();
        hold.Release();
    };
    // Answered only inside the wait: the UI thread pumps nowhere else.
    std::thread asker([&window] { window.SendFromAnyThread(); });
    EXPECT_TRUE(Document->StopCompileThread());
    asker.join();
    Host.OnLog = nullptr;
    EXPECT_FALSE(closedDuringTheWait);
    EXPECT_TRUE(Document->SaveModified()) << "after the wait the show closes";
}

// A build that does not end within the wait keeps its cancel request and
// its thread: it still ends as cancelled, and no build starts beside it.
TEST_F(DocumentBuild, AStopThatTimesOutKeepsTheRequestAndTheThread)
{
    LoadSaved(BigShowWithAnErrorHalfway());
    Signal halfway;
    Signal release;
    Host.OnOutput = [&](OutputIcon icon) {
        if (icon == OutputIcon::Error) {
            halfway.Set();
            release.Wait();
        }
    };
    Document->OnCheckSyntax();
    ASSERT_TRUE(halfway.WaitPumping());

    EXPECT_FALSE(Document->StopCompileThread());
    EXPECT_TRUE(Document->CancelCompile.load());
    ASSERT_TRUE(Document->CompileThread);
    EXPECT_TRUE(Document->IsCompiling());
    EXPECT_FALSE(Document->StartCompileThread());

    release.Set();
    ASSERT_TRUE(WaitForBuildThread(*Document));
    EXPECT_EQ(Host.LastLog(), "Quivane|Syntax check canceled");
    EXPECT_EQ(Host.LastStatus(), "Syntax check canceled");
    EXPECT_FALSE(Document->IsCompiling());

    Host.OnOutput = nullptr;
    ASSERT_TRUE(Document->StartCompileThread());
    EXPECT_FALSE(Document->CancelCompile.load()) << "a new build starts without the old request";
    ASSERT_TRUE(WaitForBuildThread(*Document));
    EXPECT_EQ(Host.LastStatus(), "Syntax check failed") << "it ran to its end";
}

// After a synchronize build has ended, its thread still uploads: no build
// starts beside it until it has ended.
TEST_F(DocumentBuild, NoBuildStartsWhileTheLastOneUploads)
{
    LoadSaved(SmallShow(false));
    Signal uploading;
    Signal release;
    Host.OnUpload = [&] {
        uploading.Set();
        release.Wait();
    };
    Document->OnSynchronize();
    ASSERT_TRUE(uploading.WaitPumping());
    EXPECT_FALSE(Document->IsCompiling());
    EXPECT_FALSE(Document->StartCompileThread());
    EXPECT_EQ(Host.LastLog(),
              "Quivane|The previous build has not ended yet; start the next one when it has.");
    release.Set();
    ASSERT_TRUE(WaitForBuildThread(*Document));
    EXPECT_EQ(Host.LastStatus(), "Synchronization complete");
    Host.OnUpload = nullptr;
    EXPECT_TRUE(Document->StartCompileThread());
    ASSERT_TRUE(WaitForBuildThread(*Document));
}

// A build asked for while the last one has ended its work but its thread
// still reports the result waits for that report and then starts: the click
// on Check Syntax right after a check is never refused.
TEST_F(DocumentBuild, ABuildAskedForWhileTheLastOneReportsStartsAfterIt)
{
    LoadSaved(SmallShow(true));
    Signal release;
    ASSERT_TRUE(CheckAndHoldItsReport(release));
    EXPECT_FALSE(Document->IsCompiling());
    MessageWindow window;
    window.OnMessage = [&] { release.Set(); };
    window.PostFromAnyThread(); // answered only while the start waits

    Host.ClearLog();
    const BOOL started = Document->StartCompileThread();
    release.Set(); // the first build never outlives the test
    ASSERT_TRUE(WaitForBuildThread(*Document));
    EXPECT_TRUE(started);
    EXPECT_EQ(Host.Log(),
              (std::vector<std::string>{"Quivane|Checking Syntax for \"Show\"...",
                                        "Quivane|\"Show\" errors were found in the syntax!",
                                        "Quivane|**** Syntax check failed, see output ****"}))
        << "the second build ran, and no refusal was logged";
    Host.OnLog = nullptr;
}

// Import Tasks asked for while a build start waits for the last build's
// report, once that build's thread has ended: the import is refused (it
// would stop the build and relink the tree inside the wait), and the wait
// ends on the thread it waited for, so the build asked for starts.
TEST_F(DocumentBuild, AnImportAskedForWhileABuildStartWaitsIsRefusedAndTheBuildStarts)
{
    LoadSaved(SmallShow(true));
    const CString exported = Folder.File("export.qvs").c_str();
    ASSERT_TRUE(Document->ExportTasks(SiblingChain(Document->GetFirstTask()), exported));
    const std::vector<std::string> before = TaskNames(*Document);
    Signal release;
    ASSERT_TRUE(CheckAndHoldItsReport(release));
    const HANDLE lastBuild = *Document->CompileThread;
    MessageWindow window;
    BOOL imported = TRUE;
    std::string statusThen;
    window.OnMessage = [&] {
        release.Set();
        ::WaitForSingleObject(lastBuild, kBuildTimeout);
        imported = Document->ImportTasks(nullptr, exported);
        statusThen = Host.LastStatus();
    };
    window.PostFromAnyThread(); // answered only while the start waits

    Host.ClearLog();
    const BOOL started = Document->StartCompileThread();
    release.Set();
    ASSERT_TRUE(WaitForBuildThread(*Document));
    EXPECT_FALSE(imported);
    EXPECT_EQ(statusThen, kImportRefusedDuringWaitStatus);
    EXPECT_EQ(TaskNames(*Document), before);
    EXPECT_TRUE(started) << "the wait ended on its own handle";
    EXPECT_EQ(Host.LastLog(), "Quivane|**** Syntax check failed, see output ****")
        << "the second build ran, and no refusal was logged";
    Host.OnLog = nullptr;
}

// A wait for a worker waits on a handle of its own: the worker's handle
// closed meanwhile, and its value taken by a new event that is never set,
// change nothing of what it waits for.
TEST_F(DocumentBuild, AWaitForAWorkerKeepsItsOwnHandle)
{
    HANDLE go = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE worker = ::CreateThread(
        nullptr, 0,
        [](LPVOID event) -> DWORD { return ::WaitForSingleObject(event, kBuildTimeout); }, go, 0,
        nullptr);
    ASSERT_NE(worker, nullptr);
    MessageWindow window;
    HANDLE unrelated = nullptr;
    window.OnMessage = [&] {
        ::CloseHandle(worker);
        unrelated = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ::SetEvent(go);
    };
    window.PostFromAnyThread(); // answered inside the wait
    EXPECT_EQ(Document->WaitForWorker(worker, kBuildTimeout, ShowWorker::Build), WAIT_OBJECT_0);
    ::CloseHandle(unrelated);
    ::CloseHandle(go);
}

// Cancel Compile asked for while Check Syntax waits for the last build's
// report is not lost: the check that the wait leads into starts canceled,
// and the status says so at once. The cancel is for that check only.
TEST_F(DocumentBuild, ACancelAskedForWhileACheckWaitsToStartCancelsThatCheck)
{
    LoadSaved(SmallShow(true));
    Signal release;
    ASSERT_TRUE(CheckAndHoldItsReport(release));
    MessageWindow window;
    std::string statusThen;
    window.OnMessage = [&] {
        Document->OnCancelCompile();
        statusThen = Host.LastStatus();
        release.Set();
    };
    window.PostFromAnyThread(); // answered only while the check waits

    Host.ClearLog();
    Document->OnCheckSyntax();
    release.Set();
    ASSERT_TRUE(WaitForBuildThread(*Document));
    Host.OnLog = nullptr;
    EXPECT_EQ(statusThen,
              "Cancel Compile: the build that was about to start is canceled as it starts.");
    EXPECT_EQ(Host.LastLog(), "Quivane|Syntax check canceled");
    EXPECT_EQ(Host.LastStatus(), "Syntax check canceled");

    Build();
    EXPECT_EQ(Host.LastStatus(), "Syntax check failed") << "the next check runs to its end";
}

// A synchronize asked for while the last check has ended its work but its
// thread still reports the result waits for that report and then checks the
// show; a thread that does not end within the wait ends the synchronize with
// a line that says nothing was sent. Either way one line ends its Log.
TEST_F(DocumentBuild, ASynchronizeAskedForWhileTheLastCheckReportsEndsInOneOutcomeLine)
{
    const struct
    {
        const char* name;
        bool releasedDuringTheWait;
        std::vector<std::string> log;
        const char* status;
    } cases[] = {
        {"the report ends during the wait",
         true,
         {"Quivane|Synchronizing with HVX...", "Quivane|Checking Syntax for \"Show\"...",
          "Quivane|\"Show\" errors were found in the syntax!",
          "Quivane|**** Syntax check failed, see output (synchronization aborted)****"},
         "Syntax check failed -- synchronization aborted"},
        {"the report outlasts the wait",
         false,
         {"Quivane|Synchronizing with HVX...",
          "Quivane|The previous build has not ended yet; start the next one when it has.",
          "Quivane|Synchronization Failed - the show could not be checked; the show was not "
          "uploaded"},
         "Synchronization failed"},
    };
    LoadSaved(SmallShow(true));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Signal release;
        ASSERT_TRUE(CheckAndHoldItsReport(release));
        MessageWindow window;
        window.OnMessage = [&] { release.Set(); };
        if (c.releasedDuringTheWait)
            window.PostFromAnyThread(); // answered only while the synchronize waits

        Host.ClearLog();
        Document->OnSynchronize();
        // What the synchronize refused says before the check let go now reports.
        const std::string statusOfTheRefusal = Host.LastStatus();
        release.Set(); // the check never outlives the test
        ASSERT_TRUE(WaitForBuildThread(*Document));
        EXPECT_EQ(Host.Log(), c.log);
        EXPECT_EQ(c.releasedDuringTheWait ? Host.LastStatus() : statusOfTheRefusal, c.status);
        EXPECT_FALSE(Document->SynchronizePending.load());
        Host.OnLog = nullptr;
    }
}

// An open edit that is refused (a name the show cannot use) stops Check
// Syntax, Compile and Synchronize: nothing is built, saved, logged or sent.
TEST_F(DocumentBuild, ARefusedEditStopsEveryBuildCommand)
{
    LoadSaved(SmallShow(false));
    Host.RefusesCellEdit = TRUE;
    const std::pair<const char*, void (CQuivaneDoc::*)()> commands[] = {
        {"check syntax", &CQuivaneDoc::OnCheckSyntax},
        {"compile", &CQuivaneDoc::OnCompile},
        {"synchronize", &CQuivaneDoc::OnSynchronize},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        (Document.get()->*command)();
        EXPECT_EQ(Document->CompileThread, nullptr);
        EXPECT_EQ(Document->Saves, 0);
        EXPECT_TRUE(Host.Log().empty());
        EXPECT_TRUE(Host.Uploads().empty());
    }
    EXPECT_EQ(Host.CellEditsEnded.load(), 3);
}

TEST_F(DocumentBuild, SynchronizeBuildsUploadsAndSkipsAnUnchangedShow)
{
    LoadSaved(SmallShow(false));
    Document->OnSynchronize();
    ASSERT_TRUE(WaitForBuildThread(*Document));
    EXPECT_EQ(Document->Saves, 1);
    EXPECT_EQ(Host.Uploads(), std::vector<CQuivaneDoc*>{Document.get()});
    EXPECT_EQ(Host.LastStatus(), "Synchronization complete");
    const std::vector<std::string> log = Host.Log();
    EXPECT_EQ(log.front(), "Quivane|Synchronizing with HVX...");
    EXPECT_EQ(log.back(), "Quivane|**** Syntax check succeeded****");
    EXPECT_FALSE(Document->SynchronizePending.load());

    Host.ClearLog();
    const CWinThread* last = Document->CompileThread.get();
    Document->OnSynchronize();
    EXPECT_EQ(Document->CompileThread.get(), last) << "no build";
    EXPECT_EQ(Host.Log(), (std::vector<std::string>{
                              "Quivane|Synchronizing with HVX...",
                              "Quivane|Skipping syntax check - syntax already verified"}));
    EXPECT_EQ(Host.Uploads().size(), 2u);
    EXPECT_FALSE(Document->SynchronizePending.load());
}

// The status after a synchronizing build says what its upload did.
TEST_F(DocumentBuild, TheStatusAfterASynchronizeFollowsTheUpload)
{
    const struct
    {
        UploadOutcome upload;
        const char* status;
    } cases[] = {
        {UploadOutcome::Completed, "Synchronization complete"},
        {UploadOutcome::Failed, "Synchronization failed"},
        {UploadOutcome::Canceled, "Synchronization canceled"},
        {UploadOutcome::NothingToSend, "Synchronization failed"},
        {UploadOutcome::NothingCompiled, "Synchronization failed"},
    };
    LoadSaved(SmallShow(false));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Host.UploadEnds = c.upload;
        Document->FreeCompiledCopy();
        Document->OnSynchronize();
        ASSERT_TRUE(WaitForBuildThread(*Document));
        EXPECT_EQ(Host.LastStatus(), c.status);
    }
}

// An upload that could not start sent nothing and said nothing: whether the
// synchronize checked the show or skipped its check, its Log ends in the
// one line that says so.
TEST_F(DocumentBuild, ASynchronizeWhoseUploadCannotStartEndsInOneLineThatSaysSo)
{
    constexpr char kNotStarted[] =
        "Quivane|Synchronization Failed - the upload could not be started; the show was not "
        "uploaded";
    LoadSaved(SmallShow(false));
    Host.UploadEnds = UploadOutcome::NotStarted;
    for (const bool compiled : {false, true}) {
        SCOPED_TRACE(compiled ? "the check skipped" : "the show checked");
        if (!compiled)
            Document->FreeCompiledCopy();
        Host.ClearLog();
        Document->OnSynchronize();
        ASSERT_TRUE(WaitForBuildThread(*Document));
        const std::vector<std::string> log = Host.Log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), kNotStarted);
        EXPECT_EQ(std::count(log.begin(), log.end(), kNotStarted), 1);
        EXPECT_EQ(Host.LastStatus(), "Synchronization failed");
        EXPECT_FALSE(Document->SynchronizePending.load());
    }
}

// A Synchronize asked for once the last synchronize has said how it ended,
// while that one's thread is held just after (it has set the status that
// follows its outcome line), is a new synchronize: it waits for that thread
// and then uploads or checks again. Each synchronize ends in one outcome line.
TEST_F(DocumentBuild, ASynchronizeAskedForAsTheLastOneEndsRunsAfterIt)
{
    constexpr char kSynchronizing[] = "Quivane|Synchronizing with HVX...";
    constexpr char kSkipping[] = "Quivane|Skipping syntax check - syntax already verified";
    constexpr char kUploaded[] = "Quivane|Synchronization Complete";
    constexpr char kNotStarted[] =
        "Quivane|Synchronization Failed - the upload could not be started; the show was not "
        "uploaded";
    constexpr char kAborted[] =
        "Quivane|**** Syntax check failed, see output (synchronization aborted)****";
    const struct
    {
        const char* name;
        bool withError;
        UploadOutcome upload;
        const char* endStatus; // set just after the outcome line
        std::vector<std::string> secondLog;
        std::size_t uploads;
    } cases[] = {
        {"uploaded",
         false,
         UploadOutcome::Completed,
         "Synchronization complete",
         {kSynchronizing, kSkipping, kUploaded},
         2},
        {"the upload could not start",
         false,
         UploadOutcome::NotStarted,
         "Synchronization failed",
         {kSynchronizing, kSkipping, kNotStarted},
         2},
        {"the check failed",
         true,
         UploadOutcome::Completed,
         "Syntax check failed -- synchronization aborted",
         {kSynchronizing, "Quivane|Checking Syntax for \"Show\"...",
          "Quivane|\"Show\" errors were found in the syntax!", kAborted},
         0},
    };
    LoadSaved(SmallShow(false));
    // The real upload says "Synchronization Complete" itself.
    Host.OnUpload = [this] {
        if (Host.UploadEnds.load() == UploadOutcome::Completed)
            Document->AddLogLine("Quivane", "Synchronization Complete");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withError)
            Load(TasksOf({{"Broken", {"GOTO nowhere"}}}));
        Host.UploadEnds = c.upload;
        Document->FreeCompiledCopy();
        const std::size_t uploadsBefore = Host.Uploads().size();
        Signal held;
        Signal release;
        std::atomic<bool> holding{false};
        Host.OnStatus = [&](const std::string& status) {
            if (status != c.endStatus || holding.exchange(true))
                return;
            held.Set();
            release.Wait();
        };
        Document->OnSynchronize();
        ASSERT_TRUE(held.WaitPumping());
        MessageWindow window;
        window.OnMessage = [&] { release.Set(); };
        window.PostFromAnyThread(); // answered only while the second synchronize waits

        Host.ClearLog();
        Document->OnSynchronize();
        release.Set(); // the first synchronize never outlives the test
        ASSERT_TRUE(WaitForBuildThread(*Document));
        Host.OnStatus = nullptr;
        EXPECT_EQ(Host.Log(), c.secondLog);
        EXPECT_EQ(Host.Uploads().size() - uploadsBefore, c.uploads);
        EXPECT_EQ(Host.LastStatus(), c.endStatus);
        EXPECT_FALSE(Document->SynchronizePending.load());
    }
    Host.OnUpload = nullptr;
}

TEST_F(DocumentBuild, ASynchronizeWithErrorsUploadsNothing)
{
    LoadSaved(SmallShow(true));
    Document->OnSynchronize();
    ASSERT_TRUE(WaitForBuildThread(*Document));
    EXPECT_TRUE(Host.Uploads().empty());
    EXPECT_EQ(Host.LastLog(),
              "Quivane|**** Syntax check failed, see output (synchronization aborted)****");
    EXPECT_EQ(Host.LastStatus(), "Syntax check failed -- synchronization aborted");
    EXPECT_FALSE(Document->SynchronizePending.load());
}

TEST_F(DocumentBuild, SynchronizeDuringASynchronizeCancelsIt)
{
    LoadSaved(BigShowWithAnErrorHalfway());
    Signal halfway;
    Host.OnOutput = HoldAtFirstErrorUntilCancelled(*Document, halfway);
    Document->OnSynchronize();
    ASSERT_TRUE(halfway.WaitPumping());
    Document->OnSynchronize();
    ASSERT_TRUE(WaitForBuildThread(*Document));
    EXPECT_EQ(Host.LastLog(), "Quivane|Synchronization canceled");
    EXPECT_EQ(Host.LastStatus(), "Synchronization check canceled");
    EXPECT_TRUE(Host.Uploads().empty());
    EXPECT_FALSE(Document->SynchronizePending.load());
}

TEST_F(DocumentBuild, AShowTooBigForItsImageFails)
{
    LoadSaved(GenerateShow(OverLimitShowSize()));
    Build();
    const std::vector<std::string> output = Host.Output();
    ASSERT_FALSE(output.empty());
    EXPECT_NE(
        output.back().find("Show image full - a compiled show may not exceed 2,048,000 bytes"),
        std::string::npos)
        << output.back();
    EXPECT_EQ(Host.LastLog(), "Quivane|**** Syntax check failed, see output ****");
    EXPECT_TRUE(CompiledCopy().empty());
    EXPECT_FALSE(FileExists(Compiled));
}

// Whatever is thrown on the compile thread is reported there; the build ends
// as failed and the document can build again.
TEST_F(DocumentBuild, AnExceptionOnTheCompileThreadFailsTheBuild)
{
    LoadSaved(SmallShow(false));
    Host.ThrowOnNextLog = true;
    Build();
    EXPECT_EQ(Host.Output(),
              std::vector<std::string>{
                  "2|The build stopped on an unexpected error: Invalid argument.|-1|0"});
    EXPECT_EQ(Host.LastLog(), "Quivane|**** Syntax check failed, see output ****");
    EXPECT_EQ(Host.LastStatus(), "Syntax check failed");
    DWORD exitCode = 1;
    ASSERT_TRUE(Document->CompileThread->GetExitCode(&exitCode));
    EXPECT_EQ(exitCode, 0u);

    Build();
    EXPECT_EQ(Host.LastStatus(), "Syntax check succeeded");
}

} // namespace
} // namespace document_build_test
