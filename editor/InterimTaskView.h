// CInterimTaskView: the show's tasks as a plain tree of names, the first view
// of an open show until the task tree view is in place.
#pragma once

#include "editor/TaskSelection.h"
#include "framework/Framework.h"

class CQuivaneDoc;
class CTask;

class CInterimTaskView : public CTreeView, public TaskSelection
{
    DECLARE_DYNCREATE(CInterimTaskView)
public:
    CInterimTaskView() = default;

    CQuivaneDoc* GetShow() const;
    // The number of task items the tree holds.
    int CountTaskItems() const;
    // The one selected item's name.
    std::vector<CString> GetSelectedTaskNames() const override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

private:
    void InsertTasks(CTask* first, HTREEITEM parent);
};
