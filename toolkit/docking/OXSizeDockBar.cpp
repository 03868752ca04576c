/*
 * Lays out the rows of a dock bar so that its sizable bars share the length the other bars leave.
 * The bar array is a list of rows with a null entry between them, and most of the code finds a
 * row, measures its windows with MeasureRow and has StretchRow write new docked sizes. The frame's
 * layout enters through OnSizeParent, which makes room for bars shown again, restretches the rows
 * when the length or the set of visible bars changed, and then lets the base class place the bars.
 * ExpandBar and MakeRoomForBar change one row outside that path. The strip of the tab control is
 * taken off the height before rows are measured, and painting is left to the skin part.
 */
#include "toolkit/docking/OXSizeDockBar.h"

#include "toolkit/docking/OXDockedBarReach.h"
#include "toolkit/docking/OXSizeControlBar.h"
#include "toolkit/skins/OXDockbarSkinClassic.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <algorithm>
#include <cstdint>
#include <vector>

IMPLEMENT_DYNAMIC(COXSizeDockBar, CDockBar)

BEGIN_MESSAGE_MAP(COXSizeDockBar, CDockBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCPAINT()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// Neighbouring docked bars overlap by their doubled border.
constexpr int kBorder2 = 2 * AFX_CX_BORDER;
// The tab control: child, visible, never takes the focus, tabs at the bottom.
constexpr DWORD kTabCtrlStyle = WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | TCS_BOTTOM;
// A column's bars count as lined up when their left edges are this close.
constexpr int kAlignTolerance = 5;

// nPos must lie inside the array. A null result has two meanings, a row end or a placeholder, so
// loops that look for the end of a row test the raw entry instead of this result.
CControlBar* BarAt(const CPtrArray& arrBars, int nPos)
{
    // The framework's dock bar can hold a control ID where a bar is expected but not yet created.
    // Such values are below 0x10000 and must not be dereferenced.
    void* p = arrBars[nPos];
    return reinterpret_cast<std::uintptr_t>(p) >= 0x10000 ? static_cast<CControlBar*>(p) : nullptr;
}

// Accepts null, so the result of BarAt or of a failed cast can be passed straight in.
BOOL IsVisibleBar(const CControlBar* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsVisible();
}

} // namespace

// The tab control learns its dock bar here, but its window is made later in OnCreate, hence the
// handle checks elsewhere.
COXSizeDockBar::COXSizeDockBar() : m_wndTabCtrl(this) {}

// The tab control's window goes while this object's members still exist. The default skin part
// belongs to the dock bar and is deleted with it.
COXSizeDockBar::~COXSizeDockBar()
{
    DeleteSplitters();
    if (m_wndTabCtrl.GetSafeHwnd() != nullptr)
        m_wndTabCtrl.DestroyWindow();
    delete m_pDefaultDockbarSkin;
    m_pDefaultDockbarSkin = nullptr;
}

void COXSizeDockBar::DeleteSplitters()
{
    // Cleared first so that it cannot be left pointing at a deleted splitter.
    m_pCurrentSplitter = nullptr;
    for (int i = 0; i < static_cast<int>(m_arrSplitters.GetSize()); ++i)
        delete m_arrSplitters[i];
    m_arrSplitters.RemoveAll();
}

COXDockbarSkin* COXSizeDockBar::GetDockbarSkin()
{
    return OXGetSkinPart<COXDockbarSkin, COXDockbarSkinClassic>(&COXSkin::GetDockbarSkin,
                                                                m_pDefaultDockbarSkin);
}

// Null gives FALSE. A COXSizeToolBar is told apart by its class name and counts as a fixed bar
// here, although CountSizeBars, which only casts, would include one derived from
// COXSizeControlBar.
BOOL COXSizeDockBar::IsSizableBar(const CControlBar* pBar)
{
    return dynamic_cast<const COXSizeControlBar*>(pBar) != nullptr &&
           !OXIsKindOfClassNamed(pBar, "COXSizeToolBar");
}

// Measures the window as it is on screen, not the stored docked size. With bAlong the result is
// the length along the row, otherwise the thickness across it: a bar 200 wide and 80 high gives
// 200 and 80 in a horizontal dock bar, 80 and 200 in a vertical one.
int COXSizeDockBar::GetBarExtent(CControlBar* pBar, BOOL bAlong) const
{
    CRect rect;
    pBar->GetWindowRect(&rect);
    return (IsHorizontal() == (bAlong != FALSE)) ? rect.Width() : rect.Height();
}

// Returns a reference into the bar, so an assignment through it changes the size the bar keeps for
// this orientation.
CSize& COXSizeDockBar::DockedSize(COXSizeControlBar* pBar) const
{
    return IsHorizontal() ? pBar->m_HorzDockSize : pBar->m_VertDockSize;
}

// Walks back to the entry after the previous null. For the entries null, A, B, null, both position
// 2 and the closing position 3 give 1, so the null that ends a row may be passed to find that
// row's start.
int COXSizeDockBar::GetRowStart(int nPos) const
{
    while (nPos > 0 && m_arrBars[nPos - 1] != nullptr)
        --nPos;
    return nPos;
}

// Entry 0 is the null that opens the first row, so the first bar can only be at position 1.
CControlBar* COXSizeDockBar::GetFirstBar() const
{
    return m_arrBars.GetSize() > 1 ? BarAt(m_arrBars, 1) : nullptr;
}

int COXSizeDockBar::CountSizeBars(CControlBar* pBar) const
{
    int nCount = 0;
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        CControlBar* pOther = BarAt(m_arrBars, i);
        nCount += (pOther != pBar && dynamic_cast<COXSizeControlBar*>(pOther) != nullptr) ? 1 : 0;
    }
    return nCount;
}

COXSizeControlBar* COXSizeDockBar::GetOtherSizeBar(CControlBar* pBar) const
{
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        auto* pOther = dynamic_cast<COXSizeControlBar*>(BarAt(m_arrBars, i));
        if (pOther != nullptr && pOther != pBar)
            return pOther;
    }
    return nullptr;
}

CControlBar* COXSizeDockBar::GetOtherCoolToolBar(CControlBar* pBar) const
{
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        CControlBar* pOther = BarAt(m_arrBars, i);
        if (pOther != nullptr && pOther != pBar && OXIsKindOfClassNamed(pOther, "COXCoolToolBar"))
            return pOther;
    }
    return nullptr;
}

// FindRowOfRect gives the position after the row's last visible bar, and the count runs back from
// there to the null before the row. Hidden bars passed on the way count too, as long as they have
// a window. A rectangle beyond the last row gives 0.
int COXSizeDockBar::CountOtherBarsInRow(CControlBar* pBar, const CRect& rect) const
{
    const int nEnd = FindRowOfRect(rect);
    if (nEnd <= 0 || nEnd >= static_cast<int>(m_arrBars.GetSize()))
        return 0;
    int nCount = 0;
    for (int i = nEnd - 1; i > 0 && m_arrBars[i] != nullptr; --i) {
        CControlBar* pOther = BarAt(m_arrBars, i);
        nCount += (pOther != nullptr && pOther != pBar && pOther->GetSafeHwnd() != nullptr) ? 1 : 0;
    }
    return nCount;
}

int COXSizeDockBar::CountAlignedBars(CControlBar* pBar) const
{
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    // Starts at 1 for pBar itself, which the loop skips.
    int nCount = 1;
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        auto* pOther = dynamic_cast<COXSizeControlBar*>(BarAt(m_arrBars, i));
        if (pOther == nullptr || pOther == pBar || !IsVisibleBar(pOther))
            continue;
        CRect rect;
        pOther->GetWindowRect(&rect);
        const int nDelta = std::abs(rect.left - rectBar.left);
        nCount += (IsHorizontal() ? nDelta == 0 : nDelta < kAlignTolerance) ? 1 : 0;
    }
    return nCount;
}

// Without tabs the strip takes no room. OnSize and OnSizeParent both use this value, so the
// strip's place and the length left to the bars agree.
int COXSizeDockBar::GetTabStripHeight() const
{
    return (m_wndTabCtrl.GetSafeHwnd() != nullptr && m_wndTabCtrl.GetItemCount() > 0)
               ? OX_DOCKBAR_TABSTRIP_HEIGHT
               : 0;
}

// Condenses which bars are visible and where into one number, so that OnSizeParent can tell
// whether the rows must be stretched again. For null, A, B, null with both bars visible and
// sizable, k goes 0, 2, 5, 10 and n ends at 2, which gives 10 * 256 + 2 = 2562. Hiding B gives k =
// 4 and n = 1, so 1025. Different layouts can still share a value.
int COXSizeDockBar::GetLayoutSignature() const
{
    // Unsigned, so that many rows wrap around instead of overflowing.
    unsigned int k = 0;
    unsigned int n = 0;
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        if (m_arrBars[i] == nullptr) {
            k *= 2;
            continue;
        }
        CControlBar* pBar = BarAt(m_arrBars, i);
        if (!IsVisibleBar(pBar))
            continue;
        k += 1 + (IsSizableBar(pBar) ? static_cast<unsigned int>(i) : 0U);
        ++n;
    }
    return static_cast<int>(k * 256U + n % 256U);
}

// Sums up the visible bars from nFirst to the next null or the end of the array. All lengths come
// from the windows, so a docked size that has not been applied yet does not show here.
COXRowInfo COXSizeDockBar::MeasureRow(const CPtrArray& arrBars, int nFirst) const
{
    COXRowInfo info;
    BOOL bPreviousSizable = FALSE;
    const int nCount = static_cast<int>(arrBars.GetSize());
    for (int i = nFirst; i < nCount && arrBars[i] != nullptr; ++i) {
        CControlBar* pBar = BarAt(arrBars, i);
        if (!IsVisibleBar(pBar))
            continue;
        const BOOL bSizable = IsSizableBar(pBar);
        const int nLength = GetBarExtent(pBar, TRUE);
        const int nThickness = GetBarExtent(pBar, FALSE);
        if (bSizable) {
            info.nSizableLength += nLength;
            ++info.nSizableCount;
            // A splitter is counted only between two sizable bars that follow each other. Hidden
            // bars in between are skipped above and leave bPreviousSizable as it was.
            info.nOtherLength += bPreviousSizable ? OX_SPLITTER_SIZE : 0;
        } else {
            info.nOtherLength += nLength;
            info.nFixedThickness = (std::max)(info.nFixedThickness, nThickness);
        }
        info.nThickness = (std::max)(info.nThickness, nThickness);
        ++info.nBarCount;
        // Zeroed because a bar that does not answer the message leaves the structure untouched,
        // and its minimum then counts as 0.
        MINMAXINFO mmi = {};
        pBar->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        info.nMinTrackHeight =
            (std::max)(info.nMinTrackHeight, static_cast<int>(mmi.ptMinTrackSize.y));
        info.nMinTrackWidth =
            (std::max)(info.nMinTrackWidth, static_cast<int>(mmi.ptMinTrackSize.x));
        bPreviousSizable = bSizable;
    }
    info.nTotalLength = info.nSizableLength + info.nOtherLength;
    return info;
}

namespace {

// Raises every share below the caption's length to it, taking the difference
// from the longest shares, so that the row keeps its length; a row too short
// for every caption shares its length equally.
void KeepCaptionsInRow(std::vector<int>& shares, int nAvailable)
{
    const int nCount = static_cast<int>(shares.size());
    if (nCount == 0)
        return;
    // Past this test the minimums fit into the row, so raising the short shares can be paid for by
    // the long ones.
    if (nAvailable < nCount * OX_MIN_DOCKED_LENGTH) {
        for (int& share : shares)
            share = nAvailable / nCount;
        return;
    }
    int nOwed = 0;
    for (int& share : shares)
        if (share < OX_MIN_DOCKED_LENGTH) {
            nOwed += OX_MIN_DOCKED_LENGTH - share;
            share = OX_MIN_DOCKED_LENGTH;
        }
    // The longest share pays first, down to the minimum if need be. With a minimum of 30, shares
    // of 10, 50 and 90 become 30, 50 and 90 with 20 owed, and then 30, 50 and 70.
    while (nOwed > 0) {
        int& longest = *std::max_element(shares.begin(), shares.end());
        const int nGive = (std::min)(nOwed, longest - OX_MIN_DOCKED_LENGTH);
        // Shares are rounded down and may add up to less than nAvailable, so some debt can remain
        // when every share is already at the minimum. Without this exit the loop would not end.
        if (nGive <= 0)
            break;
        longest -= nGive;
        nOwed -= nGive;
    }
}

} // namespace

// Divides nLength among the row's visible sizable bars in proportion to their present window
// lengths and gives them all one thickness. Fixed bars and splitters are subtracted first, and the
// overlapping borders are added back. Returns FALSE, with nothing changed, when the row has no
// such bar. arrBars may be a temporary list, as the two callers that leave out a bar pass one.
BOOL COXSizeDockBar::StretchRow(int nFirst, int nLength, const CPtrArray& arrBars)
{
    const COXRowInfo info = MeasureRow(arrBars, nFirst);
    if (info.nSizableCount == 0)
        return FALSE;
    // A row squeezed below its fixed bars leaves the sizable bars nothing, not less.
    const int nAvailable = (std::max)(0, nLength - info.nOtherLength + info.nBarCount * kBorder2);
    std::vector<COXSizeControlBar*> bars;
    std::vector<int> shares;
    const int nCount = static_cast<int>(arrBars.GetSize());
    for (int i = nFirst; i < nCount && arrBars[i] != nullptr; ++i) {
        auto* pBar = dynamic_cast<COXSizeControlBar*>(BarAt(arrBars, i));
        if (!IsVisibleBar(pBar) || !IsSizableBar(pBar))
            continue;
        // With 600 available, lengths of 100 and 300 become 150 and 450. The product is formed in
        // 64 bits so that it cannot overflow. If all lengths are 0 there is no proportion to keep:
        // the first bar takes everything and KeepCaptionsInRow then spreads what the others need.
        int nShare = 0;
        if (info.nSizableLength > 0)
            nShare = static_cast<int>(static_cast<long long>(GetBarExtent(pBar, TRUE)) *
                                      nAvailable / info.nSizableLength);
        else if (bars.empty())
            nShare = nAvailable;
        bars.push_back(pBar);
        shares.push_back(nShare);
    }
    KeepCaptionsInRow(shares, nAvailable);
    const int nThickness = (std::max)(info.nThickness, OX_MIN_DOCKED_THICKNESS);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const CSize size =
            IsHorizontal() ? CSize(shares[i], nThickness) : CSize(nThickness, shares[i]);
        // The docked size is stored even in a measuring layout, because the bars report it as
        // their size; only the window move waits for the real one.
        DockedSize(bars[i]) = size;
        if (!m_bLayoutQuery)
            bars[i]->SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

// A row starts where an entry follows a null, which also passes over empty rows.
void COXSizeDockBar::StretchAllRows(int nLength)
{
    const int nCount = static_cast<int>(m_arrBars.GetSize());
    for (int i = 1; i < nCount; ++i)
        if (m_arrBars[i - 1] == nullptr && m_arrBars[i] != nullptr)
            StretchRow(i, nLength, m_arrBars);
}

// Takes screen coordinates and looks for the row that holds the rectangle's centre. Returns the
// position after that row's last visible bar, 0 if the row found has no visible bar, or the array
// size if the centre lies beyond every closed row. Callers must check for these two limits.
int COXSizeDockBar::FindRowOfRect(int l, int t, int r, int b) const
{
    CPoint centre((l + r) / 2, (t + b) / 2);
    ScreenToClient(&centre);
    const int nCentre = IsHorizontal() ? centre.y : centre.x;
    const int nCount = static_cast<int>(m_arrBars.GetSize());
    int nOffset = 0;
    int nThickness = 0;
    int nLastVisible = -1;
    for (int i = 1; i < nCount; ++i) {
        if (m_arrBars[i] == nullptr) {
            // Neighbouring rows overlap by the doubled border, so each row advances the offset by
            // less than its full thickness.
            nOffset += nThickness - kBorder2;
            if (nCentre < nOffset)
                return nLastVisible >= 0 ? nLastVisible + 1 : 0;
            nThickness = 0;
            nLastVisible = -1;
            continue;
        }
        CControlBar* pBar = BarAt(m_arrBars, i);
        if (!IsVisibleBar(pBar))
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        nThickness = (std::max)(nThickness, IsHorizontal() ? rect.Height() : rect.Width() - 1);
        nLastVisible = i;
    }
    return nCount;
}

// Expanding shrinks the other visible sizable bars of the row to the collapsed length and gives
// pBar what they lose. With a collapsed length of 20, neighbours of 200 and 300 yield 180 + 280 =
// 460, so a bar of 100 grows to 560. Collapsing copies the saved sizes back and so relies on an
// earlier expansion having stored them.
void COXSizeDockBar::ExpandBar(COXSizeControlBar* pBar, BOOL bExpand)
{
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    const int nEnd = FindRowOfRect(rectBar);
    if (nEnd <= 0 || nEnd > static_cast<int>(m_arrBars.GetSize()))
        return;
    const int nFirst = GetRowStart(nEnd - 1);
    // If another bar of the row is expanded already, the present sizes are the squeezed ones.
    // Saving them would overwrite the sizes from before the first expansion.
    BOOL bSave = TRUE;
    for (int i = nFirst; bExpand && i < nEnd; ++i) {
        auto* pOther = dynamic_cast<COXSizeControlBar*>(BarAt(m_arrBars, i));
        if (pOther != nullptr && pOther != pBar && IsVisibleBar(pOther) && pOther->m_bExpanded)
            bSave = FALSE;
    }
    int nGained = 0;
    for (int i = nFirst; i < nEnd; ++i) {
        auto* pOther = dynamic_cast<COXSizeControlBar*>(BarAt(m_arrBars, i));
        if (pOther == nullptr || pOther == pBar || !IsVisibleBar(pOther) || !IsSizableBar(pOther))
            continue;
        CSize& size = DockedSize(pOther);
        if (bExpand) {
            if (bSave)
                pOther->m_ExpandSaveSize = size;
            LONG& nLength = IsHorizontal() ? size.cx : size.cy;
            // A bar already shorter than its caption gives nothing.
            nGained += (std::max)(0, static_cast<int>(nLength) - OX_COLLAPSED_BAR_LENGTH);
            nLength = OX_COLLAPSED_BAR_LENGTH;
        } else {
            size = pOther->m_ExpandSaveSize;
        }
        pOther->SetExpanded(FALSE);
    }
    CSize& size = DockedSize(pBar);
    if (bExpand) {
        if (bSave)
            pBar->m_ExpandSaveSize = size;
        (IsHorizontal() ? size.cx : size.cy) += nGained;
    } else {
        size = pBar->m_ExpandSaveSize;
    }
    // The new docked sizes reach the windows only through the frame's layout.
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
    pBar->SetExpanded(bExpand);
}

// Shrinks the other bars of the row pBar has been put into, so that together they keep the length
// they had without it. pBar must already be in the array; otherwise nothing happens.
void COXSizeDockBar::MakeRoomForBar(CControlBar* pBar)
{
    const int nPos = FindBar(pBar);
    if (nPos <= 0)
        return;
    // The others go into a list of their own, closed by a null like a real row, so that MeasureRow
    // and StretchRow work on them without pBar.
    CPtrArray arrOthers;
    const int nCount = static_cast<int>(m_arrBars.GetSize());
    for (int i = GetRowStart(nPos); i < nCount && m_arrBars[i] != nullptr; ++i)
        if (CControlBar* pOther = BarAt(m_arrBars, i); pOther != nullptr && pOther != pBar)
            arrOthers.Add(pOther);
    arrOthers.Add(nullptr);
    const COXRowInfo info = MeasureRow(arrOthers, 0);
    const int nSplitter = IsSizableBar(pBar) && info.nSizableCount > 0 ? OX_SPLITTER_SIZE : 0;
    int nAvailable = info.nTotalLength - GetBarExtent(pBar, TRUE) - nSplitter;
    // A bar that comes in wanting so much that a sizable bar already there
    // would be left less than a usable length takes an equal share instead.
    const int nKept = info.nOtherLength + info.nSizableCount * OX_USABLE_DOCKED_LENGTH;
    auto* pSizeBar = dynamic_cast<COXSizeControlBar*>(pBar);
    if (pSizeBar != nullptr && IsSizableBar(pBar) && info.nSizableCount > 0 && nAvailable < nKept) {
        const int nShared = info.nTotalLength - nSplitter;
        // For example, one sizable bar of 600, a splitter of 4 and a newcomer of 580 would leave
        // the old bar 16. If that is below the usable length, 596 is shared and each gets 298.
        const int nOwn = (std::max)(OX_MIN_DOCKED_LENGTH, nShared / (info.nSizableCount + 1));
        (IsHorizontal() ? DockedSize(pSizeBar).cx : DockedSize(pSizeBar).cy) = nOwn;
        nAvailable = nShared - nOwn;
    }
    StretchRow(0, (std::max)(0, nAvailable), arrOthers);
}

// The tab control needs this window as its parent, so the base class goes first. Returning -1
// makes the creation of the dock bar fail.
int COXSizeDockBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CDockBar::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndTabCtrl.Create(kTabCtrlStyle, CRect(0, 0, 0, 0), this, OX_DOCKBAR_TABCTRL_ID))
        return -1;
    return 0;
}

void COXSizeDockBar::OnSize(UINT, int, int)
{
    Default();
    if (m_wndTabCtrl.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The strip lies along the bottom edge and shrinks to zero height when there are no tabs.
    const int h = GetTabStripHeight();
    m_wndTabCtrl.MoveWindow(client.left, client.bottom - h, client.Width(), h);
}

void COXSizeDockBar::MakeRoomForReappearedBars()
{
    // A bar shown again after it was squeezed to its caption, or restored
    // with no room, comes back with a usable share of its row.
    const int nRowLength = IsHorizontal() ? m_nLastLayoutWidth : m_nLastLayoutHeight;
    // Repairs the docked size of a bar that has come back and returns the length it takes. The
    // references write straight into that size. In a row of 600 with three visible sizable bars,
    // one that is too short gets 200. Other bars just report their window's length.
    auto returningLength = [&](CControlBar* pBar, int nRowFirst) {
        auto* pSizeBar = dynamic_cast<COXSizeControlBar*>(pBar);
        if (pSizeBar == nullptr || !IsSizableBar(pBar))
            return GetBarExtent(pBar, TRUE);
        CSize& size = DockedSize(pSizeBar);
        LONG& nLength = IsHorizontal() ? size.cx : size.cy;
        LONG& nThickness = IsHorizontal() ? size.cy : size.cx;
        const int nShare = nRowLength / (std::max)(1, MeasureRow(nRowFirst).nSizableCount);
        nLength = (std::max)(static_cast<int>(nLength), GetBarExtent(pBar, TRUE));
        if (nLength < OX_USABLE_DOCKED_LENGTH)
            nLength = (std::max)(OX_MIN_DOCKED_LENGTH, nShare);
        if (nThickness < OX_USABLE_DOCKED_THICKNESS)
            nThickness = OX_USABLE_DOCKED_THICKNESS;
        // Stretching shares by the windows' lengths, so the window takes its
        // room at once, in a measuring layout too.
        pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return static_cast<int>(nLength);
    };
    // Collects the bars that stayed visible, row by row, and stretches them to their old length
    // less what the returning bars take: 600 with 200 returning leaves 400.
    CPtrArray arrStaying;
    int nReturning = 0;
    int nStaying = 0;
    int nRowFirst = 1;
    const int nCount = static_cast<int>(m_arrBars.GetSize());
    // Runs one step past the end so that a last row without a closing null is still settled.
    for (int i = 1; i <= nCount; ++i) {
        if (i == nCount || m_arrBars[i] == nullptr) {
            nRowFirst = i + 1;
            if (nReturning > 0) {
                arrStaying.Add(nullptr);
                StretchRow(0, (std::max)(0, nStaying - nReturning), arrStaying);
            }
            arrStaying.RemoveAll();
            nReturning = nStaying = 0;
            continue;
        }
        CControlBar* pBar = BarAt(m_arrBars, i);
        if (!IsVisibleBar(pBar))
            continue;
        // The remembered pointers are only compared, so an entry whose bar no longer exists is
        // never dereferenced.
        BOOL bWasHidden = FALSE;
        for (int j = 0; j < static_cast<int>(m_arrHiddenBars.GetSize()); ++j)
            bWasHidden |= m_arrHiddenBars[j] == pBar;
        if (bWasHidden) {
            nReturning += returningLength(pBar, nRowFirst);
        } else {
            nStaying += GetBarExtent(pBar, TRUE);
            arrStaying.Add(pBar);
        }
    }
}

void COXSizeDockBar::RememberHiddenBars()
{
    m_arrHiddenBars.RemoveAll();
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        CControlBar* pBar = BarAt(m_arrBars, i);
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && !pBar->IsVisible())
            m_arrHiddenBars.Add(pBar);
    }
}

// Handles the frame's request to take a share of its client area. The last width and height must
// be stored and m_bLayoutQuery set before the calls below, because MakeRoomForReappearedBars and
// StretchRow read them.
LRESULT COXSizeDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const CRect rectRoom(pLayout->rect);
    const int nWidth = rectRoom.Width();
    const int nHeight = rectRoom.Height() - GetTabStripHeight();
    const int nLength = IsHorizontal() ? nWidth : nHeight;
    const BOOL bLengthChanged =
        nLength != (IsHorizontal() ? m_nLastLayoutWidth : m_nLastLayoutHeight);
    m_nLastLayoutWidth = nWidth;
    m_nLastLayoutHeight = nHeight;
    // Stretching only measures while the frame only measures.
    m_bLayoutQuery = pLayout->hDWP == nullptr;
    // Must run before RememberHiddenBars, which replaces the list from the previous layout that
    // tells which bars have just come back.
    MakeRoomForReappearedBars();
    RememberHiddenBars();
    const int nSignature = GetLayoutSignature();
    // If neither the length nor the visible bars changed, the rows are not stretched and the
    // docked sizes stand as they are.
    if (bLengthChanged || nSignature != m_nLastLayoutSignature) {
        StretchAllRows(nLength);
        m_nLastLayoutSignature = nSignature;
        for (int i = 0; i < static_cast<int>(m_arrSplitters.GetSize()); ++i)
            InvalidateRect(&m_arrSplitters[i]->m_rect);
    }
    return CDockBar::OnSizeParent(wParam, lParam);
}

void COXSizeDockBar::OnPaint()
{
    // Constructed even when there is no splitter to draw, since it validates the window; otherwise
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    COXDockbarSkin* pPart = GetDockbarSkin();
    for (int i = static_cast<int>(m_arrSplitters.GetSize()) - 1; i >= 0; --i)
        pPart->DrawSplitter(&dc, m_arrSplitters[i], this);
}

BOOL COXSizeDockBar::OnEraseBkgnd(CDC* pDC)
{
    GetDockbarSkin()->EraseDockBarBackground(pDC, this);
    return FALSE;
}

void COXSizeDockBar::OnNcPaint()
{
    // The default painting comes first so that the skin draws over it.
    Default();
    GetDockbarSkin()->OnNcPaintDockBar(this);
}
