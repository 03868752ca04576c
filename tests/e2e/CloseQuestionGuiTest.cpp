// The question "Save changes to ...?" in the real quivane.exe, as a user
// meets it closing a show or leaving the program with shows changed: an
// answer that is neither Yes nor No (Escape, the box's close) cancels the
// close, No closes without saving, Yes saves, and an exit that stops at a
// later show leaves the earlier ones changed, so their next close asks again.
// A show is changed as a user changes it: a task added in its tree.
#include "tests/e2e/RemoteProgram.h"

#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr DWORD kWaitMs = 15000;
constexpr UINT kFileNewCommand = 57600;
constexpr UINT kFileOpenCommand = 57601;
constexpr UINT kFileCloseCommand = 57602;
constexpr UINT kFileSaveCommand = 57603;
constexpr UINT kAppExitCommand = 57665;
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr char kAddTaskItem[] = "Click to add a task";
constexpr char kQuestion[] = "Save changes to ";
// The framework's message that updates a bar's buttons in idle time.
constexpr UINT kIdleUpdateMessage = 0x0363;

bool Wait(const std::function<bool()>& condition)
{
    return gui::PumpUntil(condition, kWaitMs);
}

std::string TestFolder()
{
    return quivane::e2e::TestFolder("QuivaneCloseQuestion");
}

// A saved show with one task and no stored layout, so the show's window
// opens with its tree and command list at their usual sizes.
void WriteShow(const std::string& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<QuivaneSourceFile version=\"2.21\">\r\n<Show>\r\n<Tasks>\r\n"
            "<Task Name=\"Intro\" Expanded=\"false\" Access=\"Any\">\r\n<Commands>\r\n"
            "<Command>\r\n<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
            "<CommandString><![CDATA[ON DIGOUTPUT:1]]></CommandString>\r\n</Command>\r\n"
            "</Commands>\r\n</Task>\r\n</Tasks>\r\n</Show>\r\n</QuivaneSourceFile>\r\n";
    ASSERT_TRUE(file.good());
}

// How a question is answered.
enum class Answer
{
    Yes,
    No,
    EscapeKey,
    CloseBox,
};

class CloseQuestion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearProfile();
        WriteTestWindowPlacement();
        for (const std::string& path : {FirstPath(), SecondPath()}) {
            ASSERT_NO_FATAL_FAILURE(WriteShow(path));
            m_saved.push_back(FileBytes(path));
        }
        ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + FirstPath() + "\""))
            << m_program.Error();
        ASSERT_TRUE(Wait([this] { return ShowFrame() != nullptr && TaskTree() != nullptr; }))
            << "the show never opened";
        m_first = ShowFrame();
    }

    void TearDown() override
    {
        if (HasFailure())
            for (HWND top : m_program.TopWindows())
                std::printf("%s", DescribeWindows(top).c_str());
        m_program.End();
        ClearProfile();
    }

    static std::string FirstPath() { return TestFolder() + "first.qvs"; }
    static std::string SecondPath() { return TestFolder() + "second.qvs"; }

    HWND MainWindow() const
    {
        for (HWND top : m_program.TopWindows())
            if (!Descendants(top, "MDIClient").empty())
                return top;
        return nullptr;
    }

    HWND MdiClient() const
    {
        const auto clients = Descendants(MainWindow(), "MDIClient");
        return clients.empty() ? nullptr : clients.front();
    }

    HWND ShowFrame() const
    {
        HWND client = MdiClient();
        return client != nullptr ? reinterpret_cast<HWND>(Send(client, WM_MDIGETACTIVE, 0, 0))
                                 : nullptr;
    }

    int ShowCount() const
    {
        int count = 0;
        for (HWND child = ::GetWindow(MdiClient(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            count += ::IsWindowVisible(child) ? 1 : 0;
        return count;
    }

    HWND TaskTree() const
    {
        for (HWND tree : Descendants(ShowFrame(), "SysTreeView32"))
            if (::IsWindowVisible(tree))
                return tree;
        return nullptr;
    }

    bool HasTreeItem(const std::string& text)
    {
        for (const TreeItem& item : m_program.TreeItems(TaskTree()))
            if (item.text == text)
                return true;
        return false;
    }

    // A task added in the active show's tree, as the user adds one.
    void AddTask(const std::string& name)
    {
        HWND tree = TaskTree();
        ASSERT_NE(tree, nullptr);
        const auto items = m_program.TreeItems(tree);
        const TreeItem* add = nullptr;
        for (const TreeItem& item : items)
            if (item.text == kAddTaskItem)
                add = &item;
        ASSERT_NE(add, nullptr) << "the tree has no add item";
        const RECT rect = m_program.TreeItemRect(tree, add->handle);
        gui::ClickAt(tree, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        ASSERT_TRUE(Wait([tree] {
            for (HWND edit : Descendants(tree, "Edit"))
                if (::IsWindowVisible(edit))
                    return true;
            return false;
        })) << "the add item's label does not open";
        // Typed as one: its capital is a chord with Shift (WhilePaused).
        m_program.WhilePaused([&] { gui::TypeText(name); });
        gui::TapKey(VK_RETURN);
        ASSERT_TRUE(Wait([&] { return HasTreeItem(name); })) << name << " was not added";
    }

    // The active show is marked modified: the main toolbar's Save is enabled.
    // The bar is first brought up to date, as the program's idle time does,
    // so that it no longer shows the state of a show active before.
    bool SaveEnabled() const
    {
        for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32")) {
            if (!::IsWindowVisible(bar) || Send(bar, TB_COMMANDTOINDEX, kFileSaveCommand, 0) < 0)
                continue;
            Send(bar, kIdleUpdateMessage, TRUE, 0);
            return Send(bar, TB_ISBUTTONENABLED, kFileSaveCommand, 0) != 0;
        }
        return false;
    }

    void Command(UINT id) { ::PostMessageA(MainWindow(), WM_COMMAND, id, 0); }

    bool Activate(HWND frame)
    {
        Send(MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame), 0);
        return Wait([&] { return ShowFrame() == frame; });
    }

    // The question box that is up, with its text.
    HWND WaitQuestion(std::string& text)
    {
        HWND box = nullptr;
        Wait([&] { return (box = m_program.TopWindow("#32770", kQuestion)) != nullptr; });
        text = box != nullptr ? ControlText(::GetDlgItem(box, 0xFFFF)) : std::string();
        return box;
    }

    // Answers the question that comes, and gives its text ("" when none came).
    std::string AnswerQuestion(Answer answer)
    {
        std::string text;
        HWND box = WaitQuestion(text);
        if (box == nullptr)
            return text;
        switch (answer) {
        case Answer::Yes:
            ::PostMessageA(::GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
            break;
        case Answer::No:
            ::PostMessageA(::GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
            break;
        case Answer::EscapeKey:
            // A real key, once the box has the keyboard.
            Wait([box] { return ::GetForegroundWindow() == box; });
            gui::TapKey(VK_ESCAPE);
            break;
        case Answer::CloseBox:
            ::PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        }
        Wait([box] { return !::IsWindow(box); });
        return text;
    }

    void OpenSecondShow()
    {
        Command(kFileOpenCommand);
        HWND dialog = nullptr;
        ASSERT_TRUE(Wait([&] {
            return (dialog = m_program.TopWindow("#32770", "Open")) != nullptr;
        })) << "File | Open shows no dialog";
        for (int id : {kFileNameCombo, kFileNameEdit})
            if (HWND field = ::GetDlgItem(dialog, id))
                ::SendMessageA(field, WM_SETTEXT, 0,
                               reinterpret_cast<LPARAM>(SecondPath().c_str()));
        ::PostMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        ASSERT_TRUE(Wait([this] { return ShowCount() == 2 && ShowFrame() != m_first; }))
            << "the second show did not open";
    }

    RemoteProgram m_program;
    HWND m_first = nullptr;
    std::vector<std::string> m_saved;
};

TEST_F(CloseQuestion, EscapeOrTheBoxsCloseKeepsTheShowOpenAndModifiedAndYesSaves)
{
    ASSERT_NO_FATAL_FAILURE(AddTask("Extra"));
    ASSERT_TRUE(Wait([this] { return SaveEnabled(); })) << "the added task marks nothing";
    for (Answer answer : {Answer::EscapeKey, Answer::CloseBox}) {
        SCOPED_TRACE(answer == Answer::EscapeKey ? "Escape" : "the box's close");
        Command(kFileCloseCommand);
        ASSERT_EQ(AnswerQuestion(answer), "Save changes to first.qvs?");
        EXPECT_EQ(ShowFrame(), m_first) << "the show closed";
        EXPECT_TRUE(SaveEnabled()) << "the show is no longer modified";
        EXPECT_EQ(FileBytes(FirstPath()), m_saved[0]);
    }

    Command(kFileCloseCommand);
    ASSERT_EQ(AnswerQuestion(Answer::Yes), "Save changes to first.qvs?");
    EXPECT_TRUE(Wait([this] { return ShowCount() == 0; })) << "Yes does not close the show";
    EXPECT_NE(FileBytes(FirstPath()).find("Extra"), std::string::npos) << "Yes does not save";
}

TEST_F(CloseQuestion, EscapeOnTheExitQuestionKeepsTheProgramAndItsShowsAndNoLeaves)
{
    ASSERT_NO_FATAL_FAILURE(AddTask("Extra"));
    ASSERT_NO_FATAL_FAILURE(OpenSecondShow());
    ASSERT_NO_FATAL_FAILURE(AddTask("More"));

    Command(kAppExitCommand);
    ASSERT_EQ(AnswerQuestion(Answer::EscapeKey), "Save changes to first.qvs?");
    EXPECT_TRUE(m_program.Running());
    EXPECT_EQ(ShowCount(), 2);
    // The exit asks about the first show again: it was not taken as No.
    Command(kAppExitCommand);
    EXPECT_EQ(AnswerQuestion(Answer::No), "Save changes to first.qvs?");
    EXPECT_EQ(AnswerQuestion(Answer::No), "Save changes to second.qvs?");
    EXPECT_TRUE(Wait([this] { return !m_program.Running(); })) << "No for both does not exit";
    EXPECT_EQ(FileBytes(FirstPath()), m_saved[0]);
    EXPECT_EQ(FileBytes(SecondPath()), m_saved[1]);
}

TEST_F(CloseQuestion, AnExitCancelledAtALaterShowLeavesTheEarlierOneModified)
{
    ASSERT_NO_FATAL_FAILURE(AddTask("Extra"));
    Command(kFileNewCommand);
    ASSERT_TRUE(Wait([this] { return ShowCount() == 2 && ShowFrame() != m_first; }))
        << "File | New opens no show";
    ASSERT_TRUE(Wait([this] { return TaskTree() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(AddTask("Fresh"));

    Command(kAppExitCommand);
    ASSERT_EQ(AnswerQuestion(Answer::No), "Save changes to first.qvs?");
    ASSERT_NE(AnswerQuestion(Answer::Yes), "");
    HWND saveAs = nullptr;
    ASSERT_TRUE(Wait([&] {
        return (saveAs = m_program.TopWindow("#32770", "Save As")) != nullptr;
    })) << "Yes for a show never saved asks for no name";
    ::PostMessageA(::GetDlgItem(saveAs, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(Wait([saveAs] { return !::IsWindow(saveAs); }));

    ASSERT_TRUE(m_program.Running());
    ASSERT_EQ(ShowCount(), 2);
    ASSERT_TRUE(Activate(m_first));
    EXPECT_TRUE(SaveEnabled()) << "the first show lost its mark";
    Command(kFileCloseCommand);
    EXPECT_EQ(AnswerQuestion(Answer::No), "Save changes to first.qvs?")
        << "File | Close closed the first show without asking";
    EXPECT_TRUE(Wait([this] { return ShowCount() == 1; }));
    EXPECT_EQ(FileBytes(FirstPath()), m_saved[0]);
}

} // namespace
