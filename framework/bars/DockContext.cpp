/*
 * Runs the mouse drag of a control bar in its own message loop, then docks or floats the bar.
 * StartDrag records the present place, prepares the drag state and shapes, and lets Track turn
 * messages into calls of Move and OnKey. Those ask CanDock which side is hit and have
 * DrawFocusRect show the result. The outline is inverted straight onto the screen, so it must be
 * erased with the same rectangle and thickness it was drawn with. Track ends through CancelLoop,
 * which leaves the chosen side and the rectangles in place for EndDrag.
 */
#include "framework/bars/DockContext.h"

#include "framework/app/PumpingWait.h"
#include "framework/app/StandardIds.h"
#include "framework/bars/DockBar.h"
#include "framework/gdi/DC.h"
#include "framework/windows/FrameWnd.h"

#include <algorithm>

namespace {

// Thickness of the drag rectangle over a dock bar and where the bar would float.
constexpr int kThinBorder = 1;
constexpr int kThickBorder = 3;
// How far into the client area a side's empty dock bar still accepts a bar.
constexpr int kDockReach = 16;

struct SideInfo
{
    DWORD align;
    UINT id;
};

constexpr SideInfo kSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};

// Inverts four strips that do not overlap, so a second call with the same arguments restores the
// pixels. A rectangle 20 high with thickness 3 gets side strips 14 high; corners covered twice
// would cancel out.
void DrawFrameRect(HDC hDC, const CRect& rect, int thickness)
{
    if (rect.IsRectEmpty())
        return;
    const int w = rect.Width();
    const int h = rect.Height();
    ::PatBlt(hDC, rect.left, rect.top, w, thickness, PATINVERT);
    ::PatBlt(hDC, rect.left, rect.bottom - thickness, w, thickness, PATINVERT);
    ::PatBlt(hDC, rect.left, rect.top + thickness, thickness, h - 2 * thickness, PATINVERT);
    ::PatBlt(hDC, rect.right - thickness, rect.top + thickness, thickness, h - 2 * thickness,
             PATINVERT);
}

} // namespace

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar), m_pDockSite(pBar->m_pDockSite) {}

CDockContext::~CDockContext() = default;

CRect CDockContext::CurrentRect() const
{
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    return rect;
}

void CDockContext::RememberPlace()
{
    if (m_pBar->m_pDockBar == nullptr)
        return;
    if (m_pBar->IsFloating()) {
        CRect frame;
        m_pBar->m_pDockBar->GetParent()->GetWindowRect(&frame);
        m_ptMRUFloatPos = frame.TopLeft();
        m_bHasMRUFloatPos = TRUE;
        m_dwMRUFloatStyle = m_pBar->GetBarStyle() & CBRS_ALIGN_ANY;
    } else {
        // The docked half leaves the floating values alone and the other way round, so
        // ToggleDocking can go back and forth between the two places.
        m_uMRUDockID = static_cast<UINT>(m_pBar->m_pDockBar->GetDlgCtrlID());
        m_rectMRUDockPos = CurrentRect();
    }
}

void CDockContext::InitLoop()
{
    // Read again on each drag, because the site can be set after the constructor copied it.
    m_pDockSite = m_pBar->m_pDockSite;
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->GetBarStyle();
    m_dwOverDockStyle = m_pBar->IsFloating() ? 0 : (m_dwStyle & CBRS_ALIGN_ANY);
    // An empty last rectangle makes the first DrawFocusRect skip its erasing step.
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDitherLast = FALSE;
    m_bForceFrame = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    HWND hDesktop = ::GetDesktopWindow();
    // DCX_LOCKWINDOWUPDATE allows drawing even while window updates are locked. CancelLoop gives
    // this DC back.
    m_pDC = CDC::FromHandle(
        ::GetDCEx(hDesktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE));
    m_bDragging = TRUE;
}

namespace {

// How far inside a shape the pointer is put when the shape was not under it.
constexpr int kPointerInset = 8;

// Moves rect so that pt lies inside it: a shape of the bar dragged from a
// point outside it still hangs from the pointer.
void KeepUnderPointer(CRect& rect, CPoint pt)
{
    // The right edge is outside the rectangle, hence >=. With left 100, width 200 and the pointer
    // at 400 the shift is 400 - 100 - 8 = 292, so the left edge lands at 392. A shape 10 wide uses
    // its half, 5, to keep the pointer inside.
    if (pt.x < rect.left || pt.x >= rect.right)
        rect.OffsetRect(pt.x - rect.left - (std::min)(rect.Width() / 2, kPointerInset), 0);
    if (pt.y < rect.top || pt.y >= rect.bottom)
        rect.OffsetRect(0, pt.y - rect.top - (std::min)(rect.Height() / 2, kPointerInset));
}

} // namespace

void CDockContext::PlaceDragRects(CPoint pt)
{
    // A floating bar is dragged by its frame's caption: the outline is the
    // frame, where it stands, so that a drop without a move leaves it there.
    const CRect rect = CurrentRect();
    const CSize horz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
    const CSize vert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
    m_rectDragHorz = CRect(rect.TopLeft(), horz);
    m_rectDragVert = CRect(rect.TopLeft(), vert);
    KeepUnderPointer(m_rectDragHorz, pt);
    KeepUnderPointer(m_rectDragVert, pt);
    if (m_pBar->IsFloating()) {
        m_pBar->m_pDockBar->GetParent()->GetWindowRect(&m_rectFrameDragHorz);
        m_rectFrameDragVert = m_rectFrameDragHorz;
        return;
    }
    // A docked bar has no frame to copy, so its floating size is computed. The vertical shape is
    // that size turned: 200 by 40 becomes 40 by 200.
    const CSize floating = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    m_rectFrameDragHorz = CRect(rect.TopLeft(), floating);
    m_rectFrameDragVert = CRect(rect.TopLeft(), CSize(floating.cy, floating.cx));
}

void CDockContext::StartDrag(CPoint pt)
{
    if (m_pBar->m_pDockSite == nullptr)
        return;
    // The order matters: RememberPlace reads the bar before anything moves, InitLoop refreshes the
    // site and style, and the rectangles must exist before Track draws the first outline.
    RememberPlace();
    InitLoop();
    PlaceDragRects(pt);
    m_ptLast = pt;
    m_ptStart = pt;
    if (Track())
        EndDrag();
}

void CDockContext::StartResize(int, CPoint) {}

BOOL CDockContext::Track()
{
    // The loop ends on release (TRUE), on Esc, a right click or a lost capture (FALSE).
    m_pBar->SetCapture();
    DrawFocusRect();
    const CTrackingOutline outline([this] { CancelLoop(); });
    BOOL bResult = FALSE;
    BOOL bDone = FALSE;
    while (!bDone) {
        MSG msg;
        if (!AfxGetTrackingMessage(m_pBar->m_hWnd, &msg))
            break;
        // Captured mouse coordinates can be negative, left of or above the bar; the cast to short
        // keeps the sign, so 0xFFF6 becomes -10 and not 65526.
        CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
        switch (msg.message) {
        case WM_MOUSEMOVE:
            ::ClientToScreen(msg.hwnd, &pt);
            Move(pt);
            break;
        case WM_LBUTTONUP:
            ::ClientToScreen(msg.hwnd, &pt);
            // The release point counts as a last move, so the drop uses the side and rectangles
            // found there.
            Move(pt);
            bResult = TRUE;
            bDone = TRUE;
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (msg.wParam == VK_ESCAPE)
                bDone = TRUE;
            else
                OnKey(static_cast<int>(msg.wParam), msg.message == WM_KEYDOWN);
            break;
        case WM_RBUTTONDOWN:
            bDone = TRUE;
            break;
        default:
            ::DispatchMessageA(&msg);
            break;
        }
    }
    CancelLoop();
    return bResult;
}

void CDockContext::CancelLoop()
{
    // Erasing needs the DC, so it comes before the release. Track both hands this method to its
    // outline object and calls it after the loop; once m_pDC is null a further call draws nothing
    // and releases no DC.
    DrawFocusRect(TRUE);
    if (::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
    if (m_pDC != nullptr) {
        ::ReleaseDC(::GetDesktopWindow(), m_pDC->GetSafeHdc());
        m_pDC = nullptr;
    }
    m_bDragging = FALSE;
}

void CDockContext::Move(CPoint pt)
{
    const CSize offset(pt.x - m_ptLast.x, pt.y - m_ptLast.y);
    m_rectDragHorz.OffsetRect(offset);
    m_rectDragVert.OffsetRect(offset);
    m_rectFrameDragHorz.OffsetRect(offset);
    m_rectFrameDragVert.OffsetRect(offset);
    // Set before CanDock, which tests this point against the dock zones.
    m_ptLast = pt;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void CDockContext::OnKey(int nChar, BOOL bDown)
{
    // Key repeat sends further key-down messages while Ctrl is held; only a change of state
    // redraws.
    if (nChar != VK_CONTROL || m_bForceFrame == bDown)
        return;
    m_bForceFrame = bDown;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle)
{
    if (m_pDockSite == nullptr)
        return nullptr;
    for (const SideInfo& side : kSides)
        if ((dwOverDockStyle & side.align) != 0)
            return static_cast<CDockBar*>(m_pDockSite->GetControlBar(side.id));
    return nullptr;
}

// Returns the first allowed side in kSides order that the drag touches, or 0 to float. In a corner
// where top and left both match, top wins.
DWORD CDockContext::CanDock()
{
    if (m_pDockSite == nullptr)
        return 0;
    const DWORD allowed = m_dwDockStyle & CBRS_ALIGN_ANY;
    for (const SideInfo& side : kSides) {
        if ((allowed & side.align) == 0)
            continue;
        CControlBar* pDockBar = m_pDockSite->GetControlBar(side.id);
        if (pDockBar == nullptr)
            continue;
        CRect zone;
        pDockBar->GetWindowRect(&zone);
        // Widens a thin or empty dock bar toward the client area. An empty top bar at y 50 gets
        // the zone 50 to 66, while one 30 high keeps its 50 to 80, since max picks the larger
        // edge.
        if (side.align == CBRS_ALIGN_TOP)
            zone.bottom = (std::max)(zone.bottom, zone.top + kDockReach);
        else if (side.align == CBRS_ALIGN_BOTTOM)
            zone.top = (std::min)(zone.top, zone.bottom - kDockReach);
        else if (side.align == CBRS_ALIGN_LEFT)
            zone.right = (std::max)(zone.right, zone.left + kDockReach);
        else
            zone.left = (std::min)(zone.left, zone.right - kDockReach);
        const CRect& drag = (side.align & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
        RECT hit;
        if (::IntersectRect(&hit, &zone, &drag) || zone.PtInRect(m_ptLast))
            return side.align;
    }
    return 0;
}

void CDockContext::DrawFocusRect(BOOL bRemoveRect)
{
    if (m_pDC == nullptr)
        return;
    CRect rect;
    if (m_dwOverDockStyle & CBRS_ORIENT_HORZ)
        rect = m_rectDragHorz;
    else if (m_dwOverDockStyle & CBRS_ORIENT_VERT)
        rect = m_rectDragVert;
    else
        rect = (m_dwStyle & CBRS_ORIENT_VERT) ? m_rectFrameDragVert : m_rectFrameDragHorz;
    // TRUE means floating and the thick border. It is stored with the rectangle because the next
    // call has to erase with the old thickness, not the new one.
    const BOOL bDither = m_dwOverDockStyle == 0;
    HDC hDC = m_pDC->GetSafeHdc();
    HBRUSH hOld = static_cast<HBRUSH>(::SelectObject(hDC, ::GetStockObject(GRAY_BRUSH)));
    DrawFrameRect(hDC, m_rectLast, m_bDitherLast ? kThickBorder : kThinBorder);
    if (!bRemoveRect)
        DrawFrameRect(hDC, rect, bDither ? kThickBorder : kThinBorder);
    ::SelectObject(hDC, hOld);
    if (bRemoveRect)
        rect.SetRectEmpty();
    m_rectLast = rect;
    m_sizeLast = rect.Size();
    m_bDitherLast = bDither;
}

void CDockContext::EndDrag()
{
    // A click that did not move leaves the bar where it is.
    if (m_ptLast == m_ptStart)
        return;
    if (m_dwOverDockStyle != 0) {
        CDockBar* pDockBar = GetDockBar(m_dwOverDockStyle);
        if (pDockBar != nullptr) {
            const CRect& rect =
                (m_dwOverDockStyle & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
            m_pDockSite->DockControlBar(m_pBar, pDockBar, &rect);
            m_pDockSite->RecalcLayout();
            RememberPlace();
            return;
        }
    }
    const DWORD style = (m_dwStyle & CBRS_ORIENT_VERT) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    // Both frame rectangles start at one corner and move by the same offsets, so the horizontal
    // one gives the position for a vertical bar too.
    m_pDockSite->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft(), style);
    RememberPlace();
}

void CDockContext::ToggleDocking()
{
    m_pDockSite = m_pBar->m_pDockSite;
    if (m_pDockSite == nullptr)
        return;
    if (m_pBar->IsFloating()) {
        RememberPlace();
        // With no remembered dock bar, the first side that the bar allows and the site has is
        // used; if there is none the bar stays floating.
        UINT id = m_uMRUDockID;
        if (id == 0)
            for (const SideInfo& side : kSides)
                if ((m_pBar->m_dwDockStyle & side.align) != 0 &&
                    m_pDockSite->GetControlBar(side.id)) {
                    id = side.id;
                    break;
                }
        if (id == 0)
            return;
        m_pDockSite->DockControlBar(m_pBar, id,
                                    m_rectMRUDockPos.IsRectEmpty() ? nullptr : &m_rectMRUDockPos);
        m_pDockSite->RecalcLayout();
        return;
    }
    RememberPlace();
    CPoint pt = m_bHasMRUFloatPos ? m_ptMRUFloatPos : CurrentRect().TopLeft();
    const DWORD style = m_dwMRUFloatStyle != 0 ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP;
    m_pDockSite->FloatControlBar(m_pBar, pt, style);
}
