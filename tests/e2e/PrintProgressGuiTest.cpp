// File | Print of the 1,000-task show in the real quivane.exe, to a printer
// that writes a file: while it prints, a window says which page of how many,
// the status bar says the same and the main window takes no input; Cancel
// ends it long before the last page, drops the document (no file comes out)
// and asks nothing; then the window and the status text are gone and the
// main window takes input again.
#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "document/QuivaneDoc.h"
#include "tests/e2e/ProgramOnShow.h"
#include "tests/support/printer/FilePrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr char kPrinterName[] = "Quivane Test File Printer";
constexpr char kPrintingPrefix[] = "Printing page ";
constexpr UINT kPrintCommand = 57607;

std::string Folder()
{
    return TestFolder("QuivanePrintProgress");
}

class PrintProgress : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        m_output = Folder() + "printed.ps";
        ::DeleteFileA(m_output.c_str());
        m_printer = std::make_unique<gui::FilePrinter>(kPrinterName, gui::HostPath(m_output), true);
        ASSERT_TRUE(m_printer->Ready()) << m_printer->Error();
        const std::string show = Folder() + "big.qvs";
        {
            CQuivaneDoc document;
            LoadGeneratedShow(document, GenerateShow(RealisticShowSize()));
            ASSERT_TRUE(document.WriteSourceXml(show.c_str()));
        }
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(show));
    }

    void TearDown() override
    {
        ProgramOnShow::TearDown();
        m_printer.reset();
    }

    // The page and page count of "Printing page n of N"; false before the count.
    static bool PrintingPage(HWND progress, int& page, int& pageCount)
    {
        const std::string text = ControlText(::GetDlgItem(progress, kProgressTextId));
        return std::sscanf(text.c_str(), "Printing page %d of %d", &page, &pageCount) == 2;
    }

    static constexpr int kProgressTextId = 1005;
    std::string m_output;
    std::unique_ptr<gui::FilePrinter> m_printer;
};

TEST_F(PrintProgress, TheProgressShowsWhileItPrintsAndCancelDropsThePrint)
{
    ::PostMessageA(MainWindow(), WM_COMMAND, kPrintCommand, 0);
    HWND dialog = WaitDialog("Print");
    ASSERT_NE(dialog, nullptr) << "no print dialog";
    PressButton(dialog, IDOK);

    HWND progress = WaitDialog("Printing");
    ASSERT_NE(progress, nullptr) << "no progress window";
    int page = 0;
    int pageCount = 0;
    ASSERT_TRUE(Wait([&] { return PrintingPage(progress, page, pageCount) && page > 1; }))
        << ControlText(::GetDlgItem(progress, kProgressTextId));
    EXPECT_GT(pageCount, 1000) << "a page a task at least";
    EXPECT_EQ(StatusPane(0).rfind(kPrintingPrefix, 0), 0u) << StatusPane(0);
    EXPECT_FALSE(::IsWindowEnabled(MainWindow())) << "the show could change under the print";

    RECT cancel = {};
    ::GetClientRect(::GetDlgItem(progress, IDCANCEL), &cancel);
    const auto clicked = std::chrono::steady_clock::now();
    gui::ClickAt(::GetDlgItem(progress, IDCANCEL), POINT{cancel.right / 2, cancel.bottom / 2});
    ASSERT_TRUE(Wait([&] { return !::IsWindow(progress); })) << "Cancel did not end the print";
    const std::chrono::duration<double, std::milli> ended =
        std::chrono::steady_clock::now() - clicked;
    std::printf("Cancel ended the print in %.0f ms, at page %d of %d\n", ended.count(), page,
                pageCount);

    EXPECT_TRUE(Wait([] { return ::IsWindowEnabled(MainWindow()) != FALSE; }));
    EXPECT_TRUE(Wait([] { return StatusPane(0).rfind(kPrintingPrefix, 0) != 0; })) << StatusPane(0);
    EXPECT_TRUE(Program().Dialogs().empty()) << "a cancel asks nothing";
    EXPECT_EQ(::GetFileAttributesA(m_output.c_str()), INVALID_FILE_ATTRIBUTES)
        << "a half print came out";
}

} // namespace
