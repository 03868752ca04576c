/*
 * Runs an edit window that is built anew for each edit. StartEdit checks the caller's record,
 * keeps its own copy and creates the window; WindowProc then steers the edit through keys, focus
 * and mouse capture until FinishEdit notifies the parent and hides the window. m_bIsEditing gates
 * this: it is set before the focus is taken and cleared before the capture is released. Messages
 * reflected by the parent arrive in OnChildNotify, which colours the text and lets the window grow
 * within the record's largest rectangle.
 */
#include "toolkit/shortcutbar/OXSHBEdit.h"

#include "framework/gdi/DC.h"

#include <algorithm>

namespace {

// DrawText formats that measure the text for growing: word-wrapped and
// centred for a multi-line editor, one centred line otherwise.
constexpr UINT kMultiLineMeasure = DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_EDITCONTROL;
constexpr UINT kSingleLineMeasure = DT_CALCRECT | DT_SINGLELINE | DT_CENTER;

BOOL RectContains(const CRect& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

BOOL IsMouseMessage(UINT message)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

COXSHBEdit::COXSHBEdit()
{
    m_brushBack.CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
}

COXSHBEdit::~COXSHBEdit()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL COXSHBEdit::IsValidEditInfo(const SHBEditInfo* pInfo) const
{
    const UINT nMask = pInfo->nMask;
    // Growing needs an upper limit, so SHBEIF_ENLARGE without SHBEIF_RECTMAX is refused, as is a
    // bit above SHBEIF_ALL.
    if (nMask > SHBEIF_ALL || ((nMask & SHBEIF_ENLARGE) && !(nMask & SHBEIF_RECTMAX)))
        return FALSE;
    // A start of -1 (no selection) and the pair 0, -1 (the whole text) fit a text of any length,
    // even an empty one. Other positions are compared with the text the edit will show: for
    // "Hello", length 5, a start or end of 4 passes and 5 is refused.
    if ((nMask & SHBEIF_SELRANGE) && pInfo->nSelectionStart != -1 &&
        !(pInfo->nSelectionStart == 0 && pInfo->nSelectionEnd == -1)) {
        int nLength = 0;
        if (nMask & SHBEIF_TEXT)
            nLength = pInfo->lpszText != nullptr ? lstrlenA(pInfo->lpszText) : 0;
        else if (::IsWindow(m_hWnd))
            nLength = GetWindowTextLength();
        if (pInfo->nSelectionStart >= nLength ||
            (pInfo->nSelectionEnd != -1 && pInfo->nSelectionEnd >= nLength))
            return FALSE;
    }
    if (nMask & SHBEIF_RECTDISPLAY) {
        if (::IsRectEmpty(&pInfo->rectDisplay))
            return FALSE;
    } else {
        CRect rectClient;
        if (::IsWindow(m_hWnd))
            GetClientRect(&rectClient);
        if (rectClient.IsRectEmpty())
            return FALSE;
    }
    const CRect rectMax(pInfo->rectMax);
    // GrowWithText clamps between the base and the largest size, and std::clamp is undefined when
    // its lower bound exceeds its upper one, so both the display and the minimum rectangle have to
    // lie inside the maximum.
    if ((nMask & SHBEIF_RECTMAX) && (nMask & SHBEIF_RECTDISPLAY) &&
        !RectContains(rectMax, pInfo->rectDisplay))
        return FALSE;
    if (nMask & SHBEIF_RECTMIN) {
        if (::IsRectEmpty(&pInfo->rectMin))
            return FALSE;
        if ((nMask & SHBEIF_RECTMAX) && !RectContains(rectMax, pInfo->rectMin))
            return FALSE;
    }
    return TRUE;
}

// The editor needs an existing window with a parent. The parent and id come from that window, and
// so do the text, place and style unless the record replaces them; a null record replaces nothing.
// A record that fails the check leaves the current window untouched.
BOOL COXSHBEdit::StartEdit(const SHBEditInfo* pInfo)
{
    if (pInfo != nullptr && !IsValidEditInfo(pInfo))
        return FALSE;
    const BOOL bHadWindow = ::IsWindow(m_hWnd);
    DWORD dwStyle = bHadWindow ? GetStyle() : WS_CHILD | WS_BORDER;
    CString strText;
    CRect rect;
    CWnd* pParent = nullptr;
    UINT nID = kSHBEditId;
    if (bHadWindow) {
        GetWindowText(strText);
        GetWindowRect(&rect);
        pParent = GetParent();
        if (pParent != nullptr)
            pParent->ScreenToClient(&rect);
        nID = static_cast<UINT>(GetDlgCtrlID());
    }
    if (pParent == nullptr)
        return FALSE;

    if (pInfo != nullptr) {
        m_pEditInfo = std::make_unique<SHBEditInfo>(*pInfo);
        // The caller's text may not outlive the call.
        m_text = (pInfo->nMask & SHBEIF_TEXT) && pInfo->lpszText != nullptr ? pInfo->lpszText : "";
        m_pEditInfo->lpszText = m_text.c_str();
        // The caller's font pointer is not kept; when a usable font is given, the stored record
        // points to m_font, a copy built from its LOGFONT.
        m_pEditInfo->pFont = nullptr;
        if (pInfo->nMask & SHBEIF_TEXT)
            strText = m_text.c_str();
        if (pInfo->nMask & SHBEIF_RECTDISPLAY)
            rect = pInfo->rectDisplay;
        if (pInfo->nMask & SHBEIF_STYLE)
            dwStyle = pInfo->dwStyle;
        if ((pInfo->nMask & SHBEIF_FONT) && pInfo->pFont != nullptr &&
            pInfo->pFont->GetSafeHandle() != nullptr) {
            LOGFONTA lf{};
            pInfo->pFont->GetLogFont(&lf);
            m_font.DeleteObject();
            m_font.CreateFontIndirect(&lf);
            m_pEditInfo->pFont = &m_font;
        }
        if (pInfo->nMask & SHBEIF_RECTMIN)
            rect.UnionRect(rect, CRect(pInfo->rectMin));
    } else {
        m_pEditInfo.reset();
    }

    // Styles such as ES_MULTILINE take effect at creation, so the window is rebuilt rather than
    // restyled. What is needed from the old window has been read above.
    if (bHadWindow)
        DestroyWindow();
    // The editor is always a child of its owner, hidden until it is placed.
    dwStyle = (dwStyle | WS_CHILD) & ~(WS_VISIBLE | WS_POPUP);
    if (!CEdit::Create(dwStyle, rect, pParent, nID))
        return FALSE;
    if (m_font.GetSafeHandle() != nullptr)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
    SetWindowText(strText);
    if (m_pEditInfo && (m_pEditInfo->nMask & SHBEIF_CLRBACK)) {
        m_brushBack.DeleteObject();
        m_brushBack.CreateSolidBrush(m_pEditInfo->clrBack);
    }
    if (m_pEditInfo && (m_pEditInfo->nMask & SHBEIF_SELRANGE))
        SetSel(m_pEditInfo->nSelectionStart, m_pEditInfo->nSelectionEnd);
    SetFormattingRect();

    m_bIsEditing = TRUE;
    ShowWindow(SW_SHOW);
    SetFocus();
    return TRUE;
}

void COXSHBEdit::FinishEdit(BOOL bOK)
{
    // Cleared first: releasing the capture and hiding the focused window send WM_CAPTURECHANGED
    // and WM_KILLFOCUS back here, and with the flag still set they could retake the capture or end
    // the edit a second time.
    m_bIsEditing = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CWnd* pParent = GetParent();
    if (pParent != nullptr) {
        NMSHBEDIT record{};
        record.hdr.hwndFrom = m_hWnd;
        record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        record.hdr.code = SHBEN_FINISHEDIT;
        record.bOK = bOK;
        pParent->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    }
    if (::IsWindow(m_hWnd))
        ShowWindow(SW_HIDE);
}

LRESULT COXSHBEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Asks a surrounding dialog for every key; otherwise its keyboard handling would use up
        // Enter and Escape before they arrive as WM_KEYDOWN.
        return CEdit::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (m_bIsEditing && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            FinishEdit(wParam == VK_RETURN);
            return 0;
        }
        break;
    case WM_CHAR:
        // The keys that end an edit are not typed into the text.
        if (wParam == '\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_SETFOCUS: {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        if (m_bIsEditing)
            SetCapture();
        return lResult;
    }
    case WM_KILLFOCUS:
        if (m_bIsEditing && ::GetCapture() == m_hWnd)
            FinishEdit(TRUE);
        break;
    case WM_CAPTURECHANGED:
        // While the editor has the focus it takes back a capture that was released or went to
        // another window; once the focus is gone too, it lets go.
        if (m_bIsEditing && reinterpret_cast<HWND>(lParam) != m_hWnd && ::GetFocus() == m_hWnd)
            SetCapture();
        return 0;
    default:
        if (m_bIsEditing && IsMouseMessage(message) && HandleMouse(message, wParam, lParam))
            return 0;
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL COXSHBEdit::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Captured positions can lie left of or above the window, so the halves are read as signed:
    // 0xFFFB is -5, not 65531.
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CRect rectClient;
    GetClientRect(&rectClient);
    if (rectClient.PtInRect(point)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
        return FALSE;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    ClientToScreen(&point);
    // A button press outside accepts the text and frees the capture before the press is handed on;
    // mere movement leaves the edit running.
    if (message != WM_MOUSEMOVE)
        FinishEdit(TRUE);
    PassMouseOn(message, wParam, point);
    return TRUE;
}

// The capture keeps mouse input from the window under the pointer, so this stands in for the
// system: a hit test, then the client or non-client message, then the request to set the cursor.
void COXSHBEdit::PassMouseOn(UINT message, WPARAM wParam, CPoint ptScreen)
{
    const HWND hTarget = ::WindowFromPoint(ptScreen);
    if (hTarget == nullptr || hTarget == m_hWnd)
        return;
    const LRESULT nHit =
        ::SendMessageA(hTarget, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    // Non-client mouse messages follow the order of the client ones at a fixed offset and carry
    // the hit code and screen coordinates. WM_LBUTTONDOWN, 0x201, plus (0x0A0 - 0x200) gives
    // 0x0A1, WM_NCLBUTTONDOWN.
    if (nHit != HTCLIENT) {
        ::PostMessageA(hTarget, message + (WM_NCMOUSEMOVE - WM_MOUSEMOVE),
                       static_cast<WPARAM>(nHit), MAKELPARAM(ptScreen.x, ptScreen.y));
    } else {
        CPoint ptClient = ptScreen;
        ::ScreenToClient(hTarget, &ptClient);
        ::PostMessageA(hTarget, message, wParam, MAKELPARAM(ptClient.x, ptClient.y));
    }
    ::SendMessageA(hTarget, WM_SETCURSOR, reinterpret_cast<WPARAM>(hTarget),
                   MAKELPARAM(static_cast<WORD>(nHit), message));
}

BOOL COXSHBEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // EN_UPDATE comes after the text has changed but before it is drawn, so the window has its new
    // size when the text appears.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) {
        GrowWithText();
        return TRUE;
    }
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
        HDC hDC = reinterpret_cast<HDC>(wParam);
        const BOOL bBack = m_pEditInfo && (m_pEditInfo->nMask & SHBEIF_CLRBACK);
        ::SetBkColor(hDC, bBack ? m_pEditInfo->clrBack : ::GetSysColor(COLOR_WINDOW));
        if (m_pEditInfo && (m_pEditInfo->nMask & SHBEIF_CLRTEXT))
            ::SetTextColor(hDC, m_pEditInfo->clrText);
        if (pResult != nullptr)
            *pResult = reinterpret_cast<LRESULT>(m_brushBack.GetSafeHandle());
        return TRUE;
    }
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

CRect COXSHBEdit::GetBaseRect() const
{
    return (m_pEditInfo->nMask & SHBEIF_RECTMIN) ? CRect(m_pEditInfo->rectMin)
                                                 : CRect(m_pEditInfo->rectDisplay);
}

void COXSHBEdit::GrowWithText()
{
    const UINT nGrow = SHBEIF_ENLARGE | SHBEIF_RECTMAX;
    if (!m_pEditInfo || (m_pEditInfo->nMask & nGrow) != nGrow || !m_pEditInfo->bEnlargeAsTyping)
        return;
    const CRect rectBase = GetBaseRect();
    const CRect rectMax(m_pEditInfo->rectMax);
    CString strText;
    GetWindowText(strText);
    CRect rectNew = rectBase;
    if (!strText.IsEmpty()) {
        const BOOL bMultiLine = (GetStyle() & ES_MULTILINE) != 0;
        // Borders and the formatting margins come on top of the text.
        CRect rectWindow;
        CRect rectFormat;
        GetWindowRect(&rectWindow);
        SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rectFormat));
        const int nExtraX = rectWindow.Width() - rectFormat.Width();
        const int nExtraY = rectWindow.Height() - rectFormat.Height();
        CClientDC dc(this);
        CFont* pOldFont =
            dc.SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))));
        CRect rectText(0, 0, std::max(0, rectMax.Width() - nExtraX), 0);
        dc.DrawText(strText, &rectText, bMultiLine ? kMultiLineMeasure : kSingleLineMeasure);
        dc.SelectObject(pOldFont);
        // With 90 of text, 10 of borders and margins, a base width of 60 and a largest width of
        // 200 the result is 100; 20 of text stays at 60 and 250 stops at 200.
        const int nWidth =
            std::clamp(rectText.Width() + nExtraX, rectBase.Width(), rectMax.Width());
        const int nHeight =
            std::clamp(rectText.Height() + nExtraY, rectBase.Height(), rectMax.Height());
        const DWORD dwStyle = GetStyle();
        // The window grows away from the edge its text is aligned to. Between 0 and 200, a width
        // of 100 starts at 0 for left, 100 for right and 50 for centred text.
        int nLeft = rectMax.left;
        if (dwStyle & ES_RIGHT)
            nLeft = rectMax.right - nWidth;
        else if (dwStyle & ES_CENTER)
            nLeft = rectMax.left + (rectMax.Width() - nWidth) / 2;
        rectNew = CRect(nLeft, rectMax.top, nLeft + nWidth, rectMax.top + nHeight);
    }
    MoveWindow(&rectNew);
    SetFormattingRect();
}

// Called after each size change so that the text can use the whole client area. Single-line edit
// controls ignore EM_SETRECT.
void COXSHBEdit::SetFormattingRect()
{
    CRect rectClient;
    GetClientRect(&rectClient);
    SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rectClient));
}
