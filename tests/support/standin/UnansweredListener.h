// A port of 127.0.0.1 where a connect waits for ever: a listener that never
// accepts, its queue already taken by one connection of its own, so the
// system leaves further handshakes unanswered (as a switched-off show server
// or a wrong address does).
#pragma once

// Windows Sockets must come before the rest of the Windows headers.
#include <winsock2.h>

namespace standin {

class CUnansweredListener
{
public:
    CUnansweredListener();
    ~CUnansweredListener();
    CUnansweredListener(const CUnansweredListener&) = delete;
    CUnansweredListener& operator=(const CUnansweredListener&) = delete;

    // False when the queue could not be filled; the port is then of no use.
    bool Ready() const { return m_ready; }
    unsigned short Port() const { return m_port; }

private:
    SOCKET m_listener = INVALID_SOCKET;
    SOCKET m_filler = INVALID_SOCKET;
    unsigned short m_port = 0;
    bool m_ready = false;
};

} // namespace standin
