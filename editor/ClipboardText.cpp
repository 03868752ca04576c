/*
 * Moves zero-terminated texts to and from the Windows clipboard and words the reasons when that
 * fails. A write allocates its blocks first, then opens and empties the clipboard and hands the
 * blocks over one by one. A read opens the clipboard, locks the block of the wanted format and
 * copies the text out before unlocking and closing. The scope classes at the top do the freeing,
 * closing and unlocking on every return and exception, so the order in which their objects are
 * declared matters.
 */
#include "editor/ClipboardText.h"

#include "framework/app/WinApp.h"
#include "framework/core/Exception.h"
#include "framework/windows/Wnd.h"

#include <cstring>

namespace {

// Frees the blocks that the clipboard did not take over.
class GlobalBlocks
{
public:
    ~GlobalBlocks()
    {
        // A null entry marks a block that the clipboard has taken over; freeing such a block here
        // would pull the data from under whoever pastes it.
        for (HGLOBAL block : Blocks)
            if (block != nullptr)
                ::GlobalFree(block);
    }
    std::vector<HGLOBAL> Blocks;
};

HGLOBAL AllocateText(const std::string& text)
{
    // The extra byte holds the terminating zero, so "abc" takes a 4-byte block. The block must be
    // movable because SetClipboardData requires it.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, text.size() + 1);
    if (block == nullptr)
        AfxThrowMemoryException();
    auto* bytes = static_cast<char*>(::GlobalLock(block));
    if (bytes == nullptr) {
        ::GlobalFree(block);
        AfxThrowMemoryException();
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    return block;
}

// Holds the clipboard open for one scope.
class OpenedClipboard
{
public:
    explicit OpenedClipboard(HWND owner) : Opened(::OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard()
    {
        if (Opened)
            ::CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    // Callers must test this before they use the clipboard; the destructor closes only what this
    // object opened.
    const bool Opened;
};

// Keeps a block locked for one scope, also when copying its text throws.
class LockedBlock
{
public:
    explicit LockedBlock(HGLOBAL block)
        : Block(block), Bytes(static_cast<const char*>(::GlobalLock(block)))
    {
    }
    ~LockedBlock()
    {
        if (Bytes != nullptr)
            ::GlobalUnlock(Block);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    const HGLOBAL Block;
    // Null when the lock failed, and valid only as long as this object lives.
    const char* const Bytes;
};

} // namespace

HWND ClipboardOwnerWindow()
{
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        return main->GetSafeHwnd();
    // Created on the first call without a main window and reused afterwards. A real window is
    // needed because EmptyClipboard makes the opener the owner, and SetClipboardData fails when
    // that owner is null.
    static HWND owner =
        ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    return owner;
}

ClipboardStatus PutClipboardTexts(HWND owner, const std::vector<ClipboardText>& texts)
{
    // Declared before the clipboard object, so that on the way out the clipboard is closed first
    // and the leftover blocks are freed after that.
    GlobalBlocks blocks;
    for (const ClipboardText& text : texts)
        blocks.Blocks.push_back(AllocateText(text.Text));
    OpenedClipboard clipboard(owner);
    if (!clipboard.Opened || !::EmptyClipboard())
        return ClipboardStatus::CannotOpen;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (::SetClipboardData(texts[i].Format, blocks.Blocks[i]) == nullptr) {
            // Half a copy would paste as something other than what was copied.
            ::EmptyClipboard();
            return ClipboardStatus::Refused;
        }
        blocks.Blocks[i] = nullptr; // the clipboard owns it now
    }
    return ClipboardStatus::Done;
}

static_assert(kMaxClipboardTextBytes == std::size_t{64} << 20, "the message below names the limit");

CString ClipboardFailureText(ClipboardStatus status, const char* action, const char* what)
{
    struct Reason
    {
        ClipboardStatus Status;
        const char* Text;
    };
    static constexpr Reason kReasons[] = {
        {ClipboardStatus::NoData, "the clipboard holds no %s."},
        {ClipboardStatus::CannotOpen,
         "the clipboard could not be opened. Another program may be using it; try again."},
        {ClipboardStatus::Unreadable, "the clipboard's data could not be read."},
        {ClipboardStatus::Unterminated, "the clipboard's data is damaged."},
        {ClipboardStatus::TooLarge, "the clipboard's data is too large (more than 64 MB)."},
        {ClipboardStatus::Malformed, "the clipboard holds no %s that Quivane can read."},
        {ClipboardStatus::NoTarget, "there is no task to paste %s into."},
        {ClipboardStatus::Locked, "the task is protected."},
        {ClipboardStatus::Refused, "the clipboard refused the data."},
    };
    for (const Reason& reason : kReasons) {
        if (reason.Status != status)
            continue;
        CString because;
        // The reason is formatted first and then passed as an argument, so a percent sign in it is
        // not read as a format again. Reasons without %s ignore the extra argument. With
        // "commands" and "pasted", NoData gives "The commands could not be pasted: the clipboard
        // holds no commands."
        because.Format(reason.Text, what);
        CString text;
        text.Format("The %s could not be %s: %s", what, action, because.GetString());
        return text;
    }
    return CString();
}

BOOL IsClipboardTextAvailable(UINT format)
{
    return format != 0 && ::IsClipboardFormatAvailable(format);
}

ClipboardStatus TextFromBlock(const char* block, std::size_t blockSize, std::size_t maxBytes,
                              std::string& text)
{
    // One byte past the limit is searched, because the zero of a text of exactly maxBytes lies
    // there: with a limit of 4 and a block of 10, bytes 0 to 4 are searched. The addition cannot
    // overflow, since maxBytes is below blockSize in that case.
    const std::size_t scanned = blockSize <= maxBytes ? blockSize : maxBytes + 1;
    const auto* end = static_cast<const char*>(std::memchr(block, '\0', scanned));
    if (end == nullptr)
        return blockSize > maxBytes ? ClipboardStatus::TooLarge : ClipboardStatus::Unterminated;
    text.assign(block, static_cast<std::size_t>(end - block));
    return ClipboardStatus::Done;
}

ClipboardStatus ReadClipboardText(HWND owner, UINT format, std::string& text, std::size_t maxBytes)
{
    text.clear();
    if (!IsClipboardTextAvailable(format))
        return ClipboardStatus::NoData;
    OpenedClipboard clipboard(owner);
    if (!clipboard.Opened)
        return ClipboardStatus::CannotOpen;
    HGLOBAL block = ::GetClipboardData(format);
    if (block == nullptr)
        return ClipboardStatus::NoData;
    LockedBlock locked(block);
    if (locked.Bytes == nullptr)
        return ClipboardStatus::Unreadable;
    // GlobalSize may be larger than the size asked for at allocation, so it only bounds the search
    // and does not give the text's length.
    return TextFromBlock(locked.Bytes, ::GlobalSize(block), maxBytes, text);
}
