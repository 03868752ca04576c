/*
 * Two paths put text into a watched edit, and both are tested by IsKeptByCodePage: typed
 * characters in a thread hook, pasted text in OnPaste. A refusal on either path sets the edit's
 * mark, which stays until Wipe. The hook finds its edits through a list of plain pointers without
 * a lock, so Watch and Unwatch belong on the one thread whose messages are hooked.
 */
#include "editor/PassphraseEdit.h"

#include "editor/Passphrase.h"

#include <algorithm>
#include <vector>

namespace {

// The watched edits of the UI thread and the hook that serves them.
std::vector<CPassphraseEdit*> g_watched;
HHOOK g_hook = nullptr;

CPassphraseEdit* WatchedEdit(HWND window)
{
    for (CPassphraseEdit* edit : g_watched)
        if (edit->m_hWnd == window)
            return edit;
    return nullptr;
}

// Installed as a Unicode hook, it sees a typed character before the ANSI
// message loop turns it into code page text.
LRESULT CALLBACK TypedCharacterHook(int code, WPARAM removal, LPARAM message)
{
    MSG* msg = reinterpret_cast<MSG*>(message);
    // A peek that leaves the message queued would show it here again, so only its removal counts.
    if (code == HC_ACTION && removal == PM_REMOVE && msg->message == WM_CHAR) {
        CPassphraseEdit* edit = WatchedEdit(msg->hwnd);
        if (edit != nullptr && !IsKeptByCodePage(static_cast<wchar_t>(msg->wParam))) {
            edit->MarkUnkept();
            // The message still goes through the loop, but as WM_NULL it inserts nothing.
            msg->message = WM_NULL;
        }
    }
    return ::CallNextHookEx(g_hook, code, removal, message);
}

} // namespace

BOOL IsKeptByCodePage(wchar_t character)
{
    char bytes[8] = {};
    BOOL usedDefault = FALSE;
    // Without best fit, code page 1252 has no byte for U+0101 and sets usedDefault, instead of
    // quietly giving 'a'.
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &character, 1, bytes,
                                             sizeof bytes, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return FALSE;
    wchar_t back = 0;
    return ::MultiByteToWideChar(CP_ACP, 0, bytes, length, &back, 1) == 1 && back == character;
}

BOOL IsKeptByCodePage(const wchar_t* text, SIZE_T length)
{
    for (SIZE_T index = 0; index < length && text[index] != L'\0'; ++index)
        if (!IsKeptByCodePage(text[index]))
            return FALSE;
    return TRUE;
}

BEGIN_MESSAGE_MAP(CPassphraseEdit, CEdit)
ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

CPassphraseEdit::~CPassphraseEdit()
{
    // A pointer left in the list would be read by the hook after the edit is gone.
    Unwatch();
}

void CPassphraseEdit::Watch()
{
    if (m_bWatched)
        return;
    if (g_hook == nullptr)
        g_hook = ::SetWindowsHookExW(WH_GETMESSAGE, TypedCharacterHook, nullptr,
                                     ::GetCurrentThreadId());
    g_watched.push_back(this);
    m_bWatched = TRUE;
}

void CPassphraseEdit::Unwatch()
{
    if (!m_bWatched)
        return;
    g_watched.erase(std::remove(g_watched.begin(), g_watched.end(), this), g_watched.end());
    m_bWatched = FALSE;
    // The last edit to leave takes the hook down; the null handle lets a later Watch install it
    // again.
    if (g_watched.empty() && g_hook != nullptr) {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
}

void CPassphraseEdit::Wipe()
{
    WipePassphraseEdit(*this);
    m_bUnkept = FALSE;
}

// The clipboard's Unicode text is what a paste would insert; one character
// the code page cannot hold keeps the whole paste out.
LRESULT CPassphraseEdit::OnPaste(WPARAM, LPARAM)
{
    BOOL kept = TRUE;
    if (::OpenClipboard(m_hWnd)) {
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            // The block may be larger than its text, so this is only an upper bound and the null
            // ends the check.
            const SIZE_T length = ::GlobalSize(data) / sizeof(wchar_t);
            if (const wchar_t* text = static_cast<const wchar_t*>(::GlobalLock(data))) {
                kept = IsKeptByCodePage(text, length);
                ::GlobalUnlock(data);
            }
        }
        ::CloseClipboard();
    }
    if (!kept) {
        MarkUnkept();
        return 0;
    }
    return Default();
}
