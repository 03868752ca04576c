// COXMiniFrameSkinClassic: the system 3D look of the floating-frame part; the fallback part
// a control makes for itself when no skin is current. The frame keeps the
// system's own small caption.
#pragma once

#include "toolkit/skins/OXMiniFrameSkin.h"

class COXMiniFrameSkinClassic : public COXMiniFrameSkin
{
public:
    COXMiniFrameSkinClassic();

    // The frame's default non-client painting.
    void OnNcPaint(CMiniDockFrameWnd* pFrame) override;
    // The default activation, except that a frame holding a view bar whose
    // docked child frame is not the active MDI child refuses to look active.
    BOOL OnNcActivate(BOOL bActive, CMiniDockFrameWnd* pFrame) override;
};
