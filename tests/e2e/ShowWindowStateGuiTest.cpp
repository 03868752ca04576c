// The show's window state as a user changes it in the real quivane.exe with
// the keyboard and the mouse: Ctrl+F6 and Ctrl+Shift+F6 keep a maximized
// show maximized, with one show open and with two; Alt+- and the show's icon
// on the menu bar open the show's system menu, whose items follow the show's
// state and act on the show, not on the main window.
#include "tests/e2e/ProgramOnShow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

std::string Folder()
{
    return TestFolder("QuivaneShowWindowState");
}

class ShowWindowState : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        for (const std::string& path : {FirstPath(), SecondPath()})
            ASSERT_NO_FATAL_FAILURE(
                WriteShowFile(path, "<Tasks>\r\n" + TaskWithoutCommands("Intro") + "</Tasks>\r\n"));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(FirstPath()));
        ASSERT_TRUE(SetMaximized(true)) << "the show did not open maximized";
    }

    void TearDown() override
    {
        if (HasFailure())
            gui::SaveWindowScreenshot(nullptr, gui::ScreenshotFolder() + "/show-window-state.bmp");
        ProgramOnShow::TearDown();
    }

    static std::string FirstPath() { return Folder() + "first.qvs"; }
    static std::string SecondPath() { return Folder() + "second.qvs"; }

    static HWND OpenMenu() { return Program().TopWindow("#32768"); }

    // The system menu opened with Alt+-: it shows once every key sent
    // before it has been taken.
    static bool OpenSystemMenuWithKeys()
    {
        TapChord(VK_OEM_MINUS, {VK_MENU});
        return Wait([] { return OpenMenu() != nullptr; });
    }

    // The show's icon at the start of the menu bar, clicked. Each click lands
    // at the other side of the icon's middle, further from the last than a
    // double click reaches: a double click on the icon closes the show.
    static bool OpenSystemMenuWithIcon()
    {
        constexpr int kIconHalf = 9;
        constexpr int kClickSpread = 4;
        static int side = 1;
        side = -side;
        HWND bar = MenuBar();
        if (bar == nullptr)
            return false;
        RECT window = {};
        ::GetWindowRect(bar, &window);
        POINT client = {0, 0};
        ::ClientToScreen(bar, &client);
        // The pointer comes from the bar's middle, as a user's does.
        gui::MoveMouseTo(POINT{(window.left + window.right) / 2, (window.top + window.bottom) / 2});
        ClickScreenPoint(bar, POINT{client.x - kIconHalf + side * kClickSpread,
                                    (window.top + window.bottom) / 2});
        return Wait([] { return OpenMenu() != nullptr; });
    }

    // Keys typed into the open menu, and the menu closed.
    static bool TypeInMenu(std::initializer_list<WORD> keys)
    {
        for (WORD key : keys)
            gui::TapKey(key);
        return Wait([] { return OpenMenu() == nullptr; });
    }

    static bool MainMaximized() { return ::IsZoomed(MainWindow()) != FALSE; }

    void OpenSecondShow()
    {
        ::PostMessageA(MainWindow(), WM_COMMAND, kFileOpenCommand, 0);
        HWND dialog = WaitDialog("Open");
        ASSERT_NE(dialog, nullptr) << "File | Open shows no dialog";
        EnterFileName(dialog, SecondPath());
        ASSERT_TRUE(Wait([] {
            return WindowText(ShowFrame()).find("second") != std::string::npos;
        })) << "the second show did not open";
    }

    static constexpr UINT kFileOpenCommand = 57601;
};

// Each key, with one show and then with two: the active show stays (or the
// next one comes up) maximized. The system menu opened with Alt+- after the
// key shows that the program has taken the key.
TEST_F(ShowWindowState, NextShowKeysKeepAMaximizedShowMaximized)
{
    struct Key
    {
        const char* name;
        std::initializer_list<WORD> modifiers;
    } keys[] = {{"Ctrl+F6", {VK_CONTROL}}, {"Ctrl+Shift+F6", {VK_CONTROL, VK_SHIFT}}};
    for (int shows = 1; shows <= 2; ++shows) {
        if (shows == 2) {
            ASSERT_NO_FATAL_FAILURE(OpenSecondShow());
        }
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(key.name) + " with " + std::to_string(shows) + " shows");
            HWND before = ShowFrame();
            TapChord(VK_F6, key.modifiers);
            if (shows == 2) {
                EXPECT_TRUE(Wait([before] { return ShowFrame() != before; }))
                    << "the next show did not come up";
            }
            ASSERT_TRUE(OpenSystemMenuWithKeys()) << "Alt+- opened no menu";
            ASSERT_TRUE(TypeInMenu({VK_ESCAPE}));
            EXPECT_TRUE(ShowMaximized()) << "the show is no longer maximized";
            EXPECT_EQ(shows == 1, ShowFrame() == before);
        }
    }
}

// The menu opened from the icon and with Alt+- on a maximized show: its
// Maximize is grey (its letter leaves the main window as it was) and its
// Restore restores the show; Alt+- on the restored show opens the show's
// own menu, whose Maximize maximizes it again.
TEST_F(ShowWindowState, TheSystemMenuFollowsAndActsOnTheShow)
{
    struct Route
    {
        const char* name;
        std::function<bool()> open;
    } routes[] = {{"the show's icon", OpenSystemMenuWithIcon}, {"Alt+-", OpenSystemMenuWithKeys}};
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        ASSERT_TRUE(route.open()) << "no menu opened";
        // A grey Maximize leaves the menu open for the Esc.
        ASSERT_TRUE(TypeInMenu({'X', VK_ESCAPE}));
        // The menu opens again once the program has taken those keys.
        ASSERT_TRUE(route.open()) << "no menu opened the second time";
        EXPECT_FALSE(MainMaximized()) << "Maximize acted on the main window";
        EXPECT_TRUE(ShowMaximized()) << "the show is no longer maximized";
        if (MainMaximized() || !ShowMaximized())
            return;
        ASSERT_TRUE(TypeInMenu({'R'})) << "Restore left the menu open";
        ASSERT_TRUE(Wait([] { return !ShowMaximized(); })) << "Restore did not restore the show";
        ASSERT_TRUE(OpenSystemMenuWithKeys()) << "Alt+- opened no menu on the restored show";
        ASSERT_TRUE(TypeInMenu({'X'}));
        EXPECT_TRUE(Wait([] { return ShowMaximized(); })) << "Maximize did not maximize the show";
        EXPECT_FALSE(MainMaximized()) << "Maximize acted on the main window";
    }
}

} // namespace
