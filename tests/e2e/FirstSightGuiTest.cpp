// The editor as a new user first sees it: the real quivane.exe opens the
// example show at its default window size (no placement in the profile), and
// the test reads back how its command list lays out the first commands.
#include "tests/e2e/RemoteProgram.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr DWORD kWaitMs = 20000;
// The command list draws its text in this font, and a command row keeps
// its text 158 pixels from the row's left and 24 from its right.
constexpr char kListFontFace[] = "Courier New";
constexpr int kListFontHeight = -11;
constexpr int kListFontWeight = 500;
constexpr int kCommandCellLeft = 158;
constexpr int kCommandCellRightMargin = 24;
constexpr int kReadableCommandWidth = 200;
// The caption strips above the panes: their window title, their label face,
// its weights (active on white, inactive on light grey), and the strip's part
// that the label's character height leaves free above the letters.
constexpr char kHeaderTitle[] = "View Header";
constexpr char kHeaderFontFace[] = "Verdana";
constexpr int kHeaderActiveWeight = 700;
constexpr int kHeaderInactiveWeight = 500;
constexpr COLORREF kHeaderActiveBackground = RGB(255, 255, 255);
constexpr int kHeaderTopMargin = 4;
// A selected task without the focus is drawn black on this grey.
constexpr COLORREF kSelectedUnfocusedColour = RGB(208, 208, 208);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kLogListId = 1026;

bool Wait(const std::function<bool()>& condition)
{
    return gui::PumpUntil(condition, kWaitMs);
}

int TextWidth(const std::string& text)
{
    HDC dc = ::GetDC(nullptr);
    HFONT font = ::CreateFontA(kListFontHeight, 0, 0, 0, kListFontWeight, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, kListFontFace);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
    return size.cx;
}

bool SameColour(const RGBQUAD& pixel, COLORREF colour)
{
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue) == colour;
}

HFONT CreateHeaderFont(int height, int weight)
{
    return ::CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, kHeaderFontFace);
}

// The columns of a band of a picture that hold a colour, or (for ink) any
// colour but the ones given.
struct Span
{
    int first = -1;
    int last = -1;

    bool Empty() const { return first < 0; }
    int Width() const { return Empty() ? 0 : last - first + 1; }
    void Add(int x)
    {
        first = Empty() ? x : first;
        last = x;
    }
};

Span ColumnsOf(const std::vector<RGBQUAD>& pixels, int width,
               const std::function<bool(const RGBQUAD&)>& counts)
{
    Span span;
    const int height = width == 0 ? 0 : static_cast<int>(pixels.size()) / width;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (counts(pixels[static_cast<size_t>(y) * width + x])) {
                span.Add(x);
                break;
            }
    return span;
}

class FirstSight : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A first start: no window placement stored, so the frame takes its
        // default size.
        ClearProfile();
        ASSERT_TRUE(
            m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + WindowsPath(QUIVANE_EXAMPLE_SHOW) + "\""))
            << m_program.Error();
    }

    void TearDown() override
    {
        m_program.End();
        ClearProfile();
    }

    HWND MainWindow() const
    {
        for (HWND top : m_program.TopWindows())
            if (!Descendants(top, "MDIClient").empty())
                return top;
        return nullptr;
    }

    HWND ShowFrame() const
    {
        const auto clients = Descendants(MainWindow(), "MDIClient");
        return clients.empty()
                   ? nullptr
                   : reinterpret_cast<HWND>(Send(clients.front(), WM_MDIGETACTIVE, 0, 0));
    }

    // The first command list of the show: the visible owner-drawn list box.
    HWND CommandList() const
    {
        for (HWND list : Descendants(ShowFrame(), "ListBox"))
            if (::IsWindowVisible(list) &&
                (::GetWindowLongA(list, GWL_STYLE) & LBS_OWNERDRAWVARIABLE))
                return list;
        return nullptr;
    }

    HWND TaskTree() const
    {
        for (HWND tree : Descendants(ShowFrame(), "SysTreeView32"))
            if (::IsWindowVisible(tree))
                return tree;
        return nullptr;
    }

    HTREEITEM TreeItemNamed(const std::string& text)
    {
        for (const TreeItem& item : m_program.TreeItems(TaskTree()))
            if (item.text == text)
                return item.handle;
        return nullptr;
    }

    // The screen's pixels of the band of a tree item's row that its label's
    // highlight covers (one pixel in from the top and the bottom), from the
    // label's left edge to well past its right one.
    std::vector<RGBQUAD> LabelBand(HTREEITEM item, int& width)
    {
        RECT band = m_program.TreeItemRect(TaskTree(), item);
        band.top += 1;
        band.bottom -= 1;
        band.right += 4 * (band.bottom - band.top);
        ::MapWindowPoints(TaskTree(), nullptr, reinterpret_cast<POINT*>(&band), 2);
        width = band.right - band.left;
        return gui::ScreenPixels(band);
    }

    // The caption strips of the show, left to right.
    std::vector<HWND> Headers() const
    {
        std::vector<HWND> headers;
        for (HWND window : Descendants(ShowFrame()))
            if (WindowText(window) == kHeaderTitle && ::IsWindowVisible(window))
                headers.push_back(window);
        std::sort(headers.begin(), headers.end(), [](HWND a, HWND b) {
            RECT ra = {}, rb = {};
            ::GetWindowRect(a, &ra);
            ::GetWindowRect(b, &rb);
            return ra.left < rb.left;
        });
        return headers;
    }

    RECT RowRect(int row) const
    {
        RECT rect = {};
        Send(CommandList(), LB_GETITEMRECT, static_cast<WPARAM>(row),
             reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    RemoteProgram m_program;
};

TEST_F(FirstSight, TheExampleShowOpensWithItsFirstCommandsReadable)
{
    // The first task's rows: its start label, then its first commands.
    ASSERT_TRUE(Wait([&] {
        HWND list = CommandList();
        return list != nullptr && ::IsWindowVisible(MainWindow()) &&
               Send(list, LB_GETCOUNT, 0, 0) >= 3;
    })) << "the example show did not open with its first task's commands";
    ASSERT_TRUE(Wait([&] { return RowRect(1).right > 0; }));

    struct Row
    {
        int index;
        const char* command;
    };
    for (const Row& row : {Row{1, "ON DIGOUTPUT:1"}, Row{2, "OFF DIGOUTPUT:1"}}) {
        const RECT rect = RowRect(row.index);
        const int cellWidth =
            (rect.right - kCommandCellRightMargin) - (rect.left + kCommandCellLeft);
        EXPECT_GE(cellWidth, kReadableCommandWidth) << "row " << row.index << "\n"
                                                    << DescribeWindows(MainWindow());
        EXPECT_LE(TextWidth(row.command), cellWidth) << row.command << " is cut";
    }
}

// Each caption strip fits its label: the label's font (the strip's height less
// the top margin) and that margin fit the strip, and what the strip shows of
// the label is all of it, the descenders and brackets included.
TEST_F(FirstSight, TheViewHeadersDrawTheirCaptionsWhole)
{
    ASSERT_TRUE(Wait([&] {
        HWND list = CommandList();
        return list != nullptr && ::IsWindowVisible(MainWindow()) &&
               Send(list, LB_GETCOUNT, 0, 0) >= 3 && Headers().size() == 2;
    })) << "the example show did not open with its two caption strips";

    const char* labels[] = {"Tasks", "Commands for task:1 [Intro]"};
    const std::vector<HWND> headers = Headers();
    for (size_t i = 0; i < headers.size(); ++i) {
        SCOPED_TRACE(labels[i]);
        RECT client = {};
        ::GetClientRect(headers[i], &client);
        const int height = client.bottom;
        const int characterHeight = height - kHeaderTopMargin;
        struct Shown
        {
            gui::TextInk shown;
            gui::TextInk whole;
            int cellHeight = 0;
        } last;
        // The strip repaints with the first task's name and its focus state:
        // wait for a picture of the whole label in the strip's current state.
        const bool whole = Wait([&] {
            RECT screen = client;
            ::MapWindowPoints(headers[i], nullptr, reinterpret_cast<POINT*>(&screen), 2);
            const std::vector<RGBQUAD> pixels = gui::ScreenPixels(screen);
            if (pixels.empty())
                return false;
            const bool active = SameColour(pixels.front(), kHeaderActiveBackground);
            const COLORREF background =
                RGB(pixels.front().rgbRed, pixels.front().rgbGreen, pixels.front().rgbBlue);
            HFONT font = CreateHeaderFont(-characterHeight,
                                          active ? kHeaderActiveWeight : kHeaderInactiveWeight);
            HDC dc = ::GetDC(nullptr);
            HGDIOBJ old = ::SelectObject(dc, font);
            TEXTMETRICA metrics = {};
            ::GetTextMetricsA(dc, &metrics);
            ::SelectObject(dc, old);
            ::ReleaseDC(nullptr, dc);
            last.cellHeight = metrics.tmHeight;
            last.shown = gui::InkOf(pixels, client.right, background);
            last.whole = gui::WholeTextInk(labels[i], font, background);
            ::DeleteObject(font);
            return last.shown.pixels == last.whole.pixels && last.shown.Rows() == last.whole.Rows();
        });
        EXPECT_LE(last.cellHeight, height) << "the label's text cell is taller than its strip";
        EXPECT_TRUE(whole) << "the strip " << height << " pixels high shows " << last.shown.pixels
                           << " pixels of ink in rows " << last.shown.top << " to "
                           << last.shown.bottom << "; the whole label has " << last.whole.pixels
                           << " in " << last.whole.Rows() << " rows";
        EXPECT_LT(last.shown.bottom, height);
    }
}

// A selected task's label is drawn whole inside its highlight: its letters
// span as many columns as when the tree draws it unselected, and the grey
// highlight reaches past the last of them.
TEST_F(FirstSight, TheSelectedTasksLabelIsDrawnWholeInItsHighlight)
{
    ASSERT_TRUE(Wait([&] {
        return ::IsWindowVisible(MainWindow()) && TaskTree() != nullptr &&
               TreeItemNamed("Intro") != nullptr && TreeItemNamed("Outro") != nullptr;
    })) << "the example show's tasks did not show";
    HWND log = DescendantById(ShowFrame(), kLogListId);
    ASSERT_NE(log, nullptr);

    struct Case
    {
        const char* label;
        const char* other;
    };
    for (const Case& c : {Case{"Intro", "Outro"}, Case{"Outro", "Intro"}}) {
        SCOPED_TRACE(c.label);
        const HTREEITEM item = TreeItemNamed(c.label);
        const HTREEITEM other = TreeItemNamed(c.other);
        const auto selectedIs = [&](HTREEITEM wanted) {
            return reinterpret_cast<HTREEITEM>(Send(TaskTree(), TVM_GETNEXTITEM, TVGN_CARET, 0)) ==
                   wanted;
        };
        // The label as the tree draws it, black on white.
        const RECT otherRect = m_program.TreeItemRect(TaskTree(), other);
        gui::ClickAt(TaskTree(), POINT{(otherRect.left + otherRect.right) / 2,
                                       (otherRect.top + otherRect.bottom) / 2});
        ASSERT_TRUE(Wait([&] { return selectedIs(other); }));
        Span plain;
        ASSERT_TRUE(Wait([&] {
            int width = 0;
            const auto band = LabelBand(item, width);
            plain = ColumnsOf(band, width, [](const RGBQUAD& p) { return !SameColour(p, kWhite); });
            return !plain.Empty();
        }));

        // Selected, then the focus taken to the Log bar: black on light grey.
        const RECT rect = m_program.TreeItemRect(TaskTree(), item);
        gui::ClickAt(TaskTree(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        ASSERT_TRUE(Wait([&] { return selectedIs(item); }));
        RECT logClient = {};
        ::GetClientRect(log, &logClient);
        gui::ClickAt(log, POINT{logClient.right / 2, logClient.bottom / 2});
        Span highlight;
        Span ink;
        const bool whole = Wait([&] {
            int width = 0;
            const auto band = LabelBand(item, width);
            highlight = ColumnsOf(band, width, [](const RGBQUAD& p) {
                return SameColour(p, kSelectedUnfocusedColour);
            });
            ink = ColumnsOf(band, width, [](const RGBQUAD& p) {
                return !SameColour(p, kWhite) && !SameColour(p, kSelectedUnfocusedColour);
            });
            return !highlight.Empty() && ink.Width() == plain.Width() &&
                   highlight.first < ink.first && ink.last < highlight.last;
        });
        EXPECT_TRUE(whole) << "unselected, the label's letters span " << plain.Width()
                           << " columns; selected, they span columns " << ink.first << " to "
                           << ink.last << " of a highlight from " << highlight.first << " to "
                           << highlight.last;
    }
}

} // namespace
