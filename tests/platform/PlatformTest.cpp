// The runtime the headless tests stand on: hidden windows, timers and
// loopback sockets work under the null graphics driver.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Two independent checks that each run on one thread with no message loop. The window check
// registers a class around this procedure, which doubles the WM_APP argument and leaves the rest
// to DefWindowProcA, so creation messages get their normal answers. The socket check plays both
// ends of a TCP connection, so the listener must be listening before the client connects.
LRESULT CALLBACK EchoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        return static_cast<LRESULT>(wParam * 2);
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(Platform, HiddenWindowAnswersSentMessages)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = EchoProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PlatformEcho";
    ASSERT_TRUE(RegisterClassA(&windowClass));
    HWND window = CreateWindowExA(0, "PlatformEcho", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    // SendMessageA to a window of the same thread calls EchoProc directly and returns its result,
    // here 21 * 2.
    EXPECT_EQ(SendMessageA(window, WM_APP, 21, 0), 42);
    EXPECT_TRUE(DestroyWindow(window));
}

TEST(Platform, LoopbackSocketCarriesBytes)
{
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    int length = sizeof address;
    // The port was left at zero, so bind picked a free one; this writes it back into address for
    // connect below.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    SOCKET server = accept(listener, nullptr, nullptr);
    ASSERT_NE(server, INVALID_SOCKET);
    ASSERT_EQ(send(client, "show", 4, 0), 4);
    // Zero-filled, so the four received bytes are followed by a terminator for the string
    // comparison.
    char buffer[8] = {};
    ASSERT_EQ(recv(server, buffer, sizeof buffer, 0), 4);
    EXPECT_STREQ(buffer, "show");
    closesocket(server);
    closesocket(client);
    closesocket(listener);
    WSACleanup();
}

} // namespace
