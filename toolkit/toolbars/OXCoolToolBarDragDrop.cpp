// The cool toolbar's side of command drag and drop: a button dragged away
// (TBN_BEGINDRAG), the insert mark while a command is dragged over the bar,
// the separator gestures of a button dropped near itself, and the insertion
// of a command dragged in from another bar or menu.
#include "toolkit/toolbars/OXCoolToolBar.h"

#include <cstdlib>

namespace {

COXDragDropTargetRecord* TargetRecord(LPARAM lParam)
{
    return reinterpret_cast<COXDragDropTargetRecord*>(lParam);
}

} // namespace

// The source is a member of the bar, so the caller must not delete it.
COXDragDropSource* COXCoolToolBar::GetDropSource()
{
    m_dropSource.SetOwner(this);
    return &m_dropSource;
}

// ---- Dragging a button away ---------------------------------------------------------

BOOL COXCoolToolBar::OnBeginDragNotify(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    // For TBN_BEGINDRAG iItem holds the command ID, not an index, so DragButton has to look the
    // index up.
    DragButton(static_cast<UINT>(reinterpret_cast<NMTOOLBARA*>(pNotify)->iItem));
    return FALSE;
}

// Runs the whole drag and returns its effect. While DoDragCommand is running, the bar can also be
// the drop target, and its own drag handlers then read and change m_nDraggedButton, m_bDragEntered
// and m_bDragging; the code after the call decides from them whether the button goes.
DROPEFFECT COXCoolToolBar::DragButton(UINT nID)
{
    const int nCustom = FindCustomButtonByID(nID);
    const int nIndex = nCustom != -1 ? nCustom : CommandToIndex(nID);
    if (nIndex < 0 || !IsCustomizable(TRUE))
        return DROPEFFECT_NONE;
    const BOOL bAltDrag = (GetStyle() & TBSTYLE_ALTDRAG) != 0;
    // GetKeyState sets the high bit of a held key, which makes the value negative. The key is Alt
    // with TBSTYLE_ALTDRAG and Shift otherwise, and customize mode needs neither.
    const BOOL bModifier = ::GetKeyState(bAltDrag ? VK_MENU : VK_SHIFT) < 0;
    if (!m_bCustomizeMode && !bModifier)
        return DROPEFFECT_NONE;
    TBBUTTON button = {};
    GetButton(nIndex, &button);
    if (nCustom == -1) {
        const auto nState = static_cast<UINT>(DefWindowProc(TB_GETSTATE, nID, 0));
        // The mouse press that began the drag can leave the button pressed, so the bit is cleared
        // before the drag starts.
        if (nState != static_cast<UINT>(-1))
            DefWindowProc(TB_SETSTATE, nID, MAKELPARAM(nState & ~TBSTATE_PRESSED, 0));
    }
    NMTOOLBARA query = {};
    query.hdr.hwndFrom = m_hWnd;
    query.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    query.hdr.code = static_cast<UINT>(TBN_QUERYDELETE);
    // Here iItem is the index, unlike in the notification that started the drag. The parent must
    // answer nonzero, and a bar without a parent refuses the drag.
    query.iItem = nIndex;
    query.tbButton = button;
    CWnd* pParent = GetParent();
    if (pParent == nullptr ||
        pParent->SendMessage(WM_NOTIFY, query.hdr.idFrom, reinterpret_cast<LPARAM>(&query)) == 0)
        return DROPEFFECT_NONE;

    // Outside customize mode the selection serves only to mark the dragged button, so it is taken
    // away again at the end.
    const BOOL bSelectedForDrag = !m_bCustomizeMode;
    SetCustomizeSelection(nIndex);
    m_nDraggedButton = nIndex;
    m_bDragging = TRUE;
    COleDataSource* pData =
        PackCommandData(GetButtonText(nIndex), button.iBitmap, nID, button.fsStyle, nullptr);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // If the cursor is already off the bar when the drag begins, no drag message need ever reach
    // the bar, so the button is counted as having left here.
    if (!rectWindow.PtInRect(ptCursor))
        m_bDragEntered = TRUE;
    const DROPEFFECT effect = DoDragCommand(pData, GetDropSource());
    // A button dragged off the bar and dropped nowhere goes away; a drag
    // cancelled with Escape while the button is held keeps it.
    const BOOL bDropped =
        effect == DROPEFFECT_MOVE || (effect == DROPEFFECT_NONE && ::GetKeyState(VK_LBUTTON) >= 0);
    // OnDrop clears m_bDragEntered, so a button moved within the bar survives although the effect
    // is a move. A copy keeps it too. The member index is used, not nIndex, because edits during
    // the drag may have shifted the button.
    if (m_bDragEntered && bDropped && m_nDraggedButton != -1)
        DeleteButton(m_nDraggedButton);
    m_nDraggedButton = -1;
    m_bDragEntered = FALSE;
    m_bDragging = FALSE;
    // The packed data is owned here and must live until the drag has ended.
    delete pData;
    if (bSelectedForDrag)
        SetCustomizeSelection(-1);
    return effect;
}

// ---- Dragging over the bar -------------------------------------------------------------

// Whether the drag's data may come here at all; reads the whole data, so a
// malformed block is refused before it is shown as droppable.
BOOL COXCoolToolBar::AcceptsDrag(COXDragDropTargetRecord* pRecord, COXCommandItem& command)
{
    if (pRecord->pDataObject == nullptr ||
        !pRecord->pDataObject->IsDataAvailable(OXGetCommandDragFormat()) ||
        !OXReadCommandData(pRecord->pDataObject, command))
        return FALSE;
    // The command is already on this bar, so the duplicate test below would refuse every
    // rearrangement; only the Ctrl key is checked.
    if (m_bDragging)
        return (pRecord->dwKeyState & MK_CONTROL) == 0; // no copy inside one bar
    const UINT nID = command.record.nId;
    if (nID == COXCommandRecord::kPopupId || static_cast<int>(nID) < 0)
        return FALSE;
    // A command from elsewhere is taken only if the bar does not have it yet. ID 0 is exempt, so
    // separators can be dropped repeatedly.
    return nID == 0 || CommandToIndex(nID) < 0;
}

int COXCoolToolBar::DropIndexAt(CPoint point)
{
    const int nCount = GetCount();
    // A negative hit carries the index plus one: a hosted window at index 2 is reported as -3,
    // which becomes 3 here and is stepped back to 2 below.
    int nIndex =
        std::abs(static_cast<int>(DefWindowProc(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point))));
    // An empty bar skips this test, so a command can still be dropped on it.
    if (nCount > 0 && nIndex > nCount)
        return -1;
    CRect rectItem;
    const BOOL bInside =
        nIndex < nCount && GetItemRectSafe(nIndex, rectItem) && rectItem.PtInRect(point);
    if (!bInside && nIndex > 0 && IsCustomButton(nIndex - 1))
        --nIndex;
    return nIndex;
}

BOOL COXCoolToolBar::GetItemRectSafe(int nIndex, CRect& rect)
{
    return static_cast<BOOL>(DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(nIndex),
                                           reinterpret_cast<LPARAM>(&rect)));
}

// Asks the parent whether a button may go in at nIndex; no parent means no. OnDragOver calls this
// for each acceptable position, so the parent's handler can run many times in one drag.
BOOL COXCoolToolBar::QueryInsert(int nIndex)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return FALSE;
    NMTOOLBARA query = {};
    query.hdr.hwndFrom = m_hWnd;
    query.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    query.hdr.code = static_cast<UINT>(TBN_QUERYINSERT);
    query.iItem = nIndex;
    return pParent->SendMessage(WM_NOTIFY, query.hdr.idFrom, reinterpret_cast<LPARAM>(&query)) != 0;
}

// The mark is more than a visual hint: OnDrop reads it back to find the position. On an empty bar
// iButton stays -1, which OnDrop accepts only when there are no buttons.
void COXCoolToolBar::SetInsertMarkAt(int nIndex, CPoint point)
{
    const int nCount = GetCount();
    TBINSERTMARK mark = {-1, 0};
    if (nCount > 0 && nIndex >= nCount) {
        mark.iButton = nCount - 1;
        mark.dwFlags = TBIMHT_AFTER;
    } else if (nIndex >= 0 && nIndex < nCount) {
        CRect rectItem;
        GetItemRectSafe(nIndex, rectItem);
        mark.iButton = nIndex;
        // For a button from 40 to 60 the middle is 50: x = 45 marks the place before it, x = 50
        // the place after it.
        mark.dwFlags = point.x < rectItem.left + rectItem.Width() / 2 ? 0 : TBIMHT_AFTER;
    }
    DefWindowProc(TB_SETINSERTMARK, 0, reinterpret_cast<LPARAM>(&mark));
}

LRESULT COXCoolToolBar::OnDragEnter(WPARAM wParam, LPARAM lParam)
{
    if (!IsCustomizable(TRUE))
        return 0;
    m_bDragEntered = TRUE;
    return OnDragOver(wParam, lParam);
}

// Returns 1 when the bar has dealt with the message, even if it refuses the data, and 0 when it is
// not customizable or has no record. The verdict on the drop itself is in pRecord->result.
LRESULT COXCoolToolBar::OnDragOver(WPARAM /*wParam*/, LPARAM lParam)
{
    COXDragDropTargetRecord* pRecord = TargetRecord(lParam);
    if (!IsCustomizable(TRUE) || pRecord == nullptr)
        return 0;
    pRecord->result = DROPEFFECT_NONE;
    COXCommandItem command;
    const TBINSERTMARK noMark = {-1, 0};
    const int nIndex = AcceptsDrag(pRecord, command) ? DropIndexAt(pRecord->point) : -1;
    if (nIndex < 0 || !QueryInsert(nIndex)) {
        // Removing the mark also withdraws the position, so on a bar with buttons a later OnDrop
        // finds -1 and inserts nothing.
        DefWindowProc(TB_SETINSERTMARK, 0, reinterpret_cast<LPARAM>(&noMark));
        return 1;
    }
    SetInsertMarkAt(nIndex, pRecord->point);
    pRecord->result = (pRecord->dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return 1;
}

LRESULT COXCoolToolBar::OnDragLeave(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (!IsCustomizable(TRUE))
        return 0;
    const TBINSERTMARK noMark = {-1, 0};
    DefWindowProc(TB_SETINSERTMARK, 0, reinterpret_cast<LPARAM>(&noMark));
    // The bar a drag started from keeps the flag: the button left it.
    if (!m_bDragging)
        m_bDragEntered = FALSE;
    return 1;
}

// ---- Dropping ---------------------------------------------------------------------------

BOOL COXCoolToolBar::InsertPlainSeparator(int nIndex)
{
    TBBUTTON button = {};
    button.iBitmap = -1;
    button.fsStyle = TBSTYLE_SEP;
    button.iString = -1;
    // Sent as a message so that the dragged index, the selection and the hosted windows shift with
    // the insertion.
    return SendMessage(TB_INSERTBUTTONA, static_cast<WPARAM>(nIndex),
                       reinterpret_cast<LPARAM>(&button)) != 0;
}

// A button dropped next to itself puts a separator beside it or takes one
// away: before its own left half or after the button before it inserts one
// after it, and so on. TRUE when a gesture applied.
BOOL COXCoolToolBar::TrySeparatorGestures(int nMark, BOOL bAfter)
{
    const int d = m_nDraggedButton;
    const int nCount = GetCount();
    const BOOL bBefore = !bAfter;
    // With d = 3, a mark before 3 or after 2 asks for a separator at 4. The last button is
    // excluded, as there is nothing after it to separate.
    if (((bBefore && nMark == d) || (bAfter && nMark == d - 1)) && d != nCount - 1) {
        if (!IsPlainSeparator(d + 1))
            InsertPlainSeparator(d + 1);
        // TRUE even when the separator was already there, so that OnDrop does not go on to move
        // the button.
        return TRUE;
    }
    // With d = 3, a mark after 3 or before 4 puts the separator at index 3, and the dragged button
    // becomes 4.
    if (((bAfter && nMark == d) || (bBefore && nMark == d + 1)) && d > 0) {
        if (!IsPlainSeparator(d - 1))
            InsertPlainSeparator(d);
        return TRUE;
    }
    // With d = 3 and a plain separator at 4, a mark after 4 or before 5 removes that separator
    // instead of moving the button past it.
    if (((bBefore && nMark == d + 2) || (bAfter && nMark == d + 1)) && IsPlainSeparator(d + 1)) {
        SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(d + 1), 0);
        return TRUE;
    }
    // The mirror case: with d = 3 and a plain separator at 2, a mark before 2 or after 1 removes
    // it.
    if (((bAfter && nMark == d - 2) || (bBefore && nMark == d - 1)) && IsPlainSeparator(d - 1)) {
        SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(d - 1), 0);
        return TRUE;
    }
    return FALSE;
}

void COXCoolToolBar::InsertDroppedCommand(const COXCommandRecord& record, int nIndex)
{
    // A separator on an empty bar is refused here, as it would have nothing to separate.
    if (record.nId == COXCommandRecord::kPopupId || static_cast<int>(record.nId) < 0 ||
        (record.nId == 0 && GetCount() == 0))
        return;
    CString strText = record.strText;
    // Menu text carries its shortcut after a tab, which a button should not show: "Open\tCtrl+O"
    // becomes "Open".
    const int nTab = strText.Find('\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);
    const int nTemplate = FindCustomButtonTemplate(record.nId);
    if (nTemplate != -1) {
        if (InsertCustomButton(nIndex, nTemplate, WS_CHILD | WS_VISIBLE, 0, GetCustomButtonClass(),
                               "") &&
            m_bCustomizeMode) {
            // A window created while customizing missed the announcement made by SetCustomizeMode,
            // so its object is told now.
            if (auto found = m_customButtons.find(nIndex); found != m_customButtons.end())
                found->second.descriptor.pObject->OnCustomizeMode(TRUE);
        }
        return;
    }
    TBBUTTON button = {};
    button.iBitmap = static_cast<int>(record.nImage);
    button.idCommand = static_cast<int>(record.nId);
    const BOOL bSeparator = (record.nStyle & TBSTYLE_SEP) != 0 || record.nId == 0;
    // Autosize lets the button's width follow its text; a separator has none, so the bit is
    // removed there.
    button.fsStyle = bSeparator ? static_cast<BYTE>(record.nStyle & ~TBSTYLE_AUTOSIZE)
                                : static_cast<BYTE>(record.nStyle | TBSTYLE_AUTOSIZE);
    button.iString = -1;
    const BOOL bWasInside = m_bInsideOwnEdit;
    m_bInsideOwnEdit = TRUE;
    const BOOL bInserted = SendMessage(TB_INSERTBUTTONA, static_cast<WPARAM>(nIndex),
                                       reinterpret_cast<LPARAM>(&button)) != 0;
    m_bInsideOwnEdit = bWasInside;
    // The record was inserted without a string, so the text can be set only once the button
    // exists. It may change the width, hence the layout pass afterwards.
    if (bInserted && !strText.IsEmpty())
        SetButtonText(nIndex, strText);
    RecalcCustomButtons(TRUE, TRUE);
}

LRESULT COXCoolToolBar::OnDrop(WPARAM /*wParam*/, LPARAM lParam)
{
    COXDragDropTargetRecord* pRecord = TargetRecord(lParam);
    if (!IsCustomizable(TRUE) || pRecord == nullptr)
        return 0;
    pRecord->result = FALSE;
    TBINSERTMARK mark = {-1, 0};
    // The position comes from the mark that OnDragOver left, not from the drop point, so the
    // button lands where the user saw the mark.
    DefWindowProc(TB_GETINSERTMARK, 0, reinterpret_cast<LPARAM>(&mark));
    const int nCount = GetCount();
    COXCommandItem command;
    if ((pRecord->dropEffect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) == 0 ||
        (mark.iButton == -1 && nCount > 0) || !OXReadCommandData(pRecord->pDataObject, command)) {
        // Clearing the flag on a refused drop also keeps DragButton from deleting a button dragged
        // from this bar.
        m_bDragEntered = FALSE;
        return 1;
    }
    const BOOL bAfter = (mark.dwFlags & TBIMHT_AFTER) != 0;
    const BOOL bMove = m_bDragging && (pRecord->dropEffect & DROPEFFECT_MOVE) != 0;
    const TBINSERTMARK noMark = {-1, 0};
    // Gestures are tried before a move, since a drop this close to the button would hardly change
    // its place.
    if (bMove && m_nDraggedButton != -1 && TrySeparatorGestures(mark.iButton, bAfter)) {
        DefWindowProc(TB_SETINSERTMARK, 0, reinterpret_cast<LPARAM>(&noMark));
        m_bDragEntered = FALSE;
        pRecord->result = TRUE;
        return 1;
    }
    // A mark after button 2 gives position 3, one before it gives 2, and the missing mark of an
    // empty bar gives 0.
    int nPosition = mark.iButton == -1 ? 0 : mark.iButton + (bAfter ? 1 : 0);
    nPosition = std::min(nPosition, nCount);
    DefWindowProc(TB_SETINSERTMARK, 0, reinterpret_cast<LPARAM>(&noMark));
    if (m_bDragging && m_nDraggedButton != -1) {
        // The position counts the dragged button itself, which leaves its old place first. Moving
        // button 2 to position 5 therefore ends at 4, while moving it to position 1 needs no
        // correction.
        const int nTo = nPosition > m_nDraggedButton ? nPosition - 1 : nPosition;
        SendMessage(TB_MOVEBUTTON, static_cast<WPARAM>(m_nDraggedButton), nTo);
        // AfterMove does not touch the dragged index or the selection, so both are set to the new
        // place here.
        m_nDraggedButton = nTo;
        SetCustomizeSelection(nTo);
    } else {
        InsertDroppedCommand(command.record, nPosition);
    }
    // For a drag within the bar this tells DragButton that the button came back and must not be
    // deleted.
    m_bDragEntered = FALSE;
    pRecord->result = TRUE;
    return 1;
}
