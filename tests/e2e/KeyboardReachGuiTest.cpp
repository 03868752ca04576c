// A day with the keyboard only in the real quivane.exe: the Options sheet
// keeps its focus after Apply and switches pages with the page keys, the
// command list's current cell survives every way an edit ends and its rows
// are highlighted with Shift, Ctrl+PgDn and Ctrl+PgUp switch the show's view
// pages, F6 reaches the Output bar where Enter goes to an error, and Esc on
// the task tree's add item leaves the tree on the task it was on.
#include "tests/e2e/ProgramOnShow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr char kOptionsCaption[] = "Quivane Options";
constexpr int kApplyButton = 0x3021;
constexpr COLORREF kCurrentCellFill = RGB(255, 255, 240);
constexpr UINT kCheckSyntaxCommand = 32894;
constexpr char kSyntaxCheckFailedLine[] = "**** Syntax check failed, see output ****";
constexpr char kAddTaskItem[] = "Click to add a task";
constexpr int kManyTasks = 300;

std::string ShowPath()
{
    return TestFolder("QuivaneKeyboardReach") + "keys.qvs";
}

std::string CommandElement(const std::string& time, const std::string& command)
{
    return "<Command>\r\n<TimeString><![CDATA[" + time + "]]></TimeString>\r\n" +
           "<CommandString><![CDATA[" + command + "]]></CommandString>\r\n</Command>\r\n";
}

std::string TaskWithCommands(const std::string& name, const std::string& commands)
{
    return "<Task Name=\"" + name + "\" Expanded=\"false\" Access=\"Any\">\r\n<Commands>\r\n" +
           commands + "</Commands>\r\n</Task>\r\n";
}

std::string TaskName(int number)
{
    char name[16] = {};
    std::snprintf(name, sizeof name, "T%03d", number);
    return name;
}

void WriteShow(const std::string& path)
{
    std::string tasks = "<Tasks>\r\n";
    tasks += TaskWithCommand("Enter", "00:00:00:01", "");
    tasks += TaskWithCommand("Escape", "00:00:00:01", "");
    tasks += TaskWithCommands("Three", CommandElement("00:00:01:00", "ON DIGOUTPUT:1") +
                                           CommandElement("00:00:02:00", "ON DIGOUTPUT:2") +
                                           CommandElement("00:00:03:00", "ON DIGOUTPUT:3"));
    tasks += TaskWithCommand("Broken", "00:00:01:00", "ON FOO:1");
    for (int number = 1; number <= kManyTasks; ++number)
        tasks += TaskWithoutCommands(TaskName(number));
    WriteShowFile(path, tasks + "</Tasks>\r\n");
}

class KeyboardReach : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath()));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
    }

    // The program's keyboard focus.
    static HWND Focus()
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        HWND main = MainWindow();
        if (main == nullptr ||
            !::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &info))
            return nullptr;
        return info.hwndFocus;
    }

    static bool FocusIn(HWND window)
    {
        HWND focus = Focus();
        return window != nullptr && focus != nullptr &&
               (focus == window || ::IsChild(window, focus));
    }

    // The focus is on a control of the window that can take keys.
    static bool FocusUsableIn(HWND window)
    {
        HWND focus = Focus();
        return FocusIn(window) && ::IsWindowEnabled(focus) && ::IsWindowVisible(focus);
    }

    // The tree selected on a task and holding the focus, the command list
    // reached with Tab, its current cell on the first row.
    static bool EnterCommandList(const std::string& task)
    {
        if (!ClickTreeItem(task) || !Wait([] { return FocusIn(TaskTree()); }))
            return false;
        gui::TapKey(VK_TAB);
        return Wait([] { return FocusIn(CommandList()); });
    }

    // Pixels of the current cell's fill in a command row.
    static int CurrentCellPixels(int row)
    {
        int count = 0;
        for (const RGBQUAD& pixel : ScreenPixels(CommandList(), CommandRowRect(row)))
            count += RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue) == kCurrentCellFill;
        return count;
    }

    // The labels of the selected tree items, one line each.
    std::string Selected()
    {
        std::string text;
        for (const TreeItem& item : m_program.TreeItems(TaskTree()))
            if (item.state & TVIS_SELECTED)
                text += item.text + "\n";
        return text;
    }

    static HWND ViewTabs()
    {
        for (HWND tabs : Descendants(ShowFrame(), "SysTabControl32"))
            if (Program().TabText(tabs, 0) == "Command View")
                return tabs;
        return nullptr;
    }

    static int ViewPage() { return static_cast<int>(Send(ViewTabs(), TCM_GETCURSEL, 0, 0)); }

    // The focus is in the command list on the first page, in the timeline
    // (a page of its own) on the second.
    static bool FocusOnViewPage(int page)
    {
        if (page == 0)
            return FocusUsableIn(CommandList());
        HWND focus = Focus();
        return focus != nullptr && ::GetParent(focus) == ViewTabs() && FocusUsableIn(focus);
    }

    // Tools | Options with Alt+T, then O once the menu is open.
    static HWND OpenOptions()
    {
        TapChord('T', {VK_MENU});
        if (!Wait([] { return Program().TopWindow("#32768") != nullptr; }))
            return nullptr;
        gui::TapKey('O');
        return WaitDialog(kOptionsCaption);
    }

    static int SheetPage(HWND sheet)
    {
        HWND tabs = Descendants(sheet, "SysTabControl32").front();
        return static_cast<int>(Send(tabs, TCM_GETCURSEL, 0, 0));
    }
};

// Apply turns gray whichever way it was pressed; the focus it held goes on to
// a control of the sheet, so that Esc still closes it.
TEST_F(KeyboardReach, TheOptionsSheetKeepsAFocusAfterApply)
{
    struct Route
    {
        const char* name;
        bool mouse;
    };
    for (const Route& route : {Route{"Alt+A", false}, Route{"a click on Apply", true}}) {
        SCOPED_TRACE(route.name);
        HWND sheet = OpenOptions();
        ASSERT_NE(sheet, nullptr) << "Alt+T, O opens no Options sheet";
        HWND apply = ::GetDlgItem(sheet, kApplyButton);
        ASSERT_TRUE(Wait([&] { return FocusUsableIn(sheet); }));
        // The first check box of the General page has the focus: Space changes it.
        gui::TapKey(VK_SPACE);
        ASSERT_TRUE(Wait([&] { return ::IsWindowEnabled(apply) != FALSE; })) << "no change";
        if (route.mouse) {
            RECT rect = {};
            ::GetClientRect(apply, &rect);
            gui::ClickAt(apply, POINT{rect.right / 2, rect.bottom / 2});
        } else {
            TapChord('A', {VK_MENU});
        }
        ASSERT_TRUE(Wait([&] { return !::IsWindowEnabled(apply); })) << "Apply stays enabled";
        EXPECT_TRUE(Wait([&] { return FocusUsableIn(sheet); }))
            << "no control of the sheet has the focus: " << Focus();
        gui::TapKey(VK_ESCAPE);
        EXPECT_TRUE(Wait([&] { return !::IsWindow(sheet); })) << "Esc no longer closes the sheet";
        if (::IsWindow(sheet))
            PressButton(sheet, IDCANCEL);
        ASSERT_TRUE(Wait([&] { return !::IsWindow(sheet); }));
    }
}

TEST_F(KeyboardReach, PageKeysSwitchTheOptionsSheetsPages)
{
    struct Step
    {
        const char* name;
        WORD key;
        std::initializer_list<WORD> modifiers;
        int page;
    };
    const Step steps[] = {{"Ctrl+Tab", VK_TAB, {VK_CONTROL}, 1},
                          {"Ctrl+Tab again, wrapping", VK_TAB, {VK_CONTROL}, 0},
                          {"Ctrl+Shift+Tab", VK_TAB, {VK_CONTROL, VK_SHIFT}, 1},
                          {"Ctrl+PgUp", VK_PRIOR, {VK_CONTROL}, 0},
                          {"Ctrl+PgDn", VK_NEXT, {VK_CONTROL}, 1}};
    HWND sheet = OpenOptions();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(Wait([&] { return FocusUsableIn(sheet); }));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        TapChord(step.key, step.modifiers);
        EXPECT_TRUE(Wait([&] { return SheetPage(sheet) == step.page; }))
            << "page " << SheetPage(sheet);
        EXPECT_TRUE(Wait([&] { return FocusUsableIn(sheet); })) << "the focus is lost";
    }
    gui::TapKey(VK_ESCAPE);
    EXPECT_TRUE(Wait([&] { return !::IsWindow(sheet); }));
}

// Ctrl+Enter adds a command below and edits it; however that edit ends, the
// current cell is drawn, and Left takes it to the time, where a time typed
// goes into the time and not into the command.
TEST_F(KeyboardReach, TheCurrentCellOutlivesEveryWayAnEditEnds)
{
    struct Route
    {
        const char* task;
        WORD key;
        const char* command;
    };
    for (const Route& route :
         {Route{"Enter", VK_RETURN, "OFF DIGOUTPUT:1"}, Route{"Escape", VK_ESCAPE, ""}}) {
        SCOPED_TRACE(route.task);
        ASSERT_TRUE(EnterCommandList(route.task));
        TypeWhilePaused("ON DIGOUTPUT:1");
        ASSERT_TRUE(WaitEditing(true));
        TapChord(VK_RETURN, {VK_CONTROL});
        ASSERT_TRUE(Wait([] { return CommandRowCount() == 3 && Editing() && EditorFocused(); }));
        TypeWhilePaused("OFF DIGOUTPUT:1");
        gui::TapKey(route.key);
        ASSERT_TRUE(WaitEditing(false));
        EXPECT_TRUE(Wait([] { return CurrentCellPixels(1) > 0; })) << "no current cell is drawn";
        gui::TapKey(VK_LEFT);
        TypeWhilePaused("2:00");
        ASSERT_TRUE(WaitEditing(true));
        gui::TapKey(VK_RETURN);
        ASSERT_TRUE(WaitEditing(false));
        EXPECT_EQ(CopiedCommands(), std::string("00:00:00:01\tON DIGOUTPUT:1\r\n") +
                                        "00:00:02:00\t" + route.command + "\r\n");
        // Right takes the current cell back to the command, the column the
        // list remembers for the next task.
        gui::TapKey(VK_RIGHT);
    }
}

// Shift with the moving keys highlights rows from the current row, and the
// highlighted rows are what Copy and Cut take.
TEST_F(KeyboardReach, ShiftWithTheMovingKeysHighlightsRowsToCopyAndCut)
{
    struct Step
    {
        const char* name;
        WORD key;
        int first;
        int last;
    };
    const Step steps[] = {{"Shift+Down", VK_DOWN, 0, 1}, {"Shift+End", VK_END, 0, 2},
                          {"Shift+Up", VK_UP, 0, 1},     {"Shift+Home", VK_HOME, 0, 0},
                          {"Shift+PgDn", VK_NEXT, 0, 2}, {"Shift+PgUp", VK_PRIOR, 0, 0},
                          {"Shift+Down", VK_DOWN, 0, 1}};
    ASSERT_TRUE(EnterCommandList("Three"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        TapChord(step.key, {VK_SHIFT});
        EXPECT_TRUE(Wait([&] { return RowsHighlighted(step.first, step.last); })) << ListState();
    }
    EXPECT_EQ(CopyToClipboard(), "00:00:01:00\tON DIGOUTPUT:1\r\n00:00:02:00\tON DIGOUTPUT:2\r\n");
    TapChord('X', {VK_CONTROL});
    EXPECT_TRUE(Wait([] { return CommandRowCount() == 2; })) << "Cut took " << CommandRowCount();
}

// Ctrl+PgDn and Ctrl+PgUp switch the view pages from the command list and
// from the tree, wrapping round, and leave the focus in the page's view, so
// that the next keys act there.
TEST_F(KeyboardReach, CtrlPageKeysSwitchTheShowsViewPages)
{
    ASSERT_TRUE(EnterCommandList("Three"));
    ASSERT_NE(ViewTabs(), nullptr);
    struct Step
    {
        const char* name;
        WORD key;
        int page;
    };
    const Step steps[] = {{"Ctrl+PgDn", VK_NEXT, 1},
                          {"Ctrl+PgUp", VK_PRIOR, 0},
                          {"Ctrl+PgUp, wrapping", VK_PRIOR, 1},
                          {"Ctrl+PgDn, wrapping", VK_NEXT, 0}};
    for (const bool fromTree : {false, true}) {
        SCOPED_TRACE(fromTree ? "from the tree" : "from the command list");
        if (fromTree) {
            ASSERT_TRUE(ClickTreeItem("Three") && Wait([] { return FocusIn(TaskTree()); }));
        }
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            TapChord(step.key, {VK_CONTROL});
            EXPECT_TRUE(Wait([&] { return ViewPage() == step.page; })) << "page " << ViewPage();
            EXPECT_TRUE(Wait([&] { return FocusOnViewPage(step.page); }))
                << "the focus is not in the page's view: " << Focus();
        }
        // The list keeps its current row: the first row, then the second,
        // to which the first round's Shift+Down took it.
        const int row = fromTree ? 1 : 0;
        TapChord(VK_DOWN, {VK_SHIFT});
        EXPECT_TRUE(Wait([&] { return RowsHighlighted(row, row + 1); })) << ListState();
    }
}

// F6 moves through the shown panes to the Output bar's list, where Enter on
// an error line goes to its command as a click does.
TEST_F(KeyboardReach, F6ReachesTheOutputBarWhereEnterGoesToAnError)
{
    ASSERT_TRUE(ClickTreeItem("Three"));
    ASSERT_TRUE(ClickToolbarButton("Build", kCheckSyntaxCommand)) << "no Check Syntax button";
    const auto isError = [](const std::string& line) {
        return line.find("[Task \"Broken\", Command 1]") != std::string::npos;
    };
    ASSERT_TRUE(Wait([&] { return HasOutputLine(isError); }))
        << ::testing::PrintToString(OutputLines());
    ASSERT_TRUE(WaitLogLine(kSyntaxCheckFailedLine)) << LogText();
    ASSERT_TRUE(ClickTreeItem("Three") && Wait([] { return FocusIn(TaskTree()); }));

    HWND output = DescendantById(ShowFrame(), kOutputListId);
    for (int press = 0; press < 6 && !FocusIn(output); ++press) {
        const HWND before = Focus();
        gui::TapKey(VK_F6);
        Wait([&] { return Focus() != before; }, 2000);
    }
    ASSERT_TRUE(FocusIn(output)) << "F6 never reaches the Output bar";
    const auto lines = OutputLines();
    const auto errorLine = std::find_if(lines.begin(), lines.end(), isError) - lines.begin();
    gui::TapKey(VK_HOME);
    for (auto line = 0; line < errorLine; ++line)
        gui::TapKey(VK_DOWN);
    gui::TapKey(VK_RETURN);
    EXPECT_TRUE(Wait([] { return Editing() && EditorText() == "ON FOO:1" && EditorFocused(); }))
        << EditorText();
    EXPECT_EQ(Selected(), "Broken\n");
}

// The add item opened with End and given up with Esc leaves the tree on the
// task far down that was selected, which the command list still shows.
TEST_F(KeyboardReach, EscOnTheAddItemLeavesTheTreeWhereItWas)
{
    ASSERT_TRUE(ClickTreeItem("Broken") && Wait([] { return FocusIn(TaskTree()); }));
    for (int page = 0; page < 4; ++page)
        gui::TapKey(VK_NEXT);
    ASSERT_TRUE(Wait([&] {
        const std::string selected = Selected();
        return selected.size() == 5 && selected[0] == 'T';
    })) << Selected();
    const std::string place = Selected();
    gui::TapKey(VK_END);
    const auto nameEditorOpen = [] { return VisibleDescendant(TaskTree(), "Edit") != nullptr; };
    ASSERT_TRUE(Wait(nameEditorOpen)) << "End opens no add item";
    gui::TapKey(VK_ESCAPE);
    ASSERT_TRUE(Wait([&] { return !nameEditorOpen(); }));
    EXPECT_TRUE(Wait([&] { return Selected() == place; })) << Selected();
    const auto items = m_program.TreeItems(TaskTree());
    const TreeItem* item = FindItem(items, place.substr(0, 4));
    ASSERT_NE(item, nullptr);
    RECT client = {};
    ::GetClientRect(TaskTree(), &client);
    const RECT shown = m_program.TreeItemRect(TaskTree(), item->handle);
    EXPECT_TRUE(shown.top >= client.top && shown.bottom <= client.bottom)
        << "the selected task is out of sight";
    EXPECT_EQ(FindItem(items, kAddTaskItem) != nullptr, true) << "the add item lost its text";
}

} // namespace
