// COptionsPropertySheet: the "Quivane Options" sheet over the main frame's
// General and Network pages. Apply and OK take the values of every page that
// has a window and send kApplyOptionsMessage to the main frame, which writes
// them back; OK then closes the sheet.
#pragma once

#include "framework/dialogs/PropertySheet.h"

// Sent to the main frame by Apply and OK; the answer is 0 once everything was
// written, nonzero when something could not be (the sheet then stays open).
inline constexpr UINT kApplyOptionsMessage = WM_USER + 1;
inline constexpr char kOptionsSheetCaption[] = "Quivane Options";
// The sheet's Apply button.
inline constexpr UINT kApplyNowCommand = 12321;

class COptionsPropertySheet : public CPropertySheet
{
public:
    // pMainFrame owns the sheet and receives kApplyOptionsMessage.
    explicit COptionsPropertySheet(CWnd* pMainFrame);

    // Apply: FALSE, and nothing sent, when a page refused its values or the
    // main frame could not write them.
    BOOL OnApplyNow();

protected:
    void OnApplyNowCommand();
    // OK applies first and closes only when that succeeded.
    void OnOK();

    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pMainFrame;
};
