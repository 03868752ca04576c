// COXToolbarSkinXP: the flat "Office XP" look of the toolbar part; it asks its
// skin for every colour. It paints a bar's whole client area itself, off
// screen, from the bar's custom-draw notification.
#pragma once

#include "toolkit/skins/OXToolbarSkin.h"

class COXSkinXP;

class COXToolbarSkinXP : public COXToolbarSkin
{
public:
    explicit COXToolbarSkinXP(COXSkinXP* pSkin);

    void DrawGripper(CDC* pDC, const CRect& rectGripper, CToolBar* pBar) override;
    void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CToolBar* pBar) override;
    void DrawSeparator(CDC* pDC, const CRect& rectSeparator, CToolBar* pBar) override;
    void DrawCustomizeFrame(CDC* pDC, const CRect& rectButton, CToolBar* pBar) override;
    void OnCustomDraw(NMHDR*& pNotify, LRESULT*& pResult, CToolBar* pBar) override;
    void OnPaintHostedControl(CWnd* pHostedControl) override;
    void DrawHostedControl(CDC* pDC, CWnd* pHostedControl) override;
    void DrawHostedControlFrame(CWnd* pHostedControl) override;
    void DrawMDIButtons(CDC* pDC, CToolBar* pMenuBar) override;
    // The custom draw paints the whole client area, so nothing is erased.
    BOOL CanEraseBackground() override { return FALSE; }

    // The bar's client area behind the buttons.
    virtual void FillBarBackground(CDC* pDC, CToolBar* pBar);
    // One button in the look of its state; its face only with bDrawBackground.
    virtual void DrawButton(CDC* pDC, const TBBUTTON& button, const CRect& rectButton,
                            CToolBar* pBar, BOOL bDrawBackground);
    // The face of a button that shows the bar behind it.
    virtual void FillButtonBackground(CDC* pDC, const CRect& rect);

protected:
    // The colours a button look names; each skin resolves them.
    enum class LookColor
    {
        None,
        HotBorder,
        HotBackground,
        CheckedBackground,
        PressedBackground,
        HotGradientLight,
        HotGradientDark,
        CheckedGradientLight,
        CheckedGradientDark,
        PressedGradientLight,
        PressedGradientDark,
        ButtonText,
        HighlightText,
        GrayText,
        DisabledText,
    };
    enum class Face
    {
        None,
        // FillButtonBackground over the button.
        BarBackground,
        // FillButtonBackground over the button less its top and bottom line.
        BarBackgroundInset,
        // A border around a fill from one colour to another.
        Frame,
    };
    // The states a button is drawn in, the first that applies deciding.
    enum class ButtonCase
    {
        DroppedDown,
        PressedHot,
        CheckedHot,
        Checked,
        Hot,
        Pressed,
        Disabled,
        Normal,
    };
    struct ButtonLook
    {
        Face face;
        LookColor border;
        LookColor fillStart;
        LookColor fillEnd;
        bool bShadow;
        bool bHotImage;
        bool bDisabledImage;
        LookColor text;
    };
    // What the drawing of one button needs to know of it and of its bar.
    struct ButtonContext
    {
        CDC* pDC;
        const TBBUTTON& button;
        CRect rect;
        CToolBar* pBar;
        int nIndex;
        CString strText;
        DWORD dwCtrlStyle;
        DWORD dwExStyle;
    };
    // How a combo box hosted on a bar looks.
    enum class HostedFace
    {
        Normal,
        Hot,
        Dropped,
    };

    virtual const ButtonLook& GetButtonLook(ButtonCase nCase) const;
    virtual COLORREF GetLookColor(LookColor color) const;
    // Fills a button's face: flat in the start colour here.
    virtual void FillButtonFace(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrEnd);
    // The hosted-control painting's ring colour and drop-button face.
    virtual COLORREF GetHostedRingColor() const;
    virtual void FillHostedButton(CDC* pDC, const CRect& rect, HostedFace face);

    ButtonContext MakeContext(CDC* pDC, const TBBUTTON& button, const CRect& rect,
                              CToolBar* pBar) const;
    ButtonCase ClassifyButton(const ButtonContext& context) const;
    void DrawButtonFrame(const ButtonContext& context, COLORREF clrBorder, COLORREF clrStart,
                         COLORREF clrEnd);
    void DrawButtonImage(const ButtonContext& context, BOOL bShadow, BOOL bHot, BOOL bDisabled);
    void DrawButtonText(const ButtonContext& context, COLORREF clrText);
    CRect GetDropDownArrowRect(const ButtonContext& context) const;
    CRect GetButtonImageRect(const ButtonContext& context, const CRect& rectButton,
                             HIMAGELIST hImageList) const;
    void DrawInsertMark(CDC* pDC, CToolBar* pBar);
    void DrawGripperLines(CDC* pDC, const CRect& rect, BOOL bHorizontalLines);
    // The one-pixel line of a separator: across its long side, through its
    // middle; empty when the separator is.
    static CRect GetSeparatorLine(const CRect& rectSeparator);

    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;

private:
    void PaintBar(CDC* pDC, CToolBar* pBar);
    void PaintItem(CDC* pDC, int nIndex, const CRect& rectClient, CToolBar* pBar);
    void DrawFace(const ButtonContext& context, const ButtonLook& look);
    void DrawDropDownArrow(const ButtonContext& context, const CRect& rectArrow);
    void DrawImageShadow(CDC* pDC, HIMAGELIST hImageList, int nImage, int x, int y);
    void DrawMonochromeImage(CDC* pDC, HIMAGELIST hImageList, int nImage, int x, int y);
    BOOL IsHostedControlHot(CWnd* pHostedControl) const;
};
