/*
 * Creates the tree control and implements its item calls. Most of them fill a TVITEMA whose mask
 * names the members in use, then go through the shared GetItem, SetItem or InsertItem. Items are
 * known by HTREEITEM handles, which stop being valid once the item is deleted. Text, data, state
 * and images are held by the control, not by this class.
 */
#include "framework/controls/TreeCtrl.h"

#include "framework/controls/Edit.h"

#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// The largest buffer GetItemText tries; longer text comes back cut to 65535 characters.
constexpr int kLongestItemText = 0x10000;

} // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    // Only text is named in the mask, so the image members are ignored.
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    // Each flag makes the control read one member; without its flag an image index would be
    // ignored.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    return InsertItem(&insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // The control copies at most the buffer's size: grow until the text fits.
    for (int size = 256;; size *= 4) {
        std::vector<char> buffer(static_cast<size_t>(size), '\0');
        TVITEMA item{};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        // A failed query ends the loop with an empty text, which a caller cannot tell from an item
        // without text.
        if (!GetItem(&item) || item.pszText == nullptr)
            return CString();
        const CString text(item.pszText);
        // A text that fills the buffer may have been cut, so it is read again. For 300 characters,
        // the 256 buffer yields 255, which is not below 255; the 1024 buffer yields 300 and is
        // accepted. The sizes run 256, 1024, 4096, 16384 and 65536, and the last one is accepted
        // in any case.
        if (text.GetLength() < size - 1 || size >= kLongestItemText)
            return text;
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEMA item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    // A result of 0 means either a failed query or stored data of 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    // Masked again so that no state bits other than those asked for reach the caller.
    return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem),
                                         static_cast<LPARAM>(nStateMask))) &
           nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEMA item{};
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    // Only bits in the mask change: nState 0 with TVIS_BOLD in the mask clears bold and leaves the
    // expanded and selected states alone.
    item.stateMask = nStateMask;
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    const BOOL bOk = GetItem(&item);
    // On failure the caller's variables keep their old values.
    if (bOk) {
        nImage = item.iImage;
        nSelectedImage = item.iSelectedImage;
    }
    return bOk;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMA item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMA item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    // Reads the item's child flag; it does not walk the children.
    return GetItem(&item) && item.cChildren != 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    // The message takes the item's handle in the rectangle it fills.
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    // With bTextOnly the rectangle covers just the label, otherwise the whole line. FALSE means
    // the item is not visible, as under a collapsed parent; lpRect then holds no usable rectangle,
    // since the handle was written over it.
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly),
                                         reinterpret_cast<LPARAM>(lpRect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info{};
    // The point is in the tree's client coordinates.
    info.pt = pt;
    HTREEITEM hItem = HitTest(&info);
    // The flags tell which part was hit, such as icon, label or button, or on which side the point
    // lies outside.
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return hItem;
}

CImageList* CTreeCtrl::GetImageList(UINT nImageList) const
{
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, nImageList)));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null pImageList sends a null handle, which removes the current list. The result wraps the
    // previous list.
    const HIMAGELIST hNew = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), reinterpret_cast<LPARAM>(hNew))));
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    // The tree must have the focus before this message. The control destroys the edit window when
    // editing ends, so the pointer is not to be kept beyond that.
    return static_cast<CEdit*>(CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(hItem)))));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL))));
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    auto hImageList = reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(hItem)));
    // Checked before the allocation, so a failure leaves no empty wrapper behind.
    if (hImageList == nullptr)
        return nullptr;
    // The control creates a new image list for each call and leaves it to the application. The
    // wrapper is allocated here, and the caller has to delete it after the drag.
    auto* pImageList = new CImageList;
    pImageList->Attach(hImageList);
    return pImageList;
}
