/*
 * Joins a page object to the window the system's sheet makes for it, and turns the sheet's
 * notifications into virtual calls. The constructor stores the object's pointer in the page
 * record, and PageDlgProc reads it back to subclass the window before OnInitDialog runs. After
 * that OnNotify picks out the sheet's codes and HandleSheetNotify translates the answers of the
 * virtuals.
 */
#include "framework/dialogs/PropertyPage.h"

#include "framework/app/MessageBox.h"
#include "framework/app/WinApp.h"
#include "framework/dialogs/PropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate, nullptr), m_psp{}
{
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = MAKEINTRESOURCEA(nIDTemplate);
    m_psp.pfnDlgProc = PageDlgProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    // Without a caption id the sheet takes the tab's title from the dialog template.
    if (nIDCaption != 0) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = MAKEINTRESOURCEA(nIDCaption);
    }
}

// The sheet creates the page's window itself: the page object takes it over
// when it first hears of it, at WM_INITDIALOG, whose lParam is the copy of
// m_psp that carries the object.
INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    const auto* pPage = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    auto* pThis = pPage != nullptr ? reinterpret_cast<CPropertyPage*>(pPage->lParam) : nullptr;
    if (pThis == nullptr || !pThis->SubclassWindow(hWnd))
        return TRUE;
    return AfxCallGuarded([pThis] { return pThis->OnInitDialog(); }, TRUE);
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // The active page's fields are already taken back here: the sheet sends PSN_KILLACTIVE before
    // PSN_APPLY.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged)
{
    const HWND hSheet = ::GetParent(m_hWnd);
    if (hSheet != nullptr)
        ::SendMessageA(hSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED,
                       reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CPropertyPage::HandleSheetNotify(const PSHNOTIFY& notify)
{
    switch (notify.hdr.code) {
    case PSN_SETACTIVE:
        return OnSetActive() ? 0 : -1;
    case PSN_KILLACTIVE:
        // The sense is reversed: the sheet reads TRUE as a refusal to leave the page.
        return OnKillActive() ? FALSE : TRUE;
    // An accepted OK is also noted in the sheet, so that its DoModal gives IDOK even when the
    // system's call returns 0.
    case PSN_APPLY:
        if (!OnApply())
            return PSNRET_INVALID_NOCHANGEPAGE;
        // lParam is TRUE when OK, not Apply, was pressed.
        if (notify.lParam != 0 && m_pSheet != nullptr)
            m_pSheet->m_bOkPressed = TRUE;
        return PSNRET_NOERROR;
    case PSN_RESET:
        OnReset();
        return 0;
    default:
        return 0;
    }
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    const bool bFromSheet = pHeader != nullptr && pHeader->hwndFrom == ::GetParent(m_hWnd);
    // The codes are negative numbers held unsigned and count down from PSN_FIRST (-200) to
    // PSN_LAST (-299). PSN_APPLY (-202) lies between them, while a control's NM_CLICK (-2) is
    // above and goes to CDialog.
    if (!bFromSheet || pHeader->code > PSN_FIRST || pHeader->code < PSN_LAST)
        return CDialog::OnNotify(wParam, lParam, pResult);
    const LRESULT result = HandleSheetNotify(*reinterpret_cast<const PSHNOTIFY*>(lParam));
    // The sheet reads the answer from the dialog's result slot.
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
    *pResult = result;
    return TRUE;
}
