// CQVEdit: the command list's in-place cell editor. It edits one time or
// command text (its target) and writes the typed text back when editing
// ends, the same way whatever ends it (CommitTypedText). Enter, Ctrl+Enter,
// Tab, Escape, Up/Down and Ctrl+A are seen here before the edit control and
// the program's accelerators; a key that ends the edit is only passed on to
// the command view (CCommandView::EndCellEditBy), which commits and moves.
#pragma once

#include "framework/controls/Edit.h"
#include "framework/core/String.h"

class CCommandView;
class CCommandText;

// The control id of the cell editor inside the list.
inline constexpr UINT kCellEditorId = 101;

// The key that ended an edit in the cell editor.
enum class CellEditEnd
{
    Enter,            // Enter, Tab or Shift+Tab: the editor closes
    EnterAddingBelow, // Ctrl+Enter: a new command below, edited
    Up,               // the cell above is edited
    Down,             // the cell below is edited
};

class CQVEdit : public CEdit
{
public:
    explicit CQVEdit(CCommandView& view) : m_View(view) {}

    // Shows the target's text as typed and remembers it as the starting text.
    void AttachToCell(CCommandText* target);
    // The window text becomes the target's text, so that the commit of the
    // coming kill-focus writes what was already committed.
    void ShowTargetText();
    // Destroys the window; its kill-focus handling commits the text.
    void Close();
    // Writes the typed text to the target as Enter does, whatever ends the edit.
    void CommitTypedText();
    // The editor holds text other than what the cell held when it opened.
    BOOL HoldsTypedText() const;
    // The editor was opened empty by a typed key: left empty, it changes
    // nothing however it is left (AttachToCell forgets this).
    void MarkOpenedEmptyByKey() { m_bOpenedEmptyByKey = TRUE; }
    // Types a character (one or two bytes) that came to the list, the one
    // that opened the editor, at the caret, and remembers the caret.
    void TypeCharacter(const char* character);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CCommandText* m_pTarget = nullptr;
    // Where the caret goes when an editor next opens without a text to highlight.
    int m_nCaretPos = 0;
    CString m_strStartText;

protected:
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();
    void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void OnEscape();
    void StoreCaretPosition(UINT key);
    // Sets the target's text, marking the show modified when it changes.
    void WriteTarget(const CString& text);
    void Store(const CString& text);
    CString ReadText() const;
    // The text a key typed into an empty editor was taken back again.
    BOOL IsTakenBack(const CString& text) const;

    CCommandView& m_View;
    // Set while the editor destroys its own window, so the kill-focus that the
    // destruction sends does not destroy it a second time.
    BOOL m_bClosing = FALSE;
    BOOL m_bOpenedEmptyByKey = FALSE;
    // Set once a text was written to the target during this edit.
    BOOL m_bStored = FALSE;
    // The line whose alias the show holds now: the starting text until a text is written.
    CString m_strAliasText;
};
