/*
 * Holds a loopback port whose queue of waiting connections is kept full, so that a further attempt
 * to connect gets no answer. The constructor listens with the smallest backlog, never accepts, and
 * fills the queue with a connection of its own. Only when that connection is complete is m_ready
 * set from the result.
 */
#include "tests/support/standin/UnansweredListener.h"

namespace standin {

namespace {

// A backlog of 0 still queues one connection; the next waits unanswered.
constexpr int kSmallestBacklog = 0;
constexpr long kFillerWaitSeconds = 5;

} // namespace

CUnansweredListener::CUnansweredListener()
{
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    // An early return leaves the sockets opened so far in their members, and the destructor closes
    // them.
    if (m_listener == INVALID_SOCKET ||
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        listen(m_listener, kSmallestBacklog) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_filler = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_filler == INVALID_SOCKET ||
        connect(m_filler, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return;
    // The filler's handshake is complete once it is writable.
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(m_filler, &writable);
    timeval wait = {kFillerWaitSeconds, 0};
    // One socket is in the set, so 1 means connected; 0 is a timeout.
    m_ready = select(0, nullptr, &writable, nullptr, &wait) == 1;
}

CUnansweredListener::~CUnansweredListener()
{
    if (m_filler != INVALID_SOCKET)
        closesocket(m_filler);
    if (m_listener != INVALID_SOCKET)
        closesocket(m_listener);
}

} // namespace standin
