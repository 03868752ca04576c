// Zero-terminated texts on the Windows clipboard: the two formats a copy
// puts there at once, and one format read back with every byte checked.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <cstddef>
#include <string>
#include <vector>

#include <windows.h>

// A clipboard text longer than this is refused: far above the largest show
// a copy produces, and it keeps hostile data from taking the editor's memory.
inline constexpr std::size_t kMaxClipboardTextBytes = std::size_t{64} << 20;

// What reading the clipboard, and parsing what was read, came to.
enum class ClipboardStatus
{
    Done,         // read (and, for a paste, inserted)
    NoData,       // the format is not on the clipboard
    CannotOpen,   // another window holds the clipboard open
    Unreadable,   // the data block cannot be locked
    Unterminated, // the text has no terminating zero inside its block
    TooLarge,     // the text is longer than the limit
    Malformed,    // the text is no well-formed clipboard XML of the format
    NoTarget,     // a command paste without a task
    Locked,       // the task is protected and not unlocked
    Commands,     // a task paste found commands only (the command list takes it)
    Refused,      // the clipboard refused a block a copy put there
    Reported,     // refused with a message of its own already shown
};

// Why a copy, cut or paste could not be done, in the user's words; empty for
// Done, Commands and Reported, which need no message.
CString ClipboardFailureText(ClipboardStatus status, const char* action, const char* what);

// One text and the format it goes on the clipboard as.
struct ClipboardText
{
    UINT Format = 0;
    std::string Text;
};

// The window that owns what a copy puts on the clipboard: the main window,
// or a message-only window of its own when there is none (tests, start-up).
HWND ClipboardOwnerWindow();

// Empties the clipboard and puts every text there in one opening, each in a
// block of length + 1 bytes allocated GMEM_MOVEABLE | GMEM_SHARE. CannotOpen,
// with the clipboard as it was, when it cannot be opened or emptied; Refused,
// with the clipboard left empty, when it refused any of the blocks, so that a
// cut never removes what the clipboard did not take. The blocks are allocated
// before the clipboard is touched, so running out of memory raises the
// framework's exception with the clipboard unchanged.
ClipboardStatus PutClipboardTexts(HWND owner, const std::vector<ClipboardText>& texts);

// TRUE when the clipboard holds the format (no opening needed).
BOOL IsClipboardTextAvailable(UINT format);

// Reads the text of the format: the bytes up to the first zero of the block,
// which must lie inside the block and at most maxBytes from its start.
ClipboardStatus ReadClipboardText(HWND owner, UINT format, std::string& text,
                                  std::size_t maxBytes = kMaxClipboardTextBytes);

// The same check on a block already in hand.
ClipboardStatus TextFromBlock(const char* block, std::size_t blockSize, std::size_t maxBytes,
                              std::string& text);
