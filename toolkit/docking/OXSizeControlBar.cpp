/*
 * Keeps one size for a floating bar and one for each dock direction, and CalcFixedLayout hands the
 * fitting one to the dock layout. Actual window changes return through OnWindowPosChanged, which
 * reports them to OnBarSizeChanged. Showing, hiding and the menu commands go through the dock
 * site's frame, while ShowBar and OnDestroy keep the dock bar's tabs in step. The current skin
 * measures and draws the area outside the client. Shared by the bars are a mouse hook, alive while
 * a counted bar window exists, and the list of auto-delete bars.
 */
#include "toolkit/docking/OXSizeControlBar.h"

#include "toolkit/docking/OXDockedBarReach.h"
#include "toolkit/docking/OXMDIFrameWndSizeDock.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/OXSizeDockBar.h"
#include "toolkit/docking/OXSizeDockContext.h"
#include "toolkit/skins/OXDockbarSkinClassic.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COXSizeControlBar, CControlBar)

BEGIN_MESSAGE_MAP(COXSizeControlBar, CControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_WINDOWPOSCHANGED()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_OXAPPENDBARMENU, OnAppendBarMenu)
ON_MESSAGE(WM_OXBARFLOATED, OnBarFloated)
ON_COMMAND(ID_OXSIZEBAR_ALLOWDOCKING, OnAllowDocking)
ON_COMMAND(ID_OXSIZEBAR_HIDE, OnHide)
ON_COMMAND(ID_OXSIZEBAR_FLOATASMDI, OnFloatAsMDIWindow)
END_MESSAGE_MAP()

CPtrArray* g_pAutoDeleteBars = nullptr;
// Null while no bar window exists, or when the hook could not be installed.
HHOOK g_hSizeBarMouseHook = nullptr;
// Often a child of a bar or an unrelated window; FindSizeBarOf climbs from it to the bar.
HWND g_hSizeBarHoverWnd = nullptr;
// Counts windows, not objects, so a bar that was constructed but never created is not included.
int g_nSizeBarWindows = 0;

namespace {

struct MenuText
{
    UINT nID;
    LPCTSTR pszFallback;
};

// Texts of the context menu when the program carries no string resources.
constexpr MenuText kMenuTexts[] = {
    {ID_OXSIZEBAR_ALLOWDOCKING, "Allow docking"},
    {ID_OXSIZEBAR_HIDE, "Hide"},
    {ID_OXSIZEBAR_FLOATASMDI, "Float as MDI Window"},
};

CString LoadMenuText(UINT nID)
{
    CString strText;
    char buffer[128] = {};
    // Reads the program's own resources. At most 127 characters fit, since the buffer also holds
    // the closing zero; a result of 0 means there is no such string.
    if (::LoadStringA(::GetModuleHandleA(nullptr), nID, buffer, sizeof(buffer)) > 0)
        return CString(buffer);
    for (const MenuText& text : kMenuTexts)
        if (text.nID == nID)
            strText = text.pszFallback;
    // Empty for an id that has neither a resource nor an entry in the table.
    return strText;
}

// The sizable bar that hWnd belongs to (the bar itself or a descendant).
COXSizeControlBar* FindSizeBarOf(HWND hWnd)
{
    for (HWND h = hWnd; h != nullptr; h = ::GetParent(h)) {
        if (auto* pBar = dynamic_cast<COXSizeControlBar*>(CWnd::FromHandlePermanent(h)))
            return pBar;
        // For a popup GetParent returns the owner, so without this stop the climb would go on into
        // a window that does not contain hWnd.
        if ((::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return nullptr;
}

// Clears the hover look of a bar's caption buttons once the mouse has left it.
LRESULT CALLBACK SizeBarMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    try {
        if (nCode == HC_ACTION && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE)) {
            const HWND hNow = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->hwnd;
            COXSizeControlBar* pLast = FindSizeBarOf(g_hSizeBarHoverWnd);
            // Moving from the caption onto one of the bar's own children also counts as leaving
            // it, since only the bar's own handle is exempt.
            if (pLast != nullptr && pLast->m_hWnd != hNow && ::IsWindow(pLast->m_hWnd))
                pLast->RedrawCaptionButtons();
            g_hSizeBarHoverWnd = hNow;
        }
    } catch (...) {
        // The hover look is cosmetic; the mouse message goes on regardless.
    }
    return ::CallNextHookEx(g_hSizeBarMouseHook, nCode, wParam, lParam);
}

void RemoveAutoDeleteBar(COXSizeControlBar* pBar)
{
    if (g_pAutoDeleteBars == nullptr)
        return;
    // Runs downwards so that removing an entry does not make the loop skip its neighbour.
    for (int i = static_cast<int>(g_pAutoDeleteBars->GetSize()) - 1; i >= 0; --i)
        if (g_pAutoDeleteBars->GetAt(i) == pBar)
            g_pAutoDeleteBars->RemoveAt(i);
    if (g_pAutoDeleteBars->GetSize() == 0) {
        // The list exists only while it has entries. Code that deletes a bar while walking it must
        // therefore test the pointer again.
        delete g_pAutoDeleteBars;
        g_pAutoDeleteBars = nullptr;
    }
}

} // namespace

COXSizeControlBar::COXSizeControlBar(UINT nToolkitStyle)
    : m_FloatSize(0, 0), m_HorzDockSize(0, 0), m_VertDockSize(0, 0), m_ExpandSaveSize(0, 0),
      m_nToolkitStyle(nToolkitStyle), m_ptDragStart(0, 0)
{
    // Registered at construction, so DestroyAutoDeleteBars also finds bars whose window was never
    // created.
    if (m_nToolkitStyle & OX_SIZEBAR_AUTODELETE) {
        if (g_pAutoDeleteBars == nullptr)
            g_pAutoDeleteBars = new CPtrArray;
        g_pAutoDeleteBars->Add(this);
    }
}

COXSizeControlBar::~COXSizeControlBar()
{
    // Taken off the list first, so that nothing run by the destruction below can find this object
    // there.
    if (m_nToolkitStyle & OX_SIZEBAR_AUTODELETE)
        RemoveAutoDeleteBar(this);
    // The window has to go while this class is still intact; in the base destructor its message
    // handlers would no longer be reached.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // Deleted after the window, because the handlers that run until then may still ask
    // GetDockbarSkin for this part.
    delete m_pDefaultDockbarSkin;
    m_pDefaultDockbarSkin = nullptr;
}

BOOL COXSizeControlBar::CreateBar(CWnd* pParent, LPCTSTR pszTitle, UINT nID, DWORD dwStyle,
                                  const RECT& rect)
{
    return Create(nullptr, pszTitle, dwStyle, rect, pParent, nID);
}

BOOL COXSizeControlBar::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                               const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext*)
{
    // The CBRS bits stay in this member and are masked out of the window style below, where
    // Windows would read them as something else.
    m_dwStyle = dwStyle & CBRS_ALL;
    CRect rectBar(rect);
    if (rectBar == CFrameWnd::rectDefault && pParentWnd != nullptr) {
        // The lower-right corner of the parent: half its width, a quarter of its height.
        CRect client;
        pParentWnd->GetClientRect(&client);
        const int w = client.Width();
        const int h = client.Height();
        // A parent client of 800 by 600 gives the rectangle (400, 450) to (800, 600), so the bar
        // starts 400 wide and 150 high.
        rectBar.SetRect(w - w / 2, h - h / 4, w, h);
    }
    m_FloatSize = CSize(rectBar.Width(), rectBar.Height());
    m_HorzDockSize = m_FloatSize;
    // The starting rectangle serves all three sizes. Docked at a side the bar stands upright, so
    // 400 by 150 becomes 150 by 400.
    m_VertDockSize = CSize(rectBar.Height(), rectBar.Width());
    const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPCHILDREN;
    return CWnd::Create(lpszClassName, lpszWindowName, dwWindowStyle, rectBar, pParentWnd, nID);
}

void COXSizeControlBar::EnableDocking(DWORD dwDockStyle)
{
    // Must come before the base call, since MFC creates a plain dock context there when it finds
    // none.
    if (m_pDockContext == nullptr)
        m_pDockContext = new COXSizeDockContext(this);
    CControlBar::EnableDocking(dwDockStyle);
}

CSize COXSizeControlBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz)
{
    // Either sign of floating is enough. The float size is returned without the docked minimums,
    // with negative values raised to 0.
    if (IsFloating() || (m_dwStyle & CBRS_FLOATING) != 0)
        return CSize((std::max)(0L, m_FloatSize.cx), (std::max)(0L, m_FloatSize.cy));
    // A docked bar never lays out smaller than its caption, whatever size a
    // file, a drag or a squeezed row left it.
    const CSize size = bHorz ? m_HorzDockSize : m_VertDockSize;
    // Length runs along the dock row and thickness across it. A vertical bar of 30 by 200 has
    // length 200 and thickness 30; each is raised to its own minimum, and the pair is swapped back
    // on return.
    const int nLength = bHorz ? size.cx : size.cy;
    const int nThickness = bHorz ? size.cy : size.cx;
    const int nMinLength = (std::max)(nLength, OX_MIN_DOCKED_LENGTH);
    const int nMinThickness = (std::max)(nThickness, OX_MIN_DOCKED_THICKNESS);
    return bHorz ? CSize(nMinLength, nMinThickness) : CSize(nMinThickness, nMinLength);
}

COXSizeDockBar* COXSizeControlBar::GetSizeDockBar() const
{
    // Null for an undocked bar and for one in a dock bar of another class, so callers skip the tab
    // handling in both cases.
    return dynamic_cast<COXSizeDockBar*>(m_pDockBar);
}

CFrameWnd* COXSizeControlBar::GetDockSiteFrame() const
{
    // The result can be null for a bar that belongs to no frame yet, so callers test it.
    return m_pDockSite != nullptr ? m_pDockSite : GetDockingFrame();
}

void COXSizeControlBar::ShowBar(BOOL bShow)
{
    // Besides saving work, this keeps a second hide from overwriting m_nSavedTabIndex after the
    // tab has already been removed.
    if (IsVisible() == (bShow != FALSE))
        return;
    CFrameWnd* pFrame = GetDockSiteFrame();
    COXSizeDockBar* pDockBar = GetSizeDockBar();
    COXDockBarTabCtrl* pTabs = pDockBar != nullptr ? &pDockBar->m_wndTabCtrl : nullptr;
    const BOOL bHasTabs =
        pTabs != nullptr && pTabs->GetSafeHwnd() != nullptr && pTabs->GetItemCount() > 0;
    if (bShow && bHasTabs && pTabs->IndexOfBar(this) >= 0) {
        // A bar of a group shows by having its tab selected.
        pTabs->SetCurSel(pTabs->IndexOfBar(this));
        pTabs->ShowSelectedBar();
        return;
    }
    // TRUE delays the new layout until idle time, so several bars can be switched with one layout.
    if (pFrame != nullptr)
        pFrame->ShowControlBar(this, bShow, TRUE);
    else
        ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    // Tabs matter only for docked bars, so a floating bar is finished here.
    const BOOL bDocked = pDockBar != nullptr && (m_dwStyle & CBRS_FLOATING) == 0;
    if (!bDocked)
        return;
    // A bar hidden without a tab has a negative saved index and gets none back, and a bar alone in
    // its place needs none. pTabs cannot be null here, since pDockBar is set.
    if (bShow && m_nSavedTabIndex >= 0 && pDockBar->CountAlignedBars(this) > 1) {
        pTabs->InsertBar(this, m_nSavedTabIndex, TRUE);
    } else if (!bShow && bHasTabs) {
        // Has to be read before RemoveBar, after which the bar's place in the group is lost.
        m_nSavedTabIndex = pTabs->IndexOfBar(this);
        pTabs->RemoveBar(this);
    }
}

void COXSizeControlBar::SetActive(BOOL bActive, BOOL bDeactivateOthers)
{
    m_bActive = bActive;
    if (bActive) {
        // Descends through first children until the focus lands inside the bar.
        for (CWnd* pTarget = this; pTarget != nullptr; pTarget = pTarget->GetWindow(GW_CHILD)) {
            // Asked anew in each round, because a window may refuse the focus or pass it on. If
            // the focus is already inside the bar the first round stops, and the user's place is
            // kept.
            const HWND hFocus = ::GetFocus();
            if (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus))
                break;
            pTarget->SetFocus();
        }
    }
    CFrameWnd* pFrame = GetDockSiteFrame();
    // OnDestroy clears this pointer again when the bar's window goes.
    if (bActive)
        if (COXMDIFrameWndSizeDock* pMDIFrame = GetDockingMDIFrame())
            pMDIFrame->m_pActiveBar = this;
    if (bDeactivateOthers && pFrame != nullptr) {
        for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != nullptr;) {
            auto* pOther = dynamic_cast<COXSizeControlBar*>(
                static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos)));
            // View bars keep their active state while a tool bar takes over. The inner call passes
            // FALSE for the others, so the bars do not deactivate each other in circles.
            if (pOther != nullptr && pOther != this && pOther->m_bActive &&
                !OXIsKindOfClassNamed(pOther, "COXSizeViewBar"))
                pOther->SetActive(FALSE, FALSE);
        }
    }
    if (m_hWnd != nullptr) {
        // RedrawWindow takes client coordinates, in which the caption lies outside the client
        // area; RDW_FRAME is what makes that part repaint.
        const CRect rect = WindowToClientRect(GetCaptionRect());
        RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    }
}

void COXSizeControlBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/)
{
    // Runs with the frame's idle updates, so the active look follows the focus however it moved.
    // Each bar compares for itself, which is why the others are left alone.
    const HWND hFocus = ::GetFocus();
    const BOOL bActive = hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    if (bActive != m_bActive)
        SetActive(bActive, FALSE);
}

BOOL COXSizeControlBar::CanExpand()
{
    COXSizeDockBar* pDockBar = GetSizeDockBar();
    if (pDockBar == nullptr || m_hWnd == nullptr)
        return FALSE;
    // In a tab group the bars share one place, so there is no neighbour to take room from.
    if (pDockBar->m_wndTabCtrl.GetSafeHwnd() != nullptr &&
        pDockBar->m_wndTabCtrl.GetItemCount() > 0)
        return FALSE;
    CRect rect;
    GetWindowRect(&rect);
    // Expanding takes space from other bars in the same row; a bar that is alone there already has
    // it all.
    return pDockBar->CountOtherBarsInRow(this, rect) > 0;
}

void COXSizeControlBar::SetExpanded(BOOL bExpanded)
{
    if (m_bExpanded == bExpanded)
        return;
    // Only the flag and the buttons change here, no size. The next position change clears the
    // flag, so code that enlarges the bar must set it after moving the window.
    m_bExpanded = bExpanded;
    RedrawCaptionButtons();
}

// Does nothing for a plain bar. ReportSizeChange passes the new outer width and height, the
// floating state and the OX_BARCHANGE bits.
void COXSizeControlBar::OnBarSizeChanged(int, int, BOOL, UINT) {}

COXDockbarSkin* COXSizeControlBar::GetDockbarSkin()
{
    return OXGetSkinPart<COXDockbarSkin, COXDockbarSkinClassic>(&COXSkin::GetDockbarSkin,
                                                                m_pDefaultDockbarSkin);
}

void COXSizeControlBar::DrawCaption(CDC* pDC)
{
    GetDockbarSkin()->DrawCaption(pDC, this);
}

void COXSizeControlBar::DrawCloseButton(CDC* pDC)
{
    GetDockbarSkin()->DrawCloseButton(pDC, this);
}

void COXSizeControlBar::DrawExpandButton(CDC* pDC)
{
    GetDockbarSkin()->DrawExpandButton(pDC, this);
}

void COXSizeControlBar::RedrawCaptionButtons()
{
    // The buttons sit in the caption, so a bar without one has nothing to redraw.
    if (m_hWnd == nullptr || (m_nToolkitStyle & OX_SIZEBAR_NOCAPTION) != 0)
        return;
    // The caption is outside the client area, which an ordinary client device context could not
    // reach.
    CWindowDC dc(this);
    if ((m_nToolkitStyle & OX_SIZEBAR_NOCLOSEBUTTON) == 0)
        DrawCloseButton(&dc);
    if ((m_nToolkitStyle & OX_SIZEBAR_NOEXPANDBUTTON) == 0)
        DrawExpandButton(&dc);
}

void COXSizeControlBar::DrawNonClient()
{
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    // A window device context starts at the window's corner. With the window at (300, 200) and the
    // client at (303, 220) the client becomes (3, 20). This must precede the next line, which sets
    // the offset to zero.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Keeps the skin's background off the client area and the children in it.
    dc.ExcludeClipRect(&rectClient);
    COXDockbarSkin* pPart = GetDockbarSkin();
    pPart->DrawNonClientArea(&dc, rectWindow, this);
    // The skin brings its button state up to date before the buttons are drawn below.
    pPart->UpdateCaptionButtons(this);
    if ((m_nToolkitStyle & OX_SIZEBAR_NOCAPTION) == 0)
        DrawCaption(&dc);
    if ((m_nToolkitStyle & OX_SIZEBAR_NOCLOSEBUTTON) == 0)
        DrawCloseButton(&dc);
    if ((m_nToolkitStyle & OX_SIZEBAR_NOEXPANDBUTTON) == 0)
        DrawExpandButton(&dc);
}

CPoint COXSizeControlBar::ClientToWindowPoint(CPoint point) const
{
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // Goes by way of the screen. With the client starting at (3, 20) inside the window, client
    // point (5, -10) becomes window point (8, 10).
    ClientToScreen(&point);
    return CPoint(point.x - rectWindow.left, point.y - rectWindow.top);
}

CRect COXSizeControlBar::WindowToClientRect(const CRect& rect) const
{
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect result = rect;
    // The reverse of ClientToWindowPoint: with the same client origin of (3, 20), a caption
    // starting at (3, 2) comes out at (0, -18).
    result.OffsetRect(rectWindow.left, rectWindow.top);
    ScreenToClient(&result);
    return result;
}

void COXSizeControlBar::DestroyAutoDeleteBars(CFrameWnd* pFrame)
{
    if (g_pAutoDeleteBars == nullptr)
        return;
    for (int i = static_cast<int>(g_pAutoDeleteBars->GetSize()) - 1; i >= 0; --i) {
        // Deleting a bar shrinks the list and deletes it once empty.
        if (g_pAutoDeleteBars == nullptr)
            return;
        // One deletion may remove more than one entry, so the index can lie past the end by now.
        if (i >= static_cast<int>(g_pAutoDeleteBars->GetSize()))
            continue;
        auto* pBar = static_cast<COXSizeControlBar*>(g_pAutoDeleteBars->GetAt(i));
        // Bars under another top-level frame keep their window and therefore their object. A bar
        // without a window is deleted whichever frame is passed.
        if (::IsWindow(pBar->GetSafeHwnd()) && pBar->GetTopLevelFrame() == pFrame)
            pBar->DestroyWindow();
        if (!::IsWindow(pBar->GetSafeHwnd()))
            delete pBar;
    }
}

void COXSizeControlBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    // The test below uses exclusive or, which leaves the changed bits. Going from top to left
    // alignment has the frame measured again, while switching tooltips on does not.
    CControlBar::OnBarStyleChange(dwOldStyle, dwNewStyle);
    // Docked and floating bars reserve different non-client areas.
    if (m_hWnd != nullptr &&
        ((dwOldStyle ^ dwNewStyle) & (CBRS_FLOATING | CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int COXSizeControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CControlBar::OnCreate(lpcs) == -1)
        return -1;
    ++g_nSizeBarWindows;
    // Marks this window as part of the count, so that the calls from OnDestroy and PostNcDestroy
    // together subtract it once.
    m_bCountedWindow = TRUE;
    // A failed installation leaves the handle null, and the next bar created tries again.
    if (g_hSizeBarMouseHook == nullptr)
        g_hSizeBarMouseHook =
            ::SetWindowsHookExA(WH_MOUSE, SizeBarMouseHook, nullptr, ::GetCurrentThreadId());
    return 0;
}

void COXSizeControlBar::ForgetCountedWindow()
{
    // The hook serves every bar's caption buttons; the last bar to go removes
    // it. A window is forgotten once, at WM_DESTROY or, for a creation that
    // failed (which may bring no WM_DESTROY), at WM_NCDESTROY.
    if (!m_bCountedWindow)
        return;
    m_bCountedWindow = FALSE;
    if (--g_nSizeBarWindows <= 0) {
        g_nSizeBarWindows = 0;
        if (g_hSizeBarMouseHook != nullptr)
            ::UnhookWindowsHookEx(g_hSizeBarMouseHook);
        g_hSizeBarMouseHook = nullptr;
    }
}

void COXSizeControlBar::PostNcDestroy()
{
    // Comes before the base call, which in MFC deletes a bar marked for auto-deletion.
    ForgetCountedWindow();
    CControlBar::PostNcDestroy();
}

void COXSizeControlBar::OnDestroy()
{
    ForgetCountedWindow();
    // The mouse may have been over a child. Windows sends WM_DESTROY to the parent before its
    // children go, so IsChild still gives the right answer.
    if (g_hSizeBarHoverWnd == m_hWnd || ::IsChild(m_hWnd, g_hSizeBarHoverWnd))
        g_hSizeBarHoverWnd = nullptr;
    // Otherwise the frame would go on pointing at a bar whose window is gone.
    if (COXMDIFrameWndSizeDock* pFrame = GetDockingMDIFrame();
        pFrame && pFrame->m_pActiveBar == this)
        pFrame->m_pActiveBar = nullptr;
    // A tab must not outlive its bar; the group is left as it is, since this
    // is mostly the frame going down.
    if (COXSizeDockBar* pDockBar = GetSizeDockBar()) {
        COXDockBarTabCtrl& tabs = pDockBar->m_wndTabCtrl;
        if (const int nTab = tabs.IndexOfBar(this); nTab >= 0)
            tabs.DeleteItem(nTab);
        // The tab control remembers this bar apart from its tabs, so deleting the tab alone would
        // leave the pointer behind.
        if (tabs.m_pLastShownBar == this)
            tabs.m_pLastShownBar = nullptr;
    }
    CControlBar::OnDestroy();
}

void COXSizeControlBar::ReportSizeChange()
{
    CRect rect;
    GetWindowRect(&rect);
    // A bar outside any dock bar counts as floating.
    const int nFloating = (m_pDockBar == nullptr || (m_dwStyle & CBRS_FLOATING) != 0) ? 1 : 0;
    UINT nChanges = 0;
    if (nFloating != m_nLastReportedFloating)
        nChanges |= OX_BARCHANGE_FLOATING;
    if (rect.Width() != m_nLastReportedCx || rect.Height() != m_nLastReportedCy)
        nChanges |= OX_BARCHANGE_SIZE;
    // A mere move ends here. Going from 200 by 100 to 250 by 100 in the same dock state reports
    // OX_BARCHANGE_SIZE alone.
    if (nChanges == 0)
        return;
    // Stored before the report, so a position change made inside OnBarSizeChanged is compared with
    // the new values and not reported twice.
    m_nLastReportedCx = rect.Width();
    m_nLastReportedCy = rect.Height();
    m_nLastReportedFloating = nFloating;
    OnBarSizeChanged(rect.Width(), rect.Height(), nFloating, nChanges);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void COXSizeControlBar::OnWindowPosChanged(WINDOWPOS* /*pPos*/)
{
    // The default handling turns this message into WM_SIZE and WM_MOVE, so those have been dealt
    // with before the change is reported.
    Default();
    ReportSizeChange();
    GetDockbarSkin()->UpdateCaptionButtons(this);
    // Any position change ends the expanded state, even a move that leaves the size alone.
    if (m_bExpanded)
        SetExpanded(FALSE);
}

BOOL COXSizeControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    pDC->GetClipBox(&rect);
    // The colour is read at each erase, so a change of the system colours shows at the next
    // repaint.
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void COXSizeControlBar::OnPaint()
{
    // The bar's children cover most of its client area; the paint erases
    // what they leave (a list box keeps to whole lines).
    PAINTSTRUCT paint;
    ::BeginPaint(m_hWnd, &paint);
    ::EndPaint(m_hWnd, &paint);
}

void COXSizeControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* pParams)
{
    // Takes off the borders given by the window style first; the skin then makes room for its own
    // parts within what is left.
    Default();
    (void)bCalcValidRects;
    // With bCalcValidRects FALSE Windows passes a single RECT, which lies where rgrc[0] does. Only
    // this element may be touched, and then both forms work alike.
    CRect rect(pParams->rgrc[0]);
    GetDockbarSkin()->CalcClientRect(nullptr, rect, this);
    pParams->rgrc[0] = rect;
}

void COXSizeControlBar::OnNcPaint()
{
    DrawNonClient();
}

BOOL COXSizeControlBar::OnSetCursor(CWnd* pWnd, UINT, UINT)
{
    // Over a child the parent is asked first; FALSE lets the child set its own cursor.
    if (pWnd != this)
        return FALSE;
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

void COXSizeControlBar::OnContextMenu(CWnd*, CPoint point)
{
    // Without the style the default procedure passes the request on to the parent window.
    if ((m_nToolkitStyle & OX_SIZEBAR_CONTEXTMENU) == 0) {
        Default();
        return;
    }
    // Built anew for each opening, so the check marks show the present state. The chosen command
    // comes to this bar's own message map.
    const HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return;
    AppendBarMenu(hMenu);
    // From the keys (Shift+F10, the Menu key) the menu opens at the bar itself.
    if (point.x == -1 && point.y == -1) {
        point = CPoint(0, 0);
        ClientToScreen(&point);
    }
    ::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(hMenu);
}

LRESULT COXSizeControlBar::OnAppendBarMenu(WPARAM, LPARAM lParam)
{
    // Lets another window add these items to a menu of its own, passed as the handle in lParam. A
    // null handle adds nothing.
    AppendBarMenu(reinterpret_cast<HMENU>(lParam));
    return 1;
}

void COXSizeControlBar::AppendBarMenu(HMENU hMenu)
{
    if (hMenu == nullptr)
        return;
    // In an MDI float window the float item is shown checked, and choosing it again takes the bar
    // out. The docking item is left out there.
    const BOOL bInMDIFloat = OXIsKindOfClassNamed(GetParentFrame(), "COXMDIFloatWnd");
    if ((m_nToolkitStyle & OX_SIZEBAR_FLOATASMDI) != 0 && m_pDockContext != nullptr)
        ::AppendMenuA(hMenu, MF_STRING | (bInMDIFloat ? MF_CHECKED : 0), ID_OXSIZEBAR_FLOATASMDI,
                      LoadMenuText(ID_OXSIZEBAR_FLOATASMDI));
    // With docking switched off the item remains as long as remembered styles exist to switch back
    // on. A bar that never allowed docking has neither and gets no item.
    const BOOL bDockingAllowed = (m_dwDockStyle & CBRS_ALIGN_ANY) != 0;
    if (!bInMDIFloat && (bDockingAllowed || m_dwRememberedDockStyle != 0))
        ::AppendMenuA(hMenu, MF_STRING | (bDockingAllowed ? MF_CHECKED : 0),
                      ID_OXSIZEBAR_ALLOWDOCKING, LoadMenuText(ID_OXSIZEBAR_ALLOWDOCKING));
    ::AppendMenuA(hMenu, MF_STRING, ID_OXSIZEBAR_HIDE, LoadMenuText(ID_OXSIZEBAR_HIDE));
}

LRESULT COXSizeControlBar::OnBarFloated(WPARAM, LPARAM)
{
    // The new floating frame learns which bar it holds and trims its system
    // menu for it; nothing of the bar changes.
    if (auto* pFrame = dynamic_cast<COXSizableMiniDockFrameWnd*>(GetParentFrame()))
        pFrame->TrimSystemMenu();
    return 1;
}

void COXSizeControlBar::OnAllowDocking()
{
    if ((m_dwDockStyle & CBRS_ALIGN_ANY) != 0) {
        // Saved first because EnableDocking(0) clears these bits. A bar that allowed left and
        // right gets back just those two sides on the next choice.
        m_dwRememberedDockStyle = m_dwDockStyle & CBRS_ALIGN_ANY;
        // A docked bar is floated before docking is switched off, so it does not remain docked
        // with no side allowed.
        if (m_pDockContext != nullptr && m_pDockBar != nullptr && !IsFloating())
            m_pDockContext->ToggleDocking();
        EnableDocking(0);
    } else {
        EnableDocking(m_dwRememberedDockStyle);
    }
}

void COXSizeControlBar::OnHide()
{
    // The last FALSE hides the bar at once instead of at idle time, so it is gone before another
    // MDI child is activated below.
    if (CFrameWnd* pFrame = GetDockSiteFrame())
        pFrame->ShowControlBar(this, FALSE, FALSE);
    CFrameWnd* pFloat = GetParentFrame();
    if (OXIsKindOfClassNamed(pFloat, "COXMDIFloatWnd")) {
        // The float window is an MDI child: its parent is the MDI client.
        if (CWnd* pClient = pFloat->GetParent())
            pClient->SendMessage(WM_MDINEXT, 0, 0);
    }
}

void COXSizeControlBar::OnFloatAsMDIWindow()
{
    CFrameWnd* pFrame = GetDockSiteFrame();
    if (pFrame == nullptr || m_pDockContext == nullptr)
        return;
    // The last floating position is reused whichever kind of window the bar goes to.
    const CPoint point = m_pDockContext->m_ptMRUFloatPos;
    if (OXIsKindOfClassNamed(GetParentFrame(), "COXMDIFloatWnd")) {
        // The bar is among the documents already, so the same command moves it to an ordinary
        // floating frame.
        pFrame->FloatControlBar(this, point, CBRS_ALIGN_TOP);
        return;
    }
    // Floating among the documents needs the docking MDI frame.
    if (COXMDIFrameWndSizeDock* pMDIFrame = GetDockingMDIFrame())
        pMDIFrame->FloatBarInMDIChild(this, point.x, point.y, CBRS_ALIGN_TOP, TRUE);
}

COXMDIFrameWndSizeDock* COXSizeControlBar::GetDockingMDIFrame() const
{
    // Climbs from frame to parent frame, since the dock site may be a child frame inside the MDI
    // frame. Null means the program's frames include no docking MDI frame above this bar.
    for (CFrameWnd* pFrame = GetDockSiteFrame(); pFrame != nullptr;
         pFrame = pFrame->GetParentFrame())
        if (pFrame->IsKindOf(RUNTIME_CLASS(COXMDIFrameWndSizeDock)))
            return static_cast<COXMDIFrameWndSizeDock*>(pFrame);
    return nullptr;
}
