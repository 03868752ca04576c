/*
 * Paints a status bar completely while handling WM_PAINT, in layers whose order matters:
 * background and pane contents, pane frames, size grip, then pane bitmaps. Each layer measures the
 * bar afresh, so the steps share no state but the skin pointer, which supplies the disabled text
 * colour. The bar's fill, a pane's frame and the grip's pattern go through virtual methods, so a
 * derived part can change the look while the order and the geometry stay here.
 */
#include "toolkit/skins/OXStatusbarSkinXP.h"

#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXSkinXP.h"

namespace {

// The framework's keyboard-lock pane ids and the keys whose toggle state
// they show.
struct IndicatorKey
{
    UINT nID;
    int nVirtualKey;
};
constexpr IndicatorKey kIndicatorKeys[] = {
    {0xE701, VK_CAPITAL}, // ID_INDICATOR_CAPS
    {0xE702, VK_NUMLOCK}, // ID_INDICATOR_NUM
    {0xE703, VK_SCROLL},  // ID_INDICATOR_SCRL
};
// The grip's ridges repeat every this many pixels.
constexpr int kGripRidgeStep = 4;

// The key shown by a pane id, 0 for other panes.
int IndicatorKeyOf(UINT nID)
{
    for (const IndicatorKey& key : kIndicatorKeys) {
        if (key.nID == nID)
            return key.nVirtualKey;
    }
    return 0;
}

// LineTo leaves out the end point. The old pen goes back before returning, because a caller's CPen
// must not be destroyed while still selected.
void DrawLine(CDC* pDC, HGDIOBJ hPen, int x1, int y1, int x2, int y2)
{
    HGDIOBJ hOldPen = pDC->SelectObject(hPen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(hOldPen);
}

// FALSE when the bar's frame exists and cannot be sized by a grip.
BOOL CanShowSizeGrip(CStatusBar* pBar)
{
    CFrameWnd* pFrame = pBar->GetParentFrame();
    // A bar without a frame window still gets its grip; only an existing frame can refuse it.
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return TRUE;
    const DWORD dwStyle = pFrame->GetStyle();
    return (dwStyle & WS_THICKFRAME) != 0 && (dwStyle & WS_MAXIMIZE) == 0;
}

} // namespace

COXStatusbarSkinXP::COXStatusbarSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}

void COXStatusbarSkinXP::OnPaint(CStatusBar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CPaintDC dc(pBar);
    UpdateAllPanes(pBar, FALSE, TRUE);
    FillBackground(&dc, pBar);
    DrawPaneBorders(&dc, pBar);
    DrawSizeGrip(&dc, pBar);
    DrawPaneBitmaps(&dc, pBar);
}

void COXStatusbarSkinXP::FillBackground(CDC* pDC, CStatusBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    FillBarBackground(pDC, rectClient);

    // Bit 0 of a key's entry is its toggle state, while the high bit says that the key is held
    // down. One snapshot serves all indicator panes.
    BYTE keyState[256] = {};
    ::GetKeyboardState(keyState);
    for (int i = 0; i < pBar->GetCount(); ++i) {
        const CRect rectPane = GetSkinPaneRect(pBar, i);
        if (const int nKey = IndicatorKeyOf(pBar->GetItemID(i))) {
            DrawIndicatorPane(pDC, rectPane, pBar, i, (keyState[nKey] & 1) != 0);
            continue;
        }
        // The pane goes to DrawPaneItem by its index in itemID, not by the command id tested
        // above.
        DRAWITEMSTRUCT dis = {};
        dis.itemID = static_cast<UINT>(i);
        dis.hwndItem = pBar->GetSafeHwnd();
        dis.hDC = pDC->GetSafeHdc();
        dis.rcItem = rectPane;
        DrawPaneItem(pBar, &dis);
    }
}

void COXStatusbarSkinXP::DrawIndicatorPane(CDC* pDC, const CRect& rectPane, CStatusBar* pBar,
                                           int nIndex, BOOL bOn)
{
    auto hFont = reinterpret_cast<HGDIOBJ>(pBar->SendMessage(WM_GETFONT));
    // WM_GETFONT returns null when the control uses the system font; the context's current font
    // then stays and needs no restoring.
    HGDIOBJ hOldFont = hFont != nullptr ? pDC->SelectObject(hFont) : nullptr;
    const COLORREF clrOldText =
        pDC->SetTextColor(bOn ? ::GetSysColor(COLOR_BTNTEXT) : m_pSkin->GetDisabledTextColor());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rectPane;
    pDC->DrawText(pBar->GetPaneText(nIndex), &rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
    if (hOldFont != nullptr)
        pDC->SelectObject(hOldFont);
}

void COXStatusbarSkinXP::DrawPaneBorders(CDC* pDC, CStatusBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < pBar->GetCount(); ++i)
        DrawPaneBorder(pDC, GetSkinPaneRect(pBar, i));
}

void COXStatusbarSkinXP::DrawSizeGrip(CDC* pDC, CStatusBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr ||
        !CanShowSizeGrip(pBar))
        return;
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    // A square as high as the bar, made even.
    const int nSize = rectClient.Height() & ~1;
    // A height of 23 gives a grip 22 wide and still 23 high; a height of 1 rounds down to 0 and
    // draws nothing.
    if (nSize <= 0)
        return;
    DrawGrip(pDC,
             CRect(rectClient.right - nSize, rectClient.top, rectClient.right, rectClient.bottom));
}

void COXStatusbarSkinXP::FillBarBackground(CDC* pDC, const CRect& rectClient)
{
    pDC->FillSolidRect(&rectClient, ::GetSysColor(COLOR_BTNFACE));
}

void COXStatusbarSkinXP::DrawPaneBorder(CDC* pDC, const CRect& rectPane)
{
    CBrush brush(GetLightFaceColor());
    pDC->FrameRect(&rectPane, &brush);
}

void COXStatusbarSkinXP::DrawGrip(CDC* pDC, const CRect& rectGrip)
{
    pDC->FillSolidRect(&rectGrip, ::GetSysColor(COLOR_BTNFACE));
    CPen penShadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    const int r = rectGrip.right;
    const int b = rectGrip.bottom;
    // r and b lie just outside the square, so the pass with k = 0 leaves no mark inside it. With k
    // = 4 the shadow runs from (r - 4, b) towards (r, b - 4), with the white line one pixel
    // further in beside it.
    for (int k = 0; k < rectGrip.Width(); k += kGripRidgeStep) {
        DrawLine(pDC, penShadow.GetSafeHandle(), r - k, b, r, b - k);
        DrawLine(pDC, ::GetStockObject(WHITE_PEN), r - k - 1, b, r, b - k - 1);
    }
}
