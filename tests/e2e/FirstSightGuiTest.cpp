// The editor as a new user first sees it: the real quivane.exe opens the
// example show at its default window size (no placement in the profile), and
// the test reads back how its command list lays out the first commands.
#include "tests/e2e/RemoteProgram.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
