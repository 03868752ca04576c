// COXShortcutBarSkinXP: the flat "Office XP" look of the shortcut-bar part; it asks its
// skin for every colour.
#pragma once

#include "toolkit/skins/OXShortcutBarSkin.h"

class COXSkinXP;

class COXShortcutBarSkinXP : public COXShortcutBarSkin
{
public:
    explicit COXShortcutBarSkinXP(COXSkinXP* pSkin);

    // The skin's toolbar background.
    COLORREF GetBackgroundColor(CWnd* pWnd) override;
    // The system window text.
    COLORREF GetTextColor(CWnd* pWnd) override;
    // A flat frame in the skin's hot border colour, filled with its pressed
    // (hot and pressed), hot or checked (pressed only) background.
    void DrawItemBorder(CDC* pDC, const CRect& rect, BOOL bHot, BOOL bPressed, CWnd* pWnd) override;
    // A solid fill in the part's background colour.
    void FillItemBackground(CDC* pDC, const CRect& rect, CWnd* pWnd) override;

protected:
    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
};
