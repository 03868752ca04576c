/*
 * Extends the framework toolbar with skinned painting, windows hosted in separators, a customize
 * mode and a drag of its own. Painting handlers prepare the device context and rectangles, then
 * pass them to the part from GetToolbarSkin. Calls through DefWindowProc reach the control
 * directly, while SendMessage goes through the message map and its bookkeeping for inserted,
 * deleted and moved buttons. Position changes set bits in m_dwPendingRelayout, which the next idle
 * update of a visible bar works off. A drag runs from OnLButtonDown through MoveBarTo to EndMove.
 */
#include "toolkit/toolbars/OXCoolToolBar.h"

#include "toolkit/docking/OXDockingMessages.h"
#include "toolkit/docking/OXSizeDockBar.h"
#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSkinnedApp.h"
#include "toolkit/skins/OXToolbarSkinClassic.h"

IMPLEMENT_DYNAMIC(COXCoolToolBar, CMFCToolBar)

BEGIN_MESSAGE_MAP(COXCoolToolBar, CMFCToolBar)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT_EX(TBN_DROPDOWN, OnDropDown)
ON_NOTIFY_REFLECT_EX(TBN_TOOLBARCHANGE, OnToolbarChange)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_LBUTTONDBLCLK()
ON_WM_WINDOWPOSCHANGING()
ON_WM_WINDOWPOSCHANGED()
ON_WM_SETTINGCHANGE()
ON_WM_RBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(TB_INSERTBUTTONA, OnInsertButton)
ON_MESSAGE(TB_INSERTBUTTONW, OnInsertButton)
ON_MESSAGE(TB_DELETEBUTTON, OnDeleteButtonMessage)
ON_MESSAGE(TB_MOVEBUTTON, OnMoveButton)
ON_MESSAGE(WM_OXDRAGENTER, OnDragEnterMessage)
ON_MESSAGE(WM_OXDRAGOVER, OnDragOverMessage)
ON_MESSAGE(WM_OXDRAGLEAVE, OnDragLeaveMessage)
ON_MESSAGE(WM_OXDROP, OnDropMessage)
ON_NOTIFY_REFLECT_EX(TBN_BEGINDRAG, OnBeginDragNotify)
ON_NOTIFY_REFLECT_EX(TBN_GETBUTTONINFOA, OnGetButtonInfo)
ON_NOTIFY_REFLECT_EX(TBN_QUERYINSERT, OnQueryInsertOrDelete)
ON_NOTIFY_REFLECT_EX(TBN_QUERYDELETE, OnQueryInsertOrDelete)
ON_NOTIFY_REFLECT_EX(TBN_ENDDRAG, OnEndDragNotify)
ON_COMMAND(ID_OXCUSTTB_DELETE, OnDeleteButton)
ON_COMMAND(ID_OXCUSTTB_APPEARANCE, OnButtonAppearance)
ON_COMMAND(ID_OXCUSTTB_IMAGEONLY, OnImageOnly)
ON_COMMAND(ID_OXCUSTTB_IMAGEANDTEXT, OnImageAndText)
ON_COMMAND(ID_OXCUSTTB_SEPARATOR_BEFORE, OnSeparatorBefore)
ON_COMMAND(ID_OXCUSTTB_SEPARATOR_AFTER, OnSeparatorAfter)
END_MESSAGE_MAP()

namespace {

// Room kept for the bar icon and its gap, and its margins.
constexpr int kBarIconGap = 2;
constexpr int kBarIconMargin = 3;
constexpr int kBarIconGripperRoom = 10;
// Each framework border line takes this much room.
constexpr int kBorderLine = 2;
// Paint messages dispatched while the bar's own drag moves it; a window that
// never validates itself cannot hold the drag forever.
constexpr int kMaxPaintMessages = 100;
// The twelve per-state button colours.
constexpr int kColorCount = 12;

} // namespace

// ---- Command UI -------------------------------------------------------------

void COXCoolToolBarCmdUI::ApplyState(BYTE fsClear, BYTE fsSet)
{
    auto* pBar = static_cast<CToolBar*>(m_pOther);
    TBBUTTON button = {};
    if (!pBar->SendMessage(TB_GETBUTTON, m_nIndex, reinterpret_cast<LPARAM>(&button)))
        return;
    // Bits are cleared before others are set, and an unchanged state is not written, so idle
    // updates do not touch such buttons. Disabling a checked, enabled button takes 0x05 to 0x01,
    // which keeps the check.
    const BYTE fsState = static_cast<BYTE>((button.fsState & ~fsClear) | fsSet);
    if (fsState == button.fsState)
        return;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    // TBIF_BYINDEX makes the control read m_nIndex as a position; without it the number would be
    // taken for a command id.
    info.dwMask = TBIF_STATE | TBIF_BYINDEX;
    info.fsState = fsState;
    pBar->SendMessage(TB_SETBUTTONINFOA, m_nIndex, reinterpret_cast<LPARAM>(&info));
}

void COXCoolToolBarCmdUI::Enable(BOOL bOn)
{
    // DoUpdate looks at this flag: once a handler has called Enable, the automatic disabling of
    // commands without a handler is left out.
    m_bEnableChanged = TRUE;
    ApplyState(bOn ? 0 : TBSTATE_ENABLED, bOn ? TBSTATE_ENABLED : 0);
}

void COXCoolToolBarCmdUI::SetCheck(int nCheck)
{
    // 1 means checked and 2 indeterminate; other values clear both. The two bits are cleared
    // together, so they are not left set at the same time.
    const BYTE fsSet = nCheck == 1 ? TBSTATE_CHECKED : (nCheck == 2 ? TBSTATE_INDETERMINATE : 0);
    ApplyState(TBSTATE_CHECKED | TBSTATE_INDETERMINATE, fsSet);
}

// ---- Construction -------------------------------------------------------------

COXCoolToolBar::COXCoolToolBar()
{
    for (int i = 0; i < kColorCount; ++i)
        m_colors[i] = CLR_DEFAULT;
    GetComCtlVersion();
    m_nDropDownArrowWidth = GetDropDownArrowWidth();
}

COXCoolToolBar::~COXCoolToolBar()
{
    // The drop target is revoked while the window still exists. The window is destroyed here,
    // while the object is still a COXCoolToolBar, and the button records and classic skin are
    // released after it, since messages sent during destruction may still need them.
    m_dropTarget.Revoke();
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_customButtons.clear();
    m_hiddenTexts.clear();
    delete m_pClassicSkin;
    m_pClassicSkin = nullptr;
}

DWORD COXCoolToolBar::GetComCtlVersion() const
{
    return OXGetComCtlVersion();
}

BOOL COXCoolToolBar::IsNewComCtl() const
{
    return GetComCtlVersion() >= OX_COMCTL_VERSION_4_71;
}

BOOL COXCoolToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    const BOOL bNew = IsNewComCtl();
    const CRect rectBorders(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
    // This calls the CToolBar version directly, past the CMFCToolBar one that would replace the
    // alignment with top, so the side given in dwStyle is kept.
    if (!CToolBar::CreateEx(pParentWnd, 0, bNew ? (dwStyle | WS_CLIPCHILDREN) : dwStyle,
                            rectBorders, nID))
        return FALSE;
    if (!bNew) {
        ModifyStyle(0, TBSTYLE_FLAT);
    } else {
        ModifyStyle(0, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT);
        SetBorders(0, 0, 0, 0);
        const LRESULT dwExStyle = DefWindowProc(TB_GETEXTENDEDSTYLE, 0, 0);
        DefWindowProc(TB_SETEXTENDEDSTYLE, 0, dwExStyle | TBSTYLE_EX_DRAWDDARROWS);
        // The field repeats the extended style just set, so that IsDropDownArrow has an answer
        // when there is no window to ask.
        m_bDropDownArrow = TRUE;
        // A transparent bar in an MDI child would show the child's client through it.
        if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
            ModifyStyle(TBSTYLE_TRANSPARENT, 0);
    }
    // Without OLE on the thread there is no drop target; the bar works without.
    m_dropTarget.Register(this);
    // The bar relies on an empty first string in the control's pool.
    static const char kEmptyStrings[2] = {'\0', '\0'};
    DefWindowProc(TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(kEmptyStrings));
    return TRUE;
}

void COXCoolToolBar::EnableDocking(DWORD dwDockStyle, DWORD /*dwDockOption*/)
{
    CControlBar::EnableDocking(dwDockStyle);
}

// ---- Settings -------------------------------------------------------------------

BOOL COXCoolToolBar::SetButtonsMinMaxWidth(int nMinWidth, int nMaxWidth)
{
    // The fields are stored after the control has accepted the widths, so a failure leaves the old
    // pair. The minimum travels in the low 16 bits and the maximum in the high 16.
    if (m_hWnd == nullptr ||
        !DefWindowProc(TB_SETBUTTONWIDTH, 0,
                       MAKELPARAM(static_cast<WORD>(nMinWidth), static_cast<WORD>(nMaxWidth))))
        return FALSE;
    m_nMinButtonsWidth = nMinWidth;
    m_nMaxButtonsWidth = nMaxWidth;
    return TRUE;
}

void COXCoolToolBar::UpdateSizes()
{
    if (m_hWnd == nullptr)
        return;
    // The control packs the width into the low word and the height into the high word: 0x00160017
    // is 23 wide and 22 high. The size is given back to SetSizes so that the framework's layout
    // works with the same numbers as the control.
    const auto dwSize = static_cast<DWORD>(DefWindowProc(TB_GETBUTTONSIZE, 0, 0));
    SetSizes(CSize(LOWORD(dwSize), HIWORD(dwSize)), m_sizeImage);
    DefWindowProc(TB_AUTOSIZE, 0, 0);
}

CString COXCoolToolBar::TextFromID(UINT nID, int nType) const
{
    if (nType == OXTT_MENU) {
        CWnd* pMainWnd = AfxGetMainWnd();
        HMENU hMenu = pMainWnd != nullptr ? ::GetMenu(pMainWnd->m_hWnd) : nullptr;
        char text[256] = {};
        if (hMenu == nullptr ||
            ::GetMenuStringA(hMenu, nID, text, static_cast<int>(sizeof(text)), MF_BYCOMMAND) <= 0)
            return CString();
        const CString strItem(text);
        // Menu text carries its shortcut after a tab, so "Open\tCtrl+O" gives "Open". Any '&' in
        // the item stays in the result.
        const int nTab = strItem.Find('\t');
        return nTab >= 0 ? strItem.Left(nTab) : strItem;
    }
    CString strResource;
    if ((nType != OXTT_PROMPT && nType != OXTT_TIP) || !strResource.LoadString(nID))
        return CString();
    // A command string holds the prompt, a line break and the tip. "Open a file\nOpen" gives "Open
    // a file" as the prompt and "Open" as the tip. Without a line break the whole string is the
    // prompt and the tip is empty.
    const int nNewLine = strResource.Find('\n');
    if (nType == OXTT_PROMPT)
        return nNewLine >= 0 ? strResource.Left(nNewLine) : strResource;
    return nNewLine >= 0 ? strResource.Mid(nNewLine + 1) : CString();
}

void COXCoolToolBar::SetButtonTextFromID(UINT nFirstID, UINT nLastID, int nTextType)
{
    // A type outside the range is treated as OXTT_NOTEXT, which empties the labels because
    // TextFromID has no text for it. OXTT_NONE, in contrast, leaves the labels as they are.
    if (nTextType < OXTT_PROMPT || nTextType > OXTT_NOTEXT)
        nTextType = OXTT_NOTEXT;
    // The type is kept even if no label is set now, because OnToolbarChange applies it again.
    m_nTextType = nTextType;
    if (nTextType == OXTT_NONE || m_hWnd == nullptr)
        return;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button = {};
        // Separators are passed over, and with them the hosted windows that occupy separators.
        if (!GetButton(i, &button) || (button.fsStyle & TBSTYLE_SEP) != 0)
            continue;
        const auto nID = static_cast<UINT>(button.idCommand);
        if (nID >= nFirstID && nID <= nLastID)
            SetButtonText(i, TextFromID(nID, nTextType));
    }
}

void COXCoolToolBar::SetDropDownArrow(BOOL bDropDownArrow)
{
    if (m_hWnd != nullptr && IsNewComCtl()) {
        const auto dwExStyle = static_cast<DWORD>(DefWindowProc(TB_GETEXTENDEDSTYLE, 0, 0));
        const DWORD dwWanted = bDropDownArrow ? (dwExStyle | TBSTYLE_EX_DRAWDDARROWS)
                                              : (dwExStyle & ~TBSTYLE_EX_DRAWDDARROWS);
        DefWindowProc(TB_SETEXTENDEDSTYLE, 0, dwWanted);
    }
    m_bDropDownArrow = bDropDownArrow;
}

BOOL COXCoolToolBar::IsDropDownArrow() const
{
    // While the control exists, its extended style decides; the field answers before creation or
    // with an older control library.
    if (m_hWnd == nullptr || !IsNewComCtl())
        return m_bDropDownArrow;
    const auto dwExStyle = static_cast<DWORD>(::SendMessageA(m_hWnd, TB_GETEXTENDEDSTYLE, 0, 0));
    return (dwExStyle & TBSTYLE_EX_DRAWDDARROWS) != 0;
}

int COXCoolToolBar::GetDropDownArrowWidth()
{
    m_nDropDownArrowWidth = OXMeasureDropDownArrowWidth();
    return m_nDropDownArrowWidth;
}

void COXCoolToolBar::SetIndent(int nIndent)
{
    m_nIndent = nIndent;
    if (m_hWnd != nullptr)
        DefWindowProc(TB_SETINDENT, static_cast<WPARAM>(nIndent), 0);
}

void COXCoolToolBar::SetBarIcon(HICON hIcon)
{
    // The bar does not destroy the icon, so it must stay valid while it is set here. The rectangle
    // is empty until DrawBarIcon draws the icon and records its place.
    m_hBarIcon = hIcon;
    m_rectBarIcon.SetRectEmpty();
}

COXToolbarSkin* COXCoolToolBar::GetToolbarSkin()
{
    return OXGetSkinPart(&COXSkin::GetToolbarSkin, m_pClassicSkin);
}

LRESULT COXCoolToolBar::NotifyParent(DWORD dwEvent, DWORD dwValue)
{
    // A window set in m_pNotifyWnd takes the place of the parent. The call is synchronous and the
    // structure lives on the stack, so the receiver must not keep its address. Zero is returned
    // when there is nobody to ask, as well as when the receiver answers zero.
    CWnd* pReceiver = m_pNotifyWnd != nullptr ? m_pNotifyWnd : GetParent();
    if (pReceiver == nullptr || m_hWnd == nullptr)
        return 0;
    NMCOOLTOOLBAR notify = {};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    notify.hdr.code = OXCTBN_NOTIFY;
    notify.dwEvent = dwEvent;
    notify.dwValue = dwValue;
    return pReceiver->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

void COXCoolToolBar::SetDragOffset(int x, int y)
{
    // Stores how far the grabbed point lies from the window's corner. A bar at (100,100) grabbed
    // at screen point (112,105) gives (12,5); MoveBarTo then floats it at (288,195) for a cursor
    // at (300,200).
    CPoint point(x, y);
    ClientToScreen(&point);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    m_ptDragOffset = point - rectWindow.TopLeft();
}

void COXCoolToolBar::CalcLeadingArea(CRect* /*pRect*/, DWORD /*dwMode*/) {}

void COXCoolToolBar::DrawTrailingArea(CDC* /*pDC*/, CRect* /*pRect*/) {}

// Docking or floating may show a hosted window or its substitute image.
void COXCoolToolBar::OnPositionChanged(BOOL /*bFloating*/)
{
    if (m_customButtons.empty())
        return;
    // The hosted windows are placed at once, while the full recalculation waits for the idle
    // update through bit 1.
    PositionCustomButtons(0, -1);
    m_dwPendingRelayout |= 1;
}

void COXCoolToolBar::OnSizeChanged(DWORD /*dwDockSide*/)
{
    if (!m_customButtons.empty())
        m_dwPendingRelayout |= 1;
}

// Through the bookkeeping, so selection and hosted windows follow.
void COXCoolToolBar::DeleteButton(int nIndex)
{
    SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex), 0);
}

LRESULT COXCoolToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // A hidden bar keeps its pending bits until an idle update finds it visible.
    if ((GetStyle() & WS_VISIBLE) != 0 && m_dwPendingRelayout != 0) {
        const DWORD dwPending = m_dwPendingRelayout;
        // The bits are cleared before the work starts, so a request raised during the relayout is
        // kept for the next idle update.
        m_dwPendingRelayout = 0;
        // Bit 1 asks for a full recalculation and bit 2 for placement alone. With both set, the
        // value 3, the full one runs and the other is left out.
        if ((dwPending & 1) != 0)
            RecalcCustomButtons(TRUE, TRUE);
        else
            PositionCustomButtons(0, -1);
    }
    return CMFCToolBar::OnIdleUpdateCmdUI(wParam, lParam);
}

// ---- Non-client area and painting ------------------------------------------------

void COXCoolToolBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const DWORD dwStyle = m_dwStyle;
    const COLORREF clrDark = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // With 3D borders a light line lies on the edge and the dark one a pixel further in. On a bar
    // 100 wide, the left side is light at 0 and dark at 1, and the right side is light at 99 and
    // dark at 98. Without 3D the dark line lies on the edge itself.
    const int nInner = (dwStyle & CBRS_BORDER_3D) != 0 ? 1 : 0;
    struct Side
    {
        DWORD dwBit;
        int x, y, cx, cy, dx, dy; // line at the edge and the step inward
    };
    const Side sides[] = {
        {CBRS_BORDER_LEFT, rect.left, rect.top, 1, rect.Height(), 1, 0},
        {CBRS_BORDER_TOP, rect.left, rect.top, rect.Width(), 1, 0, 1},
        {CBRS_BORDER_RIGHT, rect.right - 1, rect.top, 1, rect.Height(), -1, 0},
        {CBRS_BORDER_BOTTOM, rect.left, rect.bottom - 1, rect.Width(), 1, 0, -1},
    };
    for (const Side& side : sides) {
        if ((dwStyle & side.dwBit) == 0)
            continue;
        if (nInner != 0)
            pDC->FillSolidRect(side.x, side.y, side.cx, side.cy, clrLight);
        pDC->FillSolidRect(side.x + side.dx * nInner, side.y + side.dy * nInner, side.cx, side.cy,
                           clrDark);
    }
    // Each side present takes two pixels from the caller's rectangle, even if just one line was
    // drawn; EraseNonClient makes up for the difference.
    rect.left += (dwStyle & CBRS_BORDER_LEFT) != 0 ? kBorderLine : 0;
    rect.top += (dwStyle & CBRS_BORDER_TOP) != 0 ? kBorderLine : 0;
    rect.right -= (dwStyle & CBRS_BORDER_RIGHT) != 0 ? kBorderLine : 0;
    rect.bottom -= (dwStyle & CBRS_BORDER_BOTTOM) != 0 ? kBorderLine : 0;
}

void COXCoolToolBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectWindow;
    CRect rectClient;
    GetWindowRect(&rectWindow);
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    dc.ExcludeClipRect(&rectClient);
    // This comes after the client rectangle has been shifted, because that shift reads the
    // window's screen position, which is lost here.
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    GetToolbarSkin()->DrawNonClientArea(&dc, rectWindow, this);
    if (m_bCool)
        Default();
    else if (IsFlat() && (m_dwStyle & CBRS_GRIPPER) != 0)
        DrawGripper(&dc, rectWindow);
    // The icon is drawn after the gripper and moves the near edge of rectWindow past itself, so
    // DrawTrailingArea receives what is left.
    if (m_hBarIcon != nullptr)
        DrawBarIcon(&dc, rectWindow);
    DrawTrailingArea(&dc, &rectWindow);
}

void COXCoolToolBar::DrawBarIcon(CDC* pDC, CRect& rect)
{
    if (m_hBarIcon == nullptr)
        return;
    const int cx = ::GetSystemMetrics(SM_CXSMICON);
    const int cy = ::GetSystemMetrics(SM_CYSMICON);
    const BOOL bFloating = (m_dwStyle & CBRS_FLOATING) != 0;
    CRect rectIcon;
    if (IsHorizontal()) {
        // An unshifted rectangle on a docked bar needs room for the gripper. With a 16 by 16 icon
        // on a bar 26 high, the icon runs from 10 to 26 at top 5, and rect.left becomes 27. On a
        // floating bar it starts at 3 in both directions, and rect.left becomes 20.
        const BOOL bPlain = rect.left != 0 || bFloating;
        rectIcon.left = rect.left + (bPlain ? kBarIconMargin : kBarIconGripperRoom);
        rectIcon.top = bPlain ? kBarIconMargin : (rect.Height() - cy) / 2;
        rectIcon.right = rectIcon.left + cx;
        rectIcon.bottom = rectIcon.top + cy;
        rect.left = rectIcon.right + 1;
    } else {
        const BOOL bPlain = rect.top != 0 || bFloating;
        rectIcon.top = rect.top + (bPlain ? kBarIconMargin : kBarIconGripperRoom);
        rectIcon.bottom = rectIcon.top + cy;
        rectIcon.left = (rect.Width() - cx) / 2;
        rectIcon.right = rectIcon.left + cx;
        rect.top = rectIcon.bottom + 1;
    }
    ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, m_hBarIcon, rectIcon.Width(),
                 rectIcon.Height(), 0, nullptr, DI_NORMAL);
    m_rectBarIcon = rectIcon;
}

void COXCoolToolBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    GetToolbarSkin()->DrawGripper(pDC, rect, this);
}

void COXCoolToolBar::DrawSeparator(CDC* pDC, CRect& rect)
{
    GetToolbarSkin()->DrawSeparator(pDC, rect, this);
}

void COXCoolToolBar::DrawCustomizeFrame(CDC* pDC, CRect& rect)
{
    GetToolbarSkin()->DrawCustomizeFrame(pDC, rect, this);
}

void COXCoolToolBar::EraseNonClient()
{
    CWindowDC dc(this);
    CRect rectWindow;
    CRect rectClient;
    GetWindowRect(&rectWindow);
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    if (!m_bCool) {
        DrawBorders(&dc, rectWindow);
        // DrawBorders took two pixels per side but drew one line, so one pixel is given back for
        // the erase to cover.
        if ((m_dwStyle & CBRS_BORDER_3D) == 0)
            rectWindow.InflateRect(1, 1);
    }
    dc.IntersectClipRect(&rectWindow);
    dc.ExcludeClipRect(&rectClient);
    // The erase goes through the message map, so OnEraseBkgnd and the skin decide whether the
    // cleared frame is filled.
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
}

void COXCoolToolBar::OnPaint()
{
    // Some common controls draw their buttons even after the whole-control
    // custom-draw stage answered CDRF_SKIPDEFAULT, over a part that painted
    // the whole bar; the part's answer is asked first and honoured here.
    CPaintDC dc(this);
    NMTBCUSTOMDRAW draw = {};
    draw.nmcd.hdr.hwndFrom = m_hWnd;
    draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    draw.nmcd.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
    // This imitates the control's first custom-draw notification so that the skin's answer is
    // known before the control paints. If it does not skip the default, the control sends its own
    // later, so the skin must cope with two prepaint calls in one paint.
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.nmcd.hdc = dc.GetSafeHdc();
    GetClientRect(&draw.nmcd.rc);
    LRESULT lResult = CDRF_DODEFAULT;
    NMHDR* pNotify = &draw.nmcd.hdr;
    LRESULT* pResult = &lResult;
    GetToolbarSkin()->OnCustomDraw(pNotify, pResult, this);
    if ((lResult & CDRF_SKIPDEFAULT) != 0)
        return;
    // The device context is passed along because CPaintDC has already validated the window; a
    // second BeginPaint in the control would find nothing to draw.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
}

BOOL COXCoolToolBar::OnEraseBkgnd(CDC* pDC)
{
    // Only an exact TRUE lets the background be erased.
    if (GetToolbarSkin()->CanEraseBackground() == TRUE)
        return CWnd::OnEraseBkgnd(pDC);
    return FALSE;
}

void COXCoolToolBar::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    GetToolbarSkin()->OnCustomDraw(pNotify, pResult, this);
}

BOOL COXCoolToolBar::OnDropDown(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* pToolBar = reinterpret_cast<const NMTOOLBARA*>(pNotify);
    m_nLastDropDownID = static_cast<UINT>(pToolBar->iItem);
    m_nLastDropDownIDMenu = m_nLastDropDownID;
    *pResult = 0;
    // The owner opens the menu; a bar docked in a dock bar reaches it directly.
    CWnd* pOwner = GetCommandTarget();
    // FALSE lets the notification go on to the parent, which is right when the parent is the owner
    // or there is none. Otherwise the owner is called directly and TRUE stops the parent from
    // handling the same drop-down too.
    if (pOwner == nullptr || pOwner == GetParent())
        return FALSE;
    // The owner's handler writes its answer through the same pResult, so the control receives it
    // as if it had been notified directly.
    AFX_NOTIFY notify = {pResult, pNotify};
    pOwner->OnCmdMsg(static_cast<UINT>(::GetDlgCtrlID(m_hWnd)),
                     static_cast<int>(MAKELONG(TBN_DROPDOWN, WM_NOTIFY)), &notify, nullptr);
    return TRUE;
}

BOOL COXCoolToolBar::OnToolbarChange(NMHDR* /*pNotify*/, LRESULT* /*pResult*/)
{
    // Customizing can bring in buttons without a label, so the last text type is applied to the
    // whole id range again.
    SetButtonTextFromID(0, 0xFFFF, m_nTextType);
    return FALSE;
}

// ---- Command UI -------------------------------------------------------------------

void COXCoolToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    COXCoolToolBarCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(DefWindowProc(TB_BUTTONCOUNT, 0, 0));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        TBBUTTON button = {};
        if (!DefWindowProc(TB_GETBUTTON, state.m_nIndex, reinterpret_cast<LPARAM>(&button)))
            continue;
        // A separator has no command of its own, but it may carry a hosted window, which is
        // updated in its place.
        if ((button.fsStyle & TBSTYLE_SEP) != 0) {
            UpdateHostedWindow(static_cast<int>(state.m_nIndex), pTarget, bDisableIfNoHndler);
            continue;
        }
        state.m_nID = static_cast<UINT>(button.idCommand);
        // The bar's own handlers come first, then the frame's route.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// A hosted window takes part in the updates with its control id: the window
// itself is enabled or disabled.
void COXCoolToolBar::UpdateHostedWindow(int nIndex, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CWnd* pWnd = GetCustomButtonWindow(nIndex);
    if (pWnd == nullptr)
        return;
    CCmdUI state;
    state.m_pOther = pWnd;
    state.m_nID = static_cast<UINT>(::GetDlgCtrlID(pWnd->m_hWnd));
    state.m_nIndex = static_cast<UINT>(nIndex);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.DoUpdate(pTarget, bDisableIfNoHndler);
}

// ---- Mouse ---------------------------------------------------------------------------

void COXCoolToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsCustomizing()) {
        const int nIndex = HitTestCustomize(point);
        SetCustomizeSelection(nIndex);
        Default();
        // The control pressed the button; in customize mode it stays up.
        TBBUTTON button = {};
        if (nIndex >= 0 && !IsCustomButton(nIndex) && GetButton(nIndex, &button)) {
            // The state is addressed by command id and is -1 for an unknown one, which must not be
            // written back as flags. Just the pressed bit is removed; the rest is kept.
            const auto nState = static_cast<UINT>(DefWindowProc(TB_GETSTATE, button.idCommand, 0));
            if (nState != static_cast<UINT>(-1))
                DefWindowProc(TB_SETSTATE, button.idCommand,
                              MAKELPARAM(nState & ~TBSTATE_PRESSED, 0));
        }
        return;
    }
    // TB_HITTEST is negative off the buttons and on separators, so with m_bClicksOffButtons off
    // such a click is dropped before any drag can begin.
    if (!m_bClicksOffButtons && DefWindowProc(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)) < 0)
        return;
    CWnd* pMainWnd = AfxGetMainWnd();
    // The main window chooses the kind of drag: zero leaves the click to the framework's docking,
    // and another answer turns on the bar's own move below.
    const LRESULT lTabDocking =
        pMainWnd != nullptr ? pMainWnd->SendMessage(WM_OXQUERYTABDOCKING, 0, 0) : 0;
    if (lTabDocking == 0) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    // The move starts on a docked bar away from its tools; a press on a button falls through to
    // the control. The capture keeps mouse messages coming once the cursor has left the bar.
    if (m_pDockBar != nullptr && OnToolHitTest(point, nullptr) == -1) {
        SetDragOffset(point.x, point.y);
        m_bMoving = TRUE;
        SetCapture();
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
        return;
    }
    Default();
}

void COXCoolToolBar::EndMove()
{
    m_bMoving = FALSE;
    // The capture is released only if this window holds it, so that another window's capture is
    // not taken away.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void COXCoolToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsCustomizing())
        return;
    if (!m_bMoving) {
        Default();
        return;
    }
    // GetKeyState is negative while the button is down. A release that never reached the bar is
    // noticed here and ends the move.
    if (::GetKeyState(VK_LBUTTON) >= 0) {
        EndMove();
        return;
    }
    ClientToScreen(&point);
    MoveBarTo(point, nFlags);
}

void COXCoolToolBar::MoveBarTo(CPoint ptScreen, UINT nFlags)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == nullptr || !pMainWnd->IsFrameWnd()) {
        EndMove();
        return;
    }
    MSG msg;
    for (int i = 0;
         i < kMaxPaintMessages && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE);
         ++i) {
        // WM_QUIT gets past the message filter, so GetMessage can return zero here although
        // WM_PAINT alone was asked for.
        if (!::GetMessageA(&msg, nullptr, WM_PAINT, WM_PAINT)) {
            // The quit request stays for the application's loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            EndMove();
            return;
        }
        ::DispatchMessageA(&msg);
    }
    // Holding Ctrl suppresses docking into a tab group, so the bar floats even over a valid
    // target.
    if (m_pDockContext != nullptr && (nFlags & MK_CONTROL) == 0) {
        if (COXSizeDockBar* pTarget =
                COXSizeDockBar::HitTestTabTarget(ptScreen.x, ptScreen.y, this)) {
            CRect rect;
            GetWindowRect(&rect);
            // The bar's present size is kept, with its corner placed at the cursor.
            rect.MoveToXY(ptScreen);
            pTarget->DockIntoTabGroup(this, &rect);
            // Docking reparents the bar; the move keeps the mouse.
            SetCapture();
            return;
        }
    }
    const CPoint ptFloat = m_pDockContext != nullptr ? ptScreen - m_ptDragOffset : ptScreen;
    // The move ends before the bar is floated, because floating gives it a new parent. Unlike
    // docking into a tab group, which carries on with the drag, this path floats the bar once.
    EndMove();
    static_cast<CFrameWnd*>(pMainWnd)->FloatControlBar(this, ptFloat, CBRS_ALIGN_TOP);
}

void COXCoolToolBar::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (IsCustomizing())
        return;
    if (m_bMoving) {
        EndMove();
        return;
    }
    Default();
    // The click may have run a command that destroyed the window, hence the test. Updating now
    // shows the new button states without waiting for idle time, and also works off any pending
    // relayout.
    if (::IsWindow(m_hWnd))
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
}

// A move of the bar ends without its release (a modal dialog or a wait took
// the mouse): the bar stays where it is.
void COXCoolToolBar::OnCancelMode()
{
    if (m_bMoving)
        EndMove();
    Default();
}

void COXCoolToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsCustomizing())
        return;
    if (!m_bClicksOffButtons && DefWindowProc(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)) < 0)
        return;
    CControlBar::OnLButtonDblClk(nFlags, point);
}

// ---- Position and settings ---------------------------------------------------------

void COXCoolToolBar::OnWindowPosChanged(WINDOWPOS* /*lpwndpos*/)
{
    if (m_pDockContext != nullptr)
        m_pDockContext->m_bDragging = FALSE;
    Default();
    const int nFloating = (m_dwStyle & CBRS_FLOATING) != 0 ? 1 : 0;
    // The dock side is compared only when the floating state is unchanged. A side that changes
    // together with that state is therefore reported by a later position change.
    if (nFloating != m_nLastFloating) {
        m_nLastFloating = nFloating;
        OnPositionChanged(nFloating);
    } else {
        const DWORD dwDockSide = m_dwStyle & CBRS_ALIGN_ANY;
        if (dwDockSide != m_dwLastDockSide) {
            m_dwLastDockSide = dwDockSide;
            OnSizeChanged(dwDockSide);
        }
    }
    // Every position change asks at least for the hosted windows to be placed again. The 1 passed
    // with WM_NCPAINT stands for the whole window as the region to draw.
    m_dwPendingRelayout |= 2;
    SendMessage(WM_NCPAINT, 1, 0);
}

void COXCoolToolBar::OnSettingChange(UINT /*uFlags*/, LPCTSTR /*lpszSection*/)
{
    // The arrow width is measured before the recalculation, so that the hosted windows are not
    // laid out while the field still holds the old system metrics.
    GetDropDownArrowWidth();
    RecalcCustomButtons(TRUE, TRUE);
    Default();
}
