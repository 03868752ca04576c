/*
 * Splits a window into a grid of child panes and lets the user drag the bars between them.
 * CreateStatic fixes the grid and CreateView fills its cells, but the panes stay without size
 * until RecalcLayout runs, directly or after a resize. Layout turns ideal sizes into current
 * sizes; painting, hit testing and dragging derive the bar positions from those through RowStart
 * and ColumnStart. A drag rewrites one ideal size and lays out again. Panes are looked up by
 * control id, so no pane pointer is kept.
 */
#include "framework/bars/SplitterWnd.h"

#include "framework/app/MessageMap.h"
#include "framework/app/StandardIds.h"
#include "framework/docview/CreateContext.h"
#include "framework/docview/View.h"
#include "framework/gdi/DC.h"
#include "framework/windows/FrameWnd.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// Pane ids: AFX_IDW_PANE_FIRST + 16 * row + column.
constexpr int kPaneIdRowStep = 16;
// Must not exceed kPaneIdRowStep: a column 16 in row 0 would get the same id as column 0 in row 1.
constexpr int kMaxRowsCols = 16;
// Hit codes are a base plus the index of the pane before the bar. At most 15 bars run each way, so
// columns use 100 to 114 and rows 200 to 214 without overlap.
constexpr int kHitColumnBar = 100;
constexpr int kHitRowBar = 200;

} // namespace

CSplitterWnd::CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || nRows < 1 || nCols < 1 || nRows > kMaxRowsCols ||
        nCols > kMaxRowsCols)
        return FALSE;
    // Counts and vectors are set before the window is created, because a WM_SIZE sent during
    // creation leads to RecalcLayout, which indexes the vectors by these counts.
    m_nMaxRows = m_nRows = nRows;
    m_nMaxCols = m_nCols = nCols;
    m_pRowInfo.assign(static_cast<std::size_t>(nRows), CRowColInfo{});
    m_pColInfo.assign(static_cast<std::size_t>(nCols), CRowColInfo{});
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::CreateEx(0, cls, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0,
                          pParentWnd->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == nullptr ||
        GetPane(row, col) != nullptr)
        return FALSE;
    // The sizes belong to the whole column and row, so the view created last in a column decides
    // its width. They stay set even if the creation below fails.
    m_pColInfo[static_cast<std::size_t>(col)].nIdealSize = sizeInit.cx;
    m_pRowInfo[static_cast<std::size_t>(row)].nIdealSize = sizeInit.cy;
    auto* pWnd = dynamic_cast<CWnd*>(pViewClass->CreateObject());
    if (pWnd == nullptr)
        return FALSE;
    // A view that fails to create deletes itself (PostNcDestroy).
    if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                      static_cast<UINT>(IdFromRowCol(row, col)), pContext))
        return FALSE;
    return TRUE;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    // Row 2, column 3 gives AFX_IDW_PANE_FIRST + 35; IsChildPane reverses this by division and
    // remainder.
    return AFX_IDW_PANE_FIRST + row * kPaneIdRowStep + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (m_hWnd == nullptr || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    HWND hWnd = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return hWnd != nullptr ? CWnd::FromHandle(hWnd) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (pWnd == nullptr || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    // An offset of 35 gives row 2, column 3. The test for a negative id is needed because -1 would
    // divide to row 0 and column -1, which pass both upper limits. The outputs are written only on
    // success.
    const int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    const int row = id / kPaneIdRowStep;
    const int col = id % kPaneIdRowStep;
    if (id < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow != nullptr)
        *pRow = row;
    if (pCol != nullptr)
        *pCol = col;
    return TRUE;
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pPane = nullptr;
    if (CFrameWnd* pFrame = GetParentFrame())
        pPane = reinterpret_cast<CWnd*>(pFrame->GetActiveView());
    // Focus is consulted only when the frame has no active view. An active view that is not a
    // direct child of this splitter gives nullptr, and so does focus in a control inside a pane.
    if (pPane == nullptr)
        pPane = CWnd::FromHandle(::GetFocus());
    return IsChildPane(pPane, pRow, pCol) ? pPane : nullptr;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    // A given pWnd wins and row and col are then ignored. Views are activated through the frame so
    // that GetActivePane finds them there; other windows just get the focus.
    CWnd* pPane = pWnd != nullptr ? pWnd : GetPane(row, col);
    if (pPane == nullptr)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    auto* pView = dynamic_cast<CView*>(pPane);
    if (pFrame != nullptr && pView != nullptr)
        pFrame->SetActiveView(pView);
    else
        pPane->SetFocus();
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= static_cast<int>(m_pRowInfo.size()))
        return;
    cyCur = m_pRowInfo[static_cast<std::size_t>(row)].nCurSize;
    cyMin = m_pRowInfo[static_cast<std::size_t>(row)].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= static_cast<int>(m_pRowInfo.size()) || cyIdeal < 0 || cyMin < 0)
        return;
    // Only stored here: nCurSize, and with it the screen, changes at the next RecalcLayout. A
    // negative size leaves both values as they were.
    m_pRowInfo[static_cast<std::size_t>(row)].nIdealSize = cyIdeal;
    m_pRowInfo[static_cast<std::size_t>(row)].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= static_cast<int>(m_pColInfo.size()))
        return;
    cxCur = m_pColInfo[static_cast<std::size_t>(col)].nCurSize;
    cxMin = m_pColInfo[static_cast<std::size_t>(col)].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= static_cast<int>(m_pColInfo.size()) || cxIdeal < 0 || cxMin < 0)
        return;
    m_pColInfo[static_cast<std::size_t>(col)].nIdealSize = cxIdeal;
    m_pColInfo[static_cast<std::size_t>(col)].nMinSize = cxMin;
}

void CSplitterWnd::LayoutRowCol(std::vector<CRowColInfo>& info, int nMax, int nSize, int nGap)
{
    // Each pane gets its ideal size while room lasts; one that would fall
    // below its minimum gets none; the last pane takes the rest.
    int left = nSize;
    // With nSize 300, gap 7 and ideals of 100 for the first two of three panes, the sizes become
    // 100, 100 and 86. A pane that gets none still uses up its gap. The last pane is not held to
    // its minimum.
    for (int i = 0; i < nMax; ++i) {
        CRowColInfo& item = info[static_cast<std::size_t>(i)];
        if (left <= 0) {
            item.nCurSize = 0;
            continue;
        }
        if (i == nMax - 1) {
            item.nCurSize = left;
            break;
        }
        int size = (std::min)(item.nIdealSize, left);
        if (size < item.nMinSize)
            size = 0;
        item.nCurSize = size;
        left -= size + nGap;
    }
}

int CSplitterWnd::RowStart(int row) const
{
    // With a border of 0, a gap of 7 and a first row of 100, row 1 starts at 107, and the bar
    // before it covers 100 to 106.
    int y = m_cyBorder;
    for (int i = 0; i < row; ++i)
        y += m_pRowInfo[static_cast<std::size_t>(i)].nCurSize + m_cySplitterGap;
    return y;
}

int CSplitterWnd::ColumnStart(int col) const
{
    int x = m_cxBorder;
    for (int i = 0; i < col; ++i)
        x += m_pColInfo[static_cast<std::size_t>(i)].nCurSize + m_cxSplitterGap;
    return x;
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_nRows < 1 || m_nCols < 1)
        return;
    CRect client;
    GetClientRect(&client);
    LayoutRowCol(m_pColInfo, m_nCols, client.Width() - 2 * m_cxBorder, m_cxSplitterGap);
    LayoutRowCol(m_pRowInfo, m_nRows, client.Height() - 2 * m_cyBorder, m_cySplitterGap);
    // DeferWindowPos may return a different handle than it was given, so each result replaces
    // hDWP. The batch moves all panes in one step.
    HDWP hDWP = ::BeginDeferWindowPos(m_nRows * m_nCols);
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col) {
            CWnd* pPane = GetPane(row, col);
            if (pPane == nullptr)
                continue;
            const int cx = m_pColInfo[static_cast<std::size_t>(col)].nCurSize;
            const int cy = m_pRowInfo[static_cast<std::size_t>(row)].nCurSize;
            // A pane without width or height is hidden, as its border could otherwise still show.
            // Each layout sets one of the two flags, so the pane returns once there is room.
            const UINT show = (cx > 0 && cy > 0) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
            hDWP = ::DeferWindowPos(hDWP, pPane->m_hWnd, nullptr, ColumnStart(col), RowStart(row),
                                    cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | show);
        }
    ::EndDeferWindowPos(hDWP);
    // The bars are drawn by this window and not by the panes, so they must be repainted at their
    // new places.
    Invalidate();
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (pDC == nullptr) {
        InvalidateRect(&rect);
        return;
    }
    // Every part gets the flat face colour; only bars and borders get a raised edge on top.
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    if (nType == splitBar || nType == splitBorder) {
        CRect edge = rect;
        ::DrawEdge(pDC->GetSafeHdc(), &edge, EDGE_RAISED,
                   nType == splitBar ? BF_RECT | BF_SOFT : BF_RECT);
    }
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Bar n fills the gap just before column n + 1, so a single column has none. Row bars are
    // drawn afterwards and cover the column bars where they cross.
    for (int col = 0; col + 1 < m_nCols; ++col) {
        const int x = ColumnStart(col + 1) - m_cxSplitterGap;
        OnDrawSplitter(&dc, splitBar, CRect(x, client.top, x + m_cxSplitterGap, client.bottom));
    }
    for (int row = 0; row + 1 < m_nRows; ++row) {
        const int y = RowStart(row + 1) - m_cySplitterGap;
        OnDrawSplitter(&dc, splitBar, CRect(client.left, y, client.right, y + m_cySplitterGap));
    }
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A resize leaves the ideal sizes alone, so a pane squeezed by a small window regains its size
    // when the window grows.
    RecalcLayout();
}

int CSplitterWnd::HitTest(CPoint pt) const
{
    // Only x is compared for column bars and only y for row bars. Columns are tried first, so a
    // crossing drags the column bar.
    for (int col = 0; col + 1 < m_nCols; ++col) {
        const int x = ColumnStart(col + 1) - m_cxSplitterGap;
        if (pt.x >= x && pt.x < x + m_cxSplitterGap)
            return kHitColumnBar + col;
    }
    for (int row = 0; row + 1 < m_nRows; ++row) {
        const int y = RowStart(row + 1) - m_cySplitterGap;
        if (pt.y >= y && pt.y < y + m_cySplitterGap)
            return kHitRowBar + row;
    }
    return -1;
}

void CSplitterWnd::TrackTo(CPoint pt)
{
    // The pane before the bar takes the distance the bar moved.
    if (m_htTrack >= kHitRowBar) {
        // Row codes are tested first because they also exceed kHitColumnBar. If row 0 starts at 0
        // and its bar at 100 was pressed at 103, the offset is 3, and moving to 153 gives an ideal
        // height of 150. A result below the minimum makes LayoutRowCol collapse the pane.
        const int row = m_htTrack - kHitRowBar;
        m_pRowInfo[static_cast<std::size_t>(row)].nIdealSize =
            (std::max)(0, static_cast<int>(pt.y) - m_nTrackOffset - RowStart(row));
    } else if (m_htTrack >= kHitColumnBar) {
        const int col = m_htTrack - kHitColumnBar;
        m_pColInfo[static_cast<std::size_t>(col)].nIdealSize =
            (std::max)(0, static_cast<int>(pt.x) - m_nTrackOffset - ColumnStart(col));
    }
    RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int hit = HitTest(point);
    if (hit < 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_htTrack = hit;
    // Distance from the bar's leading edge to the pointer, 0 to 6 for a gap of 7. Without it the
    // bar would jump to the pointer on the first move.
    m_nTrackOffset = hit >= kHitRowBar
                         ? point.y - (RowStart(hit - kHitRowBar + 1) - m_cySplitterGap)
                         : point.x - (ColumnStart(hit - kHitColumnBar + 1) - m_cxSplitterGap);
    m_bTracking = TRUE;
    // Capture keeps the moves and the button release coming when the pointer is over a pane or
    // outside the window.
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTracking)
        TrackTo(point);
    else
        CWnd::OnMouseMove(nFlags, point);
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bTracking) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // The last position is applied while m_htTrack still names the bar. The state is cleared
    // before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window at once.
    TrackTo(point);
    m_bTracking = FALSE;
    m_htTrack = -1;
    ::ReleaseCapture();
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Also ends a drag when another window takes the capture; the sizes reached so far stay.
    m_bTracking = FALSE;
    m_htTrack = -1;
    CWnd::OnCaptureChanged(pWnd);
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Panes pass WM_SETCURSOR up to their parent, so pWnd keeps the sizing cursor off points over
    // a pane. The message carries no position, hence GetCursorPos.
    if (nHitTest == HTCLIENT && pWnd == this) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const int hit = m_bTracking ? m_htTrack : HitTest(pt);
        if (hit >= 0) {
            ::SetCursor(::LoadCursorA(nullptr, hit >= kHitRowBar ? IDC_SIZENS : IDC_SIZEWE));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
