// The shortcut bar's group fields: changing them, reading them with their
// defaults, searching and sorting.
#include "toolkit/shortcutbar/OXShortcutBar.h"

#include "toolkit/shortcutbar/OXSHBListCtrl.h"
#include "toolkit/skins/OXShortcutBarSkin.h"

#include <cstring>
#include <new>
#include <vector>

// Takes over just the fields named in pInfo's mask, and records in the group's own mask which ones
// are set. An unknown group or invalid info changes nothing, but a failure to attach a child at
// the end leaves the earlier fields changed.
BOOL COXShortcutBar::SetGroupInfo(HSHBGROUP hGroup, const SHBGroupInfo* pInfo, BOOL bReplace)
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == nullptr || !IsValidInfo(pInfo, FALSE))
        return FALSE;
    SHBGroupInfo& info = pGroup->info;
    if (bReplace) {
        const int nOrder = info.nOrder;
        // The look must be released while info still points to it; the next line overwrites that
        // pointer.
        ReleaseLook(*pGroup);
        info = SHBGroupInfo{};
        pGroup->text.clear();
        // The order is the group's place among the others; it stays valid.
        info.nOrder = nOrder;
        info.nMask = SHBIF_ORDER;
    }
    const UINT nMask = pInfo->nMask;
    if (nMask & SHBIF_TEXT) {
        // The caption is copied into the group's own string, so the caller's buffer may go
        // afterwards. A null text becomes an empty caption that still counts as set.
        pGroup->text = pInfo->pszText != nullptr ? pInfo->pszText : "";
        info.nMask |= SHBIF_TEXT;
    }
    struct ImageField
    {
        UINT nBit;
        int SHBGroupInfo::*pField;
    };
    // Both image indexes follow one rule: a negative value clears the mask bit, so the getters use
    // their fallback. With nImage 4 and nImageExpanded set to -1, GetGroupExpandedImage returns 4.
    for (const ImageField& field :
         {ImageField{SHBIF_IMAGE, &SHBGroupInfo::nImage},
          ImageField{SHBIF_IMAGEEXPANDED, &SHBGroupInfo::nImageExpanded}}) {
        if ((nMask & field.nBit) == 0)
            continue;
        info.*field.pField = pInfo->*field.pField;
        if (pInfo->*field.pField < 0)
            info.nMask &= ~field.nBit;
        else
            info.nMask |= field.nBit;
    }
    if (nMask & SHBIF_PARAM) {
        info.lParam = pInfo->lParam;
        info.nMask |= SHBIF_PARAM;
    }
    if (nMask & SHBIF_VIEW) {
        info.nView = pInfo->nView;
        info.nMask |= SHBIF_VIEW;
    }
    // Goes through SetOrderSwapping instead of a plain assignment, because FindGroupByOrder needs
    // each order to belong to one group.
    if (nMask & SHBIF_ORDER)
        SetOrderSwapping(hGroup, pInfo->nOrder);
    if (nMask & SHBIF_DESCRIPTOR)
        ApplyLook(*pGroup, pInfo->pLook);
    // A look can carry a header height, so it affects the layout just as the order does. The
    // rectangles are computed before the child is placed by them.
    if (nMask & (SHBIF_ORDER | SHBIF_DESCRIPTOR)) {
        CalculateBoundRects();
        PlaceExpandedChild();
        // Fields can be set before the bar has a window, and then there is nothing to repaint.
        if (::IsWindow(m_hWnd))
            Invalidate();
    }
    if (nMask & SHBIF_CHILDWND) {
        info.hwndChild = pInfo->hwndChild;
        info.nMask |= SHBIF_CHILDWND;
        // A window supplied by the caller is told which group it now serves. A null handle means
        // the group's own list, which is created here if there is none yet.
        if (pInfo->hwndChild != nullptr) {
            ::SendMessageA(pInfo->hwndChild, SHBM_SETSHBGROUP, 0, static_cast<LPARAM>(hGroup));
        } else if (m_lists.count(hGroup) == 0) {
            // The bit is dropped first so that the group does not claim a child window while
            // AttachChild builds the list.
            info.nMask &= ~SHBIF_CHILDWND;
            try {
                if (!AttachChild(hGroup, *pGroup))
                    return FALSE;
            } catch (const std::bad_alloc&) {
                // Running out of memory may leave a half-built list, which is removed before the
                // failure is reported.
                DestroyGroupList(hGroup);
                return FALSE;
            }
        }
    }
    // Sent last, so the child sees the finished state when it reads the group, and learns from the
    // mask which fields were given.
    if (CWnd* pChild = GetGroupChildWnd(hGroup))
        pChild->SendMessage(SHBM_GROUPINFOCHANGED, 0, static_cast<LPARAM>(nMask));
    return TRUE;
}

// A null text clears the caption. The cast only fits the structure's non-const field; SetGroupInfo
// reads the text and copies it.
BOOL COXShortcutBar::SetGroupText(HSHBGROUP hGroup, LPCTSTR pszText)
{
    SHBGroupInfo info;
    info.nMask = SHBIF_TEXT;
    info.pszText = const_cast<LPSTR>(pszText);
    info.nTextMax = pszText != nullptr ? static_cast<int>(std::strlen(pszText)) : 0;
    if (!SetGroupInfo(hGroup, &info))
        return FALSE;
    RedrawHeader(hGroup);
    return TRUE;
}

// Layout and repainting come with SetGroupInfo, which does both when the order bit is set.
BOOL COXShortcutBar::SetGroupOrder(HSHBGROUP hGroup, int nOrder)
{
    SHBGroupInfo info;
    info.nMask = SHBIF_ORDER;
    info.nOrder = nOrder;
    return SetGroupInfo(hGroup, &info);
}

// Group 0 stands for every group. Views outside 0 to SHB_MAXVIEW are refused before anything
// changes.
BOOL COXShortcutBar::SetGroupView(HSHBGROUP hGroup, int nView)
{
    if (nView < 0 || nView > SHB_MAXVIEW)
        return FALSE;
    SHBGroupInfo info;
    info.nMask = SHBIF_VIEW;
    info.nView = nView;
    if (hGroup != 0)
        return SetGroupInfo(hGroup, &info);
    BOOL bAll = TRUE;
    // The call stands left of &&, so the remaining groups are still set after one has failed; the
    // result is TRUE only if all succeeded.
    for (auto& entry : m_groups)
        bAll = SetGroupInfo(entry.first, &info) && bAll;
    return bAll;
}

// As in SetGroupView, group 0 applies the look to every group, and one failure does not stop the
// rest.
BOOL COXShortcutBar::SetGroupLook(HSHBGROUP hGroup, const SHBGroupLook* pLook)
{
    SHBGroupInfo info;
    info.nMask = SHBIF_DESCRIPTOR;
    info.pLook = const_cast<SHBGroupLook*>(pLook);
    if (hGroup != 0)
        return SetGroupInfo(hGroup, &info);
    BOOL bAll = TRUE;
    for (auto& entry : m_groups)
        bAll = SetGroupInfo(entry.first, &info) && bAll;
    return bAll;
}

// Returns a copy that can be altered without touching the stored look, or an empty look if the
// group has none.
SHBGroupLook COXShortcutBar::GetLookCopy(HSHBGROUP hGroup) const
{
    const Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == nullptr || pGroup->info.pLook == nullptr)
        return SHBGroupLook{};
    return *pGroup->info.pLook;
}

BOOL COXShortcutBar::SetGroupBkColor(HSHBGROUP hGroup, COLORREF clr)
{
    // The group keeps the rest of its look: setting one colour must not
    // drop the other colours, fonts and header height it already had.
    SHBGroupLook look = GetLookCopy(hGroup);
    look.clrBackground = clr;
    // Without this bit FindGroupLook would pass over the colour and the skin's default would still
    // be used.
    look.nMask |= SHBLOOK_BKCOLOR;
    return SetGroupLook(hGroup, &look);
}

BOOL COXShortcutBar::SetGroupTextColor(HSHBGROUP hGroup, COLORREF clr)
{
    SHBGroupLook look = GetLookCopy(hGroup);
    look.clrText = clr;
    look.nMask |= SHBLOOK_TEXTCOLOR;
    return SetGroupLook(hGroup, &look);
}

// An unknown group gives an empty string, which cannot be told from an empty caption.
CString COXShortcutBar::GetGroupText(HSHBGROUP hGroup) const
{
    const Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != nullptr ? CString(pGroup->text.c_str()) : CString();
}

// Returns -1 both for an unknown group and for one without an image.
int COXShortcutBar::GetGroupImage(HSHBGROUP hGroup) const
{
    const Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != nullptr && (pGroup->info.nMask & SHBIF_IMAGE) ? pGroup->info.nImage : -1;
}

// A group without an image for its expanded state shows its normal one, and -1 if that is missing
// too.
int COXShortcutBar::GetGroupExpandedImage(HSHBGROUP hGroup) const
{
    const Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup != nullptr && (pGroup->info.nMask & SHBIF_IMAGEEXPANDED))
        return pGroup->info.nImageExpanded;
    return GetGroupImage(hGroup);
}

int COXShortcutBar::GetGroupOrder(HSHBGROUP hGroup) const
{
    const Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != nullptr ? pGroup->info.nOrder : -1;
}

// Large icons are the default for a group whose view was never set.
int COXShortcutBar::GetGroupView(HSHBGROUP hGroup) const
{
    const Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != nullptr && (pGroup->info.nMask & SHBIF_VIEW) ? pGroup->info.nView
                                                                  : SHB_LARGEICON;
}

LPARAM COXShortcutBar::GetGroupData(HSHBGROUP hGroup) const
{
    const Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != nullptr ? pGroup->info.lParam : 0;
}

// A window supplied by the caller comes before the group's own list. FromHandle may return a
// temporary object, so the pointer should not be kept beyond the current message.
CWnd* COXShortcutBar::GetGroupChildWnd(HSHBGROUP hGroup) const
{
    const Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == nullptr)
        return nullptr;
    // The bit can be set with a null handle, when a group that already has a list was given a null
    // child; the list is then the answer.
    if ((pGroup->info.nMask & SHBIF_CHILDWND) && pGroup->info.hwndChild != nullptr)
        return CWnd::FromHandle(pGroup->info.hwndChild);
    COXSHBListCtrl* pList = GetGroupListCtrl(hGroup);
    return pList != nullptr && ::IsWindow(pList->GetSafeHwnd()) ? pList : nullptr;
}

COXSHBListCtrl* COXShortcutBar::GetGroupListCtrl(HSHBGROUP hGroup) const
{
    auto it = m_lists.find(hGroup);
    return it == m_lists.end() ? nullptr : it->second;
}

// On failure the caller's rectangle is left as it was, so the result must be checked before using
// it.
BOOL COXShortcutBar::GetGroupHeaderRect(HSHBGROUP hGroup, LPRECT pRect) const
{
    auto it = m_headerRects.find(hGroup);
    if (it == m_headerRects.end() || pRect == nullptr)
        return FALSE;
    *pRect = it->second;
    return TRUE;
}

namespace {

// Gives the look only if the wanted field is set in it, so one null test tells the getters below
// whether to use their default.
const SHBGroupLook* LookWith(const SHBGroupInfo* pInfo, UINT nLookBit)
{
    if (pInfo == nullptr || pInfo->pLook == nullptr || (pInfo->pLook->nMask & nLookBit) == 0)
        return nullptr;
    return pInfo->pLook;
}

} // namespace

const SHBGroupLook* COXShortcutBar::FindGroupLook(HSHBGROUP hGroup, UINT nLookBit) const
{
    const Group* pGroup = FindGroupRecord(hGroup);
    return LookWith(pGroup ? &pGroup->info : nullptr, nLookBit);
}

// The fallback asks the skin, whereas the header colours below fall back to system colours.
COLORREF COXShortcutBar::GetGroupBkColor(HSHBGROUP hGroup)
{
    if (const SHBGroupLook* pLook = FindGroupLook(hGroup, SHBLOOK_BKCOLOR))
        return pLook->clrBackground;
    return GetShortcutBarSkin()->GetBackgroundColor(this);
}

COLORREF COXShortcutBar::GetGroupTextColor(HSHBGROUP hGroup)
{
    if (const SHBGroupLook* pLook = FindGroupLook(hGroup, SHBLOOK_TEXTCOLOR))
        return pLook->clrText;
    return GetShortcutBarSkin()->GetTextColor(this);
}

COLORREF COXShortcutBar::GetGroupHeaderBkColor(HSHBGROUP hGroup) const
{
    if (const SHBGroupLook* pLook = FindGroupLook(hGroup, SHBLOOK_HEADERBKCOLOR))
        return pLook->clrHeaderBackground;
    return ::GetSysColor(COLOR_BTNFACE);
}

COLORREF COXShortcutBar::GetGroupHeaderTextColor(HSHBGROUP hGroup) const
{
    if (const SHBGroupLook* pLook = FindGroupLook(hGroup, SHBLOOK_HEADERTEXTCOLOR))
        return pLook->clrHeaderText;
    return ::GetSysColor(COLOR_BTNTEXT);
}

UINT COXShortcutBar::GetGroupHeaderTextFormat(HSHBGROUP hGroup) const
{
    if (const SHBGroupLook* pLook = FindGroupLook(hGroup, SHBLOOK_HEADERTEXTFORMAT))
        return pLook->nHeaderTextFormat;
    return kDefaultHeaderTextFormat;
}

int COXShortcutBar::GetGroupHeaderHeight(HSHBGROUP hGroup) const
{
    if (const SHBGroupLook* pLook = FindGroupLook(hGroup, SHBLOOK_HEADERHEIGHT))
        return pLook->nHeaderHeight;
    return kDefaultHeaderHeight;
}

// The result points either into the group's look or to a static buffer that the next call for any
// group may overwrite. Use or copy it at once, and do not free it.
LPLOGFONT COXShortcutBar::GetGroupTextFont(HSHBGROUP hGroup) const
{
    static LOGFONTA s_lfDefault;
    if (const SHBGroupLook* pLook = FindGroupLook(hGroup, SHBLOOK_TEXTFONT))
        return const_cast<LPLOGFONT>(&pLook->lfText);
    HFONT hFont = nullptr;
    if (CWnd* pChild = GetGroupChildWnd(hGroup))
        hFont = reinterpret_cast<HFONT>(pChild->SendMessage(WM_GETFONT));
    // A window answers WM_GETFONT with null when it uses the system font; the bar's header font
    // stands in for it.
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(m_fontHeader.GetSafeHandle());
    ::GetObjectA(hFont, sizeof(s_lfDefault), &s_lfDefault);
    return &s_lfDefault;
}

// Follows the same rule as GetGroupTextFont but has its own static buffer, so one call to each can
// be used side by side.
LPLOGFONT COXShortcutBar::GetGroupHeaderTextFont(HSHBGROUP hGroup) const
{
    static LOGFONTA s_lfDefault;
    if (const SHBGroupLook* pLook = FindGroupLook(hGroup, SHBLOOK_HEADERTEXTFONT))
        return const_cast<LPLOGFONT>(&pLook->lfHeader);
    ::GetObjectA(m_fontHeader.GetSafeHandle(), sizeof(s_lfDefault), &s_lfDefault);
    return &s_lfDefault;
}

// Matches when each field named in the pattern's mask is set in the group and equal to it. The
// caption needs only to begin with the pattern's text: "Mail" matches "Mailbox" but not "mail". A
// pattern with an empty mask matches any group.
BOOL COXShortcutBar::CompareGroupInfo(const SHBGroupInfo* pPattern, const SHBGroupInfo* pInfo) const
{
    const UINT nMask = pPattern->nMask;
    // A field the group never set fails the match, even if its stored default happens to equal the
    // pattern's value.
    if ((nMask & pInfo->nMask) != nMask)
        return FALSE;
    if (nMask & SHBIF_TEXT) {
        const char* pszPattern = pPattern->pszText != nullptr ? pPattern->pszText : "";
        const char* pszText = pInfo->pszText != nullptr ? pInfo->pszText : "";
        // Byte-wise for the pattern's length; strncmp also stops at the end
        // of a shorter caption, so nothing past it is read.
        if (std::strncmp(pszPattern, pszText, std::strlen(pszPattern)) != 0)
            return FALSE;
    }
    struct Field
    {
        UINT nBit;
        BOOL bEqual;
    };
    // Looks are compared by address, so two separate looks with the same content are different
    // here.
    for (const Field& field :
         {Field{SHBIF_IMAGE, pPattern->nImage == pInfo->nImage},
          Field{SHBIF_IMAGEEXPANDED, pPattern->nImageExpanded == pInfo->nImageExpanded},
          Field{SHBIF_PARAM, pPattern->lParam == pInfo->lParam},
          Field{SHBIF_ORDER, pPattern->nOrder == pInfo->nOrder},
          Field{SHBIF_VIEW, pPattern->nView == pInfo->nView},
          Field{SHBIF_DESCRIPTOR, pPattern->pLook == pInfo->pLook},
          Field{SHBIF_CHILDWND, pPattern->hwndChild == pInfo->hwndChild}}) {
        if ((nMask & field.nBit) && !field.bEqual)
            return FALSE;
    }
    return TRUE;
}

// Returns the first match in the order of m_groups, which need not be the order in the bar, or 0
// for none.
HSHBGROUP COXShortcutBar::FindGroup(const SHBGroupInfo* pPattern) const
{
    if (pPattern == nullptr)
        return 0;
    for (auto& entry : m_groups) {
        // The caption lives outside info, so a copy gets a pointer to it for the comparison. The
        // pointer is not used beyond this pass.
        SHBGroupInfo info = entry.second->info;
        info.pszText = const_cast<LPSTR>(entry.second->text.c_str());
        if (CompareGroupInfo(pPattern, &info))
            return entry.first;
    }
    return 0;
}

// Returns 0, which is no group, when the order is not in use.
HSHBGROUP COXShortcutBar::FindGroupByOrder(int nOrder) const
{
    for (auto& entry : m_groups) {
        if (entry.second->info.nOrder == nOrder)
            return entry.first;
    }
    return 0;
}

// Made for SortGroups, with the bar's pointer as lParam. CompareStringA answers 1, 2 or 3, and
// taking off CSTR_EQUAL, which is 2, turns that into -1, 0 or 1. Case is ignored and the user's
// locale decides.
int COXShortcutBar::CompareCaptions(HSHBGROUP hFirst, HSHBGROUP hSecond, LPARAM lParam)
{
    auto* pBar = reinterpret_cast<COXShortcutBar*>(lParam);
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, pBar->GetGroupText(hFirst), -1,
                            pBar->GetGroupText(hSecond), -1) -
           CSTR_EQUAL;
}

// A bubble sort over the order numbers. A positive nDirection sorts upwards, a negative one
// downwards, and 0 is refused. Captions C, B, A become B, A, C after the first pass and A, B, C
// after the second; the third swaps nothing and ends it.
BOOL COXShortcutBar::SortGroups(CompareGroupsFunc pfnCompare, LPARAM lParamSort, int nDirection)
{
    const int nCount = GetGroupCount();
    if (pfnCompare == nullptr || nCount < 2 || nDirection == 0)
        return FALSE;
    // An inconsistent comparison could swap for ever; n passes sort any
    // consistent one, so the passes stop there.
    for (int nPass = 0; nPass < nCount; nPass++) {
        BOOL bSwapped = FALSE;
        for (int nOrder = 0; nOrder + 1 < nCount; nOrder++) {
            // Looked up afresh at each step, because a swap changes which group holds an order.
            const HSHBGROUP hFirst = FindGroupByOrder(nOrder);
            const HSHBGROUP hSecond = FindGroupByOrder(nOrder + 1);
            // Equal groups give 0 and are not swapped, so they keep their places relative to each
            // other.
            if (pfnCompare(hFirst, hSecond, lParamSort) * nDirection > 0) {
                SetOrderSwapping(hFirst, nOrder + 1);
                bSwapped = TRUE;
            }
        }
        if (!bSwapped)
            break;
    }
    // One layout after the last pass is enough, since the comparisons use orders and not
    // rectangles.
    CalculateBoundRects();
    if (::IsWindow(m_hWnd))
        Invalidate();
    return TRUE;
}
