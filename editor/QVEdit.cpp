#include "editor/QVEdit.h"

#include "document/Command.h"
#include "editor/CommandView.h"

BEGIN_MESSAGE_MAP(CQVEdit, CEdit)
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CQVEdit::AttachToCell(CCommandText* target)
{
    m_pTarget = target;
    m_bOpenedEmptyByKey = FALSE;
    m_strStartText = target != nullptr ? target->OriginalText : CString();
    SetWindowText(m_strStartText);
}

void CQVEdit::ShowTargetText()
{
    if (m_hWnd != nullptr && m_pTarget != nullptr && m_View.IsEditTargetAlive())
        SetWindowText(m_pTarget->OriginalText);
}

void CQVEdit::Close()
{
    if (m_hWnd == nullptr || m_bClosing)
        return;
    m_bClosing = TRUE;
    DestroyWindow();
    m_bClosing = FALSE;
}

BOOL CQVEdit::HoldsTypedText() const
{
    return m_hWnd != nullptr && ReadText() != m_strStartText;
}

CString CQVEdit::ReadText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

// A key that opened the editor and whose text was taken back again leaves
// the cell as it was, however the editor is left.
BOOL CQVEdit::IsTakenBack(const CString& text) const
{
    CString trimmed = text;
    trimmed.Trim();
    return m_bOpenedEmptyByKey && trimmed.IsEmpty();
}

void CQVEdit::WriteTarget(const CString& text)
{
    if (m_pTarget == nullptr || !m_View.IsEditTargetAlive())
        return;
    if (text != m_pTarget->OriginalText)
        m_View.MarkModified();
    m_pTarget->SetText(text);
}

BOOL CQVEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd)
        return CEdit::PreTranslateMessage(pMsg);
    const UINT key = static_cast<UINT>(pMsg->wParam);
    switch (key) {
    case VK_RETURN:
        return OnEnter(::GetKeyState(VK_CONTROL) < 0);
    case VK_ESCAPE:
        OnEscape();
        return TRUE;
    case VK_UP:
        OnUpDown(-1);
        return TRUE;
    case VK_DOWN:
        OnUpDown(1);
        return TRUE;
    default:
        StoreCaretPosition(key);
        return CEdit::PreTranslateMessage(pMsg);
    }
}

BOOL CQVEdit::OnEnter(BOOL withControl)
{
    CString text = ReadText();
    // An empty Enter keeps what the cell held.
    if (text.IsEmpty())
        text = m_strStartText;
    WriteTarget(text);
    ShowTargetText();
    if (withControl) {
        m_View.CommitCellEdit(TRUE, 1);
        return TRUE;
    }
    m_View.CommitCellEdit(FALSE, 0);
    Close();
    return TRUE;
}

void CQVEdit::OnEscape()
{
    SetWindowText(m_strStartText);
    WriteTarget(m_strStartText);
    Close();
}

void CQVEdit::OnUpDown(int step)
{
    const CString text = ReadText();
    if (!IsTakenBack(text))
        WriteTarget(text);
    m_View.CommitCellEdit(FALSE, step);
}

// The whole character goes in at once: an edit control given the two bytes of
// a double-byte character as two WM_CHARs may take each for a character.
void CQVEdit::TypeCharacter(const char* character)
{
    ReplaceSel(character, TRUE);
    int start = 0;
    GetSel(start, m_nCaretPos);
}

void CQVEdit::StoreCaretPosition(UINT key)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    m_nCaretPos = (key == VK_LEFT || key == VK_BACK) ? end : end + 1;
}

void CQVEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    if (m_pTarget != nullptr && m_View.IsEditTargetAlive()) {
        CString text = ReadText();
        text.Trim();
        if (!IsTakenBack(text)) {
            WriteTarget(text);
            m_View.UpdateAliases(text, m_strStartText);
            m_View.ShowLinesOfEditedLabelLater();
        }
    }
    Close();
}

void CQVEdit::OnDestroy()
{
    CEdit::OnDestroy();
    m_pTarget = nullptr;
    m_View.CellEditorClosed();
    // Only a focus the editor held goes back to the list: a click elsewhere keeps its window.
    const HWND focus = ::GetFocus();
    if (::IsWindow(m_View.GetSafeHwnd()) && (focus == nullptr || focus == m_hWnd))
        m_View.SetFocus();
}

void CQVEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    CEdit::OnLButtonUp(nFlags, point);
    int start = 0;
    GetSel(start, m_nCaretPos);
}
