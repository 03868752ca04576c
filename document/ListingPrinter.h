// ListingPrinter: what the task listing asks of a printer. The editor's text
// printer implements it over a printer device context; tests implement it to
// see what is printed. Widths and indents are in device units.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <functional>
#include <memory>

class ListingPrinter
{
public:
    virtual ~ListingPrinter() = default;

    // Starts the print document; FALSE when the device refuses it.
    virtual BOOL BeginPrinting() = 0;
    // Ends the open page and starts the next one with its header.
    virtual void NewPage() = 0;
    // The pages started so far.
    virtual int GetPageNumber() const = 0;
    // Moves down by the line height times factor.
    virtual void AdvanceLines(double factor) = 0;
    virtual void PrintBoldLine(const CString& text) = 0;
    virtual void PrintHeading(const CString& text) = 0;
    virtual void PrintSeparator() = 0;
    // The text's width in the normal font.
    virtual int GetTextWidth(const CString& text) = 0;
    // TRUE when the text, indented, fits between the margins.
    virtual BOOL FitsOnLine(const CString& text, int indent) = 0;
    virtual void PrintLine(const CString& text, int indent) = 0;
    // Ends the page and the document; FALSE when the device refused to end
    // either, or failed a page before: the printout is not whole.
    virtual BOOL EndPrinting() = 0;
    // TRUE once the device refused to start or end a page.
    virtual BOOL HasFailed() const = 0;
    // Drops the document unfinished, so nothing half printed comes out.
    virtual void AbortPrinting() = 0;
    // Between these two the listing is laid out without touching the device,
    // to count its pages; EndCounting gives the count and leaves the printer
    // as it was before BeginCounting.
    virtual void BeginCounting() = 0;
    virtual int EndCounting() = 0;
};

// What a print shows while it runs: the page being printed of how many, and
// whether the user still wants it. ContinuePrinting is asked often (every
// line), so an implementation keeps it cheap.
class ListingProgress
{
public:
    virtual ~ListingProgress() = default;
    // FALSE when the user cancelled the print.
    virtual BOOL ContinuePrinting(int page, int pageCount) = 0;
};

// Makes the printer of File/Print over the device context that the print
// dialog returned (HDC, not owned) with the show's title. The editor installs
// it at start-up; until then File/Print says that printing is not available.
using ListingPrinterFactory =
    std::function<std::unique_ptr<ListingPrinter>(void* deviceContext, const CString& title)>;
void InstallListingPrinterFactory(ListingPrinterFactory factory);
const ListingPrinterFactory& CurrentListingPrinterFactory();
