/*
 * Creates the standard find/replace dialog and hides it before returning to the caller.
 */
#include "editor/HiddenFindReplaceDialog.h"

IMPLEMENT_DYNAMIC(CHiddenFindReplaceDialog, CFindReplaceDialog)

BOOL CHiddenFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat,
                                      LPCTSTR lpszReplaceWith, DWORD dwFlags, CWnd* pParentWnd)
{
    // Set before the base call, so it already holds during window creation.
    m_bFindOnly = bFindDialogOnly;
    if (!CFindReplaceDialog::Create(bFindDialogOnly, lpszFindWhat, lpszReplaceWith, dwFlags,
                                    pParentWnd))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}
