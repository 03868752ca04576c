// The views the child frame creates in its panes. Each line names the class
// of one pane; the stand-ins give way to the task tree, the command list and
// the timeline as those land.
#pragma once

#include "editor/StandInViews.h"

// A pane's view class under the frame's name for it, and its class record.
#define CHILD_FRAME_PANE_VIEW(Alias, ViewClass)                                                    \
    using Alias = ViewClass;                                                                       \
    inline CRuntimeClass* Alias##Class()                                                           \
    {                                                                                              \
        return RUNTIME_CLASS(ViewClass);                                                           \
    }

CHILD_FRAME_PANE_VIEW(CTaskPaneView, CStandInTaskView)
CHILD_FRAME_PANE_VIEW(CCommandPaneView, CStandInCommandView)
CHILD_FRAME_PANE_VIEW(CTimelinePaneView, CStandInTimelineView)

// The hint object of the go-to-cell update, as the command list reads it.
using CGoToCellHint = CStandInGoToHint;
