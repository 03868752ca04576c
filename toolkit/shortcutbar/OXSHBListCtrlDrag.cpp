// The group list's item drag and drop: the data of a dragged item, the drag
// loop, the drop target's handlers with the insert mark, and the drop.
#include "toolkit/shortcutbar/OXSHBItemBlock.h"
#include "toolkit/shortcutbar/OXSHBListCtrl.h"
#include "toolkit/shortcutbar/OXShortcutBar.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Largest average channel difference at which DrawInsertMark still takes the group's background
// for black and draws a white mark.
constexpr int kCloseColorDistance = 64;
constexpr int kAutoScrollZone = 8;
// The kinds travel inside the dragged block as the tag of each image, so BuildDragData and
// InsertDroppedItem have to agree on them.
constexpr UINT kImageKindNormal = 0;
constexpr UINT kImageKindSmall = 1;

// The format exists before any window asks for it.
const CLIPFORMAT g_cfItemFormat = COXSHBListCtrl::GetItemClipFormat();

// Averages the differences of the three channels, from 0 for equal colours to 255 for black
// against white. Pure blue against black gives 255 / 3 = 85.
int ColorDistance(COLORREF clrFirst, COLORREF clrSecond)
{
    return (std::abs(GetRValue(clrFirst) - GetRValue(clrSecond)) +
            std::abs(GetGValue(clrFirst) - GetGValue(clrSecond)) +
            std::abs(GetBValue(clrFirst) - GetBValue(clrSecond))) /
           3;
}

// Copies the bytes into a movable global block, the kind that clipboard formats need. The caller
// owns the handle; null means that the allocation failed.
HGLOBAL MakeGlobal(const void* pBytes, std::size_t nSize)
{
    // A movable block of size zero would come back discarded and could not be locked, so empty
    // input still gets one byte.
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize == 0 ? 1 : nSize);
    if (hGlobal == nullptr)
        return nullptr;
    if (nSize > 0) {
        void* pTarget = ::GlobalLock(hGlobal);
        std::memcpy(pTarget, pBytes, nSize);
        ::GlobalUnlock(hGlobal);
    }
    return hGlobal;
}

// A one-image list holding the given image, written as the image-list stream.
std::vector<std::uint8_t> WriteOneImage(CImageList* pSource, int nImage)
{
    std::vector<std::uint8_t> bytes;
    if (pSource == nullptr || pSource->GetSafeHandle() == nullptr || nImage < 0 ||
        nImage >= pSource->GetImageCount())
        return bytes;
    // Merging the image with itself at offset 0, 0 yields a new list with just that image, so the
    // rest of the source list does not travel with the item.
    HIMAGELIST hOne = ::ImageList_Merge(*pSource, nImage, *pSource, nImage, 0, 0);
    if (hOne == nullptr)
        return bytes;
    IStream* pStream = nullptr;
    if (SUCCEEDED(::CreateStreamOnHGlobal(nullptr, TRUE, &pStream))) {
        if (::ImageList_Write(hOne, pStream)) {
            HGLOBAL hGlobal = nullptr;
            ULARGE_INTEGER nEnd{};
            const LARGE_INTEGER nZero{};
            // The position after writing is the exact length of the data. The memory block behind
            // the stream can be larger, so its own size would add stray bytes.
            if (SUCCEEDED(pStream->Seek(nZero, STREAM_SEEK_CUR, &nEnd)) &&
                SUCCEEDED(::GetHGlobalFromStream(pStream, &hGlobal))) {
                const auto* pBytes = static_cast<const std::uint8_t*>(::GlobalLock(hGlobal));
                bytes.assign(pBytes, pBytes + nEnd.QuadPart);
                ::GlobalUnlock(hGlobal);
            }
        }
        // The stream was created to free its memory on release, so the bytes have to be copied out
        // before this.
        pStream->Release();
    }
    ::ImageList_Destroy(hOne);
    return bytes;
}

// The image list stored in the bytes, read from a stream that holds exactly
// them, so the read can consume no more; null when they hold none.
HIMAGELIST ReadImageList(const std::vector<std::uint8_t>& bytes)
{
    IStream* pStream = nullptr;
    if (bytes.empty() || FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &pStream)))
        return nullptr;
    ULONG nWritten = 0;
    HIMAGELIST hImages = nullptr;
    const LARGE_INTEGER nZero{};
    if (SUCCEEDED(pStream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &nWritten)) &&
        nWritten == bytes.size() && SUCCEEDED(pStream->Seek(nZero, STREAM_SEEK_SET, nullptr)))
        hImages = ::ImageList_Read(pStream);
    pStream->Release();
    // An empty list counts as a failed read, so callers can rely on image 0 being there.
    if (hImages != nullptr && ::ImageList_GetImageCount(hImages) < 1) {
        ::ImageList_Destroy(hImages);
        hImages = nullptr;
    }
    return hImages;
}

// Owns a read image list until the drop is done with it.
class ImageListHandle
{
public:
    explicit ImageListHandle(HIMAGELIST hImages) : m_hImages(hImages) {}
    // Moving empties the source, so a vector of handles can grow without the same list being
    // destroyed twice. Copying is deleted for the same reason.
    ImageListHandle(ImageListHandle&& other) noexcept : m_hImages(other.m_hImages)
    {
        other.m_hImages = nullptr;
    }
    ImageListHandle(const ImageListHandle&) = delete;
    ImageListHandle& operator=(const ImageListHandle&) = delete;
    ImageListHandle& operator=(ImageListHandle&&) = delete;
    ~ImageListHandle()
    {
        if (m_hImages != nullptr)
            ::ImageList_Destroy(m_hImages);
    }
    HIMAGELIST get() const { return m_hImages; }
    explicit operator bool() const { return m_hImages != nullptr; }

private:
    HIMAGELIST m_hImages;
};

} // namespace

// Registers the name on the first call and keeps the value. Windows gives the same number for the
// same name in every process of the session, so lists in different programs recognise each other's
// items.
CLIPFORMAT COXSHBListCtrl::GetItemClipFormat()
{
    static const CLIPFORMAT cfFormat =
        static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(kSHBItemFormatName));
    return cfFormat;
}

// The owner may supply its own source by writing through the pointer whose address the
// notification carries. If it leaves the pointer null, the list's own member is used.
COXDragDropSource* COXSHBListCtrl::GetDropSource()
{
    COXDragDropSource* pSource = nullptr;
    SendSHBNotification(SHBN_GETDROPSOURCE, -1, reinterpret_cast<LPARAM>(&pSource));
    return pSource != nullptr ? pSource : &m_dropSource;
}

COXDragDropTarget* COXSHBListCtrl::GetDropTarget()
{
    COXDragDropTarget* pTarget = nullptr;
    SendSHBNotification(SHBN_GETDROPTARGET, -1, reinterpret_cast<LPARAM>(&pTarget));
    return pTarget != nullptr ? pTarget : &m_dropTarget;
}

// m_pRegisteredTarget stays set only after a successful registration, so a non-null value means
// that the window really is a drop target.
void COXSHBListCtrl::RegisterDropTarget()
{
    m_pRegisteredTarget = GetDropTarget();
    if (m_pRegisteredTarget != nullptr && !m_pRegisteredTarget->Register(this))
        m_pRegisteredTarget = nullptr;
}

// Decides on a mouse move whether a pressed item becomes a dragged one. Releasing the left button
// or a drag already set up drops the candidate; leaving the item's icon or label only postpones
// the decision, so coming back can still start the drag.
void COXSHBListCtrl::TrackDragCandidate(UINT nFlags, CPoint point)
{
    if ((nFlags & MK_LBUTTON) == 0 || m_nDragItem >= 0) {
        m_nDragCandidate = -1;
        return;
    }
    if (m_nDragCandidate < 0)
        return;
    UINT nHitFlags = 0;
    const int nItem = HitTest(point, &nHitFlags);
    if (nItem != m_nDragCandidate ||
        (nHitFlags != LVHT_ONITEMICON && nHitFlags != LVHT_ONITEMLABEL))
        return;
    const CSize moved = point - m_ptButtonDown;
    // The distance is the sum of both directions: 5 across and 3 down makes 8 and does not start a
    // drag yet, 5 and 4 makes 9 and does.
    if (std::abs(moved.cx) + std::abs(moved.cy) <= kDragDistance)
        return;
    // The hot spot moves along with the mouse, so the image is held where the cursor is now and
    // not where the button went down.
    m_ptDragHotSpot += moved;
    m_nDragCandidate = -1;
    SetDragItem(nItem);
}

// Prepares the drag but leaves running it to a posted message, so the mouse handler returns before
// the modal drag loop begins. Setting the current item again does nothing, and a negative index
// only clears the state.
void COXSHBListCtrl::SetDragItem(int nItem)
{
    if (nItem == m_nDragItem)
        return;
    m_nDragItem = nItem;
    if (nItem < 0)
        return;
    // The owner gets the address of the hot spot and can change it before the drag image is made.
    SendSHBNotification(SHBN_BEGINDRAGITEM, nItem, reinterpret_cast<LPARAM>(&m_ptDragHotSpot));
    COleDataSource* pDataSource = BuildDragData(nItem);
    if (pDataSource == nullptr) {
        m_nDragItem = -1;
        return;
    }
    // Once posted, the data source belongs to the handler of the message. If posting fails nobody
    // will receive it, so it is deleted here and the drag item is reset, which lets a later drag
    // start.
    if (!PostMessage(SHBM_DOITEMDRAG, static_cast<WPARAM>(nItem),
                     reinterpret_cast<LPARAM>(pDataSource))) {
        delete pDataSource;
        m_nDragItem = -1;
    }
}

// Packs the label, the item's value, its images and any bytes from the owner into one block, and
// offers it beside the plain label as text. Null means that the item could not be read or memory
// ran out; otherwise the caller owns the result.
COleDataSource* COXSHBListCtrl::BuildDragData(int nItem)
{
    SHBItemBlock block;
    block.label = static_cast<const char*>(GetItemText(nItem, 0));
    LVITEMA item{};
    item.mask = LVIF_IMAGE | LVIF_PARAM;
    item.iItem = nItem;
    if (!GetItem(&item))
        return nullptr;
    block.nData = static_cast<std::uint32_t>(item.lParam);
    if (item.iImage >= 0) {
        const std::pair<UINT, int> kinds[] = {{kImageKindNormal, LVSIL_NORMAL},
                                              {kImageKindSmall, LVSIL_SMALL}};
        // The same image index is looked up in the normal and the small list. A list that is
        // missing or too short gives no bytes and is left out of the block.
        for (const auto& kind : kinds) {
            std::vector<std::uint8_t> bytes = WriteOneImage(GetImageList(kind.second), item.iImage);
            if (!bytes.empty())
                block.images.push_back({kind.first, std::move(bytes)});
        }
    }
    SHBDragData extra;
    SendSHBNotification(SHBN_GETDRAGDATA, nItem, reinterpret_cast<LPARAM>(&extra));
    if (extra.dwSize > 0 && extra.pData != nullptr) {
        const auto* pExtra = static_cast<const std::uint8_t*>(extra.pData);
        block.extra.assign(pExtra, pExtra + extra.dwSize);
    }
    const std::vector<std::uint8_t> bytes = block.Write();
    // The extra byte is the terminating zero that text on the clipboard must have.
    HGLOBAL hText = MakeGlobal(block.label.c_str(), block.label.size() + 1);
    HGLOBAL hBlock = MakeGlobal(bytes.data(), bytes.size());
    if (hText == nullptr || hBlock == nullptr) {
        ::GlobalFree(hText);
        ::GlobalFree(hBlock);
        return nullptr;
    }
    auto* pDataSource = new COleDataSource;
    // From here the data source owns both memory blocks, so they must not be freed separately.
    pDataSource->CacheGlobalData(CF_TEXT, hText);
    pDataSource->CacheGlobalData(GetItemClipFormat(), hBlock);
    return pDataSource;
}

LRESULT COXSHBListCtrl::OnDoItemDrag(WPARAM wParam, LPARAM lParam)
{
    DoItemDrag(static_cast<int>(wParam), reinterpret_cast<COleDataSource*>(lParam));
    return 0;
}

// Runs the whole drag and returns only when it is over. While it runs, the drop handlers of this
// same list may be called; they report back through m_nDroppedAt and recognise the list's own drag
// by m_bItemDrag.
void COXSHBListCtrl::DoItemDrag(int nItem, COleDataSource* pDataSource)
{
    // Takes ownership at once, so the data source is also deleted when the owner cancels with a
    // non-zero answer.
    std::unique_ptr<COleDataSource> owned(pDataSource);
    if (pDataSource == nullptr || SendSHBNotification(SHBN_BEGINITEMDRAG, nItem,
                                                      reinterpret_cast<LPARAM>(pDataSource)) != 0) {
        SetDragItem(-1);
        return;
    }
    const int nOldPressed = SetPressedItem(-1);
    RedrawItem(nOldPressed);
    COXDragDropSource* pDropSource = GetDropSource();
    pDropSource->SetOwner(this);
    // Both members have to be set before the loop starts, since OnDragEnter, OnDragOver and OnDrop
    // read or write them from inside it.
    m_bItemDrag = TRUE;
    m_nDroppedAt = -1;
    if (GetBarStyle() & SHBS_DRAWITEMDRAGIMAGE) {
        delete m_pDragImage;
        m_pDragImage = CreateDragImage(nItem);
        if (m_pDragImage != nullptr)
            m_pDragImage->BeginDrag(0, m_ptDragHotSpot);
    }
    const DROPEFFECT effect =
        pDataSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, pDropSource);
    // The drag loop dispatches messages, so the window may have been destroyed in the meantime.
    if (!::IsWindow(m_hWnd))
        return;
    const int nDroppedAt = m_nDroppedAt;
    // A move has to remove the original here, because the drop only inserts. Item 3 dropped at 1
    // now stands at 4, so 4 is deleted; dropped at 6 it is still 3. A drop elsewhere leaves
    // nDroppedAt at -1, and the index needs no correction.
    if ((effect & DROPEFFECT_MOVE) != 0) {
        // An insertion at or before the item pushed it one place down.
        DeleteItem(nDroppedAt >= 0 && nDroppedAt <= nItem ? nItem + 1 : nItem);
    }
    SetInsertPosition(-1);
    m_nDroppedAt = -1;
    m_bItemDrag = FALSE;
    if (m_pDragImage != nullptr) {
        CImageList::EndDrag();
        delete m_pDragImage;
        m_pDragImage = nullptr;
    }
    SetDragItem(-1);
    owned.reset();
    // During a drag over the list an insertion does not repaint, and OnDrop leaves the repaint of
    // the list's own drag to this place.
    if (nDroppedAt >= 0)
        Invalidate();
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    WPARAM keys = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        keys |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        keys |= MK_SHIFT;
    // The drag loop swallowed the real button release. Sending one with the current keys and
    // position lets the list finish the press that began the drag.
    SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
    SendSHBNotification(SHBN_ENDITEMDRAG, 0, static_cast<LPARAM>(effect));
}

// Draws the item into a bitmap filled with the group's background colour and then uses that colour
// as the mask, so the background around the item becomes transparent. An empty item rectangle or a
// failed step gives null.
CImageList* COXSHBListCtrl::CreateDragImage(int nItem)
{
    CRect rectBounds;
    if (!GetItemRect(nItem, &rectBounds, LVIR_BOUNDS) || rectBounds.IsRectEmpty())
        return nullptr;
    CRect rectItem;
    GetItemRect(nItem, &rectItem, static_cast<UINT>(-1));
    CClientDC dcScreen(this);
    CDC dcMemory;
    CBitmap bitmap;
    if (!dcMemory.CreateCompatibleDC(&dcScreen) ||
        !bitmap.CreateCompatibleBitmap(&dcScreen, rectBounds.Width(), rectBounds.Height()))
        return nullptr;
    const COLORREF clrMask = GetGroupBkColor();
    CBitmap* pOldBitmap = dcMemory.SelectObject(&bitmap);
    dcMemory.FillSolidRect(CRect(0, 0, rectBounds.Width(), rectBounds.Height()), clrMask);
    // The item is drawn at its place relative to its bounds.
    DRAWITEMSTRUCT drawItem{};
    drawItem.CtlType = ODT_LISTVIEW;
    drawItem.itemID = static_cast<UINT>(nItem);
    drawItem.itemAction = ODA_DRAWENTIRE;
    drawItem.hwndItem = m_hWnd;
    drawItem.hDC = dcMemory.GetSafeHdc();
    drawItem.rcItem = rectItem - rectBounds.TopLeft();
    // The flag is up just for this one call, so DrawItem can tell the drag image from normal
    // painting.
    m_bDrawingDragImage = TRUE;
    DrawItem(&drawItem);
    m_bDrawingDragImage = FALSE;
    // A bitmap must not be selected into a device context when it is added to an image list.
    dcMemory.SelectObject(pOldBitmap);
    auto* pImage = new CImageList;
    if (!pImage->Create(rectBounds.Width(), rectBounds.Height(), ILC_COLOR24 | ILC_MASK, 1, 0) ||
        pImage->Add(&bitmap, clrMask) < 0) {
        delete pImage;
        return nullptr;
    }
    return pImage;
}

// This handler and the three after it only unpack the record from lParam; the behaviour lies in
// the virtual methods, which a derived list can override.
LRESULT COXSHBListCtrl::OnOXDragEnter(WPARAM, LPARAM lParam)
{
    return OnDragEnter(reinterpret_cast<COXDragDropTargetRecord*>(lParam));
}

LRESULT COXSHBListCtrl::OnOXDragOver(WPARAM, LPARAM lParam)
{
    return OnDragOver(reinterpret_cast<COXDragDropTargetRecord*>(lParam));
}

LRESULT COXSHBListCtrl::OnOXDragLeave(WPARAM, LPARAM lParam)
{
    return OnDragLeave(reinterpret_cast<COXDragDropTargetRecord*>(lParam));
}

LRESULT COXSHBListCtrl::OnOXDrop(WPARAM, LPARAM lParam)
{
    return OnDrop(reinterpret_cast<COXDragDropTargetRecord*>(lParam));
}

// A non-zero answer from the owner means that it filled in the record itself, and the list's own
// handling is skipped. Otherwise this goes on into OnDragOver, so the first point already gets an
// effect and an insert mark.
LRESULT COXSHBListCtrl::OnDragEnter(COXDragDropTargetRecord* pRecord)
{
    if (pRecord == nullptr || (GetBarStyle() & SHBS_DISABLEDROPITEM))
        return 0;
    m_bDragOver = TRUE;
    SetHotItem(-1);
    if (SendSHBNotification(SHBN_DRAGENTER, -1, reinterpret_cast<LPARAM>(pRecord)) != 0)
        return 1;
    if (m_bItemDrag && m_pDragImage != nullptr) {
        CPoint ptScreen = pRecord->point;
        ClientToScreen(&ptScreen);
        // Without a window the drag image is placed relative to the screen, hence the converted
        // point here and in OnDragOver.
        CImageList::DragEnter(nullptr, ptScreen);
    }
    return OnDragOver(pRecord);
}

LRESULT COXSHBListCtrl::OnDragOver(COXDragDropTargetRecord* pRecord)
{
    if (pRecord == nullptr || (GetBarStyle() & SHBS_DISABLEDROPITEM))
        return 0;
    if (SendSHBNotification(SHBN_DRAGOVER, -1, reinterpret_cast<LPARAM>(pRecord)) != 0)
        return 1;
    if (m_bItemDrag && m_pDragImage != nullptr) {
        CPoint ptScreen = pRecord->point;
        ClientToScreen(&ptScreen);
        CImageList::DragMove(ptScreen);
    }
    // The position stays -1, and the effect becomes none, when the data lacks the item format or
    // the mouse is on an item instead of a gap. Plain text alone is therefore refused.
    int nPosition = -1;
    if (pRecord->pDataObject != nullptr &&
        pRecord->pDataObject->IsDataAvailable(GetItemClipFormat()))
        nPosition = FindInsertPosition(pRecord->point);
    pRecord->result = nPosition < 0                        ? DROPEFFECT_NONE
                      : (pRecord->dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY
                                                           : DROPEFFECT_MOVE;
    // Resting near the top or bottom edge scrolls towards it.
    CRect rectClient;
    GetClientRect(&rectClient);
    // In a client area 200 high, y from 0 to 7 scrolls up and from 192 on scrolls down, each only
    // while its scroll button has a rectangle. IsScrolling keeps repeated calls from restarting a
    // scroll that is under way.
    const BOOL bUpZone =
        pRecord->point.y < rectClient.top + kAutoScrollZone && !m_rectScrollUp.IsRectEmpty();
    const BOOL bDownZone =
        pRecord->point.y >= rectClient.bottom - kAutoScrollZone && !m_rectScrollDown.IsRectEmpty();
    if ((bUpZone || bDownZone) && !IsScrolling())
        StartScrolling(bUpZone, TRUE);
    else if (!bUpZone && !bDownZone && IsScrolling())
        StopScrolling();
    SetInsertPosition(nPosition);
    return 1;
}

// Undoes what OnDragEnter and OnDragOver set up. The record is only passed on to the owner and not
// read here.
LRESULT COXSHBListCtrl::OnDragLeave(COXDragDropTargetRecord* pRecord)
{
    if (GetBarStyle() & SHBS_DISABLEDROPITEM)
        return 0;
    if (SendSHBNotification(SHBN_DRAGLEAVE, -1, reinterpret_cast<LPARAM>(pRecord)) != 0)
        return 1;
    if (m_bItemDrag && m_pDragImage != nullptr)
        CImageList::DragLeave(nullptr);
    SetInsertPosition(-1);
    StopScrolling();
    m_bDragOver = FALSE;
    return 1;
}

// Inserts at the position that the last OnDragOver found. For the list's own drag, the mark, the
// repaint and the end notification are left to DoItemDrag, which still has to delete a moved
// original; for a foreign drag they happen here.
LRESULT COXSHBListCtrl::OnDrop(COXDragDropTargetRecord* pRecord)
{
    if (pRecord == nullptr || (GetBarStyle() & SHBS_DISABLEDROPITEM))
        return 0;
    if (SendSHBNotification(SHBN_DROP, -1, reinterpret_cast<LPARAM>(pRecord)) != 0)
        return 1;
    StopScrolling();
    BOOL bDropped = FALSE;
    if ((pRecord->dropEffect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) != 0 &&
        m_nInsertPosition >= 0 && pRecord->pDataObject != nullptr)
        bDropped = InsertDroppedItem(pRecord->pDataObject);
    pRecord->result = bDropped;
    // Cleared only after the insertion, which therefore still counts as happening during the drag
    // and does not repaint by itself.
    m_bDragOver = FALSE;
    if (!m_bItemDrag) {
        SetInsertPosition(-1);
        Invalidate();
        SendSHBNotification(SHBN_ENDITEMDRAG, -1,
                            static_cast<LPARAM>(bDropped ? pRecord->dropEffect : DROPEFFECT_NONE));
    }
    return 1;
}

// Rebuilds an item from the dragged block. Missing or unreadable data and a failed insertion all
// answer FALSE, which OnDrop reports as the result.
BOOL COXSHBListCtrl::InsertDroppedItem(COleDataObject* pDataObject)
{
    std::vector<BYTE> bytes;
    if (!pDataObject->GetGlobalDataBytes(GetItemClipFormat(), bytes))
        return FALSE;
    const std::optional<SHBItemBlock> block = SHBItemBlock::Read(bytes.data(), bytes.size());
    if (!block)
        return FALSE;
    // Every image is read before anything changes, so a bad one leaves the
    // list as it was.
    std::vector<std::pair<UINT, ImageListHandle>> images;
    for (const SHBItemImage& image : block->images) {
        ImageListHandle hImages(ReadImageList(image.bytes));
        if (!hImages)
            return FALSE;
        images.emplace_back(image.nKind, std::move(hImages));
    }
    int nImage = -1;
    for (auto& image : images) {
        HICON hIcon = ::ImageList_GetIcon(image.second.get(), 0, ILD_NORMAL);
        if (hIcon == nullptr)
            continue;
        // A list without images of this kind gets one of the two member lists, created in the size
        // of the dropped image. They are members because the control goes on using them after the
        // drop.
        CImageList* pTarget = GetDropImageList(image.first);
        if (pTarget == nullptr) {
            int cx = 0;
            int cy = 0;
            ::ImageList_GetIconSize(image.second.get(), &cx, &cy);
            CImageList& member = image.first == kImageKindSmall ? m_ilSmall : m_ilNormal;
            if (member.GetSafeHandle() == nullptr)
                member.Create(cx, cy, ILC_COLOR32 | ILC_MASK, 1, 1);
            SetImageList(&member, image.first == kImageKindSmall ? LVSIL_SMALL : LVSIL_NORMAL);
            pTarget = &member;
        }
        const int nAdded = pTarget->Add(hIcon);
        ::DestroyIcon(hIcon);
        // An item has a single image index for both lists, so the first index obtained is kept.
        // The normal and small icons match as long as both lists hold equally many images.
        if (nImage < 0)
            nImage = nAdded;
    }
    LVITEMA item{};
    // The item's value is carried over only in a drag that began in this list; an item from
    // elsewhere is inserted without it.
    item.mask = LVIF_TEXT | (nImage >= 0 ? LVIF_IMAGE : 0) | (m_bItemDrag ? LVIF_PARAM : 0);
    item.iItem = m_nInsertPosition;
    std::string label = block->label;
    item.pszText = label.data();
    item.iImage = nImage;
    item.lParam = static_cast<LPARAM>(block->nData);
    const int nInserted = InsertItem(&item);
    if (nInserted < 0)
        return FALSE;
    // DoItemDrag needs this index to find the original again after the insertion has shifted it.
    if (m_bItemDrag)
        m_nDroppedAt = nInserted;
    if (!block->extra.empty()) {
        SHBDragData extra;
        extra.dwSize = static_cast<DWORD>(block->extra.size());
        extra.pData = const_cast<std::uint8_t*>(block->extra.data());
        // The bytes belong to the local block, so the owner has to copy what it wants to keep
        // before it returns.
        SendSHBNotification(SHBN_DROPDRAGDATA, m_nInsertPosition, reinterpret_cast<LPARAM>(&extra));
    }
    return TRUE;
}

// A list object without a handle counts as none, so the caller needs to test only for null.
CImageList* COXSHBListCtrl::GetDropImageList(UINT nKind)
{
    CImageList* pList = GetImageList(nKind == kImageKindSmall ? LVSIL_SMALL : LVSIL_NORMAL);
    return pList != nullptr && pList->GetSafeHandle() != nullptr ? pList : nullptr;
}

// Answers the index to insert before, or -1 outside the client area or on an item. With items at 2
// to 40 and 46 to 84, y = 1 gives 0, y = 30 gives -1, y = 43 gives 1 and y = 84 gives 2.
int COXSHBListCtrl::FindInsertPosition(CPoint point) const
{
    CRect rectClient;
    GetClientRect(&rectClient);
    if (!rectClient.PtInRect(point))
        return -1;
    const int nCount = GetItemCount();
    if (nCount == 0)
        return 0;
    // Item rectangles are stored unscrolled, so the scroll offset is added to the mouse point
    // before comparing.
    const CPoint ptView = point + m_ptOrigin;
    const auto rectOf = [this](int nItem) {
        const auto found = m_itemRects.find(nItem);
        return found != m_itemRects.end() ? found->second : CRect();
    };
    if (ptView.y < rectOf(0).top)
        return 0;
    if (ptView.y >= rectOf(nCount - 1).bottom)
        return nCount;
    // Items run from top to bottom, so the first one that starts below the point is the one after
    // the gap.
    for (int nItem = 0; nItem < nCount; nItem++) {
        const CRect rect = rectOf(nItem);
        if (ptView.y >= rect.top && ptView.y < rect.bottom)
            return -1;
        if (ptView.y < rect.top)
            return nItem;
    }
    return nCount;
}

void COXSHBListCtrl::SetInsertPosition(int nPosition)
{
    if (nPosition == m_nInsertPosition)
        return;
    // The old rectangle has to be taken before the position changes, since it is computed from
    // that member.
    const CRect rectOld = GetInsertMarkRect();
    m_nInsertPosition = nPosition;
    if (!::IsWindow(m_hWnd))
        return;
    if (!rectOld.IsRectEmpty())
        InvalidateRect(&rectOld);
    const CRect rectNew = GetInsertMarkRect();
    if (!rectNew.IsRectEmpty())
        InvalidateRect(&rectNew);
    // Paints at once, so the mark keeps up with the mouse instead of waiting until the message
    // queue is empty.
    UpdateWindow();
}

// Computes the mark from the insert position and the scroll offset, across the full client width.
// Unscrolled, with items at 2 to 40 and 46 to 84, position 1 puts the line at (40 + 46) / 2 = 43
// and the rectangle at 36 to 51; position 0 gives 2 to 13, and position 2 gives 74 to 85.
CRect COXSHBListCtrl::GetInsertMarkRect() const
{
    if (m_nInsertPosition < 0 || !::IsWindow(m_hWnd))
        return CRect();
    CRect rectClient;
    GetClientRect(&rectClient);
    const int nCount = GetItemCount();
    const auto rectOf = [this](int nItem) {
        const auto found = m_itemRects.find(nItem);
        return found != m_itemRects.end() ? found->second : CRect();
    };
    int nLine = 0;
    CRect rect(rectClient.left, 0, rectClient.right, 0);
    if (nCount == 0 || m_nInsertPosition == 0) {
        nLine = (nCount == 0 ? rectClient.top + kViewMargin : rectOf(0).top) - m_ptOrigin.y;
        rect.top = nLine;
        rect.bottom = nLine + kMarkEdgeArrowRows + 1;
    } else if (m_nInsertPosition >= nCount) {
        nLine = rectOf(nCount - 1).bottom - m_ptOrigin.y;
        rect.top = nLine - kMarkEdgeArrowRows;
        rect.bottom = nLine + 1;
    } else {
        nLine = (rectOf(m_nInsertPosition - 1).bottom + rectOf(m_nInsertPosition).top) / 2 -
                m_ptOrigin.y;
        rect.top = nLine - kMarkArrowRows;
        rect.bottom = nLine + kMarkArrowRows + 1;
    }
    return rect;
}

// Finds the line again from the rectangle, using the same three cases as GetInsertMarkRect. The
// two methods must change together, or the arrowheads would be drawn outside the area that
// SetInsertPosition invalidates.
void COXSHBListCtrl::DrawInsertMark(CDC* pDC)
{
    const CRect rect = GetInsertMarkRect();
    if (rect.IsRectEmpty())
        return;
    const COLORREF clrMark = ColorDistance(GetGroupBkColor(), RGB(0, 0, 0)) <= kCloseColorDistance
                                 ? RGB(255, 255, 255)
                                 : RGB(0, 0, 0);
    const int nCount = GetItemCount();
    // The line lies where the rectangle's rows above and below it meet.
    int nLine = rect.top + kMarkArrowRows;
    int nAbove = kMarkArrowRows;
    int nBelow = kMarkArrowRows;
    if (nCount == 0 || m_nInsertPosition == 0) {
        nLine = rect.top;
        nAbove = 0;
        nBelow = kMarkEdgeArrowRows;
    } else if (m_nInsertPosition >= nCount) {
        nLine = rect.bottom - 1;
        nAbove = kMarkEdgeArrowRows;
        nBelow = 0;
    }
    pDC->FillSolidRect(rect.left, nLine, rect.Width(), 1, clrMark);
    // Arrowheads narrow from the line's ends towards the rows away from it.
    for (int nRow = -nAbove; nRow <= nBelow; nRow++) {
        // Every two rows the arrowhead gets one pixel narrower. With 7 rows on each side it is 4
        // wide next to the line and 1 at the outermost row; at the first position, with 10 rows
        // below, it starts at 6.
        const int nDepth = (nRow < 0 ? nAbove + nRow : nBelow - nRow) / 2 + 1;
        pDC->FillSolidRect(rect.left, nLine + nRow, nDepth, 1, clrMark);
        pDC->FillSolidRect(rect.right - nDepth, nLine + nRow, nDepth, 1, clrMark);
    }
}
