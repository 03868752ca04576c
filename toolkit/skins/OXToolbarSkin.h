// COXToolbarSkin: the part that draws a cool toolbar and the menu bar. One
// part object serves every bar: each operation receives the bar last.
#pragma once

#include "framework/Framework.h"

class COXCoolToolBar;
class COXMenuBar;

class COXToolbarSkin
{
public:
    virtual ~COXToolbarSkin() = default;
    COXToolbarSkin(const COXToolbarSkin&) = delete;
    COXToolbarSkin& operator=(const COXToolbarSkin&) = delete;

    // Every operation of the interface draws nothing by default; each skin's
    // part overrides what its look draws.
    virtual void DrawGripper(CDC* /*pDC*/, const CRect& /*rectGripper*/, COXCoolToolBar* /*pBar*/)
    {
    }
    virtual void DrawNonClientArea(CDC* /*pDC*/, const CRect& /*rectWindow*/,
                                   COXCoolToolBar* /*pBar*/)
    {
    }
    virtual void DrawSeparator(CDC* /*pDC*/, const CRect& /*rectSeparator*/,
                               COXCoolToolBar* /*pBar*/)
    {
    }
    virtual void DrawCustomizeFrame(CDC* /*pDC*/, const CRect& /*rectButton*/,
                                    COXCoolToolBar* /*pBar*/)
    {
    }
    virtual void OnCustomDraw(NMHDR*& /*pNotify*/, LRESULT*& /*pResult*/, COXCoolToolBar* /*pBar*/)
    {
    }
    virtual void OnPaintHostedControl(CWnd* /*pHostedControl*/) {}
    virtual void OnHostedControlEvent(CWnd* /*pHostedControl*/) {}
    virtual void DrawHostedControl(CDC* /*pDC*/, CWnd* /*pHostedControl*/) {}
    virtual void DrawHostedControlFrame(CWnd* /*pHostedControl*/) {}
    virtual void DrawMDIButtons(CDC* /*pDC*/, COXMenuBar* /*pMenuBar*/) {}
    // TRUE lets the framework erase the bar's background.
    virtual BOOL CanEraseBackground() { return TRUE; }

protected:
    COXToolbarSkin() = default;
};
