// COXMenuSkin: the part that draws the items of the owner-drawn popup menus,
// supplies their metrics and paints the skinned popup-menu windows.
//
// The bitmap menu, its item records and the button frame window live in the
// menus library above this one. The part reads what it needs of them through
// COXMenuSkinHost (OXMenuSkinHost.h), which that library installs, and
// through COXMenuButtonFrameHost, which the button frame window implements.
#pragma once

#include "framework/Framework.h"

class COXBitmapMenu;
class COXImageInfo;
class COXItemInfo;

// State bits the bitmap menu adds to the DRAWITEMSTRUCT state (ODS_SELECTED,
// ODS_DISABLED, ODS_CHECKED) for the personalized menus: the item is rarely
// used and shows only because the menu is expanded; the item before it, or
// after it, is a normally shown one.
constexpr UINT OXODS_HIDDEN = 0x1000;
constexpr UINT OXODS_HIDDENFIRST = 0x2000;
constexpr UINT OXODS_HIDDENLAST = 0x4000;

// Sides of the button frame window that face the popup (the popup opens
// below, to the right, to the left or above the menu-bar button).
constexpr UINT OX_POPUP_BELOW = 0x0001;
constexpr UINT OX_POPUP_RIGHT = 0x0002;
constexpr UINT OX_POPUP_LEFT = 0x0004;
constexpr UINT OX_POPUP_ABOVE = 0x0008;

// What the part reads of the button frame window that the menu bar lays over
// its pressed button while the button's popup is open. That window
// (COXBitmapMenuPopupWnd) implements it; the part reaches it from the window
// with dynamic_cast.
class COXMenuButtonFrameHost
{
public:
    virtual ~COXMenuButtonFrameHost() = default;

    // The menu bar whose button is framed, and the button's index on it.
    virtual CToolBar* GetFramedBar() const = 0;
    virtual int GetFramedButton() const = 0;
    // One OX_POPUP_* flag: the side on which the popup opens; 0 for none.
    virtual UINT GetPopupSide() const = 0;

protected:
    COXMenuButtonFrameHost() = default;
};

class COXMenuSkin
{
public:
    // Number of signed integers in the block GetDimensionConstants returns.
    static constexpr int kDimensionCount = 10;
    // Positions in the metrics block.
    enum Dimension
    {
        kImageGapLeft = 0,    // gap left of the image column
        kImageBandExtra,      // width of the image band right of the column
        kImageGapRight,       // gap between the image column and the text
        kShortcutGapLeft,     // gap between text and shortcut (with shortcuts)
        kShortcutGapRight,    // gap right of the shortcut
        kTextHeightExtra,     // height added to the text height
        kImageHeightExtra,    // height added to the image height (besides 2)
        kSeparatorHeight,     // height of a separator item
        kMinImageColumn,      // smallest width of the image column
        kMenuBarButtonMargin, // margin added to each menu-bar button's text
    };

    virtual ~COXMenuSkin() = default;
    COXMenuSkin(const COXMenuSkin&) = delete;
    COXMenuSkin& operator=(const COXMenuSkin&) = delete;

    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws.
    virtual void DrawBackground(CDC* /*pDC*/, UINT /*nState*/, COXImageInfo* /*pImageInfo*/,
                                const CRect& /*rectItem*/, const CRect& /*rectImage*/,
                                COXBitmapMenu* /*pMenu*/)
    {
    }
    virtual void DrawButtonFrame(CDC* /*pDC*/, UINT /*nState*/, COXImageInfo* /*pImageInfo*/,
                                 const CRect& /*rectImageFrame*/, COXBitmapMenu* /*pMenu*/)
    {
    }
    virtual void DrawImage(CDC* /*pDC*/, UINT /*nState*/, COXImageInfo* /*pImageInfo*/,
                           const CRect& /*rectImage*/, COXBitmapMenu* /*pMenu*/)
    {
    }
    virtual void DrawText(CDC* /*pDC*/, UINT /*nState*/, const CString& /*strText*/,
                          const CRect& /*rectText*/, const CRect& /*rectShortcut*/,
                          COXBitmapMenu* /*pMenu*/)
    {
    }
    virtual void DrawSeparator(CDC* /*pDC*/, const CRect& /*rectItem*/, COXBitmapMenu* /*pMenu*/) {}
    virtual void DrawCustomizeFrame(CDC* /*pDC*/, const CRect& /*rect*/, COXBitmapMenu* /*pMenu*/)
    {
    }
    virtual void DrawInsertMark(CDC* /*pDC*/, const CRect& /*rect*/, BOOL /*bBefore*/,
                                COXBitmapMenu* /*pMenu*/)
    {
    }
    virtual void DrawSubmenuItem(CDC* /*pDC*/, UINT /*nState*/, const CRect& /*rectItem*/,
                                 const CRect& /*rectArrow*/, const CString& /*strText*/,
                                 COXBitmapMenu* /*pMenu*/)
    {
    }
    virtual void DrawExpansionItem(CDC* /*pDC*/, const CRect& /*rect*/, UINT /*nState*/,
                                   COXBitmapMenu* /*pMenu*/)
    {
    }
    // The metrics block of kDimensionCount integers; valid while the part lives.
    virtual const int* GetDimensionConstants() { return m_anDimensions; }
    // Window procedure of the skinned popup-menu class; by default every
    // message goes to the previous procedure.
    virtual LRESULT MenuWindowProc(WNDPROC pfnPrevious, HWND hWnd, UINT nMsg, WPARAM wParam,
                                   LPARAM lParam)
    {
        return ::CallWindowProcA(pfnPrevious, hWnd, nMsg, wParam, lParam);
    }
    virtual void DrawPopupNonClient(CWnd* /*pPopupWnd*/) {}
    // WM_PAINT of the button frame window (a COXBitmapMenuPopupWnd, passed as
    // the window it is, so that this library needs no menus class).
    virtual void OnPaintPopupWnd(CWnd* /*pButtonFrameWnd*/) {}
    virtual void MeasureExpansionItem(UINT* /*pnHeight*/, COXBitmapMenu* /*pMenu*/) {}
    virtual void CalcItemRects(COXItemInfo* /*pItemInfo*/, COXImageInfo* /*pImageInfo*/,
                               const CRect& /*rectItem*/, CRect& /*rectImageFrame*/,
                               CRect& /*rectImage*/, CRect& /*rectText*/, CRect& /*rectShortcut*/,
                               COXBitmapMenu* /*pMenu*/)
    {
    }

    int GetDimension(Dimension nDimension) const { return m_anDimensions[nDimension]; }

protected:
    COXMenuSkin() = default;

    // The part's metrics; each part sets its own values in its constructor.
    int m_anDimensions[kDimensionCount] = {};
};
