/*
 * Fills the structures that list view messages expect and converts their replies into framework
 * types. The convenience overloads for columns, items and hit tests build a structure and pass it
 * to the raw overloads in the header. Item text is read by retrying with larger buffers, and
 * selected items are walked through a position that encodes an index. An owner-drawn list gets
 * WM_DRAWITEM through OnChildNotify, which calls the virtual DrawItem.
 */
#include "framework/controls/ListCtrl.h"

#include "framework/controls/Edit.h"
#include "framework/controls/HeaderCtrl.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem)
{
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 stands for "not given": the mask bit stays off, so the control ignores the member and
    // uses its own default. A width of 0 is a real value and is passed on.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    // The header is a child window that belongs to the list view, so callers must not destroy it.
    return static_cast<CHeaderCtrl*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

// The two shorter overloads end here. nMask decides which values the control reads, so the zeros
// they pass for state, image and data have no effect. The state mask matters when LVIF_STATE is
// set.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask,
                          int nImage, LPARAM lParam)
{
    LVITEMA item{};
    item.mask = nMask;
    item.iItem = nItem;
    // The cast serves a structure shared with read calls; inserting doesn't write to the text.
    // iSubItem stays 0, as insertion requires.
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control copies at most the buffer's size: grow until the text fits.
    CString text;
    // The sizes run 256, 1024, 4096 and so on up to 1048576, seven tries at most. Text that still
    // fills the last buffer is returned cut to that size.
    for (int size = 256; size <= 0x100000; size *= 4) {
        const int length = GetItemText(nItem, nSubItem, text.GetBuffer(size), size);
        text.ReleaseBuffer(length);
        // A full buffer may mean cut text: 255 characters at size 256 cause a retry at 1024, while
        // 254 prove that the text fitted.
        if (length < size - 1)
            break;
    }
    return text;
}

// Returns the characters copied, without the terminator. nLen counts the terminator, so at most
// nLen - 1 characters of text arrive.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEMA item{};
    // LVM_GETITEMTEXTA takes the item index in wParam and needs no mask; the structure carries the
    // sub-item and the buffer.
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(
        SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMA item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed read gives 0, which a caller can't tell from a stored 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item{};
    // Naming LVIF_PARAM alone keeps the item's text, image and state unchanged.
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

// Changes just the bits set in nMask: LVIS_SELECTED in the mask with a state of 0 deselects and
// leaves the focus alone. Index -1 applies the change to all items.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item{};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int nItem = GetNextItem(-1, LVNI_SELECTED);
    // Adding one keeps item 0 apart from the end: index 0 becomes position 1, and "none found"
    // (-1) becomes NULL.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(nItem + 1));
}

// Returns the current item and moves pos on to the next. With items 2 and 5 selected, pos starts
// at 3; the first call returns 2 and sets pos to 6, the second returns 5 and sets it to NULL.
// Check pos before each call, since NULL yields -1 and restarts the walk.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    const int nItem = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    // The next item is looked up before the current one is returned, so deleting the returned item
    // shifts the index already held in pos.
    const int nNext = GetNextItem(nItem, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(nNext + 1));
    return nItem;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The message reads the wanted part (an LVIR_ code) from left and then overwrites the
    // structure, so lpRect is both input and output and must not be null.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(
        SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& rect) const
{
    // On input left holds the LVIR_ area and top the sub-item index; on success the control
    // replaces them with coordinates.
    RECT raw{nArea, nSubItem, 0, 0};
    const BOOL bOk = static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(nItem),
                                                   reinterpret_cast<LPARAM>(&raw)));
    rect = raw;
    return bOk;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    const int nItem = HitTest(&info);
    // The flags tell which part was hit, or on which side the point missed; they are written even
    // when no item is found and the result is -1.
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return nItem;
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null pointer sends a null handle, which detaches the current list. The reply is the
    // previous image list. Without LVS_SHAREIMAGELISTS the control destroys its attached lists
    // when it is destroyed.
    const HIMAGELIST hNew = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), reinterpret_cast<LPARAM>(hNew))));
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    // The list view needs LVS_EDITLABELS and the focus for this to work. It destroys the edit
    // window when editing ends, so don't keep the pointer; index -1 cancels editing.
    return static_cast<CEdit*>(CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELA, static_cast<WPARAM>(nItem)))));
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL))));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    // The cast holds because the check above let just WM_DRAWITEM through, whose lParam points to
    // a DRAWITEMSTRUCT.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // TRUE is the reply that WM_DRAWITEM expects from a window that handled it.
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
