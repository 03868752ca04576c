// The one-step replace of a file by the temporary file written beside it,
// shared by every safe save (shows, show images, wave curves).
#pragma once

#include "framework/core/Types.h"

// Replaces target with source in one step. A target that another program
// reads for a moment (a viewer, a scanner, a copy) is waited for a short
// while; FALSE, with the last error set, when it cannot be replaced.
BOOL ReplaceFileWhenReleased(LPCTSTR source, LPCTSTR target);
