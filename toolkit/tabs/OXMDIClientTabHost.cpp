/*
 * Keeps a tab strip and a frame's MDI client window in step by subclassing the client. Attach
 * hooks the client, creates the strip as its sibling and forces a layout. From then on
 * CalcWindowRect places both windows whenever the frame lays out its client. MDI messages pass
 * through the host, which adjusts the strip's selection or tabs at once but posts the full
 * refresh, so that it runs after the client has finished. m_pFrame marks the attached state, and
 * m_bFillerTab records whether the strip holds an extra item that stands for no child window.
 */
#include "toolkit/tabs/OXMDIClientTabHost.h"

#include "toolkit/skins/OXSkinnedApp.h"
#include "toolkit/skins/OXTabSkinClassic.h"

#include <utility>

// The three MDI messages are sent to the client window itself, so the host has to subclass it to
// see them. Their handlers call Default() to run the stock MDI client behaviour.
BEGIN_MESSAGE_MAP(COXMDIClientTabHost, CWnd)
ON_MESSAGE(WM_MDICREATE, OnMDICreate)
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_NCPAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// A single tab this much narrower than the area leaves room for no filler.
constexpr int kFillerRoom = 50;
// How far the tab part may widen the client on the strip's tabless sides.
constexpr int kPageMargin = 5;

} // namespace

COXMDIClientTabHost::COXMDIClientTabHost() = default;

COXMDIClientTabHost::~COXMDIClientTabHost()
{
    // The client window belongs to the frame: only our hold on it goes.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        UnsubclassWindow();
    delete m_pDefaultTabSkin;
    m_pDefaultTabSkin = nullptr;
}

COXTabSkin* COXMDIClientTabHost::GetTabSkin()
{
    return OXGetSkinPart<COXTabSkin, COXTabSkinClassic>(&COXSkin::GetTabSkin, m_pDefaultTabSkin);
}

BOOL COXMDIClientTabHost::Attach(CMDIFrameWnd* pFrame, DWORD dwTabStyle)
{
    if (m_pFrame != nullptr || pFrame == nullptr || pFrame->m_hWnd == nullptr ||
        !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) || pFrame->m_hWndMDIClient == nullptr)
        return FALSE;
    // A window handle can have only one permanent CWnd, so a client that another object already
    // wraps cannot be subclassed here.
    if (CWnd::FromHandlePermanent(pFrame->m_hWndMDIClient) != nullptr)
        return FALSE;
    if (!SubclassWindow(pFrame->m_hWndMDIClient))
        return FALSE;
    // Set before the strip is created, because Detach does nothing while m_pFrame is null and the
    // failure path below relies on it to undo the subclassing.
    m_pFrame = pFrame;
    m_tab.m_pTabClientWnd = this;
    // The strip lies under the client, which covers its display area; it
    // must not paint over the client.
    if (!m_tab.Create(dwTabStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER,
                      CRect(0, 0, 0, 0), pFrame, OX_TABWORKSPACE_ID)) {
        Detach();
        return FALSE;
    }
    m_tab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The strip was created with an empty rectangle; this layout reaches CalcWindowRect, which
    // gives it its first real size.
    pFrame->RecalcLayout();
    m_tab.RefreshTabs(TRUE, FALSE);
    return TRUE;
}

BOOL COXMDIClientTabHost::Detach()
{
    if (m_pFrame == nullptr)
        return FALSE;
    // The strip goes while the client is still subclassed. The frame is laid out only after the
    // unsubclassing, so the client is then placed without this host, and m_pFrame is cleared last
    // because the layout still needs it.
    if (m_tab.m_hWnd != nullptr)
        m_tab.DestroyWindow();
    m_tab.m_pTabClientWnd = nullptr;
    m_bFillerTab = FALSE;
    if (m_hWnd != nullptr)
        UnsubclassWindow();
    if (::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->RecalcLayout();
    m_pFrame = nullptr;
    return TRUE;
}

void COXMDIClientTabHost::PostRefresh()
{
    if (m_tab.m_hWnd != nullptr)
        m_tab.PostMessage(WM_TIMER, OX_TABWORKSPACE_TIMER);
}

LRESULT COXMDIClientTabHost::OnMDICreate(WPARAM, LPARAM)
{
    // The client creates the child first; the result is the child's handle, or 0 on failure, in
    // which case the strip is left as it was.
    const LRESULT lResult = Default();
    if (lResult != 0 && m_tab.m_hWnd != nullptr) {
        m_tab.SetCurSel(-1);
        PostRefresh();
    }
    return lResult;
}

LRESULT COXMDIClientTabHost::OnMDIActivate(WPARAM wParam, LPARAM)
{
    const LRESULT lResult = Default();
    if (m_tab.m_hWnd == nullptr)
        return lResult;
    // A child that has no tab yet gives a negative index; the selection then stays and the posted
    // refresh follows.
    const int nTab = m_tab.FindTabByWindow(reinterpret_cast<HWND>(wParam));
    if (nTab >= 0)
        m_tab.SetCurSel(nTab);
    // With this style, selecting a tab can move whole rows to the opposite side, so the display
    // area may change although the window size does not.
    if ((m_tab.GetStyle() & TCS_SCROLLOPPOSITE) != 0)
        m_bForceToRecalc = TRUE;
    PostRefresh();
    return lResult;
}

LRESULT COXMDIClientTabHost::OnMDIDestroy(WPARAM wParam, LPARAM)
{
    // The tab is removed before Default(), while the child's handle still names a living window.
    if (m_tab.m_hWnd != nullptr)
        m_tab.RemoveTab(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), TRUE);
    const LRESULT lResult = Default();
    PostRefresh();
    return lResult;
}

void COXMDIClientTabHost::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_bForceToRecalc = TRUE;
    PostRefresh();
}

void COXMDIClientTabHost::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CWnd::OnShowWindow(bShow, nStatus);
    // A status of 0 means a direct ShowWindow call; other values come from changes to the parent
    // or other windows. SW_SHOWNA shows the strip without activating it.
    if (nStatus == 0 && m_tab.m_hWnd != nullptr)
        m_tab.ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

void COXMDIClientTabHost::OnNcPaint()
{
    GetTabSkin()->DrawMDIClientNonClient(this);
}

void COXMDIClientTabHost::OnDestroy()
{
    // The frame is going: nothing may reach it through this host any more.
    m_tab.m_pTabClientWnd = nullptr;
    // With no frame, IsAttached reports FALSE and a later Detach returns at once.
    m_pFrame = nullptr;
    m_bFillerTab = FALSE;
    CWnd::OnDestroy();
}

void COXMDIClientTabHost::AdjustDisplayArea(CRect& rect)
{
    const DWORD dwStyle = m_tab.GetStyle();
    const BOOL bButtons = (dwStyle & TCS_BUTTONS) != 0;
    if (bButtons && (dwStyle & TCS_VERTICAL) != 0) {
        // Buttons down a side are measured as a row along the top of the
        // area turned on its side.
        const CPoint ptOrigin = rect.TopLeft();
        // For an area at (10, 20) sized 300 by 200, the turned area is 200 wide and 300 high. If
        // AdjustRect takes 25 from its top, turning it back gives (25, 0, 300, 200), and the
        // offset makes that (35, 20, 310, 220).
        CRect turned(0, 0, rect.Height(), rect.Width());
        m_tab.ModifyStyle(TCS_VERTICAL | TCS_RIGHT, 0);
        m_tab.AdjustRect(FALSE, &turned);
        m_tab.ModifyStyle(0, dwStyle & (TCS_VERTICAL | TCS_RIGHT));
        rect.SetRect(turned.top, turned.left, turned.bottom, turned.right);
        rect.OffsetRect(ptOrigin);
        return;
    }
    if (bButtons && (dwStyle & TCS_BOTTOM) != 0) {
        // The strip is measured as if it were on top, then the area is moved back up. With an area
        // from 0 to 200 and 25 taken by the buttons, 25 to 200 becomes 0 to 175, leaving the room
        // at the bottom.
        const int nTop = rect.top;
        m_tab.ModifyStyle(TCS_BOTTOM, 0);
        m_tab.AdjustRect(FALSE, &rect);
        m_tab.ModifyStyle(0, TCS_BOTTOM);
        rect.OffsetRect(0, nTop - rect.top);
        return;
    }
    m_tab.AdjustRect(FALSE, &rect);
}

void COXMDIClientTabHost::PlaceStrip(HDWP& hDWP, CRect& rect)
{
    // The strip gets the whole area, before the border is taken off. The handle is passed by
    // reference because each deferring call may return a different one, or null on failure.
    if (hDWP != nullptr)
        hDWP = ::DeferWindowPos(hDWP, m_tab.m_hWnd, HWND_BOTTOM, rect.left, rect.top, rect.Width(),
                                rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    const int nBorder = m_tab.GetBorder();
    rect.DeflateRect(nBorder, nBorder);
    const int nRecords = m_tab.GetTabCount();
    // The filler goes as soon as there is not exactly one real tab; with one,
    // that tab's own width decides (measuring the filler would add and
    // remove it at every other layout).
    if (m_bFillerTab && nRecords != 1) {
        // The filler is taken to be the last item, and GetItemCount includes it.
        m_tab.DeleteItem(m_tab.GetItemCount() - 1);
        m_bFillerTab = FALSE;
    }
    if (nRecords == 1) {
        CRect rectTab;
        m_tab.GetItemRect(0, &rectTab);
        // In an area 400 wide, a tab of 120 needs no filler (170 < 400), while a tab of 360 gets
        // one (410 is not below 400).
        if (rectTab.Width() + kFillerRoom < rect.Width()) {
            if (m_bFillerTab) {
                m_tab.DeleteItem(m_tab.GetItemCount() - 1);
                m_bFillerTab = FALSE;
            }
            AdjustDisplayArea(rect);
        } else if (!m_bFillerTab) {
            m_tab.InsertItem(m_tab.GetItemCount(), "");
            m_bFillerTab = TRUE;
        }
    } else {
        AdjustDisplayArea(rect);
    }
    // A frame too small for the strip can turn the rectangle inside out; it is emptied so that no
    // negative size reaches the window calls.
    if (rect.right < rect.left || rect.bottom < rect.top)
        rect.SetRectEmpty();
}

void COXMDIClientTabHost::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    HDWP hDWP = ::BeginDeferWindowPos(2);
    CRect rect(lpClientRect);
    // The strip's own style bit is tested, not its effective visibility, so the layout is right
    // even while the frame is still hidden.
    if (m_tab.m_hWnd != nullptr && (m_tab.GetStyle() & WS_VISIBLE) != 0) {
        PlaceStrip(hDWP, rect);
        GetTabSkin()->AdjustPageRect(rect, kPageMargin, &m_tab);
    }
    if (hDWP != nullptr)
        hDWP = ::DeferWindowPos(hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // A failed deferral returns null and abandons the batch, so there is nothing left to end.
    if (hDWP != nullptr)
        ::EndDeferWindowPos(hDWP);
    *lpClientRect = rect;
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}
