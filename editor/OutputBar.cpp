/*
 * Shows build messages in a list that threads other than the window's own may add to. Each change
 * is queued under m_lock and DeliverPending brings it to the list: at once on the window's thread,
 * otherwise through one posted message. FlushPendingMessages takes the whole queue and applies it
 * in order, so only the window's thread touches the list. The line and error counts are updated
 * when a change is queued, and so can be ahead of what is drawn. A record belongs to its queue
 * entry until AppendLine hands it to the list line, whose removal must then delete it.
 */
#include "editor/OutputBar.h"

#include "editor/res/Resource.h"

#include <utility>

IMPLEMENT_DYNAMIC(COutputBar, COXSizeControlBar)

namespace {

// Tells the bar that changes wait in its queue.
constexpr UINT kFlushPendingMessage = WM_USER + 0x302;

// Report view without a header; the bar's image list outlives the list, so
// the list must not destroy it as well.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS |
                             LVS_NOCOLUMNHEADER | LVS_SHAREIMAGELISTS;
// The list has no header, so this title is not seen; the one column holds the message text.
constexpr char kColumnTitle[] = "Error";

constexpr int kIconSize = 16;
// One slot for each of the icons below. A message's image number is used directly as an index into
// that order.
constexpr int kInitialImages = 3;
constexpr int kImageGrowth = 3;
// The icons in image order: success, warning, error.
constexpr UINT kImageIcons[] = {IDI_OUTPUT_SUCCESS, IDI_OUTPUT_WARNING, IDI_OUTPUT_ERROR};

// The measured width of a long line is taken less this much as the column's width.
constexpr int kColumnWidthReduction = 100;

} // namespace

BEGIN_MESSAGE_MAP(COutputBar, COXSizeControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_NOTIFY(NM_CLICK, kOutputListID, OnClickMessage)
ON_NOTIFY(NM_RETURN, kOutputListID, OnReturnOnMessage)
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_NCRBUTTONDOWN()
ON_WM_NCRBUTTONUP()
ON_WM_CONTEXTMENU()
ON_MESSAGE(kFlushPendingMessage, OnFlushPending)
END_MESSAGE_MAP()

COutputBar::COutputBar() : COXSizeControlBar(OX_SIZEBAR_CONTEXTMENU) {}

COutputBar::~COutputBar()
{
    // Records still queued go with the queue; those of the lines went with the window.
    std::lock_guard<std::mutex> guard(m_lock);
    m_pending.clear();
}

// Null when the frame has no bar with this id, or when that bar is of another class.
COutputBar* COutputBar::FromFrame(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return nullptr;
    return dynamic_cast<COutputBar*>(pFrame->GetControlBar(kOutputBarID));
}

int COutputBar::AddMessage(LPCTSTR pszText, int nImage, std::uint64_t nTaskSerial, int nRow,
                           int nColumn, const CString& strDetail)
{
    // The text is copied, so the caller's buffer need not last until the change is applied; null
    // becomes an empty line.
    const CString text(pszText != nullptr ? pszText : "");
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The "checking syntax" line is a placeholder that the first real message replaces. With
        // that line alone in the list, an added message queues RemoveFirst and then Add, and the
        // line count goes 1, 0, 1.
        if (m_nLines == 1 && m_strFirstLine == kCheckingSyntaxLine) {
            m_pending.push_back({ChangeKind::RemoveFirst, CString(), nullptr});
            m_nErrors -= m_nFirstImage == kOutputImageError ? 1 : 0;
            m_nLines = 0;
        }
        if (m_nLines == 0) {
            // Only the first line can be replaced later, so its text and image are all that must
            // be remembered here.
            m_strFirstLine = text;
            m_nFirstImage = nImage;
        }
        ++m_nLines;
        m_nErrors += nImage == kOutputImageError ? 1 : 0;
        m_pending.push_back(
            {ChangeKind::Add, text,
             std::make_unique<COutputMessage>(nTaskSerial, nRow, nColumn, strDetail, nImage)});
    }
    // Called after the guard's block has ended, since DeliverPending locks the same non-recursive
    // mutex.
    DeliverPending();
    return 1;
}

void COutputBar::ClearMessages()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Queued behind earlier changes rather than wiping them, so lines already in the list and
        // lines still waiting both go, while messages added later survive.
        m_pending.push_back({ChangeKind::Clear, CString(), nullptr});
        m_nLines = 0;
        m_nErrors = 0;
        m_strFirstLine.Empty();
        m_nFirstImage = 0;
    }
    DeliverPending();
}

int COutputBar::CountErrorMessages()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Includes errors still queued, so a worker thread gets the right count without waiting for
    // the list to be drawn.
    return m_nErrors;
}

void COutputBar::FlushPendingMessages()
{
    // The queue is swapped out under the lock and applied without it, so other threads can go on
    // adding while the list is updated. Clearing the flag in the same step lets a change added
    // after the swap post a new message.
    std::deque<PendingChange> changes;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        changes.swap(m_pending);
        m_bFlushPosted = false;
    }
    if (m_List.GetSafeHwnd() == nullptr || changes.empty())
        return;
    // A batch of a build's messages is drawn once, at once, after the last.
    const bool batch = changes.size() > 1;
    if (batch)
        m_List.SetRedraw(FALSE);
    for (PendingChange& change : changes)
        ApplyChange(change);
    if (batch)
        m_List.SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

int COutputBar::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes window creation fail. Missing icons, in contrast, do not stop the bar
    // from opening.
    if (COXSizeControlBar::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateList())
        return -1;
    LoadImages();
    // Messages added before the window existed.
    FlushPendingMessages();
    return 0;
}

void COutputBar::OnDestroy()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_pending.clear();
        // A message posted to this window is lost with it; a flag left set would keep a window
        // created later from being posted to.
        m_bFlushPosted = false;
        m_nLines = 0;
        m_nErrors = 0;
    }
    // The list does not own the records behind its item data, so they are deleted while its window
    // still exists.
    if (m_List.GetSafeHwnd() != nullptr)
        DeleteAllLines();
    COXSizeControlBar::OnDestroy();
}

void COutputBar::OnSize(UINT nType, int cx, int cy)
{
    COXSizeControlBar::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the list has been created.
    if (m_List.GetSafeHwnd() != nullptr)
        m_List.MoveWindow(0, 0, cx, cy);
}

void COutputBar::OnClickMessage(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    // A click beside the lines gives item -1, which GoToMessage ignores.
    GoToMessage(reinterpret_cast<const NMITEMACTIVATE*>(pNotify)->iItem);
}

// Enter on a line goes to it as a click does: the line with the list's focus.
void COutputBar::OnReturnOnMessage(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    GoToMessage(m_List.GetNextItem(-1, LVNI_FOCUSED));
}

// Takes the editor to the task and command a line names; a line without a
// task does nothing.
void COutputBar::GoToMessage(int item)
{
    // Also covers -1 from GetNextItem when no line has the focus.
    if (item < 0 || item >= m_List.GetItemCount())
        return;
    const auto* pRecord = reinterpret_cast<const COutputMessage*>(m_List.GetItemData(item));
    if (pRecord == nullptr || pRecord->m_nTaskSerial == 0)
        return;
    if (CommandLocationTarget* pTarget = GetCommandLocationTarget())
        pTarget->GoToCommand(0, pRecord->m_nTaskSerial, pRecord->m_nRow, pRecord->m_nColumn,
                             pRecord->m_strDetail);
}

// The bar shows no context menu of its own.
void COutputBar::OnRButtonDown(UINT, CPoint) {}
// These handlers do not call the base class; default handling of a right button release would go
// on to send WM_CONTEXTMENU.
void COutputBar::OnRButtonUp(UINT, CPoint) {}
void COutputBar::OnNcRButtonDown(UINT, CPoint) {}
void COutputBar::OnNcRButtonUp(UINT, CPoint) {}
void COutputBar::OnContextMenu(CWnd*, CPoint) {}

LRESULT COutputBar::OnFlushPending(WPARAM, LPARAM)
{
    FlushPendingMessages();
    return 0;
}

CommandLocationTarget* COutputBar::GetCommandLocationTarget()
{
    CWnd* pMain = AfxGetMainWnd();
    auto* pMainFrame = dynamic_cast<CFrameWnd*>(pMain);
    if (pMainFrame == nullptr)
        return nullptr;
    // A cast across to an interface the active frame may or may not implement; if it does not, the
    // result is null and choosing a line has no effect.
    return dynamic_cast<CommandLocationTarget*>(pMainFrame->GetActiveFrame());
}

BOOL COutputBar::CreateList()
{
    // Created with an empty rectangle: OnSize gives the list its size, and FitColumn widens the
    // column as lines arrive.
    if (!m_List.Create(kListStyle, CRect(0, 0, 0, 0), this, kOutputListID))
        return FALSE;
    m_List.InsertColumn(0, kColumnTitle, LVCFMT_LEFT);
    CRect client;
    m_List.GetClientRect(&client);
    m_List.SetColumnWidth(0, client.Width());
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    return TRUE;
}

void COutputBar::LoadImages()
{
    if (!m_Images.Create(kIconSize, kIconSize, ILC_COLOR8 | ILC_MASK, kInitialImages, kImageGrowth))
        return;
    for (UINT id : kImageIcons) {
        const HICON hIcon = static_cast<HICON>(::LoadImageA(
            AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, kIconSize, kIconSize, 0));
        // The image list keeps its own copy of the icon, so the loaded handle is destroyed right
        // after.
        m_Images.Add(hIcon);
        if (hIcon != nullptr)
            ::DestroyIcon(hIcon);
    }
    m_List.SetImageList(&m_Images, LVSIL_SMALL);
}

void COutputBar::DeliverPending()
{
    // Without a window this is false as well; then nothing can be posted either, and the changes
    // wait in the queue until OnCreate flushes them.
    if (IsOnWindowThread()) {
        FlushPendingMessages();
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_bFlushPosted || m_pending.empty())
        return;
    // One message for any number of changes, so a long build cannot fill the
    // UI thread's message queue; a failed post is retried by the next call.
    const HWND hWnd = GetSafeHwnd();
    m_bFlushPosted = hWnd != nullptr && ::PostMessageA(hWnd, kFlushPendingMessage, 0, 0) != FALSE;
}

bool COutputBar::IsOnWindowThread() const
{
    const HWND hWnd = GetSafeHwnd();
    return hWnd != nullptr && ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId();
}

void COutputBar::ApplyChange(PendingChange& change)
{
    switch (change.kind) {
    case ChangeKind::Clear:
        DeleteAllLines();
        break;
    case ChangeKind::RemoveFirst:
        if (m_List.GetItemCount() == 0)
            break;
        // Deleted before the item, because the list line holds the only pointer to the record.
        delete reinterpret_cast<COutputMessage*>(m_List.GetItemData(0));
        m_List.DeleteItem(0);
        break;
    case ChangeKind::Add:
        AppendLine(change.text, std::move(change.record));
        break;
    }
}

void COutputBar::AppendLine(const CString& text, std::unique_ptr<COutputMessage> record)
{
    int nTextWidth = 0;
    {
        CClientDC dc(&m_List);
        nTextWidth = dc.GetTextExtent(text).cx;
    }
    // The image number is read here, before release() below empties the pointer.
    const int item = m_List.InsertItem(m_List.GetItemCount(), text, record->m_nImage);
    // On a failed insert the record is still held by the unique_ptr and is freed on return.
    if (item < 0)
        return;
    // From here the line owns the record; ApplyChange or DeleteAllLines deletes it.
    m_List.SetItemData(item, reinterpret_cast<DWORD_PTR>(record.release()));
    FitColumn(nTextWidth);
}

void COutputBar::DeleteAllLines()
{
    const int count = m_List.GetItemCount();
    for (int i = 0; i < count; ++i) {
        delete reinterpret_cast<COutputMessage*>(m_List.GetItemData(i));
        // Cleared so that a notification sent while the items are being removed finds null, which
        // GoToMessage tests for, and not a deleted record.
        m_List.SetItemData(i, 0);
    }
    m_List.DeleteAllItems();
}

void COutputBar::FitColumn(int nTextWidth)
{
    // With a client width of 400, a text of 650 sets the column to 550. A text of 450 sets it to
    // 350, which the check below raises to 400, so that check has to come last.
    if (m_List.GetColumnWidth(0) < nTextWidth)
        m_List.SetColumnWidth(0, nTextWidth - kColumnWidthReduction);
    CRect client;
    m_List.GetClientRect(&client);
    if (m_List.GetColumnWidth(0) < client.Width())
        m_List.SetColumnWidth(0, client.Width());
}
