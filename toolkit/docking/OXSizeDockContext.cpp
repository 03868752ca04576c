/*
 * Runs the mouse drag of a sizable control bar, from button press to drop. StartDrag checks the
 * bar, builds six screen rectangles for the shapes it could take, locks the desktop against
 * painting and hands over to Track, which pumps messages. Each mouse move shifts the rectangles,
 * lets CanDock choose a side and fill m_rectDock, and redraws the outline. Releasing the button
 * goes through EndDrag to DockBar or FloatBar; other exits only cancel. CancelLoop gives back the
 * capture, the lock and the desktop DC on both paths, so it has to run before any window is moved.
 */
#include "toolkit/docking/OXSizeDockContext.h"

#include "framework/app/PumpingWait.h"
#include "toolkit/docking/OXSizeControlBar.h"
#include "toolkit/docking/OXSizeDockBar.h"
#include "toolkit/skins/OXSkin.h"

#include <algorithm>

namespace {

// How far into the client area a side's dock bar still accepts a bar.
constexpr int kDockReach = 16;
// A docked length this close to the whole inner area is shown as a third.
constexpr int kNearlyFullMargin = 16;
// The status text of ID_OXSIZEDOCK_PRESSCTRL when the program has no such string.
constexpr LPCTSTR kPressCtrlText = "Press Ctrl to prevent docking";
// Pending paints dispatched before the drag, at most; a window that never
// validates itself must not keep the drag from starting.
constexpr int kMaxPendingPaints = 64;

struct DockSide
{
    DWORD align;
    UINT id;
};

// The order decides ties: a rectangle touching both the top and the left zone counts as top,
// because TestSides returns the first match.
constexpr DockSide kSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};

// Moves rect horizontally so that x lies inside it.
void BringUnder(CRect& rect, int x)
{
    // The right edge lies outside a rectangle, hence the extra pixel. With rect 100..300 and x =
    // 350 the shift is 51, giving 151..351, so 350 is the last column inside.
    if (x < rect.left)
        rect.OffsetRect(x - rect.left, 0);
    else if (x >= rect.right && rect.Width() > 0)
        rect.OffsetRect(x - rect.right + 1, 0);
}

// The dock bar's zone of acceptance: its window, reaching into the client.
CRect DockZone(CWnd* pDockBar, DWORD align)
{
    // The reach is a minimum, not an addition: an empty top dock bar at 100..100 accepts 100..116,
    // while one already 40 high keeps 100..140. Without it an empty dock bar would have no area to
    // hit.
    CRect zone;
    pDockBar->GetWindowRect(&zone);
    if (align == CBRS_ALIGN_TOP)
        zone.bottom = (std::max)(zone.bottom, zone.top + kDockReach);
    else if (align == CBRS_ALIGN_BOTTOM)
        zone.top = (std::min)(zone.top, zone.bottom - kDockReach);
    else if (align == CBRS_ALIGN_LEFT)
        zone.right = (std::max)(zone.right, zone.left + kDockReach);
    else
        zone.left = (std::min)(zone.left, zone.right - kDockReach);
    return zone;
}

// Pending paints first, so that the drag's rectangles are drawn over a
// finished screen; FALSE when WM_QUIT arrived (posted again).
BOOL DispatchPendingPaints()
{
    MSG msg;
    for (int i = 0;
         i < kMaxPendingPaints && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE);
         ++i) {
        // WM_QUIT comes through the message filter even though only WM_PAINT is asked for, and
        // GetMessage takes it off the queue, so it has to be posted again for the outer loop to
        // end.
        if (!::GetMessageA(&msg, nullptr, WM_PAINT, WM_PAINT)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return FALSE;
        }
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

// The mouse message's point on the screen (its lParam is in the client
// coordinates of the window it came to).
CPoint ScreenPointOf(const MSG& msg)
{
    // The casts keep the sign. With the mouse captured, a point left of or above the window is
    // negative, and -6 would otherwise read as 65530.
    POINT pt = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    ::ClientToScreen(msg.hwnd, &pt);
    return CPoint(pt.x, pt.y);
}

} // namespace

COXSizeDockContext::COXSizeDockContext(CControlBar* pBar) : CDockContext(pBar) {}

BOOL COXSizeDockContext::IsInMDIFloatWnd() const
{
    CWnd* pParent = m_pBar->GetParent();
    return m_pBar->IsFloating() && pParent != nullptr &&
           OXIsKindOfClassNamed(pParent, "COXMDIFloatWnd");
}

void COXSizeDockContext::SetStatusText(UINT nID) const
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr)
        return;
    // A program without the drag's string still shows the built-in text.
    CString text;
    // Only this string has a fallback. For other IDs the text stays empty and lParam is 0, which
    // leaves the frame to look the string up by its ID.
    if (nID == ID_OXSIZEDOCK_PRESSCTRL && !text.LoadStringResource(nID))
        text = kPressCtrlText;
    // SendMessage returns only after the text has been handled, so a pointer into the local string
    // is good enough here; a posted message would outlive it.
    pMain->SendMessage(WM_SETMESSAGESTRING, nID,
                       text.IsEmpty() ? 0 : reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
}

CRect COXSizeDockContext::GetInnerArea() const
{
    CRect inner;
    // The query moves nothing; it returns, in client coordinates, the area that the frame's bars
    // leave free.
    m_pDockSite->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &inner);
    m_pDockSite->ClientToScreen(&inner);
    const UINT sides[] = {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
    // A horizontal bar spans the side dock bars too, so the widths of the visible ones are added
    // back. The height stays net of the top and bottom dock bars.
    for (UINT id : sides) {
        CControlBar* pDock = m_pDockSite->GetControlBar(id);
        if (pDock == nullptr || !pDock->IsWindowVisible())
            continue;
        CRect rect;
        pDock->GetWindowRect(&rect);
        if (id == AFX_IDW_DOCKBAR_LEFT)
            inner.left -= rect.Width();
        else
            inner.right += rect.Width();
    }
    return inner;
}

// Needs m_pDockSite and m_dwDockStyle set and a bar that is a COXSizeControlBar, since the cast is
// unchecked; StartDrag sees to all three. Returns FALSE when no floating frame can be created to
// measure.
BOOL COXSizeDockContext::InitDragRects(CPoint pt)
{
    auto* pSizeBar = static_cast<COXSizeControlBar*>(m_pBar);
    const CRect inner = GetInnerArea();
    const int nWidth = inner.Width();
    const int nHeight = inner.Height();
    CRect bar;
    m_pBar->GetWindowRect(&bar);
    const CSize horz = pSizeBar->m_HorzDockSize;
    const CSize vert = pSizeBar->m_VertDockSize;
    // The candidates are full-length strips, for a bar that has a row or column to itself. The
    // drag rectangles below hold the shorter shape used when it shares one.
    m_rectHorzCandidate.SetRect(inner.left, bar.top, inner.right, bar.top + horz.cy);
    m_rectVertCandidate.SetRect(bar.left, inner.top, bar.left + vert.cx, inner.bottom);
    // With an inner width of 1200, a docked length of 1190 reaches the 1184 threshold and is shown
    // as 400, while 900 stays 900.
    m_rectDragHorz =
        CRect(bar.TopLeft(),
              CSize(horz.cx >= nWidth - kNearlyFullMargin ? nWidth / 3 : horz.cx, horz.cy));
    m_rectDragVert =
        CRect(bar.TopLeft(),
              CSize(vert.cx, vert.cy >= nHeight - kNearlyFullMargin ? nHeight / 3 : vert.cy));
    // A frame of the bar's orientation tells how much the floating frame adds.
    const DWORD align = (m_dwDockStyle & CBRS_ORIENT_HORZ) != 0 ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
    // This frame exists only for CalcWindowRect, which grows the bar's floating size by caption
    // and borders, and is destroyed at once.
    CMiniDockFrameWnd* pFrame = m_pDockSite->CreateFloatingFrame(align);
    if (pFrame == nullptr)
        return FALSE;
    CRect floating(bar.TopLeft(), pSizeBar->m_FloatSize);
    pFrame->CalcWindowRect(&floating);
    pFrame->DestroyWindow();
    // The borders grow outward, so the corner has moved up and left; this puts it back on the
    // bar's own corner.
    floating.OffsetRect(bar.left - floating.left, bar.top - floating.top);
    m_rectFrameDragHorz = floating;
    m_rectFrameDragVert = floating;
    // A shape narrower than the bar on screen could otherwise start out beside the pointer and
    // stay there for the whole drag.
    for (CRect* pRect : {&m_rectHorzCandidate, &m_rectVertCandidate, &m_rectDragHorz,
                         &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
        BringUnder(*pRect, pt.x);
    return TRUE;
}

void COXSizeDockContext::StartDrag(CPoint pt)
{
    m_pDockSite = m_pBar->m_pDockSite;
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->GetBarStyle() & CBRS_ALIGN_ANY;
    // Tested before anything is locked or captured, so returning here needs no cleanup.
    if (m_pDockSite == nullptr || IsInMDIFloatWnd() ||
        dynamic_cast<COXSizeControlBar*>(m_pBar) == nullptr)
        return;
    if ((m_dwDockStyle & CBRS_ALIGN_ANY) == CBRS_ALIGN_ANY)
        SetStatusText(ID_OXSIZEDOCK_PRESSCTRL);
    if (!DispatchPendingPaints())
        return;
    // An empty last rectangle tells the first drawing that there is no old outline to erase.
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDitherLast = FALSE;
    // Ctrl already held when the drag starts counts as held.
    m_bForceFrame = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    m_ptLast = pt;
    m_ptStart = pt;
    RememberPlace();
    if (!InitDragRects(pt)) {
        SetStatusText(AFX_IDS_IDLEMESSAGE);
        return;
    }
    HWND hDesktop = ::GetDesktopWindow();
    // Only one window can be locked at a time, so the call may fail. The DC is asked to draw
    // through the lock only if it was obtained, and m_bLocked keeps CancelLoop from lifting a lock
    // held by someone else.
    m_bLocked = ::LockWindowUpdate(hDesktop);
    m_pDC = CDC::FromHandle(::GetDCEx(
        hDesktop, nullptr, DCX_WINDOW | DCX_CACHE | (m_bLocked ? DCX_LOCKWINDOWUPDATE : 0)));
    m_bDragging = TRUE;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    // The point equals m_ptLast, so nothing shifts; the call just draws the first outline.
    Move(pt);
    // Every way out of the loop other than a drop leaves nothing behind.
    if (!Track())
        CancelLoop();
}

// Returns the alignment bit of the first side in dwSides whose zone overlaps rect, or 0. The
// rectangle must be in screen coordinates. On 0 *ppDockBar is left untouched, so callers set it to
// null beforehand.
DWORD COXSizeDockContext::TestSides(const CRect& rect, DWORD dwSides, CDockBar** ppDockBar) const
{
    for (const DockSide& side : kSides) {
        if ((dwSides & side.align) == 0)
            continue;
        auto* pDock = dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(side.id));
        if (pDock == nullptr)
            continue;
        RECT hit;
        const CRect zone = DockZone(pDock, side.align);
        if (::IntersectRect(&hit, &zone, &rect)) {
            if (ppDockBar != nullptr)
                *ppDockBar = pDock;
            return side.align;
        }
    }
    return 0;
}

// Called once the full-width strip has hit, this tests the shorter shape under the pointer as well
// and may still return 0. The dropped bar gets an equal share of a row it joins: with a strip 1200
// wide and two other bars, 1200 / 3 = 400, starting at the dragged shape's left edge.
DWORD COXSizeDockContext::DockHorizontally()
{
    m_rectDock = m_rectHorzCandidate;
    CDockBar* pDock = nullptr;
    const DWORD side = TestSides(m_rectDragHorz, m_dwDockStyle & CBRS_ORIENT_HORZ, &pDock);
    auto* pSizeDock = dynamic_cast<COXSizeDockBar*>(pDock);
    if (side != 0 && pSizeDock != nullptr) {
        const int n = pSizeDock->CountOtherBarsInRow(m_pBar, m_rectHorzCandidate);
        if (n > 0) {
            m_rectDock = m_rectDragHorz;
            m_rectDock.right = m_rectDock.left + m_rectHorzCandidate.Width() / (n + 1);
        }
    }
    return side;
}

// The upright counterpart of DockHorizontally: the column's height is shared out and the top edge
// follows the drag.
DWORD COXSizeDockContext::DockVertically()
{
    m_rectDock = m_rectVertCandidate;
    CDockBar* pDock = nullptr;
    const DWORD side = TestSides(m_rectDragVert, m_dwDockStyle & CBRS_ORIENT_VERT, &pDock);
    auto* pSizeDock = dynamic_cast<COXSizeDockBar*>(pDock);
    if (side != 0 && pSizeDock != nullptr) {
        const int n = pSizeDock->CountOtherBarsInRow(m_pBar, m_rectVertCandidate);
        if (n > 0) {
            m_rectDock = m_rectDragVert;
            m_rectDock.bottom = m_rectDock.top + m_rectVertCandidate.Height() / (n + 1);
        }
    }
    return side;
}

DWORD COXSizeDockContext::CanDock()
{
    if (m_pDockSite == nullptr)
        return 0;
    const DWORD horz = m_dwDockStyle & CBRS_ORIENT_HORZ;
    const DWORD vert = m_dwDockStyle & CBRS_ORIENT_VERT;
    // Horizontal sides come first, and their answer is final: if the strip hits but the shorter
    // shape misses, the result is 0 and the vertical sides are not tried.
    if (horz != 0 && TestSides(m_rectHorzCandidate, horz, nullptr) != 0)
        return DockHorizontally();
    if (vert != 0 && TestSides(m_rectVertCandidate, vert, nullptr) != 0)
        return DockVertically();
    return 0;
}

void COXSizeDockContext::Move(CPoint pt)
{
    const CSize offset(pt.x - m_ptLast.x, pt.y - m_ptLast.y);
    m_rectDragHorz.OffsetRect(offset);
    m_rectDragVert.OffsetRect(offset);
    m_rectFrameDragHorz.OffsetRect(offset);
    m_rectFrameDragVert.OffsetRect(offset);
    // The strips already span the inner area lengthwise, so they follow the pointer only across
    // it: the horizontal one up and down, the vertical one left and right.
    m_rectHorzCandidate.OffsetRect(0, offset.cy);
    m_rectVertCandidate.OffsetRect(offset.cx, 0);
    m_ptLast = pt;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void COXSizeDockContext::OnKey(int nChar, BOOL bDown)
{
    if (nChar != VK_CONTROL)
        return;
    m_bForceFrame = bDown;
    // Worked out again at the last position, so that pressing or releasing Ctrl switches the
    // outline without a mouse move.
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void COXSizeDockContext::DrawFocusRect(BOOL bRemove)
{
    if (m_pDC == nullptr)
        return;
    CRect rect;
    CSize size;
    BOOL bDither = FALSE;
    if (m_dwOverDockStyle != 0) {
        rect = m_rectDock;
        rect.DeflateRect(1, 1);
        size = CSize(1, 1);
    } else {
        // Both frame rectangles start equal and shift together, so the horizontal one serves for
        // either orientation.
        rect = m_rectFrameDragHorz;
        size = CSize(::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1);
        bDither = TRUE;
    }
    // A new frame of zero thickness draws nothing, which leaves only the erasing of the old one.
    if (bRemove)
        size = CSize(0, 0);
    CBrush* pWhite = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The outline is inverted onto the screen, so drawing it a second time removes it. That works
    // only with exactly the rectangle, thickness and brush of the last call, which is why they are
    // stored below. A null brush means the framework's dithered one.
    m_pDC->DrawDragRect(&rect, size, &m_rectLast, m_sizeLast, bDither ? nullptr : pWhite,
                        m_bDitherLast ? nullptr : pWhite);
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = bDither;
}

// Returns TRUE only after a drop, when EndDrag has already cleaned up; on FALSE StartDrag calls
// CancelLoop.
BOOL COXSizeDockContext::Track()
{
    if (::GetCapture() != nullptr)
        return FALSE;
    m_pBar->SetCapture();
    if (::GetCapture() != m_pBar->m_hWnd)
        return FALSE;
    const CTrackingOutline outline([this] { CancelLoop(); });
    for (;;) {
        MSG msg;
        if (!AfxGetTrackingMessage(m_pBar->m_hWnd, &msg))
            return FALSE;
        switch (msg.message) {
        case WM_MOUSEMOVE:
            Move(ScreenPointOf(msg));
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                return FALSE;
            OnKey(static_cast<int>(msg.wParam), TRUE);
            break;
        case WM_KEYUP:
            OnKey(static_cast<int>(msg.wParam), FALSE);
            break;
        case WM_LBUTTONUP:
            // Brings the rectangles to the release point first, since EndDrag decides from them
            // and from m_ptLast.
            Move(ScreenPointOf(msg));
            EndDrag();
            return TRUE;
        case WM_RBUTTONDOWN:
            return FALSE;
        default:
            ::DispatchMessageA(&msg);
            break;
        }
    }
}

// Each step checks its own state, so a second call does no harm. The outline has to go first,
// while the DC is still held, and the capture is released only if the bar still owns it.
void COXSizeDockContext::CancelLoop()
{
    DrawFocusRect(TRUE);
    if (::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
    if (m_bLocked) {
        ::LockWindowUpdate(nullptr);
        m_bLocked = FALSE;
    }
    if (m_pDC != nullptr) {
        ::ReleaseDC(::GetDesktopWindow(), m_pDC->GetSafeHdc());
        m_pDC = nullptr;
    }
    m_bDragging = FALSE;
    SetStatusText(AFX_IDS_IDLEMESSAGE);
}

CDockBar* COXSizeDockContext::GetTargetDockBar()
{
    m_pTargetDockBar = nullptr;
    const DWORD sides = (m_dwOverDockStyle & CBRS_ORIENT_HORZ) != 0
                            ? (m_dwDockStyle & CBRS_ORIENT_HORZ)
                            : (m_dwDockStyle & CBRS_ORIENT_VERT);
    // CanDock may have cut m_rectDock to a share of the row, so it is tested again, against the
    // chosen side alone. A miss leaves the target null, and EndDrag then floats the bar.
    TestSides(m_rectDock, sides & m_dwOverDockStyle, &m_pTargetDockBar);
    return m_pTargetDockBar;
}

void COXSizeDockContext::EndDrag()
{
    CancelLoop();
    // A click that ends where it began leaves the bar as it was.
    if (m_ptLast == m_ptStart)
        return;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    if (m_dwOverDockStyle != 0 && GetTargetDockBar() != nullptr)
        DockBar();
    else
        FloatBar();
}

void COXSizeDockContext::DockBar()
{
    auto* pSizeBar = static_cast<COXSizeControlBar*>(m_pBar);
    auto* pOldDock = dynamic_cast<COXSizeDockBar*>(m_pBar->m_pDockBar);
    const int nOldSignature = pOldDock != nullptr ? pOldDock->GetLayoutSignature() : 0;
    // Only the size for the side dropped on changes; the other orientation keeps its own.
    if ((m_dwOverDockStyle & CBRS_ORIENT_HORZ) != 0)
        pSizeBar->m_HorzDockSize = m_rectDock.Size();
    else
        pSizeBar->m_VertDockSize = m_rectDock.Size();
    m_pDockSite->DockControlBar(m_pBar, m_pTargetDockBar, &m_rectDock);
    // The row is measured from its windows: the bar takes the dropped shape
    // first, not the one it had on its old side or floating.
    if (m_pBar->m_pDockBar == m_pTargetDockBar) {
        // A child window is placed in its parent's coordinates, so a copy is converted and
        // m_rectDock stays in screen coordinates.
        CRect rect = m_rectDock;
        m_pTargetDockBar->ScreenToClient(&rect);
        m_pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (auto* pTarget = dynamic_cast<COXSizeDockBar*>(m_pTargetDockBar)) {
        // Room is made only for a bar new to this dock bar or a drop that changed its layout;
        // putting a bar back in the same place leaves its neighbours' sizes alone.
        if (pTarget != pOldDock || pTarget->GetLayoutSignature() != nOldSignature)
            pTarget->MakeRoomForBar(m_pBar);
        pTarget->m_nLastLayoutSignature = 0;
    }
    m_pDockSite->RecalcLayout();
    RememberPlace();
}

void COXSizeDockContext::FloatBar()
{
    // The corner of the outline last shown becomes the floating position, and is remembered as the
    // most recent one.
    m_ptMRUFloatPos = m_rectFrameDragHorz.TopLeft();
    m_bHasMRUFloatPos = TRUE;
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos,
                                 CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI));
    // The framework records the new frame's place before moving it there.
    RememberPlace();
    m_pBar->SendMessage(WM_OXBARFLOATED);
}

void COXSizeDockContext::ToggleDocking()
{
    // Bars in such a window are left out here just as StartDrag refuses to drag them.
    if (IsInMDIFloatWnd())
        return;
    CDockContext::ToggleDocking();
}
