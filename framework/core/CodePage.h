// The one place where the framework asks about the ANSI code page.
#pragma once

#include "framework/core/Types.h"

namespace CodePage {

// True when the byte starts a two-byte character in the active code page. On
// Windows this is the system's lead-byte test; the host build is single-byte
// unless a test selects a double-byte code page.
bool IsLeadByte(BYTE ch);

// False when no byte of the active code page starts a two-byte character,
// so that texts can be searched byte by byte.
bool HasLeadBytes();

// Byte length of the character that starts at text[index] (1 or 2), never
// running past the end of a text of the given length.
int CharLength(const char* text, int length, int index);

// Selects the code page that IsLeadByte answers for; 0 returns to the
// system's ANSI code page. Tests use it to exercise double-byte texts (932).
void SelectForTesting(UINT codePage);

// The code page selected for testing, or 0 when the system's is in use.
UINT SelectedForTesting();

} // namespace CodePage
