// Test-side handle on the stand-in show server: starts hvx_standin.exe on a
// free port of 127.0.0.1 and scripts it over the control connection. Every
// wait keeps this thread's window messages flowing, so a transport whose
// hidden window lives on the test thread goes on working meanwhile.
#pragma once

// Windows Sockets must come before the rest of the Windows headers.
#include <winsock2.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace standin {

// Dispatches this thread's messages until 'done' is true or the time is up;
// true when 'done' became true. A signalled 'wakeUp' handle ends a wait early.
bool PumpMessagesUntil(const std::function<bool()>& done, int timeoutMilliseconds,
                       HANDLE wakeUp = nullptr);
void PumpMessagesFor(int milliseconds);

class CStandinControl
{
public:
    CStandinControl();
    ~CStandinControl();
    CStandinControl(const CStandinControl&) = delete;
    CStandinControl& operator=(const CStandinControl&) = delete;

    // Starts the server and waits for it to report its port; false with Error().
    bool Start(int lifetimeSeconds = 300);
    // Asks the server to quit and waits for the process to end.
    void Stop();

    unsigned short DataPort() const { return m_dataPort; }
    const std::string& Error() const { return m_error; }

    // Sends one command line; the reply line ("OK ...", "ERR ...", "TIMEOUT ...").
    std::string Command(const std::string& line);
    bool Ok(const std::string& line);

    struct FrameInfo
    {
        bool valid = false;
        std::string kind; // "binary" or "text"
        std::size_t length = 0;
        std::uint64_t hash = 0;
        std::string head; // the first 64 payload bytes as lowercase hex
    };
    FrameInfo Frame(std::size_t index);

    struct Counts
    {
        bool valid = false;
        std::size_t frames = 0;
        std::size_t malformed = 0;
        std::size_t strayBytes = 0;
        std::uint64_t bytes = 0;
        int connections = 0;
    };
    Counts FrameCounts();

private:
    bool Launch(unsigned short controlPort, int lifetimeSeconds);
    bool AcceptControl(SOCKET listener);
    bool SendLine(const std::string& line);
    bool ReadLine(std::string& line, int timeoutMilliseconds);
    void CloseControl();

    bool m_winsock = false;
    SOCKET m_control = INVALID_SOCKET;
    WSAEVENT m_readable = WSA_INVALID_EVENT;
    PROCESS_INFORMATION m_process = {};
    unsigned short m_dataPort = 0;
    std::string m_input;
    std::string m_error;
};

} // namespace standin
