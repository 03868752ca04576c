#include "toolkit/skins/OXTabSkinXP.h"

#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXSkinXP.h"

#include <cstddef>
#include <cstring>

namespace {

// The lighter face of tabs that are not selected and of the band.
constexpr float kLightFaceScale = 1.2f;
// The band ends this far from the page, and the page edge line lies there.
constexpr int kBandGap = 3;
// How far from the page a tab of the row next to it may lie.
constexpr int kNearRowDistance = 3;
// The separator leaves this much of the tab's height free at each end.
constexpr int kSeparatorInset = 3;
// A tab is shown only when its right edge lies further than this from the
// client's left edge.
constexpr int kMinVisibleRight = 3;
// The text lies this far below the tab's top, the image 1 pixel higher.
constexpr int kTabContentTop = 3;
constexpr int kImageGap = 3;
constexpr int kFocusInset = 2;
// A page side closer than this to the client edge carries no tabs.
constexpr int kTablessSide = 8;
// The tab text buffer, in characters with the terminating zero.
constexpr int kTabTextBuffer = 255;
// Large enough for any class name, so that no longer name is cut down to
// the one looked for.
constexpr int kClassNameBuffer = 64;
constexpr char kSpinClassName[] = "msctls_updown32";
// The arrow buttons leave 2 pixels free at the sides and at the page side.
constexpr int kSpinMargin = 2;
// The arrow polygon: 5 pixels wide and 9 high around its centre point.
constexpr int kArrowWidth = 4;
constexpr int kArrowHeight = 8;
// The size of the non-client metrics without the padded border width, as
// the menu font has always been read.
constexpr UINT kNonClientMetricsSize =
    offsetof(NONCLIENTMETRICSA, lfMessageFont) + sizeof(LOGFONTA);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

COLORREF LightFace()
{
    return ScaleColor(Sys(COLOR_BTNFACE), kLightFaceScale, kLightFaceScale, kLightFaceScale);
}

// The menu font of the system's non-client metrics, else the default GUI font.
LOGFONTA GetMenuFont()
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = kNonClientMetricsSize;
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0))
        return metrics.lfMenuFont;
    LOGFONTA font = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    return font;
}

// A line in a pen, the context's own pen restored afterwards.
void DrawLine(CDC* pDC, HGDIOBJ hPen, int x1, int y1, int x2, int y2)
{
    HGDIOBJ hOldPen = pDC->SelectObject(hPen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(hOldPen);
}

// A line from the current position on to a point, in a pen.
void LineOnTo(CDC* pDC, HGDIOBJ hPen, int x, int y)
{
    HGDIOBJ hOldPen = pDC->SelectObject(hPen);
    pDC->LineTo(x, y);
    pDC->SelectObject(hOldPen);
}

HGDIOBJ Stock(int nIndex)
{
    return ::GetStockObject(nIndex);
}

COXSkinnedTabHost* AsSkinnedTab(CWnd* pWnd)
{
    return dynamic_cast<COXSkinnedTabHost*>(pWnd);
}

// The skinned tab control's spin member when it has a window.
CWnd* GetAttachedSpin(CWnd* pTabCtrl)
{
    COXSkinnedTabHost* pHost = AsSkinnedTab(pTabCtrl);
    CWnd* pSpin = pHost != nullptr ? pHost->GetSkinnedSpin() : nullptr;
    return pSpin != nullptr && pSpin->GetSafeHwnd() != nullptr ? pSpin : nullptr;
}

BOOL HasVisibleStyle(CWnd* pWnd)
{
    return (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

BOOL IsNextTabPressed(UINT nIndex, CWnd* pTabCtrl)
{
    const int nNext = static_cast<int>(nIndex) + 1;
    if (nNext >= static_cast<int>(pTabCtrl->SendMessage(TCM_GETITEMCOUNT)))
        return FALSE;
    TCITEMA item = {};
    item.mask = TCIF_STATE;
    item.dwStateMask = TCIS_BUTTONPRESSED;
    if (!pTabCtrl->SendMessage(TCM_GETITEMA, static_cast<WPARAM>(nNext),
                               reinterpret_cast<LPARAM>(&item)))
        return FALSE;
    return (item.dwState & TCIS_BUTTONPRESSED) != 0;
}

// The spin control's position (low word, as the control reports it) and the
// upper end of its range.
struct SpinState
{
    int nPos;
    int nUpper;
};

SpinState GetSpinState(CWnd* pSpinCtrl)
{
    int nLower = 0;
    int nUpper = 0;
    pSpinCtrl->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower),
                           reinterpret_cast<LPARAM>(&nUpper));
    const auto pos = static_cast<short>(LOWORD(pSpinCtrl->SendMessage(UDM_GETPOS)));
    return SpinState{pos, nUpper};
}

// White on the tab's outer left and far edges, black on its right (and,
// below the page, along its bottom), so that it stands out of the strip.
void DrawSelectedTabEdges(CDC* pDC, const CRect& r, BOOL bBottom)
{
    HGDIOBJ hWhite = Stock(WHITE_PEN);
    HGDIOBJ hBlack = Stock(BLACK_PEN);
    if (bBottom) {
        pDC->MoveTo(r.left, r.top);
        LineOnTo(pDC, hWhite, r.left, r.bottom - 1);
        LineOnTo(pDC, hBlack, r.right, r.bottom - 1);
        DrawLine(pDC, hBlack, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    } else {
        pDC->MoveTo(r.left, r.bottom - 1);
        LineOnTo(pDC, hWhite, r.left, r.top);
        LineOnTo(pDC, hWhite, r.right, r.top);
        DrawLine(pDC, hBlack, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1);
    }
}

// A raised frame inside the button while the left mouse button is up,
// sunken while it is down.
void DrawSpinArrowFrame(CDC* pDC, const CRect& rectButton)
{
    CRect rect = rectButton;
    rect.DeflateRect(1, 1);
    const BOOL bDown = ::GetKeyState(VK_LBUTTON) < 0;
    HGDIOBJ hFirst = Stock(bDown ? BLACK_PEN : WHITE_PEN);
    HGDIOBJ hSecond = Stock(bDown ? WHITE_PEN : BLACK_PEN);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    LineOnTo(pDC, hFirst, rect.left, rect.top);
    LineOnTo(pDC, hFirst, rect.right - 1, rect.top);
    LineOnTo(pDC, hSecond, rect.right - 1, rect.bottom - 1);
    LineOnTo(pDC, hSecond, rect.left, rect.bottom - 1);
}

} // namespace

COXTabSkinXP::COXTabSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin)
{
    m_penShadow.CreatePen(PS_SOLID, 1, Sys(COLOR_BTNSHADOW));
    const LOGFONTA menuFont = GetMenuFont();
    m_fontTab.CreateFontIndirect(&menuFont);
    const COLORREF clrArrow = m_pSkin->GetInactiveTabTextColor();
    m_brushArrow.CreateSolidBrush(clrArrow);
    m_penArrow.CreatePen(PS_SOLID, 1, clrArrow);
}

// ---- The tab control ---------------------------------------------------------

void COXTabSkinXP::DrawTabControl(CWnd* pTabCtrl)
{
    if (pTabCtrl == nullptr || pTabCtrl->GetSafeHwnd() == nullptr)
        return;
    CPaintDC dc(pTabCtrl);
    if (!PaintTabControl(&dc, pTabCtrl))
        return;
    // The arrows lie over the strip just copied: they repaint themselves.
    CWnd* pSpin = GetAttachedSpin(pTabCtrl);
    if (pSpin != nullptr && HasVisibleStyle(pSpin))
        pSpin->Invalidate(TRUE);
}

BOOL COXTabSkinXP::PaintTabControl(CDC* pTargetDC, CWnd* pTabCtrl)
{
    CRect rectClient;
    pTabCtrl->GetClientRect(&rectClient);
    AttachSpin(pTabCtrl);
    if (rectClient.IsRectEmpty())
        return FALSE;
    COXOffscreenBitmap composition(pTargetDC, rectClient.Width(), rectClient.Height());
    COXOffscreenBitmap item(pTargetDC, rectClient.Width(), rectClient.Height());

    FillTabBackground(composition.GetDC(), rectClient, pTabCtrl);
    DrawPageFrame(composition.GetDC(), pTabCtrl);
    DrawBandAndEdge(composition.GetDC(), pTabCtrl, CPoint(0, 0));

    const int nCount = static_cast<int>(pTabCtrl->SendMessage(TCM_GETITEMCOUNT));
    if (nCount <= 0) {
        // Nothing to compose, but the strip must not keep whatever the
        // screen held there before: it shows its background.
        FillTabBackground(pTargetDC, rectClient, pTabCtrl);
        return FALSE;
    }
    const int nSelected = static_cast<int>(pTabCtrl->SendMessage(TCM_GETCURSEL));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_TAB;
    dis.CtlID = static_cast<UINT>(pTabCtrl->GetDlgCtrlID());
    dis.hwndItem = pTabCtrl->GetSafeHwnd();
    dis.hDC = item.GetDC()->GetSafeHdc();
    dis.itemAction = ODA_DRAWENTIRE;
    // The selected tab comes last, so that its edges lie over its neighbours'.
    for (int i = 0; i < nCount; ++i) {
        if (i != nSelected)
            ComposeTab(dis, i, 0, pTabCtrl, composition.GetDC(), item.GetDC());
    }
    if (nSelected >= 0 && nSelected < nCount)
        ComposeTab(dis, nSelected, ODS_SELECTED, pTabCtrl, composition.GetDC(), item.GetDC());

    pTargetDC->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), composition.GetDC(), 0, 0,
                      SRCCOPY);
    return TRUE;
}

void COXTabSkinXP::ComposeTab(DRAWITEMSTRUCT& dis, int nIndex, UINT nState, CWnd* pTabCtrl,
                              CDC* pCompositionDC, CDC* pItemDC)
{
    dis.itemID = static_cast<UINT>(nIndex);
    dis.itemState = nState;
    ::SetRectEmpty(&dis.rcItem);
    if (!pTabCtrl->SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nIndex),
                               reinterpret_cast<LPARAM>(&dis.rcItem)))
        return;
    DrawTabItem(&dis, pTabCtrl);
    DrawTabBorder(&dis, pTabCtrl);
    CRect rect(dis.rcItem);
    if (IsTabVisible(nIndex, rect, pTabCtrl))
        pCompositionDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), pItemDC, rect.left,
                               rect.top, SRCCOPY);
}

void COXTabSkinXP::DrawPageFrame(CDC* pDC, CWnd* pTabCtrl)
{
    CRect rectFrame = GetPageRect(pTabCtrl);
    rectFrame.bottom -= 1;
    COXSkinnedTabHost* pHost = AsSkinnedTab(pTabCtrl);
    CRect rectContainerPage;
    if (pHost != nullptr && pHost->GetContainerPageRect(rectContainerPage)) {
        rectFrame = rectContainerPage;
        rectFrame.InflateRect(1, 1);
    }
    CBrush brush(Sys(COLOR_BTNSHADOW));
    pDC->FrameRect(&rectFrame, &brush);
}

void COXTabSkinXP::DrawBandAndEdge(CDC* pDC, CWnd* pTabCtrl, CPoint ptOffset)
{
    CRect rectBand;
    BOOL bBottom = FALSE;
    if (!GetBandRect(pTabCtrl, rectBand, bBottom))
        return;
    rectBand.OffsetRect(ptOffset);
    FillTabBand(pDC, rectBand, bBottom);
    // The page edge: black just above a band below the page, white along the
    // bottom of a band above it.
    CRect rectClient;
    pTabCtrl->GetClientRect(&rectClient);
    rectClient.OffsetRect(ptOffset);
    const int y = bBottom ? rectBand.top - 1 : rectBand.bottom;
    DrawLine(pDC, Stock(bBottom ? BLACK_PEN : WHITE_PEN), rectClient.left, y, rectClient.right, y);
}

CRect COXTabSkinXP::GetPageRect(CWnd* pTabCtrl)
{
    CRect rect;
    pTabCtrl->GetClientRect(&rect);
    pTabCtrl->SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

BOOL COXTabSkinXP::HasTabsAtBottom(CWnd* pTabCtrl)
{
    return pTabCtrl != nullptr && (pTabCtrl->GetStyle() & TCS_BOTTOM) != 0;
}

BOOL COXTabSkinXP::GetBandRect(CWnd* pTabCtrl, CRect& rectBand, BOOL& bBottom)
{
    if (pTabCtrl->SendMessage(TCM_GETROWCOUNT) > 1)
        return FALSE;
    CRect rectClient;
    pTabCtrl->GetClientRect(&rectClient);
    const CRect rectPage = GetPageRect(pTabCtrl);
    bBottom = HasTabsAtBottom(pTabCtrl);
    if (bBottom)
        rectBand.SetRect(rectClient.left, rectPage.bottom + kBandGap, rectClient.right,
                         rectClient.bottom);
    else
        rectBand.SetRect(rectClient.left, rectClient.top, rectClient.right,
                         rectPage.top - kBandGap);
    return TRUE;
}

void COXTabSkinXP::AttachSpin(CWnd* pTabCtrl)
{
    COXSkinnedTabHost* pHost = AsSkinnedTab(pTabCtrl);
    CWnd* pSpin = pHost != nullptr ? pHost->GetSkinnedSpin() : nullptr;
    if (pSpin == nullptr || pSpin->GetSafeHwnd() != nullptr)
        return;
    for (HWND hChild = ::GetWindow(pTabCtrl->GetSafeHwnd(), GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char szClass[kClassNameBuffer] = {};
        ::GetClassNameA(hChild, szClass, kClassNameBuffer);
        if (std::strcmp(szClass, kSpinClassName) == 0) {
            pSpin->SubclassWindow(hChild);
            return;
        }
    }
}

BOOL COXTabSkinXP::IsTabVisible(int /*nIndex*/, CRect& rectItem, CWnd* pTabCtrl)
{
    CWnd* pSpin = GetAttachedSpin(pTabCtrl);
    if (pSpin == nullptr || !HasVisibleStyle(pSpin))
        return TRUE;
    CRect rectClient;
    pTabCtrl->GetClientRect(&rectClient);
    CRect rectSpin;
    pSpin->GetClientRect(&rectSpin);
    const int nLimit = rectClient.Width() - rectSpin.Width();
    if (rectItem.left > nLimit || rectItem.right <= rectClient.left + kMinVisibleRight)
        return FALSE;
    if (rectItem.right > nLimit)
        rectItem.right = nLimit;
    return TRUE;
}

void COXTabSkinXP::FillTabBackground(CDC* pDC, const CRect& rect, CWnd* /*pTabCtrl*/)
{
    pDC->FillSolidRect(&rect, Sys(COLOR_BTNFACE));
}

void COXTabSkinXP::FillTabBand(CDC* pDC, const CRect& rectBand, BOOL /*bBottom*/)
{
    if (!rectBand.IsRectEmpty())
        pDC->FillSolidRect(&rectBand, LightFace());
}

// ---- One tab -------------------------------------------------------------------

void COXTabSkinXP::DrawTabItem(LPDRAWITEMSTRUCT lpDrawItemStruct, CWnd* pTabCtrl)
{
    if (lpDrawItemStruct == nullptr || pTabCtrl == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const COLORREF clrFill = bSelected ? Sys(COLOR_BTNFACE) : LightFace();
    pDC->FillSolidRect(&lpDrawItemStruct->rcItem, clrFill);
    // The text is drawn opaque on the fill.
    const COLORREF clrOldBk = pDC->SetBkColor(clrFill);
    const COLORREF clrOldText =
        pDC->SetTextColor(bSelected ? Sys(COLOR_BTNTEXT) : m_pSkin->GetInactiveTabTextColor());
    DrawTabContent(lpDrawItemStruct, pTabCtrl, OPAQUE);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
}

void COXTabSkinXP::DrawTabContent(LPDRAWITEMSTRUCT lpDrawItemStruct, CWnd* pTabCtrl, int nBkMode)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    char szText[kTabTextBuffer] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = szText;
    item.cchTextMax = kTabTextBuffer;
    item.iImage = -1;
    if (!pTabCtrl->SendMessage(TCM_GETITEMA, lpDrawItemStruct->itemID,
                               reinterpret_cast<LPARAM>(&item))) {
        szText[0] = '\0';
        item.iImage = -1;
    }
    szText[kTabTextBuffer - 1] = '\0';

    CRect rect(lpDrawItemStruct->rcItem);
    rect.top += kTabContentTop;
    auto hImages = reinterpret_cast<HIMAGELIST>(pTabCtrl->SendMessage(TCM_GETIMAGELIST));
    if (item.iImage >= 0 && hImages != nullptr) {
        ::ImageList_Draw(hImages, item.iImage, pDC->GetSafeHdc(), rect.left + kImageGap,
                         rect.top - 1, ILD_TRANSPARENT);
        int cx = 0;
        int cy = 0;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        rect.left += cx + kImageGap;
    }

    HGDIOBJ hOldFont = pDC->SelectObject(m_fontTab.GetSafeHandle());
    const int nOldMode = pDC->SetBkMode(nBkMode);
    // A tab names a show as its file is called: an "&" is no mnemonic.
    pDC->DrawText(szText, -1, &rect, DT_CENTER | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(hOldFont);

    rect.top = lpDrawItemStruct->rcItem.top;
    if ((lpDrawItemStruct->itemState & ODS_SELECTED) != 0 &&
        (pTabCtrl->GetStyle() & TCS_FOCUSNEVER) == 0) {
        rect.DeflateRect(kFocusInset, kFocusInset);
        pDC->DrawFocusRect(&rect);
    }
}

void COXTabSkinXP::DrawTabBorder(LPDRAWITEMSTRUCT lpDrawItemStruct, CWnd* pTabCtrl)
{
    if (lpDrawItemStruct == nullptr || pTabCtrl == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rect(lpDrawItemStruct->rcItem);
    if ((lpDrawItemStruct->itemState & ODS_SELECTED) != 0) {
        DrawSelectedTabEdges(pDC, rect, HasTabsAtBottom(pTabCtrl));
        return;
    }
    if (!IsNextTabPressed(lpDrawItemStruct->itemID, pTabCtrl))
        DrawTabSeparator(pDC, rect);
    DrawTabEdgeLine(pDC, rect, pTabCtrl);
}

void COXTabSkinXP::DrawTabEdgeLine(CDC* pDC, const CRect& rect, CWnd* pTabCtrl)
{
    // A tab of the row next to the page gets a white (above the page) or
    // black (below it) line on its page side; the others a shadow line.
    const CRect rectPage = GetPageRect(pTabCtrl);
    HGDIOBJ hShadow = m_penShadow.GetSafeHandle();
    HGDIOBJ hPen = hShadow;
    BOOL bTopEdge = FALSE;
    if (HasTabsAtBottom(pTabCtrl)) {
        const int d = rect.top - rectPage.bottom;
        bTopEdge = d >= 0;
        hPen = d >= 0 && d <= kNearRowDistance ? Stock(BLACK_PEN) : hShadow;
    } else {
        const int d = rectPage.top - rect.top;
        bTopEdge = d <= 0;
        hPen = d > 0 && d <= rect.Height() + kNearRowDistance ? Stock(WHITE_PEN) : hShadow;
    }
    const int y = bTopEdge ? rect.top : rect.bottom - 1;
    DrawLine(pDC, hPen, rect.left, y, rect.right, y);
}

void COXTabSkinXP::DrawTabSeparator(CDC* pDC, const CRect& rectItem)
{
    DrawLine(pDC, m_penShadow.GetSafeHandle(), rectItem.right - 1, rectItem.top + kSeparatorInset,
             rectItem.right - 1, rectItem.bottom - kSeparatorInset);
}

// ---- The spin control ----------------------------------------------------------

void COXTabSkinXP::DrawSpinButton(CWnd* pSpinCtrl)
{
    if (pSpinCtrl == nullptr || pSpinCtrl->GetSafeHwnd() == nullptr)
        return;
    CPaintDC dc(pSpinCtrl);
    PaintSpinButton(&dc, pSpinCtrl);
}

void COXTabSkinXP::PaintSpinButton(CDC* pTargetDC, CWnd* pSpinCtrl)
{
    CRect rectClient;
    pSpinCtrl->GetClientRect(&rectClient);
    if (rectClient.IsRectEmpty())
        return;
    COXOffscreenBitmap memory(pTargetDC, rectClient.Width(), rectClient.Height());
    FillSpinBackground(memory.GetDC(), rectClient, pSpinCtrl);

    CRect rectArea(rectClient.left + kSpinMargin, rectClient.top, rectClient.right - kSpinMargin,
                   rectClient.bottom);
    if (HasTabsAtBottom(CWnd::FromHandle(::GetParent(pSpinCtrl->GetSafeHwnd()))))
        rectArea.bottom -= kSpinMargin;
    else
        rectArea.top += kSpinMargin;
    const int h = rectArea.Width() / 2;
    if (h > 0 && !rectArea.IsRectEmpty())
        DrawSpinArrows(memory.GetDC(), rectClient, rectArea, h, pSpinCtrl);

    if (!rectArea.IsRectEmpty())
        pTargetDC->BitBlt(rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                          memory.GetDC(), rectArea.left, rectArea.top, SRCCOPY);
}

void COXTabSkinXP::DrawSpinArrows(CDC* pDC, const CRect& rectClient, const CRect& rectArea, int h,
                                  CWnd* pSpinCtrl)
{
    const int l = rectClient.left;
    const CRect rectLeft(rectArea.left, rectArea.top, l + 1 + h, rectArea.bottom);
    const CRect rectRight(l + h, rectArea.top, l + 2 * h - 1, rectArea.bottom);
    const SpinState state = GetSpinState(pSpinCtrl);
    const BOOL bLeftActive = state.nPos != 0;
    const BOOL bRightActive = state.nPos != state.nUpper;
    DrawArrow(pDC, rectLeft, TRUE, bLeftActive);
    DrawArrow(pDC, rectRight, FALSE, bRightActive);

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    pSpinCtrl->ScreenToClient(&ptCursor);
    if (rectRight.PtInRect(ptCursor) && bRightActive)
        DrawSpinArrowFrame(pDC, rectRight);
    else if (rectLeft.PtInRect(ptCursor) && bLeftActive)
        DrawSpinArrowFrame(pDC, rectLeft);
}

void COXTabSkinXP::DrawArrow(CDC* pDC, const CRect& rectButton, BOOL bLeft, BOOL bFilled)
{
    const int cx = rectButton.left + (rectButton.Width() - kArrowWidth) / 2;
    const int cy = rectButton.top + (rectButton.Height() - kArrowHeight) / 2;
    const int tip = bLeft ? cx : cx + kArrowWidth;
    const int base = bLeft ? cx + kArrowWidth : cx;
    const POINT points[] = {{tip, cy + 3}, {base, cy - 1}, {base, cy + 7}, {tip, cy + 3}};
    HGDIOBJ hOldPen = pDC->SelectObject(m_penArrow.GetSafeHandle());
    // An arrow that cannot move further keeps the white of an empty arrow.
    HGDIOBJ hOldBrush =
        pDC->SelectObject(bFilled ? m_brushArrow.GetSafeHandle() : Stock(WHITE_BRUSH));
    pDC->Polygon(points, 4);
    pDC->SelectObject(hOldBrush);
    pDC->SelectObject(hOldPen);
}

void COXTabSkinXP::FillSpinBackground(CDC* pDC, const CRect& rectClient, CWnd* /*pSpinCtrl*/)
{
    pDC->FillSolidRect(&rectClient, LightFace());
}

// ---- Borders and the page ------------------------------------------------------

void COXTabSkinXP::DrawWorkspaceNonClient(CDC* pDC, const CRect& rectWindow,
                                          COXTabWorkspace* /*pWorkspace*/)
{
    if (pDC == nullptr)
        return;
    const COLORREF clrBorder = m_pSkin->GetFrameBorderColor();
    pDC->Draw3dRect(&rectWindow, clrBorder, clrBorder);
}

void COXTabSkinXP::DrawMDIClientNonClient(CWnd* pTabHost)
{
    if (pTabHost == nullptr || pTabHost->GetSafeHwnd() == nullptr)
        return;
    pTabHost->Default();
    CWindowDC dc(pTabHost);
    CRect rectWindow;
    pTabHost->GetWindowRect(&rectWindow);
    CRect rectClient;
    pTabHost->GetClientRect(&rectClient);
    pTabHost->ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    dc.ExcludeClipRect(&rectClient);
    CBrush face(Sys(COLOR_BTNFACE));
    dc.FrameRect(&rectWindow, &face);
    rectWindow.DeflateRect(1, 1);
    CBrush darkShadow(Sys(COLOR_3DDKSHADOW));
    dc.FrameRect(&rectWindow, &darkShadow);
}

void COXTabSkinXP::AdjustPageRect(CRect& rectPage, int nMargin, CWnd* pTabCtrl)
{
    if (pTabCtrl == nullptr || pTabCtrl->GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    pTabCtrl->GetClientRect(&rectClient);
    if (rectClient.IsRectEmpty())
        return;
    const CRect rectTabPage = GetPageRect(pTabCtrl);
    if (rectTabPage.left - rectClient.left < kTablessSide)
        rectPage.left -= nMargin;
    if (rectTabPage.top - rectClient.top < kTablessSide)
        rectPage.top -= nMargin;
    if (rectClient.right - rectTabPage.right < kTablessSide)
        rectPage.right += nMargin;
    if (rectClient.bottom - rectTabPage.bottom < kTablessSide)
        rectPage.bottom += nMargin;
}
