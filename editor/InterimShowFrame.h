// CInterimShowFrame: the frame of an open show until the show's own child
// frame with its panes and bars is in place. It holds the task list view
// alone; its log and build lines go to the main frame's bars.
#pragma once

#include "editor/ShowFrameLink.h"
#include "framework/Framework.h"

class CInterimShowFrame : public CMDIChildWnd, public ShowFrameLink
{
    DECLARE_DYNCREATE(CInterimShowFrame)
public:
    CInterimShowFrame() = default;

    CRemoteLogBar* GetShowLogBar() override { return nullptr; }
    COutputBar* GetShowOutputBar() override { return nullptr; }
};
