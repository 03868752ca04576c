// Cuts a command line into the words that the tokeniser then classifies: the
// comment is cut off, semicolon lists are expanded and quoted strings that
// blanks had split are joined again.
#pragma once

#include "framework/core/String.h"

#include <vector>

// The words of a line in order. A word keeps the blanks that stood before it,
// so a re-joined string literal keeps its spacing.
std::vector<CString> SplitCommandLine(const CString& line);
