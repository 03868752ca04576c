// BuildSnapshot: what a build compiles, copied from the show on the UI thread
// at the moment the build starts. The compile thread works on this copy only,
// so the designer may go on editing and saving the show while it builds, and
// the build compiles the show exactly as it stood when it was asked for.
//
// The snapshot is plain data. Its tasks and commands carry the address of the
// task or command they were copied from purely as an identity, for the Output
// bar's "go to" and the task argument records: the build never follows it.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <cstdint>
#include <vector>

class CCommand;
class CTask;

// One GOTO keyword of a precompiled command that has a word after it.
struct GotoJump
{
    // 0-based position of this GOTO among the command's GOTO keywords.
    int Ordinal = 0;
    // The word after the keyword, in lower case: the label jumped to.
    CString Label;
};

struct SnapshotCommand
{
    CCommand* Source = nullptr;
    // The time and the command line as typed. Precompilation takes the
    // command line over into Text (trimmed, its aliases expanded), leaving
    // CommandText empty: a snapshot is precompiled once.
    CString TimeText;
    CString CommandText;
    BOOL Remarked = FALSE;

    // Written by precompilation: the line with its aliases expanded, and what
    // label numbering needs of its words.
    CString Text;
    bool IsLabel = false;
    // The words after the LABEL keyword, in lower case, joined by one blank.
    CString LabelName;
    std::vector<GotoJump> Jumps;

    // Written by precompilation: a list of the line would grow it past the
    // splitter's room, so it stayed as typed and the line cannot be compiled
    // as written; CutList is that list's resource (its text before the colon).
    bool ListsCut = false;
    CString CutList;
    // Written by precompilation: an alias of a hidden task's line was
    // expanded into the line, so what is said of the line may quote that
    // task's text and must be said as of a hidden command.
    bool QuotesHiddenText = false;

    // Written by label numbering: compiled in place of Text when not empty.
    CString CompileText;
};

struct SnapshotTask
{
    CTask* Source = nullptr;
    // The task's serial, taken with the copy: an Output line names its task
    // by it, since a task deleted meanwhile may leave its address to another.
    std::uint64_t SourceSerial = 0;
    CString Name;
    // The task's commands may not be shown in clear: its messages about a
    // command say where, but not what the command holds.
    bool CommandsHidden = false;
    // The task's texts leave memory only protected (scrambled), even while
    // they may be shown: what its alias lines define is kept with that mark.
    bool Protected = false;
    std::vector<SnapshotCommand> Commands;
};

struct BuildSnapshot
{
    // The tasks in pre-order: a task, its subtree, then its next sibling.
    std::vector<SnapshotTask> Tasks;
    // The show's title (for the messages) and its source path ("" or a
    // single character for a show never saved).
    CString Title;
    CString PathName;
    // The compiled file to write; when empty it is named after PathName, or
    // is a new temporary file for a show never saved.
    CString CompiledFileName;
    // Above 0 the build logs each of its steps.
    int DetailLevel = 0;
    // The show's count of changes when the copy was taken: the build's
    // results stand for the show only while the count has not moved.
    std::uint64_t ShowChanges = 0;
};
