// Timeline tracks drawn into an off-screen bitmap: the periods between ON
// and OFF, curve data points and their search tolerance, value mapping,
// track resizing and hit tests; and the view's time text conversion.
#include "editor/TimelineTrack.h"
#include "editor/TimelineScale.h"
#include "editor/TimelineView.h"
#include "editor/WavFile.h"
#include "language/ParsedCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRowTop = 3;
// Of these 48 pixels the drawing tests find 15 + 20 taken up by other parts of the row, which
// leaves a data area 13 high.
constexpr int kRowHeight = 48;
constexpr int kBitmapWidth = 900;
constexpr int kBitmapHeight = 120;
constexpr COLORREF kRed = RGB(255, 0, 0);

// A 32-bit bitmap selected into a memory context, read back by pixel.
class CBitmapSurface
{
public:
    CBitmapSurface()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kBitmapWidth;
        // A negative height makes the bitmap top-down, so row 0 of the memory is the top line and
        // Pixel can index it by y directly.
        info.bmiHeader.biHeight = -kBitmapHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        m_dc.CreateCompatibleDC(nullptr);
        m_hOld = m_dc.SelectObject(static_cast<HGDIOBJ>(m_hBitmap));
    }
    ~CBitmapSurface()
    {
        // The old object goes back in first, because a bitmap must not be deleted while it is
        // selected into a context.
        m_dc.SelectObject(m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    CDC* DC() { return &m_dc; }
    COLORREF Pixel(int x, int y) const
    {
        // At 32 bits a pixel the rows need no padding, so a row is exactly kBitmapWidth values
        // long. The memory holds red in bits 16 to 23 while a COLORREF keeps it in the lowest
        // byte, so the channels are taken apart and put together again.
        const DWORD bgrx = static_cast<const DWORD*>(m_pBits)[y * kBitmapWidth + x];
        return RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF);
    }

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    void* m_pBits = nullptr;
};

std::string TempWavPath(const char* name)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

class TimelineTrackTest : public ::testing::Test
{
protected:
    // The map stores bare pointers and RemoveAll drops only its entries, so the curves are deleted
    // one by one first. An empty map has no start position, which makes a second call harmless;
    // NewTrack relies on that when it calls this in the middle of a test.
    void TearDown() override
    {
        POSITION pos = m_cache.GetStartPosition();
        while (pos != nullptr) {
            CString key;
            CObject* pObject = nullptr;
            m_cache.GetNextAssoc(pos, key, pObject);
            delete pObject;
        }
        m_cache.RemoveAll();
    }

    // Parses the text and hands the track pointers to at most five of its entries. The entries
    // belong to the local command, so the pointers are good only until this method returns. The
    // text needs at least two words, because words[1], the resource, sets the color for the first
    // event. Events are added in time order by the tests.
    void AddCommand(int nTime, int nKind, const std::string& text)
    {
        CParsedCommand command;
        command.SetText(text.c_str());
        std::vector<const CParsedEntry*> words;
        POSITION pos = command.Entries.GetHeadPosition();
        while (pos != nullptr && words.size() < 5)
            words.push_back(&command.Entries.GetNext(pos));
        if (Track().GetEventCount() == 0)
            Track().SetColorByResourceType(static_cast<int>(words[1]->Token.Type));
        // Set before InitFromCommand, so that a curve named in the command can be found in the
        // cache straight afterwards, before anything is drawn.
        Track().SetWaveCache(&m_cache);
        Track().InitFromCommand(nTime, nKind, words.data(), static_cast<int>(words.size()));
    }

    // Fits start..end into width pixels and draws the track.
    void Draw(int nStart, int nEnd, int nWidth)
    {
        // The same order as in FittedScale: range, Reset, fit. The track is given the address of
        // m_scale, so tests can compare its rectangles with m_scale's own mapping. Periods, data
        // points and the data rectangle are read only after this draw.
        m_scale.m_nStartFrame = nStart;
        m_scale.m_nEndFrame = nEnd;
        m_scale.Reset();
        m_scale.SelectDisplayScale(nWidth);
        Track().SetScale(&m_scale);
        Track().SetRowRect(CRect(3, kRowTop, 700, kRowTop + kRowHeight));
        Track().Draw(m_surface.DC());
    }

    // Looks a curve up in the cache by its path and returns null if the lookup sets nothing. The
    // cache keeps ownership.
    CWavFile* Curve(const std::string& path)
    {
        CWavFile* pCurve = nullptr;
        CWavFile::FindCached(m_cache, path.c_str(), pCurve);
        return pCurve;
    }

    CTimelineTrack& Track() { return *m_pTrack; }
    void NewTrack()
    {
        TearDown();
        m_pTrack = std::make_unique<CTimelineTrack>();
    }

    // The track is handed pointers to the scale and the cache. Members are destroyed in reverse
    // order, so declaring these two first lets them outlive it.
    CTimelineScale m_scale;
    CMapStringToOb m_cache;
    std::unique_ptr<CTimelineTrack> m_pTrack = std::make_unique<CTimelineTrack>();
    CBitmapSurface m_surface;
};

struct EventCase
{
    int nTime;
    // 1 goes with ON and START, 2 with OFF and STOP.
    int nKind;
    const char* text;
};

struct PeriodCase
{
    const char* name;
    std::vector<EventCase> events;
    int nEnd;
    // Expected periods as frames; -1 closes at the end of the axis.
    std::vector<std::pair<int, int>> periods;
};

TEST_F(TimelineTrackTest, PeriodsRunFromOnToOff)
{
    // In the last case the second start at 40 does not move the opening and the stop at 60 does
    // not move the close, so the first period stays 30 to 50.
    const PeriodCase cases[] = {
        {"on and off", {{30, 1, "ON DIGOUTPUT:1"}, {60, 2, "OFF DIGOUTPUT:1"}}, 60, {{30, 60}}},
        {"on without off runs to the end", {{30, 1, "ON DIGOUTPUT:1"}}, 90, {{30, -1}}},
        {"repeated switching is ignored",
         {{30, 1, "ON DIGOUTPUT:1"},
          {40, 1, "START DIGOUTPUT:1"},
          {50, 2, "OFF DIGOUTPUT:1"},
          {60, 2, "STOP DIGOUTPUT:1"},
          {70, 1, "ON DIGOUTPUT:1"},
          {80, 2, "OFF DIGOUTPUT:1"}},
         80,
         {{30, 50}, {70, 80}}},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new track, since events add up in the old one and would bring extra
        // periods.
        NewTrack();
        for (const EventCase& e : c.events)
            AddCommand(e.nTime, e.nKind, e.text);
        Draw(c.events.front().nTime, c.nEnd, 600);
        const auto& periods = Track().GetPeriods();
        ASSERT_EQ(periods.size(), c.periods.size());
        for (size_t i = 0; i < periods.size(); ++i) {
            // An open period also covers the last frame, so it closes one frame past the end. For
            // 30 to 90 in 600 pixels a frame is 10 wide, and the period is 61 frames or 610 pixels
            // long.
            const int nClose =
                c.periods[i].second == -1 ? m_scale.m_nEndFrame + 1 : c.periods[i].second;
            EXPECT_EQ(periods[i].rect.left, m_scale.FrameToX(c.periods[i].first));
            EXPECT_EQ(periods[i].rect.right, m_scale.FrameToX(nClose));
            // No curve was named, so the period is drawn as a plain block.
            EXPECT_EQ(periods[i].pWavFile, nullptr);
            const int y = (periods[i].rect.top + periods[i].rect.bottom) / 2;
            // Samples just inside both edges, since the right edge of a rectangle is not part of
            // it.
            EXPECT_EQ(m_surface.Pixel(periods[i].rect.left + 1, y), kRed);
            EXPECT_EQ(m_surface.Pixel(periods[i].rect.right - 1, y), kRed);
        }
    }
}

TEST_F(TimelineTrackTest, TheRulerLabelsTheShownRange)
{
    AddCommand(30, 1, "ON DIGOUTPUT:1");
    Draw(30, 60, 600);
    EXPECT_EQ(CTimelineTrack::FormatTimecode(30), "00:00:01:00");
    // An hour is 108000 frames, a minute 1800 and a second 30, so each field gets a different
    // digit and a swapped pair would show.
    EXPECT_EQ(CTimelineTrack::FormatTimecode(108000 * 2 + 1800 * 3 + 30 * 4 + 5), "02:03:04:05");
    // The ruler band is light gray above the data area, the name box dark gray.
    EXPECT_EQ(m_surface.Pixel(300, kRowTop + 3), RGB(192, 192, 192));
    EXPECT_EQ(m_surface.Pixel(50, kRowTop + 8), RGB(127, 127, 127));
}

// A curve named by the command's second operand is drawn instead of the
// block, with one data point per frame.
TEST_F(TimelineTrackTest, CurveFramesBecomeDataPoints)
{
    // The file is deleted before the test as well as after it, because samples left by an earlier
    // run would be loaded in place of an empty curve.
    const std::string path = TempWavPath("qv-timeline-track.wav");
    ::DeleteFileA(path.c_str());
    // The quotes keep a path with spaces together as one word.
    AddCommand(0, 1, "ON ANAOUTPUT:1 \"" + path + "\"");
    AddCommand(20, 2, "OFF ANAOUTPUT:1");
    CWavFile* pCurve = Curve(path);
    ASSERT_NE(pCurve, nullptr);
    ASSERT_TRUE(pCurve->IsLoaded()) << "a missing file starts an empty curve";
    EXPECT_EQ(Track().GetBitsPerSample(), 8);
    // Samples 0 to 19 get the values 0, 10, 20 and so on to 190, one for each frame between ON at
    // 0 and OFF at 20.
    for (int i = 0; i < 20; ++i)
        pCurve->SetSample(i, static_cast<WORD>(i * 10), 8);
    Draw(0, 300, 600); // frames unit, block size 2
    ASSERT_EQ(m_scale.m_nBlockSize, 2);
    ASSERT_EQ(Track().GetPeriods().size(), 1u);
    EXPECT_EQ(Track().GetPeriods()[0].pWavFile, pCurve);
    const auto& points = Track().GetDataPoints();
    ASSERT_EQ(points.size(), 21u) << "one zero point and one per frame";
    // Point 0 is the zero point, so the sample index runs one behind the point index: points[8]
    // belongs to sample 7 with the value 70.
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(points[i].nSample, i - 1);
        EXPECT_EQ(points[i].x, m_scale.FrameToX(i - 1));
        EXPECT_EQ(points[i].y, Track().ValueToY((i - 1) * 10));
    }

    struct Probe
    {
        int dx;
        int dy;
        BOOL bFound;
    };
    // At block size 2 the search takes x exactly and y within 2 pixels.
    const Probe probes[] = {{0, 0, TRUE},  {0, 2, TRUE},  {0, -2, TRUE},
                            {0, 3, FALSE}, {1, 0, FALSE}, {-1, 0, FALSE}};
    // A copy, so it keeps the old position and sample number through the redraws further down.
    const TimelineDataPoint target = points[8];
    for (const Probe& p : probes) {
        EXPECT_EQ(Track().FindDataPointInRange(target.x + p.dx, target.y + p.dy), p.bFound)
            << p.dx << "," << p.dy;
        if (p.bFound) {
            // A successful search also selects the point it found, which is how a caller learns
            // the index.
            EXPECT_EQ(Track().GetSelectedDataPoint(), 8);
        }
    }
    EXPECT_EQ(Track().HitTest(target.x, target.y), kTimelineHitCurve);
    EXPECT_EQ(Track().GetHitPeriod(), 0);

    // A paint of the left part only (a menu closed over it) keeps every point.
    const int nSaved = m_surface.DC()->SaveDC();
    // The clip ends at point 5, so point 15 lies outside the painted strip and can be found
    // afterwards only if the points do not depend on the clip.
    m_surface.DC()->IntersectClipRect(0, 0, points[5].x, 600);
    Track().Draw(m_surface.DC());
    m_surface.DC()->RestoreDC(nSaved);
    ASSERT_EQ(Track().GetDataPoints().size(), 21u);
    EXPECT_TRUE(Track().FindDataPointInRange(points[15].x, points[15].y));

    // Editing a value keeps the data points for the rest of the drag.
    Track().SetSampleAndRedraw(m_surface.DC(), target, Track().ValueToY(255));
    // The y of 255 is turned back into a value and written to sample 7, the one the copied target
    // names, in place of 70.
    EXPECT_EQ(pCurve->GetSample(7), 255);
    EXPECT_TRUE(pCurve->IsModified());
    EXPECT_EQ(Track().GetDataPoints().size(), 21u);
    ::DeleteFileA(path.c_str());
}

TEST_F(TimelineTrackTest, ValuesMapToTheDataArea)
{
    const std::string path = TempWavPath("qv-timeline-values.wav");
    ::DeleteFileA(path.c_str());
    AddCommand(0, 1, "ON ANAOUTPUT:1 \"" + path + "\"");
    Draw(0, 30, 600);
    // The data rectangle is 13 pixels high, so one pixel stands for 255 / 13, about 19.6 values.
    // One pixel above the bottom therefore gives 19, rounded down, and a y beyond either edge is
    // held at 0 or 255.
    const CRect data = Track().GetDataRect();
    ASSERT_EQ(data.Height(), kRowHeight - 15 - 20);
    struct ValueCase
    {
        int y;
        int nValue;
    };
    const ValueCase cases[] = {
        {data.bottom, 0},     {data.top, 255},       {data.bottom + 5, 0},
        {data.top - 40, 255}, {data.bottom - 1, 19},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(Track().YToValue(c.y), c.nValue) << "y " << c.y;
    EXPECT_EQ(Track().ValueToY(0), data.bottom);
    EXPECT_EQ(Track().ValueToY(255), data.top);

    // A row too low for a data area gives no values at all.
    Track().SetRowRect(CRect(3, kRowTop, 700, kRowTop + 25));
    // With 25 pixels the same 15 + 20 are taken off, which leaves a height of -10. Scaling by it
    // would turn the range upside down, and a height of 0 would divide by zero, so the value has
    // to be 0.
    Track().Draw(m_surface.DC());
    ASSERT_LE(Track().GetDataRect().Height(), 0);
    EXPECT_EQ(Track().YToValue(Track().GetDataRect().top - 10), 0);
    ::DeleteFileA(path.c_str());
}

TEST_F(TimelineTrackTest, ResizingKeepsAtLeastTheMinimumHeight)
{
    AddCommand(0, 1, "ON DIGOUTPUT:1");
    Draw(0, 30, 600);
    struct ResizeCase
    {
        int nOffset;
        int nApplied;
    };
    // The offsets add up, as each case starts from the height the last one left. After +20 and -10
    // a row of 48 stands at 58, so -100 is cut to the 13 that lead down to 45; from there -5 does
    // nothing and 7 grows it to 52.
    const ResizeCase cases[] = {{20, 20}, {-10, -10}, {-100, -13}, {-5, 0}, {7, 7}};
    for (const ResizeCase& c : cases) {
        const CRect before = Track().GetTrackRect();
        const CRect dataBefore = Track().GetDataRect();
        // A copy, because ClampTrackOffset writes the offset it really applied back into its
        // argument.
        int nOffset = c.nOffset;
        Track().ClampTrackOffset(nOffset);
        EXPECT_EQ(nOffset, c.nApplied) << "offset " << c.nOffset;
        EXPECT_EQ(Track().GetTrackRect().bottom, before.bottom + c.nApplied);
        // The data area takes the whole change, while the resize strip and the gap below follow
        // the bottom edge of the track.
        EXPECT_EQ(Track().GetDataRect().bottom, dataBefore.bottom + c.nApplied);
        EXPECT_EQ(Track().GetResizeRect().bottom, Track().GetTrackRect().bottom);
        EXPECT_EQ(Track().GetGapRect().top, Track().GetTrackRect().bottom);
        EXPECT_GE(Track().GetTrackRect().Height(), CTimelineTrack::kMinTrackHeight);
    }
}

TEST_F(TimelineTrackTest, HitTestZones)
{
    AddCommand(0, 1, "ON DIGOUTPUT:1");
    Draw(0, 30, 600);
    const CRect row = Track().GetTrackRect();
    // The resize strip lies inside the bottom edge: 2 pixels above it still grabs the strip, and 1
    // pixel below it is already outside the track.
    EXPECT_EQ(Track().HitTest(200, row.bottom - 2), kTimelineHitResize);
    EXPECT_EQ(Track().HitTest(200, row.bottom + 1), kTimelineHitOutside);
    EXPECT_EQ(Track().HitTest(50, row.top + 20), kTimelineHitTrack);
    // A plain block is no curve.
    EXPECT_EQ(Track().HitTest(200, Track().GetDataRect().CenterPoint().y), kTimelineHitTrack);
}

struct TimeCase
{
    const char* text;
    int nFrames;
};

TEST(TimelineTimeText, TimeTextsBecomeFrames)
{
    // Fields count from the right, so "1:2" is one second and two frames, and a text with three
    // fields has no hours. Reading stops at the first character that is not part of a time, and
    // text without digits gives 0. 19884 hours are 2147472000 frames and still fit an int; one
    // hour more passes INT_MAX and is clamped.
    const TimeCase cases[] = {
        {"00:00:00:01", 1},
        {"00:00:01:00", 30},
        {"01:00:00:00", 108000},
        {"00:01:02:03", 1800 + 60 + 3},
        {"00:00:02:45", 105}, // frames above 29 carry into the seconds
        {"1:2", 32},
        {"00:00:05 and more", 5},
        {"", 0},
        {"abc", 0},
        {"123456789:00:00:00", INT_MAX}, // eight digits count, and the sum is clamped
        {"99999999:99999999:99999999:99999999", INT_MAX},
        {"19885:00:00:00", INT_MAX},
        {"19884:00:00:00", 19884 * 108000},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(CTimelineView::TimeStringToFrames(c.text), c.nFrames) << '"' << c.text << '"';
}

} // namespace
