// The cool toolbar's layout: wrapping buttons into rows, measuring them, the
// narrowest width for a row count, and the sizes a bar takes docked at the
// top, at a side and floating, written back into the control.
#include "tests/toolkit/toolbars/ToolbarsTestSupport.h"

namespace {

constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr DWORD kOldComCtl = 0x40000;
constexpr DWORD kNewComCtl = 0x40047;

struct WrapCase
{
    const char* pszPicture;
    int nWidth;
    int nRows;
    std::vector<int> wraps;
};

} // namespace

TEST_F(ToolbarsTest, WrapBreaksAtSeparatorsFirstAndNeverAtHiddenOrControlButtons)
{
    CTestCoolBar* pBar = AddBar("B", 0);
    const WrapCase cases[] = {
        {"BBB|BBB", 200, 1, {}},  {"BBB|BBB", 80, 2, {3}}, // the separator takes the break
        {"BBBBB", 50, 3, {1, 3}}, // no separator: after the last button that fits
        {"BBHB", 50, 2, {1}},     // not at the hidden button
        {"BCB", 50, 2, {0}},      // not at the control: its row grows past the width
        {"B", 0, 1, {}},          // nowhere to break
        {"BB", 10, 2, {0}},
    };
    for (const WrapCase& c : cases) {
        std::vector<TBBUTTON> buttons = MakeButtons(c.pszPicture);
        EXPECT_EQ(pBar->WrapToolBar(buttons.data(), static_cast<int>(buttons.size()), c.nWidth),
                  c.nRows)
            << c.pszPicture << " at " << c.nWidth;
        EXPECT_EQ(Wraps(buttons), c.wraps) << c.pszPicture << " at " << c.nWidth;
    }
}

TEST_F(ToolbarsTest, WrappingSeparatorAddsFullWidthOnlyInFlatBarsOfNewControls)
{
    struct Case
    {
        DWORD dwComCtl;
        BOOL bFlat;
        int cy;
    };
    // Two rows of buttons with an 8-pixel separator between them.
    const Case cases[] = {
        {kNewComCtl, TRUE, 2 * kButtonHeight + 8},
        {kNewComCtl, FALSE, 2 * kButtonHeight + 5},
        {kOldComCtl, TRUE, 2 * kButtonHeight + 5},
        {kOldComCtl, FALSE, 2 * kButtonHeight + 5},
    };
    CTestCoolBar* pBar = AddBar("B", 0);
    for (const Case& c : cases) {
        pBar->m_dwComCtlVersion = c.dwComCtl;
        pBar->ModifyStyle(c.bFlat ? 0 : TBSTYLE_FLAT, c.bFlat ? TBSTYLE_FLAT : 0);
        std::vector<TBBUTTON> buttons = MakeButtons("BB|BB");
        buttons[2].fsState |= TBSTATE_WRAP;
        const CSize size = pBar->CalcSize(buttons.data(), static_cast<int>(buttons.size()));
        EXPECT_EQ(size, CSize(2 * kButtonWidth, c.cy)) << c.dwComCtl << " flat " << c.bFlat;
    }
}

TEST_F(ToolbarsTest, AutosizeButtonsAreMeasuredByTheControlAndDropDownsGetTheArrow)
{
    CTestCoolBar* pBar = AddBar("ADBA", 0);
    pBar->SetButtonText(0, "A long autosized text");
    pBar->SetButtonText(3, "Tx");
    pBar->SetDropDownArrow(TRUE);
    pBar->SendMessage(TB_AUTOSIZE);
    std::vector<TBBUTTON> buttons = MakeButtons("ADBA");
    CRect rectLong;
    CRect rectShort;
    pBar->GetItemRect(0, &rectLong);
    pBar->GetItemRect(3, &rectShort);
    EXPECT_GT(rectLong.Width(), rectShort.Width());
    EXPECT_EQ(pBar->GetButtonWidth(buttons[0], 0), rectLong.Width());
    EXPECT_EQ(pBar->GetButtonWidth(buttons[3], 3), rectShort.Width());
    const int nArrow = pBar->GetDropDownArrowWidth();
    EXPECT_GT(nArrow, 0);
    EXPECT_EQ(pBar->GetButtonWidth(buttons[1], 1), kButtonWidth + nArrow);
    EXPECT_EQ(pBar->GetButtonWidth(buttons[2], 2), kButtonWidth);

    // An autosize drop-down gets no extra arrow; without arrows no drop-down does.
    buttons[0].fsStyle |= TBSTYLE_DROPDOWN;
    EXPECT_EQ(pBar->GetButtonWidth(buttons[0], 0), rectLong.Width());
    pBar->SetDropDownArrow(FALSE);
    EXPECT_FALSE(pBar->IsDropDownArrow());
    EXPECT_EQ(pBar->GetButtonWidth(buttons[1], 1), kButtonWidth);
}

TEST_F(ToolbarsTest, DynamicBarFindsTheNarrowestWidthForItsRows)
{
    CTestCoolBar* pBar = AddBar("BBBBB", 0, CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC);
    // 60 pixels hold two buttons a row: three rows, and 46 pixels keep three.
    EXPECT_EQ(pBar->CalcDynamicLayout(60, LM_HORZ), CSize(2 * kButtonWidth, 3 * kButtonHeight));
    EXPECT_EQ(pBar->CalcDynamicLayout(200, LM_HORZ), CSize(5 * kButtonWidth, kButtonHeight));
    // Asked for a height of 50: the rows that fit, as narrow as they allow.
    EXPECT_EQ(pBar->CalcDynamicLayout(50, LM_HORZ | LM_LENGTHY),
              CSize(3 * kButtonWidth, 2 * kButtonHeight));
    EXPECT_EQ(pBar->CalcDynamicLayout(-1, LM_HORZDOCK), pBar->CalcFixedLayout(FALSE, TRUE));
    // Nothing was committed: the control's buttons keep one row.
    TBBUTTON button = {};
    for (int i = 0; pBar->SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)); ++i)
        EXPECT_EQ(button.fsState & TBSTATE_WRAP, 0) << i;
}

TEST_F(ToolbarsTest, HeightSearchEndsWhenTheIndentKeepsTheWidestRow)
{
    // With the indent every middle width measures as the one-row maximum, so
    // a search that only narrowed its range there never ended.
    CTestCoolBar* pBar = AddBar("BB", 0, CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC);
    pBar->SetIndent(100);
    EXPECT_EQ(pBar->CalcDynamicLayout(500, LM_HORZ | LM_LENGTHY),
              CSize(2 * kButtonWidth + 100, kButtonHeight));
}

TEST_F(ToolbarsTest, DockedBarTakesARowAtTheTopAndAColumnAtASide)
{
    CTestCoolBar* pBar = AddBar("BB|BB");
    EXPECT_EQ(WindowSize(pBar), CSize(4 * kButtonWidth + 8, kButtonHeight));

    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    // One button a row; the separator ends its row and adds its width below it.
    EXPECT_EQ(WindowSize(pBar), CSize(kButtonWidth, 4 * kButtonHeight + 8));
    std::vector<TBBUTTON> buttons(5);
    for (int i = 0; i < 5; ++i)
        pBar->SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&buttons[i]));
    EXPECT_EQ(Wraps(buttons), (std::vector<int>{0, 2, 3}));

    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(WindowSize(pBar), CSize(4 * kButtonWidth + 8, kButtonHeight));
}

TEST_F(ToolbarsTest, RelayoutKeepsButtonTexts)
{
    CTestCoolBar* pBar = AddBar("BB|B");
    const char* const texts[] = {"Open", "Save", "", "Build"};
    for (int i = 0; i < 4; ++i)
        if (*texts[i] != '\0')
            pBar->SetButtonText(i, texts[i]);
    for (UINT nDock : {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_RIGHT}) {
        m_pFrame->DockControlBar(pBar, nDock);
        m_pFrame->RecalcLayout();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::string(pBar->GetButtonText(i)), texts[i]) << i << " dock " << nDock;
    }
}

TEST_F(ToolbarsTest, IndentWidensTheBar)
{
    CTestCoolBar* pBar = AddBar("BBB");
    pBar->SetIndent(10);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(WindowSize(pBar), CSize(3 * kButtonWidth + 10, kButtonHeight));
}

TEST_F(ToolbarsTest, EmptyBarIsHalfAButtonLongDockedAndAWholeButtonFloating)
{
    CTestCoolBar* pBar = AddBar("");
    EXPECT_EQ(WindowSize(pBar), CSize(kButtonWidth / 2, kButtonHeight));
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(WindowSize(pBar), CSize(kButtonWidth, kButtonHeight / 2));
    m_pFrame->FloatControlBar(pBar, CPoint(200, 200), CBRS_ALIGN_TOP);
    quivane::test::PumpPending();
    EXPECT_EQ(WindowSize(pBar), CSize(kButtonWidth, kButtonHeight));
}

TEST_F(ToolbarsTest, BarIconAndGripperTakeRoomBeforeTheButtons)
{
    CTestCoolBar* pPlain = AddBar("BB");
    CTestCoolBar* pBar = AddBar("BB", AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_GRIPPER);
    const int nGripper = WindowSize(pBar).cx - WindowSize(pPlain).cx;
    EXPECT_EQ(nGripper, 7);
    pBar->SetBarIcon(::LoadIconA(nullptr, IDI_APPLICATION));
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_pFrame->RecalcLayout();
    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
    EXPECT_EQ(WindowSize(pBar).cx, WindowSize(pPlain).cx + 7 + cxIcon + 2);
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    EXPECT_EQ(rectClient.Width(), 2 * kButtonWidth);
    Repaint(pBar);
    EXPECT_EQ(pBar->GetBarIconRect().Width(), cxIcon);
}
