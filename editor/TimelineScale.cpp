/*
 * Chooses how coarse the time axis is and converts between frame numbers and pixels on that basis.
 * SelectDisplayScale has to run before the rest: it takes the task's start and end frames, picks a
 * unit and a block size, and keeps a copy as the fit. Zoomin and Zoomout then move the unit and
 * block size in steps, with the fit as a limit, and refresh the extent through SetExtent. The
 * conversions read the current unit and block size, and give 0 while nothing is fitted; FrameToX
 * and XToFrame add the scroll position and the axis offset on top.
 */
#include "editor/TimelineScale.h"

#include "framework/app/MessageBox.h"
#include "framework/core/String.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int kFramesPerSecond = 30;
constexpr int kFramesPerMinute = 1800;
// The smallest and largest block of a zoom step; 16 pixels are shown as 15
// so that the steps are 2, 4, 8, 15 and 30.
constexpr int kMinBlockSize = 2;
constexpr int kMaxBlockSize = 30;
constexpr int kRoundedStep = 16;
constexpr int kRoundedStepShown = 15;
// Halving 15 gives 7, which is shown as the 8 of the step below.
constexpr int kHalvedRoundedStep = 7;
constexpr int kHalvedRoundedStepShown = 8;
constexpr char kHoursNotSupported[] = "Hours not yet supported.";

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Division truncates toward zero, so a remainder of a positive value has to push the quotient up:
// 31 frames over 30 make 2 seconds.
long long CeilDiv(long long value, long long divisor)
{
    const long long quotient = value / divisor;
    return quotient * divisor < value ? quotient + 1 : quotient;
}

// Rounds down for negative values too: -1 over 30 truncates to 0, which is above the true
// quotient, so the result is -1.
long long FloorDiv(long long value, long long divisor)
{
    const long long quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

} // namespace

int CTimelineScale::FramesPerUnit(int unit)
{
    switch (unit) {
    case kUnitMinutes:
        return kFramesPerMinute;
    case kUnitSeconds:
        return kFramesPerSecond;
    case kUnitFrames:
        return 1;
    default:
        return 0;
    }
}

const char* CTimelineScale::UnitName(int unit)
{
    switch (unit) {
    case kUnitHours:
        return "Hours";
    case kUnitMinutes:
        return "Minutes";
    case kUnitSeconds:
        return "Seconds";
    case kUnitFrames:
        return "Frames";
    default:
        return "";
    }
}

void CTimelineScale::Reset()
{
    // Only the block size marks the scale as unfitted. With -1 here both zoom steps return at once
    // and the conversions give 0.
    m_nBlockSize = -1;
}

int CTimelineScale::CountUnits(int unit) const
{
    const int framesPerUnit = FramesPerUnit(unit);
    if (framesPerUnit <= 1)
        return std::max(1, ClampToInt(static_cast<long long>(m_nLast) - m_nFirst));
    // Units that are only partly covered count as whole ones: frames 10 to 70 touch seconds 0, 1
    // and 2, so ceil(70/30) - floor(10/30) = 3. An empty or reversed span still counts as 1, which
    // keeps the divisions in SelectDisplayScale away from zero.
    const long long count = CeilDiv(m_nLast, framesPerUnit) - FloorDiv(m_nFirst, framesPerUnit);
    return std::max(1, ClampToInt(count));
}

void CTimelineScale::SetExtent()
{
    m_nUnitCount = CountUnits(m_nUnit);
    m_nTotalWidth = ClampToInt((static_cast<long long>(m_nUnitCount) + 1) * m_nBlockSize);
}

void CTimelineScale::TraceScale(const char* format) const
{
    CString line;
    line.Format(format, UnitName(m_nUnit), m_nZoomFactor, m_nBlockSize);
    ::OutputDebugStringA(line);
}

int CTimelineScale::SelectDisplayScale(int width)
{
    m_nFirst = m_nStartFrame;
    m_nLast = m_nEndFrame;
    m_nZoomFactor = 1;
    int excess = 0;
    const char* trace = nullptr;
    const long long span = std::max(1, CountUnits(kUnitFrames));
    const long long seconds = CountUnits(kUnitSeconds);
    const long long minutes = CountUnits(kUnitMinutes);
    // The finest unit that gets at least two pixels per block wins. A span of 1000 frames in 800
    // pixels fails for frames (2000 > 800), but its 34 seconds need only 68, so the unit is
    // seconds with a block of 800 / 34 = 23.
    if (2 * span <= width) {
        m_nUnit = kUnitFrames;
        m_nBlockSize = ClampToInt(width / span);
        trace = "QV- SelectDisplayScale 1- %s, ZoomFactor = %d  m_nBlockSize= %d, \n";
    } else if (2 * seconds <= width) {
        m_nUnit = kUnitSeconds;
        m_nBlockSize = ClampToInt(width / seconds);
        trace = "QV- SelectDisplayScale 2- %s, ZoomFactor = %d  m_nBlockSize= %d, \n";
    } else if (2 * minutes <= width) {
        m_nUnit = kUnitMinutes;
        m_nBlockSize = ClampToInt(width / minutes);
        trace = "QV- SelectDisplayScale 3- %s, ZoomFactor = %d  m_nBlockSize= %d, \n";
    } else {
        // Even two pixels a minute do not fit: the axis gets wider than the view.
        m_nUnit = kUnitMinutes;
        m_nBlockSize = kMinBlockSize;
        excess = ClampToInt(kMinBlockSize * minutes - width);
        trace = "QV- SelectDisplayScale 4- %s, ZoomFactor = %d  m_nBlockSize= %d, \n";
    }
    SetExtent();
    m_nFitUnit = m_nUnit;
    m_nFitBlockSize = m_nBlockSize;
    m_nFitFirst = m_nFirst;
    m_nFitLast = m_nLast;
    m_nFitUnitCount = m_nUnitCount;
    m_nFitTotalWidth = m_nTotalWidth;
    TraceScale(trace);
    return excess;
}

void CTimelineScale::Zoomin()
{
    if (m_nBlockSize <= 0 || (m_nUnit == kUnitFrames && m_nBlockSize >= m_nFitBlockSize))
        return;
    if (m_nUnit != kUnitFrames && m_nUnit != kUnitSeconds && m_nUnit != kUnitMinutes)
        return;
    ++m_nZoomFactor;
    if (m_nUnit == kUnitFrames) {
        if (m_nBlockSize <= kMaxBlockSize)
            m_nBlockSize = std::min(m_nBlockSize * 2, m_nFitBlockSize);
    } else if (m_nBlockSize < kMaxBlockSize) {
        // A fitted block need not lie on the usual steps: 23 doubles to 46 and is cut to 30, and
        // the next zoom step goes on to the finer unit.
        m_nBlockSize = std::min(m_nBlockSize * 2, kMaxBlockSize);
        if (m_nBlockSize == kRoundedStep)
            m_nBlockSize = kRoundedStepShown;
    } else {
        // The finest step of a unit goes on with the next finer unit.
        m_nUnit = m_nUnit == kUnitMinutes ? kUnitSeconds : kUnitFrames;
        m_nBlockSize = kMinBlockSize;
        m_nLast = m_nEndFrame;
    }
    SetExtent();
    m_bChanged = TRUE;
    TraceScale("QV- Zoomin- %s, ZoomFactor = %d  m_nBlockSize= %d, \n");
}

void CTimelineScale::Zoomout()
{
    if (m_nUnit == kUnitMinutes && m_nBlockSize == kMinBlockSize)
        return;
    if (m_nUnit == m_nFitUnit && m_nBlockSize == m_nFitBlockSize)
        return;
    if (m_nZoomFactor == 1 || m_nBlockSize <= 0)
        return;
    --m_nZoomFactor;
    m_nBlockSize /= 2;
    if (m_nBlockSize == kHalvedRoundedStep)
        m_nBlockSize = kHalvedRoundedStepShown;
    if (m_nBlockSize < kMinBlockSize) {
        // Below the coarsest step of a unit the next coarser unit begins.
        m_nUnit = m_nUnit == kUnitFrames ? kUnitSeconds : kUnitMinutes;
        m_nBlockSize = kMaxBlockSize;
        m_nLast = m_nEndFrame;
    }
    // Halving may jump past the fit, as 30 to 15 does when the fit is 23. The fitted block and its
    // saved extent are put back then, so the axis doesn't shrink below the fitted view.
    if (m_nUnit == m_nFitUnit && m_nBlockSize < m_nFitBlockSize) {
        m_nBlockSize = m_nFitBlockSize;
        m_nLast = m_nEndFrame;
        m_nUnitCount = m_nFitUnitCount;
        m_nTotalWidth = m_nFitTotalWidth;
    } else {
        SetExtent();
    }
    m_bChanged = TRUE;
    TraceScale("QV- Zoomout- %s, ZoomFactor = %d, m_nBlockSize= %d, \n");
}

int CTimelineScale::FramesToPixels(int frames) const
{
    if (frames == -1)
        frames = 0;
    if (m_nUnit == kUnitHours) {
        AfxMessageBox(kHoursNotSupported);
        return 0;
    }
    const int framesPerUnit = FramesPerUnit(m_nUnit);
    if (framesPerUnit == 0 || m_nBlockSize <= 0)
        return 0;
    const long long block = m_nBlockSize;
    // Whole units and the remainder are converted apart and the result is cut to whole pixels.
    // With seconds and a block of 20, 45 frames give 20 + 20 * 15 / 30 = 30.
    return ClampToInt(block * (frames / framesPerUnit) +
                      block * (frames % framesPerUnit) / framesPerUnit);
}

int CTimelineScale::PixelsToFrames(int pixels) const
{
    if (pixels == -1)
        pixels = 0;
    if (m_nUnit == kUnitHours) {
        AfxMessageBox(kHoursNotSupported);
        return 0;
    }
    const int framesPerUnit = FramesPerUnit(m_nUnit);
    if (framesPerUnit == 0 || m_nBlockSize <= 0)
        return 0;
    const long long units = pixels / m_nBlockSize;
    const long long rest = pixels % m_nBlockSize;
    return ClampToInt(units * framesPerUnit + rest * framesPerUnit / m_nBlockSize);
}

int CTimelineScale::FrameToX(int frame) const
{
    // The scroll position is turned into frames before it is subtracted. With seconds, a block of
    // 20, a scroll of 40 pixels (60 frames), start frame 0 and the axis at 106, frame 90 shows as
    // 30 frames and lands on x 126. XToFrame goes the other way: 20 pixels are 30 frames, plus 60
    // gives 90.
    const long long shown = static_cast<long long>(frame) - PixelsToFrames(m_nHorzPos);
    return ClampToInt(static_cast<long long>(FramesToPixels(ClampToInt(shown))) -
                      FramesToPixels(m_nStartFrame) + m_nAxisLeft);
}

int CTimelineScale::XToFrame(int x) const
{
    const long long pixels =
        static_cast<long long>(FramesToPixels(m_nStartFrame)) + x - m_nAxisLeft;
    return ClampToInt(static_cast<long long>(PixelsToFrames(ClampToInt(pixels))) +
                      PixelsToFrames(m_nHorzPos));
}
