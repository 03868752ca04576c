// Editing an item's label in place with the list's label editor.
#include "toolkit/shortcutbar/OXSHBListCtrl.h"

#include "toolkit/shortcutbar/OXShortcutBar.h"

#include <algorithm>

namespace {

// Large icons: a bordered, centred, multi-line editor that scrolls
// vertically; small icons: a bordered one-line editor scrolling sideways.
constexpr DWORD kLargeLabelEditStyle = WS_BORDER | ES_CENTER | ES_MULTILINE | ES_AUTOVSCROLL;
constexpr DWORD kSmallLabelEditStyle = WS_BORDER | ES_AUTOHSCROLL;
constexpr UINT kLabelEditOptions = SHBEIF_TEXT | SHBEIF_RECTDISPLAY | SHBEIF_RECTMAX |
                                   SHBEIF_STYLE | SHBEIF_ENLARGE | SHBEIF_SELRANGE | SHBEIF_FONT |
                                   SHBEIF_RECTMIN;
constexpr int kMinLabelEditWidth = 10;
constexpr int kSmallLabelEditShift = 2;

} // namespace

// Can be called again safely: an existing edit window is kept. The new one is a zero-sized child
// without WS_VISIBLE, so nothing shows at this point.
BOOL COXSHBListCtrl::CreateEditControl()
{
    if (::IsWindow(m_edit.GetSafeHwnd()))
        return TRUE;
    return m_edit.Create(WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), this, kSHBEditId);
}

// Builds the editor's limits from the label. rectMin is the label widened to the minimum width,
// and rectMax must contain rectMin, so both view branches settle rectMin first. The label is
// expected in client coordinates, like the usable rectangle it is combined with.
SHBEditInfo COXSHBListCtrl::MakeLabelEditInfo(const CRect& rectLabel, const CString& strText,
                                              CFont* pFont)
{
    const CRect rectUsable = GetUsableRect();
    SHBEditInfo info;
    info.lpszText = strText;
    info.rectDisplay = rectLabel;
    info.pFont = pFont;
    info.bEnlargeAsTyping = TRUE;
    info.nSelectionStart = 0;
    info.nSelectionEnd = -1;
    info.nMask = kLabelEditOptions;
    CRect rectMin = rectLabel;
    CRect rectMax;
    if (GetView() != SHB_SMALLICON) {
        info.dwStyle = kLargeLabelEditStyle;
        if (rectMin.Width() < kMinLabelEditWidth) {
            // Widens around the label's centre. A label from 40 to 44 gives (40 + 44 - 10) / 2 =
            // 37, so the minimum runs from 37 to 47.
            rectMin.left = (rectLabel.left + rectLabel.right - kMinLabelEditWidth) / 2;
            rectMin.right = rectMin.left + kMinLabelEditWidth;
        }
        rectMax = CRect(rectUsable.left, rectLabel.top, rectUsable.right, rectUsable.bottom);
        // The widened minimum can stick out of the usable area, so the union keeps it inside the
        // maximum.
        rectMax.UnionRect(rectMax, rectMin);
    } else {
        info.dwStyle = kSmallLabelEditStyle;
        // A one-line label keeps its left edge and grows to the right: 20 to 25 becomes 20 to 30.
        rectMin.right = std::max(rectMin.right, rectLabel.left + kMinLabelEditWidth);
        rectMax = CRect(rectLabel.left, rectLabel.top, std::max(rectUsable.right, rectMin.right),
                        rectLabel.bottom);
    }
    info.rectMin = rectMin;
    info.rectMax = rectMax;
    return info;
}

// Returns the running editor, or null when editing is not allowed, the owner answers
// SHBN_BEGINITEMEDIT with nonzero, or the label is not wholly visible.
COXSHBEdit* COXSHBListCtrl::EditLabel(int nItem)
{
    if ((GetBarStyle() & SHBS_EDITITEMS) == 0 || nItem < 0 || nItem >= GetItemCount())
        return nullptr;
    if (m_edit.IsEditing())
        m_edit.FinishEdit(TRUE);
    m_nEditedItem = -1;
    const CString strText = GetItemText(nItem, 0);
    if (SendSHBNotification(SHBN_BEGINITEMEDIT, nItem,
                            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText))) != 0)
        return nullptr;
    CRect rectLabel;
    if (!GetItemRect(nItem, &rectLabel, LVIR_LABEL))
        return nullptr;
    // An empty text leaves next to nothing to edit in, so the label is measured as if it held one
    // space.
    if (strText.IsEmpty())
        rectLabel = MeasureBlankLabel(nItem);
    const CRect rectUsable = GetUsableRect();
    // Nothing is scrolled into view here; a label that is even partly outside the usable area is
    // refused.
    if (rectLabel.IsRectEmpty() || (rectLabel & rectUsable) != rectLabel)
        return nullptr;
    if (GetView() == SHB_SMALLICON)
        rectLabel.OffsetRect(-kSmallLabelEditShift, 0);
    CFont font;
    MakeItemFont(font, FALSE);
    const SHBEditInfo info = MakeLabelEditInfo(rectLabel, strText, &font);
    // Set before the editor starts and taken back on failure, because OnMouseMove ignores the
    // mouse while this index is not negative.
    m_nEditedItem = nItem;
    if (!m_edit.StartEdit(&info)) {
        m_nEditedItem = -1;
        return nullptr;
    }
    return &m_edit;
}

void COXSHBListCtrl::OnLabelEditEnded(BOOL bOK)
{
    // The index is copied and cleared first, so the list no longer counts as being edited while
    // the owner handles the notification.
    const int nItem = m_nEditedItem;
    m_nEditedItem = -1;
    // The range is checked again because the item count may have changed since the edit began.
    if (!bOK || nItem < 0 || nItem >= GetItemCount())
        return;
    CString strText;
    m_edit.GetWindowText(strText);
    // A nonzero answer from the owner rejects the new text, and the item keeps its old one.
    if (SendSHBNotification(SHBN_ENDITEMEDIT, nItem,
                            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText))) != 0)
        return;
    SetItemText(nItem, 0, strText);
}
