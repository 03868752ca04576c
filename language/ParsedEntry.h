// CParsedEntry: one word of a command line as the tokeniser found it.
#pragma once

#include "framework/core/String.h"
#include "language/ParsedToken.h"
#include "language/Vocabulary.h"

enum class EntryKind : int
{
    Unclassified = 0, // neither a command keyword nor an operand
    Keyword = 1,
    Operand = 2,
};

class CParsedEntry
{
public:
    // True when Text equals the text exactly, case and all.
    bool TextEquals(const CString& text) const;

    EntryKind Kind = EntryKind::Unclassified;
    // The word; for an operand the token's own Text.
    CString Text;
    CommandOpcode Opcode = CommandOpcode::NotKeyword;
    // The operand of an Operand entry. Keyword and unclassified entries carry
    // the token of the last operand before them on the line with Type None, or
    // an empty token; some commands append those words again.
    CParsedToken Token;
};
