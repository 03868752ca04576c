// The timeline's track names on the screen: each name box shows its track's
// name whole, the long DMX names with their numbers included, and the time
// axis starts right of the widened boxes.
#include "tests/editor/timeline/TimelineGuiSupport.h"

#include "tests/support/frameworksample/RecordingApp.h"

namespace {

// The name box: light grey letters in this face on dark grey, inside a
// frame whose pen is two pixels wide.
constexpr COLORREF kNameBackground = RGB(127, 127, 127);
constexpr COLORREF kNameInk = RGB(192, 192, 192);
constexpr int kNameFontHeight = -14;
constexpr int kNameFontWeight = 500;
constexpr int kBoxFrame = 2;

HFONT CreateNameFont()
{
    return ::CreateFontA(kNameFontHeight, 0, 0, 0, kNameFontWeight, FALSE, FALSE, FALSE,
                         ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_SWISS, "Verdana");
}

TEST_F(TimelineGuiTest, EveryTrackNameShowsWholeInItsNameBox)
{
    ShowTask(NewTask({{"00:00:00:01", "ON DIGOUTPUT:1"},
                      {"00:00:00:02", "ON DMXOUTPUT:12"},
                      {"00:00:00:03", "ON DMXOUTPUT:512"}}));
    ASSERT_EQ(TrackNames(),
              (std::vector<std::string>{"DIGOUTPUT:1", "DMXOUTPUT:12", "DMXOUTPUT:512"}));
    const CTimelineScale& scale = m_pView->GetScale();
    HFONT font = CreateNameFont();
    for (int i = 0; i < m_pView->GetTrackCount(); ++i) {
        const CTimelineTrack* track = m_pView->GetTrack(i);
        const std::string name = track->GetName().GetString();
        SCOPED_TRACE(name);
        // The inside of the name box, left of the ruler's band.
        const CRect row = track->GetDisplayRect(track->GetTrackRect());
        CRect box(row.left + kBoxFrame, row.top + kBoxFrame, scale.m_nAxisLeft - 6,
                  row.bottom - kBoxFrame);
        ASSERT_GT(box.Width(), 0);
        const CPoint topLeft = ToScreen(box.TopLeft());
        const CRect screen(topLeft, box.Size());
        const quivane::test::TextInk whole =
            quivane::test::WholeTextInk(name, font, kNameBackground, kNameInk);
        quivane::test::TextInk shown;
        const bool drawnWhole = PumpUntil([&] {
            shown = quivane::test::InkOf(quivane::test::ScreenPixels(screen), box.Width(),
                                         kNameBackground);
            return shown.pixels == whole.pixels;
        });
        EXPECT_TRUE(drawnWhole) << "the box " << box.Width() << " pixels wide shows "
                                << shown.pixels << " pixels of the name's " << whole.pixels;
    }
    ::DeleteObject(font);
    // The time axis begins right of the widened boxes: there the start frame lies.
    EXPECT_EQ(scale.FrameToX(scale.m_nStartFrame), scale.m_nAxisLeft);
}

} // namespace
