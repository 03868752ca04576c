// CTaskListing: the printed listing of a show's tasks. Each task starts a
// page with its name, the column heading and a rule, then one line per
// command (time text, nine spaces, command text as typed), broken between
// characters where it is too wide and continued under the command column.
// A hidden task prints the hidden notice in place of its commands.
#pragma once

#include "framework/core/String.h"

class CCommand;
class CTask;
class ListingPrinter;

inline constexpr char kListingHeading[] = "Time                    Command";
inline constexpr char kListingColumnGap[] = "         ";
// Continuation pieces start this many device units left of the command column.
inline constexpr int kListingContinuationBack = 3;

class CTaskListing
{
public:
    explicit CTaskListing(ListingPrinter& printer) : m_printer(printer) {}

    // Prints the tasks from first on in pre-order, between BeginPrinting and
    // EndPrinting; FALSE with nothing printed when BeginPrinting fails.
    BOOL Print(const CTask* first);

private:
    void PrintTask(const CTask& task);
    void PrintCommand(const CCommand& command);
    // How many leading bytes of text fit at indent, ending on a character
    // boundary; at least one character, so every piece makes progress
    // however narrow the page.
    int FittingLength(const CString& text, int indent);
    int ContinuationIndent(const CString& time);

    ListingPrinter& m_printer;
};
