// The timeline's time axis: fitting a task into the view, the zoom steps in
// both directions, and the frame <-> x mapping with scroll offsets.
#include "editor/TimelineScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Unit = CTimelineScale::Unit;

// Builds the scale that most tests start from. The range goes in first because the fit is worked
// out from those two frames, and the zoom steps start from the unit and block size that the fit
// leaves behind. Times are in frames, 30 to the second, and nWidth is in pixels.
CTimelineScale FittedScale(int nStart, int nEnd, int nWidth)
{
    CTimelineScale scale;
    scale.m_nStartFrame = nStart;
    scale.m_nEndFrame = nEnd;
    scale.Reset();
    scale.SelectDisplayScale(nWidth);
    return scale;
}

struct FitCase
{
    const char* name;
    int nStart;
    int nEnd;
    int nWidth;
    int nUnit;
    int nBlockSize;
    // Units between the start and the end, at least one even when both are the same frame.
    int nUnitCount;
    // Pixels by which the units overrun the view, or 0 when they fit: 100 minutes at 2 pixels need
    // 200, which is 100 too many for a view of 100.
    int nExcess;
};

TEST(TimelineScale, FitChoosesTheFinestUnitWhoseBlocksFit)
{
    // A unit is passed over when its blocks would fall below 2 pixels. 300 frames in 300 pixels
    // would get 1 pixel each, so the fit moves on to 10 seconds of 30 pixels. Minutes are the last
    // resort and keep 2 pixels even if they overrun. A start at frame 45 counts from frame 30,
    // which gives (300 - 30) / 30 = 9 seconds and 100 / 9 = 11 pixels, rounded down.
    const FitCase cases[] = {
        {"10 s in 600 px: frames", 0, 300, 600, Unit::kUnitFrames, 2, 300, 0},
        {"10 s in 300 px: seconds", 0, 300, 300, Unit::kUnitSeconds, 30, 10, 0},
        {"100 min in 200 px: minutes", 0, 180000, 200, Unit::kUnitMinutes, 2, 100, 0},
        {"100 min in 100 px: wider than the view", 0, 180000, 100, Unit::kUnitMinutes, 2, 100, 100},
        {"a task at one frame still spans one", 30, 30, 600, Unit::kUnitFrames, 600, 1, 0},
        {"seconds counted from the start's second", 45, 300, 100, Unit::kUnitSeconds, 11, 9, 0},
        {"no room at all", 0, 300, 0, Unit::kUnitMinutes, 2, 1, 2},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTimelineScale scale;
        scale.m_nStartFrame = c.nStart;
        scale.m_nEndFrame = c.nEnd;
        EXPECT_EQ(scale.SelectDisplayScale(c.nWidth), c.nExcess);
        EXPECT_EQ(scale.m_nUnit, c.nUnit);
        EXPECT_EQ(scale.m_nBlockSize, c.nBlockSize);
        EXPECT_EQ(scale.m_nUnitCount, c.nUnitCount);
        // The total width holds one block more than the unit count, so the first case is 301 * 2 =
        // 602 pixels wide in a view of 600. The excess is still 0 there, because it is measured
        // without that extra block.
        EXPECT_EQ(scale.m_nTotalWidth, (c.nUnitCount + 1) * c.nBlockSize);
        EXPECT_EQ(scale.m_nZoomFactor, 1);
        // The fit is kept apart from the current values, since zooming changes the current ones
        // and zooming out has to stop at the fit.
        EXPECT_EQ(scale.m_nFitBlockSize, scale.m_nBlockSize);
        EXPECT_EQ(scale.m_nFitUnit, scale.m_nUnit);
    }
}

struct Step
{
    int nUnit;
    int nBlockSize;
};

// Takes the scale by reference and records its state after each call, so a second run goes on from
// where the first one ended. Steps that change nothing are recorded too.
std::vector<Step> ZoomSteps(CTimelineScale& scale, bool bIn, int nCount)
{
    std::vector<Step> steps;
    for (int i = 0; i < nCount; ++i) {
        if (bIn)
            scale.Zoomin();
        else
            scale.Zoomout();
        steps.push_back({scale.m_nUnit, scale.m_nBlockSize});
    }
    return steps;
}

void ExpectSteps(const std::vector<Step>& actual, const std::vector<Step>& expected)
{
    // A fatal check, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].nUnit, expected[i].nUnit) << "step " << i;
        EXPECT_EQ(actual[i].nBlockSize, expected[i].nBlockSize) << "step " << i;
    }
}

// From 100 minutes at 2 pixels a minute, every step down to frames and back.
TEST(TimelineScale, ZoomGoesThroughEveryStepAndBack)
{
    // 200 pixels for 100 minutes gives 2 pixels a minute, the smallest block, so the whole ladder
    // lies ahead. Within a unit the block grows 2, 4, 8, 15, 30, and the next zoom in changes to
    // the finer unit at 2.
    CTimelineScale scale = FittedScale(0, 180000, 200);
    const Unit m = Unit::kUnitMinutes;
    const Unit s = Unit::kUnitSeconds;
    const Unit f = Unit::kUnitFrames;
    // The frames unit stops at the fit block size (2), so the last zoom in
    // changes nothing.
    ExpectSteps(ZoomSteps(scale, true, 11), {{m, 4},
                                             {m, 8},
                                             {m, 15},
                                             {m, 30},
                                             {s, 2},
                                             {s, 4},
                                             {s, 8},
                                             {s, 15},
                                             {s, 30},
                                             {f, 2},
                                             {f, 2}});
    // The factor starts at 1 and counts only steps that took effect: ten of the eleven did, which
    // makes 11.
    EXPECT_EQ(scale.m_nZoomFactor, 11);
    EXPECT_EQ(scale.m_nUnitCount, 180000);
    EXPECT_TRUE(scale.m_bChanged);
    ExpectSteps(ZoomSteps(scale, false, 11), {{s, 30},
                                              {s, 15},
                                              {s, 8},
                                              {s, 4},
                                              {s, 2},
                                              {m, 30},
                                              {m, 15},
                                              {m, 8},
                                              {m, 4},
                                              {m, 2},
                                              {m, 2}});
    // Back at the fit, the count and the width must match the stored ones exactly, with no
    // rounding left over from the changes of unit.
    EXPECT_EQ(scale.m_nUnitCount, scale.m_nFitUnitCount);
    EXPECT_EQ(scale.m_nTotalWidth, scale.m_nFitTotalWidth);
}

TEST(TimelineScale, ZoomFromSecondsToFramesAndBackRestoresTheFit)
{
    // The fit is 10 seconds of 30 pixels, already the top block size for seconds, so a single zoom
    // in crosses into frames.
    CTimelineScale scale = FittedScale(0, 300, 300);
    scale.Zoomin();
    EXPECT_EQ(scale.m_nUnit, Unit::kUnitFrames);
    EXPECT_EQ(scale.m_nBlockSize, 2);
    EXPECT_EQ(scale.m_nTotalWidth, 301 * 2);
    scale.Zoomout();
    EXPECT_EQ(scale.m_nUnit, Unit::kUnitSeconds);
    EXPECT_EQ(scale.m_nBlockSize, 30);
    EXPECT_EQ(scale.m_nTotalWidth, scale.m_nFitTotalWidth);
    // Out of the fit there is nothing further to zoom out to.
    scale.Zoomout();
    EXPECT_EQ(scale.m_nBlockSize, 30);
    EXPECT_EQ(scale.m_nZoomFactor, 1);
}

TEST(TimelineScale, AFittedFramesScaleDoesNotZoom)
{
    CTimelineScale scale = FittedScale(0, 300, 600);
    // Cleared after the fit, so that a set flag at the end could only come from the two zoom
    // calls.
    scale.m_bChanged = FALSE;
    scale.Zoomin();
    scale.Zoomout();
    EXPECT_EQ(scale.m_nBlockSize, 2);
    EXPECT_EQ(scale.m_nZoomFactor, 1);
    EXPECT_FALSE(scale.m_bChanged);
}

struct RoundTripCase
{
    const char* name;
    int nStart;
    int nEnd;
    int nWidth;
    int nZoomIns;
    // Counted in blocks rather than pixels, so the scrolled view starts on a block edge and its
    // first frame is a whole unit.
    int nScrollBlocks;
};

// Every frame of the shown range maps to an x and back to itself, at
// several scroll positions; in coarser units x -> frame -> x is stable.
TEST(TimelineScale, FrameToXAndBackWithScrollOffsets)
{
    const RoundTripCase cases[] = {
        {"frames", 0, 300, 600, 0, 0},
        {"frames from a late start", 90, 390, 600, 0, 0},
        {"frames scrolled", 0, 300, 300, 1, 37},
        {"seconds scrolled", 0, 9000, 600, 0, 5},
        {"minutes scrolled", 0, 180000, 200, 2, 11},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTimelineScale scale = FittedScale(c.nStart, c.nEnd, c.nWidth);
        for (int i = 0; i < c.nZoomIns; ++i)
            scale.Zoomin();
        // For the minutes case two zooms take the block from 2 to 8 pixels, so 11 blocks are 88
        // pixels, or 11 * 1800 = 19800 frames.
        scale.m_nHorzPos = c.nScrollBlocks * scale.m_nBlockSize;
        const int nShownFirst = c.nStart + scale.PixelsToFrames(scale.m_nHorzPos);
        EXPECT_EQ(scale.FrameToX(nShownFirst), kTimelineAxisLeft);
        // Only the frames unit gives each frame pixels of its own. At 2 pixels a second, 15 frames
        // share one pixel and cannot all come back from it.
        if (scale.m_nUnit == Unit::kUnitFrames) {
            for (int f = nShownFirst; f <= c.nEnd; ++f)
                ASSERT_EQ(scale.XToFrame(scale.FrameToX(f)), f) << "frame " << f;
        }
        // Steps by whole blocks, so each x is the left edge of a unit and survives the trip
        // through a frame.
        for (int x = kTimelineAxisLeft; x < kTimelineAxisLeft + 400; x += scale.m_nBlockSize) {
            const int f = scale.XToFrame(x);
            ASSERT_EQ(scale.FrameToX(f), x) << "x " << x;
        }
    }
}

TEST(TimelineScale, ConversionsInEachUnit)
{
    // The unit and block size are set by hand, without a range or a fit, because these two
    // conversions need nothing else. At 30 pixels a second one frame is one pixel; at 30 pixels a
    // minute 2700 frames are a minute and a half, or 45 pixels.
    CTimelineScale scale;
    scale.m_nBlockSize = 30;
    scale.m_nUnit = Unit::kUnitSeconds;
    EXPECT_EQ(scale.FramesToPixels(45), 45);
    EXPECT_EQ(scale.PixelsToFrames(45), 45);
    scale.m_nUnit = Unit::kUnitMinutes;
    EXPECT_EQ(scale.FramesToPixels(2700), 45);
    EXPECT_EQ(scale.PixelsToFrames(45), 2700);
    scale.m_nUnit = Unit::kUnitFrames;
    EXPECT_EQ(scale.FramesToPixels(-1), 0) << "-1 counts as no frames";
    EXPECT_EQ(scale.FramesToPixels(3), 90);
    // A scale that was reset converts nothing rather than dividing by -1.
    scale.Reset();
    EXPECT_EQ(scale.PixelsToFrames(100), 0);
    EXPECT_EQ(scale.FramesToPixels(100), 0);
}

// Frame counts near the largest time text stay in range instead of wrapping.
TEST(TimelineScale, HugeSpansDoNotOverflow)
{
    // The span is about 1.19 million minutes, so 2 pixels each come to some 2.4 million and fit an
    // int. Multiplying the raw frame count by the block size in 32 bits would wrap, and a negative
    // result would fail the checks below.
    CTimelineScale scale = FittedScale(0, 2147483647, 600);
    EXPECT_EQ(scale.m_nUnit, Unit::kUnitMinutes);
    EXPECT_GT(scale.m_nTotalWidth, 0);
    EXPECT_GT(scale.FrameToX(2147483647), kTimelineAxisLeft);
}

} // namespace
