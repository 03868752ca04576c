// The cell editor with real keys: time texts and their normalisation, Enter,
// Ctrl+Enter, Escape, Up and Down, labels that change their rows, collapsing,
// alias lines, and the protection of locked tasks.
#include "tests/editor/commandlist/CommandListTestSupport.h"

#include "document/Digest.h"
#include "editor/CommandClipboard.h"
#include "framework/core/CodePage.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace {

// The time text a command reads after typing into its time cell and Enter,
// read back through Copy as another program would.
TEST_F(CommandListTest, TimeTextsTypedAreNormalisedWhenEnterCommitsThem)
{
    const struct
    {
        const char* typed; // "" clears the cell
        const char* stored;
    } cases[] = {
        {"5:10", "00:00:05:10"}, {"1:45", "00:00:02:15"},        {"12:34x56", "00:00:13:04"},
        {"abc", "00:00:00:00"},  {"25:00:00:00", "25:00:00:00"}, {"", "00:00:01:00"},
    };
    ShowTask({"00:00:01:00|START VIDEO:1"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Task().GetCommandAt(0)->Time.SetText("00:00:01:00");
        SetCurrentCell(0, kTimeColumn);
        FocusList();
        if (*c.typed == '\0') {
            PressKey(VK_RETURN);
            ASSERT_TRUE(WaitEditing(true));
            PressKey(VK_HOME);
            PressKey(VK_END, false, true);
            PressKey(VK_DELETE);
        } else {
            TypeText(c.typed);
            ASSERT_TRUE(WaitEditing(true));
        }
        PressKey(VK_RETURN);
        ASSERT_TRUE(WaitEditing(false));
        Highlight({0});
        PressKey('C', true);
        EXPECT_EQ(ReadClipboard(CF_TEXT), std::string(c.stored) + "\tSTART VIDEO:1\r\n");
    }
}

TEST_F(CommandListTest, ConversionOfTimeTextsKeepsToFourFieldsAndClampsHugeOnes)
{
    const struct
    {
        const char* text;
        int frames;
    } cases[] = {
        {"00:00:00:01", 1},
        {"1:00:00:00", 108000},
        {"9:1:00:00:00", 108000}, // a fifth field weighs nothing
        {"99999999:99999999:99999999:99999999", INT_MAX},
        {"123456789012", 12345678}, // a field counts with eight characters
        {":", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCommandView::TimeStringToFrames(c.text), c.frames) << c.text;
    EXPECT_EQ(CCommandView::FramesToTimeString(INT_MAX), "19884:06:28:07");
    EXPECT_EQ(CCommandView::FramesToTimeString(30 * 60 * 60 * 25), "25:00:00:00");
}

// What a key types decides: a printable character opens the editor on the
// current cell with that character, whatever modifiers produced it (AltGr
// holds Ctrl and Alt), and the click on another row that ends the edit
// writes it. Keys that type no character open no editor, and an editor a
// typed key opened whose text was taken back writes nothing: the click leaves
// the command and the show as they were. A context menu a key may open is
// closed by the watch.
TEST_F(CommandListTest, OnlyAKeyThatTypesACharacterChangesTheCommandWhenAClickEndsIt)
{
    const std::vector<std::string> lines = {"00:00:01:00|START VIDEO:1",
                                            "00:00:02:00|STOP VIDEO:1"};
    const struct
    {
        const char* name;
        std::function<void()> keys;
        const char* written; // the command's new text; nullptr leaves it
    } cases[] = {
        {"Ctrl+Z, then the Menu key",
         [] {
             PressKey('Z', true);
             PressKey(VK_APPS);
         },
         nullptr},
        {"the Menu key", [] { PressKey(VK_APPS); }, nullptr},
        {"F2", [] { PressKey(VK_F2); }, nullptr},
        {"Ctrl+Q", [] { PressKey('Q', true); }, nullptr},
        {"Tab", [] { PressKey(VK_TAB); }, nullptr},
        {"Escape", [] { PressKey(VK_ESCAPE); }, nullptr},
        {"a letter taken back",
         [] {
             TypeText("q");
             PressKey(VK_BACK);
         },
         nullptr},
        {"a letter", [] { TypeText("q"); }, "q"},
        {"AltGr+Q, the @ of a German layout", [] { TypeWithAltGr('Q', '@'); }, "@"},
        {"AltGr+8, the [ of a German layout", [] { TypeWithAltGr('8', '['); }, "["},
        {"AltGr+7, the { of a German layout", [] { TypeWithAltGr('7', '{'); }, "{"},
        {"letters typed while the program was busy", [] { TypeTextWhileBusy("go"); }, "go"},
    };
    RECT secondRow{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowTask(lines);
        View().GetListBox().GetItemRect(1, &secondRow);
        m_pDoc->MarkModified(FALSE, FALSE);
        SetCurrentCell(0, kCommandColumn);
        FocusList();
        {
            quivane::test::MenuWatch closeMenus([](HWND) { return true; });
            c.keys();
        }
        if (c.written != nullptr) {
            ASSERT_TRUE(WaitEditing(true));
            CString text;
            View().GetEditor().GetWindowText(text);
            EXPECT_EQ(std::string(text), c.written) << "the editor opens with what was typed";
        }
        FocusList();
        ClickAt(View().GetSafeHwnd(),
                {secondRow.left + 300, (secondRow.top + secondRow.bottom) / 2});
        ASSERT_TRUE(PumpUntil([&] { return Task().SelectedRow == 1; }));
        ASSERT_TRUE(WaitEditing(false));
        std::vector<std::string> expected = lines;
        if (c.written != nullptr)
            expected[0] = std::string("00:00:01:00|") + c.written;
        EXPECT_EQ(Lines(), expected);
        EXPECT_EQ(m_pDoc->IsModified(), c.written != nullptr);
    }
}

// An ANSI window takes a double-byte character from its queue as two
// WM_CHARs, its lead byte and then its trail byte: the first opens the
// editor, and the second has to follow it there, or the editor holds half a
// character. Only a double-byte ANSI code page shows this; the ctest entry
// editor_commandlist_gui_test_cp932 runs it under code page 932.
TEST_F(CommandListTest, ADoubleByteCharacterTypedOnARowReachesTheEditorWhole)
{
    if (!CodePage::HasLeadBytes())
        GTEST_SKIP() << "the ANSI code page " << ::GetACP()
                     << " has no double-byte characters (editor_commandlist_gui_test_cp932 runs "
                        "this test under code page 932)";
    // HIRAGANA LETTER A, posted as one UTF-16 character as an input method
    // commits it: the ANSI list takes it from its queue as two WM_CHARs.
    constexpr wchar_t kTyped = 0x3042;
    char bytes[3] = {};
    ASSERT_EQ(::WideCharToMultiByte(CP_ACP, 0, &kTyped, 1, bytes, 2, nullptr, nullptr), 2);
    ShowTask({"00:00:01:00|START VIDEO:1"});
    SetCurrentCell(0, kCommandColumn);
    FocusList();
    ::PostMessageW(View().GetSafeHwnd(), WM_CHAR, kTyped, 1);
    ASSERT_TRUE(WaitEditing(true));
    PumpUntilQuiet();
    CString text;
    View().GetEditor().GetWindowText(text);
    EXPECT_EQ(std::string(text), bytes);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(Lines()[0], std::string("00:00:01:00|") + bytes);
}

// An input method commits its text as several characters queued at once to
// the focused list: the first opens the editor and every later one follows it
// there, in order, double-byte characters whole (under a double-byte code
// page; editor_commandlist_gui_test_cp932 runs this test under 932), and a
// key the list passes on to the editor types its character once.
TEST_F(CommandListTest, CharactersQueuedAtOnceOnARowAllReachTheEditorInOrder)
{
    std::wstring typed = L"go";
    if (CodePage::HasLeadBytes())
        typed += L"\x3042x\x3044"; // HIRAGANA LETTERS A and I around a letter
    typed += L"!";
    char expected[64] = {};
    ASSERT_GT(::WideCharToMultiByte(CP_ACP, 0, typed.c_str(), static_cast<int>(typed.size()),
                                    expected, sizeof expected - 1, nullptr, nullptr),
              0);
    ShowTask({"00:00:01:00|START VIDEO:1"});
    SetCurrentCell(0, kCommandColumn);
    FocusList();
    for (const wchar_t character : typed)
        ::PostMessageW(View().GetSafeHwnd(), WM_CHAR, character, 1);
    ASSERT_TRUE(WaitEditing(true));
    PumpUntilQuiet();
    CString text;
    View().GetEditor().GetWindowText(text);
    EXPECT_EQ(std::string(text), expected);
    // A key that still reaches the list goes on to the editor, which types
    // its character once.
    const LPARAM keyData = MAKELPARAM(1, ::MapVirtualKeyA('K', MAPVK_VK_TO_VSC));
    ::PostMessageA(View().GetSafeHwnd(), WM_KEYDOWN, 'K', keyData);
    PumpUntilQuiet();
    View().GetEditor().GetWindowText(text);
    EXPECT_EQ(std::string(text), std::string(expected) + "k");
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(Lines()[0], std::string("00:00:01:00|") + expected + "k");
}

// A lead byte whose trail byte never came is dropped when its editor closes:
// the lead byte opens the editor, Down moves it to the next row, and what
// reaches it there is typed as itself, not paired with the byte left behind.
TEST_F(CommandListTest, ALeadByteLeftWhenTheEditorMovesPairsWithNothingLater)
{
    if (!CodePage::HasLeadBytes())
        GTEST_SKIP() << "the ANSI code page " << ::GetACP()
                     << " has no lead bytes (editor_commandlist_gui_test_cp932 runs this test "
                        "under code page 932)";
    constexpr wchar_t kHiraganaA = 0x3042;
    char bytes[3] = {};
    ASSERT_EQ(::WideCharToMultiByte(CP_ACP, 0, &kHiraganaA, 1, bytes, 2, nullptr, nullptr), 2);
    const std::vector<std::string> lines = {"00:00:01:00|START VIDEO:1",
                                            "00:00:02:00|STOP VIDEO:1"};
    ShowTask(lines);
    SetCurrentCell(0, kCommandColumn);
    FocusList();
    // The lead byte alone, as the list's queue hands it over.
    View().SendMessage(WM_CHAR, static_cast<BYTE>(bytes[0]), 1);
    ASSERT_TRUE(WaitEditing(true));
    PressKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return Task().SelectedRow == 1; }));
    ASSERT_TRUE(WaitEditing(true));
    View().SendMessage(WM_CHAR, 'z', 1);
    CString text;
    View().GetEditor().GetWindowText(text);
    EXPECT_EQ(std::string(text).find(bytes[0]), std::string::npos) << std::string(text);
    EXPECT_NE(std::string(text).find('z'), std::string::npos) << std::string(text);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(Lines(), lines);
}

// Up and Down leave an editor as a click does: a letter typed into it and
// taken back again leaves the command it was opened on as it was.
TEST_F(CommandListTest, ALetterTakenBackLeavesTheCommandWhenUpOrDownEndsIt)
{
    const std::vector<std::string> lines = {"00:00:01:00|START VIDEO:1",
                                            "00:00:02:00|STOP VIDEO:1"};
    const struct
    {
        int row;
        UINT key;
        int nextRow;
    } cases[] = {{0, VK_DOWN, 1}, {1, VK_UP, 0}};
    ShowTask(lines);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        m_pDoc->MarkModified(FALSE, FALSE);
        SetCurrentCell(c.row, kCommandColumn);
        FocusList();
        TypeText("q");
        ASSERT_TRUE(WaitEditing(true));
        PressKey(VK_BACK);
        PressKey(c.key);
        ASSERT_TRUE(PumpUntil([&] { return Task().SelectedRow == c.nextRow; }));
        if (View().IsEditing())
            PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitEditing(false));
        EXPECT_EQ(Lines(), lines);
        EXPECT_FALSE(m_pDoc->IsModified());
    }
}

TEST_F(CommandListTest, CtrlEnterCommitsInsertsBelowAndEditsTheNewCommand)
{
    ShowTask({"00:00:01:00|START VIDEO:1", "00:00:02:00|STOP VIDEO:1"});
    SetCurrentCell(0, kCommandColumn);
    FocusList();
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(true));
    PressKey(VK_END);
    TypeText(" 2");
    PressKey(VK_RETURN, true);
    ASSERT_TRUE(PumpUntil([&] { return Task().GetCommandCount() == 3 && View().IsEditing(); }));
    TypeText("SET X");
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"00:00:01:00|START VIDEO:1 2", "00:00:00:01|SET X",
                                                 "00:00:02:00|STOP VIDEO:1"}));
    EXPECT_EQ(Task().SelectedRow, 1);
    EXPECT_TRUE(m_pDoc->IsModified());
}

// However the current cell moves to a command just added, the screen shows
// one current cell: the row it left is drawn as an ordinary row again.
TEST_F(CommandListTest, EveryWayOfAddingACommandLeavesOneCellDrawnAsCurrent)
{
    const struct
    {
        const char* name;
        std::function<void()> add;
    } routes[] = {
        {"a click on the add row",
         [this] {
             RECT add{};
             View().GetListBox().GetItemRect(RowCount() - 1, &add);
             ClickAt(View().GetSafeHwnd(), {add.left + 300, (add.top + add.bottom) / 2});
         }},
        {"Enter on the add row",
         [] {
             PressKey(VK_END);
             PressKey(VK_DOWN);
             PressKey(VK_RETURN);
         }},
        {"a letter on the add row",
         [] {
             PressKey(VK_END);
             PressKey(VK_DOWN);
             TypeText("x");
         }},
        {"Ctrl+Enter in the editor",
         [] {
             PressKey(VK_RETURN);
             PressKey(VK_RETURN, true);
         }},
        {"Ins", [] { PressKey(VK_INSERT); }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        ShowTask({"00:00:01:00|START VIDEO:1", "00:00:02:00|STOP VIDEO:1"});
        SetCurrentCell(0, kCommandColumn);
        // Changed before: the change of the title repaints nothing here.
        m_pDoc->MarkModified(TRUE, FALSE);
        FocusList();
        // Two in a row, with a click on the empty list below the rows between.
        for (int added = 1; added <= 2; ++added) {
            route.add();
            ASSERT_TRUE(PumpUntil([&] { return Task().GetCommandCount() == 2 + added; }));
            if (View().IsEditing()) {
                TypeText("SET X");
                PressKey(VK_RETURN);
                ASSERT_TRUE(WaitEditing(false));
            }
            RECT client{};
            View().GetListBox().GetClientRect(&client);
            ClickAt(View().GetListBox().GetSafeHwnd(), {client.right / 2, client.bottom - 10});
        }
        PumpUntilQuiet();
        // A point inside each command row's current-cell frame, clear of its text.
        std::vector<int> drawnCurrent;
        for (int row = 0; row + 1 < RowCount(); ++row) {
            RECT item{};
            View().GetListBox().GetItemRect(row, &item);
            POINT at{item.right - 30, item.top + 15};
            View().GetListBox().ClientToScreen(&at);
            const auto pixel = quivane::test::ScreenPixels({at.x, at.y, at.x + 1, at.y + 1});
            ASSERT_EQ(pixel.size(), 1u);
            if (RGB(pixel[0].rgbRed, pixel[0].rgbGreen, pixel[0].rgbBlue) == RGB(255, 255, 240))
                drawnCurrent.push_back(row);
        }
        EXPECT_EQ(drawnCurrent, std::vector<int>{Task().SelectedRow})
            << "rows drawn as the current cell";
    }
}

TEST_F(CommandListTest, EscapeRestoresAndUpOnTheFirstRowCommitsAndStays)
{
    ShowTask({"00:00:01:00|START VIDEO:1", "00:00:02:00|STOP VIDEO:1"});
    SetCurrentCell(0, kCommandColumn);
    FocusList();
    TypeText("xyz");
    ASSERT_TRUE(WaitEditing(true));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(Lines()[0], "00:00:01:00|START VIDEO:1");

    TypeText("abc");
    ASSERT_TRUE(WaitEditing(true));
    PressKey(VK_UP);
    EXPECT_EQ(Lines()[0], "00:00:01:00|abc") << "Up writes the text";
    EXPECT_TRUE(View().IsEditing()) << "and leaves the editor open on the first row";
    EXPECT_EQ(Task().SelectedRow, 0);
    PressKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return Task().SelectedRow == 1 && View().IsEditing(); }));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"00:00:01:00|abc", "00:00:02:00|STOP VIDEO:1"}));
}

TEST_F(CommandListTest, LabelTextAndTimeDecideTheKindOfTheRow)
{
    ShowTask({"00:00:00:01|START VIDEO:1", "00:00:02:00|STOP VIDEO:1"});
    auto kindOfFirstRow = [&] {
        View().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpUntilQuiet();
        return View().GetRow(0)->Kind;
    };
    SetCurrentCell(0, kCommandColumn);
    FocusList();
    ASSERT_TRUE(RetypeCurrentCell("label Go"));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(kindOfFirstRow(), kStartLabelRowKind);
    EXPECT_EQ(Task().SelectedColumn, kLabelColumn) << "a start label has only its label cell";

    Task().GetCommandAt(0)->Time.SetText("00:00:03:00");
    EXPECT_EQ(kindOfFirstRow(), kTimedLabelRowKind);

    SetCurrentCell(0, kCommandColumn);
    FocusList();
    ASSERT_TRUE(RetypeCurrentCell("SET X"));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(kindOfFirstRow(), kCommandRowKind);
}

TEST_F(CommandListTest, CollapsingALabelHidesItsFollowersAndTheNumbersSkipThem)
{
    const std::vector<std::string> lines = {"00:00:00:01|START VIDEO:1", "00:00:01:00|label Intro",
                                            "00:00:01:01|SET A",         "00:00:01:02|SET B",
                                            "00:00:01:03|SET C",         "00:00:02:00|label Outro",
                                            "00:00:02:01|STOP VIDEO:1"};
    ShowTask(lines);
    const int n = static_cast<int>(lines.size());
    const int k = 3;
    ASSERT_EQ(RowCount(), n + 1);
    RECT item;
    View().GetListBox().GetItemRect(1, &item);
    CCommandRow* label = View().GetRow(1);
    label->Layout(item);
    const RECT& box = label->CollapseBox;
    FocusList();
    const POINT boxMiddle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    ClickAt(View().GetSafeHwnd(), boxMiddle);
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == n - k + 1; }));
    // A quick second click (a double click to the system) expands it again,
    // and a third collapses it.
    ClickAt(View().GetSafeHwnd(), boxMiddle);
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == n + 1; }));
    ClickAt(View().GetSafeHwnd(), boxMiddle);
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == n - k + 1; }));
    EXPECT_TRUE(Task().GetCommandAt(1)->CollapsedLabel);
    EXPECT_EQ(View().PositionFromRow(2), 5) << "the row after the label shows line 6";
    EXPECT_EQ(View().RowFromPosition(3), 1) << "a hidden command maps to its label's row";
    EXPECT_EQ(View().RowFromPosition(6), 3);

    // Deleting the collapsed label brings back the lines it hid.
    Highlight({1});
    SetCurrentCell(1, kCommandColumn);
    FocusList();
    PressKey(VK_DELETE);
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == n; }));
    EXPECT_EQ(Task().GetCommandCount(), n - 1);
    EXPECT_TRUE(Task().GetCommandAt(1)->Visible);
}

// A collapsed label whose text is edited into another command hides nothing
// any more: the lines it hid come back, however the edit ends, instead of
// staying hidden with no label left to expand them (and so in the file too).
TEST_F(CommandListTest, ACollapsedLabelEditedIntoACommandShowsTheLinesItHid)
{
    const std::vector<std::string> lines = {
        "00:00:00:01|START VIDEO:1", "00:00:01:00|label Intro", "00:00:01:01|SET A",
        "00:00:01:02|SET B",         "00:00:02:00|label Outro", "00:00:02:01|STOP VIDEO:1"};
    const int n = static_cast<int>(lines.size());
    const struct
    {
        const char* name;
        WORD key;
        int selected; // the position selected once the edit has ended
    } endings[] = {{"Enter", VK_RETURN, 1},
                   {"Down", VK_DOWN, 2},
                   {"Up", VK_UP, 0},
                   {"a click on the first row", 0, 0}};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        ShowTask(lines);
        ClickCollapseBox(1);
        ASSERT_TRUE(PumpUntil([&] { return RowCount() == n - 2 + 1; }));

        SetCurrentCell(1, kCommandColumn);
        FocusList();
        ASSERT_TRUE(RetypeCurrentCell("SET Z"));
        if (ending.key != 0) {
            PressKey(ending.key);
        } else {
            RECT item;
            View().GetListBox().GetItemRect(0, &item);
            CCommandRow* first = View().GetRow(0);
            first->Layout(item);
            const RECT& cell = first->CommandCell;
            ClickAt(View().GetSafeHwnd(),
                    {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
            ASSERT_TRUE(WaitEditing(false));
        }
        ASSERT_TRUE(PumpUntil([&] { return RowCount() == n + 1; })) << "rows: " << RowCount();
        EXPECT_EQ(Lines()[1], "00:00:01:00|SET Z");
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(Task().GetCommandAt(i)->Visible) << "line " << i + 1;
        EXPECT_FALSE(Task().GetCommandAt(1)->CollapsedLabel);
        EXPECT_EQ(Task().SelectedRow, ending.selected);
        if (View().IsEditing()) {
            CString text;
            View().GetEditor().GetWindowText(text);
            EXPECT_EQ(std::string(text), std::string(Lines()[ending.selected]).substr(12));
        }
        if (View().IsEditing()) {
            PressKey(VK_ESCAPE);
            ASSERT_TRUE(WaitEditing(false));
        }
    }
}

TEST_F(CommandListTest, AliasLinesEnterAndLeaveTheShowsAliasesAsTheyAreEdited)
{
    ShowTask({"00:00:00:01|START VIDEO:1"});
    auto retype = [&](const char* text) {
        SetCurrentCell(0, kCommandColumn);
        FocusList();
        PressKey(VK_RETURN);
        ASSERT_TRUE(WaitEditing(true));
        PressKey(VK_HOME);
        PressKey(VK_END, false, true);
        TypeText(text);
        PressKey(VK_RETURN);
        ASSERT_TRUE(WaitEditing(false));
    };
    CString root;
    retype("alias intro VIDEO:1");
    ASSERT_TRUE(m_pDoc->LookupAlias("intro", root));
    EXPECT_EQ(root.Trim(), "VIDEO:1");
    retype("alias intro VIDEO:2");
    ASSERT_TRUE(m_pDoc->LookupAlias("intro", root));
    EXPECT_EQ(root.Trim(), "VIDEO:2") << "a changed alias line replaces its alias";
    retype("SET X");
    EXPECT_FALSE(m_pDoc->LookupAlias("intro", root));
}

// A locked task is changed by no key; a hidden one shows nothing and only
// offers the unlock dialog.
TEST_F(CommandListTest, LockedTasksAreChangedByNoKey)
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "commandlist_locked.qvs";
    auto saved = [&] {
        EXPECT_TRUE(m_pDoc->WriteSourceXml(path.c_str()));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ShowTask({"00:00:00:01|START VIDEO:1", "00:00:01:00|STOP VIDEO:1"});
    Task().Access = TaskAccess::ReadOnly;
    Task().PassphraseDigest = CDigest::OfPassphrase("open sesame");
    m_pDoc->UpdateAllViews(nullptr, kHintSelection);
    PutClipboardText(CCommandClipboard::GetFormat(),
                     "<Commands>\r\n<Command>\r\n<TimeString><![CDATA[00:00:09:00]]></TimeString>"
                     "\r\n<CommandString><![CDATA[SET Y]]></CommandString>\r\n</Command>\r\n"
                     "</Commands>\r\n");
    const std::string before = saved();
    Highlight({0});
    SetCurrentCell(0, kCommandColumn);
    FocusList();
    for (WORD key : {VK_INSERT, VK_DELETE, VK_RETURN})
        PressKey(key);
    PressKey('V', true);
    PressKey('X', true);
    TypeText("q");
    EXPECT_FALSE(View().IsEditing());
    EXPECT_EQ(saved(), before);
    // Insert, Delete, Enter and a letter each offer the unlock instead (it is
    // cancelled here); the clipboard's Ctrl+V and Ctrl+X do not.
    EXPECT_EQ(m_host.asked, 4) << "the keys that would change a command offer the unlock";
    ::DeleteFileA(path.c_str());
}

TEST_F(CommandListTest, AHiddenTaskShowsTheNoticeAndAClickOffersTheUnlock)
{
    ShowTask({"00:00:00:01|START VIDEO:1"});
    Task().Access = TaskAccess::ReadWrite;
    Task().PassphraseDigest = CDigest::OfPassphrase("open sesame");
    m_pDoc->UpdateAllViews(nullptr, kHintSelection);
    PutClipboardText(CF_TEXT, "untouched");
    Highlight({0});
    FocusList();
    PressKey('C', true);
    PressKey(VK_RETURN);
    EXPECT_EQ(ReadClipboard(CF_TEXT), "untouched") << "a hidden task's commands are not copied";
    EXPECT_FALSE(View().IsEditing()) << "Enter shows no hidden text";
    EXPECT_EQ(m_host.asked, 1) << "Enter offers the unlock, as a click does";

    m_host.answerOk = TRUE;
    m_host.answer = "wrong";
    ClickAt(View().GetSafeHwnd(), {100, 100});
    ASSERT_TRUE(PumpUntil([&] { return m_host.asked == 2; }));
    EXPECT_EQ(m_host.messages,
              (std::vector<std::string>{"Invalid passphrase.|Insufficient Access"}));
    EXPECT_FALSE(Task().Unlocked);
    m_host.answer = "open sesame";
    // Far from the first click, so the two are no double click.
    ClickAt(View().GetSafeHwnd(), {300, 200});
    ASSERT_TRUE(PumpUntil([&] { return Task().Unlocked == TRUE; }));
    Highlight({0});
    PressKey('C', true);
    EXPECT_EQ(ReadClipboard(CF_TEXT), "00:00:00:01\tSTART VIDEO:1\r\n");
}

// What a menu item would be told of its state.
class CEnableProbe : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = TRUE;
};

TEST_F(CommandListTest, InsertAndDeleteKeysChangeTheTaskAtTheCurrentRow)
{
    ShowTask({"00:00:00:01|A", "00:00:00:02|B", "00:00:00:03|C"});
    SetCurrentCell(1, kCommandColumn);
    FocusList();
    PressKey(VK_INSERT);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"00:00:00:01|A", "00:00:00:01|", "00:00:00:02|B",
                                                 "00:00:00:03|C"}));
    EXPECT_EQ(RowCount(), 5);
    Highlight({0, 2, 4});
    PressKey(VK_DELETE);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"00:00:00:01|", "00:00:00:03|C"}))
        << "the highlighted rows go; the add row stays";
    EXPECT_EQ(RowCount(), 3);

    // With the editor open, Edit | Delete deletes in its text and Insert,
    // which would do nothing, is not offered.
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(true));
    for (const auto& [command, enabled] :
         {std::pair{kEditInsertCommand, FALSE}, std::pair{kEditDeleteCommand, TRUE}}) {
        CEnableProbe probe;
        probe.m_nID = command;
        View().OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        EXPECT_EQ(probe.enabled, enabled) << command;
    }
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitEditing(false));
}

// A view that fails when told the command page changed, as one rebuilding
// its list may.
class FailingCommandPageView : public CView
{
public:
    explicit FailingCommandPageView(CDocument& document) { document.AddView(this); }
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        if (hint == kHintCommandPage)
            throw std::runtime_error("the command page could not be rebuilt");
    }
};

// Deleting a collapsed label brings back the lines it hid; a view that fails
// to show them must not leave the deleted row unmarked: the show is modified,
// its compiled copy gone and its change counted.
TEST_F(CommandListTest, ADeleteThatAViewFailsToShowStillMarksTheShowChanged)
{
    ShowTask({"00:00:00:01|label Intro", "00:00:00:02|SET A", "00:00:00:03|SET B"});
    ClickCollapseBox(0);
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == 2; }));
    const BYTE compiled[] = {1, 2, 3};
    m_pDoc->SetCompiledCopy(compiled, sizeof compiled);
    m_pDoc->MarkModified(FALSE, FALSE);
    const std::uint64_t changesBefore = m_pDoc->ShowChanges;
    SetCurrentCell(0, kCommandColumn);
    Highlight({0});

    FailingCommandPageView failing(*m_pDoc);
    EXPECT_THROW(View().OnEditDelete(), std::runtime_error);
    EXPECT_EQ(Task().GetCommandCount(), 2);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->CompiledLength, 0u);
    EXPECT_GT(m_pDoc->ShowChanges, changesBefore);
}

// Notes, whenever the list is about to paint, whether the show was marked
// changed by then: modified, its compiled copy gone and its change counted.
class PaintTimeMarkRecorder
{
public:
    PaintTimeMarkRecorder(HWND list, CQuivaneDoc& show) : m_hook(nullptr)
    {
        s_list = list;
        s_show = &show;
        s_changesBefore = show.ShowChanges;
        s_paints = 0;
        s_unmarkedPaints = 0;
        m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Record, nullptr, ::GetCurrentThreadId());
    }
    ~PaintTimeMarkRecorder() { ::UnhookWindowsHookEx(m_hook); }
    PaintTimeMarkRecorder(const PaintTimeMarkRecorder&) = delete;
    PaintTimeMarkRecorder& operator=(const PaintTimeMarkRecorder&) = delete;
    int Paints() const { return s_paints; }
    int UnmarkedPaints() const { return s_unmarkedPaints; }

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->hwnd == s_list && message->message == WM_PAINT) {
            ++s_paints;
            if (!s_show->IsModified() || s_show->CompiledLength != 0 ||
                s_show->ShowChanges == s_changesBefore)
                ++s_unmarkedPaints;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_list = nullptr;
    static inline CQuivaneDoc* s_show = nullptr;
    static inline std::uint64_t s_changesBefore = 0;
    static inline int s_paints = 0;
    static inline int s_unmarkedPaints = 0;
    HHOOK m_hook;
};

// Collapsing a label and remarking a command change the show by a click on
// the row. A view failing to show the change, or anything that runs while the
// list repaints it (a failure's report box and the messages its loop
// dispatches, a synchronize among them), must find the show marked changed,
// so that closing it asks and no image compiled before the change is sent.
TEST_F(CommandListTest, AClickThatChangesARowMarksTheShowBeforeAnyViewShowsIt)
{
    const struct
    {
        const char* action;
        const char* firstLine;
        RECT CCommandRow::*target;
        BOOL CCommand::*changed;
        bool viewFails;
    } cases[] = {
        {"collapse a label", "00:00:00:01|label Intro", &CCommandRow::CollapseBox,
         &CCommand::CollapsedLabel, true},
        {"remark a command", "00:00:00:01|SET Z", &CCommandRow::RemarkCircle, &CCommand::Remarked,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ShowTask({c.firstLine, "00:00:00:02|SET A", "00:00:00:03|SET B"}, c.action);
        const BYTE compiled[] = {1, 2, 3};
        m_pDoc->SetCompiledCopy(compiled, sizeof compiled);
        m_pDoc->MarkModified(FALSE, FALSE);
        const std::uint64_t changesBefore = m_pDoc->ShowChanges;
        RECT item;
        View().GetListBox().GetItemRect(0, &item);
        CCommandRow* row = View().GetRow(0);
        ASSERT_NE(row, nullptr);
        row->Layout(item);
        const RECT& box = (*row).*c.target;
        FocusList();
        TestApp().TakeMessages();
        {
            FailingCommandPageView failing(*m_pDoc);
            const PaintTimeMarkRecorder recorder(View().GetSafeHwnd(), *m_pDoc);
            ClickAt(View().GetSafeHwnd(), {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
            ASSERT_TRUE(PumpUntil([&] { return !!(Task().GetCommandAt(0)->*c.changed); }));
            EXPECT_EQ(!TestApp().TakeMessages().empty(), c.viewFails) << "the failure reported";
            EXPECT_GT(recorder.Paints(), 0);
            EXPECT_EQ(recorder.UnmarkedPaints(), 0) << "the list showed the change unmarked";
        }
        EXPECT_TRUE(m_pDoc->IsModified());
        EXPECT_EQ(m_pDoc->CompiledLength, 0u);
        EXPECT_GT(m_pDoc->ShowChanges, changesBefore);
    }
}

// The pixels the screen shows in the execution marker's square of a row that
// does not differ from white.
int MarkerInk(CCommandView& view, int row)
{
    RECT item{};
    view.GetListBox().GetItemRect(row, &item);
    // The marker square of a command row (CCommandRow's layout).
    CRect square(item.left + 29, item.top + 10, item.left + 40, item.top + 21);
    view.ClientToScreen(&square);
    int ink = 0;
    for (const RGBQUAD& pixel : quivane::test::ScreenPixels(square))
        ink += RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue) != RGB(255, 255, 255);
    return ink;
}

// A running show moves the execution marker: the list keeps the place the
// user scrolled it to, far from its current cell, and the cell being edited.
TEST_F(CommandListTest, ATaskStateMovesTheMarkerAndLeavesTheListWhereItWas)
{
    constexpr int kCommands = 80;
    constexpr int kStateRow = 45;
    std::vector<std::string> lines;
    for (int i = 0; i < kCommands; ++i)
        lines.push_back("00:00:01:00|START VIDEO:" + std::to_string(i + 1));
    ShowTask(lines);
    SetCurrentCell(2, kCommandColumn);
    CListBox& list = View().GetListBox();
    list.SetTopIndex(kStateRow - 5);
    PumpUntilQuiet();
    const int top = list.GetTopIndex();
    ASSERT_GT(top, 2 + 20) << "the current cell is far above the view";
    ASSERT_EQ(0, MarkerInk(View(), kStateRow));

    Task().ServerState = kStateRow;
    Task().Running = TRUE;
    m_pDoc->UpdateAllViews(nullptr, kHintTaskState);
    PumpUntilQuiet();
    EXPECT_EQ(top, list.GetTopIndex());
    EXPECT_TRUE(PumpUntil([&] { return MarkerInk(View(), kStateRow) > 0; }))
        << "the marker is not drawn on the state's row";

    // A state arriving while a cell is edited leaves the editor and its text.
    FocusList();
    list.SetTopIndex(0);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(true));
    TypeText("X");
    Task().ServerState = 3;
    m_pDoc->UpdateAllViews(nullptr, kHintTaskState);
    PumpUntilQuiet();
    EXPECT_TRUE(View().IsEditing());
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(Lines()[2], "00:00:01:00|XSTART VIDEO:3") << "the editor opens with its caret first";
}

} // namespace
