// COXTabSkin: the part that paints the toolkit's tab controls, their scroll
// arrows, the MDI tab strip's border and the MDI client's border.
#pragma once

#include "framework/Framework.h"

class COXMDIClientTabHost;
class COXTabWorkspace;

class COXTabSkin
{
public:
    virtual ~COXTabSkin() = default;
    COXTabSkin(const COXTabSkin&) = delete;
    COXTabSkin& operator=(const COXTabSkin&) = delete;

    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws.
    virtual void DrawTabControl(CWnd* /*pTabCtrl*/) {}
    virtual void DrawSpinButton(CWnd* /*pSpinCtrl*/) {}
    virtual void DrawWorkspaceNonClient(CDC* /*pDC*/, const CRect& /*rectWindow*/,
                                        COXTabWorkspace* /*pWorkspace*/)
    {
    }
    virtual void DrawMDIClientNonClient(COXMDIClientTabHost* /*pTabHost*/) {}
    // Widens the page rectangle on the sides without tabs by the margin.
    virtual void AdjustPageRect(CRect& /*rectPage*/, int /*nMargin*/, CWnd* /*pTabCtrl*/) {}

protected:
    COXTabSkin() = default;
};
