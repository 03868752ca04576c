// Tooltips of the shortcut bar's headers and of its lists' items: the tool
// hit tests and the texts the owner supplies.
#include "toolkit/shortcutbar/OXSHBListCtrl.h"
#include "toolkit/shortcutbar/OXShortcutBar.h"

namespace {

// Tooltips may ask in ANSI or in Unicode form, so both codes count as a request.
BOOL IsTipTextRequest(const NMHDR* pHeader)
{
    return pHeader != nullptr && (pHeader->code == TTN_NEEDTEXTA || pHeader->code == TTN_NEEDTEXTW);
}

// A pointer set by the receiver goes before the buffer. If it filled in neither, the zeroed buffer
// gives an empty text.
CString TextOf(SHBInfoTip& tip)
{
    // The receiver may fill the whole buffer; the text ends inside it.
    tip.szText[kInfoTipLength - 1] = '\0';
    return CString(tip.pszText != nullptr ? tip.pszText : tip.szText);
}

} // namespace

void SHBFillTipText(NMHDR* pHeader, const char* pszText)
{
    CWnd::SetToolTipText(pHeader, pszText);
}

// Reports the header under the point as a tool, or -1 if there is none or tips are switched off.
INT_PTR COXShortcutBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    int nPlace = SHB_NOWHERE;
    const HSHBGROUP hGroup = HitTest(point, &nPlace);
    if ((m_dwBarStyle & SHBS_INFOTIP) == 0 || nPlace != SHB_ONHEADER)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        // The group handle serves as the tool's id; it comes back as idFrom in OnNotify, which
        // uses it to find the text.
        pTI->uId = hGroup;
        pTI->rect = m_headerRects.at(hGroup);
        // The callback value puts off asking the owner for the text until the tip is about to be
        // shown.
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return static_cast<INT_PTR>(hGroup);
}

// The record is zeroed so that an owner that does not answer leaves an empty text. The text is
// copied out before the record goes out of scope.
CString COXShortcutBar::GetHeaderTipText(HSHBGROUP hGroup)
{
    SHBInfoTip tip{};
    tip.hInstance = AfxGetResourceHandle();
    SendSHBNotification(SHBN_GETHEADERINFOTIP, hGroup, -1, reinterpret_cast<LPARAM>(&tip));
    return TextOf(tip);
}

// Handles the end of a header edit and tip requests for a known group; other notifications go to
// the base class.
BOOL COXShortcutBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    // The sender is checked as well as the code, so that only the bar's own header editor can end
    // the edit.
    if (pHeader != nullptr && pHeader->code == SHBEN_FINISHEDIT &&
        pHeader->hwndFrom == m_edit.GetSafeHwnd()) {
        OnHeaderEditEnded(reinterpret_cast<NMSHBEDIT*>(lParam)->bOK);
        *pResult = 0;
        return TRUE;
    }
    if (!IsTipTextRequest(pHeader) || !IsGroup(static_cast<HSHBGROUP>(pHeader->idFrom)))
        return CWnd::OnNotify(wParam, lParam, pResult);
    SHBFillTipText(pHeader, GetHeaderTipText(static_cast<HSHBGROUP>(pHeader->idFrom)));
    *pResult = 0;
    return TRUE;
}

// Reports the list item under the point as a tool, or -1 if tips are off or the point lies outside
// the item's bounds.
INT_PTR COXSHBListCtrl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    UINT nFlags = 0;
    const int nItem = HitTest(point, &nFlags);
    CRect rectTool;
    if ((GetBarStyle() & SHBS_INFOTIP) == 0 || nItem < 0 ||
        !GetItemRect(nItem, &rectTool, LVIR_BOUNDS) || !rectTool.PtInRect(point))
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        // Ids start at 1, so item 0 becomes tool 1 and 0 is left to mean no item; OnNotify takes
        // the 1 off again.
        pTI->uId = static_cast<UINT_PTR>(nItem) + 1;
        pTI->rect = rectTool;
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return nItem + 1;
}

// Works like GetHeaderTipText, with the item's index in place of a group.
CString COXSHBListCtrl::GetItemTipText(int nItem)
{
    SHBInfoTip tip{};
    tip.hInstance = AfxGetResourceHandle();
    SendSHBNotification(SHBN_GETITEMINFOTIP, nItem, reinterpret_cast<LPARAM>(&tip));
    return TextOf(tip);
}

BOOL COXSHBListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    // The list view's own tooltip keeps its requests; ours name an item.
    const HWND hOwnTips = reinterpret_cast<HWND>(CListCtrl::WindowProc(LVM_GETTOOLTIPS, 0, 0));
    // An idFrom of 1 gives item 0, while 0 or a missing header gives -1 and goes to the base
    // class.
    const int nItem = pHeader != nullptr ? static_cast<int>(pHeader->idFrom) - 1 : -1;
    // The upper bound matters because the item may have been deleted between the hit test and the
    // request for its text.
    if (!IsTipTextRequest(pHeader) || pHeader->hwndFrom == hOwnTips || nItem < 0 ||
        nItem >= GetItemCount() || (GetBarStyle() & SHBS_INFOTIP) == 0)
        return CListCtrl::OnNotify(wParam, lParam, pResult);
    SHBFillTipText(pHeader, GetItemTipText(nItem));
    *pResult = 0;
    return TRUE;
}
