/*
 * Draws the flat look by asking the skin for its colours at each call, so the part keeps no
 * colours that could go stale.
 */
#include "toolkit/skins/OXShortcutBarSkinXP.h"

#include "toolkit/skins/OXSkinXP.h"

COXShortcutBarSkinXP::COXShortcutBarSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}

COLORREF COXShortcutBarSkinXP::GetBackgroundColor(CWnd* /*pWnd*/)
{
    return m_pSkin->GetToolbarBackgroundColor();
}

COLORREF COXShortcutBarSkinXP::GetTextColor(CWnd* /*pWnd*/)
{
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

void COXShortcutBarSkinXP::DrawItemBorder(CDC* pDC, const CRect& rect, BOOL bHot, BOOL bPressed,
                                          CWnd* /*pWnd*/)
{
    if (pDC == nullptr || (!bHot && !bPressed))
        return;
    // Stands only for pressed without hot, which is how a kept selection looks when the mouse is
    // elsewhere.
    COLORREF clrFill = m_pSkin->GetCheckedBackgroundColor();
    if (bHot)
        clrFill =
            bPressed ? m_pSkin->GetPressedBackgroundColor() : m_pSkin->GetHotBackgroundColor();
    CPen pen(PS_SOLID, 1, m_pSkin->GetHotBorderColor());
    CBrush brush(clrFill);
    HGDIOBJ hOldPen = pDC->SelectObject(pen.GetSafeHandle());
    HGDIOBJ hOldBrush = pDC->SelectObject(brush.GetSafeHandle());
    pDC->Rectangle(&rect);
    // The old objects go back before pen and brush are destroyed, because GDI does not delete an
    // object that is still selected.
    pDC->SelectObject(hOldBrush);
    pDC->SelectObject(hOldPen);
}

void COXShortcutBarSkinXP::FillItemBackground(CDC* pDC, const CRect& rect, CWnd* pWnd)
{
    FillWithBackgroundColor(pDC, rect, pWnd);
}
