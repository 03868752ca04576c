/*
 * Works out the geometry and state that the dock-bar skins share: which bars show a caption, where
 * its strip and buttons lie, and where its text and gripper go. The bar's host, found by
 * dynamic_cast, holds the results between calls. ReserveCaptionStrip cuts the strip out of the
 * client area, LayoutSmallCaption stores the caption and button rectangles in the host, and
 * GetCaptionGradient hands that caption rectangle on, which is empty until a layout is stored. The
 * position DrawStripText returns is the text end that GetStripGripper starts from.
 */
#include "toolkit/skins/OXDockbarSkin.h"

#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSplitterRect.h"

#include <algorithm>

namespace {

// A splitter is never drawn below this line, however tall the dock bar.
constexpr int kSplitterBottomLimit = 8000;
// The non-client border of a sizable bar on every side.
constexpr int kBarBorder = 5;
// The classic and XP caption strip and its square buttons.
constexpr int kSmallButton = 11;
constexpr int kGripperStartGap = 3;
constexpr int kMinGripperLength = 6;

// Lays the shown buttons one after the other from the strip's start (top of
// a strip down the left edge, right end of a strip along the top).
void TakeSquare(CRect& rectCaption, BOOL bHorizontalDock, int nGap, CRect& rectButton)
{
    // The square is cut off the caption, so the next button and later the text get what remains.
    // With nGap 2, a strip running down from y 5 gives a button from 5 to 16 and then starts at
    // 18.
    if (bHorizontalDock) {
        rectButton.SetRect(rectCaption.left, rectCaption.top, rectCaption.left + kSmallButton,
                           rectCaption.top + kSmallButton);
        rectCaption.top += kSmallButton + nGap;
    } else {
        rectButton.SetRect(rectCaption.right - kSmallButton, rectCaption.top, rectCaption.right,
                           rectCaption.top + kSmallButton);
        rectCaption.right -= kSmallButton + nGap;
    }
}

} // namespace

void COXDockbarSkinHost::SetCaptionLayout(const CRect& rectCaption, const CRect& rectClose,
                                          const CRect& rectExpand)
{
    m_rectCaption = rectCaption;
    m_rectCloseButton = rectClose;
    m_rectExpandButton = rectExpand;
}

void COXDockbarSkinHost::GetCaptionGradient(CRect& rectCaption, BOOL& bHorizontalDock) const
{
    rectCaption = m_rectCaption;
    // The host class does not derive from CControlBar, so this casts across to the bar's other
    // base; an object without it counts as not horizontally docked.
    const auto* pBar = dynamic_cast<const CControlBar*>(this);
    bHorizontalDock = pBar != nullptr && (pBar->GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
}

COXDockbarSkinHost* COXDockbarSkin::GetHost(CControlBar* pBar)
{
    return dynamic_cast<COXDockbarSkinHost*>(pBar);
}

DWORD COXDockbarSkin::GetSizeBarStyle(CControlBar* pBar)
{
    const COXDockbarSkinHost* pHost = GetHost(pBar);
    // A bar without a host reports the three hiding bits, so callers can test the style without a
    // check for NULL.
    return pHost != nullptr
               ? pHost->GetSizeBarStyle()
               : OX_SIZEBAR_NOCAPTION | OX_SIZEBAR_NOCLOSEBUTTON | OX_SIZEBAR_NOEXPANDBUTTON;
}

BOOL COXDockbarSkin::IsFloating(const CControlBar* pBar)
{
    return (pBar->GetBarStyle() & CBRS_FLOATING) != 0;
}

BOOL COXDockbarSkin::IsHorizontalDock(const CControlBar* pBar)
{
    return (pBar->GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
}

BOOL COXDockbarSkin::HasDockedCaption(CControlBar* pBar)
{
    return GetHost(pBar) != nullptr && !IsFloating(pBar) &&
           (GetSizeBarStyle(pBar) & OX_SIZEBAR_NOCAPTION) == 0;
}

CRect COXDockbarSkin::GetWindowRectAtOrigin(CWnd* pWnd)
{
    CRect rect(0, 0, 0, 0);
    if (pWnd->GetSafeHwnd() != nullptr)
        pWnd->GetWindowRect(&rect);
    // Window device contexts start at the window's corner, so a bar at (300, 200)-(500, 260) on
    // screen becomes (0, 0)-(200, 60).
    rect.OffsetRect(-rect.left, -rect.top);
    return rect;
}

CString COXDockbarSkin::GetCaptionText(CControlBar* pBar)
{
    CString strText;
    if ((GetSizeBarStyle(pBar) & OX_SIZEBAR_NOCAPTIONTEXT) == 0 && pBar->GetSafeHwnd() != nullptr)
        pBar->GetWindowText(strText);
    return strText;
}

BOOL COXDockbarSkin::HoldsSizableBar(CDockBar* pDockBar)
{
    const int nCount = static_cast<int>(pDockBar->m_arrBars.GetSize());
    for (int i = 0; i < nCount; ++i) {
        // The array can hold empty places, such as row ends, for which GetDockedControlBar gives
        // NULL; the cast in GetHost passes NULL through.
        if (GetHost(pDockBar->GetDockedControlBar(i)) != nullptr)
            return TRUE;
    }
    return FALSE;
}

CRect COXDockbarSkin::GetSplitterRect(const COXSplitterRect* pSplitter)
{
    CRect rect = pSplitter->m_rect;
    rect.bottom = std::min(rect.bottom, static_cast<LONG>(kSplitterBottomLimit));
    return rect;
}

void COXDockbarSkin::LayoutSmallCaption(CControlBar* pBar, int nGap)
{
    COXDockbarSkinHost* pHost = GetHost(pBar);
    if (pHost == nullptr)
        return;
    CRect rectCaption = GetWindowRectAtOrigin(pBar);
    rectCaption.DeflateRect(kBarBorder, kBarBorder);
    CRect rectClose(0, 0, 0, 0);
    CRect rectExpand(0, 0, 0, 0);
    if (HasDockedCaption(pBar)) {
        const BOOL bHorizontalDock = IsHorizontalDock(pBar);
        if (bHorizontalDock)
            rectCaption.right = rectCaption.left + kSmallButton;
        else
            rectCaption.bottom = rectCaption.top + kSmallButton;
        const DWORD dwStyle = GetSizeBarStyle(pBar);
        // The close button takes its place first. For a 200 x 60 bar docked at the top with nGap
        // 1, the strip is (5, 5)-(16, 55), the close button ends at y 16, the expand button runs
        // from 17 to 28, and the caption left over starts at 29.
        if ((dwStyle & OX_SIZEBAR_NOCLOSEBUTTON) == 0)
            TakeSquare(rectCaption, bHorizontalDock, nGap, rectClose);
        if ((dwStyle & OX_SIZEBAR_NOEXPANDBUTTON) == 0)
            TakeSquare(rectCaption, bHorizontalDock, nGap, rectExpand);
    }
    pHost->SetCaptionLayout(rectCaption, rectClose, rectExpand);
}

void COXDockbarSkin::ReserveCaptionStrip(CRect& rectWindow, CControlBar* pBar, int nStripWidth)
{
    rectWindow.DeflateRect(kBarBorder, kBarBorder);
    // A window smaller than its borders keeps an empty client area.
    rectWindow.right = std::max(rectWindow.right, rectWindow.left);
    rectWindow.bottom = std::max(rectWindow.bottom, rectWindow.top);
    COXDockbarSkinHost* pHost = GetHost(pBar);
    const BOOL bReserve = HasDockedCaption(pBar);
    if (bReserve) {
        // The strip is limited to what the borders left, so a narrow bar gets an empty client area
        // instead of an inverted one.
        if (IsHorizontalDock(pBar))
            rectWindow.left = std::min(rectWindow.left + nStripWidth, rectWindow.right);
        else
            rectWindow.top = std::min(rectWindow.top + nStripWidth, rectWindow.bottom);
    }
    if (pHost != nullptr)
        pHost->SetCaptionReserved(bReserve);
}

int COXDockbarSkin::DrawStripText(CDC* pDC, const CRect& rectCaption, CControlBar* pBar,
                                  CFont* pFont, COLORREF clrText, int nIndent, int nFarMargin)
{
    const BOOL bHorizontalDock = IsHorizontalDock(pBar);
    // Text in a horizontally docked bar reads upwards, so it starts near the bottom and its end
    // has the smaller y.
    const int nStart = bHorizontalDock ? rectCaption.bottom - nIndent : rectCaption.left + nIndent;
    const CString strText = GetCaptionText(pBar);
    if (strText.IsEmpty() || pFont == nullptr)
        return nStart;
    const int nLength = bHorizontalDock ? rectCaption.Height() : rectCaption.Width();
    const int nAcross = bHorizontalDock ? rectCaption.Width() : rectCaption.Height();
    const int nRoom = nLength - nIndent - nFarMargin;
    if (nRoom <= 0)
        return nStart;
    COXSavedDC saved(pDC);
    pDC->SelectObject(pFont);
    CRect rectText(0, 0, 0, 0);
    pDC->DrawText(strText, rectText, DT_CALCRECT | DT_SINGLELINE);
    const int nTextLength = std::min(rectText.Width(), nRoom);
    const int nTextThickness = std::min(rectText.Height(), nAcross);
    // Half pixels round up: text 8 thick in a strip 11 across starts at offset 2.
    const int nOffset = (nAcross - nTextThickness + 1) / 2;
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);
    if (bHorizontalDock) {
        CRect rectClip = rectCaption;
        pDC->IntersectClipRect(rectClip);
        OXDrawUpwardText(pDC, strText, pFont, rectCaption.left + nOffset, nStart, nTextLength);
        return nStart - nTextLength;
    }
    CRect rectDraw(nStart, rectCaption.top + nOffset, nStart + nTextLength,
                   rectCaption.top + nOffset + nTextThickness);
    pDC->DrawText(strText, rectDraw, DT_END_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM);
    return nStart + nTextLength;
}

CRect COXDockbarSkin::GetStripGripper(const CRect& rectCaption, BOOL bHorizontalDock, int nTextEnd,
                                      int nEndInset, int nThickness)
{
    if (bHorizontalDock) {
        // With the caption top at 29, an end inset of 2 and text ending at y 50, the gripper runs
        // from 31 to 47; text ending at 39 would leave 5 pixels, below the minimum, and no
        // gripper.
        const int nBottom = nTextEnd - kGripperStartGap;
        const int nTop = rectCaption.top + nEndInset;
        if (nBottom - nTop < kMinGripperLength)
            return CRect(0, 0, 0, 0);
        const int x = rectCaption.left + (rectCaption.Width() - nThickness + 1) / 2;
        return CRect(x, nTop, x + nThickness, nBottom);
    }
    const int nLeft = nTextEnd + kGripperStartGap;
    const int nRight = rectCaption.right - nEndInset;
    if (nRight - nLeft < kMinGripperLength)
        return CRect(0, 0, 0, 0);
    const int y = rectCaption.top + (rectCaption.Height() - nThickness + 1) / 2;
    return CRect(nLeft, y, nRight, y + nThickness);
}
