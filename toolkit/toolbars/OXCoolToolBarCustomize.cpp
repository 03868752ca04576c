// Customization of the cool toolbar: customize mode and its selection, the
// context menu of a button and its commands, the common control's own
// customization notifications, and the bookkeeping that keeps the selection,
// the dragged button and the hosted windows on their buttons whenever the
// control inserts, deletes or moves one.
#include "toolkit/toolbars/OXCoolToolBar.h"

namespace {

struct MenuEntry
{
    UINT nCommand;
    UINT nStringId;
};
constexpr MenuEntry kDeleteEntry = {ID_OXCUSTTB_DELETE, ID_OXCUSTTB_STRING_FIRST};
constexpr MenuEntry kAppearanceEntry = {ID_OXCUSTTB_APPEARANCE, ID_OXCUSTTB_STRING_FIRST + 1};
constexpr MenuEntry kImageOnlyEntry = {ID_OXCUSTTB_IMAGEONLY, ID_OXCUSTTB_STRING_FIRST + 2};
constexpr MenuEntry kImageAndTextEntry = {ID_OXCUSTTB_IMAGEANDTEXT, ID_OXCUSTTB_STRING_FIRST + 3};
constexpr MenuEntry kSeparatorBeforeEntry = {ID_OXCUSTTB_SEPARATOR_BEFORE,
                                             ID_OXCUSTTB_STRING_FIRST + 4};
constexpr MenuEntry kSeparatorAfterEntry = {ID_OXCUSTTB_SEPARATOR_AFTER,
                                            ID_OXCUSTTB_STRING_FIRST + 5};

void AppendEntry(CMenu& menu, const MenuEntry& entry, UINT nFlags = 0)
{
    CString strText;
    // A missing resource leaves the item's text empty.
    if (!strText.LoadString(entry.nStringId))
        strText.Empty();
    menu.AppendMenu(MF_STRING | nFlags, entry.nCommand, strText);
}

// The tip part of a command's string: after its first line break, the whole
// string when it has none.
CString TipOrWhole(UINT nID)
{
    CString strText;
    // An empty result is how a missing string resource shows; OnImageAndText then leaves the
    // button without text.
    if (!strText.LoadString(nID))
        return CString();
    // A string such as "Open a file\nOpen" yields "Open", the part after the break.
    const int nBreak = strText.Find('\n');
    return nBreak >= 0 ? strText.Mid(nBreak + 1) : strText;
}

TBBUTTON SeparatorRecord()
{
    TBBUTTON button = {};
    button.iBitmap = -1;
    button.fsStyle = TBSTYLE_SEP;
    button.iString = -1;
    return button;
}

} // namespace

// ---- Customize mode ------------------------------------------------------------------

BOOL COXCoolToolBar::IsCustomizable(BOOL bOwn)
{
    if (bOwn)
        return m_bCustomizable;
    return m_hWnd != nullptr && (GetStyle() & CCS_ADJUSTABLE) != 0;
}

// Keeps the caller's pointer rather than a copy, so the array must stay alive for as long as the
// bar may be customized. Pointer and count always agree: a null pointer or a count of zero or less
// ends as null and 0, and the range check in OnGetButtonInfo relies on that.
void COXCoolToolBar::SetCustomizeCommands(const UINT* pCommands, int nCount)
{
    m_pCustomizeCommands = nCount > 0 ? pCommands : nullptr;
    m_nCustomizeCommands = m_pCustomizeCommands != nullptr ? nCount : 0;
}

void COXCoolToolBar::SetCustomizeMode(BOOL bOn, CWnd* pNotifyWnd)
{
    if (!bOn) {
        // The selection goes first, so OXCTBE_CUSTOMIZESELCHANGED is sent while the mode flag and
        // the notify window still have their old values.
        SetCustomizeSelection(-1);
    } else if (!m_bCustomizable) {
        if (m_hWnd != nullptr)
            ModifyStyle(CCS_ADJUSTABLE, 0);
        // Without a command list the bar can enter the mode but refuses drags. Leaving the mode
        // does not reset this flag, which is why a button can still be dragged with the modifier
        // key held after customizing has ended.
        m_bCustomizable = m_pCustomizeCommands != nullptr;
    }
    m_pNotifyWnd = pNotifyWnd;
    m_bCustomizeMode = bOn;
    TellCustomButtonsMode();
}

// Moves the selection and returns the previous index; -1 means none. The new index is stored
// before anything is redrawn, so painting already sees it. The notification at the end goes out
// even when the index has not changed.
int COXCoolToolBar::SetCustomizeSelection(int nIndex)
{
    const int nPrevious = m_nCustomizeSelection;
    m_nCustomizeSelection = nIndex;
    if (nPrevious != nIndex && nPrevious != -1)
        RedrawButton(nPrevious);
    if (nIndex != -1 && m_hWnd != nullptr) {
        TBBUTTON button = {};
        const BOOL bHave = GetButton(nIndex, &button);
        const auto nState =
            bHave ? static_cast<UINT>(DefWindowProc(TB_GETSTATE, button.idCommand, 0)) : 0;
        // A button selected while held down would keep its pressed look, so that bit is cleared.
        // TB_GETSTATE answers -1 for an unknown command, and treating that as a set of flags would
        // make every state bit appear set.
        if (bHave && nState != static_cast<UINT>(-1) && (nState & TBSTATE_PRESSED) != 0)
            DefWindowProc(TB_SETSTATE, button.idCommand, MAKELPARAM(nState & ~TBSTATE_PRESSED, 0));
        else
            RedrawButton(nIndex);
    }
    NotifyParent(OXCTBE_CUSTOMIZESELCHANGED, 0);
    return nPrevious;
}

void COXCoolToolBar::RedrawButton(int nIndex)
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex > GetCount())
        return;
    CRect rectItem;
    // The control returns zero for an index that has no button, and then nothing of the bar is
    // invalidated. This can happen right after a deletion, when the old selection was the last
    // index.
    if (DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(nIndex),
                      reinterpret_cast<LPARAM>(&rectItem)))
        RedrawWindow(&rectItem, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // A hosted window is a window of its own and paints itself, so it needs a separate redraw.
    if (CWnd* pWnd = GetCustomButtonWindow(nIndex))
        pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Looks up the text that OnImageOnly put aside for a command; empty when the text was never
// hidden.
CString COXCoolToolBar::GetHiddenText(UINT nID) const
{
    const auto found = m_hiddenTexts.find(nID);
    return found != m_hiddenTexts.end() ? found->second : CString();
}

// ---- Mouse in customize mode -------------------------------------------------------

int COXCoolToolBar::HitTestCustomize(CPoint point)
{
    const int nHit =
        static_cast<int>(DefWindowProc(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
    if (nHit >= 0 && nHit < GetCount())
        return nHit;
    // A negative result names the separator under the point, which may host a window.
    if (nHit < 0 && IsCustomButton(~nHit))
        return ~nHit;
    return -1;
}

void COXCoolToolBar::SelectAt(CPoint point)
{
    SetCustomizeSelection(HitTestCustomize(point));
}

// In customize mode the click only selects and is not passed on to the control; the selection made
// here is what OnRButtonUp opens its menu for.
void COXCoolToolBar::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (IsCustomizing())
        SelectAt(point);
    else
        Default();
}

void COXCoolToolBar::OnMButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (IsCustomizing())
        SelectAt(point);
    else
        Default();
}

void COXCoolToolBar::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (!IsCustomizing() || m_nCustomizeSelection == -1) {
        Default();
        return;
    }
    // TrackPopupMenu expects screen coordinates, while the mouse message carries client ones.
    ClientToScreen(&point);
    ShowCustomizeMenu(m_nCustomizeSelection, point.x, point.y);
}

// ---- Context menu ----------------------------------------------------------------------

BOOL COXCoolToolBar::IsPlainSeparator(int nIndex)
{
    TBBUTTON button = {};
    return GetButton(nIndex, &button) && (button.fsStyle & TBSTYLE_SEP) != 0 &&
           !IsCustomButton(nIndex);
}

BOOL COXCoolToolBar::ShowsText(int nIndex)
{
    return !GetButtonText(nIndex).IsEmpty();
}

BOOL COXCoolToolBar::BuildCustomizeMenu(int nIndex, CMenu& menu)
{
    TBBUTTON button = {};
    // The menu is created last, so a bad index fails before any menu handle exists.
    if (m_hWnd == nullptr || !GetButton(nIndex, &button) || !menu.CreatePopupMenu())
        return FALSE;
    AppendEntry(menu, kDeleteEntry);
    menu.AppendMenu(MF_SEPARATOR);
    AppendEntry(menu, kAppearanceEntry);
    if ((button.fsStyle & TBSTYLE_SEP) == 0 && !IsCustomButton(nIndex)) {
        const BOOL bText = ShowsText(nIndex);
        AppendEntry(menu, kImageOnlyEntry, bText ? 0 : MF_CHECKED);
        // A button with text but no image gets neither check mark: image only needs empty text,
        // and image and text needs both.
        AppendEntry(menu, kImageAndTextEntry, bText && button.iBitmap != -1 ? MF_CHECKED : 0);
    }
    menu.AppendMenu(MF_SEPARATOR);
    const int nCount = GetCount();
    // A separator is not offered at the outer edge of the bar or beside another plain one. With
    // five buttons, index 4 cannot get one after it, nor can index 2 when index 3 is already a
    // plain separator.
    const BOOL bNoBefore = nIndex == 0 || IsPlainSeparator(nIndex - 1);
    const BOOL bNoAfter = nIndex == nCount - 1 || IsPlainSeparator(nIndex + 1);
    AppendEntry(menu, kSeparatorBeforeEntry, bNoBefore ? MF_GRAYED : 0);
    AppendEntry(menu, kSeparatorAfterEntry, bNoAfter ? MF_GRAYED : 0);
    return TRUE;
}

// TRUE means that the menu could be built and was put up, not that a command was chosen. The
// coordinates are screen coordinates.
BOOL COXCoolToolBar::ShowCustomizeMenu(int nIndex, int x, int y)
{
    CMenu menu;
    if (!BuildCustomizeMenu(nIndex, menu))
        return FALSE;
    // The bar receives the chosen command through its own message map.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, x, y, this);
    return TRUE;
}

// ---- Context menu commands ---------------------------------------------------------------

void COXCoolToolBar::OnDeleteButton()
{
    // The parent is told first, even with nothing selected, and a nonzero answer stops the default
    // action. The other menu commands that change the bar follow the same rule.
    if (NotifyParent(OXCTBE_DELETE, 0) != 0 || m_nCustomizeSelection < 0)
        return;
    // Sent as a message instead of straight to DefWindowProc, so that OnDeleteButtonMessage can
    // shift the selection and the hosted windows.
    SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(m_nCustomizeSelection), 0);
}

void COXCoolToolBar::OnButtonAppearance()
{
    NotifyParent(OXCTBE_APPEARANCE, 0);
}

// New text can change a button's width and so shift the buttons after it; the hosted windows must
// then be laid out again.
void COXCoolToolBar::SetButtonTextKeepingLayout(int nIndex, LPCTSTR lpszText)
{
    SetButtonText(nIndex, lpszText);
    RecalcCustomButtons(TRUE, TRUE);
}

void COXCoolToolBar::OnImageOnly()
{
    // The index is read before the parent is notified, so a selection change made by its handler
    // does not redirect the command to another button.
    const int nIndex = m_nCustomizeSelection;
    if (NotifyParent(OXCTBE_IMAGEONLY, 0) != 0 || nIndex < 0 || !ShowsText(nIndex))
        return;
    // The text must be saved before it is cleared, as OnImageAndText reads it back from here. The
    // key is the command ID, so the entry stays valid when the button moves.
    m_hiddenTexts[GetItemID(nIndex)] = GetButtonText(nIndex);
    SetButtonTextKeepingLayout(nIndex, "");
}

void COXCoolToolBar::OnImageAndText()
{
    const int nIndex = m_nCustomizeSelection;
    if (NotifyParent(OXCTBE_IMAGEANDTEXT, 0) != 0 || nIndex < 0 || ShowsText(nIndex))
        return;
    const UINT nID = GetItemID(nIndex);
    // The hidden text wins over the resource string, which keeps a caption that differs from the
    // resource. When both are empty the button is left as it is.
    CString strText = GetHiddenText(nID);
    if (strText.IsEmpty())
        strText = TipOrWhole(nID);
    if (!strText.IsEmpty())
        SetButtonTextKeepingLayout(nIndex, strText);
}

// Going through the message lets AfterInsert adjust the selection. With button 3 selected, a
// separator before it takes index 3 and the selection follows the button to 4; one after it takes
// index 4 and the selection stays at 3.
void COXCoolToolBar::InsertSeparator(int nIndex)
{
    TBBUTTON button = SeparatorRecord();
    SendMessage(TB_INSERTBUTTONA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
}

void COXCoolToolBar::OnSeparatorBefore()
{
    if (NotifyParent(OXCTBE_SEPARATORBEFORE, 0) == 0 && m_nCustomizeSelection >= 0)
        InsertSeparator(m_nCustomizeSelection);
}

void COXCoolToolBar::OnSeparatorAfter()
{
    if (NotifyParent(OXCTBE_SEPARATORAFTER, 0) == 0 && m_nCustomizeSelection >= 0)
        InsertSeparator(m_nCustomizeSelection + 1);
}

// ---- The control's own customization ----------------------------------------------------

BOOL COXCoolToolBar::OnGetButtonInfo(NMHDR* pNotify, LRESULT* pResult)
{
    auto* pInfo = reinterpret_cast<NMTOOLBARA*>(pNotify);
    const int n = pInfo->iItem;
    if (n < 0 || n >= m_nCustomizeCommands) {
        *pResult = FALSE;
        return TRUE;
    }
    const UINT nID = m_pCustomizeCommands[n];
    pInfo->tbButton = TBBUTTON{};
    // The position in the command list doubles as the image index, so the list must be in the same
    // order as the images.
    pInfo->tbButton.iBitmap = n;
    pInfo->tbButton.idCommand = static_cast<int>(nID);
    pInfo->tbButton.fsState = TBSTATE_ENABLED;
    pInfo->tbButton.iString = -1;
    if (pInfo->pszText != nullptr && pInfo->cchText > 0) {
        CString strResource;
        const int nBreak = strResource.LoadString(nID) ? strResource.Find('\n') : -1;
        const CString strText = nBreak >= 0 ? strResource.Mid(nBreak + 1) : CString("???");
        // Copies at most cchText - 1 characters and a terminator, so long text is cut to fit the
        // control's buffer.
        lstrcpynA(pInfo->pszText, strText, pInfo->cchText);
    }
    *pResult = TRUE;
    return TRUE;
}

// Allows the control to insert or delete at any position, without looking at the item.
BOOL COXCoolToolBar::OnQueryInsertOrDelete(NMHDR* /*pNotify*/, LRESULT* pResult)
{
    *pResult = TRUE;
    return TRUE;
}

// Unlike the handlers above, this returns FALSE, so the notification is not marked as handled
// here.
BOOL COXCoolToolBar::OnEndDragNotify(NMHDR* /*pNotify*/, LRESULT* pResult)
{
    *pResult = 0;
    return FALSE;
}

// ---- Bookkeeping ---------------------------------------------------------------------------

LRESULT COXCoolToolBar::OnInsertButton(WPARAM wParam, LPARAM lParam)
{
    const MSG* pMsg = GetCurrentMessage();
    // The message number comes from the current message, so the control receives the same form of
    // the insert message that was sent.
    const LRESULT lResult = DefWindowProc(pMsg->message, wParam, lParam);
    if (lResult != 0) {
        // Drops the repaint that the control has just requested for the whole client area; the
        // bookkeeping and the layout that follow request what they need.
        ValidateRect(nullptr);
        AfterInsert(static_cast<int>(wParam));
    }
    RecalcCustomButtons(TRUE, TRUE);
    return lResult;
}

LRESULT COXCoolToolBar::OnDeleteButtonMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    // Must be read before the control deletes anything: AfterDelete compares the index with the
    // old last position.
    const int nCountBefore = GetCount();
    const LRESULT lResult = DefWindowProc(TB_DELETEBUTTON, wParam, 0);
    if (lResult != 0) {
        ValidateRect(nullptr);
        AfterDelete(static_cast<int>(wParam), nCountBefore);
    }
    RecalcCustomButtons(TRUE, TRUE);
    return lResult;
}

LRESULT COXCoolToolBar::OnMoveButton(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = DefWindowProc(TB_MOVEBUTTON, wParam, lParam);
    if (lResult != 0)
        AfterMove(static_cast<int>(wParam), static_cast<int>(lParam));
    return lResult;
}

// Everything at or after nIndex moves up by one, including the button that was at nIndex itself,
// hence the >= tests. A selection or dragged index of -1 stays untouched.
void COXCoolToolBar::AfterInsert(int nIndex)
{
    if (m_nCustomizeSelection >= nIndex)
        SetCustomizeSelection(m_nCustomizeSelection + 1);
    if (m_nDraggedButton >= nIndex)
        ++m_nDraggedButton;
    // Map keys cannot be changed in place, and moving entries one by one could hit a neighbour's
    // key, so a new map is built and swapped in.
    std::map<int, CustomButton> moved;
    for (auto& [nAt, button] : m_customButtons)
        moved.emplace(nAt >= nIndex ? nAt + 1 : nAt, std::move(button));
    m_customButtons = std::move(moved);
}

void COXCoolToolBar::AfterDelete(int nIndex, int nCountBefore)
{
    auto found = m_customButtons.find(nIndex);
    if (found != m_customButtons.end()) {
        // The hosted object is told while its entry still exists; erasing comes afterwards.
        if (found->second.descriptor.pObject != nullptr)
            found->second.descriptor.pObject->DeleteButton();
        m_customButtons.erase(found);
    }
    std::map<int, CustomButton> moved;
    for (auto& [nAt, button] : m_customButtons)
        moved.emplace(nAt > nIndex ? nAt - 1 : nAt, std::move(button));
    m_customButtons = std::move(moved);
    if (m_nCustomizeSelection > nIndex)
        SetCustomizeSelection(m_nCustomizeSelection - 1);
    else if (m_nCustomizeSelection == nIndex)
        SetCustomizeSelection(-1);
    // DragButton checks for -1 after the drag, so a button already deleted in the meantime is not
    // deleted a second time.
    if (m_nDraggedButton > nIndex)
        --m_nDraggedButton;
    else if (m_nDraggedButton == nIndex)
        m_nDraggedButton = -1;
    // With six items, deleting index 5 checks the new last index 4. If that is a plain separator,
    // its own deletion arrives here with index 4 of five and checks 3. Deleting the only button
    // passes -1, which is ignored.
    if (nIndex == nCountBefore - 1)
        DropSeparatorAt(GetCount() - 1);
    else if (nIndex == 0)
        DropSeparatorAt(0);
}

// A separator left at the end where a button was deleted goes too, and so
// does a run of them (each deletion comes back through this bookkeeping).
void COXCoolToolBar::DropSeparatorAt(int nIndex)
{
    if (nIndex < 0 || !IsPlainSeparator(nIndex))
        return;
    // The old value is restored instead of FALSE, because a run of separators nests these calls
    // and the outer one is still in its own edit.
    const BOOL bWasInside = m_bInsideOwnEdit;
    m_bInsideOwnEdit = TRUE;
    SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex), 0);
    m_bInsideOwnEdit = bWasInside;
}

// Only the hosted windows are renumbered here; the selection and the dragged index are left to the
// caller, as OnDrop does after its move.
void COXCoolToolBar::AfterMove(int nFrom, int nTo)
{
    if (nFrom == nTo)
        return;
    std::map<int, CustomButton> moved;
    // The moved button takes nTo, and those between close the gap. From 1 to 4, index 1 becomes 4
    // and 2 to 4 become 1 to 3; from 4 to 1, index 4 becomes 1 and 1 to 3 become 2 to 4.
    for (auto& [nAt, button] : m_customButtons) {
        int nNew = nAt;
        if (nAt == nFrom)
            nNew = nTo;
        else if (nFrom < nTo && nAt > nFrom && nAt <= nTo)
            nNew = nAt - 1;
        else if (nFrom > nTo && nAt >= nTo && nAt < nFrom)
            nNew = nAt + 1;
        moved.emplace(nNew, std::move(button));
    }
    m_customButtons = std::move(moved);
    PositionCustomButtons(std::min(nFrom, nTo), std::max(nFrom, nTo));
}
