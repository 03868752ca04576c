// Editing a header's caption in place, and handing item-label editing to the
// group's list.
#include "toolkit/shortcutbar/OXSHBListCtrl.h"
#include "toolkit/shortcutbar/OXShortcutBar.h"

namespace {

// A one-line editor with a border that scrolls its text horizontally.
constexpr DWORD kHeaderEditStyle = WS_BORDER | ES_AUTOHSCROLL;
// Names the SHBEditInfo fields that EditGroupHeader fills in.
constexpr UINT kHeaderEditOptions =
    SHBEIF_TEXT | SHBEIF_RECTDISPLAY | SHBEIF_STYLE | SHBEIF_SELRANGE | SHBEIF_FONT;

} // namespace

// Creates the shared header editor once, empty and without WS_VISIBLE; a later call finds the
// window and returns TRUE.
BOOL COXShortcutBar::CreateEditControl()
{
    if (::IsWindow(m_edit.GetSafeHwnd()))
        return TRUE;
    return m_edit.Create(WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), this, kSHBEditId);
}

// Returns TRUE once the editor is open. The result arrives later, when OnNotify receives
// SHBEN_FINISHEDIT and calls OnHeaderEditEnded.
BOOL COXShortcutBar::EditGroupHeader(HSHBGROUP hGroup)
{
    if ((m_dwBarStyle & SHBS_EDITHEADERS) == 0 || !IsGroup(hGroup))
        return FALSE;
    // An edit still open must be finished before m_hEditedGroup is overwritten below, or its text
    // would be credited to the new group.
    if (m_edit.IsEditing())
        m_edit.FinishEdit(TRUE);
    const CString strCaption = GetGroupText(hGroup);
    // The owner sees the current caption and can refuse the edit with a nonzero answer.
    if (SendSHBNotification(SHBN_BEGINHEADEREDIT, hGroup, -1,
                            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strCaption))) != 0)
        return FALSE;
    CRect rectHeader;
    CRect rectClient;
    GetClientRect(&rectClient);
    // Only a header wholly in view can be edited.
    if (!GetGroupHeaderRect(hGroup, &rectHeader) || rectHeader.IsRectEmpty() ||
        (rectHeader & rectClient) != rectHeader)
        return FALSE;
    CFont font;
    font.CreateFontIndirect(GetGroupHeaderTextFont(hGroup));
    SHBEditInfo info;
    info.lpszText = strCaption;
    info.rectDisplay = rectHeader;
    info.dwStyle = kHeaderEditStyle;
    // From 0 to -1 is the usual edit-control way to select the whole text.
    info.nSelectionStart = 0;
    info.nSelectionEnd = -1;
    info.pFont = &font;
    info.nMask = kHeaderEditOptions;
    // Set before the editor starts, so that an end notification finds its group, and taken back if
    // the start fails.
    m_hEditedGroup = hGroup;
    if (!m_edit.StartEdit(&info)) {
        m_hEditedGroup = 0;
        return FALSE;
    }
    return TRUE;
}

void COXShortcutBar::OnHeaderEditEnded(BOOL bOK)
{
    // Taken and cleared at once, so an edit begun by a notification handler keeps its own value.
    // The group may also have been deleted during the edit, hence the check.
    const HSHBGROUP hGroup = m_hEditedGroup;
    m_hEditedGroup = 0;
    if (!IsGroup(hGroup))
        return;
    CString strText;
    if (bOK)
        m_edit.GetWindowText(strText);
    else
        strText = GetGroupText(hGroup);
    // The owner hears of both outcomes, with the old caption after a cancel. The new text is
    // stored only if the edit was confirmed and the answer is 0.
    if (SendSHBNotification(SHBN_ENDHEADEREDIT, hGroup, -1,
                            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText))) != 0 ||
        !bOK)
        return;
    SetGroupText(hGroup, strText);
    RedrawHeader(hGroup);
}

BOOL COXShortcutBar::EditGroupItem(HSHBGROUP hGroup, int nItem)
{
    if ((m_dwBarStyle & SHBS_EDITITEMS) == 0)
        return FALSE;
    COXSHBListCtrl* pList = GetGroupListCtrl(hGroup);
    // A group can show another child window while its own list still exists; labels are edited
    // only when the list is the window in use.
    if (pList == nullptr || GetGroupChildWnd(hGroup) != pList)
        return FALSE;
    return pList->EditLabel(nItem) != nullptr;
}
