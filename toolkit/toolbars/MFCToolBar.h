// CMFCToolBar: the framework toolbar as the toolkit's bars build on it. It
// creates its control aligned to the top (the frame docks it to its real
// side afterwards) and accepts every bar style bit.
#pragma once

#include "framework/Framework.h"

class CMFCToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CMFCToolBar)
public:
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR) override;
    // Switches tool tips with CBRS_TOOLTIPS, stores the style and tells
    // OnBarStyleChange of a change.
    void SetBarStyle(DWORD dwStyle);
};
