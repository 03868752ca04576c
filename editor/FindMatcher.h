// The text comparison behind find and replace: whether a cell's text holds
// the find text, and the text with the find text replaced. Whole-word
// matching takes each occurrence on its own: it counts when blanks or the
// ends of the text stand on both sides of it.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

struct FindOptions
{
    BOOL matchCase = FALSE;
    BOOL wholeWord = FALSE;
};

// TRUE when the text holds the find text as the options ask. An empty find
// text (or, with whole word, one made only of blanks) matches nothing.
BOOL FindTextMatches(const CString& text, const CString& findText, const FindOptions& options);

// Replaces, left to right and without overlaps, every occurrence that
// FindTextMatches would accept, and gives their number; the text is left as
// it was when there is none.
int ReplaceFoundText(CString& text, const CString& findText, const CString& replaceText,
                     const FindOptions& options);
