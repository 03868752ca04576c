// A maximized MDI child on the bar: its icon and buttons, their hit codes
// and clicks, its system menu, the Window popup of the active child's menu,
// and handles that stay level over many repaints.
#include "tests/toolkit/menubar/MenuBarTestSupport.h"

#include <algorithm>

namespace {

// RDW_FRAME includes the non-client area, where the bar reports its icon and buttons.
// RDW_UPDATENOW makes the painting finish before the call returns, so callers can count handles or
// read rectangles straight afterwards.
void Repaint(CWnd* pWnd)
{
    pWnd->RedrawWindow(nullptr, nullptr,
                       RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The slot a new object takes in its handle table: handles freed are taken
// again first, so it stays level unless handles leak.
int NextGdiSlot()
{
    // The pen is only a probe and is freed at once, so it does not add to what is measured. The
    // low word of a handle is its table index; the high part changes when a slot is reused and
    // would spoil the comparison.
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    const int nSlot = LOWORD(reinterpret_cast<UINT_PTR>(hPen));
    ::DeleteObject(hPen);
    return nSlot;
}

// The same probe for the table of user objects, which is separate from the GDI one and is tried
// with a menu.
int NextUserSlot()
{
    HMENU hMenu = ::CreatePopupMenu();
    const int nSlot = LOWORD(reinterpret_cast<UINT_PTR>(hMenu));
    ::DestroyMenu(hMenu);
    return nSlot;
}

struct HandleCounts
{
    DWORD dwGdi;
    DWORD dwUser;
    int nGdiSlot;
    int nUserSlot;
};

HandleCounts CountHandles()
{
    HANDLE hProcess = ::GetCurrentProcess();
    // A braced list is evaluated from left to right, so both counts are read before the probes
    // create their objects.
    return {::GetGuiResources(hProcess, GR_GDIOBJECTS), ::GetGuiResources(hProcess, GR_USEROBJECTS),
            NextGdiSlot(), NextUserSlot()};
}

} // namespace

class MenuBarMDITest : public MenuBarTest
{
protected:
    // Returns null if the child could not be created. The wait for the icon is not checked here,
    // so a test that relies on the icon asserts it itself. The repaint and pump let the bar settle
    // before its rectangles are read.
    CSpyChild* MaximizedChild(DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)
    {
        CSpyChild* pChild = AddChild("Alpha", dwStyle);
        if (pChild == nullptr)
            return nullptr;
        m_pFrame->MDIMaximize(pChild);
        PumpUntil([this] { return Bar().IsMDIIconShown(); });
        Repaint(&Bar());
        Pump();
        return pChild;
    }
};

TEST_F(MenuBarMDITest, AMaximizedChildShowsItsIconAndButtonsWithTheirHitCodes)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    EXPECT_FALSE(Bar().IsMDIIconShown());
    ASSERT_NE(MaximizedChild(), nullptr);
    ASSERT_TRUE(Bar().IsMDIIconShown());
    // These rectangles are relative to the bar's window, not to the screen or the client area.
    const CRect rectIcon = Bar().GetBarIconRect();
    const CRect rectClose = Bar().GetCloseButtonRect();
    const CRect rectRestore = Bar().GetRestoreButtonRect();
    const CRect rectMinimize = Bar().GetMinimizeButtonRect();
    ASSERT_FALSE(rectIcon.IsRectEmpty());
    ASSERT_FALSE(rectClose.IsRectEmpty());
    EXPECT_EQ(rectRestore.Width(), rectClose.Width());
    // Each button steps back by the button size; the close button is 2 narrower.
    EXPECT_EQ(rectRestore.right, rectClose.right - (rectClose.Width() + 2));
    EXPECT_LT(rectMinimize.left, rectRestore.left);
    CRect rectWindow;
    Bar().GetWindowRect(&rectWindow);
    struct Case
    {
        const char* pszName;
        CPoint ptWindow;
        int nExpected;
    } cases[] = {
        {"icon", rectIcon.CenterPoint(), OX_MDIBUTTON_ICON},
        {"close", rectClose.CenterPoint(), OX_MDIBUTTON_CLOSE},
        {"restore", rectRestore.CenterPoint(), OX_MDIBUTTON_RESTORE},
        {"minimize", rectMinimize.CenterPoint(), OX_MDIBUTTON_MINIMIZE},
    };
    for (const Case& test : cases) {
        // The second argument names the coordinate system of the point: 2 for window, 1 for screen
        // and 0 for client coordinates. The same spot must give the same code in the first two, so
        // the window's origin is added for the screen form.
        EXPECT_EQ(Bar().HitTestMDIButtons(test.ptWindow, 2), test.nExpected) << test.pszName;
        EXPECT_EQ(Bar().HitTestMDIButtons(test.ptWindow + rectWindow.TopLeft(), 1), test.nExpected)
            << test.pszName;
        // The bar calls these spots a caption, so presses on them arrive as non-client mouse
        // messages. WM_NCHITTEST takes screen coordinates.
        EXPECT_EQ(Bar().SendMessage(WM_NCHITTEST, 0,
                                    MAKELPARAM(test.ptWindow.x + rectWindow.left,
                                               test.ptWindow.y + rectWindow.top)),
                  HTCAPTION)
            << test.pszName;
    }
    CRect rectFirst;
    Bar().GetItemRect(0, rectFirst);
    // 0 is the answer for a point on no button, here the middle of the first menu button.
    EXPECT_EQ(Bar().HitTestMDIButtons(rectFirst.CenterPoint(), 0), 0);
    // The buttons fit a thinner bar.
    Bar().SetWindowPos(nullptr, 0, 0, rectWindow.Width(), 14, SWP_NOMOVE | SWP_NOZORDER);
    // Recalculated by hand so that the checks need not wait for a paint. For a bar 300 wide and 14
    // high, the close button is 10 high and starts at 300 - 14 - 2 = 284.
    Bar().CalcMDIButtonRects();
    EXPECT_EQ(Bar().GetCloseButtonRect().Height(), 14 - 4);
    EXPECT_EQ(Bar().GetCloseButtonRect().left, rectWindow.Width() - 14 - 2);
    // Without a maximized child the bar shows neither.
    m_pFrame->MDIRestore(m_pFrame->MDIGetActive());
    EXPECT_TRUE(PumpUntil([this] { return !Bar().IsMDIIconShown(); }));
    // With no maximized child the calculation returns 0 and leaves the rectangles empty, rather
    // than keeping the old ones where a click could still hit them.
    EXPECT_EQ(Bar().CalcMDIButtonRects(), 0);
    EXPECT_TRUE(Bar().GetCloseButtonRect().IsRectEmpty());
}

TEST_F(MenuBarMDITest, AChildWithoutMinimizeOrMaximizeBoxGetsOnlyClose)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    // This is WS_OVERLAPPEDWINDOW less its minimize and maximize boxes. The child can still be
    // maximized by the frame, yet the restore button goes missing along with the minimize one.
    ASSERT_NE(MaximizedChild(WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME),
              nullptr);
    EXPECT_FALSE(Bar().GetCloseButtonRect().IsRectEmpty());
    EXPECT_TRUE(Bar().GetRestoreButtonRect().IsRectEmpty());
    EXPECT_TRUE(Bar().GetMinimizeButtonRect().IsRectEmpty());
}

TEST_F(MenuBarMDITest, ClicksOnTheButtonsSendTheirSystemCommandsToTheChild)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    struct Case
    {
        const char* pszName;
        // A pointer to the getter, not a rectangle, because the rectangle exists only after the
        // case's own child has been maximized.
        CRect (COXMenuBar::*pfnRect)() const;
        WPARAM nCommand;
    } cases[] = {
        {"minimize", &COXMenuBar::GetMinimizeButtonRect, SC_MINIMIZE},
        {"restore", &COXMenuBar::GetRestoreButtonRect, SC_RESTORE},
        {"close", &COXMenuBar::GetCloseButtonRect, SC_CLOSE},
    };
    for (const Case& test : cases) {
        // The list is static and outlives the children, so the previous case's command would
        // otherwise satisfy the wait below at once.
        CSpyChild::s_sysCommands.clear();
        ASSERT_NE(MaximizedChild(), nullptr) << test.pszName;
        const CPoint point = WindowRectCentre((Bar().*test.pfnRect)());
        ClickAt(point);
        EXPECT_TRUE(PumpUntil([&] { return !CSpyChild::s_sysCommands.empty(); })) << test.pszName;
        EXPECT_EQ(CSpyChild::s_sysCommands, std::vector<WPARAM>{test.nCommand}) << test.pszName;
        // -1 means no button is held. The pressed state must be cleared even when the click has
        // closed the child.
        EXPECT_EQ(Bar().GetPressedMDIButton(), -1) << test.pszName;
        // The next case starts without children.
        while (CMDIChildWnd* pChild = m_pFrame->MDIGetActive())
            pChild->DestroyWindow();
        Pump();
    }
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
}

TEST_F(MenuBarMDITest, TheIconOpensTheChildsSystemMenuAndADoubleClickClosesIt)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    CSpyChild* pChild = MaximizedChild();
    ASSERT_NE(pChild, nullptr);
    // FALSE asks for the menu's handle without resetting the menu, so it can be compared with the
    // popup that the bar opens.
    HMENU hSystem = ::GetSystemMenu(pChild->m_hWnd, FALSE);
    CScript script({
        {[this, hSystem] {
             // The icon counts as a stop one past the last button: with five buttons, numbered 0
             // to 4, it is item 5.
             return Bar().GetActiveItem() == Bar().GetItemCount() &&
                    std::find(m_pFrame->GetOpenPopups().begin(), m_pFrame->GetOpenPopups().end(),
                              hSystem) != m_pFrame->GetOpenPopups().end();
         },
         [] { PressKey(VK_ESCAPE); }},
        {[this] { return !Bar().IsPopupOpen(); }, [] {}},
    });
    ClickAt(WindowRectCentre(Bar().GetBarIconRect()));
    EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
    // WM_MENUSELECT for the system-menu stop carries index 0 and MF_SYSMENU.
    const auto it = std::find_if(
        m_pFrame->m_messages.begin(), m_pFrame->m_messages.end(), [](const MenuMessage& record) {
            return record.message == WM_MENUSELECT && (HIWORD(record.wParam) & MF_SYSMENU) != 0;
        });
    // An ASSERT, because the next line reads through the iterator.
    ASSERT_NE(it, m_pFrame->m_messages.end());
    EXPECT_EQ(LOWORD(it->wParam), 0);
    CRect rectBar;
    Bar().GetWindowRect(&rectBar);
    const CPoint ptIcon = Bar().GetBarIconRect().CenterPoint() + rectBar.TopLeft();
    // Sent with the hit code that the bar returns for this spot. The point is the icon's centre
    // moved by the bar's origin, since non-client messages carry screen coordinates.
    Bar().SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(ptIcon.x, ptIcon.y));
    EXPECT_TRUE(PumpUntil([] { return !CSpyChild::s_sysCommands.empty(); }));
    EXPECT_EQ(CSpyChild::s_sysCommands.back(), static_cast<WPARAM>(SC_CLOSE));
}

TEST_F(MenuBarMDITest, TheWindowPopupOfTheActiveChildsMenuListsTheChildren)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    HMENU hDocument = BuildDocumentMenu();
    m_menus.push_back(hDocument);
    for (const char* pszTitle : {"Alpha", "Beta"}) {
        auto* pChild = new CSpyChild;
        // Set before Create, as creating the child also activates it and the frame then asks it
        // for its menu. Both children share one handle.
        pChild->m_hMenuShared = hDocument;
        ASSERT_TRUE(pChild->Create(nullptr, pszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CFrameWnd::rectDefault, m_pFrame));
        Pump();
    }
    EXPECT_EQ(Bar().GetMenu(), hDocument);
    // The bar shows the menu in place of the frame's native one, so the frame must have none even
    // after a child's menu has been taken over.
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    ASSERT_EQ(Bar().GetItemCount(), 2);
    EXPECT_STREQ(Bar().GetItemText(0), "&Doc");
    HMENU hWindow = ::GetSubMenu(hDocument, 1);
    std::vector<CString> texts;
    for (int i = 0; i < ::GetMenuItemCount(hWindow); ++i) {
        // Zeroed so that an entry without text, such as a separator, gives an empty string.
        char szText[64] = {};
        ::GetMenuStringA(hWindow, static_cast<UINT>(i), szText, sizeof(szText), MF_BYPOSITION);
        texts.emplace_back(szText);
    }
    // Looks for the title inside the text because the system puts a number in front of it in the
    // window list, as in "&1 Alpha".
    auto listed = [&](const char* pszTitle) {
        return std::any_of(texts.begin(), texts.end(), [pszTitle](const CString& strText) {
            return strText.Find(pszTitle) >= 0;
        });
    };
    EXPECT_TRUE(listed("Alpha"));
    EXPECT_TRUE(listed("Beta"));
    // The last child gone, the frame's own menu comes back.
    while (CMDIChildWnd* pChild = m_pFrame->MDIGetActive())
        pChild->DestroyWindow();
    Pump();
    EXPECT_EQ(Bar().GetMenu(), m_hMenu);
}

TEST_F(MenuBarMDITest, RepaintsOfABarWithAMaximizedChildKeepHandlesLevel)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    ASSERT_NE(MaximizedChild(), nullptr);
    // Objects that are made once, on the first paints, should exist before the first count and not
    // look like a leak.
    for (int i = 0; i < 10; ++i)
        Repaint(&Bar());
    const HandleCounts before = CountHandles();
    for (int i = 0; i < 1000; ++i)
        Repaint(&Bar());
    Pump();
    const HandleCounts after = CountHandles();
    EXPECT_EQ(after.dwGdi, before.dwGdi);
    EXPECT_EQ(after.dwUser, before.dwUser);
    // Where the counts are not reported, the next free slot shows a leak: one
    // handle a paint moves it by a thousand, while objects that other windows
    // of the process make once in the meantime move it by a few dozen.
    constexpr int kSlotDriftAllowed = 100;
    // Only growth counts; a slot that moves down passes. One handle lost in every tenth paint
    // would already move it by about 100 and reach the limit.
    EXPECT_LT(after.nGdiSlot - before.nGdiSlot, kSlotDriftAllowed);
    EXPECT_LT(after.nUserSlot - before.nUserSlot, kSlotDriftAllowed);
}
