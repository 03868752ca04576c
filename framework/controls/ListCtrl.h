// CListCtrl: the common-controls list view ("SysListView32") seen as a
// control: columns, items and sub-items, selection, hit tests and scrolling.
// Owner-drawn lists get their WM_DRAWITEM reflected to the virtual DrawItem.
#pragma once

#include "framework/core/String.h"
#include "framework/gdi/ImageList.h"
#include "framework/gdi/Rect.h"
#include "framework/windows/Wnd.h"

#include <commctrl.h>

class CEdit;
class CHeaderCtrl;

// Item and column indexes are zero-based, and inserting, deleting or sorting can shift them, so
// keep item data rather than an index to recognise an item. Text goes through the ANSI messages
// and structures.
class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD GetExtendedStyle() const
    {
        return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
    }
    // The zero in wParam means no mask, so the new value replaces all extended styles. To add one,
    // combine it with GetExtendedStyle() first. Returns the previous styles.
    DWORD SetExtendedStyle(DWORD dwNewStyle)
    {
        return static_cast<DWORD>(
            SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
    }

    // Columns.
    int InsertColumn(int nCol, const LVCOLUMNA* pColumn)
    {
        // Returns the new column's index, or -1 on failure.
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol),
                                            reinterpret_cast<LPARAM>(pColumn)));
    }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT,
                     int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol)
    {
        return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)));
    }
    int GetColumnWidth(int nCol) const
    {
        return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
    }
    // The width is in pixels, or LVSCW_AUTOSIZE to fit the items, or LVSCW_AUTOSIZE_USEHEADER to
    // fit the heading too in report view.
    BOOL SetColumnWidth(int nCol, int cx)
    {
        return static_cast<BOOL>(
            SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
    }
    CHeaderCtrl* GetHeaderCtrl() const;

    // Items.
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // iSubItem must be 0, because sub-items are filled in later through SetItem or SetItemText. In
    // a sorted list the returned index can differ from the one asked for.
    int InsertItem(const LVITEMA* pItem)
    {
        return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
    }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask,
                   int nImage, LPARAM lParam);
    // Later items move down by one index, so delete several from the highest index to the lowest.
    BOOL DeleteItem(int nItem)
    {
        return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    // The caller sets mask, iItem and iSubItem first, and for text also pszText and cchTextMax.
    // Afterwards read the text through pszText, since the control may have changed that pointer.
    BOOL GetItem(LVITEMA* pItem) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
    }
    // Writes the members named in the mask. For a sub-item the control accepts text and image, not
    // item data.
    BOOL SetItem(const LVITEMA* pItem)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
    }
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    // Returns just the bits asked for in nMask, so a mask of LVIS_SELECTED gives nonzero exactly
    // when the item is selected.
    UINT GetItemState(int nItem, UINT nMask) const
    {
        return static_cast<UINT>(
            SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
    }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // For an LVS_OWNERDATA list this sets the number of items; for an ordinary list it reserves
    // memory and adds none.
    BOOL SetItemCount(int nItems)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems)));
    }

    // Selection and searching.
    int GetNextItem(int nItem, int nFlags) const
    {
        // The search leaves out nItem itself, so -1 finds the first match. The result is -1 when
        // nothing matches the flags.
        return static_cast<int>(
            SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // Walks the selected items: the position is the item's index plus one, so
    // NULL ends the walk.
    POSITION GetFirstSelectedItemPosition() const;
    // pos must come from GetFirstSelectedItemPosition or an earlier call and must not be NULL.
    int GetNextSelectedItem(POSITION& pos) const;
    int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
    // Moves the anchor from which a multiple selection extends, without selecting anything.
    // Returns the previous mark.
    int SetSelectionMark(int iIndex)
    {
        return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(iIndex)));
    }
    // The search starts after nStart, so -1 covers the list from its first item. Unless LVFI_WRAP
    // is set, it stops at the end and returns -1.
    int FindItem(LVFINDINFOA* pFindInfo, int nStart = -1) const
    {
        return static_cast<int>(SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(nStart),
                                            reinterpret_cast<LPARAM>(pFindInfo)));
    }
    int GetHotItem() const { return static_cast<int>(SendMessage(LVM_GETHOTITEM)); }
    // Returns the previous hot item; -1 means there is none.
    int SetHotItem(int iIndex)
    {
        return static_cast<int>(SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(iIndex)));
    }

    // Geometry, hit tests and scrolling.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    // Sub-item 0 with LVIR_BOUNDS covers the whole row, not just the first column.
    BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& rect) const;
    // Gives the upper-left corner of the item in view coordinates.
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETITEMPOSITION, static_cast<WPARAM>(nItem),
                                             reinterpret_cast<LPARAM>(lpPoint)));
    }
    BOOL GetViewRect(LPRECT lpRect) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(lpRect)));
    }
    // The caller sets pt in client coordinates; the control fills in the flags and the item.
    // Outside report view, or off the first column, the hit depends on the extended row-select
    // style.
    int HitTest(LVHITTESTINFO* pHitTestInfo) const
    {
        return static_cast<int>(
            SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    // With bPartialOK TRUE an item that is partly visible is not scrolled any further.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK)
    {
        return static_cast<BOOL>(
            SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), MAKELPARAM(bPartialOK, 0)));
    }
    // In icon and small icon view the control returns 0, so the value is of use in list and report
    // view.
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    // Counts fully visible items in list and report view; in the icon views it is the total number
    // of items.
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    // The amounts are relative to the current position. In report view the vertical amount is in
    // pixels but moves by whole lines.
    BOOL Scroll(CSize size)
    {
        return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
    }
    // Marks the range, both ends included, for repainting; the painting itself waits for the next
    // WM_PAINT.
    BOOL RedrawItems(int nFirst, int nLast)
    {
        return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
    }
    BOOL Arrange(UINT nCode) { return static_cast<BOOL>(SendMessage(LVM_ARRANGE, nCode)); }
    // Measures the bare text in the list's current font. A column that is to show it uncut needs
    // extra width for padding.
    int GetStringWidth(LPCTSTR lpsz) const
    {
        return static_cast<int>(
            SendMessage(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(lpsz)));
    }

    // Look.
    CImageList* GetImageList(int nImageList) const;
    // Returns the list that was attached before, which the caller must deal with if it is no
    // longer wanted.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
    // CLR_NONE is also accepted and leaves the background unpainted.
    BOOL SetBkColor(COLORREF cr)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr)));
    }
    BOOL SetTextColor(COLORREF cr)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr)));
    }
    BOOL SetTextBkColor(COLORREF cr)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr)));
    }

    // In-place label editing and sorting.
    CEdit* EditLabel(int nItem);
    // Valid while a label is being edited; the control has no edit window at other times.
    CEdit* GetEditControl() const;
    // pfnCompare gets the lParam values of two items, not their indexes, plus dwData unchanged.
    // Give each item distinct data through SetItemData first, and don't call back into the list
    // from the comparison.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
    {
        return static_cast<BOOL>(
            SendMessage(LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
    }

    // Owner drawing (LVS_OWNERDRAWFIXED): called for every reflected WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    // Takes WM_DRAWITEM alone and leaves other messages to CWnd.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
