/*
 * Draws flat fills in the part's background colour and 3D item frames whose edges are shades of
 * the background the group list reports.
 */
#include "toolkit/skins/OXShortcutBarSkinClassic.h"

#include "toolkit/skins/OXSkinColors.h"

namespace {

// The light and dark edges of an item frame, relative to the group background.
constexpr int kFrameLightOffset = 64;
constexpr int kFrameDarkOffset = -128;

} // namespace

COXShortcutBarSkinClassic::COXShortcutBarSkinClassic() {}

void COXShortcutBarSkinClassic::DrawItemBorder(CDC* pDC, const CRect& rect, BOOL bHot,
                                               BOOL bPressed, CWnd* pWnd)
{
    if (pDC == nullptr || (!bHot && !bPressed))
        return;
    const COLORREF clrBase = GetGroupBkColor(pWnd);
    const COLORREF clrLight = AdjustColor(clrBase, kFrameLightOffset);
    const COLORREF clrDark = AdjustColor(clrBase, kFrameDarkOffset);
    // Draw3dRect takes the top and left colour first, so dark first looks sunken. Pressed is
    // tested before hot and wins when both are set.
    if (bPressed)
        pDC->Draw3dRect(&rect, clrDark, clrLight);
    else
        pDC->Draw3dRect(&rect, clrLight, clrDark);
}

void COXShortcutBarSkinClassic::FillItemBackground(CDC* pDC, const CRect& rect, CWnd* pWnd)
{
    FillWithBackgroundColor(pDC, rect, pWnd);
}
