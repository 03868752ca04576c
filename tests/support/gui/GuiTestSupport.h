// What the GUI tests share: bounded waits that keep the message loop running,
// real input (SendInput) and posted input, message boxes found and answered
// from a watcher thread, the clipboard's formats read back, and screenshots
// that a failing test leaves behind.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace quivane::test {

constexpr DWORD kDefaultWaitMs = 5000;

// Dispatches every message waiting for this thread (bounded). When a
// framework application object exists, each message is offered to its
// PreTranslateMessage first and its idle updates run, as in the program's loop;
// a stray WM_QUIT is dropped.
void PumpPending();
// Pumps until the condition holds or the time runs out; the condition's last
// answer.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = kDefaultWaitMs);
// Pumps until the queue stays empty for a few rounds (input sent just before
// has been handled), or the time runs out.
void PumpUntilQuiet(DWORD timeoutMs = 1000);

// Real input through SendInput: it reaches whichever window has the focus or
// lies under the pointer, as a user's would.
void SendKey(WORD vk, bool down);
// Presses the modifiers in order, or releases them in reverse.
void PressModifiers(std::initializer_list<WORD> modifiers, bool down);
// Presses the modifiers, taps the key, releases the modifiers in reverse.
void TapKey(WORD vk, std::initializer_list<WORD> modifiers = {});
// Types printable text key by key (with Shift where the layout needs it).
void TypeText(const std::string& text);
// Types characters as the keyboard's Unicode packets (VK_PACKET), as an
// input method or a layout of another script sends them.
void TypeUnicode(const std::wstring& text);
void MoveMouseTo(POINT screen);
// The pointer moved to a screen point with the button flags given, in one
// input, without pumping: it may run inside another modal loop.
void SendMouseAt(POINT screen, DWORD buttonFlags);
// A click at a point in the window's client coordinates. Every button press
// and release carries its point: one without a point is taken wherever the
// system's pointer is then, and under Wine's X11 driver a busy program sets
// that pointer back to where an earlier move of the test had put it.
void ClickAt(HWND hwnd, POINT client, bool right = false);
void DoubleClickAt(HWND hwnd, POINT client);
// Press at one client point, move in steps, release at the other.
void DragFromTo(HWND hwnd, POINT fromClient, POINT toClient,
                std::initializer_list<WORD> modifiers = {});
// The same between two points of the screen.
void DragOnScreen(POINT from, POINT to, std::initializer_list<WORD> modifiers = {});

// Posted input: for a window that must get the keys whatever has the focus.
void PostKey(HWND hwnd, WORD vk);
void PostChar(HWND hwnd, char ch);
void PostClick(HWND hwnd, POINT client);

// A visible top-level dialog of this process whose caption or text holds
// the given text (any dialog when empty); null when there is none.
HWND FindDialog(const std::string& containing = {});
// The text of a message box (its static text), or of any dialog's caption.
std::string MessageBoxText(HWND dialog);
// A box's caption and text, as a failure names it.
std::string DescribeBox(HWND dialog);
// Closes a box as a user who gives up would: with its Cancel button, or with
// its No or OK where it has no Cancel.
void CloseBox(HWND dialog);

// How long a box that a helper waits on may stand before the helper closes it
// and fails the test: far beyond any answer, so only a stuck box reaches it.
constexpr DWORD kBoxStandLimitMs = 30000;

// A test's own safety net around a helper that should close what stands:
// once its time has passed, every dialog of the thread that made it is
// cancelled, so a helper that leaves a box up fails an expectation instead
// of hanging the program.
class DialogWatchdog
{
public:
    explicit DialogWatchdog(UINT timeoutMs);
    ~DialogWatchdog();
    DialogWatchdog(const DialogWatchdog&) = delete;
    DialogWatchdog& operator=(const DialogWatchdog&) = delete;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR m_timer;
};

// Watches, from a thread of its own, for a dialog (a message box) that a call
// on the UI thread opens modally; records its text and presses the button.
// Stop() (or the destructor) ends the watch; Seen() tells whether one came.
// A box of its kind that stands past the limit (its answer did not close it,
// or it came again) is closed, and the test fails naming it, so that a stuck
// box cannot hang the test program.
class DialogAnswerer
{
public:
    explicit DialogAnswerer(int buttonId = IDOK, const std::string& containing = {},
                            DWORD standLimitMs = kBoxStandLimitMs);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // Waits (pumping) until a dialog was answered or the time ran out.
    bool WaitSeen(DWORD timeoutMs = kDefaultWaitMs);
    bool Seen() const;
    std::string Text() const;
    void Stop();

private:
    // The box of its kind shown now, and since when.
    struct StandingBox
    {
        HWND box = nullptr;
        ULONGLONG since = 0;
        bool closed = false;
    };

    static DWORD WINAPI Watch(void* self);
    void Look(StandingBox& standing);
    void Answer(HWND dialog);
    int m_buttonId;
    std::string m_containing;
    DWORD m_standLimitMs;
    HANDLE m_thread = nullptr;
    HANDLE m_stop = nullptr;
    mutable CRITICAL_SECTION m_lock;
    std::string m_text;
    bool m_seen = false;
};

// Looks into a menu loop that the caller is about to enter on this thread:
// while a popup menu window is shown, the step is called at each poll with the
// topmost popup until it answers true; then the menus are closed. Past the
// time limit they are closed all the same and Done() stays false.
class MenuWatch
{
public:
    explicit MenuWatch(std::function<bool(HWND popup)> step, DWORD timeoutMs = kDefaultWaitMs);
    ~MenuWatch();
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

    bool Done() const { return m_done; }

private:
    static void CALLBACK Tick(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
    void Poll();
    std::function<bool(HWND)> m_step;
    DWORD m_deadline;
    UINT_PTR m_timer = 0;
    bool m_done = false;
    bool m_ended = false;
};

// The clipboard as another program would see it: the names of its formats
// (standard ones as "CF_TEXT" and so on), its text, a registered format's bytes.
std::vector<std::string> ClipboardFormatNames();
std::string ClipboardText();
std::string ClipboardBytes(const char* formatName);
// Puts Unicode text alone on the clipboard, as another program copying it would.
bool PutClipboardUnicode(const std::wstring& text);

// Sizes a window so that its client area is width x height, keeping its place.
void SetClientSize(HWND hwnd, int width, int height);

// The pixels the screen shows in a rectangle of screen coordinates, row by
// row from the top; empty when the rectangle is empty or cannot be read.
std::vector<RGBQUAD> ScreenPixels(const RECT& screenRect);
// The same picture shown, whatever a caret or a mark changed in it: at most
// one pixel in oneIn differs (and the sizes match).
bool MostlySame(const std::vector<RGBQUAD>& before, const std::vector<RGBQUAD>& after, int oneIn);
// Where a text's ink lies in a picture of one background colour: how many
// pixels differ from it, and the first and last rows that hold any.
struct TextInk
{
    int pixels = 0;
    int top = -1;
    int bottom = -1;

    int Rows() const { return pixels == 0 ? 0 : bottom - top + 1; }
};
TextInk InkOf(const std::vector<RGBQUAD>& pixels, int width, COLORREF background);
// The ink of a text drawn whole in a font (black unless another colour is
// given, on the background colour, with room above and below for any of its
// letters), as the screen would show it: the yardstick for a control's text
// that may have been cut.
TextInk WholeTextInk(const std::string& text, HFONT font, COLORREF background,
                     COLORREF ink = RGB(0, 0, 0));

// Saves what the screen shows of the window (the whole screen for null) as a
// 24-bit BMP file; false when it cannot.
bool SaveWindowScreenshot(HWND hwnd, const std::string& path);
// The folder that failure screenshots go to ("QUIVANE_SCREENSHOT_DIR", or
// "screenshots" under the current folder).
std::string ScreenshotFolder();

} // namespace quivane::test
