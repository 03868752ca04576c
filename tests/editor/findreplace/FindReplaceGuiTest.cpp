// The real find/replace dialog of a real show frame, opened by the program's
// keys and driven by typing, Enter, Tab and clicks, as a user would.
#include <winsock2.h>

#include "document/Command.h"
#include "document/FileCommands.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/CommandView.h"
#include "editor/FindReplaceHandler.h"
#include "editor/RegistrySettings.h"
#include "editor/res/Resource.h"
#include "framework/Framework.h"
#include "tests/support/frameworksample/RecordingApp.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace quivane::test;

namespace {

CRecordingApp theApp("Quivane Find Tests");

UINT g_nFindMessage = 0;

void SendKeyInput(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(input));
}

// Real keys (SendInput), then the loop until they are handled; the shared
// pump pre-translates, so the frame's and the dialog's keys take effect.
void Press(WORD key, std::initializer_list<WORD> modifiers = {})
{
    for (WORD modifier : modifiers)
        SendKeyInput(modifier, false);
    SendKeyInput(key, false);
    SendKeyInput(key, true);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        SendKeyInput(*it, true);
    PumpUntilQuiet();
}

void Type(const std::string& text)
{
    for (char ch : text) {
        const SHORT scan = ::VkKeyScanA(ch);
        if (scan & 0x100)
            Press(static_cast<WORD>(scan & 0xFF), {VK_SHIFT});
        else
            Press(static_cast<WORD>(scan & 0xFF));
    }
}

// The controls of the system's find and replace dialogs.
constexpr int kFindEdit = 0x0480;
constexpr int kReplaceEdit = 0x0481;
constexpr int kReplaceAllButton = 0x0401;

// A show's frame as far as find and replace goes: its first command list and
// the handler, to which it forwards the find commands and the dialog's message.
class CFindTestFrame : public CFrameWnd
{
public:
    CFindTestFrame()
        : m_handler(*this, [this] { return dynamic_cast<CCommandView*>(GetActiveView()); })
    {
    }
    CFindReplaceHandler m_handler;

protected:
    void OnFind() { m_handler.OnFindCommand(ID_FIND); }
    void OnFindAll() { m_handler.OnFindCommand(ID_FIND_ALL_TASKS); }
    void OnReplace() { m_handler.OnFindCommand(ID_REPLACE); }
    void OnReplaceAll() { m_handler.OnFindCommand(ID_REPLACE_ALL_TASKS); }
    void OnDestroy()
    {
        m_handler.DestroyDialog();
        CFrameWnd::OnDestroy();
    }
    LRESULT OnFindReplace(WPARAM wParam, LPARAM lParam)
    {
        return m_handler.OnFindReplace(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFindTestFrame, CFrameWnd)
ON_WM_DESTROY()
ON_COMMAND(ID_FIND, OnFind)
ON_COMMAND(ID_FIND_ALL_TASKS, OnFindAll)
ON_COMMAND(ID_REPLACE, OnReplace)
ON_COMMAND(ID_REPLACE_ALL_TASKS, OnReplaceAll)
ON_REGISTERED_MESSAGE(g_nFindMessage, OnFindReplace)
END_MESSAGE_MAP()

class FindReplaceGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nFindMessage = CFindReplaceDialog::GetFindReplaceMessage();
        // The dialog's place is kept under the test's own key.
        theApp.SetRegistryKey("Quivane Find Tests");
        m_pDoc = new CQuivaneDoc;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CCommandView);
        context.m_pCurrentDoc = m_pDoc;
        m_pFrame = new CFindTestFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
        m_pView =
            dynamic_cast<CCommandView*>(m_pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_pView, nullptr);
        m_pFrame->SetActiveView(m_pView);
        m_pFrame->SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOZORDER);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->UpdateWindow();
        theApp.m_pMainWnd = m_pFrame;
        // A click in the command list gives the frame the keyboard, as a user's would.
        ClickAt(m_pView->GetSafeHwnd(), POINT{300, 300});
        PumpUntil([&] { return ::GetForegroundWindow() == m_pFrame->GetSafeHwnd(); });
    }
    void TearDown() override
    {
        // The test deletes the show itself: closing its last view would too.
        if (m_pDoc != nullptr)
            m_pDoc->m_bAutoDelete = FALSE;
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        delete m_pDoc;
        PumpPending();
    }
    CTask* AddTask(const char* name, const std::vector<std::string>& lines)
    {
        CTask* task = m_pDoc->InsertTask(nullptr, m_pDoc->GetLastTopLevelTask());
        task->Name = name;
        for (const std::string& line : lines) {
            CCommand* command = task->AppendCommand();
            const std::size_t bar = line.find('|');
            command->Time.SetText(CString(std::string_view(line).substr(0, bar)));
            command->Command.SetText(CString(std::string_view(line).substr(bar + 1)));
        }
        return task;
    }
    void Show(CTask* task)
    {
        m_pDoc->SetCurrentTask(0, task);
        PumpPending();
    }
    // Presses the keys in the frame and waits for the dialog they open.
    HWND OpenDialog(WORD key, bool shift, const char* title)
    {
        m_pView->SetFocus();
        Press(key, shift ? std::initializer_list<WORD>{VK_CONTROL, VK_SHIFT}
                         : std::initializer_list<WORD>{VK_CONTROL});
        HWND dialog = nullptr;
        PumpUntil([&] { return (dialog = FindDialog(title)) != nullptr; });
        return dialog;
    }
    // Clicks Replace All and answers the message box whose text holds the
    // words; its whole text, or empty when none came.
    std::string ClickReplaceAll(HWND dialog, const char* words)
    {
        HWND button = ::GetDlgItem(dialog, kReplaceAllButton);
        RECT rect;
        ::GetClientRect(button, &rect);
        DialogAnswerer answer(IDOK, words);
        ClickAt(button, POINT{rect.right / 2, rect.bottom / 2});
        return answer.WaitSeen() ? answer.Text() : std::string();
    }
    std::string Cell(CTask* task)
    {
        return std::string(task->Name) + ":" + std::to_string(task->SelectedRow) + ":" +
               std::to_string(task->SelectedColumn);
    }
    bool WaitCell(CTask* task, const std::string& cell)
    {
        return PumpUntil([&] { return m_pDoc->GetCurrentTask(0) == task && Cell(task) == cell; });
    }

    CQuivaneDoc* m_pDoc = nullptr;
    CFindTestFrame* m_pFrame = nullptr;
    CCommandView* m_pView = nullptr;
};

TEST_F(FindReplaceGui, FindInAllTasksWrapsWithItsMessage)
{
    CTask* a = AddTask("A", {"1|cue one", "2|wait"});
    AddTask("Empty", {});
    CTask* c = AddTask("C", {"3|cue two"});
    Show(a);
    HWND dialog = OpenDialog('F', true, "Find in all tasks...");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(::IsWindowVisible(dialog));
    ASSERT_EQ(::GetFocus(), ::GetDlgItem(dialog, kFindEdit));
    Type("cue");
    Press(VK_RETURN); // the dialog's default button, through the dialog manager
    EXPECT_TRUE(WaitCell(a, "A:0:2"));
    Press(VK_RETURN);
    EXPECT_TRUE(WaitCell(c, "C:0:2"));
    {
        DialogAnswerer answer(IDOK, kFindWrappedText);
        Press(VK_RETURN);
        EXPECT_TRUE(answer.WaitSeen());
    }
    Press(VK_RETURN);
    EXPECT_TRUE(WaitCell(a, "A:0:2"));
    // Tab moves between the dialog's controls rather than reaching the show.
    Press(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() != ::GetDlgItem(dialog, kFindEdit); }));
    EXPECT_EQ(::GetAncestor(::GetFocus(), GA_ROOT), dialog);
}

TEST_F(FindReplaceGui, ReplaceAllChangesExactlyTheThreeMatchingCells)
{
    CTask* a = AddTask("A", {"1|ON a", "2|wait on", "3|onion", "4|On c"});
    AddTask("B", {"5|on"});
    Show(a);
    HWND dialog = OpenDialog('R', false, "Replace in this task...");
    ASSERT_NE(dialog, nullptr);
    Type("on");
    Press(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == ::GetDlgItem(dialog, kReplaceEdit); }));
    Type("off");
    ::CheckDlgButton(dialog, 0x0410, BST_CHECKED); // Match whole word only
    EXPECT_EQ(ClickReplaceAll(dialog, "occurences"), "Replaced 3 occurences.");
    EXPECT_TRUE(m_pDoc->IsModified());
    const std::string path = "findreplace-saved.qvs";
    ASSERT_TRUE(m_pDoc->ExportTasks(SiblingChain(m_pDoc->GetFirstTask()), path.c_str()));
    std::ifstream in(path);
    std::stringstream saved;
    saved << in.rdbuf();
    const std::string text = saved.str();
    for (const char* expected : {"off a", "wait off", "onion", "off c", "[on]"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    for (const char* gone : {"ON a", "wait on", "On c"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    ::DeleteFileA(path.c_str());
}

// A replace that unmakes a collapsed label shows the lines it hid, in the
// list and in the file, rather than leave them hidden under no label.
TEST_F(FindReplaceGui, ReplacingACollapsedLabelAwayShowsTheLinesItHid)
{
    CTask* a =
        AddTask("A", {"1|START", "2|label Intro", "3|SET A", "4|SET B", "5|label Outro", "6|STOP"});
    a->GetCommandAt(1)->CollapsedLabel = TRUE;
    a->GetCommandAt(2)->Visible = FALSE;
    a->GetCommandAt(3)->Visible = FALSE;
    Show(a);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetListBox().GetCount() == 5; }));
    HWND dialog = OpenDialog('R', false, "Replace in this task...");
    ASSERT_NE(dialog, nullptr);
    Type("label Intro");
    Press(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == ::GetDlgItem(dialog, kReplaceEdit); }));
    Type("cue Intro");
    EXPECT_EQ(ClickReplaceAll(dialog, "occurences"), "Replaced 1 occurences.");
    EXPECT_TRUE(PumpUntil([&] { return m_pView->GetListBox().GetCount() == 7; }))
        << m_pView->GetListBox().GetCount();
    EXPECT_EQ(std::string(a->GetCommandAt(1)->Command.OriginalText), "cue Intro");
    EXPECT_FALSE(a->GetCommandAt(1)->CollapsedLabel);
    for (int i = 0; i < a->GetCommandCount(); ++i)
        EXPECT_TRUE(a->GetCommandAt(i)->Visible) << "line " << i + 1;
}

TEST_F(FindReplaceGui, DeletingTheMatchedCommandRestartsTheSearch)
{
    CTask* a = AddTask("A", {"1|cue", "2|cue", "3|cue"});
    Show(a);
    HWND dialog = OpenDialog('F', false, "Find in this task...");
    ASSERT_NE(dialog, nullptr);
    Type("cue");
    Press(VK_RETURN);
    ASSERT_TRUE(WaitCell(a, "A:0:2"));
    Press(VK_RETURN);
    ASSERT_TRUE(WaitCell(a, "A:1:2"));
    ASSERT_TRUE(a->RemoveCommand(a->GetCommandAt(1)));
    m_pDoc->UpdateAllViews(nullptr, kHintCurrentTask);
    Press(VK_RETURN);
    EXPECT_TRUE(WaitCell(a, "A:1:2")); // the former third command, afresh from the current cell
    EXPECT_EQ(FindDialog(kFindNotFoundText), nullptr);
}

TEST_F(FindReplaceGui, IdenticalTextsGiveOneMessage)
{
    CTask* a = AddTask("A", {"1|go", "2|go", "3|go"});
    Show(a);
    HWND dialog = OpenDialog('R', true, "Replace in all tasks...");
    ASSERT_NE(dialog, nullptr);
    ::SetDlgItemTextA(dialog, kFindEdit, "go");
    ::SetDlgItemTextA(dialog, kReplaceEdit, "go");
    PumpPending();
    ASSERT_NE(ClickReplaceAll(dialog, "cannot be the same"), "");
    // No second message follows, and nothing changed.
    EXPECT_FALSE(PumpUntil([] { return FindDialog("same") != nullptr; }, 500));
    for (int position = 0; position < a->GetCommandCount(); ++position)
        EXPECT_STREQ(a->GetCommandAt(position)->Command.OriginalText, "go");
}

TEST_F(FindReplaceGui, ClosingKeepsThePlaceAndANewDialogOpensThere)
{
    Show(AddTask("A", {"1|cue"}));
    theApp.WriteProfileInt(registry::kFindWindowSection, kFindLeftEntry, -1);
    HWND dialog = OpenDialog('F', false, "Find in this task...");
    ASSERT_NE(dialog, nullptr);
    ::SetWindowPos(dialog, nullptr, 123, 87, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Press(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(dialog); }));
    EXPECT_EQ(m_pFrame->m_handler.GetDialog(), nullptr);
    EXPECT_EQ(
        static_cast<int>(theApp.GetProfileInt(registry::kFindWindowSection, kFindLeftEntry, -1)),
        123);
    EXPECT_EQ(
        static_cast<int>(theApp.GetProfileInt(registry::kFindWindowSection, kFindTopEntry, -1)),
        87);
    dialog = OpenDialog('F', true, "Find in all tasks...");
    ASSERT_NE(dialog, nullptr);
    RECT rect;
    ::GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.left, 123);
    EXPECT_EQ(rect.top, 87);
}

// The dialog never hides what it found: a dialog lying over the row of the
// next match moves off it, below or above, when the match is shown.
TEST_F(FindReplaceGui, TheDialogMovesOffTheRowItFound)
{
    CTask* a = AddTask("A", {"1|wait", "2|wait", "3|cue", "4|wait", "5|wait"});
    Show(a);
    HWND dialog = OpenDialog('F', false, "Find in this task...");
    ASSERT_NE(dialog, nullptr);
    Type("cue");
    const auto rowOnScreen = [&] {
        RECT row{};
        m_pView->GetListBox().GetItemRect(m_pView->RowFromPosition(a->SelectedRow), &row);
        ::MapWindowPoints(m_pView->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&row), 2);
        return row;
    };
    // The dialog's middle over the row of the third command.
    RECT third{};
    m_pView->GetListBox().GetItemRect(m_pView->RowFromPosition(2), &third);
    ::MapWindowPoints(m_pView->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&third), 2);
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    ::SetWindowPos(dialog, nullptr, third.left + 20,
                   (third.top + third.bottom - rect.bottom + rect.top) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    Press(VK_RETURN);
    ASSERT_TRUE(WaitCell(a, "A:2:2"));
    const RECT row = rowOnScreen();
    ::GetWindowRect(dialog, &rect);
    RECT overlap{};
    EXPECT_FALSE(::IntersectRect(&overlap, &rect, &row))
        << "the dialog spans y " << rect.top << " to " << rect.bottom << ", the found row "
        << row.top << " to " << row.bottom;
}

} // namespace
