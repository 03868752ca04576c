#include "editor/OptionsPropertySheet.h"

BEGIN_MESSAGE_MAP(COptionsPropertySheet, CPropertySheet)
ON_COMMAND(kApplyNowCommand, OnApplyNowCommand)
ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

COptionsPropertySheet::COptionsPropertySheet(CWnd* pMainFrame)
    : CPropertySheet(kOptionsSheetCaption, pMainFrame), m_pMainFrame(pMainFrame)
{
}

BOOL COptionsPropertySheet::OnApplyNow()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        // A page the user never opened has no window and nothing to take.
        if (pPage->m_hWnd != nullptr && !pPage->UpdateData(TRUE))
            return FALSE;
    }
    return m_pMainFrame == nullptr || m_pMainFrame->SendMessage(kApplyOptionsMessage) == 0;
}

void COptionsPropertySheet::OnApplyNowCommand()
{
    OnApplyNow();
}

void COptionsPropertySheet::OnOK()
{
    // The sheet's own OK ends it once the options are stored.
    if (OnApplyNow())
        Default();
}
