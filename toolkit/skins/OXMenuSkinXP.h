// COXMenuSkinXP: the flat "Office XP" look of the menu part; it asks its
// skin for every colour. It also paints the skinned popup-menu windows: a
// flat border, the image band, a 4-pixel drop shadow and the opening toward
// the menu-bar button that dropped the menu.
#pragma once

#include "toolkit/skins/OXMenuSkin.h"

struct COXMenuColumns;
class COXMenuSkinHost;
class COXSkinXP;

class COXMenuSkinXP : public COXMenuSkin
{
public:
    explicit COXMenuSkinXP(COXSkinXP* pSkin);
    ~COXMenuSkinXP() override;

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
    LRESULT MenuWindowProc(WNDPROC pfnPrevious, HWND hWnd, UINT nMsg, WPARAM wParam,
                           LPARAM lParam) override;
    void DrawPopupNonClient(CWnd* pPopupWnd) override;
    void OnPaintPopupWnd(CWnd* pButtonFrameWnd) override;
    void MeasureExpansionItem(UINT* pnHeight, COXBitmapMenu* pMenu) override;
    void CalcItemRects(COXItemInfo* pItemInfo, COXImageInfo* pImageInfo, const CRect& rectItem,
                       CRect& rectImageFrame, CRect& rectImage, CRect& rectText,
                       CRect& rectShortcut, COXBitmapMenu* pMenu) override;

    // The band behind the image column of a popup window.
    virtual void FillImageBand(CDC* pDC, const CRect& rect);
    // The border segment where the popup touches the menu-bar button.
    virtual void DrawPopupGap(CDC* pDC, const CRect& rect);
    // The part of the popup's shadow strips that lies over the menu-bar button.
    virtual void FillShadowGap(CDC* pDC, const CRect& rect);

    // The last position of a popup-menu window seen in WM_WINDOWPOSCHANGING;
    // FALSE when none was seen.
    BOOL GetPopupPosition(HWND hPopup, CPoint& point) const;

protected:
    // The image band's right edge in a popup item (items start at x = 0).
    int ImageBandRight(const CRect& rectItem, COXBitmapMenu* pMenu) const;
    // The separator line's left edge: where the text column starts.
    int SeparatorLeft(const CRect& rectItem, COXBitmapMenu* pMenu) const;
    // The item's image, with the toolbar part's shadow under a hot image.
    void DrawItemImage(CDC* pDC, UINT nState, COXImageInfo* pImageInfo, const CRect& rectImage,
                       BOOL bHotShadow);
    // The three sides of the button frame window that do not face the popup.
    void DrawButtonFrameLines(CDC* pDC, const CRect& rect, UINT nPopupSide, COLORREF clrLine);
    // What a look paints of the framed button before its lines and shadow.
    using FillButtonFace = void (*)(COXMenuSkinXP* pPart, CDC* pDC, CWnd* pButtonFrameWnd);
    // The button frame window: the face (when given), the three lines in
    // clrLine, then the shadow on the sides that do not face the popup.
    void PaintButtonFrameWnd(CWnd* pButtonFrameWnd, COLORREF clrLine, FillButtonFace pfnFillFace);
    // The menu-bar button's rectangle in the button frame window's client
    // coordinates; empty when the window frames no toolbar button.
    static CRect FramedButtonRect(CWnd* pButtonFrameWnd);

    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;

private:
    // The skinned handling of one message of a popup window; FALSE leaves the
    // message (also) to the previous procedure.
    BOOL OnPopupMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, COXBitmapMenu* pMenu,
                        LRESULT& lResult);
    // Frame, image band, border, shadow and button opening of a popup window,
    // drawn into a context whose origin is the window's top-left corner.
    void PaintPopupFrame(CDC* pDC, HWND hWnd, COXBitmapMenu* pMenu);
    void PaintShadow(CDC* pDC, HWND hWnd, const CRect& rectScreen, COXBitmapMenu* pMenu);
    void PaintShadowGap(CDC* pDC, const CRect& rectScreen, const CRect& rectExclude);
    void PaintButtonOpening(CDC* pDC, const CRect& rectScreen, const CRect& rectExclude);
    // The popup window's rectangle on the screen, at its remembered position.
    CRect PopupScreenRect(HWND hWnd) const;
    void OnNcPaintPopup(HWND hWnd, HRGN hUpdate, COXBitmapMenu* pMenu);
    void OnPrintPopup(HWND hWnd, HDC hTargetDC, COXBitmapMenu* pMenu);

    CMap<HWND, HWND, CPoint, CPoint> m_mapPopupPos;
};
