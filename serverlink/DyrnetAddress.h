// The checks Dyrnet::Init makes on its address and port before any socket
// call: exactly four dotted decimal fields 0 to 255, and a port 1 to 65535.
#pragma once

#include <cstdint>

class CDyrnetAddress
{
public:
    static constexpr int kLowestPort = 1;
    static constexpr int kHighestPort = 65535;

    // The four fields in order (the address in network byte order), or false.
    static bool ParseDotted(const char* text, std::uint8_t fields[4]);
    static bool IsValidPort(int port) { return port >= kLowestPort && port <= kHighestPort; }
};
