// Passphrases typed into the protection dialogs are kept in memory no longer
// than needed: the texts read from the edits and the edits' own text are
// overwritten before they are let go.
#pragma once

#include "framework/core/String.h"
#include "framework/windows/Wnd.h"

// Overwrites the text's characters, then empties it.
inline void WipePassphrase(CString& text)
{
    if (!text.IsEmpty())
        ::SecureZeroMemory(text.GetBuffer(), static_cast<SIZE_T>(text.GetLength()));
    text.Empty();
}

// Overwrites the edit's text in place with as many blanks, then empties it.
inline void WipePassphraseEdit(CWnd& edit)
{
    if (edit.m_hWnd == nullptr)
        return;
    const int length = edit.GetWindowTextLength();
    if (length > 0)
        edit.SetWindowText(CString(' ', length));
    edit.SetWindowText("");
}

// The edit's text, for the caller to wipe once used.
inline CString ReadPassphraseEdit(const CWnd& edit)
{
    CString text;
    edit.GetWindowText(text);
    return text;
}
