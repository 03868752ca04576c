// CPropertySheet: a tabbed dialog of property pages, shown modally, centred on
// its owner when it first shows.
#pragma once

#include "framework/core/String.h"
#include "framework/dialogs/PropertyPage.h"
#include "framework/windows/Wnd.h"

#include <vector>

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    // The page shown: before DoModal, the page the sheet opens on.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;

    // IDOK when the sheet was closed with OK, IDCANCEL otherwise, -1 when it
    // could not be shown.
    virtual INT_PTR DoModal();

    PROPSHEETHEADERA m_psh;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int IndexOf(const CPropertyPage* pPage) const;
    INT_PTR RunModalLoop();
    static LRESULT CALLBACK PageKeyHook(int code, WPARAM wParam, LPARAM lParam);
    void StepPage(int nStep);

    CString m_strCaption;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_pages;
    BOOL m_bOkPressed = FALSE;
    BOOL m_bPlaced = FALSE;

    friend class CPropertyPage;
};
