// Tools/Options and Tools/Network... on the real main frame: what the sheet
// shows from the profile and the active show, and what Apply, OK and Cancel
// leave in the profile (read back from the registry itself) and the show.
// The main frame's server requests bring Winsock 2, which must come before <windows.h>.
#include <winsock2.h>

#include "document/QuivaneDoc.h"
#include "editor/MainFrame.h"
#include "editor/OptionsPropertySheet.h"
#include "editor/res/Resource.h"
#include "framework/Framework.h"
#include "tests/editor/dialogs/ModalScript.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Drives the options property sheet on a real main frame window and checks its controls, the
// registry values behind them and the open show. A test first stores profile values or attaches a
// show, then opens the sheet through a fixture helper. The sheet is modal, so the work on its
// controls happens in a callback that runs while the sheet is up and has to close it. Results
// gathered there in local variables are mostly compared after the sheet has gone. The application
// object is shared by the tests, so the fixture points it at a test registry key and empties that
// key before and after each test.
CRecordingApp theApp;

// The tests' own profile: HKCU\Software\<kTestRegistryKey>\<app name>.
constexpr char kTestRegistryKey[] = "Quivane Options Tests";
// The tree that SetUp and TearDown delete. It has to name the same key as kTestRegistryKey, or
// values would survive from one test to the next.
constexpr char kTestRegistryRoot[] = "Software\\Quivane Options Tests";
// Ends in a backslash because a section is appended directly: with "Settings\\General" it gives
// the key that holds the General page's values.
constexpr char kProfileRoot[] = "Software\\Quivane Options Tests\\Quivane Tests\\";
// Zero-based tab positions, used both to select a page and to compare with the tab control's
// current selection.
constexpr int kGeneralPage = 0;
constexpr int kNetworkPage = 1;

// Gives an empty optional when the key or the entry is missing, so a test can tell "not written"
// from a stored 0. It reads the registry directly and not through the application's own profile
// functions, so a wrong section or entry name in the sheet shows up.
std::optional<DWORD> ReadDword(const char* section, const char* entry)
{
    HKEY key = nullptr;
    const std::string path = std::string(kProfileRoot) + section;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, value = 0, size = sizeof(value);
    const LONG status =
        ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(key);
    // The type is tested as well because a short string also fits in four bytes: the text "1"
    // would be read as 49, its character code.
    if (status != ERROR_SUCCESS || type != REG_DWORD)
        return std::nullopt;
    return value;
}

// Returns void because ASSERT_EQ needs that. A failed assertion leaves this function only; the
// calling test records the failure and goes on.
void WriteDword(const char* section, const char* entry, DWORD value)
{
    HKEY key = nullptr;
    const std::string path = std::string(kProfileRoot) + section;
    // Creates missing parent keys too, which is needed because SetUp has just removed the whole
    // tree.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                               KEY_WRITE, nullptr, &key, nullptr));
    ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                     sizeof(value));
    ::RegCloseKey(key);
}

constexpr char kGeneral[] = "Settings\\General";
constexpr char kNetwork[] = "Settings\\Network";
constexpr char kLog[] = "Settings\\ControlBars\\Log";

std::string TextOf(HWND hWnd)
{
    // Zero-filled, so a window without text, or a missing control, gives an empty string. Longer
    // text is cut to 511 characters.
    char text[512] = {};
    ::GetWindowTextA(hWnd, text, static_cast<int>(sizeof(text)));
    return text;
}

std::vector<std::string> ComboItems(HWND hCombo)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXT is told no buffer size, so an item has to stay below 256 characters.
        char text[256] = {};
        ::SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

// The group boxes' captions of a page, in order.
std::vector<std::string> GroupCaptions(HWND hPage)
{
    std::vector<std::string> captions;
    // Walks the direct children in Z order, which for a dialog built from a template is the order
    // of the controls in that template. The tests compare captions in that order.
    for (HWND hChild = ::GetWindow(hPage, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // The button kind is a number in the low style bits and not a flag of its own, so the
        // other bits are masked off before comparing.
        if ((::GetWindowLongA(hChild, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
            captions.push_back(TextOf(hChild));
    }
    return captions;
}

// Selecting a page for the first time creates its window. That matters to the tests that expect
// nothing to be stored for a page that was not opened, so select a page there only on purpose. The
// result is the page's own dialog, the parent its controls are looked up in.
HWND ShowPage(HWND hSheet, int index)
{
    ::SendMessageA(hSheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Asks the tab control and so neither switches nor creates a page.
int ActivePage(HWND hSheet)
{
    HWND hTab = reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
    return static_cast<int>(::SendMessageA(hTab, TCM_GETCURSEL, 0, 0));
}

// Works for a page's controls and for the sheet's own buttons, depending on which window is
// passed. The message is sent and not posted, so the handlers have run by the time this returns
// and the next line can look at the result.
void Click(HWND hDialog, int id)
{
    ::SendMessageA(::GetDlgItem(hDialog, id), BM_CLICK, 0, 0);
}

bool Checked(HWND hPage, int id)
{
    // A third, indeterminate state would count as not checked.
    return ::IsDlgButtonChecked(hPage, id) == BST_CHECKED;
}

// The sheet took OK and ends once the modal loop runs again.
bool ClosedByOk(HWND hSheet)
{
    return ::SendMessageA(hSheet, PSM_GETRESULT, 0, 0) != 0;
}

bool ApplyEnabled(HWND hSheet)
{
    // Apply is a child of the sheet and not of the page, so callers pass the sheet's handle here.
    return ::IsWindowEnabled(::GetDlgItem(hSheet, kApplyNowCommand)) != FALSE;
}

DWORD AddressIn(HWND hPage)
{
    DWORD address = 0;
    ::SendMessageA(::GetDlgItem(hPage, IDC_SERVER_ADDRESS), IPM_GETADDRESS, 0,
                   reinterpret_cast<LPARAM>(&address));
    return address;
}

std::vector<std::string> ListOf(const CStringList& list)
{
    std::vector<std::string> entries;
    // GetNext returns the entry at pos and moves pos on, becoming null after the last one. An
    // empty list has a null head, so the loop does not run.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        entries.emplace_back(list.GetNext(pos).Str());
    return entries;
}

// The real main frame, with the active show and its Log bar stood in for.
class CTestMainFrame : public CMainFrame
{
public:
    // Null until a test sets m_show, which is how the tests stand for "no show open".
    CQuivaneDoc* GetActiveShow() override { return m_show; }
    // Records the call in place of changing a log window, and checks that the sheet passes the
    // active show.
    void SetLogScrolling(CQuivaneDoc& show, BOOL scrolling) override
    {
        EXPECT_EQ(m_show, &show);
        m_scrolling.push_back(scrolling);
    }

    // Points at the fixture's show and does not own it.
    CQuivaneDoc* m_show = nullptr;
    // Holds the values in call order, so comparing the whole list checks how often the log bar was
    // told as well as what it was told.
    std::vector<BOOL> m_scrolling;
};

class OptionsTest : public ::testing::Test
{
protected:
    // Deletes the tree first, so values left by a run that broke off do not count as stored ones.
    // The registry key is set before the frame is created.
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRegistryRoot);
        theApp.SetRegistryKey(kTestRegistryKey);
        m_frame = new CTestMainFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_frame->ShowWindow(SW_SHOW);
        theApp.m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        // Cleared before the window goes, so the application does not keep a pointer to a
        // destroyed frame.
        theApp.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        // Handles the messages that destroying the frame leaves in the queue before the registry
        // tree is deleted and the next test begins.
        PumpUntilIdle();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRegistryRoot);
        // A message box the test did not expect fails it here. A test that does expect messages
        // has to take them itself before it ends.
        EXPECT_TRUE(theApp.TakeMessages().empty());
    }

    // Runs the command on the main frame; act gets the sheet once it is up
    // and must close it.
    void Run(UINT command, std::function<void(HWND)> act)
    {
        // Goes through the frame's command routing, so the command's enabled state counts, and
        // returns after the sheet has closed.
        RunHandler([this, command] { m_frame->SendMessage(WM_COMMAND, command); }, std::move(act));
    }
    // Network... is disabled while no show is active; its handler, called
    // directly, still opens the sheet from the profile.
    void RunNetworkWithoutShow(std::function<void(HWND)> act)
    {
        RunHandler([this] { m_frame->OnNetworkOptions(); }, std::move(act));
    }
    // Shared end of both ways to open the sheet. It checks that the callback ran, that the script
    // did not have to force the sheet, and that no sheet window is left behind.
    void RunHandler(const std::function<void()>& open, std::function<void(HWND)> act)
    {
        // Has to exist before open() is called: open() stays in the sheet's modal loop until the
        // sheet closes, and act runs from inside that loop.
        CModalScript script(kOptionsSheetCaption, std::move(act));
        open();
        EXPECT_TRUE(script.Acted());
        EXPECT_FALSE(script.Forced());
        // "#32770" is the window class of system dialogs, so this looks for a sheet still standing
        // under the same caption.
        EXPECT_EQ(nullptr, ::FindWindowA("#32770", kOptionsSheetCaption));
    }

    void UseShow()
    {
        m_frame->m_show = &m_show;
        m_show.DyrnetIPAddress = "192.168.1.20";
        m_show.DyrnetPort = "5600";
        m_show.DyrnetIPAddressMRU.AddTail("127.0.0.1:5501");
        m_show.DyrnetIPAddressMRU.AddTail("10.0.0.5:5501");
        // Filling in the fields is not the change under test: the flag is cleared so that
        // IsModified later tells what the sheet did.
        m_show.MarkModified(FALSE, FALSE);
    }

    CTestMainFrame* m_frame = nullptr;
    // Outlives the frame's use of it: TearDown destroys the frame before the fixture's members go.
    CQuivaneDoc m_show;
};

TEST_F(OptionsTest, TheSheetHasAGeneralAndANetworkPageWithTheirTexts)
{
    std::vector<std::string> generalGroups, networkGroups, pasteTasks, pasteCommands, recent;
    std::vector<std::string> texts;
    std::string generalTitle, networkTitle;
    Run(ID_TOOLS_OPTIONS, [&](HWND hSheet) {
        HWND hTab = reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
        char title[64] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = static_cast<int>(sizeof(title));
        ::SendMessageA(hTab, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        // Copied at once because the second request writes to the same buffer.
        generalTitle = title;
        ::SendMessageA(hTab, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
        networkTitle = title;

        HWND hGeneral = ShowPage(hSheet, kGeneralPage);
        generalGroups = GroupCaptions(hGeneral);
        pasteTasks = ComboItems(::GetDlgItem(hGeneral, IDC_PASTE_TASKS));
        pasteCommands = ComboItems(::GetDlgItem(hGeneral, IDC_PASTE_COMMANDS));
        for (int id : {IDC_CREATE_BLANK_SHOW, IDC_INSERT_AFTER_EDIT, IDC_SYNTAX_DETAIL})
            texts.push_back(TextOf(::GetDlgItem(hGeneral, id)));
        HWND hNetwork = ShowPage(hSheet, kNetworkPage);
        networkGroups = GroupCaptions(hNetwork);
        recent = ComboItems(::GetDlgItem(hNetwork, IDC_RECENT_CONNECTIONS));
        for (int id : {IDC_LOG_DATE_TIME, IDC_LOG_HEARTBEATS, IDC_CONTINUOUS_LOG,
                       IDC_VERBOSE_NETWORK, IDC_LOG_SCROLLING, IDC_MONITOR_TASKS})
            texts.push_back(TextOf(::GetDlgItem(hNetwork, id)));
        // ES_NUMBER keeps typed input to digits. It does not stop text set by a message, and it
        // does not limit the range, which the page checks on its own.
        EXPECT_NE(0,
                  ::GetWindowLongA(::GetDlgItem(hNetwork, IDC_SERVER_PORT), GWL_STYLE) & ES_NUMBER);
        Click(hSheet, IDCANCEL);
    });
    EXPECT_EQ("General", generalTitle);
    EXPECT_EQ("Network", networkTitle);
    EXPECT_EQ((std::vector<std::string>{"General Options", "Editor Options", "Compile Options",
                                        "Cut and Paste Options"}),
              generalGroups);
    EXPECT_EQ((std::vector<std::string>{"Connectivity Options", "Remote Log Options",
                                        "Remote Monitoring Options"}),
              networkGroups);
    EXPECT_EQ((std::vector<std::string>{"Paste before the currently selected Task",
                                        "Paste after the currently selected Task",
                                        "Paste as a child of the currently selected Task"}),
              pasteTasks);
    EXPECT_EQ((std::vector<std::string>{"Paste before the currently focused Command",
                                        "Paste after the currently focused Command"}),
              pasteCommands);
    // With no show attached the list holds just the entry for this computer.
    EXPECT_EQ(std::vector<std::string>{"127.0.0.1:5501 (This computer)"}, recent);
    EXPECT_EQ((std::vector<std::string>{"Create a blank show at startup",
                                        "Add a new command after editing a newly created command",
                                        "Show detailed status when checking syntax",
                                        "Log Date and Time of Each Arriving Message",
                                        "Log Heartbeat Messages", "Continuously Save Log to Disk",
                                        "Verbose Network Logging",
                                        "Automatically Scroll Log When New Messages Arrive",
                                        "Monitor execution of selected Task(s) when online"}),
              texts);
}

// What the General page shows for the stored values, and what OK then
// stores: values out of their range are shown as a choice and stored as it.
struct GeneralCase
{
    const char* name;
    // Values to store before the sheet opens. An empty one is left out of the registry, so the
    // page has to fall back on its default.
    std::optional<DWORD> createBlank, syntaxDetail, insertAfter, pasteTasks, pasteCommands;
    bool shownCreateBlank, shownSyntaxDetail, shownInsertAfter;
    // Zero-based positions in the combo boxes, which are also the numbers stored for them.
    int shownPasteTasks, shownPasteCommands;
};

// GoogleTest finds this by the parameter's type and prints the case's name in place of a dump of
// its bytes.
void PrintTo(const GeneralCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the last case the nonzero values 7, 0xFFFFFFFF and 2 show as checked and are stored as 1. The
// paste choices are held to the last item: 9 becomes 2 in the list of three, and 5 becomes 1 in
// the list of two.
const GeneralCase kGeneralCases[] = {
    {"NothingStoredShowsTheDefaults", {}, {}, {}, {}, {}, false, false, true, 0, 0},
    {"StoredValues", 1, 1, 0, 1, 1, true, true, false, 1, 1},
    {"ChildPaste", 0, 0, 1, 2, 0, false, false, true, 2, 0},
    {"OutOfRangeValues", 7, 0xFFFFFFFF, 2, 9, 5, true, true, true, 2, 1},
};

// Adds the parameter to the fixture, so the parameterized test gets the same frame and registry
// handling as the others.
class GeneralPageTest : public OptionsTest, public ::testing::WithParamInterface<GeneralCase>
{
};

// Nothing is changed on the page before OK. OK still writes what is shown: with nothing stored,
// InsertCommandAfterEdit ends up as 1, its default.
TEST_P(GeneralPageTest, OkStoresWhatThePageShowed)
{
    const GeneralCase& c = GetParam();
    const struct
    {
        const char* entry;
        std::optional<DWORD> value;
    } stored[] = {{"CreateBlankShowAtStartup", c.createBlank},
                  {"SyntaxCheckDetailLevel", c.syntaxDetail},
                  {"InsertCommandAfterEdit", c.insertAfter},
                  {"PasteTasks", c.pasteTasks},
                  {"PasteCommands", c.pasteCommands}};
    for (const auto& s : stored) {
        if (s.value)
            WriteDword(kGeneral, s.entry, *s.value);
    }
    // The starting values of applyAtStart and of the three numbers are ones the expectations
    // reject, so a callback that did not run cannot pass by accident.
    bool createBlank = false, syntaxDetail = false, insertAfter = false, applyAtStart = true;
    int pasteTasks = -1, pasteCommands = -1, page = -1;
    Run(ID_TOOLS_OPTIONS, [&](HWND hSheet) {
        // Read before ShowPage, which would itself change the active page.
        page = ActivePage(hSheet);
        HWND hPage = ShowPage(hSheet, kGeneralPage);
        // Apply has to be disabled here even in the out-of-range case: bringing 9 down to 2 for
        // display does not count as a change by the user.
        applyAtStart = ApplyEnabled(hSheet);
        createBlank = Checked(hPage, IDC_CREATE_BLANK_SHOW);
        syntaxDetail = Checked(hPage, IDC_SYNTAX_DETAIL);
        insertAfter = Checked(hPage, IDC_INSERT_AFTER_EDIT);
        pasteTasks =
            static_cast<int>(::SendDlgItemMessageA(hPage, IDC_PASTE_TASKS, CB_GETCURSEL, 0, 0));
        pasteCommands =
            static_cast<int>(::SendDlgItemMessageA(hPage, IDC_PASTE_COMMANDS, CB_GETCURSEL, 0, 0));
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(kGeneralPage, page);
    EXPECT_FALSE(applyAtStart);
    EXPECT_EQ(c.shownCreateBlank, createBlank);
    EXPECT_EQ(c.shownSyntaxDetail, syntaxDetail);
    EXPECT_EQ(c.shownInsertAfter, insertAfter);
    EXPECT_EQ(c.shownPasteTasks, pasteTasks);
    EXPECT_EQ(c.shownPasteCommands, pasteCommands);

    // An empty optional differs from every DWORD, so an entry that was not written fails these
    // comparisons, even where 0 is expected.
    EXPECT_EQ(DWORD{c.shownCreateBlank}, ReadDword(kGeneral, "CreateBlankShowAtStartup"));
    EXPECT_EQ(DWORD{c.shownSyntaxDetail}, ReadDword(kGeneral, "SyntaxCheckDetailLevel"));
    EXPECT_EQ(DWORD{c.shownInsertAfter}, ReadDword(kGeneral, "InsertCommandAfterEdit"));
    EXPECT_EQ(static_cast<DWORD>(c.shownPasteTasks), ReadDword(kGeneral, "PasteTasks"));
    EXPECT_EQ(static_cast<DWORD>(c.shownPasteCommands), ReadDword(kGeneral, "PasteCommands"));
    // The Network page was never opened: none of its values is written.
    for (const char* entry : {"ContinuouslyLogToDisk", "LogDateTime", "LogVerboseNetwork",
                              "LogScrolling", "LogHeartbeats"})
        EXPECT_FALSE(ReadDword(kLog, entry).has_value()) << entry;
    EXPECT_FALSE(ReadDword(kNetwork, "MonitorSelectedTasksWhenOnline").has_value());
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GeneralPageTest, ::testing::ValuesIn(kGeneralCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting a combo box's selection by message does not notify its parent, so the test sends
// CBN_SELCHANGE itself, as a choice made with the mouse would.
TEST_F(OptionsTest, ApplyStoresTheChangesAndIsDisabledUntilTheNextOne)
{
    bool applyAfterClick = false, applyAfterApply = true, openAfterApply = false;
    std::optional<DWORD> storedAfterApply, pasteAfterApply;
    Run(ID_TOOLS_OPTIONS, [&](HWND hSheet) {
        HWND hPage = ShowPage(hSheet, kGeneralPage);
        Click(hPage, IDC_CREATE_BLANK_SHOW);
        applyAfterClick = ApplyEnabled(hSheet);
        ::SendDlgItemMessageA(hPage, IDC_PASTE_TASKS, CB_SETCURSEL, 2, 0);
        ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(IDC_PASTE_TASKS, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hPage, IDC_PASTE_TASKS)));
        Click(hSheet, kApplyNowCommand);
        applyAfterApply = ApplyEnabled(hSheet);
        openAfterApply = !ClosedByOk(hSheet);
        // Read while the sheet is still open, which shows that Apply stored the value and not the
        // closing of the sheet.
        storedAfterApply = ReadDword(kGeneral, "CreateBlankShowAtStartup");
        pasteAfterApply = ReadDword(kGeneral, "PasteTasks");
        // Cancel keeps what Apply stored.
        Click(hPage, IDC_CREATE_BLANK_SHOW);
        Click(hSheet, IDCANCEL);
    });
    EXPECT_TRUE(applyAfterClick);
    EXPECT_FALSE(applyAfterApply);
    EXPECT_TRUE(openAfterApply);
    EXPECT_EQ(DWORD{1}, storedAfterApply);
    EXPECT_EQ(DWORD{2}, pasteAfterApply);
    // The box was cleared again before Cancel, so a 0 here would mean that Cancel had stored the
    // page.
    EXPECT_EQ(DWORD{1}, ReadDword(kGeneral, "CreateBlankShowAtStartup"));
}

// The monitoring choice is stored as well, next to the server's values in the Network section. The
// port typed here, 7000, must not reach the profile.
TEST_F(OptionsTest, WithoutAShowTheNetworkPageShowsTheProfileAndStoresOnlyTheLogOptions)
{
    WriteDword(kNetwork, "HVXIPAddress", 0x0A000102);
    WriteDword(kNetwork, "DyrnetPort", 6000);
    WriteDword(kLog, "LogScrolling", 0);
    WriteDword(kLog, "LogHeartbeats", 1);
    DWORD address = 0;
    std::string port;
    std::vector<std::string> recent;
    bool heartbeats = false, scrolling = true;
    int page = -1;
    RunNetworkWithoutShow([&](HWND hSheet) {
        page = ActivePage(hSheet);
        HWND hPage = ShowPage(hSheet, kNetworkPage);
        address = AddressIn(hPage);
        port = TextOf(::GetDlgItem(hPage, IDC_SERVER_PORT));
        recent = ComboItems(::GetDlgItem(hPage, IDC_RECENT_CONNECTIONS));
        heartbeats = Checked(hPage, IDC_LOG_HEARTBEATS);
        scrolling = Checked(hPage, IDC_LOG_SCROLLING);
        Click(hPage, IDC_VERBOSE_NETWORK);
        Click(hPage, IDC_MONITOR_TASKS);
        ::SetDlgItemTextA(hPage, IDC_SERVER_PORT, "7000");
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(kNetworkPage, page);
    EXPECT_EQ(0x0A000102u, address);
    EXPECT_EQ("6000", port);
    EXPECT_EQ(std::vector<std::string>{"127.0.0.1:5501 (This computer)"}, recent);
    EXPECT_TRUE(heartbeats);
    EXPECT_FALSE(scrolling);
    EXPECT_EQ(DWORD{1}, ReadDword(kLog, "LogVerboseNetwork"));
    EXPECT_EQ(DWORD{0}, ReadDword(kLog, "LogScrolling"));
    EXPECT_EQ(DWORD{1}, ReadDword(kLog, "LogHeartbeats"));
    // Neither this entry nor the next was stored before or clicked on the page: opening the page
    // is enough for OK to write all its log options.
    EXPECT_EQ(DWORD{0}, ReadDword(kLog, "LogDateTime"));
    EXPECT_EQ(DWORD{0}, ReadDword(kLog, "ContinuouslyLogToDisk"));
    EXPECT_EQ(DWORD{1}, ReadDword(kNetwork, "MonitorSelectedTasksWhenOnline"));
    // The profile's server is only read.
    EXPECT_EQ(DWORD{0x0A000102}, ReadDword(kNetwork, "HVXIPAddress"));
    EXPECT_EQ(DWORD{6000}, ReadDword(kNetwork, "DyrnetPort"));
    // The General page was never opened; the next Options opens on it.
    EXPECT_FALSE(ReadDword(kGeneral, "PasteTasks").has_value());
    Run(ID_TOOLS_OPTIONS, [&](HWND hSheet) {
        page = ActivePage(hSheet);
        Click(hSheet, IDCANCEL);
    });
    EXPECT_EQ(kGeneralPage, page);
}

// The server's address, port and recent connections belong to a show: with
// none open they are shown but cannot be edited, the page says why, and
// Enter presses OK, which takes the page even when the profile's address
// names no server; with a show they can be edited and no note stands there.
TEST_F(OptionsTest, TheServerFieldsCanBeEditedOnlyWithAShowAndWithoutOneThePageSaysWhy)
{
    WriteDword(kNetwork, "HVXIPAddress", 0);
    // The order matters: UseShow attaches the show in the second round and nothing detaches it
    // again.
    for (const bool withShow : {false, true}) {
        SCOPED_TRACE(withShow ? "a show open" : "no show open");
        std::vector<bool> editable;
        std::string note;
        // Used for both ways of opening the sheet. It does not close the sheet itself: it posts
        // the Enter key, and the loop handles it once this has returned. Sending the key straight
        // to the check box would bypass the dialog's keyboard handling, which turns Enter into OK.
        auto look = [&](HWND hSheet) {
            HWND hPage = ShowPage(hSheet, kNetworkPage);
            HWND hAddress = ::GetDlgItem(hPage, IDC_SERVER_ADDRESS);
            // The address control is made of four edit fields, and each is asked for its own
            // read-only style.
            for (HWND field = ::GetWindow(hAddress, GW_CHILD); field != nullptr;
                 field = ::GetWindow(field, GW_HWNDNEXT))
                editable.push_back((::GetWindowLongA(field, GWL_STYLE) & ES_READONLY) == 0);
            HWND hPort = ::GetDlgItem(hPage, IDC_SERVER_PORT);
            editable.push_back((::GetWindowLongA(hPort, GWL_STYLE) & ES_READONLY) == 0);
            // The combo box is disabled and not read-only, so here the window's enabled state is
            // the test.
            editable.push_back(::IsWindowEnabled(::GetDlgItem(hPage, IDC_RECENT_CONNECTIONS)) !=
                               FALSE);
            note = TextOf(::GetDlgItem(hPage, IDC_SERVER_NOTE));
            // Enter, through the sheet's message loop, from the page's first check box.
            HWND hCheck = ::GetDlgItem(hPage, IDC_LOG_DATE_TIME);
            ::SetFocus(hCheck);
            ::PostMessageA(hCheck, WM_KEYDOWN, VK_RETURN, 1);
            ::PostMessageA(hCheck, WM_KEYUP, VK_RETURN, 0xC0000001);
        };
        if (withShow) {
            UseShow();
            Run(ID_NETWORK_OPTIONS, look);
        } else {
            RunNetworkWithoutShow(look);
        }
        // Six answers: four address fields, the port and the recent connections. A different
        // number of fields fails the comparison too.
        EXPECT_EQ(std::vector<bool>(6, withShow), editable);
        EXPECT_EQ(withShow ? std::string() : std::string(kServerKeptWithShowNote), note);
    }
}

// 70000 lies above 65535, the highest port number, so the page falls back to 5501.
TEST_F(OptionsTest, AProfilePortNoServerCanUseShowsTheDefault)
{
    WriteDword(kNetwork, "DyrnetPort", 70000);
    std::string port;
    RunNetworkWithoutShow([&](HWND hSheet) {
        port = TextOf(::GetDlgItem(ShowPage(hSheet, kNetworkPage), IDC_SERVER_PORT));
        Click(hSheet, IDOK);
    });
    EXPECT_EQ("5501", port);
}

TEST_F(OptionsTest, TheActiveShowsServerAndRecentConnectionsAreShownAndApplied)
{
    UseShow();
    DWORD shownAddress = 0, chosenAddress = 0, thisComputer = 0;
    std::string shownPort, chosenPort, thisComputerPort;
    std::vector<std::string> recent;
    bool applyAfterChoice = false;
    Run(ID_NETWORK_OPTIONS, [&](HWND hSheet) {
        HWND hPage = ShowPage(hSheet, kNetworkPage);
        HWND hCombo = ::GetDlgItem(hPage, IDC_RECENT_CONNECTIONS);
        shownAddress = AddressIn(hPage);
        shownPort = TextOf(::GetDlgItem(hPage, IDC_SERVER_PORT));
        recent = ComboItems(hCombo);
        // Setting the selection sends no notification of its own, so the page has to take the
        // choice from the closing of the list. The list is therefore opened first and closed last.
        auto choose = [&](int index) {
            ::SendMessageA(hCombo, CB_SHOWDROPDOWN, TRUE, 0);
            ::SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            ::SendMessageA(hCombo, CB_SHOWDROPDOWN, FALSE, 0);
        };
        choose(0);
        thisComputer = AddressIn(hPage);
        thisComputerPort = TextOf(::GetDlgItem(hPage, IDC_SERVER_PORT));
        choose(1);
        chosenAddress = AddressIn(hPage);
        chosenPort = TextOf(::GetDlgItem(hPage, IDC_SERVER_PORT));
        applyAfterChoice = ApplyEnabled(hSheet);
        // Closing the list without a choice changes nothing.
        ::SendMessageA(hCombo, CB_SHOWDROPDOWN, TRUE, 0);
        ::SendMessageA(hCombo, CB_SHOWDROPDOWN, FALSE, 0);
        EXPECT_EQ(chosenAddress, AddressIn(hPage));
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(0xC0A80114u, shownAddress);
    EXPECT_EQ("5600", shownPort);
    // The show's own entry for this computer is not listed twice.
    EXPECT_EQ((std::vector<std::string>{"127.0.0.1:5501 (This computer)", "10.0.0.5:5501"}),
              recent);
    EXPECT_EQ(0x7F000001u, thisComputer);
    EXPECT_EQ("5501", thisComputerPort);
    EXPECT_EQ(0x0A000005u, chosenAddress);
    EXPECT_EQ("5501", chosenPort);
    EXPECT_TRUE(applyAfterChoice);

    EXPECT_STREQ("10.0.0.5", m_show.DyrnetIPAddress);
    EXPECT_STREQ("5501", m_show.DyrnetPort);
    EXPECT_EQ((std::vector<std::string>{"127.0.0.1:5501", "10.0.0.5:5501"}),
              ListOf(m_show.DyrnetIPAddressMRU));
    EXPECT_TRUE(m_show.IsModified());
    // Applied with a show open, the profile's server stays as it was.
    EXPECT_FALSE(ReadDword(kNetwork, "HVXIPAddress").has_value());
    // One call from OK. No scrolling value was stored, so TRUE is the page's default.
    EXPECT_EQ(std::vector<BOOL>{TRUE}, m_frame->m_scrolling);
}

// The address can be typed only while a show is open.
TEST_F(OptionsTest, TypingInAnAddressFieldEnablesApply)
{
    UseShow();
    bool applyBefore = true, applyAfter = false;
    DWORD address = 0;
    Run(ID_NETWORK_OPTIONS, [&](HWND hSheet) {
        HWND hPage = ShowPage(hSheet, kNetworkPage);
        applyBefore = ApplyEnabled(hSheet);
        HWND hAddress = ::GetDlgItem(hPage, IDC_SERVER_ADDRESS);
        // The first field is the address control's first edit child.
        HWND hField = ::FindWindowExA(hAddress, nullptr, "Edit", nullptr);
        ::SendMessageA(hAddress, IPM_SETFOCUS, 0, 0);
        ::SendMessageA(hField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        // Typed character by character, so the field sends its change notifications as it would
        // for a user.
        for (char c : std::string("10"))
            ::SendMessageA(hField, WM_CHAR, static_cast<WPARAM>(c), 1);
        ::SetFocus(::GetDlgItem(hPage, IDC_SERVER_PORT));
        applyAfter = ApplyEnabled(hSheet);
        address = AddressIn(hPage);
        Click(hSheet, IDCANCEL);
    });
    EXPECT_FALSE(applyBefore);
    EXPECT_TRUE(applyAfter);
    // The first number is the top byte of the packed address. The remaining three are not
    // compared.
    EXPECT_EQ(10u, address >> 24);
}

// The server is applied three times, by two Applies and OK, and has to appear once, at the end of
// the list.
TEST_F(OptionsTest, ANewServerJoinsTheRecentListOnceHoweverOftenApplied)
{
    UseShow();
    Run(ID_NETWORK_OPTIONS, [&](HWND hSheet) {
        HWND hPage = ShowPage(hSheet, kNetworkPage);
        ::SendDlgItemMessageA(hPage, IDC_SERVER_ADDRESS, IPM_SETADDRESS, 0,
                              MAKEIPADDRESS(172, 16, 0, 9));
        ::SetDlgItemTextA(hPage, IDC_SERVER_PORT, "7000");
        Click(hPage, IDC_LOG_DATE_TIME);
        Click(hSheet, kApplyNowCommand);
        // Changes the page again, since Apply is disabled after the first one and clicking a
        // disabled button does nothing.
        Click(hPage, IDC_LOG_DATE_TIME);
        Click(hSheet, kApplyNowCommand);
        Click(hSheet, IDOK);
    });
    EXPECT_STREQ("172.16.0.9", m_show.DyrnetIPAddress);
    EXPECT_STREQ("7000", m_show.DyrnetPort);
    EXPECT_EQ((std::vector<std::string>{"127.0.0.1:5501", "10.0.0.5:5501", "172.16.0.9:7000"}),
              ListOf(m_show.DyrnetIPAddressMRU));
}

TEST_F(OptionsTest, APortNoServerCanUseIsRefusedAndNothingIsStored)
{
    UseShow();
    const struct
    {
        const char* port;
        const char* prompt;
    } cases[] = {
        {"70000", "Please enter an integer between 1 and 65535."},
        {"0", "Please enter an integer between 1 and 65535."},
        {"", "Please enter an integer."},
    };
    for (const auto& c : cases) {
        bool openAfterOk = false;
        Run(ID_NETWORK_OPTIONS, [&](HWND hSheet) {
            HWND hPage = ShowPage(hSheet, kNetworkPage);
            // A valid change on the same page. It must not be stored either, which shows that the
            // port is checked before anything is written.
            Click(hPage, IDC_CONTINUOUS_LOG);
            ::SetDlgItemTextA(hPage, IDC_SERVER_PORT, c.port);
            Click(hSheet, IDOK);
            openAfterOk = !ClosedByOk(hSheet);
            // The refused OK leaves the sheet up, and the callback has to close it or the modal
            // loop would go on.
            Click(hSheet, IDCANCEL);
        });
        EXPECT_TRUE(openAfterOk) << c.port;
        // Expects exactly one message and also empties the record, so the next round starts with
        // none and TearDown finds none.
        EXPECT_EQ(std::vector<std::string>{c.prompt}, theApp.TakeMessages()) << c.port;
        EXPECT_FALSE(ReadDword(kLog, "ContinuouslyLogToDisk").has_value()) << c.port;
        EXPECT_STREQ("5600", m_show.DyrnetPort) << c.port;
        EXPECT_FALSE(m_show.IsModified()) << c.port;
    }
}

// The click turns scrolling on, on the page alone. The list holds a single FALSE, so the click did
// not reach the log bar and Cancel passed the stored value.
TEST_F(OptionsTest, CancelGivesTheLogBarTheStoredScrolling)
{
    UseShow();
    WriteDword(kLog, "LogScrolling", 0);
    Run(ID_TOOLS_OPTIONS, [&](HWND hSheet) {
        Click(ShowPage(hSheet, kNetworkPage), IDC_LOG_SCROLLING);
        Click(hSheet, IDCANCEL);
    });
    EXPECT_EQ(std::vector<BOOL>{FALSE}, m_frame->m_scrolling);
    EXPECT_EQ(DWORD{0}, ReadDword(kLog, "LogScrolling"));
    EXPECT_FALSE(m_show.IsModified());
}

// The registry key is swapped while the sheet is open, so Apply and the first OK both fail to
// write, and the sheet has to keep the change for another try.
TEST_F(OptionsTest, AProfileThatCannotBeWrittenIsToldAndApplyStaysEnabled)
{
    bool applyAfterApply = false, openAfterOk = false;
    Run(ID_TOOLS_OPTIONS, [&](HWND hSheet) {
        Click(ShowPage(hSheet, kGeneralPage), IDC_SYNTAX_DETAIL);
        // A key name beyond the registry's limit: no key can be made.
        theApp.SetRegistryKey(std::string(300, 'k').c_str());
        Click(hSheet, kApplyNowCommand);
        applyAfterApply = ApplyEnabled(hSheet);
        Click(hSheet, IDOK);
        openAfterOk = !ClosedByOk(hSheet);
        // With the usual key back, the second OK can store the change and close the sheet.
        theApp.SetRegistryKey(kTestRegistryKey);
        Click(hSheet, IDOK);
    });
    EXPECT_TRUE(applyAfterApply);
    EXPECT_TRUE(openAfterOk);
    // One message for Apply and one for the first OK. Taking them here keeps TearDown's check from
    // failing.
    EXPECT_EQ((std::vector<std::string>{"Quivane could not save the options to the registry.",
                                        "Quivane could not save the options to the registry."}),
              theApp.TakeMessages());
    EXPECT_EQ(DWORD{1}, ReadDword(kGeneral, "SyntaxCheckDetailLevel"));
}

} // namespace
