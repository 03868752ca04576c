// What the real quivane.exe shows of its link to the stand-in show server is
// true, and what the link cannot use is refused where it is entered:
// - a burst of log lines in one write never keeps the user's clicks waiting
//   while the Log takes it in, and every line arrives, in order;
// - a line longer than the Log bar can be scrolled to;
// - a Disconnect whose cancel question was answered after the synchronize
//   had ended cancels nothing and says nothing about canceling;
// - the login dialog refuses a name and password too long for the login
//   message, and keeps no such name;
// - Options | Network refuses an address that names no server;
// - the status panes name the server of the open session, and a server
//   changed meanwhile is said to take effect at the next Connect.
#include <winsock2.h>

#include "tests/e2e/ProgramOnShow.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "tests/support/standin/StandinControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr UINT kConnectCommand = 32838;
constexpr UINT kSynchronizeCommand = 32888;
constexpr UINT kNetworkOptionsCommand = 32925;
constexpr int kLoginUserField = 1049;
constexpr int kLoginPasswordField = 1050;
constexpr int kServerAddressField = 1070;
constexpr int kServerPortField = 1061;
constexpr int kServerNote = 1071;
constexpr char kNextConnect[] = "takes effect at the next Connect";
constexpr char kLoggedInLine[] = "HVX - Logged in as Administrator";
constexpr char kClosedByUserLine[] = "HVX - Connection Closed by User";
constexpr char kUploadHandedOverLine[] = "- synchronizing now...";
constexpr char kUploadCompleteLine[] = "Synchronization Complete";
constexpr char kCancelingLine[] = "Canceling Synchronization";
constexpr char kDisconnectQuestion[] = "If you disconnect";
// A burst well past the 60,000 lines that kept a click waiting for seconds.
constexpr int kBurstLines = 100000;
// Lines read back after the burst: every one would take minutes across processes.
constexpr int kSampleStep = 997;
constexpr int kBurstClicks = 4;
constexpr char kBurstPrefix[] = "Burst";
// Opening, building and uploading the show, and draining the burst, on a
// loaded machine.
constexpr DWORD kLongWaitMs = 120000;
// The login message holds this much of name and password together.
constexpr std::size_t kLongestCredentials = 127;

std::string TestFolder()
{
    return quivane::e2e::TestFolder("QuivaneServerLinkTruth");
}

// Two tasks whose commands check without an error, reaching the server on
// the given port.
void WriteShow(const std::string& path, unsigned short port)
{
    std::string body = "<Options>\r\n<Option Name=\"DyrnetPort\"><![CDATA[" + std::to_string(port) +
                       "]]></Option>\r\n</Options>\r\n<Tasks>\r\n";
    for (const char* name : {"Alpha", "Beta"})
        body += TaskWithCommand(name, "00:00:01:00", "ON DIGOUTPUT:1");
    WriteShowFile(path, body + "</Tasks>\r\n");
}

std::string ReadProfileString(const char* section, const char* entry)
{
    const std::string key = std::string(kProfileKey) + "\\" + section;
    char value[512] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS)
        return {};
    return value;
}

class ServerLinkTruth : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        for (const char* name : {"link.qvd", "link.qvs.bak"})
            ::DeleteFileA((TestFolder() + name).c_str());
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath(), m_server.DataPort()));
        ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + ShowPath() + "\""))
            << m_program.Error();
        ASSERT_TRUE(Wait([] { return TaskTree() != nullptr && LogList() != nullptr; }))
            << "the show never opened";
    }

    void TearDown() override
    {
        ProgramOnShow::TearDown();
        m_server.Stop();
    }

    static std::string ShowPath() { return TestFolder() + "link.qvs"; }
    static HWND LogList() { return DescendantById(ShowFrame(), kLogListId); }
    static int LogLineCount() { return static_cast<int>(Send(LogList(), LB_GETCOUNT, 0, 0)); }

    static int LogCount(const std::string& part)
    {
        const auto lines = LogLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    // Opens the login dialog with Connect.
    static HWND OpenLogin()
    {
        if (!ClickToolbarButton("Build", kConnectCommand))
            return nullptr;
        return WaitDialog("Connecting to HVX at 127.0.0.1");
    }

    void ConnectAndLogIn()
    {
        HWND login = OpenLogin();
        ASSERT_NE(login, nullptr) << "Connect asks for no login";
        SetControlText(::GetDlgItem(login, kLoginPasswordField), "secret");
        PressButton(login, IDOK);
        ASSERT_TRUE(WaitLogLine(kLoggedInLine)) << LogText();
    }

    // The show's two tasks as the tree shows them.
    static std::vector<TreeItem> TaskItems()
    {
        std::vector<TreeItem> tasks;
        const auto items = Program().TreeItems(TaskTree());
        for (const char* name : {"Alpha", "Beta"})
            if (const TreeItem* item = FindItem(items, name))
                tasks.push_back(*item);
        return tasks;
    }

    static bool Selected(HTREEITEM item)
    {
        return Send(TaskTree(), TVM_GETNEXTITEM, TVGN_CARET, 0) == reinterpret_cast<LRESULT>(item);
    }

    static std::string PaneTexts(HWND bar)
    {
        std::string texts;
        const auto parts = static_cast<int>(Send(bar, SB_GETPARTS, 0, 0));
        for (int part = 0; part < parts; ++part)
            texts += Program().TextByPointer(bar, SB_GETTEXTA, static_cast<WPARAM>(part)) + "|";
        return texts;
    }

    standin::CStandinControl m_server;
};

// The clicks go between two tasks while the Log takes in a burst of lines
// that came in one write: each click selects its task while lines are still
// on their way to the Log, so none waited for the burst to end.
TEST_F(ServerLinkTruth, ClicksAreAnsweredWhileABurstOfLogLinesDrainsAndEveryLineArrivesInOrder)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    const std::vector<TreeItem> roots = TaskItems();
    ASSERT_EQ(roots.size(), 2u) << TreeText();
    ASSERT_TRUE(ClickTreeItem(roots[1].text));
    ASSERT_TRUE(Wait([&] { return Selected(roots[1].handle); }));
    const int before = LogLineCount();

    ASSERT_TRUE(m_server.Ok("send-log-burst " + std::to_string(kBurstLines) + " " + kBurstPrefix));
    ASSERT_TRUE(Wait([&] { return LogLineCount() > before; }, kLongWaitMs))
        << "no line of the burst arrived";
    for (int click = 0; click < kBurstClicks; ++click) {
        const TreeItem& target = roots[click % 2];
        ASSERT_TRUE(ClickTreeItem(target.text));
        ASSERT_TRUE(Wait([&] { return Selected(target.handle); }, kLongWaitMs))
            << "click " << click << " never selected " << target.text;
        const int arrived = LogLineCount() - before;
        EXPECT_LT(arrived, kBurstLines)
            << "click " << click << " was answered only once the whole burst was in the Log";
    }

    ASSERT_TRUE(Wait([&] { return LogLineCount() - before >= kBurstLines; }, kLongWaitMs))
        << LogLineCount() - before << " of " << kBurstLines << " lines arrived";
    // Every line is there once the count is right and each sampled line
    // stands at its own place: a line lost or out of order moves the rest.
    HWND list = LogList();
    for (int k = 1; k <= kBurstLines; k += k < kBurstLines - kSampleStep ? kSampleStep : 1) {
        const auto index = static_cast<WPARAM>(before + k - 1);
        // The wide message: the system carries it across processes.
        std::wstring wide(64, L'\0');
        DWORD_PTR copied = 0;
        ::SendMessageTimeoutW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(wide.data()),
                              SMTO_ABORTIFHUNG, kWaitMs, &copied);
        const std::string text(
            wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(std::wcslen(wide.c_str())));
        char expected[32] = {};
        std::snprintf(expected, sizeof expected, "HVX - %s %06d", kBurstPrefix, k);
        ASSERT_EQ(expected, text) << "a line is missing or out of order";
    }
}

// A log line far wider than the Log bar gets the list's horizontal scroll
// range: its end can be scrolled into view.
TEST_F(ServerLinkTruth, ALogLineWiderThanTheBarCanBeScrolledTo)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    const std::string text = "Wide " + std::string(240, 'W');
    ASSERT_TRUE(m_server.Ok("send-log " + text));
    ASSERT_TRUE(WaitLogLine(text)) << LogText();
    RECT client = {};
    ::GetClientRect(LogList(), &client);
    EXPECT_GT(Send(LogList(), LB_GETHORIZONTALEXTENT, 0, 0), client.right)
        << "the list's horizontal extent does not reach the line's end";
}

// Disconnect during the upload's pause asks whether to cancel; the user
// answers only once the synchronize has ended: nothing is canceled, the Log
// says nothing about canceling, and the disconnect goes on.
TEST_F(ServerLinkTruth, ADisconnectAnsweredAfterTheSynchronizeEndedCancelsNothing)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    ASSERT_TRUE(ClickToolbarButton("Build", kSynchronizeCommand)) << "no Synchronize button";
    ASSERT_TRUE(WaitLogLine(kUploadHandedOverLine, kLongWaitMs)) << LogText();
    ASSERT_TRUE(ClickToolbarButton("Build", kConnectCommand)) << "no Disconnect button";
    HWND question = WaitDialog(kDisconnectQuestion);
    ASSERT_NE(question, nullptr) << "Disconnect during the upload asks nothing";
    ASSERT_TRUE(WaitLogLine(kUploadCompleteLine, kLongWaitMs)) << LogText();
    PressButton(question, IDYES);
    ASSERT_TRUE(Wait([question] { return !::IsWindow(question); }));
    EXPECT_TRUE(WaitLogLine(kClosedByUserLine)) << LogText();
    EXPECT_EQ(0, LogCount(kCancelingLine)) << LogText();
    EXPECT_EQ(1, LogCount(kUploadCompleteLine)) << LogText();
    EXPECT_TRUE(m_server.Ok("wait-disconnected 5000")) << "the link is still open";
}

// A name that, with its password, does not fit the login message is refused
// in the dialog with a message that says so, and is not kept as the default.
TEST_F(ServerLinkTruth, TheLoginDialogRefusesANameAndPasswordTooLongToSend)
{
    HWND login = OpenLogin();
    ASSERT_NE(login, nullptr) << "Connect asks for no login";
    const std::string name(kLongestCredentials - 5, 'n');
    SetControlText(::GetDlgItem(login, kLoginUserField), name.c_str());
    SetControlText(::GetDlgItem(login, kLoginPasswordField), "secret");
    PressButton(login, IDOK);
    const std::string message = AnswerMessageBox("at most");
    EXPECT_NE(message.find("at most 127"), std::string::npos) << "no refusal: " << message;
    EXPECT_TRUE(::IsWindow(login)) << "the login dialog closed";
    PressButton(login, IDCANCEL);
    ASSERT_TRUE(Wait([login] { return !::IsWindow(login); }));
    EXPECT_NE(ReadProfileString("Settings\\Network", "HVXLoginName"), name);
    EXPECT_EQ(0, m_server.FrameCounts().connections) << "the program connected";

    // Exactly as much as the message holds is taken.
    login = OpenLogin();
    ASSERT_NE(login, nullptr);
    const std::string fits(kLongestCredentials - 6, 'f');
    SetControlText(::GetDlgItem(login, kLoginUserField), fits.c_str());
    SetControlText(::GetDlgItem(login, kLoginPasswordField), "secret");
    PressButton(login, IDOK);
    ASSERT_TRUE(WaitLogLine(kLoggedInLine)) << LogText();
}

// Emptied fields or 0.0.0.0 name no server: the Network page refuses them as
// it refuses a bad port, and the sheet stays open.
TEST_F(ServerLinkTruth, TheNetworkPageRefusesAnAddressThatNamesNoServer)
{
    struct Case
    {
        const char* name;
        DWORD address;
        // Empties one field of the address after it is set.
        bool emptyOneField;
    };
    const Case cases[] = {
        {"every field emptied", 0, true},
        {"0.0.0.0 typed", 0, false},
        {"one field of 10.0.0.1 emptied", MAKEIPADDRESS(10, 0, 0, 1), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(ClickToolbarButton("Build", kNetworkOptionsCommand)) << "no Network button";
        HWND options = WaitDialog("Options");
        ASSERT_NE(options, nullptr);
        HWND address = DescendantById(options, kServerAddressField);
        ASSERT_NE(address, nullptr) << DescribeWindows(options);
        Send(address, IPM_SETADDRESS, 0, static_cast<LPARAM>(test.address));
        if (test.emptyOneField) {
            const auto fields = Descendants(address, "Edit");
            ASSERT_EQ(fields.size(), 4u);
            if (test.address == 0)
                Send(address, IPM_CLEARADDRESS, 0, 0);
            else
                SetControlText(fields.back(), "");
        }
        PressButton(options, IDOK);
        const std::string message = AnswerMessageBox("address");
        EXPECT_NE(message.find("0.0.0.0"), std::string::npos) << "no refusal: " << message;
        EXPECT_TRUE(::IsWindow(options)) << "the options closed";
        PressButton(options, IDCANCEL);
        ASSERT_TRUE(Wait([options] { return !::IsWindow(options); }));
    }
    // A good address is still taken.
    ASSERT_TRUE(ClickToolbarButton("Build", kNetworkOptionsCommand));
    HWND options = WaitDialog("Options");
    ASSERT_NE(options, nullptr);
    Send(DescendantById(options, kServerAddressField), IPM_SETADDRESS, 0,
         MAKEIPADDRESS(127, 0, 0, 1));
    PressButton(options, IDOK);
    EXPECT_TRUE(Wait([options] { return !::IsWindow(options); }));
}

// The port changed in Options | Network while the show is connected: the
// panes go on naming the session's server, and the page and the Log say the
// change waits for the next Connect. Once disconnected, a port changed is
// the one the panes name, and nothing is said to wait.
TEST_F(ServerLinkTruth, TheStatusPanesNameTheServerOfTheOpenSession)
{
    struct Case
    {
        const char* name;
        bool connected;
        unsigned short port;
    };
    const std::string session = "127.0.0.1:" + std::to_string(m_server.DataPort());
    const Case cases[] = {{"connected", true, 5799}, {"disconnected", false, 5798}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.connected) {
            ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
        } else {
            ASSERT_TRUE(ClickToolbarButton("Build", kConnectCommand)) << "no Disconnect button";
            ASSERT_TRUE(WaitLogLine(kClosedByUserLine)) << LogText();
        }
        const int waitingLines = LogCount(kNextConnect);
        ASSERT_TRUE(ClickToolbarButton("Build", kNetworkOptionsCommand)) << "no Network button";
        HWND options = WaitDialog("Options");
        ASSERT_NE(options, nullptr);
        const std::string note = ControlText(DescendantById(options, kServerNote));
        EXPECT_EQ(note.find(kNextConnect) != std::string::npos, test.connected) << note;
        SetControlText(DescendantById(options, kServerPortField),
                       std::to_string(test.port).c_str());
        PressButton(options, IDOK);
        ASSERT_TRUE(Wait([options] { return !::IsWindow(options); }));
        const std::string changed = "127.0.0.1:" + std::to_string(test.port);
        const std::string shown = test.connected ? session : changed;
        // The main window's bar and the show's own, each naming the server once shown.
        const auto bars = Descendants(MainWindow(), "msctls_statusbar32");
        ASSERT_EQ(bars.size(), 2u);
        for (HWND bar : bars) {
            std::string texts;
            Wait([&] {
                texts = PaneTexts(bar);
                return texts.find(shown) != std::string::npos;
            });
            EXPECT_NE(texts.find(shown), std::string::npos) << texts;
            if (test.connected) {
                EXPECT_EQ(texts.find(changed), std::string::npos) << texts;
            }
        }
        EXPECT_EQ(LogCount(kNextConnect), waitingLines + (test.connected ? 1 : 0)) << LogText();
    }
}

} // namespace
