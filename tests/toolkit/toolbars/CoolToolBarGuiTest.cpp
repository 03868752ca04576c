// The cool toolbar's behaviour on screen: button states written by command
// updates, texts from string resources, the skin part asked at every paint,
// per-state colours, drop-downs, notifications, clicks off the buttons and
// the position and side changes it reports.
#include "tests/toolkit/toolbars/ToolbarsTestIds.h"
#include "tests/toolkit/toolbars/ToolbarsTestSupport.h"
#include "toolkit/skins/OXSkinXP.h"

namespace {

// Each test adds a bar to the fixture's frame, drives it by direct calls, sent messages or a
// simulated click, then reads the outcome from the control, from screen pixels or from records
// kept by the test bar, the frame and the recording skin part. Those records pile up, so a test
// clears them before the step it wants to measure. The current skin outlives a single step, and
// the tests that choose one put "Classic" back at their end. Buttons are described by a picture
// string in which a separator takes an index of its own.
BYTE ButtonState(CToolBar* pBar, int nIndex)
{
    TBBUTTON button = {};
    pBar->SendMessage(TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(&button));
    return button.fsState;
}

// The point is in the bar's client coordinates, which suits both pixel reads and the mouse
// messages sent to the bar.
CPoint ItemCentre(CToolBar* pBar, int nIndex)
{
    CRect rect;
    pBar->GetItemRect(nIndex, &rect);
    return rect.CenterPoint();
}

// Holds the left mouse button down in the thread's key state while it lives.
class CLeftButtonDown
{
public:
    // The table is read twice: one copy is kept untouched for the destructor, the other changed at
    // VK_LBUTTON only. The high bit, 0x80, means "down". Sent mouse messages do not alter this
    // table, so code that calls GetKeyState would otherwise see the button up.
    CLeftButtonDown()
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
    }
    // Puts the whole table back, so other key changes made during the object's life are undone
    // too.
    ~CLeftButtonDown() { ::SetKeyboardState(m_saved); }
    // A copy would write the saved table back a second time, at a later moment.
    CLeftButtonDown(const CLeftButtonDown&) = delete;
    CLeftButtonDown& operator=(const CLeftButtonDown&) = delete;

private:
    BYTE m_saved[256] = {};
};

} // namespace

TEST_F(ToolbarsTest, CommandUpdatesWriteOnlyChangedStates)
{
    CTestCoolBar* pBar = AddBar("BB");
    struct Step
    {
        int nCheck; // -1: Enable(FALSE)
        BYTE fsExpected;
        int nWrites;
    };
    // The order matters: each row starts from the state the row before it left. The second row
    // goes from indeterminate to checked with one write, and the third finds the button checked
    // already.
    const Step steps[] = {
        {2, TBSTATE_ENABLED | TBSTATE_INDETERMINATE, 1},
        {1, TBSTATE_ENABLED | TBSTATE_CHECKED, 1},
        {1, TBSTATE_ENABLED | TBSTATE_CHECKED, 0}, // no change, nothing sent
        {0, TBSTATE_ENABLED, 1},
        {-1, 0, 1},
    };
    // Filled in by hand in place of the frame's idle update: m_pOther is the bar and m_nIndex the
    // button the calls act on, here the second.
    COXCoolToolBarCmdUI state;
    state.m_pOther = pBar;
    state.m_nIndex = 1;
    for (const Step& step : steps) {
        pBar->m_nStateWrites = 0;
        if (step.nCheck < 0)
            state.Enable(FALSE);
        else
            state.SetCheck(step.nCheck);
        // The wrap bit is masked out because it belongs to the layout, not to the command state.
        EXPECT_EQ(ButtonState(pBar, 1) & ~TBSTATE_WRAP, step.fsExpected) << step.nCheck;
        EXPECT_EQ(pBar->m_nStateWrites, step.nWrites) << step.nCheck;
    }
    // The neighbour was never addressed and must still be plainly enabled.
    EXPECT_EQ(ButtonState(pBar, 0), TBSTATE_ENABLED);
}

TEST_F(ToolbarsTest, IdleUpdatesReachButtonsThroughTheFrame)
{
    // Three items: the separator is index 1, so the last button is index 2.
    CTestCoolBar* pBar = AddBar("B|B");
    m_pFrame->m_nFirstButtonCheck = 1;
    quivane::test::PumpPending();
    EXPECT_EQ(ButtonState(pBar, 0) & ~TBSTATE_WRAP, TBSTATE_ENABLED | TBSTATE_CHECKED);
    // No handler for the last button's command: it is disabled.
    EXPECT_EQ(ButtonState(pBar, 2) & TBSTATE_ENABLED, 0);
    m_pFrame->m_nFirstButtonCheck = 2;
    quivane::test::PumpPending();
    EXPECT_EQ(ButtonState(pBar, 0) & ~TBSTATE_WRAP, TBSTATE_ENABLED | TBSTATE_INDETERMINATE);
}

TEST_F(ToolbarsTest, ButtonTextsComeFromStringResources)
{
    struct Case
    {
        int nType;
        const char* pszBoth;   // "prompt\ntip"
        const char* pszPrompt; // no '\n'
    };
    const Case cases[] = {
        {OXTT_PROMPT, "Open a show file", "Build the show"},
        {OXTT_TIP, "Open", ""},
        {OXTT_NOTEXT, "", ""},
        {17, "", ""}, // unknown types give empty texts
    };
    CTestCoolBar* pBar = AddBar("BBB");
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_COMMAND | TBIF_BYINDEX;
    const UINT ids[] = {IDS_TEST_PROMPT_AND_TIP, IDS_TEST_PROMPT_ONLY, IDS_TEST_NO_STRING};
    for (int i = 0; i < 3; ++i) {
        // The text is looked up by the button's command ID, so the commands become string IDs:
        // button 0 has prompt and tip, button 1 a prompt only, button 2 no string.
        info.idCommand = static_cast<int>(ids[i]);
        pBar->SendMessage(TB_SETBUTTONINFOA, i, reinterpret_cast<LPARAM>(&info));
    }
    for (const Case& c : cases) {
        pBar->SetButtonTextFromID(0, 0xFFFF, c.nType);
        EXPECT_EQ(std::string(pBar->GetButtonText(0)), c.pszBoth) << c.nType;
        EXPECT_EQ(std::string(pBar->GetButtonText(1)), c.pszPrompt) << c.nType;
        EXPECT_EQ(std::string(pBar->GetButtonText(2)), "") << c.nType;
    }
    // The last row asked for type 17, which is not reported back.
    EXPECT_EQ(pBar->GetTextType(), OXTT_NOTEXT);
    // Type "none" leaves the texts as they are.
    pBar->SetButtonText(0, "Kept");
    pBar->SetButtonTextFromID(0, 0xFFFF, OXTT_NONE);
    EXPECT_EQ(std::string(pBar->GetButtonText(0)), "Kept");
}

TEST_F(ToolbarsTest, EveryPaintAsksTheCurrentSkinForItsPart)
{
    CTestCoolBar* pBar = AddBar("BB|B", AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_GRIPPER);
    CRecordingToolbarSkin* pPart = Recording().Toolbar();
    UseSkin("Recording");
    // Changing the skin may paint by itself; clearing here leaves only the calls of the repaint
    // below.
    pPart->m_calls.clear();
    Repaint(pBar);
    EXPECT_GT(pPart->Count("DrawNonClientArea"), 0);
    EXPECT_GT(pPart->Count("DrawGripper"), 0);
    EXPECT_GT(pPart->Count("OnCustomDraw"), 0);
    EXPECT_GT(pPart->Count("CanEraseBackground"), 0);
    EXPECT_EQ(pPart->m_pLastBar, pBar);

    // Only an exact TRUE lets the background be erased.
    CClientDC dc(pBar);
    // 2 is non-zero and would pass a plain truth test, yet the message must still answer 0, "not
    // erased".
    pPart->m_bCanErase = 2;
    EXPECT_EQ(pBar->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())), 0);
    pPart->m_bCanErase = TRUE;

    UseSkin("Classic");
    pPart->m_calls.clear();
    Repaint(pBar);
    EXPECT_TRUE(pPart->m_calls.empty());
}

TEST_F(ToolbarsTest, ClassicPartPaintsTheBarsButtonColour)
{
    // The states' own looks come from the control (and its theme); the bar's
    // colour shows on buttons in their default state.
    UseSkin("No such skin"); // the bar's own classic part
    CTestCoolBar* pBar = AddBar("BB");
    const COLORREF clrDefault = RGB(0, 0, 200);
    pBar->SetButtonColor(OXTBC_DEFAULT_BACKGROUND, clrDefault);
    Repaint(pBar);
    EXPECT_EQ(ClientPixel(pBar, ItemCentre(pBar, 0)), clrDefault);
    EXPECT_EQ(ClientPixel(pBar, ItemCentre(pBar, 1)), clrDefault);
    // CLR_DEFAULT takes the set colour off again. What replaces it depends on the system, so the
    // check is only that the blue is gone.
    pBar->SetButtonColor(OXTBC_DEFAULT_BACKGROUND, CLR_DEFAULT);
    Repaint(pBar);
    EXPECT_NE(ClientPixel(pBar, ItemCentre(pBar, 0)), clrDefault);
    UseSkin("Classic");
}

TEST_F(ToolbarsTest, XPPartPaintsHotAndCheckedButtonsInTheSkinsColours)
{
    UseSkin("Office XP");
    // The cast proves that the XP skin is really current and gives the colours to compare with.
    auto* pSkin = dynamic_cast<COXSkinXP*>(OXGetCurrentSkin());
    ASSERT_NE(pSkin, nullptr);
    CTestCoolBar* pBar = AddBar("BBB");
    // TB_CHECKBUTTON takes a command ID but TB_SETHOTITEM an index: button 2 is checked, button 1
    // hot and button 0 left plain.
    pBar->SendMessage(TB_CHECKBUTTON, kFirstButton + 2, TRUE);
    pBar->SendMessage(TB_SETHOTITEM, 1);
    Repaint(pBar);
    EXPECT_EQ(ClientPixel(pBar, ItemCentre(pBar, 0)), pSkin->GetToolbarBackgroundColor());
    EXPECT_EQ(ClientPixel(pBar, ItemCentre(pBar, 1)), pSkin->GetHotBackgroundColor());
    EXPECT_EQ(ClientPixel(pBar, ItemCentre(pBar, 2)), pSkin->GetCheckedBackgroundColor());
    // Pressed and hot: the pressed colour.
    pBar->SendMessage(TB_PRESSBUTTON, kFirstButton + 1, TRUE);
    Repaint(pBar);
    EXPECT_EQ(ClientPixel(pBar, ItemCentre(pBar, 1)), pSkin->GetPressedBackgroundColor());
    UseSkin("Classic");
}

TEST_F(ToolbarsTest, DropDownIsRememberedAndReachesTheFrame)
{
    CTestCoolBar* pBar = AddBar("DD");
    for (int i = 0; i < 2; ++i) {
        NMTOOLBARA notify = {};
        notify.hdr.hwndFrom = pBar->m_hWnd;
        notify.hdr.idFrom = kBarID;
        notify.hdr.code = static_cast<UINT>(TBN_DROPDOWN);
        // For TBN_DROPDOWN iItem holds the command ID, not the index.
        notify.iItem = static_cast<int>(kFirstButton) + i;
        // The bar's parent is its dock bar, which reflects the notification.
        pBar->GetParent()->SendMessage(WM_NOTIFY, kBarID, reinterpret_cast<LPARAM>(&notify));
        EXPECT_EQ(pBar->GetLastDropDownID(), kFirstButton + i);
        EXPECT_EQ(pBar->GetLastDropDownIDForMenu(), kFirstButton + i);
    }
    EXPECT_EQ(m_pFrame->m_dropDowns, (std::vector<int>{static_cast<int>(kFirstButton),
                                                       static_cast<int>(kFirstButton) + 1}));
    // The reset clears only the first of the two remembered IDs; the one for menus still names the
    // second button.
    pBar->ResetLastDropDownID();
    EXPECT_EQ(pBar->GetLastDropDownID(), OX_NO_DROPDOWN_ID);
    EXPECT_EQ(pBar->GetLastDropDownIDForMenu(), kFirstButton + 1);
}

// A click on a drop-down arrow opens the popup without pressing the button;
// the frame's bitmap menu still drops from that button and frames it.
TEST_F(ToolbarsTest, BitmapMenuDropsFromTheButtonWhoseArrowWasClicked)
{
    UseSkin("Office XP");
    CTestCoolBar* pBar = AddBar("BD");
    // Arrows widen drop-down buttons, so the layout must run again before the rectangle is read.
    pBar->SetDropDownArrow(TRUE);
    m_pFrame->RecalcLayout();
    quivane::test::PumpUntilQuiet();
    CRect rectButton;
    pBar->GetItemRect(1, rectButton);
    const CPoint ptArrow(rectButton.right - 4, rectButton.CenterPoint().y);
    // Converted only after ptArrow is taken: the click needs client coordinates, the popup
    // comparison screen ones.
    pBar->ClientToScreen(rectButton);

    COXBitmapMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, kFirstButton + 10, "One");
    menu.AppendMenu(MF_STRING, kFirstButton + 11, "Two");
    CRect rectPopup, rectExclude;
    bool bTracked = false;
    bool bSeen = false;
    m_pFrame->m_onDropDown = [&](int) {
        // The watch must exist before TrackPopup, which does not return until the menu closes; the
        // rectangles are taken while the popup is open.
        quivane::test::MenuWatch watch([&](HWND hPopup) {
            ::GetWindowRect(hPopup, rectPopup);
            rectExclude = menu.GetExcludeRect();
            return true;
        });
        menu.TrackPopup(pBar, m_pFrame, nullptr);
        bSeen = watch.Done();
        bTracked = true;
    };
    quivane::test::ClickAt(pBar->m_hWnd, ptArrow);
    ASSERT_TRUE(quivane::test::PumpUntil([&] { return bTracked; }));
    // The handler captures locals by reference, so it must not stay on the frame after they are
    // gone.
    m_pFrame->m_onDropDown = nullptr;
    ASSERT_TRUE(bSeen);
    EXPECT_EQ(m_pFrame->m_dropDowns, std::vector<int>{static_cast<int>(kFirstButton) + 1});
    // With a button from 100 to 122 down the screen, the excluded area is 101 to 121 and the popup
    // starts at 121, overlapping the button's last pixel row.
    EXPECT_EQ(rectExclude,
              CRect(rectButton.left, rectButton.top + 1, rectButton.right, rectButton.bottom - 1));
    EXPECT_EQ(rectPopup.TopLeft(), CPoint(rectButton.left, rectButton.bottom - 1));
    UseSkin("Classic");
}

TEST_F(ToolbarsTest, NotificationsCarryTheEventAndTheReceiversVeto)
{
    CTestCoolBar* pBar = AddBar("B");
    pBar->SetNotifyWnd(m_pFrame);
    // The frame's reply comes back as NotifyParent's result, and the event is recorded whichever
    // reply is given.
    m_pFrame->m_lEventReply = 1;
    EXPECT_EQ(pBar->NotifyParent(OXCTBE_DELETE, 0), 1);
    m_pFrame->m_lEventReply = 0;
    EXPECT_EQ(pBar->NotifyParent(OXCTBE_CUSTOMIZESELCHANGED, 0), 0);
    EXPECT_EQ(m_pFrame->m_events, (std::vector<DWORD>{OXCTBE_DELETE, OXCTBE_CUSTOMIZESELCHANGED}));
}

TEST_F(ToolbarsTest, PressOffTheButtonsIsDroppedWhenAskedTo)
{
    // A bar on the frame itself is stretched past its buttons.
    CTestCoolBar* pBar = AddBar("BB", 0);
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    // Makes sure that a point 5 pixels from the right edge lies beyond both buttons.
    ASSERT_GT(rectClient.Width(), 100);
    pBar->SetClicksOffButtons(FALSE);
    const CPoint ptOff(rectClient.right - 5, rectClient.Height() / 2);
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptOff.x, ptOff.y));
    EXPECT_NE(::GetCapture(), pBar->m_hWnd);
    EXPECT_FALSE(pBar->m_pDockContext->m_bDragging);
    // A double-click off the buttons would normally float a docked bar.
    pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(ptOff.x, ptOff.y));
    EXPECT_FALSE(pBar->IsFloating());
}

TEST_F(ToolbarsTest, PositionChangesReportFloatingBeforeTheSide)
{
    CTestCoolBar* pBar = AddBar("BB");
    // Adding the bar has already reported "not floating" once.
    EXPECT_EQ(pBar->m_positionChanges, (std::vector<BOOL>{FALSE}));
    pBar->m_positionChanges.clear();
    pBar->m_sideChanges.clear();

    // Docked before and after, so only the side is reported.
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(pBar->m_positionChanges.empty());
    ASSERT_FALSE(pBar->m_sideChanges.empty());
    EXPECT_EQ(pBar->m_sideChanges.back(), CBRS_ALIGN_LEFT);

    // Floating changes both: only the floating state is reported.
    pBar->m_sideChanges.clear();
    m_pFrame->FloatControlBar(pBar, CPoint(300, 300), CBRS_ALIGN_TOP);
    quivane::test::PumpPending();
    EXPECT_EQ(pBar->m_positionChanges, (std::vector<BOOL>{TRUE}));
    EXPECT_TRUE(pBar->m_sideChanges.empty());
}

TEST_F(ToolbarsTest, OwnDragFloatsTheBarWhenTheFrameDocksIntoTabs)
{
    m_pFrame->m_lTabDocking = 1;
    CTestCoolBar* pBar = AddBar("B|B");
    // The separator is not a button, so a press there starts a drag.
    const CPoint ptSeparator = ItemCentre(pBar, 1);
    const LPARAM lPoint = MAKELPARAM(ptSeparator.x, ptSeparator.y);

    // The button was found up at the first move: the drag ends where it began.
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    EXPECT_EQ(::GetCapture(), pBar->m_hWnd);
    // The key state still shows the left button up, so this move ends the drag and frees the
    // capture.
    pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptSeparator.x + 40, ptSeparator.y + 200));
    EXPECT_NE(::GetCapture(), pBar->m_hWnd);
    EXPECT_FALSE(pBar->IsFloating());

    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    {
        // The same move with the button held now floats the bar; the scope restores the key state
        // before messages are pumped.
        CLeftButtonDown down;
        pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON,
                          MAKELPARAM(ptSeparator.x + 40, ptSeparator.y + 200));
    }
    quivane::test::PumpPending();
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_NE(::GetCapture(), pBar->m_hWnd);
}
