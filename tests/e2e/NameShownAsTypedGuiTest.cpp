// A task named with an "&" in the real quivane.exe: the command list's caption
// strip shows the name as it was typed, "&" and all, not as a menu label
// whose "&" underlines the next letter.
#include "tests/e2e/ProgramOnShow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

// The caption strip's label face, its weights (active on white, inactive on
// grey), and the strip's part that the label's character height leaves free.
constexpr char kHeaderTitle[] = "View Header";
constexpr char kHeaderFontFace[] = "Verdana";
constexpr int kHeaderActiveWeight = 700;
constexpr int kHeaderInactiveWeight = 500;
constexpr COLORREF kHeaderActiveBackground = RGB(255, 255, 255);
constexpr int kHeaderTopMargin = 4;
constexpr char kLabel[] = "Commands for task:1 [A&B]";

std::string ShowPath()
{
    return TestFolder("QuivaneNameShownAsTyped") + "names.qvs";
}

void WriteShow(const std::string& path)
{
    WriteShowFile(path, "<Tasks>\r\n" + TaskWithCommand("A&B", "00:00:00:01", "ON DIGOUTPUT:1") +
                            "</Tasks>\r\n");
}

HFONT CreateHeaderFont(int height, int weight)
{
    return ::CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, kHeaderFontFace);
}

class NameShownAsTyped : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath()));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
    }

    // The caption strip of the command list (the second one).
    static HWND CommandsHeader()
    {
        std::vector<HWND> headers;
        for (HWND hwnd : Descendants(ShowFrame()))
            if (WindowText(hwnd) == kHeaderTitle && ::IsWindowVisible(hwnd))
                headers.push_back(hwnd);
        return headers.size() == 2 ? headers[1] : nullptr;
    }
};

TEST_F(NameShownAsTyped, TheCommandListsCaptionShowsTheAmpersand)
{
    ASSERT_TRUE(ClickTreeItem("A&B")) << TreeText();
    HWND header = nullptr;
    ASSERT_TRUE(Wait([&] { return (header = CommandsHeader()) != nullptr; }));
    RECT client = {};
    ::GetClientRect(header, &client);
    const int characterHeight = client.bottom - kHeaderTopMargin;
    gui::TextInk shown;
    gui::TextInk whole;
    // The strip repaints with the task's name and its focus state: wait for
    // a picture of the label as typed in the strip's current state.
    const bool asTyped = Wait([&] {
        RECT screen = client;
        ::MapWindowPoints(header, nullptr, reinterpret_cast<POINT*>(&screen), 2);
        const std::vector<RGBQUAD> pixels = gui::ScreenPixels(screen);
        if (pixels.empty())
            return false;
        const RGBQUAD first = pixels.front();
        const COLORREF background = RGB(first.rgbRed, first.rgbGreen, first.rgbBlue);
        const bool active = background == kHeaderActiveBackground;
        HFONT font = CreateHeaderFont(-characterHeight,
                                      active ? kHeaderActiveWeight : kHeaderInactiveWeight);
        shown = gui::InkOf(pixels, client.right, background);
        whole = gui::WholeTextInk(kLabel, font, background);
        ::DeleteObject(font);
        return shown.pixels == whole.pixels && shown.Rows() == whole.Rows();
    });
    EXPECT_TRUE(asTyped) << "the strip shows " << shown.pixels << " pixels of ink in "
                         << shown.Rows() << " rows; \"" << kLabel << "\" has " << whole.pixels
                         << " in " << whole.Rows() << " rows";
}

} // namespace
