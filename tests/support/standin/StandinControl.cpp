#include "tests/support/standin/StandinControl.h"

#include "tests/support/process/ProcessStart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace standin {

namespace {

// Start applies this limit twice, once to the connection and once to the READY line.
constexpr int kStartMilliseconds = 20000;
constexpr int kReplyMilliseconds = 40000; // longer than the server's longest wait
constexpr int kStopMilliseconds = 5000;
// The longest time before a waiting loop looks again at its condition or at the child process.
constexpr int kSliceMilliseconds = 100;

// The build names the program by its POSIX path; Wine reaches it through Z:.
std::string StandinProgramPath()
{
    // A path from the environment is used as it stands, without the rewriting below.
    if (const char* overridden = std::getenv("QUIVANE_STANDIN"))
        return overridden;
    std::string path = QUIVANE_STANDIN_EXE;
    // For example, "/build/a.exe" becomes "Z:\build\a.exe" after the loop below. A path that does
    // not begin with a slash gets no drive, only its slashes turned.
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

void DispatchPending()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// On a listening socket, readable means a connection is waiting, so accept will not block. 100
// milliseconds become 0 seconds and 100000 microseconds. A select error counts as not readable.
bool WaitReadable(SOCKET socket, int milliseconds)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval timeout = {milliseconds / 1000, (milliseconds % 1000) * 1000};
    return select(0, &readable, nullptr, nullptr, &timeout) > 0;
}

} // namespace

bool PumpMessagesUntil(const std::function<bool()>& done, int timeoutMilliseconds, HANDLE wakeUp)
{
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(timeoutMilliseconds);
    for (;;) {
        // Messages go first because handling them may be what makes 'done' true. The time is
        // checked last, so 'done' is asked at least once even with a timeout of 0.
        DispatchPending();
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        // With 30 milliseconds left the wait is 30, otherwise at most 100, so a condition that no
        // message or handle announces is still polled.
        const DWORD slice = DWORD(std::min<ULONGLONG>(deadline - now, kSliceMilliseconds));
        // MWMO_INPUTAVAILABLE also ends the wait for messages that were already in the queue;
        // without it they could lie there for the whole slice. The result is not needed, since the
        // loop checks everything again.
        MsgWaitForMultipleObjectsEx(wakeUp ? 1 : 0, wakeUp ? &wakeUp : nullptr, slice, QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

void PumpMessagesFor(int milliseconds)
{
    PumpMessagesUntil([] { return false; }, milliseconds);
}

CStandinControl::CStandinControl()
{
    WSADATA data;
    // Remembered so that the destructor calls WSACleanup only to match a successful startup.
    m_winsock = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CStandinControl::~CStandinControl()
{
    // Must come before WSACleanup, because it still talks over the control socket.
    Stop();
    if (m_winsock)
        WSACleanup();
}

bool CStandinControl::Start(int lifetimeSeconds)
{
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    // The port in 'address' is 0, so bind picks a free one and getsockname reads it back.
    // Listening begins before the launch, so the child can connect as soon as it runs.
    if (listener == INVALID_SOCKET ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        m_error = "cannot open the control port";
        if (listener != INVALID_SOCKET)
            closesocket(listener);
        return false;
    }
    const bool started =
        Launch(ntohs(address.sin_port), lifetimeSeconds) && AcceptControl(listener);
    // Only one connection is wanted, and the accepted socket does not depend on the listener.
    closesocket(listener);
    if (!started) {
        Stop();
        return false;
    }
    std::string ready;
    // "READY 50123" sets the data port to 50123.
    if (!ReadLine(ready, kStartMilliseconds) ||
        std::sscanf(ready.c_str(), "READY %hu", &m_dataPort) != 1) {
        m_error = "the stand-in did not report its port: " + ready;
        Stop();
        return false;
    }
    return true;
}

bool CStandinControl::Launch(unsigned short controlPort, int lifetimeSeconds)
{
    const std::string program = StandinProgramPath();
    // The quotes keep a program path with blanks together as one argument.
    std::string commandLine = "\"" + program + "\" --control " + std::to_string(controlPort) +
                              " --lifetime " + std::to_string(lifetimeSeconds);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!testsupport::StartProcess(program.c_str(), commandLine, FALSE, startup, m_process)) {
        m_error = "cannot start " + program + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    return true;
}

bool CStandinControl::AcceptControl(SOCKET listener)
{
    // Up to 200 slices of 100 milliseconds. Between slices the child is checked, so one that has
    // already ended does not cost the full 20 seconds.
    for (int waited = 0; waited < kStartMilliseconds; waited += kSliceMilliseconds) {
        if (WaitReadable(listener, kSliceMilliseconds)) {
            m_control = accept(listener, nullptr, nullptr);
            break;
        }
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0)
            break;
    }
    if (m_control == INVALID_SOCKET) {
        m_error = "the stand-in never connected back";
        return false;
    }
    m_readable = WSACreateEvent();
    // This call also makes the socket non-blocking, which SendLine and ReadLine rely on. FD_CLOSE
    // wakes a waiting ReadLine when the child goes away.
    WSAEventSelect(m_control, m_readable, FD_READ | FD_CLOSE);
    return true;
}

// Asks first and forces later: the reply and the exit get 5 seconds each, then the process is
// terminated. Each part resets its handles, so a second call finds nothing to do.
void CStandinControl::Stop()
{
    if (m_control != INVALID_SOCKET) {
        std::string reply;
        if (SendLine("quit"))
            ReadLine(reply, kStopMilliseconds);
        CloseControl();
    }
    if (m_process.hProcess) {
        if (WaitForSingleObject(m_process.hProcess, kStopMilliseconds) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
        m_process = {};
    }
}

void CStandinControl::CloseControl()
{
    closesocket(m_control);
    m_control = INVALID_SOCKET;
    if (m_readable != WSA_INVALID_EVENT)
        WSACloseEvent(m_readable);
    m_readable = WSA_INVALID_EVENT;
    // Leftover input would otherwise be read as the first line of the next server.
    m_input.clear();
}

// The line must not contain a line feed, since SendLine adds the one that ends the command.
// Failures come back as ERR text too, so callers check one form only.
std::string CStandinControl::Command(const std::string& line)
{
    std::string reply;
    if (m_control == INVALID_SOCKET)
        return "ERR stand-in not running";
    if (!SendLine(line) || !ReadLine(reply, kReplyMilliseconds))
        return "ERR no reply to " + line.substr(0, 40);
    return reply;
}

bool CStandinControl::Ok(const std::string& line)
{
    // Searching backwards from position 0 tests just the start of the reply: "OK 5" passes,
    // "TIMEOUT" does not.
    return Command(line).rfind("OK", 0) == 0;
}

// Check 'valid' before anything else: after an error reply the other fields may hold words of the
// error text.
CStandinControl::FrameInfo CStandinControl::Frame(std::size_t index)
{
    FrameInfo info;
    std::istringstream reply(Command("frame " + std::to_string(index)));
    std::string status;
    std::string hash;
    reply >> status >> info.kind >> info.length >> hash >> info.head;
    if (status != "OK" || !reply)
        return info;
    info.hash = std::strtoull(hash.c_str(), nullptr, 16);
    // A lone "-" stands for an empty head, so that the reply still has a fifth word to read.
    if (info.head == "-")
        info.head.clear();
    info.valid = true;
    return info;
}

CStandinControl::Counts CStandinControl::FrameCounts()
{
    Counts counts;
    std::istringstream reply(Command("frames"));
    std::string status;
    // "OK 3 0 0 120 1" gives 3 frames, none malformed, no stray bytes, 120 bytes and 1 connection.
    reply >> status >> counts.frames >> counts.malformed >> counts.strayBytes >> counts.bytes >>
        counts.connections;
    counts.valid = status == "OK" && !reply.fail();
    return counts;
}

bool CStandinControl::SendLine(const std::string& line)
{
    const std::string text = line + "\n";
    std::size_t sent = 0;
    const ULONGLONG deadline = GetTickCount64() + kReplyMilliseconds;
    while (sent < text.size()) {
        const int result = send(m_control, text.data() + sent, int(text.size() - sent), 0);
        if (result > 0) {
            sent += std::size_t(result);
            continue;
        }
        // A full send buffer is the one error worth retrying; the loop pumps messages for a
        // millisecond and tries again from the first unsent byte.
        if (WSAGetLastError() != WSAEWOULDBLOCK || GetTickCount64() >= deadline)
            return false;
        PumpMessagesFor(1);
    }
    return true;
}

bool CStandinControl::ReadLine(std::string& line, int timeoutMilliseconds)
{
    bool failed = false;
    const auto lineArrived = [&] {
        char buffer[4096];
        for (;;) {
            // Looking in the buffer first returns a line left over from an earlier read, and also
            // one that came just before the connection closed.
            if (m_input.find('\n') != std::string::npos)
                return true;
            // Reset before recv, so that data arriving in between sets the event again. The other
            // order could wipe out the signal for it.
            WSAResetEvent(m_readable);
            const int received = recv(m_control, buffer, sizeof buffer, 0);
            if (received > 0) {
                m_input.append(buffer, std::size_t(received));
                continue;
            }
            // Zero bytes mean the other side closed. Returning true on failure ends the wait at
            // once, which is why 'failed' is tested again below.
            failed = received == 0 || WSAGetLastError() != WSAEWOULDBLOCK;
            return failed;
        }
    };
    if (!PumpMessagesUntil(lineArrived, timeoutMilliseconds, m_readable) || failed)
        return false;
    const std::size_t end = m_input.find('\n');
    line = m_input.substr(0, end);
    m_input.erase(0, end + 1);
    return true;
}

} // namespace standin
