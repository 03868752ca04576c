// Prints the build benchmark's show (about 1,000 tasks, 35,000 commands) the
// way File/Print does, to a file printer, and prints the time of the whole
// print, with and without the progress window's count, beside the time of
// the listing's layout alone (the page count that the progress window shows,
// which touches no device).
// The printer is added to the prefix for the run and taken away after it.
#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "document/ListingPrinter.h"
#include "document/QuivaneDoc.h"
#include "document/TaskListing.h"
#include "editor/TextPrinter.h"
#include "framework/Framework.h"
#include "tests/support/printer/FilePrinter.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

CWinApp theApp("Quivane Print Bench");

constexpr char kPrinterName[] = "Quivane Bench File Printer";

std::string TempPath(const char* name)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// Answers "go on" to every line, as the progress window does between
// pumps; or stops once the pages are counted, so that the layout alone is timed.
class Progress : public ListingProgress
{
public:
    explicit Progress(BOOL stopWhenCounted) : m_stopWhenCounted(stopWhenCounted) {}
    BOOL ContinuePrinting(int, int pageCount) override
    {
        PageCount = pageCount;
        return !(m_stopWhenCounted && pageCount > 0);
    }
    int PageCount = 0;

private:
    BOOL m_stopWhenCounted = FALSE;
};

template <typename Work> double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return static_cast<long>(data.nFileSizeLow);
}

} // namespace

int main()
{
    // The printer's port is the output file itself: the system's "FILE:" port
    // with a document's own output name does not write here.
    const std::string output = TempPath("quivane-bench-print.ps");
    const quivane::test::FilePrinter filePrinter(kPrinterName, quivane::test::HostPath(output),
                                                 false);
    if (!filePrinter.Ready()) {
        std::printf("%s\n", filePrinter.Error().c_str());
        return 1;
    }
    auto* document = new CQuivaneDoc;
    document->m_bAutoDelete = FALSE;
    LoadGeneratedShow(*document, GenerateShow(RealisticShowSize()));

    const auto print = [&](const char* what, ListingProgress* progress) {
        ::DeleteFileA(output.c_str());
        // A context of its own for each print: a document aborted on one
        // (the count alone stops that way) leaves it unable to start another.
        CDC printerContext;
        if (!printerContext.Attach(::CreateDCA("WINSPOOL", kPrinterName, nullptr, nullptr))) {
            std::printf("no context for the printer\n");
            return;
        }
        CTextPrinter printer(&printerContext, "Bench Show");
        ListingOutcome outcome = ListingOutcome::Failed;
        const double seconds =
            Seconds([&] { outcome = document->PrintTaskListing(printer, progress); });
        std::printf("%-44s %7.2f s  %9ld bytes  %s\n", what, seconds, FileSize(output),
                    outcome == ListingOutcome::Printed ? "printed" : "not printed");
    };
    Progress counted(TRUE);
    print("layout alone (the page count)", &counted);
    std::printf("pages: %d\n", counted.PageCount);
    print("print as before (no progress, no count)", nullptr);
    Progress watched(FALSE);
    print("print with progress (count, then print)", &watched);
    ::DeleteFileA(output.c_str());
    delete document;
    return 0;
}
