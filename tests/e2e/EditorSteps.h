// The editor's windows as a test drives them from outside the program: the
// main window, the active show's frame, its task tree, command list and cell
// editor, its bars, dialogs and message boxes, found among the windows of the
// running quivane.exe and worked with real input and messages posted into
// its controls. A fixture derives from EditorSteps and starts the program
// into s_program.
#pragma once

#include "tests/e2e/RemoteProgram.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace quivane::e2e {

inline constexpr DWORD kWaitMs = 15000;
inline constexpr int kLogListId = 1026;
inline constexpr int kOutputListId = 1007;
inline constexpr int kAvailableCommandsListId = 100;
inline constexpr UINT kSaveCommandId = 57603;
// The framework's idle update of a bar.
inline constexpr UINT kIdleUpdateBarMessage = 0x0363;
inline constexpr UINT kSynchronizeCommandId = 32888;
inline constexpr UINT kConnectCommandId = 32838;
inline constexpr int kLoginPasswordFieldId = 1050;
// The Synchronize button's text while no synchronize runs (Cancel while one does).
inline constexpr char kSynchronizeButtonCaption[] = " Synchronize";

inline bool Wait(const std::function<bool()>& condition, DWORD timeoutMs = kWaitMs)
{
    return quivane::test::PumpUntil(condition, timeoutMs);
}

class EditorSteps
{
protected:
    static RemoteProgram& Program() { return *s_program; }

    // The editor's main window: the visible top-level window holding the
    // client of the show windows. The program's windows are taken as one
    // list: a walk from window to window would stop at one that closes
    // meanwhile (a dialog the program is taking down) and miss the rest.
    static HWND MainWindow()
    {
        if (s_program == nullptr)
            return nullptr;
        for (HWND top : Program().TopWindows())
            if (!Descendants(top, "MDIClient").empty())
                return top;
        return nullptr;
    }

    static HWND MdiClient()
    {
        const auto clients = Descendants(MainWindow(), "MDIClient");
        return clients.empty() ? nullptr : clients.front();
    }

    // The active show's frame.
    static HWND ShowFrame()
    {
        HWND client = MdiClient();
        return client != nullptr ? reinterpret_cast<HWND>(Send(client, WM_MDIGETACTIVE, 0, 0))
                                 : nullptr;
    }

    static HWND VisibleDescendant(HWND parent, const std::string& className)
    {
        for (HWND hwnd : Descendants(parent, className))
            if (::IsWindowVisible(hwnd))
                return hwnd;
        return nullptr;
    }

    static HWND TaskTree() { return VisibleDescendant(ShowFrame(), "SysTreeView32"); }

    static std::string StatusPane(int pane)
    {
        HWND bar = VisibleDescendant(MainWindow(), "msctls_statusbar32");
        if (bar == nullptr)
            return {};
        return Program().TextByPointer(bar, SB_GETTEXTA, static_cast<WPARAM>(pane));
    }

    // The cursor the screen shows now, whoever set it.
    static HCURSOR ShownCursor()
    {
        CURSORINFO info = {};
        info.cbSize = sizeof info;
        return ::GetCursorInfo(&info) ? info.hCursor : nullptr;
    }

    static std::vector<std::string> LogLines()
    {
        HWND list = DescendantById(ShowFrame(), kLogListId);
        return list != nullptr ? ListBoxLines(list) : std::vector<std::string>{};
    }

    static std::vector<std::string> OutputLines()
    {
        HWND list = DescendantById(ShowFrame(), kOutputListId);
        return list != nullptr ? Program().ListViewTexts(list) : std::vector<std::string>{};
    }

    // The tree as text: one line an item, indented two blanks a level.
    static std::string TreeText()
    {
        std::string text;
        for (const TreeItem& item : Program().TreeItems(TaskTree()))
            text += std::string(static_cast<size_t>(item.depth) * 2, ' ') + item.text + "\n";
        return text;
    }

    static const TreeItem* FindItem(const std::vector<TreeItem>& items, const std::string& text)
    {
        for (const TreeItem& item : items)
            if (item.text == text)
                return &item;
        return nullptr;
    }

    // Clicks the middle of a tree item's label; false when there is none.
    static bool ClickTreeItem(const std::string& text, std::initializer_list<WORD> modifiers = {})
    {
        const auto items = Program().TreeItems(TaskTree());
        const TreeItem* item = FindItem(items, text);
        if (item == nullptr)
            return false;
        const RECT rect = Program().TreeItemRect(TaskTree(), item->handle);
        ClickWithModifiers(TaskTree(),
                           POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                           modifiers);
        return true;
    }

    // A click with keys held, taken by the program as one, like a chord
    // (TapChord): a focus change the program takes between the key and the
    // click would let the click come alone (RemoteProgram::WhilePaused).
    static void ClickWithModifiers(HWND window, POINT client, std::initializer_list<WORD> modifiers)
    {
        if (modifiers.size() == 0) {
            quivane::test::ClickAt(window, client);
            return;
        }
        Program().WhilePaused([&] {
            quivane::test::PressModifiers(modifiers, true);
            quivane::test::ClickAt(window, client);
            quivane::test::PressModifiers(modifiers, false);
        });
    }

    // The first command list of the active show (the visible owner-drawn
    // list box).
    static HWND CommandList()
    {
        for (HWND list : Descendants(ShowFrame(), "ListBox"))
            if (::IsWindowVisible(list) &&
                (::GetWindowLongA(list, GWL_STYLE) & LBS_OWNERDRAWVARIABLE))
                return list;
        return nullptr;
    }

    static int CommandRowCount()
    {
        return static_cast<int>(::SendMessageA(CommandList(), LB_GETCOUNT, 0, 0));
    }

    static RECT CommandRowRect(int row)
    {
        RECT rect = {};
        ::SendMessageA(CommandList(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    // A point of a command row: x from the row's left, y from its top.
    static void ClickCommandRow(int row, int x, std::initializer_list<WORD> modifiers = {})
    {
        const RECT rect = CommandRowRect(row);
        ClickWithModifiers(CommandList(), POINT{rect.left + x, rect.top + kRowMiddle}, modifiers);
    }

    static HWND CellEditor() { return DescendantById(CommandList(), kCellEditorId); }
    static bool Editing()
    {
        HWND editor = CellEditor();
        return editor != nullptr && ::IsWindowVisible(editor);
    }
    // The keyboard focus of the program's UI thread is in the cell editor:
    // what is typed from now on reaches it.
    static bool EditorFocused()
    {
        HWND editor = CellEditor();
        if (editor == nullptr)
            return false;
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(editor, nullptr), &info) &&
               (info.hwndFocus == editor || ::IsChild(editor, info.hwndFocus));
    }
    // An editor that opens is waited for until it also has the focus, as a
    // user waits for the caret before typing.
    static bool WaitEditing(bool editing)
    {
        return Wait([editing] { return Editing() == editing && (!editing || EditorFocused()); });
    }

    // A key tapped with its modifiers, which the program takes as one chord
    // (RemoteProgram::WhilePaused).
    static void TapChord(WORD vk, std::initializer_list<WORD> modifiers)
    {
        Program().WhilePaused([&] { quivane::test::TapKey(vk, modifiers); });
    }

    // Text typed key by key, which the program takes whole: its capitals and
    // signs are chords with Shift (RemoteProgram::WhilePaused).
    static void TypeWhilePaused(const std::string& text)
    {
        Program().WhilePaused([&] { quivane::test::TypeText(text); });
    }

    // The commands of the active task as the clipboard gets them: every row
    // highlighted (click on the first, Shift+click on the last), then Ctrl+C.
    static std::string CopiedCommands()
    {
        const int last = CommandRowCount() - 2; // the add row is the last row
        if (last < 0)
            return {};
        return HighlightRows(0, last) ? CopyToClipboard() : "(no highlight: " + ListState() + ")";
    }

    // The command list's highlight, caret and mouse capture, for failure messages.
    static std::string ListState()
    {
        HWND list = CommandList();
        std::string state = "highlighted";
        for (int row = 0; row < CommandRowCount(); ++row)
            if (::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0)
                state += " " + std::to_string(row);
        state += ", caret " + std::to_string(::SendMessageA(list, LB_GETCARETINDEX, 0, 0));
        state += CaptureOf(list) == list ? ", the list holds the mouse" : "";
        return state;
    }

    static bool RowsHighlighted(int first, int last)
    {
        HWND list = CommandList();
        if (::SendMessageA(list, LB_GETSELCOUNT, 0, 0) != last - first + 1)
            return false;
        for (int row = first; row <= last; ++row)
            if (::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(row), 0) <= 0)
                return false;
        return true;
    }

    // A click on the first row's selection bar, a Shift+click on the last's,
    // each waited for until the list has taken all of it (its caret on the
    // row, the mouse released), so that no click is sent while another is on
    // its way. The clicks go into the list as messages carrying their keys:
    // a click made with SendInput lands where the pointer is when the program
    // takes it, and the program's X11 driver turns the echo of an earlier
    // warp of this test's pointer into a move of its own, so a click aimed
    // at one row could land on the row an earlier click was aimed at.
    static bool HighlightRows(int first, int last)
    {
        PostSelectionBarClick(first, 0);
        if (!Wait([first] { return ClickTaken(first) && RowsHighlighted(first, first); }))
            return false;
        if (first != last)
            PostSelectionBarClick(last, MK_SHIFT);
        return Wait([first, last] { return ClickTaken(last) && RowsHighlighted(first, last); });
    }

    // The messages the system gives the list for a click: the mouse
    // activation first, which makes it the frame's active view with the
    // keyboard focus, then the button down and up.
    static void PostSelectionBarClick(int row, WPARAM keys)
    {
        HWND list = CommandList();
        const RECT rect = CommandRowRect(row);
        const LPARAM at = MAKELPARAM(rect.left + kSelectionBarX, rect.top + kRowMiddle);
        Send(list, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(MainWindow()),
             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        ::PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        ::PostMessageA(list, WM_LBUTTONUP, keys, at);
    }

    // The command list has taken a click on the row: its caret is there and
    // the button is up again (the list gives up the mouse on the release).
    static bool ClickTaken(int row)
    {
        HWND list = CommandList();
        return ::SendMessageA(list, LB_GETCARETINDEX, 0, 0) == row && CaptureOf(list) != list;
    }

    // Ctrl+C into the program, and the clipboard's text once it came. The
    // wait never opens the clipboard: a copy that found it open would fail.
    static std::string CopyToClipboard()
    {
        ClearClipboard();
        TapChord('C', {VK_CONTROL});
        if (!Wait([] { return ::IsClipboardFormatAvailable(CF_TEXT) != FALSE; }))
            return {};
        return quivane::test::ClipboardText();
    }

    static void ClearClipboard()
    {
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }

    // Types a text into a cell: a click on it (a second click opens the
    // editor on a current cell; typing opens it on the text typed), Enter.
    static bool TypeIntoCell(int row, int x, const std::string& text)
    {
        ClickCommandRow(row, x);
        if (Editing())
            quivane::test::TapKey(VK_ESCAPE);
        TypeWhilePaused(text);
        if (!WaitEditing(true))
            return false;
        quivane::test::TapKey(VK_RETURN);
        return WaitEditing(false);
    }

    // Adds a top-level task the way a user does: a click on the tree's add
    // item, the name typed, Enter.
    static void AddTaskWithAddItem(const std::string& name)
    {
        const auto items = Program().TreeItems(TaskTree());
        const TreeItem* add = FindItem(items, "Click to add a task");
        ASSERT_NE(add, nullptr) << "the tree has no add item";
        const RECT rect = Program().TreeItemRect(TaskTree(), add->handle);
        quivane::test::ClickAt(TaskTree(),
                               POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        ASSERT_TRUE(Wait([] { return VisibleDescendant(TaskTree(), "Edit") != nullptr; }))
            << "the add item's label does not open";
        TypeWhilePaused(name);
        quivane::test::TapKey(VK_RETURN);
        ASSERT_TRUE(Wait([&] { return FindItem(Program().TreeItems(TaskTree()), name); }))
            << name << " was not added";
    }

    // Clicks the button of a command on the toolbar of that caption.
    static bool ClickToolbarButton(const std::string& caption, UINT command)
    {
        for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32")) {
            if (WindowText(bar) != caption || !::IsWindowVisible(bar))
                continue;
            const LRESULT index = ::SendMessageA(bar, TB_COMMANDTOINDEX, command, 0);
            if (index < 0)
                return false;
            RECT rect = {};
            Program().SendWithStruct(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), &rect,
                                     sizeof rect);
            quivane::test::ClickAt(
                bar, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
            return true;
        }
        return false;
    }

    static bool HasOutputLine(const std::function<bool(const std::string&)>& match)
    {
        for (const std::string& line : OutputLines())
            if (match(line))
                return true;
        return false;
    }

    static std::string EditorText() { return ControlText(CellEditor()); }

    // The active show is marked changed: the main toolbar's Save is enabled,
    // once the bar is brought up to date as the program's idle time does. A
    // save has ended when it is not; a test that looked into the file
    // meanwhile would be a reader the save has to wait for.
    static bool SaveEnabled()
    {
        for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32")) {
            if (!::IsWindowVisible(bar) || Send(bar, TB_COMMANDTOINDEX, kSaveCommandId, 0) < 0)
                continue;
            Send(bar, kIdleUpdateBarMessage, TRUE, 0);
            return Send(bar, TB_ISBUTTONENABLED, kSaveCommandId, 0) != 0;
        }
        return false;
    }

    // A dialog of the program whose caption or message holds the text.
    static HWND WaitDialog(const std::string& containing)
    {
        HWND found = nullptr;
        Wait([&] {
            found = Program().TopWindow("#32770", containing);
            return found != nullptr;
        });
        return found;
    }

    // Presses a dialog's button: the click is posted to the button, which
    // takes it wherever the dialog has moved to meanwhile.
    static void PressButton(HWND dialog, int id)
    {
        ::PostMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    }

    // The text of a message box, which it answers with OK.
    static std::string AnswerMessageBox(const std::string& containing, int button = IDOK)
    {
        HWND box = WaitDialog(containing);
        if (box == nullptr)
            return {};
        const std::string text = ControlText(::GetDlgItem(box, 0xFFFF));
        PressButton(box, button);
        Wait([box] { return !::IsWindow(box); });
        return text;
    }

    // The pixels the screen shows in a part of a window's client area, row by row.
    static std::vector<RGBQUAD> ScreenPixels(HWND hwnd, RECT part)
    {
        ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&part), 2);
        return quivane::test::ScreenPixels(part);
    }

    // The dark pixels (text) the screen shows in a part of a window's client area.
    static int DarkPixels(HWND hwnd, RECT part)
    {
        constexpr int kDark = 80;
        const auto pixels = ScreenPixels(hwnd, part);
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](const RGBQUAD& p) {
            return p.rgbRed < kDark && p.rgbGreen < kDark && p.rgbBlue < kDark;
        }));
    }

    // Text in the first row's time cell: the commands are shown.
    static bool FirstRowShown()
    {
        const RECT row = CommandRowRect(0);
        return DarkPixels(CommandList(),
                          RECT{row.left + 69, row.top + 8, row.left + 150, row.top + 22}) > 0;
    }

    static void ClickCommandViewTab(HWND tabs) { ClickViewTab(tabs, 0); }

    // A click on a tab of the active show's view tabs (0 Command View, 1
    // Timeline View).
    static void ClickViewTab(HWND tabs, int index)
    {
        RECT tab = {};
        Program().SendWithStruct(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), &tab,
                                 sizeof tab);
        quivane::test::ClickAt(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    }

    // The Timeline View page while it is the page shown: the tab control's
    // visible page once its Timeline View tab is the current one (the
    // control hides the page it leaves before it shows the next). Its window
    // class is the show frame's, so it is known by its place, never by its
    // class alone.
    static HWND TimelinePage()
    {
        HWND tabs = TimelineTabs();
        if (tabs == nullptr || Send(tabs, TCM_GETCURSEL, 0, 0) != kTimelineTab)
            return nullptr;
        for (HWND page = ::GetWindow(tabs, GW_CHILD); page != nullptr;
             page = ::GetWindow(page, GW_HWNDNEXT))
            if (::IsWindowVisible(page) && ClassName(page) != UPDOWN_CLASSA)
                return page;
        return nullptr;
    }

    // The active show's tabs of its Command View and Timeline View pages.
    static HWND TimelineTabs()
    {
        for (HWND each : Descendants(ShowFrame(), "SysTabControl32"))
            if (::IsWindowVisible(each) && Program().TabText(each, 1) == "Timeline View")
                return each;
        return nullptr;
    }

    static bool HasLogLine(const std::string& part)
    {
        for (const std::string& line : LogLines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    static bool WaitLogLine(const std::string& part, DWORD timeoutMs = kWaitMs)
    {
        return Wait([&] { return HasLogLine(part); }, timeoutMs);
    }

    static std::string LogText() { return ::testing::PrintToString(LogLines()); }

    // The keyboard focus of the program's UI thread.
    static HWND FocusOf(HWND window)
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        if (window == nullptr ||
            !::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info))
            return nullptr;
        return info.hwndFocus;
    }

    static bool FocusIn(HWND hwnd) { return hwnd != nullptr && FocusOf(MainWindow()) == hwnd; }

    // A toolbar of the main window by its caption ("Main", "Build").
    static HWND Toolbar(const std::string& caption)
    {
        for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32"))
            if (::IsWindowVisible(bar) && WindowText(bar) == caption)
                return bar;
        return nullptr;
    }

    // The bars brought up to date as the program's idle time does.
    static void UpdateBars()
    {
        for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32"))
            Send(bar, kIdleUpdateBarMessage, TRUE, 0);
    }

    // Connect from the Build toolbar, answered with a password; returns once
    // the server's welcome is in the Log.
    static void ConnectAndLogIn()
    {
        ASSERT_TRUE(ClickToolbarButton("Build", kConnectCommandId)) << "no Connect button";
        HWND login = WaitDialog("Connecting to HVX at 127.0.0.1");
        ASSERT_NE(login, nullptr) << "Connect asks for no login";
        SetControlText(::GetDlgItem(login, kLoginPasswordFieldId), "secret");
        PressButton(login, IDOK);
        ASSERT_TRUE(WaitLogLine("HVX - Logged in as Administrator")) << LogText();
    }

    // The Synchronize button no longer reads Cancel: no synchronize of the
    // show is pending and no upload runs, so a click starts the next one.
    static bool SynchronizeEnded()
    {
        UpdateBars();
        return Program().TextByPointer(Toolbar("Build"), TB_GETBUTTONTEXTA,
                                       kSynchronizeCommandId) == kSynchronizeButtonCaption;
    }

    // The bar holding a control floated as a user floats it: a double click
    // on the bar's caption strip (drawn around its client area, but taken as
    // client clicks). False when the control has no bar.
    static bool FloatBar(HWND control)
    {
        HWND bar = control != nullptr ? ::GetParent(control) : nullptr;
        if (bar == nullptr)
            return false;
        RECT controlRect = {};
        ::GetWindowRect(control, &controlRect);
        RECT barRect = {};
        ::GetWindowRect(bar, &barRect);
        // Beside the control (a bar docked at the bottom has it at its left)
        // or above it, whichever is wider; halfway along, clear of its buttons.
        POINT strip = controlRect.left - barRect.left >= controlRect.top - barRect.top
                          ? POINT{(barRect.left + controlRect.left) / 2,
                                  (controlRect.top + controlRect.bottom) / 2}
                          : POINT{(controlRect.left + controlRect.right) / 2,
                                  (barRect.top + controlRect.top) / 2};
        ::ScreenToClient(bar, &strip);
        quivane::test::DoubleClickAt(bar, strip);
        return true;
    }

    // The floating frame holding a control of the active show: a top-level
    // window of the program other than the main window.
    static HWND FloatingFrameOf(int controlId)
    {
        for (HWND top : Program().TopWindows())
            if (top != MainWindow() && DescendantById(top, controlId) != nullptr)
                return top;
        return nullptr;
    }

    // The show's bar holding a control, floated as a user floats it (a
    // double-click on its caption strip), its frame then put at a place of
    // the screen over the main window.
    static HWND FloatBarTo(int controlId, POINT place)
    {
        HWND control = DescendantById(ShowFrame(), controlId);
        if (control == nullptr || !FloatBar(control))
            return nullptr;
        HWND frame = nullptr;
        if (!Wait([&] { return (frame = FloatingFrameOf(controlId)) != nullptr; }))
            return nullptr;
        ::SetWindowPos(frame, nullptr, place.x, place.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return Wait([frame, place] { return WindowRect(frame).left == place.x; }) ? frame : nullptr;
    }

    static RECT WindowRect(HWND window)
    {
        RECT rect = {};
        ::GetWindowRect(window, &rect);
        return rect;
    }

    // The window that holds the mouse capture in the program's UI thread.
    static HWND CaptureOf(HWND window)
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
        return info.hwndCapture;
    }

    // Presses on one point of the tree, moves to the other in steps and
    // releases there once the tree has taken the drag (holds the mouse). The
    // press and the release carry their points, so a late move of the
    // program's own cannot put them elsewhere.
    static bool DragTreeItem(POINT from, POINT to)
    {
        constexpr int kSteps = 8;
        HWND tree = TaskTree();
        ::ClientToScreen(tree, &from);
        ::ClientToScreen(tree, &to);
        quivane::test::MoveMouseTo(from);
        quivane::test::SendMouseAt(from, MOUSEEVENTF_LEFTDOWN);
        for (int step = 1; step <= kSteps; ++step)
            quivane::test::MoveMouseTo(POINT{from.x + (to.x - from.x) * step / kSteps,
                                             from.y + (to.y - from.y) * step / kSteps});
        const bool dragging = Wait([tree] { return CaptureOf(tree) == tree; });
        // One more move over the target, now that the drag follows the pointer.
        quivane::test::MoveMouseTo(POINT{to.x + 1, to.y});
        quivane::test::MoveMouseTo(to);
        quivane::test::SendMouseAt(to, MOUSEEVENTF_LEFTUP);
        return dragging;
    }

    // Types a path into a file dialog's name field and presses its OK button.
    static void EnterFileName(HWND dialog, const std::string& path)
    {
        constexpr int kFileNameCombo = 0x47C;
        constexpr int kFileNameEdit = 0x480;
        for (int id : {kFileNameCombo, kFileNameEdit})
            if (HWND field = ::GetDlgItem(dialog, id))
                SetControlText(field, path.c_str());
        PressButton(dialog, IDOK);
    }

    static void SetControlText(HWND control, const char* text)
    {
        ::SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }

    static constexpr int kCellEditorId = 101;
    static constexpr int kTimelineTab = 1;
    static constexpr UINT kHeldProbeMs = 200;
    static constexpr int kRowMiddle = 15;
    static constexpr int kSelectionBarX = 47;
    static constexpr int kTimeCellX = 100;
    static constexpr int kCommandCellX = 200;
    static constexpr int kCollapseBoxX = 34;

    static inline RemoteProgram* s_program = nullptr;

    // Clicks a point given on the screen, if there is one.
    static bool ClickScreenPoint(HWND window, std::optional<POINT> point)
    {
        if (!point)
            return false;
        POINT client = *point;
        ::ScreenToClient(window, &client);
        quivane::test::ClickAt(window, client);
        return true;
    }

    // The menu bar: the visible toolbar of the main window that holds the
    // File menu's button.
    static HWND MenuBar()
    {
        for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32"))
            if (::IsWindowVisible(bar) && WindowText(bar).find("Menu") != std::string::npos)
                return bar;
        return nullptr;
    }

    static bool ShowMaximized()
    {
        return (::GetWindowLongA(ShowFrame(), GWL_STYLE) & WS_MAXIMIZE) != 0;
    }

    // The point of one of the menu bar's MDI buttons (0 the close button,
    // 1 the restore button), drawn in the bar's frame at its right end.
    static POINT MenuBarButton(HWND bar, int index)
    {
        constexpr int kButtonSize = 18;
        RECT rect = {};
        ::GetWindowRect(bar, &rect);
        return POINT{rect.right - 12 - index * kButtonSize, (rect.top + rect.bottom) / 2};
    }

    // Clicks a menu bar button, the pointer coming from the bar's middle as
    // a user's does: a click where the pointer already rests brings the bar
    // no move onto the button.
    static bool ClickMenuBarButton(int index)
    {
        HWND bar = MenuBar();
        if (bar == nullptr)
            return false;
        RECT rect = {};
        ::GetWindowRect(bar, &rect);
        quivane::test::MoveMouseTo(
            POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        return ClickScreenPoint(bar, MenuBarButton(bar, index));
    }

    // The show as it opens (maximized), or restored with the menu bar's
    // restore button.
    static bool SetMaximized(bool maximized)
    {
        if (ShowMaximized() != maximized && (maximized || !ClickMenuBarButton(1)))
            return false;
        return Wait([maximized] { return ShowMaximized() == maximized; });
    }
};

} // namespace quivane::e2e
