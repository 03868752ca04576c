// Dragging a shortcut-bar header onto another to swap their places.
#include "toolkit/shortcutbar/OXShortcutBar.h"

#include <algorithm>

namespace {

constexpr COLORREF kMarkerRed = RGB(255, 0, 0);
constexpr COLORREF kMarkerBlue = RGB(0, 0, 255);
// A face within this average channel distance of red gets a blue marker.
constexpr int kCloseColorDistance = 64;
// The arrows stand this many pixels inside the marker's frame, so frame and arrows stay apart.
constexpr int kMarkerInset = 4;
constexpr int kShaftWidth = 3;
constexpr int kShaftLength = 6;
constexpr int kHeadRows = 4;
constexpr int kHeadWidth = 7;

// The integer mean of the three channel differences, from 0 for equal colours to 255. A face of
// RGB(200, 50, 50) against red gives (55 + 50 + 50) / 3 = 51, within the limit of 64, so its
// marker turns blue. RGB(240, 240, 240) gives 495 / 3 = 165 and keeps the red one.
int ColorDistance(COLORREF clrFirst, COLORREF clrSecond)
{
    return (std::abs(GetRValue(clrFirst) - GetRValue(clrSecond)) +
            std::abs(GetGValue(clrFirst) - GetGValue(clrSecond)) +
            std::abs(GetBValue(clrFirst) - GetBValue(clrSecond))) /
           3;
}

// An arrow whose tip touches the edge at nTipY, centred on nCentreX.
void DrawArrow(CDC* pDC, int nCentreX, int nTipY, BOOL bUp, COLORREF clr)
{
    // Rows are laid from the tip towards the shaft; y grows downwards, so an up-arrow steps by +1.
    const int nDirection = bUp ? 1 : -1;
    for (int nRow = 0; nRow < kHeadRows; nRow++) {
        // Rows 0 to 3 get half-widths 0, 1, 2 and 3, which makes the head 1, 3, 5 and 7 pixels
        // wide.
        const int nHalf = nRow * (kHeadWidth / 2) / (kHeadRows - 1);
        pDC->FillSolidRect(nCentreX - nHalf, nTipY + nDirection * nRow, 2 * nHalf + 1, 1, clr);
    }
    // FillSolidRect wants the top edge for both directions. A down-arrow with its tip at 30 has
    // its head on rows 27 to 30, so the shaft starts at 30 - 4 - 6 + 1 = 21 and ends on row 26.
    const int nShaftTop = bUp ? nTipY + kHeadRows : nTipY - kHeadRows - kShaftLength + 1;
    pDC->FillSolidRect(nCentreX - kShaftWidth / 2, nShaftTop, kShaftWidth, kShaftLength, clr);
}

} // namespace

// Paints the header through DrawGroupHeader into a memory bitmap and wraps that in an image list.
// The caller owns the result and must delete it; nullptr means no header rectangle or a failed GDI
// call.
CImageList* COXShortcutBar::CreateGroupDragImage(HSHBGROUP hGroup)
{
    CRect rectHeader;
    if (!GetGroupHeaderRect(hGroup, &rectHeader) || rectHeader.IsRectEmpty())
        return nullptr;
    CClientDC dcScreen(this);
    CDC dcMemory;
    CBitmap bitmap;
    if (!dcMemory.CreateCompatibleDC(&dcScreen) ||
        !bitmap.CreateCompatibleBitmap(&dcScreen, rectHeader.Width(), rectHeader.Height()))
        return nullptr;
    CBitmap* pOldBitmap = dcMemory.SelectObject(&bitmap);
    DRAWITEMSTRUCT drawItem{};
    drawItem.itemID = hGroup;
    drawItem.itemData = hGroup;
    drawItem.itemAction = ODA_DRAWENTIRE;
    drawItem.hDC = dcMemory.GetSafeHdc();
    // The bitmap holds just this header, so it is drawn at the origin and not at its place in the
    // bar.
    drawItem.rcItem = CRect(0, 0, rectHeader.Width(), rectHeader.Height());
    // A member flag outlives this call, so it has to be lowered again as soon as the header is
    // drawn.
    m_bDrawingDragImage = TRUE;
    DrawGroupHeader(&drawItem);
    m_bDrawingDragImage = FALSE;
    // The bitmap must leave the DC before Add below, because an image list cannot take a bitmap
    // that is still selected.
    dcMemory.SelectObject(pOldBitmap);
    auto* pImage = new CImageList;
    if (!pImage->Create(rectHeader.Width(), rectHeader.Height(), ILC_COLOR24, 1, 0) ||
        pImage->Add(&bitmap, static_cast<CBitmap*>(nullptr)) < 0) {
        delete pImage;
        return nullptr;
    }
    return pImage;
}

// Turns the drag candidate into the dragged group. The point is in client coordinates. If no image
// can be made, the drag still goes on without one.
void COXShortcutBar::BeginHeaderDrag(CPoint point)
{
    m_hDraggedGroup = m_hDragCandidate;
    m_hDropTargetGroup = 0;
    if (m_dwBarStyle & SHBS_DRAWHEADERDRAGIMAGE) {
        delete m_pDragImage;
        m_pDragImage = CreateGroupDragImage(m_hDraggedGroup);
        // The hot spot is the point of the image that stays under the cursor; FindDropTarget
        // subtracts the same offset to learn where the image lies.
        if (m_pDragImage != nullptr && m_pDragImage->BeginDrag(0, m_ptDragHotSpot)) {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            // With no window given, the image list works in screen coordinates, hence the
            // conversion above and in DragHeaderTo.
            CImageList::DragEnter(nullptr, ptScreen);
        }
    }
    // Capture keeps mouse messages coming when the cursor leaves the bar; EndHeaderDrag gives it
    // back.
    SetCapture();
    SendSHBNotification(SHBN_BEGINDRAGHEADER, m_hDraggedGroup, -1,
                        reinterpret_cast<LPARAM>(&m_ptDragHotSpot));
    RedrawHeader(m_hDraggedGroup);
}

// The header under the cursor wins. Failing that, the header that the dragged rectangle covers
// most is taken, and 0 means none. The result can be the dragged group itself, which the callers
// treat as no drop.
HSHBGROUP COXShortcutBar::FindDropTarget(CPoint point) const
{
    int nPlace = SHB_NOWHERE;
    const HSHBGROUP hUnder = HitTest(point, &nPlace);
    if (nPlace == SHB_ONHEADER)
        return hUnder;
    CRect rectDragged;
    if (!GetGroupHeaderRect(m_hDraggedGroup, &rectDragged))
        return 0;
    // Moves the rectangle to where the image is seen: a cursor at (120, 90) with hot spot (20, 5)
    // puts its top left corner at (100, 85). Without the image style it stays at the header's own
    // place.
    if (m_dwBarStyle & SHBS_DRAWHEADERDRAGIMAGE)
        rectDragged.OffsetRect(point.x - m_ptDragHotSpot.x - rectDragged.left,
                               point.y - m_ptDragHotSpot.y - rectDragged.top);
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectMeet;
    CRect rectInChild;
    // The intersection equals the whole rectangle when the header lies entirely over the child
    // window, and then there is no target.
    rectInChild.IntersectRect(&rectDragged, &m_rectChildWnd);
    if (!rectMeet.IntersectRect(&rectDragged, &rectClient) || rectInChild == rectDragged)
        return 0;
    HSHBGROUP hBest = 0;
    int nBestArea = 0;
    // Relies on orders running from 0 to the count less one and on every group having a header
    // rectangle, since at() throws for an unknown key.
    for (int nOrder = 0; nOrder < GetGroupCount(); nOrder++) {
        const HSHBGROUP hGroup = FindGroupByOrder(nOrder);
        CRect rectOverlap;
        if (!rectOverlap.IntersectRect(&rectDragged, &m_headerRects.at(hGroup)))
            continue;
        const int nArea = rectOverlap.Width() * rectOverlap.Height();
        // The strict comparison keeps the group with the lower order when two overlaps are equal.
        if (nArea > nBestArea) {
            hBest = hGroup;
            nBestArea = nArea;
        }
    }
    return hBest;
}

// Runs for a move during the drag: shifts the image, finds the target again and repaints headers
// only when the target has changed.
void COXShortcutBar::DragHeaderTo(CPoint point)
{
    if (m_pDragImage != nullptr) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CImageList::DragMove(ptScreen);
    }
    const HSHBGROUP hTarget = FindDropTarget(point);
    if (hTarget != m_hDropTargetGroup) {
        const HSHBGROUP hOld = m_hDropTargetGroup;
        // Stored before the redraws, because DrawDropMarker reads the target from this member.
        m_hDropTargetGroup = hTarget;
        RedrawHeader(hOld);
        RedrawHeader(hTarget);
    }
    const BOOL bNoDrop = hTarget == 0 || hTarget == m_hDraggedGroup;
    ::SetCursor(::LoadCursor(nullptr, bNoDrop ? IDC_NO : IDC_ARROW));
}

// Ends the drag, with a swap if bDrop is set and the target allows it. Calling it with no drag in
// progress does nothing.
void COXShortcutBar::EndHeaderDrag(BOOL bDrop)
{
    if (m_hDraggedGroup == 0)
        return;
    // Local copies serve the rest of the method, since the members are reset before anything is
    // sent or released.
    const HSHBGROUP hDragged = m_hDraggedGroup;
    const HSHBGROUP hTarget = m_hDropTargetGroup;
    // Cleared first: releasing the capture below comes back here through
    // WM_CAPTURECHANGED.
    m_hDraggedGroup = 0;
    m_hDropTargetGroup = 0;
    m_hDragCandidate = 0;
    if (m_pDragImage != nullptr) {
        // The image is taken off the screen and the drag closed before the list that holds it is
        // deleted.
        CImageList::DragLeave(nullptr);
        CImageList::EndDrag();
        delete m_pDragImage;
        m_pDragImage = nullptr;
    }
    // The group argument of 0 tells this notification from the one BeginHeaderDrag sends with the
    // same code.
    SendSHBNotification(SHBN_BEGINDRAGHEADER, 0, -1, reinterpret_cast<LPARAM>(&m_ptDragHotSpot));
    // IsGroup is asked after the notification, because its receiver may have deleted the dragged
    // group.
    const BOOL bMove = bDrop && hTarget != 0 && hTarget != hDragged && IsGroup(hDragged);
    // A nonzero answer from the owner refuses the drop, and the two headers are then just
    // repainted without their drag state.
    if (bMove &&
        SendSHBNotification(SHBN_DROPGROUP, hDragged, -1, static_cast<LPARAM>(hTarget)) == 0) {
        SetOrderSwapping(hDragged, GetGroupOrder(hTarget));
        // The rectangles depend on the new orders and the child's place on the rectangles, so
        // these steps follow the swap in this order.
        CalculateBoundRects();
        PlaceExpandedChild();
        Invalidate();
    } else {
        RedrawHeader(hDragged);
        RedrawHeader(hTarget);
    }
    // When the call comes from OnCaptureChanged the capture is already elsewhere and there is
    // nothing to release.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void COXShortcutBar::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse: the drag ends without a drop instead of
    // waiting for a button release that will never come here.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() != m_hWnd)
        EndHeaderDrag(FALSE);
}

// Frames the target header and puts an arrow at both ends. The rectangle is passed by value, so
// shrinking it leaves the caller's copy alone.
void COXShortcutBar::DrawDropMarker(CDC* pDC, CRect rect, HSHBGROUP /*hGroup*/, COLORREF clrFace)
{
    const COLORREF clrMarker =
        ColorDistance(clrFace, kMarkerRed) <= kCloseColorDistance ? kMarkerBlue : kMarkerRed;
    pDC->Draw3dRect(&rect, clrMarker, clrMarker);
    rect.DeflateRect(kMarkerInset, kMarkerInset);
    // Up-arrows when the dragged group comes from below, down-arrows from above.
    const BOOL bUp = GetGroupOrder(m_hDraggedGroup) > GetGroupOrder(m_hDropTargetGroup);
    // The bottom edge of a CRect is exclusive, so the last row inside it is bottom - 1.
    const int nTipY = bUp ? rect.top : rect.bottom - 1;
    // The centres lie half a head inside the edges. For a shrunken rectangle from x = 4 to 100
    // they are 7 and 96, and the heads cover 4 to 10 and 93 to 99.
    DrawArrow(pDC, rect.left + kHeadWidth / 2, nTipY, bUp, clrMarker);
    DrawArrow(pDC, rect.right - 1 - kHeadWidth / 2, nTipY, bUp, clrMarker);
}

// The owner may put its own target into the pointer; if it leaves it null, the bar's member is
// used. The caller must not delete the result.
COXDragDropTarget* COXShortcutBar::GetDropTarget()
{
    COXDragDropTarget* pTarget = nullptr;
    SendSHBNotification(SHBN_GETDROPTARGET, 0, -1, reinterpret_cast<LPARAM>(&pTarget));
    return pTarget != nullptr ? pTarget : &m_dropTarget;
}

LRESULT COXShortcutBar::OnOXDragOver(WPARAM, LPARAM lParam)
{
    return OnDragOver(reinterpret_cast<COXDragDropTargetRecord*>(lParam));
}

LRESULT COXShortcutBar::OnOXDragLeave(WPARAM, LPARAM lParam)
{
    return OnDragLeave(reinterpret_cast<COXDragDropTargetRecord*>(lParam));
}

// The owner is asked first, and a nonzero answer leaves the hover state untouched. Otherwise
// resting on a collapsed group's header starts the hover timer.
LRESULT COXShortcutBar::OnDragOver(COXDragDropTargetRecord* pRecord)
{
    if (pRecord == nullptr || (m_dwBarStyle & SHBS_DISABLEDROPITEM) ||
        SendSHBNotification(SHBN_DRAGOVER, 0, -1, reinterpret_cast<LPARAM>(pRecord)) != 0)
        return 0;
    int nPlace = SHB_NOWHERE;
    HSHBGROUP hUnder = HitTest(pRecord->point, &nPlace);
    if (nPlace != SHB_ONHEADER || hUnder == m_hExpandedGroup)
        hUnder = 0;
    // The timer is started only when the header changes. Restarting it on each drag-over message
    // would push the delay back again and again.
    if (hUnder == 0) {
        m_hHoverCandidate = 0;
        KillTimer(kHoverTimer);
    } else if (hUnder != m_hHoverCandidate) {
        // Something dragged waits a quarter of the resting delay.
        m_hHoverCandidate = hUnder;
        SetTimer(kHoverTimer, m_nHoverDelay / kDragHoverDivisor);
    }
    return 0;
}

LRESULT COXShortcutBar::OnDragLeave(COXDragDropTargetRecord* pRecord)
{
    if ((m_dwBarStyle & SHBS_DISABLEDROPITEM) ||
        SendSHBNotification(SHBN_DRAGLEAVE, 0, -1, reinterpret_cast<LPARAM>(pRecord)) != 0)
        return 0;
    // Forgets the pending header, so its timer cannot fire after the drag has left the bar.
    m_hHoverCandidate = 0;
    KillTimer(kHoverTimer);
    return 0;
}
