/*
 * Runs a tool tip popup from mouse message to painted text. RelayEvent picks the tool under the
 * pointer and starts a one-shot delay; when it ends, OnInitialDelay checks the pointer again and
 * Show fetches the text, measures it, places the window and displays it, after which a repeating
 * timer decides when to hide it. m_pCurrentTool, m_bHidden, m_bExpanded and m_bHasExtendedText
 * carry the state between these steps and the painting. Create has to run first, since mouse
 * messages are ignored while there is no window.
 */
#include "toolkit/menus/OXToolTipWnd.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineBreak = '\n';
// What the collapsed text ends with and the expanded text begins with: the
// room of the marker that tells that a click unfolds or folds the tip.
constexpr char kMarkerSpace[] = "  ";
// The marker's half width and its height.
constexpr int kMarkerHalfWidth = 3;
constexpr int kMarkerHeight = 3;

// The process-wide status font of the system, read at first use.
LOGFONT& StatusFont()
{
    static LOGFONT s_logFont = [] {
        LOGFONT logFont = {};
        NONCLIENTMETRICSA metrics = {};
        // The size before the padded border was added, which every system accepts.
        metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
            logFont = metrics.lfStatusFont;
        else
            ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
        return logFont;
    }();
    return s_logFont;
}

void RefreshStatusFont()
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        StatusFont() = metrics.lfStatusFont;
}

// Compares height, weight, italics, character set and face name only, so a font that differs just
// in underlining still counts as the status font. SetFont stores the answer, which decides whether
// the tip follows later changes of the system settings.
BOOL IsStatusFont(const LOGFONT& logFont)
{
    const LOGFONT& status = StatusFont();
    return logFont.lfHeight == status.lfHeight && logFont.lfWeight == status.lfWeight &&
           logFont.lfItalic == status.lfItalic && logFont.lfCharSet == status.lfCharSet &&
           lstrcmpA(logFont.lfFaceName, status.lfFaceName) == 0;
}

// A device context for measuring text in the tip's font: the tip window's
// own, or the screen's while the window does not exist.
class CMeasureDC
{
public:
    CMeasureDC(HWND hWnd, HFONT hFont) : m_hWnd(hWnd)
    {
        m_hDC = ::GetDC(hWnd);
        m_hOldFont = m_hDC != nullptr && hFont != nullptr ? ::SelectObject(m_hDC, hFont) : nullptr;
    }
    ~CMeasureDC()
    {
        if (m_hOldFont != nullptr)
            ::SelectObject(m_hDC, m_hOldFont);
        if (m_hDC != nullptr)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
    HGDIOBJ m_hOldFont;
};

int WidestLine(HDC hDC, const CString& strText)
{
    int nWidest = 0;
    int nStart = 0;
    // The comparison includes the length itself, so an empty text or one ending in a line break
    // still gets its last, empty line. For "ab\ncdef" the rounds measure characters 0 to 1 and 3
    // to 6, then nStart becomes 8, past the length 7, and the loop ends.
    while (nStart <= strText.GetLength()) {
        int nEnd = strText.Find(kLineBreak, nStart);
        if (nEnd < 0)
            nEnd = strText.GetLength();
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(hDC, static_cast<LPCSTR>(strText) + nStart, nEnd - nStart, &size);
        nWidest = std::max<int>(nWidest, size.cx);
        nStart = nEnd + 1;
    }
    return nWidest;
}

} // namespace

BEGIN_MESSAGE_MAP(COXToolTipWnd, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_SETFOCUS()
ON_WM_DESTROY()
ON_WM_SETTINGCHANGE()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

COXToolTipWnd::COXToolTipWnd()
{
    m_logFont = StatusFont();
    m_font.CreateFontIndirect(&m_logFont);
}

COXToolTipWnd::~COXToolTipWnd()
{
    // The window goes first, while the font and the tools that its message handlers use still
    // exist; m_pCurrentTool only points into m_tools and owns nothing.
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    m_font.DeleteObject();
    m_pCurrentTool = nullptr;
    m_tools.clear();
}

BOOL COXToolTipWnd::Create(CWnd* pOwner)
{
    // Only the pointer is kept, so the owner's CWnd must outlive the use of the tip.
    m_pOwner = pOwner;
    // The class has no background brush, as OnPaint fills the client area itself. The window
    // starts without a size; Show gives it one.
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, lpszClass, "", WS_POPUP, 0, 0, 0, 0,
                    pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr, nullptr);
}

BOOL COXToolTipWnd::AddTool(CWnd* pWnd, UINT nId, const CRect& rect, LPCSTR lpszText, int nWidth,
                            COLORREF clrText, COLORREF clrBack)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    COXToolTipTool* pTool = FindTool(pWnd, nId);
    if (pTool == nullptr) {
        // Tools are held by pointer, so growing the vector does not move them and m_pCurrentTool
        // stays valid.
        m_tools.push_back(std::make_unique<COXToolTipTool>());
        pTool = m_tools.back().get();
    }
    pTool->hWnd = pWnd->GetSafeHwnd();
    pTool->uId = nId;
    pTool->rect = rect;
    // LPSTR_TEXTCALLBACKA is a marker value and no readable address, so it has to be recognised
    // before the text is copied.
    pTool->bTextCallback = lpszText == LPSTR_TEXTCALLBACKA;
    pTool->strText = pTool->bTextCallback || lpszText == nullptr ? CString() : CString(lpszText);
    pTool->nWidth = std::max(0, nWidth);
    pTool->clrTextColor = clrText == CLR_DEFAULT ? m_clrTextColor : clrText;
    pTool->clrBackColor = clrBack == CLR_DEFAULT ? m_clrBackColor : clrBack;
    return TRUE;
}

void COXToolTipWnd::RelayEvent(const MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_MOUSEMOVE || m_hWnd == nullptr)
        return;
    COXToolTipTool* pTool = FindToolAt(pMsg->pt);
    // Moving within one tool changes nothing, so it neither restarts the delay nor brings back a
    // tip that has timed out; for that the pointer has to reach another tool, or none, first.
    if (pTool == m_pCurrentTool)
        return;
    KillTimer(kCheckTimer);
    // Hide sets m_bHidden, so the flag is cleared after it; left set, it would make OnTimer drop
    // the initial timer without showing anything.
    Hide();
    m_pCurrentTool = pTool;
    m_bHidden = FALSE;
    if (pTool != nullptr)
        SetTimer(kInitialTimer, m_nInitialDelay);
}

BOOL COXToolTipWnd::SetFont(LOGFONT* pLogFont, BOOL bRedraw)
{
    if (pLogFont == nullptr)
        return FALSE;
    m_logFont = *pLogFont;
    m_bDefaultFont = IsStatusFont(m_logFont);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_logFont);
    if (bRedraw && ::IsWindow(m_hWnd))
        Invalidate();
    return TRUE;
}

COXToolTipTool* COXToolTipWnd::FindTool(CWnd* pWnd, UINT nId)
{
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    for (const auto& pTool : m_tools) {
        if (pTool->hWnd == hWnd && pTool->uId == nId)
            return pTool.get();
    }
    return nullptr;
}

BOOL COXToolTipWnd::HitTest(HWND hWnd, int x, int y, OXTOOLINFO* pInfo)
{
    // Each round either finds a tool of the window or moves down to a child,
    // so the search ends at the deepest window.
    POINT point = {x, y};
    BOOL bDescended = TRUE;
    while (bDescended) {
        bDescended = FALSE;
        for (const auto& pTool : m_tools) {
            if (pTool->hWnd == hWnd && pTool->rect.PtInRect(point)) {
                if (pInfo != nullptr)
                    *pInfo = InfoOf(pTool.get());
                return TRUE;
            }
        }
        for (const auto& pTool : m_tools) {
            if (pTool->hWnd == hWnd || !::IsChild(hWnd, pTool->hWnd))
                continue;
            POINT pointInChild = point;
            ::MapWindowPoints(hWnd, pTool->hWnd, &pointInChild, 1);
            // Descending needs a rectangle that already holds the point, in the child's own
            // coordinates, so the next round is sure to return a tool of that window.
            if (pTool->rect.PtInRect(pointInChild)) {
                hWnd = pTool->hWnd;
                point = pointInChild;
                bDescended = TRUE;
                break;
            }
        }
    }
    return FALSE;
}

COXToolTipTool* COXToolTipWnd::FindToolAt(CPoint pointScreen)
{
    if (m_pOwner == nullptr || !::IsWindow(m_pOwner->GetSafeHwnd()))
        return nullptr;
    const HWND hOwner = m_pOwner->GetSafeHwnd();
    HWND hWnd = ::WindowFromPoint(pointScreen);
    // WindowFromPoint passes over disabled children and reports the owner instead, so the owner is
    // searched again for a visible child. With no child there the call gives the owner itself, and
    // outside the client area null, which leaves hWnd unchanged.
    if (hWnd == hOwner) {
        POINT pointClient = pointScreen;
        ::ScreenToClient(hOwner, &pointClient);
        if (HWND hChild = ::ChildWindowFromPointEx(hOwner, pointClient, CWP_SKIPINVISIBLE))
            hWnd = hChild;
    }
    // The tip is a popup and no child of the owner, so with the pointer over the tip the result is
    // null; OnCheckInterval therefore tests the tip's rectangle separately.
    if (hWnd == nullptr || (hWnd != hOwner && !::IsChild(hOwner, hWnd)))
        return nullptr;
    POINT pointClient = pointScreen;
    ::ScreenToClient(hWnd, &pointClient);
    OXTOOLINFO info = {};
    if (!HitTest(hWnd, pointClient.x, pointClient.y, &info))
        return nullptr;
    return FindTool(CWnd::FromHandle(info.hwnd), static_cast<UINT>(info.uId));
}

// Also sets m_bHasExtendedText, which the painting and the click handler read, and picks the half
// by m_bExpanded, so that flag has to be set before the call. "Open\rOpens a file" gives "Open"
// and two spaces while collapsed, two spaces and "Opens a file" while expanded.
CString COXToolTipWnd::GetToolText(COXToolTipTool* pTool)
{
    if (pTool == nullptr)
        return CString();
    CString strText = pTool->strText;
    if (pTool->bTextCallback && m_pOwner != nullptr && ::IsWindow(m_pOwner->GetSafeHwnd())) {
        NMTTDISPINFOA dispInfo = {};
        dispInfo.hdr.hwndFrom = m_hWnd;
        dispInfo.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(pTool->hWnd));
        dispInfo.hdr.code = TTN_NEEDTEXTA;
        m_pOwner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(pTool->uId),
                              reinterpret_cast<LPARAM>(&dispInfo));
        // The inline buffer is the owner's to fill; it is cut at its end.
        dispInfo.szText[std::size(dispInfo.szText) - 1] = '\0';
        // The owner can answer in three ways: with a module handle, lpszText is a string resource
        // id; otherwise a non-null lpszText is the text; and if it is still null, the inline
        // buffer is taken. Resource text is cut at kMaxResourceText characters.
        if (dispInfo.hinst != nullptr) {
            char buffer[kMaxResourceText + 1] = {};
            ::LoadStringA(dispInfo.hinst,
                          static_cast<UINT>(reinterpret_cast<UINT_PTR>(dispInfo.lpszText)), buffer,
                          static_cast<int>(std::size(buffer)));
            strText = buffer;
        } else if (dispInfo.lpszText != nullptr) {
            strText = dispInfo.lpszText;
        } else {
            strText = dispInfo.szText;
        }
    }
    m_bHasExtendedText = strText.Find(kCarriageReturn) >= 0;
    if (!m_bHasExtendedText)
        return strText;
    if (m_bExpanded)
        return CString(kMarkerSpace) + GetSubString(strText, 1, kCarriageReturn);
    return GetSubString(strText, 0, kCarriageReturn) + kMarkerSpace;
}

CRect COXToolTipWnd::CalcTextRect(CString strText, int nMaxWidth)
{
    CMeasureDC dc(m_hWnd, static_cast<HFONT>(m_font.GetSafeHandle()));
    CRect rect(0, 0, 0, 0);
    if (dc.Get() == nullptr)
        return rect;
    rect.right = nMaxWidth > 0 ? nMaxWidth : WidestLine(dc.Get(), strText);
    ::DrawTextA(dc.Get(), strText, strText.GetLength(), rect, m_nTextFormat | DT_CALCRECT);
    // OnPaint takes the same margins off again, so the text gets the size measured here. With the
    // margins 2, 2, 3 and 3 a text of 100 by 13 pixels gives a tip of 105 by 18.
    rect.right += m_rectMargins.left + m_rectMargins.right;
    rect.bottom += m_rectMargins.top + m_rectMargins.bottom;
    return rect;
}

CRect COXToolTipWnd::CalcTipPosition(CPoint point, OXTOOLINFO* pInfo, CRect rectText)
{
    CRect rect(point, rectText.Size());
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoA(::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &monitor))
        return rect;
    const CRect rectMonitor(monitor.rcMonitor);
    // Horizontally the tip is pushed back: on a monitor ending at 1920, a tip from 1900 to 2000
    // moves to 1820 to 1920. The left edge is tested last, so a tip wider than the monitor loses
    // its right end and keeps the start of its lines.
    if (rect.right > rectMonitor.right)
        rect.OffsetRect(rectMonitor.right - rect.right, 0);
    if (rect.left < rectMonitor.left)
        rect.OffsetRect(rectMonitor.left - rect.left, 0);
    if (rect.bottom > rectMonitor.bottom && pInfo != nullptr && ::IsWindow(pInfo->hwnd)) {
        CRect rectTool;
        ::GetWindowRect(pInfo->hwnd, rectTool);
        rect.MoveToY(rectTool.top - rect.Height());
    }
    return rect;
}

void COXToolTipWnd::Show(CPoint pointScreen, BOOL bExpanded)
{
    if (!m_bActive || m_pCurrentTool == nullptr || !::IsWindow(m_hWnd))
        return;
    m_bExpanded = bExpanded;
    const CString strText = GetToolText(m_pCurrentTool);
    if (strText.IsEmpty())
        return;
    const CRect rectText = CalcTextRect(strText, m_pCurrentTool->nWidth);
    OXTOOLINFO info = InfoOf(m_pCurrentTool);
    const CRect rectTip = CalcTipPosition(pointScreen, &info, rectText);
    // Hiding first and dropping the old bits makes the window paint anew when a visible tip
    // changes its text, as on unfolding. ShowWindow is called directly because Hide would set
    // m_bHidden and end the check timer at its next tick.
    ShowWindow(SW_HIDE);
    SetWindowPos(nullptr, rectTip.left, rectTip.top, rectTip.Width(), rectTip.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
}

void COXToolTipWnd::Hide()
{
    if (::IsWindow(m_hWnd))
        ShowWindow(SW_HIDE);
    m_bHidden = TRUE;
}

CString COXToolTipWnd::GetSubString(const CString& strText, int n, char chSeparator)
{
    if (n < 0)
        return CString();
    int nStart = 0;
    for (int i = 0; i < n; ++i) {
        const int nNext = strText.Find(chSeparator, nStart);
        if (nNext < 0)
            return CString();
        nStart = nNext + 1;
    }
    const int nEnd = strText.Find(chSeparator, nStart);
    return nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
}

OXTOOLINFO COXToolTipWnd::InfoOf(const COXToolTipTool* pTool) const
{
    OXTOOLINFO info = {};
    info.cbSize = sizeof(info);
    info.uFlags = pTool->uFlags;
    info.hwnd = pTool->hWnd;
    info.uId = pTool->uId;
    info.rect = pTool->rect;
    info.hinst = ::GetModuleHandleA(nullptr);
    // The text pointer leads into the tool's own string, so the information is good only until the
    // tool is changed or destroyed.
    info.lpszText = pTool->bTextCallback ? LPSTR_TEXTCALLBACKA
                                         : const_cast<LPSTR>(static_cast<LPCSTR>(pTool->strText));
    info.lParam = pTool->lParam;
    info.nWidth = pTool->nWidth;
    info.clrTextColor = pTool->clrTextColor;
    info.clrBackColor = pTool->clrBackColor;
    return info;
}

COLORREF COXToolTipWnd::TextColorOf(const COXToolTipTool* pTool) const
{
    // CLR_DEFAULT is resolved at each paint and not when the tool is added, so such a tip follows
    // changes of the system colours.
    return pTool->clrTextColor == CLR_DEFAULT ? ::GetSysColor(COLOR_INFOTEXT) : pTool->clrTextColor;
}

COLORREF COXToolTipWnd::BackColorOf(const COXToolTipTool* pTool) const
{
    return pTool->clrBackColor == CLR_DEFAULT ? ::GetSysColor(COLOR_INFOBK) : pTool->clrBackColor;
}

// ---- Messages ----------------------------------------------------------------

void COXToolTipWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_pCurrentTool == nullptr)
        return;
    const CString strText = GetToolText(m_pCurrentTool);
    if (strText.IsEmpty())
        return;
    CRect rectClient;
    GetClientRect(rectClient);

    HBRUSH hBrush = ::CreateSolidBrush(BackColorOf(m_pCurrentTool));
    HGDIOBJ hOldBrush = dc.SelectObject(hBrush);
    HGDIOBJ hOldPen = dc.SelectObject(::GetStockObject(BLACK_PEN));
    dc.Rectangle(rectClient);
    dc.SelectObject(hOldPen);
    dc.SelectObject(hOldBrush);
    ::DeleteObject(hBrush);

    CRect rectText(rectClient);
    rectText.DeflateRect(m_rectMargins.left, m_rectMargins.top, m_rectMargins.right,
                         m_rectMargins.bottom);
    HGDIOBJ hOldFont = dc.SelectObject(m_font.GetSafeHandle());
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = dc.SetTextColor(TextColorOf(m_pCurrentTool));
    dc.DrawText(strText, rectText, m_nTextFormat);
    if (m_bHasExtendedText)
        DrawMarker(&dc, rectText, strText);
    dc.SetTextColor(clrOldText);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(hOldFont);
}

void COXToolTipWnd::DrawMarker(CDC* pDC, const CRect& rectText, const CString& strShown)
{
    // Collapsed, the two spaces end the last line; expanded, they begin the
    // first one.
    const CSize sizeSpace = pDC->GetTextExtent(kMarkerSpace, 2);
    TEXTMETRICA metrics = {};
    pDC->GetTextMetrics(&metrics);
    const int nLineHeight = std::max<int>(1, metrics.tmHeight);
    CRect rectMeasured(0, 0, rectText.Width(), 0);
    pDC->DrawText(strShown, rectMeasured, m_nTextFormat | DT_CALCRECT);
    const int cx = m_bExpanded ? rectText.left + sizeSpace.cx / 2
                               : rectText.left + rectMeasured.Width() - sizeSpace.cx / 2;
    const int cy = m_bExpanded ? rectText.top + nLineHeight / 2
                               : rectText.top + rectMeasured.Height() - nLineHeight / 2;
    // Collapsed, the triangle points down; expanded, up. With kMarkerHeight 3 the collapsed tip
    // lies at cy + 2 and its base at cy - 1; expanded they are at cy - 2 and cy + 1.
    const int nTipY = m_bExpanded ? cy - kMarkerHeight / 2 - 1 : cy + kMarkerHeight / 2 + 1;
    const int nBaseY = m_bExpanded ? nTipY + kMarkerHeight : nTipY - kMarkerHeight;
    const POINT points[] = {
        {cx - kMarkerHalfWidth, nBaseY}, {cx + kMarkerHalfWidth, nBaseY}, {cx, nTipY}};
    HGDIOBJ hOldBrush = pDC->SelectObject(::GetStockObject(BLACK_BRUSH));
    HGDIOBJ hOldPen = pDC->SelectObject(::GetStockObject(BLACK_PEN));
    pDC->Polygon(points, static_cast<int>(std::size(points)));
    pDC->SelectObject(hOldPen);
    pDC->SelectObject(hOldBrush);
}

void COXToolTipWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kInitialTimer && nIDEvent != kCheckTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_pCurrentTool == nullptr || m_bHidden) {
        StopTimer(nIDEvent);
        return;
    }
    if (nIDEvent == kInitialTimer)
        OnInitialDelay();
    else
        OnCheckInterval();
}

void COXToolTipWnd::StopTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
    Hide();
}

void COXToolTipWnd::OnInitialDelay()
{
    KillTimer(kInitialTimer);
    POINT point = {0, 0};
    ::GetCursorPos(&point);
    if (FindToolAt(point) != m_pCurrentTool)
        return;
    Show(CPoint(point.x + m_ptOffset.x, point.y + m_ptOffset.y), FALSE);
    m_nElapsed = 0;
    SetTimer(kCheckTimer, m_nCheckInterval);
}

void COXToolTipWnd::OnCheckInterval()
{
    m_nElapsed += m_nCheckInterval;
    POINT point = {0, 0};
    ::GetCursorPos(&point);
    COXToolTipTool* pTool = FindToolAt(point);
    if (pTool != nullptr && pTool != m_pCurrentTool) {
        StopTimer(kCheckTimer);
        return;
    }
    CRect rectTip;
    GetWindowRect(rectTip);
    const BOOL bOverTip = IsWindowVisible() && rectTip.PtInRect(point);
    // The time limit applies only over the tool: with a check each 500 ms and a limit of 5000, the
    // tenth tick finds 5000 < 5000 false and hides the tip. Over the tip itself it stays as long
    // as the pointer does, so the user can read or click it.
    const BOOL bOverTool = pTool == m_pCurrentTool && m_nElapsed < m_nDisplayTime;
    if (!bOverTool && !bOverTip)
        StopTimer(kCheckTimer);
}

void COXToolTipWnd::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    if (m_bHasExtendedText && IsWindowVisible()) {
        CRect rectTip;
        GetWindowRect(rectTip);
        // The same corner is passed back without the pointer offset, so the tip unfolds in place,
        // apart from a shift at a monitor edge.
        Show(rectTip.TopLeft(), !m_bExpanded);
    }
    if (m_hFocusWnd != nullptr && ::IsWindow(m_hFocusWnd))
        ::SetFocus(m_hFocusWnd);
}

void COXToolTipWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    m_hFocusWnd = pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr;
}

void COXToolTipWnd::OnDestroy()
{
    KillTimer(kInitialTimer);
    KillTimer(kCheckTimer);
    CWnd::OnDestroy();
}

void COXToolTipWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    if (!m_bDefaultFont)
        return;
    // The stored status font is renewed first; SetFont compares against it, so the tip still
    // counts as using the default font afterwards.
    RefreshStatusFont();
    SetFont(&StatusFont(), TRUE);
}

int COXToolTipWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    return MA_NOACTIVATE;
}

LRESULT COXToolTipWnd::OnSetFont(WPARAM wParam, LPARAM /*lParam*/)
{
    LOGFONT logFont = {};
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(wParam);
    // Only the description is copied from the caller's font, so the tip does not depend on that
    // handle; a null handle or one that is no font falls back to the status font.
    if (hFont == nullptr || ::GetObjectA(hFont, sizeof(logFont), &logFont) != sizeof(logFont))
        logFont = StatusFont();
    SetFont(&logFont, TRUE);
    return 0;
}

LRESULT COXToolTipWnd::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return reinterpret_cast<LRESULT>(m_font.GetSafeHandle());
}
