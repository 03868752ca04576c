/*
 * Compares the word of a command-line entry with a given text.
 */
#include "language/ParsedEntry.h"

bool CParsedEntry::TextEquals(const CString& text) const
{
    return Text == text;
}
