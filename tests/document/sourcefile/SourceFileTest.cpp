/*
 * Checks that a show written as an XML source file reads back the same, that a failed save leaves
 * the old file in place, and that damaged, old or foreign input gets the expected result and
 * message. Most tests fill a document through the Build functions or write a text by hand, pass it
 * through WriteSourceXml or ReadSourceXml, and compare what comes back. The fixture's Host
 * collects messages and questions across reads, so a test that counts them for several files
 * clears them between cases.
 */
#include "SourceFileSupport.h"

#include "compiler/BuildPipeline.h"
#include "compiler/ShowCompiler.h"
#include "document/Command.h"
#include "document/Digest.h"
#include "document/FileCommands.h"
#include "document/ProtectedText.h"
#include "document/SourceFileReader.h"
#include "document/Task.h"
#include "document/xml/BlobText.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The build must define QUIVANE_SOURCEFILE_DATA as a quoted string, because the two literals are
// joined by the compiler.
constexpr char kGoldenFile[] = QUIVANE_SOURCEFILE_DATA "/fixture.qvs";
constexpr char kFuzzFiles[] = QUIVANE_SOURCEFILE_DATA "/../fuzz/sourcefile/";

// The times and command texts of a task's commands, "time|text" each.
std::vector<std::string> TextsOf(const CTask& task)
{
    // A blank row gives a lone bar, so it still shows up as an entry of its own in a comparison.
    std::vector<std::string> texts;
    for (int index = 0; index < task.GetCommandCount(); ++index) {
        const CCommand& command = *task.GetCommandAt(index);
        texts.push_back(command.Time.OriginalText.Str() + "|" + command.Command.OriginalText.Str());
    }
    return texts;
}

// The pipeline reports to an object of this kind. The tests judge a build by its image alone, so
// the reports are dropped.
class SilentReporter : public BuildReporter
{
public:
    void ClearOutput() override {}
    void AddOutput(const CString&, BuildMessageIcon, CTask*, int, int, const CString&) override {}
    void AddLog(const CString&, const CString&) override {}
};

// The image a build of the document lays out; empty when the build failed.
std::vector<BYTE> CompiledImage(const CQuivaneDoc& document, const CString& sourcePath)
{
    BuildSnapshot snapshot = document.TakeBuildSnapshot();
    // The path is set in the snapshot, so the document itself stays as it was.
    snapshot.PathName = sourcePath;
    auto compiler = std::make_unique<CShowCompiler>();
    SilentReporter reporter;
    // Nothing here sets the flag, so the build is not cancelled from outside.
    std::atomic<BOOL> cancel{FALSE};
    CBuildPipeline pipeline(snapshot, *compiler, reporter, cancel);
    pipeline.Run();
    return pipeline.GetCompiledCopy();
}

// The layout a frame would hand the writer, with values in every field.
void SetLayout(CQuivaneDoc& document)
{
    // Each field gets a value of its own, so two swapped fields would be noticed. Index 0 gives
    // 100 and index 1 gives 107, while index 3 gives 100 + 21 - 200 = -79, which puts a negative
    // number through the format.
    for (int index = 0; index < kFrameDockSizeCount; ++index)
        document.FrameDockSizes[index] = 100 + index * 7 - (index == 3 ? 200 : 0);
    const int splitter[kSplitterSizeCount] = {310, 240, 180, 620};
    std::memcpy(document.SplitterSizes, splitter, sizeof(splitter));
    // A placement whose length is not the size of the structure is dropped by the reader, so it
    // has to be set here.
    document.FrameWndPlacement.length = sizeof(WINDOWPLACEMENT);
    document.FrameWndPlacement.showCmd = SW_SHOWMAXIMIZED;
    document.FrameWndPlacement.ptMaxPosition = {-1, -1};
    // Left, top, right and bottom: a window 800 wide and 600 high.
    document.FrameWndPlacement.rcNormalPosition = {22, 44, 822, 644};
}

// The golden file holds this show byte for byte, so a change to any value here needs a new golden
// file. The top level is Intro, Locked and Empty Locked, with Intro Child below Intro.
void BuildFixtureShow(CQuivaneDoc& document, LayoutHost& host)
{
    document.LocalMediaStorage = "D:\\Show Media";
    document.DyrnetIPAddressMRU.AddTail("10.0.0.7");
    document.DyrnetIPAddressMRU.AddTail("192.168.1.20");
    document.DyrnetIPAddress = "10.0.0.7";
    document.DyrnetPort = "5502";
    SetLayout(document);
    // The dock state goes to the host and not into the document, because the writer asks the host
    // for it. EverythingTheFormatHoldsReadsBackAsItWas looks for these same three values.
    auto state = std::make_unique<TestDockState>();
    state->Bars = 3;
    state->Width = 240;
    state->Name = "Log";
    host.FrameState = std::move(state);
    document.SetAlias("Front", "Light 12");

    CTask* intro = AddTask(document, nullptr, "Intro");
    intro->Expanded = TRUE;
    AddCommand(*intro, "00:00:00:01", "Front ON");
    AddCommand(*intro, "00:00:01:00", "Light 3 OFF")->Remarked = TRUE;
    AddCommand(*intro, "00:00:02:00", "Label Scene")->CollapsedLabel = TRUE;
    // Hidden and with its details expanded at once, so a writer that drops the second mark for
    // hidden lines is caught by ExpectSameCommand.
    CCommand* hidden = AddCommand(*intro, "00:00:03:00", "Light 4 ON");
    hidden->Visible = FALSE;
    hidden->ExpandedDetails = TRUE;
    CTask* child = AddTask(document, intro, "Intro Child");
    AddCommand(*child, "00:00:00:01", "Wait 5");
    CTask* locked = AddTask(document, nullptr, "Locked");
    locked->Access = TaskAccess::ReadOnly;
    locked->PassphraseDigest = CDigest::OfPassphrase("secret");
    AddCommand(*locked, "00:00:00:01", "Light 1 ON");
    // A protected task without commands has no scrambled text that could carry its digest, so the
    // format must keep the digest in some other way.
    CTask* empty = AddTask(document, nullptr, "Empty Locked");
    empty->Access = TaskAccess::ReadWrite;
    empty->PassphraseDigest = CDigest::OfPassphrase("other");
}

// Everything the format holds, with the names and texts that need care.
void BuildRichShow(CQuivaneDoc& document, LayoutHost& host)
{
    // Awkward names and texts are added on top of the fixture show, which leaves the golden file
    // untouched.
    BuildFixtureShow(document, host);
    document.SetAlias("Quote\"d & <more>", "Text ]]> after");
    document.DyrnetIPAddressMRU.AddTail("host & \"name\"");
    // The name holds double quotes but no apostrophe, so it can still be stored between
    // apostrophes. The letter t is no hex digit and ends the escape before it.
    CTask* quoted = AddTask(document, nullptr, "Say \"Hello\" & <bye> ]]> \xE9t\xE9");
    // The sequence of two brackets and a greater-than sign would end a CDATA section, so the
    // writer has to break it up. The second one here has two more brackets right in front of it,
    // which a careless split would lose.
    AddCommand(*quoted, "00:00:00:01", "Text \"a]]>b]]]]>c\" & \xFF\x80");
    CTask* deep = AddTask(document, quoted, "Level 2 \"x\"");
    deep->Expanded = TRUE;
    CTask* deeper = AddTask(document, deep, "Level 3 & ]]>");
    AddCommand(*deeper, "00:00:00:02", "Jump \"]]>\"");
    // A protected task two levels below the top, between unprotected ones. Its name has quotes and
    // a byte above 127, and its texts are scrambled with that name, so they decode only if the
    // name comes back exactly.
    CTask* protectedChild = AddTask(document, deep, "Locked \"inside\" \xE4");
    protectedChild->Access = TaskAccess::ReadWrite;
    protectedChild->PassphraseDigest = CDigest::OfPassphrase("deep");
    AddCommand(*protectedChild, "00:00:00:05", "Write \"]]>\" & more")->Remarked = TRUE;
    AddTask(document, nullptr, "Last");
}

// File operations that fail at one numbered step: 0 is the open, then each
// write, the flush, the close and the replace in the order they happen.
class FailingOperations : public DiskFileOperations
{
public:
    explicit FailingOperations(int failingStep) : FailingStep(failingStep) {}
    // Every line is a write of its own, so that each can fail.
    std::size_t WriteChunkSize() const override { return 1; }
    // Step runs first, so a step that is meant to fail never touches the disk.
    BOOL Open(const CString& path) override { return Step() && DiskFileOperations::Open(path); }
    BOOL Write(const char* data, std::size_t length) override
    {
        return Step() && DiskFileOperations::Write(data, length);
    }
    BOOL Flush() override { return Step() && DiskFileOperations::Flush(); }
    BOOL Close() override
    {
        // The file is really closed even when this step is to fail. Otherwise the handle would
        // stay open and the temporary file could not be deleted, which the test checks for.
        const BOOL closed = DiskFileOperations::Close();
        return Step() && closed;
    }
    BOOL Replace(const CString& source, const CString& target) override
    {
        return Step() && DiskFileOperations::Replace(source, target);
    }
    int Steps = 0;

private:
    // Compares the count before raising it: with FailingStep 0 the first call fails and the later
    // ones pass. If the save has fewer steps than FailingStep, no call fails.
    BOOL Step() { return Steps++ != FailingStep; }
    int FailingStep;
};

// The helpers use EXPECT and not ASSERT, because ASSERT returns without a value and they return a
// document. After a failed read the caller therefore still gets the copy.
class SourceFileTest : public SourceFileFixture
{
protected:
    // Writes the document, reads the file into a new one and returns it.
    std::unique_ptr<CQuivaneDoc> RoundTrip()
    {
        const CString path = PathOf("show.qvs");
        EXPECT_TRUE(Document->WriteSourceXml(path));
        auto copy = NewDocument();
        EXPECT_TRUE(copy->ReadSourceXml(path));
        return copy;
    }
    // Reads a hand-made file into a new document.
    std::unique_ptr<CQuivaneDoc> ReadText(const std::string& text, BOOL expected = TRUE)
    {
        const CString path = PathOf("hand.qvs");
        WriteWholeFile(path, text);
        auto copy = NewDocument();
        EXPECT_EQ(expected, copy->ReadSourceXml(path));
        return copy;
    }
};

TEST_F(SourceFileTest, FixtureShowIsWrittenByteForByte)
{
    BuildFixtureShow(*Document, Host);
    const CString path = PathOf("fixture.qvs");
    ASSERT_TRUE(Document->WriteSourceXml(path));
    // With the variable set to a path, the new file is copied there before the comparison, so it
    // is kept even when the test then fails.
    if (const char* keep = std::getenv("QUIVANE_WRITE_GOLDEN"))
        WriteWholeFile(keep, ReadWholeFile(path));
    const std::string golden = ReadWholeFile(kGoldenFile);
    // ReadWholeFile gives an empty string for a file it cannot open, so this separates a lost
    // golden file from a real difference.
    ASSERT_FALSE(golden.empty()) << "missing " << kGoldenFile;
    EXPECT_EQ(golden, ReadWholeFile(path));
}

TEST_F(SourceFileTest, EverythingTheFormatHoldsReadsBackAsItWas)
{
    BuildRichShow(*Document, Host);
    auto copy = RoundTrip();
    ExpectSameShow(*Document, *copy);
    // The reader sets these flags when it has taken an option whole; equal arrays alone would not
    // show that.
    EXPECT_TRUE(copy->FrameDockSizesValid);
    EXPECT_TRUE(copy->SplitterSizesValid);
    EXPECT_TRUE(copy->FrameWndPlacementValid);
    // ExpectSameShow leaves out the dock state, so its three fields are compared here.
    auto* state = dynamic_cast<TestDockState*>(copy->DockState.get());
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(3, state->Bars);
    EXPECT_EQ(240, state->Width);
    EXPECT_EQ("Log", state->Name.Str());
    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_TRUE(Host.Questions.empty());
}

TEST_F(SourceFileTest, EmptyShowReadsBackEmpty)
{
    Document->Precompiled = TRUE;
    // The writer must put out the show and tasks nodes even when there is nothing in them, because
    // the reader refuses a file without them and RoundTrip expects success.
    auto copy = RoundTrip();
    EXPECT_EQ(nullptr, copy->FirstTask);
    EXPECT_TRUE(copy->Aliases.IsEmpty());
}

TEST_F(SourceFileTest, ProtectedTaskWithoutCommandsKeepsItsDigest)
{
    CTask* task = AddTask(*Document, nullptr, "Vault");
    task->Access = TaskAccess::ReadOnly;
    task->PassphraseDigest = CDigest::OfPassphrase("open sesame");
    auto copy = RoundTrip();
    ASSERT_NE(nullptr, copy->FirstTask);
    EXPECT_EQ(task->PassphraseDigest.Str(), copy->FirstTask->PassphraseDigest.Str());
    // Equal digest texts are not quite enough: the passphrase itself must still open the task in
    // the copy.
    EXPECT_TRUE(copy->CheckTaskPassphrase(copy->FirstTask, "open sesame"));
}

TEST_F(SourceFileTest, FailureAtAnyStepLeavesTheOriginalFile)
{
    const CString path = PathOf("show.qvs");
    const std::string original = "the show as it was saved before";
    WriteWholeFile(path, original);
    BuildRichShow(*Document, Host);
    int failingStep = 0;
    // Each round fails one step later than the round before, until the number lies past the last
    // step and the save goes through. The limit only stops a save that never succeeds; the file
    // would then still hold the original text and the read below would fail.
    for (; failingStep < 10000; ++failingStep) {
        FailingOperations operations(failingStep);
        if (Document->WriteSourceXml(path, operations))
            break;
        // The old contents must survive a failure at this step, since the new text goes to a
        // temporary file first and replaces the target last.
        ASSERT_EQ(original, ReadWholeFile(path)) << "failing step " << failingStep;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path + kSaveTemporarySuffix))
            << "temporary file left by failing step " << failingStep;
    }
    // Open, the writes, flush, close and replace all failed once each.
    EXPECT_GT(failingStep, 40);
    // The last round saved without a failure, so the file must now hold the complete show.
    auto copy = NewDocument();
    ASSERT_TRUE(copy->ReadSourceXml(path));
    ExpectSameShow(*Document, *copy);
}

// A reader of the file (opened as a viewer or a stream opens it) that lets go
// a moment later does not fail the save; one that keeps it leaves the file
// as it was.
TEST_F(SourceFileTest, AFileAReaderHoldsIsReplacedOnceTheReaderLetsGo)
{
    const CString path = PathOf("show.qvs");
    BuildRichShow(*Document, Host);
    for (const bool letsGo : {true, false}) {
        SCOPED_TRACE(letsGo ? "the reader lets go" : "the reader keeps the file");
        WriteWholeFile(path, "before");
        // The handle does not share deletion, so Windows refuses to replace the file while it is
        // open. Reading and writing are shared, as an ordinary viewer would do.
        HANDLE reader = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, reader);
        std::thread release;
        if (letsGo)
            release = std::thread([reader] {
                // The replace must still be trying when this time is over, or the save in the
                // first round would fail.
                Sleep(300); // the reader's own time with the file
                CloseHandle(reader);
            });
        DiskFileOperations operations;
        const BOOL saved = Document->WriteSourceXml(path, operations);
        // The thread has to be joined before any check can leave the test, because destroying a
        // running std::thread ends the program. Either way the handle is closed exactly once, and
        // the file is free for the reads below.
        if (letsGo)
            release.join();
        else
            CloseHandle(reader);
        EXPECT_EQ(letsGo ? TRUE : FALSE, saved);
        if (letsGo) {
            auto copy = NewDocument();
            ASSERT_TRUE(copy->ReadSourceXml(path));
            ExpectSameShow(*Document, *copy);
        } else {
            EXPECT_EQ("before", ReadWholeFile(path));
        }
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path + kSaveTemporarySuffix));
    }
}

TEST_F(SourceFileTest, AFileThatDoesNotReadBackIsNotSaved)
{
    // A NUL byte in a name makes the written file unreadable to the parser.
    const CString path = PathOf("show.qvs");
    WriteWholeFile(path, "before");
    Document->Precompiled = TRUE;
    // AddTask takes a C string, which would end at the NUL. The name is therefore set afterwards
    // from a string with an explicit length of 3.
    AddTask(*Document, nullptr, "x")->Name = CString(std::string("a\0b", 3));
    // Writing the bytes works; the save fails because the new file is tried out before it replaces
    // the old one.
    EXPECT_FALSE(Document->WriteSourceXml(path));
    EXPECT_EQ("before", ReadWholeFile(path));
}

TEST_F(SourceFileTest, IsXmlSourceFileTellsSourceFiles)
{
    struct Case
    {
        const char* Contents;
        BOOL Expected;
    };
    // The root name counts without regard to case, as the first text shows. The third has the
    // right root but is cut off, and a file that does not parse as a whole is not recognised.
    const Case cases[] = {
        {"<quivanesourcefile version=\"2.21\"><Show/></quivanesourcefile>", TRUE},
        {"<Other/>", FALSE},
        {"<QuivaneSourceFile><Show>", FALSE},
        {"\x01\x02binary", FALSE},
    };
    for (const Case& test : cases) {
        WriteWholeFile(PathOf("probe.qvs"), test.Contents);
        EXPECT_EQ(test.Expected, IsXmlSourceFile(PathOf("probe.qvs"))) << test.Contents;
    }
    EXPECT_FALSE(IsXmlSourceFile(PathOf("missing.qvs")));
}

// The check that recognises a source file keeps its parse, and the reader
// takes its tasks from that tree: the file is not read a second time, so what
// happens to it after the check does not matter.
TEST_F(SourceFileTest, TheCheckParsesOnceForTheReader)
{
    const CString path = PathOf("once.qvs");
    WriteWholeFile(path, SourceText("", "<Task Name=\"Parsed once\"></Task>\r\n"));
    const SourceFileCheck check = CheckSourceFile(path);
    ASSERT_EQ(SourceFileKind::Xml, check.Kind);
    ASSERT_NE(check.Parsed, nullptr);
    // The file changes between check and read. If the reader opened it again, the name below would
    // be "Parsed twice".
    WriteWholeFile(path, SourceText("", "<Task Name=\"Parsed twice\"></Task>\r\n"));
    // The check owns the tree and the reader only borrows it, so check must live at least until
    // this call returns.
    ASSERT_TRUE(Document->ReadSourceXml(path, check.Parsed.get()));
    ASSERT_NE(Document->GetFirstTask(), nullptr);
    EXPECT_EQ(Document->GetFirstTask()->Name, "Parsed once");

    WriteWholeFile(path, "<Other/>");
    // This text parses well but has another root, so no tree is handed over.
    EXPECT_EQ(CheckSourceFile(path).Parsed, nullptr);
}

TEST_F(SourceFileTest, BrokenFilesAreReportedWithTheirMessage)
{
    struct Case
    {
        std::string Contents;
        const char* Message;
    };
    // Each text gets further than the one before: it does not parse, has no show, has no tasks,
    // has a task without a name, and last has a name without quotes, which gets its own message
    // and not the parser's.
    const Case cases[] = {
        {"<QuivaneSourceFile><Show>", kCannotParseMessage},
        {"<QuivaneSourceFile version=\"2.21\"></QuivaneSourceFile>", kNoShowNodeMessage},
        {"<QuivaneSourceFile version=\"2.21\"><Show></Show></QuivaneSourceFile>",
         kNoTasksNodeMessage},
        {SourceText("", "<Task Expanded=\"true\"></Task>\r\n"), kTaskWithoutNameMessage},
        {SourceText("", "<Task Name=12></Task>\r\n"), kTaskNameNotTextMessage},
    };
    for (const Case& test : cases) {
        // The host keeps messages from earlier reads, and the comparison below wants exactly one
        // for each file.
        Host.Messages.clear();
        ReadText(test.Contents, FALSE);
        EXPECT_EQ(std::vector<std::string>{test.Message}, Host.Messages) << test.Contents;
    }
}

// Names are stored exactly as they are: between double quotes, or between
// apostrophes when they hold a double quote. A file of the older writer (plain
// double quotes, nothing escaped) reads with the same names, and the texts of a
// protected task, scrambled with its name, decode.
TEST_F(SourceFileTest, TaskNamesReadAndWriteExactlyAsStored)
{
    struct Case
    {
        const char* Name;
        const char* Attribute; // as our writer writes it
        bool OlderWriter;      // the older writer could write it readably
    };
    // Nothing is escaped or unescaped on the way. An entity typed into a name stays the same run
    // of characters in the file and in the copy, and a lone ampersand stays as it is.
    const Case cases[] = {
        {"Plain", "\"Plain\"", true},
        {"Lights & Sound", "\"Lights & Sound\"", true},
        {"Literal &amp; entity", "\"Literal &amp; entity\"", true},
        {"Lock &amp; Key", "\"Lock &amp; Key\"", true},
        {"a < b > c", "\"a < b > c\"", true},
        {"It's", "\"It's\"", true},
        {"Say \"hi\"", "'Say \"hi\"'", false},
    };
    const CString digest = CDigest::OfPassphrase("secret");
    for (const Case& c : cases) {
        for (const TaskAccess access : {TaskAccess::Any, TaskAccess::ReadOnly}) {
            const bool locked = access != TaskAccess::Any;
            auto show = NewDocument();
            CTask* task = AddTask(*show, nullptr, c.Name);
            task->Access = access;
            task->PassphraseDigest = locked ? digest : CString();
            AddCommand(*task, "00:00:00:01", "WAIT 30");
            const CString path = PathOf("names.qvs");
            ASSERT_TRUE(show->WriteSourceXml(path));
            const std::string written = ReadWholeFile(path);
            // The search text ends with a blank, so the closing quote must be followed by the next
            // attribute and a longer name cannot match by accident.
            EXPECT_NE(written.find(std::string("<Task Name=") + c.Attribute + " "),
                      std::string::npos)
                << c.Name;
            std::vector<std::unique_ptr<CQuivaneDoc>> copies;
            copies.push_back(NewDocument());
            EXPECT_TRUE(copies.back()->ReadSourceXml(path));
            if (c.OlderWriter) {
                // The texts are encoded with the digest and the name together, so the reader gets
                // "WAIT 30" back only if it decodes with exactly the same name.
                const auto stored = [&](const char* text) {
                    return locked ? ::EncodeProtectedText(digest, c.Name, text).Str() : text;
                };
                // The digest stands nowhere in this file as a value of its own. The check at the
                // end of the loop still expects it, so the reader must recover it from the
                // scrambled texts.
                copies.push_back(ReadText(SourceText(
                    "", std::string("<Task Name=\"") + c.Name + "\" Expanded=\"false\" Access=\"" +
                            (locked ? "ReadOnly" : "Any") + "\">\r\n<Commands>\r\n<" +
                            (locked ? "SecureCommand" : "Command") + "><TimeString><![CDATA[" +
                            stored("00:00:00:01") + "]]></TimeString><CommandString><![CDATA[" +
                            stored("WAIT 30") + "]]></CommandString></" +
                            (locked ? "SecureCommand" : "Command") +
                            ">\r\n</Commands>\r\n</Task>\r\n")));
            }
            // The writer's own file and, where there is one, the hand-made older file have to pass
            // the same checks.
            for (const auto& copy : copies) {
                ASSERT_NE(nullptr, copy->FirstTask) << c.Name;
                const CTask& read = *copy->FirstTask;
                EXPECT_EQ(c.Name, read.Name.Str());
                ASSERT_EQ(1, read.GetCommandCount()) << c.Name;
                EXPECT_EQ("00:00:00:01", read.GetCommandAt(0)->Time.OriginalText.Str()) << c.Name;
                EXPECT_EQ("WAIT 30", read.GetCommandAt(0)->Command.OriginalText.Str()) << c.Name;
                EXPECT_EQ(locked ? digest.Str() : std::string(), read.PassphraseDigest.Str());
            }
        }
    }
}

// A name with both quote characters cannot be stored exactly; it is refused
// where names are entered, and the check says so.
TEST_F(SourceFileTest, ANameWithBothQuotesIsNotStorable)
{
    // Markup characters do no harm to a name; what counts is whether one kind of quote is left
    // free to enclose it.
    for (const char* name : {"Plain", "It's", "Say \"hi\"", "&amp; < >"})
        EXPECT_TRUE(IsStorableTaskName(name)) << name;
    EXPECT_FALSE(IsStorableTaskName("It's \"both\""));
}

// A file that starts like XML but does not parse is no outdated binary source:
// the parser's own error is reported, with its line and column.
TEST_F(SourceFileTest, DamagedXmlIsReportedWithTheParsersError)
{
    const CString path = PathOf("damaged.qvs");
    // The second start is a UTF-8 byte order mark with a blank and a line break. The check has to
    // look past these before it decides whether a file begins like XML.
    for (const std::string& start : {std::string(), std::string("\xEF\xBB\xBF \r\n")}) {
        // The frame and the one task take 146 characters, so the cut at 150 leaves only the first
        // four of the closing Tasks tag. The unfinished Broken tag follows on the next line.
        WriteWholeFile(path, start + SourceText("", "<Task Name=\"A\"></Task>\r\n").substr(0, 150) +
                                 "\r\n<Broken");
        const SourceFileCheck check = CheckSourceFile(path);
        EXPECT_EQ(SourceFileKind::DamagedXml, check.Kind);
        EXPECT_NE(check.ParseError.Str().find("(line "), std::string::npos)
            << check.ParseError.Str();
        EXPECT_NE(check.ParseError.Str().find(", column "), std::string::npos);
    }
    // Contents that do not begin like XML are a different kind, not damaged XML, even though they
    // do not parse either.
    WriteWholeFile(path, std::string("\x01\x02binary"));
    EXPECT_EQ(SourceFileKind::NotXml, CheckSourceFile(path).Kind);
}

TEST_F(SourceFileTest, SizeOptionsNeedAllTheirFields)
{
    struct Case
    {
        const char* Text;
        BOOL Valid;
        int First;
        int Twelfth;
    };
    // Twelve fields are needed. Eleven leave the array at zero, and a thirteenth is ignored. In
    // the third text 123456 is read as 12345, because a field takes at most five characters, and
    // -12 keeps its sign.
    const Case cases[] = {
        {"1,2,3,4,5,6,7,8,9,10,11", FALSE, 0, 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13", TRUE, 1, 12},
        {"123456,2,3,4,5,6,7,8,9,10,11,-12", TRUE, 12345, -12},
        {"", FALSE, 0, 0},
    };
    for (const Case& test : cases) {
        auto copy = ReadText(SourceText(std::string("<Option Name=\"FrameDockSizes\"><![CDATA[") +
                                            test.Text + "]]></Option>\r\n",
                                        ""));
        EXPECT_EQ(test.Valid, copy->FrameDockSizesValid) << test.Text;
        EXPECT_EQ(test.First, copy->FrameDockSizes[0]) << test.Text;
        EXPECT_EQ(test.Twelfth, copy->FrameDockSizes[11]) << test.Text;
    }
}

// Blob text of the bytes, with the writer's entity replacements.
std::string BlobOption(const char* name, const void* data, int length)
{
    // The length is passed in by the caller, so a test can cut a structure short. EncodeBlobText
    // returns 0 when it succeeded.
    char text[kBlobTextCapacity] = {};
    EXPECT_EQ(0, EncodeBlobText(static_cast<const unsigned char*>(data), length, text,
                                kBlobTextCapacity));
    return std::string("<Option Name=\"") + name + "\"><![CDATA[" +
           CSourceFileWriter::ReplaceBlobEntities(CString(text)).Str() + "]]></Option>\r\n";
}

TEST_F(SourceFileTest, WindowPlacementIsTakenOnlyWhenComplete)
{
    // The structure has 44 bytes: three numbers of 4, two points of 8 and a rectangle of 16.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = {1, 2, 3, 4};
    auto whole = ReadText(SourceText(BlobOption("FrameWndPlacement", &placement, 44), ""));
    EXPECT_TRUE(whole->FrameWndPlacementValid);
    EXPECT_EQ(0, std::memcmp(&placement, &whole->FrameWndPlacement, sizeof(placement)));
    // At 43 bytes just the top byte of the bottom edge is lacking. That byte is 0 for the value 4,
    // so the numbers look right and only the length gives the cut away.
    for (const int length : {1, 30, 43}) {
        auto part = ReadText(SourceText(BlobOption("FrameWndPlacement", &placement, length), ""));
        EXPECT_FALSE(part->FrameWndPlacementValid) << length << " bytes";
    }
}

// A damaged placement would hide the frame or shrink it to nothing.
TEST_F(SourceFileTest, AWindowPlacementThatHidesTheFrameIsDropped)
{
    struct Case
    {
        const char* what;
        std::function<void(WINDOWPLACEMENT&)> damage;
    } const cases[] = {
        {"hidden", [](WINDOWPLACEMENT& p) { p.showCmd = SW_HIDE; }},
        {"unknown show command", [](WINDOWPLACEMENT& p) { p.showCmd = SW_MAX + 1; }},
        {"wrong length", [](WINDOWPLACEMENT& p) { p.length = 0; }},
        {"no width",
         [](WINDOWPLACEMENT& p) { p.rcNormalPosition.right = p.rcNormalPosition.left; }},
        {"negative height", [](WINDOWPLACEMENT& p) { p.rcNormalPosition.bottom = -5; }},
    };
    // Each round starts from a valid placement and spoils one field, so a failure points to the
    // check for that field. The negative height comes from a top of 44 and a bottom of -5.
    // ReadText expects success, so a bad placement costs the option and not the file.
    for (const Case& c : cases) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        placement.showCmd = SW_SHOWMAXIMIZED;
        placement.rcNormalPosition = {22, 44, 822, 644};
        c.damage(placement);
        auto read = ReadText(SourceText(BlobOption("FrameWndPlacement", &placement, 44), ""));
        EXPECT_FALSE(read->FrameWndPlacementValid) << c.what;
    }
}

TEST_F(SourceFileTest, DamagedOrForeignDockStateIsIgnored)
{
    // An archive of another serialisable class, an archive cut short, and noise.
    Host.FrameState = std::make_unique<OtherSerialObject>();
    Document->Precompiled = TRUE;
    // The writer stores whatever object the host hands it. The reader asks the host for the class
    // it wants, gets TestDockState, and drops the other object without failing.
    ASSERT_TRUE(Document->WriteSourceXml(PathOf("other.qvs")));
    auto foreign = NewDocument();
    ASSERT_TRUE(foreign->ReadSourceXml(PathOf("other.qvs")));
    EXPECT_EQ(nullptr, foreign->DockState);

    const unsigned char noise[] = {0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00, 'T', 'e', 's', 't',
                                   'D',  'o',  'c',  'k',  'S',  't',  'a', 't', 'e', 0x01};
    // The last length is the whole array, the others cut it short at different places.
    for (const int length : {2, 6, 12, 20}) {
        auto damaged = ReadText(SourceText(BlobOption("FrameDockState", noise, length),
                                           "<Task Name=\"After\"></Task>\r\n"));
        EXPECT_EQ(nullptr, damaged->DockState) << length;
        // The options come before the tasks, so finding this task shows that the reader went on
        // after the bad state.
        ASSERT_NE(nullptr, damaged->FirstTask) << "the rest of the file was not read";
    }
    // An overlong text costs only the dock state: ReadText still expects the read to succeed.
    auto tooLong = ReadText(SourceText("<Option Name=\"FrameDockState\"><![CDATA[" +
                                           std::string(1025, 'A') + "]]></Option>\r\n",
                                       ""));
    EXPECT_EQ(nullptr, tooLong->DockState);
}

TEST_F(SourceFileTest, OldVersionsAskToAddOneFrame)
{
    // The second command has no CommandString element, so it must come back with the default text.
    const std::string task = "<Task Name=\"T\"><Commands><Command><TimeString><![CDATA["
                             "00:00:00:00]]></TimeString><CommandString><![CDATA[Wait 1]]>"
                             "</CommandString></Command><Command><TimeString><![CDATA["
                             "00:00:01:00]]></TimeString></Command></Commands></Task>\r\n";
    struct Case
    {
        const char* Version;
        BOOL Asked;
    };
    // A version that is no number counts as old, and 2.01 is already new enough not to be asked
    // about.
    const Case cases[] = {
        {"2.0", TRUE}, {"1.5", TRUE}, {"abc", TRUE}, {"2.01", FALSE}, {"2.21", FALSE}};
    for (const Case& test : cases) {
        Host.Questions.clear();
        Host.Answer = TRUE;
        auto copy = ReadText(SourceText("", task, test.Version));
        // One question covers the whole file, although two commands are changed by it.
        EXPECT_EQ(test.Asked ? 1u : 0u, Host.Questions.size()) << test.Version;
        ASSERT_NE(nullptr, copy->FirstTask);
        const CTask& read = *copy->FirstTask;
        ASSERT_EQ(2, read.GetCommandCount());
        // The answer is yes, so each time grows by one frame, the last of its four fields:
        // 00:00:00:00 becomes 00:00:00:01, and 00:00:01:00 becomes 00:00:01:01.
        EXPECT_EQ(test.Asked ? "00:00:00:01" : "00:00:00:00",
                  read.GetCommandAt(0)->Time.OriginalText.Str())
            << test.Version;
        EXPECT_EQ(test.Asked ? "00:00:01:01" : "00:00:01:00",
                  read.GetCommandAt(1)->Time.OriginalText.Str())
            << test.Version;
        EXPECT_EQ(kDefaultCommandText, read.GetCommandAt(1)->Command.OriginalText.Str());
    }
}

TEST_F(SourceFileTest, TaskSiblingsNeedTheirExactName)
{
    // The first task is accepted though it is spelled TASK. Among its siblings only the exact
    // spelling Task counts, so B is passed over and C follows A.
    auto copy = ReadText(SourceText("", "<TASK Name=\"A\"></TASK>\r\n<TASK Name=\"B\"></TASK>\r\n"
                                        "<Task Name=\"C\"><Task Name=\"C1\"></Task></Task>\r\n"));
    ASSERT_NE(nullptr, copy->FirstTask);
    EXPECT_EQ("A", copy->FirstTask->Name.Str());
    ASSERT_NE(nullptr, copy->FirstTask->NextSibling);
    EXPECT_EQ("C", copy->FirstTask->NextSibling->Name.Str());
    ASSERT_NE(nullptr, copy->FirstTask->NextSibling->FirstChild);
    EXPECT_EQ("C1", copy->FirstTask->NextSibling->FirstChild->Name.Str());
}

TEST_F(SourceFileTest, ReadingLeavesTheOldTreeToTheCaller)
{
    CTask* old = AddTask(*Document, nullptr, "Old");
    WriteWholeFile(PathOf("new.qvs"), SourceText("", "<Task Name=\"New\"></Task>\r\n"));
    ASSERT_TRUE(Document->ReadSourceXml(PathOf("new.qvs")));
    EXPECT_EQ("New", Document->FirstTask->Name.Str());
    // Reading put a new tree into the document but did not free the old one, so the pointer is
    // still good and the test deletes the task itself.
    EXPECT_EQ("Old", old->Name.Str());
    delete old;
}

// A blank row was written as empty texts and read back as the defaults
// ("0" and "None"), so the show changed at every save and reopen and its image
// gained a record. An empty element is an empty text; a missing one keeps the
// default.
TEST_F(SourceFileTest, BlankRowsStayBlankAcrossSavesAndReopens)
{
    auto read = ReadText(ReadWholeFile(CString(kFuzzFiles) + "blank-rows.qvs"));
    ASSERT_NE(nullptr, read->FirstTask);
    EXPECT_EQ(TextsOf(*read->FirstTask),
              (std::vector<std::string>{"00:00:00:01|WAIT 5", "|", "00:00:00:02|", "00:00:00:03|",
                                        std::string("00:00:00:04|") + kDefaultCommandText}));

    CTask* task = AddTask(*Document, nullptr, "Main");
    AddCommand(*task, "00:00:00:01", "WAIT 5");
    AddCommand(*task, "00:00:00:02", "");
    // Both texts are set by hand, so the row is blank whatever texts a new row starts with.
    task->AppendCommand()->Command.SetText("");
    task->GetCommandAt(2)->Time.SetText("");
    Document->Precompiled = TRUE;
    const CString first = PathOf("first.qvs");
    ASSERT_TRUE(Document->WriteSourceXml(first));
    std::unique_ptr<CQuivaneDoc> current;
    CString last = first;
    // Each file is read from the one before but compared with the first, so a small change at any
    // save would show, even if a later one repeated it.
    for (const char* name : {"second.qvs", "third.qvs"}) {
        current = NewDocument();
        ASSERT_TRUE(current->ReadSourceXml(last));
        current->Precompiled = TRUE;
        last = PathOf(name);
        ASSERT_TRUE(current->WriteSourceXml(last));
        EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(last)) << name;
    }
    EXPECT_EQ(TextsOf(*current->FirstTask), TextsOf(*Document->FirstTask));

    // The row with a time and no command stores no record, before and after.
    task->RemoveCommand(task->GetCommandAt(2));
    // The blank row at index 2 goes from both shows. What is left is WAIT 5 and the row that has a
    // time but no command.
    current->FirstTask->RemoveCommand(current->FirstTask->GetCommandAt(2));
    const std::vector<BYTE> before = CompiledImage(*Document, PathOf("before.qvs"));
    const std::vector<BYTE> after = CompiledImage(*current, PathOf("after.qvs"));
    // A failed build gives an empty image, and two empty images would compare as equal.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before, after);
}

// A task marked protected whose file holds no key was read with an empty
// digest: its plain texts read as empty, and a save scrambled whatever it
// held with a digest no passphrase matches. It is opened unprotected, its
// texts as they stand, with a message naming it.
TEST_F(SourceFileTest, AProtectedTaskWithoutAKeyOpensUnprotected)
{
    auto read = ReadText(ReadWholeFile(CString(kFuzzFiles) + "protected-without-key.qvs"));
    ASSERT_NE(nullptr, read->FirstTask);
    const CTask& vault = *read->FirstTask;
    EXPECT_EQ(TaskAccess::Any, vault.Access);
    EXPECT_EQ(TextsOf(vault),
              (std::vector<std::string>{"00:00:00:01|WAIT 5", "00:00:00:02|RETURN 1"}));
    ASSERT_NE(nullptr, vault.NextSibling);
    EXPECT_EQ(TaskAccess::Any, vault.NextSibling->Access);
    // One message for each of the two tasks, in file order. ASSERT is needed because the next
    // lines index into the list.
    ASSERT_EQ(2u, Host.Messages.size());
    EXPECT_NE(std::string::npos, Host.Messages[0].find("\"Vault\""));
    EXPECT_NE(std::string::npos, Host.Messages[1].find("\"Empty Vault\""));

    // Saved and opened again, the texts are still there.
    const CString path = PathOf("saved.qvs");
    // The task is unprotected by now, so its texts must survive this save without any passphrase.
    read->Precompiled = TRUE;
    ASSERT_TRUE(read->WriteSourceXml(path));
    auto again = NewDocument();
    ASSERT_TRUE(again->ReadSourceXml(path));
    ASSERT_NE(nullptr, again->FirstTask);
    EXPECT_EQ(TextsOf(*again->FirstTask), TextsOf(vault));

    // A protected task whose texts carry the key stays protected, without a word.
    Host.Messages.clear();
    CTask* locked = AddTask(*Document, nullptr, "Locked");
    locked->Access = TaskAccess::ReadWrite;
    locked->PassphraseDigest = CDigest::OfPassphrase("secret");
    AddCommand(*locked, "00:00:00:01", "WAIT 5");
    // An empty text among the protected ones must come back empty and must not make the reader
    // think that the key is gone.
    AddCommand(*locked, "00:00:00:02", "");
    auto copy = RoundTrip();
    EXPECT_EQ(TaskAccess::ReadWrite, copy->FirstTask->Access);
    EXPECT_EQ(locked->PassphraseDigest.Str(), copy->FirstTask->PassphraseDigest.Str());
    EXPECT_EQ(TextsOf(*copy->FirstTask), TextsOf(*locked));
    // The warning is meant for tasks without a key; here the list was cleared before, so any entry
    // would come from this round trip.
    EXPECT_TRUE(Host.Messages.empty());
}

} // namespace
