// CRemoteLogBar: the Log bar of a show's frame, a sizable docking bar holding
// a list box of log lines. AddLine is the program's single log writer: the
// editor, the build, the transport and the show-server session call it from
// the UI, compile and receive threads. Lines from other threads are queued
// and the UI thread is told by a posted message, so a worker never touches
// the list box and never waits for the UI thread.
#pragma once

#include "framework/Framework.h"
#include "toolkit/docking/OXSizeControlBar.h"

#include <cstddef>
#include <deque>
#include <string>

// The bar's id in its frame and its list box's control id.
constexpr UINT kLogBarID = 190;
constexpr UINT kLogListBoxID = 1026;
// The log file, in the process's current folder.
constexpr char kLogFileName[] = "Quivane.log";
// Line of a log file that cannot be written; %d is the file error's cause.
constexpr char kLogFileErrorFormat[] = "Quivane - Could not write to log file.  Exception %d";
// strftime format of the date and time in front of a line.
constexpr char kLogDateTimeFormat[] = "%B %d, %Y - %H:%M:%S]";

class CRemoteLogBar : public COXSizeControlBar
{
    DECLARE_DYNAMIC(CRemoteLogBar)
public:
    CRemoteLogBar();
    ~CRemoteLogBar() override;

    // The Log bar of a frame (the one with kLogBarID), or null.
    static CRemoteLogBar* FromFrame(CFrameWnd* pFrame);

    // Drops network lines unless verbose network logging is on; composes
    // "[date] source - text" (or source - Network: text), mirrors it into the
    // log file when continuous logging is on and adds it to the list.
    void AddLine(const CString& source, const CString& text, BOOL network);
    // Removes every line (and any line still on its way to the list).
    void ClearLog();
    // A status record of the show server: the Log bar takes nothing from it.
    void AddServerRecord(BYTE state, DWORD first, DWORD second, DWORD third, const BYTE* text);

    // The flags the child frame sets from "Settings\ControlBars\Log".
    void ReadSettings();
    void SetContinuousLog(BOOL on);
    void SetLogHeartbeats(BOOL on);
    void SetLogDateTime(BOOL on);
    void SetVerboseNetwork(BOOL on);
    void SetScrolling(BOOL on);
    BOOL GetContinuousLog() const;
    BOOL GetLogHeartbeats() const;
    BOOL GetLogDateTime() const;
    BOOL GetVerboseNetwork() const;
    BOOL GetScrolling() const;

    // Writes every line, oldest first, each followed by a line end, into a
    // new file of that name (Save Now). FALSE when it cannot be written.
    BOOL SaveLines(LPCTSTR pszPath);
    // Moves the queued lines into the list; the UI thread only.
    void FlushPendingLines();
    // Moves at most that many of the oldest queued lines; the number moved.
    std::size_t FlushSlice(std::size_t most);

    CListBox m_ListBox;

protected:
    struct PendingLine
    {
        std::string text;
        // Make the line the list's top item once it is in.
        bool scroll = false;
        // Empty the list before the line (ClearLog); the text is unused.
        bool clear = false;
    };

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    void OnNcRButtonUp(UINT nHitTest, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnFlushPending(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    // One slice, then the timer's next turn while lines keep coming.
    void FlushPaced();

    // The clock of the date and time prefix.
    virtual CTime GetLogTime() const;

    // The shared lock is held by the caller of these.
    // "[date and time] " when that logging is on, else empty.
    CString ComposePrefix() const;
    // Appends the line and a line end to the log file; FALSE, with the file
    // error's cause, when it cannot be opened or written.
    static BOOL AppendToLogFile(const CString& line, int& cause);
    void QueueLine(const CString& text, bool scroll, bool clear);
    // On the UI thread the queue is flushed at once, else it is posted.
    void DeliverPending();
    bool IsOnWindowThread() const;
    // The new item's index, -1 for none.
    int ApplyLine(const PendingLine& line);

    // The widest of the lines measured, in the list box's font, in pixels.
    class LineWidths
    {
    public:
        LineWidths(CListBox& list, int widestSoFar);
        ~LineWidths();
        LineWidths(const LineWidths&) = delete;
        LineWidths& operator=(const LineWidths&) = delete;
        // The widest so far, this line included.
        int Measure(const std::string& text);
        // After the list was emptied.
        void Restart() { m_measured = 0; }

    private:
        HWND m_hWnd = nullptr;
        HDC m_hDC = nullptr;
        HGDIOBJ m_hOldFont = nullptr;
        int m_widest = 0;
        int m_measured = 0;
    };

    BOOL m_bContinuousLog = FALSE;
    BOOL m_bLogHeartbeats = FALSE;
    BOOL m_bLogDateTime = FALSE;
    BOOL m_bVerboseNetwork = FALSE;
    BOOL m_bScrolling = TRUE;
    std::deque<PendingLine> m_pending;
    // A flush is posted or the timer paces them; the shared lock guards it.
    bool m_bFlushPosted = false;
    // The widest line in the list, in pixels: the list's horizontal extent.
    int m_longestLine = 0;

    DECLARE_MESSAGE_MAP()
};
