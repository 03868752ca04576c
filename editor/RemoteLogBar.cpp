#include "editor/RemoteLogBar.h"

#include "document/SourceFileWriter.h"
#include "editor/RegistrySettings.h"
#include "framework/io/StdioFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <utility>

IMPLEMENT_DYNAMIC(CRemoteLogBar, COXSizeControlBar)

namespace {

// Tells the bar that lines wait in its queue.
constexpr UINT kFlushPendingMessage = WM_USER + 0x301;
// While lines keep coming, the queue is moved into the list on this timer: a
// timer's turn comes only when no input waits, where a posted message's turn
// comes before the user's clicks and keys. Each turn moves a bounded slice.
constexpr UINT_PTR kFlushTimerId = 0x4C4F;
constexpr UINT kFlushIntervalMs = 10;
constexpr std::size_t kLinesPerSlice = 4000;
// Room right of the longest line, so that its last character is not at the edge.
constexpr int kExtentMargin = 4;

// Unsorted and without notifications; the list fills the bar exactly, rather
// than shrinking to whole rows when its horizontal scroll bar appears.
constexpr DWORD kListBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT;

constexpr UINT kLogFileFlags = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite |
                               CFile::shareDenyNone | CFile::typeText | CFile::osWriteThrough;

// One lock for every Log bar: it guards the flags and the queues of all bars
// and keeps lines from different threads whole in the log file.
std::mutex& SharedLogLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

BEGIN_MESSAGE_MAP(CRemoteLogBar, COXSizeControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_NCRBUTTONDOWN()
ON_WM_NCRBUTTONUP()
ON_WM_CONTEXTMENU()
ON_MESSAGE(kFlushPendingMessage, OnFlushPending)
END_MESSAGE_MAP()

CRemoteLogBar::CRemoteLogBar() : COXSizeControlBar(OX_SIZEBAR_CONTEXTMENU) {}

CRemoteLogBar::~CRemoteLogBar() = default;

CRemoteLogBar* CRemoteLogBar::FromFrame(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return nullptr;
    return dynamic_cast<CRemoteLogBar*>(pFrame->GetControlBar(kLogBarID));
}

void CRemoteLogBar::AddLine(const CString& source, const CString& text, BOOL network)
{
    {
        std::lock_guard<std::mutex> guard(SharedLogLock());
        if (network && !m_bVerboseNetwork)
            return;
        const CString prefix = ComposePrefix();
        const CString line = prefix + source + (network ? " - Network: " : " - ") + text;
        int cause = 0;
        if (m_bContinuousLog && !AppendToLogFile(line, cause)) {
            CString failure;
            failure.Format(kLogFileErrorFormat, cause);
            // The failure is always brought into view, whatever the scrolling flag.
            QueueLine(prefix + failure, true, false);
        }
        QueueLine(line, m_bScrolling != FALSE, false);
    }
    DeliverPending();
}

void CRemoteLogBar::ClearLog()
{
    {
        std::lock_guard<std::mutex> guard(SharedLogLock());
        // Lines still on their way belong to the log being cleared.
        m_pending.clear();
        QueueLine(CString(), false, true);
    }
    DeliverPending();
}

void CRemoteLogBar::AddServerRecord(BYTE, DWORD, DWORD, DWORD, const BYTE*) {}

void CRemoteLogBar::ReadSettings()
{
    std::lock_guard<std::mutex> guard(SharedLogLock());
    m_bContinuousLog = registry::ReadFlag(registry::kContinuouslyLogToDisk);
    m_bLogHeartbeats = registry::ReadFlag(registry::kLogHeartbeats);
    m_bLogDateTime = registry::ReadFlag(registry::kLogDateTime);
    m_bVerboseNetwork = registry::ReadFlag(registry::kLogVerboseNetwork);
    m_bScrolling = registry::ReadFlag(registry::kLogScrolling);
}

#define QV_LOG_FLAG_ACCESSORS(Name, member)                                                        \
    void CRemoteLogBar::Set##Name(BOOL on)                                                         \
    {                                                                                              \
        std::lock_guard<std::mutex> guard(SharedLogLock());                                        \
        member = on ? TRUE : FALSE;                                                                \
    }                                                                                              \
    BOOL CRemoteLogBar::Get##Name() const                                                          \
    {                                                                                              \
        std::lock_guard<std::mutex> guard(SharedLogLock());                                        \
        return member;                                                                             \
    }

QV_LOG_FLAG_ACCESSORS(ContinuousLog, m_bContinuousLog)
QV_LOG_FLAG_ACCESSORS(LogHeartbeats, m_bLogHeartbeats)
QV_LOG_FLAG_ACCESSORS(LogDateTime, m_bLogDateTime)
QV_LOG_FLAG_ACCESSORS(VerboseNetwork, m_bVerboseNetwork)
QV_LOG_FLAG_ACCESSORS(Scrolling, m_bScrolling)

#undef QV_LOG_FLAG_ACCESSORS

// The log goes through the save's own safe write: a held file is waited
// for, and a failure leaves the file as it was, with the reason as the last
// error.
BOOL CRemoteLogBar::SaveLines(LPCTSTR pszPath)
{
    FlushPendingLines();
    std::string text;
    CString item;
    const int count = m_ListBox.GetSafeHwnd() != nullptr ? m_ListBox.GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        m_ListBox.GetText(i, item);
        text += item.Str();
        text += "\r\n";
    }
    DiskFileOperations operations;
    return WriteThroughTemporaryFile(
        operations, pszPath, [&] { return operations.Write(text.data(), text.size()); },
        [](const CString&) { return TRUE; });
}

void CRemoteLogBar::FlushPendingLines()
{
    while (FlushSlice(SIZE_MAX) > 0) {
    }
}

std::size_t CRemoteLogBar::FlushSlice(std::size_t most)
{
    std::deque<PendingLine> lines;
    {
        std::lock_guard<std::mutex> guard(SharedLogLock());
        if (m_pending.size() <= most) {
            lines.swap(m_pending);
        } else {
            const auto end = m_pending.begin() + static_cast<std::ptrdiff_t>(most);
            lines.assign(std::make_move_iterator(m_pending.begin()), std::make_move_iterator(end));
            m_pending.erase(m_pending.begin(), end);
        }
    }
    if (m_ListBox.GetSafeHwnd() == nullptr || lines.empty())
        return lines.size();
    // Only the last line to be scrolled to decides where the list ends up;
    // scrolling to each one in turn would repaint the list once per line.
    int scrollTo = -1;
    // A batch updates the scroll bars and repaints once, not once per line.
    const bool batch = lines.size() > 1;
    if (batch)
        m_ListBox.SetRedraw(FALSE);
    const int longestBefore = m_longestLine;
    LineWidths widths(m_ListBox, m_longestLine);
    for (const PendingLine& line : lines) {
        const int index = ApplyLine(line);
        if (line.clear) {
            scrollTo = -1;
            m_ListBox.SetHorizontalExtent(0);
            widths.Restart();
            m_longestLine = 0;
        } else {
            if (index >= 0 && line.scroll)
                scrollTo = index;
            m_longestLine = std::max(m_longestLine, widths.Measure(line.text));
        }
    }
    if (m_longestLine != longestBefore)
        m_ListBox.SetHorizontalExtent(m_longestLine + kExtentMargin);
    if (batch) {
        m_ListBox.SetRedraw(TRUE);
        m_ListBox.Invalidate();
    }
    if (scrollTo >= 0)
        m_ListBox.SetTopIndex(scrollTo);
    return lines.size();
}

CRemoteLogBar::LineWidths::LineWidths(CListBox& list, int widestSoFar)
    : m_hWnd(list.GetSafeHwnd()), m_measured(widestSoFar)
{
    m_hDC = ::GetDC(m_hWnd);
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    m_hOldFont = font != nullptr ? ::SelectObject(m_hDC, font) : nullptr;
    TEXTMETRICA metrics = {};
    m_widest = ::GetTextMetricsA(m_hDC, &metrics) ? metrics.tmMaxCharWidth : 0;
}

CRemoteLogBar::LineWidths::~LineWidths()
{
    if (m_hOldFont != nullptr)
        ::SelectObject(m_hDC, m_hOldFont);
    ::ReleaseDC(m_hWnd, m_hDC);
}

int CRemoteLogBar::LineWidths::Measure(const std::string& text)
{
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    // A line that could not be wider than the widest so far, even made of the
    // font's widest character, is not measured: a burst of short lines stays cheap.
    if (m_widest > 0 && static_cast<long long>(length) * m_widest <= m_measured)
        return m_measured;
    SIZE size = {};
    if (::GetTextExtentPoint32A(m_hDC, text.c_str(), length, &size))
        m_measured = std::max(m_measured, static_cast<int>(size.cx));
    return m_measured;
}

int CRemoteLogBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (COXSizeControlBar::OnCreate(lpcs) == -1)
        return -1;
    if (!m_ListBox.Create(kListBoxStyle, CRect(0, 0, 0, 0), this, kLogListBoxID))
        return -1;
    // Lines logged before the window existed.
    FlushPendingLines();
    return 0;
}

void CRemoteLogBar::OnDestroy()
{
    {
        std::lock_guard<std::mutex> guard(SharedLogLock());
        m_pending.clear();
        m_bFlushPosted = false;
    }
    KillTimer(kFlushTimerId);
    COXSizeControlBar::OnDestroy();
}

void CRemoteLogBar::OnSize(UINT nType, int cx, int cy)
{
    COXSizeControlBar::OnSize(nType, cx, cy);
    if (m_ListBox.GetSafeHwnd() != nullptr)
        m_ListBox.MoveWindow(0, 0, cx, cy);
}

// The bar shows no context menu of its own.
void CRemoteLogBar::OnRButtonDown(UINT, CPoint) {}
void CRemoteLogBar::OnRButtonUp(UINT, CPoint) {}
void CRemoteLogBar::OnNcRButtonDown(UINT, CPoint) {}
void CRemoteLogBar::OnNcRButtonUp(UINT, CPoint) {}
void CRemoteLogBar::OnContextMenu(CWnd*, CPoint) {}

LRESULT CRemoteLogBar::OnFlushPending(WPARAM, LPARAM)
{
    FlushPaced();
    return 0;
}

void CRemoteLogBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kFlushTimerId)
        FlushPaced();
    else
        COXSizeControlBar::OnTimer(nIDEvent);
}

// A turn that moved lines keeps the timer going, so lines that come on
// meanwhile wait for its next turn instead of posting again; the first turn
// that finds the queue empty ends the pacing.
void CRemoteLogBar::FlushPaced()
{
    const bool moved = FlushSlice(kLinesPerSlice) > 0;
    bool paced = false;
    {
        std::lock_guard<std::mutex> guard(SharedLogLock());
        paced = moved || !m_pending.empty();
        m_bFlushPosted = paced;
    }
    if (!paced)
        KillTimer(kFlushTimerId);
    else if (SetTimer(kFlushTimerId, kFlushIntervalMs, nullptr) == 0)
        FlushPendingLines();
}

CTime CRemoteLogBar::GetLogTime() const
{
    return CTime::GetCurrentTime();
}

CString CRemoteLogBar::ComposePrefix() const
{
    if (!m_bLogDateTime)
        return CString();
    return "[" + GetLogTime().Format(kLogDateTimeFormat) + " ";
}

BOOL CRemoteLogBar::AppendToLogFile(const CString& line, int& cause)
{
    CStdioFile file;
    CFileException error;
    if (!file.Open(kLogFileName, kLogFileFlags, &error)) {
        cause = error.m_cause;
        return FALSE;
    }
    try {
        file.SeekToEnd();
        file.WriteString(line + "\n");
        file.Close();
    } catch (CFileException* e) {
        // A line that did not reach the file is reported like a file that
        // could not be opened, never taken as written.
        cause = e->m_cause;
        e->Delete();
        file.Abort();
        return FALSE;
    }
    return TRUE;
}

void CRemoteLogBar::QueueLine(const CString& text, bool scroll, bool clear)
{
    m_pending.push_back(
        PendingLine{std::string(text.GetString(), text.GetLength()), scroll, clear});
}

void CRemoteLogBar::DeliverPending()
{
    if (IsOnWindowThread()) {
        // Behind a burst still on its way, the line waits its turn; otherwise
        // it is in the list at once.
        FlushSlice(kLinesPerSlice);
        return;
    }
    std::lock_guard<std::mutex> guard(SharedLogLock());
    if (m_bFlushPosted || m_pending.empty())
        return;
    // One message for any number of lines, so a busy worker cannot fill the
    // UI thread's message queue; a failed post is retried by the next line.
    const HWND hWnd = GetSafeHwnd();
    m_bFlushPosted = hWnd != nullptr && ::PostMessageA(hWnd, kFlushPendingMessage, 0, 0) != FALSE;
}

bool CRemoteLogBar::IsOnWindowThread() const
{
    const HWND hWnd = GetSafeHwnd();
    return hWnd != nullptr && ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId();
}

int CRemoteLogBar::ApplyLine(const PendingLine& line)
{
    if (line.clear) {
        m_ListBox.ResetContent();
        return -1;
    }
    return m_ListBox.AddString(line.text.c_str());
}
