// COXBitmapMenuPopupWnd: the transparent companion window laid over a
// menu-bar button while the button's popup is tracked. The current skin's
// menu part paints it: a frame on the three sides that do not face the popup,
// and a drop shadow, so that button and popup look like one piece.
#pragma once

#include "framework/Framework.h"
#include "toolkit/skins/OXMenuSkin.h"

class COXBitmapMenuPopupWnd : public CWnd, public COXMenuButtonFrameHost
{
public:
    // The window grows this much at the right and the bottom for the shadow.
    static constexpr int kShadowSize = 4;

    // pBar is the menu bar (a toolbar), nButton the index of the framed
    // button, nPopupSide one OX_POPUP_* flag: where the popup opens. The bar
    // is kept by its window handle: a message handled while the popup is
    // open may close the frame, and the bar with it, before a repaint.
    COXBitmapMenuPopupWnd(CToolBar* pBar, int nButton, UINT nPopupSide);
    ~COXBitmapMenuPopupWnd() override;

    // Shows the window over the button (rectButton in screen coordinates),
    // one pixel shorter at the top and the bottom and grown by the shadow at
    // the right and the bottom, without activating it.
    BOOL Create(const CRect& rectButton);

    // The bar, found from its window; NULL once that window is gone.
    CToolBar* GetFramedBar() const override;
    int GetFramedButton() const override { return m_nButton; }
    UINT GetPopupSide() const override { return m_nPopupSide; }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    HWND m_hBar;
    int m_nButton;
    UINT m_nPopupSide;
};
