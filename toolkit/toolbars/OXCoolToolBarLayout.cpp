// The size computation of the cool toolbar: the framework's layout requests,
// wrapping buttons into rows for a wanted length, measuring them, writing
// them back and the room of the non-client area.
#include "toolkit/toolbars/OXCoolToolBar.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Length that stands for "as long as the buttons want".
constexpr int kUnlimited = 32767;
// The vertical search halves a range of at most kUnlimited pixels; this
// bounds it even when a step makes no progress.
constexpr int kMaxSearchSteps = 64;

BOOL IsSeparator(const TBBUTTON& button)
{
    return (button.fsStyle & TBSTYLE_SEP) != 0;
}

BOOL IsHidden(const TBBUTTON& button)
{
    return (button.fsState & TBSTATE_HIDDEN) != 0;
}

BOOL IsWrapped(const TBBUTTON& button)
{
    return (button.fsState & TBSTATE_WRAP) != 0;
}

// A separator with a command id holds a window.
BOOL IsControlButton(const TBBUTTON& button)
{
    return IsSeparator(button) && button.idCommand != 0;
}

// A visible plain separator at or before nIndex in its row, -1 when none.
int FindSeparatorBreak(const TBBUTTON* pData, int nIndex)
{
    for (int j = nIndex; j >= 0; --j) {
        const TBBUTTON& button = pData[j];
        if (IsWrapped(button))
            return -1;
        if (IsSeparator(button) && button.idCommand == 0 && !IsHidden(button))
            return j;
    }
    return -1;
}

// Another button before nIndex in its row to break after, -1 when none.
int FindButtonBreak(const TBBUTTON* pData, int nIndex)
{
    for (int j = nIndex - 1; j >= 0; --j) {
        const TBBUTTON& button = pData[j];
        if (IsWrapped(button))
            return -1;
        // A row does not end after a hidden button or a hosted window; the scan goes on to the
        // button before it. With a button at 0, a window at 1 and an overflow at 2, the window
        // moves to the next row.
        if (IsHidden(button) || IsControlButton(button))
            continue;
        return j;
    }
    return -1;
}

} // namespace

CSize COXCoolToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const DWORD dwMode = (bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0);
    return CalcLayout(dwMode, -1);
}

// Passes a plain docked query, with no length, no remembered width and nothing to commit, on to
// CalcFixedLayout, turning the dock bit into its direction argument. Other requests go straight to
// CalcLayout, since the fixed path would drop their length and mode bits.
CSize COXCoolToolBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (nLength == -1 && (nMode & (LM_MRUWIDTH | LM_COMMIT)) == 0 &&
        (nMode & (LM_HORZDOCK | LM_VERTDOCK)) != 0)
        return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZDOCK) != 0);
    return CalcLayout(nMode, nLength);
}

// Works on a copy of the control's button records: reads them, wraps and measures the copy, and
// writes it back under LM_COMMIT alone, so a query leaves the control untouched. Borders and the
// stretch minimum are added last; the size handed to CommitLayout is still the inner one.
CSize COXCoolToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    CSize sizeResult(0, 0);
    const BOOL bHorz = (dwMode & LM_HORZ) != 0;
    const int nCount =
        m_hWnd != nullptr ? static_cast<int>(DefWindowProc(TB_BUTTONCOUNT, 0, 0)) : 0;
    if (nCount > 0) {
        std::vector<TBBUTTON> buttons(static_cast<std::size_t>(nCount));
        for (int i = 0; i < nCount; ++i) {
            TBBUTTON& button = buttons[static_cast<std::size_t>(i)];
            DefWindowProc(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
            // The enabled bit is held inverted in the copies, so a zero state means an enabled
            // button. SetButton flips it back: 0x04 from the control becomes 0x00 here and 0x04
            // again on the way in.
            button.fsState ^= TBSTATE_ENABLED;
        }
        const std::map<int, TBBUTTON> setAside = SetAsideHiddenWindows(buttons, dwMode);
        TBBUTTON* pData = buttons.data();
        // A bar of fixed size keeps the row breaks the control already has and is just measured.
        // For a dynamic one the order of the tests matters: the remembered width wins over the
        // dock direction, and both win over nLength.
        if ((m_dwStyle & CBRS_SIZE_FIXED) == 0) {
            const BOOL bDynamic = (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0;
            if (bDynamic && (dwMode & LM_MRUWIDTH) != 0) {
                SizeToolBar(pData, nCount, m_nMRUWidth);
            } else if (bDynamic && (dwMode & LM_HORZDOCK) != 0) {
                SizeToolBar(pData, nCount, kUnlimited);
            } else if (bDynamic && (dwMode & LM_VERTDOCK) != 0) {
                SizeToolBar(pData, nCount, 0);
            } else if (bDynamic && nLength != -1) {
                CRect rectInner(0, 0, 0, 0);
                CalcInsideRectEx(rectInner, bHorz);
                const BOOL bVert = (dwMode & LM_LENGTHY) != 0;
                // The inner rectangle of an empty one has negative sizes, so adding it takes the
                // borders off the wanted length: 3 pixels on both sides give -6, and a length of
                // 200 leaves 194 for the buttons. The subtraction at the end of the method adds
                // them back.
                SizeToolBar(pData, nCount,
                            nLength + (bVert ? rectInner.Height() : rectInner.Width()), bVert);
            } else if (bDynamic && (m_dwStyle & CBRS_FLOATING) != 0) {
                SizeToolBar(pData, nCount, m_nMRUWidth);
            } else {
                SizeToolBar(pData, nCount, bHorz ? kUnlimited : 0);
            }
        }
        sizeResult = CalcSize(pData, nCount);
        if ((dwMode & LM_COMMIT) != 0) {
            // A set-aside button keeps its true record; only its row break is
            // the layout's.
            for (const auto& [nIndex, button] : setAside) {
                TBBUTTON& laidOut = buttons[static_cast<std::size_t>(nIndex)];
                const BYTE fsWrap = laidOut.fsState & TBSTATE_WRAP;
                laidOut = button;
                laidOut.fsState = static_cast<BYTE>((laidOut.fsState & ~TBSTATE_WRAP) | fsWrap);
            }
            CommitLayout(pData, nCount, sizeResult);
        }
    } else if (m_hWnd != nullptr) {
        const auto dwSize = static_cast<DWORD>(DefWindowProc(TB_GETBUTTONSIZE, 0, 0));
        sizeResult = CSize(LOWORD(dwSize), HIWORD(dwSize));
        if ((m_dwStyle & CBRS_FLOATING) == 0) {
            if (bHorz)
                sizeResult.cx /= 2;
            else
                sizeResult.cy /= 2;
        }
    }
    CRect rectInner(0, 0, 0, 0);
    CalcInsideRectEx(rectInner, bHorz);
    sizeResult.cx -= rectInner.Width();
    sizeResult.cy -= rectInner.Height();
    const CSize sizeMinimum = CControlBar::CalcFixedLayout((dwMode & LM_STRETCH) != 0, bHorz);
    sizeResult.cx = (std::max)(sizeResult.cx, sizeMinimum.cx);
    sizeResult.cy = (std::max)(sizeResult.cy, sizeMinimum.cy);
    return sizeResult;
}

// The orientation a layout mode asks for: docked in a row or in a column.
// A mode that names no dock is the fixed-size request, which a docked bar
// gets too: it is the bar's own place then, floating only for a floating bar,
// so that a docked bar is never measured without the windows it shows.
DWORD COXCoolToolBar::LayoutOrientation(DWORD dwMode) const
{
    if ((dwMode & LM_HORZDOCK) != 0)
        return OXCBO_HORIZONTAL;
    if ((dwMode & LM_VERTDOCK) != 0)
        return OXCBO_VERTICAL;
    if ((m_dwStyle & CBRS_FLOATING) != 0 || m_pDockBar == nullptr)
        return OXCBO_FLOATING;
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 ? OXCBO_HORIZONTAL : OXCBO_VERTICAL;
}

std::map<int, TBBUTTON> COXCoolToolBar::SetAsideHiddenWindows(std::vector<TBBUTTON>& buttons,
                                                              DWORD dwMode) const
{
    // A hosted window the orientation does not show is measured as the image
    // button it turns into there.
    std::map<int, TBBUTTON> setAside;
    const DWORD dwOrientation = LayoutOrientation(dwMode);
    for (const auto& [nIndex, button] : m_customButtons) {
        if (nIndex < 0 || nIndex >= static_cast<int>(buttons.size()) ||
            (button.descriptor.dwOrientation & dwOrientation) != 0)
            continue;
        TBBUTTON& record = buttons[static_cast<std::size_t>(nIndex)];
        // The untouched record is kept first, for CalcLayout to restore before a commit. Without
        // the separator style IsControlButton no longer sees a window here, GetButtonWidth
        // measures a button, and iBitmap turns from a width into an image index.
        setAside.emplace(nIndex, record);
        record.fsStyle = static_cast<BYTE>(record.fsStyle & ~TBSTYLE_SEP);
        record.iBitmap = button.descriptor.nImageIndex;
    }
    return setAside;
}

// Writes the laid-out records to the control and brings the hosted windows along. Their item
// rectangles are taken before the first record changes and again after the last, because the new
// places are settled once the whole set is in.
void COXCoolToolBar::CommitLayout(TBBUTTON* pData, int nCount, const CSize& size)
{
    const BOOL bDelayed = m_bDelayedButtonLayout;
    // The flag is down while records are written, so code that tests it, as OnWindowPosChanging
    // does, does not start Layout again in the middle. The former value returns at the end.
    m_bDelayedButtonLayout = FALSE;
    struct ControlPlace
    {
        int nIndex;
        UINT nID;
        CRect rect;
    };
    std::vector<ControlPlace> controls;
    for (int i = 0; i < nCount; ++i) {
        if (!IsControlButton(pData[i]))
            continue;
        ControlPlace place = {i, static_cast<UINT>(pData[i].idCommand), CRect()};
        GetItemRect(i, &place.rect);
        ClientToScreen(&place.rect);
        controls.push_back(place);
    }
    if ((m_dwStyle & CBRS_FLOATING) != 0 && (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0)
        m_nMRUWidth = size.cx;
    for (int i = 0; i < nCount; ++i)
        SetButton(i, &pData[i]);
    for (const ControlPlace& place : controls) {
        HWND hControl = ::GetDlgItem(m_hWnd, static_cast<int>(place.nID));
        if (hControl == nullptr)
            continue;
        CRect rectNow;
        GetItemRect(place.nIndex, &rectNow);
        ClientToScreen(&rectNow);
        // The window moves by as much as its item did and so keeps its offset inside it: an item
        // going from 40 to 64 moves its window by 24.
        const CPoint ptMove = rectNow.TopLeft() - place.rect.TopLeft();
        CRect rectControl;
        ::GetWindowRect(hControl, &rectControl);
        ScreenToClient(&rectControl);
        ::SetWindowPos(hControl, nullptr, rectControl.left + ptMove.x, rectControl.top + ptMove.y,
                       0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER);
    }
    m_bDelayedButtonLayout = bDelayed;
}

void COXCoolToolBar::SetButton(int nIndex, TBBUTTON* pButton)
{
    TBBUTTON old = {};
    if (m_hWnd == nullptr ||
        !DefWindowProc(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&old)))
        return;
    TBBUTTON button = *pButton;
    button.fsState ^= TBSTATE_ENABLED;
    // The comparison covers the whole structure, so the reserved bytes are zeroed on both sides;
    // leftover values there would make equal buttons look different.
    std::memset(old.bReserved, 0, sizeof(old.bReserved));
    std::memset(button.bReserved, 0, sizeof(button.bReserved));
    if (std::memcmp(&old, &button, sizeof(TBBUTTON)) == 0)
        return;
    // With the visible bit cleared the control does not paint the moment in which both the old and
    // the new button are present.
    const DWORD dwStyle = GetStyle();
    if ((dwStyle & WS_VISIBLE) != 0)
        ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(dwStyle & ~WS_VISIBLE));
    // The new record goes in before the old one leaves: a button's text is
    // kept by the control and freed with its button, and the record points
    // at it. The wide message copies that text as the control keeps it.
    DefWindowProc(TB_INSERTBUTTONW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
    // The insertion pushed the old button one place up, hence nIndex + 1.
    DefWindowProc(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex + 1), 0);
    if ((dwStyle & WS_VISIBLE) != 0)
        ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(dwStyle));
    const BOOL bSeparatorChanged = ((old.fsStyle ^ button.fsStyle) & TBSTYLE_SEP) != 0 ||
                                   (IsSeparator(button) && old.iBitmap != button.iBitmap);
    if (bSeparatorChanged) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    CRect rectItem;
    DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rectItem));
    ::InvalidateRect(m_hWnd, &rectItem, FALSE);
}

// Commits the layout for the place the bar has now. The zero length plays no part: the mode bits,
// or the fixed wrapping of a bar without dynamic size, settle the rows before CalcLayout would
// look at it.
void COXCoolToolBar::Layout()
{
    m_bDelayedButtonLayout = FALSE;
    if ((m_dwStyle & CBRS_FLOATING) != 0 && (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0)
        CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
    else if (IsHorizontal())
        CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
    else
        CalcDynamicLayout(0, LM_VERTDOCK | LM_COMMIT);
}

void COXCoolToolBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    if (((dwOldStyle ^ dwNewStyle) & (CBRS_ALIGN_ANY | CBRS_FLOATING)) != 0)
        m_bDelayedButtonLayout = TRUE;
    CMFCToolBar::OnBarStyleChange(dwOldStyle, dwNewStyle);
}

void COXCoolToolBar::OnWindowPosChanging(WINDOWPOS* /*lpwndpos*/)
{
    // The framework toolbar writes its delayed layout back before it moves.
    if (!m_bCool && m_bDelayedButtonLayout)
        Layout();
    Default();
}

// Gives the width one record takes in a row, for WrapToolBar and CalcSize alike. nIndex must be
// the record's index in the control, because an autosized button's width is read from the
// control's item rectangle.
int COXCoolToolBar::GetButtonWidth(const TBBUTTON& button, int nIndex)
{
    if (IsSeparator(button))
        return button.iBitmap;
    if ((button.fsStyle & TBSTYLE_AUTOSIZE) != 0) {
        CRect rectItem(0, 0, 0, 0);
        DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(nIndex),
                      reinterpret_cast<LPARAM>(&rectItem));
        return rectItem.Width();
    }
    int nWidth = m_sizeButton.cx;
    if ((button.fsStyle & TBSTYLE_DROPDOWN) != 0 && IsDropDownArrow()) {
        const BOOL bNew = IsNewComCtl();
        if (!IsFlat() && !bNew)
            GetDropDownArrowWidth();
        if (!IsFlat() || bNew)
            nWidth += m_nDropDownArrowWidth;
    }
    return nWidth;
}

// Breaks the records into rows greedily and returns the row count. After a break the scan resumes
// behind it and measures the carried-over buttons again. Five buttons of 23 pixels at width 60:
// the third reaches 69, so the second gets the break; the fifth does the same to the fourth,
// giving three rows.
int COXCoolToolBar::WrapToolBar(TBBUTTON* pData, int nCount, int nWidth)
{
    int x = 0;
    int nWraps = 0;
    for (int i = 0; i < nCount; ++i) {
        pData[i].fsState &= ~TBSTATE_WRAP;
        if (IsHidden(pData[i]))
            continue;
        x += GetButtonWidth(pData[i], i);
        if (x <= nWidth)
            continue;
        int nBreak = FindSeparatorBreak(pData, i);
        if (nBreak < 0)
            nBreak = FindButtonBreak(pData, i);
        if (nBreak < 0)
            continue; // no break point: the row grows past the width
        pData[nBreak].fsState |= TBSTATE_WRAP;
        ++nWraps;
        x = 0;
        // The loop goes on at nBreak + 1, so the bit just set is not cleared again. As both
        // searches stop at a wrapped button, the same break is not found twice.
        i = nBreak;
    }
    return nWraps + 1;
}

void COXCoolToolBar::SizeToolBar(TBBUTTON* pData, int nCount, int nLength, BOOL bVert)
{
    if (!bVert) {
        // The narrowest width that keeps the row count of the wanted length.
        int nMin = 0;
        int nMax = nLength;
        const int nTarget = WrapToolBar(pData, nCount, nMax);
        // Equal counts mean that even width 0 breaks no further, so there is nothing to narrow.
        // Otherwise nMax gives the wanted count throughout and nMin does not. For five buttons of
        // 23 and a length of 60 the range closes on 45 and 46, and 46 is the answer.
        if (WrapToolBar(pData, nCount, nMin) != nTarget) {
            while (nMin < nMax) {
                const int nMid = (nMin + nMax) / 2;
                if (WrapToolBar(pData, nCount, nMid) == nTarget) {
                    nMax = nMid;
                } else if (nMin == nMid) {
                    // The range is down to neighbours and the last trial was the failing nMin, so
                    // the wrap for nMax is made again.
                    WrapToolBar(pData, nCount, nMax);
                    break;
                } else {
                    nMin = nMid;
                }
            }
        }
        const CSize size = CalcSize(pData, nCount);
        // A row that could not be broken may measure wider than the width searched for; wrapping
        // once more at the measured width lets the other rows use that room.
        WrapToolBar(pData, nCount, size.cx);
        return;
    }
    WrapToolBar(pData, nCount, 0);
    CSize sizeMin = CalcSize(pData, nCount);
    WrapToolBar(pData, nCount, kUnlimited);
    CSize sizeMax = CalcSize(pData, nCount);
    // Starts from the narrowest and the widest form and halves the width between them. Five
    // buttons of 23 by 22, wanted height 50 and no indent: 69 gives two rows, 44 high, and becomes
    // the maximum; 46 gives 66, the minimum; 57 measures as the minimum again, so the wrap at 69
    // is taken.
    for (int nStep = 0; nStep < kMaxSearchSteps && sizeMin.cx < sizeMax.cx; ++nStep) {
        WrapToolBar(pData, nCount, (sizeMin.cx + sizeMax.cx) / 2);
        const CSize sizeMid = CalcSize(pData, nCount);
        if (nLength < sizeMid.cy) {
            if (sizeMid == sizeMin) {
                WrapToolBar(pData, nCount, sizeMax.cx);
                return;
            }
            sizeMin = sizeMid;
        } else if (nLength > sizeMid.cy) {
            // A middle that measures as the maximum would never narrow the range.
            if (sizeMid == sizeMax)
                return;
            sizeMax = sizeMid;
        } else {
            return;
        }
    }
}

CSize COXCoolToolBar::CalcSize(TBBUTTON* pData, int nCount)
{
    CPoint cur(0, 0);
    CSize size(0, 0);
    const BOOL bFullSeparator = IsFlat() && IsNewComCtl();
    const int cyButton = m_sizeButton.cy;
    for (int i = 0; i < nCount; ++i) {
        const TBBUTTON& button = pData[i];
        // A separator that ends a row adds height between rows instead of width: its own iBitmap
        // on a flat bar where IsNewComCtl holds, else two thirds of it, rounded down, so 8 gives
        // 5.
        const int cySeparator = bFullSeparator ? button.iBitmap : button.iBitmap * 2 / 3;
        if (IsHidden(button))
            continue;
        const int cx = GetButtonWidth(button, i);
        if (IsSeparator(button) && IsWrapped(button)) {
            size.cy = (std::max)(size.cy, static_cast<LONG>(cur.y + cyButton + cySeparator));
        } else {
            size.cx = (std::max)(size.cx, static_cast<LONG>(cur.x + cx));
            size.cy = (std::max)(size.cy, static_cast<LONG>(cur.y + cyButton));
        }
        cur.x += cx;
        if (IsWrapped(button)) {
            cur.x = 0;
            cur.y += cyButton + (IsSeparator(button) ? cySeparator : 0);
        }
    }
    return CSize(size.cx + m_nIndent, size.cy);
}

// Takes the bar icon and the leading area off rect. CalcInsideRectEx and OnNcCalcSize both go
// through here, so the size asked for and the client area later granted leave the same room for
// them.
void COXCoolToolBar::ApplyNonClientRoom(CRect& rect, BOOL bHorz)
{
    if (m_hBarIcon != nullptr) {
        if (bHorz)
            rect.left += ::GetSystemMetrics(SM_CXSMICON) + 2;
        else
            rect.top += ::GetSystemMetrics(SM_CYSMICON) + 2;
    }
    CRect rectLeading(0, 0, 0, 0);
    CalcLeadingArea(&rectLeading, bHorz ? LM_HORZ : 0);
    rect.left += rectLeading.left;
    rect.top += rectLeading.top;
    rect.right -= rectLeading.right;
    rect.bottom -= rectLeading.bottom;
}

void COXCoolToolBar::CalcInsideRectEx(CRect& rect, BOOL bHorz)
{
    CControlBar::CalcInsideRect(rect, bHorz);
    ApplyNonClientRoom(rect, bHorz);
}

void COXCoolToolBar::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    const BOOL bHorz = IsHorizontal();
    CRect rect(lpncsp->rgrc[0]);
    if (m_bCool) {
        Default();
        // Default has rewritten the proposed rectangle in place, so the copy taken above is out of
        // date.
        rect = lpncsp->rgrc[0];
        if (IsFlat()) {
            if (bHorz)
                rect.OffsetRect(0, 2);
            else
                rect.OffsetRect(2, 0);
        }
    } else {
        CControlBar::CalcInsideRect(rect, bHorz);
    }
    ApplyNonClientRoom(rect, bHorz);
    // A bar smaller than its borders gets an empty client area, not a reversed one.
    rect.right = (std::max)(rect.right, rect.left);
    rect.bottom = (std::max)(rect.bottom, rect.top);
    lpncsp->rgrc[0] = rect;
}
