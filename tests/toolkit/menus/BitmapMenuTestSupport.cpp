#include "tests/toolkit/menus/BitmapMenuTestSupport.h"

namespace {

constexpr int kImageSize = 16;
constexpr UINT_PTR kInspectTimer = 7;
constexpr UINT kInspectDelay = 300;

// A timer callback gets no context pointer, so the menu and the result are passed through these
// globals. They are set only for the duration of TrackAndInspect.
COXBitmapMenu* g_pInspected = nullptr;
CPopupResult* g_pResult = nullptr;

// Runs once, inside the menu loop: the timer is killed first, and EndMenu at the end is what lets
// TrackPopup return. Everything that holds only while the popup is open must be read before that.
void CALLBACK InspectOpenMenu(HWND hOwner, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(hOwner, nId);
    HWND hPopup = ::FindWindowA("#32768", nullptr);
    g_pResult->bOpened = hPopup != nullptr;
    if (hPopup != nullptr)
        ::GetWindowRect(hPopup, g_pResult->rectPopup);
    g_pResult->rectExclude = g_pInspected->GetExcludeRect();
    g_pResult->nRecordsWhileOpen = g_pInspected->GetPopupRecords().GetCount();
    const int count = g_pInspected->GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        RECT rect = {};
        ::GetMenuItemRect(hOwner, g_pInspected->GetSafeHmenu(), static_cast<UINT>(i), &rect);
        g_pResult->itemHeights.push_back(rect.bottom - rect.top);
    }
    ::EndMenu();
}

} // namespace

CTestBitmapMenu::CTestBitmapMenu()
{
    CreatePopupMenu();
}

// A negative image index means no image, and id 0 makes a separator. The record holds a plain
// pointer to its image, so m_images owns the images; they are held by unique_ptr, so their
// addresses survive growth of the container. The record's address becomes the item data by which
// the menu finds it again.
void CTestBitmapMenu::AddItems(CImageList* pImages, std::initializer_list<CTestItem> items)
{
    for (const CTestItem& item : items) {
        COXImageInfo* pImage = nullptr;
        if (item.nImage >= 0) {
            m_images.push_back(std::make_unique<COXImageInfo>(pImages, item.nImage));
            pImage = m_images.back().get();
        }
        COXItemInfo* pInfo = AddItemData(std::make_unique<COXItemInfo>(pImage, item.strText));
        const UINT nFlags = item.nId == 0 ? MF_OWNERDRAW | MF_SEPARATOR : MF_OWNERDRAW;
        AppendMenu(nFlags, item.nId, reinterpret_cast<LPCTSTR>(pInfo));
    }
}

MEASUREITEMSTRUCT CTestBitmapMenu::Measure(int nPosition)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_DATA;
    // The lookup is by position, because separators share the id 0.
    GetMenuItemInfo(static_cast<UINT>(nPosition), &info, TRUE);
    // Sizes start at zero, so an item that MeasureItem leaves alone reports a height of 0.
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = info.wID;
    measure.itemData = info.dwItemData;
    MeasureItem(&measure);
    return measure;
}

void CTestBitmapMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Cleared first, so that a state left by the previous item is not recorded if the base class
    // never reaches DrawBackground.
    m_nLastBackgroundState = 0;
    COXBitmapMenu::DrawItem(lpDrawItemStruct);
    const int count = GetMenuItemCount();
    m_drawnStates.resize(static_cast<size_t>(count));
    // The draw request carries no position, so the item is found by comparing record addresses
    // with its item data.
    for (int i = 0; i < count; ++i) {
        COXItemInfo* pInfo = GetItemInfo(i);
        if (reinterpret_cast<ULONG_PTR>(pInfo) != lpDrawItemStruct->itemData)
            continue;
        // The state the part got: the system's plus the personalized bits.
        m_drawnStates[static_cast<size_t>(i)] = m_nLastBackgroundState;
        CRect rectFrame, rectImage, rectText, rectShortcut;
        CalcItemRects(pInfo, lpDrawItemStruct->rcItem, rectFrame, rectImage, rectText,
                      rectShortcut);
        if (pInfo->GetImageInfo() != nullptr)
            m_imageCentre[i] = ::GetPixel(lpDrawItemStruct->hDC, rectImage.CenterPoint().x,
                                          rectImage.CenterPoint().y);
    }
}

void CTestBitmapMenu::DrawBackground(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                     const CRect& rectItem, const CRect& rectImage)
{
    m_nLastBackgroundState = nState;
    COXBitmapMenu::DrawBackground(pDC, nState, pImageInfo, rectItem, rectImage);
}

void CTestBitmapMenu::DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bBefore)
{
    m_insertMarks.emplace_back(rect.top, bBefore);
    COXBitmapMenu::DrawInsertMark(pDC, rect, bBefore);
}

void CTestBitmapMenu::DrawCustomizeFrame(CDC* pDC, const CRect& rect)
{
    m_customizeFrames.push_back(rect.top);
    COXBitmapMenu::DrawCustomizeFrame(pDC, rect);
}

// Draws one item into a throwaway bitmap; what remains is what the overrides recorded. The item
// sits below the measured heights of those before it, as in a popup: after two items of 20, the
// third starts at 40.
void CTestBitmapMenu::DrawAt(int nPosition, UINT nState)
{
    int nTop = 0;
    for (int i = 0; i < nPosition; ++i)
        nTop += static_cast<int>(Measure(i).itemHeight);
    const MEASUREITEMSTRUCT measure = Measure(nPosition);
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would lose the colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 300, 300);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_MENU;
    draw.itemID = measure.itemID;
    draw.itemData = measure.itemData;
    draw.itemState = nState;
    draw.hDC = hDC;
    draw.hwndItem = reinterpret_cast<HWND>(GetSafeHmenu());
    draw.rcItem = {0, nTop, 200, nTop + static_cast<int>(measure.itemHeight)};
    DrawItem(&draw);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
}

// Separators appear as 0 and submenus as the unsigned form of -1, as GetMenuItemID reports them.
std::vector<UINT> CTestBitmapMenu::Ids() const
{
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(); ++i)
        ids.push_back(GetMenuItemID(i));
    return ids;
}

CFakeOrganizer::CFakeOrganizer(HWND hWndFrame) : m_hWndFrame(hWndFrame)
{
    Register(hWndFrame, this);
}

CFakeOrganizer::~CFakeOrganizer()
{
    Register(m_hWndFrame, nullptr);
}

// The menu argument is ignored, so one collection of hidden positions serves whichever menu asks.
void CFakeOrganizer::SetItemShown(COXBitmapMenu*, int nPosition, BOOL bShown)
{
    if (bShown)
        m_hiddenPositions.erase(nPosition);
    else
        m_hiddenPositions.insert(nPosition);
}

CNotifyOwner::CNotifyOwner()
{
    WNDCLASSA wndClass = {};
    wndClass.lpfnWndProc = WndProc;
    wndClass.hInstance = ::GetModuleHandleA(nullptr);
    wndClass.lpszClassName = "QuivaneTestNotifyOwner";
    ::RegisterClassA(&wndClass);
    m_hWnd = ::CreateWindowExA(0, wndClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, wndClass.hInstance, nullptr);
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CNotifyOwner::~CNotifyOwner()
{
    ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK CNotifyOwner::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Null for messages sent during CreateWindowExA, since the pointer is stored only after the
    // window exists.
    auto* pThis = reinterpret_cast<CNotifyOwner*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (nMsg == WM_NOTIFY && pThis != nullptr) {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pHeader->code != COXBitmapMenu::kNotifyCode)
            return 0;
        UINT32 nEvent = 0;
        // The event number is read from the 32 bits directly after the NMHDR. Each event is
        // recorded, whether or not it is vetoed; with 3 in m_vetoes, event 3 is answered with 1
        // and others with 0.
        std::memcpy(&nEvent, reinterpret_cast<const BYTE*>(lParam) + sizeof(NMHDR), sizeof(nEvent));
        pThis->m_events.push_back(nEvent);
        return pThis->m_vetoes.count(nEvent) != 0 ? 1 : 0;
    }
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

CPopupResult TrackAndInspect(COXBitmapMenu& menu, CWnd& owner, CToolBar* pBar)
{
    CPopupResult result;
    g_pInspected = &menu;
    g_pResult = &result;
    owner.SetForegroundWindow();
    ::SetTimer(owner.GetSafeHwnd(), kInspectTimer, kInspectDelay, InspectOpenMenu);
    // Blocks until the popup closes, so the timer has to be running already.
    menu.TrackPopup(pBar, &owner, nullptr);
    g_pInspected = nullptr;
    g_pResult = nullptr;
    return result;
}

// DrawText with DT_CALCRECT only measures. Without DT_NOPREFIX the ampersand is not counted, so
// "&Open" is as wide as "Open".
int MenuTextWidth(const CString& strText)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT hFont = ::CreateFontIndirectA(&metrics.lfMenuFont);
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    RECT rect = {0, 0, 0, 0};
    ::DrawTextA(hDC, strText, -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    ::DeleteObject(hFont);
    return rect.right - rect.left;
}

CTestImages::CTestImages()
{
    m_list.Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 3, 0);
    HDC hScreen = ::GetDC(nullptr);
    // The order fixes the image indexes: 0 red, 1 green, 2 blue. Each bitmap is deselected before
    // it is added, and can be deleted afterwards because the list keeps its own copy.
    for (COLORREF color : {kRed, kGreen, kBlue}) {
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kImageSize, kImageSize);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        HBRUSH hBrush = ::CreateSolidBrush(color);
        RECT rect = {0, 0, kImageSize, kImageSize};
        ::FillRect(hDC, &rect, hBrush);
        ::DeleteObject(hBrush);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::ImageList_AddMasked(m_list.GetSafeHandle(), hBitmap, RGB(255, 0, 255));
        ::DeleteObject(hBitmap);
    }
    ::ReleaseDC(nullptr, hScreen);
}

CTestImages::~CTestImages()
{
    m_list.DeleteImageList();
}

void BitmapMenuFixture::SetUp()
{
    ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "menu owner", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200,
                                 nullptr, nullptr));
    m_app.m_pMainWnd = &m_owner;
}

void BitmapMenuFixture::TearDown()
{
    // Detached first, because MFC posts a quit message when the thread's main window is destroyed,
    // which could end later message loops.
    m_app.m_pMainWnd = nullptr;
    m_owner.DestroyWindow();
}
