// Dyrnet: the editor's TCP message transport. One object holds either one
// outgoing client connection or a listening socket with up to four accepted
// connections. Outgoing messages are framed (DyrnetFrameWriter.h) and queued
// in a send ring per connection; received bytes collect in a receive ring per
// connection, where complete frames are found (DyrnetFrameReader.h) and handed
// to a consumer thread one at a time through Receive. Each connection slot
// has an auto-reset event that is signalled whenever something is ready.
//
// The object is itself a hidden window: Windows Sockets posts the socket
// notifications to it, so they run on the thread that created the object. Send may be called from
// any thread and Receive from the consumer thread; one lock covers each object's rings, flags and
// sockets.
#pragma once

// Windows Sockets must come before the rest of the Windows headers.
#include <winsock2.h>

#include <windows.h>

#include "framework/core/String.h"
#include "framework/threads/CriticalSection.h"
#include "framework/threads/Event.h"
#include "framework/windows/Wnd.h"
#include "serverlink/DyrnetFrameReader.h"
#include "serverlink/DyrnetRing.h"

// Init modes.
constexpr int DYRNET_CLIENT = -2; // one outgoing connection, connection id -1
constexpr int DYRNET_SERVER = -1; // listening socket, accepted connections 0 to 3
// Framing argument of Send, and code of a frame handed out by Receive.
constexpr int DYRNET_BINARY = -2;
constexpr int DYRNET_TEXT = -1;
// Connection events handed out by Receive.
constexpr int DYRNET_EVENT_NONE = -3;
constexpr int DYRNET_EVENT_CLOSED = -4;
// The client connect failed or timed out; the reason is the last error text.
constexpr int DYRNET_EVENT_CONNECT_FAILED = -5;
constexpr int DYRNET_EVENT_CONNECTED = -6;
// Connection id of Send meaning every accepted connection in use.
constexpr int DYRNET_ALL_CONNECTIONS = -3;
// The window message that carries the socket notifications.
constexpr UINT WM_DYRNET_SOCKET = WM_USER + 201;

class Dyrnet : public CWnd
{
public:
    static constexpr int kSlotCount = 5;
    static constexpr int kAcceptedCount = 4;
    static constexpr int kRingCount = 2 * kSlotCount;
    static constexpr int kRingSize = 5120000;
    static constexpr int kFrameBufferSize = 5120000;
    static constexpr int kSendSide = 0;
    static constexpr int kReceiveSide = 1;
    // Each socket call costs dearly under Wine (about 80 us), so bytes move in
    // large pieces; the bytes on the wire are the same whatever the piece size.
    static constexpr int kSmallestChunk = 256 * 1024;
    static constexpr int kLargestChunk = 1024 * 1024;
    static constexpr int kReceiveChunk = 256 * 1024;
    static constexpr int kMostReadsPerNotification = 100;
    static constexpr int kListenBacklog = 4;
    // A server that does not answer the handshake in this time is given up.
    static constexpr UINT kConnectTimeout = 5000;

    Dyrnet();
    ~Dyrnet() override;

    // Opens the object in DYRNET_CLIENT or DYRNET_SERVER mode; an open object
    // is closed first. False with the reason in GetLastErrorText. A client's
    // connect never blocks: Init returns while the handshake runs, and its
    // end comes as DYRNET_EVENT_CONNECTED or, after a refusal or
    // kConnectTimeout, DYRNET_EVENT_CONNECT_FAILED. Call it on the window's
    // thread, whose timer bounds the handshake.
    BOOL Init(int mode, int port, LPCTSTR address);
    // Closes the sockets; posts no event. Always true.
    BOOL Close();

    // Frames the payload (DYRNET_BINARY or DYRNET_TEXT), queues the frame for
    // the connection (or every accepted one, DYRNET_ALL_CONNECTIONS) and sends
    // as much as the socket takes now; the rest follows on FD_WRITE.
    BOOL Send(int connectionId, const void* payload, int length, int framing);
    // Hands out one item of the connection: the connected event, else the
    // next frame (code DYRNET_BINARY or DYRNET_TEXT, length its payload
    // length), else the closed event, which comes only after every frame that
    // arrived before the close. 'length' holds the capacity of 'destination'
    // on entry; a frame longer than that is dropped whole.
    BOOL Receive(int& connectionId, BYTE* destination, int& length, int& code);

    // The event of the connection's slot, for a consumer thread to wait on;
    // nullptr for an id without a slot.
    HANDLE GetEvent(int connectionId) const;
    void SetPeerAddress(int connectionId, LPCTSTR text);
    CString GetPeerAddress(int connectionId);
    CString GetLastErrorText();

    BOOL IsReady() const { return m_ready; }
    BOOL IsOpened();
    BOOL IsConnected();
    // The client's handshake is under way.
    BOOL IsConnectPending();
    int GetMode();

    // The rings, named by connection id and side (kSendSide, kReceiveSide).
    BOOL PutFifo(int connectionId, int side, BYTE byte);
    BOOL PeekFifo(int connectionId, int side, BYTE* destination, int count);
    int GetFifo(int connectionId, int side, int count);
    int GetFifoCount(int connectionId, int side);

    // Writes the frame of the payload into the frame buffer; its length or -1.
    int FramePacket(const BYTE* payload, int length, int framing);

    BOOL AllocBuffers();
    void FreeBuffers();

    // Handler of WM_DYRNET_SOCKET: wParam the socket, lParam the event and error.
    LRESULT OnAcceptSocket(WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()

    using BufferAllocator = BYTE* (*)(std::size_t size);

    // Lets a test stand in for the allocation of the rings and frame buffer.
    explicit Dyrnet(BufferAllocator allocate);

    void OnSocketRead(SOCKET socket);
    void OnSocketWrite(SOCKET socket);
    void OnSocketAccept(SOCKET socket, LPARAM notification);
    void OnSocketClose(SOCKET socket);
    void OnSocketConnect(SOCKET socket, LPARAM notification);
    void OnTimer(UINT_PTR timer);
    BOOL SendQueuedData(int slot);

    void SetLastErrorText(const CString& text);

    CCriticalSection m_lock;

private:
    struct RetiredSocket
    {
        SOCKET socket;
        UINT sequence;
    };
    static constexpr int kMostRetired = 64;
    static constexpr UINT_PTR kConnectTimer = 1;

    void Construct(BufferAllocator allocate);
    BOOL InitClient(int port, LPCTSTR address);
    BOOL InitServer(int port, LPCTSTR address);
    BOOL CheckPort(int port);
    BOOL CheckAddress(LPCTSTR address, in_addr& parsed);
    void ResetSlots();
    void CloseSockets();
    BOOL FailClosingListener(LPCTSTR format);
    // Stores the formatted failure text; FALSE, for the caller to return.
    template <typename... Args> BOOL Fail(LPCTSTR format, const Args&... args)
    {
        m_lastError.Format(format, args...);
        return FALSE;
    }

    // The slot of a connection id (id + 1), or -1 for an id without one.
    static int SlotOf(int connectionId);
    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
    CDyrnetRing* Ring(int connectionId, int side);
    CDyrnetRing& SendRing(int slot) { return m_rings[2 * slot + kSendSide]; }
    CDyrnetRing& ReceiveRing(int slot) { return m_rings[2 * slot + kReceiveSide]; }
    SOCKET& SocketOf(int slot);
    int SlotOfSocket(SOCKET socket);
    BOOL CollectTargets(int connectionId, int targets[], int& count);

    void EstablishClient();
    void FailConnect(int error);
    void EstablishAccepted(int slot);
    void ReadIntoRing(int slot);
    void AfterPeerClosed(int slot);
    void Announce(int slot, int event);
    void SignalIfReady(int slot);
    void ResumeReading(int slot);
    BOOL TakeFrame(int slot, BYTE* destination, int& length, int& code);
    BOOL HandOutEvent(int slot, int& length, int& code);
    int ChunkFromSendBuffer(SOCKET socket, LPCTSTR failureText);

    void CloseSocket(SOCKET& socket);
    void Retire(SOCKET socket);
    void ReleaseRetired(UINT sequence);
    bool IsRetired(SOCKET socket) const;

    BOOL m_opened = FALSE;
    BOOL m_ready = FALSE;
    BOOL m_connectPending = FALSE;
    BOOL m_connected = FALSE;
    int m_pendingEvent[kSlotCount];
    int m_mode = 0;
    int m_port = 0;
    int m_chunk[kSlotCount];
    CString m_peerAddress[kSlotCount];
    CString m_lastError;
    SOCKET m_clientSocket = INVALID_SOCKET;
    SOCKET m_listenSocket = INVALID_SOCKET;
    SOCKET m_acceptedSocket[kAcceptedCount];
    BOOL m_inUse[kAcceptedCount];
    CEvent m_event[kSlotCount];
    CDyrnetRing m_rings[kRingCount];
    CDyrnetFrameReader m_reader[kSlotCount];
    BYTE* m_frameBuffer = nullptr;
    BufferAllocator m_allocate = nullptr;

    // Reading stops while a slot's receive ring is full of complete frames,
    // and resumes when the consumer takes one.
    BOOL m_readPaused[kSlotCount];
    // FD_CLOSE came while unread bytes were still waiting in the socket.
    BOOL m_closePending[kSlotCount];

    // Sockets closed while notifications for them may still be queued; see
    // Retire in Dyrnet.cpp.
    RetiredSocket m_retired[kMostRetired];
    int m_retiredCount = 0;
    UINT m_retireSequence = 0;
};
