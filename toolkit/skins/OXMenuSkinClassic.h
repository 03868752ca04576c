// COXMenuSkinClassic: the system 3D look of the menu part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXMenuSkin.h"

class COXMenuSkinClassic : public COXMenuSkin
{
public:
    COXMenuSkinClassic();

    void DrawBackground(CDC* pDC, UINT nState, COXImageInfo* pImageInfo, const CRect& rectItem,
                        const CRect& rectImage, COXBitmapMenu* pMenu) override;
    void DrawButtonFrame(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                         const CRect& rectImageFrame, COXBitmapMenu* pMenu) override;
    void DrawImage(CDC* pDC, UINT nState, COXImageInfo* pImageInfo, const CRect& rectImage,
                   COXBitmapMenu* pMenu) override;
    void DrawText(CDC* pDC, UINT nState, const CString& strText, const CRect& rectText,
                  const CRect& rectShortcut, COXBitmapMenu* pMenu) override;
    void DrawSeparator(CDC* pDC, const CRect& rectItem, COXBitmapMenu* pMenu) override;
    void DrawCustomizeFrame(CDC* pDC, const CRect& rect, COXBitmapMenu* pMenu) override;
    void DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bBefore, COXBitmapMenu* pMenu) override;
    void DrawSubmenuItem(CDC* pDC, UINT nState, const CRect& rectItem, const CRect& rectArrow,
                         const CString& strText, COXBitmapMenu* pMenu) override;
    void DrawExpansionItem(CDC* pDC, const CRect& rect, UINT nState, COXBitmapMenu* pMenu) override;
    void CalcItemRects(COXItemInfo* pItemInfo, COXImageInfo* pImageInfo, const CRect& rectItem,
                       CRect& rectImageFrame, CRect& rectImage, CRect& rectText,
                       CRect& rectShortcut, COXBitmapMenu* pMenu) override;

private:
    // The colour of an item's label, glyph and arrow for its state.
    static COLORREF TextColor(UINT nState);
};
