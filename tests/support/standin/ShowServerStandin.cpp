/*
 * Plays a show server on a loopback port, driven by text commands, in one thread around a select
 * loop. Control lines are looked up in a table, and each handler's answer goes back as one line; a
 * wait command holds back both its answer and the lines after it until the condition or the
 * deadline is met. Bytes from the single data connection pass through the frame parser, are
 * recorded, and known messages are answered. Outgoing frames collect in one buffer, delayed
 * replies first in a time-ordered queue, and leave when the socket is writable. Winsock must be
 * started before Run.
 */
#include "tests/support/standin/ShowServerStandin.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace standin {

namespace {

// Message type words of the show-server protocol (32-bit little-endian).
constexpr std::uint32_t kLogin = 0xFFFFFFECu;
constexpr std::uint32_t kLoginReply = 0xFFFFFFEBu;
constexpr std::uint32_t kLogText = 1;
constexpr std::uint32_t kStatus = 3;
constexpr std::uint32_t kTaskState = 0xA002;
constexpr std::uint32_t kShowStop = 0xFFF;
constexpr std::uint32_t kUpload = 0x1000;
constexpr std::uint32_t kUtilize = 0x2000;
constexpr std::uint32_t kStartStopTask = 0xB000;
constexpr std::uint32_t kExecuteCommand = 0xB001;

// Counts the four type bytes too, so 52 bytes of pattern follow the type word.
constexpr std::size_t kStatusLength = 56;
constexpr std::size_t kMaximumPayload = 8 * 1024 * 1024;
constexpr std::size_t kReadChunk = 1024 * 1024;
// Limits one send call, so a large queue goes out over several passes and control commands still
// run in between.
constexpr std::size_t kWriteChunk = 256 * 1024;
constexpr std::size_t kMaximumControlLine = 1024 * 1024;
constexpr std::size_t kReportedHead = 64;
// Bounds both the wait commands and the reply delay.
constexpr std::int64_t kLongestWaitMilliseconds = 30000;
constexpr std::int64_t kLongestGenerated = 64 * 1024 * 1024;
constexpr int kDrainSeconds = 5;
// Longest sleep in select; wait deadlines, limits and the drain deadline are noticed with about
// this delay.
constexpr int kPollMilliseconds = 50;

// Appends the lowest byte first: 0xA002 becomes 02 A0 00 00.
void PutWord(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Reads from the highest byte down to undo PutWord. There is no range check, so the caller must
// know that offset + 3 lies inside the bytes.
std::uint32_t GetWord(const Bytes& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[offset + i];
    return value;
}

Bytes Message(std::uint32_t type)
{
    Bytes message;
    PutWord(message, type);
    return message;
}

// The count is passed apart from the text so that send-log-count can send a count that disagrees
// with the text length.
Bytes LogTextMessage(const std::string& text, std::uint8_t count)
{
    Bytes message = Message(kLogText);
    message.push_back(count);
    message.insert(message.end(), text.begin(), text.end());
    return message;
}

std::string Hex(const std::uint8_t* data, std::size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    // A dash stands for no bytes, so that an empty field still takes up one word in a
    // space-separated reply.
    return text.empty() ? "-" : text;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Drops the spaces before pairing digits, so "0A FF", "0AFF" and "0 AF F" all give the bytes 0A
// FF. Empty text succeeds with no bytes. After a failure the output may hold the bytes converted
// so far.
bool ParseHex(const std::string& text, Bytes& bytes)
{
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits += c;
    if (digits.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

// Accepts a number only if the whole text is used and it lies within both bounds; value is left
// alone on failure.
bool ParseNumber(const std::string& text, std::int64_t minimum, std::int64_t maximum,
                 std::int64_t& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 lets the prefix choose: "0x10" is 16, and "010" is octal 8.
    const long long parsed = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

std::string Number(std::uint64_t value)
{
    return std::to_string(value);
}

std::string HashText(std::uint64_t hash)
{
    // Sixteen hex digits and the terminator; leading zeros are kept, so the width is the same for
    // every hash.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void SetNonBlocking(SOCKET socket)
{
    u_long on = 1;
    ioctlsocket(socket, FIONBIO, &on);
}

sockaddr_in Loopback(unsigned short port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// Splits at runs of spaces, but keeps the text after the first word as it was typed, less one
// space. "send-log a  b" gives the words send-log, a and b, and the rest "a  b" with both inner
// spaces.
CShowServerStandin::Request SplitLine(const std::string& line)
{
    CShowServerStandin::Request request;
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', position);
        if (start == std::string::npos)
            break;
        // For the last word find returns npos, the largest size_t, which min turns into the line's
        // length.
        const std::size_t end = std::min(line.find(' ', start), line.size());
        request.words.push_back(line.substr(start, end - start));
        if (request.words.size() == 1 && end < line.size())
            request.rest = line.substr(end + 1);
        position = end;
    }
    return request;
}

} // namespace

// The number is the least count of words, with the command name included. Handlers index
// request.words up to that count without a check of their own, so raise it when a handler reads a
// further required word. Optional words are tested in the handler.
const CShowServerStandin::CommandEntry CShowServerStandin::s_commands[] = {
    {"ping", 1, &CShowServerStandin::CommandPing},
    {"quit", 1, &CShowServerStandin::CommandQuit},
    {"login", 2, &CShowServerStandin::CommandLogin},
    {"reply-delay", 2, &CShowServerStandin::CommandReplyDelay},
    {"acks", 2, &CShowServerStandin::CommandAcks},
    {"rcvbuf", 2, &CShowServerStandin::CommandReceiveBuffer},
    {"send-log", 1, &CShowServerStandin::CommandSendLog},
    {"send-log-count", 2, &CShowServerStandin::CommandSendLogCount},
    {"send-task-state", 3, &CShowServerStandin::CommandSendTaskState},
    {"send-status", 1, &CShowServerStandin::CommandSendStatus},
    {"send-login-reply", 2, &CShowServerStandin::CommandSendLoginReply},
    {"send-binary", 1, &CShowServerStandin::CommandSendBinary},
    {"send-text", 1, &CShowServerStandin::CommandSendText},
    {"send-raw", 2, &CShowServerStandin::CommandSendRaw},
    {"send-big", 3, &CShowServerStandin::CommandSendBig},
    {"send-burst", 4, &CShowServerStandin::CommandSendBurst},
    {"send-log-burst", 2, &CShowServerStandin::CommandSendLogBurst},
    {"send-garbage", 3, &CShowServerStandin::CommandSendGarbage},
    {"stop-reading", 1, &CShowServerStandin::CommandStopReading},
    {"resume-reading", 1, &CShowServerStandin::CommandResumeReading},
    {"close", 1, &CShowServerStandin::CommandClose},
    {"abort", 1, &CShowServerStandin::CommandAbort},
    {"close-after", 2, &CShowServerStandin::CommandCloseAfter},
    {"wait-connected", 2, &CShowServerStandin::CommandWaitConnected},
    {"wait-disconnected", 2, &CShowServerStandin::CommandWaitDisconnected},
    {"wait-frames", 3, &CShowServerStandin::CommandWaitFrames},
    {"wait-bytes", 3, &CShowServerStandin::CommandWaitBytes},
    {"frames", 1, &CShowServerStandin::CommandFrames},
    {"frame", 2, &CShowServerStandin::CommandFrame},
    {"last-login", 1, &CShowServerStandin::CommandLastLogin},
    {"last-upload", 1, &CShowServerStandin::CommandLastUpload},
    {"last-upload-hash", 1, &CShowServerStandin::CommandLastUploadHash},
    {"reset", 1, &CShowServerStandin::CommandReset},
};

CShowServerStandin::CShowServerStandin(unsigned short controlPort, const StandinLimits& limits)
    : m_controlPort(controlPort), m_limits(limits), m_parser(kMaximumPayload)
{
    // Lifetime and idle time both run from construction, not from the call to Run.
    m_started = m_lastActivity = Clock::now();
}

CShowServerStandin::~CShowServerStandin()
{
    CloseData(true);
    if (m_listener != INVALID_SOCKET)
        closesocket(m_listener);
    if (m_control != INVALID_SOCKET)
        closesocket(m_control);
}

// Returns 2 if the sockets cannot be opened, otherwise 0, also when a time limit ends the loop.
// Commands run before CheckWait, so a wait that is already met is answered in the same pass; due
// replies are queued before AdvanceClose tests whether the queue is empty.
int CShowServerStandin::Run()
{
    if (!Open())
        return 2;
    while (!m_quit && !ExpiredLimits()) {
        RunControlLines();
        CheckWait();
        ReleaseScheduled();
        AdvanceClose();
        // Without this test a quit command would still sit through one more select.
        if (!m_quit)
            WaitForSockets();
    }
    return 0;
}

bool CShowServerStandin::Open()
{
    // The control connection comes first because the READY line is sent over it. With a fixed
    // serve port there is none, and the line goes to standard output.
    if ((m_limits.servePort == 0 && !OpenControl()) || !OpenListener())
        return false;
    // With serve port 0 the system picks the port at bind, so the real number must be asked for.
    sockaddr_in address = {};
    int length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    Reply("READY " + Number(ntohs(address.sin_port)));
    return true;
}

// This side is the client of the control connection, so the controlling program must already
// listen on the port.
bool CShowServerStandin::OpenControl()
{
    m_control = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_control == INVALID_SOCKET)
        return false;
    const sockaddr_in address = Loopback(m_controlPort);
    return connect(m_control, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool CShowServerStandin::OpenListener()
{
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_listener == INVALID_SOCKET)
        return false;
    const sockaddr_in address = Loopback(m_limits.servePort);
    if (bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    return listen(m_listener, 4) == 0;
}

// The lifetime limit holds in every state. The idle limit is suspended during a wait, and
// CheckWait restarts it afterwards. Only control commands and finished waits count as activity;
// traffic on the data connection does not.
bool CShowServerStandin::ExpiredLimits() const
{
    const Clock::time_point now = Clock::now();
    if (now - m_started > std::chrono::seconds(m_limits.lifetimeSeconds))
        return true;
    return m_wait == WaitKind::None &&
           now - m_lastActivity > std::chrono::seconds(m_limits.idleSeconds);
}

// Runs the complete lines received so far and leaves a partial one in the buffer. It stops as soon
// as a handler starts a wait, so that the answers keep the order of the commands.
void CShowServerStandin::RunControlLines()
{
    std::size_t end;
    while (!m_quit && m_wait == WaitKind::None &&
           (end = m_controlInput.find('\n')) != std::string::npos) {
        std::string line = m_controlInput.substr(0, end);
        m_controlInput.erase(0, end + 1);
        // Lines ending in CR LF are accepted as well.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ExecuteLine(line);
    }
}

void CShowServerStandin::ExecuteLine(const std::string& line)
{
    m_lastActivity = Clock::now();
    const Request request = SplitLine(line);
    if (request.words.empty()) {
        Reply("ERR empty command");
        return;
    }
    for (const CommandEntry& entry : s_commands) {
        if (request.words[0] != entry.name)
            continue;
        if (request.words.size() < entry.minimumWords) {
            Reply("ERR " + request.words[0] + ": missing arguments");
            return;
        }
        // An empty reply means that the handler started a wait; CheckWait sends the answer later.
        // Each line thus gets one answer.
        const std::string reply = (this->*entry.handler)(request);
        if (!reply.empty())
            Reply(reply);
        return;
    }
    Reply("ERR unknown command " + request.words[0]);
}

void CShowServerStandin::Reply(const std::string& text)
{
    const std::string line = text + "\n";
    if (m_control == INVALID_SOCKET) {
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        return;
    }
    // send may take only part of the line. A failure means the controlling program can no longer
    // be reached, so the run ends.
    std::size_t sent = 0;
    while (sent < line.size()) {
        const int result = send(m_control, line.data() + sent, int(line.size() - sent), 0);
        if (result <= 0) {
            m_quit = true;
            return;
        }
        sent += std::size_t(result);
    }
}

// Tests the condition before the deadline, so a time of 0 works as a plain query: "wait-frames 3
// 0" with two frames recorded answers "TIMEOUT 2", and with three "OK 3".
void CShowServerStandin::CheckWait()
{
    if (m_wait == WaitKind::None)
        return;
    const std::int64_t value = WaitValue();
    const bool done = m_wait == WaitKind::Connected      ? value != 0
                      : m_wait == WaitKind::Disconnected ? value == 0
                                                         : value >= m_waitTarget;
    if (done)
        Reply("OK " + std::to_string(value));
    else if (Clock::now() >= m_waitDeadline)
        Reply("TIMEOUT " + std::to_string(value));
    else
        return;
    // Clearing the wait lets RunControlLines go on with the held lines in the next pass.
    m_wait = WaitKind::None;
    m_lastActivity = Clock::now();
}

std::int64_t CShowServerStandin::WaitValue() const
{
    switch (m_wait) {
    case WaitKind::Connected:
    case WaitKind::Disconnected:
        // While connected, the value is the running count of accepted connections, so a test can
        // tell a reconnect from the earlier connection. Without a connection it is 0, which also
        // meets wait-disconnected before any peer has come.
        return m_data != INVALID_SOCKET ? m_connections : 0;
    case WaitKind::Frames:
        return std::int64_t(m_frames.size());
    case WaitKind::Bytes:
        return std::int64_t(m_bytesReceived);
    case WaitKind::None:
        break;
    }
    return 0;
}

// Looks only at the front, so replies leave in the order they were made. If the delay is cut from
// 500 to 100 ms, a later reply with an earlier due time still waits behind the older one.
void CShowServerStandin::ReleaseScheduled()
{
    const Clock::time_point now = Clock::now();
    while (!m_scheduled.empty() && m_scheduled.front().due <= now) {
        QueueOutgoing(m_scheduled.front().bytes);
        m_scheduled.pop_front();
    }
}

// A graceful close sends what is queued, then the end of the stream, and reads
// until the peer closes too, so that no reset can overtake the last bytes.
void CShowServerStandin::AdvanceClose()
{
    if (m_data == INVALID_SOCKET)
        return;
    // Both numbers are 0 when nothing is queued, so a close on an idle connection sends the end of
    // the stream on the next pass.
    if (m_closeState == CloseState::WhenDrained && m_outgoingSent == m_outgoing.size()) {
        shutdown(m_data, SD_SEND);
        m_closeState = CloseState::Draining;
        m_drainDeadline = Clock::now() + std::chrono::seconds(kDrainSeconds);
    } else if (m_closeState == CloseState::Draining && Clock::now() >= m_drainDeadline) {
        // Reached when the peer has not closed its side in time. Normally ReadData sees the peer's
        // end of stream first and closes there.
        CloseData(false);
    }
}

// Sleeps at most 50 ms, or less when a delayed reply is due sooner: due in 20 ms gives 20, and an
// overdue reply gives 0 rather than a negative time.
int CShowServerStandin::TimeoutMilliseconds() const
{
    int timeout = kPollMilliseconds;
    if (!m_scheduled.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            m_scheduled.front().due - Clock::now());
        timeout = int(std::clamp<std::int64_t>(left.count(), 0, timeout));
    }
    return timeout;
}

void CShowServerStandin::WaitForSockets()
{
    fd_set readable;
    fd_set writable;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    if (m_control != INVALID_SOCKET)
        FD_SET(m_control, &readable);
    FD_SET(m_listener, &readable);
    // Draining reads even after stop-reading, because the peer's end of stream shows up only
    // through recv.
    const bool reading = m_reading || m_closeState == CloseState::Draining;
    if (m_data != INVALID_SOCKET && reading)
        FD_SET(m_data, &readable);
    // An idle socket is nearly always writable, so asking without queued bytes would make select
    // return at once and the loop spin.
    if (m_data != INVALID_SOCKET && m_outgoingSent < m_outgoing.size())
        FD_SET(m_data, &writable);
    const int milliseconds = TimeoutMilliseconds();
    // The second field is in microseconds: 50 ms becomes {0, 50000}.
    timeval timeout = {milliseconds / 1000, (milliseconds % 1000) * 1000};
    // Winsock ignores the first argument. On a timeout or an error the sets are not used, and the
    // loop goes on with its timed work.
    if (select(0, &readable, &writable, nullptr, &timeout) <= 0)
        return;
    if (m_control != INVALID_SOCKET && FD_ISSET(m_control, &readable))
        ReadControl();
    if (FD_ISSET(m_listener, &readable))
        AcceptData();
    // AcceptData may just have replaced the connection. The new socket was accepted while the old
    // one was still open, so its handle differs and is not in these sets; it is first served in
    // the next pass.
    if (m_data != INVALID_SOCKET && FD_ISSET(m_data, &writable))
        WriteData();
    // Tested again because WriteData closes the connection when a send fails.
    if (m_data != INVALID_SOCKET && FD_ISSET(m_data, &readable))
        ReadData();
}

void CShowServerStandin::ReadControl()
{
    char buffer[4096];
    const int received = recv(m_control, buffer, sizeof buffer, 0);
    if (received <= 0) {
        m_quit = true;
        return;
    }
    m_controlInput.append(buffer, std::size_t(received));
    // Only input without a line end is dropped; a large batch of complete lines stays for
    // RunControlLines.
    if (m_controlInput.size() > kMaximumControlLine &&
        m_controlInput.find('\n') == std::string::npos) {
        m_controlInput.clear();
        Reply("ERR control line too long");
    }
}

void CShowServerStandin::AcceptData()
{
    const SOCKET accepted = accept(m_listener, nullptr, nullptr);
    if (accepted == INVALID_SOCKET)
        return;
    // The newest connection wins: the old one is reset, and its unsent and delayed bytes are
    // dropped so that they cannot reach the new peer.
    CloseData(true);
    m_data = accepted;
    SetNonBlocking(m_data);
    if (m_receiveBuffer > 0)
        setsockopt(m_data, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&m_receiveBuffer),
                   sizeof m_receiveBuffer);
    ++m_connections;
    // Only the count that close-after uses starts anew; recorded frames and the total byte count
    // run on across connections until a reset command.
    m_connectionBytes = 0;
    m_parser.Restart();
}

void CShowServerStandin::ReadData()
{
    // Static, because a buffer of 1 MiB could exhaust a thread's default stack. All instances
    // share it, so they must not read on different threads at once.
    static char buffer[kReadChunk];
    const int received = recv(m_data, buffer, sizeof buffer, 0);
    // Readiness from select is no promise on a non-blocking socket, so this is not an error and
    // the connection stays.
    if (received == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
        return;
    if (received <= 0) {
        // Zero bytes is the peer's orderly end and gets a plain close, while an error gets a
        // reset. Either way bytes still queued are dropped.
        CloseData(received < 0);
        return;
    }
    m_bytesReceived += std::uint64_t(received);
    m_connectionBytes += std::uint64_t(received);
    // One read may complete no frame, one or several; the parser gets the bytes as they come.
    std::vector<ReceivedFrame> frames;
    m_parser.Feed(reinterpret_cast<const std::uint8_t*>(buffer), std::size_t(received), frames);
    ConsumeFrames(frames);
    // Tested after the whole read has been handled, so the limit is a minimum: with close-after
    // 100 and a read of 4096 bytes, the frames in all 4096 are recorded before the close. Setting
    // -1 makes it work once, not again on the next connection.
    if (m_closeAfterBytes >= 0 && m_connectionBytes >= std::uint64_t(m_closeAfterBytes)) {
        m_closeAfterBytes = -1;
        CloseData(m_closeAfterAbortive);
    }
}

void CShowServerStandin::WriteData()
{
    const std::size_t left = std::min(m_outgoing.size() - m_outgoingSent, kWriteChunk);
    const int sent = send(m_data, reinterpret_cast<const char*>(m_outgoing.data() + m_outgoingSent),
                          int(left), 0);
    if (sent == SOCKET_ERROR) {
        // A full send buffer leaves the bytes queued for a later pass; other errors end the
        // connection.
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            CloseData(true);
        return;
    }
    m_outgoingSent += std::size_t(sent);
    // Sent bytes stay at the front and are only skipped by the offset until everything is out,
    // which avoids moving the rest after each partial send.
    if (m_outgoingSent == m_outgoing.size()) {
        m_outgoing.clear();
        m_outgoingSent = 0;
    }
}

// Ends the connection and empties both queues, so the next one starts without leftovers. Does
// nothing when there is no connection. Recorded frames, counts and an armed close-after stay.
void CShowServerStandin::CloseData(bool abortive)
{
    if (m_data == INVALID_SOCKET)
        return;
    if (abortive) {
        // Linger switched on with a time of 0 makes closesocket discard unsent data and send a
        // reset instead of the normal end of stream.
        linger hard = {1, 0};
        setsockopt(m_data, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard),
                   sizeof hard);
    }
    closesocket(m_data);
    m_data = INVALID_SOCKET;
    m_outgoing.clear();
    m_outgoingSent = 0;
    m_scheduled.clear();
    m_closeState = CloseState::Open;
}

// Handling a frame only records it and queues replies and does not close the connection, so the
// whole batch belongs to one peer.
void CShowServerStandin::ConsumeFrames(std::vector<ReceivedFrame>& frames)
{
    for (const ReceivedFrame& frame : frames)
        HandleFrame(frame);
}

void CShowServerStandin::HandleFrame(const ReceivedFrame& frame)
{
    FrameRecord record;
    record.kind = frame.kind;
    record.length = frame.payload.size();
    // The hash covers the full payload while only its first 64 bytes are kept, so large uploads
    // can be checked without holding them in memory.
    record.hash = Fnv1a64(frame.payload.data(), frame.payload.size());
    const std::size_t head = std::min(frame.payload.size(), kReportedHead);
    record.head.assign(frame.payload.begin(), frame.payload.begin() + std::ptrdiff_t(head));
    m_frames.push_back(std::move(record));
    // Text frames are recorded but not answered. A binary payload under four bytes has no type
    // word to read.
    if (frame.kind == FrameKind::Binary && frame.payload.size() >= 4)
        HandleMessage(frame.payload);
}

// Needs at least four bytes, which HandleFrame has checked. Types not listed are ignored; their
// frames are recorded all the same.
void CShowServerStandin::HandleMessage(const Bytes& message)
{
    const std::uint32_t type = GetWord(message, 0);
    switch (type) {
    case kLogin:
        HandleLogin(message);
        break;
    case kUpload:
        HandleUpload(message);
        break;
    case kShowStop:
        Acknowledge("Show stopped");
        break;
    case kUtilize:
    case kStartStopTask:
    case kExecuteCommand:
        HandleNamedRequest(message, type);
        break;
    default:
        break;
    }
}

// HVX_LOGIN: type, kind, n, user name, m, password.
void CShowServerStandin::HandleLogin(const Bytes& message)
{
    // Ten bytes are the type, the kind and the two length bytes, with both texts empty.
    if (message.size() < 10)
        return;
    const std::size_t userLength = message[8];
    // Makes sure that the password's length byte, just after the name, exists before it is read.
    if (message.size() < 10 + userLength)
        return;
    const std::size_t passwordLength = message[9 + userLength];
    // The sizes must match exactly: user "ab" and password "c" put m at offset 11, the password at
    // 12, and need 10 + 2 + 1 = 13 bytes. Other messages leave the last login unchanged and get no
    // answer.
    if (message.size() != 10 + userLength + passwordLength)
        return;
    m_lastLogin = std::to_string(std::int32_t(GetWord(message, 4))) + " " +
                  Hex(message.data() + 9, userLength) + " " +
                  Hex(message.data() + 10 + userLength, passwordLength);
    // The login is already recorded here, so a test can look at it even when no answer is sent.
    if (m_loginAnswer == LoginAnswer::Never)
        return;
    Bytes reply = Message(kLoginReply);
    reply.push_back(m_loginAnswer == LoginAnswer::Accept ? 1 : 0);
    Schedule(EncodeBinaryFrame(reply));
}

// HVX_UPLOAD: type, L, checksum, n, file name, image.
void CShowServerStandin::HandleUpload(const Bytes& message)
{
    // Four words of four bytes come before the file name.
    if (message.size() < 16) {
        m_lastUpload = "short";
        Acknowledge("Upload rejected: short message");
        return;
    }
    // Both lengths are widened to 64 bits, so that two huge 32-bit values cannot wrap around in
    // the sum below and pass the test.
    const std::uint64_t imageLength = GetWord(message, 4);
    const std::uint32_t checksum = GetWord(message, 8);
    const std::uint64_t nameLength = GetWord(message, 12);
    if (16 + nameLength + imageLength != message.size()) {
        m_lastUpload = "length-mismatch";
        Acknowledge("Upload rejected: length mismatch");
        return;
    }
    // The checksum is the plain sum of the image bytes modulo 2^32, without the file name: the
    // image 01 02 FF gives 258.
    std::uint32_t sum = 0;
    for (std::size_t i = 16 + nameLength; i < message.size(); ++i)
        sum += message[i];
    const std::string name(message.begin() + 16, message.begin() + 16 + std::ptrdiff_t(nameLength));
    // A wrong checksum changes only the wording; the hash and the upload record are stored in both
    // cases. Short or mismatched messages leave the earlier hash in place.
    const bool good = sum == checksum;
    m_lastUploadHash = HashText(Fnv1a64(message.data() + 16 + nameLength, imageLength));
    m_lastUpload = Hex(message.data() + 16, nameLength) + " " + Number(imageLength) +
                   (good ? " checksum-ok" : " checksum-bad");
    Acknowledge("Received " + name + ": " + Number(imageLength) + " bytes, checksum " +
                (good ? "OK" : "BAD"));
}

// Reads three layouts. Utilize has a length word and a name; start/stop has a flag byte at 4, a
// count byte at 5 and a name; execute has a count byte at 4, a name and a 32-bit line number. A
// message too short for its layout gets no acknowledgement.
void CShowServerStandin::HandleNamedRequest(const Bytes& message, std::uint32_t type)
{
    if (type == kUtilize) {
        const std::uint64_t length = message.size() >= 8 ? GetWord(message, 4) : 0;
        if (message.size() >= 8 && 8 + length == message.size())
            Acknowledge("Utilizing " + std::string(message.begin() + 8, message.end()));
        return;
    }
    // The flag byte of start/stop pushes the count one byte further back.
    const std::size_t countOffset = type == kStartStopTask ? 5 : 4;
    if (message.size() <= countOffset)
        return;
    const std::size_t length = message[countOffset];
    if (message.size() < countOffset + 1 + length)
        return;
    const std::string task(message.begin() + std::ptrdiff_t(countOffset + 1),
                           message.begin() + std::ptrdiff_t(countOffset + 1 + length));
    // Start/stop tolerates bytes after the name, while execute must fit exactly: task "ab" fills
    // offsets 5 and 6, the line number 7 to 10, so the size is 9 + 2 = 11.
    if (type == kStartStopTask)
        Acknowledge("Task " + task + (message[4] ? " started" : " stopped"));
    else if (message.size() == 9 + length)
        Acknowledge("Executed " + task + " line " +
                    std::to_string(std::int32_t(GetWord(message, 5 + length))));
}

void CShowServerStandin::Acknowledge(const std::string& text)
{
    if (!m_acks)
        return;
    // The count is a single byte, so longer text is cut to 255 to keep the count equal to the
    // bytes sent.
    const std::string line = text.substr(0, 255);
    Schedule(EncodeBinaryFrame(LogTextMessage(line, std::uint8_t(line.size()))));
}

void CShowServerStandin::Schedule(Bytes frame)
{
    // A reply without delay goes straight out only if none is pending; otherwise it joins the
    // queue, or it would overtake older replies.
    if (m_replyDelayMilliseconds <= 0 && m_scheduled.empty()) {
        QueueOutgoing(frame);
        return;
    }
    const Clock::time_point due =
        Clock::now() + std::chrono::milliseconds(m_replyDelayMilliseconds);
    m_scheduled.push_back({due, std::move(frame)});
}

// Without a connection the bytes are silently dropped, so callers that must report this test for
// it first, as SendNow does.
void CShowServerStandin::QueueOutgoing(const Bytes& bytes)
{
    if (m_data != INVALID_SOCKET)
        m_outgoing.insert(m_outgoing.end(), bytes.begin(), bytes.end());
}

// Skips the reply delay, so these bytes go ahead of replies still scheduled. OK means queued, not
// yet sent, and the number includes the framing. Once a close has been asked for it refuses, since
// the end of the stream may already be out.
std::string CShowServerStandin::SendNow(const Bytes& bytes)
{
    if (m_data == INVALID_SOCKET || m_closeState != CloseState::Open)
        return "ERR not connected";
    QueueOutgoing(bytes);
    return "OK " + Number(bytes.size());
}

// Checks the arguments and arms the wait, then returns an empty string so that ExecuteLine sends
// nothing; CheckWait answers later. On a bad argument no wait starts and the error is the answer.
std::string CShowServerStandin::StartWait(WaitKind kind, const Request& request, bool hasTarget)
{
    std::int64_t target = 0;
    std::int64_t milliseconds = 0;
    // With a target the words are command, count, time; without one the time comes directly after
    // the command.
    const std::string& time = request.words[hasTarget ? 2 : 1];
    if (hasTarget && !ParseNumber(request.words[1], 0, INT64_MAX, target))
        return "ERR bad count";
    if (!ParseNumber(time, 0, kLongestWaitMilliseconds, milliseconds))
        return "ERR bad time";
    m_wait = kind;
    m_waitTarget = target;
    m_waitDeadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    return std::string();
}

std::string CShowServerStandin::CommandPing(const Request&)
{
    return "OK";
}

std::string CShowServerStandin::CommandQuit(const Request&)
{
    // The OK still goes out, because ExecuteLine sends the reply before the loops test this flag.
    m_quit = true;
    return "OK";
}

std::string CShowServerStandin::CommandLogin(const Request& request)
{
    const std::string& answer = request.words[1];
    if (answer == "accept")
        m_loginAnswer = LoginAnswer::Accept;
    else if (answer == "refuse")
        m_loginAnswer = LoginAnswer::Refuse;
    else if (answer == "never")
        m_loginAnswer = LoginAnswer::Never;
    else
        return "ERR login accept|refuse|never";
    return "OK";
}

std::string CShowServerStandin::CommandReplyDelay(const Request& request)
{
    std::int64_t milliseconds = 0;
    if (!ParseNumber(request.words[1], 0, kLongestWaitMilliseconds, milliseconds))
        return "ERR bad time";
    // Applies to replies scheduled from now on; those already waiting keep their due time.
    m_replyDelayMilliseconds = int(milliseconds);
    return "OK";
}

std::string CShowServerStandin::CommandAcks(const Request& request)
{
    // Any word but "on" switches acknowledgements off. Login replies do not pass through
    // Acknowledge and are not affected.
    m_acks = request.words[1] == "on";
    return "OK";
}

std::string CShowServerStandin::CommandReceiveBuffer(const Request& request)
{
    std::int64_t bytes = 0;
    if (!ParseNumber(request.words[1], 0, 64 * 1024 * 1024, bytes))
        return "ERR bad size";
    m_receiveBuffer = int(bytes);
    // Set on the listener because TCP agrees on window scaling during the handshake, before accept
    // returns. A connection that is already open keeps its buffer.
    if (m_receiveBuffer > 0)
        setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF,
                   reinterpret_cast<const char*>(&m_receiveBuffer), sizeof m_receiveBuffer);
    return "OK";
}

std::string CShowServerStandin::CommandSendLog(const Request& request)
{
    // Longer text is refused here rather than cut, because the count byte could not hold its
    // length.
    if (request.rest.size() > 255)
        return "ERR text longer than 255 bytes";
    return SendNow(
        EncodeBinaryFrame(LogTextMessage(request.rest, std::uint8_t(request.rest.size()))));
}

std::string CShowServerStandin::CommandSendLogCount(const Request& request)
{
    std::int64_t count = 0;
    if (!ParseNumber(request.words[1], 0, 255, count))
        return "ERR bad count";
    // The rest begins with the count, so the text starts after the next space: "send-log-count 9
    // abc" sends count 9 with the three bytes abc.
    const std::size_t textStart = request.rest.find(' ');
    const std::string text =
        textStart == std::string::npos ? "" : request.rest.substr(textStart + 1);
    return SendNow(EncodeBinaryFrame(LogTextMessage(text, std::uint8_t(count))));
}

std::string CShowServerStandin::CommandSendTaskState(const Request& request)
{
    std::int64_t id = 0;
    std::int64_t state = 0;
    // The range takes a byte in signed or unsigned form: -1 and 255 both send FF.
    if (!ParseNumber(request.words[1], -128, 255, id) ||
        !ParseNumber(request.words[2], -128, 255, state))
        return "ERR bad id or state";
    Bytes message = Message(kTaskState);
    // Each value fills the low byte of a four-byte field, id at offset 4 and state at 8, for 12
    // bytes in all.
    message.insert(message.end(), {std::uint8_t(id), 0, 0, 0, std::uint8_t(state), 0, 0, 0});
    return SendNow(EncodeBinaryFrame(message));
}

std::string CShowServerStandin::CommandSendStatus(const Request&)
{
    Bytes message = Message(kStatus);
    message.resize(kStatusLength);
    // The pattern index is the offset in the whole message, so the first byte after the type word
    // uses index 4.
    for (std::size_t i = 4; i < kStatusLength; ++i)
        message[i] = PatternByte(kStatus, i);
    return SendNow(EncodeBinaryFrame(message));
}

std::string CShowServerStandin::CommandSendLoginReply(const Request& request)
{
    std::int64_t result = 0;
    // Unlike the automatic answer, which sends 0 or 1, this can send any byte value, and without a
    // login before it.
    if (!ParseNumber(request.words[1], 0, 255, result))
        return "ERR bad result";
    Bytes message = Message(kLoginReply);
    message.push_back(std::uint8_t(result));
    return SendNow(EncodeBinaryFrame(message));
}

std::string CShowServerStandin::CommandSendBinary(const Request& request)
{
    Bytes payload;
    if (!ParseHex(request.rest, payload))
        return "ERR bad hex";
    return SendNow(EncodeBinaryFrame(payload));
}

std::string CShowServerStandin::CommandSendText(const Request& request)
{
    return SendNow(EncodeTextFrame(request.rest));
}

// Sends the bytes without a frame around them, so a test can cut a frame in two over several
// commands or send a damaged header.
std::string CShowServerStandin::CommandSendRaw(const Request& request)
{
    Bytes bytes;
    if (!ParseHex(request.rest, bytes))
        return "ERR bad hex";
    return SendNow(bytes);
}

std::string CShowServerStandin::CommandSendBig(const Request& request)
{
    std::int64_t length = 0;
    std::int64_t seed = 0;
    if (!ParseNumber(request.words[1], 0, kLongestGenerated, length) ||
        !ParseNumber(request.words[2], 0, UINT32_MAX, seed))
        return "ERR bad length or seed";
    return SendNow(EncodeBinaryFrame(PatternBytes(std::uint32_t(seed), std::size_t(length))));
}

// Frame k carries k as a 32-bit word, then pattern seed + k.
std::string CShowServerStandin::CommandSendBurst(const Request& request)
{
    std::int64_t count = 0;
    std::int64_t size = 0;
    std::int64_t seed = 0;
    // Size is at least 4 to hold the frame number. The product is tested last, when both factors
    // are known to be in range, so it cannot overflow 64 bits; it bounds the payloads without
    // their framing.
    if (!ParseNumber(request.words[1], 1, 100000, count) ||
        !ParseNumber(request.words[2], 4, kLongestGenerated, size) ||
        !ParseNumber(request.words[3], 0, UINT32_MAX, seed) || count * size > kLongestGenerated)
        return "ERR bad count, size or seed";
    Bytes stream;
    for (std::int64_t k = 0; k < count; ++k) {
        Bytes payload = Message(std::uint32_t(k));
        // The cast wraps the sum at 32 bits, so a seed near the maximum goes on from 0.
        const Bytes pattern = PatternBytes(std::uint32_t(seed + k), std::size_t(size - 4));
        payload.insert(payload.end(), pattern.begin(), pattern.end());
        const Bytes frame = EncodeBinaryFrame(payload);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // All frames are queued as one block, so the receiver may find several frames, or parts of
    // them, in one read.
    return SendNow(stream);
}

// COUNT log lines in one write: line k reads "PREFIX k" with k counted from 1
// in six digits, so a reader can tell that every line came, in order.
std::string CShowServerStandin::CommandSendLogBurst(const Request& request)
{
    std::int64_t count = 0;
    if (!ParseNumber(request.words[1], 1, 1000000, count))
        return "ERR bad count";
    const std::string prefix = request.words.size() > 2 ? request.words[2] : "Burst";
    // 200 bytes, a space and at most seven digits make 208, which still fits the one-byte count.
    if (prefix.size() > 200)
        return "ERR prefix longer than 200 bytes";
    Bytes stream;
    char number[16] = {};
    for (std::int64_t k = 1; k <= count; ++k) {
        // Six digits are the minimum width: 1 gives " 000001", and 1000000 takes seven.
        std::snprintf(number, sizeof number, " %06lld", static_cast<long long>(k));
        const std::string text = prefix + number;
        const Bytes frame = EncodeBinaryFrame(LogTextMessage(text, std::uint8_t(text.size())));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return SendNow(stream);
}

// Bytes that hold no frame start, so that a reader must skip them all.
std::string CShowServerStandin::CommandSendGarbage(const Request& request)
{
    std::int64_t length = 0;
    std::int64_t seed = 0;
    if (!ParseNumber(request.words[1], 0, kLongestGenerated, length) ||
        !ParseNumber(request.words[2], 0, UINT32_MAX, seed))
        return "ERR bad length or seed";
    Bytes bytes = PatternBytes(std::uint32_t(seed), std::size_t(length));
    // Start bytes are replaced rather than removed, so the length stays as requested.
    for (std::uint8_t& byte : bytes)
        if (byte == kBinaryStartByte || byte == kTextStartByte)
            byte = 0x20;
    return SendNow(bytes);
}

std::string CShowServerStandin::CommandStopReading(const Request&)
{
    // Unread data fills the socket buffers until TCP holds the peer back. Sending goes on, but a
    // close by the peer is not noticed until reading resumes.
    m_reading = false;
    return "OK";
}

std::string CShowServerStandin::CommandResumeReading(const Request&)
{
    m_reading = true;
    return "OK";
}

std::string CShowServerStandin::CommandClose(const Request&)
{
    if (m_data == INVALID_SOCKET)
        return "ERR not connected";
    // Only marks the connection; AdvanceClose does the work once the queue is sent. A second close
    // is answered OK and does not restart one in progress.
    if (m_closeState == CloseState::Open)
        m_closeState = CloseState::WhenDrained;
    return "OK";
}

std::string CShowServerStandin::CommandAbort(const Request&)
{
    if (m_data == INVALID_SOCKET)
        return "ERR not connected";
    CloseData(true);
    return "OK";
}

// The bytes are counted from the start of the connection, not from this command, and tested only
// when data arrives: after 1000 received bytes, "close-after 500" closes at the next read. It may
// also be armed before a peer connects.
std::string CShowServerStandin::CommandCloseAfter(const Request& request)
{
    std::int64_t bytes = 0;
    if (!ParseNumber(request.words[1], 0, INT64_MAX, bytes))
        return "ERR bad count";
    m_closeAfterBytes = bytes;
    // A reset is the default. "graceful" means a plain close at once, without the draining that
    // the close command does.
    m_closeAfterAbortive = request.words.size() < 3 || request.words[2] != "graceful";
    return "OK";
}

std::string CShowServerStandin::CommandWaitConnected(const Request& request)
{
    return StartWait(WaitKind::Connected, request, false);
}

std::string CShowServerStandin::CommandWaitDisconnected(const Request& request)
{
    return StartWait(WaitKind::Disconnected, request, false);
}

std::string CShowServerStandin::CommandWaitFrames(const Request& request)
{
    return StartWait(WaitKind::Frames, request, true);
}

std::string CShowServerStandin::CommandWaitBytes(const Request& request)
{
    return StartWait(WaitKind::Bytes, request, true);
}

std::string CShowServerStandin::CommandFrames(const Request&)
{
    // The order is recorded frames, malformed frames, stray bytes, bytes received and connections
    // accepted.
    return "OK " + Number(m_frames.size()) + " " + Number(m_parser.MalformedCount()) + " " +
           Number(m_parser.StrayByteCount()) + " " + Number(m_bytesReceived) + " " +
           Number(std::uint64_t(m_connections));
}

std::string CShowServerStandin::CommandFrame(const Request& request)
{
    std::int64_t index = 0;
    // Indexes start at 0 and follow the order of arrival since the last reset.
    if (!ParseNumber(request.words[1], 0, INT64_MAX, index) ||
        std::size_t(index) >= m_frames.size())
        return "ERR no such frame";
    const FrameRecord& record = m_frames[std::size_t(index)];
    return std::string("OK ") + (record.kind == FrameKind::Binary ? "binary " : "text ") +
           Number(record.length) + " " + HashText(record.hash) + " " +
           Hex(record.head.data(), record.head.size());
}

std::string CShowServerStandin::CommandLastLogin(const Request&)
{
    return "OK " + m_lastLogin;
}

std::string CShowServerStandin::CommandLastUpload(const Request&)
{
    return "OK " + m_lastUpload;
}

// The 64-bit FNV-1a hash of the last accepted upload's image, so a test can
// check the image byte for byte against the file it was compiled into.
std::string CShowServerStandin::CommandLastUploadHash(const Request&)
{
    return "OK " + m_lastUploadHash;
}

// Clears only what was observed. The connection, the settings, an armed close-after and the
// connection count stay, so later wait-frames and wait-bytes targets count from zero while
// wait-connected values run on.
std::string CShowServerStandin::CommandReset(const Request&)
{
    m_frames.clear();
    m_parser.ClearCounts();
    m_bytesReceived = 0;
    m_lastLogin = m_lastUpload = m_lastUploadHash = "none";
    return "OK";
}

} // namespace standin
