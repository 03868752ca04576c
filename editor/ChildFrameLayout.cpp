// The child frame's layout as a show stores it, and its fitting to the room
// the frame has: stored sizes that can be nobody's are replaced by the
// frame's defaults, and every layout of a shown frame keeps the panes and
// every docked bar usable, sharing the room in the proportions they want.
#include "editor/ChildFrame.h"

#include "document/QuivaneDoc.h"
#include "editor/LayoutFit.h"
#include "toolkit/docking/OXDockedBarReach.h"
#include "toolkit/docking/OXSizeDockBar.h"

#include <algorithm>
#include <cstdint>

namespace {

// The outer splitter's room between two panes.
constexpr int kPaneGap = 7;
// What a docked row takes beyond its bars' thickness (its splitter, less the
// bars' overlap), counted low so that a layout saved in this room fits as it is.
constexpr int kDockedRowOverhead = 4;
// The task tree and the command list show their captions and a few rows.
constexpr int kLeastTaskWidth = 120;
constexpr int kLeastCommandWidth = 200;
constexpr int kLeastPaneHeight = 120;

using DockedRow = std::vector<COXSizeControlBar*>;

struct DockSide
{
    UINT nID;
    COXSizeDockBar* pDock;
};

// The shown sizable bars of each row of a dock bar.
std::vector<DockedRow> DockedRows(const COXSizeDockBar& dock)
{
    std::vector<DockedRow> rows(1);
    const CPtrArray& arr = dock.m_arrBars;
    for (int i = 1; i < static_cast<int>(arr.GetSize()); ++i) {
        void* p = arr[i];
        if (p == nullptr) {
            rows.emplace_back();
            continue;
        }
        // Small values stand for bars that are not there.
        if (reinterpret_cast<std::uintptr_t>(p) < 0x10000)
            continue;
        auto* pBar = static_cast<CControlBar*>(p);
        auto* pSizeBar = dynamic_cast<COXSizeControlBar*>(pBar);
        if (pSizeBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsVisible() &&
            COXSizeDockBar::IsSizableBar(pBar))
            rows.back().push_back(pSizeBar);
    }
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [](const DockedRow& r) { return r.empty(); }),
        rows.end());
    return rows;
}

LONG& Thickness(const COXSizeDockBar& dock, COXSizeControlBar* pBar)
{
    CSize& size = dock.DockedSize(pBar);
    return dock.IsHorizontal() ? size.cy : size.cx;
}

void SetPaneSize(CSplitterWnd& splitter, bool bRow, int index, int size)
{
    int current = 0;
    int minimum = 0;
    if (bRow) {
        splitter.GetRowInfo(index, current, minimum);
        splitter.SetRowInfo(index, size, minimum);
    } else {
        splitter.GetColumnInfo(index, current, minimum);
        splitter.SetColumnInfo(index, size, minimum);
    }
}

int KeepSane(int nStored, int nCurrent)
{
    return IsNonsenseExtent(nStored) ? nCurrent : nStored;
}

} // namespace

void CChildFrame::ApplyShowDockLayout(const CObject& state, const int* pSizes)
{
    const auto* pState = dynamic_cast<const CDockState*>(&state);
    if (pState == nullptr)
        return;
    for (int bar = 0; bar < kFrameDockSizeCount / kDockSizesPerBar; ++bar) {
        COXSizeControlBar* pBar = LayoutBar(bar);
        const int* pIn = pSizes + bar * kDockSizesPerBar;
        const CSize horz = pBar->m_HorzDockSize;
        const CSize vert = pBar->m_VertDockSize;
        pBar->m_HorzDockSize = CSize(KeepSane(pIn[0], horz.cx), KeepSane(pIn[1], horz.cy));
        pBar->m_VertDockSize = CSize(KeepSane(pIn[2], vert.cx), KeepSane(pIn[3], vert.cy));
    }
    // The sizes just read are what the bars want until the user changes them.
    m_BarFits.clear();
    SetDockState(*pState);
    RecalcLayout();
}

void CChildFrame::ApplyShowSplitterSizes(const int* pSizes)
{
    const int header =
        IsNonsenseExtent(pSizes[0]) ? kHeaderRowHeight : (std::min)(pSizes[0], kHeaderRowMaximum);
    const int tasks = IsNonsenseExtent(pSizes[2]) ? kTaskColumnWidth : pSizes[2];
    SetPaneSize(m_wndSplitter, true, 0, header);
    SetPaneSize(m_wndSplitter, false, 0, tasks);
    if (!IsNonsenseExtent(pSizes[1]))
        SetPaneSize(m_wndSplitter, true, 1, pSizes[1]);
    if (!IsNonsenseExtent(pSizes[3]))
        SetPaneSize(m_wndSplitter, false, 1, pSizes[3]);
    m_nWantedTaskWidth = tasks;
    m_nWantedCommandWidth = IsNonsenseExtent(pSizes[3]) ? 0 : pSizes[3];
    m_nFittedTaskWidth = -1;
    m_sizeWantedPanes.cx = m_nWantedCommandWidth > 0 ? tasks + kPaneGap + pSizes[3] : 0;
    m_sizeWantedPanes.cy = IsNonsenseExtent(pSizes[1]) ? 0 : header + kPaneGap + pSizes[1];
    m_wndSplitter.RecalcLayout();
}

void CChildFrame::RecalcLayout(BOOL bNotify)
{
    const bool fit = !m_bInRecalcLayout && IsLaidOutForUser();
    if (fit)
        FitDockedRows();
    CChildFrameBase::RecalcLayout(bNotify);
    if (fit)
        FitPanes();
}

// A hidden frame (a show being opened), a minimized one and one in the
// minimized main window have no room of their own to fit into.
bool CChildFrame::IsLaidOutForUser() const
{
    CRect client;
    GetClientRect(&client);
    return m_wndSplitter.GetSafeHwnd() != nullptr && (GetStyle() & WS_VISIBLE) != 0 &&
           !::IsIconic(::GetAncestor(m_hWnd, GA_ROOT)) && !IsIconic() && !client.IsRectEmpty();
}

CRect CChildFrame::GetRoomForLayout() const
{
    CRect room;
    GetClientRect(&room);
    if (m_wndStatusBar.GetSafeHwnd() != nullptr && m_wndStatusBar.IsVisible()) {
        CRect status;
        m_wndStatusBar.GetWindowRect(&status);
        room.bottom -= status.Height();
    }
    return room;
}

void CChildFrame::FitDockedRows()
{
    const CRect room = GetRoomForLayout();
    int cyHeader = 0;
    int cyLeast = 0;
    m_wndSplitter.GetRowInfo(0, cyHeader, cyLeast);
    FitDockedAxis({AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM}, room.Height(),
                  LayoutPart{m_sizeWantedPanes.cy, cyHeader + kPaneGap + kLeastPaneHeight});
    FitDockedAxis(
        {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}, room.Width(),
        LayoutPart{m_sizeWantedPanes.cx, kLeastTaskWidth + kPaneGap + kLeastCommandWidth});
}

// The rows of the two dock bars across one side of the frame and the panes
// between them share that side's length.
void CChildFrame::FitDockedAxis(std::initializer_list<UINT> sides, int nLength, LayoutPart panes)
{
    std::vector<std::pair<COXSizeDockBar*, DockedRow>> rows;
    for (UINT nID : sides)
        if (auto* pDock = dynamic_cast<COXSizeDockBar*>(GetControlBar(nID)))
            for (DockedRow& row : DockedRows(*pDock))
                rows.emplace_back(pDock, std::move(row));
    if (rows.empty())
        return;
    std::vector<LayoutPart> parts;
    for (const auto& [pDock, row] : rows) {
        LayoutPart part{0, OX_USABLE_DOCKED_THICKNESS};
        for (COXSizeControlBar* pBar : row)
            part.nWanted = (std::max)(part.nWanted, WantedThickness(*pDock, pBar));
        parts.push_back(part);
    }
    parts.push_back(panes);
    const int nOverhead = static_cast<int>(rows.size()) * kDockedRowOverhead;
    const std::vector<int> sizes = ShareRoom(nLength - nOverhead, parts);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (COXSizeControlBar* pBar : rows[i].second)
            SetFittedThickness(*rows[i].first, pBar, sizes[i]);
}

// The dock bar stretches a row from its bars' windows, so a window takes its
// new thickness at once, keeping its length.
void CChildFrame::SetFittedThickness(const COXSizeDockBar& dock, COXSizeControlBar* pBar,
                                     int nThickness)
{
    m_BarFits[pBar].nFitted = nThickness;
    if (Thickness(dock, pBar) == nThickness)
        return;
    Thickness(dock, pBar) = nThickness;
    CRect window;
    pBar->GetWindowRect(&window);
    const CSize size = dock.IsHorizontal() ? CSize(window.Width(), nThickness)
                                           : CSize(nThickness, window.Height());
    pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// What a bar wants across its row: what it had when the fit last left it,
// unless the user, a stored layout or a move to another side changed it since.
int CChildFrame::WantedThickness(const COXSizeDockBar& dock, COXSizeControlBar* pBar)
{
    BarFit& fit = m_BarFits[pBar];
    const int nNow = Thickness(dock, pBar);
    const auto nDockID = static_cast<UINT>(dock.GetDlgCtrlID());
    if (fit.nDockID != nDockID || fit.nFitted != nNow)
        fit.nWanted = nNow;
    fit.nDockID = nDockID;
    return fit.nWanted;
}

// The task tree and the command list share the splitter's width; the command
// list takes what the task column leaves.
void CChildFrame::FitPanes()
{
    CRect client;
    m_wndSplitter.GetClientRect(&client);
    int nTasks = 0;
    int nLeast = 0;
    m_wndSplitter.GetColumnInfo(0, nTasks, nLeast);
    if (m_nFittedTaskWidth >= 0 && nTasks != m_nFittedTaskWidth)
        m_nWantedTaskWidth = nTasks;
    const std::vector<int> sizes =
        ShareRoom(client.Width() - kPaneGap, {{m_nWantedTaskWidth, kLeastTaskWidth},
                                              {m_nWantedCommandWidth, kLeastCommandWidth}});
    m_nFittedTaskWidth = sizes[0];
    if (sizes[0] == nTasks)
        return;
    SetPaneSize(m_wndSplitter, false, 0, sizes[0]);
    m_wndSplitter.RecalcLayout();
}
