// The application object: its registry profile, the recent-file list, the
// command line, command dispatch with CCmdUI, and the thread-safe message box
// and message-pumping wait.
#include "framework/Framework.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

CRecordingApp theApp("Profile Test");

constexpr char kRegistryKey[] = "Quivane Tests";
constexpr char kSectionPath[] = "Software\\Quivane Tests\\Profile Test\\Settings\\General";

class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quivane Tests");
        theApp.SetRegistryKey(kRegistryKey);
    }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quivane Tests"); }
};

TEST_F(ProfileTest, ValuesAreWrittenUnderTheKeyAndReadBack)
{
    EXPECT_TRUE(theApp.WriteProfileInt("Settings\\General", "Count", -5));
    EXPECT_TRUE(theApp.WriteProfileString("Settings\\General", "Name", "Morvath"));
    BYTE bytes[] = {1, 2, 0, 255};
    EXPECT_TRUE(theApp.WriteProfileBinary("Settings\\General", "Blob", bytes, sizeof(bytes)));

    EXPECT_EQ(static_cast<int>(theApp.GetProfileInt("Settings\\General", "Count", 9)), -5);
    EXPECT_EQ(theApp.GetProfileString("Settings\\General", "Name"), "Morvath");
    LPBYTE data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(theApp.GetProfileBinary("Settings\\General", "Blob", &data, &size));
    std::unique_ptr<BYTE[]> owned(data);
    ASSERT_EQ(size, sizeof(bytes));
    EXPECT_EQ(std::vector<BYTE>(data, data + size),
              std::vector<BYTE>(bytes, bytes + sizeof(bytes)));

    // The values are where the profile says: HKCU\Software\<key>\<profile>\<section>.
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0;
    DWORD length = sizeof(value);
    DWORD type = 0;
    EXPECT_EQ(
        ::RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &length),
        ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(static_cast<int>(value), -5);
    ::RegCloseKey(key);
}

TEST_F(ProfileTest, MissingOrMistypedValuesGiveTheDefault)
{
    struct Case
    {
        const char* entry;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // A DWORD must be four bytes; strings are REG_SZ; a string without its
    // terminating zero is still read safely.
    const Case cases[] = {
        {"Short", REG_DWORD, {1, 2}},
        {"Text", REG_SZ, {'4', '2', 0}},
        {"Unterminated", REG_SZ, {'a', 'b', 'c'}},
        {"Binary", REG_BINARY, {7}},
    };
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                                &key, nullptr),
              ERROR_SUCCESS);
    for (const Case& test : cases)
        ::RegSetValueExA(key, test.entry, 0, test.type, test.bytes.data(),
                         static_cast<DWORD>(test.bytes.size()));
    ::RegCloseKey(key);

    EXPECT_EQ(theApp.GetProfileInt("Settings\\General", "Missing", 17), 17u);
    EXPECT_EQ(theApp.GetProfileInt("Settings\\General", "Short", 17), 17u);
    EXPECT_EQ(theApp.GetProfileInt("Settings\\General", "Text", 17), 17u);
    EXPECT_EQ(theApp.GetProfileString("Settings\\General", "Binary", "dflt"), "dflt");
    EXPECT_EQ(theApp.GetProfileString("Settings\\General", "Unterminated", "dflt"), "abc");
    EXPECT_EQ(theApp.GetProfileString("Settings\\General", "Missing"), "");
    LPBYTE data = nullptr;
    UINT size = 0;
    EXPECT_FALSE(theApp.GetProfileBinary("Settings\\General", "Text", &data, &size));
    EXPECT_EQ(data, nullptr);
}

TEST_F(ProfileTest, WithoutARegistryKeyNothingIsWritten)
{
    theApp.SetRegistryKey(static_cast<LPCTSTR>(nullptr));
    EXPECT_EQ(theApp.m_pszRegistryKey, nullptr);
    EXPECT_FALSE(theApp.WriteProfileInt("Settings", "Count", 1));
    EXPECT_EQ(theApp.GetProfileInt("Settings", "Count", 3), 3u);
}

TEST_F(ProfileTest, RecentFilesKeepTheirOrderAndSurviveARestart)
{
    theApp.LoadStdProfileSettings(3);
    for (const char* path : {"C:\\shows\\a.qvs", "C:\\shows\\b.qvs", "C:\\shows\\A.QVS",
                             "C:\\shows\\c.qvs", "C:\\shows\\d.qvs"})
        theApp.AddToRecentFileList(path);
    CRecentFileList& list = *theApp.m_pRecentFileList;
    EXPECT_EQ(list[0], "C:\\shows\\d.qvs");
    EXPECT_EQ(list[1], "C:\\shows\\c.qvs");
    EXPECT_EQ(list[2], "C:\\shows\\A.QVS"); // the same file moved up, not added twice
    list.WriteList();

    theApp.LoadStdProfileSettings(3);
    EXPECT_EQ((*theApp.m_pRecentFileList)[0], "C:\\shows\\d.qvs");
    EXPECT_EQ((*theApp.m_pRecentFileList)[2], "C:\\shows\\A.QVS");

    // The menu shows them numbered in place of the first recent-file item.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_NEW, "&New");
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, "E&xit");
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndex = 1;
    state.m_nID = ID_FILE_MRU_FILE1;
    state.m_nIndexMax = 3;
    theApp.m_pRecentFileList->UpdateMenu(&state);
    ASSERT_EQ(menu.GetMenuItemCount(), 5);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&1 C:\\shows\\d.qvs");
    EXPECT_EQ(menu.GetMenuItemID(3), static_cast<UINT>(ID_FILE_MRU_FILE1 + 2));
    delete theApp.m_pRecentFileList;
    theApp.m_pRecentFileList = nullptr;
}

// A recent file's entry is shortened as the system's lists do: the root and
// the last parts that fit, so that no entry is wider than the screen.
TEST_F(ProfileTest, ALongRecentPathIsShortenedInTheMenu)
{
    const std::string manyFolders = "C:\\" + std::string(280, 'f') + "\\show.qvs";
    const std::string longName = "C:\\shows\\" + std::string(290, 'n') + ".qvs";
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\shows\\d.qvs", "C:\\shows\\d.qvs"},
        {"C:\\shows\\2026\\spring\\finale.qvs", "C:\\...\\2026\\spring\\finale.qvs"},
        {manyFolders, "C:\\...\\show.qvs"},
        {longName, std::string(27, 'n') + "..."},
    };
    theApp.LoadStdProfileSettings(1);
    for (const auto& [path, shown] : cases) {
        SCOPED_TRACE(path.substr(0, 40));
        theApp.AddToRecentFileList(path.c_str());
        CString name;
        ASSERT_TRUE(theApp.m_pRecentFileList->GetDisplayName(name, 0, "D:\\elsewhere"));
        EXPECT_EQ(std::string(name.GetString()), shown);
    }
    delete theApp.m_pRecentFileList;
    theApp.m_pRecentFileList = nullptr;
}

// A box's text keeps every character, and no line of it is longer than a
// box line: a long path is broken after its backslashes.
TEST(MessageBoxText, ALongPathIsBrokenIntoLinesThatFitTheScreen)
{
    const std::string folders = "C:\\" + std::string(100, 'f') + "\\" + std::string(30, 'g') +
                                "\\" + std::string(30, 'h') + "\\show.qvs";
    const std::string oneRun = std::string(150, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"Could not open \"C:\\shows\\a.qvs\".\n\nAccess denied.",
         "Could not open \"C:\\shows\\a.qvs\".\n\nAccess denied."},
        {"Could not open \"" + folders + "\".",
         "Could not open \"C:\\\n" + std::string(64, 'f') + "\n" + std::string(36, 'f') + "\\\n" +
             std::string(30, 'g') + "\\" + std::string(30, 'h') + "\\\nshow.qvs\"."},
        {oneRun, std::string(64, 'x') + "\n" + std::string(64, 'x') + "\n" + std::string(22, 'x')},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(std::string(FittingBoxText(text.c_str()).GetString()), shown);
    }
}

TEST(CommandLineTest, ParametersSetTheShellCommand)
{
    struct Case
    {
        std::vector<std::pair<const char*, BOOL>> params;
        int command;
        const char* file;
        BOOL splash;
    };
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, "", TRUE},
        {{{"show.qvs", FALSE}}, CCommandLineInfo::FileOpen, "show.qvs", TRUE},
        {{{"nologo", TRUE}, {"show.qvs", FALSE}}, CCommandLineInfo::FileOpen, "show.qvs", FALSE},
        {{{"p", TRUE}, {"show.qvs", FALSE}}, CCommandLineInfo::FilePrint, "show.qvs", TRUE},
        {{{"first.qvs", FALSE}, {"second.qvs", FALSE}},
         CCommandLineInfo::FileOpen,
         "first.qvs",
         TRUE},
    };
    for (const Case& test : cases) {
        CCommandLineInfo info;
        for (size_t i = 0; i < test.params.size(); ++i)
            info.ParseParam(test.params[i].first, test.params[i].second,
                            i + 1 == test.params.size());
        EXPECT_EQ(info.m_nShellCommand, test.command);
        EXPECT_EQ(info.m_strFileName, test.file);
        EXPECT_EQ(info.m_bShowSplash, test.splash);
    }
}

// A command target with handlers of each kind.
class CCommandOwner : public CCmdTarget
{
public:
    std::vector<UINT> commands;
    BOOL passOn = FALSE;

protected:
    void OnSave() { commands.push_back(ID_FILE_SAVE); }
    void OnRange(UINT nID) { commands.push_back(nID); }
    BOOL OnMaybe(UINT nID)
    {
        commands.push_back(nID);
        return !passOn;
    }
    void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("Checked");
    }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

    DECLARE_MESSAGE_MAP()
};

constexpr UINT kRangeFirst = 40000;
constexpr UINT kRangeLast = 40009;
constexpr UINT kMaybe = 40100;
constexpr UINT kChecked = 40200;
constexpr UINT kDisabled = 40201;
constexpr UINT kUnhandled = 40300;

BEGIN_MESSAGE_MAP(CCommandOwner, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnSave)
ON_COMMAND_RANGE(kRangeFirst, kRangeLast, OnRange)
ON_COMMAND_EX(kMaybe, OnMaybe)
ON_COMMAND(kChecked, OnSave)
ON_UPDATE_COMMAND_UI(kChecked, OnUpdateChecked)
ON_UPDATE_COMMAND_UI(kDisabled, OnUpdateDisabled)
END_MESSAGE_MAP()

TEST(CommandMapTest, CommandsAndRangesReachTheirHandlers)
{
    CCommandOwner owner;
    EXPECT_TRUE(owner.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(owner.OnCmdMsg(kRangeFirst + 4, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(owner.OnCmdMsg(kRangeLast + 1, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(owner.OnCmdMsg(kMaybe, CN_COMMAND, nullptr, nullptr));
    owner.passOn = TRUE;
    EXPECT_FALSE(owner.OnCmdMsg(kMaybe, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(owner.commands, (std::vector<UINT>{ID_FILE_SAVE, kRangeFirst + 4, kMaybe, kMaybe}));

    // Asking for the handler does not call it.
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    EXPECT_TRUE(owner.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &owner);
    EXPECT_EQ(owner.commands.size(), 4u);
}

TEST(CommandMapTest, UpdateOfMenuItemsFollowsTheHandlers)
{
    CCommandOwner owner;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    const UINT ids[] = {ID_FILE_SAVE, kChecked, kDisabled, kUnhandled, 0xF060 /*SC_CLOSE*/};
    for (UINT id : ids)
        menu.AppendMenu(MF_STRING, id, "item");
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndexMax = static_cast<UINT>(menu.GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = menu.GetMenuItemID(static_cast<int>(state.m_nIndex));
        state.DoUpdate(&owner, TRUE);
    }
    auto grayed = [&](int pos) { return (menu.GetMenuState(pos, MF_BYPOSITION) & MF_GRAYED) != 0; };
    EXPECT_FALSE(grayed(0)); // a command handler, no update handler: enabled
    EXPECT_FALSE(grayed(1));
    EXPECT_TRUE(grayed(2));  // the update handler disabled it
    EXPECT_TRUE(grayed(3));  // no handler at all
    EXPECT_FALSE(grayed(4)); // system commands are left alone
    EXPECT_NE(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, 0u);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Checked");
}

TEST(ThreadTest, MessageBoxFromAWorkerIsShownOnThatWorker)
{
    theApp.TakeMessages();
    theApp.TakeThreads();
    DWORD workerId = 0;
    std::thread worker([&] {
        workerId = ::GetCurrentThreadId();
        AfxMessageBox("from the worker");
    });
    worker.join();
    EXPECT_EQ(theApp.TakeMessages(), std::vector<std::string>{"from the worker"});
    EXPECT_EQ(theApp.TakeThreads(), std::vector<DWORD>{workerId});
}

// A window of the UI thread that a worker sends to.
class CReceiverWnd : public CWnd
{
public:
    std::atomic<DWORD> handledOn{0};

protected:
    LRESULT OnFromWorker(WPARAM, LPARAM)
    {
        handledOn = ::GetCurrentThreadId();
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

constexpr UINT kMsgFromWorker = WM_APP + 10;

BEGIN_MESSAGE_MAP(CReceiverWnd, CWnd)
ON_MESSAGE(kMsgFromWorker, OnFromWorker)
END_MESSAGE_MAP()

TEST(ThreadTest, UiWaitForAWorkerKeepsAnsweringItsMessages)
{
    CReceiverWnd receiver;
    ASSERT_TRUE(
        receiver.CreateEx(0, nullptr, "receiver", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND hWnd = receiver.m_hWnd;
    // The worker's sent message can only return while the UI thread pumps.
    std::thread worker([&] {
        ::SendMessageA(hWnd, kMsgFromWorker, 0, 0);
        ::SetEvent(done);
    });
    EXPECT_EQ(AfxPumpingWait(done, 20000), WAIT_OBJECT_0);
    worker.join();
    EXPECT_EQ(receiver.handledOn.load(), ::GetCurrentThreadId());

    ::ResetEvent(done);
    EXPECT_EQ(AfxPumpingWait(done, 50), static_cast<DWORD>(WAIT_TIMEOUT));

    // A quit asked for during the wait is kept for the main loop.
    ::PostQuitMessage(3);
    EXPECT_EQ(AfxPumpingWait(done, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    ::CloseHandle(done);
    receiver.DestroyWindow();
}

// A queue that never empties, in each of the ways a thread meets one: a timer
// whose handler works longer than its period, a message whose handler posts
// the next, a worker posting faster than the thread handles, and a paint that
// asks for the next paint.
enum class Flood
{
    SlowTimer,
    MessagePostsAnother,
    PostingWorker,
    PaintAsksForAnother,
};

// Far beyond a wait that ends when it should; reached only by one that does not.
constexpr DWORD kWatchdogMs = 10000;
// The shortest period a timer has (USER_TIMER_MINIMUM).
constexpr UINT kFloodTimerMs = 10;
// Each handler works well past the timer's period.
constexpr DWORD kHandlerWorkMs = 3 * kFloodTimerMs;
constexpr UINT kMsgFlood = WM_APP + 20;
constexpr int kHandledBeforeSignal = 3;
constexpr char kFloodClass[] = "QuivaneQueueFlood";

// What the waiting thread and the test share.
struct FloodState
{
    std::atomic<bool> stop{false};
    std::atomic<int> handled{0};
    HANDLE flowing = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);

    ~FloodState() { ::CloseHandle(flowing); }

    // A handler's share of the flood: it counts, and works while the flood lasts.
    void Handle()
    {
        if (++handled == kHandledBeforeSignal)
            ::SetEvent(flowing);
        if (!stop)
            ::Sleep(kHandlerWorkMs);
    }
};

// One flood at a time: the test waits for each waiting thread to end.
std::atomic<FloodState*> g_floodState{nullptr};

// Keeps the queue of the thread that creates it full, until the state says stop.
class CQueueFlood
{
public:
    CQueueFlood(Flood flood, FloodState& state) : m_state(state)
    {
        g_floodState = &state;
        RegisterFloodClass();
        const bool painted = flood == Flood::PaintAsksForAnother;
        m_window =
            ::CreateWindowExA(0, kFloodClass, "flood", painted ? WS_POPUP | WS_VISIBLE : 0, 0, 0,
                              40, 40, painted ? nullptr : HWND_MESSAGE, nullptr, nullptr, nullptr);
        if (flood == Flood::SlowTimer)
            m_timer = ::SetTimer(nullptr, 0, kFloodTimerMs, OnTimer);
        if (flood == Flood::MessagePostsAnother)
            ::PostMessageA(m_window, kMsgFlood, TRUE, 0);
        if (flood == Flood::PostingWorker)
            m_poster = std::thread([this] { Post(); });
    }
    ~CQueueFlood()
    {
        m_state.stop = true;
        if (m_poster.joinable())
            m_poster.join();
        if (m_timer != 0)
            ::KillTimer(nullptr, m_timer);
        ::DestroyWindow(m_window);
        g_floodState = nullptr;
    }
    CQueueFlood(const CQueueFlood&) = delete;
    CQueueFlood& operator=(const CQueueFlood&) = delete;

private:
    static void RegisterFloodClass()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kFloodClass;
        ::RegisterClassA(&windowClass);
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) { g_floodState.load()->Handle(); }
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kMsgFlood) {
            g_floodState.load()->Handle();
            if (wParam != FALSE && !g_floodState.load()->stop)
                ::PostMessageA(hWnd, kMsgFlood, TRUE, 0);
            return 0;
        }
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            ::BeginPaint(hWnd, &paint);
            ::EndPaint(hWnd, &paint);
            g_floodState.load()->Handle();
            if (!g_floodState.load()->stop)
                ::InvalidateRect(hWnd, nullptr, FALSE);
            return 0;
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    // Several messages for each one the waiting thread handles.
    void Post()
    {
        while (!m_state.stop) {
            ::PostMessageA(m_window, kMsgFlood, FALSE, 0);
            ::Sleep(1);
        }
    }

    FloodState& m_state;
    HWND m_window = nullptr;
    UINT_PTR m_timer = 0;
    std::thread m_poster;
};

TEST(ThreadTest, WaitEndsOnItsHandleOrDeadlineHoweverBusyItsQueue)
{
    struct Case
    {
        const char* name;
        Flood flood;
        bool signalled;
        DWORD timeoutMs;
        DWORD expected;
    };
    constexpr DWORD kShortDeadlineMs = 100;
    const Case cases[] = {
        {"slow timer, handle", Flood::SlowTimer, true, INFINITE, WAIT_OBJECT_0},
        {"slow timer, deadline", Flood::SlowTimer, false, kShortDeadlineMs, WAIT_TIMEOUT},
        {"message posts another, handle", Flood::MessagePostsAnother, true, INFINITE,
         WAIT_OBJECT_0},
        {"message posts another, deadline", Flood::MessagePostsAnother, false, kShortDeadlineMs,
         WAIT_TIMEOUT},
        {"posting worker, handle", Flood::PostingWorker, true, INFINITE, WAIT_OBJECT_0},
        {"posting worker, deadline", Flood::PostingWorker, false, kShortDeadlineMs, WAIT_TIMEOUT},
        {"paint asks for another, handle", Flood::PaintAsksForAnother, true, INFINITE,
         WAIT_OBJECT_0},
        {"paint asks for another, deadline", Flood::PaintAsksForAnother, false, kShortDeadlineMs,
         WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloodState state;
        HANDLE awaited = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        HANDLE finished = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        std::atomic<DWORD> result{WAIT_FAILED};
        // The wait runs on a thread of its own, so that one that never ends
        // fails here instead of hanging the test program.
        std::thread waiter([&] {
            CQueueFlood flood(c.flood, state);
            result = AfxPumpingWait(awaited, c.timeoutMs);
            ::SetEvent(finished);
        });
        // The handle is signalled while the wait is busy with the flood.
        const bool flowing =
            !c.signalled || ::WaitForSingleObject(state.flowing, kWatchdogMs) == WAIT_OBJECT_0;
        if (c.signalled)
            ::SetEvent(awaited);
        const bool returned = ::WaitForSingleObject(finished, kWatchdogMs) == WAIT_OBJECT_0;
        // Once the flood ends, even a wait that went on returns.
        state.stop = true;
        ::SetEvent(awaited);
        waiter.join();
        ::CloseHandle(awaited);
        ::CloseHandle(finished);
        EXPECT_TRUE(flowing) << "the flood never reached the waiting thread";
        EXPECT_TRUE(returned) << "the wait went on past its "
                              << (c.signalled ? "signalled handle" : "deadline")
                              << " while its queue never emptied";
        if (returned) {
            EXPECT_EQ(result.load(), c.expected);
        }
    }
}

// A modal wait as the user meets it. Skipped keys are counted on the UI
// thread: the wait's windows take none, and every one typed is skipped.
std::atomic<int> g_skippedKeys{0};
std::atomic<HWND> g_openedDuringWait{nullptr};
constexpr UINT kMsgOpenWindow = WM_APP + 30;

LRESULT CALLBACK CountSkippedKeys(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_KEYSKIPPED)
        ++g_skippedKeys;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Opens an edit box that takes the focus, as a box opened in a wait would.
LRESULT CALLBACK OpenerProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kMsgOpenWindow)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    HWND opened = ::CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 120, 260, 200,
                                    40, nullptr, nullptr, nullptr, nullptr);
    ::SetForegroundWindow(opened);
    ::SetFocus(opened);
    g_openedDuringWait = opened;
    return 0;
}

void TypeKey(WORD vk)
{
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

bool PollUntil(const std::function<bool()>& condition)
{
    for (const ULONGLONG end = ::GetTickCount64() + kWatchdogMs; !condition();) {
        if (::GetTickCount64() > end)
            return false;
        ::Sleep(5);
    }
    return true;
}

std::string TextOf(HWND hWnd)
{
    char text[64] = {};
    ::SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                          SMTO_NORMAL, kWatchdogMs, nullptr);
    return text;
}

// While a modal wait is out, the windows its thread had take no keys, typed
// or posted, while a window it opens meanwhile takes them as usual; the
// wait's notice comes once, when it is due.
TEST(ThreadTest, AModalWaitKeepsInputFromTheThreadsWindowsButNotFromOnesItOpens)
{
    HWND before = ::CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 120, 120, 200,
                                    40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(before, nullptr);
    WNDCLASSA opener = {};
    opener.lpfnWndProc = OpenerProcedure;
    opener.lpszClassName = "QuivaneWaitOpener";
    ::RegisterClassA(&opener);
    HWND openerWindow = ::CreateWindowExA(0, opener.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                          nullptr, nullptr, nullptr);
    ::SetForegroundWindow(before);
    ::SetFocus(before);
    HHOOK hook = ::SetWindowsHookExA(WH_CBT, CountSkippedKeys, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    g_skippedKeys = 0;
    g_openedDuringWait = nullptr;
    HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> notices{0};
    bool skipped = false;
    bool opened = false;
    bool typedIntoOpened = false;
    std::thread user([&] {
        TypeKey('A');
        ::PostMessageA(before, WM_CHAR, 'p', 0);
        skipped = PollUntil([] { return g_skippedKeys >= 2; });
        ::PostMessageA(openerWindow, kMsgOpenWindow, 0, 0);
        opened = PollUntil([] { return g_openedDuringWait.load() != nullptr; });
        if (opened) {
            TypeKey('B');
            typedIntoOpened = PollUntil([] { return TextOf(g_openedDuringWait) == "b"; });
        }
        PollUntil([&] { return notices > 0; });
        ::SetEvent(done);
    });
    AfxWaitOptions options;
    options.Modal = TRUE;
    options.NoticeAfter = 100;
    options.Notice = [&] { ++notices; };
    EXPECT_EQ(AfxPumpingWait(done, kWatchdogMs, options), WAIT_OBJECT_0);
    user.join();
    ::UnhookWindowsHookEx(hook);
    EXPECT_TRUE(skipped) << "the key typed into the window made before the wait was not skipped";
    EXPECT_EQ(TextOf(before), "") << "typed or posted keys reached it";
    EXPECT_TRUE(opened);
    EXPECT_TRUE(typedIntoOpened) << "the window opened in the wait took no keys";
    EXPECT_EQ(notices.load(), 1);
    ::DestroyWindow(g_openedDuringWait);
    ::DestroyWindow(openerWindow);
    ::DestroyWindow(before);
    ::CloseHandle(done);
}

// ---- the wait cursor -------------------------------------------------------

// What the cursor was while the box or dialog waited for the user, read from
// a timer that its modal loop dispatches, which then closes it.
HCURSOR g_cursorInBox = nullptr;

void CALLBACK ReadCursorAndCloseBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM found) {
            char name[16] = {};
            ::GetClassNameA(hwnd, name, sizeof name);
            if (std::string(name) == "#32770" && ::IsWindowVisible(hwnd))
                *reinterpret_cast<HWND*>(found) = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr)
        return;
    ::KillTimer(nullptr, timer);
    g_cursorInBox = ::GetCursor();
    ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
}

INT_PTR CALLBACK PlainDialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(hwnd, IDCANCEL);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

int ShowPlainDialog()
{
    struct
    {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } resource = {};
    resource.dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
    resource.dialog.cx = 100;
    resource.dialog.cy = 40;
    return static_cast<int>(
        ::DialogBoxIndirectParamA(nullptr, &resource.dialog, nullptr, PlainDialogProcedure, 0));
}

struct BoxInAWait
{
    const char* name;
    std::function<int()> show;
};

// A box or dialog amid the work waits for the user: the arrow shows while it
// is up though the pointer never moves, the wait cursor comes back when it
// goes while the work goes on, and the cursor from before the wait follows
// its end.
TEST(WaitCursorTest, ABoxAmidTheWorkShowsTheArrowUntilItGoes)
{
    const HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR wait = ::LoadCursorA(nullptr, IDC_WAIT);
    const BoxInAWait boxes[] = {
        {"message box", [] { return ::MessageBoxA(nullptr, "Replaced 3 occurences.", "", MB_OK); }},
        {"message box of a window",
         [] {
             HWND owner = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 200,
                                            100, nullptr, nullptr, nullptr, nullptr);
             const int answer = ::MessageBoxA(owner, "Options not saved", "", MB_OK);
             ::DestroyWindow(owner);
             return answer;
         }},
        {"dialog", ShowPlainDialog},
    };
    for (const BoxInAWait& box : boxes) {
        SCOPED_TRACE(box.name);
        ::SetCursor(arrow);
        theApp.DoWaitCursor(1);
        EXPECT_EQ(::GetCursor(), wait);
        g_cursorInBox = nullptr;
        ::SetTimer(nullptr, 0, 20, ReadCursorAndCloseBox);
        box.show();
        EXPECT_EQ(g_cursorInBox, arrow) << "the wait cursor stayed over the box";
        EXPECT_EQ(::GetCursor(), wait) << "the work goes on after the box";
        theApp.DoWaitCursor(-1);
        EXPECT_EQ(::GetCursor(), arrow);
    }
}

} // namespace
