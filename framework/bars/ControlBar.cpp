/*
 * Gives a bar its common behaviour: registering with a frame, taking a strip of the frame's room,
 * passing commands on and starting drags. During layout a visible, aligned bar answers
 * WM_SIZEPARENT by measuring itself through CalcDynamicLayout and cutting its strip off a
 * rectangle the bars share, so the order in which they are asked decides which lies outermost.
 * m_pDockSite is the frame that lists the bar and takes its commands, while m_pDockBar is the dock
 * bar holding it, if there is one; OnDestroy unlinks both. Layout and painting share
 * CalcInsideRect for the room that borders and gripper take.
 */
#include "framework/bars/ControlBar.h"

#include "framework/app/MessageMap.h"
#include "framework/app/StandardIds.h"
#include "framework/bars/DockBar.h"
#include "framework/bars/DockContext.h"
#include "framework/gdi/DC.h"
#include "framework/windows/FrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Width of the line a bar draws on each bordered side.
constexpr int kBorderLine = 2;
// Room the gripper takes at the leading edge of a docked bar.
constexpr int kGripperRoom = 7;
// Length a bar reports along a side it stretches across.
constexpr int kStretchLength = 32767;

// A text request of the thread's tip window, ANSI or wide.
BOOL IsToolTipRequest(LPARAM lParam)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    // Sender and code must both match, so the same code from another tip window takes the ordinary
    // WM_NOTIFY path.
    return pHeader != nullptr && pHeader->hwndFrom == CWnd::GetThreadToolTip() &&
           (pHeader->code == TTN_NEEDTEXTA || pHeader->code == TTN_NEEDTEXTW);
}

} // namespace

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    // The bar owns the context that EnableDocking creates; it stays null for a bar that never
    // enabled docking.
    delete m_pDockContext;
    m_pDockContext = nullptr;
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // The bar keeps its CBRS_* bits itself; the window gets only window styles.
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    AttachToDockSite();
    return 0;
}

// Runs from OnCreate, and from EnableDocking if no site was found by then. Once a site is set it
// does nothing, so the bar enters the frame's list only once. Dock bars go in at the head and
// other bars at the tail, which keeps the dock bars in front.
void CControlBar::AttachToDockSite()
{
    if (m_pDockSite != nullptr)
        return;
    CWnd* pParent = GetParent();
    CFrameWnd* pFrame = nullptr;
    if (pParent != nullptr && pParent->IsFrameWnd())
        pFrame = static_cast<CFrameWnd*>(pParent);
    else if (pParent != nullptr)
        pFrame = pParent->GetParentFrame();
    m_pDockSite = pFrame;
    if (m_pDockSite != nullptr && !m_bDockBar)
        m_pDockSite->m_listControlBars.AddTail(this);
    else if (m_pDockSite != nullptr)
        m_pDockSite->m_listControlBars.AddHead(this);
}

void CControlBar::OnDestroy()
{
    // The dock bar's window may already be gone, so it is checked before the bar is taken out of
    // its rows. The frame's list holds plain pointers, so the entry below has to go as well or it
    // would dangle.
    if (m_pDockBar != nullptr && ::IsWindow(m_pDockBar->m_hWnd))
        m_pDockBar->RemoveControlBar(this);
    m_pDockBar = nullptr;
    if (m_pDockSite != nullptr) {
        POSITION pos = m_pDockSite->m_listControlBars.Find(this);
        if (pos != nullptr)
            m_pDockSite->m_listControlBars.RemoveAt(pos);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    // The window is finished at this point, so nothing may touch the object after the delete.
    if (m_bAutoDelete)
        delete this;
}

CWnd* CControlBar::GetCommandTarget() const
{
    if (m_pDockSite != nullptr)
        return m_pDockSite;
    if (CWnd* pOwner = GetOwner())
        return pOwner;
    return GetParent();
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Buttons and controls of a bar (and bars docked in a dock bar) notify
    // their parent; their commands belong to the frame, not to the bar.
    if (message == WM_NOTIFY && IsToolTipRequest(lParam)) {
        // A tip's text: the bar's own answer, else the frame's, which knows
        // the commands' strings.
        LRESULT result = 0;
        // OnWndMsg tries the bar's own message map without falling into default handling, so an
        // unanswered request can still go on to the frame.
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        CWnd* pTarget = GetCommandTarget();
        if (pTarget != nullptr && pTarget != this)
            return pTarget->SendMessage(message, wParam, lParam);
        return 0;
    }
    if (message == WM_COMMAND) {
        AFX_CMDHANDLERINFO info = {};
        const UINT nID = LOWORD(wParam);
        // With an info pointer OnCmdMsg, as in MFC, only reports whether a handler exists. If the
        // bar has one, CWnd::WindowProc dispatches the command; otherwise it goes to the target.
        if (OnCmdMsg(nID, CN_COMMAND, nullptr, &info))
            return CWnd::WindowProc(message, wParam, lParam);
        CWnd* pTarget = GetCommandTarget();
        if (pTarget != nullptr && pTarget != this)
            return pTarget->SendMessage(message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Shrinks an empty rectangle by the borders, which turns it inside out, and negates the result to
// get the thickness. With the default borders and CBRS_TOP, top becomes 1 and bottom -3, so
// Height() is -4 and the bar is 4 thick. The length is 0 unless the bar stretches.
CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    size.cx = (bStretch && bHorz) ? kStretchLength : 0;
    size.cy = (bStretch && !bHorz) ? kStretchLength : 0;
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    size.cy = bHorz ? -rect.Height() : size.cy;
    size.cx = bHorz ? size.cx : -rect.Width();
    return size;
}

// Ignores the wanted length and reduces the mode to the two flags of CalcFixedLayout; a mode
// without LM_HORZ or LM_HORZDOCK counts as vertical.
CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    const BOOL bHorz = (nMode & LM_HORZ) != 0 || (nMode & LM_HORZDOCK) != 0;
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, bHorz);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    const DWORD style = m_dwStyle;
    if (style & CBRS_BORDER_LEFT)
        rect.left += kBorderLine;
    if (style & CBRS_BORDER_TOP)
        rect.top += kBorderLine;
    if (style & CBRS_BORDER_RIGHT)
        rect.right -= kBorderLine;
    if (style & CBRS_BORDER_BOTTOM)
        rect.bottom -= kBorderLine;
    // The border members are named for a horizontal bar; on a vertical one they turn with it, so
    // m_cxLeftBorder pads the top. A docked CBRS_TOP bar with gripper and default borders turns
    // (0, 0, 200, 30) into (13, 1, 194, 27).
    rect.left += bHorz ? m_cxLeftBorder : m_cyTopBorder;
    rect.top += bHorz ? m_cyTopBorder : m_cxLeftBorder;
    rect.right -= bHorz ? m_cxRightBorder : m_cyBottomBorder;
    rect.bottom -= bHorz ? m_cyBottomBorder : m_cxRightBorder;
    if ((style & CBRS_GRIPPER) != 0 && (style & CBRS_FLOATING) == 0) {
        if (bHorz)
            rect.left += kGripperRoom;
        else
            rect.top += kGripperRoom;
    }
}

// Paints one-pixel lines within the two pixels CalcInsideRect reserves for each side, then shrinks
// the caller's rect to the inside. Callers that still need the full rectangle must pass a copy.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const BOOL b3d = (m_dwStyle & CBRS_BORDER_3D) != 0;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), shadow);
    if (m_dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), b3d ? light : shadow);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, b3d ? light : shadow);
    CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if ((m_dwStyle & CBRS_GRIPPER) == 0 || (m_dwStyle & CBRS_FLOATING) != 0)
        return;
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        // Two adjacent lines, light then shadow, make the raised ridge; it stays two pixels clear
        // of both ends.
        pDC->FillSolidRect(rect.left + 2, rect.top + 2, 1, rect.Height() - 4, light);
        pDC->FillSolidRect(rect.left + 3, rect.top + 2, 1, rect.Height() - 4, shadow);
    } else {
        pDC->FillSolidRect(rect.left + 2, rect.top + 2, rect.Width() - 4, 1, light);
        pDC->FillSolidRect(rect.left + 2, rect.top + 3, rect.Width() - 4, 1, shadow);
    }
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    // The gripper lies outside the inner room, so DrawGripper gets the untouched rectangle and
    // DrawBorders the copy.
    CRect inside = rect;
    DrawBorders(pDC, inside);
    DrawGripper(pDC, rect);
    return TRUE;
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    const DWORD dwOld = m_dwStyle;
    // Bits outside CBRS_ALL are dropped. The new style is stored before the hook runs, so an
    // override of OnBarStyleChange already sees it through GetBarStyle.
    m_dwStyle = dwStyle & CBRS_ALL;
    if (dwOld != m_dwStyle)
        OnBarStyleChange(dwOld, m_dwStyle);
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

CRect CControlBar::GetBorders() const
{
    // The rectangle only carries the four border widths; it is not an area, and its Width() and
    // Height() mean nothing.
    return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    // Calling this again changes the allowed sides but keeps the existing context.
    m_dwDockStyle = dwDockStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    if (m_pDockContext == nullptr)
        m_pDockContext = new CDockContext(this);
    // The frame the bar docks in is where its commands go (GetCommandTarget);
    // a child window's owner cannot be set apart from its parent.
    if (m_pDockSite == nullptr)
        AttachToDockSite();
}

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar != nullptr && m_pDockBar->m_bFloating;
}

// For a floating bar this is the mini frame around it, while m_pDockSite stays the frame it
// registered with.
CFrameWnd* CControlBar::GetDockingFrame() const
{
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame != nullptr ? pFrame : m_pDockSite;
}

BOOL CControlBar::IsVisible() const
{
    // Tests the bar's own style bit, not IsWindowVisible, so a bar still counts as visible while
    // its frame is hidden and keeps its place in the layout.
    return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
}

UINT CControlBar::GetToolTipModes() const
{
    UINT modes = CWnd::GetToolTipModes();
    if (m_dwStyle & CBRS_TOOLTIPS)
        modes |= toolTipShow;
    if (m_dwStyle & CBRS_FLYBY)
        modes |= toolTipFlyBy;
    return modes;
}

void CControlBar::ShowFlyByPrompt(UINT nID)
{
    CFrameWnd* pFrame = m_pDockSite != nullptr ? m_pDockSite : GetTopLevelFrame();
    if (pFrame != nullptr && pFrame->m_hWnd != nullptr)
        pFrame->ShowFlyByPrompt(nID);
}

void CControlBar::DelayShow(BOOL bShow)
{
    // Shows without activating, so the focus stays where it was. Both frames are told because a
    // floating bar's mini frame and its dock site differ.
    ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->DelayRecalcLayout();
    if (m_pDockSite != nullptr)
        m_pDockSite->DelayRecalcLayout();
}

// Takes the bar's strip from one side of pLayout->rect and leaves the rest for the bars asked
// later. With room (0, 0, 800, 600), a top bar 30 thick gets the first 30 rows and the next bar
// starts at top 30. A hidden or unaligned bar leaves the room untouched.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!IsVisible() || (m_dwStyle & CBRS_ALIGN_ANY) == 0)
        return 0;
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CRect room(pLayout->rect);
    const CSize avail = room.Size();
    CSize size = CalcDynamicLayout(bHorz ? avail.cx : avail.cy,
                                   (bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK) |
                                       (pLayout->bStretch ? LM_STRETCH : 0));
    // Brings a stretched length of 32767 down to the real room, and keeps a thick bar from pushing
    // the remaining rectangle past its opposite edge.
    size.cx = (std::min)(size.cx, avail.cx);
    size.cy = (std::min)(size.cy, avail.cy);
    CRect rect = room;
    if (m_dwStyle & CBRS_ALIGN_TOP) {
        rect.bottom = rect.top + size.cy;
        pLayout->rect.top += size.cy;
    } else if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
        rect.top = rect.bottom - size.cy;
        pLayout->rect.bottom -= size.cy;
    } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
        rect.right = rect.left + size.cx;
        pLayout->rect.left += size.cx;
    } else {
        rect.left = rect.right - size.cx;
        pLayout->rect.right -= size.cx;
    }
    // The strip so far runs the whole side; without stretching it is cut to the bar's own length.
    if (!pLayout->bStretch) {
        if (bHorz)
            rect.right = rect.left + size.cx;
        else
            rect.bottom = rect.top + size.cy;
    }
    // Thicknesses add up across the bars, while along the side the longest bar counts.
    if (bHorz) {
        pLayout->sizeTotal.cy += size.cy;
        pLayout->sizeTotal.cx = (std::max)(pLayout->sizeTotal.cx, size.cx);
    } else {
        pLayout->sizeTotal.cx += size.cx;
        pLayout->sizeTotal.cy = (std::max)(pLayout->sizeTotal.cy, size.cy);
    }
    // Without an hDWP the frame is only measuring: the room and totals are updated but no window
    // moves.
    if (pLayout->hDWP != nullptr)
        AfxRepositionWindow(pLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Dock bars have no items of their own to update; the bars inside them are handled as bars in
    // their own right.
    if (!IsVisible() || m_bDockBar)
        return 0;
    CWnd* pTarget = GetCommandTarget();
    // The target is cast to CFrameWnd below, so an owner or parent that is not a frame is replaced
    // by the parent frame.
    if (pTarget == nullptr || !pTarget->IsFrameWnd())
        pTarget = GetParentFrame();
    if (pTarget != nullptr)
        OnUpdateCmdUI(static_cast<CFrameWnd*>(pTarget), static_cast<BOOL>(wParam));
    return 0;
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A hit test of -1 means the point is on no button or control, so only the bar's empty area
    // starts a drag. StartDrag is given screen coordinates.
    if (m_pDockContext != nullptr && OnToolHitTest(point, nullptr) == -1) {
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

LRESULT CControlBar::OnNcHitTest(CPoint point)
{
    if ((m_dwStyle & CBRS_FLOATING) == 0) {
        CRect rect;
        GetWindowRect(&rect);
        if (rect.PtInRect(point))
            return HTCLIENT;
    }
    return Default();
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pDockContext != nullptr && OnToolHitTest(point, nullptr) == -1) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}
