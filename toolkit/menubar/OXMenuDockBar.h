// COXMenuDockBar: the sizable dock bar that the menu-bar frame puts on each
// side. It gives every docked menu bar a row of its own that spans the whole
// side, however the other bars were docked around it.
#pragma once

#include "toolkit/docking/OXSizeDockBar.h"

class COXMenuDockBar : public COXSizeDockBar
{
    DECLARE_DYNAMIC(COXMenuDockBar)
public:
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Moves a docked bar into a first row of its own.
    void MoveToFirstRow(CControlBar* pBar);

private:
    // Row ends around each visible whole-row menu bar; returns those bars.
    std::vector<class COXMenuBar*> IsolateMenuBars();
};
