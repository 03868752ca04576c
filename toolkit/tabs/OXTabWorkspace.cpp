/*
 * Keeps a strip of tabs matched to the children of an MDI client window. RefreshTabs walks the
 * children in z-order and edits the control's items and m_arrTab together, so item i and record i
 * must describe the same child at all times. Clicks go the other way: the selected index is turned
 * into a window through GetTabWindow, and that window is activated or maximized by MDI messages.
 * The timer set in OnCreate drives the refresh, and OnDestroy undoes what OnCreate set up.
 */
#include "toolkit/tabs/OXTabWorkspace.h"

#include "toolkit/tabs/OXMDIClientTabHost.h"

IMPLEMENT_DYNAMIC(COXTabWorkspace, COXSkinnedTabCtrl)

BEGIN_MESSAGE_MAP(COXTabWorkspace, COXSkinnedTabCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
ON_WM_LBUTTONDBLCLK()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Longest window class name that a tab record compares.
constexpr int kClassNameLength = 512;
// The image list starts with room for 4 icons and grows by 4.
constexpr int kImagesInitial = 4;
constexpr int kImagesGrow = 4;

CString ClassNameOf(HWND hWnd)
{
    // The zeroed buffer makes a failed GetClassName yield an empty string, and a name longer than
    // 512 characters is cut to fit.
    char buffer[kClassNameLength + 1] = {};
    ::GetClassNameA(hWnd, buffer, sizeof(buffer));
    return CString(buffer);
}

CString DoubleAmpersands(const CString& strText)
{
    CString strResult;
    for (int i = 0; i < strText.GetLength(); ++i) {
        strResult += strText[i];
        if (strText[i] == '&')
            strResult += '&';
    }
    return strResult;
}

// The border shrinks a side pair only when there is room for it twice;
// otherwise the pair collapses onto its first edge.
void ShrinkByBorder(LONG& nLow, LONG& nHigh, int nBorder)
{
    // With a border of 1, the pair 0 and 10 becomes 1 and 9, while 0 and 2 becomes 0 and 0 because
    // 2 is not more than 2. The result can therefore be empty but never inverted.
    if (nHigh - nLow > 2 * nBorder) {
        nLow += nBorder;
        nHigh -= nBorder;
    } else {
        nHigh = nLow;
    }
}

} // namespace

// ---- Drop target ------------------------------------------------------------

CTabCtrl* COXTabWorkspaceDropTarget::GetStrip(CWnd* pWnd) const
{
    return dynamic_cast<COXTabWorkspace*>(pWnd);
}

// The MDI child under the tab becomes the active one.
BOOL COXTabWorkspaceDropTarget::ActivateTab(CTabCtrl* pStrip, int nTab)
{
    auto* pWorkspace = static_cast<COXTabWorkspace*>(pStrip);
    if (nTab >= pWorkspace->GetTabCount())
        return FALSE;
    // A negative index needs no test here, since GetTabWindow answers it with null. The window is
    // tested as well, because a record can outlive its child.
    CWnd* pChild = pWorkspace->GetTabWindow(nTab);
    if (pChild == nullptr || !::IsWindow(pChild->m_hWnd))
        return FALSE;
    ::SendMessageA(::GetParent(pChild->m_hWnd), WM_MDIACTIVATE,
                   reinterpret_cast<WPARAM>(pChild->m_hWnd), 0);
    return TRUE;
}

// ---- The strip --------------------------------------------------------------

int COXTabWorkspace::OnCreate(LPCREATESTRUCT lpcs)
{
    // The control's own creation has to succeed before the timer, font and image list are set on
    // it. Each -1 returned from here makes the creation of the window fail.
    if (static_cast<int>(Default()) == -1)
        return -1;
    (void)lpcs;
    if (SetTimer(OX_TABWORKSPACE_TIMER, OX_TABWORKSPACE_TIMER_MS, nullptr) == 0)
        return -1;
    if (!m_imageList.Create(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                            ILC_MASK | ILC_COLOR8, kImagesInitial, kImagesGrow))
        return -1;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_imageList.GetSafeHandle()));
    // Without OLE on the thread there is no drag and drop to follow.
    m_dropTarget.Register(this);
    return 0;
}

void COXTabWorkspace::OnDestroy()
{
    m_dropTarget.Revoke();
    Default();
    // The control holds just the handle of the image list, so it is detached before m_imageList
    // frees it.
    SendMessage(TCM_SETIMAGELIST, 0, 0);
    m_imageList.DeleteImageList();
    KillTimer(OX_TABWORKSPACE_TIMER);
    // The icon handles go together with the image list, because a position in m_arrImage stands
    // for an image index in that list.
    m_arrImage.clear();
    m_arrTab.clear();
}

void COXTabWorkspace::OnTimer(UINT_PTR nIDEvent)
{
    // A tick picks up new children, hidden children and changed titles, but leaves the icons of
    // existing tabs as they are.
    if (nIDEvent == OX_TABWORKSPACE_TIMER)
        RefreshTabs(TRUE, FALSE);
    else
        Default();
}

CMDIFrameWnd* COXTabWorkspace::GetFrame() const
{
    return m_pTabClientWnd != nullptr ? m_pTabClientWnd->GetFrame() : nullptr;
}

HWND COXTabWorkspace::GetMDIClient() const
{
    CMDIFrameWnd* pFrame = GetFrame();
    return pFrame != nullptr ? pFrame->m_hWndMDIClient : nullptr;
}

void COXTabWorkspace::RecalcFrameLayout()
{
    CMDIFrameWnd* pFrame = GetFrame();
    if (pFrame != nullptr && ::IsWindow(pFrame->m_hWnd))
        pFrame->RecalcLayout();
}

CWnd* COXTabWorkspace::GetTabWindow(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetTabCount())
        return nullptr;
    const COXTabItem& item = m_arrTab[static_cast<size_t>(nIndex)];
    // Without a permanent object the result is a temporary wrapper from FromHandle, so callers
    // should use it at once and not store it.
    return item.pWnd != nullptr ? item.pWnd : CWnd::FromHandle(item.hWnd);
}

void COXTabWorkspace::OnSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The control has already moved its selection when TCN_SELCHANGE arrives, so GetCurSel gives
    // the newly chosen tab.
    CWnd* pChild = GetTabWindow(GetCurSel());
    if (pChild == nullptr || !::IsWindow(pChild->m_hWnd))
        return;
    ::SendMessageA(GetMDIClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pChild->m_hWnd), 0);
    RecalcFrameLayout();
}

void COXTabWorkspace::OnLButtonDblClk(UINT, CPoint)
{
    // The mouse position is not used: the selected tab's child is the one that is maximized or
    // restored.
    CWnd* pChild = GetTabWindow(GetCurSel());
    HWND hClient = GetMDIClient();
    if (pChild == nullptr || hClient == nullptr || !::IsWindow(pChild->m_hWnd))
        return;
    BOOL bMaximized = FALSE;
    const HWND hActive = reinterpret_cast<HWND>(
        ::SendMessageA(hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
    // bMaximized describes the active child. The child is restored only if it is that one and is
    // maximized; in the other cases it is maximized.
    const UINT message = hActive == pChild->m_hWnd && bMaximized ? WM_MDIRESTORE : WM_MDIMAXIMIZE;
    ::SendMessageA(hClient, message, reinterpret_cast<WPARAM>(pChild->m_hWnd), 0);
}

void COXTabWorkspace::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    Default();
    (void)bCalcValidRects;
    // When bCalcValidRects is FALSE, the message passes a single RECT, which coincides with
    // rgrc[0]. No other member may be touched here for that reason.
    RECT& rect = lpncsp->rgrc[0];
    ShrinkByBorder(rect.left, rect.right, m_nBorder);
    ShrinkByBorder(rect.top, rect.bottom, m_nBorder);
}

void COXTabWorkspace::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    // A window DC has its origin at the window's corner, so both rectangles are moved there. The
    // client goes first, because its shift is read from rectWindow before that is rebased.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    dc.ExcludeClipRect(&rectClient);
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
    GetTabSkin()->DrawWorkspaceNonClient(&dc, rectWindow, this);
}

BOOL COXTabWorkspace::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    rect.right += m_nBorder;
    rect.bottom += m_nBorder;
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void COXTabWorkspace::OnPaint()
{
    GetTabSkin()->DrawTabControl(this);
}

CString COXTabWorkspace::GetChildTitle(CWnd* pChild)
{
    CString strTitle;
    if (pChild == nullptr || !::IsWindow(pChild->m_hWnd))
        return strTitle;
    const auto* pszText =
        reinterpret_cast<LPCSTR>(::SendMessageA(pChild->m_hWnd, WM_OXGETTABTEXT, 0, 0));
    if (pszText != nullptr)
        strTitle = pszText;
    // An empty answer counts as no answer, so the tab falls back to the window text.
    if (strTitle.IsEmpty())
        pChild->GetWindowText(strTitle);
    return strTitle;
}

int COXTabWorkspace::FindTabByWindow(HWND hWnd) const
{
    if (hWnd == nullptr)
        return -1;
    // Windows can reuse the handle of a destroyed window, so a matching handle with another class
    // is not taken for the old child.
    const CString strClass = ClassNameOf(hWnd);
    for (int i = 0; i < GetTabCount(); ++i) {
        const COXTabItem& item = m_arrTab[static_cast<size_t>(i)];
        if (item.hWnd == hWnd && item.strClassName == strClass)
            return i;
    }
    return -1;
}

BOOL COXTabWorkspace::RemoveTab(CWnd* pChild, BOOL bRecalc)
{
    // The lookup reads the class name from the window itself, so this has to be called while the
    // child still exists.
    const int nTab = pChild != nullptr ? FindTabByWindow(pChild->m_hWnd) : -1;
    if (nTab < 0)
        return FALSE;
    DeleteItem(nTab);
    m_arrTab.erase(m_arrTab.begin() + nTab);
    if (bRecalc)
        RecalcFrameLayout();
    return TRUE;
}

int COXTabWorkspace::AddIcon(HICON hIcon)
{
    // Images are appended here and never removed singly, so positions in m_arrImage equal
    // image-list indexes. The third distinct icon gets 2, and the same handle gets 2 again later.
    // If adding fails, nothing is recorded and the two stay aligned.
    for (size_t i = 0; i < m_arrImage.size(); ++i)
        if (m_arrImage[i] == hIcon)
            return static_cast<int>(i);
    const int nImage = m_imageList.Add(hIcon);
    if (nImage < 0)
        return -1;
    m_arrImage.push_back(hIcon);
    return nImage;
}

HICON COXTabWorkspace::GetChildIcon(HWND hWnd)
{
    // The window's small icon is tried first, then its class's small icon, then the two big ones.
    // The result may be null, and it stays the property of the child or its class.
    auto hIcon = reinterpret_cast<HICON>(::SendMessageA(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrA(hWnd, GCLP_HICONSM));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::SendMessageA(hWnd, WM_GETICON, ICON_BIG, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrA(hWnd, GCLP_HICON));
    return hIcon;
}

void COXTabWorkspace::SetTabText(int nIndex, const CString& strTitle)
{
    CString strText = DoubleAmpersands(strTitle);
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(strText));
    SetItem(nIndex, &item);
    // A shorter text moves the tabs after it: the whole strip is drawn again,
    // or the old text's tail stays behind the new one.
    Invalidate();
}

void COXTabWorkspace::InsertTabFor(int nIndex, CWnd* pChild, const CString& strTitle)
{
    const HICON hIcon = GetChildIcon(pChild->m_hWnd);
    InsertItem(nIndex, strTitle, hIcon != nullptr ? AddIcon(hIcon) : -1);
    COXTabItem record;
    record.strTitle = strTitle;
    record.strClassName = ClassNameOf(pChild->m_hWnd);
    // This stays null for a child without a permanent window object; GetTabWindow then works from
    // the handle.
    record.pWnd = CWnd::FromHandlePermanent(pChild->m_hWnd);
    record.hWnd = pChild->m_hWnd;
    m_arrTab.insert(m_arrTab.begin() + nIndex, record);
}

void COXTabWorkspace::RefreshTabs(BOOL bAddNew, BOOL bRefreshIcons)
{
    HWND hClient = GetMDIClient();
    if (m_hWnd == nullptr || hClient == nullptr)
        return;
    // A non-null client means that m_pTabClientWnd is set, so it needs no test of its own. Its
    // flag forces a layout even if no tab changes.
    BOOL bChanged = m_pTabClientWnd->m_bForceToRecalc;
    const HWND hActive = reinterpret_cast<HWND>(::SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0));
    int nActiveTab = -1;
    // New tabs go in at this fixed index, behind the old ones. With two old tabs and new children
    // B above A, B is inserted at 2, then A at 2, which gives A, B.
    int nInsertAt = GetTabCount();
    for (HWND hChild = hActive != nullptr ? ::GetWindow(hActive, GW_HWNDFIRST) : nullptr;
         hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pChild = CWnd::FromHandle(hChild);
        const CString strTitle = GetChildTitle(pChild);
        const int nTab = FindTabByWindow(hChild);
        // The child's own style bit is read, so hiding the frame does not make its children lose
        // their tabs, as IsWindowVisible would.
        const BOOL bVisible = (::GetWindowLongA(hChild, GWL_STYLE) & WS_VISIBLE) != 0;
        if (nTab >= 0 && bVisible) {
            if (hChild == hActive)
                nActiveTab = nTab;
            COXTabItem& record = m_arrTab[static_cast<size_t>(nTab)];
            if (record.strTitle != strTitle) {
                record.strTitle = strTitle;
                SetTabText(nTab, strTitle);
                bChanged = TRUE;
            }
            if (bRefreshIcons) {
                const HICON hIcon = GetChildIcon(hChild);
                const int nImage = hIcon != nullptr ? AddIcon(hIcon) : -1;
                TCITEMA item = {};
                item.mask = TCIF_IMAGE;
                GetItem(nTab, &item);
                if (item.iImage != nImage) {
                    item.iImage = nImage;
                    SetItem(nTab, &item);
                }
            }
        } else if (nTab >= 0) {
            // Removing a tab shifts those after it. With four tabs, the active one at 2 and tab 0
            // removed, the active index becomes 1 and the insert index 3.
            --nInsertAt;
            if (nActiveTab > nTab)
                --nActiveTab;
            DeleteItem(nTab);
            m_arrTab.erase(m_arrTab.begin() + nTab);
            bChanged = TRUE;
        } else if (bAddNew && bVisible &&
                   (::GetWindowLongA(hChild, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0) {
            // The WS_EX_MDICHILD test keeps out other windows that live in the MDI client, such as
            // the title windows of minimized children.
            InsertTabFor(nInsertAt, pChild, strTitle);
            bChanged = TRUE;
        }
    }
    // SetCurSel sends no TCN_SELCHANGE, so following the active child does not activate it again.
    // A tab added in this pass has not set nActiveTab and is selected by a later pass.
    if (nActiveTab >= 0 && GetCurSel() != nActiveTab) {
        SetCurSel(nActiveTab);
        bChanged = TRUE;
    }
    if (bChanged)
        RecalcFrameLayout();
    m_pTabClientWnd->m_bForceToRecalc = FALSE;
}
