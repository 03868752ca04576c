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
    m_bStored = FALSE;
    m_strStartText = target != nullptr ? target->OriginalText : CString();
    m_strAliasText = m_strStartText;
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
    const BOOL control = ::GetKeyState(VK_CONTROL) < 0;
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_RETURN:
        m_View.EndCellEditBy(control ? CellEditEnd::EnterAddingBelow : CellEditEnd::Enter);
        return TRUE;
    case VK_TAB:
        // Tab and Shift+Tab leave the cell as Enter does.
        if (control)
            break;
        m_View.EndCellEditBy(CellEditEnd::Enter);
        return TRUE;
    case VK_ESCAPE:
        OnEscape();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // With Shift or Ctrl the arrows edit, as in any edit box.
        if (shift || control)
            break;
        m_View.EndCellEditBy(key == VK_UP ? CellEditEnd::Up : CellEditEnd::Down);
        return TRUE;
    case 'A':
        // Ctrl+A selects the editor's text, not the task's commands.
        if (!control || ::GetKeyState(VK_MENU) < 0)
            break;
        SetSel(0, -1);
        return TRUE;
    default:
        break;
    }
    StoreCaretPosition(key);
    return CEdit::PreTranslateMessage(pMsg);
}

// The one commit of the typed text, whatever ends the edit (Enter, Tab, Up,
// Down, a click elsewhere, EndCellEdit before a close, save or build); the
// command view calls it for every key that ends the edit. An empty text
// keeps what the cell held, a time is normalised, and the editor then shows
// what was written, so its closing writes nothing else.
void CQVEdit::CommitTypedText()
{
    if (m_pTarget == nullptr || !m_View.IsEditTargetAlive())
        return;
    CString text = ReadText();
    text.Trim();
    // A commit wrote it already, and nothing was typed since.
    if (m_bStored && text == m_pTarget->OriginalText)
        return;
    if (IsTakenBack(text))
        return;
    if (text.IsEmpty())
        text = m_strStartText;
    Store(m_View.CommittedCellText(*m_pTarget, text));
    ShowTargetText();
}

// The show's aliases follow the line: the alias of what the line said before goes, its new one
// comes.
void CQVEdit::Store(const CString& text)
{
    if (m_pTarget == nullptr || !m_View.IsEditTargetAlive())
        return;
    WriteTarget(text);
    m_View.UpdateAliases(m_pTarget->OriginalText, m_strAliasText);
    m_strAliasText = m_pTarget->OriginalText;
    m_bStored = TRUE;
}

void CQVEdit::OnEscape()
{
    SetWindowText(m_strStartText);
    if (m_pTarget != nullptr && m_View.IsEditTargetAlive()) {
        WriteTarget(m_strStartText);
        m_View.UpdateAliases(m_strStartText, m_strAliasText);
    }
    // Nothing is committed: the closing's loss of focus must not write the text again.
    m_pTarget = nullptr;
    Close();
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
    CommitTypedText();
    if (m_pTarget != nullptr)
        m_View.ShowLinesOfEditedLabelLater();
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
