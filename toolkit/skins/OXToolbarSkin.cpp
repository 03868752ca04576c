/*
 * Supplies the queries that the drawing parts share when they paint a toolbar. GetHost looks for
 * the bar's COXToolbarSkinHost with dynamic_cast, and the helpers built on it fall back to a plain
 * toolbar's answer when there is none. NotifyCustomDraw sends a WM_NOTIFY to the frame that
 * GetNotifyFrame picks, and the frame's reply decides whether the part goes on painting. The
 * helpers keep no state between calls; what they answer is read from the bar passed in.
 */
#include "toolkit/skins/OXToolbarSkin.h"

#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSkin.h"

int COXToolbarSkinHost::GetDropDownArrowWidth()
{
    return OXMeasureDropDownArrowWidth();
}

void COXToolbarSkinHost::GetMDIButtonRects(CRect& rectClose, CRect& rectRestore,
                                           CRect& rectMinimize) const
{
    rectClose.SetRectEmpty();
    rectRestore.SetRectEmpty();
    rectMinimize.SetRectEmpty();
}

COXToolbarSkinHost* COXToolbarSkin::GetHost(CToolBar* pBar)
{
    return dynamic_cast<COXToolbarSkinHost*>(pBar);
}

BOOL COXToolbarSkin::IsHorizontal(const CToolBar* pBar)
{
    return (pBar->GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
}

BOOL COXToolbarSkin::IsFloating(const CToolBar* pBar)
{
    return (pBar->GetBarStyle() & CBRS_FLOATING) != 0;
}

BOOL COXToolbarSkin::IsMenuBar(const CToolBar* pBar)
{
    return OXIsKindOfClassNamed(pBar, "COXMenuBar");
}

COLORREF COXToolbarSkin::GetButtonColor(CToolBar* pBar, OXToolbarColor nColor)
{
    const COXToolbarSkinHost* pHost = GetHost(pBar);
    return pHost != nullptr ? pHost->GetButtonColor(nColor) : CLR_DEFAULT;
}

int COXToolbarSkin::GetCustomizeSelection(CToolBar* pBar)
{
    const COXToolbarSkinHost* pHost = GetHost(pBar);
    return pHost != nullptr ? pHost->GetCustomizeSelection() : -1;
}

BOOL COXToolbarSkin::IsCustomButton(CToolBar* pBar, int nIndex)
{
    const COXToolbarSkinHost* pHost = GetHost(pBar);
    return pHost != nullptr && pHost->IsCustomButton(nIndex);
}

BOOL COXToolbarSkin::IsDropDownArrow(CToolBar* pBar)
{
    // A bar without a host is asked for its extended style instead, so a plain toolbar that draws
    // drop-down arrows is still recognised.
    if (const COXToolbarSkinHost* pHost = GetHost(pBar))
        return pHost->IsDropDownArrow();
    const DWORD dwExStyle =
        static_cast<DWORD>(::SendMessageA(pBar->GetSafeHwnd(), TB_GETEXTENDEDSTYLE, 0, 0));
    return (dwExStyle & TBSTYLE_EX_DRAWDDARROWS) != 0;
}

int COXToolbarSkin::GetDropDownArrowWidth(CToolBar* pBar)
{
    if (COXToolbarSkinHost* pHost = GetHost(pBar))
        return pHost->GetDropDownArrowWidth();
    return OXMeasureDropDownArrowWidth();
}

CString COXToolbarSkin::GetButtonText(CToolBar* pBar, int nIndex)
{
    CString strText;
    const COXToolbarSkinHost* pHost = GetHost(pBar);
    if (pHost != nullptr && pHost->GetSkinButtonText(nIndex, strText))
        return strText;
    return pBar->GetButtonText(nIndex);
}

CWnd* COXToolbarSkin::GetNotifyFrame(CToolBar* pBar)
{
    // A floating bar whose m_pDockSite is not set falls through to its parent frame.
    if (IsFloating(pBar) && pBar->m_pDockSite != nullptr)
        return pBar->m_pDockSite;
    return pBar->GetParentFrame();
}

BOOL COXToolbarSkin::NotifyCustomDraw(const NMCUSTOMDRAW& draw, LRESULT* pResult, CToolBar* pBar)
{
    CWnd* pFrame = GetNotifyFrame(pBar);
    // With no frame window to ask, the part paints.
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return TRUE;
    NMOXSKINCUSTOMDRAW notify = {};
    notify.hdr.hwndFrom = draw.hdr.hwndFrom;
    notify.hdr.idFrom = draw.hdr.idFrom;
    notify.hdr.code = OXTBN_SKINCUSTOMDRAW;
    notify.lResult = 0;
    // bProceed starts as TRUE, so a frame that ignores the notification leaves the painting to the
    // part; *pResult is written only when the frame has cleared it.
    notify.bProceed = TRUE;
    ::SendMessageA(pFrame->GetSafeHwnd(), WM_NOTIFY, draw.hdr.idFrom,
                   reinterpret_cast<LPARAM>(&notify));
    if (notify.bProceed)
        return TRUE;
    *pResult = notify.lResult;
    return FALSE;
}

BOOL COXToolbarSkin::GetButton(CToolBar* pBar, int nIndex, TBBUTTON& button)
{
    // Cleared first, so the caller has no uninitialised fields to read when the message fails.
    button = TBBUTTON{};
    return ::SendMessageA(pBar->GetSafeHwnd(), TB_GETBUTTON, static_cast<WPARAM>(nIndex),
                          reinterpret_cast<LPARAM>(&button)) != 0;
}
