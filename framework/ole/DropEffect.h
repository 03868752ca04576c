// DROPEFFECT: the effect of a drop (DROPEFFECT_COPY, _MOVE, _LINK, _SCROLL
// bits); the system headers name only the bits.
#pragma once

#include <windows.h>

#include <ole2.h>

using DROPEFFECT = DWORD;
