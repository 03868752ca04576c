// COXTabSkinClassic: the system 3D look of the tab part; the fallback part
// a control makes for itself when no skin is current. The common controls
// paint the tabs, the arrows and the MDI client themselves.
#pragma once

#include "toolkit/skins/OXTabSkin.h"

class COXTabSkinClassic : public COXTabSkin
{
public:
    COXTabSkinClassic();

    // The control's own painting, for a skinned tab control.
    void DrawTabControl(CWnd* pTabCtrl) override;
    // The spin control's own painting.
    void DrawSpinButton(CWnd* pSpinCtrl) override;
    // A sunken one-pixel edge.
    void DrawWorkspaceNonClient(CDC* pDC, const CRect& rectWindow,
                                COXTabWorkspace* pWorkspace) override;
    // The MDI client's own non-client painting.
    void DrawMDIClientNonClient(CWnd* pTabHost) override;
};
