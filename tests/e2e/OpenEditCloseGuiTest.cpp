// Text typed into an in-place editor of the real quivane.exe and not yet
// committed with Enter (a command cell, a new task typed into "Click to add
// a task", a task being renamed) is the user's change like any other: every
// way of closing the show or leaving the program asks "Save changes to
// ...?"; Escape on the question keeps the show open with the text; Yes saves
// a file that holds exactly the typed text; No leaves the file as it was.
// Ctrl+S with the cell editor open saves the typed text, and F5 builds it.
// Whatever ends an edit (Enter, a click elsewhere, Ctrl+S, Ctrl+F4 answered
// Yes, F5, the Timeline View tab, File | Save As, Up and Down in a cell) ends
// it as Enter does: a time is normalised, an emptied cell keeps its text, and
// a name the show cannot use is refused once, its editor kept open, the tabs
// left on the page shown and what was ending the edit stopped before it opened
// anything. A name left as its task has it is never refused, however long.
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
    static HWND Question() { return Program().TopWindow("#32770", kQuestion); }
    static HWND OpenMenu() { return Program().TopWindow(kMenuClass); }

    static bool HasTreeItem(const std::string& text)
    {
        return FindItem(Program().TreeItems(TaskTree()), text) != nullptr;
    }

    // --- Typing into an editor, without Enter --------------------------------------

    // The cell editor opened on Intro's command and its text typed over.
    static bool TypeIntoCommandCell(const std::string& text)
    {
        return TypeIntoIntroCell(kCommandCellX, text);
    }

    // The cell editor opened on a cell of Intro's command and its text typed over.
    static bool TypeIntoIntroCell(int cellX, const std::string& text)
    {
        if (!ClickTreeItem("Intro") || !Wait([] { return CommandRowCount() == 2; }))
            return false;
        ClickCommandRow(0, kSelectionBarX);
        if (!Wait([] { return FocusIn(CommandList()); }))
            return false;
        // A click on the cell makes it current, or opens its editor when it
        // was current already; Enter opens the editor of a current cell.
        ClickCommandRow(0, cellX);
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

    static bool RenameOutro(const std::string& name)
    {
        if (!ClickTreeItem("Outro") || !Wait([] { return FocusIn(TaskTree()); }))
            return false;
        gui::TapKey(VK_SPACE); // the tree's rename key
        return TypeIntoLabel(name);
    }

    static bool OpenEdit(Editor editor)
    {
        switch (editor) {
        case Editor::CommandCell:
            return TypeIntoCommandCell("OFF DIGOUTPUT:2");
        case Editor::NewTask:
            return ClickTreeItem(kAddTaskItem) && TypeIntoLabel("Finale");
        case Editor::Rename:
            return RenameOutro("Coda");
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

// Ctrl+A inside an editor selects its text, as in any edit box, so what is
// typed next replaces it; Enter then commits exactly that.
TEST_F(OpenEditSession, CtrlAInsideAnEditorSelectsItsText)
{
    ASSERT_TRUE(TypeIntoIntroCell(kTimeCellX, "1"));
    TapChord('A', {VK_CONTROL});
    TypeWhilePaused("30:00");
    EXPECT_TRUE(Wait([] { return EditorText() == "30:00"; })) << EditorText();
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));

    ASSERT_TRUE(RenameOutro("Cod"));
    TapChord('A', {VK_CONTROL});
    TypeWhilePaused("Coda");
    EXPECT_TRUE(Wait([] { return ControlText(TreeLabelEditor()) == "Coda"; }))
        << "the name's editor holds \"" << ControlText(TreeLabelEditor()) << "\"";
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(Wait([] { return HasTreeItem("Coda"); })) << TreeText();

    TapChord('S', {VK_CONTROL});
    EXPECT_TRUE(Wait([] { return !SaveEnabled(); })) << "the show was not saved";
    EXPECT_EQ(TasksOf(FileBytes(ShowPath())),
              TasksOf(Replaced(Replaced(kTasks, "00:00:00:01", "00:00:30:00"), "Name=\"Outro\"",
                               "Name=\"Coda\"")));
}

// --- Every way an edit ends ---------------------------------------------------

// How an open edit is ended.
enum class Ending
{
    Enter,          // the editor's own commit key
    ClickElsewhere, // a click on the other task in the tree
    CtrlS,          // a save
    CtrlF4Yes,      // a close, its question answered Yes
    F5,             // a build
    TimelineTab,    // the switch to the Timeline View page
    SaveAs,         // File | Save As, chosen with the keys; its dialog cancelled
    Up,             // the cell editor's move to the cell above (none: Intro has one command)
    Down,           // the cell editor's move to the cell below (the add row: none)
};

// What was typed, and into which editor.
enum class Typed
{
    ShortTime,      // "5:10" into Intro's time
    InvalidTime,    // "abc" into Intro's time
    RefusedName,    // Outro renamed to a name holding both quote characters
    TooLongName,    // Outro renamed to 300 characters
    ValidCommand,   // "ON DIGOUTPUT:3" into Intro's command
    EmptiedTime,    // Intro's time selected and deleted
    EmptiedCommand, // Intro's command selected and deleted
};

struct EndingCase
{
    const char* name;
    Ending ending;
    Typed typed;
};

void PrintTo(const EndingCase& test, std::ostream* out)
{
    *out << test.name;
}

bool IsName(Typed typed)
{
    return typed == Typed::RefusedName || typed == Typed::TooLongName;
}

std::string TypedText(Typed typed)
{
    switch (typed) {
    case Typed::ShortTime:
        return "5:10";
    case Typed::InvalidTime:
        return "abc";
    case Typed::RefusedName:
        return "A\"b'c";
    case Typed::TooLongName:
        return std::string(300, 'n');
    case Typed::ValidCommand:
        return "ON DIGOUTPUT:3";
    case Typed::EmptiedTime:
    case Typed::EmptiedCommand:
        break;
    }
    return {};
}

// The tasks of the file once what Enter leaves is saved.
std::string TasksAfterEnter(Typed typed)
{
    switch (typed) {
    case Typed::ShortTime:
        return TasksOf(Replaced(kTasks, "00:00:00:01", "00:00:05:10"));
    case Typed::InvalidTime:
        return TasksOf(Replaced(kTasks, "00:00:00:01", "00:00:00:00"));
    case Typed::ValidCommand:
        return TasksOf(Replaced(kTasks, "ON DIGOUTPUT:1", "ON DIGOUTPUT:3"));
    case Typed::RefusedName:
    case Typed::TooLongName:
    case Typed::EmptiedTime:
    case Typed::EmptiedCommand:
        break;
    }
    return TasksOf(kTasks);
}

constexpr char kNameRefusal[] = "A task name may";
constexpr char kBuildEndLog[] = "**** Syntax check";
constexpr char kSaveAsCaption[] = "Save As";

class EditEnds : public OpenEditSession, public ::testing::WithParamInterface<EndingCase>
{
protected:
    static bool Type(Typed typed)
    {
        const std::string text = TypedText(typed);
        switch (typed) {
        case Typed::ShortTime:
        case Typed::InvalidTime:
            return TypeIntoIntroCell(kTimeCellX, text);
        case Typed::ValidCommand:
            return TypeIntoCommandCell(text);
        case Typed::RefusedName:
        case Typed::TooLongName:
            return RenameOutro(text);
        case Typed::EmptiedTime:
            return EmptyIntroCell(kTimeCellX);
        case Typed::EmptiedCommand:
            return EmptyIntroCell(kCommandCellX);
        }
        return false;
    }

    // The cell's text selected (a character typed first, so the editor is
    // open whatever the click did) and deleted.
    static bool EmptyIntroCell(int cellX)
    {
        if (!TypeIntoIntroCell(cellX, "x"))
            return false;
        TapChord('A', {VK_CONTROL});
        gui::TapKey(VK_DELETE);
        return Wait([] { return Editing() && EditorText().empty(); });
    }

    static HWND SaveAsDialog() { return Program().TopWindow("#32770", kSaveAsCaption); }

    static HWND TimelineTabs()
    {
        for (HWND each : Descendants(ShowFrame(), "SysTabControl32"))
            if (::IsWindowVisible(each) && Program().TabText(each, 1) == "Timeline View")
                return each;
        return nullptr;
    }

    static bool ClickTimelineTab()
    {
        HWND tabs = TimelineTabs();
        if (tabs == nullptr)
            return false;
        RECT tab = {};
        Program().SendWithStruct(tabs, TCM_GETITEMRECT, 1, &tab, sizeof tab);
        gui::ClickAt(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        return true;
    }

    static bool End(Ending ending, bool name)
    {
        switch (ending) {
        case Ending::Enter:
            gui::TapKey(VK_RETURN);
            return true;
        case Ending::ClickElsewhere:
            return ClickTreeItem(name ? "Intro" : "Outro");
        case Ending::CtrlS:
            TapChord('S', {VK_CONTROL});
            return true;
        case Ending::CtrlF4Yes:
            TapChord(VK_F4, {VK_CONTROL});
            return true;
        case Ending::F5:
            gui::TapKey(VK_F5);
            return true;
        case Ending::TimelineTab:
            return ClickTimelineTab();
        case Ending::SaveAs:
            TapChord('F', {VK_MENU});
            if (!Wait([] { return OpenMenu() != nullptr; }))
                return false;
            gui::TapKey('A');
            return true;
        case Ending::Up:
            gui::TapKey(VK_UP);
            return true;
        case Ending::Down:
            gui::TapKey(VK_DOWN);
            return true;
        }
        return false;
    }

    // A committed edit: the route does what it does with the show as Enter
    // leaves it, and the file saved then holds that.
    void ExpectCommitted(const EndingCase& test)
    {
        switch (test.ending) {
        case Ending::CtrlF4Yes: {
            // An emptied cell keeps its text, as with Enter: the show is unchanged, and closes.
            if (TasksAfterEnter(test.typed) == TasksOf(kTasks)) {
                ASSERT_TRUE(Closed(Route::CtrlF4)) << "the unchanged show did not close";
                EXPECT_EQ(Question(), nullptr);
                break;
            }
            HWND question = nullptr;
            ASSERT_TRUE(Wait([&] { return (question = Question()) != nullptr; }))
                << "the close asked nothing";
            PressButton(question, IDYES);
            ASSERT_TRUE(Closed(Route::CtrlF4));
            break;
        }
        case Ending::TimelineTab:
            EXPECT_TRUE(Wait([] { return CellEditor() == nullptr; }))
                << "the Timeline View page shows the show with the edit still open";
            break;
        case Ending::F5:
            EXPECT_TRUE(WaitLogLine(kBuildEndLog)) << LogText();
            break;
        case Ending::SaveAs: {
            HWND dialog = nullptr;
            ASSERT_TRUE(Wait([&] { return (dialog = SaveAsDialog()) != nullptr; }))
                << "Save As showed no dialog";
            EXPECT_EQ(CellEditor(), nullptr) << "the dialog came with the edit still open";
            PressButton(dialog, IDCANCEL);
            ASSERT_TRUE(Wait([dialog] { return !::IsWindow(dialog); }));
            break;
        }
        default:
            break;
        }
        if (test.ending != Ending::CtrlF4Yes && test.ending != Ending::CtrlS) {
            ASSERT_TRUE(Wait([] { return ::GetForegroundWindow() == MainWindow(); }));
            TapChord('S', {VK_CONTROL});
        }
        // The file is read once the save is over: a read while it replaces
        // the file would make the save wait for the reader.
        if (test.ending != Ending::CtrlF4Yes) {
            EXPECT_TRUE(Wait([] { return !SaveEnabled(); })) << "the show was not saved";
        }
        EXPECT_EQ(TasksOf(FileBytes(ShowPath())), TasksAfterEnter(test.typed));
    }

    // A refused name: one message; the editor open again with the typed
    // name; the close, save, build or page switch did not happen.
    void ExpectRefusedOnce(const EndingCase& test)
    {
        const std::string typed = TypedText(test.typed);
        const std::string message = AnswerMessageBox(kNameRefusal);
        ASSERT_FALSE(message.empty()) << "the name was not refused";
        EXPECT_TRUE(Wait([&] {
            return FocusIn(TreeLabelEditor()) && ControlText(TreeLabelEditor()) == typed;
        })) << "the name's editor is not open again with the typed name";
        EXPECT_EQ(Program().TopWindow("#32770", kNameRefusal), nullptr) << "refused twice";
        EXPECT_EQ(Question(), nullptr) << "the close went on to its question";
        EXPECT_EQ(SaveAsDialog(), nullptr) << "Save As went on to its dialog";
        ASSERT_NE(TaskTree(), nullptr) << "the show closed";
        EXPECT_NE(CommandList(), nullptr) << "the Timeline View page came";
        EXPECT_EQ(Send(TimelineTabs(), TCM_GETCURSEL, 0, 0), 0)
            << "the tabs show the Timeline View page selected over the command list";
        EXPECT_FALSE(HasLogLine(kBuildEndLog)) << LogText();
        gui::TapKey(VK_ESCAPE);
        EXPECT_TRUE(Wait([] { return TreeLabelEditor() == nullptr && HasTreeItem("Outro"); }));
        EXPECT_EQ(FileBytes(ShowPath()), m_saved);
    }
};

TEST_P(EditEnds, AsEnterWould)
{
    const EndingCase& test = GetParam();
    ASSERT_TRUE(Type(test.typed)) << "the editor does not take the text";
    ASSERT_TRUE(End(test.ending, IsName(test.typed)));
    if (IsName(test.typed))
        ExpectRefusedOnce(test);
    else
        ExpectCommitted(test);
}

#define CELL_ENDING_CASES(ending)                                                                  \
    {#ending "_ShortTime", Ending::ending, Typed::ShortTime},                                      \
        {#ending "_InvalidTime", Ending::ending, Typed::InvalidTime},                              \
        {#ending "_ValidCommand", Ending::ending, Typed::ValidCommand},                            \
        {#ending "_EmptiedTime", Ending::ending, Typed::EmptiedTime},                              \
    {                                                                                              \
#ending "_EmptiedCommand", Ending::ending, Typed::EmptiedCommand                           \
    }

#define ENDING_CASES(ending)                                                                       \
    CELL_ENDING_CASES(ending), {#ending "_RefusedName", Ending::ending, Typed::RefusedName},       \
    {                                                                                              \
#ending "_TooLongName", Ending::ending, Typed::TooLongName                                 \
    }

// Up and Down end only a cell's edit: a name's editor takes them as moves of its caret.
const EndingCase kEndingCases[] = {
    ENDING_CASES(Enter),     ENDING_CASES(ClickElsewhere),
    ENDING_CASES(CtrlS),     ENDING_CASES(CtrlF4Yes),
    ENDING_CASES(F5),        ENDING_CASES(TimelineTab),
    ENDING_CASES(SaveAs),    CELL_ENDING_CASES(Up),
    CELL_ENDING_CASES(Down),
};

INSTANTIATE_TEST_SUITE_P(Endings, EditEnds, ::testing::ValuesIn(kEndingCases),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.name);
                         });

// A name longer than a build takes, brought in by File | Import: the import's
// message names it; its label opened and left unchanged, Enter and then a save
// end the edit without a refusal, and the file keeps the name.
TEST_F(OpenEditSession, AnImportedLongNameIsNamedAndNeverRefusedUnchanged)
{
    const std::string longName(300, 'L');
    const std::string importPath = TestFolder("QuivaneOpenEdit") + "longname.qvs";
    ASSERT_NO_FATAL_FAILURE(WriteShowFile(
        importPath, "<Tasks>\r\n<Task Name=\"" + longName +
                        "\" Expanded=\"false\" Access=\"Any\">\r\n<Commands>\r\n</Commands>\r\n"
                        "</Task>\r\n</Tasks>\r\n"));
    TapChord('F', {VK_MENU});
    ASSERT_TRUE(Wait([] { return OpenMenu() != nullptr; }));
    gui::TapKey('I');
    gui::TapKey('T');
    HWND dialog = WaitDialog("Import Tasks");
    ASSERT_NE(dialog, nullptr) << "File | Import | Tasks showed no dialog";
    EnterFileName(dialog, importPath);
    const std::string message = AnswerMessageBox("Tasks Imported");
    EXPECT_NE(message.find("A build cannot take"), std::string::npos) << message;
    EXPECT_NE(message.find(longName.substr(0, 40)), std::string::npos) << message;
    ASSERT_TRUE(Wait([&] { return HasTreeItem(longName); })) << TreeText();

    for (const WORD ending : {WORD{VK_RETURN}, WORD{'S'}}) {
        // The import put the task first, above Intro; its long item reaches past the tree.
        ASSERT_TRUE(ClickTreeItem("Intro") && Wait([] { return FocusIn(TaskTree()); }));
        gui::TapKey(VK_UP);
        gui::TapKey(VK_SPACE);
        ASSERT_TRUE(Wait([] { return FocusIn(TreeLabelEditor()); }));
        if (ending == 'S')
            TapChord('S', {VK_CONTROL});
        else
            gui::TapKey(ending);
        HWND refusal = nullptr;
        ASSERT_TRUE(Wait([&] {
            refusal = Program().TopWindow("#32770", kNameRefusal);
            return refusal != nullptr ||
                   (TreeLabelEditor() == nullptr && (ending == VK_RETURN || !SaveEnabled()));
        }));
        if (refusal != nullptr) {
            PressButton(refusal, IDOK);
            ADD_FAILURE() << "the unchanged name was refused";
            ASSERT_TRUE(Wait([] { return FocusIn(TreeLabelEditor()); }));
            gui::TapKey(VK_ESCAPE);
            ASSERT_TRUE(Wait([] { return TreeLabelEditor() == nullptr; }));
        }
    }
    EXPECT_TRUE(Wait([] { return !SaveEnabled(); })) << "the show was not saved";
    EXPECT_NE(FileBytes(ShowPath()).find("Name=\"" + longName + "\""), std::string::npos);
}

} // namespace
