// File/Print of a show: the task listing.
#include "document/ListingPrinter.h"
#include "document/QuivaneDoc.h"
#include "document/TaskListing.h"
#include "framework/app/MessageBox.h"

#include <windows.h>

#include <commdlg.h>

namespace {

constexpr char kPrintingUnavailableMessage[] = "Printing is not available.";
constexpr char kPrintStartFailedMessage[] =
    "The printer could not start the document. Nothing was printed.";

ListingPrinterFactory& Factory()
{
    static ListingPrinterFactory factory;
    return factory;
}

} // namespace

void InstallListingPrinterFactory(ListingPrinterFactory factory)
{
    Factory() = std::move(factory);
}

const ListingPrinterFactory& CurrentListingPrinterFactory()
{
    return Factory();
}

BOOL CQuivaneDoc::PrintTaskListing(ListingPrinter& printer)
{
    CTaskListing listing(printer);
    return listing.Print(FirstTask);
}

void CQuivaneDoc::OnFilePrint()
{
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
    if (!::PrintDlgA(&dialog))
        return;
    if (dialog.hDevMode != nullptr)
        ::GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr)
        ::GlobalFree(dialog.hDevNames);
    if (dialog.hDC == nullptr)
        return;
    std::unique_ptr<ListingPrinter> printer;
    if (const ListingPrinterFactory& factory = CurrentListingPrinterFactory())
        printer = factory(dialog.hDC, GetTitle());
    if (printer == nullptr)
        AfxMessageBox(kPrintingUnavailableMessage, MB_ICONSTOP | MB_OK);
    else if (!PrintTaskListing(*printer))
        AfxMessageBox(kPrintStartFailedMessage, MB_ICONSTOP | MB_OK);
    printer.reset();
    ::DeleteDC(dialog.hDC);
}
