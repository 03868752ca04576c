// A document of the test's own with a session to the stand-in show server:
// the server started, the test's host and login prompt installed for the
// test's lifetime, and a show that Synchronize never saves.
#pragma once

#include <winsock2.h>

#include <gtest/gtest.h>

#include <memory>

#include "document/QuivaneDoc.h"
#include "serverlink/HVXLoginPrompt.h"
#include "serverlink/HVXSession.h"
#include "tests/support/standin/StandinControl.h"

namespace standin {

// Synchronize saves first; these shows are never saved.
class UnsavedDocument : public CQuivaneDoc
{
protected:
    void SaveForSynchronize() override {}
};

template <class Host, class Prompt>
class SessionOnStandin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_previousHost = DocumentHost::Install(&m_host);
        m_previousPrompt = HVXLoginPrompt::Install(&m_prompt);
        InstallHVXSessions();
        m_document = std::make_unique<UnsavedDocument>();
        InstallDocumentSessionFactory(nullptr);
        m_document->m_bAutoDelete = FALSE;
        m_document->DyrnetPort.Format("%u", unsigned(m_server.DataPort()));
    }
    void TearDown() override
    {
        m_document.reset();
        HVXLoginPrompt::Install(m_previousPrompt);
        DocumentHost::Install(m_previousHost);
    }

    CStandinControl m_server;
    Host m_host;
    Prompt m_prompt;
    std::unique_ptr<CQuivaneDoc> m_document;
    DocumentHost* m_previousHost = nullptr;
    HVXLoginPrompt* m_previousPrompt = nullptr;
};

} // namespace standin
