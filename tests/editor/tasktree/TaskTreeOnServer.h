// A task tree whose show logs in to the stand-in show server: the server
// started, a login that answers by itself, and the show's session a real one;
// the show disconnected and all of it undone at the end.
#pragma once

#include <winsock2.h>

#include "document/DocumentSession.h"
#include "serverlink/HVXLoginPrompt.h"
#include "serverlink/HVXSession.h"
#include "tests/editor/tasktree/TaskTreeTestSupport.h"
#include "tests/support/standin/StandinControl.h"

class FixedLogin : public HVXLoginPrompt
{
public:
    bool Ask(CQuivaneDoc&, CString& user, CString& password) override
    {
        user = "admin";
        password = "secret";
        return true;
    }
};

class TaskTreeOnServerTest : public TaskTreeTest
{
protected:
    static constexpr DWORD kServerWaitMs = 15000;

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_previousPrompt = HVXLoginPrompt::Install(&m_login);
        const DocumentSessionFactory previous = InstallDocumentSessionFactory(&MakeHVXSession);
        TaskTreeTest::SetUp();
        InstallDocumentSessionFactory(previous);
    }

    void TearDown() override
    {
        CQuivaneDoc& show = Show();
        if (show.Connected || show.ConnectRequested) {
            show.DisconnectFromServer();
            PumpUntil([&] { return !show.Connected && !show.ConnectRequested; }, kServerWaitMs);
        }
        TaskTreeTest::TearDown();
        HVXLoginPrompt::Install(m_previousPrompt);
        m_server.Stop();
    }

    // Connects the show to the stand-in server; true once it is logged in.
    bool Connect()
    {
        Show().DyrnetPort.Format("%u", unsigned(m_server.DataPort()));
        Show().ConnectToServer();
        return PumpUntil([&] { return Show().LoggedIn.load() != FALSE; }, kServerWaitMs);
    }

    standin::CStandinControl m_server;
    FixedLogin m_login;
    HVXLoginPrompt* m_previousPrompt = nullptr;
};
