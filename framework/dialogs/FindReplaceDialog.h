// CFindReplaceDialog: the system's modeless find/replace dialog. It reports to
// its owner through the registered message "commdlg_FindReplace" (the
// pointer in lParam is the dialog's FINDREPLACE record; GetNotifier finds the
// object). The object deletes itself when its window is destroyed, so create
// it with new.
#pragma once

#include "framework/core/String.h"
#include "framework/dialogs/CommonDialog.h"

#include <commdlg.h>

class CFindReplaceDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();

    // Creates the find (bFindDialogOnly) or replace dialog, owned by pParentWnd.
    virtual BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat,
                        LPCTSTR lpszReplaceWith = nullptr, DWORD dwFlags = FR_DOWN,
                        CWnd* pParentWnd = nullptr);

    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    CString GetFindString() const { return CString(m_szFindWhat); }
    CString GetReplaceString() const { return CString(m_szReplaceWith); }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    // The message the dialog sends its owner.
    static UINT GetFindReplaceMessage();

    FINDREPLACEA m_fr;

    // The system's dialog procedure does the work: the framework's dialog
    // defaults (data exchange, ending on OK) must not run here.
    BOOL OnInitDialog() override { return static_cast<BOOL>(Default()); }
    void OnOK() override { Default(); }
    void OnCancel() override { Default(); }
    // Ctrl+A selects the whole text of the field with the focus, which the
    // system's edit does not do by itself; everything else goes to the dialog manager.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;

private:
    static constexpr int kTextLength = 128;
    char m_szFindWhat[kTextLength] = {};
    char m_szReplaceWith[kTextLength] = {};
};
