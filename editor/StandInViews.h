// A plain view that fills the child frame's timeline page until the timeline
// view takes its place. It shows nothing.
#pragma once

#include "framework/Framework.h"

class CStandInTimelineView : public CView
{
    DECLARE_DYNCREATE(CStandInTimelineView)
public:
    void OnDraw(CDC* pDC) override;
};
