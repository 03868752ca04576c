#include "toolkit/skins/OXShortcutBarSkin2003.h"

#include "toolkit/skins/OXSkin2003.h"

COXShortcutBarSkin2003::COXShortcutBarSkin2003(COXSkin2003* pSkin)
    : COXShortcutBarSkinXP(pSkin), m_pSkin2003(pSkin)
{
}

void COXShortcutBarSkin2003::FillItemBackground(CDC* pDC, const CRect& rect, CWnd* pWnd)
{
    COXSkin2003* pSkin = GetSkin2003();
    const COLORREF clrLight = pSkin->GetMenuGradientLight();
    const COLORREF clrSplitter = pSkin->GetSplitterColor();
    pSkin->GradientFill4(pDC, GetGradientRect(rect, pWnd), clrLight, clrSplitter, clrSplitter,
                         clrSplitter);
}

CRect COXShortcutBarSkin2003::GetGradientRect(const CRect& rect, CWnd* pWnd)
{
    if (!IsGroupList(pWnd) || !::IsWindow(pWnd->GetSafeHwnd()))
        return rect;
    HWND hBar = ::GetParent(pWnd->GetSafeHwnd());
    if (hBar == nullptr)
        return rect;
    // The list's client origin in the bar's client coordinates: client
    // origins rather than window corners, so that a border on the bar or the
    // list cannot shift the list's slice against the bar's own fill.
    POINT ptList = {0, 0};
    ::MapWindowPoints(pWnd->GetSafeHwnd(), hBar, &ptList, 1);
    RECT rectBarClient = {};
    ::GetClientRect(hBar, &rectBarClient);
    const int nLeft = -(ptList.x + rect.left);
    const int nTop = -(ptList.y + rect.top);
    return CRect(nLeft, nTop, nLeft + rectBarClient.right, nTop + rectBarClient.bottom);
}
