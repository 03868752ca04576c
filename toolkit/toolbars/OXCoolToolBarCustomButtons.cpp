// Buttons of the cool toolbar that host windows: a separator of the window's
// width carries the window, which the bar keeps over the separator's item
// rectangle (or hides behind an image button where its orientation mask says
// so) as buttons are inserted, deleted and moved and as the bar docks or floats.
#include "toolkit/toolbars/OXCoolToolBar.h"

namespace {

// A combo box sits lower than its item; its drop-down list needs the room.
constexpr int kComboItemHeight = 22;
// Room left free on either side of a hosted window.
constexpr int kHostedWindowMargin = 2;

// The comparison ignores case but needs the whole name, so "ComboBoxEx32" does not match. If the
// class name can't be read, the zeroed buffer stays empty and the answer is FALSE.
BOOL IsComboBox(HWND hWnd)
{
    char className[16] = {};
    ::GetClassNameA(hWnd, className, static_cast<int>(sizeof(className)));
    return lstrcmpiA(className, "ComboBox") == 0;
}

} // namespace

LPCTSTR COXCoolToolBar::GetCustomButtonClass()
{
    // Registered on the first call only. The copy is needed because MFC returns the name in a
    // buffer that later registrations overwrite.
    static const CString s_strClass = AfxRegisterWndClass(CS_DBLCLKS);
    return s_strClass;
}

// Works in the order separator, window, record, and takes the separator out again if no window can
// be made. An nIndex equal to GetCount() appends.
BOOL COXCoolToolBar::InsertCustomButton(int nIndex, int nTemplateIndex, DWORD dwStyle,
                                        DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszTitle)
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex > GetCount() ||
        OXGetCustomButtonTemplate(nTemplateIndex) == nullptr)
        return FALSE;
    // The old value is put back rather than FALSE, so an insertion made within another own edit
    // doesn't end that edit early. While the flag is set, RecalcCustomButtons does nothing.
    const BOOL bWasInside = m_bInsideOwnEdit;
    m_bInsideOwnEdit = TRUE;
    const BOOL bInserted = InsertPlainSeparator(nIndex);
    m_bInsideOwnEdit = bWasInside;
    if (!bInserted)
        return FALSE;
    OXCUSTOMBUTTONDESCRIPTOR descriptor;
    if (!CreateCustomButton(nTemplateIndex, &descriptor, dwStyle, dwExStyle,
                            lpszClassName != nullptr ? lpszClassName : GetCustomButtonClass(),
                            lpszTitle)) {
        m_bInsideOwnEdit = TRUE;
        SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex), 0);
        m_bInsideOwnEdit = bWasInside;
        return FALSE;
    }
    CustomButton button;
    button.descriptor = descriptor;
    const OXCUSTOMBUTTONDESCRIPTOR* pTemplate = OXGetCustomButtonTemplate(nTemplateIndex);
    // CreateCustomButton hands back either the template's own object or a new clone. Only the
    // clone may go into pClone; owning the template's object would delete it together with this
    // record.
    if (descriptor.pObject != pTemplate->pObject)
        button.pClone.reset(descriptor.pObject); // a clone is this bar's own
    // The record must be in the map before the recalculation, which finds the windows to place by
    // walking it.
    m_customButtons[nIndex] = std::move(button);
    RecalcCustomButtons(TRUE, TRUE);
    return TRUE;
}

// A template object hosts one window at a time: the first use takes the object itself, and a
// further use while that window exists takes a clone. On success the caller must take over a
// clone; on failure *pDescriptor is left unchanged.
BOOL COXCoolToolBar::CreateCustomButton(int nTemplateIndex, OXCUSTOMBUTTONDESCRIPTOR* pDescriptor,
                                        DWORD dwStyle, DWORD dwExStyle, LPCTSTR lpszClassName,
                                        LPCTSTR lpszTitle)
{
    OXCUSTOMBUTTONDESCRIPTOR* pTemplate = OXGetCustomButtonTemplate(nTemplateIndex);
    if (pTemplate == nullptr || pTemplate->pObject == nullptr || pDescriptor == nullptr)
        return FALSE;
    CWnd* pExisting = pTemplate->pObject->GetWindow();
    if (pExisting != nullptr && ::IsWindow(pExisting->m_hWnd)) {
        COXCustomTBButton* pClone = pTemplate->pObject->CloneForToolBar(this);
        if (pClone == nullptr)
            return FALSE;
        // A clone may have made its window on this bar already.
        if (pClone->GetWindow() == nullptr &&
            !pClone->CreateButtonWindow(pTemplate->nID, this, dwStyle, dwExStyle, lpszClassName,
                                        lpszTitle)) {
            // Nobody else holds the clone yet, so it has to be freed here.
            delete pClone;
            return FALSE;
        }
        *pDescriptor = *pTemplate;
        // Has to follow the copy, which brings in the template's own object pointer.
        pDescriptor->pObject = pClone;
        return TRUE;
    }
    if (!pTemplate->pObject->CreateButtonWindow(pTemplate->nID, this, dwStyle, dwExStyle,
                                                lpszClassName, lpszTitle))
        return FALSE;
    *pDescriptor = *pTemplate;
    return TRUE;
}

OXCUSTOMBUTTONDESCRIPTOR*
COXCoolToolBar::SetCustomButton(int nIndex, const OXCUSTOMBUTTONDESCRIPTOR& descriptor)
{
    // Adds a record if the index has none. Only the descriptor is replaced: pClone stays as it is,
    // so the bar does not take ownership of the descriptor's object. The returned pointer holds
    // until the record is erased or moved to another index.
    CustomButton& button = m_customButtons[nIndex];
    button.descriptor = descriptor;
    return &button.descriptor;
}

CWnd* COXCoolToolBar::GetCustomButtonWindow(int nIndex) const
{
    const auto found = m_customButtons.find(nIndex);
    if (found == m_customButtons.end() || found->second.descriptor.pObject == nullptr)
        return nullptr;
    return found->second.descriptor.pObject->GetWindow();
}

// Compares the live window's control id, not the descriptor's nID, and skips records without a
// window. With duplicate ids the lowest index wins.
int COXCoolToolBar::FindCustomButtonByID(UINT nID) const
{
    for (const auto& [nIndex, button] : m_customButtons) {
        CWnd* pWnd =
            button.descriptor.pObject != nullptr ? button.descriptor.pObject->GetWindow() : nullptr;
        if (pWnd != nullptr && static_cast<UINT>(::GetDlgCtrlID(pWnd->m_hWnd)) == nID)
            return nIndex;
    }
    return -1;
}

BOOL COXCoolToolBar::ShowsCustomButton(const OXCUSTOMBUTTONDESCRIPTOR& descriptor) const
{
    if ((descriptor.dwOrientation & OXCBO_ALWAYS) == OXCBO_ALWAYS)
        return TRUE;
    // Floating is tested before orientation, so a floating bar is judged by the floating bit
    // alone, even if it is also horizontal.
    if ((m_dwStyle & CBRS_FLOATING) != 0)
        return (descriptor.dwOrientation & OXCBO_FLOATING) != 0;
    if ((m_dwStyle & CBRS_ORIENT_HORZ) != 0)
        return (descriptor.dwOrientation & OXCBO_HORIZONTAL) != 0;
    return (descriptor.dwOrientation & OXCBO_VERTICAL) != 0;
}

// Brings one button in line with the bar's current side: a separator with the window over it, or
// an image button with the window hidden. Both forms carry the window's control id as command id.
// Repeated calls rewrite the button only if it differs.
BOOL COXCoolToolBar::PositionCustomButton(int nIndex)
{
    const auto found = m_customButtons.find(nIndex);
    CWnd* pWnd = GetCustomButtonWindow(nIndex);
    if (found == m_customButtons.end() || pWnd == nullptr || m_hWnd == nullptr)
        return FALSE;
    const OXCUSTOMBUTTONDESCRIPTOR& descriptor = found->second.descriptor;
    const UINT nID = static_cast<UINT>(::GetDlgCtrlID(pWnd->m_hWnd));
    // Taken before the button is touched, so the visibility bit can be compared and restored at
    // the end.
    const DWORD dwBarStyle = GetStyle();
    UINT nNowID = 0;
    UINT nNowStyle = 0;
    int nNowImage = 0;
    GetButtonInfo(nIndex, nNowID, nNowStyle, nNowImage);
    if (ShowsCustomButton(descriptor)) {
        // For a separator the image field holds its width, hence the comparison with nWidth.
        if (nNowID != nID || (nNowStyle & TBBS_SEPARATOR) == 0 || nNowImage != descriptor.nWidth)
            SetButtonInfo(nIndex, nID, TBBS_SEPARATOR, descriptor.nWidth);
        CRect rectItem;
        GetItemRectSafe(nIndex, rectItem);
        CRect rect = rectItem;
        rect.DeflateRect(kHostedWindowMargin, 0);
        // Centres a lower window: height 20 in an item from 0 to 30 gives top 5 and bottom 25. A
        // higher one starts at the item's top and reaches below it; a height of 0 keeps the item's
        // full height.
        if (descriptor.nHeight > 0) {
            if (descriptor.nHeight < rectItem.Height())
                rect.top = rectItem.top + (rectItem.Height() - descriptor.nHeight) / 2;
            rect.bottom = rect.top + descriptor.nHeight;
        }
        // The shift comes on top of any centring and is measured on the first button: a bottom of
        // 30 gives (30 - 22) / 2 + 1 = 5 pixels down.
        if (IsComboBox(pWnd->m_hWnd)) {
            CRect rectFirst;
            GetItemRectSafe(0, rectFirst);
            rect.OffsetRect(0, (rectFirst.bottom - kComboItemHeight) / 2 + 1);
        }
        pWnd->MoveWindow(&rect, (dwBarStyle & WS_VISIBLE) != 0);
        pWnd->ShowWindow(SW_SHOWNA);
    } else {
        if (nNowID != nID || (nNowStyle & TBBS_SEPARATOR) != 0) {
            SetButtonInfo(nIndex, nID, TBBS_BUTTON, descriptor.nImageIndex);
            TBBUTTONINFOA info = {};
            info.cbSize = sizeof(info);
            info.dwMask = TBIF_STYLE;
            // Without TBIF_BYINDEX the control looks the button up by command id, so SetButtonInfo
            // must have written nID first. The existing style bits are read to be kept; if that
            // fails, autosize is set alone.
            const BOOL bRead =
                DefWindowProc(TB_GETBUTTONINFOA, nID, reinterpret_cast<LPARAM>(&info)) != -1;
            info.fsStyle = bRead ? static_cast<BYTE>(info.fsStyle | TBSTYLE_AUTOSIZE)
                                 : static_cast<BYTE>(TBSTYLE_AUTOSIZE);
            DefWindowProc(TB_SETBUTTONINFOA, nID, reinterpret_cast<LPARAM>(&info));
        }
        pWnd->ShowWindow(SW_HIDE);
    }
    // Changing a button may show or hide the bar's window behind its back.
    if ((GetStyle() & WS_VISIBLE) != (dwBarStyle & WS_VISIBLE))
        ::SetWindowLongA(m_hWnd, GWL_STYLE,
                         static_cast<LONG>((GetStyle() & ~WS_VISIBLE) | (dwBarStyle & WS_VISIBLE)));
    return TRUE;
}

void COXCoolToolBar::PositionCustomButtons(int nFirst, int nLast)
{
    if (nLast == -1)
        nLast = GetCount() - 1;
    // The indexes are collected first so that no map iterator is held while positioning changes
    // buttons.
    std::vector<int> indexes;
    for (const auto& entry : m_customButtons) {
        if (entry.first >= nFirst && entry.first <= nLast)
            indexes.push_back(entry.first);
    }
    for (int nIndex : indexes)
        PositionCustomButton(nIndex);
}

// Places the hosted windows, then refreshes a visible bar: through the frame's layout, through a
// frame change, or, with both arguments FALSE, by one full immediate redraw. Does nothing during
// the bar's own edits.
void COXCoolToolBar::RecalcCustomButtons(BOOL bRecalcFrame, BOOL bFrameChanged)
{
    if (m_bInsideOwnEdit || m_hWnd == nullptr)
        return;
    PositionCustomButtons(0, -1);
    if ((GetStyle() & WS_VISIBLE) == 0)
        return;
    if (bRecalcFrame) {
        if (CFrameWnd* pFrame = GetDockingFrame())
            pFrame->RecalcLayout();
        // The frame's layout may have moved the buttons: place the windows again.
        PositionCustomButtons(0, -1);
        // Each item is redrawn and then validated, so a pending paint doesn't draw it a second
        // time.
        for (const auto& entry : m_customButtons) {
            RedrawButton(entry.first);
            CRect rectItem;
            if (GetItemRectSafe(entry.first, rectItem))
                ValidateRect(&rectItem);
        }
    } else if (!bFrameChanged) {
        RedrawWindow(nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        return;
    }
    // Size, position and order stay; the call only makes Windows calculate the non-client area
    // again.
    if (bFrameChanged)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

// Relies on the record having reached nTo by the time the message returns. All windows are placed
// again because the buttons in between shift too: moving 2 to 5 puts the former 3, 4 and 5 at 2, 3
// and 4.
BOOL COXCoolToolBar::MoveCustomButton(int nFrom, int nTo)
{
    if (SendMessage(TB_MOVEBUTTON, static_cast<WPARAM>(nFrom), nTo) == 0)
        return FALSE;
    if (IsCustomButton(nTo) && !m_bInsideOwnEdit) {
        PositionCustomButtons(0, -1);
        if ((GetStyle() & WS_VISIBLE) != 0)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    return TRUE;
}

// Passes on the current m_bCustomizeMode, so the flag must be set before the call.
void COXCoolToolBar::TellCustomButtonsMode()
{
    for (auto& entry : m_customButtons) {
        if (entry.second.descriptor.pObject != nullptr)
            entry.second.descriptor.pObject->OnCustomizeMode(m_bCustomizeMode);
    }
}

// Takes a record whose object already exists. It is moved from only after the separator is in, so
// on FALSE the caller still owns any clone. The window is not placed here; that needs a later
// positioning call.
BOOL COXCoolToolBar::InsertCustomButtonRecord(int nIndex, CustomButton&& button)
{
    const BOOL bWasInside = m_bInsideOwnEdit;
    m_bInsideOwnEdit = TRUE;
    const BOOL bInserted = InsertPlainSeparator(nIndex);
    m_bInsideOwnEdit = bWasInside;
    if (!bInserted)
        return FALSE;
    m_customButtons[nIndex] = std::move(button);
    return TRUE;
}
