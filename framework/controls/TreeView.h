// CTreeView: a view that is a tree control ("SysTreeView32").
#pragma once

#include "framework/controls/CtrlView.h"
#include "framework/controls/TreeCtrl.h"

class CTreeView : public CCtrlView
{
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView();

    // The view's own window seen as its control: the control class adds no
    // data, so its members work on the view's handle.
    CTreeCtrl& GetTreeCtrl() const
    {
        return *reinterpret_cast<CTreeCtrl*>(const_cast<CTreeView*>(this));
    }
};
