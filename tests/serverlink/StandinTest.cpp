// The stand-in show server itself, driven by a plain blocking Winsock client:
// the transport tests lean on it, so its login answers, framing and control
// commands are checked on their own first.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/standin/StandinControl.h"
#include "tests/support/standin/StandinFrameParser.h"

namespace {

using standin::Bytes;

class PlainClient
{
public:
    explicit PlainClient(unsigned short port)
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        // A failed connect is only recorded, so a test has to check Connected itself before it
        // relies on the socket.
        m_connected = connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Bounds each recv to 10 seconds, so a server that stays silent fails the test instead of
        // hanging it. It is set after connect and does not limit that call.
        DWORD timeout = 10000;
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
                   sizeof timeout);
    }
    ~PlainClient()
    {
        // The socket has to be closed before WSACleanup, which gives back the reference taken in
        // the constructor; Winsock counts these, so other users in the process keep theirs.
        closesocket(m_socket);
        WSACleanup();
    }
    bool Connected() const { return m_connected; }
    bool Send(const Bytes& bytes)
    {
        // There is no loop for the rest of a partial send: anything less than the whole buffer
        // counts as failure.
        return send(m_socket, reinterpret_cast<const char*>(bytes.data()), int(bytes.size()), 0) ==
               int(bytes.size());
    }
    // Reads until one frame is complete (or the stream ends).
    bool ReadFrame(standin::ReceivedFrame& frame)
    {
        std::vector<standin::ReceivedFrame> frames;
        char buffer[4096];
        // One recv may bring part of a frame or several frames. The parser keeps the partial state
        // between calls, and surplus frames stay in m_pending, so a later call can return without
        // touching the socket.
        while (m_pending.empty()) {
            const int received = recv(m_socket, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error or the time-out; the caller
            // sees false for each of them.
            if (received <= 0)
                return false;
            m_parser.Feed(reinterpret_cast<std::uint8_t*>(buffer), std::size_t(received), frames);
            m_pending.insert(m_pending.end(), frames.begin(), frames.end());
            frames.clear();
        }
        frame = m_pending.front();
        m_pending.erase(m_pending.begin());
        return true;
    }

private:
    SOCKET m_socket = INVALID_SOCKET;
    bool m_connected = false;
    standin::CStandinFrameParser m_parser{1 << 20};
    std::vector<standin::ReceivedFrame> m_pending;
};

// Type word, the word 10, then user and password, each behind a one-byte length. "admin" and "pw"
// give 17 bytes: 8 for the words, 1 + 5 and 1 + 2.
Bytes LoginMessage(const std::string& user, const std::string& password)
{
    Bytes message = {0xEC, 0xFF, 0xFF, 0xFF, 10, 0, 0, 0, std::uint8_t(user.size())};
    message.insert(message.end(), user.begin(), user.end());
    message.push_back(std::uint8_t(password.size()));
    message.insert(message.end(), password.begin(), password.end());
    return message;
}

class StandinTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so a script setting such as "login never"
    // does not carry over; a failed start skips the test body.
    void SetUp() override { ASSERT_TRUE(m_standin.Start()) << m_standin.Error(); }
    standin::CStandinControl m_standin;
};

TEST_F(StandinTest, AnswersLoginAsScripted)
{
    const struct
    {
        const char* mode;
        int result;
    } cases[] = {{"accept", 1}, {"refuse", 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(m_standin.Ok(std::string("login ") + c.mode));
        PlainClient client(m_standin.DataPort());
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.Send(standin::EncodeBinaryFrame(LoginMessage("admin", "pw"))));
        // Waiting for the reply first makes sure the server has handled this login before
        // last-login is asked; its answer gives the strings in hex.
        standin::ReceivedFrame reply;
        ASSERT_TRUE(client.ReadFrame(reply)) << c.mode;
        EXPECT_EQ(reply.payload, (Bytes{0xEB, 0xFF, 0xFF, 0xFF, std::uint8_t(c.result)}));
        EXPECT_EQ(m_standin.Command("last-login"), "OK 10 61646d696e 7077");
    }
}

TEST_F(StandinTest, ReportsReceivedFramesAndCountsMalformedOnes)
{
    PlainClient client(m_standin.DataPort());
    ASSERT_TRUE(client.Connected());
    const Bytes payload = standin::PatternBytes(7, 100000);
    // These six bytes are expected to count as one stray byte and one malformed frame, and the
    // parser must still take the good frame that follows.
    ASSERT_TRUE(client.Send({0x41, 0xF1, 0x44, 0xF0, 0x07, 0xF2}));
    ASSERT_TRUE(client.Send(standin::EncodeBinaryFrame(payload)));
    // Malformed input is not counted as a frame, so the good payload is frame 0. The wait also
    // ensures that the counts read below already include the bytes sent before it.
    ASSERT_EQ(m_standin.Command("wait-frames 1 10000"), "OK 1");
    const auto info = m_standin.Frame(0);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.kind, "binary");
    EXPECT_EQ(info.length, payload.size());
    EXPECT_EQ(info.hash, standin::Fnv1a64(payload.data(), payload.size()));
    const auto counts = m_standin.FrameCounts();
    EXPECT_EQ(counts.malformed, 1u);
    EXPECT_EQ(counts.strayBytes, 1u);
}

TEST_F(StandinTest, SendsScriptedMessagesThenCloses)
{
    ASSERT_TRUE(m_standin.Ok("login never"));
    PlainClient client(m_standin.DataPort());
    // The scripted sends need an accepted connection, and connect can succeed on the client before
    // the server has taken it up.
    ASSERT_TRUE(m_standin.Ok("wait-connected 10000"));
    ASSERT_TRUE(m_standin.Ok("send-log hello there"));
    ASSERT_TRUE(m_standin.Ok("send-task-state 3 -1"));
    ASSERT_TRUE(m_standin.Ok("send-text plain"));
    ASSERT_TRUE(m_standin.Ok("close"));
    // "hello there" has 11 bytes, hence the count 11. Task state 3 -1 puts the id 3 at index 4 and
    // the state at index 8 as 0xFF.
    const Bytes expected[] = {
        {1, 0, 0, 0, 11, 'h', 'e', 'l', 'l', 'o', ' ', 't', 'h', 'e', 'r', 'e'},
        {0x02, 0xA0, 0, 0, 3, 0, 0, 0, 0xFF, 0, 0, 0},
        {'p', 'l', 'a', 'i', 'n'},
    };
    for (const Bytes& message : expected) {
        standin::ReceivedFrame frame;
        ASSERT_TRUE(client.ReadFrame(frame));
        EXPECT_EQ(frame.payload, message);
    }
    // The three messages sent before the close must still arrive; only then does the stream end
    // and ReadFrame return false.
    standin::ReceivedFrame none;
    EXPECT_FALSE(client.ReadFrame(none));
}

} // namespace
