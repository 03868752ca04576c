/*
 * Moves values between dialog controls and variables in the direction m_bSaveAndValidate gives,
 * and checks them when saving. PrepareCtrl and PrepareEditCtrl look up a control for the DDX_
 * functions and record it in the CDataExchange. The DDV_ functions take no control ID and rely on
 * that record, so each must directly follow the DDX_ call for its field. A rejected value is
 * reported in a message box, then Fail returns the focus to the recorded control and throws, which
 * ends the exchange.
 */
#include "framework/dialogs/DataExchange.h"

#include "framework/app/MessageBox.h"
#include "framework/windows/Wnd.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>

IMPLEMENT_DYNAMIC(CUserException, CException)

namespace {

constexpr char kParseInt[] = "Please enter an integer.";
constexpr char kParseUInt[] = "Please enter a positive integer.";
constexpr char kMaxCharsFormat[] = "Please enter no more than %d characters.";
constexpr char kRangeFormat[] = "Please enter an integer between %d and %d.";
constexpr char kRangeUnsignedFormat[] = "Please enter an integer between %u and %u.";

CString WindowText(HWND hWnd)
{
    CString text;
    const int length = ::GetWindowTextLengthA(hWnd);
    // The extra character holds the terminator. The buffer starts as an empty string in case
    // nothing is read, and ReleaseBuffer(-1) measures the text again, because the reported length
    // may exceed what is copied.
    LPTSTR buffer = text.GetBufferSetLength(length + 1);
    buffer[0] = '\0';
    ::GetWindowTextA(hWnd, buffer, length + 1);
    text.ReleaseBuffer(-1);
    return text;
}

// The whole text must be a number in range; white space around it is allowed.
bool ParseSigned(const CString& text, long long minValue, long long maxValue, long long* value)
{
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(trimmed, &end, 10);
    // strtoll stops at the first character it cannot use, so *end refuses "12abc". errno, cleared
    // beforehand, reveals a number too large for long long, which strtoll would otherwise just
    // clamp.
    if (errno != 0 || end == nullptr || *end != '\0' || parsed < minValue || parsed > maxValue)
        return false;
    *value = parsed;
    return true;
}

bool ParseUnsigned(const CString& text, unsigned long long maxValue, unsigned long long* value)
{
    CString trimmed(text);
    trimmed.Trim();
    // strtoull accepts a minus sign and wraps, so "-1" would parse as the largest value. Trimming
    // first guarantees that the sign is at index 0.
    if (trimmed.IsEmpty() || trimmed[0] == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(trimmed, &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0' || parsed > maxValue)
        return false;
    *value = parsed;
    return true;
}

// The limits of T bound the parse, so the final cast loses nothing: for a 32-bit int, 2147483648
// is refused. Fail does not return, so value keeps its old content when the text is rejected.
template <class T> void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%lld", static_cast<long long>(value));
        ::SetWindowTextA(hWndCtrl, text);
        return;
    }
    long long parsed = 0;
    if (!ParseSigned(WindowText(hWndCtrl), std::numeric_limits<T>::min(),
                     std::numeric_limits<T>::max(), &parsed)) {
        AfxMessageBox(kParseInt, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = static_cast<T>(parsed);
}

// The same exchange with 0 as the lower bound: for a 32-bit UINT, 4294967295 passes and 4294967296
// is refused.
template <class T> void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%llu", static_cast<unsigned long long>(value));
        ::SetWindowTextA(hWndCtrl, text);
        return;
    }
    unsigned long long parsed = 0;
    if (!ParseUnsigned(WindowText(hWndCtrl), std::numeric_limits<T>::max(), &parsed)) {
        AfxMessageBox(kParseUInt, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = static_cast<T>(parsed);
}

} // namespace

void AfxThrowUserException()
{
    // Thrown as a pointer, so a handler must catch a pointer to CUserException or to a base of it.
    throw new CUserException;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr) {
        AfxTrace("Dialog control %d does not exist.\n", nIDC);
        AfxThrowNotSupportedException();
    }
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        // EM_SETSEL is meant for edit controls; 0 to -1 selects the whole text, so typing replaces
        // the rejected entry.
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        ::SetWindowTextA(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeSigned(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeSigned(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeUnsigned(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    ExchangeUnsigned(pDX, nIDC, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// When saving, -1 remains if no button is checked; when filling, -1 unchecks every radio button in
// the group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from this button to the next control with WS_GROUP.
    int index = 0;
    for (HWND hWnd = hWndCtrl; hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT), ++index) {
        if (hWnd != hWndCtrl && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_GROUP) != 0)
            break;
        if ((::SendMessageA(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageA(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageA(hWnd, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

// -1 means no selection in both directions: CB_GETCURSEL returns it as CB_ERR, and CB_SETCURSEL
// clears the selection when given it.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The control is not recorded as an edit control, so a following DDV_MaxChars sets no typing limit
// and only checks the length when saving.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(hWndCtrl);
        return;
    }
    // The matching item is selected; an editable combo box shows the text anyway.
    if (::SendMessageA(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR)
        ::SetWindowTextA(hWndCtrl, value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An exchange can run repeatedly on one dialog, so an attached object is left alone. The
    // recorded last control then stays unchanged too.
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

// Filling limits what can be typed into an edit control; saving checks the length, so with nChars
// 10 a text of 11 is refused.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString prompt;
        prompt.Format(kMaxCharsFormat, nChars);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        pDX->Fail();
    } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl != nullptr &&
               pDX->m_bEditLastControl) {
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}

// Both limits are inclusive. A preceding DDX_Text has already stored the number, so a refused
// value stays in the variable.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString prompt;
    prompt.Format(kRangeFormat, minVal, maxVal);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString prompt;
    prompt.Format(kRangeUnsignedFormat, minVal, maxVal);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}
