// Decides what one operand word of a command line is and fills a token with
// it: a literal, a directive word, a day name, a system variable, a
// comparison operator or a resource reference; then encodes the token.
#pragma once

#include "framework/core/String.h"
#include "language/ParsedToken.h"

// False when the word is a command keyword or nothing the language knows; the
// token then carries no meaning.
bool ClassifyOperandWord(const CString& word, CParsedToken& token);
