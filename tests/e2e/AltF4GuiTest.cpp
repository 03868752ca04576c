// Alt+F4 in the real quivane.exe, pressed as a user presses it (real key
// input, never a posted close), with the keyboard focus in each place of the
// editor that can hold it: the task tree as the program starts and after a
// click on a task, a task's label being renamed, the command list and its
// cell editor, the Timeline View page, the Log, Output and Available Commands
// bars, and the Log bar floating in a frame of its own. An unchanged show
// lets the program end; a changed one first asks "Save changes to ...?", as
// File | Exit does: Alt+F4 on that question cancels it (as on any message
// box with a Cancel button) and the program goes on with the show as it
// was; asked again, No ends the program and the file stays as it was.
// Alt+F4 while a menu is open over the tree (the File menu, the system menu,
// the tree's context menu) closes the menu and then the program, as Windows
// does (Alt ends the menu); Alt+F4 in a modal dialog closes that dialog only.
// Alt+F4 held down in the tree or a floating bar closes or asks once.
#include "tests/e2e/EditorSteps.h"

#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr UINT kAppAboutCommand = 0xE140;
constexpr int kAvailableCommandsListId = 100;
constexpr char kAddTaskItem[] = "Click to add a task";
constexpr char kTaskName[] = "Intro";
constexpr char kQuestion[] = "Save changes to altf4.qvs?";
constexpr char kMenuClass[] = "#32768";
// The main window's right edge: a floating bar goes right of it.
constexpr DWORD kMainWindowRight = 900;
constexpr int kFloatingGap = 20;
// How long a click on a current cell takes at most to open its editor.
constexpr DWORD kEditorOpensMs = 1500;

// Where the keyboard focus is when Alt+F4 is pressed.
enum class Place
{
    TreeAtStart,        // as the program opens the show, nothing clicked
    Tree,               // after a click on a task
    TreeLabel,          // a task's label being renamed (its edit control)
    CommandList,        // a command row clicked
    CellEditor,         // a command cell being edited
    Timeline,           // the Timeline View page, clicked
    LogBar,             // the Log bar's list
    OutputBar,          // the Output bar's list
    AvailableBar,       // the Available Commands bar's list
    FloatingLogBar,     // the Log bar floated into a frame of its own, its list
    FileMenuOverTree,   // the File menu opened with Alt+F from the tree
    SystemMenuOverTree, // the window's system menu opened with Alt+Space from the tree
    TreeContextMenu,    // the tree's context menu on a task
};

struct Case
{
    const char* name;
    Place place;
    bool changed; // the show is changed first: the question comes
};

void PrintTo(const Case& test, std::ostream* out)
{
    *out << test.name;
}

std::string ShowPath()
{
    return TestFolder("QuivaneAltF4") + "altf4.qvs";
}

// A saved show with one task of two commands and no stored layout, so the
// show's window opens with its panes and bars at their usual places.
void WriteShow(const std::string& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<QuivaneSourceFile version=\"2.21\">\r\n<Show>\r\n<Tasks>\r\n"
            "<Task Name=\"Intro\" Expanded=\"false\" Access=\"Any\">\r\n<Commands>\r\n"
            "<Command>\r\n<TimeString><![CDATA[00:00:01:00]]></TimeString>\r\n"
            "<CommandString><![CDATA[ON DMXOUTPUT:1]]></CommandString>\r\n</Command>\r\n"
            "<Command>\r\n<TimeString><![CDATA[00:00:02:00]]></TimeString>\r\n"
            "<CommandString><![CDATA[OFF DMXOUTPUT:1]]></CommandString>\r\n</Command>\r\n"
            "</Commands>\r\n</Task>\r\n</Tasks>\r\n</Show>\r\n</QuivaneSourceFile>\r\n";
    ASSERT_TRUE(file.good());
}

// The program started on the show, its tree holding the focus.
class AltF4Session : public ::testing::Test, protected EditorSteps
{
protected:
    void SetUp() override
    {
        ClearProfile();
        WriteTestWindowPlacement();
        // Room right of the main window for a floating bar: without a window
        // manager, Wine's X11 driver may raise the main window over the
        // floating frame when it is activated again (after a message box),
        // and a click aimed at the floating bar would land on the main window.
        WriteProfileDword("Settings\\Window", "Right", kMainWindowRight);
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath()));
        m_saved = FileBytes(ShowPath());
        s_program = &m_program;
        ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + ShowPath() + "\""))
            << m_program.Error();
        ASSERT_TRUE(Wait([] { return TaskTree() != nullptr && MainWindow() != nullptr; }))
            << "the show never opened";
        ASSERT_TRUE(Wait([] { return FocusOf(MainWindow()) == TaskTree(); }))
            << "the tree does not have the focus at the start";
        ASSERT_TRUE(Wait([] { return ::GetForegroundWindow() == MainWindow(); }))
            << "the program's window does not come to the front";
    }

    void TearDown() override
    {
        if (HasFailure())
            for (HWND top : m_program.TopWindows())
                std::printf("%s", DescribeWindows(top).c_str());
        m_program.End();
        s_program = nullptr;
        ClearProfile();
    }

    // --- Keys ------------------------------------------------------------------

    // Alt+F4 as the keyboard gives it, as one chord: pressed unpaused, a
    // focus change taken between the two keys left the question up.
    static void PressAltF4() { TapChord(VK_F4, {VK_MENU}); }

    // --- Changing the show ----------------------------------------------------

    // A task added in the tree, as the user adds one.
    void AddTask(const std::string& name)
    {
        ASSERT_TRUE(ClickTreeItem(kAddTaskItem));
        ASSERT_TRUE(Wait([] { return TreeLabelEditor() != nullptr; }))
            << "the add item's label does not open";
        TypeWhilePaused(name);
        gui::TapKey(VK_RETURN);
        ASSERT_TRUE(Wait([&] {
            return FindItem(Program().TreeItems(TaskTree()), name) != nullptr;
        })) << name
            << " was not added";
        ASSERT_TRUE(Wait([] { return SaveEnabled(); })) << "the added task marks nothing";
    }

    // --- The places -------------------------------------------------------------

    static HWND TreeLabelEditor() { return VisibleDescendant(TaskTree(), "Edit"); }

    static HWND LogList() { return DescendantById(ShowFrame(), kLogListId); }
    static HWND OutputList() { return DescendantById(ShowFrame(), kOutputListId); }
    static HWND AvailableList()
    {
        for (HWND list : Descendants(ShowFrame(), "SysListView32"))
            if (::GetDlgCtrlID(list) == kAvailableCommandsListId && ::IsWindowVisible(list))
                return list;
        return nullptr;
    }

    // The floating Log list: the list in a top-level window of the program
    // other than the main window.
    static HWND FloatingLogList()
    {
        for (HWND top : Program().TopWindows())
            if (top != MainWindow())
                if (HWND list = DescendantById(top, kLogListId))
                    return list;
        return nullptr;
    }

    static HWND OpenMenu() { return Program().TopWindow(kMenuClass); }

    // A click in the middle of a window's client area.
    static void ClickMiddle(HWND hwnd)
    {
        RECT rect = {};
        ::GetClientRect(hwnd, &rect);
        gui::ClickAt(hwnd, POINT{rect.right / 2, rect.bottom / 2});
    }


    // Clicks the middle of a window until it holds the focus, a second
    // apart (never a double click): a click taken while the program is
    // still being activated again (after a message box) can see the focus
    // given back to the active view after it. The window, or null.
    static HWND ClickUntilFocused(const std::function<HWND()>& window)
    {
        constexpr DWORD kClickWaitMs = 1000;
        HWND hwnd = nullptr;
        const bool focused = Wait([&] {
            hwnd = window();
            if (hwnd == nullptr)
                return false;
            ClickMiddle(hwnd);
            return Wait([hwnd] { return FocusIn(hwnd); }, kClickWaitMs);
        });
        return focused ? hwnd : nullptr;
    }

    // Puts the focus where the case says, as a user does; the window that
    // then holds it (for a menu: the window below it), or null.
    HWND Focus(Place place)
    {
        switch (place) {
        case Place::TreeAtStart:
            return Wait([] { return FocusIn(TaskTree()); }) ? TaskTree() : nullptr;
        case Place::Tree:
            if (!ClickTreeItem(kTaskName))
                return nullptr;
            return Wait([] { return FocusIn(TaskTree()) && CommandRowCount() == 3; }) ? TaskTree()
                                                                                      : nullptr;
        case Place::TreeLabel: {
            if (TreeLabelEditor() == nullptr) {
                if (Focus(Place::Tree) == nullptr)
                    return nullptr;
                gui::TapKey(VK_SPACE); // the tree's rename key
            }
            HWND editor = nullptr;
            return Wait([&] {
                editor = TreeLabelEditor();
                return FocusIn(editor);
            })
                       ? editor
                       : nullptr;
        }
        case Place::CommandList:
            if (Focus(Place::Tree) == nullptr)
                return nullptr;
            ClickCommandRow(0, kSelectionBarX);
            return Wait([] { return FocusIn(CommandList()); }) ? CommandList() : nullptr;
        case Place::CellEditor:
            if (Focus(Place::CommandList) == nullptr)
                return nullptr;
            // A click on the cell makes it current, or opens its editor when
            // it was current already; Enter opens the editor of a current cell.
            ClickCommandRow(0, kCommandCellX);
            if (!Wait([] { return Editing(); }, kEditorOpensMs))
                gui::TapKey(VK_RETURN);
            return WaitEditing(true) ? CellEditor() : nullptr;
        case Place::Timeline:
            if (TimelinePage() == nullptr && !ShowTimelinePage())
                return nullptr;
            return ClickUntilFocused(TimelinePage);
        case Place::LogBar:
            return ClickUntilFocused(LogList);
        case Place::OutputBar:
            return ClickUntilFocused(OutputList);
        case Place::AvailableBar:
            return ClickUntilFocused(AvailableList);
        case Place::FloatingLogBar:
            if (FloatingLogList() == nullptr && !FloatLogBar())
                return nullptr;
            return ClickUntilFocused(FloatingLogList);
        case Place::FileMenuOverTree:
            if (Focus(Place::Tree) == nullptr)
                return nullptr;
            TapChord('F', {VK_MENU});
            return Wait([] { return OpenMenu() != nullptr; }) ? TaskTree() : nullptr;
        case Place::SystemMenuOverTree:
            if (Focus(Place::Tree) == nullptr)
                return nullptr;
            TapChord(VK_SPACE, {VK_MENU});
            return Wait([] { return OpenMenu() != nullptr; }) ? TaskTree() : nullptr;
        case Place::TreeContextMenu: {
            if (Focus(Place::Tree) == nullptr)
                return nullptr;
            const TreeItem* item = nullptr;
            const auto items = Program().TreeItems(TaskTree());
            item = FindItem(items, kTaskName);
            if (item == nullptr)
                return nullptr;
            const RECT rect = Program().TreeItemRect(TaskTree(), item->handle);
            gui::ClickAt(TaskTree(),
                         POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, true);
            return Wait([] { return OpenMenu() != nullptr; }) ? TaskTree() : nullptr;
        }
        }
        return nullptr;
    }

    // The Intro task's Timeline View page, shown by a click on its tab;
    // false when it does not come.
    bool ShowTimelinePage()
    {
        if (Focus(Place::Tree) == nullptr)
            return false;
        HWND tabs = TimelineTabs();
        if (tabs == nullptr)
            return false;
        RECT tab = {};
        Program().SendWithStruct(tabs, TCM_GETITEMRECT, kTimelineTab, &tab, sizeof tab);
        gui::ClickAt(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        return Wait([] { return TimelinePage() != nullptr; });
    }

    // The Log bar floated as a user floats it (EditorSteps::FloatBar), right
    // of the main window.
    static bool FloatLogBar()
    {
        if (!FloatBar(LogList()) || !Wait([] { return FloatingLogList() != nullptr; }))
            return false;
        // Right of the main window, where nothing covers it.
        HWND floating = ::GetAncestor(FloatingLogList(), GA_ROOT);
        RECT main = {};
        ::GetWindowRect(MainWindow(), &main);
        const int left = main.right + kFloatingGap;
        ::SetWindowPos(floating, nullptr, left, main.top + kFloatingGap, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return Wait([floating, left] {
            RECT rect = {};
            ::GetWindowRect(floating, &rect);
            return rect.left == left;
        });
    }

    // --- Reading the outcome ------------------------------------------------------

    // Everything posted to the program before now has been dispatched: a
    // marker posted behind it to the tree has arrived (the colour of the
    // tree's insert mark, which shows only while tasks are dragged).
    static bool PostedMessagesTaken()
    {
        static COLORREF marker = RGB(0, 0, 0x40);
        ++marker;
        HWND tree = TaskTree();
        ::PostMessageA(tree, TVM_SETINSERTMARKCOLOR, 0, static_cast<LPARAM>(marker));
        return Wait([tree] {
            return static_cast<COLORREF>(Send(tree, TVM_GETINSERTMARKCOLOR, 0, 0)) == marker;
        });
    }

    static HWND Question() { return Program().TopWindow("#32770", kQuestion); }

    // What the program shows, for a failure's message.
    std::string Seen() const
    {
        if (!m_program.Running())
            return "the program has ended";
        std::string text = "the focus is in " + WindowName(FocusOf(MainWindow()));
        for (HWND dialog : m_program.Dialogs())
            text += "; a dialog says \"" + WindowText(dialog) + ": " +
                    ControlText(::GetDlgItem(dialog, 0xFFFF)) + "\"";
        if (OpenMenu() != nullptr)
            text += "; a menu is open";
        return text;
    }

    // A window as a failure names it: its class, its id and its parent's
    // class (the show frame and the pages of its views share one class).
    static std::string WindowName(HWND hwnd)
    {
        if (hwnd == nullptr)
            return "nothing";
        HWND parent = ::GetParent(hwnd);
        return ClassName(hwnd) + " id " + std::to_string(::GetDlgCtrlID(hwnd)) + " in " +
               (parent != nullptr ? ClassName(parent) : "no parent");
    }

    // Waits for the program's end; false (with what it shows) when it stays.
    bool Ends(std::string& seen)
    {
        if (Wait([this] { return !m_program.Running(); }))
            return true;
        seen = Seen();
        return false;
    }

    RemoteProgram m_program;
    std::string m_saved;
};

class AltF4 : public AltF4Session, public ::testing::WithParamInterface<Case>
{
};

// An unchanged show: Alt+F4 ends the program at once, with no question.
// A changed show: the question comes; Alt+F4 on it cancels, and the program
// goes on with the show unsaved and still changed; the next Alt+F4 from the
// same place asks again, and No ends the program without saving.
TEST_P(AltF4, EndsTheProgramAskingFirstForAChangedShow)
{
    const Case& test = GetParam();
    if (test.changed) {
        ASSERT_NO_FATAL_FAILURE(AddTask("Extra"));
    }
    HWND focus = Focus(test.place);
    ASSERT_NE(focus, nullptr) << "the focus never got to " << test.name << ": " << Seen();
    const std::string focusName = WindowName(focus);
    SCOPED_TRACE(std::string("focus in ") + test.name + " (" + focusName + ")");

    PressAltF4();
    std::string seen;
    if (!test.changed) {
        EXPECT_TRUE(Ends(seen)) << "Alt+F4 with the focus in " << test.name << " (" << focusName
                                << ") left the program running: " << seen;
        if (!m_program.Running()) {
            EXPECT_EQ(m_program.ExitCode(), 0u);
        }
        EXPECT_EQ(FileBytes(ShowPath()), m_saved);
        return;
    }

    HWND question = nullptr;
    ASSERT_TRUE(Wait([&] { return (question = Question()) != nullptr; }))
        << "Alt+F4 with the focus in " << test.name << " (" << focusName
        << ") asked nothing: " << Seen();
    EXPECT_EQ(OpenMenu(), nullptr) << "the menu stays open under the question";
    // Alt+F4 on the question: it closes as Cancel does.
    ASSERT_TRUE(Wait([question] { return ::GetForegroundWindow() == question; }));
    PressAltF4();
    ASSERT_TRUE(Wait([question] { return !::IsWindow(question); }))
        << "Alt+F4 does not close the question";
    ASSERT_TRUE(PostedMessagesTaken()) << Seen();
    ASSERT_TRUE(m_program.Running()) << "Alt+F4 on the question ended the program";
    EXPECT_EQ(Question(), nullptr) << "asked twice";
    EXPECT_TRUE(SaveEnabled()) << "the show is no longer marked changed";
    EXPECT_EQ(FileBytes(ShowPath()), m_saved);

    // Asked again from the same place, No ends the program unsaved.
    focus = Focus(test.place);
    ASSERT_NE(focus, nullptr) << "the focus never got back to " << test.name << ": " << Seen();
    PressAltF4();
    ASSERT_TRUE(Wait([&] { return (question = Question()) != nullptr; }))
        << "the second Alt+F4 from " << test.name << " asked nothing: " << Seen();
    PressButton(question, IDNO);
    EXPECT_TRUE(Ends(seen)) << "No left the program running: " << seen;
    if (!m_program.Running()) {
        EXPECT_EQ(m_program.ExitCode(), 0u);
    }
    EXPECT_EQ(FileBytes(ShowPath()), m_saved);
}

const Case kCases[] = {
    {"TheTreeAtStart", Place::TreeAtStart, false},
    {"TheTreeAtStart_Changed", Place::TreeAtStart, true},
    {"TheTree", Place::Tree, false},
    {"TheTree_Changed", Place::Tree, true},
    {"ATaskLabelBeingRenamed", Place::TreeLabel, false},
    {"ATaskLabelBeingRenamed_Changed", Place::TreeLabel, true},
    {"TheCommandList", Place::CommandList, false},
    {"TheCommandList_Changed", Place::CommandList, true},
    {"TheCellEditor", Place::CellEditor, false},
    {"TheCellEditor_Changed", Place::CellEditor, true},
    {"TheTimelinePage", Place::Timeline, false},
    {"TheTimelinePage_Changed", Place::Timeline, true},
    {"TheLogBar", Place::LogBar, false},
    {"TheLogBar_Changed", Place::LogBar, true},
    {"TheOutputBar", Place::OutputBar, false},
    {"TheOutputBar_Changed", Place::OutputBar, true},
    {"TheAvailableCommandsBar", Place::AvailableBar, false},
    {"TheAvailableCommandsBar_Changed", Place::AvailableBar, true},
    {"AFloatingLogBar", Place::FloatingLogBar, false},
    {"AFloatingLogBar_Changed", Place::FloatingLogBar, true},
    {"TheFileMenuOverTheTree", Place::FileMenuOverTree, false},
    {"TheFileMenuOverTheTree_Changed", Place::FileMenuOverTree, true},
    {"TheSystemMenuOverTheTree", Place::SystemMenuOverTree, false},
    {"TheSystemMenuOverTheTree_Changed", Place::SystemMenuOverTree, true},
    {"TheTreesContextMenu", Place::TreeContextMenu, false},
    {"TheTreesContextMenu_Changed", Place::TreeContextMenu, true},
};

INSTANTIATE_TEST_SUITE_P(Places, AltF4, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// Alt+F4 held down: the first press, then the keyboard's repeats of the
// key-down. The first press closes (or asks first) and the repeats close
// nothing more: an unchanged show ends the program once, with no window of
// it closed before; a changed one asks once, and the repeat that comes while
// the question is up closes the question, as Alt+F4 closes any message box;
// the repeats after it close and ask nothing.
class HeldAltF4 : public AltF4Session, public ::testing::WithParamInterface<Case>
{
protected:
    void TearDown() override
    {
        ReleaseAltF4();
        AltF4Session::TearDown();
    }

    // The first press, as one chord (TapChord).
    void PressAltF4Down()
    {
        m_program.WhilePaused([] {
            gui::SendKey(VK_MENU, true);
            gui::SendKey(VK_F4, true);
        });
        m_held = true;
    }

    // Repeats of the key-down, then the keys let go. The program is held
    // still meanwhile, so all of them wait in its queue with the keys' state
    // as the keyboard gave it, and it takes them one after the other, as on
    // a busy machine. Alt is pressed again first: the focus given to the
    // question or back to the main window set it to let go (WhilePaused).
    void RepeatAndRelease(int repeats)
    {
        ASSERT_TRUE(m_program.WhilePaused([&] {
            gui::SendKey(VK_MENU, true);
            for (int repeat = 0; repeat < repeats; ++repeat)
                gui::SendKey(VK_F4, true);
            ReleaseAltF4();
        })) << "the program could not be held still";
    }

    void ReleaseAltF4()
    {
        if (!m_held)
            return;
        gui::SendKey(VK_F4, false);
        gui::SendKey(VK_MENU, false);
        m_held = false;
    }

    // The Log list, docked or floating.
    static HWND AnyLogList()
    {
        HWND floating = FloatingLogList();
        return floating != nullptr ? floating : LogList();
    }

    // The main window's own toolbar (none of a show's).
    static HWND MainToolbar()
    {
        HWND show = ShowFrame();
        for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32"))
            if (::IsWindowVisible(bar) && !::IsChild(show, bar))
                return bar;
        return nullptr;
    }

    // One reading with the program held still, so that it cannot straddle
    // the program's exit: the window is gone or hidden while the main
    // window is up. The program's own exit closes the show (and its
    // floating bars) before the main window, so this alone proves nothing.
    bool ClosedUnderMain(HWND watched, HWND main)
    {
        if (!m_program.Pause())
            return false;
        const bool closed =
            m_program.Running() && ::IsWindowVisible(main) && !::IsWindowVisible(watched);
        m_program.Resume();
        return closed;
    }

    // The window stays closed and the main window up after the program has
    // taken a message posted to the main window's toolbar: an exit destroys
    // the main window in the same step that closed the show, before any
    // posted message is taken.
    bool StaysClosedUnderMain(HWND watched, HWND main, HWND toolbar)
    {
        static COLORREF marker = RGB(0x40, 0, 0);
        ++marker;
        if (!::PostMessageA(toolbar, TB_SETINSERTMARKCOLOR, 0, static_cast<LPARAM>(marker)))
            return false;
        bool taken = false;
        Wait([&] {
            if (!m_program.Running() || !::IsWindow(toolbar))
                return true;
            taken = static_cast<COLORREF>(Send(toolbar, TB_GETINSERTMARKCOLOR, 0, 0)) == marker;
            return taken;
        });
        return taken && ClosedUnderMain(watched, main);
    }

    bool m_held = false;
};

TEST_P(HeldAltF4, ClosesOnce)
{
    // Two repeats: one for the question and one more, which would ask again.
    constexpr int kRepeats = 2;
    const Case& test = GetParam();
    if (test.changed) {
        ASSERT_NO_FATAL_FAILURE(AddTask("Extra"));
    }
    // The main window's focus was last in the command list, whose list box
    // leaves Alt+F4 to the system's default handling (Wine's tree view keeps
    // it): the focus goes back there when the question goes.
    if (test.place == Place::FloatingLogBar) {
        ASSERT_NE(Focus(Place::CommandList), nullptr) << Seen();
    }
    HWND focus = Focus(test.place);
    ASSERT_NE(focus, nullptr) << "the focus never got to " << test.name << ": " << Seen();
    HWND top = ::GetAncestor(focus, GA_ROOT);

    // What a repeat would close on its own: the floating bar's frame, or the
    // show's frame for a place in the main window.
    const HWND main = MainWindow();
    const HWND watched = top != main ? top : ShowFrame();
    const HWND marked = MainToolbar();
    ASSERT_NE(marked, nullptr) << Seen();

    PressAltF4Down();
    if (!test.changed) {
        ASSERT_NO_FATAL_FAILURE(RepeatAndRelease(kRepeats));
        bool closedFirst = false;
        const bool ended = Wait([&] {
            closedFirst = closedFirst || (ClosedUnderMain(watched, main) &&
                                          StaysClosedUnderMain(watched, main, marked));
            return !m_program.Running();
        });
        ASSERT_TRUE(ended) << "a held Alt+F4 in " << test.name
                           << " left the program running: " << Seen();
        EXPECT_EQ(m_program.ExitCode(), 0u);
        EXPECT_FALSE(closedFirst) << "the window of " << test.name
                                  << " was closed before the program ended";
        EXPECT_EQ(FileBytes(ShowPath()), m_saved);
        return;
    }

    HWND question = nullptr;
    ASSERT_TRUE(Wait([&] { return (question = Question()) != nullptr; }))
        << "a held Alt+F4 in " << test.name << " asked nothing: " << Seen();
    ASSERT_TRUE(Wait([question] { return ::GetForegroundWindow() == question; }));
    ASSERT_NO_FATAL_FAILURE(RepeatAndRelease(kRepeats));
    ASSERT_TRUE(Wait([question] { return !::IsWindow(question); }))
        << "the repeat leaves the question: " << Seen();
    // A click on the Log list comes after the repeats: once it has moved
    // the focus there, the program has taken every one of them.
    ASSERT_NE(ClickUntilFocused(AnyLogList), nullptr)
        << "after a held Alt+F4 in " << test.name << ": " << Seen();
    EXPECT_EQ(Question(), nullptr) << "asked again";
    ASSERT_TRUE(m_program.Running()) << "the held Alt+F4 ended the program";
    EXPECT_TRUE(::IsWindowVisible(top)) << "the window of " << test.name << " was closed";
    EXPECT_TRUE(SaveEnabled()) << "the show is no longer marked changed";
    EXPECT_EQ(FileBytes(ShowPath()), m_saved);
}

const Case kHeldCases[] = {
    {"TheTree", Place::Tree, false},
    {"TheTree_Changed", Place::Tree, true},
    {"AFloatingLogBar", Place::FloatingLogBar, false},
    {"AFloatingLogBar_Changed", Place::FloatingLogBar, true},
};

INSTANTIATE_TEST_SUITE_P(Places, HeldAltF4, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// Alt+F4 in a modal dialog closes the dialog, as Windows does, and leaves
// the program running; from the tree again it then ends the program.
class AltF4InADialog : public AltF4Session
{
};

TEST_F(AltF4InADialog, ClosesTheDialogOnly)
{
    ASSERT_NE(Focus(Place::Tree), nullptr) << Seen();
    ::PostMessageA(MainWindow(), WM_COMMAND, kAppAboutCommand, 0);
    HWND about = nullptr;
    ASSERT_TRUE(Wait([&] {
        for (HWND dialog : m_program.Dialogs())
            if (::GetForegroundWindow() == dialog)
                about = dialog;
        return about != nullptr;
    })) << "Help | About shows no dialog: "
        << Seen();

    PressAltF4();
    ASSERT_TRUE(Wait([about] { return !::IsWindow(about); })) << "Alt+F4 leaves the dialog";
    ASSERT_TRUE(PostedMessagesTaken()) << Seen();
    ASSERT_TRUE(m_program.Running()) << "Alt+F4 in the dialog ended the program";
    EXPECT_TRUE(m_program.Dialogs().empty()) << Seen();

    ASSERT_NE(Focus(Place::Tree), nullptr) << Seen();
    PressAltF4();
    std::string seen;
    EXPECT_TRUE(Ends(seen)) << "Alt+F4 from the tree after the dialog: " << seen;
}

} // namespace
