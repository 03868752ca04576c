#include "editor/FindReplaceHandler.h"

#include "document/QuivaneDoc.h"
#include "editor/CommandView.h"
#include "editor/RegistrySettings.h"
#include "editor/res/Resource.h"

namespace {

struct FindCommand
{
    UINT id;
    BOOL findOnly;
    const char* title;
    BOOL allTasks;
    BOOL needsTask;
};

constexpr FindCommand kFindCommands[] = {
    {ID_FIND, TRUE, "Find in this task...", FALSE, TRUE},
    {ID_FIND_ALL_TASKS, TRUE, "Find in all tasks...", TRUE, FALSE},
    {ID_REPLACE, FALSE, "Replace in this task...", FALSE, TRUE},
    {ID_REPLACE_ALL_TASKS, FALSE, "Replace in all tasks...", TRUE, FALSE},
};

const FindCommand* LookupFindCommand(UINT nID)
{
    for (const FindCommand& command : kFindCommands) {
        if (command.id == nID)
            return &command;
    }
    return nullptr;
}

FindRequest RequestOf(const CHiddenFindReplaceDialog& dialog)
{
    FindRequest request;
    request.findText = dialog.GetFindString();
    request.replaceText = dialog.GetReplaceString();
    request.matchCase = dialog.MatchCase();
    request.wholeWord = dialog.MatchWholeWord();
    request.down = dialog.SearchDown();
    request.findOnly = dialog.IsFindOnly();
    return request;
}

} // namespace

CFindReplaceHandler::CFindReplaceHandler(CFrameWnd& frame, CommandViewGetter firstCommandView)
    : m_frame(frame), m_firstCommandView(std::move(firstCommandView))
{
}

CFindReplaceHandler::~CFindReplaceHandler()
{
    DestroyDialog();
}

// The dialog dies with its owner's window without telling anyone, and the
// object with it: the pointer is trusted only while its window still maps
// to it.
CHiddenFindReplaceDialog* CFindReplaceHandler::GetDialog() const
{
    if (m_pFindDialog == nullptr || !::IsWindow(m_hFindDialog) ||
        CWnd::FromHandlePermanent(m_hFindDialog) != m_pFindDialog)
        return nullptr;
    return m_pFindDialog;
}

void CFindReplaceHandler::DestroyDialog()
{
    CHiddenFindReplaceDialog* dialog = GetDialog();
    m_pFindDialog = nullptr;
    m_hFindDialog = nullptr;
    if (dialog != nullptr)
        dialog->DestroyWindow();
}

void CFindReplaceHandler::OnFindCommand(UINT nID)
{
    const FindCommand* command = LookupFindCommand(nID);
    if (command == nullptr)
        return;
    // The same command with its dialog open brings that dialog up, with what
    // was typed in it; another one replaces it.
    if (CHiddenFindReplaceDialog* open = GetDialog(); open != nullptr && m_nDialogCommand == nID) {
        open->ShowWindow(SW_SHOW);
        open->SetActiveWindow();
        return;
    }
    DestroyDialog();
    CQuivaneDoc* document = GetFindDocument();
    if (command->needsTask && (document == nullptr || document->GetCurrentTask(0) == nullptr))
        return;
    m_walk.SetAllTasks(command->allTasks);
    auto* dialog = new CHiddenFindReplaceDialog;
    if (!dialog->Create(command->findOnly, "", nullptr, FR_DOWN, &m_frame)) {
        // Without a window the object is not deleted by its own destruction.
        if (dialog->GetSafeHwnd() == nullptr)
            delete dialog;
        return;
    }
    m_pFindDialog = dialog;
    m_hFindDialog = dialog->GetSafeHwnd();
    m_nDialogCommand = nID;
    dialog->SetWindowText(command->title);
    PlaceDialog();
    dialog->ShowWindow(SW_SHOW);
    m_walk.StartNewSearch();
    if (!command->findOnly)
        m_walk.ClearWrapped();
}

// A new dialog opens where the last one was closed, when that place is
// still on a screen.
void CFindReplaceHandler::PlaceDialog()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    const int missing = INT_MIN;
    const int left =
        static_cast<int>(app->GetProfileInt(registry::kFindWindowSection, kFindLeftEntry, missing));
    const int top =
        static_cast<int>(app->GetProfileInt(registry::kFindWindowSection, kFindTopEntry, missing));
    const int right = static_cast<int>(
        app->GetProfileInt(registry::kFindWindowSection, kFindRightEntry, missing));
    const int bottom = static_cast<int>(
        app->GetProfileInt(registry::kFindWindowSection, kFindBottomEntry, missing));
    if (left == missing || top == missing || right == missing || bottom == missing)
        return;
    const RECT stored{left, top, right, bottom};
    if (::MonitorFromRect(&stored, MONITOR_DEFAULTTONULL) == nullptr)
        return;
    m_pFindDialog->SetWindowPos(nullptr, left, top, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFindReplaceHandler::StoreDialogRect()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || GetDialog() == nullptr)
        return;
    RECT rect{};
    ::GetWindowRect(m_hFindDialog, &rect);
    app->WriteProfileInt(registry::kFindWindowSection, kFindLeftEntry, rect.left);
    app->WriteProfileInt(registry::kFindWindowSection, kFindTopEntry, rect.top);
    app->WriteProfileInt(registry::kFindWindowSection, kFindRightEntry, rect.right);
    app->WriteProfileInt(registry::kFindWindowSection, kFindBottomEntry, rect.bottom);
}

LRESULT CFindReplaceHandler::OnFindReplace(WPARAM, LPARAM lParam)
{
    // Only the open dialog is answered: a message of a dialog already
    // replaced by a newer one is stale.
    if (GetDialog() == nullptr || CFindReplaceDialog::GetNotifier(lParam) != m_pFindDialog)
        return 0;
    if (m_pFindDialog->IsTerminating()) {
        StoreDialogRect();
        m_pFindDialog = nullptr;
        m_hFindDialog = nullptr;
        return 0;
    }
    const FindRequest request = RequestOf(*m_pFindDialog);
    if (m_pFindDialog->FindNext()) {
        m_walk.FindNext(request);
    } else if (m_pFindDialog->ReplaceCurrent()) {
        m_walk.Replace(request);
    } else if (m_pFindDialog->ReplaceAll()) {
        CWaitCursor wait;
        m_walk.ReplaceAll(request);
    }
    return 0;
}

CQuivaneDoc* CFindReplaceHandler::GetFindDocument()
{
    return dynamic_cast<CQuivaneDoc*>(m_frame.GetActiveDocument());
}

// The message is owned by the dialog while it is open, so that no further
// press reaches the search while the message is shown.
int CFindReplaceHandler::ShowFindMessage(const CString& text, UINT type)
{
    HWND owner = GetDialog() != nullptr ? m_hFindDialog : m_frame.GetSafeHwnd();
    return ::MessageBoxA(owner, text, AfxGetAppName(), type);
}

void CFindReplaceHandler::ShowFoundCell(CTask*, int position)
{
    CCommandView* view = m_firstCommandView ? m_firstCommandView() : nullptr;
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    const int row = view->RowFromPosition(position);
    view->EnsureRowVisible(row);
    view->Invalidate();
    RECT rowRect{};
    if (view->GetListBox().GetItemRect(row, &rowRect) != LB_ERR) {
        ::MapWindowPoints(view->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rowRect), 2);
        MoveDialogOff(rowRect);
    }
}

// The dialog must not hide what it found: it moves below the found row, or
// above it when the screen has no room below.
void CFindReplaceHandler::MoveDialogOff(const RECT& row)
{
    if (GetDialog() == nullptr)
        return;
    RECT dialog{};
    ::GetWindowRect(m_hFindDialog, &dialog);
    RECT overlap{};
    if (!::IntersectRect(&overlap, &dialog, &row))
        return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoA(::MonitorFromRect(&row, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const int height = dialog.bottom - dialog.top;
    const int top = row.bottom + height <= monitor.rcWork.bottom ? row.bottom : row.top - height;
    ::SetWindowPos(m_hFindDialog, nullptr, dialog.left, top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFindReplaceHandler::ShowReplacedCells()
{
    CCommandView* view = m_firstCommandView ? m_firstCommandView() : nullptr;
    if (view != nullptr && view->GetSafeHwnd() != nullptr)
        view->Invalidate();
}
