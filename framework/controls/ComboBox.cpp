/*
 * Wraps the system combo box: it copies item text into strings sized from the control's own
 * answer, and passes reflected owner-draw messages to virtual handlers that do nothing until
 * overridden.
 */
#include "framework/controls/ComboBox.h"

#include "framework/controls/OwnerDrawReflect.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString.Empty();
    // Asking for the length first sizes the buffer and also detects a bad index before anything is
    // copied.
    const int length = GetLBTextLen(nIndex);
    if (length == CB_ERR)
        return;
    const int copied =
        static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                                     reinterpret_cast<LPARAM>(rString.GetBuffer(length))));
    // CB_ERR is -1, so a failed copy is turned into length 0 and leaves an empty string.
    rString.ReleaseBuffer(copied == CB_ERR ? 0 : copied);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Zero ranks the two items as equal, so a sorted owner-drawn box without strings gets no
    // useful order unless this is overridden.
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (AfxReflectOwnerDraw(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
