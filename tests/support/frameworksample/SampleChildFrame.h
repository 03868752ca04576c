// The sample's document frame.
#pragma once

#include "framework/windows/MDIChildWnd.h"

// Dynamic creation lets the document template make this frame from its runtime class.
class CSampleChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CSampleChildFrame)
protected:
    BOOL OnRoute(UINT nID);
    void OnUpdateRoute(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
