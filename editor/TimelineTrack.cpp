/*
 * Holds the events of one track, lays out its row, paints it, and finds what lies under the
 * pointer. InitFromCommand appends events; Draw paints the frame and ruler first and then pairs
 * the on and off events into periods, each shown as a solid bar or a curve. Painting also rebuilds
 * the lists of periods and data points that HitTest and FindDataPoint search, so their answers
 * belong to the last drawing. Row rectangles are stored without the vertical scroll, and
 * GetDisplayRect applies it when they are drawn or tested. Horizontal places come from the shared
 * CTimelineScale, and without one the track draws no ticks and no periods.
 */
#include "editor/TimelineTrack.h"

#include "editor/TimelineScale.h"
#include "editor/WavFile.h"
#include "language/ParsedEntry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Row geometry: name box, ruler band and data area, in client pixels; the
// parts beside the axis are given from where the axis begins.
constexpr int kRowExtraWidth = 12; // the row's width past axis and scale
constexpr int kNameBoxRight = -2;  // from the axis
constexpr int kRulerLeft = -5;     // from the axis
constexpr int kRulerHeight = 15;
// LayoutRects shrinks the data area by this and DrawFrame grows it back for the border, so both
// must use the same inset.
constexpr int kDataInsetX = 6;
constexpr int kDefaultVerticalInset = 10;
constexpr int kDataBorderExtraLeft = 2;
// The first x where a press lands on the curves rather than the name box.
constexpr int kFirstCurveX = 1; // from the axis
constexpr int kNameTextLeft = 3;
constexpr int kNameTextTop = 20;
constexpr int kNameTextRight = -7; // from the axis
constexpr int kNameTextBottom = 40;
// Tick lengths of the ruler: labels, every tenth unit, every fifth, others.
constexpr int kLabelTickFrom = 12;
constexpr int kLabelTickTo = 9;
constexpr int kTickBottom = 15;
constexpr int kTenthTickTop = 8;
constexpr int kFifthTickTop = 10;
constexpr int kOtherTickTop = 12;

constexpr COLORREF kLightGray = RGB(192, 192, 192);
constexpr COLORREF kDarkGray = RGB(127, 127, 127);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDigitalColor = RGB(255, 0, 0);
constexpr COLORREF kVideoColor = RGB(0, 0, 255);
constexpr COLORREF kOtherColor = RGB(255, 255, 255);

constexpr int kMax8BitValue = 255;
constexpr int kMax16BitValue = 65535;
constexpr int kFramesPerSecond = 30;
constexpr int kFramesPerMinute = 1800;
constexpr int kSecondsPerMinute = 60;
constexpr int kFontWeight = 500;
constexpr int kNameFontHeight = -14;
constexpr int kRulerSmallFontHeight = -9;

// The data point search: pixels across by block size, pixels down by the
// height of the data area.
constexpr int kNarrowBlock = 4;
constexpr int kMediumBlock = 9;
constexpr int kLowDataArea = 40;

// A negative height asks GDI for the height of the characters themselves, without the internal
// leading of the cell.
void CreateVerdana(CFont& font, int nHeight)
{
    font.CreateFont(nHeight, 0, 0, 0, kFontWeight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_SWISS, "Verdana");
}

// The track colours; a track keeps the index of its own.
constexpr COLORREF kTrackColors[] = {kOtherColor, kDigitalColor, kVideoColor};
constexpr int kColorCount = static_cast<int>(sizeof(kTrackColors) / sizeof(kTrackColors[0]));

// Every track draws with the same pens, brushes and fonts, so one set serves
// them all: a range of thousands of tracks costs no more drawing objects
// than a single track.
struct TrackDrawingTools
{
    TrackDrawingTools()
    {
        brushBlack.CreateSolidBrush(kBlack);
        brushLightGray.CreateSolidBrush(kLightGray);
        brushDarkGray.CreateSolidBrush(kDarkGray);
        penFrame.CreatePen(PS_SOLID, 2, kLightGray);
        penBlack.CreatePen(PS_SOLID, 1, kBlack);
        CreateVerdana(fontName, kNameFontHeight);
        CreateVerdana(fontRulerSmall, kRulerSmallFontHeight);
        // The pens and brushes follow the order of kTrackColors, so one index from ColorIndex
        // serves both arrays.
        for (int i = 0; i < kColorCount; ++i) {
            colorPens[i].CreatePen(PS_SOLID, 1, kTrackColors[i]);
            colorBrushes[i].CreateSolidBrush(kTrackColors[i]);
        }
    }

    CBrush brushBlack;
    CBrush brushLightGray;
    CBrush brushDarkGray;
    CPen penFrame;
    CPen penBlack;
    CFont fontName;
    CFont fontRulerSmall;
    CPen colorPens[kColorCount];
    CBrush colorBrushes[kColorCount];
};

// Made on first use and kept for the life of the process: tracks come and go
// with every build, and the objects must not die before the last one drawn.
TrackDrawingTools& Tools()
{
    // Only a pointer is static, so no destructor deletes the GDI objects while the process shuts
    // down.
    static TrackDrawingTools* tools = new TrackDrawingTools;
    return *tools;
}

int ColorIndex(COLORREF color)
{
    for (int i = 0; i < kColorCount; ++i) {
        if (kTrackColors[i] == color)
            return i;
    }
    // A colour outside the table falls back to entry 0, the one for other resource types.
    return 0;
}

bool IsStringOperand(const CParsedEntry& entry)
{
    return entry.Kind == EntryKind::Operand && entry.Token.Type == OperandType::String;
}

bool IsCurveFileName(const CParsedEntry& entry)
{
    return IsStringOperand(entry) && !IsOverlongCurveFileName(entry);
}

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

bool IsOverlongCurveFileName(const CParsedEntry& entry)
{
    // A name of exactly kMaxCurveFileNameLength characters is still accepted; the first one beyond
    // it makes the operand too long, and InitFromCommand then takes no curve from it.
    return IsStringOperand(entry) && entry.Token.Text.GetLength() > kMaxCurveFileNameLength;
}

// The data points grow as a curve is drawn: a track without a curve, as most
// tracks of a long range are, keeps none.
CTimelineTrack::CTimelineTrack() : m_crColor(kOtherColor), m_nVerticalInset(kDefaultVerticalInset)
{
}

CTimelineTrack::~CTimelineTrack() = default;

void CTimelineTrack::SetColorByResourceType(int nType)
{
    // The first call decides. The type kept here also tells DrawFrameSamples whether to draw
    // digital runs or a curve, so later events with another type change neither the colour nor the
    // drawing.
    if (m_bColorSet)
        return;
    m_bColorSet = TRUE;
    m_nResourceType = nType;
    switch (static_cast<OperandType>(nType)) {
    case OperandType::DigOutput:
        m_crColor = kDigitalColor;
        break;
    case OperandType::VidSource:
        m_crColor = kVideoColor;
        break;
    default:
        m_crColor = kOtherColor;
        break;
    }
}

CPen& CTimelineTrack::ColorPen() const
{
    return Tools().colorPens[ColorIndex(m_crColor)];
}

CBrush& CTimelineTrack::ColorBrush() const
{
    return Tools().colorBrushes[ColorIndex(m_crColor)];
}

void CTimelineTrack::LoadCurve(CWavFile& curve, const CString& strFileName)
{
    if (m_pCurveLoader != nullptr)
        m_pCurveLoader->LoadCurve(curve, strFileName);
    else
        curve.Reload(strFileName);
}

CWavFile* CTimelineTrack::GetWavFile(CTimelineEventItem& item)
{
    // With a cache set, the lookup by file name comes before the item's pointer is read. DrawSpans
    // makes this call for each event before ClosePeriod uses the pointer directly.
    if (m_pWaveCache != nullptr)
        CWavFile::GetCached(*m_pWaveCache, item.m_strFileName, item.m_pWavFile);
    return item.m_pWavFile;
}

// Reads the command by position: the opcode in word 0, the resource in word 1 and, if it is a
// string of accepted length, a curve file name in word 2. Events are appended as they come and
// DrawSpans pairs them in that order, so the caller has to add them in order of time.
void CTimelineTrack::InitFromCommand(int nTime, int nKind, const CParsedEntry* const* words,
                                     int nCount)
{
    auto item = std::make_unique<CTimelineEventItem>();
    item->m_nTime = nTime;
    item->m_nKind = nKind;
    if (nCount > 0)
        item->m_nOpcode = static_cast<int>(words[0]->Opcode);
    if (nCount > 1)
        item->m_nResourceType = static_cast<int>(words[1]->Token.Type);
    if (nCount >= 3 && IsCurveFileName(*words[2])) {
        item->m_strFileName = words[2]->Token.Text;
        CWavFile* pWavFile = GetWavFile(*item);
        if (pWavFile != nullptr && !pWavFile->IsLoaded())
            LoadCurve(*pWavFile, item->m_strFileName);
        if (pWavFile != nullptr && pWavFile->IsLoaded())
            m_nBitsPerSample = pWavFile->GetBitsPerSample();
    }
    m_events.push_back(std::move(item));
}

// ---- geometry ------------------------------------------------------------

int CTimelineTrack::AxisLeft() const
{
    return m_pScale != nullptr ? m_pScale->m_nAxisLeft : kTimelineAxisLeft;
}

int CTimelineTrack::NameWidth(HDC hDC) const
{
    // Measured in the font DrawFrame uses for the name, so the width matches what is painted. The
    // caller's font is selected again afterwards.
    HGDIOBJ old = ::SelectObject(hDC, Tools().fontName.GetSafeHandle());
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, m_strName, m_strName.GetLength(), &size);
    ::SelectObject(hDC, old);
    return size.cx;
}

int CTimelineTrack::AxisLeftForName(int nRowLeft, int nWidth)
{
    // Solves the name rectangle of DrawFrame for the axis: the text starts 3 pixels into the row
    // and ends 7 before the axis. A row at 0 with a name 150 wide needs 0 + 3 + 150 + 7 = 160; a
    // width of 50 gives 60 and is raised to 106, and 300 gives 310 and is cut to 240.
    const long long axis =
        static_cast<long long>(nRowLeft) + kNameTextLeft + nWidth - kNameTextRight;
    return static_cast<int>(std::clamp<long long>(axis, kTimelineAxisLeft, kTimelineMaxAxisLeft));
}

CRect CTimelineTrack::GetDisplayRect(const RECT& rect) const
{
    CRect display(rect);
    if (m_pScale != nullptr)
        display.OffsetRect(0, -m_pScale->m_nVertPos);
    return display;
}

// The reverse of GetDisplayRect: turns a rectangle in client pixels into the unscrolled form the
// row keeps. It returns the result and changes no member.
CRect CTimelineTrack::SetDisplayRect(const RECT& rect) const
{
    CRect stored(rect);
    if (m_pScale != nullptr)
        stored.OffsetRect(0, m_pScale->m_nVertPos);
    return stored;
}

void CTimelineTrack::SetRowRect(const CRect& rect)
{
    m_rectTrack = rect;
    m_rectGap.SetRect(rect.left, rect.bottom, rect.right, rect.bottom + kTrackGap);
    m_rectResize.SetRect(rect.left, rect.bottom - kResizeStripHeight, rect.right, rect.bottom);
    // An empty data area is the sign for UpdateLayout to lay the row out again at the next
    // drawing. OffsetRows leaves it empty, so a row can be moved before that.
    m_rectData.SetRectEmpty();
}

void CTimelineTrack::OffsetRows(int dy)
{
    m_rectTrack.OffsetRect(0, dy);
    m_rectGap.OffsetRect(0, dy);
    m_rectResize.OffsetRect(0, dy);
    m_rectData.OffsetRect(0, dy);
}

// Works out the width and the inner rectangles from the row's left, top and bottom. For a row from
// 0 to 100 with the axis at 106, a total width of 700 and a vertical inset of 10, the right edge
// is 106 + 12 + 700 = 818, and the data area runs from 112 to 812 across and from 25 to 90 down.
void CTimelineTrack::LayoutRects()
{
    const int nWidth = m_pScale != nullptr ? m_pScale->m_nTotalWidth : 0;
    m_rectTrack.right =
        ClampToInt(static_cast<long long>(m_rectTrack.left) + AxisLeft() + kRowExtraWidth + nWidth);
    m_rectResize.SetRect(m_rectTrack.left, m_rectTrack.bottom - kResizeStripHeight,
                         m_rectTrack.right, m_rectTrack.bottom);
    m_rectGap.SetRect(m_rectTrack.left, m_rectTrack.bottom, m_rectTrack.right,
                      m_rectTrack.bottom + kTrackGap);
    m_rectData.SetRect(AxisLeft(), m_rectTrack.top + kRulerHeight, m_rectTrack.right,
                       m_rectTrack.bottom);
    m_rectData.DeflateRect(kDataInsetX, m_nVerticalInset);
}

void CTimelineTrack::ClampTrackOffset(int& nOffset)
{
    const int nHeight = m_rectTrack.Height();
    // The offset is changed in place, so the caller learns how far the edge really moved. A row
    // that would end below the minimum height stops at it; one that is already shorter gets 0
    // instead of being pushed taller by the limit.
    if (nHeight + nOffset < kMinTrackHeight)
        nOffset = std::min(0, kMinTrackHeight - nHeight);
    m_rectTrack.bottom += nOffset;
    m_rectData.bottom += nOffset;
    m_rectResize.OffsetRect(0, nOffset);
    m_rectGap.OffsetRect(0, nOffset);
}

CString CTimelineTrack::FormatTimecode(int nFrames)
{
    // Negative frames show as zero. 1845 frames give 1845 / 1800 = 1 minute, 61 % 60 = 1 second
    // and 15 frames left, so 00:01:01:15; 108000 is the number of frames in an hour.
    const long long frames = std::max(0, nFrames);
    CString text;
    text.Format("%2.2d:%2.2d:%2.2d:%2.2d", static_cast<int>(frames / 108000),
                static_cast<int>(frames / kFramesPerMinute % kSecondsPerMinute),
                static_cast<int>(frames / kFramesPerSecond % kSecondsPerMinute),
                static_cast<int>(frames % kFramesPerSecond));
    return text;
}

// ---- values -------------------------------------------------------------

int CTimelineTrack::MaxValue() const
{
    // Any width other than 8 bits, the unset -1 included, uses the 16-bit range.
    return m_nBitsPerSample == 8 ? kMax8BitValue : kMax16BitValue;
}

int CTimelineTrack::ValueToY(int nValue) const
{
    const CRect data = GetDisplayRect(m_rectData);
    const long long height = data.Height();
    // Zero lies on the bottom edge and the largest value on the top edge. With a height of 65 and
    // 8-bit samples, 128 gives 65 * 128 / 255 = 32 pixels above the bottom.
    return ClampToInt(data.bottom - height * nValue / MaxValue());
}

// A data area without height has no values; pixels past its top give the
// largest value, so that a drag above the curve never wraps round.
int CTimelineTrack::PixelsToValue(int nPixels) const
{
    const long long height = m_rectData.Height();
    if (nPixels <= 0 || height <= 0)
        return 0;
    // The inverse of ValueToY, measured upward from the bottom: 13 pixels of a height of 65 give
    // 13 * 255 / 65 = 51 in 8 bits.
    return ClampToInt(std::min<long long>(nPixels * MaxValue() / height, MaxValue()));
}

int CTimelineTrack::YToValue(int y) const
{
    return PixelsToValue(GetDisplayRect(m_rectData).bottom - y);
}

// ---- hit tests ----------------------------------------------------------

int CTimelineTrack::HitTest(int x, int y)
{
    const CPoint point(x, y);
    // The resize strip is part of the row, so it has to be tested before the row or it could never
    // be hit.
    if (GetDisplayRect(m_rectResize).PtInRect(point))
        return kTimelineHitResize;
    if (!GetDisplayRect(m_rectTrack).PtInRect(point))
        return kTimelineHitOutside;
    // A scrolled period can begin left of the axis, beneath the name box. This test comes before
    // the periods so that a press on the name isn't taken for one on a curve.
    if (x < AxisLeft() + kFirstCurveX)
        return kTimelineHitTrack;
    for (size_t i = 0; i < m_periods.size(); ++i) {
        const TimelineRect& period = m_periods[i];
        // A curve's zero values lie on the period's bottom edge: it counts.
        CRect rect(period.rect);
        ++rect.bottom;
        if (period.pWavFile != nullptr && period.pWavFile->IsLoaded() && rect.PtInRect(point)) {
            m_nHitPeriod = static_cast<int>(i);
            return kTimelineHitCurve;
        }
    }
    return kTimelineHitTrack;
}

// Binary search by x, which relies on the points having been added from left to right. The first
// point closer than tx across settles the result: if it is too far off vertically, or has no wave
// file as the placeholder at index 0, the answer is -1 and no neighbour is tried.
int CTimelineTrack::FindDataPoint(int x, int y, int ty, int tx) const
{
    int low = 0;
    int high = static_cast<int>(m_dataPoints.size()) - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const TimelineDataPoint& point = m_dataPoints[middle];
        if (std::abs(x - point.x) < tx)
            return std::abs(y - point.y) < ty && point.pWavFile != nullptr ? middle : -1;
        if (x > point.x)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

BOOL CTimelineTrack::FindDataPointInRange(int x, int y)
{
    // Only DrawFrameSamples records data points, and it runs only when the unit is frames.
    if (m_pScale == nullptr || m_pScale->m_nUnit != CTimelineScale::kUnitFrames)
        return FALSE;
    const int nBlock = m_pScale->m_nBlockSize;
    // The distance must be less than tx, so a point catches 1, 3 or 7 columns. That is less than
    // its block (at least 4 for the 3 columns, at least 9 for the 7), so neighbouring points of a
    // period don't compete for the same x.
    const int tx = nBlock < kNarrowBlock ? 1 : nBlock < kMediumBlock ? 2 : 4;
    const int ty = m_rectData.Height() < kLowDataArea ? 3 : 4;
    m_nSelectedDataPoint = FindDataPoint(x, y, ty, tx);
    return m_nSelectedDataPoint != -1;
}

void CTimelineTrack::SetSampleAndRedraw(CDC* pDC, const TimelineDataPoint& point, int y)
{
    if (point.pWavFile == nullptr)
        return;
    const int nValue = YToValue(y);
    point.pWavFile->SetSample(point.nSample, static_cast<WORD>(nValue),
                              point.pWavFile->GetBitsPerSample());
    // While this flag is set, DrawSpans keeps the data points and the selection, and AddDataPoint
    // adds nothing. Without it the index of the selected point would be lost with each changed
    // sample.
    m_bRedrawing = TRUE;
    Draw(pDC);
    m_bRedrawing = FALSE;
}

// ---- drawing ------------------------------------------------------------

void CTimelineTrack::Draw(CDC* pDC)
{
    // DrawSpans narrows the clip region and all the steps select shared pens, brushes and fonts.
    // Restoring the saved state undoes both, so the next drawing on this context starts unclipped
    // by this row.
    const int nSaved = pDC->SaveDC();
    DrawFrame(pDC);
    DrawSpans(pDC);
    pDC->RestoreDC(nSaved);
}

void CTimelineTrack::UpdateLayout()
{
    // The zoom flag is only read here. It has to stay set until every track has been drawn, or the
    // rows after the first would keep their old width.
    if (m_rectData.IsRectEmpty() || (m_pScale != nullptr && m_pScale->m_bChanged)) {
        m_nVerticalInset = kDefaultVerticalInset;
        LayoutRects();
    }
}

void CTimelineTrack::DrawFrame(CDC* pDC)
{
    UpdateLayout();
    const CRect row = GetDisplayRect(m_rectTrack);
    DrawRectanglesAndLabels(pDC, row.top);

    pDC->SelectObject(&Tools().penFrame);
    pDC->SelectObject(&Tools().brushDarkGray);
    pDC->Rectangle(row.left, row.top, AxisLeft() + kNameBoxRight, row.bottom);
    pDC->SelectObject(&Tools().fontName);
    pDC->SetTextColor(kLightGray);
    pDC->SetBkColor(kDarkGray);
    CRect nameRect(row.left + kNameTextLeft, row.top + kNameTextTop, AxisLeft() + kNameTextRight,
                   row.top + kNameTextBottom);
    pDC->DrawText(m_strName, &nameRect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    CRect border = GetDisplayRect(m_rectData);
    // Takes back the inset from LayoutRects, so the black box covers everything between the ruler
    // and the bottom of the row. It also wipes the old periods before DrawSpans paints the new
    // ones.
    border.InflateRect(kDataInsetX, m_nVerticalInset);
    border.left -= kDataBorderExtraLeft;
    pDC->SelectObject(&Tools().brushBlack);
    pDC->Rectangle(&border);
    pDC->FillRect(GetDisplayRect(m_rectGap), &Tools().brushBlack);
}

void CTimelineTrack::DrawTick(CDC* pDC, int x, int yFrom, int yTo)
{
    pDC->MoveTo(x, yFrom);
    pDC->LineTo(x, yTo);
}

void CTimelineTrack::DrawRectanglesAndLabels(CDC* pDC, int nTop)
{
    pDC->SelectObject(&Tools().penFrame);
    pDC->SelectObject(&Tools().brushLightGray);
    pDC->Rectangle(AxisLeft() + kRulerLeft, nTop, GetDisplayRect(m_rectTrack).right,
                   nTop + kRulerHeight);
    // Before the scale is fitted the ruler is a plain band without labels or ticks.
    if (m_pScale == nullptr || m_pScale->m_nBlockSize <= 0)
        return;
    const CTimelineScale& scale = *m_pScale;
    pDC->SelectObject(&Tools().fontRulerSmall);
    pDC->SelectObject(&Tools().penBlack);
    pDC->SetTextColor(kBlack);
    pDC->SetBkColor(kLightGray);

    const CString start = FormatTimecode(scale.m_nFirst);
    const int xStart = scale.FrameToX(scale.m_nFirst);
    CRect startRect(CPoint(xStart, nTop), pDC->GetTextExtent(start));
    pDC->DrawText(start, &startRect, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    // When the view is scrolled, the start can lie beneath the name box; its tick is left out
    // then.
    if (xStart > AxisLeft() + kRulerLeft)
        DrawTick(pDC, xStart, nTop + kLabelTickFrom, nTop + kLabelTickTo);

    const CString end = FormatTimecode(scale.m_nEndFrame == 0 ? 1 : scale.m_nEndFrame);
    const int xEnd = scale.FrameToX(scale.m_nEndFrame);
    const CSize endSize = pDC->GetTextExtent(end);
    CRect endRect(xEnd - endSize.cx, nTop, xEnd, nTop + endSize.cy);
    pDC->DrawText(end, &endRect, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    DrawTick(pDC, xEnd, nTop + kLabelTickFrom, nTop + kLabelTickTo);

    // One tick per unit; the view's right edge ends the walk long before a
    // wide axis does.
    CRect clip;
    pDC->GetClipBox(&clip);
    // The walk ends one block past the visible part, or at the last shown frame if that comes
    // first, so a long axis costs no more than the view's width.
    const int xLast = std::min<int>(scale.FrameToX(scale.m_nLast), clip.right + scale.m_nBlockSize);
    long long n = static_cast<long long>(scale.m_nFirst) - 1;
    for (long long x = scale.FrameToX(scale.m_nFirst - 1); x < xLast;
         x += scale.m_nBlockSize, ++n) {
        if (x <= AxisLeft() + kRulerLeft)
            continue;
        // A smaller top makes a longer tick, since they all start at 15: a count of 20 gives 7
        // pixels, 15 gives 5 and 13 gives 3. Ticks left of the ruler are skipped above but still
        // counted.
        const int nTickTop = n % 10 == 0  ? kTenthTickTop
                             : n % 5 == 0 ? kFifthTickTop
                                          : kOtherTickTop;
        DrawTick(pDC, static_cast<int>(x), nTop + kTickBottom, nTop + nTickTop);
    }
}

void CTimelineTrack::DrawSpans(CDC* pDC)
{
    m_periods.clear();
    if (!m_bRedrawing) {
        m_dataPoints.clear();
        m_nSelectedDataPoint = -1;
        // A placeholder without a wave file takes index 0, so the real points start at 1.
        m_dataPoints.push_back(TimelineDataPoint{});
    }
    if (m_pScale == nullptr || m_pScale->m_nBlockSize <= 0)
        return;
    const CRect data = GetDisplayRect(m_rectData);
    // Keeps bars and curves that begin left of the view off the name box. The drawing methods
    // below read this narrowed region back through GetClipBox.
    pDC->IntersectClipRect(AxisLeft(), data.top, data.right, data.bottom);
    BOOL bOn = FALSE;
    int nOpenTime = 0;
    CTimelineEventItem* pCurveEvent = nullptr;
    for (const auto& item : m_events) {
        CWavFile* pWavFile = GetWavFile(*item);
        if (pWavFile != nullptr && pWavFile->IsLoaded())
            pCurveEvent = item.get();
        // A second on while already on is passed over and the first time stands; an off without an
        // open period is ignored as well.
        if (!bOn && item->m_nKind == kTimelineEventOn) {
            bOn = TRUE;
            nOpenTime = item->m_nTime;
        } else if (bOn && item->m_nKind == kTimelineEventOff) {
            bOn = FALSE;
            ClosePeriod(pDC, nOpenTime, m_pScale->FrameToX(item->m_nTime), pCurveEvent);
        }
    }
    // A period still open after the last event runs to one frame past the end frame.
    if (bOn)
        ClosePeriod(pDC, nOpenTime, m_pScale->FrameToX(m_pScale->m_nEndFrame + 1), pCurveEvent);
}

void CTimelineTrack::ClosePeriod(CDC* pDC, int nOpenTime, int nCloseX,
                                 CTimelineEventItem* pCurveEvent)
{
    const CRect data = GetDisplayRect(m_rectData);
    const CRect rect(m_pScale->FrameToX(nOpenTime), data.top, nCloseX, data.bottom);
    CWavFile* pWavFile = pCurveEvent != nullptr ? pCurveEvent->m_pWavFile : nullptr;
    if (pWavFile != nullptr && pWavFile->IsLoaded() && m_nBitsPerSample != -1) {
        // Recorded together with its wave file, which is what lets HitTest report a curve. The
        // solid bar below stores null instead, so a press on it counts as a press on the track.
        m_periods.push_back(TimelineRect{rect, pWavFile});
        DrawWaveSpan(pDC, rect, pWavFile);
        return;
    }
    m_periods.push_back(TimelineRect{rect, nullptr});
    pDC->FillRect(&rect, &ColorBrush());
}

void CTimelineTrack::DrawWaveSpan(CDC* pDC, const CRect& rect, CWavFile* pWavFile)
{
    const BOOL bFrames = m_pScale->m_nUnit == CTimelineScale::kUnitFrames;
    try {
        pDC->SelectObject(&ColorPen());
        pDC->SelectObject(&ColorBrush());
        if (bFrames)
            DrawFrameSamples(pDC, rect, pWavFile);
        else
            DrawAveragedSamples(pDC, rect, pWavFile);
    } catch (CMemoryException* e) {
        e->Delete();
        CString text;
        text.Format(bFrames ? "Memory Exception Caught: Error Reading Wave Data File %s"
                            : "Memory Exception Caught: Error reading wave data File %s",
                    pWavFile->GetFileName().GetString());
        AfxMessageBox(text);
    }
}

void CTimelineTrack::AddDataPoint(int x, int y, CWavFile* pWavFile, int nSample)
{
    if (m_bRedrawing)
        return;
    TimelineDataPoint point;
    point.pTrack = this;
    // Taken before the push, so it equals the point's own position in m_dataPoints.
    point.nIndex = static_cast<int>(m_dataPoints.size());
    point.x = x;
    point.y = y;
    point.pWavFile = pWavFile;
    point.nSample = nSample;
    point.nBitsPerSample = pWavFile->GetBitsPerSample();
    m_dataPoints.push_back(point);
}

// One step per frame: runs of a digital output, value steps of any other.
void CTimelineTrack::DrawFrameSamples(CDC* pDC, const CRect& rect, CWavFile* pWavFile)
{
    const CRect data = GetDisplayRect(m_rectData);
    const BOOL bDigital = m_nResourceType == static_cast<int>(OperandType::DigOutput);
    const int nBlock = m_pScale->m_nBlockSize;
    // Frames left of the axis are skipped; their samples are counted.
    int nSample = 0;
    if (rect.left < AxisLeft())
        nSample = (AxisLeft() - rect.left + nBlock - 1) / nBlock;
    // A paint of part of the view (a menu or tip that went away) draws only
    // that part, but every data point is kept: a point the paint left out
    // could not be found under the pointer until the next whole paint.
    CRect clip;
    pDC->GetClipBox(&clip);
    const int nEnd = std::min<int>(rect.right, data.right);
    // One block beyond the clip, so the segment that crosses the right edge of the painted part is
    // still drawn.
    const long long nDrawEnd = static_cast<long long>(clip.right) + nBlock;
    // An x of -1 means there is no previous step yet; real steps start at the axis or right of it.
    // The first step then uses its own point for both ends.
    POINT previous = {-1, 0};
    int nRunStart = -1;
    BOOL bRunOn = FALSE;
    for (long long x = rect.left + static_cast<long long>(nSample) * nBlock; x < nEnd;
         x += nBlock, ++nSample) {
        const int nValue = pWavFile->GetSample(nSample);
        const int xi = static_cast<int>(x);
        if (bDigital) {
            const BOOL bOn = nValue != 0;
            // A run is drawn only when the state changes, so equal samples share one rectangle or
            // line. Samples 1, 1, 0 with a block of 5 from x 110 give a bar from 110 to 120 and
            // then a low line. Each frame still gets its own data point.
            if (nRunStart < 0 || bOn != bRunOn) {
                if (nRunStart >= 0)
                    DrawDigitalRun(pDC, nRunStart, xi, bRunOn, data);
                nRunStart = xi;
                bRunOn = bOn;
            }
            AddDataPoint(xi, bOn ? data.top : data.bottom, pWavFile, nSample);
            continue;
        }
        const POINT current = {xi, ValueToY(nValue)};
        if (x <= nDrawEnd)
            DrawCurve(pDC, previous.x < 0 ? current : previous, current, data.bottom);
        AddDataPoint(current.x, current.y, pWavFile, nSample);
        previous = current;
    }
    // The last run has no change of state after it and is closed at the end of the period.
    if (bDigital && nRunStart >= 0)
        DrawDigitalRun(pDC, nRunStart, nEnd, bRunOn, data);
}

void CTimelineTrack::DrawDigitalRun(CDC* pDC, int xFrom, int xTo, BOOL bOn, const CRect& rect)
{
    if (bOn) {
        const CRect run(xFrom, rect.top, xTo, rect.bottom);
        pDC->FillRect(&run, &ColorBrush());
        return;
    }
    // The clip region and filled rectangles leave out the bottom row itself, so the low line lies
    // one pixel above it to stay visible.
    pDC->MoveTo(xFrom, rect.bottom - 1);
    pDC->LineTo(xTo, rect.bottom - 1);
}

void CTimelineTrack::DrawCurve(CDC* pDC, POINT from, POINT to, int nBottom)
{
    // The slope between two steps and the baseline below it form one shape, filled with the brush
    // that DrawWaveSpan selected. Polygon closes the last side by itself.
    const POINT corners[4] = {from, to, {to.x, nBottom}, {from.x, nBottom}};
    pDC->Polygon(corners, 4);
}

// One line per pixel column up to the average of the samples under it.
void CTimelineTrack::DrawAveragedSamples(CDC* pDC, const CRect& rect, CWavFile* pWavFile)
{
    const CRect data = GetDisplayRect(m_rectData);
    // A rate below 1 counts as 1, so every column covers some stretch of the curve and the walk
    // can reach its end.
    const int nSampleRate = std::max<int>(1, pWavFile->GetSampleRate());
    double samplesPerPixel = static_cast<double>(nSampleRate) / m_pScale->m_nBlockSize;
    if (m_pScale->m_nUnit == CTimelineScale::kUnitMinutes)
        samplesPerPixel *= kSecondsPerMinute;
    const int nSamples =
        static_cast<int>(pWavFile->GetDataSize() / (pWavFile->GetBitsPerSample() > 8 ? 2u : 1u));
    const int xFirst = std::max<int>(rect.left, AxisLeft());
    CRect clip;
    pDC->GetClipBox(&clip);
    const int xEnd = std::min<int>({rect.right, data.right, clip.right + 1});
    for (int x = xFirst; x < xEnd; ++x) {
        // Measured from the period's own left edge even when drawing starts at the axis, so a
        // scrolled curve keeps its place in time.
        const double from = (x - rect.left) * samplesPerPixel;
        const double to = from + samplesPerPixel;
        if (from >= nSamples)
            break;
        double sum = 0;
        double weight = 0;
        for (int s = static_cast<int>(from); s < to && s < nSamples; ++s) {
            // Samples cut by a column's edge count only by the part inside it. At 1.5 samples per
            // pixel, column 1 covers 1.5 to 3.0: half of sample 1 and all of sample 2. With values
            // 10 and 40 the average is (5 + 40) / 1.5 = 30.
            const double share = std::min<double>(s + 1, to) - std::max<double>(s, from);
            sum += share * pWavFile->GetSample(s);
            weight += share;
        }
        const int nAverage = weight > 0 ? static_cast<int>(sum / weight) : 0;
        pDC->MoveTo(x, rect.bottom);
        pDC->LineTo(x, ValueToY(nAverage));
    }
}
