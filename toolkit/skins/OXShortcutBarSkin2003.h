// COXShortcutBarSkin2003: the "Office 2003" look of the shortcut-bar part, the XP part with
// one diagonal gradient behind the whole bar.
#pragma once

#include "toolkit/skins/OXShortcutBarSkinXP.h"

class COXSkin2003;

class COXShortcutBarSkin2003 : public COXShortcutBarSkinXP
{
public:
    explicit COXShortcutBarSkin2003(COXSkin2003* pSkin);

    // A four-corner gradient from the menu gradient's light colour at the top
    // left to the splitter colour. For a group list it spans the whole bar,
    // so that the items and the space between them show slices of one gradient.
    void FillItemBackground(CDC* pDC, const CRect& rect, CWnd* pWnd) override;

protected:
    // The 2003 skin behind m_pSkin, for its gradient operations.
    COXSkin2003* GetSkin2003() const { return m_pSkin2003; }

    // The bar's client area in the drawing surface of a list's rectangle, or
    // the rectangle itself when the window is not a list inside a bar.
    static CRect GetGradientRect(const CRect& rect, CWnd* pWnd);

private:
    COXSkin2003* m_pSkin2003;
};
