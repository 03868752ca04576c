/*
 * Wraps the system list box: it copies item text through a buffer sized from the control's answer,
 * unpacks hit tests, and passes reflected owner-draw messages to virtual handlers that do nothing
 * until overridden.
 */
#include "framework/controls/ListBox.h"

#include "framework/controls/OwnerDrawReflect.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    rString.Empty();
    const int length = GetTextLen(nIndex);
    if (length == LB_ERR)
        return;
    const int copied =
        static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex),
                                     reinterpret_cast<LPARAM>(rString.GetBuffer(length))));
    // LB_ERR is -1, so a failed copy is turned into length 0 and leaves an empty string.
    rString.ReleaseBuffer(copied == LB_ERR ? 0 : copied);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    const auto result =
        static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    // The low word is the item index and the high word the outside flag: 0x00010004 means item 4
    // is nearest, but the point lies outside it.
    bOutside = HIWORD(result) != 0;
    return LOWORD(result);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Zero ranks the two items as equal, so a sorted owner-drawn list without strings needs an
    // override to get an order.
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Messages the helper handles stop here; the rest go on to the base class.
    if (AfxReflectOwnerDraw(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
