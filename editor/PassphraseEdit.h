// CPassphraseEdit: an edit of the protection dialogs that notices a character
// the code page cannot hold. The program's message loop reads keys as code
// page text, where such a character becomes a look-alike or '?': typed
// (seen by a thread hook before the loop converts it) or pasted, it is kept
// out of the edit and marked, and OK refuses the passphrase, saying why.
#pragma once

#include "framework/controls/Edit.h"

// The refusal's caption and text.
inline constexpr char kPassphraseCharactersCaption[] = "Passphrase Not Accepted";
inline constexpr char kPassphraseCharactersMessage[] =
    "The passphrase holds a character that this computer's code page cannot store as typed "
    "(it would be kept as a look-alike or '?', and other passphrases would match it). Please "
    "re-enter the passphrase with letters, digits and signs of the code page.";

// TRUE when the code page holds the character as it is, not as a look-alike.
BOOL IsKeptByCodePage(wchar_t character);
// The same for every character of the text, up to length or its first null.
BOOL IsKeptByCodePage(const wchar_t* text, SIZE_T length);

class CPassphraseEdit : public CEdit
{
public:
    ~CPassphraseEdit() override;

    // From now on (once the edit is subclassed), typed and pasted characters
    // are checked; the thread hook lives while an edit is watched.
    void Watch();
    // A character was kept out of the edit since it was last wiped.
    BOOL HoldsUnkeptCharacter() const { return m_bUnkept; }
    // The text overwritten and emptied (WipePassphraseEdit), the mark cleared.
    void Wipe();
    void MarkUnkept() { m_bUnkept = TRUE; }

protected:
    LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    void Unwatch();

    BOOL m_bUnkept = FALSE;
    BOOL m_bWatched = FALSE;

    DECLARE_MESSAGE_MAP()
};
