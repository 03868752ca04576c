// The views the child frame creates in its panes. Each line names the class
// of one pane; the timeline's stand-in gives way to the timeline view when it
// lands.
#pragma once

#include "editor/CommandView.h"
#include "editor/LeftView.h"
#include "editor/StandInViews.h"

// A pane's view class under the frame's name for it, and its class record.
#define CHILD_FRAME_PANE_VIEW(Alias, ViewClass)                                                    \
    using Alias = ViewClass;                                                                       \
    inline CRuntimeClass* Alias##Class()                                                           \
    {                                                                                              \
        return RUNTIME_CLASS(ViewClass);                                                           \
    }

CHILD_FRAME_PANE_VIEW(CTaskPaneView, CLeftView)
CHILD_FRAME_PANE_VIEW(CCommandPaneView, CCommandView)
CHILD_FRAME_PANE_VIEW(CTimelinePaneView, CStandInTimelineView)

// The hint object of the go-to-cell update, as the command list reads it.
using CGoToCellHint = CFoundTextHint;
