// The keys the frame's keyboard hook hands to the bar (Alt alone, Alt+F4,
// the arrows and Escape with and without popups), the popups opened, chained
// and closed by real keys and mouse input, and the menu-loop messages the
// frame receives meanwhile.
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/toolkit/menubar/MenuBarTestSupport.h"

namespace {

// These are lParam values of key messages. The low word is the repeat count, here 1. Bit 30 says
// the key was already down, and bit 31 says it is being released. A first press therefore has
// neither bit, an auto-repeat has bit 30 alone (0x40000001), and a release has both (0xC0000001).
constexpr LPARAM kDown = 0x00000001;
constexpr LPARAM kRepeat = 0x40000001;
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001);

// Holds keys down in the thread's key state for as long as it lives.
class CHeldKeys
{
public:
    // The old state is saved first, then a copy is changed, so the destructor can put back exactly
    // what was there. SetKeyboardState reaches only the calling thread's table: code that asks
    // GetKeyState sees the key held, while no key event is produced.
    explicit CHeldKeys(std::initializer_list<BYTE> keys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        std::copy(std::begin(m_saved), std::end(m_saved), state);
        // The high bit of a key's byte means down. It is or-ed in so that the toggle bit in the
        // low position survives.
        for (BYTE key : keys)
            state[key] |= 0x80;
        ::SetKeyboardState(state);
    }
    ~CHeldKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// The wParam of WM_MENUSELECT for a bar button that has a popup. The low word is then the button's
// index rather than a command id, and the high word holds the flags. SelectParam(0) is what the
// frame should get for the first button.
WPARAM SelectParam(int nIndex)
{
    return MAKEWPARAM(nIndex, MF_POPUP | MF_HILITE);
}

} // namespace

TEST_F(MenuBarTest, KeysWithoutPopupFollowTheHookTable)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    // The rows are one continuous story, not separate cases: each starts from the state the row
    // before it left. Right moves from button 0 to 1, Left goes back to 0, and the next Left wraps
    // to 4, the last of five. Reordering or removing a row changes what the later ones must
    // expect. Likewise, F4 pressed after "Alt down again" is why the following Alt release no
    // longer enters keyboard mode.
    struct Case
    {
        const char* pszName;
        WPARAM nKey;
        LPARAM lFlags;
        bool bAltHeld;
        BOOL bConsumed;
        BOOL bKeyboardMode;
        // Compared only in rows that expect keyboard mode. The -1 in the other rows is a filler.
        int nHot;
        std::vector<UINT> messages;
    } cases[] = {
        {"Alt down", VK_MENU, kDown, false, TRUE, FALSE, -1, {}},
        {"Alt repeat", VK_MENU, kRepeat, true, FALSE, FALSE, -1, {}},
        {"Alt up alone",
         VK_MENU,
         kUp,
         false,
         TRUE,
         TRUE,
         0,
         {WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT}},
        {"Right", VK_RIGHT, kDown, false, TRUE, TRUE, 1, {WM_MENUSELECT}},
        {"Right up", VK_RIGHT, kUp, false, FALSE, TRUE, 1, {}},
        {"Left", VK_LEFT, kDown, false, TRUE, TRUE, 0, {WM_MENUSELECT}},
        {"Left wraps", VK_LEFT, kDown, false, TRUE, TRUE, 4, {WM_MENUSELECT}},
        {"F10 passes", VK_F10, kDown, false, FALSE, TRUE, 4, {}},
        {"Escape", VK_ESCAPE, kDown, false, TRUE, FALSE, -1, {WM_EXITMENULOOP}},
        {"Plain key", 'X', kDown, false, FALSE, FALSE, -1, {}},
        {"Alt down again", VK_MENU, kDown, false, TRUE, FALSE, -1, {}},
        {"Alt+F4 not swallowed", VK_F4, kDown, true, FALSE, FALSE, -1, {}},
        {"Alt up after F4", VK_MENU, kUp, false, FALSE, FALSE, -1, {}},
        {"Alt+Q no mnemonic", 'Q', kDown, true, FALSE, FALSE, -1, {}},
    };
    // Drops what the frame recorded while it was being created. Otherwise the first row, which
    // expects no messages, would fail.
    TakeMessages();
    for (const Case& test : cases) {
        BOOL bConsumed = FALSE;
        {
            // The inner block ends before the checks, so the faked Alt is released as soon as the
            // hook has answered and cannot leak into the next row.
            CHeldKeys held(test.bAltHeld ? std::initializer_list<BYTE>{VK_MENU}
                                         : std::initializer_list<BYTE>{});
            // The hook's handler is called directly, without real input, so the result is known on
            // return and nothing has to be pumped.
            bConsumed = m_pFrame->HandleMenuBarKey(HC_ACTION, test.nKey, test.lFlags);
        }
        EXPECT_EQ(bConsumed, test.bConsumed) << test.pszName;
        EXPECT_EQ(Bar().IsInKeyboardMode(), test.bKeyboardMode) << test.pszName;
        if (test.bKeyboardMode) {
            EXPECT_EQ(Bar().GetHotItem(), test.nHot) << test.pszName;
        }
        // Only the message numbers are compared, in order. The parameters are checked in the next
        // test.
        std::vector<UINT> ids;
        for (const MenuMessage& record : TakeMessages())
            ids.push_back(record.message);
        EXPECT_EQ(ids, test.messages) << test.pszName;
    }
}

TEST_F(MenuBarTest, AltAloneSelectsTheFirstButtonAndEscapeLeaves)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    TakeMessages();
    // Remembered because keyboard mode moves the focus to the bar, and leaving it has to return
    // the focus to this same window.
    HWND hFocus = ::GetFocus();
    PressKey(VK_MENU);
    ASSERT_TRUE(PumpUntil([this] { return Bar().IsInKeyboardMode(); }));
    EXPECT_EQ(::GetFocus(), Bar().m_hWnd);
    const std::vector<MenuMessage> messages = TakeMessages();
    // An ASSERT, since the lines below index into the vector. The order is WM_ENTERMENULOOP,
    // WM_INITMENU, WM_MENUSELECT, so index 1 carries the menu handle in wParam and index 2 the
    // selected button with the menu in lParam.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].wParam, reinterpret_cast<WPARAM>(m_hMenu));
    EXPECT_EQ(messages[2].wParam, SelectParam(0));
    EXPECT_EQ(messages[2].lParam, reinterpret_cast<LPARAM>(m_hMenu));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([this] { return !Bar().IsInKeyboardMode(); }));
    EXPECT_EQ(::GetFocus(), hFocus);
    // The entry messages were taken above, so what is left here comes from leaving alone.
    EXPECT_EQ(m_pFrame->MessageIds(), std::vector<UINT>{WM_EXITMENULOOP});
}

TEST_F(MenuBarTest, ArrowsChainPopupsAndEscapeReturnsToKeyboardMode)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    HMENU hFile = ::GetSubMenu(m_hMenu, 0);
    HMENU hEdit = ::GetSubMenu(m_hMenu, 1);
    // Makes a condition that holds once exactly one popup is open, it is the wanted one, and the
    // bar marks the matching button. Asking for a size of 1 also proves that the previous popup
    // was closed before the next one counted, so popups do not pile up.
    auto openIs = [this](HMENU hPopup, int nActive) {
        return [this, hPopup, nActive] {
            const auto& open = m_pFrame->GetOpenPopups();
            return open.size() == 1 && open.back() == hPopup && Bar().GetActiveItem() == nActive;
        };
    };
    TakeMessages();
    // Each step waits for its state before its key is pressed, because the popup runs a modal loop
    // and a key sent too early would go to the wrong menu. The first Escape closes the popup but
    // stays in keyboard mode; only the second one leaves it.
    CScript script({
        {openIs(hFile, 0), [] { PressKey(VK_RIGHT); }},
        {openIs(hEdit, 1), [] { PressKey(VK_LEFT); }},
        {openIs(hFile, 0), [] { PressKey(VK_ESCAPE); }},
        {[this] { return !Bar().IsPopupOpen() && Bar().IsInKeyboardMode(); },
         [] { PressKey(VK_ESCAPE); }},
        {[this] { return !Bar().IsInKeyboardMode(); }, [] {}},
    });
    // Posted rather than sent, so that this call returns before the popup's modal loop begins and
    // Run is reached. wParam is the index of the button to open.
    Bar().PostMessage(WM_OXMENUBAR_TRACKPOPUP, 0);
    EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
    // Three popups and a spell of keyboard mode still make one menu session for the frame: one
    // entry, one exit, and the exit last.
    EXPECT_EQ(m_pFrame->Count(WM_ENTERMENULOOP), 1);
    EXPECT_EQ(m_pFrame->Count(WM_EXITMENULOOP), 1);
    EXPECT_EQ(m_pFrame->m_messages.back().message, WM_EXITMENULOOP);
    EXPECT_EQ(m_pFrame->Count(WM_COMMAND), 0);
    EXPECT_TRUE(m_pFrame->GetOpenPopups().empty());
}

TEST_F(MenuBarTest, RightOpensASubmenuAndLeftClosesOnlyTheSubmenu)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    HMENU hEdit = ::GetSubMenu(m_hMenu, 1);
    HMENU hMore = ::GetSubMenu(hEdit, 1);
    // A new popup has nothing selected, so the first Down takes item 0 and the second takes item
    // 1, the one holding the submenu. Selecting opens nothing, so the second step's condition is
    // the same as the first's.
    CScript script({
        {[this] { return m_pFrame->GetOpenPopups().size() == 1; },
         [] {
             PressKey(VK_DOWN);
             PressKey(VK_DOWN);
         }},
        {[this] { return m_pFrame->GetOpenPopups().size() == 1; }, [] { PressKey(VK_RIGHT); }},
        {[this, hMore] {
             return m_pFrame->GetOpenPopups().size() == 2 &&
                    m_pFrame->GetOpenPopups().back() == hMore;
         },
         [] { PressKey(VK_LEFT); }},
        {[this, hEdit] {
             // The parent popup must still be open and button 1 still active. If Left had gone to
             // the bar instead, the popup of button 0 would be open here.
             return m_pFrame->GetOpenPopups().size() == 1 &&
                    m_pFrame->GetOpenPopups().back() == hEdit && Bar().GetActiveItem() == 1;
         },
         [] { PressKey(VK_ESCAPE); }},
        {[this] { return !Bar().IsPopupOpen(); }, [] { PressKey(VK_ESCAPE); }},
        {[this] { return !Bar().IsInKeyboardMode(); }, [] {}},
    });
    Bar().PostMessage(WM_OXMENUBAR_TRACKPOPUP, 1);
    EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
}

TEST_F(MenuBarTest, AltAndAMnemonicOpenThatPopup)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    HMENU hWindow = ::GetSubMenu(m_hMenu, 4);
    CScript script({
        {[this, hWindow] {
             return !m_pFrame->GetOpenPopups().empty() &&
                    m_pFrame->GetOpenPopups().back() == hWindow;
         },
         [] { PressKey(VK_ESCAPE); }},
        {[this] { return Bar().IsInKeyboardMode(); }, [] { PressKey(VK_ESCAPE); }},
        {[this] { return !Bar().IsInKeyboardMode(); }, [] {}},
    });
    // W goes in while Alt is down, which makes it a mnemonic. Alt is released without waiting for
    // the popup, so that release must neither close the popup nor count as Alt alone.
    KeyDown(VK_MENU);
    PressKey('W');
    KeyUp(VK_MENU);
    EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
    // -1 means no button is hot. Leaving keyboard mode has to clear the highlight as well as the
    // mode.
    EXPECT_EQ(Bar().GetHotItem(), -1);
}

TEST_F(MenuBarTest, MovingTheMouseToAnotherButtonSwitchesAndItsOwnButtonCloses)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    HMENU hEdit = ::GetSubMenu(m_hMenu, 1);
    const CPoint ptEdit = ButtonCentre(1);
    // Moving is enough to switch while a popup is open. The click comes only after the popup of
    // button 1 is up, so it lands on the button that owns the open popup and has to close it.
    CScript script({
        {[this] { return Bar().GetActiveItem() == 0 && !m_pFrame->GetOpenPopups().empty(); },
         [ptEdit] { MoveMouse(ptEdit); }},
        {[this, hEdit] {
             return Bar().GetActiveItem() == 1 && !m_pFrame->GetOpenPopups().empty() &&
                    m_pFrame->GetOpenPopups().back() == hEdit;
         },
         [ptEdit] { ClickAt(ptEdit); }},
        {[this] { return !Bar().IsPopupOpen(); }, [] {}},
    });
    ClickAt(ButtonCentre(0));
    EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
    // The click that closed the popup does not open it again.
    const int nPopups = m_pFrame->Count(WM_INITMENUPOPUP);
    // With no popup open, moving over another button must not open anything. The wait below is
    // expected to run out, and the unchanged WM_INITMENUPOPUP count also rules out a popup that
    // opened and closed again between two checks.
    MoveMouse(ButtonCentre(2));
    EXPECT_FALSE(PumpUntil([this] { return Bar().IsPopupOpen(); }, 300));
    EXPECT_EQ(m_pFrame->Count(WM_INITMENUPOPUP), nPopups);
    EXPECT_EQ(m_pFrame->Count(WM_EXITMENULOOP), 1);
}

TEST_F(MenuBarTest, AnItemChosenInAPopupReachesTheFramesCommandHandler)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    HMENU hFile = ::GetSubMenu(m_hMenu, 0);
    // Passed to the scripts as their first condition, so the choice is made only once the popup is
    // really up.
    auto fileOpen = [this, hFile] {
        const auto& open = m_pFrame->GetOpenPopups();
        return open.size() == 1 && open.back() == hFile;
    };
    // "&Open" is the second item of "&File".
    auto clickOpen = [hFile] {
        // Looked up when the step runs, not beforehand: the item has a screen position only while
        // its popup is shown. A null window makes GetMenuItemRect find the popup's own window.
        RECT rect = {};
        ::GetMenuItemRect(nullptr, hFile, 1, &rect);
        ClickAt(CRect(rect).CenterPoint());
    };
    // From no selection, two Downs reach item 1 and Return chooses it.
    auto keysToOpen = [] {
        PressKey(VK_DOWN);
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    };
    struct Case
    {
        const char* pszName;
        bool bByMouse; // the popup opened by a click on its button, else by Alt+F
        std::function<void()> choose;
    } cases[] = {
        {"click, click", true, clickOpen},
        {"click, keys", true, keysToOpen},
        {"Alt+F, click", false, clickOpen},
        {"Alt+F, keys", false, keysToOpen},
    };
    // Plain popups, then popups the organizer wraps into bitmap menus.
    for (bool bWrapped : {false, true}) {
        // Declared outside the inner loop so that one organizer serves the four cases of a pass
        // and goes away at the end of it. In the first pass it stays null.
        std::unique_ptr<CWrappingOrganizer> pOrganizer;
        if (bWrapped)
            pOrganizer = std::make_unique<CWrappingOrganizer>(m_pFrame->m_hWnd);
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.pszName) + (bWrapped ? ", bitmap menu" : ""));
            // The records start empty for each case, as the checks below expect exactly one
            // command and one WM_EXITMENULOOP per case.
            m_pFrame->m_handled.clear();
            TakeMessages();
            CScript script(
                {{fileOpen, test.choose}, {[this] { return !Bar().IsPopupOpen(); }, [] {}}});
            if (test.bByMouse) {
                ClickAt(ButtonCentre(0));
            } else {
                KeyDown(VK_MENU);
                PressKey('F');
                KeyUp(VK_MENU);
            }
            EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
            // The popup closing and the command arriving are separate events, so the command is
            // waited for after the script has ended.
            EXPECT_TRUE(PumpUntil([this] { return !m_pFrame->m_handled.empty(); }));
            EXPECT_EQ(m_pFrame->m_handled, std::vector<UINT>{kCmdOpen});
            EXPECT_EQ(m_pFrame->Count(WM_EXITMENULOOP), 1);
            EXPECT_FALSE(Bar().IsInKeyboardMode());
            // The pointer goes back where it opens no popup.
            CRect rectClient;
            m_pFrame->GetClientRect(&rectClient);
            m_pFrame->ClientToScreen(&rectClient);
            MoveMouse(CPoint(rectClient.right - 20, rectClient.bottom - 20));
            Pump();
        }
        if (bWrapped) {
            // Without this the second pass could silently repeat the plain popups and still
            // succeed.
            EXPECT_GT(pOrganizer->Wrapped(), 0);
        }
    }
}

TEST_F(MenuBarTest, ThePopupFollowsTheFramesCommandUI)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    HMENU hFile = ::GetSubMenu(m_hMenu, 0);
    // Set before the popup opens, since the item's state is brought up to date on opening.
    m_pFrame->m_bOpenEnabled = FALSE;
    // Read from the menu itself, so it can be asked after the popup has closed: the item keeps the
    // state it was last given.
    auto openGrayed = [hFile] {
        return (::GetMenuState(hFile, kCmdOpen, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    // A click on the grayed item runs nothing; Escape then closes the popup.
    CScript script({
        {[this] { return !m_pFrame->GetOpenPopups().empty(); },
         [hFile] {
             RECT rect = {};
             ::GetMenuItemRect(nullptr, hFile, 1, &rect);
             ClickAt(CRect(rect).CenterPoint());
         }},
        {[] { return true; }, [] { PressKey(VK_ESCAPE); }},
        {[this] { return !Bar().IsPopupOpen(); }, [] {}},
    });
    ClickAt(ButtonCentre(0));
    EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
    EXPECT_TRUE(openGrayed());
    // Gives a command that was wrongly posted the chance to arrive before the empty lists are
    // checked.
    Pump();
    EXPECT_TRUE(m_pFrame->m_handled.empty());
    EXPECT_EQ(m_pFrame->Count(WM_COMMAND), 0);
    // Enabled again, the same item runs.
    m_pFrame->m_bOpenEnabled = TRUE;
    // No closing step is needed here, as choosing an enabled item ends the popup.
    CScript again({{[this] { return !m_pFrame->GetOpenPopups().empty(); },
                    [hFile] {
                        RECT rect = {};
                        ::GetMenuItemRect(nullptr, hFile, 1, &rect);
                        ClickAt(CRect(rect).CenterPoint());
                    }}});
    ClickAt(ButtonCentre(0));
    EXPECT_TRUE(again.Run());
    EXPECT_FALSE(openGrayed());
    EXPECT_TRUE(PumpUntil([this] { return !m_pFrame->m_handled.empty(); }));
    EXPECT_EQ(m_pFrame->m_handled, std::vector<UINT>{kCmdOpen});
}

TEST_F(MenuBarTest, ABarCommandRunsAtOnceAndAGrayedPopupNeverOpens)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    // Gathers the ids from the frame's whole record, which is not cleared between the clicks. The
    // second click therefore shows as a list of two, not as another list of one.
    auto commands = [this] {
        std::vector<WPARAM> ids;
        for (const MenuMessage& record : m_pFrame->m_messages)
            if (record.message == WM_COMMAND)
                ids.push_back(LOWORD(record.wParam));
        return ids;
    };
    ClickAt(ButtonCentre(2)); // "&Go"
    ASSERT_TRUE(PumpUntil([&] { return !commands().empty(); }));
    EXPECT_EQ(commands(), std::vector<WPARAM>{kCmdGo});
    // Each click runs it again.
    ClickAt(ButtonCentre(2));
    EXPECT_TRUE(PumpUntil([&] { return commands().size() == 2; }));
    EXPECT_EQ(commands(), (std::vector<WPARAM>{kCmdGo, kCmdGo}));
    EXPECT_EQ(m_pFrame->Count(WM_INITMENUPOPUP), 0);
    EXPECT_FALSE(Bar().IsPopupOpen());
    // A grayed popup does not open.
    ClickAt(ButtonCentre(3));
    // This wait is meant to time out. Checking only once, right after the click, would miss a
    // popup that opens late.
    EXPECT_FALSE(PumpUntil([this] { return Bar().IsPopupOpen(); }, 300));
}

TEST_F(MenuBarTest, QuitPostedWhileAPopupIsTrackedEndsTheMessageLoop)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    constexpr int kExitCode = 7;
    // The script is never Run: its step has to fire from inside the popup's own modal loop, while
    // the loop below is blocked in DispatchMessage.
    CScript script({{[this] { return !m_pFrame->GetOpenPopups().empty(); },
                     [] { ::PostQuitMessage(kExitCode); }}});
    // A queued request to open another popup must not swallow the quit either.
    Bar().PostMessage(WM_OXMENUBAR_TRACKPOPUP, 1);
    Bar().PostMessage(WM_OXMENUBAR_TRACKPOPUP, 0);
    // The application's own loop: it ends with the quit message.
    const DWORD dwStart = ::GetTickCount();
    bool bQuit = false;
    WPARAM nCode = 0;
    // The time limit turns a lost quit message into a failure instead of a hang. The unsigned
    // difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    while (!bQuit && ::GetTickCount() - dwStart < 5000) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // PeekMessage, unlike GetMessage, returns true for WM_QUIT, so it has to be recognised
            // by hand. The break leaves only the inner loop; bQuit ends the outer one.
            if (msg.message == WM_QUIT) {
                bQuit = true;
                nCode = msg.wParam;
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    EXPECT_TRUE(bQuit);
    EXPECT_EQ(nCode, static_cast<WPARAM>(kExitCode));
    EXPECT_FALSE(Bar().IsPopupOpen());
    EXPECT_EQ(Bar().GetActiveItem(), -1);
}

// A menu that is not the bar's (a context menu of a window in the frame)
// keeps its keys: the hook leaves Alt to that menu's loop, which ends the
// menu on it (so that Alt+F4 then reaches the window and closes it), and the
// bar does not enter keyboard mode. Out of the menu the bar takes Alt again.
TEST_F(MenuBarTest, AnotherMenusLoopKeepsAlt)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    // The menu's owner is a window of the frame, as a view's context menu is:
    // the frame sees none of its popup messages.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                               m_pFrame->m_hWnd, nullptr));
    HMENU hContext = ::CreatePopupMenu();
    ASSERT_NE(hContext, nullptr);
    ::AppendMenuA(hContext, MF_STRING, kCmdGo, "&Go");
    // Starts as TRUE so that the test fails if the callback never runs.
    BOOL bTakenInMenu = TRUE;
    {
        // Created before TrackPopupMenu, which does not return until the menu has ended. The hook
        // can be asked while the menu is up only from a callback inside that call.
        quivane::test::MenuWatch watch([&](HWND) {
            bTakenInMenu = m_pFrame->HandleMenuBarKey(HC_ACTION, VK_MENU, kDown);
            return true;
        });
        const CPoint point = ButtonCentre(0) + CPoint(0, 80);
        ::TrackPopupMenu(hContext, TPM_RETURNCMD, point.x, point.y, 0, owner.m_hWnd, nullptr);
        EXPECT_TRUE(watch.Done()) << "the context menu never showed";
    }
    ::DestroyMenu(hContext);
    EXPECT_FALSE(bTakenInMenu) << "the bar took Alt from the context menu";
    EXPECT_FALSE(CSpyFrame::s_bAltAlone);
    EXPECT_FALSE(Bar().IsInKeyboardMode());
    // The same key that was refused inside the menu is now consumed, which shows that the refusal
    // came from the open menu and not from some lasting state.
    EXPECT_TRUE(m_pFrame->HandleMenuBarKey(HC_ACTION, VK_MENU, kDown));
    // The flag is static and no Alt release follows the press above, so it would stay set for
    // whichever test runs next.
    CSpyFrame::s_bAltAlone = FALSE;
    owner.DestroyWindow();
}
