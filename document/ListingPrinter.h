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
    virtual void EndPrinting() = 0;
};

// Makes the printer of File/Print over the device context that the print
// dialog returned (HDC, not owned) with the show's title. The editor installs
// it at start-up; until then File/Print says that printing is not available.
using ListingPrinterFactory =
    std::function<std::unique_ptr<ListingPrinter>(void* deviceContext, const CString& title)>;
void InstallListingPrinterFactory(ListingPrinterFactory factory);
const ListingPrinterFactory& CurrentListingPrinterFactory();
