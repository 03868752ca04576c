// CCommand: one timed line of a task, a time text and a command text, each
// kept as typed, with the flags the command list draws it by.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

class CTask;

// One text of a command as typed. A show holds tens of thousands of lines,
// and the parse of a line takes many times its text; a build parses its own
// snapshot and a view that needs the words parses the line when it uses it,
// so the show keeps only the text.
class CCommandText
{
public:
    explicit CCommandText(const char* text) : OriginalText(text) {}

    // Stores the text trimmed of white space, as the tokeniser would take it.
    CCommandText& SetText(const CString& text);

    // The text as typed, trimmed: what editors show and the source file stores.
    CString OriginalText;
};

// The texts a command holds until its creator sets its own.
inline constexpr char kDefaultTimeText[] = "0";
inline constexpr char kDefaultCommandText[] = "None";

class CCommand
{
public:
    // Made only by its task (CTask::AppendCommand, CTask::InsertCommandAfter),
    // which also sets Task.
    CCommand();
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    CTask* Task = nullptr;
    // The time index as typed; OriginalText is what is stored.
    CCommandText Time;
    // The command line as typed; OriginalText is what is stored.
    CCommandText Command;
    // Commented out; stored.
    BOOL Remarked = FALSE;
    // Selected in the command list; never stored.
    BOOL Selected = FALSE;
    // Shown; FALSE while hidden under a collapsed label row. Stored.
    BOOL Visible = TRUE;
    BOOL ExpandedDetails = FALSE;
    // This label row is collapsed: the rows up to the next label are hidden.
    BOOL CollapsedLabel = FALSE;
};
