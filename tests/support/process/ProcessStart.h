#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// Starts a program as CreateProcessA does, with the same arguments and the
// same answer (GetLastError after a failure). Under a heavily loaded machine
// Wine now and then loses a new process while Wine itself is still starting it,
// before any code of the program has run, and reports ERROR_INTERNAL_ERROR;
// that says nothing about the program, so such a start is made again, at most
// twice, and each retry is written to the test's error output.
bool StartProcess(const char* application, std::string commandLine, BOOL inheritHandles,
                  STARTUPINFOA& startup, PROCESS_INFORMATION& process);

} // namespace testsupport
