// The group list's layout, geometry, scrolling, painting and mouse handling.
#include "toolkit/shortcutbar/OXSHBListCtrl.h"

#include "toolkit/shortcutbar/OXShortcutBar.h"
#include "toolkit/skins/OXShortcutBarSkin.h"
#include "toolkit/skins/OXSkinColors.h"

#include <algorithm>

namespace {

// The wrapping flags here must match those in kLargeLabelDraw. Otherwise the text could break into
// other lines than the ones its rectangle was measured for.
constexpr UINT kLargeLabelMeasure =
    DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_VCENTER | DT_EDITCONTROL;
constexpr UINT kSmallLabelMeasure = DT_CALCRECT | DT_VCENTER;
constexpr UINT kLargeLabelDraw =
    DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
constexpr UINT kSmallLabelDraw = DT_VCENTER | DT_SINGLELINE;
constexpr int kFrameLightOffset = 64;
constexpr int kFrameDarkOffset = -128;

} // namespace

// The visible area in client coordinates, without the top and bottom margins. Adding m_ptOrigin
// gives the same area in the coordinates of m_itemRects, a conversion used throughout the
// scrolling code.
CRect COXSHBListCtrl::GetUsableRect() const
{
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(0, kViewMargin);
    return rect;
}

// The result is a temporary MFC wrapper around the window's image list. Use it at once; don't
// store or delete it. It is null when the view has no list.
CImageList* COXSHBListCtrl::GetViewImageList() const
{
    const int nList = GetView() == SHB_SMALLICON ? LVSIL_SMALL : LVSIL_NORMAL;
    HIMAGELIST hList = reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, nList));
    return hList != nullptr ? CImageList::FromHandle(hList) : nullptr;
}

// Creates the font in the caller's object, which must not hold a font yet and must outlive its
// selection into a device context. The returned pointer is that same object, so the call can sit
// inside SelectObject.
CFont* COXSHBListCtrl::MakeItemFont(CFont& font, BOOL bUnderline)
{
    LOGFONTA lf{};
    if (m_pShortcutBar != nullptr) {
        lf = *m_pShortcutBar->GetGroupTextFont(m_hGroup);
    } else {
        // Without a bar, the window's own font is used, or the stock GUI font when none has been
        // set.
        HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        ::GetObjectA(hFont != nullptr ? hFont : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf),
                     &lf);
    }
    lf.lfUnderline = bUnderline ? 1 : 0;
    font.CreateFontIndirect(&lf);
    return &font;
}

// Lays out icon and label relative to the item's top left corner and returns the item's height.
// rectIcon comes in with its left edge at 0 and is moved into place; rectLabel is only an output.
int COXSHBListCtrl::PlaceLabel(CDC* pDC, const CString& strText, int nWidth, CRect& rectIcon,
                               CRect& rectLabel) const
{
    const BOOL bSmall = GetView() == SHB_SMALLICON;
    rectLabel = CRect(0, 0, nWidth, 0);
    // DT_CALCRECT draws nothing and resizes the rectangle to the text. Large labels wrap within
    // nWidth and grow downwards, while small ones take the width of their text.
    pDC->DrawText(strText, &rectLabel, bSmall ? kSmallLabelMeasure : kLargeLabelMeasure);
    rectLabel.right += kLabelGrowth;
    rectLabel.bottom += kLabelGrowth;
    if (!bSmall) {
        // Large view centres both parts, with the label below the icon. In an item 100 wide, an
        // icon 40 wide moves by 30 and spans 30 to 70.
        rectIcon.OffsetRect((nWidth - rectIcon.Width()) / 2, 0);
        rectLabel.OffsetRect((nWidth - rectLabel.Width()) / 2, rectIcon.bottom);
        return rectLabel.bottom;
    }
    // Small view puts the label to the right of the icon and centres both on the taller one. An
    // icon 20 high beside a label 14 high gives height 20, with the label 3 down.
    const int nHeight = std::max(rectIcon.Height(), rectLabel.Height());
    rectIcon.OffsetRect(0, (nHeight - rectIcon.Height()) / 2);
    rectLabel.OffsetRect(rectIcon.right, (nHeight - rectLabel.Height()) / 2);
    return nHeight;
}

// Finds where a label holding one space would lie, in client coordinates. An unknown item gives an
// empty rectangle, which makes EditLabel give up.
CRect COXSHBListCtrl::MeasureBlankLabel(int nItem)
{
    CRect rectItem;
    CRect rectIcon;
    if (!GetItemRect(nItem, &rectItem, static_cast<UINT>(-1)) ||
        !GetItemRect(nItem, &rectIcon, LVIR_ICON))
        return CRect();
    rectIcon.OffsetRect(-rectItem.TopLeft());
    // The icon is already placed; only its size and offset within the item matter.
    CRect rectPlacedIcon(0, rectIcon.top, rectIcon.Width(), rectIcon.bottom);
    CClientDC dc(this);
    CFont font;
    CFont* pOldFont = dc.SelectObject(MakeItemFont(font, FALSE));
    CRect rectLabel;
    PlaceLabel(&dc, CString(" "), rectItem.Width(), rectPlacedIcon, rectLabel);
    dc.SelectObject(pOldFont);
    return rectLabel + rectItem.TopLeft();
}

// Fills the three maps for one item. The item rectangle is in unscrolled list coordinates, while
// the icon and label rectangles are relative to that item's corner. GetItemRect, HitTest and
// DrawItem all rely on this difference.
void COXSHBListCtrl::MeasureItem(CDC* pDC, int nItem, int nTop, int nWidth)
{
    CRect rectIcon(0, 0, 0, 0);
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = nItem;
    CImageList* pImages = GetViewImageList();
    IMAGEINFO imageInfo{};
    // If any of these steps fails, the icon rectangle stays empty; the label then gets the room,
    // and DrawItem skips the icon.
    if (GetItem(&item) && pImages != nullptr && item.iImage >= 0 &&
        pImages->GetImageInfo(item.iImage, &imageInfo)) {
        rectIcon = imageInfo.rcImage;
        // rcImage is the image's place within the list's bitmap, so it is moved to the origin to
        // leave just its size.
        rectIcon.OffsetRect(-rectIcon.left, -rectIcon.top);
        // Inflating moves the corner to minus the margin and the offset brings it back to 0, so a
        // 32-pixel image ends up spanning 0 to 32 plus two margins.
        rectIcon.InflateRect(kIconMargin, kIconMargin);
        rectIcon.OffsetRect(kIconMargin, kIconMargin);
    }
    CRect rectLabel;
    const int nHeight = PlaceLabel(pDC, GetItemText(nItem, 0), nWidth, rectIcon, rectLabel);
    m_itemRects[nItem] = CRect(0, nTop, nWidth, nTop + nHeight);
    m_iconRects[nItem] = rectIcon;
    m_labelRects[nItem] = rectLabel;
}

// Rebuilds the whole layout from the client width, view, font and texts. Rectangles are keyed by
// item index, so they go stale when any of these or the items change.
void COXSHBListCtrl::CalculateBoundRects()
{
    m_itemRects.clear();
    m_iconRects.clear();
    m_labelRects.clear();
    if (!::IsWindow(m_hWnd))
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    const int nCount = GetItemCount();
    // Even without room, each item gets an entry, so code that looks up an index below the item
    // count still finds one.
    if (rectClient.IsRectEmpty()) {
        for (int nItem = 0; nItem < nCount; nItem++)
            m_itemRects[nItem] = m_iconRects[nItem] = m_labelRects[nItem] = rectClient;
        return;
    }
    CClientDC dc(this);
    CFont font;
    CFont* pOldFont = dc.SelectObject(MakeItemFont(font, FALSE));
    int nTop = rectClient.top + kViewMargin;
    for (int nItem = 0; nItem < nCount; nItem++) {
        MeasureItem(&dc, nItem, nTop, rectClient.Width());
        // The gap belongs to no item, so a point inside it hits nothing.
        nTop = m_itemRects[nItem].bottom + kItemGap;
    }
    dc.SelectObject(pOldFont);
    // The buttons depend on the item rectangles, so they come last.
    CalculateScrollRects();
}

// The area covered by the items, in unscrolled coordinates. The map is ordered by index and items
// are stacked downwards, so the last entry has the lowest bottom edge.
CRect COXSHBListCtrl::GetViewRect() const
{
    CRect rectBound(0, 0, 0, 0);
    if (m_itemRects.empty() || !::IsWindow(m_hWnd))
        return rectBound;
    CRect rectClient;
    GetClientRect(&rectClient);
    rectBound.SetRect(rectClient.left, rectClient.top + kViewMargin, rectClient.right,
                      m_itemRects.rbegin()->second.bottom);
    return rectBound;
}

// Picks the item that the next downward step would bring to the top. The result is -1 when no item
// lies at or below the top of the view, and -2 when the last item is already partly above it.
int COXSHBListCtrl::GetDefaultReference() const
{
    const int nTop = GetTopIndex();
    if (nTop < 0)
        return -1;
    const CRect rectVisible = GetUsableRect() + m_ptOrigin;
    if (m_itemRects.at(nTop).top < rectVisible.top)
        return nTop + 1 < GetItemCount() ? nTop + 1 : -2;
    return nTop;
}

// Gives the area that scrolling may reach, in unscrolled coordinates. It can extend past the last
// item, so that the reference item can still be aligned with the top of the view.
CRect COXSHBListCtrl::GetScrollRange(int nReference) const
{
    CRect rectRange = GetViewRect();
    if (m_itemRects.empty())
        return rectRange;
    const int nUsable = GetUsableRect().Height();
    const int nItemsHeight = rectRange.Height();
    // No extra room is added when the items fit even with the current origin added, or when no
    // further item can come to the top.
    if (nItemsHeight + m_ptOrigin.y <= nUsable || nReference == -2)
        return rectRange;
    // The view already reaches the end of the items. The range then stops at the bottom of the
    // view, which leaves no way further down.
    if (nItemsHeight <= m_ptOrigin.y + nUsable) {
        rectRange.bottom = rectRange.top + m_ptOrigin.y + nUsable;
        return rectRange;
    }
    auto it = m_itemRects.find(nReference);
    if (it != m_itemRects.end()) {
        const int nToEnd = m_itemRects.rbegin()->second.bottom - it->second.top;
        // With 100 usable, a reference item at 150 and the items ending at 180, 30 remain. The
        // bottom grows by 70 to 250, just enough to show the reference item at the top.
        if (nToEnd < nUsable)
            rectRange.bottom += nUsable - nToEnd;
    }
    return rectRange;
}

// Places the buttons at the right edge, in client coordinates. An empty rectangle stands for a
// button that isn't needed: it can't be hit, isn't drawn, and ends a running scroll in OnTimer.
void COXSHBListCtrl::CalculateScrollRects()
{
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDown.SetRectEmpty();
    if (!::IsWindow(m_hWnd))
        return;
    const CRect rectUsable = GetUsableRect();
    CSize sizeButton(16, 16);
    if (m_pShortcutBar != nullptr)
        sizeButton = m_pShortcutBar->GetScrollButtonSize();
    if (m_ptOrigin.y != 0)
        m_rectScrollUp.SetRect(rectUsable.right - sizeButton.cx, rectUsable.top, rectUsable.right,
                               rectUsable.top + sizeButton.cy);
    const CRect rectRange = GetScrollRange(GetDefaultReference());
    // With the origin at 50, a usable bottom of 100 and a range ending at 250, 150 is less than
    // 250, so there is room below and the button appears.
    if (m_ptOrigin.y + rectUsable.bottom < rectRange.bottom)
        m_rectScrollDown.SetRect(rectUsable.right - sizeButton.cx,
                                 rectUsable.bottom - sizeButton.cy, rectUsable.right,
                                 rectUsable.bottom);
}

// Converts the stored rectangles to client coordinates. The scroll origin is taken off the item,
// and the icon and label then follow from its corner. An unknown item, a null pointer or an
// unsupported code returns FALSE and writes nothing.
BOOL COXSHBListCtrl::GetItemRect(int nItem, LPRECT pRect, UINT nCode) const
{
    auto it = m_itemRects.find(nItem);
    if (it == m_itemRects.end() || pRect == nullptr)
        return FALSE;
    CRect rectItem = it->second - m_ptOrigin;
    CRect rectIcon = m_iconRects.at(nItem) + rectItem.TopLeft();
    CRect rectLabel = m_labelRects.at(nItem) + rectItem.TopLeft();
    // Callers pass -1 for the whole item through an unsigned parameter, so it is cast back to
    // match the cases below.
    switch (static_cast<int>(nCode)) {
    case LVIR_BOUNDS:
        ::UnionRect(pRect, &rectIcon, &rectLabel);
        return TRUE;
    case LVIR_ICON:
        *pRect = rectIcon;
        return TRUE;
    case LVIR_LABEL:
        *pRect = rectLabel;
        return TRUE;
    case -1:
    case -2:
        *pRect = rectItem;
        return TRUE;
    default:
        return FALSE;
    }
}

// Returns the item at a client point, or -1, with one code saying which part was hit. Blank space
// inside an item still returns its index, so callers that care must look at the code.
int COXSHBListCtrl::HitTest(CPoint point, UINT* pFlags, BOOL bIgnoreScrollButtons) const
{
    UINT nFlags = LVHT_NOWHERE;
    int nFound = -1;
    const BOOL bButtons = !bIgnoreScrollButtons && (GetBarStyle() & SHBS_NOSCROLL) == 0;
    // The buttons lie over the items, so they are tested first.
    if (bButtons && m_rectScrollUp.PtInRect(point)) {
        nFlags = static_cast<UINT>(kHitScrollUp);
    } else if (bButtons && m_rectScrollDown.PtInRect(point)) {
        nFlags = static_cast<UINT>(kHitScrollDown);
    } else {
        const CPoint ptView = point + m_ptOrigin;
        const CRect rectBound = GetViewRect();
        if (ptView.x < rectBound.left)
            nFlags = LVHT_TOLEFT;
        else if (ptView.x >= rectBound.right)
            nFlags = LVHT_TORIGHT;
        else if (ptView.y < rectBound.top)
            nFlags = LVHT_ABOVE;
        else if (ptView.y >= rectBound.bottom)
            nFlags = LVHT_BELOW;
        for (auto& entry : m_itemRects) {
            // A code set earlier, either outside the items or on a previous item, makes the loop
            // pass over the rest.
            if (nFlags != LVHT_NOWHERE || !entry.second.PtInRect(ptView))
                continue;
            nFound = entry.first;
            const CPoint ptInItem = ptView - entry.second.TopLeft();
            const CRect& rectIcon = m_iconRects.at(nFound);
            const CRect& rectLabel = m_labelRects.at(nFound);
            CRect rectUnion;
            rectUnion.UnionRect(&rectIcon, &rectLabel);
            if (rectIcon.PtInRect(ptInItem))
                nFlags = LVHT_ONITEMICON;
            else if (rectLabel.PtInRect(ptInItem))
                nFlags = LVHT_ONITEMLABEL;
            else if (rectUnion.PtInRect(ptInItem))
                nFlags = static_cast<UINT>(kHitInItemUnion);
            else
                nFlags = static_cast<UINT>(kHitInItem);
        }
    }
    if (pFlags != nullptr)
        *pFlags = nFlags;
    return nFound;
}

// Partly visible items count too, so the result can be larger than the number that fits
// completely.
int COXSHBListCtrl::GetCountPerPage() const
{
    const CRect rectVisible = GetUsableRect() + m_ptOrigin;
    int nCount = 0;
    for (auto& entry : m_itemRects) {
        CRect rectMeet;
        if (rectMeet.IntersectRect(&entry.second, &rectVisible))
            nCount++;
    }
    return nCount;
}

// Searches from the item after nStart. An item level with the point wins at once, whatever its
// horizontal position; otherwise the closest one above (VK_UP) or below (VK_DOWN) is returned, or
// -1 if there is none.
int COXSHBListCtrl::FindNearestItem(int nStart, CPoint point, UINT nDirection, BOOL bWrap) const
{
    const int nCount = static_cast<int>(m_itemRects.size());
    if (nCount == 0)
        return -1;
    const CPoint ptView = point + m_ptOrigin;
    // A start below -1 or past the end would walk outside the items.
    nStart = std::clamp(nStart, -1, nCount - 1);
    // From 3 in a list of 5, wrapping visits 4, 0, 1, 2 and 3, while without wrapping only 4 is
    // visited.
    const int nVisits = bWrap ? nCount : std::max(0, nCount - (nStart + 1));
    int nBest = -1;
    int nBestDistance = 0;
    for (int nVisit = 0; nVisit < nVisits; nVisit++) {
        const int nItem = (nStart + 1 + nVisit + nCount) % nCount;
        const CRect& rect = m_itemRects.at(nItem);
        if (rect.PtInRect(ptView) || (ptView.y >= rect.top && ptView.y < rect.bottom))
            return nItem;
        int nDistance = 0;
        if (nDirection == VK_UP)
            nDistance = ptView.y - rect.bottom;
        else if (nDirection == VK_DOWN)
            nDistance = rect.top - ptView.y;
        // Items on the wrong side give a negative distance and drop out. On a tie, the item
        // visited first stays.
        if (nDistance > 0 && (nBest < 0 || nDistance < nBestDistance)) {
            nBest = nItem;
            nBestDistance = nDistance;
        }
    }
    return nBest;
}

// The first item level with the top of the usable area, or else the nearest below it. The result
// is -1 when there are no items or all of them end above.
int COXSHBListCtrl::GetTopIndex() const
{
    return FindNearestItem(-1, CPoint(0, kViewMargin), VK_DOWN, FALSE);
}

// Moves the origin by as much of the requested distance as the range allows. Returns FALSE,
// without repainting, when nothing moves.
BOOL COXSHBListCtrl::Scroll(CSize size)
{
    if (m_itemRects.empty() || !::IsWindow(m_hWnd))
        return FALSE;
    const CRect rectUsable = GetUsableRect();
    if (rectUsable.IsRectEmpty())
        return FALSE;
    const int nCount = GetItemCount();
    int nReference = GetTopIndex();
    // The range is worked out for the neighbour in the direction of travel, so a step down can
    // bring the next item to the top even near the end.
    if (size.cy < 0 && nReference > 0)
        nReference--;
    else if (size.cy > 0 && nReference >= 0 && nReference + 1 < nCount)
        nReference++;
    const CRect rectRange = GetScrollRange(nReference);
    const CRect rectVisible = rectUsable + m_ptOrigin;
    LONG dy = size.cy;
    if (dy < 0)
        dy = rectVisible.top <= rectRange.top ? 0 : std::max(dy, rectRange.top - rectVisible.top);
    else if (dy > 0)
        dy = std::max(0L, std::min(dy, rectRange.bottom - rectVisible.bottom));
    // The items span the client width, so there is never horizontal room.
    LONG dx = size.cx;
    if (dx < 0)
        dx = std::min(0L, std::max(dx, rectRange.left - rectVisible.left));
    else if (dx > 0)
        dx = std::max(0L, std::min(dx, rectRange.right - rectVisible.right));
    if (dx == 0 && dy == 0)
        return FALSE;
    m_ptOrigin.Offset(dx, dy);
    // The buttons depend on the new origin and must be updated before the immediate repaint draws
    // them.
    CalculateScrollRects();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

// Scrolls as little as needed to show the item. With bPartialOK, an item that is already partly
// visible stays where it is, and any known item returns TRUE.
BOOL COXSHBListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    auto it = m_itemRects.find(nItem);
    if (it == m_itemRects.end())
        return FALSE;
    const CRect rectVisible = GetUsableRect() + m_ptOrigin;
    const CRect& rectItem = it->second;
    // An item as tall as the view or taller is refused when it has to be shown completely.
    if (rectItem.Height() >= rectVisible.Height() && !bPartialOK)
        return FALSE;
    CRect rectMeet;
    const BOOL bPartly = rectMeet.IntersectRect(&rectItem, &rectVisible);
    const BOOL bFully = rectItem.top >= rectVisible.top && rectItem.bottom <= rectVisible.bottom;
    if (bFully || (bPartialOK && bPartly))
        return TRUE;
    // An item above is aligned by its top, one below by its bottom: with the view at 100 to 200,
    // an item at 180 to 210 scrolls by 10.
    if (rectItem.top < rectVisible.top)
        Scroll(CSize(0, rectItem.top - rectVisible.top));
    else
        Scroll(CSize(0, rectItem.bottom - rectVisible.bottom));
    // Scroll may have moved less than asked, so the result is checked against the new origin.
    const CRect rectAfter = GetUsableRect() + m_ptOrigin;
    return bPartialOK || (rectItem.top >= rectAfter.top && rectItem.bottom <= rectAfter.bottom);
}

// Marks just the icon and label areas for repainting. The frame follows the icon rectangle, so hot
// and pressed changes are covered as well.
BOOL COXSHBListCtrl::RedrawItem(int nItem)
{
    CRect rectIcon;
    CRect rectLabel;
    if (!::IsWindow(m_hWnd) || !GetItemRect(nItem, &rectIcon, LVIR_ICON) ||
        !GetItemRect(nItem, &rectLabel, LVIR_LABEL))
        return FALSE;
    InvalidateRect(&rectIcon);
    InvalidateRect(&rectLabel);
    return TRUE;
}

void COXSHBListCtrl::FillListBackground(CDC* pDC, const CRect& rect)
{
    if (m_pShortcutBar != nullptr)
        m_pShortcutBar->GetShortcutBarSkin()->FillItemBackground(pDC, rect, this);
    else
        pDC->FillSolidRect(&rect, GetGroupBkColor());
}

// A button looks pushed while it is scrolling and under the pointer, provided the mouse button is
// down or the scroll was started by hovering.
void COXSHBListCtrl::DrawScrollButtons(CDC* pDC)
{
    if (GetBarStyle() & SHBS_NOSCROLL)
        return;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    const BOOL bButtonDown = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    struct Button
    {
        CRect rect;
        UINT nState;
        BOOL bScrolling;
    };
    for (Button button : {Button{m_rectScrollUp, DFCS_SCROLLUP, m_bScrollingUp},
                          Button{m_rectScrollDown, DFCS_SCROLLDOWN, m_bScrollingDown}}) {
        if (button.rect.IsRectEmpty())
            continue;
        if (button.bScrolling && button.rect.PtInRect(ptCursor) && (bButtonDown || m_bAutoScroll))
            button.nState |= DFCS_PUSHED;
        pDC->DrawFrameControl(&button.rect, DFC_SCROLL, button.nState);
    }
}

// Paints each area once to avoid flicker: buttons first, then the background around the items,
// then each item through its own bitmap.
void COXSHBListCtrl::OnPaint()
{
    CPaintDC dc(this);
    DrawScrollButtons(&dc);
    if ((GetBarStyle() & SHBS_NOSCROLL) == 0) {
        // Clipping out the finished buttons keeps the background and the items from painting over
        // them.
        dc.ExcludeClipRect(&m_rectScrollUp);
        dc.ExcludeClipRect(&m_rectScrollDown);
    }
    CRect rectClient;
    GetClientRect(&rectClient);
    // The item areas are clipped out just for the background fill. RestoreDC then opens them
    // again, while the buttons stay excluded.
    const int nSaved = dc.SaveDC();
    for (auto& entry : m_itemRects) {
        CRect rectItem = entry.second - m_ptOrigin;
        dc.ExcludeClipRect(&rectItem);
    }
    FillListBackground(&dc, rectClient);
    dc.RestoreDC(nSaved);
    for (auto& entry : m_itemRects) {
        CRect rectItem = entry.second - m_ptOrigin;
        if (rectItem.IsRectEmpty() || !dc.RectVisible(&rectItem))
            continue;
        CDC dcMemory;
        CBitmap bitmap;
        // If the off-screen bitmap can't be made, the item is left out of this paint and the
        // others go on.
        if (!dcMemory.CreateCompatibleDC(&dc) ||
            !bitmap.CreateCompatibleBitmap(&dc, rectItem.Width(), rectItem.Height()))
            continue;
        CBitmap* pOldBitmap = dcMemory.SelectObject(&bitmap);
        FillListBackground(&dcMemory, rectItem);
        DRAWITEMSTRUCT drawItem{};
        drawItem.CtlType = ODT_LISTVIEW;
        drawItem.itemID = static_cast<UINT>(entry.first);
        drawItem.itemAction = ODA_DRAWENTIRE;
        drawItem.hwndItem = m_hWnd;
        drawItem.hDC = dcMemory.GetSafeHdc();
        // The bitmap holds a single item, so DrawItem gets a rectangle starting at 0, 0; BitBlt
        // then puts the result at the item's place in the window.
        drawItem.rcItem = CRect(0, 0, rectItem.Width(), rectItem.Height());
        DrawItem(&drawItem);
        dc.BitBlt(rectItem.left, rectItem.top, rectItem.Width(), rectItem.Height(), &dcMemory, 0, 0,
                  SRCCOPY);
        // A bitmap must not be deleted while it is selected, so the old one goes back before the
        // destructors run.
        dcMemory.SelectObject(pOldBitmap);
    }
    // Drawn last so that it lies over the items.
    DrawInsertMark(&dc);
}

void COXSHBListCtrl::DrawItemFrame(CDC* pDC, int nItem, const CRect& rectIcon)
{
    const DWORD dwStyle = GetBarStyle();
    const BOOL bHot = nItem == m_nHotItem;
    const BOOL bSelected = nItem == m_nSelectedItem && (dwStyle & SHBS_SHOWACTIVEALWAYS);
    if (!bHot && !bSelected)
        return;
    // A hot item looks pressed while it is the pressed item and the button is held. An item framed
    // only because it is selected always looks pressed.
    const BOOL bPressed =
        bHot ? nItem == m_nPressedItem && (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 : TRUE;
    if (m_pShortcutBar != nullptr) {
        m_pShortcutBar->GetShortcutBarSkin()->DrawItemBorder(pDC, rectIcon, bHot, bPressed, this);
        return;
    }
    const COLORREF clrBase = GetGroupBkColor();
    const COLORREF clrLight = AdjustColor(clrBase, kFrameLightOffset);
    const COLORREF clrDark = AdjustColor(clrBase, kFrameDarkOffset);
    // Swapping the light and dark edges turns a raised frame into a sunken one.
    if (bPressed)
        pDC->Draw3dRect(&rectIcon, clrDark, clrLight);
    else
        pDC->Draw3dRect(&rectIcon, clrLight, clrDark);
}

// Draws one item at the corner of rcItem in the given device context, so it works for the bitmaps
// from OnPaint as well as for other targets. The owner can take over the drawing by answering
// SHBN_DRAWITEM with nonzero.
void COXSHBListCtrl::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    const int nItem = static_cast<int>(pDrawItem->itemID);
    // A drag image is drawn without asking the owner and without frames.
    if (m_itemRects.count(nItem) == 0 ||
        (!m_bDrawingDragImage &&
         SendSHBNotification(SHBN_DRAWITEM, nItem, reinterpret_cast<LPARAM>(pDrawItem)) != 0))
        return;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    const CPoint ptItem(pDrawItem->rcItem.left, pDrawItem->rcItem.top);
    CRect rectIcon = m_iconRects[nItem] + ptItem;
    if (!rectIcon.IsRectEmpty()) {
        if (!m_bDrawingDragImage)
            DrawItemFrame(pDC, nItem, rectIcon);
        // Takes off the margin that MeasureItem added: the frame uses the full rectangle, and the
        // image is drawn inside it.
        rectIcon.DeflateRect(kIconMargin, kIconMargin);
        LVITEMA item{};
        item.mask = LVIF_IMAGE;
        item.iItem = nItem;
        CImageList* pImages = GetViewImageList();
        if (GetItem(&item) && pImages != nullptr && item.iImage >= 0)
            pImages->Draw(pDC, item.iImage, rectIcon.TopLeft(), ILD_TRANSPARENT);
    }
    const BOOL bSmall = GetView() == SHB_SMALLICON;
    CRect rectLabel = m_labelRects[nItem] + ptItem;
    if (!bSmall)
        rectLabel.DeflateRect(2, 2);
    CFont font;
    // The layout is measured without the underline, so becoming hot changes an item's look but not
    // its rectangles.
    const BOOL bUnderline = nItem == m_nHotItem && (GetBarStyle() & SHBS_UNDERLINEHOTITEM);
    CFont* pOldFont = pDC->SelectObject(MakeItemFont(font, bUnderline));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetGroupTextColor());
    pDC->DrawText(GetItemText(nItem, 0), &rectLabel, bSmall ? kSmallLabelDraw : kLargeLabelDraw);
    // The local font is deleted on return, so it has to be deselected first.
    pDC->SelectObject(pOldFont);
}
