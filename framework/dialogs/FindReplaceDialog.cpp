/*
 * Ties the system's find and replace dialogs to an object that lasts as long as their window.
 * Create fills the record and has the new window attached to the object. The system then writes
 * the user's choices into that same record and its two text buffers, which the owner reads when
 * the registered message arrives. All three are members, so the object must stay in place while
 * the window exists.
 */
#include "framework/dialogs/FindReplaceDialog.h"

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CCommonDialog)

CFindReplaceDialog::CFindReplaceDialog() : CCommonDialog(nullptr), m_fr{}
{
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.lpstrFindWhat = m_szFindWhat;
    // The length counts the terminator: 128 leaves room for 127 characters, and Create cuts a
    // longer text to that.
    m_fr.wFindWhatLen = kTextLength;
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = kTextLength;
    // GetNotifier finds the object through the record the message carries.
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
}

UINT CFindReplaceDialog::GetFindReplaceMessage()
{
    static const UINT message = ::RegisterWindowMessageA(FINDMSGSTRINGA);
    return message;
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd)
{
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    // The dialog reports to the window that asked for it (an MDI child
    // frame, say), not to that window's top-level ancestor.
    const bool ownParent = m_pParentWnd != nullptr && ::IsWindow(m_pParentWnd->m_hWnd);
    m_fr.hwndOwner = ownParent ? m_pParentWnd->m_hWnd : GetOwnerWindow();
    // No window exists yet, so PostNcDestroy will not run and the object is still the caller's to
    // delete.
    if (m_fr.hwndOwner == nullptr)
        return FALSE;
    m_fr.Flags = dwFlags;
    ::lstrcpynA(m_szFindWhat, lpszFindWhat != nullptr ? lpszFindWhat : "", kTextLength);
    ::lstrcpynA(m_szReplaceWith, lpszReplaceWith != nullptr ? lpszReplaceWith : "", kTextLength);
    AfxHookWindowCreate(this);
    HWND hWnd = bFindDialogOnly ? ::FindTextA(&m_fr) : ::ReplaceTextA(&m_fr);
    AfxUnhookWindowCreate();
    // Success also needs the creation hook to have attached this very window to the object.
    return hWnd != nullptr && hWnd == m_hWnd;
}

CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    const auto* pRecord = reinterpret_cast<const FINDREPLACEA*>(lParam);
    return pRecord != nullptr ? reinterpret_cast<CFindReplaceDialog*>(pRecord->lCustData) : nullptr;
}

void CFindReplaceDialog::PostNcDestroy()
{
    delete this;
}

BOOL CFindReplaceDialog::PreTranslateMessage(MSG* pMsg)
{
    // AltGr reads as Ctrl with Alt, so it is left alone.
    const bool controlOnly = (::GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
                             (::GetKeyState(VK_MENU) & 0x8000) == 0 &&
                             (::GetKeyState(VK_SHIFT) & 0x8000) == 0;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 'A' && controlOnly &&
        ::IsChild(m_hWnd, pMsg->hwnd)) {
        // A longer class name is cut to seven characters ("ComboBox" to "ComboBo") and cannot
        // match.
        char className[8] = {};
        ::GetClassNameA(pMsg->hwnd, className, sizeof className);
        if (::lstrcmpiA(className, "Edit") == 0) {
            // Taken here, the key is never translated into a Ctrl+A character.
            ::SendMessageA(pMsg->hwnd, EM_SETSEL, 0, -1);
            return TRUE;
        }
    }
    return CCommonDialog::PreTranslateMessage(pMsg);
}
