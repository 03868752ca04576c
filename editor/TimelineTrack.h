// CTimelineTrack: one row of the timeline view, the switching events of one
// output resource of a task. It draws the periods in which the resource is
// on as blocks in its colour, or, where a WAV value curve belongs to the
// period, the curve itself, and records one data point per frame of such a
// curve so that the view can hit-test and edit values.
#pragma once

#include "framework/Framework.h"

#include <memory>
#include <vector>

class CParsedEntry;
class CTimelineScale;
class CTimelineTrack;
class CWavFile;

// What a command does to the resource of its track.
enum TimelineEventKind : int
{
    kTimelineEventOn = 1,   // "ON", "START"
    kTimelineEventOff = 2,  // "OFF", "STOP"
    kTimelineEventFile = 4, // "OPEN", "QUEUE": supplies a curve
};

// The longest curve file name a command may give: a longer one cannot be
// opened, and every event of a range line would keep its own copy.
constexpr int kMaxCurveFileNameLength = MAX_PATH - 1;
// A string operand (the curve word of a command) longer than that.
bool IsOverlongCurveFileName(const CParsedEntry& entry);

// Where a point lies on a track (CTimelineTrack::HitTest).
enum TimelineHit : int
{
    kTimelineHitOutside = 1,
    kTimelineHitTrack = 2,
    kTimelineHitResize = 3,
    kTimelineHitCurve = 4,
};

// Reads the curve file that a command names when its track is built; the
// view decides when a file is worth reading and where its errors are shown.
class TimelineCurveLoader
{
public:
    virtual ~TimelineCurveLoader() = default;
    virtual void LoadCurve(CWavFile& curve, const CString& strFileName) = 0;
};

// One command that touches a track.
class CTimelineEventItem
{
public:
    int m_nTime = 0; // frame
    int m_nKind = 0;
    CString m_strFileName; // the second operand when it is a string
    int m_nOpcode = 0;
    int m_nResourceType = 0;
    CWavFile* m_pWavFile = nullptr; // from the document's cache; not owned
};

// A drawn period: its rectangle and its curve (null for a plain block).
struct TimelineRect
{
    RECT rect;
    CWavFile* pWavFile;
};

// One frame of a drawn curve.
struct TimelineDataPoint
{
    CTimelineTrack* pTrack = nullptr;
    int nIndex = -1;
    int x = 0;
    int y = 0;
    CWavFile* pWavFile = nullptr;
    int nSample = 0;
    int nBitsPerSample = 0;
};

class CTimelineTrack
{
public:
    CTimelineTrack();
    ~CTimelineTrack();
    CTimelineTrack(const CTimelineTrack&) = delete;
    CTimelineTrack& operator=(const CTimelineTrack&) = delete;

    // The colour by the resource type of the command that made the track;
    // only the first call counts.
    void SetColorByResourceType(int nType);
    // Appends the event of a command: its first word is the keyword, the
    // second the resource and a string third word names the curve (none
    // when it is longer than kMaxCurveFileNameLength).
    void InitFromCommand(int nTime, int nKind, const CParsedEntry* const* words, int nCount);

    void Draw(CDC* pDC);
    int HitTest(int x, int y);
    // The data point near (x, y) within tx pixels across and ty down; -1 none.
    int FindDataPoint(int x, int y, int ty, int tx) const;
    // Selects the data point near (x, y) in the frames unit.
    BOOL FindDataPointInRange(int x, int y);

    // Values and y positions in display coordinates (the scroll position applied).
    int ValueToY(int nValue) const;
    int PixelsToValue(int nPixels) const;
    int YToValue(int y) const;
    // Sets the point's sample to the value at y and redraws the track,
    // keeping the data points as they are while the drag goes on.
    void SetSampleAndRedraw(CDC* pDC, const TimelineDataPoint& point, int y);
    // Moves the row's bottom by nOffset, reduced so that the row stays at
    // least kMinTrackHeight high.
    void ClampTrackOffset(int& nOffset);

    // A stored rectangle as it shows with the vertical scroll position, and back.
    CRect GetDisplayRect(const RECT& rect) const;
    CRect SetDisplayRect(const RECT& rect) const;
    static CString FormatTimecode(int nFrames);

    // The row as the view lays it out: gap and resize strips follow it, the
    // data area is computed at the next drawing.
    void SetRowRect(const CRect& rect);
    // Moves the whole track down by dy (a track above it was resized).
    void OffsetRows(int dy);
    void LayoutRects();
    // Lays the data area out when it has none yet or the scale changed; a
    // track that is not drawn is laid out all the same.
    void UpdateLayout();

    // Where the axis begins: the scale's place, or the least without one.
    int AxisLeft() const;
    // The width of the name in the name box's font, measured on the context.
    int NameWidth(HDC hDC) const;
    // The axis that leaves a name that wide whole in the box of a row that
    // begins at nRowLeft, within the axis's bounds.
    static int AxisLeftForName(int nRowLeft, int nWidth);

    void SetName(const CString& strName) { m_strName = strName; }
    const CString& GetName() const { return m_strName; }
    void SetScale(CTimelineScale* pScale) { m_pScale = pScale; }
    // The cache of curves of the view's own document.
    void SetWaveCache(CMapStringToOb* pCache) { m_pWaveCache = pCache; }
    // Null reads an unloaded curve at once, showing its errors as the curve does.
    void SetCurveLoader(TimelineCurveLoader* pLoader) { m_pCurveLoader = pLoader; }
    BOOL HasRowRect() const { return !m_rectTrack.IsRectEmpty(); }
    const CRect& GetTrackRect() const { return m_rectTrack; }
    const CRect& GetGapRect() const { return m_rectGap; }
    const CRect& GetDataRect() const { return m_rectData; }
    const CRect& GetResizeRect() const { return m_rectResize; }
    COLORREF GetColor() const { return m_crColor; }
    int GetResourceType() const { return m_nResourceType; }
    int GetBitsPerSample() const { return m_nBitsPerSample; }
    int GetEventCount() const { return static_cast<int>(m_events.size()); }
    const CTimelineEventItem& GetEvent(int nIndex) const { return *m_events[nIndex]; }
    const std::vector<TimelineRect>& GetPeriods() const { return m_periods; }
    int GetHitPeriod() const { return m_nHitPeriod; }
    const std::vector<TimelineDataPoint>& GetDataPoints() const { return m_dataPoints; }
    int GetSelectedDataPoint() const { return m_nSelectedDataPoint; }
    CWavFile* GetWavFile(CTimelineEventItem& item);

    static constexpr int kMinTrackHeight = 45;
    static constexpr int kTrackGap = 3;
    static constexpr int kResizeStripHeight = 6;

private:
    void DrawFrame(CDC* pDC);
    void DrawRectanglesAndLabels(CDC* pDC, int nTop);
    void DrawTick(CDC* pDC, int x, int yFrom, int yTo);
    void DrawSpans(CDC* pDC);
    void ClosePeriod(CDC* pDC, int nOpenTime, int nCloseX, CTimelineEventItem* pCurveEvent);
    void DrawWaveSpan(CDC* pDC, const CRect& rect, CWavFile* pWavFile);
    void DrawFrameSamples(CDC* pDC, const CRect& rect, CWavFile* pWavFile);
    void DrawAveragedSamples(CDC* pDC, const CRect& rect, CWavFile* pWavFile);
    void DrawDigitalRun(CDC* pDC, int xFrom, int xTo, BOOL bOn, const CRect& rect);
    void DrawCurve(CDC* pDC, POINT from, POINT to, int nBottom);
    void AddDataPoint(int x, int y, CWavFile* pWavFile, int nSample);
    int MaxValue() const;
    void LoadCurve(CWavFile& curve, const CString& strFileName);
    CPen& ColorPen() const;
    CBrush& ColorBrush() const;

    std::vector<std::unique_ptr<CTimelineEventItem>> m_events;
    CRect m_rectTrack;
    CRect m_rectGap;
    CRect m_rectData;
    CRect m_rectResize;
    CString m_strName;
    BOOL m_bColorSet = FALSE;
    int m_nBitsPerSample = -1;
    int m_nResourceType = 0;
    COLORREF m_crColor;
    int m_nVerticalInset;
    CTimelineScale* m_pScale = nullptr;
    CMapStringToOb* m_pWaveCache = nullptr;
    TimelineCurveLoader* m_pCurveLoader = nullptr;
    std::vector<TimelineRect> m_periods;
    int m_nHitPeriod = -1;
    std::vector<TimelineDataPoint> m_dataPoints;
    int m_nSelectedDataPoint = -1;
    BOOL m_bRedrawing = FALSE;
};
