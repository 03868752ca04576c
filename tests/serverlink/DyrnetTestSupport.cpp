/*
 * Starts Winsock for the test program, takes items from a link while pumping this thread's
 * messages, and builds or prints payload bytes. The Winsock environment is registered while
 * globals are initialised, so GoogleTest sets it up before the first test and tears it down after
 * the last. ConnectClient waits through NextItem, so the connected event is consumed there.
 */
#include "tests/serverlink/DyrnetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/standin/StandinControl.h"

namespace dyrnet_test {

namespace {

// Every test program of this folder needs Windows Sockets started once.
class WinsockEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    }
    void TearDown() override { WSACleanup(); }
};

const ::testing::Environment* const g_winsock =
    ::testing::AddGlobalTestEnvironment(new WinsockEnvironment);

} // namespace

Item NextItem(Dyrnet& link, int connectionId, int milliseconds, int capacity)
{
    Item item;
    std::vector<std::uint8_t> buffer(std::size_t(capacity) + 1);
    standin::PumpMessagesUntil(
        [&] {
            // Set anew on each try because Receive takes them by reference: length goes in as the
            // room available and is read back as the item's size.
            int id = connectionId;
            int length = capacity;
            int code = DYRNET_EVENT_NONE;
            if (!link.Receive(id, buffer.data(), length, code))
                return false;
            item.code = code;
            item.payload.assign(buffer.begin(), buffer.begin() + length);
            return true;
        },
        milliseconds, link.GetEvent(connectionId));
    return item;
}

bool ConnectClient(Dyrnet& link, unsigned short port)
{
    if (!link.Init(DYRNET_CLIENT, port, "127.0.0.1"))
        return false;
    return NextItem(link).code == DYRNET_EVENT_CONNECTED;
}

int CountOpenHandles()
{
    constexpr UINT_PTR kHandleStep = 4;
    constexpr UINT_PTR kHighestProbed = 0x10000;
    int count = 0;
    // Probes the multiples of 4 from 4 to 0xFFFC, 16383 values; a handle above that range is not
    // counted.
    for (UINT_PTR value = kHandleStep; value < kHighestProbed; value += kHandleStep) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

std::vector<std::uint8_t> LogText(const std::string& text)
{
    // The count byte at index 4 precedes the text, so "ab" gives 01 00 00 00 02 61 62; a text over
    // 255 bytes would not fit its count.
    std::vector<std::uint8_t> message(5 + text.size());
    message[0] = 1;
    message[4] = std::uint8_t(text.size());
    std::copy(text.begin(), text.end(), message.begin() + 5);
    return message;
}

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

} // namespace dyrnet_test
