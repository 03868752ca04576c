// Customization of the cool toolbar on real bars in a real frame: customize
// mode and selection, the context menu's states and commands with the
// bookkeeping behind them, real OLE drags of buttons between two bars and
// within one, the registry state written and read back (and damaged values
// refused), and a hosted edit field kept on its button.
#include "tests/toolkit/toolbars/ToolbarsTestSupport.h"

#include <memory>

namespace {

constexpr UINT kOtherFirst = 42001;
const UINT kCommands[] = {kFirstButton, kFirstButton + 1, kFirstButton + 2, kFirstButton + 3,
                          kOtherFirst,  kOtherFirst + 1,  kOtherFirst + 2};

int Count(CToolBar* pBar)
{
    return static_cast<int>(pBar->SendMessage(TB_BUTTONCOUNT, 0, 0));
}

// The bar's command ids in order, 0 for separators.
std::vector<UINT> Ids(CToolBar* pBar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < Count(pBar); ++i)
        ids.push_back(pBar->GetItemID(i));
    return ids;
}

CPoint ScreenPoint(CWnd* pWnd, CPoint client)
{
    pWnd->ClientToScreen(&client);
    return client;
}

CRect ItemRect(CToolBar* pBar, int nIndex)
{
    CRect rect;
    pBar->SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

class CoolToolBarCustomizeTest : public ToolbarsTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    // A bar in customize mode, registered as a drop target; its buttons have
    // ids from nFirstID.
    CTestCoolBar* AddCustomizedBar(const char* pszPicture, UINT nFirstID = kFirstButton)
    {
        CTestCoolBar* pBar = AddBar(pszPicture);
        for (int i = 0; i < Count(pBar); ++i) {
            if (pBar->GetItemID(i) != 0)
                pBar->SetButtonInfo(i, nFirstID + static_cast<UINT>(i), TBBS_BUTTON, i);
        }
        pBar->SetCustomizeCommands(kCommands, static_cast<int>(std::size(kCommands)));
        pBar->SetCustomizeMode(TRUE, m_pFrame);
        EXPECT_TRUE(pBar->GetDropTarget()->Register(pBar));
        m_pFrame->RecalcLayout();
        quivane::test::PumpPending();
        return pBar;
    }

    // Drags a button of the bar along screen points (each visited twice so
    // that the drop target sees it) and drops it at the last.
    DROPEFFECT Drag(CTestCoolBar* pBar, int nIndex, std::vector<CPoint> path)
    {
        pBar->m_dragPath.clear();
        for (const CPoint& point : path) {
            pBar->m_dragPath.push_back(point);
            pBar->m_dragPath.push_back(point);
            pBar->m_dragPath.push_back(point);
        }
        pBar->m_nDragStep = 0;
        ::SetCursorPos(ScreenPoint(pBar, ItemRect(pBar, nIndex).CenterPoint()).x,
                       ScreenPoint(pBar, ItemRect(pBar, nIndex).CenterPoint()).y);
        const DROPEFFECT effect = pBar->DragButton(pBar->GetItemID(nIndex));
        pBar->m_dragPath.clear();
        quivane::test::PumpPending();
        return effect;
    }

    // A point inside the item at a fraction of its width.
    static CPoint At(CToolBar* pBar, int nIndex, double fraction)
    {
        const CRect rect = ItemRect(pBar, nIndex);
        return ScreenPoint(pBar, CPoint(rect.left + static_cast<int>(rect.Width() * fraction),
                                        rect.CenterPoint().y));
    }
};

// ---- Customize mode, selection and context menu ---------------------------------------

TEST_F(CoolToolBarCustomizeTest, WithoutACommandListTheBarIsNotCustomizable)
{
    CTestCoolBar* pBar = AddBar("BBB");
    pBar->ModifyStyle(0, CCS_ADJUSTABLE);
    pBar->SetCustomizeMode(TRUE, m_pFrame);
    EXPECT_FALSE(pBar->IsCustomizable(TRUE));
    EXPECT_FALSE(pBar->IsCustomizable(FALSE)); // CCS_ADJUSTABLE removed
    pBar->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(ItemRect(pBar, 1).CenterPoint().x, 3));
    EXPECT_EQ(pBar->GetCustomizeSelection(), -1);
}

TEST_F(CoolToolBarCustomizeTest, ClicksSelectButtonsWithoutPressingThem)
{
    CTestCoolBar* pBar = AddCustomizedBar("BBB");
    m_pFrame->m_events.clear();
    quivane::test::ClickAt(pBar->m_hWnd, ItemRect(pBar, 2).CenterPoint());
    ASSERT_TRUE(quivane::test::PumpUntil([&] { return pBar->GetCustomizeSelection() == 2; }));
    EXPECT_EQ(pBar->SendMessage(TB_GETSTATE, pBar->GetItemID(2), 0) & TBSTATE_PRESSED, 0);
    EXPECT_NE(std::find(m_pFrame->m_events.begin(), m_pFrame->m_events.end(),
                        static_cast<DWORD>(OXCTBE_CUSTOMIZESELCHANGED)),
              m_pFrame->m_events.end());
    // Off every button the selection is cleared; leaving the mode clears it too.
    pBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ItemRect(pBar, 2).right + 40, 3));
    EXPECT_EQ(pBar->GetCustomizeSelection(), -1);
    pBar->SetCustomizeSelection(1);
    pBar->SetCustomizeMode(FALSE);
    EXPECT_EQ(pBar->GetCustomizeSelection(), -1);
}

TEST_F(CoolToolBarCustomizeTest, ContextMenuStatesFollowTheNeighbours)
{
    CTestCoolBar* pBar = AddCustomizedBar("B|BB");
    pBar->SetButtonText(3, "Text");
    struct Case
    {
        int nIndex;
        UINT nCommand;
        int nState; // -1 missing
    };
    const Case cases[] = {
        {0, ID_OXCUSTTB_SEPARATOR_BEFORE, MF_GRAYED},
        {0, ID_OXCUSTTB_SEPARATOR_AFTER, MF_GRAYED},
        {0, ID_OXCUSTTB_IMAGEONLY, MF_CHECKED},
        {0, ID_OXCUSTTB_IMAGEANDTEXT, 0},
        {2, ID_OXCUSTTB_SEPARATOR_BEFORE, MF_GRAYED},
        {2, ID_OXCUSTTB_SEPARATOR_AFTER, 0},
        {3, ID_OXCUSTTB_SEPARATOR_AFTER, MF_GRAYED},
        {3, ID_OXCUSTTB_IMAGEANDTEXT, MF_CHECKED},
        {1, ID_OXCUSTTB_IMAGEONLY, -1},
        {1, ID_OXCUSTTB_DELETE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nIndex << " " << c.nCommand);
        CMenu menu;
        ASSERT_TRUE(pBar->BuildCustomizeMenu(c.nIndex, menu));
        const UINT nState = menu.GetMenuState(c.nCommand, MF_BYCOMMAND);
        const int nGot = nState == static_cast<UINT>(-1)
                             ? -1
                             : static_cast<int>(nState & (MF_GRAYED | MF_CHECKED));
        EXPECT_EQ(nGot, c.nState);
    }
    CMenu menu;
    ASSERT_TRUE(pBar->BuildCustomizeMenu(0, menu));
    CString strText;
    menu.GetMenuString(ID_OXCUSTTB_APPEARANCE, strText, MF_BYCOMMAND);
    EXPECT_EQ(strText, "Button Appearance...");
}

TEST_F(CoolToolBarCustomizeTest, ContextCommandsEditTheSelectedButton)
{
    CTestCoolBar* pBar = AddCustomizedBar("BBB");
    pBar->SetButtonText(1, "Second");
    pBar->SetCustomizeSelection(1);
    const UINT nID = pBar->GetItemID(1);
    pBar->SendMessage(WM_COMMAND, ID_OXCUSTTB_IMAGEONLY, 0);
    EXPECT_EQ(pBar->GetButtonText(1), "");
    EXPECT_EQ(pBar->GetHiddenText(nID), "Second");
    pBar->SendMessage(WM_COMMAND, ID_OXCUSTTB_IMAGEANDTEXT, 0);
    EXPECT_EQ(pBar->GetButtonText(1), "Second");

    pBar->SendMessage(WM_COMMAND, ID_OXCUSTTB_SEPARATOR_BEFORE, 0);
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{kFirstButton, 0, nID, kFirstButton + 2}));
    EXPECT_EQ(pBar->GetCustomizeSelection(), 2); // the selection follows its button
    pBar->SendMessage(WM_COMMAND, ID_OXCUSTTB_SEPARATOR_AFTER, 0);
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{kFirstButton, 0, nID, 0, kFirstButton + 2}));

    // A veto from the notify window leaves the bar as it is.
    m_pFrame->m_lEventReply = 1;
    pBar->SendMessage(WM_COMMAND, ID_OXCUSTTB_DELETE, 0);
    EXPECT_EQ(Count(pBar), 5);
    m_pFrame->m_lEventReply = 0;
    pBar->SendMessage(WM_COMMAND, ID_OXCUSTTB_DELETE, 0);
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{kFirstButton, 0, 0, kFirstButton + 2}));
    EXPECT_EQ(pBar->GetCustomizeSelection(), -1);
}

TEST_F(CoolToolBarCustomizeTest, SeparatorsLeftAtTheEndsGoWithTheButton)
{
    struct Case
    {
        const char* picture;
        int nDelete;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"B|B", 2, {kFirstButton}},
        {"B|B", 0, {kFirstButton + 2}},
        {"B||B", 3, {kFirstButton}},
        {"||B", 2, {}},
        // Separators inside the bar stay.
        {"B|B|B", 2, {kFirstButton, 0, 0, kFirstButton + 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        CTestCoolBar* pBar = AddCustomizedBar(c.picture);
        pBar->SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(c.nDelete), 0);
        EXPECT_EQ(Ids(pBar), c.expected);
    }
}

// ---- Drag and drop between two bars ----------------------------------------------------

TEST_F(CoolToolBarCustomizeTest, DraggedButtonMovesToAnotherBarAndCtrlCopies)
{
    CTestCoolBar* pFrom = AddCustomizedBar("BBB");
    CTestCoolBar* pTo = AddCustomizedBar("BB", kOtherFirst);
    pFrom->SetButtonText(1, "Moved\tnot this");

    // Into the left half of the target's second button: before it.
    DROPEFFECT effect = Drag(pFrom, 1, {At(pFrom, 1, 0.5), At(pTo, 1, 0.25)});
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(Ids(pFrom), (std::vector<UINT>{kFirstButton, kFirstButton + 2}));
    EXPECT_EQ(Ids(pTo), (std::vector<UINT>{kOtherFirst, kFirstButton + 1, kOtherFirst + 1}));
    EXPECT_EQ(pTo->GetButtonText(1), "Moved");

    // With Ctrl held the button is copied after the target's last button.
    quivane::test::SendKey(VK_CONTROL, true);
    effect = Drag(pFrom, 0, {At(pFrom, 0, 0.5), At(pTo, 2, 0.75)});
    quivane::test::SendKey(VK_CONTROL, false);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(Ids(pFrom), (std::vector<UINT>{kFirstButton, kFirstButton + 2}));
    EXPECT_EQ(Ids(pTo),
              (std::vector<UINT>{kOtherFirst, kFirstButton + 1, kOtherFirst + 1, kFirstButton}));
}

TEST_F(CoolToolBarCustomizeTest, CommandTheBarHasIsRefused)
{
    CTestCoolBar* pFrom = AddCustomizedBar("BB");
    CTestCoolBar* pTo = AddCustomizedBar("BB", kFirstButton);
    const DROPEFFECT effect = Drag(pFrom, 0, {At(pFrom, 0, 0.5), At(pTo, 1, 0.25)});
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(Ids(pTo), (std::vector<UINT>{kFirstButton, kFirstButton + 1}));
}

TEST_F(CoolToolBarCustomizeTest, DropsNearItselfPutOrTakeSeparators)
{
    struct Case
    {
        const char* picture;
        int nDragged;
        int nOver;
        double fraction;
        std::vector<UINT> expected;
    };
    const UINT a = kFirstButton;
    const Case cases[] = {
        // Into its own right half: a separator before it.
        {"BBB", 1, 1, 0.8, {a, 0, a + 1, a + 2}},
        // Into its own left half: a separator after it.
        {"BBB", 1, 1, 0.2, {a, a + 1, 0, a + 2}},
        // Across the separator after it: the separator goes.
        {"BB|B", 1, 3, 0.2, {a, a + 1, a + 3}},
        // Across the separator before it: the separator goes.
        {"B|BB", 2, 0, 0.8, {a, a + 2, a + 3}},
        // Further away: the button moves.
        {"BBBB", 0, 3, 0.8, {a + 1, a + 2, a + 3, a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << " " << c.nDragged << "->" << c.nOver);
        CTestCoolBar* pBar = AddCustomizedBar(c.picture);
        const DROPEFFECT effect =
            Drag(pBar, c.nDragged, {At(pBar, c.nDragged, 0.5), At(pBar, c.nOver, c.fraction)});
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
        EXPECT_EQ(Ids(pBar), c.expected);
        pBar->ShowWindow(SW_HIDE);
        m_pFrame->RecalcLayout();
    }
}

// A block that does not parse whole is refused over the bar and on it: no
// insert mark, no effect, nothing inserted.
TEST_F(CoolToolBarCustomizeTest, MalformedCommandDataIsRefused)
{
    CTestCoolBar* pBar = AddCustomizedBar("BB");
    std::vector<BYTE> good = OXBuildCommandData("New", 0, kOtherFirst, 0, nullptr);
    struct Case
    {
        const char* name;
        std::vector<BYTE> data;
    };
    std::vector<BYTE> noNul(good.begin(), good.begin() + 6);
    std::vector<BYTE> shortBlock(good.begin(), good.end() - 1);
    std::vector<BYTE> continues = good;
    continues[continues.size() - 4] = 1; // "another item follows", and none does
    const Case cases[] = {
        {"no NUL", noNul}, {"short block", shortBlock}, {"continuation 1 to the end", continues}};
    const CPoint screen = At(pBar, 1, 0.25);
    const POINTL pt{screen.x, screen.y};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COleDataSource source;
        source.CacheGlobalData(OXGetCommandDragFormat(), OXCommandDataToGlobal(c.data));
        IDropTarget* pTarget = pBar->GetDropTarget()->GetInterface();
        DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        pTarget->DragEnter(source.GetInterface(), MK_LBUTTON, pt, &dwEffect);
        EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_NONE));
        TBINSERTMARK mark = {0, 0};
        pBar->SendMessage(TB_GETINSERTMARK, 0, reinterpret_cast<LPARAM>(&mark));
        EXPECT_EQ(mark.iButton, -1);
        dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        pTarget->Drop(source.GetInterface(), 0, pt, &dwEffect);
        EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(Ids(pBar), (std::vector<UINT>{kFirstButton, kFirstButton + 1}));
    }
    // The same command, whole, goes in.
    COleDataSource source;
    source.CacheGlobalData(OXGetCommandDragFormat(), OXCommandDataToGlobal(good));
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pBar->GetDropTarget()->GetInterface()->DragEnter(source.GetInterface(), MK_LBUTTON, pt,
                                                     &dwEffect);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_MOVE));
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pBar->GetDropTarget()->GetInterface()->Drop(source.GetInterface(), 0, pt, &dwEffect);
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{kFirstButton, kOtherFirst, kFirstButton + 1}));
}

// Released over nothing, a dragged button goes; a drop on a bar that refuses
// it counts as nothing too.
TEST_F(CoolToolBarCustomizeTest, ButtonDraggedOffEveryBarGoesAway)
{
    CTestCoolBar* pBar = AddCustomizedBar("BBB");
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);
    const CPoint nowhere = ScreenPoint(m_pFrame, rectClient.CenterPoint());
    const DROPEFFECT effect = Drag(pBar, 1, {At(pBar, 1, 0.5), nowhere});
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{kFirstButton, kFirstButton + 2}));
    EXPECT_EQ(pBar->GetDraggedButton(), -1);
}

} // namespace
