// The shortcut bar on real windows: groups inserted, changed, sorted,
// expanded and deleted, the layout of headers and the expanded group's list,
// header drawing and the mouse.
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/toolkit/shortcutbar/ShortcutBarTestSupport.h"

#include "toolkit/skins/OXSkinColors.h"

#include <cstring>
#include <string>

namespace {

using Codes = std::vector<UINT>;

// Takes each channel from 255, so RGB(100, 150, 200) becomes RGB(155, 105, 55).
COLORREF InvertedColor(COLORREF clr)
{
    return RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr));
}

// Gives the position of each handle in the order the handles are passed, not in the bar's order:
// for A, B, C the result 2, 1, 0 means that C is on top. A handle that is no longer in the bar
// gives -1.
std::vector<int> Orders(const COXShortcutBar& bar, std::initializer_list<HSHBGROUP> groups)
{
    std::vector<int> orders;
    for (HSHBGROUP hGroup : groups)
        orders.push_back(bar.GetGroupOrder(hGroup));
    return orders;
}

} // namespace

TEST_F(ShortcutBarTest, InsertionGivesHandlesFromOneAndPlacesTheOrder)
{
    const HSHBGROUP hFirst = AddGroup("First");
    // Handles start at 1, which leaves 0 free to mean no group or, in some setters, every group.
    EXPECT_EQ(hFirst, 1u);
    const HSHBGROUP hSecond = AddGroup("Second");
    const HSHBGROUP hThird = AddGroup("Third");
    EXPECT_EQ(Orders(m_bar, {hFirst, hSecond, hThird}), (std::vector<int>{0, 1, 2}));

    const HSHBGROUP hMiddle = AddGroup("Middle", 1);
    // The new group takes position 1, and the groups from there on each move down by one. Their
    // handles don't change.
    EXPECT_EQ(Orders(m_bar, {hFirst, hMiddle, hSecond, hThird}), (std::vector<int>{0, 1, 2, 3}));
    const HSHBGROUP hTop = AddGroup("Top", SHBI_FIRST);
    EXPECT_EQ(Orders(m_bar, {hTop, hFirst, hMiddle, hSecond, hThird}),
              (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m_bar.GetGroupText(hMiddle), "Middle");
    EXPECT_EQ(m_parent.Count(SHBN_INSERTGROUP), 5);
}

TEST_F(ShortcutBarTest, SortedInsertionComparesCaptionsWithoutCase)
{
    const HSHBGROUP hZulu = AddGroup("zulu");
    const HSHBGROUP hBravo = AddGroup("Bravo");
    const HSHBGROUP hAlpha = AddGroup("alpha", SHBI_SORT);
    // Sorting applies to the whole bar, not just to the new group: zulu and Bravo stood at 0 and 1
    // and end at 2 and 1. A comparison by character code would put the capital B before the small
    // a.
    EXPECT_EQ(Orders(m_bar, {hAlpha, hBravo, hZulu}), (std::vector<int>{0, 1, 2}));
}

TEST_F(ShortcutBarTest, InvalidGroupInfosInsertNothing)
{
    AddGroup("Existing");
    CWnd stranger;
    // The window is a child of the bar's parent and so a sibling of the bar, not its child.
    ASSERT_TRUE(stranger.CreateEx(0, nullptr, "stranger", WS_CHILD, 0, 0, 10, 10,
                                  m_parent.GetSafeHwnd(), nullptr));
    struct Case
    {
        const char* pszWhat;
        UINT nMask;
        int nImage;
        int nOrder;
        int nView;
        HWND hwndChild;
    };
    // Each case spoils one field and sets the mask bit for it; fields without their bit hold
    // harmless values. One group exists, so order 1 is already past the end.
    for (const Case& c :
         {Case{"mask bit outside the fields", SHBIF_TEXT | 0x1, -1, 0, 0, nullptr},
          Case{"image without an image list", SHBIF_IMAGE, 0, 0, 0, nullptr},
          Case{"order past the end", SHBIF_ORDER, -1, 1, 0, nullptr},
          Case{"order below sorted", SHBIF_ORDER, -1, -4, 0, nullptr},
          Case{"view above 3", SHBIF_VIEW, -1, 0, 4, nullptr},
          Case{"child of another window", SHBIF_CHILDWND, -1, 0, 0, stranger.GetSafeHwnd()}}) {
        SHBGroupInfo info;
        info.nMask = c.nMask;
        info.nImage = c.nImage;
        info.nOrder = c.nOrder;
        info.nView = c.nView;
        info.hwndChild = c.hwndChild;
        EXPECT_EQ(m_bar.InsertGroup(&info), 0u) << c.pszWhat;
        // A refused record must leave nothing behind, so the count is checked after every case and
        // not just the returned 0.
        EXPECT_EQ(m_bar.GetGroupCount(), 1) << c.pszWhat;
    }
    // Here the record is valid and the parent refuses it. The result is the same: handle 0 and an
    // unchanged count.
    m_parent.m_answers[SHBN_INSERTGROUP] = 1;
    EXPECT_EQ(AddGroup("Vetoed"), 0u);
    EXPECT_EQ(m_bar.GetGroupCount(), 1);
}

TEST_F(ShortcutBarTest, EachGroupGetsItsOwnListWindow)
{
    const HSHBGROUP hGroup = AddGroup("Mail");
    COXSHBListCtrl* pList = List(hGroup);
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(::IsWindow(pList->GetSafeHwnd()));
    EXPECT_EQ(::GetParent(pList->GetSafeHwnd()), m_bar.GetSafeHwnd());
    // The list's control id is the group's handle, so the two can be matched either way.
    EXPECT_EQ(pList->GetDlgCtrlID(), static_cast<int>(hGroup));
    EXPECT_EQ(pList->GetShortcutBar(), &m_bar);
    EXPECT_EQ(pList->GetShortcutBarGroup(), hGroup);
    EXPECT_EQ(m_bar.GetGroupChildWnd(hGroup), pList);
    EXPECT_TRUE(pList->IsKindOf(RUNTIME_CLASS(COXSHBListCtrl)));
    EXPECT_TRUE(COXShortcutBarSkin::IsGroupList(pList));
}

TEST_F(ShortcutBarTest, ExpansionLaysOutHeadersAroundTheChildArea)
{
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    const HSHBGROUP hC = AddGroup("C");
    // ExpandGroup returns the group that was expanded before, here none.
    EXPECT_EQ(m_bar.ExpandGroup(hB), 0u);
    EXPECT_EQ(m_bar.GetExpandedGroup(), hB);
    EXPECT_EQ(HeaderRect(hA), CRect(0, 0, kBarWidth, 18));
    EXPECT_EQ(HeaderRect(hB), CRect(0, 18, kBarWidth, 36));
    // Headers up to the expanded one stack from the top, 18 pixels each, and those after it stack
    // at the bottom. The space between them belongs to the child.
    EXPECT_EQ(HeaderRect(hC), CRect(0, kBarHeight - 18, kBarWidth, kBarHeight));
    // The child area keeps 5 pixels free on each side: it starts at 36 + 5 = 41, under the two
    // upper headers, and ends 5 above the bottom header.
    const CRect rectChild(5, 36 + 5, kBarWidth - 5, kBarHeight - 18 - 5);
    EXPECT_EQ(m_bar.GetChildWndRect(), rectChild);
    EXPECT_EQ(RectInBar(List(hB)), rectChild);
    EXPECT_TRUE(List(hB)->IsWindowVisible());
    EXPECT_FALSE(List(hA)->IsWindowVisible());

    m_parent.m_notes.clear();
    EXPECT_EQ(m_bar.ExpandGroup(hA), hB);
    EXPECT_FALSE(List(hB)->IsWindowVisible());
    EXPECT_TRUE(List(hA)->IsWindowVisible());
    // The first note comes before the change and can refuse it, the second follows it. Both
    // concern the group being opened; no separate note is sent for B closing.
    EXPECT_EQ(m_parent.Codes(), (Codes{SHBN_GROUPEXPANDING, SHBN_GROUPEXPANDED}));
    EXPECT_EQ(m_parent.m_notes[0].hGroup, hA);
    EXPECT_EQ(m_parent.m_notes[0].hwndFrom, m_bar.GetSafeHwnd());
}

TEST_F(ShortcutBarTest, VetoedOrUnknownExpansionChangesNothing)
{
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    m_bar.ExpandGroup(hA);
    m_parent.m_answers[SHBN_GROUPEXPANDING] = 1;
    // On a refusal the return value is the group that stays expanded, so it equals
    // GetExpandedGroup afterwards.
    EXPECT_EQ(m_bar.ExpandGroup(hB), hA);
    EXPECT_EQ(m_bar.GetExpandedGroup(), hA);
    // This one is left from A's expansion. The refused attempt sent the expanding note but no
    // expanded note.
    EXPECT_EQ(m_parent.Count(SHBN_GROUPEXPANDED), 1);
    m_parent.m_answers.clear();
    // An unknown handle is treated like a refusal and doesn't collapse the open group.
    EXPECT_EQ(m_bar.ExpandGroup(99), hA);
    EXPECT_EQ(m_bar.GetExpandedGroup(), hA);
}

TEST_F(ShortcutBarTest, AnimatedExpansionEndsInTheSameLayout)
{
    m_bar.SetBarStyle(SHBS_ANIMATEEXPAND);
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    const HSHBGROUP hC = AddGroup("C");
    m_bar.ExpandGroup(hA);
    m_bar.ExpandGroup(hC);
    // With the last group open, all three headers stand at the top and end at 54. The child begins
    // 5 lower, at 59, and reaches to 5 above the bottom of the bar.
    EXPECT_EQ(HeaderRect(hB), CRect(0, 18, kBarWidth, 36));
    EXPECT_EQ(HeaderRect(hC), CRect(0, 36, kBarWidth, 54));
    EXPECT_EQ(RectInBar(List(hC)), CRect(5, 59, kBarWidth - 5, kBarHeight - 5));
    EXPECT_FALSE(List(hA)->IsWindowVisible());

    // A child area lower than two animation steps: no frames, no division.
    m_bar.MoveWindow(10, 10, kBarWidth, 3 * 18 + 10 + 30);
    m_bar.ExpandGroup(hA);
    EXPECT_EQ(m_bar.GetExpandedGroup(), hA);
    // The bar is 94 pixels high. Three headers take 54 and the two margins 10, which leaves 30.
    EXPECT_EQ(m_bar.GetChildWndRect().Height(), 30);
}

TEST_F(ShortcutBarTest, TooSmallABarHidesTheChildWindow)
{
    const HSHBGROUP hA = AddGroup("A");
    AddGroup("B");
    m_bar.ExpandGroup(hA);
    // Two headers take 36 of the 40 pixels. The remaining 4 can't hold the two 5-pixel margins, so
    // the child rectangle is empty and the list is hidden instead of getting a negative height.
    m_bar.MoveWindow(10, 10, kBarWidth, 40);
    EXPECT_TRUE(m_bar.GetChildWndRect().IsRectEmpty());
    EXPECT_FALSE(List(hA)->IsWindowVisible());
}

TEST_F(ShortcutBarTest, HitTestNamesHeaderChildOrNothing)
{
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    m_bar.ExpandGroup(hA);
    struct Case
    {
        CPoint point;
        HSHBGROUP hGroup;
        int nPlace;
    };
    // A is open, so B's header is at the very bottom of the bar. The last point has x = 2, inside
    // the 5-pixel margin left of the list, and belongs to no group.
    for (const Case& c :
         {Case{{10, 5}, hA, SHB_ONHEADER}, Case{{10, 100}, hA, SHB_ONCHILD},
          Case{{10, kBarHeight - 2}, hB, SHB_ONHEADER}, Case{{2, 100}, 0, SHB_NOWHERE}}) {
        int nPlace = 0;
        EXPECT_EQ(m_bar.HitTest(c.point, &nPlace), c.hGroup) << c.point.y;
        EXPECT_EQ(nPlace, c.nPlace) << c.point.y;
    }
}

TEST_F(ShortcutBarTest, DeletingTheExpandedLastGroupExpandsTheFirst)
{
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    const HSHBGROUP hC = AddGroup("C");
    m_bar.ExpandGroup(hC);
    COXSHBListCtrl* pListC = List(hC);
    // The window handle is saved first because the list object must not be used once its group is
    // gone.
    const HWND hListC = pListC->GetSafeHwnd();
    m_parent.m_notes.clear();
    EXPECT_TRUE(m_bar.DeleteGroup(hC));
    EXPECT_EQ(m_bar.GetExpandedGroup(), hA);
    EXPECT_FALSE(::IsWindow(hListC));
    EXPECT_EQ(List(hC), nullptr);
    // The deletion is announced before the first group opens in place of the deleted one, and that
    // opening sends its usual pair of notes.
    EXPECT_EQ(m_parent.Codes(), (Codes{SHBN_DELETEGROUP, SHBN_GROUPEXPANDING, SHBN_GROUPEXPANDED}));
    EXPECT_EQ(Orders(m_bar, {hA, hB, hC}), (std::vector<int>{0, 1, -1}));

    EXPECT_TRUE(m_bar.DeleteGroup(hA));
    EXPECT_EQ(m_bar.GetExpandedGroup(), hB);
    // B moves up from 1 to 0 when A goes, so the orders stay without gaps.
    EXPECT_EQ(m_bar.GetGroupOrder(hB), 0);
    EXPECT_TRUE(m_bar.DeleteGroup(hB));
    EXPECT_EQ(m_bar.GetExpandedGroup(), 0u);
    // With no group left nothing is expanded, and the child rectangle is empty.
    EXPECT_TRUE(m_bar.GetChildWndRect().IsRectEmpty());
    EXPECT_FALSE(m_bar.DeleteGroup(hB));
}

TEST_F(ShortcutBarTest, VetoedDeletionKeepsTheGroup)
{
    const HSHBGROUP hA = AddGroup("A");
    AddGroup("B");
    m_parent.m_answers[SHBN_DELETEGROUP] = 1;
    EXPECT_FALSE(m_bar.DeleteGroup(hA));
    // Removing all groups asks the parent as well, and a refusal keeps both.
    EXPECT_FALSE(m_bar.DeleteAllGroups());
    EXPECT_EQ(m_bar.GetGroupCount(), 2);
    m_parent.m_answers.clear();
    m_bar.ExpandGroup(hA);
    // The group after the deleted one may refuse to expand: the layout
    // still drops the deleted header.
    m_parent.m_answers[SHBN_GROUPEXPANDING] = 1;
    EXPECT_TRUE(m_bar.DeleteGroup(hA));
    // The refusal stops the next group from opening but not the deletion, so the bar is left with
    // no group expanded. Code that uses the expanded group has to allow for 0.
    EXPECT_EQ(m_bar.GetExpandedGroup(), 0u);
    CRect rectGone;
    EXPECT_FALSE(m_bar.GetGroupHeaderRect(hA, &rectGone));
    // B is now the first group, and its header has moved into A's old place at the top.
    EXPECT_EQ(HeaderRect(m_bar.FindGroupByOrder(0)), CRect(0, 0, kBarWidth, 18));
    m_parent.m_answers.clear();
    EXPECT_TRUE(m_bar.DeleteAllGroups());
    EXPECT_EQ(m_bar.GetGroupCount(), 0);
}

TEST_F(ShortcutBarTest, ADeletedGroupIsForgottenByTheHoverTimer)
{
    // With this style a header the cursor rests on is opened by a timer, which has to remember the
    // group until it fires.
    m_bar.SetBarStyle(SHBS_AUTOEXPAND);
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    m_bar.ExpandGroup(hA);
    // The cursor rests on B's header: the hover timer is armed for B.
    CRect rectB = HeaderRect(hB);
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rectB.left + 5, rectB.top + 5));
    EXPECT_EQ(m_bar.GetHotGroup(), hB);
    EXPECT_TRUE(m_bar.DeleteGroup(hB));
    EXPECT_EQ(m_bar.GetHotGroup(), 0u);
    // The tick is sent by hand after the deletion, as if the timer had still been due. It must not
    // act on B's old handle, so A stays open.
    m_bar.SendMessage(WM_TIMER, COXShortcutBar::kHoverTimer);
    EXPECT_EQ(m_bar.GetExpandedGroup(), hA);
}

TEST_F(ShortcutBarTest, GroupInfoChangesSwapOrdersAndRemoveImages)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 2, 0));
    CBitmap bitmap;
    // The 32 by 16 bitmap is cut into two 16-pixel images, so the valid indexes are 0 and 1.
    ASSERT_TRUE(bitmap.CreateBitmap(32, 16, 1, 32, nullptr));
    images.Add(&bitmap, nullptr);
    m_bar.SetImageList(&images);
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    const HSHBGROUP hC = AddGroup("C");
    EXPECT_TRUE(m_bar.SetGroupOrder(hA, 2));
    // A and C change places while B stays. If the groups were shifted instead, the result would be
    // 2, 0, 1.
    EXPECT_EQ(Orders(m_bar, {hA, hB, hC}), (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(m_bar.SetGroupOrder(hA, 3));

    SHBGroupInfo info;
    info.nMask = SHBIF_IMAGE | SHBIF_IMAGEEXPANDED;
    info.nImage = 1;
    // An expanded image of -1 means that there is none, and the getter then falls back to the
    // plain image, here 1.
    info.nImageExpanded = -1;
    EXPECT_TRUE(m_bar.SetGroupInfo(hB, &info));
    EXPECT_EQ(m_bar.GetGroupImage(hB), 1);
    EXPECT_EQ(m_bar.GetGroupExpandedImage(hB), 1);
    info.nImage = -1;
    EXPECT_TRUE(m_bar.SetGroupInfo(hB, &info));
    EXPECT_EQ(m_bar.GetGroupImage(hB), -1);
    // One past the last image: the change is refused.
    info.nImage = 2;
    EXPECT_FALSE(m_bar.SetGroupInfo(hB, &info));
    EXPECT_FALSE(m_bar.SetGroupView(hB, 4));
    // Handle 0 applies the view to all groups at once.
    EXPECT_TRUE(m_bar.SetGroupView(0, SHB_SMALLICON));
    EXPECT_EQ(m_bar.GetGroupView(hA), SHB_SMALLICON);
    EXPECT_EQ(m_bar.GetGroupView(hC), SHB_SMALLICON);
    // The bar belongs to the fixture and outlives this local image list, so it has to let go of
    // the list before the test returns.
    m_bar.SetImageList(nullptr);
}

TEST_F(ShortcutBarTest, FindGroupMatchesEveryMaskedField)
{
    const HSHBGROUP hMail = AddGroup("Mailbox");
    const HSHBGROUP hNotes = AddGroup("Notes");
    SHBGroupInfo data;
    data.nMask = SHBIF_PARAM;
    data.lParam = 42;
    m_bar.SetGroupInfo(hNotes, &data);

    SHBGroupInfo pattern;
    pattern.nMask = SHBIF_TEXT;
    pattern.pszText = const_cast<LPSTR>("Mail");
    // The text matches from the start of the caption, so "Mail" finds "Mailbox". The longer
    // pattern below doesn't, because the caption ends before it does.
    EXPECT_EQ(m_bar.FindGroup(&pattern), hMail);
    pattern.pszText = const_cast<LPSTR>("Mailbox and more");
    EXPECT_EQ(m_bar.FindGroup(&pattern), 0u);
    pattern.nMask = SHBIF_PARAM;
    pattern.lParam = 42;
    EXPECT_EQ(m_bar.FindGroup(&pattern), hNotes);
    pattern.nMask = SHBIF_PARAM | SHBIF_TEXT;
    pattern.pszText = const_cast<LPSTR>("Mail");
    // Each field has a match, but in different groups: 42 belongs to Notes and the text to
    // Mailbox. One group has to satisfy every masked field.
    EXPECT_EQ(m_bar.FindGroup(&pattern), 0u);
    EXPECT_EQ(m_bar.FindGroupByOrder(1), hNotes);
    EXPECT_EQ(m_bar.FindGroupByOrder(2), 0u);
}

TEST_F(ShortcutBarTest, SortingEndsEvenWithAnInconsistentComparison)
{
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    const HSHBGROUP hC = AddGroup("C");
    // This calls each pair out of order, even after a swap. A sort that ran until nothing was left
    // to swap would not end.
    auto always = [](HSHBGROUP, HSHBGROUP, LPARAM) { return 1; };
    EXPECT_TRUE(m_bar.SortGroups(always, 0, 1));
    std::vector<int> orders = Orders(m_bar, {hA, hB, hC});
    // Which order comes out is not promised. Sorting the positions and comparing them with 0, 1, 2
    // shows that no group was lost and that no two share a place.
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2}));

    auto byHandle = [](HSHBGROUP h1, HSHBGROUP h2, LPARAM) {
        return static_cast<int>(h1) - static_cast<int>(h2);
    };
    // The last argument is the direction: -1 reverses the comparison, so the highest handle, C,
    // comes first. A direction of 0 is refused below.
    EXPECT_TRUE(m_bar.SortGroups(byHandle, 0, -1));
    EXPECT_EQ(Orders(m_bar, {hA, hB, hC}), (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(m_bar.SortGroups(byHandle, 0, 0));
}

TEST_F(ShortcutBarTest, SharedLookOutlivesItsReleaseFromOneGroup)
{
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    EXPECT_EQ(m_bar.GetGroupBkColor(hA), CRecordingShortcutBarSkin::kBackground);
    EXPECT_EQ(m_bar.GetGroupTextColor(hA), CRecordingShortcutBarSkin::kText);
    EXPECT_EQ(m_bar.GetGroupHeaderBkColor(hA), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(m_bar.GetGroupHeaderTextFormat(hA), 0x8025u);
    EXPECT_STREQ(m_bar.GetGroupHeaderTextFont(hA)->lfFaceName, "MS Sans Serif");

    SHBGroupLook look;
    // The mask limits the look to these two fields, so the other members of the record are not
    // taken over.
    look.nMask = SHBLOOK_BKCOLOR | SHBLOOK_HEADERHEIGHT;
    look.clrBackground = RGB(100, 150, 200);
    look.nHeaderHeight = 30;
    // Handle 0 gives the look to both groups.
    ASSERT_TRUE(m_bar.SetGroupLook(0, &look));
    // No group is expanded, so the headers simply stack: A takes 0 to 30 and B 30 to 60.
    EXPECT_EQ(HeaderRect(hB), CRect(0, 30, kBarWidth, 60));
    // A null look drops what was set for A and brings back the skin's colours. B must keep the
    // shared values, and its list must still report them.
    ASSERT_TRUE(m_bar.SetGroupLook(hA, nullptr));
    EXPECT_EQ(m_bar.GetGroupBkColor(hA), CRecordingShortcutBarSkin::kBackground);
    EXPECT_EQ(m_bar.GetGroupBkColor(hB), RGB(100, 150, 200));
    EXPECT_EQ(List(hB)->SendMessage(LVM_GETBKCOLOR), static_cast<LRESULT>(RGB(100, 150, 200)));
}

// Draws a header outside the screen, so the result doesn't depend on what covers the window. The
// bar's live hot and pressed states still decide the look, so tests first send mouse messages and
// then draw.
class ShortcutBarHeaderDrawing : public ShortcutBarTest
{
protected:
    // Draws the header into a memory bitmap and reads the pixels of its two
    // outer frames at the top-left and bottom-right corners.
    std::vector<COLORREF> FramePixels(HSHBGROUP hGroup)
    {
        CClientDC dcScreen(&m_bar);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcScreen, kBarWidth, 18);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // The fill makes untouched pixels recognisable: one that still has this colour was not
        // painted by the bar.
        dc.FillSolidRect(0, 0, kBarWidth, 18, kSentinel);
        DRAWITEMSTRUCT drawItem{};
        drawItem.itemID = hGroup;
        drawItem.itemData = hGroup;
        drawItem.hDC = dc.GetSafeHdc();
        drawItem.rcItem = CRect(0, 0, kBarWidth, 18);
        m_bar.DrawGroupHeader(&drawItem);
        // The order is outer frame top-left and bottom-right, inner frame top-left and
        // bottom-right, then the face. The expected vectors below read in this order. The last
        // point is on row 2, just inside both frames.
        std::vector<COLORREF> pixels = {dc.GetPixel(0, 0), dc.GetPixel(kBarWidth - 1, 17),
                                        dc.GetPixel(1, 1), dc.GetPixel(kBarWidth - 2, 16),
                                        dc.GetPixel(kBarWidth / 2, 2)};
        // A bitmap can't be deleted while it is selected into a device context, and this one is
        // destroyed before the context.
        dc.SelectObject(pOld);
        return pixels;
    }
    static constexpr COLORREF kSentinel = RGB(1, 2, 3);
};

TEST_F(ShortcutBarHeaderDrawing, FlatHeadersFollowHotAndPressedStates)
{
    // Dragging is switched off so that the moves with the button down below only change the hot
    // state. The captions are empty to keep text off the sampled pixels.
    m_bar.SetBarStyle(SHBS_FLATGROUPBUTTON | SHBS_DISABLEDRAGDROPHEADER);
    const HSHBGROUP hA = AddGroup("");
    const HSHBGROUP hB = AddGroup("");
    SHBGroupLook look;
    look.nMask = SHBLOOK_HEADERBKCOLOR;
    look.clrHeaderBackground = RGB(100, 150, 200);
    m_bar.SetGroupLook(0, &look);
    const COLORREF F = RGB(100, 150, 200);
    // The light colour is the face plus 64 per channel, held to 255: 200 + 64 gives 255. The dark
    // one is the face minus 128, held to 0: 100 - 128 gives 0, and 150 - 128 gives 22.
    const COLORREF L = RGB(164, 214, 255);
    const COLORREF D = RGB(0, 22, 72);
    CRect rectA = HeaderRect(hA);
    CRect rectB = HeaderRect(hB);
    const LPARAM lA = MAKELPARAM(rectA.left + 5, rectA.top + 5);
    const LPARAM lB = MAKELPARAM(rectB.left + 5, rectB.top + 5);
    // Not hot, nothing pressed.
    EXPECT_EQ(FramePixels(hA), (std::vector<COLORREF>{L, D, F, F, F}));
    m_bar.SendMessage(WM_MOUSEMOVE, 0, lA);
    // The outer frame is the same as at rest. Being hot adds the dark line at the inner
    // bottom-right corner.
    EXPECT_EQ(FramePixels(hA), (std::vector<COLORREF>{L, D, F, D, F}));
    // Pressed and hot: sunken.
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lA);
    EXPECT_EQ(m_bar.GetPressedGroup(), hA);
    EXPECT_EQ(FramePixels(hA), (std::vector<COLORREF>{D, F, D, L, F}));
    // Pressed but the cursor moved to another header.
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, lB);
    // While the button is held, A keeps its raised hot look although the cursor has left it, and B
    // under the cursor doesn't become hot.
    EXPECT_EQ(FramePixels(hA), (std::vector<COLORREF>{L, D, F, D, F}));
    EXPECT_EQ(FramePixels(hB), (std::vector<COLORREF>{L, D, F, F, F}));
    // Released outside the pressed header: nothing expands.
    m_bar.SendMessage(WM_LBUTTONUP, 0, lB);
    // With flat headers the press alone opens nothing; that happens on release, and only over the
    // header that was pressed.
    EXPECT_EQ(m_bar.GetExpandedGroup(), 0u);
    // Pressed and released on one header: it expands.
    Click(&m_bar, CPoint(rectB.left + 5, rectB.top + 5));
    EXPECT_EQ(m_bar.GetExpandedGroup(), hB);
}

TEST_F(ShortcutBarHeaderDrawing, PlainHeadersExpandOnPressAndKeepRaisedFrames)
{
    m_bar.SetBarStyle(SHBS_DISABLEDRAGDROPHEADER);
    const HSHBGROUP hA = AddGroup("");
    AddGroup("");
    const COLORREF F = ::GetSysColor(COLOR_BTNFACE);
    // The same steps of 64 and -128 as in the flat test, applied here to the system's button
    // colour.
    const COLORREF L = AdjustColor(F, 64);
    const COLORREF D = AdjustColor(F, -128);
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Without the flat style the group opens on the press, before the release is sent.
    EXPECT_EQ(m_bar.GetExpandedGroup(), hA);
    m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Both frames are raised, light at the top-left and dark at the bottom-right, so the inner one
    // shows at rest too, unlike on a flat header.
    EXPECT_EQ(FramePixels(hA), (std::vector<COLORREF>{L, D, L, D, F}));
}

TEST_F(ShortcutBarHeaderDrawing, AnOwnerThatDrawsTheHeaderGetsItAlone)
{
    const HSHBGROUP hA = AddGroup("Caption");
    // A nonzero answer tells the bar that the owner has drawn the header. The bar must then add
    // nothing, so all five pixels keep the fill colour.
    m_parent.m_answers[SHBN_DRAWHEADER] = 1;
    EXPECT_EQ(FramePixels(hA), (std::vector<COLORREF>(5, kSentinel)));
    EXPECT_EQ(m_parent.m_notes.back().nCode, SHBN_DRAWHEADER);
    EXPECT_EQ(m_parent.m_notes.back().hGroup, hA);
}

TEST_F(ShortcutBarTest, BackgroundAndListsArePaintedThroughThePart)
{
    const HSHBGROUP hA = AddGroup("A");
    m_bar.ExpandGroup(hA);
    List(hA)->InsertItem(0, "Inbox");
    // Earlier painting has counted as well. The redraw below is finished when the call returns, so
    // the counter can be read at once.
    RecordingPart()->m_nFills = 0;
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_GE(RecordingPart()->m_nFills, 3); // the bar, the list, and its item
}

// Builds the menu without showing it, because a shown menu would wait for the user. Building it
// also records the group under the point, which the group commands sent afterwards act on.
class ShortcutBarContextMenu : public ShortcutBarTest
{
protected:
    // The menu's texts, "-" for a separator and a "*" after a checked item.
    static std::vector<std::string> Texts(CMenu& menu)
    {
        std::vector<std::string> texts;
        for (int nPos = 0; nPos < menu.GetMenuItemCount(); nPos++) {
            // Separators carry no text, so they are recognised by their state and skipped before
            // the text is read.
            if (menu.GetMenuState(static_cast<UINT>(nPos), MF_BYPOSITION) & MF_SEPARATOR) {
                texts.push_back("-");
                continue;
            }
            CString strText;
            menu.GetMenuString(static_cast<UINT>(nPos), strText, MF_BYPOSITION);
            std::string text(static_cast<LPCTSTR>(strText));
            if (menu.GetMenuState(static_cast<UINT>(nPos), MF_BYPOSITION) & MF_CHECKED)
                text += "*";
            texts.push_back(text);
        }
        return texts;
    }
    // The menu lives only during the call, while the group the bar recorded for the point stays
    // set. Some tests call this just for that effect.
    std::vector<std::string> MenuAt(CPoint point, BOOL* pShown = nullptr)
    {
        CMenu menu;
        const BOOL bShown = m_bar.BuildContextMenu(menu, point);
        if (pShown != nullptr)
            *pShown = bShown;
        return Texts(menu);
    }
    // A point on the icon of an item of the expanded group's list, in the
    // bar's client coordinates.
    CPoint OnItem(HSHBGROUP hGroup, int nItem)
    {
        // The rectangle is in the list's coordinates and the bar expects its own, so the point
        // goes through screen coordinates. The list has to be that of the expanded group for the
        // bar to find it there.
        CRect rect;
        List(hGroup)->GetItemRect(nItem, &rect, LVIR_ICON);
        CPoint point = rect.CenterPoint();
        List(hGroup)->ClientToScreen(&point);
        m_bar.ScreenToClient(&point);
        return point;
    }
    // A zero high word and a zero lParam make this look like a choice from a menu, not a control's
    // notification.
    void Command(UINT nID) { m_bar.SendMessage(WM_COMMAND, nID); }
};

TEST_F(ShortcutBarContextMenu, TextsFollowTheStyleAndThePlaceOfTheClick)
{
    using Texts_ = std::vector<std::string>;
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    // Without the edit styles the menu offers just the two views. No group is expanded yet, so
    // neither of them is checked.
    EXPECT_EQ(MenuAt(CPoint(5, 5)), (Texts_{"Large Icons", "Small Icons"}));
    EXPECT_EQ(m_bar.GetContextGroup(), hA);
    // The point is below both headers with no list open: the menu stays empty and the recorded
    // group is reset to 0.
    EXPECT_EQ(MenuAt(CPoint(5, 100)), Texts_{});
    EXPECT_EQ(m_bar.GetContextGroup(), 0u);

    m_bar.SetBarStyle(SHBS_EDITHEADERS | SHBS_EDITITEMS);
    m_bar.ExpandGroup(hA);
    List(hA)->InsertItem(0, "Inbox");
    const Texts_ groupMenu = {"Add New Group", "-",           "Large Icons*", "Small Icons", "-",
                              "Remove Group",  "Rename Group"};
    // The click is on B but the check mark shows the view of A, the expanded group. The recorded
    // group is still B.
    EXPECT_EQ(MenuAt(HeaderRect(hB).CenterPoint()), groupMenu);
    EXPECT_EQ(m_bar.GetContextGroup(), hB);
    Texts_ itemMenu = groupMenu;
    itemMenu.insert(itemMenu.end(), {"-", "Rename Item", "Remove Item"});
    EXPECT_EQ(MenuAt(OnItem(hA, 0)), itemMenu);
    EXPECT_EQ(m_bar.GetContextGroup(), hA);
    // In the child area but not on an item: the group's commands only.
    EXPECT_EQ(MenuAt(CPoint(20, m_bar.GetChildWndRect().bottom - 3)), groupMenu);

    m_bar.SetGroupView(hA, SHB_SMALLICON);
    // A's view was changed, and B's menu shows it. Entry 3 is "Small Icons", after the add
    // command, a separator and "Large Icons".
    EXPECT_EQ(MenuAt(HeaderRect(hB).CenterPoint())[3], "Small Icons*");
    m_parent.m_answers[SHBN_CONTEXTMENU] = 1;
    BOOL bShown = TRUE;
    MenuAt(HeaderRect(hB).CenterPoint(), &bShown);
    // The parent is asked last and can refuse the menu. It is told the group under the point.
    EXPECT_FALSE(bShown);
    EXPECT_EQ(m_parent.m_notes.back().hGroup, hB);
}

TEST_F(ShortcutBarContextMenu, CommandsChangeViewsAndAddOrRemoveGroupsAndItems)
{
    m_bar.SetBarStyle(SHBS_EDITHEADERS | SHBS_EDITITEMS);
    const HSHBGROUP hA = AddGroup("A");
    const HSHBGROUP hB = AddGroup("B");
    m_bar.ExpandGroup(hA);
    for (const char* pszItem : {"One", "Two", "Three"})
        List(hA)->InsertItem(List(hA)->GetItemCount(), pszItem);

    // The view commands change the expanded group and leave B as it was.
    Command(ID_SHB_SMALLICON);
    EXPECT_EQ(m_bar.GetGroupView(hA), SHB_SMALLICON);
    EXPECT_EQ(m_bar.GetGroupView(hB), SHB_LARGEICON);
    Command(ID_SHB_LARGEICON);
    EXPECT_EQ(m_bar.GetGroupView(hA), SHB_LARGEICON);

    // The item command works on the hot item. Removing index 1 takes "Two", so "Three" moves up
    // into its place.
    List(hA)->SendMessage(LVM_SETHOTITEM, 1);
    Command(ID_SHB_REMOVEITEM);
    EXPECT_EQ(List(hA)->GetItemCount(), 2);
    EXPECT_EQ(List(hA)->GetItemText(1, 0), "Three");
    // With no hot item the last hot item goes; once gone, nothing more.
    List(hA)->SendMessage(LVM_SETHOTITEM, 1);
    List(hA)->SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(-1));
    Command(ID_SHB_REMOVEITEM);
    EXPECT_EQ(List(hA)->GetItemCount(), 1);
    Command(ID_SHB_REMOVEITEM);
    EXPECT_EQ(List(hA)->GetItemCount(), 1);

    Command(ID_SHB_ADDNEWGROUP);
    ASSERT_EQ(m_bar.GetGroupCount(), 3);
    const HSHBGROUP hNew = m_bar.FindGroupByOrder(2);
    EXPECT_EQ(m_bar.GetGroupText(hNew), "");
    // The new group goes to the end with an empty caption and doesn't take the expansion from A.
    EXPECT_EQ(m_bar.GetExpandedGroup(), hA);

    // Called to make B the recorded group; the remove command deletes that group and not the
    // expanded A.
    MenuAt(HeaderRect(hB).CenterPoint());
    Command(ID_SHB_REMOVEGROUP);
    EXPECT_FALSE(m_bar.IsGroup(hB));
    EXPECT_EQ(m_bar.GetContextGroup(), 0u);
    // The deletion has reset the recorded group to 0, so repeating the command removes nothing:
    // three groups less B leave two.
    Command(ID_SHB_REMOVEGROUP);
    EXPECT_EQ(m_bar.GetGroupCount(), 2);
}

TEST(ShortcutBarMenuTexts, EveryCommandHasItsOwnText)
{
    struct Case
    {
        UINT nCommand;
        const char* pszText;
    };
    for (const Case& c :
         {Case{ID_SHB_LARGEICON, "Large Icons"}, Case{ID_SHB_SMALLICON, "Small Icons"},
          Case{ID_SHB_ADDNEWGROUP, "Add New Group"}, Case{ID_SHB_REMOVEGROUP, "Remove Group"},
          Case{ID_SHB_RENAMEGROUP, "Rename Group"}, Case{ID_SHB_REMOVEITEM, "Remove Item"},
          Case{ID_SHB_RENAMEITEM, "Rename Item"}})
        EXPECT_EQ(SHBLoadMenuText(c.nCommand), c.pszText);
    // An id without a text gives an empty string rather than an error.
    EXPECT_EQ(SHBLoadMenuText(1), "");
}

// Plays a header drag through messages: press, timer tick, move, release. The press timer is
// ticked by hand, so no test waits for it.
class ShortcutBarHeaderDrag : public ShortcutBarHeaderDrawing
{
protected:
    void SetUp() override
    {
        ShortcutBarHeaderDrawing::SetUp();
        m_hA = AddGroup("");
        m_hB = AddGroup("");
        m_hC = AddGroup("");
        m_parent.m_notes.clear();
    }
    // A point 20 pixels from the left edge and 5 below the top, which is inside an 18-pixel
    // header.
    static LPARAM At(const CRect& rect) { return MAKELPARAM(rect.left + 20, rect.top + 5); }
    // Presses on a header, lets the press timer run out and moves onto
    // the header again: the drag begins.
    void StartDrag(HSHBGROUP hGroup)
    {
        // The header's rectangle is read again for every message because a press on a plain header
        // opens its group and so moves headers. With A open, B's header is at the bottom, and
        // pressing it brings it up to 18.
        m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(HeaderRect(hGroup)));
        // Without this tick the move that follows doesn't start a drag, so the order of the three
        // messages matters.
        m_bar.SendMessage(WM_TIMER, COXShortcutBar::kPressTimer);
        m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(HeaderRect(hGroup)));
    }
    void MoveTo(HSHBGROUP hGroup)
    {
        m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(HeaderRect(hGroup)));
    }
    void DropOn(HSHBGROUP hGroup) { m_bar.SendMessage(WM_LBUTTONUP, 0, At(HeaderRect(hGroup))); }
    // Like FramePixels, but reads one chosen pixel and doesn't fill the bitmap first, so it suits
    // pixels the bar is known to paint. During a drag the drawing includes the drop marker and the
    // inverted face.
    COLORREF PixelOf(HSHBGROUP hGroup, int x, int y)
    {
        CClientDC dcScreen(&m_bar);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcScreen, kBarWidth, 18);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        DRAWITEMSTRUCT drawItem{};
        drawItem.itemData = hGroup;
        drawItem.hDC = dc.GetSafeHdc();
        drawItem.rcItem = CRect(0, 0, kBarWidth, 18);
        m_bar.DrawGroupHeader(&drawItem);
        const COLORREF clr = dc.GetPixel(x, y);
        dc.SelectObject(pOld);
        return clr;
    }
    HSHBGROUP m_hA = 0;
    HSHBGROUP m_hB = 0;
    HSHBGROUP m_hC = 0;
};

TEST_F(ShortcutBarHeaderDrag, DroppingAHeaderOnAnotherSwapsTheirPlaces)
{
    StartDrag(m_hA);
    EXPECT_EQ(m_bar.GetDraggedGroup(), m_hA);
    // The bar captures the mouse so that it also gets moves and the release outside its window.
    // The drop has to give the capture back.
    EXPECT_EQ(::GetCapture(), m_bar.GetSafeHwnd());
    MoveTo(m_hC);
    EXPECT_EQ(m_bar.GetDropTargetGroup(), m_hC);
    DropOn(m_hC);
    EXPECT_EQ(m_bar.GetDraggedGroup(), 0u);
    EXPECT_NE(::GetCapture(), m_bar.GetSafeHwnd());
    // Without flat headers the press has expanded the group at once.
    EXPECT_EQ(m_parent.Codes(),
              (Codes{SHBN_GROUPEXPANDING, SHBN_GROUPEXPANDED, SHBN_BEGINDRAGHEADER,
                     SHBN_BEGINDRAGHEADER, SHBN_DROPGROUP}));
    // The drop exchanges the two groups, as SetGroupOrder does: B in the middle keeps its place.
    EXPECT_EQ(Orders(m_bar, {m_hA, m_hB, m_hC}), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(HeaderRect(m_hC), CRect(0, 0, kBarWidth, 18));
}

TEST_F(ShortcutBarHeaderDrag, DropsOnItselfOrVetoedByTheOwnerChangeNothing)
{
    StartDrag(m_hA);
    DropOn(m_hA);
    // Dropping a header on itself ends the drag without asking the parent.
    EXPECT_EQ(m_parent.Count(SHBN_DROPGROUP), 0);
    m_parent.m_answers[SHBN_DROPGROUP] = 1;
    StartDrag(m_hB);
    MoveTo(m_hC);
    DropOn(m_hC);
    // The parent was asked once and refused, so the positions stay as they were.
    EXPECT_EQ(m_parent.Count(SHBN_DROPGROUP), 1);
    EXPECT_EQ(Orders(m_bar, {m_hA, m_hB, m_hC}), (std::vector<int>{0, 1, 2}));
}

TEST_F(ShortcutBarHeaderDrag, WithoutThePressTimerOrWithTheStyleNoDragBegins)
{
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(HeaderRect(m_hA)));
    // The press timer hasn't ticked, so this move with the button down is no drag yet.
    MoveTo(m_hA);
    EXPECT_EQ(m_bar.GetDraggedGroup(), 0u);
    m_bar.SendMessage(WM_LBUTTONUP, 0, At(HeaderRect(m_hA)));
    // The full sequence, tick included, is now stopped by the style alone. The release above ended
    // the first press, so the two halves don't affect each other.
    m_bar.SetBarStyle(SHBS_DISABLEDRAGDROPHEADER);
    StartDrag(m_hA);
    EXPECT_EQ(m_bar.GetDraggedGroup(), 0u);
}

TEST_F(ShortcutBarHeaderDrag, LosingTheMouseEndsTheDragWithoutADrop)
{
    StartDrag(m_hA);
    MoveTo(m_hC);
    ::ReleaseCapture();
    // Losing the capture cancels the drag, though C was already the drop target. The parent hears
    // of no drop.
    EXPECT_EQ(m_bar.GetDraggedGroup(), 0u);
    EXPECT_EQ(m_parent.Count(SHBN_DROPGROUP), 0);
    EXPECT_EQ(Orders(m_bar, {m_hA, m_hB, m_hC}), (std::vector<int>{0, 1, 2}));
}

TEST_F(ShortcutBarHeaderDrag, TheDropMarkerPointsTheWayTheHeaderCameFrom)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    // The arrows fill the 10 rows inside the 4-pixel inset; the widest row
    // of a head, 7 pixels from the inset's left edge, is 3 rows from the tip.
    constexpr int kHeadX = 4;
    // The inset covers rows 4 to 13. An upward arrow has its tip on row 4 and its widest row on 7,
    // a downward one its tip on 13 and its widest row on 10. Testing both rows tells the two
    // apart.
    constexpr int kUpHeadY = 4 + 3;
    constexpr int kDownHeadY = 18 - 4 - 1 - 3;
    StartDrag(m_hA);
    MoveTo(m_hC);
    // The marker also frames the target header, so its corner pixel has the marker's colour. A
    // goes from place 0 to place 2, and the head is at the lower end.
    EXPECT_EQ(PixelOf(m_hC, 0, 0), kRed);
    EXPECT_EQ(PixelOf(m_hC, kHeadX, kDownHeadY), kRed);
    EXPECT_NE(PixelOf(m_hC, kHeadX, kUpHeadY), kRed);
    // The dragged header shows its face inverted.
    EXPECT_EQ(PixelOf(m_hA, kBarWidth / 2, 9), InvertedColor(::GetSysColor(COLOR_BTNFACE)));
    DropOn(m_hC);
    // The swap puts A below C, so the same drag repeated now goes upwards and the arrow has to
    // turn round.
    EXPECT_EQ(Orders(m_bar, {m_hA, m_hC}), (std::vector<int>{2, 0}));

    StartDrag(m_hA);
    MoveTo(m_hC);
    EXPECT_EQ(PixelOf(m_hC, kHeadX, kUpHeadY), kRed);
    EXPECT_NE(PixelOf(m_hC, kHeadX, kDownHeadY), kRed);
    SHBGroupLook look;
    look.nMask = SHBLOOK_HEADERBKCOLOR;
    look.clrHeaderBackground = RGB(255, 0, 0);
    m_bar.SetGroupLook(m_hC, &look);
    // A red marker would not show on a red header, so the bar changes to blue.
    EXPECT_EQ(PixelOf(m_hC, 0, 0), kBlue);
    // Ends the drag, so the mouse is no longer captured when the fixture is taken down.
    DropOn(m_hC);
}

TEST(ShortcutBarAttached, AnExistingWindowGetsTheAttachedStyle)
{
    TestApp();
    const HWND hWnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    COXShortcutBar bar;
    ASSERT_TRUE(bar.SubclassWindow(hWnd));
    // The window was made as a plain STATIC, not by the bar's own creation code, so the bar has no
    // style from its creator and gives itself this one.
    EXPECT_EQ(bar.GetBarStyle(), SHBS_ATTACHED);
    SHBGroupInfo info;
    info.nMask = SHBIF_TEXT;
    info.pszText = const_cast<LPSTR>("Attached");
    // Handles start at 1 here as well, so a bar on an existing window is ready for groups without
    // further set-up.
    EXPECT_EQ(bar.InsertGroup(&info), 1u);
    bar.DestroyWindow();
}

// 120 characters: more than a tip request's own buffer holds.
constexpr char kLongTip[] = "The cues of the second act, from the rise of the curtain to the "
                            "interval, with the light and sound change of each scene.";
// 120 characters and the terminator. Shortening the text below the 80-character buffer of a tip
// request would defeat the tests that use it.
static_assert(sizeof(kLongTip) == 121);

// The helpers stand in for a tooltip control by sending its text request to the bar or a list. The
// answer comes from the recording parent, either as a pointer or as text written into the record.
class ShortcutBarTips : public ShortcutBarTest
{
protected:
    // Asks the window for a tool's text the way a tooltip control does.
    std::string AskAnsi(CWnd* pWnd, UINT_PTR nID)
    {
        NMTTDISPINFOA info{};
        info.hdr.code = TTN_NEEDTEXTA;
        info.hdr.hwndFrom = m_parent.GetSafeHwnd(); // stands for the tooltip window
        info.hdr.idFrom = nID;
        pWnd->SendMessage(WM_NOTIFY, nID, reinterpret_cast<LPARAM>(&info));
        // The pointer may refer to the buffer inside the local request, so the text is copied
        // before the request goes out of scope.
        return info.lpszText != nullptr ? info.lpszText : "";
    }
    // The owner supplies char text in both cases, so this path also tests its conversion to wide
    // characters.
    std::wstring AskWide(CWnd* pWnd, UINT_PTR nID)
    {
        NMTTDISPINFOW info{};
        info.hdr.code = TTN_NEEDTEXTW;
        info.hdr.hwndFrom = m_parent.GetSafeHwnd();
        info.hdr.idFrom = nID;
        pWnd->SendMessage(WM_NOTIFY, nID, reinterpret_cast<LPARAM>(&info));
        return info.lpszText != nullptr ? info.lpszText : L"";
    }
};

TEST_F(ShortcutBarTips, HeadersAreToolsWithTheOwnersText)
{
    const HSHBGROUP hA = AddGroup("A");
    TOOLINFOA tool{};
    // Without SHBS_INFOTIP a header is not a tool, and -1 means that no tool is at the point.
    EXPECT_EQ(m_bar.OnToolHitTest(CPoint(5, 5), &tool), -1);
    m_bar.SetBarStyle(SHBS_INFOTIP);
    // The tool id is the group's handle, so a later text request can name the group without the
    // point.
    EXPECT_EQ(m_bar.OnToolHitTest(CPoint(5, 5), &tool), static_cast<INT_PTR>(hA));
    EXPECT_EQ(CRect(tool.rect), HeaderRect(hA));
    // The text is left to a callback, so the owner is asked when the tip is needed and not on each
    // hit test.
    EXPECT_EQ(tool.lpszText, LPSTR_TEXTCALLBACKA);
    EXPECT_EQ(m_bar.OnToolHitTest(CPoint(5, 200), &tool), -1);

    m_parent.m_tipBuffer = "Written";
    EXPECT_EQ(AskAnsi(&m_bar, hA), "Written");
    EXPECT_EQ(m_parent.m_notes.back().nCode, SHBN_GETHEADERINFOTIP);
    EXPECT_EQ(m_parent.m_notes.back().hGroup, hA);
    // The buffer still holds "Written", so this also shows that a pointer from the owner wins over
    // text in the record.
    m_parent.m_pszTipPointer = "Pointed";
    EXPECT_EQ(AskWide(&m_bar, hA), L"Pointed");
    // A pointed text longer than the request's own buffer comes whole on
    // both paths.
    m_parent.m_pszTipPointer = kLongTip;
    EXPECT_EQ(AskAnsi(&m_bar, hA), kLongTip);
    EXPECT_EQ(AskWide(&m_bar, hA), std::wstring(kLongTip, kLongTip + std::strlen(kLongTip)));
    // A buffer filled to the end keeps 79 characters.
    m_parent.m_pszTipPointer = nullptr;
    // The text takes all 80 places and leaves none for the terminator, so the last character is
    // given up for it.
    m_parent.m_tipBuffer = std::string(kInfoTipLength, 'x');
    EXPECT_EQ(AskAnsi(&m_bar, hA), std::string(kInfoTipLength - 1, 'x'));
}

// The pointer resting on a header or an item shows the tip the owner gives,
// by pointer or written into the record.
TEST_F(ShortcutBarTips, ThePointerRestingOnAToolShowsTheOwnersTip)
{
    m_bar.SetBarStyle(SHBS_INFOTIP);
    const HSHBGROUP hA = AddGroup("A");
    AddGroup("B");
    m_bar.ExpandGroup(hA);
    COXSHBListCtrl* pList = List(hA);
    ASSERT_NE(pList, nullptr);
    pList->InsertItem(0, "Zero");
    // The real mouse pointer is used below, and another window lying on top would receive its
    // moves instead.
    m_parent.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    quivane::test::PumpUntilQuiet();
    CRect rectItem;
    pList->GetItemRect(0, &rectItem, LVIR_BOUNDS);
    // The cases cover both tools and both ways of giving a text: with a null pointer the buffer is
    // used. The long text checks that a real tooltip window shows it uncut.
    const struct
    {
        CWnd* pWnd;
        CPoint point; // in the window's client area
        const char* pszPointer;
        std::string buffer;
        UINT nCode; // the request the owner sees
        std::string expected;
    } cases[] = {
        {&m_bar, HeaderRect(hA).CenterPoint(), "Pointed header", "", SHBN_GETHEADERINFOTIP,
         "Pointed header"},
        {&m_bar, HeaderRect(hA).CenterPoint(), nullptr, "Written header", SHBN_GETHEADERINFOTIP,
         "Written header"},
        {pList, rectItem.CenterPoint(), nullptr, "Written item", SHBN_GETITEMINFOTIP,
         "Written item"},
        {pList, rectItem.CenterPoint(), kLongTip, "", SHBN_GETITEMINFOTIP, kLongTip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        quivane::test::MoveMouseTo(CPoint(390, 390));
        // Neighbouring cases use the same point, so the pointer first leaves every tool. Waiting
        // for -1 makes sure that the next move counts as arriving anew and asks the owner again.
        ASSERT_TRUE(quivane::test::PumpUntil([] { return CWnd::GetThreadToolTipHit() == -1; }));
        m_parent.m_pszTipPointer = c.pszPointer;
        m_parent.m_tipBuffer = c.buffer;
        m_parent.m_notes.clear();
        CPoint point = c.point;
        c.pWnd->ClientToScreen(&point);
        quivane::test::MoveMouseTo(point);
        // The tip appears after a delay, so messages are pumped until it is visible with the
        // expected text. A tip that isn't there yet, or still has an older text, just means
        // another round.
        EXPECT_TRUE(quivane::test::PumpUntil([&] {
            // Larger than the longest text used, 121 bytes with its terminator, so the comparison
            // doesn't fail because of a cut copy.
            char text[512] = {};
            HWND hTip = CWnd::GetThreadToolTip();
            if (hTip == nullptr || !::IsWindowVisible(hTip))
                return false;
            ::GetWindowTextA(hTip, text, sizeof text);
            return c.expected == text;
        }));
        // The right text alone could come from the wrong request; this checks that the owner was
        // asked for a header or an item as intended.
        EXPECT_GT(m_parent.Count(c.nCode), 0);
    }
}

TEST_F(ShortcutBarTips, ListItemsAreToolsNumberedFromOne)
{
    m_bar.SetBarStyle(SHBS_INFOTIP);
    const HSHBGROUP hA = AddGroup("A");
    m_bar.ExpandGroup(hA);
    COXSHBListCtrl* pList = List(hA);
    pList->InsertItem(0, "Zero");
    pList->InsertItem(1, "One");
    CRect rectOne;
    pList->GetItemRect(1, &rectOne, LVIR_LABEL);
    TOOLINFOA tool{};
    // The tool id is the index plus one, so item 1 answers as tool 2. The request below goes the
    // other way: id 2 reaches the owner as item 1.
    EXPECT_EQ(pList->OnToolHitTest(rectOne.CenterPoint(), &tool), 2);
    EXPECT_EQ(tool.uId, 2u);
    m_parent.m_tipBuffer = "Second item";
    EXPECT_EQ(AskAnsi(pList, 2), "Second item");
    EXPECT_EQ(m_parent.m_notes.back().nCode, SHBN_GETITEMINFOTIP);
    EXPECT_EQ(m_parent.m_notes.back().nItem, 1);
    // An id of no item is not the list's to answer.
    m_parent.m_notes.clear();
    AskAnsi(pList, 9);
    // Id 9 would be item 8, but the list has two items, so the owner isn't asked about an item
    // that doesn't exist.
    EXPECT_EQ(m_parent.Count(SHBN_GETITEMINFOTIP), 0);
}
