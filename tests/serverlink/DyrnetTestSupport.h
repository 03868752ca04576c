// Shared by the transport tests: a Dyrnet whose buffer allocation can be made
// to fail, and a consumer that pumps this thread's messages (the socket
// notifications of objects created here) while it waits for the next item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "serverlink/Dyrnet.h"

namespace dyrnet_test {

constexpr int kDocumentBufferSize = 524288;
constexpr int kWaitMilliseconds = 10000;

struct Item
{
    int code = DYRNET_EVENT_NONE;
    std::vector<std::uint8_t> payload;
};

// Waits (pumping messages) until Receive on the connection hands out an item;
// code DYRNET_EVENT_NONE when none came in time.
Item NextItem(Dyrnet& link, int connectionId = -1, int milliseconds = kWaitMilliseconds,
              int capacity = kDocumentBufferSize);

// Opens a client connection and waits for its connected event.
bool ConnectClient(Dyrnet& link, unsigned short port);

// The number of open handles of this process (sockets and events among them).
// Wine answers GetProcessHandleCount with 0, so the handle values are probed.
int CountOpenHandles();

// The payload of a log-text message, type word 1.
std::vector<std::uint8_t> LogText(const std::string& text);
std::string Hex(const std::vector<std::uint8_t>& bytes);

// Lets a test see whether a call left the last-error text alone.
class TestableDyrnet : public Dyrnet
{
public:
    using Dyrnet::SetLastErrorText;
};

class FailingAllocationDyrnet : public Dyrnet
{
public:
    FailingAllocationDyrnet() : Dyrnet(&Refuse) {}

private:
    static BYTE* Refuse(std::size_t) { return nullptr; }
};

} // namespace dyrnet_test
