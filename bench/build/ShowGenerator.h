// A generator of realistic shows for the build benchmark and the build tests:
// a tree of acts and scenes with helper tasks that take parameters, an alias
// setup task, and command lines of the language's common commands, written
// the way designers write them (alias names, task names as calls, labels and
// jumps, strings, remarks). The same size and seed give the same show.
#pragma once

#include "compiler/BuildSnapshot.h"
#include "framework/core/String.h"

#include <vector>

struct GeneratedCommand
{
    CString Time;
    CString Text;
    BOOL Remarked = FALSE;
};

struct GeneratedTask
{
    CString Name;
    // 0 for a top-level task, 1 for a child of the last top-level task before it.
    int Depth = 0;
    std::vector<GeneratedCommand> Commands;
};

struct ShowSize
{
    int Tasks = 1000;
    int Commands = 35000;
    int Aliases = 400;
    // Characters of each media file name; they make the operand records, and
    // so the image, grow.
    int FileNameLength = 120;
};

// The benchmark's show: about 1,000 tasks, 35,000 commands and 400 aliases,
// compiling to an image just under 2,048,000 bytes.
ShowSize RealisticShowSize();
// The same kind of show, grown past what one image can hold.
ShowSize OverLimitShowSize();

// The tasks in pre-order.
std::vector<GeneratedTask> GenerateShow(const ShowSize& size);
int CountCommands(const std::vector<GeneratedTask>& show);

// The show as a build snapshot (no source tasks behind it).
BuildSnapshot MakeSnapshot(const std::vector<GeneratedTask>& show, const CString& title,
                           const CString& pathName);
