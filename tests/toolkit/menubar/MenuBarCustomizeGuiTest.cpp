// The menu bar's layouts in the registry profile (the bytes written, a round
// trip, damaged values that must leave the menu alone), the organizer's
// hidden submenus stored next to them, the expansion entry of a short popup
// re-opening it with all items, and the bar's customize mode: the context
// menu's Delete with its veto and the press that becomes a button drag.
#include "tests/toolkit/menubar/MenuBarTestSupport.h"

#include "tests/support/gui/GuiTestSupport.h"
#include "toolkit/menus/OXCommandDragData.h"
#include "toolkit/menus/OXFrameMenuOrganizer.h"
#include "toolkit/menus/OXMenuLayoutStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// SetRegistryKey puts MFC's profile under HKEY_CURRENT_USER\Software and the given name, so the
// part after "Software\\" must stay equal to the string passed in SetUp. If they differ, the
// helpers below read and delete a different tree from the one the bar writes.
constexpr char kTestRoot[] = "Software\\Quivane Menu Bar Tests";
constexpr char kDefaultSection[] = "Menu_Default~!@#$#$%^";
// The section of the hidden submenus is the layout's section name with a fixed suffix, so the two
// constants have to change together.
constexpr char kHiddenSection[] = "Menu_Default~!@#$#$%^_RecentlyUsedSubmenuItems";
constexpr UINT kAppExit = 57665;
constexpr UINT kCmdSave = 102;
constexpr UINT kCmdClose = 103;
constexpr UINT kCmdRecent = 104;
constexpr UINT kFirstMDIChild = 0xFF00;

using Bytes = std::vector<BYTE>;

// The registry key of a section of the test application's profile.
std::string SectionKey(const std::string& section)
{
    // The path follows MFC's order of registry key, profile name, section. m_pszProfileName is
    // read at call time because SetRegistryKey sets it again during SetUp.
    return std::string(kTestRoot) + "\\" + TestApp().m_pszProfileName + "\\" + section;
}

// Asks for the size first and then reads into a buffer of that size. A value that is missing or
// not REG_BINARY gives an empty vector, and so does a stored value of zero bytes; callers that
// expect empty cannot tell these apart.
Bytes ReadBinary(const std::string& section, const char* pszValue)
{
    DWORD dwSize = 0;
    if (::RegGetValueA(HKEY_CURRENT_USER, SectionKey(section).c_str(), pszValue, RRF_RT_REG_BINARY,
                       nullptr, nullptr, &dwSize) != ERROR_SUCCESS)
        return {};
    Bytes bytes(dwSize);
    ::RegGetValueA(HKEY_CURRENT_USER, SectionKey(section).c_str(), pszValue, RRF_RT_REG_BINARY,
                   nullptr, bytes.data(), &dwSize);
    return bytes;
}

// The result is preset to 0xDEADBEEF, which a failed read leaves in place. Tests that expect
// nothing to be written compare with that number, so the preset and those checks belong together.
DWORD ReadDword(const std::string& section, const char* pszValue)
{
    DWORD dwValue = 0xDEADBEEF;
    DWORD dwSize = sizeof(dwValue);
    ::RegGetValueA(HKEY_CURRENT_USER, SectionKey(section).c_str(), pszValue, RRF_RT_REG_DWORD,
                   nullptr, &dwValue, &dwSize);
    return dwValue;
}

// The size value is passed on its own instead of being taken from the bytes, so a case can store a
// size that disagrees with its data. A failed ASSERT_EQ leaves this helper only; the calling test
// goes on.
void WriteValues(const std::string& section, const char* pszBinary, const char* pszSize,
                 const Bytes& bytes, DWORD dwSize)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, SectionKey(section).c_str(), &hKey),
              ERROR_SUCCESS);
    ::RegSetValueExA(hKey, pszBinary, 0, REG_BINARY, bytes.data(),
                     static_cast<DWORD>(bytes.size()));
    ::RegSetValueExA(hKey, pszSize, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwSize),
                     sizeof(dwSize));
    ::RegCloseKey(hKey);
}

// Writes each number as four bytes, lowest first, whatever the host's own order. 57665 is 0xE141
// and becomes 41 E1 00 00.
void Append(Bytes& bytes, std::initializer_list<DWORD> words)
{
    for (DWORD dwWord : words) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(dwWord >> (8 * i)));
    }
}

// A text is one length byte followed by its characters, without a terminating null: "&File"
// becomes 05 and five characters. This form holds for texts shorter than 255 characters; a length
// byte of 0xFF announces a wider length, as the round trip test shows.
void AppendText(Bytes& bytes, const std::string& text)
{
    bytes.push_back(static_cast<BYTE>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A menu as text, submenus in brackets: "&File[E&xit=57665]".
std::string Dump(HMENU hMenu)
{
    // Walks the menu by position and calls itself for submenus, so two menus compare equal when
    // order, texts, ids and nesting agree. Checked and grayed states do not appear in the result.
    // The buffer of 400 has to stay larger than the 300-character text used below, or long texts
    // would be compared cut off.
    std::string dump;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        char szText[400] = {};
        ::GetMenuStringA(hMenu, static_cast<UINT>(i), szText, sizeof(szText), MF_BYPOSITION);
        dump += i > 0 ? "," : "";
        if (HMENU hSub = ::GetSubMenu(hMenu, i))
            dump += std::string(szText) + "[" + Dump(hSub) + "]";
        else if ((::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0)
            dump += "-";
        else
            dump += std::string(szText) + "=" + std::to_string(::GetMenuItemID(hMenu, i));
    }
    return dump;
}

// Builds a popup from pairs of text and id. An id of 0 makes a separator and its text is ignored.
// The caller owns the handle until it is attached to another menu, whose DestroyMenu then destroys
// it too.
HMENU Popup(std::initializer_list<std::pair<const char*, UINT>> items)
{
    HMENU hPopup = ::CreatePopupMenu();
    for (const auto& item : items) {
        if (item.second == 0)
            ::AppendMenuA(hPopup, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuA(hPopup, MF_STRING, item.second, item.first);
    }
    return hPopup;
}

// Returns the popup and not the parent, so a caller can build and attach in one expression and
// still keep the submenu's handle.
HMENU AddPopup(HMENU hMenu, HMENU hPopup, const char* pszText)
{
    ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), pszText);
    return hPopup;
}

// "&File" with "E&xit" only: the smallest layout.
HMENU ExitMenu()
{
    HMENU hMenu = ::CreateMenu();
    AddPopup(hMenu, Popup({{"E&xit", kAppExit}}), "&File");
    return hMenu;
}

// "#32768" is the system's window class for popup menus. A menu window that exists but is hidden
// counts as none, so scripts wait until the popup is on screen before they send input to it.
HWND VisiblePopupMenu()
{
    HWND hWnd = ::FindWindowA("#32768", nullptr);
    return hWnd != nullptr && ::IsWindowVisible(hWnd) ? hWnd : nullptr;
}

// Sends the profile to a registry tree of its own and adds an organizer that a test can attach to
// the frame. The tree is deleted before and after each test, so no layout passes from one test to
// the next.
class MenuBarLayoutTest : public MenuBarTest
{
protected:
    void SetUp() override
    {
        // The old tree is deleted before a test creates its frame, because creating the frame
        // already loads the stored layout. Values left by an interrupted run would otherwise
        // change the starting menu.
        MenuBarTest::SetUp();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot);
        TestApp().SetRegistryKey("Quivane Menu Bar Tests");
    }
    void TearDown() override
    {
        // The organizer is attached to the frame and so goes before the base class tears down. The
        // registry tree is deleted last, which also removes anything written while the windows
        // close.
        m_pOrganizer.reset();
        MenuBarTest::TearDown();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot);
    }
    // A frame whose menu is "&File" with the given items, and its organizer.
    HMENU FrameWithOrganizer(HMENU hFile)
    {
        // The frame comes first because the organizer attaches to an existing window. Returns the
        // menu bar's handle, not hFile, or nullptr when the frame could not be created;
        // m_pOrganizer is then not set.
        HMENU hMenu = ::CreateMenu();
        AddPopup(hMenu, hFile, "&File");
        if (CreateFrame(hMenu) == nullptr)
            return nullptr;
        m_pOrganizer = std::make_unique<COXFrameMenuOrganizer>();
        m_pOrganizer->AttachFrameWnd(m_pFrame);
        return hMenu;
    }
    // Counts over everything the frame has noted so far, without resetting. To check a single
    // call, take the count before it and compare with that count plus one.
    int LayoutMessages(UINT message) const
    {
        int nCount = 0;
        for (const auto& record : m_pFrame->m_layoutMessages)
            nCount += record.message == message ? 1 : 0;
        return nCount;
    }

    void ExpandAndUseHiddenCommand(bool bKeyboard);

    std::unique_ptr<COXFrameMenuOrganizer> m_pOrganizer;
};

} // namespace

TEST_F(MenuBarLayoutTest, TheSmallestLayoutIsWrittenByteForByte)
{
    ASSERT_NE(CreateFrame(ExitMenu()), nullptr);
    // Nothing was stored, nothing is written by showing the menu.
    EXPECT_TRUE(ReadBinary(kDefaultSection, "MenuItems").empty());
    // The loaded message comes once for the new frame even though the registry held no layout for
    // it.
    ASSERT_EQ(LayoutMessages(WM_OXMENULAYOUTLOADED), 1);
    ASSERT_TRUE(Bar().SaveMenuState(m_hMenu, nullptr));
    // Each level starts with its item count. An item is then its type, a flag of 0 or 1 for a
    // submenu, its id (0xFFFFFFFF for a submenu) and its text, and a submenu's own level follows
    // directly. Here each level takes 16 bytes of numbers and 6 of text, so the two levels make
    // the 44 bytes expected in MenuDataSize.
    Bytes expected;
    Append(expected, {1, 0, 1, 0xFFFFFFFF});
    AppendText(expected, "&File");
    Append(expected, {1, 0, 0, kAppExit});
    AppendText(expected, "E&xit");
    EXPECT_EQ(ReadBinary(kDefaultSection, "MenuItems"), expected);
    EXPECT_EQ(ReadDword(kDefaultSection, "MenuDataSize"), 44u);
    const auto& last = m_pFrame->m_layoutMessages.back();
    EXPECT_EQ(last.message, WM_OXMENULAYOUTSAVED);
    EXPECT_EQ(last.hMenu, m_hMenu);
    EXPECT_EQ(last.strSection, kDefaultSection);
    // A document's menu goes under its class.
    ASSERT_TRUE(Bar().SaveMenuState(m_hMenu, "CQuivaneDoc"));
    EXPECT_EQ(ReadBinary("Menu_CQuivaneDoc", "MenuItems"), expected);
}

TEST_F(MenuBarLayoutTest, ASessionWithoutCustomizationWritesNothing)
{
    // Goes through what an ordinary session does without changing a menu: images, a switch of
    // menus and back, a popup closed with Escape, saving the bar and closing the frame. The
    // registry is checked after the frame is gone, so that writes made on closing would be seen
    // too.
    HMENU hFile = Popup({{"&Open", 101}, {"&Save", kCmdSave}});
    HMENU hMenu = FrameWithOrganizer(hFile);
    ASSERT_NE(hMenu, nullptr);
    m_pOrganizer->AutoSetMenuImages();
    HMENU hDocument = BuildDocumentMenu();
    m_menus.push_back(hDocument);
    // Menus switch, a popup opens and closes, a command runs.
    ASSERT_TRUE(Bar().SetMenu(hDocument));
    ASSERT_TRUE(Bar().SetMenu(hMenu));
    // A script pairs a condition with the action to take once it holds. It is needed here because
    // the popup runs a menu loop of its own, and Escape may be sent only once the popup is
    // visible.
    CScript script({{[] { return VisiblePopupMenu() != nullptr; }, [] { PressKey(VK_ESCAPE); }}});
    ClickAt(ButtonCentre(0));
    EXPECT_TRUE(script.Run());
    ASSERT_TRUE(PumpUntil([this] { return !Bar().IsPopupOpen(); }));
    EXPECT_TRUE(Bar().SaveBarState(nullptr, nullptr, FALSE));
    // The organizer lets go before its frame is destroyed. An MFC frame deletes itself when its
    // window goes, so the pointer is cleared to keep teardown from using it again.
    m_pOrganizer.reset();
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    Pump();
    for (const char* pszSection : {kDefaultSection, kHiddenSection}) {
        SCOPED_TRACE(pszSection);
        EXPECT_TRUE(ReadBinary(pszSection, "MenuItems").empty());
        EXPECT_TRUE(ReadBinary(pszSection, "RUContents").empty());
        EXPECT_EQ(ReadDword(pszSection, "MenuDataSize"), 0xDEADBEEFu);
    }
}

TEST_F(MenuBarLayoutTest, ARoundTripKeepsTheMenuButNotTheWindowList)
{
    HMENU hMenu = BuildFrameMenu();
    // 300 characters do not fit a length byte, so this text forces the longer form that is checked
    // below.
    const std::string strLong(300, 'L');
    ::AppendMenuA(::GetSubMenu(hMenu, 0), MF_STRING, kCmdSave, strLong.c_str());
    // Dumped before the window list is added. The comparison at the end therefore expects the
    // list's separator and both child windows to be absent from the stored layout.
    const std::string saved = Dump(hMenu);
    // The window list as the MDI frame adds it.
    HMENU hWindow = ::GetSubMenu(hMenu, 4);
    ::AppendMenuA(hWindow, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(hWindow, MF_STRING, kFirstMDIChild, "&1 Show");
    ::AppendMenuA(hWindow, MF_STRING, kFirstMDIChild + 1, "&2 Show");
    ASSERT_NE(CreateFrame(hMenu), nullptr);
    ASSERT_TRUE(Bar().SaveMenuState(hMenu, nullptr));
    const Bytes bytes = ReadBinary(kDefaultSection, "MenuItems");
    // The wide form of a length: 0xFF, then two bytes, lowest first. 300 is 0x012C, hence 2C 01,
    // and the first character of the text follows.
    const Bytes longPrefix{0xFF, 0x2C, 0x01, 'L'};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), longPrefix.begin(), longPrefix.end()),
              bytes.end());

    // Another menu takes the stored layout in place of its own items.
    HMENU hOther = BuildDocumentMenu();
    // The menu is handed to the fixture's list because no frame takes it over; the bar only loads
    // a layout into it.
    m_menus.push_back(hOther);
    ASSERT_TRUE(Bar().LoadMenuState(hOther, nullptr));
    EXPECT_EQ(Dump(hOther), saved);
    EXPECT_EQ(Bar().GetWindowMenu(), ::GetSubMenu(hOther, 4));
    EXPECT_EQ(m_pFrame->m_layoutMessages.back().message, WM_OXMENULAYOUTLOADED);
}

TEST_F(MenuBarLayoutTest, DamagedLayoutsLeaveTheMenuAsLoaded)
{
    // The sound value that several cases are cut or patched from. It is 16 + 4 bytes for "&Go" and
    // 16 + 5 for "&Run", 41 in all. Offset 4 is the first item's type and offset 8 its submenu
    // flag, which is what the patched copies below rely on.
    Bytes good;
    Append(good, {1, 0, 1, 0xFFFFFFFF});
    AppendText(good, "&Go");
    Append(good, {1, 0, 0, 7});
    AppendText(good, "&Run");
    Bytes oversized;
    // Announces 0x7FFFFFFF items but holds one. The count has to be checked against the bytes that
    // remain before memory is reserved for it.
    Append(oversized, {0x7FFFFFFF, 0, 0, 7});
    AppendText(oversized, "&Run");
    Bytes longText;
    Append(longText, {1, 0, 0, 7});
    // The widest form of a length: 0xFF, then FFFF, then four bytes that give 0x10000000. A single
    // character follows, so the length reaches far beyond the end of the value.
    longText.insert(longText.end(), {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 'x'});
    Bytes badFlag = good;
    badFlag[8] = 7;
    Bytes bitmapType = good;
    bitmapType[4] = MFT_BITMAP;
    Bytes deep;
    // Two hundred submenus, one inside the other, closed by an empty level. Counts, flags and
    // lengths are all consistent here, so the depth alone is the reason to refuse it.
    for (int i = 0; i < 200; ++i) {
        Append(deep, {1, 0, 1, 0xFFFFFFFF});
        AppendText(deep, "&D");
    }
    Append(deep, {0});
    // The bytes come from a formula, so each run sees the same data. The first four are 0B 30 55
    // 7A, which read as an item count of 0x7A55300B.
    Bytes garbage(61);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<BYTE>(i * 37 + 11);
    // A complete menu followed by one more byte, with a stored size that includes it. The reader
    // has to notice that it has not used up the value.
    Bytes trailing = good;
    trailing.push_back(0);
    const struct
    {
        const char* pszName;
        Bytes bytes;
        DWORD dwSize;
    } cases[] = {
        {"truncated", Bytes(good.begin(), good.end() - 3), static_cast<DWORD>(good.size() - 3)},
        {"shorter than its size", good, static_cast<DWORD>(good.size() + 1)},
        {"longer than its size", good, static_cast<DWORD>(good.size() - 1)},
        {"oversized count", oversized, static_cast<DWORD>(oversized.size())},
        {"text longer than the value", longText, static_cast<DWORD>(longText.size())},
        {"submenu flag neither 0 nor 1", badFlag, static_cast<DWORD>(badFlag.size())},
        {"bitmap item", bitmapType, static_cast<DWORD>(bitmapType.size())},
        {"nested too deep", deep, static_cast<DWORD>(deep.size())},
        {"garbage", garbage, static_cast<DWORD>(garbage.size())},
        {"bytes after the menu", trailing, static_cast<DWORD>(trailing.size())},
        {"empty", Bytes(), 0},
    };
    // The frame is created while the registry is still empty, so its own menu loads nothing. The
    // damaged values then meet only the menus built in the loop.
    ASSERT_NE(CreateFrame(ExitMenu()), nullptr);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszName);
        WriteValues(kDefaultSection, "MenuItems", "MenuDataSize", test.bytes, test.dwSize);
        // A fresh menu for each case keeps an unwanted change in one case from showing up in the
        // next. The loaded message is expected for a refused value as well, so its receiver cannot
        // take it to mean that a layout was applied.
        HMENU hMenu = BuildFrameMenu();
        m_menus.push_back(hMenu);
        const std::string before = Dump(hMenu);
        const int nLoaded = LayoutMessages(WM_OXMENULAYOUTLOADED);
        EXPECT_NO_THROW(Bar().LoadMenuState(hMenu, nullptr));
        EXPECT_EQ(Dump(hMenu), before);
        EXPECT_EQ(LayoutMessages(WM_OXMENULAYOUTLOADED), nLoaded + 1);
    }
    // The sound value of the same shape is taken.
    WriteValues(kDefaultSection, "MenuItems", "MenuDataSize", good,
                static_cast<DWORD>(good.size()));
    // Without this load, the cases above would also pass if stored layouts were never applied. The
    // stored items replace the whole menu and are not added to it.
    HMENU hMenu = BuildFrameMenu();
    m_menus.push_back(hMenu);
    Bar().LoadMenuState(hMenu, nullptr);
    EXPECT_EQ(Dump(hMenu), "&Go[&Run=7]");
}

TEST_F(MenuBarLayoutTest, OwnerDrawnPopupsAreWrittenWithTheirTexts)
{
    HMENU hFile = Popup({{"&Open", 101}, {"", 0}, {"&Save", kCmdSave}});
    HMENU hMenu = FrameWithOrganizer(hFile);
    ASSERT_NE(hMenu, nullptr);
    COXBitmapMenu* pWrapped = m_pOrganizer->WrapPopup(hFile);
    ASSERT_NE(pWrapped, nullptr);
    // Makes sure that wrapping has really turned the items into owner-drawn ones; otherwise the
    // test would pass on plain string items.
    ASSERT_NE(::GetMenuState(hFile, 0, MF_BYPOSITION) & MF_OWNERDRAW, 0u);
    ASSERT_TRUE(Bar().SaveMenuState(hMenu, nullptr));
    const Bytes bytes = ReadBinary(kDefaultSection, "MenuItems");
    // Reads the value back through the layout reader instead of comparing bytes. The owner-drawn
    // flag must not reach the stored type: the items come back as plain strings and a separator.
    COXMenuLayoutReader reader(bytes.data(), bytes.size());
    std::vector<COXMenuLayoutItem> items;
    ASSERT_TRUE(OXReadMenuLayout(reader, items));
    ASSERT_EQ(items.size(), 1u);
    const auto& children = items[0].children;
    ASSERT_EQ(children.size(), 3u);
    const char* texts[] = {"&Open", "", "&Save"};
    const DWORD types[] = {MFT_STRING, MFT_SEPARATOR, MFT_STRING};
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(children[i].strText, texts[i]);
        EXPECT_EQ(children[i].dwType, types[i]);
    }
}

TEST_F(MenuBarLayoutTest, HiddenSubmenusAreStoredNextToTheLayout)
{
    // The recent files popup is appended to "&File" after Open and Save and so stands at position
    // 2. The stored path below depends on that place.
    HMENU hRecent = Popup({{"&1 show.qvs", kCmdRecent}});
    HMENU hFile = Popup({{"&Open", 101}, {"&Save", kCmdSave}});
    AddPopup(hFile, hRecent, "&Recent");
    HMENU hMenu = FrameWithOrganizer(hFile);
    ASSERT_NE(hMenu, nullptr);
    // Nothing hidden: only the count.
    ASSERT_TRUE(Bar().SaveMenuState(hMenu, nullptr));
    EXPECT_EQ(ReadBinary(kHiddenSection, "RUContents"), Bytes({0, 0, 0, 0}));
    ASSERT_TRUE(m_pOrganizer->AddSubmenu(hRecent));
    ASSERT_TRUE(Bar().SaveMenuState(hMenu, nullptr));
    // One hidden submenu, given as a path of positions: 0 for "&File", 2 for "&Recent", and
    // 0xFFFFFFFF as the end. Together with the count this makes 16 bytes. Handles would be of no
    // use, since a rebuilt menu has new ones.
    Bytes expected;
    Append(expected, {1, 0, 2, 0xFFFFFFFF});
    EXPECT_EQ(ReadBinary(kHiddenSection, "RUContents"), expected);
    EXPECT_EQ(ReadDword(kHiddenSection, "RUItemsDataSize"), 16u);

    // Read back into a menu rebuilt from the layout, the path finds the new submenu.
    m_pOrganizer->RemoveSubmenu(hRecent);
    // The old handle is no longer hidden at this point, so a hidden submenu in the other menu can
    // come only from the stored path. LoadMenuState restores both the layout and the hidden
    // submenus.
    HMENU hOther = BuildDocumentMenu();
    m_menus.push_back(hOther);
    Bar().LoadMenuState(hOther, nullptr);
    HMENU hNewRecent = ::GetSubMenu(::GetSubMenu(hOther, 0), 2);
    ASSERT_NE(hNewRecent, nullptr);
    EXPECT_TRUE(m_pOrganizer->IsSubmenuHidden(hNewRecent));

    // Damaged values hide nothing.
    Bytes missingEnd;
    // The count and both positions are there, but the value stops where 0xFFFFFFFF should close
    // the path.
    Append(missingEnd, {1, 0, 2});
    Bytes hugeCount;
    // Taken times four bytes, 0x40000000 is 0 in 32-bit arithmetic. A bounds check that multiplies
    // the count in 32 bits would let it through.
    Append(hugeCount, {0x40000000, 0xFFFFFFFF});
    Bytes trailing = expected;
    trailing.push_back(1);
    const struct
    {
        const char* pszName;
        Bytes bytes;
        DWORD dwSize;
    } cases[] = {
        {"path without its end", missingEnd, static_cast<DWORD>(missingEnd.size())},
        {"count beyond the value", hugeCount, static_cast<DWORD>(hugeCount.size())},
        {"size disagrees", expected, 20},
        {"bytes after the paths", trailing, static_cast<DWORD>(trailing.size())},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszName);
        // The submenu is hidden again before each load. The check after it thus shows that a
        // damaged value clears the hidden submenus and does not just leave the earlier state
        // alone.
        m_pOrganizer->AddSubmenu(hNewRecent);
        WriteValues(kHiddenSection, "RUContents", "RUItemsDataSize", test.bytes, test.dwSize);
        EXPECT_NO_THROW(m_pOrganizer->LoadRecentlyUsed(hOther, kHiddenSection));
        EXPECT_FALSE(m_pOrganizer->IsSubmenuHidden(hNewRecent));
    }
}

// ---- Short popups and the expansion entry ---------------------------------------------

// Opens "&File" with Save hidden, chooses the expansion entry (a click or
// Enter), and in the popup shown again chooses Save.
void MenuBarLayoutTest::ExpandAndUseHiddenCommand(bool bKeyboard)
{
    const std::string all = "&Open=101,&Save=102,&Close=103";
    {
        HMENU hFile = Popup({{"&Open", 101}, {"&Save", kCmdSave}, {"&Close", kCmdClose}});
        ASSERT_NE(FrameWithOrganizer(hFile), nullptr);
        m_pOrganizer->AddCommand(kCmdSave);
        // The item count cannot tell the two popups apart: the short one is Open, Close and the
        // entry, the full one Open, Save and Close, three items each. The id at a position decides
        // instead.
        auto isShort = [hFile] {
            return ::GetMenuItemCount(hFile) == 3 &&
                   ::GetMenuItemID(hFile, 2) == COXBitmapMenu::kExpansionId &&
                   VisiblePopupMenu() != nullptr;
        };
        // Return chooses whatever is highlighted, so the keyboard run waits for this before it
        // sends the key. The mouse run does not need it and skips the wait.
        auto isEntryHighlighted = [hFile] {
            return (::GetMenuState(hFile, 2, MF_BYPOSITION) & MF_HILITE) != 0;
        };
        auto chooseEntry = [hFile, bKeyboard] {
            if (bKeyboard) {
                PressKey(VK_RETURN);
                return;
            }
            CRect rect;
            ::GetMenuItemRect(nullptr, hFile, 2, &rect);
            ClickAt(rect.CenterPoint());
        };
        std::string shown;
        // Besides the items, the rectangle is checked: it has a width once the popup is really
        // laid out on screen, and only then does its centre make sense as a place to click.
        auto isFull = [&] {
            CRect rect;
            return Bar().IsPopupOpen() && ::GetMenuItemCount(hFile) == 3 &&
                   ::GetMenuItemID(hFile, 1) == kCmdSave &&
                   ::GetMenuItemRect(nullptr, hFile, 1, &rect) && rect.Width() > 0;
        };
        // The items are dumped while the reopened popup is still showing, so the later comparison
        // is with what the user saw.
        auto chooseSave = [&] {
            shown = Dump(hFile);
            CRect rect;
            ::GetMenuItemRect(nullptr, hFile, 1, &rect);
            ClickAt(rect.CenterPoint());
        };
        // Up from no selection highlights the last item, the entry.
        CScript script({{isShort, [bKeyboard] { PressKey(bKeyboard ? VK_UP : VK_SHIFT); }},
                        {[&] { return !bKeyboard || isEntryHighlighted(); }, chooseEntry},
                        {isFull, chooseSave}});
        // The script is set up before the click that starts it, as the menu loop runs until the
        // last step closes the popup.
        ClickAt(ButtonCentre(0));
        EXPECT_TRUE(script.Run()) << script.StepsDone() << " " << Dump(hFile) << " hooks "
                                  << COXFrameMenuOrganizer::AreHooksInstalled();
        ASSERT_TRUE(PumpUntil([this] { return !Bar().IsPopupOpen(); }));
        // The same popup opened again with every item; using the hidden
        // command shows it for good and marks the menu changed.
        EXPECT_EQ(shown, all);
        EXPECT_FALSE(m_pOrganizer->IsCommandHidden(kCmdSave));
        EXPECT_TRUE(Bar().IsMenuModified(m_hMenu));
        EXPECT_FALSE(COXFrameMenuOrganizer::AreHooksInstalled());
        EXPECT_EQ(Dump(hFile), all);
    }
}

TEST_F(MenuBarLayoutTest, ClickingTheExpansionEntryReopensThePopupWithAllItems)
{
    ExpandAndUseHiddenCommand(false);
}

TEST_F(MenuBarLayoutTest, EnterOnTheExpansionEntryReopensThePopupWithAllItems)
{
    ExpandAndUseHiddenCommand(true);
}

TEST_F(MenuBarLayoutTest, ASubmenusExpansionEntryReopensOnlyThatSubmenu)
{
    // kCmdMore is 111, as the dump expected below shows, so the two items are 111 and 112.
    constexpr UINT kAlpha = kCmdMore;
    constexpr UINT kBeta = kCmdMore + 1;
    HMENU hMore = Popup({{"&Alpha", kAlpha}, {"&Beta", kBeta}});
    HMENU hFile = Popup({{"&Open", 101}});
    AddPopup(hFile, hMore, "&More");
    ASSERT_NE(FrameWithOrganizer(hFile), nullptr);
    m_pOrganizer->AddCommand(kBeta);
    auto clickItem = [](HMENU hMenu, int nPosition) {
        CRect rect;
        ::GetMenuItemRect(nullptr, hMenu, static_cast<UINT>(nPosition), &rect);
        ClickAt(rect.CenterPoint());
    };
    // GetMenuItemID gives -1 for an item that opens a submenu, which is how the first step
    // recognizes "&More". The submenu has two items both short and full: position 1 is first the
    // expansion entry and then "&Beta".
    auto shows = [](HMENU hMenu, int nCount, int nPosition, UINT nID) {
        CRect rect;
        return ::GetMenuItemCount(hMenu) == nCount && ::GetMenuItemID(hMenu, nPosition) == nID &&
               ::GetMenuItemRect(nullptr, hMenu, static_cast<UINT>(nPosition), &rect) &&
               rect.Width() > 0 && VisiblePopupMenu() != nullptr;
    };
    std::string shown;
    CScript script(
        {{[&] { return shows(hFile, 2, 1, static_cast<UINT>(-1)); }, [&] { clickItem(hFile, 1); }},
         {[&] { return shows(hMore, 2, 1, COXBitmapMenu::kExpansionId); },
          [&] { clickItem(hMore, 1); }},
         {[&] { return shows(hMore, 2, 1, kBeta) && Bar().IsPopupOpen(); },
          [&] {
              shown = Dump(hMore);
              clickItem(hMore, 1);
          }}});
    ClickAt(ButtonCentre(0));
    EXPECT_TRUE(script.Run()) << script.StepsDone();
    ASSERT_TRUE(PumpUntil([this] { return !Bar().IsPopupOpen(); }));
    EXPECT_EQ(shown, "&Alpha=111,&Beta=112");
    // The command may arrive after the popup has closed, so the test keeps pumping messages until
    // the frame has handled it.
    EXPECT_TRUE(PumpUntil([this] { return !m_pFrame->m_handled.empty(); }));
    EXPECT_EQ(m_pFrame->m_handled, std::vector<UINT>{kBeta});
    EXPECT_FALSE(m_pOrganizer->IsCommandHidden(kBeta));
    // The outer popup does not open again once the menu has closed.
    EXPECT_FALSE(PumpUntil([this] { return Bar().IsPopupOpen(); }, 500));
}

// ---- Customize mode ------------------------------------------------------------------------

namespace {

// The bar's parent: it notes the bar's notifications and answers its queries.
class CBarHost : public CWnd
{
public:
    std::vector<DWORD> m_events;
    std::vector<std::pair<UINT, int>> m_queries; // code, item
    // The two kinds of answer run in opposite directions: a nonzero value here refuses the
    // deletion, while a nonzero m_lMayDrag or m_lMayInsert permits the action. With the defaults
    // deleting is allowed, and dragging and inserting are not.
    LRESULT m_lDeleteVeto = 0;
    LRESULT m_lMayDrag = 0;
    LRESULT m_lMayInsert = 0;
    HMENU m_hShownPopup = nullptr;

protected:
    // Events and queries are noted before they are answered, so tests see refused requests too.
    // The data behind lParam depends on the code and event, so each cast stands behind its own
    // check; the popup structure is read only for OXMBE_SHOWPOPUP.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pHeader->code == OXCTBN_NOTIFY) {
            const auto* pNotify = reinterpret_cast<const NMCOOLTOOLBAR*>(lParam);
            m_events.push_back(pNotify->dwEvent);
            if (pNotify->dwEvent == OXMBE_SHOWPOPUP)
                m_hShownPopup = reinterpret_cast<const NMOXMENUBARPOPUP*>(lParam)->pPopup->hPopup;
            return pNotify->dwEvent == OXMBE_DELETE ? m_lDeleteVeto : 0;
        }
        // Other notifications go the usual way: TBN_BEGINDRAG back to the bar.
        if (pHeader->code == TBN_QUERYDELETE || pHeader->code == TBN_QUERYINSERT) {
            m_queries.emplace_back(pHeader->code,
                                   reinterpret_cast<const NMTOOLBARA*>(lParam)->iItem);
            return pHeader->code == TBN_QUERYDELETE ? m_lMayDrag : m_lMayInsert;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Puts a bar of its own into a plain host window, so that the test decides how the owner answers.
// The tests use m_bar and m_hBarMenu here, not Bar() and m_hMenu of the frame fixture.
class MenuBarCustomizeTest : public MenuBarLayoutTest
{
protected:
    void SetUp() override
    {
        MenuBarLayoutTest::SetUp();
        // Buttons are dragged with OLE's drag loop.
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "Bar host",
                                    WS_POPUP | WS_VISIBLE | WS_CAPTION, CRect(60, 60, 560, 260),
                                    nullptr, 0));
        ASSERT_TRUE(m_bar.Create(&m_host, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
        m_hBarMenu = BuildFrameMenu();
        m_menus.push_back(m_hBarMenu);
        ASSERT_TRUE(m_bar.SetMenu(m_hBarMenu));
        // Customize mode is switched on once the bar has its menu and buttons. The host is then
        // brought to the foreground because the tests send real mouse input to the screen.
        m_bar.GetCustomization()->SetCustomizeMode(TRUE);
        m_host.SetForegroundWindow();
        Pump();
    }
    void TearDown() override
    {
        // The bar goes before its parent, and both go before the base class tears down, so no
        // window is still showing m_hBarMenu by then.
        m_bar.DestroyWindow();
        m_host.DestroyWindow();
        MenuBarLayoutTest::TearDown();
    }
    // Mouse input is sent in screen coordinates, while the bar gives item rectangles in its own,
    // so the rectangle is converted first.
    CPoint Centre(int nIndex)
    {
        CRect rect;
        m_bar.GetItemRect(nIndex, rect);
        m_bar.ClientToScreen(rect);
        return rect.CenterPoint();
    }

    CBarHost m_host;
    COXMenuBar m_bar;
    HMENU m_hBarMenu = nullptr;
};

} // namespace

TEST_F(MenuBarCustomizeTest, DeleteFromTheContextMenuAsksTheOwnerFirst)
{
    const std::string original = Dump(m_hBarMenu);
    // The veto has to come first. It must leave the menu untouched, so the allowed round starts
    // from the same five items; the other way round, the comparison with the original would fail.
    for (const LRESULT lVeto : {1, 0}) {
        SCOPED_TRACE(lVeto != 0 ? "vetoed" : "allowed");
        m_host.m_lDeleteVeto = lVeto;
        m_host.m_events.clear();
        // Delete is clicked, as a user would. The menu opens with its corner
        // under the pointer, and the menu loop's answer to that pointer can
        // come late and take away a keyboard selection: Down then Return left
        // the menu open with nothing chosen.
        CRect rectDelete;
        // MN_GETHMENU asks the popup's window for its menu, since the bar creates this menu
        // itself. The check also fills rectDelete, which the click in the script step then uses.
        auto deleteShown = [&rectDelete] {
            HWND hPopup = VisiblePopupMenu();
            auto hMenu = hPopup != nullptr
                             ? reinterpret_cast<HMENU>(::SendMessageA(hPopup, MN_GETHMENU, 0, 0))
                             : nullptr;
            return hMenu != nullptr && ::GetMenuItemID(hMenu, 0) == OX_ID_MENUBAR_DELETE &&
                   ::GetMenuItemRect(nullptr, hMenu, 0, &rectDelete) && !rectDelete.IsRectEmpty();
        };
        CScript script({{deleteShown, [&rectDelete] { ClickAt(rectDelete.CenterPoint()); }}});
        const CPoint point = Centre(1);
        SendMouse(MOUSEEVENTF_RIGHTDOWN, point);
        SendMouse(MOUSEEVENTF_RIGHTUP, point);
        EXPECT_TRUE(script.Run());
        ASSERT_TRUE(PumpUntil([this] { return !m_host.m_events.empty(); }));
        EXPECT_EQ(m_host.m_events.front(), OXMBE_DELETE);
        Pump();
        if (lVeto != 0) {
            EXPECT_EQ(Dump(m_hBarMenu), original);
            EXPECT_FALSE(m_bar.IsMenuModified(m_hBarMenu));
        } else {
            // Item 1 of five is gone, so "&Go" moves from index 2 to 1. The last button, now at
            // index 3, must have its id renumbered to 4.
            EXPECT_EQ(::GetMenuItemCount(m_hBarMenu), 4);
            EXPECT_EQ(m_bar.GetItemCount(), 4);
            EXPECT_STREQ(m_bar.GetItemText(1), "&Go");
            EXPECT_TRUE(m_bar.IsMenuModified(m_hBarMenu));
            // The buttons still carry their index + 1.
            TBBUTTON button = {};
            m_bar.SendMessage(TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&button));
            EXPECT_EQ(button.idCommand, 4);
        }
    }
    // The changed menu is written when the bar writes its modified menus.
    ASSERT_TRUE(m_bar.SaveBarState(nullptr, nullptr, FALSE));
    // Saving clears the changed mark. The size check cannot pass on missing values: the size would
    // read as 0xDEADBEEF and the data as zero bytes.
    EXPECT_FALSE(m_bar.IsMenuModified(m_hBarMenu));
    EXPECT_EQ(ReadDword(kDefaultSection, "MenuDataSize"),
              static_cast<DWORD>(ReadBinary(kDefaultSection, "MenuItems").size()));
}

TEST_F(MenuBarCustomizeTest, AHeldPressAsksTheParentBeforeTheButtonIsDragged)
{
    // Refused: nothing is dragged and the bar stays as it is.
    m_host.m_lMayDrag = 0;
    const CPoint point = Centre(2);
    MoveMouse(point);
    SendMouse(MOUSEEVENTF_LEFTDOWN, point);
    // The query comes while the button is held down without moving. The release is sent only
    // afterwards, because an earlier one would make this a short click.
    ASSERT_TRUE(PumpUntil([this] { return !m_host.m_queries.empty(); }));
    SendMouse(MOUSEEVENTF_LEFTUP, point);
    Pump();
    ASSERT_EQ(m_host.m_queries.size(), 1u);
    // The query names the button by its index 2, not by its command id, which is the index plus
    // one.
    EXPECT_EQ(m_host.m_queries[0], std::make_pair(static_cast<UINT>(TBN_QUERYDELETE), 2));
    EXPECT_TRUE(m_host.m_events.empty());
    EXPECT_EQ(m_bar.GetItemCount(), 5);
    EXPECT_EQ(m_bar.GetCustomizeSelection(), 2);

    // A short click starts no drag.
    m_host.m_queries.clear();
    ClickAt(point);
    Pump();
    // Waits out the 400 ms to show that no query comes late. The timer that turns a held press
    // into a drag must have stopped with the release.
    EXPECT_FALSE(PumpUntil([this] { return !m_host.m_queries.empty(); }, 400));
    EXPECT_FALSE(m_bar.IsCustomizeTimerRunning());

    // Allowed: the drag begins; released where nothing takes it, the button stays.
    m_host.m_lMayDrag = 1;
    // The drag runs a loop of its own until the button is released, so the release has to come
    // from a script step. The point (700, 500) lies outside the host, which covers 60 to 560
    // across and 60 to 260 down.
    CScript script({{[this] { return !m_host.m_events.empty(); },
                     [] {
                         MoveMouse(CPoint(700, 500));
                         SendMouse(MOUSEEVENTF_LEFTUP, CPoint(700, 500));
                     }}});
    MoveMouse(point);
    SendMouse(MOUSEEVENTF_LEFTDOWN, point);
    EXPECT_TRUE(script.Run());
    EXPECT_EQ(m_host.m_events, std::vector<DWORD>{OXMBE_BEGINDRAGBUTTON});
    EXPECT_EQ(m_bar.GetItemCount(), 5);
    EXPECT_FALSE(m_bar.IsMenuModified(m_hBarMenu));
}

TEST_F(MenuBarCustomizeTest, InCustomizeModeTheOwnerShowsThePopup)
{
    // The bar must not open a popup itself here. It hands the submenu's handle to its owner with
    // the event and leaves the showing to it.
    m_bar.TrackPopup(1);
    EXPECT_EQ(m_host.m_events, std::vector<DWORD>{OXMBE_SHOWPOPUP});
    EXPECT_EQ(m_host.m_hShownPopup, ::GetSubMenu(m_hBarMenu, 1));
    EXPECT_EQ(VisiblePopupMenu(), nullptr);
    EXPECT_FALSE(m_bar.IsPopupOpen());
}

namespace {

// Takes command data with a move, as another bar or menu would.
class CMovingTarget : public COleDropTarget
{
public:
    int m_nOver = 0;
    BOOL m_bDropped = FALSE;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD dwKeys, CPoint point) override
    {
        // Entering counts as one call of OnDragOver, so m_nOver above 1 means that the pointer was
        // also reported at least once after it entered.
        return OnDragOver(pWnd, pData, dwKeys, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        ++m_nOver;
        return pData->IsDataAvailable(OXGetCommandDragFormat()) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override
    {
        // TRUE tells the drag's source that the data was taken; with the move effect the bar then
        // removes its own button.
        m_bDropped = TRUE;
        return TRUE;
    }
};

} // namespace

TEST_F(MenuBarCustomizeTest, AButtonMovedElsewhereLeavesTheBar)
{
    CMovingTarget target;
    ASSERT_TRUE(target.Register(&m_host));
    m_host.m_lMayDrag = 1;
    CRect rectHost;
    m_host.GetWindowRect(&rectHost);
    // In the lower part of the host, away from the bar docked at its top, so the drop goes to the
    // host's target and not back to the bar.
    const CPoint ptDrop(rectHost.CenterPoint().x, rectHost.bottom - 30);
    CScript script({{[this] { return !m_host.m_events.empty(); }, [ptDrop] { MoveMouse(ptDrop); }},
                    {[&target] { return target.m_nOver > 1; },
                     [ptDrop] { SendMouse(MOUSEEVENTF_LEFTUP, ptDrop); }}},
                   3000);
    const CPoint point = Centre(2);
    MoveMouse(point);
    SendMouse(MOUSEEVENTF_LEFTDOWN, point);
    const bool bDone = script.Run();
    // Releases the button again in case the script stopped early; a button left down would disturb
    // the tests that follow.
    SendMouse(MOUSEEVENTF_LEFTUP, ptDrop);
    Pump();
    // The registration ends while the host window still exists, and before the skip below can
    // leave the test.
    target.Revoke();
    if (target.m_nOver == 0)
        GTEST_SKIP() << "this platform's drag loop did not reach the target";
    EXPECT_TRUE(bDone);
    EXPECT_TRUE(target.m_bDropped);
    EXPECT_EQ(m_bar.GetItemCount(), 4);
    EXPECT_EQ(Dump(m_hBarMenu).find("&Go"), std::string::npos);
    EXPECT_TRUE(m_bar.IsMenuModified(m_hBarMenu));
}

namespace {

// Holds command data the way a drag offers it.
class CDragData
{
public:
    explicit CDragData(const std::vector<BYTE>& bytes)
    {
        // The global memory goes to the data source. Attach is told not to release the interface,
        // because m_source keeps it; m_object is declared after m_source and is therefore
        // destroyed first.
        m_source.CacheGlobalData(OXGetCommandDragFormat(), OXCommandDataToGlobal(bytes));
        m_object.Attach(m_source.GetInterface(), FALSE);
    }
    COleDataObject* Get() { return &m_object; }

private:
    COleDataSource m_source;
    COleDataObject m_object;
};

// A popup "&Tools" with two commands, its records ending the data.
std::vector<BYTE> ToolsData()
{
    // The popup is needed only while the records are built. The returned bytes describe its items
    // themselves, so the menu can be destroyed before the data is used.
    HMENU hTools = Popup({{"&Zoom", 301}, {"&Pan", 302}});
    std::vector<BYTE> bytes = OXBuildCommandData("&Tools", COXCommandRecord::kNoImage,
                                                 COXCommandRecord::kPopupId, 0, hTools);
    ::DestroyMenu(hTools);
    return bytes;
}

} // namespace

TEST_F(MenuBarCustomizeTest, DroppedCommandsEnterTheMenuWhereTheMarkShows)
{
    m_host.m_lMayInsert = 1;
    const struct
    {
        const char* pszName;
        std::vector<BYTE> bytes;
        // The cases run in order on one menu. "&Go" starts at button 2; after "&Tools" is dropped
        // before it, it is at 3, and "&Run" dropped after it lands at 4.
        int nButton; // "&Go", before the first drop and after it
        bool bAfter;
        DROPEFFECT overEffect;
        std::string inserted; // what the menu holds at the place afterwards
        int nPosition;
    } cases[] = {
        {"a popup with its items, before &Go", ToolsData(), 2, false, DROPEFFECT_MOVE,
         "&Tools[&Zoom=301,&Pan=302]", 2},
        {"a command, after &Go",
         OXBuildCommandData("&Run", COXCommandRecord::kNoImage, 401, 0, nullptr), 3, true,
         DROPEFFECT_MOVE, "&Run=401", 4},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszName);
        CDragData data(test.bytes);
        COXDragDropTargetRecord record;
        record.pDataObject = data.Get();
        CRect rect;
        m_bar.GetItemRect(test.nButton, rect);
        ASSERT_STREQ(m_bar.GetItemText(test.nButton), "&Go");
        // Two pixels inside the left or right edge: the half of the button under the pointer
        // decides whether the item goes before or after it.
        record.point = CPoint(test.bAfter ? rect.right - 2 : rect.left + 2, rect.CenterPoint().y);
        m_bar.OnDragOver(0, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(record.result, static_cast<LRESULT>(test.overEffect));
        // The drop follows a drag over the same record, as in a real drag, and carries the effect
        // that was agreed there.
        record.dropEffect = DROPEFFECT_MOVE;
        m_bar.OnDrop(0, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(record.result, 1);
        // This menu borrows the bar's submenu for the dump. It has to be taken out with RemoveMenu
        // before DestroyMenu, which would otherwise destroy the submenu inside the bar's menu as
        // well.
        HMENU hOne = ::CreateMenu();
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        char szText[64] = {};
        info.fMask = MIIM_TYPE | MIIM_ID | MIIM_SUBMENU;
        info.dwTypeData = szText;
        info.cch = sizeof(szText) - 1;
        ::GetMenuItemInfoA(m_hBarMenu, static_cast<UINT>(test.nPosition), TRUE, &info);
        // The dropped item on its own, dumped as a one-item menu.
        info.hSubMenu =
            info.hSubMenu != nullptr ? ::GetSubMenu(m_hBarMenu, test.nPosition) : nullptr;
        ::AppendMenuA(hOne, info.hSubMenu != nullptr ? MF_POPUP : MF_STRING,
                      info.hSubMenu != nullptr ? reinterpret_cast<UINT_PTR>(info.hSubMenu)
                                               : info.wID,
                      szText);
        EXPECT_EQ(Dump(hOne), test.inserted);
        ::RemoveMenu(hOne, 0, MF_BYPOSITION);
        ::DestroyMenu(hOne);
        EXPECT_EQ(m_bar.GetItemCount(), ::GetMenuItemCount(m_hBarMenu));
        EXPECT_TRUE(m_bar.IsMenuModified(m_hBarMenu));
    }
    // A separator record carries nothing to insert: no mark, no drop.
    const int nCount = ::GetMenuItemCount(m_hBarMenu);
    // "&Go" is still button 3, as the second drop went in after it.
    CRect rectGo;
    m_bar.GetItemRect(3, rectGo);
    CDragData separator(OXBuildCommandData("", COXCommandRecord::kNoImage, 0, 0, nullptr));
    COXDragDropTargetRecord record;
    record.pDataObject = separator.Get();
    record.point = CPoint(rectGo.left + 2, rectGo.CenterPoint().y);
    m_bar.OnDragOver(0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(record.result, static_cast<LRESULT>(DROPEFFECT_NONE));
    // The drop is sent even though the drag over was refused, to show that the bar itself keeps
    // the menu unchanged and does not rely on the caller to hold back.
    record.dropEffect = DROPEFFECT_MOVE;
    m_bar.OnDrop(0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(::GetMenuItemCount(m_hBarMenu), nCount);
    // The parent may refuse an insertion.
    m_host.m_lMayInsert = 0;
    // The same command was accepted in the second case, so the parent's answer is what makes the
    // difference. The record is used again with its point unchanged.
    CDragData refused(OXBuildCommandData("&Run", COXCommandRecord::kNoImage, 401, 0, nullptr));
    record.pDataObject = refused.Get();
    m_bar.OnDragOver(0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(record.result, static_cast<LRESULT>(DROPEFFECT_NONE));
}
