#include "toolkit/toolbars/MFCToolBar.h"

IMPLEMENT_DYNAMIC(CMFCToolBar, CToolBar)

namespace {

// Alignment bits other than the top that creation clears.
constexpr DWORD kAlignNotTop = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM;

} // namespace

BOOL CMFCToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                           UINT nID)
{
    // The control is made as a top bar; docking gives it its side.
    dwStyle = (dwStyle & ~kAlignNotTop) | CBRS_ALIGN_TOP;
    return CToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}

void CMFCToolBar::SetBarStyle(DWORD dwStyle)
{
    // Every bit is kept, CBRS_GRIPPER included; CBRS_TOOLTIPS switches the
    // bar's tool tips on and off.
    EnableToolTips((dwStyle & CBRS_TOOLTIPS) != 0);
    const DWORD dwOld = m_dwStyle;
    if (dwOld == dwStyle)
        return;
    m_dwStyle = dwStyle;
    OnBarStyleChange(dwOld, dwStyle);
}
