// A file that comes in by either door of the document (the open, which File
// Open, the command line and the recent files all take, and the import) is
// recognised for what it is: one box naming the file and the cause, and the
// show already open left exactly as it was, its server and aliases included
// unless the user said Yes to the file's.
#include "FileCommandsSupport.h"

#include "compiler/ShowImage.h"
#include "document/IncomingFile.h"
#include "document/SourceFileReader.h"
#include "document/Task.h"

#include <gmock/gmock.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

// A show image as the build writes it: header, one task, one name.
std::string CompiledShowBytes(const CString& path)
{
    ShowImage image;
    image.Begin(path);
    image.SetFormatWord(kShowImageFormatWord);
    ShowImage::Placement placement;
    EXPECT_EQ(image.AddTaskRecord(2, placement), ShowImage::AddResult::Stored);
    EXPECT_EQ(image.AddNameRecord("Intro", "1", placement), ShowImage::AddResult::Stored);
    image.UpdateChecksum();
    return std::string(reinterpret_cast<const char*>(image.GetData()), image.GetLength());
}

// The text as UTF-16 in either byte order, with the mark a text editor's
// "Unicode" save writes or without it.
std::string Utf16(const std::string& text, bool bigEndian, bool withMark)
{
    std::string bytes = withMark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char character : text) {
        if (bigEndian)
            bytes += '\0';
        bytes += character;
        if (!bigEndian)
            bytes += '\0';
    }
    return bytes;
}

std::string NestedPastTheLimit()
{
    std::string tasks;
    for (int level = 0; level < kMaxTaskTreeDepth + 10; ++level)
        tasks += "<Task Name=\"T\"><Commands></Commands>";
    for (int level = 0; level < kMaxTaskTreeDepth + 10; ++level)
        tasks += "</Task>";
    return SourceText("", tasks);
}

std::string AliasesText(CQuivaneDoc& document)
{
    std::string text;
    for (POSITION pos = document.Aliases.GetHeadPosition(); pos != nullptr;) {
        const CAliasEntry& alias = document.Aliases.GetNext(pos);
        text += alias.Name.Str() + "=" + alias.Root.Str() + " ";
    }
    return text;
}

// What an import may change only when asked: the show's stored options and aliases.
std::string OptionsText(CQuivaneDoc& document)
{
    return document.DyrnetIPAddress.Str() + ":" + document.DyrnetPort.Str() + " media " +
           document.LocalMediaStorage.Str() + " aliases " + AliasesText(document);
}

class IncomingFile : public FileCommandsFixture
{
protected:
    void SetUp() override
    {
        FileCommandsFixture::SetUp();
        ResetShow();
    }

    // The show A (A1 A2) B C, talking to the local server, with its own Stage alias.
    void ResetShow()
    {
        Document = NewDocument();
        FillShow(*Document);
        Document->DyrnetIPAddress = "127.0.0.1";
        Document->DyrnetPort = "5501";
        Document->SetAlias("Stage", "DIGOUTPUT:7");
        Document->MarkModified(FALSE, FALSE);
    }

    // The show as the user sees and stores it.
    std::string ShowState() { return Outline(*Document) + " | " + OptionsText(*Document); }

    // A colleague's show: Intro and Outro, its own Stage alias and server.
    CString WriteColleagueShow(const char* name)
    {
        auto colleague = NewDocument();
        AddCommand(*AddTask(*colleague, nullptr, "Intro"), "00:00:00:01", "Stage ON");
        AddTask(*colleague, nullptr, "Outro");
        colleague->SetAlias("Stage", "DIGOUTPUT:4");
        colleague->SetAlias("Fog", "DIGOUTPUT:9");
        colleague->DyrnetIPAddress = "10.0.0.7";
        colleague->DyrnetPort = "5502";
        const CString path = PathOf(name);
        EXPECT_TRUE(colleague->ExportTasks(SiblingChain(colleague->FirstTask), path));
        return path;
    }
};

struct Input
{
    const char* Name;
    const char* FileName;
    std::string Contents;
    // What the one box says of the file after its path.
    std::string Cause;
};

constexpr const char* kUtf16Cause =
    "is saved as UTF-16 (Unicode) text, which Quivane does not read. Open it in a text editor, "
    "save it as ANSI or UTF-8";

std::vector<Input> MessyInputs(const std::string& compiled, const std::string& show)
{
    return {
        {"a compiled show", "compiled.qvd", compiled,
         "is a compiled show image, not a show source"},
        {"a compiled show renamed .qvs", "compiled.qvs", compiled,
         "is a compiled show image, not a show source"},
        {"zero bytes", "zero.qvs", "", "is empty (0 bytes): it is not a show source"},
        {"blanks only", "blanks.qvs", "  \r\n\t  \r\n", "holds nothing but blanks"},
        {"a PNG renamed .qvs", "picture.qvs",
         std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 33),
         "is not a show source: it is neither a Quivane source file (XML text) nor a show in "
         "the outdated binary format"},
        {"a show saved as UTF-16", "unicode.qvs", Utf16(show, false, true), kUtf16Cause},
        {"a show saved as UTF-16 without its mark", "unmarked.qvs", Utf16(show, false, false),
         kUtf16Cause},
        {"a show saved as big-endian UTF-16 without its mark", "bigendian.qvs",
         Utf16(show, true, false), kUtf16Cause},
        {"a show cut mid-tag", "cut.qvs", show.substr(0, show.find("<Task Name") + 8),
         "\": Unexpected end of buffer while parsing name."},
        {"a show nested past the limit", "deep.qvs", NestedPastTheLimit(),
         "is nested more than 1000 levels deep"},
        {"a text of a few words", "words.qvs", "just a few words of text",
         "is not a show source: it is neither"},
    };
}

} // namespace

// Every input by both doors: exactly one box, naming the file and the cause;
// a failed open is no show (it never reaches the recent files), and an
// import changes nothing of the open show.
TEST_F(IncomingFile, AFileThatIsNoShowSourceGetsOneBoxNamingTheFileAndTheCause)
{
    const CString exported = PathOf("exported.qvs");
    ASSERT_TRUE(Document->ExportTasks(SiblingChain(Document->FirstTask), exported));
    const std::string show = ReadWholeFile(exported);
    const std::string before = ShowState();
    for (const Input& input : MessyInputs(CompiledShowBytes(PathOf("image.qvd")), show)) {
        SCOPED_TRACE(input.Name);
        const CString path = PathOf(input.FileName);
        WriteWholeFile(path, input.Contents);
        const std::string quotedPath = "\"" + Text(path) + "\"";

        auto opened = NewDocument();
        EXPECT_FALSE(opened->OnOpenDocument(path));
        EXPECT_THAT(Host.TakeEvents(),
                    ElementsAre(AllOf(StartsWith("[Unknown File Error|ok|stop] "),
                                      HasSubstr(quotedPath), HasSubstr(input.Cause))));
        EXPECT_EQ(opened->FirstTask, nullptr);

        EXPECT_FALSE(Document->ImportTasks(Document->FirstTask, path));
        EXPECT_THAT(
            Host.TakeEvents(),
            ElementsAre(AllOf(StartsWith(ErrorBox(kExchangeErrorCaption, kImportFailedMessage)),
                              HasSubstr(quotedPath), HasSubstr(input.Cause))));
        EXPECT_EQ(ShowState(), before);
        EXPECT_FALSE(Document->IsModified());
        // Nothing that comes in is written to.
        EXPECT_EQ(ReadWholeFile(path), input.Contents);
    }
}

// The file's server, port and local media folder are taken only on Yes; No
// keeps the show's. Either way the tasks come, and the show's own Stage
// alias stands; the end notes name what changed and what the show had.
TEST_F(IncomingFile, AnImportAsksBeforeItTakesTheFilesOptionsAndNamesWhatTheShowHad)
{
    const CString path = WriteColleagueShow("colleague.qvs");
    const std::string question = "[Quivane|yes/no|question] \"" + Text(path) +
                                 "\" stores other show options than this show:\n\n"
                                 "Server address: this show \"127.0.0.1\", the file \"10.0.0.7\"\n"
                                 "Server port: this show \"5501\", the file \"5502\"\n";
    const std::string repeatedTasks =
        std::string(kImportRepeatedTasksLead) + "\"Intro\", \"Outro\".";
    const std::string repeatedAliases = std::string(kImportRepeatedAliasesLead) + "\"Stage\".";
    struct Case
    {
        const char* Name;
        int Answer;
        const char* Server;
        std::vector<std::string> Notes;
    };
    const Case cases[] = {
        {"No keeps the show's server", IDNO, "127.0.0.1:5501", {repeatedTasks, repeatedAliases}},
        {"Yes takes the file's",
         IDYES,
         "10.0.0.7:5502",
         {std::string(kImportOptionsChangedLead) +
              "Server address changed from \"127.0.0.1\" to \"10.0.0.7\".\n"
              "Server port changed from \"5501\" to \"5502\".\n",
          repeatedTasks, repeatedAliases}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        ResetShow();
        AddTask(*Document, nullptr, "Intro");
        AddTask(*Document, nullptr, "Outro");
        Document->MarkModified(FALSE, FALSE);
        Host.Answers = {test.Answer};

        ASSERT_TRUE(Document->ImportTasks(nullptr, path));

        const std::vector<std::string> events = Host.TakeEvents();
        ASSERT_THAT(events, SizeIs(1));
        EXPECT_THAT(events[0], StartsWith(question));
        EXPECT_EQ(Document->DyrnetIPAddress.Str() + ":" + Document->DyrnetPort.Str(), test.Server);
        EXPECT_EQ(AliasesText(*Document), "Stage=DIGOUTPUT:7 Fog=DIGOUTPUT:9 ");
        EXPECT_EQ(Outline(*Document), "Intro Outro A .A1 .A2 B C Intro Outro");
        EXPECT_EQ(Document->ImportedTaskCount, 2);
        std::vector<std::string> notes;
        for (const CString& note : Document->ImportNotes)
            notes.push_back(note.Str());
        EXPECT_EQ(notes, test.Notes);
    }
}

// A file that holds no task imports none, and says so through its count.
TEST_F(IncomingFile, AnImportThatBroughtNothingIsCountedAsNone)
{
    const CString path = PathOf("empty.qvs");
    WriteWholeFile(path, SourceText("", ""));
    ASSERT_TRUE(Document->ImportTasks(nullptr, path));
    EXPECT_EQ(Document->ImportedTaskCount, 0);
    EXPECT_THAT(Host.TakeEvents(), IsEmpty());
}

// Names written in UTF-8 are shown garbled: said once, naming the file, by
// either door. A path the system cannot reach says why.
TEST_F(IncomingFile, NamesTheProgramCannotShowOrReachAreSaidOnceNamingTheFile)
{
    const CString path = PathOf("utf8.qvs");
    WriteWholeFile(path, SourceText("", "<Task Name=\"Caf\xC3\xA9 \xC3\xA9\"><Commands></Commands>"
                                        "</Task><Task Name=\"\xE6\x97\xA5\xE6\x9C\xAC\">"
                                        "<Commands></Commands></Task>\r\n"));
    const std::string note = "[Quivane|ok|information] \"" + Text(path) +
                             "\" holds task names written in UTF-8, such as \"";
    auto opened = NewDocument();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    EXPECT_THAT(Host.TakeEvents(), ElementsAre(StartsWith(note)));
    ASSERT_TRUE(Document->ImportTasks(nullptr, path));
    EXPECT_THAT(Host.TakeEvents(), ElementsAre(StartsWith(note)));

    const CString unreachable = PathOf("??\\show.qvs");
    EXPECT_FALSE(opened->OnOpenDocument(unreachable));
    EXPECT_THAT(Host.TakeEvents(), ElementsAre(AllOf(HasSubstr("\"" + Text(unreachable) + "\""),
                                                     HasSubstr(kUnreachableNameNote))));
}
