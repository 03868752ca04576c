/*
 * Creates or attaches the bar window and inserts, checks, orders and deletes its groups. Group
 * records sit in m_groups under their handles, m_lists holds the list controls the bar made
 * itself, and m_looks the look records it owns. Insertion asks the owner, checks the record, makes
 * room in the order, stores the group and then attaches its child window, undoing the earlier
 * steps if that fails. Deletion asks the owner too, closes the gap in the order and, if the
 * expanded group went, tries to expand a neighbour.
 */
#include "toolkit/shortcutbar/OXShortcutBar.h"

#include "toolkit/shortcutbar/OXSHBListCtrl.h"
#include "toolkit/skins/OXShortcutBarSkinClassic.h"
#include "toolkit/skins/OXSkin.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr char kHeaderFontFace[] = "MS Sans Serif";
// A negative height makes GDI match the character height, here 11 units, instead of the cell
// height.
constexpr int kHeaderFontHeight = -11;

// The styles of a bar-made group list: one selection, shared image lists and
// the list's own scroll buttons instead of scroll bars.
constexpr DWORD kGroupListStyle = WS_CHILD | LVS_SINGLESEL | LVS_SHAREIMAGELISTS | LVS_NOSCROLL;

} // namespace

IMPLEMENT_DYNCREATE(COXShortcutBar, CWnd)

COXShortcutBar::COXShortcutBar()
{
    LOGFONTA lf{};
    lf.lfHeight = kHeaderFontHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, kHeaderFontFace, LF_FACESIZE);
    if (!m_fontHeader.CreateFontIndirect(&lf))
        AfxThrowResourceException();
}

COXShortcutBar::~COXShortcutBar()
{
    // The owner can veto a deletion here as well, so groups may survive this call; the loops below
    // free the lists and looks that are then still registered.
    if (::IsWindow(m_hWnd))
        DeleteAllGroups();
    for (auto& entry : m_lists)
        delete entry.second;
    m_lists.clear();
    for (SHBGroupLook* pLook : m_looks)
        delete pLook;
    m_looks.clear();
    delete m_pDragImage;
    delete m_pClassicSkin;
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL COXShortcutBar::Create(CWnd* pParentWnd, const RECT& rect, DWORD dwBarStyle, UINT nID,
                            DWORD dwWindowStyle)
{
    LPCTSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    // Window creation runs PreSubclassWindow before the caller's bar style is stored. The flag
    // makes that call return early, so Initialize runs once, from here, with the right style in
    // place.
    m_bCreating = TRUE;
    const BOOL bCreated =
        CWnd::Create(pszClass, nullptr, dwWindowStyle | WS_CLIPCHILDREN, rect, pParentWnd, nID);
    m_bCreating = FALSE;
    if (!bCreated)
        return FALSE;
    m_dwBarStyle = dwBarStyle;
    return Initialize();
}

void COXShortcutBar::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_bCreating)
        return;
    // Reached only when an existing window is attached: no caller supplies a bar style in that
    // case, so a fixed one is used.
    m_dwBarStyle = SHBS_ATTACHED;
    Initialize();
}

BOOL COXShortcutBar::Initialize()
{
    // Tooltips and the drop target belong to the bar's drag-and-drop layer.
    if (!CreateEditControl())
        return FALSE;
    EnableToolTips();
    SetTimer(kTrackTimer, kTrackDelay);
    m_pRegisteredTarget = GetDropTarget();
    // A failed registration is not an error: the bar works on without a drop target, and the null
    // pointer records that none is registered.
    if (m_pRegisteredTarget != nullptr && !m_pRegisteredTarget->Register(this))
        m_pRegisteredTarget = nullptr;
    return TRUE;
}

void COXShortcutBar::SetBarStyle(DWORD dwBarStyle)
{
    m_dwBarStyle = dwBarStyle;
    // Only lists made by the bar are told. A child window supplied by the caller has no entry in
    // m_lists and gets no message.
    for (auto& entry : m_lists) {
        if (::IsWindow(entry.second->GetSafeHwnd()))
            entry.second->SendMessage(SHBM_SHBINFOCHANGED, 0, SHBIF_REDRAW);
    }
    Invalidate();
}

COXShortcutBarSkin* COXShortcutBar::GetShortcutBarSkin()
{
    return OXGetSkinPart(&COXSkin::GetShortcutBarSkin, m_pClassicSkin);
}

// Builds the record on the stack, which is enough because the send is synchronous; a receiver must
// not keep the pointer. For insertion and deletion a nonzero answer is a veto.
LRESULT COXShortcutBar::SendSHBNotification(UINT nCode, HSHBGROUP hGroup, int nItem, LPARAM lParam)
{
    NMSHORTCUTBAR record{};
    record.hGroup = hGroup;
    record.nItem = nItem;
    record.lParam = lParam;
    record.hdr.code = nCode;
    return ForwardNotification(&record);
}

// Fills in the sender fields itself, so callers need to set only the code and their own data.
// Without a window or a receiver the answer is 0, which callers read as no objection.
LRESULT COXShortcutBar::ForwardNotification(NMSHORTCUTBAR* pRecord)
{
    if (!::IsWindow(m_hWnd))
        return 0;
    pRecord->hdr.hwndFrom = m_hWnd;
    pRecord->hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    // A child window has no owner, so an embedded bar reports to its parent.
    HWND hReceiver = ::GetWindow(m_hWnd, GW_OWNER);
    if (hReceiver == nullptr)
        hReceiver = ::GetParent(m_hWnd);
    if (hReceiver == nullptr)
        return 0;
    return ::SendMessageA(hReceiver, WM_NOTIFY, pRecord->hdr.idFrom,
                          reinterpret_cast<LPARAM>(pRecord));
}

// The record belongs to m_groups: the pointer survives other insertions but dies when its own
// group is erased.
COXShortcutBar::Group* COXShortcutBar::FindGroupRecord(HSHBGROUP hGroup) const
{
    auto it = m_groups.find(hGroup);
    return it == m_groups.end() ? nullptr : it->second.get();
}

HSHBGROUP COXShortcutBar::GetUniqueGroupHandle()
{
    // Counting up from 0 makes the first handle 1 and keeps 0 free for "no group". Handles of
    // deleted groups are not handed out again, and a failed insertion uses one up.
    return ++m_hLastGroup;
}

BOOL COXShortcutBar::IsValidImage(int nImage) const
{
    // Without an image list every index is invalid, so inserting a group with an image needs
    // SetImageList first.
    return m_pImageList != nullptr && m_pImageList->GetSafeHandle() != nullptr && nImage >= 0 &&
           nImage < m_pImageList->GetImageCount();
}

BOOL COXShortcutBar::IsValidInfo(const SHBGroupInfo* pInfo, BOOL bForInsert) const
{
    if (pInfo == nullptr || (pInfo->nMask & ~SHBIF_ALL) != 0)
        return FALSE;
    const UINT nMask = pInfo->nMask;
    // Outside insertion a negative image removes the image.
    if ((nMask & SHBIF_IMAGE) && !IsValidImage(pInfo->nImage) && (bForInsert || pInfo->nImage >= 0))
        return FALSE;
    if ((nMask & SHBIF_IMAGEEXPANDED) && !IsValidImage(pInfo->nImageExpanded) &&
        (bForInsert || pInfo->nImageExpanded >= 0))
        return FALSE;
    // With three groups an insertion may give -3 to 2, where the negatives are the SHBI_ codes,
    // while a change may give only 0 to 2.
    const int nLowestOrder = bForInsert ? SHBI_SORT : 0;
    if ((nMask & SHBIF_ORDER) && (pInfo->nOrder < nLowestOrder || pInfo->nOrder >= GetGroupCount()))
        return FALSE;
    if ((nMask & SHBIF_VIEW) && (pInfo->nView < 0 || pInfo->nView > SHB_MAXVIEW))
        return FALSE;
    // A null child window passes and leaves the group without a child. Any other must already be a
    // WS_CHILD window directly inside this bar.
    if ((nMask & SHBIF_CHILDWND) && pInfo->hwndChild != nullptr) {
        if (!::IsWindow(pInfo->hwndChild) || ::GetParent(pInfo->hwndChild) != m_hWnd ||
            (::GetWindowLongA(pInfo->hwndChild, GWL_STYLE) & WS_CHILD) == 0)
            return FALSE;
    }
    return TRUE;
}

// Must run before the group enters m_groups, or the group would be counted and shifted itself.
// With orders 0, 1, 2 and a new order of 1, the old groups become 0, 2, 3 and the new one takes 1.
void COXShortcutBar::PlaceNewGroupOrder(Group& group, int nOrder)
{
    const int nCount = GetGroupCount();
    if (nOrder == SHBI_FIRST)
        nOrder = 0;
    // SHBI_LAST and SHBI_SORT are negative too, so both append; the sorting follows in
    // InsertGroup.
    if (nOrder < 0 || nOrder > nCount)
        nOrder = nCount;
    for (auto& entry : m_groups) {
        if (entry.second->info.nOrder >= nOrder)
            entry.second->info.nOrder++;
    }
    group.info.nOrder = nOrder;
    group.info.nMask |= SHBIF_ORDER;
}

HSHBGROUP COXShortcutBar::InsertGroup(const SHBGroupInfo* pInfo)
{
    // The owner is asked before the record is checked, so it may receive a null or invalid pInfo.
    if (SendSHBNotification(SHBN_INSERTGROUP, 0, -1, reinterpret_cast<LPARAM>(pInfo)) != 0)
        return 0;
    if (!IsValidInfo(pInfo, TRUE))
        return 0;
    const HSHBGROUP hGroup = GetUniqueGroupHandle();
    auto group = std::make_unique<Group>();
    group->info = *pInfo;
    // The caption lives in the record's own string, never in the caller's.
    group->info.pszText = nullptr;
    group->info.bTextOwned = TRUE;
    // The caller's look pointer and its mask bit are dropped first; ApplyLook sets both again once
    // the bar has its own or a shared record.
    group->info.pLook = nullptr;
    group->info.nMask &= ~SHBIF_DESCRIPTOR;
    if (pInfo->nMask & SHBIF_TEXT)
        group->text = pInfo->pszText != nullptr ? pInfo->pszText : "";
    const int nOrder = (pInfo->nMask & SHBIF_ORDER) ? pInfo->nOrder : SHBI_LAST;
    PlaceNewGroupOrder(*group, nOrder);
    if ((pInfo->nMask & SHBIF_DESCRIPTOR) && pInfo->pLook != nullptr)
        ApplyLook(*group, pInfo->pLook);
    // The move below empties the local pointer, so the record is reached through this reference
    // from here on.
    Group& stored = *group;
    m_groups[hGroup] = std::move(group);
    if (!AttachChild(hGroup, stored)) {
        // Without its list the group cannot be shown: undo the insertion.
        const int nOrderGone = stored.info.nOrder;
        ReleaseLook(stored);
        m_groups.erase(hGroup);
        for (auto& entry : m_groups) {
            if (entry.second->info.nOrder > nOrderGone)
                entry.second->info.nOrder--;
        }
        return 0;
    }
    if (nOrder == SHBI_SORT)
        SortGroups(&COXShortcutBar::CompareCaptions, reinterpret_cast<LPARAM>(this), 1);
    CalculateBoundRects();
    return hGroup;
}

BOOL COXShortcutBar::AttachChild(HSHBGROUP hGroup, Group& group)
{
    // A group with this bit never gets a list from the bar, even when the window handle is null.
    if (group.info.nMask & SHBIF_CHILDWND) {
        if (group.info.hwndChild != nullptr)
            ::SendMessageA(group.info.hwndChild, SHBM_SETSHBGROUP, 0, static_cast<LPARAM>(hGroup));
        return TRUE;
    }
    COXSHBListCtrl* pList = CreateGroupList();
    if (pList == nullptr)
        return FALSE;
    // CreateGroupListWindow finds the list by its handle, so it has to be registered before the
    // window is created.
    m_lists[hGroup] = pList;
    if (CreateGroupListWindow(hGroup))
        return TRUE;
    DestroyGroupList(hGroup);
    return FALSE;
}

COXSHBListCtrl* COXShortcutBar::CreateGroupList()
{
    // An override must allocate with new, because the bar deletes the list.
    return new COXSHBListCtrl;
}

BOOL COXShortcutBar::CreateGroupListWindow(HSHBGROUP hGroup)
{
    auto it = m_lists.find(hGroup);
    if (it == m_lists.end())
        return FALSE;
    COXSHBListCtrl* pList = it->second;
    if (::IsWindow(pList->GetSafeHwnd()))
        pList->DestroyWindow();
    // The list starts with an empty rectangle, and the group handle doubles as its control id.
    if (!pList->Create(kGroupListStyle, CRect(0, 0, 0, 0), this, static_cast<UINT>(hGroup)))
        return FALSE;
    pList->SendMessage(SHBM_SETSHBGROUP, 0, static_cast<LPARAM>(hGroup));
    return TRUE;
}

void COXShortcutBar::DestroyGroupList(HSHBGROUP hGroup)
{
    auto it = m_lists.find(hGroup);
    if (it == m_lists.end())
        return;
    COXSHBListCtrl* pList = it->second;
    // Unregistered first, so that code running while the window is destroyed no longer finds the
    // list.
    m_lists.erase(it);
    if (::IsWindow(pList->GetSafeHwnd()))
        pList->DestroyWindow();
    delete pList;
}

void COXShortcutBar::ForgetGroupState(HSHBGROUP hGroup)
{
    // A deleted group must not stay behind in any state that a later timer
    // tick or mouse message would act on.
    for (HSHBGROUP* pState : {&m_hPressedGroup, &m_hHoverCandidate, &m_hHotGroup, &m_hContextGroup,
                              &m_hDragCandidate, &m_hDropTargetGroup}) {
        if (*pState == hGroup)
            *pState = 0;
    }
    if (m_hHoverCandidate == 0 && ::IsWindow(m_hWnd))
        KillTimer(kHoverTimer);
    if (hGroup == m_hDraggedGroup)
        EndHeaderDrag(FALSE);
}

BOOL COXShortcutBar::DeleteGroup(HSHBGROUP hGroup)
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == nullptr || SendSHBNotification(SHBN_DELETEGROUP, hGroup) != 0)
        return FALSE;
    const int nOrder = pGroup->info.nOrder;
    for (auto& entry : m_groups) {
        if (entry.second->info.nOrder > nOrder)
            entry.second->info.nOrder--;
    }
    if (CWnd* pChild = GetGroupChildWnd(hGroup)) {
        // A window supplied by the caller is only hidden and notified; the bar destroys none but
        // its own lists.
        pChild->ShowWindow(SW_HIDE);
        pChild->SendMessage(SHBM_DELETESHBGROUP);
    }
    // The look must go while the group is still in m_groups, since IsLookShared counts the users
    // there. After the erase pGroup is dangling.
    ReleaseLook(*pGroup);
    m_groups.erase(hGroup);
    m_headerRects.erase(hGroup);
    ForgetGroupState(hGroup);
    const BOOL bWasExpanded = (hGroup == m_hExpandedGroup);
    if (bWasExpanded) {
        m_hExpandedGroup = 0;
        if (!m_groups.empty()) {
            // The gap is closed already, so the old order now names the group that followed.
            // Deleting order 1 of 0, 1, 2 expands the former 2; deleting the last one finds
            // nothing and falls back to order 0.
            HSHBGROUP hNext = FindGroupByOrder(nOrder);
            ExpandGroup(hNext != 0 ? hNext : FindGroupByOrder(0));
        }
    }
    // Also when the owner vetoed expanding the next group: the headers must
    // not keep the deleted group's layout.
    if (!bWasExpanded || m_hExpandedGroup == 0) {
        CalculateBoundRects();
        PlaceExpandedChild();
        if (::IsWindow(m_hWnd))
            Invalidate();
    }
    DestroyGroupList(hGroup);
    return TRUE;
}

BOOL COXShortcutBar::DeleteAllGroups()
{
    BOOL bAll = TRUE;
    // DeleteGroup erases from m_groups, so the loop runs over a copy of the handles.
    std::vector<HSHBGROUP> handles;
    for (auto& entry : m_groups)
        handles.push_back(entry.first);
    for (HSHBGROUP hGroup : handles) {
        if (!DeleteGroup(hGroup))
            bAll = FALSE;
    }
    return bAll;
}

// Exchanges two orders and leaves the other groups alone: moving order 0 to 2 gives the former
// holder of 2 order 0. The group must exist, as its record is not tested for null.
void COXShortcutBar::SetOrderSwapping(HSHBGROUP hGroup, int nOrder)
{
    Group* pGroup = FindGroupRecord(hGroup);
    HSHBGROUP hHolder = FindGroupByOrder(nOrder);
    if (Group* pHolder = FindGroupRecord(hHolder))
        pHolder->info.nOrder = pGroup->info.nOrder;
    pGroup->info.nOrder = nOrder;
}

BOOL COXShortcutBar::IsLookShared(const SHBGroupLook* pLook) const
{
    int nUsers = 0;
    for (auto& entry : m_groups) {
        if (entry.second->info.pLook == pLook)
            nUsers++;
    }
    // The asking group normally counts as one user itself, so only a second one makes the look
    // shared.
    return nUsers > 1;
}

void COXShortcutBar::ReleaseLook(Group& group)
{
    SHBGroupLook* pLook = group.info.pLook;
    if (pLook == nullptr)
        return;
    if (!IsLookShared(pLook)) {
        m_looks.erase(pLook);
        delete pLook;
    }
    group.info.pLook = nullptr;
    group.info.nMask &= ~SHBIF_DESCRIPTOR;
}

// Keeps each look in m_looks until its last user lets go of it.
void COXShortcutBar::ApplyLook(Group& group, const SHBGroupLook* pLook)
{
    if (pLook == nullptr) {
        ReleaseLook(group);
        return;
    }
    // A look record of this bar is shared as it is; any other is copied.
    if (m_looks.count(const_cast<SHBGroupLook*>(pLook)) != 0) {
        if (group.info.pLook != pLook) {
            ReleaseLook(group);
            group.info.pLook = const_cast<SHBGroupLook*>(pLook);
        }
    } else {
        // A shared record must not be overwritten, or the other groups would change too. If A and
        // B share one, a foreign look for A goes into a new record and B keeps the old; a look
        // used by A alone is overwritten in place.
        if (group.info.pLook == nullptr || IsLookShared(group.info.pLook)) {
            group.info.pLook = new SHBGroupLook;
            m_looks.insert(group.info.pLook);
        }
        *group.info.pLook = *pLook;
    }
    group.info.nMask |= SHBIF_DESCRIPTOR;
}
