/*
 * Draws a one-pixel window frame in the skin's border colour and grows rectangles by the same
 * pixel.
 */
#include "toolkit/skins/OXFrameSkinXP.h"

#include "toolkit/skins/OXSkinXP.h"

COXFrameSkinXP::COXFrameSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}

void COXFrameSkinXP::DrawFrame(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    CWindowDC dc(pWnd);
    PaintFrame(&dc, pWnd);
}

void COXFrameSkinXP::PaintFrame(CDC* pDC, CWnd* pWnd)
{
    CRect rectWindow;
    pWnd->GetWindowRect(&rectWindow);
    // A window context has its origin at the window's corner, so the screen position is removed.
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    CBrush brush(m_pSkin->GetFrameBorderColor());
    pDC->FrameRect(&rectWindow, &brush);
}

LPRECT COXFrameSkinXP::InflateFrameRect(LPRECT lpRect, CWnd* /*pWnd*/)
{
    if (lpRect != nullptr)
        ::InflateRect(lpRect, 1, 1);
    return lpRect;
}
