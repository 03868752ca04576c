// Plain views that fill the child frame's task, command and timeline panes
// until the task tree, the command list and the timeline take their places.
// They show nothing; the command view keeps its pane and the last go-to
// request, which is all the frame asks of it.
#pragma once

#include "framework/Framework.h"

// The hint object of a go-to-cell update: the text found there.
class CStandInGoToHint : public CObject
{
    DECLARE_DYNAMIC(CStandInGoToHint)
public:
    explicit CStandInGoToHint(const CString& text) : Text(text) {}
    CString Text;
};

class CStandInTaskView : public CView
{
    DECLARE_DYNCREATE(CStandInTaskView)
public:
    void OnDraw(CDC* pDC) override;
};

class CStandInCommandView : public CView
{
    DECLARE_DYNCREATE(CStandInCommandView)
public:
    void OnDraw(CDC* pDC) override;

    void SetPaneIndex(int nPane) { m_nPane = nPane; }
    int GetPaneIndex() const { return m_nPane; }
    // Nothing is ever edited here.
    void EndCellEdit() {}

    // The text of the last go-to-cell update.
    CString m_strLastGoToText;
    int m_nGoToUpdates = 0;
    LPARAM m_nLastHint = -1;

protected:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    int m_nPane = 0;
};

class CStandInTimelineView : public CView
{
    DECLARE_DYNCREATE(CStandInTimelineView)
public:
    void OnDraw(CDC* pDC) override;
};
