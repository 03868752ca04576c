/*
 * Creates the system edit control and handles selection and character positions, where a reply
 * must be unpacked or a second message sent.
 */
#include "framework/controls/Edit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0;
    DWORD end = 0;
    // The pointer form delivers full 32-bit positions, which the packed return value can't hold.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    // EM_SETSEL doesn't scroll, so bringing the caret into view takes its own message.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

CPoint CEdit::PosFromChar(UINT nChar) const
{
    const auto position = static_cast<DWORD>(SendMessage(EM_POSFROMCHAR, nChar));
    // Each half is signed: 0xFFF0 becomes -16, as for a character scrolled out past the left or
    // top edge.
    return CPoint(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
}
