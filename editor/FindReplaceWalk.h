// CFindReplaceWalk: the search behind the find/replace dialog. It walks the
// time and command cells of the task shown in the first command list, or of
// every task of the show in tree order, from the current cell in either
// direction, shows each match as the current cell, and replaces text in the
// matched cell. It keeps its position between presses of the dialog's
// buttons and starts afresh whenever that position no longer exists.
#pragma once

#include "editor/CommandRow.h"
#include "editor/FindMatcher.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <windows.h>

class CCommand;
class CQuivaneDoc;
class CTask;

// Results of CFindReplaceWalk::FindInTasks.
inline constexpr int kFindMatched = 1;
inline constexpr int kFindWrapped = 0;
inline constexpr int kFindNothing = -1;

inline constexpr char kFindNotFoundText[] = "The specified text was not found";
inline constexpr char kFindNoTaskText[] = "\nNo Task was selected";
inline constexpr char kFindWrappedText[] =
    "Find reached the original starting point of the search.";
inline constexpr char kFindSameTextsText[] = "The 'Find' and 'Replace' text cannot be the same.";
inline constexpr char kFindReplacedFormat[] = "Replaced %d occurences.";

// What the walk needs of the windows around it.
class FindReplaceHost
{
public:
    virtual ~FindReplaceHost() = default;
    // The show searched; null when there is none.
    virtual CQuivaneDoc* GetFindDocument() = 0;
    virtual int ShowFindMessage(const CString& text, UINT type) = 0;
    // A match became the current cell of pane 0's task (at this position):
    // the first command list scrolls it into view and redraws.
    virtual void ShowFoundCell(CTask* task, int position) = 0;
    // Texts of the show were replaced, and the show marked modified as each
    // cell changed: the first command list redraws them.
    virtual void ShowReplacedCells() = 0;
};

// What one press of a dialog button asks for.
struct FindRequest
{
    CString findText;
    CString replaceText;
    BOOL matchCase = FALSE;
    BOOL wholeWord = FALSE;
    BOOL down = TRUE;
    BOOL findOnly = TRUE;
};

// A cell of the show: a command of a task and one of its columns.
struct FindPosition
{
    CTask* task = nullptr;
    CCommand* command = nullptr;
    int column = 0;
};

class CFindReplaceWalk
{
public:
    explicit CFindReplaceWalk(FindReplaceHost& host) : m_host(host) {}

    // Search the shown task only (FALSE) or every task of the show.
    void SetAllTasks(BOOL allTasks) { m_bAllTasks = allTasks; }
    BOOL GetAllTasks() const { return m_bAllTasks; }
    void StartNewSearch() { m_bNewSearch = TRUE; }
    void ClearWrapped() { m_bWrapped = FALSE; }

    // One step of the search: kFindMatched when a match was selected,
    // kFindWrapped when the search came back to its start after finding
    // something, kFindNothing when nothing can be found (the message has been
    // shown).
    int FindInTasks(const CString& findText, BOOL matchCase, BOOL wholeWord, BOOL down,
                    BOOL findOnly);
    // Replaces in the matched cell; the number of replacements.
    int ReplaceInCommands(const CString& findText, const CString& replaceText, BOOL wholeWord,
                          BOOL matchCase);

    // The dialog's buttons.
    void FindNext(const FindRequest& request);
    void Replace(const FindRequest& request);
    // The number of replacements, which the message has shown.
    int ReplaceAll(const FindRequest& request);

    BOOL IsMatchSelected() const { return m_bMatchSelected; }
    const FindPosition& GetStart() const { return m_start; }

private:
    BOOL BeginSearch(CQuivaneDoc& document, const CString& findText, BOOL down);
    BOOL PickStartCell(CQuivaneDoc& document, CTask* task, BOOL down);
    void ForgetVanishedCells(CQuivaneDoc& document);
    BOOL StepMatches(const CString& findText, const FindOptions& options, BOOL findOnly);
    void SelectMatch(CQuivaneDoc& document);
    void MarkMatch(CQuivaneDoc& document);
    void ShowMatch(CQuivaneDoc& document, const FindPosition& cell);
    int ReplaceEveryMatch(const FindRequest& request);
    void ShowReplacedAll(CQuivaneDoc& document, int total);
    void MarkShowChanged(CQuivaneDoc& document);
    void Advance(CQuivaneDoc& document, FindPosition& position, BOOL down) const;
    CTask* NextTaskWithCommands(CQuivaneDoc& document, CTask* task, BOOL down) const;
    int ReplaceMatchedCell(const CString& findText, const CString& replaceText,
                           const FindOptions& options);
    BOOL RefuseSameTexts(const FindRequest& request);

    FindReplaceHost& m_host;
    CQuivaneDoc* m_pDocument = nullptr;
    FindPosition m_start;
    FindPosition m_current;
    // The matched cell; its task is kept too, so that the cell can be checked
    // for still being in the show before it is changed.
    FindPosition m_matched;
    BOOL m_bAllTasks = FALSE;
    BOOL m_bNewSearch = TRUE;
    CString m_strLastFind;
    BOOL m_bLastDown = TRUE;
    BOOL m_bAnyMatch = FALSE;
    BOOL m_bMatchSelected = FALSE;
    BOOL m_bWrapped = FALSE;
    // The last match lay just before the start: the next step reports the wrap.
    BOOL m_bWrapPending = FALSE;
    // Replace All is running: matches and replacements change the show only,
    // and the windows are brought up to date once when it ends.
    BOOL m_bQuiet = FALSE;
    // A replacement during Replace All showed the lines a collapsed label hid.
    BOOL m_bLabelReleased = FALSE;
    // Replace All has marked the show modified: its further cells need no mark.
    BOOL m_bShowMarked = FALSE;
};
