/*
 * Shows commands as two-line rows in a docking bar. The bar owns the list, fits it to its client
 * area and sets the row height, while the list draws its own rows. A row's description is stored
 * in a second column of zero width, from which the drawing code reads it back. Row drawing, the
 * custom-draw answer and the column setup are free functions on a plain list control, so a list
 * view can use them as well.
 */
#include "editor/AvailableCommandsBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CAvailableCommandsListCtrl, CListCtrl)
IMPLEMENT_DYNAMIC(CAvailableCommandsBar, COXSizeControlBar)

BEGIN_MESSAGE_MAP(CAvailableCommandsListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CAvailableCommandsBar, COXSizeControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MEASUREITEM()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_NCRBUTTONDOWN()
ON_WM_NCRBUTTONUP()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kSelectedFill = RGB(127, 127, 127);
constexpr COLORREF kRowFill = RGB(255, 255, 255);
constexpr COLORREF kRowEdge = RGB(192, 192, 192);
constexpr COLORREF kSelectedNameColor = RGB(250, 250, 250);
constexpr COLORREF kSelectedDescriptionColor = RGB(255, 255, 255);
constexpr COLORREF kDescriptionColor = RGB(127, 127, 127);
constexpr COLORREF kResetTextColor = RGB(0, 0, 0);
// The selected row's rounded background, inside the row.
constexpr RECT kSelectedInset = {2, 3, 2, 1};
constexpr int kSelectedCornerWidth = 4;
constexpr int kSelectedCornerHeight = 3;
constexpr int kNameOffsetX = 8;
constexpr int kNameOffsetY = 6;
constexpr int kDescriptionOffsetX = 1;
constexpr int kDescriptionOffsetY = 4;
// The names column leaves room for the vertical scroll bar (wider where the
// system draws wider bars, or the list would also scroll sideways).
constexpr int kScrollBarAllowance = 16;

int ScrollBarAllowance()
{
    // The parentheses keep a max macro from the Windows headers from expanding here.
    return (std::max)(kScrollBarAllowance, ::GetSystemMetrics(SM_CXVSCROLL));
}
constexpr UINT kToolkitStyleContextMenu = 4;

LOGFONTA ListFont(CListCtrl& list)
{
    LOGFONTA lf = {};
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT));
    // WM_GETFONT gives null while the control uses the system font; the GUI font then stands in,
    // so the result is always based on a real font.
    if (hFont == nullptr)
        hFont = ::GetStockObject(DEFAULT_GUI_FONT);
    ::GetObjectA(hFont, sizeof(lf), &lf);
    return lf;
}

void FillRowBackground(HDC hDC, const CRect& row, BOOL bSelected)
{
    if (!bSelected) {
        CBrush white(kRowFill);
        ::FillRect(hDC, &row, static_cast<HBRUSH>(white.GetSafeHandle()));
        return;
    }
    CRgn region;
    // The inset holds four margins, not a rectangle: a row from (0, 0) to (200, 40) gets a region
    // from (2, 3) to (198, 39).
    region.CreateRoundRectRgn(row.left + kSelectedInset.left, row.top + kSelectedInset.top,
                              row.right - kSelectedInset.right, row.bottom - kSelectedInset.bottom,
                              kSelectedCornerWidth, kSelectedCornerHeight);
    CBrush grey(kSelectedFill);
    ::FillRgn(hDC, static_cast<HRGN>(region.GetSafeHandle()),
              static_cast<HBRUSH>(grey.GetSafeHandle()));
}

void DrawRowEdges(HDC hDC, const CRect& row)
{
    CPen pen(PS_SOLID, 1, kRowEdge);
    // The old pen has to be selected again before pen is destroyed, because GDI does not delete a
    // pen that is in use.
    HGDIOBJ hOldPen = ::SelectObject(hDC, pen.GetSafeHandle());
    ::MoveToEx(hDC, row.left, row.top, nullptr);
    ::LineTo(hDC, row.right, row.top);
    ::MoveToEx(hDC, row.right, row.bottom, nullptr);
    ::LineTo(hDC, row.left, row.bottom);
    ::SelectObject(hDC, hOldPen);
}

// Draws from the top left of rect, clipped to it and without word wrapping. It leaves the text
// color black, so a caller that needs the previous color must read it first.
void DrawRowText(HDC hDC, HFONT hFont, const CString& text, CRect rect, COLORREF color)
{
    HGDIOBJ hOldFont = ::SelectObject(hDC, hFont);
    ::SetTextColor(hDC, color);
    ::DrawTextA(hDC, text, text.GetLength(), &rect, 0);
    ::SetTextColor(hDC, kResetTextColor);
    ::SelectObject(hDC, hOldFont);
}

} // namespace

void DrawAvailableCommandRow(CListCtrl& list, const DRAWITEMSTRUCT& draw)
{
    const int item = static_cast<int>(draw.itemID);
    // An item number of -1, which owner drawing uses for an empty list, ends here too.
    if (item < 0 || item >= list.GetItemCount())
        return;
    HDC hDC = draw.hDC;
    const CRect row(draw.rcItem);
    const BOOL bSelected = (list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    // Covers the background mode and text color changed below, so the next row starts from the
    // caller's settings.
    const int savedDC = ::SaveDC(hDC);
    FillRowBackground(hDC, row, bSelected);
    DrawRowEdges(hDC, row);
    ::SetBkMode(hDC, TRANSPARENT);

    LOGFONTA lf = ListFont(list);
    CFont normal;
    normal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&lf);

    CRect name = row;
    name.OffsetRect(kNameOffsetX, kNameOffsetY);
    // An unselected name takes the color the context came with. It is read before the first
    // DrawRowText, which resets it.
    const COLORREF nameColor = bSelected ? kSelectedNameColor : ::GetTextColor(hDC);
    DrawRowText(hDC, static_cast<HFONT>(bold.GetSafeHandle()), list.GetItemText(item, 0), name,
                nameColor);

    CRect description = name;
    description.left += kDescriptionOffsetX;
    // A font given by character height has a negative lfHeight, so subtracting it moves down. With
    // -12 and a row top of 0, the name starts at 6 and the description at 6 + 4 + 12 = 22.
    description.top += kDescriptionOffsetY - ListFont(list).lfHeight;
    DrawRowText(hDC, static_cast<HFONT>(normal.GetSafeHandle()), list.GetItemText(item, 1),
                description, bSelected ? kSelectedDescriptionColor : kDescriptionColor);
    ::RestoreDC(hDC, savedDC);
}

LRESULT AvailableCommandsCustomDraw(const NMHDR* pNotify)
{
    const auto* pDraw = reinterpret_cast<const NMLVCUSTOMDRAW*>(pNotify);
    // The answer to the first stage asks for a notification per item; without it the item stage
    // would not arrive.
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NEWFONT;
    default:
        return CDRF_DODEFAULT;
    }
}

void InsertAvailableCommandColumns(CListCtrl& list)
{
    CRect client;
    list.GetClientRect(&client);
    list.InsertColumn(0, kAvailableCommandsColumn, LVCFMT_LEFT, client.Width());
    list.InsertColumn(1, kDescriptionColumn, LVCFMT_LEFT, 0);
}

BOOL CAvailableCommandsListCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // The styles must be present at creation, because a list with fixed owner drawing asks for its
    // row height at that time.
    cs.style |= kAvailableCommandsListStyle;
    return CListCtrl::PreCreateWindow(cs);
}

void CAvailableCommandsListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDraw)
{
    DrawAvailableCommandRow(*this, *lpDraw);
}

void CAvailableCommandsListCtrl::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = AvailableCommandsCustomDraw(pNotify);
}

// The list shows no context menu.
void CAvailableCommandsListCtrl::OnRButtonDown(UINT, CPoint) {}
// As the base class is not called, a right-button release does not turn into a context menu
// message either.
void CAvailableCommandsListCtrl::OnRButtonUp(UINT, CPoint) {}

CAvailableCommandsBar::CAvailableCommandsBar() : COXSizeControlBar(kToolkitStyleContextMenu) {}

// The comparison ignores case, and a name equal to existing ones goes behind them: "Play" added to
// "Go", "play", "Stop" gets position 2. The returned index holds only until a later insertion or
// removal shifts the row.
int CAvailableCommandsBar::AddCommand(LPCTSTR pszName, LPCTSTR pszDescription)
{
    // Not every list control sorts owner-drawn rows itself: the row goes
    // where the sorted order puts it.
    int position = 0;
    while (position < m_List.GetItemCount() &&
           ::lstrcmpiA(m_List.GetItemText(position, 0), pszName) <= 0)
        ++position;
    // The list has the sorting style and may settle on another index, so the description goes to
    // the row it reports. A negative result means nothing was inserted.
    const int row = m_List.InsertItem(position, pszName);
    if (row >= 0)
        m_List.SetItemText(row, 1, pszDescription);
    return row;
}

void CAvailableCommandsBar::RemoveAllCommands()
{
    m_List.DeleteAllItems();
}

int CAvailableCommandsBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (COXSizeControlBar::OnCreate(lpcs) == -1)
        return -1;
    // The empty rectangle is enough here, as OnSize gives the list its real size. Returning -1
    // makes the creation of the bar fail.
    if (!m_List.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kAvailableCommandsListID))
        return -1;
    InsertAvailableCommandColumns(m_List);
    return 0;
}

void CAvailableCommandsBar::OnSize(UINT nType, int cx, int cy)
{
    COXSizeControlBar::OnSize(nType, cx, cy);
    // A size message can arrive while the bar is being created, before the list has a window.
    if (m_List.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_List.MoveWindow(&client);
    // With a client width of 300 and a scroll bar 17 pixels wide, the names get 283.
    m_List.SetColumnWidth(0, client.Width() - ScrollBarAllowance());
    m_List.SetColumnWidth(1, 0);
}

// A list sends this request to its parent, which is why the bar answers it and not the list.
void CAvailableCommandsBar::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasure)
{
    lpMeasure->itemHeight = kAvailableCommandRowHeight;
}

// The bar shows no context menu.
void CAvailableCommandsBar::OnRButtonDown(UINT, CPoint) {}
void CAvailableCommandsBar::OnRButtonUp(UINT, CPoint) {}
void CAvailableCommandsBar::OnNcRButtonDown(UINT, CPoint) {}
void CAvailableCommandsBar::OnNcRButtonUp(UINT, CPoint) {}
void CAvailableCommandsBar::OnContextMenu(CWnd*, CPoint) {}
