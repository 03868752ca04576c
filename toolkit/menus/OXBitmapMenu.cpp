/*
 * Measures, draws, places and tracks popup menus whose items carry records owned by the menu,
 * leaving their look to a menu skin that is asked for anew at each use. CalcColumnWidths stores
 * the column widths and text height that MeasureItem adds up; hit testing and popup sizing build
 * on those measurements, so the columns must be computed first, and again after texts or images
 * change. DrawItem finds an item's record through its item data and hands state, text and
 * rectangles to the skin. TrackPopup places the popup, makes it the thread's current menu and
 * returns the chosen command. Constructing a menu also registers a window class whose procedure
 * passes menu window messages to the skin.
 */
#include "toolkit/menus/OXBitmapMenu.h"

#include "toolkit/menus/OXBitmapMenuPopupWnd.h"
#include "toolkit/menus/OXBitmapMenuSkinHost.h"
#include "toolkit/menus/OXMenuOrganizerLink.h"
#include "toolkit/skins/OXMenuSkinClassic.h"
#include "toolkit/skins/OXSkinnedApp.h"
#include "toolkit/skins/OXToolbarSkin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COXBitmapMenu, CMenu)

namespace {

// The predefined class name of the system's popup menu windows.
constexpr char kMenuClassName[] = "#32768";
// Commands from here on are the system menu's; their state is the system's.
constexpr UINT kFirstSystemCommand = 0xF000;
// A message queue drained before tracking never holds more than this many
// messages worth handling; the cap keeps a flooding sender from stalling us.
constexpr int kMaxPumpedMessages = 256;

using Dimension = COXMenuSkin::Dimension;

// Shared by all bitmap menus and counted by g_nBitmapMenus: the last destructor deletes it and
// sets it back to null, so a menu made later starts without a stale pointer.
COXMenuSkinClassic* g_pDefaultMenuSkin = nullptr;
int g_nBitmapMenus = 0;
// Read from the system's class before our own is registered under the same name; MenuWindowProc
// needs it for the messages the skin does not handle itself.
WNDPROC g_pfnSystemMenuProc = nullptr;
BOOL g_bMenuClassRegistered = FALSE;
// Kept per thread because each thread runs its own menu loop. TrackPopup sets it while the popup
// is open and puts the earlier value back afterwards.
thread_local COXBitmapMenu* t_pCurrentMenu = nullptr;

// The menu half of the part's host: answers for the bitmap menus.
class CBitmapMenuHost : public COXBitmapMenuSkinHost
{
public:
    COXBitmapMenu* GetCurrentMenu() override { return COXBitmapMenu::GetCurrentMenu(); }
    COXMenuColumns GetColumns(COXBitmapMenu* pMenu) override
    {
        return pMenu != nullptr ? pMenu->GetColumns() : COXMenuColumns{};
    }
    CRect GetExcludeRect(COXBitmapMenu* pMenu) override
    {
        return pMenu != nullptr ? pMenu->GetExcludeRect() : CRect(0, 0, 0, 0);
    }
    COXMenuPopupRecords* GetPopupRecords(COXBitmapMenu* pMenu) override
    {
        return pMenu != nullptr ? &pMenu->GetPopupRecords() : nullptr;
    }
};

// Holds no state and has static lifetime, so the pointer each constructor registers stays valid
// when the menus are gone.
CBitmapMenuHost g_menuHost;

BOOL IsSeparatorId(UINT nId)
{
    return nId == COXBitmapMenu::kSeparatorId || nId == COXBitmapMenu::kSeparatorIdAlt;
}

// The label (before the first tab) and the shortcut (after it) of a text.
void SplitAtTab(const CString& strText, CString& strLabel, CString& strShortcut)
{
    // "Open\tCtrl+O" has its tab at 4 and gives "Open" and "Ctrl+O". Without a tab Find returns
    // -1, so the whole text is the label and the shortcut is empty. A second tab stays in the
    // shortcut.
    const int nTab = strText.Find('\t');
    strLabel = nTab < 0 ? strText : strText.Left(nTab);
    strShortcut = nTab < 0 ? CString() : strText.Mid(nTab + 1);
}

int TextWidth(CDC& dc, const CString& strText)
{
    // An empty shortcut must measure 0: MeasureItem leaves out the shortcut gap when the whole
    // column is 0 wide.
    if (strText.IsEmpty())
        return 0;
    CRect rect(0, 0, 0, 0);
    dc.DrawText(strText, rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.Width();
}

// A failed query gives an all-zero structure, so callers need no check of their own: it reads as
// no record, no submenu and id 0.
MENUITEMINFOA ItemInfo(HMENU hMenu, int nPosition, UINT fMask)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = fMask;
    if (!::GetMenuItemInfoA(hMenu, static_cast<UINT>(nPosition), TRUE, &info))
        info = MENUITEMINFOA{};
    return info;
}

// The menu font of the system's non-client metrics, selected into a screen
// context of the main window while it lives.
class CMenuFontDC
{
public:
    CMenuFontDC()
    {
        // Without a main window the handle stays null, and GetDC(nullptr) gives the context of the
        // whole screen.
        CWnd* pMainWnd = AfxGetMainWnd();
        m_hWnd = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
        m_dc.Attach(::GetDC(m_hWnd));
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof(metrics);
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            m_hFont = ::CreateFontIndirectA(&metrics.lfMenuFont);
        // When the metrics or the font cannot be had, a stock font is measured with instead;
        // m_hFont stays null, so the destructor does not delete the stock object.
        m_hOldFont = static_cast<HFONT>(::SelectObject(
            m_dc.GetSafeHdc(), m_hFont != nullptr ? static_cast<HGDIOBJ>(m_hFont)
                                                  : ::GetStockObject(DEFAULT_GUI_FONT)));
    }
    // The order matters: a font cannot be deleted while it is selected, so the old one goes back
    // first. Detach keeps the CDC destructor from deleting a context that has to be released with
    // ReleaseDC.
    ~CMenuFontDC()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOldFont);
        if (m_hFont != nullptr)
            ::DeleteObject(m_hFont);
        ::ReleaseDC(m_hWnd, m_dc.Detach());
    }
    // A copy would release the same context and delete the same font a second time.
    CMenuFontDC(const CMenuFontDC&) = delete;
    CMenuFontDC& operator=(const CMenuFontDC&) = delete;
    CDC& DC() { return m_dc; }

private:
    HWND m_hWnd = nullptr;
    CDC m_dc;
    HFONT m_hFont = nullptr;
    HFONT m_hOldFont = nullptr;
};

// The bar button a popup drops from: the first pressed button, else the
// button whose drop-down arrow the user clicked last (an arrow opens its
// popup without pressing the button), else none.
int DropButton(CToolBar* pBar)
{
    CToolBarCtrl& ctrl = pBar->GetToolBarCtrl();
    const int count = pBar->GetCount();
    for (int i = 0; i < count; ++i) {
        if (ctrl.GetState(pBar->GetItemID(i)) & TBSTATE_PRESSED)
            return i;
    }
    const auto* pDropDownBar = dynamic_cast<const COXMenuDropDownBar*>(pBar);
    if (pDropDownBar == nullptr)
        return -1;
    // The remembered command is turned back into an index on this bar.
    const UINT nID = pDropDownBar->GetLastDropDownIDForMenu();
    return nID != OX_NO_DROPDOWN_ID ? pBar->CommandToIndex(nID) : -1;
}

// The menu that holds a popup: the popup itself while TrackPopup tracks it,
// else the menu of the owner's top-level frame when the popup is one of its
// drop-downs, else none (a cascaded popup).
CMenu* ParentMenu(COXBitmapMenu* pPopup, CWnd* pOwner)
{
    // Has to be tested before the frame's menu is searched, since a tracked popup counts as its
    // own parent even if it also hangs in that menu.
    if (t_pCurrentMenu == pPopup)
        return pPopup;
    const HMENU hPopup = pPopup->GetSafeHmenu();
    CFrameWnd* pFrame = pOwner->GetTopLevelFrame();
    HMENU hFrameMenu = pFrame != nullptr ? ::GetMenu(pFrame->GetSafeHwnd()) : nullptr;
    if (hFrameMenu == nullptr || !::IsMenu(hFrameMenu))
        return nullptr;
    const int count = ::GetMenuItemCount(hFrameMenu);
    for (int i = 0; i < count; ++i) {
        // The wrapper may be a temporary one, so the result serves the update in progress and must
        // not be kept.
        if (::GetSubMenu(hFrameMenu, i) == hPopup)
            return CMenu::FromHandle(hFrameMenu);
    }
    return nullptr;
}

// Dispatches what is queued until the queue is empty or the cap is reached. Handlers run from here
// can destroy windows and menus, so a caller must check its objects again afterwards.
void PumpPendingMessages()
{
    MSG msg;
    for (int i = 0; i < kMaxPumpedMessages && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        // PM_REMOVE has taken the quit message out of the queue. It is posted again so that the
        // outer message loop still sees it, and pumping stops there.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

} // namespace

// The class registration is tried by each new menu but returns at once after it has succeeded, so
// a failed first try is repeated by the next menu.
COXBitmapMenu::COXBitmapMenu()
{
    ++g_nBitmapMenus;
    OXSetMenuSkinHost(&g_menuHost);
    RegisterMenuClass(AfxGetInstanceHandle());
}

COXBitmapMenu::~COXBitmapMenu()
{
    // A menu destroyed while it is current must not be handed out by GetCurrentMenu afterwards.
    if (t_pCurrentMenu == this)
        t_pCurrentMenu = nullptr;
    // The shared classic part serves every bitmap menu; it goes with the last one.
    if (--g_nBitmapMenus == 0) {
        delete g_pDefaultMenuSkin;
        g_pDefaultMenuSkin = nullptr;
    }
    m_dropTarget.Revoke();
    // The items of the menu handle still hold the addresses of these records until DestroyMenu.
    // That does no harm, because FindItemData compares the values against this list, now empty,
    // before it treats one as a pointer.
    m_listItemData.clear();
    DestroyMenu();
}

COXMenuSkin* COXBitmapMenu::GetMenuSkin()
{
    return OXGetSkinPart(&COXSkin::GetMenuSkin, g_pDefaultMenuSkin);
}

COXBitmapMenu* COXBitmapMenu::GetCurrentMenu()
{
    return t_pCurrentMenu;
}

// Null means that no menu is current. The menu is not owned through this pointer.
void COXBitmapMenu::SetCurrentMenu(COXBitmapMenu* pMenu)
{
    t_pCurrentMenu = pMenu;
}

// Takes ownership. The returned address stays the same as more records are added, because the list
// holds pointers to them; it is the value an item's data must carry for FindItemData to recognise
// the item.
COXItemInfo* COXBitmapMenu::AddItemData(std::unique_ptr<COXItemInfo> pItemInfo)
{
    m_listItemData.push_back(std::move(pItemInfo));
    return m_listItemData.back().get();
}

COXItemInfo* COXBitmapMenu::FindItemData(ULONG_PTR nItemData) const
{
    // Only our own records are read through an item's data: a foreign value
    // is never taken for a pointer.
    for (const auto& pItemInfo : m_listItemData) {
        // Zero is the data of an item without a record and of a failed ItemInfo query, so it must
        // match nothing.
        if (reinterpret_cast<ULONG_PTR>(pItemInfo.get()) == nItemData && nItemData != 0)
            return pItemInfo.get();
    }
    return nullptr;
}

// Null for a position that does not exist as well as for an item without one of our records.
COXItemInfo* COXBitmapMenu::GetItemInfo(int nPosition) const
{
    return FindItemData(ItemInfo(m_hMenu, nPosition, MIIM_DATA).dwItemData);
}

CString COXBitmapMenu::ItemText(int nPosition) const
{
    // The record's text wins, as it is the text that DrawItem draws and SetText changes; the
    // menu's own string serves items without a record.
    if (COXItemInfo* pItemInfo = GetItemInfo(nPosition))
        return pItemInfo->GetText();
    CString strText;
    GetMenuString(static_cast<UINT>(nPosition), strText, MF_BYPOSITION);
    return strText;
}

// Gives the values the last CalcColumnWidths stored; nothing is measured here.
COXMenuColumns COXBitmapMenu::GetColumns() const
{
    COXMenuColumns columns;
    columns.nImageColumn = m_nImageColumnWidth;
    columns.nLabel = m_nLabelColumnWidth;
    columns.nShortcut = m_nShortcutColumnWidth;
    columns.nTextHeight = m_nTextHeight;
    return columns;
}

// Each column becomes as wide as its widest entry, whichever item that comes from. Labels of 70
// and 40 pixels with shortcuts of 0 and 50 give columns of 70 and 50, so shortcuts line up below
// each other.
void COXBitmapMenu::CalcColumnWidths()
{
    m_nImageColumnWidth = m_nLabelColumnWidth = m_nShortcutColumnWidth = 0;
    const int nMinImage = GetMenuSkin()->GetDimension(COXMenuSkin::kMinImageColumn);
    CMenuFontDC fontDC;
    const int count = GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        const MENUITEMINFOA info = ItemInfo(m_hMenu, i, MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU);
        // A separator has no text or image that could widen a column.
        if (info.fType & MFT_SEPARATOR)
            continue;
        COXItemInfo* pItemInfo = FindItemData(info.dwItemData);
        COXImageInfo* pImage = pItemInfo != nullptr ? pItemInfo->GetImageInfo() : nullptr;
        if (pImage != nullptr && pImage->HasImage()) {
            const CSize size = g_menuHost.GetItemImage(pImage).GetSize();
            m_nImageColumnWidth =
                std::max({m_nImageColumnWidth, static_cast<int>(size.cx), nMinImage});
        }
        CString strLabel, strShortcut;
        SplitAtTab(ItemText(i), strLabel, strShortcut);
        m_nLabelColumnWidth = std::max(m_nLabelColumnWidth, TextWidth(fontDC.DC(), strLabel));
        m_nShortcutColumnWidth =
            std::max(m_nShortcutColumnWidth, TextWidth(fontDC.DC(), strShortcut));
    }
    // Covers the menu without any image: its image column still gets the skin's minimum, so the
    // labels keep their indent.
    m_nImageColumnWidth = std::max(m_nImageColumnWidth, nMinImage);
    CRect rect(0, 0, 0, 0);
    // With DT_SINGLELINE the height is that of a line in the menu font, whatever the letter.
    fontDC.DC().DrawText("A", rect, DT_CALCRECT | DT_SINGLELINE);
    m_nTextHeight = rect.Height();
}

void COXBitmapMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    COXMenuSkin* pPart = GetMenuSkin();
    auto m = [pPart](Dimension d) { return pPart->GetDimension(d); };
    COXItemInfo* pItemInfo = FindItemData(lpMeasureItemStruct->itemData);
    const UINT nId = lpMeasureItemStruct->itemID;
    // Without a record, just a submenu item gets a height. Width and, for other items, height stay
    // as the caller filled them in, so a caller should pass a zeroed structure or sensible
    // defaults.
    if (pItemInfo == nullptr) {
        if (IsPopupItem(nId))
            lpMeasureItemStruct->itemHeight = m(COXMenuSkin::kTextHeightExtra) + m_nTextHeight;
        return;
    }
    const CSize image = g_menuHost.GetItemImage(pItemInfo->GetImageInfo()).GetSize();
    // Two pixels are added to a real image; no image counts as 0, so that it does not raise the
    // item by itself.
    const int nImageSize = image.cy > 0 ? image.cy + 2 : 0;
    // All items report the same width, built from the stored columns. With label 70, image 20,
    // shortcut 50 and every gap 4, that is 70 + 4 + 4 + 20 + 4 + 50 + 4 = 156; with no shortcut in
    // the menu the last two terms drop out and 102 remains.
    lpMeasureItemStruct->itemWidth =
        m_nLabelColumnWidth + m(COXMenuSkin::kShortcutGapRight) + m(COXMenuSkin::kImageGapRight) +
        m_nImageColumnWidth + m(COXMenuSkin::kImageGapLeft) + m_nShortcutColumnWidth +
        (m_nShortcutColumnWidth != 0 ? m(COXMenuSkin::kShortcutGapLeft) : 0);
    // The id decides here, not the menu's type flag, and the skin's fixed height applies whatever
    // text or image the record holds.
    if (IsSeparatorId(nId)) {
        lpMeasureItemStruct->itemHeight = m(COXMenuSkin::kSeparatorHeight);
        return;
    }
    lpMeasureItemStruct->itemHeight = std::max(m(COXMenuSkin::kTextHeightExtra) + m_nTextHeight,
                                               nImageSize + m(COXMenuSkin::kImageHeightExtra));
    // Comes last because the skin receives the height computed so far and may change it.
    if (LOWORD(nId) == kExpansionId)
        pPart->MeasureExpansionItem(&lpMeasureItemStruct->itemHeight, this);
}

// Runs MeasureItem outside a system request. A submenu item goes in under its submenu's handle,
// cut to 32 bits, instead of its own id. The zeroed structure makes an item that MeasureItem
// leaves alone 0 high.
UINT COXBitmapMenu::ItemHeight(int nPosition)
{
    const MENUITEMINFOA info = ItemInfo(m_hMenu, nPosition, MIIM_ID | MIIM_DATA | MIIM_SUBMENU);
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = info.hSubMenu != nullptr
                         ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.hSubMenu))
                         : info.wID;
    measure.itemData = info.dwItemData;
    MeasureItem(&measure);
    return measure.itemHeight;
}

// Adds up item heights from the top of the first item and ignores x. With heights 20, 6 and 20, y
// = 22 falls in item 1, which covers 20 to 25, and lies before its middle at 23; y = 46 is below
// the last item and gives -1. An item of height 0 cannot be hit.
int COXBitmapMenu::ItemFromPoint(CPoint point, BOOL* pbBefore)
{
    const int count = GetMenuItemCount();
    int nTop = 0;
    for (int i = 0; i < count; ++i) {
        const int nHeight = static_cast<int>(ItemHeight(i));
        if (point.y >= nTop && point.y < nTop + nHeight) {
            if (pbBefore != nullptr)
                *pbBefore = point.y < nTop + nHeight / 2;
            return i;
        }
        nTop += nHeight;
    }
    return -1;
}

BOOL COXBitmapMenu::IsPopupItem(UINT nCommandId) const
{
    // GetMenuItemID answers -1 for an item that opens a submenu.
    if (nCommandId == static_cast<UINT>(-1))
        return TRUE;
    const UINT nState = ::GetMenuState(m_hMenu, nCommandId, MF_BYCOMMAND);
    // A command that is not found also gives -1, which has every bit set, MF_POPUP included, so it
    // must be ruled out before the bit is tested.
    return nState != static_cast<UINT>(-1) && (nState & MF_POPUP) != 0;
}

// The place is tried before the search because items can share the same data, as those without a
// record do, and a search alone would give the first of them each time. If no item carries the
// data, the guess is returned, which may be -1.
int COXBitmapMenu::FindItemPosition(const DRAWITEMSTRUCT& draw)
{
    const CRect rect(draw.rcItem);
    const int nGuess = ItemFromPoint(rect.CenterPoint());
    // The measured bands can differ from where the system laid the items
    // (a window border, a scrolled menu): the item's own record decides.
    if (nGuess >= 0 && ItemInfo(m_hMenu, nGuess, MIIM_DATA).dwItemData == draw.itemData)
        return nGuess;
    const int count = GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        if (ItemInfo(m_hMenu, i, MIIM_DATA).dwItemData == draw.itemData)
            return i;
    }
    return nGuess;
}

// Marks an item that shows just because the organizer currently shows all items. With items 1 and
// 2 hidden between shown ones, item 1 gets the "first" flag and item 2 the "last" flag; a single
// hidden item between shown ones gets both. At the top or bottom end of the menu that side's flag
// is left out.
UINT COXBitmapMenu::PersonalizedState(int nPosition)
{
    COXMenuOrganizerLink* pOrganizer = COXMenuOrganizerLink::FindForMainWindow();
    if (nPosition < 0 || pOrganizer == nullptr || !pOrganizer->IsShowingAllItems() ||
        pOrganizer->IsItemShown(this, nPosition))
        return 0;
    UINT nState = OXODS_HIDDEN;
    if (nPosition > 0 && pOrganizer->IsItemShown(this, nPosition - 1))
        nState |= OXODS_HIDDENFIRST;
    if (nPosition + 1 < GetMenuItemCount() && pOrganizer->IsItemShown(this, nPosition + 1))
        nState |= OXODS_HIDDENLAST;
    return nState;
}

void COXBitmapMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const CRect rectItem(lpDrawItemStruct->rcItem);
    CDC dc;
    // The context belongs to the sender of the draw request. It is borrowed here and detached at
    // the end, or the CDC destructor would delete it.
    dc.Attach(lpDrawItemStruct->hDC);
    COXItemInfo* pItemInfo = FindItemData(lpDrawItemStruct->itemData);
    const CString strText = pItemInfo != nullptr ? pItemInfo->GetText() : CString();
    COXImageInfo* pImageInfo = pItemInfo != nullptr ? pItemInfo->GetImageInfo() : nullptr;
    const UINT nId = lpDrawItemStruct->itemID;
    CRect rectImageFrame, rectImage, rectText, rectShortcut;
    if (!IsSeparatorId(nId))
        CalcItemRects(pItemInfo, rectItem, rectImageFrame, rectImage, rectText, rectShortcut);
    const int nPosition = FindItemPosition(*lpDrawItemStruct);
    // The skin gets the system's state bits and the personalization bits in one value.
    const UINT nState = lpDrawItemStruct->itemState | PersonalizedState(nPosition);
    if (IsSeparatorId(nId)) {
        // Separators are sorted out first, because no rectangles were computed for them.
        DrawSeparator(&dc, rectItem);
    } else if (nPosition >= 0 && ::GetSubMenu(m_hMenu, nPosition) != nullptr) {
        // The arrow gets a square at the right end: in an item 20 high that ends at x = 200, it
        // runs from 180 to 200.
        const CRect rectArrow(rectItem.right - rectItem.Height(), rectItem.top, rectItem.right,
                              rectItem.bottom);
        DrawSubmenuItem(&dc, nState, rectItem, rectArrow, strText);
    } else {
        // Painted from back to front: the background would cover a frame or image drawn before it.
        DrawBackground(&dc, nState, pImageInfo, rectItem, rectImage);
        DrawButtonFrame(&dc, nState, pImageInfo, rectImageFrame);
        DrawImage(&dc, nState, pImageInfo, rectImage);
        if (LOWORD(nId) == kExpansionId)
            DrawExpansionItem(&dc, rectItem, nState);
        else
            DrawText(&dc, nState, strText, rectText, rectShortcut);
    }
    // Drawn last, so that the selection frame and insertion mark lie on top of the item.
    DrawItemDecorations(&dc, nPosition, nId, rectItem);
    dc.Detach();
}

void COXBitmapMenu::DrawItemDecorations(CDC* pDC, int nPosition, UINT nItemId,
                                        const CRect& rectItem)
{
    if (m_nCustomizeSelection >= 0 && nPosition == m_nCustomizeSelection &&
        GetMenuItemID(m_nCustomizeSelection) == nItemId)
        DrawCustomizeFrame(pDC, rectItem);
    if (m_nInsertMark < 0 || nPosition < 0)
        return;
    const int count = GetMenuItemCount();
    // The mark is a position between items. In a menu of 5, mark 2 is drawn at the leading edge of
    // item 2, while 5 or more is drawn at the trailing edge of item 4, since there is no item 5 to
    // carry it. A negative mark draws nothing.
    if (m_nInsertMark == nPosition)
        DrawInsertMark(pDC, rectItem, TRUE);
    else if (m_nInsertMark >= count && nPosition == count - 1)
        DrawInsertMark(pDC, rectItem, FALSE);
}

void COXBitmapMenu::CalcPopupSize(SIZE* pSize, CMenu* pMenu)
{
    auto* pBitmapMenu = dynamic_cast<COXBitmapMenu*>(pMenu);
    // The caller may hold another wrapper of the same handle, so the permanent map is asked for
    // the bitmap menu behind it.
    if (pBitmapMenu == nullptr && pMenu != nullptr)
        pBitmapMenu =
            dynamic_cast<COXBitmapMenu*>(CMenu::FromHandlePermanent(pMenu->GetSafeHmenu()));
    int nWidth = 0;
    int nHeight = 0;
    const int count = pMenu != nullptr ? pMenu->GetMenuItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        const MENUITEMINFOA info =
            ItemInfo(pMenu->GetSafeHmenu(), i, MIIM_ID | MIIM_DATA | MIIM_FTYPE);
        MEASUREITEMSTRUCT measure = {};
        measure.CtlType = ODT_MENU;
        measure.itemID = info.wID;
        measure.itemData = info.dwItemData;
        if (pBitmapMenu != nullptr)
            pBitmapMenu->MeasureItem(&measure);
        else if (measure.itemHeight == 0)
            measure.itemHeight =
                (info.fType & MFT_SEPARATOR) ? kPlainSeparatorHeight : kPlainItemHeight;
        // The popup is as wide as its widest item and as high as all items together: heights of
        // 20, 6 and 20 make 46 before the extra is added. Items of a plain menu report no width
        // here, which leaves just the extra width.
        nWidth = std::max(nWidth, static_cast<int>(measure.itemWidth));
        nHeight += static_cast<int>(measure.itemHeight);
    }
    pSize->cx = nWidth + kPopupExtraWidth;
    pSize->cy = nHeight + kPopupExtraHeight;
}

void COXBitmapMenu::CalcPopupPlacement(CMenu* pMenu, const CRect& rectButton, DWORD dwBarStyle,
                                       POINT* pPoint, UINT* pnAlignFlags, UINT* pnSide)
{
    CSize size;
    CalcPopupSize(&size, pMenu);
    MONITORINFO monitor = {};
    // The monitor nearest the button sets the limits, so a popup from a bar on a second monitor is
    // fitted to that one.
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoA(::MonitorFromRect(rectButton, MONITOR_DEFAULTTONEAREST), &monitor);
    const CRect work(monitor.rcWork);
    *pnAlignFlags = 0;
    if (dwBarStyle & CBRS_ORIENT_HORZ) {
        // Moves the popup left until it fits. With the work area ending at 1000, a button at 950
        // and a popup 156 wide, x becomes 844. The outer max keeps the left edge visible when the
        // popup is wider than the work area.
        pPoint->x = std::max(work.left, std::min<LONG>(rectButton.left, work.right - size.cx));
        // The popup overlaps the button by one pixel. A button from 10 to 34 puts a popup 200 high
        // at y = 33 if 233 is still inside the work area.
        if (rectButton.bottom - 1 + size.cy <= work.bottom) {
            pPoint->y = rectButton.bottom - 1;
            *pnSide = OX_POPUP_BELOW;
        } else {
            // With TPM_BOTTOMALIGN the point names the popup's bottom edge, so it grows upwards
            // from the button's top.
            pPoint->y = rectButton.top + 1;
            *pnAlignFlags = TPM_BOTTOMALIGN;
            *pnSide = OX_POPUP_ABOVE;
        }
        return;
    }
    if (rectButton.right + size.cx <= work.right) {
        pPoint->x = rectButton.right;
        *pnSide = OX_POPUP_RIGHT;
    } else {
        // With TPM_RIGHTALIGN the point names the popup's right edge, which then meets the
        // button's left edge.
        pPoint->x = rectButton.left;
        *pnAlignFlags = TPM_RIGHTALIGN;
        *pnSide = OX_POPUP_LEFT;
    }
    pPoint->y = std::max<LONG>(rectButton.top + 1, work.top);
    // Slides the popup up when it would run past the bottom: from y = 601 with height 200 and a
    // work area ending at 700, it moves to 499 and ends at 699.
    if (pPoint->y + size.cy > work.bottom)
        pPoint->y = work.bottom - size.cy - 1;
}

// TPM_RETURNCMD makes the chosen command the return value. The caller gets 0 when nothing was
// chosen, and also when this menu, the bar or the owner went away meanwhile.
UINT COXBitmapMenu::TrackPopup(CToolBar* pBar, CWnd* pOwner, LPCRECT lpRectExclude)
{
    const int nButton = pBar != nullptr ? DropButton(pBar) : -1;
    CRect rectButton(0, 0, 0, 0);
    if (nButton >= 0) {
        pBar->GetItemRect(nButton, rectButton);
        pBar->ClientToScreen(rectButton);
    }
    CPoint point(rectButton.left, rectButton.bottom);
    UINT nAlignFlags = 0;
    UINT nSide = 0;
    CalcPopupPlacement(this, rectButton, pBar != nullptr ? pBar->GetBarStyle() : CBRS_ORIENT_HORZ,
                       &point, &nAlignFlags, &nSide);
    // The pending messages may destroy the frame (and the bar and owner with
    // it) or have the organizer delete this wrapper: nothing of them is used
    // once it is gone.
    const std::weak_ptr<int> alive = m_pLifeToken;
    // The handles are copied now, because reading them from the bar or owner later could touch
    // deleted objects.
    HWND hBar = pBar != nullptr ? pBar->m_hWnd : nullptr;
    HWND hOwner = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
    // Uses just locals, so it can be called even after this menu has been deleted.
    auto isGone = [&] {
        return alive.expired() || (hBar != nullptr && !::IsWindow(hBar)) ||
               (hOwner != nullptr && !::IsWindow(hOwner));
    };
    PumpPendingMessages();
    if (isGone())
        return 0;
    std::unique_ptr<COXBitmapMenuPopupWnd> pFrame;
    if (nButton >= 0) {
        pFrame = std::make_unique<COXBitmapMenuPopupWnd>(pBar, nButton, nSide);
        pFrame->Create(rectButton);
        m_rectExclude = rectButton;
        // A button from 10 to 34 leaves 11 to 33, which stops where a popup placed by
        // CalcPopupPlacement begins, at 33 below the button or 11 above it.
        m_rectExclude.DeflateRect(0, 1);
    }
    COXBitmapMenu* pPrevious = t_pCurrentMenu;
    t_pCurrentMenu = this;
    const UINT nCommand = static_cast<UINT>(TrackPopupMenu(
        nAlignFlags | TPM_LEFTBUTTON | TPM_RETURNCMD, point.x, point.y, pOwner, lpRectExclude));
    // This and the reset of the frame window touch no member, so they may come before the check
    // that this menu still exists; clearing m_rectExclude must wait for it.
    t_pCurrentMenu = pPrevious;
    pFrame.reset();
    if (isGone())
        return 0;
    m_rectExclude.SetRectEmpty();
    return nCommand;
}

void COXBitmapMenu::UpdateCmdUI(CWnd* pOwner, UINT nIndex, BOOL bSystemMenu)
{
    (void)nIndex;
    if (bSystemMenu || pOwner == nullptr)
        return;
    CFrameWnd* pFrame = pOwner->GetTopLevelFrame();
    // Without a top-level frame, commands that have no handler are disabled as they are by
    // default.
    const BOOL bAutoEnable = pFrame == nullptr || pFrame->m_bAutoMenuEnable;
    COXBitmapMenuCmdUI state;
    state.m_pMenu = this;
    state.m_pParentMenu = ParentMenu(this, pOwner);
    state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetMenuItemID(static_cast<int>(state.m_nIndex));
        // Id 0 is a separator.
        if (state.m_nID == 0)
            continue;
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A submenu item follows the state of its submenu's first command.
            state.m_pSubMenu = GetSubMenu(static_cast<int>(state.m_nIndex));
            // Skips a submenu that is empty or starts with a separator or another submenu, as
            // there is no first command whose state could be taken over.
            if (state.m_pSubMenu == nullptr ||
                (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(pOwner, FALSE);
        } else {
            // A submenu left over from an earlier item would make the update apply to that one.
            state.m_pSubMenu = nullptr;
            state.DoUpdate(pOwner, bAutoEnable && state.m_nID < kFirstSystemCommand);
        }
        // An update handler may have removed items (the recent files).
        const UINT nCount = static_cast<UINT>(GetMenuItemCount());
        if (nCount < state.m_nIndexMax) {
            // Steps back by the number of items removed, so that those which moved up are not
            // missed: at index 4 of 10, with 3 removed, it goes on from 1. The min stops the
            // unsigned index from wrapping when more went than lie before it. Entries with the id
            // just handled are then passed over.
            state.m_nIndex -= std::min(state.m_nIndex, state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount &&
                   GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        // Items added by a handler are taken in too, since the loop's limit follows the current
        // count.
        state.m_nIndexMax = nCount;
    }
}

LRESULT COXBitmapMenu::NotifyOwner(UINT nEvent)
{
    // The owner given to SetCustomizable comes first, the main window second.
    HWND hOwner = m_hOwnerWnd;
    if (hOwner == nullptr && AfxGetMainWnd() != nullptr)
        hOwner = AfxGetMainWnd()->GetSafeHwnd();
    if (hOwner == nullptr || !::IsWindow(hOwner))
        return 0;
    // The receiver has to read the same layout, the header followed by a 32-bit event, once it has
    // recognised kNotifyCode. The structure can live on the stack because SendMessage returns
    // after it has been handled.
    struct
    {
        NMHDR header;
        UINT32 nEvent;
    } notify = {};
    notify.header.hwndFrom = m_pPopupWnd != nullptr ? m_pPopupWnd->GetViewWindow() : nullptr;
    notify.header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hOwner));
    notify.header.code = kNotifyCode;
    notify.nEvent = nEvent;
    return ::SendMessageA(hOwner, WM_NOTIFY, notify.header.idFrom,
                          reinterpret_cast<LPARAM>(&notify));
}

void COXBitmapMenu::Refresh()
{
    // The organizer goes first, so that the open view is refreshed from the items it has prepared.
    if (COXMenuOrganizerLink* pOrganizer = COXMenuOrganizerLink::FindForMainWindow())
        pOrganizer->PrepareMenu(this, FALSE);
    if (m_pPopupWnd != nullptr && ::IsWindow(m_pPopupWnd->GetViewWindow()))
        m_pPopupWnd->RefreshView();
}

void COXBitmapMenu::RedrawItem(int nPosition)
{
    CRect rect;
    // A position the view has no rectangle for is ignored rather than thrown
    // out of a drawing path that runs inside window callbacks.
    if (m_pPopupWnd == nullptr || !::IsWindow(m_pPopupWnd->GetViewWindow()) ||
        !m_pPopupWnd->GetItemRect(nPosition, rect))
        return;
    ::RedrawWindow(m_pPopupWnd->GetViewWindow(), rect, nullptr,
                   RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_UPDATENOW);
}

BOOL COXBitmapMenu::RegisterMenuClass(HINSTANCE hInstance)
{
    if (g_bMenuClassRegistered)
        return TRUE;
    WNDCLASSA menuClass = {};
    if (!::GetClassInfoA(nullptr, kMenuClassName, &menuClass))
        return FALSE;
    // Must be saved before our class is registered, as both share one name; MenuWindowProc would
    // otherwise have nothing to pass messages on to.
    g_pfnSystemMenuProc = menuClass.lpfnWndProc;
    // The drop shadow is taken off. CS_SAVEBITS lets the system keep the screen under the popup
    // and put it back without a repaint.
    menuClass.style = (menuClass.style & ~CS_DROPSHADOW) | CS_SAVEBITS;
    menuClass.hInstance = hInstance;
    menuClass.lpfnWndProc = MenuWindowProc;
    menuClass.lpszClassName = kMenuClassName;
    ::RegisterClassA(&menuClass);
    WNDCLASSA found = {};
    // The lookup decides, not the result of RegisterClassA, so a class that is already there
    // counts as success.
    g_bMenuClassRegistered = ::GetClassInfoA(hInstance, kMenuClassName, &found);
    return g_bMenuClassRegistered;
}

LRESULT CALLBACK COXBitmapMenu::MenuWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    try {
        return GetMenuSkin()->MenuWindowProc(g_pfnSystemMenuProc, hWnd, nMsg, wParam, lParam);
    } catch (...) {
        // An exception must not travel through the system code that called this procedure. It is
        // reported here, and the message then gets the system's own handling.
        AfxReportCurrentException();
        return ::CallWindowProcA(g_pfnSystemMenuProc, hWnd, nMsg, wParam, lParam);
    }
}

HBRUSH COXBitmapMenu::CreateDitherBrush(COLORREF clrFirst, COLORREF clrSecond)
{
    return OXCreateDitherBrush(clrFirst, clrSecond);
}

void COXBitmapMenu::SetCustomizable(BOOL bCustomizable, HWND hOwnerWnd)
{
    m_bCustomizable = bCustomizable;
    // With a null owner, NotifyOwner turns to the main window.
    m_hOwnerWnd = hOwnerWnd;
}

COXDragDropSource* COXBitmapMenu::GetDropSource(CWnd* pOwner)
{
    m_pDropSourceOwner = pOwner;
    m_dropSource.SetOwner(pOwner);
    // The source is a member of this menu: it must not be deleted or used after the menu, and each
    // call gives it a new owner.
    return &m_dropSource;
}

COXDragDropTarget* COXBitmapMenu::GetDropTarget()
{
    // Also a member; the destructor revokes it.
    return &m_dropTarget;
}

void COXBitmapMenu::CalcItemRects(COXItemInfo* pItemInfo, const CRect& rectItem,
                                  CRect& rectImageFrame, CRect& rectImage, CRect& rectText,
                                  CRect& rectShortcut)
{
    GetMenuSkin()->CalcItemRects(pItemInfo,
                                 pItemInfo != nullptr ? pItemInfo->GetImageInfo() : nullptr,
                                 rectItem, rectImageFrame, rectImage, rectText, rectShortcut, this);
}

// The state passed to this and the following drawing methods may hold personalization bits besides
// the system's. Each one adds this menu as the last argument, so the skin knows whose columns and
// settings apply.
void COXBitmapMenu::DrawBackground(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                   const CRect& rectItem, const CRect& rectImage)
{
    GetMenuSkin()->DrawBackground(pDC, nState, pImageInfo, rectItem, rectImage, this);
}

void COXBitmapMenu::DrawButtonFrame(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                    const CRect& rectImageFrame)
{
    GetMenuSkin()->DrawButtonFrame(pDC, nState, pImageInfo, rectImageFrame, this);
}

void COXBitmapMenu::DrawImage(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                              const CRect& rectImage)
{
    GetMenuSkin()->DrawImage(pDC, nState, pImageInfo, rectImage, this);
}

void COXBitmapMenu::DrawText(CDC* pDC, UINT nState, const CString& strText, const CRect& rectText,
                             const CRect& rectShortcut)
{
    GetMenuSkin()->DrawText(pDC, nState, strText, rectText, rectShortcut, this);
}

void COXBitmapMenu::DrawSeparator(CDC* pDC, const CRect& rectItem)
{
    GetMenuSkin()->DrawSeparator(pDC, rectItem, this);
}

void COXBitmapMenu::DrawCustomizeFrame(CDC* pDC, const CRect& rect)
{
    GetMenuSkin()->DrawCustomizeFrame(pDC, rect, this);
}

void COXBitmapMenu::DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bBefore)
{
    GetMenuSkin()->DrawInsertMark(pDC, rect, bBefore, this);
}

void COXBitmapMenu::DrawSubmenuItem(CDC* pDC, UINT nState, const CRect& rectItem,
                                    const CRect& rectArrow, const CString& strText)
{
    GetMenuSkin()->DrawSubmenuItem(pDC, nState, rectItem, rectArrow, strText, this);
}

void COXBitmapMenu::DrawExpansionItem(CDC* pDC, const CRect& rect, UINT nState)
{
    GetMenuSkin()->DrawExpansionItem(pDC, rect, nState, this);
}

void COXBitmapMenuCmdUI::SetText(LPCTSTR lpszText)
{
    auto* pMenu = dynamic_cast<COXBitmapMenu*>(m_pMenu);
    const UINT nType =
        pMenu != nullptr ? ::GetMenuState(pMenu->GetSafeHmenu(), m_nIndex, MF_BYPOSITION) : 0;
    // A missing item gives -1, which would pass the owner-draw test as well, so it is excluded
    // first.
    COXItemInfo* pItemInfo =
        pMenu != nullptr && nType != static_cast<UINT>(-1) && (nType & MFT_OWNERDRAW)
            ? pMenu->GetItemInfo(static_cast<int>(m_nIndex))
            : nullptr;
    if (pItemInfo == nullptr) {
        CCmdUI::SetText(lpszText);
        return;
    }
    // Changes the record and not the menu's string, since the record is what gets drawn. The
    // stored columns stay as they are: a longer text widens its column once CalcColumnWidths runs
    // again. Null becomes an empty text.
    pItemInfo->SetText(lpszText != nullptr ? lpszText : "");
}
