// The screen the gui tests stand on: a visible top-level window is created on
// the private X server, a posted message round-trips through the queue, and
// the window is destroyed.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

UINT g_received = 0;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP + 1) {
        g_received = static_cast<UINT>(wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(PlatformGui, VisibleWindowRoundTrip)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PlatformVisible";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ASSERT_TRUE(RegisterClassA(&windowClass));
    HWND window = CreateWindowExA(0, "PlatformVisible", "Visible", WS_OVERLAPPEDWINDOW, 10, 10,
                                  300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    EXPECT_TRUE(IsWindowVisible(window));

    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_GT(client.right, 0);

    ASSERT_TRUE(PostMessageA(window, WM_APP + 1, 7, 0));
    MSG message;
    while (g_received == 0 && GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    EXPECT_EQ(g_received, 7u);

    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
