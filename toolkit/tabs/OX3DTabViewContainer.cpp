#include "toolkit/tabs/OX3DTabViewContainer.h"

#include "toolkit/skins/OXTabSkin.h"

#include <algorithm>

namespace {

// The style of a container made without the tab control's class name:
// WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | TCS_MULTILINE | TCS_HOTTRACK | TCS_BOTTOM.
constexpr DWORD kDefaultContainerStyle = 0x50008242;
// A single tab needs this much room beside it, or the page takes the whole
// window and an empty filler tab is added.
constexpr int kFillerSlack = 50;
// The page lies inside the display area by these margins.
constexpr int kPageMarginLeft = 1;
constexpr int kPageMarginTop = 1;
constexpr int kPageMarginRight = 1;
constexpr int kPageMarginBottom = 2;
// How far the skin's tab part may widen the page on sides without tabs.
constexpr int kSkinPageMargin = 4;

void RedrawPage(CWnd* pPage)
{
    pPage->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

} // namespace

IMPLEMENT_DYNAMIC(COX3DTabViewContainer, COXSkinnedTabCtrl)

BEGIN_MESSAGE_MAP(COX3DTabViewContainer, COXSkinnedTabCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
ON_WM_NCPAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_DESTROY()
ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

COX3DTabViewContainer::~COX3DTabViewContainer()
{
    // Taken down here, while the container's own handlers still run.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL COX3DTabViewContainer::CreateContainer(CWnd* pParent, RECT rect, DWORD dwStyle, UINT nID)
{
    return Create(WC_TABCONTROLA, nullptr, dwStyle, rect, pParent, nID);
}

BOOL COX3DTabViewContainer::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                                   const RECT& rect, CWnd* pParentWnd, UINT nID,
                                   CCreateContext* pContext)
{
    if (lpszClassName == nullptr || ::lstrcmpiA(lpszClassName, WC_TABCONTROLA) != 0) {
        if (!CreateContainer(pParentWnd, rect, kDefaultContainerStyle, nID))
            return FALSE;
        if (lpszWindowName != nullptr)
            SetWindowText(lpszWindowName);
        return TRUE;
    }
    if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    m_dropTarget.Register(this);
    return TRUE;
}

BOOL COX3DTabViewContainer::GetContainerPageRect(CRect& rectPage) const
{
    rectPage = m_rectPage;
    return TRUE;
}

BOOL COX3DTabViewContainer::IsFocusInside() const
{
    const HWND hWndFocus = ::GetFocus();
    return hWndFocus != nullptr && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
}

BOOL COX3DTabViewContainer::SetActivePage(int nIndex)
{
    if (nIndex == m_nActivePage)
        return TRUE;
    const BOOL bFocusInside = IsFocusInside();
    CWnd* pOldPage = GetActivePageWnd();
    if (pOldPage != nullptr && pOldPage->GetSafeHwnd() != nullptr) {
        CFrameWnd* pFrame = GetParentFrame();
        CView* pActive = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
        if (pActive != nullptr && ::IsChild(pOldPage->m_hWnd, pActive->m_hWnd))
            m_hWndLeftView = pActive->m_hWnd;
        pOldPage->ShowWindow(SW_HIDE);
    }
    // An index outside the pages leaves no active page rather than one
    // that names no tab.
    m_nActivePage = IsValidPage(nIndex) ? nIndex : -1;
    SetCurSel(m_nActivePage);
    if (m_nActivePage < 0)
        return FALSE;
    CWnd* pNewPage = GetPage(m_nActivePage);
    if (pNewPage == nullptr || pNewPage->GetSafeHwnd() == nullptr)
        return TRUE;
    RecalcPageRect();
    pNewPage->ShowWindow(SW_SHOW);
    ShowNewPage(pNewPage, pOldPage, bFocusInside);
    return TRUE;
}

BOOL COX3DTabViewContainer::StepPageByKey(const MSG& msg)
{
    const bool held =
        (::GetKeyState(VK_CONTROL) & 0x8000) != 0 && (::GetKeyState(VK_MENU) & 0x8000) == 0;
    if (msg.message != WM_KEYDOWN || !held || (msg.wParam != VK_NEXT && msg.wParam != VK_PRIOR))
        return FALSE;
    const int count = GetPageCount();
    if (count > 1) {
        const int step = msg.wParam == VK_NEXT ? 1 : -1;
        SetActivePage((std::max(GetActivePage(), 0) + step + count) % count);
    }
    return TRUE;
}

namespace {

// The view a page that is no view itself shows (a splitter's shown pane of
// the lowest id), or null.
CView* ShownViewInside(CWnd* pPage)
{
    CView* pFound = nullptr;
    for (HWND child = ::GetWindow(pPage->m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(child));
        if (pView != nullptr && ::IsWindowVisible(child) &&
            (pFound == nullptr || pView->GetDlgCtrlID() < pFound->GetDlgCtrlID()))
            pFound = pView;
    }
    return pFound;
}

} // namespace

CView* COX3DTabViewContainer::ViewToShowIn(CWnd* pPage) const
{
    auto* pLeft = dynamic_cast<CView*>(CWnd::FromHandlePermanent(m_hWndLeftView));
    if (pLeft != nullptr && ::IsChild(pPage->m_hWnd, m_hWndLeftView) &&
        ::IsWindowVisible(m_hWndLeftView))
        return pLeft;
    return ShownViewInside(pPage);
}

void COX3DTabViewContainer::ShowNewPage(CWnd* pNewPage, CWnd* pOldPage, BOOL bFocusInside)
{
    auto* pView = dynamic_cast<CView*>(pNewPage);
    // A page holding views (a splitter of them) gives the frame its shown
    // view: without an active view the frame has no document, and every
    // command of the document's frame goes dark. The focus goes to that view
    // too, never to the splitter, which takes no keys.
    if (pView == nullptr)
        pView = ViewToShowIn(pNewPage);
    if (CFrameWnd* pFrame = GetParentFrame()) {
        if (pView != nullptr)
            pFrame->SetActiveView(pView, TRUE);
        else if (dynamic_cast<CView*>(pOldPage) != nullptr)
            pFrame->SetActiveView(nullptr, TRUE);
    }
    if (bFocusInside)
        (pView != nullptr ? static_cast<CWnd*>(pView) : pNewPage)->SetFocus();
    RedrawPage(pNewPage);
}

void COX3DTabViewContainer::SetFillerTab(BOOL bPresent)
{
    if (bPresent == m_bFillerTab)
        return;
    if (bPresent) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPSTR>("");
        item.lParam = 0;
        m_bFillerTab = InsertItem(GetItemCount(), &item) >= 0;
    } else {
        DeleteItem(GetItemCount() - 1);
        m_bFillerTab = FALSE;
    }
}

CRect COX3DTabViewContainer::CalcDisplayArea()
{
    CRect rectArea;
    GetWindowRect(&rectArea);
    ScreenToClient(&rectArea);
    if (rectArea.IsRectEmpty())
        return rectArea;
    // The one page's own tab is measured, never the filler, so that the
    // filler does not come and go at every layout.
    if (GetPageCount() == 1) {
        CRect rectTab;
        GetItemRect(0, &rectTab);
        if (rectTab.Width() + kFillerSlack >= rectArea.Width()) {
            SetFillerTab(TRUE);
            return rectArea;
        }
    }
    SetFillerTab(FALSE);
    AdjustRect(FALSE, &rectArea);
    return rectArea;
}

void COX3DTabViewContainer::RecalcPageRect()
{
    CRect rectPage = CalcDisplayArea();
    if (!rectPage.IsRectEmpty()) {
        rectPage.DeflateRect(kPageMarginLeft, kPageMarginTop, kPageMarginRight, kPageMarginBottom);
        GetTabSkin()->AdjustPageRect(rectPage, kSkinPageMargin, this);
    }
    m_rectPage = rectPage;
    CWnd* pPage = GetActivePageWnd();
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
        pPage->MoveWindow(&m_rectPage, TRUE);
}

int COX3DTabViewContainer::OnCreate(LPCREATESTRUCT)
{
    const int nResult = static_cast<int>(Default());
    if (nResult != -1)
        ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    return nResult;
}

void COX3DTabViewContainer::OnSelChange(NMHDR*, LRESULT* pResult)
{
    const int nSel = GetCurSel();
    // The control has moved its selection already: a page that refuses the
    // switch gets its tab back.
    if (nSel >= 0 && !SetActivePage(nSel))
        SetCurSel(m_nActivePage);
    *pResult = 0;
}

void COX3DTabViewContainer::OnNcPaint()
{
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (hDC == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    ::ExcludeClipRect(hDC, rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    m_bPaintingNonClient = TRUE;
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC));
    m_bPaintingNonClient = FALSE;
    if ((GetExStyle() & WS_EX_CLIENTEDGE) != 0) {
        rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
        CDC::FromHandle(hDC)->Draw3dRect(&rectWindow, ::GetSysColor(COLOR_BTNSHADOW),
                                         ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    ::ReleaseDC(m_hWnd, hDC);
}

BOOL COX3DTabViewContainer::OnEraseBkgnd(CDC* pDC)
{
    CRect rectFill;
    GetWindowRect(&rectFill);
    const int nSaved = ::SaveDC(pDC->GetSafeHdc());
    if (m_bPaintingNonClient) {
        // The window context has its origin at the window's corner.
        rectFill.OffsetRect(-rectFill.left, -rectFill.top);
    } else {
        ScreenToClient(&rectFill);
        if (GetItemCount() > 0)
            pDC->ExcludeClipRect(&m_rectPage);
    }
    pDC->FillSolidRect(&rectFill, ::GetSysColor(COLOR_BTNFACE));
    ::RestoreDC(pDC->GetSafeHdc(), nSaved);
    return TRUE;
}

void COX3DTabViewContainer::OnSize(UINT nType, int cx, int cy)
{
    Default();
    if (nType != SIZE_MINIMIZED && cx >= 1 && cy >= 1)
        RecalcPageRect();
}

void COX3DTabViewContainer::OnSetFocus(CWnd*)
{
    CWnd* pPage = GetActivePageWnd();
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
        pPage->SetFocus();
    else
        Default();
}

void COX3DTabViewContainer::OnDestroy()
{
    SetActivePage(-1);
    SetFillerTab(FALSE);
    for (int i = GetPageCount() - 1; i >= 0; --i)
        DeletePage(i, TRUE);
    m_dropTarget.Revoke();
    Default();
}
