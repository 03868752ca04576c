// Dyrnet against the stand-in show server on 127.0.0.1: what reaches the
// server, what the consumer is handed, and in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/serverlink/DyrnetTestSupport.h"
#include "tests/support/standin/StandinControl.h"
#include "tests/support/standin/StandinFrameParser.h"

namespace {

using dyrnet_test::Item;
using dyrnet_test::NextItem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kQuietMilliseconds = 300;

// Frame k of a numbered series: k as a 32-bit word, then pattern seed + k.
Bytes NumberedPayload(std::uint32_t k, std::size_t size, std::uint32_t seed)
{
    const Bytes pattern = standin::PatternBytes(seed + k, size - 4);
    Bytes payload(size);
    for (int i = 0; i < 4; ++i)
        payload[std::size_t(i)] = std::uint8_t(k >> (8 * i));
    std::copy(pattern.begin(), pattern.end(), payload.begin() + 4);
    return payload;
}

class DyrnetStandinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_standin.Start()) << m_standin.Error();
        m_link = std::make_unique<Dyrnet>();
        ASSERT_TRUE(m_link->IsReady());
    }

    void Connect()
    {
        ASSERT_TRUE(dyrnet_test::ConnectClient(*m_link, m_standin.DataPort()))
            << std::string(m_link->GetLastErrorText());
    }

    bool PumpUntilReceived(int bytes)
    {
        return standin::PumpMessagesUntil(
            [&] { return m_link->GetFifoCount(-1, Dyrnet::kReceiveSide) >= bytes; },
            dyrnet_test::kWaitMilliseconds);
    }

    // Checks that the server got 'count' frames of a numbered series, whole
    // and in order, and nothing malformed.
    void ExpectNumberedFrames(int count, std::size_t size, std::uint32_t seed)
    {
        ASSERT_EQ(m_standin.Command("wait-frames " + std::to_string(count) + " 30000"),
                  "OK " + std::to_string(count));
        for (int k = 0; k < count; ++k) {
            const Bytes expected = NumberedPayload(std::uint32_t(k), size, seed);
            const auto frame = m_standin.Frame(std::size_t(k));
            ASSERT_TRUE(frame.valid) << k;
            EXPECT_EQ(frame.length, size) << k;
            EXPECT_EQ(frame.hash, standin::Fnv1a64(expected.data(), expected.size())) << k;
        }
        EXPECT_EQ(m_standin.FrameCounts().malformed, 0u);
    }

    standin::CStandinControl m_standin;
    std::unique_ptr<Dyrnet> m_link;
};

TEST_F(DyrnetStandinTest, ConnectsAndExchangesFrames)
{
    Connect();
    EXPECT_TRUE(m_link->IsConnected());
    EXPECT_EQ(std::string(m_link->GetPeerAddress(-1)), "127.0.0.1");
    ASSERT_TRUE(m_standin.Ok("send-log hello"));
    ASSERT_TRUE(m_standin.Ok("send-text plain words"));
    Item item = NextItem(*m_link);
    EXPECT_EQ(item.code, DYRNET_BINARY);
    EXPECT_EQ(item.payload, dyrnet_test::LogText("hello"));
    item = NextItem(*m_link);
    EXPECT_EQ(item.code, DYRNET_TEXT);
    EXPECT_EQ(std::string(item.payload.begin(), item.payload.end()), "plain words");
}

TEST_F(DyrnetStandinTest, PayloadsOfEveryShapeReachTheServerIntact)
{
    Connect();
    const std::string text = "a text frame";
    ASSERT_TRUE(m_link->Send(-1, text.data(), int(text.size()), DYRNET_TEXT));
    const std::vector<Bytes> payloads = {{},
                                         {0xF0, 0xF1, 0xF2},
                                         Bytes(70000, 0xF2),
                                         standin::PatternBytes(4, 1),
                                         standin::PatternBytes(5, 65536),
                                         standin::PatternBytes(6, 2048000 + 40)};
    for (const Bytes& payload : payloads)
        ASSERT_TRUE(m_link->Send(-1, payload.data(), int(payload.size()), DYRNET_BINARY))
            << std::string(m_link->GetLastErrorText());
    const std::string count = std::to_string(payloads.size() + 1);
    ASSERT_EQ(m_standin.Command("wait-frames " + count + " 30000"), "OK " + count);
    const auto textFrame = m_standin.Frame(0);
    EXPECT_EQ(textFrame.kind, "text");
    EXPECT_EQ(textFrame.head, dyrnet_test::Hex(Bytes(text.begin(), text.end())));
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        const auto frame = m_standin.Frame(i + 1);
        EXPECT_EQ(frame.kind, "binary") << i;
        EXPECT_EQ(frame.length, payloads[i].size()) << i;
        EXPECT_EQ(frame.hash, standin::Fnv1a64(payloads[i].data(), payloads[i].size())) << i;
    }
    const auto counts = m_standin.FrameCounts();
    EXPECT_EQ(counts.malformed, 0u);
    EXPECT_EQ(counts.strayBytes, 0u);
}

// The socket refuses more bytes while the server does not read: the frames
// wait in the send ring and leave, in order, once it reads again.
TEST_F(DyrnetStandinTest, ThreeMegabytesQueuedWhileThePeerStopsReadingArriveInOrder)
{
    ASSERT_TRUE(m_standin.Ok("rcvbuf 8192"));
    Connect();
    ASSERT_TRUE(m_standin.Ok("stop-reading"));
    constexpr std::size_t kSize = 100000;
    constexpr int kQueued = 3000000;
    int frames = 0;
    while (frames < 100 && m_link->GetFifoCount(-1, Dyrnet::kSendSide) < kQueued) {
        const Bytes payload = NumberedPayload(std::uint32_t(frames), kSize, 40);
        ASSERT_TRUE(m_link->Send(-1, payload.data(), int(kSize), DYRNET_BINARY)) << frames;
        ++frames;
    }
    standin::PumpMessagesFor(kQuietMilliseconds);
    ASSERT_GE(m_link->GetFifoCount(-1, Dyrnet::kSendSide), kQueued);
    ASSERT_TRUE(m_standin.Ok("resume-reading"));
    ExpectNumberedFrames(frames, kSize, 40);
    EXPECT_EQ(m_link->GetFifoCount(-1, Dyrnet::kSendSide), 0);
}

TEST_F(DyrnetStandinTest, AFrameThatDoesNotFitTheSendRingIsRefusedWhole)
{
    ASSERT_TRUE(m_standin.Ok("rcvbuf 8192"));
    Connect();
    ASSERT_TRUE(m_standin.Ok("stop-reading"));
    constexpr std::size_t kSize = 1000000;
    int sent = 0;
    for (; sent < 10; ++sent) {
        const Bytes payload = NumberedPayload(std::uint32_t(sent), kSize, 70);
        const int queued = m_link->GetFifoCount(-1, Dyrnet::kSendSide);
        if (!m_link->Send(-1, payload.data(), int(kSize), DYRNET_BINARY)) {
            EXPECT_EQ(
                std::string(m_link->GetLastErrorText()),
                "Could not Queue Data to Transmit: Buffer Overflow using PutFifo() in send()");
            EXPECT_EQ(m_link->GetFifoCount(-1, Dyrnet::kSendSide), queued);
            break;
        }
    }
    ASSERT_LT(sent, 10);
    ASSERT_TRUE(m_standin.Ok("resume-reading"));
    ExpectNumberedFrames(sent, kSize, 70);
}

// Takes every item of the client connection on a thread of its own, as the
// session's receive thread does, while the test thread runs the message loop.
class ReceiveThread
{
public:
    explicit ReceiveThread(Dyrnet& link) : m_link(link), m_thread([this] { Run(); }) {}
    ~ReceiveThread()
    {
        m_stop = true;
        m_thread.join();
    }

    std::size_t Count()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_items.size();
    }
    Item At(std::size_t index)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return index < m_items.size() ? m_items[index] : Item();
    }
    bool WaitForCount(std::size_t count)
    {
        return standin::PumpMessagesUntil([&] { return Count() >= count; },
                                          dyrnet_test::kWaitMilliseconds);
    }

private:
    void Run()
    {
        std::vector<std::uint8_t> buffer(dyrnet_test::kDocumentBufferSize);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            WaitForSingleObject(m_link.GetEvent(-1), 50);
            int id = -1;
            int length = int(buffer.size());
            Item item;
            while (m_link.Receive(id, buffer.data(), length, item.code)) {
                item.payload.assign(buffer.begin(), buffer.begin() + length);
                std::lock_guard<std::mutex> guard(m_mutex);
                m_items.push_back(item);
                length = int(buffer.size());
            }
        }
    }

    Dyrnet& m_link;
    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    std::vector<Item> m_items;
    std::thread m_thread;
};

// The last message before the server closes must reach the consumer before
// the closed event, every time.
TEST_F(DyrnetStandinTest, LastFrameBeforeTheServerClosesComesBeforeTheClosedEvent)
{
    ReceiveThread consumer(*m_link);
    for (int round = 0; round < 50; ++round) {
        const std::size_t first = consumer.Count();
        ASSERT_TRUE(m_link->Init(DYRNET_CLIENT, m_standin.DataPort(), "127.0.0.1"));
        ASSERT_TRUE(consumer.WaitForCount(first + 1)) << "round " << round;
        EXPECT_EQ(consumer.At(first).code, DYRNET_EVENT_CONNECTED);
        const std::string text = "last words " + std::to_string(round);
        ASSERT_TRUE(m_standin.Ok("wait-connected 10000"));
        ASSERT_TRUE(m_standin.Ok("send-log " + text));
        ASSERT_TRUE(m_standin.Ok("close"));
        ASSERT_TRUE(consumer.WaitForCount(first + 3)) << "round " << round;
        const Item last = consumer.At(first + 1);
        EXPECT_EQ(last.code, DYRNET_BINARY) << "round " << round;
        EXPECT_EQ(last.payload, dyrnet_test::LogText(text)) << "round " << round;
        ASSERT_EQ(consumer.At(first + 2).code, DYRNET_EVENT_CLOSED) << "round " << round;
    }
}

TEST_F(DyrnetStandinTest, GarbageAndBadFramesAreDroppedAndTheNextGoodFrameArrives)
{
    Connect();
    const char* const script[] = {
        "send-garbage 5000 1",     // no frame start at all
        "send-raw f1 44 61 f0 f2", // an escape right before the end
        "send-raw f1 44 62 62",    // a frame cut short by the next one
        "send-log good one",
        "send-big 600000 2", // longer than the 524,288-byte receive buffer
        "send-log good two",
        "send-raw 2f 61 62", // a text frame cut short by a binary one
        "send-log good three",
    };
    for (const char* line : script)
        ASSERT_TRUE(m_standin.Ok(line)) << line;
    for (const char* text : {"good one", "good two", "good three"}) {
        const Item item = NextItem(*m_link);
        EXPECT_EQ(item.code, DYRNET_BINARY) << text;
        EXPECT_EQ(item.payload, dyrnet_test::LogText(text));
    }
    EXPECT_EQ(NextItem(*m_link, -1, kQuietMilliseconds).code, DYRNET_EVENT_NONE);
}

// The server sends more than the receive ring holds while nobody takes
// frames: reading pauses instead of dropping bytes, and every frame arrives.
TEST_F(DyrnetStandinTest, AFullReceiveRingLosesNothing)
{
    Connect();
    constexpr int kFrames = 80;
    constexpr std::size_t kSize = 100000;
    ASSERT_TRUE(
        m_standin.Ok("send-burst " + std::to_string(kFrames) + " " + std::to_string(kSize) + " 9"));
    ASSERT_TRUE(PumpUntilReceived(Dyrnet::kRingSize - int(2 * kSize)));
    standin::PumpMessagesFor(kQuietMilliseconds);
    EXPECT_LT(m_link->GetFifoCount(-1, Dyrnet::kReceiveSide), Dyrnet::kRingSize);
    for (int k = 0; k < kFrames; ++k) {
        const Item item = NextItem(*m_link);
        ASSERT_EQ(item.code, DYRNET_BINARY) << k;
        ASSERT_EQ(item.payload, NumberedPayload(std::uint32_t(k), kSize, 9)) << k;
    }
}

// The connected event and a complete frame wait together: the event comes
// first, and the consumer is woken again for the frame.
TEST_F(DyrnetStandinTest, AFrameArrivingWithTheConnectedEventIsNotLeftWaiting)
{
    ASSERT_TRUE(m_link->Init(DYRNET_CLIENT, m_standin.DataPort(), "127.0.0.1"));
    ASSERT_TRUE(m_standin.Ok("wait-connected 10000"));
    ASSERT_TRUE(m_standin.Ok("send-log early"));
    ASSERT_TRUE(
        PumpUntilReceived(int(standin::EncodeBinaryFrame(dyrnet_test::LogText("early")).size())));
    ResetEvent(m_link->GetEvent(-1));
    BYTE buffer[64];
    int id = -1;
    int length = sizeof buffer;
    int code = 0;
    ASSERT_TRUE(m_link->Receive(id, buffer, length, code));
    EXPECT_EQ(code, DYRNET_EVENT_CONNECTED);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(WaitForSingleObject(m_link->GetEvent(-1), 0), WAIT_OBJECT_0);
    length = sizeof buffer;
    ASSERT_TRUE(m_link->Receive(id, buffer, length, code));
    EXPECT_EQ(code, DYRNET_BINARY);
    EXPECT_EQ(Bytes(buffer, buffer + length), dyrnet_test::LogText("early"));
}

TEST_F(DyrnetStandinTest, AResetConnectionPostsTheClosedEvent)
{
    Connect();
    ASSERT_TRUE(m_standin.Ok("abort"));
    EXPECT_EQ(NextItem(*m_link).code, DYRNET_EVENT_CLOSED);
    EXPECT_FALSE(m_link->IsConnected());
    EXPECT_TRUE(m_link->IsOpened());
}

// The server resets the connection part way through an upload: the send in
// progress may or may not notice, but the closed event comes, later sends
// fail with the send text, and a reconnect starts with an empty ring.
TEST_F(DyrnetStandinTest, TheServerClosingMidUploadEndsTheSessionCleanly)
{
    const std::string sendFailure = "Could not Send: Failure to send packet ";
    Connect();
    ASSERT_TRUE(m_standin.Ok("close-after 100000"));
    const Bytes upload = standin::PatternBytes(11, 2048000);
    if (!m_link->Send(-1, upload.data(), int(upload.size()), DYRNET_BINARY)) {
        EXPECT_EQ(std::string(m_link->GetLastErrorText()).rfind(sendFailure, 0), 0u);
    }
    EXPECT_EQ(NextItem(*m_link).code, DYRNET_EVENT_CLOSED);
    EXPECT_FALSE(m_link->Send(-1, upload.data(), 16, DYRNET_BINARY));
    EXPECT_EQ(
        std::string(m_link->GetLastErrorText()).rfind(sendFailure + "1 in Send() Winsock: ", 0), 0u)
        << std::string(m_link->GetLastErrorText());
    EXPECT_TRUE(m_link->Close());
    Connect();
    EXPECT_EQ(m_link->GetFifoCount(-1, Dyrnet::kSendSide), 0);
}

// A reconnect must not inherit anything of the connection before it: neither
// bytes in the rings, nor an event nobody took, nor a notification that was
// still queued for the old socket (whose handle the new socket may reuse).
TEST_F(DyrnetStandinTest, AReconnectStartsClean)
{
    for (int round = 0; round < 10; ++round) {
        Connect();
        ASSERT_TRUE(m_standin.Ok("send-log stale"));
        ASSERT_TRUE(PumpUntilReceived(1));
        ASSERT_TRUE(m_standin.Ok("abort"));
        ASSERT_TRUE(standin::PumpMessagesUntil([&] { return !m_link->IsConnected(); },
                                               dyrnet_test::kWaitMilliseconds));
        ASSERT_TRUE(m_link->Init(DYRNET_CLIENT, m_standin.DataPort(), "127.0.0.1"));
        EXPECT_EQ(m_link->GetFifoCount(-1, Dyrnet::kReceiveSide), 0);
        ASSERT_EQ(NextItem(*m_link).code, DYRNET_EVENT_CONNECTED) << "round " << round;
        // The server resets the connection when our byte arrives; meanwhile
        // nothing pumps, so the old socket's notifications wait in the queue.
        ASSERT_TRUE(m_standin.Ok("wait-connected 10000"));
        ASSERT_TRUE(m_standin.Ok("close-after 1"));
        ASSERT_TRUE(m_link->Send(-1, "x", 1, DYRNET_BINARY));
        Sleep(kQuietMilliseconds);
        ASSERT_TRUE(m_link->Init(DYRNET_CLIENT, m_standin.DataPort(), "127.0.0.1"));
        ASSERT_EQ(NextItem(*m_link).code, DYRNET_EVENT_CONNECTED) << "round " << round;
        ASSERT_TRUE(m_standin.Ok("wait-connected 10000"));
        ASSERT_TRUE(m_standin.Ok("send-log fresh"));
        const Item item = NextItem(*m_link);
        ASSERT_EQ(item.code, DYRNET_BINARY) << "round " << round;
        EXPECT_EQ(item.payload, dyrnet_test::LogText("fresh"));
        EXPECT_TRUE(m_link->IsConnected());
        EXPECT_TRUE(m_link->Close());
    }
}

TEST_F(DyrnetStandinTest, TwoHundredConnectionsLeaveNoHandleBehind)
{
    Connect();
    m_link->Close();
    standin::PumpMessagesFor(kQuietMilliseconds);
    const int before = dyrnet_test::CountOpenHandles();
    for (int round = 0; round < 200; ++round) {
        // Every other round opens over the open connection, which closes it first.
        ASSERT_TRUE(dyrnet_test::ConnectClient(*m_link, m_standin.DataPort())) << round;
        if (round % 2 == 0)
            m_link->Close();
    }
    m_link->Close();
    standin::PumpMessagesFor(kQuietMilliseconds);
    EXPECT_LE(dyrnet_test::CountOpenHandles(), before + 2);
    EXPECT_EQ(m_standin.FrameCounts().connections, 201);
}

} // namespace
