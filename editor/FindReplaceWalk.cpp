#include "editor/FindReplaceWalk.h"

#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/CommandClipboard.h"

namespace {

constexpr char kLabelPrefix[] = "label ";
constexpr int kLabelPrefixLength = 6;

BOOL IsLabelLine(const CCommand& command)
{
    return command.Command.OriginalText.Left(kLabelPrefixLength).CompareNoCase(kLabelPrefix) == 0;
}

// The column that follows the time cell of this command: a label line's
// command text is searched as its label name.
int TextColumnOf(const CCommand& command)
{
    return IsLabelLine(command) ? kLabelColumn : kCommandColumn;
}

CCommandText& CellLine(const FindPosition& cell)
{
    return cell.column == kTimeColumn ? cell.command->Time : cell.command->Command;
}

// Columns 2 and 3 are the same text, so a position is its command and
// whether it is the time cell: a replace that makes or unmakes a label line
// cannot move the start out of reach of the walk.
bool SameCell(const FindPosition& a, const FindPosition& b)
{
    return a.task == b.task && a.command == b.command &&
           (a.column == kTimeColumn) == (b.column == kTimeColumn);
}

// A locked hidden task is never searched; a locked read-only one only by a
// find-only dialog.
BOOL IsSearchable(const CTask& task, BOOL findOnly)
{
    if (task.AreCommandsHidden())
        return FALSE;
    return !task.IsProtected() || task.Unlocked || findOnly;
}

BOOL StillInShow(const CQuivaneDoc& document, const FindPosition& cell)
{
    return document.ContainsTask(cell.task) && cell.task->ContainsCommand(cell.command);
}

int PositionOf(const FindPosition& cell)
{
    int position = 0;
    cell.task->IndexOfCommand(cell.command, position);
    return position;
}

// Holds the walk quiet for one Replace All, even when a step throws.
class QuietWalk
{
public:
    explicit QuietWalk(BOOL& quiet) : m_quiet(quiet) { m_quiet = TRUE; }
    ~QuietWalk() { m_quiet = FALSE; }
    QuietWalk(const QuietWalk&) = delete;
    QuietWalk& operator=(const QuietWalk&) = delete;

private:
    BOOL& m_quiet;
};

} // namespace

int CFindReplaceWalk::FindInTasks(const CString& findText, BOOL matchCase, BOOL wholeWord,
                                  BOOL down, BOOL findOnly)
{
    CQuivaneDoc* document = m_host.GetFindDocument();
    m_bMatchSelected = FALSE;
    if (document == nullptr)
        return kFindNothing;
    ForgetVanishedCells(*document);
    if (findText.Compare(m_strLastFind) != 0 || down != m_bLastDown)
        m_bNewSearch = TRUE;
    if (m_bNewSearch) {
        if (!BeginSearch(*document, findText, down))
            return kFindNothing;
    } else if (m_bWrapPending) {
        m_bWrapPending = FALSE;
        return kFindWrapped;
    }
    const FindOptions options{matchCase, wholeWord};
    for (;;) {
        const BOOL matched = StepMatches(findText, options, findOnly);
        if (matched)
            SelectMatch(*document);
        Advance(*document, m_current, down);
        m_bMatchSelected = matched;
        if (SameCell(m_current, m_start)) {
            if (!m_bAnyMatch) {
                m_host.ShowFindMessage(kFindNotFoundText, MB_ICONEXCLAMATION);
                return kFindNothing;
            }
            // A match in the last cell before the start still counts; the
            // wrap is reported by the next step.
            m_bWrapPending = matched;
            return matched ? kFindMatched : kFindWrapped;
        }
        if (matched)
            return kFindMatched;
    }
}

// Positions kept from an earlier press may name a task or command that was
// deleted, cut or moved since: such a search starts afresh.
void CFindReplaceWalk::ForgetVanishedCells(CQuivaneDoc& document)
{
    if (m_bNewSearch)
        return;
    const bool matchedGone = m_matched.command != nullptr && !StillInShow(document, m_matched);
    if (&document != m_pDocument || !StillInShow(document, m_start) ||
        !StillInShow(document, m_current) || matchedGone) {
        m_bNewSearch = TRUE;
        m_matched = {};
    }
}

BOOL CFindReplaceWalk::BeginSearch(CQuivaneDoc& document, const CString& findText, BOOL down)
{
    m_pDocument = &document;
    m_matched = {};
    m_bAnyMatch = FALSE;
    m_bWrapPending = FALSE;
    m_bLastDown = down;
    m_strLastFind = findText;
    CTask* task = document.GetCurrentTask(0);
    if (task == nullptr && !m_bAllTasks) {
        m_host.ShowFindMessage(CString(kFindNotFoundText) + kFindNoTaskText, MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (task == nullptr)
        task = down ? document.GetFirstTask() : document.GetLastTask();
    if (task == nullptr || !PickStartCell(document, task, down)) {
        m_host.ShowFindMessage(kFindNotFoundText, MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_current = m_start;
    m_bNewSearch = FALSE;
    return TRUE;
}

// The start is the task's current cell, or its first (last) command; a task
// without commands passes the start on to the next task that has some when
// all tasks are searched.
BOOL CFindReplaceWalk::PickStartCell(CQuivaneDoc& document, CTask* task, BOOL down)
{
    CTask* const first = task;
    for (;;) {
        CCommand* command = task->GetCommandAt(task->SelectedRow);
        if (command == nullptr)
            command = down ? task->GetNextCommand(nullptr) : task->GetLastCommand();
        if (command != nullptr) {
            const int selected = task->SelectedColumn;
            int column = selected == kTimeColumn ? kTimeColumn : TextColumnOf(*command);
            if (selected < kTimeColumn && !IsLabelLine(*command))
                column = down ? kTimeColumn : kCommandColumn;
            m_start = {task, command, column};
            return TRUE;
        }
        if (!m_bAllTasks)
            return FALSE;
        task = down ? document.GetNextTask(task) : document.GetPrevTask(task);
        if (task == nullptr)
            task = down ? document.GetFirstTask() : document.GetLastTask();
        if (task == first)
            return FALSE;
    }
}

BOOL CFindReplaceWalk::StepMatches(const CString& findText, const FindOptions& options,
                                   BOOL findOnly)
{
    if (!IsSearchable(*m_current.task, findOnly))
        return FALSE;
    return FindTextMatches(CellLine(m_current).OriginalText, findText, options);
}

// The task becomes current before its cell is selected, so that its list is
// rebuilt where the user left it and then scrolled to the match.
void CFindReplaceWalk::SelectMatch(CQuivaneDoc& document)
{
    if (!m_bQuiet)
        document.SetCurrentTask(0, m_current.task);
    MarkMatch(document);
    if (!m_bQuiet)
        m_host.ShowFoundCell(m_current.task, PositionOf(m_current));
}

void CFindReplaceWalk::MarkMatch(CQuivaneDoc& document)
{
    document.SelectCommand(m_current.task, m_current.command, FALSE);
    document.SetSelectedColumn(m_current.task, m_current.column, FALSE);
    m_bAnyMatch = TRUE;
    m_matched = m_current;
}

void CFindReplaceWalk::ShowMatch(CQuivaneDoc& document, const FindPosition& cell)
{
    document.SetCurrentTask(0, cell.task);
    m_host.ShowFoundCell(cell.task, PositionOf(cell));
}

void CFindReplaceWalk::Advance(CQuivaneDoc& document, FindPosition& position, BOOL down) const
{
    CTask* task = position.task;
    if (down) {
        if (position.column == kTimeColumn) {
            position.column = TextColumnOf(*position.command);
            return;
        }
        CCommand* next = task->GetNextCommand(position.command);
        if (next == nullptr) {
            if (m_bAllTasks)
                task = NextTaskWithCommands(document, task, TRUE);
            next = task->GetNextCommand(nullptr);
        }
        position = {task, next, kTimeColumn};
        return;
    }
    if (position.column != kTimeColumn) {
        position.column = kTimeColumn;
        return;
    }
    CCommand* previous = task->GetPrevCommand(position.command);
    if (previous == nullptr) {
        if (m_bAllTasks)
            task = NextTaskWithCommands(document, task, FALSE);
        previous = task->GetLastCommand();
    }
    position = {task, previous, TextColumnOf(*previous)};
}

// The next (previous) task in tree order that has commands, wrapping at the
// ends; the walk's own task has some, so this ends at the latest there.
CTask* CFindReplaceWalk::NextTaskWithCommands(CQuivaneDoc& document, CTask* task, BOOL down) const
{
    do {
        task = down ? document.GetNextTask(task) : document.GetPrevTask(task);
        if (task == nullptr)
            task = down ? document.GetFirstTask() : document.GetLastTask();
    } while (task->GetCommandCount() == 0);
    return task;
}

int CFindReplaceWalk::ReplaceInCommands(const CString& findText, const CString& replaceText,
                                        BOOL wholeWord, BOOL matchCase)
{
    if (findText.Compare(replaceText) == 0) {
        m_host.ShowFindMessage(kFindSameTextsText, MB_ICONEXCLAMATION);
        return 0;
    }
    return ReplaceMatchedCell(findText, replaceText, FindOptions{matchCase, wholeWord});
}

int CFindReplaceWalk::ReplaceMatchedCell(const CString& findText, const CString& replaceText,
                                         const FindOptions& options)
{
    CQuivaneDoc* document = m_host.GetFindDocument();
    if (document == nullptr || m_matched.command == nullptr || !StillInShow(*document, m_matched) ||
        !IsSearchable(*m_matched.task, FALSE)) {
        m_matched = {};
        m_bNewSearch = TRUE;
        return 0;
    }
    CCommandText& line = CellLine(m_matched);
    const CString before = line.OriginalText;
    CString text = before;
    const int count = ReplaceFoundText(text, findText, replaceText, options);
    if (count == 0)
        return 0;
    MarkShowChanged(*document);
    line.SetText(text);
    // A replaced alias line changes its alias as the cell editor's commit does.
    if (&line == &m_matched.command->Command)
        document->ChangeAliasLine(*m_matched.task, before, text);
    // A collapsed label replaced into another line hides nothing any more,
    // and a line replaced into a label line shows the hidden lines after it.
    if (CCommandClipboard::ShowLinesUncoveredByEdit(*m_matched.task, *m_matched.command)) {
        if (m_bQuiet)
            m_bLabelReleased = TRUE;
        else
            document->UpdateAllViews(nullptr, kHintCommandPage);
    }
    return count;
}

BOOL CFindReplaceWalk::RefuseSameTexts(const FindRequest& request)
{
    if (request.findText.Compare(request.replaceText) != 0)
        return FALSE;
    m_host.ShowFindMessage(kFindSameTextsText, MB_ICONEXCLAMATION);
    return TRUE;
}

void CFindReplaceWalk::FindNext(const FindRequest& request)
{
    if (FindInTasks(request.findText, request.matchCase, request.wholeWord, request.down,
                    request.findOnly) == kFindWrapped)
        m_host.ShowFindMessage(kFindWrappedText, MB_ICONINFORMATION);
}

// Replace changes the selected match and moves to the next one; without a
// selected match it first looks for one.
void CFindReplaceWalk::Replace(const FindRequest& request)
{
    if (RefuseSameTexts(request))
        return;
    const FindOptions options{request.matchCase, request.wholeWord};
    if (m_bNewSearch || !m_bMatchSelected) {
        const int result = FindInTasks(request.findText, request.matchCase, request.wholeWord,
                                       request.down, FALSE);
        if (result == kFindWrapped)
            m_host.ShowFindMessage(kFindWrappedText, MB_ICONINFORMATION);
        if (!m_bMatchSelected)
            return;
    }
    if (ReplaceMatchedCell(request.findText, request.replaceText, options) > 0)
        m_host.ShowReplacedCells();
    if (m_bWrapped) {
        m_host.ShowFindMessage(kFindWrappedText, MB_ICONINFORMATION);
        m_bWrapped = FALSE;
    }
    if (FindInTasks(request.findText, request.matchCase, request.wholeWord, request.down, FALSE) ==
        kFindWrapped)
        m_bWrapped = TRUE;
}

int CFindReplaceWalk::ReplaceAll(const FindRequest& request)
{
    if (RefuseSameTexts(request))
        return 0;
    m_bWrapped = FALSE;
    m_bNewSearch = TRUE;
    const int total = ReplaceEveryMatch(request);
    CQuivaneDoc* document = m_host.GetFindDocument();
    if (document != nullptr)
        ShowReplacedAll(*document, total);
    CString message;
    message.Format(kFindReplacedFormat, total);
    m_host.ShowFindMessage(message, MB_OK);
    if (document != nullptr && document->ContainsTask(m_start.task))
        document->SetCurrentTask(0, m_start.task);
    m_bNewSearch = TRUE;
    return total;
}

// Showing every match and redrawing after every replacement cost a big show
// half a minute of window work that nobody saw: the walk stays quiet and the
// windows follow once, at the end.
int CFindReplaceWalk::ReplaceEveryMatch(const FindRequest& request)
{
    const FindOptions options{request.matchCase, request.wholeWord};
    const QuietWalk quiet(m_bQuiet);
    m_bLabelReleased = FALSE;
    m_bShowMarked = FALSE;
    int total = 0;
    for (;;) {
        const int result = FindInTasks(request.findText, request.matchCase, request.wholeWord,
                                       request.down, FALSE);
        if (result == kFindWrapped)
            m_bWrapped = TRUE;
        if (result != kFindMatched)
            return total;
        total += ReplaceMatchedCell(request.findText, request.replaceText, options);
    }
}

// The last match is shown as the current cell, as after a Find, and the
// lists are redrawn, once.
void CFindReplaceWalk::ShowReplacedAll(CQuivaneDoc& document, int total)
{
    if (m_matched.command != nullptr && StillInShow(document, m_matched))
        ShowMatch(document, m_matched);
    if (m_bLabelReleased)
        document.UpdateAllViews(nullptr, kHintCommandPage);
    m_bLabelReleased = FALSE;
    if (total > 0)
        m_host.ShowReplacedCells();
}

// The mark comes before the cell changes, as every edit's does: a build
// running meanwhile then never stores a copy of the show without it, and a
// walk that ends in an exception leaves the show modified, so that closing
// it asks and a synchronize builds again. Replace All marks once.
void CFindReplaceWalk::MarkShowChanged(CQuivaneDoc& document)
{
    if (m_bQuiet && m_bShowMarked)
        return;
    document.MarkModified(TRUE, TRUE);
    m_bShowMarked = TRUE;
}
