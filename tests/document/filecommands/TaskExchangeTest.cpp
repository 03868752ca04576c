// Task export and import: what a file holds, where its tasks are linked, and
// a show left exactly as it was by an export and by an import that fails.
#include "FileCommandsSupport.h"

#include "document/Command.h"
#include "document/SourceFileReader.h"
#include "document/Task.h"
#include "framework/threads/WinThread.h"
#include "tests/support/binarysource/BinarySourceBuilder.h"

#include <gmock/gmock.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const BYTE kCompiledBytes[] = {1, 2, 3, 4};

std::string ImportFailedBox()
{
    return ErrorBox(kExchangeErrorCaption, kImportFailedMessage);
}

// Every link of the show agrees with its neighbour's.
void ExpectConsistentLinks(const CQuivaneDoc& document)
{
    EXPECT_TRUE(document.FirstTask == nullptr || document.FirstTask->PrevSibling == nullptr);
    for (const CTask* task = document.FirstTask; task != nullptr;
         task = document.GetNextTask(task)) {
        SCOPED_TRACE(task->Name.Str());
        if (task->NextSibling != nullptr) {
            EXPECT_EQ(task->NextSibling->PrevSibling, task);
            EXPECT_EQ(task->NextSibling->Parent, task->Parent);
        }
        if (task->FirstChild != nullptr) {
            EXPECT_EQ(task->FirstChild->Parent, task);
            EXPECT_EQ(task->FirstChild->PrevSibling, nullptr);
        }
    }
}

CTask* FindTask(const CQuivaneDoc& document, const char* name)
{
    for (CTask* task = document.FirstTask; task != nullptr; task = document.GetNextTask(task))
        if (task->Name == name)
            return task;
    return nullptr;
}

class TaskExchange : public FileCommandsFixture
{
protected:
    void SetUp() override
    {
        FileCommandsFixture::SetUp();
        FillShow(*Document);
        Document->MarkModified(FALSE, FALSE);
    }

    // A show X (X1) Y Z with its own options, exported whole into a file.
    CString WriteXyzFile()
    {
        auto source = NewDocument();
        AddCommand(*AddTask(*source, nullptr, "X"), "00:00:00:05", "START AUDIO:2");
        AddTask(*source, source->FirstTask, "X1");
        AddTask(*source, nullptr, "Y");
        AddTask(*source, nullptr, "Z");
        const CString path = PathOf("xyz.qvs");
        EXPECT_TRUE(source->ExportTasks(SiblingChain(source->FirstTask), path));
        return path;
    }
};

// The file holds the given tasks, each with its subtree, and nothing else:
// no sibling after a task, no parent; imported into another show it gives
// the same tasks.
TEST_F(TaskExchange, AnExportReadsBackAsTheGivenTasksWithTheirSubtrees)
{
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"A"}, "A .A1 .A2"},
        {{"A1"}, "A1"},
        {{"B"}, "B"},
        {{"C"}, "C"},
        {{"A1", "C"}, "A1 C"},
        {{"A", "B", "C"}, "A .A1 .A2 B C"},
    };
    int file = 0;
    for (const auto& [names, expected] : cases) {
        SCOPED_TRACE(expected);
        std::vector<const CTask*> tasks;
        for (const char* name : names)
            tasks.push_back(FindTask(*Document, name));
        const CString path = PathOf("export" + std::to_string(++file) + ".qvs");
        ASSERT_TRUE(Document->ExportTasks(tasks, path));
        auto other = NewDocument();
        ASSERT_TRUE(other->ImportTasks(nullptr, path));
        EXPECT_EQ(Outline(*other), expected);
        ExpectConsistentLinks(*other);
    }
    // A show of its own options asks before it takes the file's; taken, they are the same.
    EXPECT_THAT(Host.TakeEvents(), Each(StartsWith("[Quivane|yes/no|question] ")));
    auto whole = NewDocument();
    Host.Answers = {IDYES};
    ASSERT_TRUE(whole->ImportTasks(nullptr, PathOf("export6.qvs")));
    ExpectSameShow(*Document, *whole);
    EXPECT_THAT(Host.TakeEvents(), ElementsAre(StartsWith("[Quivane|yes/no|question] ")));
}

TEST_F(TaskExchange, AnExportLeavesTheShowAsItWas)
{
    CTask* a1 = FindTask(*Document, "A1");
    CTask* first = Document->FirstTask;
    ASSERT_TRUE(Document->ExportTasks({a1}, PathOf("a1.qvs")));
    Document->FailAt = FailingStep::Replace;
    EXPECT_FALSE(Document->ExportTasks({a1}, PathOf("a1.qvs")));
    EXPECT_THAT(Host.TakeEvents(),
                ElementsAre(StartsWith(ErrorBox(
                    kExchangeErrorCaption, "Could not open \"" + Text(PathOf("a1.qvs")) + "\"."))));
    EXPECT_EQ(Document->FirstTask, first);
    EXPECT_EQ(a1->Parent, first);
    EXPECT_EQ(a1->PrevSibling, nullptr);
    EXPECT_EQ(Outline(*Document), "A .A1 .A2 B C");
    ExpectConsistentLinks(*Document);
    EXPECT_FALSE(Document->IsModified());
}

TEST_F(TaskExchange, AnExportNeedsATaskOfTheShow)
{
    auto other = NewDocument();
    CTask* foreign = AddTask(*other, nullptr, "Foreign");
    EXPECT_FALSE(Document->ExportTasks({}, PathOf("none.qvs")));
    EXPECT_FALSE(Document->ExportTasks({Document->FirstTask, foreign}, PathOf("foreign.qvs")));
    EXPECT_FALSE(FileExists(PathOf("none.qvs")));
    EXPECT_FALSE(FileExists(PathOf("foreign.qvs")));
    EXPECT_THAT(Host.TakeEvents(), IsEmpty());
}

TEST_F(TaskExchange, AnExportThatCannotBeWrittenIsReported)
{
    const CString path = PathOf("gone\\export.qvs");
    EXPECT_FALSE(Document->ExportTasks({Document->FirstTask}, path));
    EXPECT_THAT(Host.TakeEvents(),
                ElementsAre(StartsWith(
                    ErrorBox(kExchangeErrorCaption, "Could not open \"" + Text(path) + "\"."))));
}

// Every top-level task of the file is linked, in the file's order.
TEST_F(TaskExchange, AnImportLinksEveryTopLevelTaskOfTheFileInOrder)
{
    const CString path = WriteXyzFile();
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "X .X1 Y Z A .A1 .A2 B C"},
        {"A", "A .X ..X1 .Y .Z .A1 .A2 B C"},
        {"C", "A .A1 .A2 B C .X ..X1 .Y .Z"},
    };
    for (const auto& [parent, expected] : cases) {
        SCOPED_TRACE(parent != nullptr ? parent : "top level");
        Document = NewDocument();
        FillShow(*Document);
        Document->SetCompiledCopy(kCompiledBytes, sizeof(kCompiledBytes));
        Document->MarkModified(FALSE, FALSE);
        CTask* under = parent != nullptr ? FindTask(*Document, parent) : nullptr;
        ASSERT_TRUE(Document->ImportTasks(under, path));
        EXPECT_EQ(Outline(*Document), expected);
        ExpectConsistentLinks(*Document);
        EXPECT_EQ(Text(FindTask(*Document, "X")->GetCommandAt(0)->Command.OriginalText),
                  "START AUDIO:2");
        EXPECT_TRUE(Document->IsModified());
        EXPECT_EQ(Document->CompiledLength, 0u);
    }
    EXPECT_THAT(Host.TakeEvents(), IsEmpty());
}

TEST_F(TaskExchange, AnImportOfAFileWithoutTasksTakesOnlyItsOptions)
{
    const CString path = PathOf("empty.qvs");
    WriteWholeFile(
        path,
        SourceText("<Option Name=\"LocalMediaStorage\"><![CDATA[F:\\New]]></Option>\r\n", ""));
    Host.Answers = {IDYES};
    ASSERT_TRUE(Document->ImportTasks(Document->FirstTask, path));
    EXPECT_THAT(Host.TakeEvents(), ElementsAre(HasSubstr("Local media storage: this show")));
    EXPECT_EQ(Outline(*Document), "A .A1 .A2 B C");
    EXPECT_EQ(Text(Document->LocalMediaStorage), "F:\\New");
    EXPECT_EQ(Document->ImportedTaskCount, 0);
    EXPECT_TRUE(Document->IsModified());
}

TEST_F(TaskExchange, AnImportReadsOutdatedBinarySourcesToo)
{
    const CString path = PathOf("old.qvs");
    const std::vector<std::uint8_t> bytes =
        BuildBinarySource({BinaryTask("Old", {BinaryTask("Inner")}), BinaryTask("Older")}).Bytes;
    WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(Document->ImportTasks(FindTask(*Document, "B"), path));
    EXPECT_EQ(Outline(*Document), "A .A1 .A2 B .Old ..Inner .Older C");
    ExpectConsistentLinks(*Document);
}

// What a failed read made is freed, and the show's tree is untouched; one
// box says why, naming the file.
TEST_F(TaskExchange, AFailedImportLeavesTheShowAsItWas)
{
    struct Case
    {
        const char* Name;
        std::string Contents;
        std::string Cause;
    };
    const std::string path = Text(PathOf("import.qvs"));
    const Case cases[] = {
        {"a nameless task after two good ones",
         SourceText("", "<Task Name=\"X\"><Commands></Commands><Task Name=\"X1\"><Commands>"
                        "</Commands></Task></Task><Task><Commands></Commands></Task>\r\n"),
         "\"" + path + "\": " + kTaskWithoutNameMessage},
        {"a damaged binary source", "not a show at all", "\"" + path + "\" is not a show source"},
        {"an empty file", "", "\"" + path + "\" is empty"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        WriteWholeFile(PathOf("import.qvs"), test.Contents);
        EXPECT_FALSE(Document->ImportTasks(Document->FirstTask, PathOf("import.qvs")));
        EXPECT_THAT(Host.TakeEvents(),
                    ElementsAre(StartsWith(ImportFailedBox() + "\n\n" + test.Cause)));
        EXPECT_EQ(Outline(*Document), "A .A1 .A2 B C");
        ExpectConsistentLinks(*Document);
        EXPECT_FALSE(Document->IsModified());
    }
}

// An import that would leave the show unsavable is refused with its reason:
// tasks nested past what a show file holds, or a name holding both quote
// characters (only an outdated binary source can carry one).
TEST_F(TaskExchange, AnImportTheShowCouldNotStoreIsRefused)
{
    CTask* deepest = FindTask(*Document, "A1");
    for (int level = 2; level < kMaxTaskTreeDepth; ++level)
        deepest = AddTask(*Document, deepest, "Deep");
    Document->MarkModified(FALSE, FALSE);
    const std::string before = Outline(*Document);
    const std::vector<std::uint8_t> bothQuotes =
        BuildBinarySource({BinaryTask("Fine"), BinaryTask("It's \"both\"")}).Bytes;
    const CString bothQuotesPath = PathOf("quotes.qvs");
    WriteWholeFile(bothQuotesPath, std::string(bothQuotes.begin(), bothQuotes.end()));
    CString unstorable;
    unstorable.Format(kUnstorableTaskNameMessage, "It's \"both\"");
    struct Case
    {
        CString Path;
        CTask* Parent;
        std::string Message;
    } const cases[] = {
        {WriteXyzFile(), deepest, Text(TasksTooDeepText(kMaxTaskTreeDepth + 2))},
        {bothQuotesPath, nullptr, Text(unstorable)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        EXPECT_FALSE(Document->ImportTasks(c.Parent, c.Path));
        EXPECT_THAT(Host.TakeEvents(), ElementsAre(ErrorBox(kExchangeErrorCaption, c.Message)));
        EXPECT_EQ(Outline(*Document), before);
        EXPECT_FALSE(Document->IsModified());
    }
    // The same file fits one level up.
    EXPECT_TRUE(Document->ImportTasks(deepest->Parent->Parent, PathOf("xyz.qvs")));
    ExpectConsistentLinks(*Document);
}

TEST_F(TaskExchange, AnImportOfAFileThatCannotBeOpenedSaysSo)
{
    const CString path = WriteXyzFile();
    ExclusiveLock lock(path);
    ASSERT_TRUE(lock.IsHeld());
    EXPECT_FALSE(Document->ImportTasks(nullptr, path));
    EXPECT_THAT(
        Host.TakeEvents(),
        ElementsAre(StartsWith(ImportFailedBox() + "\n\nCould not open \"" + Text(path) + "\".")));
    EXPECT_EQ(Outline(*Document), "A .A1 .A2 B C");
}

// The Log bar fails while the import's aliases are derived.
class FailingLogHost : public FileCommandHost
{
public:
    void AddLogLine(CQuivaneDoc&, const CString&, const CString&, BOOL) override
    {
        throw std::runtime_error("the Log bar failed");
    }
};

// The import marks the show before it links the tasks and derives their
// aliases, which reports through the host: a report that fails leaves the
// imported tasks in a show marked changed.
TEST_F(TaskExchange, AnImportWhoseAliasReportFailsStillMarksTheShowChanged)
{
    auto source = NewDocument();
    AddCommand(*AddTask(*source, nullptr, "Setup"), "00:00:00:01", "ALIAS loop loop");
    AddCommand(*AddTask(*source, nullptr, "Main"), "00:00:00:01", "START loop");
    const CString path = PathOf("loop.qvs");
    ASSERT_TRUE(source->ExportTasks(SiblingChain(source->FirstTask), path));
    // Without stored aliases the import derives them, and the recursive one is reported.
    std::string text = ReadWholeFile(path);
    const std::size_t from = text.find("<Aliases>");
    const std::size_t to = text.find("</Aliases>");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << text;
    text.erase(from, to + std::string("</Aliases>").size() - from);
    WriteWholeFile(path, text);

    FailingLogHost failing;
    DocumentHost::Install(&failing);
    EXPECT_ANY_THROW(Document->ImportTasks(nullptr, path));
    DocumentHost::Install(&Host);
    EXPECT_EQ(Outline(*Document), "Setup Main A .A1 .A2 B C");
    EXPECT_TRUE(Document->IsModified());
}

UINT WaitForRelease(LPVOID release)
{
    ::WaitForSingleObject(static_cast<HANDLE>(release), INFINITE);
    return 0;
}

// The tree is relinked only once no build is running: a build that does
// not stop in time keeps the import out.
TEST_F(TaskExchange, AnImportStopsARunningBuildFirst)
{
    const CString path = WriteXyzFile();
    HANDLE release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Document->CompileThread.reset(AfxBeginThread(WaitForRelease, release));
    Document->Compiling = TRUE;

    EXPECT_FALSE(Document->ImportTasks(nullptr, path));
    EXPECT_THAT(Host.TakeEvents(),
                ElementsAre(ErrorBox(kExchangeErrorCaption, kImportWhileBuildingMessage)));
    EXPECT_TRUE(Document->CancelCompile);
    EXPECT_EQ(Outline(*Document), "A .A1 .A2 B C");

    ::SetEvent(release);
    EXPECT_TRUE(Document->ImportTasks(nullptr, path));
    EXPECT_EQ(Document->CompileThread, nullptr);
    EXPECT_EQ(Outline(*Document), "X .X1 Y Z A .A1 .A2 B C");
    ::CloseHandle(release);
}

} // namespace
