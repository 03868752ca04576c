// Dyrnet on its own: how Init and Send fail, and both modes in one process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/serverlink/DyrnetTestSupport.h"
#include "tests/support/standin/StandinControl.h"
#include "tests/support/standin/UnansweredListener.h"

namespace {

using dyrnet_test::Item;
using dyrnet_test::NextItem;
using Bytes = std::vector<std::uint8_t>;

// A port of 127.0.0.1 that nothing listens on, or that 'keep' holds bound.
unsigned short LoopbackPort(SOCKET* keep = nullptr)
{
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    // The port in the address is still 0, which asks the system to pick a free one; getsockname
    // then reads back which it chose.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // With 'keep' the caller owns the bound socket and must close it. Otherwise it is closed here,
    // so that a server can bind the port or a connect to it is refused.
    if (keep)
        *keep = probe;
    else
        closesocket(probe);
    return ntohs(address.sin_port);
}

std::string LastError(Dyrnet& link)
{
    return std::string(link.GetLastErrorText());
}

TEST(DyrnetInit, FailsWithItsExactTextAndOpensNothing)
{
    SOCKET held = INVALID_SOCKET;
    const int heldPort = LoopbackPort(&held);
    const struct
    {
        int mode;
        // Wider than a port number, so that values out of range reach Init unchanged. 0x10000 +
        // 5501 is 71037, which cut to 16 bits would be the valid port 5501; the case shows that
        // the whole value is checked.
        int port;
        const char* address;
        std::string text;
    } cases[] = {
        {7, 5501, "127.0.0.1",
         "Could not Connect: Programmer Failure to select DYRNET_SERVER or DYRNET_CLIENT calling "
         "Init()"},
        {DYRNET_CLIENT, 0, "127.0.0.1",
         "Could not Connect: Invalid port 0 in Init() - the port must be 1 to 65535"},
        {DYRNET_CLIENT, 0x10000 + 5501, "127.0.0.1",
         "Could not Connect: Invalid port 71037 in Init() - the port must be 1 to 65535"},
        {DYRNET_SERVER, -1, "",
         "Could not Connect: Invalid port -1 in Init() - the port must be 1 to 65535"},
        {DYRNET_CLIENT, 5501, "localhost",
         "Could not Connect: Invalid IP address \"localhost\" in Init() - the address must be four "
         "numbers 0 to 255 separated by dots"},
        {DYRNET_CLIENT, 5501, "10.0.0.256",
         "Could not Connect: Invalid IP address \"10.0.0.256\" in Init() - the address must be "
         "four "
         "numbers 0 to 255 separated by dots"},
        {DYRNET_CLIENT, 5501, nullptr,
         "Could not Connect: Invalid IP address \"\" in Init() - the address must be four numbers "
         "0 "
         "to 255 separated by dots"},
        {DYRNET_SERVER, heldPort, "127.0.0.1",
         "Could not Connect: Failure to bind Server Listen socket in Init() Winsock: 10048"},
    };
    // One object goes through every case, so each failed Init must also leave it fit for the next
    // call.
    Dyrnet link;
    ASSERT_TRUE(link.IsReady());
    for (const auto& c : cases) {
        EXPECT_FALSE(link.Init(c.mode, c.port, c.address)) << c.text;
        EXPECT_EQ(LastError(link), c.text);
        EXPECT_FALSE(link.IsOpened()) << c.text;
    }
    // The socket has to stay bound until the loop is over, because the last case needs its port to
    // be in use (10048 is WSAEADDRINUSE).
    closesocket(held);
}

// The connect never holds up the calling thread: Init returns with the
// handshake under way, and a refused or unanswered one ends in the
// connect-failed event with its Windows Sockets error.
TEST(DyrnetInit, AConnectThatFailsEndsInTheConnectFailedEvent)
{
    // Must outlive the loop: the second case needs its port to stay unanswered until the connect
    // times out.
    standin::CUnansweredListener unanswered;
    ASSERT_TRUE(unanswered.Ready());
    const struct
    {
        const char* name;
        unsigned short port;
        int error;
    } cases[] = {
        {"refused", LoopbackPort(), WSAECONNREFUSED},
        {"unanswered", unanswered.Port(), WSAETIMEDOUT},
    };
    Dyrnet link;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Init succeeds even for a connect that is bound to fail, since it only starts the
        // handshake. The failure is reported later, through the event.
        ASSERT_TRUE(link.Init(DYRNET_CLIENT, c.port, "127.0.0.1")) << LastError(link);
        EXPECT_TRUE(link.IsOpened());
        // Waits five seconds longer than the connect time-out, so that the time-out's own event
        // arrives before this wait gives up.
        const Item item = NextItem(link, -1, Dyrnet::kConnectTimeout + 5000);
        EXPECT_EQ(item.code, DYRNET_EVENT_CONNECT_FAILED);
        EXPECT_EQ(LastError(link),
                  "Could not Connect: Failure to connect Client Send socket in Init() Winsock: " +
                      std::to_string(c.error));
        EXPECT_FALSE(link.IsConnectPending());
        EXPECT_FALSE(link.IsConnected());
        // Puts the object back to the closed state before the next case calls Init on it.
        EXPECT_TRUE(link.Close());
    }
}

// Close gives up a handshake at once; its time-out never fires afterwards.
TEST(DyrnetInit, CloseDuringTheHandshakeEndsItForGood)
{
    standin::CUnansweredListener unanswered;
    ASSERT_TRUE(unanswered.Ready());
    dyrnet_test::TestableDyrnet link;
    ASSERT_TRUE(link.Init(DYRNET_CLIENT, unanswered.Port(), "127.0.0.1")) << LastError(link);
    // Gives an early answer or failure the chance to be handled; the handshake must still be
    // pending afterwards, or Close would have nothing to give up.
    standin::PumpMessagesFor(200);
    EXPECT_TRUE(link.IsConnectPending());
    link.Close();
    EXPECT_FALSE(link.IsConnectPending());
    EXPECT_FALSE(link.IsOpened());
    // A marker: a time-out that still fired would replace it with a connect error. The pumping
    // below runs one second past the time-out, so a leftover timer would have had time to fire.
    link.SetLastErrorText("unchanged");
    standin::PumpMessagesFor(int(Dyrnet::kConnectTimeout) + 1000);
    EXPECT_EQ(LastError(link), "unchanged") << "no time-out after the close";
}

TEST(DyrnetInit, AnObjectWithoutItsBuffersNeverOpens)
{
    dyrnet_test::FailingAllocationDyrnet link;
    EXPECT_FALSE(link.IsReady());
    // The mode, port and address are all valid, so the missing buffers are the only reason left
    // for the refusal.
    EXPECT_FALSE(link.Init(DYRNET_CLIENT, 5501, "127.0.0.1"));
    EXPECT_EQ(LastError(link),
              "Could not Connect: Failure to create class window or allocate buffer "
              "memory in Dyrnet constructor");
    // Close reports success even though the object was never opened.
    EXPECT_TRUE(link.Close());
}

TEST(DyrnetSend, RefusesWithItsExactText)
{
    dyrnet_test::TestableDyrnet link;
    const Bytes small = {1, 2, 3};
    EXPECT_FALSE(link.Send(-1, small.data(), 3, DYRNET_BINARY));
    EXPECT_EQ(LastError(link), "Interface not opened in Send()");
    EXPECT_EQ(link.GetFifoCount(-1, Dyrnet::kSendSide), 0);

    ASSERT_TRUE(link.Init(DYRNET_SERVER, LoopbackPort(), "127.0.0.1")) << LastError(link);
    // The payload alone is as long as the frame buffer, which leaves no room for the bytes that
    // frame it.
    const Bytes tooLong(Dyrnet::kFrameBufferSize, 0x20);
    // 0xF0 is the escape byte and takes two bytes in a frame, so half the buffer's length already
    // fills it before the framing is added.
    const Bytes escapesTooLong(Dyrnet::kFrameBufferSize / 2, 0xF0);
    const struct
    {
        // No client has connected, yet sending to all connections succeeds. The overlong payloads
        // are refused for their length, not for the missing connection. Id 4 fails without setting
        // any text, so its case expects the marker.
        int id;
        const Bytes* payload;
        bool sent;
        std::string text;
    } cases[] = {
        {2, &small, false,
         "Cound not Send: Programmer Failure to select valid Client Socket in Send()"},
        {-2, &small, false,
         "Cound not Send: Programmer Failure to select valid Client Socket in Send()"},
        {DYRNET_ALL_CONNECTIONS, &small, true, ""},
        {-1, &tooLong, false, "Send Buffer Overflow in Send()"},
        {DYRNET_ALL_CONNECTIONS, &escapesTooLong, false, "Send Buffer Overflow in Send()"},
        {4, &small, false, "unchanged"},
    };
    for (const auto& c : cases) {
        // Reset before each case, so that a text left by the case before cannot pass for this
        // one's.
        link.SetLastErrorText("unchanged");
        EXPECT_EQ(link.Send(c.id, c.payload->data(), int(c.payload->size()), DYRNET_BINARY), c.sent)
            << c.id;
        if (!c.sent) {
            EXPECT_EQ(LastError(link), c.text) << c.id;
        }
    }
}

TEST(DyrnetReceive, NothingPendingHandsOutNothing)
{
    Dyrnet link;
    ASSERT_TRUE(link.Init(DYRNET_SERVER, LoopbackPort(), "127.0.0.1"));
    BYTE buffer[16];
    for (int id : {-1, 0, 3, 4, -2}) {
        // Receive gets the id, length and code by reference, so each pass starts from new
        // variables. The id must come back as it was, even for 4 and -2, which have no event
        // either.
        int connection = id;
        int length = sizeof buffer;
        int code = 0;
        EXPECT_FALSE(link.Receive(connection, buffer, length, code)) << id;
        EXPECT_EQ(code, DYRNET_EVENT_NONE) << id;
        EXPECT_EQ(connection, id);
    }
    EXPECT_NE(link.GetEvent(-1), nullptr);
    EXPECT_NE(link.GetEvent(3), nullptr);
    EXPECT_EQ(link.GetEvent(4), nullptr);
    EXPECT_EQ(link.GetEvent(-2), nullptr);
}

// A listening object and two clients in one process, all driven by this
// thread's message loop.
TEST(DyrnetModes, ServerAndTwoClientsInOneProcess)
{
    Dyrnet server;
    Dyrnet first;
    Dyrnet second;
    const unsigned short port = LoopbackPort();
    ASSERT_TRUE(server.Init(DYRNET_SERVER, port, "127.0.0.1")) << LastError(server);
    ASSERT_TRUE(dyrnet_test::ConnectClient(first, port)) << LastError(first);
    // Taking the first client's event before the second connects settles the numbering: the first
    // is connection 0, the second is 1.
    ASSERT_EQ(NextItem(server, 0).code, DYRNET_EVENT_CONNECTED);
    ASSERT_TRUE(dyrnet_test::ConnectClient(second, port)) << LastError(second);
    ASSERT_EQ(NextItem(server, 1).code, DYRNET_EVENT_CONNECTED);
    EXPECT_EQ(std::string(server.GetPeerAddress(1)), "127.0.0.1");

    const Bytes fromFirst = {'o', 'n', 'e'};
    ASSERT_TRUE(first.Send(-1, fromFirst.data(), 3, DYRNET_BINARY));
    Item item = NextItem(server, 0);
    EXPECT_EQ(item.code, DYRNET_BINARY);
    EXPECT_EQ(item.payload, fromFirst);

    // These are the escape, start and end bytes of the framing. They arrive unchanged only if the
    // sender escapes them and the receiver undoes it.
    const Bytes toSecond = {0xF0, 0xF1, 0xF2};
    ASSERT_TRUE(server.Send(1, toSecond.data(), 3, DYRNET_BINARY));
    EXPECT_EQ(NextItem(second).payload, toSecond);

    const Bytes everyone = {'a', 'l', 'l'};
    ASSERT_TRUE(server.Send(DYRNET_ALL_CONNECTIONS, everyone.data(), 3, DYRNET_TEXT));
    for (Dyrnet* client : {&first, &second}) {
        item = NextItem(*client);
        EXPECT_EQ(item.code, DYRNET_TEXT);
        EXPECT_EQ(item.payload, everyone);
    }

    EXPECT_TRUE(second.Close());
    // The server has to handle the closing before the next Send, which is then refused for
    // connection 1, while connection 0 goes on working.
    EXPECT_EQ(NextItem(server, 1).code, DYRNET_EVENT_CLOSED);
    EXPECT_FALSE(server.Send(1, everyone.data(), 3, DYRNET_BINARY));
    EXPECT_TRUE(server.Send(0, everyone.data(), 3, DYRNET_BINARY));
    EXPECT_EQ(NextItem(first).payload, everyone);
}

} // namespace
