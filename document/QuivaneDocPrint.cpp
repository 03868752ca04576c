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
    // can close under it.
    CPrintDialog dialog(FALSE, PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE);
    if (dialog.DoModal() != IDOK || dialog.GetPrinterDC() == nullptr)
        return;
    const HDC hPrinterDC = dialog.GetPrinterDC();
    std::unique_ptr<ListingPrinter> printer;
    if (const ListingPrinterFactory& factory = CurrentListingPrinterFactory())
        printer = factory(hPrinterDC, GetTitle());
    if (printer == nullptr)
        AfxMessageBox(kPrintingUnavailableMessage, MB_ICONSTOP | MB_OK);
    else if (!PrintTaskListing(*printer))
        AfxMessageBox(kPrintStartFailedMessage, MB_ICONSTOP | MB_OK);
    printer.reset();
    ::DeleteDC(hPrinterDC);
}
