// CCommandRow: the item data of one command-list row. It points at the
// command it shows (none for the "Click to add new command" row), knows its
// kind, and keeps the rectangles of its last drawing, which are also where
// the mouse handling hits.
#pragma once

#include "framework/core/Types.h"

#include <windows.h>

class CCommand;

// Row kinds.
inline constexpr int kCommandRowKind = 0;
inline constexpr int kStartLabelRowKind = 1;
inline constexpr int kAddRowKind = 2;
inline constexpr int kTimedLabelRowKind = 3;

// Columns of the current cell.
inline constexpr int kNoColumn = 0;
inline constexpr int kTimeColumn = 1;
inline constexpr int kCommandColumn = 2;
inline constexpr int kLabelColumn = 3;

// A label line at this time is a start label: its name spans both columns.
inline constexpr char kStartLabelTime[] = "00:00:00:01";
// The label name shown is the command text without "label" (keeping the blank).
inline constexpr int kLabelKeywordLength = 5;

class CCommandRow
{
public:
    CCommandRow(CCommand* command, int kind) : Command(command), Kind(kind) {}

    // The kind a command's texts make: command, start label or timed label.
    static int KindOf(const CCommand& command);
    static BOOL IsLabelKind(int kind)
    {
        return kind == kStartLabelRowKind || kind == kTimedLabelRowKind;
    }
    // Recomputes every rectangle from the row's item rectangle and the
    // line-number widening.
    void Layout(const RECT& item);
    // The frame of the current cell in this row: the time, the command (or
    // timed label name) or, on a start label row, the label.
    RECT CurrentCellFrame(const RECT& item, int column) const;

    CCommand* Command = nullptr;
    int Kind = kCommandRowKind;
    // Pixels the line-number cell grows by, for numbers of the task too wide
    // for it; every rectangle right of it moves over by as much.
    LONG NumberWidening = 0;
    RECT Separator{};
    RECT RemarkCircle{};
    RECT LineNumber{};
    RECT SelectionBar{};
    RECT TimeCell{};
    RECT CommandCell{};
    RECT LabelCell{};
    RECT CollapseBox{};
    RECT MarkerSquare{};
};
