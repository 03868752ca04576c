// CCommand: one timed line of a task, a time text and a command text, each
// kept parsed, with the flags the command list draws it by.
#pragma once

#include "framework/core/Types.h"
#include "language/ParsedCommand.h"

class CTask;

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
    // The time index as typed and parsed; OriginalText is what is stored.
    CParsedCommand Time;
    // The command line as typed and parsed; OriginalText is what is stored.
    CParsedCommand Command;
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
