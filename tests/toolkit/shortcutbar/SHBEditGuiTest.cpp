// Editing header captions and item labels in place: keys and clicks go to
// the real editor window, and the owner sees the editing notifications.
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/toolkit/shortcutbar/ShortcutBarTestSupport.h"

#include <string>

namespace {

using quivane::test::PostChar;
using quivane::test::PostKey;
using quivane::test::PumpUntil;

// Picks the branch of TypeAndFinish that ends an edit. kFinishCases pairs each value with the
// outcome that the header test and the item test both expect.
enum class Finish
{
    Enter,
    Escape,
    FocusLoss,
    ClickOutside
};

struct FinishCase
{
    const char* pszName;
    Finish finish;
    // TRUE means the typed text must be in the caption or label afterwards, FALSE that the old
    // text must still be there.
    BOOL bCommitted;
};

const FinishCase kFinishCases[] = {
    {"Enter commits", Finish::Enter, TRUE},
    {"Escape cancels", Finish::Escape, FALSE},
    {"focus loss commits", Finish::FocusLoss, TRUE},
    {"a click outside commits", Finish::ClickOutside, TRUE},
};

// Reads at most 255 characters, since the buffer also holds the terminator; longer text is cut.
// The longest text typed in these tests has 60. The buffer starts zeroed, so a failed read gives
// an empty string.
std::string WindowText(HWND hwnd)
{
    char szText[256] = {};
    ::GetWindowTextA(hwnd, szText, sizeof(szText));
    return szText;
}

class LabelEditTest : public ShortcutBarTest
{
protected:
    void SetUp() override
    {
        ShortcutBarTest::SetUp();
        // Each kind of edit needs its own style bit. The tests for refused edits later replace
        // this pair with one of the two.
        m_bar.SetBarStyle(SHBS_EDITHEADERS | SHBS_EDITITEMS);
        m_hFirst = AddGroup("First");
        m_hSecond = AddGroup("Second");
        m_bar.ExpandGroup(m_hFirst);
        COXSHBListCtrl* pList = List(m_hFirst);
        pList->InsertItem(0, "Alpha");
        // The blank label serves two tests: one edits it, and one uses it to tell this item from
        // "Alpha" once item 0 is deleted.
        pList->InsertItem(1, "");
        pList->InsertItem(2, "Gamma");
        // A second window that can take the focus. It covers x 250 to 350 and y 10 to 40 of the
        // parent, so the click at (300, 20) in TypeAndFinish falls on it.
        ASSERT_TRUE(m_other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(250, 10, 350, 40),
                                   &m_parent, 5));
        // Building the groups and items may already have notified the parent, so the notes are
        // emptied to leave each test with its own.
        m_parent.m_notes.clear();
    }

    // Replaces the editor's whole (selected) text by typing, then ends the
    // edit the given way.
    void TypeAndFinish(COXSHBEdit* pEdit, const char* pszText, Finish finish)
    {
        // A failed ASSERT in this helper returns from the helper alone; the calling test goes on
        // with its next line.
        const HWND hEdit = pEdit->GetSafeHwnd();
        ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == hEdit; }));
        for (const char* p = pszText; *p != '\0'; p++)
            PostChar(hEdit, *p);
        // The characters are posted and arrive while messages are pumped. SetFocus below acts at
        // once and would overtake them, ending the edit with part of the text, so the whole text
        // must be in first.
        ASSERT_TRUE(PumpUntil([&] { return WindowText(hEdit) == pszText; })) << WindowText(hEdit);
        switch (finish) {
        case Finish::Enter:
            PostKey(hEdit, VK_RETURN);
            break;
        case Finish::Escape:
            PostKey(hEdit, VK_ESCAPE);
            break;
        case Finish::FocusLoss:
            m_other.SetFocus();
            break;
        case Finish::ClickOutside: {
            // The editor holds the mouse, so a click anywhere reaches it first.
            CPoint point(300, 20);
            // A mouse message carries coordinates relative to the window that receives it. The
            // point therefore goes from the parent's client area to the screen and then to the
            // editor's client area, where it may be negative.
            m_parent.ClientToScreen(&point);
            pEdit->ScreenToClient(&point);
            ::PostMessageA(hEdit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
            break;
        }
        }
        // Keys and clicks are posted, so the end of the edit has to be waited for. Both the
        // editing state and the visible window must be gone.
        ASSERT_TRUE(PumpUntil([&] { return !pEdit->IsEditing() && !::IsWindowVisible(hEdit); }));
    }

    std::string LastText(UINT nCode) const
    {
        for (auto it = m_parent.m_notes.rbegin(); it != m_parent.m_notes.rend(); ++it) {
            if (it->nCode == nCode)
                return it->text;
        }
        return "<none>";
    }

    HSHBGROUP m_hFirst = 0;
    HSHBGROUP m_hSecond = 0;
    CEdit m_other;
};

TEST_F(LabelEditTest, HeaderCaptionEditsEndAsTheKeyOrClickSays)
{
    for (const FinishCase& test : kFinishCases) {
        SCOPED_TRACE(test.pszName);
        // A committed case leaves "Renamed" behind, so the caption is put back before each round.
        m_bar.SetGroupText(m_hSecond, "Second");
        m_parent.m_notes.clear();
        ASSERT_TRUE(m_bar.EditGroupHeader(m_hSecond));
        EXPECT_EQ(m_bar.GetEditedGroup(), m_hSecond);
        COXSHBEdit* pEdit = m_bar.GetEditControl();
        EXPECT_EQ(WindowText(pEdit->GetSafeHwnd()), "Second");
        EXPECT_EQ(RectInBar(pEdit), HeaderRect(m_hSecond));
        TypeAndFinish(pEdit, "Renamed", test.finish);
        EXPECT_EQ(m_bar.GetGroupText(m_hSecond), test.bCommitted ? "Renamed" : "Second");
        // A header edit sends its end notification on cancel too. The text in it tells the
        // outcome: the new caption on commit, the old one on Escape.
        EXPECT_EQ(m_parent.Codes(), (std::vector<UINT>{SHBN_BEGINHEADEREDIT, SHBN_ENDHEADEREDIT}));
        EXPECT_EQ(LastText(SHBN_BEGINHEADEREDIT), "Second");
        EXPECT_EQ(LastText(SHBN_ENDHEADEREDIT), test.bCommitted ? "Renamed" : "Second");
        EXPECT_EQ(m_bar.GetEditedGroup(), 0u);
        if (test.finish == Finish::ClickOutside) {
            EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == m_other.GetSafeHwnd(); }))
                << "the click reaches the window under it";
        }
    }
}

TEST_F(LabelEditTest, OwnerCanRefuseHeaderEditsAndAnEmptyCaptionIsTaken)
{
    // An answer of 1 refuses the request. It stays in force until m_answers is cleared, which is
    // why each step clears it before the next.
    m_parent.m_answers[SHBN_BEGINHEADEREDIT] = 1;
    EXPECT_FALSE(m_bar.EditGroupHeader(m_hFirst));
    EXPECT_FALSE(::IsWindowVisible(m_bar.GetEditControl()->GetSafeHwnd()));
    m_parent.m_answers.clear();

    // Refusing the end notification still closes the editor, but the typed caption is dropped.
    m_parent.m_answers[SHBN_ENDHEADEREDIT] = 1;
    ASSERT_TRUE(m_bar.EditGroupHeader(m_hFirst));
    TypeAndFinish(m_bar.GetEditControl(), "Vetoed", Finish::Enter);
    EXPECT_EQ(m_bar.GetGroupText(m_hFirst), "First");
    m_parent.m_answers.clear();

    ASSERT_TRUE(m_bar.EditGroupHeader(m_hFirst));
    const HWND hEdit = m_bar.GetEditControl()->GetSafeHwnd();
    // The editor opens with its whole text selected, so one Delete empties it.
    PostKey(hEdit, VK_DELETE);
    ASSERT_TRUE(PumpUntil([&] { return WindowText(hEdit).empty(); }));
    PostKey(hEdit, VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !m_bar.GetEditControl()->IsEditing(); }));
    // An empty text is committed like any other and isn't taken as a cancel.
    EXPECT_EQ(m_bar.GetGroupText(m_hFirst), "");

    m_bar.SetBarStyle(SHBS_EDITITEMS);
    EXPECT_FALSE(m_bar.EditGroupHeader(m_hSecond)) << "header editing needs its style";
}

TEST_F(LabelEditTest, ItemLabelEditsEndAsTheKeyOrClickSays)
{
    COXSHBListCtrl* pList = List(m_hFirst);
    for (const FinishCase& test : kFinishCases) {
        SCOPED_TRACE(test.pszName);
        pList->SetItemText(2, 0, "Gamma");
        m_parent.m_notes.clear();
        ASSERT_TRUE(m_bar.EditGroupItem(m_hFirst, 2));
        EXPECT_EQ(pList->GetEditedItem(), 2);
        COXSHBEdit* pEdit = pList->GetEditControl();
        // The item editor is a child of the list, so its screen rectangle is converted to the
        // list's client coordinates before it is compared with the label's.
        EXPECT_EQ(pEdit->GetParent(), pList);
        CRect rectLabel;
        pList->GetItemRect(2, &rectLabel, LVIR_LABEL);
        CRect rectEdit;
        pEdit->GetWindowRect(&rectEdit);
        pList->ScreenToClient(&rectEdit);
        EXPECT_EQ(rectEdit.top, rectLabel.top);
        EXPECT_GE(rectEdit.Width(), rectLabel.Width());
        TypeAndFinish(pEdit, "Delta", test.finish);
        EXPECT_EQ(std::string(pList->GetItemText(2, 0)), test.bCommitted ? "Delta" : "Gamma");
        // Unlike a header edit, a cancelled item edit sends no end notification: Escape leaves the
        // begin code alone in the list.
        const std::vector<UINT> expected =
            test.bCommitted ? std::vector<UINT>{SHBN_BEGINITEMEDIT, SHBN_ENDITEMEDIT}
                            : std::vector<UINT>{SHBN_BEGINITEMEDIT};
        EXPECT_EQ(m_parent.Codes(), expected);
        EXPECT_EQ(LastText(SHBN_BEGINITEMEDIT), "Gamma");
        EXPECT_EQ(pList->GetEditedItem(), -1);
    }
}

TEST_F(LabelEditTest, ItemEditsFollowStyleVetoesAndBlankLabels)
{
    COXSHBListCtrl* pList = List(m_hFirst);
    m_parent.m_answers[SHBN_BEGINITEMEDIT] = 1;
    EXPECT_EQ(pList->EditLabel(0), nullptr);
    m_parent.m_answers.clear();

    m_parent.m_answers[SHBN_ENDITEMEDIT] = 1;
    ASSERT_NE(pList->EditLabel(0), nullptr);
    TypeAndFinish(pList->GetEditControl(), "Kept", Finish::Enter);
    EXPECT_EQ(std::string(pList->GetItemText(0, 0)), "Alpha");
    m_parent.m_answers.clear();

    // An item without a caption still gets an editor of a blank's size.
    COXSHBEdit* pEdit = pList->EditLabel(1);
    ASSERT_NE(pEdit, nullptr);
    CRect rectEdit;
    pEdit->GetWindowRect(&rectEdit);
    EXPECT_GE(rectEdit.Width(), 10);
    EXPECT_GT(rectEdit.Height(), 4);
    // The list-view message answers the same editor.
    EXPECT_EQ(reinterpret_cast<HWND>(pList->SendMessage(LVM_GETEDITCONTROL)), pEdit->GetSafeHwnd());
    TypeAndFinish(pEdit, "Beta", Finish::Enter);
    EXPECT_EQ(std::string(pList->GetItemText(1, 0)), "Beta");

    // Without the item style both ways in are refused: the list's EditLabel and the bar's
    // EditGroupItem.
    m_bar.SetBarStyle(SHBS_EDITHEADERS);
    EXPECT_EQ(pList->EditLabel(0), nullptr) << "label editing needs its style";
    EXPECT_FALSE(m_bar.EditGroupItem(m_hFirst, 0));
}

TEST_F(LabelEditTest, DeletingTheEditedItemEndsTheEditWithoutRenamingAnother)
{
    COXSHBListCtrl* pList = List(m_hFirst);
    ASSERT_NE(pList->EditLabel(0), nullptr);
    pList->DeleteItem(0);
    EXPECT_FALSE(pList->GetEditControl()->IsEditing());
    EXPECT_EQ(pList->GetEditedItem(), -1);
    // After the deletion the blank item has moved up to index 0. Had the edit been committed by
    // index, "Alpha" would now stand here.
    EXPECT_EQ(std::string(pList->GetItemText(0, 0)), "");
    EXPECT_EQ(m_parent.Count(SHBN_ENDITEMEDIT), 0);
}

TEST_F(LabelEditTest, StartEditRefusesRecordsItCannotHonour)
{
    COXSHBEdit* pEdit = m_bar.GetEditControl();
    SHBEditInfo info;
    info.lpszText = "abcd";
    info.rectDisplay = CRect(0, 0, 80, 20);
    // The mask names the fields of the record that are filled in; each case adds its extra bits to
    // a copy of it.
    info.nMask = SHBEIF_TEXT | SHBEIF_RECTDISPLAY | SHBEIF_SELRANGE;
    struct Case
    {
        const char* pszName;
        int nStart;
        int nEnd;
        UINT nExtraMask;
        BOOL bStarts;
    };
    // "abcd" has four characters, so an end of 5 lies past the text while 1 to 3 fits, and an end
    // of -1 stands for the end of the text. SHBEIF_ENLARGE is refused here because the record
    // gives no limit to grow to.
    const Case cases[] = {
        {"selection past the text", 2, 5, 0, FALSE},
        {"selection inside the text", 1, 3, 0, TRUE},
        {"all of the text", 0, -1, 0, TRUE},
        {"growing without a bound", 0, -1, SHBEIF_ENLARGE, FALSE},
        {"an unknown option", 0, -1, 0x400, FALSE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pszName);
        SHBEditInfo record = info;
        record.nSelectionStart = test.nStart;
        record.nSelectionEnd = test.nEnd;
        record.nMask |= test.nExtraMask;
        EXPECT_EQ(pEdit->StartEdit(&record), test.bStarts);
        // Closes an accepted edit without committing, so the next case starts with an idle editor.
        if (pEdit->IsEditing())
            pEdit->FinishEdit(FALSE);
    }
}

TEST_F(LabelEditTest, AGrowingLabelEditorStaysInsideTheList)
{
    COXSHBListCtrl* pList = List(m_hFirst);
    COXSHBEdit* pEdit = pList->EditLabel(0);
    ASSERT_NE(pEdit, nullptr);
    CRect rectBefore;
    pEdit->GetWindowRect(&rectBefore);
    const HWND hEdit = pEdit->GetSafeHwnd();
    // Every seventh character is a blank: i = 6, 13 and so on up to 55 gives eight blanks among 60
    // characters, which offers places to break the line.
    for (int i = 0; i < 60; i++)
        PostChar(hEdit, static_cast<char>(i % 7 == 6 ? ' ' : 'w'));
    ASSERT_TRUE(PumpUntil([&] { return WindowText(hEdit).size() == 60; }));
    CRect rectAfter;
    pEdit->GetWindowRect(&rectAfter);
    CRect rectList;
    pList->GetWindowRect(&rectList);
    // The editor grows downwards: its top stays put while its height increases. All three
    // rectangles are in screen coordinates, so they compare directly.
    EXPECT_GT(rectAfter.Height(), rectBefore.Height());
    EXPECT_EQ(rectAfter.top, rectBefore.top);
    EXPECT_LE(rectAfter.bottom, rectList.bottom);
    EXPECT_GE(rectAfter.left, rectList.left);
    EXPECT_LE(rectAfter.right, rectList.right);
    PostKey(hEdit, VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !pEdit->IsEditing(); }));
}

} // namespace
