// COXDockBarTabCtrl: the tab strip at the bottom of a sizable dock bar that
// switches between bars sharing one place. Each tab's item data is its bar.
#pragma once

#include "framework/Framework.h"

class COXSizeDockBar;

class COXDockBarTabCtrl : public CTabCtrl
{
public:
    explicit COXDockBarTabCtrl(COXSizeDockBar* pDockBar) : m_pDockBar(pDockBar) {}

    // The tab whose item data is pBar, -1 when none.
    int IndexOfBar(CControlBar* pBar) const;

    COXSizeDockBar* m_pDockBar;
};
