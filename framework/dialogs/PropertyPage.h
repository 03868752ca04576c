// CPropertyPage: one page of a property sheet, made from a dialog template.
// The sheet's notifications arrive as the virtual OnSetActive, OnKillActive
// (takes the controls back, UpdateData(TRUE); FALSE keeps the page), OnApply
// and OnReset.
#pragma once

#include "framework/dialogs/Dialog.h"

#include <commctrl.h>
#include <prsht.h>

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    // OK or Apply: by default OnOK; FALSE keeps the sheet open.
    virtual BOOL OnApply();
    virtual void OnReset();
    // The page's own OK and Cancel: nothing by default, the sheet ends itself.
    void OnOK() override;
    void OnCancel() override;

    // Enables (or disables) the sheet's Apply button for this page.
    void SetModified(BOOL bChanged = TRUE);

    PROPSHEETPAGEA m_psp;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    static INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleSheetNotify(const PSHNOTIFY& notify);

    CPropertySheet* m_pSheet = nullptr;

    friend class CPropertySheet;
};
