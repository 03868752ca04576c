// File/Print of a show: the task listing.
#include "document/Command.h"
#include "document/ListingPrinter.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "document/TaskListing.h"
#include "framework/app/MessageBox.h"
#include "framework/dialogs/PrintDialog.h"

#include <windows.h>

#include <commdlg.h>

#include <string>

namespace {

constexpr char kTextTaskRule[] = "-------------------------------------";
constexpr char kTextCommandGap[] = "  ";

constexpr char kPrintingUnavailableMessage[] = "Printing is not available.";
constexpr char kPrintStartFailedMessage[] =
    "The printer could not start the document. Nothing was printed.";
constexpr char kPrintFailedMessage[] =
    "The printer failed while printing the document. The print was dropped and is not "
    "complete.";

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

ListingOutcome CQuivaneDoc::PrintTaskListing(ListingPrinter& printer, ListingProgress* progress)
{
    CTaskListing listing(printer);
    return listing.Print(FirstTask, progress);
}

void CQuivaneDoc::PrintWatched(ListingPrinter& printer, void* deviceContext)
{
    ListingOutcome outcome;
    {
        // The progress goes before any message: the main window is enabled again.
        const std::unique_ptr<ListingProgress> progress =
            Host().BeginPrintProgress(*this, deviceContext);
        outcome = PrintTaskListing(printer, progress.get());
    }
    // A cancel is the user's own choice and needs no message.
    if (outcome == ListingOutcome::NotStarted)
        AfxMessageBox(kPrintStartFailedMessage, MB_ICONSTOP | MB_OK);
    else if (outcome == ListingOutcome::Failed)
        AfxMessageBox(kPrintFailedMessage, MB_ICONSTOP | MB_OK);
}

std::string CQuivaneDoc::FormatTasksAsText() const
{
    std::string text;
    for (const CTask* task = FirstTask; task != nullptr; task = GetNextTask(task)) {
        text += std::string("\n\n\n") + kTextTaskRule + "\n" + task->Name.Str() + "\n\n";
        if (task->AreCommandsHidden()) {
            text += std::string(kHiddenCommandsNotice) + "\n";
            continue;
        }
        for (int i = 0; i < task->GetCommandCount(); ++i) {
            const CCommand* command = task->GetCommandAt(i);
            text += command->Time.OriginalText.Str() + kTextCommandGap +
                    command->Command.OriginalText.Str() + "\n";
        }
    }
    return text;
}

void CQuivaneDoc::OnFilePrint()
{
    // The listing prints what the user sees, an open edit included.
    if (!Host().EndCellEdit(*this))
        return;
    // Owned by the main window and modal, as is every box it shows: no show
    // can close under it. The listing is always of every task: no Selection
    // is offered.
    CPrintDialog dialog(FALSE, PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE |
                                   PD_HIDEPRINTTOFILE);
    if (dialog.DoModal() != IDOK || dialog.GetPrinterDC() == nullptr)
        return;
    const HDC hPrinterDC = dialog.GetPrinterDC();
    std::unique_ptr<ListingPrinter> printer;
    if (const ListingPrinterFactory& factory = CurrentListingPrinterFactory())
        printer = factory(hPrinterDC, GetTitle());
    if (printer == nullptr)
        AfxMessageBox(kPrintingUnavailableMessage, MB_ICONSTOP | MB_OK);
    else
        PrintWatched(*printer, hPrinterDC);
    printer.reset();
    ::DeleteDC(hPrinterDC);
}
