/*
 * Adds caption bars, a resize lock and row hiding to a splitter. Caption mode swaps the bar
 * metrics and paints a title and grip over each bar; the painting also records the rectangle that
 * the mouse handlers test, so a bar must have been drawn before it can be dragged. With resizing
 * off, the handlers return before the base class sees the mouse. Hiding a row renumbers the panes,
 * because the splitter finds them by control id.
 */
#include "editor/CaptionSplitterWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCaptionSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(CCaptionSplitterWnd, CSplitterWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// A caption bar: 20 pixels, no shared border.
constexpr int kCaptionBarSize = 20;
constexpr char kCaptionTitle[] = "Available Commands";
constexpr char kCaptionFace[] = "Microsoft Sans Serif";
constexpr int kCaptionFontHeight = 14;
constexpr int kCaptionFontWeight = 400;
constexpr COLORREF kCaptionFill = RGB(208, 208, 208);
constexpr int kCaptionInset = 10;
constexpr int kCaptionTextX = 5;
constexpr int kCaptionTextY = 3;
// The grip: three etched lines above the bar's bottom, ending short of its right.
constexpr int kGripLength = 15;
constexpr int kGripRightGap = 3;
constexpr int kGripOffsets[] = {7, 11, 15};
// Presses this far below the caption still take the bar.
constexpr int kCaptionHitExtension = 8;
constexpr int kPaneIdRowStep = 16;

} // namespace

// The base class has set its metrics by now, so these are the values that leaving caption mode
// brings back.
CCaptionSplitterWnd::CCaptionSplitterWnd() : m_savedMetrics(CurrentMetrics()) {}

CCaptionSplitterWnd::SplitterMetrics CCaptionSplitterWnd::CurrentMetrics() const
{
    return {m_cxSplitter,    m_cySplitter,    m_cxBorderShare,
            m_cyBorderShare, m_cxSplitterGap, m_cySplitterGap};
}

void CCaptionSplitterWnd::ApplyMetrics(const SplitterMetrics& metrics)
{
    m_cxSplitter = metrics.cxSplitter;
    m_cySplitter = metrics.cySplitter;
    m_cxBorderShare = metrics.cxBorderShare;
    m_cyBorderShare = metrics.cyBorderShare;
    m_cxSplitterGap = metrics.cxSplitterGap;
    m_cySplitterGap = metrics.cySplitterGap;
}

void CCaptionSplitterWnd::SetCaptionMode(BOOL bCaptionMode)
{
    // Only the numbers change here; the panes take their new places at the next layout.
    m_bCaptionMode = bCaptionMode;
    if (bCaptionMode)
        ApplyMetrics({kCaptionBarSize, kCaptionBarSize, 0, 0, kCaptionBarSize, kCaptionBarSize});
    else
        ApplyMetrics(m_savedMetrics);
}

BOOL CCaptionSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                                     CCreateContext* pContext)
{
    if (row < 0 || row >= kMaxCells || col < 0 || col >= kMaxCells ||
        m_pCreatedViews[row][col] != nullptr)
        return FALSE;
    if (!CSplitterWnd::CreateView(row, col, pViewClass, sizeInit, pContext))
        return FALSE;
    // Recorded only after success, so a failed creation can be tried again for the same cell.
    m_pCreatedViews[row][col] = GetPane(row, col);
    return TRUE;
}

void CCaptionSplitterWnd::MoveActivePaneOffRow(int row)
{
    int activeRow = -1;
    int activeCol = -1;
    if (GetActivePane(&activeRow, &activeCol) == nullptr || activeRow != row)
        return;
    // Of two rows, hiding row 0 activates row 1 and hiding row 1 activates row 0.
    const int nextRow = row + 1 < m_nRows ? row + 1 : 0;
    SetActivePane(nextRow, activeCol);
}

void CCaptionSplitterWnd::HideRow(int row)
{
    // One row must remain, since the steps below need a visible row to take the focus and the
    // height.
    if (row < 0 || row >= m_nRows || m_nRows < 2)
        return;
    // Has to come before the renumbering, while row numbers still match the panes' ids.
    MoveActivePaneOffRow(row);
    // Parked below the last row that can ever exist, so no pane id clashes.
    for (int col = 0; col < m_nCols; ++col) {
        CWnd* pPane = GetPane(row, col);
        if (pPane == nullptr)
            continue;
        pPane->ShowWindow(SW_HIDE);
        pPane->SetDlgCtrlID(AFX_IDW_PANE_FIRST + kPaneIdRowStep * m_nMaxRows + col);
    }
    // Runs from top to bottom, so each row takes the ids that the row above it has just given up.
    // In the other order two panes would share an id and GetPane could find the wrong one.
    for (int below = row + 1; below < m_nRows; ++below)
        for (int col = 0; col < m_nCols; ++col)
            if (CWnd* pPane = GetPane(below, col))
                pPane->SetDlgCtrlID(IdFromRowCol(below - 1, col));
    // The entry moves to the end instead of being dropped, which keeps the array at its full
    // length while the visible rows stay in front.
    const CRowColInfo hidden = m_pRowInfo[static_cast<std::size_t>(row)];
    m_pRowInfo.erase(m_pRowInfo.begin() + row);
    m_pRowInfo.push_back(hidden);
    --m_nRows;
    // The last visible row takes over the hidden height: with rows of 100 and 50, hiding row 0
    // leaves one row with a current size of 100.
    m_pRowInfo[static_cast<std::size_t>(m_nRows - 1)].nCurSize = hidden.nCurSize;
    RecalcLayout();
}

void CCaptionSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (!m_bCaptionMode) {
        CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
        return;
    }
    if (nType == splitBox)
        return;
    CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
    // Without a device context there is nothing to paint on, and the recorded caption stays as it
    // was.
    if (nType != splitBar || pDC == nullptr)
        return;
    DrawCaption(pDC, rect);
    // A bar from y 100 to 120 is recorded as 100 to 128.
    m_rectCaption = rect;
    m_rectCaption.bottom += kCaptionHitExtension;
}

void CCaptionSplitterWnd::DrawCaption(CDC* pDC, const CRect& rect)
{
    CRect fill = rect;
    fill.DeflateRect(kCaptionInset, 0);
    pDC->FillSolidRect(&fill, kCaptionFill);

    // Starts from the font already in the context, so fields not set below, such as the character
    // set, carry over.
    LOGFONTA lf = {};
    ::GetObjectA(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), sizeof(lf), &lf);
    lf.lfHeight = kCaptionFontHeight;
    lf.lfWeight = kCaptionFontWeight;
    lstrcpynA(lf.lfFaceName, kCaptionFace, LF_FACESIZE);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    const COLORREF oldColor = pDC->SetTextColor(RGB(0, 0, 0));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect text(rect.left + kCaptionTextX, rect.top + kCaptionTextY, rect.right, rect.bottom);
    pDC->DrawText(kCaptionTitle, -1, &text, DT_BOTTOM);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
    // The old font must return before font is destroyed at the end of the function.
    pDC->SelectObject(pOldFont);

    // For a bar whose right edge is 300 and bottom 120, the lines run from x 282 to 297 at y 113,
    // 109 and 105.
    for (int offset : kGripOffsets) {
        CRect grip(rect.right - kGripRightGap - kGripLength, rect.bottom - offset,
                   rect.right - kGripRightGap, rect.bottom - offset + 2);
        pDC->DrawEdge(&grip, EDGE_ETCHED, BF_TOP);
    }
}

void CCaptionSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bResizing)
        return;
    if (!m_bCaptionMode || m_rectCaption.PtInRect(point))
        CSplitterWnd::OnLButtonDown(nFlags, point);
    m_bCaptionTracking = TRUE;
}

void CCaptionSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bResizing)
        return;
    if (!m_bCaptionMode) {
        CSplitterWnd::OnMouseMove(nFlags, point);
        return;
    }
    // A drag may leave the bar, so moves still reach the base class while tracking. Elsewhere the
    // arrow replaces any resize cursor.
    if (m_rectCaption.PtInRect(point) || m_bCaptionTracking)
        CSplitterWnd::OnMouseMove(nFlags, point);
    else
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
}

void CCaptionSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bResizing)
        return;
    // Passed on wherever the button is released, so that the base class can end a drag outside the
    // caption.
    CSplitterWnd::OnLButtonUp(nFlags, point);
    m_bCaptionTracking = FALSE;
}

void CCaptionSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CSplitterWnd::OnSize(nType, cx, cy);
    // The grip and fill are placed from the bar's right edge, so a new width makes the old
    // painting stale.
    Invalidate(TRUE);
}
