// COXMenuSkin: the part that draws the items of the owner-drawn popup menus,
// supplies their metrics and paints the skinned popup-menu windows.
#pragma once

#include "framework/Framework.h"

class COXBitmapMenu;
class COXBitmapMenuPopupWnd;
class COXImageInfo;
class COXItemInfo;

class COXMenuSkin
{
public:
    // Number of signed integers in the block GetDimensionConstants returns.
    static constexpr int kDimensionCount = 10;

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
    virtual void OnPaintPopupWnd(COXBitmapMenuPopupWnd* /*pPopupWnd*/) {}
    virtual void MeasureExpansionItem(UINT* /*pnHeight*/, COXBitmapMenu* /*pMenu*/) {}
    virtual void CalcItemRects(COXItemInfo* /*pItemInfo*/, COXImageInfo* /*pImageInfo*/,
                               const CRect& /*rectItem*/, CRect& /*rectImageFrame*/,
                               CRect& /*rectImage*/, CRect& /*rectText*/, CRect& /*rectShortcut*/,
                               COXBitmapMenu* /*pMenu*/)
    {
    }

protected:
    COXMenuSkin() = default;

    // The part's metrics; each part sets its own values in its constructor.
    int m_anDimensions[kDimensionCount] = {};
};
