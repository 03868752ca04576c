/*
 * Narrows the transport to one client connection that sends binary messages and sorts what
 * arrives. ReceiveMessage takes an item from Receive and rewrites login replies in the caller's
 * buffer; view updates go the other way, posted to the window and run from its message loop.
 */
#include "serverlink/HVXConnection.h"

#include <cstring>

namespace {

constexpr int kTypeWordSize = 4;
constexpr int kSmallestLoginReply = 5;

} // namespace

BEGIN_MESSAGE_MAP(HVXConnection, Dyrnet)
ON_MESSAGE(WM_HVX_UI_CALLBACK, OnUiCallback)
END_MESSAGE_MAP()

HVXConnection::HVXConnection() = default;

// Dyrnet's destructor closes the sockets and frees the buffers and window.
HVXConnection::~HVXConnection() = default;

BOOL HVXConnection::Connect(int port, LPCTSTR address)
{
    return Init(DYRNET_CLIENT, port, address);
}

BOOL HVXConnection::SendServer(const void* message, int length)
{
    return Send(kHVXClientConnection, message, length, DYRNET_BINARY);
}

BOOL HVXConnection::SendServer(const HVXBytes& message)
{
    return SendServer(message.data(), static_cast<int>(message.size()));
}

BOOL HVXConnection::SendLogin(int kind, const CString& user, const CString& password)
{
    HVXBytes message;
    const std::string_view userText(user, static_cast<std::size_t>(user.GetLength()));
    const std::string_view passwordText(password, static_cast<std::size_t>(password.GetLength()));
    if (!BuildLoginMessage(kind, userText, passwordText, message))
        return FALSE;
    return SendServer(message);
}

BOOL HVXConnection::ReceiveMessage(BYTE* buffer, int& length, int& code)
{
    int connection = kHVXClientConnection;
    if (!Receive(connection, buffer, length, code))
        return FALSE;
    // Text frames and connection events pass through unchanged, since only binary frames carry a
    // type word.
    if (code != DYRNET_BINARY)
        return TRUE;
    // Receive has already taken the frame from the ring, so returning FALSE loses it.
    if (length < kTypeWordSize)
        return FALSE;
    if (!loginReplyUnwrap || HVXReadWord(buffer) != static_cast<std::uint32_t>(HVX_LOGIN_REPLY))
        return TRUE;
    if (length < kSmallestLoginReply)
        return FALSE;
    length -= kTypeWordSize;
    // Source and destination overlap, hence memmove. A 5-byte reply leaves 1 byte, the result, at
    // the buffer's start.
    std::memmove(buffer, buffer + kTypeWordSize, static_cast<std::size_t>(length));
    code = HVX_LOGIN_REPLY_CODE;
    return TRUE;
}

void HVXConnection::PostUiCallback()
{
    // Without a window nothing is posted and the update is lost.
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_HVX_UI_CALLBACK);
}

LRESULT HVXConnection::OnUiCallback(WPARAM, LPARAM)
{
    if (m_uiCallback)
        m_uiCallback();
    return 0;
}
