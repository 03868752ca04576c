// Two shows in the real quivane.exe (a show and a byte copy of it) draw the
// same 16-bit curve file in their Timeline View. The file is changed after
// the second show read it, by the first show (a mouse drag of sample 10 to
// the top in Edit Data Points Mode, then Save Wave File) or by another
// program; the second show then drags sample 50 to the top and saves. No
// edit is lost without a question, and each answer does what it says: Yes
// writes the second show's curve as it shows it, No reads the file again
// into the second show, Cancel leaves the file as it was.
#include "tests/e2e/ProgramOnShow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr int kSampleCount = 80;
constexpr WORD kLevel = 0x4000;
constexpr WORD kTop = 0xFFFF;
constexpr int kFirstEdit = 10;
constexpr int kSecondEdit = 50;
constexpr size_t kDataOffset = 44;
// The tasks run from frame 0 to frame 70: the curve's frames fill the view.
constexpr int kShownFrames = 70;
constexpr char kEndTime[] = "00:00:02:10";
// Where the edit tooltip stands from the data point it shows.
constexpr int kToolTipOffsetX = 12;
constexpr int kToolTipOffsetY = -24;
constexpr BYTE kWhite = 250;
constexpr char kQuestion[] = "was changed since this show read it";

std::string Folder()
{
    return TestFolder("QuivaneSharedCurve");
}

std::string CurvePath()
{
    return Folder() + "c16.wav";
}

// A mono 16-bit PCM file of the samples.
std::string CurveFile(const std::vector<WORD>& samples)
{
    const auto u32 = [](DWORD v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](WORD v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const DWORD dataSize = static_cast<DWORD>(samples.size() * 2);
    std::string file = "RIFF" + u32(36 + dataSize) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                       u32(30) + u32(60) + u16(2) + u16(16) + "data" + u32(dataSize);
    file.append(reinterpret_cast<const char*>(samples.data()), dataSize);
    return file;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

// A sample of the curve file as it is now (-1 when the file holds none there).
int FileSample(int index)
{
    const std::string file = FileBytes(CurvePath());
    const size_t at = kDataOffset + static_cast<size_t>(index) * 2;
    if (file.size() != kDataOffset + kSampleCount * 2)
        return -1;
    WORD value = 0;
    std::memcpy(&value, file.data() + at, sizeof value);
    return value;
}

// One open show: its frame, its Timeline View page and where that page drew
// the curve when the show read it (screen points).
struct ShownCurve
{
    HWND frame = nullptr;
    HWND view = nullptr;
    int left = 0;
    int level = 0;
    int block = 0;

    POINT At(int sample) const { return POINT{left + sample * block, level}; }
};

class SharedCurve : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteBytes(CurvePath(), CurveFile(Curve())));
        const std::string task =
            TaskWithCommands("Curve", {{"00:00:00:00", "ON ANAOUTPUT:2 \"" + CurvePath() + "\""},
                                       {kEndTime, "OFF ANAOUTPUT:2"}});
        ASSERT_NO_FATAL_FAILURE(
            WriteShowFile(ShowPath("a.qvs"), "<Tasks>\r\n" + task + "</Tasks>\r\n"));
        ASSERT_NO_FATAL_FAILURE(WriteBytes(ShowPath("b.qvs"), FileBytes(ShowPath("a.qvs"))));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath("a.qvs")));
        ASSERT_NO_FATAL_FAILURE(ShowCurve(m_first));
        ASSERT_NO_FATAL_FAILURE(OpenWithCtrlO(ShowPath("b.qvs")));
        ASSERT_NO_FATAL_FAILURE(ShowCurve(m_second));
    }

    static std::string ShowPath(const char* name) { return Folder() + name; }

    static std::vector<WORD> Curve() { return std::vector<WORD>(kSampleCount, kLevel); }

    void OpenWithCtrlO(const std::string& path)
    {
        HWND first = ShowFrame();
        TapChord('O', {VK_CONTROL});
        HWND dialog = WaitDialog("Open");
        ASSERT_NE(dialog, nullptr) << "Ctrl+O opens no Open dialog";
        EnterFileName(dialog, path);
        ASSERT_TRUE(Wait([first] { return ShowFrame() != first && TaskTree() != nullptr; }))
            << path << " did not open";
    }

    // The task's Timeline View page shown with a click on its tab, where the
    // curve is drawn, and Edit Data Points Mode chosen from its context menu.
    static void ShowCurve(ShownCurve& shown)
    {
        shown.frame = ShowFrame();
        ASSERT_TRUE(ClickTreeItem("Curve"));
        ASSERT_TRUE(Wait([] { return CommandRowCount() == 3; }));
        HWND tabs = TimelineTabs();
        ASSERT_NE(tabs, nullptr) << "no Timeline View tab";
        ClickViewTab(tabs, kTimelineTab);
        ASSERT_TRUE(Wait([&] { return (shown.view = TimelinePage()) != nullptr; }));
        ASSERT_TRUE(Wait([&] { return FindCurve(shown); })) << "the curve is not drawn";
        ASSERT_TRUE(ChooseFromContextMenu(shown, 'E'));
    }

    // The white bar the level curve draws: its left end is sample 0, its
    // top the samples' height, its length the frames shown.
    static bool FindCurve(ShownCurve& shown)
    {
        RECT client = {};
        ::GetClientRect(shown.view, &client);
        const auto pixels = ScreenPixels(shown.view, client);
        const int width = client.right;
        int left = width, right = -1, top = -1;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const RGBQUAD& p = pixels[i];
            if (p.rgbRed < kWhite || p.rgbGreen < kWhite || p.rgbBlue < kWhite)
                continue;
            const int x = static_cast<int>(i) % width;
            const int y = static_cast<int>(i) / width;
            left = std::min(left, x);
            right = std::max(right, x);
            top = top < 0 ? y : top;
        }
        if (right - left < kShownFrames * 2)
            return false;
        POINT origin = {left, top};
        ::ClientToScreen(shown.view, &origin);
        shown.left = origin.x;
        shown.level = origin.y;
        shown.block = static_cast<int>(std::lround((right - left) / (kShownFrames - 0.5)));
        return true;
    }

    // A curve's peak stands at the sample: white above the level there.
    static bool PeakAt(const ShownCurve& shown, int sample)
    {
        const POINT at = shown.At(sample);
        const auto pixels = quivane::test::ScreenPixels(RECT{at.x, at.y - 4, at.x + 1, at.y - 3});
        return !pixels.empty() && pixels[0].rgbRed >= kWhite && pixels[0].rgbGreen >= kWhite;
    }

    static bool PeaksShown(const ShownCurve& shown, bool first, bool second)
    {
        return PeakAt(shown, kFirstEdit) == first && PeakAt(shown, kSecondEdit) == second;
    }

    // The active show is the given one, brought forward with Ctrl+F6, and
    // its Timeline View page is the window under its curve.
    static bool Activate(const ShownCurve& shown)
    {
        if (ShowFrame() != shown.frame)
            TapChord(VK_F6, {VK_CONTROL});
        return Wait([&] {
            return ShowFrame() == shown.frame && ::WindowFromPoint(shown.At(0)) == shown.view;
        });
    }

    // A right click on the curve, and the menu item of that key chosen.
    static bool ChooseFromContextMenu(const ShownCurve& shown, WORD key)
    {
        POINT at = shown.At(kShownFrames / 2 + 1);
        ::ScreenToClient(shown.view, &at);
        gui::ClickAt(shown.view, at, true);
        if (!Wait([] { return Program().TopWindow("#32768") != nullptr; })) {
            std::printf("no menu: under the point %s, capture %p, view %p\n",
                        ClassName(::WindowFromPoint(shown.At(kShownFrames / 2 + 1))).c_str(),
                        static_cast<void*>(CaptureOf(shown.view)), static_cast<void*>(shown.view));
            return false;
        }
        gui::TapKey(key);
        return Wait([] { return Program().TopWindow("#32768") == nullptr; });
    }

    // An edit tooltip stands at a data point within a pixel of the screen
    // point (every show has a tooltip of its own).
    static bool Hovered(POINT point)
    {
        for (HWND tip : Program().TopWindows()) {
            RECT rect = {};
            if (ClassName(tip) == "Edit Tool Tip" && ::GetWindowRect(tip, &rect) &&
                std::abs(rect.left - kToolTipOffsetX - point.x) <= 1 &&
                std::abs(rect.top - kToolTipOffsetY - point.y) <= 2)
                return true;
        }
        return false;
    }

    // Where the edit tooltips and the pointer are, for failure messages.
    static std::string Tips()
    {
        std::string text;
        for (HWND tip : Program().TopWindows()) {
            RECT rect = {};
            if (ClassName(tip) == "Edit Tool Tip" && ::GetWindowRect(tip, &rect))
                text += "tooltip for " + std::to_string(rect.left - kToolTipOffsetX) + "," +
                        std::to_string(rect.top - kToolTipOffsetY) + "; ";
        }
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        HWND under = ::WindowFromPoint(cursor);
        return text + "pointer at " + std::to_string(cursor.x) + "," + std::to_string(cursor.y) +
               " over " + ClassName(under) + (under == TimelinePage() ? " (the page)" : "") +
               ", capture " + ClassName(CaptureOf(MainWindow()));
    }

    // A drag with the mouse of the sample's data point to the top of the
    // curve's track, then Save Wave File from the context menu.
    static void DragToTopAndSave(const ShownCurve& shown, int sample)
    {
        ASSERT_TRUE(Activate(shown));
        const POINT from = shown.At(sample);
        // The pointer comes along the curve from the left, as a hand does.
        for (int x = from.x - 3 * shown.block; x <= from.x; x += shown.block / 2 + 1)
            gui::MoveMouseTo(POINT{x, from.y});
        gui::MoveMouseTo(from);
        ASSERT_TRUE(Wait([&] { return Hovered(from); }))
            << "sample " << sample << " at " << from.x << "," << from.y << " is not hovered; "
            << Tips();
        gui::SendMouseAt(from, MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(Wait([&] { return CaptureOf(shown.view) == shown.view; }));
        const POINT to = {from.x, from.y - 30};
        for (int y = from.y - 2; y >= to.y; y -= 2)
            gui::MoveMouseTo(POINT{from.x, y});
        gui::SendMouseAt(to, MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(Wait([&] { return CaptureOf(shown.view) != shown.view; }));
        ASSERT_TRUE(Wait([&] { return PeakAt(shown, sample); })) << "no peak drawn at " << sample;
        ASSERT_TRUE(ChooseFromContextMenu(shown, 'S'));
    }

    ShownCurve m_first;
    ShownCurve m_second;
};

struct Case
{
    const char* changer;
    bool byFirstShow;
    int answer;
};

class SharedCurveCases : public SharedCurve, public ::testing::WithParamInterface<Case>
{
};

TEST_P(SharedCurveCases, NoEditIsLostWithoutAQuestionAndEachAnswerDoesWhatItSays)
{
    const Case c = GetParam();
    if (c.byFirstShow) {
        ASSERT_NO_FATAL_FAILURE(DragToTopAndSave(m_first, kFirstEdit));
        ASSERT_TRUE(Wait([] { return FileSample(kFirstEdit) == kTop; }))
            << "the first show's save did not write sample " << kFirstEdit;
    } else {
        std::vector<WORD> changed = Curve();
        changed[kFirstEdit] = kTop;
        ASSERT_NO_FATAL_FAILURE(WriteBytes(CurvePath(), CurveFile(changed)));
    }
    ASSERT_NO_FATAL_FAILURE(DragToTopAndSave(m_second, kSecondEdit));
    const std::string question = AnswerMessageBox(kQuestion, c.answer);
    ASSERT_NE(question, "") << "the second show's save asked nothing; sample " << kFirstEdit
                            << " in the file is now " << FileSample(kFirstEdit);
    EXPECT_NE(question.find(WindowsPath(CurvePath())), std::string::npos) << question;

    const bool overwrite = c.answer == IDYES;
    const int first = overwrite ? kLevel : kTop;
    const int second = overwrite ? kTop : kLevel;
    EXPECT_TRUE(Wait([&] {
        return FileSample(kFirstEdit) == first && FileSample(kSecondEdit) == second;
    })) << "sample "
        << kFirstEdit << " " << FileSample(kFirstEdit) << ", sample " << kSecondEdit << " "
        << FileSample(kSecondEdit);
    const bool reloaded = c.answer == IDNO;
    EXPECT_TRUE(Wait([&] { return PeaksShown(m_second, reloaded, !reloaded); }))
        << "the second show draws peaks at " << kFirstEdit << ": " << PeakAt(m_second, kFirstEdit)
        << ", at " << kSecondEdit << ": " << PeakAt(m_second, kSecondEdit);
    EXPECT_TRUE(Program().Dialogs().empty()) << "a second question came";
}

const Case kCases[] = {
    {"FirstShowOverwritten", true, IDYES},  {"FirstShowReloaded", true, IDNO},
    {"FirstShowCancelled", true, IDCANCEL}, {"OtherProgramOverwritten", false, IDYES},
    {"OtherProgramReloaded", false, IDNO},  {"OtherProgramCancelled", false, IDCANCEL},
};

INSTANTIATE_TEST_SUITE_P(Changes, SharedCurveCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.changer); });

} // namespace
