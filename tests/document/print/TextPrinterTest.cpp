// The editor's text printer rendering a show's listing into a memory device
// context: no printer is installed here, so the device's document and page
// calls are recorded and each page's pixels are looked at when it ends.
#include "editor/TextPrinter.h"
#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "document/TaskListing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct PageImage
{
    int Number = 0;
    bool HeaderRule = false;
    bool TitleInk = false;
    bool NumberInk = false;
    // The first row below the top margin with ink, -1 when none.
    int FirstBodyRow = -1;
};

class MemoryPage
{
public:
    MemoryPage()
    {
        m_dc.CreateCompatibleDC(nullptr);
        Width = m_dc.GetDeviceCaps(HORZRES);
        Height = m_dc.GetDeviceCaps(VERTRES);
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~MemoryPage()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
    }
    void Clear() { m_dc.PatBlt(0, 0, Width, Height, WHITENESS); }
    bool Ink(int x, int y) const
    {
        const DWORD pixel = static_cast<const DWORD*>(m_bits)[y * Width + x] & 0xFFFFFF;
        return pixel != 0xFFFFFF;
    }
    bool InkIn(int left, int top, int right, int bottom) const
    {
        for (int y = std::max(top, 0); y < std::min(bottom, Height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, Width); ++x)
                if (Ink(x, y))
                    return true;
        return false;
    }
    CDC* DC() { return &m_dc; }

    int Width = 0;
    int Height = 0;

private:
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

class PageRecordingPrinter : public CTextPrinter
{
public:
    PageRecordingPrinter(MemoryPage& page, const CString& title)
        : CTextPrinter(page.DC(), title), m_page(page)
    {
    }

    std::vector<std::string> DeviceCalls;
    std::vector<PageImage> Pages;
    // The device refuses the FailingTime-th call named FailingCall.
    std::string FailingCall;
    int FailingTime = 0;

protected:
    int StartDeviceDocument(LPCTSTR name) override
    {
        DeviceCalls.push_back(std::string("document ") + name);
        return 1;
    }
    int StartDevicePage() override
    {
        m_page.Clear();
        return Answer("page");
    }
    int EndDevicePage() override
    {
        Pages.push_back(Look());
        return Answer("end page");
    }
    int EndDeviceDocument() override { return Answer("end document"); }
    int AbortDeviceDocument() override { return Answer("abort document"); }

private:
    int Answer(const std::string& call)
    {
        DeviceCalls.push_back(call);
        const auto times = std::count(DeviceCalls.begin(), DeviceCalls.end(), call);
        return call == FailingCall && times == FailingTime ? SP_ERROR : 1;
    }
    PageImage Look() const
    {
        const int left = GetLeftMargin();
        const int top = GetTopMargin();
        const int line = GetLineHeight();
        const int right = m_page.Width - left;
        const int ruleY = top - line / 2;
        PageImage image;
        image.Number = GetPageNumber();
        image.HeaderRule = true;
        for (int x = left + 1; x < right - 1; ++x)
            image.HeaderRule = image.HeaderRule && m_page.Ink(x, ruleY);
        image.TitleInk = m_page.InkIn(left, top - 3 * line / 2, left + 3 * line, ruleY - 1);
        image.NumberInk = m_page.InkIn(right - 2 * line, top - 3 * line / 2, right, ruleY - 1);
        for (int y = top; y < m_page.Height && image.FirstBodyRow < 0; ++y)
            if (m_page.InkIn(left, y, right, y + 1))
                image.FirstBodyRow = y;
        return image;
    }

    MemoryPage& m_page;
};

// Intro ( Detail ) with a long line in Intro and enough commands in Detail
// to need a page break.
void BuildFixtureShow(CQuivaneDoc& document, int detailCommands)
{
    CTask* intro = document.InsertTask(nullptr, nullptr);
    intro->Name = "Intro";
    const char* lines[][2] = {{"00:00:00:01", "ON Light1"},
                              {"00:00:01:00", CString('X', 200).GetString()}};
    for (const auto& line : lines) {
        CCommand* command = intro->AppendCommand();
        command->Time.SetText(line[0]);
        command->Command.SetText(line[1]);
    }
    CTask* detail = document.InsertTask(intro, nullptr);
    detail->Name = "Detail";
    for (int i = 0; i < detailCommands; ++i) {
        CCommand* command = detail->AppendCommand();
        command->Time.SetText("00:00:02:00");
        command->Command.SetText("OFF Light1");
    }
}

TEST(TextPrinter, TheListingRendersPagesWithHeadersAndBreaks)
{
    MemoryPage page;
    CQuivaneDoc document;
    document.SetTitle("Fixture Show");
    const int linesPerPage = page.Height / 20; // more than fit with 36-unit fonts
    BuildFixtureShow(document, linesPerPage);
    PageRecordingPrinter printer(page, "Fixture Show");
    ASSERT_EQ(ListingOutcome::Printed, document.PrintTaskListing(printer));

    ASSERT_GE(printer.Pages.size(), 3u) << "Intro, Detail and Detail's continuation";
    for (std::size_t i = 0; i < printer.Pages.size(); ++i) {
        SCOPED_TRACE(i);
        const PageImage& image = printer.Pages[i];
        EXPECT_EQ(image.Number, static_cast<int>(i) + 1);
        EXPECT_TRUE(image.HeaderRule);
        EXPECT_TRUE(image.TitleInk);
        EXPECT_TRUE(image.NumberInk);
        EXPECT_GE(image.FirstBodyRow, printer.GetTopMargin());
    }
    // A task's page starts with a blank line before its name; a page that a
    // long task overflows onto starts with a command at the top margin.
    EXPECT_GE(printer.Pages[1].FirstBodyRow, printer.GetTopMargin() + printer.GetLineHeight());
    EXPECT_LT(printer.Pages[2].FirstBodyRow, printer.GetTopMargin() + printer.GetLineHeight());
    EXPECT_EQ(printer.DeviceCalls.front().rfind("document ", 0), 0u);
    EXPECT_EQ(printer.DeviceCalls.back(), "end document");
    const auto pages = std::count(printer.DeviceCalls.begin(), printer.DeviceCalls.end(), "page");
    EXPECT_EQ(static_cast<std::size_t>(pages), printer.Pages.size());
}

TEST(TextPrinter, HeadingsLeaveTheNormalFontSelected)
{
    MemoryPage page;
    PageRecordingPrinter printer(page, "Fonts");
    ASSERT_TRUE(printer.BeginPrinting());
    HGDIOBJ normal = ::GetCurrentObject(*page.DC(), OBJ_FONT);
    printer.PrintHeading("Heading");
    printer.PrintBoldLine("Bold");
    EXPECT_EQ(::GetCurrentObject(*page.DC(), OBJ_FONT), normal);
    const int before = printer.GetY();
    printer.AdvanceLines(0.75);
    EXPECT_EQ(printer.GetY(), before + static_cast<int>(printer.GetLineHeight() * 0.75));
    printer.EndPrinting();
}

// Each kind of line is drawn in the font its name says: the heading in the
// larger font, the bold line in the body's height, heavier than a plain line.
TEST(TextPrinter, EachLineKindUsesItsOwnFont)
{
    MemoryPage page;
    PageRecordingPrinter printer(page, "Fonts");
    ASSERT_TRUE(printer.BeginPrinting());
    printer.NewPage();
    const int left = printer.GetLeftMargin();
    // The rows and the ink of one line printed on a blank page.
    const auto measure = [&](const std::function<void(const CString&)>& print) {
        page.Clear();
        const int top = printer.GetY();
        print("HHHHHHHH");
        int first = -1;
        int last = -1;
        int ink = 0;
        for (int y = top; y < printer.GetY() + printer.GetLineHeight(); ++y)
            for (int x = left; x < page.Width; ++x)
                if (page.Ink(x, y)) {
                    first = first < 0 ? y : first;
                    last = y;
                    ++ink;
                }
        return std::pair{last - first + 1, ink};
    };
    const auto heading = measure([&](const CString& text) { printer.PrintHeading(text); });
    const auto bold = measure([&](const CString& text) { printer.PrintBoldLine(text); });
    const auto plain = measure([&](const CString& text) { printer.PrintLine(text, 0); });
    EXPECT_GT(heading.first, bold.first) << "the heading font is the taller one";
    EXPECT_EQ(bold.first, plain.first) << "the bold font has the body's height";
    EXPECT_GT(bold.second, plain.second) << "and draws heavier strokes";
    printer.EndPrinting();
}

// A memory context is no printer: StartDoc fails, and the listing stops
// before drawing anything.
TEST(TextPrinter, ADeviceThatRefusesTheDocumentPrintsNothing)
{
    MemoryPage page;
    CQuivaneDoc document;
    BuildFixtureShow(document, 1);
    CTextPrinter printer(page.DC(), "Refused");
    page.Clear();
    EXPECT_EQ(ListingOutcome::NotStarted, document.PrintTaskListing(printer));
    EXPECT_EQ(printer.GetPageNumber(), 0);
    EXPECT_FALSE(page.InkIn(0, 0, page.Width, page.Height));
}

// The user's side of a print: answers "go on" until the page to cancel
// on, and keeps every page count it was shown.
class CancellingProgress : public ListingProgress
{
public:
    explicit CancellingProgress(int cancelOnPage) : m_cancelOnPage(cancelOnPage) {}
    BOOL ContinuePrinting(int page, int pageCount) override
    {
        PageCounts.push_back(pageCount);
        LastPage = page;
        return m_cancelOnPage == 0 || page < m_cancelOnPage || pageCount == 0;
    }
    std::vector<int> PageCounts;
    int LastPage = 0;

private:
    int m_cancelOnPage = 0;
};

struct EndingCase
{
    const char* name;
    std::string failingCall;
    int failingTime;
    int cancelOnPage;
    ListingOutcome outcome;
    // The last device call: the document ended whole, or dropped.
    const char* lastCall;
};

// Every way a print can end: whole, refused by the device at a page's start
// or end or at the document's end, or cancelled by the user. Whatever went
// wrong after the document started drops it (no half printout comes out as
// printed) and is told to the caller, as a refused start is.
TEST(TextPrinter, EveryEndOfAPrintIsToldAndOnlyAWholeOneIsEnded)
{
    const EndingCase cases[] = {
        {"whole", "", 0, 0, ListingOutcome::Printed, "end document"},
        {"page start refused", "page", 2, 0, ListingOutcome::Failed, "abort document"},
        {"page end refused", "end page", 2, 0, ListingOutcome::Failed, "abort document"},
        {"last page end refused", "end page", 3, 0, ListingOutcome::Failed, "abort document"},
        {"document end refused", "end document", 1, 0, ListingOutcome::Failed, "end document"},
        {"cancelled on page 2", "", 0, 2, ListingOutcome::Cancelled, "abort document"},
    };
    MemoryPage page;
    for (const EndingCase& ending : cases) {
        SCOPED_TRACE(ending.name);
        CQuivaneDoc document;
        BuildFixtureShow(document, page.Height / 20);
        PageRecordingPrinter printer(page, "Ends");
        printer.FailingCall = ending.failingCall;
        printer.FailingTime = ending.failingTime;
        CancellingProgress progress(ending.cancelOnPage);
        EXPECT_EQ(ending.outcome, document.PrintTaskListing(printer, &progress));
        EXPECT_EQ(printer.DeviceCalls.back(), ending.lastCall);
        const auto ends = std::count(printer.DeviceCalls.begin(), printer.DeviceCalls.end(),
                                     std::string("end document")) +
                          std::count(printer.DeviceCalls.begin(), printer.DeviceCalls.end(),
                                     std::string("abort document"));
        EXPECT_EQ(ends, 1) << "the document is ended or dropped once";
        if (ending.cancelOnPage != 0) {
            EXPECT_EQ(progress.LastPage, ending.cancelOnPage) << "the print stops at once";
        }
    }
}

// The page count shown while printing is the count printed, and the lines
// are those of a print without progress: the count's layout is the print's.
TEST(TextPrinter, TheCountedPagesAreThePrintedPages)
{
    MemoryPage page;
    CQuivaneDoc document;
    BuildFixtureShow(document, page.Height / 20);
    PageRecordingPrinter unwatched(page, "Count");
    ASSERT_EQ(ListingOutcome::Printed, document.PrintTaskListing(unwatched));
    PageRecordingPrinter watched(page, "Count");
    CancellingProgress progress(0);
    ASSERT_EQ(ListingOutcome::Printed, document.PrintTaskListing(watched, &progress));
    EXPECT_EQ(watched.DeviceCalls, unwatched.DeviceCalls);
    ASSERT_FALSE(progress.PageCounts.empty());
    EXPECT_EQ(progress.PageCounts.back(), static_cast<int>(watched.Pages.size()));
    EXPECT_EQ(progress.LastPage, static_cast<int>(watched.Pages.size()));
    for (std::size_t i = 0; i < watched.Pages.size(); ++i)
        EXPECT_EQ(watched.Pages[i].FirstBodyRow, unwatched.Pages[i].FirstBodyRow) << i;
}

} // namespace
