// The sample application: an MDI main frame with a menu and keys, and one
// document template (document, child frame, view). Message boxes are
// recorded, as in every framework test.
#pragma once

#include "tests/support/frameworksample/RecordingApp.h"

class CMultiDocTemplate;

class CSampleApp : public CRecordingApp
{
public:
    CSampleApp() : CRecordingApp(nullptr) {}

    BOOL InitInstance() override;

    CMultiDocTemplate* m_pTemplate = nullptr;

protected:
    BOOL OnRoute(UINT nID);
    void OnUpdateRoute(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
