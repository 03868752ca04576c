// COXShortcutBarSkinClassic: the system 3D look of the shortcut-bar part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXShortcutBarSkin.h"

class COXShortcutBarSkinClassic : public COXShortcutBarSkin
{
public:
    COXShortcutBarSkinClassic();

    // A 3D frame in shades of the list's group background: raised when hot,
    // sunken when pressed.
    void DrawItemBorder(CDC* pDC, const CRect& rect, BOOL bHot, BOOL bPressed, CWnd* pWnd) override;
    // A solid fill in the button shadow colour.
    void FillItemBackground(CDC* pDC, const CRect& rect, CWnd* pWnd) override;
};
