// CHiddenFindReplaceDialog: the system's modeless find/replace dialog,
// created hidden so that its owner can title and place it before showing it.
// It remembers whether it is the find-only form, which decides how
// protected tasks are searched. The object deletes itself when its window
// is destroyed.
#pragma once

#include "framework/Framework.h"

class CHiddenFindReplaceDialog : public CFindReplaceDialog
{
    DECLARE_DYNAMIC(CHiddenFindReplaceDialog)
public:
    CHiddenFindReplaceDialog() = default;

    BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr,
                DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr) override;

    BOOL IsFindOnly() const { return m_bFindOnly; }

protected:
    BOOL m_bFindOnly = TRUE;
};
