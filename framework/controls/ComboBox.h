// CComboBox: the system combo box control ("COMBOBOX"). An owner-drawn combo
// box gets its reflected owner-draw messages in the virtual DrawItem,
// MeasureItem, CompareItem and DeleteItem.
#pragma once

#include "framework/core/String.h"
#include "framework/windows/Wnd.h"

// The accessors are thin wrappers over CB_ messages and need a created window. Item indexes are
// zero-based, and CB_ERR (-1) reports a bad index or an empty selection.
class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    // With CBS_SORT the string lands at its sorted place, so use the returned index rather than
    // assuming the end. CB_ERRSPACE reports lack of memory.
    int AddString(LPCTSTR lpszString)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
    }
    // Index -1 appends. Unlike AddString, this doesn't sort, even in a CBS_SORT box.
    int InsertString(int nIndex, LPCTSTR lpszString)
    {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpszString)));
    }
    // Returns the number of items left, and the items after the deleted one move down by one
    // index.
    int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // The count excludes the terminating null, so a raw buffer needs one character more.
    int GetLBTextLen(int nIndex) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
    }
    // The item's text, or an empty text for an index out of range.
    void GetLBText(int nIndex, CString& rString) const;
    // An error comes back as CB_ERR converted to DWORD_PTR, which looks the same as a stored value
    // of -1.
    DWORD_PTR GetItemData(int nIndex) const
    {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex),
                                            static_cast<LPARAM>(dwItemData)));
    }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // Passing -1 clears the selection and returns CB_ERR even though nothing failed. The control
    // sends no CBN_SELCHANGE for a change made this way.
    int SetCurSel(int nSelect)
    {
        return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
    }
    // The search starts after nIndexStart and wraps round to the top; -1 searches from the first
    // item. Case is ignored, but the whole string must match.
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                            reinterpret_cast<LPARAM>(lpszFind)));
    }
    // Matches a prefix, unlike FindStringExact, and also selects the item found. On CB_ERR the
    // current selection is left as it was.
    int SelectString(int nStartAfter, LPCTSTR lpszString)
    {
        return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                            reinterpret_cast<LPARAM>(lpszString)));
    }
    void ShowDropDown(BOOL bShowIt = TRUE)
    {
        SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
    }
    BOOL GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }
    // Limits what the user can type into the edit field; text set by the program or picked from
    // the list isn't cut. Zero means the control's maximum.
    BOOL LimitText(int nMaxChars)
    {
        return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
    }
    // Both positions are packed into 16 bits each. An end of -1 selects to the end of the text,
    // and a start of -1 removes the selection.
    BOOL SetEditSel(int nStartChar, int nEndChar)
    {
        return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
    }
    // Index -1 asks for the height of the selection field instead of a list item.
    int GetItemHeight(int nIndex) const
    {
        return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
    }
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex),
                                            static_cast<LPARAM>(cyItemHeight)));
    }
    // Sets a minimum in pixels: the dropped list is never narrower than the combo box itself.
    int SetDroppedWidth(UINT nWidth)
    {
        return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth));
    }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
