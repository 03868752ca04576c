// CTabCtrl: the common-controls tab control ("SysTabControl32").
#pragma once

#include "framework/core/String.h"
#include "framework/gdi/ImageList.h"
#include "framework/gdi/Point.h"
#include "framework/gdi/Size.h"
#include "framework/windows/Wnd.h"

#include <commctrl.h>

// Wraps a tab control in calls that send it TCM_ messages. The control holds the tabs, selection
// and focus; tabs are addressed by zero-based index, so inserting or deleting one shifts the
// indexes after it. The text calls build a TCITEMA and pass it to the structure versions.
class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    // Returns the new tab's index, or -1 on failure. The mask in the structure decides which
    // members are used.
    LONG InsertItem(int nItem, TCITEMA* pTabCtrlItem)
    {
        return static_cast<LONG>(SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(nItem),
                                             reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage = -1);
    BOOL DeleteItem(int nItem)
    {
        return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem)));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    // The caller sets the mask beforehand and, for text, also a buffer and its size.
    BOOL GetItem(int nItem, TCITEMA* pTabCtrlItem) const
    {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMA, static_cast<WPARAM>(nItem),
                                             reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    BOOL SetItem(int nItem, TCITEMA* pTabCtrlItem)
    {
        return static_cast<BOOL>(SendMessage(TCM_SETITEMA, static_cast<WPARAM>(nItem),
                                             reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    // The tab's text, or an empty text for an index out of range.
    CString GetItemText(int nItem) const;
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Returns the previously selected index, or -1. The control sends no TCN_SELCHANGING or
    // TCN_SELCHANGE for this message, so the caller has to switch pages itself.
    int SetCurSel(int nItem)
    {
        return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem)));
    }
    int GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
    // Without the TCS_BUTTONS style this also selects the tab and, unlike SetCurSel, sends the
    // selection notifications.
    void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const
    {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem),
                                             reinterpret_cast<LPARAM>(lpRect)));
    }
    // The caller fills in pt in client coordinates; the control writes flags and returns the tab's
    // index, or -1 when no tab is there.
    int HitTest(TCHITTESTINFO* pHitTestInfo) const
    {
        return static_cast<int>(
            SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    // bLarger TRUE: the window rectangle for a display area; FALSE: the
    // display area of a window rectangle.
    void AdjustRect(BOOL bLarger, LPRECT lpRect)
    {
        // The rectangle is converted in place, so a caller that still needs the original has to
        // copy it first.
        SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
    }
    // Returns the previous size.
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    // Returns the previous minimum width; passing -1 restores the default.
    int SetMinTabWidth(int cx) { return static_cast<int>(SendMessage(TCM_SETMINTABWIDTH, 0, cx)); }
    int GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE)
    {
        // The on or off state is read from the low word of LPARAM.
        return static_cast<BOOL>(
            SendMessage(TCM_HIGHLIGHTITEM, static_cast<WPARAM>(idItem), MAKELPARAM(fHighlight, 0)));
    }
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
};
