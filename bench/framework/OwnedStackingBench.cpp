// Times the main window's check that the windows it owns lie above it, as
// the desktop fills with other programs' windows: the whole desktop walked
// from the top (the old way), against this thread's own windows only
// (EnumThreadWindows, the way the frame looks now). The other windows
// belong to another thread, as another program's would.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 200;
constexpr int kDesktopSizes[] = {10, 500, 2000};

template <class F> double MicrosecondsPerRound(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i)
        work();
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / kRounds;
}

HWND MakeWindow(HWND owner)
{
    return ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 10, 10, owner, nullptr,
                             nullptr, nullptr);
}

// The old way: every top-level window of the desktop, from the top.
int CoveredByDesktopWalk(HWND owner)
{
    int covered = 0;
    bool ownerSeen = false;
    for (HWND hWnd = ::GetTopWindow(nullptr); hWnd != nullptr;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (hWnd == owner)
            ownerSeen = true;
        else if (ownerSeen && ::GetWindow(hWnd, GW_OWNER) == owner)
            ++covered;
    }
    return covered;
}

struct OwnStacking
{
    HWND owner;
    bool ownerSeen = false;
    int covered = 0;
};

BOOL CALLBACK LookAtOwnWindow(HWND hWnd, LPARAM lParam)
{
    auto& stacking = *reinterpret_cast<OwnStacking*>(lParam);
    if (hWnd == stacking.owner)
        stacking.ownerSeen = true;
    else if (stacking.ownerSeen && ::GetWindow(hWnd, GW_OWNER) == stacking.owner)
        ++stacking.covered;
    return TRUE;
}

// The new way: this thread's own top-level windows only.
int CoveredByOwnWindows(HWND owner)
{
    OwnStacking stacking{owner};
    ::EnumThreadWindows(::GetCurrentThreadId(), LookAtOwnWindow,
                        reinterpret_cast<LPARAM>(&stacking));
    return stacking.covered;
}

struct Others
{
    int count;
    HANDLE ready;
    HANDLE done;
};

// Another thread's windows stand for the other programs on the desktop.
DWORD WINAPI MakeOtherWindows(void* parameter)
{
    auto& others = *static_cast<Others*>(parameter);
    std::vector<HWND> windows;
    for (int i = 0; i < others.count; ++i)
        windows.push_back(MakeWindow(nullptr));
    ::SetEvent(others.ready);
    ::WaitForSingleObject(others.done, INFINITE);
    for (HWND hWnd : windows)
        ::DestroyWindow(hWnd);
    return 0;
}

} // namespace

int main()
{
    const HWND owner = MakeWindow(nullptr);
    MakeWindow(owner);
    MakeWindow(owner);
    for (int size : kDesktopSizes) {
        Others others{size, ::CreateEventA(nullptr, TRUE, FALSE, nullptr),
                      ::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        HANDLE thread = ::CreateThread(nullptr, 0, MakeOtherWindows, &others, 0, nullptr);
        ::WaitForSingleObject(others.ready, INFINITE);
        const double walk = MicrosecondsPerRound([&] { CoveredByDesktopWalk(owner); });
        const double own = MicrosecondsPerRound([&] { CoveredByOwnWindows(owner); });
        std::printf("%5d other windows: desktop walk %9.1f us per check   own windows %7.1f us "
                    "per check\n",
                    size, walk, own);
        ::SetEvent(others.done);
        ::WaitForSingleObject(thread, INFINITE);
        for (HANDLE handle : {thread, others.ready, others.done})
            ::CloseHandle(handle);
    }
    return 0;
}
