// The shared GUI helpers themselves: a wait that ends on its condition or its
// limit, a message box answered from the watcher, the clipboard read back as
// another program sees it, and a screenshot file of the right size.
#include "tests/support/gui/GuiTestSupport.h"

#include "framework/app/WinApp.h"
#include "tests/support/process/ProcessStart.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace quivane::test;

namespace {
// The timer belongs to no window, so its callback runs on the test's own thread when the wait
// dispatches WM_TIMER; a plain bool needs no lock for that.
bool g_timerFired = false;
// One shot: with a null window SetTimer picks the id itself, so the timer can only be killed by
// the id handed in here.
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
    // The unsigned difference stays right even when the tick count wraps past zero between the two
    // readings.
    EXPECT_GE(::GetTickCount() - start, 200u);
}

namespace {
// The two values must stay consecutive: the window procedure subtracts kSwallowed to get an index,
// 0 for this one and 1 for kPassed.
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
    // True means the message was taken and must not be dispatched. The count covers whatever the
    // pump offers, not just the two kinds the test posts.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        ++offered;
        return pMsg->message == kSwallowed;
    }
    int offered = 0;
};

// The registration's result needs no check: without the class the creation gives null, which the
// caller asserts on.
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
    // The first half needs a program without an application object; one left alive elsewhere would
    // swallow the message and spoil the counts.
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
        // Messages are taken in the order they were posted, so once the second kind has arrived
        // the swallowed one has left the queue too. The counts run on from the block above: the
        // first must stay at 1, the second goes from 1 to 2.
        PumpUntil([] { return g_windowSaw[1] == 2; });
        PumpPending();
        // At least two, since unrelated messages may be offered as well.
        EXPECT_GE(app.offered, 2);
        EXPECT_EQ(g_windowSaw[0], 1) << "the application's message reached the window";
        EXPECT_EQ(g_windowSaw[1], 2);
    }
    ::DestroyWindow(window);
}

TEST(GuiTestSupport, AnswersAModalMessageBoxAndReadsItsText)
{
    // The watch has to start before the box opens, because MessageBoxA does not return until
    // somebody answers it. The text given is only a part of the box's text.
    DialogAnswerer answerer(IDNO, "Save changes");
    const int answer =
        ::MessageBoxA(nullptr, "Save changes to first.qvs?", "Quivane", MB_YESNOCANCEL);
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(answerer.Seen());
    EXPECT_EQ(answerer.Text(), "Save changes to first.qvs?");
}

namespace {

// Short, since these boxes are meant to stand past it.
constexpr DWORD kStandLimitMs = 2000;
// Reached only when the answerer fails to close what stands.
constexpr UINT kWatchdogMs = 20000;
// A button that no message box has: pressing it closes nothing.
constexpr int kMissingButton = 1234;
constexpr char kBoxCaption[] = "Quivane";

// One run of boxes: the button the answerer presses, the texts asked one after another, and the
// text of the box that the failure must name.
struct StandingCase
{
    const char* name;
    int answer;
    std::vector<const char*> asked;
    const char* stuck;
};

// One answerer covers all the boxes of a case. Its destructor ends the watch before this returns,
// so a failure it raises falls inside the expectation around the call. The text it looks for is
// the common start of both questions, which makes them boxes of one kind.
void AskUnderAnAnswerer(const StandingCase& c)
{
    DialogAnswerer answerer(c.answer, "Replace the show", kStandLimitMs);
    for (const char* text : c.asked)
        ::MessageBoxA(nullptr, text, kBoxCaption, MB_OK);
}

} // namespace

TEST(GuiTestSupport, ABoxLeftStandingIsClosedAndFailsTheTestByName)
{
    // In the first case the press does nothing, so the only box stands past the 2000 ms. In the
    // second the first box is closed by its OK, and the repeated question is the one expected to
    // be left standing and named.
    const StandingCase cases[] = {
        {"its answer does not close it",
         kMissingButton,
         {"Replace the show?"},
         "Replace the show?"},
        {"it is asked again",
         IDOK,
         {"Replace the show?", "Replace the show again?"},
         "Replace the show again?"},
    };
    for (const StandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made afresh for each case, with ten times the answerer's limit (20000 ms against 2000),
        // so it steps in only when the answerer has not closed the box.
        quivane::test::DialogWatchdog watchdog(kWatchdogMs);
        // The failure is raised on the answerer's own thread.
        EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(AskUnderAnAnswerer(c),
                                               std::string("\"") + kBoxCaption + "\" saying \"" +
                                                   c.stuck + "\"");
    }
}

TEST(GuiTestSupport, ReadsTheClipboardsFormats)
{
    // Registering a name again gives the same number, which is how the bytes can later be asked
    // for by name alone.
    const UINT custom = ::RegisterClipboardFormatA("CF_QVCMDS");
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    for (auto [format, text] : {std::pair<UINT, const char*>{CF_TEXT, "ON DIGOUTPUT:1"},
                                std::pair<UINT, const char*>{custom, "<Commands/>"}}) {
        // The clipboard takes movable memory, and the text formats end with a zero, hence the
        // extra byte. Once SetClipboardData accepts the block it belongs to the system and must
        // not be freed here.
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(::GlobalLock(memory), text, std::strlen(text) + 1);
        ::GlobalUnlock(memory);
        ::SetClipboardData(format, memory);
    }
    ::CloseClipboard();

    // The system offers further text formats converted from CF_TEXT, so the test looks for its two
    // names instead of comparing the whole list.
    const auto names = ClipboardFormatNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "CF_TEXT"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "CF_QVCMDS"), names.end());
    EXPECT_EQ(ClipboardText(), "ON DIGOUTPUT:1");
    // The 11 characters were stored with their zero, and a memory block may be larger than asked
    // for; c_str() cuts the comparison at the first zero.
    EXPECT_EQ(ClipboardBytes("CF_QVCMDS").c_str(), std::string("<Commands/>"));
}

TEST(GuiTestSupport, SavesAScreenshotOfAWindow)
{
    // A popup without a border or caption, so the picture must measure exactly the 120 x 80 asked
    // for.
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
    // The file goes before the values are checked, so a wrong header leaves nothing behind.
    std::remove(path.c_str());
    // The letters "BM" read as a little-endian word.
    EXPECT_EQ(header.bfType, 0x4D42);
    EXPECT_EQ(info.biWidth, 120);
    EXPECT_EQ(info.biHeight, 80);
}

namespace {
// Pure red also tells a swapped channel order apart, which a grey would not.
constexpr COLORREF kShownColour = RGB(255, 0, 0);
constexpr RECT kShownRect{100, 100, 300, 200};

// Shows a red window, fails, and closes the window at teardown: run only as
// the child of the test below, which looks at the screenshot it leaves.
class GuiTestSupportShot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hbrBackground = ::CreateSolidBrush(kShownColour);
        wc.lpszClassName = "QuivaneShotWindow";
        ::RegisterClassA(&wc);
        // Topmost, so that no other window covers the pixel the parent test looks at.
        m_window = ::CreateWindowExA(
            WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, kShownRect.left,
            kShownRect.top, kShownRect.right - kShownRect.left, kShownRect.bottom - kShownRect.top,
            nullptr, nullptr, wc.hInstance, nullptr);
        ::UpdateWindow(m_window);
        PumpPending();
    }
    // This gives the test its point: a screenshot taken only after teardown would no longer show
    // any red.
    void TearDown() override { ::DestroyWindow(m_window); }
    HWND m_window = nullptr;
};
} // namespace

TEST_F(GuiTestSupportShot, DISABLED_FailsWithTheWindowShown)
{
    ADD_FAILURE() << "failing on purpose";
}

// Runs this same program as a child with the one disabled test, lets it fail, and looks for the
// window's colour in the screenshot it leaves in a folder made for it.
TEST(GuiTestSupport, TheFailureScreenshotShowsTheWindowsOfTheFailure)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    // GetTempFileNameA creates an empty file to claim the name; that file has to go before a
    // folder can take its place.
    char unique[MAX_PATH] = {};
    ::GetTempFileNameA(folder, "qvs", 0, unique);
    ::DeleteFileA(unique);
    ASSERT_TRUE(::CreateDirectoryA(unique, nullptr));
    char program[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command = std::string("\"") + program +
                          "\" --gtest_also_run_disabled_tests"
                          " --gtest_filter=GuiTestSupportShot.DISABLED_FailsWithTheWindowShown";
    ::SetEnvironmentVariableA("QUIVANE_SCREENSHOT_DIR", unique);
    // The child's own failure report is no failure of this program: out of the log.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE nul = ::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION process = {};
    // The handle and the variable are dropped before the result is checked, so a failed start does
    // not redirect this program's own later screenshots.
    const bool started = testsupport::StartProcess(nullptr, command, TRUE, startup, process);
    ::CloseHandle(nul);
    ::SetEnvironmentVariableA("QUIVANE_SCREENSHOT_DIR", nullptr);
    ASSERT_TRUE(started);
    ::WaitForSingleObject(process.hProcess, 60000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    const std::string path =
        std::string(unique) + "\\GuiTestSupportShot.DISABLED_FailsWithTheWindowShown.bmp";
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr) << "no screenshot at " << path;
    BITMAPFILEHEADER header = {};
    BITMAPINFOHEADER info = {};
    std::vector<BYTE> pixels;
    // The picture must reach beyond the window's right and bottom edges (300 and 200), or the
    // pixel looked up below would lie outside it. Otherwise the vector stays empty and the
    // assertion after the cleanup fails.
    if (std::fread(&header, sizeof(header), 1, file) == 1 &&
        std::fread(&info, sizeof(info), 1, file) == 1 && info.biWidth > kShownRect.right &&
        info.biHeight > kShownRect.bottom) {
        // Each row of 24-bit pixels is padded to a multiple of four bytes: a width of 801 gives
        // 2403 bytes, stored as 2404.
        pixels.resize(((static_cast<size_t>(info.biWidth) * 3 + 3) & ~size_t{3}) * info.biHeight);
        // Shrinks to the bytes really read, so a file with headers alone counts as empty.
        pixels.resize(std::fread(pixels.data(), 1, pixels.size(), file));
    }
    std::fclose(file);
    std::remove(path.c_str());
    ::RemoveDirectoryA(unique);
    ASSERT_FALSE(pixels.empty());
    // The middle of the window, in the bottom-up rows of the file (blue, green, red).
    const size_t stride = (static_cast<size_t>(info.biWidth) * 3 + 3) & ~size_t{3};
    const int x = (kShownRect.left + kShownRect.right) / 2;
    // The rows are counted from the bottom: the window's middle is row 150 from the top, which in
    // a picture 600 high is row 449.
    const int y = info.biHeight - 1 - (kShownRect.top + kShownRect.bottom) / 2;
    const BYTE* pixel = pixels.data() + stride * y + static_cast<size_t>(x) * 3;
    EXPECT_EQ(RGB(pixel[2], pixel[1], pixel[0]), kShownColour)
        << "the screenshot was taken after the window was gone";
}
