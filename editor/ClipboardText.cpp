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
        for (HGLOBAL block : Blocks)
            if (block != nullptr)
                ::GlobalFree(block);
    }
    std::vector<HGLOBAL> Blocks;
};

HGLOBAL AllocateText(const std::string& text)
{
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
    const char* const Bytes;
};

} // namespace

HWND ClipboardOwnerWindow()
{
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        return main->GetSafeHwnd();
    static HWND owner =
        ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    return owner;
}

BOOL PutClipboardTexts(HWND owner, const std::vector<ClipboardText>& texts)
{
    GlobalBlocks blocks;
    for (const ClipboardText& text : texts)
        blocks.Blocks.push_back(AllocateText(text.Text));
    OpenedClipboard clipboard(owner);
    if (!clipboard.Opened || !::EmptyClipboard())
        return FALSE;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (::SetClipboardData(texts[i].Format, blocks.Blocks[i]) != nullptr)
            blocks.Blocks[i] = nullptr; // the clipboard owns it now
    }
    return TRUE;
}

BOOL IsClipboardTextAvailable(UINT format)
{
    return format != 0 && ::IsClipboardFormatAvailable(format);
}

ClipboardStatus TextFromBlock(const char* block, std::size_t blockSize, std::size_t maxBytes,
                              std::string& text)
{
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
    return TextFromBlock(locked.Bytes, ::GlobalSize(block), maxBytes, text);
}
