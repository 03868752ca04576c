// Customize mode of the bitmap menu: selection and insert mark, the context
// menu of an item, dragging items away and dropping commands in.
#include "toolkit/menus/OXBitmapMenu.h"
#include "toolkit/menus/OXMenuOrganizerLink.h"

namespace {

// The recent-file entries and the MDI window list are the framework's own.
constexpr UINT kFirstRecentFile = 0xE110;
constexpr UINT kLastRecentFile = 0xE11F;
// Open-ended range: every id from here up counts, which takes in the organizer's expansion entry
// (0xFF56) as well, so that entry can be neither dragged nor given a context menu.
constexpr UINT kFirstMdiWindow = 0xFF00;

// One context menu line. Its command id is the customize event itself, so the id the menu returns
// goes straight to OnCustomizeCommand without a mapping.
struct ContextEntry
{
    UINT nStringId;
    UINT nCommand;
    const char* pszDefault;
};
constexpr ContextEntry kDeleteEntry = {26531, COXBitmapMenu::kEventDelete, "Delete"};
constexpr ContextEntry kAppearanceEntry = {26532, COXBitmapMenu::kEventAppearance, "Appearance..."};
constexpr ContextEntry kRecentlyUsedEntry = {26533, COXBitmapMenu::kEventRecentlyUsed,
                                             "Recently Used"};
constexpr ContextEntry kSeparatorBeforeEntry = {26534, COXBitmapMenu::kEventSeparatorBefore,
                                                "Put Separator Before"};
constexpr ContextEntry kSeparatorAfterEntry = {26535, COXBitmapMenu::kEventSeparatorAfter,
                                               "Put Separator After"};

// The string resource wins; the built-in English text stands in when the resource is missing or
// empty, so an entry is never blank.
CString EntryText(const ContextEntry& entry)
{
    CString strText;
    if (!strText.LoadString(entry.nStringId) || strText.IsEmpty())
        strText = entry.pszDefault;
    return strText;
}

void AppendEntry(CMenu& menu, const ContextEntry& entry, UINT nFlags = 0)
{
    menu.AppendMenu(MF_STRING | nFlags, entry.nCommand, EntryText(entry));
}

BOOL IsSeparatorAt(HMENU hMenu, int nPosition)
{
    // GetMenuState answers -1 for a position that does not exist. That value has every bit set and
    // would pass the separator test, hence the separate comparison.
    const UINT nState = ::GetMenuState(hMenu, static_cast<UINT>(nPosition), MF_BYPOSITION);
    return nState != static_cast<UINT>(-1) && (nState & MF_SEPARATOR) != 0;
}

// An empty text takes the command's string resource, from after its first
// line break when it has one (the tool tip part of a command string).
CString DroppedText(const COXCommandRecord& record)
{
    // Separators (id 0) and popups have no command string to look up, so their text is returned as
    // it came, even when empty.
    if (!record.strText.IsEmpty() || record.nId == 0 || record.nId == COXCommandRecord::kPopupId)
        return record.strText;
    CString strText;
    if (!strText.LoadString(record.nId))
        return CString();
    // For "Save document\nSave" the break is at index 13 and the text from index 14 on, "Save",
    // becomes the label. A command without a string resource has already left with an empty label.
    const int nBreak = strText.Find('\n');
    return nBreak < 0 ? strText : strText.Mid(nBreak + 1);
}

// Inserts the items in their order from nPosition on: three items at 4 land at 4, 5 and 6. Popups
// recurse, so a whole submenu tree is rebuilt from the records with new menu handles.
void InsertItems(HMENU hMenu, int nPosition, const std::vector<COXCommandItem>& items)
{
    COXMenuOrganizerLink* pOrganizer = COXMenuOrganizerLink::FindForMainWindow();
    for (const COXCommandItem& item : items) {
        const UINT nAt = static_cast<UINT>(nPosition++);
        const CString strText = DroppedText(item.record);
        if (item.record.nId == COXCommandRecord::kPopupId) {
            HMENU hPopup = ::CreatePopupMenu();
            // The submenu is filled from position 0 before it is attached to its parent. Each
            // level passes its own new popup to the organizer, when there is one.
            InsertItems(hPopup, 0, item.children);
            if (pOrganizer != nullptr)
                pOrganizer->KeepCreatedPopup(hPopup);
            ::InsertMenuA(hMenu, nAt, MF_BYPOSITION | MF_POPUP | MF_STRING,
                          reinterpret_cast<UINT_PTR>(hPopup), strText);
        } else if (item.record.nId == 0) {
            ::InsertMenuA(hMenu, nAt, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        } else {
            ::InsertMenuA(hMenu, nAt, MF_BYPOSITION | MF_STRING, item.record.nId, strText);
        }
    }
}

COXDragDropTargetRecord* TargetRecord(LPARAM lParam)
{
    return reinterpret_cast<COXDragDropTargetRecord*>(lParam);
}

} // namespace

// Guards both the context menu and dragging. GetMenuItemID gives -1 for an item that opens a
// submenu, which lies above kFirstMdiWindow as an unsigned number; the submenu test keeps such
// items editable.
BOOL COXBitmapMenu::IsProtectedItem(UINT nId, HMENU hSubMenu) const
{
    return (nId >= kFirstRecentFile && nId <= kLastRecentFile) ||
           (nId >= kFirstMdiWindow && hSubMenu == nullptr);
}

// Stores the position (-1 for none) and returns the previous one. Without a live view window
// nothing more happens; with one, the owner is notified even when the selection stays the same,
// but items are redrawn only on a change.
int COXBitmapMenu::SetCustomizeSelection(int nPosition)
{
    const int nPrevious = m_nCustomizeSelection;
    m_nCustomizeSelection = nPosition;
    if (m_pPopupWnd == nullptr || !::IsWindow(m_pPopupWnd->GetViewWindow()))
        return nPrevious;
    if (nPrevious != nPosition) {
        if (nPrevious != -1)
            RedrawItem(nPrevious);
        if (nPosition != -1)
            RedrawItem(nPosition);
    }
    NotifyOwner(kEventSelectionSet);
    return nPrevious;
}

// An insert mark is a gap between items, so both neighbours are redrawn. With 3 items, mark 1
// redraws items 1 and 0, mark 0 only item 0, and mark 3 (the end) only item 2.
void COXBitmapMenu::RedrawAroundMark(int nMark)
{
    if (nMark < 0)
        return;
    const int count = GetMenuItemCount();
    const int nItem = nMark >= count ? count - 1 : nMark;
    RedrawItem(nItem);
    if (nMark - 1 >= 0 && nMark - 1 != nItem)
        RedrawItem(nMark - 1);
}

// Unlike the selection, an unchanged mark returns early, so the repeated drag-over calls neither
// flicker nor flood the owner. A changed mark is notified even when no view window exists.
int COXBitmapMenu::SetInsertMark(int nPosition)
{
    const int nPrevious = m_nInsertMark;
    if (nPrevious == nPosition)
        return nPrevious;
    m_nInsertMark = nPosition;
    if (m_pPopupWnd != nullptr && ::IsWindow(m_pPopupWnd->GetViewWindow())) {
        RedrawAroundMark(nPrevious);
        RedrawAroundMark(nPosition);
    }
    NotifyOwner(kEventInsertMarkMoved);
    return nPrevious;
}

BOOL COXBitmapMenu::BuildCustomizeMenu(int nPosition, CMenu& menu)
{
    const int count = GetMenuItemCount();
    if (nPosition < 0 || nPosition >= count)
        return FALSE;
    const UINT nId = GetMenuItemID(nPosition);
    // The protection test comes first, so a refused item leaves the caller's menu object
    // uncreated.
    if (IsProtectedItem(nId, ::GetSubMenu(m_hMenu, nPosition)) || !menu.CreatePopupMenu())
        return FALSE;
    AppendEntry(menu, kDeleteEntry);
    if (IsSeparatorAt(m_hMenu, nPosition))
        return TRUE;
    menu.AppendMenu(MF_SEPARATOR);
    AppendEntry(menu, kAppearanceEntry);
    menu.AppendMenu(MF_SEPARATOR);
    COXMenuOrganizerLink* pOrganizer = COXMenuOrganizerLink::FindForMainWindow();
    // The recently-used entry appears only while the organizer shows short menus; its check mark
    // reflects whether the item is shown there.
    if (pOrganizer != nullptr && pOrganizer->IsShortMenuMode()) {
        const BOOL bShown = pOrganizer->IsItemShown(this, nPosition);
        AppendEntry(menu, kRecentlyUsedEntry, bShown ? MF_CHECKED : 0);
        menu.AppendMenu(MF_SEPARATOR);
    }
    // A separator is offered only between two items that are not separators. The first item
    // therefore has "before" greyed and the last has "after" greyed, which avoids separators at
    // the edges or side by side.
    const BOOL bBefore = nPosition > 0 && !IsSeparatorAt(m_hMenu, nPosition - 1);
    const BOOL bAfter = nPosition + 1 < count && !IsSeparatorAt(m_hMenu, nPosition + 1);
    AppendEntry(menu, kSeparatorBeforeEntry, bBefore ? 0 : MF_GRAYED);
    AppendEntry(menu, kSeparatorAfterEntry, bAfter ? 0 : MF_GRAYED);
    return TRUE;
}

// nPosition only decides which entries are offered. The chosen command acts on the customize
// selection, so the caller must have selected the same item beforehand. TRUE means that the menu
// was shown, not that something was chosen.
BOOL COXBitmapMenu::ShowCustomizeMenu(int nPosition, int x, int y)
{
    CMenu menu;
    if (!BuildCustomizeMenu(nPosition, menu))
        return FALSE;
    HWND hOwner = m_pPopupWnd != nullptr ? m_pPopupWnd->GetViewWindow() : m_hOwnerWnd;
    if (hOwner == nullptr && AfxGetMainWnd() != nullptr)
        hOwner = AfxGetMainWnd()->GetSafeHwnd();
    // TPM_RETURNCMD makes the call return the chosen id instead of posting it. A dismissed menu
    // returns 0, which OnCustomizeCommand ignores.
    const UINT nCommand = static_cast<UINT>(::TrackPopupMenu(
        menu.GetSafeHmenu(), TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0, hOwner, nullptr));
    // The chosen command runs the operation of the same event here, so that
    // it works whatever window owns the popup.
    OnCustomizeCommand(nCommand);
    return TRUE;
}

void COXBitmapMenu::OnCustomizeCommand(UINT nCommand)
{
    switch (nCommand) {
    case kEventDelete:
        OnDeleteItem();
        break;
    case kEventAppearance:
        OnItemAppearance();
        break;
    case kEventSeparatorBefore:
        OnSeparatorBefore();
        break;
    case kEventSeparatorAfter:
        OnSeparatorAfter();
        break;
    case kEventRecentlyUsed:
        OnToggleRecentlyUsed();
        break;
    default:
        break;
    }
}

void COXBitmapMenu::OnDeleteItem()
{
    // The owner is asked first, here and in the other operations that change the menu: a nonzero
    // answer to the event suppresses the built-in change.
    if (m_nCustomizeSelection < 0 || NotifyOwner(kEventDelete) != 0)
        return;
    // DeleteMenu also destroys the submenu of a popup item, so its handle must not be used
    // afterwards.
    DeleteMenu(static_cast<UINT>(m_nCustomizeSelection), MF_BYPOSITION);
    SetCustomizeSelection(-1);
    Refresh();
}

// The menu has no appearance change of its own; the event is all that happens, and the owner's
// answer is ignored.
void COXBitmapMenu::OnItemAppearance()
{
    NotifyOwner(kEventAppearance);
}

void COXBitmapMenu::OnSeparatorBefore()
{
    if (m_nCustomizeSelection < 0 || NotifyOwner(kEventSeparatorBefore) != 0)
        return;
    InsertMenu(static_cast<UINT>(m_nCustomizeSelection), MF_BYPOSITION | MF_SEPARATOR);
    Refresh();
    // The new separator takes the selected position and pushes the item down. With selection 2,
    // the separator lands at 2 and the selection follows its item to 3.
    SetCustomizeSelection(m_nCustomizeSelection + 1);
}

void COXBitmapMenu::OnSeparatorAfter()
{
    if (m_nCustomizeSelection < 0 || NotifyOwner(kEventSeparatorAfter) != 0)
        return;
    // Inserting behind the selected item leaves its position alone, so the selection needs no
    // correction here.
    InsertMenu(static_cast<UINT>(m_nCustomizeSelection + 1), MF_BYPOSITION | MF_SEPARATOR);
    Refresh();
}

void COXBitmapMenu::OnToggleRecentlyUsed()
{
    if (m_nCustomizeSelection < 0 || NotifyOwner(kEventRecentlyUsed) != 0)
        return;
    if (COXMenuOrganizerLink* pOrganizer = COXMenuOrganizerLink::FindForMainWindow()) {
        // The shown state is kept by the organizer, not by this menu; without an organizer only
        // the refresh takes place.
        const BOOL bShown = pOrganizer->IsItemShown(this, m_nCustomizeSelection);
        pOrganizer->SetItemShown(this, m_nCustomizeSelection, !bShown);
    }
    Refresh();
}

// An item with a submenu is packed under kPopupId, as it has no command id of its own, together
// with the submenu's contents. A drop can thus rebuild the popup, and the source item may be
// deleted afterwards.
std::vector<BYTE> COXBitmapMenu::PackItem(int nPosition) const
{
    HMENU hSubMenu = ::GetSubMenu(m_hMenu, nPosition);
    const UINT nId = hSubMenu != nullptr ? COXCommandRecord::kPopupId : GetMenuItemID(nPosition);
    return OXBuildCommandData(ItemText(nPosition), COXCommandRecord::kNoImage, nId, 0, hSubMenu);
}

std::vector<BYTE> COXBitmapMenu::PrepareDragItem(int nPosition)
{
    m_bDraggingFromThis = TRUE;
    HMENU hSubMenu = ::GetSubMenu(m_hMenu, nPosition);
    if (nPosition < 0 || nPosition >= GetMenuItemCount() ||
        IsProtectedItem(GetMenuItemID(nPosition), hSubMenu)) {
        m_bDraggingFromThis = FALSE;
        return {};
    }
    // An open submenu would keep showing the item that is being moved away.
    if (auto* pSubMenu = dynamic_cast<COXBitmapMenu*>(CMenu::FromHandlePermanent(hSubMenu))) {
        while (COXMenuPopupRecord* pRecord = pSubMenu->GetPopupRecords().GetFirst()) {
            const HWND hPopup = pRecord->hWnd;
            // The record is removed before the window is closed, so the loop moves on whatever the
            // window does with WM_CLOSE. The list is read afresh each round because the message
            // may change it.
            pSubMenu->GetPopupRecords().Remove(hPopup);
            ::SendMessageA(hPopup, WM_CLOSE, 0, 0);
        }
    }
    m_nDraggedItem = nPosition;
    // A drag starts over its own menu. OnDragLeave clears this flag, so a release that never left
    // the popup does not count as dragging the item out.
    m_bDragOver = TRUE;
    return PackItem(nPosition);
}

void COXBitmapMenu::BeginDragItem(int nPosition)
{
    const std::vector<BYTE> data = PrepareDragItem(nPosition);
    if (data.empty())
        return;
    HGLOBAL hData = OXCommandDataToGlobal(data);
    if (hData == nullptr) {
        // Passing "no effect, button down" only resets the drag state: neither condition for
        // removing the item can hold.
        EndDragItem(DROPEFFECT_NONE, FALSE);
        return;
    }
    COleDataSource source;
    source.CacheGlobalData(OXGetCommandDragFormat(), hData);
    // A drop on this same menu runs OnDrop before this call returns, so m_nDraggedItem may have
    // been shifted by the time EndDragItem uses it.
    const DROPEFFECT effect = DoDragCommand(&source, &m_dropSource);
    // GetAsyncKeyState reports physical buttons, so with swapped buttons the primary one is
    // VK_RBUTTON. A negative result means that the button is down.
    const int nLeftButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    EndDragItem(effect, ::GetAsyncKeyState(nLeftButton) >= 0);
}

void COXBitmapMenu::EndDragItem(DROPEFFECT dropEffect, BOOL bLeftButtonUp)
{
    const BOOL bMoved = (dropEffect & DROPEFFECT_MOVE) != 0;
    // Releasing the item outside the menu, where nothing accepts it, removes it. A drag cancelled
    // with the button still held also yields no effect, but the button state keeps the item.
    const BOOL bDraggedOut = dropEffect == DROPEFFECT_NONE && bLeftButtonUp && !m_bDragOver;
    if (m_nDraggedItem >= 0 && (bMoved || bDraggedOut) && NotifyOwner(kEventRemoveDragged) == 0) {
        DeleteMenu(static_cast<UINT>(m_nDraggedItem), MF_BYPOSITION);
        SetCustomizeSelection(-1);
        Refresh();
    }
    m_nDraggedItem = -1;
    m_bDraggingFromThis = FALSE;
}

LRESULT COXBitmapMenu::OnDragEnter(WPARAM wParam, LPARAM lParam)
{
    if (!IsCustomizable())
        return 1;
    m_bDragOver = TRUE;
    return OnDragOver(wParam, lParam);
}

LRESULT COXBitmapMenu::OnDragOver(WPARAM /*wParam*/, LPARAM lParam)
{
    COXDragDropTargetRecord* pRecord = TargetRecord(lParam);
    if (!IsCustomizable() || pRecord == nullptr)
        return 1;
    pRecord->result = DROPEFFECT_NONE;
    if (pRecord->pDataObject == nullptr ||
        !pRecord->pDataObject->IsDataAvailable(OXGetCommandDragFormat()))
        return 1;
    BOOL bBefore = FALSE;
    const int nItem = ItemFromPoint(pRecord->point, &bBefore);
    // The mark is the position a new item would get: over item 2 it is 2 in the "before" part and
    // 3 otherwise. With no item under the pointer it is -1.
    SetInsertMark(nItem < 0 ? -1 : (bBefore ? nItem : nItem + 1));
    // Ctrl turns the move into a copy. The difference matters at the source, where EndDragItem
    // deletes the dragged item after a move.
    pRecord->result = (pRecord->dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return 1;
}

LRESULT COXBitmapMenu::OnDragLeave(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (!IsCustomizable())
        return 1;
    SetInsertMark(-1);
    m_bDragOver = FALSE;
    return 1;
}

LRESULT COXBitmapMenu::OnDrop(WPARAM /*wParam*/, LPARAM lParam)
{
    COXDragDropTargetRecord* pRecord = TargetRecord(lParam);
    if (!IsCustomizable() || pRecord == nullptr)
        return 1;
    pRecord->result = 0;
    std::vector<BYTE> data;
    if ((pRecord->dropEffect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) == 0 ||
        (m_nInsertMark < 0 && GetMenuItemCount() > 0) || pRecord->pDataObject == nullptr ||
        !pRecord->pDataObject->GetGlobalDataBytes(OXGetCommandDragFormat(), data,
                                                  kMaxCommandDataBytes)) {
        m_bDragOver = FALSE;
        return 1;
    }
    // A missing mark gets this far only when the menu is empty; the first item then goes to
    // position 0.
    const int nMark = m_nInsertMark < 0 ? 0 : m_nInsertMark;
    const int nCountBefore = GetMenuItemCount();
    if (NotifyOwner(kEventInsertDropped) == 0)
        InsertDroppedCommands(data, m_hMenu, nMark);
    // Items inserted at or above the dragged item move it down; the drag's
    // end must delete the item itself, not its new neighbour.
    const int nInserted = GetMenuItemCount() - nCountBefore;
    // Dragging item 3 to mark 1 inserts one item, so the original now sits at 4 and is deleted
    // there. Dragging item 0 to mark 3 shifts nothing. The growth is measured by item count, so
    // items the owner inserted itself during the notification are included.
    if (m_bDraggingFromThis && nInserted > 0) {
        if (m_nCustomizeSelection >= nMark)
            m_nCustomizeSelection += nInserted;
        if (m_nDraggedItem >= nMark)
            m_nDraggedItem += nInserted;
    }
    SetInsertMark(-1);
    pRecord->result = 1;
    m_bDragOver = FALSE;
    return 1;
}

BOOL COXBitmapMenu::InsertDroppedCommands(const std::vector<BYTE>& data, HMENU hMenu, int nPosition)
{
    COXCommandItem command;
    // The whole data is read before anything is inserted, so malformed data
    // leaves the menu as it was.
    if (!::IsMenu(hMenu) || !OXReadCommandData(data.data(), data.size(), command))
        return FALSE;
    InsertItems(hMenu, nPosition, {command});
    // hMenu need not be this menu, so the refresh goes to the wrapper of the menu that received
    // the items; the organizer supplies one if none exists yet. Without either, the items stay
    // inserted and the result is still TRUE.
    auto* pTarget = dynamic_cast<COXBitmapMenu*>(CMenu::FromHandlePermanent(hMenu));
    if (pTarget == nullptr) {
        if (COXMenuOrganizerLink* pOrganizer = COXMenuOrganizerLink::FindForMainWindow())
            pTarget = pOrganizer->WrapPopup(hMenu);
    }
    if (pTarget != nullptr)
        pTarget->Refresh();
    return TRUE;
}
