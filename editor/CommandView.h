// CCommandView: the command list of one command pane, an owner-drawn list
// box view showing the visible commands of the pane's current task, with an
// in-place cell editor (CQVEdit), label rows that collapse, and the command
// clipboard.
//
// Rows and positions: the task stores its selected row as the command's
// position in the task (CTask::SelectedRow). The list shows only visible
// commands, so list rows and positions differ below a collapsed label;
// RowFromPosition and PositionFromRow map between them, and everything that
// leaves the view (the selected row, F9, a paste's place) is a position.
#pragma once

#include "editor/ClipboardText.h"
#include "editor/CommandRow.h"
#include "editor/QVEdit.h"
#include "editor/res/Resource.h"
#include "framework/controls/CtrlView.h"
#include "framework/controls/ListBox.h"
#include "framework/core/String.h"

#include <vector>

class CCommand;
class CCommandView;
class CCommandText;
class CQuivaneDoc;
class CTask;

// Menu commands of the list (their ids are the program's resource ids).
inline constexpr UINT kEditInsertCommand = 32774;
inline constexpr UINT kSelectAllCommand = 32778;
inline constexpr UINT kEditDeleteCommand = 32819;
// A message the list swallows on its way to the window.
inline constexpr UINT kSwallowedListMessage = WM_USER + 100;
// Rebuilds the rows once a click that ended an edit has been taken.
inline constexpr UINT kShowLabelLinesMessage = WM_USER + 101;
// The hand cursor over remark circles and collapse boxes, and the marker of
// the row the show server is executing.
inline constexpr UINT kHandCursorResource = IDC_COMMAND_HAND;
inline constexpr UINT kExecutionMarkerBitmap = IDB_EXECUTION_MARKER;
inline constexpr int kCommandRowHeight = 25;
inline constexpr char kHiddenTaskNotice[] = "Only authorized users may view and edit this task.\n"
                                            "Click here to unlock this task for temporary editing.";
inline constexpr char kAddRowText[] = "Click to add new command";
inline constexpr char kInvalidPassphraseText[] = "Invalid passphrase.";
inline constexpr char kInsufficientAccessCaption[] = "Insufficient Access";
// Fields of a time text that count, from the right: frames, seconds, minutes, hours.
inline constexpr int kMaxTimeFieldCount = 4;

// The hint object of hint 3 (kHintGoToCell): the found text that the cell
// editor opens with highlighted. The sender owns it for the call.
class CFoundTextHint : public CObject
{
    DECLARE_DYNAMIC(CFoundTextHint)
public:
    explicit CFoundTextHint(const CString& text) : Text(text) {}
    CString Text;
};

// What the list needs of the frames around it. The editor's frames may
// install their own host; the default one works on the view's document and
// shows the program's own dialogs.
class CommandViewHost
{
public:
    virtual ~CommandViewHost() = default;
    // F9: the show server executes the command at position of the named task.
    virtual void ExecuteCommand(CCommandView& view, const CString& taskName, int position);
    // The unlock dialog; TRUE with the passphrase typed when it was confirmed.
    virtual BOOL AskPassphrase(CCommandView& view, CString& passphrase);
    // A message box over the list; the button pressed.
    virtual int ShowMessage(CCommandView& view, const CString& text, const CString& caption,
                            UINT type);
    // The list took the focus: its frame shows the commands caption active
    // and the tasks caption inactive.
    virtual void OnListFocused(CCommandView& view);

    static CommandViewHost& Current();
    // Installs the host (null reinstalls the default) and returns the one replaced.
    static CommandViewHost* Install(CommandViewHost* host);
};

class CCommandView : public CCtrlView
{
    DECLARE_DYNCREATE(CCommandView)
public:
    CCommandView();
    ~CCommandView() override;

    // Which command pane (0 or 1) the view shows; set by its frame after creation.
    void SetPaneIndex(int pane) { m_nPane = pane; }
    int GetPaneIndex() const { return m_nPane; }
    CQuivaneDoc* GetQuivaneDoc() const;
    // The pane's current task while the document holds it, else null.
    CTask* GetTask() const;
    CListBox& GetListBox() const
    {
        return *reinterpret_cast<CListBox*>(const_cast<CCommandView*>(this));
    }

    // Rows and positions. A hidden command maps to the row of the label that
    // hides it; the task's command count maps to the add row; -1 for none.
    int RowFromPosition(int position) const;
    // The position of the row's command; the command count for the add row; -1 for none.
    int PositionFromRow(int row) const;
    CCommandRow* GetRow(int row) const;
    // The list row of the task's selected command.
    int GetSelectedListRow() const;

    // Shows the command at position of the current task as the current cell
    // (column 1 time, 2 command, 3 label) and, with a found text, opens the
    // cell editor with it highlighted: what the frame's go-to-command does.
    void GoToCommand(int position, int column, const CString* foundText);

    BOOL EnsureRowVisible(int row);
    void SetSelectionOfSelectedRows(BOOL select);

    // Editing.
    BOOL IsEditing() const { return m_Edit.GetSafeHwnd() != nullptr; }
    CQVEdit& GetEditor() { return m_Edit; }
    BOOL BeginCellEdit(const RECT& cell, CCommandText* target, LPCTSTR text, LPCTSTR highlight);
    void CommitCellEdit(BOOL insert, int step);
    // A key in the cell editor ended the edit: commits and moves as the key says.
    void EndCellEditBy(CellEditEnd end);
    void EndCellEdit();
    // The text an edit of target commits: a time normalised, as Enter leaves it.
    CString CommittedCellText(const CCommandText& target, const CString& text) const;
    // The cell editor is open and holds text other than the cell's.
    BOOL HoldsTypedText() const { return m_Edit.HoldsTypedText(); }
    BOOL InsertCommandRow(int row);
    CCommandRow* AddCommandAt(int index);
    BOOL IsUnlockKey(UINT key) const;
    // Rebuilds the rows after labels showed or hid lines, keeping the scroll.
    void UpdateLabelVisibility();
    // A collapsed label that the edit made another line shows the lines it
    // hid, and a line the edit made a label line shows the hidden lines after
    // it: at once when the edit commits by key, after the click that took
    // the focus otherwise (its row is found from the rows as they are).
    void ShowLinesOfEditedLabel();
    void ShowLinesOfEditedLabelLater();
    void ExecuteSelectedCommand();
    // TRUE while the command the editor was opened on is still in its task.
    BOOL IsEditTargetAlive() const;
    // The editor's window is going.
    void CellEditorClosed();
    // The alias lines an edit adds and removes, from its new and starting text.
    void UpdateAliases(const CString& text, const CString& startText);
    void MarkModified();

    static int TimeStringToFrames(const CString& text);
    static CString FramesToTimeString(UINT frames);

    // The task may be changed: unprotected or unlocked.
    static BOOL IsEditable(const CTask* task);
    // The task's commands are not shown: locked with access ReadWrite.
    static BOOL IsHidden(const CTask* task);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // The list scrolled: with the editor open, the rows around it are repainted.
    void OnScrollBy();
    void OnDraw(CDC* pDC) override;

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    int VKeyToItem(UINT nKey, UINT nIndex);

    // Commands.
    void OnEditInsert();
    void OnEditDelete();
    void OnSelectAll();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateEditCut(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditable(CCmdUI* pCmdUI);
    void OnUpdateEditInsert(CCmdUI* pCmdUI);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowLabelLines(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursorMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnVKeyToItemReflect(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Shows the lines the edit uncovered (CCommandClipboard::ShowLinesUncoveredByEdit).
    BOOL ReleaseEditedLabel();
    struct DrawContext;

    // Building.
    void RebuildRows(CTask* task, const CFoundTextHint* found);
    void EmptyList();
    void AppendRow(CCommand* command, int kind);
    void FitLineNumbers(const CTask& task);
    void LayOutRow(CCommandRow& row, const RECT& item) const;
    void OpenEditorOnSelectedCell(const CString* highlight);

    // Selection and the current cell.
    void SelectListRow(int row);
    int GetSelectedColumn() const;
    void SetSelectedColumn(int column);
    void MoveCurrentCell(int row, int column);
    void MoveToRow(int row);
    int ColumnForRow(int row, int column);
    void RememberColumn(int column);
    void HighlightByKey(int from, int to);
    int ShowCurrentCell();
    int ShownColumn(int row);
    int VisibleRowCount() const;
    int LastCommandRow() const;
    void RepaintRow(int row);
    void RepaintAll();
    void RepaintRowsAround(int row);
    std::vector<int> HighlightedRows() const;
    std::vector<const CCommand*> HighlightedCommands() const;
    CCommandText* CellTarget(CCommand& command, int column) const;

    // Keys and mouse.
    BOOL MoveByKey(UINT key);
    BOOL MoveLeft();
    BOOL MoveRight();
    // Opens the editor on the current cell: with its text for Enter, empty
    // for a typed character.
    BOOL StartEditByKey(BOOL enter);
    // Opens the editor empty and types the character into it (a lead byte
    // waits for its trail byte).
    BOOL StartEditByCharacter(UINT character);
    static BOOL IsPrintableCharacter(UINT character);
    void TypeIntoEditor(UINT character);
    void DropCharactersOfKey(LPARAM keyData);
    BOOL ClickCell(CCommandRow& row, int index, CPoint point, UINT flags);
    void ClickAddRow(int index, CPoint point);
    void ToggleRemark(int index);
    void ToggleCollapse(CCommandRow& row);
    void OfferUnlock();
    void DefaultClickLocked(UINT message, UINT flags, CPoint point);
    HCURSOR CursorAt(CPoint point) const;

    // Drawing.
    void DrawRow(HDC dc, CCommandRow& row, int index, CTask& task, const RECT& item,
                 BOOL highlighted);
    BOOL CorrectRowKind(CCommandRow& row, int index, const RECT& item);
    void DrawCurrentCell(DrawContext& draw);
    void DrawCommandRow(DrawContext& draw);
    void DrawLabelRow(DrawContext& draw);
    void DrawAddRow(DrawContext& draw);
    void DrawSelectionBar(DrawContext& draw, COLORREF fill);
    void DrawLineNumber(DrawContext& draw);
    void DrawMarker(DrawContext& draw);
    void DrawBox(HDC dc, const RECT& box, BOOL collapsed);
    void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent);
    void DrawCellText(DrawContext& draw, const RECT& cell, const CString& text, HFONT font,
                      COLORREF colour);
    void DrawHiddenNotice(HDC dc, const RECT& client);

    // Clipboard.
    void RemoveRowsOf(const std::vector<const CCommand*>& removed);
    void PasteCommands();
    void ShowPasted(const std::vector<CCommand*>& pasted);
    // Highlights the rows of the commands, as LB_SETSEL on each would.
    void HighlightRowsOf(const std::vector<CCommand*>& commands);
    // Says why a copy, cut or paste of commands could not be done.
    void ReportClipboardFailure(ClipboardStatus status, const char* action);

    int m_nPane = 0;
    CQVEdit m_Edit{*this};
    RECT m_rcCurrentCell{};
    LONG m_nNumberWidening = 0;
    int m_nRememberedColumn = kCommandColumn;
    HFONT m_hNormalFont = nullptr;
    HFONT m_hBoldFont = nullptr;
    HFONT m_hStruckFont = nullptr;
    HCURSOR m_hArrowCursor = nullptr;
    HCURSOR m_hIBeamCursor = nullptr;
    HCURSOR m_hHandCursor = nullptr;
    HBITMAP m_hMarkerBitmap = nullptr;
    // While the view paints the list off screen: the area being painted, so
    // rows outside it are skipped.
    BOOL m_bPainting = FALSE;
    RECT m_rcPaint{};
    // The task and command the open editor writes to.
    CTask* m_pEditTask = nullptr;
    CCommand* m_pEditCommand = nullptr;
    // The lead byte of a double-byte character that reached the list: its
    // trail byte comes to the list next, and the two go to the editor together.
    BYTE m_nPendingLeadByte = 0;
};
