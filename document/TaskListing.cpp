#include "document/TaskListing.h"

#include "document/Command.h"
#include "document/ListingPrinter.h"
#include "document/Task.h"
#include "framework/core/CodePage.h"

#include <vector>

namespace {

// Pre-order successor: first child, else next sibling, else the next
// sibling of the nearest ancestor that has one.
const CTask* NextInPreOrder(const CTask* task)
{
    if (task->FirstChild != nullptr)
        return task->FirstChild;
    for (; task != nullptr; task = task->Parent) {
        if (task->NextSibling != nullptr)
            return task->NextSibling;
    }
    return nullptr;
}

} // namespace

BOOL CTaskListing::Print(const CTask* first)
{
    if (!m_printer.BeginPrinting())
        return FALSE;
    m_printer.NewPage();
    for (const CTask* task = first; task != nullptr; task = NextInPreOrder(task)) {
        if (task != first)
            m_printer.NewPage();
        PrintTask(*task);
    }
    m_printer.EndPrinting();
    return TRUE;
}

void CTaskListing::PrintTask(const CTask& task)
{
    m_printer.AdvanceLines(1.0);
    m_printer.PrintHeading(task.Name);
    m_printer.AdvanceLines(0.75);
    m_printer.PrintBoldLine(kListingHeading);
    m_printer.PrintSeparator();
    m_printer.AdvanceLines(0.5);
    if (task.AreCommandsHidden()) {
        m_printer.PrintLine(kHiddenCommandsNotice, 0);
        return;
    }
    for (const CCommand* command = task.GetNextCommand(nullptr); command != nullptr;
         command = task.GetNextCommand(command))
        PrintCommand(*command);
}

void CTaskListing::PrintCommand(const CCommand& command)
{
    const CString& time = command.Time.OriginalText;
    CString line = time + kListingColumnGap + command.Command.OriginalText;
    int indent = 0;
    while (!line.IsEmpty()) {
        const int length = FittingLength(line, indent);
        m_printer.PrintLine(line.Left(length), indent);
        line = line.Mid(length);
        indent = ContinuationIndent(time);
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
    size_t tooLong = ends.size();
    while (tooLong - fits > 1) {
        const size_t middle = fits + (tooLong - fits) / 2;
        if (m_printer.FitsOnLine(text.Left(ends[middle]), indent))
            fits = middle;
        else
            tooLong = middle;
    }
    return ends[fits];
}

int CTaskListing::ContinuationIndent(const CString& time)
{
    // A time text wider than the page would push every piece off it: the
    // indent stays within what an empty line allows.
    const int indent = m_printer.GetTextWidth(time + kListingColumnGap) - kListingContinuationBack;
    if (indent <= 0 || !m_printer.FitsOnLine(CString(), indent))
        return 0;
    return indent;
}
