// The menu organizer on a real frame window: popups wrapped into bitmap
// menus with owner-drawn items that keep their texts, the short-menu hiding
// rules and the restoring of the original items, images from the frame's
// toolbars, and mnemonics answered through the subclassed frame.
#include "toolkit/menus/OXFrameMenuOrganizer.h"
#include "toolkit/menus/OXItemInfo.h"

#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Attaches a COXFrameMenuOrganizer to real MFC frames and reads the outcome back through the Win32
// menu API. The fixture tests share a frame, an organizer and a list of popups; they take a
// popup's ids or texts, wrap it, and compare again once it is restored or the frame detached. The
// last two tests bring their own frame classes, because they need to see the idle message or the
// command updates. Those two run real modal menu loops, so their values are recorded inside the
// loop and checked after it has ended.
constexpr UINT kCmdOpen = 201;
constexpr UINT kCmdSave = 202;
constexpr UINT kCmdClose = 203;
constexpr UINT kCmdExit = 204;
constexpr UINT kSeparator = 0;

// A popup from a table of ids (0: a separator); texts are "&Open" and so on.
HMENU BuildPopup(const std::vector<UINT>& ids)
{
    // The caller owns the menu and must destroy it, unless it is appended to another menu, which
    // then destroys it too.
    HMENU hMenu = ::CreatePopupMenu();
    for (UINT nID : ids) {
        switch (nID) {
        case kSeparator:
            ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
            break;
        case kCmdOpen:
            ::AppendMenuA(hMenu, MF_STRING, nID, "&Open");
            break;
        case kCmdSave:
            ::AppendMenuA(hMenu, MF_STRING, nID, "&Save");
            break;
        case kCmdClose:
            ::AppendMenuA(hMenu, MF_STRING, nID, "&Close");
            break;
        // Any id without a case of its own gets this text, so a new command needs a case if its
        // text matters.
        default:
            ::AppendMenuA(hMenu, MF_STRING, nID, "E&xit");
            break;
        }
    }
    return hMenu;
}

std::vector<UINT> Ids(HMENU hMenu)
{
    // A separator has the id 0, which equals kSeparator, so the result can be compared directly
    // with the table given to BuildPopup.
    std::vector<UINT> ids;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
        ids.push_back(::GetMenuItemID(hMenu, i));
    return ids;
}

std::vector<std::string> Texts(HMENU hMenu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        // Cleared for each item, so that a separator, which has no text, yields an empty string
        // instead of the text before it.
        char szText[64] = {};
        ::GetMenuStringA(hMenu, static_cast<UINT>(i), szText, sizeof(szText), MF_BYPOSITION);
        texts.emplace_back(szText);
    }
    return texts;
}

UINT ItemType(HMENU hMenu, int nPosition)
{
    // Only the type is asked for, by position, as separators share the id 0. The zeroed structure
    // makes a failed query look like a plain text item.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoA(hMenu, static_cast<UINT>(nPosition), TRUE, &info);
    return info.fType;
}

class FrameMenuOrganizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "Organizer", WS_OVERLAPPEDWINDOW, CRect(20, 20, 420, 320)));
        m_pOrganizer = std::make_unique<COXFrameMenuOrganizer>();
        ASSERT_TRUE(m_pOrganizer->AttachFrameWnd(m_pFrame));
    }
    void TearDown() override
    {
        // The organizer goes while its frame still exists, and before the popups are destroyed,
        // because a test may end with a popup still wrapped.
        m_pOrganizer.reset();
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        for (HMENU hMenu : m_menus)
            ::DestroyMenu(hMenu);
        quivane::test::PumpPending();
    }
    HMENU Popup(const std::vector<UINT>& ids)
    {
        // Remembered for TearDown, so tests using this helper must not destroy the menu
        // themselves.
        m_menus.push_back(BuildPopup(ids));
        return m_menus.back();
    }

    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<COXFrameMenuOrganizer> m_pOrganizer;
    std::vector<HMENU> m_menus;
};

} // namespace

TEST_F(FrameMenuOrganizerTest, WrappedItemsAreOwnerDrawnWithTheirTextsAndComeBackInOrder)
{
    const std::vector<UINT> ids{kCmdOpen, kSeparator, kCmdSave, kCmdExit};
    HMENU hMenu = Popup(ids);
    // Taken before wrapping, as the plain menu is the reference both for the wrapped items and for
    // the restored ones.
    const std::vector<std::string> texts = Texts(hMenu);
    COXBitmapMenu* pMenu = m_pOrganizer->WrapPopup(hMenu);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(Ids(hMenu), ids);
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        SCOPED_TRACE(i);
        // This holds for the separator at position 1 as well, not just for the commands.
        EXPECT_NE(ItemType(hMenu, i) & MFT_OWNERDRAW, 0u);
        COXItemInfo* pItem = pMenu->GetItemInfo(i);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(std::string(pItem->GetText()), texts[static_cast<size_t>(i)]);
        // Items without a toolbar image stand for the check mark.
        ASSERT_NE(pItem->GetImageInfo(), nullptr);
        EXPECT_TRUE(pItem->GetImageInfo()->IsCheckMark());
    }
    m_pOrganizer->RestorePopup(pMenu, TRUE);
    EXPECT_TRUE(m_pOrganizer->GetBitmapMenus().empty());
    EXPECT_EQ(Ids(hMenu), ids);
    EXPECT_EQ(Texts(hMenu), texts);
    EXPECT_EQ(ItemType(hMenu, 0) & MFT_OWNERDRAW, 0u);
    // After the restoring, position 1 is a real separator again; ids alone would not show that,
    // since they report 0 in both states.
    EXPECT_NE(ItemType(hMenu, 1) & MFT_SEPARATOR, 0u);
}

TEST_F(FrameMenuOrganizerTest, ShortMenusHideItemsAndTheSeparatorsTheyOrphan)
{
    // The id of the extra item that ends a shortened popup.
    const UINT kExpand = COXBitmapMenu::kExpansionId;
    // Each case lists the popup as built, the commands registered for hiding, and the ids left
    // after wrapping. In the second case hiding kCmdSave would leave two separators side by side,
    // so five items become Open, one separator, Close and the expansion item. In the fourth no
    // command is hidden, yet the dropped top separator alone brings the expansion item. The last
    // case loses nothing and gets none.
    struct Case
    {
        const char* pszName;
        std::vector<UINT> items;
        std::vector<UINT> hidden;
        std::vector<UINT> shown;
    } cases[] = {
        {"one hidden command between two",
         {kCmdOpen, kCmdSave, kCmdClose},
         {kCmdSave},
         {kCmdOpen, kCmdClose, kExpand}},
        {"the group's first item goes, its separator too",
         {kCmdOpen, kSeparator, kCmdSave, kSeparator, kCmdClose},
         {kCmdSave},
         {kCmdOpen, kSeparator, kCmdClose, kExpand}},
        {"an item before the separator goes, the separator stays",
         {kCmdOpen, kCmdSave, kSeparator, kCmdClose},
         {kCmdSave},
         {kCmdOpen, kSeparator, kCmdClose, kExpand}},
        {"a separator at the top",
         {kSeparator, kCmdOpen, kCmdClose},
         {},
         {kCmdOpen, kCmdClose, kExpand}},
        {"nothing hidden", {kCmdOpen, kCmdClose}, {}, {kCmdOpen, kCmdClose}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pszName);
        // Registered before wrapping, since the items are hidden by WrapPopup, and removed again
        // at the end so that the next case starts with an empty set.
        for (UINT nID : test.hidden)
            m_pOrganizer->AddCommand(nID);
        HMENU hMenu = Popup(test.items);
        const std::vector<std::string> texts = Texts(hMenu);
        COXBitmapMenu* pMenu = m_pOrganizer->WrapPopup(hMenu);
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(Ids(hMenu), test.shown);
        m_pOrganizer->RestorePopup(pMenu, TRUE);
        // The restored popup must have the hidden items back in their old places and no expansion
        // item.
        EXPECT_EQ(Ids(hMenu), test.items);
        EXPECT_EQ(Texts(hMenu), texts);
        for (UINT nID : test.hidden)
            EXPECT_TRUE(m_pOrganizer->RemoveCommand(nID));
    }
    // Outside short-menu mode nothing is hidden.
    m_pOrganizer->SetMode(FALSE);
    // The command is registered as in the cases above, so only the mode can explain why it stays
    // visible and no expansion item is added.
    m_pOrganizer->AddCommand(kCmdSave);
    HMENU hMenu = Popup({kCmdOpen, kCmdSave});
    ASSERT_NE(m_pOrganizer->WrapPopup(hMenu), nullptr);
    EXPECT_EQ(Ids(hMenu), (std::vector<UINT>{kCmdOpen, kCmdSave}));
}

TEST_F(FrameMenuOrganizerTest, TheFrameAnswersMnemonicsOfWrappedPopups)
{
    HMENU hMenu = Popup({kCmdOpen, kSeparator, kCmdExit});
    // The popup is wrapped as it opens.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    // One wrapper proves that the message alone did the wrapping, as this test never calls
    // WrapPopup for the popup.
    ASSERT_EQ(m_pOrganizer->GetBitmapMenus().size(), 1u);
    // The low word of an answer is the item's position, the high word the action. Separators
    // count: in Open, separator, Exit the key 'x' gives position 2, in either case of the letter.
    // An unmatched 'q' gives 0, which leaves the key to the default handling.
    const struct
    {
        char chKey;
        LRESULT lExpected;
    } cases[] = {
        {'x', MAKELRESULT(2, MNC_EXECUTE)},
        {'X', MAKELRESULT(2, MNC_EXECUTE)},
        {'o', MAKELRESULT(0, MNC_EXECUTE)},
        {'q', 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.chKey);
        EXPECT_EQ(m_pFrame->SendMessage(WM_MENUCHAR, MAKEWPARAM(test.chKey, MF_POPUP),
                                        reinterpret_cast<LPARAM>(hMenu)),
                  test.lExpected);
    }
    // Measuring goes to the wrapper that holds the item.
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = kCmdExit;
    // The system passes an item's own data along with WM_MEASUREITEM, so the test reads the data
    // the wrapper stored in the item and passes the same.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoA(hMenu, 2, TRUE, &info);
    measure.itemData = info.dwItemData;
    EXPECT_TRUE(m_pFrame->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
    // The structure started zeroed, so sizes above zero must come from the handler.
    EXPECT_GT(measure.itemWidth, 0u);
    EXPECT_GT(measure.itemHeight, 0u);
    // Detached, the frame's own procedure is back and the popup plain again.
    m_pOrganizer->DetachFrameWnd();
    EXPECT_EQ(COXFrameMenuOrganizer::FindOrganizer(m_pFrame->m_hWnd), nullptr);
    EXPECT_EQ(ItemType(hMenu, 2) & MFT_OWNERDRAW, 0u);
    EXPECT_EQ(Texts(hMenu)[2], "E&xit");
}

TEST_F(FrameMenuOrganizerTest, ToolbarImagesGoToTheirCommandsAndTheLastToolbarWins)
{
    // Two toolbars share kCmdSave.
    CToolBar bars[2];
    // SetButtons numbers the images in button order: kCmdSave has image 1 on the first bar and
    // image 0 on the second.
    const UINT buttons[2][2] = {{kCmdOpen, kCmdSave}, {kCmdSave, kCmdClose}};
    for (int b = 0; b < 2; ++b) {
        ASSERT_TRUE(bars[b].Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800 + b));
        ASSERT_TRUE(bars[b].SetButtons(buttons[b], 2));
        CImageList images;
        images.Create(16, 15, ILC_COLOR24 | ILC_MASK, 2, 0);
        // One image per button, so that both indexes exist in the list.
        for (int i = 0; i < 2; ++i)
            ::ImageList_AddIcon(images.GetSafeHandle(), ::LoadIconA(nullptr, IDI_APPLICATION));
        // Detach keeps the local CImageList from destroying the list when it leaves scope. The
        // toolbar control does not destroy it either, so the loop at the end does.
        bars[b].SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.Detach()));
    }
    ASSERT_TRUE(m_pOrganizer->AutoSetMenuImages());
    COXImageInfo* pOpen = m_pOrganizer->GetCommandImage(kCmdOpen);
    COXImageInfo* pSave = m_pOrganizer->GetCommandImage(kCmdSave);
    COXImageInfo* pClose = m_pOrganizer->GetCommandImage(kCmdClose);
    ASSERT_TRUE(pOpen != nullptr && pSave != nullptr && pClose != nullptr);
    // Each bar has its own list, so comparing handles tells which bar an image came from.
    EXPECT_NE(pOpen->GetImageList(), pClose->GetImageList());
    EXPECT_EQ(pSave->GetImageList(), pClose->GetImageList());
    // Index 0 together with the list of kCmdClose identifies the second bar; the first would have
    // given 1.
    EXPECT_EQ(pSave->GetIndex(), 0);
    EXPECT_FALSE(pSave->IsCheckMark());
    EXPECT_EQ(pSave->GetHotIndex(), COXImageInfo::kNoHotImage);
    EXPECT_EQ(m_pOrganizer->GetCommandImage(kCmdExit), nullptr);
    for (CToolBar& bar : bars) {
        // Setting a null list returns the previous one, which is then free to be destroyed.
        if (auto hList = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_SETIMAGELIST, 0, 0)))
            ::ImageList_Destroy(hList);
        bar.DestroyWindow();
    }
}

namespace {

// A frame that runs a check once its menu loop waits for input, and then
// ends the menu.
class CMenuIdleFrame : public CFrameWnd
{
public:
    // Runs once per assignment; being empty again is the sign that the check has run.
    std::function<void()> m_onMenuIdle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && m_onMenuIdle) {
            // Moved out and cleared before the call, so a further idle message cannot run it
            // twice. The explicit null is needed because a moved-from std::function has no
            // specified content.
            std::function<void()> onIdle = std::move(m_onMenuIdle);
            m_onMenuIdle = nullptr;
            onIdle();
            ::EndMenu();
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// The system menu is an open popup like any other: it has its record, so the
// organizer's depth never names a popup it knows nothing of, also after an
// ordinary popup left its record behind.
TEST(FrameMenuOrganizerSystemMenuTest, SystemMenuIsRecordedAtItsDepth)
{
    auto* pFrame = new CMenuIdleFrame; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, "Organizer", WS_OVERLAPPEDWINDOW, CRect(20, 20, 420, 320)));
    pFrame->ShowWindow(SW_SHOW);
    COXFrameMenuOrganizer organizer;
    ASSERT_TRUE(organizer.AttachFrameWnd(pFrame));
    HMENU hPopup = BuildPopup({kCmdOpen, kCmdSave});
    // The second round repeats the check after an ordinary popup has come and gone. Its empty
    // callback is still needed, because the frame calls EndMenu only after a callback, and
    // TrackPopupMenu would otherwise wait for input.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        // None of the three starting values meets the expectations below, so a callback that never
        // ran cannot pass.
        int nDepth = -1;
        HMENU hOpen = nullptr;
        HMENU hPastDepth = reinterpret_cast<HMENU>(1);
        pFrame->m_onMenuIdle = [&] {
            nDepth = organizer.GetOpenDepth();
            hOpen = organizer.GetOpenPopup(0);
            // With a depth of 1 the only valid index is 0, so index 1 must give null.
            hPastDepth = organizer.GetOpenPopup(nDepth);
        };
        ::PostMessageA(pFrame->m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        // The key command was posted, so the menu loop starts while messages are pumped here, and
        // the emptied callback ends the wait.
        ASSERT_TRUE(quivane::test::PumpUntil([&] { return !pFrame->m_onMenuIdle; }));
        EXPECT_EQ(nDepth, 1);
        ASSERT_NE(hOpen, nullptr);
        // GetMenuState returns -1 for an item that is not there; finding SC_CLOSE shows that the
        // recorded popup is the system menu.
        EXPECT_NE(::GetMenuState(hOpen, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
        EXPECT_EQ(hPastDepth, nullptr);
        // An ordinary popup opened and closed in between leaves its record.
        pFrame->m_onMenuIdle = [] {};
        ::TrackPopupMenu(hPopup, TPM_LEFTALIGN, 40, 40, 0, pFrame->m_hWnd, nullptr);
    }
    quivane::test::PumpPending();
    pFrame->DestroyWindow();
    ::DestroyMenu(hPopup);
    quivane::test::PumpPending();
}

namespace {

constexpr UINT kCmdMore = 205;

// A frame that notes, for each popup whose items the bitmap menus update,
// the parent menu that the update saw.
class CParentMenuFrame : public CFrameWnd
{
public:
    // Null is a recorded answer, meaning no parent, so use count() to tell it from a popup that
    // was never updated.
    std::map<HMENU, HMENU> m_parentOf;

protected:
    void OnUpdateItem(CCmdUI* pCmdUI)
    {
        if (dynamic_cast<COXBitmapMenuCmdUI*>(pCmdUI) == nullptr || pCmdUI->m_pMenu == nullptr)
            return; // the frame's own update of the same popup
        m_parentOf[pCmdUI->m_pMenu->GetSafeHmenu()] =
            pCmdUI->m_pParentMenu != nullptr ? pCmdUI->m_pParentMenu->GetSafeHmenu() : nullptr;
    }
    // Does nothing, but MFC disables menu items whose command has no handler.
    void OnItem() {}

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentMenuFrame, CFrameWnd)
ON_COMMAND(kCmdOpen, OnItem)
ON_COMMAND(kCmdSave, OnItem)
ON_UPDATE_COMMAND_UI(kCmdOpen, OnUpdateItem)
ON_UPDATE_COMMAND_UI(kCmdSave, OnUpdateItem)
END_MESSAGE_MAP()

} // namespace

// The command update of a popup knows the menu that holds it: the popup
// itself while it is tracked on its own, the frame's menu for one of its
// drop-downs, and none for a popup cascaded from another.
TEST(FrameMenuOrganizerParentMenuTest, UpdatesKnowTheParentMenu)
{
    auto* pFrame = new CParentMenuFrame; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, "Parents", WS_OVERLAPPEDWINDOW, CRect(20, 20, 420, 320)));
    // Once appended and set, the menus belong to the frame's window and are destroyed with it, so
    // the test does not destroy them.
    HMENU hFrameMenu = ::CreateMenu();
    HMENU hFile = BuildPopup({kCmdOpen});
    HMENU hMore = BuildPopup({kCmdSave});
    ::AppendMenuA(hFile, MF_POPUP, reinterpret_cast<UINT_PTR>(hMore), "&More");
    ::AppendMenuA(hFrameMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    ::SetMenu(pFrame->m_hWnd, hFrameMenu);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->SetForegroundWindow();
    COXFrameMenuOrganizer organizer;
    ASSERT_TRUE(organizer.AttachFrameWnd(pFrame));
    // Wrapped ahead of time because the second case needs the wrapper to track the popup itself.
    COXBitmapMenu* pFile = organizer.WrapPopup(hFile);
    ASSERT_NE(pFile, nullptr);

    // Opens the cascade with a click once the drop-down shows, and waits for
    // the cascade's update.
    bool bClicked = false;
    // Answers true once the cascade has been updated. Until then it waits for the drop-down's
    // update and for a rectangle of item 1, "&More", and then clicks its centre a single time.
    auto openMore = [&](HWND) {
        if (pFrame->m_parentOf.count(hMore) != 0)
            return true;
        RECT rect = {};
        if (!bClicked && pFrame->m_parentOf.count(hFile) != 0 &&
            ::GetMenuItemRect(nullptr, hFile, 1, &rect)) {
            bClicked = true;

            const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            quivane::test::SendMouseAt(centre, MOUSEEVENTF_LEFTDOWN);
            quivane::test::SendMouseAt(centre, MOUSEEVENTF_LEFTUP);
        }
        return false;
    };
    const struct
    {
        const char* name;
        std::function<void()> open;
        // The parent the drop-down's update must report; the cascade's is null in both cases.
        HMENU hFileParent;
    } cases[] = {
        {"dropped from the frame's menu",
         [&] { pFrame->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 'f'); }, hFrameMenu},
        {"tracked on its own", [&] { pFile->TrackPopup(nullptr, pFrame, nullptr); }, hFile},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Both are reset, as records left by the first case would let the second pass without
        // opening anything, and the old click flag would keep it from clicking.
        pFrame->m_parentOf.clear();
        bClicked = false;
        {
            // Must exist before the menu opens, because open() returns only when the modal menu
            // loop has ended.
            quivane::test::MenuWatch watch(openMore);
            test.open();
            EXPECT_TRUE(watch.Done());
        }
        quivane::test::PumpPending();
        // Checked first because operator[] would insert a null for a missing popup, which for
        // hMore is the very value expected.
        ASSERT_EQ(pFrame->m_parentOf.count(hFile), 1u);
        EXPECT_EQ(pFrame->m_parentOf[hFile], test.hFileParent);
        ASSERT_EQ(pFrame->m_parentOf.count(hMore), 1u);
        EXPECT_EQ(pFrame->m_parentOf[hMore], nullptr);
    }
    organizer.DetachFrameWnd();
    pFrame->DestroyWindow();
    quivane::test::PumpPending();
}
