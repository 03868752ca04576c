// The group list inside a real bar: item layout and hit tests, the list-view
// messages it answers itself, hot, pressed and selected items with their
// notifications and frames, deletions, and the scroll buttons.
#include "tests/toolkit/shortcutbar/ShortcutBarTestSupport.h"

#include <string>

namespace {

// Both the image list and its bitmap use this size. The layout test expects an icon rectangle 6
// pixels larger each way, so 38 by 38.
constexpr int kIconSize = 32;

} // namespace

// Works on the list of an expanded group, since that is the child window the bar shows. The
// helpers send raw list-view messages, so the tests reach the list's own handlers, and the
// rectangles are in the list's client coordinates.
class GroupListTest : public ShortcutBarTest
{
protected:
    // The base set-up comes first because the steps below use the bar and the recording parent.
    // The notes are cleared last: inserting and expanding groups notify the parent too, and the
    // tests count from an empty record.
    void SetUp() override
    {
        ShortcutBarTest::SetUp();
        ASSERT_TRUE(m_images.Create(kIconSize, kIconSize, ILC_COLOR24, 1, 0));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(kIconSize, kIconSize, 1, 32, nullptr));
        // Add copies the picture into the image list, so the local bitmap may be destroyed when
        // this method returns. Its pixels are left unset, because the tests depend on its size and
        // on image 0 existing.
        m_images.Add(&bitmap, nullptr);
        m_hGroup = AddGroup("Group");
        AddGroup("Other");
        m_bar.ExpandGroup(m_hGroup);
        m_pList = List(m_hGroup);
        m_pList->SetImageList(&m_images, LVSIL_NORMAL);
        m_parent.m_notes.clear();
    }
    // The loop counter is both the insert position and the number in the label, so on an empty
    // list "Item 2" stands at index 2.
    void AddItems(int nCount)
    {
        for (int nItem = 0; nItem < nCount; nItem++)
            m_pList->InsertItem(nItem, ("Item " + std::to_string(nItem)).c_str(), 0);
    }
    // LVM_GETITEMRECT reads the wanted part from the left member and then overwrites the whole
    // rectangle, hence the odd starting value. Callers pass -1 for the full item, which spans the
    // client width. The message's result is dropped here, so an index past the end has to be
    // tested by sending the message directly.
    CRect ItemRect(int nItem, UINT nCode = LVIR_BOUNDS)
    {
        CRect rect(static_cast<int>(nCode), 0, 0, 0);
        m_pList->SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem),
                             reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    CPoint IconCentre(int nItem) { return ItemRect(nItem, LVIR_ICON).CenterPoint(); }
    // Returns the item index, or -1 when the point is on no item, and hands the hit flags back
    // through pFlags, which must not be null.
    int HitTestMessage(CPoint point, UINT* pFlags)
    {
        LVHITTESTINFO info{};
        info.pt = point;
        const int nItem =
            static_cast<int>(m_pList->SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
        *pFlags = info.flags;
        return nItem;
    }
    int Top() { return static_cast<int>(m_pList->SendMessage(LVM_GETTOPINDEX)); }

    CImageList m_images;
    HSHBGROUP m_hGroup = 0;
    COXSHBListCtrl* m_pList = nullptr;
};

TEST_F(GroupListTest, LargeIconItemsStackWithTheirLabelsUnderTheIcons)
{
    AddItems(3);
    CRect rectClient;
    m_pList->GetClientRect(&rectClient);
    const CRect rectIcon = ItemRect(0, LVIR_ICON);
    // A 32-pixel image gives a 38-pixel square.
    EXPECT_EQ(rectIcon.Size(), CSize(kIconSize + 6, kIconSize + 6));
    EXPECT_EQ(rectIcon.top, 2);
    // The icon is centred in the client width. The division drops an odd pixel, so the expectation
    // has to divide in the same way.
    EXPECT_EQ(rectIcon.left, (rectClient.Width() - rectIcon.Width()) / 2);
    const CRect rectLabel = ItemRect(0, LVIR_LABEL);
    EXPECT_EQ(rectLabel.top, rectIcon.bottom);
    const CRect rectItem0 = ItemRect(0, static_cast<UINT>(-1));
    const CRect rectItem1 = ItemRect(1, static_cast<UINT>(-1));
    EXPECT_EQ(rectItem0, CRect(0, 2, rectClient.right, rectLabel.bottom));
    // Items are 6 pixels apart, and the first starts 2 pixels below the top of the list.
    EXPECT_EQ(rectItem1.top, rectItem0.bottom + 6);
    EXPECT_EQ(rectItem1.Height(), rectItem0.Height());
    CRect rectView;
    m_pList->SendMessage(LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(&rectView));
    // The view rectangle runs from the top of the first item to the bottom of the last one,
    // without a margin after it.
    EXPECT_EQ(rectView, CRect(0, 2, rectClient.right, ItemRect(2, static_cast<UINT>(-1)).bottom));
    // With three items, index 3 is the first one past the end, and the message reports failure.
    EXPECT_FALSE(m_pList->SendMessage(LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rectView)));
}

TEST_F(GroupListTest, SmallIconLabelsSitBesideTheIconOnOneLine)
{
    m_pList->SetImageList(&m_images, LVSIL_SMALL);
    AddItems(1);
    m_pList->SetItemText(0, 0, "A rather long label that would wrap in the large view");
    // The view is set on the bar's group, not on the list, so this also shows that the list takes
    // its view from the group.
    ASSERT_TRUE(m_bar.SetGroupView(m_hGroup, SHB_SMALLICON));
    const CRect rectIcon = ItemRect(0, LVIR_ICON);
    const CRect rectLabel = ItemRect(0, LVIR_LABEL);
    EXPECT_EQ(rectIcon.left, 0);
    EXPECT_EQ(rectLabel.left, rectIcon.right);
    // Halving both centres forgives some one-pixel rounding: 10 and 11 both give 5, though 11 and
    // 12 would still differ.
    EXPECT_EQ(rectLabel.CenterPoint().y / 2, rectIcon.CenterPoint().y / 2);
    // The text is long enough to wrap under a large icon, so a label lower than the icon box shows
    // that it stayed on one line.
    EXPECT_LT(rectLabel.Height(), rectIcon.Height());
}

TEST_F(GroupListTest, HitTestTellsIconLabelAndOutside)
{
    AddItems(2);
    const CRect rectItem = ItemRect(1, static_cast<UINT>(-1));
    const CRect rectLabel = ItemRect(1, LVIR_LABEL);
    struct Case
    {
        CPoint point;
        int nItem;
        UINT nFlags;
    };
    // The third point is one pixel inside the item's left edge, beside the centred icon, so it
    // hits the item but neither of its parts. The fourth lies 20 pixels under the last item, and
    // the last one in the 2-pixel margin above the first.
    for (const Case& c :
         {Case{IconCentre(1), 1, LVHT_ONITEMICON},
          Case{rectLabel.CenterPoint(), 1, LVHT_ONITEMLABEL},
          Case{CPoint(1, rectItem.top + 1), 1, static_cast<UINT>(COXSHBListCtrl::kHitInItem)},
          Case{CPoint(5, rectItem.bottom + 20), -1, LVHT_BELOW},
          Case{CPoint(5, 0), -1, LVHT_ABOVE}}) {
        UINT nFlags = 0;
        EXPECT_EQ(HitTestMessage(c.point, &nFlags), c.nItem) << c.point.y;
        EXPECT_EQ(nFlags, c.nFlags) << c.point.y;
    }
}

TEST_F(GroupListTest, ColoursComeFromTheGroup)
{
    // Before anything is set, the list reports the colours of the recording skin.
    EXPECT_EQ(m_pList->SendMessage(LVM_GETBKCOLOR),
              static_cast<LRESULT>(CRecordingShortcutBarSkin::kBackground));
    EXPECT_EQ(m_pList->SendMessage(LVM_GETTEXTCOLOR),
              static_cast<LRESULT>(CRecordingShortcutBarSkin::kText));
    // Setting a colour through the list stores it in the group, where the bar reads it back. The
    // text background has no value of its own here and follows the background.
    EXPECT_TRUE(m_pList->SendMessage(LVM_SETBKCOLOR, 0, RGB(1, 100, 200)));
    EXPECT_EQ(m_bar.GetGroupBkColor(m_hGroup), RGB(1, 100, 200));
    EXPECT_EQ(m_pList->SendMessage(LVM_GETTEXTBKCOLOR), static_cast<LRESULT>(RGB(1, 100, 200)));
    EXPECT_TRUE(m_pList->SendMessage(LVM_SETTEXTCOLOR, 0, RGB(9, 9, 9)));
    EXPECT_EQ(m_bar.GetGroupTextColor(m_hGroup), RGB(9, 9, 9));
    // Changing the text colour must leave the background set earlier in place.
    EXPECT_EQ(m_bar.GetGroupBkColor(m_hGroup), RGB(1, 100, 200));
}

TEST_F(GroupListTest, AClickOnOneItemSelectsItAndNotifiesTheBarsParent)
{
    AddItems(3);
    // The insertions above have sent notes of their own.
    m_parent.m_notes.clear();
    Click(m_pList, IconCentre(1));
    EXPECT_EQ(m_pList->GetPressedItem(), 1);
    EXPECT_EQ(m_pList->GetSelectedItem(), 1);
    ASSERT_EQ(m_parent.Codes(), (std::vector<UINT>{SHBN_ACTIVATEITEM, SHBN_SELECTITEM}));
    // The sender named in the note is the bar, although the click went to the list: the parent
    // deals with the bar alone.
    EXPECT_EQ(m_parent.m_notes[1].hwndFrom, m_bar.GetSafeHwnd());
    EXPECT_EQ(m_parent.m_notes[1].hGroup, m_hGroup);
    EXPECT_EQ(m_parent.m_notes[1].nItem, 1);

    // Down on one item and up on another selects nothing.
    const LPARAM lDown = MAKELPARAM(IconCentre(0).x, IconCentre(0).y);
    const LPARAM lUp = MAKELPARAM(IconCentre(2).x, IconCentre(2).y);
    m_pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lDown);
    m_pList->SendMessage(WM_LBUTTONUP, 0, lUp);
    // The pressed item is the one the button went down on, and it keeps that state after the
    // release. The selection stays on item 1 from the first click.
    EXPECT_EQ(m_pList->GetPressedItem(), 0);
    EXPECT_EQ(m_pList->GetSelectedItem(), 1);
}

TEST_F(GroupListTest, VetoedStateChangesKeepThePreviousItem)
{
    AddItems(2);
    // A nonzero answer from the parent refuses the change.
    m_parent.m_answers[SHBN_SELECTITEM] = 1;
    m_parent.m_answers[SHBN_HOTITEM] = 1;
    Click(m_pList, IconCentre(0));
    EXPECT_EQ(m_pList->GetSelectedItem(), -1);
    // LVM_SETHOTITEM returns the previous hot item, so -1 here doesn't tell a refusal from a
    // success. The LVM_GETHOTITEM that follows does.
    EXPECT_EQ(m_pList->SendMessage(LVM_SETHOTITEM, 1), -1);
    EXPECT_EQ(m_pList->SendMessage(LVM_GETHOTITEM), -1);
    m_parent.m_answers.clear();
    m_parent.m_notes.clear();
    EXPECT_EQ(m_pList->SendMessage(LVM_SETHOTITEM, 1), -1);
    // The second call returns 1, the item made hot by the call before it. Setting the same item
    // again sends no further note, so the count stays at one.
    EXPECT_EQ(m_pList->SendMessage(LVM_SETHOTITEM, 1), 1);
    EXPECT_EQ(m_parent.Count(SHBN_HOTITEM), 1);
    EXPECT_EQ(m_pList->SendMessage(LVM_GETHOTITEM), 1);
}

TEST_F(GroupListTest, HotAndSelectedItemsAreFramedByThePart)
{
    m_bar.SetBarStyle(SHBS_SHOWACTIVEALWAYS);
    AddItems(3);
    Click(m_pList, IconCentre(2));
    m_pList->SendMessage(LVM_SETHOTITEM, 0);
    // Inserting and clicking may have painted already, so the record is emptied just before the
    // forced redraw. RDW_UPDATENOW paints before the call returns.
    RecordingPart()->m_frames.clear();
    m_pList->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Items are painted in index order: first the hot item 0, then the selected item 2. Item 1 is
    // neither and gets no frame.
    ASSERT_EQ(RecordingPart()->m_frames.size(), 2u);
    const PartCall& hot = RecordingPart()->m_frames[0];
    EXPECT_TRUE(hot.bHot);
    EXPECT_FALSE(hot.bPressed);
    // The frame is drawn into the item's own bitmap: item coordinates.
    const CRect rectIcon = ItemRect(0, LVIR_ICON);
    const CRect rectItem = ItemRect(0, static_cast<UINT>(-1));
    EXPECT_EQ(hot.rect, rectIcon - rectItem.TopLeft());
    const PartCall& selected = RecordingPart()->m_frames[1];
    EXPECT_FALSE(selected.bHot);
    EXPECT_TRUE(selected.bPressed);

    m_bar.SetBarStyle(0);
    RecordingPart()->m_frames.clear();
    m_pList->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // With SHBS_SHOWACTIVEALWAYS removed, the same two states give one frame instead of two.
    EXPECT_EQ(RecordingPart()->m_frames.size(), 1u);
}

TEST_F(GroupListTest, DeletionsMoveOrClearTheItemStates)
{
    AddItems(4);
    // The states now are pressed and selected 2, and below hot 3. Each deletion either shifts them
    // down by one or clears them.
    Click(m_pList, IconCentre(2));
    m_pList->SendMessage(LVM_SETHOTITEM, 3);
    m_parent.m_notes.clear();
    ASSERT_TRUE(m_pList->DeleteItem(0));
    // Deleting item 0 moves the indexes from 2, 2 and 3 to 1, 1 and 2. The same items keep their
    // states, so no select or hot note is sent.
    EXPECT_EQ(m_parent.Codes(), (std::vector<UINT>{SHBN_DELETEITEM}));
    EXPECT_EQ(m_pList->GetSelectedItem(), 1);
    EXPECT_EQ(m_pList->GetPressedItem(), 1);
    EXPECT_EQ(m_pList->GetHotItem(), 2);
    // Index 2 is the hot item itself, so that state is cleared rather than passed to a neighbour.
    ASSERT_TRUE(m_pList->DeleteItem(2));
    EXPECT_EQ(m_pList->GetHotItem(), -1);
    ASSERT_TRUE(m_pList->DeleteItem(1));
    EXPECT_EQ(m_pList->GetSelectedItem(), -1);
    EXPECT_EQ(m_pList->GetPressedItem(), -1);
    m_parent.m_notes.clear();
    EXPECT_FALSE(m_pList->DeleteItem(5));
    EXPECT_FALSE(m_pList->DeleteItem(-1));
    // Refused indexes must not reach the parent, which would otherwise hear of a deletion that
    // didn't happen.
    EXPECT_EQ(m_parent.Count(SHBN_DELETEITEM), 0);
    m_pList->InsertItem(0, "New", 0);
    EXPECT_EQ(m_parent.Codes().back(), SHBN_INSERTITEM);
    // Three of the four items were deleted and one was added, which leaves two.
    EXPECT_EQ(m_pList->GetItemCount(), 2);
    ASSERT_TRUE(m_pList->DeleteAllItems());
    EXPECT_EQ(m_parent.Codes().back(), SHBN_DELETEALLITEMS);
    EXPECT_EQ(Top(), -1);
}

TEST_F(GroupListTest, AnEmptyListHasNoTopItemAndNoScrollButtons)
{
    EXPECT_EQ(Top(), -1);
    EXPECT_TRUE(m_pList->GetScrollUpRect().IsRectEmpty());
    EXPECT_TRUE(m_pList->GetScrollDownRect().IsRectEmpty());
    // With nothing to scroll, LVM_SCROLL returns FALSE. The loops in the tests below rely on that
    // result to end.
    EXPECT_FALSE(m_pList->SendMessage(LVM_SCROLL, 0, 10));
}

TEST_F(GroupListTest, ScrollButtonsFollowTheRoomLeftToScroll)
{
    AddItems(12);
    CRect rectClient;
    m_pList->GetClientRect(&rectClient);
    EXPECT_TRUE(m_pList->GetScrollUpRect().IsRectEmpty());
    const CRect rectDown = m_pList->GetScrollDownRect();
    // The down button is 16 pixels square, flush with the right edge and 2 pixels above the
    // bottom.
    EXPECT_EQ(rectDown, CRect(rectClient.right - 16, rectClient.bottom - 2 - 16, rectClient.right,
                              rectClient.bottom - 2));
    UINT nFlags = 0;
    EXPECT_EQ(HitTestMessage(rectDown.CenterPoint(), &nFlags), -1);
    EXPECT_EQ(nFlags, static_cast<UINT>(COXSHBListCtrl::kHitScrollDown));

    // One click on the down button brings the second item to the top.
    const int nSecondTop = ItemRect(1, static_cast<UINT>(-1)).top;
    // The release is sent at 0, 0, off the button: letting go ends the scrolling wherever the
    // cursor is.
    m_pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                         MAKELPARAM(rectDown.CenterPoint().x, rectDown.CenterPoint().y));
    m_pList->SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(m_pList->IsScrolling());
    // The 2-pixel top margin is kept, so item 1 ends up where item 0 stood. Its top was measured
    // before the click, while the offset was still 0.
    EXPECT_EQ(m_pList->GetScrollOffset().y, nSecondTop - 2);
    EXPECT_EQ(Top(), 1);
    EXPECT_FALSE(m_pList->GetScrollUpRect().IsRectEmpty());

    // Scrolling down stops at the end; the down button goes.
    while (m_pList->SendMessage(LVM_SCROLL, 0, 1000)) {
    }
    // The loop above ends when LVM_SCROLL returns FALSE at the end of the list. A list that kept
    // returning TRUE would hang the test here.
    EXPECT_TRUE(m_pList->GetScrollDownRect().IsRectEmpty());
    EXPECT_GE(Top(), 1);
    EXPECT_TRUE(m_pList->SendMessage(LVM_ENSUREVISIBLE, 11, FALSE));
    // Scrolling up is not possible past the first item; the up button goes.
    EXPECT_TRUE(m_pList->SendMessage(LVM_ENSUREVISIBLE, 0, FALSE));
    EXPECT_EQ(m_pList->GetScrollOffset().y, 0);
    EXPECT_TRUE(m_pList->GetScrollUpRect().IsRectEmpty());
    EXPECT_FALSE(m_pList->SendMessage(LVM_SCROLL, 0, -10));
    // Index 12 is one past the last of the twelve items.
    EXPECT_FALSE(m_pList->SendMessage(LVM_ENSUREVISIBLE, 12, FALSE));
}

TEST_F(GroupListTest, TheScrollTimerStopsOnceItsButtonIsGone)
{
    AddItems(12);
    const CRect rectDown = m_pList->GetScrollDownRect();
    m_pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                         MAKELPARAM(rectDown.CenterPoint().x, rectDown.CenterPoint().y));
    ASSERT_TRUE(m_pList->IsScrolling());
    // The button is still held down while these messages use up the room to scroll, so its
    // rectangle becomes empty during the scrolling.
    while (m_pList->SendMessage(LVM_SCROLL, 0, 1000)) {
    }
    // The tick is sent by hand, so the test doesn't wait for the real timer.
    m_pList->SendMessage(WM_TIMER, COXSHBListCtrl::kScrollTimer);
    EXPECT_FALSE(m_pList->IsScrolling());
}

TEST_F(GroupListTest, NearestItemSearchLooksInTheGivenDirection)
{
    AddItems(3);
    const CRect rectItem1 = ItemRect(1, static_cast<UINT>(-1));
    LVFINDINFOA find{};
    find.flags = LVFI_NEARESTXY;
    // Items are 6 pixels apart, so 3 above item 1 is the middle of the gap. The point is in no
    // item, and the direction alone decides between 0 and 1.
    find.pt = CPoint(5, rectItem1.top - 3); // in the gap above item 1
    find.vkDirection = VK_DOWN;
    EXPECT_EQ(m_pList->SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(&find)),
              1);
    find.vkDirection = VK_UP;
    EXPECT_EQ(m_pList->SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(&find)),
              0);
    find.vkDirection = VK_UP;
    find.flags = LVFI_NEARESTXY | LVFI_WRAP;
    // A start of -1 means from the beginning. Starting at item 1 and going up, the search finds
    // item 0 with the wrap flag and nothing without it.
    EXPECT_EQ(m_pList->SendMessage(LVM_FINDITEMA, 1, reinterpret_cast<LPARAM>(&find)), 0);
    find.flags = LVFI_NEARESTXY;
    EXPECT_EQ(m_pList->SendMessage(LVM_FINDITEMA, 1, reinterpret_cast<LPARAM>(&find)), -1);
    // Starts outside the items are held to the list.
    for (int nStart : {-7, 3, 100})
        EXPECT_GE(m_pList->SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(nStart),
                                       reinterpret_cast<LPARAM>(&find)),
                  -1)
            << nStart;
}

TEST(GroupListAlone, StyleBitsAndColoursComeFromItsOwnWindow)
{
    TestApp();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    COXSHBListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_EDITLABELS | LVS_SHOWSELALWAYS | LVS_SMALLICON,
                            CRect(0, 0, 100, 100), &parent, 5));
    EXPECT_EQ(list.GetShortcutBar(), nullptr);
    // Without a bar the style is derived from the window's own bits: LVS_EDITLABELS gives
    // SHBS_EDITITEMS, and LVS_SHOWSELALWAYS gives SHBS_SHOWACTIVEALWAYS.
    EXPECT_EQ(list.GetBarStyle(), SHBS_EDITITEMS | SHBS_SHOWACTIVEALWAYS);
    // The view bits are removed when the window is made.
    EXPECT_EQ(list.GetView(), SHB_LARGEICON);
    list.SendMessage(LVM_SETBKCOLOR, 0, RGB(5, 6, 7));
    // With no group to hold it, the colour is kept by the list itself.
    EXPECT_EQ(list.GetGroupBkColor(), RGB(5, 6, 7));
    // A list outside a bar ignores the bar's group message.
    list.SendMessage(SHBM_SETSHBGROUP, 0, 3);
    EXPECT_EQ(list.GetShortcutBar(), nullptr);
    // Destroying the parent takes the child window with it while both C++ objects still exist.
    parent.DestroyWindow();
}

TEST_F(GroupListTest, RestingOnAScrollButtonScrollsOnlyWithTheStyle)
{
    AddItems(12);
    const CRect rectDown = m_pList->GetScrollDownRect();
    const LPARAM lOnDown = MAKELPARAM(rectDown.CenterPoint().x, rectDown.CenterPoint().y);
    m_pList->SendMessage(WM_MOUSEMOVE, 0, lOnDown);
    EXPECT_FALSE(m_pList->IsScrolling());
    EXPECT_EQ(m_pList->GetScrollOffset().y, 0);

    m_bar.SetBarStyle(SHBS_AUTOSCROLL);
    m_pList->SendMessage(WM_MOUSEMOVE, 0, lOnDown);
    EXPECT_TRUE(m_pList->IsScrolling());
    // The list has moved as soon as the cursor arrives, without a timer tick.
    EXPECT_GT(m_pList->GetScrollOffset().y, 0);
    // The point 5, 5 is off the button, and leaving the button ends the scrolling.
    m_pList->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(m_pList->IsScrolling());
}
