// The shared GUI helpers themselves: a wait that ends on its condition or its
// limit, a message box answered from the watcher, the clipboard read back as
// another program sees it, and a screenshot file of the right size.
#include "tests/support/gui/GuiTestSupport.h"

#include "framework/app/WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

using namespace quivane::test;

namespace {
bool g_timerFired = false;
void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    g_timerFired = true;
    ::KillTimer(nullptr, id);
}
} // namespace

TEST(GuiTestSupport, PumpUntilEndsOnTheConditionOrTheLimit)
{
    // The condition can only come true if the wait dispatches the timer.
    ::SetTimer(nullptr, 0, 50, OnTimer);
    EXPECT_TRUE(PumpUntil([] { return g_timerFired; }));
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(PumpUntil([] { return false; }, 200));
    EXPECT_GE(::GetTickCount() - start, 200u);
}

namespace {
constexpr UINT kSwallowed = WM_APP + 1;
constexpr UINT kPassed = WM_APP + 2;
int g_windowSaw[2] = {};

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kSwallowed || message == kPassed) {
        ++g_windowSaw[message - kSwallowed];
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// An application that takes one kind of message for itself, as an
// accelerator table takes its keys.
class CSwallowingApp : public CWinApp
{
public:
    CSwallowingApp() : CWinApp("GuiTestSupport") {}
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        ++offered;
        return pMsg->message == kSwallowed;
    }
    int offered = 0;
};

HWND CreateCountingWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "QuivaneCountingWindow";
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             wc.hInstance, nullptr);
}
} // namespace

TEST(GuiTestSupport, PumpOffersEachMessageToTheApplicationFirst)
{
    HWND window = CreateCountingWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(AfxGetApp(), nullptr);
    {
        // Without an application object every message goes to its window.
        ::PostMessageA(window, kSwallowed, 0, 0);
        ::PostMessageA(window, kPassed, 0, 0);
        PumpUntil([] { return g_windowSaw[0] == 1 && g_windowSaw[1] == 1; });
        EXPECT_EQ(g_windowSaw[0], 1);
        EXPECT_EQ(g_windowSaw[1], 1);
    }
    {
        CSwallowingApp app;
        ::PostMessageA(window, kSwallowed, 0, 0);
        ::PostMessageA(window, kPassed, 0, 0);
        PumpUntil([] { return g_windowSaw[1] == 2; });
        PumpPending();
        EXPECT_GE(app.offered, 2);
        EXPECT_EQ(g_windowSaw[0], 1) << "the application's message reached the window";
        EXPECT_EQ(g_windowSaw[1], 2);
    }
    ::DestroyWindow(window);
}

TEST(GuiTestSupport, AnswersAModalMessageBoxAndReadsItsText)
{
    DialogAnswerer answerer(IDNO, "Save changes");
    const int answer =
        ::MessageBoxA(nullptr, "Save changes to first.qvs?", "Quivane", MB_YESNOCANCEL);
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(answerer.Seen());
    EXPECT_EQ(answerer.Text(), "Save changes to first.qvs?");
}

TEST(GuiTestSupport, ReadsTheClipboardsFormats)
{
    const UINT custom = ::RegisterClipboardFormatA("CF_QVCMDS");
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    for (auto [format, text] : {std::pair<UINT, const char*>{CF_TEXT, "ON DIGOUTPUT:1"},
                                std::pair<UINT, const char*>{custom, "<Commands/>"}}) {
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(::GlobalLock(memory), text, std::strlen(text) + 1);
        ::GlobalUnlock(memory);
        ::SetClipboardData(format, memory);
    }
    ::CloseClipboard();

    const auto names = ClipboardFormatNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "CF_TEXT"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "CF_QVCMDS"), names.end());
    EXPECT_EQ(ClipboardText(), "ON DIGOUTPUT:1");
    EXPECT_EQ(ClipboardBytes("CF_QVCMDS").c_str(), std::string("<Commands/>"));
}

TEST(GuiTestSupport, SavesAScreenshotOfAWindow)
{
    HWND window = ::CreateWindowExA(0, "STATIC", "shot", WS_POPUP | WS_VISIBLE, 10, 10, 120, 80,
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    PumpPending();
    const std::string path = "gui-support-shot.bmp";
    ASSERT_TRUE(SaveWindowScreenshot(window, path));
    ::DestroyWindow(window);

    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    BITMAPFILEHEADER header = {};
    BITMAPINFOHEADER info = {};
    ASSERT_EQ(std::fread(&header, sizeof(header), 1, file), 1u);
    ASSERT_EQ(std::fread(&info, sizeof(info), 1, file), 1u);
    std::fclose(file);
    std::remove(path.c_str());
    EXPECT_EQ(header.bfType, 0x4D42);
    EXPECT_EQ(info.biWidth, 120);
    EXPECT_EQ(info.biHeight, 80);
}
