// HVXConnection: the show-server connection of one document, a Dyrnet client
// connection that also sends the login and turns a binary frame beginning
// with the login reply's type word into an event of its own. Being a window
// of the UI thread, it also carries the session's view updates there.
#pragma once

#include "serverlink/Dyrnet.h"
#include "serverlink/HVXMessages.h"

#include <functional>

// The code ReceiveMessage gives a login reply, its type word removed.
constexpr int HVX_LOGIN_REPLY_CODE = HVX_LOGIN_REPLY;
// Posted to the connection's window to run the UI-thread callback.
constexpr UINT WM_HVX_UI_CALLBACK = WM_USER + 202;
// The connection id of the client connection.
constexpr int kHVXClientConnection = -1;

class HVXConnection : public Dyrnet
{
public:
    HVXConnection();
    ~HVXConnection() override;

    // Set by the document right after it creates the connection: ReceiveMessage
    // then hands out login replies as HVX_LOGIN_REPLY_CODE.
    BYTE loginReplyUnwrap = 0;

    BOOL Connect(int port, LPCTSTR address);
    // Sends one message as a binary frame; failure lines call it "SendServer()".
    BOOL SendServer(const void* message, int length);
    BOOL SendServer(const HVXBytes& message);
    // False, with nothing sent and the last error unchanged, when user and
    // password together are too long for the message.
    BOOL SendLogin(int kind, const CString& user, const CString& password);
    // One item of the client connection; length holds the buffer's capacity on
    // entry. Frames shorter than a type word, and login replies without a
    // result byte, are dropped (false).
    BOOL ReceiveMessage(BYTE* buffer, int& length, int& code);

    // The callback that a posted WM_HVX_UI_CALLBACK runs on the UI thread.
    void SetUiCallback(std::function<void()> callback) { m_uiCallback = std::move(callback); }
    void PostUiCallback();

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnUiCallback(WPARAM wParam, LPARAM lParam);

private:
    std::function<void()> m_uiCallback;
};
