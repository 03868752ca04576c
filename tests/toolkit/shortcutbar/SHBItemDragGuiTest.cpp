// Item drag and drop between group lists: real drags through OLE's own loop
// started by the mouse messages of the list, drops driven through the lists'
// and the bar's drop targets with real data objects, the insert mark, hover
// expansion during a drag, and malformed item blocks refused whole.
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/toolkit/shortcutbar/ShortcutBarTestSupport.h"
#include "toolkit/shortcutbar/OXSHBItemBlock.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kIconSize = 16;
constexpr DWORD kWait = 5000;
// Differs from RGB(255, 0, 255), the colour that m_images.Add masks out, so the icon stays opaque.
constexpr COLORREF kIconColour = RGB(200, 40, 40);

// The block is movable, as OLE data transfer expects of global memory. An empty input still
// allocates one byte, because a movable block of size zero has no memory to lock. The handle
// passes to the caller; Offer hands it on to the data source.
HGLOBAL CopyToGlobal(const std::vector<std::uint8_t>& bytes)
{
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty()) {
        std::memcpy(::GlobalLock(hGlobal), bytes.data(), bytes.size());
        ::GlobalUnlock(hGlobal);
    }
    return hGlobal;
}

// The image-list stream of a one-image list of the given size.
std::vector<std::uint8_t> OneImageStream(int nSize)
{
    HIMAGELIST hImages = ::ImageList_Create(nSize, nSize, ILC_COLOR24 | ILC_MASK, 1, 0);
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, nSize, nSize);
    ::ReleaseDC(nullptr, hScreen);
    ::ImageList_AddMasked(hImages, hBitmap, RGB(255, 0, 255));
    ::DeleteObject(hBitmap);
    // The stream is created to free its global memory on its last release, so the bytes have to be
    // copied out before Release.
    IStream* pStream = nullptr;
    ::CreateStreamOnHGlobal(nullptr, TRUE, &pStream);
    ::ImageList_Write(hImages, pStream);
    ::ImageList_Destroy(hImages);
    ULARGE_INTEGER nEnd{};
    const LARGE_INTEGER nZero{};
    // Moving by zero from the current position reports how many bytes were written. The global
    // block may be larger than that, so its own size wouldn't do as the length.
    pStream->Seek(nZero, STREAM_SEEK_CUR, &nEnd);
    HGLOBAL hGlobal = nullptr;
    ::GetHGlobalFromStream(pStream, &hGlobal);
    const auto* pBytes = static_cast<const std::uint8_t*>(::GlobalLock(hGlobal));
    std::vector<std::uint8_t> bytes(pBytes, pBytes + nEnd.QuadPart);
    ::GlobalUnlock(hGlobal);
    pStream->Release();
    return bytes;
}

// Appends the low byte first, the order the item block uses: 7 becomes 07 00 00 00.
void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t nValue)
{
    for (int nShift = 0; nShift < 32; nShift += 8)
        out.push_back(static_cast<std::uint8_t>(nValue >> nShift));
}

// An item block whose image entry says nSize bytes but holds nHeld of the
// stream (the rest of the block ends right after them).
std::vector<std::uint8_t> BlockWithImage(const std::vector<std::uint8_t>& stream,
                                         std::uint32_t nSize, std::size_t nHeld)
{
    // The parts follow the block's layout: label "X" with its NUL, data 7, image count 1, the
    // entry's marker, kind 0 and size, the held bytes, and an extra length of 0. That puts 22
    // bytes ahead of the stream. nHeld must not exceed the stream's size.
    std::vector<std::uint8_t> out{'X', 0};
    PutUint32(out, 7);
    PutUint32(out, 1);
    PutUint32(out, 0);
    PutUint32(out, 0);
    PutUint32(out, nSize);
    out.insert(out.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(nHeld));
    PutUint32(out, 0);
    return out;
}

} // namespace

class ItemDragTest : public ShortcutBarTest
{
protected:
    // OLE must be initialised on this thread before drop targets and drags work; once for the
    // whole suite is enough.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    void SetUp() override
    {
        ShortcutBarTest::SetUp();
        ASSERT_TRUE(m_images.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 1, 0));
        CClientDC dcScreen(nullptr);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, kIconSize, kIconSize));
        CDC dcMemory;
        dcMemory.CreateCompatibleDC(&dcScreen);
        CBitmap* pOld = dcMemory.SelectObject(&bitmap);
        dcMemory.FillSolidRect(CRect(0, 0, kIconSize, kIconSize), kIconColour);
        // The bitmap has to leave the memory DC before it goes to the image list, because a bitmap
        // can be selected into just one DC at a time.
        dcMemory.SelectObject(pOld);
        m_images.Add(&bitmap, RGB(255, 0, 255));
        m_hFirst = AddGroup("First");
        m_hSecond = AddGroup("Second");
        // Both lists share one image list that holds a single image, index 0. An icon added by a
        // drop therefore shows up with an index of at least 1.
        for (HSHBGROUP hGroup : {m_hFirst, m_hSecond})
            List(hGroup)->SetImageList(&m_images, LVSIL_NORMAL);
        // The item data is 100, 101 and 102 here and 200 in the second group, so a test can tell
        // which item it finds after a move.
        for (int nItem = 0; nItem < 3; nItem++)
            AddItem(m_hFirst, nItem, ("Item " + std::to_string(nItem)).c_str(), 100 + nItem);
        AddItem(m_hSecond, 0, "Other", 200);
        m_bar.ExpandGroup(m_hFirst);
        // Messages left over from the setup are handled before the notes are cleared, so they
        // can't turn up in a test's counts.
        quivane::test::PumpPending();
        m_parent.m_notes.clear();
    }
    void AddItem(HSHBGROUP hGroup, int nItem, const char* pszText, LPARAM lParam)
    {
        // The zeroed structure leaves iImage at 0, so every item shows the one shared image. The
        // const_cast is needed because the field is not const; inserting an item only reads the
        // text.
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = nItem;
        item.pszText = const_cast<char*>(pszText);
        item.lParam = lParam;
        List(hGroup)->InsertItem(&item);
    }
    std::vector<std::string> Labels(HSHBGROUP hGroup)
    {
        std::vector<std::string> labels;
        COXSHBListCtrl* pList = List(hGroup);
        for (int nItem = 0; nItem < pList->GetItemCount(); nItem++)
            labels.push_back(static_cast<const char*>(pList->GetItemText(nItem, 0)));
        return labels;
    }
    CRect ItemRect(HSHBGROUP hGroup, int nItem, UINT nCode = static_cast<UINT>(-1))
    {
        CRect rect;
        List(hGroup)->GetItemRect(nItem, &rect, nCode);
        return rect;
    }
    // The middle of the gap above an item, in the list's client coordinates.
    CPoint GapAbove(HSHBGROUP hGroup, int nItem)
    {
        // Needs an item above, so nItem must be at least 1. If that item ends at y 60 and the next
        // starts at 70, the result is y 65.
        const CRect rectAbove = ItemRect(hGroup, nItem - 1);
        return CPoint(rectAbove.CenterPoint().x,
                      (rectAbove.bottom + ItemRect(hGroup, nItem).top) / 2);
    }
    static POINTL ScreenPoint(CWnd* pWnd, CPoint point)
    {
        pWnd->ClientToScreen(&point);
        return POINTL{point.x, point.y};
    }
    // Starts a drag of the item by the mouse messages a user's press and move
    // send, and lets OLE's loop run; with the button up it drops at once
    // where the cursor is.
    void DragItemTo(HSHBGROUP hFrom, int nItem, CWnd* pTarget, CPoint ptTarget)
    {
        COXSHBListCtrl* pList = List(hFrom);
        const CPoint ptIcon = ItemRect(hFrom, nItem, LVIR_ICON).CenterPoint();
        pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptIcon.x, ptIcon.y));
        // The move of 6 and 4 pixels makes the list take the press for a drag. GetDragItem names
        // the item right after it, while the drop comes later, when messages are pumped. The
        // cursor must therefore be in place before PumpUntil runs.
        pList->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptIcon.x + 6, ptIcon.y + 4));
        ASSERT_EQ(pList->GetDragItem(), nItem);
        CPoint ptScreen = ptTarget;
        pTarget->ClientToScreen(&ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        // A negative drag item means that OLE's loop has returned and the drag is over.
        ASSERT_TRUE(quivane::test::PumpUntil([&] { return pList->GetDragItem() < 0; }, kWait));
        quivane::test::PumpPending();
    }
    // A data object holding the block in the item format, with its label as text.
    void Offer(const std::vector<std::uint8_t>& block)
    {
        // Empties what an earlier Offer left, so the target sees one block. CacheGlobalData then
        // takes over the global handle, and the test must not free it.
        m_source.Empty();
        m_source.CacheGlobalData(COXSHBListCtrl::GetItemClipFormat(), CopyToGlobal(block));
    }
    // Drags the offered data over the list to the point and drops it; the
    // effect of the drop.
    DWORD DropOn(COXSHBListCtrl* pList, CPoint point, DWORD dwKeys = MK_LBUTTON)
    {
        // Calls the list's drop target directly in the order OLE would: enter, over, drop. Neither
        // the cursor nor OLE's loop takes part, so the result depends on the arguments alone.
        IDropTarget* pTarget = pList->GetDropTarget()->GetInterface();
        const POINTL pt = ScreenPoint(pList, point);
        // The effect goes in as what the source allows and comes back as what the target chose. It
        // is set again before each call, or one answer would limit the next.
        DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        pTarget->DragEnter(m_source.GetInterface(), dwKeys, pt, &dwEffect);
        dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        pTarget->DragOver(dwKeys, pt, &dwEffect);
        dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // The mouse button is already up when a drop happens, so of the keys just Ctrl is passed
        // on; it still selects a copy.
        pTarget->Drop(m_source.GetInterface(), dwKeys & MK_CONTROL, pt, &dwEffect);
        return dwEffect;
    }
    // Returns the nItem value of each SHBN_ENDITEMDRAG note, oldest first. A block dropped from
    // elsewhere gives a single -1; a drag from one group to another gives -1 and then 0.
    std::vector<LPARAM> EndEffects()
    {
        std::vector<LPARAM> effects;
        for (const Notification& note : m_parent.m_notes) {
            if (note.nCode == SHBN_ENDITEMDRAG)
                effects.push_back(note.nItem);
        }
        return effects;
    }

    CImageList m_images;
    HSHBGROUP m_hFirst = 0;
    HSHBGROUP m_hSecond = 0;
    COleDataSource m_source;
};

TEST_F(ItemDragTest, AnItemDraggedToTheTopOfItsGroupMovesThereAndKeepsItsData)
{
    COXSHBListCtrl* pList = List(m_hFirst);
    // y = 1 lies above the first item's middle, where the list inserts at position 0.
    DragItemTo(m_hFirst, 2, pList, CPoint(ItemRect(m_hFirst, 0).CenterPoint().x, 1));
    EXPECT_EQ(Labels(m_hFirst), (std::vector<std::string>{"Item 2", "Item 0", "Item 1"}));
    // 102 is the data given to "Item 2" in SetUp: a move within one group keeps it.
    EXPECT_EQ(pList->GetItemData(0), 102u);
    EXPECT_EQ(pList->GetInsertPosition(), -1);
    EXPECT_EQ(m_parent.Count(SHBN_BEGINDRAGITEM), 1);
    EXPECT_EQ(m_parent.Count(SHBN_BEGINITEMDRAG), 1);
    EXPECT_EQ(m_parent.Count(SHBN_ENDITEMDRAG), 1);
}

TEST_F(ItemDragTest, AnItemDraggedWithCtrlHeldIsCopiedAndTheSourceKeepsIt)
{
    // OLE's loop reads the keys from the thread's keyboard state.
    BYTE keys[256] = {};
    // The real key state is saved first and restored after the drag, so the pretended Ctrl doesn't
    // reach later tests. A failed ASSERT inside DragItemTo returns here, so the restore still
    // runs.
    ASSERT_TRUE(::GetKeyboardState(keys));
    BYTE withCtrl[256];
    std::memcpy(withCtrl, keys, sizeof(keys));
    // The high bit of a key's byte marks it as held down.
    withCtrl[VK_CONTROL] = 0x80;
    ::SetKeyboardState(withCtrl);
    COXSHBListCtrl* pList = List(m_hFirst);
    // Ten pixels below the last item means appending, so the copy lands at index 3.
    DragItemTo(m_hFirst, 0, pList, CPoint(20, ItemRect(m_hFirst, 2).bottom + 10));
    ::SetKeyboardState(keys);
    EXPECT_EQ(Labels(m_hFirst), (std::vector<std::string>{"Item 0", "Item 1", "Item 2", "Item 0"}));
    EXPECT_EQ(pList->GetItemData(3), 100u);
}

TEST_F(ItemDragTest, AnItemDraggedIntoAnotherGroupLeavesItsOwnAndLosesItsData)
{
    // The first group's list starts the drag; the second group is open where
    // the cursor lies when OLE's loop drops.
    COXSHBListCtrl* pFrom = List(m_hFirst);
    // The steps of DragItemTo are spelled out here because the second group has to be opened after
    // the drag has started and before messages are pumped.
    const CPoint ptIcon = ItemRect(m_hFirst, 1, LVIR_ICON).CenterPoint();
    pFrom->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptIcon.x, ptIcon.y));
    pFrom->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptIcon.x, ptIcon.y + 9));
    ASSERT_EQ(pFrom->GetDragItem(), 1);
    m_bar.ExpandGroup(m_hSecond);
    COXSHBListCtrl* pTo = List(m_hSecond);
    CRect rectClient;
    pTo->GetClientRect(&rectClient);
    CPoint ptScreen(rectClient.CenterPoint().x, ItemRect(m_hSecond, 0).bottom + 20);
    pTo->ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    ASSERT_TRUE(quivane::test::PumpUntil([&] { return pFrom->GetDragItem() < 0; }, kWait));
    EXPECT_EQ(Labels(m_hFirst), (std::vector<std::string>{"Item 0", "Item 2"}));
    EXPECT_EQ(Labels(m_hSecond), (std::vector<std::string>{"Other", "Item 1"}));
    // The item's data was 101 in its own group. It is not carried into another group, where the
    // new item starts with 0.
    EXPECT_EQ(pTo->GetItemData(1), 0u);
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 1;
    pTo->GetItem(&item);
    EXPECT_GE(item.iImage, 1) << "the dropped icon is added to the list's image list";
    EXPECT_EQ(EndEffects(), (std::vector<LPARAM>{-1, 0}));
}

TEST_F(ItemDragTest, TheInsertMarkShowsWhereTheDropWouldInsert)
{
    COXSHBListCtrl* pList = List(m_hFirst);
    Offer(SHBItemBlock{"New", 1, {}, {}}.Write());
    IDropTarget* pTarget = pList->GetDropTarget()->GetInterface();
    struct Case
    {
        CPoint point;
        int nPosition;
        DWORD dwKeys;
        DWORD dwEffect;
    };
    const CRect rectLast = ItemRect(m_hFirst, 2);
    // The positions run from 0 above the first item to 3, the item count, below the last. The
    // middle of an item is no place to insert: it gives -1 and no effect. Ctrl turns the move into
    // a copy without changing the position.
    const Case cases[] = {
        {CPoint(20, 1), 0, MK_LBUTTON, DROPEFFECT_MOVE},
        {GapAbove(m_hFirst, 1), 1, MK_LBUTTON, DROPEFFECT_MOVE},
        {GapAbove(m_hFirst, 2), 2, MK_LBUTTON | MK_CONTROL, DROPEFFECT_COPY},
        {CPoint(20, rectLast.bottom + 10), 3, MK_LBUTTON, DROPEFFECT_MOVE},
        {ItemRect(m_hFirst, 1).CenterPoint(), -1, MK_LBUTTON, DROPEFFECT_NONE},
    };
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // DragOver carries no data object, so the target has to meet the data in DragEnter first.
    pTarget->DragEnter(m_source.GetInterface(), MK_LBUTTON, ScreenPoint(pList, CPoint(20, 1)),
                       &dwEffect);
    for (const Case& test : cases) {
        dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        pTarget->DragOver(test.dwKeys, ScreenPoint(pList, test.point), &dwEffect);
        EXPECT_EQ(pList->GetInsertPosition(), test.nPosition) << test.point.y;
        EXPECT_EQ(dwEffect, test.dwEffect) << test.point.y;
    }
    // Between two items the line runs across the list in the middle of the
    // gap, black on the group's background.
    dwEffect = DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON, ScreenPoint(pList, GapAbove(m_hFirst, 1)), &dwEffect);
    // Paints the pending changes at once, so that GetPixel below reads the new mark and not the
    // earlier content.
    pList->UpdateWindow();
    const CRect rectMark = pList->GetInsertMarkRect();
    // The mark's rectangle starts kMarkArrowRows above the line, so adding them gives the row in
    // the middle of the gap.
    EXPECT_EQ(rectMark.top + COXSHBListCtrl::kMarkArrowRows, GapAbove(m_hFirst, 1).y);
    CClientDC dc(pList);
    EXPECT_EQ(dc.GetPixel(rectMark.CenterPoint().x, GapAbove(m_hFirst, 1).y), RGB(0, 0, 0));
    // Two rows above the line the background still shows at the mark's centre, so the line is thin
    // there.
    EXPECT_EQ(dc.GetPixel(rectMark.CenterPoint().x, GapAbove(m_hFirst, 1).y - 2),
              CRecordingShortcutBarSkin::kBackground);
    // Leaving the list removes the mark, and the three items are as before: dragging over inserts
    // nothing.
    pTarget->DragLeave();
    EXPECT_EQ(pList->GetInsertPosition(), -1);
    EXPECT_EQ(Labels(m_hFirst).size(), 3u);
}

TEST_F(ItemDragTest, ADropFromElsewhereInsertsTheLabelAndHandsOverTheExtraData)
{
    COXSHBListCtrl* pList = List(m_hFirst);
    SHBItemBlock block{"Dropped", 55, {{0, OneImageStream(kIconSize)}}, {1, 2, 3}};
    Offer(block.Write());
    EXPECT_EQ(DropOn(pList, GapAbove(m_hFirst, 1), MK_LBUTTON | MK_CONTROL), DROPEFFECT_COPY);
    EXPECT_EQ(Labels(m_hFirst),
              (std::vector<std::string>{"Item 0", "Dropped", "Item 1", "Item 2"}));
    // The 55 in the block is not given to the new item, just as data is dropped between groups.
    EXPECT_EQ(pList->GetItemData(1), 0u);
    EXPECT_EQ(m_parent.Count(SHBN_DROPDRAGDATA), 1);
    EXPECT_EQ(EndEffects(), (std::vector<LPARAM>{-1}));
}

TEST_F(ItemDragTest, MalformedItemBlocksAreRefusedWithNothingInserted)
{
    const std::vector<std::uint8_t> stream = OneImageStream(kIconSize);
    std::vector<std::uint8_t> noTerminator{'A', 'B', 'C'};
    // The lengths in this block all fit: 2 for the label, 4 for the data, 4 for the count, three
    // empty entries of 12 and 4 for the extra length, 50 bytes in all. That leaves the image count
    // as the thing to refuse.
    std::vector<std::uint8_t> threeImages{'A', 0};
    PutUint32(threeImages, 0);
    PutUint32(threeImages, 3);
    for (int i = 0; i < 3; i++) {
        PutUint32(threeImages, 0);
        PutUint32(threeImages, 0);
        PutUint32(threeImages, 0);
    }
    PutUint32(threeImages, 0);
    struct Case
    {
        const char* pszName;
        std::vector<std::uint8_t> block;
    };
    // In "size past the end" the entry claims 9 bytes more than the stream, but just the 4 bytes
    // of the extra length follow. In "truncated image list" the size matches the bytes held, so
    // the block's lengths agree and the refusal must come from the image list itself.
    const Case cases[] = {
        {"no terminator", noTerminator},
        {"three images", threeImages},
        {"size past the end",
         BlockWithImage(stream, static_cast<std::uint32_t>(stream.size() + 9), stream.size())},
        {"truncated image list",
         BlockWithImage(stream, static_cast<std::uint32_t>(stream.size() / 2), stream.size() / 2)},
    };
    COXSHBListCtrl* pList = List(m_hFirst);
    for (const Case& test : cases) {
        m_parent.m_notes.clear();
        Offer(test.block);
        EXPECT_EQ(DropOn(pList, CPoint(20, 1)), DROPEFFECT_NONE) << test.pszName;
        EXPECT_EQ(Labels(m_hFirst).size(), 3u) << test.pszName;
        EXPECT_EQ(m_parent.Count(SHBN_INSERTITEM), 0) << test.pszName;
        // A refused drop still reports the end of the drag, once and with -1.
        EXPECT_EQ(EndEffects(), (std::vector<LPARAM>{-1})) << test.pszName;
    }
    // The same image whole is accepted, so the refusals above are the cuts'.
    Offer(BlockWithImage(stream, static_cast<std::uint32_t>(stream.size()), stream.size()));
    // Without Ctrl the accepted drop answers a move, and at y = 1 the item becomes the first.
    EXPECT_EQ(DropOn(pList, CPoint(20, 1)), DROPEFFECT_MOVE);
    EXPECT_EQ(Labels(m_hFirst).front(), "X");
}

TEST_F(ItemDragTest, HoveringOverACollapsedHeaderDuringADragExpandsItAfterTheDelay)
{
    Offer(SHBItemBlock{"New", 1, {}, {}}.Write());
    // This is the bar's own drop target, since the headers belong to the bar and not to a list.
    IDropTarget* pTarget = m_bar.GetDropTarget()->GetInterface();
    const CPoint ptHeader = HeaderRect(m_hSecond).CenterPoint();
    CPoint ptScreen = ptHeader;
    m_bar.ClientToScreen(&ptScreen);
    // OLE's loop holds the mouse during a drag; the bar sees no mouse move.
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    // Handles the mouse messages caused by moving the cursor before the drag begins, so the hover
    // that follows comes from the drag.
    quivane::test::PumpPending();
    DWORD dwEffect = DROPEFFECT_MOVE;
    pTarget->DragEnter(m_source.GetInterface(), MK_LBUTTON, POINTL{ptScreen.x, ptScreen.y},
                       &dwEffect);
    dwEffect = DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON, POINTL{ptScreen.x, ptScreen.y}, &dwEffect);
    // Right after DragOver the header is just the candidate; the group opens later, while
    // PumpUntil lets the delay run out.
    EXPECT_EQ(m_bar.GetExpandedGroup(), m_hFirst);
    EXPECT_EQ(m_bar.GetHoverCandidate(), m_hSecond);
    EXPECT_TRUE(
        quivane::test::PumpUntil([&] { return m_bar.GetExpandedGroup() == m_hSecond; }, kWait));
    pTarget->DragLeave();

    // Leaving before the delay is over expands nothing.
    ptScreen = HeaderRect(m_hFirst).CenterPoint();
    m_bar.ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    quivane::test::PumpPending();
    dwEffect = DROPEFFECT_MOVE;
    pTarget->DragEnter(m_source.GetInterface(), MK_LBUTTON, POINTL{ptScreen.x, ptScreen.y},
                       &dwEffect);
    // DragEnter alone is enough to make the header a candidate, and DragLeave resets it to 0.
    EXPECT_EQ(m_bar.GetHoverCandidate(), m_hFirst);
    pTarget->DragLeave();
    EXPECT_EQ(m_bar.GetHoverCandidate(), 0u);
    EXPECT_EQ(m_bar.GetExpandedGroup(), m_hSecond);
}

TEST_F(ItemDragTest, ListsWithDropsDisabledRefuseEverything)
{
    // The flag is added to the current style so that the other bits stay as they were.
    m_bar.SetBarStyle(m_bar.GetBarStyle() | SHBS_DISABLEDROPITEM);
    Offer(SHBItemBlock{"New", 1, {}, {}}.Write());
    EXPECT_EQ(DropOn(List(m_hFirst), CPoint(20, 1)), DROPEFFECT_NONE);
    EXPECT_EQ(Labels(m_hFirst).size(), 3u);
}

TEST_F(ItemDragTest, TheDragImageHoldsTheItemOnTheGroupBackground)
{
    POINT ptTopLeft{};
    // The message takes the item index, here 1, and writes the image's upper left corner to the
    // point. The image list it returns belongs to the caller, so the test destroys it at the end.
    HIMAGELIST hImage = reinterpret_cast<HIMAGELIST>(
        List(m_hFirst)->SendMessage(LVM_CREATEDRAGIMAGE, 1, reinterpret_cast<LPARAM>(&ptTopLeft)));
    ASSERT_TRUE(hImage != nullptr);
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(hImage, &cx, &cy);
    // The image covers the item's full bounds, icon and label together, and the corner reported
    // matches those bounds in the list's client coordinates.
    EXPECT_EQ(CSize(cx, cy), ItemRect(m_hFirst, 1, LVIR_BOUNDS).Size());
    EXPECT_EQ(CPoint(ptTopLeft), ItemRect(m_hFirst, 1, LVIR_BOUNDS).TopLeft());
    ::ImageList_Destroy(hImage);
}
