// A stand-in HVX show server for tests: it speaks the wire framing and the
// session messages of the show server on 127.0.0.1, and a test scripts it over
// a control connection (commands in docs/serverlink.md). It ends by itself when
// the control connection closes, when it has been idle too long, or when its
// lifetime runs out.
#pragma once

#include <winsock2.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tests/support/standin/StandinFrameParser.h"

namespace standin {

// The defaults suit a scripted run. With --serve, main raises both times to 3600 seconds before it
// reads --lifetime and --idle, so an option on the command line still wins.
struct StandinLimits
{
    int lifetimeSeconds = 300;
    // The test side passes --lifetime but not --idle, so a run started by CStandinControl keeps
    // this value.
    int idleSeconds = 60;
    // Non-zero: serve on this port of 127.0.0.1 without a control
    // connection (a person trying the editor), reporting on standard output.
    unsigned short servePort = 0;
};

// Winsock must be started before Run is called and must stay up until this object is gone, which
// is why main holds it in an inner block ahead of WSACleanup. Copying is deleted because the
// members include raw socket handles, and a copy would leave two objects holding the same sockets.
class CShowServerStandin
{
public:
    // With --serve alone, controlPort is 0 and limits.servePort is not. main refuses to go on when
    // both are 0.
    CShowServerStandin(unsigned short controlPort, const StandinLimits& limits);
    ~CShowServerStandin();
    CShowServerStandin(const CShowServerStandin&) = delete;
    CShowServerStandin& operator=(const CShowServerStandin&) = delete;

    // Serves until the control connection ends; the process exit code.
    int Run();

    // For the line "frame 3", words holds "frame" and "3", and rest holds "3". The rest field
    // keeps the spacing inside an argument, which the split into words loses.
    struct Request
    {
        std::vector<std::string> words; // words[0] is the command
        std::string rest;               // the line after the command and one blank
    };

private:
    using Clock = std::chrono::steady_clock;
    using Handler = std::string (CShowServerStandin::*)(const Request&);

    // Ties a command name to a member function pointer, so that one constant table can serve
    // without an object at hand.
    struct CommandEntry
    {
        const char* name;
        std::size_t minimumWords;
        Handler handler;
    };
    // Describes a frame by the same four values that the test side reads from a "frame" reply, so
    // the whole payload need not be kept.
    struct FrameRecord
    {
        FrameKind kind;
        std::size_t length;
        std::uint64_t hash;
        Bytes head;
    };
    // The due time is on the steady clock, so a change of the system time cannot bring it forward
    // or put it off.
    struct Scheduled
    {
        Clock::time_point due;
        Bytes bytes;
    };
    // Three values and not a bool, so that leaving a login unanswered stays distinct from refusing
    // it.
    enum class LoginAnswer
    {
        Accept,
        Refuse,
        Never
    };
    enum class WaitKind
    {
        None,
        Connected,
        Disconnected,
        Frames,
        Bytes
    };
    enum class CloseState
    {
        Open,
        WhenDrained,
        Draining
    };

    // A new command needs a method with the Handler signature and a row in this table.
    static const CommandEntry s_commands[];

    bool Open();
    bool OpenControl();
    bool OpenListener();
    bool ExpiredLimits() const;
    void RunControlLines();
    void ExecuteLine(const std::string& line);
    void Reply(const std::string& text);
    void CheckWait();
    void ReleaseScheduled();
    void AdvanceClose();
    void WaitForSockets();
    int TimeoutMilliseconds() const;
    void ReadControl();
    void AcceptData();
    void ReadData();
    void WriteData();
    void CloseData(bool abortive);
    void ConsumeFrames(std::vector<ReceivedFrame>& frames);
    void HandleFrame(const ReceivedFrame& frame);
    void HandleMessage(const Bytes& message);
    void HandleLogin(const Bytes& message);
    void HandleUpload(const Bytes& message);
    void HandleNamedRequest(const Bytes& message, std::uint32_t type);
    void Acknowledge(const std::string& text);
    void Schedule(Bytes frame);
    void QueueOutgoing(const Bytes& bytes);

    // The command methods share one signature so that they fit CommandEntry. The test side reads
    // exactly one line for each command it sends, so a returned text with a line feed inside would
    // leave a piece to be taken for the next reply.
    std::string CommandPing(const Request&);
    std::string CommandQuit(const Request&);
    std::string CommandLogin(const Request&);
    std::string CommandReplyDelay(const Request&);
    std::string CommandAcks(const Request&);
    std::string CommandReceiveBuffer(const Request&);
    std::string CommandSendLog(const Request&);
    std::string CommandSendLogCount(const Request&);
    std::string CommandSendTaskState(const Request&);
    std::string CommandSendStatus(const Request&);
    std::string CommandSendLoginReply(const Request&);
    std::string CommandSendBinary(const Request&);
    std::string CommandSendText(const Request&);
    std::string CommandSendRaw(const Request&);
    std::string CommandSendBig(const Request&);
    std::string CommandSendBurst(const Request&);
    std::string CommandSendLogBurst(const Request&);
    std::string CommandSendGarbage(const Request&);
    std::string CommandStopReading(const Request&);
    std::string CommandResumeReading(const Request&);
    std::string CommandClose(const Request&);
    std::string CommandAbort(const Request&);
    std::string CommandCloseAfter(const Request&);
    std::string CommandWaitConnected(const Request&);
    std::string CommandWaitDisconnected(const Request&);
    std::string CommandWaitFrames(const Request&);
    std::string CommandWaitBytes(const Request&);
    std::string CommandFrames(const Request&);
    std::string CommandFrame(const Request&);
    std::string CommandLastLogin(const Request&);
    std::string CommandLastUpload(const Request&);
    std::string CommandLastUploadHash(const Request&);
    std::string CommandReset(const Request&);

    std::string SendNow(const Bytes& bytes);
    std::string StartWait(WaitKind kind, const Request& request, bool hasTarget);
    std::int64_t WaitValue() const;

    unsigned short m_controlPort;
    StandinLimits m_limits;
    Clock::time_point m_started;
    Clock::time_point m_lastActivity;
    // INVALID_SOCKET marks a socket that is not open; 0 would not do, as Winsock does not use it
    // to report failure.
    SOCKET m_control = INVALID_SOCKET;
    SOCKET m_listener = INVALID_SOCKET;
    SOCKET m_data = INVALID_SOCKET;
    bool m_quit = false;

    // TCP keeps no line boundaries, so a command may arrive in pieces and has to be gathered
    // before it can run.
    std::string m_controlInput;
    // The parser has no default constructor, so this class's constructor must give it a payload
    // limit. It also carries a half-read frame from one read to the next.
    CStandinFrameParser m_parser;
    std::vector<FrameRecord> m_frames;
    std::uint64_t m_bytesReceived = 0;
    std::uint64_t m_connectionBytes = 0;
    int m_connections = 0;

    Bytes m_outgoing;
    std::size_t m_outgoingSent = 0;
    std::deque<Scheduled> m_scheduled;

    LoginAnswer m_loginAnswer = LoginAnswer::Accept;
    int m_replyDelayMilliseconds = 0;
    bool m_acks = false;
    int m_receiveBuffer = 0;
    bool m_reading = true;
    // Signed, so that -1 can lie outside the byte counts and 0 remains a usable count.
    std::int64_t m_closeAfterBytes = -1;
    bool m_closeAfterAbortive = true;
    CloseState m_closeState = CloseState::Open;
    Clock::time_point m_drainDeadline;

    WaitKind m_wait = WaitKind::None;
    std::int64_t m_waitTarget = 0;
    Clock::time_point m_waitDeadline;

    // These start as a word and not as empty text, so there is something to report before the
    // first login or upload.
    std::string m_lastLogin = "none";
    std::string m_lastUpload = "none";
    std::string m_lastUploadHash = "none";
};

} // namespace standin
