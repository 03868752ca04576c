// CTimelineScale: the time axis that every track of the timeline view is
// drawn against. It maps frames (30 per second) to pixels and back in one of
// three units (minutes, seconds or frames, each shown as blocks of a number
// of pixels), fits the task's span into the view, and zooms in steps.
#pragma once

#include "framework/core/Types.h"

// Where the time axis begins at the least: the name boxes take the pixels to
// its left. A longer track name moves it right, up to the largest place.
inline constexpr int kTimelineAxisLeft = 106;
inline constexpr int kTimelineMaxAxisLeft = 240;
// Pixels the view keeps beside the axis when it fits the scale.
inline constexpr int kTimelineFitMargin = 124;

class CTimelineScale
{
public:
    enum Unit : int
    {
        kUnitNone = 0,
        kUnitHours = 1, // never chosen; its conversions refuse
        kUnitMinutes = 2,
        kUnitSeconds = 3,
        kUnitFrames = 4,
    };

    // Forgets the fit, so that the next drawing fits the scale again. The
    // scroll positions stay: they belong to the view's scroll bars.
    void Reset();
    // Fits the span of start to end frame into width pixels. The result is
    // how many pixels the axis is wider than the view (0 when it fits).
    int SelectDisplayScale(int width);
    // One zoom step; nothing where the steps end.
    void Zoomin();
    void Zoomout();

    int FramesToPixels(int frames) const;
    int PixelsToFrames(int pixels) const;
    // The x of a frame in the view, and the frame under an x, with the
    // horizontal scroll position applied.
    int FrameToX(int frame) const;
    int XToFrame(int x) const;

    // The frames one unit holds (0 for hours and no unit).
    static int FramesPerUnit(int unit);
    static const char* UnitName(int unit);

    int m_nBlockSize = -1; // pixels per unit; -1 until fitted
    int m_nUnitCount = 0;
    // The shown range, in frames.
    int m_nFirst = 0;
    int m_nLast = 0;
    int m_nUnit = kUnitNone;
    int m_nTotalWidth = 0; // (unit count + 1) x block size
    int m_nZoomFactor = 1;
    int m_nHorzPos = 0; // pixels, a whole number of blocks
    int m_nFitUnit = kUnitNone;
    int m_nFitBlockSize = 0;
    int m_nFitFirst = 0;
    int m_nFitLast = 0;
    int m_nFitUnitCount = 0;
    int m_nFitTotalWidth = 0;
    int m_nVertPos = 0;
    int m_nTracksHeight = 0;
    BOOL m_bChanged = FALSE; // set by zooming, cleared by the view's drawing
    int m_nStartFrame = 0;
    int m_nEndFrame = 0;
    // Where the axis begins in the view: the view widens the name boxes so
    // that the longest track name fits.
    int m_nAxisLeft = kTimelineAxisLeft;

private:
    // Units between the first and last frame in the current unit.
    int CountUnits(int unit) const;
    void SetExtent();
    void TraceScale(const char* format) const;
};
