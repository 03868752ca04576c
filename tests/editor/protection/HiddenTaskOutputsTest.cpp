// Every output that shows or writes a task's commands in clear, over one
// task at each protection level: a ReadWrite task whose passphrase was not
// entered in this session yields none of its command texts (its name and
// the hidden notice stand for them); once unlocked with the right
// passphrase it yields them, as ReadOnly and unprotected tasks always do.
#include "tests/document/build/DocumentBuildSupport.h"

#include "document/Command.h"
#include "document/Digest.h"
#include "document/ListingPrinter.h"
#include "document/Task.h"
#include "document/TaskListing.h"
#include "editor/FindReplaceWalk.h"
#include "editor/TimelineView.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using document_build_test::DocumentFixture;
using document_build_test::TasksOf;
using document_build_test::WaitForBuildThread;

constexpr char kPassphrase[] = "opensesame";
// What the guarded task's commands give away in each output: the resource
// its first line switches (a timeline track) and the label its second line
// jumps to (quoted by the build's error message).
constexpr char kResourceWord[] = "DIGOUTPUT:7";
constexpr char kLabelWord[] = "secretcue";

// Keeps every line the listing prints.
class RecordingPrinter : public ListingPrinter
{
public:
    BOOL BeginPrinting() override { return TRUE; }
    void NewPage() override {}
    int GetPageNumber() const override { return 0; }
    void AdvanceLines(double) override {}
    void PrintBoldLine(const CString& text) override { Add(text); }
    void PrintHeading(const CString& text) override { Add(text); }
    void PrintSeparator() override {}
    int GetTextWidth(const CString& text) override { return text.GetLength(); }
    BOOL FitsOnLine(const CString&, int) override { return TRUE; }
    void PrintLine(const CString& text, int) override { Add(text); }
    BOOL EndPrinting() override { return TRUE; }
    BOOL HasFailed() const override { return FALSE; }
    void AbortPrinting() override {}
    void BeginCounting() override {}
    int EndCounting() override { return 0; }

    std::string Text;

private:
    void Add(const CString& text) { Text += text.Str() + "\n"; }
};

// The walk's windows: a match becomes the text of the cell it selected.
class FoundCellHost : public FindReplaceHost
{
public:
    explicit FoundCellHost(CQuivaneDoc& document) : m_document(document) {}
    CQuivaneDoc* GetFindDocument() override { return &m_document; }
    int ShowFindMessage(const CString&, UINT) override { return IDOK; }
    void ShowFoundCell(CTask* task, int position) override
    {
        const CCommand* command = task->GetCommandAt(position);
        Found += task->Name.Str() + ": " + command->Command.OriginalText.Str() + "\n";
    }
    void ShowReplacedCells() override {}

    std::string Found;

private:
    CQuivaneDoc& m_document;
};

struct ProtectionCase
{
    const char* name;
    TaskAccess access;
    // Entered in the unlock dialog; null when none was.
    const char* passphrase;
    bool commandsShown;
};

void PrintTo(const ProtectionCase& protection, std::ostream* out)
{
    *out << protection.name;
}

const ProtectionCase kProtectionCases[] = {
    {"Unprotected", TaskAccess::Any, nullptr, true},
    {"ReadOnlyLocked", TaskAccess::ReadOnly, nullptr, true},
    {"HiddenLocked", TaskAccess::ReadWrite, nullptr, false},
    {"HiddenWrongPassphrase", TaskAccess::ReadWrite, "guess", false},
    {"HiddenUnlocked", TaskAccess::ReadWrite, kPassphrase, true},
};

class HiddenTaskOutputs : public DocumentFixture,
                          public ::testing::WithParamInterface<ProtectionCase>
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        Load(TasksOf({{"Open", {"ALIAS Short 15"}},
                      {"Guarded",
                       {std::string("ON ") + kResourceWord, std::string("GOTO ") + kLabelWord}}}));
        Guarded = Document->GetNextTask(Document->GetFirstTask());
        const ProtectionCase& protection = GetParam();
        Guarded->Access = protection.access;
        if (protection.access != TaskAccess::Any)
            Guarded->PassphraseDigest = CDigest::OfPassphrase(kPassphrase);
        // As the unlock dialog does: only the right passphrase unlocks.
        if (protection.passphrase != nullptr)
            Guarded->Unlocked = Document->CheckTaskPassphrase(Guarded, protection.passphrase);
        Document->SetCurrentTask(0, Guarded);
    }

    std::string ExportedText() { return Document->FormatTasksAsText(); }

    std::string ListingText()
    {
        RecordingPrinter printer;
        EXPECT_EQ(ListingOutcome::Printed, Document->PrintTaskListing(printer));
        return printer.Text;
    }

    std::string TimelineTracks()
    {
        CTimelineView view;
        Document->AddView(&view);
        Document->UpdateAllViews(nullptr);
        std::string names;
        for (int i = 0; i < view.GetTrackCount(); ++i)
            names += view.GetTrack(i)->GetName().Str() + "\n";
        Document->RemoveView(&view);
        return names;
    }

    std::string FoundInAllTasks()
    {
        FoundCellHost host(*Document);
        CFindReplaceWalk walk(host);
        walk.SetAllTasks(TRUE);
        FindRequest request;
        request.findText = kLabelWord;
        walk.FindNext(request);
        return host.Found;
    }

    std::string OutputLines()
    {
        Document->OnCheckSyntax();
        EXPECT_TRUE(WaitForBuildThread(*Document));
        std::string lines;
        for (const std::string& line : Host.Output())
            lines += line + "\n";
        return lines;
    }

    CTask* Guarded = nullptr;
};

struct Output
{
    const char* name;
    std::function<std::string()> collect;
    // The word of the guarded task's commands this output shows when it may.
    const char* shownWord;
    // The output names the task even when its commands are hidden.
    bool namesTask;
};

TEST_P(HiddenTaskOutputs, YieldCommandTextsOnlyWhereTheTaskMayBeRead)
{
    const Output outputs[] = {
        {"export to text", [this] { return ExportedText(); }, kResourceWord, true},
        {"task listing", [this] { return ListingText(); }, kResourceWord, true},
        {"timeline tracks", [this] { return TimelineTracks(); }, kResourceWord, false},
        {"find in all tasks", [this] { return FoundInAllTasks(); }, kLabelWord, false},
        {"Output bar", [this] { return OutputLines(); }, kLabelWord, true},
    };
    const bool shown = GetParam().commandsShown;
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.name);
        const std::string text = output.collect();
        EXPECT_EQ(text.find(output.shownWord) != std::string::npos, shown) << text;
        if (shown)
            continue;
        for (const char* word : {kResourceWord, kLabelWord})
            EXPECT_EQ(text.find(word), std::string::npos) << text;
        if (output.namesTask) {
            EXPECT_NE(text.find("Guarded"), std::string::npos) << text;
            EXPECT_NE(text.find(kHiddenCommandsNotice), std::string::npos) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HiddenTaskOutputs, ::testing::ValuesIn(kProtectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Output line of an error in a hidden task still leads to it: the same
// task, row and column, and still counted as an error.
TEST_P(HiddenTaskOutputs, AnErrorLineOfAHiddenTaskKeepsItsPlace)
{
    Document->OnCheckSyntax();
    ASSERT_TRUE(WaitForBuildThread(*Document));
    const std::vector<std::string> lines = Host.Output();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Host.OutputTaskSerials(), std::vector<std::uint64_t>{Guarded->Serial});
    const std::string shownText = std::string("\"") + kLabelWord + "\" - Invalid Label";
    const std::string message =
        GetParam().commandsShown ? shownText : std::string(kHiddenCommandsNotice);
    EXPECT_EQ(lines[0], "2|[Task \"Guarded\", Command 2]:  " + message + "|1|2");
}

} // namespace
