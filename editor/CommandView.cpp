#include "editor/CommandView.h"

#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/CommandClipboard.h"
#include "editor/MemoryDC.h"
#include "framework/app/MessageBox.h"
#include "framework/controls/ListBox.h"
#include "framework/core/CodePage.h"
#include "framework/gdi/DC.h"
#include "language/ParsedCommand.h"
#include "language/Vocabulary.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include <mbstring.h>

IMPLEMENT_DYNAMIC(CFoundTextHint, CObject)
IMPLEMENT_DYNCREATE(CCommandView, CCtrlView)

namespace {

// Colours of the list.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kDarkGrey = RGB(127, 127, 127);
constexpr COLORREF kLineNumberFill = RGB(224, 224, 224);
constexpr COLORREF kCurrentCellFill = RGB(255, 255, 240);
constexpr COLORREF kLabelBarFill = RGB(127, 0, 0);
constexpr COLORREF kCollapseBoxFrame = RGB(159, 159, 159);

// The list's fonts.
constexpr char kListFontFace[] = "Courier New";
constexpr int kListFontHeight = -11;
constexpr int kNormalWeight = 500;
constexpr int kBoldWeight = 700;

// A hint with either bit rebuilds the rows; a server state change only repaints them.
constexpr LPARAM kRebuildHintBits = 0x5;
// The list's return from WM_VKEYTOITEM: the key was handled, or wants the default.
constexpr int kKeyHandled = -2;
constexpr int kKeyDefault = -1;
// The one character at or above the space that prints nothing (Ctrl+Backspace types it).
constexpr UINT kDeleteCharacter = 0x7F;
constexpr char kRowString[] = "*";
constexpr char kLineNumberFormat[] = "%3d";
constexpr int kEditorLeftMargin = 3;
constexpr int kSelectionBarCorner = 3;
constexpr int kMarkerSize = 11;
constexpr int kNoticeRaise = 6;

// Frames per unit of the time fields, from the right.
constexpr std::int64_t kFieldWeights[kMaxTimeFieldCount] = {1, 30, 1800, 108000};
constexpr int kFramesPerSecond = 30;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
// Each field counts with this many of its characters.
constexpr int kTimeFieldDigits = 8;

BOOL IsAliasLine(const CString& text)
{
    return Vocabulary::StartsAliasLine(text.Str());
}

BOOL PointIn(const RECT& rect, CPoint point)
{
    return ::PtInRect(&rect, point);
}

// Window updates of the list are locked for the lifetime of the object; a
// lock that another window holds is left alone.
class WindowUpdateLock
{
public:
    explicit WindowUpdateLock(HWND window) : m_bLocked(::LockWindowUpdate(window)) {}
    ~WindowUpdateLock()
    {
        if (m_bLocked)
            ::LockWindowUpdate(nullptr);
    }
    WindowUpdateLock(const WindowUpdateLock&) = delete;
    WindowUpdateLock& operator=(const WindowUpdateLock&) = delete;

private:
    BOOL m_bLocked;
};

// Keeps the list from updating its scroll bar and repainting for every row
// that a long change adds or deletes, for the lifetime of the object.
class ListRedrawOff
{
public:
    explicit ListRedrawOff(CListBox& list) : m_List(list) { m_List.SetRedraw(FALSE); }
    ~ListRedrawOff() { m_List.SetRedraw(TRUE); }
    ListRedrawOff(const ListRedrawOff&) = delete;
    ListRedrawOff& operator=(const ListRedrawOff&) = delete;

private:
    CListBox& m_List;
};

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    ::SetBkColor(dc, colour);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void FillRounded(HDC dc, const RECT& rect, COLORREF colour)
{
    HRGN region = ::CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom,
                                       kSelectionBarCorner, kSelectionBarCorner);
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRgn(dc, region, brush);
    ::DeleteObject(brush);
    ::DeleteObject(region);
}

HFONT MakeListFont(int weight, BOOL strikeOut)
{
    return ::CreateFontA(kListFontHeight, 0, 0, 0, weight, FALSE, FALSE, strikeOut, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, kListFontFace);
}

// Reads up to kTimeFieldDigits digits of one field.
std::int64_t FieldValue(const char* field, std::size_t length)
{
    std::int64_t value = 0;
    for (std::size_t i = 0; i < length && i < kTimeFieldDigits; ++i)
        value = value * 10 + (field[i] - '0');
    return value;
}

} // namespace

// What one row's drawing works with.
struct CCommandView::DrawContext
{
    HDC dc;
    CCommandRow& row;
    int index;
    CTask& task;
    RECT item;
    BOOL highlighted;
    // The row holds the current cell (its column is column).
    BOOL current;
    int column;
};

BEGIN_MESSAGE_MAP(CCommandView, CCtrlView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
// A quick second press (a double click to the system) is a press too: the
// collapse box and the remark circle toggle back, a current cell opens.
AFX_MOUSE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDown)
ON_WM_LBUTTONUP()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_MESSAGE(WM_VSCROLL, OnScrollMessage)
ON_MESSAGE(kShowLabelLinesMessage, OnShowLabelLines)
ON_MESSAGE(WM_MOUSEWHEEL, OnScrollMessage)
ON_MESSAGE(WM_SETCURSOR, OnSetCursorMessage)
ON_MESSAGE(WM_REFLECT_BASE + WM_VKEYTOITEM, OnVKeyToItemReflect)
ON_WM_DRAWITEM_REFLECT()
ON_WM_MEASUREITEM_REFLECT()
ON_WM_DELETEITEM_REFLECT()
ON_COMMAND(kEditInsertCommand, OnEditInsert)
ON_COMMAND(kEditDeleteCommand, OnEditDelete)
ON_COMMAND(kSelectAllCommand, OnSelectAll)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
ON_UPDATE_COMMAND_UI(kEditInsertCommand, OnUpdateEditInsert)
ON_UPDATE_COMMAND_UI(kEditDeleteCommand, OnUpdateEditable)
END_MESSAGE_MAP()

CCommandView::CCommandView() : CCtrlView("LISTBOX", AFX_WS_DEFAULT_VIEW) {}

CCommandView::~CCommandView() = default;

// ---------------------------------------------------------------------------
// The document, the task and the mapping of rows to positions.

CQuivaneDoc* CCommandView::GetQuivaneDoc() const
{
    return dynamic_cast<CQuivaneDoc*>(GetDocument());
}

CTask* CCommandView::GetTask() const
{
    CQuivaneDoc* doc = GetQuivaneDoc();
    if (doc == nullptr)
        return nullptr;
    CTask* task = doc->GetCurrentTask(m_nPane);
    return doc->ContainsTask(task) ? task : nullptr;
}

BOOL CCommandView::IsEditable(const CTask* task)
{
    return task != nullptr && (!task->IsProtected() || task->Unlocked);
}

BOOL CCommandView::IsHidden(const CTask* task)
{
    return task != nullptr && task->AreCommandsHidden();
}

CCommandRow* CCommandView::GetRow(int row) const
{
    if (m_hWnd == nullptr || row < 0 || row >= GetListBox().GetCount())
        return nullptr;
    const DWORD_PTR data = GetListBox().GetItemData(row);
    return data == static_cast<DWORD_PTR>(LB_ERR) ? nullptr : reinterpret_cast<CCommandRow*>(data);
}

int CCommandView::PositionFromRow(int row) const
{
    CTask* task = GetTask();
    CCommandRow* data = GetRow(row);
    if (task == nullptr || data == nullptr)
        return -1;
    if (data->Command == nullptr)
        return task->GetCommandCount();
    int position = -1;
    return task->IndexOfCommand(data->Command, position) ? position : -1;
}

int CCommandView::RowFromPosition(int position) const
{
    CTask* task = GetTask();
    const int rows = m_hWnd != nullptr ? GetListBox().GetCount() : 0;
    if (task == nullptr || rows == 0 || position < 0)
        return -1;
    const int count = task->GetCommandCount();
    if (position >= count)
        return rows - 1;
    // Nothing hidden: rows and positions are the same.
    if (rows == count + 1 && PositionFromRow(position) == position)
        return position;
    // Rows show commands in task order: the last row at or above the position.
    int low = 0;
    int high = rows - 2;
    int found = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int at = PositionFromRow(middle);
        if (at >= 0 && at <= position) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

int CCommandView::GetSelectedListRow() const
{
    CTask* task = GetTask();
    return task == nullptr ? -1 : RowFromPosition(std::max(0, task->SelectedRow));
}

void CCommandView::SelectListRow(int row)
{
    CTask* task = GetTask();
    const int position = PositionFromRow(row);
    if (task != nullptr && position >= 0)
        GetQuivaneDoc()->SetSelectedRow(task, position, FALSE);
}

int CCommandView::GetSelectedColumn() const
{
    CTask* task = GetTask();
    return task == nullptr ? kNoColumn : std::max(kNoColumn, task->SelectedColumn);
}

void CCommandView::SetSelectedColumn(int column)
{
    if (CTask* task = GetTask())
        GetQuivaneDoc()->SetSelectedColumn(task, column, FALSE);
}

void CCommandView::MarkModified()
{
    if (CQuivaneDoc* doc = GetQuivaneDoc())
        doc->MarkModified(TRUE, TRUE);
}

// ---------------------------------------------------------------------------
// Creation and destruction.

BOOL CCommandView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL |
                LBS_WANTKEYBOARDINPUT | LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE;
    return CCtrlView::PreCreateWindow(cs);
}

int CCommandView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CCtrlView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hNormalFont = MakeListFont(kNormalWeight, FALSE);
    m_hBoldFont = MakeListFont(kBoldWeight, FALSE);
    m_hStruckFont = MakeListFont(kNormalWeight, TRUE);
    m_hArrowCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    m_hIBeamCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32513));
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    m_hHandCursor = ::LoadCursorA(module, MAKEINTRESOURCEA(kHandCursorResource));
    if (m_hHandCursor == nullptr)
        m_hHandCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));
    m_hMarkerBitmap = ::LoadBitmapA(module, MAKEINTRESOURCEA(kExecutionMarkerBitmap));
    return 0;
}

void CCommandView::OnDestroy()
{
    EndCellEdit();
    EmptyList();
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(m_hNormalFont), static_cast<HGDIOBJ>(m_hBoldFont),
          static_cast<HGDIOBJ>(m_hStruckFont), static_cast<HGDIOBJ>(m_hMarkerBitmap)}) {
        if (object != nullptr)
            ::DeleteObject(object);
    }
    m_hNormalFont = m_hBoldFont = m_hStruckFont = nullptr;
    m_hMarkerBitmap = nullptr;
    CCtrlView::OnDestroy();
}

// The list box paints rows only within the size it was last told, so it
// learns every size that shows anything; an empty one (a minimized window)
// would leave it nothing to paint when the room comes back.
void CCommandView::OnSize(UINT, int cx, int cy)
{
    if (cx > 0 && cy > 0)
        Default();
}

BOOL CCommandView::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

BOOL CCommandView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == kSwallowedListMessage)
        return TRUE;
    return CCtrlView::PreTranslateMessage(pMsg);
}

void CCommandView::OnDraw(CDC*) {}

// ---------------------------------------------------------------------------
// Rows.

// The task's largest line number drawn whole: the line-number cell grows by
// what that number needs beyond the cell's own width, and when that changes
// every row is drawn again in the new layout.
void CCommandView::FitLineNumbers(const CTask& task)
{
    CCommandRow probe(nullptr, kCommandRowKind);
    probe.Layout(RECT{});
    const LONG cellWidth = probe.LineNumber.right - probe.LineNumber.left;
    char number[16];
    std::snprintf(number, sizeof(number), kLineNumberFormat, task.GetCommandCount());
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, m_hNormalFont);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, number, static_cast<int>(std::strlen(number)), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    const LONG widening = std::max<LONG>(0, size.cx - cellWidth);
    if (widening == m_nNumberWidening)
        return;
    m_nNumberWidening = widening;
    GetListBox().Invalidate();
}

void CCommandView::LayOutRow(CCommandRow& row, const RECT& item) const
{
    row.NumberWidening = m_nNumberWidening;
    row.Layout(item);
}

void CCommandView::EmptyList()
{
    if (m_hWnd != nullptr)
        GetListBox().ResetContent();
}

void CCommandView::AppendRow(CCommand* command, int kind)
{
    CListBox& list = GetListBox();
    auto row = std::make_unique<CCommandRow>(command, kind);
    const int index = list.AddString(kRowString);
    if (index < 0)
        AfxThrowMemoryException();
    list.SetItemData(index, reinterpret_cast<DWORD_PTR>(row.release()));
}

void CCommandView::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = kCommandRowHeight;
}

void CCommandView::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    const DWORD_PTR data = lpDeleteItemStruct->itemData;
    if (data != 0 && data != static_cast<DWORD_PTR>(LB_ERR))
        delete reinterpret_cast<CCommandRow*>(data);
}

void CCommandView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    if (m_hWnd == nullptr)
        return;
    // A server state moves the execution marker only: the rows, their scroll
    // and an open cell editor stay as the user left them.
    if (lHint == kHintTaskState || (lHint & kRebuildHintBits) == 0) {
        RepaintAll();
        return;
    }
    const CFoundTextHint* found = nullptr;
    if (lHint == kHintGoToCell && pHint != nullptr &&
        pHint->IsKindOf(RUNTIME_CLASS(CFoundTextHint)))
        found = static_cast<const CFoundTextHint*>(pHint);
    const int savedTop = (lHint & kHintCommandPage) != 0 ? GetListBox().GetTopIndex() : -1;
    CTask* task = GetTask();
    if (task == nullptr) {
        EmptyList();
        return;
    }
    {
        WindowUpdateLock lock(m_hWnd);
        RebuildRows(task, found);
        if (savedTop >= 0)
            GetListBox().SetTopIndex(savedTop);
    }
    if (found != nullptr)
        OpenEditorOnSelectedCell(&found->Text);
    RepaintAll();
}

void CCommandView::RebuildRows(CTask* task, const CFoundTextHint* found)
{
    CListBox& list = GetListBox();
    FitLineNumbers(*task);
    {
        const ListRedrawOff redrawOff(list);
        EmptyList();
        list.SendMessage(LB_INITSTORAGE, static_cast<WPARAM>(task->GetCommandCount() + 1),
                         static_cast<LPARAM>(task->GetCommandCount() + 1) * sizeof(kRowString));
        for (int i = 0; i < task->GetCommandCount(); ++i) {
            CCommand* command = task->GetCommandAt(i);
            if (command->Visible)
                AppendRow(command, CCommandRow::KindOf(*command));
        }
        AppendRow(nullptr, kAddRowKind);
    }
    // The selected row is shown: at the top for a found text, else only when it is off screen.
    const int selected = GetSelectedListRow();
    if (found != nullptr && selected >= 0)
        list.SetTopIndex(selected);
    else if (selected >= 0)
        EnsureRowVisible(selected);
}

void CCommandView::OpenEditorOnSelectedCell(const CString* highlight)
{
    CTask* task = GetTask();
    const int row = GetSelectedListRow();
    CCommandRow* data = GetRow(row);
    const int column = GetSelectedColumn();
    if (task == nullptr || data == nullptr || data->Command == nullptr || column == kNoColumn)
        return;
    // A command hidden under a collapsed label has no cell to open.
    if (task->GetCommandAt(task->SelectedRow) != data->Command)
        return;
    RECT item{};
    GetListBox().GetItemRect(row, &item);
    LayOutRow(*data, item);
    m_rcCurrentCell = data->CurrentCellFrame(item, column);
    CCommandText* target = CellTarget(*data->Command, column);
    BeginCellEdit(m_rcCurrentCell, target, target->OriginalText,
                  highlight != nullptr ? static_cast<LPCTSTR>(*highlight) : nullptr);
}

CCommandText* CCommandView::CellTarget(CCommand& command, int column) const
{
    return column == kTimeColumn ? &command.Time : &command.Command;
}

BOOL CCommandView::EnsureRowVisible(int row)
{
    CListBox& list = GetListBox();
    if (row >= list.GetCount())
        return FALSE;
    const int top = list.GetTopIndex();
    const int last = top + VisibleRowCount() - 1;
    if (row < top)
        list.SetTopIndex(row);
    else if (row > last)
        list.SetTopIndex(top + row - last);
    return TRUE;
}

int CCommandView::VisibleRowCount() const
{
    RECT client;
    GetClientRect(&client);
    BOOL outside = FALSE;
    const int bottom = static_cast<int>(
        GetListBox().ItemFromPoint(CPoint(client.right - 1, client.bottom - 1), outside));
    return std::max(1, bottom - GetListBox().GetTopIndex());
}

int CCommandView::LastCommandRow() const
{
    return GetListBox().GetCount() - 2;
}

void CCommandView::SetSelectionOfSelectedRows(BOOL select)
{
    for (int row : HighlightedRows())
        GetListBox().SetSel(row, select);
}

std::vector<int> CCommandView::HighlightedRows() const
{
    const int count = GetListBox().GetSelCount();
    std::vector<int> rows(static_cast<std::size_t>(std::max(0, count)));
    if (count > 0)
        GetListBox().SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(count),
                                 reinterpret_cast<LPARAM>(rows.data()));
    return rows;
}

std::vector<const CCommand*> CCommandView::HighlightedCommands() const
{
    std::vector<const CCommand*> commands;
    for (int row : HighlightedRows()) {
        CCommandRow* data = GetRow(row);
        if (data != nullptr && data->Command != nullptr)
            commands.push_back(data->Command);
    }
    return commands;
}

void CCommandView::RepaintRow(int row)
{
    RECT item;
    if (row >= 0 && GetListBox().GetItemRect(row, &item) != LB_ERR)
        RedrawWindow(&item, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CCommandView::RepaintAll()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CCommandView::RepaintRowsAround(int row)
{
    for (int at = row - 1; at <= row + 1; ++at)
        RepaintRow(at);
}

LRESULT CCommandView::OnScrollMessage(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    OnScrollBy();
    return result;
}

void CCommandView::OnScrollBy()
{
    if (IsEditing())
        RepaintRowsAround(GetSelectedListRow());
}

void CCommandView::GoToCommand(int position, int column, const CString* foundText)
{
    CTask* task = GetTask();
    if (task == nullptr)
        return;
    GetQuivaneDoc()->SetSelectedRow(task, position, FALSE);
    GetQuivaneDoc()->SetSelectedColumn(task, column, FALSE);
    CFoundTextHint hint(foundText != nullptr ? *foundText : CString());
    OnUpdate(nullptr, kHintGoToCell, foundText != nullptr ? &hint : nullptr);
}

// ---------------------------------------------------------------------------
// Painting.

void CCommandView::OnPaint()
{
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    CRect area(paint.m_ps.rcPaint);
    if (area.IsRectEmpty())
        area = client;
    // The rows are drawn off screen and copied once, so the list never flickers.
    CMemoryDC offscreen(&paint, &area);
    const HDC dc = offscreen.GetSafeHdc();
    FillSolid(dc, area, kWhite);
    if (IsHidden(GetTask())) {
        DrawHiddenNotice(dc, client);
        return;
    }
    m_bPainting = TRUE;
    m_rcPaint = area;
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    m_bPainting = FALSE;
}

void CCommandView::DrawHiddenNotice(HDC dc, const RECT& client)
{
    HGDIOBJ oldFont = ::SelectObject(dc, m_hNormalFont);
    ::SetTextColor(dc, kBlack);
    ::SetBkMode(dc, TRANSPARENT);
    RECT text = client;
    text.top = (client.top + client.bottom) / 2 - kNoticeRaise;
    ::DrawTextA(dc, kHiddenTaskNotice, -1, &text, DT_CENTER | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
}

void CCommandView::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    auto* row = reinterpret_cast<CCommandRow*>(lpDrawItemStruct->itemData);
    if (index < 0 || row == nullptr || row == reinterpret_cast<CCommandRow*>(LB_ERR))
        return;
    const RECT item = lpDrawItemStruct->rcItem;
    RECT overlap;
    if (m_bPainting && !::IntersectRect(&overlap, &item, &m_rcPaint))
        return;
    HDC dc = lpDrawItemStruct->hDC;
    const int saved = ::SaveDC(dc);
    FillSolid(dc, item, kWhite);
    CTask* task = GetTask();
    if (task != nullptr && !IsHidden(task))
        DrawRow(dc, *row, index, *task, item, (lpDrawItemStruct->itemState & ODS_SELECTED) != 0);
    ::RestoreDC(dc, saved);
}

void CCommandView::DrawRow(HDC dc, CCommandRow& row, int index, CTask& task, const RECT& item,
                           BOOL highlighted)
{
    LayOutRow(row, item);
    if (index > 0) {
        HPEN pen = ::CreatePen(PS_SOLID, 1, kLightGrey);
        HGDIOBJ old = ::SelectObject(dc, pen);
        ::MoveToEx(dc, row.Separator.left, row.Separator.top, nullptr);
        ::LineTo(dc, row.Separator.right, row.Separator.top);
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    }
    if (row.Kind != kAddRowKind && CorrectRowKind(row, index, item))
        return;
    const int column = ShownColumn(index);
    const BOOL current = IsEditable(&task) && column != kNoColumn && index == GetSelectedListRow();
    DrawContext draw{dc, row, index, task, item, highlighted, current, column};
    if (current && row.Kind != kAddRowKind)
        DrawCurrentCell(draw);
    ::SetBkMode(dc, TRANSPARENT);
    switch (row.Kind) {
    case kCommandRowKind:
        DrawCommandRow(draw);
        break;
    case kAddRowKind:
        DrawAddRow(draw);
        break;
    default:
        DrawLabelRow(draw);
        break;
    }
}

BOOL CCommandView::CorrectRowKind(CCommandRow& row, int index, const RECT& item)
{
    const int kind = CCommandRow::KindOf(*row.Command);
    // A selected command hidden under a collapsed label shows on the label's
    // row; the label's own column rules must not change that command's cell.
    CTask* task = GetTask();
    const BOOL selected = index == GetSelectedListRow() && task != nullptr &&
                          task->GetCommandAt(task->SelectedRow) == row.Command;
    if (kind == row.Kind) {
        if (kind == kStartLabelRowKind && selected && GetSelectedColumn() != kLabelColumn &&
            GetSelectedColumn() != kNoColumn)
            SetSelectedColumn(kLabelColumn);
        return FALSE;
    }
    const BOOL wasStartLabel = row.Kind == kStartLabelRowKind;
    row.Kind = kind;
    LayOutRow(row, item);
    if (wasStartLabel && selected)
        SetSelectedColumn(kCommandColumn);
    InvalidateRect(&item, TRUE);
    return TRUE;
}

void CCommandView::DrawCurrentCell(DrawContext& draw)
{
    m_rcCurrentCell = draw.row.CurrentCellFrame(draw.item, draw.column);
    HPEN pen = ::CreatePen(PS_SOLID, 1, kBlack);
    HBRUSH brush = ::CreateSolidBrush(kCurrentCellFill);
    HGDIOBJ oldPen = ::SelectObject(draw.dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(draw.dc, brush);
    ::Rectangle(draw.dc, m_rcCurrentCell.left, m_rcCurrentCell.top, m_rcCurrentCell.right,
                m_rcCurrentCell.bottom);
    ::SelectObject(draw.dc, oldPen);
    ::SelectObject(draw.dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

void CCommandView::DrawLineNumber(DrawContext& draw)
{
    FillSolid(draw.dc, draw.row.LineNumber, kLineNumberFill);
    int position = 0;
    draw.task.IndexOfCommand(draw.row.Command, position);
    char number[16];
    std::snprintf(number, sizeof(number), kLineNumberFormat, position + 1);
    DrawCellText(draw, draw.row.LineNumber, number, m_hNormalFont, kBlack);
}

void CCommandView::DrawSelectionBar(DrawContext& draw, COLORREF fill)
{
    RECT inner = draw.row.SelectionBar;
    ::InflateRect(&inner, -1, -1);
    FillRounded(draw.dc, draw.row.SelectionBar, kDarkGrey);
    FillRounded(draw.dc, inner, fill);
}

void CCommandView::DrawCommandRow(DrawContext& draw)
{
    const CCommand& command = *draw.row.Command;
    DrawLineNumber(draw);
    if (draw.highlighted)
        DrawSelectionBar(draw, kLightGrey);
    HPEN pen = ::CreatePen(PS_SOLID, 1, kDarkGrey);
    HBRUSH brush = ::CreateSolidBrush(command.Remarked ? kLineNumberFill : kWhite);
    HGDIOBJ oldPen = ::SelectObject(draw.dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(draw.dc, brush);
    const RECT& circle = draw.row.RemarkCircle;
    ::Ellipse(draw.dc, circle.left, circle.top, circle.right, circle.bottom);
    ::SelectObject(draw.dc, oldPen);
    ::SelectObject(draw.dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
    struct Cell
    {
        const RECT& rect;
        const CString& text;
        int column;
    };
    const Cell cells[] = {{draw.row.TimeCell, command.Time.OriginalText, kTimeColumn},
                          {draw.row.CommandCell, command.Command.OriginalText, kCommandColumn}};
    for (const Cell& cell : cells) {
        const BOOL emphasised = draw.highlighted || (draw.current && draw.column == cell.column);
        COLORREF colour = kBlack;
        if (command.Remarked)
            colour = emphasised ? kDarkGrey : kLightGrey;
        DrawCellText(draw, cell.rect, cell.text, command.Remarked ? m_hStruckFont : m_hNormalFont,
                     colour);
    }
    DrawMarker(draw);
}

void CCommandView::DrawLabelRow(DrawContext& draw)
{
    const CCommand& command = *draw.row.Command;
    DrawLineNumber(draw);
    DrawSelectionBar(draw, draw.highlighted ? kLightGrey : kLabelBarFill);
    const CString name = command.Command.OriginalText.Mid(kLabelKeywordLength);
    auto colourOf = [&](int column) {
        const BOOL current =
            draw.current && (draw.column == column || draw.row.Kind == kStartLabelRowKind);
        return (current || draw.highlighted) ? kBlack : kWhite;
    };
    if (draw.row.Kind == kStartLabelRowKind) {
        DrawCellText(draw, draw.row.LabelCell, name, m_hBoldFont, colourOf(kLabelColumn));
    } else {
        DrawCellText(draw, draw.row.TimeCell, command.Time.OriginalText, m_hBoldFont,
                     colourOf(kTimeColumn));
        DrawCellText(draw, draw.row.CommandCell, name, m_hBoldFont, colourOf(kCommandColumn));
    }
    DrawBox(draw.dc, draw.row.CollapseBox, command.CollapsedLabel);
    if (draw.row.Kind == kTimedLabelRowKind)
        DrawMarker(draw);
}

void CCommandView::DrawAddRow(DrawContext& draw)
{
    if (!IsEditable(&draw.task))
        return;
    const RECT text{draw.item.left + 69, draw.item.top + 8, draw.item.right - 113,
                    draw.item.top + 22};
    DrawCellText(draw, text, kAddRowText, m_hNormalFont, kLightGrey);
    // Reached by the keys, the row shows that Enter or a character adds a command there.
    if (draw.index == GetSelectedListRow() && ::GetFocus() == m_hWnd) {
        RECT frame = text;
        ::InflateRect(&frame, 2, 1);
        ::DrawFocusRect(draw.dc, &frame);
    }
}

void CCommandView::DrawCellText(DrawContext& draw, const RECT& cell, const CString& text,
                                HFONT font, COLORREF colour)
{
    HGDIOBJ old = ::SelectObject(draw.dc, font);
    ::SetTextColor(draw.dc, colour);
    RECT bounds = cell;
    ::DrawTextA(draw.dc, text, text.GetLength(), &bounds,
                DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(draw.dc, old);
}

void CCommandView::DrawMarker(DrawContext& draw)
{
    int position = -1;
    draw.task.IndexOfCommand(draw.row.Command, position);
    const RECT& square = draw.row.MarkerSquare;
    if (draw.task.ServerState != position || position < 0) {
        FillSolid(draw.dc, square, kWhite);
        return;
    }
    if (m_hMarkerBitmap != nullptr)
        DrawTransparentBitmap(draw.dc, m_hMarkerBitmap, square.left, square.top, kWhite);
    else
        FillSolid(draw.dc, square, kDarkGrey);
}

void CCommandView::DrawBox(HDC dc, const RECT& box, BOOL collapsed)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, kCollapseBoxFrame);
    HBRUSH brush = ::CreateSolidBrush(kWhite);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    ::Rectangle(dc, box.left, box.top, box.right, box.bottom);
    const int middleY = (box.top + box.bottom) / 2;
    const int middleX = (box.left + box.right) / 2;
    ::MoveToEx(dc, box.left + 2, middleY, nullptr);
    ::LineTo(dc, box.right - 2, middleY);
    if (collapsed) {
        ::MoveToEx(dc, middleX, box.top + 2, nullptr);
        ::LineTo(dc, middleX, box.bottom - 2);
    }
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

void CCommandView::DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent)
{
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof(info), &info);
    const int width = std::min<int>(info.bmWidth, kMarkerSize);
    const int height = std::min<int>(info.bmHeight, kMarkerSize);
    HDC source = ::CreateCompatibleDC(dc);
    HDC mask = ::CreateCompatibleDC(dc);
    HBITMAP maskBitmap = ::CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ oldSource = ::SelectObject(source, bitmap);
    HGDIOBJ oldMask = ::SelectObject(mask, maskBitmap);
    // The mask is white where the bitmap shows the transparent colour.
    ::SetBkColor(source, transparent);
    ::BitBlt(mask, 0, 0, width, height, source, 0, 0, SRCCOPY);
    ::SetBkColor(dc, kWhite);
    ::SetTextColor(dc, kBlack);
    ::BitBlt(dc, x, y, width, height, source, 0, 0, SRCINVERT);
    ::BitBlt(dc, x, y, width, height, mask, 0, 0, SRCAND);
    ::BitBlt(dc, x, y, width, height, source, 0, 0, SRCINVERT);
    ::SelectObject(source, oldSource);
    ::SelectObject(mask, oldMask);
    ::DeleteObject(maskBitmap);
    ::DeleteDC(mask);
    ::DeleteDC(source);
}

// ---------------------------------------------------------------------------
// Mouse.

HCURSOR CCommandView::CursorAt(CPoint point) const
{
    CTask* task = GetTask();
    BOOL outside = FALSE;
    const int index = static_cast<int>(GetListBox().ItemFromPoint(point, outside));
    CCommandRow* row = outside ? nullptr : GetRow(index);
    if (row == nullptr || row->Command == nullptr || !IsEditable(task) || IsHidden(task))
        return m_hArrowCursor;
    RECT item;
    GetListBox().GetItemRect(index, &item);
    LayOutRow(*row, item);
    if (row->Kind != kStartLabelRowKind && PointIn(row->RemarkCircle, point))
        return m_hHandCursor;
    if (CCommandRow::IsLabelKind(row->Kind) && PointIn(row->CollapseBox, point))
        return m_hHandCursor;
    if (index == GetSelectedListRow() && !row->Command->Remarked) {
        const int column = GetSelectedColumn();
        if ((column == kTimeColumn && PointIn(row->TimeCell, point)) ||
            (column == kCommandColumn && PointIn(row->CommandCell, point)) ||
            (column == kLabelColumn && PointIn(row->LabelCell, point)))
            return m_hIBeamCursor;
    }
    return m_hArrowCursor;
}

LRESULT CCommandView::OnSetCursorMessage(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(lParam) != HTCLIENT || reinterpret_cast<HWND>(wParam) != m_hWnd)
        return Default();
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    ::SetCursor(CursorAt(point));
    return TRUE;
}

void CCommandView::OnMouseMove(UINT, CPoint point)
{
    ::SetCursor(CursorAt(point));
    BOOL outside = FALSE;
    const int index = static_cast<int>(GetListBox().ItemFromPoint(point, outside));
    CCommandRow* row = outside ? nullptr : GetRow(index);
    if (row != nullptr && row->Kind == kAddRowKind)
        return;
    Default();
}

void CCommandView::DefaultClickLocked(UINT message, UINT flags, CPoint point)
{
    WindowUpdateLock lock(m_hWnd);
    DefWindowProc(message, flags, MAKELPARAM(point.x, point.y));
}

void CCommandView::OnLButtonUp(UINT nFlags, CPoint point)
{
    DefaultClickLocked(WM_LBUTTONUP, nFlags, point);
}

void CCommandView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CTask* task = GetTask();
    BOOL outside = FALSE;
    const int index = static_cast<int>(GetListBox().ItemFromPoint(point, outside));
    CCommandRow* row = outside ? nullptr : GetRow(index);
    if (row != nullptr && IsEditable(task)) {
        RECT item;
        GetListBox().GetItemRect(index, &item);
        LayOutRow(*row, item);
        if (row->Kind == kAddRowKind) {
            if (PointIn(row->SelectionBar, point))
                ClickAddRow(index, point);
        } else if (!ClickCell(*row, index, point, nFlags)) {
            if (row->Kind != kStartLabelRowKind && PointIn(row->RemarkCircle, point))
                ToggleRemark(index);
            else if (CCommandRow::IsLabelKind(row->Kind) && PointIn(row->CollapseBox, point))
                ToggleCollapse(*row);
            else if (point.x >= row->SelectionBar.left)
                DefaultClickLocked(WM_LBUTTONDOWN, nFlags, point);
        }
    }
    task = GetTask();
    if (task != nullptr && task->IsProtected() && !task->Unlocked)
        OfferUnlock();
}

BOOL CCommandView::ClickCell(CCommandRow& row, int index, CPoint point, UINT flags)
{
    if ((flags & MK_CONTROL) != 0)
        return FALSE;
    int column = kNoColumn;
    if (row.Kind == kStartLabelRowKind) {
        if (PointIn(row.LabelCell, point))
            column = kLabelColumn;
    } else if (PointIn(row.TimeCell, point)) {
        column = kTimeColumn;
    } else if (PointIn(row.CommandCell, point)) {
        column = kCommandColumn;
    }
    if (column == kNoColumn)
        return FALSE;
    const int oldRow = GetSelectedListRow();
    const BOOL wasCurrent = oldRow == index && GetSelectedColumn() == column;
    DefaultClickLocked(WM_LBUTTONDOWN, flags, point);
    SelectListRow(index);
    SetSelectedColumn(column);
    RememberColumn(column);
    RepaintRow(oldRow);
    RepaintRow(index);
    if (!wasCurrent || row.Command->Remarked)
        return TRUE;
    RECT item;
    GetListBox().GetItemRect(index, &item);
    m_rcCurrentCell = row.CurrentCellFrame(item, column);
    CCommandText* target = CellTarget(*row.Command, column);
    if (BeginCellEdit(m_rcCurrentCell, target, target->OriginalText, nullptr))
        m_Edit.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                           MAKELPARAM(point.x - m_rcCurrentCell.left, kEditorLeftMargin));
    return TRUE;
}

void CCommandView::ClickAddRow(int index, CPoint point)
{
    CCommandRow* row = AddCommandAt(index);
    if (row == nullptr)
        return;
    RECT item;
    GetListBox().GetItemRect(index, &item);
    LayOutRow(*row, item);
    m_rcCurrentCell = row->CurrentCellFrame(item, kCommandColumn);
    if (!BeginCellEdit(m_rcCurrentCell, &row->Command->Command, nullptr, nullptr))
        return;
    const LPARAM at = MAKELPARAM(point.x - m_rcCurrentCell.left, kEditorLeftMargin);
    m_Edit.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    m_Edit.PostMessage(WM_LBUTTONUP, 0, at);
}

// A click on the add row and a key on it alike: a new command there, the
// current cell on its command; null when none was added.
CCommandRow* CCommandView::AddCommandAt(int index)
{
    const int left = GetSelectedListRow();
    if (!InsertCommandRow(index))
        return nullptr;
    MarkModified();
    SelectListRow(index);
    SetSelectedColumn(kCommandColumn);
    // The row the current cell left is drawn as an ordinary row again (one
    // below where it was when the new command went before it).
    RepaintRow(left >= index ? left + 1 : left);
    RepaintRow(index);
    RepaintRow(index + 1);
    return GetRow(index);
}

void CCommandView::ToggleRemark(int index)
{
    CCommandRow* clicked = GetRow(index);
    if (clicked == nullptr || clicked->Command == nullptr)
        return;
    const BOOL remarked = !clicked->Command->Remarked;
    std::vector<int> rows{index};
    if (GetListBox().GetSel(index) > 0)
        rows = HighlightedRows();
    // Marked before the first row changes: whatever runs while the rows are
    // redrawn, or a redraw that fails, never finds the change unmarked.
    MarkModified();
    for (int row : rows) {
        CCommandRow* data = GetRow(row);
        if (data == nullptr || data->Command == nullptr)
            continue;
        data->Command->Remarked = remarked;
        RedrawWindow(&data->SelectionBar, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RepaintRow(row);
    }
    ::SetCursor(m_hHandCursor);
}

void CCommandView::ToggleCollapse(CCommandRow& row)
{
    // Marked before the label changes, so that a view failing to show or
    // hide its lines cannot leave the show unmarked.
    MarkModified();
    CCommandClipboard::SetLabelCollapsed(*GetTask(), *row.Command, !row.Command->CollapsedLabel);
    UpdateLabelVisibility();
    RepaintAll();
    ::SetCursor(m_hHandCursor);
}

void CCommandView::OfferUnlock()
{
    CTask* task = GetTask();
    CQuivaneDoc* doc = GetQuivaneDoc();
    CString passphrase;
    if (task == nullptr || !CommandViewHost::Current().AskPassphrase(*this, passphrase))
        return;
    // The dialog ran its own loop: the task may have left the show meanwhile.
    if (GetTask() != task)
        return;
    if (!doc->CheckTaskPassphrase(task, passphrase)) {
        CommandViewHost::Current().ShowMessage(*this, kInvalidPassphraseText,
                                               kInsufficientAccessCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    task->Unlocked = TRUE;
    doc->UpdateAllViews(nullptr, kHintSelection);
}

void CCommandView::OnSetFocus(CWnd* pOldWnd)
{
    CommandViewHost::Current().OnListFocused(*this);
    CCtrlView::OnSetFocus(pOldWnd);
    if (IsEditing() && m_Edit.IsWindowVisible())
        m_Edit.SetFocus();
    else
        RepaintRow(GetSelectedListRow());
}

// A current cell without a column is drawn only while the list has the focus.
void CCommandView::OnKillFocus(CWnd* pNewWnd)
{
    CCtrlView::OnKillFocus(pNewWnd);
    if (GetSelectedColumn() == kNoColumn)
        RepaintRow(GetSelectedListRow());
}

// ---------------------------------------------------------------------------
// Keys.

void CCommandView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsEditing()) {
        m_Edit.PostMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        DropCharactersOfKey(MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    if (IsUnlockKey(nChar)) {
        DropCharactersOfKey(MAKELPARAM(nRepCnt, nFlags));
        OfferUnlock();
        return;
    }
    if (nChar == VK_DELETE) {
        OnEditDelete();
        return;
    }
    if (nChar == VK_INSERT) {
        OnEditInsert();
        return;
    }
    Default();
}

// On a locked task, a key that would edit a command offers the unlock
// dialog, as a click does; on a hidden one, so does a key that would move
// through commands there is nothing to move through. Keys with Ctrl or Alt,
// Tab, Esc and the function keys but F2 keep their own work.
BOOL CCommandView::IsUnlockKey(UINT key) const
{
    static constexpr UINT kEditingKeys[] = {VK_RETURN, VK_SPACE, VK_F2, VK_INSERT, VK_DELETE};
    static constexpr UINT kMovingKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END};
    const CTask* task = GetTask();
    if (task == nullptr || !task->IsProtected() || task->Unlocked ||
        (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000))
        return FALSE;
    const auto among = [key](const auto& keys) {
        return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
    };
    const BOOL character = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    return character || among(kEditingKeys) || (IsHidden(task) && among(kMovingKeys));
}

// The key goes on to the editor, whose own translation types its character:
// the character the list's translation queued for the same key (it carries
// the key's repeat count and scan code) would type it a second time.
void CCommandView::DropCharactersOfKey(LPARAM keyData)
{
    MSG queued{};
    while (::PeekMessage(&queued, m_hWnd, WM_CHAR, WM_DEADCHAR, PM_NOREMOVE | PM_NOYIELD) &&
           queued.lParam == keyData)
        ::PeekMessage(&queued, m_hWnd, queued.message, queued.message, PM_REMOVE | PM_NOYIELD);
}

LRESULT CCommandView::OnVKeyToItemReflect(WPARAM wParam, LPARAM)
{
    return VKeyToItem(LOWORD(wParam), HIWORD(wParam));
}

int CCommandView::VKeyToItem(UINT nKey, UINT)
{
    if (GetTask() == nullptr || IsEditing())
        return kKeyDefault;
    switch (nKey) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        MoveByKey(nKey);
        return kKeyHandled;
    case VK_LEFT:
        MoveLeft();
        return kKeyHandled;
    case VK_RIGHT:
        MoveRight();
        return kKeyHandled;
    case VK_F9:
        ExecuteSelectedCommand();
        return kKeyHandled;
    case VK_RETURN:
        return StartEditByKey(TRUE) ? kKeyHandled : kKeyDefault;
    default:
        // A key that types a character opens the editor with that character,
        // when it arrives (OnChar).
        return kKeyDefault;
    }
}

// The character a key produced decides, not the modifiers that produced it
// (AltGr holds Ctrl and Alt): a printable one opens the editor on the current
// cell and is its first character; a control character (Ctrl+Z, Ctrl+Q, Tab,
// Escape) opens nothing, and a key that produces no character (the Menu key, a
// function key) never comes here. Taking the character, not re-reading the
// key, keeps what a dead key composed and what was typed while the program
// was busy.
void CCommandView::OnChar(UINT nChar, UINT, UINT)
{
    if (IsEditing()) {
        TypeIntoEditor(nChar);
        return;
    }
    m_nPendingLeadByte = 0;
    if (IsPrintableCharacter(nChar) && StartEditByCharacter(nChar))
        return;
    Default();
}

// Characters queued to the list before the editor took the focus (an input
// method commits its whole text at once) follow the first one into the
// editor, in order. An ANSI window gets a double-byte character as two
// WM_CHARs: the lead byte waits for its trail byte, and the two go in as one.
void CCommandView::TypeIntoEditor(UINT character)
{
    const BYTE byte = static_cast<BYTE>(character);
    const BYTE leadByte = std::exchange(m_nPendingLeadByte, BYTE{0});
    if (leadByte != 0) {
        const char typed[] = {static_cast<char>(leadByte), static_cast<char>(byte), '\0'};
        m_Edit.TypeCharacter(typed);
        return;
    }
    if (CodePage::IsLeadByte(byte)) {
        m_nPendingLeadByte = byte;
        return;
    }
    if (!IsPrintableCharacter(character)) {
        m_Edit.SendMessage(WM_CHAR, character, 1);
        return;
    }
    const char typed[] = {static_cast<char>(byte), '\0'};
    m_Edit.TypeCharacter(typed);
}

// A half character left when the editor closes (Enter, Up, Down, Ctrl+Enter
// or a click) belongs to no later character.
void CCommandView::CellEditorClosed()
{
    m_nPendingLeadByte = 0;
}

BOOL CCommandView::IsPrintableCharacter(UINT character)
{
    return character >= ' ' && character != kDeleteCharacter;
}

BOOL CCommandView::MoveByKey(UINT key)
{
    const int row = GetSelectedListRow();
    const int last = LastCommandRow();
    if (row < 0 || last < 0)
        return FALSE;
    const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Down goes on to the add row, as a click reaches it; highlighting stays on commands.
    const int lowest = shift || !IsEditable(GetTask()) ? last : last + 1;
    const int page = VisibleRowCount() - 1;
    int target = row;
    switch (key) {
    case VK_UP:
        target = row > 0 ? row - 1 : row;
        break;
    case VK_DOWN:
        target = row < lowest ? row + 1 : row;
        break;
    case VK_PRIOR:
        target = row > 0 ? std::max(0, row - page) : row;
        break;
    case VK_NEXT:
        target = row < last ? std::min(last, row + page) : row;
        break;
    case VK_HOME:
        target = 0;
        break;
    default:
        target = last;
        break;
    }
    if (shift)
        HighlightByKey(row, target);
    MoveToRow(target);
    return TRUE;
}

// Shift with a moving key highlights the rows from where the highlighting
// began to the row reached, as an extended-selection list does; a Shift move
// that does not continue one (from a row the highlighting did not reach)
// begins at the row it starts from.
void CCommandView::HighlightByKey(int from, int to)
{
    const HWND list = GetListBox().m_hWnd;
    const bool continues = ::SendMessage(list, LB_GETCARETINDEX, 0, 0) == from &&
                           ::SendMessage(list, LB_GETSEL, static_cast<WPARAM>(from), 0) > 0;
    const auto anchor =
        static_cast<int>(continues ? ::SendMessage(list, LB_GETANCHORINDEX, 0, 0) : from);
    ::SendMessage(list, LB_SETSEL, FALSE, -1);
    ::SendMessage(list, LB_SELITEMRANGEEX, static_cast<WPARAM>(std::min(anchor, to)),
                  std::max(anchor, to));
    ::SendMessage(list, LB_SETANCHORINDEX, static_cast<WPARAM>(anchor), 0);
    ::SendMessage(list, LB_SETCARETINDEX, static_cast<WPARAM>(to), FALSE);
}

// The column a row's current cell takes when the current cell moves there
// from the given column: a start label row has only its label, and a command
// row keeps a time or command column, or takes the remembered one.
int CCommandView::ColumnForRow(int row, int column)
{
    CCommandRow* data = GetRow(row);
    if (data != nullptr && data->Kind == kStartLabelRowKind)
        return kLabelColumn;
    if (column == kTimeColumn || column == kCommandColumn)
        return column;
    return m_nRememberedColumn;
}

// Only a time or command column is remembered: a column of none, which a
// task has before its first current cell, would leave the current cell
// undrawn and the arrows without a column to move from.
void CCommandView::RememberColumn(int column)
{
    if (column == kTimeColumn || column == kCommandColumn)
        m_nRememberedColumn = column;
}

// The column the current cell is drawn in: while the list has the focus, a
// current cell without a column shows the column a key will work on.
int CCommandView::ShownColumn(int row)
{
    const int column = GetSelectedColumn();
    if (column != kNoColumn || ::GetFocus() != m_hWnd)
        return column;
    return ColumnForRow(row, column);
}

// A current cell without a column (a task not yet visited, or one whose
// column was lost) takes the column it would take when moved onto its row,
// so that it is drawn and the arrows and the editor have a column to work on.
int CCommandView::ShowCurrentCell()
{
    const int row = GetSelectedListRow();
    const int column = GetSelectedColumn();
    CCommandRow* data = GetRow(row);
    if (column != kNoColumn || data == nullptr || data->Command == nullptr)
        return column;
    const int shown = ColumnForRow(row, column);
    SetSelectedColumn(shown);
    RepaintRow(row);
    return shown;
}

void CCommandView::MoveToRow(int row)
{
    const int oldRow = GetSelectedListRow();
    const int column = GetSelectedColumn();
    RememberColumn(column);
    SelectListRow(row);
    EnsureRowVisible(row);
    SetSelectedColumn(ColumnForRow(row, column));
    RepaintRow(oldRow);
    RepaintRow(row);
}

void CCommandView::MoveCurrentCell(int row, int column)
{
    const int oldRow = GetSelectedListRow();
    SelectListRow(row);
    SetSelectedColumn(column);
    RememberColumn(column);
    EnsureRowVisible(row);
    RepaintRow(oldRow);
    RepaintRow(row);
}

BOOL CCommandView::MoveLeft()
{
    const int row = GetSelectedListRow();
    const int column = GetSelectedColumn();
    // A current cell without a column first shows where it is.
    if (column == kNoColumn)
        return ShowCurrentCell() != kNoColumn;
    if (row < 0)
        return FALSE;
    if (column == kCommandColumn) {
        MoveCurrentCell(row, kTimeColumn);
    } else if ((column == kTimeColumn || column == kLabelColumn) && row > 0) {
        CCommandRow* previous = GetRow(row - 1);
        const BOOL startLabel = previous != nullptr && previous->Kind == kStartLabelRowKind;
        MoveCurrentCell(row - 1, startLabel ? kLabelColumn : kCommandColumn);
    }
    return TRUE;
}

BOOL CCommandView::MoveRight()
{
    const int row = GetSelectedListRow();
    const int column = GetSelectedColumn();
    // A current cell without a column first shows where it is.
    if (column == kNoColumn)
        return ShowCurrentCell() != kNoColumn;
    const int last = LastCommandRow();
    if (row < 0 || row > last)
        return FALSE;
    if (column == kTimeColumn) {
        MoveCurrentCell(row, kCommandColumn);
    } else if ((column == kCommandColumn || column == kLabelColumn) && row < last) {
        CCommandRow* next = GetRow(row + 1);
        const BOOL startLabel = next != nullptr && next->Kind == kStartLabelRowKind;
        MoveCurrentCell(row + 1, startLabel ? kLabelColumn : kTimeColumn);
    } else if (row == last) {
        EnsureRowVisible(last + 1);
    }
    return TRUE;
}

BOOL CCommandView::StartEditByKey(BOOL enter)
{
    CTask* task = GetTask();
    const int row = GetSelectedListRow();
    CCommandRow* data = GetRow(row);
    m_nPendingLeadByte = 0;
    // Every way into the editor needs a task the user may change.
    if (IsEditing() || !IsEditable(task) || data == nullptr)
        return FALSE;
    if (data->Kind == kAddRowKind)
        data = AddCommandAt(row);
    if (data == nullptr || data->Command == nullptr)
        return FALSE;
    if (!enter && data->Command->Remarked)
        return FALSE;
    const int column = ShowCurrentCell();
    RECT item;
    GetListBox().GetItemRect(row, &item);
    LayOutRow(*data, item);
    m_rcCurrentCell = data->CurrentCellFrame(item, column);
    CCommandText* target = CellTarget(*data->Command, column);
    if (!BeginCellEdit(m_rcCurrentCell, target, enter ? target->OriginalText.GetString() : nullptr,
                       nullptr))
        return FALSE;
    if (!enter)
        m_Edit.MarkOpenedEmptyByKey();
    return TRUE;
}

BOOL CCommandView::StartEditByCharacter(UINT character)
{
    if (!StartEditByKey(FALSE))
        return FALSE;
    const BYTE byte = static_cast<BYTE>(character);
    if (CodePage::IsLeadByte(byte)) {
        m_nPendingLeadByte = byte;
        return TRUE;
    }
    const char typed[] = {static_cast<char>(byte), '\0'};
    m_Edit.TypeCharacter(typed);
    return TRUE;
}

void CCommandView::ExecuteSelectedCommand()
{
    CTask* task = GetTask();
    if (task == nullptr)
        return;
    const int position = task->SelectedRow;
    if (position < 0 || position >= task->GetCommandCount())
        return;
    CommandViewHost::Current().ExecuteCommand(*this, task->Name, position);
}

// ---------------------------------------------------------------------------
// The cell editor.

BOOL CCommandView::BeginCellEdit(const RECT& cell, CCommandText* target, LPCTSTR text,
                                 LPCTSTR highlight)
{
    m_Edit.Close();
    CTask* task = GetTask();
    if (!IsEditable(task) || target == nullptr)
        return FALSE;
    CCommandRow* row = GetRow(GetSelectedListRow());
    m_pEditTask = task;
    m_pEditCommand = row != nullptr ? row->Command : nullptr;
    if (m_pEditCommand == nullptr)
        return FALSE;
    constexpr DWORD kEditorStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    if (!m_Edit.Create(kEditorStyle, cell, this, kCellEditorId))
        return FALSE;
    m_Edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hNormalFont), FALSE);
    m_Edit.AttachToCell(target);
    m_Edit.SetWindowText(text != nullptr ? text : "");
    m_Edit.SetMargins(kEditorLeftMargin, 0);
    const CString shown = text != nullptr ? text : "";
    const unsigned char* found = nullptr;
    if (highlight != nullptr && *highlight != '\0')
        found = ::_mbsstr(reinterpret_cast<const unsigned char*>(shown.GetString()),
                          reinterpret_cast<const unsigned char*>(highlight));
    if (found != nullptr) {
        const int start =
            static_cast<int>(found - reinterpret_cast<const unsigned char*>(shown.GetString()));
        m_Edit.SetSel(start, start + static_cast<int>(std::strlen(highlight)));
    } else {
        m_Edit.SetSel(m_Edit.m_nCaretPos, m_Edit.m_nCaretPos);
    }
    m_Edit.SendMessage(EM_SCROLLCARET);
    m_Edit.SetFocus();
    return TRUE;
}

BOOL CCommandView::IsEditTargetAlive() const
{
    CQuivaneDoc* doc = GetQuivaneDoc();
    return doc != nullptr && doc->ContainsTask(m_pEditTask) && m_pEditCommand != nullptr &&
           m_pEditTask->ContainsCommand(m_pEditCommand);
}

// The command already holds the committed text: a renamed alias line takes
// its old alias with it.
void CCommandView::UpdateAliases(const CString& text, const CString& startText)
{
    CQuivaneDoc* doc = GetQuivaneDoc();
    if (doc != nullptr && m_pEditTask != nullptr)
        doc->ChangeAliasLine(*m_pEditTask, startText, text);
}

void CCommandView::CommitCellEdit(BOOL insert, int step)
{
    if (!IsEditing())
        return;
    WindowUpdateLock lock(m_hWnd);
    // Before the next row is found: the lines an unmade label hid come between.
    ShowLinesOfEditedLabel();
    const int row = GetSelectedListRow();
    CCommandRow* data = GetRow(row);
    const int column = GetSelectedColumn();
    if (column == kTimeColumn && data != nullptr && data->Command != nullptr) {
        CCommandText& time = data->Command->Time;
        time.SetText(FramesToTimeString(
            static_cast<UINT>(std::max(0, TimeStringToFrames(time.OriginalText)))));
        InvalidateRect(&data->SelectionBar, TRUE);
    }
    // The editor shows what was committed, so its closing writes nothing else.
    m_Edit.ShowTargetText();
    if (insert && IsEditable(GetTask())) {
        InsertCommandRow(row + 1);
        MarkModified();
    }
    if (step == 0)
        return;
    const int next = row + step;
    if (next < 0 || next >= GetListBox().GetCount() - 1)
        return;
    EnsureRowVisible(next);
    SelectListRow(next);
    RememberColumn(column);
    CCommandRow* nextRow = GetRow(next);
    const int nextColumn = nextRow->Kind == kStartLabelRowKind ? kLabelColumn : m_nRememberedColumn;
    SetSelectedColumn(nextColumn);
    RepaintRow(row);
    RepaintRow(next);
    RECT item;
    GetListBox().GetItemRect(next, &item);
    LayOutRow(*nextRow, item);
    m_rcCurrentCell = nextRow->CurrentCellFrame(item, nextColumn);
    CCommandText* target = CellTarget(*nextRow->Command, nextColumn);
    BeginCellEdit(m_rcCurrentCell, target, target->OriginalText, nullptr);
}

// The one place a key that ends an edit is answered: the typed text is
// committed as for every other ending, then the key's move is made.
void CCommandView::EndCellEditBy(CellEditEnd end)
{
    m_Edit.CommitTypedText();
    switch (end) {
    case CellEditEnd::Enter:
        CommitCellEdit(FALSE, 0);
        m_Edit.Close();
        break;
    case CellEditEnd::EnterAddingBelow:
        CommitCellEdit(TRUE, 1);
        break;
    case CellEditEnd::Up:
        CommitCellEdit(FALSE, -1);
        break;
    case CellEditEnd::Down:
        CommitCellEdit(FALSE, 1);
        break;
    }
}

void CCommandView::EndCellEdit()
{
    m_Edit.CommitTypedText();
    m_Edit.Close();
}

CString CCommandView::CommittedCellText(const CCommandText& target, const CString& text) const
{
    if (m_pEditCommand == nullptr || &target != &m_pEditCommand->Time)
        return text;
    return FramesToTimeString(static_cast<UINT>(std::max(0, TimeStringToFrames(text))));
}

int CCommandView::TimeStringToFrames(const CString& text)
{
    if (text == kStartLabelTime)
        return 1;
    const char* run = text.GetString();
    const std::size_t length = std::strspn(run, "0123456789:");
    // Fields from the right: frames, seconds, minutes, hours; any further left weigh nothing.
    std::int64_t frames = 0;
    int field = 0;
    std::size_t end = length;
    for (std::size_t at = length; field < kMaxTimeFieldCount; --at) {
        if (at == 0 || run[at - 1] == ':') {
            frames += FieldValue(run + at, end - at) * kFieldWeights[field++];
            end = at - (at > 0 ? 1 : 0);
            if (at == 0)
                break;
        }
    }
    return static_cast<int>(std::min<std::int64_t>(frames, INT_MAX));
}

CString CCommandView::FramesToTimeString(UINT frames)
{
    const UINT ff = frames % kFramesPerSecond;
    UINT rest = frames / kFramesPerSecond;
    const UINT ss = rest % kSecondsPerMinute;
    rest /= kSecondsPerMinute;
    const UINT mm = rest % kMinutesPerHour;
    const UINT hh = rest / kMinutesPerHour;
    CString text;
    text.Format("%2.2u:%2.2u:%2.2u:%2.2u", hh, mm, ss, ff);
    return text;
}

// ---------------------------------------------------------------------------
// Inserting, deleting, labels.

BOOL CCommandView::InsertCommandRow(int row)
{
    CTask* task = GetTask();
    CCommandRow* data = GetRow(row);
    if (task == nullptr || data == nullptr || !IsEditable(task))
        return FALSE;
    const CCommand* before =
        data->Command == nullptr ? task->GetLastCommand() : task->GetPrevCommand(data->Command);
    CCommand* command = task->InsertCommandAfter(before);
    if (command == nullptr)
        return FALSE;
    auto newRow = std::make_unique<CCommandRow>(command, kCommandRowKind);
    const int index = GetListBox().InsertString(row, kRowString);
    if (index < 0) {
        task->RemoveCommand(command);
        AfxThrowMemoryException();
    }
    GetListBox().SetItemData(index, reinterpret_cast<DWORD_PTR>(newRow.release()));
    FitLineNumbers(*task);
    EnsureRowVisible(index);
    return TRUE;
}

void CCommandView::OnEditInsert()
{
    if (IsEditing()) {
        m_Edit.PostMessage(WM_KEYDOWN, VK_INSERT, 1);
        return;
    }
    CTask* task = GetTask();
    if (!IsEditable(task))
        return;
    if (InsertCommandRow(GetSelectedListRow()))
        MarkModified();
    RepaintAll();
}

void CCommandView::OnEditDelete()
{
    if (IsEditing()) {
        m_Edit.PostMessage(WM_KEYDOWN, VK_DELETE, 1);
        return;
    }
    CTask* task = GetTask();
    if (!IsEditable(task) || GetRow(GetSelectedListRow()) == nullptr)
        return;
    CQuivaneDoc* doc = GetQuivaneDoc();
    BOOL linesShown = FALSE;
    std::vector<int> rows = HighlightedRows();
    // Marked before the rows go, so that a view failing to show what is left
    // cannot leave the show unmarked.
    MarkModified();
    {
        const ListRedrawOff redrawOff(GetListBox());
        // From the bottom up, so the rows left keep their indexes.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            CCommandRow* data = GetRow(*it);
            if (data == nullptr)
                continue;
            if (data->Command == nullptr) {
                GetListBox().SetSel(*it, FALSE);
                continue;
            }
            CCommand* command = data->Command;
            GetListBox().DeleteString(static_cast<UINT>(*it));
            if (!task->ContainsCommand(command))
                continue;
            const CString line = command->Command.OriginalText;
            // The lines a deleted collapsed label hid come back; no other
            // label takes them.
            if (command->CollapsedLabel)
                linesShown |= CCommandClipboard::ShowHiddenAfter(*task, *command);
            task->RemoveCommand(command);
            if (IsAliasLine(line))
                doc->RemoveAliasFromLine(line);
        }
    }
    if (linesShown)
        UpdateLabelVisibility();
    RepaintAll();
}

void CCommandView::UpdateLabelVisibility()
{
    CTask* task = GetTask();
    if (task == nullptr)
        return;
    GetQuivaneDoc()->UpdateAllViews(nullptr, kHintCommandPage);
}

BOOL CCommandView::ReleaseEditedLabel()
{
    CTask* task = GetTask();
    return IsEditTargetAlive() && task == m_pEditTask &&
           CCommandClipboard::ShowLinesUncoveredByEdit(*task, *m_pEditCommand);
}

void CCommandView::ShowLinesOfEditedLabel()
{
    if (ReleaseEditedLabel())
        GetQuivaneDoc()->UpdateAllViews(nullptr, kHintCommandPage);
}

void CCommandView::ShowLinesOfEditedLabelLater()
{
    if (ReleaseEditedLabel())
        PostMessage(kShowLabelLinesMessage);
}

LRESULT CCommandView::OnShowLabelLines(WPARAM, LPARAM)
{
    if (GetTask() != nullptr)
        GetQuivaneDoc()->UpdateAllViews(nullptr, kHintCommandPage);
    return 0;
}

void CCommandView::OnSelectAll()
{
    if (CTask* task = GetTask())
        GetQuivaneDoc()->SelectAllCommands(task, -1, 0, TRUE, FALSE);
}

void CCommandView::OnUpdateEditable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsEditable(GetTask()));
}

// An open editor has no use for Insert (Delete deletes in its text).
void CCommandView::OnUpdateEditInsert(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsEditing() && IsEditable(GetTask()));
}

// ---------------------------------------------------------------------------
// The clipboard.

void CCommandView::OnEditCopy()
{
    if (IsEditing()) {
        m_Edit.SendMessage(WM_COPY);
        return;
    }
    CTask* task = GetTask();
    // The commands of a hidden task stay hidden.
    if (task == nullptr || IsHidden(task))
        return;
    ReportClipboardFailure(CCommandClipboard::Copy(m_hWnd, *task, HighlightedCommands()), "copied");
}

void CCommandView::OnEditCut()
{
    if (IsEditing()) {
        m_Edit.SendMessage(WM_CUT);
        return;
    }
    CTask* task = GetTask();
    if (!IsEditable(task))
        return;
    std::vector<const CCommand*> removed;
    const ClipboardStatus status =
        CCommandClipboard::Cut(m_hWnd, *GetQuivaneDoc(), *task, HighlightedCommands(), removed);
    if (status != ClipboardStatus::Done) {
        ReportClipboardFailure(status, "cut");
        return;
    }
    RemoveRowsOf(removed);
    RepaintAll();
}

void CCommandView::RemoveRowsOf(const std::vector<const CCommand*>& removed)
{
    const std::set<const CCommand*> gone(removed.begin(), removed.end());
    const ListRedrawOff redrawOff(GetListBox());
    for (int row = GetListBox().GetCount() - 1; row >= 0; --row) {
        CCommandRow* data = GetRow(row);
        if (data != nullptr && data->Command != nullptr && gone.count(data->Command) != 0)
            GetListBox().DeleteString(static_cast<UINT>(row));
    }
}

void CCommandView::OnEditPaste()
{
    const UINT format = CCommandClipboard::GetFormat();
    if (format == 0)
        return;
    if (IsEditing()) {
        if (!::IsClipboardFormatAvailable(format)) {
            m_Edit.SendMessage(WM_PASTE);
            return;
        }
        EndCellEdit();
    }
    PasteCommands();
}

void CCommandView::PasteCommands()
{
    CQuivaneDoc* doc = GetQuivaneDoc();
    if (doc == nullptr)
        return;
    CTask* task = GetTask();
    int position = 0;
    if (task != nullptr) {
        const int selected = std::clamp(task->SelectedRow, 0, task->GetCommandCount());
        position = CCommandClipboard::InsertionPosition(*task, task->GetCommandAt(selected),
                                                        CCommandClipboard::ReadPasteMode());
    }
    std::vector<CCommand*> pasted;
    const ClipboardStatus status = CCommandClipboard::Paste(m_hWnd, *doc, task, position, pasted);
    if (status == ClipboardStatus::NoTarget)
        CommandViewHost::Current().ShowMessage(*this, kNoTaskForPasteMessage, CString(), MB_OK);
    else if (status == ClipboardStatus::Done)
        ShowPasted(pasted);
    else
        ReportClipboardFailure(status, "pasted");
}

void CCommandView::ReportClipboardFailure(ClipboardStatus status, const char* action)
{
    const CString text = ClipboardFailureText(status, action, "commands");
    if (!text.IsEmpty())
        CommandViewHost::Current().ShowMessage(*this, text, CString(), MB_OK | MB_ICONSTOP);
}

void CCommandView::ShowPasted(const std::vector<CCommand*>& pasted)
{
    CTask* task = GetTask();
    if (task == nullptr || pasted.empty())
        return;
    {
        WindowUpdateLock lock(m_hWnd);
        const int top = GetListBox().GetTopIndex();
        RebuildRows(task, nullptr);
        GetListBox().SetTopIndex(top);
        HighlightRowsOf(pasted);
        GetQuivaneDoc()->SelectCommand(task, pasted.front(), FALSE);
    }
    RepaintAll();
}

// A range per run of rows: highlighting row by row moves the caret each
// time, and the list scrolls and repaints for every row.
void CCommandView::HighlightRowsOf(const std::vector<CCommand*>& commands)
{
    const std::set<const CCommand*> wanted(commands.begin(), commands.end());
    CListBox& list = GetListBox();
    const int count = list.GetCount();
    int first = -1;
    int runStart = -1;
    int last = -1;
    for (int row = 0; row <= count; ++row) {
        CCommandRow* data = row < count ? GetRow(row) : nullptr;
        if (data != nullptr && wanted.count(data->Command) != 0) {
            runStart = runStart < 0 ? row : runStart;
            first = first < 0 ? row : first;
            last = row;
        } else if (runStart >= 0) {
            list.SendMessage(LB_SELITEMRANGEEX, static_cast<WPARAM>(runStart), row - 1);
            runStart = -1;
        }
    }
    if (last < 0)
        return;
    // Caret, anchor and scroll end where highlighting each row in turn left them.
    list.SetCaretIndex(first, FALSE);
    list.SetCaretIndex(last, FALSE);
    list.SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(last));
}

void CCommandView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    CTask* task = GetTask();
    if (IsEditing()) {
        pCmdUI->Enable(TRUE);
        return;
    }
    pCmdUI->Enable(task != nullptr && !IsHidden(task) && GetListBox().GetSelCount() > 0);
}

void CCommandView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    CTask* task = GetTask();
    if (IsEditing()) {
        pCmdUI->Enable(TRUE);
        return;
    }
    pCmdUI->Enable(IsEditable(task) && GetListBox().GetSelCount() > 0);
}

void CCommandView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    if (!IsEditable(GetTask())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const UINT format = IsEditing() ? CF_TEXT : CCommandClipboard::GetFormat();
    pCmdUI->Enable(format != 0 && ::IsClipboardFormatAvailable(format));
}
