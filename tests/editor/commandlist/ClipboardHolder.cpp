// Holds the clipboard open from another process, as another program may:
// opens it, signals the event named first on its command line, and closes it
// when the event named second is signalled (or after 30 seconds).
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    HANDLE opened = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    HANDLE release = ::OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
    if (opened == nullptr || release == nullptr || !::OpenClipboard(nullptr))
        return 1;
    ::SetEvent(opened);
    constexpr DWORD kLongestHoldMs = 30000;
    ::WaitForSingleObject(release, kLongestHoldMs);
    ::CloseClipboard();
    return 0;
}
