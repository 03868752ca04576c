// The editor's shell as a user meets it: the program's own application
// object starts once for the whole program (splash, main frame, bars, a
// blank show), then the tests drive it with real input and commands, and
// connect, synchronize and disconnect against the stand-in show server.
#include <winsock2.h>

#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/MainFrame.h"
#include "editor/QuivaneApp.h"
#include "editor/SplashWnd.h"
#include "editor/res/Resource.h"
#include "framework/threads/SingleLock.h"
#include "serverlink/HVXSession.h"
#include "tests/editor/dialogs/ModalScript.h"
#include "tests/support/standin/StandinControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

CQuivaneApp theApp;

namespace {

constexpr int kWaitMs = 15000;
constexpr char kProfileKey[] = "Software\\Morvath Inc.\\Quivane";

// Dispatches messages and runs the idle updates until done or the time is up.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!theApp.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        theApp.OnIdle(0);
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

void WriteProfileDword(const char* section, const char* entry, DWORD value)
{
    HKEY key = nullptr;
    const std::string path = std::string(kProfileKey) + "\\" + section;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                               KEY_WRITE, nullptr, &key, nullptr));
    ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
}

// A 24-bit picture of the window as the screen shows it.
void SaveScreenshot(HWND hWnd, const std::string& path)
{
    RECT rect;
    if (hWnd == nullptr || !::GetWindowRect(hWnd, &rect))
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<size_t>(stride) * height);
    ::GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                DIB_RGB_COLORS);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfSize = static_cast<DWORD>(sizeof(file) + sizeof(info) + pixels.size());
    file.bfOffBits = sizeof(file) + sizeof(info);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

class ScreenshotOnFailure : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (test.result()->Passed() || theApp.m_pMainWnd == nullptr)
            return;
        const std::string path = std::string("shell-") + test.name() + ".bmp";
        SaveScreenshot(theApp.m_pMainWnd->GetSafeHwnd(), path);
        std::printf("screenshot: %s\n", path.c_str());
    }
};

CMainFrame& Frame()
{
    return *theApp.m_pMainFrame;
}

std::vector<std::string> LogLines()
{
    std::vector<std::string> lines;
    CListBox& list = Frame().GetLogBar()->m_ListBox;
    CString text;
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetText(i, text);
        lines.emplace_back(text.GetString());
    }
    return lines;
}

bool HasLogLine(const std::string& line)
{
    for (const std::string& each : LogLines())
        if (each == line)
            return true;
    return false;
}

bool WaitForLogLine(const std::string& line, int timeoutMs = kWaitMs)
{
    return PumpUntil([&] { return HasLogLine(line); }, timeoutMs);
}

void SendCommand(UINT id)
{
    Frame().SendMessage(WM_COMMAND, id, 0);
}

CString PaneText(int pane)
{
    char text[256] = {};
    Frame().m_wndStatusBar.SendMessage(SB_GETTEXTA, static_cast<WPARAM>(pane),
                                       reinterpret_cast<LPARAM>(text));
    return text;
}

void ClickAt(POINT point)
{
    ::SetCursorPos(point.x, point.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// The program starts once, as Windows would start it, with a blank show
// asked for and a stored placement that lies off every monitor.
class ShellTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        WriteProfileDword("Settings\\General", "CreateBlankShowAtStartup", 1);
        WriteProfileDword("Settings\\Window", "Show", SW_SHOWNORMAL);
        WriteProfileDword("Settings\\Window", "Left", static_cast<DWORD>(-9000));
        WriteProfileDword("Settings\\Window", "Top", static_cast<DWORD>(-9000));
        WriteProfileDword("Settings\\Window", "Right", static_cast<DWORD>(-8200));
        WriteProfileDword("Settings\\Window", "Bottom", static_cast<DWORD>(-8400));
        AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
        s_started = theApp.InitInstance();
    }

    void SetUp() override { ASSERT_TRUE(s_started) << "start-up failed"; }

    CQuivaneDoc* Show() { return Frame().GetActiveShow(); }

    static bool s_started;
};

bool ShellTest::s_started = false;

TEST_F(ShellTest, StartupShowsTheSplashAndAClickShowsTheFrameWithItsBarsAndOneShow)
{
    CSplashWnd* splash = CSplashWnd::s_pSplash;
    ASSERT_NE(nullptr, splash);
    EXPECT_FALSE(Frame().IsWindowVisible()) << "the frame waits for the splash";
    CRect rect;
    splash->GetWindowRect(&rect);
    EXPECT_EQ(kSplashWidth, rect.Width());
    EXPECT_EQ(kSplashHeight, rect.Height());
    EXPECT_STREQ("Version 2", splash->GetVersionText());
    EXPECT_STREQ("Build 2.0.17.1", splash->GetBuildText());
    EXPECT_STREQ("25. Nov 2010", splash->GetDateText());

    ClickAt(rect.CenterPoint());
    ASSERT_TRUE(PumpUntil([] { return CSplashWnd::s_pSplash == nullptr; }, kWaitMs));
    ASSERT_TRUE(PumpUntil([] { return Frame().IsWindowVisible() != FALSE; }, kWaitMs));

    EXPECT_TRUE(Frame().m_wndMainToolBar.IsWindowVisible());
    EXPECT_TRUE(Frame().m_wndBuildToolBar.IsWindowVisible());
    const char* texts[] = {" Connect", " Check Syntax", " Synchronize", " Network"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(texts[i], Frame().m_wndBuildToolBar.GetButtonText(i)) << i;
    CRect main;
    CRect build;
    Frame().m_wndMainToolBar.GetWindowRect(&main);
    Frame().m_wndBuildToolBar.GetWindowRect(&build);
    EXPECT_EQ(main.top, build.top) << "the Build toolbar shares the Main toolbar's row";
    EXPECT_GE(build.left, main.right);

    ASSERT_NE(nullptr, Show());
    EXPECT_EQ(1, theApp.m_pDocManager->GetOpenDocumentCount());
    EXPECT_TRUE(PumpUntil([] { return PaneText(1) == "Disconnected"; }, kWaitMs));
    EXPECT_STREQ("127.0.0.1:5501", PaneText(2));
    EXPECT_TRUE(Frame().GetLogBar()->IsWindowVisible());
    EXPECT_TRUE(Frame().m_wndStatusBar.IsWindowVisible());

    // The stored corner lay off every monitor: the frame came back into a work area.
    Frame().GetWindowRect(&rect);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(
        ::GetMonitorInfoA(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &info));
    EXPECT_TRUE(CRect(info.rcWork).PtInRect(rect.TopLeft()));
}

TEST_F(ShellTest, TheSplashClosesOnItsTimerAndKeepsItsTextsBounded)
{
    theApp.ShowSplash();
    CSplashWnd* splash = CSplashWnd::s_pSplash;
    ASSERT_NE(nullptr, splash);
    const std::string longText(200, 'x');
    splash->SetDateText(longText.c_str());
    EXPECT_EQ(std::string(kSplashTextCapacity - 1, 'x'), splash->GetDateText());
    splash->SetDateText(nullptr);
    EXPECT_STREQ("", splash->GetDateText());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([] { return CSplashWnd::s_pSplash == nullptr; }, 3 * kSplashTimeout));
    EXPECT_GE(std::chrono::steady_clock::now() - started,
              std::chrono::milliseconds(kSplashTimeout - 500));
}

TEST_F(ShellTest, ClampingMovesOnlyACornerOutsideTheWorkArea)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(
        ::GetMonitorInfoA(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &info));
    const CRect work(info.rcWork);
    const struct
    {
        CRect stored;
        CPoint expectedTopLeft;
    } cases[] = {
        {CRect(work.left + 10, work.top + 20, work.left + 410, work.top + 320),
         CPoint(work.left + 10, work.top + 20)},
        {CRect(-9000, -9000, -8200, -8400), work.TopLeft()},
        {CRect(work.right + 5000, work.top, work.right + 5600, work.top + 300), work.TopLeft()},
    };
    for (const auto& c : cases) {
        CRect rect = c.stored;
        ASSERT_TRUE(CMainFrame::ClampToWorkArea(rect));
        if (c.stored.left > work.right) {
            // The nearest monitor may be another one; the corner lies in some work area.
            MONITORINFO nearest = {};
            nearest.cbSize = sizeof(nearest);
            ::GetMonitorInfoA(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST),
                              &nearest);
            EXPECT_TRUE(CRect(nearest.rcWork).PtInRect(rect.TopLeft()));
        } else {
            EXPECT_EQ(c.expectedTopLeft, rect.TopLeft());
        }
        EXPECT_EQ(c.stored.Size(), rect.Size()) << "the size is kept";
    }
}

// The "Personal" value is read only as a string, always terminated and cut
// to the buffer; anything else gives "C:\".
TEST(DocumentsFolderTest, OnlyAStringIsTakenAndItIsBounded)
{
    constexpr char kRoot[] = "Software\\QuivaneShellTest";
    const struct
    {
        DWORD type;
        std::string bytes; // as stored, terminator included or not
        DWORD capacity;
        const char* expected;
    } cases[] = {
        {REG_SZ, std::string("D:\\Shows\0", 9), 256, "D:\\Shows"},
        {REG_SZ, "D:\\Unterminated", 256, "D:\\Unterminated"},
        {REG_EXPAND_SZ, std::string("E:\\Docs\0", 8), 256, "E:\\Docs"},
        {REG_SZ, std::string("D:\\A long folder name\0", 22), 8, "D:\\A lo"},
        {REG_DWORD, std::string("\1\0\0\0", 4), 256, "C:\\"},
        {REG_BINARY, "D:\\Binary", 256, "C:\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
        HKEY root = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0,
                                                   KEY_ALL_ACCESS, nullptr, &root, nullptr));
        HKEY folders = nullptr;
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegCreateKeyExA(root,
                                    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell "
                                    "Folders",
                                    0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &folders, nullptr));
        ::RegSetValueExA(folders, "Personal", 0, c.type,
                         reinterpret_cast<const BYTE*>(c.bytes.data()),
                         static_cast<DWORD>(c.bytes.size()));
        ::RegCloseKey(folders);
        EXPECT_STREQ(c.expected, CQuivaneApp::ReadDocumentsFolder(root, c.capacity));
        ::RegCloseKey(root);
    }
    HKEY empty = nullptr;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &empty, nullptr));
    EXPECT_STREQ("C:\\", CQuivaneApp::ReadDocumentsFolder(empty)) << "a missing level";
    ::RegCloseKey(empty);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
}

// Against the stand-in show server, on the blank show.
class ServerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        ASSERT_NE(nullptr, Show());
        Show()->DyrnetPort.Format("%u", unsigned(m_server.DataPort()));
        Frame().m_UploadPauses = {100, 100};
    }
    void TearDown() override
    {
        if (Show() != nullptr && Show()->Connected) {
            Show()->DisconnectFromServer();
            PumpUntil([] { return false; }, 200);
        }
        m_server.Stop();
    }

    // Connect through the login dialog, typing the password.
    bool Connect()
    {
        CModalScript login("Connecting to HVX at 127.0.0.1", [](HWND dialog) {
            ::SetDlgItemTextA(dialog, IDC_LOGIN_PASSWORD, "secret");
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        SendCommand(ID_CONNECT);
        return login.Acted() && !login.Forced();
    }

    standin::CStandinControl m_server;
};

TEST_F(ServerTest, AnAcceptedLoginLogsInAndTheButtonOffersDisconnect)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged in as Administrator"));
    EXPECT_TRUE(HasLogLine("HVX - Logging in..."));
    const std::string login = m_server.Command("last-login");
    EXPECT_NE(std::string::npos, login.find("61646d696e")) << login; // "admin"
    EXPECT_TRUE(PumpUntil(
        [] { return Frame().m_wndBuildToolBar.GetButtonText(kConnectButton) == " Disconnect"; },
        kWaitMs));
    EXPECT_TRUE(PumpUntil([] { return PaneText(1) == "Logged in"; }, kWaitMs));

    SendCommand(ID_CONNECT);
    ASSERT_TRUE(WaitForLogLine("HVX - Connection Closed by User"));
    EXPECT_TRUE(PumpUntil(
        [] { return Frame().m_wndBuildToolBar.GetButtonText(kConnectButton) == " Connect"; },
        kWaitMs));
}

TEST_F(ServerTest, ARefusedLoginIsLoggedAndLeavesTheShowDisconnected)
{
    ASSERT_TRUE(m_server.Ok("login refuse"));
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged Denied - Invalid Username/Password"));
    EXPECT_TRUE(PumpUntil([this] { return !Show()->Connected; }, kWaitMs));
    EXPECT_FALSE(Show()->LoggedIn);
}

TEST_F(ServerTest, SynchronizeCompilesAndUploadsTheImageByteForByte)
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const CString path = CString(folder) + "ShellSync.qvs";
    Show()->SetPathName(path, FALSE);
    Show()->InsertTask(nullptr, nullptr);
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged in as Administrator"));

    SendCommand(ID_SYNCHRONIZE);
    EXPECT_TRUE(PumpUntil(
        [] { return Frame().m_wndBuildToolBar.GetButtonText(kSynchronizeButton) == " Cancel"; },
        kWaitMs))
        << "Synchronize offers Cancel while it runs";
    ASSERT_TRUE(WaitForLogLine("Quivane - Synchronization Complete", 30000));
    EXPECT_FALSE(::InSendMessage());
    DWORD length = 0;
    {
        CSingleLock lock(&Show()->CompiledCopyLock, TRUE);
        length = Show()->CompiledLength;
    }
    ASSERT_GT(length, 0u);
    char expected[128];
    std::snprintf(expected, sizeof expected, " %lu checksum-ok",
                  static_cast<unsigned long>(length));
    const std::string upload = m_server.Command("last-upload");
    EXPECT_NE(std::string::npos, upload.find(expected)) << upload;
    EXPECT_TRUE(PumpUntil(
        [] {
            return Frame().m_wndBuildToolBar.GetButtonText(kSynchronizeButton) == " Synchronize";
        },
        kWaitMs));
    ::DeleteFileA(path);
    ::DeleteFileA(CString(folder) + "ShellSync.qvd");
    ::DeleteFileA(path + ".bak");
}

TEST_F(ServerTest, DisconnectDuringAnUploadCancelsItWithinASecond)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForLogLine("HVX - Logged in as Administrator"));
    const BYTE image[] = {1, 2, 3, 4};
    Show()->SetCompiledCopy(image, sizeof image);
    Frame().m_UploadPauses = {3000, 3000};
    ASSERT_TRUE(m_server.Ok("reset"));
    Frame().UploadShow(Show());
    ASSERT_TRUE(WaitForLogLine("Dyrnet - Stopping show for pending file transfer."));
    EXPECT_TRUE(Show()->IsSynchronizing());

    CModalScript question("Quivane", [](HWND box) { ::PostMessageA(box, WM_COMMAND, IDYES, 0); });
    const auto started = std::chrono::steady_clock::now();
    SendCommand(ID_CONNECT);
    EXPECT_TRUE(question.Acted()) << "disconnecting during a synchronize asks first";
    ASSERT_TRUE(PumpUntil([this] { return !Show()->IsSynchronizing(); }, 1000));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
    EXPECT_TRUE(WaitForLogLine("Quivane - Synchronization canceled", 2000));
    EXPECT_EQ("OK none", m_server.Command("last-upload")) << "nothing after the show stop";
}

// Ends the program's frame and its profile after the last test.
class ShellEnvironment : public ::testing::Environment
{
    void TearDown() override
    {
        if (theApp.m_pMainWnd != nullptr)
            theApp.m_pMainWnd->DestroyWindow();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    }
};

const bool g_registered = [] {
    ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    return true;
}();

} // namespace
