/*
 * Wraps CreateProcessA in a loop that makes at most three calls and repeats only after
 * ERROR_INTERNAL_ERROR; success or another error ends it at once.
 */
#include "ProcessStart.h"

#include <cstdio>

namespace testsupport {

namespace {

constexpr int kStartAttempts = 3;

} // namespace

bool StartProcess(const char* application, std::string commandLine, BOOL inheritHandles,
                  STARTUPINFOA& startup, PROCESS_INFORMATION& process)
{
    for (int attempt = 1;; ++attempt) {
        // CreateProcessA may write into the command line, so each attempt gets a fresh copy.
        std::string line = commandLine;
        process = {};
        if (::CreateProcessA(application, line.data(), nullptr, nullptr, inheritHandles, 0, nullptr,
                             nullptr, &startup, &process))
            return true;
        // Saved before anything else can overwrite the thread's last error, then set again so the
        // caller reads the code of the last attempt.
        const DWORD error = ::GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == kStartAttempts) {
            ::SetLastError(error);
            return false;
        }
        std::fprintf(stderr,
                     "note: the new process of %s ended while Wine started it; starting it again\n",
                     commandLine.c_str());
        std::fflush(stderr);
    }
}

} // namespace testsupport
