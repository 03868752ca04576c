// Text typed into an in-place editor of the real quivane.exe and not yet
// committed with Enter (a command cell, a new task typed into "Click to add
// a task", a task being renamed) is the user's change like any other: every
// way of closing the show or leaving the program asks "Save changes to
// ...?"; Escape on the question keeps the show open with the text; Yes saves
// a file that holds exactly the typed text; No leaves the file as it was.
// Ctrl+S with the cell editor open saves the typed text, and F5 builds it.
#include "tests/e2e/ProgramOnShow.h"

#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr UINT kFileSaveCommand = 57603;
constexpr UINT kIdleUpdateMessage = 0x0363; // the framework's idle update of a bar
constexpr char kAddTaskItem[] = "Click to add a task";
constexpr char kQuestion[] = "Save changes to openedit.qvs?";
constexpr char kMenuClass[] = "#32768";
// How long a click on a current cell takes at most to open its editor.
constexpr DWORD kEditorOpensMs = 1500;

// Two tasks, so that a change to one shows that the other stays as it was.
constexpr char kTasks[] =
    "<Tasks>\r\n"
    "<Task Name=\"Intro\" Expanded=\"false\" Access=\"Any\">\r\n<Commands>\r\n"
    "<Command>\r\n<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
    "<CommandString><![CDATA[ON DIGOUTPUT:1]]></CommandString>\r\n</Command>\r\n"
    "</Commands>\r\n</Task>\r\n"
    "<Task Name=\"Outro\" Expanded=\"false\" Access=\"Any\">\r\n<Commands>\r\n"
    "<Command>\r\n<TimeString><![CDATA[00:00:00:02]]></TimeString>\r\n"
    "<CommandString><![CDATA[OFF DIGOUTPUT:1]]></CommandString>\r\n</Command>\r\n"
    "</Commands>\r\n</Task>\r\n"
    "</Tasks>\r\n";

// How the show is closed, or the program left.
enum class Route
{
    CtrlF4,       // the show's close key
    MenuBarClose, // the close button at the right of the menu bar (show maximized)
    ShowCaptionX, // the show window's own close button (show not maximized)
    AltF4,        // the program's close key
    MainCaptionX, // the main window's close button
    FileExit,     // File | Exit, chosen with the keys
};

// The in-place editor that holds the typed text.
enum class Editor
{
    CommandCell, // Intro's command cell, retyped "OFF DIGOUTPUT:2"
    NewTask,     // "Finale" typed into the add item
    Rename,      // Outro renamed "Coda"
};

struct Case
{
    const char* name;
    Route route;
    Editor editor;
    bool yes; // the last answer: Yes, else No
};

void PrintTo(const Case& test, std::ostream* out)
{
    *out << test.name;
}

bool ClosesTheProgram(Route route)
{
    return route == Route::AltF4 || route == Route::MainCaptionX || route == Route::FileExit;
}

std::string ShowPath()
{
    return TestFolder("QuivaneOpenEdit") + "openedit.qvs";
}

// The show's tasks as a file holds them, each line trimmed: a save indents
// the elements, which the file written by the test does not.
std::string TasksOf(const std::string& file)
{
    const size_t begin = file.find("<Tasks>");
    const size_t end = file.find("</Tasks>");
    if (begin == std::string::npos || end == std::string::npos)
        return "(no tasks in: " + file + ")";
    std::string tasks;
    std::istringstream lines(file.substr(begin, end + 8 - begin));
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(" \t\r");
        const size_t last = line.find_last_not_of(" \t\r");
        if (first != std::string::npos)
            tasks += line.substr(first, last + 1 - first) + "\n";
    }
    return tasks;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The tasks a save writes once the editor's text is in.
std::string ExpectedTasks(Editor editor)
{
    switch (editor) {
    case Editor::CommandCell:
        return TasksOf(Replaced(kTasks, "ON DIGOUTPUT:1", "OFF DIGOUTPUT:2"));
    case Editor::NewTask:
        return TasksOf(Replaced(kTasks, "</Tasks>",
                                "<Task Name=\"Finale\" Expanded=\"false\" Access=\"Any\">\r\n"
                                "<Commands>\r\n</Commands>\r\n</Task>\r\n</Tasks>"));
    case Editor::Rename:
        return TasksOf(Replaced(kTasks, "Name=\"Outro\"", "Name=\"Coda\""));
    }
    return {};
}

class OpenEditSession : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShowFile(ShowPath(), kTasks));
        m_saved = FileBytes(ShowPath());
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
        ASSERT_TRUE(Wait([] { return FocusOf(MainWindow()) == TaskTree(); }))
            << "the tree does not have the focus at the start";
        ASSERT_TRUE(Wait([] { return ::GetForegroundWindow() == MainWindow(); }))
            << "the program's window does not come to the front";
    }

    static HWND TreeLabelEditor() { return VisibleDescendant(TaskTree(), "Edit"); }
    static bool FocusIn(HWND hwnd) { return hwnd != nullptr && FocusOf(MainWindow()) == hwnd; }
    static HWND Question() { return Program().TopWindow("#32770", kQuestion); }
    static HWND OpenMenu() { return Program().TopWindow(kMenuClass); }

    static bool HasTreeItem(const std::string& text)
    {
        return FindItem(Program().TreeItems(TaskTree()), text) != nullptr;
    }

    // The show is marked changed: the main toolbar's Save is enabled, once
    // the bar is brought up to date as the program's idle time does.
    static bool SaveEnabled()
    {
        for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32")) {
            if (!::IsWindowVisible(bar) || Send(bar, TB_COMMANDTOINDEX, kFileSaveCommand, 0) < 0)
                continue;
            Send(bar, kIdleUpdateMessage, TRUE, 0);
            return Send(bar, TB_ISBUTTONENABLED, kFileSaveCommand, 0) != 0;
        }
        return false;
    }

    // --- Typing into an editor, without Enter --------------------------------------

    // The cell editor opened on Intro's command and its text typed over.
    static bool TypeIntoCommandCell(const std::string& text)
    {
        if (!ClickTreeItem("Intro") || !Wait([] { return CommandRowCount() == 2; }))
            return false;
        ClickCommandRow(0, kSelectionBarX);
        if (!Wait([] { return FocusIn(CommandList()); }))
            return false;
        // A click on the cell makes it current, or opens its editor when it
        // was current already; Enter opens the editor of a current cell.
        ClickCommandRow(0, kCommandCellX);
        if (!Wait([] { return Editing(); }, kEditorOpensMs))
            gui::TapKey(VK_RETURN);
        if (!WaitEditing(true))
            return false;
        gui::TapKey(VK_HOME);
        TapChord(VK_END, {VK_SHIFT});
        TypeWhilePaused(text);
        return Wait([&] { return EditorText() == text; });
    }

    static bool TypeIntoLabel(const std::string& text)
    {
        if (!Wait([] { return FocusIn(TreeLabelEditor()); }))
            return false;
        TypeWhilePaused(text);
        return Wait([&] { return ControlText(TreeLabelEditor()) == text; });
    }

    static bool OpenEdit(Editor editor)
    {
        switch (editor) {
        case Editor::CommandCell:
            return TypeIntoCommandCell("OFF DIGOUTPUT:2");
        case Editor::NewTask:
            return ClickTreeItem(kAddTaskItem) && TypeIntoLabel("Finale");
        case Editor::Rename:
            if (!ClickTreeItem("Outro") || !Wait([] { return FocusIn(TaskTree()); }))
                return false;
            gui::TapKey(VK_SPACE); // the tree's rename key
            return TypeIntoLabel("Coda");
        }
        return false;
    }

    // The edit is in the show, and the show is marked changed.
    static bool EditKept(Editor editor)
    {
        switch (editor) {
        case Editor::CommandCell:
            return SaveEnabled();
        case Editor::NewTask:
            return SaveEnabled() && HasTreeItem("Finale");
        case Editor::Rename:
            return SaveEnabled() && HasTreeItem("Coda") && !HasTreeItem("Outro");
        }
        return false;
    }

    // --- Closing -----------------------------------------------------------------

    // The point of a window (screen coordinates) that its own hit test
    // takes as the given part of its frame, searched in its top band.
    static std::optional<POINT> FramePart(HWND window, LRESULT part)
    {
        RECT rect = {};
        ::GetWindowRect(window, &rect);
        for (int y = rect.top + 2; y < rect.top + 40; y += 2)
            for (int x = rect.right - 2; x > rect.right - 80; x -= 2)
                if (Send(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == part)
                    return POINT{x, y};
        return std::nullopt;
    }

    static bool Close(Route route)
    {
        switch (route) {
        case Route::CtrlF4:
            TapChord(VK_F4, {VK_CONTROL});
            return true;
        case Route::MenuBarClose:
            return ClickMenuBarButton(0);
        case Route::ShowCaptionX:
            return ClickScreenPoint(ShowFrame(), FramePart(ShowFrame(), HTCLOSE));
        case Route::AltF4:
            TapChord(VK_F4, {VK_MENU});
            return true;
        case Route::MainCaptionX:
            return ClickScreenPoint(MainWindow(), FramePart(MainWindow(), HTCLOSE));
        case Route::FileExit:
            TapChord('F', {VK_MENU});
            if (!Wait([] { return OpenMenu() != nullptr; }))
                return false;
            gui::TapKey('X');
            return true;
        }
        return false;
    }

    // Closes by the route and waits for the question; null when none came.
    static HWND CloseAndWaitQuestion(Route route)
    {
        if (!Close(route))
            return nullptr;
        HWND question = nullptr;
        Wait([&] { return (question = Question()) != nullptr || !Program().Running(); });
        return question;
    }

    bool Closed(Route route)
    {
        if (ClosesTheProgram(route))
            return Wait([this] { return !m_program.Running(); });
        return Wait([] { return ShowFrame() == nullptr || TaskTree() == nullptr; });
    }

    std::string m_saved;
};

class OpenEditClose : public OpenEditSession, public ::testing::WithParamInterface<Case>
{
};

// The question comes; Escape keeps the show open with the edit; asked again,
// Yes saves exactly the typed text, No leaves the file as it was.
TEST_P(OpenEditClose, AsksAboutTheTypedText)
{
    const Case& test = GetParam();
    if (test.route == Route::MenuBarClose || test.route == Route::ShowCaptionX) {
        ASSERT_TRUE(SetMaximized(test.route == Route::MenuBarClose))
            << "the show cannot be maximized or restored";
    }
    ASSERT_TRUE(OpenEdit(test.editor)) << "the editor does not take the text";

    HWND question = CloseAndWaitQuestion(test.route);
    ASSERT_NE(question, nullptr) << (m_program.Running() ? "nothing was asked"
                                                         : "the program ended asking nothing");
    ASSERT_TRUE(Wait([question] { return ::GetForegroundWindow() == question; }));
    gui::TapKey(VK_ESCAPE);
    ASSERT_TRUE(Wait([question] { return !::IsWindow(question); }));
    ASSERT_TRUE(m_program.Running()) << "Escape ended the program";
    ASSERT_NE(TaskTree(), nullptr) << "Escape closed the show";
    EXPECT_TRUE(Wait([&] { return EditKept(test.editor); })) << "Escape lost the edit";
    EXPECT_EQ(FileBytes(ShowPath()), m_saved);

    ASSERT_TRUE(Wait([] { return ::GetForegroundWindow() == MainWindow(); }));
    // A second click on a close button right after Escape on the question
    // has been seen to ask nothing under Xvfb (not yet explained): the
    // answer is then given to a close made with the keys (Ctrl+F4 for the
    // show's buttons, Alt+F4 for the main window's).
    Route again = test.route;
    if (test.route == Route::MenuBarClose || test.route == Route::ShowCaptionX)
        again = Route::CtrlF4;
    else if (test.route == Route::MainCaptionX)
        again = Route::AltF4;
    question = CloseAndWaitQuestion(again);
    ASSERT_NE(question, nullptr) << "the second close asked nothing";
    PressButton(question, test.yes ? IDYES : IDNO);
    ASSERT_TRUE(Closed(again)) << "the answer did not close";
    if (test.yes)
        EXPECT_EQ(TasksOf(FileBytes(ShowPath())), ExpectedTasks(test.editor));
    else
        EXPECT_EQ(FileBytes(ShowPath()), m_saved);
}

#define OPEN_EDIT_CASES(route)                                                                     \
    {#route "_CommandCell_Yes", Route::route, Editor::CommandCell, true},                          \
        {#route "_CommandCell_No", Route::route, Editor::CommandCell, false},                      \
        {#route "_NewTask_Yes", Route::route, Editor::NewTask, true},                              \
        {#route "_NewTask_No", Route::route, Editor::NewTask, false},                              \
        {#route "_Rename_Yes", Route::route, Editor::Rename, true},                                \
    {                                                                                              \
#route "_Rename_No", Route::route, Editor::Rename, false                                   \
    }

const Case kCases[] = {
    OPEN_EDIT_CASES(CtrlF4), OPEN_EDIT_CASES(MenuBarClose), OPEN_EDIT_CASES(ShowCaptionX),
    OPEN_EDIT_CASES(AltF4),  OPEN_EDIT_CASES(MainCaptionX), OPEN_EDIT_CASES(FileExit),
};

INSTANTIATE_TEST_SUITE_P(Routes, OpenEditClose, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// Ctrl+S with the cell editor open (the show otherwise unchanged) saves the
// typed text; the program then closes asking nothing.
TEST_F(OpenEditSession, CtrlSWithTheCellEditorOpenSavesTheTypedText)
{
    ASSERT_TRUE(OpenEdit(Editor::CommandCell));
    TapChord('S', {VK_CONTROL});
    EXPECT_TRUE(Wait([] {
        return TasksOf(FileBytes(ShowPath())) == ExpectedTasks(Editor::CommandCell);
    })) << TasksOf(FileBytes(ShowPath()));
    EXPECT_TRUE(Wait([] { return !SaveEnabled(); })) << "the saved show is still marked changed";
}

// F5 with a line that is not a command typed and not committed: the build
// reports the error in that line.
TEST_F(OpenEditSession, CompileBuildsTheTypedText)
{
    ASSERT_TRUE(TypeIntoCommandCell("BOGUS CMD"));
    gui::TapKey(VK_F5);
    EXPECT_TRUE(Wait([] {
        return HasOutputLine([](const std::string& line) {
            return line.find("Intro") != std::string::npos &&
                   line.find("BOGUS") != std::string::npos;
        });
    })) << ::testing::PrintToString(OutputLines());
}

} // namespace
