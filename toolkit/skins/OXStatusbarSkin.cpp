/*
 * Gives the status-bar parts shared helpers that work with both a skinned bar and a plain
 * framework bar. Each helper that depends on the kind of bar asks AsHost: a skinned bar does the
 * work itself, while a plain one gets the framework's layout, simple text drawing and no bitmaps.
 */
#include "toolkit/skins/OXStatusbarSkin.h"

namespace {

// The bar makes every pane this much wider than its text.
constexpr int kPaneExtraWidth = 6;
// A pane's text starts this far right of its left edge.
constexpr int kPaneTextIndent = 2;

COXStatusBarSkinHost* AsHost(CStatusBar* pBar)
{
    // This casts across to an interface unrelated to CStatusBar, which needs the run-time type; a
    // bar without the interface, or a null pointer, gives null.
    return dynamic_cast<COXStatusBarSkinHost*>(pBar);
}

} // namespace

void COXStatusbarSkin::UpdateAllPanes(CStatusBar* pBar, BOOL bUpdateRects, BOOL bUpdateText)
{
    if (COXStatusBarSkinHost* pHost = AsHost(pBar))
        pHost->UpdateAllPanes(bUpdateRects, bUpdateText);
    else
        pBar->UpdateAllPanes(bUpdateRects, bUpdateText);
}

void COXStatusbarSkin::DrawPaneItem(CStatusBar* pBar, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (COXStatusBarSkinHost* pHost = AsHost(pBar)) {
        pHost->DrawItem(lpDrawItemStruct);
        return;
    }
    const int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    const CString strText = pBar->GetPaneText(nIndex);
    const CRect rect(lpDrawItemStruct->rcItem);
    HDC hDC = lpDrawItemStruct->hDC;
    auto hFont = reinterpret_cast<HGDIOBJ>(pBar->SendMessage(WM_GETFONT));
    // A null font means the control uses the system font; the device context then keeps its
    // present font and there is none to restore.
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF clrOldText = ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNTEXT));
    // The measured height centres the text: in a pane 20 high, text 14 high starts 3 below the
    // top.
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, strText, strText.GetLength(), &size);
    ::TextOutA(hDC, rect.left + kPaneTextIndent, rect.top + (rect.Height() - size.cy) / 2, strText,
               strText.GetLength());
    ::SetTextColor(hDC, clrOldText);
    ::SetBkMode(hDC, nOldMode);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
}

void COXStatusbarSkin::DrawPaneBitmaps(CDC* pDC, CStatusBar* pBar)
{
    COXStatusBarSkinHost* pHost = AsHost(pBar);
    if (pHost == nullptr)
        return;
    for (int i = 0; i < pBar->GetCount(); ++i) {
        const UINT nStyle = pBar->GetPaneStyle(i);
        if ((nStyle & SBPS_DISABLED) == 0 && pHost->HasPaneBitmap(i))
            pHost->DrawPaneBitmap(pDC, i, nStyle);
    }
}

CRect COXStatusbarSkin::GetSkinPaneRect(CStatusBar* pBar, int nIndex)
{
    CRect rect;
    pBar->GetItemRect(nIndex, &rect);
    // The last pane's reported right edge is replaced: with left 200 and width 100 it becomes 306.
    if (nIndex == pBar->GetCount() - 1) {
        UINT nID = 0;
        UINT nStyle = 0;
        int cxWidth = 0;
        pBar->GetPaneInfo(nIndex, nID, nStyle, cxWidth);
        rect.right = rect.left + cxWidth + kPaneExtraWidth;
    }
    return rect;
}
