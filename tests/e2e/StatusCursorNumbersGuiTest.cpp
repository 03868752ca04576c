// What the real quivane.exe shows beside the work is current and whole: the
// timeline's frame texts stay in the status bar past the frame's idle
// redraw of it, the wait cursor gives way to the arrow once a box or dialog
// waits for the user with the pointer held still, and the line numbers of a
// 3,000-command task are drawn whole.
#include "tests/e2e/ProgramOnShow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr UINT kConnectCommand = 32838;
constexpr UINT kAnswerMs = 5000;
// Each round trip is answered from the loop that then goes idle: the last one
// comes after at least one idle pass.
constexpr int kIdleRoundTrips = 3;
constexpr int kReplaceAllButton = 0x401;
constexpr int kFindField = 0x480;
constexpr int kReplaceField = 0x481;
constexpr int kManyCommands = 3000;
// Text on the line-number cell's grey is black.
constexpr BYTE kDarkLevel = 100;

std::string CommandElement(const std::string& time, const std::string& command)
{
    return "<Command>\r\n<TimeString><![CDATA[" + time + "]]></TimeString>\r\n" +
           "<CommandString><![CDATA[" + command + "]]></CommandString>\r\n</Command>\r\n";
}

std::string TaskElement(const std::string& name, const std::string& commands)
{
    return "<Task Name=\"" + name + "\" Expanded=\"false\" Access=\"Any\">\r\n<Commands>\r\n" +
           commands + "</Commands>\r\n</Task>\r\n";
}

std::string TasksElement(const std::string& tasks)
{
    return "<Tasks>\r\n" + tasks + "</Tasks>\r\n";
}

class ShownBesideTheWork : public ProgramOnShow
{
protected:
    static std::string ShowPath() { return TestFolder("QuivaneShownBeside") + "show.qvs"; }

    // The program has taken every message sent so far and gone idle between
    // them: what its idle pass redraws has been redrawn.
    static bool AfterIdlePass()
    {
        for (int pass = 0; pass < kIdleRoundTrips; ++pass) {
            DWORD_PTR result = 0;
            if (::SendMessageTimeoutA(MainWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs,
                                      &result) == 0)
                return false;
        }
        return true;
    }

    // A status text that shows and is still there once the program went idle.
    static ::testing::AssertionResult StatusStays(const std::string& expected)
    {
        const bool shown = Wait([&] { return StatusPane(0) == expected; }, kAnswerMs);
        if (shown && AfterIdlePass() && StatusPane(0) == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "status \"" << StatusPane(0) << "\", expected \"" << expected << "\"";
    }

    static std::string UnderPointer()
    {
        POINT at = {};
        ::GetCursorPos(&at);
        HWND hwnd = ::WindowFromPoint(at);
        return ClassName(hwnd) + " \"" + WindowText(hwnd) + "\" at " + std::to_string(at.x) + "," +
               std::to_string(at.y);
    }
};

// ---- the timeline's frame texts --------------------------------------------

class TimelineStatus : public ShownBesideTheWork
{
protected:
    void SetUp() override
    {
        ShownBesideTheWork::SetUp();
        const std::string curve = WindowsPath(TestFolder("QuivaneShownBeside") + "level.wav");
        ::DeleteFileA(curve.c_str());
        const std::string on = "ON ANAOUTPUT:1 \"" + curve + "\"";
        ASSERT_NO_FATAL_FAILURE(WriteShowFile(
            ShowPath(), TasksElement(TaskElement(
                            "Curve", CommandElement("00:00:00:01", on) +
                                         CommandElement("00:00:02:01", "OFF ANAOUTPUT:1")))));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
        ASSERT_TRUE(ClickTreeItem("Curve"));
        ASSERT_TRUE(Wait([] { return CommandRowCount() == 3; }));
        ASSERT_NO_FATAL_FAILURE(ShowTimeline());
    }

    // Clicks the Timeline View tab; the page takes the command list's place.
    void ShowTimeline()
    {
        HWND tabs = nullptr;
        for (HWND each : Descendants(ShowFrame(), "SysTabControl32"))
            if (::IsWindowVisible(each) && Program().TabText(each, 1) == "Timeline View")
                tabs = each;
        ASSERT_NE(tabs, nullptr) << "no Timeline View tab";
        HWND commands = CommandList();
        RECT place = {};
        ::GetWindowRect(commands, &place);
        RECT tab = {};
        Program().SendWithStruct(tabs, TCM_GETITEMRECT, 1, &tab, sizeof tab);
        gui::ClickAt(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        ASSERT_TRUE(Wait([&] { return !::IsWindowVisible(commands); }));
        // The page is the program's own window that the list's place now shows.
        const POINT inPlace{(place.left + place.right) / 2, place.bottom - kAboveListBottom};
        // The curve's data area is drawn too: the cases aim at it.
        ASSERT_TRUE(Wait([&] {
            m_view = ::WindowFromPoint(inPlace);
            return ClassName(m_view).rfind(kOwnClassPrefix, 0) == 0 && TrackBottom() > 0 &&
                   DataArea(kPressX).bottom >= 0;
        })) << "no track drawn in "
            << ClassName(m_view);
    }

    // The client y of the last row of the curve track's grey name box.
    int TrackBottom() const
    {
        RECT client = {};
        ::GetClientRect(m_view, &client);
        const RECT column = {kNameBoxX, 0, kNameBoxX + 1, client.bottom};
        const auto pixels = ScreenPixels(m_view, column);
        int bottom = -1;
        for (int y = 0; y < static_cast<int>(pixels.size()); ++y) {
            const RGBQUAD& p = pixels[static_cast<size_t>(y)];
            if (p.rgbRed == p.rgbGreen && p.rgbGreen == p.rgbBlue && p.rgbRed > kGreyLow &&
                p.rgbRed < kGreyHigh)
                bottom = y;
        }
        return bottom;
    }

    // The black data area of the curve in the column at x (client rows).
    struct DataRows
    {
        int top = -1;
        int bottom = -1;
    };

    DataRows DataArea(int x) const
    {
        const int trackBottom = TrackBottom();
        const RECT column = {x, 0, x + 1, trackBottom + 1};
        const auto pixels = ScreenPixels(m_view, column);
        DataRows rows;
        for (int y = trackBottom; y >= 0; --y) {
            const RGBQUAD& p = pixels[static_cast<size_t>(y)];
            const bool black = std::max({p.rgbRed, p.rgbGreen, p.rgbBlue}) < kBlackLevel;
            if (black && rows.bottom < 0)
                rows.bottom = y;
            if (black)
                rows.top = y;
            else if (rows.bottom >= 0)
                break;
        }
        return rows;
    }

    // A screen point of the curve's data area at x, between its top and bottom.
    POINT CurvePoint(int x) const
    {
        const DataRows rows = DataArea(x);
        POINT point{x, (rows.top + rows.bottom) / 2};
        ::ClientToScreen(m_view, &point);
        return point;
    }

    // Turns Edit Data Points Mode on from the view's context menu.
    void EditDataPoints() const
    {
        POINT inside = CurvePoint(kPressX);
        ::ScreenToClient(m_view, &inside);
        gui::ClickAt(m_view, inside, true);
        ASSERT_TRUE(Wait([] { return Program().TopWindow("#32768") != nullptr; }))
            << "no context menu";
        gui::TapKey('E');
        ASSERT_TRUE(Wait([] { return Program().TopWindow("#32768") == nullptr; }));
    }

    static constexpr BYTE kBlackLevel = 24;
    static constexpr int kNameBoxX = 10;
    static constexpr BYTE kGreyLow = 60;
    static constexpr BYTE kGreyHigh = 200;
    static constexpr int kPressX = 150;
    static constexpr int kReleaseX = 260;
    static constexpr int kPointSearchWidth = 12;
    static constexpr int kPointRowStep = 4;
    static constexpr int kAboveListBottom = 4;
    static constexpr char kOwnClassPrefix[] = "Qv:";
    static constexpr int kDragStep = 10;
    HWND m_view = nullptr;
};

POINT OnScreen(HWND hwnd, POINT client)
{
    ::ClientToScreen(hwnd, &client);
    return client;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

// A press on the curve starts a selection and a drag extends it: each frame
// text shows and stays, also once the button is up.
TEST_F(TimelineStatus, FrameTextsOfASelectionStayInTheStatusBar)
{
    const POINT press = CurvePoint(kPressX);
    gui::MoveMouseTo(press);
    gui::SendMouseAt(press, MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(Wait([] { return StartsWith(StatusPane(0), "Timeline Start Frame "); }, kAnswerMs))
        << "the press at " << press.x << "," << press.y << " on " << ClassName(m_view)
        << " (track bottom " << TrackBottom() << ") shows \"" << StatusPane(0) << "\"";
    const std::string started = StatusPane(0);
    EXPECT_NE(started.find(",  (Wav Start Frame = "), std::string::npos) << started;
    EXPECT_TRUE(StatusStays(started));

    // The drag inverts what it covers: it goes along the press's row.
    const auto along = [&](int x) { return POINT{press.x + x - kPressX, press.y}; };
    for (int x = kPressX + kDragStep; x <= kReleaseX; x += kDragStep)
        gui::MoveMouseTo(along(x));
    ASSERT_TRUE(
        Wait([] { return StatusPane(0).find("  End Frame ") != std::string::npos; }, kAnswerMs))
        << "the drag shows \"" << StatusPane(0) << "\"";
    gui::SendMouseAt(along(kReleaseX), MOUSEEVENTF_LEFTUP);
    const std::string range = StatusPane(0);
    EXPECT_TRUE(StartsWith(range, "Timeline Start Frame ")) << range;
    EXPECT_TRUE(StatusStays(range));
}

// In Edit Data Points Mode the point under the pointer shows its frame, and
// the text stays while the pointer rests there.
TEST_F(TimelineStatus, TheFrameOfAHoveredDataPointStaysInTheStatusBar)
{
    ASSERT_NO_FATAL_FAILURE(EditDataPoints());
    // A new curve holds zeros: its points lie one frame apart along the
    // bottom of its data area, a little above the black's last row. The
    // pointer goes along the rows there until it rests on one.
    const DataRows rows = DataArea(kPressX);
    ASSERT_GE(rows.bottom, 0) << "no data area";
    bool shown = false;
    for (int y = rows.bottom; y > (rows.top + rows.bottom) / 2 && !shown; y -= kPointRowStep)
        for (int x = kPressX; x < kPressX + kPointSearchWidth && !shown; ++x) {
            POINT at{x, y};
            ::ClientToScreen(m_view, &at);
            gui::MoveMouseTo(at);
            shown = AfterIdlePass() && StartsWith(StatusPane(0), "Wav Edit Frame = ");
        }
    ASSERT_TRUE(shown) << "no data point shown along the line; the status reads \"" << StatusPane(0)
                       << "\"";
    EXPECT_TRUE(StatusStays(StatusPane(0)));
}

// ---- the wait cursor --------------------------------------------------------

struct WaitRoute
{
    const char* name;
    // Starts the work with the pointer over what starts it; the box or
    // dialog that then waits for the user, and how to close it.
    std::function<void()> start;
    const char* boxText;
    int closeButton;
};

class WaitCursor : public ShownBesideTheWork
{
protected:
    void SetUp() override
    {
        ShownBesideTheWork::SetUp();
        const std::string line = CommandElement("00:00:01:00", "ON DIGOUTPUT:1");
        ASSERT_NO_FATAL_FAILURE(WriteShowFile(
            ShowPath(),
            TasksElement(TaskElement("Intro", line + line) + TaskElement("Outro", line))));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
    }

    // Opens a replace dialog with its key, fills it in, and clicks Replace All.
    static void ReplaceAll(WORD vk, std::initializer_list<WORD> modifiers)
    {
        ASSERT_TRUE(ClickTreeItem("Intro"));
        ASSERT_TRUE(Wait([] { return CommandRowCount() == 3; }));
        ClickCommandRow(0, kCommandCellX);
        TapChord(vk, modifiers);
        HWND dialog = WaitDialog("Replace");
        ASSERT_NE(dialog, nullptr) << "no replace dialog";
        ::SendMessageA(::GetDlgItem(dialog, kFindField), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>("DIGOUTPUT:1"));
        ::SendMessageA(::GetDlgItem(dialog, kReplaceField), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>("DIGOUTPUT:2"));
        ClickHeldStill(::GetDlgItem(dialog, kReplaceAllButton));
    }

    // Rests the pointer on the control's middle until the program shows its
    // cursor there, then clicks without moving it.
    static void ClickHeldStill(HWND control)
    {
        NoteArrowOverCaption(::GetAncestor(control, GA_ROOT));
        RECT rect = {};
        ::GetClientRect(control, &rect);
        const POINT middle{rect.right / 2, rect.bottom / 2};
        gui::MoveMouseTo(OnScreen(control, POINT{middle.x - kApproach, middle.y}));
        gui::MoveMouseTo(OnScreen(control, middle));
        ASSERT_TRUE(AfterIdlePass());
        s_restingCursor = ShownCursor();
        gui::ClickAt(control, middle);
    }

    // The arrows the program shows: the one a control's class names and the
    // one it loads itself, shown over a caption.
    static void NoteArrowOverCaption(HWND top)
    {
        RECT frame = {};
        ::GetWindowRect(top, &frame);
        gui::MoveMouseTo(POINT{(frame.left + frame.right) / 2, frame.top + kIntoCaption});
        ASSERT_TRUE(AfterIdlePass());
        s_captionArrow = ShownCursor();
    }

    static bool ShowsAnArrow()
    {
        const HCURSOR shown = ShownCursor();
        return shown == s_restingCursor || shown == s_captionArrow;
    }

    static inline HCURSOR s_restingCursor = nullptr;
    static inline HCURSOR s_captionArrow = nullptr;
    static constexpr int kIntoCaption = 8;
    static constexpr int kApproach = 4;
};

TEST_F(WaitCursor, TheArrowShowsWhileABoxOrDialogWaitsForTheUser)
{
    const WaitRoute routes[] = {
        {"Replace All in this task", [] { ReplaceAll('R', {VK_CONTROL}); }, "Replaced", IDOK},
        {"Replace All in all tasks",
         [] {
             ReplaceAll('R', {VK_CONTROL, VK_SHIFT});
         },
         "Replaced", IDOK},
        {"Connect",
         [] {
             NoteArrowOverCaption(MainWindow());
             for (HWND bar : Descendants(MainWindow(), "ToolbarWindow32")) {
                 if (WindowText(bar) != "Build" || !::IsWindowVisible(bar))
                     continue;
                 const LRESULT index = ::SendMessageA(bar, TB_COMMANDTOINDEX, kConnectCommand, 0);
                 RECT rect = {};
                 Program().SendWithStruct(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), &rect,
                                          sizeof rect);
                 const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
                 gui::MoveMouseTo(OnScreen(bar, middle));
                 ASSERT_TRUE(AfterIdlePass());
                 s_restingCursor = ShownCursor();
                 gui::ClickAt(bar, middle);
             }
         },
         "Connecting to HVX", IDCANCEL},
    };
    for (const WaitRoute& route : routes) {
        SCOPED_TRACE(route.name);
        s_restingCursor = s_captionArrow = nullptr;
        ASSERT_NO_FATAL_FAILURE(route.start());
        ASSERT_NE(s_restingCursor, nullptr);
        HWND box = WaitDialog(route.boxText);
        ASSERT_NE(box, nullptr) << "no box or dialog";
        EXPECT_TRUE(Wait(ShowsAnArrow, kAnswerMs))
            << "the cursor is still " << ShownCursor() << ", not " << s_restingCursor << " or "
            << s_captionArrow << ", over " << UnderPointer();
        PressButton(box, route.closeButton);
        ASSERT_TRUE(Wait([box] { return !::IsWindow(box); }));
        EXPECT_TRUE(Wait(ShowsAnArrow, kAnswerMs))
            << "after the box the cursor is " << ShownCursor();
        for (HWND dialog : Program().Dialogs())
            PressButton(dialog, IDCANCEL);
        ASSERT_TRUE(Wait([] { return Program().Dialogs().empty(); }));
    }
}

// ---- the line numbers -------------------------------------------------------

class LineNumbers : public ShownBesideTheWork
{
protected:
    void SetUp() override
    {
        ShownBesideTheWork::SetUp();
        std::string commands;
        for (int i = 0; i < kManyCommands; ++i)
            commands += CommandElement("00:00:01:00", "SET VAR:1 " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(
            WriteShowFile(ShowPath(), TasksElement(TaskElement("Many", commands))));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
        ASSERT_TRUE(ClickTreeItem("Many"));
        ASSERT_TRUE(Wait([] { return CommandRowCount() == kManyCommands + 1; }));
    }

    // The columns of the row's number, left of its remark circle, that hold
    // dark pixels: the number's drawn width, and its dark pixels.
    struct NumberInk
    {
        int first = -1;
        int last = -1;
        int dark = 0;
        int Width() const { return first < 0 ? 0 : last - first + 1; }
    };

    static NumberInk InkOfNumber(int row)
    {
        Send(CommandList(), LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
        RECT rect = CommandRowRect(row);
        NumberInk ink;
        Wait([&] {
            rect = CommandRowRect(row);
            RECT part = {rect.left, rect.top + 1, rect.left + kNumberAreaWidth, rect.bottom - 1};
            const auto pixels = ScreenPixels(CommandList(), part);
            ink = {};
            const int width = part.right - part.left;
            for (size_t i = 0; i < pixels.size(); ++i) {
                const RGBQUAD& p = pixels[i];
                if (std::max({p.rgbRed, p.rgbGreen, p.rgbBlue}) >= kDarkLevel)
                    continue;
                const int x = static_cast<int>(i % static_cast<size_t>(width));
                ink.first = ink.first < 0 ? x : std::min(ink.first, x);
                ink.last = std::max(ink.last, x);
                ++ink.dark;
            }
            return ink.dark > 0;
        });
        return ink;
    }

    // Up to the remark circle, wherever a wider number pushes it.
    static constexpr int kNumberAreaWidth = 48;
};

TEST_F(LineNumbers, FourDigitNumbersAreDrawnWhole)
{
    // A fixed-pitch face: a number of four digits is a third wider than one
    // of three, where "3..." cut short is narrower.
    const NumberInk three = InkOfNumber(299);
    ASSERT_GT(three.dark, 0) << "row 300 shows no number";
    for (int row : {999, 2000, kManyCommands - 1}) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const NumberInk four = InkOfNumber(row);
        EXPECT_GE(four.Width() * 3, three.Width() * 4 - 3)
            << four.Width() << " pixels wide, three digits take " << three.Width();
        EXPECT_GT(four.dark, three.dark);
    }
}

} // namespace
