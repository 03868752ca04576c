// hvx_standin.exe --control PORT [--lifetime SECONDS] [--idle SECONDS]
// Connects back to the test's control port on 127.0.0.1, listens for the
// editor on a free port of 127.0.0.1 and reports it as "READY <port>".
// hvx_standin.exe --serve PORT [--lifetime SECONDS] [--idle SECONDS]
// Serves the editor on that port of 127.0.0.1 alone, accepting every login,
// for an hour unless told otherwise; for trying Connect and Synchronize.
#include <winsock2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/standin/ShowServerStandin.h"

namespace {

bool ReadOption(int argc, char** argv, const char* name, int minimum, int maximum, int& value)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) != 0)
            continue;
        char* end = nullptr;
        const long parsed = std::strtol(argv[i + 1], &end, 10);
        if (*end != '\0' || parsed < minimum || parsed > maximum)
            return false;
        value = int(parsed);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int controlPort = 0;
    int servePort = 0;
    standin::StandinLimits limits;
    if (!ReadOption(argc, argv, "--serve", 1, 65535, servePort))
        servePort = 0;
    if (servePort != 0) {
        constexpr int kServeSeconds = 3600;
        limits.servePort = static_cast<unsigned short>(servePort);
        limits.lifetimeSeconds = kServeSeconds;
        limits.idleSeconds = kServeSeconds;
    }
    if (!ReadOption(argc, argv, "--control", 1, 65535, controlPort) ||
        (controlPort == 0 && servePort == 0) ||
        !ReadOption(argc, argv, "--lifetime", 1, 3600, limits.lifetimeSeconds) ||
        !ReadOption(argc, argv, "--idle", 1, 3600, limits.idleSeconds)) {
        std::fprintf(
            stderr, "usage: hvx_standin --control PORT | --serve PORT [--lifetime S] [--idle S]\n");
        return 1;
    }
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return 2;
    int result = 0;
    {
        standin::CShowServerStandin server(static_cast<unsigned short>(controlPort), limits);
        result = server.Run();
    }
    WSACleanup();
    return result;
}
