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

    virtual COLORREF GetBackgroundColor(CWnd* /*pWnd*/) { return ::GetSysColor(COLOR_BTNSHADOW); }
    virtual COLORREF GetTextColor(CWnd* /*pWnd*/) { return ::GetSysColor(COLOR_CAPTIONTEXT); }
    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws.
    virtual void DrawItemBorder(CDC* /*pDC*/, const CRect& /*rect*/, BOOL /*bHot*/,
                                BOOL /*bPressed*/, CWnd* /*pWnd*/)
    {
    }
    virtual void FillItemBackground(CDC* /*pDC*/, const CRect& /*rect*/, CWnd* /*pWnd*/) {}
    // Two further slots that no control calls; empty in every part.
    virtual void ReservedOperation1() {}
    virtual void ReservedOperation2() {}

protected:
    COXShortcutBarSkin() = default;
};
