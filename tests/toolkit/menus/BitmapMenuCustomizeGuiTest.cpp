// Customize mode of the bitmap menu: the context menu of an item, the item
// operations and their vetoes, the insert mark while commands are dragged
// over the popup, drops, dragging items away, and reading dropped data.
#include "tests/toolkit/menus/BitmapMenuTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Starts each test with four rows: Alpha at position 0, Beta at 1, a separator at 2 and Gamma at
// 3. The positions and id lists expected below count from this layout. Drag tests call the menu's
// drag handlers directly with hand-made records, so no real drag loop runs.
class BitmapMenuCustomizeTest : public BitmapMenuFixture
{
protected:
    void SetUp() override
    {
        BitmapMenuFixture::SetUp();
        m_menu.AddItems(nullptr,
                        {{101, "Alpha", -1}, {102, "Beta", -1}, {0, "", -1}, {103, "Gamma", -1}});
        m_menu.SetCustomizable(TRUE, m_notify.GetHwnd());
        m_menu.CalcColumnWidths();
    }

    // The state of the context menu's entry with a command id: -1 missing.
    static int EntryState(CMenu& menu, UINT nCommand)
    {
        // GetMenuState reports a missing command as an unsigned -1, which is turned into a plain
        // -1 so that tests can compare it with an int.
        const UINT nState = menu.GetMenuState(nCommand, MF_BYCOMMAND);
        return nState == static_cast<UINT>(-1) ? -1 : static_cast<int>(nState);
    }

    // A drop-target record over the point with "UTB_Command_Button" data.
    COXDragDropTargetRecord Record(COleDataObject* pData, CPoint point, DWORD dwKeys = 0)
    {
        // The drop effect is not filled in here; tests that call OnDrop set it on the record
        // themselves. The record keeps just a pointer to the data object, which therefore has to
        // outlive it.
        COXDragDropTargetRecord record;
        record.pDataObject = pData;
        record.point = point;
        record.dwKeyState = dwKeys;
        return record;
    }

    // The y coordinate where an item starts, found by adding the measured heights above it, as
    // rows need not be equally high. Top(0) is 0, and Top(4) is the bottom edge of the four-row
    // menu.
    int Top(int nPosition)
    {
        int y = 0;
        for (int i = 0; i < nPosition; ++i)
            y += static_cast<int>(m_menu.Measure(i).itemHeight);
        return y;
    }

    // Declared before the menu so that it is destroyed after it, and the menu's notification
    // window exists for the menu's whole life.
    CNotifyOwner m_notify;
    CTestBitmapMenu m_menu;
};

// Holds command data the way a drag offers it.
class CDragData
{
public:
    explicit CDragData(const std::vector<BYTE>& bytes)
    {
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
        std::memcpy(::GlobalLock(hData), bytes.data(), bytes.size());
        ::GlobalUnlock(hData);
        // The data source takes over the memory block here, so it is not freed in this class.
        m_source.CacheGlobalData(OXGetCommandDragFormat(), hData);
        // FALSE leaves the interface's reference with the data source. The source is declared
        // first and so outlives the object attached to it.
        m_object.Attach(m_source.GetInterface(), FALSE);
    }
    COleDataObject* Get() { return &m_object; }

private:
    COleDataSource m_source;
    COleDataObject m_object;
};

std::vector<BYTE> CommandData(UINT nId, const CString& strText)
{
    return OXBuildCommandData(strText, COXCommandRecord::kNoImage, nId, 0, nullptr);
}

// A view that shows the customized popup: rectangles for the first items only.
class CFakeCustomizeView : public COXBitmapMenuCustomizeView
{
public:
    explicit CFakeCustomizeView(HWND hWnd) : m_hWnd(hWnd) {}
    HWND GetViewWindow() const override { return m_hWnd; }
    BOOL GetItemRect(int nPosition, CRect& rect) const override
    {
        // Noted before the range check, so that a test also sees the requests that are refused.
        m_asked.push_back(nPosition);
        if (nPosition < 0 || nPosition >= 2)
            return FALSE;
        // Rows are 20 high: position 1 gets (0,20)-(100,40). Positions from 2 up have no
        // rectangle, which stands for items the view does not show.
        rect.SetRect(0, nPosition * 20, 100, nPosition * 20 + 20);
        return TRUE;
    }
    void RefreshView() override { ++m_nRefreshed; }

    HWND m_hWnd;
    mutable std::vector<int> m_asked;
    int m_nRefreshed = 0;
};

// The insert mark is drawn above the item it stands before, or below the
// last item when it stands at the end; the selection gets the customize frame.
TEST_F(BitmapMenuCustomizeTest, DrawsTheInsertMarkAndTheSelection)
{
    struct Case
    {
        int nMark;
        int nPosition; // the item that carries it
        BOOL bBefore;
    };
    // Marks 0 and 2 are carried by the item at the same position. Mark 4 equals the item count, so
    // no item follows it and item 3 carries it on its lower side.
    const Case cases[] = {{0, 0, TRUE}, {2, 2, TRUE}, {4, 3, FALSE}};
    for (const Case& c : cases) {
        m_menu.SetInsertMark(c.nMark);
        m_menu.m_insertMarks.clear();
        for (int i = 0; i < m_menu.GetMenuItemCount(); ++i)
            m_menu.DrawAt(i);
        // Although the loop draws every item, exactly one of them may draw the mark.
        ASSERT_EQ(m_menu.m_insertMarks.size(), 1u) << c.nMark;
        EXPECT_EQ(m_menu.m_insertMarks[0].first, Top(c.nPosition)) << c.nMark;
        EXPECT_EQ(m_menu.m_insertMarks[0].second, c.bBefore) << c.nMark;
    }
    m_menu.SetInsertMark(-1);
    m_menu.SetCustomizeSelection(3);
    for (int i = 0; i < m_menu.GetMenuItemCount(); ++i)
        m_menu.DrawAt(i);
    EXPECT_EQ(m_menu.m_customizeFrames, std::vector<int>{Top(3)});
}

// With a view attached, selection changes redraw the items concerned and are
// announced; a position the view has no rectangle for is skipped safely.
TEST_F(BitmapMenuCustomizeTest, SelectionRedrawsThroughTheView)
{
    m_menu.SetCustomizeSelection(1);
    // The notification window is already set, yet nothing is announced: without a view a selection
    // change stays silent. Other tests rely on this when they select an item before looking at the
    // events.
    EXPECT_TRUE(m_notify.m_events.empty());
    CFakeCustomizeView view(m_owner.GetSafeHwnd());
    m_menu.SetPopupWnd(&view);
    m_menu.SetCustomizeSelection(3);
    // The old selection is redrawn first, then the new one. The view refuses position 3, and the
    // change is still announced.
    EXPECT_EQ(view.m_asked, (std::vector<int>{1, 3}));
    m_menu.SetCustomizeSelection(3);
    // The second event comes from selecting item 3 again: setting the same position is announced
    // too.
    EXPECT_EQ(m_notify.m_events, (std::vector<UINT>{COXBitmapMenu::kEventSelectionSet,
                                                    COXBitmapMenu::kEventSelectionSet}));
    m_menu.Refresh();
    EXPECT_EQ(view.m_nRefreshed, 1);
    // The view is a local while the menu belongs to the fixture, so the menu has to let go of it
    // before it is destroyed.
    m_menu.SetPopupWnd(nullptr);
}

TEST_F(BitmapMenuCustomizeTest, ContextMenuOffersWhatTheItemAllows)
{
    CFakeOrganizer organizer(m_owner.GetSafeHwnd());
    // Beta is marked as hidden in short menus, which is why its row below expects Recently Used
    // unchecked while the other two expect it checked.
    organizer.m_hiddenPositions = {1};
    struct Case
    {
        int nPosition;
        int nBefore; // MF_GRAYED or 0
        int nAfter;
        int nRecentlyUsed;
    };
    // Alpha is first; Beta stands above the separator; Gamma below it and last.
    const Case cases[] = {
        {0, MF_GRAYED, 0, MF_CHECKED},
        {1, 0, MF_GRAYED, 0},
        {3, MF_GRAYED, MF_GRAYED, MF_CHECKED},
    };
    for (const Case& c : cases) {
        CMenu menu;
        ASSERT_TRUE(m_menu.BuildCustomizeMenu(c.nPosition, menu));
        EXPECT_EQ(EntryState(menu, COXBitmapMenu::kEventDelete), 0);
        EXPECT_EQ(EntryState(menu, COXBitmapMenu::kEventAppearance), 0);
        // A separator may not stand first or next to another one. Before is therefore gray for
        // Alpha, which is first, and for Gamma, which has one above; After is gray for Beta, which
        // has one below, and for Gamma, which is last.
        EXPECT_EQ(EntryState(menu, COXBitmapMenu::kEventSeparatorBefore) & MF_GRAYED, c.nBefore)
            << c.nPosition;
        EXPECT_EQ(EntryState(menu, COXBitmapMenu::kEventSeparatorAfter) & MF_GRAYED, c.nAfter)
            << c.nPosition;
        EXPECT_EQ(EntryState(menu, COXBitmapMenu::kEventRecentlyUsed) & MF_CHECKED, c.nRecentlyUsed)
            << c.nPosition;
        CString strText;
        menu.GetMenuString(COXBitmapMenu::kEventSeparatorBefore, strText, MF_BYCOMMAND);
        EXPECT_STREQ(strText, "Put Separator Before");
    }
    // A separator can only be deleted.
    CMenu separatorMenu;
    ASSERT_TRUE(m_menu.BuildCustomizeMenu(2, separatorMenu));
    EXPECT_EQ(separatorMenu.GetMenuItemCount(), 1);
    // Without short menus there is no Recently Used entry.
    organizer.m_bShortMenus = FALSE;
    CMenu plainMenu;
    ASSERT_TRUE(m_menu.BuildCustomizeMenu(0, plainMenu));
    EXPECT_EQ(EntryState(plainMenu, COXBitmapMenu::kEventRecentlyUsed), -1);
}

TEST_F(BitmapMenuCustomizeTest, RecentFilesAndWindowEntriesAreNotEditable)
{
    m_menu.AppendMenu(MF_STRING, 0xE110, "1 show.qvs");
    m_menu.AppendMenu(MF_STRING, 0xFF01, "1 Window");
    // Position 4 is the recent file, 5 the window entry, and 9 lies past the end of the six items.
    // In each case the build must fail and leave the CMenu without a handle.
    for (int nPosition : {4, 5, 9}) {
        CMenu menu;
        EXPECT_FALSE(m_menu.BuildCustomizeMenu(nPosition, menu)) << nPosition;
        EXPECT_EQ(menu.GetSafeHmenu(), nullptr);
    }
    m_menu.BeginDragItem(4);
    EXPECT_EQ(m_menu.GetMenuItemCount(), 6);
}

TEST_F(BitmapMenuCustomizeTest, ItemOperationsAnnounceAndHonourVetoes)
{
    CFakeOrganizer organizer(m_owner.GetSafeHwnd());
    using Ids = std::vector<UINT>;
    struct Case
    {
        UINT nEvent;
        int nSelection;
        BOOL bVeto;
        Ids expected;
        int nSelectionAfter;
    };
    // A separator put before Beta takes position 1 and pushes Beta to 2, and the selection follows
    // it. Put after Alpha it also lands at 1, but Alpha stays at 0. Deleting leaves no selection,
    // a veto leaves both list and selection as they were, and Appearance just sends its event.
    const Case cases[] = {
        {COXBitmapMenu::kEventDelete, 1, FALSE, Ids{101, 0, 103}, -1},
        {COXBitmapMenu::kEventDelete, 1, TRUE, Ids{101, 102, 0, 103}, 1},
        {COXBitmapMenu::kEventSeparatorBefore, 1, FALSE, Ids{101, 0, 102, 0, 103}, 2},
        {COXBitmapMenu::kEventSeparatorBefore, 1, TRUE, Ids{101, 102, 0, 103}, 1},
        {COXBitmapMenu::kEventSeparatorAfter, 0, FALSE, Ids{101, 0, 102, 0, 103}, 0},
        {COXBitmapMenu::kEventAppearance, 0, FALSE, Ids{101, 102, 0, 103}, 0},
    };
    for (const Case& c : cases) {
        // A new menu for each row, because the operations change the items. The notification
        // window is shared, so its events and vetoes are reset below.
        CTestBitmapMenu menu;
        menu.AddItems(nullptr,
                      {{101, "Alpha", -1}, {102, "Beta", -1}, {0, "", -1}, {103, "Gamma", -1}});
        menu.SetCustomizable(TRUE, m_notify.GetHwnd());
        m_notify.m_events.clear();
        m_notify.m_vetoes = c.bVeto ? std::set<UINT>{c.nEvent} : std::set<UINT>{};
        menu.SetCustomizeSelection(c.nSelection);
        menu.OnCustomizeCommand(c.nEvent);
        EXPECT_EQ(menu.Ids(), c.expected) << std::hex << c.nEvent << " veto " << c.bVeto;
        EXPECT_EQ(menu.GetCustomizeSelection(), c.nSelectionAfter) << std::hex << c.nEvent;
        ASSERT_FALSE(m_notify.m_events.empty());
        // The operation's own event has to come first, with or without a veto, since the owner can
        // refuse only what it is asked about beforehand.
        EXPECT_EQ(m_notify.m_events.front(), c.nEvent);
    }
}

TEST_F(BitmapMenuCustomizeTest, RecentlyUsedTogglesTheShortMenuMark)
{
    CFakeOrganizer organizer(m_owner.GetSafeHwnd());
    m_menu.SetCustomizeSelection(1);
    m_menu.OnToggleRecentlyUsed();
    EXPECT_FALSE(organizer.IsItemShown(&m_menu, 1));
    m_menu.OnToggleRecentlyUsed();
    EXPECT_TRUE(organizer.IsItemShown(&m_menu, 1));
    // One preparation for each of the two toggles that took effect; the vetoed toggle comes after
    // this check.
    EXPECT_EQ(organizer.m_nPrepared, 2);
    m_notify.m_vetoes = {COXBitmapMenu::kEventRecentlyUsed};
    m_menu.OnToggleRecentlyUsed();
    EXPECT_TRUE(organizer.IsItemShown(&m_menu, 1));
}

TEST_F(BitmapMenuCustomizeTest, DragOverSetsTheInsertMarkByHalf)
{
    CDragData data(CommandData(200, "Delta"));
    const int h0 = static_cast<int>(m_menu.Measure(0).itemHeight);
    struct Case
    {
        CPoint point;
        DWORD dwKeys;
        int nMark;
        DROPEFFECT effect;
    };
    // The upper half of an item puts the mark before it, the lower half before the next one: in a
    // first item 20 high, y = 1 gives mark 0 and y = 19 gives mark 1. Below the last item there is
    // no mark, though the effect is still a move. The control key turns the move into a copy.
    const Case cases[] = {
        {CPoint(5, 1), 0, 0, DROPEFFECT_MOVE},
        {CPoint(5, h0 - 1), MK_CONTROL, 1, DROPEFFECT_COPY},
        {CPoint(5, Top(3) + 1), 0, 3, DROPEFFECT_MOVE},
        {CPoint(5, Top(4) + 5), 0, -1, DROPEFFECT_MOVE},
    };
    for (const Case& c : cases) {
        COXDragDropTargetRecord record = Record(data.Get(), c.point, c.dwKeys);
        EXPECT_EQ(m_menu.OnDragOver(0, reinterpret_cast<LPARAM>(&record)), 1);
        EXPECT_EQ(m_menu.GetInsertMark(), c.nMark) << c.point.y;
        EXPECT_EQ(static_cast<DROPEFFECT>(record.result), c.effect) << c.point.y;
    }
    // Data of another kind gets no mark and no effect.
    COleDataSource other;
    COleDataObject otherObject;
    otherObject.Attach(other.GetInterface(), FALSE);
    m_menu.SetInsertMark(-1);
    COXDragDropTargetRecord record = Record(&otherObject, CPoint(5, 1));
    m_menu.OnDragOver(0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(m_menu.GetInsertMark(), -1);
    EXPECT_EQ(record.result, DROPEFFECT_NONE);
    // The mark's moves are announced.
    EXPECT_NE(std::count(m_notify.m_events.begin(), m_notify.m_events.end(),
                         COXBitmapMenu::kEventInsertMarkMoved),
              0);
}

TEST_F(BitmapMenuCustomizeTest, NotCustomizableMenusIgnoreDrags)
{
    m_menu.SetCustomizable(FALSE, nullptr);
    CDragData data(CommandData(200, "Delta"));
    COXDragDropTargetRecord record = Record(data.Get(), CPoint(5, 1));
    m_menu.OnDragEnter(0, reinterpret_cast<LPARAM>(&record));
    // Data and effect are those of a valid drop, so customize mode being off is what keeps the
    // item out.
    record.dropEffect = DROPEFFECT_MOVE;
    m_menu.OnDrop(0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(m_menu.GetInsertMark(), -1);
    EXPECT_EQ(m_menu.GetMenuItemCount(), 4);
}

TEST_F(BitmapMenuCustomizeTest, DropInsertsAtTheMarkUnlessVetoed)
{
    CDragData data(CommandData(200, "Delta"));
    // The vetoed pass runs first on the same menu. The id list after the loop holds one Delta,
    // which shows that this pass inserted nothing.
    for (BOOL bVeto : {TRUE, FALSE}) {
        m_notify.m_vetoes =
            bVeto ? std::set<UINT>{COXBitmapMenu::kEventInsertDropped} : std::set<UINT>{};
        // One pixel into Beta is its upper half, so entering sets mark 1 and the drop puts Delta
        // between Alpha and Beta.
        COXDragDropTargetRecord over = Record(data.Get(), CPoint(5, Top(1) + 1));
        m_menu.OnDragEnter(0, reinterpret_cast<LPARAM>(&over));
        EXPECT_TRUE(m_menu.IsDragOver());
        COXDragDropTargetRecord drop = Record(data.Get(), CPoint(5, Top(1) + 1));
        drop.dropEffect = DROPEFFECT_COPY;
        m_menu.OnDrop(0, reinterpret_cast<LPARAM>(&drop));
        // A vetoed drop still counts as done.
        EXPECT_EQ(drop.result, 1);
        EXPECT_EQ(m_menu.GetInsertMark(), -1);
        EXPECT_FALSE(m_menu.IsDragOver());
    }
    EXPECT_EQ(m_menu.Ids(), (std::vector<UINT>{101, 200, 102, 0, 103}));
    CString strText;
    m_menu.GetMenuString(1, strText, MF_BYPOSITION);
    EXPECT_STREQ(strText, "Delta");
    // Without a mark a menu with items refuses the drop.
    COXDragDropTargetRecord refused = Record(data.Get(), CPoint(5, 1));
    refused.dropEffect = DROPEFFECT_MOVE;
    m_menu.OnDrop(0, reinterpret_cast<LPARAM>(&refused));
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(m_menu.GetMenuItemCount(), 5);
}

// Dragging the fourth item above the first inserts it at the top and then
// removes the original, now one further down, whether or not it was the
// customize selection.
TEST_F(BitmapMenuCustomizeTest, MovingAnItemUpRemovesTheOriginal)
{
    for (int nSelection : {3, -1}) {
        CTestBitmapMenu menu;
        menu.AddItems(nullptr,
                      {{101, "Alpha", -1}, {102, "Beta", -1}, {0, "", -1}, {103, "Gamma", -1}});
        menu.SetCustomizable(TRUE, m_notify.GetHwnd());
        menu.CalcColumnWidths();
        menu.SetCustomizeSelection(nSelection);
        // Preparing the drag returns the item's data and also makes the menu remember position 3
        // as the source, which EndDragItem needs later.
        CDragData data(menu.PrepareDragItem(3));
        COXDragDropTargetRecord over = Record(data.Get(), CPoint(5, 1));
        menu.OnDragEnter(0, reinterpret_cast<LPARAM>(&over));
        COXDragDropTargetRecord drop = Record(data.Get(), CPoint(5, 1));
        drop.dropEffect = DROPEFFECT_MOVE;
        menu.OnDrop(0, reinterpret_cast<LPARAM>(&drop));
        // After the drop the ids are 103, 101, 102, 0, 103 and the source has moved from 3 to 4.
        // Ending with a move removes that one; removing position 3 would have taken the separator.
        menu.EndDragItem(DROPEFFECT_MOVE, TRUE);
        EXPECT_EQ(menu.Ids(), (std::vector<UINT>{103, 101, 102, 0})) << nSelection;
        EXPECT_EQ(menu.GetCustomizeSelection(), -1);
    }
}

TEST_F(BitmapMenuCustomizeTest, DraggingAnItemOutOfThePopupDeletesIt)
{
    // The vetoed pass keeps Beta at position 1, so the second pass can drag the same position and
    // really remove it.
    for (BOOL bVeto : {TRUE, FALSE}) {
        m_notify.m_events.clear();
        m_notify.m_vetoes =
            bVeto ? std::set<UINT>{COXBitmapMenu::kEventRemoveDragged} : std::set<UINT>{};
        m_menu.PrepareDragItem(1);
        // Leaving the popup is what makes the drag count as a removal. The cancelled drag at the
        // end makes the same EndDragItem call without this step, and its item stays.
        m_menu.OnDragLeave(0, 0);
        m_menu.EndDragItem(DROPEFFECT_NONE, TRUE);
        ASSERT_FALSE(m_notify.m_events.empty());
        EXPECT_EQ(m_notify.m_events.back(), COXBitmapMenu::kEventRemoveDragged);
    }
    EXPECT_EQ(m_menu.Ids(), (std::vector<UINT>{101, 0, 103}));
    // A drag cancelled over the popup keeps the item.
    m_menu.PrepareDragItem(0);
    m_menu.EndDragItem(DROPEFFECT_NONE, TRUE);
    EXPECT_EQ(m_menu.GetMenuItemCount(), 3);
}

// A dragged popup carries its submenu tree; dropping it rebuilds the tree.
TEST_F(BitmapMenuCustomizeTest, DroppedPopupsKeepTheirSubmenus)
{
    CMenu inner;
    inner.CreatePopupMenu();
    inner.AppendMenu(MF_STRING, 301, "B");
    CTestBitmapMenu source;
    source.AppendMenu(MF_STRING, 300, "A");
    source.AppendMenu(MF_SEPARATOR);
    // Detach passes the submenu's handle to the source menu, which then destroys it; otherwise
    // both objects would.
    source.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(inner.Detach()), "S");
    const std::vector<BYTE> data = OXBuildCommandData(
        "P", COXCommandRecord::kNoImage, COXCommandRecord::kPopupId, 0, source.GetSafeHmenu());
    ASSERT_TRUE(m_menu.InsertDroppedCommands(data, m_menu.GetSafeHmenu(), 0));
    ASSERT_EQ(m_menu.GetMenuItemCount(), 5);
    HMENU hP = ::GetSubMenu(m_menu.GetSafeHmenu(), 0);
    ASSERT_NE(hP, nullptr);
    ASSERT_EQ(::GetMenuItemCount(hP), 3);
    EXPECT_EQ(::GetMenuItemID(hP, 0), 300u);
    // GetMenuItemID returns 0 for a separator, so this checks that the separator survived between
    // the command and the submenu.
    EXPECT_EQ(::GetMenuItemID(hP, 1), 0u);
    HMENU hS = ::GetSubMenu(hP, 2);
    ASSERT_NE(hS, nullptr);
    EXPECT_EQ(::GetMenuItemID(hS, 0), 301u);
}

TEST_F(BitmapMenuCustomizeTest, MalformedDropDataInsertsNothing)
{
    std::vector<BYTE> truncated = CommandData(200, "Delta");
    // Starts from valid data and cuts off its last two bytes, so the record begins well and fails
    // at its end.
    truncated.resize(truncated.size() - 2);
    std::vector<BYTE> unterminated = {200, 0, 0, 0, 'D', 'e', 'l'};
    // Popups nested far deeper than any menu.
    std::vector<BYTE> deep;
    for (int i = 0; i < 100; ++i) {
        const BYTE record[] = {0xFF, 0xFF, 0xFF, 0xFF, 'P', 0, 0xFF, 0xFF,
                               0xFF, 0xFF, 0,    2,    0,   0, 0};
        deep.insert(deep.end(), std::begin(record), std::end(record));
    }
    // Refusal is all or nothing: even the deep data must not leave its outer popups behind. As the
    // count stays at four after each case, the cases can share one menu. The last case is no data
    // at all.
    for (const auto& data : {truncated, unterminated, deep, std::vector<BYTE>{}}) {
        EXPECT_FALSE(m_menu.InsertDroppedCommands(data, m_menu.GetSafeHmenu(), 0));
        EXPECT_EQ(m_menu.GetMenuItemCount(), 4);
    }
}

} // namespace
