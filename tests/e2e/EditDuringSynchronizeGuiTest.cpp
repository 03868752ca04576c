// An edit made while a synchronize runs, in the real quivane.exe against the
// stand-in show server. Whatever step the synchronize is at when the edit is
// committed, the server ends up with what Compile makes of the show as it
// stood when the upload's first byte went out, and the Log's outcome line
// says which show that is:
// - during the check, and during the pause after the show stop (after a
//   check, and with the show's compiled copy held from the last
//   synchronize), the edit is sent: the show is saved, checked again and
//   uploaded once, and the Log says "Synchronization Complete";
// - after the upload began, the server has the show without the edit, the
//   show stays changed, and the outcome line says so.
// The edits are a command cell committed with Enter and a task renamed.
// A check that starts again saves what was committed and leaves alone an
// editor the user opened after the synchronize began: committed once the
// upload began, its text is a change the outcome line names.
// From its first step, the status bar says the synchronize runs.
#include <winsock2.h>

#include "tests/compiler/build/BuildTestSupport.h"
#include "tests/e2e/ProgramOnShow.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/support/standin/StandinControl.h"
#include "tests/support/standin/StandinFrameParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr UINT kSynchronizeCommand = 32888;
// The type word of an upload message, as the stand-in shows a frame's head.
constexpr char kUploadHead[] = "00100000";

constexpr char kCheckStartLine[] = "Quivane - Checking Syntax for ";
constexpr char kSkippingCheckLine[] = "Quivane - Skipping syntax check";
constexpr char kStoppingShowLine[] = "Dyrnet - Stopping show for pending file transfer.";
constexpr char kUploadBeganLine[] = "- synchronizing now...";
constexpr char kChangedDuringCheckLine[] =
    "Quivane - The show was changed during the syntax check; it will be checked again before it "
    "is sent.";
constexpr char kChangedBeforeSentLine[] =
    "Quivane - The show was changed before it was sent; it will be checked again.";
constexpr char kOutcomePrefix[] = "Quivane - Synchronization ";
constexpr char kCompleteLine[] = "Quivane - Synchronization Complete";
constexpr char kOlderShowLine[] =
    "Quivane - Synchronization Complete - the server has the show as it was when its upload "
    "began; the changes made since were not sent";
constexpr char kSynchronizingStatus[] = "Synchronizing with HVX...";
// Opening, checking twice and uploading (2 s and 3 s of pauses) on a loaded machine.
constexpr DWORD kSynchronizeWaitMs = 60000;

constexpr char kShowName[] = "edit";
constexpr char kAlphaLine[] = "SET var:1 0";
constexpr char kEditedAlphaLine[] = "SET var:1 7";
constexpr char kBetaLine[] = "ON DIGOUTPUT:1";
constexpr char kBetaName[] = "Beta";
constexpr char kRenamedBeta[] = "Gamma";
// The time of each task's one command, as the build tests time a first line.
constexpr char kCommandTime[] = "00:00:00:01";

// Where the synchronize is when the edit is committed.
enum class Step
{
    DuringCheck,
    DuringPauseAfterCheck,
    DuringPauseOfHeldCopy,
    AfterUploadBegan,
};

enum class Edit
{
    CommandCell, // Alpha's command retyped, committed with Enter
    TaskName,    // Beta renamed Gamma, committed with Enter
};

struct Case
{
    const char* name;
    Step step;
    Edit edit;
};

void PrintTo(const Case& test, std::ostream* out)
{
    *out << test.name;
}

std::string TestFolder()
{
    return quivane::e2e::TestFolder("QuivaneEditDuringSynchronize");
}

std::string HashText(std::uint64_t hash)
{
    char text[17] = {};
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// What Compile makes of the show: the hash of its image as the stand-in
// reports the image it received.
std::string ImageHash(bool edited, Edit edit)
{
    const std::string alpha = edited && edit == Edit::CommandCell ? kEditedAlphaLine : kAlphaLine;
    const char* beta = edited && edit == Edit::TaskName ? kRenamedBeta : kBetaName;
    build_test::TemporaryFolder folder;
    const std::string path = folder.File(std::string(kShowName) + ".qvs");
    BuildSnapshot show =
        build_test::MakeShow({{"Alpha", {alpha}}, {beta, {kBetaLine}}}, kShowName, path.c_str());
    build_test::BuildRun build(show);
    if (build.Run() != BuildOutcome::Succeeded)
        return "the show does not build";
    const std::vector<BYTE>& image = build.Pipeline.GetCompiledCopy();
    return HashText(standin::Fnv1a64(image.data(), image.size()));
}

class EditDuringSynchronize : public ::testing::TestWithParam<Case>, protected EditorSteps
{
protected:
    void SetUp() override
    {
        ClearProfile();
        WriteTestWindowPlacement();
        s_program = &m_program;
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        for (const std::string& file : {CompiledPath(), ShowPath() + ".bak"})
            ::DeleteFileA(file.c_str());
        const std::string options = "<Options>\r\n<Option Name=\"DyrnetPort\"><![CDATA[" +
                                    std::to_string(m_server.DataPort()) +
                                    "]]></Option>\r\n</Options>\r\n";
        ASSERT_NO_FATAL_FAILURE(WriteShowFile(
            ShowPath(), options + "<Tasks>\r\n" +
                            TaskWithCommand("Alpha", kCommandTime, kAlphaLine) +
                            TaskWithCommand(kBetaName, kCommandTime, kBetaLine) + "</Tasks>\r\n"));
        ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + ShowPath() + "\""))
            << m_program.Error();
        ASSERT_TRUE(Wait([] { return TaskTree() != nullptr && MainWindow() != nullptr; }))
            << "the show never opened";
        ASSERT_TRUE(Wait([] { return ::GetForegroundWindow() == MainWindow(); }))
            << "the program's window does not come to the front";
    }

    void TearDown() override
    {
        if (m_heldFile != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_heldFile);
        if (HasFailure()) {
            std::printf("Log: %s\n", LogText().c_str());
            for (HWND top : m_program.TopWindows())
                std::printf("%s", DescribeWindows(top).c_str());
        }
        m_program.End();
        s_program = nullptr;
        m_server.Stop();
        ClearProfile();
    }

    static std::string ShowPath() { return TestFolder() + kShowName + ".qvs"; }
    static std::string CompiledPath() { return TestFolder() + kShowName + ".qvd"; }

    static HWND TreeLabelEditor() { return VisibleDescendant(TaskTree(), "Edit"); }

    // The Log's lines from the given one on.
    static std::vector<std::string> LinesFrom(std::size_t first)
    {
        std::vector<std::string> lines = LogLines();
        lines.erase(lines.begin(), lines.begin() + std::min(first, lines.size()));
        return lines;
    }

    static bool HasLineFrom(std::size_t first, const std::string& part)
    {
        for (const std::string& line : LinesFrom(first))
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    static int CountFrom(std::size_t first, const std::string& line)
    {
        const auto lines = LinesFrom(first);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // The last line that says what reached the server.
    static std::string OutcomeFrom(std::size_t first)
    {
        std::string outcome;
        for (const std::string& line : LinesFrom(first))
            if (line.rfind(kOutcomePrefix, 0) == 0)
                outcome = line;
        return outcome;
    }

    // Clicks Synchronize, and moves the pointer off the button, whose prompt
    // would otherwise stand in the status bar.
    static void ClickSynchronize()
    {
        ASSERT_TRUE(ClickToolbarButton("Build", kSynchronizeCommand)) << "no Synchronize button";
        RECT tree = {};
        ::GetWindowRect(TaskTree(), &tree);
        gui::MoveMouseTo(POINT{(tree.left + tree.right) / 2, tree.bottom - 4});
    }

    void SynchronizeToTheEnd()
    {
        const std::size_t first = LogLines().size();
        ASSERT_NO_FATAL_FAILURE(ClickSynchronize());
        ASSERT_TRUE(Wait([first] { return !OutcomeFrom(first).empty(); }, kSynchronizeWaitMs))
            << LogText();
        ASSERT_EQ(kCompleteLine, OutcomeFrom(first)) << LogText();
        ASSERT_TRUE(Wait([] { return SynchronizeEnded(); }));
    }

    // What the edit needs before the synchronize starts, so that at its step
    // only the keys remain: the cell made current, or the task selected,
    // with the keyboard focus there.
    static void PrepareEdit(Edit edit)
    {
        if (edit == Edit::CommandCell) {
            ASSERT_TRUE(ClickTreeItem("Alpha"));
            ASSERT_TRUE(Wait([] { return CommandRowCount() == 2; })) << "Alpha's commands";
            ClickCommandRow(0, kSelectionBarX);
            ASSERT_TRUE(Wait([] { return FocusIn(CommandList()); }));
            // A click on the cell makes it current; on a current one it opens
            // the editor, which Escape closes again.
            ClickCommandRow(0, kCommandCellX);
            if (Wait([] { return Editing(); }, 1000)) {
                gui::TapKey(VK_ESCAPE);
                ASSERT_TRUE(WaitEditing(false));
            }
            ASSERT_TRUE(Wait([] { return FocusIn(CommandList()); }));
            return;
        }
        ASSERT_TRUE(ClickTreeItem(kBetaName));
        ASSERT_TRUE(Wait([] { return FocusIn(TaskTree()); }));
    }

    // The edit, typed and committed with Enter as a user does.
    static void MakeEdit(Edit edit)
    {
        if (edit == Edit::CommandCell) {
            ASSERT_TRUE(FocusIn(CommandList())) << "the command list lost the focus";
            TypeWhilePaused(kEditedAlphaLine);
            ASSERT_TRUE(WaitEditing(true)) << "typing opens no cell editor";
            gui::TapKey(VK_RETURN);
            ASSERT_TRUE(WaitEditing(false)) << "Enter does not end the cell edit";
            return;
        }
        ASSERT_TRUE(FocusIn(TaskTree())) << "the task tree lost the focus";
        gui::TapKey(VK_SPACE); // the tree's rename key
        ASSERT_TRUE(Wait([] { return FocusIn(TreeLabelEditor()); })) << "no label editor";
        TypeWhilePaused(kRenamedBeta);
        ASSERT_TRUE(Wait([] { return ControlText(TreeLabelEditor()) == kRenamedBeta; }));
        gui::TapKey(VK_RETURN);
        ASSERT_TRUE(Wait([] { return TreeLabelEditor() == nullptr; })) << "Enter ends no rename";
    }

    // The build cannot put its compiled file in place while another program
    // reads the one it replaces (it tries again for 2 seconds): the check
    // lasts until the file is let go.
    void HoldCompiledFile()
    {
        ASSERT_NO_FATAL_FAILURE(WriteShowFile(CompiledPath(), ""));
        m_heldFile = ::CreateFileA(CompiledPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(m_heldFile, INVALID_HANDLE_VALUE);
    }

    void ReleaseCompiledFile()
    {
        if (m_heldFile != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_heldFile);
        m_heldFile = INVALID_HANDLE_VALUE;
    }

    static const char* StepLine(Step step)
    {
        switch (step) {
        case Step::DuringCheck:
            return kCheckStartLine;
        case Step::DuringPauseAfterCheck:
        case Step::DuringPauseOfHeldCopy:
            return kStoppingShowLine;
        case Step::AfterUploadBegan:
            break;
        }
        return kUploadBeganLine;
    }

    // The uploads that reached the server since its last reset.
    int UploadsReceived()
    {
        const standin::CStandinControl::Counts counts = m_server.FrameCounts();
        int uploads = 0;
        for (std::size_t i = 0; counts.valid && i < counts.frames; ++i)
            uploads += m_server.Frame(i).head.rfind(kUploadHead, 0) == 0 ? 1 : 0;
        return uploads;
    }

    static bool SavedWithEdit(Edit edit)
    {
        const std::string saved = FileBytes(ShowPath());
        return saved.find(edit == Edit::CommandCell
                              ? std::string(kEditedAlphaLine)
                              : std::string("Name=\"") + kRenamedBeta) != std::string::npos;
    }

    standin::CStandinControl m_server;
    RemoteProgram m_program;
    HANDLE m_heldFile = INVALID_HANDLE_VALUE;
};

TEST_P(EditDuringSynchronize, TheServerHasTheShowAsItWasWhenItsUploadBeganAndTheLogSaysWhich)
{
    const Case& test = GetParam();
    const bool sendsTheEdit = test.step != Step::AfterUploadBegan;
    const std::string expected = ImageHash(sendsTheEdit, test.edit);
    ASSERT_EQ(expected.size(), 16u) << expected;
    ASSERT_NE(expected, ImageHash(!sendsTheEdit, test.edit)) << "the edit changes no byte";
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    if (test.step == Step::DuringPauseOfHeldCopy) {
        ASSERT_NO_FATAL_FAILURE(SynchronizeToTheEnd());
    }
    ASSERT_NO_FATAL_FAILURE(PrepareEdit(test.edit));
    if (test.step == Step::DuringCheck) {
        ASSERT_NO_FATAL_FAILURE(HoldCompiledFile());
    }
    ASSERT_TRUE(m_server.Ok("reset"));
    const std::size_t first = LogLines().size();

    ASSERT_NO_FATAL_FAILURE(ClickSynchronize());
    ASSERT_TRUE(Wait([&] { return HasLineFrom(first, StepLine(test.step)); }, kSynchronizeWaitMs))
        << "the synchronize never reached its step: " << LogText();
    ASSERT_NO_FATAL_FAILURE(MakeEdit(test.edit));
    ASSERT_TRUE(Wait([] { return SaveEnabled(); })) << "the edit changed nothing";
    ReleaseCompiledFile();
    const std::string status = StatusPane(0);

    ASSERT_TRUE(Wait([first] { return !OutcomeFrom(first).empty(); }, kSynchronizeWaitMs))
        << LogText();
    ASSERT_TRUE(Wait([] { return SynchronizeEnded(); }, kSynchronizeWaitMs)) << LogText();
    EXPECT_EQ(kSynchronizingStatus, status) << "the status during the synchronize";
    if (test.step == Step::DuringPauseOfHeldCopy) {
        EXPECT_TRUE(HasLineFrom(first, kSkippingCheckLine)) << LogText();
    }
    const std::string outcome = OutcomeFrom(first);
    const std::string received = m_server.Command("last-upload-hash");
    EXPECT_EQ(1, UploadsReceived()) << LogText();
    if (sendsTheEdit) {
        EXPECT_EQ(kCompleteLine, outcome) << LogText();
        EXPECT_EQ("OK " + expected, received) << "the server did not get the show as edited";
        const char* said =
            test.step == Step::DuringCheck ? kChangedDuringCheckLine : kChangedBeforeSentLine;
        EXPECT_EQ(1, CountFrom(first, said)) << LogText();
        EXPECT_TRUE(SavedWithEdit(test.edit)) << "the saved show lacks the edit";
        EXPECT_FALSE(SaveEnabled()) << "the show checked again was not saved";
    } else {
        EXPECT_EQ(kOlderShowLine, outcome) << LogText();
        EXPECT_EQ("OK " + expected, received) << "the server did not get the show as it was";
        EXPECT_EQ(0, CountFrom(first, kCompleteLine)) << LogText();
        EXPECT_TRUE(SaveEnabled()) << "the show edited after its upload began is not marked";
        EXPECT_FALSE(SavedWithEdit(test.edit)) << "the edit was saved without a save";
    }
}

const Case kCases[] = {
    {"ACellDuringTheCheck", Step::DuringCheck, Edit::CommandCell},
    {"ARenameDuringTheCheck", Step::DuringCheck, Edit::TaskName},
    {"ACellDuringThePauseAfterTheCheck", Step::DuringPauseAfterCheck, Edit::CommandCell},
    {"ARenameDuringThePauseAfterTheCheck", Step::DuringPauseAfterCheck, Edit::TaskName},
    {"ACellDuringThePauseOfTheHeldCopy", Step::DuringPauseOfHeldCopy, Edit::CommandCell},
    {"ARenameDuringThePauseOfTheHeldCopy", Step::DuringPauseOfHeldCopy, Edit::TaskName},
    {"ACellAfterTheUploadBegan", Step::AfterUploadBegan, Edit::CommandCell},
    {"ARenameAfterTheUploadBegan", Step::AfterUploadBegan, Edit::TaskName},
};

class EditOpenDuringRecheck : public EditDuringSynchronize
{
};

// A cell committed during the check makes it start again; a rename typed
// meanwhile and left open stays open through that check's save, and Enter
// after the upload began commits it as a change made since.
TEST_F(EditOpenDuringRecheck, StaysOpenAndIsAChangeMadeAfterTheUploadBegan)
{
    const std::string expected = ImageHash(true, Edit::CommandCell);
    ASSERT_EQ(expected.size(), 16u) << expected;
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    ASSERT_NO_FATAL_FAILURE(PrepareEdit(Edit::CommandCell));
    ASSERT_NO_FATAL_FAILURE(HoldCompiledFile());
    ASSERT_TRUE(m_server.Ok("reset"));
    const std::size_t first = LogLines().size();

    ASSERT_NO_FATAL_FAILURE(ClickSynchronize());
    ASSERT_TRUE(Wait([&] { return HasLineFrom(first, kCheckStartLine); }, kSynchronizeWaitMs))
        << LogText();
    ASSERT_NO_FATAL_FAILURE(MakeEdit(Edit::CommandCell));
    ASSERT_TRUE(ClickTreeItem(kBetaName));
    ASSERT_TRUE(Wait([] { return FocusIn(TaskTree()); }));
    gui::TapKey(VK_SPACE); // the tree's rename key
    ASSERT_TRUE(Wait([] { return FocusIn(TreeLabelEditor()); })) << "no label editor";
    TypeWhilePaused(kRenamedBeta);
    ASSERT_TRUE(Wait([] { return ControlText(TreeLabelEditor()) == kRenamedBeta; }));
    ReleaseCompiledFile();

    ASSERT_TRUE(Wait([&] { return HasLineFrom(first, kUploadBeganLine); }, kSynchronizeWaitMs))
        << LogText();
    EXPECT_TRUE(FocusIn(TreeLabelEditor()) && ControlText(TreeLabelEditor()) == kRenamedBeta)
        << "the check that started again ended the rename the user was typing";
    EXPECT_TRUE(SavedWithEdit(Edit::CommandCell)) << "the check's save lacks the committed cell";
    EXPECT_FALSE(SavedWithEdit(Edit::TaskName)) << "the check saved the rename still open";
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(Wait([] { return TreeLabelEditor() == nullptr; })) << "Enter ends no rename";

    ASSERT_TRUE(Wait([first] { return !OutcomeFrom(first).empty(); }, kSynchronizeWaitMs))
        << LogText();
    ASSERT_TRUE(Wait([] { return SynchronizeEnded(); }, kSynchronizeWaitMs)) << LogText();
    EXPECT_EQ(kOlderShowLine, OutcomeFrom(first)) << LogText();
    EXPECT_EQ("OK " + expected, m_server.Command("last-upload-hash"))
        << "the server did not get the show as committed when its upload began";
    EXPECT_EQ(1, UploadsReceived()) << LogText();
    EXPECT_TRUE(SaveEnabled()) << "the rename committed after the upload began is not marked";
}

INSTANTIATE_TEST_SUITE_P(Steps, EditDuringSynchronize, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
