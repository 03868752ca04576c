/*
 * Draws one integer, centred, in a small popup window. SetValueAt stores the number and its text,
 * moves the window and, when asked to show it, invalidates it; the paint that follows draws the
 * text and corrects the window's size. The size is therefore settled in OnPaint, from a fixed
 * sample text, and not by SetValueAt. Until Create has made the window, SetValueAt only stores the
 * value and Hide does nothing.
 */
#include "editor/EditPointToolTip.h"

namespace {

constexpr COLORREF kTipBackground = RGB(255, 255, 225);
constexpr COLORREF kTipText = RGB(0, 0, 0);
// A negative height asks for the height of the characters themselves, without the font's internal
// leading.
constexpr int kFontHeight = -9;
constexpr int kFontWeight = 500;
// The window is as wide as the widest value it shows, plus these margins.
constexpr char kWidestValue[] = "1000";
constexpr int kMarginX = 6;
constexpr int kMarginY = 4;

LPCTSTR RegisterTipClass()
{
    // No background brush is set, so the background is left to OnEraseBkgnd.
    WNDCLASSA wndClass = {};
    wndClass.style = CS_GLOBALCLASS | CS_NOCLOSE;
    wndClass.lpfnWndProc = ::DefWindowProcA;
    wndClass.hInstance = AfxGetInstanceHandle();
    wndClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wndClass.lpszClassName = CEditPointToolTip::kClassName;
    return AfxRegisterClass(&wndClass) ? CEditPointToolTip::kClassName : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CEditPointToolTip, CWnd)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CEditPointToolTip::CEditPointToolTip() : m_strValue("00"), m_rectWindow(10, 10, 15, 15) {}

BOOL CEditPointToolTip::Create(CWnd* pParent, const RECT& rect)
{
    LPCTSTR className = RegisterTipClass();
    if (className == nullptr)
        return FALSE;
    return CreateEx(0, className, "", WS_POPUP | WS_BORDER, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr);
}

int CEditPointToolTip::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_font.CreateFont(kFontHeight, 0, 0, 0, kFontWeight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, "Verdana");
    return 0;
}

BOOL CEditPointToolTip::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kTipBackground);
    // TRUE tells Windows that the background is done, so it does not erase again.
    return TRUE;
}

void CEditPointToolTip::OnPaint()
{
    CPaintDC dc(this);
    CFont* pOldFont = dc.SelectObject(&m_font);
    dc.SetTextColor(kTipText);
    dc.SetBkMode(TRANSPARENT);
    CRect client;
    GetClientRect(&client);
    dc.DrawText(m_strValue, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The size fits the widest value, so the window does not jump as values change.
    const CSize extent = dc.GetTextExtent(kWidestValue, static_cast<int>(sizeof(kWidestValue) - 1));
    // The sample must be measured before this, while m_font is still selected; the old font goes
    // back before dc is released.
    dc.SelectObject(pOldFont);
    CRect window;
    GetWindowRect(&window);
    const int cx = extent.cx + 2 * kMarginX;
    const int cy = extent.cy + 2 * kMarginY;
    // An extent of 28 by 11 gives a window of 40 by 19, border included. Once the size is right,
    // later paints skip the call and cause no further resizing.
    if (window.Width() != cx || window.Height() != cy)
        SetWindowPos(nullptr, 0, 0, cx, cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CEditPointToolTip::SetValueAt(int nValue, POINT point, BOOL bShow)
{
    m_nValue = nValue;
    m_strValue.Format("%d", nValue);
    if (GetSafeHwnd() == nullptr)
        return;
    GetWindowRect(&m_rectWindow);
    // Without bShow the window still moves but stays hidden or visible as it was; these flags
    // never hide it.
    UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (bShow)
        flags |= SWP_SHOWWINDOW;
    SetWindowPos(nullptr, point.x, point.y, 0, 0, flags);
    if (bShow)
        Invalidate(TRUE);
}

void CEditPointToolTip::Hide()
{
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
}
