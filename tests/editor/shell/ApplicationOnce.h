// The program's own application object for GUI tests that run it in their
// own process: started once with an empty profile and a blank show, and a
// screenshot of the screen kept when a case fails.
#pragma once

#include "editor/MainFrame.h"
#include "editor/QuivaneApp.h"
#include "editor/SplashWnd.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// Each test program defines the application object, as the program does.
extern CQuivaneApp theApp;

namespace quivane::test::shell {

inline constexpr char kProfileKey[] = "Software\\Morvath Inc.\\Quivane";

inline void WriteProfileDword(const char* section, const char* entry, DWORD value)
{
    HKEY key = nullptr;
    const std::string path = std::string(kProfileKey) + "\\" + section;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                               KEY_WRITE, nullptr, &key, nullptr));
    ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
}

// Starts the application on an empty profile that opens a blank show at
// start-up, and takes the splash down; false when its start-up failed.
inline bool StartApplicationWithBlankShow()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    WriteProfileDword("Settings\\General", "CreateBlankShowAtStartup", 1);
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
    const bool started = theApp.InitInstance();
    if (started && CSplashWnd::s_pSplash != nullptr)
        theApp.CloseSplash();
    return started;
}

// The screen as the failed case left it, named after the suite and the case.
inline void SaveScreenshotOfFailure(const std::string& suite)
{
    ::CreateDirectoryA(ScreenshotFolder().c_str(), nullptr);
    const std::string path = ScreenshotFolder() + "\\" + suite + "." +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".bmp";
    SaveWindowScreenshot(nullptr, path);
}

// The cases of a program share the application, started by the first suite
// that runs; each case puts the main frame at a known place, in front.
class ApplicationOnceTest : public ::testing::Test
{
public:
    // The application is to be ended once the program's cases are done.
    static bool StartTried() { return s_initialised; }

protected:
    static void SetUpTestSuite()
    {
        if (s_initialised)
            return;
        s_initialised = true;
        s_started = StartApplicationWithBlankShow();
    }

    static void PlaceFrame(const CRect& place)
    {
        theApp.m_pMainFrame->ShowWindow(SW_SHOWNORMAL);
        theApp.m_pMainFrame->MoveWindow(&place);
        ::SetForegroundWindow(theApp.m_pMainFrame->m_hWnd);
    }

    static inline bool s_initialised = false; // the start was tried
    static inline bool s_started = false;     // and succeeded
};

} // namespace quivane::test::shell
