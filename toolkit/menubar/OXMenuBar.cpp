// COXMenuBar: construction, the menu and its buttons, button widths, the
// menu font, the layout of a bar that takes its whole row, command UI and the
// window messages. Popups and the keyboard are in OXMenuBarTracking.cpp, the
// MDI child's icon and buttons in OXMenuBarMDI.cpp.
#include "toolkit/menubar/OXMenuBar.h"

#include "toolkit/skins/OXMenuSkinClassic.h"
#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <windowsx.h>

#include <algorithm>
#include <cctype>
#include <string>

IMPLEMENT_DYNAMIC(COXMenuBar, COXCoolToolBar)

BEGIN_MESSAGE_MAP(COXMenuBar, COXCoolToolBar)
ON_NOTIFY_REFLECT_EX(TBN_DROPDOWN, OnMenuDropDown)
ON_NOTIFY_REFLECT_EX(TBN_BEGINDRAG, OnBeginDragReflected)
END_MESSAGE_MAP()

HHOOK COXMenuBar::s_hMouseHook = nullptr;
// Static, so all bars share it. WM_DESTROY clears it only when it names the window being
// destroyed.
HWND COXMenuBar::s_hLastHookWnd = nullptr;
HWND COXMenuBar::s_hWndOldFocus = nullptr;

namespace {

// A vertical bar's buttons are the widest text plus this much.
constexpr int kVerticalButtonExtra = 8;
// A button's width is a 16-bit field of the control.
constexpr int kMaxButtonWidth = 0xFFFF;
// The bar is its buttons' height and this much more.
constexpr int kHeightOverButton = 3;

} // namespace

// ---- Construction -----------------------------------------------------------

COXMenuBar::COXMenuBar()
{
    // The check stands before the allocation below, since the destructor does not run for an
    // object whose constructor throws.
    if (OXGetComCtlVersion() < OX_COMCTL_VERSION_4_71)
        AfxThrowNotSupportedException();
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 0;
    m_cyBottomBorder = 0;
    // IsInCustomizeMode follows this pointer without a test, so the bar must hold a customization
    // from construction on.
    m_pCustomization = new COXMenuBarCustomization;
}

COXMenuBar::~COXMenuBar()
{
    // The window goes while this class's handlers still run, so that the
    // bar's hook leaves with it.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // DestroyMenu also destroys the submenus of a menu, so a handle in the list may already be
    // gone when its turn comes. IsMenu skips such handles.
    for (auto it = m_arrCreatedPopups.rbegin(); it != m_arrCreatedPopups.rend(); ++it) {
        if (::IsMenu(*it))
            ::DestroyMenu(*it);
    }
    delete m_pDefaultMenuSkin;
    delete m_pCustomization;
}

BOOL COXMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!COXCoolToolBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    // The drop-down arrow is turned off and the image size set to zero before any button exists,
    // so that the buttons are laid out as plain text.
    SetDropDownArrow(FALSE);
    DefWindowProc(TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    CString strCaption;
    if (!strCaption.LoadString(OX_IDS_MENUBAR_CAPTION))
        strCaption = "Menu";
    SetWindowText(strCaption);
    m_pFrameWnd = pParentWnd;
    return TRUE;
}

void COXMenuBar::SetCustomization(COXMenuBarCustomization* pCustomization)
{
    delete m_pCustomization;
    m_pCustomization = pCustomization != nullptr ? pCustomization : new COXMenuBarCustomization;
}

COXMenuSkin* COXMenuBar::GetMenuSkin()
{
    return OXGetSkinPart(&COXSkin::GetMenuSkin, m_pDefaultMenuSkin);
}

// ---- The menu and its buttons ---------------------------------------------------

int COXMenuBar::GetItemCount() const
{
    // This counts the control's buttons, not the menu's items. The two can differ while
    // RebuildButtons is at work or after the menu was changed in place, and the count is 0 before
    // the window exists.
    return m_hWnd != nullptr ? static_cast<int>(::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0)) : 0;
}

// Returns the text with its '&' still in it, which RebuildButtons needs for the mnemonics. The
// result is empty for a dead menu handle, a bad index or an item without text.
CString COXMenuBar::GetItemText(int nIndex) const
{
    CString strText;
    if (m_hMenu == nullptr || !::IsMenu(m_hMenu))
        return strText;
    // The first call, without a buffer, returns the length without the terminating null. The
    // buffer therefore has one character more, and the second call is told that full size.
    const int nLength =
        ::GetMenuStringA(m_hMenu, static_cast<UINT>(nIndex), nullptr, 0, MF_BYPOSITION);
    if (nLength <= 0)
        return strText;
    std::string buffer(static_cast<std::size_t>(nLength) + 1, '\0');
    ::GetMenuStringA(m_hMenu, static_cast<UINT>(nIndex), buffer.data(), nLength + 1, MF_BYPOSITION);
    strText = buffer.c_str();
    return strText;
}

CDocTemplate* COXMenuBar::FindMenuTemplate(CString& strDocClass) const
{
    CWnd* pMainWnd = AfxGetMainWnd();
    CDocument* pDocument = nullptr;
    // An MDI frame is a frame window too, so it is tested first: its document is that of the
    // active child. strDocClass is left as it was passed when no document is found.
    if (pMainWnd != nullptr && pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        CMDIChildWnd* pChild = static_cast<CMDIFrameWnd*>(pMainWnd)->MDIGetActive();
        pDocument = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
    } else if (pMainWnd != nullptr && pMainWnd->IsFrameWnd()) {
        pDocument = static_cast<CFrameWnd*>(pMainWnd)->GetActiveDocument();
    }
    if (pDocument == nullptr)
        return nullptr;
    strDocClass = pDocument->GetRuntimeClass()->m_lpszClassName;
    return pDocument->GetDocTemplate();
}

// Setting the handle that is already shown returns at once and rebuilds nothing. After items of
// the same menu have changed, RebuildButtons has to be called instead.
BOOL COXMenuBar::SetMenu(HMENU hMenu)
{
    if (hMenu == m_hMenu)
        return TRUE;
    // SaveChangedMenu is given no handle, so it is called while m_hMenu still holds the menu being
    // left.
    SaveChangedMenu();
    m_hMenu = hMenu;
    if (hMenu != nullptr && m_mapMenuTemplates.count(hMenu) == 0) {
        CString strDocClass;
        CDocTemplate* pTemplate = FindMenuTemplate(strDocClass);
        // A stored layout is loaded only for a handle not seen before whose template is not yet
        // listed under another menu. If menu A is listed with template T and menu B is set while a
        // document of T is active, B is neither listed nor loaded. Without a template the answer
        // is FALSE, so each new handle is listed with null and loaded under the null document
        // class.
        const BOOL bTemplateKnown =
            pTemplate != nullptr &&
            std::any_of(m_mapMenuTemplates.begin(), m_mapMenuTemplates.end(),
                        [pTemplate](const auto& entry) { return entry.second == pTemplate; });
        if (!bTemplateKnown) {
            m_mapMenuTemplates[hMenu] = pTemplate;
            LoadMenuState(hMenu,
                          strDocClass.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strDocClass));
        }
    }
    // RebuildButtons returns 0 without a window, without a valid menu or when the control refuses
    // the buttons. Taking the menu away is meant to leave no buttons, so a null menu counts as
    // success.
    return RebuildButtons(TRUE) != 0 || hMenu == nullptr;
}

// Deletes every button and makes new ones from the menu, in this order: mnemonics and texts,
// buttons, font, widths, visibility. The later steps measure the buttons, so they cannot move
// ahead. m_bRebuilding is set while the buttons are being exchanged.
int COXMenuBar::RebuildButtons(BOOL bRedraw)
{
    if (m_hWnd == nullptr)
        return 0;
    const int nCustomizeSelection = m_nCustomizeSelection;
    m_bRebuilding = TRUE;
    while (DefWindowProc(TB_BUTTONCOUNT, 0, 0) > 0)
        DefWindowProc(TB_DELETEBUTTON, 0, 0);
    m_mapMnemonics.clear();
    UpdateMDIIcon(FALSE);
    const BOOL bValidMenu = m_hMenu != nullptr && ::IsMenu(m_hMenu);
    const int nCount = bValidMenu ? ::GetMenuItemCount(m_hMenu) : 0;
    // The buttons hold pointers into these strings until TB_ADDBUTTONSA has copied them. All texts
    // are therefore collected before the first pointer is taken, and the vector outlives the call.
    std::vector<CString> texts;
    std::vector<TBBUTTON> buttons;
    texts.reserve(static_cast<std::size_t>(std::max(nCount, 0)));
    for (int i = 0; i < nCount; ++i) {
        texts.push_back(GetItemText(i));
        const CString& strText = texts.back();
        const int nAmpersand = strText.Find('&');
        // "&File" as item 0 gives the entry 'F' -> 0. An '&' at the end of a text has no character
        // after it and is skipped. When two items share a letter, the later one takes it.
        if (nAmpersand >= 0 && nAmpersand + 1 < strText.GetLength()) {
            // std::toupper is undefined for negative values, which a plain char above 127 could
            // have.
            const auto ch = static_cast<unsigned char>(strText[nAmpersand + 1]);
            m_mapMnemonics[static_cast<TCHAR>(std::toupper(ch))] = i;
        }
    }
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        // Command ids are the index plus one. OnUpdateCmdUI counts on this, and so do the
        // TB_PRESSBUTTON calls that name button 1, the first one.
        button.idCommand = i + 1;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_DROPDOWN | BTNS_AUTOSIZE;
        button.dwData = static_cast<DWORD_PTR>(i);
        // The control copies a text given by pointer and frees it with its button.
        button.iString =
            reinterpret_cast<INT_PTR>(static_cast<LPCTSTR>(texts[static_cast<std::size_t>(i)]));
        buttons.push_back(button);
    }
    // A valid menu without items is a success although nothing is sent to the control, so the
    // result starts at 1 for it.
    int nResult = bValidMenu ? 1 : 0;
    if (!buttons.empty())
        nResult = static_cast<int>(DefWindowProc(TB_ADDBUTTONSA, buttons.size(),
                                                 reinterpret_cast<LPARAM>(buttons.data())));
    m_bRebuilding = FALSE;
    // The customize selection read before the deletion is put back only if its index still exists.
    // Selection 3 comes back with four items, but not with three.
    if (nCustomizeSelection < nCount)
        m_nCustomizeSelection = nCustomizeSelection;
    // The font is made at the first rebuild and not in Create, because UpdateMenuFont takes the
    // button size and the bar's height from the first button. It gets FALSE since the widths and
    // the layout follow right below.
    if (!m_bFontCreated) {
        UpdateMenuFont(FALSE);
        m_bFontCreated = TRUE;
    }
    UpdateButtonWidths();
    ShowForMenu(bRedraw);
    return nResult;
}

void COXMenuBar::ShowForMenu(BOOL bRedraw)
{
    const BOOL bShow = m_hMenu != nullptr;
    CFrameWnd* pFrame = GetParentFrame();
    if (bShow && bRedraw) {
        // SWP_FRAMECHANGED makes the window recalculate its non-client area although neither its
        // place nor its size changes.
        m_bDelayedButtonLayout = TRUE;
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        Invalidate();
    }
    if (pFrame != nullptr) {
        // The call is left out only when the bar has no menu and is already hidden. With a menu it
        // is made even for a visible bar, so that the frame lays out its bars again.
        if (((GetStyle() & WS_VISIBLE) != 0) != bShow || bShow)
            pFrame->ShowControlBar(this, bShow, FALSE);
        return;
    }
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    if (!bShow) {
        ShowWindow(SW_HIDE);
        return;
    }
    // Without a frame nobody lays out the bar, so it is placed here along the parent's top edge.
    // In a client area 640 wide it goes to x 0, y -2 with width 640 and the height from
    // CalcFixedLayout.
    CRect rectClient;
    pParent->GetClientRect(&rectClient);
    const CSize size = CalcFixedLayout(TRUE, TRUE);
    SetWindowPos(nullptr, rectClient.left, rectClient.top - 2, rectClient.Width(), size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNA);
}

// ---- Widths and font ---------------------------------------------------------------

void COXMenuBar::UpdateButtonWidths()
{
    const int nCount = GetItemCount();
    if (nCount == 0)
        return;
    CClientDC dc(this);
    CFont* pOldFont = m_font.GetSafeHandle() != nullptr ? dc.SelectObject(&m_font) : nullptr;
    // -1 marks an item without text. Its button keeps the width it has, and it does not count
    // towards the widest.
    std::vector<int> widths(static_cast<std::size_t>(nCount), -1);
    int nWidest = 0;
    for (int i = 0; i < nCount; ++i) {
        const CString strText = GetItemText(i);
        if (strText.IsEmpty())
            continue;
        CRect rectText(0, 0, 0, 0);
        dc.DrawText(strText, rectText, DT_CALCRECT | DT_SINGLELINE);
        widths[static_cast<std::size_t>(i)] = rectText.Width();
        nWidest = std::max(nWidest, static_cast<int>(rectText.Width()));
    }
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
    const int nMargin = GetMenuSkin()->GetDimensionConstants()[COXMenuSkin::kMenuBarButtonMargin];
    // A bar with no orientation style at all counts as horizontal. Each button then gets its own
    // text width plus the skin's margin, while in a vertical bar all get the widest text plus 8:
    // texts of 30 and 50 pixels both give 58.
    const BOOL bHorz = IsHorizontal() || (m_dwStyle & CBRS_ORIENT_ANY) == 0;
    for (int i = 0; i < nCount; ++i) {
        const int nText = widths[static_cast<std::size_t>(i)];
        if (nText < 0)
            continue;
        const int nWidth =
            std::min(bHorz ? nText + nMargin : nWidest + kVerticalButtonExtra, kMaxButtonWidth);
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        // TBIF_BYINDEX makes the control read the first parameter as an index. Without it, the
        // number would be taken as a command id, which is one higher than the index here.
        info.dwMask = TBIF_SIZE | TBIF_BYINDEX;
        DefWindowProc(TB_GETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        // CalcLayout comes through here on every layout, so a button that already has its width is
        // not set again.
        if (info.cx == nWidth)
            continue;
        info.cx = static_cast<WORD>(nWidth);
        DefWindowProc(TB_SETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    }
}

void COXMenuBar::UpdateMenuFont(BOOL bRedraw)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The control keeps using the old font until it has the new one.
    CFont font;
    font.CreateFontIndirect(&metrics.lfMenuFont);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    m_font.DeleteObject();
    // The handle moves from the local object to m_font. Without Detach the local's destructor
    // would delete the font the control is using.
    m_font.Attach(font.Detach());
    if (GetItemCount() > 0) {
        DefWindowProc(TB_AUTOSIZE, 0, 0);
        // The first button stands for all: its size becomes the button size, and its height plus 3
        // the height of the bar. A button 19 high gives a bar of 22.
        CRect rectFirst;
        DefWindowProc(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rectFirst));
        m_sizeButton = rectFirst.Size();
        DefWindowProc(TB_SETBUTTONSIZE, 0, MAKELPARAM(rectFirst.Width(), rectFirst.Height()));
        SetHeight(rectFirst.Height() + kHeightOverButton);
    }
    SetButtonColor(OXTBC_DEFAULT_TEXT, ::GetSysColor(COLOR_MENUTEXT));
    if (bRedraw) {
        UpdateButtonWidths();
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
    }
}

// ---- Layout --------------------------------------------------------------------------

CWnd* COXMenuBar::GetLayoutSite() const
{
    // The nearest owner of the layout wins: the dock site, then the parent frame, then the window
    // given to Create, and last the plain parent.
    if (m_pDockSite != nullptr)
        return m_pDockSite;
    if (CFrameWnd* pFrame = GetParentFrame())
        return pFrame;
    if (m_pFrameWnd != nullptr)
        return m_pFrameWnd;
    return GetParent();
}

int COXMenuBar::CalcAvailableLength(BOOL bHorz)
{
    // The bar reaches one border past the site at each end, so two borders are added. With a
    // border of 1, a side of 800 gives 802.
    const int nOverlap = 2 * (bHorz ? AFX_CX_BORDER : AFX_CY_BORDER);
    CWnd* pSite = GetLayoutSite();
    if (pSite == nullptr)
        return 0;
    if (pSite->IsFrameWnd()) {
        auto* pFrame = static_cast<CFrameWnd*>(pSite);
        CControlBar* pStart =
            pFrame->GetControlBar(bHorz ? AFX_IDW_DOCKBAR_TOP : AFX_IDW_DOCKBAR_LEFT);
        CControlBar* pEnd =
            pFrame->GetControlBar(bHorz ? AFX_IDW_DOCKBAR_BOTTOM : AFX_IDW_DOCKBAR_RIGHT);
        // Both dock bars of the direction must exist, but only the bottom or right one is
        // measured. Otherwise the site's client area gives the length. A missing site gives 0.
        if (pStart != nullptr && pEnd != nullptr) {
            CRect rectEnd;
            pEnd->GetWindowRect(&rectEnd);
            return (bHorz ? rectEnd.Width() : rectEnd.Height()) + nOverlap;
        }
    }
    CRect rectClient;
    pSite->GetClientRect(&rectClient);
    return (bHorz ? rectClient.Width() : rectClient.Height()) + nOverlap;
}

CSize COXMenuBar::CalcLayout(DWORD dwMode, int nLength)
{
    CSize size = COXCoolToolBar::CalcLayout(dwMode, nLength);
    UpdateButtonWidths();
    const BOOL bDockMode = (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) != 0;
    // Only a docked bar that takes its whole row is stretched, or one for which
    // SetInMenuDockLayout has been switched on. A floating bar keeps the base class's size.
    if (!m_bWholeRow || (!bDockMode && !m_bInMenuDockLayout) || (m_dwStyle & CBRS_FLOATING) != 0)
        return size;
    // The dock flags decide the direction. LM_HORZ is looked at only when neither of them is set.
    // Below, just the length is replaced, and the thickness stays as the base class worked it out.
    const BOOL bHorz =
        (dwMode & LM_HORZDOCK) != 0 || ((dwMode & LM_VERTDOCK) == 0 && (dwMode & LM_HORZ) != 0);
    const int nLengthAvailable = CalcAvailableLength(bHorz);
    if (bHorz)
        size.cx = nLengthAvailable;
    else
        size.cy = nLengthAvailable;
    return size;
}

CSize COXMenuBar::CalcSize(TBBUTTON* pData, int nCount)
{
    CSize size = COXCoolToolBar::CalcSize(pData, nCount);
    if ((m_dwStyle & CBRS_FLOATING) != 0 || m_pDockBar == nullptr)
        return size;
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == nullptr)
        return size;
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    int nLimit = rectClient.Width();
    // A docked bar must leave room for the child's buttons and icon. With a client width of 800,
    // three buttons of 18 and a small icon of 16, the limit is 800 - 54 - 16 - 14 = 716. The
    // result is kept from going below 0 in a narrow frame.
    if (!m_rectCloseButton.IsRectEmpty()) {
        nLimit -= m_rectCloseButton.Width() + m_rectRestoreButton.Width() +
                  m_rectMinimizeButton.Width() + ::GetSystemMetrics(SM_CXSMICON) + 14;
    }
    size.cx = std::max(0, std::min(static_cast<int>(size.cx), nLimit));
    return size;
}

void COXMenuBar::CalcLeadingArea(CRect* pRect, DWORD dwMode)
{
    // Besides returning the length to keep free at the start, this call works out the button
    // rectangles anew.
    const int nReserved = CalcMDIButtonRects();
    if ((dwMode & LM_HORZ) != 0)
        pRect->right = nReserved;
    else
        pRect->bottom = nReserved;
}

void COXMenuBar::DrawTrailingArea(CDC* pDC, CRect* pRect)
{
    if (!IsMDIIconShown() || m_pFrameWnd == nullptr ||
        !m_pFrameWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return;
    // The rectangles must be up to date before the buttons are drawn and before pRect is cut to
    // end in front of them.
    CalcMDIButtonRects();
    DrawMDIButtons(pDC);
    const CRect* shown[] = {&m_rectMinimizeButton, &m_rectRestoreButton, &m_rectCloseButton};
    // pRect ends 6 pixels before the first button that has a rectangle, tried in the order
    // minimize, restore, close. With minimize at 700 it ends at 694; if only restore and close
    // exist and restore is at 718, it ends at 712.
    for (const CRect* pButton : shown) {
        if (pButton->IsRectEmpty())
            continue;
        if (IsHorizontal())
            pRect->right = pButton->left - 6;
        else
            pRect->bottom = pButton->top - 6;
        break;
    }
}

void COXMenuBar::OnSizeChanged(DWORD dwDockSide)
{
    COXCoolToolBar::OnSizeChanged(dwDockSide);
    if ((m_dwStyle & CBRS_FLOATING) != 0)
        return;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
}

void COXMenuBar::OnPositionChanged(BOOL bFloating)
{
    COXCoolToolBar::OnPositionChanged(bFloating);
    if (!bFloating || m_pDockBar == nullptr)
        return;
    // A floating menu bar's frame offers no system menu commands.
    CWnd* pMiniFrame = m_pDockBar->GetParent();
    // FALSE asks for the window's own copy of the system menu, so emptying it affects no other
    // window.
    HMENU hSystemMenu =
        pMiniFrame != nullptr ? ::GetSystemMenu(pMiniFrame->m_hWnd, FALSE) : nullptr;
    if (hSystemMenu == nullptr)
        return;
    while (::GetMenuItemCount(hSystemMenu) > 0)
        ::DeleteMenu(hSystemMenu, 0, MF_BYPOSITION);
}

// ---- Command UI ------------------------------------------------------------------------

void COXMenuBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/)
{
    // The enabled state comes from the menu's items, not from command handlers. A button is set
    // only when its state differs, which spares the control needless repainting.
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        const BOOL bEnable = !IsItemDisabled(i);
        const auto nState =
            static_cast<UINT>(DefWindowProc(TB_GETSTATE, static_cast<WPARAM>(i + 1), 0));
        if (((nState & TBSTATE_ENABLED) != 0) != bEnable)
            DefWindowProc(TB_ENABLEBUTTON, static_cast<WPARAM>(i + 1), MAKELPARAM(bEnable, 0));
    }
}

BOOL COXMenuBar::IsItemDisabled(int nIndex) const
{
    if (m_hMenu == nullptr)
        return TRUE;
    // For an item with a submenu the high-order byte holds the submenu's item count, but both
    // flags tested here lie in the low byte. An index that does not exist gives -1 and counts as
    // disabled.
    const UINT nState = ::GetMenuState(m_hMenu, static_cast<UINT>(nIndex), MF_BYPOSITION);
    return nState == static_cast<UINT>(-1) || (nState & (MF_GRAYED | MF_DISABLED)) != 0;
}

BOOL COXMenuBar::GetSkinButtonText(int nIndex, CString& strText) const
{
    strText = GetItemText(nIndex);
    return TRUE;
}

// ---- Window messages ---------------------------------------------------------------------

LRESULT COXMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Taken from every message but meaningful only for mouse messages: screen coordinates in the
    // non-client ones and WM_NCHITTEST, client coordinates in the others. The macros keep the
    // sign, which a position left of or above the origin needs.
    const CPoint ptMessage(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = COXCoolToolBar::WindowProc(message, wParam, lParam);
        // The hook handle is static, so a bar created while a hook is in place adds no second one.
        // A result of -1 means that creation failed, and then no hook is set.
        if (lResult != -1 && s_hMouseHook == nullptr)
            s_hMouseHook =
                ::SetWindowsHookExA(WH_MOUSE, MouseHookProc, nullptr, ::GetCurrentThreadId());
        return lResult;
    }
    case WM_DESTROY:
        if (s_hMouseHook != nullptr)
            ::UnhookWindowsHookEx(s_hMouseHook);
        s_hMouseHook = nullptr;
        if (s_hLastHookWnd == m_hWnd)
            s_hLastHookWnd = nullptr;
        break;
    case WM_NCHITTEST:
        // Reporting the icon and the buttons as caption makes their clicks arrive as the
        // non-client messages handled below.
        if (IsMDIIconShown()) {
            const int nHit = HitTestMDIButtons(ptMessage, 1);
            if (nHit >= OX_MDIBUTTON_ICON && nHit <= OX_MDIBUTTON_MINIMIZE)
                return HTCAPTION;
        }
        break;
    case WM_NCLBUTTONDOWN:
        if (OnBarNcLButtonDown(ptMessage))
            return 0;
        break;
    case WM_NCLBUTTONDBLCLK:
        if (OnBarNcLButtonDblClk(ptMessage))
            return 0;
        break;
    case WM_NCMOUSEMOVE:
        RedrawMDIButtons();
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Customize mode gets the press first, unless the bar is being moved. Returning 0 keeps
        // the press from the control, which would otherwise act on it.
        if (IsInCustomizeMode() && !m_bMoving && OnCustomizeLButtonDown(ptMessage))
            return 0;
        if (OnBarLButtonDown(ptMessage))
            return 0;
        break;
    case WM_TIMER:
        // The second test matters when no customize timer runs: the field is then 0 and must not
        // match a timer with that id.
        if (wParam == m_nCustomizeTimer && m_nCustomizeTimer != 0) {
            OnCustomizeTimer();
            return 0;
        }
        break;
    case WM_RBUTTONUP:
        if (IsInCustomizeMode() && OnCustomizeRButtonUp(ptMessage))
            return 0;
        break;
    case WM_COMMAND:
        // A zero lParam tells a menu command from a notification sent by a child control with the
        // same id.
        if (LOWORD(wParam) == OX_ID_MENUBAR_DELETE && lParam == 0) {
            OnCustomizeDelete();
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (OnBarLButtonUp(ptMessage))
            return 0;
        break;
    case WM_CANCELMODE:
        CancelMDIButtonPress();
        break;
    case WM_MOUSEMOVE:
        // A move without the left button held means that the press has ended, so the waiting
        // customize timer is stopped.
        if (m_nCustomizeTimer != 0 && (wParam & MK_LBUTTON) == 0) {
            KillTimer(m_nCustomizeTimer);
            m_nCustomizeTimer = 0;
        }
        OnBarMouseMove(ptMessage);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        if ((m_dwStyle & CBRS_FLOATING) != 0)
            DefWindowProc(TB_PRESSBUTTON, 1, MAKELPARAM(FALSE, 0));
        break;
    case WM_KILLFOCUS: {
        // The base class handles the loss of focus first. Keyboard mode then ends without
        // restoring the old focus, since the focus is already going to another window.
        const LRESULT lResult = COXCoolToolBar::WindowProc(message, wParam, lParam);
        LeaveKeyboardMode(FALSE);
        return lResult;
    }
    case WM_SETTINGCHANGE:
        UpdateMenuFont(TRUE);
        break;
    case WM_SIZE: {
        const LRESULT lResult = COXCoolToolBar::WindowProc(message, wParam, lParam);
        if ((m_dwStyle & CBRS_FLOATING) == 0 && m_pDockBar != nullptr && IsWindowVisible())
            Layout();
        return lResult;
    }
    case WM_IDLEUPDATECMDUI:
        UpdateMDIIcon(TRUE);
        break;
    case WM_OXMENUBAR_TRACKPOPUP:
        OnTrackPopupMessage(static_cast<int>(wParam));
        return 0;
    default:
        break;
    }
    return COXCoolToolBar::WindowProc(message, wParam, lParam);
}

BOOL COXMenuBar::OnBarLButtonDown(CPoint point)
{
    if ((m_dwStyle & CBRS_FLOATING) != 0)
        DefWindowProc(TB_PRESSBUTTON, 1, MAKELPARAM(FALSE, 0));
    // A press during a move is passed on without a hit test. Otherwise TRUE tells WindowProc to
    // swallow the press: TB_HITTEST gives the index of the button under the point and a negative
    // value when there is none.
    if (m_bMoving)
        return FALSE;
    const auto nHit =
        static_cast<int>(DefWindowProc(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
    // A press outside every button is dropped.
    return nHit < 0 || nHit >= GetItemCount();
}
