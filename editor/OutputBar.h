// COutputBar: the Output bar of a show's frame, a sizable docking bar holding
// a one-column list of build messages, each with a status icon. The build
// clears it, adds its messages and counts the errors on the compile thread:
// those calls change a count kept under the bar's lock and queue the change
// for the UI thread, which alone touches the list. A click on a line that
// names a task takes the editor to that task and command.
#pragma once

#include "framework/Framework.h"
#include "toolkit/docking/OXSizeControlBar.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

// The bar's id in its frame and its list's control id.
constexpr UINT kOutputBarID = 189;
constexpr UINT kOutputListID = 1007;
// A build's progress line, replaced by the first message that follows it alone.
constexpr char kCheckingSyntaxLine[] = "Checking Syntax...";

// Images of the Output lines: 0 success or information, 1 warning, 2 error.
constexpr int kOutputImageSuccess = 0;
constexpr int kOutputImageWarning = 1;
constexpr int kOutputImageError = 2;

// The record behind one Output line, owned by the bar.
class COutputMessage
{
public:
    COutputMessage(std::uint64_t nTaskSerial, int nRow, int nColumn, const CString& strDetail,
                   int nImage)
        : m_nTaskSerial(nTaskSerial), m_nRow(nRow), m_nColumn(nColumn), m_strDetail(strDetail),
          m_nImage(nImage)
    {
    }

    // The serial of the line's task, taken where the task was at hand (the
    // build's snapshot); 0 when the line names no task. A click goes by this
    // alone: by the time the line is clicked, or even shown, the task may be
    // gone and a later task may have taken over its address.
    std::uint64_t m_nTaskSerial;
    // -1 for the task as a whole.
    int m_nRow;
    int m_nColumn;
    CString m_strDetail;
    int m_nImage;
};

// What a click on an Output line asks of the active child frame: make the
// task current in the command pane, select the row and column and pass the
// detail text to the views.
class CommandLocationTarget
{
public:
    virtual ~CommandLocationTarget() = default;
    // FALSE when the place no longer exists (the task was deleted, the row
    // is past its commands) or there is no show: nothing changes then.
    virtual BOOL GoToCommand(int nPane, std::uint64_t nTaskSerial, int nRow, int nColumn,
                             const CString& strDetail) = 0;
};

class COutputBar : public COXSizeControlBar
{
    DECLARE_DYNAMIC(COutputBar)
public:
    COutputBar();
    ~COutputBar() override;

    // The Output bar of a frame (the one with kOutputBarID), or null.
    static COutputBar* FromFrame(CFrameWnd* pFrame);

    // Adds one line; always 1. From any thread. nTaskSerial names the
    // line's task (0 for none).
    int AddMessage(LPCTSTR pszText, int nImage, std::uint64_t nTaskSerial, int nRow, int nColumn,
                   const CString& strDetail);
    // Removes every line and its record. From any thread.
    void ClearMessages();
    // The lines with the error image, counting those still on their way to the list.
    int CountErrorMessages();

    // Moves the queued changes into the list; the UI thread only.
    void FlushPendingMessages();

    CListCtrl m_List;
    CImageList m_Images;

protected:
    enum class ChangeKind
    {
        Add,
        Clear,
        RemoveFirst,
    };
    struct PendingChange
    {
        ChangeKind kind;
        CString text;
        std::unique_ptr<COutputMessage> record;
    };

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnClickMessage(NMHDR* pNotify, LRESULT* pResult);
    void OnReturnOnMessage(NMHDR* pNotify, LRESULT* pResult);
    void GoToMessage(int item);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    void OnNcRButtonUp(UINT nHitTest, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnFlushPending(WPARAM wParam, LPARAM lParam);

    // The window that a click on a line that names a task is handed to.
    virtual CommandLocationTarget* GetCommandLocationTarget();

    BOOL CreateList();
    void LoadImages();
    void DeliverPending();
    bool IsOnWindowThread() const;
    void ApplyChange(PendingChange& change);
    void AppendLine(const CString& text, std::unique_ptr<COutputMessage> record);
    void DeleteAllLines();
    void FitColumn(int nTextWidth);

    // Guards the queue and the line counts, which follow every call at once.
    std::mutex m_lock;
    std::deque<PendingChange> m_pending;
    bool m_bFlushPosted = false;
    int m_nLines = 0;
    int m_nErrors = 0;
    CString m_strFirstLine;
    int m_nFirstImage = 0;

    DECLARE_MESSAGE_MAP()
};
