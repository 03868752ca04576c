// A task's running mark is the server's word that the task runs: whatever
// ends the session (the user's Disconnect, the server closing or dropping the
// link, a refused login), the program hears that server no more, so every
// task's state is unknown again and the mark leaves the screen.
#include <winsock2.h>

#include "document/Task.h"
#include "tests/editor/tasktree/TaskTreeOnServer.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <string>

namespace {

constexpr DWORD kWaitMs = 15000;
// The first task of the show: its id on the server is its position, 0.
constexpr int kIntroPosition = 0;
constexpr int kRunningState = 2;

class RunningMarkSessionEndTest : public TaskTreeOnServerTest
{
protected:
    void SetUp() override
    {
        TaskTreeOnServerTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        m_intro = Add(nullptr, nullptr, "Intro");
        Add(nullptr, m_intro, "Outro");
        Rebuild();
    }

    // Pixels of the running mark's colour that the screen shows right of the label.
    int RunningMarkPixels()
    {
        CRect label;
        Tree().GetTreeCtrl().GetItemRect(Tree().FindTaskItem(m_intro), &label, TRUE);
        CRect area(label.right, label.top, label.right + 2 * label.Height(), label.bottom);
        Tree().ClientToScreen(&area);
        int count = 0;
        for (const RGBQUAD& pixel : quivane::test::ScreenPixels(area))
            count += RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue) == kRunningMarkColor;
        return count;
    }

    CTask* m_intro = nullptr;
};

struct SessionEnd
{
    const char* way;
    // A command for the stand-in; none: the user disconnects.
    const char* serverCommand;
};

const SessionEnd kSessionEnds[] = {
    {"the user disconnects", nullptr},
    {"the server closes the link", "close"},
    {"the server drops the link", "abort"},
    {"the server refuses the login", "send-login-reply 0"},
};

TEST_F(RunningMarkSessionEndTest, EveryEndOfTheSessionForgetsTheStatesAndTakesTheMarkAway)
{
    for (const SessionEnd& end : kSessionEnds) {
        SCOPED_TRACE(end.way);
        ASSERT_TRUE(Connect()) << "no login";
        Click("Intro");
        ASSERT_TRUE(PumpUntil([&] { return Show().GetCurrentTask(0) == m_intro; }));
        ASSERT_TRUE(m_server.Ok("send-task-state " + std::to_string(kIntroPosition) + " " +
                                std::to_string(kRunningState)));
        ASSERT_TRUE(PumpUntil([&] { return m_intro->Running && RunningMarkPixels() > 4; }, kWaitMs))
            << "the task never showed as running";

        if (end.serverCommand == nullptr)
            Show().DisconnectFromServer();
        else
            ASSERT_TRUE(m_server.Ok(end.serverCommand));
        ASSERT_TRUE(PumpUntil([&] { return !Show().Connected && !Show().LoggedIn; }, kWaitMs));

        // The receive thread may still be ending the session.
        EXPECT_TRUE(PumpUntil([&] {
            return !m_intro->Running && m_intro->ServerState.load() == kNoServerState;
        })) << "the task still shows state "
            << m_intro->ServerState.load();
        EXPECT_EQ(Show().GetCurrentTask(0), m_intro) << "the selection stays";
        EXPECT_TRUE(PumpUntil([&] { return RunningMarkPixels() == 0; }))
            << "the running mark is still on the screen";
        ASSERT_TRUE(m_server.Ok("wait-disconnected 5000")) << "the link is still open";
    }
}

} // namespace
