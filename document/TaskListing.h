// CTaskListing: the printed listing of a show's tasks. Each task starts a
// page with its name, the column heading and a rule, then one line per
// command (time text, nine spaces, command text as typed), broken between
// characters where it is too wide and continued under the command column.
// A hidden task prints the hidden notice in place of its commands.
#pragma once

#include "framework/core/String.h"

#include <cstddef>
#include <vector>

class CCommand;
class CTask;
class ListingPrinter;
class ListingProgress;

// How a print of the listing ended.
enum class ListingOutcome : int
{
    Printed,
    NotStarted, // the device refused the document: nothing was printed
    Failed,     // the device failed a page or the end: the document was dropped
    Cancelled,  // the user cancelled: the document was dropped
};

inline constexpr char kListingHeading[] = "Time                    Command";
inline constexpr char kListingColumnGap[] = "         ";
// Continuation pieces start this many device units left of the command column.
inline constexpr int kListingContinuationBack = 3;

class CTaskListing
{
public:
    explicit CTaskListing(ListingPrinter& printer) : m_printer(printer) {}

    // Prints the tasks from first on in pre-order, between BeginPrinting and
    // EndPrinting. With a progress, the pages are counted first and the
    // progress is asked before every line; a cancel or a device failure
    // drops the document unfinished (AbortPrinting).
    ListingOutcome Print(const CTask* first, ListingProgress* progress = nullptr);

private:
    // One printed piece of a command's line: its length and indent.
    struct Piece
    {
        int Length = 0;
        int Indent = 0;
    };

    // The pages the listing takes, laid out without printing; 0 when the
    // user cancelled meanwhile.
    int CountPages(const CTask* first, ListingProgress* progress);
    ListingOutcome PrintPages(const CTask* first, ListingProgress* progress, int pageCount);
    ListingOutcome PrintTask(const CTask& task, ListingProgress* progress, int pageCount);
    // Printed while the device holds and the user has not cancelled.
    ListingOutcome Checked(ListingProgress* progress, int pageCount);
    void PrintCommand(const CCommand& command);
    // m_pieces for a command's line: measured, or, when printing after the
    // count, as the count measured them (measuring is most of the work).
    void LayOutPieces(const CString& line, const CString& time);
    // How many leading bytes of text fit at indent, ending on a character
    // boundary; at least one character, so every piece makes progress
    // however narrow the page.
    int FittingLength(const CString& text, int indent);
    int ContinuationIndent(const CString& time);

    ListingPrinter& m_printer;
    enum class Layout
    {
        Measure,
        Record,
        Replay,
    };
    Layout m_layout = Layout::Measure;
    std::vector<Piece> m_pieces;
    std::vector<Piece> m_recorded;
    std::vector<int> m_recordedCounts;
    std::size_t m_replayPiece = 0;
    std::size_t m_replayCommand = 0;
};
