/*
 * Keeps bars in rows along one side of a frame or inside a floating frame. m_arrBars is a flat
 * list: a null at index 0, then the entries of each row closed by another null, where an entry is
 * a bar pointer or the control id of a bar that floated away. Docking goes through AdoptBar, which
 * detaches the bar from its old place and reparents it, and then puts it in the list;
 * CalcFixedLayout later walks the list to place the windows. Changes must keep the leading null
 * and the closing nulls, since the searches stop on them.
 */
#include "framework/bars/DockBar.h"

#include "framework/app/MessageMap.h"
#include "framework/app/StandardIds.h"
#include "framework/bars/DockContext.h"
#include "framework/bars/MiniDockFrameWnd.h"
#include "framework/windows/FrameWnd.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

namespace {

// Length offered when the frame gives no room (a floating layout).
constexpr int kStretchMax = 32767;

// Values below this in m_arrBars are placeholders (ids), not bar pointers.
constexpr std::uintptr_t kPlaceholderLimit = 0x10000;

BOOL IsBarEntry(void* p)
{
    // Control ids fit in 16 bits and Windows hands out no addresses in the lowest 64 KB, so one
    // comparison separates the two. Null falls below the limit too.
    return reinterpret_cast<std::uintptr_t>(p) >= kPlaceholderLimit;
}

} // namespace

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_bDockBar = TRUE;
    // With no borders the dock bar's thickness is just that of its rows.
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    m_arrBars.Add(nullptr);
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The argument mixes bar and window bits, and they overlap: CBRS_GRIPPER has the value of
    // WS_DLGFRAME. Bar bits are therefore kept here and masked out of the window style. The window
    // starts with no size and gets one from the frame's layout.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPCHILDREN;
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateEx(0, cls, nullptr, windowStyle, 0, 0, 0, 0, pParentWnd->m_hWnd,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

// Null stands for both a row end and a placeholder; callers that must tell them apart look at
// m_arrBars itself.
CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    void* p = m_arrBars[nPos];
    return IsBarEntry(p) ? static_cast<CControlBar*>(p) : nullptr;
}

// Compares raw entries, so an id cast to a pointer finds a placeholder as well.
int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const
{
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i)
        if (i != nPosExclude && m_arrBars[i] == pBar)
            return i;
    return -1;
}

int CDockBar::GetDockedCount() const
{
    int count = 0;
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i)
        count += GetDockedControlBar(i) != nullptr ? 1 : 0;
    return count;
}

int CDockBar::GetDockedVisibleCount() const
{
    int count = 0;
    for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        CControlBar* pBar = GetDockedControlBar(i);
        count += (pBar != nullptr && pBar->IsVisible()) ? 1 : 0;
    }
    return count;
}

// Moves the bar's window and links here but does not list it in m_arrBars; the caller does that.
// The place is remembered first, while the old dock bar still holds the bar, and m_pDockBar is set
// after the removal, which clears it.
void CDockBar::AdoptBar(CControlBar* pBar)
{
    CDockBar* pOld = pBar->m_pDockBar;
    // Leaving a place makes it the one ToggleDocking goes back to.
    if (pOld != nullptr && pBar->m_pDockContext != nullptr && ::IsWindow(pOld->m_hWnd))
        pBar->m_pDockContext->RememberPlace();
    // A docked bar that floats leaves a placeholder, so that it docks back
    // where it was.
    if (pOld != nullptr && pOld != this)
        pOld->RemoveControlBar(pBar, -1, (m_bFloating && !pOld->m_bFloating) ? 1 : 0);
    else if (pOld == this)
        RemoveControlBar(pBar);
    if (pBar->GetParent() != this)
        pBar->SetParent(this);
    pBar->m_pDockBar = this;
    DWORD style = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    // A floating bar keeps its last side next to CBRS_FLOATING, while a docked one takes the side
    // of this dock bar. A bar from the left side docked here at the top thus changes to
    // CBRS_ALIGN_TOP and keeps that when it floats.
    style |= m_bFloating ? (CBRS_FLOATING | (pBar->GetBarStyle() & CBRS_ALIGN_ANY))
                         : (m_dwStyle & CBRS_ALIGN_ANY);
    if ((style & CBRS_ALIGN_ANY) == 0)
        style |= CBRS_ALIGN_TOP;
    pBar->SetBarStyle(style);
}

int CDockBar::InsertPosition(LPCRECT lpRect) const
{
    // Finds the row whose bars span the rectangle's leading edge and the
    // place in it by position along the row; otherwise a new last row.
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CRect target(lpRect);
    ScreenToClient(&target);
    const int across = bHorz ? target.top : target.left;
    const int along = bHorz ? target.left : target.top;
    const int count = static_cast<int>(m_arrBars.GetSize());
    for (int i = 1; i < count; ++i) {
        CControlBar* pBar = GetDockedControlBar(i);
        if (pBar == nullptr || !pBar->IsVisible())
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        ScreenToClient(&rect);
        const int lo = bHorz ? rect.top : rect.left;
        const int hi = bHorz ? rect.bottom : rect.right;
        if (across < lo || across >= hi)
            continue;
        // Goes back to the row's first entry, then forward to the first bar starting beyond the
        // point. With A at 0 to 100 and B at 100 to 250, a point at 60 passes A and stops at B, so
        // the new bar lands between them. Placeholders are stepped over, and the row's closing
        // null ends the walk.
        int pos = i;
        while (pos > 0 && m_arrBars[pos - 1] != nullptr)
            --pos;
        while (m_arrBars[pos] != nullptr) {
            CControlBar* pOther = GetDockedControlBar(pos);
            CRect other;
            if (pOther != nullptr) {
                pOther->GetWindowRect(&other);
                ScreenToClient(&other);
                if (along < (bHorz ? other.left : other.top))
                    break;
            }
            ++pos;
        }
        return pos;
    }
    return -1;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    int pos = -1;
    if (lpRect != nullptr && m_hWnd != nullptr && GetDockedCount() > 0)
        pos = InsertPosition(lpRect);
    AdoptBar(pBar);
    // The rectangle's size is the size the bar docks with: a bar that keeps
    // no docked size of its own is laid out from its window's size.
    if (lpRect != nullptr && pBar->GetSafeHwnd() != nullptr && !::IsRectEmpty(lpRect))
        pBar->SetWindowPos(nullptr, 0, 0, lpRect->right - lpRect->left,
                           lpRect->bottom - lpRect->top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Looks for the id this bar left here when it floated. An id of 0 would match the null at
    // index 0, which the test for a positive position rejects.
    const int placeholder = FindBar(reinterpret_cast<CControlBar*>(
        static_cast<std::uintptr_t>(static_cast<UINT>(pBar->GetDlgCtrlID()))));
    if (placeholder > 0) {
        // Without a rectangle the bar returns to its old slot; with one the drop point decides and
        // the placeholder is given up.
        if (lpRect == nullptr) {
            m_arrBars[placeholder] = pBar;
            return;
        }
        RemoveEntry(placeholder);
        if (pos > placeholder)
            --pos;
    }
    if (pos < 0 || pos >= static_cast<int>(m_arrBars.GetSize())) {
        AppendBar(pBar, TRUE);
        return;
    }
    m_arrBars.InsertAt(pos, pBar);
    pBar->m_pDockBar = this;
}

void CDockBar::AppendBar(CControlBar* pBar, BOOL bNewRow)
{
    if (pBar->m_pDockBar != this || FindBar(pBar) < 0) {
        if (FindBar(pBar) < 0)
            AdoptBar(pBar);
    }
    // Joining the last row means inserting before its closing null: null, A, null becomes null, A,
    // B, null. A new row gives null, A, null, B, null. When only the leading null exists, last is
    // 0 and a row is started in either case.
    const int last = static_cast<int>(m_arrBars.GetSize()) - 1;
    if (!bNewRow && last > 0 && m_arrBars[last] == nullptr) {
        m_arrBars.InsertAt(last, pBar);
        return;
    }
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder)
{
    const int pos = FindBar(pBar, nPosExclude);
    // Index 0 is the leading null, so both it and a failed search mean there is nothing to remove.
    if (pos <= 0)
        return FALSE;
    if (nAddPlaceHolder == 1) {
        m_arrBars[pos] = reinterpret_cast<void*>(static_cast<std::uintptr_t>(pBar->GetDlgCtrlID()));
    } else {
        RemoveEntry(pos);
    }
    // The link is cleared only if it still points here, so a bar already handed to another dock
    // bar keeps its new one.
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    if (m_bFloating && GetDockedCount() == 0) {
        // An empty floating frame goes away once the bar has left it; so
        // does any other frame that only holds floating bars.
        CWnd* pFrame = GetParent();
        // Posted, not sent: this dock bar is a child of that frame and must not be destroyed while
        // its own method is running.
        if (pFrame != nullptr && pFrame->IsFrameWnd())
            pFrame->PostMessage(WM_CLOSE, 0, 0);
    } else if (m_pDockSite != nullptr) {
        m_pDockSite->DelayRecalcLayout();
    }
    return TRUE;
}

// Also drops a row's closing null when the row has become empty. From null, A, null, B, null,
// removing A leaves two nulls in front, and the second goes too. nPos must be at least 1, because
// the entry before it is read.
void CDockBar::RemoveEntry(int nPos)
{
    m_arrBars.RemoveAt(nPos);
    if (m_arrBars[nPos - 1] == nullptr && nPos < static_cast<int>(m_arrBars.GetSize()) &&
        m_arrBars[nPos] == nullptr)
        m_arrBars.RemoveAt(nPos);
}

void CDockBar::RemoveAllBars()
{
    while (GetDockedCount() > 0)
        for (int i = 1; i < static_cast<int>(m_arrBars.GetSize()); ++i)
            if (CControlBar* pBar = GetDockedControlBar(i)) {
                // Removal shifts the entries, so the scan starts again after each bar.
                // Placeholders are not counted and go with RemoveAll below.
                RemoveControlBar(pBar);
                break;
            }
    m_arrBars.RemoveAll();
    m_arrBars.Add(nullptr);
}

// For horizontal rows of A 100x26 and B 150x30, then C 80x24, the bars land at (0, 0), (100, 0)
// and (0, 30), and the unstretched result is 250x54. Placeholders and hidden bars take no room.
// With nothing visible the size is zero even when stretching, so an empty dock bar takes no strip.
CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Lays the rows out one after the other, each as thick as its thickest bar.
    const CSize avail =
        m_rectLayout.IsRectEmpty() ? CSize(kStretchMax, kStretchMax) : m_rectLayout.Size();
    // A floating dock bar follows its own style, not the caller's flag, and is horizontal unless a
    // vertical side is set.
    const BOOL horz = m_bFloating ? (m_dwStyle & CBRS_ORIENT_VERT) == 0 : bHorz;
    const DWORD mode = horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    int across = 0;
    int rowThick = 0;
    int along = 0;
    int longest = 0;
    const int count = static_cast<int>(m_arrBars.GetSize());
    for (int i = 1; i < count; ++i) {
        CControlBar* pBar = GetDockedControlBar(i);
        if (m_arrBars[i] == nullptr) {
            across += rowThick;
            rowThick = 0;
            along = 0;
            continue;
        }
        if (pBar == nullptr || !pBar->IsVisible())
            continue;
        const CSize size = pBar->CalcDynamicLayout(horz ? avail.cx : avail.cy, mode);
        const CRect rect =
            horz ? CRect(CPoint(along, across), size) : CRect(CPoint(across, along), size);
        along += horz ? size.cx : size.cy;
        rowThick = (std::max)(rowThick, static_cast<int>(horz ? size.cy : size.cx));
        longest = (std::max)(longest, along);
        // While the frame only measures, the bars must stay where they are.
        if (!m_bLayoutQuery)
            pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    across += rowThick;
    if (across == 0)
        return CSize(0, 0);
    if (horz)
        return CSize(bStretch ? avail.cx : longest, across);
    return CSize(across, bStretch ? avail.cy : longest);
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // Both members have to be set before the base handler, which reaches CalcFixedLayout through
    // CalcDynamicLayout and has no other way to pass them. The query flag is cleared afterwards so
    // that a later direct call to CalcFixedLayout moves the bars again.
    m_bLayoutQuery = pLayout->hDWP == nullptr;
    m_rectLayout = pLayout->rect;
    const LRESULT result = CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = FALSE;
    return result;
}
