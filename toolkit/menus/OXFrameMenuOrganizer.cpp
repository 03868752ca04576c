/*
 * Turns a frame's menu popups into owner-drawn ones with images and, in short-menu mode, replaces
 * the hidden items by an expansion entry at the end. Messages arrive through SubclassProc; an
 * opening popup is wrapped, prepared and recorded in m_arrOpenPopups, which guides the hooks and
 * the closing and reopening after an expansion. Preparation changes the real menu, so the wrapper
 * of a live menu is dropped through RestorePopup, which puts texts and removed items back. Hidden
 * submenus are stored in the profile as paths of positions.
 */
#include "toolkit/menus/OXFrameMenuOrganizer.h"

#include "toolkit/menus/OXItemInfo.h"

#include <algorithm>
#include <string>

namespace {

// Private messages of the frame: the bar wrote a menu layout, read one, and
// the organizer changed the bar's menu (items shown again).
constexpr UINT kLayoutSavedMessage = 0x8073;
// Like the saved message, this one carries the menu in wParam and the section name in lParam;
// OnLayoutMessage handles both.
constexpr UINT kLayoutLoadedMessage = 0x8074;
constexpr UINT kMenuChangedMessage = 0x8075;
// Key messages that close a popup and open the highlighted submenu.
constexpr LPARAM kEscapeKeyFlags = 0x10001;
// In the WM_KEYDOWN layout this is repeat count 1 with scan code 0x1C in bits 16 to 23.
constexpr LPARAM kEnterKeyFlags = 0x1C0001;
// Key flags a fresh Enter press has none of: Alt, previous state, release.
constexpr LPARAM kNotFreshKeyFlags = 0xE0000000;
// The hidden submenus' registry values, and the section's suffix and default.
constexpr char kRecentlyUsedValue[] = "RUContents";
constexpr char kRecentlyUsedSizeValue[] = "RUItemsDataSize";
constexpr char kRecentlyUsedSection[] = "RecentlyUsedSubmenuItems";
constexpr char kRecentlyUsedSuffix[] = "_RecentlyUsedSubmenuItems";
// The word that closes a path of positions to a hidden submenu.
constexpr DWORD kPathEnd = 0xFFFFFFFF;
// The window class of popup menus.
constexpr char kPopupMenuClass[] = "#32768";
// The mask colour of the drawn check images.
constexpr COLORREF kCheckMaskColour = RGB(255, 255, 255);
// The image record shared by every item that opens a submenu.
constexpr UINT kSubmenuImageId = static_cast<UINT>(-1);

// Maps an attached frame's handle to its organizer, because the static SubclassProc is given
// nothing but the handle. AttachFrameWnd adds the entry and DetachFrameWnd removes it.
std::map<HWND, COXFrameMenuOrganizer*>& Organizers()
{
    static std::map<HWND, COXFrameMenuOrganizer*> s_organizers;
    return s_organizers;
}

// The key under which an item without toolbar image finds its image list.
CString ItemKey(UINT nID)
{
    // The characters around the number keep these keys apart from the plain numbers
    // AutoSetMenuImages uses: item 5 has 0x7F, 5, 0x80, while the fifth toolbar list has just 5.
    std::string key = "\x7F" + std::to_string(nID) + "\x80";
    return CString(key.c_str());
}

// The item's type, state, id, submenu, data and text (at most the longest
// text the organizer keeps).
MENUITEMINFOA ReadItem(HMENU hMenu, int nPosition, CString& strText)
{
    char szText[COXFrameMenuOrganizer::kMaxItemText + 1] = {};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    info.dwTypeData = szText;
    info.cch = COXFrameMenuOrganizer::kMaxItemText;
    // A failed read, such as a position past the end, becomes an all-zero record: id 0, no
    // submenu, no data. Callers get no other sign of the failure.
    if (!::GetMenuItemInfoA(hMenu, static_cast<UINT>(nPosition), TRUE, &info))
        info = MENUITEMINFOA{};
    // For these types dwTypeData is no text, so strText comes back empty. That includes items
    // already prepared here, whose text lives in their COXItemInfo.
    const BOOL bText = (info.fType & (MFT_OWNERDRAW | MFT_SEPARATOR | MFT_BITMAP)) == 0;
    strText = bText ? CString(szText) : CString();
    // The record is returned by value while szText ends with this call, so the pointer must not go
    // along. Whoever inserts the item again has to point dwTypeData at strText first.
    info.dwTypeData = nullptr;
    info.cch = 0;
    return info;
}

// A copy of a menu and of its submenus, all the way down.
HMENU CopyMenuDeep(HMENU hMenu)
{
    // The caller owns the copy. Copied submenus belong to the menu they are inserted into and are
    // destroyed with it.
    HMENU hCopy = ::CreatePopupMenu();
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        MENUITEMINFOA info = ReadItem(hMenu, i, strText);
        // Replaced before the insert to keep the two trees separate. If both held the same handle,
        // destroying one menu would take the submenu away from the other.
        if (info.hSubMenu != nullptr)
            info.hSubMenu = CopyMenuDeep(info.hSubMenu);
        if ((info.fType & (MFT_OWNERDRAW | MFT_SEPARATOR | MFT_BITMAP)) == 0)
            info.dwTypeData = const_cast<char*>(static_cast<const char*>(strText));
        ::InsertMenuItemA(hCopy, static_cast<UINT>(i), TRUE, &info);
    }
    return hCopy;
}

// Draws a frame control of the menu into a new bitmap of the given size.
void AddDrawnImage(CImageList& list, int cx, int cy, UINT nState)
{
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give
    // one without colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    // The old bitmap has to be selected back before ImageList_AddMasked, which needs a bitmap that
    // is in no DC. White is both the background and the mask colour, so only the drawn mark shows.
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    RECT rect = {0, 0, cx, cy};
    ::FillRect(hMemory, &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawFrameControl(hMemory, &rect, DFC_MENU, nState);
    ::SelectObject(hMemory, hOld);
    ::ImageList_AddMasked(list.GetSafeHandle(), hBitmap, kCheckMaskColour);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    ::ReleaseDC(nullptr, hScreen);
}

void AddBitmapImage(CImageList& list, UINT nBitmapID)
{
    // The image list copies the pixels, so the loaded bitmap is deleted here and not kept with the
    // list.
    HBITMAP hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID));
    if (hBitmap == nullptr)
        return;
    ::ImageList_AddMasked(list.GetSafeHandle(), hBitmap, kCheckMaskColour);
    ::DeleteObject(hBitmap);
}

// The character upper-cased as the user's locale does it.
UINT UpperChar(UINT nChar)
{
    char szChar[2] = {static_cast<char>(nChar & 0xFF), 0};
    ::CharUpperA(szChar);
    // The cast goes through unsigned char so that characters above 0x7F do not turn negative: 0xC9
    // stays 0xC9 and does not become 0xFFFFFFC9, which would match no mnemonic.
    return static_cast<unsigned char>(szChar[0]);
}

// The re-opening after the expansion entry runs once the keys posted into the
// popup's loop were handled, so that no wrapper goes while its popup tracks.
UINT ExpandFollowUpMessage()
{
    // Registered once and then reused, so OnExpand posts the same number that OnFrameMessage
    // compares with.
    static const UINT s_nMessage = ::RegisterWindowMessageA("OXFrameMenuOrganizerExpand");
    return s_nMessage;
}

// The popup menu window nearest the top among this thread's windows, or null.
HWND TopmostPopupWindow()
{
    const DWORD dwThread = ::GetCurrentThreadId();
    // Goes from the top of the Z order down, so among nested popups the innermost is met first.
    // The thread test keeps the menus of other programs out.
    for (HWND hWnd = ::GetTopWindow(nullptr); hWnd != nullptr;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hWnd) || ::GetWindowThreadProcessId(hWnd, nullptr) != dwThread)
            continue;
        // Windows laid over the menu bar's button may lie above the popups.
        char szClass[16] = {};
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        if (lstrcmpA(szClass, kPopupMenuClass) == 0)
            return hWnd;
    }
    return nullptr;
}

// The positions that lead from the menu to the submenu, depth first.
BOOL FindSubmenuPath(HMENU hMenu, HMENU hSubmenu, std::vector<DWORD>& path, int nDepth)
{
    constexpr int kMaxDepth = 32;
    const int nCount = ::GetMenuItemCount(hMenu);
    // The menu first asked for has depth 0, so 32 levels of menus are searched. A submenu below
    // them counts as not found.
    for (int i = 0; i < nCount && nDepth < kMaxDepth; ++i) {
        HMENU hChild = ::GetSubMenu(hMenu, i);
        if (hChild == nullptr)
            continue;
        // The position is added before the child is searched and taken off again if that fails, so
        // the path is unchanged on failure. A submenu at position 2 of the popup at position 0
        // gives 0, 2.
        path.push_back(static_cast<DWORD>(i));
        if (hChild == hSubmenu || FindSubmenuPath(hChild, hSubmenu, path, nDepth + 1))
            return TRUE;
        path.pop_back();
    }
    return FALSE;
}

// A popup's loop looks at input (HC_NOREMOVE) and acts on it before it
// removes it (HC_ACTION): the hooks act at either sight, and what they act on
// they swallow, which takes it out of the queue.
BOOL IsFirstSight(int nCode)
{
    return nCode == HC_ACTION || nCode == HC_NOREMOVE;
}

// The section of the hidden submenus' values.
CString RecentlyUsedSection(LPCTSTR lpszSection)
{
    return lpszSection != nullptr && *lpszSection != '\0' ? CString(lpszSection)
                                                          : CString(kRecentlyUsedSection);
}

} // namespace

// One pair of hooks serves the organizers in turn. s_pHookOrganizer names the one whose popups are
// watched; while it is null the hook procedures only pass messages on.
HHOOK COXFrameMenuOrganizer::s_hMouseHook = nullptr;
HHOOK COXFrameMenuOrganizer::s_hKeyboardHook = nullptr;
COXFrameMenuOrganizer* COXFrameMenuOrganizer::s_pHookOrganizer = nullptr;

COXFrameMenuOrganizer::COXFrameMenuOrganizer()
{
    // Fills the check image list right away, since ImageFor falls back to it for items without a
    // toolbar image.
    SetCheckImages();
}

COXFrameMenuOrganizer::~COXFrameMenuOrganizer()
{
    // The hooks are static and would otherwise go on calling into a destroyed object.
    if (s_pHookOrganizer == this)
        RemoveHooks();
    ClearState(TRUE);
    DetachFrameWnd();
    // What is left here are copies of hidden submenus that no menu took back. RestorePopup removes
    // a copy from the array when it inserts it, since its menu destroys it from then on; the
    // restoring must therefore come first.
    for (HMENU hMenu : m_arrCreatedPopups) {
        if (::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
    }
}

// ---- The frame -----------------------------------------------------------------------

COXFrameMenuOrganizer* COXFrameMenuOrganizer::FindOrganizer(HWND hWndFrame)
{
    const auto it = Organizers().find(hWndFrame);
    return it != Organizers().end() ? it->second : nullptr;
}

BOOL COXFrameMenuOrganizer::AttachFrameWnd(CWnd* pFrameWnd)
{
    // One organizer serves one frame at a time, as there is room for a single old window
    // procedure. A second attach is refused until DetachFrameWnd has run.
    if (m_pFrameWnd != nullptr || pFrameWnd == nullptr || pFrameWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_pFrameWnd = pFrameWnd;
    m_hWndFrame = pFrameWnd->GetSafeHwnd();
    // The entry must exist before the window procedure is exchanged. SubclassProc looks the
    // organizer up by handle and sends messages without an entry to DefWindowProc, past the
    // frame's own procedure.
    Organizers()[m_hWndFrame] = this;
    Register(m_hWndFrame, this);
    m_pfnOldFrameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(m_hWndFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    return TRUE;
}

CWnd* COXFrameMenuOrganizer::DetachFrameWnd()
{
    CWnd* pFrameWnd = m_pFrameWnd;
    if (m_hWndFrame != nullptr) {
        // Put back only while nobody subclassed the frame after us.
        if (::IsWindow(m_hWndFrame) && ::GetWindowLongPtrA(m_hWndFrame, GWLP_WNDPROC) ==
                                           reinterpret_cast<LONG_PTR>(SubclassProc))
            ::SetWindowLongPtrA(m_hWndFrame, GWLP_WNDPROC,
                                reinterpret_cast<LONG_PTR>(m_pfnOldFrameProc));
        Organizers().erase(m_hWndFrame);
        Register(m_hWndFrame, nullptr);
    }
    m_pFrameWnd = nullptr;
    m_hWndFrame = nullptr;
    // Runs without a frame too, because WrapPopup can wrap menus while none is attached.
    ClearState(TRUE);
    return pFrameWnd;
}

LRESULT CALLBACK COXFrameMenuOrganizer::SubclassProc(HWND hWnd, UINT message, WPARAM wParam,
                                                     LPARAM lParam)
{
    COXFrameMenuOrganizer* pOrganizer = FindOrganizer(hWnd);
    if (pOrganizer == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    try {
        return pOrganizer->FrameWindowProc(message, wParam, lParam);
    } catch (...) {
        // No exception leaves a window procedure; the frame's own answer stands.
        return ::CallWindowProcA(pOrganizer->m_pfnOldFrameProc, hWnd, message, wParam, lParam);
    }
}

LRESULT COXFrameMenuOrganizer::FrameWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Kept in locals because DetachFrameWnd clears m_hWndFrame, and the frame's own handler may
    // detach the organizer during the call.
    HWND hWnd = m_hWndFrame;
    WNDPROC pfnOld = m_pfnOldFrameProc;
    // Handled before the frame sees it: an item whose data belongs to one of the wrappers is
    // measured here, and other items go on to the frame's procedure.
    if (message == WM_MEASUREITEM) {
        auto* pMeasure = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (pMeasure != nullptr && pMeasure->CtlType == ODT_MENU &&
            OnMeasureItem(static_cast<int>(wParam), pMeasure))
            return TRUE;
        return ::CallWindowProcA(pfnOld, hWnd, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        DetachFrameWnd();
        return ::CallWindowProcA(pfnOld, hWnd, message, wParam, lParam);
    }
    // The frame goes first, so its own work on an opening popup is done before the items are read
    // and prepared.
    LRESULT lResult = ::CallWindowProcA(pfnOld, hWnd, message, wParam, lParam);
    // The frame's handler may have destroyed the window or detached the organizer. The test uses
    // only the local handle and the map and touches no member, so it also holds when this object
    // is gone.
    if (!::IsWindow(hWnd) || FindOrganizer(hWnd) != this)
        return lResult;
    // The frame's handler has run, but its answer is replaced: owner-drawn items hold no text in
    // which Windows could look for a mnemonic.
    if (message == WM_MENUCHAR)
        return OnMenuChar(UpperChar(LOWORD(wParam)), HIWORD(wParam),
                          CMenu::FromHandle(reinterpret_cast<HMENU>(lParam)));
    OnFrameMessage(message, wParam, lParam);
    return lResult;
}

void COXFrameMenuOrganizer::OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITMENUPOPUP:
        // Popups closed since the last opening must leave the count first, or the new one would be
        // recorded at too great a depth.
        RefreshOpenDepth();
        // A system menu is not wrapped, but it is recorded like any popup: the
        // depth must never count a popup that has no record.
        if (HIWORD(lParam) == 0)
            OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam),
                            FALSE);
        OnInitPopupOpened(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_MENUSELECT:
        OnPopupSelected(reinterpret_cast<HMENU>(lParam));
        break;
    case WM_ENTERMENULOOP:
        // wParam is non-zero for a loop started by TrackPopupMenu, so the flag stands for the menu
        // bar's loop.
        if (wParam == 0)
            m_bInMenuLoop = TRUE;
        break;
    case WM_EXITMENULOOP:
        if (wParam == 0) {
            // Expanded popups contain their hidden items again. Dropping their wrappers makes the
            // next opening create new ones, and hiding happens only for new wrappers.
            if (m_bExpanding && m_bShortMenus) {
                while (!m_listBitmapMenus.empty())
                    RestorePopup(m_listBitmapMenus.back().get(), TRUE);
            }
            m_bExpanding = FALSE;
            m_bInMenuLoop = FALSE;
            // The records stay until the next popup opens: a command chosen
            // from them arrives after the loop has ended.
            m_nOpenDepth = 0;
            DropDeadWrappers();
        }
        // Done for either kind of loop, so that the hooks do not outlive the popups they watch.
        if (s_pHookOrganizer == this)
            RemoveHooks();
        break;
    case WM_COMMAND:
        // A zero high word and a zero lParam mark a menu choice; an accelerator has 1 in the high
        // word and a control its handle in lParam. The hooks post the expansion command in this
        // same form.
        if (HIWORD(wParam) == 0 && lParam == 0) {
            if (LOWORD(wParam) == COXBitmapMenu::kExpansionId)
                OnExpand();
            else
                ShowUsedCommand(LOWORD(wParam));
        }
        break;
    case kLayoutSavedMessage:
    case kLayoutLoadedMessage:
        OnLayoutMessage(message, wParam, lParam);
        break;
    default:
        // Registering a message yields 0 on failure, and 0 is WM_NULL, which must not start a
        // reopening.
        if (message == ExpandFollowUpMessage() && message != 0)
            ReopenExpanded(reinterpret_cast<HMENU>(wParam), static_cast<int>(lParam));
        break;
    }
}

// ---- Open popups and the expansion entry -------------------------------------------

void COXFrameMenuOrganizer::RefreshOpenDepth()
{
    // Counts the unbroken run, from the outermost popup inwards, of records whose windows are
    // still visible. With three records and the second window hidden the depth becomes 1, whatever
    // the third shows. A record without a window ends the run too, and the depth never grows here.
    int nDepth = 0;
    while (nDepth < m_nOpenDepth && nDepth < static_cast<int>(m_arrOpenPopups.size())) {
        HWND hWnd = m_arrOpenPopups[static_cast<size_t>(nDepth)].hWnd;
        if (hWnd == nullptr || !::IsWindow(hWnd) || !::IsWindowVisible(hWnd))
            break;
        ++nDepth;
    }
    m_nOpenDepth = nDepth;
}

void COXFrameMenuOrganizer::OnInitPopupOpened(HMENU hMenu)
{
    // A popup opened in place of closed ones takes over the first closed one's window.
    HWND hReused = nullptr;
    // Records past the depth belong to closed popups. With depth 1 and two records, the second is
    // cut off, its window handle is kept, and the new popup takes index 1. OnPopupSelected
    // corrects the handle once the popup shows a selection.
    if (m_nOpenDepth < static_cast<int>(m_arrOpenPopups.size())) {
        hReused = m_arrOpenPopups[static_cast<size_t>(m_nOpenDepth)].hWnd;
        m_arrOpenPopups.resize(static_cast<size_t>(m_nOpenDepth));
    }
    ++m_nOpenDepth;
    m_arrOpenPopups.push_back(OpenPopup{hMenu, hReused, CPoint(0, 0)});
}

void COXFrameMenuOrganizer::OnPopupSelected(HMENU hMenu)
{
    // Only the record opened last is given a window, and only for a selection in its own menu,
    // because TopmostPopupWindow finds the innermost popup and not its parent.
    if (hMenu == nullptr || m_arrOpenPopups.empty() || m_arrOpenPopups.back().hMenu != hMenu)
        return;
    if (HWND hWnd = TopmostPopupWindow()) {
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        m_arrOpenPopups.back().hWnd = hWnd;
        m_arrOpenPopups.back().point = rect.TopLeft();
        // A popup that shows a selection is open, with all popups above it.
        m_nOpenDepth = static_cast<int>(m_arrOpenPopups.size());
    }
    // Without short menus no expansion entry is added, so there is nothing to watch. InstallHooks
    // sets only what is missing and can run at each selection.
    if (m_bShortMenus)
        InstallHooks();
}

int COXFrameMenuOrganizer::FindOpenPopup(HWND hWnd) const
{
    // The search stops at the depth, because the records kept beyond it for ShowUsedCommand are of
    // closed popups.
    for (int i = 0; i < m_nOpenDepth && i < static_cast<int>(m_arrOpenPopups.size()); ++i) {
        if (m_arrOpenPopups[static_cast<size_t>(i)].hWnd == hWnd)
            return i;
    }
    return -1;
}

void COXFrameMenuOrganizer::DeliverKey(HWND hWnd, WPARAM nKey, LPARAM lFlags, BOOL bSend) const
{
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return;
    // Sending delivers the key before this returns; posting queues it for the popup's own loop.
    // The calls below post, so that the loop can first finish the message it is in.
    if (bSend)
        ::SendMessageA(hWnd, WM_KEYDOWN, nKey, lFlags);
    else
        ::PostMessageA(hWnd, WM_KEYDOWN, nKey, lFlags);
}

void COXFrameMenuOrganizer::CloseDeeperPopups(int nLevel)
{
    // Goes from the innermost popup outwards, in the order Escape closes them. With depth 3 and
    // level 0, popups 2 and 1 get an Escape and the depth becomes 1.
    for (int i = m_nOpenDepth - 1; i > nLevel; --i)
        DeliverKey(m_arrOpenPopups[static_cast<size_t>(i)].hWnd, VK_ESCAPE, kEscapeKeyFlags, FALSE);
    // Lowered at once, before the posted keys are handled, so that the next mouse message does not
    // post the same Escapes again.
    m_nOpenDepth = std::min(m_nOpenDepth, nLevel + 1);
}

void COXFrameMenuOrganizer::OnExpand()
{
    // Stays set until the menu bar's loop ends, which keeps PreparePopup from hiding items in the
    // popups opened until then.
    m_bExpanding = TRUE;
    RefreshOpenDepth();
    if (m_nOpenDepth == 0) {
        // The popup has closed already (its command came back from the
        // tracking): the next opening makes new wrappers with all items.
        while (!m_listBitmapMenus.empty())
            RestorePopup(m_listBitmapMenus.back().get(), TRUE);
        return;
    }
    // The expansion entry is taken to be in the innermost open popup. Its menu and level travel in
    // the follow-up message, since the records change before that is handled.
    const int nLevel = m_nOpenDepth - 1;
    const OpenPopup& popup = m_arrOpenPopups[static_cast<size_t>(nLevel)];
    // The popup's loop reads its keys from the queue; the rest follows them.
    DeliverKey(popup.hWnd, VK_ESCAPE, kEscapeKeyFlags, FALSE);
    ::PostMessageA(m_hWndFrame, ExpandFollowUpMessage(), reinterpret_cast<WPARAM>(popup.hMenu),
                   nLevel);
}

void COXFrameMenuOrganizer::ReopenExpanded(HMENU hMenu, int nLevel)
{
    // The Escape was queued ahead of this message, so a popup that has closed by now drops out of
    // the depth.
    RefreshOpenDepth();
    // Runs backwards because RestorePopup erases the wrapper from the list. Wrappers of popups
    // still on screen are kept, as their items are in use; the expanded menu is restored in either
    // case.
    for (size_t i = m_listBitmapMenus.size(); i-- > 0;) {
        COXBitmapMenu* pMenu = m_listBitmapMenus[i].get();
        BOOL bOpen = FALSE;
        for (int j = 0; j < m_nOpenDepth; ++j)
            bOpen |= m_arrOpenPopups[static_cast<size_t>(j)].hMenu == pMenu->m_hMenu;
        if (!bOpen || pMenu->m_hMenu == hMenu)
            RestorePopup(pMenu, TRUE);
    }
    const BOOL bWindowsMenu = ::GetMenu(m_hWndFrame) != nullptr;
    // Enter goes to the parent popup, whose highlighted item opens the submenu again, now with a
    // new wrapper and nothing hidden. For level 2 the parent is the record at index 1.
    if (nLevel > 0 && nLevel <= static_cast<int>(m_arrOpenPopups.size()))
        DeliverKey(m_arrOpenPopups[static_cast<size_t>(nLevel - 1)].hWnd, VK_RETURN, kEnterKeyFlags,
                   FALSE);
    else if (nLevel == 0 && bWindowsMenu)
        DeliverKey(m_hWndFrame, VK_RETURN, kEnterKeyFlags, FALSE);
    // The bar's outermost popup is opened again by the bar's frame.
}

void COXFrameMenuOrganizer::ShowUsedCommand(UINT nCommandID)
{
    if (!m_bShortMenus || m_arrOpenPopups.empty())
        return;
    // A command that was used stops being hidden, and so do the submenus that led to it. Index 0
    // is the outermost popup, so the loop starts at 1: for a command in Recent under File, the
    // records are File and Recent, and Recent is the submenu to show.
    BOOL bChanged = RemoveCommand(nCommandID);
    // The compound assignment makes the call each time, so an earlier change does not keep a later
    // submenu from being shown.
    for (size_t i = 1; i < m_arrOpenPopups.size(); ++i)
        bChanged |= RemoveSubmenu(m_arrOpenPopups[i].hMenu);
    if (bChanged && m_hWndFrame != nullptr)
        ::SendMessageA(m_hWndFrame, kMenuChangedMessage, 0, 0);
}

void COXFrameMenuOrganizer::DropDeadWrappers()
{
    // A wrapped system menu of a closed child is gone with the child.
    for (size_t i = m_listBitmapMenus.size(); i-- > 0;) {
        COXBitmapMenu* pMenu = m_listBitmapMenus[i].get();
        if (pMenu->m_hMenu != nullptr && !::IsMenu(pMenu->m_hMenu)) {
            // Detached first, or the wrapper's destructor would call DestroyMenu on a handle that
            // is no menu any more. RestorePopup's work is not needed, as there is no menu left to
            // put items back into.
            pMenu->Detach();
            m_mapRemovedItems.erase(pMenu);
            m_listBitmapMenus.erase(m_listBitmapMenus.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// ---- Images --------------------------------------------------------------------------

BOOL COXFrameMenuOrganizer::SetCheckImages(int cx, int cy, UINT nCheckBitmapID,
                                           UINT nBulletBitmapID)
{
    if (cx <= 0)
        cx = ::GetSystemMetrics(SM_CXMENUCHECK);
    if (cy <= 0)
        cy = ::GetSystemMetrics(SM_CYMENUCHECK);
    // The former list must go before Create can make a new one. The CImageList object itself
    // stays, so image records that point to it keep a valid pointer.
    m_imageListCheck.DeleteImageList();
    m_imageListCheck.Create(cx, cy, ILC_COLOR24 | ILC_MASK, 2, 0);
    // The check goes in before the bullet, and this order decides their image indexes.
    if (nCheckBitmapID != 0)
        AddBitmapImage(m_imageListCheck, nCheckBitmapID);
    else
        AddDrawnImage(m_imageListCheck, cx, cy, DFCS_MENUCHECK);
    if (nBulletBitmapID != 0)
        AddBitmapImage(m_imageListCheck, nBulletBitmapID);
    else
        AddDrawnImage(m_imageListCheck, cx, cy, DFCS_MENUBULLET);
    return TRUE;
}

BOOL COXFrameMenuOrganizer::AutoSetMenuImages()
{
    // Items of wrapped popups refer to image records that are about to be replaced, so the popups
    // become plain menus first.
    ClearState(TRUE);
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pFrameWnd);
    if (pFrame == nullptr)
        return TRUE;
    int nList = 0;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar =
            dynamic_cast<CToolBar*>(static_cast<CObject*>(pFrame->m_listControlBars.GetNext(pos)));
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            continue;
        auto hNormal = reinterpret_cast<HIMAGELIST>(pBar->SendMessage(TB_GETIMAGELIST));
        if (hNormal == nullptr)
            continue;
        auto pList = std::make_unique<CImageList>();
        // A duplicate, because hot images are appended below and the toolbar's own list must stay
        // as it is.
        pList->Attach(::ImageList_Duplicate(hNormal));
        // Taken before the hot images are added, which follow the normal ones in the same list.
        // With 10 normal images, the hot version of image 3 is at index 13.
        const int nNormal = pList->GetImageCount();
        auto hHot = reinterpret_cast<HIMAGELIST>(pBar->SendMessage(TB_GETHOTIMAGELIST));
        if (hHot != nullptr) {
            for (int i = 0; i < ::ImageList_GetImageCount(hHot); ++i) {
                // Each call makes a new icon. Add copies it into the list, so it is destroyed
                // right after.
                HICON hIcon = ::ImageList_GetIcon(hHot, i, ILD_NORMAL);
                pList->Add(hIcon);
                ::DestroyIcon(hIcon);
            }
        }
        CImageList* pImages = pList.get();
        // This array owns the list while m_mapImageLists holds a bare pointer to it, so the two
        // have to be cleared together, as ClearState does.
        m_arrOwnedImageLists.push_back(std::move(pList));
        m_mapImageLists[CString(std::to_string(++nList).c_str())] = pImages;
        for (int i = 0; i < pBar->GetCount(); ++i) {
            UINT nID = 0;
            UINT nStyle = 0;
            int iImage = 0;
            pBar->GetButtonInfo(i, nID, nStyle, iImage);
            if ((nStyle & TBBS_SEPARATOR) != 0)
                continue;
            const int nHot = hHot != nullptr ? nNormal + iImage : COXImageInfo::kNoHotImage;
            // A command that is on several toolbars ends up with the image of the last one
            // visited, because the assignment replaces the earlier record.
            m_mapCommandImages[nID] = std::make_unique<COXImageInfo>(pImages, iImage, FALSE, nHot);
        }
    }
    return TRUE;
}

COXImageInfo* COXFrameMenuOrganizer::GetCommandImage(UINT nCommandID) const
{
    const auto it = m_mapCommandImages.find(nCommandID);
    return it != m_mapCommandImages.end() ? it->second.get() : nullptr;
}

COXImageInfo* COXFrameMenuOrganizer::ImageFor(UINT nImageID)
{
    if (COXImageInfo* pImage = GetCommandImage(nImageID))
        return pImage;
    const CString strKey = ItemKey(nImageID);
    // An image list already stored under the item's key is used as it is; otherwise the shared
    // check list is entered there. The record made below is then found by GetCommandImage at the
    // next request.
    CImageList*& pList = m_mapImageLists[strKey];
    if (pList == nullptr)
        pList = &m_imageListCheck;
    auto& pImage = m_mapCommandImages[nImageID];
    pImage = std::make_unique<COXImageInfo>(pList, kCheckImage, TRUE);
    return pImage.get();
}

// ---- Popups --------------------------------------------------------------------------

std::vector<COXBitmapMenu*> COXFrameMenuOrganizer::GetBitmapMenus() const
{
    std::vector<COXBitmapMenu*> menus;
    for (const auto& pMenu : m_listBitmapMenus)
        menus.push_back(pMenu.get());
    return menus;
}

COXBitmapMenu* COXFrameMenuOrganizer::FindBitmapMenu(HMENU hMenu) const
{
    for (const auto& pMenu : m_listBitmapMenus) {
        if (pMenu->m_hMenu == hMenu)
            return pMenu.get();
    }
    return nullptr;
}

COXBitmapMenu* COXFrameMenuOrganizer::WrapPopup(HMENU hMenu)
{
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return nullptr;
    // A menu that has its wrapper is returned unprepared, so its items are not taken out a second
    // time.
    if (COXBitmapMenu* pMenu = FindBitmapMenu(hMenu))
        return pMenu;
    auto pMenu = std::make_unique<COXBitmapMenu>();
    if (!pMenu->Attach(hMenu))
        return nullptr;
    COXBitmapMenu* pWrapper = pMenu.get();
    m_listBitmapMenus.push_back(std::move(pMenu));
    PreparePopup(pWrapper, TRUE);
    return pWrapper;
}

void COXFrameMenuOrganizer::PrepareMenu(COXBitmapMenu* pMenu, BOOL bNewWrapper)
{
    PreparePopup(pMenu, bNewWrapper);
}

void COXFrameMenuOrganizer::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    if (pPopupMenu == nullptr || pPopupMenu->m_hMenu == nullptr)
        return;
    // The permanent handle map also knows wrappers that are not in m_listBitmapMenus. Such a
    // wrapper is prepared like an existing one, so nothing is hidden in it here.
    auto* pMenu = dynamic_cast<COXBitmapMenu*>(CMenu::FromHandlePermanent(pPopupMenu->m_hMenu));
    BOOL bNew = FALSE;
    if (pMenu == nullptr) {
        auto pWrapper = std::make_unique<COXBitmapMenu>();
        if (!pWrapper->Attach(pPopupMenu->m_hMenu))
            return;
        pMenu = pWrapper.get();
        m_listBitmapMenus.push_back(std::move(pWrapper));
        bNew = TRUE;
    }
    // The command handlers run before the preparation because they may rewrite an item's text.
    // PrepareItem then carries the new text into the item's record, and the column widths are
    // worked out from it.
    pMenu->UpdateCmdUI(m_pFrameWnd, nIndex, bSysMenu);
    PreparePopup(pMenu, bNew);
    if (m_bCustomizing)
        pMenu->SetCustomizable(TRUE, m_hCustomizeNotifyWnd);
    else
        pMenu->SetCustomizeSelection(-1);
    pMenu->SetOrganizerCustomizing(m_bCustomizing);
}

BOOL COXFrameMenuOrganizer::IsHidden(const MENUITEMINFOA& info) const
{
    // A submenu is known by its handle and a command by its id. Whoever replaces a submenu by a
    // copy must therefore exchange the handle in m_mapHiddenSubmenus as well.
    if (info.hSubMenu != nullptr)
        return m_mapHiddenSubmenus.count(info.hSubMenu) != 0;
    return m_mapHiddenCommands.count(info.wID) != 0;
}

void COXFrameMenuOrganizer::PreparePopup(COXBitmapMenu* pMenu, BOOL bNewWrapper)
{
    if (pMenu == nullptr || pMenu->m_hMenu == nullptr)
        return;
    HMENU hMenu = pMenu->m_hMenu;
    std::vector<RemovedItem> removed;
    // Items are taken out only for a new wrapper. An existing one has been through this already,
    // and its list of removed items must stay as it is for RestorePopup.
    const BOOL bHiding = bNewWrapper && m_bShortMenus && !m_bExpanding && !m_bCustomizing;
    // While this is TRUE the next separator is hidden as well. It starts TRUE so that no separator
    // is left at the top, and a shown item resets it. For A, separator, hidden B, separator, C the
    // result is A, separator, C.
    BOOL bSeparatorFlag = TRUE;
    MENUITEMINFOA previous = {};
    pMenu->GetMnemonics().clear();
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        MENUITEMINFOA info = ReadItem(hMenu, i, strText);
        const BOOL bSeparator = (info.fType & MFT_SEPARATOR) != 0;
        const BOOL bHide = bHiding && (bSeparator ? bSeparatorFlag : IsHidden(info));
        if (bHide) {
            // A group that lost the item right after its separator loses that separator.
            if (!bSeparator && i > 0 && (previous.fType & MFT_SEPARATOR) != 0)
                bSeparatorFlag = TRUE;
            RemovedItem item{i, info, strText};
            if (info.hSubMenu != nullptr) {
                // DeleteMenu destroys the submenu of the item it deletes, so the saved record gets
                // a deep copy. The hidden set changes to the new handle, or the submenu would no
                // longer count as hidden once it is back. The array owns the copy until
                // RestorePopup inserts it.
                item.info.hSubMenu = CopyMenuDeep(info.hSubMenu);
                if (m_mapHiddenSubmenus.erase(info.hSubMenu) != 0)
                    m_mapHiddenSubmenus.insert(item.info.hSubMenu);
                m_arrCreatedPopups.push_back(item.info.hSubMenu);
            }
            removed.push_back(item);
        } else {
            bSeparatorFlag = FALSE;
            PrepareItem(pMenu, i, bNewWrapper,
                        info.hSubMenu != nullptr ? kSubmenuImageId : info.wID);
        }
        // Set for hidden items too, since the separator test looks at neighbours in the full menu.
        previous = info;
    }
    if (bNewWrapper)
        RemoveHiddenItems(pMenu, removed);
    // Mnemonics by the positions the items have now.
    const int nShown = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nShown; ++i) {
        COXItemInfo* pItem = pMenu->GetItemInfo(i);
        if (pItem == nullptr)
            continue;
        const CString& strText = pItem->GetText();
        const int nAmp = strText.Find('&');
        // Stores the character after the first ampersand, upper-cased in the same way as the typed
        // one: E&xit at position 4 is stored as X with 4. If two items share a letter, the later
        // one takes it.
        if (nAmp >= 0 && nAmp + 1 < strText.GetLength()) {
            const auto nChar =
                static_cast<TCHAR>(UpperChar(static_cast<unsigned char>(strText[nAmp + 1])));
            pMenu->GetMnemonics()[nChar] = i;
        }
    }
    // Comes last, when the set of items and their texts are settled.
    pMenu->CalcColumnWidths();
}

void COXFrameMenuOrganizer::PrepareItem(COXBitmapMenu* pMenu, int nPosition, BOOL bNewWrapper,
                                        UINT nImageID)
{
    HMENU hMenu = pMenu->m_hMenu;
    CString strText;
    MENUITEMINFOA info = ReadItem(hMenu, nPosition, strText);
    COXImageInfo* pImage = ImageFor(nImageID);
    // The data is accepted as a record only if this menu holds such a record. Data the application
    // stored itself leads to a new record and is never dereferenced.
    COXItemInfo* pItem = info.dwItemData != 0 ? pMenu->FindItemData(info.dwItemData) : nullptr;
    // A prepared item is owner-drawn, so a type of exactly MFT_STRING means that its text was set
    // again since. For an item still owner-drawn strText is empty and must not replace the stored
    // text.
    if (bNewWrapper || pItem == nullptr)
        pItem = pMenu->AddItemData(std::make_unique<COXItemInfo>(pImage, strText));
    else if (info.fType == MFT_STRING)
        pItem->SetText(strText);
    MENUITEMINFOA update = {};
    update.cbSize = sizeof(update);
    update.fMask = MIIM_DATA;
    update.dwItemData = reinterpret_cast<ULONG_PTR>(pItem);
    // The type is written only where the item is not owner-drawn yet. The item data comes back in
    // WM_MEASUREITEM, where OnMeasureItem finds the wrapper by it.
    if ((info.fType & MFT_OWNERDRAW) == 0) {
        update.fMask |= MIIM_TYPE;
        update.fType = info.fType | MFT_OWNERDRAW;
        update.dwTypeData = reinterpret_cast<LPSTR>(pItem);
    }
    ::SetMenuItemInfoA(hMenu, static_cast<UINT>(nPosition), TRUE, &update);
}

void COXFrameMenuOrganizer::RemoveHiddenItems(COXBitmapMenu* pMenu,
                                              std::vector<RemovedItem>& removed)
{
    HMENU hMenu = pMenu->m_hMenu;
    // The expansion entry appears only if something was hidden. It is appended before the
    // deletions, and at the end it does not shift the positions noted for the hidden items.
    if (!removed.empty()) {
        COXImageInfo* pImage = GetCommandImage(COXBitmapMenu::kExpansionId);
        if (pImage == nullptr) {
            m_mapImageLists[ItemKey(COXBitmapMenu::kExpansionId)] = &m_imageListCheck;
            auto& pRecord = m_mapCommandImages[COXBitmapMenu::kExpansionId];
            pRecord = std::make_unique<COXImageInfo>(&m_imageListCheck, kCheckImage, TRUE);
            pImage = pRecord.get();
        }
        // With MF_OWNERDRAW the last argument of AppendMenu is the item data, so the entry has a
        // record like other items. Its empty text gives it no mnemonic.
        COXItemInfo* pItem = pMenu->AddItemData(std::make_unique<COXItemInfo>(pImage, CString()));
        ::AppendMenuA(hMenu, MF_OWNERDRAW, COXBitmapMenu::kExpansionId,
                      reinterpret_cast<LPCSTR>(pItem));
    }
    // Goes backwards because the positions were noted in the full menu. With 1 and 3 hidden,
    // deleting 1 first would move the other item to 2.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        ::DeleteMenu(hMenu, static_cast<UINT>(it->nPosition), MF_BYPOSITION);
    // Kept in ascending order, which RestorePopup relies on. An empty list is stored too.
    m_mapRemovedItems[pMenu] = std::move(removed);
}

void COXFrameMenuOrganizer::RestorePopup(COXBitmapMenu* pMenu, BOOL bRestoreTexts)
{
    const auto it = std::find_if(m_listBitmapMenus.begin(), m_listBitmapMenus.end(),
                                 [pMenu](const auto& pOwned) { return pOwned.get() == pMenu; });
    if (it == m_listBitmapMenus.end())
        return;
    // Moved out before the erase, so that the wrapper and its item records live to the end of this
    // method; their texts are read below.
    std::unique_ptr<COXBitmapMenu> pOwned = std::move(*it);
    m_listBitmapMenus.erase(it);
    HMENU hMenu = pMenu->m_hMenu;
    if (hMenu != nullptr && ::IsMenu(hMenu)) {
        int nCount = ::GetMenuItemCount(hMenu);
        // The entry was appended, so the last position is the one to look at. It is no item of the
        // original menu and goes before the texts are put back.
        if (nCount > 0 && ::GetMenuItemID(hMenu, nCount - 1) == COXBitmapMenu::kExpansionId)
            ::DeleteMenu(hMenu, static_cast<UINT>(--nCount), MF_BYPOSITION);
        for (int i = 0; i < nCount; ++i) {
            COXItemInfo* pItem = pMenu->GetItemInfo(i);
            MENUITEMINFOA update = {};
            update.cbSize = sizeof(update);
            update.fMask = MIIM_DATA;
            // dwItemData is left at 0 in the update, which takes the pointer to the record out of
            // the menu before the record goes with its wrapper.
            if (pItem != nullptr && bRestoreTexts) {
                CString strText;
                const MENUITEMINFOA info = ReadItem(hMenu, i, strText);
                update.fMask |= MIIM_TYPE;
                // Without MFT_OWNERDRAW the item is drawn by Windows again and needs its text back
                // from the record. A separator has none, so only its flag changes.
                update.fType = info.fType & ~static_cast<UINT>(MFT_OWNERDRAW);
                if ((update.fType & MFT_SEPARATOR) == 0)
                    update.dwTypeData =
                        const_cast<char*>(static_cast<const char*>(pItem->GetText()));
            }
            if (pItem != nullptr)
                ::SetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &update);
        }
        const auto itRemoved = m_mapRemovedItems.find(pMenu);
        if (itRemoved != m_mapRemovedItems.end()) {
            // Ascending order puts each item back where it was: with 1 and 3 removed, inserting at
            // 1 moves the rest up, so that 3 is the right place for the next.
            for (RemovedItem& item : itRemoved->second) {
                if ((item.info.fType & (MFT_OWNERDRAW | MFT_SEPARATOR | MFT_BITMAP)) == 0)
                    item.info.dwTypeData =
                        const_cast<char*>(static_cast<const char*>(item.strText));
                ::InsertMenuItemA(hMenu, static_cast<UINT>(item.nPosition), TRUE, &item.info);
                // The copy now belongs to the menu.
                m_arrCreatedPopups.erase(std::remove(m_arrCreatedPopups.begin(),
                                                     m_arrCreatedPopups.end(), item.info.hSubMenu),
                                         m_arrCreatedPopups.end());
            }
        }
    }
    // The map is keyed by the wrapper's address. An entry left behind could be taken for that of a
    // later wrapper at the same address.
    m_mapRemovedItems.erase(pMenu);
    // Otherwise the destructor of the wrapper would destroy the menu itself.
    pMenu->Detach();
}

void COXFrameMenuOrganizer::ClearState(BOOL bRestoreTexts)
{
    m_mapImageLists.clear();
    m_arrOwnedImageLists.clear();
    // RestorePopup erases the wrapper it is given, so the list shrinks by one in each round.
    while (!m_listBitmapMenus.empty())
        RestorePopup(m_listBitmapMenus.back().get(), bRestoreTexts);
    // The image records go after the popups whose items refer to them.
    m_mapCommandImages.clear();
}

// ---- Messages ------------------------------------------------------------------------

LRESULT COXFrameMenuOrganizer::OnMenuChar(UINT nChar, UINT /*nFlags*/, CMenu* pMenu)
{
    if (pMenu == nullptr)
        return 0;
    COXBitmapMenu* pBitmapMenu = FindBitmapMenu(pMenu->m_hMenu);
    if (pBitmapMenu == nullptr)
        pBitmapMenu = dynamic_cast<COXBitmapMenu*>(CMenu::FromHandlePermanent(pMenu->m_hMenu));
    if (pBitmapMenu == nullptr)
        return 0;
    const auto& mnemonics = pBitmapMenu->GetMnemonics();
    const auto it = mnemonics.find(static_cast<TCHAR>(nChar));
    // The low word is the item's position and the high word is MNC_EXECUTE, which is 2: position 4
    // gives 0x20004. The other answer, 0, is MNC_IGNORE, and no item is chosen.
    return it != mnemonics.end() ? MAKELRESULT(it->second, MNC_EXECUTE) : 0;
}

BOOL COXFrameMenuOrganizer::OnMeasureItem(int /*nIDCtl*/, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct == nullptr || lpMeasureItemStruct->CtlType != ODT_MENU)
        return FALSE;
    // The item's record tells which of the organizer's menus holds it.
    const ULONG_PTR nData = lpMeasureItemStruct->itemData;
    auto* pTracking =
        dynamic_cast<COXBitmapMenu*>(CMenu::FromHandlePermanent(AfxGetTrackingMenu()));
    // The tracked menu is asked first, because its wrapper need not be in m_listBitmapMenus.
    if (pTracking != nullptr && pTracking->FindItemData(nData) != nullptr) {
        pTracking->MeasureItem(lpMeasureItemStruct);
        return TRUE;
    }
    for (const auto& pMenu : m_listBitmapMenus) {
        if (pMenu->FindItemData(nData) != nullptr) {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return TRUE;
        }
    }
    // An item of someone else's menu; FrameWindowProc passes the message on to the frame's
    // procedure.
    return FALSE;
}

// ---- Short menus ---------------------------------------------------------------------

BOOL COXFrameMenuOrganizer::SetMode(BOOL bShortMenus)
{
    const BOOL bPrevious = m_bShortMenus;
    m_bShortMenus = bShortMenus;
    if (bPrevious != bShortMenus) {
        for (const auto& pMenu : m_listBitmapMenus)
            pMenu->Refresh();
    }
    // The former mode is returned so that a caller can set it back later.
    return bPrevious;
}

BOOL COXFrameMenuOrganizer::AddCommand(UINT nCommandID)
{
    // FALSE for id 0 and for a command that is hidden already. Wrapped popups do not change by
    // this; the set is read when a new wrapper is prepared.
    return nCommandID != 0 && m_mapHiddenCommands.insert(nCommandID).second;
}

BOOL COXFrameMenuOrganizer::AddSubmenu(HMENU hSubmenu)
{
    return m_mapHiddenSubmenus.insert(hSubmenu).second;
}

BOOL COXFrameMenuOrganizer::RemoveCommand(UINT nCommandID)
{
    return m_mapHiddenCommands.erase(nCommandID) != 0;
}

BOOL COXFrameMenuOrganizer::RemoveSubmenu(HMENU hSubmenu)
{
    return m_mapHiddenSubmenus.erase(hSubmenu) != 0;
}

BOOL COXFrameMenuOrganizer::IsItemShown(COXBitmapMenu* pMenu, int nPosition)
{
    // Without a menu or a position there is nothing that could be hidden, so the answer is that it
    // is shown.
    if (nPosition == -1 || pMenu == nullptr)
        return TRUE;
    CString strText;
    return !IsHidden(ReadItem(pMenu->m_hMenu, nPosition, strText));
}

void COXFrameMenuOrganizer::HideItem(COXBitmapMenu* pMenu, int nPosition)
{
    CString strText;
    const MENUITEMINFOA info = ReadItem(pMenu->m_hMenu, nPosition, strText);
    // Changes only the hidden sets and leaves the item in the menu. ShowItem is the exact
    // counterpart, with the same choice between handle and id.
    if (info.hSubMenu != nullptr)
        AddSubmenu(info.hSubMenu);
    else
        AddCommand(info.wID);
}

void COXFrameMenuOrganizer::ShowItem(COXBitmapMenu* pMenu, int nPosition)
{
    CString strText;
    const MENUITEMINFOA info = ReadItem(pMenu->m_hMenu, nPosition, strText);
    if (info.hSubMenu != nullptr)
        RemoveSubmenu(info.hSubMenu);
    else
        RemoveCommand(info.wID);
}

void COXFrameMenuOrganizer::SetItemShown(COXBitmapMenu* pMenu, int nPosition, BOOL bShown)
{
    if (bShown)
        ShowItem(pMenu, nPosition);
    else
        HideItem(pMenu, nPosition);
}

// ---- Hooks while short popups are open -------------------------------------------------

void COXFrameMenuOrganizer::InstallHooks()
{
    const DWORD dwThread = ::GetCurrentThreadId();
    // Also set when the hooks exist already, so they work for the organizer whose popup showed a
    // selection last.
    s_pHookOrganizer = this;
    // Limited to this thread, whose menu loop reads the input. A thread hook within the own
    // process needs no module handle.
    if (s_hMouseHook == nullptr)
        s_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, MouseHookProc, nullptr, dwThread);
    if (s_hKeyboardHook == nullptr)
        s_hKeyboardHook = ::SetWindowsHookExA(WH_KEYBOARD, KeyboardHookProc, nullptr, dwThread);
}

void COXFrameMenuOrganizer::RemoveHooks()
{
    if (s_hMouseHook != nullptr)
        ::UnhookWindowsHookEx(s_hMouseHook);
    if (s_hKeyboardHook != nullptr)
        ::UnhookWindowsHookEx(s_hKeyboardHook);
    s_hMouseHook = nullptr;
    s_hKeyboardHook = nullptr;
    s_pHookOrganizer = nullptr;
}

LRESULT CALLBACK COXFrameMenuOrganizer::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    HHOOK hHook = s_hMouseHook;
    try {
        if (IsFirstSight(nCode) && s_pHookOrganizer != nullptr &&
            s_pHookOrganizer->HandleHookMouse(wParam, *reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)))
            return 1;
    } catch (...) {
        // A hook never lets an exception through; the message goes on unchanged.
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

LRESULT CALLBACK COXFrameMenuOrganizer::KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    HHOOK hHook = s_hKeyboardHook;
    try {
        if (IsFirstSight(nCode) && s_pHookOrganizer != nullptr &&
            s_pHookOrganizer->HandleHookKey(wParam, lParam))
            return 1;
    } catch (...) {
        // A hook never lets an exception through; the key goes on unchanged.
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

BOOL COXFrameMenuOrganizer::HandleHookMouse(WPARAM wParam, const MOUSEHOOKSTRUCT& mouse)
{
    const BOOL bDown = wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN;
    const BOOL bUp = wParam == WM_LBUTTONUP || wParam == WM_RBUTTONUP ||
                     wParam == WM_LBUTTONDBLCLK || wParam == WM_RBUTTONDBLCLK;
    if (!bDown && !bUp)
        return FALSE;
    HWND hWnd = ::WindowFromPoint(mouse.pt);
    // Level 0 is the outermost open popup. A click outside the recorded popups is left to the menu
    // loop unchanged.
    const int nLevel = FindOpenPopup(hWnd);
    if (nLevel < 0)
        return FALSE;
    HMENU hMenu = m_arrOpenPopups[static_cast<size_t>(nLevel)].hMenu;
    // The answer is -1 where the point is on no item, such as the popup's border; no lookup by
    // position may be made with it.
    const int nItem = ::MenuItemFromPoint(hWnd, hMenu, mouse.pt);
    // A click on the item that opened the next popup leaves that popup open.
    const BOOL bOnOpener =
        nItem >= 0 && nLevel + 1 < m_nOpenDepth &&
        ::GetSubMenu(hMenu, nItem) == m_arrOpenPopups[static_cast<size_t>(nLevel) + 1].hMenu;
    if (nLevel < m_nOpenDepth - 1 && !bOnOpener)
        CloseDeeperPopups(nLevel);
    if (nItem < 0 || ::GetMenuItemID(hMenu, nItem) != COXBitmapMenu::kExpansionId)
        return FALSE;
    // The press is swallowed without a command, since the menu loop would otherwise act on the
    // entry itself. Posting lets the hook return before OnExpand starts to close popups.
    if (bUp)
        ::PostMessageA(m_hWndFrame, WM_COMMAND, MAKEWPARAM(COXBitmapMenu::kExpansionId, 0), 0);
    return TRUE;
}

BOOL COXFrameMenuOrganizer::HandleHookKey(WPARAM wParam, LPARAM lParam)
{
    if (wParam != VK_RETURN)
        return FALSE;
    // Enter belongs to the innermost popup, so the window on top is the one to look up.
    const int nLevel = FindOpenPopup(TopmostPopupWindow());
    if (nLevel < 0)
        return FALSE;
    HMENU hMenu = m_arrOpenPopups[static_cast<size_t>(nLevel)].hMenu;
    // The expansion entry is appended last, so one position is checked. It must be highlighted
    // too, or Enter is meant for another item and goes through.
    const int nLast = ::GetMenuItemCount(hMenu) - 1;
    if (nLast < 0 || ::GetMenuItemID(hMenu, nLast) != COXBitmapMenu::kExpansionId ||
        (::GetMenuState(hMenu, static_cast<UINT>(nLast), MF_BYPOSITION) & MF_HILITE) == 0)
        return FALSE;
    // Repeats and the release are swallowed without a further command, so an Enter held down
    // expands the popup once.
    if ((lParam & kNotFreshKeyFlags) == 0)
        ::PostMessageA(m_hWndFrame, WM_COMMAND, MAKEWPARAM(COXBitmapMenu::kExpansionId, 0), 0);
    return TRUE;
}

// ---- Hidden commands and submenus in the registry -------------------------------------

void COXFrameMenuOrganizer::SaveCommands(COXMenuLayoutWriter& writer) const
{
    // The count comes first and then the ids, each as a DWORD. LoadCommands depends on this order.
    writer.WriteDword(static_cast<DWORD>(m_mapHiddenCommands.size()));
    for (UINT nID : m_mapHiddenCommands)
        writer.WriteDword(nID);
}

BOOL COXFrameMenuOrganizer::LoadCommands(COXMenuLayoutReader& reader)
{
    DWORD dwCount = 0;
    // The count is tested against the data that is left: with 40 bytes remaining, at most 10 ids
    // can follow. After this test the reads in the loop cannot run short.
    if (!reader.ReadDword(dwCount) || dwCount > reader.GetRemaining() / sizeof(DWORD))
        return FALSE;
    // Collected aside and moved in at the end, so a refused layout leaves the current set
    // unchanged.
    std::set<UINT> commands;
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwID = 0;
        reader.ReadDword(dwID);
        commands.insert(dwID);
    }
    m_mapHiddenCommands = std::move(commands);
    return TRUE;
}

void COXFrameMenuOrganizer::SaveSubmenus(HMENU hRootMenu, COXMenuLayoutWriter& writer) const
{
    writer.WriteDword(static_cast<DWORD>(m_mapHiddenSubmenus.size()));
    for (HMENU hSubmenu : m_mapHiddenSubmenus) {
        // Menu handles mean nothing in a later run, so a submenu is written as its positions from
        // the root, closed by the end word: 0, 2, 0xFFFFFFFF. One that is not found under the root
        // becomes the end word alone, which keeps the count right and is skipped when loading.
        std::vector<DWORD> path;
        if (hRootMenu != nullptr && ::IsMenu(hRootMenu))
            FindSubmenuPath(hRootMenu, hSubmenu, path, 0);
        for (DWORD dwPosition : path)
            writer.WriteDword(dwPosition);
        writer.WriteDword(kPathEnd);
    }
}

BOOL COXFrameMenuOrganizer::LoadSubmenus(HMENU hRootMenu, COXMenuLayoutReader& reader)
{
    // Emptied before reading, unlike in LoadCommands, so a failed load leaves no submenu hidden.
    m_mapHiddenSubmenus.clear();
    DWORD dwCount = 0;
    // A path takes at least its end word, so there cannot be more paths than words left.
    if (!reader.ReadDword(dwCount) || dwCount > reader.GetRemaining() / sizeof(DWORD))
        return FALSE;
    std::set<HMENU> submenus;
    for (DWORD i = 0; i < dwCount; ++i) {
        HMENU hMenu = hRootMenu;
        BOOL bFound = hRootMenu != nullptr;
        DWORD dwPosition = 0;
        // An empty path would end at the root itself, which must not get among the hidden
        // submenus.
        BOOL bEmpty = TRUE;
        for (;;) {
            if (!reader.ReadDword(dwPosition))
                return FALSE;
            if (dwPosition == kPathEnd)
                break;
            bEmpty = FALSE;
            // After a step that finds no submenu the rest of the path is still read, so that the
            // next path starts right behind the end word.
            hMenu = bFound ? ::GetSubMenu(hMenu, static_cast<int>(dwPosition)) : nullptr;
            bFound = hMenu != nullptr;
        }
        // A submenu that is no longer found is skipped.
        if (bFound && !bEmpty)
            submenus.insert(hMenu);
    }
    // Words left over contradict the stored count, and then the whole layout is refused.
    if (!reader.AtEnd())
        return FALSE;
    m_mapHiddenSubmenus = std::move(submenus);
    return TRUE;
}

BOOL COXFrameMenuOrganizer::SaveRecentlyUsed(HMENU hRootMenu, LPCTSTR lpszSection) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    const CString strSection = RecentlyUsedSection(lpszSection);
    COXMenuLayoutWriter writer;
    SaveSubmenus(hRootMenu, writer);
    OXWriteProfileLayout(pApp, strSection, kRecentlyUsedValue, kRecentlyUsedSizeValue, writer);
    return TRUE;
}

BOOL COXFrameMenuOrganizer::LoadRecentlyUsed(HMENU hRootMenu, LPCTSTR lpszSection)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    const CString strSection = RecentlyUsedSection(lpszSection);
    std::vector<BYTE> bytes;
    switch (OXReadProfileLayout(pApp, strSection, kRecentlyUsedValue, kRecentlyUsedSizeValue,
                                bytes)) {
    case OXStoredLayout::NotStored:
        // Nothing is stored under this section, so the present set of hidden submenus stays.
        return TRUE;
    case OXStoredLayout::Damaged:
        // A value whose length disagrees with its stored size hides nothing.
        m_mapHiddenSubmenus.clear();
        return TRUE;
    case OXStoredLayout::Read:
        break;
    }
    COXMenuLayoutReader reader(bytes.data(), bytes.size());
    // A layout that LoadSubmenus refuses still counts as loaded here, with no submenu hidden.
    LoadSubmenus(hRootMenu, reader);
    return TRUE;
}

void COXFrameMenuOrganizer::OnLayoutMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto hMenu = reinterpret_cast<HMENU>(wParam);
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return;
    CString strSection(lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : "");
    // Gives the paths a section apart from the bar's own: Main becomes
    // Main_RecentlyUsedSubmenuItems. Since the suffix is always there, the default section is not
    // used on this way.
    strSection += kRecentlyUsedSuffix;
    if (message == kLayoutSavedMessage)
        SaveRecentlyUsed(hMenu, strSection);
    LoadRecentlyUsed(hMenu, strSection);
}
