// COXMiniFrameSkin: the part that paints the non-client area of the floating
// frame of a floating docking bar.
#pragma once

#include "framework/Framework.h"

// What the classic mini-frame part needs of a floating frame that may hold a
// view bar (a bar that docks an MDI child frame). The floating frame
// implements it; the part reaches it with dynamic_cast.
class COXMiniFrameSkinHost
{
public:
    virtual ~COXMiniFrameSkinHost() = default;

    // The docked child frame of the view bar that is the frame's first bar,
    // when that child frame's window exists; NULL otherwise.
    virtual CWnd* GetViewBarChildFrame() const = 0;
    // The active MDI child among the docking MDI children, NULL when none.
    virtual CWnd* GetActiveMDIChild() const = 0;

protected:
    COXMiniFrameSkinHost() = default;
};

class COXMiniFrameSkin
{
public:
    virtual ~COXMiniFrameSkin() = default;
    COXMiniFrameSkin(const COXMiniFrameSkin&) = delete;
    COXMiniFrameSkin& operator=(const COXMiniFrameSkin&) = delete;

    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws.

    // Paints the frame's non-client area; called from its WM_NCPAINT.
    virtual void OnNcPaint(CMiniDockFrameWnd* /*pFrame*/) {}
    // Called from the frame's WM_NCACTIVATE; the result goes back to the
    // system as the answer.
    virtual BOOL OnNcActivate(BOOL /*bActive*/, CMiniDockFrameWnd* /*pFrame*/) { return TRUE; }
    // The caption band, the title and the close button.
    virtual void DrawFrameCaption(CMiniDockFrameWnd* /*pFrame*/) {}
    // Draws the close button in its hover and pressed looks; TRUE when the
    // part draws the close button itself.
    virtual BOOL UpdateCloseButton(CMiniDockFrameWnd* /*pFrame*/) { return FALSE; }

protected:
    COXMiniFrameSkin() = default;
};
