// The bitmap menu on real popups: measuring from the skin's metrics, drawing
// through the menu part with images from an image list, the rarely used items
// of an expanded personalized menu, placement beside a bar button, and the
// long item texts, records and shared part that must outlive nothing.
#include "tests/toolkit/menus/BitmapMenuTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

class BitmapMenuTest : public BitmapMenuFixture
{
};

// Item heights and widths follow the metrics of the current skin's part.
TEST_F(BitmapMenuTest, MeasuresItemsFromTheSkinMetrics)
{
    for (const char* pszSkin : {"Classic", "Office XP", "Office 2003"}) {
        ASSERT_TRUE(m_app.SetCurrentSkin(pszSkin));
        CTestBitmapMenu menu;
        menu.AddItems(m_images.GetList(), {{101, "&Open\tCtrl+O", 0},
                                           {0, "", -1},
                                           {102, "Exit", -1},
                                           {COXBitmapMenu::kExpansionId, "", -1}});
        menu.CalcColumnWidths();
        COXMenuSkin* pPart = COXBitmapMenu::GetMenuSkin();
        auto m = [pPart](COXMenuSkin::Dimension d) { return pPart->GetDimension(d); };
        const COXMenuColumns columns = menu.GetColumns();
        EXPECT_EQ(columns.nShortcut, MenuTextWidth("Ctrl+O")) << pszSkin;
        EXPECT_EQ(columns.nLabel, std::max(MenuTextWidth("&Open"), MenuTextWidth("Exit")));
        EXPECT_EQ(columns.nImageColumn, std::max(16, m(COXMenuSkin::kMinImageColumn)));

        const MEASUREITEMSTRUCT open = menu.Measure(0);
        EXPECT_EQ(static_cast<int>(open.itemWidth),
                  columns.nLabel + m(COXMenuSkin::kShortcutGapRight) +
                      m(COXMenuSkin::kImageGapRight) + columns.nImageColumn +
                      m(COXMenuSkin::kImageGapLeft) + columns.nShortcut +
                      m(COXMenuSkin::kShortcutGapLeft));
        const int nItemHeight = std::max(m(COXMenuSkin::kTextHeightExtra) + columns.nTextHeight,
                                         18 + m(COXMenuSkin::kImageHeightExtra));
        EXPECT_EQ(static_cast<int>(open.itemHeight), nItemHeight) << pszSkin;
        EXPECT_EQ(static_cast<int>(menu.Measure(1).itemHeight), m(COXMenuSkin::kSeparatorHeight));
        // The expansion entry has no image of its own here.
        UINT nExpansion =
            static_cast<UINT>(std::max(m(COXMenuSkin::kTextHeightExtra) + columns.nTextHeight,
                                       m(COXMenuSkin::kImageHeightExtra)));
        pPart->MeasureExpansionItem(&nExpansion, &menu);
        EXPECT_EQ(menu.Measure(3).itemHeight, nExpansion) << pszSkin;
    }
}

TEST_F(BitmapMenuTest, WithoutImagesTheColumnIsThePartsMinimum)
{
    for (const char* pszSkin : {"Classic", "Office XP"}) {
        ASSERT_TRUE(m_app.SetCurrentSkin(pszSkin));
        CTestBitmapMenu menu;
        menu.AddItems(nullptr, {{101, "Open", -1}, {102, "Exit", -1}});
        menu.CalcColumnWidths();
        EXPECT_EQ(menu.GetColumns().nImageColumn,
                  COXBitmapMenu::GetMenuSkin()->GetDimension(COXMenuSkin::kMinImageColumn));
        EXPECT_EQ(menu.GetColumns().nShortcut, 0);
    }
}

// Item texts are measured whole, however long: the label column of a long
// text is wider than that of its first 300 characters.
TEST_F(BitmapMenuTest, LongItemTextsAreMeasuredWhole)
{
    CTestBitmapMenu longMenu, cutMenu;
    const CString strLong(CString('W', 400));
    longMenu.AddItems(nullptr, {{101, strLong, -1}});
    cutMenu.AddItems(nullptr, {{101, strLong.Left(300), -1}});
    // An item without a record is measured from the menu's own text.
    longMenu.AppendMenu(MF_STRING, 102, CString('W', 500));
    longMenu.CalcColumnWidths();
    cutMenu.CalcColumnWidths();
    EXPECT_GT(longMenu.GetColumns().nLabel, cutMenu.GetColumns().nLabel);
    EXPECT_EQ(longMenu.GetColumns().nLabel, MenuTextWidth(CString('W', 500)));
}

// Foreign item data is never read as a record.
TEST_F(BitmapMenuTest, ForeignItemDataIsNotTakenForARecord)
{
    CTestBitmapMenu menu;
    menu.AppendMenu(MF_OWNERDRAW, 101, reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(0x1234)));
    EXPECT_EQ(menu.GetItemInfo(0), nullptr);
    menu.CalcColumnWidths();
    MEASUREITEMSTRUCT measure = menu.Measure(0);
    EXPECT_EQ(measure.itemHeight, 0u);
}

TEST_F(BitmapMenuTest, ItemFromPointStacksTheMeasuredHeights)
{
    ASSERT_TRUE(m_app.SetCurrentSkin("Office XP"));
    CTestBitmapMenu menu;
    menu.AddItems(nullptr, {{101, "One", -1}, {0, "", -1}, {102, "Two", -1}});
    menu.CalcColumnWidths();
    const int h0 = static_cast<int>(menu.Measure(0).itemHeight);
    const int h1 = static_cast<int>(menu.Measure(1).itemHeight);
    const int h2 = static_cast<int>(menu.Measure(2).itemHeight);
    struct Case
    {
        int y;
        int nItem;
        BOOL bBefore;
    };
    const Case cases[] = {
        {0, 0, TRUE},       {h0 - 1, 0, FALSE},           {h0, 1, TRUE},
        {h0 + h1, 2, TRUE}, {h0 + h1 + h2 - 1, 2, FALSE}, {h0 + h1 + h2, -1, FALSE}};
    for (const Case& c : cases) {
        BOOL bBefore = FALSE;
        EXPECT_EQ(menu.ItemFromPoint(CPoint(5, c.y), &bBefore), c.nItem) << c.y;
        if (c.nItem >= 0) {
            EXPECT_EQ(bBefore, c.bBefore) << c.y;
        }
    }
}

// A real popup: the system measures and draws every item through the bitmap
// menu, the part paints images from the image list, the popup window is the
// skinned class (grown for its shadow), and an expanded personalized menu
// marks its run of rarely used items.
TEST_F(BitmapMenuTest, RealPopupMeasuresAndDrawsThroughThePart)
{
    ASSERT_TRUE(m_app.SetCurrentSkin("Office XP"));
    CFakeOrganizer organizer(m_owner.GetSafeHwnd());
    organizer.m_bShowingAll = TRUE;
    organizer.m_hiddenPositions = {1, 2, 3};
    CTestBitmapMenu menu;
    menu.AddItems(m_images.GetList(), {{101, "Red", 0},
                                       {102, "Green", 1},
                                       {103, "Hidden", -1},
                                       {104, "Blue", 2},
                                       {105, "Last\tF5", -1}});
    menu.CalcColumnWidths();
    const CPopupResult result = TrackAndInspect(menu, m_owner);
    ASSERT_TRUE(result.bOpened) << "the popup did not open";

    EXPECT_EQ(menu.m_drawnStates.size(), 5u);
    EXPECT_EQ(menu.m_drawnStates[0] & 0x7000, 0u);
    EXPECT_EQ(menu.m_drawnStates[1] & 0x7000, OXODS_HIDDEN | OXODS_HIDDENFIRST);
    EXPECT_EQ(menu.m_drawnStates[2] & 0x7000, OXODS_HIDDEN);
    EXPECT_EQ(menu.m_drawnStates[3] & 0x7000, OXODS_HIDDEN | OXODS_HIDDENLAST);
    EXPECT_EQ(menu.m_drawnStates[4] & 0x7000, 0u);
    // Each image shows its list's colour in the middle of its rectangle.
    EXPECT_EQ(menu.m_imageCentre[0], kRed);
    EXPECT_EQ(menu.m_imageCentre[1], kGreen);
    EXPECT_EQ(menu.m_imageCentre[3], kBlue);
    // The system laid the items out with the measured heights.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(result.itemHeights[i], static_cast<int>(menu.Measure(i).itemHeight)) << i;
    // The skinned class added room for the shadow while the menu was current.
    EXPECT_EQ(result.nRecordsWhileOpen, 1);
    EXPECT_EQ(menu.GetPopupRecords().GetCount(), 0);
    EXPECT_EQ(COXBitmapMenu::GetCurrentMenu(), nullptr);
}

TEST_F(BitmapMenuTest, PopupWithoutOrganizerDrawsNoRarelyUsedItems)
{
    ASSERT_TRUE(m_app.SetCurrentSkin("Classic"));
    CTestBitmapMenu menu;
    menu.AddItems(m_images.GetList(), {{101, "Red", 0}, {102, "Plain", -1}});
    menu.CalcColumnWidths();
    ASSERT_TRUE(TrackAndInspect(menu, m_owner).bOpened);
    ASSERT_EQ(menu.m_drawnStates.size(), 2u);
    EXPECT_EQ(menu.m_drawnStates[1] & 0x7000, 0u);
    EXPECT_EQ(menu.m_imageCentre[0], kRed);
}

// Dropped from the pressed button of a horizontal bar, the popup opens just
// below the button and knows the button's rectangle while it is open.
TEST_F(BitmapMenuTest, TracksBelowThePressedBarButton)
{
    ASSERT_TRUE(m_app.SetCurrentSkin("Office XP"));
    const UINT buttons[] = {201, 202};
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&m_owner, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(bar.SetButtons(buttons, 2));
    bar.SetSizes(CSize(60, 24), CSize(16, 15));
    bar.MoveWindow(0, 0, 300, 30);
    bar.GetToolBarCtrl().SendMessage(TB_PRESSBUTTON, 202, MAKELPARAM(TRUE, 0));
    CRect rectButton;
    bar.GetItemRect(1, rectButton);
    bar.ClientToScreen(rectButton);

    CTestBitmapMenu menu;
    menu.AddItems(m_images.GetList(), {{101, "Red", 0}, {102, "Plain", -1}});
    menu.CalcColumnWidths();
    const CPopupResult result = TrackAndInspect(menu, m_owner, &bar);
    ASSERT_TRUE(result.bOpened);
    EXPECT_EQ(result.rectExclude,
              CRect(rectButton.left, rectButton.top + 1, rectButton.right, rectButton.bottom - 1));
    EXPECT_EQ(result.rectPopup.TopLeft(), CPoint(rectButton.left, rectButton.bottom - 1));
    EXPECT_TRUE(menu.GetExcludeRect().IsRectEmpty());
}

TEST_F(BitmapMenuTest, PlacesThePopupWhereItFits)
{
    CTestBitmapMenu menu;
    menu.AddItems(nullptr, {{101, "One", -1}, {102, "Two", -1}});
    menu.CalcColumnWidths();
    CSize size;
    COXBitmapMenu::CalcPopupSize(&size, &menu);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoA(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const CRect work(monitor.rcWork);
    struct Case
    {
        CRect rectButton;
        DWORD dwStyle;
        UINT nFlags;
        UINT nSide;
        CPoint point;
    };
    const CRect top(100, 100, 150, 120);
    const CRect bottom(100, work.bottom - 20, 150, work.bottom);
    const CRect left(10, 100, 40, 120);
    const CRect right(work.right - 30, 100, work.right, 120);
    const Case cases[] = {
        {top, CBRS_ORIENT_HORZ, 0, OX_POPUP_BELOW, CPoint(100, 119)},
        {bottom, CBRS_ORIENT_HORZ, TPM_BOTTOMALIGN, OX_POPUP_ABOVE, CPoint(100, bottom.top + 1)},
        {left, CBRS_ALIGN_LEFT, 0, OX_POPUP_RIGHT, CPoint(40, 101)},
        {right, CBRS_ALIGN_RIGHT, TPM_RIGHTALIGN, OX_POPUP_LEFT, CPoint(right.left, 101)},
    };
    for (const Case& c : cases) {
        CPoint point;
        UINT nFlags = 99;
        UINT nSide = 0;
        COXBitmapMenu::CalcPopupPlacement(&menu, c.rectButton, c.dwStyle, &point, &nFlags, &nSide);
        EXPECT_EQ(nFlags, c.nFlags) << c.nSide;
        EXPECT_EQ(nSide, c.nSide);
        EXPECT_EQ(point, c.point) << c.nSide;
    }
}

// The popup of a plain menu counts 17 per item and 8 per separator.
TEST_F(BitmapMenuTest, PlainMenuPopupSize)
{
    CMenu plain;
    ASSERT_TRUE(plain.CreatePopupMenu());
    plain.AppendMenu(MF_STRING, 1, "One");
    plain.AppendMenu(MF_SEPARATOR);
    CSize size;
    COXBitmapMenu::CalcPopupSize(&size, &plain);
    EXPECT_EQ(size, CSize(18, 17 + 8 + 6));
}

// A menu being destroyed stops being the current one, and the shared
// classic part stays valid while any bitmap menu lives.
TEST_F(BitmapMenuTest, DestroyedMenusLeaveNothingBehind)
{
    EXPECT_FALSE(m_app.SetCurrentSkin("none"));
    auto pFirst = std::make_unique<CTestBitmapMenu>();
    CTestBitmapMenu second;
    COXMenuSkin* pShared = COXBitmapMenu::GetMenuSkin();
    COXBitmapMenu::SetCurrentMenu(pFirst.get());
    HMENU hMenu = pFirst->GetSafeHmenu();
    pFirst.reset();
    EXPECT_EQ(COXBitmapMenu::GetCurrentMenu(), nullptr);
    EXPECT_FALSE(::IsMenu(hMenu));
    EXPECT_EQ(COXBitmapMenu::GetMenuSkin(), pShared);
    EXPECT_NE(dynamic_cast<COXMenuSkinClassic*>(pShared), nullptr);
}

TEST_F(BitmapMenuTest, CommandUiTextGoesIntoTheRecord)
{
    CTestBitmapMenu menu;
    menu.AddItems(nullptr, {{101, "Old", -1}});
    COXBitmapMenuCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndex = 0;
    state.SetText("New\tCtrl+N");
    ASSERT_NE(menu.GetItemInfo(0), nullptr);
    EXPECT_STREQ(menu.GetItemInfo(0)->GetText(), "New\tCtrl+N");
}

} // namespace
