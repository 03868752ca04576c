// Helpers of the MDI GUI tests: condition waits with a time limit, a
// picture of the window in front saved when a test fails, and counts of the live
// windows, menus and drawing objects of the process for leak checks.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace guiprobe {

// Dispatches messages until the condition holds or the time is up; the
// idle step (the application's idle pass) runs between rounds.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs,
                      const std::function<void()>& idle = {})
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (idle)
            idle();
        if (condition())
            return true;
        if (::GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Writes what a top-level window shows (frame included) as a 24-bit BMP.
inline bool SaveWindowBitmap(HWND hWnd, const std::string& path)
{
    RECT rect = {};
    ::GetWindowRect(hWnd, &rect);
    const int cx = rect.right - rect.left;
    const int cy = rect.bottom - rect.top;
    if (cx <= 0 || cy <= 0)
        return false;
    HDC hScreen = ::GetWindowDC(hWnd);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = cx;
    info.biHeight = cy;
    info.biPlanes = 1;
    info.biBitCount = 24;
    const DWORD stride = ((static_cast<DWORD>(cx) * 3 + 3) / 4) * 4;
    std::vector<BYTE> pixels(static_cast<size_t>(stride) * static_cast<size_t>(cy));
    ::GetDIBits(hMem, hBitmap, 0, static_cast<UINT>(cy), pixels.data(),
                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(hWnd, hScreen);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* pFile = std::fopen(path.c_str(), "wb");
    if (pFile == nullptr)
        return false;
    std::fwrite(&file, sizeof(file), 1, pFile);
    std::fwrite(&info, sizeof(info), 1, pFile);
    std::fwrite(pixels.data(), 1, pixels.size(), pFile);
    std::fclose(pFile);
    return true;
}

// Saves "<suite>.<test>.bmp" (in QUIVANE_SCREENSHOT_DIR, else the current
// folder) after every failed test.
class ScreenshotOnFailure : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (info.result() == nullptr || !info.result()->Failed())
            return;
        const char* pszDir = std::getenv("QUIVANE_SCREENSHOT_DIR");
        std::string path = pszDir != nullptr ? std::string(pszDir) + "\\" : std::string();
        path += std::string(info.test_suite_name()) + "." + info.name() + ".bmp";
        for (char& c : path)
            if (c == '/')
                c = '_';
        // The desktop cannot be read back here; the window in front can.
        HWND hWnd = ::GetForegroundWindow();
        if (hWnd == nullptr)
            hWnd = ::GetActiveWindow();
        if (hWnd != nullptr && SaveWindowBitmap(hWnd, path))
            std::printf("screenshot saved: %s\n", path.c_str());
    }
};

inline bool InstallScreenshotOnFailure()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    return true;
}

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
