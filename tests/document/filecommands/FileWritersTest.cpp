// Every file a show writes (its source by Save and Save As, a task export,
// the text export, the compiled show beside the source) against what stands
// in its way: a reader that lets go within the wait, one that keeps the
// file, a read-only file, a missing folder. Each waits the same way and
// tells the wait, fails with the same message naming the file and the
// system's reason, and leaves nothing half written.
#include "FileCommandsSupport.h"

#include "compiler/BuildPipeline.h"
#include "framework/core/HeldFile.h"
#include "tests/support/files/FileHolder.h"

#include <gmock/gmock.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A reader that finishes while a write waits for it.
constexpr DWORD kShortHoldMilliseconds = 300;
// An earlier show file, which Save takes for a current one.
const std::string kOldContent =
    std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                "<QuivaneSourceFile version=\"") +
    kSourceFileVersion + "\">\r\n<Show>\r\n</Show>\r\n</QuivaneSourceFile>\r\n";

// The waits told, as "begin <path>" and "end".
class RecordedWaits : public FileWaitNotice
{
public:
    RecordedWaits() : m_previous(SetFileWaitNotice(this)) {}
    ~RecordedWaits() override { SetFileWaitNotice(m_previous); }
    void WaitBegins(LPCTSTR path) override { Events.push_back(std::string("begin ") + path); }
    void WaitEnds() override { Events.push_back("end"); }

    std::vector<std::string> Events;

private:
    FileWaitNotice* m_previous;
};

enum class Obstacle
{
    ReaderLetsGo,
    ReaderKeepsIt,
    ReadOnlyFile,
    MissingFolder,
};

struct ObstacleCase
{
    const char* Name;
    Obstacle What;
    // The reason the message gives, ERROR_SUCCESS when the write succeeds.
    DWORD Reason;
    bool Waits;
};

const ObstacleCase kObstacles[] = {
    {"a reader that lets go in 300 ms", Obstacle::ReaderLetsGo, ERROR_SUCCESS, true},
    {"a reader that keeps the file", Obstacle::ReaderKeepsIt, ERROR_SHARING_VIOLATION, true},
    {"a read-only file", Obstacle::ReadOnlyFile, ERROR_ACCESS_DENIED, false},
    {"a missing folder", Obstacle::MissingFolder, ERROR_PATH_NOT_FOUND, false},
};

class FileWriters : public FileCommandsFixture
{
protected:
    // The target of a writer in the case's folder, holding the old content
    // unless its folder is missing, and held as the case says.
    CString PrepareTarget(const ObstacleCase& obstacle, const std::string& name);
    void ReleaseTarget(const CString& target);

    std::unique_ptr<quivane::test::FileHolder> m_reader;
};

CString FileWriters::PrepareTarget(const ObstacleCase& obstacle, const std::string& name)
{
    if (obstacle.What == Obstacle::MissingFolder)
        return PathOf("missing\\" + name);
    const CString target = PathOf(name);
    WriteWholeFile(target, kOldContent);
    if (obstacle.What == Obstacle::ReadOnlyFile)
        SetFileAttributesA(target, FILE_ATTRIBUTE_READONLY);
    if (obstacle.What == Obstacle::ReaderLetsGo || obstacle.What == Obstacle::ReaderKeepsIt) {
        m_reader = std::make_unique<quivane::test::FileHolder>(Text(target), 0);
        if (obstacle.What == Obstacle::ReaderLetsGo)
            m_reader->LetGoAfter(kShortHoldMilliseconds);
    }
    return target;
}

void FileWriters::ReleaseTarget(const CString& target)
{
    m_reader.reset();
    SetFileAttributesA(target, FILE_ATTRIBUTE_NORMAL);
}

struct Writer
{
    const char* Name;
    const char* FileName;
    const char* Caption;
    // Writes the show's file at target; TRUE when it was written.
    std::function<BOOL(TestDocument& document, FileCommandHost& host, const CString& target)> Write;
};

std::vector<Writer> Writers()
{
    return {
        {"Save", "show.qvs", kFileErrorCaption,
         [](TestDocument& document, FileCommandHost&, const CString& target) {
             document.SetPathName(target, FALSE);
             document.SourceStamp = ReadFileStamp(target);
             document.MarkModified(TRUE, FALSE);
             return document.SaveShow();
         }},
        {"Save As", "chosen.qvs", kFileErrorCaption,
         [](TestDocument& document, FileCommandHost& host, const CString& target) {
             host.SaveAsAnswers = {Text(target)};
             return document.SaveShowAs();
         }},
        {"task export", "export.qvs", kExchangeErrorCaption,
         [](TestDocument& document, FileCommandHost&, const CString& target) {
             return document.ExportTasks(SiblingChain(document.FirstTask), target);
         }},
        {"text export", "export.txt", kExchangeErrorCaption,
         [](TestDocument& document, FileCommandHost&, const CString& target) {
             return document.ExportTasksAsText(target);
         }},
    };
}

// Every writer meets every obstacle the same way: a hold is waited for and
// told, anything that stays in the way is one message naming the file and
// the system's reason, the file is either wholly new or as it was, and no
// temporary file is left beside it.
TEST_F(FileWriters, EveryWriterMeetsWhatStandsInItsWayTheSameWay)
{
    FillShow(*Document);
    for (const Writer& writer : Writers()) {
        for (const ObstacleCase& obstacle : kObstacles) {
            SCOPED_TRACE(std::string(writer.Name) + " against " + obstacle.Name);
            RecordedWaits waits;
            const CString target = PrepareTarget(obstacle, writer.FileName);
            const BOOL written = writer.Write(*Document, Host, target);
            ReleaseTarget(target);
            std::vector<std::string> events = Host.TakeEvents();
            if (!events.empty() && events.front() == "save as")
                events.erase(events.begin());
            if (obstacle.Reason == ERROR_SUCCESS) {
                EXPECT_TRUE(written);
                EXPECT_THAT(events, IsEmpty());
                EXPECT_NE(ReadWholeFile(target), kOldContent);
            } else {
                EXPECT_FALSE(written);
                // A missing show file is backed up first, which says so too.
                ASSERT_FALSE(events.empty());
                EXPECT_EQ(
                    events.back(),
                    ErrorBox(writer.Caption, Text(CannotOpenFileText(target, obstacle.Reason))));
                if (obstacle.What != Obstacle::MissingFolder) {
                    EXPECT_EQ(ReadWholeFile(target), kOldContent);
                }
            }
            EXPECT_FALSE(FileExists(target + kSaveTemporarySuffix));
            if (obstacle.Waits)
                EXPECT_THAT(waits.Events, ElementsAre("begin " + Text(target), "end"));
            else
                EXPECT_THAT(waits.Events, IsEmpty());
            DeleteFileA(target);
            DeleteFileA(target + kBackupSuffix);
        }
    }
}

// The compiled show beside a saved source is rewritten from the show's
// current compile, or removed: one that a reader keeps, or that is
// read-only, stays out of date, and the save says so naming it and the
// reason. A reader that lets go is waited for.
TEST_F(FileWriters, ASaveNeverLeavesAStaleCompiledShowUnsaid)
{
    FillShow(*Document);
    const CString show = PathOf("show.qvs");
    ASSERT_TRUE(Document->WriteSourceXml(show));
    OpenAt(*Document, show);
    for (const ObstacleCase& obstacle : kObstacles) {
        if (obstacle.What == Obstacle::MissingFolder)
            continue; // the compiled show lies beside its source
        SCOPED_TRACE(obstacle.Name);
        Document->MarkModified(TRUE, FALSE);
        RecordedWaits waits;
        const CString compiled = PrepareTarget(obstacle, "show.qvd");
        const BOOL saved = Document->SaveShow();
        ReleaseTarget(compiled);
        EXPECT_TRUE(saved);
        EXPECT_FALSE(Document->IsModified());
        const std::vector<std::string> events = Host.TakeEvents();
        if (obstacle.Reason == ERROR_SUCCESS) {
            EXPECT_THAT(events, IsEmpty());
            EXPECT_FALSE(FileExists(compiled));
        } else {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_NE(events[0].find("\"" + Text(compiled) + "\""), std::string::npos) << events[0];
            EXPECT_NE(events[0].find(Text(CannotOpenFileText(compiled, obstacle.Reason))),
                      std::string::npos)
                << events[0];
        }
        if (obstacle.Waits)
            EXPECT_THAT(waits.Events, ElementsAre("begin " + Text(compiled), "end"));
        else
            EXPECT_THAT(waits.Events, IsEmpty());
        DeleteFileA(compiled);
    }
}

} // namespace
