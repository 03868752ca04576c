// Counts of the live windows, menus and drawing objects of the process, for
// the leak checks of the MDI GUI tests.
#pragma once

#include <windows.h>

namespace guiprobe {

// Windows of this thread, top-level and children.
inline int CountThreadWindows()
{
    struct Counter
    {
        static BOOL CALLBACK Child(HWND, LPARAM lParam)
        {
            ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        }
        static BOOL CALLBACK Top(HWND hWnd, LPARAM lParam)
        {
            ++*reinterpret_cast<int*>(lParam);
            ::EnumChildWindows(hWnd, &Child, lParam);
            return TRUE;
        }
    };
    int nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &Counter::Top, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

// Handles are looked up by their table index alone; the system accepts a
// handle without its generation bits, so every live object is found.
constexpr UINT_PTR kHandleIndexEnd = 0x10000;

inline int CountMenus()
{
    int nCount = 0;
    for (UINT_PTR i = 1; i < kHandleIndexEnd; ++i)
        nCount += ::IsMenu(reinterpret_cast<HMENU>(i)) ? 1 : 0;
    return nCount;
}

inline int CountGdiObjects()
{
    int nCount = 0;
    for (UINT_PTR i = 1; i < kHandleIndexEnd; ++i)
        nCount += ::GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0 ? 1 : 0;
    return nCount;
}

struct ObjectCounts
{
    int nWindows;
    int nMenus;
    int nGdiObjects;
};

inline ObjectCounts TakeObjectCounts()
{
    return ObjectCounts{CountThreadWindows(), CountMenus(), CountGdiObjects()};
}

} // namespace guiprobe
