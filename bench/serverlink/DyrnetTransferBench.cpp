// Upload-sized transfer: one 4 MB binary frame through Dyrnet to the stand-in
// show server on 127.0.0.1, against the same frame bytes sent through raw
// Winsock with blocking 64 KB sends, in the same run. Each transfer is timed
// from the first byte handed over until the server reports the whole frame.
#include <winsock2.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "serverlink/Dyrnet.h"
#include "tests/support/standin/StandinControl.h"
#include "tests/support/standin/StandinFrameParser.h"

namespace {

using Clock = std::chrono::steady_clock;
using standin::Bytes;

constexpr std::size_t kPayloadSize = 4 * 1024 * 1024;
constexpr std::size_t kRawChunk = 64 * 1024;
constexpr int kRounds = 9;
constexpr int kWaitMilliseconds = 30000;

struct Figures
{
    double best = 0;
    double median = 0;
};

Figures Summarise(std::vector<double> megabytesPerSecond)
{
    std::sort(megabytesPerSecond.begin(), megabytesPerSecond.end());
    return {megabytesPerSecond.back(), megabytesPerSecond[megabytesPerSecond.size() / 2]};
}

double MegabytesPerSecond(Clock::duration elapsed)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    return double(kPayloadSize) / 1e6 / seconds;
}

// Waits for the server to report the frame, and checks it arrived intact.
bool ServerHasFrame(standin::CStandinControl& server, const Bytes& payload)
{
    if (server.Command("wait-frames 1 " + std::to_string(kWaitMilliseconds)) != "OK 1")
        return false;
    const auto frame = server.Frame(0);
    return frame.length == payload.size() &&
           frame.hash == standin::Fnv1a64(payload.data(), payload.size());
}

bool ConnectDyrnet(Dyrnet& link, unsigned short port)
{
    if (!link.Init(DYRNET_CLIENT, port, "127.0.0.1"))
        return false;
    BYTE buffer[16];
    int code = DYRNET_EVENT_NONE;
    return standin::PumpMessagesUntil(
               [&] {
                   int id = -1;
                   int length = sizeof buffer;
                   return link.Receive(id, buffer, length, code) != FALSE;
               },
               kWaitMilliseconds) &&
           code == DYRNET_EVENT_CONNECTED;
}

// One timed transfer through a new connection of the object, which lives on
// from round to round as a show's connection does; MB/s, or 0 on failure.
double DyrnetRound(Dyrnet& link, standin::CStandinControl& server, const Bytes& payload)
{
    if (!ConnectDyrnet(link, server.DataPort())) {
        std::printf("Dyrnet could not connect: %s\n",
                    static_cast<LPCTSTR>(link.GetLastErrorText()));
        return 0;
    }
    server.Command("reset");
    const Clock::time_point start = Clock::now();
    const BOOL sent = link.Send(-1, payload.data(), int(payload.size()), DYRNET_BINARY);
    const bool arrived = sent && ServerHasFrame(server, payload);
    const double rate = arrived ? MegabytesPerSecond(Clock::now() - start) : 0;
    link.Close();
    return rate;
}

bool SendAll(SOCKET socket, const Bytes& bytes)
{
    for (std::size_t offset = 0; offset < bytes.size(); offset += kRawChunk) {
        const int length = int(std::min(kRawChunk, bytes.size() - offset));
        for (int sent = 0; sent < length;) {
            const int result =
                send(socket, reinterpret_cast<const char*>(bytes.data()) + offset + sent,
                     length - sent, 0);
            if (result <= 0)
                return false;
            sent += result;
        }
    }
    return true;
}

// The same frame bytes through a plain blocking socket, 64 KB per send.
double RawWinsockRound(standin::CStandinControl& server, const Bytes& frame, const Bytes& payload)
{
    SOCKET raw = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(server.DataPort());
    double rate = 0;
    if (connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        server.Ok("wait-connected " + std::to_string(kWaitMilliseconds)) && server.Ok("reset")) {
        const Clock::time_point start = Clock::now();
        if (SendAll(raw, frame) && ServerHasFrame(server, payload))
            rate = MegabytesPerSecond(Clock::now() - start);
    }
    closesocket(raw);
    return rate;
}

} // namespace

int main()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return 1;
    standin::CStandinControl server;
    if (!server.Start()) {
        std::printf("stand-in server did not start: %s\n", server.Error().c_str());
        return 1;
    }
    const Bytes payload = standin::PatternBytes(1, kPayloadSize);
    const Bytes frame = standin::EncodeBinaryFrame(payload);
    Dyrnet link;
    std::vector<double> dyrnetRates;
    std::vector<double> rawRates;
    // Rounds alternate, so a change in the machine's load hits both alike.
    for (int round = 0; round < kRounds; ++round) {
        dyrnetRates.push_back(DyrnetRound(link, server, payload));
        rawRates.push_back(RawWinsockRound(server, frame, payload));
        if (dyrnetRates.back() == 0 || rawRates.back() == 0) {
            std::printf("transfer failed in round %d\n", round + 1);
            return 1;
        }
    }
    const Figures dyrnet = Summarise(dyrnetRates);
    const Figures raw = Summarise(rawRates);
    std::printf("upload-sized transfer: %zu payload bytes in one binary frame, %d rounds each\n",
                kPayloadSize, kRounds);
    std::printf("  Dyrnet::Send            median %8.1f MB/s   best %8.1f MB/s\n", dyrnet.median,
                dyrnet.best);
    std::printf("  raw Winsock, 64 KB sends median %8.1f MB/s   best %8.1f MB/s\n", raw.median,
                raw.best);
    std::printf("  ratio Dyrnet / raw (median) %.2f (goal: at least 0.50)\n",
                dyrnet.median / raw.median);
    WSACleanup();
    return 0;
}
