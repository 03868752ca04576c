// COXTabSkin: the part that paints the toolkit's tab controls, their scroll
// arrows, the MDI tab strip's border and the MDI client's border.
#pragma once

#include "framework/Framework.h"

class COXTabWorkspace;

// What the tab part needs of a skinned tab control beyond the common tab
// control. The skinned tab control implements it; the part reaches it with
// dynamic_cast, so a window that does not implement it is no skinned tab
// control to the part.
class COXSkinnedTabHost
{
public:
    virtual ~COXSkinnedTabHost() = default;

    // The control's spin member. While it has no window the part subclasses
    // the tab control's own scroll arrows with it, so they are skinned too.
    virtual CWnd* GetSkinnedSpin() = 0;
    // A control that places its pages itself (the tab view container) gives
    // its page rectangle, in client coordinates, and TRUE.
    virtual BOOL GetContainerPageRect(CRect& /*rectPage*/) const { return FALSE; }

protected:
    COXSkinnedTabHost() = default;
};

class COXTabSkin
{
public:
    virtual ~COXTabSkin() = default;
    COXTabSkin(const COXTabSkin&) = delete;
    COXTabSkin& operator=(const COXTabSkin&) = delete;

    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws.

    // Paints the whole client area; called from the control's WM_PAINT.
    virtual void DrawTabControl(CWnd* /*pTabCtrl*/) {}
    // Paints the two arrow buttons; called from the spin control's WM_PAINT.
    virtual void DrawSpinButton(CWnd* /*pSpinCtrl*/) {}
    // The border around the MDI tab strip, in its window context (client
    // area excluded) with the window rectangle at the origin.
    virtual void DrawWorkspaceNonClient(CDC* /*pDC*/, const CRect& /*rectWindow*/,
                                        COXTabWorkspace* /*pWorkspace*/)
    {
    }
    // The MDI client's border; pTabHost is the window that has subclassed
    // the MDI client, called from its WM_NCPAINT.
    virtual void DrawMDIClientNonClient(CWnd* /*pTabHost*/) {}
    // Widens the page rectangle on the sides without tabs by the margin.
    virtual void AdjustPageRect(CRect& /*rectPage*/, int /*nMargin*/, CWnd* /*pTabCtrl*/) {}

protected:
    COXTabSkin() = default;
};
