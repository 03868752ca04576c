// The shortcut bar's layout, expansion, painting and mouse handling.
#include "toolkit/shortcutbar/OXShortcutBar.h"

#include "toolkit/shortcutbar/OXSHBListCtrl.h"
#include "toolkit/skins/OXShortcutBarSkin.h"
#include "toolkit/skins/OXSkinColors.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kFrameLightOffset = 64;
constexpr int kFrameDarkOffset = -128;
// Weights for the bold expanded header: 400 becomes 700, while 800 stops at 1000, the top of the
// range that lfWeight accepts.
constexpr LONG kBolderBy = 300;
constexpr LONG kBoldest = 1000;
constexpr UINT kHeaderItemState = 0x20;

COLORREF InvertedColor(COLORREF clr)
{
    return RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr));
}

} // namespace

BEGIN_MESSAGE_MAP(COXShortcutBar, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_NCHITTEST()
ON_WM_CONTEXTMENU()
ON_WM_CAPTURECHANGED()
ON_COMMAND_RANGE(ID_SHB_LARGEICON, ID_SHB_SMALLICON, OnViewCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_SHB_LARGEICON, ID_SHB_SMALLICON, OnUpdateViewCommand)
ON_COMMAND(ID_SHB_ADDNEWGROUP, OnAddNewGroup)
ON_COMMAND(ID_SHB_REMOVEGROUP, OnRemoveGroup)
ON_COMMAND(ID_SHB_REMOVEITEM, OnRemoveItem)
ON_COMMAND(ID_SHB_RENAMEITEM, OnRenameItem)
ON_COMMAND(ID_SHB_RENAMEGROUP, OnRenameGroup)
ON_MESSAGE(WM_OXDRAGENTER, OnOXDragOver)
ON_MESSAGE(WM_OXDRAGOVER, OnOXDragOver)
ON_MESSAGE(WM_OXDRAGLEAVE, OnOXDragLeave)
END_MESSAGE_MAP()

void COXShortcutBar::CalculateBoundRects()
{
    // Old results go first, so after an early return HitTest finds neither headers nor a child
    // area instead of stale rectangles.
    m_rectChildWnd.SetRectEmpty();
    m_headerRects.clear();
    if (!::IsWindow(m_hWnd))
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    int nTop = rectClient.top;
    int nLastBottom = rectClient.top;
    const int nCount = GetGroupCount();
    for (int nOrder = 0; nOrder < nCount; nOrder++) {
        const HSHBGROUP hGroup = FindGroupByOrder(nOrder);
        CRect rectHeader(rectClient.left, nTop, rectClient.right,
                         nTop + GetGroupHeaderHeight(hGroup));
        m_headerRects[hGroup] = rectHeader;
        nLastBottom = rectHeader.bottom;
        nTop = rectHeader.bottom + m_nHeaderSpacing;
    }
    if (nLastBottom >= rectClient.bottom || m_hExpandedGroup == 0 || nCount == 0)
        return;
    // Example without margins: client height 400, three headers 20 high and 2 apart end at 20, 42
    // and 64, so 336 is free. If the second is expanded, its child takes 42 to 378 and the third
    // header moves from 44 to 380, ending exactly at the client's bottom.
    const int nFree = rectClient.bottom - nLastBottom;
    const CRect rectExpanded = m_headerRects[m_hExpandedGroup];
    m_rectChildWnd.SetRect(rectClient.left + m_rectChildMargins.left,
                           rectExpanded.bottom + m_rectChildMargins.top,
                           rectClient.right - m_rectChildMargins.right,
                           rectExpanded.bottom + nFree - m_rectChildMargins.bottom);
    if (m_rectChildWnd.IsRectEmpty())
        m_rectChildWnd.SetRectEmpty();
    const int nExpandedOrder = GetGroupOrder(m_hExpandedGroup);
    for (auto& entry : m_headerRects) {
        if (GetGroupOrder(entry.first) > nExpandedOrder)
            entry.second.OffsetRect(0, nFree);
    }
}

// Works on the rectangles cached by CalculateBoundRects, so it is only as current as the last
// layout. A hit on the child returns a group too, so callers that want a header must check the
// place and not just the handle.
HSHBGROUP COXShortcutBar::HitTest(CPoint point, int* pnPlace) const
{
    int nPlace = SHB_NOWHERE;
    HSHBGROUP hFound = 0;
    if (m_hExpandedGroup != 0 && m_rectChildWnd.PtInRect(point)) {
        hFound = m_hExpandedGroup;
        nPlace = SHB_ONCHILD;
    } else {
        for (auto& entry : m_headerRects) {
            if (entry.second.PtInRect(point)) {
                hFound = entry.first;
                nPlace = SHB_ONHEADER;
                break;
            }
        }
    }
    if (pnPlace != nullptr)
        *pnPlace = nPlace;
    return hFound;
}

// Reads m_rectChildWnd, so CalculateBoundRects has to run first, as it does in ExpandGroup and
// OnSize.
void COXShortcutBar::PlaceExpandedChild()
{
    CWnd* pChild = GetGroupChildWnd(m_hExpandedGroup);
    if (pChild == nullptr)
        return;
    if (m_rectChildWnd.IsRectEmpty()) {
        pChild->ShowWindow(SW_HIDE);
        return;
    }
    pChild->MoveWindow(&m_rectChildWnd, TRUE);
    pChild->ShowWindow(SW_SHOW);
    pChild->UpdateWindow();
}

// Returns the previously expanded group on each path, so the result does not tell whether the
// expansion took place. The owner can refuse with a non-zero answer to SHBN_GROUPEXPANDING; until
// then no layout state has changed.
HSHBGROUP COXShortcutBar::ExpandGroup(HSHBGROUP hGroup)
{
    if (::IsWindow(m_hWnd))
        KillTimer(kHoverTimer);
    const HSHBGROUP hOld = m_hExpandedGroup;
    if (hGroup == hOld || !IsGroup(hGroup))
        return hOld;
    if (SendSHBNotification(SHBN_GROUPEXPANDING, hGroup) != 0)
        return hOld;
    m_hExpandedGroup = hGroup;
    // The animation needs the old header and child rectangles, so it runs before
    // CalculateBoundRects replaces them. m_hExpandedGroup is already the new group, so the moving
    // headers are painted with its expanded image and weight.
    if ((m_dwBarStyle & SHBS_ANIMATEEXPAND) && IsGroup(hOld) && !m_rectChildWnd.IsRectEmpty())
        AnimateExpansion(hOld, hGroup);
    CalculateBoundRects();
    if (CWnd* pOldChild = GetGroupChildWnd(hOld))
        pOldChild->ShowWindow(SW_HIDE);
    if (::IsWindow(m_hWnd)) {
        Invalidate();
        UpdateWindow();
    }
    PlaceExpandedChild();
    SendSHBNotification(SHBN_GROUPEXPANDED, hGroup);
    return hOld;
}

void COXShortcutBar::AnimateExpansion(HSHBGROUP hOld, HSHBGROUP hNew)
{
    const int nFrames = m_rectChildWnd.Height() / kAnimationStep;
    if (nFrames < 2)
        return;
    const int nOldOrder = GetGroupOrder(hOld);
    const int nNewOrder = GetGroupOrder(hNew);
    const int nLow = std::min(nOldOrder, nNewOrder);
    const int nHigh = std::max(nOldOrder, nNewOrder);
    const BOOL bUp = nNewOrder > nOldOrder;
    CWnd* pOldChild = GetGroupChildWnd(hOld);
    CRect rectChild = m_rectChildWnd;
    int nStep = kAnimationStep;
    // The frame count comes from the child area's height and every frame
    // sleeps its share of a fixed total, so an expansion is bounded in time.
    for (int nFrame = 0; nFrame < nFrames - 1; nFrame++) {
        // Past the middle the step changes to kAnimationFastStep and one frame is skipped with it.
        // With 10 frames this happens at nFrame 6, which becomes 7.
        if (nFrame > nFrames / 2 && nStep == kAnimationStep) {
            nFrame++;
            nStep = kAnimationFastStep;
        }
        CRect rectMoved;
        for (auto& entry : m_headerRects) {
            // Headers after the upper group, up to and including the lower one, move. Going from
            // order 1 to 3, headers 2 and 3 slide up; going from 3 to 1, the same two slide down.
            const int nOrder = GetGroupOrder(entry.first);
            if (nOrder <= nLow || nOrder > nHigh)
                continue;
            entry.second.OffsetRect(0, bUp ? -nStep : nStep);
            rectMoved.UnionRect(&rectMoved, &entry.second);
        }
        if (bUp)
            rectChild.bottom = std::max(rectChild.top, rectChild.bottom - nStep);
        else
            rectChild.top = std::min(rectChild.bottom, rectChild.top + nStep);
        if (pOldChild != nullptr)
            pOldChild->MoveWindow(&rectChild, TRUE);
        // The headers have already moved, so the union holds just their new places; one step more
        // above and below also repaints the strip they left.
        rectMoved.InflateRect(0, nStep);
        RedrawWindow(&rectMoved, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ::Sleep(static_cast<DWORD>(kAnimationTotalMilliseconds / nFrames));
    }
}

void COXShortcutBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    CalculateBoundRects();
    PlaceExpandedChild();
    Invalidate();
}

void COXShortcutBar::OnDestroy()
{
    // Timers and the drop target are tied to this window, so they are released while its handle
    // still exists. Clearing the pointer keeps a later call from revoking twice.
    for (UINT_PTR nTimer : {kPressTimer, kHoverTimer, kTrackTimer})
        KillTimer(nTimer);
    if (m_pRegisteredTarget != nullptr) {
        m_pRegisteredTarget->Revoke();
        m_pRegisteredTarget = nullptr;
    }
    CWnd::OnDestroy();
}

void COXShortcutBar::FillBackground(CDC* pDC)
{
    // Headers and the child area are cut out of the clip region, so the fill does not make them
    // flicker. RestoreDC must undo this, because OnPaint draws the headers next with the same
    // device context.
    const int nSaved = pDC->SaveDC();
    for (auto& entry : m_headerRects)
        pDC->ExcludeClipRect(&entry.second);
    if (!m_rectChildWnd.IsRectEmpty())
        pDC->ExcludeClipRect(&m_rectChildWnd);
    CRect rectClient;
    GetClientRect(&rectClient);
    GetShortcutBarSkin()->FillItemBackground(pDC, rectClient, this);
    pDC->RestoreDC(nSaved);
}

void COXShortcutBar::OnPaint()
{
    CPaintDC dc(this);
    FillBackground(&dc);
    const int nCount = GetGroupCount();
    for (int nOrder = 0; nOrder < nCount; nOrder++)
        PaintHeader(&dc, FindGroupByOrder(nOrder));
}

void COXShortcutBar::PaintHeader(CDC* pDC, HSHBGROUP hGroup)
{
    CRect rectHeader;
    if (!GetGroupHeaderRect(hGroup, &rectHeader) || rectHeader.IsRectEmpty() ||
        !pDC->RectVisible(&rectHeader))
        return;
    // The header is composed in a bitmap of its own size and copied in one blit. Drawing code
    // therefore gets a rectangle starting at (0, 0), not the header's place in the bar.
    CDC dcMemory;
    CBitmap bitmap;
    if (!dcMemory.CreateCompatibleDC(pDC) ||
        !bitmap.CreateCompatibleBitmap(pDC, rectHeader.Width(), rectHeader.Height()))
        return;
    CBitmap* pOldBitmap = dcMemory.SelectObject(&bitmap);
    DRAWITEMSTRUCT drawItem{};
    drawItem.itemID = hGroup;
    drawItem.itemData = hGroup;
    drawItem.itemAction = ODA_DRAWENTIRE;
    drawItem.itemState = kHeaderItemState;
    drawItem.hwndItem = m_hWnd;
    drawItem.hDC = dcMemory.GetSafeHdc();
    drawItem.rcItem = CRect(0, 0, rectHeader.Width(), rectHeader.Height());
    DrawGroupHeader(&drawItem);
    pDC->BitBlt(rectHeader.left, rectHeader.top, rectHeader.Width(), rectHeader.Height(), &dcMemory,
                0, 0, SRCCOPY);
    // bitmap is declared after dcMemory and destroyed before it, and GDI does not delete a bitmap
    // that is still selected, so the old one goes back in first.
    dcMemory.SelectObject(pOldBitmap);
}

void COXShortcutBar::RedrawHeader(HSHBGROUP hGroup)
{
    CRect rectHeader;
    if (::IsWindow(m_hWnd) && GetGroupHeaderRect(hGroup, &rectHeader))
        RedrawWindow(&rectHeader, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void COXShortcutBar::DrawGroupHeader(LPDRAWITEMSTRUCT pDrawItem)
{
    const HSHBGROUP hGroup = static_cast<HSHBGROUP>(pDrawItem->itemData);
    // The owner gets the draw structure first; a non-zero answer means it has drawn the header and
    // skips the built-in drawing, drop marker included.
    if (SendSHBNotification(SHBN_DRAWHEADER, hGroup, -1, reinterpret_cast<LPARAM>(pDrawItem)) != 0)
        return;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    CRect rect = pDrawItem->rcItem;
    COLORREF clrFace = GetGroupHeaderBkColor(hGroup);
    if (hGroup == m_hDraggedGroup)
        clrFace = InvertedColor(clrFace);
    DrawHeaderFrames(pDC, rect, hGroup, clrFace);
    pDC->FillSolidRect(&rect, clrFace);
    // The inset is two space widths in the font now selected in the device context; the header's
    // own font is selected later, in DrawHeaderContent.
    CSize sizeSpace = pDC->GetTextExtent(" ", 1);
    rect.DeflateRect(2 * sizeSpace.cx, 0);
    DrawHeaderContent(pDC, rect, hGroup);
    if (hGroup == m_hDropTargetGroup && m_hDraggedGroup != 0)
        DrawDropMarker(pDC, pDrawItem->rcItem, hGroup, clrFace);
}

void COXShortcutBar::DrawHeaderFrames(CDC* pDC, CRect& rect, HSHBGROUP hGroup, COLORREF clrFace)
{
    const COLORREF clrLight = AdjustColor(clrFace, kFrameLightOffset);
    const COLORREF clrDark = AdjustColor(clrFace, kFrameDarkOffset);
    struct Pair
    {
        COLORREF clrTopLeft;
        COLORREF clrBottomRight;
    };
    Pair frames[2] = {{clrLight, clrDark}, {clrLight, clrDark}};
    const BOOL bDragging = m_hDraggedGroup != 0 || m_bDrawingDragImage;
    if ((m_dwBarStyle & SHBS_FLATGROUPBUTTON) && bDragging) {
        frames[1] = {clrFace, clrFace};
    } else if (m_dwBarStyle & SHBS_FLATGROUPBUTTON) {
        const BOOL bHot = (hGroup == m_hHotGroup);
        const BOOL bPressed = (hGroup == m_hPressedGroup);
        frames[1] = {clrFace, clrFace};
        // Flat look: a pressed header under the cursor is sunken; one under the cursor with
        // nothing pressed, or pressed with the cursor moved off, gets an inner shadow. A header
        // under the cursor while another is pressed stays plain.
        if (bPressed && bHot)
            frames[0] = {clrDark, clrFace}, frames[1] = {clrDark, clrLight};
        else if (bHot && m_hPressedGroup == 0)
            frames[1] = {clrFace, clrDark};
        else if (bPressed)
            frames[1] = {clrFace, clrDark};
    }
    for (const Pair& frame : frames) {
        pDC->Draw3dRect(&rect, frame.clrTopLeft, frame.clrBottomRight);
        rect.DeflateRect(1, 1);
    }
}

void COXShortcutBar::DrawHeaderContent(CDC* pDC, CRect rect, HSHBGROUP hGroup)
{
    const int nImage =
        hGroup == m_hExpandedGroup ? GetGroupExpandedImage(hGroup) : GetGroupImage(hGroup);
    if (nImage >= 0 && IsValidImage(nImage)) {
        m_pImageList->Draw(pDC, nImage, rect.TopLeft(), ILD_TRANSPARENT);
        IMAGEINFO imageInfo{};
        m_pImageList->GetImageInfo(nImage, &imageInfo);
        rect.left += imageInfo.rcImage.right - imageInfo.rcImage.left;
    }
    const CString strText = GetGroupText(hGroup);
    if (rect.IsRectEmpty() || strText.IsEmpty())
        return;
    // A copy is changed, so the font stored for the group keeps its own weight.
    LOGFONTA lf = *GetGroupHeaderTextFont(hGroup);
    if (hGroup == m_hExpandedGroup && (m_dwBarStyle & SHBS_BOLDEXPANDEDGROUP))
        lf.lfWeight = std::min(lf.lfWeight + kBolderBy, kBoldest);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrText = GetGroupHeaderTextColor(hGroup);
    pDC->SetTextColor(hGroup == m_hDraggedGroup ? InvertedColor(clrText) : clrText);
    pDC->DrawText(strText, &rect, GetGroupHeaderTextFormat(hGroup));
    pDC->SelectObject(pOldFont);
}

void COXShortcutBar::SetHotGroup(HSHBGROUP hGroup)
{
    if (hGroup == m_hHotGroup)
        return;
    const HSHBGROUP hOld = m_hHotGroup;
    // The new value is stored before redrawing because RedrawHeader paints synchronously and the
    // frames depend on m_hHotGroup.
    m_hHotGroup = hGroup;
    if (m_dwBarStyle & SHBS_FLATGROUPBUTTON) {
        RedrawHeader(hOld);
        RedrawHeader(hGroup);
    }
}

void COXShortcutBar::ReleasePressedGroup()
{
    // Catches a button released over another window, where OnLButtonUp may not run; the button
    // state is therefore asked directly from OnTimer and OnMouseMove.
    if (m_hPressedGroup == 0 || (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0)
        return;
    const HSHBGROUP hOld = m_hPressedGroup;
    m_hPressedGroup = 0;
    if (m_dwBarStyle & SHBS_FLATGROUPBUTTON)
        RedrawHeader(hOld);
}

void COXShortcutBar::OnTimer(UINT_PTR nIDEvent)
{
    ReleasePressedGroup();
    if (nIDEvent == kPressTimer) {
        KillTimer(kPressTimer);
        m_bPressTimerExpired = TRUE;
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    int nPlace = SHB_NOWHERE;
    HSHBGROUP hUnder = HitTest(point, &nPlace);
    if (nPlace != SHB_ONHEADER)
        hUnder = 0;
    if (nIDEvent == kHoverTimer) {
        KillTimer(kHoverTimer);
        const HSHBGROUP hCandidate = m_hHoverCandidate;
        m_hHoverCandidate = 0;
        // The cursor may have left during the delay, so the group opens only if its header is
        // still under it.
        if (hCandidate != 0 && hCandidate == hUnder)
            ExpandGroup(hCandidate);
    } else if (nIDEvent == kTrackTimer) {
        // Mouse moves stop once the cursor leaves the bar, so the position is tested again here
        // and the highlight goes away.
        SetHotGroup(hUnder);
    }
}

void COXShortcutBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_hDraggedGroup != 0) {
        DragHeaderTo(point);
        return;
    }
    // A drag needs the button held, kPressDelay elapsed and the cursor still on the pressed
    // header; quick clicks and early slides off it do not start one.
    if ((nFlags & MK_LBUTTON) && m_bPressTimerExpired && m_hDragCandidate != 0) {
        int nCandidatePlace = SHB_NOWHERE;
        if (HitTest(point, &nCandidatePlace) == m_hDragCandidate &&
            nCandidatePlace == SHB_ONHEADER) {
            BeginHeaderDrag(point);
            return;
        }
    }
    int nPlace = SHB_NOWHERE;
    HSHBGROUP hUnder = HitTest(point, &nPlace);
    if (nPlace != SHB_ONHEADER)
        hUnder = 0;
    SetHotGroup(hUnder);
    if ((nFlags & MK_LBUTTON) == 0)
        ReleasePressedGroup();
    const BOOL bHover = (m_dwBarStyle & SHBS_AUTOEXPAND) && (nFlags & MK_LBUTTON) == 0 &&
                        hUnder != 0 && hUnder != m_hExpandedGroup && m_hEditedGroup == 0;
    if (!bHover) {
        m_hHoverCandidate = 0;
        KillTimer(kHoverTimer);
    } else if (hUnder != m_hHoverCandidate) {
        // The delay restarts when the header changes, not on each move within it. OnTimer clears
        // the candidate, so after a refused expansion the next move over the same header starts a
        // new delay.
        m_hHoverCandidate = hUnder;
        SetTimer(kHoverTimer, m_nHoverDelay);
    }
}

void COXShortcutBar::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    int nPlace = SHB_NOWHERE;
    const HSHBGROUP hGroup = HitTest(point, &nPlace);
    if (nPlace != SHB_ONHEADER)
        return;
    m_hPressedGroup = hGroup;
    // Flat headers wait for the button to come up over them; others expand on the press.
    if (m_dwBarStyle & SHBS_FLATGROUPBUTTON)
        RedrawHeader(hGroup);
    else
        ExpandGroup(hGroup);
    if ((m_dwBarStyle & SHBS_DISABLEDRAGDROPHEADER) == 0) {
        m_bPressTimerExpired = FALSE;
        SetTimer(kPressTimer, kPressDelay);
        m_hDragCandidate = hGroup;
        const CRect rectHeader = m_headerRects[hGroup];
        // Offset of the press from the header's corner: a press at (50, 30) on a header at (0, 20)
        // stores (50, 10).
        m_ptDragHotSpot = CPoint(point.x - rectHeader.left, point.y - rectHeader.top);
    }
}

void COXShortcutBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    // The press state is copied and cleared first, because the redraw and expansion below paint at
    // once and would still show the header as pressed.
    const HSHBGROUP hPressed = m_hPressedGroup;
    m_hPressedGroup = 0;
    m_hDragCandidate = 0;
    KillTimer(kPressTimer);
    if (m_hDraggedGroup != 0) {
        EndHeaderDrag(TRUE);
        return;
    }
    if ((m_dwBarStyle & SHBS_FLATGROUPBUTTON) == 0 || hPressed == 0)
        return;
    int nPlace = SHB_NOWHERE;
    const HSHBGROUP hUnder = HitTest(point, &nPlace);
    if (nPlace == SHB_ONHEADER && hUnder == hPressed && hPressed != m_hExpandedGroup)
        ExpandGroup(hPressed);
    else
        RedrawHeader(hPressed);
}
