// The sample's MDI main frame.
#pragma once

#include "framework/windows/MDIFrameWnd.h"

// The protected handlers are reached through the message map, not by direct calls.
class CSampleMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CSampleMainFrame)
protected:
    BOOL OnRoute(UINT nID);
    void OnUpdateRoute(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
