// The shortcut bar's context menu, its commands and their routing.
#include "toolkit/shortcutbar/OXShortcutBar.h"

#include "toolkit/shortcutbar/OXSHBListCtrl.h"

namespace {

// Ties a command to its string resource and to the built-in text used when that resource is
// missing or empty.
struct MenuText
{
    UINT nCommand;
    UINT nStringID;
    const char* pszText;
};

constexpr MenuText kMenuTexts[] = {
    {ID_SHB_LARGEICON, IDS_SHB_LARGEICON, "Large Icons"},
    {ID_SHB_SMALLICON, IDS_SHB_SMALLICON, "Small Icons"},
    {ID_SHB_ADDNEWGROUP, IDS_SHB_ADDNEWGROUP, "Add New Group"},
    {ID_SHB_REMOVEGROUP, IDS_SHB_REMOVEGROUP, "Remove Group"},
    {ID_SHB_RENAMEGROUP, IDS_SHB_RENAMEGROUP, "Rename Group"},
    {ID_SHB_REMOVEITEM, IDS_SHB_REMOVEITEM, "Remove Item"},
    {ID_SHB_RENAMEITEM, IDS_SHB_RENAMEITEM, "Rename Item"},
};

void AppendCommand(CMenu& menu, UINT nCommand)
{
    menu.AppendMenu(MF_STRING, nCommand, SHBLoadMenuText(nCommand));
}

} // namespace

// A command that is not in the table gives an empty string.
CString SHBLoadMenuText(UINT nCommand)
{
    for (const MenuText& text : kMenuTexts) {
        if (text.nCommand != nCommand)
            continue;
        // A missing entry gets the command's own text, never the text of
        // whatever item came before it.
        CString strText;
        if (strText.LoadString(text.nStringID) && !strText.IsEmpty())
            return strText;
        return CString(text.pszText);
    }
    return CString();
}

// Appends the bar's commands, then lets the child and the owner change the menu. The point is in
// client coordinates. FALSE means that no menu could be created or that the owner answered nonzero
// to suppress it.
BOOL COXShortcutBar::BuildContextMenu(CMenu& menu, CPoint point)
{
    if (menu.GetSafeHmenu() == nullptr && !menu.CreatePopupMenu())
        return FALSE;
    int nPlace = SHB_NOWHERE;
    const HSHBGROUP hHit = HitTest(point, &nPlace);
    // Remembered for OnRenameGroup and OnRemoveGroup, which run after the menu has closed. A click
    // away from the headers means the expanded group.
    m_hContextGroup = nPlace == SHB_ONHEADER ? hHit : m_hExpandedGroup;
    const BOOL bEditHeaders = (m_dwBarStyle & SHBS_EDITHEADERS) != 0;
    if (bEditHeaders)
        AppendCommand(menu, ID_SHB_ADDNEWGROUP);
    if (m_hContextGroup != 0) {
        // The separator is added only if a command stands above it, so the menu does not open with
        // a line.
        if (bEditHeaders)
            menu.AppendMenu(MF_SEPARATOR);
        AppendCommand(menu, ID_SHB_LARGEICON);
        AppendCommand(menu, ID_SHB_SMALLICON);
        if (bEditHeaders) {
            menu.AppendMenu(MF_SEPARATOR);
            AppendCommand(menu, ID_SHB_REMOVEGROUP);
            AppendCommand(menu, ID_SHB_RENAMEGROUP);
        }
    }
    // The mark follows the expanded group even when another header was clicked, because
    // OnViewCommand changes the expanded one.
    if (m_hExpandedGroup != 0) {
        const BOOL bLarge = GetGroupView(m_hExpandedGroup) == SHB_LARGEICON;
        menu.CheckMenuItem(bLarge ? ID_SHB_LARGEICON : ID_SHB_SMALLICON, MF_CHECKED);
    }
    // Holds pointers to the caller's menu and to this bar, so receivers may use it only while the
    // message is being handled. Its point is turned into screen coordinates next.
    SHBContextMenu record{&menu, this, m_hContextGroup, point};
    ClientToScreen(&record.point);
    // The child adds its entries first, so the owner is shown the menu with them already in it.
    if (nPlace == SHB_ONCHILD) {
        if (CWnd* pChild = GetGroupChildWnd(m_hContextGroup))
            pChild->SendMessage(SHBM_POPULATECONTEXTMENU, 0, reinterpret_cast<LPARAM>(&record));
    }
    return SendSHBNotification(SHBN_CONTEXTMENU, m_hContextGroup, -1,
                               reinterpret_cast<LPARAM>(&record)) == 0;
}

void COXShortcutBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    // Stops a pending hover, so no group opens by itself while the menu is up.
    KillTimer(kHoverTimer);
    m_hHoverCandidate = 0;
    CPoint pointClient = point;
    ScreenToClient(&pointClient);
    CMenu menu;
    // The owner or child may have changed the menu, so its final item count decides whether it is
    // shown.
    if (!BuildContextMenu(menu, pointClient) || menu.GetMenuItemCount() == 0)
        return;
    // Tracking needs the screen point as it came in, not the client copy. The chosen command is
    // sent to this window.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Offers a command to the parent, then to the bar itself, then to the expanded group's child and
// last to the application, stopping at the first that handles it.
BOOL COXShortcutBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    // Neither a parent nor a child that is itself a shortcut bar is asked, so nested bars cannot
    // pass a command back and forth for ever.
    if (pParent != nullptr && dynamic_cast<COXShortcutBar*>(pParent) == nullptr &&
        pParent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWnd* pChild = GetGroupChildWnd(m_hExpandedGroup);
    // Passes over temporary wrappers: only a child with a permanent CWnd object has a command map
    // of its own to ask.
    if (pChild != nullptr && CWnd::FromHandlePermanent(pChild->GetSafeHwnd()) == pChild &&
        dynamic_cast<COXShortcutBar*>(pChild) == nullptr &&
        pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void COXShortcutBar::OnViewCommand(UINT nID)
{
    const int nView = nID == ID_SHB_LARGEICON ? SHB_LARGEICON : SHB_SMALLICON;
    // Choosing the view already in use does nothing, which saves a needless layout and repaint.
    if (m_hExpandedGroup == 0 || GetGroupView(m_hExpandedGroup) == nView)
        return;
    SetGroupView(m_hExpandedGroup, nView);
    PlaceExpandedChild();
    if (CWnd* pChild = GetGroupChildWnd(m_hExpandedGroup))
        pChild->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void COXShortcutBar::OnUpdateViewCommand(CCmdUI* pCmdUI)
{
    const int nView = pCmdUI->m_nID == ID_SHB_LARGEICON ? SHB_LARGEICON : SHB_SMALLICON;
    pCmdUI->SetCheck(m_hExpandedGroup != 0 && GetGroupView(m_hExpandedGroup) == nView);
}

// Adds a group with an empty caption and opens its header for typing at once.
void COXShortcutBar::OnAddNewGroup()
{
    SHBGroupInfo info;
    info.nMask = SHBIF_TEXT;
    info.pszText = const_cast<LPSTR>("");
    const HSHBGROUP hGroup = InsertGroup(&info);
    if (hGroup == 0)
        return;
    // The first group is expanded straight away; with others present the open group stays open and
    // only the layout is renewed.
    if (GetGroupCount() == 1) {
        ExpandGroup(hGroup);
    } else {
        CalculateBoundRects();
        PlaceExpandedChild();
        Invalidate();
    }
    // Paints the new header now, before the editor is opened over it. The layout above must come
    // first too, because EditGroupHeader needs the header's rectangle.
    UpdateWindow();
    EditGroupHeader(hGroup);
}

void COXShortcutBar::OnRenameGroup()
{
    // The group was chosen by BuildContextMenu when the menu opened, and may differ from the
    // expanded one.
    if (m_hContextGroup != 0)
        EditGroupHeader(m_hContextGroup);
}

void COXShortcutBar::OnRemoveGroup()
{
    if (m_hContextGroup != 0)
        DeleteGroup(m_hContextGroup);
}

void COXShortcutBar::OnRemoveItem()
{
    // Acts only if the expanded group shows its own list; another child window has no list items
    // to remove.
    COXSHBListCtrl* pList = GetGroupListCtrl(m_hExpandedGroup);
    if (pList == nullptr || GetGroupChildWnd(m_hExpandedGroup) != pList)
        return;
    // If no item is hot by the time the command arrives, the last hot one is taken.
    const int nItem = pList->GetHotItem() >= 0 ? pList->GetHotItem() : pList->GetLastHotItem();
    // The remembered item may be gone since the menu opened.
    if (nItem >= 0 && nItem < pList->GetItemCount())
        pList->DeleteItem(nItem);
}

void COXShortcutBar::OnRenameItem()
{
    COXSHBListCtrl* pList = GetGroupListCtrl(m_hExpandedGroup);
    if (pList == nullptr || GetGroupChildWnd(m_hExpandedGroup) != pList)
        return;
    const int nItem = pList->GetHotItem() >= 0 ? pList->GetHotItem() : pList->GetLastHotItem();
    if (nItem >= 0 && nItem < pList->GetItemCount()) {
        // FALSE asks for the whole item to be in view, so a partly hidden one is scrolled before
        // its label editor opens.
        pList->EnsureVisible(nItem, FALSE);
        EditGroupItem(m_hExpandedGroup, nItem);
    }
}
