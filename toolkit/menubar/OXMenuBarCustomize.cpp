// COXMenuBar: the layout of each menu kept in the application's profile, and
// the customize mode's own work: the button's context menu, deleting a
// button, and dragging a button off the bar after a short press.
#include "toolkit/menubar/OXMenuBar.h"

#include "toolkit/menus/OXBitmapMenu.h"
#include "toolkit/menus/OXCommandDragData.h"
#include "toolkit/menus/OXItemInfo.h"
#include "toolkit/toolbars/OXCustomTBButton.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Registry names of a menu's layout.
constexpr char kSectionPrefix[] = "Menu_";
// Stands in for the class name when a menu has none. With a class CNoteDoc the section would be
// "Menu_CNoteDoc".
constexpr char kDefaultSection[] = "Menu_Default~!@#$#$%^";
constexpr char kItemsValue[] = "MenuItems";
constexpr char kSizeValue[] = "MenuDataSize";
// The longest item text read from a menu.
constexpr int kMaxItemText = 1024;
// The first id of a window list's MDI child entries.
constexpr UINT kFirstMDIChildId = 0xFF00;
// The customize-mode press that becomes a drag: timer id and delay.
constexpr UINT_PTR kCustomizeTimerId = 412;
constexpr UINT kCustomizeDelayMs = 200;

// The item's type, id, submenu and text (its record's text when a bitmap
// menu draws it), as a layout item without its children.
COXMenuLayoutItem ReadLayoutItem(HMENU hMenu, int nPosition, HMENU& hSubMenu)
{
    // One byte longer than the limit passed in cch and zeroed, so the text stays terminated at its
    // longest.
    char szText[kMaxItemText + 1] = {};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_TYPE | MIIM_ID | MIIM_SUBMENU;
    info.dwTypeData = szText;
    info.cch = kMaxItemText;
    COXMenuLayoutItem item;
    hSubMenu = nullptr;
    // An item that cannot be queried comes back in its default state with a null submenu, so
    // WriteMenuTree still writes one record for it and the count it wrote stays true.
    if (!::GetMenuItemInfoA(hMenu, static_cast<UINT>(nPosition), TRUE, &info))
        return item;
    // The owner-draw flag is dropped so that the stored item is a plain text item. ApplyMenuItems
    // passes no text for a type that carries this flag, and the caption would be lost on loading.
    item.dwType = info.fType & ~static_cast<UINT>(MFT_OWNERDRAW);
    hSubMenu = info.hSubMenu;
    item.bSubmenu = hSubMenu != nullptr;
    // A submenu is stored under one fixed id, so the saved layout does not depend on whatever id
    // Windows reports for a popup entry.
    item.dwID = item.bSubmenu ? COXMenuLayoutItem::kSubmenuId : info.wID;
    // An owner-drawn item holds its record where its text was.
    auto* pBitmapMenu = dynamic_cast<COXBitmapMenu*>(CMenu::FromHandlePermanent(hMenu));
    COXItemInfo* pRecord = pBitmapMenu != nullptr ? pBitmapMenu->GetItemInfo(nPosition) : nullptr;
    if (pRecord != nullptr)
        item.strText = pRecord->GetText();
    else if ((info.fType & (MFT_OWNERDRAW | MFT_SEPARATOR | MFT_BITMAP)) == 0)
        item.strText = szText;
    return item;
}

// The stored order is type, submenu flag, id, text. Changing it makes layouts already in the
// profile unreadable, so the reading side has to change with it.
void WriteLayoutItem(const COXMenuLayoutItem& item, COXMenuLayoutWriter& writer)
{
    writer.WriteDword(item.dwType);
    writer.WriteDword(item.bSubmenu ? 1 : 0);
    writer.WriteDword(item.dwID);
    writer.WriteString(item.strText);
}

} // namespace

// ---- Layout persistence ----------------------------------------------------------------

CString COXMenuBar::GetMenuSection(LPCTSTR lpszDocClass)
{
    if (lpszDocClass == nullptr || *lpszDocClass == '\0')
        return CString(kDefaultSection);
    CString strSection(kSectionPrefix);
    strSection += lpszDocClass;
    return strSection;
}

void COXMenuBar::MarkMenuModified()
{
    if (m_hMenu != nullptr)
        MarkMenuModified(m_hMenu);
}

// Writes the menu depth first: the number of entries, then each entry, with a submenu's own count
// and entries directly behind the entry that opens it. A bar with File (Open, Exit) and a plain
// Help entry gives 2, File, 2, Open, Exit, Help. An empty submenu still writes its count of 0.
BOOL COXMenuBar::WriteMenuTree(HMENU hMenu, COXMenuLayoutWriter& writer)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    std::vector<int> positions;
    for (int i = 0; i < nCount; ++i) {
        // The organizer's expansion entry is not part of the menu.
        if (::GetMenuItemID(hMenu, i) != COXBitmapMenu::kExpansionId)
            positions.push_back(i);
    }
    // The count is taken after the filtering above, because it must equal the number of records
    // that follow. GetMenuItemCount returns -1 on failure, which leaves the list empty and writes
    // 0.
    writer.WriteDword(static_cast<DWORD>(positions.size()));
    for (int nPosition : positions) {
        HMENU hSubMenu = nullptr;
        WriteLayoutItem(ReadLayoutItem(hMenu, nPosition, hSubMenu), writer);
        if (hSubMenu != nullptr)
            WriteMenuTree(hSubMenu, writer);
    }
    return TRUE;
}

// Writes nothing and returns FALSE when the bar is not customizable, there is no application
// object or the handle is not a menu. The frame is told only after the layout has gone to the
// profile.
BOOL COXMenuBar::SaveMenuState(HMENU hMenu, LPCTSTR lpszDocClass)
{
    CWinApp* pApp = AfxGetApp();
    if (!IsCustomizable(TRUE) || pApp == nullptr || hMenu == nullptr || !::IsMenu(hMenu))
        return FALSE;
    const CString strSection = GetMenuSection(lpszDocClass);
    COXMenuLayoutWriter writer;
    WriteMenuTree(hMenu, writer);
    OXWriteProfileLayout(pApp, strSection, kItemsValue, kSizeValue, writer);
    // The frame gets a pointer into the local strSection, which dies when this method returns, so
    // a receiver that keeps the name must copy it.
    SendToFrame(WM_OXMENULAYOUTSAVED, reinterpret_cast<WPARAM>(hMenu),
                reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strSection)));
    return TRUE;
}

// TRUE does not mean that a layout was found: past the first check the frame is notified and TRUE
// returned even when the menu stays as it was. FALSE means only that the bar is not customizable
// or there is no application object.
BOOL COXMenuBar::LoadMenuState(HMENU hMenu, LPCTSTR lpszDocClass)
{
    CWinApp* pApp = AfxGetApp();
    if (!IsCustomizable(TRUE) || pApp == nullptr)
        return FALSE;
    const CString strSection = GetMenuSection(lpszDocClass);
    // Only a value of the stored length that parses as a whole replaces the
    // menu; anything else leaves the menu as it was loaded.
    std::vector<BYTE> bytes;
    if (hMenu != nullptr && ::IsMenu(hMenu) &&
        OXReadProfileLayout(pApp, strSection, kItemsValue, kSizeValue, bytes) ==
            OXStoredLayout::Read) {
        std::vector<COXMenuLayoutItem> items;
        COXMenuLayoutReader reader(bytes.data(), bytes.size());
        if (OXReadMenuLayout(reader, items))
            ReadMenuTree(hMenu, items);
    }
    SendToFrame(WM_OXMENULAYOUTLOADED, reinterpret_cast<WPARAM>(hMenu),
                reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strSection)));
    return TRUE;
}

BOOL COXMenuBar::ReadMenuTree(HMENU hMenu, const std::vector<COXMenuLayoutItem>& items)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    const BOOL bMDIFrame = pMainWnd != nullptr && pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd));
    // Reset first, since the old window menu may be one of the popups destroyed below.
    // ApplyMenuItems sets it again if the layout holds a window list.
    m_hWindowMenu = nullptr;
    // DeleteMenu also destroys the submenu under an entry, so handles to the old popups are
    // invalid after this loop. The top-level handle itself stays the same.
    while (::GetMenuItemCount(hMenu) > 0)
        ::DeleteMenu(hMenu, 0, MF_BYPOSITION);
    return ApplyMenuItems(hMenu, items, bMDIFrame);
}

// Appends the items in order and calls itself for each submenu. A popup is filled before it is
// inserted into its parent, and its handle is recorded in m_arrCreatedPopups.
BOOL COXMenuBar::ApplyMenuItems(HMENU hMenu, const std::vector<COXMenuLayoutItem>& items,
                                BOOL bMDIFrame)
{
    for (const COXMenuLayoutItem& item : items) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_TYPE | MIIM_ID | MIIM_SUBMENU;
        info.fType = item.dwType;
        info.wID = item.dwID;
        if (item.bSubmenu) {
            info.hSubMenu = ::CreatePopupMenu();
            m_arrCreatedPopups.push_back(info.hSubMenu);
            ApplyMenuItems(info.hSubMenu, item.children, bMDIFrame);
        } else if (item.dwID == kFirstMDIChildId && bMDIFrame) {
            // The window list starts here: the frame puts its entries back.
            const int nCount = ::GetMenuItemCount(hMenu);
            if (nCount > 0 && (::GetMenuState(hMenu, static_cast<UINT>(nCount - 1), MF_BYPOSITION) &
                               MF_SEPARATOR) != 0)
                ::DeleteMenu(hMenu, static_cast<UINT>(nCount - 1), MF_BYPOSITION);
            m_hWindowMenu = hMenu;
        }
        // Window list entries are never inserted from the layout, as they name windows of the
        // session that saved it. In an MDI frame, New Window, separator, 0xFF00, 0xFF01 leaves
        // only New Window: the first list id removes the separator and records the menu, and both
        // ids are skipped here.
        if (!item.bSubmenu && item.dwID >= kFirstMDIChildId)
            continue;
        // For bitmap and owner-drawn types dwTypeData would not be read as text, so the caption is
        // passed for plain text items only.
        if ((item.dwType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) == 0)
            info.dwTypeData = const_cast<char*>(static_cast<const char*>(item.strText));
        ::InsertMenuItemA(hMenu, static_cast<UINT>(::GetMenuItemCount(hMenu)), TRUE, &info);
    }
    return TRUE;
}

// The class is taken from the first open document of the template mapped to the menu. With no
// template or no open document the name is empty, and SaveChangedMenu then passes null, which
// selects the default section.
CString COXMenuBar::MenuDocClass(HMENU hMenu) const
{
    const auto it = m_mapMenuTemplates.find(hMenu);
    CDocTemplate* pTemplate = it != m_mapMenuTemplates.end() ? it->second : nullptr;
    if (pTemplate == nullptr)
        return CString();
    POSITION pos = pTemplate->GetFirstDocPosition();
    CDocument* pDocument = pos != nullptr ? pTemplate->GetNextDoc(pos) : nullptr;
    return pDocument != nullptr ? CString(pDocument->GetRuntimeClass()->m_lpszClassName)
                                : CString();
}

BOOL COXMenuBar::SaveChangedMenu()
{
    if (m_hMenu == nullptr || !IsMenuModified(m_hMenu))
        return TRUE;
    const CString strDocClass = MenuDocClass(m_hMenu);
    const BOOL bSaved =
        SaveMenuState(m_hMenu, strDocClass.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strDocClass));
    // The mark is removed whatever SaveMenuState returned, so the menu is not written again until
    // its next change.
    m_mapModifiedMenus.erase(m_hMenu);
    return bSaved;
}

BOOL COXMenuBar::SaveBarState(LPCTSTR /*lpszSection*/, LPCTSTR /*lpszEntry*/, BOOL /*bProperties*/)
{
    // SaveChangedMenu works on m_hMenu only, so each modified menu is made current for its turn
    // and the real one is put back after the loop.
    const HMENU hCurrent = m_hMenu;
    // The handles are copied first because SaveChangedMenu erases entries from m_mapModifiedMenus,
    // which would invalidate an iterator running over it.
    std::vector<HMENU> modified;
    for (const auto& entry : m_mapModifiedMenus)
        modified.push_back(entry.first);
    for (HMENU hMenu : modified) {
        m_hMenu = hMenu;
        SaveChangedMenu();
    }
    m_hMenu = hCurrent;
    return TRUE;
}

// ---- Customize mode ----------------------------------------------------------------------

void COXMenuBar::ShowCustomizePopup(HMENU hPopup, UINT nFlags, CPoint point)
{
    // Lives on the stack, which is enough because SendMessage returns only after the receiver has
    // handled it. The receiver must not keep the pointer.
    OXMENUBARPOPUP popup = {hPopup, nFlags, point.x, point.y};
    CWnd* pReceiver = m_pNotifyWnd != nullptr ? m_pNotifyWnd : GetParent();
    if (pReceiver == nullptr || m_hWnd == nullptr)
        return;
    NMOXMENUBARPOPUP notify = {};
    notify.notify.hdr.hwndFrom = m_hWnd;
    notify.notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    notify.notify.hdr.code = OXCTBN_NOTIFY;
    notify.notify.dwEvent = OXMBE_SHOWPOPUP;
    // In a 64-bit build this holds only the low half of the address; pPopup carries it whole.
    notify.notify.dwValue = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(&popup));
    notify.pPopup = &popup;
    pReceiver->SendMessage(WM_NOTIFY, notify.notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

// Keeps three things in step: the command ids, the toolbar's buttons and the entries of m_hMenu,
// where button and entry share one index. An index out of range changes nothing.
void COXMenuBar::DeleteButton(int nIndex)
{
    const int nCount = GetItemCount();
    if (nIndex < 0 || nIndex >= nCount)
        return;
    // Buttons carry their index + 1 as id: the following ones move down.
    for (int i = nIndex + 1; i < nCount; ++i)
        DefWindowProc(TB_SETCMDID, static_cast<WPARAM>(i), static_cast<LPARAM>(i));
    // Removed only after the renumbering, which uses the old indexes. With ids 1, 2, 3, 4,
    // deleting index 1 first gives indexes 2 and 3 the ids 2 and 3, so the remaining buttons carry
    // 1, 2, 3.
    COXCoolToolBar::DeleteButton(nIndex);
    if (m_hMenu != nullptr)
        ::DeleteMenu(m_hMenu, static_cast<UINT>(nIndex), MF_BYPOSITION);
    if (m_nCustomizeSelection >= GetItemCount())
        m_nCustomizeSelection = -1;
    MarkMenuModified();
}

// Returns once the menu is closed. Unless nFlags asks for TPM_RETURNCMD, the chosen command
// arrives as a WM_COMMAND message to this window and not as a result here.
BOOL COXMenuBar::ShowCustomizeMenu(UINT nFlags, int x, int y)
{
    CString strDelete;
    CString strAppearance;
    if (!strDelete.LoadString(OX_IDS_MENUBAR_DELETE))
        strDelete = "Delete";
    if (!strAppearance.LoadString(OX_IDS_MENUBAR_APPEARANCE))
        strAppearance = "Button Appearance...";
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, OX_ID_MENUBAR_DELETE, strDelete);
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(hMenu, MF_STRING, OX_ID_MENUBAR_APPEARANCE, strAppearance);
    ::TrackPopupMenu(hMenu, nFlags | TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
    ::DestroyMenu(hMenu);
    return TRUE;
}

// Sends a toolbar notification and returns the parent's answer. Without a parent the answer is 0,
// which the callers asking TBN_QUERYDELETE and TBN_QUERYINSERT take as a refusal.
LRESULT COXMenuBar::AskParent(UINT nCode, int iItem)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return 0;
    NMTOOLBARA notify = {};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    notify.hdr.code = nCode;
    notify.iItem = iItem;
    if (iItem >= 0 && iItem < GetItemCount())
        DefWindowProc(TB_GETBUTTON, static_cast<WPARAM>(iItem),
                      reinterpret_cast<LPARAM>(&notify.tbButton));
    return pParent->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

BOOL COXMenuBar::OnCustomizeLButtonDown(CPoint point)
{
    // A nonzero timer id means that an earlier press is still waiting. A second press within the
    // 200 ms only cancels it, so a quick double press starts no drag.
    if (m_nCustomizeTimer != 0) {
        KillTimer(m_nCustomizeTimer);
        m_nCustomizeTimer = 0;
        return TRUE;
    }
    // The hit is negative when the point is not on a button. It is stored all the same, and
    // OnCustomizeTimer rejects it.
    m_nPressedButton =
        static_cast<int>(DefWindowProc(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
    if (m_nPressedButton >= 0 && m_nPressedButton < GetItemCount())
        m_nCustomizeSelection = m_nPressedButton;
    Invalidate();
    m_nCustomizeTimer = SetTimer(kCustomizeTimerId, kCustomizeDelayMs, nullptr);
    return TRUE;
}

void COXMenuBar::OnCustomizeTimer()
{
    // Windows timers repeat, so this one is stopped at its first tick. The zero lets the next
    // press start a new wait.
    KillTimer(m_nCustomizeTimer);
    m_nCustomizeTimer = 0;
    // GetAsyncKeyState reports the physical buttons, so the logical left button has to be looked
    // up when the user has swapped them.
    const int nLeftButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    const int nButton = m_nPressedButton;
    // A negative key state means the button is still held. If it was released within the delay,
    // the press was a plain click and only the selection made by OnCustomizeLButtonDown remains.
    if (::GetAsyncKeyState(nLeftButton) >= 0 || !IsInCustomizeMode() || nButton < 0 ||
        nButton >= GetItemCount())
        return;
    m_nPressedButton = -1;
    // Sent with the button's command id, index + 1; OnBeginDragReflected takes the 1 off again.
    AskParent(TBN_BEGINDRAG, nButton + 1);
}

BOOL COXMenuBar::OnBeginDragReflected(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    if (!IsInCustomizeMode())
        return FALSE;
    const int nIndex = reinterpret_cast<NMTOOLBARA*>(pNotify)->iItem - 1;
    if (nIndex < 0 || nIndex >= GetItemCount())
        return TRUE;
    // TB_PRESSBUTTON takes a command id, not an index, hence the + 1.
    DefWindowProc(TB_PRESSBUTTON, static_cast<WPARAM>(nIndex + 1), MAKELPARAM(FALSE, 0));
    if (AskParent(TBN_QUERYDELETE, nIndex) == 0)
        return TRUE;
    NotifyParent(OXMBE_BEGINDRAGBUTTON, 0);
    // Read after the notification, because its receiver may switch customize mode off. The
    // selection is then needed only for the drag and is cleared at the end.
    const BOOL bModeOff = !IsInCustomizeMode();
    m_nCustomizeSelection = nIndex;
    m_nDraggedButton = nIndex;
    m_bDragging = TRUE;
    // The index is read back from m_nDraggedButton because a drop on this same bar can move the
    // button. Dragging button 3 to position 1 inserts the new entry at 1, OnDrop raises the index
    // to 4, and 4 is what gets deleted.
    if (DoDragButton(nIndex) && m_nDraggedButton >= 0)
        DeleteButton(m_nDraggedButton);
    m_nDraggedButton = -1;
    m_bDragging = FALSE;
    if (bModeOff)
        m_nCustomizeSelection = -1;
    Invalidate();
    return TRUE;
}

// TRUE tells OnBeginDragReflected to delete the button. The drag loop runs inside DoDragCommand,
// so OnDragOver and OnDrop may be called on this object before it returns.
BOOL COXMenuBar::DoDragButton(int nIndex)
{
    if (m_hMenu == nullptr)
        return FALSE;
    HMENU hSubMenu = ::GetSubMenu(m_hMenu, nIndex);
    UINT nID = ::GetMenuItemID(m_hMenu, nIndex);
    if (hSubMenu != nullptr || nID == 0xFFFF)
        nID = COXCommandRecord::kPopupId;
    COleDataSource* pData = PackCommandData(GetItemText(nIndex), -1, nID, 0, hSubMenu);
    if (pData == nullptr)
        return FALSE;
    // Must be set before the loop: DropPosition clears it on a release without an insert mark, and
    // that is how the test below recognizes such a release.
    m_bDragEntered = TRUE;
    const DROPEFFECT effect = DoDragCommand(pData, GetDropSource());
    delete pData;
    // Moved elsewhere, or released on this bar where no insert mark showed.
    const int nLeftButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // The key test separates a release from a cancelled drag: when Escape ends the loop with the
    // button still held, the effect is also NONE, but the button stays on the bar.
    return effect == DROPEFFECT_MOVE ||
           (effect == DROPEFFECT_NONE && ::GetAsyncKeyState(nLeftButton) >= 0 && !m_bDragEntered);
}

// ---- Dropping commands onto the bar -------------------------------------------------------

void COXMenuBar::RemoveInsertMark()
{
    // Item -1 means no mark. The mark is more than a drawing: DropPosition reads the target from
    // it, so removing it also withdraws the drop place.
    TBINSERTMARK mark = {-1, 0};
    DefWindowProc(TB_SETINSERTMARK, 0, reinterpret_cast<LPARAM>(&mark));
}

// The answer travels in pRecord->result, while every path returns 1. The result starts as NONE and
// becomes copy or move only after all checks pass and the insert mark is set.
LRESULT COXMenuBar::OnDragOver(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pRecord = reinterpret_cast<COXDragDropTargetRecord*>(lParam);
    if (!IsCustomizable(TRUE) || pRecord == nullptr)
        return 1;
    pRecord->result = DROPEFFECT_NONE;
    if (pRecord->pDataObject == nullptr ||
        !pRecord->pDataObject->IsDataAvailable(OXGetCommandDragFormat()))
        return 1;
    const BOOL bCopy = (pRecord->dwKeyState & MK_CONTROL) != 0;
    BOOL bInsertable = TRUE;
    if (m_bDragging && bCopy) {
        RemoveInsertMark();
        return 1;
    }
    if (!m_bDragging) {
        COXCommandItem command;
        if (!OXReadCommandData(pRecord->pDataObject, command) ||
            FindCustomButtonTemplate(command.record.nId) != -1) {
            RemoveInsertMark();
            return 1;
        }
        // A separator or a command without text cannot be inserted here, but in customize mode the
        // drag goes on far enough to open the popup under the pointer.
        bInsertable = command.record.nId != 0 && !command.record.strText.IsEmpty();
        if (!bInsertable && !IsInCustomizeMode()) {
            RemoveInsertMark();
            return 1;
        }
    }
    const int nCount = GetItemCount();
    CPoint point = pRecord->point;
    // TB_HITTEST gives a negative index for a separator or for the item nearest to a point outside
    // the buttons. The absolute value turns -2 into button 2, so gaps count as their neighbour.
    int nTarget = std::abs(
        static_cast<int>(DefWindowProc(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point))));
    if (nCount > 0 && nTarget >= nCount) {
        RemoveInsertMark();
        return 1;
    }
    if (nCount == 0)
        nTarget = 0;
    // Drag-over messages keep coming while the pointer rests, so the popup is tracked only when
    // the target changes. The dragged button's own popup is left closed.
    if (nTarget != m_nCustomizeSelection) {
        m_nCustomizeSelection = nTarget;
        // Outside customize mode no popup is tracked inside the drag's loop.
        if (IsInCustomizeMode() && !(m_bDragging && nTarget == m_nDraggedButton))
            TrackPopup(nTarget);
    }
    if (!bInsertable)
        return 1;
    if (AskParent(TBN_QUERYINSERT, nTarget) == 0) {
        RemoveInsertMark();
        return 1;
    }
    CRect rectButton(0, 0, 0, 0);
    if (nCount > 0)
        GetButtonRect(nTarget, rectButton);
    // The middle of the button decides the side: with left 40 and width 60 it is 70, so x = 65
    // inserts before the button and x = 80 after it.
    const BOOL bBefore = point.x >= 0 && point.x < rectButton.left + rectButton.Width() / 2;
    TBINSERTMARK mark = {nTarget, bBefore ? 0u : static_cast<DWORD>(TBIMHT_AFTER)};
    DefWindowProc(TB_SETINSERTMARK, 0, reinterpret_cast<LPARAM>(&mark));
    pRecord->result = bCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return 1;
}

// Turns the insert mark into a menu position and uses the mark up. A result of -1 means that
// nothing is to be inserted.
int COXMenuBar::DropPosition(DROPEFFECT dropEffect)
{
    TBINSERTMARK mark = {-1, 0};
    DefWindowProc(TB_GETINSERTMARK, 0, reinterpret_cast<LPARAM>(&mark));
    RemoveInsertMark();
    const int nCount = GetItemCount();
    if (mark.iButton < 0 && nCount > 0) {
        m_bDragEntered = FALSE;
        return -1;
    }
    // m_bDragEntered stays set here, so DoDragButton does not take this for a release without a
    // mark and the button is kept.
    if (m_bDragging && (dropEffect & DROPEFFECT_COPY) == 0 && mark.iButton == m_nDraggedButton)
        return -1; // the button's own place
    // A mark after button 2 gives position 3, one before it gives 2, and an empty bar gives 0.
    const int nPosition =
        mark.iButton < 0 ? 0 : mark.iButton + ((mark.dwFlags & TBIMHT_AFTER) != 0 ? 1 : 0);
    return std::min(nPosition, nCount);
}

LRESULT COXMenuBar::OnDrop(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pRecord = reinterpret_cast<COXDragDropTargetRecord*>(lParam);
    if (!IsCustomizable(TRUE) || pRecord == nullptr)
        return 1;
    pRecord->result = 0;
    if ((pRecord->dropEffect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) == 0) {
        m_bDragEntered = FALSE;
        return 1;
    }
    // Called before the data is read, so that the mark disappears even when the data turns out to
    // be unusable.
    const int nPosition = DropPosition(pRecord->dropEffect);
    COXCommandItem command;
    if (nPosition < 0 || m_hMenu == nullptr || pRecord->pDataObject == nullptr ||
        !OXReadCommandData(pRecord->pDataObject, command))
        return 1;
    BuildMenuFromDropData(command, m_hMenu, nPosition);
    // The new entry pushes the dragged button one place to the right, and OnBeginDragReflected
    // deletes by this index afterwards.
    if (m_nDraggedButton != -1 && nPosition < m_nDraggedButton)
        ++m_nDraggedButton;
    pRecord->result = 1;
    MarkMenuModified();
    if (m_hWnd != nullptr)
        RebuildButtons(TRUE);
    m_bDragEntered = FALSE;
    return 1;
}

void COXMenuBar::BuildMenuFromDropData(const COXCommandItem& command, HMENU hMenu, int nPosition)
{
    const COXCommandRecord& record = command.record;
    const auto nAt = static_cast<UINT>(nPosition);
    // The id selects the kind of entry: kPopupId a submenu built from the children, 0 a separator,
    // anything else a command.
    if (record.nId == COXCommandRecord::kPopupId) {
        // A new popup is built from the dropped records instead of reusing the dragged handle.
        // After a move DeleteButton destroys the original entry with its submenu, and the copy
        // must outlive it.
        HMENU hPopup = ::CreatePopupMenu();
        m_arrCreatedPopups.push_back(hPopup);
        for (size_t i = 0; i < command.children.size(); ++i)
            BuildMenuFromDropData(command.children[i], hPopup, static_cast<int>(i));
        ::InsertMenuA(hMenu, nAt, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup),
                      record.strText);
    } else if (record.nId == 0) {
        ::InsertMenuA(hMenu, nAt, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    } else {
        ::InsertMenuA(hMenu, nAt, MF_BYPOSITION | MF_STRING, record.nId, record.strText);
    }
}

BOOL COXMenuBar::OnCustomizeRButtonUp(CPoint point)
{
    const auto nHit =
        static_cast<int>(DefWindowProc(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
    if (nHit < 0 || nHit >= GetItemCount())
        return FALSE;
    m_nCustomizeSelection = nHit;
    Invalidate();
    // Converted only after the hit test: TB_HITTEST needs client coordinates, TrackPopupMenu
    // screen coordinates.
    ClientToScreen(&point);
    return ShowCustomizeMenu(static_cast<UINT>(TPM_LEFTALIGN | TPM_TOPALIGN), point.x, point.y);
}

void COXMenuBar::OnCustomizeDelete()
{
    // A nonzero answer from the parent stops the deletion.
    if (NotifyParent(OXMBE_DELETE, 0) != 0)
        return;
    DeleteButton(m_nCustomizeSelection);
    // DeleteButton can leave the selection on the button that moved into the freed place, so it is
    // cleared here. A second delete command then does nothing until a button is selected.
    m_nCustomizeSelection = -1;
    UpdateButtonWidths();
    Invalidate();
}
