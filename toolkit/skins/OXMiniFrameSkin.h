// COXMiniFrameSkin: the part that paints the non-client area of the floating
// frame of a floating docking bar.
#pragma once

#include "framework/Framework.h"

class COXSizableMiniDockFrameWnd;

class COXMiniFrameSkin
{
public:
    virtual ~COXMiniFrameSkin() = default;
    COXMiniFrameSkin(const COXMiniFrameSkin&) = delete;
    COXMiniFrameSkin& operator=(const COXMiniFrameSkin&) = delete;

    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws.
    virtual void OnNcPaint(COXSizableMiniDockFrameWnd* /*pFrame*/) {}
    // The result goes back to the system as the WM_NCACTIVATE answer.
    virtual BOOL OnNcActivate(BOOL /*bActive*/, COXSizableMiniDockFrameWnd* /*pFrame*/)
    {
        return TRUE;
    }
    virtual void DrawFrameCaption(COXSizableMiniDockFrameWnd* /*pFrame*/) {}
    // TRUE when the part drew the close button itself.
    virtual BOOL UpdateCloseButton(COXSizableMiniDockFrameWnd* /*pFrame*/) { return FALSE; }

protected:
    COXMiniFrameSkin() = default;
};
