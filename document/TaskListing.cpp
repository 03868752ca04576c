/*
 * Prints a task tree through the printer object, each task from a new page, in pre-order. Without
 * a progress, one pass measures and prints. With one, PrintPages runs twice: first between
 * BeginCounting and EndCounting, to learn the page total and record how each command's line
 * breaks, then for real, replaying those breaks. The replay goes by position alone, so both passes
 * must visit the same commands in the same order. A failure or cancel travels up from Checked as a
 * ListingOutcome until Print drops the document.
 */
#include "document/TaskListing.h"

#include "document/Command.h"
#include "document/ListingPrinter.h"
#include "document/Task.h"
#include "framework/core/CodePage.h"

#include <cstddef>
#include <vector>

namespace {

// Pre-order successor: first child, else next sibling, else the next
// sibling of the nearest ancestor that has one.
const CTask* NextInPreOrder(const CTask* task)
{
    if (task->FirstChild != nullptr)
        return task->FirstChild;
    // The climb begins at the task itself. If A holds B and D, and B holds C, then C has no
    // sibling but its parent B has, so D follows C. The climb does not stop at the task the walk
    // started from.
    for (; task != nullptr; task = task->Parent) {
        if (task->NextSibling != nullptr)
            return task->NextSibling;
    }
    return nullptr;
}

} // namespace

ListingOutcome CTaskListing::Print(const CTask* first, ListingProgress* progress)
{
    // An earlier print with a progress leaves the mode at Replay, so it is set back here.
    m_layout = Layout::Measure;
    int pageCount = 0;
    if (progress != nullptr) {
        pageCount = CountPages(first, progress);
        if (pageCount == 0)
            return ListingOutcome::Cancelled;
    }
    if (!m_printer.BeginPrinting())
        return ListingOutcome::NotStarted;
    const ListingOutcome outcome = PrintPages(first, progress, pageCount);
    // A document that was begun is closed exactly once, either by AbortPrinting here or by
    // EndPrinting below.
    if (outcome != ListingOutcome::Printed) {
        m_printer.AbortPrinting();
        return outcome;
    }
    return m_printer.EndPrinting() ? ListingOutcome::Printed : ListingOutcome::Failed;
}

int CTaskListing::CountPages(const CTask* first, ListingProgress* progress)
{
    m_printer.BeginCounting();
    m_layout = Layout::Record;
    // The total is not known yet, so the progress is given 0 as the page count during this pass.
    const ListingOutcome outcome = PrintPages(first, progress, 0);
    const int pageCount = m_printer.EndCounting();
    m_layout = Layout::Replay;
    return outcome == ListingOutcome::Printed ? pageCount : 0;
}

ListingOutcome CTaskListing::PrintPages(const CTask* first, ListingProgress* progress,
                                        int pageCount)
{
    // The first page is started before the loop, so even a null first asks for one page.
    m_printer.NewPage();
    for (const CTask* task = first; task != nullptr; task = NextInPreOrder(task)) {
        if (task != first)
            m_printer.NewPage();
        const ListingOutcome outcome = PrintTask(*task, progress, pageCount);
        if (outcome != ListingOutcome::Printed)
            return outcome;
    }
    // With no task at all Checked never ran, so a failure of the page itself shows only here.
    return m_printer.HasFailed() ? ListingOutcome::Failed : ListingOutcome::Printed;
}

ListingOutcome CTaskListing::PrintTask(const CTask& task, ListingProgress* progress, int pageCount)
{
    m_printer.AdvanceLines(1.0);
    m_printer.PrintHeading(task.Name);
    m_printer.AdvanceLines(0.75);
    m_printer.PrintBoldLine(kListingHeading);
    m_printer.PrintSeparator();
    m_printer.AdvanceLines(0.5);
    if (task.AreCommandsHidden()) {
        m_printer.PrintLine(kHiddenCommandsNotice, 0);
        return Checked(progress, pageCount);
    }
    for (const CCommand* command = task.GetNextCommand(nullptr); command != nullptr;
         command = task.GetNextCommand(command)) {
        const ListingOutcome outcome = Checked(progress, pageCount);
        if (outcome != ListingOutcome::Printed)
            return outcome;
        PrintCommand(*command);
    }
    // The check in the loop comes before each command, so a failure while printing the last one is
    // caught here.
    return Checked(progress, pageCount);
}

ListingOutcome CTaskListing::Checked(ListingProgress* progress, int pageCount)
{
    // The device is asked first: a failure is reported as Failed, and the progress is not
    // consulted again.
    if (m_printer.HasFailed())
        return ListingOutcome::Failed;
    if (progress != nullptr && !progress->ContinuePrinting(m_printer.GetPageNumber(), pageCount))
        return ListingOutcome::Cancelled;
    return ListingOutcome::Printed;
}

void CTaskListing::PrintCommand(const CCommand& command)
{
    const CString& time = command.Time.OriginalText;
    const CString line = time + kListingColumnGap + command.Command.OriginalText;
    LayOutPieces(line, time);
    // Lengths are in bytes and the pieces cover the line without gaps: pieces of 24 and 6 bytes
    // print bytes 0 to 23 and 24 to 29.
    int at = 0;
    for (const Piece& piece : m_pieces) {
        m_printer.PrintLine(line.Mid(at, piece.Length), piece.Indent);
        at += piece.Length;
    }
}

void CTaskListing::LayOutPieces(const CString& line, const CString& time)
{
    m_pieces.clear();
    // Each call takes the next count and that many pieces. Once the recorded counts are used up,
    // lines are measured again.
    if (m_layout == Layout::Replay && m_replayCommand < m_recordedCounts.size()) {
        const auto begin = m_recorded.begin() + static_cast<std::ptrdiff_t>(m_replayPiece);
        const int count = m_recordedCounts[m_replayCommand++];
        m_pieces.assign(begin, begin + count);
        m_replayPiece += static_cast<std::size_t>(count);
        return;
    }
    // Only the first piece starts at the margin. The loop ends because FittingLength returns at
    // least one character for a text that is not empty.
    int indent = 0;
    for (int at = 0; at < line.GetLength();) {
        const int length = FittingLength(line.Mid(at), indent);
        m_pieces.push_back({length, indent});
        at += length;
        indent = ContinuationIndent(time);
    }
    if (m_layout == Layout::Record) {
        m_recorded.insert(m_recorded.end(), m_pieces.begin(), m_pieces.end());
        m_recordedCounts.push_back(static_cast<int>(m_pieces.size()));
    }
}

int CTaskListing::FittingLength(const CString& text, int indent)
{
    if (text.IsEmpty() || m_printer.FitsOnLine(text, indent))
        return text.GetLength();
    // A piece ends only between characters, so that a two-byte character is
    // never split across lines; ends[i] is the byte length of i + 1 characters.
    std::vector<int> ends;
    for (int at = 0; at < text.GetLength();)
        ends.push_back(at += CodePage::CharLength(text.GetString(), text.GetLength(), at));
    // Widths grow with every character, so the longest fitting prefix is
    // found by halving instead of dropping one character at a time.
    size_t fits = 0;
    // ends[fits] fits unless fits is still 0, and ends[tooLong] is too wide or past the end. With
    // five one-byte characters of which three fit, middle 2 fits, middle 3 does not, and ends[2]
    // gives 3 bytes.
    size_t tooLong = ends.size();
    while (tooLong - fits > 1) {
        const size_t middle = fits + (tooLong - fits) / 2;
        if (m_printer.FitsOnLine(text.Left(ends[middle]), indent))
            fits = middle;
        else
            tooLong = middle;
    }
    // Index 0 is never measured, so a first character that is too wide is still returned.
    return ends[fits];
}

int CTaskListing::ContinuationIndent(const CString& time)
{
    // A time text wider than the page would push every piece off it: the
    // indent stays within what an empty line allows.
    const int indent = m_printer.GetTextWidth(time + kListingColumnGap) - kListingContinuationBack;
    // A measured width of 120 units gives an indent of 117; a width of 3 or less leaves the
    // continuation at the margin.
    if (indent <= 0 || !m_printer.FitsOnLine(CString(), indent))
        return 0;
    return indent;
}
