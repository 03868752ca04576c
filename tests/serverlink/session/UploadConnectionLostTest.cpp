// A Synchronize whose server drops the connection while the upload runs: the
// stand-in ends it right after it takes the show-stop message, or in the
// middle of the upload's bytes. The upload ends as failed, never as canceled
// (the user canceled nothing), and after a new Connect the show synchronizes.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "document/QuivaneDoc.h"
#include "serverlink/HVXLoginPrompt.h"
#include "serverlink/HVXRequests.h"
#include "serverlink/HVXSession.h"
#include "tests/serverlink/session/SessionOnStandin.h"
#include "tests/support/standin/StandinControl.h"

namespace {

constexpr int kWaitMilliseconds = 15000;
constexpr char kCanceledLine[] = "Quivane - Synchronization canceled";
constexpr char kLostBeforeUpload[] = "Quivane - Synchronization Failed - the connection to the "
                                     "server was lost; the show was not uploaded";
constexpr char kLostDuringUpload[] = "Quivane - Synchronization Failed - the connection to the "
                                     "server was lost; the show may not have been uploaded";
constexpr char kCompleteLine[] = "Quivane - Synchronization Complete";
constexpr char kLoggedIn[] = "HVX - Logged in as Administrator";

// The document's log lines and status, and the end of an upload reported as
// the main frame reports it.
class RecordingHost : public DocumentHost
{
public:
    void AddLogLine(CQuivaneDoc&, const CString& source, const CString& text, BOOL network) override
    {
        if (network)
            return;
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.push_back(std::string(LPCTSTR(source)) + " - " + LPCTSTR(text));
    }
    void ShowStatusText(CQuivaneDoc&, const CString& text) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_status = LPCTSTR(text);
    }
    UploadOutcome UploadShow(CQuivaneDoc* document) override
    {
        CHVXSession* session = CHVXSession::Of(*document);
        auto finished = [document](HVXUploadOutcome outcome) {
            document->EndSynchronizeUpload(outcome);
        };
        return session != nullptr && session->StartUpload(Pauses, finished)
                   ? UploadOutcome::Started
                   : UploadOutcome::NotStarted;
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_lines;
    }
    int Count(const std::string& line)
    {
        const auto lines = Lines();
        return int(std::count(lines.begin(), lines.end(), line));
    }
    std::string Status()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_status;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.clear();
        m_status.clear();
    }

    HVXUploadPauses Pauses;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::string m_status;
};

class AnsweringPrompt : public HVXLoginPrompt
{
public:
    bool Ask(CQuivaneDoc&, CString& user, CString& password) override
    {
        user = "admin";
        password = "secret";
        return true;
    }
};

class UploadConnectionLost : public standin::SessionOnStandin<RecordingHost, AnsweringPrompt>
{
protected:
    void TearDown() override
    {
        if (m_document && m_document->Session)
            m_document->Session->EndRequests();
        SessionOnStandin::TearDown();
    }

    bool Wait(const std::function<bool()>& condition)
    {
        return standin::PumpMessagesUntil(condition, kWaitMilliseconds);
    }
    // Logged in on a new connection, with the login's frames taken by the server.
    bool LogIn()
    {
        m_server.Ok("reset");
        const int before = m_host.Count(kLoggedIn);
        m_document->ConnectToServer();
        return Wait([&] { return m_host.Count(kLoggedIn) > before; }) && m_document->LoggedIn &&
               m_server.Ok("wait-frames 3 10000");
    }
    // Bytes the server has taken on this connection.
    long long ReceivedBytes()
    {
        // "OK frames malformed stray-bytes bytes connections"
        const std::string reply = m_server.Command("frames");
        std::vector<std::string> words;
        std::size_t start = 0;
        while (start < reply.size()) {
            const std::size_t end = std::min(reply.find(' ', start), reply.size());
            words.push_back(reply.substr(start, end - start));
            start = end + 1;
        }
        return words.size() > 4 ? std::stoll(words[4]) : -1;
    }
    bool SynchronizeEnded()
    {
        return !m_document->IsSynchronizing() && !m_host.Status().empty() &&
               m_host.Status() != "Synchronizing with HVX...";
    }
};

TEST_F(UploadConnectionLost, EndsTheSynchronizeAsFailedAndTheNextConnectSynchronizes)
{
    // Big enough that the server can drop the connection inside its bytes.
    std::vector<BYTE> image(4 * 1024 * 1024);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<BYTE>(i * 7);
    m_document->SetCompiledCopy(image.data(), DWORD(image.size()));
    m_host.Pauses = HVXUploadPauses{1500, 1500};
    const struct
    {
        const char* name;
        bool afterShowStop; // else inside the upload's bytes
        const char* failure;
    } cases[] = {{"right after the show stop", true, kLostBeforeUpload},
                 {"in the middle of the upload", false, kLostDuringUpload}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LogIn());
        m_host.Clear();
        if (!c.afterShowStop) {
            ASSERT_TRUE(m_server.Ok("close-after " +
                                    std::to_string(ReceivedBytes() + 64 + image.size() / 2)));
        }
        m_document->OnSynchronize();
        if (c.afterShowStop) {
            ASSERT_TRUE(m_server.Ok("wait-frames 4 10000"));
            ASSERT_TRUE(m_server.Ok("abort"));
        }
        ASSERT_TRUE(Wait([&] { return SynchronizeEnded(); })) << m_host.Status();
        const auto lines = m_host.Lines();
        EXPECT_EQ(m_host.Count(c.failure), 1) << ::testing::PrintToString(lines);
        EXPECT_EQ(m_host.Count(kCanceledLine), 0) << ::testing::PrintToString(lines);
        EXPECT_EQ(m_host.Count(kCompleteLine), 0) << ::testing::PrintToString(lines);
        EXPECT_EQ(m_host.Status(), "Synchronization failed");
        EXPECT_FALSE(m_document->Connected);
    }

    // A new Connect, and the same show synchronizes.
    ASSERT_TRUE(LogIn());
    m_host.Clear();
    m_host.Pauses = HVXUploadPauses{0, 0};
    m_document->OnSynchronize();
    ASSERT_TRUE(Wait([&] { return SynchronizeEnded(); })) << m_host.Status();
    EXPECT_EQ(m_host.Count(kCompleteLine), 1) << ::testing::PrintToString(m_host.Lines());
    EXPECT_EQ(m_host.Status(), "Synchronization complete");
}

} // namespace
