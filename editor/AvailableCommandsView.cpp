/*
 * A list view with the styles, columns, row height and row drawing of the docking bar's list,
 * obtained through the functions and constants that the bar's header shares.
 */
#include "editor/AvailableCommandsView.h"

#include "editor/AvailableCommandsBar.h"

IMPLEMENT_DYNCREATE(CAvailableCommandsView, CListView)

BEGIN_MESSAGE_MAP(CAvailableCommandsView, CListView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MEASUREITEM_REFLECT()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDoubleClick)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CAvailableCommandsView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= kAvailableCommandsListStyle;
    return CListView::PreCreateWindow(cs);
}

int CAvailableCommandsView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CListView::OnCreate(lpcs) == -1)
        return -1;
    // Columns can be inserted only once the base class has finished creating the list window.
    InsertAvailableCommandColumns(GetListCtrl());
    return 0;
}

void CAvailableCommandsView::OnSize(UINT nType, int cx, int cy)
{
    CListView::OnSize(nType, cx, cy);
    GetListCtrl().SetColumnWidth(0, cx);
}

// The request goes to the parent window, which reflects it back here.
void CAvailableCommandsView::MeasureItem(LPMEASUREITEMSTRUCT lpMeasure)
{
    lpMeasure->itemHeight = kAvailableCommandRowHeight;
}

void CAvailableCommandsView::DrawItem(LPDRAWITEMSTRUCT lpDraw)
{
    DrawAvailableCommandRow(GetListCtrl(), *lpDraw);
}

void CAvailableCommandsView::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = AvailableCommandsCustomDraw(pNotify);
}

void CAvailableCommandsView::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

// The view follows no mouse movement.
void CAvailableCommandsView::OnMouseMove(UINT, CPoint) {}

void CAvailableCommandsView::OnLButtonDown(UINT, CPoint)
{
    // Hands the current message to the window procedure with its original parameters, so the list
    // still selects the clicked row.
    Default();
}
