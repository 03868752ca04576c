// The views the child frame creates in its panes, one line per pane.
#pragma once

#include "editor/CommandView.h"
#include "editor/LeftView.h"
#include "editor/TimelineView.h"

// A pane's view class under the frame's name for it, and its class record.
#define CHILD_FRAME_PANE_VIEW(Alias, ViewClass)                                                    \
    using Alias = ViewClass;                                                                       \
    inline CRuntimeClass* Alias##Class()                                                           \
    {                                                                                              \
        return RUNTIME_CLASS(ViewClass);                                                           \
    }

CHILD_FRAME_PANE_VIEW(CTaskPaneView, CLeftView)
CHILD_FRAME_PANE_VIEW(CCommandPaneView, CCommandView)
CHILD_FRAME_PANE_VIEW(CTimelinePaneView, CTimelineView)

// The hint object of the go-to-cell update, as the command list reads it.
using CGoToCellHint = CFoundTextHint;
