#include "serverlink/Dyrnet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/threads/SingleLock.h"
#include "serverlink/DyrnetAddress.h"
#include "serverlink/DyrnetFrameWriter.h"

namespace {

// The texts of lastError, as the session appends them to its log lines.
constexpr char kTextNotReady[] = "Could not Connect: Failure to create class window or allocate "
                                 "buffer memory in Dyrnet constructor";
constexpr char kTextClientSocket[] =
    "Could not Connect: Failure to create Client Send socket in Init() Winsock: %d";
constexpr char kTextClientConnect[] =
    "Could not Connect: Failure to connect Client Send socket in Init() Winsock: %d";
constexpr char kTextClientSelect[] =
    "Could not Connect: Failure to WSAAsyncSelect Client socket in Init() Winsock: %d";
constexpr char kTextServerSocket[] =
    "Could not Connect: Failure to create Server Listen socket in Init() Winsock: %d";
constexpr char kTextServerBind[] =
    "Could not Connect: Failure to bind Server Listen socket in Init() Winsock: %d";
constexpr char kTextServerSelect[] =
    "Could not Connect: Failure to WSAAsyncSelect Server Listen socket in Init() Winsock: %d";
constexpr char kTextServerListen[] =
    "Could not Connect: Failure to Listen with Server Listen socket in Init() Winsock: %d";
constexpr char kTextBadMode[] = "Could not Connect: Programmer Failure to select DYRNET_SERVER or "
                                "DYRNET_CLIENT calling Init()";
constexpr char kTextBadPort[] =
    "Could not Connect: Invalid port %d in Init() - the port must be 1 to 65535";
constexpr char kTextBadAddress[] = "Could not Connect: Invalid IP address \"%s\" in Init() - the "
                                   "address must be four numbers 0 to 255 separated by dots";
constexpr char kTextMessageSize[] = "Dyrnet: recv() returned Winsock:WSAEMSGSIZE";
constexpr char kTextReceiveFailed[] =
    "Error: Dyrnet: recv() returned Winsock:%d.  Disconnecting...";
constexpr char kTextPeerName[] = "Could not Connect: Failure to getsockname of Client socket in "
                                 "OnAcceptSocket() FD_WRITE Winsock: %d";
constexpr char kTextClientSendBuffer[] =
    "Could not Connect: Failure to getsockopt socket in Init() Winsock: %d";
constexpr char kTextAllFull[] = "Could not Acccept Connection: All connections full";
constexpr char kTextAccept[] = "Could not Accept Connection: Failure to accept Server socket in "
                               "OnAcceptSocket() FD_ACCEPT Winsock: %d";
constexpr char kTextAcceptPeerName[] = "Could not Accept Connection: Failure to getpeername Server "
                                       "socket in OnAcceptSocket() FD_ACCEPT Winsock: %d";
constexpr char kTextAcceptSendBuffer[] = "Could not Connect: Failure to getsockopt socket in "
                                         "OnAcceptSocket() FD_ACCEPT Winsock: %d";
constexpr char kTextNotOpened[] = "Interface not opened in Send()";
constexpr char kTextFrameOverflow[] = "Send Buffer Overflow in Send()";
constexpr char kTextBadTarget[] =
    "Cound not Send: Programmer Failure to select valid Client Socket in Send()";
constexpr char kTextQueueOverflow[] =
    "Could not Queue Data to Transmit: Buffer Overflow using PutFifo() in send()";
constexpr char kTextSendFailed[] =
    "Could not Send: Failure to send packet %d in Send() Winsock: %d";

constexpr char kWindowTitle[] = "DYRNET";
constexpr long kClientEvents = FD_READ | FD_WRITE | FD_CLOSE | FD_CONNECT;
constexpr long kServerEvents = FD_READ | FD_WRITE | FD_ACCEPT | FD_CLOSE;
constexpr int kLongestAddressInMessage = 64;

BYTE* AllocateFromHeap(std::size_t size)
{
    return static_cast<BYTE*>(std::malloc(size));
}

CString DottedText(const in_addr& address)
{
    const BYTE* fields = reinterpret_cast<const BYTE*>(&address);
    CString text;
    text.Format("%u.%u.%u.%u", fields[0], fields[1], fields[2], fields[3]);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(Dyrnet, CWnd)
ON_MESSAGE(WM_DYRNET_SOCKET, OnAcceptSocket)
ON_WM_TIMER()
END_MESSAGE_MAP()

Dyrnet::Dyrnet() : Dyrnet(&AllocateFromHeap) {}

Dyrnet::Dyrnet(BufferAllocator allocate)
{
    Construct(allocate);
}

void Dyrnet::Construct(BufferAllocator allocate)
{
    m_allocate = allocate;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_pendingEvent[slot] = DYRNET_EVENT_NONE;
        m_chunk[slot] = kSmallestChunk;
        m_readPaused[slot] = FALSE;
        m_closePending[slot] = FALSE;
    }
    for (int i = 0; i < kAcceptedCount; ++i) {
        m_acceptedSocket[i] = INVALID_SOCKET;
        m_inUse[i] = FALSE;
    }
    const bool window = CreateEx(0, AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW), kWindowTitle, 0,
                                 0, 0, 0, 0, nullptr, nullptr) != FALSE;
    const bool buffers = AllocBuffers();
    m_ready = window && buffers;
}

Dyrnet::~Dyrnet()
{
    Close();
    FreeBuffers();
    DestroyWindow();
}

BOOL Dyrnet::AllocBuffers()
{
    for (CDyrnetRing& ring : m_rings) {
        if (ring.IsAttached())
            continue;
        BYTE* buffer = m_allocate(kRingSize);
        if (buffer == nullptr)
            return FALSE;
        ring.Attach(buffer, kRingSize);
    }
    if (m_frameBuffer == nullptr)
        m_frameBuffer = m_allocate(kFrameBufferSize);
    return m_frameBuffer != nullptr;
}

void Dyrnet::FreeBuffers()
{
    for (CDyrnetRing& ring : m_rings)
        std::free(ring.Detach());
    std::free(m_frameBuffer);
    m_frameBuffer = nullptr;
}

// Opening

BOOL Dyrnet::Init(int mode, int port, LPCTSTR address)
{
    CSingleLock lock(&m_lock, TRUE);
    m_port = port;
    if (!m_ready)
        return Fail(kTextNotReady);
    if (m_opened)
        CloseSockets();
    m_opened = FALSE;
    ResetSlots();
    if (mode == DYRNET_CLIENT)
        return InitClient(port, address);
    if (mode == DYRNET_SERVER)
        return InitServer(port, address);
    return Fail(kTextBadMode);
}

// A new connection starts empty: nothing of the previous one, not even an
// event that its consumer did not take, may reach the new one's consumer.
void Dyrnet::ResetSlots()
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SendRing(slot).Clear();
        ReceiveRing(slot).Clear();
        m_reader[slot].Reset();
        m_chunk[slot] = kSmallestChunk;
        m_pendingEvent[slot] = DYRNET_EVENT_NONE;
        m_readPaused[slot] = FALSE;
        m_closePending[slot] = FALSE;
        m_event[slot].ResetEvent();
    }
}

BOOL Dyrnet::CheckPort(int port)
{
    return CDyrnetAddress::IsValidPort(port) ? TRUE : Fail(kTextBadPort, port);
}

BOOL Dyrnet::CheckAddress(LPCTSTR address, in_addr& parsed)
{
    BYTE fields[4];
    if (!CDyrnetAddress::ParseDotted(address, fields)) {
        const CString shown = CString(address ? address : "").Left(kLongestAddressInMessage);
        return Fail(kTextBadAddress, shown);
    }
    std::memcpy(&parsed, fields, sizeof fields);
    return TRUE;
}

// The notifications make the socket non-blocking before the connect, so the
// calling (UI) thread never waits for the handshake: FD_CONNECT tells how it
// ended, and the timer gives up on a server that does not answer.
BOOL Dyrnet::InitClient(int port, LPCTSTR address)
{
    m_connectPending = FALSE;
    m_connected = FALSE;
    in_addr target;
    if (!CheckPort(port) || !CheckAddress(address, target))
        return FALSE;
    SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (client == INVALID_SOCKET)
        return Fail(kTextClientSocket, WSAGetLastError());
    m_clientSocket = client;
    if (WSAAsyncSelect(client, GetSafeHwnd(), WM_DYRNET_SOCKET, kClientEvents) != 0) {
        const int selectError = WSAGetLastError();
        CloseSocket(m_clientSocket);
        return Fail(kTextClientSelect, selectError);
    }
    sockaddr_in peer = {};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<u_short>(port));
    peer.sin_addr = target;
    if (connect(client, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK) {
            CloseSocket(m_clientSocket);
            return Fail(kTextClientConnect, error);
        }
    }
    m_connectPending = TRUE;
    m_mode = DYRNET_CLIENT;
    m_opened = TRUE;
    ::SetTimer(GetSafeHwnd(), kConnectTimer, kConnectTimeout, nullptr);
    return TRUE;
}

// An empty address listens on every local address; a given one only there.
BOOL Dyrnet::InitServer(int port, LPCTSTR address)
{
    for (BOOL& inUse : m_inUse)
        inUse = FALSE;
    in_addr local;
    local.s_addr = htonl(INADDR_ANY);
    const bool anyAddress = address == nullptr || *address == '\0';
    if (!CheckPort(port) || (!anyAddress && !CheckAddress(address, local)))
        return FALSE;
    m_listenSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_listenSocket == INVALID_SOCKET)
        return Fail(kTextServerSocket, WSAGetLastError());
    sockaddr_in bound = {};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(static_cast<u_short>(port));
    bound.sin_addr = local;
    if (bind(m_listenSocket, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0)
        return FailClosingListener(kTextServerBind);
    if (WSAAsyncSelect(m_listenSocket, GetSafeHwnd(), WM_DYRNET_SOCKET, kServerEvents) != 0)
        return FailClosingListener(kTextServerSelect);
    m_mode = DYRNET_SERVER;
    if (listen(m_listenSocket, kListenBacklog) != 0)
        return FailClosingListener(kTextServerListen);
    m_opened = TRUE;
    return TRUE;
}

BOOL Dyrnet::FailClosingListener(LPCTSTR format)
{
    const int error = WSAGetLastError();
    CloseSocket(m_listenSocket);
    return Fail(format, error);
}

// Closing

BOOL Dyrnet::Close()
{
    CSingleLock lock(&m_lock, TRUE);
    if (!m_opened)
        return TRUE;
    CloseSockets();
    m_opened = FALSE;
    m_connectPending = FALSE;
    m_connected = FALSE;
    // From another thread this fails; the timer then finds nothing pending.
    ::KillTimer(GetSafeHwnd(), kConnectTimer);
    return TRUE;
}

void Dyrnet::CloseSockets()
{
    CloseSocket(m_clientSocket);
    CloseSocket(m_listenSocket);
    for (SOCKET& accepted : m_acceptedSocket)
        CloseSocket(accepted);
}

void Dyrnet::CloseSocket(SOCKET& socket)
{
    if (socket == INVALID_SOCKET)
        return;
    WSAAsyncSelect(socket, GetSafeHwnd(), 0, 0);
    closesocket(socket);
    Retire(socket);
    socket = INVALID_SOCKET;
}

// Notifications already queued for a closed socket stay in the queue, and the
// system soon hands the same handle value to a new socket. So a closed handle
// is retired: a marker is posted behind its notifications, and until the
// marker comes round every notification for that handle is dropped.
// Notifications of a new socket with the same value are queued after the
// marker, so none of them is lost.
void Dyrnet::Retire(SOCKET socket)
{
    const UINT sequence = ++m_retireSequence;
    if (!::PostMessageA(GetSafeHwnd(), WM_DYRNET_SOCKET, static_cast<WPARAM>(INVALID_SOCKET),
                        static_cast<LPARAM>(sequence)))
        return;
    if (m_retiredCount == kMostRetired) {
        std::copy(m_retired + 1, m_retired + kMostRetired, m_retired);
        --m_retiredCount;
    }
    m_retired[m_retiredCount++] = {socket, sequence};
}

void Dyrnet::ReleaseRetired(UINT sequence)
{
    const RetiredSocket* end = std::remove_if(
        m_retired, m_retired + m_retiredCount,
        [sequence](const RetiredSocket& entry) { return entry.sequence <= sequence; });
    m_retiredCount = int(end - m_retired);
}

bool Dyrnet::IsRetired(SOCKET socket) const
{
    return std::any_of(m_retired, m_retired + m_retiredCount,
                       [socket](const RetiredSocket& entry) { return entry.socket == socket; });
}

// Slots and rings

int Dyrnet::SlotOf(int connectionId)
{
    return connectionId >= -1 && connectionId < kAcceptedCount ? connectionId + 1 : -1;
}

SOCKET& Dyrnet::SocketOf(int slot)
{
    return slot == 0 ? m_clientSocket : m_acceptedSocket[slot - 1];
}

// The slot of a socket that is current; -1 for a stale or unknown one.
int Dyrnet::SlotOfSocket(SOCKET socket)
{
    if (!m_opened || socket == INVALID_SOCKET || IsRetired(socket))
        return -1;
    if (m_mode == DYRNET_CLIENT)
        return socket == m_clientSocket ? 0 : -1;
    for (int i = 0; i < kAcceptedCount; ++i)
        if (m_inUse[i] && m_acceptedSocket[i] == socket)
            return i + 1;
    return -1;
}

CDyrnetRing* Dyrnet::Ring(int connectionId, int side)
{
    const int slot = SlotOf(connectionId);
    if (!IsSlot(slot) || (side != kSendSide && side != kReceiveSide))
        return nullptr;
    return &m_rings[2 * slot + side];
}

BOOL Dyrnet::PutFifo(int connectionId, int side, BYTE byte)
{
    CSingleLock lock(&m_lock, TRUE);
    CDyrnetRing* ring = Ring(connectionId, side);
    return ring && ring->Put(byte);
}

BOOL Dyrnet::PeekFifo(int connectionId, int side, BYTE* destination, int count)
{
    CSingleLock lock(&m_lock, TRUE);
    CDyrnetRing* ring = Ring(connectionId, side);
    return ring && destination && ring->Peek(destination, count);
}

int Dyrnet::GetFifo(int connectionId, int side, int count)
{
    CSingleLock lock(&m_lock, TRUE);
    CDyrnetRing* ring = Ring(connectionId, side);
    return ring ? ring->Get(count) : -1;
}

int Dyrnet::GetFifoCount(int connectionId, int side)
{
    CSingleLock lock(&m_lock, TRUE);
    CDyrnetRing* ring = Ring(connectionId, side);
    return ring ? ring->Count() : 0;
}

// Small accessors

HANDLE Dyrnet::GetEvent(int connectionId) const
{
    const int slot = SlotOf(connectionId);
    return IsSlot(slot) ? static_cast<HANDLE>(m_event[slot]) : nullptr;
}

void Dyrnet::SetPeerAddress(int connectionId, LPCTSTR text)
{
    CSingleLock lock(&m_lock, TRUE);
    const int slot = SlotOf(connectionId);
    if (IsSlot(slot))
        m_peerAddress[slot] = text;
}

CString Dyrnet::GetPeerAddress(int connectionId)
{
    CSingleLock lock(&m_lock, TRUE);
    const int slot = SlotOf(connectionId);
    return IsSlot(slot) ? m_peerAddress[slot] : CString();
}

CString Dyrnet::GetLastErrorText()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_lastError;
}

void Dyrnet::SetLastErrorText(const CString& text)
{
    CSingleLock lock(&m_lock, TRUE);
    m_lastError = text;
}

BOOL Dyrnet::IsOpened()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_opened;
}

BOOL Dyrnet::IsConnected()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_connected;
}

BOOL Dyrnet::IsConnectPending()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_connectPending;
}

int Dyrnet::GetMode()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_mode;
}

// Sending

int Dyrnet::FramePacket(const BYTE* payload, int length, int framing)
{
    CSingleLock lock(&m_lock, TRUE);
    if (m_frameBuffer == nullptr || length < 0 || length >= kFrameBufferSize ||
        (payload == nullptr && length > 0))
        return -1;
    if (framing == DYRNET_BINARY)
        return CDyrnetFrameWriter::WriteBinary(payload, length, m_frameBuffer, kFrameBufferSize);
    return CDyrnetFrameWriter::WriteText(payload, length, m_frameBuffer, kFrameBufferSize);
}

BOOL Dyrnet::Send(int connectionId, const void* payload, int length, int framing)
{
    if (connectionId >= kAcceptedCount)
        return FALSE;
    CSingleLock lock(&m_lock, TRUE);
    if (!m_opened)
        return Fail(kTextNotOpened);
    const int frameLength = FramePacket(static_cast<const BYTE*>(payload), length, framing);
    if (frameLength < 0)
        return Fail(kTextFrameOverflow);
    int targets[kSlotCount];
    int count = 0;
    if (!CollectTargets(connectionId, targets, count))
        return Fail(kTextBadTarget);
    for (int i = 0; i < count; ++i) {
        if (!SendRing(targets[i]).Append(m_frameBuffer, frameLength))
            return Fail(kTextQueueOverflow);
        if (!SendQueuedData(targets[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL Dyrnet::CollectTargets(int connectionId, int targets[], int& count)
{
    count = 0;
    if (connectionId == -1) {
        targets[count++] = 0;
        return TRUE;
    }
    const bool server = m_mode == DYRNET_SERVER;
    if (connectionId >= 0 && connectionId < kAcceptedCount) {
        if (!server || !m_inUse[connectionId])
            return FALSE;
        targets[count++] = SlotOf(connectionId);
        return TRUE;
    }
    if (connectionId != DYRNET_ALL_CONNECTIONS)
        return FALSE;
    for (int i = 0; server && i < kAcceptedCount; ++i)
        if (m_inUse[i])
            targets[count++] = SlotOf(i);
    return TRUE;
}

// Hands queued bytes to the socket straight from the ring until the ring is
// empty or the socket would block; Windows posts FD_WRITE again only after a
// send has been refused, so stopping earlier would strand the rest.
BOOL Dyrnet::SendQueuedData(int slot)
{
    CSingleLock lock(&m_lock, TRUE);
    // Bytes sent before the handshake ends wait for the connection.
    if (slot == 0 && m_connectPending)
        return TRUE;
    CDyrnetRing& ring = SendRing(slot);
    const SOCKET socket = SocketOf(slot);
    for (int call = 1; ring.Count() > 0; ++call) {
        const BYTE* start = nullptr;
        const int piece = std::min(ring.ReadableSpan(0, start), m_chunk[slot]);
        const int sent = send(socket, reinterpret_cast<const char*>(start), piece, 0);
        if (sent == SOCKET_ERROR) {
            const int error = WSAGetLastError();
            return error == WSAEWOULDBLOCK ? TRUE : Fail(kTextSendFailed, call, error);
        }
        if (sent == 0)
            return TRUE;
        ring.Discard(sent);
    }
    return TRUE;
}

// Receiving

BOOL Dyrnet::Receive(int& connectionId, BYTE* destination, int& length, int& code)
{
    CSingleLock lock(&m_lock, TRUE);
    code = DYRNET_EVENT_NONE;
    if (!m_opened)
        return FALSE;
    const int slot = SlotOf(connectionId);
    if (!IsSlot(slot))
        return FALSE;
    const int pending = m_pendingEvent[slot];
    if (pending == DYRNET_EVENT_CONNECTED)
        return HandOutEvent(slot, length, code);
    if (TakeFrame(slot, destination, length, code))
        return TRUE;
    if (pending == DYRNET_EVENT_CLOSED || pending == DYRNET_EVENT_CONNECT_FAILED)
        return HandOutEvent(slot, length, code);
    return FALSE;
}

BOOL Dyrnet::HandOutEvent(int slot, int& length, int& code)
{
    code = m_pendingEvent[slot];
    length = 0;
    m_pendingEvent[slot] = DYRNET_EVENT_NONE;
    SignalIfReady(slot);
    return TRUE;
}

// Takes the next well-formed frame that fits; frames too long for the
// destination are dropped on the way, so they cannot hold up those behind.
BOOL Dyrnet::TakeFrame(int slot, BYTE* destination, int& length, int& code)
{
    CDyrnetRing& ring = ReceiveRing(slot);
    CDyrnetFrameReader& reader = m_reader[slot];
    const int capacity = destination ? std::max(length, 0) : 0;
    for (;;) {
        const CDyrnetFrameReader::Kind kind = reader.Scan(ring);
        if (kind == CDyrnetFrameReader::Kind::None)
            return FALSE;
        int taken = 0;
        const CDyrnetFrameReader::Take result =
            reader.TakeFront(ring, destination, capacity, taken);
        ResumeReading(slot);
        if (result == CDyrnetFrameReader::Take::Taken) {
            code = kind == CDyrnetFrameReader::Kind::Binary ? DYRNET_BINARY : DYRNET_TEXT;
            length = taken;
            SignalIfReady(slot);
            return TRUE;
        }
    }
}

// The consumer made room in a ring whose reading had stopped: ask the window
// thread to read on. Reading waits for a whole chunk of room unless the ring
// holds only an unfinished frame, which needs every byte it can get.
void Dyrnet::ResumeReading(int slot)
{
    CDyrnetRing& ring = ReceiveRing(slot);
    const bool frameWaiting = m_reader[slot].Scan(ring) != CDyrnetFrameReader::Kind::None;
    if (!m_readPaused[slot] || (frameWaiting && ring.Free() < kReceiveChunk))
        return;
    m_readPaused[slot] = FALSE;
    ::PostMessageA(GetSafeHwnd(), WM_DYRNET_SOCKET, static_cast<WPARAM>(SocketOf(slot)),
                   WSAMAKESELECTREPLY(FD_READ, 0));
}

void Dyrnet::SignalIfReady(int slot)
{
    if (m_pendingEvent[slot] != DYRNET_EVENT_NONE ||
        m_reader[slot].Scan(ReceiveRing(slot)) != CDyrnetFrameReader::Kind::None)
        m_event[slot].SetEvent();
}

void Dyrnet::Announce(int slot, int event)
{
    m_pendingEvent[slot] = event;
    m_event[slot].SetEvent();
}

// Socket notifications

LRESULT Dyrnet::OnAcceptSocket(WPARAM wParam, LPARAM lParam)
{
    const SOCKET socket = static_cast<SOCKET>(wParam);
    if (socket == INVALID_SOCKET) {
        CSingleLock lock(&m_lock, TRUE);
        ReleaseRetired(static_cast<UINT>(lParam));
        return 0;
    }
    switch (WSAGETSELECTEVENT(lParam)) {
    case FD_READ:
        OnSocketRead(socket);
        break;
    case FD_WRITE:
        OnSocketWrite(socket);
        break;
    case FD_ACCEPT:
        OnSocketAccept(socket, lParam);
        break;
    case FD_CLOSE:
        OnSocketClose(socket);
        break;
    case FD_CONNECT:
        OnSocketConnect(socket, lParam);
        break;
    default:
        break;
    }
    return 0;
}

void Dyrnet::OnSocketRead(SOCKET socket)
{
    CSingleLock lock(&m_lock, TRUE);
    const int slot = SlotOfSocket(socket);
    if (slot >= 0)
        ReadIntoRing(slot);
}

// Reads what the socket holds into the slot's receive ring, as far as it has
// room: a full ring stops reading (the bytes wait in the socket) rather than
// dropping any. Only a front frame that fills the whole ring is discarded,
// since it could never complete.
void Dyrnet::ReadIntoRing(int slot)
{
    CDyrnetRing& ring = ReceiveRing(slot);
    bool drained = false;
    for (int reads = 0; reads < kMostReadsPerNotification && !drained; ++reads) {
        if (ring.Free() == 0 && !m_reader[slot].DiscardUnfinishable(ring)) {
            m_readPaused[slot] = TRUE;
            break;
        }
        BYTE* start = nullptr;
        const int room = std::min(ring.WritableSpan(start), kReceiveChunk);
        const int received = recv(SocketOf(slot), reinterpret_cast<char*>(start), room, 0);
        if (received > 0) {
            ring.Commit(received);
            continue;
        }
        const int error = received == 0 ? 0 : WSAGetLastError();
        if (received == 0 || (error != WSAEWOULDBLOCK && error != WSAEMSGSIZE)) {
            if (received != 0) {
                Fail(kTextReceiveFailed, error);
                if (m_mode == DYRNET_SERVER)
                    CloseSocket(m_listenSocket);
            }
            AfterPeerClosed(slot);
            return;
        }
        if (error == WSAEMSGSIZE)
            SetLastErrorText(kTextMessageSize);
        drained = true;
    }
    SignalIfReady(slot);
    if (drained && m_closePending[slot])
        AfterPeerClosed(slot);
}

// The connection has ended: every byte it sent is in the ring, so the closed
// event goes to the consumer after the frames that came before it.
void Dyrnet::AfterPeerClosed(int slot)
{
    CloseSocket(SocketOf(slot));
    m_readPaused[slot] = FALSE;
    m_closePending[slot] = FALSE;
    if (slot == 0) {
        m_connected = FALSE;
        m_connectPending = FALSE;
    } else {
        m_inUse[slot - 1] = FALSE;
    }
    Announce(slot, DYRNET_EVENT_CLOSED);
}

void Dyrnet::OnSocketWrite(SOCKET socket)
{
    CSingleLock lock(&m_lock, TRUE);
    const int slot = SlotOfSocket(socket);
    if (slot < 0)
        return;
    if (slot == 0 && m_connectPending) {
        EstablishClient();
        if (m_clientSocket == INVALID_SOCKET)
            return;
    }
    SendQueuedData(slot);
}

// FD_CONNECT ends the handshake; it is ignored once the connection stands.
// The connection is established here, or by the first FD_WRITE if that
// comes first.
void Dyrnet::OnSocketConnect(SOCKET socket, LPARAM notification)
{
    CSingleLock lock(&m_lock, TRUE);
    if (SlotOfSocket(socket) != 0 || !m_connectPending)
        return;
    const int error = WSAGETSELECTERROR(notification);
    if (error != 0) {
        FailConnect(error);
        return;
    }
    EstablishClient();
    if (m_clientSocket != INVALID_SOCKET)
        SendQueuedData(0);
}

void Dyrnet::OnTimer(UINT_PTR timer)
{
    if (timer != kConnectTimer)
        return;
    CSingleLock lock(&m_lock, TRUE);
    ::KillTimer(GetSafeHwnd(), kConnectTimer);
    if (m_connectPending && m_clientSocket != INVALID_SOCKET)
        FailConnect(WSAETIMEDOUT);
}

// The consumer learns of a failed connect as of a close: by an event, with
// the reason in the last error text.
void Dyrnet::FailConnect(int error)
{
    ::KillTimer(GetSafeHwnd(), kConnectTimer);
    Fail(kTextClientConnect, error);
    CloseSocket(m_clientSocket);
    m_connectPending = FALSE;
    m_connected = FALSE;
    Announce(0, DYRNET_EVENT_CONNECT_FAILED);
}

// The handshake has ended: the connection is established.
void Dyrnet::EstablishClient()
{
    ::KillTimer(GetSafeHwnd(), kConnectTimer);
    sockaddr_in peer = {};
    int size = sizeof peer;
    if (getpeername(m_clientSocket, reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
        Fail(kTextPeerName, WSAGetLastError());
        AfterPeerClosed(0);
        return;
    }
    m_peerAddress[0] = DottedText(peer.sin_addr);
    m_chunk[0] = ChunkFromSendBuffer(m_clientSocket, kTextClientSendBuffer);
    m_connectPending = FALSE;
    m_connected = TRUE;
    Announce(0, DYRNET_EVENT_CONNECTED);
}

// The send chunk follows the socket's send buffer within bounds; when the
// buffer cannot be read the connection goes on with the smallest chunk.
int Dyrnet::ChunkFromSendBuffer(SOCKET socket, LPCTSTR failureText)
{
    int size = 0;
    int length = sizeof size;
    if (getsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&size), &length) != 0) {
        Fail(failureText, WSAGetLastError());
        return kSmallestChunk;
    }
    return std::clamp(size, kSmallestChunk, kLargestChunk);
}

void Dyrnet::OnSocketAccept(SOCKET socket, LPARAM notification)
{
    CSingleLock lock(&m_lock, TRUE);
    if (!m_opened || m_mode != DYRNET_SERVER || socket != m_listenSocket || IsRetired(socket) ||
        WSAGETSELECTERROR(notification) != 0)
        return;
    const BOOL* freeSlot = std::find(m_inUse, m_inUse + kAcceptedCount, FALSE);
    if (freeSlot == m_inUse + kAcceptedCount) {
        SetLastErrorText(kTextAllFull);
        return;
    }
    const int index = int(freeSlot - m_inUse);
    const SOCKET accepted = accept(m_listenSocket, nullptr, nullptr);
    if (accepted == INVALID_SOCKET) {
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK) {
            Fail(kTextAccept, error);
            CloseSocket(m_listenSocket);
        }
        return;
    }
    m_inUse[index] = TRUE;
    m_acceptedSocket[index] = accepted;
    EstablishAccepted(index + 1);
}

// A slot that served an earlier connection starts empty for the new one.
void Dyrnet::EstablishAccepted(int slot)
{
    SendRing(slot).Clear();
    ReceiveRing(slot).Clear();
    m_reader[slot].Reset();
    m_readPaused[slot] = FALSE;
    m_closePending[slot] = FALSE;
    sockaddr_in peer = {};
    int size = sizeof peer;
    if (getpeername(SocketOf(slot), reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
        Fail(kTextAcceptPeerName, WSAGetLastError());
        CloseSocket(SocketOf(slot));
        m_inUse[slot - 1] = FALSE;
        CloseSocket(m_listenSocket);
        return;
    }
    m_peerAddress[slot] = DottedText(peer.sin_addr);
    m_chunk[slot] = ChunkFromSendBuffer(SocketOf(slot), kTextAcceptSendBuffer);
    Announce(slot, DYRNET_EVENT_CONNECTED);
}

// FD_CLOSE: read what is left first; the closed event follows once the socket
// is drained (at once, unless a full ring has to wait for the consumer).
void Dyrnet::OnSocketClose(SOCKET socket)
{
    CSingleLock lock(&m_lock, TRUE);
    const int slot = SlotOfSocket(socket);
    if (slot < 0)
        return;
    m_closePending[slot] = TRUE;
    ReadIntoRing(slot);
}
