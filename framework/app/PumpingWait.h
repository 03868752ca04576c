// Waiting of the UI thread for a worker thread or an event. The wait keeps
// dispatching the thread's messages, so a worker that sends a message to a
// window of the UI thread meanwhile cannot deadlock against it.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// How a wait treats the user meanwhile. A modal wait is what a modal dialog
// is to its owner: the windows the thread has when the wait begins (with
// every child they have or get) take no keys and no clicks until it ends,
// and show the wait cursor; sent and posted messages, painting and timers
// go on, and a window opened during the wait (a message box) takes input as
// usual. After NoticeAfter milliseconds Notice is called, once, so that a
// long wait can say what it waits for.
struct AfxWaitOptions
{
    BOOL Modal = FALSE;
    DWORD NoticeAfter = INFINITE;
    std::function<void()> Notice;
};

// Waits until one of the handles is signalled or the time is up, however busy
// the thread's queue is meanwhile. Returns WAIT_OBJECT_0 + index, WAIT_TIMEOUT
// or WAIT_FAILED. A WM_QUIT seen while waiting is posted again once the wait
// ends.
DWORD AfxPumpingWaitMultiple(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds,
                             const AfxWaitOptions& options = {});
DWORD AfxPumpingWait(HANDLE hObject, DWORD dwMilliseconds, const AfxWaitOptions& options = {});

// The next message for a loop that takes the thread's messages itself while
// hWnd holds the mouse (a bar or a splitter dragged). FALSE, with nothing
// taken, once hWnd has lost the mouse (a wait began meanwhile), and on
// WM_QUIT, which is posted again for the loop outside. A message taken as
// the mouse went is dispatched as the thread's loop would, never dropped.
BOOL AfxGetTrackingMessage(HWND hWnd, MSG* pMsg);

// What such a loop has drawn on the screen (the outline of a bar or a
// splitter being dragged), for as long as this object lives: a block that
// begins meanwhile and cancels the loop's mode erases it at once through the
// given function, which also tells the loop that it is gone, so that it does
// not stay drawn for the whole wait. Scopes nest.
class CTrackingOutline
{
public:
    explicit CTrackingOutline(std::function<void()> erase);
    ~CTrackingOutline();
    CTrackingOutline(const CTrackingOutline&) = delete;
    CTrackingOutline& operator=(const CTrackingOutline&) = delete;

    // Erases the innermost outline of the calling thread, if any.
    static void EraseCurrent();

private:
    std::function<void()> m_erase;
    CTrackingOutline* m_pOuter;
};

// The windows of the calling thread as they are now take no user input for
// as long as this object lives (the modal part of a modal wait), and what
// one of them was in the middle of with the mouse (a drag, a menu) ends as
// the block begins. Scopes nest.
class CUserInputBlock
{
public:
    CUserInputBlock();
    ~CUserInputBlock();
    CUserInputBlock(const CUserInputBlock&) = delete;
    CUserInputBlock& operator=(const CUserInputBlock&) = delete;

    // The window, or the window it is a child of, was there when the block began.
    BOOL IsBlocked(HWND hWnd) const;
    // A keyboard or mouse message for a blocked window, as a pump sees it.
    BOOL Blocks(const MSG& msg) const;

private:
    void CancelModes();
    void EndMoveOrSize() const;
    static void HideMenus();
    static BOOL CALLBACK HideMenuWindow(HWND hWnd, LPARAM lParam);
    static BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam);
    static LRESULT CALLBACK MouseHook(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHook(int nCode, WPARAM wParam, LPARAM lParam);

    std::vector<HWND> m_windows;
    HHOOK m_hMouseHook = nullptr;
    HHOOK m_hKeyboardHook = nullptr;
    CUserInputBlock* m_pOuter = nullptr;
    // The window whose mode the block cancelled, if any.
    HWND m_hCancelled = nullptr;
    // The window that the system's loop was moving or sizing by its frame
    // when the block began, if any.
    HWND m_hMoveSize = nullptr;
};
