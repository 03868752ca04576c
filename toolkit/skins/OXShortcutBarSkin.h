// COXShortcutBarSkin: default colours, item frames and fills of the shortcut
// bar and its group lists.
#pragma once

#include "framework/Framework.h"

class COXShortcutBarSkin
{
public:
    virtual ~COXShortcutBarSkin() = default;
    COXShortcutBarSkin(const COXShortcutBarSkin&) = delete;
    COXShortcutBarSkin& operator=(const COXShortcutBarSkin&) = delete;

    // The default background of a group (and of the bar with no group
    // expanded).
    virtual COLORREF GetBackgroundColor(CWnd* /*pWnd*/) { return ::GetSysColor(COLOR_BTNSHADOW); }
    // The default colour of a group's item text.
    virtual COLORREF GetTextColor(CWnd* /*pWnd*/) { return ::GetSysColor(COLOR_CAPTIONTEXT); }
    // The frame of a group list's hot item (bHot) or of its pressed or
    // kept-selected item (bPressed); pWnd is the list. Nothing with neither flag.
    virtual void DrawItemBorder(CDC* /*pDC*/, const CRect& /*rect*/, BOOL /*bHot*/,
                                BOOL /*bPressed*/, CWnd* /*pWnd*/)
    {
    }
    // The fill behind items and around headers; pWnd is the bar, or a group
    // list that draws each item into an off-screen bitmap of the item's size.
    virtual void FillItemBackground(CDC* /*pDC*/, const CRect& /*rect*/, CWnd* /*pWnd*/) {}
    // Two further slots that no control calls; empty in every part.
    virtual void ReservedOperation1() {}
    virtual void ReservedOperation2() {}

    // TRUE when the window is a shortcut bar's group list. The skins know the
    // list by its run-time class name, so this library does not depend on the
    // shortcut-bar library.
    static BOOL IsGroupList(CWnd* pWnd);
    // The group background of a live group list (its answer to
    // LVM_GETBKCOLOR); any other window gets the part's own background.
    COLORREF GetGroupBkColor(CWnd* pWnd);

protected:
    COXShortcutBarSkin() = default;

    // Fills the rectangle with the part's background colour, moved to the
    // origin for a group list's off-screen item bitmap.
    void FillWithBackgroundColor(CDC* pDC, const CRect& rect, CWnd* pWnd);
};
