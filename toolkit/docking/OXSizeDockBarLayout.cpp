// The row layout of a sizable dock bar: the framework dock bar's rows with
// splitters between and after sizable bars, and rows that wrap when a bar
// no longer fits. The pass works in "along" (the rows' direction: x in a top
// or bottom dock bar, y in a left or right one) and "across" coordinates.
#include "toolkit/docking/OXSizeDockBar.h"

#include "toolkit/docking/OXSizeControlBar.h"
#include "toolkit/skins/OXSkin.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Bars are laid out so that each overlaps the one before it by this much. The pens therefore start
// at -kBorder2, and Place and EndRow step back by it.
constexpr int kBorder2 = 2 * AFX_CX_BORDER;
// A left dock bar grows by one pixel less than its splitter for the one after its last row.
constexpr int kLeftTrailingSplitterGrowth = 7;

// The bar array mixes three kinds of entry: null ends a row, a value below 0x10000 is a
// placeholder id rather than an address, and the rest are bars. Null and placeholders both give
// NULL here, so code looking for a row end must test the array entry itself.
CControlBar* EntryBar(const CPtrArray& arrBars, int nPos)
{
    void* p = arrBars[nPos];
    return reinterpret_cast<std::uintptr_t>(p) >= 0x10000 ? static_cast<CControlBar*>(p) : nullptr;
}

BOOL IsShownBar(const CControlBar* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsVisible();
}

// A rectangle given by its start and length along and across the rows.
struct AxisRect
{
    int nAlong = 0;
    int nAcross = 0;
    int nLength = 0;
    int nThickness = 0;
};

} // namespace

// One object serves one pass: Run relies on the initial values of the pens, sizes and row flags,
// so a second layout needs a new object.
class COXSizeDockBarLayout
{
public:
    COXSizeDockBarLayout(COXSizeDockBar& dockBar, BOOL bStretch, BOOL bHorz)
        : m_dock(dockBar), m_bHorz(dockBar.IsHorizontal()), m_bStretch(bStretch), m_bHorzArg(bHorz)
    {
    }

    CSize Run();

private:
    CRect ToRect(const AxisRect& r) const;
    AxisRect ToAxis(const CRect& rect) const;
    BOOL IsLeadingSide() const
    {
        return (m_dock.m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0;
    }
    // Looks from nPos to the row's end, not from the row's start. Placeholders and hidden bars are
    // passed over without ending the row.
    BOOL RowHasSizableFrom(int nPos) const;
    void AddSplitter(BOOL bRowSplitter, int nPos);
    void EndRow(int nPos);
    void StartRow(int nPos, CControlBar* pBar);
    // Lays out the bar at nPos; returns FALSE after a wrap inserted a row end
    // at nPos, which the pass then handles first.
    BOOL LayOutBar(int nPos, CControlBar* pBar);
    BOOL LayOutBarHere(int nPos, CControlBar* pBar);
    BOOL LayOutSizable(int nPos, CControlBar* pBar, AxisRect rect, const AxisRect& current);
    BOOL LayOutOther(int nPos, CControlBar* pBar, AxisRect rect, const AxisRect& current);
    AxisRect IdealRect(CControlBar* pBar) const;
    void Place(CControlBar* pBar, const AxisRect& rect, const AxisRect& current, BOOL bSizable);
    void Finish();
    // Records where each placed bar lies, in screen coordinates, as its most
    // recent dock place.
    void RememberPlaces(const CSize& size) const;
    // Where the dock bar's client origin will be once the frame has placed
    // it with this size (the frame moves it in the same layout).
    CPoint FinalOrigin(const CSize& size) const;
    CSize Result() const;

    COXSizeDockBar& m_dock;
    const BOOL m_bHorz;
    const BOOL m_bStretch;
    const BOOL m_bHorzArg;
    int m_nMaxAlong = 0;
    HDWP m_hDWP = nullptr;
    // Where the next bar or splitter starts. Place moves the along pen, EndRow the across pen, and
    // AddSplitter moves one of them past the strip it adds.
    int m_nPenAlong = -kBorder2;
    int m_nPenAcross = -kBorder2;
    int m_nSizeAlong = 0;
    int m_nSizeAcross = 0;
    int m_nRowThickness = 0;
    // Index of the first splitter added since the last row end, so that EndRow completes this
    // row's in-row splitters and leaves earlier rows alone.
    int m_nRowFirstSplitter = 0;
    // Stays TRUE until Place puts down a bar, so hidden bars at the front of a row do not count as
    // its start.
    BOOL m_bAtRowStart = TRUE;
    BOOL m_bPreviousSizable = FALSE;
    BOOL m_bRowHasBar = FALSE;
    BOOL m_bRowHasSizable = FALSE;
    // Describes the last closed row that showed a bar. EndRow leaves it unchanged for rows that
    // show none, so a hidden row does not lose the splitter due after a sizable one.
    BOOL m_bPreviousRowSizable = FALSE;
    // Set when a wrap inserts a row end and cleared by Place. While it is set the bar cannot wrap
    // again, which keeps the pass from inserting row ends forever.
    BOOL m_bJustWrapped = FALSE;

    struct PlacedBar
    {
        CControlBar* pBar;
        CRect rect;
    };
    // Client rectangles gathered by Place. They become screen places once the dock bar's final
    // size, and so its origin, is known.
    std::vector<PlacedBar> m_placed;
};

CRect COXSizeDockBarLayout::ToRect(const AxisRect& r) const
{
    if (m_bHorz)
        return CRect(r.nAlong, r.nAcross, r.nAlong + r.nLength, r.nAcross + r.nThickness);
    return CRect(r.nAcross, r.nAlong, r.nAcross + r.nThickness, r.nAlong + r.nLength);
}

AxisRect COXSizeDockBarLayout::ToAxis(const CRect& rect) const
{
    if (m_bHorz)
        return {rect.left, rect.top, rect.Width(), rect.Height()};
    return {rect.top, rect.left, rect.Height(), rect.Width()};
}

BOOL COXSizeDockBarLayout::RowHasSizableFrom(int nPos) const
{
    const CPtrArray& arr = m_dock.m_arrBars;
    for (int i = nPos; i < static_cast<int>(arr.GetSize()) && arr[i] != nullptr; ++i) {
        CControlBar* pBar = EntryBar(arr, i);
        if (IsShownBar(pBar) && COXSizeDockBar::IsSizableBar(pBar))
            return TRUE;
    }
    return FALSE;
}

void COXSizeDockBarLayout::AddSplitter(BOOL bRowSplitter, int nPos)
{
    // A row splitter runs along the row, an in-row splitter across it; the
    // open end is filled in once the row or the whole layout is done.
    AxisRect r{m_nPenAlong, m_nPenAcross, 0, 0};
    if (bRowSplitter) {
        r.nThickness = OX_SPLITTER_SIZE;
        m_nPenAcross += OX_SPLITTER_SIZE;
    } else {
        r.nLength = OX_SPLITTER_SIZE;
        m_nPenAlong += OX_SPLITTER_SIZE;
    }
    // Both operands must be exactly TRUE or FALSE for this comparison. A row splitter in a top or
    // bottom dock bar gives HORZ, and so does an in-row splitter in a left or right one; the two
    // mixed cases give VERT.
    const BYTE type = (bRowSplitter == m_bHorz) ? OX_SPLITTER_HORZ : OX_SPLITTER_VERT;
    m_dock.m_arrSplitters.Add(new COXSplitterRect(type, ToRect(r), static_cast<UINT>(nPos)));
}

void COXSizeDockBarLayout::EndRow(int nPos)
{
    (void)nPos;
    // A row without shown bars takes no room and adds nothing to the size.
    if (m_bRowHasBar) {
        m_nPenAcross += m_nRowThickness - kBorder2;
        m_nSizeAlong = (std::max)(m_nSizeAlong, m_nPenAlong);
        m_nSizeAcross = (std::max)(m_nSizeAcross, m_nPenAcross);
        m_nPenAlong = -kBorder2;
        const BYTE inRowType = m_bHorz ? OX_SPLITTER_VERT : OX_SPLITTER_HORZ;
        for (int i = m_nRowFirstSplitter; i < static_cast<int>(m_dock.m_arrSplitters.GetSize());
             ++i) {
            COXSplitterRect* pSplitter = m_dock.m_arrSplitters[i];
            // The row splitter that StartRow put before this row is in the same range; its open
            // end is the length, which Finish fills in.
            if (pSplitter->m_type != inRowType)
                continue;
            if (m_bHorz)
                pSplitter->m_rect.bottom = m_nPenAcross;
            else
                pSplitter->m_rect.right = m_nPenAcross;
        }
        m_bPreviousRowSizable = m_bRowHasSizable;
    }
    m_nRowThickness = 0;
    m_bAtRowStart = TRUE;
    m_bPreviousSizable = FALSE;
    m_bRowHasBar = FALSE;
    m_bRowHasSizable = FALSE;
    m_nRowFirstSplitter = static_cast<int>(m_dock.m_arrSplitters.GetSize());
}

// On the top and left the strip belongs after a sizable row, so it is added when the next shown
// row starts, and Finish adds the one after the last row. On the other sides it goes before the
// sizable row itself, unless the row's first shown bar is a sizable toolbar.
void COXSizeDockBarLayout::StartRow(int nPos, CControlBar* pBar)
{
    BOOL bSplitter = FALSE;
    if (IsLeadingSide())
        bSplitter = m_bPreviousRowSizable;
    else
        bSplitter = RowHasSizableFrom(nPos) && !OXIsKindOfClassNamed(pBar, "COXSizeToolBar");
    if (bSplitter)
        AddSplitter(TRUE, nPos);
}

// The rectangle starts at the pens, so any splitter before the bar must be added first.
AxisRect COXSizeDockBarLayout::IdealRect(CControlBar* pBar) const
{
    DWORD dwMode = LM_VERTDOCK;
    if (m_dock.m_bFloating && (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC) != 0)
        dwMode = LM_HORZ | LM_MRUWIDTH;
    else if (m_bHorz)
        dwMode = LM_HORZ | LM_HORZDOCK;
    const CSize ideal = pBar->CalcDynamicLayout(-1, dwMode);
    AxisRect r{m_nPenAlong, m_nPenAcross, 0, 0};
    r.nLength = m_bHorz ? ideal.cx : ideal.cy;
    r.nThickness = m_bHorz ? ideal.cy : ideal.cx;
    return r;
}

BOOL COXSizeDockBarLayout::LayOutBar(int nPos, CControlBar* pBar)
{
    // A wrap takes back the splitter put before the bar on the row it leaves.
    const int nSplitters = static_cast<int>(m_dock.m_arrSplitters.GetSize());
    const int nPenAlong = m_nPenAlong;
    const int nPenAcross = m_nPenAcross;
    if (LayOutBarHere(nPos, pBar))
        return TRUE;
    // The array owns its splitters, so each is deleted before its entry goes. If an in-row
    // splitter moved the pen from 300 to 308, the pen returns to 300 below; otherwise EndRow would
    // count the strip in the length of the row being closed.
    while (static_cast<int>(m_dock.m_arrSplitters.GetSize()) > nSplitters) {
        delete m_dock.m_arrSplitters[nSplitters];
        m_dock.m_arrSplitters.RemoveAt(nSplitters);
    }
    m_nPenAlong = nPenAlong;
    m_nPenAcross = nPenAcross;
    return FALSE;
}

BOOL COXSizeDockBarLayout::LayOutBarHere(int nPos, CControlBar* pBar)
{
    if (m_bAtRowStart)
        StartRow(nPos, pBar);
    const BOOL bSizable = COXSizeDockBar::IsSizableBar(pBar);
    if (bSizable && m_bPreviousSizable && !m_bAtRowStart)
        AddSplitter(FALSE, nPos);
    CRect rectCurrent;
    pBar->GetWindowRect(&rectCurrent);
    m_dock.ScreenToClient(&rectCurrent);
    const AxisRect current = ToAxis(rectCurrent);
    if (bSizable)
        return LayOutSizable(nPos, pBar, IdealRect(pBar), current);
    return LayOutOther(nPos, pBar, IdealRect(pBar), current);
}

// Only the start of the bar decides a wrap, not its end: with 600 available, a bar starting at 400
// with length 300 stays, while one starting at 600 wraps. A bar whose current window is empty or
// ends before the client origin is treated like one that does not fit.
BOOL COXSizeDockBarLayout::LayOutSizable(int nPos, CControlBar* pBar, AxisRect rect,
                                         const AxisRect& current)
{
    const BOOL bCurrentGone =
        current.nLength <= 0 || current.nThickness <= 0 || current.nAlong + current.nLength < 0;
    if (!m_bJustWrapped && (rect.nAlong >= m_nMaxAlong - kBorder2 || bCurrentGone)) {
        CPtrArray& arr = m_dock.m_arrBars;
        if (!m_bAtRowStart) {
            // The bar starts the next row, laid out once this row is closed.
            arr.InsertAt(nPos, static_cast<void*>(nullptr));
            // After the insertion the row end is at nPos and the bar at nPos + 1, where its new
            // row starts.
            m_dock.StretchRow(nPos + 1, m_nMaxAlong, arr);
            m_bJustWrapped = TRUE;
            return FALSE;
        }
        // Alone on its row: the bars after it move to a row of their own.
        if (nPos + 1 < static_cast<int>(arr.GetSize()) && arr[nPos + 1] != nullptr) {
            arr.InsertAt(nPos + 1, static_cast<void*>(nullptr));
            m_dock.StretchRow(nPos + 2, m_nMaxAlong, arr);
        }
        // The row end must already be in place, so that the length is shared without the bars that
        // moved away. The ideal size is then asked for again because stretching changes the bar's
        // length.
        m_dock.StretchRow(nPos, m_nMaxAlong, arr);
        rect = IdealRect(pBar);
    }
    if (m_bJustWrapped)
        rect.nAlong = -kBorder2;
    Place(pBar, rect, current, TRUE);
    return TRUE;
}

BOOL COXSizeDockBarLayout::LayOutOther(int nPos, CControlBar* pBar, AxisRect rect,
                                       const AxisRect& current)
{
    const BOOL bFloating = m_dock.m_bFloating;
    // Rows without sizable bars may keep gaps: a bar lying beyond the pen stays where it is. In a
    // row with a sizable bar the bars are packed, since stretching fills the row.
    if (current.nAlong > m_nPenAlong && !bFloating && !m_bPreviousSizable &&
        !RowHasSizableFrom(m_dock.GetRowStart(nPos)))
        rect.nAlong = current.nAlong;
    // A bar running over the end is pulled back, but not over the bar before it. With 500
    // available and length 120, a start of 450 becomes 380, or 400 when the pen is at 400.
    if (rect.nAlong + rect.nLength > m_nMaxAlong && !bFloating)
        rect.nAlong = (std::max)(m_nPenAlong, m_nMaxAlong - rect.nLength);
    // A wrapped bar may have taken its old position above, so it is put back at the start of the
    // new row.
    if (m_bJustWrapped) {
        rect.nAlong = -kBorder2;
    } else if (rect.nAlong >= m_nMaxAlong - kBorder2 &&
               EntryBar(m_dock.m_arrBars, nPos - 1) != nullptr) {
        m_dock.m_arrBars.InsertAt(nPos, static_cast<void*>(nullptr));
        m_bJustWrapped = TRUE;
        return FALSE;
    }
    Place(pBar, rect, current, FALSE);
    return TRUE;
}

void COXSizeDockBarLayout::Place(CControlBar* pBar, const AxisRect& rect, const AxisRect& current,
                                 BOOL bSizable)
{
    const CRect rectNew = ToRect(rect);
    // A layout query moves no windows. DeferWindowPos returns NULL on failure, and the handle test
    // then skips the moves that remain.
    if (rectNew != ToRect(current) && !m_dock.m_bLayoutQuery && m_hDWP != nullptr)
        m_hDWP = ::DeferWindowPos(m_hDWP, pBar->m_hWnd, nullptr, rectNew.left, rectNew.top,
                                  rectNew.Width(), rectNew.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_nPenAlong = rect.nAlong + rect.nLength - kBorder2;
    m_nRowThickness = (std::max)(m_nRowThickness, rect.nThickness);
    if (pBar->m_pDockContext != nullptr && !m_dock.m_bFloating && !m_dock.m_bLayoutQuery)
        m_placed.push_back({pBar, rectNew});
    m_bRowHasBar = TRUE;
    m_bRowHasSizable |= bSizable;
    m_bPreviousSizable = bSizable;
    m_bAtRowStart = FALSE;
    m_bJustWrapped = FALSE;
}

void COXSizeDockBarLayout::Finish()
{
    const int nCount = static_cast<int>(m_dock.m_arrBars.GetSize());
    // Closes a last row that has no row end of its own, since its thickness is not yet in the
    // size.
    if (m_dock.m_arrBars[nCount - 1] != nullptr)
        EndRow(nCount);
    if (m_bPreviousRowSizable && IsLeadingSide()) {
        AddSplitter(TRUE, nCount - 1);
        // EndRow has already fixed the size, and AddSplitter moves only the pen, so the strip's
        // room is added here.
        m_nSizeAcross += m_bHorz ? OX_SPLITTER_SIZE : kLeftTrailingSplitterGrowth;
    }
    if (m_hDWP != nullptr)
        ::EndDeferWindowPos(m_hDWP);
    m_hDWP = nullptr;
    const BYTE rowType = m_bHorz ? OX_SPLITTER_HORZ : OX_SPLITTER_VERT;
    // Row splitters span the longest row, whose length is known only after the last EndRow.
    for (int i = 0; i < static_cast<int>(m_dock.m_arrSplitters.GetSize()); ++i) {
        COXSplitterRect* pSplitter = m_dock.m_arrSplitters[i];
        if (pSplitter->m_type != rowType)
            continue;
        if (m_bHorz)
            pSplitter->m_rect.right = m_nSizeAlong;
        else
            pSplitter->m_rect.bottom = m_nSizeAlong;
    }
}

CSize COXSizeDockBarLayout::Result() const
{
    CSize size = m_bHorz ? CSize(m_nSizeAlong, m_nSizeAcross) : CSize(m_nSizeAcross, m_nSizeAlong);
    // Deflating an empty rectangle by the borders gives negative extents, so subtracting them adds
    // the borders: a width of -4 makes the size 4 larger. A zero extent stays zero, so an empty
    // dock bar gets no borders.
    CRect inside(0, 0, 0, 0);
    m_dock.CalcInsideRect(inside, m_bHorzArg);
    if (!(m_bStretch && m_bHorzArg) && size.cx != 0)
        size.cx -= inside.Width();
    if ((!m_bStretch || m_bHorzArg) && size.cy != 0)
        size.cy -= inside.Height();
    size.cy += m_dock.GetTabStripHeight();
    return size;
}

CSize COXSizeDockBarLayout::Run()
{
    const CSize maxSize = m_dock.GetMaximumSize();
    m_nMaxAlong = m_bHorz ? maxSize.cx : maxSize.cy;
    if (!m_dock.m_bLayoutQuery)
        m_hDWP = ::BeginDeferWindowPos(static_cast<int>(m_dock.m_arrBars.GetSize()));
    m_dock.DeleteSplitters();
    // Entry 0 is the row end that opens the array. The size is read again on every turn because
    // wraps insert entries during the pass.
    for (int i = 1; i < static_cast<int>(m_dock.m_arrBars.GetSize()); ++i) {
        if (m_dock.m_arrBars[i] == nullptr) {
            EndRow(i);
            continue;
        }
        CControlBar* pBar = EntryBar(m_dock.m_arrBars, i);
        if (!IsShownBar(pBar))
            continue;
        // If the bar at 3 wraps, the new row end is at 3 and the bar at 4. Stepping back makes the
        // next turn close the row at 3, and the turn after lays out the bar again.
        if (!LayOutBar(i, pBar))
            --i; // the row end just inserted at i comes next
    }
    Finish();
    const CSize size = Result();
    RememberPlaces(size);
    return size;
}

CPoint COXSizeDockBarLayout::FinalOrigin(const CSize& size) const
{
    CPoint origin(0, 0);
    CWnd* pParent = m_dock.GetParent();
    const CRect& room = m_dock.m_rectLayout;
    // Without a layout rectangle or a parent, the current window position is used as it stands.
    if (room.IsRectEmpty() || pParent == nullptr) {
        m_dock.ClientToScreen(&origin);
        return origin;
    }
    const DWORD dwAlign = m_dock.GetBarStyle() & CBRS_ALIGN_ANY;
    origin = room.TopLeft();
    // Bottom and right dock bars are anchored at their far edge, so the origin depends on the
    // size: with the room's bottom at 800 and a height of 100, y is 700. The size is capped at the
    // room, which keeps the origin inside it.
    if (dwAlign & CBRS_ALIGN_BOTTOM)
        origin.y =
            room.bottom - (std::min)(static_cast<int>(size.cy), static_cast<int>(room.Height()));
    else if (dwAlign & CBRS_ALIGN_RIGHT)
        origin.x =
            room.right - (std::min)(static_cast<int>(size.cx), static_cast<int>(room.Width()));
    pParent->ClientToScreen(&origin);
    return origin;
}

void COXSizeDockBarLayout::RememberPlaces(const CSize& size) const
{
    const CPoint origin = FinalOrigin(size);
    for (const PlacedBar& placed : m_placed) {
        CRect rect = placed.rect;
        rect.OffsetRect(origin);
        // The framework's dock context uses this id and rectangle to put a floating bar back where
        // it was last docked.
        placed.pBar->m_pDockContext->m_uMRUDockID = static_cast<UINT>(m_dock.GetDlgCtrlID());
        placed.pBar->m_pDockContext->m_rectMRUDockPos = rect;
    }
}

// The layout rectangle wins when there is one. Without a frame the size is large enough that bars
// practically never wrap. Otherwise the top and bottom dock bars cut the height, which limits left
// and right dock bars; Run takes only the width for top and bottom ones.
CSize COXSizeDockBar::GetMaximumSize() const
{
    if (!m_rectLayout.IsRectEmpty())
        return m_rectLayout.Size();
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == nullptr)
        return CSize(32767, 32767);
    CRect rect;
    pFrame->GetClientRect(&rect);
    pFrame->ClientToScreen(&rect);
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (!pBar->IsDockBar() || static_cast<const CDockBar*>(pBar)->m_bFloating ||
            !IsShownBar(pBar))
            continue;
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        if (pBar->GetBarStyle() & CBRS_ALIGN_TOP)
            rect.top = (std::max)(rect.top, rectBar.bottom);
        if (pBar->GetBarStyle() & CBRS_ALIGN_BOTTOM)
            rect.bottom = (std::min)(rect.bottom, rectBar.top);
    }
    return CSize(rect.Width(), (std::max)(0, static_cast<int>(rect.Height())));
}

CSize COXSizeDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // With fewer than two entries there is nothing beyond the opening row end, and the pass counts
    // on at least two: it starts at entry 1, and Finish reads the last entry.
    if (m_arrBars.GetSize() < 2)
        return CControlBar::CalcFixedLayout(bStretch, bHorz);
    COXSizeDockBarLayout layout(*this, bStretch, bHorz);
    return layout.Run();
}
