// CListView: a view that is a list control ("SysListView32").
#pragma once

#include "framework/controls/CtrlView.h"
#include "framework/controls/ListCtrl.h"

class CListView : public CCtrlView
{
    DECLARE_DYNCREATE(CListView)
public:
    CListView();

    // The view's own window seen as its control: the control class adds no
    // data, so its members work on the view's handle.
    CListCtrl& GetListCtrl() const
    {
        return *reinterpret_cast<CListCtrl*>(const_cast<CListView*>(this));
    }

    // Owner-drawn list views get their reflected WM_DRAWITEM here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
