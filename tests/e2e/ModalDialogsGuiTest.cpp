// The windows that can be up over the editor (the box File | Print shows
// without a printer, a box of the program, Save As, Options, a box of the
// Find dialog) against what a user does under them: a click on the main
// window, a click on a floating bar, Ctrl+F4, Ctrl+F6, and a close that
// reached the windows behind it (Alt+F4 typed as it came up, a queued close
// or exit). The dialog keeps the activation and the keys, nothing under it
// acts, no show closes and the program runs on; Esc then
// closes it and the window it was opened from is active again. Then a task
// name refused on Ctrl+F6: the refusal comes once and the switch stops.
#include "tests/e2e/ProgramOnShow.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quivane::e2e {
namespace {

namespace gui = quivane::test;

constexpr UINT kFileNewCommand = 0xE100;
constexpr UINT kFilePrintCommand = 0xE107;
constexpr UINT kFileSaveAsCommand = 0xE104;
constexpr UINT kToolsOptionsCommand = 32803;
constexpr int kFindTextFieldId = 0x480;
constexpr UINT kAppExitCommand = 0xE141;
constexpr UINT kFileCloseCommand = 0xE102;
// A key message's data for F4 pressed with Alt held: one press, its scan code.
constexpr LPARAM kAltF4KeyData = 1 | (0x3E << 16) | (KF_ALTDOWN << 16);
// How long a user's action under a dialog is given to show an effect.
constexpr DWORD kEffectMs = 1500;

std::string ShowPath()
{
    return TestFolder("QuivaneModalDialogs") + "modal.qvs";
}

// The program's active window, as its UI thread has it.
HWND ActiveOf(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (window == nullptr ||
        !::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info))
        return nullptr;
    return info.hwndActive;
}

class ModalDialogs : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShowFile(
            ShowPath(), "<Tasks>\r\n" + TaskWithCommand("Intro", "00:00:01:00", "ON DIGOUTPUT:1") +
                            TaskWithoutCommands("Finale") + "</Tasks>\r\n"));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
        // A second show, for Ctrl+F6 to go to.
        HWND first = ShowFrame();
        ::PostMessageA(MainWindow(), WM_COMMAND, kFileNewCommand, 0);
        ASSERT_TRUE(Wait([first] { return ShowCount() == 2 && ShowFrame() != first; }));
        // Back on the show with tasks, its Log bar floating over the main
        // window's lower right, clear of the tree and of the dialogs.
        ::PostMessageA(MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first), 0);
        ASSERT_TRUE(Wait([first] { return ShowFrame() == first; }));
        ASSERT_TRUE(ClickTreeItem("Intro"));
        ASSERT_TRUE(FloatBar(DescendantById(ShowFrame(), kLogListId)));
        ASSERT_TRUE(Wait([] { return FloatingFrame() != nullptr; })) << "the Log bar did not float";
        RECT main = {};
        ::GetWindowRect(MainWindow(), &main);
        ::SetWindowPos(FloatingFrame(), nullptr, main.right - 320, main.bottom - 220, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(ClickTreeItem("Intro"));
        ASSERT_TRUE(Wait([] { return ActiveOf(MainWindow()) == MainWindow(); }));
    }

    static int ShowCount()
    {
        HWND client = MdiClient();
        int count = 0;
        for (HWND child = ::GetWindow(client, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            count += ::IsWindowVisible(child) ? 1 : 0;
        return count;
    }

    // The floating frame of the active show's Log bar.
    static HWND FloatingFrame()
    {
        for (HWND top : Program().TopWindows())
            if (top != MainWindow() && DescendantById(top, kLogListId) != nullptr)
                return top;
        return nullptr;
    }

    // The program's active window once it is a dialog that was not up before.
    static HWND NewDialog(const std::vector<HWND>& before)
    {
        HWND found = nullptr;
        const bool up = Wait([&] {
            const std::vector<HWND> dialogs = Program().Dialogs();
            found = ActiveOf(MainWindow());
            return std::find(dialogs.begin(), dialogs.end(), found) != dialogs.end() &&
                   std::find(before.begin(), before.end(), found) == before.end();
        });
        return up ? found : nullptr;
    }

    // A command of the main window, and the dialog it brings.
    static std::function<HWND()> Command(UINT command)
    {
        return [command] {
            const std::vector<HWND> before = Program().Dialogs();
            ::PostMessageA(MainWindow(), WM_COMMAND, command, 0);
            return NewDialog(before);
        };
    }

    static std::string SelectedTask()
    {
        for (const TreeItem& item : Program().TreeItems(TaskTree()))
            if ((item.state & TVIS_SELECTED) != 0)
                return item.text;
        return {};
    }

    static POINT TreeItemCentre(const std::string& text)
    {
        const std::vector<TreeItem> items = Program().TreeItems(TaskTree());
        const TreeItem* item = FindItem(items, text);
        RECT rect = item != nullptr ? Program().TreeItemRect(TaskTree(), item->handle) : RECT{};
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    static void ExpectARefusedNameStopsCtrlF6();
    static void ExpectAMinimizedShowsBarsHidden();
};

// A user's action under the dialog.
struct Action
{
    const char* name;
    std::function<void()> act;
};

// A window that can be up over the editor: how it comes (the dialog it
// brings up active), and the window that is active again once it closes.
struct DialogCase
{
    const char* name;
    std::function<HWND()> open;
    std::function<HWND()> openedFrom;
};

TEST_F(ModalDialogs, TheDialogOrBoxKeepsTheKeysAndNothingUnderItActs)
{
    HWND findDialog = nullptr;
    const auto mainWindow = [] { return MainWindow(); };
    const DialogCase cases[] = {
        // Without a printer, File | Print shows the system's box that says so
        // instead of the Print dialog.
        {"the Print command's box", Command(kFilePrintCommand), mainWindow},
        {"the help file's box (F1)",
         [] {
             const std::vector<HWND> before = Program().Dialogs();
             TapChord(VK_F1, {});
             return NewDialog(before);
         },
         mainWindow},
        {"Save As", Command(kFileSaveAsCommand), mainWindow},
        {"Options", Command(kToolsOptionsCommand), mainWindow},
        {"the Find dialog's box",
         [&findDialog] {
             TapChord('F', {VK_CONTROL});
             findDialog = WaitDialog("Find");
             const std::vector<HWND> before = Program().Dialogs();
             SetControlText(::GetDlgItem(findDialog, kFindTextFieldId), "nowhere to be found");
             PressButton(findDialog, IDOK);
             return NewDialog(before);
         },
         [&findDialog] { return findDialog; }},
    };
    const Action actions[] = {
        {"a click on the main window", [] { gui::ClickAt(TaskTree(), TreeItemCentre("Finale")); }},
        {"a click on the floating bar",
         [] {
             HWND list = DescendantById(FloatingFrame(), kLogListId);
             RECT client = {};
             ::GetClientRect(list, &client);
             gui::ClickAt(list, POINT{client.right / 2, client.bottom / 2});
         }},
        {"Ctrl+F4", [] { TapChord(VK_F4, {VK_CONTROL}); }},
        {"Ctrl+F6", [] { TapChord(VK_F6, {VK_CONTROL}); }},
        // Alt+F4 typed while the dialog was coming up: the key waits in the
        // queue for the window that had the focus before, behind the dialog.
        {"Alt+F4 queued for the task tree",
         [] { ::PostMessageA(TaskTree(), WM_SYSKEYDOWN, VK_F4, kAltF4KeyData); }},
        {"the system's close queued for the main window",
         [] { ::PostMessageA(MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"a close queued for the main window",
         [] { ::PostMessageA(MainWindow(), WM_CLOSE, 0, 0); }},
        {"a close queued for the show's window", [] { ::PostMessageA(ShowFrame(), WM_CLOSE, 0, 0); }},
        {"File | Close queued", [] { ::PostMessageA(MainWindow(), WM_COMMAND, kFileCloseCommand, 0); }},
        {"File | Exit queued", [] { ::PostMessageA(MainWindow(), WM_COMMAND, kAppExitCommand, 0); }},
    };
    HWND show = ShowFrame();
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dialog = c.open();
        ASSERT_NE(nullptr, dialog) << "the dialog did not come up active";
        const std::string caption = WindowText(dialog);
        for (const Action& action : actions) {
            SCOPED_TRACE(action.name);
            action.act();
            EXPECT_FALSE(Wait(
                [&] {
                    return !Program().Running() || ActiveOf(MainWindow()) != dialog ||
                           ShowCount() != 2 ||
                           ShowFrame() != show || SelectedTask() != "Intro";
                },
                kEffectMs))
                << "under \"" << caption << "\": active " << WindowText(ActiveOf(MainWindow()))
                << ", shows " << ShowCount() << ", selected " << SelectedTask();
            // A window the action brought forward is put back, so that the
            // next action starts under the dialog again.
            if (::IsWindow(dialog) && ActiveOf(MainWindow()) != dialog)
                ::SetForegroundWindow(dialog);
            ASSERT_TRUE(Program().Running()) << "the program ended";
            ASSERT_TRUE(::IsWindow(dialog)) << "the dialog went";
        }
        // The keys are the dialog's: Esc closes it, and the window it was
        // opened from is active again.
        TapChord(VK_ESCAPE, {});
        EXPECT_TRUE(Wait([dialog] { return !::IsWindowVisible(dialog); }))
            << "Esc did not reach \"" << caption << "\"";
        HWND from = c.openedFrom();
        EXPECT_TRUE(Wait([from] { return ActiveOf(MainWindow()) == from; }))
            << "after \"" << caption << "\" closed the active window is \""
            << WindowText(ActiveOf(MainWindow())) << "\"";
        if (findDialog != nullptr) {
            TapChord(VK_ESCAPE, {});
            Wait([&findDialog] { return !::IsWindowVisible(findDialog); });
            findDialog = nullptr;
        }
        ASSERT_TRUE(::IsWindow(show)) << "the show closed";
        ASSERT_TRUE(ClickTreeItem("Intro"));
        ASSERT_TRUE(Wait([] { return SelectedTask() == "Intro"; }));
    }
    SCOPED_TRACE("a refused name and Ctrl+F6");
    ExpectARefusedNameStopsCtrlF6();
    SCOPED_TRACE("a show minimized with a floating bar");
    ExpectAMinimizedShowsBarsHidden();
}

// A task name that cannot be stored, typed and left open, then Ctrl+F6: the
// refusal comes once, before the switch, and the show stays active with the
// name's editor open for correction; given up with Esc, the next Ctrl+F6
// switches without a word.
void ModalDialogs::ExpectARefusedNameStopsCtrlF6()
{
    HWND show = ShowFrame();
    const auto editing = [] { return Send(TaskTree(), TVM_GETEDITCONTROL, 0, 0) != 0; };
    TapChord(VK_SPACE, {});
    ASSERT_TRUE(Wait(editing)) << "Space opened no name editor";
    TypeWhilePaused("O\"u't");
    const std::vector<HWND> before = Program().Dialogs();
    TapChord(VK_F6, {VK_CONTROL});
    HWND box = NewDialog(before);
    ASSERT_NE(nullptr, box) << "the name was not refused";
    EXPECT_EQ(show, ShowFrame()) << "the switch went on under the refusal";
    TapChord(VK_RETURN, {});
    ASSERT_TRUE(Wait([box] { return !::IsWindow(box); }));
    EXPECT_TRUE(Wait(editing)) << "the name's editor is not open for correction";
    EXPECT_EQ(show, ShowFrame()) << "the show left has the refused name";
    EXPECT_FALSE(Wait([&before] { return Program().Dialogs().size() > before.size(); }, kEffectMs))
        << "the refusal came again";
    TapChord(VK_ESCAPE, {});
    ASSERT_TRUE(Wait([&] { return !editing(); }));
    TapChord(VK_F6, {VK_CONTROL});
    EXPECT_TRUE(Wait([show] { return ShowFrame() != show; })) << "Ctrl+F6 did not switch";
    EXPECT_FALSE(Wait([&before] { return Program().Dialogs().size() > before.size(); }, kEffectMs))
        << "a box came with the switch";
}

// The show with the floating bar minimized, as its minimize button does: its
// bar goes with it, and stays hidden when Ctrl+F6 comes back to the icon.
void ModalDialogs::ExpectAMinimizedShowsBarsHidden()
{
    TapChord(VK_F6, {VK_CONTROL});
    ASSERT_TRUE(Wait([] { return FloatingFrame() != nullptr; })) << "the show's bar is not back";
    HWND show = ShowFrame();
    ::PostMessageA(show, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(Wait([show] { return ::IsIconic(show) != FALSE; }));
    EXPECT_TRUE(Wait([] { return FloatingFrame() == nullptr; }))
        << "the minimized show's bar floats on";
    for (int step = 0; step < 2; ++step) {
        TapChord(VK_F6, {VK_CONTROL});
        EXPECT_FALSE(Wait([] { return FloatingFrame() != nullptr; }, kEffectMs))
            << "the minimized show's bar floats over the show after Ctrl+F6 " << step + 1;
    }
}

} // namespace
} // namespace quivane::e2e
