// The cool toolbar's registry state and its hosted windows on real bars:
// what one bar saves another, freshly made, takes back whole; damaged values
// change nothing; a hosted edit field stays on its button as buttons come
// before it and as the bar floats and docks.
#include "tests/toolkit/toolbars/ToolbarsTestSupport.h"

#include <memory>

namespace {

// Drives a COXCoolToolBar in a real frame and checks it through its public state and the
// rectangles and visibility of its windows. The fixture gives the process its own registry key and
// registers a template for an 80 by 16 edit field, and the tests insert that template into bars by
// number. State travels from one bar through SaveBarState into the profile and out through
// LoadBarState, or is written there by hand, well formed or damaged, before a bar reads it.
// Comparisons go through plain value snapshots, taken before the load where nothing may change.
// Registry key and templates are shared by the process, so TearDown has to undo both.
const UINT kCommands[] = {kFirstButton, kFirstButton + 1, kFirstButton + 2, kFirstButton + 3};
constexpr char kSubKey[] = "ToolbarTest";
constexpr char kValueName[] = "Bar";
constexpr UINT kEditID = 45001;

// A template of an edit field that counts the deletions of its window.
class CCountingEdit : public COXCustomTBEdit
{
public:
    // Counts first and then calls the base class, so the window is still removed as usual. The
    // count sits on the registered object itself, which lets a test read it after the button is
    // gone.
    void DeleteButton() override
    {
        ++m_nDeletes;
        COXCustomTBEdit::DeleteButton();
    }
    int m_nDeletes = 0;
};

// The 24 stored properties as the bar shows them.
std::vector<UINT> Properties(COXCoolToolBar* pBar)
{
    // The vectors are compared position by position, so a failure shows an index and not a name.
    // Seven values come first and five follow the colours, so a total of 24 leaves twelve colours.
    std::vector<UINT> values = {
        static_cast<UINT>(pBar->IsCool()),
        (pBar->GetBarStyle() & CBRS_GRIPPER) != 0 ? 1u : 0u,
        static_cast<UINT>(pBar->IsSeparatorDrawn()),
        (pBar->GetStyle() & TBSTYLE_FLAT) != 0 ? 1u : 0u,
        (pBar->GetStyle() & TBSTYLE_LIST) != 0 ? 1u : 0u,
        static_cast<UINT>(pBar->IsDropDownArrow()),
        static_cast<UINT>(pBar->GetIndent()),
    };
    // The bound is inclusive and takes OXTBC_CHECKED_BORDER as the last colour. A colour added
    // after it in the enumeration would go unchecked here and in the test that sets the colours.
    for (int i = 0; i <= OXTBC_CHECKED_BORDER; ++i)
        values.push_back(pBar->GetButtonColor(static_cast<OXToolbarColor>(i)));
    values.push_back(static_cast<UINT>(pBar->GetTextType()));
    values.push_back(static_cast<UINT>(pBar->SendMessage(TB_GETTEXTROWS, 0, 0)));
    values.push_back(static_cast<UINT>(pBar->GetMinButtonsWidth()));
    values.push_back(static_cast<UINT>(pBar->GetMaxButtonsWidth()));
    values.push_back(static_cast<UINT>(pBar->IsCustomizable(TRUE)));
    return values;
}

std::vector<CString> Texts(CToolBar* pBar)
{
    std::vector<CString> texts;
    for (int i = 0; i < pBar->GetCount(); ++i)
        texts.push_back(pBar->GetButtonText(i));
    return texts;
}

class CoolToolBarStateTest : public ToolbarsTest
{
protected:
    void SetUp() override
    {
        ToolbarsTest::SetUp();
        // The profile path is built from the registry key and the application's name, so a name
        // must be there before the key is set.
        if (TestApp().m_pszAppName == nullptr)
            TestApp().m_pszAppName = "Toolbar Tests";
        // The process id keeps test runs that go on at the same time out of each other's values,
        // and gives TearDown a tree of its own to delete.
        m_strKey.Format("Quivane Toolbar Tests %lu", ::GetCurrentProcessId());
        TestApp().SetRegistryKey(m_strKey);
        m_pEdit = std::make_unique<CCountingEdit>();
        OXCUSTOMBUTTONDESCRIPTOR descriptor;
        // The descriptor takes a plain pointer, so m_pEdit has to live as long as the
        // registration. TearDown therefore resets the templates before it frees the object.
        descriptor.pObject = m_pEdit.get();
        descriptor.nID = kEditID;
        descriptor.nWidth = 80;
        descriptor.nHeight = 16;
        // Rows and columns are named but floating is not, which is what makes the window give way
        // to image 2 when a test floats the bar.
        descriptor.dwOrientation = OXCBO_HORIZONTAL | OXCBO_VERTICAL;
        descriptor.nImageIndex = 2;
        m_nTemplate = OXRegisterCustomButtonTemplate(descriptor);
        ASSERT_NE(m_nTemplate, -1);
    }
    void TearDown() override
    {
        ToolbarsTest::TearDown();
        OXResetCustomButtonTemplates();
        m_pEdit.reset();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, CString("Software\\") + m_strKey);
        // Puts the application back to having no key, so that later tests in the process do not
        // write under the tree just deleted.
        TestApp().SetRegistryKey(static_cast<LPCTSTR>(nullptr));
    }

    // The picture "BBB" gives three buttons with ids counting up from kFirstButton, while
    // kCommands offers four. The fourth command is thus allowed but not yet on the bar. Pending
    // messages are handled before the bar is returned, so tests start from a settled state.
    CTestCoolBar* AddCustomizableBar(const char* pszPicture)
    {
        CTestCoolBar* pBar = AddBar(pszPicture);
        pBar->SetCustomizeCommands(kCommands, static_cast<int>(std::size(kCommands)));
        pBar->SetCustomizeMode(TRUE, m_pFrame);
        quivane::test::PumpPending();
        return pBar;
    }

    // Gives "ToolbarTest_Bar", the section of the single properties. The binary values lie
    // elsewhere, in section "ToolbarTest" under names that start with "Bar_", so tests that write
    // by hand need both places.
    CString Section() const { return CString(kSubKey) + "_" + kValueName; }

    CString m_strKey;
    std::unique_ptr<CCountingEdit> m_pEdit;
    int m_nTemplate = -1;
};

TEST_F(CoolToolBarStateTest, FreshBarTakesBackWhatAnotherSaved)
{
    CTestCoolBar* pSaved = AddCustomizableBar("BBB");
    pSaved->SetButtonText(0, "Alpha");
    pSaved->SetButtonText(1, "Beta");
    // The image-only command acts on the selected button 1. Its text "Beta" leaves the button but
    // is kept as hidden text, and the checks below expect both halves of that to survive the round
    // trip.
    pSaved->SetCustomizeSelection(1);
    pSaved->SendMessage(WM_COMMAND, ID_OXCUSTTB_IMAGEONLY, 0);
    pSaved->SetSeparator(FALSE);
    pSaved->SetIndent(6);
    pSaved->SetDropDownArrow(FALSE);
    pSaved->SetBarStyle(pSaved->GetBarStyle() | CBRS_GRIPPER);
    pSaved->ModifyStyle(0, TBSTYLE_LIST);
    // Gives each index a colour of its own, for example RGB(60, 252, 3) for 3, so that two colours
    // swapped on the way through the registry would show up.
    for (int i = 0; i <= OXTBC_CHECKED_BORDER; ++i)
        pSaved->SetButtonColor(static_cast<OXToolbarColor>(i), RGB(i * 20, 255 - i, i));
    pSaved->SendMessage(TB_SETMAXTEXTROWS, 2, 0);
    ASSERT_TRUE(pSaved->SetButtonsMinMaxWidth(20, 120));
    // Goes in at index 2, behind the two buttons with texts, so their indices stay 0 and 1 and the
    // former third button moves to 3.
    ASSERT_TRUE(pSaved->InsertCustomButton(2, m_nTemplate));
    ASSERT_TRUE(pSaved->SaveBarState(kSubKey, kValueName));

    CTestCoolBar* pFresh = AddCustomizableBar("BBB");
    // Without this difference the equality after the load would prove nothing, since a load that
    // did nothing would pass as well.
    ASSERT_NE(Properties(pFresh), Properties(pSaved));
    ASSERT_TRUE(pFresh->LoadBarState(kSubKey, kValueName));
    EXPECT_EQ(Properties(pFresh), Properties(pSaved));
    EXPECT_EQ(pFresh->GetButtonText(0), "Alpha");
    EXPECT_EQ(pFresh->GetButtonText(1), "");
    EXPECT_EQ(pFresh->GetHiddenText(kFirstButton + 1), "Beta");
    ASSERT_TRUE(pFresh->IsCustomButton(2));
    CWnd* pWnd = pFresh->GetCustomButtonWindow(2);
    ASSERT_NE(pWnd, nullptr);
    // The saved bar is still alive with its hosted window, so the parent tells whether the loaded
    // button has a window on the fresh bar and not the one of the other bar.
    EXPECT_EQ(::GetParent(pWnd->m_hWnd), pFresh->m_hWnd);
}

TEST_F(CoolToolBarStateTest, DamagedValuesChangeNothing)
{
    CWinApp& app = TestApp();
    // These are 15 of the 24 properties, with three colours standing for the rest. The names left
    // out are simply absent from the registry.
    const char* const names[] = {"Cool",
                                 "Gripper",
                                 "Separator",
                                 "Flat",
                                 "List",
                                 "DropDownArrow",
                                 "Indent",
                                 "DefaultTextColor",
                                 "HotBkColor",
                                 "CheckedBorderColor",
                                 "TextType",
                                 "TextRows",
                                 "MinButtonsWidth",
                                 "MaxButtonsWidth",
                                 "Customizable"};
    // As a signed number this is -559038737. It is neither 0 nor 1 for a switch, is negative for a
    // width or an indent, and has a top byte that no RGB value has.
    for (const char* name : names)
        app.WriteProfileInt(Section(), name, static_cast<int>(0xDEADBEEF));
    // Replaces what the loop has just stored, so the text type meets a small positive number that
    // is out of range instead of a huge negative one.
    app.WriteProfileInt(Section(), "TextType", 77);
    // A button count far beyond its bytes, a size value that disagrees with
    // its data, and positions cut short.
    BYTE lying[] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    app.WriteProfileBinary(kSubKey, "Bar_ButtonsSettings", lying, sizeof(lying));
    app.WriteProfileInt(kSubKey, "Bar_ButtonsSettings_Size", sizeof(lying));
    // Six bytes cannot hold a whole number of four-byte values, and the size stored for them
    // claims 99.
    BYTE shortPositions[] = {1, 0, 0, 0, 0, 0};
    app.WriteProfileBinary(kSubKey, "Bar_CustomButtonsPositions", shortPositions,
                           sizeof(shortPositions));
    app.WriteProfileInt(kSubKey, "Bar_CustomButtonsPositions_Size", 99);

    CTestCoolBar* pBar = AddCustomizableBar("BBB");
    pBar->SetButtonText(0, "Kept");
    // Both snapshots are taken after the bar has its own text and before the load. The result of
    // LoadBarState is left unchecked, because the test is about the bar's state and not about what
    // the call reports.
    const std::vector<UINT> before = Properties(pBar);
    const std::vector<CString> texts = Texts(pBar);
    pBar->LoadBarState(kSubKey, kValueName);
    EXPECT_EQ(Properties(pBar), before);
    EXPECT_EQ(Texts(pBar), texts);
    EXPECT_EQ(pBar->GetCount(), 3);
    EXPECT_FALSE(pBar->IsCustomButton(0));
}

TEST_F(CoolToolBarStateTest, WithoutARegistryKeyNothingIsWritten)
{
    CTestCoolBar* pBar = AddCustomizableBar("BB");
    // SetUp has set a key, so it is taken away again here. TearDown then deletes a tree that was
    // not written, which does no harm as its result is not looked at.
    TestApp().SetRegistryKey(static_cast<LPCTSTR>(nullptr));
    EXPECT_FALSE(pBar->SaveBarState(kSubKey, kValueName));
    EXPECT_FALSE(pBar->LoadBarState(kSubKey, kValueName));
}

// ---- Hosted windows ----------------------------------------------------------------------

TEST_F(CoolToolBarStateTest, HostedEditFollowsItsButton)
{
    CTestCoolBar* pBar = AddCustomizableBar("BBB");
    ASSERT_TRUE(pBar->InsertCustomButton(1, m_nTemplate));
    CWnd* pEdit = pBar->GetCustomButtonWindow(1);
    ASSERT_NE(pEdit, nullptr);
    char className[16] = {};
    ::GetClassNameA(pEdit->m_hWnd, className, sizeof(className));
    EXPECT_STREQ(className, "Edit");

    // Takes the index as a parameter because the button moves during the test. Item rectangles are
    // in client coordinates and window rectangles in screen coordinates, hence the conversion. The
    // field is inset by 2 on both sides, so it is 76 wide in an item of 80, and it is centred
    // vertically: in an item 23 high it starts (23 - 16) / 2 = 3 below the top.
    auto expectPlaced = [&](int nIndex) {
        CRect rectItem;
        pBar->GetItemRect(nIndex, &rectItem);
        CRect rectWindow;
        pEdit->GetWindowRect(&rectWindow);
        pBar->ScreenToClient(&rectWindow);
        EXPECT_EQ(rectItem.Width(), 80);
        EXPECT_EQ(rectWindow.left, rectItem.left + 2);
        EXPECT_EQ(rectWindow.right, rectItem.right - 2);
        EXPECT_EQ(rectWindow.Height(), 16);
        EXPECT_EQ(rectWindow.top, rectItem.top + (rectItem.Height() - 16) / 2);
        EXPECT_TRUE(pEdit->IsWindowVisible());
    };
    expectPlaced(1);

    // A button inserted before it moves it along.
    TBBUTTON button = {};
    button.idCommand = static_cast<int>(kFirstButton + 3);
    button.fsState = TBSTATE_ENABLED;
    // Zero would name the first string in the bar's list; -1 gives the button no text.
    button.iString = -1;
    // Sent as the control's own message and not through a method of the bar, so the bar has to
    // notice the insertion by itself and shift its record of hosted windows.
    pBar->SendMessage(TB_INSERTBUTTONA, 0, reinterpret_cast<LPARAM>(&button));
    quivane::test::PumpPending();
    // The new button is at 0, the former first button at 1 and the hosted one at 2. A record that
    // still said 1 would fail here.
    EXPECT_FALSE(pBar->IsCustomButton(1));
    ASSERT_TRUE(pBar->IsCustomButton(2));
    expectPlaced(2);

    // Floating hides it behind its substitute image; docking shows it again.
    m_pFrame->FloatControlBar(pBar, CPoint(300, 300));
    ASSERT_TRUE(quivane::test::PumpUntil([&] { return !pEdit->IsWindowVisible(); }));
    UINT nID = 0;
    UINT nStyle = 0;
    int nImage = 0;
    // The last value is a width for a separator and an image index for other buttons. While the
    // bar floats the item is an ordinary button, so the 2 is the template's image index.
    pBar->GetButtonInfo(2, nID, nStyle, nImage);
    EXPECT_EQ(nID, kEditID);
    EXPECT_EQ(nStyle & TBBS_SEPARATOR, 0u);
    EXPECT_EQ(nImage, 2);
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    ASSERT_TRUE(quivane::test::PumpUntil([&] { return pEdit->IsWindowVisible() != FALSE; }));
    expectPlaced(2);

    // Deleting its button deletes the window, once.
    pBar->SendMessage(TB_DELETEBUTTON, 2, 0);
    // The count covers the whole test, so it also shows that hiding the window while the bar
    // floated did not go through DeleteButton.
    EXPECT_EQ(m_pEdit->m_nDeletes, 1);
    EXPECT_EQ(m_pEdit->GetWindow(), nullptr);
    EXPECT_FALSE(pBar->IsCustomButton(2));
}

// A layout for a dock where a hosted window is not shown measures it as the
// image button it becomes there, like a bar of plain buttons; a committed
// layout keeps the window's true record.
TEST_F(CoolToolBarStateTest, LayoutMeasuresAWindowHiddenInItsOrientationAsAnImageButton)
{
    CCountingEdit rowOnly;
    OXCUSTOMBUTTONDESCRIPTOR descriptor;
    descriptor.pObject = &rowOnly;
    descriptor.nID = kEditID + 2;
    descriptor.nWidth = 80;
    descriptor.nHeight = 16;
    descriptor.dwOrientation = OXCBO_HORIZONTAL;
    descriptor.nImageIndex = 1;
    const int nRowOnly = OXRegisterCustomButtonTemplate(descriptor);
    ASSERT_NE(nRowOnly, -1);
    struct Case
    {
        const char* name;
        int nTemplate;
        DWORD dwMode;
        bool bAsImage;
    };
    // The first case is the one that turns into an image. The second keeps the template and
    // changes the direction, the third keeps the direction and changes the template, so both
    // conditions are shown to matter.
    const Case cases[] = {
        {"row-only window, column layout", nRowOnly, LM_VERTDOCK, true},
        {"row-only window, row layout", nRowOnly, LM_HORZDOCK | LM_HORZ, false},
        {"window of rows and columns, column layout", m_nTemplate, LM_VERTDOCK, false},
    };
    // Four plain buttons match three buttons plus the inserted one, so equal sizes mean that the
    // hosted item was measured as a plain button.
    CTestCoolBar* pPlain = AddBar("BBBB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestCoolBar* pBar = AddBar("BBB");
        ASSERT_TRUE(pBar->InsertCustomButton(1, c.nTemplate));
        const CSize size = pBar->CalcLayout(c.dwMode);
        if (c.bAsImage)
            EXPECT_EQ(size, pPlain->CalcLayout(c.dwMode));
        else
            EXPECT_NE(size, pPlain->CalcLayout(c.dwMode));
        // The first call only measures. This one commits, and afterwards the item must still be a
        // separator of width 80, even in the case that was measured as an image.
        pBar->CalcLayout(c.dwMode | LM_COMMIT);
        UINT nID = 0;
        UINT nStyle = 0;
        int nWidth = 0;
        pBar->GetButtonInfo(1, nID, nStyle, nWidth);
        EXPECT_EQ(nID, OXGetCustomButtonTemplate(c.nTemplate)->nID);
        EXPECT_NE(nStyle & TBBS_SEPARATOR, 0u);
        EXPECT_EQ(nWidth, 80);
        pBar->SendMessage(TB_DELETEBUTTON, 1, 0);
    }
}

// A stored text type that differs starts the texts anew; "texts left alone"
// (3) clears them first. The same type changes nothing.
TEST_F(CoolToolBarStateTest, StoredTextTypeRewritesTextsOnlyWhenItDiffers)
{
    struct Case
    {
        int nStored;
        const char* expected;
    };
    const Case cases[] = {{OXTT_PROMPT, "Mine"}, {OXTT_NONE, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStored);
        // Written before the bar exists and overwritten in each round, so a round sees its own
        // stored type.
        TestApp().WriteProfileInt(Section(), "TextType", c.nStored);
        // Not customizable: only the properties are read (and FALSE comes back).
        CTestCoolBar* pBar = AddBar("BB");
        pBar->SetButtonTextFromID(1, 1, OXTT_PROMPT); // type 0, no button in range
        pBar->SetButtonText(0, "Mine");
        // FALSE reports that the bar is not customizable and does not mean that nothing was read,
        // as the text type checked next shows.
        EXPECT_FALSE(pBar->LoadBarState(kSubKey, kValueName));
        EXPECT_EQ(pBar->GetTextType(), c.nStored);
        EXPECT_EQ(pBar->GetButtonText(0), c.expected);
    }
}

// ---- The templates' stored settings ---------------------------------------------------------

struct StoredTemplateRecord
{
    // The numbers are unsigned, and WriteTemplates stores them in this order, so that a test can
    // store bit patterns such as 0x80000000 that a reader takes as negative.
    UINT nID;
    UINT nWidth;
    UINT nHeight;
    UINT nOrientation;
    UINT nImage;
    const char* pszText; // null: the record is cut short before its text
};

// The templates' value as the bar writes it, possibly with damage in it.
void WriteTemplates(const std::vector<StoredTemplateRecord>& records)
{
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<UINT>(records.size());
        for (const StoredTemplateRecord& record : records) {
            ar << record.nID << record.nWidth << record.nHeight << record.nOrientation
               << record.nImage;
            // Leaving out the text works as a cut only for the last record. After an earlier one,
            // the reader would take the bytes of the next record for the text.
            if (record.pszText != nullptr)
                ar << CString(record.pszText);
        }
        ar.Close();
    }
    // The archive has to be closed first so that its buffer reaches the file, and the length has
    // to be read before Detach, which empties the file object. Detach hands over a block from
    // malloc, hence std::free as the deleter.
    const auto nLength = static_cast<UINT>(file.GetLength());
    std::unique_ptr<BYTE, decltype(&std::free)> pData(file.Detach(), &std::free);
    TestApp().WriteProfileBinary(kSubKey, "Toolbars_CustomButtonsSettings", pData.get(), nLength);
    TestApp().WriteProfileInt(kSubKey, "Toolbars_CustomButtonsSettings_Size",
                              static_cast<int>(nLength));
}

struct TemplateLook
{
    int nWidth;
    int nHeight;
    DWORD dwOrientation;
    int nImage;
    CString strText;
    bool operator==(const TemplateLook&) const = default;
    // GoogleTest finds this through argument-dependent lookup and uses it to print both sides when
    // a comparison fails.
    friend void PrintTo(const TemplateLook& look, std::ostream* pOut)
    {
        *pOut << "{" << look.nWidth << ", " << look.nHeight << ", " << look.dwOrientation << ", "
              << look.nImage << ", \"" << static_cast<LPCTSTR>(look.strText) << "\"}";
    }
};

TemplateLook LookOf(int nTemplate)
{
    OXCUSTOMBUTTONDESCRIPTOR* pTemplate = OXGetCustomButtonTemplate(nTemplate);
    CMemFile file(64);
    {
        CArchive ar(&file, CArchive::store);
        // The text is read out of the object's own saved state, where it is the first string. The
        // storing archive must be closed and the file rewound before the loading archive can see
        // it.
        pTemplate->pObject->SaveState(ar);
        ar.Close();
    }
    file.SeekToBegin();
    CString strText;
    CArchive ar(&file, CArchive::load);
    ar >> strText;
    return {pTemplate->nWidth, pTemplate->nHeight, pTemplate->dwOrientation, pTemplate->nImageIndex,
            strText};
}

// A second record that is out of range or cut short leaves the first
// template as it was too; a sound value changes both.
TEST_F(CoolToolBarStateTest, DamagedTemplateRecordChangesNoTemplate)
{
    CCountingEdit second;
    OXCUSTOMBUTTONDESCRIPTOR descriptor;
    descriptor.pObject = &second;
    descriptor.nID = kEditID + 1;
    descriptor.nWidth = 60;
    const int nSecond = OXRegisterCustomButtonTemplate(descriptor);
    ASSERT_NE(nSecond, -1);
    // Differs from the registered template in width (80 to 120), height, orientation, image and
    // text. If it were applied before the bad second record was found, the comparison would show
    // it.
    const StoredTemplateRecord first = {kEditID, 120, 20, OXCBO_FLOATING, 5, "first"};
    struct Case
    {
        const char* name;
        StoredTemplateRecord second;
    };
    // 0x7FFFFFF0 is 15 below INT_MAX, so adding 16 or more to it overflows, and 0x80000000 read as
    // an int is -2147483648.
    const Case damaged[] = {
        {"width near INT_MAX", {kEditID + 1, 0x7FFFFFF0, 20, OXCBO_ALWAYS, 1, "x"}},
        {"negative width", {kEditID + 1, 0x80000000, 20, OXCBO_ALWAYS, 1, "x"}},
        {"height near INT_MAX", {kEditID + 1, 70, 0x7FFFFFFF, OXCBO_ALWAYS, 1, "x"}},
        {"image far past any list", {kEditID + 1, 70, 20, OXCBO_ALWAYS, 0x40000000, "x"}},
        {"record cut short", {kEditID + 1, 70, 20, OXCBO_ALWAYS, 1, nullptr}},
    };
    CTestCoolBar* pBar = AddBar("BB");
    // Taken once before the loop, so that a change made in one round also fails the rounds after
    // it.
    const TemplateLook firstBefore = LookOf(m_nTemplate);
    const TemplateLook secondBefore = LookOf(nSecond);
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.name);
        WriteTemplates({first, c.second});
        pBar->ReadTemplates(kSubKey);
        EXPECT_EQ(LookOf(m_nTemplate), firstBefore);
        EXPECT_EQ(LookOf(nSecond), secondBefore);
    }

    // Shows that the refusals above are not too strict. A width of 4096 is accepted, and height
    // and image, stored as 0xFFFFFFFF, come back as -1.
    WriteTemplates({first,
                    {kEditID + 1, 4096, static_cast<UINT>(-1), OXCBO_VERTICAL,
                     static_cast<UINT>(-1), "second"}});
    pBar->ReadTemplates(kSubKey);
    EXPECT_EQ(LookOf(m_nTemplate), (TemplateLook{120, 20, OXCBO_FLOATING, 5, "first"}));
    EXPECT_EQ(LookOf(nSecond), (TemplateLook{4096, -1, OXCBO_VERTICAL, -1, "second"}));
    // The second template points to a local object, so the registrations end before that object
    // does.
    OXResetCustomButtonTemplates();
}

} // namespace
