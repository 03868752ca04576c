/*
 * Finds the top-level window that a common dialog is shown over, or null when the chosen parent or
 * main window has no live window.
 */
#include "framework/dialogs/CommonDialog.h"

#include "framework/app/WinApp.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<LPCTSTR>(nullptr), pParentWnd)
{
}

HWND CCommonDialog::GetOwnerWindow() const
{
    CWnd* pWnd = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || !::IsWindow(pWnd->m_hWnd))
        return nullptr;
    return ::GetAncestor(pWnd->m_hWnd, GA_ROOT);
}
