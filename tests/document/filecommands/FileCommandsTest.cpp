// Open, File/Save, File/Save As, the save questions of a close, the local
// media folder and the routing of the document's commands, with their
// messages answered through the host, and faults injected into every write:
// no failure loses the show or leaves it marked saved.
#include "FileCommandsSupport.h"

#include "compiler/BuildPipeline.h"
#include "document/Command.h"
#include "document/SourceFileReader.h"
#include "document/Task.h"
#include "framework/app/WinApp.h"
#include "framework/docview/View.h"
#include "tests/support/binarysource/BinarySourceBuilder.h"
#include "tests/support/files/FileHolder.h"

#include <gmock/gmock.h>

#include <windows.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class PlainView : public CView
{
public:
    void OnDraw(CDC*) override {}
};

const BYTE kCompiledBytes[] = {1, 2, 3, 4};
// A reader that finishes while a save waits for it.
constexpr DWORD kShortHoldMilliseconds = 300;

std::string CannotOpenBox(const CString& path)
{
    return ErrorBox(kFileErrorCaption, "Could not open \"" + path.Str() + "\".");
}

std::string QuivaneNote(const std::string& text)
{
    return Box(kQuivaneCaption, "ok", "none", text);
}

std::string Question(const std::string& name)
{
    return Box(kQuivaneCaption, "yes/no", "exclamation", "Save changes to " + name + "?");
}

std::string SaveAsSetting()
{
    return Text(
        AfxGetApp()->GetProfileString(kDirectoriesSection, kInitialSaveAsDirectoryEntry, ""));
}

void WriteBytes(const CString& path, const std::vector<std::uint8_t>& bytes)
{
    WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Removes the option line of that name from a source text.
std::string WithoutOption(std::string text, const std::string& name)
{
    const std::size_t at = text.find("Name=\"" + name + "\"");
    if (at == std::string::npos)
        return text;
    const std::size_t begin = text.rfind('\n', at) + 1;
    const std::size_t end = text.find('\n', at) + 1;
    return text.erase(begin, end - begin);
}

// ---------------------------------------------------------------- open

using FileOpen = FileCommandsFixture;

TEST_F(FileOpen, ASourceFileBecomesTheShowUnmodifiedAndNotYetChecked)
{
    auto saved = NewDocument();
    FillShow(*saved);
    const CString path = PathOf("show.qvs");
    ASSERT_TRUE(saved->WriteSourceXml(path));
    Document->InsertTask(nullptr, nullptr);
    Document->SetCompiledCopy(kCompiledBytes, sizeof(kCompiledBytes));

    ASSERT_TRUE(Document->OnOpenDocument(path));

    ExpectSameShow(*saved, *Document);
    EXPECT_FALSE(Document->IsModified());
    EXPECT_EQ(Document->CheckTime.load(), kLoadedCheckTime);
    EXPECT_EQ(Document->ChangeTime.load(), kLoadedChangeTime);
    EXPECT_EQ(Text(Document->SourceFolder), Folder);
    EXPECT_EQ(Document->CompiledLength, 0u);
    // No message; the layout the file stores is applied, but for the empty
    // placement of a show never shown, which would hide the frame.
    EXPECT_THAT(Host.TakeEvents(), ElementsAre("splitter 0,0,0,0"));
}

TEST_F(FileOpen, AFileThatOpensButIsNotXmlIsReadAsTheOutdatedBinaryFormat)
{
    const CString path = PathOf("old.qvs");
    const FixtureCommand command{"00:00:00:01", "NONE", false};
    WriteBytes(path, BuildBinarySource(
                         {BinaryTask("Old", {BinaryTask("Child")}, {command}), BinaryTask("Next")})
                         .Bytes);

    ASSERT_TRUE(Document->OnOpenDocument(path));

    EXPECT_EQ(Outline(*Document), "Old .Child Next");
    EXPECT_FALSE(Document->IsModified());
    EXPECT_THAT(Host.TakeEvents(), IsEmpty());
}

// One box says what is wrong, naming the file; the reader's own text leads it.
TEST_F(FileOpen, AFileThatDoesNotReadIsReportedInOneBoxNamingTheFile)
{
    struct Case
    {
        const char* Name;
        std::string Contents;
        std::string Message;
    };
    const std::string path = Text(PathOf("show.qvs"));
    const Case cases[] = {
        {"an XML source without tasks",
         "<QuivaneSourceFile version=\"2.21\"><Show><Options></Options></Show></QuivaneSourceFile>",
         "\"" + path + "\": " + kNoTasksNodeMessage},
        {"an empty file", "", "\"" + path + "\" is empty (0 bytes)"},
        {"neither XML nor binary", "just a few words of text",
         "\"" + path + "\" is not a show source"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        WriteWholeFile(PathOf("show.qvs"), test.Contents);
        EXPECT_FALSE(Document->OnOpenDocument(PathOf("show.qvs")));
        EXPECT_THAT(Host.TakeEvents(),
                    ElementsAre(StartsWith(ErrorBox(kFileErrorCaption, test.Message))));
    }
}

// A source that another program holds is not mistaken for a binary one.
TEST_F(FileOpen, AFileThatCannotBeOpenedIsAnErrorNotAnOutdatedSource)
{
    auto saved = NewDocument();
    FillShow(*saved);
    const CString locked = PathOf("locked.qvs");
    ASSERT_TRUE(saved->WriteSourceXml(locked));
    for (const CString& path : {locked, PathOf("missing.qvs")}) {
        SCOPED_TRACE(Text(path));
        ExclusiveLock lock(locked);
        ASSERT_TRUE(lock.IsHeld());
        EXPECT_FALSE(Document->OnOpenDocument(path));
        const std::vector<std::string> events = Host.TakeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_THAT(events[0], StartsWith(CannotOpenBox(path)));
        EXPECT_EQ(Document->FirstTask, nullptr);
    }
}

// The stored layout is applied only when it is whole: a dock state goes with
// its sizes, four passes in a row.
TEST_F(FileOpen, TheStoredLayoutIsAppliedWhenItIsComplete)
{
    auto saved = NewDocument();
    FillShow(*saved);
    auto state = std::make_unique<TestDockState>();
    state->Bars = 3;
    Host.FrameState = std::move(state);
    for (int i = 0; i < kFrameDockSizeCount; ++i)
        saved->FrameDockSizes[i] = i + 1;
    const int splitter[] = {5, 6, 7, 8};
    std::copy(std::begin(splitter), std::end(splitter), saved->SplitterSizes);
    saved->FrameWndPlacement.length = sizeof(WINDOWPLACEMENT);
    saved->FrameWndPlacement.showCmd = SW_SHOWNORMAL;
    saved->FrameWndPlacement.rcNormalPosition = {10, 20, 300, 400};
    ASSERT_TRUE(saved->WriteSourceXml(PathOf("full.qvs")));
    const std::string full = ReadWholeFile(PathOf("full.qvs"));
    const std::string dock = "dock layout 3 1..12";
    const std::string splitterSizes = "splitter 5,6,7,8";
    const std::string placement = "placement 10,20";

    struct Case
    {
        const char* Name;
        std::string Contents;
        std::vector<std::string> Applied;
    };
    const Case cases[] = {
        {"everything", full, {dock, dock, dock, dock, splitterSizes, placement}},
        {"a dock state without sizes",
         WithoutOption(full, "FrameDockSizes"),
         {splitterSizes, placement}},
        {"sizes without a dock state",
         WithoutOption(full, "FrameDockState"),
         {splitterSizes, placement}},
        {"no splitter and no placement",
         WithoutOption(WithoutOption(full, "SplitterSizes"), "FrameWndPlacement"),
         {dock, dock, dock, dock}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        WriteWholeFile(PathOf("show.qvs"), test.Contents);
        auto document = NewDocument();
        ASSERT_TRUE(document->OnOpenDocument(PathOf("show.qvs")));
        EXPECT_EQ(Host.TakeEvents(), test.Applied);
    }
}

// ---------------------------------------------------------------- save

class FileSave : public FileCommandsFixture
{
protected:
    // The fixture show saved at show.qvs and then changed (task D added),
    // with a compiled copy in memory and a compiled show file beside it.
    void SetUp() override
    {
        FileCommandsFixture::SetUp();
        FillShow(*Document);
        Path = PathOf("show.qvs");
        ASSERT_TRUE(Document->WriteSourceXml(Path));
        OldText = ReadWholeFile(Path);
        OpenAt(*Document, Path);
        AddTask(*Document, nullptr, "D");
        Document->SetCompiledCopy(kCompiledBytes, sizeof(kCompiledBytes));
        WriteWholeFile(CompiledShowFileName(Path), "compiled");
    }

    // The show in the file at the path, as a fresh document reads it.
    std::string OutlineOfFile(const CString& path) const
    {
        auto reader = NewDocument();
        return reader->ReadSourceXml(path) ? Outline(*reader) : "unreadable";
    }

    CString Path;
    std::string OldText;
};

// The compiled copy in memory is the show as saved, and what a Synchronize
// uploads without a new build: it stays, and so does the file beside the
// show, written from it. Without a copy the compiled show is stale and goes.
TEST_F(FileSave, KeepsTheOldFileAsBackupAndTheCompiledShowOnlyWhileItIsCurrent)
{
    Document->OnFileSave();

    EXPECT_THAT(Host.TakeEvents(), IsEmpty());
    EXPECT_EQ(Host.CellEditsEnded, 1);
    EXPECT_EQ(ReadWholeFile(Path + kBackupSuffix), OldText);
    EXPECT_EQ(OutlineOfFile(Path), "A .A1 .A2 B C D");
    EXPECT_FALSE(Document->IsModified());
    EXPECT_EQ(Document->CompiledLength, sizeof(kCompiledBytes));
    EXPECT_EQ(ReadWholeFile(CompiledShowFileName(Path)),
              std::string(std::begin(kCompiledBytes), std::end(kCompiledBytes)));

    Document->MarkModified(TRUE, TRUE);
    Document->OnFileSave();
    EXPECT_FALSE(FileExists(CompiledShowFileName(Path)));
}

// Only the file name's extension counts: a dot in a folder name is none.
TEST_F(FileSave, TheStaleCompiledShowIsNamedAfterTheFileNotItsFolder)
{
    ASSERT_TRUE(CreateDirectoryA(PathOf("my.shows"), nullptr));
    const CString path = PathOf("my.shows\\show");
    ASSERT_TRUE(Document->WriteSourceXml(path));
    OpenAt(*Document, path);
    Document->MarkModified(TRUE, TRUE);
    WriteWholeFile(PathOf("my.shows\\show.qvd"), "compiled");
    WriteWholeFile(PathOf("my.qvd"), "another show's");

    Document->OnFileSave();

    EXPECT_THAT(Host.TakeEvents(), IsEmpty());
    EXPECT_FALSE(FileExists(PathOf("my.shows\\show.qvd")));
    EXPECT_EQ(ReadWholeFile(PathOf("my.qvd")), "another show's");
}

TEST_F(FileSave, AShowNeverSavedGoesToSaveAs)
{
    auto document = NewDocument();
    FillShow(*document);
    document->SetTitle("Fresh");
    Host.SaveAsAnswers = {std::nullopt, Text(PathOf("fresh.qvs"))};

    document->OnFileSave();
    EXPECT_THAT(Host.TakeEvents(), ElementsAre("save as"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(FileExists(PathOf("fresh.qvs")));

    document->OnFileSave();
    EXPECT_THAT(Host.TakeEvents(), ElementsAre("save as"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(OutlineOfFile(PathOf("fresh.qvs")), "A .A1 .A2 B C");
}

// The deepest tree a show file holds saves and reads back; one level more
// would not read back, so its save is refused saying why, and the file and
// the show stay as they were.
TEST_F(FileSave, ATreeDeeperThanAFileHoldsIsRefusedSayingWhy)
{
    CTask* deepest = Document->FirstTask;
    for (int level = 1; level < kMaxTaskTreeDepth; ++level)
        deepest = AddTask(*Document, deepest, "Deep");
    ASSERT_TRUE(Document->SaveShow());
    EXPECT_THAT(Host.TakeEvents(), IsEmpty());
    const std::string saved = ReadWholeFile(Path);
    EXPECT_EQ(OutlineOfFile(Path), Outline(*Document));

    AddTask(*Document, deepest, "Too deep");
    Document->MarkModified(TRUE, TRUE);
    EXPECT_FALSE(Document->SaveShow());
    CString reason;
    reason.Format(kTaskTreeTooDeepFormat, kMaxTaskTreeDepth + 1, kMaxTaskTreeDepth);
    EXPECT_THAT(Host.TakeEvents(), Contains(ErrorBox(kFileErrorCaption, Text(reason))));
    EXPECT_EQ(ReadWholeFile(Path), saved);
    EXPECT_TRUE(Document->IsModified());
}

// A file that went away is written again where it was.
TEST_F(FileSave, AFileRemovedSinceItWasOpenedIsWrittenAgain)
{
    ASSERT_TRUE(DeleteFileA(Path));

    Document->OnFileSave();

    EXPECT_THAT(Host.TakeEvents(), ElementsAre(QuivaneNote(kBackupFailedMessage)));
    EXPECT_EQ(OutlineOfFile(Path), "A .A1 .A2 B C D");
    EXPECT_FALSE(Document->IsModified());
}

// A source another program keeps is no outdated source to convert: the
// save says why, before it backs up or writes anything.
TEST_F(FileSave, AFileLockedByAnotherProgramIsReportedAndTheShowStaysModified)
{
    {
        ExclusiveLock lock(Path);
        ASSERT_TRUE(lock.IsHeld());
        EXPECT_FALSE(Document->SaveShow());
        EXPECT_THAT(Host.TakeEvents(),
                    ElementsAre(AllOf(StartsWith(CannotOpenBox(Path)), HasSubstr("haring"))));
    }
    EXPECT_TRUE(Document->IsModified());
    EXPECT_EQ(ReadWholeFile(Path), OldText);
    EXPECT_FALSE(FileExists(Path + kBackupSuffix));
    EXPECT_TRUE(FileExists(CompiledShowFileName(Path)));
}

// A reader of the show's file, however it shares it, that lets go within the
// wait never fails a save; one that keeps the file fails it with the
// system's reason, and the file and the changed show stay as they were.
TEST_F(FileSave, AReaderThatLetsGoIsWaitedForAndOneThatKeepsTheFileIsReported)
{
    struct Case
    {
        const char* reader;
        DWORD share;
        bool letsGo;
    };
    const Case cases[] = {
        {"shares reading and writing, lets go", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {"shares nothing, lets go", 0, true},
        {"shares reading and writing, keeps it", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"shares nothing, keeps it", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        Document->MarkModified(TRUE, FALSE);
        const std::string before = ReadWholeFile(Path);
        {
            quivane::test::FileHolder reader(Text(Path), c.share);
            ASSERT_TRUE(reader.IsHeld());
            if (c.letsGo)
                reader.LetGoAfter(kShortHoldMilliseconds);
            EXPECT_EQ(Document->SaveShow(), c.letsGo ? TRUE : FALSE);
            if (c.letsGo)
                EXPECT_THAT(Host.TakeEvents(), IsEmpty());
            else
                EXPECT_THAT(Host.TakeEvents(), ElementsAre(StartsWith(CannotOpenBox(Path))));
        }
        EXPECT_EQ(Document->IsModified(), c.letsGo ? FALSE : TRUE);
        if (c.letsGo)
            EXPECT_EQ(OutlineOfFile(Path), Outline(*Document));
        else
            EXPECT_EQ(ReadWholeFile(Path), before);
    }
}

// A file that cannot be written for good is reported at once, and nothing
// is written.
TEST_F(FileSave, AReadOnlyFileIsReportedAndTheShowStaysModified)
{
    ASSERT_TRUE(SetFileAttributesA(Path, FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(Document->SaveShow());
    EXPECT_THAT(Host.TakeEvents(), ElementsAre(StartsWith(CannotOpenBox(Path))));
    SetFileAttributesA(Path, FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(Document->IsModified());
    EXPECT_EQ(ReadWholeFile(Path), OldText);
}

// Another program, or another copy of Quivane, wrote the show's file since
// the show read it: File/Save writes over that change only when the user
// says Yes. The show's own saves ask nothing.
TEST_F(FileSave, AFileChangedSinceItWasReadIsWrittenOverOnlyWhenTheUserSaysSo)
{
    const std::string question = Box(kQuivaneCaption, "yes/no", "exclamation",
                                     "\"" + Text(Path) + "\" was changed by another program");
    const std::pair<int, bool> answers[] = {{IDNO, false}, {IDYES, true}};
    const struct
    {
        const char* name;
        bool sameSize;
        std::function<void(int round)> change;
    } changes[] = {
        {"a second copy of the program opened the file and saved it", false,
         [&](int round) {
             auto other = NewDocument();
             ASSERT_TRUE(other->ReadSourceXml(Path));
             AddTask(*other, nullptr, ("Other " + std::to_string(round)).c_str());
             ASSERT_TRUE(other->WriteSourceXml(Path));
         }},
        // A change of one character leaves the size as it was.
        {"another program renamed a task, the file's size the same", true,
         [&](int round) {
             std::string text = ReadWholeFile(Path);
             const size_t name = text.find("Name=\"");
             ASSERT_NE(name, std::string::npos);
             text[name + 6] = static_cast<char>('P' + round);
             WriteWholeFile(Path, text);
         }},
    };
    int round = 0;
    for (const auto& change : changes) {
        for (const auto& [answer, overwrites] : answers) {
            SCOPED_TRACE(std::string(change.name) + (overwrites ? ", Yes" : ", No"));
            Document->MarkModified(TRUE, FALSE);
            const size_t sizeBefore = ReadWholeFile(Path).size();
            ASSERT_NO_FATAL_FAILURE(change.change(++round));
            const std::string theirs = ReadWholeFile(Path);
            if (change.sameSize) {
                ASSERT_EQ(theirs.size(), sizeBefore);
            }
            Host.Answers = {answer};
            EXPECT_EQ(Document->SaveShow(), overwrites ? TRUE : FALSE);
            EXPECT_THAT(Host.TakeEvents(), ElementsAre(StartsWith(question)));
            EXPECT_EQ(Document->IsModified(), overwrites ? FALSE : TRUE);
            if (overwrites)
                EXPECT_EQ(OutlineOfFile(Path), Outline(*Document));
            else
                EXPECT_EQ(ReadWholeFile(Path), theirs);
        }
    }
    Document->MarkModified(TRUE, FALSE);
    EXPECT_TRUE(Document->SaveShow());
    EXPECT_THAT(Host.TakeEvents(), IsEmpty()) << "the show's own save is no change of another";
}

// The binary file is never overwritten; the show goes to a new source.
TEST_F(FileSave, AnOutdatedSourceIsConvertedThroughSaveAs)
{
    const CString old = PathOf("old.qvs");
    const std::vector<std::uint8_t> binary = BuildBinarySource({BinaryTask("Old")}).Bytes;
    WriteBytes(old, binary);
    WriteWholeFile(CompiledShowFileName(old), "compiled");
    OpenAt(*Document, old);
    Document->MarkModified(TRUE, TRUE);
    Host.SaveAsAnswers = {std::nullopt, Text(PathOf("new.qvs"))};

    EXPECT_FALSE(Document->SaveShow());
    EXPECT_THAT(Host.TakeEvents(), ElementsAre(QuivaneNote(kOutdatedFormatMessage), "save as"));
    EXPECT_TRUE(Document->IsModified());
    EXPECT_EQ(Text(Document->GetPathName()), Text(old));
    EXPECT_TRUE(FileExists(CompiledShowFileName(old)));
    EXPECT_FALSE(FileExists(old + kBackupSuffix)) << "the file is not written over";

    EXPECT_TRUE(Document->SaveShow());
    EXPECT_THAT(Host.TakeEvents(), ElementsAre(QuivaneNote(kOutdatedFormatMessage), "save as"));
    EXPECT_FALSE(Document->IsModified());
    EXPECT_EQ(Text(Document->GetPathName()), Text(PathOf("new.qvs")));
    EXPECT_EQ(OutlineOfFile(PathOf("new.qvs")), "A .A1 .A2 B C D");
    EXPECT_EQ(ReadWholeFile(old), std::string(binary.begin(), binary.end()));
    EXPECT_FALSE(FileExists(CompiledShowFileName(old)));
}

// Whatever step of the write fails, the file, its backup and the compiled
// show stay as they were and the show stays modified.
TEST_F(FileSave, AFailedWriteLeavesTheFileAndTheShowModified)
{
    const FailingStep steps[] = {FailingStep::Open, FailingStep::Write, FailingStep::Flush,
                                 FailingStep::Close, FailingStep::Replace};
    for (FailingStep step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        Document->FailAt = step;
        EXPECT_FALSE(Document->SaveShow());
        EXPECT_THAT(Host.TakeEvents(), ElementsAre(StartsWith(CannotOpenBox(Path))));
        EXPECT_TRUE(Document->IsModified());
        EXPECT_EQ(ReadWholeFile(Path), OldText);
        EXPECT_EQ(ReadWholeFile(Path + kBackupSuffix), OldText);
        EXPECT_TRUE(FileExists(CompiledShowFileName(Path)));
        EXPECT_FALSE(FileExists(Path + kSaveTemporarySuffix));
    }
}

// A folder that takes no new file fails the save at its first step (the
// temporary file), which the failing writes above also cover where the
// system lets the tests write anyway (as an administrator does).
TEST_F(FileSave, AReadOnlyFolderIsReportedAndTheShowStaysModified)
{
    ASSERT_TRUE(SetFileAttributesA(Folder.c_str(), FILE_ATTRIBUTE_READONLY));
    const CString probe = PathOf("probe");
    HANDLE file = CreateFileA(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        DeleteFileA(probe);
        GTEST_SKIP() << "this system lets the tests write into a read-only folder";
    }
    EXPECT_FALSE(Document->SaveShow());
    const std::vector<std::string> events = Host.TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_THAT(events.back(), StartsWith(CannotOpenBox(Path)));
    EXPECT_TRUE(Document->IsModified());
    EXPECT_EQ(ReadWholeFile(Path), OldText);
}

// ---------------------------------------------------------------- save as

using FileSaveAs = FileCommandsFixture;

TEST_F(FileSaveAs, TheDialogProposesTheTitleAsASourceFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"My Show", "My Show.qvs"},
        {"a.QVS", "a.QVS"},
        {"show.qvs.bak", "show.qvs.bak.qvs"},
        {"qvs", "qvs.qvs"},
    };
    for (const auto& [title, proposed] : cases) {
        Document->SetTitle(title);
        Document->OnFileSaveAs();
        ASSERT_FALSE(Host.SaveAsRequests.empty());
        const SaveAsDialogRequest& request = Host.SaveAsRequests.back();
        EXPECT_EQ(Text(request.FileName), proposed);
        EXPECT_EQ(Text(request.DefaultExtension), "qvs");
        EXPECT_EQ(Text(request.Filter), "Quivane Source File (*.qvs)|*.qvs||");
        EXPECT_EQ(request.Flags,
                  static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING));
    }
}

TEST_F(FileSaveAs, TheDialogStartsInTheShowsFolderElseTheLastSaveAsFolderElseDocuments)
{
    struct Case
    {
        const char* SourceFolder;
        const char* Setting;
        const char* Expected;
    };
    const Case cases[] = {
        {"C:\\Shows", "C:\\Last", "C:\\Shows"},
        {"", "C:\\Last", "C:\\Last"},
        {"", "", "C:\\Documents"},
    };
    Host.DocumentsFolder = "C:\\Documents";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Expected);
        Document->SourceFolder = test.SourceFolder;
        AfxGetApp()->WriteProfileString(kDirectoriesSection, kInitialSaveAsDirectoryEntry,
                                        test.Setting);
        Document->OnFileSaveAs();
        EXPECT_EQ(Text(Host.SaveAsRequests.back().InitialFolder), test.Expected);
        // A cancelled dialog changes nothing, not even the folder.
        EXPECT_EQ(Text(Document->SourceFolder), test.SourceFolder);
    }
}

TEST_F(FileSaveAs, WritesTheFileAndTakesItsName)
{
    FillShow(*Document);
    Document->MarkModified(TRUE, FALSE);
    Document->ChangeTime = 5;
    const CString path = PathOf("new.qvs");
    WriteWholeFile(CompiledShowFileName(path), "stale");
    Host.SaveAsAnswers = {Text(path)};

    EXPECT_TRUE(Document->SaveShowAs());

    EXPECT_THAT(Host.TakeEvents(), ElementsAre("save as"));
    auto reader = NewDocument();
    ASSERT_TRUE(reader->ReadSourceXml(path));
    ExpectSameShow(*Document, *reader);
    EXPECT_EQ(Text(Document->GetPathName()), Text(path));
    EXPECT_EQ(Text(Document->GetTitle()), "new.qvs");
    EXPECT_EQ(Text(Document->SourceFolder), Folder);
    EXPECT_EQ(SaveAsSetting(), Folder);
    EXPECT_GT(Document->ChangeTime.load(), 5);
    EXPECT_FALSE(Document->IsModified());
    EXPECT_FALSE(FileExists(CompiledShowFileName(path)));
}

// A write that fails deletes nothing it did not write: a file already at the
// chosen path stays, and the show keeps its name, folder and modified mark.
TEST_F(FileSaveAs, AFailedSaveAsKeepsTheFileAtTheChosenPathAndTheShowModified)
{
    FillShow(*Document);
    OpenAt(*Document, PathOf("current.qvs"));
    Document->MarkModified(TRUE, FALSE);
    const CString chosen = PathOf("precious.qvs");
    struct Case
    {
        const char* Name;
        FailingStep Step;
        bool Lock;
        CString Path;
    };
    const Case cases[] = {
        {"a failing write", FailingStep::Write, false, chosen},
        {"a failing replace", FailingStep::Replace, false, chosen},
        {"a file another program holds", FailingStep::None, true, chosen},
        {"a folder that does not exist", FailingStep::None, false, PathOf("gone\\show.qvs")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        WriteWholeFile(chosen, "precious");
        Document->FailAt = test.Step;
        Host.SaveAsAnswers = {Text(test.Path)};
        {
            std::optional<ExclusiveLock> lock;
            if (test.Lock) {
                lock.emplace(chosen);
                ASSERT_TRUE(lock->IsHeld());
            }
            EXPECT_FALSE(Document->SaveShowAs());
        }
        EXPECT_THAT(Host.TakeEvents(),
                    ElementsAre("save as", StartsWith(CannotOpenBox(test.Path))));
        EXPECT_EQ(ReadWholeFile(chosen), "precious");
        EXPECT_TRUE(Document->IsModified());
        EXPECT_EQ(Text(Document->GetPathName()), Text(PathOf("current.qvs")));
        EXPECT_EQ(Text(Document->GetTitle()), "current.qvs");
        EXPECT_EQ(Text(Document->SourceFolder), Folder);
        EXPECT_EQ(SaveAsSetting(), "");
    }
}

// ---------------------------------------------------------------- close

class FileClose : public FileCommandsFixture
{
protected:
    // The show "Show", modified, with one modified wave curve, which it owns.
    TestWaveCurve* MakeModifiedWithCurve(CQuivaneDoc& document) const;
};

TestWaveCurve* FileClose::MakeModifiedWithCurve(CQuivaneDoc& document) const
{
    FillShow(document);
    document.SetTitle("Show");
    document.MarkModified(TRUE, FALSE);
    auto* curve = new TestWaveCurve("C:\\Curves\\fade.wav", TRUE);
    document.WaveFiles.SetAt("fade.wav", curve);
    return curve;
}

TEST_F(FileClose, TheQuestionNamesTheShowByItsTitle)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Show - Rehearsal", "Show"},
        {" - Rehearsal", " - Rehearsal"},
        {"Plain", "Plain"},
    };
    for (const auto& [title, name] : cases) {
        SCOPED_TRACE(title);
        Document->SetTitle(title);
        Document->MarkModified(TRUE, FALSE);
        Host.Answers = {IDNO};
        EXPECT_TRUE(Document->SaveModified());
        EXPECT_THAT(Host.TakeEvents(), ElementsAre(Question(name)));
    }
}

// No lets the close go on, which asks nothing again and drops the changes;
// until then the show keeps its mark, so a close that something else
// cancels, or an edit made meanwhile, leaves the next close to ask again.
TEST_F(FileClose, NoDropsTheChangesOnlyWhenTheShowCloses)
{
    const struct
    {
        const char* Name;
        std::function<void(CQuivaneDoc&)> Between;
        bool AskedAgain;
    } cases[] = {
        {"the close follows", [](CQuivaneDoc&) {}, false},
        {"the close was cancelled", [](CQuivaneDoc& show) { show.ForgetCloseAnswers(); }, true},
        {"an edit came between", [](CQuivaneDoc& show) { show.MarkModified(TRUE, TRUE); }, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        auto document = NewDocument();
        TestWaveCurve* curve = MakeModifiedWithCurve(*document);
        PlainView view;
        document->AddView(&view);
        Host.Answers = {IDNO, IDNO};
        EXPECT_TRUE(document->SaveModified());
        EXPECT_THAT(Host.TakeEvents(),
                    ElementsAre(Question("C:\\Curves\\fade.wav"), Question("Show")));
        EXPECT_TRUE(document->IsModified());
        EXPECT_TRUE(curve->Modified);

        test.Between(*document);
        Host.Answers = {IDNO, IDNO};
        document->OnCloseDocument();
        EXPECT_EQ(Host.TakeEvents().size(), test.AskedAgain ? 2u : 0u);
        EXPECT_EQ(document->GetFirstViewPosition(), nullptr) << "the show did not close";
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(curve->Saves, 0);
    }
}

// Escape or the box's close answers a question with neither Yes nor No: the
// close stops there, no later question comes, and the show and its curves
// stay open and modified.
TEST_F(FileClose, AnAnswerThatIsNeitherYesNorNoCancelsTheClose)
{
    const struct
    {
        const char* Name;
        std::deque<int> Answers;
        std::size_t Asked;
    } cases[] = {
        {"the show's question", {IDNO, IDCANCEL}, 2},
        {"the curve's question", {IDCANCEL}, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        auto document = NewDocument();
        TestWaveCurve* curve = MakeModifiedWithCurve(*document);
        PlainView view;
        document->AddView(&view);
        Host.Answers = test.Answers;

        document->OnCloseDocument();

        EXPECT_EQ(Host.TakeEvents().size(), test.Asked);
        EXPECT_NE(document->GetFirstViewPosition(), nullptr) << "the show closed";
        EXPECT_TRUE(document->IsModified());
        EXPECT_TRUE(curve->Modified);
        EXPECT_EQ(curve->Saves, 0);
        EXPECT_EQ(Outline(*document), "A .A1 .A2 B C");
        document->RemoveView(&view);
    }
}

TEST_F(FileClose, YesSavesAndTheCloseGoesOn)
{
    FillShow(*Document);
    const CString path = PathOf("show.qvs");
    ASSERT_TRUE(Document->WriteSourceXml(path));
    OpenAt(*Document, path);
    AddTask(*Document, nullptr, "D");
    PlainView view;
    Document->AddView(&view);
    Host.Answers = {IDYES};

    Document->OnCloseDocument();

    EXPECT_THAT(Host.TakeEvents(), ElementsAre(Question("show.qvs")));
    EXPECT_EQ(Document->GetFirstViewPosition(), nullptr);
    EXPECT_EQ(Document->FirstTask, nullptr);
    auto reader = NewDocument();
    ASSERT_TRUE(reader->ReadSourceXml(path));
    EXPECT_EQ(Outline(*reader), "A .A1 .A2 B C D");
}

// An open edit that is refused (a name the show cannot use) stops the save
// and the close that were ending it: nothing is asked or written, the show
// stays open and modified, and the editor is left to the user.
TEST_F(FileClose, ARefusedEditStopsTheSaveAndTheClose)
{
    FillShow(*Document);
    const CString path = PathOf("show.qvs");
    ASSERT_TRUE(Document->WriteSourceXml(path));
    const std::string written = ReadWholeFile(path);
    OpenAt(*Document, path);
    AddTask(*Document, nullptr, "D");
    PlainView view;
    Document->AddView(&view);
    Host.RefusesCellEdit = TRUE;
    Host.Answers = {IDYES};

    EXPECT_FALSE(Document->SaveShow());
    EXPECT_FALSE(Document->SaveModified());
    Document->OnCloseDocument();

    EXPECT_EQ(Host.CellEditsEnded, 3);
    EXPECT_THAT(Host.TakeEvents(), IsEmpty());
    EXPECT_EQ(ReadWholeFile(path), written);
    EXPECT_TRUE(Document->IsModified());
    EXPECT_NE(Document->GetFirstViewPosition(), nullptr);
    EXPECT_EQ(Outline(*Document), "A .A1 .A2 B C D");
    Document->RemoveView(&view);
}

// A Yes whose save did not happen keeps the show open and modified.
TEST_F(FileClose, ACloseWhoseSaveFailsStopsAndKeepsTheShow)
{
    struct Case
    {
        const char* Name;
        bool NeverSaved;
        FailingStep Step;
        std::optional<std::string> SaveAsAnswer;
        std::string Error;
    };
    const Case cases[] = {
        {"Save As cancelled", true, FailingStep::None, std::nullopt, ""},
        {"Save As failed", true, FailingStep::Flush, Text(PathOf("new.qvs")),
         CannotOpenBox(PathOf("new.qvs"))},
        {"save failed", false, FailingStep::Replace, std::nullopt,
         CannotOpenBox(PathOf("show.qvs"))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        auto document = NewDocument();
        FillShow(*document);
        document->SetTitle("Show");
        if (!test.NeverSaved) {
            ASSERT_TRUE(document->WriteSourceXml(PathOf("show.qvs")));
            OpenAt(*document, PathOf("show.qvs"));
        }
        document->MarkModified(TRUE, FALSE);
        document->FailAt = test.Step;
        PlainView view;
        document->AddView(&view);
        Host.Answers = {IDYES};
        Host.SaveAsAnswers = {test.SaveAsAnswer};

        document->OnCloseDocument();

        std::vector<std::string> events = Host.TakeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), Question(Text(document->GetTitle())));
        if (!test.Error.empty()) {
            EXPECT_THAT(events.back(), StartsWith(test.Error));
        }
        EXPECT_NE(document->GetFirstViewPosition(), nullptr);
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(Outline(*document), "A .A1 .A2 B C");
        document->RemoveView(&view);
    }
}

TEST_F(FileClose, WaveCurvesAreAskedAboutFirstAndAFailedCurveSaveStopsTheClose)
{
    FillShow(*Document);
    const CString path = PathOf("show.qvs");
    ASSERT_TRUE(Document->WriteSourceXml(path));
    OpenAt(*Document, path);
    Document->MarkModified(TRUE, FALSE);
    auto* changed = new TestWaveCurve("C:\\Curves\\fade.wav", TRUE);
    auto* unchanged = new TestWaveCurve("C:\\Curves\\still.wav", FALSE);
    auto* failing = new TestWaveCurve("C:\\Curves\\broken.wav", TRUE);
    failing->SaveSucceeds = FALSE;
    Document->WaveFiles.SetAt("fade.wav", changed);
    Document->WaveFiles.SetAt("still.wav", unchanged);
    Document->WaveFiles.SetAt("broken.wav", failing);
    Host.Answers = {IDYES, IDYES, IDYES};

    EXPECT_FALSE(Document->SaveModified());

    const std::vector<std::string> events = Host.TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(events.begin(), events.begin() + 2),
                ::testing::UnorderedElementsAre(Question("C:\\Curves\\fade.wav"),
                                                Question("C:\\Curves\\broken.wav")));
    EXPECT_EQ(events[2], Question("show.qvs"));
    EXPECT_EQ(changed->Saves, 1);
    EXPECT_EQ(failing->Saves, 1);
    EXPECT_EQ(unchanged->Saves, 0);
    EXPECT_FALSE(Document->IsModified());

    // No lets the close go on without writing the curve.
    failing->SaveSucceeds = TRUE;
    Host.Answers = {IDNO};
    EXPECT_TRUE(Document->SaveModified());
    EXPECT_THAT(Host.TakeEvents(), ElementsAre(Question("C:\\Curves\\broken.wav")));
    EXPECT_EQ(failing->Saves, 1);
}

// ---------------------------------------------------------------- other commands

using DocumentCommands = FileCommandsFixture;

TEST_F(DocumentCommands, LocalMediaStorageTakesTheFolderConfirmedWithOk)
{
    struct Case
    {
        const char* Name;
        std::optional<std::string> Answer;
        const char* Folder;
        bool Modified;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, "D:\\Media", false},
        {"the same folder", "D:\\Media", "D:\\Media", false},
        {"a new folder", "E:\\Clips", "E:\\Clips", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Document->LocalMediaStorage = "D:\\Media";
        Document->MarkModified(FALSE, FALSE);
        Document->SetCompiledCopy(kCompiledBytes, sizeof(kCompiledBytes));
        Host.LocalMediaAnswer = test.Answer;
        Document->OnLocalMediaStorage();
        EXPECT_EQ(Host.LocalMediaShown, "D:\\Media");
        EXPECT_EQ(Text(Document->LocalMediaStorage), test.Folder);
        EXPECT_EQ(Document->IsModified() != FALSE, test.Modified);
        EXPECT_EQ(Document->CompiledLength, sizeof(kCompiledBytes));
    }
}

TEST_F(DocumentCommands, FileAndShowCommandsRouteToTheDocument)
{
    const UINT commands[] = {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT,
                             kLocalMediaStorageCommand};
    for (UINT command : commands) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(Document->RoutesHere(command));
    }
    // The framework's own save would ask its document manager, which a show never uses.
    for (UINT command : {UINT{ID_FILE_SAVE}, UINT{ID_FILE_SAVE_AS}})
        EXPECT_TRUE(Document->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(Document->OnCmdMsg(kLocalMediaStorageCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_THAT(Host.TakeEvents(), ElementsAre("save as", "save as", "local media"));
}

} // namespace
