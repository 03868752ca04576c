/*
 * Tells group lists from other windows by class name, so that fills and colour queries can treat
 * them differently.
 */
#include "toolkit/skins/OXShortcutBarSkin.h"

#include "toolkit/skins/OXSkin.h"

#include <commctrl.h>

namespace {

constexpr char kGroupListClassName[] = "COXSHBListCtrl";

} // namespace

BOOL COXShortcutBarSkin::IsGroupList(CWnd* pWnd)
{
    return OXIsKindOfClassNamed(pWnd, kGroupListClassName);
}

COLORREF COXShortcutBarSkin::GetGroupBkColor(CWnd* pWnd)
{
    if (IsGroupList(pWnd) && ::IsWindow(pWnd->GetSafeHwnd()))
        return static_cast<COLORREF>(pWnd->SendMessage(LVM_GETBKCOLOR));
    return GetBackgroundColor(pWnd);
}

void COXShortcutBarSkin::FillWithBackgroundColor(CDC* pDC, const CRect& rect, CWnd* pWnd)
{
    if (pDC == nullptr)
        return;
    CRect rectFill = rect;
    // An item at (0, 40)-(100, 60) is filled at (0, 0)-(100, 20), where its bitmap lies.
    if (IsGroupList(pWnd))
        rectFill.OffsetRect(-rect.left, -rect.top);
    pDC->FillSolidRect(&rectFill, GetBackgroundColor(pWnd));
}
