// The sample's view: fills itself with the document's colour and writes its
// text; it records every update it is told of.
#pragma once

#include "framework/docview/View.h"

#include <utility>
#include <vector>

class CSampleDoc;

class CSampleView : public CView
{
    DECLARE_DYNCREATE(CSampleView)
public:
    CSampleDoc* GetDocument() const;
    void OnDraw(CDC* pDC) override;

    std::vector<std::pair<LPARAM, CObject*>> m_updates;

protected:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL OnRoute(UINT nID);
    void OnUpdateRoute(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
