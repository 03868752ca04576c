/*
 * Drives real windows from a test: it sends or posts keys and mouse input, reads the clipboard and
 * the screen, and deals with dialogs and menus that would otherwise block the test. Sent input
 * arrives through the system, so most senders end in PumpPending(), which dispatches what has come
 * in; PumpUntil() repeats that until a condition holds. DialogAnswerer watches from its own thread
 * and presses buttons by posting, while MenuWatch and DialogWatchdog use timers that a modal loop
 * on the test's thread keeps dispatching. A listener saves a screenshot at a test's first failure.
 */
#include "tests/support/gui/GuiTestSupport.h"

#include "framework/app/WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace quivane::test {
namespace {

// Bounded, so that a window posting to itself cannot hang a test.
constexpr int kMaxMessagesPerPump = 10000;
// Shared by the message wait, the dialog watcher and the menu timer, so each looks again about
// every 10 ms.
constexpr DWORD kPollMs = 10;
constexpr int kDragSteps = 8;
// Input sent with SendInput reaches the queue a little later: a few empty
// rounds in a row tell that it has all been handled.
constexpr int kQuietRounds = 3;

void SendOne(INPUT input)
{
    ::SendInput(1, &input, sizeof(input));
}

POINT ToScreen(HWND hwnd, POINT client)
{
    ::ClientToScreen(hwnd, &client);
    return client;
}

std::string WindowText(HWND hwnd)
{
    // Longer text is cut to 1023 characters, as the last byte holds the terminator.
    char text[1024] = {};
    ::GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

std::string ClassName(HWND hwnd)
{
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

struct DialogSearch
{
    std::string containing;
    DWORD threadId; // 0: any thread of this process
    HWND found;
};

// Enumeration callback: TRUE goes on to the next window, FALSE stops at the match. Only visible
// dialogs of this process count, so another program's box is never answered.
BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD pid = 0;
    const DWORD tid = ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != ::GetCurrentProcessId() || !::IsWindowVisible(hwnd) || ClassName(hwnd) != "#32770")
        return TRUE;
    if (search->threadId != 0 && tid != search->threadId)
        return TRUE;
    // Title and message are joined, so the wanted words may stand in either; the line break keeps
    // a match from running from one into the other unless it holds a break itself.
    const std::string text = WindowText(hwnd) + "\n" + MessageBoxText(hwnd);
    if (search->containing.empty() || text.find(search->containing) != std::string::npos) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Gives the first match in the order EnumWindows() visits the windows, or null when none fits. An
// empty text matches every visible dialog of the process, or of the given thread.
HWND FindDialogOf(const std::string& containing, DWORD threadId)
{
    DialogSearch search{containing, threadId, nullptr};
    ::EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Predefined formats have no registered name to ask the system for, so their names come from this
// table. Null tells the caller to try the registered names.
const char* StandardFormatName(UINT format)
{
    static const struct
    {
        UINT format;
        const char* name;
    } kNames[] = {{CF_TEXT, "CF_TEXT"},
                  {CF_BITMAP, "CF_BITMAP"},
                  {CF_OEMTEXT, "CF_OEMTEXT"},
                  {CF_DIB, "CF_DIB"},
                  {CF_UNICODETEXT, "CF_UNICODETEXT"},
                  {CF_LOCALE, "CF_LOCALE"},
                  {CF_HDROP, "CF_HDROP"},
                  {CF_DIBV5, "CF_DIBV5"}};
    for (const auto& entry : kNames)
        if (entry.format == format)
            return entry.name;
    return nullptr;
}

// Opens the clipboard, retrying while another program holds it.
bool OpenClipboardPatiently()
{
    return PumpUntil([] { return ::OpenClipboard(nullptr) != FALSE; }, 2000);
}

std::string GlobalBytes(HANDLE handle)
{
    if (handle == nullptr)
        return {};
    // GlobalSize() may be larger than the size first asked for, so the bytes can have a tail after
    // the real data.
    const SIZE_T size = ::GlobalSize(handle);
    const void* data = ::GlobalLock(handle);
    if (data == nullptr)
        return {};
    std::string bytes(static_cast<const char*>(data), size);
    ::GlobalUnlock(handle);
    return bytes;
}

// Expects rows already padded and ordered bottom up, which is what a positive biHeight declares.
bool WriteBmp(const std::string& path, int width, int height, const std::vector<BYTE>& pixels)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42; // "BM"
    // The pixels follow the two headers directly: 14 + 40 bytes puts them at offset 54.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool ok = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                    std::fwrite(&info, sizeof(info), 1, out) == 1 &&
                    std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    // The close comes first in the expression, so the file is closed even after a failed write,
    // and an error while flushing also counts as failure.
    return std::fclose(out) == 0 && ok;
}

// Leaves a picture of the screen behind for every failing test, taken when
// its first failure is reported: by the end of the test its teardown has
// closed the windows and the picture would show nothing.
class ScreenshotOnFailure : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { m_taken = false; }

    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        // Later failures of the same test keep the first picture.
        if (!result.failed() || m_taken)
            return;
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A failure reported outside a running test has no name to save under.
        if (info == nullptr)
            return;
        m_taken = true;
        const std::string folder = ScreenshotFolder();
        ::CreateDirectoryA(folder.c_str(), nullptr);
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would be read as folders:
        // "Sides/Dock.Moves/2" becomes "Sides_Dock.Moves_2".
        std::replace(name.begin(), name.end(), '/', '_');
        const std::string path = folder + "\\" + name + ".bmp";
        if (SaveWindowScreenshot(nullptr, path))
            std::printf("Screenshot of the failure: %s\n", path.c_str());
    }

    bool m_taken = false;
};

// Installed with the first GUI helper a test program links.
const bool kScreenshotListenerInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    // The value itself does not matter: initialising this constant is what runs the registration
    // before main. The listener list owns the object from then on.
    return true;
}();

} // namespace

void PumpPending()
{
    MSG msg;
    for (int i = 0; i < kMaxMessagesPerPump && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
         ++i) {
        // A test's main frame closing posts a quit that no loop is there to
        // end: dropped, since one left in the queue comes out ahead of the
        // input sent after it and would hold that input back.
        if (msg.message == WM_QUIT)
            continue;
        // As the program's loop does: the application sees each message
        // first, so accelerators and a modeless dialog's keys take effect.
        CWinApp* app = AfxGetApp();
        // TRUE means the message was used up here, so translating and dispatching it as well would
        // handle it twice.
        if (app != nullptr && app->PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // One idle pass follows each drain, even when no message was waiting, so work left to idle
    // time gets done.
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

// Each check that finds the queue empty adds one to the count, and the fourth ends the wait.
// Reaching the timeout is not reported to the caller.
void PumpUntilQuiet(DWORD timeoutMs)
{
    int quietRounds = 0;
    PumpUntil([&] { return ::GetQueueStatus(QS_ALLINPUT) == 0 && ++quietRounds > kQuietRounds; },
              timeoutMs);
}

// Pumps before the first test of the condition, so it may already hold through messages that were
// waiting. The condition is run repeatedly and must bear that; with a timeout of 0 there is still
// one pump.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        PumpPending();
        if (condition())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms. The condition gets a last chance before the wait is given up.
        if (::GetTickCount() - start >= timeoutMs)
            return condition();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    }
}

void SendKey(WORD vk, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    // The scan code is filled in too, for code that reads it from the message rather than the
    // virtual key.
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    // These keys share scan codes with the number pad; the extended flag tells the two apart.
    const bool extended = vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN ||
                          vk == VK_HOME || vk == VK_END || vk == VK_PRIOR || vk == VK_NEXT ||
                          vk == VK_INSERT || vk == VK_DELETE;
    if (extended)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    SendOne(input);
}

// Released in reverse order, as a hand would: Ctrl, Shift down is followed by Shift, Ctrl up.
void PressModifiers(std::initializer_list<WORD> modifiers, bool down)
{
    if (down) {
        for (WORD vk : modifiers)
            SendKey(vk, true);
    } else {
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
            SendKey(*it, false);
    }
}

// All events are sent before the pump, so the modifiers are down when the key goes in and up again
// by the end.
void TapKey(WORD vk, std::initializer_list<WORD> modifiers)
{
    PressModifiers(modifiers, true);
    SendKey(vk, true);
    SendKey(vk, false);
    PressModifiers(modifiers, false);
    PumpPending();
}

void TypeText(const std::string& text)
{
    for (char ch : text) {
        const SHORT scan = ::VkKeyScanA(ch);
        // The keyboard layout has no key for this character, so it is left out.
        if (scan == -1)
            continue;
        const WORD vk = LOBYTE(scan);
        // The high byte holds the shift state and bit 0 is Shift: on a US layout 'A' gives 0x0141,
        // so key 0x41 is tapped with Shift held.
        if (HIBYTE(scan) & 1)
            TapKey(vk, {VK_SHIFT});
        else
            TapKey(vk);
    }
}

// Needs no key on the layout, since the character itself travels in the scan code field. Nothing
// is pumped here: the caller has to pump before it looks at the result.
void TypeUnicode(const std::wstring& text)
{
    for (wchar_t character : text)
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = character;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            SendOne(input);
        }
}

void SendMouseAt(POINT screen, DWORD buttonFlags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 over the primary screen. On a 1920 pixel wide screen
    // x = 1919 gives 65535 and x = 960 gives 32784.
    input.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = buttonFlags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendOne(input);
}

void MoveMouseTo(POINT screen)
{
    SendMouseAt(screen, 0);
    PumpPending();
}

void ClickAt(HWND hwnd, POINT client, bool right)
{
    const POINT screen = ToScreen(hwnd, client);
    // Moved and pumped first, so the window has handled the pointer's arrival before the button
    // goes down.
    MoveMouseTo(screen);
    SendMouseAt(screen, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendMouseAt(screen, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    PumpPending();
}

void DoubleClickAt(HWND hwnd, POINT client)
{
    const POINT screen = ToScreen(hwnd, client);
    MoveMouseTo(screen);
    // Both clicks are sent without a pump between them, so slow handling of the first cannot push
    // the second past the double-click time.
    for (int i = 0; i < 2; ++i) {
        SendMouseAt(screen, MOUSEEVENTF_LEFTDOWN);
        SendMouseAt(screen, MOUSEEVENTF_LEFTUP);
    }
    PumpPending();
}

void DragFromTo(HWND hwnd, POINT fromClient, POINT toClient, std::initializer_list<WORD> modifiers)
{
    // Both points are converted before the drag starts, so the target stays put even if the window
    // moves with the pointer.
    DragOnScreen(ToScreen(hwnd, fromClient), ToScreen(hwnd, toClient), modifiers);
}

void DragOnScreen(POINT from, POINT to, std::initializer_list<WORD> modifiers)
{
    MoveMouseTo(from);
    PressModifiers(modifiers, true);
    SendMouseAt(from, MOUSEEVENTF_LEFTDOWN);
    // Lets the window see the press, and take the capture if it wants it, before the pointer
    // moves.
    PumpPending();
    for (int step = 1; step <= kDragSteps; ++step) {
        // The steps are even and the last one lands exactly on the target: from x = 100 to 180
        // they are 110, 120 and so on up to 180.
        const POINT at{from.x + (to.x - from.x) * step / kDragSteps,
                       from.y + (to.y - from.y) * step / kDragSteps};
        MoveMouseTo(at);
    }
    SendMouseAt(to, MOUSEEVENTF_LEFTUP);
    PressModifiers(modifiers, false);
    PumpPending();
}

// Goes straight to the window's queue, so it needs no focus and leaves the real key state alone.
// The low bits hold a repeat count of 1; bits 30 and 31 on the second message mark a key that was
// down and is being released.
void PostKey(HWND hwnd, WORD vk)
{
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageA(hwnd, WM_KEYDOWN, vk, scan | 1);
    ::PostMessageA(hwnd, WM_KEYUP, vk, scan | 1 | (3u << 30));
}

// The cast to BYTE keeps characters from 0x80 up from being sign-extended: 0xE9 stays 0xE9.
void PostChar(HWND hwnd, char ch)
{
    ::PostMessageA(hwnd, WM_CHAR, static_cast<BYTE>(ch), 1);
}

// Unlike ClickAt(), this does not move the pointer, so code that asks for the cursor position will
// not see this point.
void PostClick(HWND hwnd, POINT client)
{
    const LPARAM at = MAKELPARAM(client.x, client.y);
    ::PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(hwnd, WM_LBUTTONUP, 0, at);
}

HWND FindDialog(const std::string& containing)
{
    return FindDialogOf(containing, 0);
}

// Falls back to the window title when the dialog has no such control, so an ordinary dialog still
// gives some text.
std::string MessageBoxText(HWND dialog)
{
    // A message box keeps its text in a static control of id 0xFFFF.
    constexpr int kMessageBoxTextId = 0xFFFF;
    if (HWND text = ::GetDlgItem(dialog, kMessageBoxTextId))
        return WindowText(text);
    return WindowText(dialog);
}

std::string DescribeBox(HWND dialog)
{
    return "\"" + WindowText(dialog) + "\" saying \"" + MessageBoxText(dialog) + "\"";
}

// Tries the least committing button first: a box with Yes and No but no Cancel gets No. With none
// of the three present, a Cancel command is posted all the same.
void CloseBox(HWND dialog)
{
    // Posted, so that a watcher never waits on the box's modal loop.
    for (int button : {IDCANCEL, IDNO, IDOK}) {
        if (HWND control = ::GetDlgItem(dialog, button)) {
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                           reinterpret_cast<LPARAM>(control));
            return;
        }
    }
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

DialogAnswerer::DialogAnswerer(int buttonId, const std::string& containing, DWORD standLimitMs)
    : m_buttonId(buttonId), m_containing(containing), m_standLimitMs(standLimitMs)
{
    ::InitializeCriticalSection(&m_lock);
    // Manual reset, not signalled: once set it stays set, so the watcher cannot miss it.
    m_stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Started last, because the watcher uses the event and the lock.
    m_thread = ::CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

DialogAnswerer::~DialogAnswerer()
{
    Stop();
    ::CloseHandle(m_stop);
    ::DeleteCriticalSection(&m_lock);
}

void DialogAnswerer::Stop()
{
    // Makes a second call do nothing, as when the destructor follows an explicit Stop().
    if (m_thread == nullptr)
        return;
    ::SetEvent(m_stop);
    // The watcher may be sending to a window of this thread: keep pumping.
    while (::MsgWaitForMultipleObjects(1, &m_thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        PumpPending();
    ::CloseHandle(m_thread);
    m_thread = nullptr;
}

// Takes the lock because the watcher thread writes the flag.
bool DialogAnswerer::Seen() const
{
    ::EnterCriticalSection(&m_lock);
    const bool seen = m_seen;
    ::LeaveCriticalSection(&m_lock);
    return seen;
}

std::string DialogAnswerer::Text() const
{
    ::EnterCriticalSection(&m_lock);
    std::string text = m_text;
    ::LeaveCriticalSection(&m_lock);
    return text;
}

// Pumps while it waits, so a box opened by a queued message can appear.
bool DialogAnswerer::WaitSeen(DWORD timeoutMs)
{
    return PumpUntil([this] { return Seen(); }, timeoutMs);
}

DWORD WINAPI DialogAnswerer::Watch(void* param)
{
    auto* self = static_cast<DialogAnswerer*>(param);
    StandingBox standing;
    // The wait is both the pause between looks and the exit: a timeout means look again, a
    // signalled event ends the loop.
    while (::WaitForSingleObject(self->m_stop, kPollMs) == WAIT_TIMEOUT)
        self->Look(standing);
    return 0;
}

// Answers the first box of its kind; any box of its kind still there past the
// limit is closed and fails the test. The failure is raised here, while the
// box is still on the screen for the failure's screenshot.
void DialogAnswerer::Look(StandingBox& standing)
{
    HWND dialog = FindDialogOf(m_containing, 0);
    // A different box, or none, restarts the clock, so the limit counts for one box and not for
    // several in a row.
    if (dialog != standing.box)
        standing = {dialog, ::GetTickCount64()};
    if (dialog == nullptr)
        return;
    // Only the first match gets the chosen button. If that press does not close it, the same box
    // later runs into the limit.
    if (!Seen()) {
        Answer(dialog);
        return;
    }
    // After closing has been tried once, the same box is not reported again at every poll.
    if (standing.closed || ::GetTickCount64() - standing.since < m_standLimitMs)
        return;
    standing.closed = true;
    ADD_FAILURE() << "A box stayed up for " << m_standLimitMs
                  << " ms and was closed: " << DescribeBox(dialog);
    CloseBox(dialog);
}

void DialogAnswerer::Answer(HWND dialog)
{
    ::EnterCriticalSection(&m_lock);
    m_text = MessageBoxText(dialog);
    // Set under the same lock as the text, so a caller that finds Seen() true can read the text
    // that goes with it.
    m_seen = true;
    ::LeaveCriticalSection(&m_lock);
    // Posted, so the watcher never waits on the dialog's modal loop.
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(m_buttonId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, m_buttonId)));
}

namespace {

// The timer callback gets only a timer id, so it finds its object here. There is one slot per
// thread, and the watch made last holds it.
thread_local MenuWatch* t_pMenuWatch = nullptr;

struct PopupSearch
{
    HWND found = nullptr;
};

// The first visible popup menu window of the thread in z-order: the one
// opened last.
BOOL CALLBACK MatchPopupMenu(HWND hwnd, LPARAM param)
{
    if (ClassName(hwnd) != "#32768" || !::IsWindowVisible(hwnd))
        return TRUE;
    reinterpret_cast<PopupSearch*>(param)->found = hwnd;
    return FALSE;
}

} // namespace

// Must be made on the thread that will open the menu, before it opens: the menu's own loop then
// dispatches the timer while the caller is blocked.
MenuWatch::MenuWatch(std::function<bool(HWND popup)> step, DWORD timeoutMs)
    : m_step(std::move(step)), m_deadline(::GetTickCount() + timeoutMs)
{
    t_pMenuWatch = this;
    m_timer = ::SetTimer(nullptr, 0, kPollMs, Tick);
}

MenuWatch::~MenuWatch()
{
    ::KillTimer(nullptr, m_timer);
    if (t_pMenuWatch == this)
        t_pMenuWatch = nullptr;
}

void CALLBACK MenuWatch::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    // A tick that was queued before its timer was killed can still arrive, so the id must match
    // the current watch.
    if (t_pMenuWatch != nullptr && t_pMenuWatch->m_timer == id)
        t_pMenuWatch->Poll();
}

// Runs the step on the newest popup at each tick until it returns true or time runs out. While no
// popup is up it just waits. Either ending stops the timer and closes the menu, which gives
// control back to the blocked caller.
void MenuWatch::Poll()
{
    if (m_ended)
        return;
    PopupSearch search;
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchPopupMenu, reinterpret_cast<LPARAM>(&search));
    // The signed difference stays right when the tick count wraps around between start and
    // deadline.
    const bool late = static_cast<LONG>(::GetTickCount() - m_deadline) > 0;
    if (search.found != nullptr && !late && !m_step(search.found))
        return;
    if (search.found == nullptr && !late)
        return;
    // Reached in time only when the step has returned true; a timeout leaves the result false.
    m_done = !late;
    m_ended = true;
    ::KillTimer(nullptr, m_timer);
    ::EndMenu();
}

std::vector<std::string> ClipboardFormatNames()
{
    std::vector<std::string> names;
    if (!OpenClipboardPatiently())
        return names;
    // Starting at 0 and passing in the last format walks the list; 0 ends it. A format without any
    // name is listed by number, such as "#130".
    for (UINT format = ::EnumClipboardFormats(0); format != 0;
         format = ::EnumClipboardFormats(format)) {
        if (const char* standard = StandardFormatName(format)) {
            names.push_back(standard);
            continue;
        }
        char name[256] = {};
        if (::GetClipboardFormatNameA(format, name, sizeof(name)) > 0)
            names.push_back(name);
        else
            names.push_back("#" + std::to_string(format));
    }
    ::CloseClipboard();
    return names;
}

std::string ClipboardText()
{
    if (!OpenClipboardPatiently())
        return {};
    std::string bytes = GlobalBytes(::GetClipboardData(CF_TEXT));
    ::CloseClipboard();
    // Cut at the first null, since the memory block can be longer than the text. Without a null
    // the whole block is returned.
    return bytes.substr(0, bytes.find('\0'));
}

std::string ClipboardBytes(const char* formatName)
{
    // Registering a name that already exists returns the existing id, so this finds the format
    // another program put there.
    const UINT format = ::RegisterClipboardFormatA(formatName);
    if (!OpenClipboardPatiently())
        return {};
    std::string bytes = GlobalBytes(::GetClipboardData(format));
    ::CloseClipboard();
    return bytes;
}

bool PutClipboardUnicode(const std::wstring& text)
{
    // Counts the terminator: two characters take 6 bytes.
    const SIZE_T size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (data == nullptr)
        return false;
    std::memcpy(::GlobalLock(data), text.c_str(), size);
    ::GlobalUnlock(data);
    if (!OpenClipboardPatiently()) {
        ::GlobalFree(data);
        return false;
    }
    ::EmptyClipboard();
    const bool put = ::SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    ::CloseClipboard();
    // After a successful SetClipboardData() the system owns the memory, so it is freed here only
    // on failure.
    if (!put)
        ::GlobalFree(data);
    return put;
}

// Adds the measured border and caption to the wanted size: a 900 x 700 window with an 884 x 661
// client area needs 1016 x 639 for 1000 x 600.
void SetClientSize(HWND hwnd, int width, int height)
{
    RECT window = {};
    RECT client = {};
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    ::SetWindowPos(hwnd, nullptr, 0, 0,
                   width + (window.right - window.left) - (client.right - client.left),
                   height + (window.bottom - window.top) - (client.bottom - client.top),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The pixels of a bitmap, row by row from the top; empty when unreadable.
std::vector<RGBQUAD> BitmapPixels(HDC dc, HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel fills one RGBQUAD and rows need no padding, so index y * width + x
    // finds it.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> pixels(static_cast<size_t>(width) * height);
    // The call returns the number of rows copied; anything short of all of them counts as
    // unreadable.
    if (::GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) != height)
        pixels.clear();
    return pixels;
}

} // namespace

// True when at most one pixel in oneIn differs: with 100 pixels and oneIn 10, at least 90 must
// match. Empty pictures or different sizes are never the same, so a failed capture does not pass
// as a match.
bool MostlySame(const std::vector<RGBQUAD>& before, const std::vector<RGBQUAD>& after, int oneIn)
{
    if (before.empty() || before.size() != after.size())
        return false;
    size_t same = 0;
    for (size_t i = 0; i < before.size(); ++i)
        same += std::memcmp(&before[i], &after[i], sizeof(RGBQUAD)) == 0 ? 1 : 0;
    // Multiplied out rather than divided, so no fraction is lost to rounding.
    return same * oneIn >= before.size() * (oneIn - 1);
}

std::vector<RGBQUAD> ScreenPixels(const RECT& screenRect)
{
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    if (width <= 0 || height <= 0)
        return {};
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, screenRect.left, screenRect.top, SRCCOPY);
    ::SelectObject(memory, old);
    // Read only after the old bitmap is back in the DC, as GetDIBits() requires the bitmap not to
    // be selected.
    std::vector<RGBQUAD> pixels = BitmapPixels(memory, bitmap, width, height);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

TextInk InkOf(const std::vector<RGBQUAD>& pixels, int width, COLORREF background)
{
    TextInk ink;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const RGBQUAD& pixel = pixels[i];
        if (RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue) == background)
            continue;
        // The pixels run row by row from the top, so the first one that differs from the
        // background sets the top and the last one seen sets the bottom.
        const int y = static_cast<int>(i) / width;
        ink.top = ink.pixels == 0 ? y : ink.top;
        ink.bottom = y;
        ++ink.pixels;
    }
    return ink;
}

// Draws the text unclipped in memory and measures it, which gives a test a reference for text it
// finds on the screen.
TextInk WholeTextInk(const std::string& text, HFONT font, COLORREF background, COLORREF ink)
{
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ oldFont = ::SelectObject(memory, font);
    SIZE extent = {};
    ::GetTextExtentPoint32A(memory, text.c_str(), static_cast<int>(text.size()), &extent);
    // Room of a whole line on every side: no letter reaches past it.
    const int width = extent.cx + 2 * extent.cy;
    // For an extent of 80 x 16 the bitmap is 112 x 48 and the text starts at (16, 16).
    const int height = 3 * extent.cy;
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    const RECT all = {0, 0, width, height};
    HBRUSH brush = ::CreateSolidBrush(background);
    ::FillRect(memory, &all, brush);
    ::DeleteObject(brush);
    ::SetBkMode(memory, TRANSPARENT);
    ::SetTextColor(memory, ink);
    ::TextOutA(memory, extent.cy, extent.cy, text.c_str(), static_cast<int>(text.size()));
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    const std::vector<RGBQUAD> pixels = BitmapPixels(memory, bitmap, width, height);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return InkOf(pixels, width, background);
}

// A BMP file stores 24-bit rows from the bottom up, each padded to four bytes.
bool SaveWindowScreenshot(HWND hwnd, const std::string& path)
{
    RECT rect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    // A null window keeps the rectangle of the whole primary screen.
    if (hwnd != nullptr && !::GetWindowRect(hwnd, &rect))
        return false;
    // Copied from the screen, so whatever covers the window is in the picture too.
    const std::vector<RGBQUAD> shown = ScreenPixels(rect);
    if (shown.empty())
        return false;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Rounds up to a multiple of four: 5 pixels take 15 bytes and the row becomes 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<BYTE> pixels(stride * height);
    for (int y = 0; y < height; ++y) {
        // Turns the picture over: the top row, y = 0, goes into the last row of the buffer.
        BYTE* row = pixels.data() + stride * static_cast<size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const RGBQUAD& pixel = shown[static_cast<size_t>(y) * width + x];
            row[3 * x] = pixel.rgbBlue;
            row[3 * x + 1] = pixel.rgbGreen;
            row[3 * x + 2] = pixel.rgbRed;
        }
    }
    return WriteBmp(path, width, height, pixels);
}

std::string ScreenshotFolder()
{
    char folder[MAX_PATH] = {};
    const DWORD length =
        ::GetEnvironmentVariableA("QUIVANE_SCREENSHOT_DIR", folder, sizeof(folder));
    // A length of 0 means the variable is unset or empty. For a value that does not fit, the call
    // returns the size it needs, so the default is used then as well.
    if (length > 0 && length < sizeof(folder))
        return folder;
    return "screenshots";
}

namespace {

BOOL CALLBACK CancelDialog(HWND hwnd, LPARAM)
{
    char className[16] = {};
    ::GetClassNameA(hwnd, className, static_cast<int>(sizeof(className)));
    if (::lstrcmpA(className, "#32770") == 0)
        ::PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Goes on after a match, so that nested dialogs are all cancelled.
    return TRUE;
}

} // namespace

// The timer has no window, so its callback runs from any message loop of this thread, including a
// dialog's modal one. It repeats until the destructor kills it, so a dialog opened later is
// cancelled at a following tick.
DialogWatchdog::DialogWatchdog(UINT timeoutMs) : m_timer(::SetTimer(nullptr, 0, timeoutMs, OnTimer))
{
}

DialogWatchdog::~DialogWatchdog()
{
    ::KillTimer(nullptr, m_timer);
}

void CALLBACK DialogWatchdog::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), CancelDialog, 0);
}

} // namespace quivane::test
