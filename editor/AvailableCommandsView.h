// CAvailableCommandsView: the view form of the Available Commands list,
// created below the task tree in a row that is hidden at once and never
// filled; it draws and measures its rows as the bar does.
#pragma once

#include "framework/Framework.h"

class CAvailableCommandsView : public CListView
{
    DECLARE_DYNCREATE(CAvailableCommandsView)
public:
    CAvailableCommandsView() = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDraw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasure);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    void OnDoubleClick(NMHDR* pNotify, LRESULT* pResult);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
