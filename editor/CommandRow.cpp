/*
 * Derives a row's kind from its command's texts and its pixel rectangles from the list item, for
 * both drawing and hit-testing, so Layout must run again after item, Kind or NumberWidening
 * changes.
 */
#include "editor/CommandRow.h"

#include "document/Command.h"
#include "editor/CommandClipboard.h"

int CCommandRow::KindOf(const CCommand& command)
{
    if (!CCommandClipboard::IsLabelLine(command))
        return kCommandRowKind;
    // The time is compared as text, so "0:0:0:1" makes a timed label.
    return command.Time.OriginalText == kStartLabelTime ? kStartLabelRowKind : kTimedLabelRowKind;
}

void CCommandRow::Layout(const RECT& item)
{
    const LONG l = item.left + NumberWidening;
    const LONG t = item.top;
    const LONG r = item.right;
    const LONG b = item.bottom;
    Separator = {l + 43, t + 2, r - 11, b};
    RemarkCircle = {l + 51, t + 10, l + 61, t + 20};
    // Starts from item.left, not l, so widening stretches it: 24 pixels wide at 0, 30 at 6.
    LineNumber = {item.left + 2, t, l + 26, b};
    SelectionBar = {l + 45, t + 5, r - 13, b + 1};
    TimeCell = {l + 69, t + 8, l + 150, t + 22};
    CommandCell = {l + 158, t + 8, r - 24, t + 22};
    // Emptied for other kinds, so a former start label keeps no clickable label area.
    if (Kind == kStartLabelRowKind)
        LabelCell = {l + 61, t + 8, r - 29, t + 22};
    else
        LabelCell = {};
    CollapseBox = {l + 30, t + 11, l + 39, t + 20};
    MarkerSquare = {l + 29, t + 10, l + 40, t + 21};
}

RECT CCommandRow::CurrentCellFrame(const RECT& item, int column) const
{
    const LONG l = item.left + NumberWidening;
    const LONG t = item.top;
    const LONG r = item.right;
    if (Kind == kStartLabelRowKind)
        return {l + 59, t + 6, r - 29, t + 24};
    if (column == kTimeColumn)
        return {l + 64, t + 6, l + 154, t + 24};
    // Any column but kTimeColumn ends here, kNoColumn included.
    return {l + 153, t + 6, r - (Kind == kTimedLabelRowKind ? 24 : 22), t + 24};
}
