/*
 * Creates the tab control and implements the calls that need a filled TCITEMA, unpacked sizes or
 * image list wrappers. The text calls go through the TCITEMA versions of InsertItem and GetItem.
 */
#include "framework/controls/TabCtrl.h"

#include <vector>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

// Counts the terminating null, so GetItemText returns at most 1023 characters when the buffer is
// used.
constexpr int kLongestTabText = 1024;

} // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROLA, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(nItem, &item);
}

CString CTabCtrl::GetItemText(int nItem) const
{
    std::vector<char> buffer(kLongestTabText, '\0');
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer.data();
    item.cchTextMax = kLongestTabText;
    // The control may point pszText at its own text instead of filling the buffer, so the result
    // is read through item and not from buffer.
    if (!GetItem(nItem, &item) || item.pszText == nullptr)
        return CString();
    return CString(item.pszText);
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // The old size comes back packed, width in the low word and height in the high word.
    const auto previous =
        static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    return CSize(LOWORD(previous), HIWORD(previous));
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    const HIMAGELIST hNew = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hNew))));
}
