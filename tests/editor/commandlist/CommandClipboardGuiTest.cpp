// Copy, Cut and Paste of the list with real keys: the exact clipboard texts,
// a clipboard another program holds, where pasted commands land, paste into
// an open editor, and F9 sending the command's position to the show server.
#include "tests/editor/commandlist/CommandListTestSupport.h"

#include "editor/CommandClipboard.h"
#include "serverlink/HVXLoginPrompt.h"
#include "serverlink/HVXSession.h"
#include "tests/support/frameworksample/RecordingApp.h"
#include "tests/support/process/ProcessStart.h"
#include "tests/support/standin/StandinControl.h"

#include <algorithm>

namespace {

TEST_F(CommandListTest, CopyOfTwoRowsGivesTheTextAndTheCommandFormat)
{
    ShowTask({"00:00:00:01|START VIDEO:1", "00:00:01:00|STOP VIDEO:1", "00:00:02:00|SET X"});
    Task().GetCommandAt(1)->Remarked = TRUE;
    Highlight({0, 1});
    FocusList();
    PressKey('C', true);
    EXPECT_EQ(ReadClipboard(CF_TEXT),
              "00:00:00:01\tSTART VIDEO:1\r\n00:00:01:00\tSTOP VIDEO:1\r\n");
    EXPECT_EQ(ReadClipboard(CCommandClipboard::GetFormat()),
              "<Commands>\r\n"
              "<Command>\r\n"
              "<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
              "<CommandString><![CDATA[START VIDEO:1]]></CommandString>\r\n"
              "</Command>\r\n"
              "<Command Remarked=\"true\">\r\n"
              "<TimeString><![CDATA[00:00:01:00]]></TimeString>\r\n"
              "<CommandString><![CDATA[STOP VIDEO:1]]></CommandString>\r\n"
              "</Command>\r\n"
              "</Commands>\r\n");
}

TEST_F(CommandListTest, CutWhileAnotherProgramHoldsTheClipboardDeletesNothing)
{
    ShowTask({"00:00:00:01|START VIDEO:1", "00:00:01:00|STOP VIDEO:1"});
    HANDLE opened = ::CreateEventA(nullptr, TRUE, FALSE, "QuivaneClipboardHolderOpened");
    HANDLE release = ::CreateEventA(nullptr, TRUE, FALSE, "QuivaneClipboardHolderRelease");
    std::string command = std::string("\"Z:") + QUIVANE_CLIPBOARD_HOLDER_EXE +
                          "\" QuivaneClipboardHolderOpened QuivaneClipboardHolderRelease";
    std::replace(command.begin(), command.end(), '/', '\\');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(testsupport::StartProcess(nullptr, command, FALSE, startup, process));
    ASSERT_EQ(::WaitForSingleObject(opened, kWaitMs), WAIT_OBJECT_0);
    Highlight({0, 1});
    FocusList();
    PressKey('X', true);
    EXPECT_EQ(Task().GetCommandCount(), 2);
    EXPECT_EQ(RowCount(), 3);
    ::SetEvent(release);
    ::WaitForSingleObject(process.hProcess, kWaitMs);
    for (HANDLE handle : {process.hProcess, process.hThread, opened, release})
        ::CloseHandle(handle);

    PressKey('X', true);
    EXPECT_EQ(Task().GetCommandCount(), 0) << "with the clipboard free, Cut takes both";
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(CommandListTest, PastedCommandsLandAtTheCurrentRowHighlighted)
{
    const struct
    {
        int pasteMode;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"1|A", "1|B", "00:00:00:01|START VIDEO:1", "00:00:01:00|STOP VIDEO:1", "1|C"}},
        {1, {"1|A", "1|B", "1|C", "00:00:00:01|START VIDEO:1", "00:00:01:00|STOP VIDEO:1"}},
    };
    const std::string clipboard =
        "<Commands>\r\n<Command>\r\n<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
        "<CommandString><![CDATA[START VIDEO:1]]></CommandString>\r\n</Command>\r\n"
        "<Command Remarked=\"TRUE\">\r\n<TimeString><![CDATA[00:00:01:00]]></TimeString>\r\n"
        "<CommandString><![CDATA[STOP VIDEO:1]]></CommandString>\r\n</Command>\r\n"
        "</Commands>\r\n";
    TestApp().SetRegistryKey("Quivane Command List Tests");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasteMode);
        ASSERT_TRUE(TestApp().WriteProfileInt("Settings\\General", "PasteCommands", c.pasteMode));
        ShowTask({"1|A", "1|B", "1|C"});
        PutClipboardText(CCommandClipboard::GetFormat(), clipboard);
        SetCurrentCell(2, kCommandColumn);
        FocusList();
        PressKey('V', true);
        EXPECT_EQ(Lines(), c.lines);
        const int first = c.pasteMode == 0 ? 2 : 3;
        EXPECT_EQ(Task().SelectedRow, first);
        EXPECT_TRUE(Task().GetCommandAt(first + 1)->Remarked);
        std::vector<int> highlighted(2);
        ASSERT_EQ(View().GetListBox().SendMessage(LB_GETSELITEMS, 2,
                                                  reinterpret_cast<LPARAM>(highlighted.data())),
                  2);
        EXPECT_EQ(highlighted, (std::vector<int>{first, first + 1}));
    }
    TestApp().WriteProfileInt("Settings\\General", "PasteCommands", 0);
}

TEST_F(CommandListTest, PasteWithAnOpenEditorAndOnlyTextPutsTheTextIntoTheCell)
{
    ShowTask({"00:00:00:01|SET"});
    PutClipboardText(CF_TEXT, " VAR:1");
    SetCurrentCell(0, kCommandColumn);
    FocusList();
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(true));
    PressKey(VK_END);
    PressKey('V', true);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"00:00:00:01|SET VAR:1"}));
}

// Answers the login with fixed credentials.
class FixedPrompt : public HVXLoginPrompt
{
public:
    bool Ask(CQuivaneDoc&, CString& user, CString& password) override
    {
        user = "admin";
        password = "secret";
        return true;
    }
};

class RecordingLogHost : public DocumentHost
{
public:
    void AddLogLine(CQuivaneDoc&, const CString& source, const CString& text, BOOL) override
    {
        lines.push_back(std::string(source) + " - " + std::string(text));
    }
    std::vector<std::string> lines;
};

// The fixture's show is made with a session to the stand-in show server.
class CommandListServerTest : public CommandListTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_pPreviousPrompt = HVXLoginPrompt::Install(&m_prompt);
        m_pPreviousDocumentHost = DocumentHost::Install(&m_logHost);
        InstallHVXSessions();
        CommandListTest::SetUp();
        InstallDocumentSessionFactory(nullptr);
        m_pDoc->DyrnetPort.Format("%u", unsigned(m_server.DataPort()));
    }
    void TearDown() override
    {
        if (m_pDoc != nullptr)
            m_pDoc->DisconnectFromServer();
        CommandListTest::TearDown();
        DocumentHost::Install(m_pPreviousDocumentHost);
        HVXLoginPrompt::Install(m_pPreviousPrompt);
    }

    standin::CStandinControl m_server;
    FixedPrompt m_prompt;
    RecordingLogHost m_logHost;
    HVXLoginPrompt* m_pPreviousPrompt = nullptr;
    DocumentHost* m_pPreviousDocumentHost = nullptr;
};

TEST_F(CommandListServerTest, F9SendsThePositionOfTheCommandBelowACollapsedLabel)
{
    ShowTask({"00:00:00:01|label Start", "00:00:00:02|SET A", "00:00:00:03|SET B",
              "00:00:01:00|label Next", "00:00:01:01|START VIDEO:1"},
             "Show");
    Task().GetCommandAt(0)->CollapsedLabel = TRUE;
    View().UpdateLabelVisibility();
    PumpUntilQuiet();
    ASSERT_EQ(RowCount(), 4);
    m_pDoc->ConnectToServer();
    ASSERT_TRUE(PumpUntil([&] { return m_pDoc->LoggedIn == TRUE; }, 10000));
    ASSERT_TRUE(m_server.Ok("wait-frames 3 10000"));

    // The current cell is the list's third row: the task's fifth command.
    SetCurrentCell(4, kCommandColumn);
    ASSERT_EQ(View().GetSelectedListRow(), 2);
    FocusList();
    PressKey(VK_F9);
    ASSERT_TRUE(m_server.Ok("wait-frames 4 10000"));
    EXPECT_EQ(m_server.Frame(3).head, "01b0000004"
                                      "53686f77"
                                      "04000000")
        << "execute, task \"Show\", command position 4";
}

} // namespace
